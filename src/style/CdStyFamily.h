#pragma once
// What the style manager does with the records of any style type: merging a
// slot from another manager, importing the style a standard references,
// initialising a slot, storing a style read from XML, keeping bookkeeping on
// replacement, listing in name order, clearing. One template per family,
// instantiated for every record structure (the records are exported types,
// so their instantiations are exported with them).
#include <map>
#include <string>

#include "DbApi.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"

// Which id a style of another manager got in YgStyMgr, one map per
// reference index (32 of them).
using CdStyIdMap = std::map<int, int>;
// The name a style was read under to the id it got, one map per type of a
// read.
using CdStyNameMap = std::map<std::string, int>;

// Copies slot (0 to 127) of src, an array of type code type of another
// manager, into dst, the same type's array of YgStyMgr. A free slot gives 0
// at once. When YgStyMgr has a style of the name, it gets state bit 1 and
// nothing is copied; else the record goes to its own id when that slot of
// dst is free, or to the lowest free id, with reference count 0. While
// refIdx is below 32, idMaps[refIdx] maps the source id to the id in
// YgStyMgr. 1 (logged) for a slot outside the array, a code that has no
// find operation, a source id outside 1 to 128 or naming a free slot, or no
// free id (Db 614); what was changed before stays.
template <class R>
TARVO_DB_API int CdStyMergeSlot(const R* src, R* dst, int slot, int refIdx, int type, CdStyIdMap* idMaps);

// Brings the style that standard stdId (1 to 64) of srcMgr references at
// refIdx (0 to 31) into dst, the type's array of YgStyMgr, and points that
// reference at its id there. A reference of 0 stays: 0. A style of the name
// in YgStyMgr is kept, or with overwrite takes the source's fields but its
// own id, name, reference count, create time, default flag and state flags;
// else the style is copied to the lowest free id with reference count 0. 1
// (logged) for a standard or index out of range, a reference outside 1 to
// 128 or naming a free slot of srcArr, a code without a find operation, or
// no free id.
template <class R>
TARVO_DB_API int CdStyImportStdRef(YsStdStyMgr& srcMgr, const R* srcArr, R* dst, int stdId, int refIdx, int type,
                                   int overwrite);

// Stores rec, made by the caller with its id, under name (256 bytes): create
// time now, state 1 (used), and when YgStyMgr has a style of the name (find)
// state bit 1 and that style's id, which it then replaces. With makeDefault
// the id becomes YgStyMgr's default of reference index refIdx (0 to 63). The
// id stored, or -1 (nothing stored) for an id outside 1 to 128, a null
// argument or a refIdx out of range.
template <class R>
TARVO_DB_API int CdStyInitSlot(const char* name, R* dst, R& rec, int refIdx, int makeDefault, CdStyExistsFn find);

// The last step of every style reader: stores rec, filled from an element,
// as type code type in YgStyMgr. State flags := YgStyLoadInLocalFlg. With
// ids the record keeps its own; without ids and a counter of 1 or more the
// id is the counter (which then counts on) and the reference count 0, and a
// name message number above 0 gives the name its message text (kept when
// the file has none); without ids and a counter below 1 a style of the name
// is replaced or kept beside the read one as the name-conflict question
// answers (*answer, shared by the whole read; null: never asked), a new
// style getting the lowest free id and a name made unique. The name as read
// enters names with the id the style got (the first entry of a name stays).
// 0 stored; 1 no free id (Db 614) or an id or counter outside 1 to 128
// (logged, nothing stored); -1 the question was cancelled (nothing stored).
template <class R>
TARVO_DB_API int CdStyStoreRead(R& rec, int type, int withIds, int& counter, CdStyNameMap& names, int* answer,
                                int nameMsg);

// Carries bookkeeping from the record being replaced: with keep, its default
// flag, reference count, create time and state flags, and the replace mark
// 2; without, default 0, reference count 0 and create time now. 0.
template <class R>
TARVO_DB_API int CdStyKeepOnReplace(int keep, R& rec, const R& old);

// The used styles of an array of 128 in name order (ASCII case folded):
// *count, their ids into ids (128 entries), their names into a new block of
// count x 256 characters (JkMemAlloc; the caller frees it). 1 with a count
// of 0 and no block when the type has no style, the block cannot be made or
// an argument is null (logged).
template <class R>
TARVO_DB_API int CdStyListSorted(const R* array, int* count, int* ids, char** names);

// Whether a's name sorts before b's, ASCII case folded (a strict order).
template <class R>
TARVO_DB_API bool CdStyNameBefore(const R& a, const R& b);

// Sets every byte of the record to zero.
template <class R>
TARVO_DB_API void CdStyRecClear(R& rec);
