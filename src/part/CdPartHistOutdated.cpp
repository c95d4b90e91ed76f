// Whether a part's components refer to objects changed since they were
// placed: each component's file and object are located, the stamps
// compared, and the outdated ones listed once per file and name.
#include <cstring>
#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "access/TargetBinScope.h"
#include "base/Es.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLocate.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdComp.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr int kVarStamp = 315;   // the modification stamp of a component or its object
constexpr int kVarFile = 140;    // a component's file name
constexpr int kVarObject = 150;  // a component's object name
constexpr int kText = 256;       // bytes of either name

// The stamp of the object the file and object name locate; 1 when it
// cannot be located or read. The caller's bins are put back.
int LocatedStamp(const char* file, const char* object, int32_t* stamp) {
  TargetBinScope keep;
  int found = -1;
  if (OmObjLocate(file, object, &found, 0) != 0) return 1;
  return CdObjVarGetIdx(found, kVarStamp, stamp) != 0 ? 1 : 0;
}

// Whether the component refers to an object stamped later than itself;
// "file:object" into entry when it does. 1 when the component cannot be
// read or the suppression test is not there.
int Outdated(int comp, bool* outdated, std::string* entry) {
  *outdated = false;
  JsObjHandle h{comp, nullptr, 0};
  if (CdCompIsSuppressed(&h)) return 0;
  int32_t own = 0;
  char file[kText] = {}, object[kText] = {};
  if (CdObjVarGetIdx(comp, kVarStamp, &own) != 0 || CdObjVarGetIdx(comp, kVarFile, file) != 0 ||
      CdObjVarGetIdx(comp, kVarObject, object) != 0)
    return 1;
  file[kText - 1] = object[kText - 1] = '\0';
  int32_t theirs = 0;
  if (LocatedStamp(file, object, &theirs) != 0 || theirs <= own) return 0;
  *outdated = true;
  *entry = std::string(file) + ":" + object;
  return 0;
}

// Shows the message of the outdated components with their list.
void Report(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
  const char* fmt = JkMsg(JkDbMsgID(), kCdPartMsgCompOutdated);
  std::string line = fmt && *fmt ? fmt : std::to_string(kCdPartMsgCompOutdated) + " %s";
  if (const size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, list);
  EsPut("%s", line.c_str());
}

}  // namespace

int CdPartAnyCompOutdated(JsObjHandle* part) {
  if (JgMacQaIsRunning) return 0;
  if (!part) return DbErrLog(kDbErrNullArg, "CdPartAnyCompOutdated"), 0;
  try {
    ActiveSlotScope slot(kCdTargSlot);
    Loaded l;
    if (slot.status() != 0 || Load(part, &l, false) != 0) return 0;
    int n = 0;
    int* members = nullptr;
    if (l.p->idxAssy >= 1 && OmDocGrpList(JgOm, ActiveBin(), l.p->idxAssy, &n, &members) != 0) return 0;
    std::vector<int> comps(members, members + n);
    JkMemFree(reinterpret_cast<void**>(&members));
    bool any = false;
    std::vector<std::string> entries;
    for (int c : comps) {
      if (OmBinObjClassIdx(ActiveBin(), c) != kCdClsComp) continue;
      bool outdated = false;
      std::string entry;
      if (Outdated(c, &outdated, &entry) != 0) break;
      if (!outdated) continue;
      any = true;
      bool seen = false;
      for (const std::string& e : entries) seen = seen || e == entry;
      if (!seen) entries.push_back(entry);
    }
    if (any) Report(entries);
    return any ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdPartAnyCompOutdated");
    return 0;
  }
}
