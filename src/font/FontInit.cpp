// Start-up of the font module: its files, the code pages, the search
// folders and the font table.
#include "font/FontInit.h"

#include <cstdio>
#include <cstring>

#include "common/DbModFiles.h"
#include "core/JkPath.h"
#include "font/FontCodePage.h"
#include "font/FontErr.h"
#include "font/FontTable.h"
#include "win/WinGdi.h"

namespace {
int gErrBase = 0;
int gMsgBase = 0;

// Adds the five search folders; false when a folder cannot be had or added.
bool Folders() {
  char sys[MAX_PATH] = {};
  char win[MAX_PATH] = {};
  if (GetSystemDirectoryA(sys, sizeof sys) == 0 || JkPathSet(sys) != 0) return false;
  if (char* at = std::strstr(sys, "32")) {
    *at = 0;
    if (JkPathSet(sys) != 0) return false;
  }
  if (GetWindowsDirectoryA(win, sizeof win) == 0 || JkPathSet(win) != 0) return false;
  char sub[MAX_PATH + 16];
  std::snprintf(sub, sizeof sub, "%s%cFonts", win, '/');
  if (JkPathSet(sub) != 0) return false;
  std::snprintf(sub, sizeof sub, "%s%cSystem", win, '/');
  return JkPathSet(sub) == 0;
}
}  // namespace

int fnSysInit(int, int) {
  if (DbModFilesLoad("Font.ALERT", &gErrBase, "Font.MSG", &gMsgBase) != 0) return 1;
  fnCodePageTablesInit();
  if (!Folders()) return 1;
  if (fnFontTableLoad("load") != 0) FnErrLog(kFnErrTableLoad, "");
  return 0;
}

int fnErrBaseGet() { return gErrBase; }
int fnMsgBaseGet() { return gMsgBase; }
