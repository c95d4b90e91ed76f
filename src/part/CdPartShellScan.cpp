// The open-shell scan of a part and its components: the part's shell and
// component traversals, the shell test and the components' shells and
// parts.
#include "part/CdPartShellScan.h"

#include <cstdint>
#include <string>

#include "access/CdObjMsg.h"
#include "assembly/CdCompLink.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "part/CdPartTrav.h"
#include "part/CdShellOps.h"

namespace {

using Halvern::Tarvo::Db::ObjActiveBin;
using Halvern::Tarvo::Db::ObjMsgMake;

// Looks for an open shell in a part and, on request, in the parts of its components. One callback
// tests the part's own shells; the other tests a component's shells, then sends itself through
// that component's part. Both reach a ScanCtx through the message, and its found pointer is shared
// by the whole recursion, so a non-zero value there stops further descent. A component visit puts
// the target and active slot back before it returns.
constexpr const char* kOp = "CdPartShellCompScan";

struct ScanCtx {
  int* found;
  int depth;
};

ScanCtx* Ctx(JsObjMsg* msg) { return reinterpret_cast<ScanCtx*>(msg->arg1); }

int ShellVisit(JsObjHandle* member, JsObjMsg* msg) {
  if (OmBinObjClass(ObjActiveBin(), member) != kCdClsShell) return 0;
  int open = 0;
  if (int st = CdShellInqOpen(ObjActiveBin(), member->idx, &open); st != 0) return st;
  ScanCtx* ctx = Ctx(msg);
  // The first non-zero answer stays: visits that answer 0, 2 and 1 leave found at 2.
  if (open != 0 && *ctx->found == 0) *ctx->found = open;
  return 0;
}

// Puts the target and the active slot back as a component visit found them.
class ScanRestore {
 public:
  ScanRestore() {
    if (JgOm) {
      name_ = JgOm->targName;
      slot_ = JgOm->activeSlot;
    }
  }
  int restore() {
    if (!JgOm) return 0;
    int st = 0;
    if (!name_.empty() && OmBinSetTarget(name_.c_str(), 1, 0) != 0) st = 1;
    if (slot_ >= 0 && slot_ < 6) {
      // The slot is written after the target, so the saved slot has the last word, and the bin is
      // looked up from that slot so that the two agree.
      JgOm->activeSlot = slot_;
      JgOm->activeBin = JgOm->bins[slot_];
    }
    JgOmActiveVBOFile = -1;
    return st;
  }

 private:
  std::string name_;
  int slot_ = -1;
};

// The shells of the component's part, tested in the bin of its file.
int CompShells(JsObjHandle* comp, int* found) {
  int count = 0;
  int* shells = nullptr;
  char file[256] = {};
  int st = CdCompInqShell(comp->idx, &count, &shells, file);
  JsObjBin* bin = file[0] ? OmBinPtr(file) : nullptr;
  for (int i = 0; st == 0 && i < count && *found == 0; ++i) {
    int open = 0;
    st = CdShellInqOpen(bin, shells[i], &open);
    if (st == 0 && open != 0) *found = open;
  }
  // Reached after a failed shell test as well, so the index array is freed on that path too.
  JkMemFree(&shells);
  return st;
}

int CompVisit(JsObjHandle* member, JsObjMsg* msg) {
  if (OmBinObjClass(ObjActiveBin(), member) != kCdClsComp) return 0;
  ScanCtx* ctx = Ctx(msg);
  ScanRestore saved;
  int st = CompShells(member, ctx->found);
  if (st == 0 && *ctx->found == 0) {
    JsObjHandle part{-1, nullptr, 0};
    if (CdCompInqPart2(member->idx, &part) == 0 && OmBinObjClass(ObjActiveBin(), &part) == kCdClsPart) {
      // The top visit has depth 0. A visit at depth 249 still descends with 250, where shells are
      // tested but a further part is refused, so a cycle ends in an error instead of endless
      // recursion.
      if (ctx->depth >= kCdShellScanMaxDepth) {
        st = DbErrLog(kDbErrBadArg, kOp);
      } else {
        ScanCtx inner{ctx->found, ctx->depth + 1};
        JsObjMsg m;
        ObjMsgMake(&m, kOmMethodTrav, &inner, reinterpret_cast<const void*>(&CompVisit));
        st = CdPartTravComp(&part, &m);
      }
    }
  }
  const int back = saved.restore();
  // A failed restore shows only when the scan itself succeeded.
  return st != 0 ? st : back;
}

}  // namespace

int CdPartShellCompScan(int part, int withComps, int* found) {
  try {
    if (!found) return DbErrLog(kDbErrNullArg, kOp);
    JsObjHandle h{part, nullptr, 0};
    if (OmBinObjClassErr(ObjActiveBin(), &h, kCdClsPart) != 0) return 1;
    *found = 0;
    ScanCtx ctx{found, 0};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &ctx, reinterpret_cast<const void*>(&ShellVisit));
    if (int st = CdPartTravShells(&h, &m); st != 0) return st;
    if (*found != 0 || !withComps) return 0;
    ObjMsgMake(&m, kOmMethodTrav, &ctx, reinterpret_cast<const void*>(&CompVisit));
    return CdPartTravComp(&h, &m);
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
