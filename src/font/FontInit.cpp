// Start-up and shut-down of the font module.
#include "font/FontInit.h"

#include "core/JkMsg.h"

namespace {
int gErrBase = -1;
int gMsgBase = -1;
}  // namespace

int fnSysInit(int, int) {
  int base = 0;
  if (JkErrLoadFile("Font.ALERT", &base) != 0) return 1;
  gErrBase = base;
  if (JkMsgLoadFile("Font.MSG", &base) != 0) return 1;
  gMsgBase = base;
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
