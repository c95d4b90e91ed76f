// The drawing and picking of the facet and strip objects over their facet
// header: the display's facet entry, the pick pass and the shaded triangle
// test against the pick ray.
#include <cmath>

#include "common/DbMsg.h"
#include "disp/DispFacet.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispRndr.h"
#include "display/CdTargLimits.h"
#include "drawtable/CdDispTol.h"
#include "feature/CdObjCommon.h"
#include "geom/GeomMat3Inv.h"
#include "geom/GeomTriPick.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickPush.h"
#include "tess/FctObjDraw.h"
#include "tess/FctObjMsg.h"

namespace Halvern::Tarvo::Db::FctObj {

namespace {

constexpr int kRenderHidden = 3;      // the render mode whose shaded pick takes no triangle
constexpr double kInsideTol = 1e-12;  // barycentric slack of the triangle test

int File(const JsObjHandle* h) { return h->obj && h->obj->bin ? h->obj->bin->id : 0; }

DiFacetRec FacetRec(const JsCdFacetHdr& hdr) {
  DiFacetRec r{};
  r.strips = hdr.strips;
  r.count = hdr.count;
  r.nVtx = hdr.nVtx;
  r.nIdx = hdr.nIdx;
  r.idx = hdr.idx;
  for (int k = 0; k < 6; ++k) r.box[k] = static_cast<float>(hdr.box[k]);
  r.pts = hdr.pts;
  r.nrm = hdr.nrm;
  r.tex = hdr.tex;
  return r;
}

void Sub(const double a[3], const double b[3], double out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The pick ray in object space: the device point and the view direction
// taken back through the current matrix, pointing away from the viewer.
struct Ray {
  double org[3];
  double dir[3];
};

int RayOf(const JsPickRec* rec, Ray* ray) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 1;
  const float dev[3] = {rec->devPnt[0], rec->devPnt[1], 0.0f};
  float obj[3];
  if (diRdevToObj(dev, obj) != 0) return 1;
  double dir[3];
  if (CdTargViewDir(dir) != 0 || JkMat3InvDir(&pv->curMat, dir, dir) != 0) return 1;
  for (int k = 0; k < 3; ++k) {
    ray->org[k] = obj[k];
    ray->dir[k] = -dir[k];
  }
  return 0;
}

// What the triangle walk keeps: the ray, the tolerance and the nearest cut.
struct TriPick {
  Ray ray;
  double tol2 = 0;  // the square of the display facet tolerance
  bool hit = false;
  double t = 0;  // the nearest cut's parameter along the ray
  double pnt[3] = {0, 0, 0};
};

int TestTriangle(void* ctx, const float* fa, const float* fb, const float* fc) {
  auto* tp = static_cast<TriPick*>(ctx);
  const double a[3] = {fa[0], fa[1], fa[2]}, b[3] = {fb[0], fb[1], fb[2]}, c[3] = {fc[0], fc[1], fc[2]};
  double u[3], w[3];
  Sub(b, a, u);
  Sub(c, a, w);
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  if (std::sqrt(Dot(n, n)) <= tp->tol2) return 0;
  double cut[3];
  if (IsectLinePlane2(tp->ray.org, tp->ray.dir, a, n, cut) != kJkIsectLinePlaneCut) return 0;
  double q[3];
  Sub(cut, a, q);
  const double uu = Dot(u, u), uw = Dot(u, w), ww = Dot(w, w), qu = Dot(q, u), qw = Dot(q, w);
  const double den = uu * ww - uw * uw;
  if (!(den > 0.0)) return 0;
  const double s = (ww * qu - uw * qw) / den, t = (uu * qw - uw * qu) / den;
  if (s < -kInsideTol || t < -kInsideTol || s + t > 1.0 + kInsideTol) return 0;
  double d[3];
  Sub(cut, tp->ray.org, d);
  const double along = Dot(d, tp->ray.dir);
  if (!tp->hit || along < tp->t) {
    tp->hit = true;
    tp->t = along;
    for (int k = 0; k < 3; ++k) tp->pnt[k] = cut[k];
  }
  return 0;
}

}  // namespace

bool FacetsHidden() {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  return !pv || (pv->edgeSwitch && !pv->faceSwitch);
}

int HdrDraw(JsObjHandle* h, const JsCdFacetHdr& hdr) {
  const DiFacetRec r = FacetRec(hdr);
  return diDrawFacets(File(h), h->idx, &r);
}

int HdrPick(JsObjHandle* h, JsObjMsg* msg, const JsCdFacetHdr& hdr) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "facet method 25");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  JcPickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  const int hit = HdrDraw(h, hdr);
  if (hit < 1 || hit > hdr.nVtx) return 0;
  if (rec->wantPnt && hdr.pts) {
    const int prev = pv->pickPrevVtx;
    const int from = prev >= 1 && prev <= hdr.nVtx ? prev : hit;
    const int to = from == hit ? (hit < hdr.nVtx ? hit + 1 : hit) : hit;
    const float* a = hdr.pts + 3 * (from - 1);
    const float* b = hdr.pts + 3 * (to - 1);
    const double p0[3] = {a[0], a[1], a[2]}, p1[3] = {b[0], b[1], b[2]};
    CdPickPntOnLine(p0, p1, rec);
  }
  return rec->test ? rec->test(h, msg) : kCdPickLeftToTraversal;
}

int HdrSnap(JsObjMsg* msg, const JsCdFacetHdr& hdr) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "facet method 28");
  if (const int st = VertexPick(msg, hdr.pts, hdr.nVtx); st != 0) return st;
  if (!hdr.pts || !CdDispRndrIsShade() || CdDispRndrIs(kRenderHidden)) return 0;
  TriPick tp;
  if (RayOf(rec, &tp.ray) != 0) return 0;
  const double tol = CdTolFctDsp();
  tp.tol2 = tol * tol;
  if (CdFctHdrWalkPnt(&hdr, TestTriangle, &tp) != 0 || !tp.hit) return 0;
  for (int k = 0; k < 3; ++k) rec->pnt[k] = tp.pnt[k];
  rec->pntSet = 1;
  if (const YeDispPubVars* pv = YeDispPubVars::get(nullptr)) rec->mat = pv->curMat;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::FctObj
