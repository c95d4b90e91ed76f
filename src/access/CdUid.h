#pragma once
// Object UIDs through the class handlers (message 15) and the look-up of a
// part's features by UID, with the sorted cache that keeps a regeneration
// from walking the part's history for every look-up.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The batch markers of CdPartFtrByUid: the pointer value 1 begins a batch
// (it is compared, never read), a null UID ends it.
inline const JsUid* CdUidBatchBegin() { return reinterpret_cast<const JsUid*>(std::uintptr_t{1}); }

// *uid := the unset value (all -1), then message 15 asks the object for its
// UID; the message's status.
TARVO_DB_API int CdObjUid(JsObjHandle* h, JsUid* uid);
TARVO_DB_API int CdObjUidIdx(int index, JsUid* uid);
// Marks the object changed (failure 1), sends message 15 without arguments,
// then with uid as its first argument; *uid is the caller's again afterwards
// whatever the handler wrote into it. The second message's status.
TARVO_DB_API int CdObjUidSet(JsObjHandle* h, JsUid* uid);
TARVO_DB_API int CdObjUidSetIdx(int index, JsUid* uid);

// UID order: the first word, then the second, then the third, each signed.
// Negative, 0 or positive like strcmp; a null UID comes before any other.
TARVO_DB_API int CdUidCmp(const JsUid* a, const JsUid* b);

// The feature of part whose UID is uid: *handle := {index or -1, null, 0}
// (handle may be null), name (32 characters, may be null) := its name or
// empty. uid CdUidBatchBegin() begins a batch (the cache is rebuilt for the
// part when no batch runs yet), null ends one. Outside a batch a stale cache
// is not rebuilt: the part's history is walked instead. 0 also when nothing
// is found.
TARVO_DB_API int CdPartFtrByUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* handle, char* name);
// The cache. part null: reset it (mode -1 also frees it), 0. Otherwise the
// part's change stamp (variable 231) is read (its failure returned); a stale
// cache is rebuilt when mode is not 0 (mode 0 and stale: kCdUidCacheStale);
// mode below 0 only builds; mode 0 or more then searches, *handle (may be
// null) := {index or -1, null, 0}.
constexpr int kCdUidCacheStale = -1;
TARVO_DB_API int CdPartFtrByUid2(int mode, JsObjHandle* part, const JsUid* uid, JsObjHandle* handle);
// The index of uid's feature in the present cache (never rebuilt); 0 when
// the cache is empty or does not hold it.
TARVO_DB_API int CdPartFtrByUid3(const JsUid* uid);
// The explicit-data index the last rebuild found when it is 0 or more;
// otherwise the target's explicit-data object.
TARVO_DB_API int CdExplicitDataIdx();
