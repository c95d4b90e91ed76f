#pragma once
// Named class sets for class filters (the host's JgFiltItem table) and the
// feature-kind tests of the object filters.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/CdFilt.h"

// One named class set: a name and a list of class ids ended by 0; a
// negative entry stands for the class of its absolute value and marks the
// second table too.
struct JsFiltItem {
  char name[32];           // 0-terminated
  const int32_t* classes;  // ended by 0; null: the item counts as not found
};
// The table the host fills; this library only reads it.
extern TARVO_DB_API JsFiltItem* JgFiltItem;
extern TARVO_DB_API int JgFiltItemCnt;

// Adds the class set named name (exact comparison) to filt: delta (a byte,
// wrapping) is added to the admit byte of each class |n| of the item, and
// for a negative n to the second byte too; entries at or past the tables'
// class count are skipped. 0 at once when classMax is 0. A name not in the
// table (or an item without a list): the library's error, 1, the tables
// unchanged. 1 (logged) for a null name or filter.
TARVO_DB_API int CdFiltApplyItem(const char* name, int delta, JsClassFilt* filt);

// Feature-kind name lists of the filter codes 39 (P5), 100 (P6) and 35, 36
// (P8): counts and names.
extern TARVO_DB_API const char* const JgFiltFtrKindsP5[];
extern TARVO_DB_API const char* const JgFiltFtrKindsP6[];
extern TARVO_DB_API const char* const JgFiltFtrKindsP8[];
constexpr int kFiltFtrKindsP5 = 5;
constexpr int kFiltFtrKindsP6 = 6;
constexpr int kFiltFtrKindsP8 = 8;

// Whether the object's feature kind is one of count names (JkStrMatch):
// a feature (class 48) by its template name; an edge (class 46) by each of
// its two faces (the second only when it differs), either holding; any
// other object by the feature that made it (CdObjGetFtr_Map), and only
// when that is a feature index above 0 does *applied grow by 1 and the
// feature's template get compared. Non-zero for a name in the list; 0 when
// none matches or nothing can be read. applied may be null.
TARVO_DB_API int CdFiltFtrTplMatch(JsObjHandle* obj, int count, const char* const* names, int* applied);
TARVO_DB_API int CdFiltFtrTplMatchIdx(int index, int count, const char* const* names, int* applied);
