#pragma once
// System glyphs no object owns: datum-like points, arrows, axes and planes
// with their text labels, the command cube and the rotation arrow. Each
// answers whether it was hit while the display picks.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "pick/CdPickRec.h"

// Glyph kinds of CdDispGlyphDraw.
enum CdGlyphKind : int {
  kCdGlyphPoint = 1,
  kCdGlyphArrow = 2,
  kCdGlyphAxis = 3,
  kCdGlyphPlane = 4,
  kCdGlyphPoint2 = 6,
  kCdGlyphPlane2 = 7,
  kCdGlyphPlane3 = 8,
  kCdGlyphAxis2 = 9,
  kCdGlyphAxis3 = 11,
};
// Size factors of selected and other glyphs (of the frame-scaled view size).
constexpr double kCdGlyphSelFactor = 0.4875;
constexpr double kCdGlyphFactor = 0.65;
// The font of glyph labels and the size their counter is added to.
inline constexpr const char* kCdGlyphFont = "@Arial Unicode MS";
constexpr int kCdGlyphLabelSize = 15;

// Draws a glyph of a kind (above; any other kind draws nothing) with its
// geometry geom, a 3 x 4 matrix of rows whose last column is the origin (for
// an arrow: its first column the start point, its second the end point), in
// the colour environment's glyph colour (selected: the selected-glyph colour
// and size; hilite non-zero: the highlight colour), width 1 for a selected
// point, arrow or plane and 2 otherwise, marker style 3 for points. With a
// placement matrix the whole drawing is placed by it. Nothing is drawn in
// the display's draw kind 5. A hit while pick is given and wants the point
// stores the picked point in it (a point's origin with the view's matrix, the
// segment's nearest point, the plane's projected point); then the label, when
// given, at the glyph's origin. Non-zero when the glyph was hit.
TARVO_DB_API int CdDispGlyphDraw(char hilite, int selected, int kind, const double* geom, const JsMat3* matrix,
                                 JsPickRec* pick, const char* label);
// Draws text as a system text at anchor, padded to "   text  " when shorter
// than six characters and " text  " otherwise, in kCdGlyphFont with the
// active layer's wire attribute and the highlight level 0 for the call;
// each label raises the display's label counter, and its two sizes are
// kCdGlyphLabelSize plus the counter. 0 drawn; 1 for no text (null or
// empty), a null anchor or memory refused (nothing drawn, the counter kept).
TARVO_DB_API int CdDispGlyphLabel(const float anchor[3], const char* text);
// The twelve edges of the cube of edge size centred on the origin, as
// segments; once an edge was hit, each later edge's nearest point goes
// into the pick data while they want one and (after the first edge) hold
// none. Non-zero when hit.
TARVO_DB_API int CdDispCubeDraw(double size, JsPickRec* pick);
// The rotation arrow about axis at origin: in the frame of z axis axis (its
// x axis perpendicular, JkV3PerpUnit), with L 0.06 times the view size, the
// arc of radius L from 0 to 3 pi / 2 and, when it answered 0, its head, the
// triangle (0, -0.85 L), (0, -1.15 L), (0.25 L, -L), as three segments up to
// the first non-zero answer. The display's answer; 0 and nothing drawn for
// an axis without a perpendicular (zero or not finite); 1 (logged) for a
// null argument.
TARVO_DB_API int CdDispArrowDraw(const double origin[3], const double axis[3]);
