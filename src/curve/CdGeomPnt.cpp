// Points on curves and faces of components, and the part of a component.
#include "curve/CdGeomPnt.h"

#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjMat.h"
#include "access/CdTargSet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "access/CdXform.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLink.h"

namespace {
constexpr int kPathSize = 512;

// Puts the target bin back when the scope ends, once armed.
class TargetBinBack {
 public:
  TargetBinBack() = default;
  ~TargetBinBack() {
    // A destructor has no status to hand back, so the outcome of the selection is dropped.
    if (armed_) CdTargBin_NoErr();
  }
  TargetBinBack(const TargetBinBack&) = delete;
  TargetBinBack& operator=(const TargetBinBack&) = delete;
  // Kept apart from construction so that a return before the target is changed does not select the
  // bin again.
  void arm() { armed_ = true; }

 private:
  bool armed_ = false;
};

}  // namespace

int YsPntOnCrv(JsObjHandle* curve, double fraction, double point[3]) {
  try {
    if (!curve || !point) return DbErrLog(kDbErrNullArg, "YsPntOnCrv");
    point[0] = point[1] = point[2] = 0.0;
    // Without a target bin there is no curve to measure: a failure, not a
    // point at the origin.
    if (CdTargBin() != 0) return 1;
    JsGeomEnt g{};
    if (CdNrbGet(curve, 1, 1, 0, &g) != 0) return 1;
    // Preset to failure, so geometry that is not a curve ends with 1. The geometry is freed before
    // the status is looked at, which covers both outcomes.
    int st = 1;
    JsPoint p{};
    // The length is measured to a tenth of the point tolerance: 0.001 for a tolerance of 0.01.
    if (g.kind == 1 && g.crv) st = MkPntOnCvAtFrac(g.crv, 0.1 * JgTolPoint, fraction, &p);
    CdNrbFree(curve, &g);
    if (st != 0) return st;
    point[0] = p.x;
    point[1] = p.y;
    point[2] = p.z;
    return 0;
  } catch (...) {
    return DbErrCaught("YsPntOnCrv");
  }
}

int YsPntOnFace(int component, JsObjHandle* face, double uv[2], double* point) {
  try {
    if (!face || !uv) return DbErrLog(kDbErrNullArg, "YsPntOnFace");
    uv[0] = uv[1] = 0.0;
    if (point) point[0] = point[1] = point[2] = 0.0;
    int st = CdTargFile();
    if (st != 0) return st;
    TargetBinBack back;
    JsMat3 place = JgIdentMat3;
    if (component > 0) {
      char file[kPathSize], name[kPathSize];
      // The placement and the part name are read while the target file is still selected; binding
      // the part below changes the target, and component is an index of the file before that.
      if ((st = CdObjGetMat(component, &place)) != 0) return st;
      if ((st = YsCompInqPart(component, file, kPathSize, name, kPathSize)) != 0) return st;
      // Armed before the binding, so a binding that fails is put back as well.
      back.arm();
      if ((st = OmBinSetTarget(file, 2, 1)) != 0) return st;
    }
    // The active bin is read at this moment on purpose: after a binding, the face has to be looked
    // up in the part's bin.
    if ((st = OmBinObjClassErr(JgOm ? JgOm->activeBin : nullptr, face, kCdClsFace)) != 0) return st;
    JsGeomEnt g{};
    if ((st = CdNrbGet(face, 1, 1, 0, &g)) != 0) return st;
    if (g.kind != 2 || !g.srf) {
      CdNrbFree(face, &g);
      return 1;
    }
    const JsNurbSurf* s = g.srf;
    // Ranges of 0 to 4 and 1 to 3 give uv = (2, 2).
    const double mid[2] = {0.5 * (s->uk.t0 + s->uk.t1), 0.5 * (s->vk.t0 + s->vk.t1)};
    JsEvalSurf ev{};
    st = JkNrbEvalGeom(&g, mid, 0, &ev);
    CdNrbFree(face, &g);
    if (st != 0) return st;
    uv[0] = mid[0];
    uv[1] = mid[1];
    if (point) {
      double p[3] = {ev.pnt.x, ev.pnt.y, ev.pnt.z};
      // Without a component, place is still the identity, so both cases share this step.
      CdXformPnt(&place, p);
      std::memcpy(point, p, sizeof p);
    }
    // This also arms the calls without a component, so every successful call ends with the target
    // bin selected.
    back.arm();
    return 0;
  } catch (...) {
    return DbErrCaught("YsPntOnFace");
  }
}

int YsCompInqPart(int component, char* file, int fileSize, char* name, int nameSize) {
  try {
    if (!file || !name || fileSize < 1 || nameSize < 1) return DbErrLog(kDbErrNullArg, "YsCompInqPart");
    // Both strings are emptied ahead of the checks below, so those failures leave empty names and
    // not old buffer contents.
    file[0] = name[0] = '\0';
    if (CdTargFile() != 0) return 1;
    if (component < 1) return DbErrLog(kDbErrBadArg, "YsCompInqPart: component index");
    JsObjHandle h{component, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsComp) return 1;
    JsOmLink link{};
    if (OmBinObjInqLink(JgOm ? JgOm->activeBin : nullptr, &h, &link) != 0) return 1;
    JkStrCpy(file, link.file, fileSize);
    JkStrCpy(name, link.name, nameSize);
    return 0;
  } catch (...) {
    return DbErrCaught("YsCompInqPart");
  }
}
