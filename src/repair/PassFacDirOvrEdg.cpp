// The orientation of an edge's two faces across it.
#include "repair/PassFacDirOvrEdg.h"

#include "table/TopoErr.h"

int PassFacDirOvrEdg(JsApplTopTable* tt, int edge, int* pass) {
  const char* op = "PassFacDirOvrEdg";
  if (pass) *pass = 0;
  if (!tt || !pass) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    // The test compares a pair, so an edge with a single use, or one shared by three faces, is
    // refused rather than judged.
    if (JkTtCount(e->list_img) != 2) return TopoErrLog(TOPO_ERR_BAD_ARG, "PassFacDirOvrEdg: not two faces");
    int product = 1;
    for (int i = 0; i < 2; ++i) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, i, &img)) return st;
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
      JsPreEdge* pe = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
      JsFace* fc = nullptr;
      if (int st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc)) return st;
      // With every flag 1 except one edge_dir of -1, the product is -1 and pass becomes 0. Two
      // negative flags cancel, on the same use or on different ones, and give 1.
      product *= fc->face_dir * pe->loop_dir * pe->edge_dir;
    }
    *pass = product == -1 ? 0 : 1;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}
