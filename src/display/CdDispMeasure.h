#pragma once
// On-screen measure annotations: the value text of a measure (precision,
// reference parentheses, prefixes, units, placeholders) and its drawing in
// screen-sized units through the display library (arrows, extension lines,
// arcs, leaders, texts and their backgrounds). Nothing is stored; every
// drawing call's non-zero answer (a pick hit or an escape) ends the
// annotation and is returned.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "disp/DispTypes.h"

// The longest value text, terminator included.
constexpr int kCdMeasureTextMax = 1024;
// The placeholders of custom texts.
inline constexpr const char* kCdMeasureValTag = "[Val]";
inline constexpr const char* kCdMeasureSymTag = "[JkX]c";
// Screen units: the gap is this share of the view's display size, the
// "too small" tolerance this many pixels, arcs overshoot by this share of
// the display size over the radius.
constexpr double kCdMeasureGapShare = 0.01;
constexpr double kCdMeasureSmallPx = 24.0;
constexpr double kCdMeasureOvershoot = 0.015;
// Sizes of arrow heads and the centre's marker cube.
constexpr double kCdMeasureArrow = 0.7;
constexpr double kCdMeasureCube = 0.5;
// The entry of JgDspPtrs that points to the small-annotation switch.
constexpr int kCdDspPtrSmallAnno = 38;

// The measure types with an on-screen form.
enum CdMeasureType : int {
  kCdMeasLinY = 1,        // along the frame's y axis
  kCdMeasLinX = 5,        // along the frame's x axis
  kCdMeasLinAligned = 9,  // along the measured points
  kCdMeasLinAngle = 13,   // at an angle (extra value 0, degrees)
  kCdMeasLin21 = 21,      // between three points
  kCdMeasLin25 = 25,
  kCdMeasRad31 = 31,  // radial
  kCdMeasRad35 = 35,
  kCdMeasRad39 = 39,
  kCdMeasDiameter = 44,
  kCdMeasAng48 = 48,  // angular
  kCdMeasAng52 = 52,
  kCdMeasAng56 = 56,
  kCdMeasAng60 = 60,
  kCdMeasLeader = 64,
  kCdMeasArc = 87,  // arc length
};

// Value texts. CdDispValFmtUnit: a text ending in "[Val]" loses it and gets
// the value (value / unitDiv unless isAngle; an angle then gets the degree
// symbol) with precision decimals; other texts are left. CdDispValFmtSym:
// each "[JkX]c" is replaced by the diameter symbol (scanning on after what
// was put in). Both keep within size bytes (a result that does not fit is
// cut); 0; 1 for a null text, a size below 1 or a unit divisor of 0 (the
// text untouched).
TARVO_DB_API int CdDispValFmtUnit(char* text, int size, int precision, int isAngle, double value, double unitDiv);
TARVO_DB_API int CdDispValFmtSym(char* text, int size);
// The value text a type shows: custom (when not empty) through both
// placeholders, else the value with the type's prefix and suffix ("R" for
// the radial types, the diameter and arc-length symbols for 44 and 87, the
// degree symbol after the angular types, "0.00" for an angle below 1e-12),
// in parentheses when ref is set. 0; 1 for a null out or size below 1.
TARVO_DB_API int CdDispValText(int type, int precision, int ref, double value, double unitDiv, const char* custom,
                               char* out, int size);

// The annotation of one measure type (pts: plane points x, y of the frame;
// extra: the type's further values; *out 1 once the type has an on-screen
// form, else 0). The points by type: linear 1, 5, 9, 13: the two measured
// points, the text point (13: extra[0] the angle in degrees); 21, 25: the
// measured points, a third point whose difference from the second is the
// direction, the text point; radial and diameter: centre, text point, the
// value the radius or diameter (radial: extra, when given, the arc's start
// and end angles, no arc while the start is 0); leader 64: its two points,
// custom the text; angular 48: the first line's two points, its side
// point, the second line's two points, its side point, the text point; 52
// and 56: the line's two points, the point choosing its end, the text
// point; extra, when given, the three flip flags (parallel lines: the legs
// of the line midway between them, at 0 or 180 degrees); 60: the vertex and the
// text point, extra the leg length and the two leg angles (radians); arc
// length 87: the centre and the text point, extra the arc's radius, start
// and end angle (radians; equal angles a whole turn; extension lines along
// the bisector, radial when they miss the dimension arc). 60 and 87 draw
// nothing without extra. font null is the default font; size the text size in
// points; colour null keeps the colour in force; background paints the
// text's background; textPlaced keeps the text point where it was given.
// The drawing's answer: 0, or the first non-zero answer of a drawing call;
// 0 with nothing drawn for a type without an on-screen form, a view
// without a pixel scale, or an annotation too small to show. 1 for a null
// out, or a null frame or points for a type that reads them.
TARVO_DB_API int CdDispValLabelDraw(int type, int precision, int ref, const char* font, double size,
                                    const DiColor* colour, int background, double value, double unitDiv,
                                    const char* custom, const JsMat3* frame, const double* pts, const double* extra,
                                    int* out, int unused, int textPlaced);
// The arc form of the angular annotation between two directions at the
// vertex: arrows, extension lines and the whole arc, no text.
TARVO_DB_API int CdDispNumLabelDraw(JsPoint vertex, JsPoint d1, JsPoint d2, double radius);
// A double-arrowed line between the two points, no text.
TARVO_DB_API int CdDispArrowLineDraw(JsPoint a, JsPoint b);
// The distance between the two points: the double-arrowed line with the
// length ("%.2lf") in the middle, in the default font. The drawing's
// answer; 0 with nothing drawn in a view without a pixel scale.
TARVO_DB_API int CdDispTextLabelDraw(JsPoint a, JsPoint b);
