// The face and edge pick tests of a mesh triangle.
#include "block/CdPickTri.h"

#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdTargLimits.h"
#include "geom/GeomMat3Inv.h"
#include "geom/GeomTriPick.h"
#include "geom/GeomXform.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"

namespace {

// The draw kind of the object pass, where objects answer without a test.
constexpr int kDrawKindObjectPass = 8;
// The record mode in which a hit calls the record's callback.
constexpr int kPickModeCallback = 2;

JsPickRec* RecOf(JsObjMsg* msg) { return msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr; }
// Reads arg2 without a null test, so msg must already have passed through RecOf. TriangleHit
// stores the block in arg2 for this.
JsObjHandle* ObjOf(JsObjMsg* msg) { return reinterpret_cast<JsObjHandle*>(msg->arg2); }

// A record without a callback answers 0.
int Callback(JsPickRec* rec, JsObjMsg* msg) { return rec->test ? rec->test(ObjOf(msg), msg) : 0; }

}  // namespace

// Builds the pick line in object coordinates, the space of the triangle corners: the device point
// at depth 0 is mapped back, and the view direction goes through the inverse of the current matrix
// and is then reversed.
int CdPickTriRay(const JsPickRec* rec, double org[3], double dir[3]) {
  if (!rec || !org || !dir) return DbErrLog(kDbErrNullArg, "CdPickTriRay");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return DbErrLog(kDbErrNoService, "CdPickTriRay: no display");
  const float dev[3] = {rec->devPnt[0], rec->devPnt[1], 0.0f};
  float objF[3];
  if (diRdevToObj(dev, objF) != 0) return DbErrLog(kDbErrBadArg, "CdPickTriRay: the pick point");
  if (CdTargViewDir(dir) != 0 || JkMat3InvDir(&pv->curMat, dir, dir) != 0)
    return DbErrLog(kDbErrBadArg, "CdPickTriRay: the view direction");
  for (int k = 0; k < 3; ++k) {
    dir[k] = -dir[k];
    org[k] = objF[k];
  }
  return 0;
}

int CdPickTriFace(const float p0[3], const float p1[3], const float p2[3], JsObjMsg* msg) {
  JsPickRec* rec = RecOf(msg);
  if (!p0 || !p1 || !p2 || !rec) return DbErrLog(kDbErrNullArg, "CdPickTriFace");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return DbErrLog(kDbErrNoService, "CdPickTriFace: no display");
  // Answered before any geometry, so no point is stored in this pass.
  if (pv->drawKind == kDrawKindObjectPass) return kCdPickTriSkip;
  const double a[3] = {p0[0], p0[1], p0[2]}, b[3] = {p1[0], p1[1], p1[2]}, c[3] = {p2[0], p2[1], p2[2]};
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // The cross product of two sides is the plane's normal. Corners (0,0,0), (1,0,0) and (0,1,0)
  // give u (1,0,0), w (0,1,0) and n (0,0,1).
  double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  if (const int st = JkV3Normalize(n); st != 0) return st;
  double org[3], dir[3];
  if (const int st = CdPickTriRay(rec, org, dir); st != 0) return st;
  double cut[3];
  // Any result other than a proper cut is a miss, not only a parallel line.
  if (IsectLinePlane2(org, dir, a, n, cut) != kJkIsectLinePlaneCut) return 0;
  if (IsPtInTriangle(cut, a, b, c) != 1) return 0;
  // Without wantPnt the record's point stays untouched, and the hit shows only in pickSegment, the
  // callback and the return value.
  if (rec->wantPnt) {
    for (int k = 0; k < 3; ++k) rec->pnt[k] = cut[k];
    rec->pntSet = 1;
    rec->mat = pv->curMat;
  }
  pv->pickSegment = 1;
  return rec->mode == kPickModeCallback ? Callback(rec, msg) : kCdPickTriSkip;
}

int CdPickTriEdge(const float first[3], const float second[3], const float third[3], JsObjMsg* msg) {
  JsPickRec* rec = RecOf(msg);
  if (!first || !second || !third || !rec) return DbErrLog(kDbErrNullArg, "CdPickTriEdge");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return DbErrLog(kDbErrNoService, "CdPickTriEdge: no display");
  // The first corner is repeated to close the outline, so segment e runs from corner[e - 1] to
  // corner[e]; segment 3 leads from third back to first.
  const float* corner[4] = {first, second, third, first};
  float dev[4][3];
  for (int k = 0; k < 4; ++k)
    if (diObjToDevVuId(rec->view, corner[k], dev[k]) != 0)
      return DbErrLog(kDbErrBadArg, "CdPickTriEdge: a corner the view cannot project");
  DiPlineRec pl{};
  pl.precision = 1;
  pl.count = 4;
  for (int i = 0; i < 3; ++i) {
    pl.boxMin[i] = pl.boxMax[i] = dev[0][i];
    for (int k = 1; k < 4; ++k) {
      if (dev[k][i] < pl.boxMin[i]) pl.boxMin[i] = dev[k][i];
      if (dev[k][i] > pl.boxMax[i]) pl.boxMax[i] = dev[k][i];
    }
  }
  // The record points at the local array, so it is valid only during this call.
  pl.points = dev;
  if (!pv->fn.pick || pv->fn.pick(pv->curObject, &pl) == 0) return 0;
  if (rec->wantPnt) {
    const int e = pv->pickSegment;
    // A segment number outside 1 to 3 stores no point, but the callback below still runs.
    if (e >= 1 && e <= 3) {
      const double s[3] = {corner[e - 1][0], corner[e - 1][1], corner[e - 1][2]};
      const double t[3] = {corner[e][0], corner[e][1], corner[e][2]};
      CdPickPntOnLine(s, t, rec);
    }
  }
  return Callback(rec, msg);
}
