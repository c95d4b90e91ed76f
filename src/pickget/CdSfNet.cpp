// The active control net of a face: its set-up and release, its drawing
// through the display record's entries and the picking of its points.
#include "pickget/CdSfNet.h"

#include <cmath>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "annot/CdNum.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispRndr.h"
#include "geom/GeomCopy.h"
#include "input/JkInp.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

// Keeps the control net of one face in globals: the surface, a picked flag per point, a copy of
// the points and the centre of the picked ones. CdSfActivate loads a face and may draw it; the
// picking calls then change flags and refresh the centre, which must follow every flag change.
// Drawing goes through the function pointers of the display record, whose drawOp says whether to
// draw or erase. CdSfDisp and the picking calls work only while ActiveNet finds a complete net.
int JgSfFaceIdx = -1;
JsGeomEnt JgSfEnt = {JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
double* JgSfCp = nullptr;
// One byte per control point, in the surface's point order; non-zero means picked.
unsigned char* JgSfFlags = nullptr;
double JgSfBary[3] = {0.0, 0.0, 0.0};

namespace {

constexpr int kRndrWire = 1;  // the render mode that draws the net in mode 1

// The kind is checked before srf is used, so an entity of another kind yields null.
JsNurbSurf* Surface() {
  return (JgSfEnt.kind == JK_ENT_SURF || JgSfEnt.kind == JK_ENT_UVCURVE) ? JgSfEnt.srf : nullptr;
}

// A net is usable when its surface, flags and copy are all held.
JsNurbSurf* ActiveNet() {
  JsNurbSurf* s = Surface();
  return s && JgSfFlags && JgSfCp && JgSfFaceIdx >= 1 ? s : nullptr;
}

// 0 stands for any net that cannot be used: no surface, no points, or a stride below 1.
int PointCount(const JsNurbSurf* s) { return s && s->cps && s->stride >= 1 && s->ncp > 0 ? s->ncp : 0; }

// Point i of the net: its first three coordinates (missing ones 0), divided
// by the weight of a rational net. False for a weight of 0.
bool Position(const JsNurbSurf* s, int i, double p[3]) {
  // Points lie stride doubles apart, and a rational net keeps its weight last. With stride 4, the
  // values 4, 2, 6, 2 give the position (2, 1, 3).
  const double* c = s->cps + static_cast<size_t>(i) * s->stride;
  const int dim = s->rational ? s->stride - 1 : s->stride;
  for (int k = 0; k < 3; ++k) p[k] = k < dim ? c[k] : 0.0;
  if (!s->rational || s->stride < 2) return true;
  const double w = c[s->stride - 1];
  if (w == 0.0) return false;
  for (int k = 0; k < 3; ++k) p[k] /= w;
  return true;
}

void Colour(int index, uint8_t rgb[3]) {
  const DiColor& c = JgColorEnv.color[static_cast<uint8_t>(index)];
  rgb[0] = c.r;
  rgb[1] = c.g;
  rgb[2] = c.b;
}

// Draws the points in order; false when an escape stopped it.
bool DrawPoints(const JsNurbSurf* s, YeDispPubVars* pv, int ptColour, int ptMarker, const unsigned char* flags) {
  // -1 matches neither kind, so the first marker never carries the continuation flag; later ones
  // carry it when their kind equals that of the last point drawn.
  int prevKind = -1;
  for (int i = 0; i < s->ncp; ++i) {
    double p[3];
    if (Position(s, i, p)) {
      const int kind = flags && flags[i] ? 1 : 0;
      DiMarkerRec m{};
      m.flag = kind == prevKind ? kCdSfMarkerCont : 0;
      Colour(kind ? JgWireHiColor : ptColour, m.rgb);
      m.lineType = static_cast<uint8_t>(ptMarker);
      m.width = kCdSfMarkerWidth;
      m.x = static_cast<float>(p[0]);
      m.y = static_cast<float>(p[1]);
      m.z = static_cast<float>(p[2]);
      if (pv->fn.marker) pv->fn.marker(&m);
      prevKind = kind;
    }
    if (JkEscPoll()) return false;
  }
  return true;
}

// One polyline of count points from point first, step apart, as segments
// between the points that have a position.
void DrawPolyline(const JsNurbSurf* s, YeDispPubVars* pv, int first, int step, int count) {
  bool have = false;
  double prev[3] = {};
  for (int k = 0; k < count; ++k) {
    double p[3];
    // A point without a position is bridged: if point 2 of 0 to 3 has none, the segments are 0-1
    // and 1-3.
    if (!Position(s, first + k * step, p)) continue;
    if (have && pv->fn.line) {
      DiLineRec l{};
      l.flag = 1;
      for (int c = 0; c < 3; ++c) {
        l.p0[c] = static_cast<float>(prev[c]);
        l.p1[c] = static_cast<float>(p[c]);
      }
      pv->fn.line(0, &l);
    }
    std::memcpy(prev, p, sizeof(prev));
    have = true;
  }
}

void DrawLines(const JsNurbSurf* s, YeDispPubVars* pv, int lineColour, int lineStyle) {
  DiWireAttr at{};
  Colour(lineColour, at.rgb);
  at.style = static_cast<uint8_t>(lineStyle);
  at.width = kCdSfLineWidth;
  if (pv->fn.wireAt) pv->fn.wireAt(&at);
  // Knots less degree less 1 gives the points along u: 8 knots of degree 3 give 4, and 12 points
  // then make 3 rows. A point count that does not divide evenly draws no lines.
  const int nu = s->uk.nknots - s->uk.degree - 1;
  if (nu < 1 || s->ncp % nu != 0) return;
  const int nv = s->ncp / nu;
  // The u index runs fastest in the point array, so fixing it means stepping by nu: for nu = 4 the
  // first line takes points 0, 4 and 8. The second loop takes neighbouring points.
  for (int i = 0; i < nu; ++i) {
    DrawPolyline(s, pv, i, nu, nv);
    if (JkEscPoll()) return;
  }
  for (int j = 0; j < nv; ++j) {
    DrawPolyline(s, pv, j * nu, 1, nu);
    if (JkEscPoll()) return;
  }
}

void SetDrawOp(int op) {
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->drawOp = op;
}

}  // namespace

void CdSfFree() {
  JkGeomEntPurge(&JgSfEnt);
  JgSfEnt = JsGeomEnt{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  JkMemFree(&JgSfFlags);
  JkMemFree(&JgSfCp);
  JgSfFaceIdx = -1;
  JgSfBary[0] = JgSfBary[1] = JgSfBary[2] = 0.0;
}

// Expects the surface in JgSfEnt already. The old flags and copy go first, so a failure leaves no
// usable net behind.
int CdSfInit(int face) {
  JkMemFree(&JgSfFlags);
  JkMemFree(&JgSfCp);
  JgSfFaceIdx = -1;
  JgSfBary[0] = JgSfBary[1] = JgSfBary[2] = 0.0;
  const JsNurbSurf* s = Surface();
  const int n = PointCount(s);
  if (n == 0) return DbErrLog(kDbErrBadArg, "CdSfInit: no control net");
  const size_t values = static_cast<size_t>(n) * s->stride;
  if (JkMemAlloc(static_cast<size_t>(n), &JgSfFlags) != 0) return DbErrLog(kDbErrNoMemory, "CdSfInit");
  std::memset(JgSfFlags, 0, static_cast<size_t>(n));
  if (JkMemDup(values * sizeof(double), s->cps, &JgSfCp) != 0) {
    JkMemFree(&JgSfFlags);
    return DbErrLog(kDbErrNoMemory, "CdSfInit");
  }
  // Set last, because ActiveNet demands a face index of at least 1 and must not accept a net half
  // set up.
  JgSfFaceIdx = face;
  return 0;
}

int CdSfActivate(int face, int mode) {
  if (face < 1) return 0;
  try {
    ActiveSlotScope slot(kCdTargSlot);
    // The old net is released even when the slot could not be activated; only a face below 1
    // leaves it in place.
    CdSfFree();
    if (slot.status() != 0) return 1;
    JsObjHandle h{face, nullptr, 0};
    if (CdNrbGet(&h, 0, 0, 0, &JgSfEnt) != 0 || CdSfInit(face) != 0) {
      // Whatever was read goes with the failed set-up.
      CdSfFree();
      return 1;
    }
    // The net stays loaded and ready for picking although it is not drawn.
    if (mode == kCdSfActIfWire && !CdDispRndrIs(kRndrWire)) return 0;
    if (mode != kCdSfActIfWire && mode != kCdSfActAlways) return 0;
    SetDrawOp(kCdSfOpDraw);
    CdSfDisp();
    return 0;
  } catch (...) {
    CdSfFree();
    return DbErrCaught("CdSfActivate");
  }
}

void CdSfDisp() {
  JsNurbSurf* s = ActiveNet();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!s || !pv) return;
  // Every operation except lines-only covers points and lines, so erasing removes both.
  const int what = pv->drawOp == kCdSfOpLinesOnly ? kCdSfDrawLines : kCdSfDrawPoints | kCdSfDrawLines;
  CdSfDrawNet(s, kCdSfPointColour, kCdSfPointMarker, kCdSfLineColour, kCdSfLineStyle, what, JgSfFlags);
}

void CdSfDrawNet(JsNurbSurf* srf, int ptColour, int ptMarker, int lineColour, int lineStyle, int what,
                 const unsigned char* flags) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (PointCount(srf) == 0 || !pv) return;
  if ((what & kCdSfDrawPoints) && !DrawPoints(srf, pv, ptColour, ptMarker, flags)) return;
  if (what & kCdSfDrawLines) DrawLines(srf, pv, lineColour, lineStyle);
}

void CdSfBary() {
  JgSfBary[0] = JgSfBary[1] = JgSfBary[2] = 0.0;
  const JsNurbSurf* s = ActiveNet();
  if (!s) return;
  int count = 0;
  for (int i = 0; i < s->ncp; ++i) {
    double p[3];
    if (!JgSfFlags[i] || !Position(s, i, p)) continue;
    for (int k = 0; k < 3; ++k) JgSfBary[k] += p[k];
    ++count;
  }
  // A single picked point is its own centre and none leaves zeros, so only two or more need
  // dividing: (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
  if (count >= 2)
    for (double& v : JgSfBary) v /= count;
}

void CdSfPickCpt(unsigned char value, int view, const double* box) {
  const JsNurbSurf* s = ActiveNet();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!s || !box || !pv || view < 0 || view >= pv->nVports || view >= 12) return;
  const JsMat3* frame = &pv->vports[view].view.frame;
  for (int i = 0; i < s->ncp; ++i) {
    double w[3], loc[3];
    if (!Position(s, i, w) || diWldToLocDP(frame, w, loc) != 0) continue;
    // The box holds the x limits and then the y limits in the view's frame, and a point on its
    // border stays outside. Depth is not tested, so points behind one another are all flagged; a
    // value of 0 unpicks them.
    if (box[0] < loc[0] && loc[0] < box[1] && box[2] < loc[1] && loc[1] < box[3]) JgSfFlags[i] = value;
  }
  CdSfBary();
}

int CdSfInpCpt(int inpA, int inpB) {
  const JsNurbSurf* s = ActiveNet();
  if (!s) return DbErrLog(kDbErrBadArg, "CdSfInpCpt: no control net");
  int count = 0;
  int* list = nullptr;
  int st = 0;
  try {
    st = JkInpList(inpA, inpB, &count, &list);
    if (st == 0) {
      ActiveSlotScope slot(kCdTargSlot);
      for (int k = 0; k < count; ++k) {
        JsObjHandle h{list[k], nullptr, 0};
        double v = 0.0;
        // A number that cannot be read ends the loop, but the flags already set remain and the
        // centre below includes them.
        if ((st = CdNumInq(&h, nullptr, &v)) != 0) break;
        // The range is tested on the double: a NaN or a huge number names no point.
        const double i = std::trunc(v);
        // The fraction is cut off towards zero, so 2.9 names point 2 and -0.5 names point 0.
        if (i >= 0.0 && i < static_cast<double>(s->ncp)) JgSfFlags[static_cast<int>(i)] = 1;
      }
    }
  } catch (...) {
    st = DbErrCaught("CdSfInpCpt");
  }
  JkMemFree(&list);
  // The drag origin follows the flags set.
  CdSfBary();
  return st;
}

void CdSfUnpickAll() {
  const JsNurbSurf* s = ActiveNet();
  if (!s) return;
  // The erasing pass must run while the flags are still set, so that it covers the net as it was
  // drawn, picked points included.
  SetDrawOp(kCdSfOpErase);
  CdSfDisp();
  std::memset(JgSfFlags, 0, static_cast<size_t>(s->ncp));
  JgSfBary[0] = JgSfBary[1] = JgSfBary[2] = 0.0;
  SetDrawOp(kCdSfOpDraw);
  CdSfDisp();
}

int CdSfCptArePicked() {
  const JsNurbSurf* s = ActiveNet();
  if (!s) return 0;
  for (int i = 0; i < s->ncp; ++i)
    if (JgSfFlags[i]) return 1;
  return 0;
}

int CdSfIsValid() {
  if (!ActiveNet() || JgSfFaceIdx < 1) return 0;
  // The face index is looked up in the target's bin, so that slot has to be active for the handle
  // to resolve.
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0 || !JgOm || !JgOm->activeBin) return 0;
  // A face that is gone is no more usable than an inactive one.
  JsObjHandle h{JgSfFaceIdx, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 0;
  return OmBinObjInactive(JgOm->activeBin, &h) == 0 ? 1 : 0;
}
