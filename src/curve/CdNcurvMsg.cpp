// The message handlers of the NURBS curve object (class 54) and its
// registrar: the geometry it lends, its key points, fields, transform,
// boxes, dump and the owned objects it passes messages to and deletes.
#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "curve/CdArcMsg.h"
#include "curve/CdLineMsg.h"
#include "curve/CdNcurv.h"
#include "curve/CdNcurvData.h"
#include "curve/CdNcurvDisp.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "disp/DispVbo.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBiarc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::NcurvData;
using Halvern::Tarvo::Db::LineMsg::VboName;

namespace {

using R = JsCdNcurv;
// Size of the record in its present layout. Both the revision registration and StoredSize use it,
// so adding a field to the record changes what each of them reports.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 65;  // "NURBS curve"
// A selector value rather than an index: CritPnt turns it into ncp - 1, so the control point with
// this very index cannot be asked for directly.
constexpr int kLastPoint = 100000;
// Compared with differences of curve parameters, not lengths, so it does not follow the model's
// point tolerance.
constexpr double kKnotTol = 1e-9;
constexpr uint8_t kModeConstruction = 253;
constexpr int kShapeStraight = 2;
// Field codes of method 27.
constexpr int kVarCnstr = 9, kVarRef = 75, kVarNoFtr = 78, kVarNcp = 162, kVarData = 201, kVarNet = 251,
              kVarDegree = 314, kVarAna = 323, kVarFlag134 = 341, kVarDep = 369, kVarDispList = 371;
// Dump labels of the library's message file.
constexpr int kMsgLine = 142, kMsgArc = 148, kMsgCircle = 147, kMsgConic = 756, kMsgFree = 349;
constexpr int kMsgKnots = 442, kMsgCps = 428, kMsgNoData = 2471;
// Method 43: the version that moved from biarcs to arc fitting, the biarc tolerance.
constexpr int kVersionArcFit = 910;
constexpr double kBiarcTol = 0.1;
// ArcFrame also assigns this kind when recognition fails, so a failed call and an unclassified
// curve take the same fitting path.
constexpr int kPrimOther = 6;

// Answers the record size by the object's own revision, so a record stored in an older layout is
// not measured with the present one: revision 1 gives 112 bytes, while any value other than 0, 1
// or 2 gives kSize.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdNcurv method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? 96 : rev == 1 ? 112 : rev == 2 ? 120 : kSize;
  return 0;
}

// The record's point i of a control-point block (weight divided out; z 0 in 2D).
void CtrlPoint(const R& r, const double* block, int i, double out[3]) {
  // The block holds the nknots knots first, then the control points, stride doubles each. With 8
  // knots and stride 4, point 2 starts at 8 + 2 * 4 = 16. The caller must keep i within 0 to ncp -
  // 1, as nothing is checked here.
  const double* p = block + r.nknots + static_cast<size_t>(i) * r.stride;
  const int dim = Dim(r);
  // The weight is the last double of a rational point, and the coordinates are stored multiplied
  // by it: x 6 with weight 2 gives 3. A weight of 0 counts as 1, which avoids dividing by zero.
  const double w = r.rational && p[r.stride - 1] != 0.0 ? p[r.stride - 1] : 1.0;
  for (int k = 0; k < 3; ++k) out[k] = k < dim ? p[k] / w : 0.0;
}

// The evaluated start (end 0) or end (1) of the object's curve.
int EvalEnd(JsObjHandle* h, int end, double out[3]) {
  // Zeroed first because CdNrbFree also runs on the path where the curve could not be had.
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0 || !g.crv) {
    CdNrbFree(h, &g);
    return 1;
  }
  JsPoint p{};
  const int st = JkCrvEvalEndPnt(g.crv, end, &p);
  // Freed before the status is looked at, so a failed evaluation releases the curve too; out is
  // written only on success.
  CdNrbFree(h, &g);
  if (st != 0) return 1;
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  return 0;
}

// ---- method 21 and 29 ------------------------------------------------------------------

int Geom(JsObjHandle* h, JsObjMsg* msg) {
  auto* copy = reinterpret_cast<const int32_t*>(msg->arg1);
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g) return DbErrLog(kDbErrNullArg, "CdNcurv method 21");
  // Cleared before anything can fail, so after an error the caller finds a null crv and not
  // leftover memory.
  std::memset(static_cast<void*>(g), 0, sizeof(*g));
  g->kind = 1;
  const R r = *Rec<R>(h);
  // A curve with no data object yet is not an error: the answer is 0 with kind 1 and a null crv,
  // so callers have to test crv as well as the status.
  if (r.data < 1) return 0;
  JsObjHandle data{};
  const double* block = nullptr;
  if (Block(r, nullptr, &data, &block) != 0) {
    CdErrClassAndIdx(kCdNcurvErrNoData, h);
    return 1;
  }
  // A null arg1 means the same as a zero flag: the geometry is lent, not copied.
  const int cp = copy && *copy != 0 ? 1 : 0;
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) return 1;
  const JsNcurvCvDef def{r, block};
  if (CdNcurvRecToPrim(&def, cp, c) != 0) {
    JkMemFree(&c);
    return 1;
  }
  // Only the lent form locks the data object, since the curve handed out then depends on the
  // stored block staying where it is. A copy needs no lock.
  if (cp == 0) {
    int saved = 0;
    OmBinObjLock(ActiveBin(), &data, &saved);
  }
  // While the global interval is on, it replaces the parameter range of the curve handed out; the
  // record keeps its own t0 and t1.
  if (JgCdNcurvIntvl.on) {
    c->kv.t0 = JgCdNcurvIntvl.t0;
    c->kv.t1 = JgCdNcurvIntvl.t1;
  }
  g->crv = c;
  return 0;
}

// ---- method 30 -------------------------------------------------------------------------

int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* sel = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!sel || !point) return DbErrLog(kDbErrNullArg, "CdNcurv method 30");
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* block = nullptr;
  if (Block(r, nullptr, &data, &block) != 0 || r.ncp < 1 || r.nknots < 1) return 0;
  // The record's interval may start or end away from the outer knots. The first or last control
  // point is then not the end of the curve, so the end must be evaluated instead. Knots from 0 to
  // 1 with t0 = 0.25 set startOff.
  const bool startOff = std::fabs(block[0] - r.t0) >= kKnotTol;
  const bool endOff = std::fabs(block[r.nknots - 1] - r.t1) >= kKnotTol;
  int n = *sel == kLastPoint ? r.ncp - 1 : *sel;
  // A curve of two control points offers a third point, index 2, the middle of its ends. For ends
  // (0, 0, 0) and (4, 2, 0) that is (2, 1, 0). This must come before the range check, which would
  // reject 2 when ncp is 2.
  if (r.ncp == 2 && n == 2) {
    double a[3], b[3];
    if (startOff || endOff) {
      if (EvalEnd(h, 0, a) != 0 || EvalEnd(h, 1, b) != 0) return 1;
    } else {
      CtrlPoint(r, block, 0, a);
      CtrlPoint(r, block, 1, b);
    }
    for (int k = 0; k < 3; ++k) point[k] = (a[k] + b[k]) / 2;
    return 0;
  }
  // An index out of range is reported through the selector, set to -1, and not through the status,
  // so a caller can count upwards until it sees -1.
  if (n < 0 || n >= r.ncp) {
    *sel = -1;
    return 0;
  }
  // Only the two end indices are evaluated on a shortened interval; the inner ones still answer
  // the stored control points, which need not lie on the curve.
  if (n == 0 && startOff) return EvalEnd(h, 0, point);
  if (n == r.ncp - 1 && endOff) return EvalEnd(h, 1, point);
  CtrlPoint(r, block, n, point);
  return 0;
}

// ---- methods 2, 5, 14, 22 --------------------------------------------------------------

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // Touch comes before the record pointer is taken, because the loop below writes through that
  // pointer.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->data, &r->disp, &r->ftr, &r->net, &r->infl, &r->peak})
    if (OmIdxMap(f) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Passes the message on to the data, display, net and the two further display indices, skipping
// those below 1. The first nonzero status stops the walk and is returned, so later objects do not
// get the message. The feature index is not followed.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (const int idx : {r.data, r.disp, r.net, r.infl, r.peak}) {
    if (idx < 1) continue;
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  }
  return 0;
}

// Lets CdFixIdx check four owned indices, each against the kind of object it should name. Fields
// are reached by offset, and the handle is updated before each read and write, so no record
// address is kept across a call that may change it.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const size_t offs[4] = {offsetof(R, disp), offsetof(R, data), offsetof(R, infl), offsetof(R, peak)};
  const int kinds[4] = {kCdFixDisplay, kOmClassDouble, kCdFixDisplay, kCdFixDisplay};
  for (int i = 0; i < 4; ++i) {
    if (OmUpdHandle(h) != 0) return 1;
    int32_t v;
    std::memcpy(&v, static_cast<uint8_t*>(h->obj->record) + offs[i], sizeof v);
    const int32_t was = v;
    if (CdFixIdx(h, kinds[i], &v) != 0) return 1;
    if (v == was) continue;
    if (OmUpdHandle(h) != 0) return 1;
    std::memcpy(static_cast<uint8_t*>(h->obj->record) + offs[i], &v, sizeof v);
  }
  return 0;
}

// Each owned object is deleted and its index set to -1 before the next, so
// a failure leaves no index naming a deleted object.
int Delete(JsObjHandle* h, JsObjMsg*) {
  // The buffer is found by a name taken from the handle, so it has to go while the object still
  // exists; the object itself is deleted last.
  diVBOCurve_Delete(VboName(h));
  for (const size_t off : {offsetof(R, data), offsetof(R, disp), offsetof(R, infl), offsetof(R, peak)}) {
    if (OmUpdHandle(h) != 0) return 1;
    int32_t idx;
    std::memcpy(&idx, static_cast<uint8_t*>(h->obj->record) + off, sizeof idx);
    if (idx < 1) continue;
    if (Touch(h) != 0) return 1;
    if (OmDocObjDelIdx(JgOm, ActiveBin(), idx) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    const int32_t none = -1;
    std::memcpy(static_cast<uint8_t*>(h->obj->record) + off, &none, sizeof none);
  }
  return OmDocObjDel(JgOm, ActiveBin(), h) != 0 ? 1 : 0;
}

// ---- method 27 -------------------------------------------------------------------------

int WriteIdx(JsObjHandle* h, size_t off, int32_t v, bool delOld) {
  int32_t old;
  std::memcpy(&old, static_cast<uint8_t*>(h->obj->record) + off, sizeof old);
  if (v == old) return 0;  // deleting the present one would delete what is stored
  if (Touch(h) != 0) return 1;
  // The old net is deleted before the new index is stored, and the handle is updated in between
  // because the deletion may disturb it. Replacing 12 by 40 deletes net 12, then writes 40; an old
  // value below 1 has nothing to delete.
  if (delOld && old >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + off, &v, sizeof v);
  return 0;
}

// Takes an offset and not a field pointer so that the address is worked out after Touch.
int TouchByte(JsObjHandle* h, size_t off, uint8_t v) {
  if (Touch(h) != 0) return 1;
  static_cast<uint8_t*>(h->obj->record)[off] = v;
  return 0;
}

// Reads or writes one field by code: a negative code reads, a positive one writes. -162 reads the
// control point count, while 162 is refused because that field is read-only. The width of the
// value depends on the code, from one byte up to four 32-bit integers, and the caller must supply
// that much room.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdNcurv method 27");
  const int c = *code;
  const int a = c < 0 ? -c : c;
  const bool read = c < 0;
  static constexpr int kCodes[] = {kVarCnstr,  kVarRef, kVarNoFtr,   kVarNcp, kVarData,    kVarNet,
                                   kVarDegree, kVarAna, kVarFlag134, kVarDep, kVarDispList};
  bool known = false;
  for (const int k : kCodes) known = known || k == a;
  const bool readOnly = a == kVarRef || a == kVarNcp || a == kVarDegree;
  // A refused code is set to 0 with status 0, so the caller must look at the code to learn that
  // nothing was done. This precedes the null check, so a refused code needs no value pointer.
  if (!known || (readOnly && !read)) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdNcurv method 27");
  R* r = Rec<R>(h);
  auto* b = static_cast<uint8_t*>(value);
  auto* w = static_cast<int32_t*>(value);
  if (read) {
    switch (a) {
      case kVarCnstr: *b = r->cnstr; break;
      case kVarRef: *b = r->at.last == kModeConstruction ? 1 : 0; break;
      case kVarNoFtr: *b = r->noFtr; break;
      case kVarNcp: *w = r->ncp; break;
      case kVarData: *w = r->data; break;
      case kVarNet: *w = r->net; break;
      case kVarDegree: *b = static_cast<uint8_t>(r->degree); break;
      case kVarAna: *b = r->anaFlags; break;
      case kVarFlag134: *b = r->flag134; break;
      case kVarDep: *reinterpret_cast<int16_t*>(value) = r->dep; break;
      // The first integer is the number of indices that follow, so the value needs room for four.
      case kVarDispList: w[0] = 3, w[1] = r->disp, w[2] = r->infl, w[3] = r->peak; break;
      default: break;
    }
    return 0;
  }
  switch (a) {
    case kVarCnstr: return LineMsg::WriteByte(h, &r->cnstr, b);
    case kVarNoFtr: return LineMsg::WriteByte(h, &r->noFtr, b);
    case kVarData: return WriteIdx(h, offsetof(R, data), *w, true);
    case kVarNet: return WriteIdx(h, offsetof(R, net), *w, true);
    case kVarAna: return TouchByte(h, offsetof(R, anaFlags), *b);
    case kVarFlag134: return TouchByte(h, offsetof(R, flag134), *b);
    case kVarDep: {
      const int16_t v = *reinterpret_cast<const int16_t*>(value);
      // Writing the present value returns before Touch, so the object is not marked for a change
      // that did not happen.
      if (v == r->dep) return 0;
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->dep = v;
      return 0;
    }
    case kVarDispList: {
      // The input is copied out before Touch, and the record pointer is taken again after it.
      const int32_t in[4] = {w[0], w[1], w[2], w[3]};
      if (in[0] != 0 && Touch(h) != 0) return 1;
      R* t = Rec<R>(h);
      t->disp = in[1];
      t->infl = in[2];
      t->peak = in[3];
      return 0;
    }
    default: return 0;
  }
}

// ---- small answers ---------------------------------------------------------------------

int ClassName54(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int DimAnswer(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdNcurv method 54");
  *out = Dim(*Rec<R>(h));
  return 0;
}

// Answers the feature index in order of precedence: a stored index above 0 wins even if noFtr is
// set, then noFtr answers -1, and only then is the label search asked. A null output returns that
// search's own failure code, not the usual 1.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdNcurv method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  const R& r = *Rec<R>(h);
  if (r.ftr > 0) {
    *out = r.ftr;
    return 0;
  }
  if (r.noFtr) {
    *out = -1;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

// Merges the stored box into the caller's box, so that box must hold valid limits or an empty
// start value beforehand. A curve that BoxSkips rules out leaves it unchanged and still returns 0.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdNcurv method 73");
  const R r = *Rec<R>(h);
  if (ArcMsg::BoxSkips(r.at, msg)) return 0;
  return JkBndBoxMrg2(3, box, r.box);
}

// Methods 75, 76, 84, 85: 1 or 0 into the int arg2 points at.
template <bool (*Test)(const R&)>
int Answer(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdNcurv yes/no method");
  *out = Test(*Rec<R>(h)) ? 1 : 0;
  return 0;
}
// Goes by the shape field, whereas the dump label for a line goes by kind.
bool IsStraight(const R& r) { return r.shape == kShapeStraight; }
// Tests the stored dimension only: a 3D curve that happens to lie in a plane answers 0.
bool IsPlanar(const R& r) { return Dim(r) == 2; }
bool IsCircleKind(const R& r) { return KindIsCircle(r.kind); }
bool IsArcKind(const R& r) { return KindIsArc(r.kind); }

// Method 126: a box of zeros is rebuilt from the control points.
int EnsureBox(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  if (!CdBoxIsZeroed(r.box)) return 0;
  JsObjHandle data{};
  const double* block = nullptr;
  if (Block(r, nullptr, &data, &block) != 0) {
    CdErrLogFmt(kCdNcurvErrNoBox, DumpLabel(kMsgClassName), h->idx);
    return 1;
  }
  double box[6] = {};
  // The points start after the knots, and a negative stride marks them as rational. With positive
  // weights a NURBS curve stays inside the hull of its control points, so this box encloses it but
  // may be larger than the curve. Without control points the box stays zero.
  if (r.ncp >= 1) JkBndBoxMk(r.rational ? -r.stride : r.stride, r.ncp, block + r.nknots, box);
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec<R>(h)->box, box, sizeof box);
  return 0;
}

// ---- method 43 -------------------------------------------------------------------------

// The arc or circle form of a primitive into the answer; 1 when it is none.
int ArcForm(const JsCrvPrim& p, JsCdArc3Form* out) {
  // The flat kinds are numbered one below their 3D counterparts, so this test depends on the order
  // of the JK_CPRIM values.
  const bool flat = p.kind == JK_CPRIM_ARC - 1 || p.kind == JK_CPRIM_CIRCLE - 1;
  const bool full = p.kind == JK_CPRIM_CIRCLE - 1 || p.kind == JK_CPRIM_CIRCLE;
  if (!flat && p.kind != JK_CPRIM_ARC && p.kind != JK_CPRIM_CIRCLE) return 1;
  if (flat) {
    // A flat arc gets an unrotated frame moved to its centre at z 0. The ident flag must be
    // cleared, since the matrix is no longer the identity once the centre is in it.
    JsMat3 m = JgIdentMat3;
    m.m[0][3] = p.centre.x;
    m.m[1][3] = p.centre.y;
    m.m[2][3] = 0.0;
    m.ident = 0;
    JkMat3ToMatrix(&m, &out->m[0][0]);
    double arc[5];
    PrimToArc2(p, arc);
    out->radius = p.radius;
    // A full circle always answers 0 to 2 pi, whatever angles the primitive carries.
    out->start = full ? 0.0 : arc[kCdArc2Start];
    out->end = full ? 2 * M_PI : arc[kCdArc2End];
    return 0;
  }
  JsCdArc3Form own;
  PrimToArc3(p, &own);
  JkMat4Copy(&own.m[0][0], &out->m[0][0]);
  out->radius = p.radius;
  out->start = full ? 0.0 : p.a0;
  out->end = full ? 2 * M_PI : p.a1;
  return 0;
}

// Finds the arc frame in two stages: exact recognition first, and a fit within tolerance only when
// that finds no known primitive. A curve with no arc form still returns 0 and leaves the output as
// the caller set it, so the status alone does not prove an answer.
int ArcFrame(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdNcurv method 43");
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0 || !g.crv) {
    CdNrbFree(h, &g);
    return 1;
  }
  JsCrvPrim p{};
  if (JkNrb2CrvPrim(g.crv, &p) != 0) p.kind = kPrimOther;
  int st = 0;
  if (p.kind != kPrimOther) {
    st = ArcForm(p, out);
    st = st == 1 ? 0 : st;  // a line answers nothing
  } else {
    JsCrvPrim fit{};
    bool got = false;
    if (JgFtrVersion < kVersionArcFit) {
      int n = 0;
      JsBiarc* arcs = nullptr;
      // Only a curve covered by a single biarc piece counts as an arc; two or more pieces leave
      // got false.
      if (JkCrv2Biarc(g.crv, 0, kBiarcTol, JgTolPoint, &n, &arcs) == 0 && n == 1)
        got = JkBiarcToPrim(&arcs[0], 3, JgTolPoint, &fit) == 0;
      // Runs after a failed approximation as well, which is why arcs starts as null.
      JkMemFree(&arcs);
    } else {
      got = Crv2Arc(JgTolPoint / 10, g.crv, &fit) == 0;
    }
    // Stricter than the recognition branch: only a fitted 3D arc is answered, and a fit of another
    // kind leaves the output alone.
    if (got && fit.kind == JK_CPRIM_ARC) ArcForm(fit, out);
  }
  CdNrbFree(h, &g);
  return st;
}

// ---- method 77 -------------------------------------------------------------------------

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdNcurv method 77");
  // The buffer holds points at the old position, so it is dropped before the curve moves.
  diVBOCurve_Delete(VboName(h));
  // Read before the curve is replaced, as it decides whether the result must go back to 2D.
  const bool flat = Dim(*Rec<R>(h)) == 2;
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 1, 0, &g) != 0) return 1;
  // Stays 1 until CdNcurvReplace reports, so a missing curve, a failed matrix or a failed
  // conversion all end as a failure once the geometry is freed.
  int st = 1;
  double m4[16];
  if (g.crv && JkMat3ToMatrix(mat, m4) == 0 && JkCrvXform(g.crv, m4) == 0) {
    if (flat) {
      JsNurbCurv back{};
      if (Convert3Dto2D(g.crv, &back) == 0) {
        st = CdNcurvReplace(h, &back);
        JkCrvPurge(&back);
      }
    } else {
      st = CdNcurvReplace(h, g.crv);
    }
  }
  CdNrbFree(h, &g);
  if (st != 0) return st;
  // The replacement may have changed the record, so the handle is updated and the indices are read
  // afresh.
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  for (const int idx : {r.disp, r.infl, r.peak}) {
    if (idx < 1) continue;
    // A placeholder not filled yet holds nothing to place.
    JsObjHandle d{idx, nullptr, 0};
    if (OmUpdHandle(&d) != 0 || d.obj->classId == kOmClassNull) continue;
    // The curve is already replaced by now, so a failure here returns with the curve moved but the
    // remaining display and linked objects not yet told.
    if (const int s = ObjMsgSend(&d, msg); s != 0) return s;
  }
  return ObjMsgFwdLinked(h, msg);
}

// ---- method 1 --------------------------------------------------------------------------

int KindLabel(int kind) {
  // Kinds matching none of these tests fall through to the free-form label, so an unknown kind
  // still prints.
  if (kind == 1) return kMsgLine;
  if (KindIsArc(kind)) return kMsgArc;
  if (KindIsCircle(kind)) return kMsgCircle;
  if (kind == 3 || kind == 5 || kind == 32) return kMsgConic;
  return kMsgFree;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtLayer(msg, r.layer);
  CdPrtIdx(msg, "display", r.disp);
  CdPrtIdx(msg, "feature", r.ftr);
  CdPrtIdx(msg, "data", r.data);
  CdPrtWireAt(msg, &r.at);
  CdPrtInt(msg, "dependency", r.dep);
  CdPrtLim3(msg, r.box);
  CdPrtLine(msg, DumpLabel(KindLabel(r.kind)));
  CdPrtInt(msg, r.closed ? "closed" : "open", r.degree);
  CdPrtInt2(msg, "control points, knots", r.ncp, r.nknots);
  CdPrtIdx(msg, "data", r.data);
  JsObjHandle data{};
  const double* block = nullptr;
  // Unreadable data does not stop the dump: a line says so, and the label and linked objects still
  // follow.
  if (Block(r, nullptr, &data, &block) == 0) {
    CdPrtInt(msg, DumpLabel(kMsgKnots), r.nknots);
    for (int i = 0; i < r.nknots; ++i) CdPrtVal(msg, "", block[i]);
    // Printed apart from the knots because the interval may be narrower than the knot range.
    const double intvl[2] = {r.t0, r.t1};
    CdPrtPnt2(msg, intvl, "interval");
    CdPrtInt3(msg, nullptr, DumpLabel(kMsgCps));
    CdPrtInt2(msg, "rational, dimension", r.rational, Dim(r));
    CdPrtInt(msg, "count", r.ncp);
    for (int i = 0; i < r.ncp; ++i) {
      double p[3];
      CtrlPoint(r, block, i, p);
      CdPrtPnt3(msg, p, "");
    }
  } else {
    CdPrtLine(msg, DumpLabel(kMsgNoData));
  }
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

}  // namespace

// Most handlers that read the record go in through Guarded with the record type. StoredSize goes
// in bare and checks its own arguments, since it must also answer for objects whose record is
// still in an older, smaller layout.
void CdNcurvClassSetup() {
  constexpr int c = kCdNcurvClass;
  OmReviseSet(c, CdNcurvRevise, kCdNcurvRevision, kSize);
  OmIoSet(c, CdNcurvIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName54);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Geom>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodRelease, Guarded<R, ArcMsg::ReleaseData<R>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodName, Guarded<R, ArcMsg::CurveName>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, LineMsg::Attributes<R, false>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, CdObjNrbLen);
  OmMethodSet(c, kOmMethodArcFrame, Guarded<R, ArcFrame>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, LineMsg::Dep<R>>);
  OmMethodSet(c, kOmMethodDim, Guarded<R, DimAnswer>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, ArcMsg::StoredBox<R>>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, ArcMsg::SetFeature<R>>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodIsLine, Guarded<R, Answer<IsStraight>>);
  OmMethodSet(c, kOmMethodIsPlane, Guarded<R, Answer<IsPlanar>>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodIsCircle, Guarded<R, Answer<IsCircleKind>>);
  OmMethodSet(c, kOmMethodIsArc, Guarded<R, Answer<IsArcKind>>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodEnsureBox, Guarded<R, EnsureBox>);
  CdNcurvDispSetup();
}
