// Merging every shape of a table into the first one.
#include "split/ShapeCollapse.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

// Merges by relinking indices, so no shell record is copied: the first shell of each further shape
// becomes the shl_nxt of the current tail, and the emptied shape is deleted. Vertices are
// re-pointed in a second pass, once all shapes are merged.
int JkShapeCollapse(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeCollapse");
  int s0 = -1;
  if (const int st = JkFirstShp(tt, &s0); st != 0) return st;
  JsShape* first = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, s0, &first) != 0) return 1;
  if (first->mod == JK_TT_DELETED) return 1;
  if (first->shl_indx < 0) return 0;
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, first->shl_indx, &shl) != 0 || shl->mod == JK_TT_DELETED) return 1;
  const int nShells = JkTtCount(tt->tbl_shell);
  // Kept across shapes, so each walk resumes at the old tail. With chains 0, 1 and 4, 5, shell 1
  // is linked to 4, and the next walk goes from 1 to 5.
  int last = first->shl_indx;
  // The chain walk is bounded by the shell count: a cyclic chain is refused.
  auto walkToEnd = [&]() {
    for (int steps = 0;; ++steps) {
      JsShell* s = nullptr;
      if (steps > nShells || JkTtGetPtr(tt->tbl_shell, last, &s) != 0 || s->mod == JK_TT_DELETED) return 1;
      if (s->shl_nxt < 0) return 0;
      last = s->shl_nxt;
    }
  };
  for (int i = 0; i < JkTtCount(tt->tbl_shape); ++i) {
    if (i == s0) continue;
    JsShape* shp = nullptr;
    if (JkTtGetPtr(tt->tbl_shape, i, &shp) != 0) return 1;
    if (shp->mod == JK_TT_DELETED || shp->shl_indx < 0) continue;
    if (walkToEnd() != 0) return 1;
    JsShell* tail = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, last, &tail) != 0) return 1;
    tail->shl_nxt = shp->shl_indx;
    JkTtTouch(tail);
    // Cleared before the delete, so the shape no longer refers to shells that now hang on the
    // first one.
    shp->shl_indx = -1;
    if (const int st = JkShapeDel(tt, i); st != 0) return st;
  }
  // This also takes over the vertices of shapes the loop above skipped for having no shells.
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
    JsVertex* vx = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, v, &vx) != 0) return 1;
    if (vx->mod == JK_TT_DELETED || vx->shape_indx == s0) continue;
    vx->shape_indx = s0;
    if (JgFtrVersion < 2000) JkTtTouch(vx);
  }
  return 0;
}
