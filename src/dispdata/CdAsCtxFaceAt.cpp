// The assembly-context face-attribute map and shell set, filled from the
// face-attribute items of a group in the assembly's bin.
#include "dispdata/CdAsCtxFaceAt.h"

#include <map>
#include <set>
#include <string>
#include <cstring>

#include "access/AccessHooks.h"
#include "access/CdTarg.h"
#include "access/TargetBinScope.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "entity/CdAttribute.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "pick/JsPickPath.h"

namespace {

// With a path count of 2 the group is read in the current bin; with 3 or more the named bin is
// made the target, unless InContextSubAssy answers true.
constexpr int kOwnBinDepth = 3;  // a target this many levels deep reads the named bin

struct FaceAtState {
  std::map<int32_t, JsSurfAt> faces;  // face key -> its attribute
  std::set<int32_t> shells;           // the shells of the mapped faces
};
FaceAtState& St() {
  static FaceAtState s;
  return s;
}

// The hook may be unset, which counts as not in context. The path it fills is dropped; only its
// non-zero answer matters.
bool InContextSubAssy() {
  if (!JgDbAsmPartCalls.asCtxEnterSubAssy) return false;
  JsPickPath path{};
  return JgDbAsmPartCalls.asCtxEnterSubAssy(&path) != 0;
}

int Fill(int group) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNoTarget, "CdAsCtxFaceAtMap");
  JgOmActiveVBOFile = -1;
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, JgOm->activeBin, group, &count, &members) != 0) return 1;
  FaceAtState& s = St();
  for (int k = 0; k < count; ++k) {
    JsObjHandle m{members[k], nullptr, 0};
    // A member that cannot be updated or whose record is shorter than the four words is skipped,
    // not treated as an error, so one bad member does not stop the rest.
    if (OmUpdHandle(&m) != 0 || !m.obj || !m.obj->record || m.obj->size < static_cast<int>(sizeof(JsCdAsCtxFaceAtItem)))
      continue;
    const auto item = *static_cast<const JsCdAsCtxFaceAtItem*>(m.obj->record);
    JsObjHandle a{item.attr, nullptr, 0};
    if (item.attr < 1 || OmUpdHandle(&a) != 0 || !a.obj || a.obj->classId != kCdClsSfat) continue;
    JsSurfAt at{};
    if (CdSfatGet(&a, &at) != 0 || item.face <= 0) continue;
    // emplace keeps the first attribute of a repeated key, while the shell goes in regardless:
    // items (face 7, shell 3) and (face 7, shell 4) leave one face entry and both shells.
    s.faces.emplace(item.face, at);
    s.shells.insert(item.shell);
  }
  void* list = members;
  JkMemFree(&list);
  return 0;
}

}  // namespace

int CdAsCtxFaceAtMap(int group, const char* binName, int nameLen) {
  try {
    // Cleared before any step that can fail, so a failed call leaves no shells of an earlier
    // group. The faces stay and add up over calls until CdAsCtxFaceAtMapClear.
    St().shells.clear();
    const int depth = JgTargObj ? JgTargObj->pathCount : 0;
    int st = 0;
    if (depth < kOwnBinDepth || InContextSubAssy()) {
      st = Fill(group);
    } else {
      // The name need not be zero-terminated: at most nameLen characters are looked at, and a null
      // name or a length of 0 or less gives an empty name.
      const size_t n = binName && nameLen > 0 ? strnlen(binName, static_cast<size_t>(nameLen)) : 0;
      const std::string name(binName ? binName : "", n);
      // Built before the target changes, so the early return below and an exception also pass
      // through its destructor.
      const Halvern::Tarvo::Db::TargetBinScope keep;
      if (OmBinSetTarget(name.c_str(), 1, 0) != 0) return 1;
      st = Fill(group);
    }
    JgOmActiveVBOFile = -1;
    return st;
  } catch (...) {
    return DbErrCaught("CdAsCtxFaceAtMap");
  }
}

int CdAsCtxFaceAtMapClear() {
  St().faces.clear();
  St().shells.clear();
  return 0;
}

int CdAsCtxFaceAtInq(int faceKey, JsSurfAt* at) {
  if (!at) return 1;
  const auto& f = St().faces;
  const auto it = f.find(faceKey);
  if (it == f.end()) return 1;
  *at = it->second;
  return 0;
}

// Fill inserts an item's shell unchecked, so -1 can be in the set; the test here still answers 0
// for it.
int CdAsCtxShellInq(int shell) {
  const auto& s = St().shells;
  return shell != -1 && !s.empty() && s.count(shell) ? 1 : 0;
}
