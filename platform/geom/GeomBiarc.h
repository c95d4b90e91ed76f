#pragma once
// Biarc approximation of curves: pairs of tangent-continuous circular arcs
// through the curve's points and tangents, and the single arc a biarc is when
// both its arcs lie on one circle.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// One biarc: two arcs (or straight segments) meeting tangentially at a joint.
// Each piece is a primitive of JkNrb2CrvPrim's form: kind JK_CPRIM_ARC with
// centre, normal, xdir (towards its start), radius, a0 = 0, a1 its sweep, and
// p0, p1 its ends; a straight piece is kind JK_CPRIM_LINE with p0, p1 only.
struct JsBiarc {
  int32_t dim;       // 2 or 3: the dimension of the curve approximated
  JsCrvPrim first;   // from the span's start to the joint
  JsCrvPrim second;  // from the joint to the span's end
};

// The curve as a run of biarcs, each within tol of its span of the curve
// (spans halved until they hold, at most 1024 biarcs); spans shorter than
// pntTol are left out. mode is kept for the callers (0). 0 with *n biarcs in
// a new array *arcs (JkMemFree); 1 for bad input or a curve no run within
// the limit holds (*n 0, *arcs null).
TARVO_GEOM_API int JkCrv2Biarc(const JsNurbCurv* crv, int mode, double tol, double pntTol, int* n, JsBiarc** arcs);
// A biarc whose two arcs share centre and radius within tol and turn the
// same way: 0 and the one arc (or full circle) they make, in JkNrb2CrvPrim's
// kinds, as a 2D primitive when dim is 2 (the 2D kinds one less) and a 3D
// one otherwise; JK_GEOM_NOT_FOUND for any other biarc; 1 for bad input.
TARVO_GEOM_API int JkBiarcToPrim(const JsBiarc* biarc, int dim, double tol, JsCrvPrim* prim);
