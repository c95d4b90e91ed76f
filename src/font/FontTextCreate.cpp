// Text creation from UTF-16 text: the record checked and its font loaded,
// the lines and runs of the layout drawn character by character into the
// text buffer, the buffer fitted to its placement, and the box of a text.
#include "font/FontTextCreate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontGlyph.h"
#include "font/FontStroke.h"
#include "font/FontTextCodes.h"
#include "font/FontTextFill.h"

namespace {

constexpr double kPi = 3.14159265359;  // as the stored texts were laid out

// The text angle from -180 up to 360: below -180 a whole turn is added, so
// that equal directions fall in one sector.
double Angle(const JsFnTextAttr& at) { return at.angle < -180 ? at.angle + 360.0 : at.angle; }

// A size below 0.00001 counts as 1 where it divides.
double Size(double v) { return std::fabs(v) < 0.00001 ? 1.0 : v; }

// Calls f(&x, &y) for every point of the buffer's items, and g(&x, &y, &w,
// &h) for an image's corner and size.
template <class F, class G>
void EachBufPoint(float* buf, int words, F f, G g) {
  int pos = 1, type = 0, next = 0;
  // Ends at the last word or at the first item that does not fit, so points after such an item are
  // not visited.
  while (pos < words && fnTextBufNext(buf, words, pos, &type, &next) == 0) {
    // d points behind the type word, so d[0] is the count for most types, but the mode for
    // triangles.
    float* d = buf + pos + 1;
    switch (type) {
      case kFnItemLine:
        f(d, d + 1);
        f(d + 2, d + 3);
        break;
      case kFnItemPolyline:
      case kFnItemCurve:
        for (int k = 0; k < static_cast<int>(d[0]); ++k) f(d + 1 + 2 * k, d + 2 + 2 * k);
        break;
      case kFnItemPolygon: {
        const int loops = static_cast<int>(d[0]);
        long sum = 0;
        for (int k = 0; k < loops; ++k) sum += static_cast<long>(d[1 + k]);
        // The points follow the loop count and the loops' own counts: with two loops the first x
        // is d[3].
        for (long k = 0; k < sum; ++k) f(d + 1 + loops + 2 * k, d + 2 + loops + 2 * k);
        break;
      }
      case kFnItemTriangles:
        for (int k = 0; k < static_cast<int>(d[1]); ++k) f(d + 2 + 2 * k, d + 3 + 2 * k);
        break;
      case kFnItemArc: f(d, d + 1); break;
      case kFnItemArc3:
        for (int k = 0; k < 3; ++k) f(d + 2 * k, d + 2 * k + 1);
        break;
      case kFnItemImage: {
        const int m = static_cast<int>(d[0]);
        // The path bytes take d[1] to d[m], so x, y, width and height are the four words after
        // them.
        g(d + 1 + m, d + 2 + m, d + 3 + m, d + 4 + m);
        break;
      }
      default: break;
    }
    pos = next;
  }
}

bool Finite(float v) { return std::isfinite(v); }

// The checks of the record, each failure with its alert.
int Check(JsFnTextAttr* at) {
  if (!at->font[0]) return FnErrLog(kFnErrTextFont, "fnCreateTextW");
  // Written as a negated comparison so that NaN fails too; height <= 0 would let it through. The
  // angle, slant and taper tests work the same way.
  if (!(at->height > 0) || !Finite(at->height)) return FnErrLog(kFnErrTextHeight, "fnCreateTextW");
  if (!(at->angle >= -360 && at->angle <= 360)) return FnErrLog(kFnErrTextAngle, "fnCreateTextW");
  if (!Finite(at->charAngle)) return FnErrLog(kFnErrCharAngle, "fnCreateTextW");
  if (at->charAngle < -360 || at->charAngle > 360) {
    FnErrLog(kFnErrCharAngle, "fnCreateTextW");
    // An angle out of range is logged but does not stop the text. fmod keeps the sign: 400 becomes
    // 40 and -400 becomes -40.
    at->charAngle = std::fmod(at->charAngle, 360.0f);
  }
  if (!(at->slant >= -90 && at->slant <= 90)) return FnErrLog(kFnErrTextSlant, "fnCreateTextW");
  if (!(at->taper >= 0) || !Finite(at->taper)) return FnErrLog(kFnErrTextTaper, "fnCreateTextW");
  // A missing aspect or scale is replaced by 1 in the caller's record without an alert, unlike the
  // failures above.
  if (!Finite(at->aspect)) at->aspect = 1;
  if (!Finite(at->scale)) at->scale = 1;
  return 0;
}

// The text's font in *font, loaded unless it is there already.
int TextFont(const JsFnTextAttr* at, FnFontSlot** font) {
  if (fnFontLoadName(at->font, font) != 0) return FnErrLog(kFnErrTextLoad, at->font);
  return 0;
}

}  // namespace

int fnTextLineStart(const JsFnTextAttr* at, const JsFnTextRun* run, const uint8_t align[4], float width, float indent,
                    float rightIndent, JsFnTextLayout* lay) {
  if (!at || !run || !align || !lay) return FnErrLog(kFnErrNullArg, "fnTextLineStart");
  const double a = Angle(*at);
  int hor = align[1];
  // Alignment 0 follows the direction of the text: left for angles that run to the right,
  // otherwise right. 180 gives 3, and -200, taken as 160, gives 3 as well.
  if (hor == 0) hor = (a >= -90 && a <= 90) || a >= 270 ? 1 : 3;
  const double w = run->w, s = lay->commonScale, h = run->h1;
  double x = lay->origin[0];
  if (hor == 1) x += indent;
  // With width 100, w 40, indent 10 and no right indent, a centred run moves by 50 - 20 + 5 = 35.
  // Aligned right it would move by 100 - 40 = 60.
  if (hor == 2) x += width / 2.0 - w / 2 + indent / 2.0 - rightIndent / 2.0;
  if (hor == 3) x += width - w - rightIndent;
  int ver = align[3];
  // Without a vertical alignment, angles from 0 to 180 place the text as for 4 and the others as
  // for 2.
  if (ver == 0) ver = a >= 0 && a <= 180 ? 4 : 2;
  double y = lay->lineStart[1];
  // Only the first run shifts y for the alignment. Later runs start from the y that fnTextLineNext
  // has moved, and a second shift would add up.
  if (lay->runCount == 0) {
    const bool whole = align[2] == 1;
    switch (ver) {
      case 1: y -= 1.2 * h * s; break;
      case 2: y -= h * s; break;
      // For a text height of 30 and h * s of 10, centring the whole text moves y by 15 - 10 = 5,
      // while centring on the first line moves it by -5.
      case 3: y = whole ? y + lay->textHeight / 2.0 - h * s : y - 0.5 * h * s; break;
      case 4: y = whole ? y + lay->textHeight - h * s : y; break;
      case 5: y = whole ? y + lay->textHeight - 0.8 * h * s : y + 0.2 * h * s; break;
      default: break;
    }
  }
  lay->lineStart[0] = static_cast<float>(x);
  lay->lineStart[1] = static_cast<float>(y);
  // Both pens start at the same place, so nothing from the previous run carries over.
  for (float* p : {lay->pen, lay->nextPen}) {
    p[0] = lay->lineStart[0];
    p[1] = lay->lineStart[1];
  }
  return 0;
}

int fnTextLineNext(const JsFnTextAttr* at, float advance, JsFnTextLayout* lay) {
  if (!at || !lay) return FnErrLog(kFnErrNullArg, "fnTextLineNext");
  const double a = Angle(*at), s = lay->commonScale;
  // Within 45 degrees of horizontal, in either direction, the step is the advance measured for the
  // runs. Otherwise it comes from the attributes: height 10, line spacing 0.5 and aspect 0.8 give
  // 5 + 8 = 13 before scaling.
  const bool straight = (a >= -45 && a <= 45) || a >= 315 || (a >= 135 && a <= 225) || a <= -135;
  if (straight)
    lay->lineStart[1] -= static_cast<float>(advance * s);
  else
    lay->lineStart[1] -= static_cast<float>((at->lineSpacing * at->height + at->height * at->aspect) * s);
  for (float* p : {lay->pen, lay->nextPen}) {
    p[0] = lay->lineStart[0];
    p[1] = lay->lineStart[1];
  }
  lay->arcRadiusNow -= static_cast<float>(advance * s);
  // A radius near zero leaves arcStart as it was, since it is the divisor below.
  if (std::fabs(lay->arcRadiusNow) >= 0.001f)
    lay->arcStart =
        static_cast<float>(kPi / lay->arcRadiusNow - lay->textWidth / (2.0 * lay->arcRadiusNow) + 1.570796326795);
  return 0;
}

int fnTextFrameFit(float* buf, const JsFnTextAttr* orig, const JsFnTextLayout* lay, float box[4]) {
  if (!orig || !lay || !box) return FnErrLog(kFnErrNullArg, "fnTextFrameFit");
  // These start values leave a point where it is. The cases below change what they need, and map()
  // then shifts, scales, turns and shifts again.
  double ox = 0, oy = 0, tx = 0, ty = 0, sx = 1, sy = 1, c = 1, s = 0, dx = 0, dy = 0;
  const double bw = box[2] - box[0], bh = box[3] - box[1];
  const float* fr = orig->frame;
  const double fw = fr[2] - fr[0], fh = fr[3] - fr[1];
  auto between = [&](bool stretch) {
    ox = orig->point1[0];
    oy = orig->point1[1];
    c = orig->point2[0] - orig->point1[0];
    s = orig->point2[1] - orig->point1[1];
    const double l = std::hypot(c, s);
    if (l < 0.00001) return;
    // The line from point1 to point2 becomes the cosine and sine of the turn: an offset of (3, 4)
    // has length 5 and gives 0.6 and 0.8.
    c /= l;
    s /= l;
    if (stretch) sx = l / Size(bw);
  };
  switch (orig->boxKind) {
    case 0:
      // Without arc mode 1 or 2 the text is already in place, so buffer and box are left
      // untouched.
      if (lay->arcMode != 1 && lay->arcMode != 2) return 0;
      tx = orig->point1[0] - lay->arcCentre[0];
      ty = orig->point1[1] - lay->arcCentre[1];
      break;
    case 1: between(true); break;
    case 3: {
      const double l = std::hypot(orig->point2[0] - orig->point1[0], orig->point2[1] - orig->point1[1]);
      // Here the text is narrowed when it is wider than the distance of the points and fitMode is
      // 2. A shorter text keeps its width and is merely turned.
      between(orig->fitMode == 2 && l >= 0.00001 && JkFloatGreaterThan(static_cast<float>(bw), static_cast<float>(l)));
      break;
    }
    case 2:
      ox = fr[0];
      oy = fr[1];
      tx = fr[0] - box[0];
      ty = fr[1] - box[1];
      // Both directions are scaled on their own, so the proportions may change: a box of 50 by 10
      // in a frame of 100 by 40 gets the factors 2 and 4.
      sx = fw / Size(bw);
      sy = fh / Size(bh);
      break;
    case 4:
      ox = fr[0];
      oy = fr[1];
      tx = fr[0] - orig->point1[0];
      // Width and height are tested separately, and a text that fits in one direction keeps its
      // size there.
      if (orig->fitMode == 2) {
        if (bw > fw) {
          sx = fw / Size(bw);
          tx = fr[0] - box[0];
        }
        if (bh > fh) {
          sy = fh / Size(bh);
          ty = fr[1] - box[1];
        }
      }
      break;
    case 5: {
      ox = fr[0];
      oy = fr[1];
      tx = fr[0] - box[0];
      ty = fr[1] - box[1];
      const double a = fw / Size(bw), b = fh / Size(bh);
      // The smaller factor serves both directions, so the text keeps its proportions and fits. A
      // box of 50 by 10 in a frame of 100 by 40 is doubled to 100 by 20. The 20 left in height
      // give dy 10 when centred and 20 for alignment 1.
      if (a <= b) {
        sx = sy = a;
        if (orig->verAlign == 3) dy = fh / 2 - bh / 2 * a;
        if (orig->verAlign == 1) dy = fh - bh * a;
      } else {
        sx = sy = b;
        if (orig->horAlign == 2) dx = fw / 2 - bw / 2 * b;
        if (orig->horAlign == 3) dx = fw - bw * b;
      }
      break;
    }
    default: return 0;
  }
  auto map = [&](double x, double y, double ddx, double ddy, double* X, double* Y) {
    const double u = (x - ox + tx) * sx, v = (y - oy + ty) * sy;
    *X = u * c - v * s + ox + ddx;
    *Y = v * c + u * s + oy + ddy;
  };
  int words = 0;
  // A null buffer is allowed; then only the box is mapped.
  if (buf && fnTextBufWords(buf, &words) == 0) {
    EachBufPoint(
        buf, words,
        [&](float* x, float* y) {
          double X, Y;
          map(*x, *y, dx, dy, &X, &Y);
          *x = static_cast<float>(X);
          *y = static_cast<float>(Y);
        },
        [&](float* x, float* y, float* w, float* h) {
          // An image's corner moves like any point, while its width and height take the scales
          // without the turn.
          double X, Y;
          map(*x, *y, dx, dy, &X, &Y);
          *x = static_cast<float>(X);
          *y = static_cast<float>(Y);
          *w = static_cast<float>(*w * sx);
          *h = static_cast<float>(*h * sy);
        });
  }
  // The box: all four corners, which a turn may swap.
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  // Bit 0 of k picks the x side and bit 1 the y side, so k = 2 is the corner of x min and y max.
  for (int k = 0; k < 4; ++k) {
    double X, Y;
    map(box[k & 1 ? 2 : 0], box[k & 2 ? 3 : 1], 0, 0, &X, &Y);
    lo[0] = std::min(lo[0], X);
    lo[1] = std::min(lo[1], Y);
    hi[0] = std::max(hi[0], X);
    hi[1] = std::max(hi[1], Y);
  }
  box[0] = static_cast<float>(lo[0]);
  box[1] = static_cast<float>(lo[1]);
  box[2] = static_cast<float>(hi[0]);
  box[3] = static_cast<float>(hi[1]);
  return 0;
}

int fnTextItemsBuild(JsFnTextAttr* at, const char16_t* text, FnFontSlot* font, int fill, float** buf,
                     JsFnTextLayout* lay, int cellBox) {
  if (!at || !text || !font || !buf || !lay) return FnErrLog(kFnErrNullArg, "fnTextItemsBuild");
  *buf = nullptr;
  // Blank text succeeds with *buf null, which is how the callers tell it from a text with a
  // buffer.
  if (JkStrIsBlankW(text)) return 0;
  JsFnTextLine* lines = nullptr;
  int nLines = 0;
  if (fnTextLinesBuild(at, font, text, lay, cellBox, &lines, &nLines) != 0) return 1;
  JsFnTextBuf out{};
  int st = 0;
  for (int i = 0; i < nLines && st == 0; ++i) {
    const JsFnTextLine& line = lines[i];
    for (int r = 0; r < line.nRuns && st == 0; ++r) {
      JsFnTextRun& run = line.runs[r];
      lay->runAdvance = 0;
      lay->inRun = 0;
      // fnTextLineStart must run before runCount is raised: it recognises the first run by a count
      // of 0. The first run of a line takes the first indent, later ones the hanging indent.
      fnTextLineStart(at, &run, line.align, at->boxWidth, r == 0 ? at->firstIndent : at->hangIndent, at->rightIndent,
                      lay);
      lay->inRun = 1;
      ++lay->runCount;
      const int len = static_cast<int>(std::char_traits<char16_t>::length(run.text));
      // The parser moves k itself, over the codes and to the last unit of the character, and the
      // ++k then goes on to the next one.
      for (int32_t k = 0; k < len && st == 0; ++k) {
        FnTextItemsOwned items;
        FnFontSlot slot{};
        float adv = 0;
        int32_t sur = 0, changed = 0;
        // The order matters: the items are drawn, placed, mapped, filled and then appended. The
        // chain ends at the first failure, so a character that failed adds nothing to the buffer.
        if (fnTextCodesParse(run.text, &k, font, at->font2, &slot, 1, &items.count, &items.items, &adv, nullptr,
                             nullptr, &sur, &changed, at, lay, cellBox) != 0 ||
            fnCharItemsPlace(k, at, &items.count, &items.items, adv, lay, &slot) != 0 ||
            (at->mapPoints == 1 && fnTextPointsMap(at, items.count, items.items) != 0) ||
            (slot.byteKind == kFnTrueType && fill && fnTextItemsFill(&items.count, &items.items) != 0) ||
            (items.count > 0 && fnTextBufAdd(&out, items.count, items.items) != 0)) {
          st = 1;
          break;
        }
        k += sur;
        // The parser has put the text's font back by now, but the scales may still be those of the
        // font it used for the character.
        if (changed) fnTextScalesSet(at, font, lay);
      }
      if (st != 0) break;
      float advance = 0;
      // The step joins the lower part of this run with the top of the next one, in this line or
      // the next: h3 = 2, h2 = 3 and a following h1 of 10 give 15. After the last run there is no
      // step.
      if (r + 1 < line.nRuns)
        advance = run.h3 + run.h2 + line.runs[r + 1].h1;
      else if (i + 1 < nLines)
        advance = run.h3 + run.h2 + lines[i + 1].runs[0].h1;
      else
        continue;
      fnTextLineNext(at, advance, lay);
    }
  }
  fnTextLinesFree(lines, nLines);
  JkMemFree(&lines);
  // Characters before the failure may already be in the buffer, so the partial block is released.
  if (st != 0) {
    JkMemFree(&out.data);
    return 1;
  }
  // A text that is not blank but drew nothing gets a buffer with an item count of 0, so a null
  // buffer keeps its meaning of blank.
  if (!out.data && fnTextBufAdd(&out, 0, nullptr) != 0) return 1;
  *buf = out.data;
  return 0;
}

int fnCreateTextW(JsFnTextAttr* at, const char16_t* text, int fill, int* kind, float** buf, int cellBox) {
  // Cleared before the arguments are checked, so a caller may release *buf after any failure.
  if (buf) *buf = nullptr;
  if (!at || !text || !buf) return FnErrLog(kFnErrNullArg, "fnCreateTextW");
  try {
    // The checks and the codes in the text change *at, while the fit to the frame needs the
    // placement as the caller gave it.
    const JsFnTextAttr orig = *at;
    if (kind) *kind = 0;
    JsFnTextLayout lay{};
    if (Check(at) != 0) return 1;
    FnFontSlot* font = nullptr;
    if (TextFont(at, &font) != 0) return 1;
    const std::u16string copy(text);
    if (kind) *kind = copy.empty() ? 1 : JkStrIsBlankW(copy.c_str()) ? 2 : 0;
    if (fnTextItemsBuild(at, copy.c_str(), font, fill, buf, &lay, cellBox) != 0) {
      JkMemFree(buf);
      // Codes may have left another font in the slot, so the text's font is loaded again on this
      // path too.
      TextFont(at, &font);
      return FnErrLog(kFnErrTextLayout, "fnCreateTextW");
    }
    if (TextFont(at, &font) != 0) {
      JkMemFree(buf);
      return 1;
    }
    float box[4] = {0, 0, 0, 0};
    int words = 0;
    // Blank text has no buffer, so these steps are skipped and the box stays zero.
    if (*buf && (fnTextBufWords(*buf, &words) != 0 || fnTextBufBox(*buf, words, box) != 0 ||
                 fnTextFrameFit(*buf, &orig, &lay, box) != 0)) {
      JkMemFree(buf);
      return 1;
    }
    // For kinds 2, 4 and 5 the frame is the caller's input and must survive. For the others it
    // receives the box of the text.
    if (orig.boxKind != 2 && orig.boxKind != 4 && orig.boxKind != 5) std::copy(box, box + 4, at->frame);
    return 0;
  } catch (...) {
    // An exception ends here and becomes an error code, and the buffer is released so that none is
    // left to the caller.
    JkMemFree(buf);
    return DbErrCaught("fnCreateTextW");
  }
}

int fnTextBboxGetW(JsFnTextAttr* at, const char16_t* text, int, float box[4]) {
  if (!at || !text || !box) return FnErrLog(kFnErrNullArg, "fnTextBboxGetW");
  const uint8_t hor = at->horAlign;
  // For kind 4 the text is laid out aligned left and the box is moved afterwards. The caller's
  // alignment must therefore be put back on both ways out.
  if (at->boxKind == 4) at->horAlign = 1;
  float* buf = nullptr;
  // Cell boxes are requested so that blanks, which have no strokes, still widen the box.
  const int st = fnCreateTextW(at, text, 0, nullptr, &buf, 1);
  std::fill(box, box + 4, 0.0f);
  if (st != 0) {
    at->horAlign = hor;
    return 1;
  }
  int words = 0;
  if (buf && fnTextBufWords(buf, &words) == 0) fnTextBufBox(buf, words, box);
  if (buf && at->boxKind == 4) {
    box[0] = at->frame[0];
    const float d = at->boxWidth - (box[2] - box[0]);
    // The share of the spare width by which the box moves: with 60 to spare, 60 for alignment 3,
    // 30 for 2 and nothing otherwise.
    const float part = hor == 3 ? 1.0f : hor == 2 ? 0.5f : 0.0f;
    box[0] += d * part - at->rightIndent * part;
    box[2] += d * part;
  }
  at->horAlign = hor;
  JkMemFree(&buf);
  return 0;
}
