// Display modes.
#include "display/CdDispMode.h"

#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"

namespace {
// The render style of a mode, 0 for a mode outside the table.
int RenderStyle(int mode) {
  switch (mode) {
    case 1: return 4;
    case 2: return 1;
    case 3: return 5;
    case 4: return 6;
    case 6: return 1;
    case 8: return 2;
    default: return 0;
  }
}
}  // namespace

int CdDispModeGet() {
  try {
    return YeDbPubVars::get(JgOm).dispMode;
  } catch (...) {
    return DbErrCaught("CdDispModeGet");
  }
}

int CdDispModeSet(int mode, int keepSaved, int zbuffer) {
  try {
    const int style = RenderStyle(mode);
    // Style 0 is the table's mark for an unknown mode, so each accepted mode needs a non-zero
    // style.
    if (style == 0) return DbErrLog(kDbErrBadArg, "CdDispModeSet");
    YeDbPubVars& v = YeDbPubVars::get(JgOm);
    // Has to run before dispMode is overwritten below, or the mode to go back to would be lost.
    if (keepSaved) v.baseDispMode = v.dispMode;
    // Modes 8 and 2 both read back as 2 through CdDispModeGet; only renderStyle, 2 against 1,
    // tells them apart.
    const int stored = mode == 8 ? 2 : mode;
    v.dispMode = stored;
    YeDispPubVars::get(nullptr)->renderStyle = style;
    if (zbuffer != 2) diZbufferSet(zbuffer ? 1 : 3);
    if (!keepSaved) v.baseDispMode = stored;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispModeSet");
  }
}
