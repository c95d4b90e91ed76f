// The bin a pick path's last object lives in, reached without activating
// the path.
#include <cstring>

#include "access/AccessHooks.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjClass.h"
#include "access/CdPathAct.h"
#include "access/CdPathName.h"
#include "access/CdTarg.h"
#include "access/CdUid.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkFile.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace {

constexpr int kPathMax = 200;
constexpr int kGlobalLevel = 0;
constexpr int kContextCfg = -1;  // the configuration of the assembly context

// The bin of a file: open, else located (the active level as it was).
JsObjBin* FileBin(const char* name) {
  if (!name || name[0] == '\0') return nullptr;
  if (JsObjBin* b = OmBinPtr(name)) return b;
  JsObjBin* b = nullptr;
  return OmBinLocate(name, &b) == 0 ? b : nullptr;
}

bool HasTarget() { return CdTargIdx() >= 1 && JgTargObj; }

// The target's bin with its assembly-owned attributes loaded when its class
// carries them.
JsObjBin* TargetBin(JsObjDoc* doc, bool loadAt) {
  if (!HasTarget()) return nullptr;
  JsObjBin* b = doc->bins[kCdTargSlot];
  if (b && loadAt && CdObjClassHasAssemblyCtxData(JgTargObj->cls) && JkDbAsmCtxLoad) {
    JkDbAsmCtxLoad(b, CdTargIdx());
  }
  return b;
}

// Into the bin a component links to: its part state applied to the
// context and its node entered. 0 and *cur the linked bin.
int FollowComp(JsObjBin** cur, JsObjHandle* comp) {
  if (!JgDbPathBinCalls.compLinkBin || !JgDbPathBinCalls.compPartState) {
    return DbErrLog(kDbErrNoService, "CdPickPathGetBin: the assemblies' component link");
  }
  JsObjBin* linked = nullptr;
  if (JgDbPathBinCalls.compLinkBin(*cur, comp, &linked, nullptr) != 0 || !linked) return 1;
  const int state = JgDbPathBinCalls.compPartState(*cur, comp, kContextCfg);
  JK::AssyCtx::AssemSetSubPartState(linked->name, state);
  JsUid uid{};
  if (CdObjUid(comp, &uid) == 0) JK::AssyCtx::AssemCtxEnterComponentAndAt(&uid);
  *cur = linked;
  return 0;
}

}  // namespace

int CdPickPathGetBin(JsObjDoc* doc, int count, const int* words, JsObjBin** bin) {
  try {
    if (!bin) return DbErrLog(kDbErrNullArg, "CdPickPathGetBin");
    *bin = nullptr;
    if (!doc) return DbErrLog(kDbErrNullArg, "CdPickPathGetBin: doc");
    if (count < 1 || !words) return 0;
    if (count > kPathMax) return DbErrLog(kDbErrBadArg, "CdPickPathGetBin: count");
    JsObjBin* cur = nullptr;
    int at = 1;
    switch (words[0]) {
      case kCdPathGlobal: cur = doc->bins[kGlobalLevel]; break;
      case kCdPathTarget:
      case kCdPathGlobalMat:
        cur = TargetBin(doc, true);
        if (words[0] == kCdPathGlobalMat) at = 2;  // w[1] is the global bin's matrix object
        break;
      case kCdPathParent: cur = TargetBin(doc, false); break;
      case kCdPathAbsolute:
        if (count >= 2 && words[1] == kCdPathNameBlock) {
          if (CdPathFirstObj2(count, words) < 0) return 1;
          int pos = 2;
          char name[256] = {};
          if (CdPathGetName(&pos, words, name, count) != 0 || !JkFileValidExt(name)) return 1;
          cur = FileBin(name);
          at = pos;
        } else {
          cur = JgTargObj ? FileBin(JgTargObj->fileName) : nullptr;
        }
        break;
      default: return 1;
    }
    if (!cur) return 1;
    for (; at < count; ++at) {
      JsObjHandle h{words[at], nullptr, 0};
      if (OmUpdHandle_Bin(cur, &h) != 0 || !h.obj) return 1;
      const int cls = h.obj->classId;
      if (CdObjClassHasAssemblyCtxData(cls) && JkDbAsmCtxLoad) JkDbAsmCtxLoad(cur, words[at]);
      if (cls == kCdClsComp && at < count - 1 && FollowComp(&cur, &h) != 0) return 1;
    }
    *bin = cur;
    return 0;
  } catch (...) {
    if (bin) *bin = nullptr;
    return DbErrCaught("CdPickPathGetBin");
  }
}
