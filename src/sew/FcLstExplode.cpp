// Face-list explode: the grouping, then per group the cut, the new shell and
// the move (or the copy), then the removal of emptied shells.
#include "sew/FcLstExplode.h"

#include <set>
#include <utility>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "query/EdgGtShape.h"
#include "query/FaceLim.h"
#include "query/ShellTree.h"
#include "sew/FaceMoveShell.h"
#include "sew/FclstEdges.h"
#include "sew/GroupAdjFcs.h"
#include "sew/ShlCopy.h"
#include "sew/ShlMerge.h"
#include "sew/ShlSplit.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TopTabTxn.h"

namespace {

// From this version a seam is cut when its two pre-images lie in different
// loops; below it the copy position counter is raised per copied group.
constexpr int kSeamCutVersion = 1900;
constexpr int kCpyPosVersion = 1610;

// The faces in groups, and the edges the groups are cut at.
struct Groups {
  std::vector<std::vector<JsXRef2>> faces;
  std::vector<int> edges;
};

int Ints(JsListObj* list, std::vector<int>* out) {
  for (int i = 0; i < JkTtCount(list); ++i) {
    int v = -1;
    if (int st = JkListGet(list, i, &v)) return st;
    out->push_back(v);
  }
  return 0;
}

int MakeGroups(int mode, int n, const JsXRef2* faces, JsApplTopTable* tt, Groups* g) {
  if (mode == 1 || mode == 3) {
    const std::vector<JsXRef2> in(faces, faces + n);
    return JkGroupAdjFcs(in, tt, mode == 3 ? 1 : 0, 0, 0, g->faces, g->edges);
  }
  for (int i = 0; i < n; ++i) g->faces.push_back({faces[i]});
  JsListObj* all = nullptr;
  JsListObj* bndry = nullptr;
  JsListObj* shared = nullptr;
  JsListObj* lone = nullptr;
  int st = FclstGetEdges(tt, n, faces, &all, &bndry, &shared, &lone);
  if (st == 0) st = Ints(all, &g->edges);
  JkListDel(&all);
  JkListDel(&bndry);
  JkListDel(&shared);
  JkListDel(&lone);
  return st;
}

// Whether the edge is cut: not a seam, or from the seam version on a seam
// whose two pre-images lie in different loops.
int IsCut(JsApplTopTable* tt, int edge, bool* cut) {
  JsEdge* ed = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &ed)) return st;
  *cut = true;
  if (ed->type != JK_EDG_SEAM) return 0;
  *cut = false;
  if (JgFtrVersion < kSeamCutVersion || JkTtCount(ed->list_img) != 2) return 0;
  JsXRef2 r0{-1, -1}, r1{-1, -1};
  if (int st = JkListGet(ed->list_img, 0, &r0)) return st;
  if (int st = JkListGet(ed->list_img, 1, &r1)) return st;
  *cut = r0.a != r1.a;
  return 0;
}

// Moves one group out of its shell s into a new shell.
int MoveGroup(JsApplTopTable* tt, int s, const std::vector<JsXRef2>& group, const std::vector<int>& edges,
              int* newShell) {
  for (int e : edges) {
    int es = -1;
    if (JkEdgGtShlIndx(tt, e, &es) != 0 || es != s) continue;
    bool cut = false;
    if (int st = IsCut(tt, e, &cut)) return st;
    if (!cut) continue;
    if (int st = ShlSpltAtEdge(tt, s, e)) return st;
  }
  int ns = -1;
  if (int st = JkShlMk(tt, JK_TT_ADDED, static_cast<int>(group.size()), -1, &ns)) return st;
  *newShell = ns;
  // Both records are fetched after the append, which may move the list.
  JsShell* old = nullptr;
  JsShell* rec = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, s, &old)) return st;
  if (int st = JkTtGetPtr(tt->tbl_shell, ns, &rec)) return st;
  rec->shl_nxt = old->shl_nxt;
  old->shl_nxt = ns;
  JkTtTouch(old);
  rec->spare_idx[1] = old->spare_idx[1];
  if (old->is_blanked != 0) rec->is_blanked = 1;
  for (const JsXRef2& f : group) {
    int nf = -1;
    if (int st = JkFaceMoveShell(tt, &f, ns, &nf)) return st;
  }
  if (int st = JkShlSetBndBox(tt, ns)) return st;
  if (int st = JkShlSetClsdFlg(tt, ns)) return st;
  return ShlDtchAtVrtx(tt, ns, 1);
}

int Explode(int copy, int copyArg, JsApplTopTable* tt, const Groups& g, int* out) {
  const int ng = static_cast<int>(g.faces.size());
  for (int i = 0; i < ng; ++i) {
    const std::vector<JsXRef2>& group = g.faces[i];
    const int s = group.front().a;
    if (!copy) {
      if (int st = MoveGroup(tt, s, group, g.edges, &out[i])) return st;
    } else {
      if (int st = SelShlCpy(copyArg, s, static_cast<int>(group.size()), group.data(), tt, &out[i], tt)) return st;
      if (JgFtrVersion < kCpyPosVersion) ++JgTopoFcCpyPosCode;
    }
  }
  for (int i = 0; i < ng; ++i) {
    if (int st = JkShlDelChk(tt, g.faces[i].front().a, nullptr)) return st;
  }
  return 0;
}

}  // namespace

int JkFcLstExplode(int mode, int copy, int copyArg, int n, const JsXRef2* faces, JsApplTopTable* tt, int* count,
                   int** shells) {
  const char* op = "JkFcLstExplode";
  try {
    if (!count || !shells) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *count = 0;
    *shells = nullptr;
    if (n <= 0 || !faces) return 0;
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < n; ++i) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, faces[i].a, faces[i].b, nullptr, &fc) != 0 || !fc || fc->mod == JK_TT_DELETED)
        return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      // A face named twice would seed a second group whose shell stays empty.
      if (!seen.insert({faces[i].a, faces[i].b}).second) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      // A copy joins its source shell's chain: its vertices' shape must be
      // the one that holds the shell.
      if (copy) {
        int owner = -1;
        if (JkShlGtShape2(tt, faces[i].a, &owner) != 0) return 1;
        if (owner != copyArg) return TopoErrLog(TOPO_ERR_SHELL_OWNED, op);
      }
    }
    Groups g;
    if (int st = MakeGroups(mode, n, faces, tt, &g)) return st;
    const int ng = static_cast<int>(g.faces.size());
    int* out = nullptr;
    if (JkMemAlloc(sizeof(int) * ng, &out) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    for (int i = 0; i < ng; ++i) out[i] = -1;
    JkTopTabTxn txn(tt);
    if (txn.Begin() != 0) {
      JkMemFree(&out);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    int st = 0;
    try {
      st = Explode(copy, copyArg, tt, g, out);
    } catch (...) {
      st = DbErrCaught(op);
    }
    if (st != 0) {
      txn.Rollback();
      JkMemFree(&out);
      return st;
    }
    *count = ng;
    *shells = out;
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
