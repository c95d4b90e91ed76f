// The layout of dimension text blocks.
#include "dimcalc/DmTxtLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "access/CdVersion.h"
#include "core/JkStr.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtItem.h"
#include "dimeval/DimenErr.h"
#include "text/CdTxt.h"

namespace {

constexpr int kBoxMode = 3;            // the measuring mode of CdTxtBboxGet
constexpr double kTolHeightMin = 0.7;  // tolerance rows are at least this part of the text
// Absorbs rounding when a measured height is compared with exactly two text heights.
constexpr double kBoxSlack = 1e-6;
constexpr int kXMin = 0, kXMax = 1, kYMin = 2, kYMax = 3;  // CdTxtBboxGet's box

// Limits are absent, so they keep the full text height while these kinds are reduced by the
// tolerance scale.
bool TolKind(int k) { return k == kDmItemDeviation || k == kDmItemFit || k == kDmItemPlusMinus; }
// This test and Opening rely on the bracket kinds having consecutive values, the closing one last.
bool Bracket(int k) { return k >= kDmItemAltOpen3 && k <= kDmItemAltClose; }
bool Opening(int k) { return k >= kDmItemAltOpen3 && k <= kDmItemAltOpen; }
bool NewLine(int mode) {
  return mode == kDmLineNew || mode == kDmLineBreak || mode == kDmLineCellNew || mode == kDmLineThirdRow;
}
// Each mode here is also a NewLine mode; Arrange asks this only after a new line has begun.
bool KeepsIndent(int mode) { return mode == kDmLineBreak || mode == kDmLineThirdRow; }
bool Cell(const JsDmTextLine& p) {
  return p.kind == kDmItemRun && (p.lineMode == kDmLineCell || p.lineMode == kDmLineCellNew);
}

std::string Text(const JsDmTextLine& p) {
  return p.chars.data ? std::string(static_cast<const char*>(p.chars.data), static_cast<size_t>(p.chars.count))
                      : std::string();
}

// The status can be ignored: the font setup fails only on null pointers, and neither can be null
// here.
JsFnTextAttr Font(const JsDimAttr& a) {
  JsFnTextAttr at{};
  dmTxtFontOf(&a, &at);
  return at;
}

// What the layout knows of one piece besides the item's fields: its box
// relative to its base (y).
struct Box {
  double bottom = 0.0;
  double top = 0.0;
};

// Lays out one block in its own unrotated frame. Measure gives each piece a size, Arrange places
// the pieces along lines that all have their base at y 0, and Finish stacks the lines and moves
// the origin to the block's lower left. The results go straight into the block's items, whose
// address is cached, so the list must not grow meanwhile.
class Layout {
 public:
  Layout(const JsDimAttr& a, JsDimTextBndl& b) : a_(a), b_(b), font_(Font(a)) {
    items_ = static_cast<JsDmTextLine*>(b.lines.data);
    // A block without an item array counts as empty, whatever its count says.
    n_ = items_ ? b.lines.count : 0;
    styleH_ = a.charHgt * a.scale;
    // Derived from the style height, so the space after a reduced tolerance text is as wide as
    // after the value.
    gap_ = styleH_ * a.charAspect;
    boxes_.resize(static_cast<size_t>(n_));
  }

  int Run() {
    if (Measure() != 0) return 1;
    if (Arrange() != 0) return 1;
    Finish();
    return 0;
  }

 private:
  int Measure() {
    // A tolerance scale of 0.5 is raised to 0.7 here.
    const double tolScale = std::max(a_.tolTxtHScale, kTolHeightMin);
    // Needs a pass of its own: the loop below overwrites charHeight with the height used, and a
    // bracket must know about explicit heights on pieces that come after it.
    for (int i = 0; i < n_; ++i) explicit_ = explicit_ || items_[i].charHeight > 0.0;
    for (int i = 0; i < n_; ++i) {
      JsDmTextLine& p = items_[i];
      Box& bx = boxes_[static_cast<size_t>(i)];
      double h = p.charHeight > 0.0 ? p.charHeight : styleH_ * (TolKind(p.kind) ? tolScale : 1.0);
      const std::string t = Text(p);
      // An empty piece is not measured. It has no width but still moves the pen by one character
      // and holds its line open: with h 2 and an aspect of 0.8 the advance is 1.6 and the line
      // height 4.
      if (t.empty()) {
        p.width = 0.0;
        p.height = h;
        p.advance = h * a_.charAspect;
        p.lineHeight = 2.0 * h;
        bx = Box{0.0, h};
      } else {
        font_.height = static_cast<float>(h);
        double box[4] = {};
        if (CdTxtBboxGet(&font_, t.c_str(), kBoxMode, box) != 0) return 1;
        p.width = std::fabs(box[kXMax] - box[kXMin]);
        const double raw = std::fabs(box[kYMax] - box[kYMin]);
        // Text up to two heights tall counts as one row and gets the nominal box from 0 to h, so
        // descenders do not shift it. With h 3 a measured 3.8 becomes 3, while 7.5 is kept as
        // several rows. A stacked fit always keeps its measured box.
        const bool one = raw <= 2.0 * h + kBoxSlack && p.kind != kDmItemFit;
        p.height = one ? h : raw;
        bx = one ? Box{0.0, h} : Box{std::min(box[kYMin], box[kYMax]), std::max(box[kYMin], box[kYMax])};
        p.advance = gap_ + p.width;
        // The text plus its line gap; SlotTop and SlotBottom later share the gap out above and
        // below.
        p.lineHeight = a_.lineSpace * h + p.height;
      }
      p.charHeight = h;
      // Stored only in blocks where some piece came with its own height. SizeBrackets replaces
      // both values once the closing bracket is placed.
      if (Bracket(p.kind) && explicit_) {
        p.bottom = bx.bottom;
        p.top = bx.top;
      }
    }
    return 0;
  }

  // Places two stacked rows (sign and number pieces, or single limits) at
  // the pen, the upper above the lower, their numbers on the decimal point.
  int Stack(const std::vector<int>& upper, const std::vector<int>& lower, double* pen) {
    const double x0 = *pen;
    auto rowHeight = [&](const std::vector<int>& r) {
      double h = 0.0;
      for (int i : r) h = std::max(h, items_[i].height);
      return h;
    };
    const double hu = rowHeight(upper), hl = rowHeight(lower);
    const double mid = styleH_ / 2.0;
    // Centres the pair on half the text height. With a text height of 3 and rows of 2.1 the lower
    // base is 1.5 - 2.1 = -0.6 and the upper one 1.5. A missing row has height 0, which centres
    // the other alone.
    const double baseLower = mid - (hu + hl) / 2.0, baseUpper = baseLower + hl;
    // The number is the row's last piece; the pieces before it its sign.
    auto signWidth = [&](const std::vector<int>& r) {
      double w = 0.0;
      // Written as k + 1 < size because size - 1 would wrap around on an empty row.
      for (size_t k = 0; k + 1 < r.size(); ++k) w += items_[r[k]].width;
      return w;
    };
    double intW[2] = {0.0, 0.0};
    const std::vector<int>* rows[2] = {&upper, &lower};
    for (int k = 0; k < 2; ++k) {
      if (rows[k]->empty()) continue;
      const JsDmTextLine& num = items_[rows[k]->back()];
      // The shared font still holds the height of the last piece measured, so it is set to this
      // number's height first.
      font_.height = static_cast<float>(num.charHeight);
      double box[4] = {};
      const std::string t = Text(num);
      if (!t.empty()) {
        if (dmTxtIntWidth(&font_, t.c_str(), kBoxMode, box) != 0) return 1;
        intW[k] = box[kXMax] - box[kXMin];
      }
    }
    const double signMax = std::max(signWidth(upper), signWidth(lower));
    const double intMax = std::max(intW[0], intW[1]);
    double right = x0;
    for (int k = 0; k < 2; ++k) {
      const std::vector<int>& r = *rows[k];
      if (r.empty()) continue;
      const double base = k == 0 ? baseUpper : baseLower;
      // Pads the shorter integer part so that both end at the same x. With a sign width of 1 and
      // integer parts of 4 and 2, the numbers start at 1 and 3 and both points lie at 5.
      const double numX = x0 + signMax + (intMax - intW[k]);
      // The sign is set back from its own number rather than from the common left edge, so it
      // stays next to the digits.
      double x = numX - signWidth(r);
      for (int i : r) {
        Place(i, x, base);
        x += items_[i].width;
      }
      right = std::max(right, x);
    }
    *pen = right + gap_;
    return 0;
  }

  void Place(int i, double x, double y) {
    JsDmTextLine& p = items_[i];
    p.x = x;
    p.y = y;
  }

  // The kind-13 pieces from i: a sign and a number for each row.
  int Deviations(int* i, double* pen) {
    std::vector<int> run;
    // Stops at a later piece that opens a new line, leaving it to Arrange. The first piece is
    // exempt because Arrange has already handled its line mode; without that the run could be
    // empty and the index would not advance.
    while (*i < n_ && items_[*i].kind == kDmItemDeviation && (run.empty() || !NewLine(items_[*i].lineMode)))
      run.push_back((*i)++);
    std::vector<int> upper, lower;
    // Rows are told apart by position: the first two pieces are the upper sign and number, the
    // rest the lower row. This is why a deviation writes two items even when its texts are empty.
    for (size_t k = 0; k < run.size(); ++k) (k < 2 ? upper : lower).push_back(run[k]);
    return Stack(upper, lower, pen);
  }
  int Limits(int* i, double* pen) {
    // Takes the next piece too if it is a limit, without looking at its line mode. A single limit
    // ends up centred on the text height.
    std::vector<int> upper{(*i)++}, lower;
    if (*i < n_ && items_[*i].kind == kDmItemLimit) lower.push_back((*i)++);
    return Stack(upper, lower, pen);
  }

  int Arrange() {
    double pen = 0.0, indent = 0.0;
    int line = 0;
    int open = -1;           // the opening bracket of an alternate-unit block
    bool indentSet = false;  // the line's text after its first cells has begun
    lineOf_.assign(static_cast<size_t>(n_), 0);
    for (int i = 0; i < n_;) {
      JsDmTextLine& p = items_[i];
      // The first piece cannot open a line, so a leading line-break mode leaves no empty line
      // above the text.
      if (i > 0 && NewLine(p.lineMode)) {
        ++line;
        // Plain user text goes back to the left edge even in a mode that keeps the indent.
        pen = p.kind == kDmItemPlain || !KeepsIndent(p.lineMode) ? 0.0 : indent;
        indentSet = false;
      }
      const int first = i;
      // First cells are passed over, so the indent is where the text behind them starts and later
      // rows align with that instead of with the cell.
      if (!Cell(p) && !indentSet) {
        indent = pen;  // the later rows keep the start of this one's text
        indentSet = true;
      }
      if (p.kind == kDmItemDeviation) {
        if (Deviations(&i, &pen) != 0) return 1;
      } else if (p.kind == kDmItemLimit) {
        if (Limits(&i, &pen) != 0) return 1;
      } else {
        double y = 0.0;
        if (p.kind == kDmItemFit || p.kind == kDmItemPlusMinus) {
          const Box& bx = boxes_[static_cast<size_t>(i)];
          // Brings the middle of the piece to the middle of the value: a box from 0 to 2.1 beside
          // a text height of 3 is raised by 0.45.
          y = styleH_ / 2.0 - (bx.bottom + bx.top) / 2.0;
        }
        Place(i, pen, y);
        if (Opening(p.kind)) open = i;
        // Has to wait for the closing bracket, since the span depends on the placed positions of
        // the pieces between.
        if (p.kind == kDmItemAltClose && open >= 0) SizeBrackets(open, i);
        pen += p.advance;
        ++i;
      }
      // The stacked kinds consume several pieces at once, and all of them belong to the current
      // line.
      for (int k = first; k < i; ++k) lineOf_[static_cast<size_t>(k)] = line;
    }
    lines_ = n_ > 0 ? line + 1 : 0;
    return 0;
  }

  // The brackets of a block span the pieces between them.
  void SizeBrackets(int open, int close) {
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (int k = open + 1; k < close; ++k) {
      lo = std::min(lo, items_[k].y + boxes_[static_cast<size_t>(k)].bottom);
      hi = std::max(hi, items_[k].y + boxes_[static_cast<size_t>(k)].top);
    }
    // With no piece between the brackets the start values remain, lo above hi, and the brackets
    // keep their measured size.
    if (lo > hi) return;
    for (int k : {open, close}) {
      items_[k].y = lo;
      items_[k].height = hi - lo;
      boxes_[static_cast<size_t>(k)] = Box{0.0, hi - lo};
      items_[k].bottom = 0.0;
      items_[k].top = hi - lo;
    }
  }

  // The slot of a piece: its box with half the line gap above and below.
  double SlotTop(int i) const {
    // For a piece of height 3 with a line height of 6 the slot runs from -1.5 to 4.5 about its
    // base.
    const JsDmTextLine& p = items_[i];
    return p.y + boxes_[static_cast<size_t>(i)].top + (p.lineHeight - p.height) / 2.0;
  }
  double SlotBottom(int i) const {
    const JsDmTextLine& p = items_[i];
    return p.y + boxes_[static_cast<size_t>(i)].bottom - (p.lineHeight - p.height) / 2.0;
  }

  void Finish() {
    if (n_ == 0) {
      b_.width = b_.height = b_.lowerMargin = 0.0;
      return;
    }
    // Lines from the top down, each below the one before.
    std::vector<double> top(static_cast<size_t>(lines_), std::numeric_limits<double>::lowest());
    // The extreme start values do not survive the loop, because a line is only begun by a piece
    // that then belongs to it.
    std::vector<double> bottom(static_cast<size_t>(lines_), std::numeric_limits<double>::max());
    std::vector<double> minX(static_cast<size_t>(lines_), std::numeric_limits<double>::max());
    std::vector<double> maxX(static_cast<size_t>(lines_), std::numeric_limits<double>::lowest());
    for (int i = 0; i < n_; ++i) {
      const size_t l = static_cast<size_t>(lineOf_[static_cast<size_t>(i)]);
      top[l] = std::max(top[l], SlotTop(i));
      bottom[l] = std::min(bottom[l], SlotBottom(i));
      minX[l] = std::min(minX[l], items_[i].x);
      maxX[l] = std::max(maxX[l], items_[i].x + items_[i].width);
    }
    std::vector<double> base(static_cast<size_t>(lines_), 0.0);
    // Makes the slot top of each line meet the slot bottom of the line before. With slots from
    // -1.5 to 4.5 the second base is 0 - 1.5 - 4.5 = -6.
    for (size_t l = 1; l < base.size(); ++l) base[l] = base[l - 1] + bottom[l - 1] - top[l];
    // Makes up for a line spacing other than 1 at the outer edges. With a spacing of 0.5 and a
    // height of 3 the slot reaches 0.75 past the text and this adds 0.75, which is the 1.5 that a
    // spacing of 1 gives.
    const double halfGap = (1.0 - a_.lineSpace) * styleH_ / 2.0;
    const double blockTop = base[0] + top[0] + halfGap;
    const double blockBottom = base.back() + bottom.back() - halfGap;
    double span = 0.0;
    for (size_t l = 0; l < base.size(); ++l) span = std::max(span, maxX[l]);
    const double margin = gap_ / 4.0;  // half an advance, half on each side
    for (int i = 0; i < n_; ++i) {
      JsDmTextLine& p = items_[i];
      const size_t l = static_cast<size_t>(lineOf_[static_cast<size_t>(i)]);
      double shift = 0.0;
      // In a span of 10, a line from 0 to 6 moves by 2 when centred and by 4 when set right. Other
      // alignment values leave it at the left.
      if (a_.horAlign == 2) shift = (span - (maxX[l] - minX[l])) / 2.0 - minX[l];
      if (a_.horAlign == 3) shift = span - maxX[l];
      p.x += shift + margin;
      // Adds the line's base and then measures from the block's bottom edge, which becomes y 0.
      p.y += base[l] - blockBottom;
      p.boxX = p.x;
      p.boxY = p.y + boxes_[static_cast<size_t>(i)].bottom;
    }
    b_.width = span + 2.0 * margin;
    b_.height = std::max(0.0, blockTop - blockBottom);
    b_.lowerMargin = 0.0;
    // Framed blocks and versions before the baseline one keep a lower margin of 0.
    if (b_.frameType != 0 || MacQaVersionIsLessThan(kDmBaselineVersion)) return;
    double low = std::numeric_limits<double>::max();
    // Line numbers do not fall along the list, so the first piece of the second line ends the
    // search.
    for (int i = 0; i < n_ && lineOf_[static_cast<size_t>(i)] == 0; ++i) {
      const JsDmTextLine& p = items_[i];
      double y = p.boxY;
      // The value mark lowers the edge by a quarter of the line gap: 0.75 for a height of 3 and a
      // line height of 6.
      if ((p.flags & kDmItemValueMark) && !a_.altFlag) y -= (p.lineHeight - p.height) / 4.0;
      low = std::min(low, y);
    }
    b_.lowerMargin = low;
  }

  const JsDimAttr& a_;
  JsDimTextBndl& b_;
  JsFnTextAttr font_;
  JsDmTextLine* items_ = nullptr;
  int n_ = 0;
  double styleH_ = 0.0;  // the style's text height
  double gap_ = 0.0;     // one character's advance of the style height
  // Set if at least one piece arrived with a text height of its own.
  bool explicit_ = false;
  std::vector<Box> boxes_;
  std::vector<int> lineOf_;
  int lines_ = 0;
};

}  // namespace

int dmTxtFontOf(const JsDimAttr* a, JsFnTextAttr* at) {
  if (!a || !at) return DimenErrLog(kDimenErrNullArg, "dmTxtFontOf");
  CdTxtAtInit(static_cast<float>(a->charHgt * a->scale), 0.0f, 0.0f, at);
  // The names are cut at the size of their field first, since a name may fill its array without a
  // terminator.
  JkStrCpy(at->font, std::string(a->fontName, strnlen(a->fontName, sizeof a->fontName)).c_str(), sizeof at->font);
  JkStrCpy(at->font2, std::string(a->fontName2, strnlen(a->fontName2, sizeof a->fontName2)).c_str(), sizeof at->font2);
  at->pitchMode = static_cast<uint8_t>(a->fontType);
  at->aspect = static_cast<float>(a->charAspect);
  at->spacing = static_cast<float>(a->charSpace);
  at->lineSpacing = static_cast<float>(a->lineSpace);
  at->slant = static_cast<float>(a->slantAng);
  return 0;
}

// Measures the text before the decimal point, or the whole text if it has none; Stack aligns its
// rows with the result. Only the width and the x range are adjusted, while the y range is that of
// the text measured with the added points.
int dmTxtIntWidth(const JsFnTextAttr* font, const char* text, int mode, double box[4]) {
  try {
    if (!font || !text || !box) return DimenErrLog(kDimenErrNullArg, "dmTxtIntWidth");
    const char* dot = std::strchr(text, '.');
    const std::string part = dot ? std::string(text, static_cast<size_t>(dot - text)) : std::string(text);
    double dots[4] = {}, one[4] = {};
    if (CdTxtBboxGet(font, ("." + part + ".").c_str(), mode, dots) != 0) return 1;
    if (CdTxtBboxGet(font, ".", mode, one) != 0) return 1;
    // For 12.5 this measures ".12." and takes off two single points. Enclosing the digits counts
    // the spacing at their sides, which a box around the digits alone could leave out.
    const double w = std::fabs(dots[kXMax] - dots[kXMin]) - 2.0 * std::fabs(one[kXMax] - one[kXMin]);
    box[kXMin] = dots[kXMin];
    box[kXMax] = dots[kXMin] + w;
    box[kYMin] = dots[kYMin];
    box[kYMax] = dots[kYMax];
    return 0;
  } catch (...) {
    return DimenErrCaught("dmTxtIntWidth");
  }
}

int dmTxtPiecesArrange(const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtPiecesArrange");
    return Layout(*attr, *block).Run();
  } catch (...) {
    return DimenErrCaught("dmTxtPiecesArrange");
  }
}

// The second stage: turns the block-relative positions of dmTxtPiecesArrange into final ones about
// the block's insertion point. It changes the items and, for frame type 2, the block width in
// place, so running it twice on one block shifts everything again.
int dmTextBlockLayout(const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTextBlockLayout");
    auto* items = static_cast<JsDmTextLine*>(block->lines.data);
    const int n = items ? block->lines.count : 0;
    const double a = block->angle;
    JsPoint2 o{block->x, block->y};
    // Takes one height off the width and moves the origin half a height along the text direction.
    // At angle 0 a block 20 wide and 4 high becomes 16 wide and starts 2 further on.
    if (block->frameType == 2) {
      block->width -= block->height;
      o.u += block->height / 2.0 * std::cos(a);
      o.v += block->height / 2.0 * std::sin(a);
    }
    // The first cells of a composite frame, centred on the widest of them.
    for (int i = 0; i < n;) {
      if (!Cell(items[i])) {
        ++i;
        continue;
      }
      int end = i;
      double w = 0.0;
      while (end < n && items[end].kind == kDmItemRun && Cell(items[end])) w = std::max(w, items[end++].width);
      for (int k = i; k < end; ++k) {
        // The narrower cells move by half the difference: beside a width of 10, a cell of width 6
        // moves by 2. This has to happen before the rotation, while x still runs along the text.
        const double d = (w - items[k].width) / 2.0;
        items[k].x += d;
        items[k].boxX += d;
      }
      i = end;
    }
    for (int i = 0; i < n; ++i) {
      JsDmTextLine& p = items[i];
      // The base point and the box corner are turned separately, because the offset between them
      // turns with the text as well.
      JsPoint2 at{p.x + o.u, p.y + o.v}, box{p.boxX + o.u, p.boxY + o.v};
      if (dmElemRot(kDmRotPoint, &o, a, &at) != 0 || dmElemRot(kDmRotPoint, &o, a, &box) != 0) return 1;
      p.x = at.u;
      p.y = at.v;
      p.boxX = box.u;
      p.boxY = box.v;
    }
    return 0;
  } catch (...) {
    return DimenErrCaught("dmTextBlockLayout");
  }
}
