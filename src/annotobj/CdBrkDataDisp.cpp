// The drawing and picking of one piece of a broken drawing table: its rows'
// display built from the table on first display, the export pass's cell
// texts, the table's indicator for the piece while highlighted, and the
// pick that reports the table with the piece.
#include "annotobj/CdBrkDataDisp.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "annotobj/CdBrkData.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmHostFn.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "display/CdDispAttr.h"
#include "display/CdDispNest.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "font/FontTextRec.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblCop.h"
#include "tablesym/CdTblEval.h"
#include "tablesym/CdTblInd.h"
#include "tablesym/CdTblList.h"
#include "text/CdTxt.h"

namespace {

using R = JsCdBrkData;
constexpr int kPicked = 99999;  // the object manager's stop code of a pick
constexpr int kPreHilite = 50;  // the active-highlight flag of a pre-highlight
constexpr const char* kMathBox = "[JkMTHBOX]";
constexpr const char* kImage = "[JkIMG";

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
const R* Rec(JsObjHandle* h) { return static_cast<const R*>(h->obj->record); }
bool IsNull(int index) { return index > 0 && OmBinObjClassIdx(Bin(), index) == kCdClsNullDisp; }

// The table and this piece read and the piece's rows evaluated, freed at
// scope end.
struct Piece {
  JsCdTbl tbl{};
  JsCdBrkDesc desc{};
  float* stream = nullptr;
  int words = 0;
  JsListObj* texts = nullptr;  // one text record (JsFnTextAttr) per cell
  Piece() = default;
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  ~Piece() {
    JkMemFree(&stream);
    JkListDel(&texts);
    CdTblFree(&tbl);
  }
  int Read(JsObjHandle* h) {
    JsObjHandle t{Rec(h)->parent, nullptr, 0};
    JsObjHandle self{h->idx, nullptr, 0};
    if (t.idx < 1 || CdTableGet(2, &t, &tbl) != 0 || CdBrkDataGet(&self, &desc) != 0) return 1;
    return CdTblEvalSub(kCdTblEvalTexts, &tbl, &desc);
  }
  // The piece's rows: flags 0 the whole display, kCdTblCopImages the image
  // pass with the cells' text records.
  int Build(int flags) {
    return CdTblCopBuild(0, 1, &tbl, desc.firstRow, desc.lastRow, flags, &words, &stream,
                         flags & kCdTblCopImages ? &texts : nullptr);
  }
};

const char* TextOf(const JsCdCell& c) { return c.dispText ? c.dispText : c.text; }

// The export pass: each cell of the piece with a text, its first math-box
// code and first image code taken out, offered to the export text entry
// and, when it takes it, laid out and handed over in the cell's colour;
// then the piece's image pass in the highlight attribute.
int Export(JsObjHandle* h, YeDispPubVars* pv) {
  Piece p;
  if (p.Read(h) != 0 || p.Build(kCdTblCopImages) != 0) return 1;
  const auto* cells = p.tbl.cells ? static_cast<const JsCdCell*>(p.tbl.cells->data) : nullptr;
  const int n = cells && p.texts ? std::min(p.tbl.cells->count, p.texts->count) : 0;
  const JsFnTextAttr zero{};
  for (int i = 0; i < n; ++i) {
    const auto* at = static_cast<const JsFnTextAttr*>(p.texts->data) + i;
    const char* raw = TextOf(cells[i]);
    if (!raw || !raw[0] || std::memcmp(at, &zero, sizeof zero) == 0) continue;
    const std::string text = CdBrkDataCellText(raw);
    if (text.empty()) continue;
    const DiColor color = JgColorEnv.color[cells[i].textAt.color];
    DiExportText x{at, static_cast<int32_t>(sizeof *at), text.c_str(), color, 0};
    if (!pv->exportText || pv->exportText(&x) == 0) continue;
    float* data = nullptr;
    int words = 0;
    if (CdTxtCreateCopData(at, text.c_str(), 0, &data) == 0 && data && diInqCopSize(data, &words) == 0 &&
        pv->exportStream) {
      const DiWireAttr pen{0, {color.r, color.g, color.b}, 0, static_cast<uint8_t>(cells[i].textAt.bold ? 2 : 1)};
      pv->exportStream(&pen, words, data);
    }
    JkMemFree(&data);
  }
  if (p.stream && p.words > 0 && pv->exportStream) pv->exportStream(&JgCdHiAt[0], p.words, p.stream);
  return 0;
}

// The piece's display made into its placeholder.
int BuildDisp(JsObjHandle* h, int disp) {
  Piece p;
  if (p.Read(h) != 0 || p.Build(0) != 0) return 1;
  return CdCop2CreateDuringDisplay(disp, 1, &p.words, &p.stream);
}

// The table's indicator for this piece made into its placeholder.
int BuildIndicator(JsObjHandle* h, int disp) {
  Piece p;
  JsCdTblInd ind{};
  int st = p.Read(h);
  if (st == 0) st = CdTblIndicatorGet(&p.tbl, &p.desc, &ind);
  if (st == 0) st = CdTblIndicatorCopious(&ind, &p.words, &p.stream);
  CdTblIndDataFree(&ind);
  if (st == 0 && p.stream) st = CdCop2CreateDuringDisplay(disp, 1, &p.words, &p.stream);
  return st;
}

}  // namespace

std::string CdBrkDataCellText(const char* text) {
  std::string s = text ? text : "";
  if (const size_t m = s.find(kMathBox); m != std::string::npos) s.erase(m, std::strlen(kMathBox));
  if (const size_t i = s.find(kImage); i != std::string::npos)
    if (const size_t e = s.find(']', i + std::strlen(kImage)); e != std::string::npos) s.erase(i, e - i + 1);
  return s;
}

int CdBrkDataDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdBrkData display");
  const R r = *Rec(h);
  if (JgCdActHighLightFlag == kPreHilite)
    if (DmHostCurObjFn* cur = dmHostCurObj())
      if (const int named = cur(); named != h->idx && named != r.parent) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->drawKind == kDiDrawKindExport) {
    if (Export(h, pv) != 0) CdErrObjClassReport(h);
    return 0;
  }
  if (IsNull(r.disp1) && (BuildDisp(h, r.disp1) != 0 || OmUpdHandle(h) != 0)) {
    CdErrObjClassReport(h);
    return 0;
  }
  JsObjHandle t{r.parent, nullptr, 0};
  JsObjGenAt at{};
  const bool attrs = r.parent >= 1 && CdObjGenAt(&t, 0, &at) == 0;
  CdDispNestSet(1, 0);
  const int flag = JgCdActHighLightFlag;
  if (flag == kPreHilite) JgCdActHighLightFlag = 0;
  if (attrs && CdSetWireAt) CdSetWireAt(&at.wire, at.layer);
  if (r.disp1 >= 1) OmNetMsgIdx(r.disp1, msg);
  JgCdActHighLightFlag = flag;
  CdDispNestSet(0, 0);
  if (!diDispIsHilite() || r.disp2 < 1) return 0;
  if (IsNull(r.disp2) && BuildIndicator(h, r.disp2) != 0) {
    CdErrObjClassReport(h);
    return 0;
  }
  OmNetMsgIdx(r.disp2, msg);
  return 0;
}

int CdBrkDataPick(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdBrkData method 25");
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  DmHostTblHiliteFn* filter = dmHostTblHilite();
  DmHostTblPickedFn* report = dmHostTblPicked();
  const R r = *Rec(h);
  if (r.parent < 1 || OmBinObjClassIdx(Bin(), r.parent) != kCdClsTable) return 0;
  JsObjHandle t{r.parent, nullptr, 0};
  int st = r.disp1 >= 1 ? OmNetMsgIdx(r.disp1, msg) : 0;
  if (st != kPicked) {
    if (!filter || !filter(&t)) return st;
    st = r.disp2 >= 1 ? OmNetMsgIdx(r.disp2, msg) : 0;
    if (st != kPicked) return st;
  }
  if (rec && rec->test) {
    int saved = 0;
    if (OmBinObjLock(Bin(), &t, &saved) != 0) return 1;
    const int answer = rec->test(&t, msg);
    OmBinObjUnLock(Bin(), &t, &saved);
    if (answer != 0) return answer;
  }
  if (report) {
    JsCdBrkDesc desc{};
    JsObjHandle self{h->idx, nullptr, 0};
    if (CdBrkDataGet(&self, &desc) != 0) return 1;
    report(&t, &desc, rec);
  }
  return 0;
}
