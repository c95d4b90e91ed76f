// The intersection table of a face and cut curves handed in: its lists made
// and released, cut curves appended; the intersection steps' call table.
#include "isect/IsectTabOps.h"

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "table/TopoErr.h"

JsIsectTabOps JgIsectTabOps = {nullptr, nullptr, nullptr};

namespace {

constexpr int kListArray = 2;  // list kind: an array addressed by position
constexpr int kRoom = 4;

// A deep copy of c into the by-value curve of a record.
int CopyInto(const JsNurbCurv* c, JsNurbCurv* into) {
  JsNurbCurv* copy = JkCrvCpy(c);
  if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabAddCut: curve copy");
  *into = *copy;
  JkMemFree(&copy);
  return 0;
}

}  // namespace

int IsectTabInit(JsShapeIsectTable* tab) {
  if (!tab) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabInit");
  *tab = JsShapeIsectTable{};
  if (JkListMk(kListArray, static_cast<int>(sizeof(JsCutEdge)), kRoom, kRoom, 0, &tab->cutEdges) != 0 ||
      JkListMk(kListArray, static_cast<int>(sizeof(JsCutPreImg)), kRoom, kRoom, 0, &tab->cutPreImgs) != 0 ||
      JkListMk(kListArray, static_cast<int>(sizeof(JsUvIsect)), kRoom, kRoom, 0, &tab->uvIsects) != 0) {
    IsectTabDelete(tab);
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabInit");
  }
  return 0;
}

void IsectTabDelete(JsShapeIsectTable* tab) {
  if (!tab) return;
  for (int i = 0; i < JkTtCount(tab->cutEdges); ++i) {
    JsCutEdge* e = nullptr;
    if (JkTtGetPtr(tab->cutEdges, i, &e) != 0 || !e) continue;
    JkCrvPurge(&e->crv);
    JkListDel(&e->preImgs);
  }
  for (int i = 0; i < JkTtCount(tab->cutPreImgs); ++i) {
    JsCutPreImg* p = nullptr;
    if (JkTtGetPtr(tab->cutPreImgs, i, &p) == 0 && p) JkCrvPurge(&p->uvcv);
  }
  JkListDel(&tab->cutEdges);
  JkListDel(&tab->cutPreImgs);
  JkListDel(&tab->uvIsects);
  *tab = JsShapeIsectTable{};
}

int IsectTabAddCut(JsShapeIsectTable* tab, const JsNurbCurv* crv, const JsNurbCurv* uv, const JsXRef2* face,
                   int* edgeIdx, int* preIdx) {
  const char* op = "IsectTabAddCut";
  if (edgeIdx) *edgeIdx = -1;
  if (preIdx) *preIdx = -1;
  if (!tab || !tab->cutEdges || !tab->cutPreImgs || !crv || (uv && !face)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsCutEdge e{};
  e.edges[0] = e.edges[1] = -1;
  e.kind = 1;
  e.edge = -1;
  e.vtx[0] = e.vtx[1] = -1;
  e.interval[0] = crv->kv.t0;
  e.interval[1] = crv->kv.t1;
  if (JkCrvEvalEndPnt(crv, 0, &e.ends[0]) != 0 || JkCrvEvalEndPnt(crv, 1, &e.ends[1]) != 0)
    return TopoErrLog(TOPO_ERR_GEOM, op);
  JsCutPreImg p{};
  if (uv) {
    p.kind = 3;
    p.face = *face;
    p.sense = 1;
    p.cutEdge = JkTtCount(tab->cutEdges);
    p.interval[0] = uv->kv.t0;
    p.interval[1] = uv->kv.t1;
    if (JkCrvEvalEndPnt(uv, 0, &p.ends[0]) != 0 || JkCrvEvalEndPnt(uv, 1, &p.ends[1]) != 0)
      return TopoErrLog(TOPO_ERR_GEOM, op);
  }
  if (int st = CopyInto(crv, &e.crv)) return st;
  if (uv) {
    if (int st = CopyInto(uv, &p.uvcv)) {
      JkCrvPurge(&e.crv);
      return st;
    }
    const int pi = JkTtCount(tab->cutPreImgs);
    if (JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), 1, 1, 0, &e.preImgs) != 0 ||
        JkListSet(e.preImgs, 0, &pi) != 0) {
      JkListDel(&e.preImgs);
      JkCrvPurge(&e.crv);
      JkCrvPurge(&p.uvcv);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
  }
  const int ei = JkTtCount(tab->cutEdges);
  if (JkListSet(tab->cutEdges, ei, &e) != 0) {
    JkListDel(&e.preImgs);
    JkCrvPurge(&e.crv);
    JkCrvPurge(&p.uvcv);
    return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  }
  if (uv) {
    const int pi = JkTtCount(tab->cutPreImgs);
    if (JkListSet(tab->cutPreImgs, pi, &p) != 0) {
      JsCutEdge* added = nullptr;
      if (JkTtGetPtr(tab->cutEdges, ei, &added) == 0 && added) {
        JkListDel(&added->preImgs);
        JkCrvPurge(&added->crv);
      }
      JkListDelElem(tab->cutEdges, ei, ei);
      JkCrvPurge(&p.uvcv);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    if (preIdx) *preIdx = pi;
  }
  if (edgeIdx) *edgeIdx = ei;
  return 0;
}
