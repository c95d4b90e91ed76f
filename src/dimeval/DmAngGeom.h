#pragma once
// The plane geometry of the dimension module: direction angles, parameters
// along segments, line intersections, line and circle intersections, the
// axis line of angles against an axis and the angle of two lines. All in
// the xy plane (z is ignored and written 0), in doubles.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"

// A line element of an evaluated dimension (48 bytes): four words, then
// its first and second point.
struct JsDmLine {
  int32_t words[4];  // colour code, line type, line width, flag (kDmLine* below)
  double x1;         // first point
  double y1;
  double x2;  // second point
  double y2;
};
static_assert(sizeof(JsDmLine) == 48, "a line element is 48 bytes");
// The words of a line element.
enum : int {
  kDmLineColor = 0,  // colour code
  kDmLineType = 1,   // line type
  kDmLineWidth = 2,  // line width
  kDmLineFlag = 3,   // 1 drawn with the style's attributes, 0 empty, -99 the end of a group
};

// Measure types whose second line runs along an axis.
constexpr int kDmTypeAngX = 52;  // against the x axis
constexpr int kDmTypeAngY = 56;  // against the y axis

// An angle brought into [0, 2 pi), values within 1e-8 of 0 or 2 pi taken as 0.
TARVO_DB_API double dmAngNorm(double a);
// *out := the angle of p0 -> p1 against the x axis in [0, 2 pi); 0 for
// points within 1e-6 of each other. 0; 1 for a null argument.
TARVO_DB_API int dmAngLnXAxis(const JsPoint* p0, const JsPoint* p1, double* out);
// *t := ((p - p0) . (p1 - p0)) / |p1 - p0|^2; 0 (status 0) when p0 and p1
// lie within 1e-8 in x and y; status 1 when the squared length is at most
// 1e-12 otherwise (t untouched) or for a null argument.
TARVO_DB_API int dmGetTval(const JsPoint* p0, const JsPoint* p1, const JsPoint* p, double* t);
// *out := where the infinite lines meet; lines whose directions' cross
// product is at most 1e-6: the projection of b's first point on a, status
// 1 when that point lies more than 1e-6 off a. 1 for a null argument or a
// degenerate a (out untouched).
TARVO_DB_API int dmAngX2Ln(const JsDmLine* a, const JsDmLine* b, JsPoint* out);
// The intersections of the infinite line p0 p1 with the circle: *count 0,
// 1 (tangent) or 2, the points in out and, when t is given, their
// parameters along p0 -> p1. 0; 1 for a null argument.
TARVO_DB_API int dmLineCirIsect(const JsPoint* p0, const JsPoint* p1, const JsPoint* centre, double r, int* count,
                                JsPoint out[2], double t[2]);
// The same for the line through p at the angle (radians).
TARVO_DB_API int dmLineAngCirIsect(const JsPoint* p, double angle, const JsPoint* centre, double r, int* count,
                                   JsPoint out[2]);
// Types 52 and 56: the end of line on the side of p (the first when its
// parameter is at most 0.5), the axis line from it one unit along x (52) or
// y (56), and that line's midpoint. 1 for a null argument, another type or
// a parameter that cannot be formed (outputs untouched).
TARVO_DB_API int dmEndPtAxisSeg(int type, const JsDmLine* line, const JsPoint* p, JsDmLine* axis, JsPoint* mid);

// Angular modes of dmAngData: mode 3 measures the reflex angle when the
// text lies outside the angle, the others turn the lines towards it.
constexpr int kDmAngModeReflex = 3;
// The angle of the two lines seen from their vertex (flags: flip line 1,
// flip line 2, reflex; null for none): the quadrant code, the angle, the
// start and end angles (the directions of the legs), the radius (vertex to
// text) and the vertex, each written only when given. 1 for parallel
// distinct lines or a null line, side or text point (nothing written).
TARVO_DB_API int dmAngData(int mode, const JsDmLine* l1, const JsDmLine* l2, const JsPoint* side1, const JsPoint* side2,
                           const JsPoint* text, const double* flags, int* code, double* angle, double* start,
                           double* end, double* radius, JsPoint* vertex);
