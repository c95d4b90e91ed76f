// The split of a loop at a vertex it passes twice (JkVtxSpltLp) on the
// figure-eight faces of TtLobes.h.
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "repair/VtxSpltLp.h"
#include "table/TopoErr.h"
#include "table/TtLobes.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-3;  // t, du and dv of the tests

// The label hook's calls.
struct LblCall {
  int shell, face, count, f0, f1;
};
std::vector<LblCall> gLblCalls;
int gLblStatus = 0;
int RecordSplit(JsApplTopTable*, int shell, int face, int count, const int* faces) {
  gLblCalls.push_back({shell, face, count, faces[0], faces[1]});
  return gLblStatus;
}

// The sewing slot's calls: the edges handed over.
// Installs the label hook for one test.
struct Hooks {
  decltype(JkDbLblFaceSplit) lbl = JkDbLblFaceSplit;
  explicit Hooks(bool label) {
    gLblCalls.clear();
    gLblStatus = 0;
    JkDbLblFaceSplit = label ? RecordSplit : nullptr;
  }
  ~Hooks() { JkDbLblFaceSplit = lbl; }
};

struct Out {
  int loop1 = -2, loop2 = -2, result = -2;
};

int Split(JsApplTopTable* tt, const Lobes& l, Out* o, int delFace = 0, int ratio = 0, int keep = 0) {
  JsTol2 tol{};
  tol.tol = kTol;
  tol.du0 = kTol;
  tol.dv0 = kTol;
  return JkVtxSpltLp(tt, l.loop, l.vertex, &tol, delFace, ratio, keep, &o->loop1, &o->loop2, &o->result);
}

JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

// The live pre-edges of a loop reached along next from its first live one.
int ChainLength(JsApplTopTable* tt, int loop) {
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  int start = -1;
  for (int i = 0; i < JkTtCount(lp->list_uvcv) && start < 0; ++i)
    if (At<JsPreEdge>(lp->list_uvcv, i)->mod != JK_TT_DELETED) start = i;
  int n = 0;
  for (int cur = start; cur >= 0 && n <= JkTtCount(lp->list_uvcv);) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, cur);
    if (pe->mod == JK_TT_DELETED) return -1;
    ++n;
    cur = pe->next;
    if (cur == start) break;
  }
  return n;
}

int LiveFaces(JsApplTopTable* tt, int shell) {
  int n = 0;
  JsListObj* faces = At<JsShell>(tt->tbl_shell, shell)->list_face;
  for (int i = 0; i < JkTtCount(faces); ++i) n += At<JsFace>(faces, i)->mod != JK_TT_DELETED ? 1 : 0;
  return n;
}

// Counts of the table's lists: what "unchanged" compares.
std::vector<int> Counts(JsApplTopTable* tt, int shell) {
  return {JkTtCount(tt->tbl_loop), JkTtCount(tt->tbl_edge), JkTtCount(tt->tbl_vrtx),
          JkTtCount(At<JsShell>(tt->tbl_shell, shell)->list_face), JkTtCount(tt->list_geom)};
}

// Whether every record of the table is still UN_MODIFIED.
bool Untouched(JsApplTopTable* tt) {
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    if (lp->mod != JK_TT_UN_MODIFIED) return false;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i)
      if (At<JsPreEdge>(lp->list_uvcv, i)->mod != JK_TT_UN_MODIFIED) return false;
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e)
    if (At<JsEdge>(tt->tbl_edge, e)->mod != JK_TT_UN_MODIFIED) return false;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, s);
    if (shl->mod != JK_TT_UN_MODIFIED) return false;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f)
      if (At<JsFace>(shl->list_face, f)->mod != JK_TT_UN_MODIFIED) return false;
  }
  return true;
}

}  // namespace

class VtxSpltLp : public TableTest {};

TEST_F(VtxSpltLp, AFigureEightOuterLoopBecomesTwoFaces) {
  for (int delFace : {0, 1}) {
    Table tab;
    const Lobes l = MakeLobes(tab.get(), 1.0);
    Hooks hooks(true);
    const int nFaces = JkTtCount(At<JsShell>(tab->tbl_shell, l.shell)->list_face);
    Out o;
    ASSERT_EQ(Split(tab.get(), l, &o, delFace), 0) << delFace;
    EXPECT_EQ(o.result, JK_VSPLT_FACES);
    ASSERT_GE(o.loop1, 0);
    ASSERT_GE(o.loop2, 0);
    EXPECT_EQ(JkTtCount(At<JsShell>(tab->tbl_shell, l.shell)->list_face), nFaces + 2);
    const int f1 = nFaces, f2 = nFaces + 1;
    for (int k = 0; k < 2; ++k) {
      const int lp = k == 0 ? o.loop1 : o.loop2, f = k == 0 ? f1 : f2;
      EXPECT_EQ(At<JsLoop>(tab->tbl_loop, lp)->face_indx, (JsXRef2{l.shell, f}));
      EXPECT_EQ(FaceOf(tab.get(), l.shell, f)->lp_indx, lp);
      EXPECT_EQ(FaceOf(tab.get(), l.shell, f)->face_dir, 1);
      EXPECT_EQ(ChainLength(tab.get(), lp), 4);
    }
    // Each face on a copy of the split face's surface, its box its own lobe.
    EXPECT_EQ(FaceOf(tab.get(), l.shell, f1)->box[1], 2.0);
    EXPECT_EQ(FaceOf(tab.get(), l.shell, f2)->box[0], 2.0);
    EXPECT_EQ(FaceOf(tab.get(), l.shell, f2)->box[1], 3.0);
    EXPECT_EQ(FaceOf(tab.get(), l.shell, l.face)->mod, delFace ? JK_TT_DELETED : JK_TT_UN_MODIFIED);
    EXPECT_EQ(LiveFaces(tab.get(), l.shell), delFace ? 2 : 3);
    const JsShell* shl = At<JsShell>(tab->tbl_shell, l.shell);
    EXPECT_EQ(shl->open_flag, 1);
    EXPECT_EQ(shl->mod, JK_TT_MODIFIED);
    ASSERT_EQ(gLblCalls.size(), 1u);
    EXPECT_EQ(gLblCalls[0].shell, l.shell);
    EXPECT_EQ(gLblCalls[0].face, l.face);
    EXPECT_EQ(gLblCalls[0].count, 2);
    EXPECT_EQ(gLblCalls[0].f0, f1);
    EXPECT_EQ(gLblCalls[0].f1, f2);
  }
}

TEST_F(VtxSpltLp, TheHolesMoveToTheFaceThatHoldsThem) {
  const Lobes l = MakeLobes(t.get(), 1.0, true);
  Hooks hooks(true);
  Out o;
  ASSERT_EQ(Split(t.get(), l, &o, 1), 0);
  ASSERT_EQ(o.result, JK_VSPLT_FACES);
  // The hole lies in lobe A: it hangs under new loop 1, on its face, live.
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, o.loop1)->lp_in, l.hole);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, o.loop2)->lp_in, -1);
  const JsLoop* hole = At<JsLoop>(t->tbl_loop, l.hole);
  EXPECT_EQ(hole->mod, JK_TT_MODIFIED);
  EXPECT_EQ(hole->face_indx, At<JsLoop>(t->tbl_loop, o.loop1)->face_indx);
  EXPECT_EQ(ChainLength(t.get(), l.hole), 4);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, l.loop)->lp_in, -1);
}

TEST_F(VtxSpltLp, ASmallLobeIsDroppedAndItsEdgesSewn) {
  // From 2000 the drop sews the lobe's edges in the shell (JkShlSewEdges):
  // the lobe of one face has nothing to sew, so both versions end alike.
  for (const int version : {1900, 2000}) {
    Table tab;
    FtrVersion v(version);
    const Lobes l = MakeLobes(tab.get(), 1e-3);
    Hooks hooks(false);
    const std::vector<int> before = Counts(tab.get(), l.shell);
    Out o;
    ASSERT_EQ(Split(tab.get(), l, &o), 0) << version;
    EXPECT_EQ(o.result, JK_VSPLT_ONE_DROP);
    EXPECT_EQ(o.loop1, -1);
    EXPECT_EQ(o.loop2, -1);
    EXPECT_EQ(Counts(tab.get(), l.shell), before);
    EXPECT_EQ(ChainLength(tab.get(), l.loop), 4);
    JsLoop* lp = At<JsLoop>(tab->tbl_loop, l.loop);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, i)->mod, JK_TT_DELETED);
    EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 3)->next, 0);
    EXPECT_EQ(At<JsShell>(tab->tbl_shell, l.shell)->open_flag, 1);
  }
}

TEST_F(VtxSpltLp, TheKeptLoopIsReportedFrom1810) {
  FtrVersion v(1810);
  const Lobes l = MakeLobes(t.get(), 1e-3);
  Hooks hooks(false);
  Out o;
  ASSERT_EQ(Split(t.get(), l, &o, 0, 0, 1), 0);
  EXPECT_EQ(o.result, JK_VSPLT_ONE_DROP);
  EXPECT_EQ(o.loop1, l.loop);
  EXPECT_EQ(o.loop2, -1);
}

TEST_F(VtxSpltLp, SliversAreRemovedUnlessTheir3DAreaRescuesThem) {
  // Lobe A a strip under V and lobe B one right of it, `w` across: each lower
  // or narrower than du. Their 3D areas (2 w) rescue them above 16 t squared
  // unless the ratio flag is set.
  struct Case {
    double w;
    int ratio;
    int want;
  };
  const Case cases[] = {
      {5e-6, 0, JK_VSPLT_BOTH},
      {2e-4, 0, JK_VSPLT_FACES},
      {2e-4, 1, JK_VSPLT_BOTH},
  };
  for (const Case& c : cases) {
    Table tab;
    const Lobes l = MakeLobes(tab.get(), 0.0, false, false, {{2, 2 - c.w}, {0, 2 - c.w}, {0, 2}},
                              {{2 + c.w, 2}, {2 + c.w, 4}, {2, 4}});
    Hooks hooks(true);
    Out o;
    ASSERT_EQ(Split(tab.get(), l, &o, 0, c.ratio), 0) << c.w;
    EXPECT_EQ(o.result, c.want) << c.w;
    if (c.want == JK_VSPLT_BOTH) {
      // The face's only loop went, and with it the face.
      EXPECT_EQ(At<JsLoop>(tab->tbl_loop, l.loop)->mod, JK_TT_DELETED);
      EXPECT_EQ(FaceOf(tab.get(), l.shell, l.face)->mod, JK_TT_DELETED);
    }
  }
}

TEST_F(VtxSpltLp, AnOpenOnePreEdgeLobeChangesNothing) {
  // Lobe B a triangle, then made one pre-edge on a closed edge at V whose uv
  // curve runs from V to (3, 2): not closed within min(du, dv).
  const Lobes l = MakeLobes(t.get(), 1.0, false, false, {{2, 0}, {0, 0}, {0, 2}}, {{3, 2}, {3, 3}});
  JsEdge closed{};
  JkTopTabObjInit(6, 3, &closed);
  closed.vertices[0] = closed.vertices[1] = l.vertex;
  const int edge = Append<JsEdge>(t->tbl_edge, 6, &closed);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  JsPreEdge* first = At<JsPreEdge>(lp->list_uvcv, 4);
  first->edg_indx = edge;
  first->next = At<JsPreEdge>(lp->list_uvcv, 6)->next;
  At<JsPreEdge>(lp->list_uvcv, 5)->mod = JK_TT_DELETED;
  At<JsPreEdge>(lp->list_uvcv, 6)->mod = JK_TT_DELETED;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  Hooks hooks(true);
  const std::vector<int> before = Counts(t.get(), l.shell);
  Out o;
  ASSERT_EQ(Split(t.get(), l, &o, 1), 0);
  EXPECT_EQ(o.result, JK_VSPLT_NONE);
  EXPECT_EQ(Counts(t.get(), l.shell), before);
  EXPECT_TRUE(gLblCalls.empty());
}

TEST_F(VtxSpltLp, StopsThatChangeNothing) {
  struct Case {
    const char* what;
    bool asHole;
    std::vector<JsPoint2> lobeB;  // empty: the unit square
    int keep;
  };
  const Case cases[] = {
      {"figure-eight as a hole", true, {}, 0},
      // Lobe B leaves V to (3, 3) and comes back along the same edge.
      {"re-entry along one edge", false, {{3, 3}}, 0},
  };
  for (const Case& c : cases) {
    Table tab;
    const Lobes l = MakeLobes(tab.get(), 1.0, false, c.asHole, {{2, 0}, {0, 0}, {0, 2}}, c.lobeB);
    Hooks hooks(true);
    const std::vector<int> before = Counts(tab.get(), l.shell);
    Out o;
    ASSERT_EQ(Split(tab.get(), l, &o, 1, 0, c.keep), 0) << c.what;
    EXPECT_EQ(o.result, JK_VSPLT_NONE) << c.what;
    EXPECT_EQ(o.loop1, -1) << c.what;
    EXPECT_EQ(Counts(tab.get(), l.shell), before) << c.what;
    EXPECT_TRUE(Untouched(tab.get())) << c.what;
    EXPECT_TRUE(gLblCalls.empty()) << c.what;
  }
}

TEST_F(VtxSpltLp, ARevisitWithKeepDropsTheSlit) {
  FtrVersion v(1900);
  const Lobes l = MakeLobes(t.get(), 1.0, false, false, {{2, 0}, {0, 0}, {0, 2}}, {{3, 3}});
  Hooks hooks(false);
  Out o;
  ASSERT_EQ(Split(t.get(), l, &o, 0, 0, 1), 0);
  // Two pre-edges on one edge make the slit small.
  EXPECT_EQ(o.result, JK_VSPLT_ONE_DROP);
  EXPECT_EQ(ChainLength(t.get(), l.loop), 4);
}

TEST_F(VtxSpltLp, OnePassageChangesNothing) {
  const Lobes l = MakeLobes(t.get(), 1.0);
  Hooks hooks(true);
  // The corner (0, 0) of lobe A, which the loop passes once.
  int once = -1;
  for (int i = 0; i < JkTtCount(t->tbl_vrtx); ++i) {
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, i)->pnt;
    if (p.x == 0 && p.y == 0) once = i;
  }
  ASSERT_GE(once, 0);
  JsTol2 tol{};
  tol.tol = tol.du0 = tol.dv0 = kTol;
  Out o;
  ASSERT_EQ(JkVtxSpltLp(t.get(), l.loop, once, &tol, 1, 0, 0, &o.loop1, &o.loop2, &o.result), 0);
  EXPECT_EQ(o.result, JK_VSPLT_NONE);
  EXPECT_EQ(o.loop1, -1);
  EXPECT_EQ(o.loop2, -1);
  EXPECT_TRUE(Untouched(t.get()));
}

TEST_F(VtxSpltLp, AnUnsetLabelHookFailsWith913AndChangesNothing) {
  struct Case {
    const char* what;
    double side;  // lobe B's side: 1 splits into faces, 1e-3 drops it
    int version;
    bool label;
  };
  const Case cases[] = {
      {"label hook for the faces", 1.0, 2300, false},
  };
  for (const Case& c : cases) {
    Table tab;
    FtrVersion v(c.version);
    const Lobes l = MakeLobes(tab.get(), c.side);
    Hooks hooks(c.label);
    const std::vector<int> before = Counts(tab.get(), l.shell);
    JkErrTestClear();
    Out o;
    EXPECT_EQ(Split(tab.get(), l, &o, 1), 1) << c.what;
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1) << c.what;
    EXPECT_EQ(o.result, JK_VSPLT_NONE);
    EXPECT_EQ(o.loop1, -1);
    EXPECT_EQ(Counts(tab.get(), l.shell), before) << c.what;
    EXPECT_TRUE(Untouched(tab.get())) << c.what;
  }
}

TEST_F(VtxSpltLp, AFailedSplitDeletesTheFacesMade) {
  const Lobes l = MakeLobes(t.get(), 1.0);
  Hooks hooks(true);
  gLblStatus = 1;
  Out o;
  EXPECT_EQ(Split(t.get(), l, &o, 1), 1);
  EXPECT_EQ(o.result, JK_VSPLT_NONE);
  EXPECT_EQ(o.loop1, -1);
  EXPECT_EQ(o.loop2, -1);
  // The two faces made are gone again; the split face stays.
  EXPECT_EQ(LiveFaces(t.get(), l.shell), 1);
  EXPECT_EQ(FaceOf(t.get(), l.shell, l.face)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(VtxSpltLp, BadArgumentsAreRefused) {
  const Lobes l = MakeLobes(t.get(), 1.0);
  JsTol2 tol{};
  Out o;
  EXPECT_EQ(JkVtxSpltLp(nullptr, l.loop, l.vertex, &tol, 0, 0, 0, &o.loop1, &o.loop2, &o.result), 1);
  EXPECT_EQ(o.result, JK_VSPLT_NONE);
  EXPECT_EQ(JkVtxSpltLp(t.get(), l.loop, l.vertex, nullptr, 0, 0, 0, &o.loop1, &o.loop2, &o.result), 1);
  EXPECT_EQ(JkVtxSpltLp(t.get(), l.loop, l.vertex, &tol, 0, 0, 0, nullptr, &o.loop2, &o.result), 1);
  EXPECT_EQ(JkVtxSpltLp(t.get(), 99, l.vertex, &tol, 0, 0, 0, &o.loop1, &o.loop2, &o.result), 1);
  EXPECT_TRUE(Untouched(t.get()));
}

TEST_F(VtxSpltLp, EveryAllocationFailureLeavesNoNewFace) {
  for (long n = 1;; ++n) {
    Table tab;
    const Lobes l = MakeLobes(tab.get(), 1.0);
    Hooks hooks(true);
    Out o;
    JkMemTestFailAt(n);
    const int st = Split(tab.get(), l, &o);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(o.result, JK_VSPLT_FACES);
      EXPECT_EQ(LiveFaces(tab.get(), l.shell), 3);
      break;
    }
    EXPECT_EQ(o.result, JK_VSPLT_NONE) << n;
    EXPECT_EQ(o.loop1, -1) << n;
    EXPECT_EQ(o.loop2, -1) << n;
    EXPECT_EQ(LiveFaces(tab.get(), l.shell), 1) << n;
    EXPECT_EQ(FaceOf(tab.get(), l.shell, l.face)->mod, JK_TT_UN_MODIFIED) << n;
    ASSERT_LT(n, 2000);
  }
}
