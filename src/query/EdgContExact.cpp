// The continuity and exactness of an edge, computed on first asking by the
// tangency tests of the two faces and stored in the edge (declared with the
// other edge flags in table/TtRecFlags.h).
#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// The edge the flags are kept on; a null table is logged.
JsEdge* EdgeAt(JsApplTopTable* tt, int edge) { return ttutil::EdgeAt(tt, edge, "edge flags"); }

}  // namespace

int JkEdgGetCont(JsApplTopTable* tt, int edge) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return -1;
  if (e->cont != -1) return e->cont;
  const int tan = JkEdgChkTanTol(tt, edge, 7, JgTolAngCos) ? 1 : 0;
  e = EdgeAt(tt, edge);  // the test reads the table: fetch the record again
  if (!e) return -1;
  e->cont = static_cast<int8_t>(tan);
  if (FtrBefore(kFtrV2000)) JkTtTouch(e);
  return e->cont;
}

int JkEdgGetExact(JsApplTopTable* tt, int edge) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return -1;
  if (e->exact >= 0) return e->exact;
  if (JkTtCount(e->list_img) != 2) return 1;
  const int tan = JkEdgChkTanAnywhere(tt, edge, JgTolAngCos) ? 1 : 0;
  e = EdgeAt(tt, edge);
  if (!e) return -1;
  e->exact = static_cast<int8_t>(tan);
  return e->exact;
}
