// Shape and shell tree queries: the shells of a tree, the shape that holds a
// loop or a shell, and attaching a shell to a shape.
#include "query/ShellTree.h"

#include "query/EdgGtShape.h"
#include "table/NestWalk.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"

namespace {

int Append(JsListObj* list, int v) {
  if (list->elemSize != static_cast<int>(sizeof(int32_t))) return JkListSizeError();
  return JkListSet(list, list->count, &v);
}

// Whether the tree from start (the shell, its shl_in subtree, its shl_nxt
// chain) holds want. visits bounds the walk on a damaged, cyclic tree.
int TreeHolds(JsListObj* shells, int start, int want, int* visits, bool* found) {
  for (int cur = start; cur >= 0 && !*found;) {
    if (--*visits < 0) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlGtShape");
    if (cur == want) {
      *found = true;
      return 0;
    }
    JsShell* s = nullptr;
    int st = JkTtGetPtr(shells, cur, &s);
    if (st != 0) return st;
    if (s->shl_in >= 0) {
      st = TreeHolds(shells, s->shl_in, want, visits, found);
      if (st != 0 || *found) return st;
    }
    cur = s->shl_nxt;
  }
  return 0;
}

}  // namespace

int ShlGetShls(JsListObj* shells, int shell, JsListObj* list) {
  if (!shells || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlGetShls");
  JsShell* s = nullptr;
  if (JkTtGetPtr(shells, shell, &s) != 0) return 1;
  if (s->mod == JK_TT_DELETED) return 0;
  if (Append(list, shell) != 0) return 1;
  const int first = list->count;
  if (list->count >= shells->count) return 0;
  for (int nxt = s->shl_nxt; nxt >= 0;) {
    JsShell* sib = nullptr;
    if (JkTtGetPtr(shells, nxt, &sib) != 0) return 1;
    if (sib->mod == JK_TT_DELETED) break;
    if (Append(list, nxt) != 0) return 1;
    if (list->count >= shells->count) break;
    nxt = sib->shl_nxt;
  }
  const int end = list->count;
  for (int pos = end - 1; pos >= first; --pos) {
    int sibIdx = -1;
    if (JkListGet(list, pos, &sibIdx) != 0) return 1;
    JsShell* sib = nullptr;
    if (JkTtGetPtr(shells, sibIdx, &sib) != 0) return 1;
    if (sib->shl_in >= 0 && ShlGetShls(shells, sib->shl_in, list) != 0) return 1;
  }
  if (JkTtGetPtr(shells, shell, &s) != 0) return 1;
  if (s->shl_in >= 0 && ShlGetShls(shells, s->shl_in, list) != 0) return 1;
  return 0;
}

int JkLpGtShape(JsApplTopTable* tt, int loop, int* shape) {
  if (shape) *shape = -1;
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpGtShape");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) return 1;
  for (int i = 0; i < lp->list_uvcv->count; ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
    int s = -1;
    if (JkEdgGtShape(tt, pe->edg_indx, &s) == 0 && s >= 0) {
      *shape = s;
      return 0;
    }
  }
  return 1;
}

int JkShlGtShape(JsApplTopTable* tt, int shell, int* shape) {
  if (shape) *shape = -1;
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGtShape");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  if (!shl->list_face) return 1;
  for (int i = 0; i < shl->list_face->count; ++i) {
    JsFace* fc = nullptr;
    st = JkTtGetPtr(shl->list_face, i, &fc);
    if (st != 0) return st;
    if (fc->mod == JK_TT_DELETED || fc->lp_indx < 0) continue;
    int s = -1;
    if (JkLpGtShape(tt, fc->lp_indx, &s) == 0 && s >= 0) {
      *shape = s;
      return 0;
    }
  }
  for (int i = 0; i < JkTtCount(tt->tbl_shape); ++i) {
    JsShape* shp = nullptr;
    st = JkTtGetPtr(tt->tbl_shape, i, &shp);
    if (st != 0) return st;
    if (shp->mod == JK_TT_DELETED) continue;
    int visits = JkTtCount(tt->tbl_shell);
    bool found = false;
    st = TreeHolds(tt->tbl_shell, shp->shl_indx, shell, &visits, &found);
    if (st != 0) return st;
    if (found) {
      *shape = i;
      return 0;
    }
  }
  return 1;
}

int JkShpAtchShl(JsApplTopTable* tt, int shape, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpAtchShl");
  JsShape* shp = nullptr;
  int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  if (shp->shl_indx < 0) {
    shp->shl_indx = shell;
    JkTtTouch(shp);
    return 0;
  }
  JsShell* last = nullptr;
  st = ShlChainLast(tt->tbl_shell, shp->shl_indx, "JkShpAtchShl", &last);
  if (st != 0) return st;
  last->shl_nxt = shell;
  JkTtTouch(last);
  return 0;
}

int JkShlIsClsd(JsApplTopTable* tt, int shell, int* status) {
  int dummy = 0;
  int* st = status ? status : &dummy;
  *st = 0;
  if (!tt) {
    *st = TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlIsClsd");
    return 0;
  }
  JsShell* shl = nullptr;
  if ((*st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) != 0) return 0;
  if (shl->mod == JK_TT_DELETED) {
    *st = 1;
    return 0;
  }
  if (!shl->list_face) return 0;
  ttwalk::Marks loops(JkTtCount(tt->tbl_loop));
  if (!loops.ok()) {
    *st = 1;
    return 0;
  }
  for (int f = 0; f < shl->list_face->count; ++f) {
    JsFace* fc = nullptr;
    if ((*st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return 0;
    if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
    bool open = false;
    bool stopped = false;
    int err = 0;
    const int walked = ttwalk::TreeWalk<ttwalk::LoopLinks>(tt->tbl_loop, fc->lp_indx, &loops, [&](int, JsLoop* lp) {
      if (!lp->list_uvcv) {
        err = 1;
        return ttwalk::Visit::kStop;
      }
      for (int p = 0; p < lp->list_uvcv->count; ++p) {
        JsPreEdge* pe = nullptr;
        JsEdge* e = nullptr;
        if ((err = JkTtGetPtr(lp->list_uvcv, p, &pe)) != 0) return ttwalk::Visit::kStop;
        if (pe->mod == JK_TT_DELETED) continue;
        if ((err = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) != 0) return ttwalk::Visit::kStop;
        if (e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN || JkTtCount(e->list_img) >= 2) continue;
        open = true;
        return ttwalk::Visit::kStop;
      }
      return ttwalk::Visit::kGo;
    }, &stopped, 0);
    *st = err != 0 ? err : walked;
    if (*st != 0 || open) return 0;
  }
  return 1;
}
