// A worked table applied to the geometry database (instance geometry made
// real, empty shapes dropped, the face surfaces of each shell tree handed
// over), the walk of every record through a callback, the flip of a shell's
// faces, the release of edge representations and the evaluation of edge
// ends.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FailWalk.h"
#include "TableImage.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "common/DbCallbacks.h"
#include "split/SplitHooks.h"
#include "geom/GeomTol.h"
#include "split/EdgEvalEnds.h"
#include "split/EdgFaceLp.h"
#include "split/ShlFlip.h"
#include "split/ShlGroupConnFcs.h"
#include "split/TTDelEdgRep.h"
#include "split/TTFnTblTrav.h"
#include "split/TopTabApply.h"
#include "table/EdgRep.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// What the geometry database was handed: the x minimum of each surface's
// control box (the tests place each face's plane apart in x), its trim node
// count, and each fillet mark as {entry, flag}.
struct DbLog {
  std::vector<double> x;
  std::vector<int> ntrim;
  std::vector<std::pair<int, int>> fllt;
  int failAt = -1;  // the add (from 0) that answers 7
  // Room made before a run, so that the hooks take no memory of their own
  // while the allocation walks fail allocations.
  DbLog() {
    x.reserve(16);
    ntrim.reserve(16);
    fllt.reserve(16);
  }
};
DbLog* gLog = nullptr;

int SrfAdd(const JsNurbSurf* srf, int* entry) {
  const int n = static_cast<int>(gLog->x.size());
  if (n == gLog->failAt) return 7;
  gLog->x.push_back(srf->box[0]);
  gLog->ntrim.push_back(srf->ntrim);
  *entry = 100 + n;
  return 0;
}
int SetFllt(int* entry, int flag) {
  gLog->fllt.push_back({*entry, flag});
  return 0;
}

// The two database hooks for one test, given back after it.
struct DbHooks {
  int (*srfAdd)(const JsNurbSurf*, int*) = JkDbSrfAdd;
  int (*fllt)(int*, int) = JkDbSetFlltFlg;
  DbLog log;
  DbHooks() {
    gLog = &log;
    JkDbSrfAdd = SrfAdd;
    JkDbSetFlltFlg = SetFllt;
  }
  ~DbHooks() {
    JkDbSrfAdd = srfAdd;
    JkDbSetFlltFlg = fllt;
    gLog = nullptr;
  }
};

class ApplyTest : public TableTest {
 protected:
  void SetUp() override { ASSERT_EQ(JkTopoGlobal(0, 0), 0); }
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Fc(int s, int f) { return At<JsFace>(Shl(s)->list_face, f); }
  // A face of the shell: the unit square of the plane z = 0 moved to x0.
  int Square(Builder& b, int shell, double x0) {
    const double box[6] = {x0, x0 + 1, 0, 1, 0, 0};
    int surf = -1;
    const int face = b.Face(shell, MakePlane({x0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.Loop(shell, face, sq, 4);
    return face;
  }
  // A shell of the builder's shape holding one square at x0.
  int OneSquareShell(Builder& b, double x0) {
    const double box[6] = {x0, x0 + 1, 0, 1, 0, 0};
    const int s = b.Shell(1, box);
    Square(b, s, x0);
    return s;
  }
  // Every shell out of every chain (the test links them itself).
  void UnlinkShells() {
    for (int s = 0; s < JkTtCount(t->tbl_shell); ++s) {
      Shl(s)->shl_nxt = -1;
      Shl(s)->shl_in = -1;
    }
  }
  DbHooks hooks;
};

TEST_F(ApplyTest, ASingleLiveFaceIsAddedWithItsTrimmingBoundary) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int s = b.SquareFace(1.0, &face, &loop);
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), s), 0);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0.0}));
  EXPECT_EQ(hooks.log.ntrim, (std::vector<int>{1}));
  EXPECT_TRUE(hooks.log.fllt.empty());
}

TEST_F(ApplyTest, AnIsolatedFirstFaceAmongMoreLiveFacesAnswers3) {
  Builder b(t.get());
  const int s = OneSquareShell(b, 0);
  Square(b, s, 5);
  UnlinkShells();
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), s), JK_SHL_GROUP_ISOLATED);
  EXPECT_TRUE(hooks.log.x.empty());
  // With the second face DELETED the first is the shell's only live face.
  Fc(s, 1)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), s), 0);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0.0}));
}

TEST_F(ApplyTest, ConnectedFacesAreAddedInVisitingOrderAndFilletsMarked) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  Fc(sq.shell, sq.face[1])->ft_indx = 2;
  Fc(sq.shell, sq.face[0])->ft_indx = 1;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), sq.shell), 0);
  EXPECT_EQ(hooks.log.x.size(), 2u);
  EXPECT_EQ(hooks.log.fllt, (std::vector<std::pair<int, int>>{{101, 1}}));
}

TEST_F(ApplyTest, ShellsAreWalkedShellInnerBranchThenNext) {
  // S holds I (which holds II and is followed by I2); S is followed by N.
  Builder b(t.get());
  const int S = OneSquareShell(b, 0), I = OneSquareShell(b, 10), II = OneSquareShell(b, 20), I2 = OneSquareShell(b, 30),
            N = OneSquareShell(b, 40);
  UnlinkShells();
  Shl(S)->shl_in = I;
  Shl(S)->shl_nxt = N;
  Shl(I)->shl_in = II;
  Shl(I)->shl_nxt = I2;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 0);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0, 10, 20, 30, 40}));
  // A shell whose faces are all DELETED ends its branch: I's own shells are
  // not walked, S's next still is.
  hooks.log.x.clear();
  Fc(I, 0)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 0);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0, 40}));
  // All of S DELETED: nothing below or beside it.
  hooks.log.x.clear();
  Fc(S, 0)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 0);
  EXPECT_TRUE(hooks.log.x.empty());
}

TEST_F(ApplyTest, AFailureEndsTheWholeWalk) {
  Builder b(t.get());
  const int S = OneSquareShell(b, 0), I = OneSquareShell(b, 10), N = OneSquareShell(b, 40);
  UnlinkShells();
  Shl(S)->shl_in = I;
  Shl(S)->shl_nxt = N;
  // The database refuses I's surface: N is not handed over.
  hooks.log.failAt = 1;
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 7);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0}));
  // I without faces: 1, N not reached.
  hooks.log = DbLog{};
  JkListDel(&Shl(I)->list_face);
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 1);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0}));
}

TEST_F(ApplyTest, BadShellsAndUnsetHooks) {
  Builder b(t.get());
  const int S = OneSquareShell(b, 0);
  const int E = b.Shell(1, Shl(S)->box);
  UnlinkShells();
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), -1), 0);
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), E), 1);
  // A shell chain that runs into itself is cut at the table's shell count.
  Shl(S)->shl_nxt = S;
  JkErrTestClear();
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_TREE), 1);
  // S was handed over on each of the two visits the table's count allows.
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0, 0}));
  hooks.log = DbLog{};
  Shl(S)->shl_nxt = -1;
  JkDbSrfAdd = nullptr;
  JkErrTestClear();
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1);
  JkDbSrfAdd = SrfAdd;
  Fc(S, 0)->ft_indx = 2;
  JkDbSetFlltFlg = nullptr;
  JkErrTestClear();
  EXPECT_EQ(JkShlGroupConnFcs(t.get(), S), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1);
  EXPECT_TRUE(hooks.log.x.empty());
}

TEST_F(ApplyTest, ApplicationMakesInstancesRealDropsEmptyShapesAndAddsSurfaces) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  const int inst = AppendGeom(t.get(), JK_TTGEOM_SQ10TO11, nullptr, 1);
  int empty = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &empty), 0);
  EXPECT_EQ(ApplyTopTab2Db(t.get()), 0);
  const JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, inst);
  EXPECT_EQ(g->geom_ent.kind, JK_TTGEOM_CURVE);
  EXPECT_NE(g->geom_ent.crv, nullptr);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, empty)->mod, JK_TT_DELETED);
  EXPECT_EQ(hooks.log.x, (std::vector<double>{0.0}));
}

TEST_F(ApplyTest, ATableOfDeletedShapesIsLeftAlone) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  int empty = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &empty), 0);
  for (int s = 0; s < JkTtCount(t->tbl_shape); ++s) At<JsShape>(t->tbl_shape, s)->mod = JK_TT_DELETED;
  const std::string before = TableImage(t.get());
  EXPECT_EQ(ApplyTopTab2Db(t.get()), 0);
  EXPECT_EQ(TableImage(t.get()), before);
  EXPECT_TRUE(hooks.log.x.empty());
}

TEST_F(ApplyTest, TheFirstFailingStepEndsTheApplication) {
  // The empty shape comes first and is dropped; the square's surface is
  // refused.
  int empty = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &empty), 0);
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  hooks.log.failAt = 0;
  EXPECT_EQ(ApplyTopTab2Db(t.get()), 7);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, empty)->mod, JK_TT_DELETED);
  JkErrDisable();
  EXPECT_EQ(ApplyTopTab2Db(nullptr), 1);
  JkErrEnable();
}

TEST(ApplyWalk, AllocationFailuresLeaveEachStepDoneOrUndone) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  DbHooks hooks;
  struct Ctx {
    int inst, empty;
  };
  FailWalk(
      "ApplyTopTab2Db",
      [&](JsApplTopTable* tt) {
        hooks.log = DbLog{};
        Ctx c{};
        c.inst = AppendGeom(tt, JK_TTGEOM_SQ00TO10, nullptr, 1);
        EXPECT_EQ(JkShapeMk(tt, &c.empty), 0);
        Builder b(tt);
        int face = -1, loop = -1;
        b.SquareFace(1.0, &face, &loop);
        return c;
      },
      [](JsApplTopTable* tt, const Ctx&) { return ApplyTopTab2Db(tt); },
      [&](JsApplTopTable* tt, const Ctx& c) {
        // The instance record is whole: a real curve, or still the line it
        // named; only a real one lets the shapes be reached.
        const JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, c.inst);
        const bool real = g->geom_ent.kind == JK_TTGEOM_CURVE;
        EXPECT_EQ(g->geom_ent.crv != nullptr, real);
        if (!real) {
          EXPECT_EQ(g->geom_ent.kind, JK_TTGEOM_SQ00TO10);
        }
        // The empty shape was dropped, or is as it was made.
        const int mod = At<JsShape>(tt->tbl_shape, c.empty)->mod;
        if (mod != JK_TT_DELETED) {
          EXPECT_EQ(mod, JK_TT_ADDED);
        }
        if (!real) {
          EXPECT_EQ(mod, JK_TT_ADDED);
        }
        EXPECT_TRUE(hooks.log.x.empty());
      });
}

// ---- the table walk --------------------------------------------------------

struct Visit {
  int kind, index;
  bool operator==(const Visit& o) const { return kind == o.kind && index == o.index; }
};
struct Visits {
  std::vector<Visit> seen;
  int stopAt = -1;  // the visit (from 0) that answers 9
};
int Record(int kind, int index, void*, void* user, JsApplTopTable*) {
  Visits* v = static_cast<Visits*>(user);
  v->seen.push_back({kind, index});
  return static_cast<int>(v->seen.size()) - 1 == v->stopAt ? 9 : 0;
}

TEST_F(ApplyTest, TheWalkVisitsEveryRecordInListOrder) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  AppendDbIdx(t.get(), 1, 3);
  Visits v;
  EXPECT_EQ(JkTTFnTblTrav(Record, &v, t.get()), 0);
  std::vector<Visit> want{{JK_TT_SHAPE, 0}, {JK_TT_SHELL, 0}, {JK_TT_FACE, 0}, {JK_TT_LOOP, 0}};
  for (int i = 0; i < 4; ++i) want.push_back({JK_TT_PEDGE, i});
  for (int i = 0; i < 4; ++i) want.push_back({JK_TT_EDGE, i});
  for (int i = 0; i < 4; ++i) want.push_back({JK_TT_VERTEX, i});
  // The surface, then per side the edge's line and the pre-edge's.
  for (int i = 0; i < 9; ++i) want.push_back({JK_TTTRAV_GEOM, i});
  want.push_back({JK_TTTRAV_DBIDX, 0});
  EXPECT_EQ(v.seen, want);
}

TEST_F(ApplyTest, ACallbackAnswerEndsTheWalkAndAListFailureIsAnsweredAtTheEnd) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  Visits first;
  first.stopAt = 0;
  EXPECT_EQ(JkTTFnTblTrav(Record, &first, t.get()), 9);
  EXPECT_EQ(first.seen, (std::vector<Visit>{{JK_TT_SHAPE, 0}}));
  // An edge list of another record size: its records cannot be read, the
  // walk goes on with the vertices and answers the failure at the end.
  JsListObj* edges = t->tbl_edge;
  JsListObj* bad = nullptr;
  AppendInt(bad, 1);
  t->tbl_edge = bad;
  Visits v;
  JkErrDisable();
  EXPECT_EQ(JkTTFnTblTrav(Record, &v, t.get()), 1);
  JkErrEnable();
  t->tbl_edge = edges;
  JkListDel(&bad);
  int edgesSeen = 0, vertices = 0;
  for (const Visit& x : v.seen) {
    edgesSeen += x.kind == JK_TT_EDGE;
    vertices += x.kind == JK_TT_VERTEX;
  }
  EXPECT_EQ(edgesSeen, 0);
  EXPECT_EQ(vertices, 4);
  JkErrDisable();
  EXPECT_EQ(JkTTFnTblTrav(nullptr, &v, t.get()), 1);
  EXPECT_EQ(JkTTFnTblTrav(Record, &v, nullptr), 1);
  JkErrEnable();
}

// ---- shell flip, edge representations, edge ends ----------------------------

TEST_F(ApplyTest, AShellFlipTurnsEveryLiveFace) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  Fc(sq.shell, sq.face[1])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlFlip(t.get(), sq.shell), 0);
  EXPECT_EQ(Fc(sq.shell, sq.face[0])->face_dir, -1);
  EXPECT_EQ(Fc(sq.shell, sq.face[1])->face_dir, 1);
  Builder b(t.get());
  const int empty = b.Shell(1, Shl(sq.shell)->box);
  EXPECT_EQ(JkShlFlip(t.get(), empty), 0);
  EXPECT_EQ(JkShlFlip(t.get(), 42), 1);
}

TEST(ShlFlipWalk, AllocationFailuresLeaveTheFacesBeforeTheFailureFlipped) {
  FailWalk(
      "JkShlFlip", [](JsApplTopTable* tt) { return MakeTwoSquares(tt); },
      [](JsApplTopTable* tt, const TwoSquares& s) { return JkShlFlip(tt, s.shell); },
      [](JsApplTopTable* tt, const TwoSquares& s) {
        JsShell* shl = At<JsShell>(tt->tbl_shell, s.shell);
        const int d0 = At<JsFace>(shl->list_face, s.face[0])->face_dir;
        const int d1 = At<JsFace>(shl->list_face, s.face[1])->face_dir;
        // The second face is the last: a failure leaves it as it was; the
        // first is either flipped and marked, or untouched.
        EXPECT_EQ(d1, 1);
        EXPECT_EQ(At<JsFace>(shl->list_face, s.face[1])->mod, JK_TT_UN_MODIFIED);
        EXPECT_EQ(At<JsFace>(shl->list_face, s.face[0])->mod, d0 == -1 ? JK_TT_MODIFIED : JK_TT_UN_MODIFIED);
      });
}

TEST_F(ApplyTest, EdgeRepresentationsAreReleased) {
  EXPECT_EQ(JkTTDelEdgRep(nullptr), 0);
  EXPECT_EQ(JkTTDelEdgRep(t.get()), 0);
  const TwoSquares sq = MakeTwoSquares(t.get());
  (void)sq;
  for (int e : {0, 3}) {
    EdgRep* rep = nullptr;
    ASSERT_EQ(JkMemAlloc(sizeof(EdgRep), &rep), 0);
    *rep = EdgRep{};
    ASSERT_EQ(JkMemAlloc(3 * sizeof(double), &rep->pnts), 0);
    rep->npnt = 1;
    At<JsEdge>(t->tbl_edge, e)->edge_rep = rep;
  }
  EXPECT_EQ(JkTTDelEdgRep(t.get()), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 0)->edge_rep, nullptr);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 3)->edge_rep, nullptr);
  JsListObj* edges = t->tbl_edge;
  JsListObj* bad = nullptr;
  AppendInt(bad, 1);
  t->tbl_edge = bad;
  JkErrDisable();
  EXPECT_EQ(JkTTDelEdgRep(t.get()), 1);
  JkErrEnable();
  t->tbl_edge = edges;
  JkListDel(&bad);
}

TEST_F(ApplyTest, EdgeEndsAreEvaluatedStartFirst) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  // Face 0's first pre-edge runs along the edge (0, 0, 0)-(1, 0, 0).
  const int e = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx;
  JsEvalCurv s{}, f{};
  ASSERT_EQ(JkEdgEvalEnds(t.get(), e, 1, &s, &f), 0);
  EXPECT_EQ(s.pnt.x, 0.0);
  EXPECT_EQ(f.pnt.x, 1.0);
  EXPECT_NEAR(s.deriv[0].x, 1.0, 1e-12);
  EXPECT_NEAR(f.deriv[0].x, 1.0, 1e-12);
  JsEvalCurv only{};
  ASSERT_EQ(JkEdgEvalEnds(t.get(), e, 0, nullptr, &only), 0);
  EXPECT_EQ(only.pnt.x, 1.0);
  // A start evaluation that fails (no such derivative order) leaves the end.
  JsEvalCurv untouched{};
  untouched.pnt.x = 5.0;
  JkErrDisable();
  EXPECT_EQ(JkEdgEvalEnds(t.get(), e, 9, &s, &untouched), 1);
  EXPECT_EQ(JkEdgEvalEnds(t.get(), 99, 0, &s, &untouched), 1);
  JkErrEnable();
  EXPECT_EQ(untouched.pnt.x, 5.0);
}

TEST_F(ApplyTest, AnEdgeWithoutUsesBordersNoLoop) {
  const TwoSquares sq = MakeTwoSquares(t.get());
  const int e = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 1)->edg_indx;
  int loop = 7;
  // The shared edge borders face 1 in its loop; the shell is not compared.
  At<JsLoop>(t->tbl_loop, sq.loop[1])->face_indx.a = 5;
  EXPECT_EQ(JkEdgGetFaceLp(t.get(), e, sq.face[1], &loop), 0);
  EXPECT_EQ(loop, sq.loop[1]);
  JkListReset(At<JsEdge>(t->tbl_edge, e)->list_img);
  EXPECT_EQ(JkEdgGetFaceLp(t.get(), e, sq.face[0], &loop), JK_EDG_NO_FACE_LOOP);
  EXPECT_EQ(loop, -1);
}

}  // namespace
