// The face split driver: pole edge directions, the insertion of the split
// edges (with or without tolerance), loop rebuilding, and the new faces made
// from the outer loops in place of the old one; a failure files a report.
#include "split/FaceSplitII.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/FacesFromLps.h"
#include "query/PoleEdge.h"
#include "repair/FailureEdgeHelper.h"
#include "repair/FailureFaceHelper.h"
#include "repair/FailureReportLog.h"
#include "split/EdgSetPEdgDir.h"
#include "split/FaceConGraphNoTol.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceSplitIIMatch.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtUtil.h"

namespace {

// The loop list of the rebuild, deleted on every exit.
struct LoopList {
  JsListObj* list = nullptr;
  ~LoopList() { JkListDel(&list); }
};

// The new-face array until it is handed out.
struct FaceArray {
  int* faces = nullptr;
  ~FaceArray() { JkMemFree(&faces); }
};

// The pole edges at the split edges' vertices get their pre-edge directions.
int PoleEdgeDirs(JsApplTopTable* tt, const JsXRef2& face, int n, const int* edges) {
  for (int i = 0; i < n; ++i) {
    JsEdge* e = nullptr;
    if (const int st = JkTtGetPtr(tt->tbl_edge, edges[i], &e)) return st;
    const int vtx[2] = {e->vertices[0], e->vertices[1]};
    for (int v : vtx) {
      if (v == -1) continue;
      const int pole = PoleEdgeAtVtxOnFace(tt, face.a, face.b, v);
      if (pole < 0) continue;
      if (const int st = JkEdgSetPEdgDir(pole, tt)) return st;
    }
  }
  return 0;
}

// The faces made from the listed outer loops, in their sorted order, and the
// clean-up of the old first loop l0 (from feature version 2210): left with
// no pre-edge list at all and naming a DELETED face, it is DELETED too.
int FacesFromLoops(JsApplTopTable* tt, const JsXRef2& face, int l0, JsListObj* loops, int* count, FaceArray* made) {
  if (const int st = SortLoops(tt, loops)) return st;
  std::vector<int> idx(static_cast<size_t>(JkTtCount(loops)));
  for (size_t i = 0; i < idx.size(); ++i) {
    if (const int st = JkListGet(loops, static_cast<int>(i), &idx[i])) return st;
  }
  if (const int st = JkFacesFromLps(tt, &face, static_cast<int>(idx.size()), idx.data(), 1, count, &made->faces)) {
    return st;
  }
  if (const int st = JkFcXRefSplit(tt->fc_xref, &face, *count, made->faces)) return st;
  if (l0 == -1 || FtrBefore(kFtrV2210)) return 0;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, l0, &lp)) return st;
  if (lp->mod == JK_TT_DELETED || lp->list_uvcv) return 0;
  JsFace* owner = nullptr;
  if (const int st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &owner)) return st;
  if (owner->mod == JK_TT_DELETED) lp->mod = JK_TT_DELETED;
  return 0;
}

// No loop came out: the face stays. A face that had no loop (from feature
// version 1810) and now heads a DELETED one is left with none.
int KeepFace(JsApplTopTable* tt, const JsXRef2& face, int l0) {
  if (FtrBefore(kFtrV1810) || l0 != -1) return 0;
  JsFace* fc = nullptr;
  if (const int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
  JsLoop* lp = nullptr;
  if (const int st = JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp)) return st;
  if (lp->mod == JK_TT_DELETED) fc->lp_indx = -1;
  return 0;
}

int Split(JsApplTopTable* tt, int splitMode, const JsXRef2& face, int n, const int* edges, const int64_t* companions,
          JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2, const int* exact, double tol, int widen, int* nFaces,
          FaceArray* made) {
  if (FtrFrom(kFtrV2100)) {
    if (const int st = PoleEdgeDirs(tt, face, n, edges)) return st;
  }
  JsFace* fc = nullptr;
  if (const int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
  const int l0 = fc->lp_indx;
  if (n != 0) {
    const int st =
        FtrBefore(kFtrV2100) || splitMode == 1
            ? FaceSplitMatchVtxs(tt, splitMode, &face, n, edges, companions, uvCrv1, uvCrv2, exact, tol, widen)
            : FaceConGraphNoTolBuild(tt, splitMode, &face, n, edges, uvCrv1, exact);
    if (st) return st;
  }
  LoopList loops;
  if (const int st = ttutil::IntListMk(20, 20, &loops.list)) return st;
  // The older rebuild serves unless the host has switched it off.
  const int st = FtrBefore(kFtrV1400) || JgNoOldLpFcSplit == 0 ? FaceRebuildLps(tt, &face, l0, tol, loops.list)
                                                               : FaceRebuildLpsII(tt, &face, loops.list);
  if (st) return st;
  if (JkTtCount(loops.list) == 0) return KeepFace(tt, face, l0);
  int count = 0;
  if (const int s2 = FacesFromLoops(tt, face, l0, loops.list, &count, made)) return s2;
  *nFaces = count;
  return 0;
}

// The report of a failed split: the face, marked at the middle of the first
// split edge that has one, else at the middle of its first loop's parameter
// box, and the curve of every split edge.
void FileReport(const JsApplTopTable* tt, const JsXRef2& face, int n, const int* edges) {
  JK::JsFailureReport report(JE_FAILURE_FACE_SPLIT);
  JK::JsFailureFaceHelper fh(tt, face);
  // Each edge is tried whatever default marker the builder starts with.
  bool marked = false;
  for (int i = 0; i < n && !marked; ++i) marked = fh.SetPointOnEdge(edges[i], 0.5).IsPointDefined();
  if (!marked) fh.SetPointOnSurface(0.5, 0.5);
  fh.Build(report);
  for (int i = 0; i < n; ++i) JK::JsFailureEdgeHelper(tt, edges[i]).SetCurve().Build(report);
  FailureReportLog(report);
}

}  // namespace

int JkFaceSplitII(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                  const int64_t* companions, JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2, const int* exact,
                  double tol, int widen, int* nFaces, int** faces) {
  if (nFaces) *nFaces = 0;
  if (faces) *faces = nullptr;
  // Refused before anything changes: the insertion would read a null array.
  if (!tt || !face || !nFaces || !faces || n < 0 || (n > 0 && (!edges || !uvCrv1))) {
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceSplitII");
  }
  FaceArray made;
  int count = 0;
  int st = 0;
  try {
    st = Split(tt, splitMode, *face, n, edges, companions, uvCrv1, uvCrv2, exact, tol, widen, &count, &made);
  } catch (...) {
    st = TopoErrCaught("JkFaceSplitII");
  }
  if (st) {
    FileReport(tt, *face, n, edges);
    return st;
  }
  *nFaces = count;
  *faces = made.faces;
  made.faces = nullptr;
  return 0;
}
