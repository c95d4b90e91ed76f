#pragma once
// The message handlers the three line classes share (the 2D line, the 3D
// line and the single-precision 3D line): drawing, pick drawing, snapping,
// key points, boxes, the NURBS form, the length and the dependency word,
// over records that hold a start and an end point of Dim coordinates of
// type T, a wire attribute `at`, a dependency word `dep` and a layer with
// its second byte. Internal to the folder.
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "entity/CdPointMsg.h"
#include "curve/CdPoint2.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispState.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "om/OmName.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickState.h"

namespace Halvern::Tarvo::Db::LineMsg {

using PointMsg::ActiveBin;
using PointMsg::PickPathEntry;
using PointMsg::Rec;
using PointMsg::Touch;

constexpr uint8_t kModeConstruction = 253;
constexpr int32_t kBoxAllObjects = 4;  // a box request that takes hidden objects too
constexpr int kPickTable = 2;          // the pick record's table of pickable classes
constexpr int kLastPoint = 100000;     // the key point that stands for the last one
constexpr uint8_t kPlineFlag = 1;      // the drawing flag of a polyline record
constexpr uint8_t kPrecFloat = 1;
constexpr uint8_t kPrecDouble = 2;

// The order of the draw's two first steps.
enum class PenOrder { kPenFirst, kForwardFirst };

// The two end points of a line record as doubles (z 0 for a 2D line).
template <class R>
void Ends(const R& r, double p0[3], double p1[3]) {
  constexpr int dim = static_cast<int>(sizeof(r.p0) / sizeof(r.p0[0]));
  for (int k = 0; k < 3; ++k) {
    p0[k] = k < dim ? static_cast<double>(r.p0[k]) : 0.0;
    p1[k] = k < dim ? static_cast<double>(r.p1[k]) : 0.0;
  }
}

template <class R>
constexpr int Dim() {
  return static_cast<int>(sizeof(R::p0) / sizeof(R::p0[0]));
}

// The polyline record of the two points (2 or 3 values each, the record's
// own precision) with their box.
template <int dim, class V>
DiPlineRec Pline(const V* pts) {
  DiPlineRec rec{};
  rec.flag = kPlineFlag;
  rec.precision = sizeof(V) == sizeof(float) ? kPrecFloat : kPrecDouble;
  rec.count = 2;
  for (int k = 0; k < 3; ++k) {
    const double a = k < dim ? static_cast<double>(pts[k]) : 0.0;
    const double b = k < dim ? static_cast<double>(pts[dim + k]) : 0.0;
    rec.boxMin[k] = static_cast<float>(a < b ? a : b);
    rec.boxMax[k] = static_cast<float>(a < b ? b : a);
  }
  rec.points = pts;
  return rec;
}

// The name a line's cached vertex buffer goes by: the object's name.
inline const char* VboName(JsObjHandle* h) {
  const char* n = h->obj ? OmNameGet(h->obj->bin, h->idx) : nullptr;
  return n ? n : "";
}

// The highlight level raised for the length of one draw when the display's
// highlight switch is on and the object is on the pick list.
class HighLightScope {
 public:
  HighLightScope(const YeDispPubVars* pv, int idx) : saved_(JgCdActHighLightLvl) {
    if (pv && pv->hilite && CdPickListRecordObj(idx)) ++JgCdActHighLightLvl;
  }
  ~HighLightScope() { JgCdActHighLightLvl = saved_; }
  HighLightScope(const HighLightScope&) = delete;
  HighLightScope& operator=(const HighLightScope&) = delete;

 private:
  int saved_;
};

// Methods 6 and 117: the line's polyline through the display's 2D or 3D
// polyline entry, pen and forward in the class's order; a 2D line is not
// drawn while the display hides 2D curves.
template <class R, PenOrder Order>
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  constexpr int dim = Dim<R>();
  if (dim == 2 && pv && pv->hide2DCurves) return 0;
  HighLightScope hi(pv, h->idx);
  if (Order == PenOrder::kPenFirst) CdSetWireAt(&r.at, r.layer);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (Order == PenOrder::kForwardFirst) CdSetWireAt(&r.at, r.layer);
  std::remove_cv_t<std::remove_reference_t<decltype(r.p0[0])>> pts[2 * dim];
  std::memcpy(pts, r.p0, sizeof(r.p0));
  std::memcpy(pts + dim, r.p1, sizeof(r.p1));
  const DiPlineRec rec = Pline<dim>(pts);
  if (pv) {
    auto entry = dim == 2 ? pv->fn.polyline2 : pv->fn.polyline;
    if (entry) entry(h->idx, &rec);
  }
  return 0;
}

// What a hit does, per class.
enum class PickHit {
  kProjCallback,    // the pick point projected into the plane (when asked), then the callback's status
  kCallback,        // the callback's status
  kOnLineObjOrFtr,  // the point on the line (when asked), the object or its feature offered, 0
};

// Method 25: the pick drawing of the line through the display's pick entry.
template <class R, int Cls, PickHit Hit>
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "line method 25");
  const R r = *Rec<R>(h);
  if (PointMsg::PickHidden(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable || !pickable[Cls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  // The pick entry takes 3D points: a 2D line's get z 0.
  using V = std::remove_cv_t<std::remove_reference_t<decltype(r.p0[0])>>;
  V pts[6] = {};
  for (int k = 0; k < Dim<R>(); ++k) {
    pts[k] = r.p0[k];
    pts[3 + k] = r.p1[k];
  }
  const DiPlineRec pl = Pline<3>(pts);
  bool hit = pv->fn.pick && pv->fn.pick(h->idx, &pl) != 0;
  if (!hit) hit = PointMsg::CounterHit(rec, pv, c0, c1);
  if (!hit) return 0;
  if (Hit == PickHit::kOnLineObjOrFtr) {
    if (rec->wantPnt) {
      double p0[3], p1[3];
      Ends(r, p0, p1);
      CdPickPntOnLine(p0, p1, rec);
    }
    int answer = 0;
    CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    return 0;
  }
  if (Hit == PickHit::kProjCallback && rec->wantProjPnt) CdPickProjPntVu(&JgIdentMat3, rec);
  return rec->test ? rec->test(h, msg) : 0;
}

// Methods 28, 90, 92, 102: the key point nearest the cursor among start and
// end, with the midpoint when WithMid; its number and the pick depth into
// the pick record, with the display's current view.
template <class R, bool WithMid>
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "line snap");
  const R r = *Rec<R>(h);
  constexpr int dim = Dim<R>();
  using V = std::remove_cv_t<std::remove_reference_t<decltype(r.p0[0])>>;
  V pts[3 * dim];
  V best[3] = {};
  std::memcpy(pts, r.p0, sizeof(r.p0));
  std::memcpy(pts + dim, r.p1, sizeof(r.p1));
  for (int k = 0; k < dim; ++k) pts[2 * dim + k] = (r.p0[k] + r.p1[k]) / 2;
  const int n = diInqClosestPoint(rec->devPnt, pts, dim, 0, WithMid ? 3 : 2, best);
  rec->snap[0] = static_cast<float>(n);
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Method 30: 0 the start, 1 the end, 2 the midpoint (WithMid), the last
// point for kLastPoint (WithLast); any other number becomes -1.
template <class R, bool WithMid, bool WithLast>
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* number = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!number || !point) return DbErrLog(kDbErrNullArg, "line method 30");
  double p0[3], p1[3];
  Ends(*Rec<R>(h), p0, p1);
  const int n = *number;
  if (n == 0) {
    std::memcpy(point, p0, sizeof(p0));
  } else if (n == 1 || (WithLast && n == kLastPoint)) {
    std::memcpy(point, p1, sizeof(p1));
  } else if (WithMid && n == 2) {
    for (int k = 0; k < 3; ++k) point[k] = (p0[k] + p1[k]) / 2;
  } else {
    *number = -1;
  }
  return 0;
}

// Method 73: the box of the two points merged into arg1; a hidden line is
// left out unless the option of arg5 asks for every object (4).
template <class R>
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  if (!box) return DbErrLog(kDbErrNullArg, "line method 73");
  const R r = *Rec<R>(h);
  if (static_cast<int8_t>(r.at.last) < 0 && !(option && *option == kBoxAllObjects)) return 0;
  constexpr int dim = Dim<R>();
  double pts[2 * dim];
  for (int k = 0; k < dim; ++k) {
    pts[k] = r.p0[k];
    pts[dim + k] = r.p1[k];
  }
  double own[6];
  if (JkBndBoxMk(dim, 2, pts, own) != 0) return 1;
  return JkBndBoxMrg2(dim, box, own);
}

// Method 21: arg2 a JsGeomEnt: a line curve of the record's dimension
// (kind 1 with the curve; a failed construction leaves kind 1 and no curve,
// 1). Class 57's floats are widened.
template <class R>
int Nurbs(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g) return DbErrLog(kDbErrNullArg, "line method 21");
  double p0[3], p1[3];
  Ends(*Rec<R>(h), p0, p1);
  g->kind = 1;
  g->crv = nullptr;
  g->srf = nullptr;
  g->ref = nullptr;
  g->id = -1;
  g->id2 = -1;
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(1, Dim<R>(), p0, p1, JgTolPoint, &c) != 0 || !c) return 1;
  g->crv = c;
  return 0;
}

// Method 41: the distance between the points and the length kind.
template <class R>
int Length(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "line method 41");
  double p0[3], p1[3];
  Ends(*Rec<R>(h), p0, p1);
  out->value = JkPntDist2Pnt(Dim<R>(), p0, p1);
  out->kind = kJsObjNumLength;
  return 0;
}

// Method 53: a new value (arg1, may be null) that differs is stored after a
// touch; the present value then goes out (arg2, may be null).
template <class R>
int Dep(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (in && static_cast<int16_t>(*in) != Rec<R>(h)->dep) {
    const auto v = static_cast<int16_t>(*in);
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->dep = v;
  }
  if (out) *out = Rec<R>(h)->dep;
  return 0;
}

// Method 64: the class, the attribute, the layer bytes and the coordinates
// (start, then end) as doubles.
template <class R, int Cls>
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "line method 64");
  const R& r = *Rec<R>(h);
  constexpr int dim = Dim<R>();
  w->cls = Cls;
  w->at = r.at;
  w->layer = r.layer;
  w->layer2 = r.layer2;
  for (int k = 0; k < dim; ++k) {
    w->v[k] = r.p0[k];
    w->v[dim + k] = r.p1[k];
  }
  return 0;
}

// Method 35: the attribute, the layer and the second byte; with Rule the
// sketch colour rule on both ways (a read strips a constraint status, a
// write keeps the stored one).
template <class R, bool Rule>
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "line method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *Rec<R>(h);
    if (Rule) {
      CdClrStripStatus(&r.at, &g->wire);
    } else {
      g->wire = r.at;
    }
    g->layer = r.layer;
    g->layer2 = r.layer2;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  const JsObjGenAt in = *g;
  if (Touch(h) != 0) return 1;
  R& r = *Rec<R>(h);
  if (in.validWire) {
    if (Rule) {
      CdClrEncodeForProf(&in.wire, &r.at);
    } else {
      r.at = in.wire;
    }
  }
  if (in.validLayer) r.layer = in.layer;
  if (in.validLayer2) r.layer2 = in.layer2;
  return 0;
}

// Variable 75 (read only): 1 when the display mode is 253.
template <class R>
uint8_t ModeIsConstruction(JsObjHandle* h) {
  return Rec<R>(h)->at.last == kModeConstruction ? 1 : 0;
}

// A one-byte variable written from the caller: nothing when it equals the
// stored byte, else a touch and the byte.
inline int WriteByte(JsObjHandle* h, uint8_t* stored, const uint8_t* value) {
  const uint8_t v = *value;
  if (v == *stored) return 0;
  const std::ptrdiff_t off = reinterpret_cast<uint8_t*>(stored) - static_cast<uint8_t*>(h->obj->record);
  if (Touch(h) != 0) return 1;
  // The touch may have moved the record.
  static_cast<uint8_t*>(h->obj->record)[off] = v;
  return 0;
}

// The point list of a line (a CdObjStrchPnt routine): two points of
// list->dim doubles, start and end (z 0 from a 2D line, z dropped into a 2D
// list), count 2. 1 when the allocation fails (the list unchanged), the
// object is not of class Cls or the dimension is not 2 or 3 (logged).
template <class R, int Cls>
int FillList(JsObjHandle* h, JsCdPntArr* list, const char* op) {
  if (!h || !list) return DbErrLog(kDbErrNullArg, op);
  if (list->dim != 2 && list->dim != 3) return DbErrLog(kDbErrBadArg, op);
  if (OmBinObjCheck(ActiveBin(), h, Cls) != 0) return DbErrLog(kDbErrBadArg, op);
  double p0[3], p1[3];
  Ends(*Rec<R>(h), p0, p1);
  const size_t dim = static_cast<size_t>(list->dim);
  double* pts = nullptr;
  if (JkMemAlloc(2 * dim * sizeof(double), &pts) != 0) return 1;
  std::memcpy(pts, p0, dim * sizeof(double));
  std::memcpy(pts + dim, p1, dim * sizeof(double));
  list->pts = pts;
  list->count = 2;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::LineMsg
