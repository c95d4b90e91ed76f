// The coedge object's queries, creation and exchange with table pre-edges.
#include "part/CdPedge.h"

#include <cstring>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "access/CdVersion.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "om/OmClass.h"
#include "part/CdLoop.h"
#include "part/CdLoopInt.h"
#include "part/TtChkReport.h"
#include "table/TopTable.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdPedge;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kVarCpCount = 162;         // a curve object's control-point count
constexpr int kVersionStartByte = 2100;  // from: the loop-direction byte reads 0 while the start is fetched

bool Rec(int index, R* out) { return Copy<R>(index, kCdPedgeClass, out); }

// The geometry object's curve as an owned NURBS with the coedge's domain as
// its range; null without a curve or for a surface.
JsNurbCurv* DomainCurve(int geom, const double domain[2]) {
  // Ownership of the curve moves from ent to the caller. On success ent.crv is cleared and the
  // caller must free the result with JkCrvFree. An answer that is a surface, has no curve, or
  // carries a surface beside the curve goes back through CdNrbFree and gives null.
  JsObjHandle g{geom, nullptr, 0};
  if (geom < 1 || OmUpdHandle(&g) != 0) return nullptr;
  JsGeomEnt ent{};
  if (CdNrbGet(&g, 0, 0, 0, &ent) != 0) return nullptr;
  if (ent.kind == JK_ENT_SURF || !ent.crv || ent.srf) {
    CdNrbFree(&g, &ent);
    return nullptr;
  }
  JsNurbCurv* crv = ent.crv;
  ent.crv = nullptr;
  // Only the range ends are set here. Direction is left to the callers, which treat it
  // differently: CdPedgeGetNrb2 reverses the curve, CdPedgeInqStart picks an end of the domain.
  crv->kv.t0 = domain[0];
  crv->kv.t1 = domain[1];
  return crv;
}

}  // namespace

namespace Halvern::Tarvo::Db::Topo {

// Finds the object that the conversion entries hold for a class and table position. Status 1 means
// only that the entries could not be read. A negative position or one without an entry answers 0
// with *obj at -1, so callers that need an object must test *obj as well.
int CtxObjOf(const JsTtBrepCtx* ctx, int cls, int pos, int* obj) {
  *obj = -1;
  if (pos < 0) return 0;
  int first = 0, end = 0;
  if (CdTtBrepEntRange(ctx, cls, pos, &first, &end) != 0) return 1;
  for (int i = first; i < end; ++i) {
    JsTtBrepEnt e{};
    if (JkListGet(ctx->ents, i, &e) != 0) return 1;
    // Class and position are compared again for each entry of the range, and the first match wins.
    if (e.cls == cls && e.pos == pos) {
      *obj = e.obj;
      return 0;
    }
  }
  return 0;
}

// Gives a table record its database index entry. A modified conversion adds no entry and marks the
// record with index -1 instead.
int CtxDbIdx(const JsTtBrepCtx* ctx, int obj, JsTtEntBase* rec) {
  if (ctx->modified) {
    rec->mod = JK_TT_MODIFIED;
    rec->db_idx = -1;
    return 0;
  }
  JsListObj* idxs = ctx->tt ? ctx->tt->list_idxs : nullptr;
  const JsDbIdx entry{1, ctx->dbEntry > 0 ? ctx->dbEntry : -1, obj};
  // Setting at the current count appends, so the new entry's index is the count afterwards minus
  // one: with 4 entries it goes to slot 4, the count becomes 5 and db_idx is 4.
  if (!idxs || JkListSet(idxs, idxs->count, &entry) != 0) return 1;
  rec->db_idx = idxs->count - 1;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Topo

// The outputs are written only after the class check, so a failure leaves the caller's values as
// they were.
int CdPedgeGetGeom(JsObjHandle* h, double domain[2], int* geom) {
  if (!h || !domain || !geom) return DbErrLog(kDbErrNullArg, "CdPedgeGetGeom");
  const R* r = Err<R>(h, kCdPedgeClass);
  if (!r) return 1;
  domain[0] = r->domain[0];
  domain[1] = r->domain[1];
  *geom = r->geom;
  return 0;
}

int CdPedgeGetNext(JsObjHandle* h, int* next) {
  if (!h || !next) return DbErrLog(kDbErrNullArg, "CdPedgeGetNext");
  *next = -1;
  const R* r = Err<R>(h, kCdPedgeClass);
  if (!r) return 1;
  *next = r->next;
  return 0;
}

int CdPedgeInqEdge(int index, int* edge) {
  if (!edge) return DbErrLog(kDbErrNullArg, "CdPedgeInqEdge");
  *edge = -1;
  R r{};
  if (!Rec(index, &r)) return 1;
  *edge = r.edge;
  return 0;
}

int CdPedgeInqLoop(int index, int* loop) {
  if (!loop) return DbErrLog(kDbErrNullArg, "CdPedgeInqLoop");
  *loop = -1;
  R r{};
  if (!Rec(index, &r)) return 1;
  *loop = r.loop;
  return 0;
}

int CdPedgeInqFace(int index, int* face) {
  if (!face) return DbErrLog(kDbErrNullArg, "CdPedgeInqFace");
  *face = -1;
  int loop = -1;
  // Goes from coedge to loop to face. A failure at the loop step leaves *face at -1.
  if (int st = CdPedgeInqLoop(index, &loop)) return st;
  return CdLoopInqFace(loop, face);
}

// Neither output is preset, because -1 is a real direction here. On status 1 both keep their
// former values, so the status has to be checked first.
int CdPedgeInqDir(int index, int* edgeDir, int* loopDir) {
  if (!edgeDir) return DbErrLog(kDbErrNullArg, "CdPedgeInqDir");
  R r{};
  if (!Rec(index, &r)) return 1;
  *edgeDir = r.edgeDir;
  if (loopDir) *loopDir = r.loopDir;
  return 0;
}

int CdPedgeGetNrb2(JsObjHandle* h, JsNurbCurv** crv) {
  if (!h || !crv) return DbErrLog(kDbErrNullArg, "CdPedgeGetNrb2");
  *crv = nullptr;
  try {
    const R* p = Err<R>(h, kCdPedgeClass);
    if (!p) return 1;
    const R r = *p;
    JsNurbCurv* c = DomainCurve(r.geom, r.domain);
    if (!c) return 1;
    // The edge direction decides the reversal, not the loop direction that CdPedgeInqStart uses.
    // If the reversal fails the curve is freed here and *crv stays null.
    if (r.edgeDir < 0 && JkCrvRvrsDir(c) != 0) {
      JkCrvFree(&c);
      return 1;
    }
    *crv = c;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPedgeGetNrb2");
  }
}

int CdPedgeInqStart(int index, int* edge, double uv[2]) {
  if (!edge || !uv) return DbErrLog(kDbErrNullArg, "CdPedgeInqStart");
  uv[0] = uv[1] = 0.0;
  *edge = -1;
  try {
    JsObjHandle h{index, nullptr, 0};
    R* p = Err<R>(&h, kCdPedgeClass);
    if (!p) return 1;
    *edge = p->edge;
    // The copy must be taken before the byte is zeroed: it supplies both the value put back and
    // the sign that selects the end to evaluate.
    const R r = *p;
    // Newer documents fetch with the loop-direction byte at 0; it is put
    // back whatever the fetch answers.
    const bool zeroed = CdVersionLessThan(kVersionStartByte) == 0;
    if (zeroed) p->loopDir = 0;
    JsNurbCurv* c = DomainCurve(r.geom, r.domain);
    // The handle is resolved again and the record reached through it, instead of through p, which
    // was obtained before the geometry fetch. This comes before the null test so that a failed
    // fetch also restores the byte.
    if (zeroed && OmUpdHandle(&h) == 0) static_cast<R*>(h.obj->record)->loopDir = r.loopDir;
    if (!c) return 1;
    JsPoint pt{};
    // The curve is not reversed, so a negative loop direction starts at the upper end: with domain
    // [0.25, 0.75], +1 evaluates at 0.25 and -1 at 0.75.
    const int st = JkCrvEvalPnt(c, r.loopDir < 0 ? r.domain[1] : r.domain[0], &pt);
    JkCrvFree(&c);
    if (st != 0) return 1;
    uv[0] = pt.x;
    uv[1] = pt.y;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPedgeInqStart");
  }
}

int CdPedgeNumCp(int index) {
  R r{};
  if (!Copy<R>(index, kCdPedgeClass, &r, false)) return 0;
  JsObjHandle g{r.geom, nullptr, 0};
  if (r.geom < 1 || OmUpdHandle(&g) != 0) return 0;
  // This class is answered directly, without asking for the control-point variable.
  if (g.obj->classId == kCdClsOnePntCrv) return 1;
  int32_t n = 0;
  if (CdObjVarGetIdx(r.geom, kVarCpCount, &n) != 0) return 0;
  return n;
}

// Adds to *steps without clearing it, so the caller sets the starting value. Status 0 covers a
// match, the end of the chain and an index that is not a coedge, so it does not prove that the
// edge was found.
int CdCoedgeChainFind(int index, int edge, int* steps) {
  if (!steps) return DbErrLog(kDbErrNullArg, "CdCoedgeChainFind");
  int at = index;
  int taken = 0;
  while (at >= 1) {
    R r{};
    if (!Copy<R>(at, kCdPedgeClass, &r, false)) return 0;
    // Tested before counting: a match at the starting coedge adds 0, and one two links further on
    // adds 2.
    if (r.edge == edge) return 0;
    // Stops a walk round a closed ring that lacks the edge. The alert comes on attempt 100001,
    // when *steps has grown by 100000.
    if (++taken > kCdPedgeChainMax) {
      CdErrInt(kDbErrChainRunaway, edge);
      return 1;
    }
    ++*steps;
    at = r.next;
  }
  return 0;
}

int CdCoedgeSetLoopRef(JsObjHandle* h, int loop, int tableIdx) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdCoedgeSetLoopRef");
  R* r = Quiet<R>(h, kCdPedgeClass);
  if (!r) return 0;
  if (r->loop != loop) {
    // Touch marks the coedge changed and returns the record to write through. The table index
    // below is run-time data, so a change to it alone sets no mark.
    r = Touch<R>(h);
    if (!r) return 1;
    r->loop = loop;
  }
  r->tableIdx = tableIdx;
  return 0;
}

int CdPedgeCreate(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdPedgeCreate");
  *h = JsObjHandle{-1, nullptr, 0};
  if (!Bin()) return DbErrLog(kDbErrNullArg, "CdPedgeCreate: no active document");
  try {
    R r{};
    // References below 1 count as none. The directions and domain stay 0 until CdPedgeSetFromTt or
    // another writer fills them.
    r.loop = r.edge = r.next = r.geom = -1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdPedgeClass, kCdPedgeRevision);
    int idx = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &idx) != 0) return 1;
    h->idx = idx;
    return OmUpdHandle(h) == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdPedgeCreate");
  }
}

// The references copied are object indices, not table positions. The export handler then replaces
// loop_index with the loop's table position and has CtxDbIdx fill the database index, which is not
// set here.
int CdPedgeGetTt(JsObjHandle* h, JsPreEdge* pe) {
  if (!h || !pe) return DbErrLog(kDbErrNullArg, "CdPedgeGetTt");
  const R* p = Err<R>(h, kCdPedgeClass);
  if (!p) return 1;
  const R r = *p;
  pe->interval[0] = r.domain[0];
  pe->interval[1] = r.domain[1];
  pe->uvcv = r.geom;
  pe->exact = r.exact;
  pe->edg_indx = r.edge;
  pe->loop_index = r.loop;
  pe->next = r.next;
  pe->edge_dir = r.edgeDir;
  pe->loop_dir = r.loopDir;
  pe->attrs = nullptr;
  return 0;
}

int CdPedgeSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, const JsPreEdge* pe, int tableIdx) {
  if (!h || !ctx || !pe) return DbErrLog(kDbErrNullArg, "CdPedgeSetFromTt");
  try {
    if (!Err<R>(h, kCdPedgeClass)) return 1;
    // Every reference is mapped before anything is written.
    int loop = -1, edge = -1, next = -1, geom = -1;
    if (CtxObjOf(ctx, kCdClsLoop, pe->loop_index, &loop) != 0 || CtxObjOf(ctx, kCdClsEdge, pe->edg_indx, &edge) != 0 ||
        CtxObjOf(ctx, kCdTtEntGeom, pe->uvcv, &geom) != 0) {
      CdErrInt(kDbErrTableEntry, tableIdx);
      return 1;
    }
    // A loop or edge the table names must have its object (a curve need
    // not: the unit-square lines have none).
    if ((pe->loop_index >= 0 && loop < 1) || (pe->edg_indx >= 0 && edge < 1)) {
      CdErrInt(kDbErrTableEntry, tableIdx);
      return 1;
    }
    // The next pre-edge is {loop, next}: among the coedges at that list
    // position, the one of the same loop.
    int first = 0, end = 0;
    // Coedge positions count within one loop's list, so two loops can both have a position 0. The
    // loop object is therefore part of the lookup.
    if (pe->next >= 0 && CdTtBrepEntRange3(ctx, kCdPedgeClass, pe->next, loop, &first, &end) != 0) {
      CdErrInt(kDbErrTableEntry, tableIdx);
      return 1;
    }
    for (int i = first; pe->next >= 0 && i < end && next < 0; ++i) {
      JsTtBrepEnt e{};
      if (JkListGet(ctx->ents, i, &e) != 0) {
        CdErrInt(kDbErrTableEntry, i);
        return 1;
      }
      R other{};
      // The candidate's stored loop is compared, so it must have been set before this call. That
      // includes a coedge that is its own next, since its loop is written only further down.
      // Without a match next stays -1 and no error is raised.
      if (e.cls == kCdPedgeClass && e.pos == pe->next && Copy<R>(e.obj, kCdPedgeClass, &other, false) &&
          other.loop == loop) {
        next = e.obj;
      }
    }
    // The last step that can fail; the assignments after it cannot leave the record half written.
    R* r = Touch<R>(h);
    if (!r) return 1;
    r->loop = loop;
    r->edge = edge;
    r->next = next;
    r->geom = geom;
    r->edgeDir = static_cast<int8_t>(pe->edge_dir);
    r->loopDir = static_cast<int8_t>(pe->loop_dir);
    r->exact = static_cast<uint8_t>(pe->exact);
    r->tableIdx = tableIdx;
    r->domain[0] = pe->interval[0];
    r->domain[1] = pe->interval[1];
    return 0;
  } catch (...) {
    return DbErrCaught("CdPedgeSetFromTt");
  }
}

// Differences go only into check and do not affect the status, so 0 does not mean that the coedge
// and the pre-edge agree.
int CdPedgeTtCompare(void* check, JsTtBrepCtx*, int position, const JsPreEdge* pe, JsObjHandle* h) {
  if (!pe || !h) return DbErrLog(kDbErrNullArg, "CdPedgeTtCompare");
  const R* p = Err<R>(h, kCdPedgeClass);
  if (!p) return 1;
  const R r = *p;
  TtChkReportIdx(check, position, r.tableIdx, h);
  TtChkReportRef(check, r.loop, -1, pe->loop_index, "parent-loop", h);
  TtChkReportRef(check, r.edge, -1, pe->edg_indx, "associated-edge", h);
  TtChkReportRef(check, r.next, -1, pe->next, "next-pre-edge", h);
  TtChkReportRef(check, r.geom, -1, pe->uvcv, "geometry", h);
  return 0;
}
