// The copies of whole shells and shapes and of chosen faces of a shell: the
// shell records, their nesting and the labels and attributes of the copied
// faces.
#include <vector>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/ShlTreeMove.h"
#include "query/FaceLim.h"
#include "query/ShellTree.h"
#include "sew/ShlCopy.h"
#include "sew/ShlCopyMarks.h"
#include "table/DbIdx.h"
#include "table/NestWalk.h"
#include "table/TopTabLife.h"
#include "table/TopTabTxn.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtAttr.h"

namespace {

// The shell record of a copy: the source's fields, no faces yet, blanking
// cleared, the custom look kept from feature version 2200 on.
int StartShell(JsApplTopTable* src, int shell, JsShell* rec, bool* deleted) {
  JsShell* from = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &from)) return st;
  *deleted = from->mod == JK_TT_DELETED;
  if (*deleted) return 0;
  *rec = *from;
  rec->db_idx = -1;
  rec->mod = JK_TT_ADDED;
  rec->app = {0, nullptr};
  rec->attrs = nullptr;
  rec->list_face = nullptr;
  rec->is_blanked = 0;
  if (JgFtrVersion < 2200) rec->at_custom = 0;
  const int n = JkTtCount(from->list_face);
  return JkListMk(2, static_cast<int>(sizeof(JsFace)), n > 0 ? n : 1, 4, 0, &rec->list_face);
}

// Appends the finished shell record at idx; the record's face list is freed
// when the append fails.
int AppendShell(JsApplTopTable* dst, int idx, JsShell* rec) {
  int st = 0;
  if (!dst->tbl_shell) st = JkListMk(2, static_cast<int>(sizeof(JsShell)), 4, 4, 0, &dst->tbl_shell);
  if (st == 0) st = JkDbIdxMk(dst, -1, -1, &rec->db_idx);
  if (st == 0) st = JkTtSet(dst->tbl_shell, idx, rec);
  if (st != 0) JkListDel(&rec->list_face);
  return st;
}

// The record of the copy of shell (*idx its index to be) holding the copies
// of the faces listed (all of the shell's faces when faces is null), in
// order; the record is not appended yet. Nothing to do for a DELETED shell.
int ShellWithFaces(int shape, int shell, int count, const JsXRef2* faces, JsGeomMap* map, JsApplTopTable* src,
                   JsApplTopTable* dst, JsShell* rec, int* idx, bool* deleted) {
  if (int st = StartShell(src, shell, rec, deleted)) return st;
  if (*deleted) return 0;
  *idx = JkTtCount(dst->tbl_shell);
  JsShell* from = nullptr;
  int st = JkTtGetPtr(src->tbl_shell, shell, &from);
  const int n = st != 0 ? 0 : faces ? count : JkTtCount(from->list_face);
  for (int i = 0; i < n && st == 0; ++i) {
    if ((st = JkTtGetPtr(src->tbl_shell, shell, &from)) == 0)
      st = FaceCpy(shape, *idx, faces ? faces[i].b : i, 0, from, rec, src, dst, map);
  }
  if (st != 0) JkListDel(&rec->list_face);
  return st;
}

// Labels and attributes of the copied faces: copy k of the k-th live face of
// faces (every face of the source shell when faces is null). A negative
// label offset labels each copy anew, else the label moves on by the offset;
// an unset label hook answers 0.
int LabelFaces(JsApplTopTable* src, int shell, int count, const JsXRef2* faces, int lblOffset, JsApplTopTable* dst,
               int newShell) {
  int k = 0;
  JsShell* from = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &from)) return st;
  const int n = faces ? count : JkTtCount(from->list_face);
  for (int i = 0; i < n; ++i) {
    JsShell* s = nullptr;
    JsShell* d = nullptr;
    JsFace* fc = nullptr;
    JsFace* copy = nullptr;
    if (int st = JkTtGetPtr(src->tbl_shell, shell, &s)) return st;
    if (int st = JkTtGetPtr(s->list_face, faces ? faces[i].b : i, &fc)) return st;
    if (fc->mod == JK_TT_DELETED) continue;
    int st = 0;
    if (lblOffset < 0) {
      if (JkDbLblFaceNew) st = JkDbLblFaceNew(dst, newShell, k, fc->label, &JgTopoFcCpyPosCode);
    } else if (JkDbLblFaceIncr) {
      st = JkDbLblFaceIncr(dst, newShell, k, lblOffset);
    }
    if (st != 0) return st;
    // The hook may have grown the tables: every record is fetched again.
    if ((st = JkTtGetPtr(src->tbl_shell, shell, &s)) != 0) return st;
    if ((st = JkTtGetPtr(s->list_face, faces ? faces[i].b : i, &fc)) != 0) return st;
    if ((st = JkTtGetPtr(dst->tbl_shell, newShell, &d)) != 0) return st;
    if ((st = JkTtGetPtr(d->list_face, k, &copy)) != 0) return st;
    if ((st = TtBaseCopyAttr(fc, copy)) != 0) return st;
    ++k;
  }
  return 0;
}

// One shell record with all its live faces (sharing copied surfaces), its
// links the given ones.
int ShlRecCpy(int shape, int shell, int lblOffset, JsApplTopTable* src, int newIn, int newNxt, int* newShell,
              JsApplTopTable* dst) {
  JsShell rec{};
  bool deleted = false;
  int idx = -1;
  JsGeomMap map;
  if (int st = ShellWithFaces(shape, shell, 0, nullptr, &map, src, dst, &rec, &idx, &deleted)) return st;
  if (deleted) return 0;
  int st = 0;
  JsShell* from = nullptr;
  rec.shl_nxt = newNxt;
  rec.shl_in = newIn;
  if ((st = AppendShell(dst, idx, &rec)) != 0) return st;
  *newShell = idx;
  JsShell* made = nullptr;
  if ((st = JkTtGetPtr(src->tbl_shell, shell, &from)) != 0) return st;
  if ((st = JkTtGetPtr(dst->tbl_shell, idx, &made)) != 0) return st;
  if ((st = TtBaseCopyAttr(from, made)) != 0) return st;
  return LabelFaces(src, shell, 0, nullptr, lblOffset, dst, idx);
}

// The following siblings of shell along shl_nxt up to the first DELETED one,
// in chain order; 1 (logged) for a chain that comes back or outruns the
// shell list.
int Siblings(JsApplTopTable* src, int shell, std::vector<int>* chain) {
  ttwalk::Marks seen(JkTtCount(src->tbl_shell));
  if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "ShlCpy");
  seen.Mark(shell);
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &s)) return st;
  for (int cur = s->shl_nxt; cur >= 0; cur = s->shl_nxt) {
    if (!seen.Mark(cur)) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, "ShlCpy");
    if (int st = JkTtGetPtr(src->tbl_shell, cur, &s)) return st;
    if (s->mod == JK_TT_DELETED) break;
    chain->push_back(cur);
  }
  return 0;
}

// The copy of the nested chain of shell (one level) when asked; -1 when none.
int InnerCpy(int shape, int shell, int lblOffset, JsApplTopTable* src, int copyInner, int* newIn, JsApplTopTable* dst) {
  *newIn = -1;
  if (!copyInner) return 0;
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &s)) return st;
  if (s->shl_in < 0) return 0;
  if (int st = ShlCpy(shape, s->shl_in, lblOffset, src, 0, 1, newIn, dst)) return st;
  if (JgFtrVersion < 1610) ++JgTopoFcCpyPosCode;
  return 0;
}

int ShlCpyRun(int shape, int shell, int lblOffset, JsApplTopTable* src, int copyInner, int copySiblings, int* newShell,
              JsApplTopTable* dst) {
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &s)) return st;
  if (s->mod == JK_TT_DELETED) return 0;
  int newIn = -1;
  if (int st = InnerCpy(shape, shell, lblOffset, src, copyInner, &newIn, dst)) return st;
  int newNxt = -1;
  if (copySiblings) {
    std::vector<int> chain;
    if (int st = Siblings(src, shell, &chain)) return st;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      int sibIn = -1, copy = -1;
      if (int st = InnerCpy(shape, *it, lblOffset, src, copyInner, &sibIn, dst)) return st;
      if (int st = ShlRecCpy(shape, *it, lblOffset, src, sibIn, newNxt, &copy, dst)) return st;
      newNxt = copy;
      if (JgFtrVersion < 1610) ++JgTopoFcCpyPosCode;
    }
  }
  return ShlRecCpy(shape, shell, lblOffset, src, newIn, newNxt, newShell, dst);
}

// Within one table the copy joins the source shell's sibling chain, so its
// vertices' shape must be the one whose tree holds that shell: another
// shape is refused (TOPO_ERR_SHELL_OWNED) before anything is made. A
// DELETED shell is left to the copy, which makes nothing of it.
int CheckOwner(int shape, int shell, JsApplTopTable* tt) {
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  if (s->mod == JK_TT_DELETED) return 0;
  int owner = -1;
  if (int st = JkShlGtShape2(tt, shell, &owner)) return st;
  return owner == shape ? 0 : TopoErrLog(TOPO_ERR_SHELL_OWNED, "SelShlCpy");
}

// The chosen faces against the source shell, before anything is made: each
// must be a face of it (an index into its face list), and unless the shell is
// DELETED (nothing to copy) one at least must be live, so that the copy never
// makes a shell without faces.
int CheckChosen(JsApplTopTable* src, int shell, int count, const JsXRef2* faces) {
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(src->tbl_shell, shell, &s)) return st;
  const int n = JkTtCount(s->list_face);
  bool live = false;
  for (int i = 0; i < count; ++i) {
    const int f = faces[i].b;
    if (f < 0 || f >= n) return TopoErrLog(TOPO_ERR_BAD_ARG, "SelShlCpy: a chosen face is not a face of the shell");
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(s->list_face, f, &fc)) return st;
    live = live || fc->mod != JK_TT_DELETED;
  }
  if (s->mod == JK_TT_DELETED || live) return 0;
  return TopoErrLog(TOPO_ERR_BAD_ARG, "SelShlCpy: every chosen face is DELETED");
}

int SelShlCpyRun(int shape, int shell, int count, const JsXRef2* faces, JsApplTopTable* src, int* newShell,
                 JsApplTopTable* dst) {
  if (int st = CheckChosen(src, shell, count, faces)) return st;
  if (src == dst) {
    if (int st = CheckOwner(shape, shell, src)) return st;
  }
  JsShell rec{};
  bool deleted = false;
  int idx = -1;
  if (int st = ShellWithFaces(shape, shell, count, faces, nullptr, src, dst, &rec, &idx, &deleted)) return st;
  if (deleted) return 0;
  int st = 0;
  rec.shl_nxt = -1;
  rec.shl_in = -1;
  if ((st = AppendShell(dst, idx, &rec)) != 0) return st;
  *newShell = idx;
  if ((st = LabelFaces(src, shell, count, faces, -1, dst, idx)) != 0) return st;
  if ((st = JkShlSetBndBox(dst, idx)) != 0) return st;
  int err = 0;
  const int closed = JkShlIsClsd(dst, idx, &err);
  if (err != 0) return err;
  JsShell* made = nullptr;
  if ((st = JkTtGetPtr(dst->tbl_shell, idx, &made)) != 0) return st;
  made->open_flag = closed ? 0 : 1;
  if (src != dst) return 0;
  // The new shell after the last sibling of the source shell; the walk is
  // bounded by the shell count, so a cyclic chain ends.
  ttwalk::Marks seen(JkTtCount(src->tbl_shell));
  if (!seen.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "SelShlCpy");
  for (int cur = shell;;) {
    JsShell* s = nullptr;
    if (!seen.Mark(cur)) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, "SelShlCpy");
    if ((st = JkTtGetPtr(src->tbl_shell, cur, &s)) != 0) return st;
    if (s->shl_nxt < 0 || s->shl_nxt == idx) {
      s->shl_nxt = idx;
      JkTtTouch(s);
      return 0;
    }
    cur = s->shl_nxt;
  }
}

// The clearing of a copy's marks after its last step, whatever that step
// answered: the first failure is kept.
int Finish(int st, JsApplTopTable* src, int shell, int followInner, int followSiblings) {
  const int clean = CleanAppData(src, shell, followInner, followSiblings);
  return st != 0 ? st : clean;
}

// The source and destination of a copy given back as they were when the copy
// fails (the source too: a copy within one table links into its chains).
class Guard {
 public:
  Guard(JsApplTopTable* src, JsApplTopTable* dst) : dst_(dst), src_(src != dst ? src : nullptr) {}
  int Begin() { return dst_.Begin() != 0 || src_.Begin() != 0 ? 1 : 0; }
  void Rollback() {
    dst_.Rollback();
    src_.Rollback();
  }

 private:
  JkTopTabTxn dst_;
  JkTopTabTxn src_;
};

}  // namespace

int ShlCpy(int shape, int shell, int lblOffset, JsApplTopTable* src, int copyInner, int copySiblings, int* newShell,
           JsApplTopTable* dst) {
  if (!src || !dst || !newShell) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlCpy");
  try {
    shlcopy::MarkScope marks;
    const int st = ShlCpyRun(shape, shell, lblOffset, src, copyInner, copySiblings, newShell, dst);
    if (st != 0) CleanAppData(src, -1, 0, 0);
    return st;
  } catch (...) {
    CleanAppData(src, -1, 0, 0);
    return TopoErrCaught("ShlCpy");
  }
}

int SelShlCpy(int shape, int shell, int count, const JsXRef2* faces, JsApplTopTable* src, int* newShell,
              JsApplTopTable* dst) {
  if (!src || !dst || !newShell || count < 0 || (count > 0 && !faces)) return TopoErrLog(TOPO_ERR_BAD_ARG, "SelShlCpy");
  // No face chosen, no copy: a null face array stands for every face below.
  if (count == 0) return 0;
  Guard guard(src, dst);
  if (guard.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "SelShlCpy");
  int st = 0;
  try {
    shlcopy::MarkScope marks;
    st = Finish(SelShlCpyRun(shape, shell, count, faces, src, newShell, dst), src, shell, 0, 0);
  } catch (...) {
    CleanAppData(src, -1, 0, 0);
    st = TopoErrCaught("SelShlCpy");
  }
  if (st != 0) guard.Rollback();
  return st;
}

int JkShpCpy(int shape, int lblOffset, int* newShape, JsApplTopTable* src, JsApplTopTable* dst) {
  if (!src || !dst || !src->tbl_shape || !dst->tbl_shape || !newShape) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpCpy");
  Guard guard(src, dst);
  if (guard.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShpCpy");
  int st = 0;
  try {
    shlcopy::MarkScope marks;
    JsShape* from = nullptr;
    if (int st = JkTtGetPtr(src->tbl_shape, shape, &from)) return st;
    JsShape rec = *from;
    rec.db_idx = -1;
    rec.app = {0, nullptr};
    rec.attrs = nullptr;
    rec.shl_indx = -1;
    const int idx = dst->tbl_shape->count;
    if (from->mod != JK_TT_DELETED) {
      const int first = from->shl_indx;
      if (first >= 0) st = ShlCpy(idx, first, lblOffset, src, 1, 1, &rec.shl_indx, dst);
      if (st == 0) {
        ++JgTopoFcCpyPosCode;
        rec.mod = JK_TT_ADDED;
        st = JkDbIdxMk(dst, -1, -1, &rec.db_idx);
      }
    }
    if (st == 0) st = JkTtSet(dst->tbl_shape, idx, &rec);
    if (st == 0) *newShape = idx;
    st = Finish(st, src, -1, 1, 1);
  } catch (...) {
    CleanAppData(src, -1, 0, 0);
    st = TopoErrCaught("JkShpCpy");
  }
  if (st != 0) guard.Rollback();
  return st;
}

int JkShlXferShp(JsApplTopTable* tt, int shell, int copy, int* shape, int* result, int lblOffset) {
  if (result) *result = -1;
  if (!tt || !shape || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlXferShp");
  JkTopTabTxn txn(tt);
  if (txn.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShlXferShp");
  const int given = *shape;
  int st = 0;
  try {
    shlcopy::MarkScope marks;
    if (*shape == -1) st = JkShapeMk(tt, shape);
    if (st == 0 && !copy) {
      st = ShlTreeMoveShp(tt, shell, -1, shape);
      if (st == 0) *result = shell;
    } else if (st == 0) {
      int made = -1;
      st = ShlCpy(*shape, shell, lblOffset, tt, 1, 0, &made, tt);
      if (st == 0) {
        ++JgTopoFcCpyPosCode;
        if (made >= 0) st = JkShpAtchShl(tt, *shape, made);
      }
      st = Finish(st, tt, -1, 0, 0);
      if (st == 0) *result = made;
    }
  } catch (...) {
    CleanAppData(tt, -1, 0, 0);
    st = TopoErrCaught("JkShlXferShp");
  }
  if (st != 0) {
    txn.Rollback();
    *shape = given;
    *result = -1;
  }
  return st;
}
