/*
 * Exercises the lookup of a part's features by their three-word uid: comparing, reading and
 * setting uids, the sorted cache, and the walk through the part that answers when the cache
 * cannot. Each test adds FtrRec objects, groups them under a part and compares the indexes found.
 * The cache and the batch depth outlive a single test, so the fixture resets both before each one.
 * Within a test, a part's stamp tells the lookup that its features have changed, and the uidAsks
 * counters show whether an answer came from the cache or from asking the features again.
 */
#include "access/CdUid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AccessFixture.h"
#include "FtrClass.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkGlobals.h"
#include "om/OmMsg.h"
#include "om/OmGlobals.h"

namespace access_test {
namespace {

bool SameUid(const JsUid& a, const JsUid& b) { return a.id0 == b.id0 && a.id1 == b.id1 && a.seq == b.seq; }

FtrRec Feature(JsUid uid, const char* name) {
  FtrRec r;
  r.uid = uid;
  std::strncpy(r.name, name, sizeof(r.name) - 1);
  return r;
}

class UidTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    FtrClassSetup();
    // Mode -1 without a part empties the cache. A null uid ends one batch level, so the loop
    // closes up to eight levels that a failed test may have left open; surplus ends do no harm
    // because the depth stops at zero.
    CdPartFtrByUid2(-1, nullptr, nullptr, nullptr);
    for (int i = 0; i < 8; ++i) CdPartFtrByUid(nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // The cache holds object indexes of this test's document, which mean nothing in the next one.
    CdPartFtrByUid2(-1, nullptr, nullptr, nullptr);
    FtrClassRemove();
    AccessTest::TearDown();
  }

  // A part whose history holds f1, f2 (with sub-feature f4) and whose
  // variable-100 group holds f3.
  void MakePart() {
    part = AddFtr(FtrRec{});
    partH = JsObjHandle{part, nullptr, 0};
    f1 = AddFtr(Feature({1, 2, 3}, "Extrude1"));
    // The negative words here and in f3 make the signed order matter: the cache must sort as f3
    // (-9,0,0), f2 (1,2,-5), f1 (1,2,3), f4 (1,2,4), which is not the order in which the features
    // are added.
    f2 = AddFtr(Feature({1, 2, -5}, "Cut1"));
    f3 = AddFtr(Feature({-9, 0, 0}, "Sketch1"));
    f4 = AddFtr(Feature({1, 2, 4}, "Sub1"));
    int hist = -1;
    GrpAdd(&hist, f1);
    GrpAdd(&hist, f2);
    int g100 = -1;
    GrpAdd(&g100, f3);
    int sub = -1;
    GrpAdd(&sub, f4);
    FtrOf(part)->hist = hist;
    FtrOf(part)->group = g100;
    FtrOf(f2)->sub = sub;
  }
  // Sums how often the four features were asked for their uid. An unchanged sum across a lookup
  // means that the cache answered. Features added later by a test, such as f5, must be counted
  // separately.
  int Asks() {
    int n = 0;
    for (int i : {f1, f2, f3, f4}) n += FtrOf(i)->uidAsks;
    return n;
  }

  int part = -1, f1 = -1, f2 = -1, f3 = -1, f4 = -1;
  JsObjHandle partH{-1, nullptr, 0};
};

// The pair (5,-2,100) and (5,1,-100) is decided by the second word although the third points the
// other way. The last pair rules out comparing by subtraction: 0x80000000 minus 0x7fffffff does
// not fit in 32 bits and would wrap to +1.
TEST(CdUidCmp, OrdersByEachWordInTurnAsSignedValues) {
  struct Case {
    JsUid a, b;
    int sign;
  } cases[] = {
      {{1, 2, -5}, {1, 2, 3}, -1},      {{1, 2, 3}, {1, 2, -5}, 1},
      {{1, 2, 3}, {1, 2, 3}, 0},        {{-1, 9, 9}, {0, 0, 0}, -1},
      {{5, -2, 100}, {5, 1, -100}, -1}, {{int32_t(0x80000000u), 0, 0}, {0x7fffffff, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    const int got = CdUidCmp(&c.a, &c.b);
    // Reduced to -1, 0 or 1, since just the sign of the result counts.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a.id0 << "," << c.a.id1 << "," << c.a.seq;
  }
  const JsUid any{0, 0, 0};
  // A null uid orders before any real one, and two nulls are equal.
  EXPECT_LT(CdUidCmp(nullptr, &any), 0);
  EXPECT_GT(CdUidCmp(&any, nullptr), 0);
  EXPECT_EQ(CdUidCmp(nullptr, nullptr), 0);
}

TEST_F(UidTest, ReadsTheUidThroughMessage15) {
  const int f = AddFtr(Feature({4, 5, 6}, "F"));
  JsUid uid{};
  ASSERT_EQ(CdObjUidIdx(f, &uid), 0);
  EXPECT_TRUE(SameUid(uid, JsUid{4, 5, 6}));
}

TEST_F(UidTest, AnObjectWithoutTheMessageLeavesTheUnsetValue) {
  const int bare = Add(kBareCls);
  JsUid uid{3, 3, 3};
  // The failed read still writes its output: 3,3,3 becomes -1,-1,-1, so a caller cannot mistake an
  // old value for an answer.
  EXPECT_NE(CdObjUidIdx(bare, &uid), 0);
  EXPECT_TRUE(SameUid(uid, JsUid{-1, -1, -1}));
  EXPECT_EQ(CdObjUid(nullptr, nullptr), 1);
}

TEST_F(UidTest, SetKeepsTheCallersUidWhateverTheHandlerWrites) {
  FtrRec r = Feature({0, 0, 0}, "F");
  r.scribble = 1;
  const int f = AddFtr(r);
  JsUid uid{11, -12, 13};
  ASSERT_EQ(CdObjUidSetIdx(f, &uid), 0);
  EXPECT_TRUE(SameUid(uid, JsUid{11, -12, 13}));
  EXPECT_TRUE(SameUid(FtrOf(f)->uid, JsUid{11, -12, 13}));
  EXPECT_EQ(FtrOf(f)->uidPlain, 1);
}

TEST_F(UidTest, SetOnAMissingObjectFailsAndSendsNothing) {
  JsUid uid{1, 1, 1};
  EXPECT_EQ(CdObjUidSetIdx(999, &uid), 1);
  EXPECT_TRUE(SameUid(uid, JsUid{1, 1, 1}));
}

TEST_F(UidTest, ABatchBuildsTheSortedCacheOfHistorySubFeaturesAndTheSecondGroup) {
  MakePart();
  // With no cache built the answer is 0. A miss in CdPartFtrByUid3 is 0 as well, whereas
  // CdPartFtrByUid reports a miss as index -1 in the handle.
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f1)->uid), 0);
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  for (int f : {f1, f2, f3, f4}) EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f)->uid), f);
  // Sorts between f2 (1,2,-5) and f1 (1,2,3), so the search has to miss inside the range and not
  // just past its end.
  const JsUid absent{1, 2, 0};
  EXPECT_EQ(CdPartFtrByUid3(&absent), 0);
  JsObjHandle h{};
  char name[32] = "junk";
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(f2)->uid, &h, name), 0);
  EXPECT_EQ(h.idx, f2);
  EXPECT_STREQ(name, "Cut1");
  EXPECT_EQ(CdPartFtrByUid(&partH, nullptr, nullptr, nullptr), 0);
}

TEST_F(UidTest, OutsideABatchAStaleCacheIsWalkedAroundAndLeftAsItWas) {
  MakePart();
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  ASSERT_EQ(CdPartFtrByUid(&partH, nullptr, nullptr, nullptr), 0);
  const int f5 = AddFtr(Feature({2, 0, 0}, "Fillet1"));
  GrpAdd(&FtrOf(part)->hist, f5);
  // The new stamp is what marks the cache as out of date. No batch is open, so the lookups below
  // walk the part without rebuilding.
  FtrOf(part)->stamp = 1;
  JsObjHandle h{};
  char name[32] = {};
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(f5)->uid, &h, name), 0);
  EXPECT_EQ(h.idx, f5);
  EXPECT_STREQ(name, "Fillet1");
  // The walk reaches sub-features too.
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(f4)->uid, &h, nullptr), 0);
  EXPECT_EQ(h.idx, f4);
  // CdPartFtrByUid3 reads the cache without regard to the stamp: f5 is still missing and f1 still
  // found. CdPartFtrByUid2 in mode 0 does check it, and reports the stale cache instead of
  // refreshing it.
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f5)->uid), 0);
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f1)->uid), f1);
  EXPECT_EQ(CdPartFtrByUid2(0, &partH, &FtrOf(f1)->uid, &h), kCdUidCacheStale);
  EXPECT_EQ(h.idx, -1);
}

TEST_F(UidTest, ABatchRebuildsOnceAfterAChangeAndThenUsesTheCache) {
  MakePart();
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  const int f5 = AddFtr(Feature({2, 0, 0}, "Fillet1"));
  GrpAdd(&FtrOf(part)->hist, f5);
  FtrOf(part)->stamp = 7;
  JsObjHandle h{};
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(f5)->uid, &h, nullptr), 0);
  EXPECT_EQ(h.idx, f5);
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f5)->uid), f5);
  // Taken after the first lookup has rebuilt the cache, so the five lookups that follow must leave
  // the sum as it is.
  const int asks = Asks() + FtrOf(f5)->uidAsks;
  for (int f : {f1, f2, f3, f4, f5}) {
    ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(f)->uid, &h, nullptr), 0);
    EXPECT_EQ(h.idx, f);
  }
  EXPECT_EQ(Asks() + FtrOf(f5)->uidAsks, asks);
  ASSERT_EQ(CdPartFtrByUid(&partH, nullptr, nullptr, nullptr), 0);
}

TEST_F(UidTest, NestedBatchesBuildOnlyAtTheOutermostBegin) {
  MakePart();
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  const int asks = Asks();
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  EXPECT_EQ(Asks(), asks);
  // Two ends close both; a third does not go below zero, so the next
  // begin builds again.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(CdPartFtrByUid(&partH, nullptr, nullptr, nullptr), 0);
  FtrOf(part)->stamp = 3;
  ASSERT_EQ(CdPartFtrByUid(&partH, CdUidBatchBegin(), nullptr, nullptr), 0);
  EXPECT_GT(Asks(), asks);
  ASSERT_EQ(CdPartFtrByUid(&partH, nullptr, nullptr, nullptr), 0);
}

TEST_F(UidTest, AMissAnswersMinusOneAndAnEmptyName) {
  MakePart();
  // Both outputs start with values a miss must overwrite. The status stays 0, because not finding
  // a uid is no error.
  JsObjHandle h{5, nullptr, 0};
  char name[32] = "junk";
  const JsUid absent{42, 42, 42};
  ASSERT_EQ(CdPartFtrByUid(&partH, &absent, &h, name), 0);
  EXPECT_EQ(h.idx, -1);
  EXPECT_STREQ(name, "");
}

TEST_F(UidTest, ResetEmptiesTheCacheAndAFailingStampReadIsReturned) {
  MakePart();
  // Mode -1 with a part builds the cache without opening a batch; the same mode without a part
  // empties it.
  ASSERT_EQ(CdPartFtrByUid2(-1, &partH, nullptr, nullptr), 0);
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f1)->uid), f1);
  ASSERT_EQ(CdPartFtrByUid2(-1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CdPartFtrByUid3(&FtrOf(f1)->uid), 0);
  const int bare = Add(kBareCls);
  JsObjHandle bh{bare, nullptr, 0};
  JsObjHandle h{};
  EXPECT_EQ(CdPartFtrByUid2(1, &bh, &FtrOf(f1)->uid, &h), 1);
  EXPECT_EQ(h.idx, -1);
}

TEST_F(UidTest, TheExplicitDataIndexIsTheHistorysFirstBackupEntity) {
  MakePart();
  EXPECT_EQ(CdExplicitDataIdx(), 0);
  // Kind 2 makes a feature count as explicit data; kind 1, set below, does not.
  FtrOf(f1)->backupKind = 2;
  ASSERT_EQ(CdPartFtrByUid2(-1, &partH, nullptr, nullptr), 0);
  EXPECT_EQ(CdExplicitDataIdx(), f1);
  FtrOf(f1)->backupKind = 1;
  FtrOf(part)->stamp = 9;
  ASSERT_EQ(CdPartFtrByUid2(-1, &partH, nullptr, nullptr), 0);
  EXPECT_EQ(CdExplicitDataIdx(), 0);
}

TEST_F(UidTest, OutsideACacheTheTargetsHistoryGivesTheExplicitData) {
  MakePart();
  FtrOf(f1)->backupKind = 2;
  ASSERT_EQ(CdPartFtrByUid2(-1, nullptr, nullptr, nullptr), 0);  // no cache
  EXPECT_EQ(CdExplicitDataIdx(), 0);                             // no target
  // Target objects are looked up in bin slot 4, so the fixture's bin is entered there for the
  // length of this test.
  doc->bins[4] = bin;
  JsTargObj t{};
  t.cls = 89;
  t.handle = {part, nullptr, 0};
  JgTargObj = &t;
  EXPECT_EQ(CdExplicitDataIdx(), f1);
  // Without a cache the history is read on each call, so the new kind shows at once and no stamp
  // has to change.
  FtrOf(f1)->backupKind = 1;
  EXPECT_EQ(CdExplicitDataIdx(), 0);
  // The target record is a local variable, so the global pointer must be cleared before the test
  // returns.
  JgTargObj = nullptr;
  doc->bins[4] = nullptr;
}

// The profile-entity hook hands the entity's features (its sub group) to
// the traversal, and counts how often the feature walk reached f.
int gSubWalks = 0;
int PentFeatures(JsObjHandle* pent, JsObjMsg* msg) {
  FtrRec* r = FtrOf(pent->idx);
  return r && r->sub >= 1 ? OmDocGrpMsgIdx(JgOm, JgOm->activeBin, r->sub, msg) : 0;
}
int CountingSub(JsObjHandle* ftr, JsObjMsg* msg) {
  ++gSubWalks;
  FtrRec* r = FtrOf(ftr->idx);
  return r && r->sub >= 1 ? OmDocGrpMsgIdx(JgOm, JgOm->activeBin, r->sub, msg) : 0;
}

TEST_F(UidTest, ARecentProfileEntityBringsItsFeaturesWithoutTheirSubFeatures) {
  FtrClassSetup(72);
  JgDbObjCalls.pentTravFtr = PentFeatures;
  JgDbObjCalls.ftrTravSub = CountingSub;
  const int saved = JgFtrVersion;
  part = AddFtr(FtrRec{});
  partH = JsObjHandle{part, nullptr, 0};
  const int inner = AddFtr(Feature({3, 0, 2}, "Inner"));
  const int ftr = AddFtr(Feature({3, 0, 1}, "Owned"));
  FtrRec pentRec = Feature({3, 0, 0}, "Entity");
  const int pent = AddFtr(pentRec, 72);
  int owned = -1, innerGrp = -1, hist = -1;
  GrpAdd(&owned, ftr);
  GrpAdd(&innerGrp, inner);
  GrpAdd(&hist, pent);
  FtrOf(pent)->sub = owned;
  FtrOf(ftr)->sub = innerGrp;
  FtrOf(part)->hist = hist;
  for (int version : {2200, 2100}) {
    JgFtrVersion = version;
    gSubWalks = 0;
    // Gives each pass a different stamp, so the second does not find the first one's cache
    // current.
    FtrOf(part)->stamp = version;
    ASSERT_EQ(CdPartFtrByUid2(-1, &partH, nullptr, nullptr), 0);
    EXPECT_EQ(CdPartFtrByUid3(&FtrOf(pent)->uid), pent);
    if (version == 2200) {
      EXPECT_EQ(CdPartFtrByUid3(&FtrOf(ftr)->uid), ftr);
      EXPECT_EQ(CdPartFtrByUid3(&FtrOf(inner)->uid), 0);
      EXPECT_EQ(gSubWalks, 0);
    } else {
      // An older document treats the entity as a feature: its sub group.
      EXPECT_EQ(CdPartFtrByUid3(&FtrOf(ftr)->uid), ftr);
      EXPECT_EQ(CdPartFtrByUid3(&FtrOf(inner)->uid), inner);
      // One call for each feature reached: the entity, the feature it owns, and the inner one,
      // which has no sub group and ends the descent. In the 2200 pass the entity goes through the
      // other hook, so the count stays 0 and the inner feature is not found.
      EXPECT_EQ(gSubWalks, 3);
    }
  }
  JgFtrVersion = saved;
  FtrClassRemove(72);
  FtrClassSetup();
}

int gAuxGroup = -1;
// Hands out the index of a group, whose members are the auxiliary features, and not that of a
// single feature.
int AuxFeature(JsObjHandle*, int* feature) {
  *feature = gAuxGroup;
  return 0;
}

TEST_F(UidTest, TheWalkEndsInTheTargetPartsAuxiliaryFeatures) {
  MakePart();
  const int aux = AddFtr(Feature({8, 8, 8}, "Aux1"));
  // The global outlives the document, so it goes back to -1 to make GrpAdd start a new group.
  gAuxGroup = -1;
  GrpAdd(&gAuxGroup, aux);
  JgDbObjCalls.partGetAuxFtrIdx = AuxFeature;
  JsObjHandle h{};
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(aux)->uid, &h, nullptr), 0);
  EXPECT_EQ(h.idx, -1);  // no part target
  JsTargObj targ{};
  targ.cls = 89;
  targ.handle = partH;
  JgTargObj = &targ;
  // The same lookup now succeeds: the auxiliary group is searched when the active target is a
  // part.
  ASSERT_EQ(CdPartFtrByUid(&partH, &FtrOf(aux)->uid, &h, nullptr), 0);
  EXPECT_EQ(h.idx, aux);
  JgTargObj = nullptr;
}

}  // namespace
}  // namespace access_test
