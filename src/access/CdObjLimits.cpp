// Object limit boxes through the class handlers, their range check, and the
// display-limit cache of parts.
#include "access/CdObjLimits.h"

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/CdAsmCtx.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "geom/GeomBox.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

using Halvern::Tarvo::Db::ObjActiveBin;
using Halvern::Tarvo::Db::ObjMsgMake;
using Halvern::Tarvo::Db::ObjMsgSend;

namespace {
constexpr double kLimMax = 1e20;

using Box = std::array<double, 6>;

// The cache: a slot per bin name, each a map of part index to box.
struct DispLimCache {
  std::map<std::string, size_t> slots;
  std::vector<std::map<int, Box>> boxes;
  bool busy = false;
};
DispLimCache gCache;

// Raises the busy flag for one computation, restoring what it was.
struct BusyScope {
  bool was = gCache.busy;
  BusyScope() { gCache.busy = true; }
  ~BusyScope() { gCache.busy = was; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

void Zero(double box[6]) { std::memset(box, 0, 6 * sizeof(double)); }

bool InRange(const double box[6]) {
  for (int i = 0; i < 6; ++i)
    if (!(box[i] >= -kLimMax && box[i] <= kLimMax)) return false;
  return true;
}

// Sends method with the box in word 2, the mode (when non-zero) in word 5
// and the flag byte; range-checks the answer. The box is zero on failure.
int AskLim(JsObjHandle* h, int method, int mode, uint8_t flag, double box[6]) {
  Zero(box);
  JsObjMsg m;
  ObjMsgMake(&m, method, nullptr, box);
  if (mode != 0) m.arg5 = reinterpret_cast<uintptr_t>(&mode);
  m.flag = flag;
  const int st = ObjMsgSend(h, &m);
  if (st != 0) {
    Zero(box);
    return st;
  }
  if (!InRange(box)) {
    Zero(box);
    return 1;
  }
  return 0;
}

// AskLim as the exported operation op: a null box refused, nothing let out.
int AskLimOp(const char* op, JsObjHandle* h, int method, int mode, uint8_t flag, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, op);
  try {
    return AskLim(h, method, mode, flag, box);
  } catch (...) {
    Zero(box);
    return DbErrCaught(op);
  }
}

std::string ActiveBinName() {
  const char* n = OmNameGet(ObjActiveBin());
  return n ? n : "";
}

// The part map of the active bin's name, made when new.
std::map<int, Box>& SlotOfActiveBin() {
  const std::string name = ActiveBinName();
  auto it = gCache.slots.find(name);
  if (it == gCache.slots.end()) {
    it = gCache.slots.emplace(name, gCache.slots.size()).first;
    gCache.boxes.emplace_back();
  }
  return gCache.boxes[it->second];
}

}  // namespace

int CdObjInqLim(JsObjHandle* h, int mode, double box[6]) {
  return AskLimOp("CdObjInqLim", h, kOmMethodLimits, mode, 0, box);
}

int CdObjInqLimAll(JsObjHandle* h, int mode, double box[6]) {
  JK::AssyCtx::JkAssemCtxFork fork;  // the limits of every level, from an empty assembly context
  return AskLimOp("CdObjInqLimAll", h, kOmMethodLimits, mode, 1, box);
}

int CdObjInqShlLim(JsObjHandle* h, double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdObjInqShlLim");
  try {
    JkBndBoxInit(3, box);
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodShlLim, box, nullptr);
    m.flag = 1;
    if (ObjMsgSend(h, &m) != 0 || !InRange(box)) {
      Zero(box);
      return 1;
    }
    return 0;
  } catch (...) {
    Zero(box);
    return DbErrCaught("CdObjInqShlLim");
  }
}

int CdObjInqGeomLim(JsObjHandle* h, double box[6]) {
  return AskLimOp("CdObjInqGeomLim", h, kOmMethodGeomLim, 0, 0, box);
}

int CdObjInqDispLim(JsObjHandle* part, double box[6]) {
  if (!part || !box) return DbErrLog(kDbErrNullArg, "CdObjInqDispLim");
  try {
    if (OmBinObjCheck(ObjActiveBin(), part, kCdClsPart) != 0) return 1;
    std::map<int, Box>& slot = SlotOfActiveBin();
    const auto hit = slot.find(part->idx);
    if (hit != slot.end()) {
      std::memcpy(box, hit->second.data(), sizeof(Box));
      return 0;
    }
    int st = 0;
    {
      BusyScope busy;
      st = AskLim(part, kOmMethodLimits, kCdLimModeDisplay, 1, box);
    }
    if (st != 0) return 1;
    // The handler may have reached the cache; find the slot again.
    Box b;
    std::memcpy(b.data(), box, sizeof(Box));
    SlotOfActiveBin()[part->idx] = b;
    return 0;
  } catch (...) {
    Zero(box);
    return DbErrCaught("CdObjInqDispLim");
  }
}

int CdObjDispLimClear(int index) {
  try {
    if (gCache.busy) return 1;
    const auto it = gCache.slots.find(ActiveBinName());
    if (it == gCache.slots.end()) return 1;
    return gCache.boxes[it->second].erase(index) != 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdObjDispLimClear");
  }
}

int CdObjDispLimClearAll() {
  if (gCache.busy) return 1;
  for (auto& m : gCache.boxes) m.clear();
  gCache.boxes.clear();
  gCache.slots.clear();
  return 0;
}
