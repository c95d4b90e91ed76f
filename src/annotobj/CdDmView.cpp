// The matrices of a drawing view for its dimensions, points and curves
// carried between a view plane and the drawing, and the dimension's matrix
// pushed for drawing its datums.
#include "annotobj/CdDmView.h"

#include <cmath>

#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdXform.h"
#include "annot/CdDim.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdXformMk.h"
#include "disp/DispMatrix.h"
#include "drawview/CdView3Query.h"
#include "geom/GeomPoint.h"
#include "geom/GeomXform.h"
#include "om/OmHandle.h"
#include "sketch/CdDimFilt.h"

namespace {

constexpr int kVarScale = 2;       // the view's scale
constexpr int kVarOrigin = 8;      // the view's position on the sheet
constexpr uint8_t kModeOff = 255;  // a datum's display mode that draws nothing

// The flag of v: 1 when its diagonal is 1 and its translation 0 within 1e-12.
uint8_t IdentFlag(const JsMat3& v) {
  for (int r = 0; r < 3; ++r) {
    if (std::fabs(v.m[r][r] - 1.0) > 1e-12 || std::fabs(v.m[r][3]) > 1e-12) return 0;
  }
  return 1;
}

}  // namespace

int CdDmGetVuMat(int view, JsMat3* v, JsMat3* m) {
  constexpr const char* kOp = "CdDmGetVuMat";
  try {
    JsObjHandle h{view, nullptr, 0};
    JsMat3 mat{};
    if (CdObjGetMat2(&h, &mat) != 0 || CdView3DtlAdj(&h, &mat, nullptr, nullptr, nullptr) != 0) return 1;
    if (mat.ident) mat = JgIdentMat3;
    if (m) *m = mat;
    if (!v) return 0;
    double s = 0.0;
    double pos[3] = {};
    if (CdObjVarGet(&h, kVarScale, &s) != 0 || CdObjVarGet(&h, kVarOrigin, pos) != 0) return 1;
    if (!std::isfinite(s) || !(s > 0.0)) return DbErrLog(kDbErrBadArg, "CdDmGetVuMat: the view's scale");
    const double x0 = pos[0], y0 = pos[1];
    JsMat3 sm = mat;
    sm.ident = 0;
    sm.m[0][3] -= x0;
    sm.m[1][3] -= y0;
    CdXformScaleT(&sm, 1.0 / s);
    JsMat3 inv{};
    if (CdInvMat(&sm, &inv) != 0) return 1;
    inv.ident = 0;
    for (int r = 0; r < 3; ++r) inv.m[r][3] = -sm.m[r][3];
    JsMat3 d = JgIdentMat3;
    d.ident = 0;
    d.m[0][3] = -x0;
    d.m[1][3] = -y0;
    CdXformScaleT(&d, 1.0 / s);
    JsMat3 out{};
    if (diMultMat(&inv, &d, &out) != 0) return 1;
    out.ident = IdentFlag(out);
    *v = out;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdDmXformPnt2Pln(const JsMat3* plane, int count, const double* in, double* out) {
  if (count < 1 || !plane || !in || !out) return 0;
  const JsMat3 p = plane->ident ? JgIdentMat3 : *plane;
  const JsPoint o{p.m[0][3], p.m[1][3], p.m[2][3]}, z{p.m[0][2], p.m[1][2], p.m[2][2]}, d{0.0, 0.0, -1.0};
  // The plane's own coordinates: its rigid inverse (-R^T o as the shift, so
  // that a turned plane maps its points correctly, not -o).
  JsMat3 inv{};
  if (CdInvMat(&p, &inv) != 0) return 1;
  double m4[16];
  if (JkMat3ToMatrix(&inv, m4) != 0) return 1;
  for (int i = 0; i < count; ++i) {
    const JsPoint q{in[2 * i], in[2 * i + 1], 0.0};
    JsPoint f{};
    JsPoint2 r{};
    if (ProjPntOnPlane(&q, &d, &o, &z, &f) != 0 || JkXformPntTo2D(m4, &f, &r) != 0) return 1;
    out[2 * i] = r.u;
    out[2 * i + 1] = r.v;
  }
  return 0;
}

int CdDmXformPnt2Dwg(const JsMat3* mat, int count, const double* in, double* out) {
  if (count < 1) return 0;
  if (!mat || !in || !out) return DbErrLog(kDbErrNullArg, "CdDmXformPnt2Dwg");
  for (int i = 0; i < count; ++i) {
    double p[3] = {in[2 * i], in[2 * i + 1], 0.0};
    CdXformPnt(mat, p);
    out[2 * i] = p[0];
    out[2 * i + 1] = p[1];
  }
  return 0;
}

int CdDmXformCrv2Dwg(const JsMat3* mat, JsNurbCurv* crv) {
  if (!mat || !crv) return DbErrLog(kDbErrNullArg, "CdDmXformCrv2Dwg");
  if (JkMat3Crv(mat, crv) != 0) return 1;
  return CdNrbTo2D(crv);
}

int CdDimMatPush(JsObjHandle* h, int* pushed) {
  constexpr const char* kOp = "CdDimMatPush";
  if (!h || !pushed) return DbErrLog(kDbErrNullArg, kOp);
  *pushed = 0;
  try {
    if (OmUpdHandle(h) != 0 || !h->obj) return DbErrLog(kDbErrBadArg, kOp);
    JsObjHandle dim = *h;
    if (h->obj->classId == kCdClsDim84) {
      uint8_t mode = 0;
      if (CdObjGetMode(h, &mode) != 0 || mode == kModeOff) return 0;
      if (CdObjGetPar(h, &dim) != 0 || dim.idx < 1) return 0;
    }
    if (CdObjOrParVarChk(dim.idx) != 0) return 1;
    JsMat3 mat{};
    if (CdDimGetMat(&dim, &mat) != 0) return 0;
    if (CdPushMat(&mat) != 0) return 0;
    *pushed = 1;
    return 1;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
