// The text fields of the annotation records: string objects made, rewritten,
// removed and copied out.
#include "annotobj/AnnotText.h"

#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::AnnotObj {

namespace {
JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
}  // namespace

int TextMake(const char* text, int* index) {
  *index = -1;
  // An empty text counts as none: the answer is 0 with *index left at -1.
  if (!text || !*text) return 0;
  int made = -1;
  if (OmStringCreate(text, 0, &made) != 0) return 1;
  *index = made;
  return 0;
}

int TextPut(int* field, const char* text) {
  // Null and empty differ: null deletes the object, while an empty text for an existing object
  // goes to OmDocStringMod and the field keeps its index.
  if (!text) return *field > 0 ? OmDocNetDelIdx(JgOm, ActiveBin(), field, 0) : 0;
  if (*field > 0) return OmDocStringMod(JgOm, ActiveBin(), *field, text);
  return TextMake(text, field);
}

int TextCopy(int index, char** copy) {
  *copy = nullptr;
  if (index < 1) return 0;
  return OmBinStringInqStringMem(ActiveBin(), index, copy);
}

int DeleteOwned(JsObjHandle* h, std::initializer_list<int> owned) {
  int st = 0;
  for (int index : owned) {
    if (index < 1) continue;
    const int s = OmDocNetDelIdx(JgOm, ActiveBin(), index);
    // The first non-zero status is kept: answers 0, 3, 5 give 3.
    if (st == 0) st = s;
  }
  // Refreshed because the deletions may have moved h's record; when this fails, h itself is not
  // deleted.
  if (OmUpdHandle(h) != 0) return st != 0 ? st : 1;
  const int s = OmDocObjDel(JgOm, ActiveBin(), h);
  return st != 0 ? st : s;
}

}  // namespace Halvern::Tarvo::Db::AnnotObj
