// The edge match table of sew close: its making from the open edges of a
// table, the sampling and polyline helpers, the overlap walk, the
// deviation, the best partner, the segment cut, the matching pass and the
// dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FailWalk.h"
#include "SewFixtures.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "sew/EdgMatchTbl.h"

namespace {

using namespace tttest;

// The match tolerance for one scope.
struct MatchTol {
  // Members are initialised before the constructor body runs, so this holds the old global value.
  // The destructor puts it back even when an ASSERT leaves the test early, and nested scopes
  // unwind in the right order.
  double saved = JgSewCloseMatchTol;
  explicit MatchTol(double v) { JgSewCloseMatchTol = v; }
  ~MatchTol() { JgSewCloseMatchTol = saved; }
};

// An owned degree-1 curve through the points, parameterised over [0, 1]
// with its knots evenly spaced.
JsNurbCurv* PolyCrv(const std::vector<JsPoint>& p) {
  // Needs at least two points, since the knot step divides by n - 1. A degree-1 curve has n + 2
  // knots with the end ones doubled: five points give 0, 0, 0.25, 0.5, 0.75, 1, 1.
  const int n = static_cast<int>(p.size());
  std::vector<double> knots = {0.0};
  for (int i = 0; i < n; ++i) knots.push_back(static_cast<double>(i) / (n - 1));
  knots.push_back(1.0);
  std::vector<double> cps;
  for (const JsPoint& q : p) cps.insert(cps.end(), {q.x, q.y, q.z});
  JsNurbCurv c{};
  c.kind = 13;
  // The knots and control points belong to the local vectors, so c only borrows them. What is
  // returned has to be a copy, because the vectors are gone once the function ends.
  c.flags = JK_NRB_BORROWED;
  c.kv.degree = 1;
  c.kv.nknots = static_cast<int>(knots.size());
  c.kv.knots = knots.data();
  c.kv.t0 = 0.0;
  c.kv.t1 = 1.0;
  c.stride = 3;
  c.ncp = n;
  c.cps = cps.data();
  c.app.kind = -1;
  EXPECT_EQ(JkBndBoxMk(3, c.ncp, c.cps, c.box), 0);
  return JkCrvCpy(&c);
}

// A match table made by hand: one entry per curve (edge k, vertices 2k and
// 2k + 1), each with one open segment over the curve's range; the table
// owns the curves and is released at the end of the scope.
struct HandTbl {
  // The entries and segments come from JkMemAlloc because SewCloseDelTbl releases them in the
  // destructor. The curves are taken over as well, so a caller must not free a curve it has passed
  // in.
  JsEdgMatchTbl tbl{};
  explicit HandTbl(const std::vector<JsNurbCurv*>& crvs) {
    const int n = static_cast<int>(crvs.size());
    EXPECT_EQ(JkMemAlloc(sizeof(JsEdgMatchEnt) * static_cast<size_t>(n), reinterpret_cast<void**>(&tbl.ent)), 0);
    tbl.num_edg = n;
    for (int k = 0; k < n; ++k) {
      JsEdgMatchEnt& e = tbl.ent[k];
      // The allocated memory is overwritten with a zeroed entry first, so that fields not set
      // below, such as the status, have a known value.
      e = JsEdgMatchEnt{};
      e.edg = k;
      e.lp = -1;
      e.pedg = -1;
      e.vtx[0] = 2 * k;
      e.vtx[1] = 2 * k + 1;
      e.crv = crvs[static_cast<size_t>(k)];
      EXPECT_EQ(JkMemAlloc(sizeof(JsEdgMatchSeg), reinterpret_cast<void**>(&e.seg)), 0);
      e.num_seg = 1;
      JsEdgMatchSeg& s = e.seg[0];
      s = JsEdgMatchSeg{};
      // An open segment names itself: mt_edg is its own entry and mt_seg, zero here, its own
      // position. Once matched, the two name the partner instead.
      s.mt_edg = k;
      s.edg = -1;
      s.vtx[0] = e.vtx[0];
      s.vtx[1] = e.vtx[1];
      s.bnds[0] = e.crv->kv.t0;
      s.bnds[1] = e.crv->kv.t1;
      s.num_pnt = JK_EMT_SAMPLES;
      EXPECT_EQ(CrvSampleRange(e.crv, s.bnds, s.num_pnt, &s.pnt, &s.d_len), 0);
    }
  }
  ~HandTbl() { SewCloseDelTbl(&tbl); }
  JsEdgMatchSeg& Seg(int e, int j) { return tbl.ent[e].seg[j]; }
};

JsNurbCurv* Line(JsPoint a, JsPoint b) { return MakeLine3(a, b); }

// A matched piece of a segment over [a, b], without samples.
JsEdgMatchSeg Piece(const JsEdgMatchSeg& s, double a, double b) {
  // The copy keeps mt_edg and mt_seg, which tell SewCloseSpltSeg the segment to cut. The sample
  // pointer is cleared, because the array still belongs to the segment in the table.
  JsEdgMatchSeg x = s;
  x.status = JK_EMT_SEG_MATCHED;
  x.bnds[0] = a;
  x.bnds[1] = b;
  x.pnt = nullptr;
  x.num_pnt = 0;
  return x;
}

// The entry position of an edge, -1 when it has none.
int EntryOf(const JsEdgMatchTbl& tbl, int edge) {
  // Entries are sorted by length, so an edge's position in the table has to be searched for and is
  // not its edge number.
  for (int i = 0; i < tbl.num_edg; ++i)
    if (tbl.ent[i].edg == edge) return i;
  return -1;
}

// The caller owns the list and frees it with JkListDel. An empty vector gives a null list.
JsListObj* IntList(const std::vector<int>& v) {
  JsListObj* l = nullptr;
  for (int x : v) AppendInt(l, x);
  return l;
}

// Checks that a test working on match tables made by hand leaves no block.
class EdgMatchHandTest : public ::testing::Test {
 protected:
  // The count is taken when the fixture is constructed and compared after the test body, by which
  // time the local HandTbl objects have released their blocks.
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  const long live = JkMemTestLiveBlocks();
};

class EdgMatchTblTest : public TableTest {
 protected:
  // The match table and the list are released before the base class tears down the topology table.
  // Tests that have already released theirs come through here again with an empty one.
  void TearDown() override {
    SewCloseDelTbl(&tbl);
    JkListDel(&list);
    TableTest::TearDown();
  }
  JsEdgMatchTbl tbl{};
  JsListObj* list = nullptr;
};

TEST_F(EdgMatchHandTest, CurveSamplesPolylineFeetAndAreas) {
  JsNurbCurv* line = Line({0, 0, 0}, {4, 0, 0});
  // The line is 4 long, so the range 0.25 to 0.75 runs from x = 1 to x = 3: three samples at 1, 2
  // and 3, and a length of 2.
  const double range[2] = {0.25, 0.75};
  JsPoint* p = nullptr;
  double len = -1.0;
  ASSERT_EQ(CrvSampleRange(line, range, 3, &p, &len), 0);
  EXPECT_DOUBLE_EQ(p[0].x, 1.0);
  EXPECT_DOUBLE_EQ(p[1].x, 2.0);
  EXPECT_DOUBLE_EQ(p[2].x, 3.0);
  EXPECT_DOUBLE_EQ(len, 2.0);
  JkMemFree(reinterpret_cast<void**>(&p));
  JkErrDisable();
  // A range needs a sample at each end, so a count of 1 is refused, as is a missing curve.
  EXPECT_EQ(CrvSampleRange(line, range, 1, &p, &len), 1);
  EXPECT_EQ(CrvSampleRange(nullptr, range, 3, &p, &len), 1);
  JkErrEnable();
  EXPECT_EQ(p, nullptr);
  JkCrvFree(&line);

  // The polyline foot: its parameter, the first of equally near feet.
  const JsPoint poly[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The whole part of the parameter is the number of the polyline's piece and the rest the
  // position along it. The foot of (2, 0.5) lies halfway up piece 1, from (1, 0) to (1, 1), which
  // gives 1.5.
  const struct {
    JsPoint q;
    double u, dist;
    JsPoint foot;
  } feet[] = {
      {{2, 0.5, 0}, 1.5, 1.0, {1, 0.5, 0}},
      {{0.5, -1, 0}, 0.5, 1.0, {0.5, 0, 0}},
      {{0.5, 0.5, 0}, 0.5, 0.5, {0.5, 0, 0}},  // three feet at 0.5: the first
      {{-1, 0, 0}, 0.0, 1.0, {0, 0, 0}},       // the first vertex itself
  };
  for (const auto& f : feet) {
    SCOPED_TRACE(f.u);
    JsPoint foot{};
    double d = -1.0;
    EXPECT_DOUBLE_EQ(PlnProjPnt(&f.q, 4, poly, &foot, &d), f.u);
    EXPECT_DOUBLE_EQ(d, f.dist);
    EXPECT_DOUBLE_EQ(foot.x, f.foot.x);
    EXPECT_DOUBLE_EQ(foot.y, f.foot.y);
  }
  // A polyline without points has no foot, and -1 cannot be mistaken for a parameter, which starts
  // at 0.
  EXPECT_EQ(PlnProjPnt(&feet[0].q, 0, poly, nullptr, nullptr), -1.0);

  // The area between a polyline and another: h x length for a parallel
  // copy at h, 0 for itself.
  for (const double h : {0.0, 0.01, 0.25}) {
    SCOPED_TRACE(h);
    std::vector<JsPoint> a, b;
    // 21 points at a step of 0.1 make a polyline 2 long, so an offset of 0.25 must give an area of
    // 0.5.
    for (int i = 0; i < 21; ++i) {
      a.push_back({i * 0.1, 0, 0});
      b.push_back({i * 0.1, h, 0});
    }
    double dev = -1.0;
    ASSERT_EQ(PlnAreaDev(21, a.data(), 21, b.data(), &dev), 0);
    EXPECT_NEAR(dev, 2.0 * h, 1e-12);
  }
  double dev = -1.0;
  JkErrDisable();
  // A single point spans no area. The call is refused and dev keeps the -1 it had.
  EXPECT_EQ(PlnAreaDev(1, poly, 4, poly, &dev), 1);
  JkErrEnable();
  EXPECT_EQ(dev, -1.0);
}

TEST_F(EdgMatchTblTest, EveryOpenEdgeIsEnteredWithOneSampledSegment) {
  Builder b(t.get());
  int shellA = -1, shellB = -1;
  HalfBoxes(b, &shellA, &shellB);
  const std::vector<int> open = OpenEdgesOf(t.get());
  ASSERT_EQ(open.size(), 12u);
  // A null list with a flag of 0 takes the open edges of the whole table, here six from each of
  // the two shells.
  ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
  ASSERT_EQ(tbl.num_edg, 12);
  std::set<int> entered;
  for (int i = 0; i < tbl.num_edg; ++i) {
    SCOPED_TRACE(i);
    const JsEdgMatchEnt& e = tbl.ent[i];
    entered.insert(e.edg);
    const JsEdge* rec = At<JsEdge>(t->tbl_edge, e.edg);
    JsXRef2 img{};
    ASSERT_EQ(JkListGet(rec->list_img, 0, &img), 0);
    EXPECT_EQ(e.status, JK_EMT_NO_MATCH);
    EXPECT_EQ(e.lp, img.a);
    EXPECT_EQ(e.pedg, img.b);
    EXPECT_EQ(e.vtx[0], rec->vertices[0]);
    EXPECT_EQ(e.vtx[1], rec->vertices[1]);
    ASSERT_EQ(e.num_seg, 1);
    const JsEdgMatchSeg& s = e.seg[0];
    EXPECT_EQ(s.status, JK_EMT_SEG_OPEN);
    // The segment's back reference must be the position after sorting, not the one at which the
    // edge was first entered.
    EXPECT_EQ(s.mt_edg, i);
    EXPECT_EQ(s.mt_seg, 0);
    EXPECT_EQ(s.edg, -1);
    EXPECT_EQ(s.vtx[0], rec->vertices[0]);
    EXPECT_EQ(s.vtx[1], rec->vertices[1]);
    EXPECT_EQ(s.bnds[0], 0.0);
    EXPECT_EQ(s.bnds[1], 1.0);
    ASSERT_EQ(s.num_pnt, 21);
    EXPECT_NEAR(s.d_len, 1.0, 1e-12);
    const JsPoint& end = At<JsVertex>(t->tbl_vrtx, rec->vertices[1])->pnt;
    // The comparison is exact, not within a tolerance: the last sample has to be the end vertex's
    // point itself.
    EXPECT_EQ(s.pnt[20].x, end.x);
    EXPECT_EQ(s.pnt[20].y, end.y);
    EXPECT_EQ(s.pnt[20].z, end.z);
  }
  // Compared as sets, because entries are ordered by length while the list of open edges has its
  // own order.
  EXPECT_EQ(entered, std::set<int>(open.begin(), open.end()));
}

TEST_F(EdgMatchTblTest, OnlyLiveSoundSingleUseEdgesOfTheListedShellsAreEntered) {
  Builder b(t.get());
  int shellA = -1, shellB = -1;
  HalfBoxes(b, &shellA, &shellB);
  const std::vector<int> open = OpenEdgesOf(t.get());
  // A DELETED and a degenerate open edge are left out, and so is every edge
  // of two pre-images.
  At<JsEdge>(t->tbl_edge, open[0])->mod = JK_TT_DELETED;
  At<JsEdge>(t->tbl_edge, open[1])->type = JK_EDG_DEGEN;
  ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
  EXPECT_EQ(tbl.num_edg, 10);
  EXPECT_EQ(EntryOf(tbl, open[0]), -1);
  EXPECT_EQ(EntryOf(tbl, open[1]), -1);
  SewCloseDelTbl(&tbl);
  // Both records are put back, because the cases below count all 12 open edges again.
  At<JsEdge>(t->tbl_edge, open[0])->mod = JK_TT_ADDED;
  At<JsEdge>(t->tbl_edge, open[1])->type = JK_EDG_STD;

  // With the flag set to 1 only the listed shells count, so a null list gives no entries. With the
  // flag at 0, as above, the same null list means the whole table.
  const struct {
    std::vector<int> shells;
    bool nullList;
    int entries;
  } cases[] = {
      {{shellA}, false, 6},
      {{shellA, shellA}, false, 6},  // a shell named twice enters its edges once
      {{shellA, shellB}, false, 12},
      {{}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    JkListDel(&list);
    list = c.nullList ? nullptr : IntList(c.shells);
    ASSERT_EQ(SewCloseMkTbl(t.get(), list, 1, &tbl), 0);
    EXPECT_EQ(tbl.num_edg, c.entries);
    for (int i = 0; i < tbl.num_edg; ++i) {
      // An entry leads back to its shell through its loop: face_indx.a is the shell, and it has to
      // be one of those listed.
      const JsLoop* lp = At<JsLoop>(t->tbl_loop, tbl.ent[i].lp);
      EXPECT_NE(std::find(c.shells.begin(), c.shells.end(), lp->face_indx.a), c.shells.end());
    }
    SewCloseDelTbl(&tbl);
  }
  // A DELETED shell has no edges to give; a shell that is not there fails.
  At<JsShell>(t->tbl_shell, shellB)->mod = JK_TT_DELETED;
  JkListDel(&list);
  list = IntList({shellB});
  ASSERT_EQ(SewCloseMkTbl(t.get(), list, 1, &tbl), 0);
  EXPECT_EQ(tbl.num_edg, 0);
  JkListDel(&list);
  // The first shell is good and has six edges to give, yet the bad second one must leave the table
  // empty, not half filled.
  list = IntList({shellA, 99});
  JkErrDisable();
  EXPECT_EQ(SewCloseMkTbl(t.get(), list, 1, &tbl), 1);
  EXPECT_EQ(SewCloseMkTbl(nullptr, nullptr, 0, &tbl), 1);
  EXPECT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, nullptr), 1);
  JkErrEnable();
  EXPECT_EQ(tbl.num_edg, 0);
  EXPECT_EQ(tbl.ent, nullptr);
}

TEST_F(EdgMatchTblTest, EntriesRunLongestFirstTheFirstOfEqualOnesFirst) {
  Builder b(t.get());
  // The rectangle is 2 wide and 1 high, so bottom and top tie at length 2, right and left at
  // length 1.
  Rect(b, 0, 2, 0, 1);
  const int bottom = EdgeBetween(b, {0, 0, 0}, {2, 0, 0});
  const int right = EdgeBetween(b, {2, 0, 0}, {2, 1, 0});
  const int top = EdgeBetween(b, {2, 1, 0}, {0, 1, 0});
  const int left = EdgeBetween(b, {0, 1, 0}, {0, 0, 0});
  // The rule for ties can be tested only if the edge numbers rise in this order. Sorting then
  // moves top ahead of right, but never top ahead of bottom.
  ASSERT_LT(bottom, right);
  ASSERT_LT(right, top);
  ASSERT_LT(top, left);
  ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
  ASSERT_EQ(tbl.num_edg, 4);
  const int order[4] = {bottom, top, right, left};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tbl.ent[i].edg, order[i]);
    EXPECT_EQ(tbl.ent[i].seg[0].mt_edg, i);
  }
}

TEST_F(EdgMatchTblTest, AFailedMakingLeavesTheTableEmptyAndLeaksNothing) {
  struct Ctx {
    JsListObj* shells = nullptr;
    bool empty = false;
  };
  FailWalkOk(
      "SewCloseMkTbl",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        Ctx c;
        const int s0 = Rect(b, 0, 1, 0, 1);
        const int s1 = Rect(b, 1, 2, 0, 1);
        AppendInt(c.shells, s0);
        AppendInt(c.shells, s1);
        return c;
      },
      [](JsApplTopTable* tt, Ctx& c) {
        JsEdgMatchTbl m{};
        const int st = SewCloseMkTbl(tt, c.shells, 1, &m);
        // The state is noted before the table is released, so that the later callback can tell
        // whether the failed call itself left it empty. The table and the list are then released
        // whatever the status was.
        c.empty = m.num_edg == 0 && m.ent == nullptr;
        SewCloseDelTbl(&m);
        JkListDel(&c.shells);
        return st;
      },
      [](JsApplTopTable*, Ctx& c) { EXPECT_TRUE(c.empty); }, [](JsApplTopTable*, Ctx&) {});
}

TEST_F(EdgMatchHandTest, TheWalkFindsTheCommonStretchOrStops) {
  // In each row s is the line from (1, 0) to (1, 1). For "half of it", t runs from y = 0.5 down to
  // 0, so the pair covers [0, 0.5] of s and all of t. For "longer", t goes on to y = 2, so all of
  // s pairs with [0, 0.5] of t.
  const double m = 0.02;  // far limit 0.5
  MatchTol tol(m);
  const struct {
    const char* name;
    std::vector<JsPoint> t;
    int found, reversed;
    double s1, t0, t1;
    // The pair ends where the first of the two curves ends and takes the vertex there. A longer t
    // leaves vertex 1 of s. When both end together it is t's vertex: 3 if t runs along s, 2 if it
    // runs against it.
    int vtx1;  // the pair's second vertex (s is entry 0 with 0, 1; t entry 1 with 2, 3)
  } cases[] = {
      {"the same line", {{1, 0, 0}, {1, 1, 0}}, 1, 0, 1.0, 0.0, 1.0, 3},
      {"against it", {{1, 1, 0}, {1, 0, 0}}, 1, 1, 1.0, 0.0, 1.0, 2},
      {"half of it", {{1, 0.5, 0}, {1, 0, 0}}, 1, 1, 0.5, 0.0, 1.0, 2},
      {"longer", {{1, 0, 0}, {1, 2, 0}}, 1, 0, 1.0, 0.0, 0.5, 1},
      {"a zig-zag 3.35 times as long",
       {{1, 0, 0}, {1.8, 0.25, 0}, {1, 0.5, 0}, {1.8, 0.75, 0}, {1, 1, 0}},
       0,
       0,
       1.0,
       0.0,
       1.0,
       3},
      {"a zig-zag 1.56 times as long",
       {{1, 0, 0}, {1.3, 0.25, 0}, {1, 0.5, 0}, {1.3, 0.75, 0}, {1, 1, 0}},
       1,
       0,
       1.0,
       0.0,
       1.0,
       3},
      {"drifting off past the far limit", {{1, 0, 0}, {2.3, 1, 0}}, 0, 0, 0, 0, 0, 1},
      {"drifting off within it", {{1, 0, 0}, {1.5, 1, 0}}, 1, 0, 1.0, 0.0, 0.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two points make a plain line and more make a polyline. HandTbl releases the curves at the
    // end of each round.
    HandTbl h({Line({1, 0, 0}, {1, 1, 0}), c.t.size() == 2 ? Line(c.t[0], c.t[1]) : PolyCrv(c.t)});
    int found = -1, rev = -1, vtx[2] = {-1, -1};
    double rs[2] = {-1, -1}, rt[2] = {-1, -1};
    ASSERT_EQ(SewCloseSegOvlp(&h.tbl, &h.Seg(0, 0), &h.Seg(1, 0), &found, &rev, vtx, rs, rt), 0);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(vtx[0], 0);
    // Without a match only the found flag and the first vertex, which is the start of s, are
    // checked.
    if (c.found != 1) continue;
    EXPECT_EQ(rev, c.reversed);
    EXPECT_EQ(vtx[1], c.vtx1);
    EXPECT_EQ(rs[0], 0.0);
    EXPECT_NEAR(rs[1], c.s1, 1e-9);
    // The row that drifts off within the limit gives equal bounds for t, which leaves its range on
    // t unchecked.
    if (c.t1 > c.t0) {
      EXPECT_NEAR(rt[0], c.t0, 1e-9);
      EXPECT_NEAR(rt[1], c.t1, 1e-9);
    }
  }
  // Stretches shorter than the match tolerance never match.
  {
    // The two lines coincide but are only 0.015 long, below the tolerance of 0.02.
    HandTbl h({Line({1, 0, 0}, {1, 0.015, 0}), Line({1, 0.015, 0}, {1, 0, 0})});
    int found = -1, rev = -1, vtx[2];
    double rs[2], rt[2];
    ASSERT_EQ(SewCloseSegOvlp(&h.tbl, &h.Seg(0, 0), &h.Seg(1, 0), &found, &rev, vtx, rs, rt), 0);
    EXPECT_EQ(found, 0);
    // A segment of an entry that is not there is refused.
    JsEdgMatchSeg bad = h.Seg(1, 0);
    // Only the copy is changed. The table's own segment stays sound, which the release at the end
    // of the scope relies on.
    bad.mt_edg = 5;
    JkErrDisable();
    EXPECT_EQ(SewCloseSegOvlp(&h.tbl, &h.Seg(0, 0), &bad, &found, &rev, vtx, rs, rt), 1);
    JkErrEnable();
    EXPECT_EQ(found, 0);
  }
}

TEST_F(EdgMatchHandTest, TheDeviationIsTheAreaBetweenTheStretches) {
  HandTbl h({Line({0, 0, 0}, {1, 0, 0}), Line({0, 0.01, 0}, {1, 0.01, 0})});
  const double full[2] = {0.0, 1.0}, half[2] = {0.0, 0.5};
  double dev = -1.0;
  ASSERT_EQ(SewCloseSegDev(&h.tbl, &h.Seg(0, 0), &h.Seg(1, 0), full, full, &dev), 0);
  // The lines are 0.01 apart and 1 long, so the area is 0.01, and half the stretch gives half of
  // it. The deviation therefore grows with the length and is not a mean distance.
  EXPECT_NEAR(dev, 0.01, 1e-12);
  ASSERT_EQ(SewCloseSegDev(&h.tbl, &h.Seg(0, 0), &h.Seg(1, 0), half, half, &dev), 0);
  EXPECT_NEAR(dev, 0.005, 1e-12);
  JsEdgMatchSeg bad = h.Seg(1, 0);
  bad.mt_edg = -1;
  JkErrDisable();
  EXPECT_EQ(SewCloseSegDev(&h.tbl, &h.Seg(0, 0), &bad, full, full, &dev), 1);
  JkErrEnable();
  // A refused call sets the deviation to 1e20, so it loses any search for the smallest against
  // ordinary areas.
  EXPECT_EQ(dev, 1e20);
}

TEST_F(EdgMatchHandTest, TheCurveOfASegmentIsTheEntryCurveOverItsRange) {
  HandTbl h({Line({0, 0, 0}, {2, 0, 0})});
  // The line's parameter runs from 0 to 1, so the segment now covers its last three quarters and
  // the curve handed out must start at 0.25.
  h.Seg(0, 0).bnds[0] = 0.25;
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(SewCloseSegCrv(&h.tbl, 0, 0, &c), 0);
  EXPECT_EQ(c->kv.t0, 0.25);
  EXPECT_EQ(c->kv.t1, 1.0);
  // The curve handed out is the caller's to free; the entry's own curve stays with the table.
  JkCrvFree(&c);
  const struct { int entry, seg; } bad[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  JkErrDisable();
  for (const auto& b : bad) {
    SCOPED_TRACE(b.entry * 10 + b.seg);
    // A non-null address that is never followed, put in afresh each round, so that the null check
    // proves the call wrote the output.
    c = reinterpret_cast<JsNurbCurv*>(&h);
    EXPECT_EQ(SewCloseSegCrv(&h.tbl, b.entry, b.seg, &c), 1);
    EXPECT_EQ(c, nullptr);
  }
  // No segment array, and a range the curve cannot be cut to.
  JsEdgMatchSeg* segs = h.tbl.ent[0].seg;
  // The array is only unhooked for one call. It has to go back, or the destructor would not find
  // it to release it.
  h.tbl.ent[0].seg = nullptr;
  EXPECT_EQ(SewCloseSegCrv(&h.tbl, 0, 0, &c), 1);
  h.tbl.ent[0].seg = segs;
  // Equal bounds leave a range of no length, to which a curve cannot be trimmed.
  h.Seg(0, 0).bnds[0] = h.Seg(0, 0).bnds[1];
  EXPECT_EQ(SewCloseSegCrv(&h.tbl, 0, 0, &c), 1);
  EXPECT_EQ(c, nullptr);
  JkErrEnable();
}

TEST_F(EdgMatchHandTest, TheSmallestDeviationPerSpanWinsTheFirstOfEqualOnes) {
  MatchTol tol(0.004);
  // Each row moves two candidates off the line x = 1. Both at 0 tie and the first wins. An offset
  // of 0.01 costs an area of 0.01, so the other candidate, at 0, wins.
  const struct {
    double off1, off2;
    int partner;
  } cases[] = {{0.0, 0.0, 1}, {0.01, 0.0, 2}, {0.0, 0.01, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner);
    HandTbl h({Line({1, 0, 0}, {1, 1, 0}), Line({1 + c.off1, 1, 0}, {1 + c.off1, 0, 0}),
               Line({1 + c.off2, 1, 0}, {1 + c.off2, 0, 0})});
    JsEdgMatchSeg own{}, partner{};
    // The return value is 1 when a partner was found and 0 when there is none.
    ASSERT_EQ(SewCloseBestSeg(&h.tbl, &h.Seg(0, 0), &own, &partner), 1);
    EXPECT_EQ(partner.mt_edg, c.partner);
    EXPECT_EQ(partner.mt_seg, 0);
    EXPECT_EQ(own.mt_edg, 0);
    EXPECT_EQ(own.status, JK_EMT_SEG_MATCHED);
    EXPECT_EQ(partner.status, JK_EMT_SEG_MATCHED);
    // The two pieces describe ranges only and carry no samples, so there is nothing in them to
    // release.
    EXPECT_EQ(own.num_pnt, 0);
    EXPECT_EQ(own.pnt, nullptr);
    EXPECT_EQ(partner.pnt, nullptr);
    // The pair runs from s's start to the partner's start; the partner,
    // running against s, has it the other way round.
    EXPECT_EQ(own.vtx[0], 0);
    // For partner 2, whose vertices are 4 and 5, own becomes <0, 4> and the partner <4, 0>. Both
    // sides of a pair name the same two vertices.
    EXPECT_EQ(own.vtx[1], 2 * c.partner);
    EXPECT_EQ(partner.vtx[0], 2 * c.partner);
    EXPECT_EQ(partner.vtx[1], 0);
    EXPECT_NEAR(own.bnds[1], 1.0, 1e-9);
    EXPECT_NEAR(partner.bnds[0], 0.0, 1e-9);
    EXPECT_NEAR(partner.bnds[1], 1.0, 1e-9);
  }
  // Matched entries and the segment's own entry are no partners.
  HandTbl h({Line({1, 0, 0}, {1, 1, 0}), Line({1, 1, 0}, {1, 0, 0})});
  // The entry is marked matched while its segment is still open, so the entry's status alone must
  // rule it out. The second round below turns this round and lets the segment's status do it.
  h.tbl.ent[1].status = JK_EMT_MATCHED;
  JsEdgMatchSeg own{}, partner{};
  // The marker 77 shows that the outputs stay untouched when there is no partner.
  own.mt_edg = partner.mt_edg = 77;
  EXPECT_EQ(SewCloseBestSeg(&h.tbl, &h.Seg(0, 0), &own, &partner), 0);
  EXPECT_EQ(partner.mt_edg, 77);
  h.tbl.ent[1].status = JK_EMT_NO_MATCH;
  h.Seg(1, 0).status = JK_EMT_SEG_MATCHED;
  EXPECT_EQ(SewCloseBestSeg(&h.tbl, &h.Seg(0, 0), &own, &partner), 0);
}

TEST_F(EdgMatchHandTest, APieceCutsItsSegmentAndTheRestStaysOpenOrIsAbsorbed) {
  MatchTol tol(0.004);
  // What one segment must look like after the cut: its range, status, vertices and number of
  // samples. Open rests are sampled anew, while a matched piece has none.
  struct Want {
    double b0, b1;
    int status, v0, v1, samples;
  };
  // The line is 1 long, so parameters are also lengths. A front of 0.003 is within the tolerance
  // of 0.004: the piece then starts at 0 and takes the segment's vertex 0 instead of 20. A front
  // of 0.25 stays as an open segment of its own from vertex 0 to 20.
  const struct {
    const char* name;
    double a, b;
    int at;  // the piece's position afterwards
    std::vector<Want> segs;
  } cases[] = {
      {"inside", 0.25, 0.75, 1, {{0, 0.25, 0, 0, 20, 21}, {0.25, 0.75, 1, 20, 21, 0}, {0.75, 1, 0, 21, 1, 21}}},
      {"at the start", 0.0, 0.5, 0, {{0, 0.5, 1, 20, 21, 0}, {0.5, 1, 0, 21, 1, 21}}},
      {"a short front absorbed", 0.003, 0.5, 0, {{0, 0.5, 1, 0, 21, 0}, {0.5, 1, 0, 21, 1, 21}}},
      {"a short back absorbed", 0.25, 0.997, 1, {{0, 0.25, 0, 0, 20, 21}, {0.25, 1, 1, 20, 1, 0}}},
      {"the whole", 0.0, 1.0, 0, {{0, 1, 1, 0, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandTbl h({Line({0, 0, 0}, {1, 0, 0})});
    JsEdgMatchSeg x = Piece(h.Seg(0, 0), c.a, c.b);
    // 20 and 21 stand for the vertices at the piece's two ends. The open rests must take them over
    // at the cuts, so that neighbouring segments share a vertex.
    x.vtx[0] = 20;
    x.vtx[1] = 21;
    ASSERT_EQ(SewCloseSpltSeg(&h.tbl, &x), 0);
    // The call writes the piece's final position back into x, which is 1 when an open front
    // remains and 0 otherwise.
    EXPECT_EQ(x.mt_seg, c.at);
    const JsEdgMatchEnt& e = h.tbl.ent[0];
    ASSERT_EQ(e.num_seg, static_cast<int>(c.segs.size()));
    for (int j = 0; j < e.num_seg; ++j) {
      SCOPED_TRACE(j);
      const Want& w = c.segs[static_cast<size_t>(j)];
      const JsEdgMatchSeg& s = e.seg[j];
      EXPECT_EQ(s.bnds[0], w.b0);
      EXPECT_EQ(s.bnds[1], w.b1);
      EXPECT_EQ(s.status, w.status);
      EXPECT_EQ(s.num_pnt, w.samples);
      EXPECT_EQ(s.pnt != nullptr, w.samples > 0);
      EXPECT_EQ(s.mt_edg, 0);
      if (s.status == JK_EMT_SEG_OPEN) {
        // Open segments must name their own new position: the back rest of the first row is
        // segment 2.
        EXPECT_EQ(s.mt_seg, j);
        EXPECT_NEAR(s.d_len, w.b1 - w.b0, 1e-12);
        // The line runs from x = 0 to x = 1, so the last sample's x equals the segment's upper
        // bound.
        EXPECT_EQ(s.pnt[20].x, w.b1);
      }
      // A segment cut in place keeps its own vertices.
      if (e.num_seg > 1) {
        EXPECT_EQ(s.vtx[0], w.v0);
        EXPECT_EQ(s.vtx[1], w.v1);
      }
    }
  }
  // Segments moved by a cut tell their partners (a matched one) or
  // themselves (an open one) where they went.
  HandTbl h({Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {0, 0, 0})});
  MatchTol wide(0.004);
  JsEdgMatchSeg x = Piece(h.Seg(0, 0), 0.5, 1.0);
  ASSERT_EQ(SewCloseSpltSeg(&h.tbl, &x), 0);  // [0, 0.5] open, [0.5, 1] matched
  // The reference is to the entry, not to its segments. A cut puts a new segment array in place,
  // so segments have to be read through e.seg again after each one.
  JsEdgMatchEnt& e = h.tbl.ent[0];
  ASSERT_EQ(e.num_seg, 2);
  // The link is made by hand in both directions, since a cut alone records no partner: each side
  // names the other's entry and segment.
  e.seg[1].mt_edg = 1;  // linked with entry 1's segment
  e.seg[1].mt_seg = 0;
  h.Seg(1, 0).status = JK_EMT_SEG_MATCHED;
  h.Seg(1, 0).mt_edg = 0;
  h.Seg(1, 0).mt_seg = 1;
  // Cutting the open first segment in the middle moves the matched one
  // from 1 to 3, and its partner is told.
  JsEdgMatchSeg y = Piece(e.seg[0], 0.1, 0.4);
  ASSERT_EQ(SewCloseSpltSeg(&h.tbl, &y), 0);
  // The entry now holds [0, 0.1], [0.1, 0.4], [0.4, 0.5] and [0.5, 1]. One segment became three,
  // so whatever followed it moved up by two.
  ASSERT_EQ(e.num_seg, 4);
  EXPECT_EQ(y.mt_seg, 1);
  EXPECT_EQ(e.seg[3].bnds[0], 0.5);
  EXPECT_EQ(e.seg[3].mt_edg, 1);
  EXPECT_EQ(h.Seg(1, 0).mt_seg, 3);
  // Cutting the first again moves the open back piece after it from 2 to
  // 4, which tells itself.
  JsEdgMatchSeg z = Piece(e.seg[0], 0.02, 0.05);
  ASSERT_EQ(SewCloseSpltSeg(&h.tbl, &z), 0);
  // The first segment, [0, 0.1], was cut into three again, so the open [0.4, 0.5] is now at 4 and
  // the matched [0.5, 1] at 5.
  ASSERT_EQ(e.num_seg, 6);
  EXPECT_EQ(e.seg[4].bnds[0], 0.4);
  EXPECT_EQ(e.seg[4].mt_seg, 4);
  EXPECT_EQ(h.Seg(1, 0).mt_seg, 5);
  // A piece of no segment is refused.
  JsEdgMatchSeg bad = e.seg[0];
  bad.mt_seg = 9;
  JkErrDisable();
  EXPECT_EQ(SewCloseSpltSeg(&h.tbl, &bad), 1);
  JkErrEnable();
}

TEST_F(EdgMatchHandTest, AFailedCutLeavesTheEntryAsItWas) {
  MatchTol tol(0.004);
  const long failures = AllocFailureWalk([](long n) {
    HandTbl h({Line({0, 0, 0}, {1, 0, 0})});
    const JsPoint* before = h.Seg(0, 0).pnt;
    // A piece in the middle leaves a front and a back, so the cut goes through all of its
    // allocations. The table is built before the failure is armed, so its own are not counted.
    JsEdgMatchSeg x = Piece(h.Seg(0, 0), 0.25, 0.75);
    JkErrDisable();
    JkMemTestFailAt(n);
    const int st = SewCloseSpltSeg(&h.tbl, &x);
    // The failure is switched off before the checks and the release of the table.
    JkMemTestFailAt(0);
    JkErrEnable();
    if (st != 0) {
      EXPECT_EQ(h.tbl.ent[0].num_seg, 1);
      // The same pointer means that the samples were neither freed nor replaced. New arrays must
      // all be at hand before the entry is touched.
      EXPECT_EQ(h.Seg(0, 0).pnt, before);
      EXPECT_EQ(h.Seg(0, 0).status, JK_EMT_SEG_OPEN);
      EXPECT_EQ(h.Seg(0, 0).bnds[1], 1.0);
    }
    return st;
  });
  EXPECT_EQ(failures, 3);  // the front's and the back's samples, the new array
}

TEST_F(EdgMatchTblTest, TwoEdgesAlongOneCurveMatchEachOther) {
  MatchTol tol(0.004);
  Builder b(t.get());
  Rect(b, 0, 1, 0, 1);
  // Each edge is looked up straight after its rectangle. The second lookup has the same two
  // points, so only the order of the calls tells the two edges apart.
  const int e1 = EdgeBetween(b, {1, 0, 0}, {1, 1, 0});
  Rect(b, 1, 2, 0, 1);
  const int e2 = EdgeBetween(b, {1, 0, 0}, {1, 1, 0});
  ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
  ASSERT_EQ(SewCloseMatch(&tbl), 0);
  const int i1 = EntryOf(tbl, e1), i2 = EntryOf(tbl, e2);
  ASSERT_GE(i1, 0);
  ASSERT_GE(i2, 0);
  for (int i = 0; i < tbl.num_edg; ++i) {
    SCOPED_TRACE(i);
    const JsEdgMatchEnt& e = tbl.ent[i];
    ASSERT_EQ(e.num_seg, 1);
    const bool pair = i == i1 || i == i2;
    EXPECT_EQ(e.status, pair ? JK_EMT_MATCHED : JK_EMT_NO_MATCH);
    EXPECT_EQ(e.seg[0].status, pair ? JK_EMT_SEG_MATCHED : JK_EMT_SEG_OPEN);
    // The pair name each other's entry, and each unmatched edge goes on naming itself.
    EXPECT_EQ(e.seg[0].mt_edg, i == i1 ? i2 : i == i2 ? i1 : i);
    EXPECT_EQ(e.seg[0].mt_seg, 0);
    // A segment gives up its samples when it is matched; open ones keep their 21.
    EXPECT_EQ(e.seg[0].num_pnt, pair ? 0 : 21);
  }
}

TEST_F(EdgMatchTblTest, AnEdgeAlongHalfOfALongerOneSplitsItsSegment) {
  const double tolM = 0.004;
  // With the short edge 1 long, the rows leave remainders of 1, 0.02 and 0.003 on the long one.
  // Only the last is within the tolerance of 0.004, so it leaves a single segment.
  const struct {
    double top;  // the long edge runs from y 0 to y top
    int segs;
  } cases[] = {{2.0, 2}, {1.02, 2}, {1.003, 1}};  // a remainder within the match tolerance is absorbed
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    // The match table goes first, then the topology, and t is reset to an empty record before a
    // new Builder fills it for the next row.
    SewCloseDelTbl(&tbl);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    MatchTol tol(tolM);
    Builder b(t.get());
    Rect(b, 0, 1, 0, c.top);
    const int lng = EdgeBetween(b, {1, 0, 0}, {1, c.top, 0});
    const int vEnd = b.Vertex({1, c.top, 0});
    Rect(b, 1, 2, 0, 1);
    const int shrt = EdgeBetween(b, {1, 0, 0}, {1, 1, 0});
    // The middle vertex is the short edge's far end. The long edge has no vertex of its own there,
    // so its split has to take this one over.
    const int vMid = b.Vertex({1, 1, 0}), v0 = b.Vertex({1, 0, 0});
    ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
    ASSERT_EQ(SewCloseMatch(&tbl), 0);
    const int il = EntryOf(tbl, lng), is = EntryOf(tbl, shrt);
    const JsEdgMatchEnt& L = tbl.ent[il];
    const JsEdgMatchEnt& S = tbl.ent[is];
    ASSERT_EQ(L.num_seg, c.segs);
    EXPECT_EQ(L.seg[0].status, JK_EMT_SEG_MATCHED);
    EXPECT_EQ(L.seg[0].mt_edg, is);
    EXPECT_EQ(L.seg[0].mt_seg, 0);
    EXPECT_EQ(L.seg[0].vtx[0], v0);
    EXPECT_EQ(S.status, JK_EMT_MATCHED);
    EXPECT_EQ(S.seg[0].mt_edg, il);
    EXPECT_EQ(S.seg[0].mt_seg, 0);
    if (c.segs == 2) {
      // The cut lies at y = 1 on a line of length top over the parameters 0 to 1: at 0.5 for a
      // length of 2, and at about 0.980 for 1.02.
      EXPECT_NEAR(L.seg[0].bnds[1], 1.0 / c.top, 1e-9);
      EXPECT_EQ(L.seg[0].vtx[1], vMid);
      // An entry counts as matched only once it has no open segment left, so the long edge stays
      // unmatched because of its rest.
      EXPECT_EQ(L.status, JK_EMT_NO_MATCH);
      EXPECT_EQ(L.seg[1].status, JK_EMT_SEG_OPEN);
      EXPECT_EQ(L.seg[1].mt_edg, il);
      EXPECT_EQ(L.seg[1].mt_seg, 1);
      EXPECT_EQ(L.seg[1].bnds[0], L.seg[0].bnds[1]);
      EXPECT_EQ(L.seg[1].bnds[1], 1.0);
      EXPECT_EQ(L.seg[1].vtx[0], vMid);
      EXPECT_EQ(L.seg[1].vtx[1], vEnd);
      EXPECT_EQ(L.seg[1].num_pnt, 21);
    } else {
      // The absorbed remainder stretches the matched range to the full 1.0, and the segment keeps
      // the long edge's own end vertex, not the short one's.
      EXPECT_EQ(L.seg[0].bnds[1], 1.0);
      EXPECT_EQ(L.seg[0].vtx[1], vEnd);
      EXPECT_EQ(L.status, JK_EMT_MATCHED);
    }
  }
}

TEST_F(EdgMatchTblTest, TheNextOpenSegmentAndTheEntryState) {
  HandTbl h({Line({0, 0, 0}, {1, 0, 0})});
  JsEdgMatchEnt& e = h.tbl.ent[0];
  JsEdgMatchSeg copy{};
  EXPECT_EQ(SewCloseNxtSeg(&e, 0, &copy), 0);
  // The copy points at the entry's own samples, so it must not be used to free them, nor be relied
  // on after the segment is cut.
  EXPECT_EQ(copy.pnt, e.seg[0].pnt);
  EXPECT_EQ(SewCloseNxtSeg(&e, 1, &copy), -1);
  EXPECT_EQ(e.status, JK_EMT_NO_MATCH);  // only a search from 0 settles the entry
  e.seg[0].status = JK_EMT_SEG_MATCHED;
  // This search covers the whole entry and finds nothing open, so it marks the entry as matched.
  // The copy is optional, as the null shows.
  EXPECT_EQ(SewCloseNxtSeg(&e, 0, nullptr), -1);
  EXPECT_EQ(e.status, JK_EMT_MATCHED);
  // The segment is open again but the entry keeps its matched status, and that alone ends the
  // search.
  e.seg[0].status = JK_EMT_SEG_OPEN;
  EXPECT_EQ(SewCloseNxtSeg(&e, 0, nullptr), -1);  // a matched entry has none
  EXPECT_EQ(SewCloseNxtSeg(nullptr, 0, nullptr), -1);
}

TEST_F(EdgMatchHandTest, TheTableIsPrintedEntryByEntry) {
  HandTbl h({Line({0, 0, 0}, {1, 0, 0})});
  MatchTol tol(0.004);
  // Cutting at 0.5 leaves one open and one matched segment, so both forms appear. The open one is
  // printed with its length and end points, the matched one, which has no samples, without them.
  JsEdgMatchSeg x = Piece(h.Seg(0, 0), 0.5, 1.0);
  x.vtx[0] = 6;
  ASSERT_EQ(SewCloseSpltSeg(&h.tbl, &x), 0);
  JsEdgMatchEnt& e = h.tbl.ent[0];
  // The numbers all differ, so two fields printed in the wrong order would change the text.
  e.edg = 7;
  e.lp = 3;
  e.pedg = 2;
  e.vtx[0] = 4;
  e.vtx[1] = 5;
  e.seg[0].vtx[0] = 4;
  e.seg[1].mt_edg = 1;
  e.seg[1].vtx[1] = 5;
  JkPrintTestCapture(1);
  SewClosePrtTbl(&h.tbl);
  // The text is copied into a string while the capture is still on, and compared only after it is
  // switched off.
  const std::string text = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(text,
            "\n\n *** Edge Match Table *** \n\n"
            "EDGE[0]: TTids edg=7, lp=3, pedg=2, vtx=<4,5>.\n"
            " . numSegs=2, status=NO MATCH.\n"
            " . SEG[0]: MTids edg=0, seg=0, bnds=<0.000, 0.500> dLen=0.5000.\n"
            " .. v0=<0.000, 0.000, 0.000>, v1=<0.500, 0.000, 0.000>.\n"
            " .. TTids vtxs=<4, 6>.\n"
            " . SEG[1]: MTids edg=1, seg=1, bnds=<0.500, 1.000>.\n"
            " .. TTids vtxs=<6, 5>.\n"
            "\n\n *** *** *** \n\n");
  const struct {
    int status;
    const char* text;
  } states[] = {{0, "NO MATCH.\n"}, {1, "MATCHED.\n"}, {2, "MERGED.\n"}, {3, "DONE.\n"}, {7, "Invalid status.\n"}};
  for (const auto& s : states) {
    e.status = s.status;
    JkPrintTestCapture(1);
    SewClosePrtEdg(&h.tbl, 0);
    const std::string one = JkPrintTestOutput();
    JkPrintTestCapture(0);
    EXPECT_NE(one.find(std::string(" . numSegs=2, status=") + s.text), std::string::npos) << s.status;
  }
  JkPrintTestCapture(1);
  // An entry number past the end and a missing table print nothing. The check for an empty string
  // also relies on each new capture dropping the text of the one before.
  SewClosePrtEdg(&h.tbl, 1);
  SewClosePrtTbl(nullptr);
  EXPECT_EQ(std::string(JkPrintTestOutput()), "");
  JkPrintTestCapture(0);
}

}  // namespace
