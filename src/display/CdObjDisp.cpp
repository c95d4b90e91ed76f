// Colour and display operations on one object.
#include "display/CdObjDisp.h"

#include "access/CdObjAttr.h"
#include "access/CdObjMsg.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "disp/DispGlobals.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispMode.h"
#include "display/CdDispTrav.h"
#include "display/CdPickDisp.h"
#include "display/CdDraw.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "display/DisplayHooks.h"

using namespace Halvern::Tarvo::Db;

// Colours, draws, highlights and clears single objects, either by sending the object a message or
// by drawing it as the display mode asks. Global state steers the drawing: the pass number and the
// active flag are set around a call, while the sub-object flag below is raised and left up.
// Operations that look into the object bring its handle up to date first, since a handle may
// arrive with only an index.
int JgCdDispAllSubObj = 0;
int JgCdHiDepth = 250;

namespace {
constexpr int kColourByLayer = 253;
constexpr int kColourMask = 31;
constexpr int kLevelMax = 250;
constexpr int kHiliteMark = kCdPickHiliteMark;
constexpr int kEchoCount = 2;  // the path {-1, index}

void DispUpdHook(JsObjHandle* h) {
  if (OmDispUpdFn && h) OmDispUpdFn(h->idx);
}

// One CdDraw with the display's draw pass set to pass for the call.
int DrawPass(JsObjHandle* h, int pass) {
  const int saved = JgDispPassVars.pass;
  JgDispPassVars.pass = pass;
  const int st = CdDraw(h);
  JgDispPassVars.pass = saved;
  return st;
}
}  // namespace

// The sources are tried in turn: the default wire colour, the object's own when valid and not 0,
// then the layer's when the result so far is 253. The mask comes last because 253 could not be
// recognised after it; an own colour of 40 comes out as 8.
int CdObjGetColor(JsObjHandle* h) {
  try {
    int colour = JgCdWireAt.color;
    JsObjGenAt at{};
    if (CdObjGenAt(h, 0, &at) == 0 && at.validWire && at.wire.color != 0) colour = at.wire.color;
    if (colour == kColourByLayer && at.validLayer) {
      JsLyrInfo info{};
      info.mask = 64;
      if (CdLayerInforGet(at.layer, &info) == 0) colour = info.color;
    }
    return colour & kColourMask;
  } catch (...) {
    DbErrCaught("CdObjGetColor");
    return JgCdWireAt.color & kColourMask;
  }
}

int CdObjSetColor(JsObjHandle* h, JsObjMsg* args) {
  try {
    if (!h || !args || !args->arg2) return DbErrLog(kDbErrNullArg, "CdObjSetColor");
    const uint8_t colour = *reinterpret_cast<const uint8_t*>(args->arg2);
    JsObjGenAt at{};
    if (CdObjGenAt(h, 0, &at) != 0) return 1;
    // The block read above goes back with just the colour fields changed, so the read has to come
    // first.
    at.dir = kJsObjGenAtWrite;
    at.wire.color = colour;
    const DiColor c = JgColorEnv.color[colour];
    at.surf[0] = c.r;
    at.surf[1] = c.g;
    at.surf[2] = c.b;
    CdErase(h);
    // The object is drawn again whatever the write answers, so that a
    // refused colour does not leave it missing from the display.
    const int st = CdObjGenAt(h, 0, &at);
    CdDraw(h);
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjSetColor");
  }
}

int CdObjDisp(JsObjHandle* h, int level) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjDisp");
    uint8_t out[8] = {};
    JsObjMsg m;
    CdDispObjInitMsg(&m, out);
    // The limit of 250 also keeps the level within the byte that stores it; 0 and 300 both become
    // 250.
    m.depth = static_cast<uint8_t>(level < 1 || level > kLevelMax ? kLevelMax : level);
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // Both guards are named locals so that they last until the send has returned; unnamed
    // temporaries would end before it.
    const JkValueRestore<decltype(v->drawKind)> kind(&v->drawKind, v->drawKind);
    const JkValueSet<int> active(&JgDisplayIsActive, 1);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjDisp");
  }
}

int CdObjDispIdx(int index, int level) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjDisp(&h, level);
}

int CdObjDraw(JsObjHandle* h, int redraw) {
  try {
    const int mode = CdDispModeGet();
    if (mode == 2 || mode == 4) {
      if (redraw) return CdDispRedraw();
      return DrawPass(h, 1);
    }
    if (mode == 3) {
      if (redraw) return CdDispRedraw();
      diInitHLHS();
      int st = DrawPass(h, 1);
      // The set-up is closed before the status is tested, so a failed first pass does not leave it
      // open. The second pass runs after the set-up has ended, and only when the first succeeded.
      diExitHLHS();
      if (st == 0) st = DrawPass(h, 2);
      return st;
    }
    return CdDraw(h);
  } catch (...) {
    return DbErrCaught("CdObjDraw");
  }
}

// Each reason to skip the object answers 0, just as a successful highlight does, so 0 does not
// prove that anything was drawn.
int CdObjHi(JsObjHandle* h, int colour, int skipMarked) {
  try {
    if (!h || JgDispUpdOff || !JgOm) return 0;
    if (OmBinObjInactive(ObjActiveBin(), h) != 0) return 0;
    if (colour == -3 || colour == -4) colour = -colour;
    // This must come before h->obj is read: CdObjHiList passes handles that hold an index and a
    // null object pointer.
    if (OmUpdHandle(h) != 0) return 0;
    if (skipMarked && h->obj->procIdx == kHiliteMark) return 0;
    if (JgOm->activeBin && JgOm->activeBin == JgOm->bins[0]) return 0;
    const int entry[2] = {-1, h->idx};
    return CdPickDisp(kEchoCount, entry, colour, 0, 0, 0);
  } catch (...) {
    return DbErrCaught("CdObjHi");
  }
}

// The status of each highlight is dropped, so one failure neither stops the list nor reaches the
// caller. An index equal to skipIndex is left out wherever it occurs.
int CdObjHiList(int count, const int* indices, int colour, int skipMarked, int skipIndex) {
  if (count < 1 || !indices) return 0;
  for (int i = 0; i < count; ++i) {
    if (indices[i] == skipIndex) continue;
    JsObjHandle h{indices[i], nullptr, 0};
    CdObjHi(&h, colour, skipMarked);
  }
  return 0;
}

int CdObjZeroDisp(JsObjHandle* h) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjZeroDisp");
    DispUpdHook(h);
    return ObjMsgSendOp(h, kOmMethodZeroDisp, nullptr, nullptr, "CdObjZeroDisp");
  } catch (...) {
    return DbErrCaught("CdObjZeroDisp");
  }
}

int CdObjZeroDispOpt(JsObjHandle* h, int option) {
  // The message carries the address of this call's own parameter, so the option can be read only
  // until the send returns.
  return ObjMsgSendOp(h, kOmMethodZeroDisp, &option, nullptr, "CdObjZeroDispOpt");
}

int CdObjZeroDispOkay(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj->record) return 1;
  const int state = h->obj->cache0;
  // States from -1 up, and -5, give 1; -2, -3, -4 and those below -5 give 0.
  return state > -2 || state == -5 ? 1 : 0;
}

int CdObjClearDisp(JsObjHandle* h, int option) {
  try {
    if (!h) return DbErrLog(kDbErrNullArg, "CdObjClearDisp");
    DispUpdHook(h);
    return ObjMsgSendOp(h, kOmMethodClearDisp, &option, nullptr, "CdObjClearDisp");
  } catch (...) {
    return DbErrCaught("CdObjClearDisp");
  }
}

int CdObjIsPermaBlanked(JsObjHandle* h) {
  try {
    if (!h || OmUpdHandle(h) != 0) return 0;
    // While the face rule is not installed, a face is judged by its mode like other objects.
    if (h->obj->classId == kCdClsFace && JgDbDispPartCalls.faceIsPermaBlanked)
      return JgDbDispPartCalls.faceIsPermaBlanked(h);
    return CdObjMode(h) == kCdObjModePermaBlanked ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdObjIsPermaBlanked");
    return 0;
  }
}

// The flag is only raised here, never lowered, so it stays up for later draws until other code
// resets it. For a face, a failed shell look-up leaves it as it was, while a shell settings call
// that is not installed is merely passed over.
void CdObjSetDispAll(JsObjHandle* h) {
  try {
    if (!h || OmUpdHandle(h) != 0) return;
    const int cls = h->obj->classId;
    if (cls == kCdClsShell || cls == kCdClsFeature) {
      JgCdDispAllSubObj = 1;
      return;
    }
    if (cls != kCdClsFace || !JgDbDispPartCalls.faceInqShell) return;
    int shell = -1;
    if (JgDbDispPartCalls.faceInqShell(h->idx, &shell) != 0 || shell < 1) return;
    if (JgDbDispPartCalls.shellSetGlob) JgDbDispPartCalls.shellSetGlob(shell);
    JgCdDispAllSubObj = 1;
  } catch (...) {
    DbErrCaught("CdObjSetDispAll");
  }
}
