// The second phase of the shell-extension topology fix: the vertex at each
// curve end that moved, found or made within the shell, and the open
// edges moved onto it.
#include "repair/XsfTopVtx.h"

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "edit/EntMk.h"
#include "edit/VtxAdj.h"
#include "query/EdgGtShape.h"
#include "query/GeomLoad.h"
#include "query/VtxGtShape.h"
#include "edit/VtxInShl.h"
#include "table/TopoErr.h"

namespace {

// The surface of the face of loop (a copy the caller frees).
int LoopSrf(JsApplTopTable* tt, int loop, JsNurbSurf** srf) {
  *srf = nullptr;
  JsLoop* lp = nullptr;
  if (loop < 0 || loop >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopVtxMk: loop");
  if (int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, srf)) return st;
  return *srf ? 0 : TopoErrLog(TOPO_ERR_GEOM, "XsfTopVtxMk: surface");
}

}  // namespace

// Needs the joined uv curves of XsfTopXtndPE, since each new position is read from a curve end.
// Records are handled in order with no rollback: a failure at record 3 leaves the links and edges
// of records 0 to 2 already changed.
int XsfTopVtxMk(JsApplTopTable* tt, int count, JsXsfEdgRec* recs) {
  const char* op = "XsfTopVtxMk";
  try {
    if (!tt || count < 0 || (count > 0 && !recs)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // Taken from the first record's start vertex and used for every later one, so all records must
    // belong to one shape.
    int shape = -1;
    for (int i = 0; i < count; ++i) {
      JsXsfEdgRec& r = recs[i];
      JsNurbSurf* srf = nullptr;
      if (int st = LoopSrf(tt, r.lp, &srf)) return st;
      // Declared inside the loop so that each record's surface copy is freed on every early return
      // as well.
      struct Free {
        JsNurbSurf** s;
        ~Free() { JkSrfFree(s); }
      } freeSrf{&srf};
      if (i == 0) {
        if (int st = JkVtxGtShape(tt, r.vtxIds[0], &shape)) return st;
      }
      int shell = -1;
      if (int st = JkEdgGtShlIndx(tt, r.id, &shell)) return st;
      if (shell < 0) return 1;  // an edge of no shell
      bool moved = false;
      for (int k = 0; k < 2; ++k) {
        // The default for an end without a neighbour: vtxNew equal to vtxIds means the end did not
        // move.
        r.vtxNew[k] = r.vtxIds[k];
        if (r.adjEdg[k] == -1) continue;
        if (!r.UvCv) return TopoErrLog(TOPO_ERR_GEOM, "XsfTopVtxMk: no uv curve");
        // vtxIds follow the edge, the uv curve its own direction: with edgDir -1, k = 0 reads
        // curve end 1.
        const int end = r.edgDir < 0 ? 1 - k : k;
        JsPoint uv{};
        if (int st = JkCrvEvalEndPnt(r.UvCv, end, &uv)) return st;
        JsEvalSurf ev{};
        if (int st = JkSrfEvalGeom(srf, uv.x, uv.y, 0, &ev)) return st;
        int v = -1;
        if (int st = JkVtxMkShl(tt, &ev.pnt, JgTolPoint, shape, shell, nullptr, &v)) return st;
        r.vtxNew[k] = v;
        // Only open edges are relinked here; for a shared edge vtxNew is just recorded, and
        // XsfTopEdgFix does the rest.
        if (r.fOpen == 1 && v != r.vtxIds[k]) {
          if (int st = JkVtxDrefEdg(tt, r.vtxIds[k], r.id, 1)) return st;
          if (int st = JkVtxAddEdg(tt, v, r.id)) return st;
          moved = true;
        }
      }
      if (moved) {
        JsEdge* e = nullptr;
        if (JkTtGetPtr(tt->tbl_edge, r.id, &e) != 0 || !e) return TopoErrLog(TOPO_ERR_BAD_ARG, "XsfTopVtxMk: edge");
        for (int k = 0; k < 2; ++k) {
          // An end that stayed gets its old vertex back; a negative index is never written.
          if (r.vtxNew[k] >= 0) e->vertices[k] = r.vtxNew[k];
        }
        JkTtTouch(e);
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
