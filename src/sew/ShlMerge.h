#pragma once
// Joining shells whose faces sewing has connected, and the closed/open flag
// of shells.
#include "DbApi.h"
#include "table/TopTable.h"

// Merges shells pair by pair (pairs: a list of JsXRef2 {keep, gone}, in list
// order): gone's faces move into keep (from feature version 1500 the live
// ones one by one with JkFaceMoveShell; below it every slot, keeping its
// offset), its vertices take keep's shape when the shapes differ (a shape left
// without shells is DELETED), keep's box grows to hold both, gone leaves its
// tree and becomes DELETED without database index, and every pair naming gone
// names keep instead ({inner, keep} with inner keep's first inner shell turns
// into {keep, inner}). Pairs of one shell, repeats of an earlier pair and pairs
// with a DELETED shell are skipped. *shells (may be null) gets a new list of
// the first shell of every pair, each once; with setClosed their open flags
// are then recomputed. 1 for a missing or empty pair list (logged for a null
// table); a failing step ends the merge with its status, pairs done before
// stay merged.
TARVO_DB_API int JkShlMerge(JsApplTopTable* tt, JsListObj* pairs, int setClosed, JsListObj** shells);
// Shell selectors of JkShlSetClsdFlg besides a shell index.
enum : int {
  JK_SHL_FLG_ALL = -1,      // every shell that is not DELETED
  JK_SHL_FLG_CHANGED = -2,  // every shell neither DELETED nor UN_MODIFIED
};
// Sets open_flag from whether the shell is closed (0 closed, 1 open); a
// shell whose flag changes is marked modified. The status of a failing read
// of the one shell, 1 for a failing read in the all-shells forms, for a
// missing shell list or another negative selector; the first error
// JkShlIsClsd reports.
TARVO_DB_API int JkShlSetClsdFlg(JsApplTopTable* tt, int shell);
