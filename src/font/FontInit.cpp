// Start-up and shut-down of the font module.
#include "font/FontInit.h"

#include "common/DbModFiles.h"
#include "font/FontTT.h"

namespace {
int gErrBase = 0;
int gMsgBase = 0;
}  // namespace

int fnSysInit(int, int) { return DbModFilesLoad("Font.ALERT", &gErrBase, "Font.MSG", &gMsgBase); }

int fnErrBaseGet() { return gErrBase; }
int fnMsgBaseGet() { return gMsgBase; }

int JkDbExitFonts() {
  fnGlyphRangesRelease();
  return 0;
}
