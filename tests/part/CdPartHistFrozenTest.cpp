// The frozen bar of a part's history: finding it, its flag, and freezing
// the history before it.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "PartHistFixture.h"

namespace {

using namespace part_hist_test;

// Runs the frozen-bar functions on a real ring of six features that SetUp puts in a part's
// history. Tests place a bar or marker in the ring with PutAt, or write each member's frozen state
// by hand, then call the function and read the states back. Because hist keeps the original order,
// a position in a state vector means the same feature even after another object is put between
// them. The base SetUp has to run first, since the ring is filled into its part.
class PartFrozen : public PartHistOnFull {
 protected:
  void SetUp() override {
    PartHistOnFull::SetUp();
    hist = Fill(f.part, &JsCdPart::idxHist, 6);
  }
  std::vector<int> FrozenStates() {
    std::vector<int> out;
    for (int i : hist) out.push_back(ObjRec(i)->frozen);
    return out;
  }
  void SetFrozen(std::vector<int> v) {
    // States go by position in hist, so a vector shorter than six leaves the later members as they
    // were.
    for (size_t k = 0; k < v.size(); ++k) ObjRec(hist[k])->frozen = v[k];
  }
  std::vector<int> hist;
};

TEST_F(PartFrozen, TheBarIsFoundAlongTheHistory) {
  EXPECT_EQ(CdPartGetFrozenBar(&p), -1);
  // A marker that is no frozen bar is passed.
  PutAt(f.part, &JsCdPart::idxHist, AddFtr(kCdFtrKindMarker), 2);
  EXPECT_EQ(CdPartGetFrozenBar(&p), -1);
  // The later bar goes in first, so finding the one at position 1 afterwards shows that ring order
  // decides, not the order of making.
  const int late = AddFtr(kCdFtrKindFrozenBar);
  PutAt(f.part, &JsCdPart::idxHist, late, 5);
  EXPECT_EQ(CdPartGetFrozenBar(&p), late);
  const int early = AddFtr(kCdFtrKindFrozenBar);
  PutAt(f.part, &JsCdPart::idxHist, early, 1);
  EXPECT_EQ(CdPartGetFrozenBar(&p), early);
  JsObjHandle notPart = H(hist[0]);
  EXPECT_EQ(CdPartGetFrozenBar(&notPart), -1);
}

TEST_F(PartFrozen, ALinkCycleThatMissesTheStartEnds) {
  // The fourth member links back to the second: the walk never comes back
  // to the first.
  Head(hist[3])->grpNext = hist[1];
  // The links now run 0, 1, 2, 3, 1, and so on, so a walk that stopped only on coming back to
  // member 0 would run for ever.
  EXPECT_EQ(CdPartGetFrozenBar(&p), -1);
  EXPECT_EQ(CdGrpFrozenStateClear(hist[0]), 0);
  EXPECT_EQ(CdGrpFrozenStateUpdate(hist[0], hist[2]), 0);
  Head(hist[3])->grpNext = hist[4];
}

TEST_F(PartFrozen, TheActiveBarIsNoneForAFirstMemberBarOrWithoutTheFlag) {
  const int bar = AddFtr(kCdFtrKindFrozenBar);
  PutAt(f.part, &JsCdPart::idxHist, bar, 1);
  // With the flag set, the 0 below can come only from the bar's place. No active bar is 0 here,
  // while CdPartGetFrozenBar answers -1 for none.
  Rec(f.part)->hasFrozenBar = 1;
  EXPECT_EQ(CdPartGetActiveFrozenBar(&p), 0);
  JsObjHandle o{f.part, nullptr, 0}, m{bar, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&o), 0);
  // The bar is the ring's first member, so the removal gets the address of the history field and
  // moves it on to hist[0].
  ASSERT_EQ(OmGrpRmFrom(&o, &m, &Rec(f.part)->idxHist), 0);
  ASSERT_EQ(Rec(f.part)->idxHist, hist[0]);
  PutAt(f.part, &JsCdPart::idxHist, bar, 3);
  EXPECT_EQ(CdPartGetActiveFrozenBar(&p), bar);
  Rec(f.part)->hasFrozenBar = 0;
  EXPECT_EQ(CdPartGetActiveFrozenBar(&p), 0);
}

TEST_F(PartFrozen, TheFlagIsSetWithAChangeMarkOnlyWhenItChanges) {
  EXPECT_EQ(CdPartHasFrozenBar(&p), 0);
  const int mods = Mods(f.part);
  EXPECT_EQ(CdPartFrozenBarExistSet(&p, 0), 0);
  EXPECT_EQ(Mods(f.part), mods);
  EXPECT_EQ(CdPartFrozenBarExistSet(&p, 1), 0);
  EXPECT_EQ(Mods(f.part), mods + 1);
  EXPECT_EQ(CdPartHasFrozenBar(&p), 1);
  // On a non-part the query answers 0, as for a part with no bar, but the setter answers 1 for
  // failure.
  JsObjHandle notPart = H(hist[0]);
  EXPECT_EQ(CdPartHasFrozenBar(&notPart), 0);
  EXPECT_EQ(CdPartFrozenBarExistSet(&notPart, 1), 1);
}

TEST_F(PartFrozen, TheUpdateFreezesBackToTheFirstFrozenAndUnfreezesOnToTheFirstUnfrozen) {
  const struct {
    std::vector<int> before;
    int bar;
    std::vector<int> after;
  } cases[] = {
      // Everything before the bar freezes, everything after thaws.
      {{0, 0, 0, 1, 1, 1}, 3, {1, 1, 1, 1, 0, 0}},
      // Backwards up to the first frozen one; forwards up to the first not frozen.
      {{0, 1, 0, 0, 1, 0}, 4, {0, 1, 1, 1, 1, 0}},
      {{1, 0, 0, 1, 0, 1}, 2, {1, 1, 0, 0, 0, 1}},
      // A bar at the first member freezes nothing.
      {{0, 1, 1, 0, 1, 1}, 0, {0, 0, 0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SetFrozen(c.before);
    // The bar's own state stays as it was. In the second case, with the bar at 4, members 3 and 2
    // freeze, member 1 is already frozen and ends the walk, so member 0 stays 0.
    EXPECT_EQ(CdGrpFrozenStateUpdate(hist[0], hist[c.bar]), 0) << c.bar;
    EXPECT_EQ(FrozenStates(), c.after) << c.bar;
  }
}

TEST_F(PartFrozen, ClearingThawsFromTheStartUpToTheFirstUnfrozen) {
  SetFrozen({1, 1, 0, 1, 1, 1});
  EXPECT_EQ(CdGrpFrozenStateClear(hist[0]), 0);
  EXPECT_EQ(FrozenStates(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  SetFrozen({1, 1, 0, 1, 1, 1});
  // A bar index of -1 means no bar, and the update then gives the same states as the clear.
  EXPECT_EQ(CdGrpFrozenStateUpdate(hist[0], -1), 0);
  EXPECT_EQ(FrozenStates(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(CdGrpFrozenStateClear(-1), 1);
  EXPECT_EQ(CdGrpFrozenStateUpdate(-1, hist[2]), 1);
}

TEST_F(PartFrozen, AGroupObjectOnALegOrAFailingChangeIsAFailure) {
  SetFrozen({0, 0, 0, 0, 0, 0});
  ObjRec(hist[1])->failFrozen = 1;
  EXPECT_EQ(CdGrpFrozenStateUpdate(hist[0], hist[3]), 1);
  ObjRec(hist[1])->failFrozen = 0;
  const int head = Plain(kCdClsGroup);
  JsObjHandle h = H(head);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  ASSERT_EQ(OmDocGrpIns(doc, bin, hist[0], head, hist[1]), 0);
  // The failed update may have frozen members on its way, so the states are set again before the
  // group object is tried.
  SetFrozen({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(CdGrpFrozenStateUpdate(hist[0], hist[3]), 1);
}

}  // namespace
