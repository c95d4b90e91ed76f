// The part's drawing (messages 6 and 114 to 117) and display traversals
// (25 and 40): the groups of the part and its current state get the
// message in a fixed order, with the configuration field of the state.
#include <cstdint>

#include "access/IntScope.h"
#include "common/DbMsg.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"
#include "part/CdPartUpd.h"
#include "settings/DbTravSwitches.h"

using namespace Halvern::Tarvo::Db::PartMsg;
using Halvern::Tarvo::Db::IntScope;

int JgCdPartDrawNoUpdate = 0;

namespace {

constexpr int kEndDrawing = -1;  // a receiver's answer that ends the drawing

// A drawing pass: a receiver's -1 ends the drawing without a failure.
int Ended(int st) { return st == kEndDrawing ? 0 : st; }

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  CfgScope cfg(msg, CfgFor(*l.p(), l.state.idx, *l.s()));
  IntScope drawing(JgCdPartDrawing, 1);
  if (l.p()->dataLevel < kCdPartDataLevel) {
    if (JgCdPartDrawNoUpdate) return 0;
    CdPartUpdate(&l.part);  // a step that fails leaves the level; the part is drawn as it is
    if (!l.p() || !l.s()) return 1;
  }
  const JsCdPart p = *l.p();
  const JsCdPart s = *l.s();
  if (p.dispLevel < 0) return 0;
  if (auto* nesting = reinterpret_cast<int32_t*>(msg->arg1)) {
    if (++*nesting > static_cast<int32_t>(msg->arg2)) return 0;
  }
  if (p.compGrpMode)
    if (int st = PassAssy(l.state.idx, p, s, msg)) return Ended(st);
  if (int st = PassAll(msg, p.idxAnims, p.idxExtra, s.idxBrep, p.idxNetLink, p.idxAnno)) return Ended(st);
  IntScope ftrOff(JgFtrMsgOff, 1);
  return Ended(Pass(p.idxHist, msg));
}

int Display(Loaded& l, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  if (p.compGrpMode)
    if (int st = PassAssy(l.state.idx, p, s, msg)) return st;
  return PassAll(msg, p.idxHist, p.idxAuxFtrs, s.idxBrep, p.idxRefs, s.idxHistObjs, s.idxVisu, s.idxKernelPmi,
                 s.idxHistDims, p.idxLights, p.idxNetLink, p.idxAnno, p.idxExtra, p.idxPmiMgr, p.idxGeom);
}

int Display2(Loaded& l, const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg) {
  if (int st = PassAll(msg, p.idxLayers, p.idxViews, p.idxPmiMgr, p.idxHist, p.idxAuxFtrs, s.idxHistObjs, p.idxRefs,
                       p.idxReplay, s.idxBrep))
    return st;
  if (p.compGrpMode)
    if (int st = PassAssy(l.state.idx, p, s, msg)) return st;
  return PassAll(msg, p.idxGeom, p.idxNetLink, p.idxAnno, p.idxLights);
}

}  // namespace

int CdPartDraw(JsObjHandle* h, JsObjMsg* msg) { return Guard<Draw>(h, msg, "part drawing message"); }
int CdPartDisplay(JsObjHandle* h, JsObjMsg* msg) { return Guard<WhileVisible<Display>>(h, msg, "part message 25"); }
int CdPartDisplay2(JsObjHandle* h, JsObjMsg* msg) { return Guard<WhileVisible<Display2>>(h, msg, "part message 40"); }
