// Resolving the path of an assembly-owned attribute: the components of a
// pick path below the part that ends another, with their uids, as seen from
// the assembly that path starts in.
#include <cstring>
#include <string>

#include "access/ActiveBinKeepScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjName.h"
#include "access/CdPathAct.h"
#include "common/DbCallbacks.h"
#include "om/OmBin.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "assembly/CdPartAsmAt.h"
#include "assembly/CdCompLink.h"
#include "part/CdPartStateInt.h"
#include "pick/JsPickPath.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// The object name of idx in bin ("" none), read with bin current: a part's
// from its record, another object's through its name message.
std::string ObjName(JsObjBin* bin, int idx) {
  if (!bin || idx < 1) return std::string();
  ActiveBinKeepScope keep;
  if (JgOm) JgOm->activeBin = bin;
  JsObjHandle h{idx, nullptr, 0};
  const char* text = nullptr;
  if (const JsCdPart* r = RecQuiet(bin, &h))
    text = OmNameGet(&r->name);
  else
    text = CdObjName(&h);
  return text ? std::string(text) : std::string();
}

// The target's bin name and the current slot, put back when the scope
// ends (the target only when it had a name).
class TargetKeep {
 public:
  TargetKeep() {
    if (!JgOm) return;
    name_ = JgOm->targName;
    slot_ = JgOm->activeSlot;
  }
  ~TargetKeep() {
    if (!JgOm) return;
    if (!name_.empty()) OmBinSetTarget(name_.c_str(), kTargetSlot, 0);
    OmBinSetActive(slot_);
  }
  TargetKeep(const TargetKeep&) = delete;
  TargetKeep& operator=(const TargetKeep&) = delete;

 private:
  static constexpr int kTargetSlot = 1;  // where a path activation binds the target's bin
  std::string name_;
  int32_t slot_ = 0;
};

// Whether the first entries of from (all but its last, or its only one)
// lead to: a to shorter than that is no prefix.
bool IsPrefix(const JsPickPath* from, const JsPickPath* to) {
  const int fc = from->count;
  if (to->count < fc - 1) return false;
  const int m = fc >= 2 ? fc - 1 : fc;
  for (int k = 0; k < m; ++k)
    if (from->ent[k] != to->ent[k]) return false;
  return true;
}

bool Valid(const JsPickPath* p) {
  return p && p->count >= 1 && p->count <= kJsPickPathMax && p->ent[0] == kCdPartAsmPathStart;
}

// The walk of to after from's start was taken in.
int Walk(JsPickPath* to, const std::string& binName, const std::string& objName, bool* met, JsAssemOwnCompPath* out) {
  int next = 1;
  if (CdPickPathInit(to->ent[0], to->ent, &next) != 0) return 1;
  for (int i = next < 1 ? 1 : next; i < to->count; ++i) {
    JsObjBin* cur = ActiveBin();
    JsObjHandle h{to->ent[i], nullptr, 0};
    if (!cur || OmUpdHandle_Bin(cur, &h) != 0 || !h.obj) return 1;
    const int cls = OmBinObjClass(cur, &h);
    if (cls == kCdClsPart) {
      if (!*met) *met = binName == cur->name && objName == ObjName(cur, h.idx);
    } else if (cls == kCdClsComp) {
      if (*met) {
        if (out->count >= kJsAssemOwnCompPathMax)
          return DbErrLog(kDbErrBadArg, "RelativeAssemblyOwnPathResolve: a path past its component bound");
        out->ent[out->count] = h.idx;
        out->uid[out->count] = h.obj->uid;
        ++out->count;
      } else {
        JsObjBin* linkBin = nullptr;
        int linkObj = -1;
        int st = 0;
        {
          JK::AssyCtx::JkAssemCtxBarrier barrier;
          st = CdCompInqLinkBinObj(cur, &h, &linkBin, &linkObj);
        }
        if (st != 0) return 1;
        *met = linkBin && binName == linkBin->name && objName == ObjName(linkBin, linkObj);
      }
    } else if (cls == kCdClsAnim || cls == kCdClsSketch) {
      *met = true;
    }
    JsObjMsg m = JgCdUpdPathMsg;
    JsObjHandle again{to->ent[i], nullptr, 0};
    if (OmDocObjMsg(JgOm, ActiveBin(), &again, &m) != 0) return 1;
  }
  return 0;
}

}  // namespace

int RelativeAssemblyOwnPathResolve(JsObjBin* bin, JsPickPath* from, JsPickPath* to, JsAssemOwnCompPath* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "RelativeAssemblyOwnPathResolve");
  out->count = 0;
  out->reserved = 0;
  if (!bin || !JgOm || !Valid(from) || !Valid(to)) return 1;
  try {
    const bool prefix = IsPrefix(from, to);
    TargetKeep keep;
    if (CdPickPathAct(from->count, from->ent) != 0 || !ActiveBin()) return 1;
    JsObjHandle last{from->ent[from->count - 1], nullptr, 0};
    const int cls = OmBinObjClass(ActiveBin(), &last);
    if (cls != kCdClsPart && cls != kCdClsAnim) return 1;
    const std::string binName = ActiveBin()->name;
    const std::string objName = ObjName(ActiveBin(), last.idx);
    bool met = false;
    int st = 0;
    {
      JK::AssyCtx::JkAssemCtxFork fork;
      st = Walk(to, binName, objName, &met, out);
    }
    if (st != 0) {
      out->count = 0;
      return 1;
    }
    if (!met) return kCdPartAsmPathNotMet;
    if (!prefix) return kCdPartAsmPathNoPrefix;
    return out->count >= 1 ? 0 : 1;
  } catch (...) {
    out->count = 0;
    return DbErrCaught("RelativeAssemblyOwnPathResolve");
  }
}
