// Style files loaded into managers, the library added to the working set,
// the default point and line styles.
#include "style/CdStyLoad.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>
#include <string>
#include <type_traits>

#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "core/JkData.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "curve/CdCurveState.h"
#include "display/CdDispAttr.h"
#include "style/CdDftStd.h"
#include "style/CdPlainSty.h"
#include "style/CdStyByType.h"
#include "style/CdStyCfg.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyId.h"
#include "style/CdStyXml.h"

using JK::STYMGR::StyXmlReader;

namespace {
// Copies YgStyMgr back from the backup when the load ends, however it ends.
struct Restore {
  // A reference to the caller's pointer, because the destructor both reads the backup through it
  // and hands its address to JkMemFree.
  YsStdStyMgr*& backup;
  ~Restore() {
    std::memcpy(static_cast<void*>(&YgStyMgr), backup, sizeof YgStyMgr);
    JkMemFree(&backup);
  }
};
}  // namespace

int CdStyLoad(const char* path, YsStdStyMgr* manager) {
  if (!path || !manager) return DbErrLog(kDbErrNullArg, "CdStyLoad");
  try {
    YsStdStyMgr* backup = nullptr;
    // The set takes 4602896 bytes, too much for a stack variable, so the backup comes from the
    // heap.
    if (JkMemAlloc(sizeof(YsStdStyMgr), &backup) != 0) return 1;
    std::memcpy(static_cast<void*>(backup), &YgStyMgr, sizeof YgStyMgr);
    // The guard must stand after the backup is filled and before YgStyMgr is cleared. Made
    // earlier, it could copy back unfilled memory; made later, a return in between would lose the
    // working set. From here on each return and each exception runs its destructor.
    const Restore restore{backup};
    std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
    rapidxml::xml_document<char> doc;
    if (CdStyLoadFile(path, doc) != 0) return 1;
    StyXmlReader r(doc);
    if (!r.enterElement(kStyFileRoot)) return 1;
    r.getInt("app_version", &YgStyMgr.appVersion);
    r.getInt("version", &YgStyMgr.version);
    if (CdStyCfgRead(r, 0, 0, nullptr) != 0 || r.failed()) return 1;
    r.leaveElement();
    YgStyMgr.activeStd = JgCdDwgStd;
    // The return expression is evaluated before the guard's destructor runs, so manager receives
    // the loaded set and only then does YgStyMgr get its old contents back.
    return JkMemCpy(manager, sizeof *manager, &YgStyMgr, sizeof YgStyMgr) != 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdStyLoad");
    return 1;
  }
}

int CdStyLoadDefFile(YsStdStyMgr* manager, uint8_t state) {
  const uint8_t saved = YgStyLoadInLocalFlg;
  YgStyLoadInLocalFlg = state;
  char path[256];
  // Failures are gathered in st instead of returned at once, so that the line restoring the flag
  // is reached whether the search or the load fails.
  int st = JkDataFind((std::string("supp/") + kStyLibraryFile).c_str(), path, sizeof path) != 0 ? 1 : 0;
  if (st == 0 && CdStyLoad(path, manager) != 0) st = 1;
  YgStyLoadInLocalFlg = saved;
  return st;
}

namespace {
// The order in which the library's styles are merged slot by slot.
constexpr int kMergeOrder[] = {kStyLabel,  kStyBln,      kStyDtmF,    kStyDtmT,   kStyFCS,    kStyCLCM,   kStyWeld,
                               kStyCatpl,  kStyEndTt,    kStySurF,    kStyIntSec, kStyLnr,    kStyAng,    kStyDiaRad,
                               kStyArcL,   kStyChmf,     kStyHLCall,  kStyOrd,    kStyTblUsr, kStyTblBom, kStyTblHole,
                               kStyTblEdm, kStyTblWdSeg, kStyTblWeld, kStyBasVu,  kStyPrjVu,  kStyAuxVu,  kStySecVu,
                               kStyDetVu,  kStyBrkVu,    kStyPoint,   kStyLine,   kStyText,   kStyHat};

// CdStyWithArray supplies the working set's array for the type code, and the record type R it
// brings picks the matching library array. An empty library slot counts as success. The index type
// - 2 is the one a standard uses for its references, so label styles, code 2, have index 0.
int MergeSlot(int type, int slot, CdStyIdMap* maps) {
  return CdStyWithArray(YgStyMgr, type, [&]<class R>(R* dst) {
    const R* src = CdStyArray<R>(YgDefStdSty, type);
    if (src[slot].ID < 1) return 0;
    return CdStyMergeSlot(src, dst, slot, type - 2, type, maps);
  });
}

// Adds standard s of the library to YgStyMgr with its references mapped.
int AddStd(const YsDftStd& s, CdStyIdMap* maps) {
  // A standard already present by name only gains the library flag; its own references and
  // settings stay. The caller passes only an ID above 0, which the index s.ID - 1 below relies on.
  // A library standard of ID 3 keeps 3 while slot 2 is empty, else CdStyGenId picks the lowest
  // free one.
  const int e = CdStandardExists(s.Standard_Name, 0, YgStyMgr);
  if (e >= 1 && e <= kStyStdMax) {
    YgStyMgr.std[e - 1].state |= kStyLibrary;
    return 0;
  }
  int id = s.ID <= kStyStdMax && YgStyMgr.std[s.ID - 1].ID < 1 ? s.ID : 0;
  if (id == 0 && CdStyGenId(kStyStd, id, YgStyMgr) != 0) return 1;
  YsDftStd& to = YgStyMgr.std[id - 1];
  if (JkMemCpy(&to, sizeof to, &s, sizeof s) != 0) return 1;
  to.ID = id;
  // The copied references still hold library ids, which may belong to other styles in the working
  // set. If label style 5 was stored as 9, maps[0] turns refs[0] from 5 into 9. An id absent from
  // the map becomes 0 rather than pointing at an unrelated style.
  for (int i = 0; i < kStyRefUsed; ++i) {
    const auto it = maps[i].find(to.refs[i]);
    to.refs[i] = it == maps[i].end() ? 0 : it->second;
  }
  return 0;
}

// The used marks of the styles the active standard references, by the
// set's application version.
void UpgradeMarks() {
  const YsDftStd* a = CdStyActiveStd();
  if (!a) return;
  const int v = YgStyMgr.appVersion;
  auto mark = [a](int type) {
    const CdStySlots slots(YgStyMgr, type);
    // A negative slot means the reference names no style to mark, and it must be ruled out before
    // the state is touched.
    const int slot = slots.usedSlot(a->refs[type - 2]);
    if (slot >= 0) slots.state(slot) |= kStyUsed;
  };
  // The three tests are cumulative, not alternatives: a set of version 1700 passes all of them,
  // 1900 the last two, 2200 only the last, and 2300 none.
  if (v < 1800)
    for (const int t : {kStyTblUsr, kStyTblBom, kStyTblHole, kStyTblEdm, kStyBasVu, kStyPrjVu, kStyAuxVu, kStySecVu,
                        kStyDetVu, kStyBrkVu})
      mark(t);
  if (v < 2000)
    for (const int t : {kStyTblWdSeg, kStyTblWeld}) mark(t);
  if (v < 2300)
    for (const int t : {kStyText, kStyHat}) mark(t);
}
}  // namespace

int CdStyAddLocalStyles() {
  try {
    // One map for each reference index, shared by both loops. The styles have to be merged before
    // the standards, since AddStd looks up the new ids here.
    CdStyIdMap maps[kStyRefUsed];
    for (int slot = 0; slot < kStyRecMax; ++slot)
      for (const int type : kMergeOrder)
        if (MergeSlot(type, slot, maps) != 0) return 1;
    for (const YsDftStd& s : YgDefStdSty.std)
      if (s.ID > 0 && AddStd(s, maps) != 0) return 1;
    UpgradeMarks();
    return 0;
  } catch (...) {
    DbErrCaught("CdStyAddLocalStyles");
    return 1;
  }
}

namespace {
// Ensures the default of the point (line) style type; the current
// attributes take it.
int EnsureDefault(int type, YsPointSty* array, JsWireAt& wire, int& layer) {
  // A reference into defStyle, so assigning entry changes the set's default itself. Points use
  // index 32 and lines index 33.
  int32_t& entry = YgStyMgr.defStyle[type - 2];
  const bool point = type == kStyPoint;
  // The range is tested before the array is indexed. A default naming a filled slot is kept
  // without looking at its used flag; that flag matters only in the search for a substitute.
  if (!(entry >= 1 && entry <= kStyRecMax && array[entry - 1].ID >= 1)) {
    entry = 0;
    for (int i = 0; i < kStyRecMax && entry == 0; ++i)
      if (array[i].ID > 0 && (array[i].state & kStyUsed)) entry = array[i].ID;
  }
  if (entry >= 1) {
    if (point)
      CdPointStyGetAttr(array[entry - 1], wire, layer);
    else
      CdLineStyGetAttr(array[entry - 1], wire, layer);
    return 0;
  }
  YsPointSty rec{};
  if ((point ? CdPointStyFromAttr(wire, rec) : CdLineStyFromAttr(wire, rec)) != 0) return 1;
  JkStrCpy(rec.Style_Name, JkMsg(JkDbMsgID(), kStyMsgDefPntLine), sizeof rec.Style_Name);
  rec.Create_Time = JkTime();
  rec.state = kStyUsed;
  // A style of the same name gives up its slot: the new record takes its id and overwrites it
  // below, so the name does not appear twice. The range check follows this step because the match
  // may have changed the id, and the id then indexes the array.
  const int e = (point ? CdPointStyExists : CdLineStyExists)(rec.Style_Name, 0, YgStyMgr);
  if (e >= 1 && e <= kStyRecMax) {
    rec.state |= kStyLibrary;
    rec.ID = e;
  }
  if (rec.ID < 1 || rec.ID > kStyRecMax) return 1;
  if (JkMemCpy(&array[rec.ID - 1], sizeof rec, &rec, sizeof rec) != 0) return 1;
  entry = rec.ID;
  return 0;
}
}  // namespace

int CdStyLoadSetDefault() {
  // Points come first, and a failure there leaves the line default untouched.
  if (EnsureDefault(kStyPoint, YgStyMgr.point, JgCdPntAt, JgCdPntLayer) != 0) return 1;
  return EnsureDefault(kStyLine, YgStyMgr.line, JgCdWireAt, JgCdWireLayer);
}
