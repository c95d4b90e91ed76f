// System glyphs (points, arrows, axes, planes) with their labels, the
// command cube and the rotation arrow, drawn through the display's entries.
#include "display/CdDispGlyph.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/CdMatrix.h"
#include "access/IntScope.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispGlyph.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "display/CdGlyphInt.h"
#include "geom/GeomXform.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickState.h"

using Halvern::Tarvo::Db::IntScope;
using namespace Halvern::Tarvo::Db::Glyph;

namespace {

// Draws its figures by filling records and passing them to the function pointers held in the
// display variables; for glyphs and the cube a non-zero answer counts as a hit. A glyph goes
// through placement matrix, colour and width, pen, shape, picked point and finally label. Matrices
// are pushed through a counting guard, so the stack is balanced again on each return or exception.
// An entry the display does not provide counts as answering 0.
constexpr int kMarkerStyle = 3;      // point glyphs' marker style
constexpr int kShortLabel = 6;       // labels shorter than this get three leading blanks
constexpr double kArrowFrac = 0.06;  // the rotation arrow's radius, of the view size
using dbvec::kPi;

// Pops what a glyph pushed, on every way out.
class MatKeep {
 public:
  MatKeep() = default;
  // A copy would pop the same matrices a second time, so copying is barred.
  MatKeep(const MatKeep&) = delete;
  MatKeep& operator=(const MatKeep&) = delete;
  // Counts only pushes that succeeded; popping after a refused push would remove a matrix
  // belonging to the caller.
  void push(const JsMat3* m) {
    if (CdPushMat(m) == 0) ++n_;
  }
  ~MatKeep() {
    for (; n_ > 0; --n_) CdPopMat();
  }

 private:
  int n_ = 0;
};

JsMat3 MatOf(const double* g) {
  // Zeroing first leaves ident at 0, so the copied frame is not marked as an identity. The source
  // must hold as many doubles as m.m.
  JsMat3 m{};
  std::memcpy(m.m, g, sizeof m.m);
  return m;
}

// The matrix is stored by rows of four, so column 3 is read from g[3], g[7] and g[11].
void Column(const double* g, int c, double out[3]) {
  for (int r = 0; r < 3; ++r) out[r] = g[r * 4 + c];
}

// The arrow buffer from p0 to p1 in the pen.
int ArrowEntry(YeDispPubVars* v, const double p0[3], const double p1[3], const uint8_t rgb[3], float size) {
  DiArrowRec a{};
  a.flags = PickFlag(v);
  std::memcpy(a.rgb, rgb, 3);
  a.one = 1;
  a.size = size;
  ToFloat(p0, a.tail);
  ToFloat(p1, a.tip);
  return v->fn.arrow ? v->fn.arrow(JgVBOID_Arrow_Standard, &a) : 0;
}

struct Look {
  uint8_t rgb[3];
  int width;
  double factor;
};

// Selected kind 9 takes width 2 with the other axes: the two width rules
// meet on it and the axes' rule holds.
Look LookOf(char hilite, int selected, int kind) {
  // Highlight wins over selection for the colour, but size and width still follow the selected
  // argument.
  const int idx = hilite ? kDiEnvHilite : selected ? kDiEnvGlyphSel : kDiEnvGlyph;
  const DiColor& c = JgColorEnv.color[idx];
  Look l{{c.r, c.g, c.b}, 2, selected ? kCdGlyphSelFactor : kCdGlyphFactor};
  if (selected && kind != kCdGlyphAxis && kind != kCdGlyphAxis2) l.width = 1;
  return l;
}

int Glyph(YeDispPubVars* v, char hilite, int selected, int kind, const double* g, const JsMat3* matrix, JsPickRec* pick,
          const char* label) {
  const bool point = kind == kCdGlyphPoint || kind == kCdGlyphPoint2;
  const bool axis = kind == kCdGlyphAxis || kind == kCdGlyphAxis2 || kind == kCdGlyphAxis3;
  const bool plane = kind == kCdGlyphPlane || kind == kCdGlyphPlane2 || kind == kCdGlyphPlane3;
  // This test precedes the null check, so a missing geometry is no error for an unknown kind or in
  // the draw kind that shows nothing.
  if (v->drawKind == kDrawKindNone || !(point || axis || plane || kind == kCdGlyphArrow)) return 0;
  if (!g) return DbErrLog(kDbErrNullArg, "CdDispGlyphDraw");
  MatKeep mats;
  // Pushed before anything is drawn, so shape, picked point and label all share the placement.
  if (matrix) mats.push(matrix);
  const Look look = LookOf(hilite, selected, kind);
  const int style = point ? kMarkerStyle : 0;
  Pen(v, look.rgb, style, look.width);
  // With frame scale 1 and view size 100 the head is 0.65 * 100 * 0.25 = 16.25, or 12.1875 when
  // selected.
  const float headSize = static_cast<float>(look.factor * JgCdFrameScale * ViewSize(v) * 0.25);
  double origin[3];
  Column(g, 3, origin);
  int hit = 0;
  if (point) {
    DiMarkerRec m{};
    m.flag = PickFlag(v);
    std::memcpy(m.rgb, look.rgb, 3);
    m.lineType = kMarkerStyle;
    m.width = static_cast<uint8_t>(look.width);
    m.x = static_cast<float>(origin[0]);
    m.y = static_cast<float>(origin[1]);
    m.z = static_cast<float>(origin[2]);
    hit = v->fn.marker ? v->fn.marker(&m) : 0;
    if (hit && PickActive(pick)) {
      // The origin is stored unplaced, which is why the current matrix goes along with it.
      std::memcpy(pick->pnt, origin, sizeof pick->pnt);
      pick->pntSet = 1;
      pick->mat = v->curMat;
    }
  } else if (kind == kCdGlyphArrow) {
    double p1[3];
    // Replaces the origin read from the last column, so the label below lands at the arrow's start
    // point.
    Column(g, 0, origin);
    Column(g, 1, p1);
    hit = ArrowEntry(v, origin, p1, look.rgb, headSize);
    if (hit) LineHit(origin, p1, pick, false);
  } else if (axis) {
    const JsMat3 frame = MatOf(g);
    // The axis frame goes on top of the placement, so the arrow is simply the unit z segment in
    // local coordinates.
    mats.push(&frame);
    const double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    hit = ArrowEntry(v, o, z, look.rgb, headSize);
    if (hit) LineHit(o, z, pick, true);
    const float anchor[3] = {0, 0, 0};
    if (label) CdDispGlyphLabel(anchor, label);
    // Returns here because the frame is still pushed: the shared label code below would apply the
    // origin a second time, whereas the anchor above is the local zero.
    return hit;
  } else {
    DiPlaneRec p{};
    p.flag = PickFlag(v);
    p.frame = MatOf(g);
    p.size = ViewSize(v) * JgCdFrameScale * look.factor;
    hit = v->fn.plane ? v->fn.plane(0, &p) : 0;
    if (hit && PickActive(pick)) CdPickProjPntVu(&p.frame, pick);
    double n[3], tip[3];
    Column(g, 2, n);
    for (int k = 0; k < 3; ++k) tip[k] = origin[k] + n[k];
    // Drawn whether or not the plane was hit, so picking never drops the normal arrow; either hit
    // counts in the result.
    const int hitN = ArrowEntry(v, origin, tip, look.rgb, headSize);
    if (hitN) LineHit(origin, tip, pick, true);
    hit = hit || hitN ? 1 : 0;
  }
  if (label) {
    float anchor[3];
    ToFloat(origin, anchor);
    CdDispGlyphLabel(anchor, label);
  }
  return hit;
}

}  // namespace

int CdDispGlyphDraw(char hilite, int selected, int kind, const double* geom, const JsMat3* matrix, JsPickRec* pick,
                    const char* label) {
  try {
    return Glyph(YeDispPubVars::get(nullptr), hilite, selected, kind, geom, matrix, pick, label);
  } catch (...) {
    return DbErrCaught("CdDispGlyphDraw");
  }
}

int CdDispGlyphLabel(const float anchor[3], const char* text) {
  try {
    if (!anchor) return DbErrLog(kDbErrNullArg, "CdDispGlyphLabel");
    if (!text || !text[0]) return 1;
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (v->drawKind == kDrawKindNone) return 0;
    // Six covers the wider padding: three blanks before, two after and the terminator. For "A"
    // that is 7 bytes, filled exactly.
    const size_t n = std::strlen(text) + 6;
    char* buf = nullptr;
    if (JkMemAlloc(n, &buf) != 0) return 1;
    std::snprintf(buf, n, std::strlen(text) < kShortLabel ? "   %s  " : " %s  ", text);
    JsLyrInfo info{};
    CdLayerInforGet(JgCdLayer, &info);
    // Raised before the sizes are computed and only once the buffer exists: from a counter of 0
    // the first label gets size 16, the next 17.
    v->labelCount += 1;
    DiSysTextRec rec{};
    rec.flag = PickFlag(v);
    rec.color = info.color;
    rec.lineType = info.lineType;
    rec.width = info.lineWidth;
    rec.size[0] = rec.size[1] = kCdGlyphLabelSize + v->labelCount;
    std::memcpy(rec.pos, anchor, sizeof rec.pos);
    rec.font = kCdGlyphFont;
    // The record only points at the buffer, so the buffer must outlive the draw call and is freed
    // after it.
    rec.text = buf;
    {
      IntScope level(JgCdActHighLightLvl, 0);
      diDrawSysTextRec(&rec);
    }
    JkMemFree(&buf);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispGlyphLabel");
  }
}

int CdDispCubeDraw(double size, JsPickRec* pick) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const double h = size / 2;
    const double box[6] = {-h, h, -h, h, -h, h};
    // Twelve edges of two end points with three coordinates each; edge 2 starts at index 12.
    double edges[72];
    if (CdBoxEdges(box, edges) != 0) return 0;
    int hit = 0;
    for (int e = 0; e < 12; ++e) {
      const double* p0 = edges + e * 6;
      const double* p1 = p0 + 3;
      hit |= Segment(v, p0, p1) != 0 ? 1 : 0;
      if (hit) LineHit(p0, p1, pick, e > 0);
    }
    return hit;
  } catch (...) {
    return DbErrCaught("CdDispCubeDraw");
  }
}

int CdDispArrowDraw(const double origin[3], const double axis[3]) {
  try {
    if (!origin || !axis) return DbErrLog(kDbErrNullArg, "CdDispArrowDraw");
    double z[3] = {axis[0], axis[1], axis[2]};
    const double len = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    // The negated comparison also rejects a NaN length, and it must come before the division by
    // len.
    if (!(len > 0) || !std::isfinite(len)) return 0;
    for (double& c : z) c /= len;
    double x[3] = {};
    if (JkV3PerpUnit(z, x) != 0) return 0;
    // The cross product z by x completes a right-handed frame: z (0, 0, 1) and x (1, 0, 0) give y
    // (0, 1, 0).
    const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    JsMat3 frame{};
    for (int r = 0; r < 3; ++r) {
      frame.m[r][0] = x[r];
      frame.m[r][1] = y[r];
      frame.m[r][2] = z[r];
      frame.m[r][3] = origin[r];
    }
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    MatKeep mats;
    mats.push(&frame);
    const double L = kArrowFrac * ViewSize(v);
    DiArcRec arc{};
    arc.flags = 1;
    arc.head[4] = 1;
    // The pushed matrix already places the arc, so its own frame stays the identity, in both flag
    // and diagonal.
    arc.frame.ident = 1;
    for (int k = 0; k < 3; ++k) arc.frame.m[k][k] = 1;
    arc.radius = L;
    arc.start = 0;
    arc.end = 1.5 * kPi;
    int st = v->fn.arc ? v->fn.arc(0, &arc) : 0;
    if (st != 0) return st;
    // The arc ends at (0, -L), the middle of the head's base, and the tip points onward along the
    // direction of travel. View size 100 gives L = 6: a base from -5.1 to -6.9 and a tip at (1.5,
    // -6).
    const double head[3][3] = {{0, -0.85 * L, 0}, {0, -1.15 * L, 0}, {0.25 * L, -L, 0}};
    for (int k = 0; k < 3 && st == 0; ++k) st = Segment(v, head[k], head[(k + 1) % 3]);
    return st;
  } catch (...) {
    return DbErrCaught("CdDispArrowDraw");
  }
}
