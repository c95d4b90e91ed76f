// The dimension's drawing (messages 6, 115, 116, 117) and pick (25): the
// text types through their own display object at the text location, the
// others through their datums, with the nearby-text rule of automatic
// hiding, the name display outside sheets and the colour of the dimension.
#include "annotobj/CdDimDraw.h"

#include <cstdlib>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdDimDispDat.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispNest.h"
#include "display/CdDispState.h"
#include "display/CdDispRndr.h"
#include "display/CdDispVisible.h"
#include "display/CdMatPush.h"
#include "display/CdSetWireAt.h"
#include "font/FontNames.h"
#include "om/OmArray.h"
#include "om/OmObj.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"

namespace {

using R = JsCdDim;
constexpr int kHit = 99999;    // a display object's answer when it is hit
constexpr int kTablePick = 2;  // the pick record's table of pickable classes
constexpr int kFtrClass = 48;  // its entry of features: report the feature in the dimension's place
constexpr int kCtxModel = 6;   // the display's drawing contexts a dimension draws in
constexpr int kCtxSketch = 7;  //   (the sketch ones while the visual environment shows
constexpr int kCtxPlain = 15;  //    their labels)
constexpr int kCtxSketch2 = 17;
constexpr int kDrawKindNone = 5;    // the display's pass that draws no annotation
constexpr int kDrawKindPlain = 0;   // the ordinary pass, where automatic hiding applies
constexpr int kDrawKindObject = 8;  // the object pass of a pick
constexpr uint8_t kSketchColour = 7;
constexpr int8_t kBlankEref = -2;  // the display byte of a dimension drawn with external references

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
bool IsPlaceholder(int index) { return index >= 1 && OmBinObjClassIdx(Bin(), index) == kCdClsNullDisp; }

// The dimension's placement on the display's stack for the scope.
struct MatScope {
  bool pushed;
  explicit MatScope(const R& r) : pushed(r.mat >= 1 && r.overrideMode == 0 && CdMatPushMat(r.mat) == 0) {}
  ~MatScope() {
    if (pushed) CdPopMat();
  }
  MatScope(const MatScope&) = delete;
  MatScope& operator=(const MatScope&) = delete;
};

// A frame that moves the display object to the text location.
struct AtText {
  bool pushed = false;
  explicit AtText(const R& r) {
    JsMat3 m = JgIdentMat3;
    m.m[0][3] = static_cast<float>(r.nums[0]) + static_cast<float>(r.nums[4]);
    m.m[1][3] = static_cast<float>(r.nums[1]) + static_cast<float>(r.nums[5]);
    m.m[2][3] = static_cast<float>(r.nums[2]);
    m.ident = 0;
    pushed = CdPushMat(&m) == 0;
  }
  ~AtText() {
    if (pushed) CdPopMat();
  }
  AtText(const AtText&) = delete;
  AtText& operator=(const AtText&) = delete;
};

// The text location of a text type, as a point the nearby-text rule takes.
void TextPoint(const R& r, double p[3]) {
  p[0] = static_cast<float>(r.nums[0]);
  p[1] = static_cast<float>(r.nums[1]);
  p[2] = static_cast<float>(r.nums[2]);
}

bool Shown(const YeDispPubVars* pv) {
  const int c = pv->drawContext;
  if (pv->drawKind == kDrawKindNone) return false;
  if (c == kCtxSketch || c == kCtxSketch2) return JgVisualEnv.sketchLabels != 0;
  return c == kCtxModel || c == kCtxPlain;
}

// The string's font numbers turned into names and word 324 made positive
// (the dimension touched).
int FontNames(JsObjHandle* h) {
  const int text = Rec(h)->text;
  if (text >= 1) {
    char* s = nullptr;
    if (OmBinStringInqStringMem(Bin(), text, &s) != 0) return 1;
    char* named = fnStringNum2Name(s);
    JkMemFree(&s);
    if (named) {
      const int st = OmDocStringMod(JgOm, Bin(), text, named);
      JkMemFree(&named);
      if (st != 0) return 1;
    }
  }
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  Rec(h)->textStyle = std::abs(Rec(h)->textStyle);
  return 0;
}

// A text type's display object rebuilt from its display data while it is a
// placeholder; a failure is reported and nothing is drawn.
bool TextBuilt(JsObjHandle* h) {
  if (!IsPlaceholder(Rec(h)->disp)) return true;
  JsDimInfo info{};
  JsDimAttr at{};
  int n = 0;
  float* data = nullptr;
  int st = CdDimGet(0, h, &info);
  if (st == 0) st = CdDimGetAt(h, &at);
  if (st == 0) st = CdDimGetDispDat(h, 0, &info, &at, 0, &n, &data, nullptr, nullptr, nullptr);
  if (st == 0 && OmUpdHandle(h) == 0) st = CdCop2CreateDuringDisplay(Rec(h)->disp, 0, &n, &data);
  JkMemFree(&data);
  dmFreeDimInfo(&info);
  if (st != 0) CdErrObjClassReport(h);
  return st == 0 && OmUpdHandle(h) == 0;
}

void PassFeature(const R& r, JsObjMsg* msg) {
  if (r.ftr >= 1 && r.ftr != r.disp) OmDocObjMsgIdx(JgOm, Bin(), r.ftr, msg);
}

int DrawText(JsObjHandle* h, JsObjMsg* msg, const YeDispPubVars* pv) {
  const R r0 = *Rec(h);
  MatScope mat(r0);
  if (JgAutoHide && pv->drawKind == kDrawKindPlain) {
    double p[3];
    TextPoint(r0, p);
    if (CdDimTxtNearSkip(p)) return 0;
  }
  if (!TextBuilt(h)) return 0;
  const R r = *Rec(h);
  const bool sketch = pv->drawContext == kCtxSketch || pv->drawContext == kCtxSketch2;
  const JsWireAt seven{kSketchColour, 0, 0, 0};
  if (sketch) CdWireAtOverride(&seven, 1);
  if (CdSetWireAt) CdSetWireAt(&r.wire, r.layer);
  PassFeature(r, msg);
  int st = 0;
  if (pv->drawKind != kDiDrawKindExport && r.disp >= 1) {
    AtText at(r);
    st = OmDocObjMsgIdx(JgOm, Bin(), r.disp, msg);
  }
  if (sketch) CdWireAtOverride(nullptr, 1);
  return st;
}

// The name display outside sheets follows JgShowDimNames; the datums'
// displays are cleared when it changes.
void NameMode(JsObjHandle* h) {
  if (CdTargIsSheet()) return;
  const uint8_t mode = JgShowDimNames <= 0 ? 1 : JgShowDimNames == 1 ? 2 : 3;
  if (Rec(h)->nameMode == mode || OmDocObjTouch(JgOm, Bin(), h) != 0) return;
  Rec(h)->nameMode = mode;
  CdDatZeroDsp(Rec(h)->datGrp);
}

int DrawOther(JsObjHandle* h, JsObjMsg* msg, const YeDispPubVars* pv) {
  if (pv->drawContext == kCtxSketch) return 0;
  if (pv->drawContext == kCtxSketch2 && !CdTargIsPart()) return 0;
  NameMode(h);
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec(h);
  JsWireAt wire = r.wire;
  uint8_t status = 0, base = wire.color;
  if (CdClrStatusLookup(wire.color) == 0 && diDecodeClr2in1(wire.color, &status, &base) == 0)
    wire.color = base;  // a status the colour table does not show is dropped
  const bool configured = (r.flags & kCdDimConfigured) != 0;
  const bool hidden = static_cast<int8_t>(r.wire.last) < 0;
  MatScope mat(r);
  PassFeature(r, msg);
  if (CdSetWireAt) CdSetWireAt(&wire, r.layer);
  int overrides = 0, nests = 0;
  if (!hidden && !configured && (pv->drawContext == kCtxSketch || pv->drawContext == kCtxSketch2)) {
    const JsWireAt seven{kSketchColour, 0x60, 0x60, 0x60};
    CdWireAtOverride(&seven, 0);
    ++overrides;
  } else if (hidden || configured) {
    CdWireAtOverride(&wire, 0);
    ++overrides;
    CdDispNestSet(1, static_cast<int8_t>(r.wire.last));
    ++nests;
  }
  const int st = r.datGrp >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), r.datGrp, msg) : 0;
  while (nests-- > 0) CdDispNestSet(0, 0);
  while (overrides-- > 0) CdWireAtOverride(nullptr, 0);
  return st;
}

}  // namespace

int CdDimDrawMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdDim display");
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !diDispIsVisible(static_cast<int8_t>(Rec(h)->wire.last))) return 0;
  if (!CdTargIsPlan() && !CdDispRndrIsAct()) return 0;
  if (!Shown(pv)) return 0;
  if (Rec(h)->textStyle < 0 && FontNames(h) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  CdDispLockCount(1);
  const int st = CdDimIsTextType(Rec(h)->type) ? DrawText(h, msg, pv) : DrawOther(h, msg, pv);
  CdDispLockCount(0);
  return st;
}

int CdDimPickMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !h->obj || !h->obj->record || !rec) return DbErrLog(kDbErrNullArg, "CdDim method 25");
  const R r = *Rec(h);
  const auto blank = static_cast<int8_t>(r.wire.last);
  if (blank < 0 && (JgCdErefDisp || (blank != kBlankEref && !JgPickBlanked))) return 0;
  const uint8_t* table = rec->classTables ? rec->classTables[kTablePick] : nullptr;
  if (!table || !table[kCdClsDim]) return 0;
  if (!CdTargIsPlan() && !CdDispRndrIsAct()) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  MatScope mat(r);
  if (r.disp < 1 || !CdDimIsTextType(r.type)) {
    // The datums answer for themselves.
    return r.datGrp >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), r.datGrp, msg) : 0;
  }
  if (JgAutoHide && pv->drawKind != kDrawKindObject) {
    double p[3];
    TextPoint(r, p);
    if (CdDimTxtNearSkip(p)) return 0;
  }
  int st = 0;
  {
    AtText at(r);
    st = OmDocObjMsgIdx(JgOm, Bin(), r.disp, msg);
  }
  bool hit = st == kHit;
  if (hit && rec->wantProjPnt) CdPickProjPntVu(&JgIdentMat3, rec);
  if (!hit) {
    const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
    hit = rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2) && d0 > 0 && d0 == d1;
  }
  if (!hit) return st == kHit ? 0 : st;
  JsObjHandle reported = *h;
  if (table[kFtrClass] && r.ftr >= 1) {
    JsObjHandle f{r.ftr, nullptr, 0};
    if (OmBinObjGet(Bin(), r.ftr, &f) == 0) {
      rec->path.ent[rec->path.count - 1] = r.ftr;
      reported = f;
    }
  }
  if (!rec->test) return kHit;
  JsObjHandle disp{r.disp, nullptr, 0};
  int saved = 0;
  if (OmUpdHandle(&disp) != 0 || OmBinObjLock(Bin(), &disp, &saved) != 0) return 1;
  const int answer = rec->test(&reported, msg);
  OmBinObjUnLock(Bin(), &disp, &saved);
  return answer;
}
