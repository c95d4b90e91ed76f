// Geometry loading and fetching for topology records, the refinement of a
// pre-edge and a face's trimming boundary.
#include "table/GeomLoad.h"

#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The loading step as a whole, and the database index list (the geometry
// list has the table core's lock; the two list locks are never held
// together).
std::mutex gLoadLock;
std::mutex gIdxListLock;

bool Loaded(const JsLocGeomDat& g) {
  return g.geom_ent.blk || (g.geom_ent.kind >= JK_TTGEOM_SQ00TO10 && g.geom_ent.kind <= JK_TTGEOM_SQ01TO00);
}

int ReadIdx(JsApplTopTable* tt, int dbIdx, JsDbIdx* out, const char* op) {
  std::lock_guard<std::mutex> hold(gIdxListLock);
  if (dbIdx < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsDbIdx* rec = nullptr;
  if (int st = JkTtGetPtr(tt->list_idxs, dbIdx, &rec)) return st;
  *out = *rec;
  return 0;
}

int AppendIdx(JsApplTopTable* tt, const JsDbIdx& rec, int* at) {
  std::lock_guard<std::mutex> hold(gIdxListLock);
  if (!tt->list_idxs) {
    if (int st = JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt->list_idxs)) return st;
  }
  *at = tt->list_idxs->count;
  return JkTtSet(tt->list_idxs, *at, &rec);
}

}  // namespace

int JkDbTopoSetGeom(JsApplTopTable* tt, int dbIdx, int* geomIdx) {
  const char* op = "JkDbTopoSetGeom";
  if (!tt || !geomIdx) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  std::lock_guard<std::mutex> loading(gLoadLock);
  JsLocGeomDat slot{};
  bool haveSlot = *geomIdx >= 0;
  if (haveSlot) {
    std::lock_guard<std::mutex> hold(JkTtGeomListLock());
    JsLocGeomDat* rec = nullptr;
    if (int st = JkTtGetPtr(tt->list_geom, *geomIdx, &rec)) return st;
    if (Loaded(*rec)) return 0;
    slot = *rec;
  }
  JsDbIdx idx{};
  int slotIdx = haveSlot ? slot.db_idx : -1;
  if (slotIdx >= 0) {
    if (int st = ReadIdx(tt, slotIdx, &idx, op)) return st;
  } else {
    // The record's own database object names the geometry object to load.
    JsDbIdx own{};
    if (int st = ReadIdx(tt, dbIdx, &own, op)) return st;
    if (!JkDbGetGeomIdx) return TopoErrLog(TOPO_ERR_NO_HOOK, op);
    int geomObj = -1, entry = -1;
    if (JkDbGetGeomIdx(own.idx, own.db, &geomObj, &entry) != 0) return 1;
    idx = {1, entry, geomObj};
    if (int st = AppendIdx(tt, idx, &slotIdx)) return st;
    if (!haveSlot) {
      std::lock_guard<std::mutex> hold(JkTtGeomListLock());
      if (!tt->list_geom) {
        if (int st = JkListMk(2, static_cast<int>(sizeof(JsLocGeomDat)), 4, 4, 0, &tt->list_geom)) return st;
      }
      slot = {};
      slot.db_idx = slotIdx;
      slot.cnt = 1;
      slot.geom_ent.kind = JK_TTGEOM_NONE;
      slot.geom_ent.id = -1;
      slot.geom_ent.id2 = -1;
      const int at = tt->list_geom->count;
      if (int st = JkTtSet(tt->list_geom, at, &slot)) return st;
      *geomIdx = at;
      haveSlot = true;
    }
  }
  if (!JkDbInqNrb) return TopoErrLog(TOPO_ERR_NO_HOOK, op);
  JsGeomEnt ent{};
  if (JkDbInqNrb(idx.idx, idx.db, &ent) != 0) return 1;
  const int kind = ent.kind;
  if (kind != JK_TTGEOM_CURVE && kind != JK_TTGEOM_SURF && (kind < JK_TTGEOM_SQ00TO10 || kind > JK_TTGEOM_SQ01TO00))
    return TopoErrLog(TOPO_ERR_GEOM, op);
  std::lock_guard<std::mutex> hold(JkTtGeomListLock());
  JsLocGeomDat* rec = nullptr;
  if (int st = JkTtGetPtr(tt->list_geom, *geomIdx, &rec)) return st;
  if (Loaded(*rec)) return 0;
  rec->db_idx = slotIdx;
  rec->geom_ent = ent;
  return 0;
}

int JkEdgGetCrv(JsApplTopTable* tt, int edge, JsNurbCurv** crv) {
  if (crv) *crv = nullptr;
  const JsXRef2 ref{-1, edge};
  return JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(crv));
}

int JkPEdgGetCrv2d(JsApplTopTable* tt, int preEdge, int loop, JsNurbCurv** crv) {
  if (crv) *crv = nullptr;
  const JsXRef2 ref{loop, preEdge};
  if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(crv))) return st;
  // A pre-edge whose index names another curve (a 3D edge curve of a damaged
  // table) would hand its callers points of the wrong dimension for their
  // parameter boxes.
  if (crv && *crv && (*crv)->stride - ((*crv)->rational ? 1 : 0) != 2) {
    JkCrvFree(crv);
    return TopoErrLog(TOPO_ERR_GEOM, "JkPEdgGetCrv2d");
  }
  return 0;
}

int JkFaceGetSrf(JsApplTopTable* tt, int face, int shell, JsNurbSurf** srf) {
  if (srf) *srf = nullptr;
  const JsXRef2 ref{shell, face};
  return JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(srf));
}

namespace {

void FreeNode(JsTrmBndNode* n) {
  if (!n->crvs) return;
  for (int j = 0; j < n->ncrv; ++j) JkCrvPurge(&n->crvs[j]);
  JkMemFree(&n->crvs);
  n->ncrv = 0;
}

// The curves of one loop in loop order into node i of the list.
int LoopCurves(JsApplTopTable* tt, int loop, JsLoop* lp, JsListObj* nodes, int i) {
  const int n = JkTtCount(lp->list_uvcv);
  std::vector<JsNurbCurv> crvs;
  // Room for every curve first: a push that had to grow could throw with a
  // fetched copy in hand.
  crvs.reserve(static_cast<size_t>(n));
  std::vector<char> seen(static_cast<size_t>(n), 0);
  int start = -1;
  for (int k = 0; k < n && start < 0; ++k) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, k, &pe)) return st;
    if (pe->mod != JK_TT_DELETED) start = k;
  }
  int st = 0;
  for (int k = start, steps = 0; k >= 0 && k < n && !seen[static_cast<size_t>(k)] && steps < n; ++steps) {
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(lp->list_uvcv, k, &pe)) != 0) break;
    if (pe->mod == JK_TT_DELETED) break;
    seen[static_cast<size_t>(k)] = 1;
    const int loopDir = pe->loop_dir, next = pe->next;
    JsNurbCurv* c = nullptr;
    if ((st = JkPEdgGetCrv2d(tt, k, loop, &c)) != 0) break;
    if (loopDir == -1 && (st = JkCrvRvrsDir(c)) != 0) {
      JkCrvFree(&c);
      break;
    }
    crvs.push_back(*c);  // the node's record takes over what the copy owns
    JkMemFree(&c);
    k = next;
  }
  JsTrmBndNode* node = nullptr;
  if (st == 0 && crvs.empty()) st = TopoErrLog(TOPO_ERR_BAD_ARG, "TopTabGetTrmBnd");
  if (st == 0) st = JkTtGetPtr(nodes, i, &node);
  if (st == 0 && JkMemAlloc(sizeof(JsNurbCurv) * crvs.size(), &node->crvs) != 0)
    st = TopoErrLog(TOPO_ERR_NO_MEMORY, "TopTabGetTrmBnd");
  if (st != 0) {
    for (JsNurbCurv& c : crvs) JkCrvPurge(&c);
    return st;
  }
  std::memcpy(static_cast<void*>(node->crvs), crvs.data(), sizeof(JsNurbCurv) * crvs.size());
  node->ncrv = static_cast<int>(crvs.size());
  return 0;
}

// Builds the node of the first loop at index 0, then, depth first, each
// node's sibling loop and then its inner loop, every child at the index the
// list has reached when it is started. The walk keeps its own stack, so a
// face with very many holes cannot exhaust the call stack; a loop tree that
// leads back to a loop on the stack is refused.
int BuildNodes(JsApplTopTable* tt, int first, JsListObj* nodes, double* box) {
  struct Frame {
    int loop, index, stage;  // stage 0 build, 1 sibling, 2 inner, 3 done
    int next, in;
  };
  std::vector<Frame> stack{{first, 0, 0, -1, -1}};
  std::unordered_set<int> onStack{first};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.stage == 0) {
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, f.loop, &lp)) return st;
      if (JkTtCount(lp->list_uvcv) == 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "TopTabGetTrmBnd");
      if (f.index == 0) {
        for (int k = 0; k < 4; ++k) box[k] = lp->box[k];
      } else {
        JkBndBoxMrg(2, box, lp->box, box);
      }
      f.next = lp->lp_nxt;
      f.in = lp->lp_in;
      JsTrmBndNode fresh{0, -1, -1, nullptr};
      if (int st = JkTtSet(nodes, f.index, &fresh)) return st;
      if (int st = LoopCurves(tt, f.loop, lp, nodes, f.index)) return st;
      f.stage = 1;
      continue;
    }
    if (f.stage == 3) {
      onStack.erase(f.loop);
      stack.pop_back();
      continue;
    }
    const int child = f.stage == 1 ? f.next : f.in;
    const bool sibling = f.stage == 1;
    ++f.stage;
    if (child < 0) continue;
    if (onStack.count(child)) {
      return TopoErrLog(TOPO_ERR_LOOP_TREE, "TopTabGetTrmBnd");
    }
    const int at = nodes->count;
    JsTrmBndNode* node = nullptr;
    if (int st = JkTtGetPtr(nodes, f.index, &node)) return st;
    (sibling ? node->next : node->inner) = at;
    onStack.insert(child);
    stack.push_back({child, at, 0, -1, -1});
  }
  return 0;
}

}  // namespace

void TopTabTrmBndFree(int count, JsTrmBndNode** bnd) {
  if (!bnd || !*bnd) return;
  for (int i = 0; i < count; ++i) FreeNode(&(*bnd)[i]);
  JkMemFree(bnd);
}

int TopTabGetTrmBnd(JsApplTopTable* tt, int loop, int* count, JsTrmBndNode** bnd, double* box) {
  const char* op = "TopTabGetTrmBnd";
  if (count) *count = 0;
  if (bnd) *bnd = nullptr;
  if (!tt || !count || !bnd || !box) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* nodes = nullptr;
  if (int st = JkListMk(2, static_cast<int>(sizeof(JsTrmBndNode)), 1, 1, 0, &nodes)) return st;
  int st = 1;
  try {
    st = BuildNodes(tt, loop, nodes, box);
  } catch (...) {
    st = TopoErrCaught(op);
  }
  if (st == 0) st = JkListCnvrtArr(-1, nodes, count, reinterpret_cast<void**>(bnd));
  for (int i = 0; i < JkTtCount(nodes); ++i) {
    JsTrmBndNode* n = nullptr;
    if (JkTtGetPtr(nodes, i, &n) == 0) FreeNode(n);
  }
  JkListDel(&nodes);
  return st;
}
