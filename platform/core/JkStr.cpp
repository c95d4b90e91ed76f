// Bounded copies, comparison, search, classification and in-place edits.
#include "core/JkStr.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkFormat.h"
#include "core/JkMem.h"
#include "core/JkUtf8.h"

namespace {

// Turns null into "" for functions that only read a text. JkStrchr, JkStrstr and JkStrFind test s
// for null first, because an offset into this "" would mean nothing to their caller.
const char* Safe(const char* s) { return s ? s : ""; }

bool IsBlankChar(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Bytes of 0x80 and above pass through unchanged, so a multi-byte UTF-8 sequence is compared
// exactly.
int AsciiLower(int c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Copies n bytes of src to dst of size bytes, cutting at a character
// boundary; 0 when all n bytes fitted.
int CopyBounded(char* dst, int size, const char* src, size_t n) {
  // One byte is kept back for the terminator. With size 4 and the four bytes of "abé", room is 3,
  // which would split the é, so "ab" is stored and the answer is 1.
  const int room = size - 1;
  if (n <= static_cast<size_t>(room)) {
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return 0;
  }
  // The length is held to INT_MAX because FitText takes an int; room is smaller still, so the cut
  // is not affected.
  const int keep = jkutf8::FitText(src, static_cast<int>(n > static_cast<size_t>(INT_MAX) ? INT_MAX : n), room);
  std::memcpy(dst, src, static_cast<size_t>(keep));
  dst[keep] = '\0';
  return 1;
}

// Byte offset of the first occurrence of sub in s that starts on a
// character boundary; kJkStrNotFound when none.
int FindAligned(const char* s, const char* sub) {
  const size_t n = std::strlen(sub);
  // An empty sub is found at offset 0, so JkStrstr then returns s itself and JkStrIsSub answers 1.
  if (n == 0) return 0;
  for (const char* p = s; *p;) {
    if (std::strncmp(p, sub, n) == 0) return static_cast<int>(p - s);
    // Stepping by whole characters keeps a match from starting inside a sequence. The loop relies
    // on CharLen moving at least one byte for a non-zero byte.
    p += jkutf8::CharLen(p);
  }
  return kJkStrNotFound;
}

int FindChar(const char* s, int c) {
  // As with strchr, code 0 finds the terminator, so its offset is the byte length.
  if (c == 0) return static_cast<int>(std::strlen(s));
  if (c < 0) return kJkStrNotFound;
  std::string enc;
  jkutf8::Append(enc, static_cast<uint32_t>(c));
  return FindAligned(s, enc.c_str());
}

}  // namespace

int JkStrCpy(char* dst, const char* src, int size) {
  if (!dst || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrCpy");
  const char* s = Safe(src);
  if (s == dst) return 0;
  // Copy through a temporary when the regions overlap.
  const size_t n = std::strlen(s);
  // True when the size bytes at dst and the source with its terminator share memory. CopyBounded
  // uses memcpy, which must not be given overlapping regions.
  if (s < dst + size && dst < s + n + 1) {
    try {
      std::string tmp(s, n);
      return CopyBounded(dst, size, tmp.c_str(), n);
    } catch (...) {
      return JkCoreCaught("JkStrCpy");
    }
  }
  return CopyBounded(dst, size, s, n);
}

int JkStrCat(char* dst, const char* src, int size) {
  if (!dst || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrCat");
  const void* end = std::memchr(dst, '\0', static_cast<size_t>(size));
  if (!end) {
    // Not a terminated text within its buffer: make it one, report the cut.
    dst[jkutf8::FitBytes(dst, size - 1, size - 1)] = '\0';
    return 1;
  }
  // The space left is size - used, terminator included. With size 6, "abc" in dst and "xyz" to
  // add, 3 bytes remain, so the result is "abcxy" and 1.
  const int used = static_cast<int>(static_cast<const char*>(end) - dst);
  try {
    const std::string tmp(Safe(src));  // src may lie inside dst
    return CopyBounded(dst + used, size - used, tmp.c_str(), tmp.size());
  } catch (...) {
    return JkCoreCaught("JkStrCat");
  }
}

int JkVsprintf(char* buf, int size, const char* fmt, va_list ap) {
  if (!buf || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkVsprintf");
  // Only the two failure codes are turned into alerts; the 0 or the cut status goes back to the
  // caller unlogged.
  const int st = JkFormatBounded(buf, size, fmt, ap);
  if (st == kJkFormatNoMemory) return JkCoreAlert(kJkCoreNoMemory, "JkVsprintf");
  if (st == kJkFormatRefused) return JkCoreAlert(kJkCoreBadArgument, "JkVsprintf");  // no format, or %n and the like
  return st;
}

int JkVformat(std::string* out, const char* fmt, va_list ap) {
  if (!out) return 1;
  out->clear();
  if (!fmt) return 1;
  try {
    va_list copy;
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after vsnprintf has consumed it.
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return 1;
    // One extra byte gives vsnprintf room for its terminator, and the second resize drops it
    // again. For "%d" with 42, n is 2 and the size goes to 3, then back to 2.
    out->resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out->data(), out->size(), fmt, ap);
    out->resize(static_cast<size_t>(n));
    return 0;
  } catch (...) {
    out->clear();
    return kJkVformatNoMemory;  // the callers report it: the error log formats through here
  }
}

int JkSprintf(char* buf, int size, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int st = JkVsprintf(buf, size, fmt, ap);
  va_end(ap);
  return st;
}

int JkStrSame(const char* a, const char* b) { return std::strcmp(Safe(a), Safe(b)) == 0 ? 1 : 0; }

// Compares after lowering A to Z on both sides. The end test needs only *p, since reaching it
// means the two bytes already matched.
int JkStrSameI(const char* a, const char* b) {
  const char* p = Safe(a);
  const char* q = Safe(b);
  for (;; ++p, ++q) {
    if (AsciiLower(static_cast<unsigned char>(*p)) != AsciiLower(static_cast<unsigned char>(*q))) return 0;
    if (*p == '\0') return 1;
  }
}

int JkStrcmp(const char* a, const char* b) {
  const int r = std::strcmp(Safe(a), Safe(b));
  // Reduces strcmp's result to exactly -1, 0 or 1.
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int JkStrcasecmp(const char* a, const char* b) { return JkStrSameI(a, b); }

int JkStrlen(const char* s) {
  int count = 0;
  // One count for each character step, so "aé" gives 2 here and 3 from JkStrByteLen.
  for (const char* p = Safe(s); *p; p += jkutf8::CharLen(p)) ++count;
  return count;
}

int JkStrByteLen(const char* s) { return static_cast<int>(std::strlen(Safe(s))); }

const char* JkStrchr(const char* s, int c) {
  if (!s) return nullptr;
  const int at = FindChar(s, c);
  return at < 0 ? nullptr : s + at;
}

char* JkStrchr(char* s, int c) { return const_cast<char*>(JkStrchr(static_cast<const char*>(s), c)); }

const char* JkStrstr(const char* s, const char* sub) {
  if (!s) return nullptr;
  const int at = FindAligned(s, Safe(sub));
  return at < 0 ? nullptr : s + at;
}

char* JkStrstr(char* s, const char* sub) { return const_cast<char*>(JkStrstr(static_cast<const char*>(s), sub)); }

int JkStrFind(const char* s, const char* sub) { return s ? FindAligned(s, Safe(sub)) : kJkStrNotFound; }

int JkStrLastChar(const char* s) {
  const char* p = Safe(s);
  if (!*p) return 0;
  const char* end = p + std::strlen(p);
  // UTF-8 is walked from the start up to the terminator, so the cost grows with the length of the
  // text.
  const char* last = JkStrPrev(p, end);
  return static_cast<int>(jkutf8::Decode(last, nullptr));
}

int JkStrIsSub(const char* s, const char* sub) { return (s && FindAligned(s, Safe(sub)) >= 0) ? 1 : 0; }

int JkStrMatch(const char* text, int count, const char* const* names) {
  if (!names || count < 1) return 0;
  for (int i = 0; i < count; ++i) {
    // Null entries are skipped but keep their place in the numbering. A null text matches an entry
    // that is "".
    if (names[i] && JkStrSame(text, names[i])) return i + 1;
  }
  return 0;
}

const char* JkStrMovePtr(const char* from, int c) { return JkStrchr(from, c); }

char* JkStrMovePtr(char* from, int c) { return JkStrchr(from, c); }

int JkStrIsBlank(const char* s) {
  for (const char* p = Safe(s); *p; ++p) {
    if (!IsBlankChar(static_cast<unsigned char>(*p))) return 0;
  }
  return 1;
}

int JkStrIsBlankW(const char16_t* s) {
  if (!s) return 1;
  for (; *s; ++s) {
    const char16_t c = *s;
    if (!(c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000 || c == 0x00A0)) return 0;
  }
  return 1;
}

int JkStrIsConst(const char* s) {
  // A decimal constant: blanks, optional sign, digits with at most one point
  // (at least one digit), an optional exponent, blanks. No hex, inf or nan.
  const char* p = Safe(s);
  while (IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  if (*p == '+' || *p == '-') ++p;
  // Counts digits on both sides of the point together, so "5." and ".5" are accepted while "."
  // alone is not.
  int digits = 0;
  while (*p >= '0' && *p <= '9') ++p, ++digits;
  if (*p == '.') {
    ++p;
    while (*p >= '0' && *p <= '9') ++p, ++digits;
  }
  if (digits == 0) return 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    // An exponent mark needs at least one digit after its optional sign: "1e" and "1e+" are
    // refused.
    if (!(*p >= '0' && *p <= '9')) return 0;
    while (*p >= '0' && *p <= '9') ++p;
  }
  while (IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  // Anything left over refuses the text; "1.2.3" stops at its second point.
  return *p == '\0' ? 1 : 0;
}

// The syntax is checked by hand first, because strtol alone would accept "12abc" as 12. A result
// of 0 means either the number 0 or not an integer, and the caller cannot tell which.
int JkStrIsInt(const char* s) {
  const char* p = Safe(s);
  while (IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  if (!(*p >= '0' && *p <= '9')) return 0;
  while (*p >= '0' && *p <= '9') ++p;
  while (IsBlankChar(static_cast<unsigned char>(*p))) ++p;
  if (*p != '\0') return 0;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would be
  // taken for a new one.
  errno = 0;
  const long v = std::strtol(start, nullptr, 10);
  // Where long is wider than int, strtol can succeed with a value no int holds; "3000000000" then
  // gives 0 through the INT_MAX test.
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) return 0;
  return static_cast<int>(v);
}

int JkIsdigit(int c) { return (c >= '0' && c <= '9') ? 1 : 0; }

int JkIsalpha(int c) { return ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ? 1 : 0; }

int JkIsalnum(int c) { return (JkIsdigit(c) || JkIsalpha(c)) ? 1 : 0; }

int JkIsCharSglByte(const char* text, int pos) {
  if (!text || pos < 0) return 0;
  // Walk from the start so that pos must be a character boundary.
  const char* p = text;
  int at = 0;
  while (at < pos) {
    const int n = jkutf8::CharLen(p);
    if (n == 0) return 0;
    p += n;
    at += n;
  }
  // The walk oversteps when pos is inside a character. For "aé" and pos 2, at goes 0, 1, 3, and 3
  // differs from 2, so the answer is 0.
  if (at != pos || *p == '\0') return 0;
  return (static_cast<unsigned char>(*p) < 0x80) ? 1 : 0;
}

// Only the low 8 bits of each argument count, so a negative value from a signed char works too.
// Lead 0x82 and trail 0xA0 give 0x82A0.
int JkCharDb2Sb(int lead, int trail, int* code) {
  if (!code) return JkCoreAlert(kJkCoreBadArgument, "JkCharDb2Sb");
  *code = ((lead & 0xFF) << 8) | (trail & 0xFF);
  return 0;
}

const char* JkStrPrev(const char* text, const char* pos) {
  if (!text || !pos || pos <= text) return text;
  // Step forward from the start: the last boundary before pos.
  const char* p = text;
  const char* prev = text;
  // For "aé" and pos at byte 3, p visits 0, 1 and 3, leaving prev at 1. A pos inside a character
  // gives that character's start, and the walk does not go beyond the terminator.
  while (p < pos && *p) {
    prev = p;
    p += jkutf8::CharLen(p);
  }
  return prev;
}

char* JkStrPrev(char* text, char* pos) {
  return const_cast<char*>(JkStrPrev(static_cast<const char*>(text), static_cast<const char*>(pos)));
}

const char* JkStrNext(const char* pos) {
  if (!pos) return pos;
  return pos + jkutf8::CharLen(pos);
}

char* JkStrNext(char* pos) { return const_cast<char*>(JkStrNext(static_cast<const char*>(pos))); }

// Finds the first non-blank, shortens the length from the right, then slides the rest to the
// front. Form feed and vertical tab count as blanks too, and a text of blanks only becomes "".
int JkStrRem(char* s) {
  if (!s) return JkCoreAlert(kJkCoreBadArgument, "JkStrRem");
  char* start = s;
  while (IsBlankChar(static_cast<unsigned char>(*start))) ++start;
  size_t n = std::strlen(start);
  while (n > 0 && IsBlankChar(static_cast<unsigned char>(start[n - 1]))) --n;
  std::memmove(s, start, n);
  s[n] = '\0';
  return 0;
}

int JkStrClean(char* s) {
  if (!s) return JkCoreAlert(kJkCoreBadArgument, "JkStrClean");
  char* w = s;
  // The write position never passes the read position, so filtering in place is sound.
  for (const char* r = s; *r; ++r) {
    const unsigned char c = static_cast<unsigned char>(*r);
    // Tabs, line ends and other blanks below 0x20 survive here; inside the text they stay, and at
    // its ends JkStrRem removes them.
    if (c < 0x20 && !IsBlankChar(c)) continue;
    if (c == 0x7F) continue;
    *w++ = *r;
  }
  *w = '\0';
  // Trimming comes last because a dropped control character can leave a blank at the edge: byte
  // 0x01 followed by " a" becomes " a", then "a".
  return JkStrRem(s);
}

int JkStrPad(char* s, int size, int width) {
  if (!s || size < 1 || !std::memchr(s, '\0', static_cast<size_t>(size)))
    return JkCoreAlert(kJkCoreBadArgument, "JkStrPad");
  int chars = JkStrlen(s);
  size_t len = std::strlen(s);
  // width counts characters while size counts bytes. "é" padded to width 3 takes 4 bytes plus the
  // terminator; with size 4 only one blank fits and the answer is 1.
  while (chars < width) {
    if (len + 1 >= static_cast<size_t>(size)) return 1;
    s[len++] = ' ';
    // The terminator is rewritten after each blank, so the early return also leaves a finished
    // text.
    s[len] = '\0';
    ++chars;
  }
  return 0;
}

int JkStrTrunc(char* s, int size) {
  if (!s || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrTrunc");
  // The text may be longer than size, but it must be terminated somewhere, since its full length
  // is measured first.
  const size_t len = std::strlen(s);
  if (len < static_cast<size_t>(size)) return 0;
  s[jkutf8::FitText(s, static_cast<int>(len > INT_MAX ? INT_MAX : len), size - 1)] = '\0';
  // A cut still answers 0, unlike JkStrCpy; the status does not tell whether the text was
  // shortened.
  return 0;
}

int JkStrTruncEnd(char* s, int size, int mark) {
  if (!s || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrTruncEnd");
  const size_t len = std::strlen(s);
  if (len < static_cast<size_t>(size)) return 0;
  std::string m;
  if (mark > 0) jkutf8::Append(m, static_cast<uint32_t>(mark));
  // Room for the text once the mark and the terminator are set aside. "very-long-name" with size
  // 14 and mark ~ leaves 12 bytes, giving "very-long-na~".
  const int room = size - 1 - static_cast<int>(m.size());
  // The mark alone does not fit: a three-byte mark with size 3 gives room -1, so the text is
  // emptied and 1 returned.
  if (room < 0) {
    s[0] = '\0';
    return 1;
  }
  const int keep = jkutf8::FitText(s, static_cast<int>(len > INT_MAX ? INT_MAX : len), room);
  std::memcpy(s + keep, m.data(), m.size());
  s[static_cast<size_t>(keep) + m.size()] = '\0';
  return 0;
}

char* JkStrDup(const char* s) {
  if (!s) return nullptr;
  const size_t n = std::strlen(s) + 1;
  char* p = nullptr;
  if (JkMemAlloc(n, &p) != 0) return nullptr;
  std::memcpy(p, s, n);
  return p;
}

namespace {

// text with old replaced by repl (all occurrences, or the first only).
std::string ReplaceAll(const char* text, const char* old, const char* repl, bool firstOnly) {
  std::string out;
  const size_t n = std::strlen(old);
  const char* p = text;
  bool done = false;
  while (*p) {
    // An empty old must be excluded: it would match everywhere and p would never advance.
    if (!done && n > 0 && std::strncmp(p, old, n) == 0) {
      out += repl;
      // Scanning goes on after the match in the source, so inserted text is not searched again.
      // Replacing "a" by "aa" in "aba" gives "aabaa" and ends.
      p += n;
      if (firstOnly) done = true;
      continue;
    }
    const int len = jkutf8::CharLen(p);
    out.append(p, static_cast<size_t>(len));
    p += len;
  }
  return out;
}

}  // namespace

int JkStrSub(const char* old, const char* repl, const char* text, char* out, int size) {
  try {
    if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrSub");
    // The whole result is built before out is written, so out may share memory with text, old or
    // repl.
    const std::string r = ReplaceAll(Safe(text), Safe(old), Safe(repl), false);
    return CopyBounded(out, size, r.c_str(), r.size());
  } catch (...) {
    return JkCoreCaught("JkStrSub");
  }
}

// Shared body of the two replace calls; op is the public name that appears in the alert. buf must
// already hold a terminated text within size bytes.
static int ReplaceInPlace(const char* op, char* buf, int size, const char* old, const char* repl, bool firstOnly) {
  try {
    if (!buf || size < 1 || !std::memchr(buf, '\0', static_cast<size_t>(size)))
      return JkCoreAlert(kJkCoreBadArgument, op);
    const std::string r = ReplaceAll(buf, Safe(old), Safe(repl), firstOnly);
    // The size is checked before anything is written, which is what leaves buf unchanged on this
    // return. It is an answer, so nothing is logged.
    if (r.size() + 1 > static_cast<size_t>(size)) return 1;
    std::memcpy(buf, r.c_str(), r.size() + 1);
    return 0;
  } catch (...) {
    return JkCoreCaught(op);
  }
}

int JkStrReplaceSub(char* buf, int size, const char* old, const char* repl) {
  return ReplaceInPlace("JkStrReplaceSub", buf, size, old, repl, false);
}

int JkStrReplaceSub2(char* buf, int size, const char* old, const char* repl) {
  return ReplaceInPlace("JkStrReplaceSub2", buf, size, old, repl, true);
}

namespace {

// The ASCII prefix of a wide text a number can be read from: at most 63
// units, stopping at the first unit outside ASCII.
std::string NumberPrefix(const char16_t* s) {
  std::string out;
  // A null s gives an empty prefix, which strtod and strtoll both read as 0.
  for (int i = 0; s && s[i] && s[i] < 0x80 && i < 63; ++i) out += static_cast<char>(s[i]);
  return out;
}

}  // namespace

double JkWtof(const char16_t* s) {
  const std::string a = NumberPrefix(s);
  return std::strtod(a.c_str(), nullptr);
}

int JkWtoi(const char16_t* s, int* overflow) {
  const std::string a = NumberPrefix(s);
  errno = 0;
  const long long v = std::strtoll(a.c_str(), nullptr, 10);
  // Catches values beyond long long through ERANGE and those beyond int through the range tests.
  const bool out = errno == ERANGE || v > INT_MAX || v < INT_MIN;
  if (overflow) *overflow = out ? 1 : 0;
  // On ERANGE strtoll returns its own lowest or highest value, so the sign of v still picks the
  // right bound. "-3000000000" gives INT_MIN with *overflow 1.
  if (out) return v < 0 ? INT_MIN : INT_MAX;
  return static_cast<int>(v);
}
