// A curve's deep copy into a caller's record and the edit of one control
// point, with the box of the control points kept true.
#include "repair/CrvRecEdit.h"

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "table/TopoErr.h"

int CrvCpyToRec(const JsNurbCurv* crv, JsNurbCurv* rec) {
  if (!crv || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvCpyToRec");
  if (crv == rec) return JK_CRV_CPY_SAME;
  JsNurbCurv* copy = JkCrvCpy(crv);
  if (!copy) return 1;
  // What rec held goes (a zeroed record holds nothing).
  JkCrvPurge(rec);
  *rec = *copy;
  JkMemFree(&copy);
  return 0;
}

int CrvSetCtrlPt(JsNurbCurv* crv, int index, const JsPoint* pnt) {
  if (index < 0) return 1;
  if (!crv || !pnt || !crv->cps || index >= crv->ncp) return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvSetCtrlPt");
  if (JkUnlckNrbKntCP(1, crv) != 0) return 1;
  const int st = crv->stride, dim = st - (crv->rational ? 1 : 0);
  double* q = crv->cps + static_cast<size_t>(index) * st;
  const double w = crv->rational ? q[dim] : 1.0;
  const double c[3] = {pnt->x, pnt->y, pnt->z};
  for (int k = 0; k < dim && k < 3; ++k) q[k] = c[k] * w;
  if (dim == 2 || dim == 3) {
    if (int f = JkBndBoxMk(crv->rational ? -st : dim, crv->ncp, crv->cps, crv->box)) return f;
    if (dim == 2) crv->box[4] = crv->box[5] = 0.0;
  }
  if (crv->kind != JK_CRV_LINE && crv->ncp != 2) {
    crv->kind = JK_CRV_FREE;
    crv->shape = JK_SHAPE_UNKNOWN;
  }
  return 0;
}

int XsfCrvCopyInto(const JsNurbCurv* src, JsNurbCurv* dst) { return CrvCpyToRec(src, dst); }

int XsfCrvSetCtrlPnt(JsNurbCurv* crv, int k, const JsPoint* point) { return CrvSetCtrlPt(crv, k, point); }
