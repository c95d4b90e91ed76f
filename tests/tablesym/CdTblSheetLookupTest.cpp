// The sheet-level lookups: the next free table label on the active sheet
// (tables of the kind only, a damaged number refused, a target that is no
// sheet) and a member of a view's object groups by its mode.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "DbLogged.h"
#include "SheetObjs.h"
#include "TableFixture.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmMethods.h"
#include "sheet/CdSheet.h"
#include "tablesym/CdTblSheetLookup.h"
#include "tablesym/CdTref.h"

namespace {

class SheetLookupTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CdClass150Setup();
    CdView3ClassSetup();
    CdObjClass73Setup();
    sheetIdx = TestSheetTarget(doc, &targ);
  }
  int Group(const std::vector<int>& members) { return TestGroup(doc, members); }
  // A table of the kind whose references carry the numbers.
  int Table(int kind, const std::vector<int>& numbers) {
    JsObjHandle t = Make(Bare(kind, 1, 1));
    for (int n : numbers) {
      JsCdTref r{};
      std::snprintf(r.name, sizeof r.name, "%d", n);
      r.number = n;
      r.balloons = -1;
      JsObjHandle rh{-1, nullptr, 0};
      EXPECT_EQ(CdTrefCreate(&r, &rh), 0);
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodAddTo);
      m.arg1 = reinterpret_cast<uintptr_t>(&rh);
      EXPECT_EQ(CdTableAddTo(&t, &m), 0);
    }
    return t.idx;
  }
  JsSheet* Sh() { return static_cast<JsSheet*>(Head(sheetIdx)->record); }
  int View(int first, int second) {
    JsView3 r{};
    r.labelGrp = first;
    r.grp17 = second;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // A member object with the mode (-1: none).
  int Member(int mode) {
    const int32_t word = 0;
    const int idx = AddRaw(kTargCls, &word, sizeof word);
    int id = -1;
    if (mode >= 0) {
      EXPECT_EQ(CdIdCreate(idx, kCdV3GrpModeId, mode, &id), 0);
    }
    return idx;
  }
  int sheetIdx = -1;
};

TEST_F(SheetLookupTest, TheNextLabelIsOneMoreThanTheHighestOfTheKind) {
  int next = -1;
  ASSERT_EQ(CdTblNextLblInSheet(kCdTableHole, &next), 0);  // no tables at all
  EXPECT_EQ(next, 1);
  Sh()->tblGrp = Group({Table(kCdTableHole, {1, 5, 2}), Table(kCdTableBom, {9}), Table(kCdTableHole, {})});
  ASSERT_EQ(CdTblNextLblInSheet(kCdTableHole, &next), 0);
  EXPECT_EQ(next, 6);
  ASSERT_EQ(CdTblNextLblInSheet(kCdTableBom, &next), 0);
  EXPECT_EQ(next, 10);
  ASSERT_EQ(CdTblNextLblInSheet(kCdTableWeld, &next), 0);
  EXPECT_EQ(next, 1);
}

TEST_F(SheetLookupTest, ADamagedNumberOrATargetThatIsNoSheetFails) {
  Sh()->tblGrp = Group({Table(kCdTableHole, {3, INT_MAX})});
  int next = -1;
  EXPECT_EQ(CdTblNextLblInSheet(kCdTableHole, &next), 1);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  targ.cls = kCdClsPart;
  next = -1;
  EXPECT_EQ(CdTblNextLblInSheet(kCdTableHole, &next), 1);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(Bin(), doc->bins[kCdTargSlot]);
}

TEST_F(SheetLookupTest, AMemberOfTheViewGroupsByItsMode) {
  const int mode0 = Member(0), mode1 = Member(1), second = Member(-1), neither = Member(0);
  const int view = View(Group({mode0, mode1}), Group({second}));
  struct Case {
    int obj, result, flag;
  } cases[] = {{mode0, 0, 1}, {mode1, 1, 1}, {second, 1, 1}, {neither, 0, 0}};
  JsObjHandle v{view, nullptr, 0};
  for (const Case& c : cases) {
    int flag = -1;
    EXPECT_EQ(CdV3ObjInViewGrp(&v, &c.obj, &flag), c.result) << c.obj;
    EXPECT_EQ(flag, c.flag) << c.obj;
  }
  // Not a view: 0 and the flag 0; no flag pointer is fine.
  JsObjHandle other{mode0, nullptr, 0};
  int flag = -1;
  EXPECT_EQ(CdV3ObjInViewGrp(&other, &mode0, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdV3ObjInViewGrp(&v, &mode1, nullptr), 1);
}

}  // namespace
