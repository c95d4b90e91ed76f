// The small face, edge, loop, shell and shape utilities: edge attributes and
// pre-edge access, shape collapse, face and object index translation, shared
// edges, the unique-parameter face maker, vertex projection and nearness,
// shell reversal, the inward vector with curvature and face
// reparametrisation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "split/EdgVtxQry.h"
#include "split/FacDbXref.h"
#include "split/FaceReparm.h"
#include "split/FacsShdEdgs.h"
#include "edit/LoopInners.h"
#include "split/PEdgInVecK.h"
#include "split/ShapeCollapse.h"
#include "split/ShlRvrsDirs.h"
#include "split/TrmFaceMkUnqPrm.h"
#include "table/EdgAttr.h"
#include "table/TopTabLife.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Builds a small topology table (a lens, a cube, a cylinder, single faces or loose vertices),
// calls the utility under test and compares the status, the outputs and the mod marks left on the
// records. Outputs are often preset to odd values such as 7 or 9, so that a write to them shows.
// SplitUtilTest works on the table t of its base fixture. FaceReparmTest adds one square face
// before each test and reads its geometry back through the table's indices. The allocation walk at
// the end makes a new table for each attempt instead.
class SplitUtilTest : public TableTest {};

// ---- edge attributes and pre-edge access ------------------------------------

TEST_F(SplitUtilTest, EdgeAttributesAddGetAndDelete) {
  const Lens l = MakeLens(t.get());
  const int edge = 0;
  EXPECT_EQ(JkEdgAttrGet(t.get(), edge, 5), nullptr);  // a bare edge
  ASSERT_EQ(JkEdgAttrAdd(t.get(), edge, 5, 11), 0);
  ASSERT_EQ(JkEdgAttrAdd(t.get(), edge, 5, 22), 0);
  ASSERT_EQ(JkEdgAttrAdd(t.get(), edge, 6, 33), 0);
  JsTtAttr* a = JkEdgAttrGet(t.get(), edge, 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->owner, 5);
  EXPECT_EQ(a->type, 0);
  EXPECT_EQ(a->id, 11);  // the ring's head stays first; later ones follow it
  // The first of the type on the ring.
  EXPECT_EQ(a, TtBaseGetAttr(At<JsEdge>(t->tbl_edge, edge), 5, 0));
  // A null attribute is accepted with status 0 and removes nothing: once a is deleted too, 22 and
  // 33 are both still found.
  EXPECT_EQ(JkEdgAttrDel(t.get(), edge, nullptr), 0);
  EXPECT_EQ(JkEdgAttrDel(t.get(), edge, a), 0);
  JsTtAttr* b = JkEdgAttrGet(t.get(), edge, 5);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->id, 22);  // the next of the type takes its place
  EXPECT_EQ(JkEdgAttrGet(t.get(), edge, 6)->id, 33);
  // Adding to an edge index out of range reports 1, while the getter can only return null, the
  // same answer as for a bare edge.
  EXPECT_EQ(JkEdgAttrAdd(t.get(), 99, 5, 1), 1);
  EXPECT_EQ(JkEdgAttrGet(t.get(), 99, 5), nullptr);
  (void)l;
}

TEST_F(SplitUtilTest, PreEdgeBehindAUse) {
  const Lens l = MakeLens(t.get());
  const JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  JsPreEdge* pe = nullptr;
  // Use 0 is the first entry of the edge's list_img. The pre-edge it leads to must name the edge
  // and the loop in turn, so the links are checked in both directions.
  ASSERT_EQ(EdgGetPEdgPtr(t.get(), e, 0, &pe), 0);
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->edg_indx, 0);
  EXPECT_EQ(pe->loop_index, l.loop);
  // A use index equal to the number of uses.
  EXPECT_EQ(EdgGetPEdgPtr(t.get(), e, JkTtCount(e->list_img), &pe), 1);
  // The failing call clears the output; pe still held the pre-edge of use 0 before it.
  EXPECT_EQ(pe, nullptr);
}

// ---- shapes ---------------------------------------------------------------

TEST_F(SplitUtilTest, ShapeCollapseMergesTheLaterShapes) {
  // The version decides whether a moved vertex is marked: at 2100 its mod stays as it was, at 1900
  // in the next test it becomes MODIFIED.
  FtrVersion v(2100);
  int s0 = -1;
  const int sh0 = ShapeShell(t.get(), &s0);
  int s1 = -1;
  const int sh1 = ShapeShell(t.get(), &s1);
  const int vx = AppendVertex(t.get(), {0, 0, 0});
  At<JsVertex>(t->tbl_vrtx, vx)->shape_indx = s1;
  // Building the table leaves marks of its own. They are reset here so that any mark seen below
  // comes from the collapse.
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkShapeCollapse(t.get()), 0);
  // The second shape's shell is hung on the end of the first shape's shell chain. The emptied
  // shape stays in the table as a DELETED record with its shell link cut, so the indices of other
  // shapes do not shift.
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sh0)->shl_nxt, sh1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sh0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, s1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, s1)->shl_indx, -1);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vx)->shape_indx, s0);
  // From version 2000 the vertex is not touched.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vx)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(SplitUtilTest, ShapeCollapseOfOneShapeOnlyMovesVertices) {
  FtrVersion v(1900);
  int s0 = -1;
  const int sh0 = ShapeShell(t.get(), &s0);
  const int vx = AppendVertex(t.get(), {0, 0, 0});
  // An index other than s0: with a single shape there is nothing to merge, but the vertex must
  // still be brought to that shape.
  At<JsVertex>(t->tbl_vrtx, vx)->shape_indx = 7;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkShapeCollapse(t.get()), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sh0)->shl_nxt, -1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sh0)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vx)->shape_indx, s0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vx)->mod, JK_TT_MODIFIED);
}

TEST_F(SplitUtilTest, ShapeCollapseRefusesACyclicChain) {
  int s0 = -1;
  const int sh0 = ShapeShell(t.get(), &s0);
  int s1 = -1;
  ShapeShell(t.get(), &s1);
  // The collapse has to find the end of the first shape's chain to append the second shell. With
  // sh0 following itself there is no end, so the walk must notice this and give up with 1.
  At<JsShell>(t->tbl_shell, sh0)->shl_nxt = sh0;  // a chain that never ends
  EXPECT_EQ(JkShapeCollapse(t.get()), 1);
  // The chain gets its end back before the table is torn down.
  At<JsShell>(t->tbl_shell, sh0)->shl_nxt = -1;
}

// ---- face references and object indices ---------------------------------------

TEST_F(SplitUtilTest, FaceIndicesTranslateBothWays) {
  const Cube c = MakeCube(t.get());
  for (int k = 0; k < 6; ++k) {
    JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[k]);
    // db_idx holds the index of a record, not the object index itself. Faces 0 to 4 get records
    // for 100 to 104; face 5 gets -1, meaning it has none.
    fc->db_idx = k == 5 ? -1 : AppendDbIdx(t.get(), 1, 100 + k);
  }
  int idx = -7;
  const JsXRef2 f2{c.shell, c.face[2]};
  ASSERT_EQ(JkFacXrefToIdx(t.get(), &f2, &idx), 0);
  EXPECT_EQ(idx, 102);
  const JsXRef2 f5{c.shell, c.face[5]};
  // A face that exists but has no record gives -1, which callers must keep apart from the 1 for a
  // reference that names no face.
  EXPECT_EQ(JkFacXrefToIdx(t.get(), &f5, &idx), -1);
  const JsXRef2 bad{c.shell, 40};
  EXPECT_EQ(JkFacXrefToIdx(t.get(), &bad, &idx), 1);

  // 103 belongs to face 3, 555 to no face and 100 to face 0, so one request covers a hit, a miss
  // and an order unlike that of the faces.
  const int want[3] = {103, 555, 100};
  int count = -1;
  JsXRef2* refs = nullptr;
  ASSERT_EQ(JkFacIdxToXref(t.get(), 3, want, &count, &refs), 0);
  ASSERT_NE(refs, nullptr);
  // count is the number of hits, not the length of refs. The array has one entry per requested
  // index, in request order, with {-1, -1} for a miss; a loop bounded by count would stop before
  // refs[2] here.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(refs[0], (JsXRef2{c.shell, c.face[3]}));
  EXPECT_EQ(refs[1], (JsXRef2{-1, -1}));
  EXPECT_EQ(refs[2], (JsXRef2{c.shell, c.face[0]}));
  // The caller owns the array and frees it.
  JkMemFree(&refs);
  const int none[1] = {999};
  ASSERT_EQ(JkFacIdxToXref(t.get(), 1, none, &count, &refs), 0);
  EXPECT_EQ(count, 0);
  // Without a single hit the call still succeeds but hands out no array, so refs must be tested
  // before it is read.
  EXPECT_EQ(refs, nullptr);
  ASSERT_EQ(JkFacIdxToXref(t.get(), 0, none, &count, &refs), 0);
  EXPECT_EQ(refs, nullptr);
}

// ---- shared edges -----------------------------------------------------------

TEST_F(SplitUtilTest, SharedEdgesOfTwoFacesAndOfAFaceWithItself) {
  const Cylinder c = MakeCylinder(t.get());
  JsListObj* list = nullptr;
  const JsXRef2 side{c.shell, c.side}, top{c.shell, c.top};
  ASSERT_EQ(JkFacsGtShdEdgs(t.get(), &side, &side, &list), 0);
  // For a face paired with itself only an edge it uses twice counts. The side runs along the seam
  // twice but along each circle once, so the circles are not listed.
  EXPECT_EQ(Ints(list), (std::vector<int>{c.seam}));
  JkListDel(&list);
  ASSERT_EQ(JkFacsGtShdEdgs(t.get(), &side, &top, &list), 0);
  EXPECT_EQ(Ints(list), (std::vector<int>{c.topCircle}));
  JkListDel(&list);
}

TEST_F(SplitUtilTest, SameFaceIndexInTwoShellsIsTwoFaces) {
  Builder b(t.get());
  int f0 = -1, l0 = -1, f1 = -1, l1 = -1;
  const int s0 = b.SquareFace(1.0, &f0, &l0);
  const int s1 = b.SquareFace(1.0, &f1, &l1);  // the same vertices: the edges are shared
  // Only the shell index now tells the two faces apart. If the face index alone were compared,
  // they would pass for one face paired with itself, and the four edges, each used once per face,
  // would not be reported.
  ASSERT_EQ(f0, f1);
  JsListObj* list = nullptr;
  const JsXRef2 a{s0, f0}, c{s1, f1};
  ASSERT_EQ(JkFacsGtShdEdgs(t.get(), &a, &c, &list), 0);
  EXPECT_EQ(Ints(list).size(), 4u);
  JkListDel(&list);
}

// ---- the unique-parameter face maker ------------------------------------------

TEST_F(SplitUtilTest, UniqueParameterFaceAndAFailingLoopBuild) {
  int shape = -1;
  const int shell = ShapeShell(t.get(), &shape);
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  int face = 7;
  ASSERT_EQ(TrmFaceMkUnqPrm(JgTolPoint, t.get(), shape, shell, srf, &face), 0);
  EXPECT_EQ(face, 0);
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face);
  ASSERT_GE(fc->lp_indx, 0);
  // An untrimmed surface gets its natural boundary: one pre-edge for each of the four sides of the
  // parameter rectangle.
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, fc->lp_indx)->list_uvcv), 4);
  // A trim boundary whose node names a child out of range: the loop build
  // fails and the face made for it is deleted.
  JsTrmBndNode bad{0, 5, -1, nullptr};
  srf->ntrim = 1;
  srf->trim = &bad;
  EXPECT_EQ(TrmFaceMkUnqPrm(JgTolPoint, t.get(), shape, shell, srf, &face), 1);
  // The node lives on the stack, so it is unhooked before JkSrfFree gets the surface.
  srf->ntrim = 0;
  srf->trim = nullptr;
  EXPECT_EQ(face, -1);
  // The failed face keeps its slot at index 1 as a DELETED record, which is why the list counts 2.
  ASSERT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, shell)->list_face), 2);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, 1)->mod, JK_TT_DELETED);
  JkSrfFree(&srf);
}

// ---- vertices against edges ---------------------------------------------------------

TEST_F(SplitUtilTest, VertexProjectsOntoTheEdge) {
  const int v0 = AppendVertex(t.get(), {0, 0, 0});
  const int v1 = AppendVertex(t.get(), {2, 0, 0});
  const int vp = AppendVertex(t.get(), {0.5, 1, 0});
  const int e = AppendEdge(t.get(), v0, v1, MakeLine3({0, 0, 0}, {2, 0, 0}), true);
  double tpar = 0.0, pnt[3] = {0, 0, 0}, dist = 0.0;
  ASSERT_EQ(JkEdgPrjVtx(t.get(), e, vp, &tpar, pnt, &dist), 0);
  // The line takes parameters 0 to 1 over a length of 2, so the foot (0.5, 0, 0) lies at 0.5 / 2 =
  // 0.25, and the vertex is 1 above it.
  EXPECT_NEAR(tpar, 0.25, 1e-12);
  EXPECT_NEAR(pnt[0], 0.5, 1e-12);
  EXPECT_NEAR(dist, 1.0, 1e-12);
  EXPECT_EQ(JkEdgPrjVtx(t.get(), e, 99, &tpar, nullptr, nullptr), 1);
}

TEST_F(SplitUtilTest, NearerEndVertex) {
  const int v0 = AppendVertex(t.get(), {0, 0, 0});
  const int v1 = AppendVertex(t.get(), {2, 0, 0});
  // The edge has no curve: nearness is decided from the points of its two end vertices alone.
  const int e = AppendEdge(t.get(), v0, v1, nullptr, true);
  struct Case {
    double x;
    int want;
  };
  // For x = 0.4 the squared distances are 0.16 + 0.25 = 0.41 to v0 and 2.56 + 0.25 = 2.81 to v1,
  // so v0 wins; at 1.7 they are 3.14 and 0.34.
  const Case cases[] = {{0.4, v0}, {1.7, v1}, {1.0, v0}};  // equidistant: the first vertex
  for (const Case& c : cases) {
    const double p[3] = {c.x, 0.5, 0};
    int out = 9;
    ASSERT_EQ(JkEdgGetVtxNrPt(t.get(), e, p, &out), 0);
    EXPECT_EQ(out, c.want);
  }
  const double p[3] = {0, 0, 0};
  int out = 9;
  At<JsVertex>(t->tbl_vrtx, v1)->mod = JK_TT_DELETED;
  // The point lies exactly on v0, which is live, yet one DELETED end fails the whole query; there
  // is no fallback to the remaining vertex.
  EXPECT_EQ(JkEdgGetVtxNrPt(t.get(), e, p, &out), 1);
  EXPECT_EQ(out, -1);
  // The vertex is made live again so that the next failure can come only from the DELETED edge.
  At<JsVertex>(t->tbl_vrtx, v1)->mod = JK_TT_ADDED;
  At<JsEdge>(t->tbl_edge, e)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgGetVtxNrPt(t.get(), e, p, &out), 1);
}

// ---- shells and loops ---------------------------------------------------------

TEST_F(SplitUtilTest, ShellReversalTwiceRestores) {
  const Cube c = MakeCube(t.get());
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  At<JsFace>(shl->list_face, 2)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkShlRvrsDirs(t.get(), c.shell), 0);
  EXPECT_EQ(At<JsFace>(shl->list_face, 0)->face_dir, -1);
  EXPECT_EQ(At<JsFace>(shl->list_face, 0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsFace>(shl->list_face, 2)->face_dir, 1);  // DELETED: left alone
  ASSERT_EQ(JkShlRvrsDirs(t.get(), c.shell), 0);
  // Five faces went 1, -1, 1; face 2 was skipped both times and never left 1.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(At<JsFace>(shl->list_face, k)->face_dir, 1);
  EXPECT_EQ(JkShlRvrsDirs(t.get(), 40), 1);
}

TEST_F(SplitUtilTest, LoopWithoutInnersLeavesANullListNull) {
  const Cube c = MakeCube(t.get());
  JsListObj* list = nullptr;
  // Having no inner loops is a success, and no empty list is made for it: callers must accept a
  // null list along with status 0.
  EXPECT_EQ(JkLoopGetInners(t.get(), c.loop[0], &list), 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(SplitUtilTest, InwardVectorWithCurvature) {
  const Cube c = MakeCube(t.get());
  double v[3] = {0, 0, 0}, k = 5.0;
  // A missing vector output has a status of its own and is caught before k is written, so k keeps
  // its 5.0.
  EXPECT_EQ(JkPEdgGetInVecK(t.get(), 0, c.loop[1], 0.5, nullptr, &k), JK_PEDG_INVECK_NULL_OUT);
  EXPECT_EQ(k, 5.0);
  ASSERT_EQ(JkPEdgGetInVecK(t.get(), 0, c.loop[1], 0.5, v, &k), 0);
  // The top face's first pre-edge runs along +x at y = 0: inward is +y; a
  // plane does not bend.
  EXPECT_NEAR(v[0], 0.0, 1e-12);
  // Only the sign is checked, since this test does not fix the length of the vector.
  EXPECT_GT(v[1], 0.0);
  EXPECT_NEAR(v[2], 0.0, 1e-12);
  EXPECT_NEAR(k, 0.0, 1e-12);
  EXPECT_EQ(JkPEdgGetInVecK(t.get(), 9, c.loop[1], 0.5, v, &k), 1);
}

// ---- face reparametrisation -------------------------------------------------------

class FaceReparmTest : public TableTest {
 protected:
  void SetUp() override { shell = b.SquareFace(1.0, &face, &loop); }
  // Srf and Uv look the geometry up through the table on each call, so they return the record in
  // use now even if the operation has put another in its place.
  JsNurbSurf* Srf() {
    JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face);
    return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  }
  JsNurbCurv* Uv(int pe) {
    JsPreEdge* p = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, pe);
    return static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, p->uvcv)->geom_ent.blk);
  }
  // Members of the base class are constructed first, so t already exists when the builder takes
  // its pointer.
  Builder b{t.get()};
  int shell = -1, face = -1, loop = -1;
};

TEST_F(FaceReparmTest, MapsKnotsCurvesAndLoopBoxes) {
  // The square starts on [0, 1] x [0, 1]. The new ranges come as u start, u end, v start, v end,
  // which makes the maps u' = 10 + 2u and v' = v - 1.
  ASSERT_EQ(JkFaceReparm(t.get(), shell, face, 10, 12, -1, 0), 0);
  const JsNurbSurf* s = Srf();
  EXPECT_DOUBLE_EQ(s->uk.knots[0], 10.0);
  EXPECT_DOUBLE_EQ(s->uk.knots[s->uk.nknots - 1], 12.0);
  EXPECT_DOUBLE_EQ(s->vk.knots[0], -1.0);
  EXPECT_DOUBLE_EQ(s->vk.t1, 0.0);
  // The pre-edge (1, 0)-(1, 1) now runs (12, -1)-(12, 0).
  const JsNurbCurv* c = Uv(1);
  EXPECT_DOUBLE_EQ(c->cps[0], 12.0);
  EXPECT_DOUBLE_EQ(c->cps[1], -1.0);
  // Control points are stride doubles apart, so this is the v of the second one: 1 - 1 = 0.
  EXPECT_DOUBLE_EQ(c->cps[c->stride + 1], 0.0);
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  EXPECT_DOUBLE_EQ(lp->box[0], 10.0);
  EXPECT_DOUBLE_EQ(lp->box[1], 12.0);
  EXPECT_DOUBLE_EQ(lp->box[2], -1.0);
  EXPECT_DOUBLE_EQ(lp->box[3], 0.0);
}

TEST_F(FaceReparmTest, TheSameRangesChangeNothing) {
  const JsNurbCurv* before = Uv(2);
  const double x = before->cps[0], y = before->cps[1];
  ASSERT_EQ(JkFaceReparm(t.get(), shell, face, 0, 1, 0, 1), 0);
  // Exact comparison on purpose: mapping a range onto itself must not even introduce rounding.
  EXPECT_EQ(Uv(2)->cps[0], x);
  EXPECT_EQ(Uv(2)->cps[1], y);
  EXPECT_EQ(Srf()->uk.knots[0], 0.0);
  EXPECT_EQ(Srf()->uk.knots[3], 1.0);
}

TEST_F(FaceReparmTest, StoredRangeBeyondTheKnotsIsClampedFirst) {
  Srf()->uk.t1 = 3.0;  // past the last knot 1
  ASSERT_EQ(JkFaceReparm(t.get(), shell, face, 0, 2, 0, 1), 0);
  // The end is first pulled back from 3 to the last knot 1, then mapped by u' = 2u to 2.
  // Unclamped, the same map would have put it at 6, beyond the new knots.
  EXPECT_DOUBLE_EQ(Srf()->uk.t1, 2.0);
}

TEST_F(FaceReparmTest, ASlitCurveIsMappedOnceAndASharedOneIsCopied) {
  // Pre-edges 0 and 2 on one uv record (use count 2): each is mapped once.
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  JsPreEdge* p0 = At<JsPreEdge>(lp->list_uvcv, 0);
  JsPreEdge* p2 = At<JsPreEdge>(lp->list_uvcv, 2);
  const int shared = p0->uvcv;
  p2->uvcv = shared;
  // The count has to agree with the two pre-edges that now name this record.
  At<JsLocGeomDat>(t->list_geom, shared)->cnt = 2;
  ASSERT_EQ(JkFaceReparm(t.get(), shell, face, 0, 2, 0, 1), 0);
  // (0, 0)-(1, 0) becomes (0, 0)-(2, 0) for both, not (0, 0)-(4, 0).
  EXPECT_DOUBLE_EQ(Uv(0)->cps[Uv(0)->stride], 2.0);
  EXPECT_DOUBLE_EQ(Uv(2)->cps[Uv(2)->stride], 2.0);
}

TEST_F(FaceReparmTest, AZeroSpanOrEmptyRangeChangesNothing) {
  EXPECT_EQ(JkFaceReparm(t.get(), shell, face, 1, 1, 0, 1), 1);
  // A range that runs backwards, here v from 2 to 1, is refused just like one of zero length.
  EXPECT_EQ(JkFaceReparm(t.get(), shell, face, 0, 1, 2, 1), 1);
  EXPECT_EQ(Srf()->uk.knots[3], 1.0);
  EXPECT_EQ(JkFaceReparm(t.get(), shell, 9, 0, 1, 0, 1), 1);
}

}  // namespace

namespace {

// Every allocation of the unique-parameter face maker failing in turn: a
// failure leaves no live face behind.
TEST_F(SplitUtilTest, UniqueParameterFaceAllocationFailureWalk) {
  const long failures = AllocFailureWalk([&](long n) {
    Table t2;
    int shape = -1;
    const int shell = ShapeShell(t2.get(), &shape);
    JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
    int face = 7;
    // Failure is armed only now, after the table and the surface are built, and disarmed right
    // after the call, so that n counts the face maker's allocations and no others.
    JkMemTestFailAt(n);
    const int st = TrmFaceMkUnqPrm(JgTolPoint, t2.get(), shape, shell, srf, &face);
    JkMemTestFailAt(0);
    // The surface still belongs to the test whether the maker succeeded or not, so it is freed on
    // both paths.
    JkSrfFree(&srf);
    if (st != 0) {
      EXPECT_EQ(face, -1);
      EXPECT_EQ(LiveFaces(t2.get(), shell), 0) << "allocation " << n;
    }
    // The status tells the walk whether allocation n was reached and made the operation fail.
    return st;
  });
  EXPECT_GT(failures, 2);  // the walk reached the operation's allocations
}

}  // namespace
