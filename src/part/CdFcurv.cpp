// The face-curve object (class 106): creation, the face and curve accessors,
// the upgrade of older records and the registrar with the handlers that
// only read or pass on the record (drawing and picking are CdFcurvDisp).
#include "part/CdFcurv.h"

#include <cstdio>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjMsg.h"
#include "access/DbRevise.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdFacet.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFcurvInt.h"
#include "part/CdLoopInt.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

namespace FE = Halvern::Tarvo::Db::FaceEdge;
namespace Topo = Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::Fcurv;

namespace {

// Messages of the library's message file: the class name and dump labels.
constexpr int kMsgClassName = 249;  // "Face curve"
// kMsgOther labels two different values in the dump: the second face and the second curve.
constexpr int kMsgFtr = 31, kMsgFace = 37, kMsgOther = 349, kMsgCrv = 34;

// Method 0: the stored size of the object's revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdFcurv method 0");
  *size = CdFcurvRevSize(h->obj->revision);
  return 0;
}

int ClassNameF(JsObjHandle*, JsObjMsg* msg) { return FE::ClassName(msg, kMsgClassName); }

// Method 1: the class, the feature, the face (the second when above 0), both
// curves, the four wire bytes, the label, then the inherited objects.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // The record is copied rather than pointed at, because it may move while messages travel to
  // other objects; the copy stays valid for the whole dump.
  const R r = *FE::Rec<R>(h);
  CdPrtClass(msg, FE::Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, FE::Label(kMsgFtr), r.idx_ftr);
  CdPrtIdx(msg, FE::Label(kMsgFace), r.idx_face);
  // A second face of 0 or -1 gets no line, while the second curve is printed even when it is -1.
  if (r.idx_face2 > 0) CdPrtIdx(msg, FE::Label(kMsgOther), r.idx_face2);
  CdPrtIdx(msg, FE::Label(kMsgCrv), r.idx_crv);
  CdPrtIdx(msg, FE::Label(kMsgOther), r.idx_crv2);
  FILE* f = FE::DumpFile(msg);
  OmIndent(msg);
  // The mode is stored signed but shown as its byte, so a stored -2 prints as 254, the value of
  // kCdFcurvModeEref.
  std::fprintf(f, "%d %d %d %d\n", r.colour, r.wire_21, r.wire_22, static_cast<uint8_t>(r.mode));
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 2: the indices through the copy's map, the second face through the
// single-index map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Topo::Touch<R>(h);
  if (!r) return 1;
  for (int32_t* w : {&r->idx_ftr, &r->idx_face, &r->idx_crv, &r->idx_crv2})
    if (OmIdxMap(w) != 0) return 1;
  if (OmIdxMap1(&r->idx_face2) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: the network message to both curves; the first failure stops.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  // Copied for the same reason as in Dump: the second index is read after the first curve has
  // handled the message.
  const R r = *FE::Rec<R>(h);
  if (const int st = OmNetMsgIdx(r.idx_crv, msg)) return st;
  return OmNetMsgIdx(r.idx_crv2, msg);
}

// Methods 21, 28, 29, 30, 75, 77, 90, 92, 102: answered by the curve.
int ToCurve(JsObjHandle* h, JsObjMsg* msg) { return OmDocObjMsgIdx(JgOm, FE::Bin(), FE::Rec<R>(h)->idx_crv, msg); }

// Method 32: the automatic name "PL" and the object's index.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  // Without a place for the name the message counts as handled: 0, nothing written.
  if (!out) return 0;
  // "PL", at most 11 characters of a 32-bit index and the end mark take 14 bytes, so 24 cannot
  // overflow; index 42 gives "PL42".
  char text[24];
  std::snprintf(text, sizeof(text), "PL%d", h->idx);
  return OmNameSet(out, static_cast<const char*>(text));
}

// Method 63: the feature when it names one, else the label's.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdFcurv method 63");
    // The failure code is the label helper's own, not the usual 1, because the fallback below
    // returns that helper's answer and callers get one set of codes.
    return kCdObjLblHasFtrIdxFailed;
  }
  const int ftr = FE::Rec<R>(h)->idx_ftr;
  if (ftr < 1) return CdObjLblHasFtrIdx(h, msg);
  *out = ftr;
  return 0;
}

// Method 68: the feature of arg1, the object marked changed first.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* ftr = reinterpret_cast<const int*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdFcurv method 68");
  // The argument is checked before the mark, so a call without a feature leaves the object
  // unmarked. The value is not compared first: setting the same feature again still marks the
  // object changed.
  R* r = Topo::Touch<R>(h);
  if (!r) return 1;
  r->idx_ftr = *ftr;
  return 0;
}

// The live face curve at h, the class error logged for any other object.
R* Checked(JsObjHandle* h) { return Topo::Err<R>(h, kCdFcurvClass); }

// A copy of the curve of object idx (the caller frees it); null, with
// kDbErrObjClassReport logged, when the object gives no curve.
JsNurbCurv* CurveOf(int idx) {
  // The handle starts with the index alone; OmUpdHandle has to complete it before CdNrbGet may use
  // it, and an index below 1 reaches neither call.
  JsObjHandle c{idx, nullptr, 0};
  JsGeomEnt g{};
  if (idx < 1 || OmUpdHandle(&c) != 0 || CdNrbGet(&c, 0, 0, 0, &g) != 0) {
    DbErrLog(kDbErrObjClassReport, "CdFcurvGetCrv: no curve object");
    return nullptr;
  }
  // CdNrbGet has succeeded here, so an entity of the wrong kind is ours and has to be freed before
  // the error is returned.
  if (g.kind != JK_ENT_CURVE || !g.crv) {
    CdNrbFree(nullptr, &g);
    DbErrLog(kDbErrObjClassReport, "CdFcurvGetCrv: not a curve");
    return nullptr;
  }
  return g.crv;
}

}  // namespace

int CdFcurvCreate(int ftr, int face, int face2, int crv, int crv2, uint8_t kind, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdFcurvCreate");
  *index = -1;
  try {
    // Zeroing the record first gives attr_25 and attr_26, which are not set below, the value 0.
    R r{};
    r.idx_ftr = ftr;
    r.idx_face = face;
    r.idx_face2 = face2 > 0 ? face2 : -1;
    r.idx_crv = crv;
    r.idx_crv2 = crv2;
    r.colour = static_cast<uint8_t>(JgPartingLineColor);
    r.wire_21 = JgCdWireAt.lineType;
    r.wire_22 = kCdFcurvWire22;
    // The byte turns signed here: 254 becomes -2, and any byte from 128 up reads as negative,
    // which means blanked.
    r.mode = static_cast<int8_t>(JgCdWireAt.last);
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.fcurv_kind = kind;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdFcurvSize;
    // The class word carries the current revision, so CdFcurvRevise leaves a new record as it is.
    head.classWord = OmClassWord(kCdFcurvClass, kCdFcurvRevision);
    return OmDocObjAdd(JgOm, FE::Bin(), &head, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdFcurvCreate");
  }
}

int CdFcurvGetFace(JsObjHandle* h, int* face, int* face2) {
  // The presets come before the checks, so a caller finds -1 in the outputs on each failure too.
  if (face) *face = -1;
  if (face2) *face2 = -1;
  if (!h || !face) return DbErrLog(kDbErrNullArg, "CdFcurvGetFace");
  const R* r = Checked(h);
  if (!r) return 1;
  *face = r->idx_face;
  if (face2) *face2 = r->idx_face2;
  return 0;
}

int CdFcurvUpdtFace(JsObjHandle* h, int face, int face2) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdFcurvUpdtFace");
  try {
    R* r = Checked(h);
    if (!r) return 1;
    if (r->idx_face != face) {
      // The write goes through the pointer the mark returns, not the one the comparison used.
      if (!(r = Topo::Touch<R>(h))) return 1;
      r->idx_face = face;
    }
    // Here -1 means "leave the second face alone", so this call cannot clear one: with 12 stored,
    // passing -1 keeps 12.
    if (face2 != -1 && r->idx_face2 != face2) {
      if (!(r = Topo::Touch<R>(h))) return 1;
      r->idx_face2 = face2;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdFcurvUpdtFace");
  }
}

int CdFcurvGetCrv(JsObjHandle* h, JsNurbCurv** crv, JsNurbCurv** crv2, int* kind, int* face, int* face2) {
  if (crv) *crv = nullptr;
  if (crv2) *crv2 = nullptr;
  if (kind) *kind = 0;
  if (face) *face = -1;
  if (face2) *face2 = -1;
  if (!h || !kind || !face) return DbErrLog(kDbErrNullArg, "CdFcurvGetCrv");
  try {
    const R* p = Checked(h);
    if (!p) return 1;
    const R r = *p;
    *kind = r.fcurv_kind;
    *face = r.idx_face;
    // The kind and faces are filled before any curve is read, so they stay set even when a curve
    // fails and 1 is returned.
    if (face2) *face2 = r.idx_face2;
    JsNurbCurv* first = nullptr;
    // The first curve stays in a local until the second has succeeded; the caller therefore never
    // holds one curve from a failed call.
    if (crv && !(first = CurveOf(r.idx_crv))) return 1;
    if (crv2) {
      JsNurbCurv* second = CurveOf(r.idx_crv2);
      if (!second) {
        JkCrvFree(&first);
        return 1;
      }
      *crv2 = second;
    }
    if (crv) *crv = first;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFcurvGetCrv");
  }
}

int CdFcurvTakeCrv2(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "CdFcurvTakeCrv2");
    return -1;
  }
  try {
    const R* r = Checked(h);
    if (!r || r->idx_crv2 < 0 || !OmObjInactiveIdx_Bin(FE::Bin(), r->idx_face)) return -1;
    // The index is saved before the field is cleared. Once idx_crv2 is -1 a second call answers
    // -1, so the same curve is handed out only once.
    const int crv2 = r->idx_crv2;
    R* w = Topo::Touch<R>(h);
    if (!w) return -1;
    w->idx_crv2 = -1;
    return crv2;
  } catch (...) {
    DbErrCaught("CdFcurvTakeCrv2");
    return -1;
  }
}

int CdFcurvRevSize(int revision) { return revision <= 1 ? kCdFcurvSizeOld : kCdFcurvSize; }

int CdFcurvRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdFcurvRevise");
  const int rev = head->revision;
  const int oldSize = CdFcurvRevSize(rev);
  // The size is checked against the record's own revision before the early return, so a revision 2
  // record under 28 bytes fails as well.
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdFcurvRevise: short record");
  if (rev >= kCdFcurvRevision) return 0;
  try {
    // The old bytes are saved before the record grows, because source and target ranges overlap:
    // old 8 to 19 becomes 12 to 23.
    uint8_t old[kCdFcurvSizeOld];
    std::memcpy(old, head->record, sizeof(old));
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kCdFcurvSize, &rec) != 0) return 1;
    auto* n = static_cast<uint8_t*>(rec);
    // These 12 bytes are idx_crv (8 to 12), idx_crv2 (12 to 16) and the four wire bytes (16 to
    // 20); the next copy moves the layer, both attribute bytes and the kind.
    std::memcpy(n + 12, old + 8, 12);
    std::memcpy(n + 24, old + 20, 4);
    R* r = static_cast<R*>(rec);
    // Offset 8 held the curve index in the old layout and is the second face now, so it must be
    // overwritten or a curve could be taken for a face.
    r->idx_face2 = -1;
    if (rev == 0) r->attr_26 = 0;
    return DbReviseEnd(head, oldSize, rec, kCdFcurvSize, kCdFcurvRevision);
  } catch (...) {
    return DbErrCaught("CdFcurvRevise");
  }
}

void CdFcurvClassSetup() {
  constexpr int c = kCdFcurvClass;
  OmReviseSet(c, CdFcurvRevise, kCdFcurvRevision, kCdFcurvSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  // Handlers that dereference the record without a check of their own are registered through
  // FE::Guarded. StoredSize checks its handle itself and ClassNameF does not read it, so both go
  // in bare.
  OmMethodSet(c, kOmMethodDump, FE::Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, FE::Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, FE::Guarded<R, Net>);
  OmMethodSet(c, kOmMethodDisp, FE::Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, FE::Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassNameF);
  // One forwarder serves these nine methods; the message passes on unchanged and the curve's
  // status comes back as the answer.
  for (int m : {kOmMethodGeom, kOmMethodSnap, kOmMethodRelease, kOmMethodCritPnt, kOmMethodIsLine, kOmMethodXform,
                kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid})
    OmMethodSet(c, m, FE::Guarded<R, ToCurve>);
  OmMethodSet(c, kOmMethodPick, FE::Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodName, FE::Guarded<R, Name>);
  OmMethodSet(c, kOmMethodGenAt, FE::Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodFeature, FE::Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodWire, FE::Guarded<R, Descriptor>);
  OmMethodSet(c, kOmMethodSetFeature, FE::Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBox, FE::Guarded<R, Box>);
  CdFacetClassSetup();
}
