// The text-along-curve object (class 185): create it, lay it out again
// through the application, gather its outline curves, and answer its
// messages.
#include "sketch/CdRdTxt.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdXform.h"
#include "base/ApBase.h"
#include "entity/CdPointMsg.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"
#include "settings/CdClr.h"
#include "sketch/CnsState.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdRdTxtRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kListElemSize = 12;         // a core-library list of object handles
constexpr uint8_t kModeBlanked = 255;     // a blanked text's display mode
constexpr int kPickTable = 2;             // the pick record's table of pickable classes
constexpr int kPickHit = 99999;           // a member of a group was hit
constexpr int kBoxAll = 1, kBoxAll5 = 5;  // box options that reach the outline
constexpr int kLabelString = 692, kLabelGroup = 162;
constexpr double kDegPerRad = 57.29577951308232;
constexpr int kOutlineClasses[] = {58, 63, 61, 54, 119};  // lines, arcs, circles, NURBS and interpolated curves

// The application's layout function, or null when the host gives none.
JkRdTxtLayoutFn Layout() {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kCdRdTxtAppLayout));
  return f ? ApBaseCast<int(const JsCdRdTxt*, double, double, JsObjHandle*)>(f) : nullptr;
}

int GroupMsg(int grp, JsObjMsg* msg) { return grp >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), grp, msg) : 0; }

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->grp) != 0 || OmUidMap(&r->uid) != 0 || OmIdxMap(&r->relCrv) != 0 || OmIdxMap(&r->strIdx) != 0) {
    return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (r.strIdx >= 1 && OmNetMsgIdx(r.strIdx, msg) != 0) return 1;
  if (r.grp >= 1 && OmNetMsgIdx(r.grp, msg) != 0) return 1;
  return 0;
}

int ClassNameT(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kCdRdTxtMsgName); }

int Nothing(JsObjHandle*, JsObjMsg*) { return 0; }

// Revision 0 is the only one: nothing to upgrade.
int Revise(intptr_t, JsOmObj*) { return 0; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kCdRdTxtMsgName), h->idx);
  CdPrtIdx(msg, DumpLabel(kLabelString), r.strIdx);
  CdPrtIdx(msg, DumpLabel(kLabelGroup), r.grp);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

// Methods 6 and 117: every outline curve takes the text's look, then the
// group is drawn; with the highlight of a sketch the related curve too.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if ((pv && pv->hide2DCurves) || r.grp < 1) return 0;
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = r.at;
  g.wire.last = 0;
  uint8_t status = 0, base = 0;
  diDecodeClr2in1(r.at.color, &status, &base);
  g.wire.color = JgC2ColorCode && !diDispIsHilite() ? status : base;
  g.layer = r.layer;
  g.layer2 = r.layer2;
  g.validWire = g.validLayer = g.validLayer2 = 1;
  std::vector<int> members;
  if (NonHeadMembers(r.grp, &members) != 0) return 1;
  for (int m : members) {
    JsObjHandle mh{m, nullptr, 0};
    if (CdObjGenAt(&mh, 1, &g) != 0) return 1;
  }
  if (GroupMsg(r.grp, msg) != 0) return 1;
  if ((JgCdActHighLightFlag == 20 || JgCdActHighLightFlag == 50) && r.relCrv >= 1 && CdTargIsProf()) {
    if (OmDocObjMsgIdx(JgOm, ActiveBin(), r.relCrv, msg) != 0) return 1;
  }
  return 0;
}

// The outline classes admitted to a pick table for one pick, restored on
// every way out.
class OutlinePickable {
 public:
  explicit OutlinePickable(uint8_t* table) : table_(table) {
    if (!table_) return;
    for (size_t k = 0; k < std::size(kOutlineClasses); ++k) {
      saved_[k] = table_[kOutlineClasses[k]];
      table_[kOutlineClasses[k]] = 1;
    }
  }
  ~OutlinePickable() {
    if (!table_) return;
    for (size_t k = 0; k < std::size(kOutlineClasses); ++k) table_[kOutlineClasses[k]] = saved_[k];
  }
  OutlinePickable(const OutlinePickable&) = delete;
  OutlinePickable& operator=(const OutlinePickable&) = delete;

 private:
  uint8_t* table_;
  uint8_t saved_[std::size(kOutlineClasses)] = {};
};

// Method 25: the origin as a marker, then the outline.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdRdTxt method 25");
  const R r = *Rec<R>(h);
  uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[kCdRdTxtClass]) return 0;
  if (PickHidden(r.at.last)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  OutlinePickable admitted(pickable);
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  DiMarker2Rec m{};
  std::memcpy(m.rgb, JgActiveWireAt.rgb, sizeof(m.rgb));
  m.lineType = r.at.lineType;
  m.width = r.at.width;
  m.x = static_cast<float>(r.origin[0]);
  m.y = static_cast<float>(r.origin[1]);
  bool hit = pv->fn.marker2 && pv->fn.marker2(&m) != 0;
  if (!hit) hit = CounterHit(rec, pv, c0, c1);
  if (hit) {
    if (rec->wantPnt) {
      rec->pnt[0] = r.origin[0];
      rec->pnt[1] = r.origin[1];
      rec->pnt[2] = 0.0;
      rec->snap[1] = 1.0f;
      if (pv->curView) rec->snapView = *pv->curView;
    }
    return rec->test ? rec->test(h, msg) : 0;
  }
  const int st = GroupMsg(r.grp, msg);
  if (st != kPickHit) return st;
  if (rec->wantProjPnt) CdPickProjPntVu(&JgIdentMat3, rec);
  return rec->test ? rec->test(h, msg) : 0;
}

// Methods 28, 92, 102: always the origin, point 0, at the current depth.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdRdTxt snap");
  std::memcpy(rec->pnt, Rec<R>(h)->origin, sizeof(rec->pnt));
  rec->snap[0] = 0.0f;
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Method 30: point 0 is the origin.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* number = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!number || !point) return DbErrLog(kDbErrNullArg, "CdRdTxt method 30");
  if (*number != 0) {
    *number = -1;
    return 0;
  }
  std::memcpy(point, Rec<R>(h)->origin, 3 * sizeof(double));
  return 0;
}

// Method 64: the class, the look and the origin in the plane.
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdRdTxt method 64");
  const R* r = Rec<R>(h);
  w->cls = kCdRdTxtClass;
  w->at = r->at;
  w->layer = r->layer;
  w->layer2 = r->layer2;
  w->v[0] = r->origin[0];
  w->v[1] = r->origin[1];
  return 0;
}

// Method 35: a write takes what is valid (the look through the sketch
// colour rule) and passes the message to the outline; a read hands out the
// four stored bytes, the layer and the byte beside it.
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdRdTxt method 35");
  if (const int st = LookAttributes<R>(h, g, true); st != 0 || g->dir == kJsObjGenAtRead) return st;
  GroupMsg(Rec<R>(h)->grp, msg);
  return 0;
}

// Method 73: the outline's box, for the options that ask for it.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  if (option && *option != kBoxAll && *option != kBoxAll5) return 0;
  return GroupMsg(Rec<R>(h)->grp, msg) != 0 ? 1 : 0;
}

// Method 101: the outline drops its display data when allowed.
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (OmBinObjClass(ActiveBin(), h) != kCdRdTxtClass) return 0;
  if (CdObjZeroDispOkay(h) && !JgOmFileOpActive) GroupMsg(Rec<R>(h)->grp, msg);
  return 0;
}

// Method 118: the outline joins the vertex-buffer set.
int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  if (OmBinObjClass(ActiveBin(), h) == kCdRdTxtClass) GroupMsg(Rec<R>(h)->grp, msg);
  return 0;
}

// Method 77: a text that follows a curve moves its origin and is laid out
// again; any other text moves its outline, origin, scale and angle. Neither
// marks the object changed.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdRdTxt method 77");
  const int fwd = h->obj->linkIdx;
  if (fwd >= 1 && fwd != h->idx) {
    OmDocObjMsgIdx(JgOm, ActiveBin(), fwd, msg);
    if (OmUpdHandle(h) != 0) return 1;
  }
  if (Rec<R>(h)->relCrv >= 0) {
    CdXformPnt(mat, Rec<R>(h)->origin);
    return CdRdTxtRegen(h);
  }
  if (GroupMsg(Rec<R>(h)->grp, msg) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  CdXformPnt(mat, r->origin);
  const auto& m = mat->m;
  r->scale *= std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1] + m[2][1] * m[2][1]);
  double a = r->angle + std::atan2(m[1][0], m[0][0]) * kDegPerRad;
  if (a > 180.0) {
    a -= 360.0;
  } else if (a < -180.0) {
    a += 360.0;
  }
  r->angle = a;
  return 0;
}

// Variable 335, the text settings: a read gives a new copy of the text (freed
// again when a later step fails), a write replaces them and lays the text
// out again. The first failing step's status is the answer.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<JsCdRdTxtVar*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdRdTxt method 27");
  if (*code != kCdRdTxtVarText && *code != -kCdRdTxtVarText) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdRdTxt method 27");
  if (*code == -kCdRdTxtVarText) {
    value->text = nullptr;
    if (OmBinObjClassErr(ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
    const R r = *Rec<R>(h);
    char* text = nullptr;
    if (int st = OmBinStringInqStringMem(ActiveBin(), r.strIdx, &text); st != 0 || !text) {
      JkMemFree(&text);
      return st != 0 ? st : 1;
    }
    if (JkStrCpy(value->font, r.font, kCdRdTxtFontLen) != 0) {
      JkMemFree(&text);
      return 1;
    }
    value->set1 = r.set1;
    value->set2 = r.set2;
    value->text = text;
    return 0;
  }
  if (!value->text) return DbErrLog(kDbErrNullArg, "CdRdTxt variable 335: text");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  if (int st = OmDocStringMod(JgOm, ActiveBin(), Rec<R>(h)->strIdx, value->text)) return st;
  if (OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (JkStrCpy(r->font, value->font, kCdRdTxtFontLen) != 0) return 1;
  r->set1 = value->set1;
  r->set2 = value->set2;
  return CdRdTxtRegen(h);
}

// Method 104: the outline curves leave the group for the current target and
// are listed; the member list is taken first, so that the walk does not run
// over the ring it changes.
int Release(JsObjHandle* h, JsObjMsg* msg) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!list) return DbErrLog(kDbErrNullArg, "CdRdTxt method 104");
  std::vector<int> members;
  if (NonHeadMembers(Rec<R>(h)->grp, &members) != 0) return 1;
  if (members.empty()) return 0;
  if (Touch(h) != 0) return 1;
  for (int m : members) {
    if (OmUpdHandle(h) != 0) return 1;
    JsObjHandle mh{m, nullptr, 0};
    if (OmGrpRmFrom(h, &mh, &Rec<R>(h)->grp) != 0) return 1;
    if (CdTargAddTo(&mh, -1) != 0) return 1;
    if (OmAddToList(list, m) != 0) return 1;
  }
  return 0;
}

// The curve the layout follows: the related curve's NURBS form, turned
// when the direction asks for it; null (and *index -1) when it cannot be
// reached, is no curve or is degenerate.
int RelatedCurve(const R& r, int* index, JsGeomEnt* g) {
  *index = r.relCrv;
  if (r.relCrv < 1) return 0;
  JsObjHandle ch{r.relCrv, nullptr, 0};
  if (OmUpdHandle_Fast(&ch) != 0) {
    *index = -1;
    return 0;
  }
  if (int st = CdNrbGet(&ch, 0, 0, static_cast<const JsMat3*>(nullptr), g)) return st;
  if (g->kind != JK_ENT_CURVE || !g->crv) {
    *index = -1;
    return 0;
  }
  if (r.dir > 0.5 && JkCrvRvrsDir(g->crv) != 0) return 1;
  const double hi[2] = {g->crv->box[1], g->crv->box[3]}, lo[2] = {g->crv->box[0], g->crv->box[2]};
  if (JkPntSame(2, hi, lo, JgTolPoint)) *index = -1;
  return 0;
}

}  // namespace

int CdRdTxtRegen(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdRdTxtRegen");
  if (int st = OmBinObjClassErr(ActiveBin(), h, kCdRdTxtClass)) return st;
  const R r = *Rec<R>(h);
  JsCdRdTxt data{};
  data.set1 = r.set1;
  data.set2 = r.set2;
  data.set3 = r.set3;
  data.dir = r.dir;
  std::memcpy(data.origin, r.origin, sizeof(data.origin));
  data.relCrv = r.relCrv;
  char* font = nullptr;
  char* stored = nullptr;
  char* text = nullptr;
  JsGeomEnt g{};
  auto done = [&](int st) {
    JkMemFree(&font);
    JkMemFree(&stored);
    JkMemFree(&text);
    if (g.kind == JK_ENT_CURVE && g.crv) JkCrvFree(&g.crv);
    return st;
  };
  // A record loaded from a damaged file need not end its font name within
  // the field: the layout gets the field's bytes.
  if (JkMemAlloc(kCdRdTxtFontLen + 1, &font) != 0) return done(1);
  if (JkStrCpy(font, DbFieldText(r.font).c_str(), kCdRdTxtFontLen + 1) != 0) return done(1);
  if (int st = OmBinStringInqStringMem(ActiveBin(), r.strIdx, &stored); st != 0 || !stored) return done(st ? st : 1);
  const size_t len = std::strlen(stored);
  if (JkMemAlloc(len + 1, &text) != 0) return done(1);
  std::memcpy(text, stored, len + 1);
  data.font = font;
  data.text = text;
  if (int st = RelatedCurve(r, &data.relCrv, &g)) return done(st);
  if (data.relCrv >= 1 && g.kind == JK_ENT_CURVE) data.crv = g.crv;
  JkRdTxtLayoutFn layout = Layout();
  return done(layout ? layout(&data, r.angle, r.scale, h) : 0);
}

int CdRdTxtCreate(const JsCdRdTxt* data, const JsListObj* list, const JsWireAt* at, JsObjHandle* out) {
  if (!data || !list || !at || !out || !data->font) return DbErrLog(kDbErrNullArg, "CdRdTxtCreate");
  R r{};
  if (JkStrCpy(r.font, data->font, kCdRdTxtFontLen) != 0) return 1;
  r.set1 = data->set1;
  r.set2 = data->set2;
  r.at = *at;
  if (OmStringCreate(data->text ? data->text : "", 0, &r.strIdx) != 0) return 1;
  r.relCrv = data->relCrv;
  r.grp = -1;
  std::memcpy(r.origin, data->origin, sizeof(r.origin));
  r.angle = 0.0;
  r.scale = 1.0;
  r.dir = data->dir;
  r.set3 = data->set3;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(kCdRdTxtClass, kCdRdTxtRevision);
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
    // The string object made for the text would be left without an owner.
    OmDocObjDelIdx(JgOm, ActiveBin(), r.strIdx);
    return 1;
  }
  for (int i = 0; i < list->count; ++i) {
    if (list->elemSize != kListElemSize) return JkListSizeError();
    JsObjHandle member{-1, nullptr, 0};
    if (JkListGet(list, i, &member) != 0) return 1;
    if (OmUpdHandle(out) != 0) return 1;
    if (OmDocGrpAddTo(JgOm, ActiveBin(), out, &member, &Rec<R>(out)->grp) != 0) return 1;
  }
  return 0;
}

int CdRdTxtGetRelatedCurve(JsObjHandle* h, int* index) {
  if (!h || !index) return DbErrLog(kDbErrNullArg, "CdRdTxtGetRelatedCurve");
  if (OmBinObjClassErr(ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  *index = Rec<R>(h)->relCrv;
  return 0;
}

int CdRdTxtResetRelatedCurve(JsObjHandle* h, int index) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdRdTxtResetRelatedCurve");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  Rec<R>(h)->relCrv = index;
  return 0;
}

int CdRdTxtGetOriginPnt(JsObjHandle* h, double point[3]) {
  if (!h || !point) return DbErrLog(kDbErrNullArg, "CdRdTxtGetOriginPnt");
  if (OmBinObjClass(ActiveBin(), h) != kCdRdTxtClass) return 1;
  std::memcpy(point, Rec<R>(h)->origin, 3 * sizeof(double));
  return 0;
}

int CdRdTxtResetOriginPnt(JsObjHandle* h, const double point[3], int flag) {
  if (!h || !point) return DbErrLog(kDbErrNullArg, "CdRdTxtResetOriginPnt");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdRdTxtClass) != 0) return 1;
  std::memcpy(Rec<R>(h)->origin, point, 3 * sizeof(double));
  if (flag && CdRdTxtRegen(h) != 0) return 1;
  return 0;
}

int CdRdTxtRegenFromCurve(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdRdTxtRegenFromCurve");
  if (OmBinObjClass(ActiveBin(), h) != kCdRdTxtClass) return 0;
  const int changed = *reinterpret_cast<const int*>(msg->arg1);
  const int rel = Rec<R>(h)->relCrv;
  if (rel != changed && rel != -changed) return 0;
  if (changed < 0) {
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->relCrv = -1;
  }
  return CdRdTxtRegen(h);
}

int CdRdTxtGetCrvs(JsObjHandle* h, int borrow, int as3D, const JsMat3* transform, int all, JsCdCrvRec** array,
                   int* count) {
  if (!h || !array || !count) return DbErrLog(kDbErrNullArg, "CdRdTxtGetCrvs");
  if (OmBinObjClass(ActiveBin(), h) != kCdRdTxtClass) return 1;
  const R r = *Rec<R>(h);
  std::vector<int> members;
  if (NonHeadMembers(r.grp, &members) != 0) return 1;
  // Room the gathering may fill: what this call allocates, else the caller's.
  size_t room = SIZE_MAX;
  if (!*array) {
    *count = 0;
    room = members.size();
    if (room > 0 && JkMemAlloc(room * sizeof(JsCdCrvRec), array) != 0) return 1;
    if (room > 0) std::memset(static_cast<void*>(*array), 0, room * sizeof(JsCdCrvRec));
  }
  if (!all && r.at.last == kModeBlanked) return 0;
  for (int m : members) {
    JsObjHandle mh{m, nullptr, 0};
    JsGeomEnt g{};
    if (CdNrbGet(&mh, borrow, as3D, transform, &g) != 0) return 1;
    if ((g.kind != JK_ENT_CURVE && g.kind != JK_ENT_CURVE10) || !g.crv) {
      CdNrbFree(&mh, &g);
      continue;
    }
    if (static_cast<size_t>(*count) >= room) {
      CdNrbFree(&mh, &g);
      return DbErrLog(kDbErrBadArg, "CdRdTxtGetCrvs: more curves than room");
    }
    (*array)[*count].curve = g.crv;
    (*array)[*count].object = m;
    ++*count;
  }
  return 0;
}

int CdRdTxtCntCrvs(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdRdTxtCntCrvs");
  if (OmBinObjClass(ActiveBin(), h) != kCdRdTxtClass) return 0;
  std::vector<int> members;
  if (NonHeadMembers(Rec<R>(h)->grp, &members) != 0) return 1;
  *reinterpret_cast<int*>(msg->arg1) += static_cast<int>(members.size());
  return 0;
}

void CdClass185Setup() {
  constexpr int c = kCdRdTxtClass;
  SetRecordMethods<R, Dump, Remap, NetMsg, Draw>(c, Revise, kCdRdTxtRevision, ClassNameT);
  OmMethodSet(c, kOmMethodGeom, Nothing);
  OmMethodSet(c, kOmMethodNum, Nothing);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(c, kOmMethodReleaseGrp, Guarded<R, Release>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, VboAdd>);
}
