// Start-up and shut-down of the font module.
#include "font/FontInit.h"

#include "common/DbModFiles.h"

namespace {
int gErrBase = -1;
int gMsgBase = -1;
}  // namespace

int fnSysInit(int, int) {
  if (DbModFilesLoad("Font.ALERT", &gErrBase, "Font.MSG", &gMsgBase) != 0) return 1;
  // The code-page tables, the font folders of the search path and the font
  // table come with the font subsystem (see README.md).
  return 0;
}

int fnErrBaseGet() { return gErrBase; }
int fnMsgBaseGet() { return gMsgBase; }

int JkDbExitFonts() {
  // The font table and the loaded-font cache are the tables released here;
  // neither exists before the font subsystem builds them.
  return 0;
}
