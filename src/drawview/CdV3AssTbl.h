#pragma once
// The view association table: the elements of a drawing view collected by
// the view reference and label they came from, so that a regeneration or a
// rescale can find them again in the new geometry. In memory only.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

constexpr int kCdV3AssPathMax = 200;  // entries of an entry's component path

// Collect flags of a table.
constexpr uint32_t kCdV3AssGeom = 1;  // centre lines, threads, bend lines, associated entities, the geometry
constexpr uint32_t kCdV3AssDims = 2;  // top-centre marks, dimensions, associated and PMI dimensions, PMI symbols

// Item kinds the collecting walk gives.
constexpr int kCdV3AssKindOther = 0;
constexpr int kCdV3AssKindThread = 5;
constexpr int kCdV3AssKindCentLine = 6;
constexpr int kCdV3AssKindTopCent = 7;
constexpr int kCdV3AssKindBend = 14;

// One element of a view.
struct JsV3AssItem {
  uint32_t elem;     // the dependent element
  uint32_t v3ref;    // the view reference it came from (0 none)
  int32_t lblLen;    // words of the label, its terminating 0 counted; 0 without one
  int32_t* lbl;      // owned copy of the label words; null when labels are not kept
  uint8_t state[4];  // zero when entered; [3] 1 when re-finding took it, [2] 1 when its first phase found it
  int32_t kind;      // kCdV3AssKind*
};

// One view reference of a view (entries 0 and 1 are blank: entry 0 holds
// the elements without a reference, entry 1 stays empty).
struct JsV3AssEnt {
  uint32_t v3ref;                 // the view-reference object; 0 in the two leading entries
  int32_t sorted;                 // 1 once the item lists are sorted
  JsListObj* geomSortIdx;         // kept null: the geometry items are sorted in place
  JsListObj* dimSortIdx;          // kept null: the dimension items are sorted in place
  JsListObj* geom;                // geometry items (JsV3AssItem), made on first use
  JsListObj* dims;                // dimension items (JsV3AssItem), made on first use
  int32_t child;                  // first child in the reference tree (entry position), -1 none
  int32_t sibling;                // next sibling, -1 none
  int32_t level;                  // the nesting level the reference stores; 0 at the top
  int32_t pathCount;              // component path: left empty
  int32_t path[kCdV3AssPathMax];  // unused
  int32_t lblObj;                 // the reference's label object
};

struct JsV3AssTbl {
  uint32_t view;       // the drawing view
  JsListObj* sortIdx;  // kept null: the entries are sorted in place
  JsListObj* ents;     // JsV3AssEnt
  int32_t sortMode;    // 0 as found; else the entries by reference; 2 also each entry's items
  uint32_t collect;    // kCdV3AssGeom | kCdV3AssDims
  int32_t keepLbl;     // non-zero: items keep a copy of their element's label
  int32_t skipMarked;  // non-zero: elements whose line attribute's fourth byte is 128 or above are left out
};

// Fills the table for the view after freeing what it held. 1 when the
// view's variable 15 cannot be read, a reference's path or label object
// cannot be read, a level lies outside the entry list, or a list step
// fails: the table is freed.
TARVO_DB_API int CdV3MakeAssTbl(JsObjHandle* view, JsV3AssTbl* tbl, int walkOpt);
// The entry list, one entry per view reference of the view, the tree linked
// and (sort mode non-zero) sorted. 1 on failure.
TARVO_DB_API int CdV3PutV3refToTbl(JsV3AssTbl* tbl);
// The entry list (initial size 10, growth 10) with its blank entry 0; 1 on
// failure, the list deleted.
TARVO_DB_API int CdV3InitAssLst(JsV3AssTbl* tbl);
// Adds a copy of the item to an entry: position below 3 that entry, 3 or
// more the entry of the item's reference; list 0 the geometry items, else
// the dimension items; *isShell whether the entry's reference is a shell
// reference. A position at or past the end: 0, nothing added; no entry of
// the reference: 1. The label stays the caller's on failure.
TARVO_DB_API int CdV3Info2AssTbl(JsV3AssTbl* tbl, int pos, int list, const JsV3AssItem* item, int* isShell);
// Sorts both item lists of every entry from position 1 on; fewer than 2
// entries are left alone.
TARVO_DB_API int CdV3SortSubAssLst(JsListObj* ents);
// The traversal callback that enters one element (arg1 the table).
TARVO_DB_API int CdV3PutElemToTblCb(JsObjHandle* elem, JsObjMsg* msg);
// *ent := the position of the reference's entry (sorted search when
// sortIdx is null and the list sorted, else a scan); left untouched when
// none is found. 1 on a bad list.
TARVO_DB_API int CdV3SrchSameV3ref(JsListObj* ents, JsListObj* sortIdx, int v3ref, int* ent);
// *item := the position of an item with an equal label (which 1 geometry,
// 2 dimensions, 3 or any other value geometry then dimensions; *list gets
// 0 or 1), -1 when none. Needs the entry sorted.
TARVO_DB_API int CdV3SrchSameLbl(JsV3AssEnt* ent, int which, int lblLen, const int* lbl, int* item, int* list);
// The entry order: by view-reference index.
TARVO_DB_API int CdV3CmpFnIdxDir(const void* a, const void* b);
// The item order: by label length, then word by word (unsigned), items
// without a label by their element.
TARVO_DB_API int CdV3CmpFnItem(const void* a, const void* b);
// The first geometry item of the kind with the same label; strict, a label
// opening with -183 or -51 also needs a plain word (OmLblCheck 0) before
// the item label's last, equal in both. When none, the most similar one
// (CdV3SrchSimilarLbl, as strict); -1 when none.
TARVO_DB_API int CdV3SrchSameLblKind(const JsV3AssEnt* ent, int lblLen, const int* lbl, int kind, int strict);
// Marker words the most-similar search treats apart.
constexpr int kLblMarkPoint = -183;   // a point label (strict: the word before the last must agree)
constexpr int kLblMarkSimilar = -51;  // as -183, and one counter off may match
constexpr int kLblMarkEdge = -46;     // an edge label: one counter off may match
constexpr int kLblCmpModeSimilar = -6;
// The geometry item of the kind whose label is most like lbl: among items
// whose first word is of the same type (and, strict with a label opening
// with -183 or -51, whose word before the last is equal), the lowest
// CdLblCmp score in mode -6 (-444 counting as 0, a negative score
// rejecting the item), ties to the lower difference of the last words. An
// exact match (score and difference 0) or a best score of 0: that item.
// Else -1, except for a -46 or -51 label whose best item scores 1 with a
// difference of 2, the same first word and length, and 1 against -1 at the
// word before the last. *best (when given) gets the best item's position
// when its score is below 2, else -1.
TARVO_DB_API int CdV3SrchSimilarLbl(const JsV3AssEnt* ent, const int* lbl, int kind, int strict, int* best);
// The first geometry item whose label is the other's with a point header
// (-183, -16, three header words) in front, either way round, among the
// kind's items (which as CdV3SrchSameLbl; *list 0 or 1); the three header
// words into hdr. -1 when none.
TARVO_DB_API int CdV3SrchPntHdrLbl(const JsV3AssEnt* ent, int which, const int* lbl, int kind, int hdr[3], int* list);
// The first item whose element has the identity (geometry, then
// dimensions; *list 0 or 1); -1 when none.
TARVO_DB_API int CdV3SrchSameUid(const JsV3AssEnt* ent, const int uid[3], int* list);
// Sorted search of the geometry items by label: a found item not yet taken
// by a first phase (state[2] 0), else a later equal one that is; -1 none.
TARVO_DB_API int CdV3SrchGeomLbl(const JsV3AssEnt* ent, int lblLen, const int* lbl);

// Frees the table's lists and labels (a null table: 0); 1 when a list
// cannot be read.
TARVO_DB_API int CdV3ATblFree(JsV3AssTbl* tbl);
// Enters one element (id 0 or less: its own reference; none: 0, nothing
// entered): curves 54, 58, 61, 63, 65, 119 and hatches into the geometry
// items, dimensions into the dimension items, of the reference's entry (0
// when it has none); of a shell reference past the first three entries
// once more into entry 2. 1 when a label or a list step fails.
TARVO_DB_API int CdV3ATblPutObj(JsV3AssTbl* tbl, int id, int elem, int kind);
// *pos := the position of the reference's entry, -1 when none (an empty
// or missing list is 0); 1 on a failed search.
TARVO_DB_API int CdV3ATblSrch(JsListObj* ents, JsListObj* sortIdx, int v3ref, int* pos);
// *pos := the entry's position (-1 none) and *ent (when given) the entry
// (null none); 1 on a failed search or read.
TARVO_DB_API int CdSmrtRgnFind(JsV3AssTbl* tbl, int v3ref, int* pos, JsV3AssEnt** ent);
