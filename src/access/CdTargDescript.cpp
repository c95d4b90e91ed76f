// The target's description list of long texts behind shortened names.
#include "access/CdTargDescript.h"

#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkStr.h"

namespace {
// Null stands for no list, in which case the name modes return 0 without doing anything.
JsListObj* gList = nullptr;
int gTaken = 0;

// A missing list passes, otherwise mode 1 could not make the first one. The test runs before
// entries are read as JsTargDescript.
bool SizeOk() { return !gList || gList->elemSize == static_cast<int>(sizeof(JsTargDescript)); }

int Append(const char* name, char* text) {
  // 95 bytes and the terminator just fill the field, so a text of 96 bytes is the first to be cut.
  if (JkStrByteLen(text) >= 96) JkStrTrunc(text, 96);
  JsTargDescript e{};
  JkStrCpy(e.name, name, sizeof(e.name));
  JkStrCpy(e.text, text, sizeof(e.text));
  return JkListIns(gList, gList->count, &e) == 0 ? 0 : 1;
}

int TakeBack(const char* name, char* text) {
  // Entries are appended at the end, so the search from the front takes back the oldest of several
  // with the same name. Returning right after the removal keeps the shifted indexes out of the
  // loop.
  for (int i = 0; i < gList->count; ++i) {
    JsTargDescript* e = nullptr;
    if (JkListGetPtr(gList, i, &e) != 0 || !e) return 1;
    if (!JkStrSame(e->name, name)) continue;
    JkStrCpy(text, e->text, 96);
    if (JkListDelElem(gList, i, i) != 0) return 1;
    ++gTaken;
    return 0;
  }
  // An unknown name is no error: text stays blank and the counter as it was.
  return 0;
}
}  // namespace

int CdTargDescriptList(char* name, char* text, int mode) {
  try {
    if (!SizeOk()) return JkListSizeError();
    switch (mode) {
      case 0:
        JkListDel(&gList);
        gTaken = 0;
        return 0;
      case 1: {
        JkListDel(&gList);
        gTaken = 0;
        JsListObj* list = nullptr;
        if (JkListMk(2, sizeof(JsTargDescript), 16, 16, 0, &list) != 0) return 1;
        gList = list;
        return 0;
      }
      case 2:
        if (!text) return DbErrLog(kDbErrNullArg, "CdTargDescriptList");
        std::snprintf(text, 96, "%d", gTaken);
        return 0;
      default: break;
    }
    if (!gList) return 0;
    if (!name || !text) return DbErrLog(kDbErrNullArg, "CdTargDescriptList");
    // The text picks the direction: "A~1" with "Long name" is stored, and a later "A~1" with a
    // blank text gets "Long name" back and raises the counter by 1.
    if (!JkStrIsBlank(text)) return Append(name, text);
    if (!std::strchr(name, '~')) return 0;
    return TakeBack(name, text);
  } catch (...) {
    return DbErrCaught("CdTargDescriptList");
  }
}
