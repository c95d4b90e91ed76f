// The value text of a measure annotation: the number with its precision,
// prefix, suffix and reference parentheses, and the placeholders of custom
// texts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/JkMsg.h"
#include "disp/DispMsg.h"
#include "display/CdDispMeasure.h"

namespace {

constexpr double kAngZero = 1e-12;  // an angle this small reads "0.00"
constexpr int kPrecisionMax = 15;

bool IsAngular(int type) {
  return type == kCdMeasAng48 || type == kCdMeasAng52 || type == kCdMeasAng56 || type == kCdMeasAng60;
}
bool IsRadial(int type) { return type == kCdMeasRad31 || type == kCdMeasRad35 || type == kCdMeasRad39; }

std::string Msg(int n) {
  const char* s = JkMsg(JkDispMsgID(), n);
  return s ? s : "";
}

std::string Number(double v, int precision) {
  char buf[64];
  // printf treats a negative precision as left out and would print six decimals, so it is raised
  // to 0 first.
  const int p = precision < 0 ? 0 : (precision > kPrecisionMax ? kPrecisionMax : precision);
  std::snprintf(buf, sizeof buf, "%.*f", p, v);
  return buf;
}

// s into text within size bytes; a longer s is cut.
void Put(const std::string& s, char* text, int size) {
  // Keeps one byte for the terminator. The size must be at least 1, since size 0 would turn into a
  // huge limit in the cast; the public functions test this first.
  const size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  std::memcpy(text, s.data(), n);
  text[n] = '\0';
}

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

int CdDispValFmtUnit(char* text, int size, int precision, int isAngle, double value, double unitDiv) {
  if (!text || size < 1 || (!isAngle && unitDiv == 0.0)) return 1;
  std::string s(text, strnlen(text, static_cast<size_t>(size)));
  // Only a tag at the very end is replaced; a text without one is left as it is and still counts
  // as success.
  if (!EndsWith(s, kCdMeasureValTag)) return 0;
  s.resize(s.size() - std::strlen(kCdMeasureValTag));
  s += Number(isAngle ? value : value / unitDiv, precision);
  if (isAngle) s += Msg(kDispMsgDegree);
  Put(s, text, size);
  return 0;
}

int CdDispValFmtSym(char* text, int size) {
  if (!text || size < 1) return 1;
  std::string s(text, strnlen(text, static_cast<size_t>(size)));
  const std::string sym = Msg(kDispMsgDiameter);
  const size_t tagLen = std::strlen(kCdMeasureSymTag);
  // The search goes on behind the inserted symbol, so the loop ends even if the symbol text itself
  // held the tag.
  for (size_t at = s.find(kCdMeasureSymTag); at != std::string::npos; at = s.find(kCdMeasureSymTag, at + sym.size()))
    s.replace(at, tagLen, sym);
  Put(s, text, size);
  return 0;
}

int CdDispValText(int type, int precision, int ref, double value, double unitDiv, const char* custom, char* out,
                  int size) {
  if (!out || size < 1) return 1;
  const bool angular = IsAngular(type);
  if (custom && custom[0]) {
    // The formatters work in place, so the custom text is copied first, and a tag cut off by size
    // is not replaced. Prefix and reference parentheses are not added on this path.
    Put(custom, out, size);
    if (CdDispValFmtUnit(out, size, precision, angular ? 1 : 0, value, unitDiv) != 0) return 1;
    return CdDispValFmtSym(out, size);
  }
  if (!angular && unitDiv == 0.0) return 1;
  const double v = angular ? value : value / unitDiv;
  // The tiny-angle case ignores the precision: 1e-13 at precision 4 reads "0.00", not "0.0000".
  std::string num = angular && std::fabs(v) < kAngZero ? Number(0.0, 2) : Number(v, precision);
  if (IsRadial(type))
    num = "R" + num;
  else if (type == kCdMeasDiameter)
    num = Msg(kDispMsgDiameter) + num;
  else if (type == kCdMeasArc)
    num = Msg(kDispMsgArc) + num;
  // The parentheses go around the prefix but not the degree sign: a reference radius of 5 at
  // precision 1 reads "(R5.0)", while a reference angle of 30 at precision 0 reads "(30)" followed
  // by the sign.
  if (ref) num = "(" + num + ")";
  if (angular) num += Msg(kDispMsgDegree);
  Put(num, out, size);
  return 0;
}
