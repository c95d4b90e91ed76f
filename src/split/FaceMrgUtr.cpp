// The merge of two neighbouring untrimmed faces into one untrimmed face on
// their joined surface.
#include "split/FaceMrgUtr.h"

#include <cmath>
#include <map>

#include "core/JkGlobals.h"
#include "edit/EdgRepair.h"
#include "edit/LoopDirs.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "geom/GeomSplit.h"
#include "query/EdgGeomUtil.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "split/EdgeDeleteIfInternal.h"
#include "split/FaceUnTrm.h"
#include "split/SeamMark.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kVersionClosedSeam = 1900;  // from here only a second shared edge closes the surface
constexpr int kVersionClosedAlways = 1810;
constexpr int kVersionSeamEdges = 1800;  // from here seams are marked and B's corners moved
constexpr double kOnEnd = 1e-12;

// What the untrimmed-face test gave for one face (sides in JK_UNTRM_SIDE_*
// order).
struct Untrimmed {
  int flag = 0;
  int edges[4] = {-1, -1, -1, -1};
  JsXRef2 pes[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  int vtxs[4] = {-1, -1, -1, -1};
};

struct Joined {
  JsNurbSurf* srf;
  JsSrfPtMesh** mesh;
};

// The face's four pre-edges as straight parameter lines from the vertex
// each starts at to the one it ends at, both projected onto the joined
// surface. A corner within 1e-12 of `from` in u is taken at `to` (moveEnd);
// pre-edges that ran against the loop are turned.
int LineUpPEdges(JsApplTopTable* tt, const Untrimmed& ut, const Joined& j, bool moveEnd, double from, double to) {
  std::map<int, JsPoint2> at;
  auto project = [&](int vtx, JsPoint2* uv) {
    if (auto it = at.find(vtx); it != at.end()) {
      *uv = it->second;
      return 0;
    }
    double p[3];
    if (JkVtxGetCoords(tt, vtx, p) != 0) return 1;
    const JsPoint pt{p[0], p[1], p[2]};
    JsPoint foot{};
    double d = 0.0;
    if (DistPntSrfWithMeshEnt(&pt, j.srf, 0, j.mesh, uv, &foot, &d) != 0) return 1;
    if (moveEnd && std::fabs(uv->u - from) <= kOnEnd) uv->u = to;
    at[vtx] = *uv;
    return 0;
  };
  JsPoint2 uv[4][2];
  for (int i = 0; i < 4; ++i) {
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ut.pes[i].a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ut.pes[i].b, &pe) != 0 ||
        JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) {
      return 1;
    }
    const int end = e->vertices[pe->edge_dir * pe->loop_dir == -1 ? 0 : 1];
    if (project(ut.vtxs[i], &uv[i][0]) != 0 || project(end, &uv[i][1]) != 0) return 1;
  }
  for (int i = 0; i < 4; ++i) {
    const double p0[2] = {uv[i][0].u, uv[i][0].v}, p1[2] = {uv[i][1].u, uv[i][1].v};
    tq::OwnedCrv line;
    if (MakeLine(p0, p1, 2, &line.p) != 0 || !line.p) return 1;
    // The line is entered before the old curve is let go, so a pre-edge
    // whose line cannot be entered keeps its old curve.
    int fresh = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, line.p, -1, nullptr, &fresh) != 0) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ut.pes[i].a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ut.pes[i].b, &pe) != 0) {
      return 1;
    }
    if (JkLocGeomRelease(pe->uvcv, tt) != 0) return 1;
    pe->uvcv = fresh;
    JkTtTouch(pe);
    pe->interval[0] = line.p->kv.t0;
    pe->interval[1] = line.p->kv.t1;
    if (pe->loop_dir == -1) pe->edge_dir = -pe->edge_dir;
    pe->loop_dir = 1;
  }
  return 0;
}

// Marks as seams the edges of the live pre-edges of the face's first loop
// that the seam test finds running apart on the one surface.
int MarkSeams(JsApplTopTable* tt, const JsXRef2& face) {
  JsFace* fc = nullptr;
  JsLoop* lp = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc || JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) != 0) {
    return 1;
  }
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    if (seammark::MarkSeamIfApart(tt, pe->edg_indx) != 0) return 1;
  }
  return 0;
}

int Merge(double tol, JsApplTopTable* tt, const JsXRef2& a, const JsXRef2& b, int edge, int edge2, int* merged) {
  Untrimmed ua, ub;
  if (JkFaceIsUnTrm(tol, tt, &a, &ua.flag, ua.edges, ua.pes, ua.vtxs) != 0) return 1;
  if (JkFaceIsUnTrm(tol, tt, &b, &ub.flag, ub.edges, ub.pes, ub.vtxs) != 0) return 1;
  if (ua.flag != JK_UNTRM_YES || ub.flag != JK_UNTRM_YES) return 0;
  int ends[2] = {-1, -1};
  if (JkEdgGetVtxs(tt, edge, ends) != 0) return 1;
  JsFace *fa = nullptr, *fb = nullptr;
  if (JkFaceGet(tt, a.a, a.b, nullptr, &fa) != 0 || JkFaceGet(tt, b.a, b.b, nullptr, &fb) != 0 || !fa || !fb) return 1;
  tq::OwnedSrf sa, sb, joined;
  void* parent = nullptr;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &a, &parent, reinterpret_cast<void**>(&sa.p)) != 0) return 1;
  parent = nullptr;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &b, &parent, reinterpret_cast<void**>(&sb.p)) != 0) return 1;

  const int js = SfMrg2AdjUtr(tol, sa.p, sb.p, &joined.p);
  if (js == JK_GEOM_NOT_FOUND) return 0;
  if (js != 0 || !joined.p) return 1;
  const int ver = JgFtrVersion;
  const bool two = edge2 >= 0;
  if ((ver >= kVersionClosedSeam && two) || (ver >= kVersionClosedAlways && ver < kVersionClosedSeam)) {
    joined.p->uk.closed = 1;
  }

  int gi = -1;
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, joined.p, -1, nullptr, &gi) != 0) return 1;
  if (JkLocGeomCntSet(0, gi, tt) != 0) return 1;
  for (const JsXRef2* f : {&a, &b}) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, f->a, f->b, nullptr, &fc) != 0 || !fc) return 1;
    if (JkLocGeomRelease(fc->surf, tt) != 0) return 1;
    fc->surf = gi;
    JkFaceMarkMod(fc, 1);
  }
  if (JkLocGeomCntAdd(2, gi, tt) != 0) return 1;

  tq::Owned<JsSrfPtMesh> mesh;
  if (DistPntSrfMeshInit(joined.p, 0, &mesh.p) != 0) return 1;
  const Joined j{joined.p, &mesh.p};
  const double umin = joined.p->uk.t0, umax = joined.p->uk.t1;
  if (LineUpPEdges(tt, ua, j, ver >= kVersionClosedAlways && two, umax, umin) != 0) return 1;
  if (LineUpPEdges(tt, ub, j, ver >= kVersionSeamEdges && two, umin, umax) != 0) return 1;

  if (JkFaceGet(tt, a.a, a.b, nullptr, &fa) != 0 || JkFaceGet(tt, b.a, b.b, nullptr, &fb) != 0 || !fa || !fb) return 1;
  if (fa->face_dir * fb->face_dir == -1 && JkFaceRvrsLpDir(tt, b.a, b.b) != 0) return 1;

  int gone = edge;
  if (ver >= kVersionSeamEdges && two) {
    if (MarkSeams(tt, a) != 0 || MarkSeams(tt, b) != 0) return 1;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (e->type == JK_EDG_SEAM) gone = edge2;
  }
  int face = -1, loop = -1;
  if (JkEdgeDeleteIfInternal(tt, gone, 1, &face, &loop) != 0) return 1;
  if (face < 0) return TopoErrLog(TOPO_ERR_EDGE_KEPT, "FcMrg2UtrSf");
  if (loop >= 0 && JkLoopSetUVBox(tt, loop, 1) != 0) return 1;
  JsFace* kept = nullptr;
  if (JkFaceGet(tt, a.a, face, nullptr, &kept) != 0 || !kept) return 1;
  const JsXRef2 ref{a.a, face};
  if (JkFaceGetLim(tt, &ref, 0, kept->box, nullptr) != 0) return 1;
  *merged = 1;
  return 0;
}

}  // namespace

int FcMrg2UtrSf(double tol, JsApplTopTable* tt, const JsXRef2* a, const JsXRef2* b, int edge, int edge2, int* merged) {
  const char* op = "FcMrg2UtrSf";
  try {
    if (merged) *merged = 0;
    if (!tt || !a || !b || !merged) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (a->a != b->a) return 0;
    return Merge(tol, tt, *a, *b, edge, edge2, merged);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
