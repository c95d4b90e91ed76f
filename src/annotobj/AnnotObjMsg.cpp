// The shared message handling of the annotation classes: the pieces each
// class's handlers call with the class's own fields.
#include "annotobj/AnnotObjMsg.h"

#include <cstring>

#include "access/CdObjMsg.h"
#include "access/JsObjGenAt.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "curve/CdLineMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomBox.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "style/JsStyAttr.h"

namespace Halvern::Tarvo::Db::AnnotMsg {

namespace {
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
}  // namespace

void AnnotFwdInherited(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj) return;
  const int inh = h->obj->linkIdx;
  if (inh >= 1 && inh != h->idx) OmDocObjMsgIdx(JgOm, h->obj->bin ? h->obj->bin : Bin(), inh, msg);
}

int AnnotNetLinks(JsObjMsg* msg, std::initializer_list<int32_t> links) {
  for (const int32_t idx : links) {
    if (idx < 1) continue;  // no link
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  }
  return 0;
}

int AnnotNetLinks1(JsObjMsg* msg, std::initializer_list<int32_t> links) {
  return AnnotNetLinks(msg, links) != 0 ? 1 : 0;
}

int AnnotFixIdx(JsObjHandle* h, int cls, std::initializer_list<int32_t*> fields) {
  for (int32_t* f : fields) {
    // The check may mark the object changed and so move its record: the
    // field is found again by its place in the record.
    const auto off = reinterpret_cast<uint8_t*>(f) - static_cast<uint8_t*>(h->obj->record);
    int32_t v = *f;
    if (CdFixIdx(h, cls, &v) != 0) return 1;
    auto* now = reinterpret_cast<int32_t*>(static_cast<uint8_t*>(h->obj->record) + off);
    if (v != *now) *now = v;
  }
  return 0;
}

bool AnnotVarArgs(JsObjMsg* msg, int32_t** key, void** value) {
  *key = msg ? reinterpret_cast<int32_t*>(msg->arg1) : nullptr;
  *value = msg ? reinterpret_cast<void*>(msg->arg2) : nullptr;
  if (*key && *value) return true;
  DbErrLog(kDbErrNullArg, "annotation method 27");
  return false;
}

int AnnotVarUnknown(int32_t* key) {
  *key = 0;
  return 0;
}

int AnnotNullArg(const char* op) { return DbErrLog(kDbErrNullArg, op); }

int AnnotOwnerGet(JsObjMsg* msg, int32_t owner, const char* op) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return AnnotNullArg(op);
  *out = JsObjHandle{owner, nullptr, 0};
  return 0;
}

int AnnotVarField(JsObjHandle* h, bool set, void* field, size_t width, void* value) {
  if (!set) {
    std::memcpy(value, field, width);
    return 0;
  }
  const auto at = static_cast<uint8_t*>(field) - static_cast<uint8_t*>(h->obj->record);
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + at, value, width);
  return 0;
}

int AnnotCritRef(JsObjMsg* msg, const double point[3]) {
  auto* number = msg ? reinterpret_cast<int*>(msg->arg1) : nullptr;
  auto* out = msg ? reinterpret_cast<double*>(msg->arg2) : nullptr;
  if (!number) return DbErrLog(kDbErrNullArg, "annotation method 30");
  if (*number != 0) {
    *number = -1;
    return 0;
  }
  if (!out) return DbErrLog(kDbErrNullArg, "annotation method 30");
  std::memcpy(out, point, 3 * sizeof(double));
  return 0;
}

int AnnotGenAt(JsObjHandle* h, JsObjMsg* msg, const AnnotGenAtFields& f) {
  auto* g = msg ? reinterpret_cast<JsObjGenAt*>(msg->arg1) : nullptr;
  if (!g) return DbErrLog(kDbErrNullArg, "annotation method 35");
  const auto base = static_cast<uint8_t*>(h->obj->record);
  const auto at = reinterpret_cast<uint8_t*>(f.at) - base;
  const auto layer = f.layer ? f.layer - base : -1;
  const auto layer2 = f.layer2 ? f.layer2 - base : -1;
  if (g->dir == kJsObjGenAtRead) {
    std::memcpy(&g->wire, f.at, sizeof(JsWireAt));
    g->validWire = 1;
    if (f.layer) {
      g->layer = *f.layer;
      g->validLayer = 1;
    }
    if (f.layer2) {
      g->layer2 = *f.layer2;
      g->validLayer2 = 1;
    }
    return 0;
  }
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  // The touch may have moved the record.
  uint8_t* rec = static_cast<uint8_t*>(h->obj->record);
  if (g->validWire) std::memcpy(rec + at, &g->wire, sizeof(JsWireAt));
  if (layer >= 0 && g->validLayer) rec[layer] = g->layer;
  if (layer2 >= 0 && g->validLayer2) rec[layer2] = g->layer2;
  return 0;
}

int AnnotFtrGet(JsObjMsg* msg, int32_t ftr, const char* op) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = ftr;
  return 0;
}

int AnnotFtrSet(JsObjHandle* h, JsObjMsg* msg, size_t off, const char* op) {
  const auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, op);
  const int32_t v = *ftr;
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + off, &v, sizeof v);
  return 0;
}

int AnnotVarText(JsObjHandle* h, size_t off, bool set, void* value) {
  const auto field = [h, off]() { return reinterpret_cast<int32_t*>(static_cast<uint8_t*>(h->obj->record) + off); };
  if (!set) return AnnotObj::TextCopy(*field(), static_cast<char**>(value));
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  int index = *field();
  if (AnnotObj::TextPut(&index, static_cast<const char*>(value)) != 0 || OmUpdHandle(h) != 0) return 1;
  *field() = index;  // found again: the string's making may move the record
  return 0;
}

int AnnotTextAtGet(JsObjHandle* h, int cls, int size, size_t off, JsCdTextAt* at, const char* op) {
  if (!at) return DbErrLog(kDbErrNullArg, op);
  if (!h || OmBinObjClassErr(Bin(), h, cls) != 0 || !h->obj || !h->obj->record || h->obj->size < size) return 1;
  std::memcpy(at, static_cast<uint8_t*>(h->obj->record) + off, sizeof *at);
  return 0;
}

int AnnotTextAtSet(JsObjHandle* h, int cls, int size, size_t off, const JsCdTextAt* at, const char* op) {
  if (!at) return DbErrLog(kDbErrNullArg, op);
  const JsCdTextAt a = *at;
  if (!h || OmDocObjChkAndTouch(JgOm, Bin(), h, cls) != 0 || OmUpdHandle(h) != 0 || h->obj->size < size) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + off, &a, sizeof a);
  return 0;
}

bool AnnotPickSkips(uint8_t mode) { return PointMsg::PickHidden(mode); }

int AnnotPick(JsObjHandle* h, JsObjMsg* msg, const AnnotPickArgs& args) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "annotation method 25");
  if (AnnotPickSkips(args.mode)) return 0;
  const uint8_t* table = rec->classTables ? rec->classTables[kAnnotPickTable] : nullptr;
  if (!table || !table[args.cls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !args.draw) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  int answer = 0;
  {
    PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
    if (!entry.ok()) return 1;
    const bool hit = args.draw(h, args.ctx, pv) != 0 || PointMsg::CounterHit(rec, pv, c0, c1);
    if (!hit) return 0;
    JsObjHandle reported = *h;
    int frozen = 0;
    const bool owner = table[kAnnotFtrClass] && args.ownerFtr >= 1 &&
                       CdLayerFrozenVisible(args.layer, 0, &frozen, nullptr) == 0 && !frozen;
    if (owner) {
      // The feature takes the object's place at the end of the path.
      rec->path.ent[rec->path.count - 1] = args.ownerFtr;
      reported = JsObjHandle{args.ownerFtr, nullptr, 0};
      if (OmBinObjGet(Bin(), args.ownerFtr, &reported) != 0) reported = *h;
    }
    int saved = 0;
    OmBinObjLock(Bin(), &reported, &saved);
    if (rec->wantPnt && args.pickPnt) {
      args.pickPnt(args.ctx, rec);
    } else if (rec->wantPnt && args.refPoint) {
      std::memcpy(rec->pnt, args.refPoint, sizeof(rec->pnt));
      rec->pntSet = 1;
      rec->mat = pv->curMat;
    }
    answer = rec->test ? rec->test(&reported, msg) : 0;
    OmBinObjUnLock(Bin(), &reported, &saved);
  }
  return answer;
}

int AnnotDraw(JsObjHandle* h, JsObjMsg* msg, const AnnotDrawArgs& args) {
  if (diDispSkip(h, static_cast<int8_t>(args.mode))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  LineMsg::HighLightScope hi(pv, h->idx);
  CdSetWireAt(&args.at, args.layer);
  AnnotFwdInherited(h, msg);
  return args.draw && pv ? args.draw(h, args.ctx, pv) : 0;
}

int AnnotDrawThrough(JsObjHandle* h, JsObjMsg* msg, JsWireAt at, uint8_t layer, AnnotPass pass) {
  CdSetWireAt(&at, layer);
  if (!diDispIsVisible(static_cast<int8_t>(at.last))) return 0;
  AnnotFwdInherited(h, msg);
  return pass(h, msg) != 0 ? 1 : 0;
}

int AnnotGenAtThrough(JsObjHandle* h, JsObjMsg* msg, const AnnotGenAtFields& f, AnnotPass pass) {
  if (const int st = AnnotGenAt(h, msg, f); st != 0) return st;
  const auto* g = reinterpret_cast<const JsObjGenAt*>(msg->arg1);
  if (g->dir == kJsObjGenAtRead || OmUpdHandle(h) != 0) return 0;
  return pass(h, msg) != 0 ? 1 : 0;
}

int AnnotReport(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec) {
  if (!rec->test) return 0;
  int saved = 0;
  OmBinObjLock(Bin(), h, &saved);
  const int answer = rec->test(h, msg);
  OmBinObjUnLock(Bin(), h, &saved);
  return answer;
}

void AnnotBoxPoint(double box[6], const double point[3]) { JkBndBoxGrowPnt(3, box, point); }

void AnnotBoxNone(double box[6]) {
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = -kAnnotNoExtent;
    box[2 * k + 1] = kAnnotNoExtent;
  }
}

int AnnotXformBegin(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "annotation method 77");
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  AnnotFwdInherited(h, msg);
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

}  // namespace Halvern::Tarvo::Db::AnnotMsg
