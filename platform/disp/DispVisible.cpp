// Visibility, highlight, box and colour answers.
#include "disp/DispVisible.h"

#include <algorithm>
#include <cstring>

#include "disp/DispGlobals.h"
#include "disp/DispInt.h"

namespace {

std::vector<DiWireAttr>& OrStack() {
  static std::vector<DiWireAttr> s;
  return s;
}

}  // namespace

int diDispSkipSmall(double size, int code) {
  const int a = DiSt().answers.skipSmall;
  if (a >= 0) return a;
  if (!std::isfinite(size)) {
    DiErrLog(kDispErrNotFinite, "diDispSkipSmall");
    return 0;
  }
  // A radius stands for twice its length on screen.
  const double px = std::fabs(size) * DiViewScale(DiCurView()) * (code == 12 || code == 1 ? 2.0 : 1.0);
  return px < 2.0 ? 1 : 0;
}

int diBoxCheck(const float min[3], const float max[3]) {
  const int a = DiSt().answers.boxCheck;
  if (a >= 0) return a;
  if (!min || !max) {
    DiErrLog(kDispErrNullArg, "diBoxCheck");
    return 0;
  }
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const DiViewRec& v = DiCurView();
  const DiDevMap map(v);
  double lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int c = 0; c < 8; ++c) {
    const double o[3] = {(c & 1) ? max[0] : min[0], (c & 2) ? max[1] : min[1], (c & 4) ? max[2] : min[2]};
    double d[3];
    map.object(o, d);
    for (int k = 0; k < 2; ++k) {
      if (c == 0 || d[k] < lo[k]) lo[k] = d[k];
      if (c == 0 || d[k] > hi[k]) hi[k] = d[k];
    }
  }
  double rx0 = v.devRect[0], rx1 = v.devRect[2], ry0 = v.devRect[1], ry1 = v.devRect[3];
  if (pv->pickMode != 0 || DiSt().device == 1) {
    rx0 = pv->pickRect[0] - pv->aperture;
    rx1 = pv->pickRect[1] + pv->aperture;
    ry0 = pv->pickRect[2] - pv->aperture;
    ry1 = pv->pickRect[3] + pv->aperture;
  }
  return (hi[0] < rx0 || lo[0] > rx1 || hi[1] < ry0 || lo[1] > ry1) ? 1 : 0;
}

int diBox2Check(const float min[2], const float max[2]) {
  if (!min || !max) return DiSt().answers.boxCheck > 0 ? 1 : 0;
  const float a[3] = {min[0], min[1], 0}, b[3] = {max[0], max[1], 0};
  return diBoxCheck(a, b);
}

int diDispSkipOffScreen(const float sphere[4], const float box[6]) {
  const int a = DiSt().answers.skipOffScreen;
  if (a >= 0) return a;
  if (box) return diBoxCheck(box, box + 3);
  if (sphere) {
    const float lo[3] = {sphere[0] - sphere[3], sphere[1] - sphere[3], sphere[2] - sphere[3]};
    const float hi[3] = {sphere[0] + sphere[3], sphere[1] + sphere[3], sphere[2] + sphere[3]};
    return diBoxCheck(lo, hi);
  }
  return 0;
}

int diDispIsVariable() { return JgShiftOn ? 1 : 0; }
int diDispLimitsInit() { return Rec("diDispLimitsInit").done(0); }

int diDispGetSphere(const double box[6], double sphere[4]) {
  if (!box || !sphere) return DiErrLog(kDispErrNullArg, "diDispGetSphere");
  if (!DiFinite(box, 6)) return DiErrLog(kDispErrNotFinite, "diDispGetSphere");
  double r2 = 0;
  for (int k = 0; k < 3; ++k) {
    sphere[k] = 0.5 * (box[k] + box[k + 3]);
    const double h = 0.5 * (box[k + 3] - box[k]);
    r2 += h * h;
  }
  sphere[3] = std::sqrt(r2);
  return 0;
}

int diSphereSame(const double a[4], const double b[4], double tol) {
  if (!a || !b) {
    DiErrLog(kDispErrNullArg, "diSphereSame");
    return 0;
  }
  for (int k = 0; k < 4; ++k)
    if (!(std::fabs(a[k] - b[k]) <= tol)) return 0;
  return 1;
}

int diHiliteColorFace(DiFaceAttr* out) {
  if (!out) return DiErrLog(kDispErrNullArg, "diHiliteColorFace");
  std::memset(out, 0, sizeof *out);
  out->bytes[2] = 1;
  const DiColor c = JgColorEnv.color[35];
  out->bytes[16] = c.r;
  out->bytes[17] = c.g;
  out->bytes[18] = c.b;
  out->bytes[19] = c.r;
  out->bytes[20] = c.g;
  out->bytes[21] = c.b;
  return 0;
}

int diDecodeClr2in1(int code, uint8_t* statusColor, uint8_t* base) {
  if (!statusColor || !base) return DiErrLog(kDispErrNullArg, "diDecodeClr2in1");
  const int c = code & 0xFF;
  if (c < 20 || c > 252) {
    *statusColor = 0;
    *base = static_cast<uint8_t>(c);
    return 0;
  }
  *statusColor = DecodeClrTable[c / 32];
  *base = static_cast<uint8_t>(c % 32);
  return 0;
}

int diEncodeClr2in1(int base, int statusColor) {
  const int b = base & 0xFF;
  const int s = statusColor & 0xFF;
  if (s == 0) return b < 20 ? b : b % 32;
  return (EncodeClrTable[s] * 32 + b % 32) & 0xFF;
}

int diColorIntRGB2HSL(int r, int g, int b, double* h, double* s, double* l) {
  if (!h || !s || !l) return DiErrLog(kDispErrNullArg, "diColorIntRGB2HSL");
  const double R = std::clamp(r, 0, 255) / 255.0, G = std::clamp(g, 0, 255) / 255.0, B = std::clamp(b, 0, 255) / 255.0;
  const double mx = std::max({R, G, B}), mn = std::min({R, G, B});
  *l = 0.5 * (mx + mn);
  const double d = mx - mn;
  if (d <= 0) {
    *h = 0;
    *s = 0;
    return 0;
  }
  *s = *l > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
  double hh;
  if (mx == R)
    hh = (G - B) / d + (G < B ? 6.0 : 0.0);
  else if (mx == G)
    hh = (B - R) / d + 2.0;
  else
    hh = (R - G) / d + 4.0;
  *h = hh * 60.0;
  return 0;
}

static double Hue(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

int diColorHSL2UcharRGB(double h, double s, double l, uint8_t* r, uint8_t* g, uint8_t* b) {
  if (!r || !g || !b) return DiErrLog(kDispErrNullArg, "diColorHSL2UcharRGB");
  const double v[3] = {h, s, l};
  if (!DiFinite(v, 3)) return DiErrLog(kDispErrNotFinite, "diColorHSL2UcharRGB");
  s = std::clamp(s, 0.0, 1.0);
  l = std::clamp(l, 0.0, 1.0);
  double R = l, G = l, B = l;
  if (s > 0) {
    const double hh = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 360.0;
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    R = Hue(p, q, hh + 1.0 / 3);
    G = Hue(p, q, hh);
    B = Hue(p, q, hh - 1.0 / 3);
  }
  *r = static_cast<uint8_t>(std::lround(R * 255));
  *g = static_cast<uint8_t>(std::lround(G * 255));
  *b = static_cast<uint8_t>(std::lround(B * 255));
  return 0;
}

int diDirColor(const double dir[3], const double* frame, DiColor* out) {
  if (!dir || !out) return DiErrLog(kDispErrNullArg, "diDirColor");
  double d[3] = {dir[0], dir[1], dir[2]};
  if (frame) {
    // frame: a JsMat3's twelve entries (rows of four); the direction is
    // taken into its axes.
    double l[3];
    for (int c = 0; c < 3; ++c) l[c] = frame[c] * d[0] + frame[4 + c] * d[1] + frame[8 + c] * d[2];
    d[0] = l[0];
    d[1] = l[1];
    d[2] = l[2];
  }
  const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!std::isfinite(n) || n <= 0) {
    *out = {128, 128, 128};
    return DiErrLog(kDispErrNotFinite, "diDirColor");  // no direction to colour
  }
  out->r = static_cast<uint8_t>(std::lround(std::fabs(d[0]) / n * 255));
  out->g = static_cast<uint8_t>(std::lround(std::fabs(d[1]) / n * 255));
  out->b = static_cast<uint8_t>(std::lround(std::fabs(d[2]) / n * 255));
  return 0;
}

int diOrWireAt(const DiWireAttr* at, int kind) {
  return DiGuard("diOrWireAt", [&] {
    auto& s = OrStack();
    GlRecState* st = GlRecStateGet();
    if (at) {
      s.push_back(*at);
      std::memcpy(st->rgb, at->rgb, 3);
      st->lineStyle = at->style;
      st->lineWidth = at->width;
      st->colorIndex = DiPaletteIndex(at->rgb);
      return Rec("diOrWireAt").i(kind).i(at->rgb[0]).i(at->rgb[1]).i(at->rgb[2]).done(0);
    }
    if (!s.empty()) s.pop_back();
    return Rec("diOrWireAt").i(kind).done(0);
  });
}

int diFastEchoSetFaceAt(const DiFaceAttr* at) {
  if (!at) {
    DiErrLog(kDispErrNullArg, "diFastEchoSetFaceAt");
    return Rec("diFastEchoSetFaceAt").done(1);
  }
  return Rec("diFastEchoSetFaceAt").done(0);
}

int diInitHLHS() { return Rec("diInitHLHS").done(0); }
int diExitHLHS() { return Rec("diExitHLHS").done(0); }
int diDrawTransCheck(int classId) { return Rec("diDrawTransCheck").i(classId).done(DiSt().answers.transCheck); }
double diDrawTimeFact() { return 1.0; }
