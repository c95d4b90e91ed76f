#pragma once
// A document whose active bin holds dimension datums (class 84) with their
// group, points and displays, and stand-in dimensions (class 77 records of
// the stored size that carry only a type at the layout of their revision).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ClassObjFixture.h"
#include "annotobj/CdDat.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "feature/CdDmat.h"
#include "om/OmClass.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

class DatTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdDatClassSetup();
    CdDmatClassSetup();
    // The stand-in dimensions are stored as they stand.
    OmReviseSet(kCdClsDim, nullptr, 13, 528);
    ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &group), 0);
  }
  // A stand-in dimension of the type, stored at the revision (the type at
  // byte 196 from revision 10, 192 for 7 to 9).
  int AddDim(int16_t type, uint8_t revision = 13) {
    std::vector<uint8_t> rec(528, 0);
    std::memcpy(rec.data() + (revision >= 10 ? 196 : 192), &type, sizeof(type));
    JsOmAddHead head = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdClsDim, revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // A member block with n points (i, 10 i) and the values.
  static JsPerDmAttr Member(int n, double value = 0.0, double value2 = 0.0) {
    JsPerDmAttr m{};
    m.byte0 = 1;
    m.value = value;
    m.value2 = value2;
    m.points = JsDimVList{0, kDmVLPoint2, n, n, nullptr};
    if (n > 0) {
      auto* p = static_cast<double*>(std::malloc(static_cast<size_t>(n) * 16));
      for (int i = 0; i < n; ++i) {
        p[2 * i] = i;
        p[2 * i + 1] = 10.0 * i;
      }
      m.points.data = p;
    }
    return m;
  }
  static void FreeMember(JsPerDmAttr* m) { std::free(m->points.data); }
  // Datums of the stand-in dimension made in the group: one per member,
  // each with points points.
  std::vector<int> MakeDatums(int dim, int count, int points) {
    for (int i = 0; i < count; ++i) {
      JsPerDmAttr m = Member(points, 1.0 + i, 100.0 + i);
      EXPECT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
      FreeMember(&m);
    }
    return Datums();
  }
  // The datums of the group in order.
  std::vector<int> Datums() {
    int n = 0;
    int* list = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, Bin(), group, &n, &list), 0);
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
      if (OmBinObjClassIdx(Bin(), list[i]) == kCdClsDimDat) out.push_back(list[i]);
    JkMemFree(&list);
    return out;
  }
  JsCdDat* Dat(int idx) {
    JsOmObj* h = Head(idx);
    return h ? static_cast<JsCdDat*>(h->record) : nullptr;
  }
  // The points of a double-array object.
  std::vector<double> Points(int idx) {
    JsOmObj* h = Head(idx);
    if (!h || !h->record) return {};
    const auto* d = static_cast<const double*>(h->record);
    return std::vector<double>(d, d + h->size / 8);
  }
  // A double-array object of the values.
  int AddPoints(const std::vector<double>& v) {
    int idx = -1;
    EXPECT_EQ(OmDocDoubleCreate(doc, Bin(), 0, static_cast<int>(v.size()), v.data(), &idx), 0);
    return idx;
  }

  int group = -1;
};
