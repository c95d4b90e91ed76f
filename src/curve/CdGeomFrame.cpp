// Directions, frames and projections of objects from their NURBS geometry
// and the current transform.
#include "curve/CdGeomFrame.h"

#include <cmath>
#include <cstring>

#include "access/CdAlignCrv.h"
#include "access/CdNrb.h"
#include "access/CdObjMsg.h"
#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "access/CdTargSet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdCvt.h"
#include "core/JkGlobals.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"

namespace {

// The object's geometry, released on every way out.
class Nurbs {
 public:
  // The geometry is fetched once and its status kept, so callers test status() first and then ask
  // curve() or surface(). The destructor frees even after a failed get. Copying is deleted because
  // two holders would free the same geometry twice.
  Nurbs(JsObjHandle* h, int to3D) : h_(h) { st_ = CdNrbGet(h, 1, to3D, 0, &g_); }
  ~Nurbs() { CdNrbFree(h_, &g_); }
  Nurbs(const Nurbs&) = delete;
  Nurbs& operator=(const Nurbs&) = delete;
  int status() const { return st_; }
  // A kind without its pointer counts as no curve, and surface() works the same way, so callers
  // may dereference once either answers true.
  bool curve() const { return g_.kind == 1 && g_.crv; }
  bool surface() const { return g_.kind == 2 && g_.srf; }
  const JsGeomEnt& ent() const { return g_; }

 private:
  JsObjHandle* h_;
  JsGeomEnt g_{};
  int st_ = 1;
};

JsPoint P(const double* p) { return JsPoint{p[0], p[1], p[2]}; }

// The curve's frame at t: x the unit tangent, y a unit perpendicular of it,
// z = x × y, the origin the curve point. CdAlignCrv2 puts the tangent on
// its third axis: its z, x and y become x, y and z here. 1 when the curve has
// no tangent there.
int CurveFrameAt(const JsNurbCurv* crv, double t, JsMat3* f) {
  // The alignment gives the axes and the evaluation gives the origin. Moving columns 2, 0, 1 to 0,
  // 1, 2 is a cyclic shift, which keeps the handedness of the frame; swapping two columns would
  // mirror it.
  JsMat3 a{};
  JsEvalCurv ev{};
  if (CdAlignCrv2(0, nullptr, crv, t, &a) != 0 || JkCrvEvalGeom(crv, t, 0, 0, &ev) != 0) return 1;
  const double o[3] = {ev.pnt.x, ev.pnt.y, ev.pnt.z};
  for (int r = 0; r < 3; ++r) {
    f->m[r][0] = a.m[r][2];
    f->m[r][1] = a.m[r][0];
    f->m[r][2] = a.m[r][1];
    f->m[r][3] = o[r];
  }
  // The entries were written one by one, so the matrix flag has to be brought up to date before
  // the frame is used.
  CdMatFlagRefresh(f);
  return 0;
}

// The curve's frame at the parameter nearest to p.
int CurveFrameNear(const JsGeomEnt& g, const double p[3], JsMat3* f) {
  const JsPoint q = P(p);
  double t = 0.0, d = 0.0;
  JsPoint foot{};
  if (JkDistPntCrv(&q, &g, 0, &t, &foot, &d) != 0) return 1;
  return CurveFrameAt(g.crv, t, f);
}

// Whether t lies in the second half of [t0, t1], with the old relative
// margin of 1e-9 of the middle taken as a margin of its size (the product
// with the middle would move the other way for a middle at or below 0).
bool SecondHalf(double t, double t0, double t1) {
  // For the range 0 to 10 the middle is 5 and the margin 5e-9, so t = 5 still belongs to the first
  // half. For -1 to 1 the middle and the margin are both 0, and t = 0 counts as second half.
  const double mid = 0.5 * (t0 + t1);
  return t >= mid + std::fabs(mid) * 1e-9;
}

double Dist(const double a[3], const double b[3]) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void Unit(double v[3]) {
  const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A zero vector stays zero instead of being divided by its length.
  if (n > 0)
    for (int i = 0; i < 3; ++i) v[i] /= n;
}

// Below version 1500: the end nearer to point decides.
int DirByEnds(JsObjHandle* obj, const double* point, const JsMat3& xf, double origin[3], double dir[3]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdGeomGetDir: point");
  Nurbs n(obj, 1);
  if (n.status() != 0) return n.status();
  if (!n.curve()) return 1;
  const JsNurbCurv* c = n.ent().crv;
  JsEvalCurv a{}, b{};
  if (JkCrvEvalGeom(c, c->kv.t0, 0, 0, &a) != 0 || JkCrvEvalGeom(c, c->kv.t1, 0, 0, &b) != 0) return 1;
  double s[3] = {a.pnt.x, a.pnt.y, a.pnt.z}, e[3] = {b.pnt.x, b.pnt.y, b.pnt.z};
  // Both ends go through the current transform before they are measured, while point is compared
  // as given. The caller therefore passes point in transformed coordinates.
  CdXformPnt(&xf, s);
  CdXformPnt(&xf, e);
  const double d1 = Dist(s, point), d2 = Dist(e, point);
  // From version 1405 the end must be nearer by a relative 1e-9, so a tie goes to the start: with
  // d1 = d2 = 5, 5.000000005 <= 5 fails. Earlier versions give an exact tie to the end. When both
  // distances are 0 the end is taken in every version.
  const bool fromEnd = (JgFtrVersion < 1405 && d1 == d2) || d2 * 1.000000001 <= d1;
  const double* o = fromEnd ? e : s;
  const double* to = fromEnd ? s : e;
  for (int i = 0; i < 3; ++i) {
    origin[i] = o[i];
    dir[i] = to[i] - o[i];
  }
  Unit(dir);
  return 0;
}

// The arc of an arc or circle object placed by m (its placement := m x
// placement).
void PlaceArc(const JsMat3& m, JsCdArc3Form* arc) {
  // m stands on the left, so it acts after the arc's own placement. The product goes to a separate
  // buffer, and arc->m keeps its old value when either step fails. The radius is not scaled.
  double m4[16], prod[16];
  if (JkMat3ToMatrix(&m, m4) != 0 || JkMat4Mult(m4, &arc->m[0][0], prod) != 0) return;
  std::memcpy(arc->m, prod, sizeof prod);
}

}  // namespace

int CdObjGetArc3(JsObjHandle* h, JsCdArc3Form* arc) {
  if (!h || !arc) return DbErrLog(kDbErrNullArg, "CdObjGetArc3");
  // An object that accepts the message without filling in an arc leaves this negative value
  // behind, and the last line turns that into 1.
  arc->radius = -1.0;
  using Halvern::Tarvo::Db::ObjMsgSendOp;
  if (const int st = ObjMsgSendOp(h, kOmMethodArcFrame, nullptr, arc, "CdObjGetArc3"); st != 0) return st;
  return arc->radius >= 0.0 ? 0 : 1;
}

int CdGeomGetDir(JsObjHandle* obj, const double* point, double origin[3], double dir[3]) {
  try {
    if (!obj || !origin || !dir) return DbErrLog(kDbErrNullArg, "CdGeomGetDir");
    JsMat3 xf;
    if (CdXformGet(2, &xf) != 0) return 1;
    if (JgFtrVersion < 1500) return DirByEnds(obj, point, xf, origin, dir);
    // A circle needs no picked point, so it is answered before the null test below and writes
    // origin and dir even when point is null.
    if (CdObjIsCircle(obj)) {
      JsCdArc3Form arc{};
      if (const int st = CdObjGetArc3(obj, &arc); st != 0) return st;
      // The centre is the fourth column of the placement and the axis the third. They go through
      // different transforms because a direction must not pick up the translation.
      double o[3] = {arc.m[0][3], arc.m[1][3], arc.m[2][3]}, z[3] = {arc.m[0][2], arc.m[1][2], arc.m[2][2]};
      CdXformPnt(&xf, o);
      CdXformDir(&xf, z);
      std::memcpy(origin, o, sizeof o);
      std::memcpy(dir, z, sizeof z);
      return 0;
    }
    if (!point) return 0;
    Nurbs n(obj, 1);
    if (n.status() != 0) return n.status();
    JsMat3 f = JgIdentMat3;
    bool flip = false;
    const JsPoint p = P(point);
    if (n.surface()) {
      if (JkSrfPtGetDtm(n.ent().srf, &p, &f) != 0) return 1;
      flip = n.ent().srf->dir == 0;
    } else if (n.curve()) {
      double t = 0.0, d = 0.0;
      JsPoint foot{};
      if (JkDistPntCrv(&p, &n.ent(), 0, &t, &foot, &d) != 0) return 1;
      const JsNurbCurv* c = n.ent().crv;
      // The half decides both where the frame is taken and its sense. With a range of 0 to 10 and
      // the foot at 8, the frame is taken at 10 and the direction is negated.
      flip = SecondHalf(t, c->kv.t0, c->kv.t1);
      if (CurveFrameAt(c, flip ? c->kv.t1 : c->kv.t0, &f) != 0) return 1;
    } else {
      return 1;
    }
    double o[3], z[3];
    CdXformGetAxis(&f, 4, o);
    // For a curve this axis is the z of CurveFrameAt, which is perpendicular to the tangent, so
    // the direction is not the one along the curve.
    CdXformGetAxis(&f, 3, z);
    CdXformPnt(&xf, o);
    CdXformDir(&xf, z);
    for (int i = 0; i < 3; ++i) {
      origin[i] = o[i];
      // The flip turns the direction alone; the origin stays where the frame put it.
      dir[i] = flip ? -z[i] : z[i];
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdGeomGetDir");
  }
}

int CdGeomGetMat(JsObjHandle* obj, const double point[3], JsMat3* mat) {
  try {
    if (!obj || !point || !mat) return DbErrLog(kDbErrNullArg, "CdGeomGetMat");
    // The class is read through a local handle brought up to date here, so the caller's handle is
    // not changed by this step.
    JsObjHandle h{obj->idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
    const int cls = h.obj->classId;
    // Datums and planar faces are settled before any NURBS geometry is fetched. The axes of their
    // own frame are kept and just the origin moves to the point.
    if (cls == kCdClsDatum || (cls == kCdClsFace && CdObjIsPlane(obj))) {
      JsMat3 m;
      if (CdObjGetTrgMat(obj->idx, &m) != 0) return 1;
      for (int r = 0; r < 3; ++r) m.m[r][3] = point[r];
      CdMatFlagRefresh(&m);
      *mat = m;
      return 0;
    }
    Nurbs n(obj, 1);
    if (n.status() != 0) return n.status();
    JsMat3 f = JgIdentMat3;
    if (n.surface()) {
      const JsPoint p = P(point);
      if (JkSrfPtGetDtm(n.ent().srf, &p, &f) != 0) return 1;
    } else if (n.curve()) {
      JsCdArc3Form arc{};
      bool atCentre = false;
      // An arc that cannot be read is no failure here: atCentre stays false and the frame at the
      // nearest parameter is used. CdGeomGetDir returns the status instead.
      if ((CdObjIsArc(obj) || CdObjIsCircle(obj)) && CdObjGetArc3(obj, &arc) == 0) {
        // The placing must come before the centre test, which compares point with the centre held
        // in arc.m.
        if (cls == kCdClsCircle2 || cls == kCdClsArc2) {
          JsMat3 xf;
          if (CdXformGet(2, &xf) == 0) PlaceArc(xf, &arc);
        }
        atCentre = JgFtrVersion >= 1300;
        // The test runs per coordinate, so it accepts a box and not a sphere: offsets of 0.9 of
        // the tolerance in both x and y pass, although the distance is about 1.27 of it.
        for (int k = 0; k < 3; ++k) atCentre = atCentre && std::fabs(point[k] - arc.m[k][3]) < JgTolPoint;
      }
      if (atCentre) {
        if (JkMatrixToMat3(&arc.m[0][0], &f) != 0) return 1;
        CdMatFlagRefresh(&f);
      } else if (CurveFrameNear(n.ent(), point, &f) != 0) {
        return 1;
      }
    } else {
      return 1;
    }
    *mat = f;
    return 0;
  } catch (...) {
    return DbErrCaught("CdGeomGetMat");
  }
}

int CdGeomGetPickMat(JsObjHandle* obj, const double point[3], JsMat3* mat) {
  // The sense turns round here: CdGeomGetMat answers 0 for success, this method 1. For older
  // versions mat may already be written when the answer is 0, so callers go by the result.
  const int r = CdGeomGetMat(obj, point, mat) == 0 ? 1 : 0;
  if (JgFtrVersion >= 1500) return r;
  JsObjHandle h{obj ? obj->idx : -1, nullptr, 0};
  const int cls = OmUpdHandle(&h) == 0 && h.obj ? h.obj->classId : -1;
  if (JgFtrVersion >= 1400) return cls == kCdClsEdge ? 0 : r;
  if (JgFtrVersion >= 1300) return cls == kCdClsEdge || CdObjIsCurv(obj) ? 0 : r;
  return 0;
}

int CdPntProject(const double point[3], int index, double proj[3]) {
  try {
    if (!point || !proj) return DbErrLog(kDbErrNullArg, "CdPntProject");
    proj[0] = proj[1] = proj[2] = 0.0;
    // An index of -12 selects the target file and then means object 12 in it.
    if (index < 0) {
      if (CdTargFile() != 0) return 1;
      index = -index;
    }
    JsObjHandle h{index, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
    const int cls = h.obj->classId;
    const JsPoint p = P(point);
    JsPoint foot{};
    // A planar face is caught here and projected through its geometry, so it does not reach the
    // plane branch below.
    if (CdObjIsCrv(cls) || cls == kCdClsFace || cls == kCdClsEdge) {
      Nurbs n(&h, 0);
      if (n.status() != 0 || (!n.curve() && !n.surface())) return 1;
      // Kind 1 becomes selector 8 and kind 2 selector 9. The last 0 cannot be reached, because the
      // check above lets through just curves and surfaces.
      const int type = n.ent().kind == 1 ? 8 : (n.ent().kind == 2 ? 9 : 0);
      const int st = JkPntMk(type, &n.ent(), &p, &foot);
      if (st != 0) return st;
    } else if (CdObjIsPlane(&h)) {
      JsMat3 m;
      if (CdObjGetMat(index, &m) != 0) return 1;
      const JsPoint o{m.m[0][3], m.m[1][3], m.m[2][3]}, z{m.m[0][2], m.m[1][2], m.m[2][2]};
      if (JkPntProjPlane(&p, &o, &z, &foot) != 0) return 1;
    } else {
      return 1;
    }
    // proj is filled after every step has succeeded. A failure leaves the zeros, which look like a
    // point at the origin, so the status must be tested.
    proj[0] = foot.x;
    proj[1] = foot.y;
    proj[2] = foot.z;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPntProject");
  }
}

int CdPntIsOn(JsObjHandle* obj, const double point[3]) {
  if (!obj || !point) {
    DbErrLog(kDbErrNullArg, "CdPntIsOn");
    return 0;
  }
  double proj[3];
  if (CdPntProject(point, obj->idx, proj) != 0) return 0;
  // The limit itself counts as on: with a tolerance of 0.01, distances up to 0.011 are accepted.
  return Dist(point, proj) <= 1.1 * JgTolPoint ? 1 : 0;
}
