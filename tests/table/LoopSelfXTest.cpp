// Loop self-intersection and its healing: the reduced test of the healing,
// the curl, overlap and joint findings of the full test, the curve dump, the
// repair of one crossing and the healing of a loop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LoopPolys.h"
#include "TtShapes.h"
#include "query/QueryHooks.h"
#include "repair/HealFix.h"
#include "repair/HealSelfXInLp.h"
#include "repair/VtxSpltLp.h"
#include "sew/HealLpSelfX.h"
#include "sew/LoopSelfX.h"

using namespace tttest;

namespace {

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }

const std::vector<JsPoint2> kRect = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
const std::vector<JsPoint2> kSq = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// The side (8, 5)-(8, 0) ends inside the bottom (0, 0)-(10, 0), and the
// first pre-edge (8, 0)-(3, 0) runs back along the bottom's inside.
const std::vector<JsPoint2> kAlongBottom = {{8, 0}, {3, 0}, {3, -5}, {0, -5}, {0, 0}, {10, 0}, {10, 5}, {8, 5}};

// Replaces pre-edge pe's uv curve by a new curve record.
void SetCurve(JsApplTopTable* tt, int loop, int pe, JsNurbCurv* crv) {
  Pe(tt, loop, pe)->uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, crv, 1);
}
// The bottom (0, 0)-(10, 0) of a square bent into a curl that crosses
// itself.
JsNurbCurv* Curl() { return healfix::MakeSpline(3, 2, false, {0, 0, 15, 4, -5, 4, 10, 0}); }
// The side (10, 0)-(10, 10) dipping below the bottom first: it crosses the
// bottom at about (9.84, 0), in the bottom's second half and its own first.
JsNurbCurv* Dip() { return healfix::MakeSpline(2, 2, false, {10, 0, 9, -0.5, 10, 10}); }

struct Found {
  int st = -1, kind = -1, pe1 = -7, pe2 = -7;
  JsPoint p1{}, p2{};
};
Found X2(JsApplTopTable* tt, int loop, int overlap, int confirm = 0) {
  Tol2 tol(tt, loop);
  Found f;
  f.st = LoopSelfX2(tt, loop, &tol.rec, overlap, confirm, &f.kind, &f.pe1, &f.pe2, &f.p1, &f.p2);
  return f;
}
Found X3(JsApplTopTable* tt, int loop) {
  Tol2 tol(tt, loop);
  Found f;
  f.st = LoopSelfX3(tt, loop, &tol.rec, &f.kind, &f.pe1, &f.pe2, &f.p1);
  return f;
}

// The label hook the loop split at a vertex needs to make two faces.
int NoteSplit(JsApplTopTable*, int, int, int, const int*) { return 0; }
struct LabelHook {
  decltype(JkDbLblFaceSplit) saved = JkDbLblFaceSplit;
  LabelHook() { JkDbLblFaceSplit = NoteSplit; }
  ~LabelHook() { JkDbLblFaceSplit = saved; }
};

// The states of every loop, pre-edge and edge of a table.
std::vector<int> Mods(JsApplTopTable* tt) {
  std::vector<int> out;
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    out.push_back(Lp(tt, l)->mod);
    for (int k = 0; k < JkTtCount(Lp(tt, l)->list_uvcv); ++k) out.push_back(Pe(tt, l, k)->mod);
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) out.push_back(At<JsEdge>(tt->tbl_edge, e)->mod);
  out.push_back(JkTtCount(tt->tbl_loop));
  out.push_back(JkTtCount(tt->tbl_edge));
  out.push_back(JkTtCount(tt->tbl_vrtx));
  return out;
}

class LoopSelfX : public TableTest {};

}  // namespace

TEST_F(LoopSelfX, TheReducedTestFindsOnlyPointCrossingsOfTwoPreEdges) {
  const Polys rect = MakePolys(t.get(), {kRect});
  const Polys bow = MakePolys(t.get(), {kBowTie});
  const Polys along = MakePolys(t.get(), {kAlongBottom});
  const Polys curl = MakePolys(t.get(), {kRect});
  SetCurve(t.get(), curl.loops[0], 0, Curl());
  const Polys dip = MakePolys(t.get(), {kSq});
  SetCurve(t.get(), dip.loops[0], 1, Dip());
  // The rectangle's bottom alone left: it leads back to itself.
  const Polys one = MakePolys(t.get(), {kRect});
  for (int k = 1; k < 4; ++k) Pe(t.get(), one.loops[0], k)->mod = JK_TT_DELETED;
  Pe(t.get(), one.loops[0], 0)->next = 0;
  struct Case {
    const char* what;
    int loop, kind, pe1, pe2;
    JsPoint p;
  };
  const Case cases[] = {
      {"rectangle", rect.loops[0], 0, -7, -7, {}},
      {"bow tie", bow.loops[0], 10, 0, 2, {5, 5, 0}},
      // The first crossing: the side (3, 0)-(3, -5) starts inside the bottom.
      {"along the bottom", along.loops[0], 10, 4, 1, {3, 0, 0}},
      // A curl is a single pre-edge's: not looked for.
      {"curl", curl.loops[0], 0, -7, -7, {}},
      // No joint test: the dip crosses its neighbour.
      {"dip at a joint", dip.loops[0], 10, 0, 1, {10 - 20.0 / 121, 0, 0}},
      {"one live pre-edge", one.loops[0], 0, -7, -7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Found f = X3(t.get(), c.loop);
    EXPECT_EQ(f.st, 0);
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.pe1, c.pe1);
    EXPECT_EQ(f.pe2, c.pe2);
    if (c.kind == 10 && c.p.x != 0) {
      EXPECT_NEAR(f.p1.x, c.p.x, 1e-9);
      EXPECT_NEAR(f.p1.y, c.p.y, 1e-9);
      EXPECT_NEAR(f.p1.z, c.p.z, 1e-12);
    }
  }
  // A deleted loop reports nothing; bad arguments are refused.
  Tol2 tol(t.get(), bow.loops[0]);
  Lp(t.get(), bow.loops[0])->mod = JK_TT_DELETED;
  Found f;
  EXPECT_EQ(LoopSelfX3(t.get(), bow.loops[0], &tol.rec, &f.kind, &f.pe1, &f.pe2, &f.p1), 0);
  EXPECT_EQ(f.kind, 0);
  EXPECT_EQ(LoopSelfX3(t.get(), bow.loops[0], nullptr, &f.kind, &f.pe1, &f.pe2, &f.p1), 1);
}

TEST_F(LoopSelfX, TheFullTestFindsCurlsOverlapsAndJoints) {
  const Polys curl = MakePolys(t.get(), {kRect});
  SetCurve(t.get(), curl.loops[0], 0, Curl());
  const Polys along = MakePolys(t.get(), {kAlongBottom});
  const Polys dip = MakePolys(t.get(), {kSq});
  SetCurve(t.get(), dip.loops[0], 1, Dip());
  struct Case {
    const char* what;
    int loop, overlap, version, kind, pe1, pe2;
  };
  const Case cases[] = {
      {"curl", curl.loops[0], 0, 2000, 1, 0, -7},
      // The first pre-edge runs along the inside of the bottom: with the
      // flag the stretch (8, 0)-(3, 0) is found first, without it the first
      // point crossing.
      {"overlap", along.loops[0], 1, 2000, 11, -7, -7},
      {"no overlap flag", along.loops[0], 0, 2000, 10, 4, 1},
      // The dip crosses its neighbour beside their joint: the joint from
      // 1910 on, a crossing before.
      {"joint from 1910", dip.loops[0], 0, 1910, 0, -7, -7},
      {"joint before 1910", dip.loops[0], 0, 1909, 10, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion v(c.version);
    const Found f = X2(t.get(), c.loop, c.overlap);
    EXPECT_EQ(f.st, 0);
    EXPECT_EQ(f.kind, c.kind);
    // A stretch names no pre-edges.
    if (c.kind != 11) {
      EXPECT_EQ(f.pe1, c.pe1);
      EXPECT_EQ(f.pe2, c.pe2);
    }
    if (c.kind == 11) {
      EXPECT_NEAR(f.p1.x, 8.0, 1e-9);
      EXPECT_NEAR(f.p2.x, 3.0, 1e-9);
      EXPECT_NEAR(f.p1.y, 0.0, 1e-9);
      EXPECT_NEAR(f.p2.y, 0.0, 1e-9);
    }
  }
}

TEST(CrvDump, PrintsTheBoundsAndTheEnds) {
  JsNurbCurv* c3 = MakeLine3({0, 0, 0}, {1, 2, 3});
  JsNurbCurv* c2 = MakeLine2({1, 2}, {3, 4});
  c2->kv.t0 = 0.5;  // trimmed: the knot domain stays [0, 1]
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 5, 0, 5);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CrvDump(nullptr, c3), 0);
  EXPECT_EQ(CrvDump(plane, c2), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "3D curve: parm bnds = <0.000000, 1.000000>, space bnds = <0.000000, 1.000000>.\n"
            " . BegPt = <0.000000, 0.000000, 0.000000>\n"
            " . EndPt = <1.000000, 2.000000, 3.000000>\n"
            "2D curve on surf: parm bnds = <0.500000, 1.000000>, space bnds = <0.000000, 1.000000>.\n"
            " . BegPt = <2.000000, 3.000000, 0.000000>\n"
            " . EndPt = <3.000000, 4.000000, 0.000000>\n");
  EXPECT_EQ(CrvDump(nullptr, nullptr), 1);
  JkCrvFree(&c3);
  JkCrvFree(&c2);
  JkSrfFree(&plane);
}

TEST_F(LoopSelfX, OneCrossingIsRepaired) {
  LabelHook hook;
  struct Case {
    const char* what;
    int kind, version;
    bool seam;
    int status, loopsAdded;  // the split's result, loops the table gained
  };
  // The bow tie's lobes become two new faces of the shell, each with a new
  // loop; the split face keeps its loop.
  const Case cases[] = {
      {"another kind", 1, 2000, false, 0, 0},
      {"an edge used twice", 10, 2000, true, 0, 0},
      {"bow tie split", 10, 2000, false, JK_VSPLT_FACES, 2},
      {"bow tie split before 1810", 10, 1800, false, JK_VSPLT_FACES, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion v(c.version);
    Table tab;
    const Polys bow = MakePolys(tab.get(), {kBowTie});
    const int loop = bow.loops[0];
    if (c.seam) Pe(tab.get(), loop, 1)->edg_indx = Pe(tab.get(), loop, 0)->edg_indx;
    const std::vector<int> before = Mods(tab.get());
    const int loopsBefore = JkTtCount(tab->tbl_loop);
    const int edgesBefore = JkTtCount(tab->tbl_edge), vertsBefore = JkTtCount(tab->tbl_vrtx);
    Tol2 tol(tab.get(), loop);
    const int pe1 = 0, pe2 = 2;
    const JsPoint p{5, 5, 0};
    int a = -2, b = -2, status = -2;
    EXPECT_EQ(JkHealSelfXInLp(tab.get(), loop, &tol.rec, &c.kind, &pe1, &pe2, &p, nullptr, 0, &a, &b, &status), 0);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(JkTtCount(tab->tbl_loop) - loopsBefore, c.loopsAdded);
    if (c.loopsAdded == 0) {
      EXPECT_EQ(Mods(tab.get()), before);
      EXPECT_EQ(a, -2);
      EXPECT_EQ(b, -2);
    } else {
      EXPECT_EQ(a, loopsBefore);
      EXPECT_EQ(b, loopsBefore + 1);
      EXPECT_EQ(JkTtCount(At<JsShell>(tab->tbl_shell, bow.shell)->list_face), 3);
      // A new vertex at the crossing, both diagonals cut there.
      EXPECT_EQ(JkTtCount(tab->tbl_vrtx), vertsBefore + 1);
      EXPECT_EQ(JkTtCount(tab->tbl_edge), edgesBefore + 2);
      const JsPoint at = At<JsVertex>(tab->tbl_vrtx, vertsBefore)->pnt;
      EXPECT_NEAR(at.x, 5.0, 1e-12);
      EXPECT_NEAR(at.y, 5.0, 1e-12);
    }
  }
}

TEST_F(LoopSelfX, ACrossingAtAnEndVertexCutsOnlyTheOtherEdge) {
  LabelHook hook;
  // The side (8, 5)-(8, 0) ends inside the bottom (0, 0)-(10, 0): the
  // crossing is the side's end vertex, so only the bottom is cut there.
  const Polys p = MakePolys(t.get(), {{{0, 0}, {10, 0}, {10, 5}, {8, 5}, {8, 0}, {3, 0}, {3, -5}, {0, -5}}});
  const int loop = p.loops[0];
  const int edges = JkTtCount(t->tbl_edge), vertices = JkTtCount(t->tbl_vrtx);
  Tol2 tol(t.get(), loop);
  const int kind = 10, pe1 = 3, pe2 = 0;
  const JsPoint x{8, 0, 0};
  int a = -2, b = -2, status = -2;
  EXPECT_EQ(JkHealSelfXInLp(t.get(), loop, &tol.rec, &kind, &pe1, &pe2, &x, nullptr, 0, &a, &b, &status), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 1);
}

// A face of an open shell on the plane z = 0 whose one loop chains the given
// segments in order (each its own pre-edge, on an edge shared by position).
Polys SegmentLoop(JsApplTopTable* tt, const std::vector<std::pair<JsPoint2, JsPoint2>>& segs) {
  Builder b(tt);
  Polys p;
  const double box[6] = {-5, 15, -5, 15, 0, 0};
  p.shell = b.Shell(1, box);
  p.face = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &p.surf);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {p.shell, p.face};
  const int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  At<JsFace>(At<JsShell>(tt->tbl_shell, p.shell)->list_face, p.face)->lp_indx = loop;
  const int n = static_cast<int>(segs.size());
  for (int k = 0; k < n; ++k) AddPEdge(tt, b, loop, segs[k].first, segs[k].second, (k + 1) % n);
  p.loops.push_back(loop);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// The live pre-edges of a loop along next from the first live one.
int LiveChain(JsApplTopTable* tt, int loop) {
  int first = -1;
  for (int i = 0; i < JkTtCount(Lp(tt, loop)->list_uvcv) && first < 0; ++i)
    if (Pe(tt, loop, i)->mod != JK_TT_DELETED) first = i;
  int n = 0;
  for (int pe = first; pe >= 0 && n < 20;) {
    ++n;
    pe = Pe(tt, loop, pe)->next;
    if (pe == first) break;
  }
  return n;
}

TEST_F(LoopSelfX, SpursOnBothSidesOfTheCrossingLeaveTheLoopUnsplit) {
  LabelHook hook;
  // The bottom overshoots to (12, 0) and the right side starts below at
  // (10, -2): they cross at (10, 0), and once both are cut there the piece
  // out to (12, 0) and the one up from (10, -2) end at dead ends.
  // From 1810 each side loses its spur and the loop, closed round the square
  // again, is not split; before, the split at the vertex runs and drops the
  // spurs' part.
  struct Case {
    int version;
    int status;  // the split's, 0 when it did not run
  };
  for (const Case c : {Case{1850, 0}, Case{1800, JK_VSPLT_ONE_DROP}}) {
    SCOPED_TRACE(c.version);
    FtrVersion v(c.version);
    Table tab;
    const Polys p =
        SegmentLoop(tab.get(), {{{0, 0}, {12, 0}}, {{10, -2}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}});
    const int loop = p.loops[0];
    const int loops = JkTtCount(tab->tbl_loop), vertices = JkTtCount(tab->tbl_vrtx);
    const int edges = JkTtCount(tab->tbl_edge);
    Tol2 tol(tab.get(), loop);
    const int kind = 10, pe1 = 0, pe2 = 1;
    const JsPoint x{10, 0, 0};
    int a = -2, b = -2, status = -2;
    EXPECT_EQ(JkHealSelfXInLp(tab.get(), loop, &tol.rec, &kind, &pe1, &pe2, &x, nullptr, 0, &a, &b, &status), 0);
    EXPECT_EQ(JkTtCount(tab->tbl_vrtx), vertices + 1);
    EXPECT_EQ(JkTtCount(tab->tbl_edge), edges + 2);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(a, c.status == 0 ? -2 : -1);
    EXPECT_EQ(JkTtCount(tab->tbl_loop), loops);
    EXPECT_EQ(LiveChain(tab.get(), loop), 4);
  }
}

TEST_F(LoopSelfX, AFailedCutIsTakenBack) {
  // A reported crossing on neither edge, or on the first only: no piece, so
  // the vertex made goes again and a first cut is joined again.
  struct Case {
    const char* what;
    JsPoint x;
    int edgesAdded;  // records appended to the edge list
  };
  const Case cases[] = {
      {"on neither edge", {3, 7, 0}, 0},
      {"on the first edge only", {5, 5, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table tab;
    const Polys bow = MakePolys(tab.get(), {kBowTie});
    const int loop = bow.loops[0];
    const int vertices = JkTtCount(tab->tbl_vrtx), edges = JkTtCount(tab->tbl_edge);
    Tol2 tol(tab.get(), loop);
    const int kind = 10, pe1 = 0, pe2 = 1;
    int a = -2, b = -2, status = -2;
    EXPECT_EQ(JkHealSelfXInLp(tab.get(), loop, &tol.rec, &kind, &pe1, &pe2, &c.x, nullptr, 0, &a, &b, &status), 1);
    ASSERT_EQ(JkTtCount(tab->tbl_vrtx), vertices + 1);
    EXPECT_EQ(At<JsVertex>(tab->tbl_vrtx, vertices)->mod, JK_TT_DELETED);
    EXPECT_EQ(JkTtCount(tab->tbl_edge), edges + c.edgesAdded);
    // Four live pre-edges round the bow tie again, each on a live edge
    // between the original corners.
    EXPECT_EQ(LiveChain(tab.get(), loop), 4);
    for (int i = 0; i < JkTtCount(Lp(tab.get(), loop)->list_uvcv); ++i) {
      const JsPreEdge* pe = Pe(tab.get(), loop, i);
      if (pe->mod == JK_TT_DELETED) continue;
      const JsEdge* ed = At<JsEdge>(tab->tbl_edge, pe->edg_indx);
      EXPECT_NE(ed->mod, JK_TT_DELETED);
      EXPECT_LT(ed->vertices[0], vertices);
      EXPECT_LT(ed->vertices[1], vertices);
    }
    EXPECT_EQ(a, -2);
    EXPECT_EQ(status, 0);
  }
}

TEST_F(LoopSelfX, ALoopIsHealed) {
  LabelHook hook;
  struct Case {
    const char* what;
    std::vector<JsPoint2> poly;
    bool curl;
    int result;
    bool changed;
  };
  const Case cases[] = {
      {"clean", kRect, false, 0, false},
      {"bow tie", kBowTie, false, 2, true},
      // A curl is no crossing the repair step takes: the attempts run out.
      {"curl", kRect, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table tab;
    const Polys p = MakePolys(tab.get(), {c.poly});
    const int loop = p.loops[0];
    if (c.curl) SetCurve(tab.get(), loop, 0, Curl());
    const std::vector<int> before = Mods(tab.get());
    const int loopsBefore = JkTtCount(tab->tbl_loop);
    Tol2 tol(tab.get(), loop);
    int result = -1;
    EXPECT_EQ(JkHealLpSelfX(tab.get(), loop, 0, &tol.rec, &result), 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(Mods(tab.get()) != before, c.changed);
    if (c.result == 2) {
      // Two new loops, each clean now.
      EXPECT_EQ(JkTtCount(tab->tbl_loop), loopsBefore + 2);
      for (int l : {loopsBefore, loopsBefore + 1}) {
        Tol2 lt(tab.get(), l);
        const Found f = X2(tab.get(), l, 0);
        EXPECT_EQ(f.kind, 0) << l;
        int again = -1;
        EXPECT_EQ(JkHealLpSelfX(tab.get(), l, 1, &lt.rec, &again), 0);
        EXPECT_EQ(again, 0) << l;
      }
    }
  }
  // A deleted loop leaves the result as it was.
  const Polys bow = MakePolys(t.get(), {kBowTie});
  Tol2 tol(t.get(), bow.loops[0]);
  Lp(t.get(), bow.loops[0])->mod = JK_TT_DELETED;
  int result = 7;
  EXPECT_EQ(JkHealLpSelfX(t.get(), bow.loops[0], 0, &tol.rec, &result), 0);
  EXPECT_EQ(result, 7);
}

TEST_F(LoopSelfX, TheRepairOfACrossingRefusesWhatItCannotRead) {
  const Polys bow = MakePolys(t.get(), {kBowTie});
  const int loop = bow.loops[0];
  Tol2 tol(t.get(), loop);
  const std::vector<int> before = Mods(t.get());
  const int kind = 10, pe0 = 0, pe2 = 2, far = 99;
  const JsPoint p{5, 5, 0};
  struct Case {
    const char* what;
    JsApplTopTable* tt;
    int loop;
    const int* pe1;
  };
  const Case cases[] = {
      {"no table", nullptr, loop, &pe0},
      {"negative loop", t.get(), -1, &pe0},
      {"loop out of range", t.get(), 50, &pe0},
      {"pre-edge out of range", t.get(), loop, &far},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int a = -2, b = -2, status = -2;
    EXPECT_EQ(JkHealSelfXInLp(c.tt, c.loop, &tol.rec, &kind, c.pe1, &pe2, &p, nullptr, 0, &a, &b, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, -2);
  }
  // A deleted pre-edge or loop is refused too.
  Pe(t.get(), loop, 2)->mod = JK_TT_DELETED;
  int a = -2, b = -2, status = -2;
  EXPECT_EQ(JkHealSelfXInLp(t.get(), loop, &tol.rec, &kind, &pe0, &pe2, &p, nullptr, 0, &a, &b, &status), 1);
  Pe(t.get(), loop, 2)->mod = JK_TT_UN_MODIFIED;
  Lp(t.get(), loop)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkHealSelfXInLp(t.get(), loop, &tol.rec, &kind, &pe0, &pe2, &p, nullptr, 0, &a, &b, &status), 1);
  Lp(t.get(), loop)->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(Mods(t.get()), before);
}
