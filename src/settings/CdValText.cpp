// Values, coordinates and lists as text. They live beside the unit table
// because every length shown is divided by the current unit's factor.
#include "settings/CdValText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "disp/DispText.h"
#include "geom/GeomLength.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "settings/CdUnit.h"

namespace {

// The factor of the current unit; 1.0 before a unit is set, so that values
// show as stored rather than as infinities.
double Factor() { return JgCfLin.factor != 0.0 ? JgCfLin.factor : 1.0; }

// Shared guard of the text functions: true means the output is unusable and already logged under
// the caller's name op. A size of at least 1 leaves room for the terminator.
bool BadOut(const char* out, int size, const char* op) {
  if (out && size >= 1) return false;
  DbErrLog(kDbErrNullArg, op);
  return true;
}

// fmt must hold exactly one %s, which takes the current unit's name: "[%s^2]" with inches gives
// "[in^2]".
int UnitText(const char* fmt, char* out, int size, const char* op) {
  if (BadOut(out, size, op)) return 1;
  char unit[15];
  JkSprintf(unit, sizeof(unit), fmt, JgCfLin.name);
  JkStrCpy(out, unit, size);
  return 0;
}

// The coordinates of one point as text; convert divides by the unit factor
// and reads the weight after the coordinates when homogeneous.
void CoordText(bool convert, bool homogeneous, int dim, const double* c, char* out, int size) {
  int dec = 0;
  const double tol = diGetInqRetTol(&dec);
  double v[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < dim; ++i) {
    v[i] = convert ? c[i] / Factor() : c[i];
    // The tolerance is compared after the conversion, so it applies to the number as shown, not as
    // stored.
    if (std::fabs(v[i]) < tol) v[i] = 0.0;
  }
  if (homogeneous) {
    // The weight sits right after the coordinates, so c must hold dim + 1 values. It is not a
    // length and is never divided by the unit factor: in millimetres the 2D input 4, 6, 2 reads
    // "(2, 3) [2]".
    double w = c[dim];
    // A zero weight leaves the coordinates as they are instead of dividing
    // them into infinities.
    if (w != 0.0)
      for (int i = 0; i < dim; ++i) v[i] /= w;
    for (int i = 0; i < dim; ++i) CdValRound(&v[i]);
    // Rounded only after the divisions above, which need the weight at full precision.
    CdValRound(&w);
    if (dim == 2)
      JkSprintf(out, size, "(%.7g, %.7g) [%.7g]", v[0], v[1], w);
    else
      JkSprintf(out, size, "(%.7g, %.7g, %.7g) [%.7g]", v[0], v[1], v[2], w);
    return;
  }
  for (int i = 0; i < dim; ++i) CdValRound(&v[i]);
  if (dim == 2)
    JkSprintf(out, size, "(%.7g, %.7g)", v[0], v[1]);
  else
    JkSprintf(out, size, "(%.7g, %.7g, %.7g)", v[0], v[1], v[2]);
}

// Appends a line of n bytes (not terminated) to the growing text; the
// start of the new line, or null when memory runs out (text kept).
char* AppendLine(char** text, const char* line, size_t n) {
  const size_t old = *text ? std::strlen(*text) : 0;
  // An empty text gets no separator, so the result never starts with an added line feed. Appending
  // 3 bytes to "ab" needs 2 + 1 + 3 + 1 = 7 bytes.
  const size_t sep = old > 0 ? 1 : 0;
  const size_t need = old + sep + n + 1;
  // The resize works on a copy of the pointer, so *text changes only on success. The block may
  // move, which ends the life of line starts returned earlier; line must not point into *text
  // either.
  char* p = *text;
  if (JkMemResize(need, &p) != 0) return nullptr;
  *text = p;
  char* start = p + old;
  if (sep) *start++ = '\n';
  std::memcpy(start, line, n);
  start[n] = '\0';
  return start;
}

// Room left in a work line of cap bytes that holds len of them.
int Room(int cap, int len) { return cap - len; }

}  // namespace

void CdValRound(double* v) {
  // Infinity has to leave here: dividing it by ten never makes it smaller, and the digit loop
  // below would not end.
  if (!v || !std::isfinite(*v)) return;
  int dec = 0;
  const double tol = diGetInqRetTol(&dec);
  double m = std::fabs(*v);
  if (m < tol) {
    *v = 0.0;
    return;
  }
  int n = 0;
  // Counts the integer digits: 123.4 takes three divisions to reach 0.1234, so n is 3. The limit
  // lies just under 1 so that a value a hair below a power of ten counts like that power.
  while (m > 0.999999999999) {
    m /= 10.0;
    ++n;
  }
  // The texts are printed with %.7g, which shows at most 7 - n decimals. With dec 3, 12345.678 has
  // n = 5 and is kept, since only two decimals would show anyway.
  if (7 - n <= dec) return;
  char fmt[16];
  char text[128];
  // Rounds by printing and reading back: with dec 3 the format is "%.3lf", and 2.34567 becomes
  // "2.346" and then 2.346.
  std::snprintf(fmt, sizeof(fmt), "%%.%dlf", dec);
  std::snprintf(text, sizeof(text), fmt, *v);
  std::sscanf(text, "%lf", v);
}

int ConvValue2Str(int kind, double value, char* out, int size) {
  if (BadOut(out, size, "ConvValue2Str")) return 1;
  const double f = Factor();
  // Stays empty for the kinds shown without a unit, which selects the plain format at the end.
  char unit[15] = "";
  double v = value;
  switch (kind) {
    case 1: JkStrCpy(unit, "[deg]", sizeof(unit)); break;
    case 2:
      JkSprintf(unit, sizeof(unit), "[%s]", JgCfLin.name);
      v /= f;
      break;
    // Returns early: integers get neither unit conversion nor rounding to the display precision.
    case 3: JkSprintf(out, size, "%d", static_cast<int>(value)); return 0;
    case 5:
      JkSprintf(unit, sizeof(unit), "[%s^2]", JgCfLin.name);
      // The factor is applied once per power of length: with inches 1290.32 is divided by 645.16
      // and reads "2  [in^2]".
      v /= f * f;
      break;
    case 6: v /= f; break;
    case 7: v /= f * f; break;
    case 8:
      JkSprintf(unit, sizeof(unit), "[%s^4]", JgCfLin.name);
      v /= f * f * f * f;
      break;
    case 9: v /= f * f * f * f; break;
    case 10:
      JkSprintf(unit, sizeof(unit), "[%s^-1]", JgCfLin.name);
      // Curvature is one over a length, so it is multiplied: 0.1 per millimetre is 2.54 per inch.
      v *= f;
      break;
    case 15:
      JkSprintf(unit, sizeof(unit), "[%s^3]", JgCfLin.name);
      v /= f * f * f;
      break;
    case 16: v /= f * f * f; break;
    // Unlisted kinds, such as the 4 that GetStrListValue passes, are rounded but not converted.
    default: break;
  }
  CdValRound(&v);
  if (unit[0])
    JkSprintf(out, size, "%.7g  %s", v, unit);
  else
    JkSprintf(out, size, "%.7g", v);
  return 0;
}

int ConvCoord2Str(int homogeneous, int dim, const double* coords, char* out, int size) {
  if (BadOut(out, size, "ConvCoord2Str")) return 1;
  if (!coords || (dim != 2 && dim != 3)) return DbErrLog(kDbErrBadArg, "ConvCoord2Str");
  CoordText(true, homogeneous != 0, dim, coords, out, size);
  return 0;
}

int GetStrLenUnit(char* out, int size) { return UnitText("[%s]", out, size, "GetStrLenUnit"); }
int GetStrAreaUnit(char* out, int size) { return UnitText("[%s^2]", out, size, "GetStrAreaUnit"); }
int GetStrVolumeUnit(char* out, int size) { return UnitText("[%s^3]", out, size, "GetStrVolumeUnit"); }
int GetStr2DInertiaUnit(char* out, int size) { return UnitText("[%s^4]", out, size, "GetStr2DInertiaUnit"); }
int GetStrCurvatureUnit(char* out, int size) { return UnitText("[%s^-1]", out, size, "GetStrCurvatureUnit"); }

char* GetStrCombine(int indent, const char* label, const char* value, int column, char** text) {
  if (!text || !label) return nullptr;
  try {
    const size_t ind = static_cast<size_t>(std::max(indent, 0));
    const size_t head = ind + std::strlen(label);
    std::string line(ind, ' ');
    line += label;
    if (value) {
      // Indent 2 and a label of 6 characters make a head of 8, so column 12 adds 4 blanks. When
      // the head already reaches the column, the value follows with no blank between.
      if (column > 0 && head < static_cast<size_t>(column)) line.append(static_cast<size_t>(column) - head, ' ');
      line += value;
    }
    return AppendLine(text, line.data(), line.size());
  } catch (...) {
    DbErrCaught("GetStrCombine");
    return nullptr;
  }
}

char* GetStrLabel(int indent, const char* label, char** text) { return GetStrCombine(indent, label, nullptr, 0, text); }

char* GetStrValue(int indent, const char* label, int kind, double value, int column, char** text) {
  char v[64];
  // The result needs no test: the output is a local buffer, the one thing this call can refuse.
  ConvValue2Str(kind, value, v, sizeof(v));
  return GetStrCombine(indent, label, v, column, text);
}

char* GetStrCoord(int indent, const char* label, int homogeneous, int dim, const double* coords, int column,
                  char** text) {
  char v[128];
  if (ConvCoord2Str(homogeneous, dim, coords, v, sizeof(v)) != 0) return nullptr;
  return GetStrCombine(indent, label, v, column, text);
}

char* GetStrVector(int indent, const char* label, int dim, const double* comps, int column, char** text) {
  if (!comps || (dim != 2 && dim != 3)) {
    DbErrLog(kDbErrBadArg, "GetStrVector");
    return nullptr;
  }
  char v[128];
  // Components are not lengths in the current unit, so they are not converted, but tiny ones still
  // become 0 and the rest are rounded.
  CoordText(false, false, dim, comps, v, sizeof(v));
  return GetStrCombine(indent, label, v, column, text);
}

char* GetStrListCoord(int homogeneous, int dim, int count, const double* coords, int indent, char** text) {
  if (!text || count < 1) return nullptr;
  if (!coords || (dim != 2 && dim != 3)) {
    DbErrLog(kDbErrBadArg, "GetStrListCoord");
    return nullptr;
  }
  const int step = dim + (homogeneous ? 1 : 0);
  // The cap keeps the blanks and their terminator inside the 128 bytes of line.
  const int ind = std::clamp(indent, 0, 120);
  char* first = nullptr;
  size_t firstOff = 0;
  for (int i = 0; i < count; ++i) {
    char line[128];
    std::memset(line, ' ', static_cast<size_t>(ind));
    line[ind] = '\0';
    // Later lines open with two blanks, so the points line up under the first: "{ (1, 2)," is
    // followed by "  (3, 4) }".
    JkStrCat(line, i == 0 ? "{ " : "  ", sizeof(line));
    int len = static_cast<int>(std::strlen(line));
    CoordText(true, homogeneous != 0, dim, coords + static_cast<size_t>(i) * step, line + len, Room(128, len));
    JkStrCat(line, i + 1 < count ? "," : " }", sizeof(line));
    char* at = AppendLine(text, line, std::strlen(line));
    if (!at) return nullptr;
    // Kept as an offset, because later appends may move the block and leave a pointer dangling.
    if (i == 0) firstOff = static_cast<size_t>(at - *text);
  }
  first = *text + firstOff;
  return first;
}

char* GetStrListValue(int count, const double* values, int kind, int indent, int width, int group, char** text) {
  if (!text || count < 1) return nullptr;
  if (!values) {
    DbErrLog(kDbErrNullArg, "GetStrListValue");
    return nullptr;
  }
  // Unit kinds are mapped to 4 too, so a list never shows units or converted values.
  const int vkind = kind == 3 ? 3 : 4;
  // An indent that is negative or not less than width is dropped altogether.
  const int ind = (indent < 0 || indent >= width) ? 0 : std::min(indent, 120);
  const bool grouping = group > 1;
  size_t firstOff = 0;
  bool firstLine = true;
  int i = 0;
  while (i < count) {
    char line[128];
    std::memset(line, ' ', static_cast<size_t>(ind));
    line[ind] = '\0';
    JkStrCat(line, firstLine ? "{ " : "  ", sizeof(line));
    int closedAt = -1;    // length of the line just after its last ")"
    int closedNext = -1;  // the value after that group
    // Holds if the inner loop runs to its end, which also ends the outer loop.
    int next = count;
    for (int j = i; j < count; ++j) {
      int len = static_cast<int>(std::strlen(line));
      if (grouping && j % group == 0) JkStrCat(line, "( ", sizeof(line));
      len = static_cast<int>(std::strlen(line));
      ConvValue2Str(vkind, values[j], line + len, Room(128, len));
      if (grouping && (j % group == group - 1 || j + 1 == count)) {
        JkStrCat(line, ")", sizeof(line));
        closedAt = static_cast<int>(std::strlen(line));
        closedNext = j + 1;
      }
      JkStrCat(line, j + 1 < count ? ", " : " }", sizeof(line));
      // Tested after the value and its separator are in, and never for the last value, so a line
      // may run past the limit.
      if (j + 1 < count && static_cast<int>(std::strlen(line)) > width - 2) {
        next = j + 1;
        // Cuts back to the last complete group. With values 1 to 6, group 3 and width 20, the "4"
        // brings the length to 19, above 18; the line is cut to "{ ( 1, 2, 3)" and next is 3. If
        // no group has closed yet, the line breaks inside the group. Either way next is beyond i,
        // so the loop advances.
        if (grouping && closedAt > 0) {
          line[closedAt] = '\0';
          next = closedNext;
        }
        break;
      }
    }
    char* at = AppendLine(text, line, std::strlen(line));
    if (!at) return nullptr;
    if (firstLine) firstOff = static_cast<size_t>(at - *text);
    firstLine = false;
    i = next;
  }
  return *text + firstOff;
}

char* GetStrCrvLen(const JsGeomEnt* rec, int width) {
  if (!rec || !rec->crv) return nullptr;
  const double mm = JkCrvArcLenTot(rec->crv);
  if (mm < 0.0) return nullptr;
  const double f = Factor();
  double len = mm / f;
  // The limit is a stored length, so it is divided by f to compare with len in the current unit.
  if (std::fabs(len) < JgTolPoint * 0.0001 / f) len = 0.0;
  char num[32];
  char unit[10];
  JkSprintf(num, sizeof(num), "%.7g ", len);
  JkSprintf(unit, sizeof(unit), "[%s]", JgCfLin.name);
  const int nn = static_cast<int>(std::strlen(num));
  const int nu = static_cast<int>(std::strlen(unit));
  // A width too small for the text widens the block instead of cutting the text. With width 20,
  // "12.5 " and "[mm]" get 11 blanks between them, and the unit starts at index 16.
  const int total = std::max(nn + nu, width);
  char* out = nullptr;
  if (JkMemAlloc(static_cast<size_t>(total) + 1, &out) != 0) return nullptr;
  std::memcpy(out, num, static_cast<size_t>(nn));
  int at = nn;
  while (at < width - nu) out[at++] = ' ';
  // The extra byte copies the terminator of unit.
  std::memcpy(out + at, unit, static_cast<size_t>(nu) + 1);
  return out;
}

int CdInqPrintStr(FILE* fp, char* text, int indent) {
  if (!fp || !text) return DbErrLog(kDbErrNullArg, "CdInqPrintStr");
  char prefix[33];
  const int n = std::clamp(indent, 0, 32);
  std::memset(prefix, ' ', static_cast<size_t>(n));
  prefix[n] = '\0';
  const char* p = text;
  for (const char* lf = std::strchr(p, '\n'); lf; lf = std::strchr(p, '\n')) {
    // The precision stops the output at the line feed, so the text need not be split in place.
    std::fprintf(fp, "%s%.*s\n", prefix, static_cast<int>(lf - p), p);
    p = lf + 1;
  }
  // Prints what follows the last line feed, even when that is nothing: a text ending in a line
  // feed gives a final line of blanks only.
  std::fprintf(fp, "%s%s\n", prefix, p);
  return 0;
}
