// Conversions between placements, frames, four-row matrices and arc forms.
#include "curve/CdCvt.h"

#include <cmath>

#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkNumeric.h"
#include "access/CdXform.h"
#include "disp/DispView.h"
#include "geom/GeomXform.h"

namespace {
using dbvec::kTwoPi;

// The angle of (v - c) in 0..2 pi.
double AngleOf(const double c[2], const double v[2]) {
  // atan2 answers between -pi and pi, so a direction below the x axis comes out negative and is
  // moved up by a full turn on the next line: straight down gives -pi/2 and leaves as 3 pi/2. When
  // v equals c, atan2(0, 0) gives 0 rather than an error.
  double a = std::atan2(v[1] - c[1], v[0] - c[0]);
  if (a < 0.0) a += kTwoPi;
  return a;
}
}  // namespace

int CdCvtFrame2Mat(const double origin[3], const double x[3], const double y[3], const double z[3], JsMat3* out) {
  if (!origin || !x || !y || !z || !out) return DbErrLog(kDbErrNullArg, "CdCvtFrame2Mat");
  // The origin stands at index 3 so that cols[j] is column j of the matrix: an origin of (5, 6, 7)
  // lands in m[0][3], m[1][3] and m[2][3].
  const double* cols[4] = {x, y, z, origin};
  *out = JsMat3{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = cols[j][i];
  // The flag is 0 even for the axes and origin of the identity, because the terms are not tested
  // here as they are in CdCvtDDMatV.
  out->ident = 0;
  return 0;
}

int CdCvtMat2Frame(const JsMat3* mat, double origin[3], double x[3], double y[3], double z[3]) {
  if (!mat || !origin || !x || !y || !z) return DbErrLog(kDbErrNullArg, "CdCvtMat2Frame");
  double* cols[4] = {x, y, z, origin};
  // The axes are copied as stored, neither normalised nor checked for being at right angles, and
  // the identity flag is not consulted.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) cols[j][i] = mat->m[i][j];
  return 0;
}

int CdCvtDDMat(const JsMat3* mat, double rows[4][4]) {
  if (!mat || !rows) return DbErrLog(kDbErrNullArg, "CdCvtDDMat");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) rows[i][j] = mat->m[i][j];
  rows[3][0] = rows[3][1] = rows[3][2] = 0.0;
  rows[3][3] = 1.0;
  return 0;
}

int CdCvtDDMatV(const double rows[4][4], JsMat3* out) {
  if (!rows || !out) return DbErrLog(kDbErrNullArg, "CdCvtDDMatV");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) out->m[i][j] = rows[i][j];
  // This has to follow the copy, since the flag is judged from the terms just stored.
  CdMatFlagRefresh(out);
  return 0;
}

int CdAlignGeomSetAxes(const double axes[6], JsMat3* mat) {
  if (!axes || !mat) return DbErrLog(kDbErrNullArg, "CdAlignGeomSetAxes");
  for (int i = 0; i < 3; ++i) {
    mat->m[i][0] = axes[i];
    mat->m[i][1] = axes[3 + i];
  }
  return 0;
}

int CdMatGetXYAxes(const JsMat3* mat, double axes[6]) {
  if (!mat || !axes) return DbErrLog(kDbErrNullArg, "CdMatGetXYAxes");
  for (int i = 0; i < 3; ++i) {
    axes[i] = mat->m[i][0];
    axes[3 + i] = mat->m[i][1];
  }
  return 0;
}

int Cd3PtsTo2DArc(const double centre[2], const double start[2], const double end[2], double arc[5]) {
  if (!centre || !start || !end || !arc) return DbErrLog(kDbErrNullArg, "Cd3PtsTo2DArc");
  const double a0 = AngleOf(centre, start);
  double a1 = AngleOf(centre, end);
  int st = 0;
  // Keeps the end above the start so that end minus start is the counter-clockwise sweep. A start
  // at pi/2 and an end at 0 give an end of 2 pi, a sweep of 3 pi/2.
  if (JkDoubleLessThanEqTol(a1, a0, 1e-12)) {
    a1 += kTwoPi;
    st = kCdArcEndRaised;
  }
  arc[kCdArc2Radius] = std::hypot(start[0] - centre[0], start[1] - centre[1]);
  arc[kCdArc2Start] = a0;
  arc[kCdArc2End] = a1;
  arc[kCdArc2Cx] = centre[0];
  arc[kCdArc2Cy] = centre[1];
  return st;
}

int CdCvtArc2(const double arc[5], double centre[2], double start[2], double end[2]) {
  if (!arc || !centre || !start || !end) return DbErrLog(kDbErrNullArg, "CdCvtArc2");
  const double r = arc[kCdArc2Radius], cx = arc[kCdArc2Cx], cy = arc[kCdArc2Cy];
  centre[0] = cx;
  centre[1] = cy;
  start[0] = cx + r * std::cos(arc[kCdArc2Start]);
  start[1] = cy + r * std::sin(arc[kCdArc2Start]);
  // The end is rebuilt on the circle through the start. An angle raised by a full turn gives the
  // same point, as cosine and sine repeat every 2 pi.
  end[0] = cx + r * std::cos(arc[kCdArc2End]);
  end[1] = cy + r * std::sin(arc[kCdArc2End]);
  return 0;
}

int CdCvtArc3(const JsCdArc3Form* arc, double centre[3], double start[3], double end[3]) {
  if (!arc || !centre || !start || !end) return DbErrLog(kDbErrNullArg, "CdCvtArc3");
  for (int i = 0; i < 3; ++i) centre[i] = arc->m[i][3];
  // The ends are first built in the placement's own axes, where z is 0 because the arc lies in its
  // xy plane.
  const double s[3] = {arc->radius * std::cos(arc->start), arc->radius * std::sin(arc->start), 0.0};
  const double e[3] = {arc->radius * std::cos(arc->end), arc->radius * std::sin(arc->end), 0.0};
  JsMat3 place{};
  if (JkMatrixToMat3(&arc->m[0][0], &place) != 0) return 1;
  diLocToWldDP(&place, s, start);
  return diLocToWldDP(&place, e, end);
}
