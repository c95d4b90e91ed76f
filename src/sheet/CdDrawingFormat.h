#pragma once
// The format of a drawing: its border and up to three blocks (title,
// additional list, code list) made from template files or replaced from a
// template document, the regeneration of their texts, the preview bitmap
// of a sheet and the small tests on the active target.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "sheet/CdDrawingBorder.h"

constexpr int kCdFmtTemplBytes = 256;  // a block template name as exchanged
constexpr int kCdFmtBlocks = 3;        // title, additional list, code list

// The format configuration of a drawing: the border's attribute record
// (zero without a border) and each block's template name (empty when the
// block is missing). 1 at once for a null border output; 1 when a block's
// template name cannot be read.
TARVO_DB_API int CdDrawingGetFmConf(JsObjHandle* drawing, JsDrawingBorderAt* border,
                                    char names[kCdFmtBlocks][kCdFmtTemplBytes]);
// Makes the drawing's format: the border from the record when one is given
// (its doubles at 40..64 the block offsets, else 0), then the title, the
// additional-list and the code-list blocks whose names are not empty, each
// from its template file; the first failure ends it (1). The bins of slots
// 1 and 2 and the active slot are put back on every path.
TARVO_DB_API int CdDrawingCreateFormat(const JsDrawingBorderAt* border,
                                       const char names[kCdFmtBlocks][kCdFmtTemplBytes], JsObjHandle* drawing);
// Makes one block of a kind (0 to 2) from the drawing template named in
// the kind's template file ("Templates_Title", "Templates_Additional_List",
// "Templates_Code_List"): the template drawing's block of that kind copied
// into the drawing, named, its template name stored, and placed on the
// drawing's paper by the offsets {top, right, bottom, left}. 1 when the
// kind, the file, the template (alert 105 with its name) or a step fails.
TARVO_DB_API int CdDrawingFmtBlockMake(const char* templ, int kind, const double offsets[4], JsObjHandle* drawing);
// Moves a format sketch by a pure translation so that the corner of its
// geometry box (1 (x1, y0), 2 (x1, y1), 3 (x0, y1), 4 (x0, y0)) lands on
// (x, y). 1 for another corner or when the box or the move fails.
TARVO_DB_API int CdFormatProfPlace(double x, double y, int corner, JsObjHandle* sketch);
// Replaces the drawing's format from the drawing template named in the
// template document (JgCdTemplates): with whole set the template drawing is
// copied as a whole and *drawing becomes the copy; else its border and
// blocks replace the drawing's, with its extents and size name. Then the
// format objects get their default names and the texts are updated. 0, or
// 1 (a blank name at once, the targets untouched); the slots' bins and the
// active slot are put back on every path.
TARVO_DB_API int CdDrawingTemplateReplace(int whole, const char* name, JsObjHandle* drawing);
// 1 when the active target is a sketch whose parent is a drawing border or
// block (in the root bin); else 0.
TARVO_DB_API int CdDrawingFormatVarState();
// Regenerates the texts of format sketches: the target's when it is one,
// else every format sketch of a sheet target (message 101 to their texts,
// the display buffers of the active file cleared). 0; 1 for another target
// or when the sketches cannot be listed.
TARVO_DB_API int CdDrawingFormatRegen();
// Writes the preview bitmap of a sheet ("preview.bmp" in the user files
// folder): its extents widened by 20 on every side, rendered off screen
// (width, height, the third argument passed on as the mode, here unused).
// path (260 bytes) receives the file's path. The display library's status;
// 1 when the sheet's extents cannot be read or the path would not fit (no
// file written). The active slot is put back.
TARVO_DB_API int CdDrawingPreview(int width, int height, int third, JsObjHandle* sheet, char* path);
constexpr int kCdPreviewPathBytes = 260;
// Clears *flag when the active target is a sketch whose parent is a
// drawing view or a drawing (their sketches keep the page's placement).
TARVO_DB_API int CdProfGeomTrans(int* flag);
