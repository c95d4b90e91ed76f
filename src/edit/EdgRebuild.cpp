// The rebuild of an edge's curve from its first pre-edge or its vertex.
#include "edit/EdgRebuild.h"

#include "common/DbCallbacks.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The first pre-image's curve mapped onto its face's surface.
int FromPreEdge(JsApplTopTable* tt, const JsEdge* e, JsNurbCurv** out) {
  JsXRef2 img{};
  if (JkTtCount(e->list_img) == 0 || JkListGet(e->list_img, 0, &img) != 0) return 1;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  const JsXRef2 face = lp->face_indx;
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* uv = nullptr;
  int st = JkFaceGetSrfF(tt, face.b, face.a, &srf, 0);
  if (st == 0) st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &img, nullptr, reinterpret_cast<void**>(&uv));
  if (st == 0) st = JkCrvUVtoNrb(srf, uv, JgTolPoint, out);
  int dir = 1;
  if (st == 0 && JkPEdgGetEdgDir(tt, img.b, img.a, &dir) == 0 && dir == -1) st = JkCrvRvrsDir(*out);
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  return st;
}

}  // namespace

int JkEdgRebuildCrv(JsApplTopTable* tt, int edge) {
  if (!tt || edge < 0) return 0;
  JsNurbCurv* crv = nullptr;
  try {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (e->mod == JK_TT_DELETED) return 0;
    if (JgFtrVersion < 2110) return TopoErrLog(TOPO_ERR_NOT_BUILT, "JkEdgRebuildCrv: EdgRebuildCrvOld");
    int st = 0;
    if (e->type == JK_EDG_DEGEN) {
      if (!JgTtUpCalls.edgMkDegenCv) return TopoErrLog(TOPO_ERR_NO_HOOK, "JkEdgRebuildCrv: JkEdgMkDegenCv");
      st = JgTtUpCalls.edgMkDegenCv(tt, e, &crv);
    } else {
      st = FromPreEdge(tt, e, &crv);
    }
    if (st == 0) st = JkEdgSetCrv(tt, edge, crv);
    JkCrvFree(&crv);
    return st;
  } catch (...) {
    JkCrvFree(&crv);
    return TopoErrCaught("JkEdgRebuildCrv");
  }
}
