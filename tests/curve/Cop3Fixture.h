#pragma once
// A document with the Cop3 stream class registered: streams written as
// lists of items, made into objects and read back.
#include <initializer_list>
#include <vector>

#include "entity/PointFixture.h"
#include "curve/CdCop3.h"
#include "om/OmHandle.h"

using Cop3Vals = std::vector<float>;

// A stream of the items (each its kind and values) behind their count.
inline Cop3Vals Cop3Stream(std::initializer_list<Cop3Vals> items) {
  Cop3Vals v{static_cast<float>(items.size())};
  for (const Cop3Vals& it : items) v.insert(v.end(), it.begin(), it.end());
  return v;
}
// A line item from (x0, y0, z0) to (x1, y1, z1).
inline Cop3Vals Cop3Line(float x0, float y0, float z0, float x1, float y1, float z1) {
  return {2, x0, y0, z0, x1, y1, z1};
}

class Cop3Fixture : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdCop3ClassSetup();
  }
  // A Cop3 object holding the values.
  JsObjHandle Make(const Cop3Vals& v) {
    int idx = -1;
    EXPECT_EQ(CdCop3Create(static_cast<int>(v.size()), v.data(), &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  // The values the object holds now.
  Cop3Vals Values(JsObjHandle h) {
    if (OmUpdHandle(&h) != 0) return {};
    const float* f = static_cast<const float*>(h.obj->record);
    return Cop3Vals(f, f + h.obj->size / 4);
  }
};
