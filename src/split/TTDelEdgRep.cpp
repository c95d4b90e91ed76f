// Releasing the edges' cached display representations.
#include "split/TTDelEdgRep.h"

#include "table/EdgRep.h"

// Walks the whole edge list without testing for DELETED records, so their representations are
// released too.
int JkTTDelEdgRep(JsApplTopTable* tt) {
  if (!tt) return 0;
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, i, &e) != 0 || FreeEdgRep(e) != 0) return 1;
  }
  return 0;
}
