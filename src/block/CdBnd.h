#pragma once
// Attribute bundles: named objects of a class kept in the active bin, listed
// per class in a name list stored as the bin root "jk_attributes<class>";
// objects of nine classes may instead be named roots of the bin themselves.
#include "DbApi.h"
#include "om/OmTypes.h"

// The root naming a class's bundle list (printf form with the class).
constexpr const char* kCdBndRootFmt = "jk_attributes%d";
// Names are cut to this many characters (and terminated); a listed name
// takes an entry of kCdBndNameSize bytes.
constexpr int kCdBndNameSize = 256;

// 1 for the classes whose bundles may be named roots of the bin (53, 107 to
// 110, 116, 122, 124, 143), else 0.
TARVO_DB_API int CdBndIsRootClass(int cls);
// Bundles of the class: its named roots (a root class) and the entries of
// its list. 0 without an active bin (objects are numbered from 1, so the
// active bin itself stands for the document's own object).
TARVO_DB_API int CdBndCnt(int cls);
// Lists (name, object) in the class's list, making the list and its root
// first when there is none. 1 for a null or empty name, a name already
// listed, or a refused step; a failure leaves the bin as it was (a list made
// by the call is taken back).
TARVO_DB_API int CdBndAdd(int cls, const char* name, const JsObjHandle* obj);
// The bundle of that name: a root of that name and class (a root class),
// else the class's list entry. *out {-1, null, 0} when none; 1 when the
// class has no list, the lookup's status when the list does not hold it.
TARVO_DB_API int CdBndGet(int cls, const char* name, JsObjHandle* out);
// Deletes the bundle: a root of that name and class loses its root (the
// manager's status); otherwise the listed object, when still live, with its
// dependents, then the name leaves the list. The root lookup's status when
// the class has no list, the name lookup's when the list does not hold it,
// else the first failing step's (what went before it stays done).
TARVO_DB_API int CdBndDel(int cls, const char* name);
// The names of the class's bundles, its named roots first, in one JkMemAlloc
// block of *count entries of kCdBndNameSize bytes that the caller frees
// (null when none). A failure leaves *count 0 and *names null.
TARVO_DB_API int CdBndList(int cls, int* count, char** names);

// The classes CdTargHasBundles asks, in the order it asks them.
constexpr int kCdTargBundleClasses[] = {108, 116, 149, 107, 122, 143, 109, 110, 167, 53, 124};
// 1 when one of kCdTargBundleClasses, asked in turn, has a bundle
// (CdBndCnt above 0); else 0.
TARVO_DB_API int CdTargHasBundles();
