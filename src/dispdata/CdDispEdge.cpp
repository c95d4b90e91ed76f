// The display edge (class 458): its creation and its message handlers but
// drawing, picking, snapping, transform and invalidation (CdDispEdgeDraw).
#include "dispdata/CdDispEdge.h"

#include <cstring>

#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "dispdata/DispDataInt.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispEdge;
constexpr int kCls = kCdClsDispEdge;
// The class and source labels are display-data texts (DispDataInt.h); the
// polyline label is the library's shared one.
constexpr int kMsgClass = 2855, kMsgSource = 2856, kMsgPline = 109;

// The record is copied out first, so the printing calls work from one consistent set of values.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtIdx(msg, Label(kMsgSource), r.source);
  CdPrtIdx(msg, Label(kMsgPline), r.pline);
  CdPrtWireAt(msg, &r.wire);
  return DumpTail(h, msg);
}

// The edge is marked changed before either index is mapped, and a failure there leaves both as
// they were. Rec is asked again for the second field instead of keeping a pointer across the first
// mapping.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  if (OmIdxMap1(&Rec<R>(h)->source) != 0) return 1;
  return OmIdxMap(&Rec<R>(h)->pline) != 0 ? 1 : 0;
}

int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // The source hears the message first, and a status other than 0 from it keeps the message from
  // the polyline. An edge made from a polyline has source -1 and passes it to the polyline alone.
  if (r.source >= 1)
    if (int st = OmNetMsgIdx(r.source, msg)) return st;
  return r.pline >= 1 ? OmNetMsgIdx(r.pline, msg) : 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  if (CdFixIdx(h, kCdFixCurveClass, &Rec<R>(h)->source) != 0) return 1;
  // The handle is brought up to date between the two repairs, so that the address of pline is
  // taken from the current record.
  if (OmUpdHandle(h) != 0) return 1;
  return CdFixIdx(h, kCdFixDisplay, &Rec<R>(h)->pline);
}

// Messages 21, 75, 84 and 85: the source answers.
int ToSource(JsObjHandle* h, JsObjMsg* msg) {
  const int src = Rec<R>(h)->source;
  // Without a source the answer is 0 and the message stays as the caller filled it.
  return src >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), src, msg) : 0;
}

// Message 27: -100 reads the source, 100 sets it; the shared properties else.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  const int st = VarField(h, msg, kCdDispEdgeVarSource, &R::source);
  // Only kVarNotOurs goes on to the shared properties; an error from VarField is returned as it
  // is.
  return st == kVarNotOurs ? Property(h, msg) : st;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Rec<R>(h);
  return GenAtWire(h, msg, &r->wire, &r->layer, &r->attr);
}

// Message 64: the wire attribute, then the source's summary.
int Wire(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg1);
  if (!w) return DbErrLog(kDbErrNullArg, "CdDispEdge method 64");
  // The attribute is filled in before the same message goes to the source; without a source it is
  // all the caller gets.
  w->at = Rec<R>(h)->wire;
  return ToSource(h, msg);
}

// Message 73: the source's box, else the polyline's.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  // Source 12 with polyline 40 asks 12; source -1 with polyline 40 asks 40. With neither, the
  // caller's box is untouched.
  const int to = r.source >= 1 ? r.source : r.pline;
  return to >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), to, msg) : 0;
}

}  // namespace

int CdDispEdgeCreate(JsObjHandle* object, const JsWireAt* wire, int* index) {
  if (!object || !wire || !index) return DbErrLog(kDbErrNullArg, "CdDispEdgeCreate");
  try {
    *index = -1;
    R r{};
    // The handle must be resolved before its class is asked for, since the class decides which
    // field the object goes into.
    if (OmUpdHandle(object) != 0) return DbErrLog(kDbErrBadArg, "CdDispEdgeCreate: no such object");
    if (OmBinObjClass(Bin(), object) == kCdClsPntStream3) {
      r.source = -1;
      r.pline = object->idx;
    } else {
      r.source = object->idx;
      int pl = -1;
      if (OmNullCreateForDisplay(&pl) != 0) return 1;
      r.pline = pl;
    }
    r.wire = *wire;
    // The status is kept while the placeholder is deleted. The test on source tells a placeholder
    // made here from the caller's own polyline, which must survive a failure.
    const int st = AddRecord(&r, sizeof(r), kCls, index);
    // A placeholder made for an edge that could not be added goes again.
    if (st != 0 && r.source >= 1) OmDocObjDelIdx(JgOm, Bin(), r.pline);
    return st;
  } catch (...) {
    return DbErrCaught("CdDispEdgeCreate");
  }
}

void CdDispEdgeClassSetup() {
  OmReviseSet(kCls, NoRevise, kCdDispEdgeRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, NetPass>);
  OmMethodSet(kCls, kOmMethodClassName, Guarded<R, ClassName<kMsgClass>>);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  for (int m : {kOmMethodGeom, kOmMethodIsLine, kOmMethodIsCircle, kOmMethodIsArc})
    OmMethodSet(kCls, m, Guarded<R, ToSource>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodWire, Guarded<R, Wire>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  // The remaining handlers of the class are registered there, so this call belongs to the setup.
  CdDispEdgeDrawSetup();
}
