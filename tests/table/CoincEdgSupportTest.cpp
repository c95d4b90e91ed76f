// The coincident-edge merge's support: degenerate closed edges at one pole
// merged into one, and the comparison of two edge curves over ranges with
// its largest deviation.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "edit/CoincEdgSupport.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// The entry only borrows c: whoever makes it still frees the curve with JkCrvFree. It is zeroed
// first, so the pointers not set here stay null, and both ids are -1.
JsGeomEnt CurveEnt(JsNurbCurv* c) {
  JsGeomEnt g{};
  g.kind = JK_ENT_CURVE;
  g.crv = c;
  g.id = g.id2 = -1;
  return g;
}

// A 3D line that the comparison samples (a free-form curve, not kind 1).
JsNurbCurv* FreeLine(JsPoint a, JsPoint b) {
  // MakeLine3 tags its curve JK_CRV_LINE, and the comparison does not sample a pair of such lines.
  // Only the tag is changed: the control points stay those of a straight line, so the expected
  // distances can still be worked out by hand.
  JsNurbCurv* c = MakeLine3(a, b);
  c->kind = JK_CRV_FREE;
  return c;
}

// Two faces, each in a shell of its own, whose loops end in a degenerate
// closed edge at the shared pole vertex P: one edge per face, so two
// degenerate edges at P.
struct TwoPoles {
  // Entry s of both arrays belongs to the same face. degen[0] is appended first, and the tests
  // expect it to be the edge that survives a merge.
  int shells[2] = {-1, -1};
  int degen[2] = {-1, -1};
  int p = -1;
};

// The loop, edge and pre-edge records are linked by hand in both directions: each record is
// appended first, and the index it gets is then written into the records that refer to it. A link
// missing on one side would leave the merge with an inconsistent table.
TwoPoles MakeTwoPoles(JsApplTopTable* tt) {
  Builder bld(tt);
  TwoPoles r;
  const double box[6] = {0, 1, 0, 1, 0, 1};
  r.p = bld.Vertex({0.5, 0.5, 1});
  for (int s = 0; s < 2; ++s) {
    r.shells[s] = bld.Shell(1, box);
    int surf = -1;
    const int face = bld.Face(r.shells[s], MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    JsLoop lp{};
    JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &lp);
    lp.face_indx = {r.shells[s], face};
    const int loop = Append<JsLoop>(tt->tbl_loop, JK_TT_LOOP, &lp);
    At<JsFace>(At<JsShell>(tt->tbl_shell, r.shells[s])->list_face, face)->lp_indx = loop;
    JsEdge e{};
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &e);
    // Both ends are the one vertex, which makes the edge closed; the type then marks it as
    // degenerate. No 3D curve is given to it.
    e.vertices[0] = e.vertices[1] = r.p;
    e.type = JK_EDG_DEGEN;
    r.degen[s] = Append<JsEdge>(tt->tbl_edge, JK_TT_EDGE, &e);
    // The edge is entered once in the vertex's list although both of its ends lie there, so the
    // list holds two edges before a merge and one after it.
    AppendInt(At<JsVertex>(tt->tbl_vrtx, r.p)->edges, r.degen[s]);
    JsPreEdge pe{};
    JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &pe);
    pe.interval[0] = 0.0;
    pe.interval[1] = 1.0;
    // Each pre-edge gets a uv curve record of its own with use count 1. The curve runs along v = 1
    // from u = 1 to u = 0, so it has length in uv although the edge's two ends are one vertex.
    pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2({1, 1}, {0, 1}), 1);
    pe.edg_indx = r.degen[s];
    pe.loop_index = loop;
    // The loop has this one pre-edge, at index 0, so it is its own successor and the ring closes.
    pe.next = 0;
    pe.edge_dir = 1;
    pe.loop_dir = 1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, JK_TT_PEDGE, &pe);
    // The edge's list of uses names the pre-edge as {loop, index}. Each edge starts with one such
    // use; the merge moves the second edge's use over, which gives the first one two.
    AppendRef(At<JsEdge>(tt->tbl_edge, r.degen[s])->list_img, {loop, idx});
  }
  return r;
}

}  // namespace

TEST_F(TableTest, DegenerateClosedEdgesAtOnePoleMergeIntoOne) {
  const TwoPoles r = MakeTwoPoles(t.get());
  JsListObj* pairs = nullptr;
  // A null filter lets every edge take part. The list of pairs starts null, is made by the merge
  // and belongs to the caller afterwards.
  ASSERT_EQ(CoincEdgMrgDegen(t.get(), nullptr, 1e-6, &pairs), 0);
  // The merged edge keeps its place in the table and is only marked, so the indices of other edges
  // do not shift.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, r.degen[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, r.degen[0])->list_img), 2);
  ASSERT_EQ(JkTtCount(pairs), 1);
  // The pair names the shells whose faces now share an edge, the surviving edge's shell first.
  EXPECT_EQ(*At<JsXRef2>(pairs, 0), (JsXRef2{r.shells[0], r.shells[1]}));
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, r.p)->edges), (std::vector<int>{r.degen[0]}));
  JkListDel(&pairs);
}

TEST_F(TableTest, DegenerateMergeUnderItsSewingName) {
  const TwoPoles r = MakeTwoPoles(t.get());
  JsListObj* pairs = nullptr;
  ASSERT_EQ(CoinDegenEdgMerge(t.get(), nullptr, 1e-6, &pairs), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, r.degen[1])->mod, JK_TT_DELETED);
  ASSERT_EQ(JkTtCount(pairs), 1);
  EXPECT_EQ(*At<JsXRef2>(pairs, 0), (JsXRef2{r.shells[0], r.shells[1]}));
  JkListDel(&pairs);
}

TEST_F(TableTest, DegenerateMergeKeepsToItsFilter) {
  const TwoPoles r = MakeTwoPoles(t.get());
  JsListObj* filter = nullptr;
  // The filter is a keyed list: the edge is entered under its own index, with that index as the
  // value too.
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &filter), 0);
  const int32_t key = r.degen[0];
  ASSERT_EQ(JkListSet(filter, key, &key), 0);
  // The filter holds only the first edge: the second is not merged.
  JsListObj* at = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &at), 0);
  ASSERT_EQ(CoincEdgDegenAtVtx(t.get(), r.degen[0], filter, at), 0);
  EXPECT_EQ(JkTtCount(at), 0);
  // Without the filter the other degenerate edge at P is found. The edge that was asked about is
  // not part of the answer, so the list is {degen[1]} and not both.
  ASSERT_EQ(CoincEdgDegenAtVtx(t.get(), r.degen[0], nullptr, at), 0);
  EXPECT_EQ(Ints(at), (std::vector<int>{r.degen[1]}));
  JsListObj* pairs = nullptr;
  ASSERT_EQ(CoincEdgMrgDegen(t.get(), filter, 1e-6, &pairs), 0);
  // With nothing merged no list is made, so there is nothing to release, and the second edge keeps
  // its ADDED mark.
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, r.degen[1])->mod, JK_TT_ADDED);
  // A DELETED first vertex answers 1.
  At<JsVertex>(t->tbl_vrtx, r.p)->mod = JK_TT_DELETED;
  EXPECT_EQ(CoincEdgDegenAtVtx(t.get(), r.degen[0], nullptr, at), 1);
  JkListDel(&at);
  JkListDel(&filter);
}

TEST(CoincEdgCrvDev, TwoLinesAreNotSampled) {
  JsNurbCurv* a = MakeLine3({0, 0, 0}, {1, 0, 0});
  // At x = 0 the lines are 0.25 apart and at x = 1 they are 0.5 apart, far over the tolerance of
  // 1e-3. They still count as the same because two curves of line kind are not sampled; the
  // measured deviation is the larger end distance, 0.5, and without measuring it is 0.
  JsNurbCurv* b = MakeLine3({0, 0, 0.25}, {1, 0, 0.5});
  ASSERT_EQ(a->kind, JK_CRV_LINE);
  const JsPoint p1{0, 0, 0}, p2{1, 0, 0};
  struct Case {
    int measure;
    double dev;
  };
  for (const Case& c : {Case{1, 0.5}, Case{0, 0.0}}) {
    // The results start at values the call must overwrite: an output left untouched would fail the
    // checks.
    int same = 0;
    double dev = -1.0;
    ASSERT_EQ(CoincEdgCrvDev(a, b, &p1, &p2, 1e-3, 0.0, 0.0, 3, c.measure, &same, &dev), 0);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(dev, c.dev);
  }
  JkCrvFree(&a);
  JkCrvFree(&b);
}

TEST(CoincEdgCrvDev, SampleOffWithinAVertexToleranceIsAccepted) {
  // The one inner sample (level 1) of a is (0.5, 0, 0); b runs 0.01 above
  // it, its closest point (0.5, 0.01, 0).
  JsNurbCurv* a = FreeLine({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* b = FreeLine({0.5, 0.01, 0}, {1, 0.01, 0});
  // The second vertex is far in every case, so only p1 with its tolerance t1 can excuse a sample
  // that is off by more than 1e-3.
  const JsPoint near{0.5, 0, 0}, far{5, 5, 5};
  struct Case {
    const char* name;
    JsPoint p1;
    double t1;
    int measure, same;
    double dev;
  };
  // The sample (0.5, 0, 0) lies exactly on near, and its closest point is 0.01 from near. With t1
  // = 0.05 both are inside, so the sample is accepted; with t1 = 0.005 the closest point is
  // outside, so it is rejected. Measuring reports 0.01 either way, while the last case does not
  // measure and leaves 0.
  const Case cases[] = {
      {"both within t1 of p1", near, 0.05, 1, 1, 0.01},
      {"sample within, closest point not", near, 0.005, 1, 0, 0.01},
      {"no vertex near", far, 0.05, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int same = -1;
    double dev = -1.0;
    ASSERT_EQ(CoincEdgCrvDev(a, b, &c.p1, &far, 1e-3, c.t1, 0.0, 1, c.measure, &same, &dev), 0);
    EXPECT_EQ(same, c.same);
    EXPECT_NEAR(dev, c.dev, 1e-12);
  }
  // Level 0 compares nothing; a level past the cap is sampled at 2^20 (the
  // first rejected sample ends it without the measure flag).
  int same = 0;
  double dev = -1.0;
  ASSERT_EQ(CoincEdgCrvDev(a, b, &far, &far, 1e-3, 0.0, 0.0, 0, 1, &same, &dev), 0);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(dev, 0.0);
  // Both vertex tolerances are 0 and every point of a is at least 0.01 from b, ten times the
  // tolerance, so the first sample already decides. An uncapped 2^40 would not fit a 32-bit count.
  ASSERT_EQ(CoincEdgCrvDev(a, b, &far, &far, 1e-3, 0.0, 0.0, 40, 0, &same, &dev), 0);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(CoincEdgCrvDev(nullptr, b, &far, &far, 1e-3, 0.0, 0.0, 1, 0, &same, &dev), 1);
  JkCrvFree(&a);
  JkCrvFree(&b);
}

TEST_F(TableTest, PairCheckOfCurvesThatCannotCoincide) {
  JsNurbCurv* c3 = MakeLine3({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* c2 = MakeLine2({0, 0}, {1, 0});
  JsNurbCurv* apart = MakeLine3({0, 5, 0}, {1, 5, 0});
  const double r[2] = {0.0, 1.0};
  struct Case {
    const char* name;
    JsNurbCurv* other;
    int measure;
    double dev;
  };
  // A pair ruled out before sampling has no distance to report: 1e20 is given when measuring was
  // asked for, and 0 otherwise. The last pair has equal dimensions, but its boxes are 5 apart in y
  // against a tolerance of 1e-3.
  const Case cases[] = {
      {"dimensions differ, measured", c2, 1, 1e20},
      {"dimensions differ", c2, 0, 0.0},
      {"boxes apart, measured", apart, 1, 1e20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsGeomEnt a = CurveEnt(c3), b = CurveEnt(c.other);
    int same = -1;
    double dev = -1.0;
    CoincEdgPairChk(t.get(), 0, 0, &a, r, &b, r, 3, 1e-3, c.measure, &same, &dev);
    EXPECT_EQ(same, 0);
    EXPECT_EQ(dev, c.dev);
  }
  JkCrvFree(&c3);
  JkCrvFree(&c2);
  JkCrvFree(&apart);
}

TEST_F(TableTest, PairCheckOfOneCurveInOppositeSense) {
  JsNurbCurv* fwd = MakeLine3({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* rev = MakeLine3({1, 0, 0}, {0, 0, 0});
  const JsGeomEnt a = CurveEnt(fwd), b = CurveEnt(rev);
  const double r1[2] = {0.2, 0.7};
  // The reversed line is at x = 1 - t, so the range 0.2 to 0.7 on the first line is 0.8 to 0.3 on
  // the second. Both ranges then run from x = 0.2 to x = 0.7, and the pair matches without any
  // vertices, which are given as -1.
  const double mirrored[2] = {0.8, 0.3};
  int same = 0;
  double dev = -1.0;
  CoincEdgPairChk(t.get(), -1, -1, &a, r1, &b, mirrored, 3, 1e-6, 1, &same, &dev);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(dev, 0.0);
  // The same under its sewing name, as a status.
  same = 0;
  dev = -1.0;
  EXPECT_EQ(CrvSameAtVtxs(t.get(), -1, -1, &a, r1, &b, mirrored, 3, 1e-6, 1, &same, &dev), 0);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(dev, 0.0);
  // The odd start value shows that the flag is cleared to 0 even when the call fails on a null
  // range.
  same = 5;
  EXPECT_EQ(CrvSameAtVtxs(t.get(), -1, -1, &a, nullptr, &b, mirrored, 3, 1e-6, 1, &same, &dev), 1);
  EXPECT_EQ(same, 0);
  JkCrvFree(&fwd);
  JkCrvFree(&rev);
}

TEST_F(TableTest, PairCheckSamplesWhatItCannotMatchByRange) {
  // Two vertices at the ends of [0, 1] on the x axis; the curves are free
  // lines: the same line, and a parallel one 0.0015 away (within the box
  // test's reach of 2 t, beyond t).
  Builder b(t.get());
  const int v0 = b.Vertex({0, 0, 0}), v1 = b.Vertex({1, 0, 0});
  // The vertex tolerances are made tiny so that they cannot excuse a sample near the ends.
  At<JsVertex>(t->tbl_vrtx, v0)->tol = 1e-6;
  At<JsVertex>(t->tbl_vrtx, v1)->tol = 1e-6;
  JsNurbCurv* a = FreeLine({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* same = FreeLine({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* off = FreeLine({0, 0.0015, 0}, {1, 0.0015, 0});
  const double r[2] = {0.0, 1.0};
  const double shifted[2] = {0.0, 0.5};
  struct Case {
    const char* name;
    JsNurbCurv* other;
    const double* r2;
    int v2, level, coincident;
    double dev;
  };
  // Level 2 samples the first curve at 0.25, 0.5 and 0.75. Against the half range the first two
  // lie on the other curve, and the third is nearest to its end at 0.5, hence 0.25. At level 0 no
  // sample is taken, so the parallel line that fails at level 2 is accepted with deviation 0.
  const Case cases[] = {
      {"half of the same line: the sample at 0.75 is 0.25 off", same, shifted, v1, 2, 0, 0.25},
      {"a line 0.0015 away", off, r, v1, 2, 0, 0.0015},
      {"two vertices, level 0", off, r, v1, 0, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(c.other);
    int co = -1;
    double dev = -1.0;
    CoincEdgPairChk(t.get(), v0, c.v2, &ea, r, &eb, c.r2, c.level, 1e-3, 1, &co, &dev);
    EXPECT_EQ(co, c.coincident);
    EXPECT_NEAR(dev, c.dev, 1e-9);
  }
  JkCrvFree(&a);
  JkCrvFree(&same);
  JkCrvFree(&off);
}

// The walk is given three callables: one builds the table, one runs the merge and answers its
// status, and one checks the table that is left.
TEST(CoincEdgMrgDegenWalk, AFailureLeavesTheEdgesWholeOrMerged) {
  FailWalk(
      "CoincEdgMrgDegen", [](JsApplTopTable* tt) { return MakeTwoPoles(tt); },
      [](JsApplTopTable* tt, const TwoPoles&) {
        JsListObj* pairs = nullptr;
        const int st = CoincEdgMrgDegen(tt, nullptr, 1e-6, &pairs);
        // The list is released whatever the status, so a run that fails does not leave it behind.
        JkListDel(&pairs);
        return st;
      },
      [](JsApplTopTable* tt, const TwoPoles& r) {
        // Either nothing merged, or the second edge went into the first.
        const JsEdge* second = At<JsEdge>(tt->tbl_edge, r.degen[1]);
        const int uses = JkTtCount(At<JsEdge>(tt->tbl_edge, r.degen[0])->list_img);
        // The use count and the mark must change together. Two uses with the second edge still
        // live would give one pre-edge to two edges; one use with it DELETED would lose a
        // pre-edge.
        EXPECT_EQ(uses, second->mod == JK_TT_DELETED ? 2 : 1);
      });
}
