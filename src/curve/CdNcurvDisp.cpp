// Drawing, tessellation, vertex buffers, picking and snapping of the NURBS
// curve object (class 54): the tessellation is cached in the curve's
// display object and remade when the view asks for a finer one.
#include "curve/CdNcurvDisp.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdDispIdx.h"
#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjMsg.h"
#include "base/ApBase.h"
#include "curve/CdArcMsg.h"
#include "curve/CdCop2.h"
#include "curve/CdCop3.h"
#include "curve/CdCvKrv.h"
#include "curve/CdLineMsg.h"
#include "curve/CdNcurv.h"
#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "settings/CdColor.h"
#include "curve/CdCvt.h"
#include "display/CdDispAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomCop3.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "query/CopData.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using Halvern::Tarvo::Db::LineMsg::VboName;

namespace {

using R = JsCdNcurv;

constexpr int kClsPlaceholder = 14;   // an empty display object
constexpr int kClsCop2 = 74;          // 2D point-list display object
constexpr int kClsCop3 = 75;          // 3D point-list display object
constexpr float kKindPline2 = 11.0f;  // kind code of a 2D point list (and of a 3D one)
constexpr float kKindPline3 = 23.0f;  // the other kind code of a 3D point list
constexpr float kKindPrefix = 13.0f;  // an extent prefix of six floats comes first
constexpr int kPickHit = 99999;
constexpr float kLastPoint = 100000.0f;
constexpr int kRenderNoVbo = 5;  // the render style that draws without vertex buffers
// Error number of a curve that cannot be had for its tessellation.
constexpr int kErrNoCurve = 6;
// The application function a failed draw calls.
constexpr int kAppFailureFn = 102;
// Processing marks of method 101.
constexpr int32_t kMarkObj = -9456790, kMarkNet = -9456789, kMarkKept = -9456791, kMarkNetOut = -9456793;
// Operations of method 101.
constexpr int kOpMark = -1, kOpClear = -2, kOpPlaceholders = -3, kOpMarkCurve = -5, kOpDelete = -6, kOpMarkNet = -7;
// The analysis flags of the record.
constexpr uint8_t kAnaComb = 1, kAnaInfl = 2, kAnaPeak = 4, kAnaPolygon = 8;

// The curve the object lends, released when the scope ends.
struct Borrowed {
  JsObjHandle* h;
  JsGeomEnt g{};
  explicit Borrowed(JsObjHandle* owner) : h(owner) {}
  int get() { return CdNrbGet(h, 1, 0, 0, &g) == 0 && g.crv ? 0 : 1; }
  ~Borrowed() {
    if (g.crv) CdNrbFree(h, &g);
  }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
};

// A JkMemAlloc'd float array freed when the scope ends.
struct Floats {
  float* v = nullptr;
  int n = 0;
  ~Floats() { JkMemFree(&v); }
};

bool Is2D(const JsNurbCurv* c) { return c->stride - (c->rational ? 1 : 0) == 2; }

int NewFloats(int n, float** out) {
  *out = nullptr;
  return JkMemAlloc(sizeof(float) * static_cast<size_t>(n), out);
}

// The display settings' curve-quality factor (1 when the display has none).
double Quality(const YeDispPubVars* pv) {
  return pv && std::isfinite(pv->crvQuality) && pv->crvQuality > 0.0 ? pv->crvQuality : 1.0;
}

// The stored tessellation tolerance of a display object; regen says whether
// the draw may make it again. A stream too short for the word it names
// counts as never tessellated. batched: any other content counts so too.
double StoredTol(const JsOmObj* d, bool batched, bool* regen) {
  *regen = true;
  if (d->classId == kClsPlaceholder) return kCdNcurvTolUnknown;
  const int n = d->size / static_cast<int>(sizeof(float));
  const auto* f = static_cast<const float*>(d->record);
  if (f && d->classId == kClsCop2) {
    const int at = n > 1 && f[1] == kKindPrefix ? 7 : 1;
    if (n > at + 1 && f[at] == kKindPline2) return f[at + 1];
  } else if (f && d->classId == kClsCop3) {
    if (n > 2 && (f[1] == kKindPline2 || f[1] == kKindPline3)) return f[2];
  }
  *regen = batched;
  return kCdNcurvTolUnknown;
}

// The current view's curve tolerance and its size test, from the drawing
// tables.
int TolNow(double* tol) {
  if (!JgDbDrawTableCalls.tolCrvDsp) return DbErrLog(kDbErrNoService, "CdNcurv draw: CdTolCrvDsp");
  *tol = JgDbDrawTableCalls.tolCrvDsp();
  return 0;
}
int TooCoarse(double tol, int* answer) {
  if (!JgDbDrawTableCalls.dispSizeExceeds) return DbErrLog(kDbErrNoService, "CdNcurv draw: CdDispSizeExceeds");
  *answer = tol >= kCdNcurvTolUnknown ? 1 : JgDbDrawTableCalls.dispSizeExceeds(tol);
  return 0;
}

// Step 5 of the draw (and of method 118): the display object tessellated
// again when its tolerance is too coarse and it is small enough. *disp the
// display object's index (0 when there is none to draw).
int Refresh(JsObjHandle* h, bool batched, int* disp) {
  *disp = 0;
  const int idx = Rec<R>(h)->disp;
  JsObjHandle d{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle(&d) != 0) return 1;
  bool regen = false;
  const double stored = StoredTol(d.obj, batched, &regen);
  *disp = idx;
  if (!regen || d.obj->size >= kCdNcurvDispMaxBytes) return 0;
  int coarse = 0;
  if (TooCoarse(stored, &coarse) != 0) return 1;
  if (!coarse) return 0;
  double tol = 0.0;
  if (TolNow(&tol) != 0) return 1;
  int16_t cls = 0;
  Floats s;
  if (CdNcurvTessellate(h, tol, &cls, &s.n, &s.v) != 0) {
    CdErrObjClassReport(h);
    return 1;
  }
  if (cls == kClsCop2) return CdCop2CreateDuringDisplay(idx, 0, &s.n, &s.v) != 0 ? 1 : 0;
  int field = idx;
  return CdCop3CreateDuringDisplay(&field, s.n, s.v) != 0 ? 1 : 0;
}

// The message to the display object with auto-hide off.
int ToDisplayObject(int disp, JsObjMsg* msg) {
  JsObjHandle d{disp, nullptr, 0};
  if (OmUpdHandle(&d) != 0) return 1;
  JfOmMethodFn fn = nullptr;
  if (OmMethodGet(d.obj->classId, static_cast<int>(msg->method), &fn) != 0 || !fn) return 0;
  const int savedHide = JgAutoHide;
  JgAutoHide = 0;
  const int st = OmDocObjMsg(JgOm, ActiveBin(), &d, msg);
  JgAutoHide = savedHide;
  return st;
}

// An analysis display object filled from gen while it is still an empty
// placeholder, then drawn.
template <class Gen>
int AnalysisObject(JsObjHandle* h, size_t at, JsObjMsg* msg, Gen gen) {
  int32_t idx = 0;
  std::memcpy(&idx, static_cast<const char*>(h->obj->record) + at, sizeof idx);
  JsObjHandle d{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle(&d) != 0) return 0;
  if (d.obj->classId == kClsPlaceholder) {
    Floats s;
    if (gen(&s.n, &s.v) != 0) return 1;
    if (s.n < 1) return 0;
    int field = idx;
    if (CdCop3CreateDuringDisplay(&field, s.n, s.v) != 0) return 1;
  }
  return ToDisplayObject(idx, msg);
}

// Step 6: the curvature analysis the record's flags ask for.
int Analysis(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (!r.anaFlags) return 0;
  const int state = CdCvHiliteState(h);
  if (state == 0) return 0;
  Borrowed c(h);
  if (c.get() != 0) return 0;
  const JsNurbCurv* crv = c.g.crv;
  int st = 0;
  if (r.anaFlags & kAnaComb) {
    st = CdCvDrawCombTeeth(1, &crv, CdCvKrvTeethScale(), CdCvKrvTeeth(), 0, 1, state == 2 ? 1 : 0);
  }
  if (st == 0 && (r.anaFlags & kAnaInfl)) {
    st = AnalysisObject(h, offsetof(R, infl), msg,
                        [&](int* n, float** v) { return CdCvInflectionPntGenDisp(crv, n, v); });
  }
  if (st == 0 && (r.anaFlags & kAnaPeak)) {
    st = AnalysisObject(h, offsetof(R, peak), msg, [&](int* n, float** v) { return CdCvPeakPntGenDisp(crv, 1, n, v); });
  }
  if (st == 0 && (r.anaFlags & kAnaPolygon)) {
    int colour = -1;
    if (diDispIsHilite()) {
      unsigned char idx = 0;
      CdColorRgbToIdx(JgActiveWireAt.rgb[0], JgActiveWireAt.rgb[1], JgActiveWireAt.rgb[2], &idx);
      colour = idx;
    }
    st = CdCvDrawNetNoUse(crv, colour, 0, colour, 0, kCdNetPoints | kCdNetLines);
  }
  return st;
}

// The process-wide tolerance and highlight level a draw changes, restored
// when it ends.
struct DrawScope {
  double tol = JgTolCrvDsp;
  int level = JgCdActHighLightLvl;
  ~DrawScope() {
    JgTolCrvDsp = tol;
    JgCdActHighLightLvl = level;
  }
};

// The application's failure callback (application function 102), when it
// has one.
void AppFailure() {
  auto* fn = Halvern::Tarvo::Ap::Base::instance()->functionAs<int()>(kAppFailureFn);
  if (fn) fn();
}

bool Skipped(JsObjHandle* h, const YeDispPubVars* pv) {
  return diDispSkip(h, static_cast<int8_t>(Rec<R>(h)->at.last)) || (pv && pv->hideCurves);
}

// The triples of a tessellation stream: 2D points get z 0, a 3D stream goes
// through its polyline.
int Triples(int16_t cls, const float* s, int n, std::vector<float>* xyz) {
  if (cls == kClsCop2) {
    const int count = n >= 5 ? static_cast<int>(s[4]) : 0;
    if (count < 2 || n < 5 + 2 * count) return 1;
    for (int i = 0; i < count; ++i) xyz->insert(xyz->end(), {s[5 + 2 * i], s[6 + 2 * i], 0.0f});
    return 0;
  }
  int count = 0;
  JsPoint* pts = nullptr;
  double* params = nullptr;
  double plTol = 0.0;
  double tol = 0.0;
  if (TolNow(&tol) != 0) return 1;
  const int st = JkCop3InqPline(s, tol, n, &count, &pts, &params, &plTol);
  if (st == 0 && count >= 2) {
    for (int i = 0; i < count; ++i) {
      xyz->insert(xyz->end(),
                  {static_cast<float>(pts[i].x), static_cast<float>(pts[i].y), static_cast<float>(pts[i].z)});
    }
  }
  JkMemFree(&pts);
  JkMemFree(&params);
  return st == 0 && count >= 2 ? 0 : 1;
}

// The snap candidates of step 1 (two ends, with the middle for 28 and 92).
int SnapEnds(const R& r, const JsNurbCurv* c, bool withMid, JsPickRec* rec) {
  const int dim = Is2D(c) ? 2 : 3;
  double pts[9] = {};
  if (r.shape == 2 && r.ncp == 2 && !r.rational) {
    for (int k = 0; k < dim; ++k) {
      pts[k] = c->cps[k];
      pts[3 + k] = c->cps[c->stride + k];
    }
  } else {
    JsPoint a{}, b{};
    if (JkCrvEvalPnt(c, c->kv.t0, &a) != 0 || JkCrvEvalPnt(c, c->kv.t1, &b) != 0) return 1;
    const double e[6] = {a.x, a.y, dim == 3 ? a.z : 0.0, b.x, b.y, dim == 3 ? b.z : 0.0};
    std::memcpy(pts, e, sizeof e);
  }
  for (int k = 0; k < 3; ++k) pts[6 + k] = (pts[k] + pts[3 + k]) / 2;
  double best[3] = {};
  const int n = diInqClosestPoint(rec->devPnt, pts, 3, 2, withMid ? 3 : 2, best);
  if (n < 0) return 0;
  std::memcpy(rec->pnt, pts + 3 * n, sizeof best);
  rec->snap[0] = n == 1 ? kLastPoint : static_cast<float>(n);
  return 0;
}

// Step 2: the control points, the first and last replaced in a copy by the
// evaluated ends when the knots reach past the interval.
int SnapPolygon(const JsNurbCurv* c, JsPickRec* rec) {
  const int n = c->ncp, s = c->stride, dim = s - (c->rational ? 1 : 0);
  if (n < 1) return 0;
  std::vector<double> pts(static_cast<size_t>(n) * 3, 0.0);
  for (int i = 0; i < n; ++i) {
    const double* p = c->cps + static_cast<ptrdiff_t>(i) * s;
    const double w = c->rational ? p[s - 1] : 1.0;
    for (int k = 0; k < dim && k < 3; ++k) pts[3 * i + k] = w != 0.0 ? p[k] / w : p[k];
  }
  const double* knots = c->kv.knots;
  const int nk = c->kv.nknots;
  if (knots && nk >= 2 && (std::fabs(knots[0] - c->kv.t0) >= 1e-9 || std::fabs(knots[nk - 1] - c->kv.t1) >= 1e-9)) {
    JsPoint a{}, b{};
    if (JkCrvEvalPnt(c, c->kv.t0, &a) != 0 || JkCrvEvalPnt(c, c->kv.t1, &b) != 0) return 1;
    const double e[6] = {a.x, a.y, dim == 3 ? a.z : 0.0, b.x, b.y, dim == 3 ? b.z : 0.0};
    std::memcpy(pts.data(), e, 3 * sizeof(double));
    std::memcpy(pts.data() + 3 * (n - 1), e + 3, 3 * sizeof(double));
  }
  double best[3] = {};
  const int k = diInqClosestPoint(rec->devPnt, pts.data(), 3, 2, n, best);
  if (k < 0) return 0;
  std::memcpy(rec->pnt, pts.data() + 3 * k, sizeof best);
  rec->snap[0] = k < n - 1 ? static_cast<float>(k) : kLastPoint;
  return 0;
}

// A display-index word of the record, changed through fn and written back.
template <class Fn>
int OnWord(JsObjHandle* h, size_t at, Fn fn) {
  if (OmUpdHandle(h) != 0) return 1;
  int32_t v = 0;
  std::memcpy(&v, static_cast<char*>(h->obj->record) + at, sizeof v);
  const int st = fn(&v);
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(static_cast<char*>(h->obj->record) + at, &v, sizeof v);
  return st;
}

constexpr size_t kDispAt[3] = {offsetof(R, disp), offsetof(R, infl), offsetof(R, peak)};

void MarkProc(int index, int32_t mark) {
  JsObjHandle o{index, nullptr, 0};
  if (index >= 1 && OmUpdHandle(&o) == 0) o.obj->procIdx = mark;
}

}  // namespace

int CdNcurvTessellate(JsObjHandle* h, double tolerance, int16_t* cls, int* count, float** stream) {
  constexpr const char* kOp = "CdNcurvTessellate";
  if (!cls || !count || !stream) return DbErrLog(kDbErrNullArg, kOp);
  *cls = 0;
  *count = 0;
  *stream = nullptr;
  if (!h || !(tolerance > 0.0) || !std::isfinite(tolerance))
    return DbErrLog(kDbErrBadArg, "CdNcurvTessellate: tolerance");
  try {
    Borrowed c(h);
    if (c.get() != 0) return DbErrLog(kErrNoCurve, kOp);
    const JsNurbCurv* crv = c.g.crv;
    int st = 1;
    if (Is2D(crv)) {
      int dim = 0, n = 0;
      double* pts = nullptr;
      if (JkCrvAproxPoly(tolerance, crv, &dim, &n, &pts) != 0 || !pts || n < 1) {
        JkMemFree(&pts);
        return 1;
      }
      float* s = nullptr;
      if (NewFloats(2 * n + 5, &s) == 0) {
        const float head[5] = {2.0f, kKindPline2, static_cast<float>(tolerance), 3.0f, static_cast<float>(n)};
        std::memcpy(s, head, sizeof head);
        for (int i = 0; i < n; ++i) {
          s[5 + 2 * i] = static_cast<float>(pts[static_cast<ptrdiff_t>(i) * dim]);
          s[6 + 2 * i] = static_cast<float>(pts[static_cast<ptrdiff_t>(i) * dim + 1]);
        }
        *cls = kClsCop2;
        *count = 2 * n + 5;
        *stream = s;
        st = 0;
      }
      JkMemFree(&pts);
    } else {
      int n = 0;
      float* s = nullptr;
      if (CrvGetCopData(crv, tolerance, &n, &s) == 0 && s && n > 0) {
        OmMemInc(4 * n);
        *cls = kClsCop3;
        *count = n;
        *stream = s;
        st = 0;
      } else {
        JkMemFree(&s);
      }
    }
    if (st == 0) diVBOCurve_Delete(VboName(h));
    return st;
  } catch (...) {
    JkMemFree(stream);
    *count = 0;
    return DbErrCaught(kOp);
  }
}

int CdNcurvVboBuild(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || h->obj->classId != kCdNcurvClass) return 1;
  try {
    double tol = 0.0;
    if (TolNow(&tol) != 0) return 1;
    int16_t cls = 0;
    Floats s;
    if (CdNcurvTessellate(h, tol, &cls, &s.n, &s.v) != 0) return 1;
    std::vector<float> xyz;
    if (Triples(cls, s.v, s.n, &xyz) != 0) return 1;
    return diVBOCurve_Create(VboName(h), static_cast<int>(xyz.size() / 3), xyz.data()) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdNcurvVboBuild");
  }
}

int CdNcurvDraw(JsObjHandle* h, JsObjMsg* msg) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (Skipped(h, pv)) return 0;
  int st = 0;
  {
    DrawScope saved;
    const double q = Quality(pv);
    JgTolCrvDsp *= q;
    const LineMsg::HighLightScope level(pv, h->idx);
    const R r = *Rec<R>(h);
    CdSetWireAt(&r.at, r.layer);
    st = ObjMsgFwdLinked(h, msg);
    const char* name = VboName(h);
    if (st == 0 && OmUpdHandle(h) == 0 && !diVBOCurve_Draw(name)) {
      bool vbo = false;
      if (JgVBODisp && !JgPrintActive && !(pv && pv->renderStyle == kRenderNoVbo)) {
        vbo = CdNcurvVboBuild(h) == 0;
        if (vbo) diVBOCurve_Draw(name);
      }
      int disp = 0;
      st = OmUpdHandle(h) != 0 ? 1 : Refresh(h, false, &disp);
      if (st == 0 && !vbo && disp >= 1) st = ToDisplayObject(disp, msg);
    }
    if (st == 0 && OmUpdHandle(h) == 0) st = Analysis(h, msg);
  }
  if (st != 0) AppFailure();
  return st;
}

int CdNcurvVboSet(JsObjHandle* h, JsObjMsg* msg) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (Skipped(h, pv)) return 0;
  const R r = *Rec<R>(h);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  CdSetWireAt(&r.at, r.layer);
  int disp = 0;
  if (OmUpdHandle(h) != 0 || Refresh(h, true, &disp) != 0) return 1;
  return disp >= 1 ? ToDisplayObject(disp, msg) : 0;
}

int CdNcurvDispIdx(JsObjHandle* h, JsObjMsg* msg) {
  const auto* opP = reinterpret_cast<const int*>(msg->arg1);
  const int op = opP ? *opP : 0;
  const R r = *Rec<R>(h);
  if (!(r.disp > 0 || (r.disp < -1 && op == kOpPlaceholders))) return 0;
  diVBOCurve_Delete(VboName(h));
  for (size_t at : kDispAt) {
    if (OnWord(h, at, [&](int* v) { return CdFixIdx(h, kCdFixDisplay, v); }) != 0) return 1;
  }
  const R now = *Rec<R>(h);
  int touched = 0, st = 0;
  if (op == kOpMark || op == kOpMarkCurve) {
    if (h->obj->procIdx != kMarkKept) {
      h->obj->procIdx = kMarkObj;
      for (int idx : {now.disp, now.infl, now.peak}) MarkProc(idx, kMarkNet);
    }
  } else if (op == kOpClear) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispIdxClear(h, v, &touched); });
  } else if (op == kOpPlaceholders) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispPlaceholder(h, 0, v); });
  } else if (op == kOpDelete) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispIdxDelete(h, v, &touched); });
  } else if (op == kOpMarkNet) {
    for (int idx : {now.disp, now.infl, now.peak}) MarkProc(idx, kMarkNetOut);
  } else if (!(JgOmSkipAutoBackup && (h->obj->flags & 1) && !(h->obj->flags & 2))) {
    for (size_t at : kDispAt)
      if (st == 0) st = OnWord(h, at, [&](int* v) { return CdDispIdxZero(h, v, &touched); });
  }
  return st;
}

int CdNcurvPick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdNcurv method 25");
  const R r = *Rec<R>(h);
  if (PickHidden(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[LineMsg::kPickTable] : nullptr;
  if (!pickable || !pickable[kCdNcurvClass]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || r.disp < 1) return 0;
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  JsObjHandle d{r.disp, nullptr, 0};
  if (OmUpdHandle(&d) != 0) return 0;
  const int answer = OmDocObjMsg(JgOm, ActiveBin(), &d, msg);
  if (answer == kPickHit || CounterHit(rec, pv, c0, c1)) {
    int result = 0;
    CdPickObjOrFtr(h, msg, rec, &result, nullptr);
  }
  return answer;
}

int CdNcurvSnap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdNcurv snap");
  const R r = *Rec<R>(h);
  Borrowed c(h);
  if (c.get() != 0) return 0;
  const bool endsOnly = msg->method == kOmMethodSnapEnd || msg->method == kOmMethodSnapMid;
  const int st =
      (r.ncp == 2 && r.shape == 2) || endsOnly ? SnapEnds(r, c.g.crv, !endsOnly, rec) : SnapPolygon(c.g.crv, rec);
  ArcMsg::SnapEnd(rec);
  return st;
}

int CdNcurvArcToObj(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  if (!h || !rec) return DbErrLog(kDbErrNullArg, "CdNcurvArcToObj");
  try {
    if (OmUpdHandle(h) != 0 || h->obj->classId != kCdNcurvClass) return 0;
    const bool endsOnly = msg->method == kOmMethodSnapEnd || msg->method == kOmMethodSnapMid;
    // The key points of an arc-shaped curve (CdNcurvArcToRec): an arc's
    // centre, start and end by selector 0 to 2; a circle's centre (0) and
    // its point at angle 0 (1).
    auto key = [&](int sel, double p[3]) {
      JsObjMsg m;
      JsObjMsgInit(&m, 0);
      uint32_t s = static_cast<uint32_t>(sel);
      m.arg1 = reinterpret_cast<uintptr_t>(&s);
      m.arg2 = reinterpret_cast<uintptr_t>(p);
      return CdNcurvArcToRec(h, &m) == 0 && static_cast<int32_t>(s) >= 0 ? 0 : 1;
    };
    const int kind = Rec<R>(h)->kind;
    if (kind == ArcMsg::kKindCircle2 || kind == ArcMsg::kKindCircle3) {
      double p[3] = {};
      if (key(endsOnly ? 1 : 0, p) != 0) return 0;
      ArcMsg::SnapFixed(rec, p, endsOnly ? 1 : 0);
    } else {
      // Centre, start and end (CdCvtArc2 / CdCvtArc3), then the middle of
      // start and end.
      double pts[12] = {};
      if (key(0, pts) != 0 || key(1, pts + 3) != 0 || key(2, pts + 6) != 0) return 0;
      const double* s = pts + 3;
      const double* e = pts + 6;
      for (int k = 0; k < 3; ++k) pts[9 + k] = (s[k] + e[k]) / 2;
      if (endsOnly) {
        ArcMsg::SnapAmong(rec, pts + 3, 2, 1);
      } else {
        ArcMsg::SnapAmong(rec, pts, 4, 0);
      }
    }
    ArcMsg::SnapEnd(rec);
    return 0;
  } catch (...) {
    return DbErrCaught("CdNcurvArcToObj");
  }
}

void CdNcurvDispSetup() {
  const int c = kCdNcurvClass;
  OmMethodSet(c, kOmMethodDisp, Guarded<R, CdNcurvDraw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, CdNcurvDraw>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, CdNcurvVboSet>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, CdNcurvDispIdx>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, CdNcurvPick>);
  for (int m : {kOmMethodSnap, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid})
    OmMethodSet(c, m, Guarded<R, CdNcurvSnap>);
}
