/*
 * Drives CdObjReuse, whose first argument is a mode: 1 starts the reuse of a feature, 0 finishes
 * it, -1 asks for the pending one, -2 forgets it, -3 and -4 push and pop a level, and -5 asks for
 * the remembered group position. A start detaches the feature from its group, deletes its data and
 * loads its name and versions into globals; a finish deletes the feature unless a group holds it
 * again. That state sits in globals and a stack of entries, so the fixture resets both around each
 * test. CdObjReuseZero finishes too, when an application callback agrees.
 */
#include "access/CdObjReuse.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AccessFixture.h"
#include "FtrClass.h"
#include "access/CdAccessState.h"
#include "access/CdFtrLbl.h"
#include "base/ApBase.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"

namespace access_test {
namespace {

constexpr int kCad = 2300;

// Version 0 leaves has84 unset, so the feature carries no version of its own. At most size - 1
// characters are copied, which spares the last byte for the terminator.
FtrRec Named(const char* name, int version = 0) {
  FtrRec r;
  std::strncpy(r.name, name, sizeof(r.name) - 1);
  if (version) {
    r.has84 = 1;
    r.ftrVersion = version;
  }
  return r;
}

class ReuseTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    first = doc->bins[0];
    ASSERT_EQ(OmBinSetTarget("ReuseBin", 0, 1), 0);
    bin = doc->activeBin;
    FtrClassSetup();
    savedCad = JgCadVersion;
    savedFtr = JgFtrVersion;
    JgCadVersion = kCad;
    JgFtrVersion = kCad;
    JgCdRollbackIsActive = 0;
    JgReuseZero = 0;
    CdObjReuseTestReset();
  }
  void TearDown() override {
    CdObjReuseTestReset();
    JgCadVersion = savedCad;
    JgFtrVersion = savedFtr;
    JgCdRollbackIsActive = 0;
    JgReuseZero = 0;
    Halvern::Tarvo::Ap::Base::instance()->reset();
    FtrClassRemove();
    JsObjBin* reuse = doc->bins[0];
    // Clears every slot that still refers to the bin before it is closed, so no slot keeps a
    // pointer to it; the original bin is then back before the base class cleans up.
    for (JsObjBin*& b : doc->bins)
      if (b == reuse) b = nullptr;
    doc->bins[0] = first;
    doc->activeBin = first;
    doc->activeSlot = 0;
    OmBinClose(&reuse);
    AccessTest::TearDown();
  }
  // A history group head, then three features: a, b, c.
  void MakeHistory() {
    a = AddFtr(Named("Extrude1"));
    b = AddFtr(Named("Cut1", 1500));
    c = AddFtr(Named("Fillet1"));
    for (int i : {a, b, c}) GrpAdd(&hist, i);
  }
  bool Alive(int index) {
    JsObjHandle h{index, nullptr, 0};
    return OmUpdHandle(&h) == 0;
  }
  // Positions count from 1, so after MakeHistory a, b and c stand at 1, 2 and 3; OmObjInGrpIdx
  // answers 0 for an object outside the group.
  int Pos(int index) {
    int p = 0;
    EXPECT_EQ(OmGrpElemPos(hist, index, &p), 0);
    return p;
  }

  JsObjBin* first = nullptr;
  int savedCad = 0, savedFtr = 0;
  int hist = -1, a = -1, b = -1, c = -1;
};

// A refused push or pop leaves the level where it was and logs one error, 534 for full and 535 for
// empty.
TEST_F(ReuseTest, ElevenPushesReachTheTopAndTheTwelfthIsRefused) {
  for (int i = 0; i < kCdObjReuseTop; ++i) ASSERT_EQ(CdObjReuse(-3, nullptr), 0) << i;
  EXPECT_EQ(CdObjReuseTestLevel(), 11);
  EXPECT_EQ(CdObjReuse(-3, nullptr), kCdObjReuseFull);
  EXPECT_EQ(CdObjReuseTestLevel(), 11);
  EXPECT_EQ(DbLoggedCount(534), 1);
  for (int i = 0; i < kCdObjReuseTop; ++i) ASSERT_EQ(CdObjReuse(-4, nullptr), 0) << i;
  EXPECT_EQ(CdObjReuse(-4, nullptr), kCdObjReuseEmpty);
  EXPECT_EQ(CdObjReuseTestLevel(), 0);
  EXPECT_EQ(DbLoggedCount(535), 1);
}

// A push clears the name and opens an entry without an object, but that entry takes over the
// current versions, 1800 and 12. What the inner level then changes to 2000 and 30 is dropped by
// the pop.
TEST_F(ReuseTest, APushSavesTheNameAndVersionsThatThePopGivesBack) {
  std::strcpy(JgFtrName, "Shell1");
  JgFtrVersion = 1800;
  CdFtrLblVersion(12, nullptr);
  ASSERT_EQ(CdObjReuse(-3, nullptr), 0);
  EXPECT_STREQ(JgFtrName, "");
  const JsObjReuseEntry fresh = CdObjReuseTestEntry();
  EXPECT_EQ(fresh.index, -1);
  EXPECT_EQ(fresh.grpPos, 0);
  EXPECT_EQ(fresh.ftrVersion, 1800u);
  EXPECT_EQ(fresh.lblVersion, 12);
  std::strcpy(JgFtrName, "Inner");
  JgFtrVersion = 2000;
  CdFtrLblVersion(30, nullptr);
  ASSERT_EQ(CdObjReuse(-4, nullptr), 0);
  EXPECT_STREQ(JgFtrName, "Shell1");
  EXPECT_EQ(JgFtrVersion, 1800);
  EXPECT_EQ(LblNow(), 12);
}

TEST_F(ReuseTest, WithoutAPendingReuseModeMinusOneGivesMinusOne) {
  int v = 99;
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(CdObjReuse(7, &v), 0);
  EXPECT_EQ(CdObjReuse(-1, nullptr), 1);
}

TEST_F(ReuseTest, StartDetachesTheObjectAndTakesItsNameAndVersions) {
  MakeHistory();
  FtrOf(b)->has88 = 1;
  FtrOf(b)->lbl = 14;
  int v = b;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  EXPECT_EQ(FtrOf(b)->dataDeletes, 1);
  int pos = -1;
  ASSERT_EQ(OmObjInGrpIdx(b, hist, &pos), 0);
  EXPECT_EQ(pos, 0);
  EXPECT_STREQ(JgFtrName, "Cut1");
  EXPECT_EQ(JgFtrVersion, 1500);
  EXPECT_EQ(LblNow(), 14);
  const JsObjReuseEntry e = CdObjReuseTestEntry();
  EXPECT_EQ(e.index, b);
  EXPECT_STREQ(e.binName, "ReuseBin");
  EXPECT_EQ(e.lblVersion, 14);
  EXPECT_EQ(e.ftrVersion, 1500u);
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, b);
}

TEST_F(ReuseTest, AnObjectTakenBackIntoAGroupSurvivesTheFinish) {
  MakeHistory();
  int v = c;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  GrpAdd(&hist, c);              // the new definition appends it again: the ring's last member
  CdFtrLblVersion(30, nullptr);  // the new definition's labels
  // Membership in a group is what keeps the object through the finish; compare the next test,
  // where b is not added back and is deleted.
  ASSERT_EQ(CdObjReuse(0, nullptr), 0);
  EXPECT_TRUE(Alive(c));
  EXPECT_EQ(JgFtrVersion, JgCadVersion);
  EXPECT_EQ(LblNow(), kFtrLblDefault);
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, -1);
}

TEST_F(ReuseTest, AnObjectNothingTookBackIsDeletedByTheFinish) {
  MakeHistory();
  int v = b;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  ASSERT_EQ(CdObjReuse(0, nullptr), 0);
  EXPECT_FALSE(Alive(b));
  EXPECT_TRUE(Alive(a));
  EXPECT_TRUE(Alive(c));
  EXPECT_EQ(JgFtrVersion, kCad);
  EXPECT_STREQ(JgFtrName, "");
  EXPECT_EQ(doc->activeSlot, 0);
}

// The status of the data deletion is passed on, and b is second and c third as before, so the
// order of the group survives as well. Both undo settings are tried.
TEST_F(ReuseTest, AFailedDataDeletionLeavesTheFeatureInItsGroup) {
  MakeHistory();
  FtrOf(b)->dataFail = 5;
  for (int undo : {0, 1}) {
    doc->undoOn = undo;
    int v = b;
    EXPECT_EQ(CdObjReuse(1, &v), 5) << undo;
    EXPECT_EQ(Pos(b), 2) << undo;
    EXPECT_EQ(Pos(c), 3) << undo;
    ASSERT_EQ(CdObjReuse(-1, &v), 0);
    EXPECT_EQ(v, -1);
  }
  doc->undoOn = 0;
}

TEST_F(ReuseTest, AFailedDetachLeavesTheFeatureItsData) {
  MakeHistory();
  doc->undoOn = 1;
  bool through = false;
  int failures = 0;
  // Makes the first allocation fail, then the second and so on, until a start gets through. Each
  // failure must leave the feature attached and its data not deleted. The limit of 400 ends the
  // loop if no start succeeds.
  for (long k = 1; k < 400 && !through; ++k) {
    int v = b;
    JkMemTestFailAt(k);
    const int st = CdObjReuse(1, &v);
    JkMemTestFailAt(0);
    if (st == 0) {
      through = true;
      EXPECT_EQ(FtrOf(b)->dataDeletes, 1);
      break;
    }
    ++failures;
    EXPECT_EQ(FtrOf(b)->dataDeletes, 0) << "allocation " << k;
    EXPECT_EQ(Pos(b), 2) << "allocation " << k;
    ASSERT_EQ(CdObjReuse(-1, &v), 0);
    EXPECT_EQ(v, -1);
  }
  EXPECT_TRUE(through);
  EXPECT_GT(failures, 0);
  doc->undoOn = 0;
}

TEST_F(ReuseTest, AnAssemblyFeatureRemembersItsGroupPosition) {
  MakeHistory();
  FtrOf(b)->isAsm = 1;
  CdFtrLblVersion(20, nullptr);  // the start's finish puts the default back
  int v = b;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  ASSERT_EQ(CdObjReuse(-5, &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(CdObjReuseTestEntry().lblVersion, 253);  // the object carried none
  EXPECT_EQ(LblNow(), kFtrLblDefault);               // so the default stays
}

TEST_F(ReuseTest, WhileARollbackRunsStartAndFinishDoNothing) {
  MakeHistory();
  JgCdRollbackIsActive = 1;
  int v = a;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  EXPECT_EQ(FtrOf(a)->dataDeletes, 0);
  EXPECT_EQ(Pos(a), 1);
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, -1);
  // Asked again after the rollback, to show that nothing was recorded and not just hidden while it
  // ran.
  JgCdRollbackIsActive = 0;
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, -1);
}

TEST_F(ReuseTest, ForgetKeepsTheObjectAndRestoresTheVersions) {
  MakeHistory();
  int v = b;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  // Unlike mode 0, this drops the pending reuse without deleting the detached object.
  ASSERT_EQ(CdObjReuse(-2, nullptr), 0);
  EXPECT_TRUE(Alive(b));
  EXPECT_EQ(JgFtrVersion, kCad);
  EXPECT_STREQ(JgFtrName, "");
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, -1);
}

// Keep and Show are installed as plain function pointers, so a test steers the answer and counts
// the messages through these globals.
int gKeepAnswer = 0;
int gShown = 0;

int Keep() { return gKeepAnswer; }
int Show(int, const char* text) {
  ++gShown;
  EXPECT_NE(text, nullptr);
  return 0;
}

TEST_F(ReuseTest, ReuseZeroFinishesWhenTheApplicationSaysSo) {
  MakeHistory();
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  ASSERT_EQ(base->setFunction(47, &Keep), 0);
  ASSERT_EQ(base->setFunction(48, &Show), 0);
  gShown = 0;
  gKeepAnswer = 0;
  int v = b;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  EXPECT_EQ(CdObjReuseZero(), 0);  // the switch is off: nothing
  EXPECT_TRUE(Alive(b));
  JgReuseZero = 1;
  ASSERT_EQ(CdObjReuseZero(), 0);
  EXPECT_FALSE(Alive(b));
  EXPECT_EQ(gShown, 1);
  EXPECT_EQ(JgFtrVersion, kCad);
  EXPECT_STREQ(JgFtrName, "");
  EXPECT_EQ(CdObjReuseTestEntry().ftrVersion, static_cast<uint32_t>(kCad));
}

TEST_F(ReuseTest, ReuseZeroKeepsTheReuseWhenTheApplicationAnswersOtherwise) {
  MakeHistory();
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  ASSERT_EQ(base->setFunction(47, &Keep), 0);
  gKeepAnswer = 1;
  int v = a;
  ASSERT_EQ(CdObjReuse(1, &v), 0);
  JgReuseZero = 1;
  // Set apart from the expected value: the reuse stays pending, yet the call puts the current
  // version back to 2300.
  JgFtrVersion = 1200;
  ASSERT_EQ(CdObjReuseZero(), 0);
  EXPECT_TRUE(Alive(a));
  ASSERT_EQ(CdObjReuse(-1, &v), 0);
  EXPECT_EQ(v, a);
  EXPECT_EQ(JgFtrVersion, kCad);
}

}  // namespace
}  // namespace access_test
