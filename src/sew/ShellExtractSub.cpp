// The shell extraction: the connected sets of a shell's faces after the
// first moved into shells of their own.
#include "sew/ShellExtractSub.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "query/FaceAdj.h"
#include "query/FaceLim.h"
#include "query/ShellTree.h"
#include "sew/FaceMoveShell.h"
#include "table/TopTabLife.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"

namespace {

// Whether face f of the shell is DELETED (an unreadable face counts as one).
bool FaceGone(JsApplTopTable* tt, int shell, int f) {
  JsFace* fc = nullptr;
  return JkFaceGet(tt, shell, f, nullptr, &fc) != 0 || !fc || fc->mod == JK_TT_DELETED;
}

// open_flag from the closed test: 1 not closed, 0 closed; the test's
// failure is returned.
int OpenFlag(JsApplTopTable* tt, int shell, int* flag) {
  int status = 0;
  *flag = JkShlIsClsd(tt, shell, &status) ? 0 : 1;
  return status;
}

// The last shell of the sibling chain from shell, at most as many steps as
// there are shells.
int ChainLast(JsApplTopTable* tt, int shell, int* last) {
  const int limit = JkTtCount(tt->tbl_shell);
  int cur = shell;
  for (int step = 0; step < limit; ++step) {
    JsShell* s = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, cur, &s)) return st;
    if (s->shl_nxt < 0) break;
    cur = s->shl_nxt;
  }
  *last = cur;
  return 0;
}

// Moves the component of face `start` (its marks in comp) into a new shell.
int SplitOff(JsApplTopTable* tt, int shell, int start, const std::vector<int32_t>& comp, std::vector<int32_t>* marks) {
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  const int layer = s->layer;
  const uint8_t blanked = s->is_blanked;
  const bool wasOpen = s->open_flag == 1;
  int ns = -1;
  if (int st = JkShlMk(tt, JK_TT_ADDED, 2, -1, &ns)) return st;
  JsShell* n = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, ns, &n)) return st;
  if (JgFtrVersion >= 2000) n->layer = layer;
  if (JgFtrVersion >= 2300) n->is_blanked = blanked;
  // Chained before any face moves, so that a failure part way leaves every
  // moved face in a shell of the chain.
  int last = -1;
  if (int st = ChainLast(tt, shell, &last)) return st;
  JsShell* l = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, last, &l)) return st;
  l->shl_nxt = ns;
  JkTtTouch(l);
  for (int f = start; f < static_cast<int>(comp.size()); ++f) {
    if (!comp[f]) continue;
    (*marks)[f] = 1;
    const JsXRef2 ref{shell, f};
    int nf = -1;
    if (int st = JkFaceMoveShell(tt, &ref, ns, &nf)) return st;
  }
  if (int st = JkShlSetBndBox(tt, ns)) return st;
  if (wasOpen) {
    int open = 1;
    if (int st = OpenFlag(tt, ns, &open)) return st;
    if (int st = JkTtGetPtr(tt->tbl_shell, ns, &n)) return st;
    n->open_flag = open;
  }
  return 0;
}

// The given shell after a split: box, open flag, faces marked, database
// index given up, owner touched.
int Settle(JsApplTopTable* tt, int shell) {
  if (int st = JkShlSetBndBox(tt, shell)) return st;
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  if (s->open_flag == 1) {
    int open = 1;
    if (int st = OpenFlag(tt, shell, &open)) return st;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
    s->open_flag = open;
  }
  for (int f = 0; f < JkTtCount(s->list_face); ++f) {
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(s->list_face, f, &fc)) return st;
    if (fc->mod != JK_TT_DELETED) JkFaceMarkMod(fc, 0);
  }
  const int idx = s->db_idx;
  if (idx >= 0) {
    JsShell holder{};
    JkTopTabObjInit(JK_TT_SHELL, JK_TT_DELETED, &holder);
    holder.db_idx = idx;
    if (int st = JkTtSet(tt->tbl_shell, JkTtCount(tt->tbl_shell), &holder)) return st;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
    s->db_idx = -1;
    if (int st = JkDbIdxCntSub(1, idx, tt)) return st;
  }
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  s->mod = JK_TT_ADDED;
  int ref = -1, shape = -1;
  const int st = JkShlGetInfo(tt, shell, &ref, &shape, nullptr, nullptr);
  if (st == JK_SHL_NOT_IN_TREE) return 0;
  if (st != 0) return st;
  if (ref >= 0) {
    JsShell* r = nullptr;
    if (int st2 = JkTtGetPtr(tt->tbl_shell, ref, &r)) return st2;
    JkTtTouch(r);
  } else if (shape >= 0) {
    JsShape* p = nullptr;
    if (int st2 = JkTtGetPtr(tt->tbl_shape, shape, &p)) return st2;
    JkTtTouch(p);
  }
  return 0;
}

}  // namespace

int ShellExtractSub(JsApplTopTable* tt, int shell) {
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShellExtractSub");
    JsShell* s = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &s) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShellExtractSub: the shell");
    const int n = JkTtCount(s->list_face);
    if (s->mod == JK_TT_DELETED || n == 0) return 0;
    std::vector<int32_t> marks(n, 0);
    int first = 0;
    while (first < n && FaceGone(tt, shell, first)) marks[first++] = 1;
    if (first == n) return 0;
    int count = 0;
    if (int st = JkFaceVstAdjFcs(tt, shell, first, marks.data(), &count, nullptr)) return st;
    bool split = false;
    for (int f = first + 1; f < n; ++f) {
      if (marks[f]) continue;
      if (FaceGone(tt, shell, f)) {
        marks[f] = 1;
        continue;
      }
      std::vector<int32_t> comp(n, 0);
      int c = 0;
      if (int st = JkFaceVstAdjFcs(tt, shell, f, comp.data(), &c, nullptr)) return st;
      if (int st = SplitOff(tt, shell, f, comp, &marks)) return st;
      split = true;
    }
    return split ? Settle(tt, shell) : 0;
  } catch (...) {
    return TopoErrCaught("ShellExtractSub");
  }
}
