// Evaluation of edges, faces and pre-edges, and the face march.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtShapes.h"
#include "query/EdgEval.h"
#include "query/FaceMarch.h"

using namespace tttest;

namespace {

// Compares three consecutive doubles with an absolute tolerance of 1e-12. An offset pointer such
// as d1 + 3 picks the second vector of a packed array.
void ExpectVec(const double* v, double x, double y, double z) {
  EXPECT_NEAR(v[0], x, 1e-12);
  EXPECT_NEAR(v[1], y, 1e-12);
  EXPECT_NEAR(v[2], z, 1e-12);
}

// Pre-edges have no table of their own: the index counts within the loop's list.
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

TEST(Eval, EdgeCurve) {
  Table t;
  Cube c = MakeCube(t.get());
  // The top face made the edge from (0, 0, 1) to (1, 0, 1).
  const int e = Pe(t.get(), c.loop[kTop], 0)->edg_indx;
  // The 9s in d2 show that an evaluation of order 1 leaves the second derivative alone.
  double p[3], d1[3], d2[3] = {9, 9, 9};
  EXPECT_EQ(JkEdgEval(t.get(), e, 0.25, 1, p, d1, d2), 0);
  ExpectVec(p, 0.25, 0, 1);
  ExpectVec(d1, 1, 0, 0);
  ExpectVec(d2, 9, 9, 9);  // not asked for
  double q[3] = {7, 7, 7};
  // Order -1 asks for nothing: the call succeeds and does not touch even the point.
  EXPECT_EQ(JkEdgEval(t.get(), e, 0.25, -1, q, nullptr, nullptr), 0);
  ExpectVec(q, 7, 7, 7);
  EXPECT_EQ(JkEdgEvalAtFrac(t.get(), e, 0.0, 0, p, nullptr, nullptr), 0);
  ExpectVec(p, 0, 0, 1);
  EXPECT_EQ(JkEdgEvalAtFrac(t.get(), e, 1.0, 0, p, nullptr, nullptr), 0);
  ExpectVec(p, 1, 0, 1);
  EXPECT_EQ(JkEdgEvalAtFrac(t.get(), e, 0.75, 0, p, nullptr, nullptr), 0);
  ExpectVec(p, 0.75, 0, 1);
  // The fraction is not clamped: 1.5 asks for a parameter past the curve's
  // end, where the geometry layer does not evaluate.
  EXPECT_EQ(JkEdgEvalAtFrac(t.get(), e, 1.5, 0, p, nullptr, nullptr), 1);
  double len = -1;
  EXPECT_EQ(JkEdgInqLen(t.get(), e, &len), 0);
  EXPECT_NEAR(len, 1.0, 1e-9);
  EXPECT_NE(JkEdgEval(t.get(), 999, 0.5, 0, p, nullptr, nullptr), 0);
  EXPECT_EQ(JkEdgEvalAtFrac(t.get(), 999, 0.5, 0, p, nullptr, nullptr), 1);
  // The length was 1 from the call above, so the 0 shows that a failing call resets its output.
  EXPECT_NE(JkEdgInqLen(t.get(), 999, &len), 0);
  EXPECT_EQ(len, 0.0);
}

TEST(Eval, FaceSurface) {
  Table t;
  Cube c = MakeCube(t.get());
  // The derivatives are packed three doubles to a vector: d1 holds the u and then the v
  // derivative, d2 three second derivatives.
  double p[3], n[3], d1[6], d2[9];
  EXPECT_EQ(JkFaceEval(t.get(), c.face[kTop], c.shell, 0.5, 0.25, 2, p, n, d1, d2, nullptr), 0);
  ExpectVec(p, 0.5, 0.25, 1);
  ExpectVec(n, 0, 0, 1);
  ExpectVec(d1, 1, 0, 0);
  ExpectVec(d1 + 3, 0, 1, 0);
  ExpectVec(d2, 0, 0, 0);
  double d3[12];
  // The third derivatives of a plane are zero, so the array is filled with 5 first to tell written
  // zeros from values left untouched.
  for (double& x : d3) x = 5.0;
  EXPECT_EQ(JkFaceEval(t.get(), c.face[kTop], c.shell, 0.5, 0.25, 3, p, n, d1, d2, d3), 0);
  for (double x : d3) EXPECT_EQ(x, 0.0);
  EXPECT_NE(JkFaceEval(t.get(), 17, c.shell, 0.5, 0.25, 0, p, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(Eval, PreEdgePoints) {
  Table t;
  Cube c = MakeCube(t.get());
  double p[3], d1[3];
  EXPECT_EQ(JkPEdgEvalPt3D(t.get(), 0, c.loop[kTop], 0.5, 1, p, d1, nullptr), 0);
  ExpectVec(p, 0.5, 0, 1);
  ExpectVec(d1, 1, 0, 0);
  // Order 1 needs room for the derivative. Without it the 3D form answers 3, while the 2D form
  // below answers 1.
  EXPECT_EQ(JkPEdgEvalPt3D(t.get(), 0, c.loop[kTop], 0.5, 1, p, nullptr, nullptr), 3);
  EXPECT_EQ(JkPEdgEvalPt3D(t.get(), 9, c.loop[kTop], 0.5, 0, p, nullptr, nullptr), 1);
  EXPECT_EQ(JkPEdgEvalPt2D(t.get(), 1, c.loop[kTop], 0.5, 1, p, d1, nullptr), 0);
  // A 2D result still fills three doubles, with the third set to 0.
  ExpectVec(p, 1, 0.5, 0);
  ExpectVec(d1, 0, 1, 0);
  EXPECT_EQ(JkPEdgEvalPt2D(t.get(), 1, c.loop[kTop], 0.5, 1, p, nullptr, nullptr), 1);
  double q[3] = {4, 4, 4};
  EXPECT_EQ(JkPEdgEvalPt2D(t.get(), 1, c.loop[kTop], 0.5, -1, q, nullptr, nullptr), 0);
  ExpectVec(q, 4, 4, 4);
}

TEST(Eval, ExactEndBetweenFacesAtAnAngle) {
  Table t;
  Cube c = MakeCube(t.get());
  const int e = Pe(t.get(), c.loop[kTop], 0)->edg_indx;
  // Two images mean that two faces meet at the edge, here the top and a side at a right angle.
  ASSERT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 2);
  double p[3], tan[3];
  // The third argument picks the end: 0 the start of the edge, 1 its finish.
  EXPECT_EQ(JkEdgEvalExct(t.get(), e, 0, p, tan), 0);
  ExpectVec(p, 0, 0, 1);
  ExpectVec(tan, 1, 0, 0);
  EXPECT_EQ(JkEdgEvalExct(t.get(), e, 1, p, tan), 0);
  ExpectVec(p, 1, 0, 1);
  ExpectVec(tan, 1, 0, 0);
}

TEST(Eval, ExactEndBetweenTangentFacesKeepsThePreEdgeTangent) {
  Table t;
  TwoSquares s = MakeTwoSquares(t.get());
  // The shared edge x = 1 was made by the first square running up; the second
  // square runs down it (edge_dir -1), so its tangent is turned to run along
  // the edge.
  const int e = Pe(t.get(), s.loop[0], 1)->edg_indx;
  ASSERT_EQ(Pe(t.get(), s.loop[1], 3)->edg_indx, e);
  ASSERT_EQ(Pe(t.get(), s.loop[1], 3)->edge_dir, -1);
  double p[3], tan[3];
  EXPECT_EQ(JkEdgEvalExct(t.get(), e, 1, p, tan), 0);
  ExpectVec(p, 1, 1, 0);
  // The second square passes the edge downwards, but the answer follows the edge itself and points
  // up, (0, 1, 0).
  ExpectVec(tan, 0, 1, 0);
}

TEST(Eval, ExactEndOfAnEdgeWithOnePreImage) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  const int e = Pe(t.get(), h.outer, 0)->edg_indx;
  double p[3], tan[3];
  EXPECT_EQ(JkEdgEvalExct(t.get(), e, 1, p, tan), 0);
  ExpectVec(p, 2, 0, 0);
  // The tangent is not scaled to unit length: it comes back as (2, 0, 0).
  ExpectVec(tan, 2, 0, 0);
  EXPECT_NE(JkEdgEvalExct(t.get(), 999, 1, p, tan), 0);
}

// Reads the list into a vector so that contents and order can be compared at once. An entry that
// cannot be read is recorded as a test failure and kept as -1.
std::vector<int> Ints(JsListObj* l) {
  std::vector<int> v;
  for (int i = 0; i < JkTtCount(l); ++i) {
    int x = -1;
    EXPECT_EQ(JkListGet(l, i, &x), 0);
    v.push_back(x);
  }
  return v;
}

// Holds a boundary list and a result list, both of 4-byte elements to match the int indices, and
// frees them at the end of the scope. The constructor uses EXPECT because gtest's ASSERT macros
// return from the function and cannot be used there.
struct Lists {
  JsListObj* bnd = nullptr;
  JsListObj* faces = nullptr;
  Lists() {
    EXPECT_EQ(JkListMk(2, 4, 2, 2, 0, &bnd), 0);
    EXPECT_EQ(JkListMk(2, 4, 2, 2, 0, &faces), 0);
  }
  ~Lists() {
    JkListDel(&bnd);
    JkListDel(&faces);
  }
};

TEST(March, StopsAtBoundaryEdges) {
  FtrVersion fv(2300);
  Table t;
  Cylinder c = MakeCylinder(t.get());
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  {
    Lists l;
    // With the top circle as boundary, the march from the side can leave only across the bottom
    // circle, so the top face is missing from the result.
    AppendInt(l.bnd, c.topCircle);
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), l.bnd, shl, c.side, l.faces), 0);
    EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.side, c.bottom}));
  }
  {
    Lists l;
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), l.bnd, shl, c.top, l.faces), 0);
    EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.top, c.side, c.bottom}));
  }
  {
    Lists l;
    AppendInt(l.bnd, c.topCircle);
    AppendInt(l.bnd, c.bottomCircle);
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), l.bnd, shl, c.side, l.faces), 0);
    EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.side}));
    // A face already collected is not collected again.
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, c.side, l.faces), 0);
    // The list still holds the side from the march above. The start face counts as visited, so the
    // march ends at once although no boundary is given.
    EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.side}));
  }
}

TEST(March, DeletedFaceIsNeverCollected) {
  Table t;
  Cylinder c = MakeCylinder(t.get());
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  // The side is the only link between top and bottom, so with it DELETED the bottom is not reached
  // either.
  At<JsFace>(shl->list_face, c.side)->mod = JK_TT_DELETED;
  Lists l;
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, c.top, l.faces), 0);
  EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.top}));
}

TEST(March, DegenerateEdgeCrossedBelow1460Only) {
  struct Case {
    int version;
    std::vector<int> faces;
  } cases[] = {{1459, {0, 2}}, {1460, {0}}};
  // The face numbers are written out: 0 is the side and 2 the bottom. At 1459 the march crosses
  // the degenerate bottom circle, at 1460 it stops there.
  for (const Case& k : cases) {
    FtrVersion fv(k.version);
    Table t;
    Cylinder c = MakeCylinder(t.get());
    At<JsEdge>(t->tbl_edge, c.bottomCircle)->type = JK_EDG_DEGEN;
    Lists l;
    AppendInt(l.bnd, c.topCircle);
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), l.bnd, At<JsShell>(t->tbl_shell, c.shell), c.side, l.faces), 0);
    EXPECT_EQ(Ints(l.faces), k.faces) << k.version;
  }
}

TEST(March, TinyClosedEdgeCrossedBelow2100Only) {
  struct Case {
    int version;
    std::vector<int> faces;
  } cases[] = {{2099, {1, 0, 2}}, {2100, {1, 0}}};
  for (const Case& k : cases) {
    FtrVersion fv(k.version);
    Table t;
    Cylinder c = MakeCylinder(t.get());
    // The bottom circle (length 2 pi) lies within its vertex's tolerance.
    At<JsVertex>(t->tbl_vrtx, c.vb)->tol = 10.0;
    int flag = -1;
    // The circle's length of about 6.28 is below the tolerance of 10 set on its vertex. The top
    // circle is just as long but its vertex keeps its own tolerance, and the seam is not a closed
    // edge.
    EXPECT_EQ(TtEdgIsTinyClsd(t.get(), c.bottomCircle, &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(TtEdgIsTinyClsd(t.get(), c.topCircle, &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(TtEdgIsTinyClsd(t.get(), c.seam, &flag), 0);
    EXPECT_EQ(flag, 0);
    Lists l;
    EXPECT_EQ(TtFaceMrchToBnd(t.get(), l.bnd, At<JsShell>(t->tbl_shell, c.shell), c.top, l.faces), 0);
    // The march starts at the top (1) and crosses the top circle to the side (0). The bottom (2)
    // is added at 2099 only, since from 2100 the tiny closed circle stops the march.
    EXPECT_EQ(Ints(l.faces), k.faces) << k.version;
  }
}

TEST(March, MarchStaysInTheShellRecordGiven) {
  Table t;
  Cylinder c = MakeCylinder(t.get());
  // The bottom loop names another shell; its face index is still taken in the
  // shell record the march was given.
  At<JsLoop>(t->tbl_loop, c.bottomLoop)->face_indx.a = 77;
  Lists l;
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, At<JsShell>(t->tbl_shell, c.shell), c.top, l.faces), 0);
  EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.top, c.side, c.bottom}));
}

TEST(March, LoopChainLeadingBackToItselfEnds) {
  Table t;
  Cylinder c = MakeCylinder(t.get());
  // The two loops name each other as next, so following the chain ends only if loops already
  // visited are recognised.
  At<JsLoop>(t->tbl_loop, c.sideLoop)->lp_nxt = c.topLoop;
  At<JsLoop>(t->tbl_loop, c.topLoop)->lp_nxt = c.sideLoop;
  Lists l;
  EXPECT_EQ(TtLoopMrchToBnd(t.get(), nullptr, At<JsShell>(t->tbl_shell, c.shell), c.sideLoop, l.faces), 0);
  // A march started from a loop does not collect that loop's own face first: the bottom, across an
  // edge, comes before the side.
  EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.bottom, c.side, c.top}));
}

TEST(March, ListFailures) {
  Table t;
  Cylinder c = MakeCylinder(t.get());
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  JsListObj* wide = nullptr;
  // The elements are 8 bytes wide where the march stores 4-byte face indices, so the list cannot
  // take them.
  ASSERT_EQ(JkListMk(2, 8, 2, 2, 0, &wide), 0);
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, c.top, wide), JK_MARCH_LIST_FAILED);
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, c.top, nullptr), JK_MARCH_LIST_FAILED);
  JkListDel(&wide);
  Lists l;
  // The lists are sound here and the face index 42 is what fails, with status 1 and nothing
  // collected.
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, 42, l.faces), 1);
  EXPECT_TRUE(Ints(l.faces).empty());
  // A pre-image naming a loop that does not exist ends the march; what was
  // collected stays.
  AppendRef(At<JsEdge>(t->tbl_edge, c.topCircle)->list_img, {99, 0});
  // The bad image is appended behind the valid ones, so the side and the bottom have been
  // collected by the time it ends the march.
  EXPECT_EQ(TtFaceMrchToBnd(t.get(), nullptr, shl, c.top, l.faces), 1);
  EXPECT_EQ(Ints(l.faces), (std::vector<int>{c.top, c.side, c.bottom}));
}

}  // namespace
