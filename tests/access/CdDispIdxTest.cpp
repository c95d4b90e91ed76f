// Display indices of object records: their transfer, their revision on load
// and the clearing, deletion, emptying and placeholder operations.
#include <cstring>

#include "AccessFixture.h"
#include "RecStreamTrip.h"
#include "access/CdDispIdx.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"

using namespace access_test;

namespace {

constexpr int kTripCls = 493;
constexpr int kNoPlaceholderCls = 54;

// Collects helpers for making placeholder objects and reading an object's class. TearDown switches
// index revision on again, since the switch is a global and would silence revision in later tests.
class CdDispIdxTest : public AccessTest {
 protected:
  void TearDown() override {
    JgDispIdxDisable = 0;
    AccessTest::TearDown();
  }
  // Makes an empty display object; the tests rely on its having class 14.
  int Null() {
    int idx = -1;
    EXPECT_EQ(OmNullCreateForDisplay(&idx), 0);
    return idx;
  }
  // Gives -1 for an index without an object, which is no valid class, so a comparison fails
  // instead of following a null pointer.
  int ClassOf(int idx) {
    JsOmObj* o = HeadOf(idx);
    return o ? o->classId : -1;
  }
};

// The marker matters only when there is a display to hide: index 5 with the transient marker is
// stored as the transient value, while -1 and the cleared value are stored unchanged.
TEST_F(CdDispIdxTest, TransientRecordsWriteTheTransientIndex) {
  struct Case {
    const char* what;
    uint32_t marker;
    int32_t index;
    int32_t stored;
  } cases[] = {
      {"transient", kOmDispTransient, 5, kCdDispIdxTransient},
      {"plain", 0, 5, 5},
      {"transient without a display", kOmDispTransient, -1, -1},
      {"transient cleared", kOmDispTransient, kCdDispIdxCleared, kCdDispIdxCleared},
  };
  rec_stream::TripClass(kTripCls, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsOmObj owner{};
    owner.dispMarker = c.marker;
    int32_t stored = 0;
    // Writing goes through the operation under test, while reading takes the plain integer. The
    // stored value is thus seen before any conversion on load.
    rec_stream::gWrite = [&](JsOmEncoder* e, uint8_t* r) { CdIoDispIdx(e, &owner, 0, reinterpret_cast<int*>(r)); };
    rec_stream::gRead = [&](JsOmEncoder* e, uint8_t*) { OmIoInt(e, &stored); };
    uint8_t rec[rec_stream::kRecBytes] = {};
    std::memcpy(rec, &c.index, sizeof c.index);
    int obj = -1;
    JsObjBin* back = nullptr;
    ASSERT_EQ(rec_stream::Trip(doc, bin, kTripCls, 1, rec, &obj, &back), 0);
    EXPECT_EQ(stored, c.stored);
    // Each pass opens its own copy of the file, which is closed before the next one.
    OmBinClose(&back);
  }
  // Both callbacks hold references to variables of this test, so they must not outlive it.
  rec_stream::gWrite = nullptr;
  rec_stream::gRead = nullptr;
}

TEST_F(CdDispIdxTest, LoadedIndicesAreKeptByTheirKindsClasses) {
  const int null14 = Null();
  const int c66 = Add(66);
  const int c151 = Add(151);
  const int c154 = Add(154);
  const int c159 = Add(159);
  struct Case {
    int kind;
    // Pairs each kind with a class it accepts. Class 14 is accepted by kinds 0 to 3, and kind 2
    // also takes class 66; kind 4 is shown with classes 154 and 159, and kind 5 with 151.
    int index;
  } kept[] = {{0, null14}, {1, null14}, {2, null14}, {2, c66}, {3, null14}, {4, c154}, {4, c159}, {5, c151}};
  for (const Case& c : kept) {
    // Puts kind and index into one number for the failure message: kind 4 with index 12 shows as
    // 4012.
    SCOPED_TRACE(c.kind * 1000 + c.index);
    int idx = c.index;
    EXPECT_EQ(CdDispIdxRevise(nullptr, c.kind, &idx), 0);
    EXPECT_EQ(idx, c.index);
  }
}

TEST_F(CdDispIdxTest, AWrongClassOfKindTwoDropsTheIndexCreatingNothing) {
  const int c159 = Add(159);
  // New objects get consecutive indices, so this one marks the position. If the revision made an
  // object, the next index would be before + 2 or higher.
  const int before = Add(kBareCls);
  int idx = c159;
  EXPECT_EQ(CdDispIdxRevise(nullptr, 2, &idx), 0);
  EXPECT_EQ(idx, kCdDispIdxNone);
  EXPECT_EQ(Add(kBareCls), before + 1);  // no object was made in between
}

TEST_F(CdDispIdxTest, AWrongClassIsRebuiltAsAPlaceholder) {
  const int c66 = Add(66);
  JsOmObj owner{};
  // The owner carries two of the three flags checked below. The placeholder must take over those
  // two and must not gain 128.
  owner.backupFlags = kOmBackupTakesPart | 32;
  int idx = c66;
  EXPECT_EQ(CdDispIdxRevise(&owner, 0, &idx), 0);
  ASSERT_GE(idx, 1);
  EXPECT_NE(idx, c66);
  EXPECT_EQ(ClassOf(idx), 14);
  EXPECT_EQ(HeadOf(idx)->backupFlags & (kOmBackupTakesPart | 32 | 128), kOmBackupTakesPart | 32);
  // A transient index and kinds from 6 on are always rebuilt.
  for (int kind : {0, 6}) {
    // Kind 0 is tried with a transient index, kind 6 with a display of class 14 that the lower
    // kinds would keep.
    int t = kind == 0 ? kCdDispIdxTransient : Null();
    EXPECT_EQ(CdDispIdxRevise(nullptr, kind, &t), 0);
    EXPECT_EQ(ClassOf(t), 14);
  }
}

TEST_F(CdDispIdxTest, RevisionLeavesWhatItMustNotTouch) {
  const int c66 = Add(66);
  JsOmObj rebuildOnLoad{};
  // An owner with this flag gets the cleared value in place of a placeholder, though class 66 is
  // wrong for kind 0.
  rebuildOnLoad.backupFlags = kOmBackupCopy;
  int idx = c66;
  EXPECT_EQ(CdDispIdxRevise(&rebuildOnLoad, 0, &idx), 0);
  EXPECT_EQ(idx, kCdDispIdxCleared);
  idx = kCdDispIdxCleared;
  EXPECT_EQ(CdDispIdxRevise(nullptr, 0, &idx), 0);
  EXPECT_EQ(idx, kCdDispIdxCleared);
  // A negative number that is none of the special values counts as no display and becomes
  // kCdDispIdxNone.
  idx = -5;
  EXPECT_EQ(CdDispIdxRevise(nullptr, 1, &idx), 0);
  EXPECT_EQ(idx, kCdDispIdxNone);
  // With revision switched off, even the wrong class 66 stays in place.
  JgDispIdxDisable = 1;
  idx = c66;
  EXPECT_EQ(CdDispIdxRevise(nullptr, 0, &idx), 0);
  EXPECT_EQ(idx, c66);
}

TEST_F(CdDispIdxTest, ATriVertexRebuildWithoutItsServiceFails) {
  const int c66 = Add(66);
  // Empties the log so that the count below covers this call alone.
  JkErrTestClear();
  // Class 66 is wrong for kind 4, so a rebuild is due. Without its service the rebuild fails, and
  // the index is dropped rather than left on the wrong object.
  int idx = c66;
  EXPECT_EQ(CdDispIdxRevise(nullptr, 4, &idx), 1);
  EXPECT_EQ(idx, kCdDispIdxNone);
  EXPECT_EQ(DbLoggedCount(9012), 1);
}

TEST_F(CdDispIdxTest, DeleteMarksTheOwnerOnceAndDropsTheDisplay) {
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  const int mods = HeadOf(owner.idx)->modCount;
  // Carried through all the calls: the first real deletion marks the owner and sets it to 1, and
  // later ones see the 1 and do not mark again. Two deletions therefore raise modCount by one.
  int touched = 0;
  int idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispIdxDelete(&owner, &idx, &touched), 0);
  EXPECT_EQ(touched, 0);
  EXPECT_EQ(HeadOf(owner.idx)->modCount, mods);
  idx = Null();
  // The deletion overwrites idx, so the object's index is kept to check that the object is gone.
  const int shown = idx;
  EXPECT_EQ(CdDispIdxDelete(&owner, &idx, &touched), 0);
  EXPECT_EQ(idx, kCdDispIdxCleared);
  EXPECT_EQ(touched, 1);
  EXPECT_EQ(HeadOf(shown), nullptr);
  idx = Null();
  EXPECT_EQ(CdDispIdxPermDelete(&owner, &idx, &touched), 0);
  EXPECT_EQ(idx, kCdDispIdxNone);
  EXPECT_EQ(HeadOf(owner.idx)->modCount, mods + 1);  // one change, one mark
}

// Clearing changes the index only: the display object it named is still there with class 14,
// whereas CdDispIdxDelete removes it.
TEST_F(CdDispIdxTest, ClearKeepsTheDisplayObject) {
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  int idx = Null();
  const int shown = idx;
  EXPECT_EQ(CdDispIdxClear(&owner, &idx, nullptr), 0);
  EXPECT_EQ(idx, kCdDispIdxCleared);
  EXPECT_EQ(ClassOf(shown), 14);
  // Without a display: nothing, unless the owner takes part in backup.
  idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispIdxClear(&owner, &idx, nullptr), 0);
  EXPECT_EQ(idx, kCdDispIdxNone);
  HeadOf(owner.idx)->backupFlags = kOmBackupTakesPart;
  // The flags were changed in the object itself, so the handle's pointer is dropped and looked up
  // again before the next call.
  owner.obj = nullptr;
  OmUpdHandle(&owner);
  EXPECT_EQ(CdDispIdxClear(&owner, &idx, nullptr), 0);
  EXPECT_EQ(idx, kCdDispIdxCleared);
}

TEST_F(CdDispIdxTest, ZeroMakesOrEmptiesTheDisplay) {
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  int idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispIdxZero(&owner, &idx, nullptr), 0);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(ClassOf(idx), 14);
  // The second call must empty the existing display and return the same index, not make another
  // object.
  const int made = idx;
  EXPECT_EQ(CdDispIdxZero(&owner, &idx, nullptr), 0);
  EXPECT_EQ(idx, made);
  // A transient index names no object to empty, so it stays as it is.
  idx = kCdDispIdxTransient;
  EXPECT_EQ(CdDispIdxZero(&owner, &idx, nullptr), 0);
  EXPECT_EQ(idx, kCdDispIdxTransient);
}

TEST_F(CdDispIdxTest, PlaceholdersForClearedOrBackedUpOwners) {
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  // An ordinary index is left alone when the owner takes no part in backup; the value is not
  // looked up, as 7 need not name a display.
  int idx = 7;
  EXPECT_EQ(CdDispPlaceholder(&owner, 0, &idx), 0);
  EXPECT_EQ(idx, 7);
  idx = kCdDispIdxCleared;
  EXPECT_EQ(CdDispPlaceholder(&owner, 0, &idx), 0);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(ClassOf(idx), 14);
  // A backed-up owner without a display gets one carrying its backup flags,
  // unless it is of the class that never takes one.
  JsObjHandle backed{Add(kBareCls), nullptr, 0};
  HeadOf(backed.idx)->backupFlags = kOmBackupTakesPart | 128;
  OmUpdHandle(&backed);
  idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispPlaceholder(&backed, 0, &idx), 0);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(HeadOf(idx)->backupFlags & (kOmBackupTakesPart | 32 | 128), kOmBackupTakesPart | 128);
  // This owner has the backup flag too, so only its class keeps the index at kCdDispIdxNone.
  JsObjHandle never{Add(kNoPlaceholderCls), nullptr, 0};
  HeadOf(never.idx)->backupFlags = kOmBackupTakesPart;
  OmUpdHandle(&never);
  idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispPlaceholder(&never, 0, &idx), 0);
  EXPECT_EQ(idx, kCdDispIdxNone);
}

TEST_F(CdDispIdxTest, TheOwnersBackupIsReadThroughAFreshHandle) {
  // Callers pass {index, null, 0}: the backup bit must be read all the same.
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  HeadOf(owner.idx)->backupFlags = kOmBackupTakesPart;
  struct Case {
    const char* op;
    int before;
    int after;
  };
  // Each result depends on the backup bit or the index alone: clearing an index of none gives the
  // cleared value only for a backed-up owner, and permanent deletion turns 0 into none.
  const Case cases[] = {
      {"clear", kCdDispIdxNone, kCdDispIdxCleared},
      {"permanent delete", 0, kCdDispIdxNone},
  };
  for (const Case& c : cases) {
    // Made anew for each case, since an earlier call may have filled in the object pointer and the
    // test would then no longer cover a handle with only an index.
    JsObjHandle h{owner.idx, nullptr, 0};
    int idx = c.before;
    const int st =
        std::strcmp(c.op, "clear") == 0 ? CdDispIdxClear(&h, &idx, nullptr) : CdDispIdxPermDelete(&h, &idx, nullptr);
    EXPECT_EQ(st, 0) << c.op;
    EXPECT_EQ(idx, c.after) << c.op;
  }
  JsObjHandle h{owner.idx, nullptr, 0};
  int idx = kCdDispIdxNone;
  EXPECT_EQ(CdDispPlaceholder(&h, 0, &idx), 0);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(HeadOf(idx)->backupFlags & kOmBackupTakesPart, kOmBackupTakesPart);
}

}  // namespace
