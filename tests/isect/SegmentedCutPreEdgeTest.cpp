// Cut-edge break points and intervals, the merge predicates of break-point
// kinds, and the construction of segmented cut pre-edges from their
// intersection records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "IsectFixture.h"
#include "isect/SegmentedCutPreEdge.h"
#include "table/TopoInit.h"

using namespace isecttest;

namespace {

// Drives the cut-edge and pre-edge split types on small fixtures and compares whole lists of
// break-point kinds and interval locations. Each segmented pre-edge is built from the intersection
// records present at that moment, so the tests add records and change flags first and construct
// afterwards. N break points enclose N - 1 intervals, with kind 0 first and kind 1 last.
// Feature-version rules are checked by holding an FtrVersion while the calls under test run.
const std::string kCe = "src/isect_tab/cut_edge_split/CutEdgeBreakPt";

// Kinds in break-point order, so one comparison checks the count, the sorting and the
// classification together.
std::vector<int> Kinds(const SegmentedCutPreEdge& s) {
  std::vector<int> k;
  for (const CutPreEdgeBreakPt& b : s.breakPts) k.push_back(b.kind);
  return k;
}

// A cut line across square 0 at v = 0.5 from u = -0.5 to 1.5 (t = (u + 0.5) / 2).
struct Across {
  // The member order matters: w wraps the table inside f, and p is made through w with the shell
  // and face of f, so f must be initialised first and p after w.
  Isect f;
  YeShapeIsectWrapper w{&f.tab};
  int p = AddLine(w, {-0.5, 0.5}, {1.5, 0.5}, {f.sq.shell, f.sq.face[0]});
  JsXRef2 left{f.sq.loop[0], 3}, right{f.sq.loop[0], 1};
  int Record(double t, double s, JsXRef2 xref, int overlap = 0) {
    // The u value inverts the line's parametrisation: t = 0.25 gives u = 0 on the left side, t =
    // 0.75 gives u = 1 on the right side.
    JsCutUvIsect r = Rec(t, s, {2 * t - 0.5, 0.5}, p, xref);
    r.overlap = overlap;
    return AddRec(w, r);
  }
};

}  // namespace

TEST(CutEdgeBreakPt, EndsAndPreEdgePoints) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  const CutEdgeBreakPt s0(w, 0, false), s1(w, 0, true), p0(w, 1, false), p1(w, 1, true);
  EXPECT_EQ(s0.t, 0.0);
  EXPECT_EQ(s1.t, 1.0);
  EXPECT_EQ(s1.pnt.y, 1.0);
  EXPECT_EQ(s1.prePnt.y, 1.0);
  EXPECT_EQ(s1.kind, JK_BP_END);
  EXPECT_EQ(s1.preEdge, -1);
  // 1e20 stands for "no value": an end of the cut edge has no pre-edge, hence no parameter or (u,
  // v) point on one.
  EXPECT_EQ(s1.preT, 1e20);
  EXPECT_EQ(s1.preUv.u, 1e20);
  // A point cut edge: one point, the two parameters of t_range.
  EXPECT_EQ(p0.t, 0.0);
  EXPECT_EQ(p1.t, 1.0);
  EXPECT_EQ(p1.pnt.x, 1.0);
  EXPECT_EQ(p1.pnt.y, 0.0);

  CutPreEdgeBreakPt bp(f.t.get(), &w, 0, 1);
  // In a pre-edge break point s is the parameter on the cut edge and t the one on the pre-edge.
  // The cut-edge break point swaps the roles: its t becomes 0.25 and its preT 0.75.
  bp.s = 0.25;
  bp.t = 0.75;
  bp.isect = 1;
  bp.kind = JK_BP_BOUNDARY;
  const CutEdgeBreakPt c(w, 0, 3, bp);
  EXPECT_EQ(c.t, 0.25);
  EXPECT_EQ(c.pnt.y, 0.25);
  EXPECT_EQ(c.preT, 0.75);
  EXPECT_EQ(c.preEdge, 3);
  EXPECT_EQ(c.isect, 1);
  EXPECT_EQ(c.kind, JK_BP_BOUNDARY);
  EXPECT_EQ(c.prePnt.y, 1.0);
  EXPECT_EQ(CutEdgeBreakPt(w, 1, 0, bp).pnt.x, 1.0);

  // A geometry type the constructors do not accept makes both throw, each with its own line and
  // message. The type is put back at the end, before the fixture is torn down.
  f.edge(0)->geom.type = 5;
  EXPECT_EQ(Thrown([&] { CutEdgeBreakPt(w, 0, true); }), std::make_pair(kCe, 41));
  EXPECT_EQ(Message([&] { CutEdgeBreakPt(w, 0, true); }), "Bad CutEdge geometry");
  EXPECT_EQ(Thrown([&] { CutEdgeBreakPt(w, 0, 0, bp); }), std::make_pair(kCe, 79));
  EXPECT_EQ(Message([&] { CutEdgeBreakPt(w, 0, 0, bp); }), "CutEdge geometry is not a curve");
  f.edge(0)->geom.type = JK_ISECT_GEOM_CURVE;
}

TEST(CutEdgeBreakPt, KindPredicatesByFeatureVersion) {
  struct Case {
    int version, a, b;
    bool compatible, precedes;
  };
  // Some pairs appear under two versions: 3 before 2 is incompatible and ordered at 1800 but
  // compatible at 1810, and so is 6 before 5. In no row do both predicates hold, so a compatible
  // pair never has a preceding kind here.
  const Case cases[] = {
      {1800, 3, 4, true, false}, {1800, 4, 3, true, false},  {1800, 3, 2, false, true}, {1800, 2, 3, false, false},
      {1800, 5, 5, true, false}, {1800, 5, 6, false, false}, {1800, 6, 5, false, true}, {1800, 0, 7, false, true},
      {1800, 0, 2, true, false}, {1810, 3, 2, true, false},  {1810, 6, 5, true, false}, {2300, 5, 0, true, false},
  };
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    EXPECT_EQ(BreakPtKindsCompatible(c.a, c.b), c.compatible) << c.version << " " << c.a << " " << c.b;
    EXPECT_EQ(BreakPtKindPrecedes(c.a, c.b), c.precedes) << c.version << " " << c.a << " " << c.b;
  }
}

TEST(CutEdgeBreakPt, IntervalsRecordEdgesAndCutEdges) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  CutEdgeInterval iv;
  EXPECT_EQ(iv.loc, JK_LOC_IN);
  // Even an empty list turns the interval ON; the call itself sets the location, not the entries.
  iv.AddCoincidentEdges(f.t.get(), {});
  EXPECT_EQ(iv.loc, JK_LOC_ON);
  EXPECT_TRUE(iv.coincidentEdges.empty());
  const JsXRef2 pe1{f.sq.loop[0], 1}, pe2{f.sq.loop[0], 2}, pe3{f.sq.loop[0], 3};
  const int e1 = At<JsPreEdge>(At<JsLoop>(f.t.get()->tbl_loop, f.sq.loop[0])->list_uvcv, 1)->edg_indx;
  iv.AddCoincidentEdges(f.t.get(), {pe1});
  EXPECT_FALSE(iv.severalPreEdges);
  // Three pre-edges leave just e1 in the list; severalPreEdges is what records that more than one
  // was given.
  iv.AddCoincidentEdges(f.t.get(), {pe1, pe2, pe3});
  EXPECT_EQ(iv.coincidentEdges, (std::vector<int>{e1}));
  EXPECT_TRUE(iv.severalPreEdges);
  CutPreEdgeInterval pi;
  // Three pre-images yield two cut edges, so the result is not one entry per pre-image.
  pi.coincidentCutPreEdges = {2, 0, 1};
  iv.AddCoincidentCutEdges(w, 0, pi);
  EXPECT_EQ(iv.coincidentCutEdges, (std::vector<int>{1, 0}));

  const std::string text = Written([&](std::FILE* file) {
    std::FILE* saved = JgTopoDbgFileDesc;
    // Dump writes to this global stream, so it is redirected for the capture and restored before
    // the captured file goes away.
    JgTopoDbgFileDesc = file;
    for (int loc : {JK_LOC_OUT, JK_LOC_TINY, JK_LOC_ON}) {
      iv.loc = loc;
      iv.Dump();
    }
    JgTopoDbgFileDesc = saved;
  });
  // The lists are filled for all three dumps, yet they are printed for ON alone.
  EXPECT_EQ(text, " OUT\nTINY\n ON\n        1 Coincident Edges: " + std::to_string(e1) +
                      " \n        2 Coincident Cut Edges: 1 0 \n");
}

TEST(SegmentedCutPreEdge, WithoutRecordsOneInterval) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  // Pre-image 1 has no list; then as ON along its pre-edge; pre-image 2 an empty list.
  SegmentedCutPreEdge none(f.t.get(), &w, 1, 0, 1e-6);
  EXPECT_EQ(Kinds(none), (std::vector<int>{0, 1}));
  EXPECT_EQ(Locs(none), (std::vector<int>{JK_LOC_UNKNOWN}));
  // With on_pedge set the single interval needs no classification: it starts ON and names pedge[0]
  // as its coincident pre-edge.
  f.pre(1)->on_pedge = 1;
  f.pre(1)->pedge[0] = {f.sq.loop[1], 3};
  SegmentedCutPreEdge on(f.t.get(), &w, 1, 0, 1e-6);
  EXPECT_EQ(Locs(on), (std::vector<int>{JK_LOC_ON}));
  ASSERT_EQ(on.intervals[0].coincidentPreEdges.size(), 1u);
  EXPECT_EQ(on.intervals[0].coincidentPreEdges[0].a, f.sq.loop[1]);
  EXPECT_EQ(on.intervals[0].coincidentPreEdges[0].b, 3);
  // A list that exists but holds nothing must behave like no list at all.
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &f.pre(2)->list_isect), 0);
  SegmentedCutPreEdge empty(f.t.get(), &w, 2, 0, 1e-6);
  EXPECT_EQ(Locs(empty), (std::vector<int>{JK_LOC_UNKNOWN}));
  EXPECT_EQ(empty.onBound, 0);
}

TEST(SegmentedCutPreEdge, BreakPointsOfTheRecordsInParameterOrder) {
  struct Case {
    const char* name;
    int degen, version, keepOut;
    std::vector<int> kinds;
  };
  // A cut edge flagged degen ignores its records at 2100. At 2300 they count, unless keepOut is
  // set.
  const Case cases[] = {
      {"records", 0, 2000, 0, {0, 2, 5, 5, 2, 1}},
      {"point-made, old", 1, 2100, 0, {0, 1}},
      {"point-made, keepOut", 1, 2300, 1, {0, 1}},
      {"point-made", 1, 2300, 0, {0, 2, 5, 5, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Across a;
    FtrVersion v(c.version);
    a.w.CutEdgeAt(2).degen = c.degen;
    // Added out of order on purpose: the constructor has to sort by t.
    a.Record(0.75, 0.5, a.right);
    a.Record(0.25, 0.5, a.left);
    // A self-intersection at t 0.4 and s 0.6.
    a.Record(0.4, 0.6, {-1, a.p});
    SegmentedCutPreEdge s(a.f.t.get(), &a.w, a.p, c.keepOut, 1e-6);
    EXPECT_EQ(Kinds(s), c.kinds);
    EXPECT_EQ(s.intervals.size(), s.breakPts.size() - 1);
    if (c.kinds.size() == 6) {
      const double ts[6] = {0, 0.25, 0.4, 0.6, 0.75, 1};
      for (int k = 0; k < 6; ++k) EXPECT_EQ(s.breakPts[k].t, ts[k]);
      // One self-intersection record supplies two break points, one at its t (0.4) and one at its
      // s (0.6), both pointing back to the same record.
      EXPECT_EQ(s.breakPts[2].isect, s.breakPts[3].isect);
      // The record's own s is 0.5, measured on the right side. The break point's s is measured on
      // the cut edge, which this line follows at equal parameters, hence 0.75.
      EXPECT_NEAR(s.breakPts[4].s, 0.75, 1e-9);
    }
  }
}

TEST(SegmentedCutPreEdge, OverlapPairsMarkTheIntervalsBetween) {
  Across a;
  // A lone overlap end adds nothing; a pair on the right side, given end
  // first, becomes break points 3 and 4 around its intervals.
  a.Record(0.1, 0.3, a.left, 1);
  a.Record(0.9, 0.7, a.right, 1);
  a.Record(0.6, 0.4, a.right, 1);
  // A crossing inside the stretch splits it.
  a.Record(0.8, 0.5, {-1, 1});
  SegmentedCutPreEdge s(a.f.t.get(), &a.w, a.p, 0, 1e-6);
  // The break points lie at t = 0, 0.6, 0.8, 0.9 and 1. The pair is ordered by t although 0.9 was
  // recorded first, and the lone overlap at 0.1 is absent.
  EXPECT_EQ(Kinds(s), (std::vector<int>{0, 3, 5, 4, 1}));
  EXPECT_EQ(Locs(s), (std::vector<int>{JK_LOC_UNKNOWN, JK_LOC_ON, JK_LOC_ON, JK_LOC_UNKNOWN}));
  for (int k : {1, 2}) {
    ASSERT_EQ(s.intervals[k].coincidentPreEdges.size(), 1u);
    EXPECT_EQ(s.intervals[k].coincidentPreEdges[0].b, 1);
  }
  // An overlap with another pre-image marks the coincidence only.
  Across b;
  b.Record(0.2, 0.1, {-1, 0}, 1);
  b.Record(0.5, 0.4, {-1, 0}, 1);
  SegmentedCutPreEdge o(b.f.t.get(), &b.w, b.p, 0, 1e-6);
  EXPECT_EQ(Kinds(o), (std::vector<int>{0, 6, 7, 1}));
  // Running along another pre-image does not say where the interval lies against the face, so its
  // location stays unknown until it is classified.
  EXPECT_EQ(Locs(o), (std::vector<int>{JK_LOC_UNKNOWN, JK_LOC_UNKNOWN, JK_LOC_UNKNOWN}));
  EXPECT_EQ(o.intervals[1].coincidentCutPreEdges, (std::vector<int>{0}));
  EXPECT_TRUE(o.intervals[0].coincidentCutPreEdges.empty());
}

TEST(SegmentedCutPreEdge, InsertionAfterEqualsAndCutEdgeRanges) {
  Across a;
  SegmentedCutPreEdge s(a.f.t.get(), &a.w, a.p, 0, 1e-6);
  CutPreEdgeBreakPt bp = s.breakPts[0];
  bp.t = 0.5;
  bp.s = 0.5;
  bp.isect = 7;
  s.InsertBreakPt(bp);
  s.intervals[1].loc = JK_LOC_OUT;
  // An equal parameter goes after the existing point, so this splits interval 1, and both halves
  // inherit its OUT.
  bp.isect = 8;
  s.InsertBreakPt(bp);
  ASSERT_EQ(s.breakPts.size(), 4u);
  EXPECT_EQ(s.breakPts[1].isect, 7);
  EXPECT_EQ(s.breakPts[2].isect, 8);
  EXPECT_EQ(Locs(s), (std::vector<int>{JK_LOC_UNKNOWN, JK_LOC_OUT, JK_LOC_OUT}));
  // At the end parameter: before the end, which stays last.
  bp.t = 1.0;
  bp.isect = 9;
  s.InsertBreakPt(bp);
  EXPECT_EQ(s.breakPts[3].isect, 9);
  EXPECT_EQ(s.breakPts[4].kind, JK_BP_END);
  // Only t was moved to 1.0 for the last insertion; its s is still 0.5. The s values are therefore
  // 0, 0.5, 0.5, 0.5, 1, and 0.6 to 0.9 falls into interval 3.
  EXPECT_EQ(s.IntervalAtCutEdgeRange(0.6, 0.9), 3);
  EXPECT_EQ(s.IntervalAtCutEdgeRange(0.2, 0.4), 0);
  // A range wholly before the cut edge's start yields interval 0 rather than an error.
  EXPECT_EQ(s.IntervalAtCutEdgeRange(-1.0, -0.5), 0);
  // Against the cut edge the parameters fall along the pre-edge.
  a.w.CutPreImgAt(a.p).same_dir = -1;
  // The s values now run 1, 0.5, 0.5, 0, 0, so 0.6 to 0.9 lies in interval 0 and 0.1 to 0.4 in
  // interval 2.
  for (CutPreEdgeBreakPt& b : s.breakPts) b.s = 1.0 - b.t;
  EXPECT_EQ(s.IntervalAtCutEdgeRange(0.6, 0.9), 0);
  EXPECT_EQ(s.IntervalAtCutEdgeRange(0.1, 0.4), 2);
  CutPreEdgeInterval out;
  EXPECT_EQ(s.IntervalCopy(1, out).loc, JK_LOC_OUT);
}
