#pragma once
// Reference sets: sets of JsXRef2 {base, element}, kept per base as an
// integer set of element indices in a keyed core list of JsIntSet records.
// A per-base set is made on first use and freed, with its entry, when its
// last member is removed through JkRefSetDelRef. Pairs with a negative member
// are never stored. Iteration modes are those of query/RefMap.h.
#include "DbApi.h"
#include "core/JkIntSet.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Makes a set holding every pair of pairs (8-byte JsXRef2 elements, null for
// none) whose members are both 0 or above. The creation status when the set
// cannot be made (*set null); 1 when an add fails or the walk of pairs fails
// (the partly filled set stays in *set).
TARVO_DB_API int JkRefSetMk(JsListObj* pairs, JsListObj** set);
// Frees every per-base set and the set; clears the pointer (null: 0).
TARVO_DB_API int JkRefSetDel(JsListObj** set);
// Frees the base's set and removes its entry; 1 when the base has none.
TARVO_DB_API int JkRefSetDelBase(JsListObj* set, int base);
// Removes element from the base's set, and the base when its set is then
// empty; 1 when the base has no entry or a step fails.
TARVO_DB_API int JkRefSetDelRef(JsListObj* set, int base, int element);
// Non-zero when the set holds {base, element}; 0 otherwise and on failure.
TARVO_DB_API int JkRefSetContains(JsListObj* set, int base, int element);
// 1 when the base holds a member, else 0 (also on failure).
TARVO_DB_API int JkRefSetContainsBase(JsListObj* set, int base);
// Adds {base, element}; *added (optional) is 1 when it was new, else 0. A
// pair with a negative member is ignored (0). 1 on failure.
TARVO_DB_API int JkRefSetAdd(JsListObj* set, int base, int element, int* added = nullptr);
// *ents is the base's integer set in place, made empty when the base had
// none (valid until a base is added or removed); null on failure. 1 for a
// null set or a negative base, or when the new set cannot be stored.
TARVO_DB_API int JkRefSetGetEnts(JsListObj* set, int base, JsIntSet** ents);
// Appends the pairs of base (negative: of every base, in base order) to *refs;
// a null *refs gets a new array list (kind 2, JsXRef2) only when a pair was
// found. 1 for a null refs, an unknown mode, a list of another element size
// or a failing walk (a list made here is then deleted); 0 for a null or empty set.
TARVO_DB_API int JkRefSetGetRefs(JsListObj* set, int base, int mode, JsListObj** refs);
