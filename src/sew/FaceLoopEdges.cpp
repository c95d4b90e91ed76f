// The loops of a face and the edges of a loop as index vectors.
#include "sew/FaceLoopEdges.h"

#include "core/JkList.h"
#include "core/JkMem.h"
#include "query/EdgGeomUtil.h"
#include "query/EntLists.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

int SewFaceLoops(JsApplTopTable* tt, const JsXRef2& face, std::vector<int>* out) {
  tq::OwnedList loops;  // released when the vector cannot grow too
  int st = FaceGetLoops(tt, face.a, face.b, &loops.p);
  for (int i = 0; st == 0 && i < JkTtCount(loops.p); ++i) {
    int lp = -1;
    if ((st = JkListGet(loops.p, i, &lp)) == 0) out->push_back(lp);
  }
  return st;
}

int SewLoopEdges(JsApplTopTable* tt, int loop, std::vector<int>* out) {
  int count = 0;
  tq::Owned<JsXRef2> pes;  // released when the vector cannot grow too
  int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &count, reinterpret_cast<void**>(&pes.p));
  const int nEdges = JkTtCount(tt->tbl_edge);
  for (int k = 0; st == 0 && k < count; ++k) {
    int edge = -1;
    if ((st = JkPEdgGetEdg(tt, pes.p[k].b, pes.p[k].a, &edge)) != 0) break;
    if (edge < 0 || edge >= nEdges) st = TopoErrLog(TOPO_ERR_BAD_ARG, "pre-edge without a valid edge");
    if (st == 0) out->push_back(edge);
  }
  return st;
}
