// The Cop3 stream object: streams made, read for points, vertices, curves
// and facets, extended, trimmed, stored and refused when not well formed.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Cop3Fixture.h"
#include "curve/CdCop3.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"

namespace {

using Vals = Cop3Vals;

// Items, each its kind and values.
constexpr auto Line = Cop3Line;
// Kind 3 with its point count and a box of zeros, which does not enclose the points. An empty list
// gives a valid item of count 0.
Vals Pline(const Vals& pts) {
  Vals v{3, static_cast<float>(pts.size() / 3), 0, 0, 0, 0, 0, 0};
  v.insert(v.end(), pts.begin(), pts.end());
  return v;
}
// The same layout as the polyline under kind 22. As the sole item of a stream its first point is
// at index 9: item count, kind, point count, then six box values.
Vals PntSet(const Vals& pts) {
  Vals v{22, static_cast<float>(pts.size() / 3), 0, 0, 0, 0, 0, 0};
  v.insert(v.end(), pts.begin(), pts.end());
  return v;
}
// A circle (kind 5 or 20) or an arc (6) in the XY plane about (cx, cy, 0).
Vals Conic(int kind, float cx, float cy, float r, float a0 = 0, float a1 = 0) {
  // Thirteen values follow the kind: three axes, the centre and the radius. Kind 6 adds the two
  // angles for fifteen; for the other kinds a0 and a1 are ignored.
  Vals v{static_cast<float>(kind), 1, 0, 0, 0, 1, 0, 0, 0, 1, cx, cy, 0, r};
  if (kind == 6) {
    v.push_back(a0);
    v.push_back(a1);
  }
  return v;
}
// Six values follow the kind: three settings, then the position in the last three.
Vals Marker(float x, float y, float z) { return {13, 4, 2, 5, x, y, z}; }
Vals Rgb(float r, float g, float b) { return {14, r, g, b}; }
// A mesh of the vertex positions with one strip of type t over the numbers.
Vals Mesh(const Vals& pos, int t, const Vals& nums) {
  // The layout is four leading values, the vertex count n, 3n positions, 3n normals, the number of
  // strips, then per strip its type, its length and its vertex numbers. Three vertices and a strip
  // of three make 6 + 18 + 2 + 3 = 29 values after the kind.
  const float n = static_cast<float>(pos.size() / 3);
  Vals v{27, 10, 20, 30, 0, n};
  v.insert(v.end(), pos.begin(), pos.end());
  for (size_t i = 0; i < pos.size(); ++i) v.push_back(0);  // normals, not read
  v.push_back(1);
  v.push_back(static_cast<float>(t));
  v.push_back(static_cast<float>(nums.size()));
  v.insert(v.end(), nums.begin(), nums.end());
  return v;
}
constexpr auto Stream = Cop3Stream;

// Replaces the curve display tolerance, a global hook, with a fixed 0.01 so that results do not
// depend on what is installed, and offers helpers for the error log and for curve records.
class Cop3Test : public Cop3Fixture {
 protected:
  void SetUp() override {
    Cop3Fixture::SetUp();
    tolSaved_ = JgDbDrawTableCalls.tolCrvDsp;
    JgDbDrawTableCalls.tolCrvDsp = [] { return 0.01; };
  }
  void TearDown() override {
    JgDbDrawTableCalls.tolCrvDsp = tolSaved_;
    // Disarms the allocation failure here as well, because a failed ASSERT leaves a test before
    // its own reset and the next test would inherit the failure.
    JkMemTestFailAt(0);
    Cop3Fixture::TearDown();
  }
  // Searches the whole log, so a test that must tie an error to one call clears the log just
  // before that call.
  bool Logged(int n) {
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.number == n) return true;
    }
    return false;
  }
  // The curve records of a stream (status in *st).
  std::vector<JsCdCop3Crv> Curves(JsObjHandle h, int* st) {
    // The element size has to be that of JsCdCop3Crv, since the reader refuses a list of another
    // size.
    JsListObj* list = nullptr;
    EXPECT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 4, 4, 0, &list), 0);
    *st = CdCop3GetCrvList(&h, list);
    // The records are copied out whatever the status was, so callers can check what a refused
    // stream left behind, and the list is freed here.
    std::vector<JsCdCop3Crv> out(list->count);
    for (int i = 0; i < list->count; ++i) JkListGet(list, i, &out[i]);
    JkListDel(&list);
    return out;
  }
  // A point object: a handle of another class.
  JsObjHandle Other() { return Point(1, 2, 3); }
  double (*tolSaved_)() = nullptr;
};

// ---- the length rule ------------------------------------------------------

TEST_F(Cop3Test, ItemLengthsFollowTheKindTable) {
  struct Case {
    Vals item;  // kind and values
    int len;
  };
  // A length counts the values after the kind, so 0 is a valid answer for a kind without values.
  // Where the item holds a count the length follows it: a polyline of two points has 1 + 6 + 2 * 3
  // = 13.
  const Case cases[] = {
      {Line(0, 0, 0, 1, 1, 1), 6},
      {Pline({0, 0, 0, 1, 0, 0}), 13},
      {{4}, 0},
      {Conic(5, 0, 0, 1), 13},
      {Conic(6, 0, 0, 1, 0, 1), 15},
      {{10, 2, 0, 0, 1, 0, 0, -1}, 7},
      {{11, 9}, 1},
      {{12, 1, 2, 3}, 3},
      {Marker(1, 2, 3), 6},
      {Rgb(1, 2, 3), 3},
      {{15, 0, 0, 0, 1, 1, 1, -2}, 7},
      {{16, 0, 0, 0, 2, 65, 66}, 6},
      {{17, 0, 0, 0, 1, 0, 0, 0, 0, 1, 7}, 10},
      {{19}, 0},
      {Conic(20, 0, 0, 1), 13},
      {PntSet({0, 0, 0, 1, 1, 1}), 13},
      {{23, 0.1f, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6, 1}, 18},
      {{24, 1, 3, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3, 9, 9, 9}, 15},
      {{25, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 1, 2, 3}, 13},
      {{26, 1, 2, 3, 4, 5}, 5},
      {Mesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, 1, {0, 1, 2}), 6 + 18 + 2 + 3},
      {{1}, 0},
      {{28}, 0},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.item[0]);
    EXPECT_EQ(CdCop3ItemLen(kind, c.item.data() + 1), c.len) << "kind " << kind;
    // The bound is exactly the number of values after the kind, so this also shows that an item
    // ending right at the bound is accepted.
    EXPECT_EQ(CdCop3ItemLenIn(kind, c.item.data() + 1, static_cast<int>(c.item.size()) - 1), c.len) << kind;
  }
}

TEST_F(Cop3Test, BoundedLengthRefusesCountsThatDoNotFit) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vals item;
  };
  // The refusal is -1, because 0 is a real length. The first polyline claims 5 points, which needs
  // 1 + 6 + 15 = 22 values where 10 are there. The mesh has no vertices, but its one strip claims
  // 4 numbers and holds 1.
  const Case cases[] = {
      {"polyline past the end", {3, 5, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
      {"negative count", {22, -1, 0, 0, 0, 0, 0, 0}},
      {"NaN count", {3, nan, 0, 0, 0, 0, 0, 0}},
      {"fractional count", {25, 1.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
      {"line cut short", {2, 0, 0, 0, 1}},
      {"mesh strips past the end", {27, 0, 0, 0, 0, 0, 1, 1, 4, 0}},
  };
  for (const Case& c : cases) {
    const int kind = static_cast<int>(c.item[0]);
    EXPECT_EQ(CdCop3ItemLenIn(kind, c.item.data() + 1, static_cast<int>(c.item.size()) - 1), -1) << c.what;
  }
}

TEST_F(Cop3Test, HasKindFindsAnItemAndAnswersZeroForNoStream) {
  // The line takes indices 1 to 7, the colour 8 to 11 and the marker 12 to 18. A bound of 10
  // therefore ends inside the colour item, and the walk stops before it reaches the marker.
  const Vals s = Stream({Line(0, 0, 0, 1, 0, 0), Rgb(1, 2, 3), Marker(0, 0, 0)});
  EXPECT_EQ(CdCop3HasKind(14, s.data()), 1);
  EXPECT_EQ(CdCop3HasKind(13, s.data(), static_cast<int>(s.size())), 1);
  EXPECT_EQ(CdCop3HasKind(23, s.data()), 0);
  EXPECT_EQ(CdCop3HasKind(2, nullptr), 0);
  const Vals empty{0};
  EXPECT_EQ(CdCop3HasKind(2, empty.data()), 0);
  // Bounded: a stream cut short answers 0 even for its first kind.
  EXPECT_EQ(CdCop3HasKind(13, s.data(), 10), 0);
}

// ---- readers --------------------------------------------------------------

TEST_F(Cop3Test, EmptyStreamGivesNothing) {
  // A count of 0 is well formed, so the readers answer 0 here. The outputs start with junk to show
  // that they are really written: the point count goes from -1 to 0 and the pointer to null, while
  // the facet set keeps its first number.
  JsObjHandle h = Make({0});
  int n = -1;
  float* p = reinterpret_cast<float*>(1);
  EXPECT_EQ(CdCop3GetPnts(&h, &n, &p), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
  int st = -1;
  EXPECT_TRUE(Curves(h, &st).empty());
  EXPECT_EQ(st, 0);
  JsCdStlSet set{7, -1, nullptr};
  EXPECT_EQ(CdCop3ToSTL(&h, &set), 0);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.facets, nullptr);
  EXPECT_EQ(set.first, 7);
}

TEST_F(Cop3Test, OnePointPolylineIsOnePoint) {
  JsObjHandle h = Make(Stream({Pline({1, 2, 3})}));
  int n = 0;
  float* p = nullptr;
  ASSERT_EQ(CdCop3GetPnts(&h, &n, &p), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(p[1], 2.0f);
  EXPECT_EQ(p[2], 3.0f);
  // The points come in a block of their own that belongs to the caller.
  JkMemFree(&p);
  int st = -1;
  const auto c = Curves(h, &st);
  EXPECT_EQ(st, 0);
  ASSERT_EQ(c.size(), 1u);
  // One point makes no segment, so the curve list holds a point record instead of a line.
  EXPECT_EQ(c[0].kind, kCop3CrvPoint);
  EXPECT_EQ(c[0].geom[0], 1.0);
  EXPECT_EQ(c[0].geom[1], 2.0);
  EXPECT_EQ(c[0].geom[2], 3.0);
}

TEST_F(Cop3Test, PointsOfLinesPolylinesSetsAndMarkers) {
  // The x values run from 0 to 5 in stream order, so an item that was skipped or read out of turn
  // shows at once. The circle gives no points, and the 9, 9, 9 of the coloured set stands behind
  // its point and must not be taken for a second one.
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0),
                               Conic(5, 0, 0, 1),
                               Pline({2, 0, 0, 3, 0, 0}),
                               {24, 1, 3, 2, 0, 0, 0, 0, 0, 0, 4, 0, 0, 9, 9, 9},
                               Marker(5, 0, 0)}));
  int n = 0;
  float* p = nullptr;
  ASSERT_EQ(CdCop3GetPnts(&h, &n, &p), 0);
  ASSERT_EQ(n, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p[3 * i], static_cast<float>(i)) << i;
  JkMemFree(&p);
}

TEST_F(Cop3Test, GetPntsOutOfMemoryLeavesNothing) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0)}));
  // Counted after the object is made, so a difference at the end can come from the failed read
  // alone.
  const long live = JkMemTestLiveBlocks();
  JkMemTestFailAt(1);
  int n = -1;
  float* p = reinterpret_cast<float*>(1);
  EXPECT_EQ(CdCop3GetPnts(&h, &n, &p), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

// Vertex data is given for a stream that is a single point set. Two sets or no items are refused
// with 1, whereas a lone line answers 0 with no vertices.
TEST_F(Cop3Test, VertexCountByStream) {
  struct Case {
    const char* what;
    Vals stream;
    int status;
    int count;
    int first;  // value index of the first point, -1 null
  };
  // The first point's index is the item count, the kind, the settings and the six box values added
  // up: 1 + 1 + 1 + 6 = 9 for a plain set, 11 with three settings and 12 with four.
  const Case cases[] = {
      {"two point sets", Stream({PntSet({1, 2, 3}), PntSet({4, 5, 6})}), 1, 0, -1},
      {"a lone line", Stream({Line(0, 0, 0, 1, 1, 1)}), 0, 0, -1},
      {"one point set", Stream({PntSet({1, 2, 3, 4, 5, 6})}), 0, 2, 9},
      {"one marked set", Stream({{25, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 7, 8, 9}}), 0, 1, 12},
      {"one coloured set", Stream({{24, 1, 3, 2, 0, 0, 0, 0, 0, 0, 7, 8, 9, 1, 1, 1}}), 0, 1, 11},
      {"count 0", Vals{0}, 1, 0, -1},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Make(c.stream);
    int n = -1;
    float* v = nullptr;
    EXPECT_EQ(CdCop3InqVtxData(&h, 0.0, &n, &v), c.status) << c.what;
    EXPECT_EQ(n, c.count) << c.what;
    ASSERT_EQ(OmUpdHandle(&h), 0);
    // The answer points into the object's own record and is not a copy, so it must not be freed.
    // The handle is brought up to date first so that the record's present address is compared.
    EXPECT_EQ(v, c.first < 0 ? nullptr : static_cast<float*>(h.obj->record) + c.first) << c.what;
    n = -1;
    EXPECT_EQ(CdCop3InqVtxCnt(&h, 0.0, &n), c.status) << c.what;
    EXPECT_EQ(n, c.count) << c.what;
  }
}

TEST_F(Cop3Test, CurveListOfLinesSegmentsConicsWithColours) {
  JsObjHandle h =
      Make(Stream({Line(0, 0, 0, 1, 0, 0), Rgb(10, 20, 30), Pline({0, 0, 0, 1, 0, 0, 1, 1, 0}), Conic(20, 5, 6, 2),
                   Conic(6, 1, 1, 3, 0.5f, 1.5f), Mesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, 1, {0, 1, 2}), Pline({})}));
  int st = -1;
  const auto c = Curves(h, &st);
  EXPECT_EQ(st, 0);
  // One line, two polyline segments, a circle and an arc make five records. The mesh and the empty
  // polyline add none.
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].kind, kCop3CrvLine);
  EXPECT_EQ(c[0].at0, 0);
  EXPECT_EQ(c[0].geom[3], 1.0);
  EXPECT_EQ(c[1].kind, kCop3CrvLine);
  // A colour applies to the items behind it: the first line still has 0, and the segments after
  // the Rgb item carry 10, 20, 30.
  EXPECT_EQ(c[1].at0, 10);
  EXPECT_EQ(c[1].at1, 20);
  EXPECT_EQ(c[1].at2, 30);
  EXPECT_EQ(c[2].kind, kCop3CrvLine);
  EXPECT_EQ(c[2].geom[0], 1.0);
  EXPECT_EQ(c[2].geom[4], 1.0);
  EXPECT_EQ(c[3].kind, kCop3CrvCircle);
  // Conic records hold a 4 x 4 matrix by rows in geom[0] to geom[15], with the radius at 16 and
  // the arc's angles at 17 and 18. Line records use the same array for the start at 0 to 2 and the
  // end at 3 to 5.
  EXPECT_EQ(c[3].geom[3], 5.0);  // the matrix's origin column, row 0
  EXPECT_EQ(c[3].geom[7], 6.0);  // row 1
  EXPECT_EQ(c[3].geom[0], 1.0);
  EXPECT_EQ(c[3].geom[16], 2.0);  // radius
  EXPECT_EQ(c[4].kind, kCop3CrvArc);
  EXPECT_EQ(c[4].geom[16], 3.0);
  EXPECT_EQ(c[4].geom[17], 0.5);
  EXPECT_EQ(c[4].geom[18], 1.5);
}

TEST_F(Cop3Test, CurveListRefusesAListOfAnotherElementSize) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0)}));
  JsListObj* list = nullptr;
  // Elements of 8 bytes cannot take a curve record, so the call has to fail before it appends
  // anything.
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &list), 0);
  EXPECT_EQ(CdCop3GetCrvList(&h, list), 1);
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
}

// Unlike the point reader, which hands back nothing on failure, the curve list keeps what was
// appended before the failure. The caller must go by the status and not by the count.
TEST_F(Cop3Test, FailedAppendKeepsTheRecordsSoFar) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0), Line(1, 0, 0, 2, 0, 0), Line(2, 0, 0, 3, 0, 0)}));
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 1, 1, 0, &list), 0);
  // Room for one: the second append grows the list, and that fails (the
  // walk itself allocates nothing).
  JkMemTestFailAt(1);
  const int st = CdCop3GetCrvList(&h, list);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(list->count, 1);
  JsCdCop3Crv r{};
  JkListGet(list, 0, &r);
  EXPECT_EQ(r.geom[3], 1.0);
  JkListDel(&list);
}

// ---- facets ---------------------------------------------------------------

TEST_F(Cop3Test, StlStopsAtTheFirstItemThatIsNotAMesh) {
  // The line comes first, so the mesh behind it is not reached. That is no error: the status is 0
  // and the count is set to 0.
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0), Mesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, 1, {0, 1, 2})}));
  JsCdStlSet set{0, -1, nullptr};
  EXPECT_EQ(CdCop3ToSTL(&h, &set), 0);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.facets, nullptr);
}

TEST_F(Cop3Test, StripOfFiveGivesThreeFacetsTheSecondSwapped) {
  // Vertices 0..4 at x = 0..4, alternating y 0 and 1.
  const Vals pos{0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0};
  // Type 2 is a strip, in which a number after the first two closes another triangle, so 5 numbers
  // give 5 - 2 = 3 facets.
  JsObjHandle h = Make(Stream({Mesh(pos, 2, {0, 1, 2, 3, 4})}));
  JsCdStlSet set{0, 0, nullptr};
  ASSERT_EQ(CdCop3ToSTL(&h, &set), 0);
  ASSERT_EQ(set.count, 3);
  // The second triangle would be 1, 2, 3, and its first two numbers are exchanged to 2, 1, 3.
  // Without the exchange its normal would point to +z while its neighbours point to -z. A vertex's
  // x equals its number, so comparing x identifies the vertex.
  const int want[3][3] = {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}};
  for (int f = 0; f < 3; ++f)
    for (int v = 0; v < 3; ++v) EXPECT_EQ(set.facets[f].v[v][0], want[f][v]) << f << " " << v;
  // (p1 - p0) x (p2 - p0) of the first: (1, 1, 0) x (2, 0, 0) = (0, 0, -2).
  EXPECT_EQ(set.facets[0].n[2], -1.0);
  EXPECT_EQ(set.facets[1].n[2], -1.0);
  JkMemFree(&set.facets);
}

TEST_F(Cop3Test, TriangleListsFansAndDegenerateTriangles) {
  const Vals pos{0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0};
  struct Case {
    int type;
    Vals nums;
    int count;
    double nz0;  // normal z of the first facet
  };
  // Type 1 takes the numbers in threes, so seven give two triangles. Type 3 is a fan about the
  // first number: 0, 1, 2, 3 gives (0, 1, 2) and (0, 2, 3).
  const Case cases[] = {
      {1, {0, 1, 2, 0, 1, 3, 2}, 2, 1.0},  // the odd number left over is no triangle
      {3, {0, 1, 2, 3}, 2, 1.0},
      {1, {0, 1, 3}, 1, 0.0},  // three points on the x axis: a zero normal
  };
  for (const Case& c : cases) {
    JsObjHandle h = Make(Stream({Mesh(pos, c.type, c.nums)}));
    JsCdStlSet set{0, 0, nullptr};
    ASSERT_EQ(CdCop3ToSTL(&h, &set), 0) << c.type;
    ASSERT_EQ(set.count, c.count) << c.type;
    EXPECT_EQ(set.facets[0].n[2], c.nz0) << c.type;
    EXPECT_EQ(set.facets[0].n[0], 0.0) << c.type;
    // The points on one line have a cross product of length 0. Dividing by that length would give
    // NaN, so the facet must come out with a normal of zeros.
    EXPECT_FALSE(std::isnan(set.facets[0].n[1])) << c.type;
    JkMemFree(&set.facets);
  }
}

TEST_F(Cop3Test, StlRefusesStripNumbersOutsideTheMesh) {
  const Vals pos{0, 0, 0, 1, 0, 0, 0, 1, 0};
  // With three vertices the valid numbers are 0 to 2. The three lists try one past the end, a
  // negative number and a fraction.
  for (const Vals& nums : {Vals{0, 1, 3}, Vals{0, -1, 2}, Vals{0, 1.5f, 2}}) {
    JsObjHandle h = Make(Stream({Mesh(pos, 1, nums)}));
    JsCdStlSet set{0, 5, nullptr};
    JkErrTestClear();
    EXPECT_EQ(CdCop3ToSTL(&h, &set), 1);
    // A refused stream leaves the caller's count as it was, 5 here, and does not reset it to 0.
    EXPECT_EQ(set.count, 5);
    EXPECT_TRUE(Logged(kDbErrBadArg));
  }
  JsCdStlSet set{0, 0, nullptr};
  JsObjHandle h = Make(Stream({Mesh(pos, 1, {0, 1, 2})}));
  EXPECT_EQ(CdCop3ToSTL(&h, nullptr), 1);
  EXPECT_EQ(CdCop3ToSTL(&h, &set), 0);
  JkMemFree(&set.facets);
}

// ---- refusals -------------------------------------------------------------

TEST_F(Cop3Test, ReadersRefuseAWrongClass) {
  JsObjHandle p = Other();
  int n = 0;
  float* f = nullptr;
  JsCdStlSet set{0, 0, nullptr};
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 4, 4, 0, &list), 0);
  // A well-formed stream of one line, so the append below can fail on the object's class and not
  // on its values.
  const float two[] = {1, 2, 0, 0, 0, 1, 0, 0};
  int nl = 0;
  int* counts = nullptr;
  JsPoint** lines = nullptr;
  JsPoint* pts = nullptr;
  double* par = nullptr;
  double tol = 0;
  const std::function<int()> ops[] = {
      [&] { return CdCop3GetPnts(&p, &n, &f); },
      [&] { return CdCop3InqVtxCnt(&p, 0.0, &n); },
      [&] { return CdCop3GetCrvList(&p, list); },
      [&] { return CdCop3ToSTL(&p, &set); },
      [&] { return CdCop3InqPline(&p, 0.1, &n, &pts, &par, &tol); },
      [&] { return CdCop3GetPlineList(&p, 0.1, &nl, &counts, &lines); },
      [&] { return CdCop3PlineGetF(&p, &n, &f); },
      [&] { return CdCop3Append(8, two, &p); },
      [&] { return CdCop3DelItems(1, 0, &p); },
  };
  int i = 0;
  for (const auto& op : ops) {
    // Cleared before every call, so that the wrong-class error found afterwards was logged by that
    // very call.
    JkErrTestClear();
    EXPECT_EQ(op(), 1) << i;
    EXPECT_TRUE(Logged(kOmErrWrongClass)) << i;
    ++i;
  }
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
}

TEST_F(Cop3Test, ReadersRefuseStreamsThatAreNotWellFormed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vals stream;
  };
  // The first stream opens with a complete line before the broken polyline, yet its points must
  // not be returned either. Kinds 1 and 28 have length 0 by the length rule but are still refused
  // as items of a stream.
  const Case cases[] = {
      {"cut short", {2, 2, 0, 0, 0, 1, 1, 1, 3, 4, 0}},
      {"negative item count", {-1, 2, 0, 0, 0, 1, 1, 1}},
      {"NaN item count", {nan, 2, 0, 0, 0, 1, 1, 1}},
      {"kind 1", {1, 1}},
      {"kind 28", {1, 28, 0, 0, 0}},
      {"polyline count past the end", {1, 3, 100, 0, 0, 0, 0, 0, 0, 1, 2, 3}},
      {"negative point-set count", {1, 22, -3, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Make(c.stream);
    int n = -1;
    float* f = reinterpret_cast<float*>(1);
    JkErrTestClear();
    EXPECT_EQ(CdCop3GetPnts(&h, &n, &f), 1) << c.what;
    EXPECT_EQ(n, 0) << c.what;
    EXPECT_EQ(f, nullptr) << c.what;
    EXPECT_TRUE(Logged(kDbErrBadArg)) << c.what;
    int st = -1;
    EXPECT_TRUE(Curves(h, &st).empty()) << c.what;
    EXPECT_EQ(st, 1) << c.what;
    JsCdStlSet set{0, 4, nullptr};
    EXPECT_EQ(CdCop3ToSTL(&h, &set), 1) << c.what;
    // On refusal the facet set stays as the caller filled it, whereas the point reader has reset
    // its count and pointer.
    EXPECT_EQ(set.count, 4) << c.what;
    EXPECT_EQ(CdCop3InqVtxCnt(&h, 0.0, &n), 1) << c.what;
    EXPECT_EQ(CdCop3StreamCheck(c.stream.data(), static_cast<int>(c.stream.size())), 1) << c.what;
  }
}

// ---- editing --------------------------------------------------------------

TEST_F(Cop3Test, AppendThreeItemsToTwo) {
  const Vals a = Stream({Line(0, 0, 0, 1, 0, 0), Marker(1, 1, 1)});
  const Vals b = Stream({Rgb(1, 2, 3), Line(5, 5, 5, 6, 6, 6), Marker(7, 7, 7)});
  JsObjHandle h = Make(a);
  ASSERT_EQ(CdCop3Append(static_cast<int>(b.size()), b.data(), &h), 0);
  Vals want = a;
  // The counts are added, 2 + 3 = 5, and the appended stream's own count is dropped, which is why
  // the copy starts at its second value.
  want[0] = 5;
  want.insert(want.end(), b.begin() + 1, b.end());
  EXPECT_EQ(Values(h), want);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // An edit leaves both low flag bits set and cache0 at 0. A newly created object has just the
  // lowest bit.
  EXPECT_EQ(h.obj->flags & 0x03, 0x03);
  EXPECT_EQ(h.obj->cache0, 0);
  EXPECT_EQ(CdCop3StreamCheck(want.data(), static_cast<int>(want.size())), 0);
}

TEST_F(Cop3Test, AppendRefusalsLeaveTheStream) {
  const Vals a = Stream({Line(0, 0, 0, 1, 0, 0)});
  const Vals bad{2, 2, 0, 0};  // two items promised, one cut short
  const Vals good = Stream({Marker(1, 1, 1)});
  // The lengths 0 and -3, the null pointer and the cut stream are all tried on one object, so a
  // partial change by any of them would show in the final comparison.
  JsObjHandle h = Make(a);
  EXPECT_EQ(CdCop3Append(0, good.data(), &h), 1);
  EXPECT_EQ(CdCop3Append(-3, good.data(), &h), 1);
  EXPECT_EQ(CdCop3Append(static_cast<int>(good.size()), nullptr, &h), 1);
  EXPECT_EQ(CdCop3Append(static_cast<int>(bad.size()), bad.data(), &h), 1);
  EXPECT_EQ(Values(h), a);
}

TEST_F(Cop3Test, AppendOutOfMemoryLeavesTheStream) {
  const Vals a = Stream({Line(0, 0, 0, 1, 0, 0)});
  const Vals b = Stream({Marker(1, 1, 1)});
  JsObjHandle h = Make(a);
  int st = 1;
  // Fails the first allocation, then the second and so on, until an append gets through without
  // meeting the failure. This covers each allocation without knowing how many there are, and the
  // limit of 20 keeps a call that never succeeds from looping for ever.
  for (long k = 1; st != 0 && k < 20; ++k) {
    JkMemTestFailAt(k);
    st = CdCop3Append(static_cast<int>(b.size()), b.data(), &h);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(Values(h), a) << k;
    }
  }
  EXPECT_EQ(st, 0);
  // One less than both sizes together, because the second stream's item count is not copied.
  EXPECT_EQ(Values(h).size(), a.size() + b.size() - 1);
}

TEST_F(Cop3Test, DeleteOneAfterKeepingOne) {
  const Vals line = Line(0, 0, 0, 1, 0, 0), circle = Conic(5, 0, 0, 1), marker = Marker(2, 2, 2);
  JsObjHandle h = Make(Stream({line, circle, marker}));
  // The arguments are the number to delete, then the number to keep in front. Here the line is
  // kept, the circle goes and the marker moves up.
  ASSERT_EQ(CdCop3DelItems(1, 1, &h), 0);
  EXPECT_EQ(Values(h), Stream({line, marker}));
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->flags & 0x03, 0x03);
}

TEST_F(Cop3Test, DeleteItemsByCase) {
  const Vals line = Line(0, 0, 0, 1, 0, 0), circle2 = Conic(20, 0, 0, 1), marker = Marker(2, 2, 2);
  const Vals s = Stream({line, circle2, marker});
  struct Case {
    int del, keep;
    int status;
    Vals after;
  };
  // Keep and delete together may reach the item count but not pass it: 0 + 3 is accepted, 2 + 2 of
  // three items is not. Deleting all three leaves the valid stream {0}, and a refused call changes
  // nothing.
  const Case cases[] = {
      {1, 1, 0, Stream({line, marker})},  // a second-form circle has its 13 values
      {0, 3, 0, s},
      {3, 0, 0, Vals{0}},
      {2, 2, 1, s},  // keep + delete past the count
      {4, 0, 1, s},
      {-1, 1, 1, s},
      {1, -1, 1, s},
  };
  for (const Case& c : cases) {
    // Made anew for each case, since a successful delete edits the object.
    JsObjHandle h = Make(s);
    EXPECT_EQ(CdCop3DelItems(c.del, c.keep, &h), c.status) << c.del << "," << c.keep;
    EXPECT_EQ(Values(h), c.after) << c.del << "," << c.keep;
  }
  // The kinds without a length refuse to be stepped over.
  const Vals none = Stream({{7}, line});
  JsObjHandle h = Make(none);
  EXPECT_EQ(CdCop3DelItems(1, 0, &h), 1);
  EXPECT_EQ(Values(h), none);
}

// ---- making ---------------------------------------------------------------

TEST_F(Cop3Test, CreateCopiesAndRefusesNoValues) {
  const Vals s = Stream({Line(0, 0, 0, 1, 0, 0)});
  JsObjHandle h = Make(s);
  EXPECT_EQ(Values(h), s);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdCop3Class);
  EXPECT_EQ(h.obj->flags, 1);
  int idx = 5;
  EXPECT_EQ(CdCop3Create(0, s.data(), &idx), 1);
  // A refused create overwrites the index with -1, so a caller cannot go on with a stale one.
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdCop3Create(3, nullptr, &idx), 1);
}

TEST_F(Cop3Test, Create2TakesOverTheBuffer) {
  const Vals s = Stream({Marker(1, 2, 3)});
  float* buf = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * s.size(), &buf), 0);
  std::copy(s.begin(), s.end(), buf);
  float* const was = buf;
  // Read after the buffer is allocated, so the growth checked below comes from the take-over
  // itself.
  const long counted = OmMemCount();
  int idx = -1;
  ASSERT_EQ(CdCop3Create2(static_cast<int>(s.size()), &buf, &idx), 0);
  // Ownership moves to the object: the caller's pointer is nulled and the record is the very same
  // block. The caller must not free it afterwards.
  EXPECT_EQ(buf, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->record, was);
  EXPECT_EQ(h.obj->flags, 0);
  // The object memory count grows by 4 bytes per value. The marker stream has 1 + 7 values, hence
  // 32 bytes.
  EXPECT_EQ(OmMemCount(), counted + static_cast<long>(4 * s.size()));
  EXPECT_EQ(Values(h), s);
}

TEST_F(Cop3Test, CreateDuringDisplayMakesThenReplaces) {
  const Vals a = Stream({Line(0, 0, 0, 1, 0, 0)}), b = Stream({Marker(1, 1, 1)});
  // A field of -1 means that there is no object yet, so the first call makes one and stores its
  // index. The second call finds that index and replaces the values in place, so whoever holds the
  // index sees the new stream.
  int field = -1;
  ASSERT_EQ(CdCop3CreateDuringDisplay(&field, static_cast<int>(a.size()), a.data()), 0);
  ASSERT_GE(field, 1);
  const int first = field;
  EXPECT_EQ(Values(JsObjHandle{field, nullptr, 0}), a);
  ASSERT_EQ(CdCop3CreateDuringDisplay(&field, static_cast<int>(b.size()), b.data()), 0);
  EXPECT_EQ(field, first);
  EXPECT_EQ(Values(JsObjHandle{field, nullptr, 0}), b);
  // An echo that was an empty object becomes a stream.
  int echo = -1;
  ASSERT_EQ(OmDocNullCreate(doc, bin, 0, 0, &echo), 0);
  field = echo;
  ASSERT_EQ(CdCop3CreateDuringDisplay(&field, static_cast<int>(b.size()), b.data()), 0);
  EXPECT_EQ(field, echo);
  JsObjHandle e{echo, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&e), 0);
  EXPECT_EQ(e.obj->classId, kCdCop3Class);
  // No values and no field to store the index in are both refused.
  EXPECT_EQ(CdCop3CreateDuringDisplay(&field, 0, b.data()), 1);
  EXPECT_EQ(CdCop3CreateDuringDisplay(nullptr, 3, b.data()), 1);
}

// ---- stored form ----------------------------------------------------------

TEST_F(Cop3Test, CurveStreamSavedAndReloadedUnchanged) {
  const Vals curve{23, 0.25f, 2, 1, 3, -1, -2, -3, 4, 5, 6, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 7, 8, 9, 1};
  const Vals s = Stream({curve, Line(0, 0, 0, 1, 2, 3)});
  JsObjHandle h = Make(s);
  EXPECT_EQ(CdCop3HasKind(23, s.data()), 1);
  JsObjBin* loaded = Reloaded("cop3");
  ASSERT_NE(loaded, nullptr);
  // The same index is looked up again after the reload, so the object has to keep its number in
  // the stored form as well as its values.
  JsObjHandle back{h.idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&back), 0);
  EXPECT_EQ(back.obj->classId, kCdCop3Class);
  EXPECT_EQ(Values(back), s);
  // The document's active bin is put back before the loaded one is closed, otherwise it would
  // still refer to a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// ---- polylines ------------------------------------------------------------

TEST_F(Cop3Test, PolylineAsFloatsAndItsRefusal) {
  // The first line ends at (1, 0, 0), where the second begins. The shared point is given once, so
  // four line ends become three points.
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0), Line(1, 0, 0, 1, 1, 0)}));
  int n = 0;
  float* p = nullptr;
  ASSERT_EQ(CdCop3PlineGetF(&h, &n, &p), 0);
  ASSERT_EQ(n, 3);
  const float want[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(p[i], want[i]) << i;
  JkMemFree(&p);
  JsObjHandle one = Make(Stream({Pline({1, 2, 3})}));
  n = 7;
  // A single point is no polyline. The call fails and also resets the count from 7 to 0 and the
  // pointer to null.
  EXPECT_EQ(CdCop3PlineGetF(&one, &n, &p), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
  // This call has no tolerance argument and takes the value from the hook, so without the hook it
  // fails and logs the missing service. TearDown restores the hook.
  JgDbDrawTableCalls.tolCrvDsp = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdCop3PlineGetF(&h, &n, &p), 1);
  EXPECT_TRUE(Logged(kDbErrNoService));
}

TEST_F(Cop3Test, PolylineListSplitsWhereItemsDoNotMeet) {
  JsObjHandle h =
      Make(Stream({Line(0, 0, 0, 1, 0, 0), Line(1, 0, 0, 1, 1, 0), Marker(9, 9, 9), Line(5, 0, 0, 6, 0, 0)}));
  int nl = 0;
  int* counts = nullptr;
  JsPoint** lines = nullptr;
  ASSERT_EQ(CdCop3GetPlineList(&h, 0.01, &nl, &counts, &lines), 0);
  // The first two lines meet and form one polyline of three points. The third starts at x = 5,
  // away from the end at (1, 1, 0), so it opens a second one of two points. The marker adds no
  // polyline.
  ASSERT_EQ(nl, 2);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(lines[1][0].x, 5.0);
  EXPECT_EQ(lines[1][1].x, 6.0);
  // The list is an array of separately held lines, so it is given back through its own function,
  // which needs the number of lines and nulls the caller's pointer.
  CdCop3PlineListFree(nl, &counts, &lines);
  EXPECT_EQ(lines, nullptr);
  JsObjHandle none = Make(Stream({Marker(1, 1, 1)}));
  // A stream without curves is no failure: the status is 0 with no lines and a null list.
  ASSERT_EQ(CdCop3GetPlineList(&none, 0.01, &nl, &counts, &lines), 0);
  EXPECT_EQ(nl, 0);
  EXPECT_EQ(lines, nullptr);
}

TEST_F(Cop3Test, ClassNameIsLabel150) {
  // An empty stream is enough, as the name belongs to the class and not to the items. The handler
  // returns the text's address in arg2 of the message.
  JsObjHandle h = Make({0});
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 150));
}

}  // namespace
