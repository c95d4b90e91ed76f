// The symbol's display and picking: block symbols through their entities,
// image symbols through the display's picture entry, the other kinds from
// their evaluated graphics, cached in the display-data object or, in the
// export pass, handed over directly; the pick and pick-name passes; the
// image lookup and the critical-point mark of a surface-finish symbol.
#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdNameText.h"
#include "annotobj/CdDimCrit.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispCop.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispVisible.h"
#include "display/CdMatPush.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdEmbed.h"
#include "om/OmArray.h"
#include "om/OmMsg.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "sheet/CdSymbolInt.h"
#include "sheet/CdSymbolMsg.h"
#include "sheet/SheetGuard.h"
#include "tablesym/CdSym.h"
#include "tablesym/CdSymCop.h"
#include "tablesym/CdSymHit.h"
#include "text/CdTxt.h"

char JgCdSymImagePath[kCdSymImagePathBytes] = {};

namespace Halvern::Tarvo::Db::Sheet::Sym {

namespace {

namespace PM = Halvern::Tarvo::Db::PointMsg;
using R = JsCdSymbolRec;
using Halvern::Tarvo::Db::Sheet::MatScope;

constexpr int kHit = 99999;
constexpr int kTableFilt = 1;        // the pick record's class filter
constexpr int kTableFirstHit = 2;    // its table of classes that mark the first-hit depth
constexpr int kFiltMembers = 1;      // the filter's entry that sends a block's pick to its entities
constexpr uint8_t kPassOutline = 2;  // the display's picture passes
constexpr uint8_t kPassImage = 3;
constexpr double kTol = 1e-12;
constexpr double kRad = 0.017453292519943295;
R* RecOf(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// A data record read from a symbol and released at scope end.
struct Data {
  JsCdSym d{};
  ~Data() { CdSymFree(&d); }
};

// A stream released at scope end.
struct Stream {
  float* data = nullptr;
  int words = 0;
  ~Stream() { JkMemFree(&data); }
};

// The pick path while the symbol is picked: entered with the two pick
// counters, the first-hit depth marked when the record's table asks for
// it; left on every way out. Nothing entered (ok() false) when the path is
// full.
struct PathScope {
  JsPickRec* rec;
  bool ok;
  PathScope(JsPickRec* r, int idx, int c0, int c1) : rec(r) {
    const uint8_t* first = r->classTables ? r->classTables[kTableFirstHit] : nullptr;
    ok = CdPickPathPut(r, idx, c0, c1, first && first[kCdClsSymbol]);
  }
  ~PathScope() {
    if (ok) CdPickPathTake(rec);
  }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;
};

// The highlight word of the display data for the scope.
struct HiliteWord {
  uint8_t saved = JgCdHiAt[0].flag;
  HiliteWord() { JgCdHiAt[0].flag = 1; }
  ~HiliteWord() { JgCdHiAt[0].flag = saved; }
  HiliteWord(const HiliteWord&) = delete;
  HiliteWord& operator=(const HiliteWord&) = delete;
};

DiWireAttr Pen(int colour, const JsWireAt& w) {
  const DiColor c = JgColorEnv.color[colour & 0xFF];
  return DiWireAttr{0, {c.r, c.g, c.b}, w.lineType, w.width};
}

void PassLinked(JsObjHandle* h, JsObjMsg* msg) {
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
}

// The closed outline of an image symbol: its corner, then along its width
// and height turned by its angle.
void Outline(const R& r, float pts[10]) {
  const double a = r.angle * kRad, w = r.size108, hgt = r.size112;
  const double ux = std::cos(a), uy = std::sin(a);
  const double corners[5][2] = {{0, 0}, {w, 0}, {w, hgt}, {0, hgt}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    pts[2 * i] = static_cast<float>(r.p1[0] + corners[i][0] * ux - corners[i][1] * uy);
    pts[2 * i + 1] = static_cast<float>(r.p1[1] + corners[i][0] * uy + corners[i][1] * ux);
  }
}

// A closed 2D polyline of five points through the display's entry: its
// answer (non-zero a hit while picking).
int Polyline5(YeDispPubVars* pv, int id, const float pts[10]) {
  if (!pv->fn.polyline2) return 0;
  DiPlineRec rec{};
  rec.flag = 1;
  rec.precision = 1;
  rec.count = 5;
  rec.boxMin[0] = rec.boxMax[0] = pts[0];
  rec.boxMin[1] = rec.boxMax[1] = pts[1];
  for (int i = 1; i < 5; ++i)
    for (int k = 0; k < 2; ++k) {
      rec.boxMin[k] = std::fmin(rec.boxMin[k], pts[2 * i + k]);
      rec.boxMax[k] = std::fmax(rec.boxMax[k], pts[2 * i + k]);
    }
  rec.points = pts;
  return pv->fn.polyline2(id, &rec);
}

void SetColour(YeDispPubVars* pv, const DiColor& c) {
  if (!pv->fn.wireAt) return;
  const DiWireAttr at{0, {c.r, c.g, c.b}, 0, 1};
  pv->fn.wireAt(&at);
}

// The placement of an image: mirrored about its middle line, turned by its
// angle, moved to its corner.
JsMat3 ImagePlacement(const R& r) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  if (r.value36 == 1) {  // about the y axis through x = w / 2
    m.m[0][0] = -1.0;
    m.m[2][2] = -1.0;
    m.m[0][3] = r.size108;
  } else if (r.value36 == 2) {  // about the x axis through y = h / 2
    m.m[1][1] = -1.0;
    m.m[2][2] = -1.0;
    m.m[1][3] = r.size112;
  }
  const double a = r.angle * kRad;
  if (std::fabs(a) > kTol) {
    const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    diRotMat(&m, origin, axis, a);
  }
  m.m[0][3] += r.p1[0];
  m.m[1][3] += r.p1[1];
  return m;
}

void DrawImage(JsObjHandle* h, YeDispPubVars* pv) {
  const R r = *RecOf(h);
  if (CdSymbolImagePath(r.text) != 0) return;
  if (diDispIsHilite() && pv->sheetPass == kPassOutline) {
    DiColor c{};
    diHiliteColorWire(&c);
    SetColour(pv, c);
    float pts[10];
    Outline(r, pts);
    Polyline5(pv, 0, pts);
  }
  if (pv->sheetPass != kPassImage || !pv->fn.picture) return;
  DiPictureRec pic{};
  pic.path = JgCdSymImagePath;
  pic.place = ImagePlacement(r);
  pic.size[0] = r.size108;
  pic.size[1] = r.size112;
  pic.tex[2] = pic.tex[3] = 1.0f;
  const DiColor c = JgColorEnv.color[r.wire.color];
  pic.rgb[0] = c.r;
  pic.rgb[1] = c.g;
  pic.rgb[2] = c.b;
  pic.lineType = r.wire.lineType;
  pic.width = r.wire.width;
  pic.value = r.bits132;
  pv->imageFlag = 1;
  pv->fn.picture(&pic);
}

JsListObj* Elements(const JsCdSym& d) {
  switch (d.kind) {
    case kCdSymSurF: return d.u.surF.elements;
    case kCdSymWeld: return d.u.weld.elements;
    case kCdSymQuad: return d.u.quad.elements;
    case kCdSymBead: return d.u.bead.elements;
    case kCdSymEndTt: return d.u.endTt.elements;
    default: return nullptr;
  }
}

bool Evaluated(int kind) {
  return kind == kCdSymSurF || kind == kCdSymWeld || kind == kCdSymQuad || kind == kCdSymBead || kind == kCdSymEndTt;
}

// The export pass: every text handed to the text entry (and drawn through
// the stream entry when it asks for it), then the symbol's stream.
void DrawDirect(JsObjHandle* h, YeDispPubVars* pv) {
  const R r = *RecOf(h);
  Data data;
  JsObjHandle self{h->idx, nullptr, 0};
  if (CdSymbolGet(&self, &data.d) != 0) return;
  CdSymEval(&data.d);
  const JsListObj* list = Elements(data.d);
  if (!Evaluated(data.d.kind) || !list) return;
  const int textColour = r.kind == kCdSymSurF || r.kind == kCdSymWeld ? r.colour : r.wire.color;
  const DiWireAttr textPen = Pen(textColour, r.wire);
  const auto* ents = static_cast<const JsCdSymEnt*>(list->data);
  for (int i = 0; i < list->count && list->elemSize == static_cast<int>(sizeof(JsCdSymEnt)); ++i) {
    if (ents[i].type != kCdSymEntText) continue;
    const JsCdSymText& t = ents[i].u.text;
    JsFnTextAttr fn{};
    if (CdSymTextBndl(&t, &fn) != 0) continue;
    fn.point1[0] = static_cast<float>(t.x);
    fn.point1[1] = static_cast<float>(t.y);
    double box[4] = {};
    CdTxtBboxGet(&fn, t.text, 0, box);
    DiExportText x{&fn, static_cast<int32_t>(sizeof fn), t.text, JgColorEnv.color[textColour & 0xFF], 0};
    if (pv->exportText && pv->exportText(&x) == 0) continue;
    Stream s;
    if (CdTxtCreateCopData(&fn, t.text, 0, &s.data) != 0 || !s.data) continue;
    if (diInqCopSize(s.data, &s.words) == 0 && pv->exportStream) pv->exportStream(&textPen, s.words, s.data);
  }
  Stream s;
  if (CdSymCopious(&data.d, 1, &s.words, &s.data) == 0 && s.data && s.words > 0 && pv->exportStream) {
    const DiWireAttr pen = Pen(r.wire.color, r.wire);
    pv->exportStream(&pen, s.words, s.data);
  }
}

// The cached graphics (grips: the weld symbol's jog points) of a symbol
// made into the display-data object at field. A failed evaluation or
// stream is reported and the placeholder kept for the next display.
int Build(JsObjHandle* h, int field, bool grips, int boxFlag) {
  Data data;
  Stream s;
  JsObjHandle self{h->idx, nullptr, 0};
  int st = CdSymbolGet(&self, &data.d);
  if (st == 0) st = grips ? CdSymGripsEval(&data.d) : CdSymEval(&data.d);
  if (st == 0) st = CdSymCopious(&data.d, 0, &s.words, &s.data);
  if (st != 0 || s.words < 0) {
    CdErrObjClassReport(h);
    return 1;
  }
  return CdCop2CreateDuringDisplay(field, boxFlag, &s.words, &s.data);
}

void DrawEvaluated(JsObjHandle* h, JsObjMsg* msg, YeDispPubVars* pv) {
  if (pv->noEvalSyms) return;
  const R r = *RecOf(h);
  JsObjHandle disp{r.dispObj, nullptr, 0};
  if (r.dispObj < 1 || OmUpdHandle(&disp) != 0) return;
  if (pv->drawKind == kDiDrawKindExport) {
    DrawDirect(h, pv);
    return;
  }
  if (NeedsBuild(r.dispObj)) Build(h, r.dispObj, false, 1 - (r.flags & kCdSymbolFlagKind));
  if (r.kind == kCdSymWeld && NeedsBuild(r.gripObj)) Build(h, r.gripObj, true, 0);
  if (CdSetWireAt) CdSetWireAt(&r.wire, r.layer);
  const bool hilite = diDispIsHilite() != 0;
  if (hilite || JgCdDrawInActEnt) {
    HiliteWord word;
    OmDocObjMsgIdx(JgOm, Bin(), r.dispObj, msg);
  } else {
    OmDocObjMsgIdx(JgOm, Bin(), r.dispObj, msg);
  }
  if (hilite && r.gripObj >= 1) OmDocObjMsgIdx(JgOm, Bin(), r.gripObj, msg);
}

// A hit reported through the record's test (the symbol locked for it).
void Report(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec) {
  if (!rec->test) return;
  JsObjHandle self{h->idx, nullptr, 0};
  int saved = 0;
  if (OmBinObjLock(Bin(), &self, &saved) != 0) return;
  rec->test(&self, msg);
  OmBinObjUnLock(Bin(), &self, &saved);
}

}  // namespace

bool NeedsBuild(int index) {
  if (index < 1) return false;
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return false;
  return h.obj->classId == kCdClsNullDisp || h.obj->size == 0;
}

int DispMsg(JsObjHandle* h, JsObjMsg* msg) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !diDispIsVisible(static_cast<int8_t>(RecOf(h)->wire.last))) return 0;
  MatScope mat(RecOf(h)->matObj);
  PassLinked(h, msg);
  if (OmUpdHandle(h) != 0) return 0;
  const R r = *RecOf(h);
  switch (r.kind) {
    case kCdSymBlock: {
      JsObjHandle self{h->idx, nullptr, 0};
      if (CdSymbolBlockToName(&self, nullptr) == 0 && OmUpdHandle(h) == 0 && RecOf(h)->members >= 1)
        OmDocGrpMsgIdx(JgOm, Bin(), RecOf(h)->members, msg);
      return 0;
    }
    case kCdSymImage: DrawImage(h, pv); return 0;
    default: DrawEvaluated(h, msg, pv); return 0;
  }
}

int PickMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "symbol method 25");
  const R r = *RecOf(h);
  if (PM::PickHidden(r.wire.last)) return 0;
  const uint8_t* filt = rec->classTables ? rec->classTables[kTableFilt] : nullptr;
  if (!filt || !filt[kCdClsSymbol]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  const bool window = rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2);
  PathScope path(rec, h->idx, c0, c1);
  if (!path.ok) return 0;
  MatScope mat(r.matObj);
  bool hit = false;
  switch (r.kind) {
    case kCdSymBlock: {
      JsObjHandle self{h->idx, nullptr, 0};
      if (CdSymbolBlockToName(&self, nullptr) != 0 || OmUpdHandle(h) != 0) return 0;
      const int group = RecOf(h)->members;
      const int st = filt[kFiltMembers] && group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0;
      hit = window ? PM::CounterHit(rec, pv, c0, c1) : st == kHit;
      break;
    }
    case kCdSymImage: {
      float pts[10];
      Outline(r, pts);
      const int st = Polyline5(pv, h->idx, pts);
      hit = window ? PM::CounterHit(rec, pv, c0, c1) : st != 0;
      if (hit && rec->wantProjPnt) CdPickProjPntVu(&JgIdentMat3, rec);
      break;
    }
    default: {
      const int st = r.dispObj >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.dispObj, msg) : 0;
      hit = st == kHit || (window && PM::CounterHit(rec, pv, c0, c1));
      break;
    }
  }
  if (hit) Report(h, msg, rec);
  return 0;
}

int PickNameMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "symbol method 40");
  const uint8_t* filt = rec->classTables ? rec->classTables[kTableFilt] : nullptr;
  if (!filt || !filt[kCdClsSymbol]) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  PathScope path(rec, h->idx, pv ? pv->pickCount[0] : 0, pv ? pv->pickCount[1] : 0);
  if (!path.ok) return 0;
  return CdPickNameChk(h, msg);
}

}  // namespace Halvern::Tarvo::Db::Sheet::Sym

int CdSymbolImagePath(int index) {
  try {
    char* buf = JgCdSymImagePath;
    buf[0] = 0;
    int idx = index;
    if (index < 1 || OmDocObjInqString2(JgOm, Halvern::Tarvo::Db::Sheet::Sym::Bin(), &idx, 255, buf) != 0) {
      buf[0] = 0;
      return 1;
    }
    buf[255] = 0;
    if (buf[0] == 0) return 1;
    if (buf[0] != '*') return 0;
    // The name is copied out first: the lookup writes its path into the
    // same buffer.
    char name[256];
    std::memcpy(name, buf + 1, sizeof name - 1);
    name[sizeof name - 1] = 0;
    constexpr int kNameMax = 32;  // an embedded image's name
    if (std::strlen(name) > static_cast<size_t>(kNameMax)) CdNameShorten(name, kNameMax + 1);
    name[kNameMax] = 0;
    return CdEmbedTemp2(name, buf, kCdSymImagePathBytes) != 0 || buf[0] == 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdSymbolImagePath");
  }
}

void CdSymHiCritPnt(JsObjHandle* sym) {
  namespace S = Halvern::Tarvo::Db::Sheet::Sym;
  try {
    if (!sym || OmBinObjClassErr(S::Bin(), sym, kCdClsSymbol) != 0) return;
    const JsCdSymbolRec* r = S::Rec(sym);
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!r || !pv || r->kind != kCdSymSurF || r->anchorCount != 2 || !r->extLine || r->orient != 0) return;
    const double d = static_cast<double>(r->scale) * r->extSize / 2.0;
    const double x = r->p2[0] <= r->p1[0] ? r->p2[0] - d : r->p2[0] + d, y = r->p2[1];
    CdHiCritSquares(x, y);
  } catch (...) {
    DbErrCaught("CdSymHiCritPnt");
  }
}
