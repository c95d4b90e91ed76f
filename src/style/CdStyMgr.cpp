// Drafting standards, the style managers and the style start-up.
#include "style/CdStyMgr.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "base/BaseErr.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkCoreAlert.h"
#include "core/JkData.h"
#include "core/JkFnDef.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "font/FontLang.h"
#include "style/CdStyActStd.h"
#include "style/CdStyLoad.h"

YsStdStyMgr YgStyMgr;
YsStdStyMgr YgOrigStdSty;
YsStdStyMgr YgDefStdSty;
namespace {
// The drafting-standard pairs, built before the map that is made from them
// (both here, so the order of their construction is this file's order).
const std::pair<const int, std::string> kDwgStdPairs[] = {{1, "ANSI"}, {2, "ISO"}, {3, "DIN"}, {4, "JIS"}, {5, "GB"}};
}  // namespace
const std::map<int, std::string> YgMapDwgStdStr(std::begin(kDwgStdPairs), std::end(kDwgStdPairs));
int JgCdDwgStd = 0;
char YgStyDefFont[37];
uint8_t YgStyLoadInLocalFlg = 0;

namespace {
bool gStarted = false;

// Logs that the style library is missing or unread, an answer on which
// start-up goes on: 1; kCdStyStartFailed when the log could not take it.
// Whether the newest report says memory ran out: a library that could not
// be read for that is no missing library, and the start-up fails.
bool OutOfMemory() {
  JkErrLogEntry e{};
  if (JkErrCnt() < 1 || JkErrLast(&e) != 0) return false;
  return (e.base == JkCoreErrID() && e.number == kJkCoreNoMemory) ||
         (e.base == ApBaseErrID() && e.number == kBaseErrNoMemory) ||
         (e.base == JkDbErrID() && e.number == kDbErrNoMemory);
}

int LibraryMissing(const char* detail) {
  return JkErrLogNum(JkDbErrID(), kDbErrStyleLibrary, detail, 0) == 0 ? 1 : kCdStyStartFailed;
}
}  // namespace

int CdStyGetStdIdByName(const char* name) {
  if (!name || !name[0]) return 0;
  for (const YsDftStd& s : YgDefStdSty.std) {
    if (s.ID >= 1 && s.Standard_Name[0] && JkStrcasecmp(s.Standard_Name, name)) return s.ID < 6 ? s.ID : s.Base;
  }
  return 0;
}

int CdStyActiveBase() {
  const int id = YgStyMgr.activeStd;
  if (id >= 1 && id <= kStyStdMax && YgStyMgr.std[id - 1].ID >= 1) return YgStyMgr.std[id - 1].Base;
  return JgCdDwgStd >= 1 && JgCdDwgStd <= 5 ? JgCdDwgStd : 1;
}

int CdStyStartUp(const char* standard) {
  try {
    YgStyLastSaveSheet = -1;
    if (gStarted) return 0;
    const int font = JkConfigString("Jk.StyleFont", sizeof(YgStyDefFont), YgStyDefFont);
    if (font == kJkConfigReadFailed) return kCdStyStartFailed;
    if (font != 0 || !YgStyDefFont[0]) {
      char saved[sizeof(JgFnDefName)];
      std::memcpy(saved, JgFnDefName, sizeof(saved));
      fnLangVerify();
      JkStrCpy(YgStyDefFont, JgFnDefName, sizeof(YgStyDefFont));
      std::memcpy(JgFnDefName, saved, sizeof(saved));
      // A configuration file that cannot be written keeps start-up going; only
      // running out of memory fails it.
      if (JkAcmMod("Jk.StyleFont", YgStyDefFont) == kJkConfigReadFailed) return kCdStyStartFailed;
    }
    std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof(YgDefStdSty));
    std::memset(static_cast<void*>(&YgOrigStdSty), 0, sizeof(YgOrigStdSty));
    char path[1024];
    const int found = JkDataFind("supp/YeDefStdSty.yestd", path, sizeof(path));
    if (found == kJkDataFindFailed) return kCdStyStartFailed;
    if (found != 0) {
      return LibraryMissing("YeDefStdSty.yestd");
    }
    if (CdStyLoadDefFile(&YgOrigStdSty, kStyLibrary) != 0) {
      std::memset(static_cast<void*>(&YgOrigStdSty), 0, sizeof(YgOrigStdSty));
      return OutOfMemory() ? kCdStyStartFailed : LibraryMissing(path);
    }
    // The configured standard, ignoring case: the last of the name wins.
    for (const YsDftStd& s : YgOrigStdSty.std)
      if (s.ID >= 1 && s.Standard_Name[0] && standard && JkStrcasecmp(s.Standard_Name, standard))
        YgOrigStdSty.activeStd = s.ID;
    std::memcpy(static_cast<void*>(&YgDefStdSty), &YgOrigStdSty, sizeof(YgDefStdSty));
    gStarted = true;
    return 0;
  } catch (...) {
    DbErrCaught("CdStyStartUp");
    return kCdStyStartFailed;
  }
}
