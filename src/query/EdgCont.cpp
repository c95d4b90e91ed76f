// Continuity of the two faces at an edge: sampling of their gap and normal
// angle along the edge, and the tangency tests built on it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "query/EdgGap.h"
#include "query/EdgTToPEdgT.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

using namespace tq;

namespace {

using dbvec::kPi;

// One face side of an edge: its pre-edge, its face's direction and a copy
// of the face's surface.
struct Side {
  JsXRef2 img{-1, -1};
  // Owned by the Side and freed in its destructor, so a Side must be filled in place and not
  // copied.
  JsNurbSurf* srf = nullptr;
  int faceDir = 1;
  ~Side() { JkSrfFree(&srf); }
};

// On a failure the Side may be partly filled; its destructor still frees what it holds.
int LoadSide(JsApplTopTable* tt, const JsXRef2& img, Side* s) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  const JsXRef2 face = lp->face_indx;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
  s->img = img;
  s->faceDir = fc->face_dir;
  return JkFaceGetSrf(tt, face.b, face.a, &s->srf);
}

// The side's surface point and unit normal (by face_dir) at edge parameter
// t: the pre-edge parameter of t found strictly, its (u, v) clamped into the
// surface.
int EvalSide(JsApplTopTable* tt, int edge, const Side& s, double t, JsPoint2* uv, JsPoint* p, JsPoint* n) {
  double sp = 0.0;
  if (JkEdgTToPEdgTWithTol(tt, edge, t, 1, s.img.b, s.img.a, &sp) != 0) return 1;
  double c[3] = {};
  if (int st = JkPEdgEvalPt2D(tt, s.img.b, s.img.a, sp, 0, c, nullptr, nullptr)) return st;
  *uv = ClampToDomain(s.srf, c[0], c[1]);
  JsEvalSurf e{};
  if (int st = JkSrfEvalGeom(s.srf, uv->u, uv->v, 1, 0, 0, 1, &e)) return st;
  *p = e.pnt;
  // Older feature versions build the normal from the partial derivatives, swapping the factors for
  // a reversed face, and the sample fails if it cannot be normalised. Later ones take the
  // evaluator's normal and turn it for face direction -1.
  if (FtrBefore(kFtrV1420)) {
    JsPoint nn = s.faceDir == 1 ? JsPoint{e.su.y * e.sv.z - e.su.z * e.sv.y, e.su.z * e.sv.x - e.su.x * e.sv.z,
                                          e.su.x * e.sv.y - e.su.y * e.sv.x}
                                : JsPoint{e.sv.y * e.su.z - e.sv.z * e.su.y, e.sv.z * e.su.x - e.sv.x * e.su.z,
                                          e.sv.x * e.su.y - e.sv.y * e.su.x};
    if (int st = JkV3Normalize(&nn)) return st;
    *n = nn;
  } else {
    *n = s.faceDir == -1 ? JsPoint{-e.norm.x, -e.norm.y, -e.norm.z} : e.norm;
  }
  return 0;
}

}  // namespace

// Sample callbacks answer -1 to stop early, 0 to go on and 1 for an error. Samples hold degrees,
// while the limits are in radians.
int JkEdgTanTolSmpl(const JsEdgContSmp* smp, void* ctx) {
  const JsEdgTanTolCtx* c = static_cast<const JsEdgTanTolCtx*>(ctx);
  if (!smp || !c) return 1;
  return std::fabs(smp->angle) * kPi / 180.0 > c->limit ? -1 : 0;
}

int JkEdgTanAnywhereSmpl(const JsEdgContSmp* smp, void* ctx) {
  JsEdgTanAnywhereCtx* c = static_cast<JsEdgTanAnywhereCtx*>(ctx);
  if (!smp || !c) return 1;
  const double a = std::fabs(smp->angle) * kPi / 180.0;
  // Opposed normals count as tangent too: with tol 0.01, both 0.2 and 179.8 degrees pass, each
  // about 0.0035 rad off.
  const bool tangent = a < c->tol || std::fabs(a - kPi) < c->tol;
  // Before this version one tangent sample is enough and ends the walk. From it on every sample
  // has to be tangent, and the first that is not clears the flag and stops.
  if (FtrBefore(kFtrV2200)) {
    if (!tangent) return 0;
    c->flag = 1;
    return -1;
  }
  if (!tangent) {
    c->flag = 0;
    return -1;
  }
  c->flag = 1;
  return 0;
}

int EdgEvalContErr2(JsApplTopTable* tt, int edge, int n, JsEdgContErr* res, void* ctx, JkEdgContSmpFn fn) {
  const char* op = "EdgEvalContErr2";
  if (!tt || !res) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *res = {};
  res->count = n;
  // Both ends are sampled and the step divides by n - 1, so one sample is not enough.
  if (n < 2) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  if (e->type == JK_EDG_DEGEN || JkTtCount(e->list_img) != 2) return 1;
  const double t0 = e->interval[0], t1 = e->interval[1];
  JsXRef2 img[2];
  for (int i = 0; i < 2; ++i)
    if (int st = JkListGet(e->list_img, i, &img[i])) return st;
  Side side[2];
  for (int i = 0; i < 2; ++i)
    if (int st = LoadSide(tt, img[i], &side[i])) return st;
  JsNurbCurv* crv = nullptr;
  if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
  JsEdgContSmp* smp = nullptr;
  int st = JkMemAlloc(sizeof(JsEdgContSmp) * static_cast<size_t>(n), &smp);
  if (st == 0) std::memset(static_cast<void*>(smp), 0, sizeof(JsEdgContSmp) * static_cast<size_t>(n));
  // For an interval 0 to 1 and n = 5 the samples lie at 0, 0.25, 0.5, 0.75 and 1.
  const double step = (t1 - t0) / (n - 1);
  double sumGap = 0.0, sumAng = 0.0;
  int last = 0;
  for (int k = 0; st == 0 && k < n; ++k) {
    JsEdgContSmp& s = smp[k];
    s.t = t0 + k * step;
    JsPoint d[2];
    // From here to the end of the loop failures break instead of returning, since the curve and
    // the samples are released after it.
    if ((st = JkCrvEvalDeriv(crv, s.t, 1, d)) != 0) break;
    s.pnt = d[0];
    s.tan = d[1];
    if ((st = JkV3Normalize(&s.tan)) != 0) break;
    for (int i = 0; st == 0 && i < 2; ++i) st = EvalSide(tt, edge, side[i], s.t, &s.uv[i], &s.srfPnt[i], &s.norm[i]);
    if (st != 0) break;
    s.meanNorm = {s.norm[0].x + s.norm[1].x, s.norm[0].y + s.norm[1].y, s.norm[0].z + s.norm[1].z};
    JkV3Normalize(&s.meanNorm);  // opposite normals leave it zero
    double ang = 0.0;
    if ((st = JkV3PrjAng(&s.norm[0].x, &s.norm[1].x, &s.tan.x, &ang)) != 0) break;
    s.angle = ang * 180.0 / kPi;
    s.gap = Dist(s.srfPnt[0], s.srfPnt[1]);
    res->maxGap = std::max(res->maxGap, s.gap);
    res->maxAngle = std::max(res->maxAngle, std::fabs(s.angle));
    sumGap += s.gap;
    sumAng += std::fabs(s.angle);
    // The callback runs only if ctx is given as well; a function with a null ctx is passed over.
    if (ctx && fn) {
      last = fn(&s, ctx);
      if (last == 1) st = 1;
      if (last < 0) {
        last = 0;  // a stop is a success
        break;
      }
    }
  }
  JkCrvFree(&crv);
  if (st != 0) {
    // res->samples has not been set yet, so after a failure it is still null and the caller holds
    // nothing.
    JkMemFree(&smp);
    return st;
  }
  // The divisor is n even after an early stop, which makes the mean a lower bound for the angles
  // of all n samples.
  res->meanGap = sumGap / n;
  res->meanAngle = sumAng / n;
  // The array now belongs to the caller, who frees it with JkMemFree.
  res->samples = smp;
  return last;
}

int EdgEvalContErr(JsApplTopTable* tt, int edge, int n, JsEdgContErr* res) {
  return EdgEvalContErr2(tt, edge, n, res, nullptr, nullptr);
}

int JkEdgChkTanTol(JsApplTopTable* tt, int edge, int n, double tol) {
  // Under older feature versions the caller's tolerance is replaced, whatever it was.
  if (FtrBefore(kFtrV1910)) tol = JgTolAngCos;
  // One angle above n * tol already lifts the mean above tol, so sampling can stop there: with n =
  // 5 and tol 0.01 a single 0.06 rad gives a mean of at least 0.012.
  JsEdgTanTolCtx ctx{n * tol, tol};
  JsEdgContErr res{};
  const int st = EdgEvalContErr2(tt, edge, n, &res, &ctx, JkEdgTanTolSmpl);
  // The null test on samples catches failures with a status other than 1; every failure thus
  // answers not tangent.
  const bool tangent = st != 1 && res.samples && tol > res.meanAngle * kPi / 180.0;
  JkMemFree(&res.samples);
  return tangent ? 1 : 0;
}

int JkEdgChkTanAnywhere(JsApplTopTable* tt, int edge, double tol) {
  JsEdgTanAnywhereCtx ctx{0, tol};
  JsEdgContErr res{};
  // The status is not looked at: the answer is the flag, which stays 0 when no sample was reached.
  EdgEvalContErr2(tt, edge, 7, &res, &ctx, JkEdgTanAnywhereSmpl);
  JkMemFree(&res.samples);
  return ctx.flag;
}
