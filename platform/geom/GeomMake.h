#pragma once
// Construction of curves and surfaces: lines, exact rational circles and
// arcs, joins, iso curves, planes, surfaces of revolution, ruled surfaces.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Definition of an iso curve (JkNrbMkCrv kind 10, ExtractIsoCurve): dir 1
// is the curve of constant u running in v, dir 0 constant v running in u.
struct JsIsoDef {
  const JsNurbSurf* srf;
  int dir;
  double param;
};

// The forms of the 3D circle and arc (curve kinds 20 and 21), as the circle
// and arc records keep them: a placement matrix, 4 by 4 by rows (columns 0
// to 2 the plane's x, y and normal axes, column 3 the centre; row 3 is not
// read), the radius and, for the arc, the start and end angles in radians,
// counter-clockwise from the x axis towards the y axis.
struct JsCircle3Form {
  double place[4][4];
  double radius;
};
struct JsArc3Form {
  double place[4][4];
  double radius;
  double a0;
  double a1;
};
static_assert(sizeof(JsCircle3Form) == 136, "the 3D circle form is 136 bytes");
static_assert(sizeof(JsArc3Form) == 152, "the 3D arc form is 152 bytes");

// A new curve (owned by the caller) of a kind:
//   1  line: data = two three-vectors {start x, y, z, end x, y, z} whatever
//      the dimension (a 2D line reads x and y of each); parameter 0..1
//   9  join: data = const JsNurbCurv* [2], the second continuing the first
//      (its ends may meet either way round within tol)
//   10 iso curve: data = const JsIsoDef*
//   20 3D circle: data = const JsCircle3Form*
//   21 3D arc: data = const JsArc3Form*
//   22 2D circle: data = {cx, cy, r}
//   23 2D arc: data = {r, a0, a1, cx, cy}
// Circles and arcs are exact degree-2 rational curves parametrised by angle
// at their knots, in the plane of the placement's x and y axes (y made
// perpendicular to x). dim is 2 or 3 (kinds 20/21 are 3D, 22/23 2D whatever
// it says). tol: the point tolerance of the kind's tests (<= 0: the default
// of the dimension).
TARVO_GEOM_API int JkNrbMkCrv(int kind, int dim, const void* data, double tol, JsNurbCurv** out);
// The same, answering the new curve (null on failure, logged).
TARVO_GEOM_API JsNurbCurv* JkNrbMkCrv(int kind, int dim, const void* data, double tol);
// A line between two points of dim coordinates.
TARVO_GEOM_API int JkNrbMkCrv(int kind, int dim, const double* p, const double* q, double tol, JsNurbCurv** out);
TARVO_GEOM_API int MakeLine(const double* p0, const double* p1, int dim, JsNurbCurv** crv);
TARVO_GEOM_API int MakeLine(const JsPoint* p0, const JsPoint* p1, int dim, JsNurbCurv** crv);
// A 3D arc from its centre, start and end points about a normal: mode 2
// only. The frame's x axis points from the centre to the start, its z axis
// along the normal (made perpendicular to x), the radius is the start's
// distance from the centre, a0 = 0 and a1 the angle of the end about the
// normal in (0, 2 pi] (an end on the start gives a whole turn). 0; 1
// (logged, arc untouched) for another mode, a null or non-finite argument,
// a start on the centre, or a normal zero or along the start direction.
TARVO_GEOM_API int JkCSEto3DArc(int mode, const JsPoint* centre, const JsPoint* start, const JsPoint* end,
                                const JsPoint* normal, JsArc3Form* arc);
// A curve from a curve primitive (line, segment, arc, circle).
TARVO_GEOM_API int JkNrbPrim2Crv(const JsCrvPrim* prim, JsNurbCurv** out);

// Definitions of JkNrbMkSrf.
struct JsPlaneDef {  // kind 0: origin + u X + v Y, u in [0, width], v in [0, height]
  double width;
  double height;
  JsMat3 frame;  // columns 0, 1 the X and Y axes, column 3 the origin
};
struct JsRevDef {  // kind 6: the profile turned about the axis from a0 to a1 (radians)
  JsPoint origin;
  JsPoint axis;
  const JsNurbCurv* profile;  // 3D; u runs along it, v around the axis
  double a0;
  double a1;
};
TARVO_GEOM_API int JkNrbMkSrf(int kind, const void* def, JsNurbSurf** out);

// Iso curve of a surface (dir 1: constant u running in v).
TARVO_GEOM_API int ExtractIsoCurve(const JsNurbSurf* srf, double value, int dir, JsNurbCurv** crv);
// nU curves of constant u and nV of constant v, evenly inside the ranges;
// *crvs is a new array of *n curve records (each owning its arrays): release
// each with JkCrvPurge and the array with JkMemFree.
TARVO_GEOM_API int JkIsoMk(double tol, const JsNurbSurf* srf, int flag, int nU, int nV, int flag2, int* n,
                           JsNurbCurv** crvs);
// The iso curve at u (when uOn) and at v (when vOn) into crvs[0..count-1]
// (new curves owned by the caller).
TARVO_GEOM_API int JkIsoMkAtT(double tol, const JsNurbSurf* srf, int uOn, double u, int vOn, double v, int* count,
                              JsNurbCurv** crvs);

// A plane bounded by two curves: 0 with the surface, JK_MKPLN_NOT_PLANAR
// when the curves do not lie in one plane within tol (not logged), 1 on
// failure (logged). The plane (untrimmed) covers the control polygons of both
// curves.
enum : int { JK_MKPLN_NOT_PLANAR = -1 };
TARVO_GEOM_API int JkCv2CvMkPln(double tol, const JsNurbCurv* c1, const JsNurbCurv* c2, JsNurbSurf** out);
// The ruled surface from c1 (v = 0) to c2 (v = 1).
TARVO_GEOM_API int JkCv2CvMkRule(double tol, const JsNurbCurv* c1, const JsNurbCurv* c2, JsNurbSurf** out);
