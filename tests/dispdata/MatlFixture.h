#pragma once
// The material shaders registered with a reset display, input data with
// string, number and colour fields, stand-in features (class 48) and
// texture objects (class 180) that name their input data, and the uniforms
// a shader hands its program read back from the draw log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DispDataFixture.h"
#include "annot/CdNum.h"
#include "dispdata/CdMatlShdr.h"
#include "gl/GlRec.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"

namespace matl_test {

// The stand-in carrier's record: its input data, a status its data lookup
// fails with (0 none) and how many lookups fail so (-1 all of them).
struct Carrier {
  int32_t data;
  int32_t fail;
  int32_t times;
};

inline int CarrierData(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = static_cast<Carrier*>(h->obj->record);
  if (c->fail && c->times != 0) {
    if (c->times > 0) --c->times;
    return c->fail;
  }
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{c->data, nullptr, 0};
  return 0;
}

// One uniform: its name and values.
struct Uni {
  std::string name;
  std::vector<double> v;
  bool operator==(const Uni&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Uni& u) {
  os << u.name << "{";
  for (double d : u.v) os << d << ",";
  return os << "}";
}

class MatlTest : public DispDataTest {
 protected:
  void SetUp() override {
    DispDataTest::SetUp();
    CdNumClassSetup();
    for (int cls : {kCdShdrClsFeature, kCdShdrClsTexture}) OmMethodSet(cls, kOmMethodData, CarrierData);
    CdMatlRegister();
    GlRecClear();
  }
  void TearDown() override {
    for (int cls : {kCdShdrClsFeature, kCdShdrClsTexture})
      OmMethodSet(cls, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
    DispDataTest::TearDown();
  }
  // Input data of a command with room for 40 fields.
  int Data(const char* command) {
    int idx = -1;
    EXPECT_EQ(InDataCreate(command, 1, 40, &idx), 0);
    return idx;
  }
  void Str(int data, int field, const char* text) { ASSERT_EQ(JkLogStr(data, field, text), 0); }
  void Num(int data, int field, double v) {
    JsObjHandle n{};
    ASSERT_EQ(CdNumCreate(kCdNumPlain, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, n.idx, field, 2), 0);
  }
  // A carrier of class 48 or 180 naming data.
  int Carry(int cls, int data, int fail = 0, int times = -1) {
    const Carrier c{data, fail, times};
    return AddRaw(cls, &c, sizeof c);
  }
  // The uniforms recorded since the log was cleared, in order.
  static std::vector<Uni> Uniforms() {
    std::vector<Uni> out;
    for (int i = 0; i < GlRecCount(); ++i) {
      GlRecEntry e{};
      if (GlRecGet(i, &e) != 0 || std::string(e.call) != "AddUniValue") continue;
      out.push_back({e.text, std::vector<double>(e.reals, e.reals + e.nReals)});
    }
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Uni>& u) {
    std::vector<std::string> n;
    for (const Uni& x : u) n.push_back(x.name);
    return n;
  }
  // The shader run for a face whose material reads data.
  std::vector<Uni> Run(const char* shader, int data) {
    GlRecClear();
    EXPECT_EQ(diShdrMaterialOn(data, shader), 0) << shader;
    return Uniforms();
  }
  // The value of one uniform in a run (empty when it is not there).
  static std::vector<double> Value(const std::vector<Uni>& u, const char* name) {
    for (const Uni& x : u)
      if (x.name == name) return x.v;
    return {};
  }
  static double F(float v) { return v; }
};

}  // namespace matl_test
