// Pick paths turned into labels and back.
#include "feature/CdLblPath.h"

#include <optional>
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/PathEnvScope.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispMatrix.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblWords.h"
#include "feature/LblMgr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db;

namespace {

// A path's kind word (relative to the target down to the global bin); a
// label keeps none: its lead word stands where the kind stood.
bool IsKind(int w) { return w <= kCdPathTarget && w >= kCdPathGlobal; }

// The bin of a path's entity: from the active bin, each component word of
// the path (a word whose class answers the update-path message) is entered
// in turn, so that the entity's label is read and found where the entity
// lives. A path that has components gets the bins of level 1 and of the
// target, the active level, the display matrix and the assembly context
// put back when the walk ends.
class EntityBin {
 public:
  EntityBin() = default;
  ~EntityBin() {
    if (mats_) diMatRestore();
    if (kept_ && JgOm) JgOm->bins[kCdTargSlot] = target_;
  }
  EntityBin(const EntityBin&) = delete;
  EntityBin& operator=(const EntityBin&) = delete;

  // Enters words[0..n-1]; 1 when the environment cannot be kept or a
  // component refuses.
  int Enter(const int* words, int n) {
    if (n < 1) return 0;
    if (!JgOm) return 1;
    target_ = JgOm->bins[kCdTargSlot];
    kept_ = true;
    fork_.emplace();
    env_.emplace();
    if (!env_->Ok()) return 1;
    if (diMatSave() != 0) return 1;
    mats_ = true;
    for (int i = 0; i < n; ++i) {
      if (!JgOm->activeBin) return 1;
      if (!OmObjValidMethodIdx(words[i], kOmMethodUpdPath)) continue;  // not a component
      JsObjHandle h{words[i], nullptr, 0};
      JsObjMsg m = JgCdUpdPathMsg;
      m.method = kOmMethodUpdPath;
      if (OmDocObjMsg(JgOm, JgOm->activeBin, &h, &m) != 0) return 1;
    }
    return 0;
  }

 private:
  bool kept_ = false;                                // the walk began: target_ is put back
  bool mats_ = false;                                // the matrix stack is saved on the display's stack
  JsObjBin* target_ = nullptr;                       // the target's bin, which entering a component rebinds
  std::optional<JK::AssyCtx::JkAssemCtxFork> fork_;  // the context the components are entered in
  std::optional<PathEnvScope> env_;                  // the level-1 bin, level and matrix
};

}  // namespace

int CdLblFromPath(int count, const int* path, int** label, int* len) {
  if (!path || !label) return DbErrLog(kDbErrNullArg, "CdLblFromPath");
  *label = nullptr;
  if (len) *len = 0;
  if (count >= 1 && IsKind(path[0])) {
    ++path;
    --count;
  }
  if (count < 1 || count > kLblPathMax) return DbErrLog(kDbErrBadArg, "CdLblFromPath");
  for (int i = 0; i < count; ++i)
    if (path[i] < 1) return DbErrLog(kDbErrBadArg, "CdLblFromPath: a marker in the path");
  try {
    const int entity = path[count - 1];
    std::vector<int> w{kLblLead};
    {
      EntityBin at;
      if (at.Enter(path, count - 1) != 0) return DbErrLog(kDbErrLblEval, "CdLblFromPath: a component refuses");
      const int* own = OmLblPtrIdx(entity);
      if (own && *own == kLblLead) ++own;
      const int* end = own ? CdLblPartEnd(own) : nullptr;
      if (end) {
        w.insert(w.end(), own, end);
      } else {
        w.push_back(entity);
      }
    }
    w.insert(w.end(), path, path + count - 1);
    w.push_back(0);
    int* p = nullptr;
    if (int st = JkMemDup(sizeof(int) * w.size(), w.data(), &p)) return st;
    *label = p;
    if (len) *len = static_cast<int>(w.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblFromPath");
  }
}

int CdLblToPathUtil(int mode, int, const int* label, int* count, int* path) {
  if (!label || !count || !path) return DbErrLog(kDbErrNullArg, "CdLblToPath");
  try {
    const int* p = *label == kLblLead ? label + 1 : label;
    std::vector<int> out{kCdPathAbsolute};
    int entity = -1;
    const int* rest = p;
    const int* part = nullptr;  // the entity's label part, or null for an index word
    if (*p >= 1) {
      entity = *p;
      rest = p + 1;
    } else {
      rest = CdLblPartEnd(p);
      if (!rest) return DbErrLog(kDbErrLblEval, "CdLblToPath");
      part = p;
    }
    // The component words end at the first word that is not an index (a
    // picked point kept after them, or the terminator).
    for (; *rest > 0; ++rest) out.push_back(*rest);
    if (static_cast<int>(out.size()) + 1 > kLblPathMax) return DbErrLog(kDbErrLblEval, "CdLblToPath: too long");
    if (part) {
      std::vector<int> key(part, CdLblPartEnd(part));
      key.push_back(0);
      const bool loose = mode != 0 && JgExactMatch == 0;
      EntityBin at;
      if (at.Enter(out.data() + 1, static_cast<int>(out.size()) - 1) != 0 ||
          CdLblFind(key.data(), loose ? 1 : 0, &entity) != 0)
        return DbErrLog(kDbErrLblEval, "CdLblToPath");
    }
    out.push_back(entity);
    for (size_t i = 0; i < out.size(); ++i) path[i] = out[i];
    *count = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblToPath");
  }
}

int CdLblToPath(const int* label, int* count, int* path) { return CdLblToPathUtil(0, 0, label, count, path); }
