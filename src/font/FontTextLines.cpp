// Text line layout and line breaking: each character measured through the
// code parser, lines split at CR and LF, runs broken where the running
// width passes the available width (by the break classes of neighbouring
// characters), and the totals and placement of the text.
#include "font/FontTextLines.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontTextCodes.h"
#include "font/FontTextItem.h"

namespace {

// The four lists of the break-sensitive punctuation, as given.
constexpr char16_t kOpeners[] = {0x0028, 0x005B, 0x007B, 0x3010, 0x300A, 0xFF08, 0xFFE5, 0x002B, 0xFE35, 0x201A,
                                 0x201E, 0x0024, 0x2039, 0x00A3, 0x00A4, 0x00A5, 0x20AC, 0x2116, 0xFF04, 0xFFE1,
                                 0xFFE5, 0xFF08, 0xFF3B, 0xFF5B, 0xFE59, 0xFE5B, 0xFE5D, 0xFE69, 0x3008};
constexpr char16_t kClosers[] = {0x002C, 0x003F, 0x0021, 0x002E, 0x003B, 0x003A, 0x3001, 0x3002, 0x3003,
                                 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x2026, 0x002D, 0xFE50,
                                 0xFE51, 0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0x0025, 0x2030, 0x2025,
                                 0x00B0, 0x002F, 0x007C, 0x00B0, 0x2010, 0x2013, 0x2014, 0x2032, 0x2033,
                                 0x2035, 0x00A2, 0xFFE0, 0x2103, 0x2109, 0xFF05, 0xFF09, 0xFFE0, 0xFE6A};
constexpr char16_t kBrackets[] = {0x0029, 0x005D, 0x007D, 0xFF09, 0x300B, 0x3011, 0xFF3D,
                                  0xFF5D, 0xFE5A, 0xFE5C, 0xFE5E, 0x203A, 0x3009};
constexpr char16_t kQuotes[] = {0x0022, 0x2018, 0x2019, 0x201C, 0x201D, 0x0027, 0x00AB, 0x00BB, 0x2039, 0x203A};

bool LineEnd(char16_t c) { return c == 0 || c == 10 || c == 13; }

// A break between the earlier and the later entry.
bool BreakAllowed(int earlier, int later) {
  // The class of the earlier entry plays no part for a CJK character, so a run can end ahead of it
  // whatever stands before.
  if (later == kFnBreakCjk) return true;
  if (later == kFnBreakOther) return earlier == kFnBreakCjk || earlier == kFnBreakSpace || earlier == kFnBreakTab;
  // All four punctuation lists share this one class, so openers and closers are treated alike: a
  // run breaks before one only after a space or tab. After punctuation a letter does not start a
  // run either, so "a-b" holds together.
  if (later == kFnBreakPunct) return earlier == kFnBreakSpace || earlier == kFnBreakTab;
  return false;
}

// Where the line breaks when its newest entry made it too wide: the number
// of entries of the run, 0 for none now.
int BreakAt(const std::vector<FnTextCharEntry>& e) {
  // Example: with "ab cd" and d as the newest entry, the pair c, d allows no break, the pair
  // space, c does, so 3 is returned: the run takes "ab " and c, d stay for the next one.
  const int n = static_cast<int>(e.size());
  // A space or tab that passes the width breaks nothing yet. fnTextRowMake takes trailing blanks
  // off the run's width, so the decision can wait for the next visible character.
  if (n == 0 || e[n - 1].breakClass == kFnBreakSpace || e[n - 1].breakClass == kFnBreakTab) return 0;
  for (int later = n - 1; later >= 1; --later)
    if (BreakAllowed(e[later - 1].breakClass, e[later].breakClass)) return later;
  return n - 1;  // right before the newest; 0 (no run) when it is the only one
}

void RunFree(JsFnTextRun& r) { JkMemFree(&r.text); }

// The lines being built, released unless handed out.
struct Work {
  std::vector<JsFnTextLine> lines;
  std::vector<JsFnTextRun> runs;  // of the current line
  ~Work() {
    // Only runs not yet moved into a line are still here; those of finished lines are released
    // through fnTextLinesFree.
    for (JsFnTextRun& r : runs) RunFree(r);
    fnTextLinesFree(lines.data(), static_cast<int>(lines.size()));
  }
  // The current line's runs into a new line.
  int LineEnd(const JsFnTextAttr& at) {
    JsFnTextLine line{};
    fnAlignCopy(&at, line.align);
    // At least one element is requested, so the size is never zero. On failure the runs are still
    // in the vector and the destructor releases their texts.
    if (JkMemAlloc(sizeof(JsFnTextRun) * std::max<size_t>(runs.size(), 1), &line.runs) != 0 || !line.runs) return 1;
    std::copy(runs.begin(), runs.end(), line.runs);
    line.nRuns = static_cast<int32_t>(runs.size());
    // The text pointers now belong to line.runs; clearing the vector keeps the destructor from
    // releasing them a second time.
    runs.clear();
    lines.push_back(line);
    return 0;
  }
};

}  // namespace

const std::vector<char16_t>& fnLineBreakRulesInit() {
  static const std::vector<char16_t> all = [] {
    std::vector<char16_t> u;
    u.reserve(std::size(kOpeners) + std::size(kClosers) + std::size(kBrackets) + std::size(kQuotes));
    for (char16_t c : kOpeners) u.push_back(c);
    for (char16_t c : kClosers) u.push_back(c);
    for (char16_t c : kBrackets) u.push_back(c);
    for (char16_t c : kQuotes) u.push_back(c);
    // fnIsBreakPunct searches by halving, which needs the sorted order. Units listed twice, such
    // as 0xFFE5, do not disturb it.
    std::sort(u.begin(), u.end());
    return u;
  }();
  return all;
}

bool fnIsBreakPunct(char16_t unit) {
  const std::vector<char16_t>& u = fnLineBreakRulesInit();
  return std::binary_search(u.begin(), u.end(), unit);
}

bool fnIsCjkChar(char16_t unit) {
  return (unit >= 0x4E00 && unit <= 0xA48F) || (unit >= 0x3000 && unit <= 0x30FF) || (unit >= 0xFF00 && unit <= 0xFFE5);
}

int fnCharBreakClass(char16_t unit) {
  if (unit == 32) return kFnBreakSpace;
  if (unit == 9) return kFnBreakTab;
  // Punctuation is asked before CJK because the ranges overlap: 0x3001 lies in the CJK range but
  // is listed as a closer, and must come out as punctuation.
  if (fnIsBreakPunct(unit)) return kFnBreakPunct;
  if (fnIsCjkChar(unit)) return kFnBreakCjk;
  return kFnBreakOther;
}

int fnAlignCopy(const JsFnTextAttr* at, uint8_t* align) {
  if (!at || !align) return 1;
  align[0] = at->horMode;
  align[1] = at->horAlign;
  align[2] = at->verMode;
  align[3] = at->verAlign;
  return 0;
}

int fnTextRowMake(const JsFnTextAttr* at, std::vector<FnTextCharEntry>* entries, int n, float* width, float* spacing,
                  JsFnTextRun* run) {
  if (!at || !entries || !width || !spacing || !run || n < 0 || n > static_cast<int>(entries->size()))
    return FnErrLog(kFnErrNullArg, "fnTextRowMake");
  std::vector<FnTextCharEntry>& e = *entries;
  JsFnTextRun r{};
  std::u16string text;
  // A line without characters still takes up height, from the attributes: height 10 and
  // lineSpacing 0.5 give h1 10 and h3 5.
  if (n == 0) {
    r.h1 = at->height;
    r.h3 = at->lineSpacing * at->height;
  } else {
    for (int i = 0; i < n; ++i) {
      r.h1 = std::max(r.h1, e[i].height);
      r.h2 = std::max(r.h2, e[i].depth);
      r.h3 = std::max(r.h3, e[i].gap);
      text += e[i].text;
    }
  }
  // The entries left keep their own running width.
  float rest = 0;
  // The running width has a gap between neighbours but none after the last entry, and the rest is
  // summed the same way. Three widths of 10 with gaps of 2 run to 34; for n = 2 the rest is 10 and
  // w starts at 24.
  for (size_t i = n; i < e.size(); ++i) rest += e[i].width + (i + 1 < e.size() ? e[i].spacing : 0);
  float w = *width - rest;
  // The gap between the last entry taken and the first one left belongs to neither: 24 becomes 22,
  // which is 10 + 2 + 10. When all entries are taken, that gap was never counted.
  if (n < static_cast<int>(e.size()) && n > 0) w -= e[n - 1].spacing;
  // Each trailing blank gives up its own width and the gap before it; the first entry has no gap
  // before it.
  for (int i = n - 1; i >= 0 && (e[i].breakClass == kFnBreakSpace || e[i].breakClass == kFnBreakTab); --i) {
    w -= e[i].width + (i > 0 ? e[i - 1].spacing : 0);
    if (!text.empty()) text.pop_back();
  }
  r.w = w;
  // The allocation comes before the entries, *width and *spacing are changed, so a failure leaves
  // the caller's state whole.
  if (JkMemAlloc(sizeof(char16_t) * (text.size() + 1), &r.text) != 0 || !r.text) return 1;
  std::memcpy(r.text, text.c_str(), sizeof(char16_t) * (text.size() + 1));
  e.erase(e.begin(), e.begin() + n);  // one block: wrapping stays linear
  *width = rest;
  // While entries remain, the last one is still the same, so the spacing pending after it stays
  // valid.
  if (e.empty()) *spacing = 0;
  *run = r;
  return 0;
}

int fnTextLinesFree(JsFnTextLine* lines, int count) {
  // The lines array itself is not released: Work passes a vector's storage here, which must not go
  // to JkMemFree.
  for (int i = 0; lines && i < count; ++i) {
    for (int k = 0; lines[i].runs && k < lines[i].nRuns; ++k) RunFree(lines[i].runs[k]);
    JkMemFree(&lines[i].runs);
  }
  return 0;
}

int fnTextLinesBuild(const JsFnTextAttr* at, FnFontSlot* font, const char16_t* text, JsFnTextLayout* lay, int cellBox,
                     JsFnTextLine** lines, int* count) {
  if (!at || !font || !text || !lay || !lines || !count) return FnErrLog(kFnErrNullArg, "fnTextLinesBuild");
  try {
    // Codes in the text change this copy. The scale and placement at the end are read from the
    // caller's own attributes.
    JsFnTextAttr work = *at;
    char noted[37];
    // The name is kept because codes may leave another font in the slot by the end of the text; it
    // is compared and loaded again below.
    JkStrCpy(noted, font->fontName, sizeof noted);
    *lay = JsFnTextLayout{};
    std::u16string t(text);  // the parser writes special characters into it
    Work out;
    std::vector<FnTextCharEntry> entries;
    float runW = 0, runSp = 0;
    int runs = 0;
    float widest = 0, height = 0, lastGap = 0;
    auto make = [&](int n) {
      JsFnTextRun r{};
      if (fnTextRowMake(&work, &entries, n, &runW, &runSp, &r) != 0) return 1;
      out.runs.push_back(r);
      ++runs;
      widest = std::max(widest, r.w);
      // The gap below each run is included, also that of the last; lastGap remembers it so that it
      // can be taken off once the text ends.
      height += r.h1 + r.h3 + r.h2;
      lastGap = r.h3;
      return 0;
    };
    int lineStart = 0;
    for (int i = 0;;) {
      int32_t p = i, sur = 0, changed = 0;
      float adv = 0, h = 0, d = 0;
      // Declared inside the loop so that whatever the parser puts there is released on each turn;
      // this pass needs only the advance, height and depth.
      FnTextItemsOwned items;
      if (fnTextCodesParse(t.data(), &p, font, work.font2, nullptr, 0, &items.count, &items.items, &adv, &h, &d, &sur,
                           &changed, &work, lay, cellBox) != 0)
        return 1;
      if (LineEnd(t[p])) {
        // A run is made even with no entries, so each line has at least one run, and an empty text
        // gives one line with one empty run. The access to the first and last run further down
        // relies on this.
        if (make(static_cast<int>(entries.size())) != 0 || out.LineEnd(work) != 0) return 1;
        runW = runSp = 0;
        if (t[p] == 0) break;
        i = lineStart = p + 1;
        continue;
      }
      // With fixed pitch each character takes the font's full width in place of its measured
      // advance; stacked text keeps its own.
      if (work.pitchMode == 2 && !lay->isStacked) adv = font->widthScale;
      const float width = adv * lay->xScale * lay->commonScale;
      if (width > 0) {
        // The spacing of the previous character is added only when another one follows, so a
        // line's width never ends in a gap. runSp holds the pending one: spacing 0.1, height 20
        // and scale 1 give 2.
        runW += width + runSp;
        runSp = work.spacing * work.height * lay->commonScale;
        FnTextCharEntry e{};
        e.width = width;
        e.spacing = runSp;
        e.surrogate = sur;
        // The codes in front of the character, from i on, go into the entry with it, so a run's
        // text carries them along; sur adds the second unit of a surrogate pair.
        e.text.assign(t, i, p - i + 1 + sur);
        // For a stack, special character or image the unit at p says nothing about breaking, so
        // these count as class 0, like a letter.
        e.breakClass = lay->isStacked || lay->isSpecial || lay->isImage ? 0 : fnCharBreakClass(t[p]);
        e.height = h;
        e.depth = d;
        e.gap = work.height * work.lineSpacing;
        entries.push_back(std::move(e));
      }
      // The first indent holds until the line has its first run, the hanging one after that:
      // boxWidth 100, indents 10 and 20 and a right indent of 5 leave 85, then 75.
      const float avail = work.boxWidth - (out.runs.empty() ? work.firstIndent : work.hangIndent) - work.rightIndent;
      // No wrapping happens when the indents use up the box, or at the first character of a line.
      // The small allowance keeps rounding from breaking a line that fits exactly.
      if (work.fitMode == 1 && JkFloatGreaterThan(avail, 0) && i > lineStart &&
          JkFloatGreaterThan(runW, avail + 0.00001f)) {
        // The newest entry is already in the list and BreakAt never counts it into the run, so at
        // least one entry stays for the next run.
        const int n = BreakAt(entries);
        if (n > 0 && make(n) != 0) return 1;
      }
      if (changed) fnTextScalesSet(&work, font, lay);
      i = p + 1 + sur;
    }
    lay->textWidth = widest;
    // The gap under the last run is not part of the text: two runs with height 10 and gap 5 add up
    // to 30 and give 25 before scaling.
    lay->textHeight = (height - lastGap) * at->scale;
    lay->runTotal = runs;
    if (cellBox) {
      // With a single run both pointers are the same; the second turn then finds the "H" and skips
      // it. The new text is allocated before the old one is released, so a failure leaves the run
      // with a valid text.
      for (JsFnTextRun* r : {&out.lines.front().runs[0], &out.lines.back().runs[out.lines.back().nRuns - 1]}) {
        if (r->text[0] != 0) continue;
        char16_t* h = nullptr;
        if (JkMemAlloc(sizeof(char16_t) * 2, &h) != 0 || !h) return 1;
        h[0] = u'H';
        h[1] = 0;
        JkMemFree(&r->text);
        r->text = h;
      }
    }
    // The metrics and base shift below must come from the font the text started in, so it is
    // loaded again before they are set.
    if (std::strcmp(font->fontName, noted) != 0) {
      FnFontSlot* ref = font;
      char name[37];
      JkStrCpy(name, noted, sizeof name);
      if (fnFontLoad(name, sizeof name, &ref) != 0 || !ref) {
        JkErrLogMsg(0, 2, "fnTextLinesBuild", 0, "Error: Unable to load font.");
        return 1;
      }
      font = ref;
    }
    lay->xformOrigin[0] = at->point1[0];
    lay->xformOrigin[1] = at->point1[1];
    fnTextMetricsSet(at, font, lay);
    for (float* q : {lay->pen, lay->nextPen, lay->lineStart, lay->origin}) {
      q[0] = lay->xformOrigin[0];
      q[1] = lay->xformOrigin[1];
    }
    fnTextBaseShiftSet(font->heightDown * lay->commonScale * lay->yScale, lay);
    JsFnTextLine* made = nullptr;
    if (JkMemAlloc(sizeof(JsFnTextLine) * out.lines.size(), &made) != 0 || !made) return 1;
    std::copy(out.lines.begin(), out.lines.end(), made);
    *lines = made;
    *count = static_cast<int>(out.lines.size());
    // The runs now belong to the caller's array; emptying the vector keeps the destructor of Work
    // from releasing them. *lines and *count are written only at this point, so a failure leaves
    // them untouched.
    out.lines.clear();
    return 0;
  } catch (...) {
    // The strings and vectors may throw when memory runs out; Work has by then released the lines
    // and runs it held.
    return DbErrCaught("fnTextLinesBuild");
  }
}
