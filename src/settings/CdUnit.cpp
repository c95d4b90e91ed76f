// The unit table: filled once at start-up, read-only afterwards; only the
// current length and mass units change.
#include "settings/CdUnit.h"

#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkStr.h"
#include "core/JkSym.h"

// Holds the units that lengths, angles, masses and derived values can be given in, and finds a
// unit's factor by name or by kind and id. CdCfInit hooks the name look-up into the evaluator,
// copies the constant rows into JgCf through AddRow, makes the millimetre current and only then
// reads the configured ids. Both searches walk the first JgCfCnt rows, so they find no row before
// CdCfInit has run. CdCfSetLin and CdCfSetMass copy the row they find into the globals for the
// current units.
JsCfUnit JgCf[kJgCfMax];
const int JgCfMax = kJgCfMax;
int JgCfCnt = 0;
JsCfUnit JgCfLin;
double JgInLinConv = 1.0;
JsCfUnit JgCfMass;
uint8_t JgCdInitUnits = 1;
uint8_t JgCdInitMassUnits = 12;

namespace {
// An id is unique only together with its kind: lengths, angles and masses share 0 to 14 without
// overlap, but each derived kind starts again at 0, so id 1 is "mm", "kg/mm^3" and "mm^2".
struct Row {
  const char* name;
  int kind;
  int id;
  // Derived factors have to agree with the basic ones: "in^2" is 25.4 * 25.4 = 645.16, and
  // "g/cm^3" is 0.001 / 1000 = 1e-06.
  double factor;
};
// In the order rows are added: a search finds the first match.
constexpr Row kRows[] = {
    {"mic", 2, 0, 0.001},
    {"mm", 2, 1, 1.0},
    {"cm", 2, 2, 10.0},
    {"dm", 2, 7, 100.0},
    {"m", 2, 3, 1000.0},
    {"mil", 2, 10, 0.0254},
    {"in", 2, 4, 25.4},
    {"ft", 2, 5, 304.8},
    {"yd", 2, 6, 914.4},
    {"rad", 3, 9, 57.29577951308232},
    {"deg", 3, 8, 1.0},
    {"g", 4, 11, 0.001},
    {"kg", 4, 12, 1.0},
    {"oz", 4, 13, 0.02835},
    {"lb", 4, 14, 0.4536},
    {"kg/m^3", 5, 0, 1e-09},
    {"kg/dm^3", 5, 16, 1e-06},
    {"kg/mm^3", 5, 1, 1.0},
    {"g/mm^3", 5, 2, 0.001},
    {"g/cm^3", 5, 3, 1e-06},
    {"g/dm^3", 5, 17, 1e-09},
    {"lb/in^3", 5, 4, 2.767990471e-05},
    {"lb/ft^3", 5, 5, 1.601846337e-08},
    {"lb/yd^3", 5, 6, 5.932764213e-10},
    {"oz/in^3", 5, 7, 1.729994037e-06},
    {"oz/ft^3", 5, 8, 1.001153956e-09},
    {"oz/yd^3", 5, 9, 3.707977617e-11},
    {"kg/mic^3", 5, 10, 1e9},
    {"kg/cm^3", 5, 11, 0.001},
    {"g/mic^3", 5, 12, 1e6},
    {"g/m^3", 5, 13, 1e-12},
    {"lb/mic^3", 5, 14, 453592370.0},
    {"oz/mic^3", 5, 15, 28349523.0},
    {"mic^2", 6, 0, 1e-06},
    {"mm^2", 6, 1, 1.0},
    {"cm^2", 6, 2, 100.0},
    {"dm^2", 6, 7, 10000.0},
    {"m^2", 6, 3, 1e6},
    {"mil^2", 6, 10, 0.00064516},
    {"in^2", 6, 4, 645.16},
    {"ft^2", 6, 5, 92903.04},
    {"yd^2", 6, 6, 836127.36},
    {"mic^3", 7, 0, 1e-09},
    {"mm^3", 7, 1, 1.0},
    {"cm^3", 7, 2, 1000.0},
    {"dm^3", 7, 7, 1e6},
    {"m^3", 7, 3, 1e9},
    {"mil^3", 7, 10, 1.6387064e-05},
    {"in^3", 7, 4, 16387.064},
    {"ft^3", 7, 5, 28316846.592},
    {"yd^3", 7, 6, 764554857.984},
    {"kg*mm^2", 8, 0, 1.0},
    {"kg*dm^2", 8, 10, 10000.0},
    {"kg*m^2", 8, 1, 1e6},
    {"g*mm^2", 8, 2, 0.001},
    {"g*cm^2", 8, 3, 0.1},
    {"g*dm^2", 8, 11, 10.0},
    {"lb*in^2", 8, 4, 292.644576},
    {"lb*ft^2", 8, 5, 42140.818944},
    {"lb*yd^2", 8, 6, 379267.370496},
    {"oz*in^2", 8, 7, 18.290286},
    {"oz*ft^2", 8, 8, 2633.801184},
    {"oz*yd^2", 8, 9, 23706.80298},
};
// A new row changes this number too, and the count must stay within kJgCfMax (67), or AddRow fails
// and CdCfInit with it.
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 63, "the unit table has 63 rows");

constexpr int kKindLength = 2;
constexpr int kKindMass = 4;
constexpr int kMassFirst = 11;   // "g"
constexpr int kMassLast = 14;    // "lb"
constexpr int kMetricBelow = 4;  // "in": the first id that is not metric
constexpr int kConfigUnitSize = 40;

int AddRow(const Row& r) {
  if (JgCfCnt >= kJgCfMax) return DbErrLog(kDbErrUnitTableFull, "");
  JgCf[JgCfCnt++] = CdCfUnitMake(r.factor, r.name, r.kind, r.id);
  return 0;
}

}  // namespace

int CdCfConfigUnit(const char* key, int size, uint8_t* out) {
  if (!key || !out) return DbErrLog(kDbErrNullArg, "CdCfConfigUnit");
  if (size < 1) return DbErrLog(kDbErrBadArg, "CdCfConfigUnit");
  char text[256];
  if (size > static_cast<int>(sizeof(text))) size = static_cast<int>(sizeof(text));
  const int read = JkConfigString(key, size, text);
  if (read == kJkConfigReadFailed) return read;
  // Any other nonzero result counts as an absent key, and out keeps the caller's preset.
  if (read != 0) return 0;
  int id = 1;
  if (CdCfGetByName(text, nullptr, &id, nullptr) != 0) {
    CdErrStr(kDbErrUnitConfigured, text);
    return 1;
  }
  *out = static_cast<uint8_t>(id);
  return 0;
}

JsCfUnit CdCfUnitMake(double factor, const char* name, int kind, int id) {
  JsCfUnit u{};
  u.factor = factor;
  JkStrCpy(u.name, name, sizeof(u.name));
  u.kind = kind;
  u.id = static_cast<uint8_t>(id);
  return u;
}

namespace {
// The evaluator's unit look-up: the factor of a unit of the table; an empty
// name leaves the factor.
int CdCfUnitConv(const char* unit, double* factor, void*, void*) {
  if (!unit || !factor) return DbErrLog(kDbErrNullArg, "CdCfUnitConv");
  if (unit[0] == '\0') return 0;
  // The look-up presets its output to 1.0 before it searches, so it gets a local: on an unknown
  // unit the caller's factor stays as it was.
  double f = 1.0;
  if (CdCfGetByName(unit, &f, nullptr, nullptr) != 0) return 1;
  *factor = f;
  return 0;
}
}  // namespace

int CdCfInit() {
  try {
    JgfGetUnitConv = CdCfUnitConv;
    JgCfCnt = 0;  // a second start fills the table afresh
    for (const Row& r : kRows) {
      if (AddRow(r) != 0) return 1;
    }
    // Needs the filled table, because CdCfSetLin looks the id up there.
    if (CdCfSetLin(1) != 0) return 1;
    // A unit name the table lacks is the user's setting, not a broken
    // library: it is reported and start-up goes on with the default.
    CdCfConfigUnit("Jk.Units", kConfigUnitSize, &JgCdInitUnits);
    // Both results are dropped, so a failed read also leaves the preset id in place.
    CdCfConfigUnit("Jk.MassUnits", kConfigUnitSize, &JgCdInitMassUnits);
    return 0;
  } catch (...) {
    return DbErrCaught("CdCfInit");
  }
}

int CdCfGetByName(const char* name, double* factor, int* id, int* kind) {
  if (factor) *factor = 1.0;
  if (id) *id = 1;
  if (kind) *kind = 0;
  if (!name) return DbErrLog(kDbErrNullArg, "CdCfGetByName");
  if (name[0] == '\0') return 0;
  char buf[16];
  JkStrCpy(buf, name, sizeof(buf));
  // Rows must not contain "gm" themselves: the name sought has lost it by now and could not match
  // them.
  JkStrReplaceSub(buf, sizeof(buf), "gm", "g");
  const int len = static_cast<int>(std::strlen(buf));
  // "mm2" has length 3: the terminator moves to index 4, the "2" to 3, and "^" takes index 2,
  // giving "mm^2". The bound of 15 leaves room for the extra character in the 16 bytes.
  if (len > 1 && len < 15 && JkIsdigit(static_cast<unsigned char>(buf[len - 1])) && buf[len - 2] != '^') {
    buf[len + 1] = '\0';
    buf[len] = buf[len - 1];
    buf[len - 1] = '^';
  }
  // JgCfCnt is a writable exported global, so the bound is clamped to keep the scan inside the
  // array.
  const int n = JgCfCnt < kJgCfMax ? JgCfCnt : kJgCfMax;
  for (int i = 0; i < n; ++i) {
    if (!JkStrSame(JgCf[i].name, buf)) continue;
    if (factor) *factor = JgCf[i].factor;
    if (id) *id = JgCf[i].id;
    if (kind) *kind = JgCf[i].kind;
    return 0;
  }
  return DbErrLog(kDbErrUnitUnknown, name);
}

double CdCfGetVal(int kind, int id) {
  double factor = 1.0;
  // A negative id is answered without a log entry; an id that is merely missing is logged by
  // CdCfGetById.
  if (id < 0 || CdCfGetById(kind, id, &factor, nullptr, 0) != 0) return 1.0;
  return factor;
}

int CdCfGetById(int kind, int id, double* factor, char* name, int size) {
  if (factor) *factor = 1.0;
  if (name && size > 0) name[0] = '\0';
  if (kind < 2) return 0;
  const int n = JgCfCnt < kJgCfMax ? JgCfCnt : kJgCfMax;
  for (int i = 0; i < n; ++i) {
    if (JgCf[i].kind == kind && JgCf[i].id == id) {
      if (factor) *factor = JgCf[i].factor;
      if (name && size > 0) JkStrCpy(name, JgCf[i].name, size);
      return 0;
    }
  }
  char text[16];
  std::snprintf(text, sizeof(text), "id = %d", id);
  return DbErrLog(kDbErrUnitUnknown, text);
}

int CdCfSetLin(int id) {
  double factor = 1.0;
  char name[20];
  // Nothing is stored until the look-up succeeds, so a bad id keeps the old unit. JgCfLin.factor
  // and JgInLinConv hold the same number and have to change together.
  if (CdCfGetById(kKindLength, id, &factor, name, sizeof(name)) != 0) return 1;
  JgCfLin = CdCfUnitMake(factor, name, kKindLength, id);
  JgInLinConv = factor;
  return 0;
}

int CdCfSetMass(int id) {
  // The table has a row for each id from 11 to 14, so past this test the look-up fails only when
  // the table is not filled.
  if (id < kMassFirst || id > kMassLast) return 0;
  double factor = 1.0;
  char name[20];
  if (CdCfGetById(kKindMass, id, &factor, name, sizeof(name)) != 0) return 1;
  JgCfMass = CdCfUnitMake(factor, name, kKindMass, id);
  return 0;
}

// Before a unit is set the zeroed record has id 0, which also answers 1.
int CdCfIsMetric() { return JgCfLin.id < kMetricBelow ? 1 : 0; }
