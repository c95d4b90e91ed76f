// The edge utilities of the drawing code.
#include "sheet/CdEdgeUtil.h"

#include <vector>

#include "access/CdObjLink.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "part/CdEdge.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "pick/CdLayer.h"

namespace {

constexpr int kListKind = 253;  // the index-list kind of a coedge list
constexpr int kListEntries = 2;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

}  // namespace

// Walks from each coedge to its loop, the loop's face and the feature CdObjGetFtr_Map gives for
// that face, and compares that feature with the one asked for.
int CdPedgeFaceFtrGet(JsObjHandle* edge, int feature, int* found) {
  if (!edge || !found) return DbErrLog(kDbErrNullArg, "CdPedgeFaceFtrGet");
  *found = 0;
  if (OmBinObjClassErr(Bin(), edge, kCdEdgeClass) != 0) return 1;
  if (!edge->obj->record || edge->obj->size < kCdEdgeSize) return DbErrLog(kDbErrBadArg, "CdPedgeFaceFtrGet");
  JsObjHandle list{static_cast<const JsCdEdge*>(edge->obj->record)->pedgeList, nullptr, 0};
  // An edge without a coedge list is no error: the answer stays 0 and nothing has been locked yet.
  if (list.idx < 1) return 0;
  if (OmObjLockErr(&list) != 0) return 1;
  int count = 0, st = OmBinIdxListCount(Bin(), &list, &count);
  // List positions count from 1. The continue below serves two cases: a failed read leaves st
  // non-zero, so this condition ends the loop, while an entry below 1 leaves st at 0 and is just
  // skipped.
  for (int k = 1; st == 0 && k <= count && !*found; ++k) {
    int pedge = -1, loop = -1, face = -1, ftr = -1;
    if ((st = OmBinIdxListGet(Bin(), &list, k, &pedge)) != 0 || pedge < 1) continue;
    // Leaves by break, not return, so that the unlock after the loop still runs.
    if ((st = CdPedgeInqLoop(pedge, &loop)) != 0 || (st = CdLoopInqFace(loop, &face)) != 0) break;
    JsObjHandle f{face, nullptr, 0};
    if ((st = CdObjGetFtr_Map(&f, &ftr)) != 0) break;
    if (ftr == feature) *found = 1;
  }
  // The unlock's own result is not kept, so st still carries the status of the search.
  OmBinObjUnLock(Bin(), &list, nullptr);
  return st;
}

void CdEdgeFlagClear(JsObjHandle* handle) {
  // The handle is refreshed before its object is read, since the class and size tests and the
  // write all go through handle->obj.
  if (!handle || OmUpdHandle(handle) != 0 || handle->obj->classId != kCdEdgeClass) return;
  if (!handle->obj->record || handle->obj->size < kCdEdgeSize) return;
  static_cast<JsCdEdge*>(handle->obj->record)->listed = 0;
}

int CdEdgeObjCreateEmpty(JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdEdgeObjCreateEmpty");
  *handle = JsObjHandle{-1, nullptr, 0};
  std::vector<int> made;
  // Returns 1 so that a failing step can clean up and report in one statement.
  const auto undo = [&made]() {
    for (int m : made) OmDocObjDelIdx(JgOm, Bin(), m);
    return 1;
  };
  JsCdEdge r{};
  if (OmIdxListCreate(kListKind, kListEntries, &r.pedgeList) != 0) return 1;
  made.push_back(r.pedgeList);
  r.pedgeCount = 0;
  r.type = 0;
  r.wire.color = JgCdSurfAtColorIdx;
  r.wire.width = JgEdgeThickness;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.tol = -1.0;
  r.brep = r.vertex[0] = r.vertex[1] = r.geom = -1;
  // Each index goes straight into the record and then into made. If the third placeholder fails,
  // undo deletes three objects: the coedge list and two placeholders.
  for (int32_t* d : {&r.disp, &r.shade[0], &r.shade[1]}) {
    if (OmNullCreateForDisplay(d) != 0) return undo();
    made.push_back(*d);
  }
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kCdEdgeSize;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdEdgeClass), kCdEdgeRevision);
  int idx = -1;
  // The edge is added last, when the list and placeholders its record refers to already exist.
  if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0) return undo();
  handle->idx = idx;
  return OmUpdHandle(handle) != 0 ? 1 : 0;
}
