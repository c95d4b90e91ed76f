// The 2D arc object (class 63): create it, make it soft, upgrade older
// records and answer its messages.
#include "curve/CdArc2.h"

#include <cmath>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "curve/CdArcMsg.h"
#include "curve/CdGeom.h"
#include "curve/CdNcurv.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "curve/CdXformCrv.h"
#include "disp/DispVbo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomArc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::ArcMsg;

namespace {

using R = JsCdArc2;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kSizeRev0 = 56, kSizeRev1 = 64, kSizeRev2 = 104;
constexpr int kMsgClassName = 73;
constexpr int kLblRadius = 60, kLblStart = 76, kLblEnd = 77, kLblCentre = 75, kLblSoft = 1063, kLblStartVec = 1064,
              kLblEndVec = 1065, kLblDep = 81;
constexpr double kDeg = 57.29577951308232;
// The soft blend: its factor at and above pi, below pi without the switch,
// and the blend orders.
constexpr double kSoftFactorBase = 1.12;
constexpr int kOrderLow = 6, kOrderHigh = 7;
constexpr int kCondDeriv = 2;
// Revision 1's places of the moved fields.
constexpr int kRev1Dep = 44, kRev1Factor = 46, kRev1Layer = 47, kRev1Layer2 = 48, kRev1Uid = 52;

// Revisions 2 and 3 share the 104-byte layout, and anything later takes the current size. A new
// revision that changes the size needs its own branch here, since both StoredSize and CdArc2Revise
// rely on the answer.
int OldSize(int rev) { return rev == 0 ? kSizeRev0 : rev == 1 ? kSizeRev1 : rev <= 3 ? kSizeRev2 : kSize; }

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdArc2 method 0");
  *size = OldSize(h->obj->revision);
  return 0;
}

// Centre, start and end (z 0).
void KeyPoints(const R& r, double pts[9]) {
  // Clears the z places 2, 5 and 8, which the assignments below do not write.
  std::memset(pts, 0, 9 * sizeof(double));
  double c[2], s[2], e[2];
  CdCvtArc2(r.arc, c, s, e);
  pts[0] = c[0], pts[1] = c[1], pts[3] = s[0], pts[4] = s[1], pts[6] = e[0], pts[7] = e[1];
}

// The soft curve of the record added as a curve object with the arc's
// attribute; its index in *index.
int AddSoft(const R& r, int* index) {
  JsNurbCurv soft{};
  if (CdArc2MkSoft(&r, r.startVec, r.endVec, r.softFactor, &soft) != 0) return 1;
  // The status is held so that the local curve is purged whether or not the object was made.
  const int st = CdNcurvCreate(&soft, &r.at, index);
  JkCrvPurge(&soft);
  return st;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtLayer(msg, r.layer);
  CdPrtValUnit(msg, DumpLabel(kLblRadius), r.arc[0]);
  // JkAngArcVer works on these copies, so a dump leaves the record's angles alone. They are in
  // radians: pi / 2 is printed as 90.
  double a0 = r.arc[1], a1 = r.arc[2];
  JkAngArcVer(&a0, &a1);
  CdPrtAng(msg, DumpLabel(kLblStart), a0 * kDeg);
  CdPrtAng(msg, DumpLabel(kLblEnd), a1 * kDeg);
  CdPrtPnt2Unit(msg, r.arc + 3, DumpLabel(kLblCentre));
  CdPrtIdx(msg, DumpLabel(kLblSoft), r.soft);
  CdPrtPnt2(msg, r.startVec, DumpLabel(kLblStartVec));
  CdPrtPnt2(msg, r.endVec, DumpLabel(kLblEndVec));
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // Touch comes before the record pointer is taken, so no pointer is held across it.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->soft) != 0 || OmUidMap(&r->uid) != 0 || OmIdxMap(&r->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // The message goes to the soft curve first, then to net; an index below 1 is skipped and the
  // first nonzero status ends the walk.
  if (r.soft >= 1) {
    if (const int st = OmNetMsgIdx(r.soft, msg); st != 0) return st;
  }
  return r.net >= 1 ? OmNetMsgIdx(r.net, msg) : 0;
}

int ClassName63(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Geom(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // A soft arc lets its curve object answer, so the caller gets the softened shape; only a plain
  // arc is turned into NURBS form here.
  if (r.soft >= 1) {
    JsObjHandle soft{r.soft, nullptr, 0};
    return ObjMsgSend(&soft, msg);
  }
  return NurbsForm(msg, kKindArc2, 2, r.arc, "CdArc2 method 21");
}

// Method 35 with the sketch colour rule; a write goes on to the soft curve.
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  if (const int st = LineMsg::Attributes<R, true>(h, msg); st != 0) return st;
  const auto* g = reinterpret_cast<const JsObjGenAt*>(msg->arg1);
  const int soft = Rec<R>(h)->soft;
  if (g->dir == kJsObjGenAtRead || soft < 1) return 0;
  JsObjHandle s{soft, nullptr, 0};
  return ObjMsgSend(&s, msg);
}

int Length(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc2 method 41");
  const R& r = *Rec<R>(h);
  // Radius times the angle swept in radians: radius 10 from 0 to pi / 2 gives about 15.708. An
  // attached soft curve does not change the answer.
  out->value = r.arc[0] * std::fabs(r.arc[2] - r.arc[1]);
  out->kind = kJsObjNumLength;
  return 0;
}

int ArcFrame(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdArc2 method 43");
  const R& r = *Rec<R>(h);
  std::memset(out, 0, sizeof(*out));
  // The arc lies in the xy plane, so its frame is the identity with the centre in the last column:
  // centre (5, 2) gives m[0][3] = 5 and m[1][3] = 2.
  for (int k = 0; k < 4; ++k) out->m[k][k] = 1.0;
  out->m[0][3] = r.arc[3];
  out->m[1][3] = r.arc[4];
  out->radius = r.arc[0];
  out->start = r.arc[1];
  out->end = r.arc[2];
  return 0;
}

// Method 77: a transform that keeps circles circular places the arc (and its
// soft curve); any other replaces it by a 2D NURBS curve object.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdArc2 method 77");
  if (const int st = XformStart(h, msg, diVBOArc_Delete, true); st != 0) return st;
  if (!CdMatIsDistorted2D(mat)) {
    if (CdXformArc2(mat, Rec<R>(h)->arc) != 0) return 1;
    const int soft = Rec<R>(h)->soft;
    if (soft < 1) return 0;
    // The same message goes on to the soft curve, so that it gets the same transform and stays on
    // the arc.
    JsObjHandle s{soft, nullptr, 0};
    return ObjMsgSend(&s, msg) != 0 ? 1 : 0;
  }
  // A copy, because the attribute and layers are still needed while the object that holds them is
  // being replaced.
  const R r = *Rec<R>(h);
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 0, 0, &g) != 0 || !g.crv) {
    CdNrbFree(h, &g);
    return 1;
  }
  const int st = ReplaceByPlaced2D(h, mat, g.crv, r.at, r.layer, r.layer2);
  // No handle is passed, unlike on the failure path above, since h may no longer stand for the arc
  // the curve was taken from.
  CdNrbFree(nullptr, &g);
  return st;
}

ArcLook Look(const R& r) {
  return ArcLook{r.at, r.layer, true, false, FrameAt(r.arc[3], r.arc[4]), r.arc[0], r.arc[1], r.arc[2]};
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return DrawArc(h, msg, Look(r), r.soft);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) { return PickArc(h, msg, Look(*Rec<R>(h)), kCdArc2Class); }

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  // The class is checked first, so a handle that stands for another class leaves the display
  // buffers alone; the answer is 0 either way.
  if (OmBinObjClass(ActiveBin(), h) == kCdArc2Class) diVBOArc_Delete(LineMsg::VboName(h));
  return 0;
}

}  // namespace

// Replaces the arc by a blend between its own ends. The arc's NURBS form supplies the end points
// and tangent directions, the tangents are rescaled to the arc length times a factor, and the
// optional vectors supply second derivatives. AddSoft is the caller that turns the result into an
// object; whoever calls this owns the curve in out and must purge it.
int CdArc2MkSoft(const JsCdArc2* arc, const double startVec[2], const double endVec[2], int useFactor,
                 JsNurbCurv* out) {
  if (!arc || !out) return DbErrLog(kDbErrNullArg, "CdArc2MkSoft");
  std::memset(static_cast<void*>(out), 0, sizeof(*out));
  try {
    JsNurbCurv* form = nullptr;
    if (JkNrbMkCrv(kKindArc2, 2, arc->arc, JgTolPoint, &form) != 0 || !form) return 1;
    JsEvalCurv e0{}, e1{};
    int st = JkCrvEvalGeom(form, form->kv.t0, 1, 0, &e0);
    if (st == 0) st = JkCrvEvalGeom(form, form->kv.t1, 1, 0, &e1);
    if (st != 0) {
      // The form is owned here from JkNrbMkCrv on, so the early return has to free it as the
      // normal end does.
      JkCrvFree(&form);
      return 1;
    }
    JsBlendCond c0{kCondDeriv, e0.pnt, e0.deriv[0], {}};
    JsBlendCond c1{kCondDeriv, e1.pnt, e1.deriv[0], {}};
    const JsPoint vec[2] = {startVec ? JsPoint{startVec[0], startVec[1], 0} : JsPoint{},
                            endVec ? JsPoint{endVec[0], endVec[1], 0} : JsPoint{}};
    const double span = arc->arc[2] - arc->arc[1];
    bool high = false;
    double factor = kSoftFactorBase;
    // From half a turn up the factor is 1.12 * 0.5 + 0.5 = 1.06, the higher order is used and
    // useFactor has no effect. Below that the factor is 1.12, or what JkSoftArcFactor gives for
    // the span when useFactor is set.
    if (span >= M_PI) {
      factor = kSoftFactorBase * 0.5 + 0.5;
      high = true;
    } else if (useFactor) {
      factor = JkSoftArcFactor(span);
    }
    const double len = span * arc->arc[0];
    // The length both end tangents get. Radius 10 over a quarter turn without useFactor: len is
    // 15.708 and d is 17.593; over a half turn len is 31.416 and d is 33.301.
    const double d = len * factor;
    JsBlendCond* conds[2] = {&c0, &c1};
    for (int i = 0; i < 2; ++i) {
      JsPoint& d1 = conds[i]->d1;
      const double n = std::sqrt(d1.x * d1.x + d1.y * d1.y + d1.z * d1.z);
      // Keeps the tangent's direction and sets its length to d; a zero tangent has no direction
      // and is left as it is, which also avoids dividing by zero.
      if (n > 0.0) d1 = JsPoint{d1.x * d / n, d1.y * d / n, d1.z * d / n};
      const double vv = vec[i].x * vec[i].x + vec[i].y * vec[i].y;
      // A missing or practically zero vector leaves d2 at zero and keeps the division by vv away
      // from zero.
      if (std::sqrt(vv) > 1e-12) {
        // Since d is len * factor, this is d * d / vv, which makes the length of d2 equal to d * d
        // divided by the vector's length. For a vector at right angles to the tangent the end
        // curvature is then 1 over that length: with d = 17.593 and the vector (0, 10), s is
        // 3.095, d2 is (0, 30.95) and the curvature is 0.1.
        const double s = d * factor * len / vv;
        conds[i]->d2 = JsPoint{vec[i].x * s, vec[i].y * s, 0};
      }
    }
    st = JkBlendCrvMk(&c0, &c1, form, 2, high ? kOrderHigh : kOrderLow, 0, out);
    if (st == 0) out->kind = JK_CRV_BLEND;
    JkCrvFree(&form);
    return st == 0 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdArc2MkSoft");
  }
}

int CdArc2Create(const double arc[5], const JsWireAt* at, int factor, int soft, const double vectors[4], int* index) {
  if (!arc || !index) return DbErrLog(kDbErrNullArg, "CdArc2Create");
  *index = -1;
  try {
    R r{};
    std::memcpy(r.arc, arc, sizeof(r.arc));
    // Done before the soft curve is built, because that curve's span is taken from these stored
    // angles. On failure nothing has been added yet.
    if (JkAngArcVer(&r.arc[1], &r.arc[2]) != 0) return 1;
    if (at) r.at = *at;
    if (vectors) {
      // vectors holds the start vector's x and y, then the end vector's x and y.
      std::memcpy(r.startVec, vectors, sizeof(r.startVec));
      std::memcpy(r.endVec, vectors + 2, sizeof(r.endVec));
    }
    r.factor = static_cast<int8_t>(factor);
    int layer = CdLayerActiveGet();
    // On a sheet the wire layer replaces the active one only when it is set and the look-up by its
    // identifier succeeds; otherwise the active layer stays.
    if (CdTargIsSheet() && JgCdWireLayer >= 0 && CdLyrGetById(JgCdWireLayer, nullptr) == 0) layer = JgCdWireLayer;
    r.layer = static_cast<uint8_t>(layer);
    // This is the switch AddSoft hands to CdArc2MkSoft as useFactor; the caller's factor argument
    // goes into the separate field r.factor and does not shape the soft curve.
    r.softFactor = 1;
    r.soft = -1;
    r.net = -1;
    // JgCdConstruct counts only when the target passes one of these three tests; in other targets
    // the flag is 0 even with the switch on.
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    // The soft curve is made before the arc, because the arc's record must already hold its index
    // when it is added.
    if (soft && AddSoft(r, &r.soft) != 0) return 1;
    if (AddRecord(kCdArc2Class, kCdArc2Revision, &r, kSize, index) != 0) {
      *index = -1;
      // Without this the soft curve would stay in the bin with no arc that refers to it.
      if (r.soft >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), r.soft);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdArc2Create");
  }
}

int CdArc2IsSoft(JsObjHandle* h) {
  // Anything that is not a full-size arc record answers 0 without an alert. The size test matters
  // because a shorter, older record may not hold soft at this place.
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdArc2Class || !h->obj->record ||
      h->obj->size < kSize)
    return 0;
  // Only -1 means no soft curve here, while the methods that forward messages skip any index below
  // 1. Code that clears the link must therefore write -1, not 0.
  return Rec<R>(h)->soft != -1 ? 1 : 0;
}

int CdArc2SetSoft(JsObjHandle* h, int on) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdArc2SetSoft");
  if (OmBinObjClassErr(ActiveBin(), h, kCdArc2Class) != 0) return 1;
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdArc2SetSoft: short record");
  try {
    const bool isSoft = Rec<R>(h)->soft != -1;
    if (!on) {
      if (!isSoft) return 0;
      if (Touch(h) != 0) return 1;
      // A local copy, because the delete takes the index by address and the record should not be
      // changed through it.
      int32_t soft = Rec<R>(h)->soft;
      if (soft >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), &soft, 0) != 0) return 1;
      // The delete may leave the handle out of date, so it is renewed and the record looked up
      // again before the write. The link is cleared only once the delete succeeded, so a failed
      // delete keeps it.
      if (OmUpdHandle(h) != 0) return 1;
      Rec<R>(h)->soft = -1;
      return 0;
    }
    // A second curve made here would overwrite the only link to the first.
    if (isSoft) return 0;
    int made = -1;
    if (AddSoft(*Rec<R>(h), &made) != 0) return 1;
    if (OmUpdHandle(h) != 0 || Touch(h) != 0) {
      // The arc cannot take the link, so the new curve is deleted again and the arc stays as it
      // was.
      OmDocObjDelIdx(JgOm, ActiveBin(), made);
      return 1;
    }
    Rec<R>(h)->soft = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdArc2SetSoft");
  }
}

int CdArc2InqPntList(JsObjHandle* h, JsCdPntArr* list) {
  // The ends first, then the centre.
  return InqKeyPoints<R, 3>(h, list, kCdArc2Class, "CdArc2InqPntList", [](const R& r, double* pts) {
    double key[9];
    KeyPoints(r, key);
    // KeyPoints puts the centre in key[0..2] and the ends in key[3..8], so the ends are copied
    // first and the centre after them.
    std::memcpy(pts, key + 3, 6 * sizeof(double));
    std::memcpy(pts + 6, key, 3 * sizeof(double));
  });
}

int CdArc2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdArc2Revise");
  const int rev = head->revision;
  if (rev >= kCdArc2Revision) return 0;
  try {
    // The steps below add up: a revision 0 record goes through all of the later ones, revision 1
    // skips only the new identifier, and revision 2 gets just net and cnstr.
    return Revise<R>(head, OldSize(rev), kCdArc2Revision, [rev](R& r) {
      auto* b = reinterpret_cast<uint8_t*>(&r);
      // Revision 1 kept these fields at other offsets. All of them are read into locals before the
      // memset, which would otherwise wipe them, and are then written to their present places.
      if (rev == 1) {
        int16_t dep;
        JsUid uid;
        std::memcpy(&dep, b + kRev1Dep, sizeof dep);
        const auto factor = static_cast<int8_t>(b[kRev1Factor]);
        const uint8_t layer = b[kRev1Layer], layer2 = b[kRev1Layer2];
        std::memcpy(&uid, b + kRev1Uid, sizeof uid);
        // Clears the old bytes from soft up to byte 64, so that no former field is read as a new
        // one.
        std::memset(b + offsetof(R, soft), 0, kSizeRev1 - offsetof(R, soft));
        r.dep = dep;
        r.factor = factor;
        r.layer = layer;
        r.layer2 = layer2;
        r.uid = uid;
      }
      // Revision 0 had no identifier, so one is made; later records keep theirs, which others may
      // refer to.
      if (rev < 1) OmUid(&r.uid);
      if (rev < 2) {
        r.soft = -1;
        std::memset(r.startVec, 0, sizeof(r.startVec));
        std::memset(r.endVec, 0, sizeof(r.endVec));
        // An upgraded arc that is made soft later thus uses the fixed factor 1.12 below half a
        // turn, unlike one from CdArc2Create, which stores 1.
        r.softFactor = 0;
      }
      if (rev < 3) r.net = -1;
      r.cnstr = 0;
    });
  } catch (...) {
    return DbErrCaught("CdArc2Revise");
  }
}

void CdArc2ClassSetup() {
  constexpr int c = kCdArc2Class;
  // Handlers of this file that read the record through Rec without checks of their own are
  // registered inside Guarded; StoredSize and ClassName63 do not read it and are registered bare.
  // A new handler that uses Rec directly belongs inside Guarded too.
  OmReviseSet(c, CdArc2Revise, kCdArc2Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodClassName, ClassName63);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Geom>);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodVar, Guarded<R, VarCnstrNet<R>>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, ArcSnap<R, KeyPoints, true>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, ArcSnap<R, KeyPoints, true>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, ArcSnap<R, KeyPoints, false>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, ArcSnap<R, KeyPoints, false>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, KeyCrit<R, KeyPoints, 3>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Length>);
  OmMethodSet(c, kOmMethodArcFrame, Guarded<R, ArcFrame>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, LineMsg::Dep<R>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, kCdArc2Class, &R::arc>>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, FitBox2<R, &R::arc, JkArc2FitBox>>);
  OmMethodSet(c, kOmMethodIsPlane, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodIsArc, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
