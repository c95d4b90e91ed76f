// printf formats checked before use: conversions against the arguments a call
// site supplies, and a bounded format that caps widths and precisions.
#include "core/JkFormat.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/JkUtf8.h"

namespace {

enum Length { kLenNone, kLenHH, kLenH, kLenL, kLenLL, kLenJ, kLenZ, kLenT, kLenBigL };

constexpr int kNone = -1;  // no width or precision given
constexpr int kStar = -2;  // '*': taken from the arguments

// One conversion of a format, from its '%' to its letter.
struct Spec {
  char flags[8] = {};
  int width = kNone;
  int prec = kNone;
  Length len = kLenNone;
  char conv = 0;
  const char* end = nullptr;  // one past the letter
};

// Digits at *p, saturated at INT_MAX.
int Number(const char*& p) {
  long long n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    if (n > INT_MAX) n = INT_MAX;
  }
  return static_cast<int>(n);
}

// Parses the conversion whose '%' is at pct (not "%%"); false for a
// positional argument or a format that ends inside the conversion.
bool Parse(const char* pct, Spec* s) {
  const char* p = pct + 1;
  int nflags = 0;  // each flag kept once: at most six
  while (*p && std::strchr("-+ #0'", *p)) {
    if (!std::strchr(s->flags, *p)) s->flags[nflags++] = *p;
    ++p;
  }
  if (*p == '*') {
    s->width = kStar;
    ++p;
  } else if (*p >= '0' && *p <= '9') {
    s->width = Number(p);
  }
  if (*p == '$') return false;
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      s->prec = kStar;
      ++p;
    } else {
      s->prec = Number(p);
    }
  }
  switch (*p) {
    case 'h':
      s->len = p[1] == 'h' ? kLenHH : kLenH;
      p += s->len == kLenHH ? 2 : 1;
      break;
    case 'l':
      s->len = p[1] == 'l' ? kLenLL : kLenL;
      p += s->len == kLenLL ? 2 : 1;
      break;
    case 'q': s->len = kLenLL, ++p; break;
    case 'j': s->len = kLenJ, ++p; break;
    case 'z': s->len = kLenZ, ++p; break;
    case 't': s->len = kLenT, ++p; break;
    case 'L': s->len = kLenBigL, ++p; break;
    default: break;
  }
  if (!*p) return false;
  s->conv = *p;
  s->end = p + 1;
  return true;
}

bool IsIntConv(char c) { return c && std::strchr("diouxX", c); }
bool IsFloatConv(char c) { return c && std::strchr("eEfFgGaA", c); }

// The argument kind the conversion's value takes (JkErrLogKind's letters);
// 0 when the conversion is refused.
char ValueKind(const Spec& s) {
  if (IsIntConv(s.conv)) {
    if (s.len == kLenNone || s.len == kLenHH || s.len == kLenH) return 'i';
    return s.len == kLenBigL ? 0 : 'l';
  }
  if (IsFloatConv(s.conv)) {
    if (s.len == kLenNone || s.len == kLenL) return 'f';
    return s.len == kLenBigL ? 'F' : 0;
  }
  if (s.len != kLenNone) return 0;  // %ls, %lc and the like
  switch (s.conv) {
    case 'c': return 'i';
    case 's': return 's';
    case 'p': return 'p';
    default: return 0;  // %n and anything the core does not know
  }
}

// True when a supplied argument of kind have fills a conversion wanting want.
bool KindFits(char want, char have) { return want == have || (want == 'p' && have == 's'); }

// Calls visit(spec) for each conversion of fmt; false as soon as one cannot
// be parsed or visit answers false.
template <class Visit>
bool EachConversion(const char* fmt, Visit&& visit) {
  for (const char* p = fmt; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    Spec s;
    if (!Parse(p, &s) || !ValueKind(s) || !visit(s)) return false;
    p = s.end - 1;
  }
  return true;
}

// The value of one conversion, read from the arguments in its own type.
struct Value {
  char kind;
  Length len;
  union {
    int i;
    long l;
    long long ll;
    double d;
    long double ld;
    const char* s;
    void* p;
  };
};

Value Take(const Spec& s, va_list* ap) {
  Value v{};
  v.kind = ValueKind(s);
  v.len = s.len;
  switch (v.kind) {
    case 'i': v.i = va_arg(*ap, int); break;
    case 'l':
      if (s.len == kLenLL)
        v.ll = va_arg(*ap, long long);
      else
        v.l = va_arg(*ap, long);
      break;
    case 'f': v.d = va_arg(*ap, double); break;
    case 'F': v.ld = va_arg(*ap, long double); break;
    case 's': v.s = va_arg(*ap, const char*); break;
    default: v.p = va_arg(*ap, void*); break;
  }
  return v;
}

// snprintf of one conversion, rebuilt with the given width and precision.
int FormatOne(char* out, size_t room, const Spec& s, int width, int prec, const Value& v) {
  static const char* const kLen[] = {"", "hh", "h", "l", "ll", "j", "z", "t", "L"};
  char spec[48];
  int n = std::snprintf(spec, sizeof spec, "%%%s", s.flags);
  if (width >= 0) n += std::snprintf(spec + n, sizeof spec - n, "%d", width);
  if (prec >= 0) n += std::snprintf(spec + n, sizeof spec - n, ".%d", prec);
  std::snprintf(spec + n, sizeof spec - n, "%s%c", kLen[s.len], s.conv);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  switch (v.kind) {
    case 'i': return std::snprintf(out, room, spec, v.i);
    case 'l': return v.len == kLenLL ? std::snprintf(out, room, spec, v.ll) : std::snprintf(out, room, spec, v.l);
    case 'f': return std::snprintf(out, room, spec, v.d);
    case 'F': return std::snprintf(out, room, spec, v.ld);
    case 's': return std::snprintf(out, room, spec, v.s);
    default: return std::snprintf(out, room, spec, v.p);
  }
#pragma GCC diagnostic pop
}

// The precision that gives the same first `room` bytes as prec: integer
// digits past the room are leading zeros, a text is cut by the room anyway,
// and a double's exact expansion ends within 1100 decimals (rounding further
// out changes nothing).
int CapPrecision(const Spec& s, int prec, int room) {
  if (prec < 0) return prec;
  long long cap = room;
  if (IsIntConv(s.conv) || s.conv == 'p') cap = static_cast<long long>(room) + 32;
  if (IsFloatConv(s.conv)) cap = static_cast<long long>(room) + 1100;
  return prec < cap ? prec : static_cast<int>(cap);
}

// The length of the value alone at precision prec, from its length bare at
// the capped precision: the digits a capped precision leaves out are digits
// (or zeros) one for one, except that %g drops trailing zeros unless '#'
// keeps them, and a text's length is measured (cheaply: nothing is padded).
long long FullLength(const Spec& s, const Value& v, int prec, int capped, int bare) {
  if (capped == prec) return bare;
  if (s.conv == 's') return FormatOne(nullptr, 0, s, kNone, prec, v);
  if ((s.conv == 'g' || s.conv == 'G') && !std::strchr(s.flags, '#')) return bare;
  if (IsIntConv(s.conv) || IsFloatConv(s.conv)) return static_cast<long long>(bare) + (prec - capped);
  return bare;
}

// The text being built: on the stack while it is short, then on the heap,
// never past the bound it was made with.
class Text {
 public:
  explicit Text(int bound) : bound_(bound) {}
  char* at(int pos) { return data_ + pos; }
  // Bytes that fit from pos before the terminator without growing.
  int avail(int pos) const { return static_cast<int>(capacity_ - pos - 1); }
  // Room for n bytes and a terminator from pos; false when out of memory.
  bool reserve(int pos, int n) {
    const long long want = static_cast<long long>(pos) + n + 1;
    if (want <= capacity_) return true;
    long long grown = capacity_ * 2 > want ? capacity_ * 2 : want;
    if (grown > static_cast<long long>(bound_) + 1) grown = static_cast<long long>(bound_) + 1;
    char* p = new (std::nothrow) char[static_cast<size_t>(grown)];
    if (!p) return false;
    std::memcpy(p, data_, static_cast<size_t>(pos));
    heap_.reset(p);
    data_ = p;
    capacity_ = grown;
    return true;
  }

 private:
  int bound_;
  char local_[512];
  std::unique_ptr<char[]> heap_;
  char* data_ = local_;
  long long capacity_ = sizeof local_;
};

int Bounded(char* buf, int size, const char* fmt, va_list* ap) {
  // The text is built apart (the arguments may point into buf), with a few
  // bytes beyond the room so that the cut can keep whole characters.
  const int cap = size < INT_MAX - 4 ? size + 3 : INT_MAX - 1;
  Text out(cap);
  int used = 0;
  long long total = 0;  // bytes of the whole text, as far as it was followed
  for (const char* p = fmt; *p && used < cap;) {
    if (*p != '%' || p[1] == '%') {
      if (!out.reserve(used, 1)) return kJkFormatNoMemory;
      *out.at(used++) = *p;
      ++total;
      p += *p == '%' ? 2 : 1;
      continue;
    }
    Spec s;
    Parse(p, &s);
    p = s.end;
    int width = s.width;
    int prec = s.prec;
    if (width == kStar) {
      width = va_arg(*ap, int);
      if (width < 0) {  // a negative '*' width left-justifies
        if (!std::strchr(s.flags, '-')) s.flags[std::strlen(s.flags)] = '-';
        width = width == INT_MIN ? INT_MAX : -width;
      }
    }
    if (prec == kStar) {
      prec = va_arg(*ap, int);
      if (prec < 0) prec = kNone;
    }
    const Value v = Take(s, ap);
    const int room = cap - used;
    const int capped = CapPrecision(s, prec, room);
    if (width > 0 && (width > room || capped != prec)) {
      // The padding the full format gives, from the value's length at the
      // precision asked; padding beyond the room is all the room shows.
      const int bare = FormatOne(nullptr, 0, s, kNone, capped, v);
      if (bare < 0) return kJkFormatRefused;
      const long long full = FullLength(s, v, prec, capped, bare);
      if (full < 0) return kJkFormatRefused;
      const long long pad = width > full ? width - full : 0;
      width = pad > 0 ? static_cast<int>(bare + (pad < room ? pad : room)) : kNone;
    }
    prec = capped;
    // Straight into the room at hand; again once it is made larger.
    const int avail = out.avail(used) < room ? out.avail(used) : room;
    const int n = FormatOne(out.at(used), static_cast<size_t>(avail) + 1, s, width, prec, v);
    if (n < 0) return kJkFormatRefused;
    const int keep = n < room ? n : room;
    if (keep > avail) {
      if (!out.reserve(used, keep)) return kJkFormatNoMemory;
      FormatOne(out.at(used), static_cast<size_t>(keep) + 1, s, width, prec, v);
    }
    used += keep;
    total += n;
  }
  if (used >= cap && total < cap) total = cap;
  const int fit = total <= size - 1 ? used : jkutf8::FitText(out.at(0), used, size - 1);
  std::memcpy(buf, out.at(0), static_cast<size_t>(fit));
  buf[fit] = '\0';
  return total <= size - 1 ? 0 : 1;
}

}  // namespace

bool JkFormatFits(const char* fmt, const char* kinds, int* conversions, bool* onlyString) {
  if (conversions) *conversions = 0;
  if (onlyString) *onlyString = false;
  if (!fmt) return false;
  const char* have = kinds ? kinds : "";
  int count = 0;
  bool plainS = false;
  const bool ok = EachConversion(fmt, [&](const Spec& s) {
    const char wants[3] = {s.width == kStar ? 'i' : '\0', s.prec == kStar ? 'i' : '\0', ValueKind(s)};
    for (char want : wants) {
      if (!want) continue;
      if (!*have || !KindFits(want, *have)) return false;
      ++have;
      ++count;
    }
    plainS = s.conv == 's' && !s.flags[0] && s.width == kNone && s.prec == kNone;
    return true;
  });
  if (!ok) return false;
  if (conversions) *conversions = count;
  if (onlyString) *onlyString = count == 1 && plainS;
  return true;
}

int JkFormatBounded(char* buf, int size, const char* fmt, va_list ap) {
  int st = kJkFormatRefused;
  if (fmt && EachConversion(fmt, [](const Spec&) { return true; })) {
    va_list args;
    va_copy(args, ap);
    st = Bounded(buf, size, fmt, &args);
    va_end(args);
  }
  if (st < 0) buf[0] = '\0';
  return st;
}
