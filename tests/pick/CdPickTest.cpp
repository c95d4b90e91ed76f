// Pick paths, the pick count, the layer table and the ray-pick release.
#include <gtest/gtest.h>

#include <cstring>

#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPath.h"
#include "pick/CdPickPathAct.h"
#include "pick/CdPickRec.h"
#include "pick/CdRayPick.h"

namespace {

// The record is zeroed first, so words past count read 0. The words go in by order and count ends
// at their number: {-2, 5} gives ent[0] = -2, ent[1] = 5 and count = 2. The loop puts no bound on
// count, so a list must fit ent.
JsPickPath Path(std::initializer_list<int32_t> words) {
  JsPickPath p{};
  for (int32_t w : words) p.ent[p.count++] = w;
  return p;
}

TEST(PickPath, APathIncludesEachOfItsLeadingParts) {
  const struct {
    JsPickPath path, prefix;
    // The answer is 0 when prefix leads path and 1 when it does not. An equal path and an empty
    // one both count as leading parts; a prefix one word longer than the path is a miss even
    // though every shared word agrees.
    int answer;
  } cases[] = {
      {Path({-2, 5, 7}), Path({}), 0},         {Path({-2, 5, 7}), Path({-2}), 0},
      {Path({-2, 5, 7}), Path({-2, 5, 7}), 0}, {Path({-2, 5, 7}), Path({-2, 5, 7, 1}), 1},
      {Path({-2, 5, 7}), Path({-2, 6}), 1},    {Path({}), Path({}), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CdPickPathInclude(&c.path, &c.prefix), c.answer) << c.path.count << " " << c.prefix.count;
  }
}

TEST(PickPath, ComparisonsAsATable) {
  const struct {
    JsPickPath a, b;
    // Each answer is 0 for a match. cmp wants equal counts and words, cmp1 equal counts with the
    // last word left out of account, cmp2 a b one word shorter than a and equal up to there. Two
    // empty paths therefore give 1 for cmp2: there is no word to drop.
    int cmp, cmp1, cmp2;
  } cases[] = {
      {Path({-2, 5, 7}), Path({-2, 5, 7}), 0, 0, 1},
      {Path({-2, 5, 7}), Path({-2, 5, 8}), 1, 0, 1},  // only the last word differs
      {Path({-2, 5, 7}), Path({-2, 6, 7}), 1, 1, 1},
      {Path({-2, 5, 7}), Path({-2, 5}), 1, 1, 0},  // b is a without its last word
      {Path({-2, 5}), Path({-2, 5, 7}), 1, 1, 1},
      {Path({-2, 5, 7}), Path({-2, 6}), 1, 1, 1},
      {Path({-2}), Path({}), 1, 1, 0},
      {Path({}), Path({}), 0, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CdPickPathCmp(&c.a, &c.b), c.cmp) << c.a.count << " " << c.b.count;
    EXPECT_EQ(CdPickPathCmp1(&c.a, &c.b), c.cmp1) << c.a.count << " " << c.b.count;
    EXPECT_EQ(CdPickPathCmp2(&c.a, &c.b), c.cmp2) << c.a.count << " " << c.b.count;
  }
  JsPickPath bad = Path({-2, 5});
  // A count of 201 is refused before the words matter, so even a path compared with itself answers
  // 1.
  bad.count = 201;
  const JsPickPath p = Path({-2, 5});
  EXPECT_EQ(CdPickPathCmp(&bad, &bad), 1);
  EXPECT_EQ(CdPickPathCmp1(nullptr, &p), 1);
  EXPECT_EQ(CdPickPathCmp2(&p, nullptr), 1);
}

TEST(PickPath, TheAppendedEntityGoesBeforeTheEntityWord) {
  JsPickPath p = Path({-2, 5, 7});
  p.ent[3] = 40;  // the entity word
  // The entity word sits at ent[count], just past the counted words. It has to move from ent[3] to
  // ent[4] before 9 takes ent[3] and count becomes 4, or the 40 would be lost.
  ASSERT_EQ(CdPickPathAppendEnt(&p, 9), 0);
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.ent[3], 9);
  EXPECT_EQ(p.ent[4], 40);
  // Refused, the path unchanged: a count below 2, a negative entity, a
  // count that would move the entity word past the record.
  JsPickPath one = Path({-2});
  one.ent[1] = 3;
  EXPECT_EQ(CdPickPathAppendEnt(&one, 9), 1);
  EXPECT_EQ(one.count, 1);
  EXPECT_EQ(one.ent[1], 3);
  EXPECT_EQ(CdPickPathAppendEnt(&p, -1), 1);
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(CdPickPathAppendEnt(nullptr, 1), 1);
  JsPickPath full{};
  // The move needs ent[count + 1]. With count at the maximum less 1 that index is the maximum
  // itself, so the call is refused; with one less, the entity word lands in the last slot and the
  // append still succeeds.
  full.count = kJsPickPathMax - 1;
  EXPECT_EQ(CdPickPathAppendEnt(&full, 1), 1);
  EXPECT_EQ(full.count, kJsPickPathMax - 1);
  full.count = kJsPickPathMax - 2;
  full.ent[kJsPickPathMax - 2] = 77;
  EXPECT_EQ(CdPickPathAppendEnt(&full, 1), 0);
  EXPECT_EQ(full.ent[kJsPickPathMax - 1], 77);
}

// The tests place the target by changing rec.mat and then ask for the transform between an
// absolute path and a target path.
class RefToTrg : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    ASSERT_EQ(OmBinSetTarget("ref_targ", kCdTargSlot, 1), 0);
    // The bin is read from the slot only after the call above has filled it, and is kept so that
    // TearDown can close it.
    targBin = doc->bins[kCdTargSlot];
    rec = JsTargObj{};
    rec.handle = {1, nullptr, 0};
    rec.mat = JgIdentMat3;
    JgTargObj = &rec;
    JkErrTestClear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    // Both slots are emptied and slot 0 is made active again before the target bin is closed, so
    // the document never points at a closed bin while it is freed.
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&targBin);
    JgOm = nullptr;
    OmDocFree(&doc);
    diMatZero();
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* targBin = nullptr;
  JsTargObj rec{};
};

// An absolute path starts at the identity, a target path at the target's
// placement: the transform between them is the inverse of the placement.
TEST_F(RefToTrg, TheTransformBetweenTwoPathsAndItsIdentityFlag) {
  const struct {
    double shift;
    // The flag allows a small tolerance: a shift of 1e-13 still counts as the identity and 2e-12
    // does not, so the limit lies between the two.
    int ident;
  } cases[] = {{5.0, 0}, {1e-13, 1}, {0.0, 1}, {2e-12, 0}};
  const JsPickPath abs = Path({-2});
  const JsPickPath targ = Path({-1});
  for (const auto& c : cases) {
    rec.mat = JgIdentMat3;
    // The flag is cleared even for a shift of 0, so a 1 in the result has to come from the matrix
    // values and not from the placement's own flag.
    rec.mat.ident = 0;
    rec.mat.m[1][3] = c.shift;
    JsMat3 out{};
    ASSERT_EQ(CdPickRefToTrg(&abs, &targ, &out), 0) << c.shift;
    EXPECT_EQ(out.ident, c.ident) << c.shift;
    // The tolerance touches only the flag: for a shift of 1e-13 ident is 1, yet the matrix still
    // holds -1e-13.
    EXPECT_DOUBLE_EQ(out.m[1][3], -c.shift);
    EXPECT_DOUBLE_EQ(out.m[0][0], 1.0);
  }
  // Either activation failing: 1, the matrix untouched.
  JsMat3 out = JgIdentMat3;
  out.m[0][3] = 9.0;
  const JsPickPath bad = Path({-6});
  EXPECT_EQ(CdPickRefToTrg(&bad, &targ, &out), 1);
  EXPECT_EQ(CdPickRefToTrg(&abs, &bad, &out), 1);
  EXPECT_EQ(out.m[0][3], 9.0);
  EXPECT_EQ(CdPickRefToTrg(&abs, &targ, nullptr), 1);
}

TEST(PickPath, ABadArgumentIsRefused) {
  JkErrTestClear();
  JsPickPath p = Path({-2});
  JsPickPath bad{};
  bad.count = 201;
  EXPECT_EQ(CdPickPathInclude(nullptr, &p), 1);
  EXPECT_EQ(CdPickPathInclude(&p, &bad), 1);
  // Each refusal logs one error, so two calls give two.
  EXPECT_EQ(JkErrTestCount(), 2);
}

TEST(PickCount, IsTheHitCountOfTheStandardRecord) {
  JgPickStd.hitCount = 4;
  int n = 0;
  EXPECT_EQ(CdPickInqCnt(&n), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(CdPickInqCnt(nullptr), 1);
  JgPickStd.hitCount = 0;
}

TEST(PickTraversal, AViewOutsideTheViewsPicksNothing) {
  // A refused view answers 0, as a finished pass does, so the count of 2 is set beforehand to show
  // that the record was left alone.
  JgPickStd.hitCount = 2;
  EXPECT_EQ(CdPickTravVu(8, 0, &JgPickStd), 0);
  EXPECT_EQ(CdPickTravVu(-1, 0, &JgPickStd), 0);
  EXPECT_EQ(JgPickStd.hitCount, 2);
  EXPECT_EQ(JgPickIsActive, 0);
  JgPickStd.hitCount = 0;
}

TEST(Layers, AResetTableShowsEveryLayerWithoutNames) {
  ASSERT_EQ(CdObjLayerTableInit(nullptr), 0);
  EXPECT_EQ(CdLayerIsVisible(0), 1);
  EXPECT_EQ(CdLayerIsVisible(255), 1);
  // Layer numbers run from 0 to 255. One outside them reads as not visible, while the name lookup
  // below refuses it with 1.
  EXPECT_EQ(CdLayerIsVisible(256), 0);
  EXPECT_EQ(CdLayerIsVisible(-1), 0);
  JsLyrInfo info{};
  // The mask and the name are filled beforehand to tell the two apart: the call leaves the
  // caller's mask and empties the name.
  info.mask = 0x41;
  std::strcpy(info.name, "stale");
  ASSERT_EQ(CdLayerInforGet(7, &info), 0);
  EXPECT_EQ(info.mask, 0x41);
  EXPECT_EQ(info.name[0], 0);
  EXPECT_EQ(info.visible, 1);
  char name[32] = "x";
  ASSERT_EQ(CdLayerNameGet(255, name), 0);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(CdLayerNameGet(256, name), 1);
  EXPECT_EQ(CdLayerInforGet(3, nullptr), 1);
}

TEST(Layers, TheActiveLayerIsTheGlobal) {
  JgCdLayer = 9;
  EXPECT_EQ(CdLayerActiveGet(), 9);
  JgCdLayer = 0;
}

TEST(Layers, ATableFromARootThatNamesNoObjectFailsAfterTheReset) {
  JsObjHandle root{1, nullptr, 0};
  int frozen = 0, hidden = 0;
  // Layer 4 is set before the failing call. It reads visible afterwards because the table is reset
  // before the root is looked up.
  ASSERT_EQ(CdLayerFrozenVisible(4, kCdLyrFvTableSet, &frozen, &hidden), 0);
  EXPECT_EQ(CdObjLayerTable(&root), 1);
  EXPECT_EQ(CdLayerIsVisible(4), 1);
}

TEST(RayPick, FreeingReleasesTheLeafRecordsTheTreesAndThePaths) {
  // The count is taken before anything is allocated, so an equal count at the end proves that the
  // tree, its 20 data blocks and the list are all gone.
  const long live = JkMemTestLiveBlocks();
  JsHierBndVol* faces = nullptr;
  JsHierBndVol* edges = nullptr;
  JsListObj* paths = nullptr;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &faces), 0);
  for (int i = 0; i < 20; ++i) {
    JsHierBndItem item{};
    item.kind = 3;
    for (int k = 0; k < 3; ++k) {
      // A box holds a low and a high value for each axis in turn, so item 3 spans 3 to 4 on all
      // three.
      item.box[2 * k] = i;
      item.box[2 * k + 1] = i + 1;
    }
    ASSERT_EQ(JkMemAlloc(24, &item.data), 0);
    // From here the tree answers for item.data; the test never frees the block itself.
    ASSERT_EQ(JkHierBndVolAdd(&item, faces), 0);
  }
  ASSERT_EQ(JkListMk(2, sizeof(JsPickPath), 4, 4, 0, &paths), 0);
  // edges is still null here, which is accepted. Passing no address for a tree pointer is what
  // gets refused below.
  EXPECT_EQ(CdRayPickFree(&faces, &edges, &paths), 0);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(paths, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(CdRayPickFree(nullptr, &edges, &paths), 1);
}

TEST(PickPathPositions, FirstObject) {
  struct Case {
    JsPickPath p;
    // The position counts from 1. In {-2, -12, 1, 97, 5} the lead word, the -12, the length and
    // one name word take four places, so the object is the fifth.
    int want;
  };
  const Case cases[] = {
      {Path({-2}), -1},
      {Path({-2, 5}), 2},
      {Path({-2, -12, 1, 97, 5}), 5},
      {Path({-2, -12, 2, 97, 98}), -1},  // the name block runs past the count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CdPathFirstObj(&c.p), c.want) << c.p.count;
    EXPECT_EQ(CdPathFirstObj2(c.p.count, c.p.ent), c.want);
  }
  EXPECT_EQ(CdPathFirstObj(nullptr), -1);
}

TEST(PickPathPositions, FirstComponent) {
  JsPickPath a = Path({-2, 5, 6});
  JsPickPath r = Path({-1, 5, 6});
  JsPickPath n = Path({-2, -12, 1, 97, 5, 6});
  // An absolute path has its first object before the first component, so the answer is 3. A path
  // led by -1 has no such object and gives 2, and the three words of a name block move 3 to 6.
  EXPECT_EQ(CdPathFirstComp(&a), 3);
  EXPECT_EQ(CdPathFirstComp(&r), 2);
  EXPECT_EQ(CdPathFirstComp(&n), 6);
  JsPickPath one = Path({-2});
  EXPECT_EQ(CdPathFirstComp(&one), -1);
  // An animation target whose object leads the path moves it one on.
  JsTargObj t{};
  t.cls = 163;
  t.handle = {6, nullptr, 0};
  JgTargObj = &t;
  JsPickPath anim = Path({-2, 5, 6, 7});
  // Without the target this would be 3, the place of word 6, which is the target's own object; the
  // component after it is at 4.
  EXPECT_EQ(CdPathFirstComp(&anim), 4);
  JsPickPath animRel = Path({-1, 6, 7});
  EXPECT_EQ(CdPathFirstComp(&animRel), 3);
  // t is a local, so the global must let go of it before the test ends.
  JgTargObj = nullptr;
}

}  // namespace
