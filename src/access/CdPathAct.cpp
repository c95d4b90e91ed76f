// Activating a pick path given as words and the position of its first object.
#include "access/CdPathAct.h"

#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"

JsObjMsg JgCdUpdPathMsg;

namespace {

constexpr int kKindTarget = -1;
constexpr int kKindAbsolute = -2;
constexpr int kNameBlock = -12;
// The most entries a path holds (the pick path record's size).
constexpr int kPathMax = 200;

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

int CdPickPathAct(int count, const int* words) {
  if (count < 1 || !words) return StartAbsolute();
  if (count > kPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAct: count");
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

namespace {
// Set only while CdPickPathActForDisplay runs.
bool gForDisplay = false;
}  // namespace

int CdPickPathActForDisplay(int count, const int* words) {
  const bool saved = gForDisplay;
  gForDisplay = true;
  const int st = CdPickPathAct(count, words);
  gForDisplay = saved;
  return st;
}

int CdPickPathActIsForDisplay() { return gForDisplay ? 1 : 0; }
