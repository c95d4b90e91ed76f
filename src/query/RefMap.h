#pragma once
// Reference maps: sparse maps from a JsXRef2 {base, element} (a face as
// {shell, face}, a pre-edge as {loop, pre-edge}) to a value of one fixed size,
// built on keyed core lists: an outer list of inner-list pointers by base, and
// per base an inner list of values by element.
//
// The map is the outer list; its value size (bytes) is kept in the outer
// list's spare header word `extra`. An inner list is made on the first store
// under its base and goes, with its outer entry, when its last value is
// removed through JkRefMapDelElem. Negative indices are never stored.
//
// Iteration mode: the core's list iterators walk in ascending index order
// only; JK_REF_ITR_FWD (0) is that walk, any other mode fails.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

constexpr int JK_REF_ITR_FWD = 0;

// Makes an empty map of values of valSize bytes; *map is null on failure
// (valSize below 1, the list cannot be made or its spare word is not 0). 0 or 1.
TARVO_DB_API int JkRefMapMk(int valSize, JsListObj** map);
// Deletes every inner list and the map; clears the pointer.
TARVO_DB_API int JkRefMapDel(JsListObj** map);
// Deletes the base's inner list and entry. 1 for a null map, an absent base
// or a failed removal.
TARVO_DB_API int JkRefMapDelBase(JsListObj* map, int base);
// Removes the value at key; an inner list left empty goes with its entry.
// 1 for a null map or key and on any failing step.
TARVO_DB_API int JkRefMapDelElem(JsListObj* map, const JsXRef2* key);
// 1 when the base holds at least one value, else 0 (also on any failure).
TARVO_DB_API int JkRefMapContainsBase(JsListObj* map, int base);
// Stores a copy of the value (the map's value size) at key, making the base's
// inner list when needed. 1 for a null map, key or value, a negative index or
// a failing step.
TARVO_DB_API int JkRefMapSetUnsafe(JsListObj* map, const JsXRef2* key, const void* value);
// Copies the value at key into out. 1 for a null argument or an absent key.
TARVO_DB_API int JkRefMapGet(JsListObj* map, const JsXRef2* key, void* out);
// *out is the stored value in place (valid until the base's list changes),
// null on failure. 1 for a null map or key or an absent base, else the
// element lookup's status.
TARVO_DB_API int JkRefMapGetPtr(JsListObj* map, const JsXRef2* key, void** out);

// Starts a walk of the map (null: a walk that ends at once) with the caller's
// two iterators. 1 for a null iterator or an unknown mode.
TARVO_DB_API int JkRefMapItrInit(JsListObj* map, int mode, JsListItr* outer, JsListItr* inner);
// Steps to the next value: *out points to it in place and *key (optional)
// is its {base, element}. 0 with a value, negative at the end (the key then
// holds the last positions, or {-1, -1} when nothing was walked), positive on
// failure; 1 and key {-1, -1} when an iterator is missing.
TARVO_DB_API int JkRefMapItrPtr(JsListItr* outer, JsListItr* inner, JsXRef2* key, void** out);
// As JkRefMapItrPtr, copying the value into out.
TARVO_DB_API int JkRefMapItr(JsListItr* outer, JsListItr* inner, JsXRef2* key, void* out);
