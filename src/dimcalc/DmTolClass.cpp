// The tolerance-class table file and the lookups of zones and fits in it.
#include "dimcalc/DmTolClass.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/JkNumeric.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr int kPathSize = 256;
constexpr int kT1Rows = 21, kT1Cols = 21;
constexpr int kT2Rows = 25, kT2Cols = 39;
constexpr int kT3Cols = 12;
constexpr double kEps = 1e-12;
constexpr double kSmallMax = 500.0;
constexpr double kLargeMax = 3150.0;
constexpr int kClassTextMax = 128;  // a class text this long or longer is no class
constexpr int kGradeMin = 1, kGradeMax = 13;
constexpr int kGMm = 14;             // table 1 columns from here hold millimetres
constexpr int kTokenMax = 64;        // a number of the file longer than this is no number
constexpr double kM6Special = -9.0;  // ES of M6 above 250 up to 315 mm

// The two-letter zones of the tables; jS reads as the plain j.
const char* const kPairs[] = {"JS", "Js", "js", "jS", "CD", "EF", "FG", "ZA",
                              "ZB", "ZC", "cd", "ef", "fg", "za", "zb", "zc"};

bool KnownPair(const char* z) {
  for (const char* p : kPairs) {
    if (std::strcmp(p, z) == 0) return true;
  }
  return false;
}

// The table file, opened for reading, closed on every path.
class TolFile {
 public:
  TolFile() {
    char path[kPathSize];
    JkStrCpy(path, kDmTolFileName, sizeof path);
    if (JkPathFindIn(path, sizeof path, kDmTolFolder, 1) == 0) return;
    f_ = std::fopen(path, "r");
  }
  ~TolFile() {
    if (f_) std::fclose(f_);
  }
  TolFile(const TolFile&) = delete;
  TolFile& operator=(const TolFile&) = delete;
  bool open() const { return f_ != nullptr; }

  // The next whitespace-separated word as a decimal number.
  bool Num(double* v) {
    int c = std::fgetc(f_);
    while (c != EOF && std::isspace(c)) c = std::fgetc(f_);
    char word[kTokenMax + 1];
    int n = 0;
    while (c != EOF && !std::isspace(c)) {
      if (n == kTokenMax) return false;
      word[n++] = static_cast<char>(c);
      c = std::fgetc(f_);
    }
    if (c != EOF) std::ungetc(c, f_);
    word[n] = '\0';
    if (n == 0 || !JkStrIsConst(word)) return false;
    *v = std::strtod(word, nullptr);
    return std::isfinite(*v);
  }
  bool Row(int n, double* row) {
    for (int i = 0; i < n; ++i) {
      if (!Num(&row[i])) return false;
    }
    return true;
  }
  // The rest of the line that holds the last number read.
  void RestOfLine() {
    int c = std::fgetc(f_);
    while (c != EOF && c != '\n') c = std::fgetc(f_);
  }
  // A header line, however long: there must be one, and it must hold a
  // word that is no number (a row of numbers where a header belongs means
  // the header is missing).
  bool Header() {
    std::string line;
    int c = std::fgetc(f_);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
      if (line.size() < kClassTextMax) line.push_back(static_cast<char>(c));
      c = std::fgetc(f_);
    }
    bool words = false, text = false;
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      size_t j = i;
      while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
      if (j > i) {
        words = true;
        if (!JkStrIsConst(line.substr(i, j - i).c_str())) text = true;
      }
      i = j;
    }
    return text || !words;
  }

 private:
  FILE* f_ = nullptr;
};

// Reads header 1 and table 1, stopping at the row of the size (or the last
// row), and IT of column g in micrometres; then the rest of table 1, its
// line end and the next header.
bool ReadGrades(TolFile& f, int g, double nominal, double* it) {
  if (!f.Header()) return false;
  double row[kT1Cols];
  int rows = 0;
  while (rows < kT1Rows) {
    if (!f.Row(kT1Cols, row)) return false;
    ++rows;
    if (nominal <= row[0] + kEps) break;
  }
  *it = row[g] * (g >= kGMm ? 1000.0 : 1.0);
  double skip[kT1Cols];
  for (; rows < kT1Rows; ++rows) {
    if (!f.Row(kT1Cols, skip)) return false;
  }
  f.RestOfLine();
  return f.Header();
}

bool IsHole(char c) { return c >= 'A' && c <= 'Z'; }

void Symmetric(int g, double it, double* up, double* lo) {
  double half = it / 2.0;
  if (g >= 9 && g <= 13 && std::fmod(it, 2.0) != 0.0) half = (it - 1.0) / 2.0;
  *up = half;
  *lo = -half;
}

// The zone of one or two letters up to 500 mm from its table 2 row; the
// deviations in micrometres.
int ZoneSmall(int g, const char* z, double nominal, double it, const double* row, double* up, double* lo) {
  const char l = z[0], l2 = z[1];
  const double delta = g >= 6 && g <= 10 ? row[28 + g] : 0.0;
  const double deltaP = g >= 5 && g <= 9 ? delta : 0.0;  // the P to ZC zones
  auto pair = [&](bool hole, double fixed) {             // EI or es of the first letters
    if (hole) {
      *lo = fixed;
      *up = fixed + it;
    } else {
      *up = fixed;
      *lo = fixed - it;
    }
    return kDmTolOk;
  };
  auto upperFixed = [&](bool hole, double fixed) {  // ES or ei of the later letters
    if (hole) {
      *up = fixed;
      *lo = fixed - it;
    } else {
      *lo = fixed;
      *up = fixed + it;
    }
    return kDmTolOk;
  };
  const bool hole = IsHole(l);
  const double s = hole ? 1.0 : -1.0;  // shafts take the columns with the sign turned
  // CD, EF and FG (up to 10 mm) or C, E and F.
  auto twoLetters = [&](int twoCol, int oneCol) -> int {
    if (!l2) return pair(hole, s * row[oneCol]);
    if (nominal > 10.0 + kEps) return kDmTolBadSize;
    return pair(hole, s * row[twoCol]);
  };
  switch (hole ? l : static_cast<char>(l - 'a' + 'A')) {
    case 'A':
    case 'B':
      if (nominal < 1.0) return kDmTolBadSize;
      return pair(hole, s * row[l == 'A' || l == 'a' ? 1 : 2]);
    case 'C': return twoLetters(4, 3);
    case 'D': return pair(hole, s * row[5]);
    case 'E': return twoLetters(7, 6);
    case 'F': return twoLetters(9, 8);
    case 'G': return pair(hole, s * row[10]);
    case 'H': return pair(hole, s * row[11]);
    case 'J': {
      if (l2 == 's' || (hole && l2 == 'S')) {
        Symmetric(g, it, up, lo);
        return kDmTolOk;
      }
      if (hole) return upperFixed(true, g == 8 ? row[13] : g == 9 ? row[15] : g == 10 ? row[17] : 0.0);
      if (g == 7 || g == 8) return upperFixed(false, -row[12]);
      if (g == 9) return upperFixed(false, -row[14]);
      if (g == 10) {
        if (nominal > 3.0 + kEps) return kDmTolBadSize;
        return upperFixed(false, -row[16]);
      }
      return upperFixed(false, 0.0);
    }
    case 'K':
      if (!hole) return upperFixed(false, g >= 6 && g <= 9 ? -row[18] : 0.0);
      if (g < 5) return upperFixed(true, row[18]);
      if (g > 10) {
        if (nominal > 3.0 + kEps) return kDmTolBadSize;
        return upperFixed(true, 0.0);
      }
      return upperFixed(true, row[18] + delta);
    case 'M':
      if (!hole) return upperFixed(false, -row[19]);
      if (g < 5 || g > 10) return upperFixed(true, row[19]);
      if (g == 8 && nominal > 250.0 && nominal <= 315.0 + kEps) return upperFixed(true, kM6Special);
      return upperFixed(true, row[19] + delta);
    case 'N':
      if (!hole) return upperFixed(false, -row[20]);
      if (g < 5) return upperFixed(true, row[20]);
      if (g > 10) {
        if (nominal < 1.0) return kDmTolBadSize;
        return upperFixed(true, nominal <= 3.0 + kEps ? -4.0 : 0.0);
      }
      return upperFixed(true, row[20] + delta);
    case 'P': return upperFixed(hole, hole ? row[21] + deltaP : -row[21]);
    case 'R': return upperFixed(hole, hole ? row[22] + deltaP : -row[22]);
    case 'S': return upperFixed(hole, hole ? row[23] + deltaP : -row[23]);
    case 'U': return upperFixed(hole, hole ? row[25] + deltaP : -row[25]);
    case 'X': return upperFixed(hole, hole ? row[27] + deltaP : -row[27]);
    case 'T':
      if (nominal <= 24.0 + kEps) return kDmTolBadSize;
      return upperFixed(hole, hole ? row[24] + deltaP : -row[24]);
    case 'V':
      if (nominal <= 14.0 + kEps) return kDmTolBadSize;
      return upperFixed(hole, hole ? row[26] + deltaP : -row[26]);
    case 'Y':
      if (nominal <= 18.0 + kEps) return kDmTolBadSize;
      return upperFixed(hole, hole ? row[28] + deltaP : -row[28]);
    case 'Z': {
      const char c2 = hole ? l2 : static_cast<char>(l2 ? l2 - 'a' + 'A' : 0);
      const int col = c2 == 'A' ? 30 : c2 == 'B' ? 31 : c2 == 'C' ? 32 : 29;
      return upperFixed(hole, hole ? row[col] + deltaP : -row[col]);
    }
    default: return kDmTolBadClass;
  }
}

// The zone above 500 mm from its table 3 row; micrometres.
int ZoneLarge(int g, const char* z, double it, const double* row, double* up, double* lo) {
  const char l = z[0], l2 = z[1];
  if (l < 'D' || l > 'u') return kDmTolBadClass;
  if (l == 'J' || l == 'j') {
    if (l2 == 's' || (l == 'J' && l2 == 'S')) {
      Symmetric(g, it, up, lo);
      return kDmTolOk;
    }
    return kDmTolBadSize;
  }
  const char* holes = std::strchr("DEFGHKMNPRSTU", l);
  const char* shafts = std::strchr("defghkmnprstu", l);
  if (!holes && !shafts) return kDmTolBadClass;
  if (l2) return kDmTolBadSize;  // the two-letter zones end at 10 mm
  const char u = IsHole(l) ? l : static_cast<char>(l - 'a' + 'A');
  const char* firsts = "DEFG";
  const char* lasts = "MNPRSTU";
  double v = 0.0;
  bool first = true;  // a zone of D to H: EI (es) fixed; else ES (ei)
  if (const char* p = std::strchr(firsts, u))
    v = row[1 + (p - firsts)];
  else if (u == 'H')
    v = 0.0;
  else if (u == 'K')
    first = false;
  else if (const char* q = std::strchr(lasts, u)) {
    v = row[5 + (q - lasts)];
    first = false;
  }
  if (IsHole(l)) {
    if (first) {
      *lo = v;
      *up = v + it;
    } else {
      *up = v;
      *lo = v - it;
    }
  } else if (first) {
    *up = -v;
    *lo = -v - it;
  } else {
    *lo = -v;
    *up = -v + it;
  }
  return kDmTolOk;
}

// One letter, or a two-letter zone of the tables.
bool Letters(const char* z) {
  if (!z || z[0] == '\0') return false;
  const size_t n = strnlen(z, 3);
  return n == 1 || (n == 2 && KnownPair(z));
}

// Both deviations in millimetres, a zero as +0.0.
void Out(double up, double lo, double* upper, double* lower) {
  up /= 1000.0;
  lo /= 1000.0;
  *upper = up == 0.0 ? 0.0 : up;
  *lower = lo == 0.0 ? 0.0 : lo;
}

int ZoneGet(bool large, int g, const char* z, double nominal, double* upper, double* lower) {
  if (!upper || !lower) return DimenErrLog(kDimenErrNullArg, large ? "dmTolZoneGetLarge" : "dmTolZoneGet");
  *upper = *lower = 0.0;
  if (!Letters(z) || g < kGradeMin + 2 || g > kGradeMax + 2) return kDmTolBadClass;
  if (std::isnan(nominal)) return kDmTolBadSize;
  if (large ? (nominal <= kSmallMax || nominal > kLargeMax + kEps) : (nominal < 0.0 || nominal > kSmallMax + kEps))
    return kDmTolBadSize;
  TolFile f;
  if (!f.open()) return kDmTolNoFile;
  double it = 0.0;
  if (!ReadGrades(f, g, nominal, &it)) return kDmTolNoFile;
  double row[kT2Cols];
  double up = 0.0, lo = 0.0;
  int st = kDmTolOk;
  if (!large) {
    for (int rows = 0; rows < kT2Rows; ++rows) {
      if (!f.Row(kT2Cols, row)) return kDmTolNoFile;
      if (nominal <= row[0] + kEps) break;
    }
    st = ZoneSmall(g, z, nominal, it, row, &up, &lo);
  } else {
    for (int rows = 0; rows < kT2Rows; ++rows) {
      if (!f.Row(kT2Cols, row)) return kDmTolNoFile;
    }
    f.RestOfLine();
    if (!f.Header()) return kDmTolNoFile;
    double row3[kT3Cols];
    do {
      if (!f.Row(kT3Cols, row3)) return kDmTolNoFile;
    } while (nominal > row3[0] + kEps);
    st = ZoneLarge(g, z, it, row3, &up, &lo);
  }
  if (st != kDmTolOk) return st;
  Out(up, lo, upper, lower);
  return kDmTolOk;
}

// Splits a class text at its first digit into the letters of a zone and
// its grade.
bool ParseClass(const char* text, char z[3], int* grade) {
  if (strnlen(text, kClassTextMax) >= static_cast<size_t>(kClassTextMax)) return false;
  const char* digit = text;
  while (*digit && !(*digit >= '0' && *digit <= '9')) ++digit;
  if (!*digit) return false;
  const size_t n = static_cast<size_t>(digit - text);
  if (n < 1 || n > 2) return false;
  z[0] = text[0];
  z[1] = n == 2 ? text[1] : '\0';
  z[2] = '\0';
  if (n == 2) {
    if (!KnownPair(z)) return false;
    if (std::strcmp(z, "jS") == 0) z[1] = '\0';  // the plain j zone
  }
  errno = 0;
  char* end = nullptr;
  const long g = std::strtol(digit, &end, 10);
  if (errno != 0 || !end || *end != '\0' || g < kGradeMin || g > kGradeMax) return false;
  *grade = static_cast<int>(g);
  return true;
}

}  // namespace

int dmTolZoneGet(int g, const char* letters, double nominal, double* upper, double* lower) {
  try {
    return ZoneGet(false, g, letters, nominal, upper, lower);
  } catch (...) {
    DimenErrCaught("dmTolZoneGet");
    if (upper && lower) *upper = *lower = 0.0;
    return kDmTolNoFile;
  }
}

int dmTolZoneGetLarge(int g, const char* letters, double nominal, double* upper, double* lower) {
  try {
    return ZoneGet(true, g, letters, nominal, upper, lower);
  } catch (...) {
    DimenErrCaught("dmTolZoneGetLarge");
    if (upper && lower) *upper = *lower = 0.0;
    return kDmTolNoFile;
  }
}

int dmTolFitGet(int g1, int g2, const char* letters1, const char* letters2, double nominal, double* upper,
                double* lower) {
  if (!upper || !lower) return DimenErrLog(kDimenErrNullArg, "dmTolFitGet");
  *upper = *lower = 0.0;
  bool large = false;
  if (nominal >= 0.0 && nominal <= kSmallMax + kEps)
    large = false;
  else if (nominal > kSmallMax && nominal <= kLargeMax + kEps)
    large = true;
  else
    return kDmTolBadSize;
  double hu = 0.0, hl = 0.0, su = 0.0, sl = 0.0;
  auto zone = large ? dmTolZoneGetLarge : dmTolZoneGet;
  if (const int st = zone(g1, letters1, nominal, &hu, &hl); st != kDmTolOk) return st;
  if (const int st = zone(g2, letters2, nominal, &su, &sl); st != kDmTolOk) return st;
  const double up = hu - sl, lo = hl - su;
  *upper = up == 0.0 ? 0.0 : up;
  *lower = lo == 0.0 ? 0.0 : lo;
  return kDmTolOk;
}

int dmToleranceGet(const char* class1, const char* class2, double nominal, double* upper, double* lower) {
  if (!upper || !lower) return DimenErrLog(kDimenErrNullArg, "dmToleranceGet");
  *upper = *lower = 0.0;
  const char* c1 = class1 ? class1 : "";
  const char* c2 = class2 ? class2 : "";
  if (std::isnan(nominal) || JkDoubleGreaterThan(nominal, kLargeMax) || JkDoubleLessThan(nominal, 0.0))
    return kDmTolBadSize;
  char z1[3], z2[3];
  int g1 = 0, g2 = 0;
  if (*c1 && *c2) {
    if (!ParseClass(c1, z1, &g1) || !ParseClass(c2, z2, &g2)) return kDmTolBadClass;
    return dmTolFitGet(g1 + 2, g2 + 2, z1, z2, nominal, upper, lower);
  }
  const char* one = *c1 ? c1 : c2;
  if (!*one || !ParseClass(one, z1, &g1)) return kDmTolBadClass;
  return nominal > kSmallMax ? dmTolZoneGetLarge(g1 + 2, z1, nominal, upper, lower)
                             : dmTolZoneGet(g1 + 2, z1, nominal, upper, lower);
}
