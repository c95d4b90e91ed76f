#pragma once
// The accessors of a drawing (class 169): its template and configuration
// names, its active view, the content groups it takes over, its view
// matrix, its format groups (the border and the blocks) and the sketch of
// a format object.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdDwgTemplateBytes = 256;  // the template name as read
constexpr int kCdDwgAccessWrite = 1;      // the mode of the name accessors that writes

// The template name. Mode 1 writes text: the same name changes nothing,
// else the drawing is touched (failure 1) and renamed. Any other mode reads
// it, refreshed, into text (up to 256 bytes with its end); a name that
// cannot be refreshed leaves text untouched. 1 for a handle that is no
// drawing (reported).
TARVO_DB_API int CdDrawingTemplateName(JsObjHandle* drawing, int mode, char* text);
// The 32-character configuration name. Mode 1 writes text (unchanged:
// nothing; else touched first, failure 1); any other mode clears text and
// copies the name. 1 for a handle that is no drawing, and in mode 0 text
// is cleared as well.
TARVO_DB_API int CdDrawingConfigName(JsObjHandle* drawing, int mode, char* text);
// The active view: a stored 0 as 0; a positive stored index when it names a
// live, active drawing view, else -1; a negative answer becomes the first
// member of the view group when fallback is set and the group exists. -1
// for a handle that is no drawing.
TARVO_DB_API int CdDrawingGetActiveView(JsObjHandle* drawing, int fallback);
// Checks and touches the drawing and stores view unchecked; 1 on failure.
TARVO_DB_API int CdDrawingSetActiveView(JsObjHandle* drawing, int view);
// Checks and touches the drawing and stores the ten group indices in the
// record's order: geometry, dimensions, texts, hatches, symbols, views, 2D
// groups, equations, tables, tenth group. 1 on failure, nothing stored.
TARVO_DB_API int CdDrawingGeomSet(JsObjHandle* drawing, const int32_t groups[10]);
// The view matrix kept for the page and its zoom: read (write 0), or stored
// after the drawing is touched (failure 1, nothing stored). 1 for a handle
// that is no drawing.
TARVO_DB_API int CdDrawingViewMat(JsObjHandle* drawing, int write, JsMat3* matrix, double* zoom);
// The border: *border := the first member of the border group ({-1} first
// and when there is none); 1 unless one was found.
TARVO_DB_API int CdDrawingBorderGet(JsObjHandle* drawing, JsObjHandle* border);
// The first block of the block group whose kind (its byte variable 13) is
// kind: *block := it ({-1} first); 1 when none matches.
TARVO_DB_API int CdDrawingBlockGet(JsObjHandle* drawing, int kind, JsObjHandle* block);
// Check and touch the drawing, then delete the border group or the block
// group with their nets (the field -1 afterwards); 1 on failure.
TARVO_DB_API int CdDrawingBorderClear(JsObjHandle* drawing);
TARVO_DB_API int CdDrawingBlocksClear(JsObjHandle* drawing);
// A format group: which 0 the border group, 1 the block group (another: 1).
// Read (write 0): *index -1, then the group. Write: the drawing touched, the
// group *index stored and the drawing made the parent of each of its
// members; 1 when a member cannot be re-parented (the group stays stored).
constexpr int kCdDwgFmtBorder = 0;
constexpr int kCdDwgFmtBlocks = 1;
TARVO_DB_API int CdDrawingFmtGrpIdx(JsObjHandle* drawing, int which, int write, int* index);
// The sketch (class 70) of a border or block object: its variable 244.
// *out := {-1} first; 1 when it is below 1 or names no sketch.
TARVO_DB_API int CdDrawingFormatProfGet(int formatIndex, JsObjHandle* out);
