// Stepping through the instances of linear and circular patterns, with the
// counters of the one linear and one circular pattern stepped at a time.
#include "curve/CdXformPtn.h"

#include "access/CdErr.h"
#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "disp/DispMatrix.h"
#include "geom/GeomXform.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr int kCodeColumn = 10000;  // the instance code of one column (or step)

// The counters of CdXformPtnLin and CdXformPtnCir.
int gLinColumn = 0;
int gLinRow = 0;
int gCirStep = 0;

// A count the stepper can end on: 1 to kCdPtnMaxCount. A larger count
// reports error 90 with the limit; one below 1 would never be reached.
bool CountOk(int count, const char* op) {
  if (count > kCdPtnMaxCount) {
    CdErrInt(kCdPtnErrCount, kCdPtnMaxCount);
    return false;
  }
  if (count < 1) {
    DbErrLog(kDbErrBadArg, op);
    return false;
  }
  return true;
}

// The first counter of a pattern: inside a nested pattern the unmoved place
// is an instance too.
int StartCounter() { return JgCdPtnPtnCode != 0 ? -1 : 0; }

// *out := the outer pattern's transform x inst, *code raised by its code.
int Nest(const JsMat3& inst, JsMat3* out, int* code) {
  if (diMultMat(&JgCdPtnPtnMat, &inst, out) != 0) return 1;
  *code += JgCdPtnPtnCode;
  return 0;
}

}  // namespace

int CdXformLin(int* column, int* row, const JsCdPtnLin* ptn, int* first, JsMat3* out, int* code) {
  if (!column || !row || !ptn || !first || !out || !code) return DbErrLog(kDbErrNullArg, "CdXformLin");
  try {
    if (!CountOk(ptn->count1, "CdXformLin: first count") || !CountOk(ptn->count2, "CdXformLin: second count")) {
      return 1;
    }
    if (*first) {
      *column = StartCounter();
      *row = 0;
      *first = 0;
    }
    // At or past the end (a finished pattern asked again stays finished).
    if (*row >= ptn->count2) return 1;
    if (++*column >= ptn->count1) {
      *column = 0;
      if (++*row >= ptn->count2) return 1;
    }
    const double a = *column * ptn->space1 * (ptn->rev1 ? -1.0 : 1.0);
    const double b = *row * ptn->space2 * (ptn->rev2 ? -1.0 : 1.0);
    JsMat3 m = JgIdentMat3;
    for (int k = 0; k < 3; ++k) m.m[k][3] = a * ptn->dir1[k] + b * ptn->dir2[k];
    CdMatFlagRefresh(&m);
    *out = m;
    *code = *column * kCodeColumn + *row;
    return 0;
  } catch (...) {
    return DbErrCaught("CdXformLin");
  }
}

int CdXformPtnLin(const JsCdPtnLin* ptn, int* first, JsMat3* out, int* code) {
  if (!out || !code) return DbErrLog(kDbErrNullArg, "CdXformPtnLin");
  JsMat3 inst{};
  int c = 0;
  const int st = CdXformLin(&gLinColumn, &gLinRow, ptn, first, &inst, &c);
  if (st != 0) return st;
  if (Nest(inst, out, &c) != 0) return 1;
  *code = c;
  return 0;
}

int CdXformCir(int* step, const JsCdPtnCir* ptn, int* first, JsMat3* out, int* code) {
  if (!step || !ptn || !first || !out || !code) return DbErrLog(kDbErrNullArg, "CdXformCir");
  try {
    if (!CountOk(ptn->count, "CdXformCir: count")) return 1;
    if (*first) {
      *step = StartCounter();
      *first = 0;
    }
    if (*step >= ptn->count) return 1;
    if (++*step >= ptn->count) return 1;
    const double s = ptn->rev ? -1.0 : 1.0;
    const double dir[3] = {s * ptn->dir[0], s * ptn->dir[1], s * ptn->dir[2]};
    double rot[16];
    if (JkMat4Rot(dir, *step * ptn->step * kDegToRad, rot) != 0) return 1;
    double to[16] = {1, 0, 0, ptn->origin[0], 0, 1, 0, ptn->origin[1], 0, 0, 1, ptn->origin[2], 0, 0, 0, 1};
    double back[16] = {1, 0, 0, -ptn->origin[0], 0, 1, 0, -ptn->origin[1], 0, 0, 1, -ptn->origin[2], 0, 0, 0, 1};
    double half[16], all[16];
    if (JkMat4Mult(rot, back, half) != 0 || JkMat4Mult(to, half, all) != 0) return 1;
    JsMat3 m{};
    if (JkMatrixToMat3(all, &m) != 0) return 1;
    *out = m;
    *code = *step * kCodeColumn;
    return 0;
  } catch (...) {
    return DbErrCaught("CdXformCir");
  }
}

int CdXformPtnCir(const JsCdPtnCir* ptn, int* first, JsMat3* out, int* code) {
  if (!out || !code) return DbErrLog(kDbErrNullArg, "CdXformPtnCir");
  JsMat3 inst = JgIdentMat3;
  int c = 0;
  const int st = CdXformCir(&gCirStep, ptn, first, &inst, &c);
  if (st != 0) return st;
  if (Nest(inst, out, &c) != 0) return 1;
  *code = c;
  return 0;
}
