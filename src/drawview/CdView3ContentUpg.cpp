// The hidden-line settings of drawing views written by older versions
// brought to the present form: the display mode, the line types of the 2D
// lines in the hidden lists and of the hidden line categories.
#include "drawview/CdView3ContentUpg.h"

#include <initializer_list>

#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

using R = JsView3;
constexpr uint8_t kNotDrawn = 255;
constexpr uint8_t kModeMax = 3;     // the display modes 0 to 3
constexpr uint8_t kModeHidden = 1;  // what a larger one becomes
constexpr uint8_t kTypeHidden = 2;  // dashed
constexpr uint8_t kTypeCentre = 3;  // chain

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The wire attribute of a 2D line; false when it is none or gives none.
bool LineWire(JsObjHandle* obj, JsObjGenAt* g) {
  if (OmBinObjClass(Bin(), obj) != kCdClsLine2) return false;
  *g = JsObjGenAt{};
  g->dir = kJsObjGenAtRead;
  return CdObjGenAt(obj, 0, g) == 0 && g->validWire;
}

// The walk of the context's callback over a group; its status.
int Walk(int group, JsCdV3LnTyp* ctx, int (*cb)(JsObjHandle*, JsObjMsg*)) {
  if (group < 1) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return OmDocGrpMsgIdx(JgOm, Bin(), group, &m);
}

// The view marked changed once; its record, null when the mark fails.
class Marker {
 public:
  explicit Marker(JsObjHandle* view) : view_(view) {}
  R* Rec() {
    if (!marked_ && OmDocObjTouch(JgOm, Bin(), view_) != 0) return nullptr;
    marked_ = true;
    return CdView3Rec(view_, 0);
  }

 private:
  JsObjHandle* view_;
  bool marked_ = false;
};

}  // namespace

int CdView3LnTypTestCb(JsObjHandle* obj, JsObjMsg* msg) {
  auto* ctx = msg ? reinterpret_cast<JsCdV3LnTyp*>(msg->arg1) : nullptr;
  if (!obj || !ctx) return DbErrLog(kDbErrNullArg, "CdView3LnTypTestCb");
  JsObjGenAt g{};
  if (!LineWire(obj, &g)) return 0;
  ++ctx->met;
  return g.wire.lineType != kNotDrawn ? 1 : 0;
}

int CdView3LnTypSetCb(JsObjHandle* obj, JsObjMsg* msg) {
  const auto* ctx = msg ? reinterpret_cast<const JsCdV3LnTyp*>(msg->arg1) : nullptr;
  if (!obj || !ctx) return DbErrLog(kDbErrNullArg, "CdView3LnTypSetCb");
  if (OmBinObjClass(Bin(), obj) != kCdClsLine2) return 0;
  JsObjGenAt g{};
  if (!LineWire(obj, &g)) return 1;
  if (g.wire.lineType != kNotDrawn) return 0;
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.wire = g.wire;
  w.wire.lineType = ctx->lineType;
  w.validWire = 1;
  return CdObjGenAt(obj, 0, &w) != 0 ? 1 : 0;
}

int CdView3ContentUpg14(JsObjHandle* view, JsObjMsg*) {
  const R* p = view ? CdView3Rec(view, 0) : nullptr;
  if (!p) return 0;
  try {
    const R r = *p;
    Marker mark(view);
    if (r.dispMode > kModeMax) {
      R* w = mark.Rec();
      if (!w) return 1;
      w->dispMode = kModeHidden;
      w->hiddenLines = 0;
    }
    JsCdV3LnTyp test{};
    bool all = true;
    for (int32_t g : {r.grp3, r.grp5, r.grp11, r.grp13, r.grp14, r.grp12, r.grp20})
      if (Walk(g, &test, CdView3LnTypTestCb) != 0) {
        all = false;
        break;
      }
    if (all && test.met > 0) {
      if (!mark.Rec()) return 1;
      const struct {
        int32_t group;
        uint8_t type;
      } kChange[] = {{r.grp3, kTypeHidden},  {r.grp5, kTypeHidden},  {r.grp11, kTypeHidden}, {r.grp14, kTypeHidden},
                     {r.grp12, kTypeHidden}, {r.grp13, kTypeCentre}, {r.grp20, kTypeCentre}};
      for (const auto& c : kChange) {
        JsCdV3LnTyp set{};
        set.lineType = c.type;
        if (Walk(c.group, &set, CdView3LnTypSetCb) != 0) return 1;
      }
      R* w = mark.Rec();
      if (!w) return 1;
      w->hiddenLines = 0;
    }
    const struct {
      int cat;
      uint8_t type;
    } kCats[] = {{kCdV3CatHidden, kTypeHidden},    {kCdV3CatHidList5, kTypeHidden}, {kCdV3CatHid3DCurve, kTypeHidden},
                 {kCdV3CatHidCenter, kTypeCentre}, {kCdV3CatHidBend, kTypeCentre},  {kCdV3CatHidThread, kTypeHidden}};
    const R* now = CdView3Rec(view, 0);
    if (!now) return 1;
    bool hidden = true;
    for (const auto& c : kCats) hidden = hidden && now->lines[c.cat].lineType == kNotDrawn;
    if (!hidden) return 0;
    R* w = mark.Rec();
    if (!w) return 1;
    for (const auto& c : kCats) w->lines[c.cat].lineType = c.type;
    w->hiddenLines = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3ContentUpg14");
  }
}
