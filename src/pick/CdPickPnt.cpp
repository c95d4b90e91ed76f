// The picked point on what was hit: a plane, a segment, with the dynamic
// section's test; and the entity reference test for edges.
#include "pick/CdPickPnt.h"

#include "access/ActiveBinKeepScope.h"
#include "access/CdTargSet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kEntEdge = -46;   // an entity reference's word naming an edge
constexpr int kEntObject = -1;  // an entity reference's word before an object index

// The segment's point nearest the pick point on the record's view.
int PointOnLine(const double p0[3], const double p1[3], int view, const float dev[2], double out[3]) {
  // The display call takes floats, so the ends are narrowed for it alone; the result is blended
  // from the double originals.
  const float a[3] = {static_cast<float>(p0[0]), static_cast<float>(p0[1]), static_cast<float>(p0[2])};
  const float b[3] = {static_cast<float>(p1[0]), static_cast<float>(p1[1]), static_cast<float>(p1[2])};
  float d0[3] = {}, d1[3] = {};
  if (diObjToDevVuId(view, a, d0) != 0 || diObjToDevVuId(view, b, d1) != 0) return 1;
  const double ex = double(d1[0]) - d0[0], ey = double(d1[1]) - d0[1];
  const double len2 = ex * ex + ey * ey;
  double t = 0.0;
  // t is the foot of the pick point on the screen segment. With ends (0, 0) and (10, 0), a pick at
  // (4, 3) gives 40 / 100 = 0.4, and one at x = 15 gives 1.5, clamped to 1. A zero length skips
  // the division and leaves t at 0.
  if (len2 > 0.0) {
    t = ((dev[0] - d0[0]) * ex + (dev[1] - d0[1]) * ey) / len2;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
  }
  for (int k = 0; k < 3; ++k) out[k] = (1.0 - t) * p0[k] + t * p1[k];
  return 0;
}

// The point of the plane of mat under the pick point, the current matrix
// multiplied in.
int PointOnPlane(const JsMat3* mat, const JsPickRec* rec, double out[3]) {
  JsMat3 cur{};
  diMatGetAct(&cur);
  JsMat3 plane{};
  diMultMat(&cur, mat, &plane);
  float uv[2] = {};
  // The projection uses the combined frame, but the point is built from mat itself, so it stays in
  // local coordinates, as Clipped expects. Columns 0 and 1 are the axes and column 3 the origin:
  // origin (1, 2, 3), axes x and y and uv (4, 5) give (5, 7, 3).
  if (const int st = diProjPntPln(&plane, rec->devPnt, uv); st != 0) return st;
  for (int k = 0; k < 3; ++k) out[k] = mat->m[k][3] + uv[0] * mat->m[k][0] + uv[1] * mat->m[k][1];
  return 0;
}

void Store(JsPickRec* rec, const double p[3]) {
  for (int k = 0; k < 3; ++k) rec->pnt[k] = p[k];
  rec->pntSet = 1;
  diMatGetAct(&rec->mat);
}

// The point in world coordinates is cut away by the dynamic section.
bool Clipped(const double p[3]) {
  if (!DynSection::isEnabled()) return false;
  double wld[3] = {};
  // A point that cannot be transformed counts as not cut, so the pick is kept.
  if (diLocToWldDP(p, wld) != 0) return false;
  return DynSection::isClipped(wld) != 0;
}
}  // namespace

int CdPickProjPntVu(const JsMat3* mat, JsPickRec* rec) {
  if (!mat || !rec) return DbErrLog(kDbErrNullArg, "CdPickProjPntVu");
  double p[3];
  if (const int st = PointOnPlane(mat, rec, p); st != 0) return st;
  Store(rec, p);
  return 0;
}

int CdPickClipPnt2(const JsMat3* mat, JsPickRec* rec) {
  if (!mat || !rec) return DbErrLog(kDbErrNullArg, "CdPickClipPnt2");
  double p[3];
  if (const int st = PointOnPlane(mat, rec, p); st != 0) return st;
  // Tested before Store, so a cut point leaves the record's earlier point and pntSet as they were.
  if (Clipped(p)) return 1;
  Store(rec, p);
  return 0;
}

int CdPickPntOnLine(const double p0[3], const double p1[3], JsPickRec* rec) {
  if (!p0 || !p1 || !rec) return DbErrLog(kDbErrNullArg, "CdPickPntOnLine");
  double p[3];
  // A projection failure becomes a logged 1 here, whereas the plane picks pass the display's own
  // status back.
  if (PointOnLine(p0, p1, rec->view, rec->devPnt, p) != 0) return DbErrLog(kDbErrBadArg, "CdPickPntOnLine");
  Store(rec, p);
  return 0;
}

int CdPinPickPntOnEdge(const double a[3], const double b[3], JsPinPickInput* in) {
  if (!a || !b || !in) return DbErrLog(kDbErrNullArg, "CdPinPickPntOnEdge");
  double p[3];
  if (PointOnLine(a, b, in->view, in->devPnt, p) != 0) return DbErrLog(kDbErrBadArg, "CdPinPickPntOnEdge");
  for (int k = 0; k < 3; ++k) in->pnt[k] = p[k];
  in->pntSet = 1;
  return 0;
}

int CdPickClipPnt(const double p0[3], const double p1[3], JsPickRec* rec) {
  if (!p0 || !p1 || !rec) return DbErrLog(kDbErrNullArg, "CdPickClipPnt");
  double p[3];
  if (PointOnLine(p0, p1, rec->view, rec->devPnt, p) != 0) return DbErrLog(kDbErrBadArg, "CdPickClipPnt");
  if (Clipped(p)) return 1;
  Store(rec, p);
  return 0;
}

int CdPickIsEdge(const int* entity, int* edge) {
  try {
    // Set before the null checks, so that any answer without an index leaves -1. A caller getting
    // 1 must still look at *edge: [-1, -46] answers 1 with -1, while [-1, 12] yields 12 if that
    // object is an edge.
    if (edge) *edge = -1;
    if (!entity || !edge) {
      DbErrLog(kDbErrNullArg, "CdPickIsEdge");
      return 0;
    }
    if (entity[0] == kEntEdge) return 1;
    if (entity[0] != kEntObject) return 0;
    if (entity[1] == kEntEdge) return 1;
    if (entity[1] < 1 || !JgOm) return 0;
    // Opened before the target's file is activated, so that the bin current at the call is back on
    // return.
    ActiveBinKeepScope keep;
    if (CdTargFile_NoErr() != 0 || !JgOm->activeBin) return 0;
    if (OmBinObjClassIdx(JgOm->activeBin, entity[1]) != kCdClsEdge) return 0;
    *edge = entity[1];
    return 1;
  } catch (...) {
    DbErrCaught("CdPickIsEdge");
    return 0;
  }
}
