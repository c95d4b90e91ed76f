// Shapes and shells of a topology table: making them, linking a shell into a
// shape's chain and finding the first shape.
#include "core/JkMem.h"
#include "table/TopTabObjInit.h"
#include "table/ShellChain.h"
#include "table/TopTabLife.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"

int JkShapeMk(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeMk");
  if (!tt->tbl_shape) {
    int st = JkTopTabResiz(1, 1, 0, 1, 4, 4, 1, 10, tt);
    if (st != 0) return st;
  }
  JsShape rec{};
  JkTopTabObjInit(JK_TT_SHAPE, JK_TT_ADDED, &rec);
  int idx = tt->tbl_shape->count;
  int st = JkTtSet(tt->tbl_shape, idx, &rec);
  if (st != 0) return st;
  *shape = idx;
  return 0;
}

namespace {

constexpr const char* kAddOp = "JkShlAddToShp";

// Whether shell sits in the chain of a shape other than except (-1: of any).
int InAChain(JsApplTopTable* tt, int except, int shell, bool* found) {
  *found = false;
  for (int i = 0; i < JkTtCount(tt->tbl_shape) && !*found; ++i) {
    if (i == except) continue;
    JsShape* other = nullptr;
    int st = JkTtGetPtr(tt->tbl_shape, i, &other);
    if (st != 0) return st;
    st = ShlChainWalk(tt->tbl_shell, other->shl_indx, kAddOp, [&](int idx, JsShell*) {
      *found = idx == shell;
      return *found;
    });
    if (st != 0) return st;
  }
  return 0;
}

// A shell belongs to one shape. It may join the shape's chain when it sits
// in no other shape's chain and the shells it links to, which come along
// (its own shl_nxt is kept), sit in no chain at all: in another they would
// join two chains, in this one close a cycle. A deleted shell is refused.
int MayJoin(JsApplTopTable* tt, int shape, int shell, const JsShell* added) {
  if (added->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, kAddOp);
  bool found = false;
  int st = InAChain(tt, shape, shell, &found);
  if (st != 0) return st;
  int inner = 0;
  if (!found) {
    st = ShlChainWalk(tt->tbl_shell, added->shl_nxt, kAddOp, [&](int idx, JsShell*) {
      inner = InAChain(tt, -1, idx, &found);
      return inner != 0 || found;
    });
    if (st != 0) return st;
    if (inner != 0) return inner;
  }
  return found ? TopoErrLog(TOPO_ERR_SHELL_OWNED, kAddOp) : 0;
}

// Links shell into the shape's chain; a fresh shell (just made) is in no
// chain and links to none.
int AddToShape(JsApplTopTable* tt, int shape, int shell, bool fresh);

}  // namespace

int JkShlMk(JsApplTopTable* tt, int mod, int faceCapacity, int shape, int* shell) {
  if (shell) *shell = -1;
  if (!tt || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlMk");
  // What this call makes for a table without shells goes again when the
  // shell cannot be made, so that the table is left as it was.
  const bool madeList = !tt->tbl_shell;
  const bool madeXref = !tt->fc_xref;
  auto undo = [&](int st) {
    if (madeList && tt->tbl_shell && tt->tbl_shell->count == 0) JkListDel(&tt->tbl_shell);
    if (madeXref && tt->fc_xref && madeList) {
      JkFcXRefFree(tt->fc_xref);
      JkMemFree(&tt->fc_xref);
    }
    return st;
  };
  if (madeList) {
    int st = JkTopTabResiz(0, 2, 0, 0, 0, 0, 0, 0, tt);
    if (st != 0) return undo(st);
  }
  if (tt->tbl_shell->elemSize != static_cast<int>(sizeof(JsShell))) return JkListSizeError();
  JsShell rec{};
  JkTopTabObjInit(JK_TT_SHELL, mod, &rec);
  int st = JkListMk(2, static_cast<int>(sizeof(JsFace)), faceCapacity, 1, 0, &rec.list_face);
  if (st != 0) return undo(st);
  int idx = tt->tbl_shell->count;
  st = JkTtSet(tt->tbl_shell, idx, &rec);
  if (st != 0) {
    // The record did not make it into the table: its face list is ours.
    JkListDel(&rec.list_face);
    return undo(st);
  }
  *shell = idx;
  // A shape that refuses the shell keeps it out of its tree; the shell stays
  // made, its index handed out, as callers that link it later expect.
  if (shape >= 0) return AddToShape(tt, shape, idx, true);
  return 0;
}

int JkShlAddToShp(JsApplTopTable* tt, int shape, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlAddToShp");
  return AddToShape(tt, shape, shell, false);
}

namespace {

int AddToShape(JsApplTopTable* tt, int shape, int shell, bool fresh) {
  JsShape* shp = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &shp) != 0 || !shp) return 1;
  JsShell* added = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &added) != 0 || !added) return 1;
  if (shp->shl_indx == shell) return 0;
  // Walk to the last shell of the chain; a shell already in it stays where
  // it is. A cyclic chain is refused as it stands, nothing is relinked.
  JsShell* last = nullptr;
  bool linked = false;
  int st = ShlChainWalk(tt->tbl_shell, shp->shl_indx, kAddOp, [&](int idx, JsShell* rec) {
    linked = idx == shell;
    last = rec;
    return linked;
  });
  if (st != 0 || linked) return st;
  if (!fresh && (st = MayJoin(tt, shape, shell, added)) != 0) return st;
  if (!last) {
    shp->shl_indx = shell;
    JkTtTouch(shp);
    return 0;
  }
  last->shl_nxt = shell;
  JkTtTouch(last);
  return 0;
}

}  // namespace

int JkFirstShp(JsApplTopTable* tt, int* shape) {
  if (!tt || !shape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFirstShp");
  if (tt->tbl_shape) {
    for (int i = 0; i < tt->tbl_shape->count; ++i) {
      JsShape* rec = nullptr;
      int st = JkTtGetPtr(tt->tbl_shape, i, &rec);
      if (st != 0) return st;
      if (rec->mod != JK_TT_DELETED) {
        *shape = i;
        return 0;
      }
    }
  }
  int st = JkTopTabResiz(1, 1, 1, 1, 1, 1, 100, 100, tt);
  if (st != 0) return st;
  int made = -1;
  st = JkShapeMk(tt, &made);
  if (st != 0) return st;
  *shape = made;
  return 0;
}
