#pragma once
// Numbered default names (Sketch_1, Sketch_2, ...) and the loops that count
// a name's number up until it is unique in a group, among a bin's root
// objects, in a history, a body or a list.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The separator argument: 0 the default separator (CdNameSepChar), 255 that
// of version 1400 (none from feature version 1400 on, unless a macro of an
// older version runs; "." before), anything else itself.
constexpr unsigned char kCdNameSepDefault = 0;
constexpr unsigned char kCdNameSep1400 = 255;
// The class value of CdNameIsUnique4 that selects separator 255 and skips
// no class.
constexpr int kCdNameNoSkip1400 = -777;
// Tries of every uniqueness loop.
constexpr int kCdNameMaxTries = 10000;

// "." below feature version 1344, "_" from it on.
TARVO_DB_API char CdNameSepChar();

// name := its base (CdNameNextNum) + separator + next number, or base +
// number without a separator; cut to 255 bytes. 0, or 1 (logged) for a null
// name or a name that cannot be set.
TARVO_DB_API int CdNameChange(JsOmName* name, unsigned char sep);
// As CdNameChange, but the base is first shortened, its cut marked with "~",
// so that base, separator and number always fit 255 bytes whole.
TARVO_DB_API int CdNameChange2(JsOmName* name, unsigned char sep);

// Counts the number up (default separator / the given one, resolved anew for
// each try) until no root object of the active bin has the name. 0 when a
// free name was found (also at once); 1 after kCdNameMaxTries tries (the
// name keeps the last number tried), or (logged) without a name or an
// active bin.
TARVO_DB_API int CdNameUpgrade(JsOmName* name);
TARVO_DB_API int CdNameUpgrade2(JsOmName* name, unsigned char sep);

// 1 when the name had to be changed to become unique among the members of
// the group whose root is root (group message 71); 0 when it was unique
// already, when the root is below 1, or when no unique name was found in
// kCdNameMaxTries tries (the name then keeps the last number tried). A null
// name is a bad argument that reads as unchanged, as callers test the answer
// as a condition: 0 (logged); the same for CdNameIsUnique4.
TARVO_DB_API int CdNameIsUnique(int root, JsOmName* name);
// 1 when a member of one of the groups g1..g4 (those of index 1 or more, in
// order), objects of class cls skipped, is named text; else 0.
TARVO_DB_API int CdNameExists(int g1, int g2, int g3, int g4, int cls, const char* text);
// CdNameIsUnique over four groups; cls kCdNameNoSkip1400 also selects
// separator 255. 0 when all four roots are below 1.
TARVO_DB_API int CdNameIsUnique4(int g1, int g2, int g3, int g4, int cls, JsOmName* name);
// CdNameIsUnique over the history of the target's part (0 without one).
TARVO_DB_API int CdNameUniqueInHist(JsOmName* name);
// CdNameIsUnique over the group headed by the first shell of the target's
// body (0 when there is none).
TARVO_DB_API int CdNameUniqueInBrep(JsOmName* name);
// Makes the name of object unique in the group of root and writes it back,
// unless the object has no name or has a parent. 0, or the status of a read
// or write that failed.
TARVO_DB_API int CdNameUniqueInList(int root, int object);
// Traversal step of the part's name fix-up: the message's first argument
// word points at the history group's root index. A named feature that is
// not a marker is made unique in the history (itself left out of the
// query), written back and reported (error 722). Returns 0 (go on).
TARVO_DB_API int CdPartFixNamesCb(JsObjHandle* feature, JsObjMsg* msg);
