#pragma once
// The generation of the break lines of a broken view: for every break its
// first line, its second line after the strip is removed and the centre
// line between, as line and curve objects in three geometry groups of the
// break-line object.
#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsApplTopTable;

// One end of a trimmed break line: where it crosses the part's outline.
struct JsV3BrkIsect {
  int32_t word;  // 0: kept for the clip that records it
  int32_t line;  // 4: line index: 2 x segment + 0 on the first line, + 1 on the second; curved 0 or 1
  double t;      // 8: parameter on that segment (0 to 1) or on the curve
  double p[2];   // 16: the point (sheet)
  double extra;  // 32: kept for the clip that records it
};
static_assert(sizeof(JsV3BrkIsect) == 40, "a crossing record is 40 bytes");

// How the lines of one break stop short beyond the part's outline (a
// list of them in break order, given to CdV3GenBrkln).
struct JsV3BrkTrim {
  uint32_t trim1;        // 0: the first line is trimmed
  int32_t trim2;         // 4: the second line is trimmed
  uint32_t kind;         // 8: 2: the lines are always clipped by the view box
  uint32_t filler;       // 12: zero
  JsV3BrkIsect ends[4];  // 16: first line start, end; second line start, end (the second at its drawn place)
};
static_assert(sizeof(JsV3BrkTrim) == 176, "a trim record is 176 bytes");
constexpr int kCdV3BrkTrimBox = 2;  // the trim kind that always clips by the box

// The trimmed ends of a break line of n points (offset point last; d the
// removed vector of the drawn second line) moved 5.0 further out along the
// line, starts backward and ends forward, and found again on the line:
// segment and parameter where a probe perpendicular to the line through
// the moved point crosses it, the line's end when none does. A curved
// break's ends are kept. 1 for a null argument or fewer than three points.
TARVO_DB_API int CdV3BrkLnTrimPnts(int n, const double* pts, int curved, const double d[2], JsV3BrkTrim* trim);
// The order of crossings: by line index, then parameter (qsort style).
TARVO_DB_API int CdV3BrkIsectCmp(const void* a, const void* b);
// 1 when the point of break j (sheet, list in sheet units), carried back to
// the unbroken view over the breaks before j and taken into the model by
// the view matrix (x, y, 0), lies on the part's faces looked at along the
// matrix's z axis (within the point tolerance); 0 otherwise, also when it
// cannot be told.
TARVO_DB_API int CdV3BrkPntOnPart(JsListObj* list, int j, const double p[2], const JsMat3* mat, JsApplTopTable* faces);
// The crossings of break j's lines (a list of JsV3BrkIsect, sorted here)
// taken in order into its trim record: a crossing on the part of a line not
// trimmed yet sets both its ends and marks it trimmed; a later one widens
// the start or end (by line index, then parameter). 1 for a null trim.
TARVO_DB_API int CdV3BrkLnTrimUpd(JsListObj* list, int j, JsListObj* isects, const JsMat3* mat, JsApplTopTable* faces,
                                  JsV3BrkTrim* trim);

// Regenerates the geometry of every break of the view (box: the view's
// limits on the sheet): each break's points in the box widened by the
// point tolerance, a 2D line per segment (or a NURBS curve through the
// S-curve points) in new groups for the first line, the second line (moved
// by the gap vector for the first break, by the removed vector for later
// ones, then back by the break's own translation) and the centre line;
// cut at the strips of the earlier breaks, by the following breaks and by
// the box enlarged around the lines; labelled for the view and blanked on
// a layer that is off. A break layer of -3 takes the given layer, written
// to the break line. Each break's old groups go; a failed break keeps no
// groups (its variables 326 to 328 are -1) and the run goes on. A trim
// list with one record per break (its element size that of JsV3BrkTrim)
// makes trimmed lines stop 5.0 beyond their ends (CdV3BrkLnTrimPnts): the
// segments outside them are left out (a curved line is cut to its ends'
// parameters); the full flag ignores it. The crossings the clip at the
// following breaks records on them update their trim records
// (CdV3BrkLnTrimUpd with the view matrix and the part's faces).
// Returns the first failure (0 when the view has no breaks). 1 with
// nothing changed when the handle is no view or a service the run needs
// is not installed (logged).
TARVO_DB_API int CdV3GenBrkln(JsObjHandle* view, int full, JsListObj* trims, double xmin, double xmax, double ymin,
                              double ymax, const JsMat3* mat, JsApplTopTable* faces, int layer);
