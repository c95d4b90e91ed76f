// Messages to the active target object and its part questions.
#include "access/CdTargMsg.h"

#include "access/ActiveSlotScope.h"
#include "access/CdObjHelp.h"
#include "access/CdObjLink.h"
#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdPartVar.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kAppAdded = 134;
constexpr int kVarLights = 190;
constexpr int kBackupAnswer = 2;
constexpr int kKeepOnSheet[] = {169, 153, 67, 172};

// The light toggle of CdTargLiteVis: one value serves every target.
int gLiteToggle = 1;

bool KeptOnSheet(int cls) {
  for (int c : kKeepOnSheet)
    if (c == cls) return true;
  return false;
}

// The parent an added object takes.
JsObjHandle NewParent(JsObjHandle* obj) {
  // Works on a copy of the record's handle, so whatever the calls fill in does not reach
  // JgTargObj.
  JsObjHandle target = JgTargObj->handle;
  if (JgTargObj->cls != kCdClsSheet || !JgDbTargCalls.drawingActiveGet) return target;
  JsObjHandle o{obj->idx, nullptr, 0};
  // The handle starts with a null object pointer, so it must be resolved before classId is read;
  // the order of the two tests matters. An object that cannot be resolved goes under the target.
  if (OmUpdHandle(&o) != 0 || KeptOnSheet(o.obj->classId)) return target;
  JsObjHandle drawing{-1, nullptr, 0};
  // A failed call or an index below 1 means there is no active drawing, and the sheet itself
  // becomes the parent.
  if (JgDbTargCalls.drawingActiveGet(&target, &drawing) == 0 && drawing.idx >= 1) return drawing;
  return target;
}

// The part target's history group; 1 when the target is not ready, and
// part false for another class.
int PartHist(int* group, bool* part) {
  *part = false;
  // The inactive test runs before the activation, so an inactive target is turned down without
  // trying to activate it.
  if (CdTargIsInactive() != 0 || CdTargAct_NoErr() != 0) return 1;
  if (JgTargObj->cls != kCdClsPart) return 0;
  *part = true;
  JsObjHandle target = JgTargObj->handle;
  return CdObjVarIdxGet(&target, kCdPartVarHist, group);
}

// Runs the hook with slot 4 active; the scope puts the caller's slot back on every return. A null
// hook gives -1, the same answer as a target that is not a part.
int KernelIdx(int (*hook)(JsObjHandle*)) {
  ActiveSlotScope slot(kCdTargSlot);
  // The index test must stay first: it rules out a null record before the class is read. The same
  // order is kept in the other functions that open slot 4.
  if (CdTargIdx() < 1 || JgTargObj->cls != kCdClsPart || !hook) return -1;
  JsObjHandle target = JgTargObj->handle;
  return hook(&target);
}

// The part target's kernel visualisation group (its variable 386); -1 for
// another target or when it cannot be read.
int KernelVisuIdx() {
  ActiveSlotScope slot(kCdTargSlot);
  if (CdTargIdx() < 1 || JgTargObj->cls != kCdClsPart) return -1;
  JsObjHandle target = JgTargObj->handle;
  int visu = -1;
  // A failed read answers -1 whatever the call left in visu.
  return CdObjVarIdxGet(&target, kCdPartVarKernelVisu, &visu) == 0 ? visu : -1;
}

// The shared table made again from the target's body.
int RegenFromTarget() {
  if (CdTargActivate() != 0) return 1;
  JsObjHandle from = JgTargObj->handle;
  // An animation is replaced by its parent as the source of the table; the other classes are
  // handed to the regeneration as they are.
  if (JgTargObj->cls == kCdClsAnim) {
    JsObjHandle parent{-1, nullptr, 0};
    if (CdObjGetPar(&from, &parent) != 0) return 1;
    from = parent;
  }
  if (!JgDbTargCalls.ttRegen) return DbErrLog(kDbErrBadArg, "CdTargUpdTt: no table regeneration");
  return JgDbTargCalls.ttRegen(&from, 0);
}

}  // namespace

int CdTargAddTo(JsObjHandle* obj, int flag) {
  try {
    if (!obj) return DbErrLog(kDbErrNullArg, "CdTargAddTo");
    // Has to succeed before JgTargObj is used, since there may be no target record at all.
    if (CdTargBin() != 0) return 1;
    JsObjHandle target = JgTargObj->handle;
    JsObjHandle added{obj->idx, nullptr, 0};
    if (ObjMsgSendOp(&target, kOmMethodAddTo, &added, nullptr, "CdTargAddTo") != 0) return 1;
    if (CustomIsActive()) {
      // The parent is read after the add message, so it shows the owner the object has by then. If
      // that is the custom feature being edited, the owner is kept, and both the parent message
      // and function 134 are skipped.
      JsObjHandle parent{-1, nullptr, 0};
      if (CdObjGetPar(&added, &parent) == 0 && parent.idx >= 1 && parent.idx == JgCustomFtrIdx) return 0;
    }
    // An object whose class keeps no owner (a text, a table) is added all
    // the same: only a class that takes the owner message is told it.
    JsObjHandle parent = NewParent(obj);
    if (OmObjValidMethodIdx(added.idx, kOmMethodSetParent) &&
        ObjMsgSendOp(&added, kOmMethodSetParent, &parent, nullptr, "CdTargAddTo") != 0)
      return 1;
    // The function is looked up on each call and may be absent. Its result is dropped, so by this
    // point the add counts as done.
    if (ApBaseFunc f = ApBaseGetFunction(ApBase(kAppAdded))) ApBaseCast<int(JsObjHandle*, int)>(f)(&added, flag);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargAddTo");
  }
}

int CdTargClearDisp(int value) {
  try {
    // Without a target there is nothing to clear, which counts as success here, whereas
    // CdTargAddTo answers 1.
    if (CdTargBin() != 0) return 0;
    JsObjHandle target = JgTargObj->handle;
    return ObjMsgSendOp(&target, kOmMethodClearDisp, &value, nullptr, "CdTargClearDisp");
  } catch (...) {
    return DbErrCaught("CdTargClearDisp");
  }
}

int CdTargUpdTt(JsApplTopTable** table) {
  int st = 0;
  try {
    // Only the regeneration is inside the try, so the table pointer below is refreshed after an
    // exception as well.
    st = RegenFromTarget();
  } catch (...) {
    st = DbErrCaught("CdTargUpdTt");
  }
  // Read only now: the regeneration frees the table held before and puts
  // another in its place.
  if (table) *table = JgTt;
  return st;
}

int CdTargHistIdx(int* idx) {
  try {
    if (!idx) return DbErrLog(kDbErrNullArg, "CdTargHistIdx");
    *idx = -1;
    bool part = false;
    int group = -1;
    const int st = PartHist(&group, &part);
    // A target of another class returns 0 with idx still -1, so a caller has to look at idx and
    // not only at the status.
    if (st != 0 || !part) return st;
    *idx = group;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargHistIdx");
  }
}

int CdTargHistLastIdx(int* idx) {
  try {
    if (!idx) return DbErrLog(kDbErrNullArg, "CdTargHistLastIdx");
    *idx = -1;
    bool part = false;
    int group = -1;
    const int st = PartHist(&group, &part);
    if (st != 0 || !part) return st;
    // The group comes from PartHist, which has already made the target active.
    return OmGrpLast(group, idx);
  } catch (...) {
    return DbErrCaught("CdTargHistLastIdx");
  }
}

int CdTargExplicitDataIdx() {
  try {
    // Unlike CdTargHistIdx this does not activate the target: it only switches to slot 4 for the
    // question, and an inactive target answers 0.
    ActiveSlotScope slot(kCdTargSlot);
    if (CdTargIdx() < 1 || JgTargObj->cls != kCdClsPart) return 0;
    JsObjHandle target = JgTargObj->handle;
    if (OmBinObjInactive(ObjActiveBin(), &target) != 0) return 0;
    int group = -1;
    if (CdObjVarIdxGet(&target, kCdPartVarHist, &group) != 0 || group < 1) return 0;
    // Only the first member is examined; a backup further along in the group is not reported.
    const int first = OmBinGrpGetFirst(ObjActiveBin(), group);
    if (first < 1 || !JgDbObjCalls.pentIsBackupIdx) return 0;
    return JgDbObjCalls.pentIsBackupIdx(first) == kBackupAnswer ? first : 0;
  } catch (...) {
    // The error is logged but its status is not returned, because the caller would take it for an
    // object index.
    DbErrCaught("CdTargExplicitDataIdx");
    return 0;
  }
}

int CdTargBinFtrIsAsmFtr(int ftrIdx) {
  try {
    // Both indexes are tested before CdTargBin, so a question that cannot be answered does not
    // touch the bins.
    if (ftrIdx < 1 || CdTargIdx() < 1) return 0;
    if (CdTargBin() != 0 || !JgDbObjCalls.ftrIsAsmFtr) return 0;
    JsObjHandle ftr{ftrIdx, nullptr, 0};
    return JgDbObjCalls.ftrIsAsmFtr(&ftr);
  } catch (...) {
    DbErrCaught("CdTargBinFtrIsAsmFtr");
    return 0;
  }
}

int CdTargGetKernelBrepIdx() {
  try {
    // The hook is passed on untested, as KernelIdx checks it for null.
    return KernelIdx(JgDbTargCalls.partKernelBrep);
  } catch (...) {
    DbErrCaught("CdTargGetKernelBrepIdx");
    return -1;
  }
}

int CdTargGetKernelVisuIdx() {
  try {
    return KernelVisuIdx();
  } catch (...) {
    DbErrCaught("CdTargGetKernelVisuIdx");
    return -1;
  }
}

int CdTargUpdHistObjDisp() {
  try {
    ActiveSlotScope slot(kCdTargSlot);
    if (CdTargIdx() < 1 || JgTargObj->cls != kCdClsPart) return 0;
    JsObjHandle target = JgTargObj->handle;
    int group = -1;
    // An unreadable variable is an error, but a group index below 1 just means there are no
    // buffers to delete, hence the 0 on the next line.
    if (CdObjVarIdxGet(&target, kCdPartVarHistObjs, &group) != 0) return 1;
    if (group < 1) return 0;
    if (!JgDbTargCalls.groupVboDelete) return DbErrLog(kDbErrNoService, "CdGroupVboDelete");
    return JgDbTargCalls.groupVboDelete(group);
  } catch (...) {
    return DbErrCaught("CdTargUpdHistObjDisp");
  }
}

int CdTargLiteVis() {
  try {
    if (CdTargBin() != 0) return 1;
    JsObjHandle target = JgTargObj->handle;
    int32_t group = -1;
    const int st = CdObjVarGet(&target, kVarLights, &group);
    if (st != 0) return st;
    int count = 0;
    int* lights = nullptr;
    // The call hands over an array of indexes that this function owns and frees after the loop.
    if (OmDocGrpList(JgOm, ObjActiveBin(), group, &count, &lights) != 0) return 1;
    for (int i = 0; i < count; ++i) {
      JsObjHandle light{lights[i], nullptr, 0};
      // The status is ignored, so one light that cannot be changed does not keep the rest from
      // being switched.
      CdObjSuppress(&light, gLiteToggle);
    }
    JkMemFree(&lights);
    // Flipped only after the loop, so all lights of one call get the same value, and a call that
    // fails earlier leaves the toggle alone. From the start, the first call passes 1 and leaves 0,
    // the second passes 0 and leaves 1.
    gLiteToggle = gLiteToggle ? 0 : 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargLiteVis");
  }
}
