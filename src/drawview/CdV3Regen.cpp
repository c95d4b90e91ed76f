// The regeneration driver of drawing views: one view with its dependents or
// the whole active sheet in dependency order, the pending requests, the
// tables of the regenerated views and the final text update.
#include "drawview/CdV3Regen.h"

#include <cstring>
#include <set>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/CdView3Query.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"
#include "tablesym/CdTextUpdate.h"
#include "view/CdViewState.h"

// Set to -1 by CdV3Regen for the length of a run and then put back to the value it found, so
// nested runs restore it in turn.
int JgLblLimitRecursion = 0;

namespace {

constexpr int kMsgRegen = 39;
constexpr int kVarType = 13;
constexpr int kVarStamp = 35;
constexpr int kVarBase = 42;
constexpr int kVarOwner = 66;  // of a table and a 3D point
constexpr int kVarRef = 128;
constexpr int kVarDimOwner = 152;
constexpr int kVarSymKind = 183;
constexpr int kVarTblKind = 209;
constexpr int kApFnBegin = 44;
constexpr int kApFnEnd = 46;
constexpr int kApFnRedraw = 107;

// Null means that no pass is running. CdV3RegenPush decides by this whether to queue a request or
// carry it out at once, and the CdV3Regen call that made the list also deletes it.
JsListObj* gQueue = nullptr;  // the pending requests while an outermost pass runs

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// Answers -1 for an index below 1, so a link that may be unset can be tested by class directly.
int ClassOf(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }
int Parent(int idx, int* out) {
  *out = -1;
  return CdObjGetParIdx(idx, out);
}
bool DependentType(int t) { return t == 21 || t == 22 || t == 23 || t == 25 || t == 26 || t == 27 || t == 35; }
// Does nothing when the host has not installed the function.
void ApCall(int fn, int arg) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(fn))) ApBaseCast<void(int)>(f)(arg);
}
JsObjHandle Sheet() { return JgTargObj ? JgTargObj->handle : JsObjHandle{-1, nullptr, 0}; }
// Builds a traversal message: arg1 carries the callback's own data and arg2 the callback.
JsObjMsg Trav(void* data, JfOmTravCb cb) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(data);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return m;
}
int Append(JsListObj* list, int idx) { return JkListSet(list, list->count, &idx); }
bool Listed(const JsListObj* list, int idx) {
  for (int k = 0; list && k < list->count; ++k)
    if (static_cast<const int32_t*>(list->data)[k] == idx) return true;
  return false;
}

// The view's drawing made the sheet's active one; *saved the drawing it
// replaced (-1 none).
int ActDrawingSwitch(int view, int* saved) {
  *saved = -1;
  int parent = -1;
  if (Parent(view, &parent) != 0) return 1;
  if (ClassOf(parent) != kCdDrawingClass || !JgTargObj) return 0;
  JsObjHandle sheet = Sheet();
  int32_t active = -1;
  if (CdObjVarGet(&sheet, kCdSheetVarActDwg, &active) != 0 || active == parent) return 0;
  if (CdObjVarSet(&sheet, kCdSheetVarActDwg, &parent) != 0) return 1;
  *saved = active;
  return 0;
}
void ActDrawingBack(int saved) {
  if (saved < 0 || !JgTargObj) return;
  JsObjHandle sheet = Sheet();
  CdObjVarSet(&sheet, kCdSheetVarActDwg, &saved);
}

// start and mode steer the stamp test in OneView: mode 0 leaves the stamps alone, mode 2 skips
// views already stamped after start, and other modes clear the stamp and regenerate.
struct Pass {
  int32_t start;
  int32_t mode;
  JsV3RegenRec* rec;
};

int OneView(int idx, Pass* p) {
  if (ClassOf(idx) != kCdView3Class) return 0;
  if (p->mode != 0) {
    int32_t stamp = 0;
    if (p->mode == 2) {
      if (CdObjVarGetIdx(idx, kVarStamp, &stamp) != 0) return 1;
      // With a start of 100 and a present time of 105, a stamp of 103 means the view was done
      // during this run and is skipped. A stamp of 100 is not later than the start and one of 200
      // lies in the future, so both views are regenerated.
      if (stamp > p->start && stamp <= JkTime()) return 0;
    }
    const int32_t zero = 0;
    // Cleared before the request goes out, so an old time does not remain on the view while it is
    // being regenerated.
    if (CdObjVarSetIdx(idx, kVarStamp, &zero) != 0) return 1;
  }
  int saved = -1;
  if (ActDrawingSwitch(idx, &saved) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kMsgRegen);
  m.arg1 = reinterpret_cast<uintptr_t>(p->rec);
  const int st = OmDocObjMsgIdx(JgOm, Bin(), idx, &m) != 0 ? 1 : 0;
  // Put back before the status is returned, so a failed view does not leave its drawing active.
  ActDrawingBack(saved);
  return st;
}

// The queued requests in order, also those pushed meanwhile; a request
// equal to one already worked off is dropped, so that two views pushing
// each other end.
int WorkOff() {
  std::vector<JsV3RegenRec> done;
  // The count is read again in each round, because the traversal below can push more requests onto
  // this same list. For that reason the record is also worked on as a copy and not in place.
  for (int k = 0; gQueue && k < gQueue->count; ++k) {
    JsV3RegenRec rec{};
    if (JkListGet(gQueue, k, &rec) != 0) return 0;
    bool seen = false;
    // Records are compared byte for byte over their whole size, so two requests that differ in one
    // field both run.
    for (const JsV3RegenRec& d : done) seen = seen || std::memcmp(&d, &rec, sizeof(rec)) == 0;
    if (seen) continue;
    done.push_back(rec);
    if (CdV3RegenTrav(&rec) != 0) return 1;
  }
  return 0;
}

// The state of one dependency walk. The list is the result and at the same time the record of what
// was met: DepCb passes over objects already on it, and Owns looks up owners in it.
struct Dep {
  int view;
  int cross, viewsOnly, transitive;
  JsListObj* list;
  std::set<int> drawings;  // the drawings walked already
};

int WalkOwner(Dep* d, JsObjHandle owner);

// An owner that makes an object a dependent of the view.
bool Owns(const Dep* d, int owner, bool viewsOnly) {
  if (owner == d->view) return true;
  if (!d->transitive || !Listed(d->list, owner)) return false;
  return !viewsOnly || ClassOf(owner) == kCdView3Class;
}

// The first 3D point found in the label decides. Its owning view is the symbol's owner, and -1
// comes back when no point is found or the owner cannot be read.
int SymOwner(int sym) {
  JsObjHandle h{sym, nullptr, 0};
  const int* lbl = OmLblPtr(&h);
  const int n = lbl ? OmLblLen(lbl) - 1 : 0;
  for (int k = 0; k + 1 < n; ++k) {
    if (lbl[k] <= 0 || ClassOf(lbl[k]) != kCdClsPnt3) continue;
    int32_t owner = -1;
    return CdObjVarGetIdx(lbl[k], kVarOwner, &owner) == 0 ? owner : -1;
  }
  return -1;
}

int DepCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* d = reinterpret_cast<Dep*>(msg->arg1);
  const int idx = h->idx;
  // The starting view and objects already listed are passed over, so views that refer to each
  // other in a ring are added once.
  if (idx == d->view || Listed(d->list, idx)) return 0;
  int32_t owner = -1;
  switch (ClassOf(idx)) {
    case kCdClsDim:
      if (CdObjVarGetIdx(idx, kVarDimOwner, &owner) != 0 || !Owns(d, owner, true)) return 0;
      return Append(d->list, idx);
    case kCdView3Class: {
      if (CdObjVarGetIdx(idx, kVarBase, &owner) != 0 || !Owns(d, owner, false)) return 0;
      // Listed before another drawing is walked, so that the nested walk can already find this
      // view as an owner.
      if (Append(d->list, idx) != 0) return 1;
      uint8_t type = 0;
      int32_t ref = -1;
      int pv = -1, pr = -1;
      // A dependent view may refer, through variable 128, to a view on another drawing. With cross
      // set, that drawing is searched too; the set of walked drawings ends the recursion when two
      // drawings refer to each other.
      if (d->cross && CdObjVarGetIdx(idx, kVarType, &type) == 0 && DependentType(type) &&
          CdObjVarGetIdx(idx, kVarRef, &ref) == 0 && ref > 0 && Parent(idx, &pv) == 0 && Parent(ref, &pr) == 0 &&
          pv > 0 && pr > 0 && pv != pr && ClassOf(pr) == kCdDrawingClass)
        WalkOwner(d, JsObjHandle{pr, nullptr, 0});
      return 0;
    }
    case kCdClsDrawTable:
      if (CdObjVarGetIdx(idx, kVarOwner, &owner) != 0 || !Owns(d, owner, true)) return 0;
      return Append(d->list, idx);
    case kCdClsSymbol: {
      uint8_t kind = 0;
      // Other symbol kinds are not counted as dependents, whatever view owns their point.
      if (CdObjVarGetIdx(idx, kVarSymKind, &kind) != 0 || (kind != 1 && kind != 5 && kind != 6)) return 0;
      if (!Owns(d, SymOwner(idx), true)) return 0;
      return Append(d->list, idx);
    }
    default: return 0;
  }
}

// The views (and unless views only the dimensions, tables and symbols) of
// a drawing, or of the active sheet for a non-drawing owner; each drawing
// once.
int WalkOwner(Dep* d, JsObjHandle owner) {
  const bool drawing = ClassOf(owner.idx) == kCdDrawingClass;
  // insert reports false for a drawing already in the set, so a second visit returns at once.
  if (drawing && !d->drawings.insert(owner.idx).second) return 0;
  JsObjMsg m = Trav(d, DepCb);
  JsObjHandle sheet = Sheet();
  if (drawing) {
    // Views go first because dimensions, tables and symbols are accepted when their owning view is
    // the start or, in a transitive walk, already listed. Walking them earlier would miss those
    // owned by a dependent view.
    CdDrawingTravView(&owner, &m);
    if (d->viewsOnly) return 0;
    CdDrawingTravDim(&owner, &m);
    CdDrawingTravTbl(&owner, &m);
    CdDrawingTravSym(&owner, &m);
    return 0;
  }
  if (sheet.idx < 1) return 0;
  CdSheetTravView(&sheet, &m);
  if (d->viewsOnly) return 0;
  CdSheetTravDim(&sheet, &m);
  CdSheetTravTbl(&sheet, &m);
  CdSheetTravSym(&sheet, &m);
  return 0;
}

struct Cross {
  int found;
};
int CrossCb(JsObjHandle* h, JsObjMsg* msg) {
  if (ClassOf(h->idx) != kCdView3Class || !CdV3CrossDrawing(h)) return 0;
  reinterpret_cast<Cross*>(msg->arg1)->found = 1;
  // One hit is enough. The callers test for a status of 1 or more, so -1 ends the walk without
  // being taken for a failure.
  return -1;
}
int ListCb(JsObjHandle* h, JsObjMsg* msg) {
  if (ClassOf(h->idx) != kCdView3Class) return 0;
  return Append(reinterpret_cast<JsListObj*>(msg->arg1), h->idx);
}

struct Roots {
  JsListObj* list;
  std::set<int> seen;
};
// Climbs from the view over variable 42 to the view without a base and lists that one. Each view
// passed on the way is marked: if C stands on B and B on A, meeting C lists A, and meeting B or A
// later adds nothing. The marks also end the climb when bases form a ring.
int RootCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* r = reinterpret_cast<Roots*>(msg->arg1);
  if (ClassOf(h->idx) != kCdView3Class) return 0;
  int cur = h->idx;
  for (;;) {
    if (!r->seen.insert(cur).second) return 0;
    int32_t base = -1;
    if (CdObjVarGetIdx(cur, kVarBase, &base) != 0) return 1;
    if (base <= 0) return Append(r->list, cur);
    cur = base;
  }
}

struct Tables {
  int view;
  std::vector<int> found;
};
int TableCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* t = reinterpret_cast<Tables*>(msg->arg1);
  if (ClassOf(h->idx) != kCdClsDrawTable) return 0;
  uint8_t kind = 0;
  int32_t owner = -1;
  if (CdObjVarGetIdx(h->idx, kVarTblKind, &kind) != 0 || kind < 2) return 0;
  if (CdObjVarGetIdx(h->idx, kVarOwner, &owner) != 0) return 1;
  // Tables are just collected here; CdV3RegenViewTables rebuilds them after the walk, so they do
  // not change while the sheet is being traversed.
  if (owner == t->view) t->found.push_back(h->idx);
  return 0;
}

}  // namespace

int CdV3RegenDepIdxCmp(const void* a, const void* b) {
  const int32_t x = *static_cast<const int32_t*>(a), y = *static_cast<const int32_t*>(b);
  // Compared and not subtracted, since the difference of two distant values could overflow an
  // int32.
  return x < y ? -1 : x > y ? 1 : 0;
}

int CdV3CrossDrawing(JsObjHandle* view) {
  if (!view) return 0;
  int32_t base = -1;
  if (CdObjVarGet(view, kVarBase, &base) != 0) return 0;
  int pv = -1, pb = -1;
  const bool pvOk = Parent(view->idx, &pv) == 0;
  // A base on another parent settles the answer. Otherwise a view of a dependent type is tested a
  // second time, through the view it refers to in variable 128.
  if (base > 0 && pvOk && Parent(base, &pb) == 0 && pb > 0 && pb != pv) return 1;
  uint8_t type = 0;
  if (CdObjVarGet(view, kVarType, &type) != 0 || !DependentType(type)) return 0;
  int32_t ref = -1;
  if (CdObjVarGet(view, kVarRef, &ref) != 0 || ref <= 0) return 0;
  int pr = -1;
  return pvOk && Parent(ref, &pr) == 0 && pr > 0 && pr != pv ? 1 : 0;
}

int CdV3GetDepInfo(JsObjHandle* view, int cross, int viewsOnly, int transitive, int dropBalloons, JsListObj** list) {
  if (!view || !list) return DbErrLog(kDbErrNullArg, "CdV3GetDepInfo");
  (void)dropBalloons;  // the balloon lists of tables are not built yet
  int parent = -1;
  if (Parent(view->idx, &parent) != 0) return 1;
  // A list passed in is extended, not emptied, and its entries count as already met.
  // CdV3SheetRegenList relies on this to gather the dependents of several roots in one list. A
  // list made here belongs to the caller, also after a failure.
  if (!*list && JkListMk(2, sizeof(int32_t), 10, 10, 0, list) != 0) return 1;
  try {
    Dep d{view->idx, cross, viewsOnly, transitive, *list, {}};
    return WalkOwner(&d, JsObjHandle{parent, nullptr, 0});
  } catch (...) {
    return DbErrCaught("CdV3GetDepInfo");
  }
}

int CdV3RootViewList(JsListObj* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdV3RootViewList");
  Roots r{list, {}};
  JsObjMsg m = Trav(&r, RootCb);
  JsObjHandle sheet = Sheet();
  return CdSheetTravView(&sheet, &m) >= 1 ? 1 : 0;
}

int CdV3SheetRegenList(JsListObj** list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdV3SheetRegenList");
  if (JkListMk(2, sizeof(int32_t), 5, 5, 0, list) != 0) return 1;
  JsObjHandle sheet = Sheet();
  Cross c{0};
  JsObjMsg m = Trav(&c, CrossCb);
  if (CdSheetTravView(&sheet, &m) >= 1) return 1;
  // Without a view that reaches into another drawing, the sheet's own order is used as it is and
  // the search for roots is left out.
  if (!c.found) {
    JsObjMsg all = Trav(*list, ListCb);
    return CdSheetTravView(&sheet, &all) >= 1 ? 1 : 0;
  }
  JsListObj* roots = nullptr;
  if (JkListMk(2, sizeof(int32_t), 5, 5, 0, &roots) != 0) return 1;
  int st = CdV3RootViewList(roots);
  for (int k = 0; st == 0 && k < roots->count; ++k) {
    const int root = static_cast<int32_t*>(roots->data)[k];
    if (Listed(*list, root)) continue;
    JsObjHandle h{root, nullptr, 0};
    // Each root goes in ahead of its dependents, and the walk accepts a view when its base is the
    // root or already listed. A view found this way therefore stands behind its base in the list.
    if (Append(*list, root) != 0 || CdV3GetDepInfo(&h, 1, 1, 1, 0, list) != 0) st = 1;
  }
  JkListDel(&roots);
  // A view whose root lies in another drawing is not met by its root's
  // walk: the views of the sheet not listed yet follow, in their order.
  JsListObj* rest = nullptr;
  if (st == 0 && JkListMk(2, sizeof(int32_t), 5, 5, 0, &rest) != 0) st = 1;
  if (st == 0) {
    JsObjMsg all = Trav(rest, ListCb);
    if (CdSheetTravView(&sheet, &all) >= 1) st = 1;
    for (int k = 0; st == 0 && k < rest->count; ++k) {
      const int v = static_cast<int32_t*>(rest->data)[k];
      if (!Listed(*list, v) && Append(*list, v) != 0) st = 1;
    }
  }
  JkListDel(&rest);
  return st;
}

int CdV3RegenViewTables(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3RegenViewTables");
  int saved = -1;
  // The sheet's tables are walked with the view's own drawing active, and the former one comes
  // back at the end, also when the walk fails.
  if (ActDrawingSwitch(view->idx, &saved) != 0) return 1;
  Tables t{view->idx, {}};
  JsObjMsg m = Trav(&t, TableCb);
  JsObjHandle sheet = Sheet();
  const int st = CdSheetTravTbl(&sheet, &m) >= 1 ? 1 : 0;
  if (st == 0)
    for (int tbl : t.found) {
      JsObjHandle h{tbl, nullptr, 0};
      // The result is not looked at, so the remaining tables are still regenerated after one that
      // fails.
      CdObjRegen(&h);
    }
  ActDrawingBack(saved);
  return st;
}

int CdV3RegenTrav(const JsV3RegenRec* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdV3RegenTrav");
  if (!JgTargObj) return 1;
  // The message carries a pointer to this local copy, so whatever a view's handler does to the
  // record does not reach the caller's.
  JsV3RegenRec copy = *rec;
  int saved = -1;
  int st = 0;
  int src = copy.src;
  if (src > 0) {
    // For this kind the drawing to activate is that of the view referred to, not that of the
    // source. The record sent to the views keeps its source index; just the local src changes.
    if (copy.kind == kCdV3RegenKindRef) {
      int32_t ref = -1;
      if (CdObjVarGetIdx(src, kVarRef, &ref) != 0) return 1;
      if (ref > 0) src = ref;
    }
    if (ActDrawingSwitch(src, &saved) != 0) st = 1;
  }
  if (st == 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kMsgRegen);
    m.arg1 = reinterpret_cast<uintptr_t>(&copy);
    JsObjHandle sheet = Sheet();
    st = CdSheetTravView(&sheet, &m);
  }
  ActDrawingBack(saved);
  return st;
}

int CdV3RegenPush(const JsV3RegenRec* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdV3RegenPush");
  // While a pass runs the request waits in the queue for WorkOff; outside a pass it is carried out
  // at once. Queuing keeps a view's handler from starting a sheet traversal in the middle of its
  // own regeneration.
  if (gQueue) return JkListSet(gQueue, gQueue->count, rec) != 0 ? 1 : 0;
  return CdV3RegenTrav(rec) != 0 ? 1 : 0;
}

int CdV3Regen(JsObjHandle* view, int32_t* time, int mode, int kind) {
  const int32_t now = JkTime();
  const int savedLbl = JgLblLimitRecursion;
  JgLblLimitRecursion = -1;
  ApCall(kApFnBegin, -1);
  // A negative time is replaced by the present one and handed back, so a caller that passes the
  // same variable to several calls gives them one common start. In mode 2 a view stamped after
  // that start is then not done again. This must come before pass is filled.
  if (time && *time < 0) *time = now;
  // A view that was not modified keeps its dependents as they are.
  const bool suspend = mode == 3 && view && !CdView3IsModified(view);
  if (suspend) CdV3UpdDpndSuspend(1);
  JsV3RegenRec rec{};
  rec.src = -1;
  rec.kind = kind;
  Pass pass{time ? *time : 0, mode, &rec};
  JsListObj* deps = nullptr;
  JsListObj* views = nullptr;
  // A nested call finds the queue already there and leaves its requests in it; the outermost call
  // works them off and deletes the list.
  const bool outer = gQueue == nullptr;
  int st = 0;
  try {
    if (outer && JkListMk(2, kCdV3RegenRecBytes, 10, 10, 0, &gQueue) != 0) {
      st = 1;
    } else if (view) {
      // The view comes first, then the requests its regeneration pushed, and after that the
      // tables, which are thus built from regenerated views.
      if (OneView(view->idx, &pass) != 0 || (outer && WorkOff() != 0)) {
        // When the view is to be done alone, or table regeneration is switched off, the dependents
        // are not gathered and just the text is updated.
        st = 1;
      } else if (kind == kCdV3RegenKindAlone || JgV3RgnTbl == 0) {
        CdTextUpdate();
      } else if (JkListMk(2, sizeof(int32_t), 5, 5, 0, &deps) != 0 || Append(deps, view->idx) != 0 ||
                 CdV3GetDepInfo(view, 1, 1, 1, 0, &deps) != 0 || JkListSort(deps, CdV3RegenDepIdxCmp) != 0) {
        st = 1;
      } else {
        // The flag is up while the tables are rebuilt. It is cleared again at the end of the
        // function because an exception can leave this block before the line that resets it.
        JgCdTblRegen = 1;
        for (int k = 0; st == 0 && k < deps->count; ++k) {
          JsObjHandle h{static_cast<int32_t*>(deps->data)[k], nullptr, 0};
          if (ClassOf(h.idx) == kCdView3Class && CdV3RegenViewTables(&h) != 0) st = 1;
        }
        JgCdTblRegen = 0;
        if (st == 0) CdTextUpdate();
      }
    } else {
      rec.kind = 0;
      if (CdTargBin() != 0) {
        JkErrLogNum(JkDbErrID(), kCdV3ErrNoTarget, "", 0);
      } else {
        // In a sheet run each mode other than 0 becomes 2 with the present time as start. A view
        // that gets its stamp early in the run, for example through another view's request, is
        // then skipped when its own turn comes in the list.
        if (mode != 0) {
          pass.mode = 2;
          pass.start = now;
        }
        if (CdV3SheetRegenList(&views) == 0) {
          YeDispPubVars* dv = YeDispPubVars::get(nullptr);
          // The caller's redraw setting is held back for the length of the sheet run and restored
          // after the text update.
          const int32_t keep = dv->redraw;
          dv->redraw = 1;
          diSetDspDev(0);
          // The result of a single view is not kept, so one that fails does not stop the views
          // after it.
          for (int k = 0; k < views->count; ++k) OneView(static_cast<int32_t*>(views->data)[k], &pass);
          if (outer && WorkOff() != 0) st = 1;
          if (st == 0 && JgV3RgnTbl != 0) {
            // Tables follow the views and the queued requests. The flag is 2 for a run that skips
            // stamped views and 1 for a run in mode 0.
            JgCdTblRegen = pass.mode == 2 ? 2 : 1;
            JsObjMsg m;
            JsObjMsgInit(&m, kMsgRegen);
            JsObjHandle sheet = Sheet();
            st = CdSheetTravTbl(&sheet, &m);
            JgCdTblRegen = 0;
          }
          CdTextUpdate();
          dv->redraw = keep;
          diSetDspDev(0);
          if (st == 0)
            if (ApBaseFunc f = ApBaseGetFunction(ApBase(kApFnRedraw))) ApBaseCast<void()>(f)();
        }
      }
    }
  } catch (...) {
    st = DbErrCaught("CdV3Regen");
  }
  // The clean-up from here on is reached on each path, since failures set st and exceptions are
  // caught above. Leaving early would keep the dependents suspended and the begin call to the host
  // without its end call.
  if (suspend) CdV3UpdDpndSuspend(0);
  JgLblLimitRecursion = savedLbl;
  ApCall(kApFnEnd, 0);
  JgCdTblRegen = 0;
  JkListDel(&deps);
  JkListDel(&views);
  // A nested call must not delete the queue, because the outer call is still working through it.
  if (outer) JkListDel(&gQueue);
  return st;
}

namespace {

constexpr uint8_t kViewSelected = 4;  // view-entry flag: the view is selected

// Carried through the traversal message to DimAllCb; redraw and mode are passed on to the update
// of the dependents.
struct DimAll {
  int all;
  int redraw;
  int mode;
};

int DimAllCb(JsObjHandle* h, JsObjMsg* msg) {
  const auto* d = reinterpret_cast<const DimAll*>(msg->arg1);
  if (ClassOf(h->idx) != kCdView3Class) return 0;
  JsObjHandle e{h->idx, nullptr, 0};
  // Without all, just the selected views are updated. The flags are read through a second handle,
  // so the one the traversal handed in is not changed.
  if (!d->all && (OmBinObjGet(Bin(), &e) != 0 || !e.obj || !(e.obj->viewFlags & kViewSelected))) return 0;
  JsV3AssTbl tbl{};
  tbl.sortMode = 2;
  tbl.collect = kCdV3AssGeom | kCdV3AssDims;
  tbl.keepLbl = 1;
  // The table gathers the view's geometry and dimensions, and the update of the dependents then
  // works from it. It is freed whether or not either step succeeded.
  int st = CdV3MakeAssTbl(h, &tbl, 0);
  if (st == 0) st = CdV3UpdDpndGeom(&tbl, d->mode, d->redraw, 1.0, 0);
  CdV3ATblFree(&tbl);
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdV3UpdDimAll(int all, int redraw, int mode) {
  if (!CdTargIsSheet()) return 0;
  // CdTargBin may change the current document, its bin or its slot, so all three are noted here
  // and put back after the walk, also when an exception was caught.
  JsObjDoc* const doc = JgOm;
  JsObjBin* const bin = doc ? doc->activeBin : nullptr;
  const int32_t slot = doc ? doc->activeSlot : 0;
  int st = 0;
  try {
    if (CdTargBin() == 0 && JgTargObj) {
      DimAll d{all, redraw, mode};
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodTrav);
      m.arg1 = reinterpret_cast<uintptr_t>(&d);
      m.arg2 = reinterpret_cast<uintptr_t>(&DimAllCb);
      JsObjHandle sheet = JgTargObj->handle;
      // A view whose update fails returns 1 to the traversal, and any status other than 0 is
      // reported as 1.
      st = CdSheetTravView(&sheet, &m) != 0 ? 1 : 0;
    } else {
      JkErrLogNum(JkDbErrID(), kCdV3ErrNoTarget, "", 0);
    }
  } catch (...) {
    st = DbErrCaught("CdV3UpdDimAll");
  }
  JgOm = doc;
  if (doc) {
    doc->activeBin = bin;
    doc->activeSlot = slot;
  }
  JgOmActiveVBOFile = -1;
  return st;
}
