// Version and build-date comparisons, the macro's recorded version and
// date, the new reverse-engineering switch and the root count.
#include "access/CdVersion.h"

#include <cstdlib>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbFtrVersion.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "core/JkVersion.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

// The host's macro player writes this flag; the macro comparisons below answer 0 while it is 0,
// and BuildEarlierThan raises it itself to borrow the date comparison.
int JgMacQaIsRunning = 0;
int JgMacQaIsWaiting = 0;

namespace {

constexpr int kRevEngVersion = 1800;
constexpr int kVarRevEng = 268;

struct Date {
  int month = 0;
  int day = 0;
  int year = 0;
};

int gMacVersion = 0;
Date gMacDate;
char gBuildDate[16] = "00/00/0000";

// Month, day and year of a "m/d/y" text; each field at most 8 characters.
Date ParseDate(const char* text) {
  char fields[3][9] = {};
  int n = 0;
  int len = 0;
  // Scanning stops at the third slash, and characters past the eighth of a field are dropped, so
  // the zero-filled ninth byte still ends the text. "12/5/2003" gives month 12, day 5, year 2003.
  for (const char* p = text; *p && n < 3; ++p) {
    if (*p == '/') {
      ++n;
      len = 0;
    } else if (len < 8) {
      fields[n][len++] = *p;
    }
  }
  return Date{std::atoi(fields[0]), std::atoi(fields[1]), std::atoi(fields[2])};
}

// Strictly earlier: two equal dates give false, so a build made on the very day of a change counts
// as having it.
bool Earlier(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

uint8_t RevEngByte(JsObjHandle* h) {
  uint8_t b = 0;
  if (CdObjVarGet(h, kVarRevEng, &b) != 0) return 0;
  return b;
}

}  // namespace

int MacQaIsRunning() { return JgMacQaIsRunning; }
int MacQaIsWaiting() { return JgMacQaIsWaiting; }
int MacQaVersionGet() { return gMacVersion; }

int MacQaVersionSet(int version) {
  gMacVersion = version;
  return version;
}

// The recorded version starts at 0, so a running macro that never set one is below every positive
// version.
int MacQaVersionIsLessThan(int version) { return JgMacQaIsRunning && gMacVersion < version ? 1 : 0; }

// The older side decides: a macro recorded at 1700 and replayed in a document of version 2200
// still gives 1 for version 1800.
int CdVersionLessThan(int version) { return FtrBefore(version) || MacQaVersionIsLessThan(version) ? 1 : 0; }

const char* GetBuildDate() {
  // The default goes in first, so that each early return below hands out the zero date and not the
  // text of a previous call.
  JkStrCpy(gBuildDate, "00/00/0000", sizeof(gBuildDate));
  const char* text = GetVerNum(80);
  const char* colon = text ? JkStrchr(text, ':') : nullptr;
  if (!colon) return gBuildDate;
  const char* open = JkStrMovePtr(colon, '(');
  // At least one character must stand between the colon and the parenthesis.
  if (!open || open - colon < 2) return gBuildDate;
  const int n = static_cast<int>(open - colon - 1);
  char date[16];
  // The text between them, at most 15 characters with the terminator.
  const int len = n < 15 ? n : 15;
  std::memcpy(date, colon + 1, static_cast<size_t>(len));
  date[len] = '\0';
  JkStrRem(date);
  JkStrCpy(gBuildDate, date, sizeof(gBuildDate));
  return gBuildDate;
}

int MacBuildDate(const char* date) {
  gMacDate = date ? ParseDate(date) : Date{};
  return 0;
}

int MacEarlierThan(const char* date) {
  if (!JgMacQaIsRunning) return 0;
  if (gMacDate.year == 0 || !date) return 1;
  return Earlier(gMacDate, ParseDate(date)) ? 1 : 0;
}

int BuildEarlierThan(const char* date) {
  if (JgMacQaIsRunning) return MacEarlierThan(date);
  MacBuildDate(GetBuildDate());
  // MacEarlierThan answers 0 at once while the flag is 0, so it must be raised before the call. If
  // the version text held no date, the stored year is 0 and the answer is 1.
  const JkValueSet<int> running(&JgMacQaIsRunning, 1);
  return MacEarlierThan(date);
}

int NewRevEng(JsObjHandle* object) {
  if (CdVersionLessThan(kRevEngVersion)) return 0;
  if (object) return RevEngByte(object);
  if (CdTargIdx() >= 1) {
    Halvern::Tarvo::Db::ActiveSlotScope slot(kCdTargSlot);
    JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
    return RevEngByte(&h);
  }
  return JkConfigNo("Jk.NewRevEng") ? 0 : 1;
}

int CdRootCnt() {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (!bin || bin->name[0] == '\0') return 0;
  CdTargSetRootFilt();
  // The root filter is global to the name lists, so it is lifted on every way out, including a
  // failed count.
  const JkScopeExit noFilter([] { OmNameListFilt(nullptr); });
  int count = 0;
  if (OmRootListCnt(&count) != 0) count = 0;
  return count;
}
