// The 3D primitive of a view curve: its model curve taken as it is when the
// view's ends match it, else the line, arc or circle rebuilt in the view's
// plane from the drawn 2D curve.
#include <cmath>

#include "access/CdXform.h"
#include "annotobj/CdDmPrim.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "dimeval/DmAngGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmHandle.h"

namespace {

using dbvec::Add;
using dbvec::Cross;
using dbvec::Dot;
using dbvec::kTwoPi;
using dbvec::Mul;
using dbvec::Sub;

JsPoint Xform(const JsMat3* m, const JsPoint& p) {
  double v[3] = {p.x, p.y, p.z};
  CdXformPnt(m, v);
  return {v[0], v[1], v[2]};
}

void SetPt(double* out, const JsPoint& p) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// What the steps share: the view matrix, its direction n, the drawn ends
// (P1 the quarter point of a closed curve) and whether C2 was closed.
struct Ctx {
  const JsMat3* m;
  JsPoint n;
  JsPoint p0, p1;
  bool closed;
};

// A drawn point carried by the view matrix and projected along n onto the
// plane (o, normal).
int Project(const Ctx& c, const JsPoint& p, const JsPoint& o, const JsPoint& normal, JsPoint* out) {
  const JsPoint q = Xform(c.m, p);
  return ProjPntOnPlane(&q, &c.n, &o, &normal, out) != 0 ? 1 : 0;
}

// The line rebuilt in the plane through q0 that holds q0 - q1 and is seen
// edge-on along n... rather: whose normal lies across both.
int LineInView(const Ctx& c, const JsPoint& q0, const JsPoint& q1, JsDmPrim3* p) {
  const JsPoint d = Sub(q0, q1);
  JsPoint w = Cross(Cross(d, c.n), d);
  if (JkV3Normalize(&w) != 0) return 1;
  JsPoint a{}, b{};
  if (Project(c, c.p0, q0, w, &a) != 0 || Project(c, c.p1, q0, w, &b) != 0) return 1;
  p->type = kCdDmPrimLine;
  p->count = 2;
  SetPt(p->pts[0], a);
  SetPt(p->pts[1], b);
  return 0;
}

// Centre and normal of an arc or circle rebuilt in the view.
int Frame(const Ctx& c, const JsCrvPrim& e, JsObjHandle* target, JsPoint* normal) {
  JsPoint nn = e.normal;
  const int cls = target && target->obj ? target->obj->classId : 0;
  if ((cls == kCdClsArc2 || cls == kCdClsCircle2) && Dot(nn, c.n) < 0.0) nn = Mul(-1.0, nn);
  if (JkV3Normalize(&nn) != 0) return 1;
  if (std::fabs(Dot(nn, c.n)) < 1e-12) nn = c.n;
  *normal = nn;
  return 0;
}

int ArcInView(const Ctx& c, const JsCrvPrim& e, JsObjHandle* target, JsDmPrim3* p) {
  JsPoint nn{}, s{}, en{};
  const JsPoint ctr = e.centre;
  if (Frame(c, e, target, &nn) != 0) return 1;
  if (Project(c, c.p0, ctr, nn, &s) != 0 || Project(c, c.p1, ctr, nn, &en) != 0) return 1;
  JsPoint a = Sub(s, ctr);
  if (JkV3Normalize(&a) != 0) return 1;
  const JsPoint b = Cross(nn, a);
  double sweep = kTwoPi;
  if (!c.closed) {
    const JsPoint o{}, v{Dot(Sub(en, ctr), a), Dot(Sub(en, ctr), b), 0.0};
    if (dmAngLnXAxis(&o, &v, &sweep) != 0) return 1;
    if (sweep >= kCdDmPrimLargeSweep) en = Add(ctr, Mul(e.radius, b));
  }
  p->type = kCdDmPrimArc;
  p->count = 3;
  SetPt(p->pts[0], ctr);
  SetPt(p->pts[1], s);
  SetPt(p->pts[2], en);
  p->extras[0] = e.radius;
  p->extraCount = 1;
  if (sweep >= kCdDmPrimLargeSweep) p->extras[p->extraCount++] = sweep;
  return 0;
}

int CircleInView(const Ctx& c, const JsCrvPrim& e, JsObjHandle* target, JsDmPrim3* p) {
  JsPoint nn{}, s{};
  const JsPoint ctr = e.centre;
  if (Frame(c, e, target, &nn) != 0 || Project(c, c.p0, ctr, nn, &s) != 0) return 1;
  JsPoint a = Sub(s, ctr);
  if (JkV3Normalize(&a) != 0) return 1;
  p->type = kCdDmPrimCircle;
  p->count = 3;
  SetPt(p->pts[0], ctr);
  SetPt(p->pts[1], s);
  SetPt(p->pts[2], Add(ctr, Mul(e.radius, Cross(nn, a))));
  p->extras[0] = e.radius;
  p->extraCount = 1;
  return 0;
}

// The primitive of the copy q (its ends q0, q1), matched or rebuilt.
int Derive(const Ctx& c, bool matched, const JsNurbCurv* q, const JsPoint& q0, const JsPoint& q1, JsObjHandle* target,
           JsDmPrim3* p) {
  JsCrvPrim e{};
  if (JkNrb2CrvPrim(q, &e) != 0) {
    e = JsCrvPrim{};
    if (q->kv.degree == 1) {
      e.kind = JK_CPRIM_LINE;
      e.p0 = q0;
      e.p1 = q1;
    } else {
      e.kind = JK_CPRIM_SEGMENT;
    }
  }
  switch (e.kind) {
    case JK_CPRIM_SEGMENT:
      if (!matched) return 0;  // nothing stored
      p->type = kCdDmPrimSegment;
      p->count = 2;
      SetPt(p->pts[0], q0);
      SetPt(p->pts[1], q1);
      p->extras[0] = 0.0;
      p->extras[1] = 1.0;
      p->extraCount = 2;
      return 0;
    case JK_CPRIM_LINE - 1:
    case JK_CPRIM_LINE:
      if (!matched) return c.m ? LineInView(c, q0, q1, p) : DbErrLog(kDbErrNullArg, "CdDmGeomCreate: no view matrix");
      p->type = kCdDmPrimLine;
      p->count = 2;
      SetPt(p->pts[0], e.p0);
      SetPt(p->pts[1], e.p1);
      return 0;
    case JK_CPRIM_ARC - 1:
    case JK_CPRIM_ARC:
      if (!c.closed && matched) return CdDmPrimOfArc(&e, p);
      return c.m ? ArcInView(c, e, target, p) : DbErrLog(kDbErrNullArg, "CdDmGeomCreate: no view matrix");
    case JK_CPRIM_CIRCLE - 1:
    case JK_CPRIM_CIRCLE:
      return c.m ? CircleInView(c, e, target, p) : DbErrLog(kDbErrNullArg, "CdDmGeomCreate: no view matrix");
    default: return DbErrLog(kDbErrBadArg, "CdDmGeomCreate: the curve kind");
  }
}

}  // namespace

int CdDmGeomCreate(const JsMat3* m, const JsMat3* t, const JsNurbCurv* c2, const JsNurbCurv* c3, JsObjHandle* target) {
  constexpr const char* kOp = "CdDmGeomCreate";
  if (!c2 || !c3 || !target) return DbErrLog(kDbErrNullArg, kOp);
  if (OmUpdHandle(target) != 0 || !target->obj) return DbErrLog(kDbErrBadArg, kOp);
  JsNurbCurv* q = JkCrvCpy(c3);
  if (!q) return 1;
  int st = 1;
  do {
    Ctx c{m, {0.0, 0.0, 1.0}, {}, {}, false};
    JsPoint q0{}, q1{};
    if (JkCrvEvalEndPnt(c2, 0, &c.p0) != 0 || JkCrvEvalEndPnt(c2, 1, &c.p1) != 0) break;
    if (JkCrvEvalEndPnt(q, 0, &q0) != 0 || JkCrvEvalEndPnt(q, 1, &q1) != 0) break;
    c.p0.z = c.p1.z = 0.0;
    // The view direction is the view matrix's z axis whenever there is one.
    if (m && !m->ident) {
      c.n = {m->m[0][2], m->m[1][2], m->m[2][2]};
      if (JkV3Normalize(&c.n) != 0) break;
    }
    bool matched = true;
    if (m && t) {
      JsPoint w0 = Xform(t, q0), w1 = Xform(t, q1);
      w0.z = w1.z = 0.0;
      if (!JkPnt3Same(&c.p0, &c.p1, JgTolPoint2)) {
        if (JkPnt3Same(&w0, &c.p1, JgTolPoint2) && JkPnt3Same(&w1, &c.p0, JgTolPoint2)) {
          if (JkNrbModGeom(q, 0, nullptr) != 0) break;
          std::swap(q0, q1);
        } else {
          matched = JkPnt3Same(&w0, &c.p0, JgTolPoint2) && JkPnt3Same(&w1, &c.p1, JgTolPoint2);
        }
      } else {
        c.closed = true;
        const double t0 = c2->kv.t0, t1 = c2->kv.t1;
        if (JkCrvEvalPnt(c2, ((t1 + t0) * 0.5 + t0) * 0.5, &c.p1) != 0) break;
        c.p1.z = 0.0;
        matched = JkPnt3Same(&w0, &c.p0, JgTolPoint2) != 0;
      }
    }
    JsDmPrim3 p{};
    if (Derive(c, matched, q, q0, q1, target, &p) != 0) break;
    st = p.type == kCdDmPrimNone ? 0 : CdDmPrimAttach(&p, target);
  } while (false);
  JkCrvFree(&q);
  return st;
}
