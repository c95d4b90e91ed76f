// The display shape (class 456): its creation, the messages to its faces
// and edges, its vertices, its box and sphere, and its message handlers but
// drawing and picking (CdDispShapeDraw).
#include "dispdata/CdDispShape.h"

#include <cstdio>
#include <vector>

#include "access/CdObjLimits.h"
#include "common/DbClasses.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/DispDataInt.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "access/CdObjAttr.h"
#include "display/CdDispAttr.h"
#include "om/OmBin.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispShape;
constexpr int kCls = kCdClsDispShape;
// Dump labels and texts: the display-data classes' own numbers of the message
// file (DispDataInt.h).
constexpr int kMsgClass = 2850, kMsgFaces = 2851, kMsgEdges = 2852, kMsgNameTail = 2853;
// Boxes and spheres closer than this are the same.
constexpr double kTolPointTight = 1.0e-9;

// Null for an object of another class, which the public functions below test for; the message
// handlers read through Rec instead and make no such test.
R* Shape(JsObjHandle* h) { return Of<R>(h, kCls); }

// The members of a group, freed when the list goes.
struct Members {
  // The starting values matter: a group below 1 is answered with 0 and no list, so count stays 0,
  // a loop over the members does not run and the destructor gets a null pointer.
  int count = 0;
  int* idx = nullptr;
  ~Members() { JkMemFree(&idx); }
  int Of(int group) { return group < 1 ? 0 : OmDocGrpList(JgOm, Bin(), group, &count, &idx); }
};

// Both public traversals come here and differ only in the record field they name; op is the text
// logged on an error. The answer of the group message goes back unchanged, so a visit can report
// its own failure to the caller.
int Trav(JsObjHandle* shape, JsObjMsg* msg, int32_t R::*group, const char* op) {
  if (!shape || !msg) return DbErrLog(kDbErrNullArg, op);
  try {
    const R* r = Shape(shape);
    if (!r) return 0;
    return OmDocGrpMsgIdx(JgOm, Bin(), r->*group, msg);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Method 1.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtIdx(msg, Label(kMsgFaces), r.faceGrp);
  CdPrtIdx(msg, Label(kMsgEdges), r.edgeGrp);
  return DumpTail(h, msg);
}

// Method 2.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  // Rec is asked anew for each field, so no pointer into the record is held across a call. A
  // failure on the face group leaves the edge group unmapped.
  if (OmIdxMap1(&Rec<R>(h)->faceGrp) != 0) return 1;
  return OmIdxMap1(&Rec<R>(h)->edgeGrp) != 0 ? 1 : 0;
}

// Method 5: the faces, then (when they answered 0) the edges.
int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (r.faceGrp >= 1)
    if (int st = OmNetMsgIdx(r.faceGrp, msg)) return st;
  return r.edgeGrp >= 1 ? OmNetMsgIdx(r.edgeGrp, msg) : 0;
}

// Method 14.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  if (CdFixIdx(h, kCdFixAnyClass, &Rec<R>(h)->faceGrp) != 0) return 1;
  // Brings the handle up to date before Rec is used again, so the address of edgeGrp comes from
  // the object's current record and not from the one seen before the first CdFixIdx.
  if (OmUpdHandle(h) != 0) return 1;
  return CdFixIdx(h, kCdFixAnyClass, &Rec<R>(h)->edgeGrp);
}

// Method 31: a face joins the face group, an edge the edge group.
int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdDispShape method 31");
  if (OmUpdHandle_NoSwap(member) != 0) return 1;
  const int cls = OmBinObjClass(Bin(), member);
  // Picks the field, not its value: class 457 selects faceGrp, the edge class edgeGrp, any other
  // class null. The choice comes before Touch, so a refused member does not mark the shape
  // changed.
  int32_t R::*group = cls == kCdClsDispFace ? &R::faceGrp : cls == kCdClsDispEdge ? &R::edgeGrp : nullptr;
  if (!group) {
    OmErrAddItem(h, msg);
    return 1;
  }
  if (!Touch(h)) return 1;
  // The field's address is passed because a new shape holds -1 here, and the index of its group
  // has to reach the record.
  return OmDocGrpAddTo(JgOm, Bin(), h, member, &(Rec<R>(h)->*group)) != 0 ? 1 : 0;
}

// Method 32: with a new name (arg1) the name is changed; else the current
// name followed by the class's text in parentheses goes into arg2.
int Naming(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) {
    if (!Touch(h)) return 1;
    return OmNameModify(JgOm, Bin(), &Rec<R>(h)->name, reinterpret_cast<const char*>(msg->arg1)) != 0 ? 1 : 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDispShape method 32");
  // The name is updated before it is read. *out is written only by the last call, so a failure
  // here leaves it alone.
  if (OmNameUpdate(Bin(), &Rec<R>(h)->name) != 0) return 1;
  char text[kOmNameCap];
  // A name "A" with the class text "T" gives "A(T)"; a longer result is cut to kOmNameCap - 1
  // characters.
  std::snprintf(text, sizeof(text), "%s(%s)", OmNameGet(&Rec<R>(h)->name), Label(kMsgNameTail));
  return OmNameSet(out, static_cast<const char*>(text)) != 0 ? 1 : 0;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  // Works on the stored record, not on a copy as Dump does: GenAtWire gets the addresses of the
  // fields, and a value written to a copy would be lost.
  R* r = Rec<R>(h);
  return GenAtWire(h, msg, &r->wire, &r->layer, &r->attr);
}

// Method 73: the faces, then the edges.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  // The answer comes from the members; the box stored in the shape's own record is not consulted.
  const R r = *Rec<R>(h);
  if (OmDocGrpMsgIdx(JgOm, Bin(), r.faceGrp, msg) != 0) return 1;
  return OmDocGrpMsgIdx(JgOm, Bin(), r.edgeGrp, msg) != 0 ? 1 : 0;
}

// Method 77: the faces, then the edges; buffers are made again.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (!Touch(h)) return 1;
  const R r = *Rec<R>(h);
  if (OmDocGrpMsgIdx(JgOm, Bin(), r.faceGrp, msg) != 0) return 1;
  if (OmDocGrpMsgIdx(JgOm, Bin(), r.edgeGrp, msg) != 0) return 1;
  // Reached only when both groups took the message. The shape's own box and sphere are not written
  // here; CdDispShapeUpdBox recomputes them.
  JgInClearVBO = 1;
  return 0;
}

// Method 101: the shape's two buffer sets go.
int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  // The name is the key under which the draw handlers look for both sets. Once they are gone, the
  // next draw from buffers finds none and builds them from the members.
  const char* name = OmNameGet(&Rec<R>(h)->name);
  diVBOBrepFace_Delete(name);
  diVBOBrepEdge_Delete(name);
  return 0;
}

// The box visits of CdDispShapeUpdBox: a face's stored box, an edge's
// source limits (arg1 the box).
int FaceBox(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdDispFace* f = Of<JsCdDispFace>(h, kCdClsDispFace);
  if (!f) return 0;
  auto* box = reinterpret_cast<double*>(msg->arg1);
  return JkBndBoxMrg2(3, box, f->box);
}
int EdgeBox(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdDispEdge* e = Of<JsCdDispEdge>(h, kCdClsDispEdge);
  // An edge without a source adds nothing to the box and does not stop the visit.
  if (!e || e->source < 1) return 0;
  JsObjHandle src{e->source, nullptr, 0};
  double lim[6];
  // A nonzero answer ends CdDispShapeUpdBox before it stores anything.
  if (CdObjInqLim(&src, 0, lim) != 0) return 1;
  return JkBndBoxMrg2(3, reinterpret_cast<double*>(msg->arg1), lim);
}

}  // namespace

int CdDispShapeCreate(const char* name, const JsWireAt* wire, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDispShapeCreate");
  try {
    *index = -1;
    // Value initialisation zeroes the padding, box and sphere; the last two stay zero until
    // CdDispShapeUpdBox stores real ones.
    R r{};
    r.faceGrp = r.edgeGrp = r.spare40[0] = r.spare40[1] = -1;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.wire = wire ? *wire : JgCdWireAt;
    if (int st = OmNameCreate(JgOm, Bin(), &r.name, name ? name : "")) return st;
    return AddRecord(&r, sizeof(r), kCls, index);
  } catch (...) {
    return DbErrCaught("CdDispShapeCreate");
  }
}

int CdDispShapeTravFaces(JsObjHandle* shape, JsObjMsg* msg) {
  return Trav(shape, msg, &R::faceGrp, "CdDispShapeTravFaces");
}

int CdDispShapeTravEdges(JsObjHandle* shape, JsObjMsg* msg) {
  return Trav(shape, msg, &R::edgeGrp, "CdDispShapeTravEdges");
}

int CdDispShapeInqVtx(JsObjHandle* shape, int, int, int* count, double** points) {
  if (!shape || !count || !points) return DbErrLog(kDbErrNullArg, "CdDispShapeInqVtx");
  try {
    *count = 0;
    const R* r = Shape(shape);
    if (!r) return DbErrLog(kDbErrBadArg, "CdDispShapeInqVtx: not a display shape");
    Members faces;
    if (faces.Of(r->faceGrp) != 0) return 1;
    std::vector<double> pts;
    std::vector<int32_t> strips;
    for (int k = 0; k < faces.count; ++k) {
      if (JkEscPoll()) return 1;
      JsObjHandle f{faces.idx[k], nullptr, 0};
      if (!Of<JsCdDispFace>(&f, kCdClsDispFace)) continue;
      DiTripRec trip{};
      if (TripBuild(&f, &trip, &strips) != 0) return 1;
      // Vertices are appended face by face and shared ones are not merged: faces of 4 and 3
      // vertices give 21 numbers and a count of 7.
      for (int v = 0; v < 3 * trip.nVtx; ++v) pts.push_back(trip.vtx[v]);
    }
    if (pts.empty()) return 0;
    const int n = static_cast<int>(pts.size() / 3);
    double* out = nullptr;
    // The result is gathered in a vector first, so an escape or an unreadable face leaves nothing
    // to free. The caller's array must come from JkMemAlloc, as the caller has to free it.
    if (JkMemAlloc(pts.size() * sizeof(double), &out) != 0 || !out) return 1;
    std::copy(pts.begin(), pts.end(), out);
    *points = out;
    *count = n;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispShapeInqVtx");
  }
}

int CdDispShapeUpdBox(JsObjHandle* shape) {
  if (!shape) return DbErrLog(kDbErrNullArg, "CdDispShapeUpdBox");
  try {
    const R* r = Shape(shape);
    if (!r) return 0;
    // A copy, so the comparison below uses the values from before the visits.
    const R old = *r;
    double box[6];
    JkBndBoxInit(3, box);
    JsObjMsg visit;
    JsObjMsgInit(&visit, kOmMethodTrav);
    visit.arg1 = reinterpret_cast<uintptr_t>(box);
    visit.arg2 = reinterpret_cast<uintptr_t>(&FaceBox);
    if (OmDocGrpMsgIdx(JgOm, Bin(), old.faceGrp, &visit) != 0) return 1;
    // The same message serves both groups; only the callback changes, so the edges are merged into
    // the box the faces have already widened.
    visit.arg2 = reinterpret_cast<uintptr_t>(&EdgeBox);
    if (OmDocGrpMsgIdx(JgOm, Bin(), old.edgeGrp, &visit) != 0) return 1;
    double sphere[4] = {};
    // Reorders from pairs per axis to the low corner, then the high one: {0, 4, 1, 3, 0, 2}
    // becomes {0, 1, 0, 4, 3, 2}.
    const double corners[6] = {box[0], box[2], box[4], box[1], box[3], box[5]};
    if (diDispGetSphere(corners, sphere) != 0) return 1;
    // The sphere is stored in floats: compared as it would be stored.
    for (double& v : sphere) v = static_cast<float>(v);
    // Without the rounding above, 0.1 would differ from its stored float by about 1.5e-9, more
    // than kTolPointTight, and an unchanged shape could be marked changed on each call.
    const double oldSphere[4] = {old.sphere[0], old.sphere[1], old.sphere[2], old.sphere[3]};
    if (JkBndBoxSame(3, box, old.box, kTolPointTight) && diSphereSame(sphere, oldSphere, kTolPointTight)) return 0;
    if (!Touch(shape)) return 1;
    // The record is fetched again after Touch; r from the start of the function is not used for
    // writing.
    R* w = Rec<R>(shape);
    std::copy(box, box + 6, w->box);
    for (int k = 0; k < 4; ++k) w->sphere[k] = static_cast<float>(sphere[k]);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispShapeUpdBox");
  }
}

void CdDispShapeClassSetup() {
  OmReviseSet(kCls, NoRevise, kCdDispShapeRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, NetPass>);
  OmMethodSet(kCls, kOmMethodClassName, Guarded<R, ClassName<kMsgClass>>);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Property>);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, AddTo>);
  OmMethodSet(kCls, kOmMethodName, Guarded<R, Naming>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  // Adds the draw, pick and find-name handlers, which are kept with the drawing code, so this one
  // call registers the whole class.
  CdDispShapeDrawSetup();
}
