#pragma once
// Steps of writing a topology table back into its document objects: the
// name-tag context, the table's database entries and the removal of the
// shell objects the table no longer uses.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmGrp.h"
#include "om/OmTypes.h"
#include "table/TopTable.h"

struct JsTtBrepCtx;

// A name-tag record: a name, eight words, a double and two words.
struct JsTtNameTag {
  char name[256];
  int32_t words[8];
  double value;
  int32_t words2[2];
};
static_assert(sizeof(JsTtNameTag) == 304, "a name-tag record is 304 bytes");

// Zeroes every field of rec; answers rec.
TARVO_DB_API JsTtNameTag* CdTtBrepCtxInit(JsTtNameTag* rec);
// Stores {name (cut to 255 characters), the 26 words} at position index of
// JgTtDb. 1 when the list is missing or of another element size or the
// store fails (nothing stored), else 0.
TARVO_DB_API int CdTtDbItemSet(int index, const char* name, const int32_t data[26]);
// For each database index number of the int32 list numbers whose record
// has use count 0 and an object above 0: the object is deleted (method 22;
// an inactive or backup object is left) and the record's object becomes -1.
// With collect, the shell objects (class 42) among them are first counted
// (CdShellHasAt), added to objects and their label blocks (CdShellLblMk with
// flag 0; null for a shell without a label) to labels. All between the two backup updates of
// the active part. A number no record has: error 63 with the number and 1;
// on any failure the collected labels are released (labels emptied).
TARVO_DB_API int CdTtToBrepShells(JsApplTopTable* tt, JsListObj* numbers, int collect, JsOmList* objects,
                                  JsOmPtrList* labels);
// The shell names a table carries to its objects: for each shell that is not
// DELETED and carries an attribute of owner 22 with a name (a blob
// attribute, not blank), the name is made valid and becomes the name
// attribute of the shell's object in place of its attribute 127. Then every
// attribute of owner 22 is removed from every shell. Nothing for a table
// without a shell list; a step that fails is skipped.
TARVO_DB_API void CdTtLblAttrDelAll(JsApplTopTable* tt);
// Carries the attribute objects (class 103) of each split record's source
// object onto the objects of its pieces that have one: 0, or 1 when a face
// of a record cannot be read, a list step fails or a copy fails.
TARVO_DB_API int CdTtToBrepIdMap(JsApplTopTable* tt);
// The object the conversion context records for table edge edgeIdx:
// *object := its index, -1 for an index below 0 or an edge the context
// gave no object. 0, or 1 with error 63 (the index) when the context's
// entries cannot be read (a null context or entry list among them).
TARVO_DB_API int CdTtBrepEntIdGet(JsTtBrepCtx* ctx, int edgeIdx, int* object);
