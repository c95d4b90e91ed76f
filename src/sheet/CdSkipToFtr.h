#pragma once
// The skip-to-feature table: the skip-to markers of a part's feature
// history by name, so that markers naming a removed feature take the name
// of the feature that replaces it. One per library, built lazily after a
// clear, used on the caller's thread.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

// One marker of the table (36 bytes).
struct JsSkipToFtrEnt {
  int32_t index;  // the marker object
  char name[32];  // its name, NUL-terminated (at most 31 characters)
};
static_assert(sizeof(JsSkipToFtrEnt) == 36, "a skip-to entry is 36 bytes");

// The regeneration state the table lives in.
struct JsRegenState {
  JsListObj* skipTbl;  // JsSkipToFtrEnt, made with 8 entries, growing by 8; null none
  int32_t skipBuilt;   // 1 once the table is built
  int32_t skipPart;    // the part whose history the table reads
};
extern TARVO_DB_API JsRegenState gsRegenState;

// Walks of the history stop after this many objects (Om error 108).
constexpr int kCdSkipToWalkMax = 1000000;
// The object variable that gives a history object's kind, and the kind of a
// skip-to marker.
constexpr int kCdVarHistKind = 238;
constexpr int kCdHistKindSkipTo = 13;

// Deletes a built table, clears the built flag, remembers the part; the
// part index.
TARVO_DB_API int CdSkipToFtrTblClear(int part);
// Builds the table up to stop (-1: the whole history) unless it is built:
// each skip-to marker with a name. 0; 1 when the list cannot be made or an
// entry appended. A history past kCdSkipToWalkMax objects reports Om error
// 108 and ends the walk (0).
TARVO_DB_API int CdSkipToFtrTblBuild(int stop);
// Builds the table up to the marker, then appends the marker when it has a
// name. 0 or the list's status.
TARVO_DB_API int CdSkipToFtrTblPush(int marker);
// The marker's name from its stored string (out of 32 bytes, empty when it
// has none); 0 when it has one, 1 when not.
TARVO_DB_API int CdSkipToFtrName(int marker, char name[32]);
// Renames the markers that name a feature about to be removed to the name
// of the object replacing it (the feature record's eighth word, or the
// first member of a group there). 0 (nothing to do included); 1 when an
// entry or a marker's string cannot be read.
TARVO_DB_API int CdHistFtrRemovedRename(JsObjHandle* feature);
