// The loop class: its stored form, the export into a topology table and the
// registrar with the handlers of its messages.
#include <cstring>
#include <initializer_list>
#include <optional>
#include <unordered_set>

#include "access/CdErr.h"
#include "entity/CdVertexEdge.h"
#include "disp/DispPubVars.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdLoop;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 12;  // "Loop": the class name and the dump's class line
constexpr int kMsgFace = 37, kMsgNextOuter = 35, kMsgFirstInner = 36, kMsgPedgeGrp = 108;
constexpr int kBoxWords = 6;
constexpr int kPickTablePickable =
    2;  // the pick record's table of pickable classes       // method 62 answers the four box values and two zeros

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdLoop method 0");
  *size = kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameMsg(msg, kMsgClassName); }

// The loops whose forward is under way: a tree whose links come back to one
// of them is refused instead of recursing without end.
std::unordered_set<int>& Forwarding() {
  static thread_local std::unordered_set<int> active;
  return active;
}

// Methods 6, 35, 91, 117 and 118: to the coedge group, then the first inner
// loop, then the next outer loop; the first failure answers.
int Forward(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  if (!Forwarding().insert(h->idx).second) return DbErrLog(kDbErrBadArg, "CdLoop forward: the loop tree comes back");
  int st = 0;
  if (r.pedgeGrp >= 1) st = OmDocGrpMsgIdx(JgOm, Bin(), r.pedgeGrp, msg);
  for (int next : {r.firstInner, r.nextOuter}) {
    if (st == 0 && next >= 1) st = OmDocObjMsgIdx(JgOm, Bin(), next, msg);
  }
  Forwarding().erase(h->idx);
  return st;
}

// Method 25: a loop of a class the pick record's table makes pickable goes
// on the pick path, with the display's two pick counters, while its coedge
// group, first inner and next outer loop are picked; the first failure
// answers and the path falls back on every way out.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdLoop method 25");
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTablePickable] : nullptr;
  std::optional<JcPickPathEntry> entry;
  if (pickable && pickable[kCdLoopClass]) {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    entry.emplace(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
    if (!entry->ok()) return 1;
  }
  return Forward(h, msg);
}

// Method 5: the network message to the coedge group.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->pedgeGrp;
  return g >= 1 ? OmNetMsgIdx(g, msg) : 0;
}

// Method 14: face, first inner and next outer loop checked by class and
// field name, then the coedge group's ring mended.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  if (CdFixIdxLbl(h, kCdClsFace, &Rec(h)->face, "idx_face", 0) != 0 || OmUpdHandle(h) != 0) return 1;
  if (CdFixIdxLbl(h, kCdLoopClass, &Rec(h)->firstInner, "idx_first_inner", 0) != 0 || OmUpdHandle(h) != 0) return 1;
  if (CdFixIdxLbl(h, kCdLoopClass, &Rec(h)->nextOuter, "idx_next_outer", 0) != 0 || OmUpdHandle(h) != 0) return 1;
  return MendGroup(h, &R::pedgeGrp);
}

// Method 44: without a value, argument 2 receives {-1, table index}; with
// one, its second word becomes the table index.
int TtRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* ref = reinterpret_cast<int32_t*>(msg->arg2);
  if (!ref) return DbErrLog(kDbErrNullArg, "CdLoop method 44");
  if (msg->arg1 != 0) {
    Rec(h)->tableIdx = ref[1];
    return 0;
  }
  ref[0] = -1;
  ref[1] = Rec(h)->tableIdx;
  return 0;
}

// Method 62: with argument 1 the four box values are set (the loop marked
// changed); else argument 2 receives them and two zeros.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* in = reinterpret_cast<const double*>(msg->arg1)) {
    double box[4];
    std::memcpy(box, in, sizeof(box));
    R* r = Touch<R>(h);
    if (!r) return 1;
    std::memcpy(r->box, box, sizeof(box));
    return 0;
  }
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdLoop method 62");
  for (int k = 0; k < kBoxWords; ++k) out[k] = k < 4 ? Rec(h)->box[k] : 0.0;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch<R>(h);
  if (!r) return 1;
  for (int32_t* f : {&r->face, &r->nextOuter, &r->firstInner, &r->pedgeGrp}) {
    if (OmIdxMap(f) != 0) return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  const double lo[2] = {r.box[0], r.box[2]};
  const double hi[2] = {r.box[1], r.box[3]};
  CdPrtPnt2(msg, lo, "min");
  CdPrtPnt2(msg, hi, "max");
  CdPrtIdx(msg, Label(kMsgFace), r.face);
  CdPrtIdx(msg, Label(kMsgNextOuter), r.nextOuter);
  CdPrtIdx(msg, Label(kMsgFirstInner), r.firstInner);
  CdPrtIdx(msg, Label(kMsgPedgeGrp), r.pedgeGrp);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 22: the coedge group's head (a group object) goes first, then the
// loop; the first failure answers.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const int g = Rec(h)->pedgeGrp;
  int st = 0;
  if (g >= 1 && OmBinObjClassIdx(Bin(), g) == kOmClassHead) st = OmDocObjDelIdx(JgOm, Bin(), g);
  if (OmUpdHandle(h) != 0) return 1;
  const int st2 = OmDocObjDel(JgOm, Bin(), h);
  return st != 0 ? st : st2;
}

// Method 20: the loop's table record joins the table's loops (its coedges
// follow into its pre-edge list); the position goes into the object's entry
// and the record's table index. A failed step takes back what the earlier
// ones appended: the table, its index records and the entries are left as
// they were.
int TtAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsTtBrepCtx*>(msg->arg1);
  if (!ctx || !ctx->tt || !ctx->tt->tbl_loop || !ctx->ents) return DbErrLog(kDbErrNullArg, "CdLoop method 20");
  JsApplTopTable* tt = ctx->tt;
  JsLoop tl{};
  if (CdLoopInfoGet(h, &tl) != 0) return 1;
  const int idxs = JkTtCount(tt->list_idxs);
  const int pos = tt->tbl_loop->count;
  const bool added = CtxDbIdx(ctx, h->idx, &tl) == 0 && JkTtSet(tt->tbl_loop, pos, &tl) == 0;
  const JsTtBrepEnt ent{kCdLoopClass, pos, -1, h->idx};
  if (!added || JkListSet(ctx->ents, ctx->ents->count, &ent) != 0 || OmUpdHandle(h) != 0) {
    if (added) TakeBack(tt->tbl_loop, pos);
    TakeBack(tt->list_idxs, idxs);
    JkListDel(&tl.list_uvcv);
    return 1;
  }
  h->obj->tabEntry = pos;
  Rec(h)->tableIdx = pos;
  return 0;
}

}  // namespace

int CdLoopIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdLoopIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    for (double& v : r->box) OmIoDouble(e, &v);
    OmIoInt(e, &r->face);
    OmIoInt(e, &r->nextOuter);
    OmIoInt(e, &r->firstInner);
    OmIoInt(e, &r->pedgeGrp);
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdLoopIo");
  }
}

void CdLoopClassSetup() {
  constexpr int c = kCdLoopClass;
  OmReviseSet(c, nullptr, kCdLoopRevision, kSize);
  OmIoSet(c, CdLoopIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  for (int m : {kOmMethodDisp, kOmMethodDispEdges, kOmMethodGenAt, kOmMethodSetMode, kOmMethodVboAdd})
    OmMethodSet(c, m, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodTtRef, Guarded<R, TtRef>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodTtAdd, Guarded<R, TtAdd>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
}
