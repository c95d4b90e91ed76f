// The shell (or part) a drawing view shows, found by walking the view's
// shell and component directories for its first shown view reference.
#include "sheet/CdView3PartShell.h"

#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/CdView3Ops.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "part/CdPartShell.h"
#include "part/CdPartState.h"
#include "part/CdShellOps.h"
#include "common/DbMsg.h"

namespace {

constexpr int kPathLabelOnly = 2;  // read the label object, convert no path
constexpr int kStopWalk = 1;       // a callback answer that ends the walk

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int Cls(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }

struct Ctx {
  int electrode;     // 1: take only references whose part's first shell is an electrode
  int counted;       // shown references counted
  int kept;          // the kept reference, -1 none
  int shown;         // the shell (or part) it shows, -1 none
  int stopped;       // the walk was ended on purpose
  JsV3refData data;  // the kept reference's data
};

// The shell a reference shows: the shell its label names for a shell
// reference; -1 for a part reference.
int RefShell(const JsV3refData& d) {
  if (!d.shell || d.lblObj < 1) return -1;
  JsObjHandle lbl{d.lblObj, nullptr, 0};
  return CdV3RefGetShellId(&lbl, d.file, d.part, d.stateId);
}

int PartShellCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return 0;
  auto* ctx = reinterpret_cast<Ctx*>(msg->arg1);
  if (!ctx || Cls(h->idx) != kCdV3refClass) return 0;
  JsV3refData d{};
  JsObjHandle r{h->idx, nullptr, 0};
  if (CdV3refGetData(&r, kPathLabelOnly, &d, 0) != 0 || d.blank) return 0;
  int shown = RefShell(d);
  if (ctx->electrode) {
    const int part = CdPartLocate(d.file, d.part, d.stateId);
    int first = -1;
    if (part < 1 || CdPartInqFirstShell(part, &first) != 0 || first < 1 || CdShellIsElectrode(first) != 1) return 0;
    if (ctx->kept >= 1) {
      ctx->stopped = 1;
      return kStopWalk;
    }
    if (!d.shell) shown = part;
  } else if (++ctx->counted > 1) {
    ctx->stopped = 1;
    return kStopWalk;
  }
  ctx->kept = h->idx;
  ctx->shown = shown;
  ctx->data = d;
  return 0;
}

}  // namespace

int CdView3PartShellGet(int view, int electrode) {
  try {
    if (view < 1 || Cls(view) != kCdView3Class) return -1;
    JsObjHandle v{view, nullptr, 0};
    if (!electrode && CdView3IsShowShell(&v) != 1) return -1;
    Ctx ctx{electrode ? 1 : 0, 0, -1, -1, 0, {}};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    m.arg2 = reinterpret_cast<uintptr_t>(&PartShellCb);
    if (CdView3TravShellDir(&v, &m) != 0 && !ctx.stopped) return -1;
    if (!electrode && ctx.kept < 1) return -1;
    if (!ctx.stopped && CdView3TravCompDir(&v, &m) != 0 && !ctx.stopped) return -1;
    return ctx.kept >= 1 ? ctx.shown : -1;
  } catch (...) {
    DbErrCaught("CdView3PartShellGet");
    return -1;
  }
}
