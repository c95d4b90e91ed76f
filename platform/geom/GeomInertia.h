#pragma once
// Inertia of a body from its six inertia sums: the move to parallel axes
// through the centroid and the principal moments and axes.
#include "geom/GeomApi.h"

// The six sums are, in this order, Ixx, Iyy, Izz (the integrals of y² + z²,
// x² + z², x² + y²) and Pxy, Pyz, Pzx (the negated integrals of xy, yz, zx).

// The sums of a body of the given mass about the origin, moved to the
// parallel axes through its centre c. out may be in. 0; 1, logged, for a null
// argument or a value that is not finite (out then untouched).
TARVO_GEOM_API int JkErtXlateByPAT(double mass, const double c[3], const double in[6], double out[6]);
// The principal moments (ascending) and their unit axes (axes[k] belongs to
// moments[k]; the three form a right-handed frame) of the inertia tensor
// [[Ixx, Pxy, Pzx], [Pxy, Iyy, Pyz], [Pzx, Pyz, Izz]]. 0; 1, logged, for a
// null argument, a value that is not finite or a tensor the solver cannot
// diagonalise (nothing written then).
TARVO_GEOM_API int PrncplInertia(const double six[6], double moments[3], double axes[3][3]);
