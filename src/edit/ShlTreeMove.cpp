// Moving shells within the shape and shell trees. A move checks everything it
// can before it changes the tree, so that a refused move never leaves a shell
// detached from every tree or a shape deleted under its caller.
#include "edit/ShlTreeMove.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "query/ShellClsfy.h"
#include "query/ShellTree.h"
#include "table/NestWalk.h"
#include "table/ShellChain.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

namespace {

// The live vertices of the faces of the shell and of every shell nested below
// it (the shell's own siblings left out), each once: read before the move
// changes anything. A DELETED shell or loop ends the part of the walk that
// reaches it.
int SubtreeVertices(JsApplTopTable* tt, int shell, std::vector<int>* out) {
  // The shell and loop marks bound the walks below, while the vertex marks let a vertex shared by
  // several edges enter the result only once.
  ttwalk::Marks shells(JkTtCount(tt->tbl_shell));
  ttwalk::Marks loops(JkTtCount(tt->tbl_loop));
  ttwalk::Marks vtxs(JkTtCount(tt->tbl_vrtx));
  if (!shells.ok() || !loops.ok() || !vtxs.ok()) return 1;
  int st = 0;
  auto faces = [&](JsShell* shl) {
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      JsFace* fc = nullptr;
      // The visitor can return only a walk signal, so the failing lookup's status travels out
      // through the captured st.
      if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return ttwalk::Visit::kStop;
      if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
      bool stop = false;
      st = ttwalk::TreeWalk<ttwalk::LoopLinks>(
          tt->tbl_loop, fc->lp_indx, &loops,
          [&](int, JsLoop* lp) {
            if (lp->mod == JK_TT_DELETED || !lp->list_uvcv) return ttwalk::Visit::kSkip;
            for (int p = 0; p < lp->list_uvcv->count; ++p) {
              JsPreEdge* pe = nullptr;
              JsEdge* e = nullptr;
              if ((st = JkTtGetPtr(lp->list_uvcv, p, &pe)) != 0) return ttwalk::Visit::kStop;
              if (pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
              if ((st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) != 0) return ttwalk::Visit::kStop;
              if (e->mod == JK_TT_DELETED) continue;
              for (int v : e->vertices) {
                JsVertex* vx = nullptr;
                if (v < 0) continue;
                if ((st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) != 0) return ttwalk::Visit::kStop;
                if (vx->mod != JK_TT_DELETED && vtxs.Mark(v)) out->push_back(v);
              }
            }
            return ttwalk::Visit::kGo;
          },
          &stop, 0);
      // A walk that stopped without a status still has to end the search, or a partial vertex list
      // would pass for a full one.
      if (st != 0 || stop) return ttwalk::Visit::kStop;
    }
    return ttwalk::Visit::kGo;
  };
  JsShell* root = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_shell, shell, &root)) != 0) return st;
  // The root is handled outside the nested walk, so it is marked by hand before its marks are
  // handed on.
  shells.Mark(shell);
  if (!root->list_face) return 0;
  if (faces(root) == ttwalk::Visit::kStop) return st != 0 ? st : 1;
  if (root->shl_in < 0) return 0;
  bool stopped = false;
  const int walked = ttwalk::TreeWalk<ttwalk::ShellLinks>(
      tt->tbl_shell, root->shl_in, &shells,
      [&](int, JsShell* s) {
        if (s->mod == JK_TT_DELETED || !s->list_face) return ttwalk::Visit::kSkip;
        return faces(s);
      },
      &stopped, 0);
  if (st != 0) return st;
  // A stop that left no status becomes 1, so the caller cannot take an incomplete list for
  // success.
  return stopped ? 1 : walked;
}

int ClsfyWorker(JsApplTopTable* tt, int a, int b, int* relation, int depth);

// Whether the chain from first ends with shell (a bounded walk).
bool ChainEndsWith(JsApplTopTable* tt, int first, int shell) {
  // ShlChainLast gives a record and not an index, so the two are compared by address within the
  // same table. A failed lookup counts as no, which ends the caller's loop.
  JsShell* last = nullptr;
  if (ShlChainLast(tt->tbl_shell, first, "JkShlClsfy", &last) != 0 || !last) return false;
  JsShell* rec = nullptr;
  return JkTtGetPtr(tt->tbl_shell, shell, &rec) == 0 && rec == last;
}

// Hangs the inner shell last in the outer one's nested chain, then calls itself for each earlier
// sibling against the newcomer. Example: shell 1 holds the chain 2, 3 and takes in 5, giving 2, 3,
// 5. If 2 lies in 5, the call on (2, 5) moves 2 below 5 and leaves 3, 5; then 3 is compared with
// 5.
int ClsfyWorker(JsApplTopTable* tt, int a, int b, int* relation, int depth) {
  // Nesting cannot be deeper than the number of shells, so a greater depth means that the links
  // form a cycle.
  if (depth > JkTtCount(tt->tbl_shell)) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlClsfy");
  int st = JkShlInShlChk(tt, a, b, relation);
  if (st != 0 || *relation == 2) return st;
  const int inner = *relation == 1 ? b : a;
  const int outer = *relation == 1 ? a : b;
  // Detaching comes before the outer chain is read: an inner shell already last in that chain
  // would otherwise be linked behind itself. A shell that hangs in no tree yet is accepted.
  st = JkShlDtch(tt, inner, nullptr, nullptr);
  if (st != 0 && st != JK_SHL_NOT_IN_TREE) return st;
  JsShell* out = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_shell, outer, &out)) != 0) return st;
  // With no nested shells there are no siblings to compare, and the inner shell becomes the whole
  // chain.
  if (out->shl_in < 0) {
    out->shl_in = inner;
    JkTtTouch(out);
    return 0;
  }
  JsShell* last = nullptr;
  if ((st = ShlChainLast(tt->tbl_shell, out->shl_in, "JkShlClsfy", &last)) != 0) return st;
  last->shl_nxt = inner;
  JkTtTouch(last);
  const int limit = JkTtCount(tt->tbl_shell);
  int steps = 0;
  for (int s = out->shl_in; s >= 0 && s != inner;) {
    if (++steps > limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, "JkShlClsfy");
    JsShell* rec = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shell, s, &rec)) != 0) return st;
    // The successor is read before the call, because detaching s there resets its shl_nxt to -1.
    const int nxt = rec->shl_nxt;
    // A local relation keeps the sibling results out of the caller's *relation.
    int r = 2;
    if ((st = ClsfyWorker(tt, s, inner, &r, depth + 1)) != 0) return st;
    // If the moved shell went below s, the rest of the chain no longer ends with it, and the
    // remaining siblings need no comparison at this level.
    if (nxt == inner || nxt < 0 || !ChainEndsWith(tt, nxt, inner)) break;
    s = nxt;
  }
  return 0;
}

}  // namespace

int JkShlDtch(JsApplTopTable* tt, int shell, int* shape, int* depth) {
  if (shape) *shape = -1;
  if (depth) *depth = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlDtch");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  int ref = -1, shp = -1, refDepth = -1, linkDepth = -1;
  if ((st = JkShlGetInfo(tt, shell, &ref, &shp, &refDepth, &linkDepth)) != 0) return st;
  if ((st = ShlTreeUnlink(tt, shl, ref, shp, refDepth, linkDepth)) != 0) return st;
  // Cleared only after the unlink, which passes this link on to whatever pointed at the shell.
  shl->shl_nxt = -1;
  JkTtTouch(shl);
  if (shape) *shape = shp;
  if (depth) *depth = refDepth;
  return 0;
}

int ShlTreeMoveShp(JsApplTopTable* tt, int shell, int after, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlTreeMoveShp");
  try {
    const int target = *shape;
    if (after >= 0) {
      int afterShape = -1;
      // The shell after must already hang in the target shape, so a position cannot be combined
      // with a new shape.
      if (target < 0 || after == shell || JkShlGtShape2(tt, after, &afterShape) != 0 || afterShape != target) return 1;
    }
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
    if (shl->mod == JK_TT_DELETED) return 0;
    int ref = -1, oldShape = -1, refDepth = -1, linkDepth = -1;
    if (JkShlGetInfo(tt, shell, &ref, &oldShape, &refDepth, &linkDepth) != 0) return 1;
    if (target >= 0) {
      JsShape* t = nullptr;
      if (JkTtGetPtr(tt->tbl_shape, target, &t) != 0 || t->mod == JK_TT_DELETED) return 1;
    }
    if (after >= 0) {
      JsShell* a = nullptr;
      int inMoved = 0;
      if (JkTtGetPtr(tt->tbl_shell, after, &a) != 0 || a->mod == JK_TT_DELETED) return 1;
      // Inserting behind a shell of the moving subtree would link the tree
      // into itself.
      if (JkShlHasShl(tt, shell, after, &inMoved) != 0 || inMoved) return 1;
    }
    std::vector<int> vtxs;
    // Collected while a failure can still refuse the move with the tree unchanged.
    if (SubtreeVertices(tt, shell, &vtxs) != 0) return 1;
    JsShape* old = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, oldShape, &old) != 0) return 1;
    int newShape = target;
    // The new shape is made after the other checks, so a move they refuse adds no empty shape.
    if (target < 0 && JkShapeMk(tt, &newShape) != 0) return 1;

    if (JkShlDtch(tt, shell, nullptr, nullptr) != 0) return 1;
    // Records are looked up again, since making a shape may have added to the shape table after
    // old was read.
    if (JkTtGetPtr(tt->tbl_shape, oldShape, &old) != 0 || JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
    // The old shape is empty here if the shell was its only top-level one. When it is also the
    // target it stays live, as the shell is linked back in below.
    if (old->shl_indx < 0 && oldShape != newShape) {
      old->mod = JK_TT_DELETED;
      if (old->db_idx >= 0) {
        if (JkDbIdxCntSub(1, old->db_idx, tt) != 0) return 1;
        // Resetting the index keeps the same reference from being released twice.
        old->db_idx = -1;
      }
    }
    for (int v : vtxs) {
      JsVertex* vx = nullptr;
      if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return 1;
      vx->shape_indx = newShape;
      if (JgFtrVersion < 2000) JkTtTouch(vx);
    }
    JsShape* tgt = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, newShape, &tgt) != 0) return 1;
    if (after < 0) {
      // Head insertion: a chain 4, 7 that takes 9 becomes 9, 4, 7.
      shl->shl_nxt = tgt->shl_indx;
      tgt->shl_indx = shell;
      JkTtTouch(tgt);
    } else {
      JsShell* a = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, after, &a) != 0) return 1;
      // Read after the detach, so a shell that already stood right behind after does not get
      // itself as successor. With chain 4, 7 and after 4, shell 9 gives 4, 9, 7.
      shl->shl_nxt = a->shl_nxt;
      a->shl_nxt = shell;
      JkTtTouch(a);
    }
    JkTtTouch(shl);
    *shape = newShape;
    return 0;
  } catch (...) {
    return TopoErrCaught("ShlTreeMoveShp");
  }
}

int JkShlClsfy(JsApplTopTable* tt, int a, int b, int* relation) {
  // Preset to 2, so a call that fails before the comparison reports no nesting.
  if (relation) *relation = 2;
  if (!tt || !relation) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlClsfy");
  try {
    return ClsfyWorker(tt, a, b, relation, 0);
  } catch (...) {
    return TopoErrCaught("JkShlClsfy");
  }
}
