// The text object's drawing and picking: the display object rebuilt from
// the laid-out text when it is a placeholder or the string still holds font
// numbers, the export pass's text entry, the display passes (messages 6,
// 115, 117 and 118), the pass of a placement down to the display object
// (104) and the pick (25).
#include <cstdlib>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdMatPush.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "font/FontNames.h"
#include "font/FontText.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdEchoState.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "sheet/CdText.h"
#include "sheet/CdTextDisp.h"

#include "sheet/SheetGuard.h"
#include "text/CdTxt.h"

namespace {

using R = JsCdText;
using Halvern::Tarvo::Db::Sheet::MatScope;
constexpr int kHit = 99999;           // a display object's answer when it is hit
constexpr int kTablePick = 2;         // the pick record's table of pickable classes
constexpr int kFtrClass = 48;         // its entry of features: report the associated object
constexpr int kLimitsOnlyHilite = 3;  // the highlight mode that draws texts while the limits frame is drawn
constexpr int kHiliteLevel2 = 2;      // the highlight mode of the second highlight level
constexpr uint8_t kBlankEref = 254;   // the blank byte of a text that is never picked
constexpr int kStrokeLineMin = 4, kStrokeLineMax = 6;  // line widths drawn in the stroke font
constexpr const char* kStrokeFontKey = "Tarvo";        // part of the library's stroke font names
constexpr int kColorStatusFrom = 20;                   // codes above carry a status colour

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// A layout freed at scope end.
struct Layout {
  float* data = nullptr;
  ~Layout() { JkMemFree(&data); }
};

// The string's text, freed at scope end.
struct Text {
  char* s = nullptr;
  ~Text() { JkMemFree(&s); }
};

bool IsPlaceholder(int disp) { return disp >= 1 && OmBinObjClassIdx(Bin(), disp) == kCdClsNullDisp; }

bool NeedsBuild(const R& r) { return IsPlaceholder(r.disp) || (r.disp >= 1 && r.at.fontNum1 < 0); }

// The string's font numbers turned into names (the string object replaced)
// and the mark of an older record cleared.
int FontNames(JsObjHandle* h) {
  Text t;
  if (CdTextGetStr(h, &t.s) != 0) return 1;
  if (char* named = fnStringNum2Name(t.s)) {
    const int st = OmDocStringMod(JgOm, Bin(), Rec(h)->str, named);
    JkMemFree(&named);
    if (st != 0) return 1;
  }
  if (OmUpdHandle(h) != 0) return 1;
  Rec(h)->at.fontNum1 = std::abs(Rec(h)->at.fontNum1);
  return 0;
}

}  // namespace

int CdTextDispBuild(JsObjHandle* h) {
  if (!h || !h->obj || !h->obj->record) return DbErrLog(kDbErrNullArg, "CdTextDispBuild");
  if (Rec(h)->at.fontNum1 < 0 && FontNames(h) != 0) return 1;
  Text t;
  if (CdTextGetStr(h, &t.s) != 0 || !t.s) return 1;
  R& r = *Rec(h);
  JsFnTextAttr fn{};
  if (CdTextFnAttr(&r, &fn) != 0) return 1;
  Layout lay;
  if (CdTxtCreateCopData(&fn, t.s, 0, &lay.data) != 0) return 1;
  const int method = r.at.placement;
  if (method != kCdTextFrame && method != 4 && method != 5) {
    // The layout's box becomes the text's frame.
    double box[4] = {};
    if (CdTxtBboxGet(&fn, t.s, 0, box) != 0) return 1;
    const float frame[4] = {static_cast<float>(box[0]), static_cast<float>(box[2]), static_cast<float>(box[1]),
                            static_cast<float>(box[3])};
    std::memcpy(fn.frame, frame, sizeof frame);
  }
  // The laid-out location is display data, made again with every rebuild:
  // written back without a touch.
  JsCdTextLoc loc = r.loc;
  if (CdTextFnLocBack(&fn, &loc) != 0) return 1;
  r.loc = loc;
  int words = 0;
  if (lay.data && fnTextBufWords(lay.data, &words) != 0) return 1;
  return CdCop2CreateDuringDisplay(r.disp, 0, &words, &lay.data);
}

int CdTextExportColor(const JsCdText* rec, DiColor* out) {
  if (!rec || !out) return DbErrLog(kDbErrNullArg, "CdTextExportColor");
  uint8_t code = rec->at.color, type = rec->at.lineType, width = rec->at.size;
  CdLayerWireAtGet(nullptr, rec->layer, &code, &type, &width);
  if (code > kColorStatusFrom) {
    uint8_t status = 0, base = code;
    if (diDecodeClr2in1(code, &status, &base) == 0) code = base;
  }
  *out = JgColorEnv.color[code];
  return 0;
}

int CdTextIsStrokeFont(const JsCdTextAt* at) {
  if (!at) return 0;
  const char* name = at->fontName;
  const bool ours = std::memchr(name, '\0', sizeof at->fontName) && std::strstr(name, kStrokeFontKey);
  return ours && at->size >= kStrokeLineMin && at->size <= kStrokeLineMax ? 1 : 0;
}

namespace {

// The export pass's text entry: 0 when the entry ends the text's pass.
int ExportText(JsObjHandle* h, const YeDispPubVars* pv) {
  if (!pv->exportText) return 1;
  Text t;
  if (CdTextGetStr(h, &t.s) != 0) return 1;
  const R r = *Rec(h);
  DiExportText x{};
  x.attr = &r.at;
  x.attrSize = static_cast<int32_t>(sizeof r.at);
  x.text = t.s ? t.s : "";
  CdTextExportColor(&r, &x.color);
  x.strokeFont = static_cast<uint8_t>(CdTextIsStrokeFont(&r.at));
  return pv->exportText(&x);
}

// The linked object of the entry gets the message first.
void PassLinked(JsObjHandle* h, JsObjMsg* msg) {
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
}

// The highlight word of the display object: 1, plus 2 for a highlighted
// text while the highlight mode asks for the second level; put back at
// scope end.
struct HiliteWord {
  uint8_t saved = JgCdHiAt[0].flag;
  explicit HiliteWord(const YeDispPubVars* pv) {
    JgCdHiAt[0].flag = static_cast<uint8_t>(1 + (pv->hiliteMode == kHiliteLevel2 && diDispIsHilite() ? 2 : 0));
  }
  ~HiliteWord() { JgCdHiAt[0].flag = saved; }
  HiliteWord(const HiliteWord&) = delete;
  HiliteWord& operator=(const HiliteWord&) = delete;
};

// The rebuild a pass starts with; a failure is reported once per object
// and the pass goes on without drawing.
bool Built(JsObjHandle* h) {
  if (!NeedsBuild(*Rec(h))) return true;
  if (CdTextDispBuild(h) == 0 && OmUpdHandle(h) == 0) return true;
  CdErrObjClassReport(h);
  return false;
}

}  // namespace

int CdTextDispMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "text display");
  // The draw kind 0 is the display's ordinary pass, so it draws; without a
  // display record nothing does.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  if (pv->limitFrameMode != 0 && pv->hiliteMode != kLimitsOnlyHilite) return 0;
  if (!diDispIsVisible(Rec(h)->at.blank)) return 0;
  if (!Built(h)) return 0;
  if (pv->drawKind == kDiDrawKindExport && ExportText(h, pv) == 0) return 0;
  const R r = *Rec(h);
  MatScope mat(r.mat);
  const JsWireAt at{r.at.color, r.at.lineType, r.at.size, static_cast<uint8_t>(r.at.blank)};
  if (CdSetWireAt) CdSetWireAt(&at, r.layer);
  PassLinked(h, msg);
  if (r.disp < 1) return 0;
  HiliteWord word(pv);
  return OmDocObjMsgIdx(JgOm, Bin(), r.disp, msg);
}

int CdTextVboMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "text method 118");
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || diDispSkip(h, Rec(h)->at.blank) || pv->limitFrameMode != 0) return 0;
  if (!Built(h)) return 0;
  PassLinked(h, msg);
  const int disp = Rec(h)->disp;
  return disp >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), disp, msg) : 0;
}

int CdTextPassMatMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "text method 104");
  const auto* given = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!given) return DbErrLog(kDbErrNullArg, "text method 104");
  // The display object gets a copy: the caller's block stays as it was, and
  // a display object that reads the block as a wire template (its explode)
  // reads within it.
  JsCdPassBlock copy{};
  std::memcpy(copy.words, given, sizeof copy.words);
  int32_t* block = copy.words;
  const R r0 = *Rec(h);
  JsMat3 outer{}, own = JgIdentMat3, placed{};
  std::memcpy(&outer, block, sizeof outer);
  if (r0.mat >= 1 && CdObjGetMat(r0.mat, &own) != 0) return 1;
  diMultMat(&outer, &own, &placed);
  std::memcpy(block, &placed, sizeof placed);
  std::memcpy(&block[kCdPassBlockWireWord], &r0.at.color, sizeof(int32_t));
  struct ArgBack {
    JsObjMsg* m;
    uintptr_t arg;
    ~ArgBack() { m->arg1 = arg; }
  } back{msg, msg->arg1};
  msg->arg1 = reinterpret_cast<uintptr_t>(block);
  int st = 0;
  if (CdTargIsSheet()) {
    // Outlines, not filled characters: the text is laid out again without
    // the fill switch for the pass, and once more after it.
    const int fill = JgCdTxtFieldEval;
    JgCdTxtFieldEval = 0;
    JsObjMsg zero;
    JsObjMsgInit(&zero, kOmMethodZeroDisp);
    st = OmDocObjMsgIdx(JgOm, Bin(), h->idx, &zero);
    if (st == 0 && (OmUpdHandle(h) != 0 || !Built(h))) st = 1;
    if (st == 0 && Rec(h)->disp >= 1) st = OmDocObjMsgIdx(JgOm, Bin(), Rec(h)->disp, msg);
    JgCdTxtFieldEval = fill;
    if (OmUpdHandle(h) == 0) OmDocObjMsgIdx(JgOm, Bin(), h->idx, &zero);
  } else if (r0.disp >= 1) {
    st = OmDocObjMsgIdx(JgOm, Bin(), r0.disp, msg);
  }
  return st;
}

int CdTextPickMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !h->obj || !h->obj->record || !rec) return DbErrLog(kDbErrNullArg, "text method 25");
  const R r = *Rec(h);
  if (r.at.blank < 0 && (JgCdErefDisp || !JgPickBlanked || static_cast<uint8_t>(r.at.blank) == kBlankEref)) return 0;
  const uint8_t* table = rec->classTables ? rec->classTables[kTablePick] : nullptr;
  if (!table || !table[kCdTextClass]) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || r.disp < 1) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  {
    MatScope mat(r.mat);
    st = OmDocObjMsgIdx(JgOm, Bin(), r.disp, msg);
  }
  const bool counted = rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2);
  if (st == 0 && counted) {
    const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
    if (d0 > 0 && d0 == d1) st = kHit;
  }
  if (st != kHit) return st;
  JsObjHandle reported = *h;
  int frozen = 0, visible = 0;
  if (table[kFtrClass] && r.assoc >= 1 && CdLayerFrozenVisible(r.layer, 0, &frozen, &visible) == 0 && !frozen &&
      visible) {
    // The associated object takes the text's place on the path.
    JsObjHandle assoc{r.assoc, nullptr, 0};
    if (OmBinObjGet(Bin(), r.assoc, &assoc) == 0) {
      rec->path.ent[rec->path.count - 1] = r.assoc;
      reported = assoc;
    }
  }
  if (!rec->test) return kHit;
  int saved = 0;
  if (OmBinObjLock(Bin(), &reported, &saved) != 0) return 1;
  const int answer = rec->test(&reported, msg);
  OmBinObjUnLock(Bin(), &reported, &saved);
  return answer;
}
