#pragma once
// Internal to the folder: the text fields of the annotation records, each
// the index of a string object (-1 none), made, rewritten, removed and
// copied out the one way every class here does it; and the deletion of a
// record with the objects it owns.
#include <initializer_list>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::AnnotObj {

// *index := a new string object holding text when text is not empty, else
// -1 (0). 1 when the string cannot be made (*index -1).
int TextMake(const char* text, int* index);
// A given text rewrites the string object of *field, or, when the field
// names none, makes one if the text is not empty; a null text removes the
// string object and its net (*field -1). 1 when a step fails (the field as
// it was).
int TextPut(int* field, const char* text);
// *copy := a copy of the text of string object index (JkMemAlloc, the
// caller frees it) when index is 1 or more; null and 0 otherwise. 1 when
// the text cannot be read.
int TextCopy(int index, char** copy);
// Method 22 of the classes here: the objects the record owns (indices below
// 1 skipped), each with its net, then the object itself. The first failing
// deletion's status; the deletions after it still run.
int DeleteOwned(JsObjHandle* h, std::initializer_list<int> owned);

}  // namespace Halvern::Tarvo::Db::AnnotObj
