// The adapter's makers of solver geometry from the library's records:
// points, lines, planes, arcs, circles, interpolated and NURBS curves, and
// the analytic surfaces of faces.
#include <cmath>
#include <memory>
#include <vector>

#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "access/CdObjStrch.h"
#include "access/CdXform.h"
#include "curve/CdIcurv.h"
#include "curve/CdNcurv.h"
#include "cns/YeDbC3Sys.h"
#include "common/JkException.h"
#include "disp/DispView.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "geom/GeomRecords.h"
#include "geom/GeomXform.h"

using namespace YeCons;

namespace {

// Owns the points made for a curve until the curve takes them.
struct PointList {
  // Raw pointers, so that the same list can be copied into the null-terminated array a Prf3Curve
  // takes. Emptying the list hands the points over; whatever is still in it is deleted on scope
  // exit, which covers early returns and throws.
  std::vector<Prf3Point*> pts;
  ~PointList() {
    for (Prf3Point* p : pts) delete p;
  }
};

struct CurveScope {
  // Zero-initialised so that the purge in the destructor also has a defined record to work on when
  // the curve was never filled.
  JsNurbCurv crv{};
  ~CurveScope() { JkCrvPurge(&crv); }
};

struct PrimScope {
  JsSrfPrim* prim = nullptr;
  ~PrimScope() { JkSrfPrimPurge(&prim); }
};

// The matrix is stored by rows, four values each, so column 3 is m[3], m[7], m[11]. In the frames
// used here columns 0 to 2 are the X, Y and Z directions and column 3 is the origin.
JsPoint Col(const double* m, int c) { return {m[c], m[4 + c], m[8 + c]}; }

// The number is one of the kC3SysLine constants, which identify the failed step; it does not
// follow the position of the call in this source.
[[noreturn]] void Raise(int line) { throw JK::JkException(kYeDbC3SysSrc, line); }

}  // namespace

// The makers are const, but a solver object takes a non-const pointer to its system, hence the
// cast here and in the other makers.
Prf3Point* Prf3SysImpl::CreatePoint(const JsPoint& p) const { return new Prf3Point(const_cast<Prf3SysImpl*>(this), p); }

Prf3Line* Prf3SysImpl::CreateLine(const JsLine& line) const {
  try {
    std::unique_ptr<Prf3Point> p0(CreatePoint(line.p0));
    std::unique_ptr<Prf3Point> p1(CreatePoint(line.p1));
    auto* made = new Prf3Line(const_cast<Prf3SysImpl*>(this), p0.get(), p1.get());
    // Ownership passes only once the constructor has succeeded. Releasing earlier would leak both
    // points if it threw.
    p0.release();
    p1.release();
    return made;
  } catch (...) {
    // Null is this maker's failure answer, not a lost fault: it is logged
    // where it is used, as each caller turns it into the out-of-memory
    // throw that the exported operation above catches and logs.
    return nullptr;
  }
}

Prf3Plane* Prf3SysImpl::CreatePlane(const JsMat3& frame) const {
  try {
    return new Prf3Plane(const_cast<Prf3SysImpl*>(this), frame);
  } catch (...) {
    // Null is the failure answer, as for CreateLine: a caller checks it.
    return nullptr;
  }
}

Prf3Circle* Prf3SysImpl::CreateCircle(const Js3DCircle& circle) const {
  // Nothing is caught here: unlike CreateLine, a failure reaches the caller as an exception, and
  // the centre is deleted on the way.
  std::unique_ptr<Prf3Point> centre(CreatePoint(Col(circle.m, 3)));
  auto* made = new Prf3Circle(const_cast<Prf3SysImpl*>(this), circle.rad, centre.get(), Col(circle.m, 2));
  centre.release();
  return made;
}

Prf3Arc* Prf3SysImpl::CreateArc(const Js3DArc& arc) const {
  // The arc's flat array of 12 values becomes the 3 by 4 matrix that the transformation call
  // takes.
  JsMat3 frame{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) frame.m[r][c] = arc.m[4 * r + c];
  double ends[2][3];
  for (int e = 0; e < 2; ++e) {
    const double a = e == 0 ? arc.a0 : arc.a1;
    // The ends are computed in the arc's own plane and then moved to world space. With rad 2 and
    // a0 0 the local start is (2, 0, 0), which lies two units from the centre along the frame's X
    // column.
    const double loc[3] = {arc.rad * std::cos(a), arc.rad * std::sin(a), 0.0};
    diLocToWldDP(&frame, loc, ends[e]);
  }
  std::unique_ptr<Prf3Point> centre(CreatePoint(Col(arc.m, 3)));
  std::unique_ptr<Prf3Point> start(CreatePoint({ends[0][0], ends[0][1], ends[0][2]}));
  std::unique_ptr<Prf3Point> end(CreatePoint({ends[1][0], ends[1][1], ends[1][2]}));
  auto* made =
      new Prf3Arc(const_cast<Prf3SysImpl*>(this), arc.rad, centre.get(), Col(arc.m, 2), start.get(), end.get());
  centre.release();
  start.release();
  end.release();
  return made;
}

int Prf3SysImpl::MakeNurbFromIcurvDef(const JsIcurvCvDef* definition, JsNurbCurv* curve) const {
  // The sign of closed is turned for this call: a definition with closed 1 passes -1.
  return CdIcurvDefMakeNurb(definition->dim, definition->degree, -definition->closed, definition->fairing,
                            definition->scalar, definition->npts, definition->pts, definition->deriv2,
                            definition->params, curve);
}

Prf3Curve* Prf3SysImpl::CreateICurve(const JsIcurvCvDef& definition, int, const double*) const {
  if (definition.dim != 3 || definition.npts < 1 || !definition.pts) return nullptr;
  PointList pts;
  for (int i = 0; i < definition.npts; ++i) {
    // Each point takes six doubles, so point 2 starts at pts[12]. Only the first three are read
    // here.
    const double* e = definition.pts + 6 * i;  // a point, then its tangent
    pts.pts.push_back(CreatePoint({e[0], e[1], e[2]}));
  }
  CurveScope cv;
  // On failure the points made so far are deleted by PointList.
  if (MakeNurbFromIcurvDef(&definition, &cv.crv) != 0) return nullptr;
  // A copy is passed, so pts still owns the points if the constructor throws; it is cleared only
  // after success.
  std::vector<Prf3Point*> taken = pts.pts;
  taken.push_back(nullptr);
  auto* made = new Prf3Curve(const_cast<Prf3SysImpl*>(this), &definition, &cv.crv, taken.data());
  pts.pts.clear();
  return made;
}

Prf3Curve* Prf3SysImpl::CreateNCurve(const JsNcurvCvDef& definition) const {
  CurveScope cv;
  if (NcurvDefMkCv(&definition, &cv.crv) != 0) return nullptr;
  const JsNurbCurv& c = cv.crv;
  // A rational curve keeps its weight as the last value of each control point: stride 4 gives
  // dimension 3.
  const int dim = c.stride - (c.rational ? 1 : 0);
  PointList pts;
  JsPoint p{};
  // The ends are evaluated on the curve rather than read from the control points, as an unclamped
  // curve does not pass through its first and last ones.
  if (JkCrvEvalEndPnt(&c, 0, &p) != 0) return nullptr;
  pts.pts.push_back(CreatePoint(p));
  // Skips the first and last control points, which the evaluated ends replace: with ncp 4 only
  // points 1 and 2 are taken, giving four points in all.
  for (int i = 1; i + 1 < c.ncp; ++i) {
    const double* q = c.cps + static_cast<size_t>(i) * c.stride;
    const double w = c.rational ? q[c.stride - 1] : 1.0;
    double xyz[3] = {0.0, 0.0, 0.0};
    // Rational coordinates are stored multiplied by the weight: (2, 4, 6) with weight 2 becomes
    // (1, 2, 3). A zero weight leaves them undivided, and a 2D curve keeps z at 0.
    for (int k = 0; k < dim && k < 3; ++k) xyz[k] = c.rational && w != 0.0 ? q[k] / w : q[k];
    pts.pts.push_back(CreatePoint({xyz[0], xyz[1], xyz[2]}));
  }
  if (JkCrvEvalEndPnt(&c, 1, &p) != 0) return nullptr;
  pts.pts.push_back(CreatePoint(p));
  std::vector<Prf3Point*> taken = pts.pts;
  taken.push_back(nullptr);
  auto* made = new Prf3Curve(const_cast<Prf3SysImpl*>(this), nullptr, &c, taken.data());
  pts.pts.clear();
  return made;
}

Prf3GeomDcm* Prf3SysImpl::CreateSrfPrim(const JsNurbSurf* surface, JsObjHandle* face) const {
  PrimScope ps;
  const int st = JkNrb2SrfPrim(surface, 0, &ps.prim);
  // Not finding a primitive is no failure: the kind then stays JK_PRIM_NONE and the planar test
  // after the switch decides.
  if (st != 0 && st != JK_GEOM_NOT_FOUND) Raise(kC3SysLineSrfPrim);
  auto* self = const_cast<Prf3SysImpl*>(this);
  const JsSrfPrim* pr = ps.prim;
  const int kind = pr ? pr->kind : JK_PRIM_NONE;
  // Makes the solver axis from o to o plus the frame's Z. CreateLine's null becomes a throw here,
  // so the cases can use the axis unchecked, and the unique_ptr deletes it if the primitive's
  // constructor throws.
  auto axisFrom = [&](JsPoint o) {
    const JsPoint z = Col(pr->frame, 2);
    Prf3Line* axis = CreateLine({o, {o.x + z.x, o.y + z.y, o.z + z.z}});
    if (!axis) throw std::bad_alloc();
    return std::unique_ptr<Prf3Line>(axis);
  };
  switch (kind) {
    case JK_PRIM_SPHERE: {
      std::unique_ptr<Prf3Point> c(CreatePoint(Col(pr->frame, 3)));
      auto* made = new Prf3Sphere(self, c.get(), pr->rad[0]);
      c.release();
      return made;
    }
    case JK_PRIM_CONE: {
      // The record gives the radii at the two ends; the height is the
      // extent of the surface's corners along the axis.
      const double r = std::fmax(pr->rad[0], pr->rad[1]);
      const JsPoint z = Col(pr->frame, 2);
      double lo = 0.0, hi = 0.0;
      // Visits the four corners of the parameter range: bit 0 of k picks the u end, bit 1 the v
      // end, so k = 2 is low u with high v. The first corner seeds both lo and hi.
      for (int k = 0; k < 4; ++k) {
        JsEvalSurf e{};
        if (JkSrfEvalGeom(surface, pr->range[k & 1], pr->range[2 + (k >> 1)], 0, &e) != 0) Raise(kC3SysLineCylEval);
        const double t = e.pnt.x * z.x + e.pnt.y * z.y + e.pnt.z * z.z;
        lo = k == 0 ? t : std::fmin(lo, t);
        hi = k == 0 ? t : std::fmax(hi, t);
      }
      const double h = hi - lo;
      // The slant length of radius and height: r = 3 and h = 4 give l = 5, and the cone gets 0.6
      // and 0.8. When both are 0 the ratios are passed as 0 instead of dividing by zero.
      const double l = std::sqrt(r * r + h * h);
      const JsPoint o = Col(pr->frame, 3);
      std::unique_ptr<Prf3Line> axis = axisFrom(o);
      // The axis runs from o to o minus Z.
      axis->GetEnd()->SetDef({o.x - z.x, o.y - z.y, o.z - z.z});
      auto* made = new Prf3Cone(self, axis.get(), r, l > 0.0 ? r / l : 0.0, l > 0.0 ? h / l : 0.0);
      axis.release();
      return made;
    }
    case JK_PRIM_CYLINDER: {
      double ends[6] = {};
      if (!face || CdObjEndPnt(face, 3, ends) != 0) Raise(kC3SysLineCylEnds);
      JsMat3 mat{};
      if (CdObjGetMat(face->idx, &mat) != 0) Raise(kC3SysLineCylEnds);
      // The end points are moved by the face object's matrix before the midpoint is taken. Ends at
      // z 0 and 10 then start the axis at z 5.
      CdXformPnt(&mat, ends);
      CdXformPnt(&mat, ends + 3);
      const JsPoint m{(ends[0] + ends[3]) / 2, (ends[1] + ends[4]) / 2, (ends[2] + ends[5]) / 2};
      JsEvalSurf e{};
      if (JkSrfEvalGeom(surface, surface->uk.t0, surface->vk.t0, 0, &e) != 0) Raise(kC3SysLineCylEval);
      std::unique_ptr<Prf3Line> axis = axisFrom(m);
      auto* made = new Prf3Cylinder(self, axis.get(), pr->rad[0]);
      axis.release();
      return made;
    }
    case JK_PRIM_TORUS: {
      std::unique_ptr<Prf3Line> axis = axisFrom(Col(pr->frame, 3));
      // The record's type counts only when the first radius does not exceed the second: radii 5
      // and 2 give type 0 whatever the record says.
      const auto type = static_cast<JeC3PrfTorusType>(pr->rad[0] > pr->rad[1] ? 0 : pr->type);
      auto* made = new Prf3Torus(self, axis.get(), pr->rad[0], pr->rad[1], type);
      axis.release();
      return made;
    }
    default: break;
  }
  // Reached for every kind without a case above. Without a face, planarity cannot be asked and the
  // answer is null.
  if (!face || CdObjIsPlane(face) == 0) return nullptr;
  JsEvalSurf e{};
  if (JkSrfEvalGeom(surface, (surface->uk.t0 + surface->uk.t1) / 2, (surface->vk.t0 + surface->vk.t1) / 2, 1, &e) != 0)
    Raise(kC3SysLinePlaneEval);
  JsPoint x = e.su, z = e.norm;
  // The normal is reversed when dir is 0. Y is derived afterwards from Z and X, so the frame stays
  // right-handed either way.
  if (surface->dir == 0) z = {-z.x, -z.y, -z.z};
  if (JkV3Normalize(&x) != 0 || JkV3Normalize(&z) != 0) Raise(kC3SysLinePlaneFrame);
  // Y is Z cross X: x = (1, 0, 0) and z = (0, 0, 1) give (0, 1, 0). Parallel inputs would give a
  // zero vector, which the next check turns into a throw.
  JsPoint y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  if (JkV3Normalize(&y) != 0) Raise(kC3SysLinePlaneFrame);
  JsMat3 frame{};
  const JsPoint cols[4] = {x, y, z, e.pnt};
  for (int c = 0; c < 4; ++c) {
    frame.m[0][c] = cols[c].x;
    frame.m[1][c] = cols[c].y;
    frame.m[2][c] = cols[c].z;
  }
  return new Prf3Plane(self, frame);
}
