// The regeneration of a drawing table (method 101) and the update of its
// stored sizes from the computed ones.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "TableFixture.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdObjDisp.h"
#include "tablesym/CdTblSize.h"

namespace {

class RegenTest : public TableTest {
 protected:
  void TearDown() override {
    YeDispPubVars::get(nullptr)->reset();
    TableTest::TearDown();
  }
  // A table of 2 x 2 with stored sizes 4, 8 (rows) and 6, 12 (columns).
  JsObjHandle Sized(int sizeState) {
    JsCdTbl t = Bare(kCdTableUser, 2, 2);
    t.sizeState = sizeState;
    JkListMk(2, 8, 2, 5, 0, &t.rowHgts);
    JkListMk(2, 8, 2, 5, 0, &t.colWids);
    for (int i = 0; i < 2; ++i) {
      const double r = 4.0 * (i + 1), c = 6.0 * (i + 1);
      JkListSet(t.rowHgts, i, &r);
      JkListSet(t.colWids, i, &c);
    }
    JsObjHandle h = Make(t);
    JkListDel(&t.rowHgts);
    JkListDel(&t.colWids);
    return h;
  }
  std::vector<double> Reals(int index) {
    const JsOmObj* o = Head(index);
    if (!o) return {};
    const auto* d = static_cast<const double*>(o->record);
    return std::vector<double>(d, d + o->size / 8);
  }
};

TEST_F(RegenTest, SizesInDisplayUnitsAreDividedOnce) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->tblScaleX = 2.0f;
  pv->tblScaleY = 4.0f;
  JsObjHandle h = Sized(1);
  ASSERT_EQ(CdObjZeroDisp(&h), 0);
  EXPECT_EQ(T(h)->sizeState, 0);
  EXPECT_EQ(Reals(T(h)->rowHgts), (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(Reals(T(h)->colWids), (std::vector<double>{3.0, 6.0}));
  ASSERT_EQ(CdObjZeroDisp(&h), 0);  // state 0 now: nothing more
  EXPECT_EQ(Reals(T(h)->rowHgts), (std::vector<double>{1.0, 2.0}));

  pv->tblScaleY = 0.0f;  // no factor: the sizes stay
  JsObjHandle h2 = Sized(1);
  ASSERT_EQ(CdObjZeroDisp(&h2), 0);
  EXPECT_EQ(Reals(T(h2)->rowHgts), (std::vector<double>{4.0, 8.0}));
  EXPECT_EQ(Reals(T(h2)->colWids), (std::vector<double>{3.0, 6.0}));
}

TEST_F(RegenTest, SizesToRecomputeAreComputedFromTheCells) {
  JsObjHandle h = Sized(0);
  T(h)->sizeState = 2;
  EXPECT_EQ(CdObjZeroDisp(&h), 1);  // no cells to measure: nothing changes
  EXPECT_EQ(T(h)->sizeState, 2);
  EXPECT_EQ(Reals(T(h)->rowHgts), (std::vector<double>{4.0, 8.0}));
  EXPECT_EQ(Reals(T(h)->colWids), (std::vector<double>{6.0, 12.0}));

  std::vector<std::string> texts;
  JsCdTbl withCells = Bare(kCdTableUser, 2, 2);
  withCells.cells = MeasuredCells(2, 2, &texts);  // "r,c": 4 high, 8 wide
  JsObjHandle h2 = Sized(0);
  ASSERT_EQ(CdTableSet(&h2, &withCells), 0);
  T(h2)->sizeState = 2;
  ASSERT_EQ(CdObjZeroDisp(&h2), 0);
  EXPECT_EQ(T(h2)->sizeState, 0);
  EXPECT_EQ(Reals(T(h2)->rowHgts), (std::vector<double>{4.0, 4.0}));
  EXPECT_EQ(Reals(T(h2)->colWids), (std::vector<double>{8.0, 8.0}));

  // A table without stored sizes only clears its state.
  JsCdTbl t = Bare(kCdTableUser, 0, 0);
  t.sizeState = 2;
  JsObjHandle bare = Make(t);
  ASSERT_EQ(CdObjZeroDisp(&bare), 0);
  EXPECT_EQ(T(bare)->sizeState, 0);
}

TEST_F(RegenTest, TheStoredSizesFollowTheComputation) {
  std::vector<std::string> texts;
  JsCdTbl t = Bare(kCdTableUser, 2, 2);
  t.cells = MeasuredCells(2, 2, &texts);
  JsObjHandle plain = Make(t);
  EXPECT_EQ(CdTblRCSizeUpdate(&plain), 0);  // neither list: nothing
  EXPECT_EQ(T(plain)->rowHgts, -1);
  JsObjHandle other{HoleCallout(), nullptr, 0};
  EXPECT_EQ(CdTblRCSizeUpdate(&other), 0);

  JsObjHandle h = Sized(0);
  EXPECT_EQ(CdTblRCSizeUpdate(&h), 1);  // no cells: nothing stored
  EXPECT_EQ(Reals(T(h)->rowHgts), (std::vector<double>{4.0, 8.0}));
  ASSERT_EQ(CdTableSet(&h, &t), 0);  // its cells; the stored lists are reused and only grow
  ASSERT_EQ(CdTblRCSizeUpdate(&h), 0);
  EXPECT_EQ(Reals(T(h)->rowHgts), (std::vector<double>{4.0, 8.0}));
  EXPECT_EQ(Reals(T(h)->colWids), (std::vector<double>{8.0, 12.0}));
}

}  // namespace
