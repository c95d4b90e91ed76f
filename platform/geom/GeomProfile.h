#pragma once
// Profiles: closed chains of parameter-space curves of a surface (the
// profile-loop record), their boundary polygons, point containment, the
// default boundary of a surface, the area of a trimmed surface and the
// oriented area of a chain of parameter-space curves.
#include <cstdint>

#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// One curve of a profile loop: its own (owned) uv curve, the start of the
// pre-edge's interval, the pre-edge's state and next, and its start and end
// vertices (-1 none).
struct JsPrfLpElem {
  JsNurbCurv* crv;
  double t0;
  int32_t mod;
  int32_t next;
  int32_t vtx0;
  int32_t vtx1;
  int32_t spare[2];
};

// The boundary part: the element array, the orientation flag (1 when the
// chain does not run counter-clockwise), and the boundary polygon that
// JkPmkBndPoly2 fills (closed: the first point repeated at the end).
struct JsPrfBnd {
  int32_t count;
  JsPrfLpElem* elems;  // owned
  int32_t reserved;    // 1 from every maker; its meaning is not known
  int32_t orient;
  int32_t npoly;
  JsPoint2* poly;    // owned
  int32_t spare[2];  // 0; not used here
};

// A profile loop. next and inner link the loops of a face into a tree
// (siblings, and the first loop inside this one).
struct JsPrfLoop {
  JsPrfLoop* next;
  JsPrfLoop* inner;
  JsPrfBnd bnd;
  int32_t reserved;  // 0 from every maker; its meaning is not known
  int32_t loop;      // the table loop it came from
};

// Boundary polygon of a profile's elements (each curve sampled finely enough
// that the polygon stays within JgTolPoint2 of it), replacing an old one.
TARVO_GEOM_API int JkPmkBndPoly2(JsPrfBnd* bnd);
// Releases a profile loop with everything hanging from it: its curves,
// arrays, polygon, and the loops linked by next and inner; clears *prf.
TARVO_GEOM_API int YeLoopGenFreeLoopAndCurves(JsPrfLoop** prf);
TARVO_GEOM_API int YeLoopGenFreeLoopAndCurves(JsPrfLoop* prf);
// Point of parameter space against one profile loop: *res 1 inside, 0 on a
// curve (within the tolerance record's du, dv at the point; null: JgTolPoint2),
// -1 outside. The cell's value on entry is not used. opt1, opt2 kept (0).
TARVO_GEOM_API int JkProfInPtCk(const JsPrfLoop* prf, const JsPoint2* p, const JsTol2* tol, int* res, int opt1,
                                int opt2);
// Point of parameter space against a tree of profile loops (siblings by
// next, the loops inside one by inner; outer loops at even depth, holes at
// odd): *loc 0 on a curve of any loop, 1 inside the trimmed region (inside an
// odd number of loops), -1 outside. A null tree is the untrimmed surface
// (1). A tree that reaches a loop twice or holds more than 10000 loops fails.
TARVO_GEOM_API int SfProfPtLocat(const JsPrfLoop* prf, const JsPoint2* p, const JsTol2* tol, int* loc);
// The untrimmed boundary of a surface, counter-clockwise in (u, v): uv[i] new
// 2D lines along the sides (0 v = vmin, 1 u = umax, 2 v = vmax, 3 u = umin),
// c3[i] their new 3D images (iso curves; a side collapsed to a pole is a
// degenerate curve), corners[i] the start of side i. Release the eight
// curves with JkCrvFree.
TARVO_GEOM_API int JkSrfGetDefBnd(const JsNurbSurf* srf, JsNurbCurv* uv[4], JsNurbCurv* c3[4], JsPoint corners[4]);
// Integral over a trimmed surface: what 1 = area. loops: the profile-loop
// tree of the trim (null: the whole surface); each loop counts with the sign
// of its depth (outer loops add, holes subtract). opt and box are kept (the
// box of the owning shell, 6 doubles). *result the value.
TARVO_GEOM_API int JkMPSrfIntegral(const JsNurbSurf* srf, const JsPrfLoop* loops, int what, int opt, const double* box,
                                   double* result);
// The oriented area in the parameter plane that a closed chain of n 2D
// curves bounds, taken in order (counter-clockwise positive): half the
// integral of x dy - y dx along each curve, by Gauss over its spans. A chain
// that does not close is closed by the straight step from its last end to its
// first start. 1 for a null argument, n < 1 or a curve that is not a usable
// 2D curve (*area untouched).
TARVO_GEOM_API int JkOrLpGetArea(int n, const JsNurbCurv* const* crvs, double* area);
