// The document's highlight list and its look-ups.
#include "display/CdPickHiliteList.h"

#include "access/CdPathAct.h"
#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdPickDisp.h"

using namespace Halvern::Tarvo::Db;

// Holds the document's highlighted pick paths in one growing global array, so they can be looked
// up and drawn again. CdPickHiListInit has to run before first use and CdPickHiListExit releases
// the array. Adding and deleting change the list first and then call CdPickDisp, so the drawing
// code sees the new contents. Order is not kept, since a deletion moves the last entry into the
// gap.
JsPickHiliteList gsPickHiliteList{};

namespace {
constexpr int kHiliteStep = 8;
constexpr uint32_t kMethodHiList = 99;

bool Usable(const JsPickPath& p) { return p.count >= 1 && p.count <= kJsPickPathMax; }

// A path with a count outside the range equals nothing, not even itself, so deleting such a path
// changes nothing.
bool Equal(const JsPickPath& a, const JsPickPath& b) {
  if (a.count != b.count || !Usable(a)) return false;
  for (int i = 0; i < a.count; ++i) {
    if (a.ent[i] != b.ent[i]) return false;
  }
  return true;
}

// Room for one more path: the array grown by the step when full.
bool Room(JsPickHiliteList& l) {
  if (l.count < l.capacity) return true;
  // A step of 0 or less falls back to 8, so the array always grows: capacity 0 becomes 8, then 16.
  const int step = l.step > 0 ? l.step : kHiliteStep;
  const int cap = l.capacity + step;
  // Resized through a local pointer; pointer and capacity are stored only after success, so a
  // failure leaves the list's fields as they were.
  JsPickPath* grown = l.paths;
  if (JkMemResize(static_cast<size_t>(cap) * sizeof(JsPickPath), &grown) != 0) return false;
  l.paths = grown;
  l.capacity = cap;
  return true;
}
}  // namespace

void CdPickHiListInit() {
  gsPickHiliteList = JsPickHiliteList{};
  gsPickHiliteList.step = kHiliteStep;
}

void CdPickHiListExit() {
  if (gsPickHiliteList.capacity > 0 && gsPickHiliteList.paths)
    JkMemFree(reinterpret_cast<void**>(&gsPickHiliteList.paths));
  gsPickHiliteList.paths = nullptr;
  gsPickHiliteList.capacity = 0;
  gsPickHiliteList.count = 0;
}

int CdPickHiListFind(int rootFlag, int obj) {
  const int kind = rootFlag ? kCdPathGlobal : kCdPathTarget;
  const JsPickHiliteList& l = gsPickHiliteList;
  if (!l.paths) return 0;
  for (int k = 0; k < l.count && k < l.capacity; ++k) {
    const JsPickPath& p = l.paths[k];
    // Checked before the last word is read, since such a count would index outside ent.
    if (p.count < 1 || p.count > kJsPickPathMax) continue;
    // The words between are ignored: [-1, 7, 42] is found for object 42 with rootFlag 0, whatever
    // component it sits in.
    if (p.ent[0] == kind && p.ent[p.count - 1] == obj) return 1;
  }
  return 0;
}

int CdPickHiListAdd(const JsPickPath* paths, int n) {
  try {
    if (n <= 0) return 0;
    if (!paths) return DbErrLog(kDbErrNullArg, "CdPickHiListAdd");
    JsPickHiliteList& l = gsPickHiliteList;
    for (int k = 0; k < n; ++k) {
      const JsPickPath& p = paths[k];
      if (!Usable(p) || p.ent[p.count - 1] < 0) continue;
      if (!Room(l)) continue;
      // Duplicates are not looked for: a path added twice has two entries, and one deletion
      // removes one of them.
      l.paths[l.count++] = p;
      CdPickDisp(p.count, p.ent, kCdPickDispHiList, 0, 0, 0);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickHiListAdd");
  }
}

int CdPickHiListDel(const JsPickPath* path) {
  try {
    if (!path) return DbErrLog(kDbErrNullArg, "CdPickHiListDel");
    JsPickHiliteList& l = gsPickHiliteList;
    if (!l.paths) return 0;
    for (int k = 0; k < l.count && k < l.capacity; ++k) {
      if (!Equal(l.paths[k], *path)) continue;
      // The entry is copied before the last one moves into its place.
      const JsPickPath gone = l.paths[k];
      // Deleting A from A, B, C leaves C, B. When the entry is itself the last, it is copied onto
      // itself and the count drops.
      l.paths[k] = l.paths[l.count - 1];
      --l.count;
      CdPickDisp(gone.count, gone.ent, kCdPickDispHiListOff, 0, 0, 0);
      return 0;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickHiListDel");
  }
}

int CdPickHiListDisp() {
  try {
    const JsPickHiliteList& l = gsPickHiliteList;
    if (!l.paths) return 0;
    for (int k = 0; k < l.count && k < l.capacity; ++k) {
      const JsPickPath p = l.paths[k];  // a copy: the draw may change the list
      if (!Usable(p) || p.ent[p.count - 1] <= 0) continue;
      CdPickDisp(p.count, p.ent, kCdPickDispHiList, 0, 0, 0);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickHiListDisp");
  }
}

int CdPickHiList(JsObjHandle* h, int arg) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdPickHiList");
    // The message carries the address of this local, which stays valid until ObjMsgSend returns.
    int32_t value = arg;
    JsObjMsg m;
    ObjMsgMake(&m, kMethodHiList, &value, nullptr);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdPickHiList");
  }
}
