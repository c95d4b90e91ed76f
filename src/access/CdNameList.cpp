// The two name lists a command keeps while it runs.
#include "access/CdNameList.h"

#include "access/CdNameInt.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkStr.h"

namespace {
// Keeps two lists of fixed 256-byte name entries behind static pointers, so their contents last
// from call to call until command 0 empties them or -1 deletes them. CdNameList does the writing;
// the look-ups only read, and treat a list not yet made as empty. Slot gives the address of a
// list's pointer, so that creation and deletion can change the pointer itself, and Entry checks
// the entry size before it reads.
constexpr int kEntry = 256;
JsListObj* gLists[2] = {nullptr, nullptr};

// The list of number n (1 or 2), null for another number.
JsListObj** Slot(int n) { return n == 1 || n == 2 ? &gLists[n - 1] : nullptr; }

// The entry at i, null (a size error reported) when the list holds entries
// of another size.
const char* Entry(JsListObj* list, int i) {
  if (list->elemSize != kEntry) {
    JkListSizeError();
    return nullptr;
  }
  char* p = nullptr;
  return JkListGetPtr(list, i, &p) == 0 ? p : nullptr;
}

bool Holds(JsListObj* list, const char* name) {
  for (int i = 0; i < list->count; ++i) {
    const char* e = Entry(list, i);
    if (e && JkStrSame(e, name)) return true;
  }
  return false;
}
}  // namespace

int CdNameList(int cmd, const char* name) {
  try {
    if (cmd == -1) {
      for (JsListObj*& l : gLists) JkListDel(&l);
      return 0;
    }
    if (cmd == 0) {
      for (JsListObj* l : gLists)
        if (l) JkListReset(l);
      return 0;
    }
    JsListObj** slot = Slot(cmd);
    if (!slot) return 0;
    if (!name) return DbErrLog(kDbErrNullArg, "CdNameList");
    if (!*slot && JkListMk(2, kEntry, 25, 100, 0, slot) != 0) return 1;
    if ((*slot)->elemSize != kEntry) return JkListSizeError();
    if (Holds(*slot, name)) return 0;
    // A whole zeroed entry is handed over because the list's element size is 256 bytes, whatever
    // the name's length; inserting at count appends it.
    char entry[kEntry] = {};
    JkStrCpy(entry, name, sizeof(entry));
    return JkListIns(*slot, (*slot)->count, entry) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdNameList");
  }
}

int CdNameOnList(int list, const char* name) {
  JsListObj** slot = Slot(list);
  if (!slot || !*slot || !name) return 0;
  return Holds(*slot, name) ? 1 : 0;
}

int CdNameRetrieve(int list, int index, char* out) {
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdNameRetrieve");
    return 0;
  }
  // Emptied before the look-up, so each later return of 0 leaves an empty text.
  out[0] = '\0';
  JsListObj** slot = Slot(list);
  if (!slot || !*slot || index < 0 || index >= (*slot)->count) return 0;
  const char* e = Entry(*slot, index);
  if (!e) return 0;
  JkStrCpy(out, e, kEntry);
  return 1;
}

int CdNameListCnt(int list) {
  JsListObj** slot = Slot(list);
  return slot && *slot ? (*slot)->count : 0;
}
