// Where the icons of a 2D constraint go, the anchor tables they share and
// the serials that tell apart the icons of constraints of one kind.
#include "sketch/CdCns2Icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "access/CdAsmCtx.h"
#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdPathAct.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "access/TargetBinScope.h"
#include "common/DbVec3.h"
#include "sketch/CdCns2.h"
#include "common/DbMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "geom/GeomArc.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "om/OmHandle.h"
#include "pick/CdPpath.h"
#include "settings/YeDbVars.h"

JsCdCns2PentCalls JgCdCns2PentCalls = {};

namespace {

using Halvern::Tarvo::Db::TargetBinScope;

using dbvec::kTwoPi;
constexpr float kSlot = 1.2f;       // one slot step along a curve or around a point
constexpr float kHalfSlot = 0.5f;   // the half step that centres an even row
constexpr float kNear = 0.6f;       // the first slots of a point with few constraints
constexpr int kManyOnPoint = 5;     // from this many constraints a point spreads wider
constexpr int kRoomFromCount = 4;   // from this many the meeting icon takes a slot of its own
constexpr int kKindPerpAlias = 28;  // placed as a perpendicularity
constexpr int kKindFixEnt = 26;     // stays beside a NURBS curve's first point
constexpr const char* kOp = "CdCns2IconPlace";

// Kind -> last serial given; constraint index -> its serial.
std::unordered_map<int, int> gKindSerial;
std::unordered_map<int, int> gIndexSerial;

// Icons per kind (0 for kinds that have none).
int IconsOf(int kind) {
  switch (kind) {
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 17:
    case 18:
    case 19:
    case 27:
    case 29:
    case 32: return 2;
    case 31: return 3;
    default: return kind >= 1 && kind < kCdCns2KindCount && kind != kCdCns2CoinExplicit ? 1 : 0;
  }
}

bool PointAnchored(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 30: return true;
    default: return false;
  }
}

bool IsAxis(int ent) { return ent == kCdCns2AxisH || ent == kCdCns2AxisV; }
bool IsRound(int cls) { return cls == kCdClsArc2 || cls == kCdClsCircle2; }
bool IsNurbs(int cls) { return cls == kCdClsNurbCurve || cls == kCdClsIcurv; }

double Reduce(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a < kTwoPi ? a : 0.0;
}

double Turn(double a) { return a <= M_PI ? a + M_PI : a - M_PI; }

// What the placement read of the constraint.
struct Cons {
  int index;
  int kind;
  int ents[4];
  int ids[4];
  JsPoint2 help[2];
  bool hasPath[4];     // the entity is a pick-path object
  JsPickPath path[4];  // its path
};

// The object an entity names (through its pick path when it has one), with
// the placement of the path's component. Fn(handle, matrix or null) runs
// with the path's bins bound; everything is put back afterwards.
template <class Fn>
int WithEntity(const Cons& c, int slot, Fn fn) {
  if (!c.hasPath[slot]) {
    JsObjHandle h{c.ents[slot], nullptr, 0};
    if (OmUpdHandle(&h) != 0) return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a bound entity is missing");
    return fn(h, static_cast<const JsMat3*>(nullptr));
  }
  const JsPickPath& p = c.path[slot];
  if (p.count < 1) return DbErrLog(kDbErrPathUnusable, kOp);
  TargetBinScope keep;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return DbErrLog(kDbErrPpathEval, "CdCns2IconPlace: no display");
  const JsMat3 saved = pv->curMat;
  int st = 1;
  {
    JK::AssyCtx::JkAssemCtxFork fork;
    if (CdPickPathAct(p.count - 1, p.ent) == 0) {
      const JsMat3 mat = YeDispPubVars::get(nullptr)->curMat;
      JsObjHandle h{p.ent[p.count - 1], nullptr, 0};
      st = OmUpdHandle(&h) == 0 ? fn(h, &mat) : DbErrLog(kDbErrPpathEval, kOp);
    } else {
      DbErrLog(kDbErrPpathEval, kOp);
    }
  }
  diMatSetAct(&saved);
  return st;
}

// Geometry of an anchor or bound curve, in sketch coordinates.
struct Geo {
  int cls = 0;                    // the geometry's class
  int objCls = 0;                 // the object's own class (72 for a part entity)
  double p0[2] = {}, p1[2] = {};  // line ends; a point in p0; a NURBS curve's first control point in p0
  double c[2] = {};               // arc or circle centre
  double r = 0;                   // radius
  double a0 = 0, a1 = 0;          // arc range (a circle 0 to 2pi)
  bool haveEval = false;          // a NURBS point evaluated at a help point
  double e[2] = {};               // that point
};

void Place2(const JsMat3* mat, double p[2]) {
  if (mat) CdXformPnt2(mat, p);
}

// A NURBS or interpolated curve: its first control point (divided by its
// weight when rational) and, when t is given, its point at parameter *t.
int ReadNurbs(JsObjHandle& h, const JsMat3* mat, const double* t, Geo* g) {
  JsGeomEnt ent{};
  if (CdNrbGet(&h, 1, 0, 0, &ent) != 0 || !ent.crv || ent.crv->ncp < 1 || !ent.crv->cps) {
    CdNrbFree(&h, &ent);
    return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a curve without geometry");
  }
  const JsNurbCurv& crv = *ent.crv;
  const double w = crv.rational ? crv.cps[crv.stride - 1] : 1.0;
  g->p0[0] = w != 0 ? crv.cps[0] / w : crv.cps[0];
  g->p0[1] = w != 0 ? crv.cps[1] / w : crv.cps[1];
  Place2(mat, g->p0);
  int st = 0;
  if (t) {
    JsEvalCurv ev{};
    const double u = std::clamp(*t, crv.kv.t0, crv.kv.t1);
    if (JkCrvEvalGeom(&crv, u, 0, 0, &ev) == 0) {
      g->e[0] = ev.pnt.x;
      g->e[1] = ev.pnt.y;
      Place2(mat, g->e);
      g->haveEval = true;
    } else {
      st = DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a curve cannot be evaluated");
    }
  }
  CdNrbFree(&h, &ent);
  return st;
}

// The geometry of the object h (through mat). t: the help parameter at
// which a NURBS curve is evaluated, or null.
int ReadGeo(JsObjHandle& h, const JsMat3* mat, const double* t, Geo* g) {
  *g = Geo{};
  g->objCls = h.obj ? h.obj->classId : 0;
  if (IsNurbs(g->objCls)) {
    g->cls = g->objCls;
    return ReadNurbs(h, mat, t, g);
  }
  JsObjWire w{};
  if (CdObjGetWire(&h, &w) != 0) return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a bound entity's wire");
  g->cls = w.cls;
  switch (w.cls) {
    case kCdClsLine2:
      g->p0[0] = w.v[0], g->p0[1] = w.v[1], g->p1[0] = w.v[2], g->p1[1] = w.v[3];
      Place2(mat, g->p0);
      Place2(mat, g->p1);
      return 0;
    case kCdClsArc2: {
      g->r = w.v[0];
      double s = Reduce(w.v[1]), e = Reduce(w.v[2]);
      if (e <= s) e += kTwoPi;
      g->a0 = s, g->a1 = e;
      g->c[0] = w.v[3], g->c[1] = w.v[4];
      Place2(mat, g->c);
      return 0;
    }
    case kCdClsCircle2:
      g->c[0] = w.v[0], g->c[1] = w.v[1], g->r = w.v[2];
      g->a0 = 0, g->a1 = kTwoPi;
      Place2(mat, g->c);
      return 0;
    case kCdClsPoint2:
    case kCdClsTextOnCrv:
    case kCdClsBlkRef:
      g->p0[0] = w.v[0], g->p0[1] = w.v[1];
      Place2(mat, g->p0);
      return 0;
    case kCdClsNurbCurve:
    case kCdClsIcurv: return ReadNurbs(h, mat, t, g);
    default: return 0;  // the caller decides whether the class serves
  }
}

// An arc's anchor: its mid angle point and the direction beside it.
void ArcMid(const Geo& g, double* x, double* y, double* angle) {
  const double m = Reduce((g.a0 + g.a1) / 2);
  *x = g.c[0] + g.r * std::cos(m);
  *y = g.c[1] + g.r * std::sin(m);
  *angle = m >= 0 && m <= M_PI / 2 ? m + 1.5 * M_PI : m - M_PI / 2;
}

// Whether the object is geometry projected from outside the sketch (asked
// of part entities only; other classes never are).
int IsExternal(JsObjHandle& h, int objCls, int* ext) {
  *ext = 0;
  if (objCls != kCdClsPent) return 0;
  if (!JgCdCns2PentCalls.isExtPent) return DbErrLog(kDbErrNoService, "CdCns2IconPlace: part entities");
  *ext = JgCdCns2PentCalls.isExtPent(&h) == 1 ? 1 : 0;
  return 0;
}

// A new curve anchor for the object: its place by class. ext: the object
// is an external profile entity.
int NewCurveAnchor(JsObjHandle& h, const JsMat3* mat, JsCns2Anchor* a, int* cls, int* ext) {
  Geo g;
  if (ReadGeo(h, mat, nullptr, &g) != 0) return 1;
  if (IsExternal(h, g.objCls, ext) != 0) return 1;
  *a = JsCns2Anchor{};
  *cls = g.cls;
  switch (g.cls) {
    case kCdClsLine2:
      a->x = (g.p0[0] + g.p1[0]) / 2;
      a->y = (g.p0[1] + g.p1[1]) / 2;
      a->angle = Reduce(GetAnglePts(g.p0, g.p1));
      a->side = kCns2SideCurve;
      return 0;
    case kCdClsArc2:
      ArcMid(g, &a->x, &a->y, &a->angle);
      a->side = kCns2SideCurve;
      return 0;
    case kCdClsCircle2:
      a->x = g.c[0];
      a->y = g.c[1] + g.r;
      a->angle = 0;
      a->side = kCns2SideCurve;
      return 0;
    case kCdClsPoint2:
    case kCdClsTextOnCrv:
    case kCdClsBlkRef:
    case kCdClsNurbCurve:
    case kCdClsIcurv:
      // The point itself; a curve's first control point.
      a->x = g.p0[0];
      a->y = g.p0[1];
      a->side = IsNurbs(g.cls) ? kCns2SideFirstCv : kCns2SideCurve;
      return 0;
    default: {
      char what[96];
      std::snprintf(what, sizeof(what), "CdCns2IconPlace: no anchor on class %d", g.cls);
      return DbErrLog(kDbErrObjClassReport, what);
    }
  }
}

// The slot offset and turn of the constraint at position k (k == n: not
// yet listed) among n listed on a curve.
float CurveSlot(int n, int k, bool* turned) {
  *turned = false;
  if (k >= n) return static_cast<float>(n) * kSlot;
  const int h = n / 2;
  const int e = n % 2 == 0 ? 1 : 0;
  if (e - h + k < 1) {
    const int f = (n - h) % 2 == 0 ? 1 : 0;
    return static_cast<float>(k - (n - e + 1) / 4) * kSlot + static_cast<float>(f) * kHalfSlot;
  }
  const int g = h % 2 == 0 ? 1 : 0;
  *turned = true;
  return static_cast<float>(k - 3 * n / 4) * kSlot + static_cast<float>(g) * kHalfSlot;
}

// The side code and offset of slot k around a point with n listed.
void PointSlot(int n, int k, int* side, float* offset) {
  const float near = n < kManyOnPoint ? kNear : kSlot;
  static const int kFirstSides[8] = {kCns2SideRowA, kCns2SideRowA, kCns2SideRowB, kCns2SideRowB,
                                     kCns2SideRowA, kCns2SideRowB, kCns2SideOne,  kCns2SideTwo};
  static const float kFirstSign[8] = {-1, 1, -1, 1, 0, 0, 0, 0};
  if (k < 8) {
    *side = kFirstSides[k];
    *offset = kFirstSign[k] * near;
  } else {
    const int q = (k - 8) / 6, r = (k - 8) % 6;
    static const int kSides[6] = {kCns2SideRowA, kCns2SideRowA, kCns2SideRowB,
                                  kCns2SideRowB, kCns2SideOne,  kCns2SideTwo};
    static const float kSign[6] = {-1, 1, -1, 1, 1, 1};
    *side = kSides[r];
    *offset = kSign[r] * kSlot * static_cast<float>(r < 4 ? q + 2 : q + 1);
  }
  if (n < 2) *offset = 0;
}

int Position(const std::vector<int32_t>& cons, int index) {
  auto it = std::find(cons.begin(), cons.end(), index);
  return static_cast<int>(it - cons.begin());
}

bool Near(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0) <= JgTolPoint; }

// One icon beside a curve.
int PlaceOnCurve(YeDbPriVars& pv, const Cons& c, int slot, JsCns2Icon* icon) {
  const int ent = c.ents[slot];
  auto it = pv.iconAnchors.find(ent);
  int cls = 0, ext = 0;
  if (it == pv.iconAnchors.end()) {
    JsCns2Anchor a;
    const int st =
        WithEntity(c, slot, [&](JsObjHandle& h, const JsMat3* mat) { return NewCurveAnchor(h, mat, &a, &cls, &ext); });
    if (st != 0) return 1;
    a.cons.push_back(c.index);
    icon->x = static_cast<float>(a.x);
    icon->y = static_cast<float>(a.y);
    icon->angle = a.angle;
    icon->side = a.side;
    icon->offset = 0;
    icon->cls = cls;
    pv.iconAnchors.emplace(ent, std::move(a));
    return 0;
  }
  JsCns2Anchor& a = it->second;
  // The class of the curve the anchor stands on (and for a NURBS curve
  // whether it is projected from outside).
  const int st = WithEntity(c, slot, [&](JsObjHandle& h, const JsMat3*) {
    const int objCls = h.obj ? h.obj->classId : 0;
    if (IsNurbs(objCls)) {
      cls = objCls;
      return 0;
    }
    JsObjWire w{};
    cls = CdObjGetWire(&h, &w) == 0 ? w.cls : 0;
    return IsExternal(h, objCls, &ext);
  });
  if (st != 0) return 1;
  const int n = static_cast<int>(a.cons.size());
  const int k = Position(a.cons, c.index);
  icon->cls = cls;
  if (IsNurbs(cls) && k != 0 && c.kind != kKindFixEnt && !ext) {
    // Only the first constraint stays at the first control point.
    if (k == n) a.cons.push_back(c.index);
    icon->side = kCns2SideFree;
    return 0;
  }
  bool turned = false;
  icon->offset = CurveSlot(n, k, &turned);
  if (k == n) a.cons.push_back(c.index);
  icon->x = static_cast<float>(a.x);
  icon->y = static_cast<float>(a.y);
  icon->angle = turned ? Turn(a.angle) : a.angle;
  icon->side = a.side;
  return 0;
}

// The key of a point: its alias first, then the pair of a registered key
// point at the same position (a new position is registered).
JsCns2PntKey PointKey(YeDbPriVars& pv, int ent, int pid, const double p[2]) {
  for (const JsCns2Alias& al : pv.iconAliases) {
    if (al.ent == ent && al.pnt == pid) {
      ent = al.toEnt;
      pid = al.toPnt;
      break;
    }
  }
  for (const JsCns2KeyPnt& kp : pv.iconKeyPnts) {
    if (Near(kp.x, kp.y, p[0], p[1])) return {kp.ent, kp.pnt};
  }
  pv.iconKeyPnts.push_back(JsCns2KeyPnt{ent, pid, p[0], p[1], 0.0});
  return {ent, pid};
}

// One icon beside a key point.
int PlaceOnPoint(YeDbPriVars& pv, const Cons& c, int slot, int pid, JsCns2Icon* icon) {
  double p[3] = {};
  const int st = WithEntity(c, slot, [&](JsObjHandle& h, const JsMat3* mat) {
    if (CdObjPntCrit(&h, pid, p) != 0) return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a key point");
    Place2(mat, p);
    return 0;
  });
  if (st != 0) return 1;
  const JsCns2PntKey key = PointKey(pv, c.ents[slot], pid, p);
  auto it = pv.iconPntAnchors.find(key);
  if (it == pv.iconPntAnchors.end()) {
    JsCns2Anchor a;
    a.x = p[0];
    a.y = p[1];
    a.side = kCns2SideCurve;
    a.cons.push_back(c.index);
    icon->x = a.x;
    icon->y = a.y;
    icon->side = kCns2SideCurve;
    pv.iconPntAnchors.emplace(key, std::move(a));
    return 0;
  }
  JsCns2Anchor& a = it->second;
  int n = static_cast<int>(a.cons.size());
  const int listed = Position(a.cons, c.index);
  int k = listed;
  if (listed == n) a.cons.push_back(c.index);
  // Room for an icon the two-curve placement put on this point.
  bool meets = false;
  for (const auto& [idx, m] : pv.iconMeets) meets = meets || Near(m.x, m.y, a.x, a.y);
  if (meets) {
    if (n >= kRoomFromCount) {
      ++n;
      if (k >= 1) ++k;
    } else {
      ++k;
    }
  }
  icon->x = a.x;
  icon->y = a.y;
  if (n < 2 && k == 0) {
    icon->side = kCns2SideCurve;  // alone on its point
    return 0;
  }
  PointSlot(n, k, &icon->side, &icon->offset);
  return 0;
}

// The meeting point of a line and an arc or circle: the foot of the centre.
bool LineArcMeet(const Geo& l, const Geo& a, double out[2]) {
  const double dx = l.p1[0] - l.p0[0], dy = l.p1[1] - l.p0[1];
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return false;
  const double t = ((a.c[0] - l.p0[0]) * dx + (a.c[1] - l.p0[1]) * dy) / len2;
  const double tol = JgTolPoint / std::sqrt(len2);
  if (t < -tol || t > 1 + tol) return false;
  out[0] = l.p0[0] + t * dx;
  out[1] = l.p0[1] + t * dy;
  return true;
}

// Whether the point lies in the angle range of an arc (always for a circle).
bool InRange(const Geo& a, const double p[2]) {
  if (a.cls != kCdClsArc2) return true;
  double ang = Reduce(std::atan2(p[1] - a.c[1], p[0] - a.c[0]));
  if (ang < a.a0) ang += kTwoPi;
  const double tol = a.r > 0 ? JgTolPoint / a.r : 0;
  return ang <= a.a1 + tol || ang - kTwoPi >= a.a0 - tol;
}

// The tangency point of two arcs or circles on the line of their centres:
// of the three candidates the one whose score (how far it is from lying on
// both circles) is least.
bool RoundRoundMeet(const Geo& g0, const Geo& g1, double out[2]) {
  const double dx = g1.c[0] - g0.c[0], dy = g1.c[1] - g0.c[1];
  const double d = std::hypot(dx, dy);
  if (d < 1e-12) return false;
  const double r0 = g0.r, r1 = g1.r;
  const double cand[3] = {(d - r1 + r0) / 2, (d - r1 - r0) / 2, (d + r1 + r0) / 2};
  const double score[3] = {std::fabs(r0 - (d - r1)), std::fabs(-r0 - (d - r1)), std::fabs(r0 - (d + r1))};
  int best = 0;
  for (int i = 1; i < 3; ++i) {
    if (score[i] < score[best]) best = i;
  }
  out[0] = g0.c[0] + cand[best] * dx / d;
  out[1] = g0.c[1] + cand[best] * dy / d;
  return InRange(g0, out) && InRange(g1, out);
}

// Whether p lies on the line segment (within the point tolerance).
bool OnLine(const Geo& l, const double p[2]) {
  const double dx = l.p1[0] - l.p0[0], dy = l.p1[1] - l.p0[1];
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? ((p[0] - l.p0[0]) * dx + (p[1] - l.p0[1]) * dy) / len2 : 0.0;
  const double tc = std::clamp(t, 0.0, 1.0);
  return Near(l.p0[0] + tc * dx, l.p0[1] + tc * dy, p[0], p[1]);
}

// Whether p lies within the line's box widened by the point tolerance.
bool InLineBox(const Geo& l, const double p[2]) {
  const double t = JgTolPoint;
  return p[0] >= std::min(l.p0[0], l.p1[0]) - t && p[0] <= std::max(l.p0[0], l.p1[0]) + t &&
         p[1] >= std::min(l.p0[1], l.p1[1]) - t && p[1] <= std::max(l.p0[1], l.p1[1]) + t;
}

bool OnRound(const Geo& a, const double p[2]) {
  return std::fabs(std::hypot(p[0] - a.c[0], p[1] - a.c[1]) - a.r) <= JgTolPoint && InRange(a, p);
}

// The two-curve placement of a perpendicularity or tangency: 0 with *found
// set when the bound curves meet (the icon in icon), 0 without it when the
// general placement must run, 1 when a bound curve cannot be read.
int MeetPlace(YeDbPriVars& pv, const Cons& c, int kind, JsCns2Icon* icon, bool* found) {
  *found = false;
  if (IsAxis(c.ents[0]) || IsAxis(c.ents[1]) || c.ents[0] < 1 || c.ents[1] < 1) return 0;
  Geo g[2];
  for (int s = 0; s < 2; ++s) {
    const double t = c.help[s].u;
    if (WithEntity(c, s, [&](JsObjHandle& h, const JsMat3* mat) { return ReadGeo(h, mat, &t, &g[s]); }) != 0) return 1;
  }
  double p[2] = {};
  double angle = 0;
  bool ok = false;
  if (kind == kCdCns2Perp) {
    if (IsNurbs(g[0].cls) && c.ents[0] == c.ents[1] && c.ids[0] == c.ids[1] && !c.hasPath[0] && !c.hasPath[1]) {
      double q[3] = {};
      JsObjHandle h{c.ents[0], nullptr, 0};
      if (CdObjPntCrit(&h, c.ids[0], q) != 0) return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: a key point");
      p[0] = q[0], p[1] = q[1];
      ok = true;
    } else {
      for (int s = 0; s < 2 && !ok; ++s) {
        if (IsNurbs(g[s].cls) && g[1 - s].cls == kCdClsLine2 && g[s].haveEval && InLineBox(g[1 - s], g[s].e)) {
          p[0] = g[s].e[0], p[1] = g[s].e[1];
          ok = true;
        }
      }
    }
  } else {
    if (IsRound(g[0].cls) && IsRound(g[1].cls)) {
      ok = RoundRoundMeet(g[0], g[1], p);
      for (int s = 0; s < 2 && ok; ++s) {
        if (g[s].cls == kCdClsArc2) {
          double x, y;
          ArcMid(g[s], &x, &y, &angle);
          break;
        }
      }
    } else {
      for (int s = 0; s < 2 && !ok; ++s) {
        const Geo& a = g[s];
        const Geo& b = g[1 - s];
        if (IsRound(a.cls) && b.cls == kCdClsLine2) {
          ok = LineArcMeet(b, a, p) && InRange(a, p);
        } else if (IsNurbs(a.cls) && a.haveEval) {
          p[0] = a.e[0], p[1] = a.e[1];
          ok = (b.cls == kCdClsLine2 && OnLine(b, p)) || (IsRound(b.cls) && OnRound(b, p)) ||
               (IsNurbs(b.cls) && b.haveEval && Near(b.e[0], b.e[1], p[0], p[1]));
        }
        if (ok && a.cls == kCdClsArc2) {
          double x, y;
          ArcMid(a, &x, &y, &angle);
        }
      }
    }
  }
  if (!ok) return 0;
  icon->x = p[0];
  icon->y = p[1];
  icon->angle = angle;
  icon->side = kCns2SideFree;
  icon->offset = 0;
  pv.iconMeets[c.index] = JsCns2Meet{p[0], p[1]};
  *found = true;
  return 0;
}

// The anchor slot (entity and its point id) of icon i, and whether the icon
// sits beside a curve.
void AnchorOf(const Cons& c, int kind, int i, int* slot, int* pid, bool* onCurve) {
  *onCurve = !PointAnchored(kind);
  switch (kind) {
    case 9:
    case 12:
    case 15:
    case 17:
    case 19:
    case 32: *slot = i + 1; break;
    case 13: *slot = i == 0 ? 1 : i; break;
    case 16: *slot = 2; break;
    case 20:
    case 21: *slot = 3; break;
    case 22:
    case 23:
    case 24:
      *slot = 2;
      if (c.ents[2] == c.ents[3] && CdObjClassIdx(4, c.ents[2]) == kCdClsLine2) {
        *slot = 0;
        *onCurve = true;
      }
      break;
    default: *slot = i; break;
  }
  *pid = c.ids[*slot];
}

int Place(int index, JsCns2IconList* list) {
  Cons c{};
  c.index = index;
  JsObjHandle h{index, nullptr, 0};
  if (CdCns2GetType(&h, &c.kind) != 0) return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: not a 2D constraint");
  if (c.kind == kCdCns2CoinExplicit) return 0;
  const int kind = c.kind == kKindPerpAlias ? kCdCns2Perp : c.kind;
  const int icons = IconsOf(kind);
  if (icons == 0) return 0;
  const bool pattern = kind == kCdCns2PtnLin || kind == kCdCns2PtnCir || kind == kCdCns2Ptn2D;
  const int read = pattern ? CdCns2GetPtnRefs(&h, c.ents, c.ids)
                           : (CdCns2GetIdx(&h, c.ents) != 0 || CdCns2GetPntId(&h, c.ids) != 0 ? 1 : 0);
  if (read != 0 || CdCns2GetHelpPnt(&h, c.help) != 0)
    return DbErrLog(kDbErrObjClassReport, "CdCns2IconPlace: the constraint's data");
  for (int s = 0; s < 4; ++s) {
    JsObjHandle e{c.ents[s], nullptr, 0};
    if (c.ents[s] < 1 || OmUpdHandle(&e) != 0 || e.obj->classId != kCdClsPpath) continue;
    if (CdPpathInqPpath(c.ents[s], &c.path[s]) != 0) return 1;
    c.hasPath[s] = true;
  }
  YeDbPriVars& pv = YeDbPriVars::get(nullptr);
  if (kind == kCdCns2Perp || kind == kCdCns2Tang) {
    bool found = false;
    if (MeetPlace(pv, c, kind, &list->icons[0], &found) != 0) return 1;
    if (found) {
      list->count = 1;
      return 0;
    }
  }
  int n = 0;
  for (int i = 0; i < icons; ++i) {
    int slot = 0, pid = 0;
    bool onCurve = false;
    AnchorOf(c, kind, i, &slot, &pid, &onCurve);
    if (IsAxis(c.ents[slot])) continue;  // an axis gets no icon
    JsCns2Icon& icon = list->icons[n];
    const int st = onCurve ? PlaceOnCurve(pv, c, slot, &icon) : PlaceOnPoint(pv, c, slot, pid, &icon);
    if (st != 0) return 1;
    ++n;
  }
  list->count = n;
  return 0;
}

}  // namespace

int CdCns2IconPlace(int index, JsCns2IconList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, kOp);
  *list = JsCns2IconList{};
  int st = 1;
  try {
    st = Place(index, list);
  } catch (...) {
    st = DbErrCaught(kOp);
  }
  if (st != 0) *list = JsCns2IconList{};
  return st;
}

int Cns2IconListInit() try {
  YeDbPriVars::get(nullptr).iconListsEmpty();
  return 0;
} catch (...) {
  return DbErrCaught("Cns2IconListInit");
}

int CdCns2IconSerial(int kind, int index) try {
  auto it = gIndexSerial.find(index);
  if (it != gIndexSerial.end()) return it->second;
  int& last = gKindSerial[kind];
  gIndexSerial.emplace(index, last + 1);
  return ++last;
} catch (...) {
  DbErrCaught("CdCns2IconSerial");
  return 0;
}

int CdCns2IconSerialReset() {
  gKindSerial.clear();
  gIndexSerial.clear();
  return 0;
}
