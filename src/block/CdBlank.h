#pragma once
// The blanking log, the blanking of one object by its layer or on a utility
// request, and the switches of blanking and point clouds.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Blank and unblank operations are logged while this is non-zero (1 at
// load).
extern TARVO_DB_API int JgCdBlankLog;
// Automatic play of blanking steps; point-cloud thinning keeps points.
extern TARVO_DB_API int JgCdPlayAuto;
extern TARVO_DB_API int JgPointThinKeep;
// Face traversals of point-index meshes visit iso curves only.
extern TARVO_DB_API int JgTravFaceIsoOnly;
// Set for the length of a blank request on a part: objects whose variable
// 75 is set are not unblanked.
extern TARVO_DB_API int JgNoUnblank;
// Set by the blank handlers when an assembly's visibility changed.
extern TARVO_DB_API int JgAsmVisChanged;

// Blank display modes of an object (CdObjGetMode, CdObjSetMode).
constexpr int kCdBlankModeShown = 0;
constexpr int kCdBlankModeBlanked = -1;
constexpr int kCdBlankVarKeep = 75;  // an object variable: not unblanked while JgNoUnblank is set
constexpr int kCdBlankReqShow = 1;   // the mode byte of an unblank request
// Object filter codes of blank requests: the object's class, its variable
// 304 reading 0.
constexpr uint8_t kCdBlankFiltClass = 3;
constexpr uint8_t kCdBlankFiltVar304 = 82;

// Sets the blanking-log state (0 off) and gives the previous one in
// previous when that is not null; 0.
TARVO_DB_API int CdBlankLog(int state, int* previous);
// blanked := 0; when the object's attributes carry a layer that is not
// visible, the object is blanked (mode -1) and blanked := 1. 1 when the
// attributes cannot be read (the object untouched) or the mode cannot be
// set.
TARVO_DB_API int CdBlankIfLayerOff(JsObjHandle* obj, int* blanked);
// Unblanks and draws obj: without force an object kept by its variable 75
// (while JgNoUnblank is set) or hidden for another reason (a mode below -2,
// otherwise) stays as it is. changed becomes 1 when the object is shown. 1
// when the mode cannot be read or set (nothing drawn).
TARVO_DB_API int CdBlankUtil(JsObjHandle* obj, int force, int* changed);

// Sheets take the whole-sheet walk of a blank request while this is set
// (CdBlankAll sets it for a layer request and modes -2 and -3).
extern TARVO_DB_API int JgCdBlankWholeSheet;

// A blank request over everything the active target holds: mode 0 blanks,
// 1 unblanks, -1 blanks without an undo entry, -2 follows the layer's
// visibility, -3 (like -2) selects the whole-sheet walk; layer 0 to 255
// limits it to that layer (any other value: every object). The request is
// message 65 with an object filter (the mode in its nameNoCase byte, code 7
// with the layer) sent through CdBlankTravTarg, bracketed by the
// application's function 163 (1, then 0), escape polling and, unless
// noRedraw, a redraw with display updates off. With a layer and a mode
// other than -1 undo recording is off for the walk and one undo step is
// recorded after it: -31 when the layer's objects are shown (mode 1, or -2
// on a visible layer), -30 otherwise (its failure answers 1). The target's
// assembly-owned attributes are rebuilt when a handler reports a change of
// an assembly's visibility; the display's buffers of the target's file are
// cleared. 1 when the target cannot be activated (nothing changes); else
// the walk's status. The switches, the recording switch, escape polling and
// the redraw bracket are restored on every way out; what the walk changed
// before a failure stays.
TARVO_DB_API int CdBlankAll(int mode, int layer, int noRedraw);
// Sends the request msg through the target's collections: a part's through
// JgCdBlankCalls.partTrav, a 2D sketch's datums, geometry, dimensions,
// constraints, hatches, traces, texts, symbols, rich texts and blocks, a 3D
// sketch's datums, geometry, dimensions, constraints and planes, a sheet's
// through JgCdBlankCalls.sheetTrav (the whole-sheet walk while
// JgCdBlankWholeSheet is set), any other target's dependents. The first
// failing walk's status; 1 (logged) without a target or a walk.
TARVO_DB_API int CdBlankTravTarg(int mode, JsObjMsg* msg);
// The dimensions of a 2D (class 70) or 3D sketch (192): mode 0 blanks and 1
// unblanks those of class 77 whose owner is no manufacturing-information
// entity, 2 unblanks those whose variable 304 is also 0, 3 offers each to
// CdProfUnblankDimCb. The walk's status; 1 for another class or mode.
TARVO_DB_API int CdProfBlankDim(JsObjHandle* sketch, int mode);
// A dimension (class 77) the application's function 169 accepts (answers 0
// for the parent's index, -1 and the dimension's label number or -1) is
// unblanked and drawn, unless it is hidden for another reason (a mode below
// -2) while JgNoUnblank is 0, or kept by its variable 75 while JgNoUnblank
// is set. 0 for other objects or without the function; 1 when the mode
// cannot be read or set.
TARVO_DB_API int CdProfUnblankDimCb(JsObjHandle* h, JsObjMsg* msg);
