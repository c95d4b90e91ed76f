// The operations built on a part traversal: explicit features, the hole
// test, the dimension and view look-ups, the assembly object update, the
// facet update and the edge tolerance reset.
#include <cstring>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdObjName.h"
#include "access/IntScope.h"
#include "annot/CdDim.h"
#include "base/ApBase.h"
#include "entity/CdVertex.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdEdge.h"
#include "part/CdFaceFacet.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartTrav.h"
#include "assembly/CdAlign.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr int kAppFnBusy = 47;       // the application base's busy query
constexpr int kAppFnProgress = 48;   // its progress report
constexpr int kMsgFacetsDone = 795;  // the text of the facet update's report

// A message-11 record with the callback and its data.
JsObjMsg Trav(void* data, JfOmTravCb cb) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(data);
  m.arg2 = reinterpret_cast<uintptr_t>(cb);
  return m;
}

// The dimension look-up of CdPartFtrDimGet.
struct DimFind {
  int id;     // the feature whose parameter the dimension shows
  int key;    // the parameter's number
  int found;  // the dimension found, -1 none
};
int DimCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* f = reinterpret_cast<DimFind*>(msg->arg1);
  if (CdDimFtrMatch(h, f->id, f->key) != 1) return 0;
  f->found = h->idx;
  return kOmTravStop;
}

// The view look-up of CdPartGetView: the name travels as a copy.
struct ViewFind {
  char name[kCdViewNameMax];  // the name sought
  JsObjHandle found;          // the view found, {-1} none
};
int ViewCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* f = reinterpret_cast<ViewFind*>(msg->arg1);
  JsOmName name{};
  if (CdObjGetName(h, &name) != 0 || OmNameGet(&name) != std::string(f->name)) return 0;
  f->found = *h;
  return kOmTravStop;
}

// Each face of the walk goes over to the triangle-strip model.
int TriVtx2Cb(JsObjHandle* face, JsObjMsg*) { return CdFaceTriVtx2(face, 0); }

int SuppUpdCb(JsObjHandle* h, JsObjMsg*) {
  const int cls = OmBinObjClass(ActiveBin(), h);
  if (cls == kCdClsComp) {
    if (!JgCdPartSvcCalls.compSuppUpd) return NoService("CdCompEqFlagUpd");
    return JgCdPartSvcCalls.compSuppUpd(h);
  }
  if (cls == kCdClsAlign) {
    return CdAlignEvalValue(h);
  }
  return 0;
}

// Edges forget their tolerance and continuity, vertices their tolerance.
int TolResetCb(JsObjHandle* h, JsObjMsg*) {
  const int cls = OmBinObjClass(ActiveBin(), h);
  if (cls != kCdClsEdge && cls != kCdClsVertex) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (cls == kCdClsEdge && h->obj->size >= static_cast<int>(sizeof(JsCdEdge))) {
    auto* e = static_cast<JsCdEdge*>(h->obj->record);
    e->tol = -1.0;
    e->cont = -1;
  } else if (cls == kCdClsVertex && h->obj->size >= static_cast<int>(sizeof(JsCdVertex))) {
    static_cast<JsCdVertex*>(h->obj->record)->tol = -1.0;
  }
  return 0;
}

}  // namespace

int CdPartExplicitFeatures(JsObjHandle* part, JsOmList* list) {
  if (!part || !list) return DbErrLog(kDbErrNullArg, "CdPartExplicitFeatures");
  JsObjMsg m = Trav(list, CdPartExplicitFtrCb);
  return CdPartTravHist(part, &m);
}

int CdPartHasHoleOrThread(JsObjHandle* part) {
  if (!part || !ActiveBin() || !RecQuiet(ActiveBin(), part)) return 0;
  int flag = 0;
  JsObjMsg m = Trav(&flag, CdPartHoleOrThreadCb);
  for (auto walk : {CdPartTravHoles, CdPartTravHist, CdPartTravHistFtr}) {
    walk(part, &m);
    if (flag) return 1;
  }
  JsObjHandle backup{-1, nullptr, 0};
  if (CdPartHasExplicitDataFtr(part, &backup) == 1 && backup.idx >= 1) {
    OmDocNetMsg(JgOm, ActiveBin(), &backup, &m);
    if (flag) return 1;
  }
  CdPartTravFaces(part, &m);
  return flag ? 1 : 0;
}

int CdPartFtrDimGet(JsObjHandle* part, int id, int key, int* out) {
  DimFind f{id, key, -1};
  JsObjMsg m = Trav(&f, DimCb);
  CdPartTravDim(part, &m);
  if (out && f.found >= 1) *out = f.found;
  return f.found;
}

int CdPartGetView(JsObjHandle* part, const char* name, JsObjHandle* outHandle) {
  if (!outHandle || !name) return DbErrLog(kDbErrNullArg, "CdPartGetView");
  *outHandle = JsObjHandle{-1, nullptr, 0};
  if (strnlen(name, kCdViewNameMax) >= static_cast<size_t>(kCdViewNameMax))
    return DbErrLog(kDbErrBadArg, "CdPartGetView: a view name of 256 characters or more");
  ViewFind f{};
  std::memcpy(f.name, name, std::strlen(name) + 1);
  f.found = JsObjHandle{-1, nullptr, 0};
  JsObjMsg m = Trav(&f, ViewCb);
  if (CdPartTravViews(part, &m) > 0) return 1;
  *outHandle = f.found;
  return 0;
}

int CdPartAsmObjSuppUpd(JsObjHandle* part) {
  JsObjMsg m = Trav(nullptr, SuppUpdCb);
  return CdPartTravComp(part, &m);
}

int CdPartFctUpdate(JsObjHandle* part) {
  if (ApBaseFunc busy = ApBaseGetFunction(ApBase(kAppFnBusy)))
    if (ApBaseCast<int()>(busy)() != 0) return 0;
  JsObjMsg m = Trav(nullptr, TriVtx2Cb);
  const int st = CdPartTravFaces(part, &m);
  if (ApBaseFunc report = ApBaseGetFunction(ApBase(kAppFnProgress))) {
    const char* text = JkMsg(JkDbMsgID(), kMsgFacetsDone);
    ApBaseCast<void(int, const char*)>(report)(st, text ? text : "");
  }
  return st;
}

int CdPartEdgeTolReset(JsObjHandle* part) {
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartEdgeTolReset");
  if (!RecErr(ActiveBin(), part)) return 1;
  if (static_cast<const JsCdPart*>(part->obj->record)->byte1101 >= 2) return 0;
  int st = 0;
  {
    IntScope own(JgIgnoreAssemblyOwnData, 1);
    JsObjMsg m = Trav(nullptr, TolResetCb);
    st = OmDocNetMsg(JgOm, ActiveBin(), part, &m);
  }
  if (st != 0) return st;
  JsCdPart* r = Touch(part);
  if (!r) return 1;
  r->byte1101 = 2;
  return 0;
}
