// How a datum is drawn, picked and boxed: the plane rectangle and its size
// rules, the axis triad, the coordinate-frame variant, the filled plane of
// the shaded pass and the visibility rules of sketches, assembly contexts
// and the user's switches.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "access/CdAccessState.h"
#include "access/CdMatrix.h"
#include "access/CdObjHelp.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdDtmInt.h"
#include "assembly/CdCompDtmDisp.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispColorBuf.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispAxes.h"
#include "display/CdDispRndr.h"
#include "display/CdDispVisible.h"
#include "display/CdDtmLimits.h"
#include "display/CdSetWireAt.h"
#include "drawtable/CdTMap.h"
#include "drawtable/CdTMapPlace.h"
#include "entity/CdPointMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomMat3Inv.h"
#include "geom/GeomPoint.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickName.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"

namespace Halvern::Tarvo::Db::Dtm {

namespace {

using R = JsCdDtm;
namespace PM = Halvern::Tarvo::Db::PointMsg;

constexpr int kDrawKindWire = 5;  // the display's forced-wireframe pass
constexpr int kRenderState7 = 7;  // the render states in which datums draw only when asked
constexpr int kRenderState17 = 17;
constexpr int kVarAnim = 191;             // a part's animation flag
constexpr int kBoxModeModel = 1;          // the box request of the owner and of message 73
constexpr uint8_t kFrameLineType = 2;     // the frame triad's attribute kind of a shown frame
constexpr uint8_t kColorRender = 7;       // the colour of a datum without own colour in render states 7 and 17
constexpr uint8_t kOtherLineType = 2;     // the line type of a datum of another part
constexpr int kTMapLegacyVersion = 2100;  // datums made before it read their image's size the legacy way

// The plane rectangle in the datum's frame: four corners (x, y).
struct Rect {
  double c[4][2];
};

bool HasPlane(uint8_t mode) { return mode != kCdDtmModeXY && mode != kCdDtmModeXYOnly; }
bool TriadXYOnly(uint8_t mode) {
  return mode == kCdDtmModeXY || mode == kCdDtmModePlaneXY || mode == kCdDtmModeXYOnly || mode == kCdDtmModeExtentXY;
}
bool TriadXYZ(uint8_t mode) { return mode == kCdDtmModePlaneXYZ || mode == kCdDtmModeExtentXYZ; }

// The reference size S: the view's size times the datum scale.
double RefSize(const YeDispPubVars* pv) { return pv && pv->curView ? pv->curView->size * JgCdDtmScale : 0.0; }

// The owner's box taken into the datum's frame, projected on its plane.
int AutoLimits(const R& r, double lim[6]) {
  const int cls = OmBinObjClassIdx(Bin(), r.owner);
  if (r.owner < 1 || (cls != kCdClsPart && cls != kCdClsBlock)) return 1;
  double box[6] = {};
  int32_t kind = kBoxModeModel;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg2 = reinterpret_cast<uintptr_t>(box);
  m.arg3 = reinterpret_cast<uintptr_t>(&kind);
  if (OmDocObjMsgIdx(JgOm, Bin(), r.owner, &m) != 0 || box[0] > box[1]) return 1;
  JsMat3 inv = JgIdentMat3;
  if (CdInvMat(&r.mat, &inv) != 0) return 1;
  for (int k = 0; k < 3; ++k) lim[2 * k] = 1e20, lim[2 * k + 1] = -1e20;
  for (int corner = 0; corner < 8; ++corner) {
    const JsPoint p{box[corner & 1], box[2 + ((corner >> 1) & 1)], box[4 + ((corner >> 2) & 1)]};
    JsPoint on{};
    if (JkPntOnPlnMat(&p, &r.mat, &on) != 0) return 1;
    double q[3] = {on.x, on.y, on.z};
    CdXformPnt(&inv, q);
    for (int k = 0; k < 3; ++k)
      lim[2 * k] = std::min(lim[2 * k], q[k]), lim[2 * k + 1] = std::max(lim[2 * k + 1], q[k]);
  }
  return 0;
}

// The plane limits: the owner's box with JgDtmAutoSize, else (and when that
// fails) the display limits.
bool Limits(const R& r, double lim[6]) {
  if (JgDtmAutoSize && AutoLimits(r, lim) == 0) return true;
  float f[6] = {};
  CdGetDispLimits(f, &r.mat);
  for (int k = 0; k < 6; ++k) lim[k] = f[k];
  return false;
}

// The stored extent (x0, y0, x1, y1), when the datum has one.
bool Extent(JsObjHandle* h, float out[4]) {
  JsObjHandle sub{-1, nullptr, 0};
  if (OmBinObjGetInhSub(Bin(), h, kInhExtentKind, kInhExtentType, &sub) != 0 || sub.idx < 1) return false;
  if (OmUpdHandle(&sub) != 0 || !sub.obj->record || sub.obj->size < static_cast<int>(4 * sizeof(float))) return false;
  std::memcpy(out, sub.obj->record, 4 * sizeof(float));
  return true;
}

// The rectangle: the stored extent in modes 5 and 6 (in 1 to 3 only for an
// unnamed or the dragged datum), else the limits grown by S with
// JgDtmAutoSize, else the square of half side S.
Rect PlaneRect(JsObjHandle* h, double s) {
  const R r = *Rec(h);
  float e[4];
  const bool ext = r.mode == kCdDtmModeExtentXY || r.mode == kCdDtmModeExtentXYZ ||
                   (r.mode >= kCdDtmModePlaneXY && r.mode <= kCdDtmModePlane &&
                    (r.name[0] == 0 || std::strncmp(r.name, JgDragDtmName, sizeof r.name) == 0));
  if (ext && Extent(h, e)) return Rect{{{e[0], e[1]}, {e[2], e[1]}, {e[2], e[3]}, {e[0], e[3]}}};
  double lim[6];
  if (JgDtmAutoSize) {
    Limits(r, lim);
    return Rect{
        {{lim[0] - s, lim[2] - s}, {lim[1] + s, lim[2] - s}, {lim[1] + s, lim[3] + s}, {lim[0] - s, lim[3] + s}}};
  }
  return Rect{{{-s, -s}, {s, -s}, {s, s}, {-s, s}}};
}

// The outline (pick: the pick answer of the polygon test).
int Outline(YeDispPubVars* pv, int id, const Rect& rc) {
  double pts[5][3];
  for (int k = 0; k < 5; ++k) pts[k][0] = rc.c[k % 4][0], pts[k][1] = rc.c[k % 4][1], pts[k][2] = 0.0;
  DiPlineRec rec{};
  rec.precision = 2;
  rec.count = 5;
  for (int k = 0; k < 3; ++k) rec.boxMin[k] = 1e30f, rec.boxMax[k] = -1e30f;
  for (auto& p : pts)
    for (int k = 0; k < 3; ++k)
      rec.boxMin[k] = std::min(rec.boxMin[k], float(p[k])), rec.boxMax[k] = std::max(rec.boxMax[k], float(p[k]));
  rec.points = pts;
  return pv->fn.polyline ? pv->fn.polyline(id, &rec) : 0;
}

// The filled rectangle as two triangles (pick: the polygon test).
int Filled(YeDispPubVars* pv, int id, const Rect& rc) {
  static const int32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
  float corners[12];
  for (int k = 0; k < 4; ++k)
    corners[3 * k] = float(rc.c[k][0]), corners[3 * k + 1] = float(rc.c[k][1]), corners[3 * k + 2] = 0.f;
  DiPolygonRec rec{kDiPolygonTriangles, 4, corners, 6, kIdx};
  return pv->fn.polygon ? pv->fn.polygon(id, &rec) : 0;
}

// While a sketch is the target a datum is shown only from the target's bin,
// with an owner that is the parent of the active sketch.
bool SketchSkip(const R& r) {
  if (!CdTargIsProf()) return false;
  if (!JgOm || JgOm->activeSlot != 4 || r.owner < 1) return true;
  int parent = -1;
  return CdObjGetParIdx(CdTargIdx(), &parent) != 0 || parent != r.owner;
}

// The show flag: the datum-display switch, and outside sketches and drawing
// plans the displayed component's datum display.
bool ShowFlag() {
  bool show = CdChkDtmExtDisp() != 0;
  if (!CdTargIsProf() && !CdTargIsPlan() && JgCdCompDtmDisp.active)
    show = show && JgCdCompDtmDisp.dtmFlag && JgCdCompDtmDisp.dtmWord != 0;
  return show;
}

// The user's switches of default planes and other datums.
bool UserHidden(const R& r) {
  return CdDtmNameIsStd(r.name) ? JgVisualEnv.showDefaultPlanes == 0 : JgVisualEnv.showUserDatums == 0;
}

// Whether the datum belongs to what is being edited.
bool InTarget(const R& r, bool anim, bool sk3) {
  const bool own = r.owner == CdTargIdx() || anim || sk3;
  return (own && JgOm && JgOm->activeSlot == 4) || (JgOm && JgOm->activeSlot == 0);
}

// The colour of a datum without own colour, from the direction of its Z
// axis when JgDtmColorful is set.
bool DirColor(const R& r, DiColor* c) {
  if (!JgDtmColorful) return false;
  const double z[3] = {r.mat.m[0][2], r.mat.m[1][2], r.mat.m[2][2]};
  const double* frame = JgLocalCoordIdx > 0 ? &JgLocalCoordMat.m[0][0] : nullptr;
  return diDirColor(z, frame, c) == 0;
}

// The pen of the drawing (step 1 and 2 of the rules); false when the datum
// is not drawn.
bool SetPen(const R& r, const YeDispPubVars* pv, bool anim, bool sk3, bool show) {
  if (InTarget(r, anim, sk3)) {
    if (UserHidden(r)) return false;
    JsWireAt at = r.at;
    if (r.frame) {
      at.color = 1;
      at.lineType = 0;
      at.width = JgCdFrameAt.width;
    } else if (!r.ownColor) {
      at.color =
          (pv->drawContext == kRenderState7 || pv->drawContext == kRenderState17) ? kColorRender : JgCdDtmAt.color;
    }
    CdSetWireAt(&at, r.layer);
    DiColor c{};
    if (!r.frame && !r.ownColor && DirColor(r, &c)) {
      JgActiveWireAt.rgb[0] = c.r, JgActiveWireAt.rgb[1] = c.g, JgActiveWireAt.rgb[2] = c.b;
      if (pv->fn.wireAt) pv->fn.wireAt(&JgActiveWireAt);
    }
    return true;
  }
  if (!show) return false;
  JsWireAt at{JgCdDtmAt.color, kOtherLineType, JgCdDtmAt.width, r.at.last};
  CdSetWireAt(&at, r.layer);
  return true;
}

// The context flags of a datum: its part's animation flag, or the target's.
bool Context(const R& r, bool* anim, bool* sk3) {
  *anim = false;
  *sk3 = false;
  if (r.owner >= 1 && OmBinObjClassIdx(Bin(), r.owner) == kCdClsPart) {
    uint8_t flag = 0;
    if (CdObjVarGetIdx(r.owner, kVarAnim, &flag) != 0) return false;
    *anim = flag != 0;
    return true;
  }
  *anim = CdTargIsAnim() != 0;
  *sk3 = CdTargIsProf3() != 0;
  return true;
}

int DrawFrameTriad(const R& r) {
  JsWireAt at = JgCdFrameAt;
  at.lineType = kFrameLineType;
  return CdDispSysLabelDraw(r.at.last == 0 ? reinterpret_cast<const unsigned char*>(&at) : nullptr, 1, nullptr);
}

// The image shown on the plane (the shaded pass): its file, size, angle,
// origin and anchor from the texture map, the origin taken back through the
// view placement and moved by the anchor, the image turned about Z by the
// angle, a see-through image with the echo face's opacity. The path is
// freed on every exit.
void DrawImage(const R& r, YeDispPubVars* pv) {
  int mode1 = 0, repeat = 0, mode2 = 0;
  float alpha = 1.0f;
  char* file = nullptr;
  struct FreeFile {
    char** p;
    ~FreeFile() { JkMemFree(p); }
  } freeFile{&file};
  if (CdTMapGetData(r.image, &mode1, &repeat, &mode2, &alpha, &file) != 0 || !file) return;
  double height = 0.0, width = 0.0, angle = 0.0, at[3] = {};
  int anchor = 0;
  if (CdTMapGetSize(r.version < kTMapLegacyVersion ? 1 : 0, 1, r.image, &height, &width, &angle, at, &anchor) != 0)
    return;
  JsMat3 view = pv->curView ? pv->curView->frame : JgIdentMat3;
  JsMat3 targ = JgIdentMat3;
  if (!CdTargIsProf() && CdObjGetTrgMat(CdTargIdx(), &targ) == 0) {
    const JsMat3 v = view;
    diMultMat(&v, &targ, &view);
  }
  double o[3] = {};
  if (JkMat3InvPnt(&view, at, o) != 0) return;
  switch (anchor) {
    case 1: o[1] -= height; break;
    case 2: o[0] -= width, o[1] -= height; break;
    case 3: o[0] -= width; break;
    case 4: o[0] -= width / 2, o[1] -= height / 2; break;
    default: break;
  }
  JsMat3 place = JgIdentMat3;
  place.ident = 0;
  const double rad = angle * std::numbers::pi / 180.0;
  place.m[0][0] = place.m[1][1] = std::cos(rad);
  place.m[0][1] = -std::sin(rad);
  place.m[1][0] = std::sin(rad);
  place.m[0][3] = o[0], place.m[1][3] = o[1], place.m[2][3] = 0.0;
  if (alpha < 1.0f) {
    JsSurfAt face = JgCdEchoFaceAt[0];
    face.prop[3] = static_cast<uint8_t>(std::lround(100.0 - 100.0 * std::clamp(alpha, 0.0f, 1.0f)));
    CdDispAtFromObj(&face, nullptr);
  }
  if (CdPushMat(&place) != 0) return;
  DiImageRec img{};
  img.path = file;
  img.width = static_cast<int32_t>(std::lround(width));
  img.height = static_cast<int32_t>(std::lround(height));
  if (pv->fn.image) pv->fn.image(0, &img);
  CdPopMat();
}

// The pick drawing: the triad, then the plane; any hit is one hit.
struct PickCtx {
  JsPickRec* rec;
  Rect rect;
  uint8_t mode;
  bool frame;
};

int PickDraw(JsObjHandle* h, void* ctx, YeDispPubVars* pv) {
  auto* c = static_cast<PickCtx*>(ctx);
  const JsMat3 mat = Rec(h)->mat;
  CdPushMat(&mat);
  int hit = 0;
  if (TriadXYOnly(c->mode) || c->frame || TriadXYZ(c->mode))
    hit = CdDispSysLabelDraw(nullptr, TriadXYOnly(c->mode) ? 0 : 1, c->rec) != 0 ? 1 : 0;
  if (!hit && HasPlane(c->mode) && Filled(pv, h->idx, c->rect) != 0) {
    hit = 1;
    if (c->rec->wantProjPnt) CdPickProjPntVu(&mat, c->rec);
  }
  CdPopMat();
  return hit;
}

}  // namespace

int DtmDraw(JsObjHandle* h, JsObjMsg* msg) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec(h);
  const bool show = ShowFlag();
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last)) || r.suppressed) return 0;
  if (pv->drawKind == kDrawKindWire || JgPrintActive) return 0;
  if (!CdDispRndrIsAct() && !show && !JgCdCompDtmShow) return 0;
  if (r.image <= 0 && r.frame != 1 && pv->partDisp == 0 && diDrawTransCheck(kCls) != 0) return 0;
  if ((pv->drawContext == kRenderState7 || pv->drawContext == kRenderState17) && !JgVisualEnv.renderDatums) return 0;
  bool anim = false, sk3 = false;
  if (!Context(r, &anim, &sk3) || SketchSkip(r)) return 0;
  if (!SetPen(r, pv, anim, sk3, show)) return 0;
  if (CdPushMat(&r.mat) != 0) return 1;
  AnnotMsg::AnnotFwdInherited(h, msg);
  if (r.frame && pv->partDisp == 0) DrawFrameTriad(r);
  const double s = RefSize(pv);
  const Rect rc = PlaneRect(h, s);
  if (msg->method == kOmMethodDispPass3) {
    if (HasPlane(r.mode)) Filled(pv, 0, rc);
    if (r.image > 0) DrawImage(r, pv);
  } else {
    if (HasPlane(r.mode)) Outline(pv, 0, rc);
    if (TriadXYOnly(r.mode)) CdDispSysLabelDraw(nullptr, 0, nullptr);
    if (TriadXYZ(r.mode)) CdDispSysLabelDraw(nullptr, 1, nullptr);
  }
  CdPopMat();
  return 0;
}

int DtmPick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDtm method 25");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec(h);
  const bool show = ShowFlag();
  if (r.suppressed) return 0;
  if (CdDispRndrIsAct()) {
    if (CdTargIsProf() && !CdChkDtmExtDisp()) return 0;
    if (UserHidden(r)) return 0;
    if (CdTargIsProf3() && OmBinObjClassIdx(Bin(), r.owner) != kCdClsSketch3) return 0;
  } else if (!show) {
    return 0;
  }
  if (SketchSkip(r)) return 0;
  PickCtx ctx{rec, PlaneRect(h, RefSize(pv)), r.mode, r.frame != 0};
  const AnnotMsg::AnnotPickArgs args{kCls, r.at.last, r.layer, 0, nullptr, PickDraw, &ctx};
  return AnnotMsg::AnnotPick(h, msg, args);
}

int DtmPickName(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDtm method 40");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  PM::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const JsMat3 mat = Rec(h)->mat;
  if (CdPushMat(&mat) != 0) return 1;
  const int st = CdPickNameChk(h, msg);
  CdPopMat();
  return st;
}

int DtmClosest(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDtm closest point");
  const R r = *Rec(h);
  const uint8_t* table = rec->classTables ? rec->classTables[2] : nullptr;
  if (static_cast<int8_t>(r.at.last) < 0 || r.suppressed || !table || !table[kCls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const double origin[3] = {r.mat.m[0][3], r.mat.m[1][3], r.mat.m[2][3]};
  double best[3] = {};
  if (diInqClosestPoint(rec->devPnt, origin, 3, 0, 1, best) == kDiNoPoint) return 0;
  const double d[3] = {best[0] - origin[0], best[1] - origin[1], best[2] - origin[2]};
  rec->snap[0] = static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
  rec->snap[1] = static_cast<float>(best[2]);
  rec->mat = pv->curMat;
  return 0;
}

int DtmBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdDtm method 73");
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg2);
  if (mode && *mode != kBoxModeModel) return 0;
  const R r = *Rec(h);
  if (static_cast<int8_t>(r.at.last) < 0) return 0;
  const double s = RefSize(YeDispPubVars::get(nullptr));
  double own[6] = {-s, s, -s, s, 0.0, 0.0};
  CdXformBox(&r.mat, own);
  return JkBndBoxMrg2(3, box, own);
}

}  // namespace Halvern::Tarvo::Db::Dtm
