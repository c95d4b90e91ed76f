#pragma once
// Drafting symbols: the symbol element every kind's evaluation produces,
// the evaluation by kind, the element list, element rotation, the vector
// angle, the text attributes of a text element and the list of a point
// vector.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "font/FontTextRec.h"
#include "style/JsStyAttr.h"

// The element types. A negative type is the element of that type hidden:
// it keeps its slot and its data but draws nothing; -6 is no hidden
// terminator but the rotation marker.
enum : int32_t {
  kCdSymEntNone = 0,     // placeholder, draws nothing
  kCdSymEntPoint = 1,    // point
  kCdSymEntLine = 2,     // line
  kCdSymEntArc = 3,      // arc
  kCdSymEntCircle = 4,   // circle
  kCdSymEntPoly = 5,     // polyline or polygon
  kCdSymEntTerm = 6,     // terminator
  kCdSymEntText = 7,     // text
  kCdSymEntLine2 = 8,    // line drawn in line type 2
  kCdSymEntRotMark = -6  // rotation marker: the angle and centre of a rotation
};

constexpr int kCdSymPolyMax = 20;   // points an element of type 5 holds
constexpr int kCdSymTermPts = 3;    // points a terminator element holds
constexpr int kCdSymListRoom = 20;  // elements a new element list has room for
constexpr int kCdSymListGrow = 10;  // elements it grows by

// The terminator types: 0 none; 1 to 9 arrow heads of three half-angles,
// open (1 to 3), closed (4 to 6) and filled (7 to 9); 10 an oblique
// stroke; 11 a circle; 12 a dot.
constexpr int kCdSymTermMax = 12;

struct JsCdSymPoint {
  double x, y;  // the point
};
struct JsCdSymLine {
  double x1, y1, x2, y2;  // start and end point
};
struct JsCdSymArc {
  double radius;      // radius
  double start, end;  // start and end angle, radians
  double cx, cy;      // centre
};
struct JsCdSymCircle {
  double cx, cy;  // centre
  double radius;  // radius
};
struct JsCdSymPoly {
  int32_t fill;                  // 1: a filled polygon
  int32_t closed;                // 1: the last point joins the first
  int32_t count;                 // points used, 0 to kCdSymPolyMax
  double pts[kCdSymPolyMax][2];  // the points (x, y)
};
// A terminator, and the rotation marker laid out as one (type 0, the
// angle, the centre as the first point).
struct JsCdSymTerm {
  int32_t trmType;               // terminator type 0 to 12
  double angle;                  // direction, radians
  double pts[kCdSymTermPts][2];  // 3 points for 1 to 9, 2 for 10, centre and rim point for 11 and 12
};
struct JsCdSymText {
  char font[kCdSymFontLen];  // font name ("" takes the default font)
  char text[kCdSymTextLen];  // the text
  uint8_t bold;              // bold
  uint8_t underline;         // underlined
  int32_t fontType;          // font type
  double height;             // character height
  double aspect;             // character aspect
  double spacing;            // character spacing
  double angle;              // radians
  double width;              // measured width
  double textHeight;         // measured height
  double x, y;               // anchor
};

// One element of a symbol's element list.
struct JsCdSymEnt {
  int32_t type;  // kCdSymEnt..., negative: hidden (but kCdSymEntRotMark)
  union {
    JsCdSymPoint point;    // 1
    JsCdSymLine line;      // 2 and 8
    JsCdSymArc arc;        // 3
    JsCdSymCircle circle;  // 4
    JsCdSymPoly poly;      // 5
    JsCdSymTerm term;      // 6 and -6
    JsCdSymText text;      // 7
  } u;
};

// Builds the element list of the symbol by kind: surface finish (1), weld
// (2), quadrant mark (4), weld bead (5), end treatment (6), in slot 4 of
// the current document (its active slot and bin put back on every path,
// JgOmActiveVBOFile -1 around the switch). Any other kind builds nothing
// and answers 0. 1 when the kind's evaluator fails: the elements it built
// stay in the record for CdSymFree.
TARVO_DB_API int CdSymEval(JsCdSym* sym);

// Creates the element list of the record's kind (room for 20, growing by
// 10), replacing a list it held (freed first). Other kinds: nothing, 0.
// 1 when the list cannot be made (the field then null).
TARVO_DB_API int CdSymEntListMk(JsCdSym* sym);

// Rotates one element by angle about (cx, cy): points, circles and texts
// their point (a text keeps its angle), lines both ends, arcs the centre
// with both angles turned and brought into [0, 2pi), terminators 1 to 9
// their three points and 10 its two (0, 11, 12 and the rotation marker
// keep theirs); polylines and other types are left. 0; 1 for a null
// element.
TARVO_DB_API int CdSymEntRotate(double angle, double cx, double cy, JsCdSymEnt* e);

// The direction angle of the vector from (ax, ay) to (bx, by) in [0, 2pi);
// 0 for a vector shorter than 1e-12 in both coordinates. 0; 1 for a null
// output.
TARVO_DB_API int CdSymVecAng(double ax, double ay, double bx, double by, double* angle);

// Fills the font layer's text attributes for a text element: cleared, the
// alignment words, the element's font type, bold and underline, its font
// (JgFnDefName when empty) in both font fields, aspect, spacing, height
// and direction (degrees), line spacing 1, slant 0, taper 1, scale 1. The
// position is the caller's to set. 0; 1 for a null argument.
TARVO_DB_API int CdSymTextBndl(const JsCdSymText* text, JsFnTextAttr* at);

// Copies a vector of points into a new core list of JsPoint (room for the
// vector's length, growing by 10). Throws JK::JkException
// ("tools/inc/StlTo", line 26) when the list cannot be made and (line 30)
// when a point cannot be stored, the list then freed. For use inside the
// library: a caller that answers a status catches it.
TARVO_DB_API JsListObj* CdSymListFromVec(const std::vector<JsPoint>& points);
