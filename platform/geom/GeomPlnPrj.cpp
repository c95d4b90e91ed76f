// Planes sized to a box, and curves projected into a plane's parameters and
// chained into closed trim loops.
#include "geom/GeomPlnPrj.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomXform.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// Sizes a bilinear plane to a box, and carries 3D curves into such a plane's parameters. The
// plane's affine frame is read back from its control points and inverted into a matrix, which is
// applied to a copy of each curve. The uv images are then joined in the order given, turned where
// needed, and handed over as one counter-clockwise loop in a single trim node, which the matching
// free function releases. A separate projection flattens a curve onto a placement's plane but
// leaves it in 3D coordinates.
struct V3 {
  double x, y, z;
};
V3 Sub(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Scale(const V3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// On false the vector is left as it was, so callers must test the result before using it as a
// direction.
bool Unit(V3* a) {
  const double l = std::sqrt(Dot(*a, *a));
  if (!(l > 1e-12) || !std::isfinite(l)) return false;
  *a = Scale(*a, 1.0 / l);
  return true;
}

// The frame of a bilinear plane made by JkNrbMkSrf kind 0: S(u, v) = o + u X +
// v Y over [u0, u1] x [v0, v1] (X, Y per parameter unit).
struct PlnFrame {
  V3 o, X, Y;
  double u0, v0;
};
// Accepts only a non-rational degree 1 by 1 patch with four 3D control points. The second point
// gives the u edge and the third the v edge; the fourth is not read.
bool PlaneFrame(const JsNurbSurf* s, PlnFrame* f) {
  if (!s || s->uk.degree != 1 || s->vk.degree != 1 || s->ncp != 4 || s->rational || s->stride != 3 || !s->cps ||
      s->uk.nknots != 4 || s->vk.nknots != 4)
    return false;
  const double* q = s->cps;
  const double du = s->uk.knots[3] - s->uk.knots[0];
  const double dv = s->vk.knots[3] - s->vk.knots[0];
  if (!(du > 0.0) || !(dv > 0.0)) return false;
  f->o = {q[0], q[1], q[2]};
  // Dividing by the knot range makes X the change per parameter unit: an edge of length 5 over
  // knots 0 to 10 gives |X| = 0.5.
  f->X = Scale(Sub({q[3], q[4], q[5]}, f->o), 1.0 / du);
  f->Y = Scale(Sub({q[6], q[7], q[8]}, f->o), 1.0 / dv);
  f->u0 = s->uk.knots[0];
  f->v0 = s->vk.knots[0];
  // ToPlane divides by both squared lengths, so a collapsed edge must be refused here.
  return Dot(f->X, f->X) > 0.0 && Dot(f->Y, f->Y) > 0.0;
}

// The 2D image of a 3D curve in the plane's parameters, into out.
int ToPlane(const JsNurbCurv* c, const PlnFrame& f, JsNurbCurv* out) {
  // The transform works in place, so it is given a copy and the caller's curve stays unchanged.
  JsNurbCurv* cp = JkCrvCpy(c);
  if (!cp) return 1;
  // uv = (u0 + (p - o).X / |X|^2, v0 + (p - o).Y / |Y|^2): an affine map, so
  // rational curves map exactly.
  const V3 a = Scale(f.X, 1.0 / Dot(f.X, f.X));
  const V3 b = Scale(f.Y, 1.0 / Dot(f.Y, f.Y));
  // With X and Y at right angles this inverts the frame. For o = 0, X = (2, 0, 0) and u0 = 1, the
  // point (3, 0, 0) maps to u = 1 + 3 * 0.5 = 2.5. The zero third row flattens z before the
  // conversion to 2D.
  const double m[16] = {a.x, a.y, a.z, f.u0 - Dot(a, f.o), b.x, b.y, b.z, f.v0 - Dot(b, f.o), 0, 0, 0, 0, 0, 0, 0, 1};
  int st = JkCrvXform(cp, m);
  if (st == 0) st = Convert3Dto2D(cp, out);
  JkCrvFree(&cp);
  return st;
}

JsPoint End(const JsNurbCurv* c, bool last) { return nrb::CrvAt(c, last ? c->kv.t1 : c->kv.t0); }
// A plain distance in x and y, not a squared one, so it compares directly with a tolerance.
double Dist2(const JsPoint& a, const JsPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

int JkPrjBoxInfPln(const double* box, const JsPoint* origin, const JsPoint* normal, const JsPoint* xaxis,
                   JsNurbSurf** plane) {
  const char* op = "JkPrjBoxInfPln";
  if (plane) *plane = nullptr;
  if (!box || !origin || !normal || !xaxis || !plane) return fail(kGeomNull, op);
  // The box holds a low and high value per axis in turn. Equal values pass, so a flat box is
  // accepted; NaN fails the negated comparison.
  for (int k = 0; k < 3; ++k)
    if (!(box[2 * k] <= box[2 * k + 1]) || !std::isfinite(box[2 * k]) || !std::isfinite(box[2 * k + 1]))
      return fail(kGeomEmptyBox, op);
  V3 n{normal->x, normal->y, normal->z};
  V3 x{xaxis->x, xaxis->y, xaxis->z};
  if (!Unit(&n)) return fail(kGeomZeroVec, op);
  // Removing the part along n leaves nothing when the axis is parallel to the normal, which the
  // length test then catches.
  x = Sub(x, Scale(n, Dot(x, n)));
  if (!Unit(&x)) return fail(kGeomZeroVec, op);
  // n and x are unit and perpendicular, so y needs no normalising and x, y, n are right-handed.
  const V3 y = Cross(n, x);
  const V3 o{origin->x, origin->y, origin->z};
  double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
  // Each bit of c picks the low or high side of one axis: c = 5 takes box[1], box[2] and box[5].
  for (int c = 0; c < 8; ++c) {
    const V3 p{box[(c & 1) ? 1 : 0], box[(c & 2) ? 3 : 2], box[(c & 4) ? 5 : 4]};
    const V3 d = Sub(p, o);
    u0 = std::min(u0, Dot(d, x));
    u1 = std::max(u1, Dot(d, x));
    v0 = std::min(v0, Dot(d, y));
    v1 = std::max(v1, Dot(d, y));
  }
  const double diag = std::sqrt((box[1] - box[0]) * (box[1] - box[0]) + (box[3] - box[2]) * (box[3] - box[2]) +
                                (box[5] - box[4]) * (box[5] - box[4]));
  // A 3 by 4 by 0 box has diagonal 5 and grows by 0.5 on each side. The floor keeps width and
  // height above zero when the box is a single point.
  const double grow = std::max(0.1 * diag, 1e-3);
  u0 -= grow;
  u1 += grow;
  v0 -= grow;
  v1 += grow;
  // The frame sits at the rectangle's low corner, not at the caller's origin, which may lie
  // outside the rectangle.
  const V3 c = {o.x + u0 * x.x + v0 * y.x, o.y + u0 * x.y + v0 * y.y, o.z + u0 * x.z + v0 * y.z};
  JsPlaneDef pd{};
  pd.width = u1 - u0;
  pd.height = v1 - v0;
  pd.frame = JsMat3{0, {{x.x, y.x, n.x, c.x}, {x.y, y.y, n.y, c.y}, {x.z, y.z, n.z, c.z}}};
  return JkNrbMkSrf(0, &pd, plane);
}

int JkCvsPrjPlnPrfFree(int count, JsTrmBndNode** loops) {
  if (!loops || !*loops) return 0;
  for (int i = 0; i < count; ++i) {
    JsTrmBndNode& nd = (*loops)[i];
    // The curves are held by value, so what each one owns must be released before the array that
    // stores them.
    for (int j = 0; nd.crvs && j < nd.ncrv; ++j) JkCrvPurge(&nd.crvs[j]);
    JkMemFree(&nd.crvs);
  }
  JkMemFree(loops);
  return 0;
}

int JkCvsPrjPlnPrf(int n, const JsNurbCurv* const* crvs, const JsNurbSurf* plane, double tol, int* count,
                   JsTrmBndNode** loops) {
  const char* op = "JkCvsPrjPlnPrf";
  if (count) *count = 0;
  if (loops) *loops = nullptr;
  if (n < 1 || !crvs || !plane || !count || !loops) return fail(kGeomNull, op);
  if (!(tol > 0.0)) return fail(kGeomTolerance, op);
  PlnFrame f{};
  if (!PlaneFrame(plane, &f)) return fail(kGeomBadSurf, op, "not a bilinear plane");
  std::vector<JsNurbCurv> uv(static_cast<size_t>(n));
  int st = 0;
  int made = 0;
  // made counts finished images only: both breaks skip the increment, so the cleanup below purges
  // just the records that were filled.
  for (; st == 0 && made < n; ++made) {
    if (!crvs[made]) {
      st = fail(kGeomNull, op);
      break;
    }
    st = ToPlane(crvs[made], f, &uv[static_cast<size_t>(made)]);
    if (st != 0) break;
  }
  // The images must chain end to start (a curve met the wrong way round is
  // turned) and close.
  for (int i = 0; st == 0 && i + 1 < n; ++i) {
    JsNurbCurv& nx = uv[static_cast<size_t>(i) + 1];
    // Read afresh on each pass, because the previous pass may have turned this curve. The first
    // curve is never turned and so sets the direction of the chain; tol is measured in the plane's
    // parameters.
    const JsPoint e = End(&uv[static_cast<size_t>(i)], true);
    if (Dist2(e, End(&nx, false)) <= tol) continue;
    if (Dist2(e, End(&nx, true)) <= tol && JkCrvRvrsDir(&nx) == 0) continue;
    st = fail(kGeomProfile, op);
  }
  // For n = 1 both ends belong to the same curve, which must then be closed by itself.
  if (st == 0 && Dist2(End(&uv.back(), true), End(&uv.front(), false)) > tol) st = fail(kGeomProfile, op);
  if (st == 0) {
    // Counter-clockwise as an outer trim loop: the signed area of the loop's
    // polygon through a few points of each curve.
    double area = 0.0;
    std::vector<JsPoint> poly;
    for (const JsNurbCurv& c : uv)
      for (int k = 0; k < 8; ++k) poly.push_back(nrb::CrvAt(&c, c.kv.t0 + (c.kv.t1 - c.kv.t0) * k / 8.0));
    for (size_t i = 0; i < poly.size(); ++i) {
      const JsPoint& a = poly[i];
      const JsPoint& b = poly[(i + 1) % poly.size()];
      // The sum is twice the signed area, but only its sign is used. The corners (0, 0), (1, 0),
      // (1, 1), (0, 1) give 0 + 1 + 1 + 0 = 2, counter-clockwise.
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0) {
      // Order and direction must both flip to keep the ends meeting: A, B, C becomes C, B, A with
      // each curve run backwards.
      std::reverse(uv.begin(), uv.end());
      for (JsNurbCurv& c : uv)
        if (JkCrvRvrsDir(&c) != 0) st = 1;
    }
  }
  JsTrmBndNode* nodes = nullptr;
  if (st == 0 && (JkMemAlloc(sizeof(JsTrmBndNode), &nodes) != 0 || !nodes)) st = fail(kGeomNoMem, op);
  if (st == 0) {
    *nodes = JsTrmBndNode{0, -1, -1, nullptr};
    if (JkMemAlloc(sizeof(JsNurbCurv) * static_cast<size_t>(n), &nodes->crvs) != 0 || !nodes->crvs) {
      JkMemFree(&nodes);
      st = fail(kGeomNoMem, op);
    }
  }
  // Until this point uv owns the images, so every failure above ends here and the outputs stay
  // null and 0.
  if (st != 0) {
    for (int i = 0; i < made; ++i) JkCrvPurge(&uv[static_cast<size_t>(i)]);
    return st;
  }
  // Copying the records hands their storage to the node; uv must not be purged after this.
  for (int i = 0; i < n; ++i) nodes->crvs[i] = uv[static_cast<size_t>(i)];
  nodes->ncrv = n;
  *count = 1;
  *loops = nodes;
  return 0;
}

int PrjCvToPlnMat(const JsNurbCurv* crv, const double* m4, double tol, JsNurbCurv** out) {
  const char* op = "PrjCvToPlnMat";
  if (out) *out = nullptr;
  if (!crv || !m4 || !out) return fail(kGeomNull, op);
  // m4 is row-major, so its third column is entries 2, 6 and 10.
  double n[3] = {m4[2], m4[6], m4[10]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(len > tol)) return fail(kGeomZeroVec, op);
  for (double& c : n) c /= len;
  const double on = m4[3] * n[0] + m4[7] * n[1] + m4[11] * n[2];
  // p' = p - ((p - o) . n) n as an affine map.
  double prj[16] = {};
  for (int r = 0; r < 3; ++r) {
    // The linear part is I - n n^T and the translation (o . n) n. For n = (0, 0, 1) and o at
    // height 5, (1, 2, 9) goes to (1, 2, 5).
    for (int c = 0; c < 3; ++c) prj[4 * r + c] = (r == c ? 1.0 : 0.0) - n[r] * n[c];
    prj[4 * r + 3] = on * n[r];
  }
  prj[15] = 1.0;
  JsNurbCurv* copy = JkCrvCpy(crv);
  if (!copy) return fail(kGeomNoMem, op);
  if (JkCrvXform(copy, prj) != 0) {
    JkCrvFree(&copy);
    return 1;
  }
  *out = copy;
  return 0;
}
