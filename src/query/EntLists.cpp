// Collectors of the vertices of a loop, the loops of a face and the edges of
// a shell.
#include "query/EntLists.h"

#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "query/EntAsoc.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

// fn(face index, its edges) for every live face of the shell, in face order;
// the first non-zero status ends the walk.
template <class Fn>
int EachLiveFaceEdges(JsApplTopTable* tt, int shell, Fn fn) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  JsListObj* edges = nullptr;
  int st = 0;
  for (int f = 0; st == 0 && f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if ((st = JkFaceGet(tt, shell, f, &shl, &fc)) != 0) break;
    if (fc->mod == JK_TT_DELETED) continue;
    if ((st = JkFaceGetEdges(tt, shell, f, &edges)) != 0) break;
    for (int k = 0; st == 0 && k < JkTtCount(edges); ++k) {
      int edge = -1;
      if ((st = JkListGet(edges, k, &edge)) == 0) st = fn(f, edge);
    }
  }
  JkListDel(&edges);
  return st;
}

// The shell's edges by mode 1 or 2, face by face.
int EdgesByFace(JsApplTopTable* tt, int shell, int mode, JsListObj* out) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  if (mode == JK_SHL_EDGES_OPEN && shl->open_flag == 0) return 0;
  return EachLiveFaceEdges(tt, shell, [&](int f, int edge) {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (!e->list_img) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetEdges");
    const int n = e->list_img->count;
    bool take = n < 2;
    if (mode == JK_SHL_EDGES_BY_FACE && !take) {
      take = true;
      for (int i = 0; i < n && take; ++i) {
        JsXRef2 img{};
        JsLoop* lp = nullptr;
        if (int st = JkListGet(e->list_img, i, &img)) return st;
        if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
        if (lp->face_indx.a == shell && lp->face_indx.b < f) take = false;
      }
    }
    return take ? JkListSet(out, out->count, &edge) : 0;
  });
}

// The loops of the tree from loop chosen by mode, appended to out: a loop,
// then the rest of its level with what they hold, then what it holds itself
// (mode 0 turns into mode 2 below the top level; mode 1 does not go down). A
// DELETED loop ends its branch. The walk keeps its own stack and refuses a
// loop met twice, so a damaged tree neither loops nor exhausts the stack.
int CollectLoopTree(JsApplTopTable* tt, int loop, int mode, JsListObj* out) {
  struct Task {
    int loop;
    int mode;
  };
  std::vector<Task> stack{{loop, mode}};
  ttwalk::Marks seen(JkTtCount(tt->tbl_loop));
  if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkFaceGetLps");
  while (!stack.empty()) {
    const Task t = stack.back();
    stack.pop_back();
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, t.loop, &lp) != 0) return 1;
    if (!seen.Mark(t.loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceGetLps");
    if (lp->mod == JK_TT_DELETED) continue;
    if (t.mode == JK_FACE_LPS_OUTER || t.mode == JK_FACE_LPS_ALL) {
      if (int st = JkListSet(out, out->count, &t.loop)) return st;
    }
    // Pushed in reverse: the nested loops are taken after the rest of the level.
    if (lp->lp_in >= 0 && t.mode != JK_FACE_LPS_OUTER)
      stack.push_back({lp->lp_in, t.mode == JK_FACE_LPS_INNER ? JK_FACE_LPS_ALL : t.mode});
    if (lp->lp_nxt >= 0) stack.push_back({lp->lp_nxt, t.mode});
  }
  return 0;
}

// The face {shell, face} for a loop listing: 0 with *face set, 0 with *face
// null when the shell or face is DELETED, 1 when either cannot be fetched.
int LiveFaceForLoops(JsApplTopTable* tt, int shell, int face, JsFace** fcOut) {
  *fcOut = nullptr;
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  if (shl->mod == JK_TT_DELETED) return 0;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0) return 1;
  if (JkFaceGetMod(fc) != JK_TT_DELETED) *fcOut = fc;
  return 0;
}

}  // namespace

int JkFaceGetLps(JsApplTopTable* tt, int shell, int face, int mode, int** loops, int* count) {
  if (loops) *loops = nullptr;
  if (count) *count = 0;
  if (!tt || !loops || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetLps");
  JsFace* fc = nullptr;
  if (LiveFaceForLoops(tt, shell, face, &fc) != 0) return 1;
  if (!fc) return 0;
  JsListObj* scratch = nullptr;
  if (ttutil::IntListMk(1, 1, &scratch) != 0) return 1;
  int st = fc->lp_indx >= 0 ? CollectLoopTree(tt, fc->lp_indx, mode, scratch) : 0;
  if (st == 0 && scratch->count > 0) {
    int n = 0;
    int* arr = nullptr;
    st = JkListCnvrtArr(4, scratch, &n, &arr);
    if (st == 0) {
      *loops = arr;
      *count = n;
    }
  }
  JkListDel(&scratch);
  return st != 0 ? 1 : 0;
}

int FaceGetLoops(JsApplTopTable* tt, int shell, int face, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceGetLoops");
  if (!*list && ttutil::IntListMk(1, 1, list) != 0) return 1;
  JsFace* fc = nullptr;
  if (LiveFaceForLoops(tt, shell, face, &fc) != 0) return 1;
  if (!fc || fc->lp_indx < 0) return 0;
  return CollectLoopTree(tt, fc->lp_indx, JK_FACE_LPS_ALL, *list) != 0 ? 1 : 0;
}

int JkLoopGetVtx(JsApplTopTable* tt, int loop, JsListObj** list) {
  const char* op = "JkLoopGetVtx";
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!*list) {
    if (int st = JkListMk(0, 4, 100, 100, 0, list)) return st;
  }
  if ((*list)->kind != 0 || (*list)->elemSize != 4) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  int n = 0;
  JsPreEdge* pes = nullptr;
  if (int st = JkLoopGetPEdgs(JK_LPPE_COPIES, tt, loop, &n, reinterpret_cast<void**>(&pes))) return st;
  int st = 0;
  for (int k = 0; st == 0 && k < n; ++k) {
    JsEdge* e = nullptr;
    if (pes[k].edg_indx < 0) {
      st = TopoErrLog(TOPO_ERR_BAD_ARG, op);
      break;
    }
    if ((st = JkTtGetPtr(tt->tbl_edge, pes[k].edg_indx, &e)) != 0) break;
    for (int v : e->vertices) {
      int have = 0;
      if (v >= 0 && JkListGet(*list, v, &have) != 0) st = JkListSet(*list, v, &v);
      if (st != 0) break;
    }
  }
  JkMemFree(&pes);
  return st;
}

int JkShlGetEdges(JsApplTopTable* tt, int shell, int mode, JsListObj** list) {
  const char* op = "JkShlGetEdges";
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!*list) {
    if (int st = ttutil::IntListMk(10, 10, list)) return st;
  }
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  if (shl->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (JkTtCount(shl->list_face) == 0) return 0;
  if (mode != JK_SHL_EDGES_ALL) return EdgesByFace(tt, shell, mode, *list);
  JsListObj* keyed = nullptr;
  int st = JkListMk(0, 4, 5, 5, 0, &keyed);
  if (st == 0) st = EachLiveFaceEdges(tt, shell, [&](int, int edge) { return JkListSet(keyed, edge, &edge); });
  if (st == 0) st = HashConvertList(keyed, list);
  JkListDel(&keyed);
  return st;
}

int JkFaceGetVtxs(JsApplTopTable* tt, int face, int shell, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetVtxs");
  try {
    if (*list) {
      if (JkListReset(*list) != 0 || JkListConvert(0, *list) != 0) return 1;
    } else if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 100, 100, 0, list) != 0) {
      return 1;
    }
    const JsXRef2 ref{shell, face};
    if (JkTopTabGetAsoc(tt, JK_TT_FACE, &ref, JK_TT_VERTEX, *list) != 0) return 1;
    return JkListConvert(2, *list) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkFaceGetVtxs");
  }
}
