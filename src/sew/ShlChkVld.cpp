// The validity pass over shells after sewing and the direction repair of
// faces appended to a shell.
#include "sew/ShlChkVld.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/PEdgGet.h"
#include "query/EntLists.h"
#include "query/LoopFaceQry.h"
#include "query/ShlFindSetBndEdg.h"
#include "sew/ShellExtractSub.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

// Marks of the face search: an earlier face not yet expanded, expanded, and
// an added face.
constexpr int32_t kAdded = 0;
constexpr int32_t kEarlier = 1;
constexpr int32_t kExpanded = 2;

// The two passes over the shells that pass the test, in the given order.
template <class Pass>
int TwoPasses(JsApplTopTable* tt, const std::vector<int>& shells, Pass&& check) {
  // This pass finishes for the whole list before the split pass starts, so a shell deleted here is
  // met below as DELETED and skipped.
  for (int s : shells) {
    JsShell* rec = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, s, &rec)) return st;
    if (rec->mod == JK_TT_DELETED || !check(s, rec, true)) continue;
    if (int st = JkShlDelChk(tt, s, nullptr)) return st;
  }
  for (int s : shells) {
    JsShell* rec = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, s, &rec)) return st;
    // The test runs again instead of reusing the first answer, since mod may have changed in
    // between.
    if (rec->mod == JK_TT_DELETED || !check(s, rec, false)) continue;
    if (int st = ShellExtractSub(tt, s)) return st;
  }
  return 0;
}

}  // namespace

int JkShlChkVld(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlChkVld");
  try {
    std::vector<int> all;
    // The indices are fixed before a split can append shells: with 3 shells at the start, the
    // passes visit 0, 1 and 2 however far the table grows.
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) all.push_back(s);
    return TwoPasses(tt, all, [](int, const JsShell* rec, bool first) {
      if (rec->mod != JK_TT_UN_MODIFIED) return true;
      // The flag keeps an empty UN_MODIFIED shell out of the split pass. A null face list does not
      // count as empty here.
      return first && rec->list_face && rec->list_face->count == 0;
    });
  } catch (...) {
    return TopoErrCaught("JkShlChkVld");
  }
}

int JkShlChkVldLst(JsApplTopTable* tt, JsListObj* shells) {
  if (!tt || !shells) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlChkVldLst");
  try {
    std::vector<int> listed;
    for (int i = 0; i < JkTtCount(shells); ++i) {
      int32_t s = -1;
      if (int st = JkListGet(shells, i, &s)) return st;
      // An index listed twice is kept twice, and so meets both passes twice.
      listed.push_back(s);
    }
    return TwoPasses(tt, listed, [tt](int s, const JsShell* rec, bool) {
      if (rec->mod != JK_TT_UN_MODIFIED) return true;
      // The version is tested first, so that older versions gather no edges.
      return JgFtrVersion >= 1900 && ShlHasModEdg(tt, s) != 0;
    });
  } catch (...) {
    return TopoErrCaught("JkShlChkVldLst");
  }
}

int ShlHasModEdg(JsApplTopTable* tt, int shell) {
  if (!tt) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "ShlHasModEdg");
    return 0;
  }
  JsListObj* edges = nullptr;
  int has = 0;
  if (JkShlGetEdges(tt, shell, 0, &edges) == 0) {
    for (int i = 0; i < JkTtCount(edges) && !has; ++i) {
      int32_t e = -1;
      JsEdge* rec = nullptr;
      // A failed read breaks out instead of returning, so that the edge list is still released
      // below.
      if (JkListGet(edges, i, &e) != 0 || JkTtGetPtr(tt->tbl_edge, e, &rec) != 0) break;
      has = rec->mod != JK_TT_DELETED && rec->mod != JK_TT_UN_MODIFIED ? 1 : 0;
    }
  }
  JkListDel(&edges);
  return has;
}

int ShlFixAddedFcDirs(JsApplTopTable* tt, int shell, int first) {
  if (!tt || first < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlFixAddedFcDirs");
  try {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    const int n = JkTtCount(shl->list_face);
    std::vector<int32_t> marks(static_cast<size_t>(n), kAdded);
    // The bound by n matters when first exceeds the face count: every face is then an earlier one
    // and the negating loop below has no turns.
    for (int f = 0; f < first && f < n; ++f) marks[static_cast<size_t>(f)] = kEarlier;
    int start = -1;
    if (int st = JkShlGetFace(tt, shell, &start)) return st;
    if (start >= first) return 1;
    marks[static_cast<size_t>(start)] = kExpanded;
    int fa = -1, fb = -1;
    JsXRef2 pa{-1, -1}, pb{-1, -1};
    if (int st = ShlFindMarkEdg(tt, shell, start, marks.data(), &fa, &fb, &pa, &pb)) return st;
    if (fb < 0) return 0;
    int dirs[2][2] = {{0, 0}, {0, 0}};  // {loop_dir, edge_dir} of each pre-edge
    const JsXRef2 pes[2] = {pa, pb};
    for (int k = 0; k < 2; ++k) {
      JsPreEdge* pe = nullptr;
      if (int st = JkPEdgGet(tt, pes[k].b, pes[k].a, &pe)) return st;
      // An edge_dir left at 0 would make the product below 0, and a face_dir of 1 or -1 would then
      // always count as disagreeing.
      if (pe->edge_dir == 0) {
        if (int st = JkPEdgSetEdgDir(tt, pes[k].b, pes[k].a)) return st;
        if (int st = JkPEdgGet(tt, pes[k].b, pes[k].a, &pe)) return st;
      }
      dirs[k][0] = pe->loop_dir;
      dirs[k][1] = pe->edge_dir;
    }
    JsFace* a = nullptr;
    JsFace* b = nullptr;
    if (int st = JkTtGetPtr(shl->list_face, fa, &a)) return st;
    if (int st = JkTtGetPtr(shl->list_face, fb, &b)) return st;
    // Faces agree when b's face_dir is the negated product. With all four directions 1 and a's
    // face_dir 1, p is 1 and b must have -1; with one edge_dir at -1 instead, p is -1 and b must
    // have 1, the same as a.
    const int p = dirs[1][0] * dirs[1][1] * dirs[0][0] * dirs[0][1] * a->face_dir;
    if (b->face_dir == -p) return 0;
    // The one edge found decides for the whole added group, so the added faces keep their
    // directions relative to one another.
    for (int f = first; f < n; ++f) {
      JsFace* fc = nullptr;
      if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
      fc->face_dir = -fc->face_dir;
      JkFaceMarkMod(fc, 0);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("ShlFixAddedFcDirs");
  }
}
