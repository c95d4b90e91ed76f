// The face curve drawn, picked and described through its curve object: the
// display and pick messages, the generic attributes, the entity descriptor
// and the box.
#include <cstdint>
#include <iterator>

#include "access/JsObjGenAt.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispState.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjCommon.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFcurvInt.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace FE = Halvern::Tarvo::Db::FaceEdge;

namespace Halvern::Tarvo::Db::Fcurv {

namespace {

constexpr int kPickTable = 2;          // the pick record's table of pickable classes
constexpr int32_t kBoxAllObjects = 4;  // a box request that takes hidden objects too
// The pick filter's curve entries, cleared while the curve itself is picked
// so that the hit is the face curve's.
constexpr int kCurveEntries[] = {kCdClsNurbCurve, kCdClsLine3, kCdClsCircle3, kCdClsArc3};

int ToCurve(const R& r, JsObjMsg* msg) { return OmDocObjMsgIdx(JgOm, FE::Bin(), r.idx_crv, msg); }

}  // namespace

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *FE::Rec<R>(h);  // the record may move while the message travels
  if (diDispSkip(h, r.mode)) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int savedLvl = JgCdActHighLightLvl;
  if (pv && pv->hilite && CdPickListRecordObj(h->idx)) ++JgCdActHighLightLvl;
  const JsWireAt at{r.colour, r.wire_21, r.wire_22, static_cast<uint8_t>(r.mode)};
  if (CdSetWireAt) CdSetWireAt(&at, r.layer);
  int st = ObjMsgFwdLinked(h, msg);
  if (st == 0) st = ToCurve(r, msg);
  JgCdActHighLightLvl = savedLvl;
  return st;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdFcurv method 25");
  const R r = *FE::Rec<R>(h);
  if (r.mode < 0 && (JgCdErefDisp || (static_cast<uint8_t>(r.mode) != kCdFcurvModeEref && !JgPickBlanked))) return 0;
  uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[kCdFcurvClass]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  uint8_t saved[std::size(kCurveEntries)];
  for (size_t k = 0; k < std::size(kCurveEntries); ++k) {
    saved[k] = pickable[kCurveEntries[k]];
    pickable[kCurveEntries[k]] = 0;
  }
  const int st = ToCurve(r, msg);
  for (size_t k = 0; k < std::size(kCurveEntries); ++k) pickable[kCurveEntries[k]] = saved[k];
  bool hit = st == kCdPickLeftToTraversal;
  if (!hit && st != 0) return st;
  if (!hit && rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2)) {
    const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
    hit = d0 > 0 && d0 == d1;
  }
  if (!hit) return 0;
  // The feature is picked in the face curve's place when the filter asks
  // for features: it takes the face curve's entry of the path.
  JsObjHandle picked = *h;
  if (pickable[kCdClsFeature] && r.idx_ftr >= 1) {
    rec->path.ent[rec->path.count - 1] = r.idx_ftr;
    picked = JsObjHandle{r.idx_ftr, nullptr, 0};
  }
  int answer = 0;
  const int offered = CdPickObjOrFtr(&picked, msg, rec, &answer, nullptr);
  return offered != 0 ? offered : answer;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdFcurv method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R* r = FE::Rec<R>(h);
    g->wire = JsWireAt{r->colour, r->wire_21, r->wire_22, static_cast<uint8_t>(r->mode)};
    g->layer = r->layer;
    g->layer2 = r->attr_25;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  if (FE::Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = FE::Rec<R>(h);
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->attr_25 = g->layer2;
  if (!g->validWire) return 0;
  r->colour = g->wire.color;
  // A whole attribute carries the display mode too (the common mode setter
  // of method 91 writes it so).
  if (!g->colorOnly) r->mode = static_cast<int8_t>(g->wire.last);
  return ToCurve(*r, msg);
}

int Descriptor(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *FE::Rec<R>(h);
  if (const int st = ToCurve(r, msg)) return st;
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdFcurv method 64");
  w->at.color = r.colour;
  w->layer = r.layer;
  w->layer2 = r.attr_25;
  return 0;
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *FE::Rec<R>(h);
  const auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  if (r.mode < 0 && !(option && *option == kBoxAllObjects)) return 0;
  return ToCurve(r, msg);
}

}  // namespace Halvern::Tarvo::Db::Fcurv
