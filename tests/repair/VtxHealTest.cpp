// Vertex healing (JkVtxHeal) and its steps: the vertex's edges, faces and uv
// points (HealGetVtxInfo), the surfaces' distance sum (VtxCumSfDist) and the
// curve ends locked onto the vertex (VtxHealLockEdg, VtxHealLockPE).
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "query/PEdgCrv.h"
#include "repair/HealFix.h"
#include "repair/VtxHeal.h"
#include "table/GeomLoad.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"
#include "edit/EntMk.h"

using namespace tttest;

namespace {

std::vector<double> Rounded(std::initializer_list<double> v) {
  std::vector<double> out;
  for (double d : v) out.push_back(std::round(d * 1e9) / 1e9);
  return out;
}

// Reads the end from the edge's curve, not from its vertex record, so a test can tell whether the
// curve itself was moved. End 0 is the curve's start, 1 its finish. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::vector<double> EdgeEnd(JsApplTopTable* tt, int edge, int end) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkEdgGetCrv(tt, edge, &c), 0);
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  JkCrvFree(&c);
  return Rounded({p.x, p.y, p.z});
}

// The loop comes before the pre-edge here, but JkPEdgGetCrv2d takes the pre-edge first; both are
// plain ints, so a swap would still compile.
std::vector<double> UvEnd(JsApplTopTable* tt, int loop, int pe, int end) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  JsPoint2 p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  JkCrvFree(&c);
  return Rounded({p.u, p.v});
}

// The edge of the vertex's edge list that runs along z.
int EdgeAlongZ(JsApplTopTable* tt, int v) {
  for (int e : Ints(At<JsVertex>(tt->tbl_vrtx, v)->edges)) {
    const JsEdge* r = At<JsEdge>(tt->tbl_edge, e);
    const JsPoint a = At<JsVertex>(tt->tbl_vrtx, r->vertices[0])->pnt;
    const JsPoint b = At<JsVertex>(tt->tbl_vrtx, r->vertices[1])->pnt;
    // Equal x and y at both vertices leave only z to differ. The test looks at vertex positions,
    // not at the curve, and takes the first match; -1 means no edge fits.
    if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9) return e;
  }
  return -1;
}

}  // namespace

class VtxHeal : public TableTest {};

TEST_F(VtxHeal, AVertexOffItsFacesMovesBackOntoThem) {
  Builder b(t.get());
  const healfix::BoxCorner c = healfix::MakeBoxCornerOff(b, {0.01, -0.02, 0.03});
  // Building the box may leave its own marks, so they are reset here; the JK_TT_MODIFIED checked
  // below can then only come from the heal.
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  // The 7s and 9s are values the heal would not produce here, so a result that was never written
  // shows up.
  int moved = 7, edges = 7, pes = 7;
  double np[3] = {9, 9, 9};
  ASSERT_EQ(JkVtxHeal(t.get(), 1e-6, c.vertex, &moved, &edges, &pes, np), 0);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(Rounded({np[0], np[1], np[2]}), Rounded({1, 1, 1}));
  const JsVertex* v = At<JsVertex>(t->tbl_vrtx, c.vertex);
  EXPECT_EQ(Rounded({v->pnt.x, v->pnt.y, v->pnt.z}), Rounded({1, 1, 1}));
  EXPECT_EQ(v->mod, JK_TT_MODIFIED);
  // The curves already ended at the corner.
  EXPECT_EQ(edges, 0);
  EXPECT_EQ(pes, 0);
}

TEST_F(VtxHeal, AVertexOnItsFacesStaysAndOnlyTheEndsThatMissItAreLocked) {
  Builder b(t.get());
  const healfix::BoxCorner c = healfix::MakeBoxCornerOff(b, {0, 0, 0});
  // The edge up to the corner stops short of it, and so does one of its
  // pre-edges' uv curves.
  const int edge = EdgeAlongZ(t.get(), c.vertex);
  ASSERT_GE(edge, 0);
  JsEdge* er = At<JsEdge>(t->tbl_edge, edge);
  // The slot of the vertex in the edge doubles as the curve end number: slot 0 goes with the
  // curve's start, slot 1 with its finish.
  const int vEnd = er->vertices[0] == c.vertex ? 0 : 1;
  const JsPoint other = At<JsVertex>(t->tbl_vrtx, er->vertices[1 - vEnd])->pnt;
  // The replacement keeps the edge's direction, otherwise vEnd would name the wrong end of the new
  // curve.
  JsNurbCurv* shortLine = vEnd == 1 ? MakeLine3(other, {1, 1, 0.999}) : MakeLine3({1, 1, 0.999}, other);
  ASSERT_EQ(JkEdgSetCrv(t.get(), edge, shortLine), 0);
  JkCrvFree(&shortLine);
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(er->list_img, 0, &img), 0);
  const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, img.a)->list_uvcv, img.b);
  // A pre-edge that runs against its edge has its uv curve reversed, so the ends swap: with vEnd 1
  // and edge_dir -1 the vertex lies at uv end 0.
  const int uvEnd = pe->edge_dir == 1 ? vEnd : 1 - vEnd;
  // Both uv ends must be read before the curve is replaced, since the first is the point the heal
  // has to restore.
  const std::vector<double> want = UvEnd(t.get(), img.a, img.b, uvEnd);
  const std::vector<double> far = UvEnd(t.get(), img.a, img.b, 1 - uvEnd);
  // The cut lies a thousandth of the way towards the far end: from (1, 1) with the far end at (1,
  // 0) it is (1, 0.999), well outside the 1e-6 tolerance.
  const JsPoint2 cut{0.999 * want[0] + 0.001 * far[0], 0.999 * want[1] + 0.001 * far[1]};
  const JsPoint2 keep{far[0], far[1]};
  JsNurbCurv* shortUv = uvEnd == 1 ? MakeLine2(keep, cut) : MakeLine2(cut, keep);
  ASSERT_EQ(JkPEdgSetCrv2d(t.get(), img.b, img.a, shortUv), 0);
  JkCrvFree(&shortUv);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  int moved = 7, edges = 7, pes = 7;
  double np[3] = {9, 9, 9};
  ASSERT_EQ(JkVtxHeal(t.get(), 1e-6, c.vertex, &moved, &edges, &pes, np), 0);
  EXPECT_EQ(moved, 0);
  // The new position is written only when the vertex moves, so the preset 9 survives.
  EXPECT_EQ(np[0], 9.0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, c.vertex)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(edges, 1);
  EXPECT_EQ(pes, 1);
  EXPECT_EQ(EdgeEnd(t.get(), edge, vEnd), Rounded({1, 1, 1}));
  EXPECT_EQ(UvEnd(t.get(), img.a, img.b, uvEnd), want);
}

TEST_F(VtxHeal, ADeletedVertexAndBadArguments) {
  Builder b(t.get());
  const healfix::BoxCorner c = healfix::MakeBoxCornerOff(b, {0.01, 0, 0});
  At<JsVertex>(t->tbl_vrtx, c.vertex)->mod = JK_TT_DELETED;
  int moved = 7, edges = 7, pes = 7;
  double np[3] = {9, 9, 9};
  EXPECT_EQ(JkVtxHeal(t.get(), 1e-6, c.vertex, &moved, &edges, &pes, np), 0);
  EXPECT_EQ((std::vector<int>{moved, edges, pes}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, c.vertex)->pnt.x, 1.01);
  // Index 999 lies outside the vertex table and is an error, whereas a deleted vertex is a success
  // with nothing done.
  EXPECT_EQ(JkVtxHeal(t.get(), 1e-6, 999, &moved, &edges, &pes, np), 1);
  EXPECT_EQ(JkVtxHeal(nullptr, 1e-6, c.vertex, &moved, &edges, &pes, np), 1);
  // The gathering of a DELETED vertex is empty.
  double pt[3];
  // The counts start nonzero to prove that the call clears them.
  int nE = 5, nF = 5;
  int* e = nullptr;
  JsXRef2* f = nullptr;
  JsNurbSurf** s = nullptr;
  double* uv = nullptr;
  EXPECT_EQ(HealGetVtxInfo(t.get(), 1e-6, c.vertex, pt, &nE, &e, &nF, &f, &s, &uv), 0);
  EXPECT_EQ(nE, 0);
  EXPECT_EQ(nF, 0);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(s, nullptr);
}

TEST_F(VtxHeal, TheGatheringGivesEachFaceTheVertexsUvPoint) {
  Builder b(t.get());
  const healfix::BoxCorner c = healfix::MakeBoxCornerOff(b, {0, 0, 0});
  double pt[3];
  int nE = 0, nF = 0;
  int* e = nullptr;
  JsXRef2* f = nullptr;
  JsNurbSurf** s = nullptr;
  double* uv = nullptr;
  ASSERT_EQ(HealGetVtxInfo(t.get(), 1e-6, c.vertex, pt, &nE, &e, &nF, &f, &s, &uv), 0);
  EXPECT_EQ(nE, 3);
  EXPECT_EQ(nF, 3);
  double sum = -1;
  EXPECT_EQ(VtxCumSfDist(pt, nF, s, uv, &sum), 0);
  EXPECT_EQ(sum, 0.0);
  for (int i = 0; i < nF; ++i) {
    // The uv points are packed in pairs in face order, so face i has u at 2i and v at 2i + 1.
    JsEvalSurf ev{};
    ASSERT_EQ(JkSrfEvalGeom(s[i], uv[2 * i], uv[2 * i + 1], 0, &ev), 0);
    EXPECT_EQ(Rounded({ev.pnt.x, ev.pnt.y, ev.pnt.z}), Rounded({1, 1, 1}));
  }
  // A surface that cannot be evaluated: 1 and a sum of 0.
  const double off[2] = {NAN, 0.0};
  // The sum still holds a value from the call above only by being 0; what this call adds is the
  // status 1.
  EXPECT_EQ(VtxCumSfDist(pt, 1, s, off, &sum), 1);
  EXPECT_EQ(sum, 0.0);
  JkMemFree(&e);
  JkMemFree(&f);
  JkMemFree(&uv);
  // The surfaces need their own release with the face count, because each entry is a surface to
  // free besides the array; the pointer is then cleared.
  HealVtxInfoFreeSrfs(nF, &s);
  EXPECT_EQ(s, nullptr);
}

TEST_F(VtxHeal, AClosedEdgeHasBothEndsLockedAndSeamsAreNotRelocked) {
  const Cylinder cyl = MakeCylinder(t.get(), 1.0, 2.0, true);
  const double p[3] = {1.0, 0.0, 0.001};
  int changed = 7;
  // The circle starts and finishes at the same vertex, so one call has to move both ends to the
  // point 0.001 away.
  ASSERT_EQ(VtxHealLockEdg(t.get(), 1e-9, cyl.bottomCircle, cyl.vb, p, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(EdgeEnd(t.get(), cyl.bottomCircle, 0), Rounded({1, 0, 0.001}));
  EXPECT_EQ(EdgeEnd(t.get(), cyl.bottomCircle, 1), Rounded({1, 0, 0.001}));
  // The top vertex is in neither slot of the bottom circle.
  EXPECT_EQ(VtxHealLockEdg(t.get(), 1e-9, cyl.bottomCircle, cyl.vt, p, &changed), 1);
  EXPECT_EQ(changed, 0);
  // The side's pre-edges at the bottom vertex lie on the seam and the closed
  // circle: none is locked onto a far uv point.
  const int edges[2] = {cyl.seam, cyl.bottomCircle};
  const JsXRef2 faces[1] = {{cyl.shell, cyl.side}};
  const double far[2] = {0.5, 0.5};
  // The end is read after the circle was changed above, so the comparison covers the pre-edge
  // locking alone.
  const std::vector<double> before = UvEnd(t.get(), cyl.sideLoop, 1, 0);
  ASSERT_EQ(VtxHealLockPE(t.get(), cyl.vb, far, 2, edges, 1, faces, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(UvEnd(t.get(), cyl.sideLoop, 1, 0), before);
}
