#pragma once
// What the arc and circle classes share (2D and 3D arcs, classes 63 and 62;
// 2D and 3D circles, 61 and 60), with the NURBS curve and surface classes
// where their records agree: key points as snaps and critical points, the
// NURBS form as the geometry answer, the 3D placement transform, the placed
// box of a local box, the point lists, the variables, the owning feature and
// the stored box. Internal to the folder.
#include <cmath>
#include <cstring>

#include "access/CdNrb.h"
#include "access/CdXform.h"
#include "common/DbVec3.h"
#include "curve/CdGeom.h"
#include "curve/CdLineMsg.h"
#include "curve/CdNcurv.h"
#include "entity/CdPointMsg.h"
#include "curve/CdCvt.h"
#include "curve/CdXformCrv.h"
#include "om/OmName.h"
#include "disp/DispVbo.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "display/CdDispVisible.h"

namespace Halvern::Tarvo::Db::ArcMsg {

using PointMsg::Rec;
using PointMsg::Touch;

constexpr int kKindCircle3 = 20, kKindArc3 = 21, kKindCircle2 = 22, kKindArc2 = 23;
using dbvec::kTwoPi;

// Methods 28/92 and 90/102 over key points of three doubles: for 28/92 the
// points are centre, start, end and the chord's middle (count 4, numbers
// from 0; the middle answers 0 with the centre as the context's point), for
// 90/102 start and end (numbers 1 and 2). The point goes into the
// context's point. A circle passes its answer straight (SnapFixed).
inline int SnapAmong(JsPickRec* rec, const double* pts, int count, int firstNo) {
  double best[3] = {};
  const int n = diInqClosestPoint(rec->devPnt, pts, 3, 0, count, best);
  if (n < 0 || n >= count) {
    rec->snap[0] = static_cast<float>(n);
    return 0;
  }
  const bool chordMid = count == 4 && n > 2;
  rec->snap[0] = static_cast<float>(chordMid ? 0 : n + firstNo);
  std::memcpy(rec->pnt, pts + (chordMid ? 0 : 3 * n), 3 * sizeof(double));
  return 0;
}
inline int SnapFixed(JsPickRec* rec, const double p[3], int no) {
  rec->snap[0] = static_cast<float>(no);
  std::memcpy(rec->pnt, p, 3 * sizeof(double));
  return 0;
}
inline void SnapEnd(JsPickRec* rec) {
  rec->snap[1] = static_cast<float>(rec->path.count);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
}

// Method 30 over n key points of three doubles (0 to n - 1); others -1.
inline int CritAmong(JsObjMsg* msg, const double* pts, int n, const char* op) {
  auto* number = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!number || !point) return DbErrLog(kDbErrNullArg, op);
  if (*number < 0 || *number >= n) {
    *number = -1;
    return 0;
  }
  std::memcpy(point, pts + 3 * *number, 3 * sizeof(double));
  return 0;
}

// Method 21: the NURBS form of kind (dimension dim) of the form's doubles
// into the entity of arg2 (kind 1, ids -1); 1 when it cannot be made.
inline int NurbsForm(JsObjMsg* msg, int kind, int dim, const void* form, const char* op) {
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g) return DbErrLog(kDbErrNullArg, op);
  std::memset(static_cast<void*>(g), 0, sizeof(*g));
  g->kind = 1;
  g->id = g->id2 = -1;
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(kind, dim, form, JgTolPoint, &c) != 0 || !c) return 1;
  g->crv = c;
  return 0;
}

// The local box box (x, y, z pairs) placed by a 4 by 4 placement (rows).
inline void PlacedBox(const double m[16], const double local[6], double out[6]) {
  JsMat3 p{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) p.m[i][j] = m[4 * i + j];
  p.ident = 0;
  std::memcpy(out, local, 6 * sizeof(double));
  CdXformBox(&p, out);
}

// The transform of a 3D arc or circle: placement := M x placement. With a
// uniform scale the axis columns are brought back to unit length and the
// radius takes the scale; a non-uniform one answers 2 (the caller replaces
// the object by a NURBS curve). Without scale a mirror negates the normal
// column when mirror is set.
constexpr int kPlaceNotUniform = 2;
inline int Place3(const JsMat3* mat, double m[16], double* radius, bool mirror) {
  double m4[16], prod[16];
  if (JkMat3ToMatrix(mat, m4) != 0 || JkMat4Mult(m4, m, prod) != 0) return 1;
  double sx = 1, sy = 1, sz = 1;
  const bool scaled = CdIsScaleMat(mat, &sx, &sy, &sz) != 0;
  std::memcpy(m, prod, sizeof prod);
  if (scaled) {
    if (std::fabs(sx - sy) > 1e-9 || std::fabs(sx - sz) > 1e-9) return kPlaceNotUniform;
    JsMat3 placed{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) placed.m[i][j] = m[4 * i + j];
    double s[3] = {1, 1, 1};
    CdIsScaleMat(&placed, &s[0], &s[1], &s[2]);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (s[j] > 0.0) m[4 * i + j] /= s[j];
    *radius *= s[0];
    return 0;
  }
  if (mirror) {
    const double bare[12] = {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]};
    if (CdIsMirrorMat3D(bare))
      for (int i = 0; i < 3; ++i) m[4 * i + 2] = -m[4 * i + 2];
  }
  return 0;
}

// A point list of count key points (three doubles each) in the list's
// dimension (2 or 3). 1 for a bad dimension (logged) or a failed allocation.
inline int FillPoints(JsCdPntArr* list, const double* pts, int count, const char* op) {
  if (!list) return DbErrLog(kDbErrNullArg, op);
  if (list->dim != 2 && list->dim != 3) return DbErrLog(kDbErrBadArg, op);
  const size_t dim = static_cast<size_t>(list->dim);
  double* out = nullptr;
  if (JkMemAlloc(dim * static_cast<size_t>(count) * sizeof(double), &out) != 0) return 1;
  for (int i = 0; i < count; ++i) std::memcpy(out + i * dim, pts + 3 * i, dim * sizeof(double));
  list->pts = out;
  list->count = count;
  return 0;
}

// The point-list query of an arc or circle object: h must be of class cls
// with a record of at least sizeof(R) bytes (else logged, 1); keys writes the
// N key points the list gets, three doubles each.
template <class R, int N, class Keys>
int InqKeyPoints(JsObjHandle* h, JsCdPntArr* list, int cls, const char* op, Keys keys) {
  if (!h || !list) return DbErrLog(kDbErrNullArg, op);
  if (OmBinObjCheck(PointMsg::ActiveBin(), h, cls) != 0 || h->obj->size < static_cast<int>(sizeof(R)))
    return DbErrLog(kDbErrBadArg, op);
  double pts[3 * N];
  keys(*Rec<R>(h), pts);
  return FillPoints(list, pts, N, op);
}

// ---- variables, feature, boxes -----------------------------------------------------------

constexpr int kVarCnstr = 9, kVarRef = 75, kVarNet = 251;

// Method 27 of the 2D curves: variables 9 (the construction byte cnstr) and
// 251 (the net). Storing the net the object has keeps it: deleting the
// present net first would delete the very net being stored.
template <class R>
int VarCnstrNet(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "method 27");
  const int c = *code;
  if (c != kVarCnstr && c != -kVarCnstr && c != kVarNet && c != -kVarNet) {
    *code = 0;
    return 0;
  }
  if (!msg->arg2) return DbErrLog(kDbErrNullArg, "method 27");
  if (c == -kVarCnstr) {
    *reinterpret_cast<uint8_t*>(msg->arg2) = Rec<R>(h)->cnstr;
    return 0;
  }
  if (c == kVarCnstr) return LineMsg::WriteByte(h, &Rec<R>(h)->cnstr, reinterpret_cast<const uint8_t*>(msg->arg2));
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (c == -kVarNet) {
    *value = Rec<R>(h)->net;
    return 0;
  }
  const int32_t net = *value;
  if (net == Rec<R>(h)->net) return 0;
  if (Touch(h) != 0) return 1;
  int32_t old = Rec<R>(h)->net;
  if (old >= 1 && OmDocNetDelIdx(JgOm, PointMsg::ActiveBin(), &old, 0) != 0) return 1;
  // Deleting the net may have moved the record.
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->net = net;
  return 0;
}

// Method 27 of the 3D arc and circle: variable 9 and the read-only 75
// (display mode 253).
template <class R>
int VarCnstrRef(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "method 27");
  const int c = *code;
  if (c != kVarCnstr && c != -kVarCnstr && c != -kVarRef) {
    *code = 0;
    return 0;
  }
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "method 27");
  if (c == -kVarRef) {
    *value = LineMsg::ModeIsConstruction<R>(h);
    return 0;
  }
  if (c == -kVarCnstr) {
    *value = Rec<R>(h)->cnstr;
    return 0;
  }
  return LineMsg::WriteByte(h, &Rec<R>(h)->cnstr, value);
}

// Method 63: the stored feature when 1 or more, else the label's.
template <class R>
int FeatureStored(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  if (Rec<R>(h)->ftr >= 1) {
    *out = Rec<R>(h)->ftr;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

// Method 68: the owning feature, touching only when it changes.
template <class R>
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "method 68");
  const int32_t f = *ftr;
  if (f == Rec<R>(h)->ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = f;
  return 0;
}

// Method 62 of a record with a stored box: without an input the six doubles
// go out (arg2); with one (arg1) they are stored after a touch.
template <class R>
int StoredBox(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = reinterpret_cast<const double*>(msg->arg1)) {
    double box[6];
    std::memcpy(box, in, sizeof box);
    if (Touch(h) != 0) return 1;
    std::memcpy(Rec<R>(h)->box, box, sizeof box);
    return 0;
  }
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "method 62");
  std::memcpy(out, Rec<R>(h)->box, 6 * sizeof(double));
  return 0;
}

// Method 29 of a record that lends its data object (`data`): the lock of the
// geometry request ends.
template <class R>
int ReleaseData(JsObjHandle* h, JsObjMsg*) {
  JsObjHandle data{Rec<R>(h)->data, nullptr, 0};
  if (data.idx < 1 || OmUpdHandle(&data) != 0) return 0;
  int saved = 0;
  return OmBinObjUnLock(PointMsg::ActiveBin(), &data, &saved) != 0 ? 1 : 0;
}

// Method 73: whether a box request passes an object by (a hidden one unless
// all objects are asked: option word 4).
inline bool BoxSkips(const JsWireAt& at, const JsObjMsg* msg) {
  auto* option = reinterpret_cast<const int32_t*>(msg->arg5);
  return static_cast<int8_t>(at.last) < 0 && !(option && *option == LineMsg::kBoxAllObjects);
}
// A 2D box {xmin, xmax, ymin, ymax} merged into a 3D box (z 0 to 0).
inline int MergeBox2(double* box, const double b4[4]) {
  const double own[6] = {b4[0], b4[1], b4[2], b4[3], 0.0, 0.0};
  return JkBndBoxMrg2(3, box, own);
}

// Method 64: the class, the attribute, the layer bytes and the defining form
// (the member Form of the record).
template <class R, int Cls, auto Form>
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "method 64");
  const R& r = *Rec<R>(h);
  w->cls = Cls;
  w->at = r.at;
  w->layer = r.layer;
  w->layer2 = r.layer2;
  static_assert(sizeof(r.*Form) <= sizeof(w->v), "the form fits the wire record");
  std::memcpy(w->v, &(r.*Form), sizeof(r.*Form));
  return 0;
}

// Method 73 of a 2D arc or circle: the exact box Fit gives of the form
// member Form, as a 3D box (z 0 to 0); 1 when the fit fails.
template <class R, auto Form, int (*Fit)(const double*, double*)>
int FitBox2(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "method 73");
  const R r = *Rec<R>(h);
  if (BoxSkips(r.at, msg)) return 0;
  double b4[4];
  if (Fit(r.*Form, b4) != 0) return 1;
  return MergeBox2(box, b4);
}

// ---- transforms --------------------------------------------------------------------------

// The start of an arc's or circle's transform: touch, drop the vertex
// buffer, tell the display (tell), pass the message on to the attached
// object and refresh the handle. 0, or the failing step's status.
inline int XformStart(JsObjHandle* h, JsObjMsg* msg, int (*dropVbo)(const char*), bool tell) {
  if (Touch(h) != 0) return 1;
  dropVbo(LineMsg::VboName(h));
  if (tell && OmDispUpdFn) OmDispUpdFn(h->idx);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

// The end of a 2D arc's or circle's transform that does not keep circles
// circular: its NURBS form c (the caller's) placed, made free form and 2D,
// and put in the object's place as a NURBS curve object with the object's
// attribute and layers.
inline int ReplaceByPlaced2D(JsObjHandle* h, const JsMat3* mat, JsNurbCurv* c, const JsWireAt& at, uint8_t layer,
                             uint8_t layer2) {
  int st = CdXformNcurv(mat, c);
  if (st == 0) {
    c->kind = JK_CRV_FREE;
    st = CdNrbTo2D(c);
  }
  if (st != 0) return 1;
  JsObjWire wire{};
  wire.cls = kCdClsNurbCurve;
  wire.at = at;
  wire.layer = layer;
  wire.layer2 = layer2;
  wire.crv = *c;
  return CdGeomReplaceWire(&wire, h);
}

// Method 77 of a 3D arc or circle (a record with the form `form` whose
// first 16 doubles are the placement, a radius and the attribute `at`):
// touch, drop the vertex buffer, pass on, place; a non-uniform scale puts a
// NURBS curve object of the placed form (curve kind Kind) in its place.
template <class R, int Kind, bool Mirror, int (*DropVbo)(const char*)>
int Xform3(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "method 77");
  if (const int st = XformStart(h, msg, DropVbo, false); st != 0) return st;
  R* r = Rec<R>(h);
  const int st = Place3(mat, &r->form.m[0][0], &r->form.radius, Mirror);
  if (st != kPlaceNotUniform) return st;
  const R placed = *r;
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(Kind, 3, &placed.form, JgTolPoint, &c) != 0 || !c) return 1;
  int made = -1;
  const int add = CdNcurvCreate(c, &placed.at, &made);
  JkCrvFree(&c);
  if (add != 0) return 1;
  JsObjHandle nh{made, nullptr, 0};
  return OmObjReplace(h, &nh, 0, 0, 0) != 0 ? 1 : 0;
}

// Methods 28/92 (WithChord) and 90/102 of an arc whose Keys gives centre,
// start and end (three doubles each).
template <class R, void (*Keys)(const R&, double*), bool WithChord>
int ArcSnap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "arc snap");
  double pts[12];
  Keys(*Rec<R>(h), pts);
  if (WithChord) {
    for (int k = 0; k < 3; ++k) pts[9 + k] = (pts[3 + k] + pts[6 + k]) / 2;
    SnapAmong(rec, pts, 4, 0);
  } else {
    SnapAmong(rec, pts + 3, 2, 1);
  }
  SnapEnd(rec);
  return 0;
}

// Method 30 over the Count key points Keys gives.
template <class R, void (*Keys)(const R&, double*), int Count>
int KeyCrit(JsObjHandle* h, JsObjMsg* msg) {
  double pts[3 * Count];
  Keys(*Rec<R>(h), pts);
  return CritAmong(msg, pts, Count, "method 30");
}

// ---- drawing and picking -----------------------------------------------------------------

// What the draw and pick of an arc or circle need of its record: the pen,
// the frame (x the angle-0 axis, z the normal, origin the centre), the
// radius and, for an arc, the angles.
struct ArcLook {
  JsWireAt at;    // the object's wire attribute
  uint8_t layer;  // the object's layer
  bool flat;      // a 2D object (skipped while the display hides 2D curves)
  bool circle;    // a full circle (no angles)
  JsMat3 frame;   // placement
  double radius;  // radius
  double start;   // start angle (arcs)
  double end;     // end angle (arcs)
};

inline DiArcRec ArcRec(const ArcLook& a) {
  DiArcRec rec{};
  rec.flags = 1;
  rec.head[4] = 1;
  rec.frame = a.frame;
  rec.radius = a.radius;
  rec.start = a.start;
  rec.end = a.end;
  return rec;
}
inline DiCircleRec CircleRec(const ArcLook& a) {
  DiCircleRec rec{};
  rec.flag = 1;
  std::memcpy(rec.m, a.frame.m, sizeof(rec.m));
  rec.radius = a.radius;
  return rec;
}

// Methods 6 and 117: skipped for a hidden object (and a 2D one while the
// display hides 2D curves); the highlight level raised for a listed object,
// the pen set, the message passed on; then the cached vertex buffer (made
// when missing) and, when the display has none, the arc or circle entry.
// soft: the soft curve's index of a soft 2D arc, which draws for the arc
// while the arc itself is drawn dotted through the arc entry.
inline int DrawArc(JsObjHandle* h, JsObjMsg* msg, const ArcLook& a, int soft) {
  if (diDispSkip(h, static_cast<int8_t>(a.at.last))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (a.flat && pv && pv->hide2DCurves) return 0;
  LineMsg::HighLightScope hi(pv, h->idx);
  CdSetWireAt(&a.at, a.layer);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (soft >= 1) {
    JsObjHandle s{soft, nullptr, 0};
    ObjMsgSend(&s, msg);
    JsWireAt dotted = a.at;
    dotted.lineType = 1;
    CdSetWireAt(&dotted, a.layer);
    const DiArcRec rec = ArcRec(a);
    if (pv && pv->fn.arc) pv->fn.arc(h->idx, &rec);
    CdSetWireAt(&a.at, a.layer);
    return 0;
  }
  const char* name = LineMsg::VboName(h);
  if (a.circle) {
    if (diVBOCircle_Draw(name) != 0) return 0;
    diVBOCircle_Create(name, &a.frame, a.radius);
    if (diVBOCircle_Draw(name) != 0) return 0;
    const DiCircleRec rec = CircleRec(a);
    if (pv && pv->fn.circle) pv->fn.circle(h->idx, &rec);
    return 0;
  }
  if (diVBOArc_Draw(name) != 0) return 0;
  diVBOArc_Create(name, &a.frame, a.radius, a.start, a.end);
  if (diVBOArc_Draw(name) != 0) return 0;
  const DiArcRec rec = ArcRec(a);
  if (pv && pv->fn.arc) pv->fn.arc(h->idx, &rec);
  return 0;
}

// Method 25 with the class filter cls: drawn through the arc or circle entry
// of the pick pass; a hit (or the pick counters' check) projects the pick
// point for a 2D object and calls the context's callback, or offers a 3D
// object or its feature.
inline int PickArc(JsObjHandle* h, JsObjMsg* msg, const ArcLook& a, int cls) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "arc method 25");
  if (PointMsg::PickHidden(a.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[LineMsg::kPickTable] : nullptr;
  if (!pickable || !pickable[cls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PointMsg::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  bool hit = false;
  if (a.circle) {
    const DiCircleRec r = CircleRec(a);
    hit = pv->fn.circle && pv->fn.circle(h->idx, &r) != 0;
  } else {
    const DiArcRec r = ArcRec(a);
    hit = pv->fn.arc && pv->fn.arc(h->idx, &r) != 0;
  }
  if (!hit) hit = PointMsg::CounterHit(rec, pv, c0, c1);
  if (!hit) return 0;
  if (!a.flat) {
    int answer = 0;
    CdPickObjOrFtr(h, msg, rec, &answer, nullptr);
    return 0;
  }
  if (rec->wantProjPnt) CdPickProjPntVu(&JgIdentMat3, rec);
  return rec->test ? rec->test(h, msg) : 0;
}

// The look of a 3D arc's or circle's form (placement rows, radius).
inline JsMat3 FrameOf(const double m[4][4]) {
  JsMat3 f{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) f.m[i][j] = m[i][j];
  f.ident = 0;
  return f;
}
// The frame of a 2D arc or circle: the identity about its centre.
inline JsMat3 FrameAt(double cx, double cy) {
  JsMat3 f = JgIdentMat3;
  f.m[0][3] = cx;
  f.m[1][3] = cy;
  f.ident = 0;
  return f;
}

// Method 32 of the curve classes (NURBS and interpolated): the name "Cv" and
// the object's index.
inline int CurveName(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "Cv%d", h->idx) : 0;
}

}  // namespace Halvern::Tarvo::Db::ArcMsg
