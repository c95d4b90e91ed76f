// The weld symbol: the reference line from the junction with the texts of
// both sides in two columns around the glyph field, the glyphs and their
// supplementary symbols, the junction and staggered marks, the leader
// with its jogs and further arrows, the field weld flag and the tail.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "tablesym/CdSymInt.h"
#include "tablesym/CdSymSurF.h"
#include "tablesym/CdSymWeld.h"

using namespace Halvern::Tarvo::Db;
using Sym::CircleEnt;
using Sym::LineEnt;

namespace {

bool Bevel(int type) { return type == 2 || type == 4 || type == 6 || type == 8; }
bool GrooveText(int type) { return (type >= 2 && type <= 8) || (type >= 11 && type <= 13) || type == 25; }
bool GrooveAngle(int type) { return (type >= 3 && type <= 8) || type == 11; }

// The weld's texts laid out in its element list: each stored measured,
// then placed.
class Texts {
 public:
  explicit Texts(JsCdSymWeld& w) : w_(w) {
    JkStrCpy(spec_.font, w.fontName, sizeof spec_.font);
    spec_.bold = static_cast<uint8_t>(w.bold);
    spec_.underline = static_cast<uint8_t>(w.underline);
    spec_.textColor = w.textColor;
    spec_.fontType = w.fontType;
    spec_.height = w.charHeight;
    spec_.aspect = w.charAspect;
    spec_.spacing = w.charSpace;
  }
  // Appends the text; its index, or -1 when it cannot be measured or stored.
  int Add(const char* text) {
    JkStrCpy(spec_.text, text, sizeof spec_.text);
    const int i = w_.elements->count;
    return CdSymTextEntSet(i, &spec_, w_.elements) == 0 ? i : -1;
  }
  JsCdSymEnt* At(int i) const { return i < 0 ? nullptr : Sym::EntAt(w_.elements, i); }
  double Width(int i) const {
    const JsCdSymEnt* e = At(i);
    return e ? e->u.text.width : 0.0;
  }
  double Height(int i) const {
    const JsCdSymEnt* e = At(i);
    return e ? e->u.text.textHeight : 0.0;
  }
  // Places a text, or hides it when it does not apply.
  void Place(int i, double x, double y, bool shown = true) {
    JsCdSymEnt* e = At(i);
    if (!e) return;
    e->u.text.x = x;
    e->u.text.y = y;
    if (!shown && e->type > 0) e->type = -e->type;
  }

 private:
  JsCdSymWeld& w_;
  JsCdSymTextDesc spec_{};
};

// A groove angle with the degree code appended (texts of 1 to 25
// characters; others as they are).
void GrooveAngleText(const char* text, char out[kCdSymTextLen]) {
  JkStrCpy(out, text, kCdSymTextLen);
  const size_t n = std::strlen(out);
  if (n >= 1 && n <= 25) std::strcat(out, "[JkX]b");
}

}  // namespace

int CdSymWeldEval(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymWeldEval");
  if (sym->kind != kCdSymWeld) return DbErrLog(kDbErrBadArg, "CdSymWeldEval: not a weld symbol");
  JsCdSymWeld& w = sym->u.weld;
  const double h = w.charHeight;
  const bool lead = w.leaderCount >= 2;
  const double* P0 = w.anchor[0];
  const double* P1 = w.anchor[1];
  const int jogs = w.jogs && w.jogCount > 0 ? w.jogCount : 0;
  const int arrows = w.arrows && w.arrowCount > 0 ? w.arrowCount : 0;
  const double lastX = jogs > 0 ? w.jogs[2 * (jogs - 1)] : P0[0];
  const bool right = P1[0] > lastX;
  const double dir = right ? 1.0 : -1.0, y = P1[1];
  const double idDown = w.idLine == 1 ? 0.4 * h : 0.0, idUp = w.idLine == 2 ? 0.4 * h : 0.0;

  if (CdSymEntListMk(sym) != 0) return 1;
  JsListObj* list = w.elements;
  Texts tx(w);
  // Texts 2, 1, 4, 3, then the extra texts 8, 10, 7, 9.
  int idx[13] = {};
  for (int n : {2, 1, 4, 3, 8, 10, 7, 9})
    if ((idx[n] = tx.Add(w.texts[n - 1])) < 0) return 1;
  const bool bevel[2] = {w.combined[0] && Bevel(w.weldType[0]), w.combined[1] && Bevel(w.weldType[1])};
  double lc = std::max(tx.Width(idx[1]), tx.Width(idx[2]));
  double rc = std::max(tx.Width(idx[3]), tx.Width(idx[4]));
  if (bevel[0]) {
    lc = std::max(lc, tx.Width(idx[7]));
    rc = std::max(rc, tx.Width(idx[9]));
  }
  if (bevel[1]) {
    lc = std::max(lc, tx.Width(idx[8]));
    rc = std::max(rc, tx.Width(idx[10]));
  }
  double wa, ta, wo, to;
  CdSymWeldGlyphSize(w.weldType[0], h, &wa, &ta);
  CdSymWeldGlyphSize(w.weldType[1], h, &wo, &to);
  double field = std::max(wa, wo);
  if (bevel[0] || bevel[1]) field += 2 * h;
  const double len = 4.6 * h + lc + field + rc + (w.junction == 2 ? 2.6 * h : 0.0) + (w.staggered ? 2.6 * h : 0.0);
  const double c0 = right ? P1[0] + 1.6 * h : P1[0] - len + h;
  const double ex = P1[0] + dir * len;  // the far end of the reference line
  Sym::EntOut out{list};

  // The junction: the all-around circle, or the brackets of the sides with
  // a glyph.
  double cx = c0;
  if (w.junction == 1) out.Add(CircleEnt(P1[0], P1[1], 0.72 * h));
  if (w.junction == 2) {
    for (int sd = 0; sd < 2; ++sd) {
      if (w.weldType[sd] <= 1) continue;
      const double s = sd ? 1.0 : -1.0, y0 = y + s * 0.5 * h, y1 = y + s * 1.5 * h;
      out.Add(LineEnt(cx, y0, cx, y1));
      out.Add(LineEnt(cx, y0, cx + h, y0));
      out.Add(LineEnt(cx, y1, cx + h, y1));
    }
    cx += 2.1 * h;
  }
  // The left column, right-aligned; the glyph field; the staggered mark;
  // the right column.
  const double above = y + 0.5 * h + idUp, below = y - 1.5 * h - idDown;
  const double above2 = y + 2 * h + idUp, below2 = y - 3 * h - idDown;
  const double lEnd = cx + lc;
  tx.Place(idx[2], lEnd - tx.Width(idx[2]), above);
  tx.Place(idx[1], lEnd - tx.Width(idx[1]), below);
  tx.Place(idx[8], lEnd - tx.Width(idx[8]), above2, bevel[1]);
  tx.Place(idx[7], lEnd - tx.Width(idx[7]), below2, bevel[0]);
  cx = lEnd + h;
  const double gx = cx;
  cx += field;
  const double sx = cx;
  if (w.staggered) cx += 2.4 * h;
  cx += h;
  tx.Place(idx[4], cx, above);
  tx.Place(idx[3], cx, below);
  tx.Place(idx[10], cx, above2, bevel[1]);
  tx.Place(idx[9], cx, below2, bevel[0]);
  const double colEnd = cx + rc;

  // The glyphs of both sides, with the fillet beside a combined bevel.
  double off[2] = {};
  const double gbase[2] = {gx, y};
  for (int sd = 0; sd < 2 && out.st == 0; ++sd)
    for (int part = 0; part < 2 && out.st == 0; ++part) out.st = CdSymWeldGlyph(part, sd, gbase, &off[sd], &w);
  if (out.st != 0) return 1;

  // The staggered mark: the line continued (and the identification line
  // with it), and the Z across it.
  if (w.staggered) {
    out.Add(LineEnt(sx, y, sx + 2.0 * h, y));
    if (w.idLine == 1 || w.idLine == 2) {
      const double yi = w.idLine == 1 ? y - 0.4 * h : y + 0.4 * h;
      out.Add(LineEnt(sx, yi, sx + 2.0 * h, yi, kCdSymEntLine2));
    }
    out.Add(LineEnt(sx + 0.2 * h, y + 2.6 * h, sx + 1.8 * h, y + 2.6 * h));
    out.Add(LineEnt(sx + 0.2 * h, y - 2.6 * h, sx + 1.8 * h, y - 2.6 * h));
    out.Add(LineEnt(sx + 1.8 * h, y + 2.6 * h, sx + 0.2 * h, y - 2.6 * h));
  }
  if (out.st != 0) return 1;

  // The groove texts: text 11 in the glyph field, the groove angles of the
  // sides beyond their glyphs.
  const int a = w.weldType[0], b = w.weldType[1];
  const int t11 = tx.Add(w.texts[10]);
  if (t11 < 0) return 1;
  tx.Place(t11, gx + field / 2 - tx.Width(t11) / 2, GrooveText(a) ? below : above, GrooveText(a) || GrooveText(b));
  char groove[kCdSymTextLen];
  for (int sd = 0; sd < 2; ++sd) {
    GrooveAngleText(w.texts[4 + sd], groove);
    const int t = tx.Add(groove);
    if (t < 0) return 1;
    const double gw = sd ? wo : wa, gt = sd ? to : ta;
    const double x = gx + off[sd] + gw / 2 - tx.Width(t) / 2;
    const double yy = sd ? y + gt + 0.2 * h + idUp : y - gt - 1.2 * h - idDown;
    tx.Place(t, x, yy, GrooveAngle(w.weldType[sd]));
  }

  // The supplementary symbols beyond each side's glyph.
  for (int sd = 0; sd < 2; ++sd) {
    const double gw = sd ? wo : wa, gt = sd ? to : ta;
    const double base[2] = {gx + off[sd] + gw / 2, y};
    if (CdSymWeldSuppl(sd, sd ? y + gt : y - gt, base, &w) != 0) return 1;
  }

  if (lead) {
    // The terminators at the arrow tips, each leader shortened at its
    // terminator and running to jog 1 (or the junction without jogs); the
    // jogs in order to the junction.
    const double target[2] = {jogs > 0 ? w.jogs[0] : P1[0], jogs > 0 ? w.jogs[1] : P1[1]};
    double d = 0.0;
    CdSymTermLen(sym, &d, nullptr);
    for (int k = -1; k < arrows && out.st == 0; ++k) {
      const double tip[2] = {k < 0 ? P0[0] : w.arrows[2 * k], k < 0 ? P0[1] : w.arrows[2 * k + 1]};
      double ang = 0.0;
      CdSymVecAng(tip[0], tip[1], target[0], target[1], &ang);
      JsCdSymEnt term;
      if (CdSymTermEntMk(w.trmType, ang, w.trmSize, tip, &term) != 0) return 1;
      out.Add(term);
      out.Add(LineEnt(tip[0] + d * std::cos(ang), tip[1] + d * std::sin(ang), target[0], target[1]));
    }
    for (int j = 0; j + 1 < jogs; ++j)
      out.Add(LineEnt(w.jogs[2 * j], w.jogs[2 * j + 1], w.jogs[2 * j + 2], w.jogs[2 * j + 3]));
    if (jogs > 0) out.Add(LineEnt(w.jogs[2 * (jogs - 1)], w.jogs[2 * jogs - 1], P1[0], P1[1]));
    // The reference line, broken at an arrow-side glyph of types 21 to 24,
    // and the identification line beside it.
    if (a >= 21 && a <= 24) {
      const double lo = std::min(P1[0], ex), hi = std::max(P1[0], ex);
      const double g0 = gx + off[0], g1 = g0 + wa;
      out.Add(LineEnt(lo, y, g0, y));
      out.Add(LineEnt(g1, y, hi, y));
    } else {
      out.Add(LineEnt(P1[0], y, ex, y));
    }
    if (w.idLine == 1 || w.idLine == 2) {
      const double yi = w.idLine == 1 ? y - 0.4 * h : y + 0.4 * h;
      out.Add(LineEnt(P1[0], yi, ex, yi, kCdSymEntLine2));
    }
  }

  // The field weld flag: a staff up from the junction and its pennant
  // towards the reference line.
  if (w.fieldWeld) {
    out.Add(LineEnt(P1[0], y, P1[0], y + 2 * h));
    JsCdSymEnt flag{};
    flag.type = kCdSymEntPoly;
    flag.u.poly.fill = 1;
    flag.u.poly.closed = 1;
    flag.u.poly.count = 3;
    const double pts[3][2] = {{P1[0], y + 1.04 * h}, {P1[0], y + 2 * h}, {P1[0] + dir * 1.6 * h, y + 1.52 * h}};
    std::memcpy(flag.u.poly.pts, pts, sizeof pts);
    out.Add(flag);
  }
  if (out.st != 0) return 1;

  // The tail at the far end (without a leader, at the end of the text
  // columns), with its text and, for tail 2, its frame.
  if (w.tail == 1 || w.tail == 2) {
    const double tx0 = lead ? ex : right ? colEnd : c0;
    out.Add(LineEnt(tx0, y, tx0 + dir * 1.6 * h, y + 1.6 * h));
    out.Add(LineEnt(tx0, y, tx0 + dir * 1.6 * h, y - 1.6 * h));
    if (out.st != 0) return 1;
    const int t12 = tx.Add(w.tailText);
    if (t12 < 0) return 1;
    const double tw = tx.Width(t12), th = tx.Height(t12);
    // The text's first line sits on its anchor, further lines below it.
    tx.Place(t12, right ? tx0 + 2.6 * h : tx0 - 2.6 * h - tw, y + th / 2 - h);
    if (w.tail == 2) {
      const double f = th <= 3.2 * h ? 1.6 * h : th / 2 + h;
      const double xa = tx0 + dir * 1.6 * h, xb = tx0 + dir * (5.2 * h + tw);
      out.Add(LineEnt(xa, y + f, xb, y + f));
      out.Add(LineEnt(xa, y - f, xb, y - f));
      out.Add(LineEnt(xa, y - f, xa, y + f));
      out.Add(LineEnt(xb, y - f, xb, y + f));
    }
  }
  return out.st != 0 ? 1 : 0;
}
