// Making a pick path current by its components' placements, and taking the
// placements off again: the saved depth counts the display's saved matrix
// stacks, the last of them taken before the path's pushes.
#include "pick/CdPickPathApp.h"

#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/JsPickPath.h"

namespace {

constexpr int kNameBlock = -12;

// The saves of the matrix stack made by the appends still in force (the
// display keeps the saved stacks); the depth an append hands out is this
// count before its own save.
int gSaves = 0;

}  // namespace

int CdPickPathAppend(int n, const int* words, int* depth) {
  if (!depth) return DbErrLog(kDbErrNullArg, "CdPickPathAppend");
  if (n > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAppend: count");
  try {
    *depth = gSaves;
    if (diMatSave() != 0) return 1;
    ++gSaves;
    if (n < 2 || !words) return 0;
    int first = 1;
    if (words[1] == kNameBlock) {
      first = CdPathFirstObj2(n, words);
      if (first < 0) return 0;
    }
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    for (int i = first; i < n; ++i) {
      JsObjHandle h{words[i], nullptr, 0};
      if (!OmBinObjValidMethod(bin, &h, kOmMethodUpdPath)) continue;  // not a component
      JsObjMsg m = JgCdUpdPathMsg;
      m.method = kOmMethodUpdPath;
      const int st = OmDocObjMsg(JgOm, bin, &h, &m);
      if (st != 0) {
        CdPickPathRestore(*depth);
        return st;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickPathAppend");
  }
}

int CdPickPathRestore(int depth) {
  if (depth < 0 || depth >= gSaves) return 0;
  while (gSaves > depth) {
    diMatRestore();
    --gSaves;
  }
  DspSetMat();
  return 0;
}
