// The first-loop test, the side test of a loop's sibling and inner loop, the
// older loop self-intersection test, the vertex of a loop at a point and the
// pre-edges of a loop between two of them.
#include "repair/LoopQry.h"

#include <algorithm>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/LoopInLoop.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomPoint.h"
#include "query/GeomLoad.h"
#include "query/VtxTol.h"
#include "table/EdgFaceList.h"
#include "table/TtGeom.h"
#include "table/TopoErr.h"

int LoopIsParent(JsApplTopTable* tt, int loop, int* isParent, int* shell, int* face) {
  if (!tt || !isParent) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopIsParent");
  *isParent = 0;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  const JsXRef2 ref = lp->face_indx;
  // Both are handed out before the face is looked up, so a caller has them even when the lookup
  // ends in status 1.
  if (shell) *shell = ref.a;
  if (face) *face = ref.b;
  if (!tt->tbl_shell) return 1;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, ref.a, ref.b, nullptr, &fc) != 0 || !fc) return 1;
  *isParent = fc->lp_indx == loop ? 1 : 0;
  return 0;
}

int LoopChkInNxt(JsApplTopTable* tt, int loop, double tol, int* result) {
  if (!tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopChkInNxt");
  *result = 0;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  const JsXRef2 face = lp->face_indx;
  const int links[2] = {lp->lp_nxt, lp->lp_in};
  // The sibling link is tested before the inner one and the first that fails is reported: 1 for
  // lp_nxt, 2 for lp_in. A negative link is passed over, so a loop with neither gives 0.
  for (int k = 0; k < 2; ++k) {
    if (links[k] < 0) continue;
    int r = 0;
    if (const int st = JkLpInLpChk(tt, &face, loop, links[k], tol, 0, &r); st != 0) return st;
    if (r != 1) {
      *result = k + 1;
      return 0;
    }
  }
  return 0;
}

namespace {

// What the older test holds: the loop's curves in loop order, one refined
// slot per live pre-edge in list order with its list index, and the hits of
// the current pass, released on every way out.
struct SelfXWork {
  JsNurbCurv** crvs = nullptr;
  int n = 0;
  std::vector<JsGeomEnt> ents;
  std::vector<int> pes;
  JsGenIsect* hits = nullptr;
  int nHits = 0;
  ~SelfXWork() {
    FreeGenIsecTbl(nHits, hits);
    // A slot still marked JK_ENT_END was never filled by the refining and has nothing to purge.
    for (JsGeomEnt& e : ents) {
      if (e.kind != JK_ENT_END) JkGeomEntPurge(&e);
    }
    for (int i = 0; i < n; ++i) JkCrvFree(&crvs[i]);
    JkMemFree(&crvs);
  }
};

// SelfXOld turns kFound into result 10 and kFailed into result 9; kSkip goes on to the next hit.
enum class Hit { kSkip, kFound, kFailed };

// One crossing of curve i: passed over at either end of curve i, or where
// its surface point is within the 3D tolerance of the start's.
Hit Crossing(const JsTol2* tol, const JsNurbSurf* srf, const JsPoint2& p0, const JsPoint2& p1, const JsGenIsect& h,
             JsPoint* xpt) {
  const JsPoint2 x{h.res.pnt.x, h.res.pnt.y};
  // The uv test comes first because it spares the three surface evaluations.
  if (JkProfPtSameXY(tol, &x, &p0) || JkProfPtSameXY(tol, &x, &p1)) return Hit::kSkip;
  JsEvalSurf ex{}, e0{}, e1{};
  if (JkSrfEvalGeom(srf, x.u, x.v, 0, &ex) != 0 || JkSrfEvalGeom(srf, p0.u, p0.v, 0, &e0) != 0 ||
      JkSrfEvalGeom(srf, p1.u, p1.v, 0, &e1) != 0) {
    return Hit::kFailed;
  }
  // Two points far apart in uv can be one point in space, as on the two sides of a seam, so a
  // crossing near either end in 3D also counts as the curve's own end.
  if (JkPt3Dist2Pnt(&ex.pnt, &e0.pnt) < tol->tol || JkPt3Dist2Pnt(&ex.pnt, &e1.pnt) < tol->tol) return Hit::kSkip;
  *xpt = ex.pnt;
  return Hit::kFound;
}

// First each curve is tested against itself, then each refined curve against the others. A
// non-zero status means a step failed; an end or surface point that cannot be evaluated gives
// status 0 with result 9.
int SelfXOld(JsApplTopTable* tt, int loop, const JsTol2* tol, int* result, int* peA, int* peB, JsPoint* xpt) {
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, loop, &lp); st != 0) return st;
  SelfXWork w;
  if (const int st = JkLoopGetPEdgs(JK_LPPE_CURVES, tt, loop, &w.n, reinterpret_cast<void**>(&w.crvs)); st != 0)
    return st;
  JsNurbSurf* srf = tol->srf;
  // Half the smaller uv step serves both intersection passes: du0 0.02 and dv0 0.01 give 0.005.
  const double h = 0.5 * std::min(tol->du0, tol->dv0);
  for (int i = 0; i < w.n; ++i) {
    int found = 0, count = 0;
    JsGenIsect* recs = nullptr;
    const int st = JkCrvSelfIsect(w.crvs[i], srf, h, &found, &count, &recs, 0);
    // Only the found flag is used, so the records are freed before the status is looked at and no
    // way out leaks them.
    FreeGenIsecTbl(count, recs);
    if (st != 0) return st;
    if (found) {
      *result = 1;
      *peA = i;
      return 0;
    }
  }
  if (w.n <= 1) return 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv) && static_cast<int>(w.pes.size()) < w.n; ++i) {
    JsPreEdge* pe = nullptr;
    if (const int st = JkTtGetPtr(lp->list_uvcv, i, &pe); st != 0) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    JsGeomEnt e{};
    // The slot goes into the vector marked as empty before it is refined, so that the destructor
    // can deal with it whether or not the refining succeeds.
    e.kind = JK_ENT_END;
    w.ents.push_back(e);
    w.pes.push_back(i);
    if (const int st = JkPEdgMkRefine(tt, i, loop, srf, &w.ents.back()); st != 0) return st;
  }
  const int m = static_cast<int>(w.ents.size());
  // The last curve needs no pass of its own, since it is among the others in each earlier one.
  for (int i = 0; i + 1 < m; ++i) {
    JsPoint2 p0{}, p1{};
    if (JkCrvEvalEndPnt(w.ents[i].crv, 0, &p0) != 0 || JkCrvEvalEndPnt(w.ents[i].crv, 1, &p1) != 0) {
      *result = 9;
      return 0;
    }
    // The others: every slot but i, the last one taking i's place.
    std::vector<JsGeomEnt> others(w.ents);
    std::vector<int> otherPes(w.pes);
    // With four slots and i = 1 the others become 0, 3, 2. Both vectors are shuffled alike so that
    // their indices still match. The copies are shallow: w.ents stays the owner, and nothing in
    // others may be purged.
    others[i] = others[m - 1];
    otherPes[i] = otherPes[m - 1];
    others.pop_back();
    otherPes.pop_back();
    if (const int st = JkNrbIsect(1, &w.ents[i], m - 1, others.data(), 1, h, &w.nHits, &w.hits); st != 0) return st;
    *peA = w.pes[i];
    for (int k = 0; k < w.nHits; ++k) {
      const JsGenIsect& hit = w.hits[k];
      *peB = -1;
      for (int o = 0; o < m - 1; ++o) {
        // The copies share their curve pointers with the slots, so the pointer in the hit's second
        // entity tells which pre-edge was met.
        if (others[o].crv == hit.ent[1].crv) *peB = otherPes[o];
      }
      if (hit.kind != 0) continue;
      const Hit r = Crossing(tol, srf, p0, p1, hit, xpt);
      if (r == Hit::kSkip) continue;
      *result = r == Hit::kFound ? 10 : 9;
      return 0;
    }
    // w holds the hits of one pass at a time; clearing the pointer and count keeps the destructor
    // from freeing them again.
    FreeGenIsecTbl(w.nHits, w.hits);
    w.hits = nullptr;
    w.nHits = 0;
  }
  return 0;
}

}  // namespace

int LoopSelfX(JsApplTopTable* tt, int loop, const JsTol2* tol, int* result, int* peA, int* peB, JsPoint* xpt) {
  // Only *result is cleared here. *peA and *peB are written during the passes even when no
  // crossing is accepted, so they count only with a non-zero result, and *xpt only with 10.
  if (!tt || !tol || !tol->srf || !result || !peA || !peB || !xpt) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopSelfX");
  *result = 0;
  try {
    return SelfXOld(tt, loop, tol, result, peA, peB, xpt);
  } catch (...) {
    return TopoErrCaught("LoopSelfX");
  }
}

int JkLpGetVtxByPt(JsApplTopTable* tt, int loop, const JsPoint* pt, double tol, int* vtx) {
  // Stays -1 with status 0 when no vertex matches; otherwise the first match in list order wins.
  if (vtx) *vtx = -1;
  if (!tt || !pt || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpGetVtxByPt");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  // Whether vertex v lies at the point, at the tolerance the call asks for.
  auto at = [&](int v, bool* same) {
    JsVertex* vr = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vr) != 0) return false;
    double t = tol;
    // A negative tolerance asks for at least the vertex's own from version 2200: -0.01 with a
    // vertex tolerance of 0.05 compares at 0.05. A positive one is used as it stands.
    if (tol < 0 && JgFtrVersion >= 2200) t = std::max(-tol, JkVtxGetTol(tt, v));
    *same = JkPntSame(3, &vr->pnt.x, &pt->x, t) != 0;
    return true;
  };
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &ed) != 0) return 1;
    // The product gives the direction of use: -1 and 1 make -1, so the start is vertices[1].
    // Testing the start alone is enough in a closed loop, where each end is the next one's start;
    // with a product of 0 both ends are tried.
    const int dir = pe->edge_dir * pe->loop_dir;
    const int ends[2] = {dir < 0 ? ed->vertices[1] : ed->vertices[0], dir < 0 ? ed->vertices[0] : ed->vertices[1]};
    for (int k = 0; k < (dir == 0 ? 2 : 1); ++k) {
      bool same = false;
      if (!at(ends[k], &same)) return 1;
      if (same) {
        *vtx = ends[k];
        return 0;
      }
    }
  }
  return 0;
}

namespace {

// The walk of JkLoopGetPEdgs2 into out (appending).
int PEdgsBetween(JsApplTopTable* tt, int loop, int asStored, int from, int inclFrom, int to, int inclTo,
                 JsListObj* out) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  auto live = [&](int pe) {
    JsPreEdge* rec = nullptr;
    return JkTtGetPtr(lp->list_uvcv, pe, &rec) == 0 && rec->mod != JK_TT_DELETED;
  };
  auto put = [&](int pe) {
    const JsXRef2 ref{loop, pe};
    return JkListSet(out, out->count, &ref);
  };
  int s = from, e = to;
  bool inS = inclFrom != 0, inE = inclTo != 0;
  // The same pre-edge at both ends means that one alone, not a trip round the loop; with neither
  // end included the list stays empty.
  if (from >= 0 && to >= 0 && from == to) {
    if (!live(from)) return 1;
    return inS || inE ? put(from) : 0;
  }
  // A negative end is open, and the walk then goes once round from the given pre-edge back to
  // itself. The flags are adjusted so that it is not listed twice: with only to given, it comes
  // last when inclTo is set and first otherwise.
  if (from >= 0 && to < 0) {
    e = from;
    if (inS && inE) inE = false;
  } else if (from < 0 && to >= 0) {
    s = to;
    inS = !inE;
  } else if (from < 0 && to < 0) {
    int first = -1;
    if (JkLoopGetPEdg(tt, loop, nullptr, &first, nullptr) != 0) return 1;
    s = e = first;
    inS = true;
    inE = false;
  }
  bool reversed = false;
  if (asStored == 0) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) != 0 || !fc) return 1;
    // The next links run one way, so on a reversed face the ends are swapped, the walk goes
    // forward and the result is turned round. In a chain 1, 2, 3, 4, asking from 3 to 1 collects
    // 1, 2, 3 and gives 3, 2, 1.
    if (fc->face_dir < 0) {
      std::swap(s, e);
      std::swap(inS, inE);
      reversed = true;
    }
  }
  if (!live(s) || !live(e)) return 1;
  const int start = out->count;
  if (inS)
    if (const int st = put(s); st != 0) return st;
  JsPreEdge* cur = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, s, &cur) != 0) return 1;
  const int limit = JkTtCount(lp->list_uvcv);
  int steps = 0;
  // Starting at the successor of s lets the walk go all round when s equals e. The step limit ends
  // a chain that never comes to e, with status 1.
  for (int pe = cur->next; pe != e; pe = cur->next) {
    if (++steps > limit || JkTtGetPtr(lp->list_uvcv, pe, &cur) != 0 || cur->mod == JK_TT_DELETED) return 1;
    if (const int st = put(pe); st != 0) return st;
  }
  if (inE)
    if (const int st = put(e); st != 0) return st;
  if (reversed) {
    // Only the entries added by this call are turned; those before start keep their order.
    JsXRef2* refs = static_cast<JsXRef2*>(out->data);
    std::reverse(refs + start, refs + out->count);
  }
  return 0;
}

}  // namespace

int JkLoopGetPEdgs2(JsApplTopTable* tt, int loop, int asStored, int from, int inclFrom, int to, int inclTo,
                    JsListObj** out) {
  if (out) *out = nullptr;
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetPEdgs2");
  JsListObj* list = nullptr;
  if (const int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 10, 10, 0, &list); st != 0) return st;
  const int st = PEdgsBetween(tt, loop, asStored, from, inclFrom, to, inclTo, list);
  // A partly filled list is dropped and *out stays null, so the caller has a list to release only
  // on status 0, though it may be empty.
  if (st != 0) {
    JkListDel(&list);
    return st;
  }
  *out = list;
  return 0;
}
