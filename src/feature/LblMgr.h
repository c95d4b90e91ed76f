#pragma once
// The label manager: the current generation that new labels take, the
// results a label search logs, the label cache and the unique-id cache,
// and the label operations that resolve a label against a bin's objects.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsLblSearch;

// Empties the label manager's lists and caches and sets its current index
// to -1.
TARVO_DB_API void LblMgrInit();
// The same reset at shut-down.
TARVO_DB_API void LblMgrExit();

// Appends the current generation to a label being made: the current
// feature JgFtrIndex as -16 and its three unique-id words when the label
// method is 1 or more and the feature object has an id, else its index;
// kLblNone without a current feature.
TARVO_DB_API void CdLblGenAppend(std::vector<int>* words);

// Method 48's log of one object's result (CdLblCmp's score, -1 no match):
// a match (0 or above) is kept in the manager's list of the running search
// with the object's index. 0.
TARVO_DB_API int CdLblLog(JsLblSearch* search, JsObjHandle* h, int result, int detail);
// Compares the searched label with an object's label (CdLblCmp mode 1).
TARVO_DB_API int CdLblCmpSearch(JsLblSearch* search, const int* label);
// The object of the active bin that the label names: method 48 sent to
// every object, then the exact match, else (loose only) the best partial
// one, ties to the lower index. *index -1 first. 0 found; kLblFindNone
// when nothing matches (not logged); 1 (logged) for a null argument or
// no active bin. A
// loose find that takes a partial match sets JgInexactLastFtr. While the
// label cache is on, exact finds are answered from it and recorded in it.
constexpr int kLblFindNone = -1;
TARVO_DB_API int CdLblFind(const int* label, int loose, int* index);
// Whether an edge label lies inside the pattern being generated: one of
// its faces' generations is the pattern index JgCdPtnIndex (1), else 0.
TARVO_DB_API int CdLblEdgeInPtn(const int* label);
// The feature the label names: the object its generation names (an index,
// or a unique id looked up in the active bin, through the uid cache while
// it is on) when that object is live. flag 0 reads only the generation of
// the label's own first part; non-zero also walks into skipped words and
// parent parts. *feature -1 first. 0 found, 1 none. mode and reserved are
// kept for the calling form.
TARVO_DB_API int CdLblFtrIdx(int flag, int mode, const int* label, int* feature, int reserved);
// The feature a table face's label names (the face conversion): as
// CdLblFtrIdx with the flag set; 0 found, 1 none.
TARVO_DB_API int CdLblFtrOfLbl(const int* label, int* feature);
// The object under owner (its net; the whole active bin for owner 0 or
// below) whose unique id is *uid: *found -1 first, then its index. A null
// or zero uid finds nothing. 0; 1 (logged) for a null argument.
TARVO_DB_API int CdLblFindUid(int owner, const JsUid* uid, int* found);
// The names a label keeps, updated for a rename (method 16): labels made
// here hold object indices and unique ids, never names, so nothing changes.
// 0; 1 (logged) for a null handle.
TARVO_DB_API int CdLblUpdName(JsObjHandle* h, JsObjMsg* msg);
// A new geometry label for the object: {-70 in a 2D sketch target, else -69,
// the current generation, a, b} (0 written -1), set without undo. The
// object manager's status; 1 (logged) for a bad handle.
TARVO_DB_API int CdLblGeomNew(JsObjHandle* h, int a, int b);

// The label cache: on (1) starts it empty; off (0) switches it off and
// clears it. 0.
TARVO_DB_API int CdLblCache(int on);
// The cache's answer for a label of document number doc: below 0 when the
// label is known to be absent, 0 when it is not cached (or the object that
// held it is gone), else the index of the object that holds it. data is
// kept for the calling form.
TARVO_DB_API int CdLblInCache(int doc, const int* label, const void* data);
// Clears the unique-id cache of label searches.
TARVO_DB_API void CdLblUidCacheClear();
// Switches of the search: whether shells are matched by method (the
// brep's search for -173 labels) and the label method from which that is
// so. ShellMatchMethod answers 1 or 0.
TARVO_DB_API int ShellMatchMethod();

#ifdef TARVO_TEST_HOOKS
// Test read-back: the current index, the number of labels held, the
// number of label-cache and uid-cache entries.
TARVO_DB_API int LblMgrTestCurrent();
TARVO_DB_API int LblMgrTestCount();
TARVO_DB_API int LblMgrTestCacheSize();
TARVO_DB_API int LblMgrTestUidCacheSize();
#endif  // TARVO_TEST_HOOKS
