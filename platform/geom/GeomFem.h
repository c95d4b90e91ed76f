#pragma once
// Constrained smoothing fits of a curve and of a surface: the control points
// moved, by weighted least squares, so that the geometry meets point and
// tangent-plane constraints while the rest of it changes as little and as
// smoothly as it can.
#include <cstddef>
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Kinds of a fit constraint.
enum : int32_t {
  JK_FEM_POS_END = 2,  // a position at the end of a boundary curve
  JK_FEM_POS = 16,     // a position
  JK_FEM_NORMAL = 17,  // a normal: the surface's tangent plane there is normal to it
};

// One constraint of the surface fit (72 bytes, pointer-free).
struct JsSrfFemCons {
  int32_t type;     // JK_FEM_POS, JK_FEM_POS_END or JK_FEM_NORMAL
  int32_t word1;    // -1 from every caller (kept for the record's form)
  int32_t word2;    // 1 from every caller (kept for the record's form)
  int32_t word3;    // 1 from every caller (kept for the record's form)
  double u;         // parameter in u
  double weight;    // weight of the constraint, >= 0
  double v;         // parameter in v
  double reserved;  // kept for the record's form
  double x, y, z;   // the point, or the normal (any non-zero length)
};
static_assert(sizeof(JsSrfFemCons) == 72, "surface fit constraint is 72 bytes");
static_assert(offsetof(JsSrfFemCons, u) == 16 && offsetof(JsSrfFemCons, x) == 48, "surface fit constraint layout");

// One constraint of the curve fit (56 bytes, pointer-free).
struct JsCrvFemCons {
  int32_t type;      // JK_FEM_POS_END at the first and last sample, JK_FEM_POS between
  int32_t word1;     // 0 from every caller (kept for the record's form)
  int32_t word2;     // 1 from every caller (kept for the record's form)
  int32_t reserved;  // kept for the record's form
  double t;          // parameter on the curve
  double weight;     // weight of the constraint, >= 0
  double x, y, z;    // the point (z ignored for a 2D curve)
};
static_assert(sizeof(JsCrvFemCons) == 56, "curve fit constraint is 56 bytes");
static_assert(offsetof(JsCrvFemCons, t) == 16 && offsetof(JsCrvFemCons, x) == 32, "curve fit constraint layout");

// Options of JkSrfFem.
enum : int {
  JK_SRF_FEM_FAIR = 0,    // fair the surface itself, on its own form
  JK_SRF_FEM_DEFORM = 1,  // deform it: raised to cubic with at least four spans each way, the smoothing on the change
};
// Control points a deforming fit gives each direction at least (cubic, four
// spans): callers size their sampling by it.
constexpr int JK_SRF_FEM_MIN_CPS = 7;

// The surface moved to meet n constraints cons: a new 3D surface (rational
// when srf is, weights kept) over srf's interval in *out (JkSrfFree). It
// minimises, over the displacement D of the control points,
//   sum weight * |S(u, v) - point|^2 / L^2                 (positions)
//   sum weight * (|Su - Ru| / |Su0|)^2 + (|Sv - Rv| / |Sv0|)^2 (normals)
//   + (e + wu * fair[0]) * |D_uu|^2 + (e + wv * fair[3]) * |D_vv|^2
//   + sqrt(wu * wv) * (fair[1] + fair[2]) * |D_uv|^2        (smoothing)
//   + e * |D|^2 / L^2                                      (regularisation)
// with L the size of the surface's box, the derivatives taken as second
// differences of the control net over L and e a small base weight (1e-4)
// that keeps unconstrained control points where they were and spreads a
// change smoothly. With JK_SRF_FEM_FAIR the smoothing is of the new surface
// (P0 + D) instead of D; Ru, Rv are the surface's tangents Su0, Sv0 there
// turned by the least rotation that takes its normal into line with the
// constraint's (either sense), so the tangent plane turns rather than a
// tangent shrinking into it. Position constraints of kinds 2 and 16 are
// alike; a normal where the surface has no tangent plane (a pole) is
// skipped.
// Status 0, or 1 (logged, *out null) for a bad record, count, weight, kind or
// parameter (outside the interval), a zero normal, or a singular system.
TARVO_GEOM_API int JkSrfFem(const JsNurbSurf* srf, int n, const JsSrfFemCons* cons, const double fair[4], double wu,
                            double wv, int option, JsNurbSurf** out);

// The curve moved to meet n position constraints cons: a new curve of the
// same dimension, raised to cubic with at least max(4, n - 3) spans (at most
// 64), over crv's interval in *out (JkCrvFree; free-form kind, rational when
// crv is, weights kept). It minimises sum weight * |C(t) - point|^2 / L^2 +
// (e + w) * |D_tt|^2 + e * |D|^2 / L^2 as JkSrfFem does; a constraint of kind 2
// at an end of the interval puts that end exactly on its point. Status 0, or
// 1 (logged, *out null) for a bad record, count, weight, kind or parameter,
// or a singular system.
TARVO_GEOM_API int JkCrvFem(const JsNurbCurv* crv, int n, const JsCrvFemCons* cons, double w, JsNurbCurv** out);
