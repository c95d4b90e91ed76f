// The shell, face and shape steps of the full table check: application data,
// each face's surface and box against its surface and its loops' limits, the
// shells' closure flags and inner shells.
#include "ttcheck/TtChkFaces.h"

#include <algorithm>
#include <cmath>

#include "edit/SrfChkNrb.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/ShellClsfy.h"
#include "query/ShellTree.h"
#include "table/TopoErr.h"
#include "table/check/PuErr.h"

namespace {

bool HasAppData(const JsTtEntBase* rec) { return rec->app.data != nullptr || rec->app.kind > 0; }

// A face's surface copy, released on every way out.
struct SrfCopy {
  JsNurbSurf* srf = nullptr;
  SrfCopy() = default;
  ~SrfCopy() { JkSrfFree(&srf); }
  SrfCopy(const SrfCopy&) = delete;
  SrfCopy& operator=(const SrfCopy&) = delete;
};

// A read that failed ends the check: fatal 503, and a non-zero status.
int ReadFailed(JsApplTopTable* tt, int st) {
  PuErrSet(3, 503, tt);
  return st != 0 ? st : 1;
}

// A surface marked as a torus: its parameters must be had, and its tube must
// not have collapsed (a sphere).
void ChkTorus(JsApplTopTable* tt, int s, int f, const JsNurbSurf* srf) {
  if (srf->kind != JK_SRF_TORUS) return;
  double major = 0.0, minor = 0.0;
  JsPoint centre{}, axis{};
  if (TorusGeom(srf, &major, &minor, &centre, &axis) != 0) {
    PuErrSet(2, 18, tt, s, f);
    return;
  }
  if (std::fabs(minor) < JgTolPoint / 100.0) PuErrSet(2, 17, tt, s, f);
}

// The record's knots and plane kind. *usable is false for a surface whose
// knots or control points cannot be evaluated: its box is not measured.
int ChkValidity(JsApplTopTable* tt, int s, int f, JsNurbSurf* srf, bool* usable) {
  int code = 0, present = 0, expected = 0;
  if (const int st = JkSrfChkNrb(srf, JgTolPoint, &code, &present, &expected)) return st;
  if (code >= 10 && code <= 13) PuErrSet(3, code, tt, JK_TT_FACE, s, f);
  if (code == 14) PuErrSet(4, 14, tt, JK_TT_FACE, s, f, present, expected);
  *usable = code == 0 || code == 14;
  return 0;
}

// The face box fb against the surface box sb and the face's limits lim (each
// x, y, z minimum and maximum in turn). Written so that a box holding a
// non-number fails the first test.
void ChkBox(JsApplTopTable* tt, int s, int f, const double* fb, const double* sb, const double* lim) {
  const double t = JgTolPoint / 10.0;
  bool wrong = false, loose = false;
  for (int k = 0; k < 3; ++k) {
    const double fmin = fb[2 * k], fmax = fb[2 * k + 1];
    const double lmin = lim[2 * k], lmax = lim[2 * k + 1];
    const bool inside = fmin >= sb[2 * k] - t && fmin <= lmin + t && fmax >= lmax - t && fmax <= sb[2 * k + 1] + t;
    wrong = wrong || !inside;
    const double m = std::max(10.0 * JgTolPoint, (lmax - lmin) / 10.0);
    loose = loose || fmin < lmin - m || fmax > lmax + m;
  }
  if (wrong) PuErrSet(2, 603, tt, s, f, fb[0], fb[2], fb[4], fb[1], fb[3], fb[5]);
  if (loose) PuErrSet(1, 604, tt, s, f, fb[0], fb[2], fb[4], fb[1], fb[3], fb[5]);
}

int ChkFace(JsApplTopTable* tt, int s, int f, const JsFace* fc) {
  if (HasAppData(fc)) PuErrSet(1, 602, tt, s, f);
  SrfCopy copy;
  int st = JkFaceGetSrf(tt, f, s, &copy.srf);
  if (st != 0 || !copy.srf) return ReadFailed(tt, st);
  ChkTorus(tt, s, f, copy.srf);
  bool usable = false;
  if ((st = ChkValidity(tt, s, f, copy.srf, &usable)) != 0) return ReadFailed(tt, st);
  if (!usable) return 0;
  double sbox[6];
  std::copy(copy.srf->box, copy.srf->box + 6, sbox);
  JkSrfFree(&copy.srf);
  double lim[6];
  const JsXRef2 ref{s, f};
  if ((st = JkFaceGetLim(tt, &ref, 0, lim, nullptr)) != 0) return ReadFailed(tt, st);
  ChkBox(tt, s, f, fc->box, sbox, lim);
  return 0;
}

int ChkShell(JsApplTopTable* tt, int s) {
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, s, &shl);
  if (st != 0) return ReadFailed(tt, st);
  if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) return 0;
  if (HasAppData(shl)) PuErrSet(1, 504, tt, s);
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return ReadFailed(tt, st);
    if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
    if ((st = ChkFace(tt, s, f, fc)) != 0) return st;
  }
  int undecided = 0;
  const bool closed = JkShlIsClsd(tt, s, &undecided) != 0;
  if (undecided == 0 && ((shl->open_flag == 0 && !closed) || (shl->open_flag == 1 && closed))) {
    PuErrSet(2, 525, tt, s);
  }
  if (shl->shl_in >= 0) {
    int relation = 2;
    if (JkShlInShlChk(tt, s, shl->shl_in, &relation) == 0 && relation != 1) {
      PuErrSet(2, 508, tt, s, shl->shl_in);
    }
  }
  return 0;
}

}  // namespace

int JkTopTabChkFcs(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabChkFcs");
  try {
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
      if (const int st = ChkShell(tt, s)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkTopTabChkFcs");
  }
}

int JkTopTabChkShps(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabChkShps");
  try {
    for (int h = 0; h < JkTtCount(tt->tbl_shape); ++h) {
      JsShape* shp = nullptr;
      if (JkTtGetPtr(tt->tbl_shape, h, &shp) != 0) {
        PuErrSet(3, 403, tt);
        return 0;
      }
      if (shp->mod != JK_TT_DELETED && HasAppData(shp)) PuErrSet(1, 404, tt, h);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkTopTabChkShps");
  }
}
