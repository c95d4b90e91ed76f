#pragma once
// Mass properties of a closed triangle mesh (area, volume, first moments,
// centroid, inertia, principal moments and axes, radii of gyration) summed
// over its triangles, from a facet set or a face's triangulation, and the
// unit normal of a triangle.
#include <cstdint>

#include "DbApi.h"
#include "tess/FaceRep.h"
#include "tess/StlFile.h"

// Quantity flags.
enum : int {
  kMassArea = 1,
  kMassVolume = 2,
  kMassFirst = 4,   // first moments (and the centroid)
  kMassSecond = 8,  // second moments and products (and the principal frame)
};
// The eleven sums, in their output order.
enum : int {
  kMassSumArea,
  kMassSumVolume,
  kMassSumMx,
  kMassSumMy,
  kMassSumMz,
  kMassSumIxx,
  kMassSumIyy,
  kMassSumIzz,
  kMassSumPxy,
  kMassSumPyz,
  kMassSumPzx,
  kMassSums,
};

// The result of JkStlMassProp.
struct JsStlMassProps {
  double density;      // as given
  double area;         // surface area
  double volume;       // enclosed volume
  double mass;         // volume times density
  double centroid[3];  // first moments over the volume (0 for a zero volume)
  double axes[3][3];   // principal axes, one unit vector each
  double inertia[6];   // Ixx, Iyy, Izz, Pxy, Pyz, Pzx about the origin, times density
  double moments[3];   // principal moments about the centroid (ascending), times density
  double radii[3];     // radii of gyration about the principal axes (0 when undefined)
};

// Adds the triangle a, b, c's contributions to the flagged sums: area (1);
// volume (2); Mx, My, Mz, the integrals of x, y, z over the volume (4); Ixx,
// Iyy, Izz, the integrals of y² + z², x² + z², x² + y², and Pxy, Pyz, Pzx,
// the negated integrals of xy, yz, zx (8). A triangle counts towards the
// volume by its orientation (counterclockwise seen from outside adds).
TARVO_DB_API void FacetMassPropSingle(int flags, const double a[3], const double b[3], const double c[3], double* area,
                                      double* volume, double* mx, double* my, double* mz, double* ixx, double* iyy,
                                      double* izz, double* pxy, double* pyz, double* pzx);
// The eleven sums (kMassSum* order) over n triangles into out: with rep, the
// triangles are node-index triples (tri[k][0..2]; tri[k][3] is not read) into
// its nodes' space points; otherwise the n facets. 0; 1 (logged, out
// untouched) when rep and facets are both null, out is null, n is negative,
// tri is missing with rep, or a node index lies outside rep's nodes.
TARVO_DB_API int JkFacetMassProp(int n, const int32_t (*tri)[4], const FaceRep* rep, const JsStlFacet* facets,
                                 int flags, double out[kMassSums]);
// The mass properties of the facet set at the density into *res. Flag 8
// computes everything, 4 the first moments, area and volume, 2 the volume
// (and the area when flag 1 is given too), 1 the area; flags without any of
// these leave *res untouched. 0; 1 (logged) for a null set, facets missing
// for a positive count, a negative count or a null result, and 1 (logged by
// the geometry layer) when the principal frame cannot be found; res is
// untouched on every failure.
TARVO_DB_API int JkStlMassProp(const JsStlFacetSet* set, int flags, double density, JsStlMassProps* res);
// The unit normal (p1 - p0) x (p2 - p1) of three points into n. 0; 1 when the
// product has no length (n holds it unnormalised) or an argument is null
// (logged, n untouched).
TARVO_DB_API int ThreePtNorm(const double p0[3], const double p1[3], const double p2[3], double n[3]);
