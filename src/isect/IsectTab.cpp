// Typed access to the intersection table's pre-images, and pre-edge mates.
#include "isect/IsectTab.h"

#include "table/TopoErr.h"

const JsCutPreImg& CutPreImgAtConst(const YeListWrapper<JsCutPreImg>& list, int i) { return list.get(i); }

int JkPEdgGetMate(JsApplTopTable* tt, int loop, int preEdge, JsXRef2* mate) {
  if (!tt || !mate) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetMate");
  *mate = {-1, -1};
  int edge = -1;
  if (JkPEdgGetEdg(tt, preEdge, loop, &edge) != 0) return 1;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 img{};
    if (JkListGet(e->list_img, i, &img) != 0) return 1;
    if (img.a == loop && img.b == preEdge) continue;
    *mate = img;
    return 0;
  }
  return 0;
}
