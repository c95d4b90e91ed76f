#pragma once
// Names: a JsOmName in a record holds an id into a bin's name table (texts
// are kept whole while the bin is open, so copies and undo images of a
// record keep naming their text). A proxy name borrows a caller's buffer of
// 256 characters. Per-bin name lists and root objects live here too.
#include <cstdio>

#include "om/OmTypes.h"

constexpr int kOmNameCap = 256;

TARVO_OM_API int OmNameCreate(JsObjDoc* doc, JsObjBin* bin, JsOmName* name, const char* text);
// An empty name of the active bin.
TARVO_OM_API int OmNameCreate(JsOmName* name);
// Text of a name ("" when empty); of a bin (its name); of an object (its
// root or name-list name).
TARVO_OM_API const char* OmNameGet(const JsOmName* name);
TARVO_OM_API const char* OmNameGet(JsObjBin* bin);
TARVO_OM_API const char* OmNameGet(JsObjBin* bin, int index);
// Plain text; with further arguments, a printf format.
TARVO_OM_API int OmNameSet(JsOmName* name, const char* text);
template <class A, class... R>
int OmNameSet(JsOmName* name, const char* fmt, A a, R... rest);
TARVO_OM_API int OmNameModify(JsObjDoc* doc, JsObjBin* bin, JsOmName* name, const char* text);
TARVO_OM_API int OmNameCpy(JsOmName* to, const JsOmName* from);
TARVO_OM_API int OmNameDel(JsOmName* name);
// 1 when the name is empty.
TARVO_OM_API int OmNameEmpty(const JsOmName* name);
TARVO_OM_API int OmNameCap(const JsOmName* name);
// A writable buffer: a proxy's own buffer; otherwise a per-thread copy of
// the text (writing it changes nothing until OmNameSet).
TARVO_OM_API char* OmNamePtr(JsOmName* name, int flag);
// Makes name a proxy over buf (size characters, at most 256 used).
TARVO_OM_API int OmNameProxy(JsOmName* name, char* buf, int size);
// Enters the name's text in the bin's (or document's active bin's) table.
TARVO_OM_API int OmNameUpdate(JsObjBin* bin, JsOmName* name);
TARVO_OM_API int OmNameUpdate(JsObjDoc* doc, JsOmName* name);
TARVO_OM_API int OmNameCmp(const JsOmName* a, const JsOmName* b);
// An object's name (its root or name-list name), "" when it has none.
TARVO_OM_API const char* OmDocObjNameIdx(JsObjDoc* doc, JsObjBin* bin, int index);
TARVO_OM_API const char* OmDocObjNameIdx(JsObjDoc* doc, JsObjBin* bin, int index, int size);

// Name lists of a bin: entries {kind, name, object index}; kind 10 is the
// environment entry "jk_cad_env". *entry receives the object index.
// A name without an entry is an answer (non-zero, nothing logged).
TARVO_OM_API int OmBinNameListGet(JsObjBin* bin, const char* name, int kind, int* entry);
TARVO_OM_API int OmDocNameListSet(JsObjDoc* doc, JsObjBin* bin, int entry, const char* name, int index, int kind);
TARVO_OM_API int OmDocNameListIns(JsObjDoc* doc, JsObjBin* bin, int entry, const char* name, int index, int kind);
TARVO_OM_API int OmDocNameListDel(JsObjDoc* doc, JsObjBin* bin, const char* name, int kind);
// Name-list objects (class 6: entries {name id, value} of 8 bytes).
TARVO_OM_API int OmDocNameListCreate(JsObjDoc* doc, JsObjBin* bin, int owner, int index, int entrySize, int* out);
// A text the list does not hold is an answer (non-zero, nothing logged).
TARVO_OM_API int OmBinNameListGet(JsObjBin* bin, JsObjHandle* list, const char* text, int* position);
TARVO_OM_API int OmDocNameListIns(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* list, const char* text, int value,
                                  int entrySize);
// The entries a name-list object holds; their names in one JkMemAlloc block
// of count entries of 256 characters (null when empty); the removal of the
// entry of a text (one the list does not hold: non-zero, nothing logged).
TARVO_OM_API int OmBinNameListCnt(JsObjBin* bin, JsObjHandle* list, int* count);
TARVO_OM_API int OmBinNameListGetAll2(JsObjBin* bin, JsObjHandle* list, int* count, char** names);
TARVO_OM_API int OmDocNameListDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* list, const char* text);
// Filter of the root counts and lists (null: none); non-zero admits.
using JfOmNameFilt = int (*)(JsObjBin* bin, int index);
TARVO_OM_API int OmNameListFilt(JfOmNameFilt fn);
// Root objects (named objects of a bin); counts and lists honour the filter.
TARVO_OM_API int OmBinNameListCnt(JsObjBin* bin, int* count);
TARVO_OM_API int OmBinNameListNth(JsObjBin* bin, int n);  // index of the n-th root (1-based), kOmNoIdx none
// No root of that name, or one naming a deleted object: non-zero, not logged.
TARVO_OM_API int OmBinRootGet(JsObjBin* bin, const char* name, JsObjHandle* out);
TARVO_OM_API int OmRootAdd(const char* name, int index);
TARVO_OM_API int OmRootDel(const char* name);
TARVO_OM_API int OmRootGetIdx(const char* name);  // index, kOmNoIdx none
TARVO_OM_API int OmRootMod(const char* oldName, const char* newName);
TARVO_OM_API int OmRootMod2(const char* oldName, const char* newName, int index);
TARVO_OM_API int OmRootCnt();
TARVO_OM_API int OmRootCntClass2(int cls);
TARVO_OM_API int OmRootListCnt(int* count);
TARVO_OM_API int OmRootListFirst();
// Names in one JkMemAlloc block of count entries of 256 characters.
TARVO_OM_API int OmBinRootListGetAll(JsObjBin* bin, int* count, char** names);
TARVO_OM_API int OmBinRootListGetAll2(JsObjBin* bin, int* count, char** names);
TARVO_OM_API int OmBinRootListGetAllWithIndex(JsObjBin* bin, int a, int* count, int b, int** indices);

// Reports a formatted name that does not fit (or a bad format); returns 1.
TARVO_OM_API int OmNameFmtErr();

template <class A, class... R>
int OmNameSet(JsOmName* name, const char* fmt, A a, R... rest) {
  if (!fmt) return OmNameFmtErr();
  char buf[kOmNameCap];
  int n = std::snprintf(buf, sizeof(buf), fmt, a, rest...);
  if (n < 0 || n >= kOmNameCap) return OmNameFmtErr();
  return OmNameSet(name, static_cast<const char*>(buf));
}
