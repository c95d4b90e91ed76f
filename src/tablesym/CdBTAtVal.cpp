// The value of a bill-of-materials attribute for one row: the number
// format, the density factors, the lookup with its mass and box fallbacks.
#include "tablesym/CdBTAtVal.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdPartState.h"
#include "settings/CdUnit.h"

namespace {

int gActive = 0;  // CdBTAtValPartGet calls past their name test

constexpr uint8_t kMassValid = 1;
constexpr uint8_t kAreaValid = 2;
constexpr uint8_t kVolumeValid = 4;
constexpr uint8_t kBoxValid = 8;
constexpr int kLengthKind = 2;

// The lookup counted active for the life of the scope, the caller's slot
// and bin put back at its end.
class ActiveScope {
 public:
  ActiveScope() { ++gActive; }
  ~ActiveScope() { --gActive; }
  ActiveScope(const ActiveScope&) = delete;
  ActiveScope& operator=(const ActiveScope&) = delete;

 private:
  Halvern::Tarvo::Db::ActiveBinKeepScope bin_;
};

bool SubItem(const JsBOMRefData& d) { return d.pathCount > 0 && d.path[0] >= 1; }

int CopyOut(const char* s, char** text) {
  const size_t n = std::strlen(s) + 1;
  if (JkMemAlloc(n, text) != 0 || !*text) {
    *text = nullptr;
    return 1;
  }
  std::memcpy(*text, s, n);
  return 0;
}

// The host's mass properties of the row's part into rec; false when none.
bool HostMass(const JsBOMRefData& d, int part, JsDmHostMass* rec) {
  JsObjHandle ph{part, nullptr, 0};
  *rec = JsDmHostMass{};
  if (SubItem(d)) {
    DmHostShellMassFn* fn = dmHostShellMass();
    JsObjHandle path{d.path[0], nullptr, 0};
    return fn && fn(&ph, &path, rec) == 0;
  }
  DmHostPartMassFn* fn = dmHostPartMass();
  return fn && fn(&ph, rec) == 0;
}

// Mass (0), volume (1) or area (2); false when it cannot be had.
bool MassProp(const JsBOMRefData& d, int part, JsDmHostMass* cache, int mode, double* out) {
  static constexpr uint8_t kBit[3] = {kMassValid, kVolumeValid, kAreaValid};
  JsDmHostMass local{};
  JsDmHostMass* m = cache ? cache : &local;
  if (!(m->valid & kBit[mode])) {
    if (part < 1 || !HostMass(d, part, &local)) return false;
    if (cache) *cache = local;
    m = cache ? cache : &local;
    if (!(m->valid & kBit[mode])) return false;
  }
  *out = mode == 0 ? m->mass : mode == 1 ? m->volume : m->area;
  return true;
}

// The box extent along axis; false when no box can be had.
bool BoxSize(const JsBOMRefData& d, int part, double* cache, int axis, double* out) {
  double local[6] = {0, 0, 0, -1, -1, -1};
  double* b = cache ? cache : local;
  if (!(b[3] >= b[0] && b[4] >= b[1] && b[5] >= b[2] && (b[3] > b[0] || b[4] > b[1] || b[5] > b[2]))) {
    JsDmHostMass rec{};
    if (part < 1 || !HostMass(d, part, &rec) || !(rec.valid & kBoxValid)) return false;
    std::memcpy(b, rec.box, sizeof(rec.box));
  }
  *out = std::fabs(b[3 + axis] - b[axis]);
  return true;
}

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

int Numbers(const JsBOMRefData& d, JsDmHostMass* mass, double* box, const char* name, char** text, int* kind) {
  const int part = CdPartLocate(d.name1, d.name2, d.config);
  const double L = LengthFactor();
  double v = 0.0;
  if (!std::strcmp(name, "Mass") || !std::strcmp(name, "Total Mass"))
    return MassProp(d, part, mass, 0, &v) ? Number(v / MassFactor(), text, kind) : 0;
  if (!std::strcmp(name, "Volume")) return MassProp(d, part, mass, 1, &v) ? Number(v / (L * L * L), text, kind) : 0;
  if (!std::strcmp(name, "Area")) return MassProp(d, part, mass, 2, &v) ? Number(v / (L * L), text, kind) : 0;
  const int axis = !std::strcmp(name, "Length")   ? 0
                   : !std::strcmp(name, "Width")  ? 1
                   : !std::strcmp(name, "Height") ? 2
                                                  : -1;
  if (axis >= 0) return BoxSize(d, part, box, axis, &v) ? Number(v / L, text, kind) : 0;
  if (std::strcmp(name, "Size") != 0) return 0;
  char part3[3][kCdBTAtValNumBytes];
  for (int a = 0; a < 3; ++a) {
    if (!BoxSize(d, part, box, a, &v)) return 0;
    CdBTAtValNumFmt(v / L, part3[a], sizeof part3[a]);
  }
  char buf[3 * kCdBTAtValNumBytes + 3];
  std::snprintf(buf, sizeof buf, "%s*%s*%s", part3[0], part3[1], part3[2]);
  *kind = kCdBTAtValText;
  return CopyOut(buf, text);
}

}  // namespace

void CdBTAtValNumFmt(double v, char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  constexpr double kTwo63 = 9223372036854775808.0;
  if (!(v >= 1.0) || !(v < kTwo63)) {
    std::snprintf(buffer, size, "%.7g", v);
    return;
  }
  auto whole = static_cast<long long>(v);
  char frac[64] = "";
  if (v > static_cast<double>(whole)) {
    std::snprintf(frac, sizeof frac, "%.8g", v - static_cast<double>(whole) + 1.0);
    if (frac[0] != '1') {
      ++whole;
      frac[0] = '\0';
    }
  }
  std::snprintf(buffer, size, "%lld%s", whole, std::strlen(frac) > 1 ? frac + 1 : "");
}

double CdBTAtValDensityFactor(int mass, int length) {
  switch (mass) {
    case 11: return 1e-06;
    case 14: return length == 5 ? 0.062427961 : length == 6 ? 1.685554936 : 3.6127e-05;
    case 13: return length == 5 ? 0.998847369 : 0.000578037;
    default: return 1.0;
  }
}

int CdBTAtValPartGetActive() { return gActive > 0 ? 1 : 0; }

int CdBTAtValPartGet(const char* index, const JsBOMRefData* data, JsDmHostMass* mass, double* box, int* itemCount,
                     void** items, const char* name, char** text, int* kind) {
  (void)itemCount;
  (void)items;
  if (text) *text = nullptr;
  if (!name) {
    JkErrLogNum(JkDbErrID(), kCdBTAtValNullName, "", 0);
    return 1;
  }
  if (!data || !text || !kind) return 1;
  if (!*name) return 0;
  if (!std::strcmp(name, "Index")) return CopyOut(index ? index : "", text);
  if (!std::strcmp(name, "Quantity")) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", data->value);
    *kind = kCdBTAtValCount;
    return CopyOut(buf, text);
  }
  if (!data->name2[0]) return 0;
  if (!std::strcmp(name, "Name")) return CopyOut(SubItem(*data) ? data->name3 : data->name2, text);
  ActiveScope active;
  return Numbers(*data, mass, box, name, text, kind);
}
