// The document's highlight list and its look-ups.
#include "display/CdPickHiliteList.h"

#include "access/CdPathAct.h"
#include "core/JkMem.h"

JsPickHiliteList gsPickHiliteList{};

namespace {
constexpr int kHiliteStep = 8;
}  // namespace

void CdPickHiListInit() {
  gsPickHiliteList = JsPickHiliteList{};
  gsPickHiliteList.step = kHiliteStep;
}

void CdPickHiListExit() {
  if (gsPickHiliteList.capacity > 0 && gsPickHiliteList.paths)
    JkMemFree(reinterpret_cast<void**>(&gsPickHiliteList.paths));
  gsPickHiliteList.paths = nullptr;
  gsPickHiliteList.capacity = 0;
  gsPickHiliteList.count = 0;
}

int CdPickHiListFind(int rootFlag, int obj) {
  const int kind = rootFlag ? kCdPathGlobal : kCdPathTarget;
  const JsPickHiliteList& l = gsPickHiliteList;
  if (!l.paths) return 0;
  for (int k = 0; k < l.count && k < l.capacity; ++k) {
    const JsPickPath& p = l.paths[k];
    if (p.count < 1 || p.count > kJsPickPathMax) continue;
    if (p.ent[0] == kind && p.ent[p.count - 1] == obj) return 1;
  }
  return 0;
}
