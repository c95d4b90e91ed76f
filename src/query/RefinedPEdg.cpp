// Refined pre-edges of loops and faces, and slit recognition.
#include "query/RefinedPEdg.h"

#include <unordered_set>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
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
  if (rej) return 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (int st = JkTtfTestPe(filter, pe, &rej)) return st;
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
    if (loop < 0 || !seen.insert(loop).second) continue;
    if (int st = RpLoopPairs(tt, loop, nullptr, out)) return st;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    stack.push_back(lp->lp_in);
    stack.push_back(lp->lp_nxt);
  }
  return 0;
}

void InitEnt(JsGeomEnt* e) {
  *e = {};
  e->kind = JK_ENT_CURVE;
  e->id = -1;
  e->id2 = -1;
}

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
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) return false;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 img{};
      if (JkListGet(e->list_img, i, &img) != 0) return false;
      if (img.a != pair->a || img.b == pair->b) continue;
      JsPreEdge* other = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, img.b, &other) != 0) continue;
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
        if (e->type == JK_EDG_STD && JkLoopPEdgIsSlit(tt, &p)) continue;
      }
      JsGeomEnt& ent = arr[filled];
      int st = 0;
      if (refine) {
        st = JkPEdgMkRefine(tt, p.b, p.a, srf, &ent);
      } else {
        st = JkPEdgGetCrv2d(tt, p.b, p.a, &ent.crv);
        ent.srf = srf;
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
    for (int i = 0; i < n; ++i) out[i] = list[static_cast<size_t>(i)];
    if (JkMemAlloc(sizeof(JsGeomEnt) * list.size(), &arr) != 0) {
      JkMemFree(&out);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    for (int i = 0; i < n; ++i) InitEnt(&arr[i]);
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
