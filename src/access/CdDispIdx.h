#pragma once
// The display index of an object record: the index of the display-data
// object (facets, strips, placeholder) the record refers to, kept sound on
// load, on change and on deletion, and moved through the record stream.
// Values: 1 or more names a display object, -1 none, -478 cleared to be
// rebuilt, -369 transient (written in place of the index of a record whose
// marker is kOmDispTransient).
#include "DbApi.h"
#include "om/OmEncode.h"
#include "om/OmTypes.h"

constexpr int kCdDispIdxNone = -1;
constexpr int kCdDispIdxCleared = -478;
constexpr int kCdDispIdxTransient = -369;

// The calls below that take `touched` mark the owner changed only while
// *touched is 0 and then set it to 1, so one change of a record marks it
// once; a null touched marks it on every call.

// Reading: the stored index, revised (CdDispIdxRevise). Writing: -369 for an
// index above 0 of a transient record, else the index. The stream status.
TARVO_DB_API int CdIoDispIdx(JsOmEncoder* s, JsOmObj* record, int kind, int* index);
// Fixes a loaded index by the display kind of the owner (0 to 5): an index
// naming an object of a class the kind does not take is rebuilt (a
// placeholder made; -478 when the owner rebuilds its display on load); kind
// 2 drops it to -1 instead. Nothing while JgDispIdxDisable is set or for
// -478. 0, or 1 when a placeholder cannot be made (the index is then -1).
TARVO_DB_API int CdDispIdxRevise(JsOmObj* record, int kind, int* index);
// Marks the index -478 (the display object is kept); the touch status.
TARVO_DB_API int CdDispIdxClear(JsObjHandle* owner, int* index, int* touched);
// Deletes the display object the index names and marks the index -478.
TARVO_DB_API int CdDispIdxDelete(JsObjHandle* owner, int* index, int* touched);
// As CdDispIdxDelete, but the index becomes -1.
TARVO_DB_API int CdDispIdxPermDelete(JsObjHandle* owner, int* index, int* touched);
// Gives the owner an empty display object: a new null object when the index
// names none (and is not -478 or -369), else the named one emptied. 1 on a
// failure, with the index -1.
TARVO_DB_API int CdDispIdxZero(JsObjHandle* owner, int* index, int* touched);
// A placeholder display object for an owner whose index was cleared, or a
// backed-up owner without one: a tri-vertex object for a non-zero kind, else
// a null object. 0 (also when none is needed) or 1.
TARVO_DB_API int CdDispPlaceholder(JsObjHandle* owner, int kind, int* index);
// Sets the backup bit (and bits 32 and 128 when flags has them) in the
// backup flags of every object of the net of index; the net walk's status.
TARVO_DB_API int CdIoSetBackupFlags(int index, int flags);
