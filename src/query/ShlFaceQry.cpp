// The top-level shells of a set of shells and the live face count of a shell.
#include "query/ShlFaceQry.h"

#include "query/IdxListItr.h"
#include "query/ShellTree.h"
#include "query/TtFilter.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

constexpr int kRoom = 10;

}  // namespace

int JkShlsGetTopShls(JsApplTopTable* tt, JsListObj* shells, int flag, JsListObj** out) {
  if (!tt || !shells || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlsGetTopShls");
  if (!*out) {
    if (int st = ttutil::IntListMk(kRoom, kRoom, out)) return st;
  }
  JsTtfFilter filter{};
  JkTtfInit(&filter);
  if (flag != 0) filter.ent[JK_TTF_SHELL].keepDeleted = 1;
  JsListItr itr{};
  if (JkListItrInit2(shells, 0, &itr) != 0) return 1;
  for (;;) {
    int shell = -1;
    const int it = JkShlIdxListItr(tt, &itr, &filter, &shell, nullptr);
    if (it < 0) return 0;
    if (it > 0) return 1;
    int top = -1;
    if (int st = JkShlGetTopShl(tt, shell, &top)) return st;
    if (int st = JkListSetUnique(*out, &top)) return st;
  }
}

int JkShlGetNumFace(JsApplTopTable* tt, int shell, int* count) {
  if (count) *count = 0;
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetNumFace");
  if (!tt->tbl_shell || shell < 0 || shell >= JkTtCount(tt->tbl_shell)) return 1;
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  for (int f = 0; f < JkTtCount(s->list_face); ++f) {
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(s->list_face, f, &fc)) return st;
    if (JkFaceGetMod(fc) != JK_TT_DELETED) ++*count;
  }
  return 0;
}
