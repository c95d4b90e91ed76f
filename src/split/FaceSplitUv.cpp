// A face split along an iso-parameter curve of its surface through a
// one-curve intersection table, and the older split that traces new loops
// through the face split table of documents before feature version 2100.
#include "split/FaceSplitUv.h"

#include <vector>

#include "core/JkMem.h"
#include "edit/EntMk.h"
#include "split/FaceSplitStep.h"
#include "edit/FaceSplitTab.h"
#include "edit/FacesFromLps.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "isect/BoolEdgSplt.h"
#include "isect/IsectTabClsfySg.h"
#include "isect/IsectTabGetCCi.h"
#include "isect/IsectTabOps.h"
#include "query/GeomLoad.h"
#include "sew/ShlCopy.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceSplitII.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"

namespace {

// Holds two ways to split a face. JkFaceSplitUv turns an iso-parameter line into a single cut in
// table a, lets the classification write its pieces to table b, makes edges from the pieces that
// have none and passes them to JkFaceSplitII. JkFaceSplitDEPRECATED2100 keeps a work list of
// loops, runs FaceSplitStep on them until each one settles, then sorts the loops and makes faces
// of them. Both catch exceptions and answer a status, and changes already made to the topology
// table are not undone when a later step fails.
constexpr int kListArray = 2;

// The two intersection tables, the iso curve, its uv line and the surface,
// released on every way out.
struct Work {
  // Both tables start zeroed because the destructor deletes the two of them even when an init
  // failed or was never reached. Copying is barred, as two owners would free the same pointers.
  JsShapeIsectTable a{}, b{};
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* iso = nullptr;
  JsNurbCurv* line = nullptr;
  Work() = default;
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() {
    IsectTabDelete(&a);
    IsectTabDelete(&b);
    JkCrvFree(&iso);
    JkCrvFree(&line);
    JkSrfFree(&srf);
  }
};

// Indices start at 0, so writing at the current count appends.
int AppendInt(JsListObj* list, int v) { return JkListSet(list, JkTtCount(list), &v); }

}  // namespace

// Appends the new faces' indices to out and leaves its earlier entries alone. Status 0 with
// nothing appended means that no piece of the line needed a new edge or that the face was kept.
int JkFaceSplitUv(JsApplTopTable* tt, const JsXRef2* face, int dir, double par, double tol, JsListObj* out) {
  const char* op = "JkFaceSplitUv";
  try {
    if (!tt || !face || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    Work w;
    if (int st = IsectTabInit(&w.a)) return st;
    if (int st = IsectTabInit2(&w.b)) return st;  // the classification makes its lists
    // This call takes the face index before the shell, the reverse of JkFaceGet.
    if (int st = JkFaceGetSrf(tt, face->b, face->a, &w.srf)) return st;
    if (!w.srf) return TopoErrLog(TOPO_ERR_GEOM, op);
    int shape = -1;
    if (int st = JkShellGetShape(tt, face->a, &shape)) return st;
    // Direction 0: the curve of constant v along u; else constant u along v.
    const bool alongU = dir == 0;
    if (int st = ExtractIsoCurve(w.srf, par, alongU ? 0 : 1, &w.iso)) return st;
    if (!w.iso) return TopoErrLog(TOPO_ERR_GEOM, op);
    const JsKnotVec& run = alongU ? w.srf->uk : w.srf->vk;
    w.iso->kv.t0 = run.t0;
    w.iso->kv.t1 = run.t1;
    // The ends of the line in uv: with dir 0, par 3 and u from 0 to 10 it runs from (0, 3) to (10,
    // 3); with another dir and v from 0 to 5, from (3, 0) to (3, 5).
    const double p[2] = {alongU ? run.t0 : par, alongU ? par : run.t0};
    const double q[2] = {alongU ? run.t1 : par, alongU ? par : run.t1};
    if (int st = JkNrbMkCrv(1, 2, p, q, tol, &w.line)) return st;
    if (int st = IsectTabAddCut(&w.a, w.iso, w.line, face, nullptr, nullptr)) return st;
    JsListObj* idx = nullptr;
    // The list names cut 0, the one just added to the fresh table.
    if (JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), 1, 1, 0, &idx) != 0 || AppendInt(idx, 0) != 0) {
      JkListDel(&idx);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    int st = IsectTabGetCCi(tt, JgTolPoint, 1, face, &idx, 1, 0, &w.a, nullptr);
    // Deleted before the status is looked at, so a failed intersection does not leak the list.
    JkListDel(&idx);
    if (st != 0) return st;
    if ((st = IsectTabClsfySg(tol, tt, &w.a, shape, &w.b, 1, 0, nullptr)) != 0) return st;
    if (JkTtCount(w.b.list_cut_edge) == 0) return 0;
    if ((st = BoolEdgSplt(tol, tt, &w.b, nullptr)) != 0) return st;
    std::vector<int> edges;
    std::vector<JsNurbCurv*> uvs;
    for (int i = 0; i < JkTtCount(w.b.list_cut_edge); ++i) {
      JsCutEdge* ce = nullptr;
      JsCutPreImg* pi = nullptr;
      // The two lists run in parallel: pre-image i carries the uv curve of cut edge i.
      if (JkTtGetPtr(w.b.list_cut_edge, i, &ce) != 0 || !ce || JkTtGetPtr(w.b.list_preimg, i, &pi) != 0 || !pi)
        return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceSplitUv: cut records");
      // A piece that already has an edge is not split along again.
      if (ce->edg_indx >= 0) continue;
      int edge = -1;
      if ((st = JkEdgMkOldVrts(tt, &ce->geom.crv, tol, shape, 1, ce->vtx_indx[0], ce->vtx_indx[1], &edge)) != 0)
        return st;
      ce->edg_indx = edge;
      edges.push_back(edge);
      // Only borrowed: the curve stays in table b, which must not be changed or released before
      // JkFaceSplitII returns.
      uvs.push_back(&pi->geom.crv);
    }
    if (edges.empty()) return 0;
    const std::vector<int> exact(edges.size(), 1);
    int nFaces = 0;
    int* faces = nullptr;
    if ((st = JkFaceSplitII(tt, 0, face, static_cast<int>(edges.size()), edges.data(), nullptr, uvs.data(), nullptr,
                            exact.data(), tol, 0, &nFaces, &faces)) != 0)
      return st;
    for (int i = 0; i < nFaces && st == 0; ++i) {
      if (AppendInt(out, faces[i]) != 0) st = TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    // The array is released even when appending stopped early; indices appended before that stay
    // in out.
    JkMemFree(&faces);
    return st;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// The outputs are cleared before the arguments are tested and filled only at the very end, so a
// failure leaves them 0 and null.
int JkFaceSplitDEPRECATED2100(JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges, JsNurbCurv* const* uvs,
                              JsNurbCurv* const* uv2s, const int* flags, const JsXRef2* faces2, double tol, int nmCheck,
                              int* nFaces, int** faces) {
  const char* op = "JkFaceSplitDEPRECATED2100";
  try {
    if (nFaces) *nFaces = 0;
    if (faces) *faces = nullptr;
    if (!tt || !face || n < 1 || !edges || !uvs || !nFaces || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
    if (!fc || fc->lp_indx < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceSplitDEPRECATED2100: face without loop");
    JsFaceSplitTab fst{};
    // The guard stands before the table is built so that a half-built one is released too.
    struct Tab {
      JsFaceSplitTab* t;
      ~Tab() { FaceSplitTabDel(t); }
    } tabGuard{&fst};
    if (int st = FaceSplitTabMk(tt, face, n, edges, uvs, uv2s, flags, faces2, &fst)) return st;
    // The loops of the face bound the traces: each trace either settles a
    // loop or splits one, and every split adds a loop a cut closes.
    int faceLoops = 0;
    // Counts the loops along lp_nxt only. The limit by table size ends the count if the links run
    // in a circle.
    for (int l = fc->lp_indx; l >= 0 && faceLoops <= JkTtCount(tt->tbl_loop);) {
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0 || !lp) break;
      ++faceLoops;
      l = lp->lp_nxt;
    }
    // With 3 edges and 2 loops the bound is 4 * 5 + 8 = 28, and a 29th trace is given up as a
    // runaway.
    const int bound = 4 * (n + faceLoops) + 8;
    std::vector<int> work{fc->lp_indx}, result;
    int traces = 0;
    while (!work.empty()) {
      if (++traces > bound) {
        TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceSplitDEPRECATED2100: the loop traces do not settle");
        return JK_FSPLIT_OLD_RUNAWAY;
      }
      // The front loop leaves the list only when no chain was found or when another loop took its
      // place.
      const int loop = work.front();
      int found = 0, count = 0, loops[3] = {-1, -1, -1};
      if (int st = FaceSplitStep(tt, &fst, loop, tol, nmCheck, &found, &count, loops)) return st;
      int from = 0;
      if (!found) {
        work.erase(work.begin());
        result.push_back(loop);
        continue;
      }
      if (loops[0] != loop) {
        work.erase(work.begin());
      } else {
        // The loop survived its own split and stays at the front to be traced again, so only the
        // others are queued. For loop 7 and the answer 7, 12, 13, the loops 12 and 13 are added.
        from = 1;
      }
      for (int k = from; k < 3 && k < count; ++k) {
        if (loops[k] != -1) work.push_back(loops[k]);
      }
    }
    JsListObj* list = nullptr;
    if (JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), n + 1, 2, 0, &list) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    struct List {
      JsListObj** l;
      ~List() { JkListDel(l); }
    } listGuard{&list};
    for (int l : result) {
      if (AppendInt(list, l) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    if (int st = SortLoops(tt, list)) return st;
    // Sized after the sort, so it matches the list as SortLoops left it.
    std::vector<int> idx(static_cast<size_t>(JkTtCount(list)));
    for (size_t i = 0; i < idx.size(); ++i) {
      if (int st = JkListGet(list, static_cast<int>(i), &idx[i])) return st;
    }
    int count = 0;
    int* made = nullptr;
    if (int st = JkFacesFromLps(tt, face, static_cast<int>(idx.size()), idx.data(), 1, &count, &made)) return st;
    // The cross-reference has to learn which faces replaced the old one before the result is
    // handed out; if that fails, the index array is freed here because the caller never sees it.
    if (int st = JkFcXRefSplit(tt->fc_xref, face, count, made)) {
      JkMemFree(&made);
      return st;
    }
    *nFaces = count;
    *faces = made;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
