// The 3D arc object (class 62): create it, stretch it, upgrade older
// records and answer its messages.
#include "curve/CdArc3.h"

#include <cmath>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "curve/CdArcMsg.h"
#include "curve/CdNcurv.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "disp/DispVbo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomArc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::ArcMsg;

namespace {

using R = JsCdArc3;
constexpr int kSize = static_cast<int>(sizeof(R));
// The old length ends right after the owning feature, at 164 + 4 = 168; the construction flag, its
// padding and the unique id lie beyond it.
constexpr int kSizeOld = 168;
constexpr int kMsgClassName = 78;
constexpr int kLblFtr = 31, kLblRadius = 60, kLblStart = 76, kLblEnd = 77, kLblDep = 81;
constexpr double kDeg = 57.29577951308232;
constexpr double kFullTurn = 6.2830853071795865;  // 2 pi - 0.0001: above it a full circle
constexpr int kStrchMove = 0, kStrchCentre = -10, kStrchStart = -11, kStrchEnd = -12;

// The size comes from the object's own revision, so an object still at revision 0 or 1 answers 168
// and not the size of the current struct. This handler is registered without the Guarded wrapper
// and checks its pointers itself.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdArc3 method 0");
  *size = h->obj->revision <= 1 ? kSizeOld : kSize;
  return 0;
}

// Centre, start and end.
void KeyPoints(const R& r, double pts[9]) { CdCvtArc3(&r.form, pts, pts + 3, pts + 6); }

// The 16 placement doubles run row by row, so p[4 * k + 3] is coordinate k of the centre and p[0],
// p[4], p[8] form the x axis.
double* Placement(R* r) { return &r->form.m[0][0]; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtIdx(msg, DumpLabel(kLblFtr), r.ftr);
  CdPrtLayer(msg, r.layer);
  CdPrtValUnit(msg, DumpLabel(kLblRadius), r.form.radius);
  // The angles are normalised in local copies, so a dump leaves the stored ones as they are.
  double a0 = r.form.start, a1 = r.form.end;
  JkAngArcVer(&a0, &a1);
  CdPrtAng(msg, DumpLabel(kLblStart), a0 * kDeg);
  CdPrtAng(msg, DumpLabel(kLblEnd), a1 * kDeg);
  CdPrtXform(msg, Placement(&r));
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  // The record is fetched after the touch, so the mapped values go into the record as the touch
  // leaves it.
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->ftr) != 0 || OmUidMap(&r->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int ClassName62(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "Arc%d", h->idx) : 0;
}

int Geom(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // The curve made here leaves in the answer's entity and is not freed, unlike the temporary one
  // in Box.
  return NurbsForm(msg, kKindArc3, 3, &r.form, "CdArc3 method 21");
}

int Length(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc3 method 41");
  const R& r = *Rec<R>(h);
  // Radius times span in radians: radius 2 from 0 to pi/2 gives about 3.1416.
  out->value = r.form.radius * std::fabs(r.form.end - r.form.start);
  out->kind = kJsObjNumLength;
  return 0;
}

int ArcFrame(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc3 method 43");
  *out = Rec<R>(h)->form;
  return 0;
}

// Method 62 (only when argument 1 is 0): the box of the two end points in
// the arc's plane (a bound falls back to -r or r when neither end lies
// strictly inside it), placed.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return 0;
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc3 method 62");
  R r = *Rec<R>(h);
  const double rad = r.form.radius;
  const double x0 = rad * std::cos(r.form.start), y0 = rad * std::sin(r.form.start);
  const double x1 = rad * std::cos(r.form.end), y1 = rad * std::sin(r.form.end);
  auto inside = [rad](double v) { return v > -rad && v < rad; };
  // Minimum and maximum pairs for x, y and z; z is flat because the arc lies in its own XY plane.
  // Radius 2 from 0 to pi/2 gives x and y from about 0 to 2, and the fallbacks below stay unused
  // since one end is strictly inside on both axes.
  double local[6] = {std::fmin(x0, x1), std::fmax(x0, x1), std::fmin(y0, y1), std::fmax(y0, y1), 0.0, 0.0};
  if (!inside(x0) && !inside(x1)) local[0] = -rad, local[1] = rad;
  if (!inside(y0) && !inside(y1)) local[2] = -rad, local[3] = rad;
  PlacedBox(Placement(&r), local, out);
  return 0;
}

// Method 73: the box of the arc's NURBS form.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdArc3 method 73");
  const R r = *Rec<R>(h);
  // A passed-by object answers 0 and leaves the caller's box as it was.
  if (BoxSkips(r.at, msg)) return 0;
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(kKindArc3, 3, &r.form, JgTolPoint, &c) != 0 || !c) return 1;
  // The curve's box is merged into what the caller already gathered. The status is kept so the
  // curve is freed whether or not the merge succeeds.
  const int st = JkBndBoxMrg2(3, box, c->box);
  JkCrvFree(&c);
  return st;
}

// Method 84: a normalised span above 2 pi - 0.0001 is a full circle.
int IsCircle(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc3 method 84");
  double a0 = Rec<R>(h)->form.start, a1 = Rec<R>(h)->form.end;
  if (JkAngArcVer(&a0, &a1) != 0) return 1;
  // The answer is written only for a full circle, so the caller must set it to 0 beforehand. A
  // normalised span of 6.2831 writes 1, while 6.28 writes nothing.
  if (a1 - a0 > kFullTurn) *out = 1;
  return 0;
}

ArcLook Look(const R& r) {
  // With flat false the arc is drawn even while 2D curves are hidden, and a pick hit is offered as
  // the object or its feature.
  return ArcLook{r.at, r.layer, false, false, FrameOf(r.form.m), r.form.radius, r.form.start, r.form.end};
}

// The -1 means no soft curve, so DrawArc uses the cached vertex buffer and builds one only when
// missing. Code that changes the arc's shape must therefore delete that buffer, or the old shape
// is drawn again.
int Draw(JsObjHandle* h, JsObjMsg* msg) { return DrawArc(h, msg, Look(*Rec<R>(h)), -1); }

int Pick(JsObjHandle* h, JsObjMsg* msg) { return PickArc(h, msg, Look(*Rec<R>(h)), kCdArc3Class); }

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdArc3Class) diVBOArc_Delete(LineMsg::VboName(h));
  return 0;
}

// The placement moved by a stretch of the end at `from` to from + d, the
// other end kept; a plain move when no stretch matrix results.
void StretchEnd(R* r, const double keep[3], const double from[3], const double d[3]) {
  double m4[16], prod[16];
  double* p = Placement(r);
  // Both results go to local arrays, so when either step fails the placement is still unchanged
  // for the plain move below.
  if (JkMatStrch(3, keep, from, d, m4) == 0 && JkMat4Mult(m4, p, prod) == 0) {
    // A similarity: the axes keep unit length, the radius takes the scale.
    const double s = std::sqrt(m4[0] * m4[0] + m4[4] * m4[4] + m4[8] * m4[8]);
    // Only the three axis columns are divided; the last column is the centre, already in its new
    // position, and dividing it would shift the arc. If the ends go from 2 to 4 apart, s is 2 and
    // the radius doubles.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) prod[4 * i + j] /= s;
    std::memcpy(p, prod, sizeof prod);
    r->form.radius *= s;
    return;
  }
  for (int k = 0; k < 3; ++k) p[4 * k + 3] += d[k];
}

}  // namespace

int CdArc3Create(const JsCdArc3Form* arc, const JsWireAt* at, int factor, int* index) {
  if (!arc || !index) return DbErrLog(kDbErrNullArg, "CdArc3Create");
  *index = -1;
  try {
    R r{};
    r.form = *arc;
    if (at) r.at = *at;
    r.factor = static_cast<int8_t>(factor);
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.ftr = -1;
    // The flag needs both a profile or sheet target and the construction setting; otherwise it is
    // 0.
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    if (AddRecord(kCdArc3Class, kCdArc3Revision, &r, kSize, index) != 0) {
      *index = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdArc3Create");
  }
}

int CdArc3Strch(JsObjHandle* h, JsObjMsg* msg) {
  const auto* req = msg ? reinterpret_cast<const JsCdLineStrch*>(msg->arg1) : nullptr;
  if (!h || !req) return DbErrLog(kDbErrNullArg, "CdArc3Strch");
  try {
    if (OmBinObjClassErr(ActiveBin(), h, kCdArc3Class) != 0) return 1;
    const JsCdLineStrch q = *req;
    if (q.code == kStrchMove && !q.flags) return DbErrLog(kDbErrNullArg, "CdArc3Strch: flags");
    // The buffer goes before the test for an empty request, so even a stretch that moves nothing
    // makes the next draw rebuild it.
    diVBOArc_Delete(LineMsg::VboName(h));
    const bool moveStart = q.code == kStrchMove && q.flags[0] != 0;
    const bool moveEnd = q.code == kStrchMove && q.flags[1] != 0;
    // Leaving here, before the touch, keeps the object unmodified when there is nothing to move.
    if (q.code != kStrchCentre && q.code != kStrchStart && q.code != kStrchEnd && !moveStart && !moveEnd) return 0;
    if (Touch(h) != 0) return 1;
    R* r = Rec<R>(h);
    double* p = Placement(r);
    double pts[9];
    // The points are copied out before the placement changes, so the kept and moved ends stay
    // valid while StretchEnd rewrites the record.
    KeyPoints(*r, pts);
    const double* start = pts + 3;
    const double* end = pts + 6;
    if (q.code == kStrchCentre) {
      for (int k = 0; k < 3; ++k) p[4 * k + 3] = q.d[k];
    } else if (q.code == kStrchStart || q.code == kStrchEnd) {
      const double* from = q.code == kStrchStart ? start : end;
      // These codes give a target position, while StretchEnd wants a displacement: a start at (5,
      // 0, 0) sent to (7, 1, 0) gives (2, 1, 0).
      const double d[3] = {q.d[0] - from[0], q.d[1] - from[1], q.d[2] - from[2]};
      StretchEnd(r, q.code == kStrchStart ? end : start, from, d);
    } else if (moveStart && moveEnd) {
      for (int k = 0; k < 3; ++k) p[4 * k + 3] += q.d[k];
    } else {
      // With one flag set, q.d is already a displacement and is passed on as it is.
      StretchEnd(r, moveStart ? end : start, moveStart ? start : end, q.d);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdArc3Strch");
  }
}

int CdArc3InqPntList(JsObjHandle* h, JsCdPntArr* list) {
  // The ends first, then the centre.
  return InqKeyPoints<R, 3>(h, list, kCdArc3Class, "CdArc3InqPntList", [](const R& r, double* pts) {
    double key[9];
    KeyPoints(r, key);
    // KeyPoints writes the centre first, so the six doubles of the ends are taken from offset 3
    // and the centre is put last.
    std::memcpy(pts, key + 3, 6 * sizeof(double));
    std::memcpy(pts + 6, key, 3 * sizeof(double));
  });
}

int CdArc3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdArc3Revise");
  const int rev = head->revision;
  // A record at the current revision or above is left alone with answer 0.
  if (rev >= kCdArc3Revision) return 0;
  try {
    return Revise<R>(head, kSizeOld, kCdArc3Revision, [rev](R& r) {
      // The revision was read before the upgrade and is captured by value. A revision 1 record
      // keeps its stored feature; both old revisions get a new id.
      if (rev == 0) r.ftr = -1;
      OmUid(&r.uid);
    });
  } catch (...) {
    return DbErrCaught("CdArc3Revise");
  }
}

void CdArc3ClassSetup() {
  constexpr int c = kCdArc3Class;
  // The revision and size given here must agree with StoredSize and the record's layout; a new
  // revision needs all three changed, along with CdArc3Revise.
  OmReviseSet(c, CdArc3Revise, kCdArc3Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodClassName, ClassName62);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Geom>);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodVar, Guarded<R, VarCnstrRef<R>>);
  // The true variant offers centre, start, end and the chord's middle; the false one below offers
  // just the two ends, numbered 1 and 2.
  OmMethodSet(c, kOmMethodSnap, Guarded<R, ArcSnap<R, KeyPoints, true>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, ArcSnap<R, KeyPoints, true>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, ArcSnap<R, KeyPoints, false>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, ArcSnap<R, KeyPoints, false>>);
  // Critical points 0, 1 and 2 are centre, start and end, a different order from the point list of
  // CdArc3InqPntList.
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, KeyCrit<R, KeyPoints, 3>>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, LineMsg::Attributes<R, true>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Length>);
  OmMethodSet(c, kOmMethodArcFrame, Guarded<R, ArcFrame>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, LineMsg::Dep<R>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, FeatureStored<R>>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, kCdArc3Class, &R::form>>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature<R>>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  // The arc kind serves a non-uniform scale, where a NURBS curve replaces the arc. The true lets a
  // mirror without scale flip the normal, and the last argument drops the buffer before the
  // placement changes.
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform3<R, kKindArc3, true, diVBOArc_Delete>>);
  OmMethodSet(c, kOmMethodIsCircle, Guarded<R, IsCircle>);
  OmMethodSet(c, kOmMethodIsArc, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
