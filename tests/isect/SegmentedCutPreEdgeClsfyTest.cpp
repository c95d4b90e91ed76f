// The classification of segmented cut pre-edges against their face
// (crossings, sampling, tiny and OUT rules by feature version) and its
// clean-up (corner fix-up, ON runs over tiny intervals).
#include <gtest/gtest.h>

#include "IsectFixture.h"
#include "isect/SegmentedCutPreEdge.h"
#include "table/TtAttr.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

// A cut line a-b on square 0 of the two-square fixture, with its records.
struct Line {
  Isect f;
  YeShapeIsectWrapper w{&f.tab};
  int p;
  JsPoint2 a, b;
  Line(JsPoint2 a0, JsPoint2 b0) : p(AddLine(w, a0, b0, {f.sq.shell, f.sq.face[0]})), a(a0), b(b0) {}
  JsXRef2 pe(int k) const { return {f.sq.loop[0], k}; }
  int Record(double t, double s, JsXRef2 xref, int overlap = 0) {
    JsCutUvIsect r = Rec(t, s, {a.u + t * (b.u - a.u), a.v + t * (b.v - a.v)}, p, xref);
    r.overlap = overlap;
    return AddRec(w, r);
  }
  // The segmented cut pre-edge classified against the cut edge's own ends
  // (one cut-edge interval IN).
  SegmentedCutPreEdge Classified(int keepOut, bool* rebuild = nullptr) {
    SegmentedCutPreEdge s(f.t.get(), &w, p, keepOut, kTol);
    const int ce = w.CutPreImgAtConst(p).cut_edge_indx;
    const std::vector<CutEdgeBreakPt> bps = {CutEdgeBreakPt(w, ce, false), CutEdgeBreakPt(w, ce, true)};
    const std::vector<CutEdgeInterval> ivs(1);
    const bool r = s.Classify(kTol, bps, ivs, keepOut, 1);
    if (rebuild) *rebuild = r;
    return s;
  }
};

}  // namespace

TEST(SegmentedCutPreEdgeClsfy, CrossingsAlternateAndKeepOutDecidesOut) {
  struct Case {
    int version, keepOut;
    bool attr;
    std::vector<int> locs;
  };
  const Case cases[] = {
      {2000, 1, false, {JK_LOC_OUT, JK_LOC_IN, JK_LOC_OUT}},
      {2000, 0, false, {JK_LOC_IN, JK_LOC_IN, JK_LOC_IN}},
      {2200, 0, true, {JK_LOC_IN, JK_LOC_IN, JK_LOC_IN}},
      {2210, 0, true, {JK_LOC_OUT, JK_LOC_IN, JK_LOC_OUT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " keepOut " << c.keepOut << " attr " << c.attr);
    Line l({-0.5, 0.5}, {1.5, 0.5});
    FtrVersion v(c.version);
    l.Record(0.25, 0.5, l.pe(3));
    l.Record(0.75, 0.5, l.pe(1));
    if (c.attr) {
      JsFace* fc = At<JsFace>(At<JsShell>(l.f.t.get()->tbl_shell, l.f.sq.shell)->list_face, l.f.sq.face[0]);
      ASSERT_EQ(TtBaseAddAttr(fc, JkTtAttr(4, 23, 0)), 0);
    }
    EXPECT_EQ(Locs(l.Classified(c.keepOut)), c.locs);
  }
}

TEST(SegmentedCutPreEdgeClsfy, SamplesDecideIntervalsWithoutCrossings) {
  struct Case {
    const char* name;
    JsPoint2 a, b;
    int version, degenBottom, onBound, degenCut;
    int loc;
  };
  const Case cases[] = {
      {"inside", {0.2, 0.5}, {0.8, 0.5}, 2000, 0, 0, 0, JK_LOC_IN},
      {"outside", {2.5, 0.5}, {2.8, 0.5}, 2000, 0, 0, 0, JK_LOC_OUT},
      {"inside on the boundary", {0.2, 0.5}, {0.8, 0.5}, 2000, 0, 1, 0, JK_LOC_OUT},
      {"along the bottom", {0.2, 0.0}, {0.8, 0.0}, 2000, 0, 0, 0, JK_LOC_ON},
      {"along a pole, old", {0.2, 0.0}, {0.8, 0.0}, 1900, 1, 0, 0, JK_LOC_ON},
      {"along a pole", {0.2, 0.0}, {0.8, 0.0}, 1910, 1, 0, 0, JK_LOC_IN},
      {"point-made", {2.5, 0.5}, {2.8, 0.5}, 2000, 0, 0, 1, JK_LOC_IN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line l(c.a, c.b);
    FtrVersion v(c.version);
    const int bottom = At<JsPreEdge>(At<JsLoop>(l.f.t.get()->tbl_loop, l.f.sq.loop[0])->list_uvcv, 0)->edg_indx;
    if (c.degenBottom) At<JsEdge>(l.f.t.get()->tbl_edge, bottom)->type = JK_EDG_DEGEN;
    l.w.CutPreImgAt(l.p).on_bound = c.onBound;
    l.w.CutEdgeAt(2).degen = c.degenCut;
    const SegmentedCutPreEdge s = l.Classified(1);
    ASSERT_EQ(Locs(s), (std::vector<int>{c.loc}));
    if (c.loc == JK_LOC_ON) {
      ASSERT_EQ(s.intervals[0].coincidentPreEdges.size(), 1u);
      EXPECT_EQ(s.intervals[0].coincidentPreEdges[0].b, 0);
    }
  }
}

TEST(SegmentedCutPreEdgeClsfy, CloseRecordsMakeATinyInterval) {
  Line l({-0.5, 0.5}, {1.5, 0.5});
  FtrVersion v(2000);
  l.Record(0.25, 0.5, l.pe(3));
  l.Record(0.25 + 1e-9, 0.5, l.pe(3));
  l.Record(0.75, 0.5, l.pe(1));
  EXPECT_EQ(Locs(l.Classified(1)), (std::vector<int>{JK_LOC_OUT, JK_LOC_TINY, JK_LOC_IN, JK_LOC_OUT}));
  // Cut-edge intervals all OUT make the pre-edge's interval OUT.
  SegmentedCutPreEdge s(l.f.t.get(), &l.w, l.p, 1, kTol);
  const std::vector<CutEdgeBreakPt> bps = {CutEdgeBreakPt(l.w, 2, false), CutEdgeBreakPt(l.w, 2, true)};
  std::vector<CutEdgeInterval> ivs(1);
  ivs[0].loc = JK_LOC_OUT;
  s.MarkOutFromCutEdge(bps, ivs);
  for (const CutPreEdgeInterval& iv : s.intervals) EXPECT_EQ(iv.loc, JK_LOC_OUT);
}

TEST(SegmentedCutPreEdgeClean, ACornerOnTwoPreEdgesMovesItsRecords) {
  Line l({-0.5, 0.5}, {1.5, 0.5});
  FtrVersion v(2100);
  // Overlaps with the bottom (ending just before its end) and the right
  // side (starting just after its start) that nest: interval 2 runs along both.
  const int r0 = l.Record(0.30, 1.0 - 1e-7, l.pe(0), 1);
  const int r1 = l.Record(0.45, 1.0 - 5e-8, l.pe(0), 1);
  const int r2 = l.Record(0.35, 1e-8, l.pe(1), 1);
  const int r3 = l.Record(0.50, 2e-8, l.pe(1), 1);
  EXPECT_EQ(r3, r2 + 1);
  bool rebuild = false;
  l.Classified(1, &rebuild);
  EXPECT_TRUE(rebuild);
  EXPECT_EQ(l.w.IsectRecAt(r1).s, 1.0);
  EXPECT_EQ(l.w.IsectRecAt(r1).overlap, 0);
  EXPECT_EQ(l.w.IsectRecAt(r2).s, 0.0);
  EXPECT_EQ(l.w.IsectRecAt(r2).overlap, 0);
  EXPECT_EQ(l.w.IsectRecAt(r0).overlap, 1);
  EXPECT_EQ(Ints(l.w.CutPreImgAt(l.p).list_isect), (std::vector<int>{r1, r2}));
  // Built again from the changed records: no corner is left to fix.
  l.Classified(1, &rebuild);
  EXPECT_FALSE(rebuild);
  // Two pre-edges that do not follow each other are left alone.
  SegmentedCutPreEdge s(l.f.t.get(), &l.w, l.p, 1, kTol);
  s.intervals[0].coincidentPreEdges = {l.pe(0), l.pe(2)};
  EXPECT_FALSE(s.FixCornerOnInterval(kTol, JsGeomEnt{}, {l.f.sq.shell, l.f.sq.face[0]}, 0));
}

TEST(SegmentedCutPreEdgeClean, OnRunsOverTinyIntervalsMerge) {
  struct Case {
    int version;
    double gap;        // s apart of the two records around the tiny interval
    size_t intervals;  // left after the merge
  };
  const Case cases[] = {{1910, 1e-8, 1}, {1910, 0.5, 3}, {1800, 1e-8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " gap " << c.gap);
    Line l({0.1, 0.0}, {0.9, 0.0});
    FtrVersion v(c.version);
    l.Record(0.4, 0.42, l.pe(0));
    l.Record(0.4 + 1e-8, 0.42 + c.gap, l.pe(0));
    SegmentedCutPreEdge s(l.f.t.get(), &l.w, l.p, 1, kTol);
    ASSERT_EQ(s.intervals.size(), 3u);
    for (int k : {0, 2}) s.intervals[k].AddCoincidentPreEdgeFirst(l.pe(0));
    s.intervals[1].loc = JK_LOC_TINY;
    std::vector<int> marks(3, 0);
    s.MergeOnRunsOverTiny(kTol, marks);
    EXPECT_EQ(s.intervals.size(), c.intervals);
    EXPECT_EQ(s.breakPts.size(), c.intervals + 1);
    EXPECT_EQ(marks.size(), c.intervals);
    EXPECT_EQ(s.intervals[0].loc, JK_LOC_ON);
    EXPECT_EQ(s.NextNonTinyLoc(0), c.intervals == 1 ? JK_LOC_END : JK_LOC_ON);
  }
}

TEST(SegmentedCutPreEdgeClean, AShortIntervalLosesTheBreakPointThatDoesNotMeet) {
  struct Case {
    const char* name;
    double s2;  // the second record's s on the right side: 0.5 meets the cut there
    std::vector<int> locs;
    int second;  // the record of break point 1 afterwards (-1: the first one stays)
  };
  const Case cases[] = {
      {"only the end meets", 0.5, {JK_LOC_IN, JK_LOC_OUT}, 1},
      {"neither meets", 0.5 + 5e-8, {JK_LOC_IN, JK_LOC_TINY, JK_LOC_OUT}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line l({-0.5, 0.5}, {1.5, 0.5});
    FtrVersion v(2000);
    // Two records 8e-7 apart in model space at the right side, close along
    // it too; the first lies off the side (its point there is not the cut's).
    const int r1 = l.Record(0.75 - 4e-7, 0.5 + 2e-9, l.pe(1));
    const int r2 = l.Record(0.75, c.s2, l.pe(1));
    const SegmentedCutPreEdge s = l.Classified(1);
    EXPECT_EQ(Locs(s), c.locs);
    ASSERT_GE(s.breakPts.size(), 3u);
    EXPECT_EQ(s.breakPts[1].isect, c.second == 1 ? r2 : r1);
  }
}
