// Wire record evaluation: fitting boxes, end points and end directions of
// the forms a wire record carries, and their geometry-library curves.
#include "curve/CdWire.h"

#include <cmath>
#include <cstring>

#include "access/CdObjClass.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdCvt.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFitBox.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

namespace {

// NURBS kinds of the lines, circles and arcs made from wire forms.
constexpr int kKindLine = 1;
constexpr int kKindCircle3 = 20;
constexpr int kKindArc3 = 21;
constexpr int kKindCircle2 = 22;
constexpr int kKindArc2 = 23;

// Two end points and two directions in 3D.
struct Ends {
  double p[2][3];  // start and end point
  double d[2][3];  // unit directions there (zero where none)
};

// v / |v| in place; a zero vector stays zero.
void Unit(double v[3]) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(len > 0.0)) {
    v[0] = v[1] = v[2] = 0.0;
    return;
  }
  for (int i = 0; i < 3; ++i) v[i] /= len;
}

void Cross(const double a[3], const double b[3], double out[3]) {
  const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  std::memcpy(out, c, sizeof c);
}

void Set(double out[3], double x, double y, double z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// The unit direction from a to b at both ends (zero for a = b).
void LineEnds(const double a[3], const double b[3], Ends* e) {
  std::memcpy(e->p[0], a, 3 * sizeof(double));
  std::memcpy(e->p[1], b, 3 * sizeof(double));
  Set(e->d[0], b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  Unit(e->d[0]);
  std::memcpy(e->d[1], e->d[0], sizeof e->d[0]);
}

// A placement column (0 x, 1 y, 2 normal, 3 origin) of a 3D arc or circle form.
void Column(const double m[4][4], int c, double out[3]) { Set(out, m[0][c], m[1][c], m[2][c]); }

// normal x unit(p - centre).
void Tangent(const double m[4][4], const double centre[3], const double p[3], double out[3]) {
  double n[3], r[3] = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
  Column(m, 2, n);
  Unit(r);
  Cross(n, r, out);
  Unit(out);
}

// The ends of a curve at its interval, with the first derivatives when asked.
int CurveEnds(const JsNurbCurv* c, int withDirs, Ends* e) {
  const double t[2] = {c->kv.t0, c->kv.t1};
  for (int k = 0; k < 2; ++k) {
    JsPoint pd[2]{};
    if (JkCrvEvalDeriv(c, t[k], withDirs ? 1 : 0, pd) != 0) return 1;
    Set(e->p[k], pd[0].x, pd[0].y, pd[0].z);
    Set(e->d[k], pd[1].x, pd[1].y, pd[1].z);
    Unit(e->d[k]);
  }
  return 0;
}

// The ends of a wire by its class: 0, 1 for a failed evaluation,
// kCdWireNoEnds for a class without a table entry.
int WireEnds(const JsObjWire* w, int withDirs, Ends* e) {
  const double* v = w->v;
  std::memset(e, 0, sizeof *e);
  switch (w->cls) {
    case kCdClsNurbCurve:
    case kCdClsIcurv: return CurveEnds(&w->crv, withDirs, e);
    case kCdClsLine3: LineEnds(v, v + 3, e); return 0;
    case kCdClsLine2: {
      const double a[3] = {v[0], v[1], 0.0}, b[3] = {v[2], v[3], 0.0};
      LineEnds(a, b, e);
      return 0;
    }
    case kCdClsCircle3: {
      const auto& m = *reinterpret_cast<const double(*)[4][4]>(v);
      const double r = v[16];
      double x[3], o[3];
      Column(m, 0, x);
      Column(m, 3, o);
      Set(e->p[0], o[0] + r * x[0], o[1] + r * x[1], o[2] + r * x[2]);
      std::memcpy(e->p[1], e->p[0], sizeof e->p[0]);
      Tangent(m, o, e->p[0], e->d[0]);
      std::memcpy(e->d[1], e->d[0], sizeof e->d[0]);
      return 0;
    }
    case kCdClsCircle2:
      Set(e->p[0], v[0] + v[2], v[1], 0.0);
      std::memcpy(e->p[1], e->p[0], sizeof e->p[0]);
      Set(e->d[0], 0.0, 1.0, 0.0);
      Set(e->d[1], 0.0, 1.0, 0.0);
      return 0;
    case kCdClsArc3: {
      const auto* a = reinterpret_cast<const JsCdArc3Form*>(v);
      double c[3];
      if (CdCvtArc3(a, c, e->p[0], e->p[1]) != 0) return 1;
      Tangent(a->m, c, e->p[0], e->d[0]);
      Tangent(a->m, c, e->p[1], e->d[1]);
      return 0;
    }
    case kCdClsArc2: {
      double c[2], s[2], t[2];
      if (CdCvtArc2(v, c, s, t) != 0) return 1;
      const double* p[2] = {s, t};
      for (int k = 0; k < 2; ++k) {
        Set(e->p[k], p[k][0], p[k][1], 0.0);
        double r[3] = {p[k][0] - c[0], p[k][1] - c[1], 0.0};
        Unit(r);
        Set(e->d[k], -r[1], r[0], 0.0);
      }
      return 0;
    }
    case kCdClsPoint3:
      Set(e->p[0], v[0], v[1], v[2]);
      std::memcpy(e->p[1], e->p[0], sizeof e->p[0]);
      return 0;
    case kCdClsPoint2:
      Set(e->p[0], v[0], v[1], 0.0);
      std::memcpy(e->p[1], e->p[0], sizeof e->p[0]);
      return 0;
    default: return kCdWireNoEnds;
  }
}

// Copies a 3D point as dimension coordinates.
void Put(const double p[3], int dimension, double* out) { std::memcpy(out, p, dimension * sizeof(double)); }

// Makes entity->crv from kind and form (JkNrbMkCrv at JgTolPoint).
int Make(int kind, int dim, const double* form, JsGeomEnt* entity) {
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(kind, dim, form, JgTolPoint, &c) != 0 || !c) {
    JkCrvFree(&c);
    return DbErrLog(kDbErrBadArg, "wire to geometry: the curve cannot be made");
  }
  entity->crv = c;
  return 0;
}

// Clears the geometry of entity and makes it a curve record; 1 for a null
// argument or a point wire.
int StartGeom(const JsObjWire* wire, JsGeomEnt* entity, const char* op) {
  if (!wire || !entity) return DbErrLog(kDbErrNullArg, op);
  if (CdObjIsPnt(wire->cls)) return 1;
  entity->crv = nullptr;
  entity->srf = nullptr;
  entity->kind = JK_ENT_CURVE;
  return 0;
}

// A copy of the wire's curve into entity.
int CopyCurve(const JsObjWire* wire, JsGeomEnt* entity) {
  JsNurbCurv* c = JkCrvCpy(&wire->crv);
  if (!c) return DbErrLog(kDbErrBadArg, "wire to geometry: the curve cannot be copied");
  entity->crv = c;
  return 0;
}

// A wire class and the NURBS kind its form makes.
struct GeomConv {
  int cls;   // wire class
  int kind;  // JkNrbMkCrv kind
};

// The curve of a wire of dimension dim: a copy for class 54, else the kind
// the table gives for the class, made from the form (a 2D line's form
// widened to two three-vectors).
int WireToGeom(const JsObjWire* wire, JsGeomEnt* entity, int dim, const GeomConv (&conv)[3], const char* op) {
  if (const int st = StartGeom(wire, entity, op); st != 0) return st;
  try {
    if (wire->cls == kCdClsNurbCurve) return CopyCurve(wire, entity);
    for (const GeomConv& c : conv) {
      if (c.cls != wire->cls) continue;
      const double* v = wire->v;
      if (c.cls == kCdClsLine2) {
        const double form[6] = {v[0], v[1], 0.0, v[2], v[3], 0.0};
        return Make(c.kind, dim, form, entity);
      }
      return Make(c.kind, dim, v, entity);
    }
    return DbErrLog(kDbErrBadArg, dim == 2 ? "Cd2DWireToGeom: no 2D curve of this class"
                                           : "Cd3DWireToGeom: no 3D curve of this class");
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

int CdWireBndBox2D(const JsObjWire* wire, double box[4], double extra[2], double corners[8]) {
  constexpr const char* kOp = "CdWireBndBox2D";
  if (!wire || !box || !extra || !corners) return DbErrLog(kDbErrNullArg, kOp);
  extra[0] = extra[1] = 0.0;
  try {
    const double* v = wire->v;
    double b[4], c[8], x[2] = {0.0, 0.0};
    int st = 1;
    switch (wire->cls) {
      case kCdClsNurbCurve:
      case kCdClsIcurv: st = JkNrb2FitBox(&wire->crv, b, c); break;
      case kCdClsLine2: st = JkLine2FitBox(v, b, x, c); break;
      case kCdClsCircle2: st = JkCircle2FitBox(v, b, c); break;
      case kCdClsArc2: st = JkArc2FitBox(v, b, c); break;
      case kCdClsPoint2:
        b[0] = b[1] = v[0];
        b[2] = b[3] = v[1];
        for (int i = 0; i < 4; ++i) {
          c[2 * i] = v[0];
          c[2 * i + 1] = v[1];
        }
        st = 0;
        break;
      default: return DbErrLog(kDbErrBadArg, "CdWireBndBox2D: no 2D fitting box of this class");
    }
    if (st != 0) return 1;
    std::memcpy(box, b, sizeof b);
    std::memcpy(extra, x, sizeof x);
    std::memcpy(corners, c, sizeof c);
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdObjEndPntDirEval(const JsObjWire* wire, int dimension, int withDirs, double* points, double* dirs) {
  constexpr const char* kOp = "CdObjEndPntDirEval";
  if (!wire || !points || (withDirs && !dirs)) return DbErrLog(kDbErrNullArg, kOp);
  if (dimension != 2 && dimension != 3) return DbErrLog(kDbErrBadArg, "CdObjEndPntDirEval: dimension");
  try {
    Ends e;
    const int st = WireEnds(wire, withDirs, &e);
    if (st == kCdWireNoEnds) {
      DbErrLog(kDbErrBadArg, "CdObjEndPntDirEval: no end points of this class");
      return kCdWireNoEnds;
    }
    if (st != 0) return 1;
    for (int k = 0; k < 2; ++k) {
      Put(e.p[k], dimension, points + k * dimension);
      if (withDirs) Put(e.d[k], dimension, dirs + k * dimension);
    }
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdWireEndPnt(void* wire, int dimension, double* points) {
  return CdObjEndPntDirEval(static_cast<const JsObjWire*>(wire), dimension, 0, points, nullptr);
}

int CdWireEndDirParallel(const JsObjWire* wire, int wireEnd, const double* dir, int otherEnd, int dimension,
                         int* answer) {
  if (!answer || !dir) return DbErrLog(kDbErrNullArg, "CdWireEndDirParallel");
  *answer = 0;
  double pts[6], dirs[6];
  const int st = CdObjEndPntDirEval(wire, dimension, 1, pts, dirs);
  if (st != 0 || (wireEnd != 0 && wireEnd != 1)) return st;
  const double* d = dirs + wireEnd * dimension;
  const double a[3] = {d[0], d[1], dimension == 3 ? d[2] : 0.0};
  const double b[3] = {dir[0], dir[1], dimension == 3 ? dir[2] : 0.0};
  *answer = wireEnd != otherEnd ? ParallelVectors3(1, -1, a, b, JgTolPoint) : ParallelVectors3(0, 1, a, b, JgTolPoint);
  return st;
}

int Cd2DWireToGeom(const JsObjWire* wire, JsGeomEnt* entity) {
  static constexpr GeomConv kConv[] = {
      {kCdClsLine2, kKindLine}, {kCdClsCircle2, kKindCircle2}, {kCdClsArc2, kKindArc2}};
  return WireToGeom(wire, entity, 2, kConv, "Cd2DWireToGeom");
}

int Cd3DWireToGeom(const JsObjWire* wire, JsGeomEnt* entity) {
  static constexpr GeomConv kConv[] = {
      {kCdClsLine3, kKindLine}, {kCdClsCircle3, kKindCircle3}, {kCdClsArc3, kKindArc3}};
  return WireToGeom(wire, entity, 3, kConv, "Cd3DWireToGeom");
}
