// The part extra object (class 454): its creation, the message to its five
// groups, the walks over its display dimensions, display shapes and markup
// comments, and the builds of its face and edge vertex buffers.
#include "part/CdPartExtra.h"

#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/CdDispShape.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdBrepInt.h"
#include "part/CdPartExtraInt.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;

namespace {

using Halvern::Tarvo::Db::PartState::ActiveBin;

// The members of a group, freed when the list goes.
struct Members {
  int count = 0;
  int* idx = nullptr;
  ~Members() { JkMemFree(&idx); }
  int Of(int group) { return Brep::GroupList(group, &count, &idx); }
};

// Each display shape (class 456) of the extra's display-shape group, in ring
// order, goes to each(shape): the first non-zero answer; the user's escape
// ends the walk with kCdPartExtraEscaped. The manager's ring walk ends at the
// start and stops a ring that never comes back to it (1).
template <class F>
int ShapeRing(int extra, const char* op, F each) {
  if (extra < 1) return 0;
  JsObjHandle x{extra, nullptr, 0};
  const JsCdPartExtra* r = PartExtraRec(&x);
  if (!r) return 1;
  Members m;
  if (m.Of(r->dispShapes) != 0) return 1;
  for (int k = 0; k < m.count; ++k) {
    if (Brep::EscPoll()) return kCdPartExtraEscaped;
    JsObjHandle shape{m.idx[k], nullptr, 0};
    if (OmUpdHandle(&shape) != 0) return DbErrLog(kDbErrBadArg, op);
    if (OmBinObjClass(ActiveBin(), &shape) != kCdClsDispShape) continue;
    if (int st = each(&shape)) return st;
  }
  return 0;
}

using ShapeTrav = int (*)(JsObjHandle*, JsObjMsg*);

// The message to the faces or edges of every display shape.
int ShapesTrav(int extra, JsObjMsg* msg, ShapeTrav trav, const char* op) {
  return ShapeRing(extra, op, [&](JsObjHandle* shape) { return trav(shape, msg); });
}

// A build: a visit (message 11) whose callback adds one face or edge goes
// to the faces or edges of every display shape, naming the shape.
int Build(int extra, ShapeTrav trav, int (*add)(JsObjHandle*, JsObjMsg*), const char* op) {
  JsObjMsg visit;
  JsObjMsgInit(&visit, kOmMethodTrav);
  visit.arg2 = reinterpret_cast<uintptr_t>(add);
  return ShapeRing(extra, op, [&](JsObjHandle* shape) {
    visit.arg1 = static_cast<uintptr_t>(shape->idx);
    return trav(shape, &visit);
  });
}

// The group of one field of the extra at index gets the message.
int OneGroup(int extra, JsObjMsg* msg, int32_t JsCdPartExtra::*field) {
  if (extra < 1) return 0;
  JsObjHandle x{extra, nullptr, 0};
  const JsCdPartExtra* r = PartExtraRec(&x);
  if (!r) return 1;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r->*field, msg);
}

}  // namespace

const JsCdPartExtra* PartExtraRec(JsObjHandle* h) {
  if (!h || OmBinObjClassErr(ActiveBin(), h, kCdClsPartExtra) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdPartExtra))) return nullptr;
  return static_cast<const JsCdPartExtra*>(h->obj->record);
}

int PartExtraGroups(const JsCdPartExtra& r, JsObjMsg* msg, std::initializer_list<int32_t JsCdPartExtra::*> fields) {
  for (int32_t JsCdPartExtra::*f : fields)
    if (int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.*f, msg)) return st;
  return 0;
}

int CdPartExtraCreate(JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartExtraCreate");
  try {
    JsCdPartExtra r{};
    r.measures = r.markups = r.dispShapes = r.dispDims = r.spare20 = r.spare24 = -1;
    r.dispTex = 0;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(r));
    head.classWord = OmClassWord(kCdClsPartExtra, kCdPartExtraRevision);
    *out = JsObjHandle{-1, nullptr, 0};
    return OmDocObjAdd(JgOm, ActiveBin(), &head, out);
  } catch (...) {
    return DbErrCaught("CdPartExtraCreate");
  }
}

int CdPartExtraGrpMsg(JsObjHandle* extra, JsObjMsg* msg) {
  if (!extra || !msg) return DbErrLog(kDbErrNullArg, "CdPartExtraGrpMsg");
  const JsCdPartExtra* r = PartExtraRec(extra);
  if (!r) return 1;
  return PartExtraGroups(*r, msg, kCdPartExtraAllGroups);
}

int CdPartExtraTravDispDims(int extra, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartExtraTravDispDims");
  return OneGroup(extra, msg, &JsCdPartExtra::dispDims);
}

int CdPartExtraTravDispShapes(int extra, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartExtraTravDispShapes");
  return OneGroup(extra, msg, &JsCdPartExtra::dispShapes);
}

int CdPartExtraTravDispFaces(int extra, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartExtraTravDispFaces");
  return ShapesTrav(extra, msg, CdDispShapeTravFaces,
                    "CdPartExtraTravDispFaces: a display shape that cannot be reached");
}

int CdPartExtraTravDispEdges(int extra, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartExtraTravDispEdges");
  return ShapesTrav(extra, msg, CdDispShapeTravEdges,
                    "CdPartExtraTravDispEdges: a display shape that cannot be reached");
}

int CdPartExtraTravMarkup(int extra, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdPartExtraTravMarkup");
  if (extra < 1) return 0;
  JsObjHandle x{extra, nullptr, 0};
  const JsCdPartExtra* r = PartExtraRec(&x);
  if (!r) return 1;
  Members comments;
  if (comments.Of(r->markups) != 0) return 1;
  for (int k = 0; k < comments.count; ++k) {
    int32_t group = -1;
    Members markups;
    if (CdObjVarGetIdx(comments.idx[k], kCdMarkupCmtVarMarkups, &group) != 0 || markups.Of(group) != 0) return 1;
    for (int j = 0; j < markups.count; ++j) {
      int32_t target = -1;
      if (CdObjVarGetIdx(markups.idx[j], kCdMarkupVarGroup, &target) != 0) return 1;
      if (OmDocGrpMsgIdx(JgOm, ActiveBin(), target, msg) != 0) return 1;
    }
  }
  return 0;
}

int CdPartExtraVboBuildFaces(int extra) {
  return Build(extra, CdDispShapeTravFaces, CdDispFaceVBOAddFace,
               "CdPartExtraVboBuildFaces: a display shape that cannot be reached");
}

int CdPartExtraVboBuildEdges(int extra) {
  return Build(extra, CdDispShapeTravEdges, CdDispEdgeVBOAddEdge,
               "CdPartExtraVboBuildEdges: a display shape that cannot be reached");
}
