#pragma once
// The geometry of linear dimensions: horizontal, vertical, along a
// direction, aligned with their two points, between two lines or a line
// and a point, and symmetric about an axis, each built from the extension
// lines and the dimension line between their feet, with the text turned to
// the style's orientation.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The text orientations of the attribute record (txtPosMode) the linear
// builders tell apart.
enum : int {
  kDmTxtHorz = 1,    // horizontal text
  kDmTxtUp = 2,      // along the line, reading up
  kDmTxtDown = 3,    // along the line, reading down
  kDmTxtAlong = 4,   // along the line
  kDmTxtAcross = 5,  // perpendicular to the dimension line
};
// The text-above bit of a text block's placement code (frameFlags).
constexpr int32_t kDmTxtAboveBit = 2;

// The horizontal dimension of p0, p1 through the location: the extension
// lines measured along x (dmExtLnPairMk, direction and rotation 0), then
// the dimension line between the feet (dmDimLnGeomMk) with no landing, the
// text at pi / 2 for text orientation 5 and 0 otherwise, sym the symmetric
// flag. Also reached as dmLinDimHorzMk. 0; 1 when a builder fails (what was
// written stays for the frame to release).
TARVO_DB_API int dmHorzDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                                 const JsDmBreaks* breaks, int sym, JsDimWork* work);
// The vertical dimension (measured along pi / 2): frame rotation and text
// angle by the text orientation (1 and 5: 3 pi / 2 and 0, the text-above
// flag and bit cleared for the rest of the evaluation, 1 with a bent
// leader; 2 and 4: 3 pi / 2 and pi / 2; 3: pi / 2 and 3 pi / 2; others 0
// and 0). Also reached as dmLinDimVertMk. 0; 1 when a builder fails.
TARVO_DB_API int dmVertDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                                 const JsDmBreaks* breaks, int sym, JsDimWork* work);
// The dimension measured along `dir` (radians, normalised here): within
// 1e-8 of 0 or pi the horizontal builder, of pi / 2 or 3 pi / 2 the
// vertical one; else the frame turned by the angle that brings the
// direction onto the x axis and the text kept readable (orientation 1
// horizontal with a bent leader, 5 across the line, both never above it).
// The text-above flag is as on entry on every path. Also reached as
// dmLinDimAngMk. 0; 1 when a builder fails.
TARVO_DB_API int dmDirLnrDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                                   double dir, const JsDmBreaks* breaks, JsDimWork* work);
// The aligned dimension of p0, p1: points with the same y within 1e-6 the
// horizontal builder, with the same x the vertical one; else as
// dmDirLnrDimGeomMk along the direction of p0 -> p1; the text-above flag
// as on entry on every path. 0; 1 when a builder fails.
TARVO_DB_API int dmAlnDimGeom(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                              const JsDmBreaks* breaks, JsDimWork* work);
// The geometry of a member of a chain set by its type: 3 horizontal, 7
// vertical, 11 aligned, 15 and 19 along `dir`; other types draw nothing
// (0). 0; 1 when the builder fails.
TARVO_DB_API int dmChainDimGeom(JsDimAttr* attr, int type, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                                double dir, const JsDmBreaks* breaks, JsDimWork* work);
// The geometry of a member of a baseline set by its type: 2 horizontal, 6
// vertical, 10 aligned, 14 and 18 along `dir` (the chain member's geometry
// of the next type); other types draw nothing (0). 0; 1 when the builder
// fails.
TARVO_DB_API int dmBaseDimGeom(JsDimAttr* attr, int type, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                               double dir, const JsDmBreaks* breaks, JsDimWork* work);

// The dimension between two lines (type 21) or a line and a point (25, the
// second line a unit segment through the point parallel to the first),
// the type in the second line's line-type word: measured across the first
// line; the text angle by the orientation (a vertical first line: pi / 2
// for 5, else 0, no landing; 1 and 5 clear the text-above flag and bit for
// the rest of the evaluation); with orientation 1 a bent leader, the feet
// found again towards its landing. 0; 1 when a step fails.
TARVO_DB_API int dmLnLnDimGeomMk(JsDimAttr* attr, const JsDmLine* l1, const JsDmLine* l2, const JsPoint2* loc,
                                 const JsDmBreaks* breaks, JsDimWork* work);
// The feet of the dimension between two lines on them: the location (moved
// off the line by the text's lift when the text is above it) projected on
// each; a foot outside its segment gets an extension line from the nearer
// end (type 21), and on the second line of type 25 from the point unless
// the foot is the point itself (parameter exactly 0.5). 0; 1 for a null
// argument, a line without length or a failing extension line.
TARVO_DB_API int dmLnLnExtLnMk(const JsDimAttr* attr, const JsDmLine* l1, const JsDmLine* l2, const JsPoint2* loc,
                               const JsDmBreaks* breaks, double dir, double textAngle, JsDimWork* work, JsPoint2* foot1,
                               JsPoint2* foot2);
// The symmetric dimension from p0 to its mirror point m: no snapping to
// the baseline spacing (the default spacing flag off for the call), the
// horizontal or vertical builder when m shares p0's y or x within 1e-6,
// else along p0 -> m; symmetric flag 1 throughout. The text-above and
// spacing flags are as on entry on every path. 0; 1 when a builder fails.
TARVO_DB_API int dmSymLnrDimGeomMk(JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* m, const JsPoint2* loc,
                                   const JsDmBreaks* breaks, JsDimWork* work);
