#pragma once
// A drawing view's label objects on its sheet: the name label, the scale
// label and the separator line between them, and the label texts; their
// placement above or below the view, kept where the user placed them.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsView3;

// Which label CdView3GetLabel builds.
constexpr int kCdV3LblName = 0;    // the name label (label name with its prefix word)
constexpr int kCdV3LblScale = 1;   // the scale label
constexpr int kCdV3LblDetail = 2;  // the label of a detail boundary on the base view

// Role of a label object (its id of kind 5).
constexpr int kCdV3LblRoleName = 0;
constexpr int kCdV3LblRoleScale = 1;
constexpr int kCdV3LblRoleDetail = 2;
constexpr int kCdV3LblRoleLine = 3;
constexpr int kCdV3LblPlacedMark = 10;  // id kind 6: the user placed the text

constexpr double kCdV3LblGap = 6.0;  // sheet units between a view's box and its labels

// What the placement of one label text reads and gives.
struct JsV3LblText {
  int32_t exists;  // the text is made
  int32_t placed;  // in: an old text with the placed mark lends its location; out: the text carries the mark
  double loc[2];   // in: the old text's location (while placed); out: where the text goes
  double h;        // character height
  double aspect;   // character aspect
  double spacing;  // character spacing
  double angle;    // degrees
  double width;    // text box width (0 unless measured)
  double height;   // text box height (0 unless measured)
  double descent;  // how far the text box reaches below its base line (the name, stacked)
};

// Builds one label text of the view into a new string (*text, the caller
// frees it with JkMemFree): the name (with its prefix word, by the label
// format), the scale (by the scale format and prefix; empty for a format
// outside 0 to 5) or the detail-boundary label. Each is sized from the
// lengths of its parts. 0; 1 when the view cannot be read, the part is
// unknown or the text cannot be allocated (*text null).
TARVO_DB_API int CdView3GetLabel(JsObjHandle* view, int part, char** text);
// Places the name and scale texts of a view with the box (four doubles;
// an empty box is the view's origin): consumes the one-shot requests of
// the note location and alignment (10 or more: reduced by 10 in the
// record), keeps a placed text where it was and puts the other next to it,
// else places both afresh above (note location 0) or below the box. 0; 1
// for a null argument.
TARVO_DB_API int CdView3LabelPlace(JsView3* rec, const double box[4], JsV3LblText* name, JsV3LblText* scale);
// Regenerates the view's label objects from its record: label objects that
// no longer apply are deleted, the name and scale texts (class 76) made
// with their ids, added to the view's label group and placed, and for note
// alignment 2 the separator line between them; a detail view (type 21)
// gets its detail-boundary text. The dependent section views and a detail
// view of boundary kind 4 have none (0). 0; 1 at the first failure (the
// objects already made stay).
TARVO_DB_API int CdView3LabelRegen(JsObjHandle* view);
// The three anchor points (sheet) of a detail view's (type 21) label on its
// base view, where a broken base view draws them: the boundary point
// nearest the detail centre (the rectangle's nearest corner, the circle's
// point towards the centre, leftwards when the centres meet, or the nearest
// polygon point, the first on ties), the centre, and a point 2.0 beside it
// away from the first. 1 for another view, no base, another boundary kind,
// a polygon of fewer than two points or a failing read.
TARVO_DB_API int CdView3DtlAnchorPts(JsObjHandle* view, double pts[3][2]);
// Adds the object to the view's label group (made when it has none). 0; 1
// for another class or when the group cannot be made or grown (the view's
// field as before).
TARVO_DB_API int CdView3LabelAdd(JsObjHandle* view, int obj);
