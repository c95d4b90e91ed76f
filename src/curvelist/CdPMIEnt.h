#pragma once
// The manufacturing-information entity (class 190): wraps one annotation of
// the 3D model (a dimension or a drafting symbol, its source) with its entity
// type and the groups of model geometry it refers to; it draws and picks
// through its source and highlights the referenced geometry with it.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "display/CdObjDisp.h"  // JgCdHiDepth

constexpr int kCdPMIEntClass = kCdClsPMIEnt;
constexpr int kCdPMIEntRevision = 1;
constexpr int kCdPMIEntSize = 76;   // revision 1
constexpr int kCdPMIEntSize0 = 68;  // revision 0

// Entity types (bits of a traversal's type mask); kCdPMIEntSymbol is a
// drafting symbol's, the rest a dimension's by its dimension type.
constexpr int kCdPMIEntPlain = 1;    // any other dimension type
constexpr int kCdPMIEntType2 = 2;    // dimension type 64
constexpr int kCdPMIEntType4 = 4;    // dimension types 77, 78, 81, 82
constexpr int kCdPMIEntType8 = 8;    // dimension types 72, 73, 84, 85
constexpr int kCdPMIEntType16 = 16;  // dimension types 67, 68
constexpr int kCdPMIEntType32 = 32;  // dimension types 66, 79, 86
constexpr int kCdPMIEntSymbol = 48;  // a drafting symbol whose variable 183 is 1
constexpr int kCdPMIEntNone = -1;    // not an annotation

// Variables of message 27 that the entity answers.
constexpr int kCdPMIEntVarObj = 38;      // 48, read only
constexpr int kCdPMIEntVarRef1 = 42;     // 52
constexpr int kCdPMIEntVarSource = 51;   // 40, read only
constexpr int kCdPMIEntVarNet = 53;      // 44
constexpr int kCdPMIEntVarShown = 157;   // byte 73
constexpr int kCdPMIEntVarInt = 177;     // 32
constexpr int kCdPMIEntVarHidden = 195;  // byte 72, passed as a 32-bit integer
constexpr int kCdPMIEntVarRef2 = 255;    // 56
constexpr int kCdPMIEntVarType = 515;    // 36
// The drafting symbol's variable that makes it an entity (value 1).
constexpr int kCdSymbolVarPMI = 183;

// The stored record (revision 1, 76 bytes). Revision 0 stored 68 bytes: the
// same up to 64, then the hidden state and the shown flag at 64 and 65.
struct JsCdPMIEnt {
  char name[32];   // NUL-terminated name (32-byte limit)
  int32_t ival;    // variable 177; -1 at creation
  int32_t type;    // entity type (kCdPMIEnt...), variable 515
  int32_t source;  // the dimension or symbol wrapped (variable 51)
  int32_t net;     // the dependency net (variable 53); -1 none
  int32_t obj;     // an object index (variable 38); -1 none
  int32_t ref1;    // first group of pick-path objects naming model geometry (variable 42); -1 none
  int32_t ref2;    // second such group (variable 255); -1 none
  int32_t parent;  // parent object (messages 33 and 36); -1 none
  int32_t obj2;    // a further object index; -1 none
  int32_t ival2;   // a further integer; -1 when not positive at creation
  uint8_t hidden;  // hidden state (variable 195): 1 hidden
  uint8_t shown;   // shown flag (variable 157): 0 never shown
  uint8_t pad[2];  // zero
};
static_assert(sizeof(JsCdPMIEnt) == kCdPMIEntSize, "an entity record is 76 bytes");
static_assert(offsetof(JsCdPMIEnt, source) == 40 && offsetof(JsCdPMIEnt, parent) == 60, "entity links");
static_assert(offsetof(JsCdPMIEnt, hidden) == 72 && offsetof(JsCdPMIEnt, shown) == 73, "entity flags");

// What CdPMIEntCreate takes.
struct JsCdPMIEntDesc {
  char name[32];   // the name; used only when its first byte is not 0
  int32_t source;  // the dimension or symbol to wrap
  int32_t obj;     // copied to the record's obj (48)
  int32_t ref1;    // copied to ref1 (52)
  int32_t ref2;    // copied to ref2 (56)
  uint8_t hidden;  // copied to the hidden state (72)
  uint8_t pad[3];  // unused
  int32_t obj2;    // copied to obj2 (64)
  int32_t ival2;   // copied to ival2 (68)
};

// The entity type of an annotation: a dimension (class 77) by its dimension
// type (the table above), a drafting symbol (class 123) 48 when its variable
// 183 is 1; kCdPMIEntNone for any other object, a symbol whose variable
// cannot be read, or a dimension whose type cannot be read (logged).
TARVO_DB_API int CdObjMapPMIEntType(JsObjHandle* h);
// The manufacturing-information entity drawn for the object: its parent
// when that is an entity (class 190) wrapping it. 0 and *ent; 1 (*ent
// index -1) for an object without one or that cannot be read; 1 (logged)
// for a null argument.
TARVO_DB_API int CdObjMapPMIEnt(JsObjHandle* h, JsObjHandle* ent);
// Non-zero when the entity is shown: of class 190 (else 0, reported), its
// shown flag set and its source's display mode visible (diDispIsVisible).
// A failure reads as not shown, as its callers test it: a null handle is 0
// (logged).
TARVO_DB_API int CdPMIEntIsVisible(JsObjHandle* h);

// Adds an entity for desc's source to the active bin and makes it the
// source's parent. Indices of desc that are not positive are stored as -1.
// 1 before anything is made when the source is no annotation (logged) or
// desc/index is null; 1 when the add fails (nothing made) or the parent
// cannot be set (the entity is deleted again: nothing is left).
TARVO_DB_API int CdPMIEntCreate(const JsCdPMIEntDesc* desc, int* index);

// The callback (message 11) that draws one member of a reference group
// highlighted: a pick-path object (class 82) whose path can be read is made
// current for display and its entity drawn at depth JgCdHiDepth; the
// highlight globals, error reporting and the path environment are put back
// on every path. Always 0.
TARVO_DB_API int CdPMIEntHiliteRef(JsObjHandle* member, JsObjMsg* msg);

// The registrar: revision 1 of 76 bytes with CdPMIEntRevise, and the
// handlers of class 190.
TARVO_DB_API void CdClass190Setup();
// The revise handler: a revision 0 record grows to 76 bytes (hidden state and
// shown flag moved from 64/65 to 72/73, words 64 and 68 -1), marked changed,
// revision 1. 1 when the new record cannot be made (the head keeps its
// record) or the head's size is short of its revision's (logged).
TARVO_DB_API int CdPMIEntRevise(intptr_t unused, JsOmObj* head);
