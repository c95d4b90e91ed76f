// The surfaces of a shell tree's faces handed to the geometry database, one
// edge-connected group per shell, the shells walked depth first on an
// explicit stack.
#include "split/ShlGroupConnFcs.h"

#include <vector>

#include "common/DbCallbacks.h"
#include "split/SplitHooks.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/FaceAdj.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The blend method of a fillet face.
constexpr int kFlltFace = 2;
// What one shell's hand-over answers besides a status: walk on below it.
constexpr int kNoLiveFace = -1;

// One int array from the core's memory, released at scope exit.
struct IntArr {
  int* p = nullptr;
  ~IntArr() { JkMemFree(&p); }
  bool Make(int n) {
    if (JkMemAlloc(sizeof(int) * n, &p) != 0 || !p) return false;
    for (int i = 0; i < n; ++i) p[i] = 0;
    return true;
  }
};

int AddSurface(JsApplTopTable* tt, int shell, int face, int fillet) {
  if (!JkDbSrfAdd) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkShlGroupConnFcs: JkDbSrfAdd");
  if (fillet && !JkDbSetFlltFlg) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkShlGroupConnFcs: JkDbSetFlltFlg");
  const JsXRef2 ref{shell, face};
  // The copy is released however the hook returns.
  struct SrfCopy {
    JsNurbSurf* p = nullptr;
    ~SrfCopy() { JkSrfFree(&p); }
  } srf;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_TRM, &ref, nullptr, reinterpret_cast<void**>(&srf.p))) return st;
  int entry = -1;
  if (int st = JkDbSrfAdd(srf.p, &entry)) return st;
  return fillet ? JkDbSetFlltFlg(&entry, 1) : 0;
}

// The group of one shell: 0, kNoLiveFace or a failing status.
int OneShell(JsApplTopTable* tt, int shell) {
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  const int n = JkTtCount(shl->list_face);
  if (n == 0) return 1;
  int first = -1, live = 0;
  for (int f = 0; f < n; ++f) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(shl->list_face, f, &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) continue;
    if (first < 0) first = f;
    ++live;
  }
  if (first < 0) return kNoLiveFace;
  IntArr visited, order;
  if (!visited.Make(n) || !order.Make(n)) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShlGroupConnFcs");
  visited.p[first] = 1;
  order.p[0] = first;
  int count = 1;
  if (int st = JkFaceVstAdjFcs(tt, shell, first, visited.p, &count, order.p)) return st;
  if (count == 1 && live > 1) return JK_SHL_GROUP_ISOLATED;
  for (int k = 0; k < count; ++k) {
    JsFace* fc = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || JkTtGetPtr(shl->list_face, order.p[k], &fc) != 0) return 1;
    if (fc->mod == JK_TT_DELETED) continue;
    if (int st = AddSurface(tt, shell, order.p[k], fc->ft_indx == kFlltFace)) return st;
  }
  return 0;
}

// The shells from shell on, depth first: each shell, its inner branch,
// then its next shell; at most bound visits.
int Walk(JsApplTopTable* tt, int shell, int bound) {
  std::vector<int> stack{shell};
  for (int visits = 0; !stack.empty(); ++visits) {
    if (visits >= bound) return TopoErrLog(TOPO_ERR_SHELL_TREE, "JkShlGroupConnFcs");
    const int s = stack.back();
    stack.pop_back();
    const int st = OneShell(tt, s);
    if (st == kNoLiveFace) continue;
    if (st != 0) return st;
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
    // The inner shell goes on top: its branch is walked before the next shell.
    if (shl->shl_nxt != -1) stack.push_back(shl->shl_nxt);
    if (shl->shl_in != -1) stack.push_back(shl->shl_in);
  }
  return 0;
}

}  // namespace

int JkShlGroupConnFcs(JsApplTopTable* tt, int shell) {
  if (shell == -1) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGroupConnFcs");
  try {
    return Walk(tt, shell, JkTtCount(tt->tbl_shell));
  } catch (...) {
    return TopoErrCaught("JkShlGroupConnFcs");
  }
}
