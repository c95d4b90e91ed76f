// The active drafting standard: activation with the import of its styles,
// the active id, the user standards' names, the last-saved memory.
#include "style/CdStyActStd.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "style/CdDftStd.h"
#include "style/CdStyByType.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyId.h"
#include "style/CdStyMgr.h"
#include "style/CdStySlots.h"

int32_t YgStyLastSaveSheet = -1;
char YgStyLastSaveTarg[256];

namespace {
// The order in which activation brings in the styles a standard references:
// text and hatch first (the others name them), then the annotations, the
// dimensions, the tables, the views and the symbols.
constexpr int kImportOrder[kStyRefUsed] = {
    kStyText,   kStyHat,     kStyLabel,  kStyBln,      kStyDtmF,    kStyDtmT,   kStyFCS,   kStyCLCM,
    kStyLnr,    kStyAng,     kStyDiaRad, kStyArcL,     kStyChmf,    kStyHLCall, kStyOrd,   kStyTblUsr,
    kStyTblBom, kStyTblHole, kStyTblEdm, kStyTblWdSeg, kStyTblWeld, kStyBasVu,  kStyPrjVu, kStyAuxVu,
    kStySecVu,  kStyDetVu,   kStyBrkVu,  kStyWeld,     kStyCatpl,   kStyEndTt,  kStySurF,  kStyIntSec};

// Brings the style standard s of src references for type into YgStyMgr,
// overwriting one of its name.
int ImportRef(YsStdStyMgr& src, int s, int type) {
  return CdStyWithArray(YgStyMgr, type, [&src, s, type]<class R>(R* dst) {
    if constexpr (std::is_same_v<R, YsPointSty>)
      return 1;  // no standard references points and lines
    else
      return CdStyImportStdRef(src, CdStyArray<R>(src, type), dst, s, type - 2, type, 1);
  });
}

// The id of the first standard of m with an id of 1 or more and exactly
// that name (any name when name is null); 0 when none.
int FirstStd(const YsStdStyMgr& m, const char* name) {
  for (const YsDftStd& s : m.std)
    if (s.ID >= 1 && s.ID <= kStyStdMax && (!name || CdStyNameIs(s.Standard_Name, name))) return s.ID;
  return 0;
}

// The name activation looks for: the configured key, else the built-in
// standard JgCdDwgStd. false when the configuration could not be read.
bool WantedName(std::string& want) {
  const auto it = YgMapDwgStdStr.find(JgCdDwgStd);
  want = it == YgMapDwgStdStr.end() ? std::string() : it->second;
  char cfg[256];
  const int st = JkConfigString("Jk.DwgStd", sizeof cfg, cfg);
  if (st == kJkConfigReadFailed) return false;
  if (st == 0) want = cfg;
  return true;
}

// Brings standard s of the library's copy and its styles into YgStyMgr:
// the id it got there, 0 on failure.
int ImportStd(YsStdStyMgr& copy, int s, const std::string& want) {
  for (const int type : kImportOrder)
    if (ImportRef(copy, s, type) != 0) return 0;
  const YsDftStd& from = copy.std[s - 1];
  int e = CdStandardExists(want.c_str(), 0, YgStyMgr);
  if (e < 1 || e > kStyStdMax) {
    if (CdStyGenId(kStyStd, e, YgStyMgr) != 0) return 0;
    YgStyMgr.std[e - 1] = from;
  } else {
    YsDftStd& to = YgStyMgr.std[e - 1];
    const int32_t created = to.Create_Time;
    const uint8_t state = to.state;
    to = from;
    to.Create_Time = created;
    to.state = state;
  }
  YgStyMgr.std[e - 1].ID = e;
  return e;
}

// Binds the active standard and marks it and the styles it references used.
void BindActive(YsDftStd& a) {
  CdStdSetRef(a, 1, YgStyMgr);
  a.state |= kStyUsed;
  for (int i = 0; i < kStyRefUsed; ++i) {
    const CdStySlots slots(YgStyMgr, i + 2);
    const int slot = slots.usedSlot(a.refs[i]);
    if (slot >= 0) slots.state(slot) |= kStyUsed;
  }
}

// The first point (line) style of the default set becomes the default.
template <class R>
void DefaultOfSet(R* array, int type) {
  for (int i = 0; i < kStyRecMax; ++i) {
    R& r = array[i];
    if (r.ID < 1 || r.Default == 0) continue;
    YgStyMgr.defStyle[type - 2] = r.ID;
    r.state |= kStyUsed;
    return;
  }
}
}  // namespace

int CdStyDefStdActSet(int mode) {
  try {
    std::string want;
    if (!WantedName(want)) return 1;
    if (mode != 0) std::memcpy(static_cast<void*>(&YgStyMgr), &YgDefStdSty, sizeof(YgStyMgr));
    for (YsDftStd& s : YgStyMgr.std)
      if (s.ID > 0) CdStdSetRef(s, 0, YgStyMgr);
    YsStdStyMgr* copy = nullptr;
    if (JkMemAlloc(sizeof(YsStdStyMgr), &copy) != 0) return 1;
    struct Release {
      YsStdStyMgr*& p;
      ~Release() { JkMemFree(&p); }
    } release{copy};
    std::memcpy(static_cast<void*>(copy), &YgOrigStdSty, sizeof(YsStdStyMgr));
    const int s = FirstStd(*copy, want.c_str());
    int active = 0;
    if (s >= 1) {
      active = ImportStd(*copy, s, want);
    } else {
      active = FirstStd(YgStyMgr, want.c_str());
      if (active < 1) active = FirstStd(YgStyMgr, nullptr);
    }
    // No standard at all: a sheet cannot be made, and the reason is said.
    if (active < 1) return DbErrLog(kDbErrStyleLibrary, "CdStyDefStdActSet: no drafting standard");
    YgStyMgr.activeStd = active;
    BindActive(YgStyMgr.std[active - 1]);
    if (mode == 1) {
      DefaultOfSet(YgStyMgr.point, kStyPoint);
      DefaultOfSet(YgStyMgr.line, kStyLine);
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdStyDefStdActSet");
    return 1;
  }
}

int CdStyActStdGet() { return YgStyMgr.activeStd; }

int CdStyGetStdNames(int size, char* list) {
  if (!list || size < 1) return 0;
  for (const YsDftStd& s : YgDefStdSty.std) {
    if (s.ID < 6 || !s.Standard_Name[0]) continue;
    JkStrCat(list, ",", size);
    JkStrCat(list, std::string(s.Standard_Name, strnlen(s.Standard_Name, sizeof s.Standard_Name)).c_str(), size);
  }
  return 0;
}
