// The picked point on a curve or surface entity: the curve's control points
// projected to the view, the nearest parameter to the pick point, and the
// curve or surface evaluated there.
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "disp/DispView.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecords.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "pick/CdPickPnt.h"
#include "pick/CdWiInput.h"

// Finds the point on a picked curve or surface and stores it in the pick record with its
// parameters and the active matrix. CdWiPntPickMsg works on the geometry held in JgCdWiPnt when
// the object matches, and otherwise sends the object a closest-point message. For a curve, the
// control points are projected into this shared buffer, the nearest parameter is found there, and
// the original curve is evaluated at it. The buffer is kept between calls and overwritten by the
// next curve.
double* JgPickCp = nullptr;
int JgPickCpLen = 0;

namespace {
constexpr int kEntCurve = 1;
constexpr int kEntSurface = 2;
constexpr int kMinCps = 3;
constexpr uint32_t kMsgClosestPick = 28;  // the closest-point pick
bool gInPickOnEnt = false;                // re-entry guard

// Grows JgPickCp to n values; 1 when the memory is refused.
int GrowCp(int n) {
  if (n <= JgPickCpLen) return 0;
  // The resize works on a local pointer, and the globals change only after it succeeds, so
  // JgPickCpLen does not claim room that was refused.
  void* p = JgPickCp;
  if (JkMemResize(static_cast<size_t>(n) * sizeof(double), &p) != 0) return 1;
  JgPickCp = static_cast<double*>(p);
  JgPickCpLen = n;
  return 0;
}

// The point is written in either case, but it is flagged as set only when the record has a path.
// The matrix is the one active at this moment.
void Stored(JsPickRec* rec, const JsPoint& p) {
  rec->pnt[0] = p.x;
  rec->pnt[1] = p.y;
  rec->pnt[2] = p.z;
  rec->pntSet = rec->path.count > 0 ? 1 : 0;
  diMatGetAct(&rec->mat);
}

// With surface picking switched off this answers 0 and leaves the record untouched. The pick
// position plays no part: a box of 0..4 by 0..2 gives u = 2 and v = 1.
int OnSurface(const JsNurbSurf* srf, JsPickRec* rec) {
  if (!srf || !JgCdWiPnt.srfPick) return 0;
  // The middle of the parameter box.
  const double u = 0.5 * (srf->uk.t0 + srf->uk.t1), v = 0.5 * (srf->vk.t0 + srf->vk.t1);
  JsEvalSurf e{};
  if (const int st = JkSrfEvalGeom(srf, u, v, 0, &e); st != 0) return st;
  rec->par[0] = static_cast<float>(u);
  rec->par[1] = static_cast<float>(v);
  Stored(rec, e.pnt);
  return 0;
}

int OnCurve(const JsNurbCurv* crv, JsPickRec* rec) {
  if (!crv || !crv->cps) return 0;
  const int rat = crv->rational ? 1 : 0;
  const int dim = crv->stride - rat;
  if (crv->ncp - rat < kMinCps || dim < 2) return 0;
  const int per = 2 + rat;
  if (GrowCp(crv->ncp * per) != 0) return 1;
  for (int i = 0; i < crv->ncp; ++i) {
    const double* q = crv->cps + static_cast<size_t>(i) * crv->stride;
    // Rational control points are stored multiplied by their weight, so they are divided before
    // projection and multiplied again after it. A stored x of 6 with weight 2 is projected as 3;
    // if that lands at 50, the buffer gets 100 and the weight 2.
    const double w = rat ? q[crv->stride - 1] : 1.0;
    const float obj[3] = {static_cast<float>(q[0] / w), static_cast<float>(q[1] / w),
                          static_cast<float>(dim > 2 ? q[2] / w : 0.0)};
    float dev[3] = {};
    if (const int st = diObjToDevVuId(rec->view, obj, dev); st != 0) return st;
    double* o = JgPickCp + static_cast<size_t>(i) * per;
    o[0] = dev[0] * w;
    o[1] = dev[1] * w;
    if (rat) o[2] = w;
  }
  // The curve over the projected points, as a free-form planar curve.
  JsNurbCurv flat = *crv;
  flat.kind = JK_CRV_FREE;
  flat.stride = per;
  flat.cps = JgPickCp;
  const JsPoint at{rec->devPnt[0], rec->devPnt[1], 0.0};
  double t = 0.0, d = 0.0;
  JsPoint foot{};
  if (const int st = JkDistPntCrv(&at, &flat, 0, &t, &foot, &d); st != 0) return st;
  JsEvalCurv e{};
  // The parameter carries over because flat differs from the curve only in kind, stride and
  // control points. The foot point lies in the view plane, so the point to store comes from the
  // original curve.
  if (const int st = JkCrvEvalGeom(crv, t, 0, 0, &e); st != 0) return st;
  rec->par[0] = static_cast<float>(t);
  Stored(rec, e.pnt);
  return 0;
}
}  // namespace

int CdPickOnEnt(const JsGeomEnt* ent, JsPickRec* rec) {
  if (gInPickOnEnt) return DbErrLog(kDbErrBadArg, "CdPickOnEnt: called from inside itself");
  if (!ent || !rec) return 0;
  // The destructor clears the flag on each way out, exceptions included. A nested call would
  // overwrite the projected points while the outer one still uses them.
  struct Guard {
    Guard() { gInPickOnEnt = true; }
    ~Guard() { gInPickOnEnt = false; }
  } guard;
  try {
    if (ent->kind == kEntSurface) return OnSurface(ent->srf, rec);
    if (ent->kind == kEntCurve) return OnCurve(ent->crv, rec);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickOnEnt");
  }
}

int CdWiPntPickMsg(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec) {
  try {
    if (!h || !msg || !rec) return DbErrLog(kDbErrNullArg, "CdWiPntPickMsg");
    CdWiPntUpdActPick(h);
    if (JgCdWiPnt.ent.idx >= 1 && JgCdWiPnt.ent.idx == h->idx) {
      CdPickOnEnt(&JgCdWiPnt.geom, rec);
      return 0;
    }
    // Cleared before the send, so a point from an earlier pick is not taken for this one when no
    // handler sets it.
    rec->pntSet = 0;
    const uint32_t method = msg->method;
    msg->method = kMsgClosestPick;
    if (JgOm) OmDocObjMsg(JgOm, JgOm->activeBin, h, msg);
    msg->method = method;
    return 0;
  } catch (...) {
    return DbErrCaught("CdWiPntPickMsg");
  }
}
