// The thread object (class 156): create it, describe it, draw it as
// circles, upgrade old records and answer the common messages.
#include "entity/CdThread.h"

#include <cmath>
#include <cstring>

#include "access/JsObjGenAt.h"
#include "entity/CdMatMsg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace MatMsg = Halvern::Tarvo::Db::MatMsg;

namespace {

using R = JsCdThread;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 1219;  // "Thread"
constexpr int kMsgDiameter = 1078;
constexpr int kMsgLength = 1076;
constexpr int kMsgPitch = 1218;
// A pitch smaller than this in magnitude counts as zero: Draw makes no circles for it and
// CdThreadThrdInfo reports no turns per unit.
constexpr double kPitchMin = 1e-12;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kInfoAngle = 45.0;
// A drawing never makes more circles than this, whatever length and pitch
// say (a tiny pitch would otherwise stall the display).
constexpr int kMaxCircles = 10000;

// The feature index is remapped here; the label goes with the labels.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // Touch comes before the record is looked up, so the index is rewritten in the record the handle
  // holds after the object is marked changed.
  if (Touch(h) != 0) return 1;
  if (OmIdxMap1(&Rec<R>(h)->ftr) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Circles from the far end of the thread back towards its placement, one
// pitch apart, each narrower by the taper over one pitch.
int Draw(JsObjHandle* h, JsObjMsg*) {
  // Works on a copy of the record, so nothing called while drawing can change the sizes halfway. A
  // colour of 0 means nothing is drawn, and the wire attribute is not set either.
  const R r = *Rec<R>(h);
  if (r.at.color == 0) return 0;
  if (CdSetWireAt) CdSetWireAt(&r.at, -1);
  // Written as a negated comparison so that a NaN pitch is turned away too; a plain "less than"
  // test would let it through to the division below.
  if (!(std::fabs(r.pitch) >= kPitchMin)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !pv->fn.circle) return 0;
  const double steps = r.length / r.pitch;
  // Whole pitches that fit in the length, at least 1: length 10 and pitch 1.5 give 6.67 steps and
  // 6 circles, length 1 gives 1 circle. A length and pitch of opposite sign also give 1. The limit
  // is compared as a double before the cast, because a huge ratio would not fit an int.
  int count = steps >= 1.0 ? (steps < kMaxCircles ? static_cast<int>(steps) : kMaxCircles) : 1;
  DiCircleRec c{};
  c.flag = 1;
  std::memcpy(c.m, r.mat.m, sizeof(c.m));
  // Column 3 of the matrix holds the position and column 2 the thread's axis, so this moves the
  // first circle to the far end. With length 10 and pitch 1.5 the circles lie at 10, 8.5, 7, 5.5,
  // 4 and 2.5 along the axis.
  for (int k = 0; k < 3; ++k) c.m[k][3] += r.mat.m[k][2] * r.length;
  float radius = static_cast<float>(r.diameter / 2.0);
  // Radius lost from one circle to the next: a taper of 45 degrees with pitch 2 takes off 2 each
  // time, a taper of 0 keeps all circles equal.
  const float shrink = static_cast<float>(std::tan(r.taper * kDegToRad) * r.pitch);
  int st = 0;
  // The first non-zero status from the display's circle function ends the loop and becomes the
  // result of the method.
  for (int i = 0; i < count && st == 0; ++i) {
    if (i > 0) {
      for (int k = 0; k < 3; ++k) c.m[k][3] -= r.mat.m[k][2] * r.pitch;
      radius -= shrink;
    }
    c.radius = radius;
    st = pv->fn.circle(0, &c);
  }
  return st;
}

int ClassName156(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// The placement, then the sizes in the current unit.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtMat(msg, &r.mat);
  CdPrtValUnit(msg, DumpLabel(kMsgDiameter), r.diameter);
  CdPrtValUnit(msg, DumpLabel(kMsgLength), r.length);
  CdPrtValUnit(msg, DumpLabel(kMsgPitch), r.pitch);
  return DumpInherited(h, msg);
}

// Method 63 gives the owning feature, -1 when there is none. Unlike the other handlers here, a
// null output returns a status of its own instead of the logged error's.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdThread method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = Rec<R>(h)->ftr;
  return 0;
}

// Method 68 sets the owning feature. Setting the value already stored returns before Touch, so the
// object is not marked changed for nothing.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdThread method 68");
  const int32_t f = *ftr;
  if (f == Rec<R>(h)->ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = f;
  return 0;
}

}  // namespace

// The sizes are stored as given, without a range check; Draw and CdThreadThrdInfo therefore handle
// a zero pitch themselves. Value-initialising the record keeps its two reserved fields zero.
int CdThreadCreate(const JsMat3* mat, double diameter, double length, double pitch, double taper, const JsWireAt* at,
                   JsObjHandle* out) {
  if (!mat || !out) return DbErrLog(kDbErrNullArg, "CdThreadCreate");
  R r{};
  r.mat = *mat;
  r.diameter = diameter;
  r.length = length;
  r.pitch = pitch;
  r.taper = taper;
  r.ftr = -1;
  r.at = at ? *at : JgCdWireAt;
  return AddRecord(kCdThreadClass, kCdThreadRevision, &r, kSize, out);
}

int CdThreadThrdInfo(int index, JsThrdInfo* info) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdThreadThrdInfo");
  // The handle starts with the index alone; the check has to resolve it and confirm the class
  // before Rec may follow its object pointer.
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjCheck(ActiveBin(), &h, kCdThreadClass) != 0) {
    return DbErrLog(kDbErrBadArg, "CdThreadThrdInfo: not a thread");
  }
  const R& r = *Rec<R>(&h);
  // Filled in a local and copied out at the end. Starting from zero is what gives the unset and
  // reserved fields their 0.
  JsThrdInfo t{};
  t.kind = -1;
  t.mat = r.mat;
  t.one = 1;
  // One pitch less than the diameter: diameter 10 and pitch 1.5 give 8.5.
  t.minorDiameter = r.diameter - r.pitch;
  t.taper = r.taper;
  t.length = r.length;
  t.diameter = r.diameter;
  t.pitch = r.pitch;
  // Uses the same limit as Draw to keep the division away from zero; a pitch of 1.5 gives about
  // 0.667.
  t.perPitch = std::fabs(r.pitch) >= kPitchMin ? 1.0 / r.pitch : 0.0;
  t.angle = kInfoAngle;
  *info = t;
  return 0;
}

int CdThreadRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdThreadRevise");
  if (head->revision >= kCdThreadRevision) return 0;
  // Old and new size are the same because both revisions take 160 bytes; only the feature index
  // has to be given a value.
  return Revise<R>(head, kSize, kCdThreadRevision, [](R& r) { r.ftr = -1; });
}

// Registers its handlers one by one, since SetRecordMethods would also install the unique id and
// net handlers, and this record has neither field. Draw serves both display methods, so they show
// the same circles.
void CdThreadClassSetup() {
  constexpr int c = kCdThreadClass;
  OmReviseSet(c, CdThreadRevise, kCdThreadRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName156);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, MatMsg::GetMat<R>>);
  OmMethodSet(c, kOmMethodSetMat, Guarded<R, MatMsg::SetMat<R>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, WireAttributes<R>>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, MatMsg::XformMat<R>>);
}
