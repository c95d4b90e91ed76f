// The trace object (class 133): create it, its offset settings and valid
// edges, the gathering of its curves, the upgrade of older records and the
// handlers of its messages.
#include "sketch/CdTrace.h"

#include <cstring>
#include <optional>

#include <initializer_list>

#include "access/CdNrb.h"
#include "access/JsObjGenAt.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdTrcMsg.h"
#include "sketch/CdTrcedg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdPickTravUtil.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdTrace;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 470;  // "Trace"
constexpr int kLblRegenTime = 202;
constexpr int kLblParent = 193;
constexpr int kLblVtxGrp = 101;
constexpr int kLblEdgGrp = 100;
constexpr int kTravTable = 1;  // the pick record's table of classes a pass goes into
constexpr int kPickTable = 2;  // the pick record's table of pickable classes
constexpr int kGatherDepth = 250;

// The offset geometry alone stands for the trace: the option and the
// offset-only flag both set (and, where it is said, an offset group).
bool OffsetOnly(const R& r) { return r.offOption != 0 && r.offOnly != 0; }
bool OffsetReplaces(const R& r) { return OffsetOnly(r) && r.offGrp > 0; }

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  OmIdxMap(&r->parent);
  OmIdxMap(&r->vtxGrp);
  OmIdxMap(&r->edgGrp);
  OmIdxMap(&r->offGrp);
  OmUidMap(&r->uid);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: along the vertices, the edges and the offset geometry. A field
// that names no group (a record from a damaged file) is not part of the
// net: a copy of the net would take the object it names, which deleting the
// copy (along its groups) would leave behind.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (int group : {r.vtxGrp, r.edgGrp, r.offGrp}) {
    if (group < 1) continue;
    JsObjHandle g{group, nullptr, 0};
    if (OmBinObjClass(ActiveBin(), &g) != kOmNoClass && !g.obj->isGroup) continue;
    if (const int st = OmNetMsgIdx(group, msg); st != 0) return st;
  }
  return 0;
}

// Methods 6 and 117: the edges unless the offset geometry replaces them,
// then the offset geometry with the option.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (!diDispIsVisible(Rec<R>(h)->at.last)) return 0;
  ObjMsgFwdLinked(h, msg);
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  int st = 0;
  if (!OffsetReplaces(r)) {
    st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.edgGrp, msg);
    if (st != 0) return st;
  }
  if (r.offOption) return OmDocGrpMsgIdx(JgOm, ActiveBin(), r.offGrp, msg);
  return st;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "trace method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  const uint8_t* admit = rec->classTables ? rec->classTables[kTravTable] : nullptr;
  if (!admit || !admit[kCdTraceClass]) return 0;
  const uint8_t* pickable = rec->classTables[kPickTable];
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  int st = 0;
  {
    std::optional<PickPathEntry> entry;
    if (pickable && pickable[kCdTraceClass]) {
      entry.emplace(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
      if (!entry->ok()) return 1;
    }
    if (!OffsetReplaces(r)) CdPickTravUtil(h, msg, r.edgGrp, kCdTrcedgClass, &st);
    if (r.offOption) CdPickTravUtil(h, msg, r.offGrp, kCdClsOffsetGeom, &st);
    const int top = rec->path.count - 1;
    if (top >= 0 && top < kJsPickPathMax && CounterHit(rec, pv, rec->depthCnt[0][top], rec->depthCnt[1][top])) {
      st = rec->test ? rec->test(h, msg) : 0;
    }
  }
  return st;
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Method 33: argument 2 receives the parent.
int GetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "trace method 33");
  *out = JsObjHandle{Rec<R>(h)->parent, nullptr, 0};
  return 0;
}

// Method 36: the parent argument 1 names; the same parent changes nothing.
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* parent = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!parent) return DbErrLog(kDbErrNullArg, "trace method 36");
  if (*parent == Rec<R>(h)->parent) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->parent = *parent;
  return 0;
}

// Method 35: the four attribute bytes as they are (no sketch colour rule),
// the layer and the byte beside it.
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "trace method 35");
  return LookAttributes<R>(h, g, false);
}

// Method 48: the trace itself, then its edges and, when they match
// nothing, its offset geometry.
int LabelMatch(JsObjHandle* h, JsObjMsg* msg) {
  if (const int st = CdObjLblMatchLog(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.edgGrp, msg);
  if (st != 0) return st;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r.offGrp, msg);
}

// Method 67: a valid edge (unless the offset geometry alone stands for the
// trace), or offset geometry with the option.
int HasGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* answer = reinterpret_cast<int32_t*>(msg->arg2);
  if (!answer) return DbErrLog(kDbErrNullArg, "trace method 67");
  *answer = 0;
  const R r = *Rec<R>(h);
  if (!OffsetOnly(r) && r.edgGrp >= 1) {
    int n = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, ActiveBin(), r.edgGrp, &n, &members) != 0) return 1;
    int st = 0;
    for (int i = 0; i < n && st == 0 && !*answer; ++i) {
      JsObjHandle e{members[i], nullptr, 0};
      // A group made with a head object has it as its first member.
      if (OmBinObjClass(ActiveBin(), &e) == kOmClassHead) continue;
      JsCdTrcedgData d{};
      st = CdTrcedgDataGet(&e, &d);
      if (st == 0 && d.valid != 0) *answer = 1;
    }
    JkMemFree(&members);
    if (st != 0) return 1;
    if (*answer) return 0;
  }
  if (r.offOption && r.offGrp >= 1) {
    JsObjHandle g{r.offGrp, nullptr, 0};
    int count = 0;
    if (OmBinGrpCnt(ActiveBin(), &g, &count) != 0) return 1;
    if (count > 0) *answer = 1;
  }
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtLayer(msg, r.layer);
  CdPrtText(msg, DumpLabel(kLblRegenTime), JkTimeToAsc(r.regenTime));
  CdPrtIdx(msg, DumpLabel(kLblParent), r.parent);
  CdPrtIdx(msg, DumpLabel(kLblVtxGrp), r.vtxGrp);
  CdPrtIdx(msg, DumpLabel(kLblEdgGrp), r.edgGrp);
  CdPrtIdx(msg, "offset geometries", r.offGrp);
  CdPrtValUnit(msg, "offset distance", r.offDist);
  CdPrtInt(msg, "offset option", r.offOption);
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

// The curves gathered from a trace's members: room for capacity records, of
// which count are filled; the room grows by step.
struct Collector {
  int capacity = 0;
  int step = 1;
  int count = 0;
  JsCdCrvRec* recs = nullptr;
  Collector() = default;
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;
  // What was collected and not handed on.
  ~Collector() {
    CdCrvRecFreeCurves(recs, count);
    JkMemFree(&recs);
  }
};

// The traversal callback of the gathering: the object's curve (a copy) into
// the collector; an object without a curve is skipped.
int CdTraceCrvCollect(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = msg ? reinterpret_cast<Collector*>(msg->arg1) : nullptr;
  if (!h || !c) return DbErrLog(kDbErrNullArg, "CdTraceCrvCollect");
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 0, 0, &g) != 0 || (!g.blk && !g.srf)) return 0;
  if (g.kind != 1 || !g.crv) {
    CdNrbFree(h, &g);
    return 0;
  }
  if (c->capacity <= c->count) {
    const int capacity = c->step + c->count;
    if (JkMemResize(static_cast<size_t>(capacity) * sizeof(JsCdCrvRec), &c->recs) != 0) {
      CdNrbFree(h, &g);
      return 1;
    }
    c->capacity = capacity;
  }
  JsCdCrvRec& rec = c->recs[c->count++];
  rec = JsCdCrvRec{};
  rec.curve = g.crv;
  rec.object = h->idx;
  return 0;
}

}  // namespace

int CdTraceCreate(JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTraceCreate");
  R r{};
  r.regenTime = JkTime();
  r.parent = -1;
  r.vtxGrp = -1;
  r.edgGrp = -1;
  r.offGrp = 0;
  r.at = JgCdTraceAt;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  return AddRecord(kCdTraceClass, kCdTraceRevision, &r, kSize, out);
}

int CdTraceGetOffInfo(int index, int* option, int* offsetOnly, int* third, double* distance) {
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjClassErr(ActiveBin(), &h, kCdTraceClass) != 0) return 1;
  if (h.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTraceGetOffInfo: short record");
  const R* r = Rec<R>(&h);
  if (option) *option = r->offOption;
  if (offsetOnly) *offsetOnly = r->offOnly;
  if (third) *third = r->offThird;
  if (distance) *distance = r->offDist;
  return 0;
}

int CdTraceSetOffInfo(int index, uint8_t option, uint8_t offsetOnly, uint8_t third, double distance) {
  JsObjHandle h{index, nullptr, 0};
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), &h, kCdTraceClass) != 0) return 1;
  if (h.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTraceSetOffInfo: short record");
  R* r = Rec<R>(&h);
  r->offOption = static_cast<int8_t>(option);
  r->offOnly = static_cast<int8_t>(offsetOnly);
  r->offThird = third;
  r->offDist = distance;
  return 0;
}

int CdTraceGetVldEdg(int index, int* count, int** edges) {
  if (count) *count = 0;
  if (edges) *edges = nullptr;
  if (!count || !edges) return DbErrLog(kDbErrNullArg, "CdTraceGetVldEdg");
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjClassErr(ActiveBin(), &h, kCdTraceClass) != 0) return 1;
  if (h.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTraceGetVldEdg: short record");
  auto* valid = TrcMsg::Service(JgDbDrawTableCalls.trcGetVldEdgs, "CdTraceGetVldEdg: trace geometry");
  if (!valid) return 1;
  return valid(Rec<R>(&h)->edgGrp, count, edges);
}

int CdTraceGetCrvs(JsObjHandle* h, int* count, JsCdCrvRec** array) {
  if (!h || !count || !array) return DbErrLog(kDbErrNullArg, "CdTraceGetCrvs");
  if (*count < 0 || (*count > 0 && !*array)) return DbErrLog(kDbErrBadArg, "CdTraceGetCrvs: the caller's array");
  try {
    if (OmUpdHandle(h) != 0) return 1;
    if (h->obj->classId != kCdTraceClass) return 0;
    if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTraceGetCrvs: short record");
    const R r = *Rec<R>(h);
    Collector c;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.depth = kGatherDepth;
    m.arg1 = reinterpret_cast<uintptr_t>(&c);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdTraceCrvCollect);
    if (!OffsetOnly(r) && r.edgGrp >= 1) {
      JsObjHandle g{r.edgGrp, nullptr, 0};
      int n = 0;
      if (OmBinGrpCnt(ActiveBin(), &g, &n) != 0) return 1;
      if (n > 0) {
        c.step = n;
        if (OmDocGrpMsgIdx(JgOm, ActiveBin(), r.edgGrp, &m) != 0) return 1;
      }
    }
    if (r.offOption && OmDocGrpMsgIdx(JgOm, ActiveBin(), r.offGrp, &m) != 0) return 1;
    if (c.count == 0) return 0;
    JsCdCrvRec* grown = *array;
    if (JkMemResize(static_cast<size_t>(*count + c.count) * sizeof(JsCdCrvRec), &grown) != 0) return 1;
    std::memcpy(static_cast<void*>(grown + *count), c.recs, static_cast<size_t>(c.count) * sizeof(JsCdCrvRec));
    *array = grown;
    *count += c.count;
    // The curves now belong to the caller's array.
    c.count = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTraceGetCrvs");
  }
}

int CdTraceRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTraceRevise");
  if (head->revision >= kCdTraceRevision) return 0;
  return Revise<R>(head, kSize, kCdTraceRevision, [](R& r) { OmUid(&r.uid); });
}

void CdClass133Setup() {
  constexpr int c = kCdTraceClass;
  SetRecordMethods<R, Dump, Remap, NetMsg, Draw>(c, CdTraceRevise, kCdTraceRevision, ClassName2);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodParent, Guarded<R, GetParent>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<R, SetParent>);
  OmMethodSet(c, kOmMethodLblMatch, Guarded<R, LabelMatch>);
  OmMethodSet(c, kOmMethodHasGeom, Guarded<R, HasGeom>);
}
