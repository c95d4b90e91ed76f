// The planar-highlight analysis of faces: the plane test against the
// reference frame and the colour of a face's height band.
#include "part/CdFaceDisp.h"

#include <cmath>
#include <cstring>

#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "common/DbMsg.h"
#include "part/CdFace.h"
#include "part/CdLoopInt.h"
#include "settings/CdUnit.h"
#include "settings/DbPartDispSettings.h"

using Halvern::Tarvo::Db::Topo::Quiet;

// Sorts planar faces by their signed height over a reference frame and picks the colour to show
// them in. CdFacePlnHiAnaylzColor sets a base colour, asks CdFacePlnHi for the face's side and
// distance, and passes the distance to BandColour, whose answer replaces or keeps that base. The
// settings come through JgCdPlnHiSet, which is only read here; while it is null or switched off, a
// face keeps the front colour of its surface attribute.
const JsCdPlnHiSet* JgCdPlnHiSet = nullptr;

namespace {

// Column c of a placement.
void Col(const JsMat3& m, int c, double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m.m[i][c];
}
double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
bool Finite(const JsMat3& m) {
  for (const auto& row : m.m)
    for (double v : row)
      if (!std::isfinite(v)) return false;
  return true;
}

// What the bands say of a distance.
enum class Band { kColour, kBaseStop, kBase };
// The band colour of a distance into out (kColour); kBaseStop for a band
// whose flag is 0; kBase without bands or below the first band's height.
Band BandColour(const JsCdPlnHiSet& s, double dist, uint8_t out[3]) {
  if (s.nBands < 1 || !s.bands) return Band::kBase;
  const double unit = JgCfLin.factor > 0.0 ? JgCfLin.factor : 1.0;
  // Scaled by the linear unit factor; a factor that is not positive counts as 1, which keeps the
  // division defined.
  const double tol = JgInqRetTol / unit;
  const JsCdPlnHiBand* b = s.bands;
  const int n = s.nBands;
  const JsCdPlnHiBand* hit = nullptr;
  if (dist < b[0].height - tol) {
    return Band::kBase;
  } else if (dist > b[n - 1].height + tol) {
    hit = &b[n - 1];
  } else {
    for (int k = 0; k < n && !hit; ++k) {
      const double lo = b[k].height - tol;
      // A band reaches from its own height to the next one's, widened by tol at both ends, and the
      // first match wins. With heights 0, 10, 20 and tol 0.01, a distance of 10.005 falls to band
      // 0, whose range ends at 10.01.
      const double hi = k + 1 < n ? b[k + 1].height + tol : b[k].height + tol;
      if (dist >= lo && dist <= hi) hit = &b[k];
    }
    if (!hit) hit = &b[n - 1];
  }
  if (hit->flag == 0) return Band::kBaseStop;
  std::memcpy(out, hit->rgb, 3);
  return Band::kColour;
}

}  // namespace

int CdFacePlnHi(JsObjHandle* h, const JsMat3* ref, double* dist) {
  if (!dist) return DbErrLog(kDbErrNullArg, "CdFacePlnHi");
  *dist = 0.0;
  if (!h || !ref) {
    DbErrLog(kDbErrNullArg, "CdFacePlnHi");
    return 0;
  }
  try {
    if (!Quiet<JsCdFace>(h, kCdFaceClass) || !Finite(*ref)) return 0;
    if (CdObjIsPlane(h) == 0) return 0;
    JsMat3 face{};
    if (CdObjGetMat2(h, &face) != 0 || !Finite(face)) return 0;
    double z[3], fx[3], fy[3], fz[3], ro[3], fo[3];
    Col(*ref, 2, z);
    const double len = std::sqrt(Dot(z, z));
    if (!(len > 0.0)) return 0;
    // Unit length is needed for the dot product with d to be a true distance.
    for (double& v : z) v /= len;
    Col(face, 0, fx);
    Col(face, 1, fy);
    Col(face, 2, fz);
    // Both in-plane axes must be square to z, which accepts a parallel face whichever way its
    // normal points.
    if (std::fabs(Dot(fx, z)) > kCdFacePlnParTol || std::fabs(Dot(fy, z)) > kCdFacePlnParTol) return 0;
    Col(*ref, 3, ro);
    Col(face, 3, fo);
    // Only the part along z counts: from a reference origin (0,0,5) with z (0,0,1), a face origin
    // (3,4,12) gives d (3,4,7) and the distance 7.
    const double d[3] = {fo[0] - ro[0], fo[1] - ro[1], fo[2] - ro[2]};
    *dist = Dot(d, z);
    return Dot(fz, z) >= 0.0 ? kCdFacePlnAlong : kCdFacePlnAgainst;
  } catch (...) {
    DbErrCaught("CdFacePlnHi");
    *dist = 0.0;
    return 0;
  }
}

int CdFacePlnHiAnaylzColor(uint8_t out[3], JsObjHandle* h, int* stop) {
  if (out) std::memset(out, 0, 3);
  if (stop) *stop = 0;
  if (!out || !h || !stop) return DbErrLog(kDbErrNullArg, "CdFacePlnHiAnaylzColor");
  try {
    const JsCdFace* r = Quiet<JsCdFace>(h, kCdFaceClass);
    if (!r) return DbErrLog(kDbErrBadArg, "CdFacePlnHiAnaylzColor: not a face");
    uint8_t own[3];
    std::memcpy(own, r->surf_at.front, 3);
    const JsCdPlnHiSet* s = JgCdPlnHiSet;
    if (!s || !s->on) {
      std::memcpy(out, own, 3);
      return 0;
    }
    uint8_t base[3];
    std::memcpy(base, s->useDef ? s->defRgb : own, 3);
    const int baseStops = s->useDef ? 0 : 1;
    std::memcpy(out, base, 3);
    *stop = baseStops;
    double dist = 0.0;
    const int side = CdFacePlnHi(h, &s->ref, &dist);
    // Side 3 admits both orientations; otherwise the face's side must equal the setting's, or the
    // base colour stays.
    if (side == 0 || (s->side != 3 && s->side != side)) return 0;
    uint8_t band[3];
    const Band b = BandColour(*s, dist, band);
    // A band with flag 0 stops even when the base is the default colour, while kBase leaves *stop
    // at baseStops.
    if (b == Band::kBaseStop) *stop = 1;
    if (b != Band::kColour) return 0;
    // A band's own colour is shown: nothing stops.
    std::memcpy(out, band, 3);
    *stop = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFacePlnHiAnaylzColor");
  }
}
