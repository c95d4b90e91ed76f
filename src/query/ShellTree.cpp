// Shape and shell tree queries: the shells of a tree, the shape or top-level
// shell that holds a loop or a shell, and attaching a shell to a shape.
#include "query/ShellTree.h"

#include "query/EdgGtShape.h"
#include "query/TtFilter.h"
#include "table/NestWalk.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

int Append(JsListObj* list, int v) {
  if (list->elemSize != static_cast<int>(sizeof(int32_t))) return JkListSizeError();
  return JkListSet(list, list->count, &v);
}

// Whether the tree from start (the shell, its shl_in subtree, its shl_nxt
// chain) holds want. visits bounds the walk on a damaged, cyclic tree; with
// stopAtDeleted a DELETED shell ends the part of the walk that reaches it.
int TreeHolds(JsListObj* shells, int start, int want, int* visits, bool* found, const char* op,
              bool stopAtDeleted = false) {
  for (int cur = start; cur >= 0 && !*found;) {
    if (--*visits < 0) return TopoErrLog(TOPO_ERR_SHELL_TREE, op);
    JsShell* s = nullptr;
    if (stopAtDeleted) {
      int st = JkTtGetPtr(shells, cur, &s);
      if (st != 0) return st;
      if (s->mod == JK_TT_DELETED) return 0;
    }
    if (cur == want) {
      *found = true;
      return 0;
    }
    int st = JkTtGetPtr(shells, cur, &s);
    if (st != 0) return st;
    if (s->shl_in >= 0) {
      st = TreeHolds(shells, s->shl_in, want, visits, found, op, stopAtDeleted);
      if (st != 0 || *found) return st;
    }
    cur = s->shl_nxt;
  }
  return 0;
}

// The first live shape whose tree holds the shell: *shape its index or -1.
// 0, or the status of a failing lookup or a cyclic tree (*shape -1).
int ShapeHolding(JsApplTopTable* tt, int shell, const char* op, bool stopAtDeleted, int* shape) {
  *shape = -1;
  for (int i = 0; i < JkTtCount(tt->tbl_shape); ++i) {
    JsShape* shp = nullptr;
    int st = JkTtGetPtr(tt->tbl_shape, i, &shp);
    if (st != 0) return st;
    if (shp->mod == JK_TT_DELETED || shp->shl_indx < 0) continue;
    int visits = JkTtCount(tt->tbl_shell);
    bool found = false;
    if ((st = TreeHolds(tt->tbl_shell, shp->shl_indx, shell, &visits, &found, op, stopAtDeleted)) != 0) return st;
    if (found) {
      *shape = i;
      return 0;
    }
  }
  return 0;
}

// The subtree listing of ShlGetShls2. seen marks the shells listed by this
// walk: a shell met twice means a cyclic tree.
struct ShlLister {
  JsListObj* shells;
  JsTtfFilter* filter;
  JsListObj* list;
  const char* op;
  bool failOnCycle;  // else a shell met again ends the chain that reached it
  ttwalk::Marks seen;
};

int ListInner(ShlLister& c, const JsShell* rec, int depth);

// Appends shell when it passes the filter; *passed tells whether it did.
int ListOne(ShlLister& c, int shell, JsShell** rec, bool* passed) {
  *passed = false;
  if (JkTtGetPtr(c.shells, shell, rec) != 0) return 1;
  int reject = 0;
  if (JkTtfTestShl(c.filter, *rec, &reject) != 0) return 1;
  if (reject) return 0;
  if (!c.seen.Mark(shell)) return c.failOnCycle ? TopoErrLog(TOPO_ERR_SHELL_TREE, c.op) : 0;
  if (Append(c.list, shell) != 0) return 1;
  *passed = true;
  return 0;
}

int ListTree(ShlLister& c, int shell, int depth) {
  if (depth > ttwalk::kMaxNestDepth) return TopoErrLog(TOPO_ERR_SHELL_TREE, c.op);
  JsShell* s = nullptr;
  bool passed = false;
  if (ListOne(c, shell, &s, &passed) != 0) return 1;
  if (!passed) return 0;
  const int first = c.list->count;
  if (c.list->count >= c.shells->count) return 0;
  for (JsShell* cur = s;;) {
    int nxt = -1;
    JkTtfGetShlNxt(c.filter, cur, &nxt);
    if (nxt < 0) break;
    if (ListOne(c, nxt, &cur, &passed) != 0) return 1;
    if (!passed || c.list->count >= c.shells->count) break;
  }
  for (int pos = c.list->count - 1; pos >= first; --pos) {
    int sibIdx = -1;
    JsShell* sib = nullptr;
    if (JkListGet(c.list, pos, &sibIdx) != 0 || JkTtGetPtr(c.shells, sibIdx, &sib) != 0) return 1;
    if (ListInner(c, sib, depth) != 0) return 1;
  }
  if (JkTtGetPtr(c.shells, shell, &s) != 0) return 1;
  return ListInner(c, s, depth);
}

// The nested shells of rec, the filter's depth counter restored afterwards.
int ListInner(ShlLister& c, const JsShell* rec, int depth) {
  const int noted = c.filter ? c.filter->shl.depth : -1;
  int in = -1;
  JkTtfGetShlIn(c.filter, rec, &in);
  int st = in >= 0 ? ListTree(c, in, depth + 1) : 0;
  if (c.filter && noted >= 0) c.filter->shl.depth = noted;
  return st;
}

// Whether target is root or nested below it (root's siblings left out).
int HasShl(JsListObj* shells, int cur, int target, int* visits, bool top, int* has) {
  while (cur >= 0 && !*has) {
    if (--*visits < 0) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlHasShl");
    JsShell* s = nullptr;
    int st = JkTtGetPtr(shells, cur, &s);
    if (st != 0) return st;
    if (s->mod == JK_TT_DELETED) return top ? 1 : 0;
    if (cur == target) {
      *has = 1;
      return 0;
    }
    if (s->shl_in >= 0 && (st = HasShl(shells, s->shl_in, target, visits, false, has)) != 0) return st;
    if (top) break;
    cur = s->shl_nxt;
  }
  return 0;
}

int ListShells(JsListObj* shells, int shell, JsTtfFilter* filter, JsListObj* list, const char* op, bool failOnCycle) {
  if (!shells || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  ShlLister c{shells, filter, list, op, failOnCycle, ttwalk::Marks(JkTtCount(shells))};
  if (!c.seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  return ListTree(c, shell, 0);
}

}  // namespace

int ShlGetShls2(JsListObj* shells, int shell, JsTtfFilter* filter, JsListObj* list) {
  return ListShells(shells, shell, filter, list, "ShlGetShls2", true);
}

int ShlGetShls(JsListObj* shells, int shell, JsListObj* list) {
  return ListShells(shells, shell, nullptr, list, "ShlGetShls", false);
}

int JkShlGetShls2(JsApplTopTable* tt, int shell, JsTtfFilter* filter, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetShls2");
  const bool made = *list == nullptr;
  if (made && ttutil::IntListMk(10, 10, list) != 0) return 1;
  const int st = ShlGetShls2(tt->tbl_shell, shell, filter, *list);
  if (st != 0 && made) JkListDel(list);
  return st != 0 ? 1 : 0;
}

int JkShlGetShls(JsApplTopTable* tt, int shell, JsListObj** list) {
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetShls");
  return JkShlGetShls2(tt, shell, nullptr, list);
}

int JkShlHasShl(JsApplTopTable* tt, int shell, int target, int* has) {
  if (has) *has = 0;
  if (!tt || !has) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlHasShl");
  if (target < 0) return 0;
  int visits = JkTtCount(tt->tbl_shell);
  return HasShl(tt->tbl_shell, shell, target, &visits, true, has);
}

int JkShlGetTopShl(JsApplTopTable* tt, int shell, int* top) {
  if (top) *top = -1;
  if (!tt || !top) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetTopShl");
  if (shell < 0 || JkTtCount(tt->tbl_shape) == 0 || !tt->tbl_shell) return 1;
  for (int i = 0; i < tt->tbl_shape->count; ++i) {
    JsShape* shp = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, i, &shp) != 0) return 1;
    if (shp->mod == JK_TT_DELETED) continue;
    int failed = 0;
    const int st = ShlChainWalk(tt->tbl_shell, shp->shl_indx, "JkShlGetTopShl", [&](int t, JsShell* rec) {
      if (rec->mod == JK_TT_DELETED) return true;
      int has = 0;
      if (JkShlHasShl(tt, t, shell, &has) != 0) {
        failed = 1;
        return true;
      }
      if (has) *top = t;
      return has != 0;
    });
    if (st != 0 || failed) {
      *top = -1;
      return 1;
    }
    if (*top >= 0) return 0;
  }
  return 1;
}

int JkShlFindShape(JsApplTopTable* tt, int shell, int* shape) {
  if (shape) *shape = 0;
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlFindShape");
  return ShapeHolding(tt, shell, "JkShlFindShape", true, shape) != 0 ? 1 : 0;
}

int JkShlGtShape2(JsApplTopTable* tt, int shell, int* shape) {
  if (shape) *shape = -1;
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGtShape2");
  return ShapeHolding(tt, shell, "JkShlGtShape2", false, shape) != 0 ? 1 : 0;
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
  if ((st = ShapeHolding(tt, shell, "JkShlGtShape", false, shape)) != 0) return st;
  return *shape >= 0 ? 0 : 1;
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
    const int walked = ttwalk::TreeWalk<ttwalk::LoopLinks>(
        tt->tbl_loop, fc->lp_indx, &loops,
        [&](int, JsLoop* lp) {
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
        },
        &stopped, 0);
    *st = err != 0 ? err : walked;
    if (*st != 0 || open) return 0;
  }
  return 1;
}
