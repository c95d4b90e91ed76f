// Geometry containers: wire records, curve primitives, curves and surfaces
// made into objects, and objects replaced by new geometry in their place.
#include "curve/CdGeom.h"

#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/CdObjClass.h"
#include "access/CdObjVar.h"
#include "access/CdTargPred.h"
#include "curve/CdArc2.h"
#include "curve/CdArc3.h"
#include "curve/CdCircle.h"
#include "curve/CdIcurv.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "curve/CdPoint2.h"
#include "entity/CdPoint3.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomBiarc.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmObj.h"
#include "om/OmUid.h"

using Halvern::Tarvo::Db::PointMsg::ActiveBin;

namespace {

constexpr int kClsPent = 72;         // a profile entity
constexpr int kClsInterp = 119;      // an interpolated curve
constexpr int kVarAna = 323;         // the curvature display flags
constexpr int kMaxFitCps = 50;       // curves with more control points are never arc-fitted
constexpr int kVersionArcFit = 910;  // from this version arcs are fitted by Crv2Arc
// Used only on the path for versions below kVersionArcFit: the first goes to JkCrv2Biarc, the
// second to JkBiarcToPrim.
constexpr double kBiarcTol = 0.1, kBiarcPrimTol = 0.01;

// Logs the missing geometry and answers 1, so that a caller can return the result directly.
int NoGeom() {
  JkErrLogNum(JkDbErrID(), kCdGeomErrNoGeom, "", 0);
  return 1;
}

// The 3D arc form of a primitive (x its angle-0 direction, z its normal).
void Frame(const JsCrvPrim& p, double m[4][4]) {
  const JsPoint x = p.xdir, z = p.normal;
  // y is z cross x, which makes the frame right-handed: x (1, 0, 0) and z (0, 0, 1) give y (0, 1,
  // 0). Its length is 1 only if xdir and normal are unit vectors at right angles, as nothing is
  // normalised here.
  const JsPoint y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  const JsPoint axes[3] = {x, y, z};
  // Clears the whole matrix first, because the steps below write only the upper three rows and the
  // last corner.
  std::memset(m, 0, 16 * sizeof(double));
  for (int k = 0; k < 3; ++k) {
    m[0][k] = axes[k].x;
    m[1][k] = axes[k].y;
    m[2][k] = axes[k].z;
  }
  m[0][3] = p.centre.x;
  m[1][3] = p.centre.y;
  m[2][3] = p.centre.z;
  m[3][3] = 1.0;
}

// The 2D arc form {r, start, end, cx, cy} of a planar primitive.
void Arc2Form(const JsCrvPrim& p, double arc[5]) {
  const double x0 = std::atan2(p.xdir.y, p.xdir.x);
  const bool ccw = p.normal.z >= 0.0;
  arc[0] = p.radius;
  // A primitive's angles run about its normal. When the normal points down, an angle a about it is
  // -a in the plane, so the signs flip and the ends swap to keep the arc counter-clockwise. With
  // x0 = 0, a0 = 0 and a1 = pi/2, a downward normal gives -pi/2 to 0. The results are not brought
  // into 0..2 pi.
  arc[1] = ccw ? x0 + p.a0 : x0 - p.a1;
  arc[2] = ccw ? x0 + p.a1 : x0 - p.a0;
  arc[3] = p.centre.x;
  arc[4] = p.centre.y;
}

int CpAt(JsObjHandle* old, JsObjHandle* made) {
  // Any non-zero status of the copy becomes 1, logged with the class names of both objects.
  if (CdObjCpAt(old, made) == 0) return 0;
  JkErrLogFmt(JkDbErrID(), kCdGeomErrCpAt, "", 0, OmObjClassName(made), OmObjClassName(old));
  return 1;
}

}  // namespace

int CdGeomAddWire(const JsObjWire* wire, int* index) {
  if (!wire || !index) return DbErrLog(kDbErrNullArg, "CdGeomAddWire");
  *index = -1;
  try {
    const JsWireAt* at = &wire->at;
    const double* v = wire->v;
    int st = 1;
    switch (wire->cls) {
      case kCdClsNurbCurve: st = CdNcurvCreate(&wire->crv, at, index); break;
      case kCdClsLine3: st = CdLine3Create(v, at, index); break;
      case kCdClsLine2: st = CdLine2Create(v, at, 0, index); break;
      case kCdClsCircle3: {
        JsCdCircle3Form f;
        // The wire carries its values as plain doubles, so v must hold the fields in the order and
        // size of the form they are copied into.
        std::memcpy(&f, v, sizeof f);
        st = CdCircle3Create(&f, at, index);
        break;
      }
      case kCdClsCircle2: st = CdCircle2Create(v, at, index); break;
      case kCdClsArc3: {
        JsCdArc3Form f;
        std::memcpy(&f, v, sizeof f);
        st = CdArc3Create(&f, at, 0, index);
        break;
      }
      case kCdClsArc2: st = CdArc2Create(v, at, 0, 0, nullptr, index); break;
      case kCdClsPoint3: {
        // This creator answers through a handle rather than an index, so the index is taken from
        // the handle afterwards.
        JsObjHandle h{-1, nullptr, 0};
        st = CdPoint3Create(v, at, &h);
        *index = h.idx;
        break;
      }
      case kCdClsPoint2: st = CdPoint2Create(v, at, index); break;
      default: CdErrInt(kCdGeomErrWireClass, wire->cls); return 1;
    }
    if (st != 0) {
      *index = -1;
      return 1;
    }
    // Layer 0 in the wire means no layer is set here. For another layer the status of setting it
    // is returned, and the index already names the new object.
    if (wire->layer == 0) return 0;
    JsObjHandle h{*index, nullptr, 0};
    return CdObjSetLyrId(&h, wire->layer);
  } catch (...) {
    return DbErrCaught("CdGeomAddWire");
  }
}

int CdGeomCreateCrvPrim(const JsCrvPrim* prim, const JsWireAt* at, int* index) {
  if (!prim || !index) return DbErrLog(kDbErrNullArg, "CdGeomCreateCrvPrim");
  *index = -1;
  const JsCrvPrim& p = *prim;
  switch (p.kind) {
    // The kind one below each JK_CPRIM value is its planar form, made into a 2D object; z is
    // dropped from the points.
    case JK_CPRIM_LINE - 1: {
      const double pts[4] = {p.p0.x, p.p0.y, p.p1.x, p.p1.y};
      return CdLine2Create(pts, at, 0, index);
    }
    case JK_CPRIM_LINE: {
      const double pts[6] = {p.p0.x, p.p0.y, p.p0.z, p.p1.x, p.p1.y, p.p1.z};
      return CdLine3Create(pts, at, index);
    }
    case JK_CPRIM_ARC - 1: {
      double arc[5];
      Arc2Form(p, arc);
      return CdArc2Create(arc, at, 0, 0, nullptr, index);
    }
    case JK_CPRIM_ARC: {
      JsCdArc3Form f{};
      Frame(p, f.m);
      f.radius = p.radius;
      f.start = p.a0;
      f.end = p.a1;
      return CdArc3Create(&f, at, 0, index);
    }
    case JK_CPRIM_CIRCLE - 1: {
      const double c[3] = {p.centre.x, p.centre.y, p.radius};
      return CdCircle2Create(c, at, index);
    }
    case JK_CPRIM_CIRCLE: {
      JsCdCircle3Form f{};
      Frame(p, f.m);
      f.radius = p.radius;
      return CdCircle3Create(&f, at, index);
    }
    // An unknown kind answers 1 without logging, with the index still -1.
    default: return 1;
  }
}

int CdGeomCreate(int type, const void* geometry, const JsWireAt* at, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdGeomCreate");
  *index = -1;
  if (!geometry) return NoGeom();
  // Any type other than kCdGeomSurface is read as a curve, so the caller must pass a geometry
  // pointer that matches the type. The attributes in at are not used for a surface.
  if (type == kCdGeomSurface) return CdNsurfCreate(static_cast<const JsNurbSurf*>(geometry), index);
  const auto* crv = static_cast<const JsNurbCurv*>(geometry);
  JsCrvPrim p{};
  // A curve recognised as a primitive is stored as that line, arc or circle. If creating it then
  // fails, that status is returned and the NURBS form is not tried.
  if (JkNrb2CrvPrim(crv, &p) == 0) return CdGeomCreateCrvPrim(&p, at, index);
  return CdNcurvCreate(crv, at, index);
}

int CdGeomCreateCrv(const JsNurbCurv* curve, const JsWireAt* at, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdGeomCreateCrv");
  *index = -1;
  if (!curve) return NoGeom();
  JsCrvPrim p{};
  if (JkNrb2CrvPrim(curve, &p) == 0) return CdGeomCreateCrvPrim(&p, at, index);
  // Fitting is tried only after recognition has failed. A curve with 50 control points is still
  // tried; one with 51 goes straight to the NURBS object.
  if (curve->ncp <= kMaxFitCps) {
    if (JgFtrVersion >= kVersionArcFit) {
      // Unlike the recognised primitive above, a fitted one that cannot be created falls through
      // to the NURBS curve at the end.
      if (Crv2Arc(JgTolPoint / 10, curve, &p) == 0 && CdGeomCreateCrvPrim(&p, at, index) == 0) return 0;
    } else {
      int n = 0;
      JsBiarc* list = nullptr;
      // The curve counts as an arc only when a single biarc covers it and that biarc reduces to
      // one primitive for the target's dimension. The tests stop at the first failure, so the list
      // is read only when it has exactly one entry.
      const bool one = JkCrv2Biarc(curve, 0, kBiarcTol, JgTolPoint, &n, &list) == 0 && n == 1 &&
                       JkBiarcToPrim(list, CdTargDim(), kBiarcPrimTol, &p) == 0;
      // Freed here on both outcomes, after the primitive has been taken from it and before the
      // creation that may return.
      JkMemFree(&list);
      if (one && CdGeomCreateCrvPrim(&p, at, index) == 0) return 0;
    }
  }
  return CdNcurvCreate(curve, at, index);
}

int CdGeomCreateFrom(JsObjHandle* old, int type, const void* geometry, int* index) {
  if (!old || !index) return DbErrLog(kDbErrNullArg, "CdGeomCreateFrom");
  // Goes through CdGeomCreate, so only recognised primitives replace the NURBS form; no arc is
  // fitted. The null attributes are made good by copying those of the old object below.
  if (CdGeomCreate(type, geometry, nullptr, index) != 0) return 1;
  JsObjHandle made{*index, nullptr, 0};
  if (CpAt(old, &made) != 0) return 1;
  const int cls = OmBinObjClass(ActiveBin(), old);
  // The display flags are carried over only from a NURBS or interpolated curve; for other classes
  // the work is done once the attributes are copied.
  if (cls != kCdClsNurbCurve && cls != kClsInterp) return 0;
  uint8_t flags = 0;
  if (CdObjVarGet(old, kVarAna, &flags) != 0) return 1;
  return CdObjVarSet(&made, kVarAna, &flags);
}

int CdGeomReplaceWire(const JsObjWire* wire, JsObjHandle* old) {
  if (!wire || !old) return DbErrLog(kDbErrNullArg, "CdGeomReplaceWire");
  try {
    // Refused before anything is created, so a profile entity is left as it was.
    if (OmBinObjClass(ActiveBin(), old) == kClsPent) {
      JkErrLogNum(JkDbErrID(), kCdGeomErrPent, "", 0);
      return 1;
    }
    int idx = -1;
    if (CdGeomAddWire(wire, &idx) != 0) return 1;
    JsObjHandle made{idx, nullptr, 0};
    if (CpAt(old, &made) != 0) return 1;
    if (OmObjCpUid(old, &made) != 0) return 1;
    // Stands ahead of OmNetDelSub and OmObjReplace, so a 3D object meant for a 2D target (3 > 2)
    // is turned away before the old one is replaced.
    if (CdObjDim(&made) > CdTargDim()) {
      CdErrTargName(kCdGeomErrTargDim);
      return 1;
    }
    if (OmNetDelSub(old) != 0 || CdObjCpLbl_NoUr(old, &made) != 0) return 1;
    return OmObjReplace(old, &made, 0, 0, 0) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdGeomReplaceWire");
  }
}

int CdGeomReplaceByNcurv(const JsNurbCurv* curve, JsObjHandle* object) {
  if (!curve || !object) return DbErrLog(kDbErrNullArg, "CdGeomReplaceByNcurv");
  int idx = -1;
  // The curve is stored as given, without looking for a primitive, and this function copies no
  // attributes, label or identifier itself before the replacement.
  if (CdNcurvCreate(curve, nullptr, &idx) != 0) return 1;
  JsObjHandle made{idx, nullptr, 0};
  return OmObjReplace(object, &made, 0, 0, 0) != 0 ? 1 : 0;
}

int CdNcurvSetWrap(JsObjHandle* object, JsCdCrvUpdate* update) {
  if (!object || !update) return DbErrLog(kDbErrNullArg, "CdNcurvSetWrap");
  // The handle must be refreshed before its object pointer is read for the class.
  if (OmUpdHandleErr(object) != 0) return 1;
  const int cls = object->obj->classId;
  // The kind of the update and the class of the object must agree. A surface update on a curve
  // matches neither branch and ends in the logged error.
  if (update->kind == kCdGeomSurface && cls == kCdClsNurbSurf)
    return CdNsurfSet(object, static_cast<const JsNurbSurf*>(update->geometry));
  if (update->kind == kCdGeomCurve && cls == kCdClsNurbCurve) {
    JsGeomEnt g{};
    g.kind = 1;
    // The record only points at the caller's curve, which must stay valid during the call to
    // CdNcurvSet.
    g.crv = static_cast<JsNurbCurv*>(update->geometry);
    g.id = update->dep;
    return CdNcurvSet(object, &g);
  }
  JkErrLogNum(JkDbErrID(), kCdGeomErrBadUpdate, "", 0);
  return 1;
}

int CdGeomUpdateCb(JsObjHandle* object, void* data) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdGeomUpdateCb");
  // An object that is gone counts as nothing to do and answers 0, whereas CdNcurvSetWrap answers 1
  // for a handle it cannot refresh.
  if (OmUpdHandle(object) != 0) return 0;
  if (object->obj->classId == kCdClsIcurv) return CdIcurvUpdate(object, static_cast<JsObjMsg*>(data));
  // Objects of other classes are passed over with 0. The data pointer is used only in the branch
  // above, where it must be a JsObjMsg.
  return object->obj->classId == kCdClsNurbCurve ? CdNcurvUpdate(object) : 0;
}
