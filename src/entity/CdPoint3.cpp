// The point object (class 64): create, read and change it, upgrade older
// records, and answer the common messages.
#include "entity/CdPoint3.h"

#include <cstring>

#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdPointDisp.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPoint3;
constexpr int kSizeRev0 = 32;
constexpr int kSizeRev1 = 40;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr uint8_t kStateConstruction = 253;
constexpr int kBoxAllObjects = 4;   // a box request that takes hidden points too
constexpr int kMsgClassName = 160;  // "Point"
constexpr int kVarConstruction = 75;
constexpr int kVar78 = 78;
constexpr int kStrchMove = 0;
constexpr int kStrchTo = -10;
constexpr int kPickTable = 2;  // the pick record's table of pickable classes
constexpr uint16_t kColorOnlyRead = 256;

// A point type the display has no marker for shows as the plain marker.
uint8_t CreateType(uint8_t type) { return type == 8 || type == 9 || type == 10 || type > 18 ? kTypeFallback : type; }

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPoint3 method 0");
  *size = h->obj->revision == 0 ? kSizeRev0 : h->obj->revision == 1 ? kSizeRev1 : kSize;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->ftr) != 0) return 1;
  if (OmUidMap(&Rec<R>(h)->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec<R>(h);
  return CdPointDraw(h, msg, r->p, 3, &r->at, r->layer);
}

int ClassName3(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// The pick drawing: a hidden point is not picked (unless it is an external
// reference's while those show, or blanked points may be picked), nor while
// points are not pickable; otherwise the point goes on the pick path, is
// drawn through the display's marker entry in pick mode, and a hit stores
// the point and the display's matrix and offers the object to the pick.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPoint3 method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[kCdPoint3Class]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  PickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  DiMarkerRec m = CdPointMarker3(r.p, r.at);
  m.flag = 1;
  const DiColor c = JgColorEnv.color[r.at.color % 32];
  m.rgb[0] = c.r;
  m.rgb[1] = c.g;
  m.rgb[2] = c.b;
  int st = 0;
  if (pv->fn.marker && pv->fn.marker(&m) != 0) {
    for (int k = 0; k < 3; ++k) rec->pnt[k] = r.p[k];
    rec->pntSet = 1;
    rec->mat = pv->curMat;
    int answer = 0;
    st = CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    if (st == 0) st = answer;
  }
  return st;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPoint3 method 27");
  const bool known = *code == -kVarConstruction || *code == -kVar78 || *code == kVar78;
  if (known && !value) return DbErrLog(kDbErrNullArg, "CdPoint3 method 27");
  switch (*code) {
    case -kVarConstruction: *value = Rec<R>(h)->at.last == kStateConstruction ? 1 : 0; return 0;
    case -kVar78: *value = Rec<R>(h)->var78; return 0;
    case kVar78:
      if (*value == Rec<R>(h)->var78) return 0;
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->var78 = *value;
      return 0;
    default: *code = 0; return 0;
  }
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "P%d", h->idx) : 0;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPoint3 method 35");
  if (g->dir == kJsObjGenAtRead) {
    AttributesRead<R>(h, g);
    if (g->colorOnly) {
      g->colorMode = kColorOnlyRead;
      g->extra = Rec<R>(h)->at.last;
    }
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire && g->colorOnly) r->at.color = g->wire.color;
  AttributesWrite(r, g);
  return 0;
}

// The stored feature, else the feature found through the point's label.
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdPoint3 method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  if (Rec<R>(h)->ftr >= 1) {
    *out = Rec<R>(h)->ftr;
    return 0;
  }
  *out = -1;
  return CdObjLblHasFtrIdx(h, msg);
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdPoint3 method 68");
  const int32_t f = *ftr;
  if (f == Rec<R>(h)->ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = f;
  return 0;
}

// Limits: without a box to apply, the degenerate box of the point; with one
// (minimum and maximum per axis), each coordinate is written from the
// minimum and then from the maximum, so the maximum corner remains.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* apply = reinterpret_cast<const double*>(msg->arg1);
  if (!apply) {
    auto* box = reinterpret_cast<double*>(msg->arg2);
    if (!box) return DbErrLog(kDbErrNullArg, "CdPoint3 method 62");
    for (int k = 0; k < 3; ++k) box[2 * k] = box[2 * k + 1] = Rec<R>(h)->p[k];
    return 0;
  }
  const double corner[3] = {apply[1], apply[3], apply[5]};
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec<R>(h)->p, corner, sizeof(corner));
  return 0;
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  if (!box) return DbErrLog(kDbErrNullArg, "CdPoint3 method 73");
  const R* r = Rec<R>(h);
  if (static_cast<int8_t>(r->at.last) < 0 && !(option && *option == kBoxAllObjects)) return 0;
  const JsPoint pt{r->p[0], r->p[1], r->p[2]};
  return JkBndBoxMrg2(3, box, &pt);
}

}  // namespace

int CdPoint3Create(const double p[3], const JsWireAt* at, JsObjHandle* out) {
  if (!p || !out) return DbErrLog(kDbErrNullArg, "CdPoint3Create");
  R r{};
  std::memcpy(r.p, p, sizeof(r.p));
  r.at = at ? *at : JgCdPntAt;
  r.at.lineType = CreateType(r.at.lineType);
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  r.ftr = -1;
  return AddRecord(kCdPoint3Class, kCdPoint3Revision, &r, kSize, out);
}

int CdPoint3GetPnt(JsObjHandle* h, double out[3]) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdPoint3GetPnt");
  if (OmBinObjCheck(ActiveBin(), h, kCdPoint3Class) != 0) return DbErrLog(kDbErrBadArg, "CdPoint3GetPnt: not a point");
  std::memcpy(out, Rec<R>(h)->p, sizeof(Rec<R>(h)->p));
  return 0;
}

int CdPoint3SetPnt(JsObjHandle* h, const double p[3]) {
  if (!h || !p) return DbErrLog(kDbErrNullArg, "CdPoint3SetPnt");
  const double q[3] = {p[0], p[1], p[2]};
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdPoint3Class) != 0) return 1;
  std::memcpy(Rec<R>(h)->p, q, sizeof(q));
  return 0;
}

int CdPoint3Strch(JsObjHandle* h, const JsCdStrch* req) {
  if (!h || !req) return DbErrLog(kDbErrNullArg, "CdPoint3Strch");
  const JsCdStrch q = *req;
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdPoint3Class) != 0) return 1;
  double* p = Rec<R>(h)->p;
  if (q.mode == kStrchMove && q.flag != 0) {
    for (int k = 0; k < 3; ++k) p[k] += q.v[k];
  } else if (q.mode == kStrchTo) {
    for (int k = 0; k < 3; ++k) p[k] = q.v[k];
  }
  return 0;
}

int CdPntToPntArr3(JsObjHandle* h, JsCdPntArr* arr) {
  if (!h || !arr) return DbErrLog(kDbErrNullArg, "CdPntToPntArr3");
  if (arr->dim != 2 && arr->dim != 3) return DbErrLog(kDbErrBadArg, "CdPntToPntArr3: dimension");
  if (OmBinObjCheck(ActiveBin(), h, kCdPoint3Class) != 0) return DbErrLog(kDbErrBadArg, "CdPntToPntArr3: not a point");
  double* pts = nullptr;
  if (JkMemAlloc(static_cast<size_t>(arr->dim) * sizeof(double), &pts) != 0) return 1;
  std::memcpy(pts, Rec<R>(h)->p, static_cast<size_t>(arr->dim) * sizeof(double));
  arr->pts = pts;
  arr->count = 1;
  return 0;
}

int CdPoint3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPoint3Revise");
  const int rev = head->revision;
  if (rev >= kCdPoint3Revision) return 0;
  return Revise<R>(head, rev == 0 ? kSizeRev0 : kSizeRev1, kCdPoint3Revision, [rev](R& r) {
    if (rev == 0) r.ftr = -1;
    OmUid(&r.uid);
  });
}

void CdPoint3ClassSetup() {
  constexpr int c = kCdPoint3Class;
  OmReviseSet(c, CdPoint3Revise, kCdPoint3Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName3);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, 3>>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, 3, kCdPoint3Class>>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform<R, 3>>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode<R>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
}
