// Gathering a 3D sketch's curves into entries owned by the caller, the
// placement by mode, and the profile of the geometry library made from the
// curves (planar ones carried into the XY plane first).
#include "sketch/CdProf3Crvs.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "sketch/CdCrvGather.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdProf3Int.h"
#include "sketch/CdProfGetCrvs.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomCoplanar.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

using namespace Halvern::Tarvo::Db::Prof3Int;
using Halvern::Tarvo::Db::PointMsg::NonHeadMembers;

namespace {

constexpr int kVarConstr = 9;           // a reference's construction word: 0 gathered
constexpr int kVersionBlankSkip = 510;  // blanked members left out from this feature version on
constexpr double kAxisEps = 1e-12;      // a line direction this close to Z takes X as its helper

using Halvern::Tarvo::Db::CrvGather::Gather;

bool CurveKind(int kind) {
  return kind == JK_ENT_CURVE || kind == JK_ENT_UVCURVE || kind == JK_ENT_CURVE10 ||
         (kind >= JK_ENT_SQ00TO10 && kind <= JK_ENT_SQ01TO00);
}
bool RefKind(int kind) { return kind == JK_ENT_CURVE; }

// The curve of object idx appended when one comes back (references only
// with the curve kind 1); mode 0 leaves out blanked members from feature
// version 510 on. A curve that is not taken is released at once.
int TakeCurve(int idx, int mode, bool reference, Gather* g) {
  return Halvern::Tarvo::Db::CrvGather::TakeCurve(idx, mode == 0 && JgFtrVersion >= kVersionBlankSkip,
                                                  reference ? RefKind : CurveKind, g,
                                                  "CdProf3GetCurves: more curves than counted");
}

int NoCurves(JsObjHandle* sketch) {
  CdErrObjName(kCdPrf3ErrNoCrv, sketch);
  return 1;
}

// The normal of the plane that holds a line with direction d: (d x h) x d,
// h the Z axis, or the X axis when d runs along Z.
JsPoint LineNormal(const JsPoint& d) {
  const bool alongZ = std::fabs(d.x) < kAxisEps && std::fabs(d.y) < kAxisEps;
  const JsPoint h = alongZ ? JsPoint{1, 0, 0} : JsPoint{0, 0, 1};
  const JsPoint a{d.y * h.z - d.z * h.y, d.z * h.x - d.x * h.z, d.x * h.y - d.y * h.x};
  return JsPoint{a.y * d.z - a.z * d.y, a.z * d.x - a.x * d.z, a.x * d.y - a.y * d.x};
}

}  // namespace

int CdProf3GetCurves(JsObjHandle* sketch, int mode, int* count, JsCdCrvRec** arr) {
  if (!count || !arr) return DbErrLog(kDbErrNullArg, "CdProf3GetCurves");
  *count = 0;
  *arr = nullptr;
  try {
    const R* p = Prof3Rec(sketch);
    if (!p) return 1;
    const R r = *p;
    if (r.geomGrp < 1 && r.refGrp < 1) return NoCurves(sketch);
    std::vector<int> geom, refs;
    if (NonHeadMembers(r.geomGrp, &geom) != 0 || NonHeadMembers(r.refGrp, &refs) != 0) return 1;
    const int total = static_cast<int>(geom.size() + refs.size());
    if (total < 1) return NoCurves(sketch);
    Gather g;
    if (JkMemAlloc(sizeof(JsCdCrvRec) * static_cast<size_t>(total), &g.arr) != 0) return 1;
    std::memset(static_cast<void*>(g.arr), 0, sizeof(JsCdCrvRec) * static_cast<size_t>(total));
    g.cap = total;
    for (int idx : geom)
      if (TakeCurve(idx, mode, false, &g) != 0) return 1;
    for (int idx : refs) {
      int64_t constr = 0;
      JsObjHandle h{idx, nullptr, 0};
      if (CdObjVarGet(&h, kVarConstr, &constr) != 0 || constr != 0) continue;
      if (TakeCurve(idx, mode, true, &g) != 0) return 1;
    }
    if (g.count < 1) return NoCurves(sketch);
    *count = g.count;
    *arr = g.Release();
    return 0;
  } catch (...) {
    return DbErrCaught("CdProf3GetCurves");
  }
}

int CdProf3GeomXform(JsObjHandle* sketch, int view, int mode, JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdProf3GeomXform");
  *out = JgIdentMat3;
  const R* p = Prof3Rec(sketch);
  if (!p) return 1;
  if (mode < 0 || mode > 2) return 0;
  JsMat3 place = JgIdentMat3;
  if (p->mat >= 1 && CdObjGetMat(p->mat, &place) != 0) return 1;
  if (mode == 0) {
    *out = place;
    return 0;
  }
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (!dv) return DbErrLog(kDbErrNoService, "CdProf3GeomXform: display settings");
  JsMat3 disp = dv->curMat;
  if (view == 0) diMultMat(&dv->curMat, &place, &disp);
  if (mode == 1) {
    *out = disp;
    return 0;
  }
  if (!JgTargObj) return DbErrLog(kDbErrNoTarget, "CdProf3GeomXform");
  diMultMat(&JgTargObj->mat, &disp, out);
  return 0;
}

namespace {

// The curves into a profile; m4 the placement (4x4), owned by the caller
// until the profile takes it.
int MakeProfile(int n, JsCdCrvRec* crvs, double tol, double** m4, int* nonPlanar, JsGeomPrf* out) {
  std::vector<const JsNurbCurv*> c(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) c[i] = crvs[i].curve;
  int kind = kJkCvsNotPlanar;
  JsPoint pnt{}, dir{};
  if (JkCvsCoplaner(n, c.data(), &kind, &pnt, &dir) != 0) return 1;
  JsPrfMkSet set{};
  set.tol = tol;
  if (kind != kJkCvsInPlane && kind != kJkCvsOnLine) {
    if (JkPrfMk(0, 1, n, c.data(), &set, out) != 0) return 1;
    out->mat = *m4;
    *m4 = nullptr;
    *nonPlanar = 1;
    return 0;
  }
  const JsPoint normal = kind == kJkCvsInPlane ? dir : LineNormal(dir);
  double to[16], from[16];
  if (JkZAlignVec(&pnt, &normal, to, from) != 0) return 1;
  for (int i = 0; i < n; ++i) {
    if (JkCrvXform(crvs[i].curve, to) != 0 || Cnvrt3dTo2d_IP(crvs[i].curve) != 0) return 1;
  }
  if (JkPrfMk(0, 0, n, c.data(), &set, out) != 0) return 1;
  double placed[16];
  if (JkMat4Mult(*m4, from, placed) != 0) return 1;
  std::memcpy(*m4, placed, sizeof placed);
  out->mat = *m4;
  *m4 = nullptr;
  *nonPlanar = 0;
  if (out->loops && JkPnoReverse(out->loops) != 0) return 1;
  return 0;
}

}  // namespace

int CdProf3GetGeom(JsObjHandle* sketch, int view, int mode, int* nonPlanar, JsGeomPrf* out) {
  if (!out || !nonPlanar) return DbErrLog(kDbErrNullArg, "CdProf3GetGeom");
  *out = JsGeomPrf{};
  *nonPlanar = 0;
  const R* p = Prof3Rec(sketch);
  if (!p) return 1;
  if (p->geomGrp < 1 && p->refGrp < 1) return NoCurves(sketch);
  const double own = p->tol;
  double* m4 = nullptr;
  if (JkMemAlloc(16 * sizeof(double), &m4) != 0) return 1;
  JsMat3 place{};
  if (CdProf3GeomXform(sketch, view, mode, &place) != 0 || JkMat3ToMatrix(&place, m4) != 0) {
    JkMemFree(&m4);
    return 1;
  }
  // The sketch's own tolerance for the gathering only; JgTolPoint is put
  // back on every path.
  const double saved = JgTolPoint;
  const double tol = own > 0.0 && own < saved ? own : saved;
  int n = 0;
  JsCdCrvRec* crvs = nullptr;
  int st = 1;
  JgTolPoint = tol;
  try {
    st = CdProf3GetCurves(sketch, 0, &n, &crvs);
    if (st == 0) st = MakeProfile(n, crvs, tol, &m4, nonPlanar, out);
  } catch (...) {
    st = DbErrCaught("CdProf3GetGeom");
  }
  JgTolPoint = saved;
  CdProfCrvsFree(&n, &crvs);
  if (m4) JkMemFree(&m4);
  if (st != 0) {
    JkPrfFree(out);
    *nonPlanar = 0;
    return 1;
  }
  return 0;
}
