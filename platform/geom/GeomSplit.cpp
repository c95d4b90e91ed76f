// Pieces of curves and surfaces, the pieces of intersection records, and
// re-ending a curve at a point.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomGrid.h"
#include "geom/GeomKern.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

using nrb::CrvAt;

// Closest parameter of a checked curve to p: samples, then Newton.
double Closest(const JsNurbCurv* c, const JsPoint& p) {
  // The sample count grows with the control points, so that Newton starts near the right minimum
  // on a curve with many bends: 10 control points give 80 steps, 3 give the floor of 32.
  int ns = std::max(32, 8 * c->ncp);
  double bt = c->kv.t0, bd = 1e300;
  for (int i = 0; i <= ns; ++i) {
    double t = c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / ns;
    double d = dist(CrvAt(c, t), p);
    // The strict comparison keeps the first of equal samples, so a point on the seam of a closed
    // curve yields the start parameter, not the end.
    if (d < bd) {
      bd = d;
      bt = t;
    }
  }
  double t = bt;
  for (int it = 0; it < 30; ++it) {
    JsPoint d[2];
    JsPoint q = CrvAt(c, t, 2, d);
    JsPoint r = q - p;
    // Newton looks for the zero of f = (C(t) - p) . C'(t), half the slope of the squared distance;
    // fp is the derivative of f.
    double f = dot(r, d[0]), fp = dot(d[0], d[0]) + dot(r, d[1]);
    // Where fp is not positive the squared distance has no minimum to step towards, and a step
    // could lead to a maximum. The negated test also stops on NaN.
    if (!(fp > 0.0)) break;
    // A step past an end is held at that end; if the next step is held there too, nt equals t and
    // the loop stops.
    double nt = std::clamp(t - f / fp, c->kv.t0, c->kv.t1);
    if (std::fabs(nt - t) <= 1e-15 * (std::fabs(t) + 1.0)) {
      t = nt;
      break;
    }
    t = nt;
  }
  // Newton may settle on a farther minimum, so its result counts only if it is no worse than the
  // best sample.
  return dist(CrvAt(c, t), p) <= bd ? t : bt;
}

// Shared by the functions below, which pass their own op so that a failure is reported through the
// call that was entered. The caller owns *out; it stays null on failure once the argument check
// has passed.
int SubCurve(const JsNurbCurv* crv, double t0, double t1, JsNurbCurv** out, const Op& op) {
  if (!op.given(out)) return 1;
  *out = nullptr;
  if (int f = GeomCheckCrv(crv, op)) return f;
  if (int f = GeomCheckCrvParam(crv, &t0, op)) return f;
  if (int f = GeomCheckCrvParam(crv, &t1, op)) return f;
  double ptol = GeomCrvParTol(crv);
  if (t0 > t1 && crv->kv.closed) {
    // Through the seam: [t0, end] then [start, t1], in this order (told, not
    // guessed from the ends, which a near-full loop brings together). A piece
    // shorter than the parametric tolerance, or collapsed within the point
    // tolerance, is left out.
    const double S = crv->kv.t0, T = crv->kv.t1;
    const nrb::Bs whole = nrb::FromCrv(crv);
    const int rat = crv->rational ? 1 : 0;
    const double tol = GeomTolForDim(GeomCrvDim(crv));
    // The piece may be filled even when the answer is false, so only useA and useB tell whether a
    // or b may be used.
    auto usable = [&](double a, double e, nrb::Bs& piece) {
      if (!(e - a > ptol)) return false;
      piece = nrb::Sub(whole, a, e);
      return GeomCpsSpread(piece.P.data(), piece.n(), piece.stride, rat) > tol;
    };
    nrb::Bs a, b;
    const bool useA = usable(t0, T, a), useB = usable(S, t1, b);
    if (!useA && !useB) return fail(kGeomInterval, op, t0, t1);
    JsNurbCurv* c = nullptr;
    // The joined curve runs on past the old end: on [0, 10], t0 = 8 and t1 = 3 join [8, 10] and
    // [0, 3] into a curve over [8, 13]. A single usable piece keeps its own interval.
    if (useA && useB)
      c = nrb::ToCrv(nrb::Append(a, b, rat != 0), crv, t0, T + (t1 - S));
    else
      c = useA ? nrb::ToCrv(a, crv, t0, T) : nrb::ToCrv(b, crv, S, t1);
    if (!c) return fail(kGeomNoMem, op);
    c->kv.closed = 0;
    *out = c;
    return 0;
  }
  // A reversed range on an open curve also ends here, since t1 - t0 is then negative.
  if (!(t1 - t0 > ptol)) return fail(kGeomInterval, op, t0, t1);
  nrb::Bs b = nrb::Sub(nrb::FromCrv(crv), t0, t1);
  JsNurbCurv* c = nrb::ToCrv(b, crv, t0, t1);
  if (!c) return fail(kGeomNoMem, op);
  // Only a range covering the whole interval leaves a closed curve closed: on [0, 10], 0 to 10
  // does and 0 to 9 does not.
  c->kv.closed = (crv->kv.closed && t0 <= crv->kv.t0 && t1 >= crv->kv.t1) ? 1 : 0;
  *out = c;
  return 0;
}

}  // namespace

int ExtractSubCurve(const JsNurbCurv* crv, double t0, double t1, JsNurbCurv** out) {
  return Op("ExtractSubCurve", Out::made(out)).run([&](const Op& op) { return SubCurve(crv, t0, t1, out, op); });
}

int ExtractSubSf(const JsNurbSurf* srf, const double* urange, const double* vrange, JsNurbSurf** out) {
  return Op("ExtractSubSf", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(out, urange, vrange)) return 1;
    *out = nullptr;
    if (int f = GeomCheckSrf(srf, op)) return f;
    double u0 = urange[0], u1 = urange[1], v0 = vrange[0], v1 = vrange[1];
    if (int f = GeomCheckSrfParam(srf, &u0, &v0, op)) return f;
    if (int f = GeomCheckSrfParam(srf, &u1, &v1, op)) return f;
    // A reversed range is refused even in a closed direction; unlike SubCurve, this function has
    // no way through the seam.
    if (!(u1 - u0 > GeomSrfParTolU(srf))) return fail(kGeomInterval, op, u0, u1);
    if (!(v1 - v0 > GeomSrfParTolV(srf))) return fail(kGeomInterval, op, v0, v1);
    // Cut every row in u, then every column of the result in v.
    geomgrid::Grid g = geomgrid::ToGrid(srf);
    // All rows are cut at the same two parameters, so they still match each other when the columns
    // are formed from them.
    geomgrid::EachRow(g, [&](nrb::Bs& r) { r = nrb::Sub(r, u0, u1); });
    geomgrid::EachColumn(g, [&](nrb::Bs& c) { c = nrb::Sub(c, v0, v1); });
    JsNurbSurf* s = geomgrid::GridToSrf(g, srf);
    if (!s) return fail(kGeomNoMem, op);
    s->uk.t0 = u0;
    s->uk.t1 = u1;
    s->vk.t0 = v0;
    s->vk.t1 = v1;
    s->uk.closed = srf->uk.closed && u0 <= srf->uk.t0 && u1 >= srf->uk.t1;
    s->vk.closed = srf->vk.closed && v0 <= srf->vk.t0 && v1 >= srf->vk.t1;
    *out = s;
    return 0;
  });
}

int JkNrbExtrct(const JsExtrctOpt* opt, int flag, const JsNurbCurv* crv, const double* range, int* n,
                JsNurbCurv** pieces) {
  (void)flag;
  return Op("JkNrbExtrct", Out::made(pieces, n)).run([&](const Op& op) -> int {
    if (!op.given(range, n, pieces)) return 1;
    *n = 0;
    *pieces = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    double tol = opt && opt->tol > 0.0 ? opt->tol : GeomTolForDim(GeomCrvDim(crv));
    double t0 = range[0], t1 = range[1];
    // Ends within tol (in 3D) of the interval's ends are the ends.
    double ptol = GeomCrvParTol(crv) * tol / GeomTolForDim(GeomCrvDim(crv));
    // The snapping width scales with the tolerance: a tol of ten times the default gives ten times
    // the curve's parametric tolerance. Each end is compared only with its own end of the
    // interval.
    if (std::fabs(t0 - crv->kv.t0) <= ptol) t0 = crv->kv.t0;
    if (std::fabs(t1 - crv->kv.t1) <= ptol) t1 = crv->kv.t1;
    std::vector<std::pair<double, double>> parts;
    // The range is split here because SubCurve would join the two pieces into one curve. A side of
    // no length is dropped: on [0, 10], the range {10, 3} gives only [0, 3].
    if (t0 > t1 && crv->kv.closed) {
      if (t0 < crv->kv.t1) parts.push_back({t0, crv->kv.t1});
      if (t1 > crv->kv.t0) parts.push_back({crv->kv.t0, t1});
    } else {
      parts.push_back({t0, t1});
    }
    auto piece = [&](int k, JsNurbCurv** c) { return SubCurve(crv, parts[k].first, parts[k].second, c, op); };
    // The count is set only after the array has been built, so a failure leaves *n at 0.
    if (int f = curveArray(static_cast<int>(parts.size()), pieces, piece, op)) return f;
    *n = static_cast<int>(parts.size());
    return 0;
  });
}

int JkNrbExtrct(const JsExtrctOpt* opt, int mode, const JsNurbSurf* srf, const double* box, JsNurbSurf** out) {
  (void)opt;
  return Op("JkNrbExtrct", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(box, out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckSrf(srf, op)) return f;
    // Box values are read only for the directions that mode cuts, but box itself must be given in
    // any mode. With mode 1 on u in [0, 10], box u values -5 and 4 cut to [0, 4] and v stays
    // whole.
    const double ur[2] = {(mode & 1) ? std::max(box[0], srf->uk.t0) : srf->uk.t0,
                          (mode & 1) ? std::min(box[1], srf->uk.t1) : srf->uk.t1};
    const double vr[2] = {(mode & 2) ? std::max(box[2], srf->vk.t0) : srf->vk.t0,
                          (mode & 2) ? std::min(box[3], srf->vk.t1) : srf->vk.t1};
    return ExtractSubSf(srf, ur, vr, out);
  });
}

int SSiExtractSub(const JsGenIsect* rec, double t0, double t1, JsGenIsect* out) {
  return Op("SSiExtractSub", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(rec, out)) return 1;
    if (rec->res.type != JK_IGEOM_CURVE) return fail(kGeomBadKind, op, rec->res.type);
    // rec and out must be different records, because out is cleared before the fields of rec are
    // copied. A record refused above leaves out untouched.
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    out->kind = rec->kind;
    out->ent[0] = rec->ent[0];
    out->ent[1] = rec->ent[1];
    out->dist = rec->dist;
    const JsIsectGeom* from[3] = {&rec->side[0], &rec->side[1], &rec->res};
    JsIsectGeom* to[3] = {&out->side[0], &out->side[1], &out->res};
    for (int k = 0; k < 3; ++k) {
      *to[k] = *from[k];
      if (from[k]->type == JK_IGEOM_CURVE || from[k]->type == JK_IGEOM_UVCURVE) {
        // The assignment above also copied the pointers of rec's curve. Clearing them keeps out
        // from sharing, and later releasing, arrays that belong to rec.
        std::memset(static_cast<void*>(&to[k]->crv), 0, sizeof(JsNurbCurv));
        JsNurbCurv* c = nullptr;
        // The same t0 and t1 cut all the curves, so a parameter on the result still finds its
        // points on both sides.
        if (int f = SubCurve(&from[k]->crv, t0, t1, &c, op)) {
          // Only the curves before k are released: the one at k was cleared above and never
          // filled. Zeroing out then leaves no dangling pointers.
          for (int j = 0; j < k; ++j)
            if (to[j]->type == JK_IGEOM_CURVE || to[j]->type == JK_IGEOM_UVCURVE) JkCrvPurge(&to[j]->crv);
          std::memset(static_cast<void*>(out), 0, sizeof(*out));
          return f;
        }
        // The arrays pass to out with this plain copy, so only the record c is freed; JkCrvFree
        // would take the arrays too.
        to[k]->crv = *c;
        JkMemFree(&c);
      }
    }
    return 0;
  });
}

// Finds the parameter nearest the point, cuts or extends there, and finally moves the end control
// point. The new curve is built aside in n, so a failure before TakeCrv leaves crv as it was. The
// distance of the point from the curve is not limited when cutting: a point off to the side cuts
// at its nearest parameter and then pulls the end over.
int CrvTrmXtnd2Pt(JsNurbCurv* crv, int end, const JsPoint* pnt, double tol) {
  return Op("CrvTrmXtnd2Pt", Out(crv)).run([&](const Op& op) -> int {
    if (!op.given(pnt)) return 1;
    if (int f = GeomCheckCrv(crv, op)) return f;
    // This reads x, y and z as three consecutive doubles. z must be finite even for a 2D curve,
    // although it is then set to zero to keep it out of the distances.
    if (int f = GeomCheckFinite(&pnt->x, 3, op)) return f;
    if (end != 0 && end != 1) return fail(kGeomBadKind, op, end);
    int dim = GeomCrvDim(crv);
    JsPoint p = *pnt;
    if (dim == 2) p.z = 0.0;
    if (tol <= 0.0) tol = GeomTolForDim(dim);
    double t = Closest(crv, p);
    double ptol = GeomCrvParTol(crv);
    JsNurbCurv* n = nullptr;
    bool atEnd = end ? t >= crv->kv.t1 - ptol : t <= crv->kv.t0 + ptol;
    JsPoint e = CrvAt(crv, end ? crv->kv.t1 : crv->kv.t0);
    if (!atEnd) {
      // The part away from the chosen end is kept: for end 1 on [0, 10] with t = 7, that is [0,
      // 7]. If t falls at the opposite end nothing is left, and SubCurve refuses the range.
      if (int f = SubCurve(crv, end ? crv->kv.t0 : t, end ? t : crv->kv.t1, &n, op)) return f;
    } else if (dist(e, p) > tol) {
      // Beyond the end: continue with a straight piece to the point.
      double a[3] = {e.x, e.y, e.z}, b[3] = {p.x, p.y, p.z};
      JsNurbCurv* line = nullptr;
      // The line must run the way the curve does: from the old end to the point at end 1, from the
      // point to the old start at end 0. The pair below follows the same order.
      if (int f = JkNrbMkCrv(1, dim, end ? a : b, end ? b : a, tol, &line)) return f;
      const JsNurbCurv* pair[2] = {end ? crv : line, end ? line : crv};
      int f = JkNrbMkCrv(9, dim, pair, tol, &n);
      // Freed before f is tested, so that the line is released on failure as well.
      JkCrvFree(line);
      if (f) return f;
    }
    // n stays null when the nearest parameter is at the end and the point lies within tol of it;
    // then only the control point below moves.
    if (n) {
      // With a straight piece added the curve may no longer be of its former kind, while a cut
      // piece still is.
      n->kind = atEnd ? JK_CRV_FREE : crv->kind;
      nrb::TakeCrv(crv, *n);
      JkMemFree(&n);
    }
    // Needed after a cut too, since the nearest point on the curve need not be p itself.
    return JkCrvOwriteCpt(crv, end, &p);
  });
}

int CrvEndToPnt(int end, JsNurbCurv* crv, const JsPoint* pnt) { return CrvTrmXtnd2Pt(crv, end, pnt, JgTolPoint); }
