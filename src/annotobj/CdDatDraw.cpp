// The datum's drawing (messages 6, 115, 116, 117) and its wire pass (118):
// the display objects built from its member when they are placeholders, the
// export pass's streams, the value label, the display object and, on a
// highlighted sheet datum, its critical points.
#include <array>
#include <cstdint>

#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDatDraw.h"
#include "annotobj/CdDatInt.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimDispDat.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmCopious.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispTrav.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db::DatInt;

namespace {

using R = JsCdDat;
constexpr int kHiliteModeAll = 3;  // the display's highlight mode that draws every datum highlighted
constexpr int kDrawKindWire = 5;   // the display's forced-wireframe pass
constexpr int kTextVisible = 1;    // a text bundle's visible word once formatted

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

bool IsPlaceholder(int index) { return index >= 1 && OmBinObjClassIdx(DatBin(), index) == kCdClsNullDisp; }

// The object manager's undo-recording switch as it was, on every way out.
struct UndoScope {
  int32_t saved = JgOm ? JgOm->undoOn : 0;
  ~UndoScope() {
    if (JgOm) JgOm->undoOn = saved;
  }
};

// JgCdHiAt as it was, on every way out.
struct HiAtScope {
  std::array<DiWireAttr, 5> saved{};
  HiAtScope() { std::copy(JgCdHiAt, JgCdHiAt + 5, saved.begin()); }
  ~HiAtScope() { std::copy(saved.begin(), saved.end(), JgCdHiAt); }
};

// The display object opened; 1 when it names no object.
int OpenDisp(int index) {
  JsObjHandle d{index, nullptr, 0};
  return OmUpdHandle(&d) != 0 ? 1 : 0;
}

// The dimension's attributes read and the datum's colour code refreshed
// from their dimension line colour.
int Attributes(JsObjHandle* h, JsDimAttr* at) {
  JsObjHandle dim{Rec(h)->dim, nullptr, 0};
  if (OmUpdHandle(&dim) != 0 || CdDimGetAt(&dim, at) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rec(h)->at.color = static_cast<uint8_t>(at->dimLnColor & 0xFF);
  return 0;
}

// The layer of the dimension's general attributes, -1 when it gives none.
int DimLayer(const R& r) {
  JsObjHandle dim{r.dim, nullptr, 0};
  JsObjGenAt g{};
  if (OmUpdHandle(&dim) != 0 || CdObjGenAt(&dim, 1, &g) != 0 || !g.validLayer) return -1;
  return g.layer;
}

// The export pass: the member's display stream, then each shown text line
// as its own stream in the attributes' text colour, to the display
// record's stream entry. A member that gives nothing is reported.
int Export(JsObjHandle* h, const JsDimAttr& at, YeDispPubVars* pv) {
  DatStreams s;
  JsDimOut out{};
  const int st = DatEval(h->idx, *Rec(h), &s, &out);
  struct OutFree {
    JsDimOut* o;
    ~OutFree() { dmFreeDimOut(o); }
  } outFree{&out};
  if (st != 0 || s.dispCount < 1 || !s.disp) {
    CdErrObjClassReport(h);
    return 0;
  }
  if (!pv->exportStream) return 0;
  if (const int e = pv->exportStream(&JgCdHiAt[0], s.dispCount, s.disp); e != 0) return e;
  if (CdDimIsAppTextType(out.type)) return 0;
  const auto* bundles = static_cast<const JsDimTextBndl*>(out.texts.data);
  const DiColor c = JgColorEnv.color[at.txtColor & 0xFF];
  const DiWireAttr pen{0, {c.r, c.g, c.b}, 0, 1};
  for (int b = 0; bundles && b < out.texts.count; ++b) {
    const JsDimTextBndl& bundle = bundles[b];
    if (bundle.visible != kTextVisible) continue;
    const auto* lines = static_cast<const JsDmTextLine*>(bundle.lines.data);
    for (int l = 0; lines && l < bundle.lines.count; ++l) {
      const auto* text = static_cast<const char*>(lines[l].chars.data);
      JsFnTextAttr fa{};
      if (!text || dmTxtGetBndl(l, &bundle, &fa) != 0) continue;
      float* data = nullptr;
      int words = 0;
      if (CdTxtCreateCopData(&fa, text, 0, &data) != 0 || !data) continue;
      const int e = dmCopiousLen(data, &words) == 0 ? pv->exportStream(&pen, words, data) : 0;
      JkMemFree(&data);
      if (e != 0) return e;
    }
  }
  return 0;
}

}  // namespace

int CdDatBuildOnDemand(JsObjHandle* h) {
  if (!h || !h->obj || !h->obj->record) return DbErrLog(kDbErrNullArg, "CdDatBuildOnDemand");
  const R r = *Rec(h);
  if (!IsPlaceholder(r.disp)) return 0;
  DatStreams s;
  int st = 0;
  {
    UndoScope undo;
    if (JgOm) JgOm->undoOn = 0;
    st = DatEval(h->idx, r, &s, nullptr);
  }
  if (st != 0 || s.dispCount < 1) CdErrObjClassReport(h);
  // An empty stream still makes the placeholder a display object that
  // draws nothing, so that a failing member is not evaluated every pass.
  int none = 0;
  st = st == 0 && s.dispCount >= 1 ? CdCop2CreateDuringDisplay(r.disp, 1, &s.dispCount, &s.disp)
                                   : CdCop2CreateDuringDisplay(r.disp, 1, &none, &s.disp);
  if (st == 0 && IsPlaceholder(r.critDisp) && s.pickCount >= 1)
    st = CdCop2CreateDuringDisplay(r.critDisp, 0, &s.pickCount, &s.pick);
  return st;
}

int CdDatDrawMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "datum display");
  UndoScope undo;
  if (!diDispIsVisible(static_cast<int8_t>(Rec(h)->at.last))) return 0;
  if (OpenDisp(Rec(h)->disp) != 0) return 1;
  if (JgOm && JgOm->srcBin == 0) JgOm->undoOn = 0;
  JsDimAttr at{};
  if (Attributes(h, &at) != 0) return 1;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  if (pv->drawKind == kDiDrawKindExport) return Export(h, at, pv);
  if (const int st = CdDatBuildOnDemand(h); st != 0) return st;
  if (JgDispUpdOff || OmUpdHandle(h) != 0) return 0;
  const R r = *Rec(h);
  HiAtScope hiAt;
  const int layer = DimLayer(r);
  if (CdSetWireAt) CdSetWireAt(&r.at, layer);
  if (pv->hiliteMode == kHiliteModeAll || diDispIsHilite() || JgCdDrawInActEnt) JgCdHiAt[0].flag = 1;
  if (CdDatLabelShown(h) && !JgPrintActive && at.valueLabelOff == 0 && r.points >= 1) {
    CdDispAtFromObj(&JgCdEchoFaceAt[0], nullptr);
    JsWireAt wire = r.at;
    wire.width = static_cast<uint8_t>(at.dimLnSize & 0xFF);
    if (CdSetWireAt) CdSetWireAt(&wire, layer);
    int drawn = 0;
    CdDatValLabelDraw(1, h, &drawn);
    if (drawn) return 0;
  }
  if (JgPrintActive && !CdTargIsSheet() && pv->drawKind != kDrawKindWire) return 0;
  int st = r.disp >= 1 ? OmDocObjMsgIdx(JgOm, DatBin(), r.disp, msg) : 0;
  if (st == 0 && CdTargIsSheet() && r.critDisp >= 1 && OpenDisp(r.critDisp) == 0 && diDispIsHilite()) {
    JgCdHiAt[0].flag = 0;
    st = OmDocObjMsgIdx(JgOm, DatBin(), r.critDisp, msg);
  }
  return st;
}

int CdDatWireMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "datum method 118");
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || diDispSkip(h, static_cast<int8_t>(Rec(h)->at.last)) || pv->limitFrameMode != 0) return 0;
  UndoScope undo;
  if (JgOm) JgOm->undoOn = 0;
  if (OpenDisp(Rec(h)->disp) != 0) return 0;
  JsDimAttr at{};
  if (Attributes(h, &at) != 0 || CdDatBuildOnDemand(h) != 0 || OmUpdHandle(h) != 0) return 0;
  const R r = *Rec(h);
  if (CdSetWireAt) CdSetWireAt(&r.at, DimLayer(r));
  if (r.disp >= 1) OmDocObjMsgIdx(JgOm, DatBin(), r.disp, msg);
  return 0;
}
