// The polyline object (class 59): create it with its coordinate array,
// upgrade older records, and answer its messages.
#include "curve/CdPline.h"

#include <climits>
#include <cstring>
#include <vector>

#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "curve/CdLineMsg.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdPickPnt.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPline;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 2790;  // "Polyline"
constexpr int kVarConstruct = 9;
constexpr int kVarIsConstruction = 75;
constexpr int kVarNet = 251;
constexpr uint8_t kModeConstruction = 253;
constexpr uint8_t kPrecFloat = 1;
constexpr uint8_t kPrecDouble = 2;

// The coordinate array of a polyline, locked for the length of one read:
// its values of the precision the array's class gives. Usable only when the
// array holds the dim x count values the record promises.
class Coords {
 public:
  explicit Coords(const R& r) : bin_(ActiveBin()) {
    if (r.arr < 1 || r.count < 1 || (r.dim != 2 && r.dim != 3)) return;
    if (OmBinObjGet(bin_, r.arr, &h_) != 0 || !h_.obj || !h_.obj->record) return;
    single_ = h_.obj->classId == kOmClassFloat;
    const size_t need =
        static_cast<size_t>(r.dim) * static_cast<size_t>(r.count) * (single_ ? sizeof(float) : sizeof(double));
    if (h_.obj->size < 0 || static_cast<size_t>(h_.obj->size) < need) return;
    if (OmBinObjLock(bin_, &h_, &saved_) != 0) return;
    locked_ = true;
  }
  ~Coords() {
    if (locked_) OmBinObjUnLock(bin_, &h_, &saved_);
  }
  Coords(const Coords&) = delete;
  Coords& operator=(const Coords&) = delete;

  bool ok() const { return locked_; }
  bool single() const { return single_; }
  uint8_t precision() const { return single_ ? kPrecFloat : kPrecDouble; }
  const void* values() const { return h_.obj->record; }
  // Coordinate k of point i as a double.
  double at(int dim, int i, int k) const {
    const size_t n = static_cast<size_t>(i) * static_cast<size_t>(dim) + static_cast<size_t>(k);
    return single_ ? static_cast<const float*>(values())[n] : static_cast<const double*>(values())[n];
  }

 private:
  JsObjBin* bin_;
  JsObjHandle h_{-1, nullptr, 0};
  int saved_ = 0;
  bool single_ = false;
  bool locked_ = false;
};

// The display record of the polyline: its precision, count, box corners
// and values.
DiPlineRec PlineRec(const R& r, const Coords& c) {
  DiPlineRec rec{};
  rec.flag = LineMsg::kPlineFlag;
  rec.precision = c.precision();
  rec.count = r.count;
  for (int k = 0; k < 3; ++k) {
    rec.boxMin[k] = k < r.dim ? static_cast<float>(r.box[2 * k]) : 0.0f;
    rec.boxMax[k] = k < r.dim ? static_cast<float>(r.box[2 * k + 1]) : 0.0f;
  }
  rec.points = c.values();
  return rec;
}

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPline method 0");
  *size = h->obj->revision < kCdPlineRevision ? kCdPlineSizeRev1 : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, "points", r.count);
  CdPrtLayer(msg, r.layer);
  CdPrtInt(msg, "dependency", r.dep);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->arr) != 0 || OmIdxMap(&Rec<R>(h)->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int arr = Rec<R>(h)->arr, net = Rec<R>(h)->net;
  if (arr >= 1) {
    if (const int st = OmNetMsgIdx(arr, msg); st != 0) return st;
  }
  return net >= 1 ? OmNetMsgIdx(net, msg) : 0;
}

// Methods 6 and 117: pen, forward, then the points through the vertex
// buffer under the object's name (3D), the 2D point-list entry (2D drawing
// form) or the 2D or 3D polyline entry.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  LineMsg::HighLightScope hi(pv, h->idx);
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  const Coords c(r);
  if (!c.ok()) return DbErrLog(kDbErrBadArg, "CdPline draw: the coordinate array is missing or short");
  const DiPlineRec rec = PlineRec(r, c);
  if (!pv) return 0;
  if (r.dim == 3) {
    // The buffer's draw answers 1 when it drew.
    if (diVBOPline_Draw(LineMsg::VboName(h)) != 0) return 0;
    if (pv->fn.polyline) pv->fn.polyline(h->idx, &rec);
  } else if (r.form2d) {
    if (pv->fn.pointList2) pv->fn.pointList2(h->idx, &rec);
  } else if (pv->fn.polyline2) {
    pv->fn.polyline2(h->idx, &rec);
  }
  return 0;
}

// Method 25: the points offered to the 2D or 3D polyline entry in picking
// mode. On a hit a 3D polyline gives the hit segment's ends as the pick
// point (a segment number outside the polyline gives none) and a 2D one
// its projected point; then the context's callback answers.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPline method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[LineMsg::kPickTable] : nullptr;
  if (!pickable || !pickable[kCdPlineClass]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const Coords c(r);
  if (!c.ok()) return DbErrLog(kDbErrBadArg, "CdPline pick: the coordinate array is missing or short");
  const DiPlineRec pl = PlineRec(r, c);
  auto fn = r.dim == 3 ? pv->fn.polyline : pv->fn.polyline2;
  bool hit = fn && fn(h->idx, &pl) != 0;
  if (!hit) hit = CounterHit(rec, pv, c0, c1);
  if (!hit) return 0;
  if (r.dim == 3 && rec->wantPnt) {
    // The display numbers the hit segment from 1: segment s joins points
    // s - 1 and s.
    const int s = pv->pickSegment - 1;
    if (s >= 0 && s < r.count - 1) {
      double p0[3], p1[3];
      for (int k = 0; k < 3; ++k) {
        p0[k] = c.at(3, s, k);
        p1[k] = c.at(3, s + 1, k);
      }
      CdPickPntOnLine(p0, p1, rec);
    }
  } else if (r.dim == 2 && rec->wantProjPnt) {
    CdPickProjPntVu(&JgIdentMat3, rec);
  }
  return rec->test ? rec->test(h, msg) : 0;
}

// Methods 28, 90, 92, 102: the stored point nearest the cursor, its number
// and the pick depth into the context, with the current view.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPline snap");
  const R r = *Rec<R>(h);
  const Coords c(r);
  if (!c.ok()) return DbErrLog(kDbErrBadArg, "CdPline snap: the coordinate array is missing or short");
  int n = 0;
  if (c.single()) {
    float best[3] = {};
    n = diInqClosestPoint(rec->devPnt, static_cast<const float*>(c.values()), r.dim, 0, r.count, best);
  } else {
    double best[3] = {};
    n = diInqClosestPoint(rec->devPnt, static_cast<const double*>(c.values()), r.dim, 0, r.count, best);
  }
  rec->snap[0] = static_cast<float>(n);
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Method 30: point i (0 <= i < count) as doubles, two or three by the
// dimension; any other number is answered with -1.
int KeyPoint(JsObjHandle* h, JsObjMsg* msg) {
  auto* number = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!number || !point) return DbErrLog(kDbErrNullArg, "CdPline method 30");
  const R r = *Rec<R>(h);
  const int i = *number;
  if (i < 0 || i >= r.count) {
    *number = -1;
    return 0;
  }
  const Coords c(r);
  if (!c.ok()) return DbErrLog(kDbErrBadArg, "CdPline method 30: the coordinate array is missing or short");
  for (int k = 0; k < r.dim; ++k) point[k] = c.at(r.dim, i, k);
  return 0;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPline method 35");
  return LookAttributes<R>(h, g, false);
}

// Variables 9 (construction flag), 75 (drawn as construction, read only)
// and 251 (the net). Storing the net the polyline already has changes
// nothing: deleting the present net first would delete the net being
// stored.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPline method 27");
  const int n = *code;
  const bool get = n < 0;
  const int v = get ? -n : n;
  if (v != kVarConstruct && v != kVarNet && !(get && v == kVarIsConstruction)) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdPline method 27");
  R* r = Rec<R>(h);
  if (get) {
    *value = v == kVarConstruct ? r->construct : v == kVarNet ? r->net : (r->at.last == kModeConstruction ? 1 : 0);
    return 0;
  }
  if (v == kVarConstruct) {
    const uint8_t flag = *value != 0 ? 1 : 0;
    if (flag == r->construct) return 0;
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->construct = flag;
    return 0;
  }
  const int32_t net = *value;
  if (net == r->net) return 0;
  if (Touch(h) != 0) return 1;
  int32_t old = Rec<R>(h)->net;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->net = net;
  return 0;
}

int Dimension(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPline method 54");
  *out = Rec<R>(h)->dim;
  return 0;
}

// Method 62: a box in argument 1 is stored; else the stored box goes to
// argument 2.
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* in = reinterpret_cast<const double*>(msg->arg1)) {
    if (Touch(h) != 0) return 1;
    std::memcpy(Rec<R>(h)->box, in, sizeof(R::box));
    return 0;
  }
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPline method 62");
  std::memcpy(out, Rec<R>(h)->box, sizeof(R::box));
  return 0;
}

// Method 77: the box and every stored point placed by the transform of
// argument 1, the cached vertex buffer dropped. Both objects are touched
// before anything changes, so a failed touch leaves them as they were.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdPline method 77");
  if (Touch(h) != 0) return 1;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  JsObjHandle a{-1, nullptr, 0};
  if (r.arr < 1 || OmBinObjGet(ActiveBin(), r.arr, &a) != 0 || !a.obj || !a.obj->record) {
    return DbErrLog(kDbErrBadArg, "CdPline method 77: no coordinate array");
  }
  const bool single = a.obj->classId == kOmClassFloat;
  const size_t need =
      static_cast<size_t>(r.dim) * static_cast<size_t>(r.count) * (single ? sizeof(float) : sizeof(double));
  if ((r.dim != 2 && r.dim != 3) || r.count < 0 || a.obj->size < 0 || static_cast<size_t>(a.obj->size) < need) {
    return DbErrLog(kDbErrBadArg, "CdPline method 77: the coordinate array is short");
  }
  if (Touch(&a) != 0) return 1;
  if (OmUpdHandle(h) != 0 || OmUpdHandle(&a) != 0) return 1;
  CdXformBox(mat, Rec<R>(h)->box);
  diVBOPline_Delete(LineMsg::VboName(h));
  if (single) {
    auto* v = static_cast<float*>(a.obj->record);
    JsMat3 copy = *mat;
    for (int i = 0; i < r.count; ++i) {
      float* p = v + static_cast<size_t>(i) * static_cast<size_t>(r.dim);
      if (r.dim == 2) {
        const float in[2] = {p[0], p[1]};
        diXformPt2(&copy, in, p);
      } else {
        CdXformPntF(mat, p);
      }
    }
  } else {
    auto* v = static_cast<double*>(a.obj->record);
    for (int i = 0; i < r.count; ++i) {
      double* p = v + static_cast<size_t>(i) * static_cast<size_t>(r.dim);
      if (r.dim == 2) {
        CdXformPnt2(mat, p);
      } else {
        CdXformPnt(mat, p);
      }
    }
  }
  return 0;
}

// Method 101: drop the cached vertex buffer.
int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdPlineClass) diVBOPline_Delete(LineMsg::VboName(h));
  return 0;
}

// Method 22: the coordinate array first, then the polyline with its net.
int Delete(JsObjHandle* h, JsObjMsg* msg) {
  const int arr = Rec<R>(h)->arr;
  if (arr >= 1 && OmBinObjClassIdx(ActiveBin(), arr) >= 0) {
    if (OmDocObjDelIdx(JgOm, ActiveBin(), arr) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->arr = -1;
  }
  return CdObjNetDel(h, msg);
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

}  // namespace

int CdPlineCreate(const double box[6], int count, const void* values, int dim, int kind, const JsWireAt* at, int form2d,
                  int* index) {
  if (!box || !values || !index) return DbErrLog(kDbErrNullArg, "CdPlineCreate");
  if (count < 1 || (dim != 2 && dim != 3) || count > INT_MAX / dim) {
    return DbErrLog(kDbErrBadArg, "CdPlineCreate: point count or dimension");
  }
  if (kind != kOmClassFloat && kind != kOmClassDouble) return DbErrLog(kDbErrBadArg, "CdPlineCreate: array kind");
  try {
    R r{};
    std::memcpy(r.box, box, sizeof(r.box));
    r.count = count;
    r.dim = static_cast<uint8_t>(dim);
    r.form2d = form2d ? 1 : 0;
    if (at) r.at = *at;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    int arr = -1;
    if (OmAllocFloat(kind, dim * count, values, &arr) != 0) return 1;
    r.arr = arr;
    r.net = -1;
    if (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) r.construct = JgCdConstruct ? 1 : 0;
    const int st = AddRecord(kCdPlineClass, kCdPlineRevision, &r, kSize, index);
    if (st != 0) {
      // The array belongs to the polyline: without it, it goes too.
      OmDocObjDelIdx(JgOm, ActiveBin(), arr);
      return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPlineCreate");
  }
}

int CdPlineRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPlineRevise");
  const int rev = head->revision;
  if (rev >= kCdPlineRevision) return 0;
  return Revise<R>(head, kCdPlineSizeRev1, kCdPlineRevision, [rev](R& r) {
    if (rev == 0) {
      r.form2d = 0;
      r.zero67 = 0;
    }
    r.net = -1;
  });
}

void CdPlineClassSetup() {
  constexpr int c = kCdPlineClass;
  OmReviseSet(c, CdPlineRevise, kCdPlineRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName2);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, KeyPoint>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodDep, Guarded<R, LineMsg::Dep<R>>);
  OmMethodSet(c, kOmMethodDim, Guarded<R, Dimension>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
