// The direction of a pre-edge against its edge, from the orientation of its
// 2D curve on the face's surface against the edge's 3D curve.
#include "table/PEdgDir.h"

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

// Reads loop, pre-edge and edge first, so a failed fetch returns before any geometry is made. A
// degenerate edge is settled at 1 without geometry. Otherwise the 2D curve, face surface and 3D
// curve are fetched in turn, each only while the status is 0, and compared.
int JkPEdgSetEdgDir(JsApplTopTable* tt, int preEdge, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgSetEdgDir");
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, preEdge, &pe)) return st;
  if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
  if (e->type == JK_EDG_DEGEN) {
    pe->edge_dir = 1;
    JkTtTouch(pe);
    return 0;
  }
  // A pre-edge is addressed by its loop and its position there; the edge has no such parent, so
  // its first index is -1.
  const JsXRef2 pref{loop, preEdge}, fref = lp->face_indx, eref{-1, pe->edg_indx};
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* crv = nullptr;
  int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &pref, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &fref, nullptr, reinterpret_cast<void**>(&srf));
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &eref, nullptr, reinterpret_cast<void**>(&crv));
  int same = 0;
  if (st == 0)
    st = JgFtrVersion < 1900 ? JkCrvOrientSame(uv, srf, crv, TolPointBasic(), &same)
                             : JkCrvOrientSameNoTol(uv, srf, crv, &same);
  // pe is fetched anew because the geometry calls received the whole table; the write then does
  // not rely on the older pointer.
  if (st == 0 && JkTtGetPtr(lp->list_uvcv, preEdge, &pe) == 0) {
    const int dir = same ? 1 : -1;
    if (pe->edge_dir != dir) {
      pe->edge_dir = dir;
      JkTtTouch(pe);
    }
  }
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  JkCrvFree(&crv);
  return st;
}
