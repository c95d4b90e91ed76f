#pragma once
// The blanking log, the blanking of one object by its layer or on a utility
// request, and the switches of blanking and point clouds.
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
