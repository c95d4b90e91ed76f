// Activating a pick path and the positions of its first object.
#include "pick/CdPickPathAct.h"

#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "pick/CdPickState.h"

namespace {

constexpr int kKindTarget = -1;
constexpr int kKindAbsolute = -2;
constexpr int kNameBlock = -12;

// Binds the target's file (when there is one) as the bin of slot 1 and
// starts from the identity.
int StartAbsolute() {
  if (JgTargObj && JgTargObj->fileName[0] != '\0') {
    if (OmBinSetTarget(JgTargObj->fileName, 1, 1) != 0) return 1;
  }
  diMatZero();
  ++JgCdModActMat;
  return 0;
}

// Starts from the active target: its bin (slot 4) becomes the bin of slot 1
// and its placement the current matrix.
int StartTarget() {
  if (CdTargIdx() < 1 || !JgOm || !JgOm->bins[kCdTargSlot])
    return DbErrLog(kDbErrBadArg, "CdPickPathAct: no target");
  JgOm->bins[1] = JgOm->bins[kCdTargSlot];
  if (OmBinSetActive(1) != 0) return 1;
  diMatSetAct(&JgTargObj->mat);
  ++JgCdModActMat;
  return 0;
}

}  // namespace

int CdPathFirstObj2(int count, const int* words) {
  if (count < 2 || !words) return -1;
  if (words[1] != kNameBlock) return 2;
  const int n = words[2];
  if (n < 0 || count < n + 4) return -1;
  return n + 4;
}

int CdPathFirstObj(const JsPickPath* path) {
  if (!path) return -1;
  return CdPathFirstObj2(path->count, path->ent);
}

int CdPathFirstComp(const JsPickPath* path) {
  if (!path || path->count < 2) return -1;
  const int32_t* w = path->ent;
  if (w[1] == kNameBlock) {
    const int n = w[2];
    return n < 0 || path->count < n + 5 ? -1 : n + 5;
  }
  const bool rooted = w[0] == kKindAbsolute || w[0] == -4;
  const int at = rooted ? 2 : 1;
  const bool anim = CdTargIsAnim() && path->count > at && w[at] == CdTargIdx() && CdTargIdx() > 0;
  return (rooted ? 3 : 2) + (anim ? 1 : 0);
}

int CdPickPathAct(int count, const int* words) {
  if (count < 1 || !words) return StartAbsolute();
  if (count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAct: count");
  const int kind = words[0];
  if ((kind != kKindAbsolute && kind != kKindTarget) || (count > 1 && words[1] == kNameBlock)) {
    return DbErrLog(kDbErrBadArg, "CdPickPathAct: only target and absolute paths without a name");
  }
  if ((kind == kKindTarget ? StartTarget() : StartAbsolute()) != 0) return 1;
  if (!JgOm || !JgOm->activeBin) return 1;
  for (int i = 1; i < count; ++i) {
    JsObjHandle h{words[i], nullptr, 0};
    JsObjMsg m = JgCdUpdPathMsg;
    if (OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m) != 0) return 1;
  }
  return 0;
}
