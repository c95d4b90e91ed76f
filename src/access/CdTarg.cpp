// The active target's record and its root-class filter.
#include "access/CdTarg.h"

#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {

// The classes whose objects are the roots a target file lists.
constexpr int kRootClasses[] = {89, 90, 200, 91, 70, 121};

int RootClassFilt(JsObjBin* bin, int index) {
  const int cls = OmBinObjClassIdx(bin, index);
  for (int c : kRootClasses) {
    if (cls == c) return 1;
  }
  return 0;
}

}  // namespace

int CdTargIdx() { return JgTargObj && JgTargObj->handle.idx > 0 ? JgTargObj->handle.idx : 0; }

int CdTargSetRootFilt() { return OmNameListFilt(RootClassFilt); }
