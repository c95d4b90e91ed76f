// Small face, loop and pre-edge operations of shell work (FaceShlEdits.h).
#include "sew/FaceShlEdits.h"

#include <memory>
#include <new>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/FaceDirs.h"
#include "edit/FacesFromLps.h"
#include "edit/LoopLinks.h"
#include "query/EntAcc.h"
#include "query/LocGeomCnt.h"
#include "split/FaceRebuildLps.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Whether the pre-edge's edge has vertex as an end: 0 with *has set, else
// the failing read's status.
int EdgeHasVtx(JsApplTopTable* tt, int pe, int loop, int vertex, bool* has) {
  int edge = -1;
  if (int st = JkPEdgGetEdg(tt, pe, loop, &edge)) return st;
  int vtx[2] = {-1, -1};
  if (int st = JkEdgGetVtxs(tt, edge, vtx)) return st;
  *has = vtx[0] == vertex || vtx[1] == vertex;
  return 0;
}

}  // namespace

int JkPEdgGtNxtVtx(JsApplTopTable* tt, const JsXRef2* pe, int vertex, JsXRef2* out) {
  if (!out) return 0;
  *out = {-1, -1};
  if (!tt || !pe) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGtNxtVtx");
  const int loop = pe->a;
  int next = -1;
  if (int st = JkPEdgGetNxt(tt, pe->b, loop, &next)) return st;
  bool has = false;
  if (int st = EdgeHasVtx(tt, next, loop, vertex, &has)) return st;
  // The following pre-edge wins when both neighbours touch the vertex, as in a loop of two edges;
  // the one before is read only after this one has been ruled out.
  if (has) {
    *out = {loop, next};
    return 0;
  }
  int prev = -1;
  if (int st = JkPEdgGetPrv(tt, pe->b, loop, &prev)) return st;
  if (int st = EdgeHasVtx(tt, prev, loop, vertex, &has)) return st;
  if (has) *out = {loop, prev};
  return 0;
}

int JkFaceRework(JsApplTopTable* tt, const JsXRef2* face) {
  const char* op = "JkFaceRework";
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsListObj* loops = nullptr;
  if (ttutil::IntListMk(20, 20, &loops) != 0 || !loops) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // Frees the list on every return below; it holds the address of loops, so it must not outlive
  // that variable.
  struct Del {
    JsListObj** l;
    ~Del() { JkListDel(l); }
  } del{&loops};
  if (int st = FaceRebuildLpsII(tt, face, loops)) return st;
  const int n = JkTtCount(loops);
  if (n == 0) return 0;
  // The sorted order is the order in which JkFacesFromLps gets the loops, so this has to come
  // before the copy into arr.
  if (int st = SortLoops(tt, loops)) return st;
  std::unique_ptr<int[]> arr(new (std::nothrow) int[n]);
  if (!arr) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  for (int i = 0; i < n; ++i)
    if (int st = JkListGet(loops, i, &arr[i])) return st;
  int count = 0;
  int* faces = nullptr;
  // The indices of the new faces are not handed on; the array is freed whatever the status, which
  // is why the status is kept first.
  const int st = JkFacesFromLps(tt, face, n, arr.get(), 0, &count, &faces);
  JkMemFree(reinterpret_cast<void**>(&faces));
  return st;
}

int JkOpnShlFcDirs(JsApplTopTable* tt, int shell, int arg) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkOpnShlFcDirs");
  JsShell* shl = nullptr;
  if (shell < 0 || shell >= JkTtCount(tt->tbl_shell) || JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) return 1;
  // The axis of the smallest extent, x before y before z on ties.
  int axis = 0;
  // box holds a low and a high value per axis, so extents 10, 4 and 4 pick axis 1: the strict
  // comparison lets a later tie lose.
  for (int k = 1; k < 3; ++k)
    if (shl->box[2 * k + 1] - shl->box[2 * k] < shl->box[2 * axis + 1] - shl->box[2 * axis]) axis = k;
  int ref = -1;
  double high = 0.0;
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    // A face that cannot be read is passed over like a DELETED one, so it neither fails the call
    // nor becomes the reference.
    if (JkTtGetPtr(shl->list_face, f, &fc) != 0 || fc->mod == JK_TT_DELETED) continue;
    if (ref < 0 || fc->box[2 * axis + 1] > high) {
      ref = f;
      high = fc->box[2 * axis + 1];
    }
  }
  if (ref < 0) return 1;
  int dir = 0;
  // dir receives the direction that arg calls for on the reference face; it is compared below with
  // the stored face_dir, and when they are equal the shell is left alone.
  if (JkFaceSetFcDir(tt, shell, ref, arg, &dir) != 0) return 0;
  JsFace* fc = nullptr;
  if (JkTtGetPtr(shl->list_face, ref, &fc) != 0) return 1;
  if (fc->face_dir == dir) return 0;
  return JkShlFxFcSetDir(tt, shell, ref, 1, 1);
}
