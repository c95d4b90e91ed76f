#pragma once
// The seam typing the face merges share: an edge whose two uv sides the seam
// test finds running apart on one surface becomes a seam, and is touched.
#include "edit/EdgRepair.h"
#include "table/TopTable.h"

namespace seammark {

// 0, the edge typed; 1 when the edge or its pre-edges cannot be read.
inline int MarkSeamIfApart(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  int answer = JK_SEAM_NONE;
  if (JkEdgCkSeamSpur(tt, e, 1, &answer) != 0) return 1;
  if (answer == JK_SEAM_SEAM && e->type != JK_EDG_SEAM) {
    e->type = JK_EDG_SEAM;
    JkTtTouch(e);
  }
  return 0;
}

}  // namespace seammark
