// The rebuilding table copy and the shell copy: both go through the copy
// operations of the shell layer (sew/ShlCopy.h); declared with the table's
// copies in table/TopTabCpy.h.
#include "core/JkScope.h"
#include "sew/ShlCopy.h"
#include "table/SimpleLbl.h"
#include "table/TopTabCpy.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

namespace {

// Whether the rebuilding copy reports its failures; only JkTopTabCopyNoErr
// turns it off, for its own run.
bool gReport = true;

int AtLeastOne(const JsListObj* list) { return JkTtCount(list) > 0 ? list->count : 1; }

// A failed step: 1 while failures are reported, else the copy goes on.
bool Stop() { return gReport; }

int Copy(JsApplTopTable* src, JsApplTopTable* dst) {
  if (!src || !dst) {
    if (!Stop()) return 0;
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabCopy");
  }
  if (!src->tbl_shape && Stop()) return 1;
  *dst = JsApplTopTable{};
  const int nShape = AtLeastOne(src->tbl_shape);
  if (JkTopTabResiz(nShape, AtLeastOne(src->tbl_shell), 0, AtLeastOne(src->tbl_loop), AtLeastOne(src->tbl_edge),
                    AtLeastOne(src->tbl_vrtx), AtLeastOne(src->list_geom), AtLeastOne(src->list_idxs), dst) != 0 &&
      Stop())
    return 1;
  for (int i = 0; i < nShape; ++i) {
    JsShape* shp = nullptr;
    if (JkTtGetPtr(src->tbl_shape, i, &shp) != 0) {
      if (Stop()) return 1;
      continue;
    }
    int made = -1;
    if (JkShpCpy(i, 0, &made, src, dst) != 0 && Stop()) return 1;
  }
  return 0;
}

}  // namespace

int JkTopTabCopy(JsApplTopTable* src, JsApplTopTable* dst) {
  try {
    return Copy(src, dst);
  } catch (...) {
    TopoErrCaught("JkTopTabCopy");
    return gReport ? 1 : 0;
  }
}

int JkTopTabCopyNoErr(JsApplTopTable* src, JsApplTopTable* dst) {
  const JkValueSet<bool> quiet(&gReport, false);
  return JkTopTabCopy(src, dst);
}

int JkShlCpy(JsApplTopTable* src, int* shape, int shell, int lblOffset, int copyInner, int copySiblings, int* outShell,
             JsApplTopTable* dst) {
  if (!src || !dst || !shape || !outShell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlCpy");
  try {
    int st = 0;
    const bool made = *shape == -1;
    if (made && (st = JkShapeMk(dst, shape)) != 0) return st;
    if (lblOffset > 0) JkSimpleLblIncr(lblOffset);
    if ((st = ShlCpy(*shape, shell, lblOffset, src, copyInner, copySiblings, outShell, dst)) != 0) return st;
    if (made) {
      JsShape* shp = nullptr;
      if ((st = JkTtGetPtr(dst->tbl_shape, *shape, &shp)) != 0) return st;
      shp->shl_indx = *outShell;
    }
    return CleanAppData(src, shell, copyInner, copySiblings);
  } catch (...) {
    return TopoErrCaught("JkShlCpy");
  }
}
