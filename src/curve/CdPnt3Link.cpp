// How a 3D point stays linked to the entity it was taken from: the
// conversion of curve-parameter points into fraction points, the curve
// parameter and geometry of a point, and the network, label-conversion and
// type-conversion messages that mark a point whose link is lost.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdAsmCtx.h"
#include "access/CdNrb.h"
#include "access/CdPathAct.h"
#include "access/CdTargName.h"
#include "access/CdVersion.h"
#include "access/TargetBinScope.h"
#include "base/ApBase.h"
#include "curve/CdGenericCvtLbl.h"
#include "curve/CdPnt3Eval.h"
#include "curve/CdPnt3Int.h"
#include "feature/CdRegen.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbClasses.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "input/InpEval.h"
#include "input/JkInpEnt.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Pnt3;

namespace {

constexpr int kVersionFrac = 2100;     // fraction points exist from this version
constexpr int kVersionQuality = 1800;  // points from this version relax the label match
constexpr int kMainSlot = 0;
constexpr int kMsgRegen = 49;     // the label conversion, a regeneration with a non-zero word
constexpr int kMsgPathOnly = 39;  // goes along the pick-path net only
constexpr int kErrNoLabel = 29;
constexpr int kErrNoEntity = 6;
constexpr int kErrNoVertex = 5;
constexpr int kPickKindMax = 39;
constexpr double kFarFactor = 10000.0;
constexpr double kEndTol = 1e-12;
constexpr double kEndCode = 100000.0;  // the end code of a curve's last point
constexpr double kLenMin = 1e-12;

bool MainBin() { return JgOm && JgOm->activeSlot == kMainSlot; }
bool IsCurve(const JsGeomEnt& g) { return (g.kind == 1 || g.kind == 10) && g.crv; }
bool IsInstance(const R& r) { return (r.flags & kCdPnt3FlagInst) != 0; }
bool ParType(int type) { return type == kCdPnt3Dir || type == kCdPnt3CrvPar || type == kCdPnt3CrvPar8; }

// The arc-length fraction of t along the curve, t clamped into its range.
int CurveFrac(const JsNurbCurv* c, double t, double* frac) {
  *frac = 0.0;
  t = std::clamp(t, c->kv.t0, c->kv.t1);
  const double total = JkCrvArcLenTot(c);
  if (!(total > kLenMin)) return 0;
  double len = 0.0;
  if (int st = JkCrvArcLen(c, c->kv.t0, t, &len)) return st;
  *frac = len / total;
  return 0;
}

// The fraction of the point's first parameter along the curve its label
// names, the path activated in a context fork of its own and the target put
// back after.
int PointFrac(JsObjHandle* h, double* frac) {
  *frac = 0.0;
  JsPickPath path{};
  if (LabelPath(h, &path) < 2) return DbErrLog(kDbErrBadArg, "CdPnt3CvtType: no path to a curve");
  const double par = Rec(h)->par[0];
  TargetBinScope keep;
  JK::AssyCtx::JkAssemCtxFork fork;
  if (CdPickPathAct(path.count, path.ent) != 0) return 1;
  JsObjHandle e{path.ent[path.count - 1], nullptr, 0};
  JsGeomEnt g{};
  if (CdNrbGet(&e, 1, 0, 0, &g) != 0) return 1;
  const int st = IsCurve(g) ? CurveFrac(g.crv, par, frac) : DbErrLog(kDbErrBadArg, "CdPnt3CvtType: not a curve");
  CdNrbFree(&e, &g);
  return st;
}

// The entity of a path, the path made current, and its geometry (share,
// to3D and transform as the caller's three arguments).
int Entity(const JsPickPath& path, int kind, int optionA, int optionB, JsObjHandle* e, JsGeomEnt* g) {
  return CdGetGeomByPath(path.count, path.ent, kind, optionA, optionB, e, g);
}

// A hook of the links, logged when it is not installed.
template <class F>
bool Have(F* fn, const char* what) {
  if (fn) return true;
  DbErrLog(kDbErrNoService, what);
  return false;
}

// The lowest match quality accepted, put back when the scope ends.
struct QualityKeep {
  int saved = JgLowestQualityMatch;
  ~QualityKeep() { JgLowestQualityMatch = saved; }
};

// Marks the link lost (bit 0 of the lost byte); 1 when the touch fails.
int MarkLost(JsObjHandle* h) {
  if (OmUpdHandle(h) != 0 || CheckTouch(h, "CdPnt3 link") != 0) return 1;
  Rec(h)->lost = static_cast<uint8_t>(Rec(h)->lost | 1u);
  return 0;
}

}  // namespace

int CdPnt3CvtType(JsObjHandle* h) {
  if (Check(h, "CdPnt3CvtType") != 0) return 1;
  try {
    if (JgFtrRegen || CdVersionLessThan(kVersionFrac)) return 0;
    if (!ParType(Rec(h)->type)) return 0;
    // Measure first: a failed measure leaves the point as it was.
    double frac = 0.0;
    if (int st = PointFrac(h, &frac)) return st;
    if (OmUpdHandle(h) != 0 || CheckTouch(h, "CdPnt3CvtType") != 0) return 1;
    Rec(h)->pending = 1;
    Rec(h)->frac = frac;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPnt3CvtType");
  }
}

int CdPnt3InqCrvParam(int index, double* t) {
  if (!t) return DbErrLog(kDbErrNullArg, "CdPnt3InqCrvParam");
  *t = 0.0;
  try {
    ActiveSlotScope main(kMainSlot);
    if (main.status() != 0) return 1;
    JsObjHandle h{index, nullptr, 0};
    int ref = -1, end = 0;
    if (CdPnt3InqIdx(&h, &ref, &end) != 0) return 1;
    if (ref == -1) return kCdPnt3NoRef;
    JsInpGen gen{};
    CdPnt3InqGen(&h, &gen);
    const R r = *Rec(&h);
    JsPickPath path{};
    LabelPath(&h, &path);
    JsObjHandle e{};
    JsGeomEnt g{};
    if (Entity(path, 1, 0, 0, &e, &g) != 0) return 1;
    int st = 0;
    if (IsCurve(g)) {
      const JsNurbCurv* c = g.crv;
      if (r.type == kCdPnt3CrvEnd) {
        // An arc's end codes count from one.
        const int cls = e.obj ? e.obj->classId : 0;
        bool arc = cls == kCdClsArc2 || cls == kCdClsArc3;
        if (cls == kCdClsEdge) arc = c->kind == JK_CRV_ARC || c->kind == JK_CRV_ARC2 || c->kind == JK_CRV_ARC3;
        if (arc) --end;
        *t = end == 0 ? c->kv.t0 : end == 2 ? 0.5 * (c->kv.t0 + c->kv.t1) : c->kv.t1;
      } else if (ParType(r.type)) {
        *t = r.par[0];
      } else {
        const JsPoint p{gen.pnt[0], gen.pnt[1], gen.pnt[2]};
        JsPoint foot{};
        double d = 0.0;
        if (JkDistPntCrv(&p, &g, 0, t, &foot, &d) != 0) *t = 0.5 * (c->kv.t0 + c->kv.t1);
      }
    } else {
      st = DbErrLog(kDbErrBadArg, "CdPnt3InqCrvParam: the point is not on a curve");
    }
    CdNrbFree(&e, &g);
    return st;
  } catch (...) {
    return DbErrCaught("CdPnt3InqCrvParam");
  }
}

namespace {

// The target and active bin as found, put back on request.
struct BinsKeep {
  JsObjDoc* doc = JgOm;
  JsObjBin* slot1 = JgOm ? JgOm->bins[1] : nullptr;
  JsObjBin* active = JgOm ? JgOm->activeBin : nullptr;
  int32_t slot = JgOm ? JgOm->activeSlot : 0;
  void restore() const {
    if (!doc) return;
    doc->bins[1] = slot1;
    doc->activeBin = active;
    doc->activeSlot = slot;
  }
};

// The kind of entity the application searches for in a mode.
int NearestKind(int mode) {
  switch (mode) {
    case kCdPnt3GeomEdge: return 3;
    case kCdPnt3GeomFace: return 10;
    case kCdPnt3GeomVertex: return 5;
    default: return 2;
  }
}

int GetGeom(int mode, JsObjHandle* h, int kind, int optionA, int optionB, JsGeomEnt* geom, double* u, double* v) {
  if (Check(h, "CdPnt3GetGeom") != 0) return 1;
  const R r = *Rec(h);
  if (u) *u = r.par[0];
  if (v) *v = r.par[1];
  JsPickPath path{};
  if ((r.lost & 1) != 0 || LabelPath(h, &path) < 2) {
    if (mode == kCdPnt3GeomLabel) return DbErrLog(kErrNoLabel, "");
    ApBaseFunc f = ApBaseGetFunction(ApBase(kCdPnt3ApFnNearest));
    int found = -1;
    double dist = 0.0;
    const int st = f ? ApBaseCast<int(int, const double*, int*, double*)>(f)(NearestKind(mode), r.p, &found, &dist) : 1;
    if (st != 0 || found < 1 || dist > JgTolPoint * kFarFactor) {
      DbErrLog(mode == kCdPnt3GeomVertex ? kErrNoVertex : kErrNoEntity, "CdPnt3GetGeom");
      return 1;
    }
    path.count = 2;
    path.ent[0] = -1;
    path.ent[1] = found;
  }
  if (r.pickKind >= 1 && r.pickKind <= kPickKindMax) {
    if (!Have(JgDbPnt3LinkCalls.geomEval, "CdPnt3GetGeom: the dimension evaluation")) return 1;
    // The measured curve of the item goes out as the point's geometry.
    return JgDbPnt3LinkCalls.geomEval(JgOm ? JgOm->activeSlot : 0, h->idx, nullptr, geom) != 0 ? 1 : 0;
  }
  JsObjHandle e{};
  JsGeomEnt g{};
  if (int st = Entity(path, kind, optionA, optionB, &e, &g)) return st;
  int st = 0;
  const JsPoint p{r.p[0], r.p[1], r.p[2]};
  JsPoint foot{};
  double d = 0.0;
  if (u && IsCurve(g)) {
    const JsNurbCurv* c = g.crv;
    double t = r.par[0];
    if (r.type == kCdPnt3CrvEnd) {
      if (r.par[1] > 0.0f) {
        t = r.par[2];
        st = JkPntOnCrvPrj(&p, &g, r.par[2], JgTolPoint, 1, &d, &t, &foot);
      } else if (std::fabs(r.par[0]) <= kEndTol) {
        t = c->kv.t0;
      } else if (std::fabs(r.par[0] - kEndCode) <= kEndTol) {
        t = c->kv.t1;
      } else {
        st = DistPntCrv(&p, &g, &t, &foot, &d);
      }
    } else if (r.type != kCdPnt3Dir) {
      st = DistPntCrv(&p, &g, &t, &foot, &d);
    }
    *u = t;
  } else if (u && g.kind == 2 && g.srf && r.type != kCdPnt3Dir) {
    JsPoint2 uv{};
    st = DistPntSrf(&p, g.srf, 0, &uv, &foot, &d);
    *u = uv.u;
    if (v) *v = uv.v;
  }
  if (geom && st == 0) {
    *geom = g;
  } else {
    CdNrbFree(&e, &g);
  }
  return st;
}

}  // namespace

int CdPnt3GetGeom(int mode, JsObjHandle* h, int kind, int optionA, int optionB, JsGeomEnt* geom, JsCdPnt3Pick* pick,
                  double* u, double* v) {
  if (geom) {
    *geom = JsGeomEnt{};
    geom->id = -1;
    geom->id2 = -1;
  }
  if (pick) *pick = JsCdPnt3Pick{};
  if (u) *u = 0.0;
  if (v) *v = 0.0;
  const BinsKeep keep;
  try {
    const int st = GetGeom(mode, h, kind, optionA, optionB, geom, u, v);
    if (st != 0) keep.restore();
    return st;
  } catch (...) {
    keep.restore();
    return DbErrCaught("CdPnt3GetGeom");
  }
}

namespace Halvern::Tarvo::Db::Pnt3 {

int LabelPath(JsObjHandle* h, JsPickPath* path) {
  path->count = 0;
  const int* l = OmLblPtr(h);
  const int n = OmLblLen(l) - 1;
  if (n < 1 || n > kJsPickPathMax) return 0;
  std::memcpy(path->ent, l, sizeof(int) * static_cast<size_t>(n));
  path->count = n;
  return n;
}

// Method 5: the message (its number the method word, arg1 its argument
// record, arg2 its word) along the owner's net and then the pick-path
// object's; a regeneration (49 with a non-zero first argument word) that
// fails or raises the regeneration state in the main bin loses the link.
int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  const int num = static_cast<int>(msg->method);
  const auto* args = reinterpret_cast<const int32_t*>(msg->arg1);
  const bool regen = num == kMsgRegen && args && *args != 0;
  const uintptr_t word = msg->arg2;
  if (num == kMsgRegen) msg->arg2 = 0;
  QualityKeep quality;
  int savedState = 0;
  if (regen) {
    savedState = CdRegenStateInq(1);
    CdFtrFlagSet(1, 0);
    if (JgCdFtrDataRegen && !IsInstance(r) && r.version >= kVersionQuality) JgLowestQualityMatch = 0;
  }
  int st = 0;
  if (num != kMsgPathOnly && r.owner >= 1) st = OmNetMsgIdx(r.owner, msg);
  if (st == 0 && r.ppath >= 1) st = OmNetMsgIdx(r.ppath, msg);
  if (regen) {
    int state = savedState;
    if (MainBin() && (st != 0 || CdRegenStateInq(1) != 0)) {
      if (MarkLost(h) != 0) st = 1;
      state = 1;
      if (JgCdFtrDataRegen && !IsInstance(r)) st = 0;
    }
    CdFtrFlagSet(1, static_cast<uint8_t>(state));
  }
  msg->arg2 = word;
  return st;
}

// Method 49: the label conversion. An empty argument (first word 0) clears
// a lost link first and skips points without a label or whose path holds a
// negative marker word just before its first object; a failed conversion of
// a regeneration in the main bin loses the link.
int CvtLbl(JsObjHandle* h, JsObjMsg* msg) {
  const auto* args = reinterpret_cast<const int32_t*>(msg->arg1);
  const int word = args ? *args : 0;
  if (word == 0) {
    if ((Rec(h)->lost & 1) != 0) {
      if (CheckTouch(h, "CdPnt3 method 49") != 0) return 1;
      Rec(h)->lost = static_cast<uint8_t>(Rec(h)->lost & ~1u);
    }
    JsPickPath path{};
    if (LabelPath(h, &path) < 1) return 0;
    const int first = CdPathFirstObj2(path.count + 1, path.ent) - 1;
    if (first >= 2 && path.ent[first - 1] < 0) return 0;
  }
  const R r = *Rec(h);
  int st = 0;
  {
    QualityKeep quality;
    if (word != 0 && JgCdFtrDataRegen && !IsInstance(r) && r.version >= kVersionQuality) JgLowestQualityMatch = 1;
    st = CdGenericCvtLbl(h, msg);
  }
  if (st == 0) return 0;
  if (word == 0 || !MainBin()) return st;
  if (MarkLost(h) != 0) return 1;
  CdRegenStateXform(1);
  return JgCdFtrDataRegen && !IsInstance(r) ? 0 : st;
}

// Method 60: a curve-parameter point becomes a fraction point. The fraction
// is had first (the pending one, or measured now); only then is the point
// touched and changed, so a failure keeps its type.
int CvtType(JsObjHandle* h, JsObjMsg*) {
  if (!ParType(Rec(h)->type)) return 0;
  double frac = Rec(h)->frac;
  if (!Rec(h)->pending) {
    if (int st = PointFrac(h, &frac)) return st;
    if (OmUpdHandle(h) != 0) return 1;
  }
  if (CheckTouch(h, "CdPnt3 method 60") != 0) return 1;
  R& rec = *Rec(h);
  rec.par[0] = static_cast<float>(frac);
  rec.pending = 0;
  rec.type = kCdPnt3Frac;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Pnt3
