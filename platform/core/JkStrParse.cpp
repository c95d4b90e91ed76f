// Field splitting, numbers as text and label lines.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"
#include "core/JkUtf8.h"

namespace {

// Splits text into fixed-size fields, turns numbers into text and lays out label lines. The sized
// JkStrParse variants go through ParseFixed to JkStrParse, which finds the end of a field with
// IsSep and copies the field into its row of the caller's array. JkStrDbl and JkStrInt write to a
// caller's buffer; their overloads that return a pointer run the same code on a per-thread ring
// buffer. A null or zero-sized output is reported through JkCoreAlert.
bool IsSep(const char* p, const char* seps, int* len) {
  // Separators are whole characters of seps.
  const int n = jkutf8::CharLen(p);
  *len = n;
  for (const char* s = seps; *s; s += jkutf8::CharLen(s)) {
    const int m = jkutf8::CharLen(s);
    if (m == n && std::strncmp(p, s, static_cast<size_t>(n)) == 0) return true;
  }
  return false;
}

template <int N>
int ParseFixed(const char* text, const char* seps, int maxFields, char (*fields)[N], int* count, bool clean) {
  // The rows lie back to back, so with field size N row i starts at byte i * N. A null array is
  // passed on as null for JkStrParse to reject.
  const int st = JkStrParse(text, seps, maxFields, N, fields ? &fields[0][0] : nullptr, count);
  if (clean && fields && count) {
    for (int i = 0; i < *count; ++i) JkStrRem(fields[i]);
  }
  return st;
}

// The next of 16 rotating per-thread buffers of Width bytes, so that a few
// returned texts can be used together (e.g. as printf arguments).
template <int Width>
char* NextRingBuffer() {
  // Each Width has its own ring and counter, so JkStrInt results never overwrite JkStrDbl ones. A
  // returned text lasts until the 16th later call of the same Width on this thread.
  static thread_local char ring[16][Width];
  static thread_local int next = 0;
  char* out = ring[next];
  next = (next + 1) % 16;
  return out;
}

}  // namespace

int JkStrParse(const char* text, const char* seps, int maxFields, int fieldSize, char* fields, int* count) {
  if (count) *count = 0;
  if (!fields || !count || maxFields < 1 || fieldSize < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrParse");
  const char* p = text ? text : "";
  const char* sepSet = seps ? seps : "";
  // Empty text has no field at all, while a text of one lone separator has two empty ones.
  if (*p == '\0') return 0;
  int status = 0;
  int n = 0;
  while (true) {
    // One field: up to the next separator or the end.
    const char* start = p;
    int sepLen = 0;
    while (*p && !IsSep(p, sepSet, &sepLen)) p += jkutf8::CharLen(p);
    // Tested only once a further field has begun, so exactly maxFields fields still give 0. With
    // room for 2 and ',' as separator, "a,b" gives 0; "a,b,c" keeps a and b and gives 1.
    if (n == maxFields) {
      status = 1;  // more fields than room
      break;
    }
    char* dst = fields + static_cast<size_t>(n) * static_cast<size_t>(fieldSize);
    const std::string field(start, static_cast<size_t>(p - start));
    if (JkStrCpy(dst, field.c_str(), fieldSize) != 0) status = 1;
    ++n;
    if (*p == '\0') break;
    p += sepLen;  // a separator at the very end opens one more empty field
  }
  *count = n;
  return status;
}

int JkStrParse80(const char* text, const char* seps, int maxFields, char (*fields)[80], int* count) {
  return ParseFixed<80>(text, seps, maxFields, fields, count, false);
}

int JkStrParse80_Clean(const char* text, const char* seps, int maxFields, char (*fields)[80], int* count) {
  return ParseFixed<80>(text, seps, maxFields, fields, count, true);
}

int JkStrParse128(const char* text, const char* seps, int maxFields, char (*fields)[128], int* count) {
  return ParseFixed<128>(text, seps, maxFields, fields, count, false);
}

int JkStrParse256(const char* text, const char* seps, int maxFields, char (*fields)[256], int* count) {
  return ParseFixed<256>(text, seps, maxFields, fields, count, false);
}

int JkStrDbl(double value, char* out, int size) {
  if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrDbl");
  if (value == 0.0) value = 0.0;  // no "-0"
  char buf[64];
  // Takes the fewest digits, from 15 up, that read back as the same double: 0.1 stops at 15 as
  // "0.1", 0.1 + 0.2 needs 17. Infinities and NaN leave after one pass, as NaN would never compare
  // equal.
  for (int prec = 15; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, value);
    if (!std::isfinite(value) || std::strtod(buf, nullptr) == value) break;
  }
  return JkStrCpy(out, buf, size);
}

const char* JkStrDbl(double value) {
  char* out = NextRingBuffer<64>();
  JkStrDbl(value, out, 64);
  return out;
}

int JkStrInt(int value, char* out, int size) {
  if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrInt");
  return JkSprintf(out, size, "%d", value);
}

const char* JkStrInt(int value) {
  char* out = NextRingBuffer<16>();
  JkStrInt(value, out, 16);
  return out;
}

double JkRndDbl(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // Negative decimals round to a whole number too, not to tens. Halves go away from zero: 2.5
  // gives 3, -2.5 gives -3.
  if (decimals <= 0) return std::round(value);
  if (decimals > 15) decimals = 15;
  const double scale = std::pow(10.0, decimals);
  const double scaled = value * scale;
  // A huge value can overflow when scaled; it is returned as it came instead of as infinity.
  if (!std::isfinite(scaled)) return value;
  return std::round(scaled) / scale;
}

int JkStrFmtLbl(const char* label, int labelWidth, int indent, int value, int valueWidth, int size, char* out) {
  if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkStrFmtLbl");
  out[0] = '\0';
  std::string line(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
  line += label ? label : "";
  int chars = JkStrlen(line.c_str()) - (indent > 0 ? indent : 0);
  while (chars < labelWidth) {
    line += ' ';
    ++chars;
  }
  char num[32];
  // A width outside 1..19 becomes 1, which adds no padding and keeps the number within num. Label
  // "Tol", labelWidth 6, indent 2, value 7 and valueWidth 4 give two spaces, "Tol", three spaces,
  // then "   7".
  std::snprintf(num, sizeof num, "%*d", valueWidth > 0 && valueWidth < 20 ? valueWidth : 1, value);
  line += num;
  return JkStrCpy(out, line.c_str(), size);
}
