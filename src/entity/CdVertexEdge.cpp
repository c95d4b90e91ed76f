// Vertex objects and topology tables: the vertex's step of the conversion of
// a body into a table, and the way back.
#include "entity/CdVertexEdge.h"

#include <algorithm>

#include "access/CdErr.h"
#include "entity/CdPointMsg.h"
#include "entity/CdVertex.h"
#include "common/DbCallbacks.h"
#include "entity/EntityHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "table/TopTable.h"
#include "table/TtRecFlags.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kErrListEntry = 63;  // "entry %d of a list cannot be read"

// Reports a list entry that cannot be read; 1.
int EntryErr(int entry) {
  CdErrInt(kErrListEntry, entry);
  return 1;
}

// Frees the edge list of a table vertex that did not reach the table.
struct VertexEdges {
  JsVertex* v;
  ~VertexEdges() {
    if (v) JkListDel(&v->edges);
  }
};

// The edge object the conversion made for a table edge: -1 for an index
// below 0 or an edge without an object; 1 (error 63) when the context's
// entries cannot be read.
int EdgeObjOf(const JsTtBrepCtx* ctx, int edge, int* obj) {
  *obj = -1;
  if (edge < 0) return 0;
  int first = 0, end = 0;
  if (CdTtBrepEntRange(ctx, kCdClsEdge, edge, &first, &end) != 0) return EntryErr(edge);
  for (int i = first; i < end; ++i) {
    JsTtBrepEnt e{};
    if (JkListGet(ctx->ents, i, &e) != 0) return EntryErr(i);
    if (e.cls == kCdClsEdge && e.pos == edge) {
      *obj = e.obj;
      return 0;
    }
  }
  return 0;
}

}  // namespace

const JsListObj* JgTtBrepEntsSorted = nullptr;

namespace {
// The range of the sorted entries equal to key in class and position and,
// with withThird, in the third word.
int SortedRange(const JsTtBrepCtx* ctx, const JsTtBrepEnt& key, bool withThird, int* first, int* end) {
  *first = *end = 0;
  if (!ctx || !ctx->ents) return 1;
  const JsListObj* list = ctx->ents;
  if (list != JgTtBrepEntsSorted || list->elemSize != static_cast<int>(sizeof(JsTtBrepEnt)) || !list->data) {
    *end = list->count;
    return 0;
  }
  const auto* all = static_cast<const JsTtBrepEnt*>(list->data);
  const auto less = [withThird](const JsTtBrepEnt& a, const JsTtBrepEnt& b) {
    if (a.cls != b.cls) return a.cls < b.cls;
    if (a.pos != b.pos) return a.pos < b.pos;
    return withThird && a.unused < b.unused;
  };
  const auto range = std::equal_range(all, all + list->count, key, less);
  *first = static_cast<int>(range.first - all);
  *end = static_cast<int>(range.second - all);
  return 0;
}
}  // namespace

int CdTtBrepEntRange(const JsTtBrepCtx* ctx, int cls, int pos, int* first, int* end) {
  return SortedRange(ctx, JsTtBrepEnt{cls, pos, -1, -1}, false, first, end);
}

int CdTtBrepEntRange3(const JsTtBrepCtx* ctx, int cls, int pos, int third, int* first, int* end) {
  return SortedRange(ctx, JsTtBrepEnt{cls, pos, third, -1}, true, first, end);
}

int CdVertexTtAdd(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsTtBrepCtx*>(msg->arg1);
  if (!ctx || !ctx->tt) return DbErrLog(kDbErrNullArg, "CdVertex method 20");
  JsApplTopTable* tt = ctx->tt;
  JsVertex v{};
  if (CdVertexGet(h, &v) != 0) return 1;
  VertexEdges own{&v};
  if (ctx->dbEntry > 0) {
    JsTtDbEnt ent{};
    if (JkListGet(JgTtDb, ctx->dbEntry, &ent) != 0) return EntryErr(ctx->dbEntry);
    double p[3] = {v.pnt.x, v.pnt.y, v.pnt.z};
    CdXformPnt(&ent.mat, p);
    v.pnt = JsPoint{p[0], p[1], p[2]};
  }
  if (ctx->modified) {
    v.mod = JK_TT_MODIFIED;
    v.db_idx = -1;
  } else {
    // The table marks the current document's own bin with -1.
    const JsDbIdx rec{1, ctx->dbEntry > 0 ? ctx->dbEntry : -1, h->idx};
    if (!tt->list_idxs || JkListSet(tt->list_idxs, tt->list_idxs->count, &rec) != 0) return 1;
    v.db_idx = tt->list_idxs->count - 1;
  }
  v.shape_indx = ctx->shapeIdx;
  if (!tt->tbl_vrtx) return 1;
  const int pos = tt->tbl_vrtx->count;
  if (JkListSet(tt->tbl_vrtx, pos, &v) != 0) return 1;
  own.v = nullptr;  // the table holds the edge list now
  const JsTtBrepEnt ent{kCdVertexClass, pos, -1, h->idx};
  if (!ctx->ents || JkListSet(ctx->ents, ctx->ents->count, &ent) != 0) return 1;
  if (OmUpdHandle_Fast(h) != 0) return 1;
  // The position lives in the record, where method 44 answers it. The
  // scratch word is left clear: a transform reads 1 there as "moved
  // already", which a vertex at position 1 would otherwise claim.
  h->obj->tabEntry = 0;
  Rec<JsCdVertex>(h)->tableIdx = pos;
  return 0;
}

int CdVertexEdgeSet(JsObjHandle* h, JsTtBrepCtx* ctx, JsVertex* vtx, int tableIdx) {
  if (!h || !ctx || !vtx) return DbErrLog(kDbErrNullArg, "CdVertexEdgeSet");
  try {
    if (int st = OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdVertexClass)) return st;
    if (OmUpdHandle(h) != 0 || h->obj->size < static_cast<int>(sizeof(JsCdVertex))) return 1;
    JsCdVertex* r = Rec<JsCdVertex>(h);
    const int oldCount = r->edgeCount;
    const int newCount = vtx->edges ? vtx->edges->count : 0;
    r->p[0] = vtx->pnt.x;
    r->p[1] = vtx->pnt.y;
    r->p[2] = vtx->pnt.z;
    r->tol = JkVtxGetTol2(vtx);
    r->edgeCount = static_cast<int16_t>(newCount);
    r->tableIdx = tableIdx;
    JsObjHandle list{r->edgeList, nullptr, 0};
    int stored = 0;
    for (int k = 0; k < newCount; ++k) {
      void* p = nullptr;
      if (JkListGetPtr(vtx->edges, k, &p) != 0 || !p) return EntryErr(k);
      int obj = -1;
      if (int st = EdgeObjOf(ctx, *static_cast<const int32_t*>(p), &obj)) return st;
      if (obj <= -1) continue;
      if (int st = OmIdxListSet(&list, obj, stored + 1, 2)) return st;
      ++stored;
    }
    // Entries past those stored name edges the vertex no longer has, up to
    // whichever count was larger.
    for (int k = stored; k < std::max(oldCount, newCount); ++k) {
      if (int st = OmIdxListSet(&list, -1, k + 1, 1)) return st;
    }
    return OmLblDel(h);
  } catch (...) {
    return DbErrCaught("CdVertexEdgeSet");
  }
}

int CdVertexEdgeChkEdge(void* report, int, int expected, JsVertex* vtx, JsObjHandle* h) {
  if (!vtx || !h) return DbErrLog(kDbErrNullArg, "CdVertexEdgeChkEdge");
  const JsTtChkCalls calls = JgTtChkCalls;
  if (!calls.reportIdx || !calls.reportRef || !calls.countErr) return 1;
  try {
    if (OmBinObjCheck(ActiveBin(), h, kCdVertexClass) != 0 || OmUpdHandle(h) != 0 ||
        h->obj->size < static_cast<int>(sizeof(JsCdVertex))) {
      return 1;
    }
    const JsCdVertex r = *Rec<JsCdVertex>(h);
    calls.reportIdx(report, expected, r.tableIdx, h);
    JsObjHandle list{r.edgeList, nullptr, 0};
    int saved = 0;
    if (OmBinObjLock(ActiveBin(), &list, &saved) != 0) {
      calls.countErr(report, h, "edge");
      return 1;
    }
    const int tableCount = vtx->edges ? vtx->edges->count : 0;
    if (r.edgeCount != tableCount) calls.countErr(report, h, "edge");
    for (int k = 0; k < r.edgeCount; ++k) {
      void* p = nullptr;
      if (!vtx->edges || JkListGetPtr(vtx->edges, k, &p) != 0 || !p) {
        calls.countErr(report, h, "edge");
        continue;
      }
      int obj = -1;
      if (OmBinIdxListGet(ActiveBin(), &list, k + 1, &obj) != 0) obj = -1;
      calls.reportRef(report, obj, -1, *static_cast<const int32_t*>(p), "edge", h);
    }
    OmBinObjUnLock(ActiveBin(), &list, &saved);
    return 0;
  } catch (...) {
    return DbErrCaught("CdVertexEdgeChkEdge");
  }
}
