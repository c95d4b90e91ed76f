// Making a pick path current by its components' placements, and taking the
// placements off again: the saved depth names a copy of the matrix stack
// taken before the path's pushes.
#include "pick/CdPickPathApp.h"

#include <vector>

#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/JsPickPath.h"

namespace {

constexpr int kNameBlock = -12;

// The matrix stacks saved by the appends still in force, oldest first; the
// depth an append hands out is the count before its own save.
std::vector<void*>& Saved() {
  static std::vector<void*> saved;
  return saved;
}

}  // namespace

int CdPickPathAppend(int n, const int* words, int* depth) {
  if (!depth) return DbErrLog(kDbErrNullArg, "CdPickPathAppend");
  if (n > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathAppend: count");
  try {
    std::vector<void*>& saved = Saved();
    *depth = static_cast<int>(saved.size());
    void* state = nullptr;
    if (diMatSave(&state) != 0) return 1;
    saved.push_back(state);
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
  std::vector<void*>& saved = Saved();
  if (depth < 0 || depth >= static_cast<int>(saved.size())) return 0;
  diMatRestore(saved[static_cast<size_t>(depth)]);
  DspSetMat();
  while (static_cast<int>(saved.size()) > depth) {
    JkMemFree(&saved.back());
    saved.pop_back();
  }
  return 0;
}
