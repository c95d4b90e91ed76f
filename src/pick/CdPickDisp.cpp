// The pick echo of one object.
#include "pick/CdPickDisp.h"

#include "access/CdObjMsg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Echoes one object by changing shared display state around a single display message. The
// highlight switch, echo colour and highlight level are saved first, and the send's status is held
// until they are put back and the log is flushed.
constexpr int kPalette = 256;
}  // namespace

int CdPickDisp(int, const int entry[2], int colour, int, int) {
  try {
    // The colour indexes the palette directly, so 255 is the last one accepted and 256 is refused.
    // The word entry[0] is not read.
    if (!entry || entry[1] < 1 || colour < 0 || colour >= kPalette) return DbErrLog(kDbErrBadArg, "CdPickDisp");
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    const uint8_t savedHilite = v->hilite;
    const DiColor savedColour = v->echoColor;
    const int savedLevel = JgCdActHighLightLvl;
    v->hilite = 1;
    v->echoColor = JgColorEnv.color[colour];
    // Drawn highlighted: at least the first highlight level for the call.
    if (JgCdActHighLightLvl < 1) JgCdActHighLightLvl = 1;
    uint8_t out[8] = {};
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodDisp, out, nullptr);
    JsObjHandle h{entry[1], nullptr, 0};
    const int st = ObjMsgSend(&h, &m);
    JgCdActHighLightLvl = savedLevel;
    v->hilite = savedHilite;
    v->echoColor = savedColour;
    diFlushLog();
    return st;
  } catch (...) {
    return DbErrCaught("CdPickDisp");
  }
}
