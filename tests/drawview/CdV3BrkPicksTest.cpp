// The smart points of views picked again: a broken-out view's definition
// points on its base's frame in a smart region, its section definition
// points and direction point, a cropped view's crop points, and what a
// missing operation leaves.
#include <gtest/gtest.h>

#include <vector>

#include "View3Fixture.h"
#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "sheet/CdSmrtRgn.h"
#include "sketch/CdSmrtcns.h"
#include "sketch/CdSmrtpnt.h"

namespace {

using view3_test::View3Test;

struct Seen {
  std::vector<int> regens;   // smart points regenerated, in order
  std::vector<int> regions;  // the region of each regeneration: its view (a table built) or -view (a caller's)
  int dirPts = 0;            // direction points recomputed
} gSeen;

int PntRegen(JsObjHandle* h, JsObjMsg*) {
  gSeen.regens.push_back(h->idx);
  int owned = 0;
  const bool has = CdSmrtRgnTable(&owned) != nullptr;
  gSeen.regions.push_back(!has ? 0 : (owned ? JgSmrtRegenBase : -JgSmrtRegenBase));
  return 0;
}
// No region stays open after a call.
void ExpectClosed() {
  EXPECT_EQ(CdSmrtRgnTable(nullptr), nullptr);
  EXPECT_EQ(JgSmrtRegenBase, -1);
}
int DirPt(JsObjHandle*) {
  ++gSeen.dirPts;
  return 0;
}
constexpr int kInput = 511;  // a section input: variable 66 its view (its record's word)
int InputVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -66) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = *static_cast<const int32_t*>(h->obj->record);
  return 0;
}

class V3BrkPicks : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdClsSmrtpnt, kOmMethodRegen, PntRegen);
    OmMethodSet(kInput, kOmMethodVar, InputVar);
    gSeen = Seen{};
    JgCdV3DpndCalls = {};
    JgCdV3DpndCalls.brkSectDirPt = DirPt;
    base = RawView(kCdV3TypeProjFirst);
    V(base)->origin[0] = 3.0, V(base)->origin[1] = 4.0, V(base)->scale = 2.0;
    brk = RawView(kCdV3TypeBrkOut, base);
    V(brk)->origin[0] = 10.0, V(brk)->scale = 0.5;
  }
  void TearDown() override {
    JgCdV3DpndCalls = {};
    View3Test::TearDown();
  }
  // n smart points in a new group, the view's definition group.
  std::vector<int> DefPoints(int view, int n) {
    std::vector<int> pts;
    for (int k = 0; k < n; ++k) {
      JsCdSmrtpnt p{};
      p.scale = 1.0;
      p.cns[0] = p.cns[1] = p.refObj = -1;
      pts.push_back(AddRaw(kCdClsSmrtpnt, &p, sizeof(p)));
    }
    V(view)->defGrp = Group(pts);
    return pts;
  }
  const JsCdSmrtpnt* S(int idx) { return static_cast<const JsCdSmrtpnt*>(Head(idx)->record); }
  int base = -1, brk = -1;
};

TEST_F(V3BrkPicks, ABrokenOutViewsPointsTakeItsBasesFrameInARegion) {
  const std::vector<int> pts = DefPoints(brk, 2);
  JsObjHandle h = H(brk);
  ASSERT_EQ(CdV3BrkSectRegenPicks(&h, -1, nullptr), 0);
  for (int p : pts) {
    EXPECT_EQ(S(p)->origin[1], 4.0);
    EXPECT_EQ(S(p)->scale, 2.0);
  }
  EXPECT_EQ(gSeen.regens, pts);
  EXPECT_EQ(gSeen.regions, (std::vector<int>{base, base}));  // a table built for the base
  ExpectClosed();
  // The base view's own table is taken as it is; another view's is not.
  JsV3AssTbl tbl{};
  tbl.view = static_cast<uint32_t>(base);
  gSeen.regions.clear();
  ASSERT_EQ(CdV3BrkSectRegenPicks(&h, base, &tbl), 0);
  EXPECT_EQ(gSeen.regions, (std::vector<int>{-base, -base}));
  ExpectClosed();
  tbl.view = static_cast<uint32_t>(brk);
  gSeen.regions.clear();
  ASSERT_EQ(CdV3BrkSectRegenPicks(&h, base, &tbl), 0);
  EXPECT_EQ(gSeen.regions, (std::vector<int>{base, base}));
  ExpectClosed();
  // On another base, or a view of another type: nothing.
  gSeen = Seen{};
  ASSERT_EQ(CdV3BrkSectRegenPicks(&h, base + 100, nullptr), 0);
  JsObjHandle b = H(base);
  ASSERT_EQ(CdV3BrkSectRegenPicks(&b, base, nullptr), 0);
  EXPECT_TRUE(gSeen.regens.empty());
  EXPECT_TRUE(gSeen.regions.empty());
}

// By an object on its section base: the section definition points but the
// third and fourth members (the group's head the first) take the view's
// own frame and are regenerated, then the direction point.
TEST_F(V3BrkPicks, ASectionByAnObjectRegeneratesItsDefinitionPoints) {
  const std::vector<int> pts = DefPoints(brk, 5);
  // The last one hangs on another smart object: regenerated once more.
  JsSmrtcnsData on{};
  on.kind = 8;
  on.subKind = 5;
  on.entity = -1;
  const double origin[3] = {};
  int cns = -1;
  ASSERT_EQ(CdSmrtcnsCreate(&on, 1, origin, 1.0, &cns), 0);
  static_cast<JsCdSmrtpnt*>(Head(pts[4])->record)->cns[0] = cns;
  V(brk)->opt37 = 1;
  V(brk)->obj900 = base;
  JsObjHandle h = H(brk);
  ASSERT_EQ(CdV3BrkSectRegenPicks(&h, base, nullptr), 0);
  EXPECT_EQ(gSeen.regens, (std::vector<int>{pts[0], pts[1], pts[2], pts[3], pts[4], pts[0], pts[3], pts[4], pts[4]}));
  EXPECT_EQ(gSeen.regions, (std::vector<int>{base, base, base, base, base, brk, brk, brk, brk}));
  ExpectClosed();
  EXPECT_EQ(gSeen.dirPts, 1);
  for (int k : {0, 3, 4}) EXPECT_EQ(S(pts[k])->origin[0], 10.0);
  for (int k : {1, 2}) EXPECT_EQ(S(pts[k])->origin[0], 3.0);
  // Fewer than four members fail.
  V(brk)->defGrp = Group({pts[0], pts[1]});
  EXPECT_EQ(CdV3RegenSectDefPts(brk, V(brk)->defGrp, nullptr), 1);
  EXPECT_EQ(CdV3RegenSectDefPts(base + 100, V(brk)->defGrp, nullptr), 1);
}

// Option 0: the section input evaluated again; an evaluated object of the
// view becomes the section input, another view's is dropped.
TEST_F(V3BrkPicks, TheSectionInputIsEvaluatedAgain) {
  JsObjHandle h = H(brk);
  for (int owner : {brk, base}) {
    SCOPED_TRACE(owner);
    const int32_t word = owner;
    const int input = AddRaw(kInput, &word, sizeof(word));
    V(brk)->obj896 = input;
    const int before = CountOfClass(kInput);
    ASSERT_EQ(CdV3BrkSectRegenPicks(&h, base, nullptr), 0);
    if (owner == brk) {
      EXPECT_NE(V(brk)->obj896, input);
      EXPECT_EQ(OmBinObjClassIdx(Bin(), V(brk)->obj896), kInput);
      EXPECT_EQ(CountOfClass(kInput), before + 1);  // the evaluated copy is gone, its copy kept
    } else {
      EXPECT_EQ(V(brk)->obj896, input);
      EXPECT_EQ(CountOfClass(kInput), before);
    }
  }
}

TEST_F(V3BrkPicks, MissingOperationsFailAndSayWhat) {
  const std::vector<int> pts = DefPoints(brk, 4);
  JsObjHandle h = H(brk);
  V(brk)->opt37 = 1;
  V(brk)->obj900 = base;
  JgCdV3DpndCalls.brkSectDirPt = nullptr;
  EXPECT_EQ(CdV3BrkSectRegenPicks(&h, base, nullptr), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrLast(&e), 0);
  EXPECT_EQ(e.number, kDbErrNoService);
  EXPECT_EQ(S(pts[0])->scale, 0.5);  // the section points took the view's frame and keep it
  ExpectClosed();
}

TEST_F(V3BrkPicks, ACroppedViewsPointsTakeItsFrame) {
  const std::vector<int> pts = DefPoints(base, 2);
  JsObjHandle h = H(base);
  V(base)->type = kCdV3TypeDetail;  // a detail view has no crop
  ASSERT_EQ(CdV3RegenCropPts(&h), 0);
  EXPECT_TRUE(gSeen.regens.empty());
  EXPECT_EQ(S(pts[0])->scale, 1.0);
  V(base)->type = kCdV3TypeProjFirst;
  ASSERT_EQ(CdV3RegenCropPts(&h), 0);
  EXPECT_EQ(gSeen.regens, pts);
  EXPECT_EQ(S(pts[1])->origin[0], 3.0);
  EXPECT_EQ(S(pts[1])->scale, 2.0);
}

}  // namespace
