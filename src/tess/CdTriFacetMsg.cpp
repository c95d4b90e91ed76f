// The message handlers of the triangle facet object (class 66): the draw,
// the pick pass, the snap with its shaded triangle test, the dump, the
// unique id after a copy, the class name, the vertex inquiry and the
// transform; and their registration.
#include <cstring>

#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "settings/CdPrt.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriFacetInt.h"
#include "tess/FctObjDraw.h"
#include "tess/FctObjMsg.h"

using namespace Halvern::Tarvo::Db::FctObj;

namespace {

int Parse(JsObjHandle* h, FacetView* v) { return FacetParse(Floats(h), FloatCount(h), h->obj->revision, v); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgFacetClass), h->idx);
  FacetView v;
  if (Parse(h, &v) != 0) return 1;
  CdPrtVal(msg, Label(kMsgTolerance), v.a[v.body - 8]);
  double box[6];
  BoxToPairs(v.a + v.body - 7, box);
  CdPrtLim3(msg, box);
  CdPrtInt(msg, Label(v.kind >= kCdFctKindStrips ? kMsgStrips : kMsgTriangles), v.count);
  CdPrtInt(msg, Label(kMsgVertices), v.nVtx);
  return 0;
}

// Method 2: the copy takes its own unique id (current form only).
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (FloatCount(h) < 4 || Floats(h)[0] != kCdFctFormCurrent) return 0;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  JsUid uid;
  std::memcpy(&uid, Floats(h) + 1, sizeof uid);
  if (OmUidMap(&uid) != 0) return 1;
  std::memcpy(Floats(h) + 1, &uid, sizeof uid);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgFacetClass); }

int Vertex(JsObjHandle* h, JsObjMsg* msg) {
  FacetView v;
  if (Parse(h, &v) != 0) return VertexAnswer(msg, nullptr, 0);
  return VertexAnswer(msg, v.pts, v.nVtx);
}

// The object's facet header: 1 (logged) for an array not well formed; 0
// with an empty header for an object without indices. Kinds that keep
// other vertex data than normals after the points draw flat.
int Header(JsObjHandle* h, const char* what, JsCdFacetHdr* hdr) {
  *hdr = JsCdFacetHdr{};
  FacetView v;
  if (Parse(h, &v) != 0) return DbErrLog(kDbErrBadArg, what);
  if (v.nIdx < 1) return 0;
  int kind20 = 0;
  if (CdTriInqHdr(h, &kind20, hdr) != 0) return DbErrLog(kDbErrNoMemory, what);
  if (!KindHasNormals(v.kind)) hdr->nrm = nullptr;
  return 0;
}

// Messages 6, 114 and 117: nothing while the display shows no faces or the
// owning face's vertex buffer draws it; else the header through the
// display's facet entry.
int Draw(JsObjHandle* h, JsObjMsg*) {
  if (FacetsHidden()) return 0;
  if (h->obj->bin && h->obj->owner >= 1 && diVBOFaceDB_Draw(h->obj->bin->id, h->obj->owner) != 0) return 0;
  JsCdFacetHdr hdr;
  if (Header(h, "facet draw", &hdr) != 0) return 1;
  const int st = hdr.idx ? HdrDraw(h, hdr) : 0;
  CdFctHdrFree(&hdr);
  return st;
}

// Message 25: the pick pass over the header.
int PickPass(JsObjHandle* h, JsObjMsg* msg) {
  JsCdFacetHdr hdr;
  if (Header(h, "facet method 25", &hdr) != 0) return 1;
  const int st = hdr.idx ? HdrPick(h, msg, hdr) : 0;
  CdFctHdrFree(&hdr);
  return st;
}

// Message 28: the nearest vertex, and in shaded display the triangle under
// the pick ray.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  FacetView v;
  if (Parse(h, &v) != 0) return VertexPick(msg, nullptr, 0);
  if (v.nIdx < 1) return VertexPick(msg, v.pts, v.nVtx);
  JsCdFacetHdr hdr;
  if (Header(h, "facet method 28", &hdr) != 0) return 1;
  const int st = HdrSnap(msg, hdr);
  CdFctHdrFree(&hdr);
  return st;
}

// Method 77: arg1 the matrix. Marked changed with undo, the box, every point
// and every normal transformed; the owning face's vertex buffer dropped.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "facet method 77");
  {
    FacetView v;
    if (Parse(h, &v) != 0) return DbErrLog(kDbErrBadArg, "facet method 77");
  }
  if (TouchForXform(h) != 0) return 1;
  FacetView v;
  if (Parse(h, &v) != 0) return 1;
  float* a = Floats(h);
  XformStoredBox(mat, a + v.body - 7);
  float* pts = a + (v.pts - v.a);
  float* nrm = v.hasNormals ? a + (v.nrm - v.a) : nullptr;
  XformVertices(mat, v.nVtx, pts, nrm);
  DropOwnerVbo(h);
  return 0;
}

}  // namespace

void CdClass66Setup() {
  constexpr int c = kCdTriFacetClass;
  OmIoSet(c, OmFloatIo);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<Vertex>);
  OmMethodSet(c, kOmMethodSnap, Guarded<Pick>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(c, m, Guarded<Draw>);
  OmMethodSet(c, kOmMethodPick, Guarded<PickPass>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
}
