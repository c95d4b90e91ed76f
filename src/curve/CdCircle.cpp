// The 2D and 3D circle objects (classes 61 and 60): create, stretch,
// upgrade and their message handlers.
#include "curve/CdCircle.h"

#include <cmath>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "curve/CdArcMsg.h"
#include "curve/CdGeom.h"
#include "curve/CdNcurv.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "curve/CdXformCrv.h"
#include "disp/DispVbo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomArc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::ArcMsg;

namespace {

using C2 = JsCdCircle2;
using C3 = JsCdCircle3;
// Taken from the struct itself, so a record created here is always written at its current size;
// the sizes of older revisions are fixed numbers, because their structs no longer exist in code
// form.
constexpr int kSize2 = static_cast<int>(sizeof(C2));
constexpr int kSize3 = static_cast<int>(sizeof(C3));
// Sizes of stored records that have not been upgraded yet. The size methods and the revise
// functions must agree on them, and they must not follow later changes to the structs.
constexpr int kSize2Rev0 = 40, kSize2Rev1 = 48, kSize3Old = 152;
constexpr int kMsgName2 = 74, kMsgName3 = 79;
constexpr int kLblFtr = 31, kLblRadius = 60, kLblCentre = 75, kLblDep = 81;
// Stretch codes: 0 shifts the centre by the given vector, -10 puts the centre at the given point.
constexpr int kStrchMove = 0, kStrchCentre = -10;

// ---- key points ------------------------------------------------------------------------

// Centre, then the point at angle 0.
void Keys2(const C2& r, double pts[6]) {
  // r.c holds centre x, centre y and radius, and z is 0 for a 2D circle. With r.c = {2, 3, 5} the
  // points are (2, 3, 0) and (7, 3, 0).
  const double k[6] = {r.c[0], r.c[1], 0.0, r.c[0] + r.c[2], r.c[1], 0.0};
  std::memcpy(pts, k, sizeof k);
}
void Keys3(const C3& r, double pts[6]) {
  for (int k = 0; k < 3; ++k) {
    // Column 3 of the matrix is the centre and column 0 the direction of angle 0. Centre (1, 1,
    // 1), radius 4 and column 0 = (0, 1, 0) put the second point at (1, 5, 1).
    pts[k] = r.form.m[k][3];
    pts[3 + k] = r.form.m[k][3] + r.form.radius * r.form.m[k][0];
  }
}

// Methods 28/92 (centre, number 0) and 90/102 (the point at angle 0, 1).
template <class R, void (*Keys)(const R&, double*), int No>
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "circle snap");
  double pts[6];
  Keys(*Rec<R>(h), pts);
  // No serves both as the snap number and as the index of the point: 0 starts at pts[0], the
  // centre, and 1 at pts[3].
  SnapFixed(rec, pts + 3 * No, No);
  SnapEnd(rec);
  return 0;
}

// Circumference for either class. The record type is told apart by its size alone, so the two
// structs must keep different sizes, and any other record type would be read as a 3D circle.
template <class R>
int Length(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "circle method 41");
  // A radius of 5 gives 2 * pi * 5, about 31.416.
  out->value = kTwoPi * (sizeof(R) == sizeof(C2) ? Rec<C2>(h)->c[2] : Rec<C3>(h)->form.radius);
  out->kind = kJsObjNumLength;
  return 0;
}

// A circle is described to the shared arc code as an arc from 0 to 2 pi. The 2D frame is built
// from the centre alone, while the 3D one comes from the stored matrix.
ArcLook Look2(const C2& r) { return ArcLook{r.at, r.layer, true, true, FrameAt(r.c[0], r.c[1]), r.c[2], 0.0, kTwoPi}; }
ArcLook Look3(const C3& r) {
  return ArcLook{r.at, r.layer, false, true, FrameOf(r.form.m), r.form.radius, 0.0, kTwoPi};
}

int Draw2(JsObjHandle* h, JsObjMsg* msg) { return DrawArc(h, msg, Look2(*Rec<C2>(h)), -1); }
int Draw3(JsObjHandle* h, JsObjMsg* msg) { return DrawArc(h, msg, Look3(*Rec<C3>(h)), -1); }
// Drawing and picking start from the same description, so a change to Look2 or Look3 affects both
// what is shown and what can be hit.
int Pick2(JsObjHandle* h, JsObjMsg* msg) { return PickArc(h, msg, Look2(*Rec<C2>(h)), kCdCircle2Class); }
int Pick3(JsObjHandle* h, JsObjMsg* msg) { return PickArc(h, msg, Look3(*Rec<C3>(h)), kCdCircle3Class); }

// The class is checked before the display buffer is dropped, so a handle to another kind of object
// leaves the buffers alone and still answers 0.
int ZeroDisp2(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdCircle2Class) diVBOCircle_Delete(LineMsg::VboName(h));
  return 0;
}
int ZeroDisp3(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdCircle3Class) diVBOCircle_Delete(LineMsg::VboName(h));
  return 0;
}

// ---- the 2D circle ---------------------------------------------------------------------

int Size2(JsObjHandle* h, int* size) {
  // Registered without the Guarded wrapper, unlike the methods that read the record, so the handle
  // and its object are checked here.
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCircle2 method 0");
  // The size follows the revision of the stored object, not the current struct: revision 0 answers
  // 40, revision 1 answers 48, anything later the current size.
  const int rev = h->obj->revision;
  *size = rev == 0 ? kSize2Rev0 : rev == 1 ? kSize2Rev1 : kSize2;
  return 0;
}

int Dump2(JsObjHandle* h, JsObjMsg* msg) {
  const C2 r = *Rec<C2>(h);
  DumpHead<C2>(h, msg, kMsgName2);
  CdPrtLayer(msg, r.layer);
  CdPrtValUnit(msg, DumpLabel(kLblRadius), r.c[2]);
  // The array begins with x and y, so it can be passed directly as the 2D point; its third value
  // is the radius printed just before.
  CdPrtPnt2Unit(msg, r.c, DumpLabel(kLblCentre));
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.at);
  CdPrtNewLine(msg);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

int Remap2(JsObjHandle* h, JsObjMsg* msg) {
  // Touch comes before the first write to the record, and its failure leaves the references
  // unmapped. The record is then looked up again for each field instead of keeping a pointer
  // across the calls.
  if (Touch(h) != 0) return 1;
  if (OmUidMap(&Rec<C2>(h)->uid) != 0 || OmIdxMap(&Rec<C2>(h)->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg2(JsObjHandle* h, JsObjMsg* msg) {
  // A net index below 1 means the circle belongs to no net; creation and upgrade store -1 for
  // this. The message then counts as handled with 0.
  const int net = Rec<C2>(h)->net;
  return net >= 1 ? OmNetMsgIdx(net, msg) : 0;
}

int Name2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgName2); }

int Geom2(JsObjHandle* h, JsObjMsg* msg) {
  const C2 r = *Rec<C2>(h);
  return NurbsForm(msg, kKindCircle2, 2, r.c, "CdCircle2 method 21");
}

int Frame2(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdCircle2 method 43");
  const C2& r = *Rec<C2>(h);
  // Clearing the whole output also sets the start angle to 0, so only the non-zero parts are
  // filled in below. {2, 3, 5} gives an identity matrix with (2, 3, 0) in column 3, radius 5 and
  // end 2 pi.
  std::memset(out, 0, sizeof(*out));
  for (int k = 0; k < 4; ++k) out->m[k][k] = 1.0;
  out->m[0][3] = r.c[0];
  out->m[1][3] = r.c[1];
  out->radius = r.c[2];
  out->end = kTwoPi;
  return 0;
}

// Method 77: a transform that keeps circles circular places the circle; any
// other replaces it by a 2D NURBS curve object.
int Xform2(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCircle2 method 77");
  // The display delete function is handed over here, and a non-zero status ends the method before
  // the circle's own geometry is changed.
  if (const int st = XformStart(h, msg, diVBOCircle_Delete, true); st != 0) return st;
  // In this branch the object stays a circle: its centre and radius are updated in the record and
  // its class is kept.
  if (!CdMatIsDistorted2D(mat)) return CdXformCir2(mat, Rec<C2>(h)->c);
  // Copied before the object is replaced, since the replacement still needs the circle's
  // attachment and both layers.
  const C2 r = *Rec<C2>(h);
  JsNurbCurv* c = nullptr;
  // The curve is built at the circle's untransformed place; the matrix goes separately to the
  // replacement call. The temporary curve is freed whether or not that call succeeds.
  if (JkNrbMkCrv(kKindCircle2, 2, r.c, JgTolPoint, &c) != 0 || !c) return 1;
  const int st = ReplaceByPlaced2D(h, mat, c, r.at, r.layer, r.layer2);
  JkCrvFree(&c);
  return st;
}

// ---- the 3D circle ---------------------------------------------------------------------

int Size3(JsObjHandle* h, int* size) {
  // Revisions 0 and 1 share one size here, unlike the 2D circle, whose size changed between them.
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCircle3 method 0");
  *size = h->obj->revision <= 1 ? kSize3Old : kSize3;
  return 0;
}

int Dump3(JsObjHandle* h, JsObjMsg* msg) {
  C3 r = *Rec<C3>(h);
  CdPrtClass(msg, DumpLabel(kMsgName3), h->idx);
  CdPrtIdx(msg, DumpLabel(kLblFtr), r.ftr);
  CdPrtLayer(msg, r.layer);
  CdPrtValUnit(msg, DumpLabel(kLblRadius), r.form.radius);
  CdPrtXform(msg, &r.form.m[0][0]);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  // The label is optional, so it is printed only when the object has one.
  if (h->obj->lbl) CdPrtLbl(h->obj->lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap3(JsObjHandle* h, JsObjMsg* msg) {
  // As with the 2D circle, the record must be touched before its references are rewritten; the
  // feature index and the uid come first, the labels last.
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<C3>(h)->ftr) != 0 || OmUidMap(&Rec<C3>(h)->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Name3(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgName3); }

int DefName3(JsObjHandle* h, JsObjMsg* msg) {
  // Object index 12 gives the name "C12". A missing name buffer is not an error here and simply
  // answers 0.
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "C%d", h->idx) : 0;
}

int Geom3(JsObjHandle* h, JsObjMsg* msg) {
  const C3 r = *Rec<C3>(h);
  return NurbsForm(msg, kKindCircle3, 3, &r.form, "CdCircle3 method 21");
}

int Frame3(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdCircle3 method 43");
  const C3& r = *Rec<C3>(h);
  // Nothing clears the output beforehand, so the start angle has to be set explicitly below,
  // unlike in Frame2.
  std::memcpy(out->m, r.form.m, sizeof(out->m));
  out->radius = r.form.radius;
  out->start = 0.0;
  out->end = kTwoPi;
  return 0;
}

int Limits3(JsObjHandle* h, JsObjMsg* msg) {
  // A request with argument 1 set is answered with 0 and the output left untouched, even when the
  // output pointer is null.
  if (msg->arg1) return 0;
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdCircle3 method 62");
  const C3 r = *Rec<C3>(h);
  const double rad = r.form.radius;
  // The local box is the square around the circle in its own plane, with no thickness. Radius 5
  // gives -5 to 5 in x and y and 0 to 0 in z, which the matrix then places.
  const double local[6] = {-rad, rad, -rad, rad, 0.0, 0.0};
  PlacedBox(&r.form.m[0][0], local, out);
  return 0;
}

// Method 73: the exact box of the circle's NURBS form merged in.
int Box3(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdCircle3 method 73");
  const C3 r = *Rec<C3>(h);
  // A skipped circle still answers 0 and leaves the caller's box as it came in.
  if (BoxSkips(r.at, msg)) return 0;
  JsGeomEnt g{};
  g.kind = 1;
  if (JkNrbMkCrv(kKindCircle3, 3, &r.form, JgTolPoint, &g.crv) != 0 || !g.crv) return 1;
  double own[6];
  int st = GetGeomBndBox(&g, own);
  // The box is both input and output of the merge, so it grows over successive objects. It is
  // merged only if the circle's own box was computed; the temporary curve is freed either way.
  if (st == 0) st = JkBndBoxMrg(3, box, own, box);
  JkCrvFree(&g.crv);
  return st;
}

// Layer for a new 2D circle. The wire layer wins only on a sheet target, when it is not negative
// and the look-up finds it; otherwise the active layer is used. The 3D create takes the active
// layer directly.
int LayerOf() {
  int layer = CdLayerActiveGet();
  if (CdTargIsSheet() && JgCdWireLayer >= 0 && CdLyrGetById(JgCdWireLayer, nullptr) == 0) layer = JgCdWireLayer;
  return layer;
}

// The construction switch counts only while the target is one of these three kinds; with any other
// target the flag is 0 even if the switch is on.
uint8_t Construction() { return (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0; }

}  // namespace

int CdCircle2Create(const double circle[3], const JsWireAt* at, int* index) {
  if (!circle || !index) return DbErrLog(kDbErrNullArg, "CdCircle2Create");
  *index = -1;
  // Exceptions are turned into an error status here, so none reaches the caller.
  try {
    C2 r{};
    std::memcpy(r.c, circle, sizeof(r.c));
    // The attachment is optional: without it the field keeps the zeros of the fresh record.
    if (at) r.at = *at;
    r.layer = static_cast<uint8_t>(LayerOf());
    // -1 marks the circle as belonging to no net, which NetMsg2 relies on.
    r.net = -1;
    r.cnstr = Construction();
    // The index is set back to -1 on failure, whatever AddRecord may have written to it, so
    // callers can test it as well as the status.
    if (AddRecord(kCdCircle2Class, kCdCircle2Revision, &r, kSize2, index) != 0) {
      *index = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCircle2Create");
  }
}

int CdCircle3Create(const JsCdCircle3Form* circle, const JsWireAt* at, int* index) {
  if (!circle || !index) return DbErrLog(kDbErrNullArg, "CdCircle3Create");
  *index = -1;
  try {
    C3 r{};
    // The whole form is stored as given, so the caller must supply a complete placement matrix
    // along with the radius.
    r.form = *circle;
    if (at) r.at = *at;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    // No feature owns the circle yet; the upgrade from revision 0 stores the same value.
    r.ftr = -1;
    r.cnstr = Construction();
    if (AddRecord(kCdCircle3Class, kCdCircle3Revision, &r, kSize3, index) != 0) {
      *index = -1;
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCircle3Create");
  }
}

int CdCircle3Strch(JsObjHandle* h, JsObjMsg* msg) {
  // A null message gives a null request, so both cases end in the same argument error.
  const auto* req = msg ? reinterpret_cast<const JsCdLineStrch*>(msg->arg1) : nullptr;
  if (!h || !req) return DbErrLog(kDbErrNullArg, "CdCircle3Strch");
  try {
    if (OmBinObjClassErr(ActiveBin(), h, kCdCircle3Class) != 0) return 1;
    const JsCdLineStrch q = *req;
    // The flags are needed only by the move code; a request to place the centre may leave them
    // null.
    if (q.code == kStrchMove && !q.flags) return DbErrLog(kDbErrNullArg, "CdCircle3Strch: flags");
    // The display buffer is dropped before the code is examined, so even a request that changes
    // nothing discards it.
    diVBOCircle_Delete(LineMsg::VboName(h));
    const bool move = q.code == kStrchMove && q.flags[0] != 0;
    if (q.code != kStrchCentre && !move) return 0;
    if (Touch(h) != 0) return 1;
    C3* r = Rec<C3>(h);
    // Only the centre column changes; radius and axes stay. With centre (1, 2, 3) and d = (10, 0,
    // 0) a move gives (11, 2, 3), while placing the centre gives (10, 0, 0).
    for (int k = 0; k < 3; ++k) r->form.m[k][3] = move ? r->form.m[k][3] + q.d[k] : q.d[k];
    return 0;
  } catch (...) {
    return DbErrCaught("CdCircle3Strch");
  }
}

int CdCircle2InqPntList(JsObjHandle* h, JsCdPntArr* list) {
  // The centre only.
  return InqKeyPoints<C2, 1>(h, list, kCdCircle2Class, "CdCircle2InqPntList", [](const C2& r, double* pts) {
    // Keys2 writes six values but the list takes one point per circle, so the keys go through a
    // local buffer and only the first three are copied.
    double key[6];
    Keys2(r, key);
    std::memcpy(pts, key, 3 * sizeof(double));
  });
}

int CdCircle3InqPntList(JsObjHandle* h, JsCdPntArr* list) {
  // The centre only.
  return InqKeyPoints<C3, 1>(h, list, kCdCircle3Class, "CdCircle3InqPntList", [](const C3& r, double* pts) {
    // Keys3 also fills two points, hence the same detour through a local buffer.
    double key[6];
    Keys3(r, key);
    std::memcpy(pts, key, 3 * sizeof(double));
  });
}

int CdCircle2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCircle2Revise");
  const int rev = head->revision;
  // A record already at the current revision, or a later one, is left alone and reported as
  // success.
  if (rev >= kCdCircle2Revision) return 0;
  // This must match what Size2 answers for the same revision, as it tells the upgrade how many
  // bytes the old record has.
  const int oldSize = rev == 0 ? kSize2Rev0 : rev == 1 ? kSize2Rev1 : kSize2;
  try {
    return Revise<C2>(head, oldSize, kCdCircle2Revision, [rev](C2& r) {
      // The steps add up: revision 0 gets a uid and an empty net, revision 1 only the empty net,
      // because it already has its uid.
      if (rev == 0) OmUid(&r.uid);
      if (rev <= 1) r.net = -1;
    });
  } catch (...) {
    return DbErrCaught("CdCircle2Revise");
  }
}

int CdCircle3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCircle3Revise");
  const int rev = head->revision;
  if (rev >= kCdCircle3Revision) return 0;
  try {
    // Every record upgraded here gets a uid, but only revision 0 has its feature index set to -1;
    // a later one keeps the index it stored.
    return Revise<C3>(head, kSize3Old, kCdCircle3Revision, [rev](C3& r) {
      if (rev == 0) r.ftr = -1;
      OmUid(&r.uid);
    });
  } catch (...) {
    return DbErrCaught("CdCircle3Revise");
  }
}

void CdCircle2ClassSetup() {
  constexpr int c = kCdCircle2Class;
  // The revision and size registered here must change together with the struct, the upgrade
  // function and Size2.
  OmReviseSet(c, CdCircle2Revise, kCdCircle2Revision, kSize2);
  OmMethodSet(c, kOmMethodSize, Size2);
  OmMethodSet(c, kOmMethodDump, Guarded<C2, Dump2>);
  OmMethodSet(c, kOmMethodRemap, Guarded<C2, Remap2>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<C2, NetMsg2>);
  OmMethodSet(c, kOmMethodDisp, Guarded<C2, Draw2>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<C2, Draw2>);
  OmMethodSet(c, kOmMethodPick, Guarded<C2, Pick2>);
  OmMethodSet(c, kOmMethodClassName, Name2);
  OmMethodSet(c, kOmMethodUid, Guarded<C2, Uid<C2>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodGeom, Guarded<C2, Geom2>);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodVar, Guarded<C2, VarCnstrNet<C2>>);
  // The four snap slots share two points: the first pair answers the centre, the second pair the
  // point at angle 0.
  OmMethodSet(c, kOmMethodSnap, Guarded<C2, Snap<C2, Keys2, 0>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<C2, Snap<C2, Keys2, 0>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<C2, Snap<C2, Keys2, 1>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<C2, Snap<C2, Keys2, 1>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<C2, KeyCrit<C2, Keys2, 2>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<C2, LineMsg::Attributes<C2, true>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<C2, Length<C2>>);
  OmMethodSet(c, kOmMethodArcFrame, Guarded<C2, Frame2>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<C2, LineMsg::Dep<C2>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodWire, Guarded<C2, WireSum<C2, kCdCircle2Class, &C2::c>>);
  // The 2D box is computed straight from centre and radius, without the temporary NURBS curve that
  // Box3 builds.
  OmMethodSet(c, kOmMethodBox, Guarded<C2, FitBox2<C2, &C2::c, JkCircle2FitBox>>);
  OmMethodSet(c, kOmMethodIsPlane, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodXform, Guarded<C2, Xform2>);
  OmMethodSet(c, kOmMethodIsCircle, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<C2, ZeroDisp2>);
}

void CdCircle3ClassSetup() {
  constexpr int c = kCdCircle3Class;
  // The slots largely mirror the 2D class, but limits, default name and setting the feature are
  // registered only here, while net messages and the plane answer exist only for 2D.
  OmReviseSet(c, CdCircle3Revise, kCdCircle3Revision, kSize3);
  OmMethodSet(c, kOmMethodSize, Size3);
  OmMethodSet(c, kOmMethodDump, Guarded<C3, Dump3>);
  OmMethodSet(c, kOmMethodRemap, Guarded<C3, Remap3>);
  OmMethodSet(c, kOmMethodDisp, Guarded<C3, Draw3>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<C3, Draw3>);
  OmMethodSet(c, kOmMethodPick, Guarded<C3, Pick3>);
  OmMethodSet(c, kOmMethodClassName, Name3);
  OmMethodSet(c, kOmMethodUid, Guarded<C3, Uid<C3>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodGeom, Guarded<C3, Geom3>);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodVar, Guarded<C3, VarCnstrRef<C3>>);
  OmMethodSet(c, kOmMethodSnap, Guarded<C3, Snap<C3, Keys3, 0>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<C3, Snap<C3, Keys3, 0>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<C3, Snap<C3, Keys3, 1>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<C3, Snap<C3, Keys3, 1>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<C3, KeyCrit<C3, Keys3, 2>>);
  OmMethodSet(c, kOmMethodName, Guarded<C3, DefName3>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<C3, LineMsg::Attributes<C3, true>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<C3, Length<C3>>);
  OmMethodSet(c, kOmMethodArcFrame, Guarded<C3, Frame3>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<C3, LineMsg::Dep<C3>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodLimits, Guarded<C3, Limits3>);
  OmMethodSet(c, kOmMethodFeature, Guarded<C3, FeatureStored<C3>>);
  OmMethodSet(c, kOmMethodWire, Guarded<C3, WireSum<C3, kCdCircle3Class, &C3::form>>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<C3, SetFeature<C3>>);
  OmMethodSet(c, kOmMethodBox, Guarded<C3, Box3>);
  // The transform is the shared 3D template, given the circle's NURBS kind and the circle buffer
  // delete so that it works on this class.
  OmMethodSet(c, kOmMethodXform, Guarded<C3, Xform3<C3, kKindCircle3, false, diVBOCircle_Delete>>);
  OmMethodSet(c, kOmMethodIsCircle, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<C3, ZeroDisp3>);
}
