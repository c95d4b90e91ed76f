// The picked point on what was hit.
#include "pick/CdPickPnt.h"

#include "common/DbMsg.h"
#include "disp/DispView.h"

int CdPickProjPntVu(const JsMat3* mat, JsPickRec* rec) {
  if (!mat || !rec) return DbErrLog(kDbErrNullArg, "CdPickProjPntVu");
  float uv[2] = {};
  float wld[3] = {};
  if (const int st = diProjPntPln(mat, rec->devPnt, uv, wld); st != 0) return st;
  for (int k = 0; k < 3; ++k) rec->pnt[k] = wld[k];
  rec->pntSet = 1;
  return 0;
}

int CdPickPntOnLine(const double p0[3], const double p1[3], JsPickRec* rec) {
  if (!p0 || !p1 || !rec) return DbErrLog(kDbErrNullArg, "CdPickPntOnLine");
  double d0[3] = {}, d1[3] = {};
  if (diObjToDev3(p0, d0) != 0 || diObjToDev3(p1, d1) != 0) return DbErrLog(kDbErrBadArg, "CdPickPntOnLine");
  const double ex = d1[0] - d0[0], ey = d1[1] - d0[1];
  const double len2 = ex * ex + ey * ey;
  double t = 0.0;
  if (len2 > 0.0) {
    t = ((rec->devPnt[0] - d0[0]) * ex + (rec->devPnt[1] - d0[1]) * ey) / len2;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  }
  for (int k = 0; k < 3; ++k) rec->pnt[k] = p0[k] + t * (p1[k] - p0[k]);
  rec->pntSet = 1;
  return 0;
}
