// Adding cut edges with their pre-images to an intersection table: from
// ready records, from a general intersection record, and from the stretches
// where the edges of two faces lie on the other face's surface.
#include "isect/IsectTabAdd.h"

#include <memory>

#include "common/DbFtrVersion.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkListOwner.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMarchCoin.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutPreImgInit.h"
#include "isect/IsectTabOps.h"
#include "query/EdgTToPEdgT.h"
#include "table/TtEntLists.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// Moves finished intersections into the table as a cut edge with its pre-images on the faces. The
// two short overloads link the records by index, the general one first builds them out of an
// intersection record, and the face pass marches edges of one face over the other's surface and
// feeds the stretches through ConvertCoinCSi into that general overload. Curves and lists change
// hands by pointer, so a source slot is emptied once its content is taken, and scope guards
// release what has not reached the table when an exception leaves.
constexpr const char* kFile = "src/isect_tab/YeShapeIsectWrapper";
// The id2 word of a side entity that marks a pre-image on the face boundary.
constexpr int kBoundarySide = -33;

[[noreturn]] void Raise(int line) { throw JK::JkException(kFile, line); }

void AppendIndex(JsListObj* list, int value, int line) {
  const int32_t v = value;
  if (JkListSet(list, list->count, &v) != 0) Raise(line);
}

}  // namespace

// The pre-image goes in first because the edge's list needs its index, while cut_edge_indx is set
// to the place the edge is about to take. With 5 cut edges in the table the pre-image gets 5 and
// the edge appended last becomes entry 5, so no other edge may be appended in between.
void YeShapeIsectWrapper::AddIsect(JsCutEdge& edge, JsCutPreImg& pre) {
  pre.cut_edge_indx = m_cutEdges.size();
  const int i0 = CutPreImgAppend(pre);
  // The table holds the record's list and arrays from here on; the reset keeps a later purge by
  // the caller from releasing them as well.
  CutPreImgInit(&pre);
  if (!edge.list_preimg && ttutil::IntListMk(2, 2, &edge.list_preimg) != 0) Raise(271);
  AppendIndex(edge.list_preimg, i0, 272);
  CutEdgeAppend(edge);
  CutEdgeInit(&edge);
}

void YeShapeIsectWrapper::AddIsect(JsCutEdge& edge, JsCutPreImg& pre0, JsCutPreImg& pre1) {
  const int k = m_cutEdges.size();
  pre0.cut_edge_indx = k;
  const int i0 = CutPreImgAppend(pre0);
  CutPreImgInit(&pre0);
  pre1.cut_edge_indx = k;
  const int i1 = CutPreImgAppend(pre1);
  CutPreImgInit(&pre1);
  // A list the edge already brings along is extended, not replaced.
  if (!edge.list_preimg && ttutil::IntListMk(2, 2, &edge.list_preimg) != 0) Raise(233);
  AppendIndex(edge.list_preimg, i0, 234);
  AppendIndex(edge.list_preimg, i1, 235);
  CutEdgeAppend(edge);
  CutEdgeInit(&edge);
}

void YeShapeIsectWrapper::AddIsect(const JsXRef2 faces[2], JsGenIsect* g) {
  JsCutEdge edge{};
  CutEdgeInit(&edge);
  JkScopeExit edgeGuard([&] { IsectTabCutEdgePurge(&edge); });
  // A point in space with a uv curve on side 0 becomes a degenerate cut edge. A point has no knots
  // to give a range, so 0 to 1 is set, and both ends are the point itself.
  if (g->res.type == JK_IGEOM_POINT && g->side[0].type == JK_IGEOM_UVCURVE) {
    edge.geom = g->res;
    g->res = JsIsectGeom{};
    edge.t_range[0] = 0.0;
    edge.t_range[1] = 1.0;
    edge.degen = 1;
    edge.end_pnt[0] = edge.end_pnt[1] = edge.geom.pnt;
  } else if (g->res.type == JK_IGEOM_CURVE) {
    edge.geom = g->res;
    g->res = JsIsectGeom{};
    edge.t_range[0] = edge.geom.crv.kv.t0;
    edge.t_range[1] = edge.geom.crv.kv.t1;
    edge.isect_type = g->kind;
    if (JkCrvEvalEndPnt(&edge.geom.crv, 0, &edge.end_pnt[0]) != 0 ||
        JkCrvEvalEndPnt(&edge.geom.crv, 1, &edge.end_pnt[1]) != 0)
      Raise(155);
  } else {
    // Other results add nothing and leave g as it was, so a caller that goes on to use the new
    // edge must compare the number of cut edges before and after.
    return;
  }
  JsCutPreImg pre[2]{};
  JkScopeExit preGuard([&] {
    IsectTabCutPreImgPurge(&pre[0]);
    IsectTabCutPreImgPurge(&pre[1]);
  });
  for (int i = 0; i < 2; ++i) {
    CutPreImgInit(&pre[i]);
    pre[i].geom = g->side[i];
    g->side[i] = JsIsectGeom{};
    pre[i].face = faces[i];
    pre[i].on_bound = g->ent[i].id2 == kBoundarySide ? 1 : 0;
    // A side without a uv curve keeps the range and end values it got from CutPreImgInit.
    if (pre[i].geom.type != JK_IGEOM_UVCURVE) continue;
    const JsNurbCurv& c = pre[i].geom.crv;
    pre[i].t_range[0] = c.kv.t0;
    pre[i].t_range[1] = c.kv.t1;
    if (JkCrvEvalEndPnt(&c, 0, &pre[i].end_uv[0]) != 0) Raise(183);
    if (JkCrvEvalEndPnt(&c, 1, &pre[i].end_uv[1]) != 0) Raise(187);
  }
  AddIsect(edge, pre[0], pre[1]);
}

JsGenIsect ConvertCoinCSi(JsApplTopTable* tt, JsGenIsect* csi, const JsGeomEnt& e0, const JsGeomEnt& e1, int which,
                          int edge, const JsXRef2& pe, double /*tol*/) {
  JsGenIsect g{};
  JkScopeExit guard([&] { JkGenIsectPurge(&g); });
  g.kind = 1;
  g.ent[0] = e0;
  g.ent[1] = e1;
  g.dist = 0.0;
  g.res = csi->res;
  csi->res = JsIsectGeom{};
  g.res.sub = 1;
  g.side[which] = csi->side[1];
  csi->side[1] = JsIsectGeom{};
  g.side[which].sub = 0;
  JcTtCrvPtr uv = JcTtPEHndl(tt, pe).crv();
  double s0 = 0.0, s1 = 0.0;
  if (JkEdgTToPEdgT(tt, edge, g.res.crv.kv.t0, pe.b, pe.a, &s0) != 0) Raise(318);
  if (JkEdgTToPEdgT(tt, edge, g.res.crv.kv.t1, pe.b, pe.a, &s1) != 0) Raise(320);
  // A pre-edge against its edge has its ends exchanged (so that the curve's
  // interval stays increasing while its arrays are made its own) and the
  // curve reversed to run with the edge.
  const bool against = JcTtPEHndl(tt, pe).edgeDir() == -1;
  // For a pre-edge against its edge, s0 = 0.8 and s1 = 0.6 give the interval 0.6 to 0.8.
  uv->kv.t0 = against ? s1 : s0;
  uv->kv.t1 = against ? s0 : s1;
  if (JkUnlckNrbKntCP(1, uv.get()) != 0) Raise(322);
  if (against && JkCrvRvrsDir(uv.get()) != 0) Raise(326);
  JsIsectGeom& side = g.side[1 - which];
  side = JsIsectGeom{};
  side.type = JK_IGEOM_UVCURVE;
  side.sub = 1;
  // This copies the record with its pointers, so until the release below g and uv share the
  // arrays; a step that can throw must not come between.
  side.crv = *uv;
  // The arrays now belong to g; only the emptied copy's record is freed.
  JsNurbCurv* shell = uv.release();
  JkMemFree(&shell);
  // Without this the guard would purge the curves being handed to the caller.
  guard.Release();
  return g;
}

void YeShapeIsectWrapper::AddCoinFaceIsect(JsApplTopTable* tt, double tol, const std::map<int, int>& skip,
                                           const JsXRef2 faces[2], bool allEdges) {
  JsNurbSurf* srf[2] = {nullptr, nullptr};
  JkScopeExit srfGuard([&] {
    JkSrfFree(&srf[0]);
    JkSrfFree(&srf[1]);
  });
  for (int i = 0; i < 2; ++i) srf[i] = JcTtFcHndl(tt, faces[i]).srf();
  JsGeomEnt ent[2]{};
  for (int i = 0; i < 2; ++i) {
    ent[i].kind = JK_ENT_SURF;
    ent[i].srf = srf[i];
    // With id2 at -1 the general overload sets on_bound to 0 for pre-images made here.
    ent[i].id = ent[i].id2 = -1;
  }
  for (int s = 0; s < 2; ++s) {
    const int which = 1 - s;
    JsListObj* edges = nullptr;
    if (JkFaceGetEdges(tt, faces[s].a, faces[s].b, &edges) != 0) continue;
    JkListOwnerFree edgesGuard(&edges);
    for (int k = 0; k < edges->count; ++k) {
      int32_t e = -1;
      if (JkListGet(edges, k, &e) != 0) Raise(56);
      const JcTtEdgHndl eh(tt, e);
      bool take = allEdges || eh.nPE() == 1;
      // Edges with more than one use are taken without allEdges only from version 1800 on: before
      // 1900 without a further test, later if JkEdgGetCont gives more than 0.
      if (!take) take = FtrFrom(kFtrV1800) && (FtrBefore(kFtrV1900) || JkEdgGetCont(tt, e) > 0);
      if (!take || skip.count(e) != 0) continue;
      JsNurbCurv* crv = eh.crv();
      JkScopeExit crvGuard([&] { JkCrvFree(&crv); });
      // The curve is cut down to the edge's own bounds first, so that the march does not report
      // stretches beyond its ends.
      crv->kv.t0 = eh.bounds()[0];
      crv->kv.t1 = eh.bounds()[1];
      JsListObj* found = nullptr;
      JkListOwnerFree496 foundGuard(&found, JkGenIsectPurge);
      if (CSiMarchCoin(crv, srf[which], tol, tol, &found) != 0) Raise(72);
      if (!found || found->count == 0) continue;
      JsXRef2 pe{-1, -1};
      // An edge can be used by several faces; the first use on face s supplies the uv curve for
      // that side.
      for (int i = 0; i < eh.nPE() && pe.a < 0; ++i) {
        const JcTtPEHndl p = eh.pe(i);
        const JcTtFcHndl f = p.lp().fc();
        if (f.base() == faces[s].a && f.ent() == faces[s].b) pe = p.xref();
      }
      if (pe.a < 0) Raise(86);
      for (int r = 0; r < found->count; ++r) {
        JsGenIsect* rec = nullptr;
        if (JkTtGetPtr(found, r, &rec) != 0) Raise(91);
        JsGenIsect g = ConvertCoinCSi(tt, rec, ent[0], ent[1], which, e, pe, tol);
        JkScopeExit gGuard([&] { JkGenIsectPurge(&g); });
        // The count taken here is also the index the new cut edge gets, if one is added.
        const int before = m_cutEdges.size();
        AddIsect(faces, &g);
        if (FtrFrom(kFtrV2000) && m_cutEdges.size() > before) {
          // The edge runs along its own face s, so it is pre-image s that lies on pre-edge pe; for
          // s = 0 the marched surface is that of face 1 and pre-image 0 is marked.
          JsCutPreImg& p = CutPreEdge(before, s);
          p.on_pedge = 1;
          p.pedge[0] = pe;
        }
      }
    }
  }
}
