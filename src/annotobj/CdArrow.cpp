// The arrow (class 105): creation, the upgrade of revision 0, the record
// handed to the display's arrow entry when drawn and picked, and the
// handlers of its messages.
#include "annotobj/CdArrow.h"

#include <cmath>
#include <cstring>

#include "access/CdXformGet.h"
#include "annotobj/AnnotObjMsg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispCorner.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomXform.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPnt.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdArrow;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsArrow;
constexpr uint8_t kFlagScreen = 0x08;  // the arrow record's screen-arrow bit
constexpr uint8_t kFlagPick = 1;       // the arrow record's flags while picking
constexpr int kMsgClass = 234;
constexpr int kMsgScreen = 1463;

R* Of(JsObjHandle* h) { return Rec<R>(h); }

// The drawn tail and tip of an arrow: a model arrow from its base along its
// vector; a screen arrow from the view-plane point of its pixel one unit
// along its view direction turned into the view. False for a screen arrow
// whose direction has no length or whose pixel the display cannot map.
bool Ends(const R& r, const YeDispPubVars* pv, double tail[3], double tip[3]) {
  if (!r.screen) {
    for (int k = 0; k < 3; ++k) {
      tail[k] = r.base[k];
      tip[k] = r.base[k] + r.vec[k];
    }
    return true;
  }
  const float dev[2] = {static_cast<float>(static_cast<int>(r.base[0])),
                        static_cast<float>(static_cast<int>(r.base[1]))};
  if (CdDispDevToPlnPnt(tail, 0, dev) != 0) return false;
  JsMat3 rot = pv->curView ? pv->curView->frame : JgIdentMat3;
  for (auto& row : rot.m) row[3] = 0.0;
  double dir[3];
  diLocToWldDP(&rot, r.vec, dir);
  if (!(std::hypot(dir[0], dir[1], dir[2]) > 0.0) || JkV3Normalize(dir) != 0) return false;
  CdXformDir(&pv->curMat, dir);
  for (int k = 0; k < 3; ++k) tip[k] = tail[k] + dir[k];
  return true;
}

void ToRec(const double tail[3], const double tip[3], DiArrowRec* a) {
  for (int k = 0; k < 3; ++k) {
    a->tail[k] = static_cast<float>(tail[k]);
    a->tip[k] = static_cast<float>(tip[k]);
  }
}

int DrawRec(JsObjHandle* h, void*, YeDispPubVars* pv) {
  const R r = *Of(h);
  DiArrowRec a{};
  double tail[3], tip[3];
  if (!Ends(r, pv, tail, tip)) return 0;  // a screen arrow without a direction draws nothing
  const DiColor& c = JgColorEnv.color[r.wire.color];
  a.rgb[0] = c.r, a.rgb[1] = c.g, a.rgb[2] = c.b;
  a.flags = r.screen ? kFlagScreen : 0;
  a.one = 1;
  a.size = static_cast<float>(r.size) * pv->arrowScale;
  ToRec(tail, tip, &a);
  return pv->fn.arrow ? pv->fn.arrow(JgVBOID_Arrow_Standard, &a) : 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  AnnotMsg::AnnotDrawArgs args{};
  args.mode = r.wire.last;
  args.at = r.wire;
  args.layer = r.layer;
  args.draw = DrawRec;
  return AnnotMsg::AnnotDraw(h, msg, args);
}

// What one pick draws and where it puts the picked point.
struct PickCtx {
  double tail[3];
  double tip[3];
};

int PickRec(JsObjHandle* h, void* ctx, YeDispPubVars* pv) {
  const R r = *Of(h);
  auto* p = static_cast<PickCtx*>(ctx);
  if (!Ends(r, pv, p->tail, p->tip)) return 0;
  DiArrowRec a{};
  a.flags = kFlagPick;
  a.one = 1;
  a.size = static_cast<float>(r.size);
  ToRec(p->tail, p->tip, &a);
  return pv->fn.arrow ? pv->fn.arrow(h->idx, &a) : 0;
}

void PickPnt(void* ctx, JsPickRec* rec) {
  const auto* p = static_cast<const PickCtx*>(ctx);
  CdPickPntOnLine(p->tail, p->tip, rec);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  PickCtx ctx{};
  AnnotMsg::AnnotPickArgs args{};
  args.cls = kCls;
  args.mode = r.wire.last;
  args.layer = r.layer;
  args.ownerFtr = -1;  // an arrow has no owning feature
  args.draw = PickRec;
  args.ctx = &ctx;
  args.pickPnt = PickPnt;
  return AnnotMsg::AnnotPick(h, msg, args);
}

int ClassNameA(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  CdPrtInt(msg, DumpLabel(kMsgScreen), Of(h)->screen);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotGenAt(h, msg, {&r->wire, &r->layer, &r->layer2});
}

// Revision 0 has the same fields; its byte 55 is not a screen flag.
int ArrowRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdArrow revise");
  if (head->revision >= kCdArrowRevision) return 0;
  return Revise<R>(head, kSize, kCdArrowRevision, [](R& r) { r.screen = 0; });
}

int Create(const double base[3], const double vector[3], const JsWireAt* wireAt, int size, int screen, int* index,
           const char* op) {
  if (!base || !vector || !index) return DbErrLog(kDbErrNullArg, op);
  R r{};
  std::memcpy(r.base, base, sizeof r.base);
  std::memcpy(r.vec, vector, sizeof r.vec);
  if (wireAt) r.wire = *wireAt;
  r.size = static_cast<uint8_t>(size);
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.screen = static_cast<uint8_t>(screen);
  return AddRecord(kCls, kCdArrowRevision, &r, kSize, index);
}

}  // namespace

int CdArrowCreate(const double base[3], const double vector[3], const JsWireAt* wireAt, int size, int* index) {
  return Create(base, vector, wireAt, size, 0, index, "CdArrowCreate");
}

int CdScrnArrowCreate(const double base[3], const double vector[3], const JsWireAt* wireAt, int size, int* index) {
  return Create(base, vector, wireAt, size, 1, index, "CdScrnArrowCreate");
}

void CdArrowClassSetup() {
  OmReviseSet(kCls, ArrowRevise, kCdArrowRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode}) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameA);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}
