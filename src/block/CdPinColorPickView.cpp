// The off-screen view of a colour pick on one block (its projected box, the
// enlarged window, the view fitted to the rectangle), the view-box test of
// an object, and the drawing of a block's triangles with identifiers.
#include "block/CdPinColorPick.h"
#include "block/CdBlockPin.h"

#include <algorithm>
#include <cmath>

#include "access/CdObjAttr.h"
#include "access/CdObjLimits.h"
#include "common/JsAttr.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispView.h"
#include "om/OmHandle.h"
#include "disp/DispVisible.h"
#include "display/CdSetWireAt.h"
#include "gl/YeGL.h"

namespace {

constexpr double kMinPixels = 1000000.0;
constexpr int kGlFill = 0x1B02, kGlPoint = 0x1B00;
constexpr int kPhaseEdges = 2;
constexpr uint32_t kEdgeWireAt = 0x0001000F;  // colour 15, solid, width 1
constexpr int kWhite = 255;

JsObjHandle Handle(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  OmUpdHandle(&h);
  return h;
}

// The triangle t (nine floats) through the polygon entry.
void Triangle(YeDispPubVars* pv, const float* t) {
  static const int32_t kIdx[3] = {0, 1, 2};
  DiPolygonRec rec{kDiPolygonTriangles, 3, t, 3, kIdx};
  if (pv->fn.polygon) pv->fn.polygon(-1, &rec);
}

void AllTriangles(YeDispPubVars* pv, const std::vector<float>& c) {
  // A trailing group of fewer than nine floats is ignored: 20 floats draw two triangles.
  for (size_t i = 0; i + 9 <= c.size(); i += 9) Triangle(pv, c.data() + i);
}

// Draws each triangle twice under the same identifier. The first pass shows front faces only and
// is pulled towards the viewer by the negative offset, so at equal depth a front face wins over
// the back faces of the second pass.
void Faces(YeDispPubVars* pv, const std::vector<float>& c, int* next) {
  diDrawSetupCullBack();
  YeGLPolygonMode(kGlFill);
  YeGLPolygonOffsetFill(1);
  YeGLPolygonOffset(-0.5f, -1.0f);
  // Only the first pass moves *next; the second counts again from this saved start. With *next at
  // 5 and two triangles, both passes use 5 and 6, and *next ends at 7.
  const int first = *next;
  for (size_t i = 0; i + 9 <= c.size(); i += 9) {
    diColorPickSetID(0, (*next)++);
    Triangle(pv, c.data() + i);
  }
  diDrawSetupCullNone();
  YeGLPolygonOffset(0.0f, 0.0f);
  YeGLPolygonOffsetFill(0);
  // Again with culling off, so back faces fill what front faces leave.
  int id = first;
  for (size_t i = 0; i + 9 <= c.size(); i += 9) {
    diColorPickSetID(0, id++);
    Triangle(pv, c.data() + i);
  }
}

// Fills the triangles in white, which lies above kPinColorPickMaxId and so is no entity's
// identifier. The positive offsets push them back, letting edges or points in the same plane win
// the depth test. The fill offset is still on at return, and both callers switch it off.
void Occluders(YeDispPubVars* pv, const std::vector<float>& c, float factor, float units) {
  diDrawSetupCullNone();
  YeGLColor(kWhite, kWhite, kWhite);
  YeGLPolygonMode(kGlFill);
  YeGLPolygonOffsetFill(1);
  YeGLPolygonOffset(factor, units);
  AllTriangles(pv, c);
}

void Edges(YeDispPubVars* pv, const std::vector<float>& c, int* next) {
  Occluders(pv, c, 0.5f, 1.0f);
  const DiLineAttrRec at{{4, 0, 0, 0, 0, 5}};
  if (pv->fn.lineAt) pv->fn.lineAt(&at);
  YeGLColor(kWhite, kWhite, kWhite);
  // The corners are drawn as white points pulled forward, so that pixels where several edges meet
  // need not read as one arbitrary edge.
  YeGLPolygonMode(kGlPoint);
  YeGLPolygonOffsetPoint(1);
  YeGLPolygonOffset(-1.0f, -1.0f);
  AllTriangles(pv, c);
  // The offsets and point mode must be undone before the identified lines are drawn.
  YeGLPolygonOffset(0.0f, 0.0f);
  YeGLPolygonOffsetFill(0);
  YeGLPolygonOffsetPoint(0);
  YeGLPolygonMode(kGlFill);
  JsWireAt wa{};
  wa.color = static_cast<uint8_t>(kEdgeWireAt & 0xFF);
  wa.lineType = static_cast<uint8_t>((kEdgeWireAt >> 8) & 0xFF);
  wa.width = static_cast<uint8_t>((kEdgeWireAt >> 16) & 0xFF);
  wa.last = static_cast<uint8_t>(kEdgeWireAt >> 24);
  if (CdSetWireAt) CdSetWireAt(&wa, -1);
  for (size_t i = 0; i + 9 <= c.size(); i += 9) {
    const float* t = c.data() + i;
    for (int r = 0; r < 3; ++r) {  // corner 2 to 0, 0 to 1, 1 to 2
      // Identifiers follow r, and Decode uses (id - 1) % 3 to choose the element of the
      // CdPinFaceEdgeIdxs tuple. Changing this order would report the wrong edge of the right
      // face.
      const int a = (r + 2) % 3;
      DiLineRec l{};
      l.flag = 1;
      for (int k = 0; k < 3; ++k) {
        l.p0[k] = t[3 * a + k];
        l.p1[k] = t[3 * r + k];
      }
      // The identifier advances even when there is no line entry, which keeps the numbering at
      // three a triangle.
      diColorPickSetID(0, (*next)++);
      if (pv->fn.line) pv->fn.line(-1, &l);
    }
  }
}

void Corners(YeDispPubVars* pv, const std::vector<float>& c, int* next) {
  Occluders(pv, c, 1.0f, 1.0f);
  // The phase is changed only while the points are drawn and is put back at the end, since the
  // caller set it for the whole pick.
  const int phase = pv->drawPhase;
  pv->drawPhase = kPhaseEdges;
  YeGLPolygonOffsetFill(0);
  for (size_t i = 0; i + 9 <= c.size(); i += 9)
    for (int r = 0; r < 3; ++r) {
      const unsigned id = static_cast<unsigned>((*next)++);
      DiPointRec p{};
      // The point carries its identifier as its own colour, low byte in red: 0x010203 gives red 3,
      // green 2, blue 1.
      p.rgb[0] = static_cast<uint8_t>(id & 0xFF);
      p.rgb[1] = static_cast<uint8_t>((id >> 8) & 0xFF);
      p.rgb[2] = static_cast<uint8_t>((id >> 16) & 0xFF);
      p.marker[0] = 3;
      p.marker[1] = 1;
      for (int k = 0; k < 3; ++k) p.p[k] = c[i + 3 * r + k];
      if (pv->fn.point) pv->fn.point(&p);
    }
  pv->drawPhase = phase;
}

}  // namespace

int CdPinBoxCheck(JsObjHandle* h) {
  double box[6];
  if (!h || CdObjInqLim(h, 0, box) != 0) return 0;
  // The box holds a minimum and maximum pair per axis (x, y, z), so the even entries form the low
  // corner and the odd ones the high corner.
  const float mn[3] = {static_cast<float>(box[0]), static_cast<float>(box[2]), static_cast<float>(box[4])};
  const float mx[3] = {static_cast<float>(box[1]), static_cast<float>(box[3]), static_cast<float>(box[5])};
  return diBoxCheck(mn, mx);
}

void CdPinColorPickDrawBlock(int kind, const std::vector<float>& coords, int* next) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !next) return;
  // Any kind other than faces or edges is drawn as corners.
  if (kind == kPinPickFaces)
    Faces(pv, coords, next);
  else if (kind == kPinPickEdges)
    Edges(pv, coords, next);
  else
    Corners(pv, coords, next);
}

int CdPinColorPickBufSize(JsObjHandle* block, float x0, float x1, float y0, float y1, int* w, int* h) {
  if (!w || !h || x0 > x1 || y0 > y1) return 1;
  // The + 1 makes both sides at least one pixel, so the aspect below never divides by zero.
  int ww = static_cast<int>(x1 - x0 + 1), hh = static_cast<int>(y1 - y0 + 1);
  const int faces = block ? std::max(0, CdBlockNumFace(block)) : 0;
  const double p = std::max(8.0 * faces, kMinPixels);
  const double a = static_cast<double>(hh) / ww;
  // The width that gives p pixels at aspect a. A 200 x 100 rectangle with few faces has a = 0.5
  // and big about 1414.2, giving 1414 x 707. A rectangle that already has more than p pixels keeps
  // its size.
  const double big = std::sqrt(p / a);
  if (big >= ww) {
    ww = static_cast<int>(big);
    hh = static_cast<int>(big * a);
    const int m = YeGLMaxTextureSize();
    // The longer side is cut to the texture limit and the other follows from the aspect: with a
    // limit of 1024 and a = 0.5 the window is 1024 x 512.
    if (a <= 1) {
      if (ww > m) {
        ww = m;
        hh = static_cast<int>(m * a);
      }
    } else if (hh > m) {
      hh = m;
      ww = static_cast<int>(m / a);
    }
  }
  *w = ww;
  *h = hh;
  return 0;
}

// On success the window size, current view and pick rectangle are all overwritten. PickByBuffers
// therefore holds a ViewScope around each call to put them back.
int CdPinColorPickViewSet(JsObjHandle* block, const std::vector<int>& blocks, std::vector<int>& visible) {
  visible.clear();
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  double box[6];
  if (!pv || !pv->curView || !block || CdObjInqLim(block, 0, box) != 0) return 0;
  // The box's corners in window pixels, y counted down from the top.
  double lo[2] = {1e12, 1e12}, hi[2] = {-1e12, -1e12};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose minimum or maximum per axis: i = 5 takes maximum x, minimum y and
    // maximum z.
    const float o[3] = {static_cast<float>(box[(i & 1) ? 1 : 0]), static_cast<float>(box[(i & 2) ? 3 : 2]),
                        static_cast<float>(box[(i & 4) ? 5 : 4])};
    float d[3];
    if (diObjToDev(o, d) != 0) return 0;
    const double px = d[0], py = pv->winH - static_cast<double>(d[1]);
    lo[0] = std::min(lo[0], px);
    hi[0] = std::max(hi[0], px);
    lo[1] = std::min(lo[1], py);
    hi[1] = std::max(hi[1], py);
  }
  float* r = pv->pickRect;
  if (hi[0] < r[0] || lo[0] > r[1] || hi[1] < r[2] || lo[1] > r[3]) return 0;
  r[0] = std::max(r[0], static_cast<float>(lo[0]));
  r[1] = std::min(r[1], static_cast<float>(hi[0]));
  r[2] = std::max(r[2], static_cast<float>(lo[1]));
  r[3] = std::min(r[3], static_cast<float>(hi[1]));
  // Blocks are tested while the original view is still in force, before the window changes below.
  // Device 1 stays selected on return; PickByBuffers switches to the screen device before it
  // draws.
  diSetDspDev(1);
  for (int b : blocks) {
    JsObjHandle h = Handle(b);
    if (CdObjIsVisible(&h) && CdPinBoxCheck(&h) != 1) visible.push_back(b);
  }
  int w = 0, hgt = 0;
  if (CdPinColorPickBufSize(block, r[0], r[1], r[2], r[3], &w, &hgt) != 0) return 1;
  // The rectangle's middle becomes the view centre; the rectangle fills the
  // new window along its limiting axis.
  const float mid[2] = {0.5f * (r[0] + r[1]), pv->winH - 0.5f * (r[2] + r[3])};
  float pln[3], wld[3];
  // The middle is in pixels of the old window, so it must be converted before winW, winH and the
  // view change.
  if (diRdevToPln(mid, pln) != 0 || diLocToWld(pln, wld) != 0) return 1;
  const double s = diCurVuScale() > 0 ? diCurVuScale() : 1.0;
  // An extent below one pixel counts as one, which keeps the divisions for fit away from zero.
  const double rw = std::max(1.0, static_cast<double>(r[1] - r[0])) / s;
  const double rh = std::max(1.0, static_cast<double>(r[3] - r[2])) / s;
  pv->winW = w;
  pv->winH = hgt;
  diSetVuPort(0, 0.0f, 0.0f, 1.0f, 1.0f);
  DiViewRec& nv = *pv->curView;
  for (int k = 0; k < 3; ++k) nv.frame.m[k][3] = wld[k];
  nv.frame.ident = 0;
  // The smaller ratio wins so that the whole rectangle fits. For a 1000 x 800 window and a 100 x
  // 50 unit rectangle, fit is 10 and the view height becomes 80 units, leaving a margin above and
  // below.
  const double fit = std::min(w / rw, hgt / rh);  // pixels per world unit
  nv.size = hgt / fit;
  diViewSetPipe();
  // The rectangle now spans the whole new window, so ReadRect reads back everything drawn in it.
  r[0] = 0;
  r[1] = static_cast<float>(w);
  r[2] = 0;
  r[3] = static_cast<float>(hgt);
  return 0;
}
