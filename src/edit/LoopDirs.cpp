// Loop directions of a face's loop tree, the closing of gaps between the
// pre-edges of a loop at their vertices, and the reversal of a face.
#include "edit/LoopDirs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkListOwner.h"
#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "edit/LoopLinks.h"
#include "edit/ChkQuery.h"
#include "edit/VtxMerge.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceGeom.h"
#include "query/LoopInner.h"
#include "query/OrLpContain.h"
#include "query/PEdgCrv.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"
#include "query/LoopGetLpDir.h"

namespace {

// A snap that cannot place the curve ends, logged where it is found.
int SnapFailed(int status, const char* op) {
  TopoErrLog(TOPO_ERR_SNAP, op);
  return status;
}

// Owns a surface obtained through a status-returning call, so every early return and every throw
// releases it. Do not copy a holder: both copies would free the same surface.
struct SrfHold {
  JsNurbSurf* srf = nullptr;
  ~SrfHold() { JkSrfFree(&srf); }
};
struct CrvHold {
  JsNurbCurv* crv = nullptr;
  ~CrvHold() { JkCrvFree(&crv); }
};

// Squared distance in the parameter plane. Callers compare it with other squares or with a squared
// tolerance, so no root is taken.
double Sq(const JsPoint2& a, const JsPoint2& b) { return (a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v); }

// The pre-edge indices of the loop in chain order.
int LoopChain(JsApplTopTable* tt, int loop, std::vector<int>* order) {
  order->clear();
  int n = 0;
  JsXRef2* refs = nullptr;
  const int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&refs));
  if (st != 0) return st;
  try {
    // The b member of each reference is the pre-edge index within the loop's list_uvcv. push_back
    // may throw, hence the catch below, which frees the array before the exception travels on to
    // the exported function.
    for (int k = 0; k < n; ++k) order->push_back(refs[k].b);
  } catch (...) {
    JkMemFree(&refs);
    throw;
  }
  JkMemFree(&refs);
  return 0;
}

// The edges at the vertex, each once, in the order of its edge list.
int VtxEdges(JsApplTopTable* tt, int vtx, std::vector<int>* edges) {
  edges->clear();
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int e = -1;
    if (JkListGet(v->edges, i, &e) != 0) return 1;
    // An edge listed twice at the vertex is kept once, so the snaps do not load and store its
    // curve again.
    if (std::find(edges->begin(), edges->end(), e) == edges->end()) edges->push_back(e);
  }
  return 0;
}

// The vertex's point and its edges.
int VtxPtEdges(JsApplTopTable* tt, int vtx, double* p, std::vector<int>* edges) {
  if (int st = JkVtxGetCoords(tt, vtx, p)) return st;
  return VtxEdges(tt, vtx, edges);
}

// Overwrites the first (end 0) or last control point of a curve the caller
// owns with p (dim coordinates), weighted for a rational curve.
void SetEndCp(JsNurbCurv* crv, int end, const double* p, int dim) {
  // Control points lie in one flat array, stride doubles apart. With 4 points and a stride of 3,
  // end 1 starts at offset 9.
  double* cp = crv->cps + static_cast<size_t>(end == 0 ? 0 : crv->ncp - 1) * static_cast<size_t>(crv->stride);
  // A rational point holds its weight in the last double of the stride and its coordinates already
  // multiplied by it. Placing (2, 3) with weight 0.5 stores (1, 1.5) and leaves the weight alone.
  const double w = crv->rational ? cp[crv->stride - 1] : 1.0;
  for (int k = 0; k < dim; ++k) cp[k] = p[k] * w;
}

// The vertex at the start (end 0) or end (end 1) of the pre-edge as the
// chain runs it (dir), by its edge_dir.
int PEdgVtx(JsApplTopTable* tt, const JsPreEdge* pe, int dir, int end, int* vtx) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
  // Two reversals cancel: with dir -1 and edge_dir -1 the product is 1, so the chain start is
  // vertices[0]. If just one of them is -1, the start is vertices[1].
  const bool along = dir * pe->edge_dir == 1;
  *vtx = e->vertices[(end == 0) == along ? 0 : 1];
  return 0;
}

// The orientation of documents before 2110: probes below and left of the
// loop's box, at a finer tolerance each pass. o +1 hole, -1 outer, 0
// undecided.
int ProbeOrientation(JsApplTopTable* tt, int loop, double tol, double tu, double tv, int* o) {
  *o = 0;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  // The box is ordered u min, u max, v min, v max.
  const double b[4] = {lp->box[0], lp->box[1], lp->box[2], lp->box[3]};
  const double width = b[1] - b[0], height = b[3] - b[2];
  // A box narrower or lower than 20 parameter tolerances starts at a finer level. Scale runs 1, 2,
  // 4, 8 for ordinary loops and 10, 20, 40, 80 for small ones, and the containment tolerance is
  // tol divided by it.
  double scale = width < 20 * tu || height < 20 * tv ? 10.0 : 1.0;
  for (int pass = 0; pass < 4; ++pass, scale *= 2) {
    const double d = 20 * tol, tc = tol / scale;
    // The probe stays clear of the box by a tenth of its height, but at least 2 tol. With tol
    // 0.001, a height of 1 gives an offset of 0.1 and a height of 0.01 gives 0.002.
    const JsPoint2 below = {(b[0] + b[1]) / 2, b[2] - 0.1 * std::max(d, height)};
    const JsPoint2 left = {b[0] - 0.1 * std::max(d, width), (b[2] + b[3]) / 2};
    const JsPoint2& first = width > height ? below : left;
    const JsPoint2& second = width > height ? left : below;
    // Every ray rejected counts as an outer loop.
    int r = 0;
    int st = JkOrLpContainPt(tt, &first, loop, 0, tc, &r, nullptr);
    // Status 4 means that every ray was rejected. Any other failure of the first probe is not
    // reported; the second probe gets its chance, and only its failure ends the search.
    if (st == 4 || (st == 0 && r != 0)) {
      *o = st == 4 ? -1 : r;
      return 0;
    }
    st = JkOrLpContainPt(tt, &second, loop, 0, tc, &r, nullptr);
    if (st != 0 && st != 4) return st;
    if (st == 4 || r != 0) {
      *o = st == 4 ? -1 : r;
      return 0;
    }
  }
  // Four undecided passes still succeed with o at 0, which makes SetOneLoop leave the loop as it
  // runs.
  return 0;
}

int Orientation(JsApplTopTable* tt, int loop, double tol, double tu, double tv, int* o) {
  *o = 0;
  // The feature version picks the method, so that an older document keeps the answer it was built
  // with: 2300 and later ask JkLoopIsInner, 2110 to 2299 the deprecated direction query, earlier
  // ones the probes. Changing a bound changes how existing documents evaluate.
  if (JgFtrVersion >= 2300) {
    int inner = 0;
    if (int st = JkLoopIsInner(tt, loop, &inner)) return st;
    *o = inner ? 1 : -1;
    return 0;
  }
  if (JgFtrVersion >= 2110) {
    int dir = 0;
    // This query's sign is opposite to the one used here: a direction of 1 becomes o -1, an outer
    // loop.
    if (int st = LoopGetLpDirDEPRECATED2300(tol, tt, loop, &dir)) return st;
    *o = -dir;
    return 0;
  }
  return ProbeOrientation(tt, loop, tol, tu, tv, o);
}

// The gap between pre-edge i - 1 and i (s, e its ends) closed at a vertex:
// pre-edge i's direction and the kept and merged vertices. For i = 1 the
// first pre-edge may be the one turned round.
int CloseGap(JsApplTopTable* tt, JsLoop* lp, const std::vector<int>& order, int i, const JsPoint2& s, const JsPoint2& e,
             std::vector<int>* dirs, std::vector<JsPoint2>* pts, double tol) {
  // The chain's end so far, which pre-edge i has to continue from.
  const JsPoint2 prev = (*pts)[static_cast<size_t>(i)];
  const double dS = Sq(s, prev), dE = Sq(e, prev);
  double best = std::min(dS, dE);
  // Codes for the nearest pair: 0 is s to the chain end, 1 is e to the chain end, 2 is s to the
  // chain start, 3 is e to the chain start. The last two arise only for i = 1.
  int which = dS <= dE ? 0 : 1;
  // Only pre-edge 0 precedes this one, and its direction was merely assumed, so it may still be
  // turned. The strict comparisons keep it as it is on a tie.
  if (i == 1) {
    const double dS0 = Sq(s, (*pts)[0]), dE0 = Sq(e, (*pts)[0]);
    if (dS0 < best) best = dS0, which = 2;
    if (dE0 < best) best = dE0, which = 3;
  }
  JsPreEdge* pe = nullptr;
  JsPreEdge* pp = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, order[static_cast<size_t>(i)], &pe)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, order[static_cast<size_t>(i - 1)], &pp)) return st;
  int kept = -1, merged = -1;
  if (which <= 1) {
    if (int st = PEdgVtx(tt, pp, (*dirs)[static_cast<size_t>(i - 1)], 1, &kept)) return st;
    // Equal distances turn pre-edge i round.
    const bool rev = dE <= dS;
    if (rev) (*dirs)[static_cast<size_t>(i)] = -1;
    (*pts)[static_cast<size_t>(i + 1)] = rev ? s : e;
    if (int st = PEdgVtx(tt, pe, rev ? -1 : 1, 0, &merged)) return st;
  } else {
    // Pre-edge 0 is about to be reversed, so its present start vertex becomes the vertex at the
    // junction.
    if (int st = PEdgVtx(tt, pp, 1, 0, &kept)) return st;
    const bool rev = which == 3;
    if (rev) (*dirs)[1] = -1;
    (*pts)[2] = rev ? s : e;
    if (int st = PEdgVtx(tt, pe, rev ? -1 : 1, 0, &merged)) return st;
    (*dirs)[0] = -1;
    // With pre-edge 0 reversed, the chain starts at its old end. The closing test in SetOneLoop
    // compares against this new pts[0].
    std::swap((*pts)[0], (*pts)[1]);
  }
  // The two sides already share a vertex and differ only in their uv ends, so there is nothing to
  // merge and no curve is moved.
  if (kept == merged) return 0;
  if (int st = JkVtxMerge(tt, kept, merged)) return st;
  // The edges of the merged vertex now end at the kept one, but their curves still stop at the old
  // place until they are snapped.
  return JkVtxSnapCrvEnds(tt, kept, tol);
}

// Directions, closure, write-back and orientation of one loop.
int SetOneLoop(JsApplTopTable* tt, int loop, int depth, double tol) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (JkTtCount(lp->list_uvcv) < 1) return 1;
  // A minimum above its maximum marks a box that has to be rebuilt. The ends lambda then gathers
  // it from the pre-edges' 2D curve boxes while the chain is walked, in time for the orientation
  // probes that read it.
  const bool stale = lp->box[0] > lp->box[1] || lp->box[2] > lp->box[3];
  std::vector<int> order;
  if (int st = LoopChain(tt, loop, &order)) return st;
  const size_t n = order.size();
  // The list can hold records while the chain is empty, so this is tested apart from the count
  // above.
  if (n == 0) return 1;
  std::vector<int> dirs(n, 1);
  // pts[i] is where the chain enters pre-edge i and pts[i + 1] where it leaves. Four pre-edges
  // give five points, and pts[4] has to meet pts[0].
  std::vector<JsPoint2> pts(n + 1);
  auto ends = [&](size_t i, JsPoint2* out) -> int {
    JsPreEdge* pe = nullptr;
    // The loop is read again on each call, because CloseGap may have edited the table since the
    // last one.
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, order[i], &pe)) return st;
    double box[4];
    if (int st = JkPEdgGetUvEnds(tt, pe, box, out)) return st;
    if (stale) {
      if (i == 0) {
        // The first box replaces the inverted values; taking minimum and maximum with them could
        // keep a bound that belongs to no curve.
        std::copy(box, box + 4, lp->box);
      } else {
        lp->box[0] = std::min(lp->box[0], box[0]);
        lp->box[1] = std::max(lp->box[1], box[1]);
        lp->box[2] = std::min(lp->box[2], box[2]);
        lp->box[3] = std::max(lp->box[3], box[3]);
      }
    }
    return 0;
  };
  JsPoint2 se[2];
  if (int st = ends(0, se)) return st;
  pts[0] = se[0];
  pts[1] = se[1];
  SrfHold srf;
  if (int st = LoopGetSrf(tt, loop, &srf.srf)) return st;
  double tu = 0, tv = 0;
  // Turns tol into separate u and v tolerances at a given point of the surface. They hold only
  // near that point, so they are renewed whenever the junction moves.
  auto uvTol = [&](const JsPoint2& at) { return JkSrfGetUVTol(srf.srf, &at, tol, &tu, &tv); };
  if (int st = uvTol(pts[1])) return st;
  for (size_t i = 1; i < n; ++i) {
    if (int st = ends(i, se)) return st;
    const JsPoint2 prev = pts[i], s = se[0], e = se[1];
    const bool S = JkPt2Same(tu, tv, &prev, &s) != 0, E = JkPt2Same(tu, tv, &prev, &e) != 0;
    if (S && !E) {
      pts[i + 1] = e;
    } else if (S && E) {
      // Both ends match, as with a closed or very short pre-edge. From version 1520 the strictly
      // nearer end decides; before that the pre-edge always runs forward.
      const bool rev = JgFtrVersion >= 1520 && Sq(prev, e) < Sq(prev, s);
      if (rev) dirs[i] = -1;
      pts[i + 1] = rev ? s : e;
    } else if (E) {
      dirs[i] = -1;
      pts[i + 1] = s;
    } else {
      bool done = false;
      // Pre-edge 0 was taken as forward without evidence, so its other end is tried before any
      // vertex is merged. If pre-edge 0 runs (0,0) to (1,0) and pre-edge 1 runs (0,0) to (0,1), s
      // meets pts[0]: pre-edge 0 is reversed and the points become (1,0), (0,0), (0,1).
      if (i == 1) {
        // The tolerances at hand belong to pts[1], the other end of pre-edge 0.
        if (int st = uvTol(pts[0])) return st;
        const bool s0 = JkPt2Same(tu, tv, &pts[0], &s) != 0;
        if (s0 || JkPt2Same(tu, tv, &pts[0], &e) != 0) {
          dirs[0] = -1;
          std::swap(pts[0], pts[1]);
          if (!s0) dirs[1] = -1;
          pts[2] = s0 ? e : s;
          done = true;
        }
      }
      if (!done) {
        if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
        if (int st = CloseGap(tt, lp, order, static_cast<int>(i), s, e, &dirs, &pts, tol)) return st;
      }
    }
    // Prepares the next junction. After the last pre-edge these tolerances serve the closing test
    // and the orientation.
    if (int st = uvTol(pts[i + 1])) return st;
  }
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  // Ends apart in the parameters are accepted if both lie at one vertex. Otherwise the function
  // leaves here, before any loop_dir is written, though vertices merged on the way stay merged.
  if (!JkPt2Same(tu, tv, &pts[n], &pts[0])) {
    JsPreEdge* first = nullptr;
    JsPreEdge* last = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, order[0], &first)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, order[n - 1], &last)) return st;
    int v0 = -1, v1 = -1;
    if (int st = PEdgVtx(tt, first, dirs[0], 0, &v0)) return st;
    if (int st = PEdgVtx(tt, last, dirs[n - 1], 1, &v1)) return st;
    if (v0 != v1) return 1;
  }
  for (size_t i = 0; i < n; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, order[i], &pe)) return st;
    // Only pre-edges whose direction really changes are written and touched.
    if (pe->loop_dir != dirs[i]) {
      pe->loop_dir = dirs[i];
      JkTtTouch(pe);
    }
  }
  int o = 0;
  // Asked after the write-back, so that queries on the table find the new directions.
  if (int st = Orientation(tt, loop, tol, tu, tv, &o)) return st;
  const bool odd = depth % 2 != 0;
  // Even depth wants an outer loop (-1), odd depth a hole (+1). A hole at depth 0 is reversed, a
  // hole at depth 1 stays, and an undecided 0 is left alone at any depth.
  if ((!odd && o == 1) || (odd && o == -1)) {
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    for (size_t i = 0; i < n; ++i) {
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, order[i], &pe)) return st;
      JkTtTouch(pe);
    }
    return JkLoopRvrsDir(tt, loop);
  }
  return 0;
}

// The 2D curve end of a pre-edge at the vertex: 0 or 1, -1 when its edge
// does not end there.
int PEdgEndAtVtx(const JsEdge* e, const JsPreEdge* pe, int vtx) {
  // The 2D curve follows the edge when edge_dir is 1. With edge_dir -1, vertices[0] lies at curve
  // end 1.
  const bool along = pe->edge_dir == 1;
  if (e->vertices[0] == vtx) return along ? 0 : 1;
  if (e->vertices[1] == vtx) return along ? 1 : 0;
  return -1;
}

// Snaps the 2D curve ends of the two pre-edges of one face at the vertex.
int SnapFacePEdgs(JsApplTopTable* tt, int vtx, const JsPoint& p, int shell, int face, const std::vector<int>& edges,
                  double tol) {
  SrfHold srf;
  if (int st = JkFaceGetSrf(tt, face, shell, &srf.srf)) return st;
  struct Use {
    int pe = -1, loop = -1, end = -1;
    CrvHold crv;
    JsPoint2 at{};
  } uses[2];
  int found = 0;
  // An edge at the vertex that does not border this face yields a negative pre-edge and is passed
  // over. The search stops at the second hit.
  for (int e : edges) {
    if (found == 2) break;
    int pe = -1, loop = -1;
    if (int st = JkEdgFcGetPEdg(tt, e, face, shell, &pe, &loop)) return st;
    if (pe < 0) continue;
    uses[found].pe = pe;
    uses[found].loop = loop;
    ++found;
  }
  if (found < 2) return SnapFailed(JK_VTXSNAP_NO_PAIR, "JkVtxSnapPEdgEnds");
  // Both curves are loaded and both ends evaluated before either is stored, so a failure up to the
  // projection leaves this face's curves unchanged.
  for (Use& u : uses) {
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    JsEdge* er = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, u.loop, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, u.pe, &rec)) return st;
    if (int st = JkTtGetPtr(tt->tbl_edge, rec->edg_indx, &er)) return st;
    u.end = PEdgEndAtVtx(er, rec, vtx);
    if (u.end < 0) return SnapFailed(JK_VTXSNAP_NOT_AT_END, "JkVtxSnapPEdgEnds");
    if (int st = JkPEdgGetCrv2d(tt, u.pe, u.loop, &u.crv.crv)) return st;
    // Has to come before SetEndCp, which writes the control points in place.
    if (int st = JkUnlckNrbKntCP(1, u.crv.crv)) return st;
    if (int st = JkCrvEvalEndPnt(u.crv.crv, u.end, &u.at)) return st;
  }
  const double ur[2] = {srf.srf->uk.t0, srf.srf->uk.t1}, vr[2] = {srf.srf->vk.t0, srf.srf->vk.t1};
  JsPoint2 uv{};
  JsPoint foot{};
  const int pr = JkSrfPrjPntGlbl(srf.srf, &p, &uses[0].at, ur, vr, 16, tol / 100, tol / 100, 0, nullptr, 0, &uv, &foot);
  // A foot on a bound of the parameter range is the nearest point of the
  // patch: a vertex on the surface's own boundary snaps there.
  if (pr < -3 && pr != JK_PRJ_ON_BOUND) return SnapFailed(JK_VTXSNAP_NO_PAIR, "JkVtxSnapPEdgEnds");
  for (Use& u : uses) {
    // The limit is (10 tol) squared, measured in the parameter plane. With tol 0.001, an end 0.01
    // or more from the projection keeps its place, while the other pre-edge's end may still move.
    if (Sq(u.at, uv) >= 100 * tol * tol) continue;
    const double q[2] = {uv.u, uv.v};
    SetEndCp(u.crv.crv, u.end, q, 2);
    if (JkPEdgSetCrv2d(tt, u.pe, u.loop, u.crv.crv) != 0) return JK_VTXSNAP_PEDG_STORE;  // logged by the store
  }
  return 0;
}

}  // namespace

int JkPEdgGetUvEnds(JsApplTopTable* tt, JsPreEdge* pe, double* box, JsPoint2* pts) {
  if (!tt || !pe || !pts) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetUvEnds");
  try {
    CrvHold c;
    if (int st = JkTopTabPreEdgePtrGetGeom(tt, pe, &c.crv)) return st;
    if (box) std::copy(c.crv->box, c.crv->box + 4, box);
    if (int st = JkCrvEvalEndPnt(c.crv, 0, &pts[0])) return st;
    return JkCrvEvalEndPnt(c.crv, 1, &pts[1]);
  } catch (...) {
    return TopoErrCaught("JkPEdgGetUvEnds");
  }
}

int JkVtxSnapPEdgEnds(JsApplTopTable* tt, int vtx, double tol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxSnapPEdgEnds");
  try {
    double p[3];
    std::vector<int> edges;
    if (int st = VtxPtEdges(tt, vtx, p, &edges)) return st;
    JsListObj* faces = nullptr;
    JsListObj* shells = nullptr;
    // Declared after the two pointers, so the lists are released on every exit while the pointers
    // still exist.
    const JkListOwnerFree ownFaces(&faces), ownShells(&shells);
    int count = 0;
    // The lists run in parallel: entry i of shells is the shell of entry i of faces.
    int st = JkVtxGetFaces(tt, vtx, &faces, &shells, &count);
    for (int i = 0; st == 0 && i < count; ++i) {
      int face = -1, shell = -1;
      if (JkListGet(faces, i, &face) != 0 || JkListGet(shells, i, &shell) != 0) {
        st = 1;
        break;
      }
      st = SnapFacePEdgs(tt, vtx, {p[0], p[1], p[2]}, shell, face, edges, tol);
    }
    return st;
  } catch (...) {
    return TopoErrCaught("JkVtxSnapPEdgEnds");
  }
}

int JkVtxSnapCrvEnds(JsApplTopTable* tt, int vtx, double tol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxSnapCrvEnds");
  try {
    // The 2D ends go first; if they fail, no edge curve has been touched.
    if (int st = JkVtxSnapPEdgEnds(tt, vtx, tol)) return st;
    double p[3];
    std::vector<int> edges;
    if (int st = VtxPtEdges(tt, vtx, p, &edges)) return st;
    for (int e : edges) {
      JsEdge* er = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, e, &er)) return st;
      const int end = er->vertices[0] == vtx ? 0 : (er->vertices[1] == vtx ? 1 : -1);
      if (end < 0) return SnapFailed(JK_VTXSNAP_EDG_NOT_AT_END, "JkVtxSnapCrvEnds");
      CrvHold c;
      if (int st = JkEdgGetCrv(tt, e, &c.crv)) return st;
      const JsKnotVec& kv = c.crv->kv;
      // The natural domain of the knot vector: for degree 3 and 8 knots it runs from knots[3] to
      // knots[4]. If t0 or t1 differs, the curve is trimmed, and its end control point is not the
      // point where the edge ends.
      const double k0 = kv.knots[kv.degree], k1 = kv.knots[kv.nknots - kv.degree - 1];
      // A curve used over a part of its domain keeps its control points.
      if (std::fabs(kv.t0 - k0) >= 1e-9 || std::fabs(kv.t1 - k1) >= 1e-9) continue;
      if (int st = JkUnlckNrbKntCP(1, c.crv)) return st;
      SetEndCp(c.crv, end, p, 3);
      if (JkEdgSetCrv(tt, e, c.crv) != 0) return JK_VTXSNAP_EDG_STORE;  // logged by the store
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkVtxSnapCrvEnds");
  }
}

int JkLpSetLpDrsTol(JsApplTopTable* tt, int loop, int depth, double tol) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpSetLpDrsTol");
  try {
    // The tree is walked with an explicit stack in the order of the
    // recursion (the loop, the rest of its level, then its inner loops),
    // bounded by the loop count so that a tree leading back ends.
    std::vector<std::pair<int, int>> stack = {{loop, depth}};
    // Before version 2000 the caller's tolerance applied to the starting loop only, and all later
    // ones used JgTolPoint.
    const double passOn = JgFtrVersion < 2000 ? JgTolPoint : tol;
    int visited = 0;
    bool first = true;
    while (!stack.empty()) {
      const auto [lpIdx, d] = stack.back();
      stack.pop_back();
      if (++visited > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkLpSetLpDrsTol");
      if (int st = SetOneLoop(tt, lpIdx, d, first ? tol : passOn)) return st;
      first = false;
      // Read after SetOneLoop, which may have merged vertices and changed the table.
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, lpIdx, &lp)) return st;
      // The inner loop is pushed first so that it is popped last. For loop A with inner B and next
      // C, the order is A, C, everything reached from C, then B at depth + 1.
      if (lp->lp_in >= 0) stack.push_back({lp->lp_in, d + 1});
      if (lp->lp_nxt >= 0) stack.push_back({lp->lp_nxt, d});
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkLpSetLpDrsTol");
  }
}

int JkLoopSetLpDirs(JsApplTopTable* tt, int loop, int depth) { return JkLpSetLpDrsTol(tt, loop, depth, JgTolPoint); }

int JkFaceMarkEdgsMod(JsApplTopTable* tt, int shell, int face) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceMarkEdgsMod");
  try {
    JsListObj* list = nullptr;
    int st = JkFaceGetEdges(tt, shell, face, &list);
    // The status is tested before the count, so a failed gather does not read the list.
    for (int i = 0; st == 0 && i < JkTtCount(list); ++i) {
      int e = -1;
      JsEdge* er = nullptr;
      st = JkListGet(list, i, &e) != 0 ? 1 : JkTtGetPtr(tt->tbl_edge, e, &er);
      if (st == 0) JkTtTouch(er);
    }
    // Reached after a failure too, since errors end the loop instead of returning.
    JkListDel(&list);
    return st;
  } catch (...) {
    return TopoErrCaught("JkFaceMarkEdgsMod");
  }
}

int JkFaceRvrsLpDir(JsApplTopTable* tt, int shell, int face) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceRvrsLpDir");
  try {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, shell, face, nullptr, &fc)) return st;
    if (!fc) return 1;
    // The live loops of the face's tree, walked with a bounded stack, and
    // each one's reversal worked out before anything is written.
    std::vector<int> loops, stack;
    if (fc->lp_indx >= 0) stack.push_back(fc->lp_indx);
    while (!stack.empty()) {
      const int l = stack.back();
      stack.pop_back();
      if (static_cast<int>(loops.size()) >= JkTtCount(tt->tbl_loop)) {
        return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceRvrsLpDir");
      }
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      if (lp->mod == JK_TT_DELETED) continue;
      loops.push_back(l);
      if (lp->lp_in >= 0) stack.push_back(lp->lp_in);
      if (lp->lp_nxt >= 0) stack.push_back(lp->lp_nxt);
    }
    std::vector<JsLoopRvrsPlan> plans(loops.size());
    // Working out the plans is the last step that can return a failure. From the sign change of
    // face_dir on, nothing allocates or checks a status, so the face and its loops change
    // together.
    for (size_t i = 0; i < loops.size(); ++i)
      if (int st = JkLoopRvrsPlan(tt, loops[i], &plans[i])) return st;
    fc->face_dir = -fc->face_dir;
    JkFaceMarkMod(fc, 1);
    for (const JsLoopRvrsPlan& p : plans) JkLoopRvrsApply(p);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceRvrsLpDir");
  }
}
