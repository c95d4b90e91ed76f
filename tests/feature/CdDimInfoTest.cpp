// The information objects of a dimension: records made and read back in
// order, a group replaced only when every new object was made, members
// that are not information objects refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClassObjFixture.h"

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdDimInfo.h"
#include "om/OmArray.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"

namespace {

class DimInfoObjs : public ClassObjTest {
 protected:
  int Group() {
    int g = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &g), 0);
    return g;
  }
  static JsDmNumVal Rec(const char* name, double value) {
    JsDmNumVal r{};
    std::strcpy(r.name, name);
    r.value = value;
    return r;
  }
  // The names of the group's records ("" when they cannot be read).
  std::string Names(int group) {
    int n = 0;
    JsDmNumVal* recs = nullptr;
    if (CdDimInfoGet(group, &n, &recs) != 0) return "";
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(recs[i].name) + ";";
    JkMemFree(&recs);
    return out;
  }
};

TEST_F(DimInfoObjs, RecordsComeBackInTheirOrder) {
  const int g = Group();
  const JsDmNumVal a = Rec("A", 1.0), b = Rec("B", 2.0);
  ASSERT_EQ(CdDimInfoCreate(1, g, &a), 0);
  ASSERT_EQ(CdDimInfoCreate(1, g, &b), 0);
  int n = 0;
  JsDmNumVal* recs = nullptr;
  ASSERT_EQ(CdDimInfoGet(g, &n, &recs), 0);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(recs[0].name, "A");
  EXPECT_EQ(recs[1].value, 2.0);
  JkMemFree(&recs);
  // An empty group gives no array; bad arguments are refused.
  ASSERT_EQ(CdDimInfoGet(Group(), &n, &recs), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(recs, nullptr);
  EXPECT_EQ(CdDimInfoCreate(1, -1, &a), 1);
  EXPECT_EQ(CdDimInfoCreate(1, g, nullptr), 1);
  EXPECT_EQ(CdDimInfoGet(-1, &n, &recs), 1);
}

TEST_F(DimInfoObjs, AMemberOfAnotherKindIsRefused) {
  const int g = Group();
  const JsDmNumVal a = Rec("A", 1.0);
  ASSERT_EQ(CdDimInfoCreate(1, g, &a), 0);
  int text = -1;
  ASSERT_EQ(OmStringCreate("not a value", 0, &text), 0);
  ASSERT_EQ(OmGrpAdd(g, text), 0);
  int n = 5;
  JsDmNumVal* recs = nullptr;
  EXPECT_EQ(CdDimInfoGet(g, &n, &recs), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(recs, nullptr);
}

TEST_F(DimInfoObjs, AnUpdateReplacesTheGroupOrLeavesItWhole) {
  const int g = Group();
  const JsDmNumVal a = Rec("A", 1.0);
  ASSERT_EQ(CdDimInfoCreate(1, g, &a), 0);
  JsDmNumVal next[2] = {Rec("X", 3.0), Rec("Y", 4.0)};
  JsDimInfo info{};
  info.infoObjs = JsDimVList{0, 14, 2, 2, next};
  int field = g;
  bool failed = false;
  for (long k = 1; k < 200; ++k) {
    JkMemTestFailAt(k);
    const int st = CdDimInfoUpd(&field, &info);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(field, g) << k;
    EXPECT_EQ(Names(g), "A;") << k;
  }
  EXPECT_TRUE(failed);
  EXPECT_NE(field, g);
  EXPECT_EQ(Names(field), "X;Y;");
  // No records to take: refused, the group kept.
  const int kept = field;
  info.infoObjs = JsDimVList{};
  EXPECT_EQ(CdDimInfoUpd(&field, &info), 1);
  EXPECT_EQ(field, kept);
}

}  // namespace
