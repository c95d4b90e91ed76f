#pragma once
// Small operations on single objects: inherited attributes and
// descriptions, copies with the mapping of UIDs and labels switched off,
// the custom-feature, hole-callout, datum-display and configuration
// assembly-mode answers, and the sketch an input refers to.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The custom feature being edited (below 1 none), the part it is edited in
// and that part's file.
extern TARVO_DB_API int JgCustomFtrIdx;
extern TARVO_DB_API int JgCustomPartIdx;
extern TARVO_DB_API char JgCustomFile[256];
// Copy switches, normally 0: no mapping of feature UIDs, of labels.
extern TARVO_DB_API int JgFtrUidMapDisable;
extern TARVO_DB_API int JgCdLblMapOff;

// Deletes obj's attribute of inheritance type `type` (its low 16 bits) and,
// unless a feature is being regenerated, the attribute's active profile
// entity. No such attribute: 0. 1 on failure.
TARVO_DB_API int CdDelAttrib(JsObjHandle* obj, int type);
// Deletes it only when it has a profile entity (index 1 or more), which
// stays. 0 also when there is none; 1 on failure.
TARVO_DB_API int CdDelAttribWithPent(JsObjHandle* obj, int type);

// The description: a string object of kind 111 attached with inheritance
// type 3, read back as at most 95 characters.
constexpr int kCdDescriptSize = 96;
// text (kCdDescriptSize bytes) := the description, empty when there is none;
// 0, or kCdDescriptNone (an answer, not logged) without a description.
constexpr int kCdDescriptNone = 1;
TARVO_DB_API int CdDescriptGet(JsObjHandle* obj, char* text);
// Replaces the description with text; a null or blank text removes it. The
// new one is made before the old one goes, so a failure keeps the old text.
TARVO_DB_API int CdDescriptSet(JsObjHandle* obj, const char* text);

// 1 for a dimension that is a hole callout (its variable 110 is 76 and its
// feature's variable 209 is 4), else 0.
TARVO_DB_API int CdHoleCallIsDim(JsObjHandle* dim);

// The object manager's copies with, for the call only, JgFtrUidMapDisable
// (flags bit 1), JgCdLblMapOff (bit 2) and JgUidDisable (bit 4) raised; the
// copy's result.
constexpr int kCdCpyNoFtrUidMap = 1;
constexpr int kCdCpyNoLblMap = 2;
constexpr int kCdCpyNoUid = 4;
TARVO_DB_API int CdCpyObj(int flags, int srcSlot, JsObjHandle* h, int dstSlot, int* newIdx);
TARVO_DB_API int CdCpyObj(int flags, int srcSlot, int index, int dstSlot, int* newIdx);
TARVO_DB_API int CdCpyLstObj(int flags, int count, int srcSlot, const int* src, int dstSlot, int* copies);

// 1 when a custom feature is being edited in the target part of the target
// file, else 0.
TARVO_DB_API int CustomIsActive();
// set 1: the mode := 1 when *flag is 1, else 0. Any other set: *flag := the
// mode (1 at load). 0 (1 for a null flag).
TARVO_DB_API int CdConfigurationAssyMode(int set, int* flag);
// Whether datum extents are shown: in a 2D-sketch target the display's
// sketch bit, elsewhere its model bit. 0 or 1.
TARVO_DB_API int CdChkDtmExtDisp();
// *sketch := the sketch (or other last path entry) that input refers to,
// -1 first; slot 0 stays active. 1 when the path cannot be had or is
// shorter than 2 entries.
TARVO_DB_API int JkInpPrfIdx(int input, int* sketch);
