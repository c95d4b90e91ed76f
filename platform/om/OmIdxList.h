#pragma once
// Index lists (class 4): numbered entries (from 1) of object indices, -1
// empty, and entry 0 beside them (the objects a list keeps apart from its
// entries; -1 until set). Record: {int32 kind, int32 count, int32
// entries[count]}, then entry 0 as one more word while it is not -1; the
// kind is also kept in the header's sub-kind byte when it fits. The entries
// are not part of the list's net: a copy or net deletion of the list leaves
// the objects they name alone.
#include "om/OmTypes.h"

TARVO_OM_API int OmIdxListCreate(int kind, int entries, int* index);
// Mode 1 clears the entry (-1); 2, 4, 10 store idx. An entry beyond the end
// grows the list; entry 0 is the kept entry.
TARVO_OM_API int OmIdxListSet(JsObjHandle* list, int idx, int entry, int mode);
// Entry 0 .. count; any other entry is a bad argument.
TARVO_OM_API int OmBinIdxListGet(JsObjBin* bin, JsObjHandle* list, int entry, int* out);
// *out := the numbered entry at position pos, counted from 0 as the arrays
// of OmIdxListGetAll are (entry pos + 1) of the list in the active bin; -1
// and 1 (logged) for a position outside the entries or another object.
TARVO_OM_API int OmIdxListGetInd(int list, int pos, int* out);
// *count := the numbered entries (entry 0 not counted).
TARVO_OM_API int OmBinIdxListCount(JsObjBin* bin, JsObjHandle* list, int* count);
// Appends an entry holding idx.
TARVO_OM_API int OmIdxListAdd(JsObjHandle* list, int idx, int flag);
TARVO_OM_API int OmIdxListAdd(int list, int idx, int flag);
// Inserts an entry holding idx at 1-based position pos (beyond the end: append).
TARVO_OM_API int OmIdxListIns(JsObjHandle* list, int idx, int pos);
TARVO_OM_API int OmIdxListIns(int list, int idx, int pos);
// Removes every entry holding idx; RemAll empties the list.
TARVO_OM_API int OmIdxListRem(JsObjHandle* list, int idx);
TARVO_OM_API int OmIdxListRem(int list, int idx);
TARVO_OM_API int OmIdxListRemAll(JsObjHandle* list);
TARVO_OM_API int OmIdxListRemAll(int list);
// Takes obj out of the group an entry (0 .. count) holds (the entry moves on
// to the next member when it named obj); DelObj also deletes obj.
TARVO_OM_API int OmIdxListRmObj(JsObjHandle* list, int entry, int obj);
TARVO_OM_API int OmIdxListDelObj(JsObjHandle* list, int entry, int obj);
// The entries >= 1 in a JkMemAlloc array the caller frees (null when none).
TARVO_OM_API int OmIdxListGetAll(int list, int* count, int** indices);
TARVO_OM_API int OmIdxListGetAll(JsObjHandle* list, int* count, int** indices);
TARVO_OM_API int OmIdxListGetAll2(int mode, int list, int* count, int** indices);
