// Small face, shape and vertex queries (FaceShlQry.h).
#include "query/FaceShlQry.h"

#include <memory>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomBndSph.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/LoopFaceQry.h"
#include "query/ShellClsfy.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtUtil.h"

namespace {

using ttutil::ListPtr;

// Answers null for a negative or too large index as well as for a failed fetch, so callers can
// pass a link or a list entry without checking its range first.
template <class T>
T* Rec(JsListObj* list, int i) {
  T* p = nullptr;
  if (i < 0 || i >= JkTtCount(list) || JkTtGetPtr(list, i, &p) != 0) return nullptr;
  return p;
}

}  // namespace

int JkFaceChkFree(JsApplTopTable* tt, const JsXRef2* face, int* isFree) {
  const char* op = "JkFaceChkFree";
  if (!tt || !face || !isFree) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *isFree = -1;
  JsListObj* raw = nullptr;
  int st = FacesGetEdges(tt, 1, face, &raw);
  // Takes ownership before the status is tested, so a list handed out along with a failure is
  // released too.
  ListPtr edges(raw);
  if (st != 0) return st;
  for (int i = 0; i < JkTtCount(edges.get()); ++i) {
    int edge = -1;
    if ((st = JkListGet(edges.get(), i, &edge)) != 0) return st;
    const JsEdge* e = Rec<JsEdge>(tt->tbl_edge, edge);
    if (!e) return 1;
    for (int k = 0; k < JkTtCount(e->list_img); ++k) {
      JsXRef2 r{};
      if ((st = JkListGet(e->list_img, k, &r)) != 0) return st;
      const JsLoop* lp = Rec<JsLoop>(tt->tbl_loop, r.a);
      if (!lp) return 1;
      // Shell and face index must both match, as a face index counts only within its shell. An
      // edge that the face uses twice, such as a seam, passes because both pre-images lead back to
      // the same face.
      if (lp->face_indx.a != face->a || lp->face_indx.b != face->b) {
        *isFree = 0;
        return 0;
      }
    }
  }
  *isFree = 1;
  return 0;
}

int JkPt3ShapeClsfy(const JsPoint* point, JsApplTopTable* tt, int shape, int* result) {
  const char* op = "JkPt3ShapeClsfy";
  if (!point || !tt || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const JsShape* shp = Rec<JsShape>(tt->tbl_shape, shape);
  if (!shp) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const double p[3] = {point->x, point->y, point->z};
  // Level by level: outside mode (only CLOSED shells asked; -1 unless one
  // holds the point) and inside mode (every shell asked; 1 unless one holds
  // the point, a void). A shell holding the point with inner shells hands
  // the answer to its inner chain in the other mode.
  bool outsideMode = true;
  int chain = shp->shl_indx;
  // The walk counts shells over all levels together. In a sound tree each shell is met at most
  // once, so a count above the table's size proves that the links run in a circle.
  const int limit = JkTtCount(tt->tbl_shell);
  for (int visited = 0;;) {
    // The answer if no shell of this chain holds the point. Take a closed shell with one void in
    // it: a point in the solid is held by the outer shell, then by none of the inner chain, giving
    // 1; a point in the void is held there as well and gives -1.
    int res = outsideMode ? -1 : 1;
    int holder = -1;
    for (int s = chain; s >= 0;) {
      if (++visited > limit) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPt3ShapeClsfy: cyclic shell links");
      const JsShell* shl = Rec<JsShell>(tt->tbl_shell, s);
      if (!shl) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
      const int next = shl->shl_nxt;
      if (!outsideMode || shl->open_flag == 0) {
        int code = 0;
        if (int st = JkPt3ShlClsfy(p, tt, s, &code)) return st;
        // Only code 1 makes the shell the holder; any other code moves on to the next sibling.
        if (code == 1) {
          holder = s;
          break;
        }
      }
      s = next;
    }
    if (holder < 0) {
      *result = res;
      return 0;
    }
    const JsShell* h = Rec<JsShell>(tt->tbl_shell, holder);
    // Nothing lies deeper, so being held reverses the level's default: -1 becomes 1 in outside
    // mode, and 1 becomes -1 inside a void.
    if (h->shl_in < 0) {
      *result = -res;
      return 0;
    }
    chain = h->shl_in;
    outsideMode = !outsideMode;
  }
}

// Takes the face index before the shell index, the reverse of JkFaceChkFree's {shell, face} pair
// and of JkFcVtxGtEdgs; both are plain ints, so the compiler does not notice a swap.
int JkFaceGetNrbBnd(JsApplTopTable* tt, int face, int shell, double* u, double* v) {
  const char* op = "JkFaceGetNrbBnd";
  if (!tt || !u || !v) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!tt->tbl_shell) return 1;
  JsNurbSurf* srf = nullptr;
  if (int st = JkFaceGetSrf(tt, face, shell, &srf)) return st;
  if (!srf) return TopoErrLog(TOPO_ERR_GEOM, op);
  // The bounds are the ends of the surface's knot ranges, not the extent of the face's loops. They
  // are copied out before the surface is released.
  u[0] = srf->uk.t0;
  u[1] = srf->uk.t1;
  v[0] = srf->vk.t0;
  v[1] = srf->vk.t1;
  JkSrfFree(&srf);
  return 0;
}

int JkFaceGetSfDir(JsApplTopTable* tt, int face, int shell, int* dir, JsNurbSurf** srf) {
  const char* op = "JkFaceGetSfDir";
  if (!tt || !dir || !srf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *srf = nullptr;
  JsNurbSurf* s = nullptr;
  if (int st = JkFaceGetSrf(tt, face, shell, &s)) return st;
  JsFace* fc = nullptr;
  // The surface is already owned at this point, so a failing face read has to release it. *dir and
  // *srf are set only after both reads have succeeded.
  if (int st = JkFaceGet(tt, shell, face, nullptr, &fc); st != 0 || !fc) {
    JkSrfFree(&s);
    return st != 0 ? st : 1;
  }
  *dir = fc->face_dir;
  *srf = s;
  return 0;
}

int JkFcVtxGtEdgs(JsApplTopTable* tt, int shell, int face, int vertex, int* count, int** edges) {
  // Cleared before the checks, so each failure leaves a count of 0 and no array.
  if (count) *count = 0;
  if (edges) *edges = nullptr;
  if (!tt || !count) return JK_FCVTX_FAILED;
  JsListObj* raw = nullptr;
  if (JkFaceGetEdges(tt, shell, face, &raw) != 0) return JK_FCVTX_FAILED;
  ListPtr list(raw);
  std::vector<int> found;
  for (int i = 0; i < JkTtCount(list.get()); ++i) {
    int edge = -1;
    if (JkListGet(list.get(), i, &edge) != 0) return JK_FCVTX_FAILED;
    const JsEdge* e = Rec<JsEdge>(tt->tbl_edge, edge);
    if (!e) return JK_FCVTX_FAILED;
    // One test for both ends, so a closed edge that starts and ends at the vertex is listed once.
    if (e->vertices[0] == vertex || e->vertices[1] == vertex) found.push_back(edge);
  }
  // A null edges asks for the count alone and allocates nothing.
  if (edges && !found.empty()) {
    void* mem = nullptr;
    // The result is copied to JkMem memory because the vector's own storage ends with this call,
    // while the caller keeps the array and releases it.
    if (JkMemAlloc(found.size() * sizeof(int), &mem) != 0 || !mem) return JK_FCVTX_FAILED;
    int* out = static_cast<int*>(mem);
    for (size_t i = 0; i < found.size(); ++i) out[i] = found[i];
    *edges = out;
  }
  *count = static_cast<int>(found.size());
  return 0;
}

int YeCalcVtxCoord(JsApplTopTable* tt, int vertex, JsPoint* pos) {
  const char* op = "YeCalcVtxCoord";
  if (!tt || !pos) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const JsVertex* vx = Rec<JsVertex>(tt->tbl_vrtx, vertex);
  if (!vx) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  std::vector<int> edgeIdx;
  for (int i = 0; i < JkTtCount(vx->edges); ++i) {
    int edge = -1;
    if (int st = JkListGet(vx->edges, i, &edge)) return st;
    edgeIdx.push_back(edge);
  }
  std::vector<JsPoint> ends;
  for (int edge : edgeIdx) {
    const JsEdge* e = Rec<JsEdge>(tt->tbl_edge, edge);
    if (!e) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (FtrFrom(kFtrV2200) && e->type == JK_EDG_DEGEN) continue;
    const bool atStart = e->vertices[0] == vertex, atEnd = e->vertices[1] == vertex;
    // An edge in the vertex's list that names the vertex at neither end contributes no point, and
    // its curve is not fetched.
    if (!atStart && !atEnd) continue;
    JsNurbCurv* crv = nullptr;
    if (int st = JkEdgGetCrv(tt, edge, &crv)) return st;
    for (int end = 0; end < 2; ++end) {
      // Curve end 0 belongs to vertices[0] and end 1 to vertices[1]. For an edge with vertices {4,
      // 7}, vertex 7 takes end 1 only; with {7, 7} it takes both ends.
      if ((end == 0 && !atStart) || (end == 1 && !atEnd)) continue;
      JsPoint p{};
      if (int st = JkCrvEvalEndPnt(crv, end, &p)) {
        // The curve is owned by this pass of the loop, so it is released on the failing way out as
        // well.
        JkCrvFree(&crv);
        return st;
      }
      ends.push_back(p);
    }
    JkCrvFree(&crv);
  }
  if (ends.empty()) return 0;
  // The only place that hands pos on for writing, so a failure while the ends are collected leaves
  // the caller's position as it was.
  return YeBndSphFromPnts(static_cast<int>(ends.size()), ends.data(), pos, nullptr);
}
