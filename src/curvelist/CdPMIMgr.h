#pragma once
// The manufacturing-information manager (class 189): the one object of a part
// that owns its 3D annotations: entity groups by type, the tool dimensions,
// the eight standard annotation views and further views; traversals by type.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdPMIMgrClass = kCdClsPMIMgr;
constexpr int kCdPMIMgrRevision = 0;
constexpr int kCdPMIMgrSize = 136;
constexpr int kCdPMIMgrStdViews = 8;     // views made with a manager
constexpr int kCdPMIMgrViewMsg0 = 1938;  // message-file number of the first view's name
constexpr int kCdPMIMgrAllTypes = 63;    // a type mask choosing every entity group
constexpr int kCdPMIMgrToolDims = -1;    // a type mask choosing the tool dimensions alone
// View-mask bits.
constexpr int kCdPMIMgrStdGroup = 1;   // the standard views
constexpr int kCdPMIMgrMoreGroup = 2;  // the further views

// Variables of message 27 that the manager answers.
constexpr int kCdPMIMgrVarViewKind = 37;   // 68
constexpr int kCdPMIMgrVarB99 = 47;        // byte 99
constexpr int kCdPMIMgrVarMoreViews = 53;  // 60, read only
constexpr int kCdPMIMgrVarI88 = 77;        // 88
constexpr int kCdPMIMgrVarText = 248;      // text 104 (32-byte limit)
constexpr int kCdPMIMgrVarTime = 315;      // 80, read only
constexpr int kCdPMIMgrVarPickRndr = 353;  // byte 98; a set clears byte 99
constexpr int kCdPMIMgrVarToolDims = 516;  // 56

// The stored record (revision 0, 136 bytes).
struct JsCdPMIMgr {
  int32_t version;       // JgCadVersion at creation
  int32_t grp1;          // group of entities of type 1
  int32_t grp2;          // type 2
  int32_t grp4;          // type 4
  int32_t grp8;          // type 8
  int32_t grp16;         // type 16
  int32_t grpSym;        // symbol entities (type 48)
  int32_t grp32;         // type 32
  int32_t i32[4];        // four integers, -1 at creation
  int32_t i48[2];        // two integers, -1 at creation
  int32_t toolDims;      // group of tool-dimension entities (variable 516), -1 none
  int32_t moreViews;     // group of further views (variable 53), -1 none
  int32_t stdViews;      // group of the eight standard views
  int32_t viewKind;      // current standard view kind (variable 37), 7 at creation
  int32_t i72;           // integer, 20 at creation
  int32_t zero76;        // zero
  int32_t tMod;          // time of the last modification (message 52, variable 315)
  int32_t parent;        // parent object (messages 33 and 36), -1 none
  int32_t i88;           // integer (variable 77), -1 at creation
  int32_t zero92;        // zero
  uint8_t onlyCurShown;  // 1: only the view of the current kind starts shown
  uint8_t b97;           // 1 at creation
  uint8_t pickRndr;      // 1: entities take part in pick drawing while rendering (variable 353)
  uint8_t b99;           // variable 47, cleared whenever variable 353 is set
  int32_t zero100;       // zero
  char text[32];         // NUL-terminated text (variable 248), "A" at creation
};
static_assert(sizeof(JsCdPMIMgr) == kCdPMIMgrSize, "a manager record is 136 bytes");
static_assert(offsetof(JsCdPMIMgr, toolDims) == 56 && offsetof(JsCdPMIMgr, stdViews) == 64, "manager groups");
static_assert(offsetof(JsCdPMIMgr, parent) == 84 && offsetof(JsCdPMIMgr, onlyCurShown) == 96, "manager links");
static_assert(offsetof(JsCdPMIMgr, text) == 104, "manager text");

// Every operation below takes a manager handle or null: null (or a handle
// whose index is below 1) works on the target's manager. A handle of another
// class fails with 1 (reported).

// Creates a manager with its eight standard views (kinds 7, 6, 2, 5, 0, 4,
// 1, 3; only kind 7 shown) in the active bin. On a failure every view made
// and the group are deleted again: nothing is left, *index -1.
TARVO_DB_API int CdPMIMgrCreate(int* index);
// The message to every entity of the groups the type mask chooses: bits 1,
// 2, 4, 8, 16, 32 in that order, then the symbols when bit 16 or 32 is set.
// The first non-zero status.
TARVO_DB_API int CdPMIMgrTravEnts(JsObjHandle* mgr, int mask, JsObjMsg* msg);
// The message to every tool-dimension entity.
TARVO_DB_API int CdPMIMgrTravToolsDims(JsObjHandle* mgr, JsObjMsg* msg);
// The message to the source of every entity of the groups of types 1 to 32
// and of the tool dimensions; a member whose source cannot be read is
// skipped.
TARVO_DB_API int CdPMIMgrTravDims(JsObjHandle* mgr, JsObjMsg* msg);
// The same over the symbol group.
TARVO_DB_API int CdPMIMgrTravSyms(JsObjHandle* mgr, JsObjMsg* msg);
// The message to every standard view (mask bit 1), then every further view
// (bit 2).
TARVO_DB_API int CdPMIMgrTravViews(JsObjHandle* mgr, int mask, JsObjMsg* msg);
// The views of the chosen groups as one JkMemAlloc array the caller frees;
// count 0 and a null array when none. On a failure the status, count 0 and
// no array.
TARVO_DB_API int CdPMIMgrGetViews(JsObjHandle* mgr, int mask, int* count, int** array);
// The entities of the groups the type mask chooses (as CdPMIMgrTravEnts),
// concatenated in that order; mask -1 the tool dimensions alone. As above.
TARVO_DB_API int CdPMIMgrGetEnts(JsObjHandle* mgr, int mask, int* count, int** array);

// The registrar: revision 0 of 136 bytes and the handlers of class 189.
TARVO_DB_API void CdClass189Setup();
