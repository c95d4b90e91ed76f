// A face rebuilt on a new planar surface: parameter curves of its edges on
// the plane, the face's surface reference, its loop directions and boxes.
#include "sew/FaceRepPlane.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/LoopDirs.h"
#include "repair/LoopTinyPEdg.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/EntLists.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/LoopArea.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

constexpr int kVersionSpaceToUv = 2000;  // from here a kind-24 plane takes the general projection
constexpr int kPlaneKindGeneral = 24;
constexpr int kUvKindArcOnRect = 3;  // an arc's parameter curve on a plane that is not square
constexpr double kRelTol = 1e-9;

struct Tol2Guard {
  JsTol2 rec{};
  bool made = false;
  Tol2Guard() = default;
  Tol2Guard(const Tol2Guard&) = delete;
  Tol2Guard& operator=(const Tol2Guard&) = delete;
  ~Tol2Guard() {
    if (made) JkTol2Del(&rec);
  }
};

// The parameter range of a knot vector: the knot at the degree and the one
// as far from the end; false for a vector too short to have one.
bool KnotRange(const JsKnotVec& kv, double* r) {
  if (!kv.knots || kv.degree < 0 || kv.nknots - kv.degree - 1 <= kv.degree) return false;
  r[0] = kv.knots[kv.degree];
  r[1] = kv.knots[kv.nknots - kv.degree - 1];
  return true;
}

struct PlaneInfo {
  const JsNurbSurf* srf;
  double uvTol;
  bool square;
};

// One pre-edge {loop, pre-edge} of the face rebuilt on the plane.
int RebuildPEdge(JsApplTopTable* tt, const JsXRef2& ref, const PlaneInfo& pl) {
  if (JkPEdgSetEdgDir(tt, ref.b, ref.a) != 0) return 1;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
  if (pe->mod == JK_TT_DELETED) return 0;
  const int dir = pe->edge_dir, edge = pe->edg_indx;
  JkTtTouch(pe);
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  const double edgeDom[2] = {e->interval[0], e->interval[1]};
  tq::OwnedCrv crv, uv;
  if (JkEdgGetCrv(tt, edge, &crv.p) != 0 || !crv.p) return 1;
  double interval[2] = {edgeDom[0], edgeDom[1]};
  if (JgFtrVersion >= kVersionSpaceToUv && pl.srf->kind == kPlaneKindGeneral) {
    if (CrvSpaceToUV(crv.p, pl.srf, pl.uvTol, kRelTol, 3, &uv.p) != 0 || !uv.p) return 1;
    interval[0] = uv.p->kv.t0;
    interval[1] = uv.p->kv.t1;
  } else if (PrjCvOnXRectPln(pl.uvTol, crv.p, pl.srf, &uv.p) != 0 || !uv.p) {
    return 1;
  }
  if (tq::ArcLikeKind(crv.p->kind) && !pl.square) uv.p->kind = kUvKindArcOnRect;
  int fresh = -1;
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, uv.p, -1, nullptr, &fresh) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
  if (JkLocGeomRelease(pe->uvcv, tt) != 0) return 1;
  pe->uvcv = fresh;
  pe->interval[0] = interval[0];
  pe->interval[1] = interval[1];
  pe->edge_dir = 1;
  if (dir == -1) pe->loop_dir = -pe->loop_dir;
  return 0;
}

// Every loop of the face with its tight uv box and without tiny pre-edges.
int TidyLoops(JsApplTopTable* tt, int shell, int face, const JsNurbSurf* plane, const double* ur, const double* vr) {
  Tol2Guard tol;
  if (JkTol2Mk(kRelTol, plane, ur, vr, 3, &tol.rec) != 0) return 1;
  tol.made = true;
  tq::OwnedList loops;
  if (FaceGetLoops(tt, shell, face, &loops.p) != 0) return 1;
  for (int i = 0; i < JkTtCount(loops.p); ++i) {
    int loop = -1;
    if (JkListGet(loops.p, i, &loop) != 0) return 1;
    if (JkLoopSetUVBox(tt, loop, 1) != 0) return 1;
    int deleted = 0;
    DelTinyPEdgInLp(tt, loop, &tol.rec, &deleted);  // tidying only: a loop left as it is still holds
  }
  return 0;
}

}  // namespace

int JkFaceRepPlane(JsApplTopTable* tt, int shell, int face, const JsNurbSurf* plane, int geomIdx) {
  const char* op = "JkFaceRepPlane";
  try {
    if (!tt || !plane) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (plane->stride - plane->rational != 3) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceRepPlane: not a 3D surface");
    double ur[2], vr[2];
    if (!KnotRange(plane->uk, ur) || !KnotRange(plane->vk, vr)) return TopoErrLog(TOPO_ERR_GEOM, op);
    const double du = ur[1] - ur[0], dv = vr[1] - vr[0];
    if (!(du > 0.0) || !(dv > 0.0)) return TopoErrLog(TOPO_ERR_GEOM, op);
    JsPlaneDef pd{};
    if (JkNrb2Plane(plane, &pd) != 0) return TopoErrLog(TOPO_ERR_GEOM, "JkFaceRepPlane: not a plane");
    const double p0 = pd.width, p1 = pd.height;
    PlaneInfo pl{plane, std::min(kRelTol * p0 / du, kRelTol * p1 / dv), false};
    pl.square = std::fabs(du - dv) <= kRelTol && std::fabs(p0 - p1) <= pl.uvTol;

    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, shell, face, &shl, &fc) != 0 || !fc) return 1;
    if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return 0;

    tq::OwnedList pes;
    if (JkFaceGetPEdgs(tt, shell, face, &pes.p) != 0) return 1;
    for (int i = 0; i < JkTtCount(pes.p); ++i) {
      JsXRef2 ref{-1, -1};
      if (JkListGet(pes.p, i, &ref) != 0) return 1;
      if (RebuildPEdge(tt, ref, pl) != 0) return 1;
    }

    if (JkFaceGet(tt, shell, face, &shl, &fc) != 0 || !fc) return 1;
    if (fc->surf != geomIdx) {
      if (JkLocGeomRelease(fc->surf, tt) != 0) return 1;
      fc->surf = geomIdx;
      if (JkLocGeomCntAdd(1, geomIdx, tt) != 0) return 1;
    }
    JkFaceMarkMod(fc, 1);

    double area = 0.0;
    if (JkLoopUvArea(tt, fc->lp_indx, &area) != 0) return 1;
    if (area < 0.0 && JkFaceRvrsLpDir(tt, shell, face) != 0) return 1;
    return TidyLoops(tt, shell, face, plane, ur, vr);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
