// The value of a bill-of-materials attribute for one row: the number
// format, the density factors, the lookup of the part's own values, its
// attribute items and variables, with the mass and box fallbacks.
#include "tablesym/CdBTAtVal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "annot/CdAnnotState.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "curve/CdVarSubstEntry.h"
#include "feature/CdMtat.h"
#include "feature/CdVar.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "om/OmName.h"
#include "part/CdPartAt.h"
#include "part/CdPartState.h"
#include "part/CdShellOps.h"
#include "settings/CdUnit.h"

namespace {

// Turns one named attribute of a bill-of-materials row into an allocated text and its kind.
// CdBTAtValPartGet answers a few names from the row itself and hands the others to Lookup, which
// tries dates, part data and attribute items before Numbers falls back to variables, mass
// properties and the box. The caller may pass in mass, box and item caches; they are filled on
// first need and reused, and nothing checks which row they came from, so they must be reset
// between rows. A null text with status 0 means the row has no such value.
int gActive = 0;  // CdBTAtValPartGet calls past their name test

// These bits are tested both in the valid field of the host's mass record and in the flags of a
// shell's calculated values.
constexpr uint8_t kMassValid = 1;
constexpr uint8_t kAreaValid = 2;
constexpr uint8_t kVolumeValid = 4;
constexpr uint8_t kBoxValid = 8;
constexpr int kLengthKind = 2;
constexpr int kDateBytes = 128;     // the text a time stamp is written into
constexpr int kMtatNameBytes = 32;  // a material name (variable 26)
constexpr int kStockSizeItem = 43;  // the part attribute's stock size item

// The lookup counted active for the life of the scope.
class ActiveScope {
 public:
  // A counter rather than a flag, so when lookups nest, the inner one's end does not clear the
  // state of the outer one.
  ActiveScope() { ++gActive; }
  ~ActiveScope() { --gActive; }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;
};

// The caller's target name, slot and bin and the dimension-display flag
// (cleared for the lookup) put back at the end of the scope.
class StateScope {
 public:
  StateScope() : flag_(JgCdDimDispFlag) {
    if (JgOm) std::memcpy(target_, JgOm->targName, sizeof target_);
    JgCdDimDispFlag = 0;
  }
  ~StateScope() {
    JgCdDimDispFlag = flag_;
    if (JgOm) std::memcpy(JgOm->targName, target_, sizeof target_);
  }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  // Members are built before the constructor body and destroyed after the destructor body, so the
  // target name is copied back before this scope ends.
  Halvern::Tarvo::Db::ActiveBinKeepScope bin_;
  char target_[sizeof(JsObjDoc::targName)] = {};
  int flag_;
};

// Such a row stands for a shell inside the part; path[0] is then used as the index of that shell.
bool SubItem(const JsBOMRefData& d) { return d.pathCount > 0 && d.path[0] >= 1; }

// An empty s still gives an allocated one-byte text, which callers can tell from the null that
// means no value. The caller owns the text.
int CopyOut(const char* s, char** text) {
  const size_t n = std::strlen(s) + 1;
  if (JkMemAlloc(n, text) != 0 || !*text) {
    *text = nullptr;
    return 1;
  }
  std::memcpy(*text, s, n);
  return 0;
}

// The part of the row located in its configuration, once.
struct Part {
  const JsBOMRefData& d;
  int idx = 0;  // 0 not located yet, -1 not found
  int Get() {
    if (idx == 0) {
      const JkErrOffScope quiet;
      idx = CdPartLocate(d.name1, d.name2, d.config);
      // Every failure is stored as -1, not 0, so a part that is not found is not searched for
      // again by later Get calls.
      if (idx < 1) idx = -1;
    }
    return idx;
  }
};

// The host's mass properties of the row's part into rec; false when none.
bool HostMass(const JsBOMRefData& d, int part, JsDmHostMass* rec) {
  JsObjHandle ph{part, nullptr, 0};
  *rec = JsDmHostMass{};
  if (SubItem(d)) {
    // The host functions are optional hooks: with none installed the row simply has no host mass.
    // Both answer 0 for success.
    DmHostShellMassFn* fn = dmHostShellMass();
    JsObjHandle path{d.path[0], nullptr, 0};
    return fn && fn(&ph, &path, rec) == 0;
  }
  DmHostPartMassFn* fn = dmHostPartMass();
  return fn && fn(&ph, rec) == 0;
}

// The calculated values of a sub-item row's shell; false for a plain row or
// when they cannot be read.
bool ShellCal(const JsBOMRefData& d, int part, JsCdShellCalAt* cal) {
  if (!SubItem(d)) return false;
  JsObjHandle shell{d.path[0], nullptr, 0};
  const JkErrOffScope quiet;
  return CdShellGetCalAt(part, &shell, d.config, cal) == 0;
}

// Mass (0), volume (1) or area (2); false when it cannot be had.
bool MassProp(const JsBOMRefData& d, int part, JsDmHostMass* cache, int mode, double* out) {
  // Indexed by mode, whose order differs from the bit order: mode 1 (volume) tests bit 4 and mode
  // 2 (area) tests bit 2.
  static constexpr uint8_t kBit[3] = {kMassValid, kVolumeValid, kAreaValid};
  JsDmHostMass local{};
  JsDmHostMass* m = cache ? cache : &local;
  // A cached value is used even when the part was not located; only a missing one needs the part.
  if (!(m->valid & kBit[mode])) {
    if (part < 1) return false;
    JsCdShellCalAt cal{};
    // A shell's own calculated value comes before the host's. It is not put in the cache, so the
    // next request reads it again.
    if (ShellCal(d, part, &cal) && (cal.flags & kBit[mode])) {
      *out = mode == 0 ? cal.mass : mode == 1 ? cal.volume : cal.area;
      return true;
    }
    if (!HostMass(d, part, &local)) return false;
    // The whole record is cached, so one host call for the mass can also serve a later request for
    // volume or area.
    if (cache) *cache = local;
    m = cache ? cache : &local;
    if (!(m->valid & kBit[mode])) return false;
  }
  *out = mode == 0 ? m->mass : mode == 1 ? m->volume : m->area;
  return true;
}

// The box extent along axis; false when no box can be had.
bool BoxSize(const JsBOMRefData& d, int part, double* cache, int axis, double* out) {
  // Starts inverted, with each maximum below its minimum, so the test below takes it as empty.
  double local[6] = {0, 0, 0, -1, -1, -1};
  double* b = cache ? cache : local;
  // A box counts as filled when no maximum lies below its minimum and at least one axis has an
  // extent. {0,0,0,10,5,0} is accepted and gives 0 for axis 2, while an all-zero box is read anew.
  if (!(b[3] >= b[0] && b[4] >= b[1] && b[5] >= b[2] && (b[3] > b[0] || b[4] > b[1] || b[5] > b[2]))) {
    if (part < 1) return false;
    JsCdShellCalAt cal{};
    if (ShellCal(d, part, &cal) && (cal.flags & kBoxValid)) {
      *out = std::fabs(cal.max[axis] - cal.min[axis]);
      return true;
    }
    JsDmHostMass rec{};
    if (!HostMass(d, part, &rec) || !(rec.valid & kBoxValid)) return false;
    // Fills the caller's cache when there is one, so box must have room for six doubles.
    std::memcpy(b, rec.box, sizeof(rec.box));
  }
  *out = std::fabs(b[3 + axis] - b[axis]);
  return true;
}

// The result is used as a divisor, so a factor that is zero or negative is replaced by 1.
double LengthFactor() {
  const double f = CdCfGetVal(kLengthKind, JgCfLin.id);
  return f > 0.0 ? f : 1.0;
}
double MassFactor() { return JgCfMass.factor > 0.0 ? JgCfMass.factor : 1.0; }

int Number(double v, char** text, int* kind) {
  char buf[kCdBTAtValNumBytes];
  CdBTAtValNumFmt(v, buf, sizeof buf);
  *kind = kCdBTAtValNumber;
  return CopyOut(buf, text);
}

// A non-empty s copied out; an empty one gives no text.
int CopyIfAny(const char* s, char** text) { return s && s[0] ? CopyOut(s, text) : 0; }

// A numeric variable of the part in the row's configuration.
bool NumVar(const JsBOMRefData& d, int part, const char* name, double* v) {
  JsObjHandle ph{part, nullptr, 0};
  int found = 0;
  JsCdVarVal val{};
  const JkErrOffScope quiet;
  // A variable that exists but does not hold a number counts as not found, which lets the caller
  // go on to its fallback.
  if (CdVarFind(&ph, d.config, name, 0, 1, 1, &found, &val) != 0 || !found || val.kind != kJkGenExNum) return false;
  *v = val.num;
  return true;
}

// A text variable of the part in the row's configuration.
bool TextVar(const JsBOMRefData& d, int part, const char* name, char* buf, int size) {
  JsObjHandle ph{part, nullptr, 0};
  int found = 0;
  buf[0] = '\0';
  const JkErrOffScope quiet;
  return CdVarFindStr(&ph, d.config, name, &found, buf, size, 0) == 0 && found;
}

// "Start Date", "End Date".
int DateOf(const JsBOMRefData& d, bool start, char** text, int* kind) {
  int idx = -1;
  // Locates the object by its two names only, without the row's configuration, and passes a failed
  // search on as the status.
  const int st = OmObjLocate(d.name1, d.name2, &idx, kOmLocateQuiet);
  if (st != 0) return st;
  JsObjHandle ph{idx, nullptr, 0};
  char buf[kDateBytes] = "";
  *kind = kCdBTAtValText;
  const JkErrOffScope quiet;
  // A time that cannot be read is no error: the answer is 0 with no text.
  if ((start ? CdPartStartTime(&ph, nullptr, buf) : CdPartEndTime(&ph, nullptr, buf)) != 0) return 0;
  return CopyIfAny(buf, text);
}

// "Material", "Density".
int MaterialOf(const JsBOMRefData& d, int part, bool density, char** text, int* kind) {
  char name[kMtatNameBytes + 1] = "";
  double value = 0.0;
  const JkErrOffScope quiet;
  if (SubItem(d)) {
    if (density ? CdObjVarGetIdx(d.path[0], kCdVarMtatDensity, &value) != 0
                : CdObjVarGetIdx(d.path[0], kCdVarMtatName, name) != 0)
      return 0;
    // Uses the spare last byte, so the name is terminated even if the read filled all 32 bytes.
    name[kMtatNameBytes] = '\0';
  } else {
    JsObjHandle ph{part, nullptr, 0};
    JsObjHandle mh{CdPartGetMtat(&ph), nullptr, 0};
    JsMtAt m{};
    if (mh.idx < 1 || CdMtatGet(&mh, &m) != 0) return 0;
    JkStrCpy(name, OmNameGet(&m.name), sizeof name);
    value = m.density;
  }
  if (!density) {
    *kind = kCdBTAtValText;
    return CopyIfAny(name, text);
  }
  char buf[64];
  // The stored density is scaled to the current mass and length units: 1000 with mass id 14 and
  // length id 5 gives 62.427961, written as "62.428".
  std::snprintf(buf, sizeof buf, "%g", value * CdBTAtValDensityFactor(JgCfMass.id, JgCfLin.id));
  *kind = kCdBTAtValNumber;
  return CopyOut(buf, text);
}

// "Config".
int ConfigOf(int part, char** text, int* kind) {
  *kind = kCdBTAtValText;
  const int cfg = CdPartStateGetCfg(part);
  JsOmName nm{};
  const char* s = "";
  if (cfg >= 1) {
    const JkErrOffScope quiet;
    if (CdObjGetNameIdx(cfg, &nm) == 0) s = OmNameGet(&nm);
  }
  // Three outcomes: a named configuration gives its name, a negative cfg gives the message text,
  // and 0 or an unnamed configuration gives no text.
  if (s && s[0]) return CopyOut(s, text);
  if (cfg >= 0) return 0;
  const char* msg = JkMsg(JkDbMsgID(), kCdBTAtValNoConfig);
  return CopyIfAny(msg, text);
}

// "File Path": the folder of the located part's file.
int FilePathOf(char** text, int* kind) {
  *kind = kCdBTAtValText;
  // Reads the bin active at this moment, so the part has to be located first, as Lookup does.
  const JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  const char* path = bin ? OmBinGetPath(bin->id) : "";
  return path && !JkStrIsBlank(path) ? CopyOut(path, text) : 0;
}

// "Stock Size".
int StockSizeOf(int part, char** text, int* kind) {
  JsObjHandle ph{part, nullptr, 0};
  JsCdAtItem item{};
  *kind = kCdBTAtValText;
  const JkErrOffScope quiet;
  if (CdPartGetAtItem(&ph, kStockSizeItem, nullptr, &item) != 0) return 0;
  item.value[sizeof item.value - 1] = '\0';
  return CopyIfAny(item.value, text);
}

// Non-zero when s is a number constant (blanks around allowed).
bool IsNumber(const char* s) {
  char* end = nullptr;
  // strtod skips leading blanks and stops at the first character it cannot use: "12.5 " passes,
  // "12 kg" and "" do not.
  std::strtod(s, &end);
  if (end == s) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

// The attribute item named name: 1 with its value (variables substituted)
// when one matches, 0 when none does, a status above 1 never.
int ItemOf(const JsBOMRefData& d, Part* part, int* count, JsCdPartAtEntry** items, const char* name, char** text,
           int* kind, bool* matched) {
  *matched = false;
  // An empty cache is filled here. A part without items leaves it empty, so the next name asks the
  // part again.
  if (*count <= 0 || !*items) {
    CdBTAtValItemsFree(count, items);
    // A shell's own items have no reader yet: a sub-item row has none.
    if (SubItem(d) || part->Get() < 1) return 0;
    JsObjHandle ph{part->idx, nullptr, 0};
    const JkErrOffScope quiet;
    if (CdPartInqAt(&ph, d.config, count, items) != 0) {
      CdBTAtValItemsFree(count, items);
      return 0;
    }
  }
  for (int k = 0; k < *count; ++k) {
    const JsCdPartAtEntry& e = (*items)[k];
    if (!e.key || std::strcmp(e.key, name) != 0) continue;
    *matched = true;
    // The first item with the name wins. An empty value still counts as a match and gives an empty
    // text, so Numbers is not asked.
    if (CopyOut(e.value ? e.value : "", text) != 0) return 1;
    if (part->Get() >= 1) {
      const JkErrOffScope quiet;
      // A failed substitution is tolerated as long as a text is left; only a lost text is an
      // error.
      if (CdVarSubstStrRsz(text) != 0 && !*text) return 1;
    }
    *kind = !std::strcmp(name, "Cost") && *text && IsNumber(*text) ? kCdBTAtValNumber : kCdBTAtValText;
    return 0;
  }
  // The status is 0 with or without a match; only matched tells the two apart.
  return 0;
}

int Numbers(const JsBOMRefData& d, Part* p, JsDmHostMass* mass, double* box, const char* name, char** text, int* kind) {
  *kind = kCdBTAtValText;
  // May be -1. Variables are then skipped, but values already in the caller's mass or box cache
  // can still answer.
  const int part = p->Get();
  const bool plain = !SubItem(d);
  const double L = LengthFactor();
  double v = 0.0;
  char var[kCdBTAtValNumBytes];
  if (!std::strcmp(name, "Mass") || !std::strcmp(name, "Total Mass")) {
    // The part's variable overrides the computed mass. Sub-item rows skip it, because it is looked
    // up on the part and not on the shell. Either value is then divided by the unit factor.
    if (!(plain && part >= 1 && NumVar(d, part, "Part_Mass", &v)) && !MassProp(d, part, mass, 0, &v)) return 0;
    return Number(v / MassFactor(), text, kind);
  }
  if (!std::strcmp(name, "Volume")) {
    if (!(plain && part >= 1 && NumVar(d, part, "Part_Volume", &v)) && !MassProp(d, part, mass, 1, &v)) return 0;
    // The length factor enters cubed for a volume and squared for an area: with L = 2 a volume of
    // 8 becomes 1.
    return Number(v / (L * L * L), text, kind);
  }
  if (!std::strcmp(name, "Area")) {
    if (!(plain && part >= 1 && NumVar(d, part, "Part_Area", &v)) && !MassProp(d, part, mass, 2, &v)) return 0;
    return Number(v / (L * L), text, kind);
  }
  const int axis = !std::strcmp(name, "Length")   ? 0
                   : !std::strcmp(name, "Width")  ? 1
                   : !std::strcmp(name, "Height") ? 2
                                                  : -1;
  if (axis >= 0) {
    std::snprintf(var, sizeof var, "%s%s", "Part_", name);
    if (!(plain && part >= 1 && NumVar(d, part, var, &v)) && !BoxSize(d, part, box, axis, &v)) return 0;
    return Number(v / L, text, kind);
  }
  if (!std::strcmp(name, "Size")) {
    // The variable's text is taken as it stands, with no unit conversion.
    if (plain && part >= 1 && TextVar(d, part, "Part_Size", var, sizeof var)) return CopyOut(var, text);
    char part3[3][kCdBTAtValNumBytes];
    for (int a = 0; a < 3; ++a) {
      // One missing extent gives no text at all rather than a partial size.
      if (!BoxSize(d, part, box, a, &v)) return 0;
      CdBTAtValNumFmt(v / L, part3[a], sizeof part3[a]);
    }
    char buf[3 * kCdBTAtValNumBytes + 3];
    std::snprintf(buf, sizeof buf, "%s*%s*%s", part3[0], part3[1], part3[2]);
    return CopyOut(buf, text);
  }
  // Any other name is tried as a text variable of the part, for sub-item rows too.
  if (part >= 1 && TextVar(d, part, name, var, sizeof var)) return CopyOut(var, text);
  return 0;
}

// The values past the name test, the part located as they need it.
int Lookup(const JsBOMRefData& d, JsDmHostMass* mass, double* box, int* itemCount, JsCdPartAtEntry** items,
           const char* name, char** text, int* kind) {
  const bool start = !std::strcmp(name, "Start Date");
  if (start || !std::strcmp(name, "End Date")) return DateOf(d, start, text, kind);
  // Building this locates nothing yet; the search runs at the first Get, which the date names
  // above never reach.
  Part part{d};
  const bool material = !std::strcmp(name, "Material");
  const bool density = !std::strcmp(name, "Density");
  const bool config = !std::strcmp(name, "Config");
  const bool path = !std::strcmp(name, "File Path");
  const bool stock = !std::strcmp(name, "Stock Size");
  if (material || density || config || path || stock) {
    // These five names need the part and fail with 1 without it, whereas an item or variable name
    // then just finds no value.
    if (part.Get() < 1) return 1;
    if (material || density) return MaterialOf(d, part.idx, density, text, kind);
    if (config) return ConfigOf(part.idx, text, kind);
    if (path) return FilePathOf(text, kind);
    return StockSizeOf(part.idx, text, kind);
  }
  int localCount = 0;
  JsCdPartAtEntry* localItems = nullptr;
  // The item cache is used only when both pointers are given. Otherwise a local list serves this
  // one call and is freed below, which is possible because ItemOf copies the value out.
  const bool cached = itemCount && items;
  int* count = cached ? itemCount : &localCount;
  JsCdPartAtEntry** list = cached ? items : &localItems;
  bool matched = false;
  const int st = ItemOf(d, &part, count, list, name, text, kind, &matched);
  if (!cached) CdBTAtValItemsFree(&localCount, &localItems);
  // Items come before the built-in names, so a part item called "Mass" replaces the computed mass.
  if (st != 0 || matched) return st;
  return Numbers(d, &part, mass, box, name, text, kind);
}

}  // namespace

void CdBTAtValNumFmt(double v, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  constexpr double kTwo63 = 9223372036854775808.0;
  // Written with negations so that NaN also lands here. Values below 1, negative ones included,
  // take this format too, and values from 2^63 up must, since the cast below could not hold them.
  if (!(v >= 1.0) || !(v < kTwo63)) {
    std::snprintf(buffer, size, "%.7g", v);
    return;
  }
  auto whole = static_cast<long long>(v);
  char frac[64] = "";
  if (v > static_cast<double>(whole)) {
    // Adding 1 keeps the zeros after the point and avoids an exponent: 1234.05 leaves 0.05, prints
    // "1.05" and, without its first digit, ends as "1234.05".
    std::snprintf(frac, sizeof frac, "%.8g", v - static_cast<double>(whole) + 1.0);
    // The fraction rounded up to 2, so it is carried into the whole part: 12.999999999 becomes
    // "13".
    if (frac[0] != '1') {
      ++whole;
      frac[0] = '\0';
    }
  }
  // A fraction that rounds to nothing prints as just "1" and is dropped: 5.000000001 gives "5".
  std::snprintf(buffer, size, "%lld%s", whole, std::strlen(frac) > 1 ? frac + 1 : "");
}

// The mass unit id selects the case, and the length unit id matters only for 13 and 14. Any mass
// id not listed leaves the density unscaled.
double CdBTAtValDensityFactor(int mass, int length) {
  switch (mass) {
    case 11: return 1e-06;
    case 14: return length == 5 ? 0.062427961 : length == 6 ? 1.685554936 : 3.6127e-05;
    case 13: return length == 5 ? 0.998847369 : 0.000578037;
    default: return 1.0;
  }
}

// Index, Quantity and Name are answered before the count is raised, so they do not show as active.
int CdBTAtValPartGetActive() { return gActive > 0 ? 1 : 0; }

int CdBTAtValPartGet(const char* index, const JsBOMRefData* data, JsDmHostMass* mass, double* box, int* itemCount,
                     JsCdPartAtEntry** items, const char* name, char** text, int* kind) {
  // Cleared before any exit, so a caller never sees a stale pointer after a failure and the frees
  // below start from a known value.
  if (text) *text = nullptr;
  if (!name) {
    JkErrLogNum(JkDbErrID(), kCdBTAtValNullName, "", 0);
    return 1;
  }
  if (!data || !text || !kind) return 1;
  if (!*name) return 0;
  try {
    // Declared inside the try block, so the caller's state is already back when the catch block
    // runs.
    const StateScope keep;
    // Index and Name leave kind as the caller set it.
    if (!std::strcmp(name, "Index")) return CopyOut(index ? index : "", text);
    if (!std::strcmp(name, "Quantity")) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%d", data->value);
      *kind = kCdBTAtValCount;
      return CopyOut(buf, text);
    }
    // A row without name2 can answer only Index and Quantity; other names give no text and no
    // error.
    if (!data->name2[0]) return 0;
    if (!std::strcmp(name, "Name")) return CopyOut(SubItem(*data) ? data->name3 : data->name2, text);
    const ActiveScope active;
    const int st = Lookup(*data, mass, box, itemCount, items, name, text, kind);
    // A text that was allocated before the failing step is released here, so the caller has
    // nothing to free on a non-zero status.
    if (st != 0) JkMemFree(text);
    return st;
  } catch (...) {
    JkMemFree(text);
    return DbErrCaught("CdBTAtValPartGet");
  }
}

// Frees the strings of each entry before the array that holds them. It accepts an empty cache, so
// ItemOf can call it before every fill.
void CdBTAtValItemsFree(int* itemCount, JsCdPartAtEntry** items) {
  const int n = itemCount ? *itemCount : 0;
  if (items && *items) {
    for (int k = 0; k < n; ++k) {
      JkMemFree(&(*items)[k].key);
      JkMemFree(&(*items)[k].value);
    }
    JkMemFree(items);
  }
  // A zero count makes ItemOf read the items again on the next request.
  if (itemCount) *itemCount = 0;
}
