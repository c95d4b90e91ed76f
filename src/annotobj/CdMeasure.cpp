// The measure (class 451): creation, the label's bitmap name, box, place
// and size, the label depth, and the handlers of its messages.
#include "annotobj/CdMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "access/UndoOffScope.h"
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdPathAct.h"
#include "access/PathEnvScope.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "core/JkScope.h"
#include "core/JkSym.h"
#include "curve/CdLineMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispNote.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispMeasure.h"
#include "display/CdDispVisible.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmLbl.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "settings/DbAttrColors.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;
namespace AnnotObj = Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdMeasure;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsMeasure;
constexpr int kBoxModeModel = 1;         // the only box mode a measure answers
constexpr uint8_t kModeHidden = 255;     // a label display mode no box is given for
constexpr int kGeomColour = 8;           // the default colour of the measured geometry
constexpr int kLabelOnlyGeometry = 17;   // the label mode that draws the geometry alone
constexpr int kHiliteStyleEntities = 1;  // the highlight style that only highlights the entities
constexpr int kHiliteFlagPre = 50;       // the pre-highlight flag
constexpr int kFcnNameMax = 128;         // a rendering function's name, with its end
constexpr double kAngleRadius = 10.0;    // the label distance and arc radius of an angle
constexpr int kClearDisplayDecal = 2;    // method 96's request that drops the label's decal

// Labels of the library's message file.
constexpr int kMsgClass = 1557;
constexpr int kMsgText = 614;
constexpr int kMsgGroup = 439;
constexpr int kMsgAnchor = 561;
constexpr int kMsgLayer = 696;
constexpr int kMsgPlace = 1483;  // "Position in the view"

R* Of(JsObjHandle* h) { return Rec<R>(h); }

bool IsMeasure(JsObjHandle* h) {
  return h && OmUpdHandle(h) == 0 && h->obj && h->obj->classId == kCls && h->obj->record && h->obj->size >= kSize;
}

DiColor Entry(int code) { return JgColorEnv.color[code & 0xFF]; }

// The label's size object (an integer array of tag 27 attached to the
// measure); out->idx below 1 when there is none.
int SizeObject(JsObjHandle* h, JsObjHandle* out) {
  *out = JsObjHandle{-1, nullptr, 0};
  return OmBinObjGetInhSub(ActiveBin(), h, kOmClassInteger, kCdMeasureSizeTag, out);
}

// The size object made for a measure and attached to it.
int MakeSize(JsObjHandle* h, int width, int height) {
  const int words[2] = {width, height};
  int made = -1;
  if (OmDocIntegerCreate(JgOm, ActiveBin(), kCdMeasureSizeTag, 2, words, &made) != 0) return 1;
  if (OmDocObjAddInh(JgOm, ActiveBin(), h, &made) != 0) {
    OmDocNetDelIdx(JgOm, ActiveBin(), made);
    return 1;
  }
  return 0;
}

// ---- the label record --------------------------------------------------------

// The rendering function a label text names: int fn(arguments, path), 0 when
// the bitmap was written.
using RenderFn = int (*)(const char* args, const char* path);

// A label text "<c><function>|<arguments>" renders its bitmap to path; 1
// (the path emptied) when the text has no "|" after its first character,
// the name is too long, the function is missing or fails. The text comes
// from the document, so it reaches only the functions the host registered
// to render labels (under kCdMeasureRenderPrefix), never another symbol of
// another signature.
int RenderLabel(const char* text, char* path) {
  const char* bar = text && text[0] ? std::strchr(text + 1, '|') : nullptr;
  const size_t len = bar ? static_cast<size_t>(bar - (text + 1)) : 0;
  RenderFn fn = nullptr;
  if (bar && len < kFcnNameMax)
    fn = reinterpret_cast<RenderFn>(JkSymGetFcn((kCdMeasureRenderPrefix + std::string(text + 1, len)).c_str()));
  if (!fn || fn(bar + 1, path) != 0) {
    path[0] = '\0';
    return 1;
  }
  return 0;
}

// The model point of an angle's label: the half angle's direction at the
// radius in the frame of the first direction and the two directions'
// normal; the anchor when the directions have no angle between them.
void AngleLabelPoint(const R& r, float out[3]) {
  double d1[3], d2[3];
  for (int k = 0; k < 3; ++k) {
    d1[k] = r.p1[k] - r.anchor[k];
    d2[k] = r.p2[k] - r.anchor[k];
  }
  const double l1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
  double z[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0]};
  const double lz = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
  for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(r.anchor[k]);
  if (!(l1 > 1e-12) || !(lz > 1e-12) || !std::isfinite(lz)) return;
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    x[k] = d1[k] / l1;
    z[k] /= lz;
  }
  y[0] = z[1] * x[2] - z[2] * x[1];
  y[1] = z[2] * x[0] - z[0] * x[2];
  y[2] = z[0] * x[1] - z[1] * x[0];
  const double dot = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]);
  const double half = std::atan2(lz, dot) / 2;
  JsMat3 frame = JgIdentMat3;
  frame.ident = 0;
  for (int k = 0; k < 3; ++k) {
    frame.m[k][0] = x[k];
    frame.m[k][1] = y[k];
    frame.m[k][2] = z[k];
    frame.m[k][3] = r.anchor[k];
  }
  const double loc[3] = {kAngleRadius * std::cos(half), kAngleRadius * std::sin(half), 0.0};
  double wld[3] = {0, 0, 0};
  if (diLocToWldDP(&frame, loc, wld) != 0) return;
  for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(wld[k]);
}

// The label record of drawing and picking; the path is the record's own.
struct Label {
  DiMeasureLabel rec{};
  char path[1024] = {};
  void Fill(const R& r) {
    rec.path = path;
    for (int k = 0; k < 3; ++k) rec.point[k] = static_cast<float>(r.anchor[k]);
    if (r.kind == kCdMeasureAngle) AngleLabelPoint(r, rec.point);
    rec.color = Entry(r.labelAt.color);
    rec.lineWidth = r.labelAt.width;
    rec.form = r.form;
  }
  // The box from CdMeasureGetRect; 1 without one.
  int Box(JsObjHandle* h) {
    int x = 0, y = 0, w = 0, hg = 0;
    if (CdMeasureGetRect(h, &x, &y, &w, &hg) != 0) return 1;
    rec.x = static_cast<float>(x);
    rec.y = static_cast<float>(y);
    rec.width = w;
    rec.height = hg;
    return 0;
  }
};

// ---- drawing -----------------------------------------------------------------

// The measured geometry in the model.
void DrawGeometry(const R& r) {
  if (r.kind != kCdMeasureDistance && r.kind != kCdMeasureAngle) return;
  CdSetWireAt(&r.geomAt, r.layer);
  CdDispAtFromObj(&JgCdSurfAt, nullptr);
  const JsPoint a{r.anchor[0], r.anchor[1], r.anchor[2]};
  const JsPoint p{r.p1[0], r.p1[1], r.p1[2]}, q{r.p2[0], r.p2[1], r.p2[2]};
  if (r.kind == kCdMeasureDistance) {
    CdDispTextLabelDraw(p, q);
    return;
  }
  CdDispNumLabelDraw(a, JsPoint{p.x - a.x, p.y - a.y, p.z - a.z}, JsPoint{q.x - a.x, q.y - a.y, q.z - a.z},
                     kAngleRadius);
}

// The measured entities drawn highlighted: each pick path of the group
// activated for display and its last object drawn at the highlight depth,
// with every global this changes put back.
void HiliteEntities(int group) {
  std::vector<int> members;
  if (NonHeadMembers(group, &members) != 0) return;
  for (int m : members) {
    if (OmBinObjClassIdx(ActiveBin(), m) != kCdClsPpath) continue;
    JsPickPath path{};
    if (CdPpathInqPpath(m, &path) != 0 || path.count < 1) continue;
    const int savedLvl = JgCdActHighLightLvl, savedFlag = JgCdActHighLightFlag;
    const uint8_t savedPre = JgPreHiColor;
    const int savedAll = JgCdDispAllSubObj, savedFreeze = JgCdFreezeActMat;
    {
      Halvern::Tarvo::Db::PathEnvScope env;
      JkErrOffScope quiet;
      JgCdActHighLightLvl = 1;
      JgCdActHighLightFlag = kHiliteFlagPre;
      JgPreHiColor = static_cast<uint8_t>(JgWireHiColor);
      JgCdDispAllSubObj = 1;
      if (CdPickPathActForDisplay(path.count, path.ent) == 0) {
        JsObjHandle last{path.ent[path.count - 1], nullptr, 0};
        if (OmUpdHandle(&last) == 0 && last.obj) {
          JgCdFreezeActMat = CdObjHasMat(last.obj->classId);
          CdObjDisp(&last, JgCdHiDepth);
        }
      }
    }
    JgCdActHighLightLvl = savedLvl;
    JgCdActHighLightFlag = savedFlag;
    JgPreHiColor = savedPre;
    JgCdDispAllSubObj = savedAll;
    JgCdFreezeActMat = savedFreeze;
  }
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  DiNoteSettings& ns = JgDiNoteSettings;
  if (diDispSkip(h, static_cast<int8_t>(r.labelAt.last)) || JgPrintActive || ns.pass == kDiNotePassCollect ||
      ns.pass == kDiNotePassPrint)
    return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int savedFlag = JgCdActHighLightFlag;
  bool hilited = false;
  {
    Halvern::Tarvo::Db::LineMsg::HighLightScope hi(pv, h->idx);
    hilited = diDispIsHilite() != 0 || JgShiftOn != 0;
    const bool labelToo = ns.labelMode != kLabelOnlyGeometry;
    if (labelToo && ns.noteMode != 0) ns.notesDrawn = 1;
    if (labelToo && ns.hiliteStyle != kHiliteStyleEntities) {
      Label lb;
      lb.Fill(r);
      bool drawn = true;
      if (CdMeasureGetPath(h, lb.path, sizeof lb.path) != 0) lb.path[0] = '\0';
      if (r.form == 0 && lb.path[0] && !diTxtrDecalExist(2, 1, 1.0, 0, lb.path) && r.text >= 1) {
        char* text = nullptr;
        if (AnnotObj::TextCopy(r.text, &text) == 0 && RenderLabel(text, lb.path) == 0) {
          int w = 0, hg = 0;
          diTxtrImageSize(&w, &hg);
          if (CdMeasureSetSize(h, w, hg) != 0) drawn = false;
        }
        JkMemFree(&text);
      }
      if (drawn && lb.Box(h) == 0) {
        if (ns.labelAtModel && pv) {
          float scr[3] = {0, 0, 0};
          const float lp[3] = {static_cast<float>(r.label[0]), static_cast<float>(r.label[1]),
                               static_cast<float>(r.label[2])};
          if (diObjToScr2(lp, scr) == 0) {
            lb.rec.x = scr[0];
            lb.rec.y = static_cast<float>(pv->winH) - scr[1];
          }
        }
        CdSetWireAt(&r.labelAt, r.layer);
        lb.rec.hilited = hilited ? 1 : 0;
        if (ns.colorMode == kDiNoteColorEcho) lb.rec.color = Entry(JgCdEchoAt.color);
        lb.rec.depth = CdMeasureDepth(h, hilited);
        ns.viewHasNotes = 1;
        diDrawMeasureLabel(&lb.rec, 0);
      }
    }
    if (!labelToo || ns.hiliteStyle != kHiliteStyleEntities) DrawGeometry(r);
  }
  (void)msg;
  // Not while the entities themselves are drawn highlighted.
  if (r.group >= 1 && savedFlag != kHiliteFlagPre && hilited) HiliteEntities(r.group);
  return 0;
}

// ---- picking -----------------------------------------------------------------

struct PickCtx {
  Label* label;
};

int PickDraw(JsObjHandle*, void* ctx, YeDispPubVars*) {
  return diDrawMeasureLabel(&static_cast<PickCtx*>(ctx)->label->rec, 1);
}

// The pick point under the device point on the plane parallel to the view
// at the label's depth (half the depth range times the depth, towards the
// eye); point is left as it is when the view gives none.
void PickPoint(JsPickRec* rec, float depth, double point[3]) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return;
  const DiViewRec& view = pv->vports[pv->curVport].view;
  float pln[3] = {0, 0, 0}, wld[3] = {0, 0, 0};
  if (diRdevToPln(rec->devPnt, pln) != 0) return;
  pln[2] = static_cast<float>(view.depth * depth * -0.5);
  if (diLocToWld(&view.frame, pln, wld) != 0) return;
  JsMat3 plane = view.frame;
  plane.ident = 0;
  for (int k = 0; k < 3; ++k) plane.m[k][3] = wld[k];
  if (CdPickProjPntVu(&plane, rec) == 0) std::memcpy(point, rec->pnt, sizeof(rec->pnt));
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!rec) return DbErrLog(kDbErrNullArg, "CdMeasure method 25");
  const R r = *Of(h);
  // Skipped ones first: the label's failures below only count for a
  // measure that could be picked.
  const uint8_t* table = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
  if (AnnotMsg::AnnotPickSkips(r.labelAt.last) || !table || !table[kCls]) return 0;
  Label lb;
  lb.Fill(r);
  lb.rec.hilited = 1;
  int pos = 0, count = 0;
  if (CdMeasureGrpPos(h, &pos, &count) != 0) return 1;
  lb.rec.depth = static_cast<float>(-0.9 - 0.09 * (count >= 1 ? 0.5 * pos / count : 0.5));
  if (CdMeasureGetPath(h, lb.path, sizeof lb.path) != 0) lb.path[0] = '\0';
  if (r.form == 0 && lb.Box(h) != 0) return 1;
  PickCtx ctx{&lb};
  double point[3] = {r.anchor[0], r.anchor[1], r.anchor[2]};
  if (rec->wantPnt) PickPoint(rec, lb.rec.depth, point);
  AnnotMsg::AnnotPickArgs args{};
  args.cls = kCls;
  args.mode = r.labelAt.last;
  args.layer = r.layer;
  args.ownerFtr = -1;
  args.refPoint = point;
  args.draw = PickDraw;
  args.ctx = &ctx;
  return AnnotMsg::AnnotPick(h, msg, args);
}

// ---- the other handlers ------------------------------------------------------

int ClassNameM(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  const int version[3] = {r.id.id0, r.id.id1, r.id.seq};
  CdPrtVersion(msg, version);
  CdPrtIdx(msg, DumpLabel(kMsgText), r.text);
  CdPrtIdx(msg, DumpLabel(kMsgGroup), r.group);
  CdPrtWireAt(msg, &r.labelAt);
  CdPrtPnt3Unit(msg, r.anchor, DumpLabel(kMsgAnchor));
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  const double place[2] = {r.xFrac, r.yFrac};
  CdPrtPnt2(msg, place, DumpLabel(kMsgPlace));
  CdPrtLbl(OmLblPtr(h), msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Of(h);
  if (OmIdxMap(&r->text) != 0 || OmIdxMap1(&r->group) != 0 || OmUidMap(&r->id) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotNetLinks(msg, {Of(h)->text, Of(h)->group}); }

int Check(JsObjHandle* h, JsObjMsg*) { return AnnotMsg::AnnotFixIdx(h, -1, {&Of(h)->text, &Of(h)->group}); }

// Method 22: the text, the entities' group and the size object go with it.
int Delete(JsObjHandle* h, JsObjMsg*) {
  JsObjHandle size{};
  if (SizeObject(h, &size) != 0) size.idx = -1;
  const R r = *Of(h);
  return AnnotObj::DeleteOwned(h, {r.text, r.group, size.idx});
}

// Method 15: arg1 an identity source (its seq the counter), arg2 a
// destination, either null.
int Identity(JsObjHandle* h, JsObjMsg* msg) {
  auto* src = reinterpret_cast<JsUid*>(msg->arg1);
  auto* dst = reinterpret_cast<JsUid*>(msg->arg2);
  if (src && Of(h)->id.seq < 1) {
    if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
    Of(h)->id = JsUid{src->id0, src->id1, src->seq};
    ++src->seq;
    return 0;
  }
  if (dst) {
    *dst = Of(h)->id;
    return 0;
  }
  if (src) return 0;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  Of(h)->id = JsUid{};
  return 0;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  const int k = *key < 0 ? -*key : *key;
  const bool set = *key > 0;
  switch (k) {
    case kCdMeasureKeyText: {
      if (!set) return AnnotObj::TextCopy(Of(h)->text, static_cast<char**>(value));
      // The label text is rewritten without marking the measure changed.
      int field = Of(h)->text;
      if (AnnotObj::TextPut(&field, static_cast<const char*>(value)) != 0 || OmUpdHandle(h) != 0) return 1;
      Of(h)->text = field;
      return 0;
    }
    case kCdMeasureKeyForm:
      if (set && Of(h)->form == *static_cast<const uint8_t*>(value)) return 0;
      return AnnotMsg::AnnotVarField(h, set, &Of(h)->form, 1, value);
    case kCdMeasureKeyLabel: return AnnotMsg::AnnotVarField(h, set, Of(h)->label, sizeof Of(h)->label, value);
    default: return AnnotMsg::AnnotVarUnknown(key);
  }
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotGenAt(h, msg, {&r->labelAt, &r->layer, &r->layer2});
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  if (!box) return DbErrLog(kDbErrNullArg, "CdMeasure method 73");
  if (!mode || *mode != kBoxModeModel || Of(h)->labelAt.last == kModeHidden) return 0;
  AnnotMsg::AnnotBoxNone(box);
  return 0;
}

int ClearDisp(JsObjHandle* h, JsObjMsg* msg) {
  const auto* req = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!req || *req != kClearDisplayDecal) return 0;
  char path[1024];
  if (CdMeasureGetPath(h, path, sizeof path) != 0) return 0;
  if (diTxtrDecalExist(2, 1, 1.0, 0, path)) diTxtrDecalDel(2, 1, 1.0, 0, path);
  return 0;
}

}  // namespace

int CdMeasureCreate(const char* text, const double anchor[3], const float fractions[2], int width, int height,
                    int entityGroup, int kind, const double points[6], const JsWireAt* labelWireAt,
                    const JsWireAt* geometryWireAt, int* index) {
  if (!anchor || !fractions || !index || (kind != kCdMeasureNone && !points))
    return DbErrLog(kDbErrNullArg, "CdMeasureCreate");
  R r{};
  std::memcpy(r.anchor, anchor, sizeof r.anchor);
  r.xFrac = fractions[0];
  r.yFrac = fractions[1];
  r.group = entityGroup > 0 ? entityGroup : -1;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.kind = static_cast<uint8_t>(kind);
  if (kind != kCdMeasureNone) {
    std::memcpy(r.p1, points, sizeof r.p1);
    std::memcpy(r.p2, points + 3, sizeof r.p2);
  }
  if (labelWireAt) {
    r.labelAt = *labelWireAt;
  } else {
    r.labelAt = JgCdWireAt;
    r.labelAt.color = static_cast<uint8_t>(JgTextColor);
    r.labelAt.width = 1;
  }
  if (geometryWireAt) {
    r.geomAt = *geometryWireAt;
  } else {
    r.geomAt = r.labelAt;
    r.geomAt.color = kGeomColour;
  }
  r.text = -1;
  if (text && OmStringCreate(text, 0, &r.text) != 0) return 1;
  int made = -1;
  if (AddRecord(kCls, kCdMeasureRevision, &r, kSize, &made) != 0) {
    AnnotObj::TextPut(&r.text, nullptr);
    return 1;
  }
  JsObjHandle h{made, nullptr, 0};
  if (MakeSize(&h, width, height) != 0) {
    // The measure goes with its text: the bin is as it was.
    OmDocNetDelIdx(JgOm, ActiveBin(), made);
    return 1;
  }
  *index = made;
  return 0;
}

int CdMeasureGetName(JsObjHandle* h, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdMeasureGetName");
  name[0] = '\0';
  if (!IsMeasure(h)) return 1;
  const JsUid id = Of(h)->id;
  const int n = std::snprintf(name, kCdMeasureNameBytes, "%u.%u.%u.bmp", static_cast<unsigned>(id.id0),
                              static_cast<unsigned>(id.id1), static_cast<unsigned>(id.seq));
  if (n < 0 || n >= kCdMeasureNameBytes) {
    name[0] = '\0';
    return 1;
  }
  return 0;
}

int CdMeasureGetPath(JsObjHandle* h, char* path, int size) {
  if (!path || size < 1) return DbErrLog(kDbErrNullArg, "CdMeasureGetPath");
  path[0] = '\0';
  char name[kCdMeasureNameBytes];
  if (CdMeasureGetName(h, name) != 0) return 1;
  const size_t folder = std::strlen(JgPathTemp);
  // The folder, a separator and the name must fit.
  if (folder + 1 + std::strlen(name) + 1 > static_cast<size_t>(size)) return 1;
  std::memcpy(path, JgPathTemp, folder + 1);
  if (JkPathCompose(path, size, name, 0) != 0) {
    path[0] = '\0';
    return 1;
  }
  return 0;
}

int CdMeasureGetRect(JsObjHandle* h, int* x, int* y, int* width, int* height) {
  if (!x || !y || !width || !height) return DbErrLog(kDbErrNullArg, "CdMeasureGetRect");
  if (!IsMeasure(h)) return 1;
  JsObjHandle s{};
  if (SizeObject(h, &s) != 0 || s.idx < 1 || !s.obj || s.obj->size != 8 || !s.obj->record) return 1;
  int words[2];
  std::memcpy(words, s.obj->record, sizeof words);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int vw = pv ? pv->winW : 0, vh = pv ? pv->winH : 0;
  const R& r = *Of(h);
  // Held in doubles first: a stored fraction that is not finite is read as
  // 0, one far out of range ends at an edge, never in an integer it does
  // not fit.
  double px = static_cast<double>(r.xFrac * static_cast<float>(vw));
  double py = static_cast<double>(r.yFrac * static_cast<float>(vh));
  if (!std::isfinite(px)) px = 0;
  if (!std::isfinite(py)) py = 0;
  px = std::max(0.0, std::min(px, static_cast<double>(vw) - words[0] - 1));
  py = std::min(std::max(py, static_cast<double>(words[1])), static_cast<double>(vh) - 1);
  *x = static_cast<int>(px);
  *y = static_cast<int>(py);
  *width = words[0];
  *height = words[1];
  return 0;
}

int CdMeasureMove(JsObjHandle* h, float xFraction, float yFraction) {
  if (!IsMeasure(h)) return 1;
  bool touched = false;
  const auto put = [&](float R::*field, float v) {
    if (!(v >= 0.0f && v <= 1.0f)) return 1;
    if (std::fabs(static_cast<double>(Of(h)->*field) - v) <= 1e-12) return 0;
    if (!touched && (Touch(h) != 0 || OmUpdHandle(h) != 0)) return 1;
    touched = true;
    Of(h)->*field = v;
    return 0;
  };
  if (put(&R::xFrac, xFraction) != 0) return 1;
  return put(&R::yFrac, yFraction);
}

int CdMeasureSetSize(JsObjHandle* h, int width, int height) {
  if (!IsMeasure(h)) return 1;
  JsObjHandle s{};
  if (SizeObject(h, &s) != 0) return 1;
  if (s.idx < 1) {
    Halvern::Tarvo::Db::UndoOffScope undo;
    return MakeSize(h, width, height);
  }
  const int words[2] = {width, height};
  return OmDocIntegerMod(JgOm, ActiveBin(), &s, 2, words) != 0 ? 1 : 0;
}

int CdMeasureGrpPos(JsObjHandle* h, int* position, int* count) {
  if (!position || !count) return DbErrLog(kDbErrNullArg, "CdMeasureGrpPos");
  *position = 0;
  *count = 0;
  if (!IsMeasure(h)) return 1;
  int head = -1;
  if (OmGrpHead(h->idx, &head) != 0 || head < 1) return 0;
  int n = 0;
  int* list = nullptr;
  if (OmGrpListByClass(head, kCls, &n, &list) != 0) return 1;
  for (int i = 0; i < n; ++i) {
    if (list[i] == h->idx) *position = i + 1;
  }
  *count = n;
  JkMemFree(&list);
  return 0;
}

float CdMeasureDepth(JsObjHandle* h, bool hilited) {
  double f = 0.0;
  if (JgOm && JgOm->state == 0) {
    f = 0.99;
  } else if (JgCdActHighLightFlag == kHiliteFlagPre) {
    f = 0.95;
  } else {
    int pos = 0, count = 0;
    CdMeasureGrpPos(h, &pos, &count);
    f = count >= 1 ? pos * 0.5 / count : 0.5;
    if (hilited) f += 0.4;
  }
  return static_cast<float>(-0.9 - 0.09 * f);
}

void CdMeasureClassSetup() {
  OmReviseSet(kCls, nullptr, kCdMeasureRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges, kOmMethodDispMode})
    OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameM);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodUid, Guarded<R, Identity>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodClearDisp, Guarded<R, ClearDisp>);
}
