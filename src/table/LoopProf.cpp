// Profile-loop records filled from the loops of a topology table.
#include "table/LoopProf.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// Turns the pre-edges of a loop into an array of elements, each owning a curve that runs in loop
// direction, then derives the orientation and the polygon. The links and bnd's count and elems are
// cleared before anything can fail, so an early error leaves no elements for the caller to free.
// On success the elements and their curves belong to prf.
int JkTTLpToPrfLp(JsApplTopTable* tt, int loop, JsPrfLoop* prf) {
  const char* op = "JkTTLpToPrfLp";
  if (!tt || !prf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  prf->next = nullptr;
  prf->inner = nullptr;
  prf->reserved = 0;
  prf->bnd.count = 0;
  prf->bnd.elems = nullptr;
  prf->loop = loop;
  int n = 0;
  void* arr = nullptr;
  if (int st = JkLoopGetPEdgs(JK_LPPE_COPIES, tt, loop, &n, &arr)) return st;
  JsPreEdge* pes = static_cast<JsPreEdge*>(arr);
  if (n == 0) {
    JkMemFree(&arr);
    return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  }
  JsPrfLpElem* elems = nullptr;
  // Undoes a partial build: made is the number of leading elements that already hold a curve. A
  // failure before or in the fetch of element k passes k, one after it passes k + 1. Its result is
  // 1 in every case, so the status of the failed call is not handed on.
  auto release = [&](int made) {
    for (int k = 0; k < made; ++k) JkCrvFree(&elems[k].crv);
    JkMemFree(&elems);
    JkMemFree(&arr);
    return 1;
  };
  if (JkMemAlloc(sizeof(JsPrfLpElem) * static_cast<size_t>(n), &elems) != 0) return release(0);
  std::memset(static_cast<void*>(elems), 0, sizeof(JsPrfLpElem) * static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const JsPreEdge& pe = pes[k];
    JsPrfLpElem& el = elems[k];
    el.t0 = pe.interval[0];
    el.mod = pe.mod;
    // Stays -1 at both ends when the pre-edge names no edge or has edge_dir 0.
    el.vtx0 = el.vtx1 = -1;
    JsEdge* e = nullptr;
    if (pe.edg_indx >= 0 && pe.edge_dir != 0) {
      if (JkTtGetPtr(tt->tbl_edge, pe.edg_indx, &e) != 0) return release(k);
      el.vtx0 = e->vertices[0];
      el.vtx1 = e->vertices[1];
      // The vertices follow the pre-edge here and the loop after the second swap below. With edge
      // vertices 5 and 8, edge_dir -1 gives 8, 5, and a loop_dir of -1 turns that back into 5, 8.
      if (pe.edge_dir != 1) std::swap(el.vtx0, el.vtx1);
    }
    // The copies' next holds their own position in the loop's list.
    const JsXRef2 ref{loop, pe.next};
    if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&el.crv)) != 0) return release(k);
    if (pe.loop_dir == -1) {
      // The curve is this element's own copy, so changing it in place leaves the table's geometry
      // alone.
      if (JkNrbModGeom(el.crv, 0, nullptr) != 0) return release(k + 1);
      std::swap(el.vtx0, el.vtx1);
    }
  }
  // The next of each element: the following element's position in the list.
  for (int k = 0; k < n; ++k) elems[k].next = pes[(k + 1) % n].next;
  int orient = 0, ost = 1;
  try {
    std::vector<const JsNurbCurv*> crvs(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) crvs[static_cast<size_t>(k)] = elems[k].crv;
    ost = JkGetLoopOrient(n, crvs.data(), &orient);
  } catch (...) {
    TopoErrCaught(op);
    return release(n);
  }
  // The copies are needed up to here, because the next values of the elements were read from them.
  JkMemFree(&arr);
  prf->bnd.count = n;
  prf->bnd.elems = elems;
  prf->bnd.reserved = 1;
  // The flag is 1 only when the orientation was found and is not 1. A failed orientation test
  // gives 0 and does not fail the call.
  prf->bnd.orient = ost == 0 && orient != 1 ? 1 : 0;
  // Works on the record itself, so count and elems have to be set before this call.
  const int st = JkPmkBndPoly2(&prf->bnd);
  if (st != 0) {
    // The caller frees the record alone: it must hold nothing then.
    prf->bnd.count = 0;
    prf->bnd.elems = nullptr;
    JkMemFree(&prf->bnd.poly);
    prf->bnd.npoly = 0;
    for (int k = 0; k < n; ++k) JkCrvFree(&elems[k].crv);
    JkMemFree(&elems);
  }
  return st;
}
