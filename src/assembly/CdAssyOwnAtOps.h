#pragma once
// The operations over the assembly-owned attribute objects of a bin: the
// path label, refreshing face-attribute entries, clearing after a history
// change, backup copy and merge, and clearing kinds under a target.
#include <vector>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// The object's path as words: -1, then -88 and three words per uid, then 0
// (4n + 2 words, JkMemAlloc'd, the caller frees). Both outputs start as
// null and 0; 1 when the object is no class-196 object or its label does
// not hold whole uids (a label of W words holds (W - 1) / 3 uids; W 1, or
// W - 1 not a multiple of 3, fails); 1 when memory runs out.
TARVO_DB_API int CdAssyOwnAtGetPathLbl(JsObjBin* bin, JsObjHandle* h, int** words, int* count);

// Refreshes the entries of face-attribute list 1 of one object: the label
// of each entry (an integer array whose word 0 names the pick-path object
// holding it) is turned into a path (inside an assembly-context fork);
// with more than one path entry the entry takes the path's last entry as
// its face (record word 2) and, when that is a face, the face's shell
// (word 3, else -1). Lists 2 and 3 are left. 1 when an entry cannot be
// resolved or read, a label gives no path or a shell cannot be found
// (entries already refreshed stay so). A list that loops back on itself is
// walked once.
TARVO_DB_API int CdAsCtxUpdFaceIdx(JsObjBin* bin, JsObjHandle* h);
// The same for every class-196 object of the chain from first (nothing
// when first is below 0); stops with 1 at the first failure.
TARVO_DB_API int CdAsCtxUpdFaceIdxAll(JsObjBin* bin, int first);

// After a history change: each class-196 object of the chain from first
// whose component (by the last uid of its label) the active target's part
// no longer has is deleted; one whose component is found loses its
// replacement part (the whole object when it holds no kind); objects with
// kind 16 are appended to faceAtObjs. Objects without a readable label or
// without uids are passed over. 1 for a label that does not hold whole
// uids (what was done before stays), a failed search or deletion, and
// (logged, before anything changes) without a target part or while the
// part's component search is not installed.
TARVO_DB_API int CdAssyOwnAtHistObjClear(JsObjBin* bin, int first, std::vector<int>& faceAtObjs);

// Copies the chain from first into *copyFirst, each copy keeping only its
// replacement part (copies without one are deleted; *copyFirst -1 when
// none is left). 0 at once for first below 1; 1 for a null copyFirst or a
// failed copy or deletion.
TARVO_DB_API int CdAssyOwnAtBackupCopy(int first, int* copyFirst);
// Merges a backup chain into the current one: copies of the current
// objects, each taking the replacement part of the backup object with the
// same label, then copies of the backup objects left over when no current
// object was copied. No backup: a copy of the current chain (-1 without
// one); no current chain: a copy of the backup. 1 for a null result or a
// failed copy.
TARVO_DB_API int CdAssOwnAtBackupMerge(int backupFirst, int currentFirst, int* result);

// Removes the kinds of the 0-terminated list (8 transform, 16 face lists)
// from the attribute objects the assembly owns for every component below
// the target (one level, or all with allLevels); an object left with no
// kind and no replacement part is deleted. 1 for a null argument, a kind
// other than 8 or 16 that an object holds (checked before that object
// changes), a failed walk, activation or deletion; 1 (logged) for a target
// path with a name block or while the part operations it needs are not
// installed.
TARVO_DB_API int CdAsCtxClear(JsPickPath* assembly, JsPickPath* target, int* kinds, int allLevels);
