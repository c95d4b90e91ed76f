// The edge split at a parameter and the pre-edge split it is made of.
#include "edit/EdgSplit.h"

#include <cmath>
#include <new>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/VtxAdj.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgTToPEdgT.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "table/DbIdx.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtUtil.h"

namespace {

// Divides the attributes of a split record over both pieces.
int SplitAttrs(JsTtEntBase* kept, JsTtEntBase* piece) {
  if (!kept->attrs) return 0;
  JsListObj* ents = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(void*)), 2, 1, 0, &ents) != 0) return 1;
  void* both[2] = {kept, piece};
  int st = 0;
  for (int i = 0; st == 0 && i < 2; ++i) st = JkListSet(ents, i, &both[i]);
  if (st == 0) st = TtBaseSplitAttr(kept, ents);
  JkListDel(&ents);
  return st;
}

using ttutil::PEdgAt;

}  // namespace

int JkEdgCpy(const JsEdge* src, JsEdge* dst) {
  *dst = *src;
  dst->attrs = nullptr;
  dst->app = JsAppData{};
  dst->list_img = nullptr;
  dst->edge_rep = nullptr;
  dst->vertices[0] = dst->vertices[1] = -1;
  return 0;
}

namespace {

// What cutting one pre-edge needs, worked out before anything changes: its
// edge direction and, against the loop, the pre-edge before it.
struct PEdgCutPlan {
  int dir = 0;
  int prev = -1;
};

int PlanPEdgCut(JsApplTopTable* tt, int pe, int loop, double t, PEdgCutPlan* plan) {
  if (JkPEdgGetEdgDir(tt, pe, loop, &plan->dir) != 0) return 1;
  JsLoop* lp = nullptr;
  JsPreEdge* old = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp->list_uvcv || JkTtGetPtr(lp->list_uvcv, pe, &old) != 0) return 1;
  if (t < old->interval[0] || t > old->interval[1]) return JK_EDGSPLT_BAD_SPLIT;
  if (old->loop_dir != 1 && old->loop_dir != -1) return JK_EDGSPLT_BAD_SPLIT;
  plan->prev = -1;
  if (old->loop_dir == -1) {
    const int st = JkPEdgGetPrv(tt, pe, loop, &plan->prev);
    if (st == JK_PEDG_NO_PREV) {
      plan->prev = -1;
    } else if (st != 0) {
      return 1;
    }
  }
  return 0;
}

// Cuts the pre-edge as planned. The only step that can fail on a sound table
// is the append, made first; with room for it reserved nothing can.
int CutPEdg(JsApplTopTable* tt, int pe, int loop, double t, const PEdgCutPlan& plan, int* newPe) {
  JsLoop* lp = nullptr;
  JsPreEdge* old = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &old) != 0) return 1;
  // The copy: on the same curve and edge, without attributes or
  // application data of its own.
  JsPreEdge piece = *old;
  piece.attrs = nullptr;
  piece.app = JsAppData{};
  piece.mod = JK_TT_ADDED;
  piece.edge_dir = plan.dir;
  piece.interval[0] = t;
  const int idx = lp->list_uvcv->count;
  const bool along = old->loop_dir == 1;
  piece.next = along ? old->next : pe;
  if (JkTtSet(lp->list_uvcv, idx, &piece) != 0) return 1;
  *newPe = idx;
  if (JkTtGetPtr(lp->list_uvcv, pe, &old) != 0) return 1;
  old->interval[1] = t;
  JkTtTouch(old);
  if (along) {
    old->next = idx;
  } else if (plan.prev >= 0) {
    JsPreEdge* p = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, plan.prev, &p) != 0) return 1;
    p->next = idx;
    JkTtTouch(p);
  }
  if (JkLocGeomCntAdd(1, piece.uvcv, tt) != 0) return 1;
  if (piece.db_idx >= 0 && JkDbIdxCntAdd(1, piece.db_idx, tt) != 0) return 1;
  JsPreEdge* made = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, idx, &made) != 0) return 1;
  return SplitAttrs(old, made) != 0 ? 1 : 0;
}

}  // namespace

int JkPEdgSpltAtT(JsApplTopTable* tt, int pe, int loop, const double* t, int* newPe) {
  if (!tt || !t || !newPe) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgSpltAtT");
  PEdgCutPlan plan;
  if (int st = PlanPEdgCut(tt, pe, loop, *t, &plan)) return st;
  return CutPEdg(tt, pe, loop, *t, plan, newPe);
}

namespace {

// The parameter of pre-edge ref at the edge parameter t; from feature version
// 2210 pulled just inside the pre-edge's interval.
int PEdgSplitParam(JsApplTopTable* tt, int edge, double t, const JsXRef2& ref, double* tp) {
  if (JkEdgTToPEdgT(tt, edge, t, ref.b, ref.a, tp) != 0) return 1;
  const JsPreEdge* pe = PEdgAt(tt, ref.a, ref.b);
  if (FtrFrom(kFtrV2210) && pe) {
    const double lo = pe->interval[0], hi = pe->interval[1];
    if (*tp > hi - 1e-8 && *tp > lo + 1e-8) {
      *tp = hi - 1e-8;
    } else if (*tp < lo + 1e-8 && *tp < hi - 1e-8) {
      *tp = lo + 1e-8;
    }
  }
  return 0;
}

// One pre-image the split cuts: its place in the edge's pre-image list, the
// pre-edge and the parameter of the cut on its own curve.
struct Cut {
  int img = -1;
  JsXRef2 ref{-1, -1};
  double tp = 0.0;
};

// Works out every cut the split will make before the table is touched, so
// that a pre-edge the cut would refuse (a parameter outside its interval, a
// loop direction that is neither 1 nor -1, an edge direction that is neither
// once worked out) fails the split with 3 and changes nothing but the edge
// directions worked out here.
int PlanCuts(JsApplTopTable* tt, int edge, const JsEdge& work, bool degen, double t, std::vector<Cut>* cuts) {
  for (int i = 0; i < JkTtCount(work.list_img); ++i) {
    JsXRef2 ref{-1, -1};
    if (JkListGet(work.list_img, i, &ref) != 0) return 1;
    const JsPreEdge* pe = PEdgAt(tt, ref.a, ref.b);
    if (!pe) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    if (degen && (t < pe->interval[0] - 1e-9 || t > pe->interval[1] + 1e-9)) continue;
    if (pe->loop_dir != 1 && pe->loop_dir != -1) return JK_EDGSPLT_BAD_SPLIT;
    // An edge direction not known yet is worked out from the geometry, as
    // the pre-edge split would.
    int dir = pe->edge_dir;
    if (!degen && dir != 1 && dir != -1 && JkPEdgGetEdgDir(tt, ref.b, ref.a, &dir) != 0) return 1;
    if (!degen && dir != 1 && dir != -1) return JK_EDGSPLT_BAD_SPLIT;
    Cut c{i, ref, 0.0};
    if (PEdgSplitParam(tt, edge, t, ref, &c.tp) != 0) return 1;
    PEdgCutPlan plan;
    if (int st = PlanPEdgCut(tt, ref.b, ref.a, c.tp, &plan)) return st;
    cuts->push_back(c);
  }
  return 0;
}

// Room for everything the split appends, so that once the first record is
// written nothing can fail for want of memory: the new edge, a pre-edge per
// cut in each loop, the pieces' pre-image lists and the vertices' edge
// lists.
int ReserveSplit(JsApplTopTable* tt, const JsEdge& work, bool degen, const std::vector<Cut>& cuts, int vtx,
                 JsListObj** pieceImgs) {
  std::unordered_map<int, int> perLoop;
  for (const Cut& c : cuts) ++perLoop[c.ref.a];
  for (const auto& [loop, n] : perLoop) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp->list_uvcv || JkListResizeArr(lp->list_uvcv, n) != 0) return 1;
  }
  const int n = static_cast<int>(cuts.size());
  if (degen) return work.list_img && n > 0 ? JkListResizeArr(work.list_img, n) : 0;
  if (JkListResizeArr(tt->tbl_edge, 1) != 0) return 1;
  for (int v : {work.vertices[0], work.vertices[1], vtx}) {
    JsVertex* rec = nullptr;
    if (v < 0) continue;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &rec) != 0) return 1;
    if (rec->edges && JkListResizeArr(rec->edges, 2) != 0) return 1;
  }
  return JkListMk(2, static_cast<int>(sizeof(JsXRef2)), n > 2 ? n : 2, 1, 0, pieceImgs);
}

// Takes a place in remap for every cut before anything changes; on failure
// (or when the split fails later) the map is given back as it was.
struct RemapSlots {
  JsXRef2Map* map = nullptr;
  std::vector<std::pair<JsXRef2, std::optional<JsXRef2>>> saved;
  bool keep = false;
  int Take(const std::vector<Cut>& cuts) {
    if (!map) return 0;
    try {
      saved.reserve(cuts.size());
      for (const Cut& c : cuts) {
        auto it = map->find(c.ref);
        saved.emplace_back(c.ref, it == map->end() ? std::nullopt : std::optional<JsXRef2>(it->second));
        (*map)[c.ref];
      }
    } catch (const std::bad_alloc&) {
      return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkEdgSpltAtTFix");
    }
    return 0;
  }
  ~RemapSlots() {
    if (!map || keep) return;
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) {
        (*map)[it->first] = *it->second;
      } else {
        map->erase(it->first);
      }
    }
  }
};

int SpltAtTPlanned(JsApplTopTable* tt, int edge, int side, const double* t, int* newEdge, int* vtx, JsXRef2Map* remap) {
  JsEdge* rec = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &rec) != 0) return 1;
  JsEdge work = *rec;
  if (work.mod == JK_TT_DELETED) return 1;
  // A parameter outside the edge's own interval would give a piece with an
  // inverted interval.
  if (!(*t >= work.interval[0] && *t <= work.interval[1])) return JK_EDGSPLT_BAD_SPLIT;
  const bool degen = work.type == JK_EDG_DEGEN;
  const bool closed = work.vertices[0] == work.vertices[1];
  const int start = work.vertices[0], end = work.vertices[1];
  std::vector<Cut> cuts;
  if (int st = PlanCuts(tt, edge, work, degen, *t, &cuts)) return st;
  // The split point, read before anything changes.
  JsPoint at{0, 0, 0};
  int shape = -1;
  if (!degen && *vtx == -1) {
    double p[3] = {0, 0, 0};
    JsVertex* sv = nullptr;
    if (JkEdgEval(tt, edge, *t, 0, p, nullptr, nullptr) != 0 || JkTtGetPtr(tt->tbl_vrtx, start, &sv) != 0) return 1;
    at = JsPoint{p[0], p[1], p[2]};
    shape = sv->shape_indx;
  }
  JsEdge piece{};
  struct Imgs {
    JsListObj* list = nullptr;
    ~Imgs() { JkListDel(&list); }
  } imgs;
  if (ReserveSplit(tt, work, degen, cuts, *vtx, &imgs.list) != 0) return 1;
  RemapSlots slots;
  slots.map = remap;
  if (slots.Take(cuts) != 0) return 1;
  // A vertex made here is the last step that may fail; its own edge list
  // has room for the two edges it takes.
  const int given = *vtx;
  if (!degen && *vtx == -1) {
    if (JkVtxMk(tt, &at, JgTolPoint, shape, vtx) != 0) return 1;
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, *vtx, &v) != 0 || (v->edges && JkListResizeArr(v->edges, 2) != 0)) {
      *vtx = given;
      return 1;
    }
  }

  // From here on every append has its room.
  int made = edge;
  if (!degen) {
    JkEdgCpy(&work, &piece);
    if (work.geom_idx >= 0 && JkLocGeomCntAdd(1, work.geom_idx, tt) != 0) return 1;
    // Side 0: the edge keeps min .. t, side 1: t .. max.
    piece.interval[side == 0 ? 0 : 1] = *t;
    work.interval[side == 0 ? 1 : 0] = *t;
    piece.mod = JK_TT_ADDED;
    made = JkTtCount(tt->tbl_edge);
    const int far = side == 0 ? end : start;
    work.vertices[side == 0 ? 1 : 0] = *vtx;
    piece.vertices[0] = side == 0 ? *vtx : start;
    piece.vertices[1] = side == 0 ? end : *vtx;
    if (closed) {
      if (JkVtxAddEdg(tt, end, made) != 0) return 1;
    } else if (JkVtxEdgRplc(tt, far, edge, made) != 0) {
      return 1;
    }
    if (JkVtxAddEdg(tt, *vtx, edge) != 0 || JkVtxAddEdg(tt, *vtx, made) != 0) return 1;
    piece.list_img = imgs.list;
    if (JkTtSet(tt->tbl_edge, made, &piece) != 0) return 1;
    imgs.list = nullptr;
    if (piece.db_idx >= 0 && JkDbIdxCntAdd(1, piece.db_idx, tt) != 0) return 1;
  }
  JkTtTouch(&work);

  for (const Cut& c : cuts) {
    const JsXRef2 ref = c.ref;
    PEdgCutPlan plan;
    if (PlanPEdgCut(tt, ref.b, ref.a, c.tp, &plan) != 0) return 1;
    int np = -1;
    if (CutPEdg(tt, ref.b, ref.a, c.tp, plan, &np) != 0) return 1;
    if (remap) (*remap)[ref] = JsXRef2{ref.a, np};
    JsPreEdge* oldPe = PEdgAt(tt, ref.a, ref.b);
    JsPreEdge* newPe = PEdgAt(tt, ref.a, np);
    if (!oldPe || !newPe) return 1;
    const JsXRef2 pieceRef{ref.a, np};
    if (degen) {
      JkTtTouch(oldPe);
      JkTtTouch(newPe);
      if (JkListSet(work.list_img, work.list_img->count, &pieceRef) != 0) return 1;
      continue;
    }
    // The old pre-edge keeps the stretch from its curve's start: on the old
    // edge when that is the edge's side of the split.
    JsXRef2 stays = ref, moves = pieceRef;
    if ((side == 0) != (oldPe->edge_dir == 1)) std::swap(stays, moves);
    (stays == ref ? oldPe : newPe)->edg_indx = edge;
    (moves == ref ? oldPe : newPe)->edg_indx = made;
    JkTtTouch(oldPe);
    JkTtTouch(newPe);
    if (JkListSet(work.list_img, c.img, &stays) != 0) return 1;
    JsEdge* mrec = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, made, &mrec) != 0) return 1;
    if (JkListSet(mrec->list_img, mrec->list_img->count, &moves) != 0) return 1;
  }
  slots.keep = true;
  if (JkTtSet(tt->tbl_edge, edge, &work) != 0) return 1;
  if (!degen) {
    JsEdge* a = nullptr;
    JsEdge* b = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &a) != 0 || JkTtGetPtr(tt->tbl_edge, made, &b) != 0) return 1;
    if (SplitAttrs(a, b) != 0) return 1;
  }
  if (newEdge) *newEdge = made;
  return 0;
}

int SpltAtT(JsApplTopTable* tt, int edge, int side, const double* t, int* newEdge, int* vtx, JsXRef2Map* remap) {
  try {
    return SpltAtTPlanned(tt, edge, side, t, newEdge, vtx, remap);
  } catch (const std::bad_alloc&) {
    // Only the plan and the remap's places allocate through the C++ library,
    // before anything changes.
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkEdgSpltAtTFix");
  }
}

}  // namespace

int JkEdgSpltAtVtx(double tol, JsApplTopTable* tt, int edge, int vtx, int checkPieceLength, int* newEdge) {
  if (newEdge) *newEdge = -1;
  if (!tt || !newEdge) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSpltAtVtx");
  JsEdge* e = nullptr;
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) return 1;
  if (e->mod == JK_TT_DELETED || v->mod == JK_TT_DELETED) return 1;
  JsPoint at = v->pnt;
  const double lo = e->interval[0], hi = e->interval[1];
  JsGeomEnt crv{1, {nullptr}, nullptr, nullptr, -1, -1};
  if (JkEdgGetCrv(tt, edge, &crv.crv) != 0) return 1;
  struct Purge {
    JsGeomEnt* g;
    ~Purge() { JkGeomEntPurge(g); }
  } purge{&crv};
  if (!JkBndBoxPntTest(3, crv.crv->box, &at.x, tol)) return 0;
  JsGeomEnt pnt{0, {nullptr}, nullptr, nullptr, -1, -1};
  pnt.pnt = &at;
  double par[2] = {0.0, 0.0};
  double d = 0.0;
  if (JkNrbEvalDist(&crv, &pnt, 3, par, nullptr, nullptr, nullptr, &d) != 0) return 1;
  const double t = par[0];
  if (d > tol || !(t >= lo + 1e-9 && t <= hi - 1e-9)) return 0;
  if (checkPieceLength) {
    double a = 0.0, b = 0.0;
    if (JkCrvArcLen(crv.crv, lo, t, &a) != 0 || JkCrvArcLen(crv.crv, t, hi, &b) != 0) return 1;
    if (a < tol || b < tol) return 0;
  }
  if (FtrFrom(kFtrV600)) {
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2* r = nullptr;
      if (JkTtGetPtr(e->list_img, i, &r) != 0) return 1;
      const JsXRef2 ref = *r;
      double tp = 0.0;
      if (JkEdgTToPEdgT(tt, edge, t, ref.b, ref.a, &tp) != 0) return 1;
      const JsPreEdge* pe = PEdgAt(tt, ref.a, ref.b);
      if (!pe) return 1;
      if (!(tp >= pe->interval[0] + 1e-9 && tp <= pe->interval[1] - 1e-9)) return 0;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    }
  }
  int split = vtx;
  return JkEdgSpltAtT(tt, edge, &t, newEdge, &split) != 0 ? 1 : 0;
}

int JkEdgSpltAtTFix(JsApplTopTable* tt, int edge, int side, const double* t, int* newEdge, int* vtx,
                    JsXRef2Map* remap) {
  if (newEdge) *newEdge = -1;
  if (!tt || !t || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSpltAtTFix");
  if (side != 0 && side != 1) return JK_EDGSPLT_BAD_SPLIT;
  try {
    return SpltAtT(tt, edge, side, t, newEdge, vtx, remap);
  } catch (...) {
    // The remap's growth is the one step that can throw.
    return TopoErrCaught("JkEdgSpltAtTFix");
  }
}

int JkEdgSpltAtT(JsApplTopTable* tt, int edge, const double* t, int* newEdge, int* vtx) {
  return JkEdgSpltAtTFix(tt, edge, 0, t, newEdge, vtx, nullptr) == 0 ? 0 : 1;
}
