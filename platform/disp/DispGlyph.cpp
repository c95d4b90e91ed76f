// The system-text entry with its font and sizes, and the triad's length.
#include "disp/DispGlyph.h"

#include <string>

#include "disp/DispInt.h"
#include "disp/DispView.h"

namespace {
// The static is built on first use, so the name can be set or read however early in start-up a
// call comes.
std::string& LastFont() {
  static std::string font;
  return font;
}
constexpr double kTriadPixels = 40.0;
}  // namespace

void DiGlyphResetAll() { LastFont().clear(); }

int diDrawSysTextRec(const DiSysTextRec* rec) {
  if (!rec || !rec->text) {
    DiErrLog(kDispErrNullArg, "entry.sysText");
    return Rec("entry.sysText").done(1);
  }
  return DiGuard("entry.sysText", [&] {
    // The font goes into no log entry, so it is kept here; a call refused above leaves the
    // previous name standing.
    LastFont() = rec->font ? rec->font : "";
    Rec r("entry.sysText");
    r.i(rec->flag).i(rec->color).i(rec->lineType).i(rec->width).i(rec->size[0]).i(rec->size[1]);
    r.t(rec->text).pts(3, rec->pos, 1);
    return r.done(DiEntryHit());
  });
}

double diTriadSize() {
  const double scale = diCurVuScale();
  // Written as a negation so that a NaN scale also gives 0 and never reaches the division.
  if (!(scale > 0)) return 0.0;
  return kTriadPixels / scale * YeDispPubVars::get(nullptr)->triadScale;
}

#ifdef TARVO_TEST_HOOKS
const char* DiTestLastTextFont() { return LastFont().c_str(); }
#endif  // TARVO_TEST_HOOKS
