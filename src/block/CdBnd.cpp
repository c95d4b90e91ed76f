// Attribute bundles of the active bin: the per-class name list under its
// root, the bins' own named roots of the root classes, and their count, add,
// get, delete and list.
#include "block/CdBnd.h"

#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

// Keeps named objects per class in the active bin and finds them in two places: as roots of the
// bin itself, for the classes in this table, and in a name list stored under a root built from the
// class number. Get and delete try the named root first and fall back to the list, while count and
// list join both. Add writes only to the list. Add, get and delete cut the name to 255 characters
// first, so a long name finds the entry it was stored under.
constexpr int kRootClasses[] = {53, 107, 108, 109, 110, 116, 122, 124, 143};
constexpr int kEntrySize = 8;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The class the root filter admits while a count or list runs.
thread_local int gFiltCls = -1;
// The filter callback receives only a bin and an index, so the wanted class reaches it through the
// thread-local value.
int AdmitClass(JsObjBin* bin, int index) { return OmBinObjClassIdx(bin, index) == gFiltCls ? 1 : 0; }

// Runs f with the roots filtered to the class; the filter goes on every way
// out.
template <class F>
int UnderClassFilter(int cls, F f) {
  // The class is set before the filter goes in. Locals end in reverse order, so the filter is
  // removed before filtCls ends.
  const JkValueSet<int> filtCls(&gFiltCls, cls);
  OmNameListFilt(AdmitClass);
  const JkScopeExit noFilter([] { OmNameListFilt(nullptr); });
  return f();
}

// Class 108 gives "jk_attributes108". The longest int takes 11 characters, so 25 bytes with the
// terminator are enough and the name is never cut.
void RootName(int cls, char (&buf)[32]) { std::snprintf(buf, sizeof(buf), kCdBndRootFmt, cls); }

// The class's list object: 0 with *list set, else the lookup's status.
int ListRoot(JsObjBin* bin, int cls, JsObjHandle* list) {
  char root[32];
  RootName(cls, root);
  *list = JsObjHandle{-1, nullptr, 0};
  return OmBinRootGet(bin, root, list);
}

// The name cut to kCdBndNameSize - 1 characters.
void CutName(const char* name, char (&buf)[kCdBndNameSize]) { std::snprintf(buf, sizeof(buf), "%s", name); }

// A root of that name whose object is of the class (root classes only).
bool RootOfClass(JsObjBin* bin, int cls, const char* name, JsObjHandle* out) {
  if (!CdBndIsRootClass(cls)) return false;
  JsObjHandle h{-1, nullptr, 0};
  // A root of the same name but another class counts as not found, which sends the caller on to
  // the class's list.
  if (OmBinRootGet(bin, name, &h) != 0 || OmBinObjClassIdx(bin, h.idx) != cls) return false;
  *out = h;
  return true;
}

}  // namespace

int CdBndIsRootClass(int cls) {
  for (int c : kRootClasses)
    if (c == cls) return 1;
  return 0;
}

int CdBndCnt(int cls) {
  JsObjBin* bin = Bin();
  if (!bin) return 0;
  try {
    int roots = 0;
    if (CdBndIsRootClass(cls)) UnderClassFilter(cls, [&] { return OmBinNameListCnt(bin, &roots); });
    int listed = 0;
    JsObjHandle list{};
    // A class without a list adds nothing; 2 named roots and 3 listed entries give 5.
    if (ListRoot(bin, cls, &list) == 0) OmBinNameListCnt(bin, &list, &listed);
    return roots + listed;
  } catch (...) {
    DbErrCaught("CdBndCnt");
    return 0;
  }
}

int CdBndAdd(int cls, const char* name, const JsObjHandle* obj) {
  if (!name || !*name || !obj) return DbErrLog(kDbErrNullArg, "CdBndAdd");
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdBndAdd: no active document");
  try {
    char cut[kCdBndNameSize];
    // Cut before the duplicate test, so two names that differ only after character 255 count as
    // the same name.
    CutName(name, cut);
    JsObjHandle list{};
    bool made = false;
    if (ListRoot(bin, cls, &list) != 0) {
      char root[32];
      RootName(cls, root);
      int idx = -1;
      if (OmDocNameListCreate(JgOm, bin, 0, -1, kEntrySize, &idx) != 0) return 1;
      // Until the root is added nothing names the new list, so it is deleted when that step fails.
      if (OmRootAdd(root, idx) != 0) {
        OmDocNetDelIdx(JgOm, bin, idx);
        return 1;
      }
      list = JsObjHandle{idx, nullptr, 0};
      made = true;
    } else {
      int pos = -1;
      if (OmBinNameListGet(bin, &list, cut, &pos) == 0) return DbErrLog(kDbErrBadArg, "CdBndAdd: the name is listed");
    }
    if (OmDocNameListIns(JgOm, bin, &list, cut, obj->idx, kEntrySize) == 0) return 0;
    // Only a list made by this call is undone; one that was there before stays. The root goes
    // first, so it never names a deleted list.
    if (made) {
      char root[32];
      RootName(cls, root);
      OmRootDel(root);
      OmDocNetDelIdx(JgOm, bin, list.idx);
    }
    return 1;
  } catch (...) {
    return DbErrCaught("CdBndAdd");
  }
}

int CdBndGet(int cls, const char* name, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdBndGet");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!name) return DbErrLog(kDbErrNullArg, "CdBndGet");
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdBndGet: no active document");
  try {
    char cut[kCdBndNameSize];
    CutName(name, cut);
    // A named root wins over a list entry of the same name.
    if (RootOfClass(bin, cls, cut, out)) return 0;
    JsObjHandle list{};
    if (ListRoot(bin, cls, &list) != 0) return 1;
    int pos = -1;
    // The lookup writes to pos and not to *out, so a failed search leaves *out at index -1. On
    // success only the index is filled in and the object pointer stays null.
    if (int st = OmBinNameListGet(bin, &list, cut, &pos)) return st;
    out->idx = pos;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBndGet");
  }
}

int CdBndDel(int cls, const char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdBndDel");
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdBndDel: no active document");
  try {
    char cut[kCdBndNameSize];
    CutName(name, cut);
    JsObjHandle root{};
    if (RootOfClass(bin, cls, cut, &root)) return OmRootDel(cut);
    JsObjHandle list{};
    if (int st = ListRoot(bin, cls, &list)) return st;
    int pos = -1;
    if (int st = OmBinNameListGet(bin, &list, cut, &pos)) return st;
    if (OmBinObjClassIdx(bin, pos) != kOmNoClass) {
      // The object goes before its name, so a refused deletion leaves the entry listed and the
      // call can be repeated.
      if (int st = OmDocNetDelIdx(JgOm, bin, pos)) return st;
    }
    return OmDocNameListDel(JgOm, bin, &list, cut);
  } catch (...) {
    return DbErrCaught("CdBndDel");
  }
}

int CdBndList(int cls, int* count, char** names) {
  if (!count || !names) return DbErrLog(kDbErrNullArg, "CdBndList");
  *count = 0;
  *names = nullptr;
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdBndList: no active document");
  int n1 = 0, n2 = 0;
  char* a1 = nullptr;
  char* a2 = nullptr;
  try {
    if (CdBndIsRootClass(cls)) {
      if (int st = UnderClassFilter(cls, [&] { return OmBinRootListGetAll2(bin, &n1, &a1); })) return st;
    }
    JsObjHandle list{};
    if (ListRoot(bin, cls, &list) == 0) {
      if (int st = OmBinNameListGetAll2(bin, &list, &n2, &a2)) {
        // The root names were already fetched but will not reach the caller, so they are released
        // here.
        JkMemFree(&a1);
        return st;
      }
    }
    // A new block is needed only when both sources have names; otherwise the one block fetched
    // goes to the caller as it is.
    if (n1 > 0 && n2 > 0) {
      char* both = nullptr;
      const size_t size = static_cast<size_t>(kCdBndNameSize);
      if (int st = JkMemAlloc(size * static_cast<size_t>(n1 + n2), &both)) {
        JkMemFree(&a1);
        JkMemFree(&a2);
        return st;
      }
      // Entries have a fixed size of 256 bytes. With 2 roots and 3 listed names the block takes
      // 1280 bytes and the listed names start at byte 512.
      std::memcpy(both, a1, size * static_cast<size_t>(n1));
      std::memcpy(both + size * static_cast<size_t>(n1), a2, size * static_cast<size_t>(n2));
      JkMemFree(&a1);
      JkMemFree(&a2);
      *names = both;
      *count = n1 + n2;
    } else if (n1 > 0) {
      *names = a1;
      *count = n1;
    } else if (n2 > 0) {
      *names = a2;
      *count = n2;
    }
    return 0;
  } catch (...) {
    JkMemFree(&a1);
    JkMemFree(&a2);
    return DbErrCaught("CdBndList");
  }
}

int CdTargHasBundles() {
  for (int cls : kCdTargBundleClasses)
    if (CdBndCnt(cls) > 0) return 1;
  return 0;
}
