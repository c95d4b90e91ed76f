// Whether an input item's path lies in the active target's parent.
#include "pickget/CdPickInParent.h"

#include <string>

#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/CdScope.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLink.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/JsPickPath.h"

namespace {

// Walks an input item's pick path one word at a time, entering each object with the update-path
// message, and compares the links met on the way with the name of the target's parent. The
// target's bin and the parent's name are read before the walk, because the walk can change the
// active bin. Each named link overwrites the answer, so the last one decides.
JsObjBin* Active() { return JgOm ? JgOm->activeBin : nullptr; }

// The update-path message to word in the active bin.
int Enter(int word) {
  JsObjHandle h{word, nullptr, 0};
  JsObjMsg m = JgCdUpdPathMsg;
  m.arg1 = 0;
  return OmDocObjMsg(JgOm, Active(), &h, &m);
}

int InParent(int inputList, int item) {
  if (CdTargIdx() < 1 || !JgOm) return 0;
  JsPickPath path{};
  if (JkInpPathOnly(JkInpIdx(inputList, item), &path) != 0) return 0;
  if (path.count < 1 || path.ent[0] == kCdPathGlobalMat) return 1;
  if (path.count > kJsPickPathMax) return 0;
  CdOmBinScopeRestore keep;
  if (OmBinSetActive(kCdTargSlot) != 0 || !Active()) return 0;
  JsObjBin* targBin = Active();
  JsObjHandle targ{CdTargIdx(), nullptr, 0};
  JsObjHandle parent{-1, nullptr, 0};
  if (CdObjGetPar(&targ, &parent) != 0) return 0;
  // A target without a parent stands in for it, so its own name is compared.
  if (parent.idx < 1) parent.idx = targ.idx;
  const char* pn = OmDocObjNameIdx(JgOm, targBin, parent.idx);
  const std::string parentName = pn ? pn : "";
  int start = 0;
  if (CdPickPathInit(path.ent[0], path.ent, &start) != 0 || !Active()) return 0;
  int answer = 0;
  // This answer holds if no named link follows. An absolute path starting in the target's bin
  // gives 1 only when its first object word is the parent.
  if (Active() == targBin && (path.ent[0] != kCdPathAbsolute || (start < path.count && path.ent[start] == parent.idx)))
    answer = 1;
  for (int i = start; i < path.count; ++i) {
    JsObjHandle h{path.ent[i], nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 0;
    JsOmLink link{};
    if (OmBinObjInqLink(Active(), &h, &link) == 0 && link.name[0] != '\0')
      answer = parentName == link.name && Active() == targBin ? 1 : 0;
    // Entering comes after the link test, which needs the bin holding the word to be active still.
    if (Enter(path.ent[i]) != 0) return 0;
  }
  return answer;
}

}  // namespace

int CdPickInParent(int inputList, int item) {
  try {
    return InParent(inputList, item);
  } catch (...) {
    DbErrCaught("CdPickInParent");
    return 0;
  }
}
