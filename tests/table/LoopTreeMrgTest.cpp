// Loop containment by a point, the loops inside a loop, the nesting of two
// top-level loops and the merge of two faces' loop trees, with an allocation
// walk (a failing merge leaves every loop linked once in one of the trees).
#include <gtest/gtest.h>

#include <vector>

#include "LoopNestFaces.h"
#include "LoopTreeFace.h"
#include "core/JkMem.h"
#include "edit/LoopLinks.h"
#include "edit/LoopTreeMrg.h"
#include "edit/LoopInners.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

class LoopTreeMrg : public TableTest {};

struct PtChkCase {
  const char* name;
  int LoopTree::*container;
  int LoopTree::*candidate;
  int result;
};

TEST_F(LoopTreeMrg, PointOfTheCandidateAgainstTheContainer) {
  const LoopTree lt = MakeLoopTree(t.get());
  const PtChkCase cases[] = {
      {"hole in outer", &LoopTree::O, &LoopTree::H1, 1},   {"outer in hole", &LoopTree::H1, &LoopTree::O, -1},
      {"boxes apart", &LoopTree::O, &LoopTree::O2, -1},    {"island in hole", &LoopTree::H1, &LoopTree::I1, 1},
      {"island in outer", &LoopTree::O, &LoopTree::I2, 1}, {"sibling islands", &LoopTree::I1, &LoopTree::I2, -1},
  };
  for (const PtChkCase& c : cases) {
    SCOPED_TRACE(c.name);
    int r = 5;
    EXPECT_EQ(JkLpInLpPtChk(t.get(), lt.*c.container, lt.*c.candidate, &r), 0);
    EXPECT_EQ(r, c.result);
  }
}

TEST_F(LoopTreeMrg, ZeroAreaOnTheContainerAndUnreadableLoops) {
  NestFaces nf(t.get());
  const int big = nf.Square(nf.A, 0, 0, 10);
  // A loop there and back along one line bounds no area.
  const JsPoint2 flat[2] = {{1, 1}, {8, 1}};
  nf.Fc(nf.A)->lp_indx = -1;
  const int line = nf.b.Loop(nf.shell, nf.A, flat, 2);
  // A candidate whose first pre-edge runs along the container's side.
  const int onSide = nf.Square(nf.A, 0, 0, 4);
  int r = 5;
  EXPECT_EQ(JkLpInLpPtChk(t.get(), line, big, &r), 0);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(JkLpInLpPtChk(t.get(), big, line, &r), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(JkLpInLpPtChk(t.get(), big, onSide, &r), 0);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(JkLpInLpPtChk(t.get(), big, 99, &r), 1);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(JkLpInLpPtChk(t.get(), big, onSide, nullptr), 1);
}

TEST_F(LoopTreeMrg, InnersOfALevelPassOverDeletedLoops) {
  const LoopTree lt = MakeLoopTree(t.get());
  JsListObj* list = nullptr;
  ASSERT_EQ(JkLoopGetInners(t.get(), lt.O, &list), 0);
  EXPECT_EQ(Ints(list), (std::vector<int>{lt.H1, lt.H2}));
  // The list given is appended to.
  ASSERT_EQ(JkLoopGetInners(t.get(), lt.H1, &list), 0);
  EXPECT_EQ(Ints(list), (std::vector<int>{lt.H1, lt.H2, lt.I1, lt.I2}));
  JkListDel(&list);
  At<JsLoop>(t->tbl_loop, lt.H1)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkLoopGetInners(t.get(), lt.O, &list), 0);
  EXPECT_EQ(Ints(list), (std::vector<int>{lt.H2}));
  JkListDel(&list);
  // No inner loop: nothing is made, a null list stays null.
  ASSERT_EQ(JkLoopGetInners(t.get(), lt.H2, &list), 0);
  EXPECT_EQ(list, nullptr);
  // A chain back onto itself: the list made here goes again.
  At<JsLoop>(t->tbl_loop, lt.H2)->lp_nxt = lt.H1;
  const int alerts = TopoAlertCount(TOPO_ERR_LOOP_TREE);
  EXPECT_EQ(JkLoopGetInners(t.get(), lt.O, &list), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_LOOP_TREE), alerts + 1);
  // A list of another element size is refused.
  ASSERT_EQ(JkListMk(2, 8, 2, 2, 0, &list), 0);
  EXPECT_EQ(JkLoopGetInners(t.get(), lt.H1, &list), 1);
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
  EXPECT_EQ(JkLoopGetInners(t.get(), lt.O, nullptr), 1);
}

// Face A: outer O [0, 10] with hole H [2, 8], its island I [3, 7] with
// hole J [3.5, 6.5]; face B: one outer loop L of the given square.
struct Deep {
  int O, H, I, J, L;
};
// With cross, L is the band [4, 6] x [-1, 11] across O instead.
Deep MakeDeep(NestFaces& nf, double x0, double s, bool cross = false) {
  Deep d{};
  d.O = nf.Square(nf.A, 0, 0, 10);
  d.H = nf.Square(nf.A, 2, 2, 6);
  d.I = nf.Square(nf.A, 3, 3, 4);
  d.J = nf.Square(nf.A, 3.5, 3.5, 3);
  if (cross) {
    const JsPoint2 band[4] = {{4, -1}, {4, 11}, {6, 11}, {6, -1}};
    d.L = nf.b.Loop(nf.shell, nf.B, band, 4);
  } else {
    d.L = nf.Square(nf.B, x0, x0, s);
  }
  nf.Link(d.O, -1, d.H);
  nf.Link(d.H, -1, d.I);
  nf.Link(d.I, -1, d.J);
  nf.Fc(nf.A)->lp_indx = d.O;
  nf.Fc(nf.B)->lp_indx = d.L;
  return d;
}

struct RelCase {
  const char* name;
  double x0, s;  // face B's loop
  bool swap;     // ask for (L, O) instead of (O, L)
  int status, relation;
  int Deep::*holder, Deep::*hole;  // null: -1
};

TEST_F(LoopTreeMrg, NestingOfTopLevelLoops) {
  const RelCase cases[] = {
      {"in the hole", 2.2, 0.5, false, 0, JK_LPNEST_B_IN_A, &Deep::O, &Deep::H},
      {"in the island's hole", 4, 2, false, 0, JK_LPNEST_B_IN_A, &Deep::I, &Deep::J},
      {"asked the other way", 4, 2, true, 0, JK_LPNEST_A_IN_B, &Deep::I, &Deep::J},
      {"on the material", 0.5, 1, false, 1, JK_LPNEST_B_IN_A, nullptr, nullptr},
      {"apart", 20, 2, false, 0, JK_LPNEST_NONE, nullptr, nullptr},
      {"each in the other", 0, 0, false, 1, JK_LPNEST_MUTUAL, nullptr, nullptr},
  };
  for (const RelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    // The band's first side runs inside O and O's first side through it.
    const Deep d = MakeDeep(nf, c.x0, c.s, c.relation == JK_LPNEST_MUTUAL);
    int rel = 9, holder = 9, hole = 9;
    const int a = c.swap ? d.L : d.O;
    const int b = c.swap ? d.O : d.L;
    EXPECT_EQ(LpNestRel(tab.get(), a, b, &rel, &holder, &hole), c.status);
    EXPECT_EQ(rel, c.relation);
    EXPECT_EQ(holder, c.holder ? d.*c.holder : -1);
    EXPECT_EQ(hole, c.hole ? d.*c.hole : -1);
  }
}

TEST_F(LoopTreeMrg, NestingRefusesHolesAndBadArguments) {
  NestFaces nf(t.get());
  const Deep d = MakeDeep(nf, 4, 2);
  int rel = 9, holder = 9, hole = 9;
  EXPECT_EQ(LpNestRel(t.get(), d.H, d.L, &rel, &holder, &hole), 1);
  EXPECT_EQ(rel, JK_LPNEST_NONE);
  EXPECT_EQ(holder, -1);
  EXPECT_EQ(hole, -1);
  EXPECT_EQ(LpNestRel(t.get(), d.O, d.L, nullptr, &holder, &hole), 1);
}

// The top-level loops of the face, each with its face index.
std::vector<int> TopOf(NestFaces& nf, int f) { return nf.Level(nf.Fc(f)->lp_indx); }

TEST_F(LoopTreeMrg, UnrelatedFacesPutTheMergedFacesLoopsInFrontReversed) {
  NestFaces nf(t.get());
  const int a1 = nf.Square(nf.A, 0, 0, 2), a2 = nf.Square(nf.A, 3, 0, 1);
  const int b1 = nf.Square(nf.B, 10, 0, 1), b2 = nf.Square(nf.B, 12, 0, 1);
  nf.Link(a1, a2, -1);
  nf.Link(b1, b2, -1);
  nf.Fc(nf.A)->lp_indx = a1;
  nf.Fc(nf.B)->lp_indx = b1;
  const int surfB = nf.Fc(nf.B)->surf;
  nf.Fc(nf.B)->db_idx = AppendDbIdx(t.get(), 2, 7);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.B), 0);
  EXPECT_EQ(TopOf(nf, nf.A), (std::vector<int>{b2, b1, a1, a2}));
  for (const int l : {a1, a2, b1, b2}) EXPECT_EQ(nf.Lp(l)->face_indx, (JsXRef2{nf.shell, nf.A})) << l;
  EXPECT_EQ(nf.Lp(b1)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(nf.Lp(a2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkFaceGetMod(nf.Fc(nf.A)), JK_TT_MODIFIED);
  EXPECT_EQ(JkFaceGetMod(nf.Fc(nf.B)), JK_TT_DELETED);
  EXPECT_EQ(nf.Fc(nf.B)->surf, -1);
  EXPECT_EQ(nf.Fc(nf.B)->lp_indx, -1);
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, surfB);
  EXPECT_EQ(g->cnt, 0);
  EXPECT_EQ(g->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, nf.Fc(nf.B)->db_idx)->cnt, 1);
}

// Where each loop ends up: its lp_nxt and lp_in after the merge.
struct Links {
  int loop, nxt, in;
};

// Face A: O [0, 10], its hole H [1, 9] with island X [4, 5]; face B: M
// [2, 8] inside H with hole Y [3, 6], which holds X.
struct IslandMove {
  int o, h, x, m, y;
};
IslandMove MakeIslandMove(NestFaces& nf) {
  IslandMove im{};
  im.o = nf.Square(nf.A, 0, 0, 10);
  im.h = nf.Square(nf.A, 1, 1, 8);
  im.x = nf.Square(nf.A, 4, 4, 1);
  im.m = nf.Square(nf.B, 2, 2, 6);
  im.y = nf.Square(nf.B, 3, 3, 3);
  nf.Link(im.o, -1, im.h);
  nf.Link(im.h, -1, im.x);
  nf.Link(im.m, -1, im.y);
  nf.Fc(nf.A)->lp_indx = im.o;
  nf.Fc(nf.B)->lp_indx = im.m;
  return im;
}

TEST_F(LoopTreeMrg, NestedLoopsMoveIntoTheHoleThatHoldsThem) {
  // B's loop inside A's hole; then A's loop inside B's hole; then an island of
  // A's hole that belongs inside the hole of B's loop, moved there first.
  {
    NestFaces nf(t.get());
    const int o = nf.Square(nf.A, 0, 0, 10), h = nf.Square(nf.A, 2, 2, 6);
    const int l = nf.Square(nf.B, 3, 3, 4), k = nf.Square(nf.B, 4, 4, 2);
    nf.Link(o, -1, h);
    nf.Link(l, -1, k);
    nf.Fc(nf.A)->lp_indx = o;
    nf.Fc(nf.B)->lp_indx = l;
    ASSERT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.B), 0);
    EXPECT_EQ(TopOf(nf, nf.A), (std::vector<int>{o}));
    const Links want[] = {{o, -1, h}, {h, -1, l}, {l, -1, k}, {k, -1, -1}};
    for (const Links& w : want) {
      SCOPED_TRACE(w.loop);
      EXPECT_EQ(nf.Lp(w.loop)->lp_nxt, w.nxt);
      EXPECT_EQ(nf.Lp(w.loop)->lp_in, w.in);
      EXPECT_EQ(nf.Lp(w.loop)->face_indx, (JsXRef2{nf.shell, nf.A}));
    }
  }
  {
    Table tab;
    NestFaces nf(tab.get());
    const int s = nf.Square(nf.A, 4, 4, 1);
    const int o = nf.Square(nf.B, 0, 0, 10), h = nf.Square(nf.B, 2, 2, 6);
    nf.Link(o, -1, h);
    nf.Fc(nf.A)->lp_indx = s;
    nf.Fc(nf.B)->lp_indx = o;
    ASSERT_EQ(FaceMrgLoopTree(tab.get(), nf.shell, nf.A, nf.B), 0);
    EXPECT_EQ(TopOf(nf, nf.A), (std::vector<int>{o}));
    EXPECT_EQ(nf.Lp(h)->lp_in, s);
    EXPECT_EQ(nf.Lp(s)->lp_nxt, -1);
    EXPECT_EQ(nf.Lp(s)->face_indx, (JsXRef2{nf.shell, nf.A}));
    EXPECT_EQ(nf.Lp(h)->face_indx, (JsXRef2{nf.shell, nf.A}));
  }
  {
    Table tab;
    NestFaces nf(tab.get());
    const IslandMove im = MakeIslandMove(nf);
    const int o = im.o, h = im.h, x = im.x, m = im.m, y = im.y;
    ASSERT_EQ(FaceMrgLoopTree(tab.get(), nf.shell, nf.A, nf.B), 0);
    const Links want[] = {{o, -1, h}, {h, -1, m}, {m, -1, y}, {y, -1, x}, {x, -1, -1}};
    for (const Links& w : want) {
      SCOPED_TRACE(w.loop);
      EXPECT_EQ(nf.Lp(w.loop)->lp_nxt, w.nxt);
      EXPECT_EQ(nf.Lp(w.loop)->lp_in, w.in);
    }
  }
}

TEST_F(LoopTreeMrg, MergeRefusesItselfDeadFacesAndFailsOnMutualLoops) {
  NestFaces nf(t.get());
  const Deep d = MakeDeep(nf, 0, 0, true);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.A), 1);
  EXPECT_EQ(JkFaceGetMod(nf.Fc(nf.A)), JK_TT_UN_MODIFIED);
  EXPECT_EQ(nf.Fc(nf.A)->lp_indx, d.O);
  EXPECT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, 7), 1);
  EXPECT_EQ(FaceMrgLoopTree(nullptr, nf.shell, nf.A, nf.B), 1);
  // The band crosses O: each holds the other's point.
  EXPECT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.B), 1);
  EXPECT_EQ(JkFaceGetMod(nf.Fc(nf.B)), JK_TT_UN_MODIFIED);
  EXPECT_EQ(nf.Fc(nf.B)->lp_indx, d.L);
  nf.Fc(nf.B)->mod = JK_TT_DELETED;
  EXPECT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.B), 1);
  // A top level that runs back onto itself.
  nf.Fc(nf.B)->mod = JK_TT_UN_MODIFIED;
  nf.Lp(d.L)->lp_nxt = d.L;
  EXPECT_EQ(FaceMrgLoopTree(t.get(), nf.shell, nf.A, nf.B), 1);
  EXPECT_EQ(JkFaceGetMod(nf.Fc(nf.B)), JK_TT_UN_MODIFIED);
}

TEST_F(LoopTreeMrg, AllocationFailuresLeaveEveryLoopInOneTree) {
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    Table tab;
    NestFaces nf(tab.get());
    const IslandMove im = MakeIslandMove(nf);
    JkMemTestFailAt(n);
    const int st = FaceMrgLoopTree(tab.get(), nf.shell, nf.A, nf.B);
    JkMemTestFailAt(0);
    int count = 0;
    EXPECT_EQ(JkFaceGetLoopNum(tab.get(), nf.Fc(nf.A)->lp_indx, &count), 0);
    if (st == 0) {
      EXPECT_EQ(count, 5);
      EXPECT_EQ(nf.Lp(im.y)->lp_in, im.x);
      EXPECT_GT(n, 1);
      break;
    }
    ASSERT_EQ(st, 1);
    EXPECT_NE(JkFaceGetMod(nf.Fc(nf.B)), JK_TT_DELETED);
    if (nf.Fc(nf.B)->lp_indx >= 0) {
      EXPECT_EQ(JkFaceGetLoopNum(tab.get(), nf.Fc(nf.B)->lp_indx, &count), 0);
    }
    EXPECT_EQ(count, 5);
  }
}

// The landed reversal on a ring of three: 0 -> 1 -> 2 -> 0 becomes
// 0 -> 2 -> 1 -> 0 with every loop_dir negated.
TEST_F(LoopTreeMrg, ReversingARingOfThree) {
  NestFaces nf(t.get());
  const JsPoint2 uv[3] = {{0, 0}, {4, 0}, {0, 3}};
  const int lp = nf.b.Loop(nf.shell, nf.A, uv, 3);
  ASSERT_EQ(JkLoopRvrsDir(t.get(), lp), 0);
  const int next[3] = {2, 0, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<JsPreEdge>(nf.Lp(lp)->list_uvcv, i)->next, next[i]);
    EXPECT_EQ(At<JsPreEdge>(nf.Lp(lp)->list_uvcv, i)->loop_dir, -1);
  }
}

}  // namespace
