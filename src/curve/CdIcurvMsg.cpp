// The message handlers of the interpolated curve object (class 119) and its
// registrar: what it answers itself (size, fields, points, transform, links)
// and what it passes to its generated NURBS curve (geometry, boxes, tests).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "access/CdObjState.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "curve/CdIcurv.h"
#include "curve/CdIcurvData.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "access/CdXform.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"
#include "settings/CdUnit.h"
#include "curve/CdArcMsg.h"
#include "curve/CdLineMsg.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
namespace Id = Halvern::Tarvo::Db::IcurvData;

namespace {

using R = JsCdIcurv;
// Heads the dump as well as answering the class name method, so both show the same text.
constexpr int kMsgClassName = 305;
// Dump labels of the library's message file.
constexpr int kMsgDriver = 139, kMsgDegree = 429, kMsgFairing = 430, kMsgCurve = 431, kMsgNpts = 432, kMsgPoints = 433,
              kMsgClosed = 512, kMsgYes = 25, kMsgNo = 26;
// A tangent counts as absent when every component is within this tolerance; Xform then leaves it
// as stored.
constexpr double kZeroTol = 1e-12;
// Compared with the last byte of the stored wire attribute; field 75 reads as 1 when they are
// equal.
constexpr uint8_t kModeConstruction = 253;
constexpr int32_t kNoAnalysis = 99999;
constexpr uint8_t kMarkPlain = 17, kMarkHilite = 16;  // marker styles
// Field codes of method 27.
constexpr int kVarCnstr = 9, kVarDriver = 38, kVarRef = 75, kVarCurve = 100, kVarNpts = 162, kVarDegree = 314,
              kVarAna = 323;

// The length follows the revision in the object head, so a record not yet revised is measured as
// it was stored: revision 0 gives 32, revision 1 gives 48, and 2 or 3 give 64.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdIcurv method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? 32 : rev == 1 ? 48 : static_cast<int>(sizeof(R));
  return 0;
}

// Passes the message to the generated curve: its answer is this object's.
int ToCurve(JsObjHandle* h, JsObjMsg* msg) {
  // An object without a generated curve fails here with 1, whereas CdIcurvUpdate, Draw and DropVbo
  // treat the same state as nothing to do and answer 0.
  const int c = Rec<R>(h)->curve;
  if (c < 1) return 1;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), c, msg);
}

// Maps in place each index the record holds, then the unique id, then the labels. It stops at the
// first failure with 1, and fields mapped before that are not put back. A new index field in the
// record has to be added here, in IdxCheck and, if it links an object, in NetMsg.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->data, &r->curve, &r->ftr, &r->deriv2})
    if (OmIdxMap(f) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  if (OmIdxMap(&r->driver) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy of the record, so the indices stay the same while other objects handle the
  // message.
  const R r = *Rec<R>(h);
  for (const int idx : {r.data, r.curve, r.deriv2}) {
    if (idx < 1) continue;
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  }
  // The owning feature is followed only when it is an index list; a feature of another class is
  // not visited from here.
  if (r.ftr > 0 && OmBinObjClassIdx(ActiveBin(), r.ftr) == kCdClsIdxList) {
    if (const int st = OmNetMsgIdx(r.ftr, msg); st != 0) return st;
  }
  return r.driver > 0 ? OmNetMsgIdx(r.driver, msg) : 0;
}

// Checks each stored index against the class expected at its place. The two arrays run in
// parallel: entry i of kinds belongs to the field at entry i of offs, so they must be extended
// together.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const size_t offs[5] = {offsetof(R, data), offsetof(R, deriv2), offsetof(R, curve), offsetof(R, ftr),
                          offsetof(R, driver)};
  const int kinds[5] = {kOmClassDouble, kOmClassDouble, kCdClsNurbCurve, kCdFixAnyClass, kCdFixAnyClass};
  for (int i = 0; i < 5; ++i) {
    // The handle is renewed at the start of each round and again after CdFixIdx, so that neither
    // the read nor the write goes through a record pointer obtained before that call.
    if (OmUpdHandle(h) != 0) return 1;
    int32_t v;
    std::memcpy(&v, static_cast<uint8_t*>(h->obj->record) + offs[i], sizeof v);
    const int32_t was = v;
    if (CdFixIdx(h, kinds[i], &v) != 0) return 1;
    // A field that CdFixIdx left alone is not written back.
    if (v == was) continue;
    if (OmUpdHandle(h) != 0) return 1;
    std::memcpy(static_cast<uint8_t*>(h->obj->record) + offs[i], &v, sizeof v);
  }
  return 0;
}

int ClassName119(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Reads or writes one field, chosen by the code in arg1: a negative code reads, a positive one
// writes. For example, -314 on a closed curve with stored degree -3 answers 3, while +314 is
// refused because the degree is not writable here. The value buffer is one byte for the
// construction and analysis flags and an int32_t for the other fields.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdIcurv method 27");
  const int c = *code;
  const bool read = c < 0;
  const int a = read ? -c : c;
  const bool readable = a == kVarCnstr || a == kVarDriver || a == kVarRef || a == kVarCurve || a == kVarNpts ||
                        a == kVarDegree || a == kVarAna;
  const bool writable = a == kVarCnstr || a == kVarDriver || a == kVarCurve || a == kVarAna;
  // An unsupported code is not an error: the code is set to 0 and the status stays 0, so a caller
  // has to look at the code to learn that nothing was done. Code 0 itself also ends here, as a
  // write that is not allowed.
  if (read ? !readable : !writable) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdIcurv method 27");
  auto* b = static_cast<uint8_t*>(value);
  auto* w = static_cast<int32_t*>(value);
  const R r = *Rec<R>(h);
  if (read) {
    switch (a) {
      case kVarCnstr: *b = r.cnstr; break;
      case kVarDriver: *w = r.driver; break;
      case kVarRef: *w = r.at.last == kModeConstruction ? 1 : 0; break;
      case kVarCurve: *w = r.curve; break;
      case kVarNpts: *w = r.npts; break;
      case kVarDegree: *w = r.degree < 0 ? -r.degree : r.degree; break;
      // Only the analysis flags can reach the default, since the readable test has already turned
      // away unknown codes.
      default: *b = r.anaFlags; break;
    }
    return 0;
  }
  switch (a) {
    case kVarCnstr:
      // An equal value returns before the touch, so the object is not marked as changed for
      // nothing.
      if (r.cnstr == *b) return 0;
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->cnstr = *b;
      return 0;
    case kVarDriver:
      if (r.driver == *w) return 0;
      if (Touch(h) != 0) return 1;
      // The link to the old driver is removed while its index is still known from the copy; the
      // handle is then renewed before the new index is stored.
      if (r.driver > 0) OmDocNetDelIdx(JgOm, ActiveBin(), r.driver);
      if (OmUpdHandle(h) != 0) return 1;
      Rec<R>(h)->driver = *w;
      return 0;
    // Stores the index only: the curve named before is not deleted and nothing is regenerated.
    case kVarCurve:
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->curve = *w;
      return 0;
    default:
      // The flags are stored here and the same message then goes to the generated curve, so both
      // hold the same value. There is no test for an equal value, so the curve is told even when
      // this record already had it.
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->anaFlags = *b;
      if (r.curve < 1) return 0;
      return OmDocObjMsgIdx(JgOm, ActiveBin(), r.curve, msg) != 0 ? 1 : 0;
  }
}

// Answers the position of one interpolation point. The number 100000 selects the last point; a
// number outside the points sets the selector to -1 with status 0, and the point is left
// unwritten.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* sel = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!sel || !point) return DbErrLog(kDbErrNullArg, "CdIcurv method 30");
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  if (Id::Points(r, &data, &pts) != 0) return 1;
  const int i = Id::LastOr(*sel, r.npts);
  if (i < 0 || i >= r.npts) {
    *sel = -1;
    return 0;
  }
  // Each point takes 2 x dim doubles, position first: in 2D, point 3 starts at double 12, in 3D at
  // double 18. A 2D point gets a z of 0, so the caller can rely on three coordinates.
  for (int k = 0; k < 3; ++k) point[k] = k < r.dim ? pts[static_cast<size_t>(i) * 2 * r.dim + k] : 0.0;
  return 0;
}

int DimAnswer(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdIcurv method 54");
  *out = Rec<R>(h)->dim;
  return 0;
}

// Judged by the dimension alone: a 3D curve answers 0 even if its points happen to lie in one
// plane.
int Planar(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdIcurv method 76");
  *out = Rec<R>(h)->dim == 2 ? 1 : 0;
  return 0;
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdIcurv method 68");
  // Setting the feature it already has leaves the object untouched.
  if (Rec<R>(h)->ftr == *in) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = *in;
  return 0;
}

int Wire(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdIcurv method 64");
  // The generated curve must answer first: its reply fills the wire, and this object's own
  // attribute and layers are then written over it. In the reverse order the curve's values could
  // replace them.
  if (const int st = ToCurve(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R& r = *Rec<R>(h);
  w->at = r.at;
  w->layer = r.layer;
  w->layer2 = r.layer2;
  return 0;
}

// Transforms the definition rather than the generated curve: the points and tangents are changed
// in the data object, and the regeneration at the end rebuilds the curve from them. Point data
// that does not match the record answers 0 with nothing transformed.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdIcurv method 77");
  const R r0 = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  if (Id::Points(r0, &data, &pts) != 0) return 0;
  // The data object is touched before its block is changed, because it is an object of its own and
  // not part of this record.
  if (OmDocObjTouch(JgOm, ActiveBin(), &data) != 0) return 0;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  // Both handles are renewed after the linked objects had the message; the block is then taken
  // from the renewed handle, not from the pointer found by the earlier check.
  if (OmUpdHandle(h) != 0 || OmUpdHandle(&data) != 0) return 1;
  const R r = *Rec<R>(h);
  auto* block = static_cast<double*>(data.obj->record);
  const auto d = static_cast<size_t>(r.dim);
  for (int i = 0; i < r.npts; ++i) {
    double* p = block + static_cast<size_t>(i) * 2 * d;
    double* t = p + d;
    bool present = false;
    // One component above the tolerance is enough, so a tangent such as (0, 5) is present. An
    // absent tangent is not passed to the direction transform and keeps its stored value.
    for (size_t k = 0; k < d; ++k) present = present || std::fabs(t[k]) > kZeroTol;
    if (r.dim == 3) {
      CdXformPnt(mat, p);
      if (present) CdXformDir(mat, t);
    } else {
      CdXformPnt2(mat, p);
      if (present) CdXformDir2(mat, t);
    }
  }
  return CdObjRegen(h) != 0 ? 1 : 0;
}

// Methods 21, 62, 73, 75 after the class check: the generated curve answers.
int Forward(JsObjHandle* h, JsObjMsg* msg) { return ToCurve(h, msg); }

int Box(JsObjHandle* h, JsObjMsg* msg) {
  // A skipped object answers 0 without asking the curve, leaving the box in the message as it
  // came.
  if (ArcMsg::BoxSkips(Rec<R>(h)->at, msg)) return 0;
  return ToCurve(h, msg);
}

// Methods 6 and 117: the generated curve draws, with this object's
// analysis mode in its head's traversal word for the call (-99999 for none);
// then the interpolation points are marked where they can be edited.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Lives until the function returns, so it covers the curve and the point markers alike.
  const LineMsg::HighLightScope level(pv, h->idx);
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  JsObjHandle c{r.curve, nullptr, 0};
  // Without a generated curve nothing more is drawn, not even the point markers.
  if (r.curve < 1 || OmUpdHandle(&c) != 0) return 0;
  const int32_t saved = c.obj->tabEntry;
  // Flags of 5 are passed as -5, and no flags as -99999. The word is only borrowed for the call.
  c.obj->tabEntry = r.anaFlags ? -static_cast<int32_t>(r.anaFlags) : -kNoAnalysis;
  const int st = OmDocObjMsg(JgOm, ActiveBin(), &c, msg);
  // The old word is put back before the status is looked at, so a failed draw does not leave the
  // analysis mode in the curve's head. The handle is renewed first, as the draw ran in between.
  if (OmUpdHandle(&c) == 0) c.obj->tabEntry = saved;
  if (st != 0) return st;
  const bool hilite = diDispIsHilite() != 0;
  // A 2D curve is marked only when it has no driver and the target is 2D; highlighting alone is
  // not enough. A 3D curve is marked whenever it is highlighted, or when it has no driver and
  // CdTargIsProf3 holds.
  const bool mark = r.dim == 2 ? r.driver < 1 && CdTargDim() == 2 : hilite || (r.driver < 1 && CdTargIsProf3());
  if (!mark || !pv || !pv->fn.marker) return 0;
  if (OmUpdHandle(h) != 0) return 1;
  JsObjHandle data{};
  const double* pts = nullptr;
  // The curve is already drawn at this stage, so unusable point data costs only the markers and is
  // not reported as a failed draw.
  if (Id::Points(*Rec<R>(h), &data, &pts) != 0) return 0;
  for (int i = 0; i < r.npts; ++i) {
    const double* p = pts + static_cast<size_t>(i) * 2 * r.dim;
    DiMarkerRec m{};
    std::memcpy(m.rgb, JgActiveWireAt.rgb, sizeof m.rgb);
    m.lineType = hilite ? kMarkHilite : kMarkPlain;
    m.width = 1;
    m.x = static_cast<float>(p[0]);
    m.y = static_cast<float>(p[1]);
    m.z = r.dim == 3 ? static_cast<float>(p[2]) : 0.0f;
    pv->fn.marker(&m);
  }
  return 0;
}

// Methods 28 and 92 (every point) and 90 and 102 (the two ends): the
// interpolation point nearest the pick; the result index is the point's
// number, the last point's 100000.
template <bool EndsOnly>
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdIcurv snap");
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  if (Id::Points(r, &data, &pts) != 0) return 1;
  std::vector<int> which;
  if (EndsOnly) {
    // With a single point both entries would name point 0, which does no harm to the search.
    which = {0, r.npts - 1};
  } else {
    for (int i = 0; i < r.npts; ++i) which.push_back(i);
  }
  // Candidates are laid out as three doubles each, with z 0 in 2D, whatever the dimension of the
  // stored points.
  std::vector<double> cand;
  for (const int i : which) {
    const double* p = pts + static_cast<size_t>(i) * 2 * r.dim;
    cand.insert(cand.end(), {p[0], p[1], r.dim == 3 ? p[2] : 0.0});
  }
  const int count = static_cast<int>(which.size());
  const int n = diInqClosestIpt(rec->devPnt, cand.data(), count);
  if (n >= 0 && n < count) {
    // The search answers a position in the candidate list, which must be turned back into a point
    // number. For the ends of a 5-point curve the list is {0, 4}: position 1 means point 4, the
    // last, and is reported as 100000; position 0 is reported as 0.
    const int no = which[static_cast<size_t>(n)];
    std::memcpy(rec->pnt, &cand[static_cast<size_t>(n) * 3], 3 * sizeof(double));
    rec->snap[0] = static_cast<float>(no < r.npts - 1 ? no : kCdIcurvLastPoint);
  }
  // Runs even when no candidate was found; in that case the point and snap number have not been
  // set here.
  ArcMsg::SnapEnd(rec);
  return 0;
}

// Method 101: the generated curve's vertex buffer goes.
int DropVbo(JsObjHandle* h, JsObjMsg*) {
  JsObjHandle c{Rec<R>(h)->curve, nullptr, 0};
  if (c.idx < 1 || OmUpdHandle(&c) != 0) return 0;
  // The buffer is named after the generated curve's handle, not this object's, so the curve has to
  // be resolved first.
  diVBOCurve_Delete(LineMsg::VboName(&c));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  // Checked before the heading is printed, so an object with unusable point data fails without
  // leaving half a dump.
  if (Id::Points(r, &data, &pts) != 0) return 1;
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtIdx(msg, "feature", r.ftr);
  CdPrtLayer(msg, r.layer);
  CdPrtInt(msg, DumpLabel(kMsgDegree), r.degree < 0 ? -r.degree : r.degree);
  CdPrtText(msg, DumpLabel(kMsgClosed), DumpLabel(r.degree < 0 ? kMsgYes : kMsgNo));
  CdPrtInt(msg, DumpLabel(kMsgFairing), r.fairing);
  CdPrtIdx(msg, DumpLabel(kMsgCurve), r.curve);
  CdPrtInt(msg, DumpLabel(kMsgNpts), r.npts);
  CdPrtIdx(msg, DumpLabel(kMsgDriver), r.driver);
  char line[256];
  std::snprintf(line, sizeof line, DumpLabel(kMsgPoints), JgCfLin.name);
  CdPrtLine(msg, line);
  // Positions are divided by the length unit's factor: with a factor of 10, a stored 50 prints as
  // 5. A zero factor is replaced by 1 to avoid dividing by zero. Tangents are printed as stored.
  const double f = JgCfLin.factor != 0.0 ? JgCfLin.factor : 1.0;
  for (int i = 0; i < r.npts; ++i) {
    const double* p = pts + static_cast<size_t>(i) * 2 * r.dim;
    const double* t = p + r.dim;
    if (r.dim == 2) {
      std::snprintf(line, sizeof line, "   %g,%g (%g,%g)", p[0] / f, p[1] / f, t[0], t[1]);
    } else {
      std::snprintf(line, sizeof line, "   %g,%g,%g (%g,%g,%g)", p[0] / f, p[1] / f, p[2] / f, t[0], t[1], t[2]);
    }
    CdPrtLine(msg, line);
  }
  CdPrtWireAt(msg, &r.at);
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

// Method 35: the attributes as the line objects keep them; a write is also
// passed to the generated curve with the wire attribute marked absent.
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (const int st = LineMsg::Attributes<R, false>(h, msg); st != 0) return st;
  // A read is complete once this object has answered; only a write goes on to the curve.
  if (!g || g->dir == kJsObjGenAtRead) return 0;
  if (OmUpdHandle(h) != 0) return 1;
  const int c = Rec<R>(h)->curve;
  if (c < 1) return 0;
  // The caller's flag is saved and restored around the call, whatever its status, so the message
  // comes back as it was sent.
  const uint8_t valid = g->validWire;
  g->validWire = 0;
  const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), c, msg);
  g->validWire = valid;
  return st;
}

// Method 63: the stored feature when above 0, else the label's.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdIcurv method 63");
    // This method has its own failure value, because its status is otherwise that of
    // CdObjLblHasFtrIdx.
    return kCdObjLblHasFtrIdxFailed;
  }
  const int ftr = Rec<R>(h)->ftr;
  if (ftr > 0) {
    *out = ftr;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

}  // namespace

// Does its own checking, since it can be called directly and not only through the method table. A
// null handle is reported, but a missing message, another class or a record shorter than 64 bytes
// quietly answers 0. So does a missing curve; otherwise the curve's status is returned.
int CdIcurvUpdate(JsObjHandle* h, JsObjMsg* msg) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdIcurvUpdate");
  if (!msg) return 0;
  if (OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdIcurvClass || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(R)))
    return 0;
  const int c = Rec<R>(h)->curve;
  return c < 1 ? 0 : OmDocObjMsgIdx(JgOm, ActiveBin(), c, msg);
}

// Ties each method number to its handler. Handlers that read the record directly are wrapped in
// Guarded, which does the class check they rely on; a new handler using Rec<R> without a check of
// its own needs the same wrapping.
void CdIcurvClassSetup() {
  constexpr int c = kCdIcurvClass;
  OmReviseSet(c, CdIcurvRevise, kCdIcurvRevision, static_cast<int>(sizeof(R)));
  // Registered without Guarded: StoredSize checks its own arguments and reads only the object
  // head, never the record.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName119);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodIsLine, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodName, Guarded<R, ArcMsg::CurveName>);
  OmMethodSet(c, kOmMethodDim, Guarded<R, DimAnswer>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, Wire>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodIsPlane, Guarded<R, Planar>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, CdObjNrbLen);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  // Both display methods share Draw, so a change there affects normal and edge display together.
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, DropVbo>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap<false>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap<false>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap<true>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap<true>>);
}
