// Number formatting: the pattern and the dimension attributes give the
// decimals, the zero rules and whether the unit shows; the unit kind gives the
// conversion and the unit text.
#include "dimeval/CdNumFormat.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "access/CdVersion.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"
#include "settings/CdUnit.h"

namespace {

constexpr int kMaxDecimals = 15;
constexpr int kLegacyVersion = 2100;
constexpr double kLbPerKg = 2.204622;
constexpr double kLbIn3PerKgM3 = 3.6127e-05;
constexpr double kLbIn2PerKgMm2 = 0.0034171144;

int CurDimType() {
  try {
    return YeDimenPubVars::get(JgOm).curDimType;
  } catch (...) {
    return 0;
  }
}

bool IsAngularType(int t) { return (t >= 48 && t <= 63) || t == 74 || t == -3; }

int ClampDecimals(long n) { return n > kMaxDecimals ? kMaxDecimals : static_cast<int>(n); }

// The unit of the table with this kind and id, looked up without a report.
const JsCfUnit* TableUnit(int kind, int id) {
  const int n = JgCfCnt < kJgCfMax ? JgCfCnt : kJgCfMax;
  for (int i = 0; i < n; ++i)
    if (JgCf[i].kind == kind && JgCf[i].id == id) return &JgCf[i];
  return nullptr;
}

// Divides by a current factor; one of 0 or less leaves the value.
double Over(double value, double factor) { return factor > 0.0 ? value / factor : value; }

// Trailing zeros of a text with a unit: the zeros and one '.' before the first
// blank go, the blank and the unit move down; a text that then starts with the
// blank gets a "0" in front.
void TrimUnitText(std::string& s) {
  const size_t blank = s.find(' ');
  size_t end = blank;
  while (end > 0 && s[end - 1] == '0') --end;
  if (end > 0 && s[end - 1] == '.') --end;
  s.erase(end, blank - end);
  if (!s.empty() && s[0] == ' ') s.insert(0, "0");
}

void TrimBareText(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s.empty()) s = "0";
}

}  // namespace

void CdNumFormat(double value, int kind, int8_t unit, const char* pattern, char* out, int outSize) {
  if (!out || outSize < 1) return;
  out[0] = '\0';
  int decimals = -1;
  int zero = -1;
  int show = 1;
  const int t = CurDimType();
  if (pattern && *pattern) {
    const size_t len = std::strlen(pattern);
    show = (pattern[len - 1] == 'u' || pattern[len - 1] == 'U') ? 2 : 0;
    if (const char* dot = std::strchr(pattern, '.')) {
      if (dot != pattern && dot[-1] == '0') zero = 2;
      if (std::isdigit(static_cast<unsigned char>(dot[1]))) decimals = ClampDecimals(std::strtol(dot + 1, nullptr, 10));
    }
  }
  if (t != 0) {
    const JsDimAttr& a = JgCdDimAttr;
    if (decimals == -1) {
      const int p = IsAngularType(t) ? a.angPrecision : a.precision;
      decimals = p < 0 ? -1 : ClampDecimals(p);
    }
    if (zero == -1)
      zero = a.zeroSupp;
    else if (zero == 2 && (a.zeroSupp == 3 || a.zeroSupp == 4))
      zero = 4;
    if (show != 2) show = (a.unitShow == 1 || a.unitShow == 3) ? 1 : 0;
  }
  const std::string numFmt = decimals >= 0 ? "%." + std::to_string(decimals) + "lf" : "%g";
  std::string fmt = numFmt;
  const bool kindHasUnit = kind >= 2 && kind <= 8;
  if (show != 0 && kindHasUnit) fmt += " %s";

  std::string text(64, '\0');
  const auto print = [&](const std::string& f, double v, const char* a1, const char* a2) {
    int n = std::snprintf(text.data(), text.size(), f.c_str(), v, a1, a2);
    if (n >= static_cast<int>(text.size())) {
      text.assign(static_cast<size_t>(n) + 1, '\0');
      n = std::snprintf(text.data(), text.size(), f.c_str(), v, a1, a2);
    }
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  };
  bool bare = !kindHasUnit;
  bool done = false;

  if (unit >= 0) {
    const JsCfUnit* u = kind < 2 ? nullptr : TableUnit(kind, unit);
    const bool found = kind < 2 || u;
    if (found && t == 0 && show != 0) {
      const char* name = u ? u->name : "";
      if (*name)
        print(fmt, value, name, "");
      else {
        print(numFmt, value, "", "");
        bare = true;
      }
      done = true;
    } else if (found && u) {
      value *= kind == 5 ? u->factor * 1e9 : u->factor;
    }
  }

  if (!done) {
    const bool outside = t == 0;
    const bool legacy = CdVersionLessThan(kLegacyVersion) != 0;
    const double lin = JgCfLin.factor;
    const double mass = JgCfMass.factor;
    // The fixed units outside a dimension: metric as stored, else converted.
    const auto fixedUnit = [&](const char* metric, double factor, const char* other) {
      if (CdCfIsMetric())
        print(fmt, value, metric, "");
      else
        print(fmt, value * factor, other, "");
    };
    switch (kind) {
      case 2: print(fmt, Over(value, lin), JgCfLin.name, ""); break;
      case 3: print(fmt, value, "deg", ""); break;
      case 4:
        if (outside && legacy) {
          fixedUnit("kg", kLbPerKg, "lb");
        } else {
          print(fmt, Over(value, mass), JgCfMass.name, "");
        }
        break;
      case 5:
        if (outside && legacy) {
          fixedUnit("kg/m3", kLbIn3PerKgM3, "lb/in3");
        } else {
          print(show != 0 ? fmt + "/%s3" : fmt, Over(value * lin * lin * lin, mass), JgCfMass.name, JgCfLin.name);
        }
        break;
      case 6: print(show != 0 ? fmt + "2" : fmt, Over(value, lin * lin), JgCfLin.name, ""); break;
      case 7: print(show != 0 ? fmt + "3" : fmt, Over(value, lin * lin * lin), JgCfLin.name, ""); break;
      case 8:
        if (outside) {
          fixedUnit("kg*mm2", kLbIn2PerKgMm2, "lb*in2");
        } else {
          print(show != 0 ? fmt + "*%s2" : fmt, Over(value, mass * lin * lin), JgCfMass.name, JgCfLin.name);
        }
        break;
      default: print(fmt, value, "", ""); break;
    }
  }

  if (zero > 1) {
    if ((zero == 2 || zero == 4) && text.size() > 2 && text[0] == '0' && text[1] != ' ') text.erase(0, 1);
    if ((zero == 3 || zero == 4) && decimals > 0) {
      // A text whose unit is not shown has no blank: its zeros go as a bare one's.
      if (bare || text.find(' ') == std::string::npos)
        TrimBareText(text);
      else
        TrimUnitText(text);
    }
  }
  const size_t n = text.size() < static_cast<size_t>(outSize) ? text.size() : static_cast<size_t>(outSize) - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}
