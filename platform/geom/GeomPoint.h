#pragma once
// Points: coincidence, distances, planes.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Non-zero when the points of dim coordinates are within tol of each other.
TARVO_GEOM_API int JkPntSame(int dim, const double* p, const double* q, double tol);
TARVO_GEOM_API int JkPnt3Same(const JsPoint* p, const JsPoint* q, double tol);
// Non-zero when |du| <= tolU and |dv| <= tolV.
TARVO_GEOM_API int JkPt2Same(double tolU, double tolV, const JsPoint2* p, const JsPoint2* q);
TARVO_GEOM_API int JkPt2Same(double tolU, double tolV, const double* p, const double* q);
// Distances.
TARVO_GEOM_API double JkPt3Dist2Pnt(const JsPoint* p, const JsPoint* q);
TARVO_GEOM_API double JkPt3Dist2Pnt(const double* p, const double* q);
TARVO_GEOM_API double JkPntDist2Pnt(int dim, const double* p, const double* q);
// Distance of p from the line through a and b (from a when a and b
// coincide); 0 for a null argument.
TARVO_GEOM_API double JkDistPntLin(const JsPoint* p, const JsPoint* a, const JsPoint* b);
// Distance of p from the segment a b: the nearest point of the segment in
// *foot and its local parameter (0 at a, 1 at b) in *t (each may be null);
// a and b coinciding give a itself at 0. A null p, a or b gives 0 with the
// outputs untouched.
TARVO_GEOM_API double JkDistPntSeg(const JsPoint* p, const JsPoint* a, const JsPoint* b, double* t, JsPoint* foot);
// Foot of p on the xy plane of a placement (through its origin, across its
// z axis).
TARVO_GEOM_API int JkPntOnPlnMat(const JsPoint* p, const JsMat3* m, JsPoint* out);
// Foot of p on the plane through o with normal n.
TARVO_GEOM_API int JkPntProjPlane(const JsPoint* p, const JsPoint* o, const JsPoint* n, JsPoint* out);
// The point where the line through p along dir meets the plane through o
// with normal n. 0; 1 (logged, out untouched) for a null or non-finite
// argument, a zero dir or n, or a dir within 1e-12 (as a sine) of the plane.
TARVO_GEOM_API int ProjPntOnPlane(const JsPoint* p, const JsPoint* dir, const JsPoint* o, const JsPoint* n,
                                  JsPoint* out);
// Move n points onto their least-squares plane; fails (1, logged) when a
// point lies farther than tol from it. uv (may be null) receives the points
// in the plane's frame (x along the largest spread).
TARVO_GEOM_API int JkMovePts2Pln(int n, JsPoint* pts, double tol, JsPoint2* uv);
TARVO_GEOM_API int JkMovePts2Pln(int n, JsPoint* pts, double tol);
// The centre and principal axes of n points (not exported; the plane and
// frame fits share it): axes[0] across the least-squares plane, axes[2] along
// the largest spread, all unit; *spread the largest distance of a point from
// the centre. false (nothing written) when a point is not finite.
bool GeomPtsPrincipal(int n, const JsPoint* pts, JsPoint* centre, JsPoint axes[3], double* spread);

// The foot point of p on geometry: type 8 the nearest point of the entity's
// curve, 9 of its surface (kinds 1/10 and 2 of the entity, kind 3 its surface
// for type 9), 0 the point itself.
TARVO_GEOM_API int JkPntMk(int type, const JsGeomEnt* ent, const JsPoint* p, JsPoint* foot);
