// The extension of a face across one edge: small distances, the boundary
// case on untrimmed and trimmed faces, holes, a single-edge loop, closed
// sides, the failures before anything is stored, query mode, the clamp of
// the percentages, the refit of heavy curves and an allocation-failure walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "TtCurveEnds.h"
#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "repair/XsfMapEdgToLp.h"
#include "split/FaceExtend.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Every number of the table a call could change, in one run.
std::vector<double> Snapshot(JsApplTopTable* tt) {
  // The snapshot is one flat run of doubles in a fixed order, so two of them compare with a plain
  // ==. A record that is added or dropped changes the length, and a changed value shows up even in
  // the last bit, since no tolerance is applied anywhere.
  std::vector<double> out;
  auto add = [&](std::initializer_list<double> v) { out.insert(out.end(), v); };
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    const JsVertex* v = At<JsVertex>(tt->tbl_vrtx, i);
    // The mod mark goes in beside the coordinates, so a call that moves nothing but still marks a
    // vertex as modified counts as a change. Edges, loops, pre-edges, shells, faces and geometry
    // records below are treated the same way.
    add({v->pnt.x, v->pnt.y, v->pnt.z, double(v->mod)});
  }
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
    add({e->interval[0], e->interval[1], double(e->geom_idx), double(e->mod), e->tol});
  }
  for (int i = 0; i < JkTtCount(tt->tbl_loop); ++i) {
    JsLoop* l = At<JsLoop>(tt->tbl_loop, i);
    add({l->box[0], l->box[1], l->box[2], l->box[3], double(l->mod)});
    for (int k = 0; k < JkTtCount(l->list_uvcv); ++k) {
      const JsPreEdge* p = At<JsPreEdge>(l->list_uvcv, k);
      add({p->interval[0], p->interval[1], double(p->uvcv), double(p->mod), double(p->next)});
    }
  }
  for (int i = 0; i < JkTtCount(tt->tbl_shell); ++i) {
    JsShell* s = At<JsShell>(tt->tbl_shell, i);
    add({s->box[0], s->box[1], s->box[2], s->box[3], s->box[4], s->box[5], double(s->mod)});
    for (int k = 0; k < JkTtCount(s->list_face); ++k) {
      const JsFace* f = At<JsFace>(s->list_face, k);
      add({double(f->surf), double(f->mod), double(f->geom_mod)});
    }
  }
  for (int i = 0; i < JkTtCount(tt->list_geom); ++i) {
    const JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, i);
    // The use count and the kind go in for every record, also for one whose geometry pointer is
    // null. The knots and control points follow only when there is something to read, which keeps
    // the walk safe to run on half-filled records.
    add({double(g->cnt), double(g->mod), double(g->geom_ent.kind)});
    if (g->geom_ent.kind == JK_TTGEOM_CURVE && g->geom_ent.crv) {
      const JsNurbCurv* c = g->geom_ent.crv;
      out.insert(out.end(), c->kv.knots, c->kv.knots + c->kv.nknots);
      out.insert(out.end(), c->cps, c->cps + c->ncp * c->stride);
      add({c->kv.t0, c->kv.t1});
    } else if (g->geom_ent.kind == JK_TTGEOM_SURF && g->geom_ent.blk) {
      const JsNurbSurf* s = static_cast<const JsNurbSurf*>(g->geom_ent.blk);
      out.insert(out.end(), s->uk.knots, s->uk.knots + s->uk.nknots);
      out.insert(out.end(), s->vk.knots, s->vk.knots + s->vk.nknots);
      out.insert(out.end(), s->cps, s->cps + s->ncp * s->stride);
    }
  }
  return out;
}

// Both ends come from the knots, not from the stored t0 and t1, so they tell whether the knot
// vector itself has grown. With degree 1 and knots 0, 0, 1, 1, Lo reads index 1, giving 0, and Hi
// reads index 4 - 1 - 1 = 2, giving 1.
double Lo(const JsKnotVec& k) { return k.knots[k.degree]; }
double Hi(const JsKnotVec& k) { return k.knots[k.nknots - k.degree - 1]; }

// The pointer leads into the table's own record and must not be freed by the caller. Fetch it
// after the extension, not before, because the call may put another surface in the record or point
// the face at another one.
const JsNurbSurf* FaceSrf(JsApplTopTable* tt, int shell, int face) {
  JsFace* f = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &f), 0);
  return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, f->surf)->geom_ent.blk);
}

int EdgeOf(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe)->edg_indx;
}

// The uv ends of a pre-edge's curve in its own direction.
std::vector<double> UvEnds(JsApplTopTable* tt, int loop, int pe) {
  // JkPEdgGetCrv2d hands over a curve that has to be freed here. If it fails, the empty vector
  // returned makes the size check in ExpectNear fail, so the error can't pass unnoticed.
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  if (!c) return {};
  JsPoint2 a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.u, a.v, b.u, b.v};
}

// The size is asserted first because the loop indexes both vectors by got's length. ASSERT_EQ
// leaves only this helper, so the calling test runs on after a mismatch.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

JsPoint VtxPnt(JsApplTopTable* tt, int v) { return At<JsVertex>(tt->tbl_vrtx, v)->pnt; }

// A face of one loop through the uv corners on a surface of its own.
struct OneFace {
  int shell = -1, face = -1, loop = -1, surf = -1;
};
// The surface is handed to the Builder and not freed here. Clearing all the marks at the end
// matters: a JK_TT_MODIFIED seen later can then only come from the call under test and not from
// building the face.
OneFace MakeOneFace(JsApplTopTable* tt, JsNurbSurf* srf, const std::vector<JsPoint2>& uv) {
  Builder b(tt);
  OneFace f;
  const double box[6] = {0, 1, 0, 1, 0, 0};
  f.shell = b.Shell(1, box);
  f.face = b.Face(f.shell, srf, nullptr, box, &f.surf);
  f.loop = b.Loop(f.shell, f.face, uv.data(), static_cast<int>(uv.size()));
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

// The corners run counter-clockwise, which fixes the pre-edge numbers used throughout: 0 is the
// side v = 0, 1 is u = 1, 2 is v = 1 and 3 is u = 0. Pre-edges 0 and 2 are therefore the
// neighbours of pre-edge 1.
const std::vector<JsPoint2> kUnit = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// A non-rational surface of three coordinates over one block (the layout the
// geometry layer makes), its intervals the natural ranges.
JsNurbSurf* MakeSrf(int pu, const std::vector<double>& ku, int pv, const std::vector<double>& kv,
                    const std::vector<double>& cps) {
  JsNurbSurf* r = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(JsNurbSurf), &r), 0);
  *r = JsNurbSurf{};
  double* blk = nullptr;
  // One allocation holds the u knots, then the v knots, then the control points. The three
  // pointers set below all lead into it, and uk.knots is its start, so none of the other two may
  // be freed on its own.
  EXPECT_EQ(JkMemAlloc(sizeof(double) * (ku.size() + kv.size() + cps.size()), &blk), 0);
  std::copy(ku.begin(), ku.end(), blk);
  std::copy(kv.begin(), kv.end(), blk + ku.size());
  std::copy(cps.begin(), cps.end(), blk + ku.size() + kv.size());
  r->kind = JK_SRF_FREE;
  r->dir = 1;
  // The natural range starts at knot number degree and ends at the knot just as far from the back.
  // For degree 2 and knots 0, 0, 0, 1, 1, 1 that is index 2 and index 6 - 1 - 2 = 3, so 0 to 1.
  r->uk = {0, pu, static_cast<int32_t>(ku.size()), ku[static_cast<size_t>(pu)], ku[ku.size() - 1 - pu], blk};
  r->vk = {
      0, pv, static_cast<int32_t>(kv.size()), kv[static_cast<size_t>(pv)], kv[kv.size() - 1 - pv], blk + ku.size()};
  r->stride = 3;
  // Three numbers per point and no weights. Both callers list the points with u running fastest,
  // one row for each v, and keep z at 0.
  r->ncp = static_cast<int32_t>(cps.size() / 3);
  r->cps = blk + ku.size() + kv.size();
  r->app.kind = -1;
  r->planar = 1;
  return r;
}

// A plane (u, v) -> (u, v, 0) over [0, 1] x [0, 1] of degree p and n control
// points along v (Greville points on a clamped uniform knot vector, so that
// the parameterisation stays affine), degree 1 along u.
JsNurbSurf* HeavyPlane(int p, int n) {
  // The three loops give p + 1 zeros, n - p - 1 inner knots and p + 1 ones, n + p + 1 in all as a
  // clamped curve needs. For p = 4 and n = 5 there are no inner knots, just five zeros and five
  // ones.
  std::vector<double> kv;
  for (int i = 0; i <= p; ++i) kv.push_back(0.0);
  for (int i = 1; i < n - p; ++i) kv.push_back(double(i) / (n - p));
  for (int i = 0; i <= p; ++i) kv.push_back(1.0);
  std::vector<double> cps;
  for (int j = 0; j < n; ++j) {
    // The y of point j is the mean of the p knots after knot j. For p = 4 and n = 5, point 1 takes
    // knots 2 to 5, which are 0, 0, 0 and 1, so y = 0.25. Evenly spaced points would bend the
    // parameterisation as soon as there are inner knots, and the expected positions would no
    // longer follow from v.
    double g = 0.0;
    for (int k = 1; k <= p; ++k) g += kv[static_cast<size_t>(j + k)];
    for (double x : {0.0, 1.0}) cps.insert(cps.end(), {x, g / p, 0.0});
  }
  return MakeSrf(1, {0, 0, 1, 1}, p, kv, cps);
}

// The unit square plane of degree 2 across u whose last two columns lie at
// one place: no speed across the u-end side.
JsNurbSurf* FlatSidePlane() {
  // With x control values 0, 1, 1 and degree 2, x(u) = 2u - u * u and its derivative 2 - 2u is 0
  // at u = 1. The shape is still the unit square, but a distance across that side can't be turned
  // into a share of the parameter length.
  std::vector<double> cps;
  for (double y : {0.0, 1.0})
    for (double x : {0.0, 1.0, 1.0}) cps.insert(cps.end(), {x, y, 0.0});
  return MakeSrf(2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1}, cps);
}

// The two flags are globals that outlive a test. They are cleared before each one so that a clamp
// in an earlier test doesn't show up in a later one.
class FaceExtendTest : public TableTest {
 protected:
  void SetUp() override {
    JgFcExtPcntGtMax = 0;
    JgFcExtPcntLtMin = 0;
  }
};

}  // namespace

// A distance within the point tolerance, of either sign, is a success that does nothing: status 0,
// a null surface, an untouched loop index and a table equal to the last bit, marks included.
TEST_F(FaceExtendTest, DistanceBelowThePointToleranceChangesNothing) {
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
  const std::vector<double> before = Snapshot(t.get());
  const JsXRef2 face{f.shell, f.face};
  int loop = -7;
  JsNurbSurf* out = reinterpret_cast<JsNurbSurf*>(&loop);  // any value: it must become null
  EXPECT_EQ(JkFaceExtend(&out, t.get(), &face, EdgeOf(t.get(), f.loop, 1), 0.5 * JgTolPoint, 0, 0, &loop), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(loop, -7);
  EXPECT_EQ(JkFaceExtend(nullptr, t.get(), &face, EdgeOf(t.get(), f.loop, 1), -0.5 * JgTolPoint, 0, 0, &loop), 0);
  EXPECT_EQ(loop, -7);
  EXPECT_EQ(Snapshot(t.get()), before);
}

// The loop fills the whole surface, so no other side needs room. A distance of 0.25 over a u
// length of 1 is 25 %, and the u end goes from 1 to 1.25 while the other three ends stay.
TEST_F(FaceExtendTest, UntrimmedFaceGrowsAtTheUEndOnly) {
  FtrVersion fv(2300);
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
  const JsXRef2 face{f.shell, f.face};
  const int edge = EdgeOf(t.get(), f.loop, 1);  // (1, 0) -> (1, 1), on the u-end side
  int loop = -7;
  ASSERT_EQ(JkFaceExtend(nullptr, t.get(), &face, edge, 0.25, 0, 0, &loop), 0);
  EXPECT_EQ(loop, f.loop);
  const JsNurbSurf* s = FaceSrf(t.get(), f.shell, f.face);
  EXPECT_NEAR(Lo(s->uk), 0.0, 1e-12);
  EXPECT_NEAR(Hi(s->uk), 1.25, 1e-12);
  EXPECT_NEAR(Lo(s->vk), 0.0, 1e-12);
  EXPECT_NEAR(Hi(s->vk), 1.0, 1e-12);
  // Pre-edge 1 moves as a whole. Each neighbour moves only the end it shares with it and keeps its
  // running direction, so the four curves still close the loop: 0 ends where 1 starts, and 1 ends
  // where 2 starts.
  ExpectNear(UvEnds(t.get(), f.loop, 1), {1.25, 0, 1.25, 1});
  ExpectNear(UvEnds(t.get(), f.loop, 0), {0, 0, 1.25, 0});
  ExpectNear(UvEnds(t.get(), f.loop, 2), {1.25, 1, 0, 1});
  ExpectNear(UvEnds(t.get(), f.loop, 3), {0, 1, 0, 0});
  // The edge is the new boundary's iso curve; its neighbours the iso curves
  // along the v sides of the grown surface, each running as its edge does.
  ExpectNear(EdgeEnds(t.get(), edge), {1.25, 0, 0, 1.25, 1, 0});
  ExpectNear(EdgeEnds(t.get(), EdgeOf(t.get(), f.loop, 0)), {0, 0, 0, 1.25, 0, 0});
  // The direction of the top edge depends on how the builder made it, so the test asks its first
  // vertex. That vertex lies at x = 0 or at x = 1.25, and 0.5 tells the two apart. The curve must
  // run from the first vertex to the second either way.
  const int top = EdgeOf(t.get(), f.loop, 2);
  const JsEdge* te = At<JsEdge>(t->tbl_edge, top);
  const JsPoint t0 = VtxPnt(t.get(), te->vertices[0]);
  ExpectNear(EdgeEnds(t.get(), top),
             t0.x > 0.5 ? std::vector<double>{1.25, 1, 0, 0, 1, 0} : std::vector<double>{0, 1, 0, 1.25, 1, 0});
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  const JsPoint v0 = VtxPnt(t.get(), e->vertices[0]), v1 = VtxPnt(t.get(), e->vertices[1]);
  EXPECT_NEAR(v0.x, 1.25, 1e-12);
  EXPECT_NEAR(v0.y, 0.0, 1e-12);
  EXPECT_NEAR(v1.x, 1.25, 1e-12);
  EXPECT_NEAR(v1.y, 1.0, 1e-12);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->mod, JK_TT_MODIFIED);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, f.loop);
  EXPECT_EQ(lp->mod, JK_TT_MODIFIED);
  // The boxes have to follow the geometry: entry 1 is the upper u bound of the loop and, for the
  // shell, the upper x bound. On this plane u equals x, so both become 1.25.
  EXPECT_NEAR(lp->box[1], 1.25, 1e-12);
  JsShell* sh = At<JsShell>(t->tbl_shell, f.shell);
  EXPECT_EQ(sh->mod, JK_TT_MODIFIED);
  EXPECT_NEAR(sh->box[1], 1.25, 1e-9);
  // The left edge, not a neighbour, keeps its curve.
  ExpectNear(EdgeEnds(t.get(), EdgeOf(t.get(), f.loop, 3)), {0, 1, 0, 0, 0, 0});
}

TEST_F(FaceExtendTest, TrimmedFaceAlsoGrowsAcrossAndItsNeighboursMeetTheLine) {
  FtrVersion fv(2300);
  // The right side lies on the u end of the surface, but v has a spare length of 1 below and above
  // the loop, which makes the face trimmed. The moved edge must keep its v range of 0 to 1
  // although the surface grows in v too.
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, -1, 2), kUnit);
  const JsXRef2 face{f.shell, f.face};
  const int edge = EdgeOf(t.get(), f.loop, 1);
  ASSERT_EQ(JkFaceExtend(nullptr, t.get(), &face, edge, 0.3, 0, 0, nullptr), 0);
  const JsNurbSurf* s = FaceSrf(t.get(), f.shell, f.face);
  // Across the moved side the growth is the exact 30 %, with no extra quarter on top, because the
  // new edge is the new end of the surface itself.
  EXPECT_NEAR(Hi(s->uk), 1.3, 1e-12);
  // 125 % of 0.3 over the v length 3 at both v ends: 0.375 each.
  EXPECT_NEAR(Lo(s->vk), -1.375, 1e-12);
  EXPECT_NEAR(Hi(s->vk), 2.375, 1e-12);
  ExpectNear(UvEnds(t.get(), f.loop, 1), {1.3, 0, 1.3, 1});
  ExpectNear(UvEnds(t.get(), f.loop, 0), {0, 0, 1.3, 0});
  ExpectNear(UvEnds(t.get(), f.loop, 2), {1.3, 1, 0, 1});
  ExpectNear(EdgeEnds(t.get(), edge), {1.3, 0, 0, 1.3, 1, 0});
}

// The hole spans 4 to 6 in both directions, and edge 0 is its left side. The sign goes by the area
// the loop encloses: 1.0 widens the hole to u = 3, and -1.0 narrows it to u = 5, so the face gains
// material there. For an outer loop a positive distance is the one that adds material.
TEST_F(FaceExtendTest, HoleMovesOutwardForANegativeDistance) {
  struct Case {
    double d, x;
  };
  for (const Case c : {Case{-1.0, 5.0}, Case{1.0, 3.0}}) {
    SCOPED_TRACE(c.d);
    // Each case gets a table of its own, since the first call has already moved the side that the
    // second one starts from.
    Table tab;
    SquareHole h = MakeSquareHole(tab.get(), false);
    const JsXRef2 face{h.shell, h.face};
    const int edge = EdgeOf(tab.get(), h.hole, 0);  // (4, 4) -> (4, 6)
    int loop = -1;
    ASSERT_EQ(JkFaceExtend(nullptr, tab.get(), &face, edge, c.d, 0, 0, &loop), 0);
    EXPECT_EQ(loop, h.hole);
    ExpectNear(UvEnds(tab.get(), h.hole, 0), {c.x, 4, c.x, 6}, 1e-6);
    ExpectNear(UvEnds(tab.get(), h.hole, 3), {6, 4, c.x, 4}, 1e-6);
    ExpectNear(UvEnds(tab.get(), h.hole, 1), {c.x, 6, 6, 6}, 1e-6);
    const JsNurbSurf* s = FaceSrf(tab.get(), h.shell, h.face);
    EXPECT_NEAR(Hi(s->uk), 15.0, 1e-12);  // a hole never grows the surface
  }
}

// The face is built by hand because its loop is one closed circle of radius 1 and not a polygon.
// With a single edge the previous and the next pre-edge are the edge's own, so there are no
// neighbours to trim or store.
TEST_F(FaceExtendTest, SingleEdgeLoopStoresOnlyTheEdgeItsPreEdgeAndTheSurface) {
  Builder b(t.get());
  const double box[6] = {-1, 1, -1, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -3, 3, -3, 3), nullptr, box, &surf);
  const int v = b.Vertex({1, 0, 0});
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  JsNurbCurv* circle = BareCircle(0.0, 1.0);
  e.geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, circle, 1);
  e.interval[0] = circle->kv.t0;
  e.interval[1] = circle->kv.t1;
  // Both ends name the same vertex, which is what closes the edge.
  e.vertices[0] = e.vertices[1] = v;
  const int edge = Append<JsEdge>(t->tbl_edge, 6, &e);
  AppendInt(At<JsVertex>(t->tbl_vrtx, v)->edges, edge);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  lp.box[0] = lp.box[2] = -1;
  lp.box[1] = lp.box[3] = 1;
  const int loop = Append<JsLoop>(t->tbl_loop, 4, &lp);
  At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->lp_indx = loop;
  const double c2[3] = {0, 0, 1};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, c2, 0.0, &uv), 0);
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, uv, 1);
  pe.interval[0] = uv->kv.t0;
  pe.interval[1] = uv->kv.t1;
  pe.edg_indx = edge;
  pe.loop_index = loop;
  // The only pre-edge is number 0 of its loop and follows itself, so a walk round the loop comes
  // back at once.
  pe.next = 0;
  pe.edge_dir = 1;
  pe.loop_dir = 1;
  const int p = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 5, &pe);
  // This back reference from the edge to its loop and pre-edge can be made only now, since the
  // index p is known only after the append. The vertex's edge list and the face's lp_indx above
  // are set by hand for the same reason: the links must agree in both directions.
  AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {loop, p});
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int geoms = JkTtCount(t->list_geom);
  const JsXRef2 fr{shell, face};
  ASSERT_EQ(JkFaceExtend(nullptr, t.get(), &fr, edge, 0.5, 0, 0, nullptr), 0);
  // An unchanged count shows that the new curves and the surface went into the records already
  // there and that nothing was appended.
  EXPECT_EQ(JkTtCount(t->list_geom), geoms);
  JsNurbCurv* got = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), p, loop, &got), 0);
  // The ends of a closed curve coincide and say little about its shape, so three points inside are
  // checked. Each must lie 1 + 0.5 = 1.5 from the origin.
  for (double f : {0.0, 0.3, 0.7}) {
    JsPoint q{};
    ASSERT_EQ(JkCrvEvalPnt(got, got->kv.t0 + f * (got->kv.t1 - got->kv.t0), &q), 0);
    EXPECT_NEAR(std::hypot(q.x, q.y), 1.5, 1e-5) << f;
  }
  JkCrvFree(&got);
  // Only the distance from the centre is tested. The vertex has to be on the new circle, but the
  // test doesn't fix where along it.
  const JsPoint vp = VtxPnt(t.get(), v);
  EXPECT_NEAR(std::hypot(vp.x, vp.y), 1.5, 1e-5);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_MODIFIED);
}

TEST_F(FaceExtendTest, SideAcrossAClosedDirectionFailsWith100AndChangesNothing) {
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const std::vector<double> before = Snapshot(t.get());
  const JsXRef2 face{c.shell, c.side};
  // The seam's first use runs along v = 2 pi: across it the surface closes.
  EXPECT_EQ(JkFaceExtend(nullptr, t.get(), &face, c.seam, 0.2, 0, 0, nullptr), JK_FCEXT_CLOSED_SIDE);
  EXPECT_EQ(Snapshot(t.get()), before);
}

// Each case spoils one thing that the call needs before it stores anything. The status tells which
// check stopped it, and the equal snapshots show that no partial result was left behind.
TEST_F(FaceExtendTest, FailuresBeforeTheStoresLeaveTheTable) {
  struct Case {
    const char* what;
    int want;
  };
  const Case cases[] = {{"not in face", JK_XSF_NO_PEDGE},      {"off the tree", JK_XSF_LOOP_NOT_IN_FACE},
                        {"off the walk", JK_FCEXT_NOT_FOUND},  {"prev parallel", JK_FCEXT_PREV_MEET},
                        {"next parallel", JK_FCEXT_NEXT_MEET}, {"flat side", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion fv(2300);
    Table tab;
    JsApplTopTable* tt = tab.get();
    JsXRef2 face{};
    int edge = -1;
    const std::string w = c.what;
    if (w == "not in face") {
      TwoSquares s = MakeTwoSquares(tt);
      face = {s.shell, s.face[0]};
      // The edge belongs to the loop of the second square while the first square is passed as the
      // face.
      edge = EdgeOf(tt, s.loop[1], 1);
    } else if (w == "off the tree") {
      HoledFace h = MakeHoledFace(tt);
      // Cutting the link from the outer loop leaves the hole intact, and its pre-edge can still be
      // found, but it is no longer reached from the face's loops.
      At<JsLoop>(tt->tbl_loop, h.outer)->lp_in = -1;
      face = {h.shell, h.face};
      edge = EdgeOf(tt, h.hole, 0);
    } else if (w == "off the walk") {
      OneFace f = MakeOneFace(tt, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
      // Pre-edge 0 now leads straight to 2, so the walk goes 0, 2, 3, 0 and never meets pre-edge
      // 1, whose edge is asked for.
      At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, f.loop)->list_uvcv, 0)->next = 2;
      face = {f.shell, f.face};
      edge = EdgeOf(tt, f.loop, 1);
    } else if (w == "flat side") {
      OneFace f = MakeOneFace(tt, FlatSidePlane(), kUnit);
      face = {f.shell, f.face};
      edge = EdgeOf(tt, f.loop, 1);
    } else {
      // The right side in two edges on the surface's u end of a trimmed face:
      // each neighbour on that side runs parallel to the new line.
      OneFace f = MakeOneFace(tt, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, -1, 2),
                              {{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}});
      face = {f.shell, f.face};
      // Pre-edges 1 and 2 are the halves of the right side, u = 1. Moving 2 makes its previous
      // neighbour the parallel one, and moving 1 its next one, so one shape serves both cases.
      edge = EdgeOf(tt, f.loop, w == "prev parallel" ? 2 : 1);
    }
    const std::vector<double> before = Snapshot(tt);
    int loop = -7;
    EXPECT_EQ(JkFaceExtend(nullptr, tt, &face, edge, 0.25, 0, 0, &loop), c.want);
    EXPECT_EQ(Snapshot(tt), before);
  }
  const JsXRef2 face{0, 0};
  EXPECT_EQ(JkFaceExtend(nullptr, nullptr, &face, 0, 1.0, 0, 0, nullptr), 1);
  EXPECT_EQ(JkFaceExtend(nullptr, t.get(), nullptr, 0, 1.0, 0, 0, nullptr), 1);
  // NaN compares false with every number, so a test for a small distance doesn't catch it. The
  // call must still refuse it with status 1.
  EXPECT_EQ(JkFaceExtend(nullptr, t.get(), &face, 0, NAN, 0, 0, nullptr), 1);
}

// Passing an address for the surface selects query mode. The caller then gets the grown surface
// with its trimming curves, owns it and has to free it, while the table keeps even its marks.
TEST_F(FaceExtendTest, QueryModeHandsTheSurfaceOutAndLeavesTheTable) {
  FtrVersion fv(2300);
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
  const std::vector<double> before = Snapshot(t.get());
  const JsXRef2 face{f.shell, f.face};
  JsNurbSurf* out = nullptr;
  int loop = -7;
  ASSERT_EQ(JkFaceExtend(&out, t.get(), &face, EdgeOf(t.get(), f.loop, 1), 0.25, 0, 0, &loop), 0);
  EXPECT_EQ(loop, f.loop);
  EXPECT_EQ(Snapshot(t.get()), before);
  ASSERT_NE(out, nullptr);
  EXPECT_NEAR(Hi(out->uk), 1.25, 1e-12);
  // The result carries the loop as trimming data: one loop with the four curves of the square.
  ASSERT_EQ(out->ntrim, 1);
  EXPECT_EQ(out->trim[0].ncrv, 4);
  JkSrfFree(&out);
  // A failure in query mode still hands out the working surface.
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const JsXRef2 side{c.shell, c.side};
  // The surface comes back although the status is an error, so callers must free it on failure as
  // well, or it leaks.
  EXPECT_EQ(JkFaceExtend(&out, t.get(), &side, c.seam, 0.2, 0, 0, nullptr), JK_FCEXT_CLOSED_SIDE);
  ASSERT_NE(out, nullptr);
  JkSrfFree(&out);
}

TEST_F(FaceExtendTest, PercentagesAreClamped) {
  // The rows sit on both sides of each switch. The upper limit is 500 %, but from version 1800 a
  // length of 0.001 allows 5000 %, while a length of 0 stays at 500 %. The lower limit is 5 % at
  // version 1169 and 0.01 % at 1170. A value that is kept sets neither flag.
  struct Case {
    int version;
    double length, pct, want;
    int gt, lt;
  };
  const Case cases[] = {
      {1800, 1.0, 600.0, 500.0, 1, 0},   {1800, 0.001, 600.0, 600.0, 0, 0}, {1800, 0.001, 6000.0, 5000.0, 1, 0},
      {1799, 0.001, 600.0, 500.0, 1, 0}, {1170, 1.0, 0.001, 0.01, 0, 1},    {1169, 1.0, 1.0, 5.0, 0, 1},
      {2300, 1.0, 50.0, 50.0, 0, 0},     {2300, 0.0, 600.0, 500.0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 1000 + c.pct);
    FtrVersion fv(c.version);
    JgFcExtPcntGtMax = JgFcExtPcntLtMin = 0;
    double p = c.pct;
    FcExtPcntClamp(c.length, &p);
    EXPECT_NEAR(p, c.want, 1e-9);
    EXPECT_EQ(JgFcExtPcntGtMax, c.gt);
    EXPECT_EQ(JgFcExtPcntLtMin, c.lt);
  }
  // Through the extension: 1000 on a unit side is 100000 %, lowered to 500 %.
  struct Ext {
    int version;
    double d, hi;
    int gt, lt;
  };
  // A distance of 1e-5 on a unit side is 0.001 %. It is raised to 0.01 %, ending at 1.0001, or
  // under version 1169 to 5 %, ending at 1.05. The limit of 500 % turns 1000 into a growth of 5,
  // ending at 6. The call succeeds each time, so only the flags tell that the distance wasn't
  // kept.
  for (const Ext e : {Ext{2300, 1000.0, 6.0, 1, 0}, Ext{2300, 1e-5, 1.0001, 0, 1}, Ext{1169, 1e-5, 1.05, 0, 1}}) {
    SCOPED_TRACE(e.d);
    FtrVersion fv(e.version);
    JgFcExtPcntGtMax = JgFcExtPcntLtMin = 0;
    Table tab;
    OneFace f = MakeOneFace(tab.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
    const JsXRef2 face{f.shell, f.face};
    ASSERT_EQ(JkFaceExtend(nullptr, tab.get(), &face, EdgeOf(tab.get(), f.loop, 1), e.d, 1, 0, nullptr), 0);
    EXPECT_NEAR(Hi(FaceSrf(tab.get(), f.shell, f.face)->uk), e.hi, 1e-9);
    EXPECT_EQ(JgFcExtPcntGtMax, e.gt);
    EXPECT_EQ(JgFcExtPcntLtMin, e.lt);
  }
}

TEST_F(FaceExtendTest, HeavyEdgeCurvesAreRefitted) {
  struct Case {
    int degree, cps;
    int wantDegree, wantCps;
  };
  // The edge on the u end becomes the iso curve along v: the surface's v
  // form. A straight line refits as one cubic span.
  const Case cases[] = {{4, 5, 3, 4}, {3, 13, 3, 4}, {3, 12, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree * 100 + c.cps);
    FtrVersion fv(2300);
    Table tab;
    OneFace f = MakeOneFace(tab.get(), HeavyPlane(c.degree, c.cps), kUnit);
    const JsXRef2 face{f.shell, f.face};
    const int edge = EdgeOf(tab.get(), f.loop, 1);
    ASSERT_EQ(JkFaceExtend(nullptr, tab.get(), &face, edge, 0.25, 0, 0, nullptr), 0);
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkEdgGetCrv(tab.get(), edge, &crv), 0);
    EXPECT_EQ(crv->kv.degree, c.wantDegree);
    EXPECT_EQ(crv->ncp, c.wantCps);
    JkCrvFree(&crv);
    // A refit may change the form of the curve but not where it starts and ends, or it would come
    // away from its vertices.
    ExpectNear(EdgeEnds(tab.get(), edge), {1.25, 0, 0, 1.25, 1, 0}, 1e-6);
  }
}

// FailWalk gets three steps: build a face and its snapshot, make the call, and check the table
// after a failure. Both modes are walked because they promise different things: query mode never
// touches the table, while the storing mode may stop part-way.
TEST(FaceExtendWalk, FailedAllocationsLeaveTheTableOrStopInTheStores) {
  struct Ctx {
    OneFace f;
    std::vector<double> before;
  };
  FtrVersion fv(2300);
  for (bool query : {false, true}) {
    SCOPED_TRACE(query);
    FailWalk(
        "JkFaceExtend",
        [](JsApplTopTable* tt) {
          Ctx c;
          c.f = MakeOneFace(tt, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
          c.before = Snapshot(tt);
          return c;
        },
        [query](JsApplTopTable* tt, Ctx& c) {
          const JsXRef2 face{c.f.shell, c.f.face};
          JsNurbSurf* out = nullptr;
          const int st = JkFaceExtend(query ? &out : nullptr, tt, &face, EdgeOf(tt, c.f.loop, 1), 0.25, 0, 0, nullptr);
          if (query && st == 0) {
            EXPECT_NE(out, nullptr);
          }
          // The surface is freed whatever the status is, since query mode can hand one out on
          // failure too. In the storing mode the pointer is still null here.
          JkSrfFree(&out);
          return st;
        },
        [query](JsApplTopTable* tt, Ctx& c) {
          if (query) {
            EXPECT_EQ(Snapshot(tt), c.before);
            return;
          }
          // Either nothing was stored, or the stores began (the face is on
          // the grown surface) and the vertices have not moved yet.
          const std::vector<double> now = Snapshot(tt);
          if (now == c.before) return;
          EXPECT_NEAR(Hi(FaceSrf(tt, c.f.shell, c.f.face)->uk), 1.25, 1e-12);
          // The corners start at x = 0 or 1 and would be at 1.25 once moved, so a bound of 1.0 is
          // enough to show that no vertex was written before the failure.
          for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) EXPECT_LE(VtxPnt(tt, i).x, 1.0);
        },
        3, false);
  }
}

TEST_F(FaceExtendTest, InteriorEdgeMovedOutwardGrowsTheSurfaceWhereTheOffsetNeedsRoom) {
  FtrVersion fv(2300);
  // The surface reaches 0.1 past the loop on all sides, so no edge lies on an end of it and the
  // edge is offset inside the surface. The offset line v = -0.5 falls outside the range that
  // starts at -0.1, which is why the surface has to grow first.
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -0.1, 1.1, -0.1, 1.1), kUnit);
  const JsXRef2 face{f.shell, f.face};
  const int edge = EdgeOf(t.get(), f.loop, 0);  // (0, 0) -> (1, 0), inside the surface
  ASSERT_EQ(JkFaceExtend(nullptr, t.get(), &face, edge, 0.5, 0, 0, nullptr), 0);
  // 125 % of 0.5 over the length 1.2: 0.625 at the v start, and at both u
  // ends, which the offset's ends reach past along its tangent.
  const JsNurbSurf* s = FaceSrf(t.get(), f.shell, f.face);
  EXPECT_NEAR(Lo(s->vk), -0.725, 1e-9);
  EXPECT_NEAR(Hi(s->vk), 1.1, 1e-12);
  EXPECT_NEAR(Lo(s->uk), -0.725, 1e-9);
  EXPECT_NEAR(Hi(s->uk), 1.725, 1e-9);
  ExpectNear(UvEnds(t.get(), f.loop, 0), {0, -0.5, 1, -0.5}, 1e-6);
  // The two neighbours are lengthened down to the moved edge, and their far ends at v = 1 stay.
  // The surface's spare room beyond the loop doesn't show in the curves.
  ExpectNear(UvEnds(t.get(), f.loop, 3), {0, 1, 0, -0.5}, 1e-6);
  ExpectNear(UvEnds(t.get(), f.loop, 1), {1, -0.5, 1, 1}, 1e-6);
  ExpectNear(EdgeEnds(t.get(), edge), {0, -0.5, 0, 1, -0.5, 0}, 1e-6);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_NEAR(VtxPnt(t.get(), e->vertices[0]).y, -0.5, 1e-6);
  EXPECT_NEAR(VtxPnt(t.get(), e->vertices[1]).y, -0.5, 1e-6);
}

TEST_F(FaceExtendTest, PreEdgeStoredAgainstItsLoopKeepsItsOwnDirection) {
  FtrVersion fv(2300);
  OneFace f = MakeOneFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), kUnit);
  // Pre-edge 1's curve runs (1, 1) -> (1, 0): the loop walks it backwards
  // (loop_dir -1), and the edge (1, 0) -> (1, 1) runs against it (edge_dir -1).
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, f.loop)->list_uvcv, 1);
  // Reversing the curve and flipping both direction fields belong together. The loop and the edge
  // then run as before, and only the stored curve is the other way round, so the face itself is
  // unchanged.
  ASSERT_EQ(JkCrvRvrsDir(At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.crv), 0);
  pe->loop_dir = -1;
  pe->edge_dir = -1;
  const JsXRef2 face{f.shell, f.face};
  const int edge = pe->edg_indx;
  ASSERT_EQ(JkFaceExtend(nullptr, t.get(), &face, edge, 0.25, 0, 0, nullptr), 0);
  // The moved curve still runs downwards, as it was stored, while the edge runs upwards. The
  // neighbours must be joined by the loop's order, not the curve's: taking the raw curve start as
  // the loop start would swap v = 0 and v = 1 between pre-edges 0 and 2.
  ExpectNear(UvEnds(t.get(), f.loop, 1), {1.25, 1, 1.25, 0});
  ExpectNear(EdgeEnds(t.get(), edge), {1.25, 0, 0, 1.25, 1, 0});
  ExpectNear(UvEnds(t.get(), f.loop, 0), {0, 0, 1.25, 0});
  ExpectNear(UvEnds(t.get(), f.loop, 2), {1.25, 1, 0, 1});
}
