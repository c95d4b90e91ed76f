// Refined pre-edges of loops and faces, and slit recognition.
#include "query/RefinedPEdg.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/EdgeMkRefine.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "query/TtFilter.h"
#include "table/TopoErr.h"

namespace {

// The live pre-edges of one loop as {loop, pre-edge} pairs, through filter.
int RpLoopPairs(JsApplTopTable* tt, int loop, JsTtfFilter* filter, std::vector<JsXRef2>* out) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  int rej = 1;
  if (int st = JkTtfTestLp(filter, lp, &rej)) return st;
  // A rejected loop gives status 0 and no pairs, just like an empty one; only a failed lookup or
  // test gives an error.
  if (rej) return 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (int st = JkTtfTestPe(filter, pe, &rej)) return st;
    // The pair keeps the position in list_uvcv, not a running count: if pre-edge 1 of 0 to 2 is
    // rejected, the pairs hold 0 and 2.
    if (!rej) out->push_back({loop, i});
  }
  return 0;
}

// The pairs of every loop of a face's loop tree, outer loops first, each
// loop's siblings before its inner loops.
int RpFacePairs(JsApplTopTable* tt, const JsXRef2& face, std::vector<JsXRef2>* out) {
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
  std::vector<int> stack{fc->lp_indx};
  std::unordered_set<int> seen;
  while (!stack.empty()) {
    const int loop = stack.back();
    stack.pop_back();
    // A negative index ends a chain of links. A loop met before is skipped, so links that form a
    // cycle cannot keep the walk running or list a pre-edge twice.
    if (loop < 0 || !seen.insert(loop).second) continue;
    if (int st = RpLoopPairs(tt, loop, nullptr, out)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    // The last index pushed is popped first, so lp_in goes on before lp_nxt. For loop 4 with inner
    // loop 9 and sibling 5, which has no links itself, the order is 4, 5, 9.
    stack.push_back(lp->lp_in);
    stack.push_back(lp->lp_nxt);
  }
  return 0;
}

// Gives a newly allocated record a defined state, so that ReleaseEnts can purge entities that were
// never filled.
void InitEnt(JsGeomEnt* e) {
  *e = {};
  e->kind = JK_ENT_CURVE;
  e->id = -1;
  e->id2 = -1;
}

// Purges the first n entities, each of which must have been through InitEnt, then frees the array.
// A null array is accepted, so an exception handler can call this when nothing was allocated yet.
void ReleaseEnts(JsGeomEnt** ents, int n) {
  if (!*ents) return;
  for (int i = 0; i < n; ++i) JkGeomEntPurge(&(*ents)[i]);
  JkMemFree(ents);
}

}  // namespace

bool JkLoopPEdgIsSlit(JsApplTopTable* tt, const JsXRef2* pair) {
  try {
    if (!tt || !pair) return false;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, pair->a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pair->b, &pe) != 0) return false;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) return false;
    // A loop may also use a seam twice, so the edge type has to rule it out before the uses are
    // compared.
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) return false;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 img{};
      if (JkListGet(e->list_img, i, &img) != 0) return false;
      // Only another use of the edge by the same loop can be the way back, so uses in other loops
      // and the pre-edge itself are passed over.
      if (img.a != pair->a || img.b == pair->b) continue;
      JsPreEdge* other = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, img.b, &other) != 0) continue;
      // The uses must be neighbours, in either order. If pre-edges 3 and 4 share an edge and 3's
      // next is 4, asking for 3 succeeds on the first test and asking for 4 on the second.
      if (pe->next == img.b || other->next == pair->b) return true;
    }
    return false;
  } catch (...) {
    TopoErrCaught("JkLoopPEdgIsSlit");
    return false;
  }
}

int JkLoopGetRefinedPreEdges(JsApplTopTable* tt, int loop, JsNurbSurf* srf, int refine, int keepSlits, int* count,
                             JsGeomEnt** ents) {
  const char* op = "JkLoopGetRefinedPreEdges";
  if (count) *count = 0;
  if (ents) *ents = nullptr;
  if (!tt || !count || !ents) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsGeomEnt* arr = nullptr;
  int filled = 0;
  try {
    JsTtfFilter filter;
    JkTtfInit(&filter);
    JkTtfNoRels(&filter.lp);
    std::vector<JsXRef2> pairs;
    if (int st = RpLoopPairs(tt, loop, &filter, &pairs)) return st;
    if (pairs.empty()) return 0;
    if (JkMemAlloc(sizeof(JsGeomEnt) * pairs.size(), &arr) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    // All entities are initialised before the first is filled, because the error returns below
    // release the whole array and not just the filled part.
    for (size_t i = 0; i < pairs.size(); ++i) InitEnt(&arr[i]);
    for (const JsXRef2& p : pairs) {
      if (!keepSlits) {
        JsLoop* lp = nullptr;
        JsPreEdge* pe = nullptr;
        JsEdge* e = nullptr;
        int st = JkTtGetPtr(tt->tbl_loop, p.a, &lp);
        if (st == 0) st = JkTtGetPtr(lp->list_uvcv, p.b, &pe);
        if (st == 0) st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e);
        if (st != 0) {
          ReleaseEnts(&arr, static_cast<int>(pairs.size()));
          return st;
        }
        // A skipped pair does not advance filled, so the kept entities stay packed at the front:
        // of four pairs with 1 and 2 forming a slit, pairs 0 and 3 land in arr[0] and arr[1].
        if (e->type == JK_EDG_STD && JkLoopPEdgIsSlit(tt, &p)) continue;
      }
      JsGeomEnt& ent = arr[filled];
      int st = 0;
      if (refine) {
        st = JkPEdgMkRefine(tt, p.b, p.a, srf, &ent);
      } else {
        st = JkPEdgGetCrv2d(tt, p.b, p.a, &ent.crv);
        ent.srf = srf;
        // id is the pre-edge and id2 the loop, the reverse of the {loop, pre-edge} order in p.
        ent.id = p.b;
        ent.id2 = p.a;
      }
      if (st != 0) {
        ReleaseEnts(&arr, static_cast<int>(pairs.size()));
        return st;
      }
      if (ent.ref) ent.ref->useRefined = 1;
      ++filled;
    }
    *ents = arr;
    *count = filled;
    return 0;
  } catch (...) {
    ReleaseEnts(&arr, filled);
    return TopoErrCaught(op);
  }
}

int JkFaceGetRefinedPreEdges(JsApplTopTable* tt, const JsXRef2* face, JsNurbSurf* srf, int* count, JsXRef2** pairs,
                             JsGeomEnt** ents) {
  const char* op = "JkFaceGetRefinedPreEdges";
  if (count) *count = 0;
  if (pairs) *pairs = nullptr;
  if (!tt || !face || !count || !pairs || !ents) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsGeomEnt* arr = nullptr;
  JsXRef2* out = nullptr;
  int n = 0;
  try {
    std::vector<JsXRef2> list;
    if (int st = RpFacePairs(tt, *face, &list)) return st;
    if (list.empty()) return 0;
    n = static_cast<int>(list.size());
    if (JkMemAlloc(sizeof(JsXRef2) * list.size(), &out) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    // The pairs are copied out of the vector because the caller keeps them after the return.
    for (int i = 0; i < n; ++i) out[i] = list[static_cast<size_t>(i)];
    if (JkMemAlloc(sizeof(JsGeomEnt) * list.size(), &arr) != 0) {
      JkMemFree(&out);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    for (int i = 0; i < n; ++i) InitEnt(&arr[i]);
    // No pair is skipped here, slits included, so out[i] and arr[i] describe the same pre-edge for
    // each i.
    for (int i = 0; i < n; ++i) {
      if (int st = JkPEdgMkRefine(tt, out[i].b, out[i].a, srf, &arr[i])) {
        ReleaseEnts(&arr, n);
        JkMemFree(&out);
        return st;
      }
      if (arr[i].ref) arr[i].ref->useRefined = 1;
    }
    *count = n;
    *pairs = out;
    *ents = arr;
    return 0;
  } catch (...) {
    ReleaseEnts(&arr, n);
    if (out) JkMemFree(&out);
    return TopoErrCaught(op);
  }
}

namespace {

// Collects the results in three parallel vectors while the edges are walked. It owns the entities,
// so an early return or an exception purges and frees them; the caller becomes the owner only once
// ents has been cleared.
struct VtxOuts {
  std::vector<double> params;
  std::vector<JsGeomEnt*> ents;
  std::vector<int> flags;
  ~VtxOuts() {
    for (JsGeomEnt* e : ents) {
      JkGeomEntPurge(e);
      JkMemFree(&e);
    }
  }
};

// Whether an end of the pre-edge's 2D curve lies within 0.01 of pt.
int EndMatches(JsApplTopTable* tt, const JsXRef2& img, int end, const JsPoint2& pt, bool* match) {
  JsNurbCurv* crv = nullptr;
  if (int st = JkPEdgGetCrv2d(tt, img.b, img.a, &crv)) return st;
  JsPoint2 p{};
  // A null curve counts as a failure even if the load gave 0. The curve is freed before the status
  // is tested, so both outcomes release it.
  const int st = crv ? JkCrvEvalEndPnt(crv, end, &p) : 1;
  JkCrvFree(&crv);
  if (st != 0) return st;
  *match = std::fabs(p.u - pt.u) < 0.01 && std::fabs(p.v - pt.v) < 0.01;
  return 0;
}

}  // namespace

int JkLoopRefinePreEdgs(JsApplTopTable* tt, int vertex, int loop, const JsPoint2* pt, const void* edgeCurves,
                        int* count, double** params, JsGeomEnt*** ents, int** flags) {
  const char* op = "JkLoopRefinePreEdgs";
  if (count) *count = 0;
  if (params) *params = nullptr;
  if (ents) *ents = nullptr;
  if (flags) *flags = nullptr;
  if (!tt || !pt || !count || !params || !ents || !flags) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (edgeCurves) return TopoErrLog(TOPO_ERR_NOT_BUILT, op);
  try {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    JsNurbSurf* srf = nullptr;
    // The load serves as a check: a loop whose face surface cannot be loaded fails here. The
    // surface is not needed further on and is freed at once.
    if (int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf)) return st;
    JkSrfFree(&srf);
    JsVertex* v = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &v)) return st;
    std::vector<int> edges;
    // The edge indices are copied out first, so the main loop no longer reads through v while it
    // loads curves and refinements.
    for (int i = 0; i < JkTtCount(v->edges); ++i) {
      int32_t e = -1;
      if (int st = JkListGet(v->edges, i, &e)) return st;
      edges.push_back(e);
    }
    VtxOuts out;
    for (int edge : edges) {
      JsEdge* e = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      if (e->type == JK_EDG_DEGEN) continue;
      std::vector<JsXRef2> imgs;
      for (int i = 0; i < JkTtCount(e->list_img); ++i) {
        JsXRef2 img{};
        if (int st = JkListGet(e->list_img, i, &img)) return st;
        imgs.push_back(img);
      }
      int uses = 0;
      JsXRef2 first{-1, -1}, last{-1, -1};
      for (const JsXRef2& img : imgs) {
        if (img.a != loop) continue;
        // Remembers the first and last use of the edge by this loop; images in other loops are not
        // counted.
        if (uses++ == 0) first = img;
        last = img;
      }
      if (uses == 0) continue;
      // Only an edge used exactly twice goes through the end test; with any other count the last
      // use is taken as it is.
      JsXRef2 taken = last;
      int matches = 0;
      if (uses == 2) {
        const JsXRef2 tested[4] = {imgs.back(), imgs.back(), first, first};
        int lastMatch = -1;
        // k % 2 is the curve end, so the last image in the list is tested at ends 0 and 1, then
        // the loop's first use likewise. A later match replaces an earlier one: matches at k 1 and
        // 2 give a count of 2 and take the first use.
        for (int k = 0; k < 4; ++k) {
          bool m = false;
          if (int st = EndMatches(tt, tested[k], k % 2, *pt, &m)) return st;
          if (m) {
            ++matches;
            lastMatch = k;
          }
        }
        if (lastMatch < 0) continue;
        taken = tested[lastMatch];
      }
      JsPreEdge* pe = nullptr;
      JsLoop* useLoop = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, taken.a, &useLoop)) return st;
      if (int st = JkTtGetPtr(useLoop->list_uvcv, taken.b, &pe)) return st;
      // Directions -1 and -1 multiply to 1 and give flag 1; 1 and -1 give 0.
      int flag = pe->edge_dir * pe->loop_dir == 1 ? 1 : 0;
      // Flag 2 needs exactly two matches out of the four tests. An edge that skipped the test has
      // matches 0 and keeps its 0 or 1.
      if (JgFtrVersion >= 1800 && matches == 2) flag = 2;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      // Vertices and interval are copied after a new lookup, so the loop below does not read
      // through e while JkEdgeMkRefine runs.
      const int vtx[2] = {e->vertices[0], e->vertices[1]};
      const double range[2] = {e->interval[0], e->interval[1]};
      // A closed edge has both ends at the vertex and gives two entities: an interval of 0 to 5
      // yields params 0 and 5, with the same use and flag.
      for (int k = 0; k < 2; ++k) {
        if (vtx[k] != vertex) continue;
        JsGeomEnt* ent = nullptr;
        if (JkMemAlloc(sizeof(JsGeomEnt), &ent) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
        InitEnt(ent);
        // Stored before it is refined, so that out releases the entity if JkEdgeMkRefine fails.
        out.ents.push_back(ent);
        if (int st = JkEdgeMkRefine(tt, edge, ent)) return st;
        // Set after JkEdgeMkRefine, so the chosen use stands whatever that call put in these
        // fields.
        ent->id = taken.b;
        ent->id2 = taken.a;
        out.params.push_back(range[k]);
        out.flags.push_back(flag);
      }
    }
    const size_t n = out.ents.size();
    if (n == 0) return 0;
    double* p = nullptr;
    JsGeomEnt** e = nullptr;
    int* f = nullptr;
    // The allocations stop at the first failure and f is the last, so only p and e can need
    // freeing.
    if (JkMemAlloc(sizeof(double) * n, &p) != 0 || JkMemAlloc(sizeof(JsGeomEnt*) * n, &e) != 0 ||
        JkMemAlloc(sizeof(int) * n, &f) != 0) {
      if (p) JkMemFree(&p);
      if (e) JkMemFree(&e);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    for (size_t i = 0; i < n; ++i) {
      p[i] = out.params[i];
      e[i] = out.ents[i];
      f[i] = out.flags[i];
    }
    // The entities now belong to the array handed to the caller; without this the destructor of
    // out would free them as well.
    out.ents.clear();
    *count = static_cast<int>(n);
    *params = p;
    *ents = e;
    *flags = f;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
