#pragma once
// The document's pick list: adding, removing and changing entries, the
// questions asked of it, and clearing it; on drawing sheets the count of
// picked objects per drawing view.
#include "DbApi.h"
#include "pick/CdPickList.h"

// The file and lines of the failures of CdPickListMod and CdPickListCheck
// (JK::JkException) when a path gives no key.
constexpr const char* kCdPickListSrc = "src\\tools\\CdPickList";
constexpr int kCdPickListModLine = 205;
constexpr int kCdPickListCheckLine = 244;

// Adds the path (count words; no words: count is an object index under
// the target) under its key (CdPickListKey) with class, colour (24 bits),
// the private block's generation, depthFlag and the identity, replacing an
// entry of that key. A class that is not a curve sets the non-curve flag.
// The host's function 188 is told (the last word, 1) when the list then
// holds one entry and words were given, else (-1, 0). On a sheet a new
// entry inside a drawing view counts one more for the view (the outermost
// view on the path that is not a definition view; a view itself counts for
// itself; a 2D sketch or an object index for none). Always 0: a path
// without a key adds nothing; a failure inside is caught (logged).
TARVO_DB_API int CdPickListAdd(int count, const int* words, int cls, int colour, int depthFlag);
// Removes the entry of the path's key; the list's vertex buffers are
// dropped whether one went or not; the non-curve flag is cleared when the
// list is then empty. On a sheet an entry that went counts one less for its
// view (the view's entry goes at 0). Always 0, as CdPickListAdd.
TARVO_DB_API int CdPickListDel(int count, const int* words);
// The entry's colour := colour and the list's vertex buffers dropped: 0;
// 1 when there is no entry of the key or the buffers cannot be dropped.
// Throws JK::JkException (kCdPickListSrc, kCdPickListModLine) for a path
// without a key.
TARVO_DB_API int CdPickListMod(int count, const int* words, int colour);
// 1 when the list holds the path's key, else 0. Throws JK::JkException
// (kCdPickListSrc, kCdPickListCheckLine) for a path without a key.
TARVO_DB_API int CdPickListCheck(int count, const int* words);
// Empties the list, the drawn-highlight set and the views' counts, clears
// the non-curve flag and drops the list's vertex buffers. 0.
TARVO_DB_API int CdPickListClear();
// CdPickListClear; before it, a list that is not empty is reported (Db
// kDbErrInternal) while the macro test runner runs, and told to the host's
// function 35. 0.
TARVO_DB_API int CdPickListVerifyClear();
// 1 when an entry's key begins with first (the target path's first word
// when first is -1) and ends with last, else 0.
TARVO_DB_API int CdPickListCheckObj(int first, int last);
// 1 when the views' counts hold a view path ending in id, else 0 (and for
// a negative id).
TARVO_DB_API int CdPickListHasId(int id);
// The non-curve flag: 1 once an entry of a class that is not a curve was
// added, 0 again when the list becomes empty.
TARVO_DB_API int CdPickListNonCurve();
