// Dimension text formatting: the template scan of a user text and the
// text block's style.
#include "dimcalc/DmTextFmt.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/JkStr.h"
#include "dimcalc/DmCodeText.h"
#include "dimcalc/DmTxtItem.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimcalc/DmTxtRun.h"
#include "dimcalc/DmTxtValue.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"

namespace {

// Turns a dimension's value and optional user text into the pieces of a text block. dmDimTextFmt
// resets the block and calls Format, which converts the value, has a Formatter produce the pieces,
// then sets the style and arranges the result. Formatter either formats the value alone or scans
// the text, handing plain runs, values and framed runs on as Requests. Its line_ and written_
// carry state between runs, so runs must be handled in text order and Tolerance must follow Scan.
// On failure dmDimTextFmt frees what was built.
constexpr int kPiecesFirst = 10;  // pieces the block has room for at first
constexpr const char* kVal = "[Val]";
constexpr const char* kValN = "[Val=";
constexpr const char* kBox = "[Box]";
constexpr const char* kFcsBox = "<FCS_>[Box]";
constexpr const char* kCPos = "[CPos]";
// These must equal the lengths of the strings above, as the scan steps by them. kValLen serves
// both [Val] and the opening [Val= of a numbered marker.
constexpr size_t kValLen = 5, kBoxLen = 5, kFcsLen = 11, kCPosLen = 6;
constexpr int kTypeHole = 76;  // its numbered values come from the host in display units

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// A request with its run's characters, released at scope end.
struct Request {
  JsDmTextReq r{};
  Request(int type, int lineMode, double v, double v2) : r{type, lineMode, 0, v, v2, {}} {}
  // Frees the characters on early returns too; copying is deleted so that two requests cannot free
  // the same run.
  ~Request() { dmVLFree(&r.text); }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;
  int Text(const std::string& s) {
    if (s.empty()) return 0;
    // One byte more than the run for the terminator, which count leaves out. An empty run
    // allocates nothing and succeeds.
    if (dmVLAlloc(kDmVLByte, static_cast<int>(s.size()) + 1, &r.text) != 0) return 1;
    std::memcpy(r.text.data, s.data(), s.size());
    static_cast<char*>(r.text.data)[s.size()] = '\0';
    r.text.count = static_cast<int>(s.size());
    return 0;
  }
};

class Formatter {
 public:
  Formatter(const JsDimTextPlace& tp, const JsDimAttr& a, JsDimTextBndl& b, double v) : tp_(tp), a_(a), b_(b), v_(v) {}

  // The value alone.
  int ValueOnly() {
    Request q(tp_.type, kDmLineCont, v_, tp_.value2);
    if (dmTxtValueFmt(&q.r, &a_, &b_) != 0) return 1;
    written_ = q.r.valueDone;
    return 0;
  }

  // A state machine over the text: the plain state emits everything up to the next marker and
  // picks the state that consumes it. A marker right at the start gives an empty run, which Plain
  // ignores, and the state change keeps the loop moving.
  int Scan(const std::string& text) {
    const DmCodeText t(text);
    const size_t n = t.size();
    // Without numbered values, and for types other than 91, a [Val=1] is left in the text as
    // ordinary characters.
    const bool numbered = tp_.numVals.count > 0 || tp_.type == 91;
    enum State { kPlain, kValue, kNumbered, kFramed } state = kPlain;
    size_t start = 0;
    size_t open = 0;     // the opening marker's length in the framed state
    int number = 0;      // the numbered value's number
    size_t markEnd = 0;  // the end of a numbered-value marker
    while (start < n) {
      switch (state) {
        case kPlain: {
          size_t len = n - start;
          State next = kPlain;
          for (size_t i = start; i < n; ++i) {
            // The first line feed after a value closes its run, so that Plain can start the next
            // run on a new line. The feed inside the three-character break and one that ends the
            // text do not split.
            if (line_ == 1 && t.At(i, "\n") && i + 1 < n && !(i > 0 && text[i - 1] == '[' && text[i + 1] == ']')) {
              len = i + 1 - start;
              break;
            }
            if (t.At(i, kVal)) {
              len = i - start;
              next = kValue;
              break;
            }
            if (numbered && t.At(i, kValN)) {
              const size_t close = t.Find(i + kValLen, "]");
              const int k =
                  close == std::string::npos ? 0 : JkStrIsInt(text.substr(i + kValLen, close - i - kValLen).c_str());
              // A marker with no closing bracket, or one for which JkStrIsInt yields 0, is not
              // taken as a marker and stays in the plain run.
              if (k != 0) {
                len = i - start;
                next = kNumbered;
                number = k;
                markEnd = close + 1;
                break;
              }
            }
            const size_t mark = t.At(i, kFcsBox) ? kFcsLen : t.At(i, kBox) ? kBoxLen : t.At(i, kCPos) ? kCPosLen : 0;
            if (mark != 0) {
              len = i - start;
              next = kFramed;
              open = mark;
              break;
            }
          }
          if (Plain(text.substr(start, len)) != 0) return 1;
          start += len;
          state = next;
          break;
        }
        case kValue:
          if (Value(t, start, nullptr, 0) != 0) return 1;
          start += kValLen;
          state = kPlain;
          break;
        case kNumbered:
          // Numbered may find no entry. Value then uses the record's own values for type 91 and
          // numbers 1 to 3, and otherwise treats the marker as a bare [Val].
          if (Value(t, start, Numbered(number), number) != 0) return 1;
          start = markEnd;
          state = kPlain;
          break;
        case kFramed: {
          const size_t body = start + open;
          // Without a closing marker the run reaches the end of the text; start then moves past n,
          // which simply ends the loop.
          size_t close = n;
          bool fcs = false;
          for (size_t i = body; i < n; ++i) {
            if (t.At(i, kFcsBox) || t.At(i, kBox)) {
              close = i;
              fcs = t.At(i, kFcsBox);
              break;
            }
          }
          const size_t runLen = std::min(close, n) - std::min(body, n);
          const bool cpos = open == kCPosLen;
          if (runLen == 0) {
            start += open;
          } else {
            // The scan has stepped over [CPos], so it is put back in front for dmTxtRunSplit:
            // [CPos]ab[Box] passes on [CPos]ab.
            const std::string run = (cpos ? std::string(kCPos) : std::string()) + text.substr(body, runLen);
            if (Framed(t, start, run) != 0) return 1;
            start += open + runLen + (fcs ? 0 : kBoxLen);
          }
          // A closing <FCS_>[Box] also opens the next frame, so start stays on it and the state
          // remains framed. In [Box]A<FCS_>[Box]B[Box] the run A leaves start at 6; with open = 11
          // the next body begins at 17 and gives B.
          state = fcs ? kFramed : kPlain;
          if (fcs) open = kFcsLen;
          break;
        }
      }
    }
    return 0;
  }

  // The tolerance a user text without a value marker still shows.
  int Tolerance() {
    // written_ is set by framed runs as well as by formatted values, so a text with a frame adds
    // no tolerance here.
    if (a_.tolType == kDmTolNone || a_.tolType == kDmTolLimits || written_) return 0;
    Request q(tp_.type, kDmLineCont, v_, tp_.value2);
    // Tells dmTxtValueFmt that the value is already dealt with.
    q.r.valueDone = 1;
    if (dmTxtValueFmt(&q.r, &a_, &b_) != 0) return 1;
    written_ = q.r.valueDone;
    return 0;
  }

 private:
  // The line mode of a marker at pos: after a line feed, or after the
  // three-character break.
  static int LineBefore(const DmCodeText& t, size_t pos) {
    // The position is checked first because pos is unsigned, and pos - 3 would wrap near the start
    // of the text.
    if (pos >= 3 && t.At(pos - 3, "[\n]")) return kDmLineBreak;
    if (pos >= 1 && t.At(pos - 1, "\n")) return kDmLineNew;
    return kDmLineCont;
  }

  const JsDmNumVal* Numbered(int number) const {
    const auto* e = static_cast<const JsDmNumVal*>(tp_.numVals.data);
    // The first entry with the number wins if there are duplicates; a null list gives null.
    for (int i = 0; e && i < tp_.numVals.count; ++i) {
      if (e[i].number == number) return &e[i];
    }
    return nullptr;
  }

  int Plain(const std::string& run) {
    if (run.empty()) return 0;
    // The mode has to be read before line_ is reset. For [Val], a line feed and abc: the value
    // sets line_ to 1, the feed's run raises it to 2, then abc is sent as a new line and line_
    // returns to 0.
    Request q(tp_.type, line_ > 1 ? kDmLineNew : kDmLineCont, v_, tp_.value2);
    if (line_ >= 2) line_ = 0;
    if (q.Text(run) != 0 || dmTxtLinesAdd(&q.r, &b_) != 0) return 1;
    if (line_ != 0 && run.back() == '\n') ++line_;
    return 0;
  }

  int Framed(const DmCodeText& t, size_t marker, const std::string& run) {
    Request q(tp_.type, LineBefore(t, marker), v_, tp_.value2);
    if (q.Text(run) != 0 || dmTxtRunSplit(&q.r, &a_, &b_) != 0) return 1;
    written_ = 1;
    return 0;
  }

  int Value(const DmCodeText& t, size_t marker, const JsDmNumVal* e, int number) {
    const int type = tp_.type;
    // A dropped value leaves line_ and written_ alone, so Tolerance may still add its part after
    // the scan.
    if (!e && dmTextFmtDropsBareValue(type)) return 0;
    // Worked on as a copy, so one numbered value's tolerances and precisions do not carry over to
    // later runs.
    JsDimAttr c = a_;
    Request q(type, LineBefore(t, marker), v_, tp_.value2);
    bool raw = false;  // the value still to be converted
    if (!e && type == 91 && number >= 1 && number <= 3) {
      q.r.value = number == 1 ? tp_.value : number == 2 ? tp_.value2 : tp_.value3;
      raw = true;
    }
    if (e) {
      // With tolFrame 1 the dimension's own tolerance type and forms stay; the entry's limits and
      // precisions below apply either way.
      if (c.tolFrame != 1) {
        c.tolType = e->tolType;
        c.tolZoneFmt = e->zoneForm;
        c.tolFitFmt = e->fitForm;
        c.reference = e->tolFormA;
        c.tolType7 = e->tolFormB;
      }
      const int prec[4] = {e->precision, e->altPrecision, e->tolPrecision, e->altTolPrecision};
      if (!e->angular) {
        Copy(c.tolPlus, e->tolUpper);
        Copy(c.tolMinus, e->tolLower);
        int32_t* dst[4] = {&c.precision, &c.altPrecision, &c.tolPrecision, &c.altTolPrecision};
        for (int k = 0; k < 4; ++k) {
          // A negative precision in the entry means the dimension's own is kept.
          if (prec[k] >= 0) *dst[k] = prec[k];
        }
      } else {
        // An angular entry is converted and formatted as type 48 whatever the dimension's type,
        // and its limits go to the angular attributes.
        q.r.type = 48;
        Copy(c.angTolPlus, e->tolUpper);
        Copy(c.angTolMinus, e->tolLower);
        int32_t* dst[4] = {&c.angPrecision, &c.angAltPrecision, &c.angTolPrecision, &c.angAltTolPrecision};
        for (int k = 0; k < 4; ++k) {
          if (prec[k] >= 0) *dst[k] = prec[k];
        }
      }
      q.r.value = e->value;
      raw = true;
    }
    // v_ was converted in Format, so just values taken unconverted from the record or an entry
    // pass here; a second conversion would scale them twice. The unit follows the request's type,
    // which an angular entry has changed.
    if (raw && type != kTypeHole && dmUnitConv(q.r.type, &q.r.value) != 0) return 1;
    if (dmTxtValueFmt(&q.r, &c, &b_) != 0) return 1;
    written_ = q.r.valueDone;
    line_ = 1;
    return 0;
  }

  static void Copy(char (&dst)[128], const char (&src)[128]) {
    // The source may fill its array without a terminator, so the length is bounded. The rest of
    // the target is zeroed to leave nothing of the old text.
    const size_t n = strnlen(src, sizeof src);
    std::memcpy(dst, src, n);
    std::memset(dst + n, 0, sizeof dst - n);
  }

  const JsDimTextPlace& tp_;
  const JsDimAttr& a_;
  JsDimTextBndl& b_;
  double v_;         // the value in the display unit
  int line_ = 0;     // 1 after a value; raised by the line feed that follows it
  int written_ = 0;  // a value or a framed run was formatted
};

void Style(const JsDimAttr& a, JsDimTextBndl* b) {
  b->frameType = a.tolFrame;
  b->lineWidth = a.bold + 1;
  b->underline = a.underline;
  b->frameFlags = 0;
  if (a.objFlags & 1) {
    b->frameFlags = a.txtOffset ? 3 : 1;
    if (a.txtOffset) b->groupOffset = a.aboveDimln * a.scale;
  }
  b->fontType = a.fontType;
  // The name goes through a bounded string because the attribute's array may lack a terminator;
  // both font names receive the same one.
  JkStrCpy(b->fontName, std::string(a.fontName, strnlen(a.fontName, sizeof a.fontName)).c_str(), sizeof b->fontName);
  JkStrCpy(b->fontName2, std::string(a.fontName, strnlen(a.fontName, sizeof a.fontName)).c_str(), sizeof b->fontName2);
  b->charAspect = a.charAspect;
  b->charSpace = a.charSpace;
  b->lineSpace = a.lineSpace;
  b->slantAngle = a.slantAng;
}

int Format(const JsDimTextPlace& tp, const JsDimAttr& a, JsDimTextBndl* b) {
  if (dmVLAlloc(kDmVLTextLine, kPiecesFirst, &b->lines) != 0) return 1;
  double v = tp.value;
  if (dmUnitConv(tp.type, &v) != 0) return 1;
  Formatter f(tp, a, *b, v);
  const bool noText = tp.text.count <= 0 || !tp.text.data;
  // Types 64 and 65 go through the scan even without text; an empty text yields no runs, leaving
  // just the tolerance step.
  if ((noText || tp.fixed2) && tp.type != 64 && tp.type != 65) {
    if (f.ValueOnly() != 0) return 1;
  } else {
    const std::string text =
        noText ? std::string()
               : std::string(static_cast<const char*>(tp.text.data), static_cast<size_t>(tp.text.count));
    if (f.Scan(text) != 0) return 1;
    if (f.Tolerance() != 0) return 1;
  }
  Style(a, b);
  if (dmTxtPiecesArrange(&a, b) != 0) return 1;
  // Must follow the arrangement, since it reads the finished width and height: a text 40 wide and
  // 5 high becomes 45 wide.
  if (b->frameType == 2) b->width += b->height;
  b->visible = kDmElemShown;
  return 0;
}

}  // namespace

bool dmTextFmtDropsBareValue(int type) {
  return (type >= 64 && type <= 73) || In(type, {77, 78, 79, 81, 82, 84, 85, 86, 89});
}

int dmDimTextFmt(const JsDimTextPlace* tp, const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!tp || !attr || !block) return DimenErrLog(kDimenErrNullArg, "dmDimTextFmt");
    // Saved across the reset because this word belongs to the caller; the other members start from
    // their defaults.
    const int32_t caller = block->word3;
    *block = JsDimTextBndl{};
    block->word3 = caller;
    if (Format(*tp, *attr, block) == 0) return 0;
    // Pieces made before the failure are released, so the caller is not left with a half-built
    // block.
    dmTextBndlFree(block);
    return 1;
  } catch (...) {
    dmTextBndlFree(block);
    return DimenErrCaught("dmDimTextFmt");
  }
}
