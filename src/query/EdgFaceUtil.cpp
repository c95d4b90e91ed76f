// Edge lookup by database identifier, the blend flags of an edge's faces,
// an edge's own curve record and a loop's face.
#include "query/EdgFaceUtil.h"

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/FaceProf.h"
#include "query/GeomAssign.h"
#include "table/EdgFaceList.h"
#include "table/TtGeom.h"
#include "table/TopoErr.h"

// Looks up edges by identifier, gathers the blend flags of an edge's faces, gives an edge its own
// curve record and finds a loop's face. The functions are independent of each other and work
// directly on the table passed in. Outputs are reset before the work starts, so a failing call
// does not leave a caller's old values in them.
int JkEdgGetIndx(JsApplTopTable* tt, int id, int* edge) {
  if (!edge) return JK_EDG_NULL_OUT;
  *edge = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGetIndx");
  try {
    const int n = JkTtCount(tt->tbl_edge);
    if (n == 0) return 1;
    for (int i = 0; i < n; ++i) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, i, &e) != 0) return 1;
      // A new edge has no database index entry yet; it cannot carry the
      // identifier, and it must not hide a later edge that does.
      if (e->db_idx < 0) continue;
      JsDbIdx* rec = nullptr;
      if (JkTtGetPtr(tt->list_idxs, e->db_idx, &rec) != 0) return 1;
      // The scan stops at the first match, so of two edges naming the same id the lower index
      // wins.
      if (rec->db == id) {
        *edge = i;
        return 0;
      }
    }
    return 1;
  } catch (...) {
    return TopoErrCaught("JkEdgGetIndx");
  }
}

int JkEdgGtFlltFlg(JsApplTopTable* tt, int edge, int** flags, JsXRef2** faces, int* count) {
  if (flags) *flags = nullptr;
  if (faces) *faces = nullptr;
  if (count) *count = 0;
  if (!tt || !flags || !faces || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgGtFlltFlg");
  JsXRef2* fcs = nullptr;
  int* flg = nullptr;
  try {
    int n = 0;
    if (JkEdgGetFaces2(tt, edge, &fcs, &n) == 0) {
      // No faces counts as success from version 1000 on; for older versions control falls through
      // to the shared failure exit.
      if (n == 0 && JgFtrVersion >= 1000) {
        JkMemFree(&fcs);
        return 0;
      }
      if (n > 0 && JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &flg) == 0) {
        // The arrays are handed over only when each face has answered, so the caller never gets a
        // partly filled flag array.
        bool ok = true;
        for (int i = 0; ok && i < n; ++i) ok = JkFcGtFlltFlg(tt, &fcs[i], &flg[i]) == 0;
        if (ok) {
          *flags = flg;
          *faces = fcs;
          *count = n;
          return 0;
        }
      }
    }
  } catch (...) {
    TopoErrCaught("JkEdgGtFlltFlg");
  }
  // Shared exit for failures, caught exceptions included; the arrays have not been handed out at
  // this point.
  JkMemFree(&flg);
  JkMemFree(&fcs);
  return 1;
}

int YeTtMkGmUniq(JsApplTopTable* tt, const JsXRef2* edge) {
  if (!tt || !edge) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeTtMkGmUniq");
  JsNurbCurv* crv = nullptr;
  try {
    if (int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, edge, nullptr, reinterpret_cast<void**>(&crv))) return st;
    // The fetched curve is still freed here after the assignment, whatever its status.
    const int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, edge, nullptr, crv);
    JkCrvFree(&crv);
    return st;
  } catch (...) {
    JkCrvFree(&crv);
    return TopoErrCaught("YeTtMkGmUniq");
  }
}

int JkLoopGetFace(JsApplTopTable* tt, int loop, JsXRef2* face, JsLoop** loopRec, JsFace** faceRec) {
  if (face) *face = {-1, -1};
  if (loopRec) *loopRec = nullptr;
  if (faceRec) *faceRec = nullptr;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopGetFace");
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  // The loop outputs are set before the face is read, so they stay filled when a failing face read
  // answers 1.
  if (loopRec) *loopRec = lp;
  if (face) *face = lp->face_indx;
  if (faceRec && JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, faceRec) != 0) return 1;
  return 0;
}
