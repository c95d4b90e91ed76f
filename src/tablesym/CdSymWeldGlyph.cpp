// The weld glyphs: the basic weld symbol of each weld type drawn from its
// base on the reference line, their sizes, the alignment of the two sides'
// glyphs, and the supplementary symbols (contours, backing strips,
// finishing letters) beyond them.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkStr.h"
#include "tablesym/CdSymInt.h"
#include "tablesym/CdSymSurF.h"
#include "tablesym/CdSymWeld.h"

using dbvec::kHalfPi;
using dbvec::kPi;
using namespace Halvern::Tarvo::Db;

namespace {

bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (v == x) return true;
  return false;
}

// The glyph sizes as multiples of h: width, height.
struct Size {
  double w, t;
};
Size SizeOf(int type) {
  switch (type) {
    case 0: return {1.6, 2};
    case 2:
    case 6:
    case 28: return {0.96, 2};
    case 3: return {3.2, 1.6};
    case 4:
    case 10:
    case 20:
    case 33: return {1.6, 1.6};
    case 5:
    case 18:
    case 27:
    case 29:
    case 30:
    case 31:
    case 35: return {1.92, 2};
    case 7: return {2.88, 0.96};
    case 8: return {1.92, 0.96};
    case 9:
    case 14: return {2.96, 2};
    case 11: return {4, 2};
    case 12:
    case 25: return {2, 2};
    case 13: return {2, 1};
    case 15: return {2.96, 1};
    case 16:
    case 19: return {2.4, 0.4};
    case 17: return {2.88, 2};
    case 21:
    case 23: return {5.12, 1.76};
    case 22:
    case 24: return {4.16, 1.76};
    case 26: return {3.84, 0.96};
    case 32: return {0.96, 1.6};
    case 34: return {0.9, 0.4};
    case 36: return {1.92, 1.6};
    case 37: return {3.84, 1.6};
    default: return {0, 0};
  }
}

bool Bevel(int type) { return In(type, {2, 4, 6, 8}); }

// A glyph being drawn: coordinates in multiples of h from the base
// (x0, y0), heights away from the reference line (s = 1 up for the other
// side, -1 down for the arrow side). Stops at the first failing store.
struct Pen {
  Sym::EntOut out;
  double x0, y0, s, h;

  double X(double x) const { return x0 + x * h; }
  double Y(double y) const { return y0 + s * y * h; }
  void L(double x1, double y1, double x2, double y2) { out.Add(Sym::LineEnt(X(x1), Y(y1), X(x2), Y(y2))); }
  // An arc from a0 to a1 (counter-clockwise) as drawn for the other side;
  // mirrored for the arrow side (from -a1 to -a0). Its start is brought
  // into one turn and its end lies the sweep after it.
  void A(double cx, double cy, double r, double a0, double a1) {
    const double start = Sym::AngNorm(s > 0 ? a0 : -a1);
    out.Add(Sym::ArcEnt(X(cx), Y(cy), r * h, start, start + (a1 - a0)));
  }
  void C(double cx, double cy, double r) { out.Add(Sym::CircleEnt(X(cx), Y(cy), r * h)); }
};

// The glyph of a weld type at the base.
void Draw(int type, Pen& p) {
  constexpr double k3 = 1.0 / 3.0;
  switch (type) {
    case 0:  // fillet
      p.L(1.6, 0, 1.6, 2);
      p.L(0, 0, 1.6, 1.6);
      break;
    case 2:  // square groove
      p.L(0, 0, 0, 2);
      p.L(0.96, 0, 0.96, 2);
      break;
    case 3:  // V groove
      p.L(1.6, 0, 0, 1.6);
      p.L(1.6, 0, 3.2, 1.6);
      break;
    case 4:  // bevel groove
      p.L(0, 0, 0, 1.6);
      p.L(0, 0, 1.6, 1.6);
      break;
    case 5:  // U groove
      p.L(0.96, 0, 0.96, 1.04);
      p.A(0.96, 2, 0.96, kPi, 2 * kPi);
      break;
    case 6:  // J groove
      p.L(0, 0, 0, 2);
      p.A(0, 2, 0.96, 3 * kHalfPi, 2 * kPi);
      break;
    case 7:  // flare V
      p.A(0, 0.96, 0.96, 3 * kHalfPi, 2 * kPi);
      p.A(2.88, 0.96, 0.96, kPi, 3 * kHalfPi);
      break;
    case 8:  // flare bevel
      p.L(0, 0, 0, 0.96);
      p.A(1.92, 0.96, 0.96, kPi, 3 * kHalfPi);
      break;
    case 9:
      p.L(0, 0, 0, 2);
      p.L(0.96, 0, 0.96, 2);
      p.L(0.96, 0, 2.96, 2);
      break;
    case 10:
      p.L(0, 0, 0, 1.6);
      p.L(0, 1.6, 1.6, 0);
      break;
    case 20:
      p.L(1.6, 0, 1.6, 1.6);
      p.L(1.6, 1.6, 0, 0);
      break;
    case 11:
      p.L(2, 0, 0, 2);
      p.L(2, 0, 4, 2);
      break;
    case 12: p.C(1, 1, 1); break;  // plug or slot
    case 13:                       // spot, on the line, of the arrow side only
      if (p.s < 0) p.C(1, 0, 1);
      break;
    case 14:  // seam
      p.C(1.48, 1, 0.54);
      p.L(0, 0.5, 2.96, 0.5);
      p.L(0, 1.5, 2.96, 1.5);
      break;
    case 15:  // seam, on the line
      p.C(1.48, 0, 0.48);
      p.L(0, 0.5, 2.96, 0.5);
      p.L(0, -0.5, 2.96, -0.5);
      break;
    case 16:  // back or backing: a sixth of a circle of radius 2.4 over its chord
      p.L(0, 0, 2.4, 0);
      p.A(1.2, -2.4 * std::cos(kPi / 6), 2.4, kPi / 3, 2 * kPi / 3);
      break;
    case 17:
      p.A(0, 0.96, 0.96, 3 * kHalfPi, 2 * kPi);
      p.L(0.96, 0.96, 0.96, 2);
      p.A(2.88, 0.96, 0.96, kPi, 3 * kHalfPi);
      p.L(1.92, 0.96, 1.92, 2);
      break;
    case 18:
      p.L(0, 0.96, 0, 2);
      p.A(0.96, 0.96, 0.96, kPi, 2 * kPi);
      p.L(1.92, 0.96, 1.92, 2);
      break;
    case 19: {  // the segment of type 16 filled, in steps of at most 0.0625 rad
      const double r = 2.4, cy = -2.4 * std::cos(kPi / 6);
      constexpr int n = 17;  // steps over pi/3
      JsCdSymEnt e{};
      e.type = kCdSymEntPoly;
      e.u.poly.fill = 1;
      e.u.poly.closed = 1;
      e.u.poly.count = n + 1;
      for (int k = 0; k <= n; ++k) {
        const double a = 2 * kPi / 3 - k * (kPi / 3) / n;
        e.u.poly.pts[k][0] = p.X(1.2) + r * p.h * std::cos(a);
        e.u.poly.pts[k][1] = p.Y(cy + r * std::sin(a));
      }
      p.out.Add(e);
      break;
    }
    case 21:
    case 22: {  // two stems with the flange stubs outside them
      const double right = type == 21 ? 4.16 : 3.2, end = type == 21 ? 5.12 : 4.16;
      p.L(0.96, 0, 0.96, 1.76);
      p.L(right, 0, right, 1.76);
      p.L(0, 0.8, 0.96, 0.8);
      p.L(right, 0.8, end, 0.8);
      break;
    }
    case 23:
    case 24: {  // the stems with rounded flanges
      const double right = type == 23 ? 4.16 : 3.2, end = type == 23 ? 5.12 : 4.16;
      p.L(0.96, 0.8, 0.96, 1.76);
      p.L(right, 0.8, right, 1.76);
      p.A(0.16, 0.8, 0.8, 3 * kHalfPi, 2 * kPi);
      p.A(end - 0.16, 0.8, 0.8, kPi, 3 * kHalfPi);
      break;
    }
    case 25: {  // circle and diagonals below the line on either side
      const double x = p.x0, y = p.y0, h = p.h;
      p.out.Add(Sym::CircleEnt(x + h, y - h, h));
      p.out.Add(Sym::LineEnt(x, y - 2 * h, x + 2 * h, y));
      p.out.Add(Sym::LineEnt(x, y, x + 2 * h, y - 2 * h));
      break;
    }
    case 26: {  // an arc of radius 2.88 over the width
      const double c = std::sqrt(2.88 * 2.88 - 1.92 * 1.92), a0 = std::atan2(c, 1.92);
      p.A(1.92, -c, 2.88, a0, kPi - a0);
      break;
    }
    case 27:
      p.L(0.96, 0, 0.96, 1.04);
      p.L(0, 1.04, 1.92, 1.04);
      break;
    case 28:
      p.L(0, 0, 0, 2);
      p.L(0.96, 0, 0.96, 1.04);
      p.L(0.96, 1.04, 0.5, 2);
      break;
    case 29:
      p.L(0.96, 0, 0.96, 0.25);
      p.L(0.96, 0.25, 0.25, 0.75);
      p.L(0.25, 0.75, 1.75, 1.25);
      p.L(1.75, 1.25, 0.96, 1.6);
      p.L(0.96, 1.6, 0.96, 2);
      break;
    case 30:
      p.L(0.96, 0, 0, 1.6);
      p.L(0.96, 0, 1.92, 1.6);
      break;
    case 31:
      p.L(0, 0, 0, 2);
      p.L(0.96, 0, 0.96, 2);
      p.L(1.92, 0, 1.92, 2);
      break;
    case 35:
      p.L(0, 0, 0, 2);
      p.L(1.92, 0, 1.92, 2);
      p.L(0, 2, 1.92, 2);
      break;
    case 32:
      p.L(0, 0, 0, 1.6);
      p.L(0.96, 0, 0.96, 1.6);
      p.L(0, 0.5, 0.96, 0.5);
      break;
    case 33:  // two cups of width 2/3
      for (double ox : {0.0, 1.6 - 2 * k3}) {
        p.L(ox, k3, ox, 1.6);
        p.A(ox + k3, k3, k3, kPi, 2 * kPi);
        p.L(ox + 2 * k3, k3, ox + 2 * k3, 1.6);
      }
      break;
    case 34:
      p.L(0, 0, 0.9, 0.4);
      p.L(0, 0.4, 0.9, 0);
      break;
    case 36:
      p.L(0.96, 0, 0.96, 1.04);
      p.L(0.96, 1.04, 0, 1.6);
      p.L(0.96, 1.04, 1.92, 1.6);
      break;
    case 37:
      for (double cx : {0.96, 2.88}) {
        p.L(cx, 0, cx, 1.04);
        p.L(cx, 1.04, cx - 0.96, 1.6);
        p.L(cx, 1.04, cx + 0.96, 1.6);
      }
      break;
    default: break;  // 1 and unknown types draw nothing
  }
}

// The displacement of the arrow side's glyph from the other side's, by
// the pair of types (w the wider glyph's width).
double Displacement(int a, int b, double w1, double w2) {
  const double w = std::max(w1, w2);
  switch (a) {
    case 2:
      if (In(b, {4, 8, 9, 10, 18, 27, 28, 29, 30})) return 0;
      break;
    case 3:
      if (In(b, {4, 6, 28, 29})) return -w / 2;
      if (b == 9) return 0;
      break;
    case 4:
      if (In(b, {2, 6, 8, 18, 28})) return 0;
      if (In(b, {3, 5, 7, 16, 17, 19, 27})) return w / 2;
      break;
    case 5:
    case 27:
    case 29:
      if (In(b, {4, 6, 8, 28})) return -w / 2;
      break;
    case 6:
    case 28:
      if (In(b, {3, 4, 5, 8, 10, 16, 18, 19, 20, 27})) return w / 2;
      break;
    case 7:
      if (In(b, {8, 18})) return w2 - w1;
      break;
    case 8:
      if (In(b, {2, 4, 6, 10, 28})) return 0;
      if (In(b, {16, 19})) return w / 2;
      break;
    case 10:
      if (In(b, {2, 6, 8, 18, 28})) return 0;
      break;
    case 30:
      if (In(b, {3, 4, 5, 8, 10, 16, 18, 19, 20, 27})) return 0;
      break;
    default: break;
  }
  return (w2 - w1) / 2;
}

}  // namespace

int CdSymWeldGlyphSize(int type, double h, double* width, double* height) {
  if (!width || !height) return DbErrLog(kDbErrNullArg, "CdSymWeldGlyphSize");
  const Size sz = SizeOf(type);
  *width = sz.w * h;
  *height = sz.t * h;
  return 0;
}

int CdSymWeldGlyphOffset(int side, double w1, double w2, const JsCdSymWeld* weld, double* offset) {
  if (!weld || !offset) return DbErrLog(kDbErrNullArg, "CdSymWeldGlyphOffset");
  *offset = 0.0;
  const int a = weld->weldType[0], b = weld->weldType[1];
  if (a == 1 || b == 1) return 0;
  const double d = Displacement(a, b, w1, w2);
  // The arrow side moves right by a positive displacement, the other side
  // by the magnitude of a negative one.
  if (side == 0 && d > 1e-12) *offset = d;
  if (side != 0 && d < -1e-12) *offset = -d;
  return 0;
}

int CdSymWeldGlyph(int part, int side, const double base[2], double* offset, JsCdSymWeld* weld) {
  if (!base || !offset || !weld || !weld->elements) return DbErrLog(kDbErrNullArg, "CdSymWeldGlyph");
  *offset = 0.0;
  const double h = weld->charHeight;
  const int sd = side != 0 ? 1 : 0;
  const int type = weld->weldType[sd];
  double w1, w2, t;
  CdSymWeldGlyphSize(weld->weldType[0], h, &w1, &t);
  CdSymWeldGlyphSize(weld->weldType[1], h, &w2, &t);
  CdSymWeldGlyphOffset(sd, w1, w2, weld, offset);
  Pen pen{Sym::EntOut{weld->elements}, base[0] + *offset, base[1], sd ? 1.0 : -1.0, h};
  if (part == 0) {
    Draw(type, pen);
  } else if (weld->combined[sd] && Bevel(type)) {
    // The fillet stands beside the bevel, 0.4 h after it.
    pen.x0 += (sd ? w2 : w1) + 0.4 * h;
    Draw(0, pen);
  }
  return pen.out.st;
}

int CdSymWeldSuppl(int side, double y, const double base[2], JsCdSymWeld* weld) {
  if (!base || !weld || !weld->elements) return DbErrLog(kDbErrNullArg, "CdSymWeldSuppl");
  const int sd = side != 0 ? 1 : 0;
  const int type = weld->weldType[sd];
  if (type <= 1) return 0;
  JsListObj* list = weld->elements;
  const double h = weld->charHeight, s = sd ? 1.0 : -1.0;
  // Values outside -7 to 7 select nothing.
  int v = weld->suppl[sd] >= -7 && weld->suppl[sd] <= 7 ? weld->suppl[sd] : 0;
  const bool tilt = (Bevel(type) && weld->combined[sd]) || type == 10;
  double px = base[0], py = y;
  if (tilt) {
    v = -v;
  } else {
    py += s * h;
    const bool idHere = (weld->idLine == 1 && sd == 0) || (weld->idLine == 2 && sd == 1);
    if (idHere) py += s * 0.4 * h;
  }
  const int first = list->count;
  Sym::EntOut out{list};
  JsCdSymTextDesc desc{};
  desc.bold = static_cast<uint8_t>(weld->bold);
  desc.underline = static_cast<uint8_t>(weld->underline);
  desc.fontType = weld->fontType;
  desc.aspect = weld->charAspect;
  desc.spacing = weld->charSpace;
  desc.height = 0.6 * h;
  // A text centred on px, its near edge gap from py away from the line.
  auto text = [&](const char* font, const char* str, double gap) -> JsCdSymEnt* {
    if (out.st != 0) return nullptr;
    JkStrCpy(desc.font, font, sizeof desc.font);
    JkStrCpy(desc.text, str, sizeof desc.text);
    JsCdSymEnt* e = nullptr;
    if (CdSymTextEntSet(list->count, &desc, list) != 0 || !(e = Sym::EntAt(list, list->count - 1))) {
      out.st = 1;
      return nullptr;
    }
    e->u.text.x = px - e->u.text.width / 2;
    e->u.text.y = s > 0 ? py + gap : py - gap - e->u.text.textHeight;
    return e;
  };
  const int m = v < 0 ? -v : v;
  const double sg = v < 0 ? -1.0 : 1.0, bulge = s * sg;
  if (m == 6 || m == 7) {
    // The backing strip: "M" or "MR" framed on three sides, open to the line.
    if (JsCdSymEnt* e = text(weld->fontName, m == 6 ? "M" : "MR", 0.2 * h)) {
      const double x0 = e->u.text.x - 0.4 * h, x1 = e->u.text.x + e->u.text.width + 0.4 * h;
      const double far = s > 0 ? e->u.text.y + e->u.text.textHeight + 0.4 * h : e->u.text.y - 0.4 * h;
      out.Add(Sym::LineEnt(x0, py, x0, far));
      out.Add(Sym::LineEnt(x0, far, x1, far));
      out.Add(Sym::LineEnt(x1, far, x1, py));
    }
  } else if (m >= 2 && m <= 5) {
    // The contours, 2.4 h wide: flush, convex, concave, flush with toes.
    const double r = 1.2 * std::sqrt(2.0);
    if (m == 2 || m == 5) out.Add(Sym::LineEnt(px - 1.2 * h, py, px + 1.2 * h, py));
    if (m == 3 || m == 4) {
      const double b = m == 3 ? bulge : -bulge;
      const double a0 = b > 0 ? kPi / 4 : 5 * kPi / 4;
      out.Add(Sym::ArcEnt(px, py - b * 1.2 * h, r * h, a0, a0 + kHalfPi));
    }
    if (m == 5) {
      out.Add(Sym::LineEnt(px - 1.2 * h, py, px - 1.6 * h, py + bulge * 0.4 * h));
      out.Add(Sym::LineEnt(px + 1.2 * h, py, px + 1.6 * h, py + bulge * 0.4 * h));
    }
  }
  if (out.st != 0) return 1;
  if (tilt) {
    const double angle = s * 0.3490658503988659;
    for (int i = first; i < list->count; ++i) {
      JsCdSymEnt* e = Sym::EntAt(list, i);
      if (!e || CdSymEntRotate(angle, px, py, e) != 0) return 1;
    }
  }
  if (weld->finish[sd] != 0) {
    static const char* const kLetters[8] = {"", "", "C", "G", "H", "M", "R", "U"};
    const int f = weld->finish[sd];
    text("JK Simplex Roman", f >= 2 && f <= 7 ? kLetters[f] : "", 0.6 * h);
  }
  return out.st != 0 ? 1 : 0;
}
