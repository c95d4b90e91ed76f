// Drawing parts and objects cut by the dynamic section: the section curves
// of the active plane, the two section passes with the cap of an object,
// and the section display of a part with its brep, geometry and part extra.
#include <cstring>

#include "access/CdObjAttr.h"
#include "access/CdObjLimits.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispClip.h"
#include "disp/DispPass.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "part/CdPartDisp.h"
#include "part/CdPartExtra.h"
#include "part/CdPartStateInt.h"
#include "pick/CdPickState.h"
#include "settings/YeDbVars.h"

namespace {

using Halvern::Tarvo::Db::PartState::ActiveBin;

constexpr int kEndDrawing = -1;  // a drawing's answer that ends the section display
constexpr int kCapMode = 0;      // the cap drawn inside the object's box
constexpr int kOpaque = 100;     // the display's transparency of an opaque surface
constexpr int kFrontRgb = 40;    // the front colour's bytes in a surface attribute
constexpr double kEmptyMin = 1e19;

// The display's wire attribute in force, put back at the end of a scope.
class WireKeep {
 public:
  WireKeep() : saved_(JgActiveWireAt) {}
  ~WireKeep() {
    JgActiveWireAt = saved_;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (pv && pv->fn.wireAt) pv->fn.wireAt(&saved_);
  }
  WireKeep(const WireKeep&) = delete;
  WireKeep& operator=(const WireKeep&) = delete;

 private:
  DiWireAttr saved_;
};

// The pass switch and the override switch, put back at the end of a scope.
class PassKeep {
 public:
  PassKeep() : passSwitch_(JgDispPassVars.passSwitch), overrideOn_(JgDispPassVars.overrideOn) {}
  ~PassKeep() {
    JgDispPassVars.passSwitch = passSwitch_;
    JgDispPassVars.overrideOn = overrideOn_;
  }
  PassKeep(const PassKeep&) = delete;
  PassKeep& operator=(const PassKeep&) = delete;

 private:
  int32_t passSwitch_;
  uint8_t overrideOn_;
};

bool BoxUsable(const double b[6]) { return b[0] < kEmptyMin && b[0] <= b[1] && b[2] <= b[3] && b[4] <= b[5]; }

// The limits box of the object and the front colour of its attribute.
int BoxAndColour(JsObjHandle* obj, double box[6], DiColor* colour) {
  if (CdObjInqLim(obj, 0, box) != 0 || !BoxUsable(box)) return 1;
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  if (CdObjGenAt(obj, 0, &at) != 0) return 1;
  *colour = DiColor{at.surf[kFrontRgb], at.surf[kFrontRgb + 1], at.surf[kFrontRgb + 2]};
  return 0;
}

// The facets after the two passes, then the cap in the override colour
// (the override off while it is drawn) or in the object's colour.
int FacetsAndCap(const double box[6], DiColor colour) {
  const DiPassVars& v = JgDispPassVars;
  if (v.transparency != kOpaque || v.transparency2)
    diDrawSetupFacetsTransFront();
  else
    diDrawSetupFacetsOpaque();
  diClipSetBuff(kCdPartSectCapBuff);
  if (v.overrideOn) {
    colour =
        DiColor{static_cast<uint8_t>(v.overrideColor[0] * 255.0f), static_cast<uint8_t>(v.overrideColor[1] * 255.0f),
                static_cast<uint8_t>(v.overrideColor[2] * 255.0f)};
    JgDispPassVars.overrideOn = 0;
  }
  DiWireAttr pen = JgActiveWireAt;
  pen.rgb[0] = colour.r;
  pen.rgb[1] = colour.g;
  pen.rgb[2] = colour.b;
  JgActiveWireAt = pen;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->fn.wireAt) pv->fn.wireAt(&pen);
  // The display's cap takes its box as the two corners.
  const double corners[6] = {box[0], box[2], box[4], box[1], box[3], box[5]};
  return diSectCap(kCapMode, corners);
}

// The brep, the geometry group without blocks and the part extra of a
// part, in one section pass.
int SectionPass(const JsCdPart& p, const JsCdPart& s, JsObjMsg* msg, int vbo) {
  if (vbo && s.idxBrep >= 1)
    if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), s.idxBrep, msg)) return st;
  if (p.idxGeom >= 1) {
    const int st = Halvern::Tarvo::Db::PartState::RingWalk(ActiveBin(), p.idxGeom, [&](int idx) {
      return CdPartDispFiltNoBlk(idx) ? OmDocObjMsgIdx(JgOm, ActiveBin(), idx, msg) : 0;
    });
    if (st) return st;
  }
  if (p.idxExtra >= 1)
    return vbo ? CdPartExtraVboDraw(p.idxExtra, static_cast<int>(msg->method))
               : CdPartExtraTravDispShapes(p.idxExtra, msg);
  return 0;
}

int SectDisp(JsObjHandle* part, JsObjHandle* limPart, JsObjMsg* msg, int vbo) {
  if (!YeDbPubVars::get(nullptr).dynSect.isObjInclude(&JgCdStdDispPpath)) return 0;
  PassKeep keepPass;
  WireKeep keepWire;
  using namespace Halvern::Tarvo::Db::PartState;
  if (!part || !limPart || !RecQuiet(ActiveBin(), part) || !RecQuiet(ActiveBin(), limPart))
    return DbErrLog(kDbErrBadArg, "CdPartSectDisp: not a part");
  if (JgDispPassVars.sectCapHold) return 1;
  double box[6];
  DiColor colour{};
  if (BoxAndColour(limPart, box, &colour) != 0) return 1;
  Loaded l;
  if (Load(limPart, &l, true) != 0) return 1;
  const JsCdPart p = *l.p, s = *l.s;
  for (int pass : {1, 2}) {
    diSectSetup(pass);
    diClipSetBuff(pass);
    const int st = SectionPass(p, s, msg, vbo);
    if (st == kEndDrawing) return 0;
    if (st != 0) return st;
  }
  return FacetsAndCap(box, colour);
}

}  // namespace

int CdPartSectCrvCb(JsObjHandle* obj, JsObjMsg* holder) {
  if (!obj || !holder) return DbErrLog(kDbErrNullArg, "CdPartSectCrvCb");
  try {
    if (!JgOm || OmBinObjClass(JgOm->activeBin, obj) != kCdClsNurbCurve) return 0;
    const DiPassVars& v = JgDispPassVars;
    const int plane = v.sectMode == kDiSectModeSecond ? v.sectPlane2 : v.sectPlane;
    if (v.sectMode == kDiSectModeSecond && plane < 0) return 0;
    int32_t cut = 0;
    if (CdObjVarGet(obj, kCdPartVarSectPlane, &cut) != 0 || cut != plane + 1) return 0;
    auto* msg = reinterpret_cast<JsObjMsg*>(holder->arg1);
    if (!msg) return DbErrLog(kDbErrNullArg, "CdPartSectCrvCb: message");
    JsObjWire wire{};
    if (CdObjGetWire(obj, &wire) != 0) return 1;
    WireKeep keep;
    if (CdSetWireAt) CdSetWireAt(&wire.at, wire.layer);
    return OmDocObjMsg(JgOm, JgOm->activeBin, obj, msg);
  } catch (...) {
    return DbErrCaught("CdPartSectCrvCb");
  }
}

int CdPartSectCap(JsObjHandle* obj, JsObjMsg* holder) {
  if (!obj || !holder || !holder->arg1) return DbErrLog(kDbErrNullArg, "CdPartSectCap");
  try {
    auto* msg = reinterpret_cast<JsObjMsg*>(holder->arg1);
    double box[6];
    DiColor colour{};
    if (BoxAndColour(obj, box, &colour) != 0) return 1;
    PassKeep keepPass;
    WireKeep keepWire;
    diDrawSetupFaceAll();
    diShaderOn(kCdPartSectShader);
    for (int pass : {1, 2}) {
      diSectSetup(pass);
      diClipSetBuff(pass);
      if (int st = OmDocObjMsg(JgOm, JgOm->activeBin, obj, msg)) return st;
    }
    FacetsAndCap(box, colour);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartSectCap");
  }
}

int CdPartSectDisp(JsObjHandle* part, JsObjHandle* limPart, JsObjMsg* msg, int vbo) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartSectDisp");
  try {
    return SectDisp(part, limPart, msg, vbo);
  } catch (...) {
    return DbErrCaught("CdPartSectDisp");
  }
}
