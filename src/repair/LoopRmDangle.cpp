// The dangling pre-edges of a loop found by the vertex counts of their ends
// and taken out, with the face and shell the loop leaves empty.
#include "repair/LoopRmDangle.h"

#include <vector>

#include "edit/EntDel.h"
#include "query/ShlFaceQry.h"
#include "sew/PEdgEdits.h"
#include "table/TopoErr.h"

namespace {

// The live pre-edges of the loop whose edges are live, with their edges.
struct Use {
  int pe;
  int v0, v1;
};

int LiveUses(JsApplTopTable* tt, JsLoop* lp, std::vector<Use>* uses) {
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &ed) != 0) return 1;
    if (ed->mod == JK_TT_DELETED) continue;
    uses->push_back({i, ed->vertices[0], ed->vertices[1]});
  }
  return 0;
}

// The face (and its shell) a deleted first loop leaves behind.
int DropEmptyFace(JsApplTopTable* tt, int loop, const JsXRef2& ref) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, ref.a, ref.b, &shl, &fc) != 0 || !fc) return 0;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED || lp->mod != JK_TT_DELETED || fc->lp_indx != loop)
    return 0;
  if (const int st = JkFaceDel(tt, &ref, nullptr); st != 0) return st;
  int left = 0;
  if (const int st = JkShlGetNumFace(tt, ref.a, &left); st != 0) return st;
  if (left == 0) return JkShlDel(tt, ref.a);
  if (JkTtGetPtr(tt->tbl_shell, ref.a, &shl) != 0) return 1;
  shl->open_flag = 1;
  JkTtTouch(shl);
  return 0;
}

}  // namespace

int JkHealLpRmDanglePE(JsApplTopTable* tt, int loop, int* removed) {
  if (removed) *removed = 0;
  if (!tt || !removed) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpRmDanglePE");
  try {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    if (lp->mod == JK_TT_DELETED) return 0;
    const JsXRef2 face = lp->face_indx;
    std::vector<Use> uses;
    if (const int st = LiveUses(tt, lp, &uses); st != 0) return st;
    // Ends per vertex, of the loop as it came (a vertex index outside the
    // table counts nothing).
    std::vector<int> count(static_cast<size_t>(JkTtCount(tt->tbl_vrtx)), 0);
    auto inTable = [&](int v) { return v >= 0 && v < static_cast<int>(count.size()); };
    for (const Use& u : uses) {
      for (const int v : {u.v0, u.v1})
        if (inTable(v)) ++count[static_cast<size_t>(v)];
    }
    auto n = [&](int v) { return inTable(v) ? count[static_cast<size_t>(v)] : 0; };
    for (const Use& u : uses) {
      const int a = n(u.v0), b = n(u.v1);
      if (!((a < 2 && b > 2) || (a > 2 && b < 2))) continue;
      if (const int st = JkRmPEdgFromLp(tt, u.pe, loop, 1); st != 0) return st;
      *removed = 1;
    }
    if (*removed) return DropEmptyFace(tt, loop, face);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkHealLpRmDanglePE");
  }
}
