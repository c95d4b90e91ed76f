// The sheet's queries: equations, its one view, views out of date, the
// part shown, shaded content, curves, the page data, the move of its
// content into a first drawing and the refresh of its dimension values.
#include "sheet/CdSheetQuery.h"

#include <cstring>
#include <string>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "annotobj/CdDimCreate.h"
#include "assembly/CdComp.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "dimeval/JsDimInfo.h"
#include "drawview/JsView3.h"
#include "feature/CdFolder.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartState.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetCrvs.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdView3PartShell.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

using R = JsSheet;
// Answers questions about a sheet and makes a few changes to it, mostly by sending a traversal
// message whose arg1 points at a local result and whose arg2 is a callback run on the objects
// reached. The callbacks return 0 to go on, kOmTravStop once the answer is known and 1 on failure;
// the entry function then reads its local result. The queries about the active target switch to
// the root slot first, the others take a sheet handle and work in the active bin. Sheet records
// are copied or fetched again around calls that may move them.
constexpr int kRootSlot = 4;
constexpr int kEqListStart = 64;      // the equation list's first room
constexpr int kMsgDefDrawing = 1798;  // the default drawing name
constexpr int kMsgDefDocument = 265;  // the default name of a drawing document
constexpr int kAppRenamed = 135;      // int(const char* old, const char* now): the sheet was renamed
constexpr int kAppTransferred = 164;  // int(JsObjHandle* sheet, JsObjHandle* drawing): content moved
constexpr int kAppDimValue = 165;     // int(int, int, JsDimInfo*): 0 to store the refreshed information
constexpr int kSymVarKind = 183;      // a symbol's kind byte; 3 is drawn shaded
constexpr int kSymKindShaded = 3;
constexpr int kClsBalloon = 168;        // drawn shaded wherever it is
constexpr int kShadedModes[] = {2, 3};  // the display modes of a view drawn shaded

// Read anew at each use, so the result follows a switch of the active bin; null while JgOm is not
// set.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

R* Sheet(JsObjHandle* h, int report) { return CdSheetRec(h, report); }

// Both pointers travel as integers, so data must stay alive for the whole send and the callback
// must cast arg1 back to the very type passed here.
JsObjMsg Traversal(void* data, JfOmTravCb cb) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(data);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return m;
}

// The drawing view behind a handle of a traversal, null for other objects.
JsView3* ViewOf(JsObjHandle* h) { return h && h->obj && h->obj->classId == kCdView3Class ? CdView3Rec(h, 0) : nullptr; }

// --- equations ----------------------------------------------------------

struct EqList {
  JsOmList list;
};

int EqCb(JsObjHandle* h, JsObjMsg* msg) {
  // Objects of other classes answer 0, so one walk can pass over mixed content.
  if (!h || !h->obj || h->obj->classId != kCdClsEquation) return 0;
  auto* l = reinterpret_cast<EqList*>(msg->arg1);
  // A linear search keeps the list free of duplicates: with 12 and 15 listed, a second visit to 12
  // returns 0 and the count stays 2.
  for (int k = 0; k < l->list.count; ++k)
    if (l->list.array[k] == h->idx) return 0;
  return OmAddToList(&l->list, h->idx) != 0 ? 1 : 0;
}

// --- views out of date ----------------------------------------------------

bool Skipped(const JsView3& v) { return v.opt582 == 1; }

// --- shaded content -------------------------------------------------------

int ShadedCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj) return 0;
  uint8_t mode = 0;
  // A mode that reads as 255 rules the object out whatever its class; when the mode cannot be
  // read, the class test below decides.
  if (CdObjGetMode(h, &mode) == 0 && mode == 255) return 0;
  bool hit = false;
  switch (h->obj->classId) {
    case kCdView3Class:
      if (const JsView3* v = CdView3Rec(h, 0))
        for (int m : kShadedModes) hit = hit || v->dispMode == m;
      break;
    case kCdClsSymbol: {
      uint8_t kind = 0;
      // The kind counts only when the variable was read; a symbol without it is no hit.
      hit = CdObjVarGet(h, kSymVarKind, &kind) == 0 && kind == kSymKindShaded;
      break;
    }
    case kCdClsText:
    case kCdClsDrawTable:
    case kClsBalloon: hit = true; break;
    default: break;
  }
  if (!hit) return 0;
  *reinterpret_cast<int*>(msg->arg1) = 1;
  // One hit settles the answer, so the walk ends here. The flag behind arg1 carries the result,
  // because CdSheetIsShaded does not look at the status of its walks.
  return kOmTravStop;
}

// --- the move into a first drawing -----------------------------------------

struct Reparent {
  int32_t sheet;
  JsObjHandle drawing;
  // Set to 1 when a parent could not be changed; the walk goes on, so the remaining objects still
  // move.
  int failed;
};

int ReparentCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* r = reinterpret_cast<Reparent*>(msg->arg1);
  // The new drawing has the sheet as its parent too; without the class test it would match below
  // and be made its own parent.
  if (!h || !h->obj || h->obj->classId == kCdDrawingClass) return 0;
  // The class must know the parent method before the object is asked for its parent.
  if (!OmBinObjValidMethod(Bin(), h, kOmMethodParent)) return 0;
  JsObjHandle parent{-1, nullptr, 0};
  // Only direct children of the sheet move; an object whose parent is, say, a view keeps it.
  if (CdObjGetPar(h, &parent) != 0 || parent.idx != r->sheet) return 0;
  JsObjHandle d = r->drawing;
  if (CdObjSetPar(h, &d) > 0) r->failed = 1;
  return 0;
}

// The drawing's views that depend on no other numbered 1, 2, 3 ... in
// group order.
int NumberViews(int32_t group) {
  int n = 0;
  int* members = nullptr;
  // A group index below 1 skips the listing, so n stays 0 and the result is 0.
  if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &members) != 0) return 1;
  int seq = 0, st = 0;
  for (int k = 0; k < n && st == 0; ++k) {
    JsObjHandle v{members[k], nullptr, 0};
    const JsView3* rec = CdView3Rec(&v, 0);
    if (!rec || CdView3TypeIsDependent(rec->type)) continue;
    if (OmDocObjTouch(JgOm, Bin(), &v) != 0) {
      st = 1;
      break;
    }
    // The record is fetched again after the touch and only then written. Dependent views use up no
    // number: independent, dependent, independent gives 1, none, 2.
    if (JsView3* w = CdView3Rec(&v, 0)) w->seq = ++seq;
  }
  JkMemFree(&members);
  return st;
}

// The sheet's content groups, cleared once the drawing holds them.
void ClearGroups(R* r) {
  // These nine groups are the nine that CdSheetGeomDataGet hands out, and the two lists must stay
  // in step, or the sheet and the drawing would both name a group. The layer and equation groups
  // are not among them and stay with the sheet.
  for (int32_t* g : {&r->geomGrp, &r->dimGrp, &r->textGrp, &r->hatchGrp, &r->symGrp, &r->viewGrp, &r->grpGrp,
                     &r->tblGrp, &r->tenthGrp})
    *g = -1;
}

// The new drawing taken back: deleted, the sheet's drawing fields as they
// were.
void Undo(JsObjHandle* sheet, JsObjHandle* drawing) {
  // Runs only for a sheet that passed the first test in Transfer, where neither drawing field held
  // an index of 1 or more, so -1 again means no drawing.
  OmDocNetDel(JgOm, Bin(), drawing);
  if (CdDocSheetTouch(JgOm, Bin(), 0, sheet) == 0)
    if (R* r = Sheet(sheet, 0)) r->activeDwg = r->dwgFolder = -1;
  *drawing = JsObjHandle{-1, nullptr, 0};
}

// Until the content is handed over, each failure after the drawing is made leaves through fail().
// From the numbering of the views on, a failure is only noted in st and the later steps still run,
// so a result of 1 can come with a valid drawing in *out.
int Transfer(JsObjHandle* sheet, JsObjHandle* out) {
  const R* r = Sheet(sheet, 1);
  if (!r) return 1;
  // 1. Only a sheet without drawings.
  if (r->activeDwg >= 1 || r->dwgFolder >= 1) return 1;
  // 2. The drawing from the sheet's page data, in the folder and active.
  JsSheetGrps groups{};
  JsDrawingData data{};
  if (CdSheetGeomDataGet(sheet, &groups, &data) != 0) return 1;
  if (CdDrawingCreate(&data, out) != 0) return 1;
  JsObjHandle drawing = *out;
  // Undo resets the local handle to -1, and the copy into *out keeps the caller from holding the
  // index of a deleted drawing.
  auto fail = [&] {
    Undo(sheet, &drawing);
    *out = drawing;
    return 1;
  };
  if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0) return fail();
  R* w = Sheet(sheet, 1);
  // The group call receives the address of the folder field inside the record, so w must come from
  // a fetch made after the touch.
  if (!w || OmDocGrpAddTo(JgOm, Bin(), sheet, &drawing, &w->dwgFolder) != 0) return fail();
  // Fetched once more, since w is not relied on across the call that added the drawing.
  if ((w = Sheet(sheet, 1)) == nullptr) return fail();
  w->activeDwg = drawing.idx;
  // 3. The drawing's owner.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSetParent);
  JsObjHandle owner{sheet->idx, nullptr, 0};
  m.arg1 = reinterpret_cast<uintptr_t>(&owner);
  if (OmDocObjMsg(JgOm, Bin(), &drawing, &m) != 0) return fail();
  // 4. The content handed over first, the sheet's groups cleared after: a
  // failed hand-over leaves the content with the sheet.
  if (CdDrawingGeomSet(&drawing, reinterpret_cast<const int32_t*>(&groups)) != 0) return fail();
  if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0 || (w = Sheet(sheet, 1)) == nullptr) {
    // Ten slots of -1 make the drawing let go of the groups before it is deleted; the sheet still
    // names them at this point.
    const JsSheetGrps none{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    CdDrawingGeomSet(&drawing, reinterpret_cast<const int32_t*>(&none));
    return fail();
  }
  ClearGroups(w);
  // 5. The views numbered.
  int st = NumberViews(groups.view);
  // 6. The objects the sheet owned belong to the drawing.
  Reparent rp{sheet->idx, JsObjHandle{drawing.idx, nullptr, 0}, 0};
  // The walk starts at the drawing's net, so it has to follow the hand-over that puts the content
  // there.
  JsObjMsg t = Traversal(&rp, ReparentCb);
  if (OmDocNetMsg(JgOm, Bin(), &drawing, &t) != 0 || rp.failed) st = 1;
  // 7. The default name, the host.
  if (CdSheetDefNameRename(sheet) != 0) st = 1;
  // The host function is optional. It gets copies of the handles, so whatever it does to them
  // leaves the caller's sheet and *out unchanged.
  if (auto* told = Ap::Base::instance()->functionAs<int(JsObjHandle*, JsObjHandle*)>(kAppTransferred)) {
    JsObjHandle s{sheet->idx, nullptr, 0}, d{drawing.idx, nullptr, 0};
    told(&s, &d);
  }
  return st;
}

// --- dimension values ------------------------------------------------------

int DimValCb(JsObjHandle* h, JsObjMsg*) {
  if (!h || !h->obj || h->obj->classId != kCdClsDim) return 0;
  JsDimInfo info{};
  // Frees what the read put into info on every way out, including a failed read; info starts
  // zeroed for that reason.
  struct Free {
    JsDimInfo* i;
    ~Free() { dmFreeDimInfo(i); }
  } free{&info};
  if (CdDimGet(1, h, &info) != 0) return 1;
  auto* ask = Ap::Base::instance()->functionAs<int(int, int, JsDimInfo*)>(kAppDimValue);
  // Without a host function, or with an answer other than 0, the dimension is left alone and the
  // walk goes on.
  if (ask && ask(0, 1, &info) == 0) return CdDimUpdInfo(h, &info) != 0 ? 1 : 0;
  return 0;
}

}  // namespace

int CdSheetGetAllEq(JsObjHandle* sheet, int* outCount, int** outArray) {
  // The outputs are cleared before the null test, so a caller that passed only one of them still
  // finds it empty.
  if (outCount) *outCount = 0;
  if (outArray) *outArray = nullptr;
  if (!sheet || !outCount || !outArray) return DbErrLog(kDbErrNullArg, "CdSheetGetAllEq");
  try {
    const R* r = Sheet(sheet, 1);
    if (!r) return 1;
    const R copy = *r;
    EqList l{};
    // Room for 64 indices of 4 bytes, 256 bytes; the capacity set next must name the same count.
    if (JkMemAlloc(sizeof(int32_t) * kEqListStart, &l.list.array) != 0) return 1;
    l.list.capacity = kEqListStart;
    JsObjMsg m = Traversal(&l, EqCb);
    // The sheet's own equations, then every drawing's; an equation reached
    // twice is listed once.
    int st = OmDocGrpMsgIdx(JgOm, Bin(), copy.eqnGrp, &m);
    // For a sheet without drawings this walks the sheet's own group a second time: three equations
    // are then met six times, and the search in EqCb keeps the count at 3.
    if (st == 0) st = CdSheetTravAllEq(sheet, &m);
    // Only a status above 0 is a failure. On success the array passes to the caller and is not
    // freed here.
    if (st > 0) {
      JkMemFree(&l.list.array);
      return 1;
    }
    *outCount = l.list.count;
    *outArray = l.list.array;
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetGetAllEq");
  }
}

int CdSheetOneView() {
  try {
    // The scope ends with the try block, so the former slot is back on every return, also after an
    // exception.
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0 || !CdTargIsSheet()) return 0;
    JsObjHandle sheet = JgTargObj->handle;
    int32_t group = -1;
    if (CdObjVarGet(&sheet, kCdSheetVarViewGrp, &group) != 0 || group < 1) return 0;
    int n = 0;
    if (OmGrpCntIdx(group, &n) != 0) return 0;
    const int first = OmBinGrpGetFirst(Bin(), group);
    // With first index 57, one view gives 57 and three views give -57, so the sign tells the
    // caller whether the view is the only one.
    if (n == 1) return first;
    return n >= 2 ? -first : 0;
  } catch (...) {
    DbErrCaught("CdSheetOneView");
    return 0;
  }
}

int CdSheetV3IsModCb(JsObjHandle* h, JsObjMsg* msg) {
  const JsView3* v = ViewOf(h);
  if (!v || !msg) return 0;
  // 1. A view switched off from the test.
  if (Skipped(*v)) return 0;
  // 2. The view's own answer.
  int32_t modified = 0;
  // The question goes out in a message of its own, because msg->arg1 still has to reach the result
  // flag of the walk.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIsMod);
  m.arg2 = reinterpret_cast<uintptr_t>(&modified);
  if (OmDocObjMsg(JgOm, Bin(), h, &m) != 0) return 1;
  if (!modified) return 0;
  // 3. Views that are not regenerated by themselves.
  v = CdView3Rec(h, 0);
  // The record is fetched again because the message may have moved it. The test on opt582 is
  // stricter than the first one: a view with the value 2 is asked, but never reported.
  if (!v || v->byte650 != 0 || v->opt582 != 0 || CdView3TypeIsDependent(v->type)) return 0;
  // 4. Found.
  *reinterpret_cast<int32_t*>(msg->arg1) = 1;
  return kOmTravStop;
}

int CdSheetV3IsMod(JsObjHandle* sheet) {
  if (!sheet) return 0;
  try {
    if (!Sheet(sheet, 0)) return 0;
    int32_t modified = 0;
    JsObjMsg m = Traversal(&modified, CdSheetV3IsModCb);
    // A hit ends the walk with kOmTravStop, which is not above 0, so the answer then comes from
    // the flag and a status above 0 means a failed test.
    const int st = CdSheetTravView(sheet, &m);
    // A view whose test cannot be run counts as out of date.
    return modified || st > 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdSheetV3IsMod");
    return 0;
  }
}

int CdSheetInqPart(JsObjHandle* sheet, int* outPart, int* outComponent, int* outShell) {
  for (int* o : {outPart, outComponent, outShell})
    if (o) *o = -1;
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetInqPart");
  try {
    const R* r = Sheet(sheet, 1);
    if (!r) return 1;
    const R s = *r;
    // 1. The view.
    int view = -1;
    // Three sources are tried in turn, each only while view is still below 1: the active drawing,
    // the sheet's view group, then the other drawings of the folder.
    if (s.activeDwg >= 1) {
      JsObjHandle d{s.activeDwg, nullptr, 0};
      view = CdDrawingGetActiveView(&d, 1);
    }
    if (view < 1) {
      int32_t group = -1;
      if (CdObjVarGet(sheet, kCdSheetVarViewGrp, &group) == 0) view = OmBinGrpGetFirst(Bin(), group);
    }
    if (view < 1 && s.dwgFolder >= 1) {
      JsOmList list{};
      CdFolderGrpList(s.dwgFolder, &list);
      for (int k = 0; k < list.count && view < 1; ++k) {
        // The active drawing was asked above, and folder members of another class have no active
        // view to give.
        if (list.array[k] == s.activeDwg || OmBinObjClassIdx(Bin(), list.array[k]) != kCdDrawingClass) continue;
        JsObjHandle d{list.array[k], nullptr, 0};
        view = CdDrawingGetActiveView(&d, 1);
      }
      JkMemFree(&list.array);
    }
    // No view is a valid answer, not a failure: the outputs stay at -1.
    if (view < 1) return 0;
    // 2. Its component.
    JsObjHandle vh{view, nullptr, 0};
    const JsView3* v = CdView3Rec(&vh, 0);
    if (!v || v->comp < 1) return 0;
    // Copied out before the calls below, so the record pointer is not used after them.
    const int32_t comp = v->comp;
    // 3. The shell it shows.
    if (outShell) *outShell = CdView3PartShellGet(view, 0);
    // 4. The part its component names.
    CdCompDesc desc{};
    if (CdCompInqComp_ActBin(comp, &desc) != 0) return 1;
    if (outPart) {
      // Locating the part may change the active bin; the scope keeps the caller's bin in force
      // afterwards.
      ActiveBinKeepScope keep;
      *outPart = CdPartLocate(desc.file, desc.root, desc.partState);
    }
    if (outComponent) *outComponent = desc.partState;
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetInqPart");
  }
}

int CdSheetIsShaded() {
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0 || !CdTargIsSheet()) return 0;
    JsObjHandle sheet = JgTargObj->handle;
    int hit = 0;
    JsObjMsg m = Traversal(&hit, ShadedCb);
    // The four walks look only at the active drawing's content, or at the sheet's own without one.
    // The wider net walk comes last and runs only when they found nothing; it is the one that
    // reaches balloons.
    for (auto trav : {CdSheetTravView, CdSheetTravSym, CdSheetTravText, CdSheetTravTbl}) {
      // The status is not used: a walk that fails counts as one without a hit.
      trav(&sheet, &m);
      if (hit) return 1;
    }
    OmDocNetMsg(JgOm, Bin(), &sheet, &m);
    return hit;
  } catch (...) {
    DbErrCaught("CdSheetIsShaded");
    return 0;
  }
}

int CdSheetGetCurves(JsObjHandle* sheet, int all, int* count, JsCdCrvRec** curves) {
  if (count) *count = 0;
  if (curves) *curves = nullptr;
  if (!sheet || !count || !curves) return DbErrLog(kDbErrNullArg, "CdSheetGetCurves");
  try {
    const R* r = Sheet(sheet, 1);
    if (!r) return 1;
    const int32_t active = r->activeDwg, group = r->geomGrp;
    // The active drawing answers alone; the sheet's own geometry group is then not looked at.
    if (active > 1) {
      JsObjHandle d{active, nullptr, 0};
      return CdDrawingGetCurves(&d, all, count, curves);
    }
    if (group < 1) {
      CdErrObjName(kCdErrNoCurves, sheet);
      return 1;
    }
    return Halvern::Tarvo::Db::SheetCrvs::GroupCurves(group, all, sheet, count, curves);
  } catch (...) {
    return DbErrCaught("CdSheetGetCurves");
  }
}

int CdSheetGeomDataGet(JsObjHandle* sheet, JsSheetGrps* outGroups, JsDrawingData* outData) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetGeomDataGet");
  try {
    const R* r = Sheet(sheet, 1);
    if (!r) return 1;
    const R s = *r;
    // Filled by position, in the field order of JsSheetGrps. Transfer passes the struct on as a
    // plain array of ten indices, so a change of order here would put groups into the wrong slots.
    if (outGroups)
      *outGroups = JsSheetGrps{s.geomGrp, s.dimGrp, s.textGrp, s.hatchGrp, s.symGrp,
                               s.viewGrp, s.grpGrp, -1,        s.tblGrp,   s.tenthGrp};
    if (outData) {
      JkStrCpy(outData->name, OmNameGet(&s.name), sizeof(outData->name));
      // The byte counts come from the destination, so the sheet's arrays must be at least as large
      // as those of JsDrawingData.
      std::memcpy(outData->sizeName, s.sizeName, sizeof(outData->sizeName));
      outData->scale = s.scale;
      std::memcpy(outData->lim, s.lim, sizeof(outData->lim));
      std::memcpy(outData->center, s.viewPnt, sizeof(outData->center));
      std::memcpy(outData->paper, s.ext, sizeof(outData->paper));
      std::memcpy(outData->origin, s.gridOrg, sizeof(outData->origin));
      CdDrawingBgGet(nullptr, &outData->bg);
      uint8_t shadow = 0;
      CdDrawingshdwGet(nullptr, &shadow);
      outData->shadow = shadow;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetGeomDataGet");
  }
}

int CdSheetTransferToDrawing(JsObjHandle* sheet, JsObjHandle* outDrawing) {
  if (outDrawing) *outDrawing = JsObjHandle{-1, nullptr, 0};
  if (!sheet || !outDrawing) return DbErrLog(kDbErrNullArg, "CdSheetTransferToDrawing");
  try {
    return Transfer(sheet, outDrawing);
  } catch (...) {
    return DbErrCaught("CdSheetTransferToDrawing");
  }
}

int CdSheetDefNameRename(JsObjHandle* sheet) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetDefNameRename");
  try {
    const R* r = Sheet(sheet, 1);
    if (!r) return 1;
    char def[kCdSheetNameBytes + 1] = {};
    JkStrCpy(def, JkMsg(JkDbMsgID(), kMsgDefDrawing), sizeof(def));
    // Kept as a string of its own, because the name in the record is replaced below while the old
    // one is still needed for the root entry and the host.
    const std::string old = OmNameGet(&r->name);
    const size_t n = std::strlen(def);
    // An empty default name would match every sheet, so it ends the call as well.
    if (n == 0 || old.compare(0, n, def) != 0) return 0;
    // If the default names were "Drawing" and "Doc", "Drawing7" would become "Doc7".
    const std::string now = std::string(JkMsg(JkDbMsgID(), kMsgDefDocument)) + old.substr(n);
    if (CdDocSheetTouch(JgOm, Bin(), 1, sheet) != 0) return 1;
    R* w = Sheet(sheet, 1);
    if (!w || OmNameModify(JgOm, Bin(), &w->name, now.c_str()) != 0) return 1;
    // The new root entry is added before the old one is removed, so the sheet never drops out of
    // the root names in between.
    OmRootAdd(now.c_str(), sheet->idx);
    OmRootDel(old.c_str());
    if (auto* told = Ap::Base::instance()->functionAs<int(const char*, const char*)>(kAppRenamed)) {
      char a[256], b[256];
      JkStrCpy(a, old.c_str(), sizeof(a));
      JkStrCpy(b, now.c_str(), sizeof(b));
      told(a, b);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetDefNameRename");
  }
}

int CdSheetUpdateDimVal(JsObjHandle* sheet) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetUpdateDimVal");
  // The callback needs no data. CdSheetTravDim catches exceptions itself, and it covers the active
  // drawing's dimensions or, without one, the sheet's own.
  JsObjMsg m = Traversal(nullptr, DimValCb);
  return CdSheetTravDim(sheet, &m);
}
