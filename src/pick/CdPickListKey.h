#pragma once
// The keys of the document's pick list: the absolute path of a picked
// object as a vector of words, made from a path of any kind that can be
// made absolute.
#include "DbApi.h"
#include "pick/CdPickList.h"

// The key of a path of count words: kind -1 with a target, the target's
// path words followed by the path's words from w[1]; kinds -2, -3 and -5 the
// words as they stand; no words (count is then an object index of 1 or
// more), the target's path words followed by that index. 0 and *key; 1
// (*key emptied, nothing logged: an answer) for a count below 1, kinds -4,
// -6 and any other, a -1 path or an index without a target, or a key of
// more than 200 words. A null key: 1, logged.
TARVO_DB_API int CdPickListKey(int count, const int* words, JsPickListKey* key);
// The key of the current traversal path (JgPickStd's path) followed by obj;
// 1 when that path is empty or gives no key.
TARVO_DB_API int CdPickListKeyCur(int obj, JsPickListKey* key);
