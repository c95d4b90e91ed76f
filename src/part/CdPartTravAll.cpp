// The recursive walks of an assembly: every block of every part's geometry,
// or every part's extra, visited with the path of objects from the root,
// the components descended into the parts they reference.
#include <algorithm>
#include <vector>

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmMethods.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartTrav.h"
#include "assembly/CdCompLink.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// One recursive walk: the caller's context, the path stack it sees, the
// parts being descended (a part met again is a component cycle and is
// skipped) and what the walk visits.
struct Walk {
  JsCdPartTravCtx* ctx;
  JsCdPartPath path{};
  std::vector<int> parts;
  bool extras;  // visit the part extras, not the blocks
};

Walk* Of(JsObjMsg* msg) { return reinterpret_cast<Walk*>(msg->arg1); }

// Pushes index; a full stack is refused (1).
int Push(Walk* w, int index) {
  if (w->path.count >= kCdPartPathMax) return DbErrLog(kDbErrBadArg, "part walk: the path has 200 entries");
  w->path.entries[w->path.count++] = index;
  return 0;
}
void Pop(Walk* w) { --w->path.count; }

// The visit of one object with its index on the path.
int Visit(Walk* w, JsObjHandle* h) {
  if (Push(w, h->idx) != 0) return 1;
  if (w->ctx->visit) w->ctx->visit(h, w->ctx);
  Pop(w);
  return 0;
}

int PartCb(JsObjHandle* h, JsObjMsg* msg);

// Every block of a part's geometry.
int BlockCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || OmBinObjClass(ActiveBin(), h) != kCdClsBlock) return 0;
  return Visit(Of(msg), h);
}

// Every component: its index pushed, its part walked by PartCb.
int CompCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || OmBinObjClass(ActiveBin(), h) != kCdClsComp) return 0;
  Walk* w = Of(msg);
  JsObjHandle part{-1, nullptr, 0};
  if (CdCompInqPart2(h->idx, &part) != 0 || part.idx < 1) return 0;
  if (Push(w, h->idx) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(w);
  m.arg2 = reinterpret_cast<uintptr_t>(&PartCb);
  m.arg3 = reinterpret_cast<uintptr_t>(JgOm);
  m.arg4 = reinterpret_cast<uintptr_t>(ActiveBin());
  const int st = OmDocObjMsg(JgOm, ActiveBin(), &part, &m);
  Pop(w);
  return st;
}

// One part: its blocks or its extra, then its components.
int PartCb(JsObjHandle* h, JsObjMsg* msg) {
  Walk* w = Of(msg);
  const JsCdPart* r = h ? RecQuiet(ActiveBin(), h) : nullptr;
  if (!r) return 0;
  if (std::find(w->parts.begin(), w->parts.end(), h->idx) != w->parts.end()) return 0;
  const int extra = r->idxExtra;
  JsObjHandle part = *h;
  w->parts.push_back(part.idx);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(w);
  int st = 0;
  if (w->extras) {
    if (extra >= 1) {
      JsObjHandle x{extra, nullptr, 0};
      if (OmUpdHandle(&x) == 0) st = Visit(w, &x);
    }
  } else {
    m.arg2 = reinterpret_cast<uintptr_t>(&BlockCb);
    st = CdPartTravGeom(&part, &m);
  }
  if (st == 0) {
    m.arg2 = reinterpret_cast<uintptr_t>(&CompCb);
    st = CdPartTravComp(&part, &m);
  }
  w->parts.pop_back();
  return st;
}

int Run(int object, JsCdPartTravCtx* ctx, bool extras, const char* op) {
  if (!ctx || !JgOm) return DbErrLog(kDbErrNullArg, op);
  try {
    Walk w{ctx, {}, {}, extras};
    ctx->path = &w.path;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&w);
    m.arg2 = reinterpret_cast<uintptr_t>(&PartCb);
    const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), object, &m);
    ctx->path = nullptr;
    return st;
  } catch (...) {
    ctx->path = nullptr;
    return DbErrCaught(op);
  }
}

}  // namespace

int CdPartTravAllBlock(int object, JsCdPartTravCtx* ctx) { return Run(object, ctx, false, "CdPartTravAllBlock"); }
int CdPartTravAllDispPart(int object, JsCdPartTravCtx* ctx) { return Run(object, ctx, true, "CdPartTravAllDispPart"); }
