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

int CdPickPathAct(int count, const int* words) {
  if (count < 1 || !words) return StartAbsolute();
  if (count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAct: count");
  if (words[0] != kKindAbsolute || (count > 1 && words[1] == kNameBlock)) {
    return DbErrLog(kDbErrBadArg, "CdPickPathAct: only absolute paths without a name");
  }
  if (StartAbsolute() != 0) return 1;
  if (!JgOm || !JgOm->activeBin) return 1;
  for (int i = 1; i < count; ++i) {
    JsObjHandle h{words[i], nullptr, 0};
    JsObjMsg m = JgCdUpdPathMsg;
    if (OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m) != 0) return 1;
  }
  return 0;
}
