// Text stroke fonts: the tokens of the text form, the reading of a whole
// text font, and the writing of the three written forms (the extractor's,
// the optimiser's with its chains of lines folded into polylines, the
// converter's).
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "font/FontErr.h"
#include "font/FontStroke.h"

namespace {

// Converts stroke fonts between text and memory. For reading, FnAscTokens takes the name line and
// then splits the rest into tokens; fnStrokeFontFromAsc reads header and ranges from it and calls
// fnAscRecordsRead once per symbol. For writing, fnStrokeFontToAsc emits the same order of values,
// with Records choosing the primitives and keywords of each form. Both build their result locally
// and hand it over only on success, so a failed call leaves the caller's output as it was.
bool Separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// Logs and hands the status back, so a failure is reported and returned in one statement.
int Bad(int status, const std::string& what) {
  FnErrLog(kFnErrBadFont, what.c_str());
  return status;
}

// k must be in capitals, as only the token is folded. The lengths must match, so "ARC2" is not
// taken for "ARC". The cast keeps negative char values out of toupper.
bool Keyword(const std::string& t, const char* k) {
  if (t.size() != std::strlen(k)) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(t[i])) != k[i]) return false;
  return true;
}

}  // namespace

// The text needs no terminator, as end_ bounds each scan. p_ stops on the line end, which next()
// skips as a separator; characters cut from a long name do not come back as tokens.
FnAscTokens::FnAscTokens(const char* text, size_t size) : p_(text), end_(text + size) {
  const char* e = p_;
  while (e < end_ && *e != '\r' && *e != '\n') ++e;
  name_.assign(p_, e);
  if (name_.size() > static_cast<size_t>(kFnNameSize)) name_.resize(kFnNameSize);
  p_ = e;
}

// Runs of separators count as one, so a token is never empty and "1,,2" gives two tokens. At the
// end of the text *token keeps its old value.
bool FnAscTokens::next(std::string* token) {
  while (p_ < end_ && Separator(*p_)) ++p_;
  if (p_ >= end_) return false;
  const char* start = p_;
  while (p_ < end_ && !Separator(*p_)) ++p_;
  token->assign(start, p_);
  return true;
}

bool FnAscTokens::number(uint16_t* value) {
  std::string t;
  if (!next(&t)) return false;
  const char* s = t.c_str();
  bool negative = false;
  // Steps over either sign, but only a minus is remembered.
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // The leading digits, wrapping in 32 bits as a conversion to int does;
  // the stored value keeps the low 16 bits.
  uint32_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<uint32_t>(*s - '0');
  // "-1" becomes 4294967295 and is stored as 65535; "70000" is stored as 4464, "12ab" as 12.
  if (negative) v = 0u - v;
  *value = static_cast<uint16_t>(v);
  return true;
}

bool FnAscTokens::real(float* value) {
  std::string t;
  if (!next(&t)) return false;
  char* e = nullptr;
  const double d = std::strtod(t.c_str(), &e);
  *value = e == t.c_str() ? 0.0f : static_cast<float>(d);
  return true;
}

int fnAscRecordsRead(FnAscTokens& t, JsFnStrokeSymbol* sym, int* kind) {
  if (kind) *kind = 0;
  JsFnStrokeSymbol& s = *sym;
  // Stays 0 unless a list is full; this is how cut() tells a full list from the end of the text.
  int which = 0;
  const auto full = [&which](size_t n, int k) {
    // Tested before an item's values are read: with 65,535 items held, the next keyword of that
    // kind stops the symbol.
    if (n < static_cast<size_t>(kFnKindItemsMax)) return false;
    which = k;
    return true;
  };
  // n pairs of numbers into p; false at the end of the text.
  const auto pairs = [&t](size_t n, std::vector<uint16_t>& p) {
    // The list grows as numbers arrive, so a large count in a short text reserves no memory for
    // points that are not there.
    for (size_t k = 0; k < 2 * n; ++k) {
      uint16_t v = 0;
      if (!t.number(&v)) return false;
      p.push_back(v);
    }
    return true;
  };
  const auto cut = [&which, kind]() {
    if (which == 0) return kFnAscCut;
    if (kind) *kind = which;
    return kFnAscTooMany;
  };
  std::string k;
  while (t.next(&k)) {
    if (Keyword(k, "END")) return 0;
    if (Keyword(k, "LINE")) {
      if (full(s.lines.size(), kFnKindLines)) return cut();
      std::array<uint16_t, 4> l{};
      for (uint16_t& v : l)
        if (!t.number(&v)) return cut();
      s.lines.push_back(l);
    } else if (Keyword(k, "PLINE") || Keyword(k, "CURVE")) {
      const bool pline = Keyword(k, "PLINE");
      auto& list = pline ? s.plines : s.curves;
      if (full(list.size(), pline ? kFnKindPlines : kFnKindCurves)) return cut();
      uint16_t n = 0;
      std::vector<uint16_t> p;
      if (!t.number(&n) || !pairs(n, p)) return cut();
      // As with the other kinds, a record is added only when complete; a cut symbol may still hold
      // the earlier ones, and the caller decides whether to keep it.
      list.push_back(std::move(p));
    } else if (Keyword(k, "ARC")) {
      if (full(s.arcs.size(), kFnKindArcs)) return cut();
      JsFnStrokeArc a{};
      if (!t.number(&a.cx) || !t.number(&a.cy) || !t.number(&a.radius) || !t.real(&a.start) || !t.real(&a.end))
        return cut();
      s.arcs.push_back(a);
    } else if (Keyword(k, "ARC2")) {
      if (full(s.arc2s.size(), kFnKindArc2s)) return cut();
      std::array<uint16_t, 6> a{};
      for (uint16_t& v : a)
        if (!t.number(&v)) return cut();
      s.arc2s.push_back(a);
    } else if (Keyword(k, "PGON")) {
      if (full(s.pgons.size(), kFnKindPgons)) return cut();
      uint16_t loops = 0;
      if (!t.number(&loops)) return cut();
      JsFnStrokePgon g;
      // Wider than the 16-bit counts: loops of 40000 and 30000 points add up to 70000, which would
      // wrap in 16 bits.
      size_t sum = 0;
      for (uint16_t i = 0; i < loops; ++i) {
        uint16_t c = 0;
        if (!t.number(&c)) return cut();
        g.counts.push_back(c);
        sum += c;
      }
      if (!pairs(sum, g.points)) return cut();
      s.pgons.push_back(std::move(g));
    }
    // Any other token between the advance and END is passed over.
  }
  // The text ran out before END; which is still 0 here, so the answer is kFnAscCut.
  return cut();
}

int fnStrokeFontFromAsc(const char* text, size_t size, JsFnStrokeFont* font) {
  if (!text || !font) return Bad(kFnStrokeBad, "fnStrokeFontFromAsc: no text");
  try {
    FnAscTokens t(text, size);
    JsFnStrokeFont f;
    f.name = t.name();
    // For a name of blanks only, the search gives npos, and npos + 1 wraps to 0, so the whole name
    // is erased.
    f.name.erase(f.name.find_last_not_of(' ') + 1);
    uint16_t ranges = 0;
    // The order of this list is the order of the values in the text; the range count is kept apart
    // because the vector's size replaces it.
    for (uint16_t* v : {&f.byteKind, &f.fontType, &f.heightUp, &f.heightDown, &f.widthScale, &f.symbolCount, &ranges})
      if (!t.number(v)) return Bad(kFnStrokeShort, "fnStrokeFontFromAsc: the text ends in its header");
    f.ranges.resize(ranges);
    for (auto& g : f.ranges)
      if (!t.number(&g[0]) || !t.number(&g[1]))
        return Bad(kFnStrokeShort, "fnStrokeFontFromAsc: the text ends in its ranges");
    // symbolCount is an upper limit. A text that ends sooner is accepted with the symbols read so
    // far, and the header value is kept as given.
    for (long n = 0; n < f.symbolCount; ++n) {
      JsFnStrokeSymbol s;
      if (!t.number(&s.code) || !t.number(&s.advance)) break;
      const int st = fnAscRecordsRead(t, &s, nullptr);
      if (st == kFnAscTooMany)
        return Bad(kFnStrokeBad,
                   "fnStrokeFontFromAsc: more than 65535 items of a kind in symbol " + std::to_string(s.code));
      if (st != 0) break;  // cut off by the end of the text
      f.symbols.push_back(std::move(s));
    }
    *font = std::move(f);
    return 0;
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeFontFromAsc: out of memory");
  }
}

namespace {

// Appends the formatted text, however long.
void Add(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Add(std::string& out, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list again;
  // Measuring uses up ap, so the second pass needs its own copy of the arguments.
  va_copy(again, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n > 0) {
    const size_t at = out.size();
    // One byte more than the text, for the terminator vsnprintf writes; the second resize takes it
    // off again.
    out.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(&out[at], static_cast<size_t>(n) + 1, fmt, again);
    out.resize(at + static_cast<size_t>(n));
  }
  va_end(again);
}

void Values(std::string& out, const std::vector<uint16_t>& v) {
  // Each value brings its own comma, so the list can follow straight after a count.
  for (uint16_t x : v) Add(out, ",%d", x);
}

// A PLINE record of the lines from..to of a chain: the start and end of
// the first, then the end of each other.
void Chain(std::string& out, const std::vector<std::array<uint16_t, 4>>& lines, size_t from, size_t to) {
  Add(out, "PLINE %d,%d,%d,%d,%d", static_cast<int>(to - from + 2), lines[from][0], lines[from][1], lines[from][2],
      lines[from][3]);
  for (size_t i = from + 1; i <= to; ++i) Add(out, ",%d,%d", lines[i][2], lines[i][3]);
  out += "\n";
}

void Line(std::string& out, const std::array<uint16_t, 4>& l, const char* keyword) {
  Add(out, "%s%d,%d,%d,%d\n", keyword, l[0], l[1], l[2], l[3]);
}

// The lines folded: each run of lines that start where the one before
// ends becomes one PLINE; a line that joins nothing stays a LINE.
void Folded(std::string& out, const std::vector<std::array<uint16_t, 4>>& l) {
  const size_t n = l.size();
  if (n == 0) return;
  // The loop below starts at the second line, so a single line has to be written here.
  if (n == 1) return Line(out, l[0], "LINE  ");
  // s is the first line not yet written; the lines from s to i - 1 form one joined run.
  size_t s = 0;
  for (size_t i = 1; i < n; ++i) {
    // Only neighbours in the list are compared, start to previous end, so the drawing order and
    // direction are kept.
    const bool joins = l[i][0] == l[i - 1][2] && l[i][1] == l[i - 1][3];
    const bool lastLine = i == n - 1;
    if (joins) {
      if (lastLine) Chain(out, l, s, i);
      continue;
    }
    if (i - s >= 2)
      Chain(out, l, s, i - 1);
    else
      Line(out, l[s], "LINE  ");
    s = i;
    if (lastLine) Line(out, l[i], "LINE  ");
  }
}

void Records(std::string& out, const JsFnStrokeSymbol& s, int form) {
  if (form == kFnAscOptimize)
    Folded(out, s.lines);
  else
    for (const auto& l : s.lines) Line(out, l, form == kFnAscConvert ? "LINE " : "LINE  ");
  // The converter's form leaves out polylines, arcs, three-point arcs and polygons even when the
  // symbol has them.
  if (form != kFnAscConvert) {
    for (const auto& p : s.plines) {
      Add(out, "PLINE %d", static_cast<int>(p.size() / 2));
      Values(out, p);
      out += "\n";
    }
    for (const auto& a : s.arcs)
      Add(out, "ARC   %d,%d,%d,%f,%f\n", a.cx, a.cy, a.radius, static_cast<double>(a.start),
          static_cast<double>(a.end));
    for (const auto& a : s.arc2s) Add(out, "ARC2  %d,%d,%d,%d,%d,%d\n", a[0], a[1], a[2], a[3], a[4], a[5]);
    for (const auto& g : s.pgons) {
      Add(out, "PGON  %d", static_cast<int>(g.counts.size()));
      // The loop counts come before the points, since a reader needs their sum to know how many
      // points follow.
      Values(out, g.counts);
      Values(out, g.points);
      out += "\n";
    }
  }
  for (const auto& c : s.curves) {
    Add(out, "CURVE %d", static_cast<int>(c.size() / 2));
    Values(out, c);
    out += "\n";
  }
}

}  // namespace

int fnStrokeFontToAsc(const JsFnStrokeFont& f, int form, std::string* text) {
  if (!text || form < kFnAscExtract || form > kFnAscConvert) return Bad(kFnStrokeBad, "fnStrokeFontToAsc: a form");
  try {
    std::string out;
    if (form == kFnAscConvert) {
      out += f.name + "\n";
    } else {
      std::string name = f.name.substr(0, kFnNameSize);
      // Pads to exactly 36 characters, "AB" with 34 blanks; fnStrokeFontFromAsc strips them again.
      name.resize(kFnNameSize, ' ');
      out += name + "\n";
    }
    // The number of symbols is the header's value, while the number of ranges is counted. The line
    // breaks carry no meaning to FnAscTokens, which treats them like commas.
    Add(out, "%d\n%d\n%d,%d,%d\n%d\n\n%d\n", f.byteKind, f.fontType, f.heightUp, f.heightDown, f.widthScale,
        f.symbolCount, static_cast<int>(f.ranges.size()));
    for (const auto& g : f.ranges) Add(out, "%d,%d\n", g[0], g[1]);
    if (form == kFnAscConvert) out += "\n";
    for (const JsFnStrokeSymbol& s : f.symbols) {
      // These forms put the blank line before a symbol, the converter's form after END.
      if (form != kFnAscConvert) out += "\n";
      Add(out, "%d\n%d\n", s.code, s.advance);
      Records(out, s, form);
      out += form == kFnAscConvert ? "END\n\n" : "END\n";
    }
    *text = std::move(out);
    return 0;
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeFontToAsc: out of memory");
  }
}
