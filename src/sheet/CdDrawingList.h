#pragma once
// The drawings of a sheet: activating one, listing them and their views,
// deleting one with a successor, their notes, labels, paper background and
// shadow, the paper's display, the sheet of a drawing format, showing the
// active drawing, its scale and the sheet's projection method. Unless a line
// says otherwise these work in the drawing root bin (bin slot 4) and put the
// previous slot back on every path.
#include <cstdint>

#include "DbApi.h"
#include "access/CdIo.h"
#include "om/OmTypes.h"

// The host's function 162 (JsObjHandle* drawing, int code), told what
// happened to a drawing when the host provides it.
constexpr int kCdAppDrawingEvent = 162;
enum JeCdDrawingEvent : int {
  kCdDwgEventActivated = 1,
  kCdDwgEventDataApplied = 2,
  kCdDwgEventCreated = 3,
  kCdDwgEventDeleted = 4,
};

// Makes drawingIndex the sheet's active drawing: the drawing active before
// (when it is a live drawing) is deactivated (message 34, 1), the new one
// activated (message 34, 0) with the target-update switch set for the call,
// the sheet's variable 242 set, the display shown the drawing's view (or
// zoomed to all), the host told (162, code 1). 0 at once when it is active
// already. 1 when the active drawing cannot be read or a step fails (the
// steps done stay).
TARVO_DB_API int CdDrawingActiveSet(JsObjHandle* sheet, int drawingIndex);
// The drawings of the drawing folder (folders descended) in a new array the
// caller frees (JkMemFree); a sheet without drawings gives one element, the
// sheet. *outCount 0 and *outArray null first; 1 for a handle that is no
// sheet or a folder that cannot be listed.
TARVO_DB_API int CdDrawingListGet(JsObjHandle* sheet, int* outCount, int** outArray);
// The drawing views of a sheet's or a drawing's view group (variable 66)
// in a new array the caller frees; no group: 0 and nothing. 1 when the
// variable cannot be read or the listing fails.
TARVO_DB_API int CdDrawingViewListGet(JsObjHandle* object, int* outCount, int** outArray);
// Deletes a drawing with its net and names a successor. A sheet given (a
// document without drawings) first moves its content into a new drawing,
// which is deleted instead (when the move fails the sheet's index is used).
// The host is told (162, code 4); the only drawing gone, a default drawing
// is made (162, code 3) and the display zoomed to all; the active drawing
// gone, the next one of the list (the previous one for the last) becomes
// active. 1 when the drawings cannot be read, the deletion fails (nothing
// deleted), the new default drawing cannot be made or the successor cannot
// be activated.
TARVO_DB_API int CdDrawingDelete(JsObjHandle* sheet, int drawingIndex);
// The note of an object: message 81 with the text in word 1 (set) or the
// buffer in word 2 (get); the object's answer (a class without the message:
// non-zero).
constexpr int kCdMsgDrawingNote = 81;
TARVO_DB_API int CdDrawingNoteSet(JsObjHandle* object, const char* text);
TARVO_DB_API int CdDrawingNoteGet(JsObjHandle* object, char* buffer);
// A label variable of a drawing (the next view labels 246 to 248): object
// null means the active target's sheet, a sheet means its active drawing,
// any other object is taken as it is. A sheet without drawings answers "A"
// (32 bytes). 1 when the object cannot be resolved or the variable read.
TARVO_DB_API int CdDrawingLabelGet(JsObjHandle* object, int variable, char* out);
// Sets a label variable on a drawing (any other object: its active
// drawing) unless text is empty; an object that resolves to no drawing, or
// an empty text, changes nothing and answers 0. 1 when resolving or setting
// fails.
TARVO_DB_API int CdDrawingLabelSet(JsObjHandle* object, int variable, const char* text);
// The paper background: a sheet's active drawing's, a drawing's variable
// 172; anything else (null included) the default: bytes 0, 0, then five
// times 239, 237, 237 into the first 17 bytes (the rest of out as it was).
// Not in the root bin: in the active bin.
constexpr int kCdDwgBgDefaultBytes = 17;
TARVO_DB_API int CdDrawingBgGet(JsObjHandle* object, JsIoRec288* out);
// The paper-shadow flag: 0 while the display's no-shadow setting is on or
// printing is active; else a sheet's active drawing's or a drawing's
// variable 253; anything else 1. Not in the root bin: in the active bin.
TARVO_DB_API int CdDrawingshdwGet(JsObjHandle* object, uint8_t* outFlag);
// The paper of the sheet's active drawing, when its background shows one
// (first byte not 0), handed to the display's paper callback with the
// drawing's extents (variable 4) and shadow flag (CdDispPubCallback with
// kCdDispCbPaper and a JsCdPaperDisp). The display argument is not read.
constexpr int kCdDispCbPaper = 1;
struct JsCdPaperDisp {
  const JsIoRec288* bg;  // the paper background record
  double ext[4];         // the drawing's extents x0, x1, y0, y1
  int32_t shadow;        // the shadow flag
};
TARVO_DB_API int CdSheetPaperDisp(JsObjHandle* sheet, int displayArg);
// 1 when the active target is a sheet whose active drawing (variable 242)
// is above 0, else 0.
TARVO_DB_API int CdSheetContainDrawing();
// The sheet of a drawing block (class 171) or border (class 170): the
// parent of its parent (CdDrawingGetShtPar). *outSheet -1 and 1 otherwise.
TARVO_DB_API int CdDarwingFmtGetSheet(int formatIndex, int* outSheet);
// Shows the active drawing of the active target's sheet: the drawing's
// view matrix and zoom animated to from the current view (which is pushed
// first); without a view of its own the display zooms to all (0). 1 (zoom
// all) when the active drawing cannot be read.
TARVO_DB_API int CdDrawingSetView();
// The scale of the sheet's active drawing (variable 2), 1.0 first. 1 when it
// cannot be read.
TARVO_DB_API int CdActDrawingGetScale(JsObjHandle* sheet, double* outScale);
// The projection method of the active target's sheet (variable 257); a
// value other than 1 or 2 is the active drafting standard's. 1 when the
// variable cannot be read.
TARVO_DB_API int CdSheetProjectMethoGet(int* outMethod);
