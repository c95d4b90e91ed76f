// Mass properties summed over triangles by their closed-form contributions
// (the divergence theorem over the surface), and the unit normal of a
// triangle.
#include "tess/FacetMassProp.h"

#include <cmath>

#include "geom/GeomInertia.h"
#include "tess/TessErr.h"

// Turns triangles into the integrals of the solid they enclose, each triangle adding its own
// surface term. JkStlMassProp widens the flags, has JkFacetMassProp sum the triangles through
// FacetMassPropSingle, then derives centroid and principal frame from the sums. The
// single-triangle step only adds, so its targets must start at zero, and volume terms mean
// something only once a closed, consistently oriented surface is summed. ThreePtNorm stands apart
// from that path.
void FacetMassPropSingle(int flags, const double a[3], const double b[3], const double c[3], double* area,
                         double* volume, double* mx, double* my, double* mz, double* ixx, double* iyy, double* izz,
                         double* pxy, double* pyz, double* pzx) {
  const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // N is the unnormalised normal, twice the triangle's area long; the divisors below absorb that
  // factor of two.
  const double N[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  double S[3], P[3];
  for (int k = 0; k < 3; ++k) S[k] = a[k] + b[k] + c[k];
  if (flags & (kMassFirst | kMassSecond))
    for (int k = 0; k < 3; ++k) P[k] = a[k] * b[k] + b[k] * c[k] + a[k] * c[k];
  if (flags & kMassArea) *area += std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]) / 2.0;
  // Integrates x over the surface's x-projection. For (1,0,0), (0,1,0), (0,0,1), S[0] and N[0] are
  // 1, giving 1/6, the whole corner tetrahedron, since its faces in the coordinate planes add 0.
  if (flags & kMassVolume) *volume += S[0] * N[0] / 6.0;
  if (flags & kMassFirst) {
    *mx += (S[0] * S[0] - P[0]) * N[0] / 24.0;
    *my += (S[1] * S[1] - P[1]) * N[1] / 24.0;
    *mz += (S[2] * S[2] - P[2]) * N[2] / 24.0;
  }
  if (flags & kMassSecond) {
    double T[3];
    // T[k] / 60 is the integral of coordinate k squared; each moment of inertia adds the two for
    // the other axes.
    for (int k = 0; k < 3; ++k) T[k] = ((S[k] * S[k] - 2.0 * P[k]) * S[k] + a[k] * b[k] * c[k]) * N[k];
    *ixx += (T[1] + T[2]) / 60.0;
    *iyy += (T[0] + T[2]) / 60.0;
    *izz += (T[0] + T[1]) / 60.0;
    // The product of coordinates p and q, integrated through the faces
    // across p.
    auto product = [&](int p, int q) {
      return ((2.0 * a[p] * a[p] - b[p] * c[p]) * a[q] + (2.0 * b[p] * b[p] - c[p] * a[p]) * b[q] +
              (2.0 * c[p] * c[p] - a[p] * b[p]) * c[q] + S[q] * S[p] * S[p]) *
             N[p] / 120.0;
    };
    *pxy -= product(0, 1);
    *pyz -= product(1, 2);
    *pzx -= product(2, 0);
  }
}

int JkFacetMassProp(int n, const int32_t (*tri)[4], const FaceRep* rep, const JsStlFacet* facets, int flags,
                    double out[kMassSums]) {
  if ((!rep && !facets) || !out || n < 0 || (rep && n > 0 && !tri))
    return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetMassProp");
  // All indices are checked before any summing, so a bad one leaves out untouched.
  if (rep)
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < 3; ++i)
        if (tri[k][i] < 0 || tri[k][i] >= rep->nNodes) return TessErrLog(TESS_ERR_BAD_ARG, "JkFacetMassProp: a node");
  double s[kMassSums] = {};
  for (int k = 0; k < n; ++k) {
    double p[3][3];
    for (int i = 0; i < 3; ++i) {
      if (rep) {
        const JsPreEdgPolyPnt& q = rep->nodes[tri[k][i]].pnt;
        p[i][0] = q.x;
        p[i][1] = q.y;
        p[i][2] = q.z;
      } else {
        for (int d = 0; d < 3; ++d) p[i][d] = facets[k].v[i][d];
      }
    }
    // The argument order must match the kMassSum* enumeration, which callers use to index the
    // sums.
    FacetMassPropSingle(flags, p[0], p[1], p[2], &s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &s[6], &s[7], &s[8], &s[9],
                        &s[10]);
  }
  for (int i = 0; i < kMassSums; ++i) out[i] = s[i];
  return 0;
}

int JkStlMassProp(const JsStlFacetSet* set, int flags, double density, JsStlMassProps* res) {
  if (!set || !res || set->count < 0 || (set->count > 0 && !set->facets))
    return TessErrLog(TESS_ERR_BAD_ARG, "JkStlMassProp");
  // Second moments need volume and centroid for the shift, so flag 8 alone becomes 15 and flag 4
  // becomes 7.
  int work = 0;
  if (flags & kMassSecond)
    work = kMassArea | kMassVolume | kMassFirst | kMassSecond;
  else if (flags & kMassFirst)
    work = kMassArea | kMassVolume | kMassFirst;
  else if (flags & kMassVolume)
    work = kMassVolume | (flags & kMassArea);
  else if (flags & kMassArea)
    work = kMassArea;
  if (!work) return 0;
  double s[kMassSums] = {};
  if (set->count > 0)
    if (const int st = JkFacetMassProp(set->count, nullptr, nullptr, set->facets, work, s)) return st;
  const double volume = s[kMassSumVolume];
  double centroid[3] = {};
  // A zero volume, as from an empty set, keeps the centroid at the origin instead of dividing by
  // zero.
  if ((work & kMassFirst) && volume != 0.0)
    for (int k = 0; k < 3; ++k) centroid[k] = s[kMassSumMx + k] / volume;
  double moments[3] = {}, axes[3][3] = {}, radii[3] = {};
  if (work & kMassSecond) {
    double central[6];
    // The geometry layer logs a failure of either.
    if (JkErtXlateByPAT(volume, centroid, s + kMassSumIxx, central) != 0 || PrncplInertia(central, moments, axes) != 0)
      return 1;
    for (int k = 0; k < 3; ++k) {
      // Moments are still at unit density here, so density cancels out of the radii.
      const double r2 = volume != 0.0 ? moments[k] / volume : 0.0;
      radii[k] = r2 > 0.0 ? std::sqrt(r2) : 0.0;
    }
  }
  // Nothing is written to res before this point, so the failure returns above leave it unchanged.
  res->density = density;
  res->area = s[kMassSumArea];
  res->volume = volume;
  res->mass = volume * density;
  for (int k = 0; k < 3; ++k) res->centroid[k] = centroid[k];
  for (int k = 0; k < 6; ++k) res->inertia[k] = s[kMassSumIxx + k] * density;
  // Without flag 8, moments, radii and axes keep the caller's old values.
  if (work & kMassSecond)
    for (int k = 0; k < 3; ++k) {
      res->moments[k] = moments[k] * density;
      res->radii[k] = radii[k];
      for (int i = 0; i < 3; ++i) res->axes[k][i] = axes[k][i];
    }
  return 0;
}

int ThreePtNorm(const double p0[3], const double p1[3], const double p2[3], double n[3]) {
  if (!p0 || !p1 || !p2 || !n) return TessErrLog(TESS_ERR_BAD_ARG, "ThreePtNorm");
  const double a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const double b[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The negated test also catches a NaN length.
  if (!(len > 0.0)) return 1;
  for (int k = 0; k < 3; ++k) n[k] /= len;
  return 0;
}
