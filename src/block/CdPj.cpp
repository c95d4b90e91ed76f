// The placed reference object (class 132): creation, the drawing shared by
// display and pick, the matrix messages and the reference description.
#include "block/CdPj.h"

#include <cmath>
#include <vector>

#include "access/CdMatrix.h"
#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAxes.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPnt.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPj;
constexpr int kMeasureDevice = 5;   // the display device that only measures
constexpr int kMsgClassName = 468;  // "Placed reference"

// The drawing of one object: the matrix pushed and the frame scale halved
// for the scope, both put back on every way out.
class DrawScope {
 public:
  explicit DrawScope(const JsMat3& m) : scale_(JgCdFrameScale) {
    pushed_ = CdPushMat(&m) == 0;
    JgCdFrameScale = scale_ / 2;
  }
  ~DrawScope() {
    JgCdFrameScale = scale_;
    if (pushed_) CdPopMat();
  }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  float scale_;
  bool pushed_ = false;
};

DiPlaneRec PlaneAt(const double p[3], double size) {
  DiPlaneRec r{};
  r.flag = 1;
  r.frame = JgIdentMat3;
  r.frame.ident = 0;
  for (int k = 0; k < 3; ++k) r.frame.m[k][3] = p[k];
  r.size = size;
  return r;
}

DiPlineRec Pline(const double* pts, int count) {
  DiPlineRec r{};
  r.flag = 1;
  r.precision = 2;
  r.count = count;
  r.points = pts;
  for (int k = 0; k < 3; ++k) {
    r.boxMin[k] = r.boxMax[k] = static_cast<float>(pts[k]);
    for (int i = 1; i < count; ++i) {
      const float v = static_cast<float>(pts[3 * i + k]);
      if (v < r.boxMin[k]) r.boxMin[k] = v;
      if (v > r.boxMax[k]) r.boxMax[k] = v;
    }
  }
  return r;
}

// Draws the object by its kind, in pick mode when rec is given; true for a
// hit. A hit that asks for the point on the object records it (the point
// itself, or its projection on the line) while none is set.
bool Draw(JsObjHandle* h, const R& r, JsPickRec* rec) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return false;
  DrawScope scope(r.mat);
  const double origin[3] = {0.0, 0.0, 0.0};
  const int id = h->idx;
  bool hit = false;
  switch (r.kind) {
    case kCdPjKindPoint: {
      DiMarkerRec m{};
      m.flag = rec ? 1 : 0;
      for (int k = 0; k < 3; ++k) m.rgb[k] = JgActiveWireAt.rgb[k];
      m.lineType = kCdPjPointType;
      m.width = kCdPjPointWidth;
      auto entry = rec ? pv->fn.markerPick : pv->fn.marker;
      hit = entry && entry(&m) != 0;
      if (hit && rec && rec->wantPnt && !rec->pntSet) CdPickPntOnLine(origin, origin, rec);
      break;
    }
    case kCdPjKindFrame: hit = CdDispSysLabelDraw(nullptr, 1, rec) != 0; break;
    case kCdPjKindLine: {
      const double line[6] = {0.0, 0.0, 0.0, 0.0, 0.0, r.b};
      const DiPlineRec pl = Pline(line, 2);
      auto entry = rec ? pv->fn.pick : pv->fn.polyline;
      hit = entry && entry(id, &pl) != 0;
      const double size = std::fabs(r.b) / 8;
      for (int k = 0; k < 2; ++k) {
        const DiPlaneRec end = PlaneAt(line + 3 * k, size);
        if (pv->fn.plane && pv->fn.plane(id, &end) != 0) hit = true;
      }
      if (hit && rec && rec->wantPnt && !rec->pntSet) CdPickPntOnLine(line, line + 3, rec);
      break;
    }
    case kCdPjKindRect: {
      const double pts[15] = {0, 0, 0, r.a, 0, 0, r.a, r.b, 0, 0, r.b, 0, 0, 0, 0};
      const DiPlineRec pl = Pline(pts, 5);
      auto entry = rec ? pv->fn.pick : pv->fn.polyline;
      hit = entry && entry(id, &pl) != 0;
      break;
    }
    default:  // kind 1, and any kind outside 1 to 5, draws nothing
      break;
  }
  return hit;
}

int Display(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);  // the record may move while drawing
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last)) || diInqDspDev() == kMeasureDevice) return 0;
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  Draw(h, r, nullptr);
  return 0;
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPj method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const bool hit = Draw(h, r, rec) || CounterHit(rec, pv, c0, c1);
  if (!hit) return 0;
  return rec->test ? rec->test(h, msg) : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtLine(msg, DumpLabel(kCdPjMsgKindBase + r.kind));
  CdPrtVal(msg, "a", r.a);
  CdPrtVal(msg, "b", r.b);
  CdPrtMat(msg, &r.mat);
  CdPrtNewLine(msg);
  return 0;
}

int ClassNamePj(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPj method 23");
  *out = Rec<R>(h)->mat;
  return 0;
}

int PushMat(JsObjHandle* h, JsObjMsg*) {
  const JsMat3 m = Rec<R>(h)->mat;
  CdPushMat(&m);
  return 0;
}

int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "CdPj method 69");
  const JsMat3 mat = *m;  // the record may move on the touch
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->mat = mat;
  return 0;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPj method 35");
  return LookAttributes<R>(h, g, false);
}

// The objects whose transform is passing through their parent: a parent
// that sends the message back to its members does not send it round again.
std::vector<int>& InXform() {
  static std::vector<int> v;
  return v;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* t = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!t) return DbErrLog(kDbErrNullArg, "CdPj method 77");
  std::vector<int>& busy = InXform();
  for (int idx : busy)
    if (idx == h->idx) return 0;
  const JsMat3 xf = *t;
  if (Touch(h) != 0) return 1;
  const int parent = CdObjParent(h->idx);
  if (parent >= 1 && parent != h->idx) {
    busy.push_back(h->idx);
    const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), parent, msg);
    busy.pop_back();
    if (st != 0) return st;
    if (OmUpdHandle(h) != 0) return 1;  // the parent's work may move the record
  }
  diMultMat(&xf, &Rec<R>(h)->mat);
  return 0;
}

int RefGeom(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdPjRefGeom*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPj method 94");
  const R& r = *Rec<R>(h);
  static constexpr int32_t kCodes[5] = {4, 2, 6, 3, 5};
  if (r.kind < kCdPjKindNone || r.kind > kCdPjKindRect) return 0;
  out->code = kCodes[r.kind - 1];
  out->flag = r.kind == kCdPjKindNone ? 1 : 0;
  out->valid = 1;
  out->sub = r.sub;
  out->v[0] = r.b;
  out->v[1] = r.a;
  // The origin, the y column, the x column.
  static constexpr int kCol[3] = {3, 1, 0};
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 3; ++row) out->v[2 + 3 * c + row] = r.mat.m[row][kCol[c]];
  return 0;
}

}  // namespace

int CdPjCreate(unsigned char kind, const JsMat3* mat, double a, double b, unsigned char sub, const JsWireAt* wire,
               int* newIdx) {
  if (!newIdx) return DbErrLog(kDbErrNullArg, "CdPjCreate");
  try {
    R r{};
    r.kind = kind;
    r.a = a;
    r.b = b;
    r.sub = sub;
    r.mat = mat ? *mat : JgIdentMat3;
    r.at = wire ? *wire : JgCdWireAt;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.layer2 = 0;
    return AddRecord(kCdPjClass, kCdPjRevision, &r, kCdPjBytes, newIdx);
  } catch (...) {
    return DbErrCaught("CdPjCreate");
  }
}

void CdPjClassSetup() {
  constexpr int c = kCdPjClass;
  OmReviseSet(c, nullptr, kCdPjRevision, kCdPjBytes);
  OmMethodSet(c, kOmMethodSize, FixedSize<kCdPjBytes>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Display>);
  OmMethodSet(c, kOmMethodDispPass3, Guarded<R, Display>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Display>);
  OmMethodSet(c, kOmMethodClassName, ClassNamePj);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, GetMat>);
  OmMethodSet(c, kOmMethodUpdPath, Guarded<R, PushMat>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodSetMat, Guarded<R, SetMat>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kCdPjMethodRefGeom, Guarded<R, RefGeom>);
}
