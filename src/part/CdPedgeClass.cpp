// The coedge class: its stored form, the upgrade of older records, the
// export into a topology table and the registrar with its handlers.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjLink.h"
#include "access/DbRevise.h"
#include "entity/CdVertexEdge.h"
#include "core/JkMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"
#include "settings/CdPrt.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdPedge;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 13;  // "Coedge" in the library's message file
constexpr int kMsgLoop = 43, kMsgEdge = 44, kMsgNext = 45, kMsgGeom = 34, kMsgEdgeDir = 46, kMsgLoopDir = 47;
constexpr double kStoredSpareScale = 1e10;

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPedge method 0");
  *size = h->obj->revision == 0 ? kCdPedgeSizeRev0 : kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameMsg(msg, kMsgClassName); }

// Method 14: loop, edge, next and geometry must name live objects of their
// classes.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  if (CdFixIdx(h, kCdClsLoop, &Rec(h)->loop) != 0 || OmUpdHandle(h) != 0) return 1;
  if (CdFixIdx(h, kCdClsEdge, &Rec(h)->edge) != 0 || OmUpdHandle(h) != 0) return 1;
  if (CdFixIdx(h, kCdPedgeClass, &Rec(h)->next) != 0 || OmUpdHandle(h) != 0) return 1;
  return CdFixIdx(h, kCdFixAnyClass, &Rec(h)->geom);
}

// Method 50: the geometry index in argument 2.
int GeomIdx(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPedge method 50");
  *out = Rec(h)->geom;
  return 0;
}

// Method 21: the geometry's curve over the coedge's domain, reversed when
// the loop direction is negative. A copy is always asked for: the range and
// direction are changed on what comes back, which must not be the curve
// object's own.
int Geom(JsObjHandle* h, JsObjMsg* msg) {
  auto* ent = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!ent) return DbErrLog(kDbErrNullArg, "CdPedge method 21");
  const R r = *Rec(h);
  int32_t copy = 1;
  JsObjMsg fwd = *msg;
  fwd.arg1 = reinterpret_cast<uintptr_t>(&copy);
  if (r.geom < 1 || OmDocObjMsgIdx(JgOm, Bin(), r.geom, &fwd) != 0) return 1;
  if (ent->kind == JK_ENT_SURF || !ent->crv) {
    CdNrbFree(nullptr, ent);
    return 1;
  }
  ent->crv->kv.t0 = r.domain[0];
  ent->crv->kv.t1 = r.domain[1];
  if (r.loopDir < 0 && JkCrvRvrsDir(ent->crv) != 0) return 1;
  return 0;
}

// Method 44: without a value to set, argument 2 receives {the loop's table
// position, the coedge's table index}; with one, its second word becomes the
// table index.
int TtRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* ref = reinterpret_cast<int32_t*>(msg->arg2);
  if (!ref) return DbErrLog(kDbErrNullArg, "CdPedge method 44");
  if (msg->arg1 != 0) {
    Rec(h)->tableIdx = ref[1];
    return 0;
  }
  const R r = *Rec(h);
  JsObjHandle loop{r.loop, nullptr, 0};
  JsTtRef lref{-1, -1};
  if (r.loop >= 1 && OmUpdHandle(&loop) == 0 && CdObjGetTtRef(&loop, &lref) != 0) lref = JsTtRef{-1, -1};
  ref[0] = lref.b;
  ref[1] = r.tableIdx;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch<R>(h);
  if (!r) return 1;
  for (int32_t* f : {&r->loop, &r->edge, &r->next, &r->geom}) {
    if (OmIdxMap(f) != 0) return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, Label(kMsgLoop), r.loop);
  CdPrtIdx(msg, Label(kMsgEdge), r.edge);
  CdPrtIdx(msg, Label(kMsgNext), r.next);
  CdPrtIdx(msg, Label(kMsgGeom), r.geom);
  CdPrtInt(msg, Label(kMsgEdgeDir), r.edgeDir);
  CdPrtInt(msg, Label(kMsgLoopDir), r.loopDir);
  CdPrtInt(msg, "exact", r.exact);
  CdPrtPnt2(msg, r.domain, "domain");
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int Delete(JsObjHandle* h, JsObjMsg*) { return OmDocObjDel(JgOm, Bin(), h); }

int ToGeom(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->geom;
  return g >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), g, msg) : 0;
}

// Method 27: the geometry (100; a write marks the coedge changed) and the
// run-time word (240; written without a mark). Any other number is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdPedge method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  if (n == kCdPedgeVarGeom) {
    if (read) {
      *data = Rec(h)->geom;
      return 0;
    }
    R* r = Touch<R>(h);
    if (!r) return 1;
    r->geom = *data;
    return 0;
  }
  if (n == kCdPedgeVarRunWord) {
    if (read) {
      *data = Rec(h)->runWord;
    } else {
      Rec(h)->runWord = *data;
    }
    return 0;
  }
  *code = 0;
  return 0;
}

// Methods 6, 25, 35, 91 and 117: to the edge with the coedge's direction
// (a true seam answers only through its positive coedge).
int ToEdge(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<const R*>(h->obj->record);
  if (r.edge < 1) return 0;
  return CdEdgeFromPedge(r.edge, r.edgeDir, msg);
}

// Method 20: the coedge's pre-edge joins the pre-edge list of its loop's
// table record (the loop went in first). Loop is its table position; edge,
// next and geometry stay object indices for the conversion to map. A failed
// step takes back what the earlier ones appended.
int TtAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsTtBrepCtx*>(msg->arg1);
  if (!ctx || !ctx->tt || !ctx->ents) return DbErrLog(kDbErrNullArg, "CdPedge method 20");
  JsApplTopTable* tt = ctx->tt;
  JsPreEdge pe{};
  if (CdPedgeGetTt(h, &pe) != 0) return 1;
  JsCdLoop loop{};
  JsLoop* tl = nullptr;
  if (!Copy<JsCdLoop>(Rec(h)->loop, kCdClsLoop, &loop) || JkTtGetPtr(tt->tbl_loop, loop.tableIdx, &tl) != 0 || !tl ||
      !tl->list_uvcv) {
    CdErrInt(kDbErrTableEntry, loop.tableIdx);
    return 1;
  }
  pe.loop_index = loop.tableIdx;
  const int idxs = JkTtCount(tt->list_idxs);
  const int pos = tl->list_uvcv->count;
  const bool added = CtxDbIdx(ctx, h->idx, &pe) == 0 && JkTtSet(tl->list_uvcv, pos, &pe) == 0;
  const JsTtBrepEnt ent{kCdPedgeClass, pos, -1, h->idx};
  if (!added || JkListSet(ctx->ents, ctx->ents->count, &ent) != 0 || OmUpdHandle(h) != 0) {
    if (added) TakeBack(tl->list_uvcv, pos);
    TakeBack(tt->list_idxs, idxs);
    return 1;
  }
  h->obj->tabEntry = pos;
  Rec(h)->tableIdx = pos;
  Rec(h)->runWord = 0;
  return 0;
}

}  // namespace

int CdPedgeRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPedgeRevise");
  const int rev = head->revision;
  if (rev >= kCdPedgeRevision) return 0;
  try {
    if (rev == 1) {
      head->revision = kCdPedgeRevision;
      return 0;
    }
    if (head->size < kCdPedgeSizeRev0) return DbErrLog(kDbErrBadArg, "CdPedgeRevise: short record");
    void* rec = nullptr;
    if (DbReviseBegin(head, kCdPedgeSizeRev0, kSize, &rec) != 0) return 1;
    static_cast<R*>(rec)->runWord = 0;
    static_cast<R*>(rec)->reserved = 0;
    return DbReviseEnd(head, kCdPedgeSizeRev0, rec, kSize, kCdPedgeRevision);
  } catch (...) {
    return DbErrCaught("CdPedgeRevise");
  }
}

int CdPedgeIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdPedgeIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    OmIoDouble(e, &r->domain[0]);
    OmIoDouble(e, &r->domain[1]);
    // The slot after the domain is written as zero and dropped on reading.
    double slot = 0.0 * kStoredSpareScale;
    OmIoDouble(e, &slot);
    OmIoInt(e, &r->loop);
    OmIoInt(e, &r->edge);
    OmIoInt(e, &r->next);
    OmIoInt(e, &r->geom);
    OmIoChar(e, &r->edgeDir);
    OmIoChar(e, &r->loopDir);
    OmIoChar(e, &r->spareByte);
    OmIoChar(e, &r->exact);
    if (e->direction == 0) r->runWord = 0;
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPedgeIo");
  }
}

void CdPedgeClassSetup() {
  constexpr int c = kCdPedgeClass;
  OmReviseSet(c, CdPedgeRevise, kCdPedgeRevision, kSize);
  OmIoSet(c, CdPedgeIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer2);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodGeomIdx, Guarded<R, GeomIdx>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Geom>);
  OmMethodSet(c, kOmMethodTtRef, Guarded<R, TtRef>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodTtAdd, Guarded<R, TtAdd>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodRelease, Guarded<R, ToGeom>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  for (int m : {kOmMethodDisp, kOmMethodDispEdges, kOmMethodGenAt, kOmMethodSetMode, kOmMethodPick})
    OmMethodSet(c, m, Guarded<R, ToEdge>);
}
