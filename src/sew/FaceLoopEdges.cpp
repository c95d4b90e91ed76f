// The loops of a face and the edges of a loop as index vectors.
#include "sew/FaceLoopEdges.h"

#include "core/JkList.h"
#include "core/JkMem.h"
#include "query/EntLists.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

int SewFaceLoops(JsApplTopTable* tt, const JsXRef2& face, std::vector<int>* out) {
  JsListObj* loops = nullptr;
  int st = FaceGetLoops(tt, face.a, face.b, &loops);
  for (int i = 0; st == 0 && i < JkTtCount(loops); ++i) {
    int lp = -1;
    if ((st = JkListGet(loops, i, &lp)) == 0) out->push_back(lp);
  }
  JkListDel(&loops);
  return st;
}

int SewLoopEdges(JsApplTopTable* tt, int loop, std::vector<int>* out) {
  int count = 0;
  void* arr = nullptr;
  int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &count, &arr);
  const JsXRef2* pes = static_cast<const JsXRef2*>(arr);
  const int nEdges = JkTtCount(tt->tbl_edge);
  for (int k = 0; st == 0 && k < count; ++k) {
    int edge = -1;
    if ((st = JkPEdgGetEdg(tt, pes[k].b, pes[k].a, &edge)) != 0) break;
    if (edge < 0 || edge >= nEdges) st = TopoErrLog(TOPO_ERR_BAD_ARG, "pre-edge without a valid edge");
    if (st == 0) out->push_back(edge);
  }
  JkMemFree(&arr);
  return st;
}
