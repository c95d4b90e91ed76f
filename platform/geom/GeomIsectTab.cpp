// Self-crossings as general records, the curve identity test, the straight
// continuation of a curve and the nearest point of a segment.
#include "geom/GeomIsectTab.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/JkMem.h"

#include "geom/GeomBlendSrf.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace {

// A straight piece from p to q over the parameters [t0, t1].
JsNurbCurv* Piece(const JsPoint& p, const JsPoint& q, double t0, double t1, int dim) {
  JsNurbCurv* line = nullptr;
  if (MakeLine(&p, &q, dim, &line) != 0 || !line) return nullptr;
  // The line's own knots are mapped linearly onto [t0, t1], which leaves the points alone and
  // changes only the speed: with t0 = 5 and t1 = 7, a knot halfway along becomes 6.
  const double from = line->kv.knots[0], to = line->kv.knots[line->kv.nknots - 1];
  for (int k = 0; k < line->kv.nknots; ++k) {
    const double f = (line->kv.knots[k] - from) / (to - from);
    line->kv.knots[k] = t0 + f * (t1 - t0);
  }
  line->kv.t0 = t0;
  line->kv.t1 = t1;
  return line;
}

}  // namespace

// JkCrvSelfIsect finds the crossings; the loop then rewrites its records in place. The outputs are
// set only after the last record succeeds, so every failure past the null check leaves them at 0
// and null.
int CrvSelfGenIsect(const JsNurbCurv* crv, const JsRefineCtx* ctx, int o1, int o2, int* n, JsGenIsect** recs) {
  (void)o1;
  (void)o2;
  const char* op = "CrvSelfGenIsect";
  if (!n || !recs) return fail(kGeomNull, op);
  *n = 0;
  *recs = nullptr;
  if (!crv || !ctx) return fail(kGeomNull, op);
  int found = 0, count = 0;
  JsGenIsect* out = nullptr;
  // A rational stride counts the weight too, so stride 3 means a plane curve when rational and a
  // space curve otherwise.
  const double tol = ctx->srf                                               ? ctx->tol
                     : (crv->rational ? crv->stride - 1 : crv->stride) == 2 ? JgTolPoint2
                                                                            : JgTolPoint;
  if (int st = JkCrvSelfIsect(crv, ctx->srf, tol, &found, &count, &out, 0)) return st;
  for (int k = 0; k < count; ++k) {
    JsGenIsect& r = out[k];
    // Only the parameters need swapping, since both sides get the same entity below.
    if (r.side[0].par[0] > r.side[1].par[0]) std::swap(r.side[0].par[0], r.side[1].par[0]);
    for (int s = 0; s < 2; ++s) {
      r.ent[s] = JsGeomEnt{};
      r.ent[s].kind = JK_ENT_CURVE;
      // The record borrows the caller's curve and surface by pointer, so both must outlive its
      // use.
      r.ent[s].crv = const_cast<JsNurbCurv*>(crv);
      r.ent[s].srf = ctx->srf;
      r.ent[s].id = r.ent[s].id2 = -1;
      r.side[s].type = 0;
    }
    JsPoint at{};
    // Evaluated after the swap, so the point belongs to the smaller parameter.
    if (JkCrvEvalPnt(crv, r.side[0].par[0], &at) != 0) {
      FreeGenIsecTbl(count, out);
      return 1;
    }
    r.res.pnt = at;
  }
  *n = count;
  *recs = out;
  return 0;
}

int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same) {
  if (!same) return fail(kGeomNull, "JkCrvSame3");
  *same = 0;
  // JkCrvSame also reports a deviation, which is dropped here.
  double dev = 0.0;
  return JkCrvSame(a, nullptr, b, nullptr, mode, tol, 0, same, &dev);
}

int JkCrvSame2(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same) {
  return JkCrvSame3(a, b, mode, tol, same);
}

int CrvExtndLinear(JsNurbCurv* crv, double startBy, double endBy, int o1, int o2, double tol) {
  (void)o1;
  (void)o2;
  (void)tol;
  const char* op = "CrvExtndLinear";
  if (!crv) return fail(kGeomNull, op);
  // The negated comparisons also reject NaN, which a plain "< 0" would let through.
  if (!(startBy >= 0.0) || !(endBy >= 0.0) || !std::isfinite(startBy) || !std::isfinite(endBy))
    return fail(kGeomRange, op, "extension length");
  if (!JkCrvValid(crv)) return fail(kGeomBadCurve, op, "curve");
  if (startBy == 0.0 && endBy == 0.0) return 0;
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  const int dim = (crv->rational ? crv->stride - 1 : crv->stride) == 2 ? 2 : 3;
  // All work is done on this copy, so a failure at either end leaves crv untouched.
  JsNurbCurv* whole = nullptr;
  if (int st = ExtractSubCurve(crv, t0, t1, &whole)) return st;
  // Each end continued along its first derivative over the asked length.
  for (int end = 0; end < 2; ++end) {
    const double by = end == 0 ? startBy : endBy;
    if (by == 0.0) continue;
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(whole, end == 0 ? t0 : t1, 1, 0, &ev)) {
      JkCrvFree(&whole);
      return st;
    }
    const JsPoint d = ev.deriv[0];
    if (!(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 1e-300)) {
      JkCrvFree(&whole);
      return fail(kGeomDegenerate, op, "tangent vanishes at an end");
    }
    const double sign = end == 0 ? -1.0 : 1.0;
    // The derivative is not normalised, because the length is in parameter units: derivative (2,
    // 0, 0) and by = 3 put the far point 6 away, keeping speed 2 across the joint.
    const JsPoint far{ev.pnt.x + sign * by * d.x, ev.pnt.y + sign * by * d.y, ev.pnt.z + sign * by * d.z};
    JsNurbCurv* piece = end == 0 ? Piece(far, ev.pnt, t0 - by, t0, dim) : Piece(ev.pnt, far, t1, t1 + by, dim);
    JsNurbCurv* joined = nullptr;
    const int st = !piece     ? fail(kGeomNoMem, op, "straight piece")
                   : end == 0 ? JkCrvConcat(piece, whole, 1e-9, &joined)
                              : JkCrvConcat(whole, piece, 1e-9, &joined);
    // Both inputs are released before the status is tested, so success and failure share one
    // cleanup.
    JkCrvFree(&piece);
    JkCrvFree(&whole);
    if (st != 0) return st;
    whole = joined;
  }
  // Must come before the purge, while crv still holds these values.
  whole->kind = crv->kind;
  whole->app = crv->app;
  JkCrvPurge(crv);
  *crv = *whole;
  // Frees only the outer struct; its arrays now belong to crv, and JkCrvFree here would release
  // them too.
  JkMemFree(&whole);
  return 0;
}
