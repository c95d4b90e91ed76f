// The surface finish symbol: the check mark (or the row of triangles, or
// the wavy mark) around its vertex, its nine texts, the all-around circle
// and the leader; and the text and terminator elements of every symbol.
#include "tablesym/CdSymSurF.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkStr.h"
#include "tablesym/CdSymInt.h"
#include "text/CdTxt.h"

using dbvec::kPi;
using namespace Halvern::Tarvo::Db;
using Sym::ArcEnt;
using Sym::CircleEnt;
using Sym::LineEnt;

namespace {

// Builds the element list of a surface finish symbol upright about its vertex B and turns it into
// place at the end. CdSymSurFEval drives the order: ten blank slots, the texts, then the mark,
// whose bar needs the length the texts reach, then the all-around circle, the rotation marker and
// the leader parts. Elements that do not apply are often stored with a negative type instead of
// being left out. Only elements ahead of the rotation marker are turned, as the leader is computed
// in its final position. The text and terminator builders work on any element list or record given
// to them.
constexpr double kSin60 = 0.86602540378443864676;  // sin(pi/3)
constexpr double kEps = 1e-12;

// The tangents of the arrow heads' half-angles, by terminator type.
double ArrowTan(int type) {
  // The head shapes repeat every three types, so 1, 4 and 7 share a tangent; type 6 leaves
  // remainder 0 and takes 0.577, a half-angle of 30 degrees.
  switch (type % 3) {
    case 1: return 0.1316524976;
    case 2: return 0.2679491924;
    default: return 0.5773502692;
  }
}

// The lay code of text slot 5 by lay direction; "" for a direction
// without one (0 and values outside 0 to 7).
const char* LayCode(int dir) {
  static const char* const kCodes[8] = {"", "R", "[JkX]l", "X", "M", "C", "=", "P"};
  return dir >= 0 && dir < 8 ? kCodes[dir] : "";
}

// The drawing angle and the flip of a symbol at the angle a in [0, 2pi).
void DrawAngle(double a, bool lead, int orientation, double* t, bool* flip) {
  // A level symbol stays horizontal whatever direction its leader comes from.
  const bool level = lead && orientation == 0;
  *flip = false;
  // The axis directions are matched within kEps first, so that rounding cannot push them into a
  // neighbouring quadrant. Angles in the left half are turned by half a turn and flagged: 120
  // degrees becomes 300 with flip, 200 becomes 20 with flip, while 300 stays as it is.
  if (std::fabs(a) <= kEps) {
    *t = 0.0;
  } else if (std::fabs(a - kPi) <= kEps) {
    *t = 0.0;
    *flip = true;
  } else if (std::fabs(a - kPi / 2) <= kEps || std::fabs(a - 3 * kPi / 2) <= kEps) {
    // Straight up and straight down both draw at 90 degrees; only the flip tells them apart.
    if (level) {
      *t = 0.0;
    } else {
      *t = kPi / 2;
      *flip = std::fabs(a - 3 * kPi / 2) <= kEps;
    }
  } else if (level) {
    *t = 0.0;
  } else if (a > kPi / 2 && a < kPi) {
    *t = Sym::AngNorm(a + kPi);
    *flip = true;
  } else if (a >= kPi && a < 3 * kPi / 2) {
    *t = Sym::AngNorm(a - kPi);
    *flip = true;
  } else {
    *t = Sym::AngNorm(a);
  }
}

// The mark of the symbol type about B; *e gets the end of the long leg and
// *hasEnd whether the all-around circle may be drawn there.
int Mark(const JsCdSymSurF& f, JsListObj* list, const double B[2], double h, double bar, double e[2], bool* hasEnd) {
  // Sized so that the short leg rises 1.5 h and the long leg, twice its length, 3 h.
  const double L1 = 1.5 * h / kSin60;
  const double c120 = -0.5, s120 = kSin60, c60 = 0.5, s60 = kSin60;
  // The caller places a circle element at e even for a type without an end, so e needs a value in
  // every case.
  e[0] = B[0];
  e[1] = B[1];
  *hasEnd = false;
  Sym::EntOut out{list};
  const int type = f.symType;
  if (type >= 0 && type <= 2) {
    const double ax = B[0] + L1 * c120, ay = B[1] + L1 * s120;
    e[0] = B[0] + 2 * L1 * c60;
    e[1] = B[1] + 2 * L1 * s60;
    *hasEnd = true;
    out.Add(LineEnt(ax, ay, B[0], B[1]));
    out.Add(LineEnt(B[0], B[1], e[0], e[1]));
    // The closing bar and the circle below are stored for types 0 to 2 alike and differ only in
    // the sign of their type, so these marks have the same number of elements.
    out.Add(LineEnt(ax, ay, B[0] + L1 * c60, B[1] + L1 * s60, type == 1 ? kCdSymEntLine : -kCdSymEntLine));
    out.Add(LineEnt(e[0], e[1], e[0] + bar, e[1]));
    const double cx = B[0], cy = B[1] + h;
    // The distance from the centre to the middle of the short leg works out at h / 2, so the
    // circle touches both legs and the closing bar's line.
    const double r = std::hypot((ax + B[0]) / 2 - cx, (ay + B[1]) / 2 - cy);
    out.Add(CircleEnt(cx, cy, r, type == 2 ? kCdSymEntCircle : -kCdSymEntCircle));
  } else if (type >= 3 && type <= 6) {
    // Types 3 to 6 draw one to four triangles.
    const int m = type - 2;
    const double L = h / kSin60;
    // Centres the row on the vertex: three triangles have their tips at -L, 0 and L from B.
    double x = B[0] - (m - 1) * L / 2;
    for (int k = 0; k < m; ++k, x += L) {
      const double lx = x + L * c120, rx = x + L * c60, top = B[1] + L * s60;
      out.Add(LineEnt(lx, top, x, B[1]));
      out.Add(LineEnt(x, B[1], rx, top));
      out.Add(LineEnt(lx, top, rx, top));
    }
    if (f.letterG) {
      // The loop has left x one step beyond the last tip, so x - L is that tip and the corner is
      // the upper right one of the last triangle.
      const double xp = x - h;
      const double cornerX = x - L + L * c60, cornerY = B[1] + L * s60;
      e[0] = xp + 2 * L1 * c60;
      e[1] = B[1] + 2 * L1 * s60;
      *hasEnd = true;
      out.Add(LineEnt(cornerX, cornerY, e[0], e[1]));
      out.Add(LineEnt(e[0], e[1], e[0] + bar, e[1]));
      // The short bar separates texts 1 and 2 and is drawn only when both are present.
      if (f.texts[0][0] && f.texts[1][0]) {
        const double sx = xp + 1.33 * L1 * c60 - h / 2, sy = B[1] + 1.33 * L1 * s60;
        out.Add(LineEnt(sx, sy, sx + h, sy));
      }
    }
  } else if (type == 7) {
    const double r = 0.5 * h / kSin60;
    out.Add(ArcEnt(B[0] - h / 2, B[1], r, kPi / 6, kPi));
    out.Add(ArcEnt(B[0] + h / 2, B[1], r, 7 * kPi / 6, 2 * kPi));
  }
  return out.st;
}

}  // namespace

int CdSymTextSize(JsCdSymText* text) {
  if (!text) return DbErrLog(kDbErrNullArg, "CdSymTextSize");
  // Cleared first, so an empty text or a failed measurement leaves 0 and not an old size.
  text->width = text->textHeight = 0.0;
  if (!text->text[0]) return 0;
  JsFnTextAttr at;
  if (CdSymTextBndl(text, &at) != 0) return 1;
  double box[4] = {};
  if (CdTxtBboxGet(&at, text->text, 3, box) != 0) return 1;
  // The box gives its two x limits, then its two y limits; the difference is taken without sign.
  text->width = static_cast<float>(std::fabs(box[1] - box[0]));
  text->textHeight = static_cast<float>(std::fabs(box[3] - box[2]));
  return 0;
}

int CdSymTextEntSet(int slot, JsCdSymTextDesc* desc, JsListObj* list) {
  if (!desc || !list) return DbErrLog(kDbErrNullArg, "CdSymTextEntSet");
  JsCdSymEnt e{};
  JsCdSymText& t = e.u.text;
  e.type = desc->text[0] ? kCdSymEntText : -kCdSymEntText;
  JkStrCpy(t.font, desc->font, sizeof t.font);
  JkStrCpy(t.text, desc->text, sizeof t.text);
  t.bold = desc->bold;
  t.underline = desc->underline;
  t.fontType = desc->fontType;
  t.height = desc->height;
  t.aspect = desc->aspect;
  t.spacing = desc->spacing;
  t.angle = desc->angle;
  t.x = desc->x;
  t.y = desc->y;
  // Measured before it is stored, so a failure leaves the list as it was.
  if (CdSymTextSize(&t) != 0) return 1;
  desc->width = t.width;
  desc->textHeight = t.textHeight;
  return Sym::EntPut(list, slot, e);
}

int CdSymTermEntMk(int type, double angle, double size, const double anchor[2], JsCdSymEnt* out) {
  if (!anchor || !out) return DbErrLog(kDbErrNullArg, "CdSymTermEntMk");
  *out = JsCdSymEnt{};
  out->type = kCdSymEntTerm;
  JsCdSymTerm& t = out->u.term;
  t.trmType = type;
  t.angle = angle;
  const double x = anchor[0], y = anchor[1], s = size;
  if (type >= 1 && type <= 9) {
    // The shape is laid out along +x and turned at the end. Type 2 of size 10 at the origin gives
    // (10, 2.68), (0, 0) and (10, -2.68).
    const double tn = ArrowTan(type);
    t.pts[0][0] = x + s;
    t.pts[0][1] = y + tn * s;
    t.pts[1][0] = x;
    t.pts[1][1] = y;
    t.pts[2][0] = x + s;
    t.pts[2][1] = y - tn * s;
  } else if (type == 10) {
    t.pts[0][0] = x + s / 2;
    t.pts[0][1] = y + s / 2;
    t.pts[1][0] = x - s / 2;
    t.pts[1][1] = y - s / 2;
  } else if (type == 11 || type == 12) {
    t.pts[0][0] = x;
    t.pts[0][1] = y;
    t.pts[1][0] = x + s / 2;
    t.pts[1][1] = y;
  } else if (type == 0) {
    // Type 0 has no shape, so the element becomes a rotation marker.
    out->type = kCdSymEntRotMark;
    t.pts[0][0] = x;
    t.pts[0][1] = y;
  }
  if (std::fabs(angle) > kEps) return CdSymEntRotate(angle, x, y, out);
  return 0;
}

int CdSymTermLen(const JsCdSym* sym, double* shortening, double* size) {
  // Both outputs are cleared before the record is tested, so they hold 0 even on the error return.
  if (shortening) *shortening = 0.0;
  if (size) *size = 0.0;
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymTermLen");
  double s = 0.0;
  int type = 0;
  if (sym->kind == kCdSymSurF) {
    // The surface finish size is scaled here; the weld size is used as stored.
    s = sym->u.surF.trmSize * sym->u.surF.scale;
    type = sym->u.surF.trmType;
  } else if (sym->kind == kCdSymWeld) {
    s = sym->u.weld.trmSize;
    type = sym->u.weld.trmType;
  } else {
    return 0;
  }
  if (size) *size = s;
  // Keeps the leader line out of the terminator: at size 4, type 5 shortens it by 4, type 11 by 2
  // and type 2 not at all.
  if (shortening) *shortening = type >= 4 && type <= 9 ? s : type == 11 || type == 12 ? s / 2 : 0.0;
  return 0;
}

int CdSymSurFTexts(int flip, double angle, const double base[2], double* bar, JsCdSymSurF* sf) {
  if (!base || !bar || !sf || !sf->elements) return DbErrLog(kDbErrNullArg, "CdSymSurFTexts");
  *bar = 0.0;
  JsListObj* list = sf->elements;
  // The layout is written in fifths of the character height, so every offset scales with the text.
  const double h = sf->charHeight * sf->scale, u = h / 5;
  const bool f = flip != 0;
  const int type = sf->symType;
  const bool check = !(type >= 3 && type <= 7);  // the check mark's layout (types 0 to 2, and types without a mark)
  JsCdSymTextDesc desc{};
  JkStrCpy(desc.font, sf->fontName, sizeof desc.font);
  desc.bold = static_cast<uint8_t>(sf->bold);
  desc.underline = static_cast<uint8_t>(sf->underline);
  desc.textColor = sf->textColor;
  desc.fontType = sf->fontType;
  desc.height = h;
  desc.aspect = sf->charAspect;
  desc.spacing = sf->charSpace;
  desc.angle = angle;
  desc.x = base[0];
  desc.y = base[1];
  // Slot i's text; slot 5 the lay code of the check mark's layout.
  for (int slot = 1; slot <= 9; ++slot) {
    // Slot 5 then keeps the element already in the list.
    if (slot == 5 && !(type >= 0 && type <= 2)) continue;
    const char* text = slot == 5                  ? LayCode(sf->layDir)
                       : slot == 3 && sf->letterG ? "G"
                       : slot < 5                 ? sf->texts[slot - 1]
                                                  : sf->texts[slot - 2];
    // The lay code has no entry in texts, so later slots shift by one: slot 4 reads texts[3] and
    // slot 6 reads texts[4].
    JkStrCpy(desc.text, text, sizeof desc.text);
    if (CdSymTextEntSet(slot, &desc, list) != 0) return 1;
  }
  // These point into the list; nothing is stored in it while they are in use, and the layout edits
  // the elements in place.
  JsCdSymEnt* s[10] = {};
  for (int i = 1; i <= 9; ++i)
    if (!(s[i] = Sym::EntAt(list, i))) return 1;
  auto W = [&](int i) { return s[i]->u.text.width; };
  auto vis = [&](int i) { return s[i]->type == kCdSymEntText; };
  auto at = [&](int i, double x, double y) {
    s[i]->u.text.x = base[0] + x;
    s[i]->u.text.y = base[1] + y;
  };
  auto hide = [&](int i) {
    // Only a positive type is negated, so hiding an empty text does not bring it back.
    if (s[i]->type > 0) s[i]->type = -s[i]->type;
  };
  // Flipped texts are anchored at their opposite corner, one character height (5 u) higher and, in
  // x, a text width further.
  const double yMid = f ? 14.5 * u : 9.5 * u, yTop = f ? 21.5 * u : 16.5 * u, yLow = f ? 7 * u : 2 * u;
  double xEnd = 8 * u;
  // An empty slot reaches as far as its anchor.
  auto reach = [&](int i) {
    const double x = s[i]->u.text.x - base[0];
    xEnd = std::max(xEnd, f ? x : x + W(i));
  };
  if (check) {
    // Texts 1 and 2 share a start that lets the wider one end at 2.5 u.
    const double wmax = std::max(W(1), W(2));
    const double x12 = f ? 2.5 * u : 2.5 * u - wmax;
    at(1, x12, yMid);
    at(2, x12, yMid);
    // Both texts start on the middle row; when both are visible, text 1 moves up to the top row,
    // 9.5 u + 7 u = 16.5 u.
    if (vis(1) && vis(2)) s[1]->u.text.y += 7 * u;
    at(3, 12 * u + (f ? W(3) : 0.0), yTop);
    at(4, 12 * u + (f ? W(4) : 0.0), yMid);
    if (type >= 0 && type <= 2) at(5, 5.5 * u + (f ? W(5) : 0.0), yLow);
    at(6, f ? -5 * u : -5 * u - W(6), yLow);
    // Slots 7 and 9 follow slots 4 and 8 on their rows.
    const double x4 = s[4]->u.text.x - base[0], x8 = 12 * u + (f ? W(8) : 0.0);
    // With u = 1, W(4) = 6 and W(7) = 4, slot 7 starts at 12 + 6 + 8 = 26. Flipped, x4 is already
    // 18 and the anchor is 18 + 4 + 8 = 30, so the text covers the same 26 to 30.
    at(7, vis(4) ? x4 + (f ? W(7) : W(4)) + 8 * u : 12 * u + (f ? W(7) : 0.0), yMid);
    at(8, x8, yLow);
    at(9, vis(8) ? x8 + (f ? W(9) : W(8)) + 8 * u : 12 * u + (f ? W(9) : 0.0), yLow);
    // Only the texts to the right lengthen the bar. Their anchors start at 12 u, so the bar is at
    // least 4 u here even when they are empty.
    for (int i : {3, 4, 7, 8, 9}) reach(i);
  } else {
    for (int i : {4, 6, 7, 8, 9}) hide(i);
    // The G layout of the triangles; the wavy mark has none.
    if (!sf->letterG || type == 7) {
      hide(3);
      at(1, f ? W(1) / 2 : -W(1) / 2, yMid);
      at(2, f ? W(2) / 2 : -W(2) / 2, yMid);
      if (vis(1) && vis(2)) s[1]->u.text.y += 7 * u;
    } else {
      // Moves the G layout to the right as the row of triangles grows.
      const double o = type == 3 ? 0.0 : type == 4 ? 4 * u : type == 5 ? 6.5 * u : 9 * u;
      at(1, 12 * u + o + (f ? W(1) : 0.0), yMid);
      at(2, f ? o : o - W(2), yMid);
      at(3, 12 * u + o + (f ? W(3) : 0.0), yTop);
      reach(3);
    }
  }
  *bar = std::max(0.0, xEnd - 8 * u);
  return 0;
}

int CdSymSurFEval(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymSurFEval");
  if (sym->kind != kCdSymSurF) return DbErrLog(kDbErrBadArg, "CdSymSurFEval: not a surface finish");
  JsCdSymSurF& f = sym->u.surF;
  const double h = f.charHeight * f.scale, ext = f.extSize * f.scale;
  const bool lead = f.leaderCount > 1;
  const double* P0 = f.leader[0];
  const double* P1 = f.leader[1];
  double B[2] = {P0[0], P0[1]};
  if (lead) {
    B[0] = P1[0];
    B[1] = P1[1];
    // The symbol stands at the middle of the extension line: with ext = 10, P1.x = 50 and P0.x =
    // 0, the vertex is at 55 and the line runs from 50 to 60.
    if (f.orientation == 0 && f.extLine) B[0] = P1[0] > P0[0] ? P1[0] + ext / 2 : P1[0] - ext / 2;
  }
  double a = 0.0;
  if (lead)
    CdSymVecAng(P0[0], P0[1], P1[0], P1[1], &a);
  else
    a = Sym::AngNorm(f.angle * kPi / 180.0);
  double t = 0.0;
  bool flip = false;
  DrawAngle(a, lead, f.orientation, &t, &flip);
  // A level symbol or one with a bracket drops the flip; it is then turned by the drawing angle t
  // instead of the full angle a.
  const bool textFlip = flip && (!lead || f.orientation != 0) && f.bracket == 0;
  const double rot = textFlip ? a : t;

  if (CdSymEntListMk(sym) != 0) return 1;
  JsListObj* list = f.elements;
  // Slot 0 the placeholder, slots 1 to 9 the texts; a slot no text takes
  // (slot 5 of the triangles and the wavy mark) draws nothing.
  for (int i = 0; i < 10; ++i)
    if (Sym::EntPut(list, i, JsCdSymEnt{}) != 0) return 1;
  double bar = 0.0;
  // Needs slots 0 to 9 in place, and has to run before Mark, which draws the bar.
  if (CdSymSurFTexts(textFlip, t, B, &bar, &f) != 0) return 1;
  double e[2];
  bool hasEnd = false;
  if (Mark(f, list, B, h, bar, e, &hasEnd) != 0) return 1;
  const bool around = hasEnd && f.allAround;
  if (Sym::EntAppend(list, CircleEnt(e[0], e[1], h / 2, around ? kCdSymEntCircle : -kCdSymEntCircle)) != 0) return 1;
  // Marks the end of the elements to be turned; the marker and the leader parts follow it.
  const int k = list->count;
  JsCdSymEnt marker{};
  marker.type = kCdSymEntRotMark;
  marker.u.term.angle = rot;
  marker.u.term.pts[0][0] = B[0];
  marker.u.term.pts[0][1] = B[1];
  if (Sym::EntAppend(list, marker) != 0) return 1;
  if (lead) {
    double d = 0.0;
    CdSymTermLen(sym, &d, nullptr);
    JsCdSymEnt term;
    if (CdSymTermEntMk(f.trmType, a, f.trmSize * f.scale, P0, &term) != 0 || Sym::EntAppend(list, term) != 0) return 1;
    // The angle a points from the tip towards the symbol, so the start moves inward by the
    // shortening d.
    if (Sym::EntAppend(list, LineEnt(P0[0] + d * std::cos(a), P0[1] + d * std::sin(a), P1[0], P1[1])) != 0) return 1;
    if (f.extLine && f.orientation == 0) {
      // Takes the same side as the shift of the vertex above; equal x values go left in both
      // places.
      const double xe = B[0] > P0[0] ? P1[0] + ext : P1[0] - ext;
      if (Sym::EntAppend(list, LineEnt(P1[0], P1[1], xe, P1[1])) != 0) return 1;
    }
  }
  if (std::fabs(rot) > kEps) {
    for (int i = 0; i < k; ++i) {
      JsCdSymEnt* el = Sym::EntAt(list, i);
      if (!el) return 1;
      // Hidden elements, with a negative type, are not turned.
      if (el->type > 0 && CdSymEntRotate(rot, B[0], B[1], el) != 0) return 1;
    }
  }
  return 0;
}
