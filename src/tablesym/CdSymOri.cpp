// The surface orientation of a surface finish symbol and the model
// normals of the face or edge a drawing view shows under its point.
#include "tablesym/CdSymOri.h"

#include <cmath>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/PathEnvScope.h"
#include "annotobj/CdDimGeomEval.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdPnt3Eval.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblWords.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"
#include "input/JkInpEnt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmLocate.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceOps.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::PathEnvScope;

namespace {

// Turns the geometry under a symbol's point into one angle in degrees. CdSymSrfOriAutoCalc sets up
// the environment and calls Calc, which fetches the host curve or surface, evaluates it at the
// point's parameters and passes a tangent or a normal on; the tangent routine picks a side and
// ends in the normal routine. For a point with a view reference, ModelNormal follows the label to
// a model face or edge, whose normal only decides which side of a drawn curve faces outward. When
// that lookup fails the normal stays zero and an angle still results.
constexpr double kTiny = 1e-12;
constexpr double kDegPerRad = 57.29577951308232;
constexpr double kPi = 3.14159265358979323846;
constexpr int kShared = 1;  // geometry lent by its object, given back on release

int ClassOf(int idx) {
  // Gives -1 for an index below 1, no active bin or a handle that cannot be updated; JgOm has to
  // be tested before its bin is read.
  if (idx < 1 || !JgOm || !JgOm->activeBin) return -1;
  JsObjHandle h{idx, nullptr, 0};
  return OmUpdHandle(&h) == 0 && h.obj ? h.obj->classId : -1;
}

bool Unit(double v[3]) {
  const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A vector shorter than kTiny is left as it was, so callers can choose a fallback; (3, 0, 4)
  // becomes (0.6, 0, 0.8).
  if (l < kTiny) return false;
  for (int k = 0; k < 3; ++k) v[k] /= l;
  return true;
}

// The geometry a CdNrbGet or CdPnt3GetGeom handed out, released at the end.
struct Geom {
  JsGeomEnt g{};
  // Set where an object lent the geometry; it stays null on the dimension and face paths.
  JsObjHandle* owner = nullptr;
  JsObjHandle h{-1, nullptr, 0};
  Geom() {
    g.id = -1;
    g.id2 = -1;
  }
  ~Geom() {
    if (g.crv || g.srf) CdNrbFree(owner, &g);
  }
  // A copy would release the same geometry twice, and its owner would still point into the object
  // it was copied from.
  Geom(const Geom&) = delete;
  Geom& operator=(const Geom&) = delete;
};

// The normal of a surface entity at (u, v), reversed where it is.
int SrfNormal(const JsGeomEnt& g, const double uv[2], double n[3]) {
  JsEvalSurf ev{};
  if (!g.srf || JkNrbEvalGeom(&g, uv, 1, &ev) != 0) return 1;
  // The result keeps the length the evaluator gave it, so callers normalise.
  const double s = g.srf->dir == 0 ? -1.0 : 1.0;
  n[0] = s * ev.norm.x;
  n[1] = s * ev.norm.y;
  n[2] = s * ev.norm.z;
  return 0;
}

// The model normal of the face or edge the drawing view shows under the
// point (its view reference and model label, in slot 4); zero when the
// point names none.
void ModelNormal(int point, double u, const double at[3], double m[3]) {
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return;
  int vref = -1, lblObj = -1;
  if (CdIdGet(point, kCdIdKindRegion, &vref) != 0 || CdIdGet(point, kCdIdKindModel, &lblObj) != 0) return;
  JsObjHandle lh{lblObj, nullptr, 0};
  if (lblObj < 1 || OmUpdHandle(&lh) != 0) return;
  const int* w = OmLblPtr(&lh);
  const int len = w ? OmLblLen(w) : 0;
  int pos = 0;
  // Leading markers are stepped over until the entity's own label starts: a skip word followed by
  // a face marker leaves pos at 1, and CdLblEval reads from there.
  while (pos < len && (w[pos] == kCdSymLblParent || w[pos] == kCdSymLblSkip))
    pos += w[pos] == kCdSymLblParent ? CdLblGetPar(w + pos) : 1;
  if (pos < 0 || pos >= len || !(w[pos] == kCdSymLblFace || IsFaceType3(w[pos]))) return;
  JsObjHandle vh{vref, nullptr, 0};
  JsV3refData data{};
  if (CdV3refGetData(&vh, 0, &data, 0) != 0) return;
  int model = -1;
  if (OmObjLocate(data.file, data.part, &model, kOmLocateQuiet) != 0) return;
  if (CdPickPathAct(data.pathCount, data.path) != 0) return;
  JsObjHandle ent{-1, nullptr, 0};
  if (CdLblEval(0, w + pos, &ent) != 0) return;
  double n[3] = {};
  const int cls = ClassOf(ent.idx);
  const int st = cls == kCdClsFace ? CdSymFaceNormal(&ent, at, n) : cls == kCdClsEdge ? CdSymEdgeNormal(&ent, u, n) : 1;
  // m is written on success only, because CdSymEdgeNormal can fail with a partial sum in n.
  if (st == 0) std::memcpy(m, n, sizeof n);
}

int Calc(int point, double* angle) {
  if (ClassOf(point) != kCdClsPnt3) return 0;
  JsInpGen rec{};
  if (JkInpGen(point, &rec) != 0 || !rec.hasEnt || rec.object < 1) return 0;
  Geom host;
  double u = 0.0, v = 0.0;
  double m[3] = {};
  if (CdTargIsSheet() && ClassOf(rec.object) == kCdClsDim) {
    // The curve the dimension's item measures, the point picked on it.
    if (const int st = CdDimGeomEval(0, point, &host.g); st != 0) return st;
    if (!host.g.crv) return 0;
    const JsPoint p{rec.pnt[0], rec.pnt[1], rec.pnt[2]};
    JsPoint foot{};
    double d = 0.0;
    if (const int st = JkDistPntCrv(&p, &host.g, 0, &u, &foot, &d); st != 0) return st;
  } else {
    JsObjHandle h{point, nullptr, 0};
    // A failure here counts as nothing found and leaves the angle 0, whereas the dimension branch
    // passes its status up.
    if (CdPnt3GetGeom(kCdPnt3GeomLabel, &h, kShared, 0, 0, &host.g, nullptr, &u, &v) != 0) return 0;
    // The geometry was fetched through the point's handle but is released through that of the
    // entity the point lies on.
    host.h = {rec.object, nullptr, 0};  // the entity lent its geometry
    host.owner = &host.h;
    int32_t view = -1;
    if (CdObjVarGet(&h, kCdSymOriVarView, &view) == 0 && view >= 1) ModelNormal(point, u, rec.pnt, m);
  }
  double n[3] = {};
  switch (host.g.kind) {
    case JK_ENT_CURVE:
    case JK_ENT_UVCURVE: {
      JsEvalCurv ev{};
      const double t[1] = {u};
      if (const int st = JkNrbEvalGeom(&host.g, t, 1, &ev); st != 0) return st;
      double tan[3] = {ev.deriv[0].x, ev.deriv[0].y, 0.0};
      // With z dropped, a curve running along z has no direction left in the drawing plane, and
      // the angle stays 0.
      if (!Unit(tan)) return 0;
      return CdSymSrfOriFromTangent(tan, m, angle);
    }
    case JK_ENT_SURF: {
      const double uv[2] = {u, v};
      if (const int st = SrfNormal(host.g, uv, n); st != 0) return st;
      if (!Unit(n)) return 0;
      return CdSymSrfOriFromNormal(n, angle);
    }
    default: return 0;
  }
}

}  // namespace

int CdSymSrfOriFromNormal(const double n[2], double* degrees) {
  if (!n || !degrees) return DbErrLog(kDbErrNullArg, "CdSymSrfOriFromNormal");
  double a = 0.0;
  // Kept apart to avoid dividing by zero. Otherwise atan covers half a turn and the sign of n.x
  // picks the half: (1, 0) gives 0 + 270, (-1, 0) gives 90 and (1, 1) gives 45 + 270 = 315
  // degrees.
  if (std::fabs(n[0]) < kTiny)
    a = n[1] > -kTiny ? 0.0 : kPi;
  else
    a = std::atan(n[1] / n[0]) + (n[0] < 0 ? kPi / 2 : 3 * kPi / 2);
  *degrees = a * kDegPerRad;
  // A tiny positive n.x under a large n.y gives almost 90 + 270, which can round up to 360.
  if (*degrees >= 360.0) *degrees -= 360.0;
  return 0;
}

int CdSymSrfOriFromTangent(const double t[2], const double m[3], double* degrees) {
  if (!t || !m || !degrees) return DbErrLog(kDbErrNullArg, "CdSymSrfOriFromTangent");
  // This is m dotted with (t.y, -t.x). For t = (1, 0), m = (0, -1, 0) gives 1, the normal (0, -1)
  // and 180 degrees; a zero m gives (0, 1) and 0 degrees.
  const bool out = m[0] * t[1] - m[1] * t[0] > 0;
  const double n[2] = {out ? t[1] : -t[1], out ? -t[0] : t[0]};
  return CdSymSrfOriFromNormal(n, degrees);
}

int CdSymSrfOriAutoCalc(int point, double* angle) {
  if (!angle) return DbErrLog(kDbErrNullArg, "CdSymSrfOriAutoCalc");
  *angle = 0.0;
  try {
    // Both scopes live inside the try block, so an exception unwinds them before the handler runs.
    PathEnvScope env;
    ActiveSlotScope slot(0);
    const int st = Calc(point, angle);
    if (st != 0) *angle = 0.0;
    return st;
  } catch (...) {
    *angle = 0.0;
    return DbErrCaught("CdSymSrfOriAutoCalc");
  }
}

int CdSymEdgeNormal(JsObjHandle* edge, double s, double normal[3]) {
  if (!edge || !normal) return DbErrLog(kDbErrNullArg, "CdSymEdgeNormal");
  normal[0] = normal[1] = normal[2] = 0.0;
  try {
    int face[2] = {-1, -1};
    if (CdEdgeGetFace(edge, face) != 0 || face[0] < 1) return 1;
    double first[3] = {};
    for (int k = 0; k < 2; ++k) {
      int pedge = -1;
      if (CdEdgeInqPedge(edge, face[k], &pedge) != 0) return 1;
      // Declared in the loop so that one face's pair is released before the next is fetched, and
      // on the early returns too.
      Geom pe, fs;
      pe.h = {pedge, nullptr, 0};
      pe.owner = &pe.h;
      fs.h = {face[k], nullptr, 0};
      fs.owner = &fs.h;
      if (CdNrbGet(&pe.h, kShared, 0, 0, &pe.g) != 0 || !pe.g.crv || CdNrbGet(&fs.h, kShared, 0, 0, &fs.g) != 0 ||
          !fs.g.srf)
        return 1;
      // Maps s onto the knot range: from 2 to 6, s = 0.25 gives 3.
      const double t[1] = {pe.g.crv->kv.t0 + s * (pe.g.crv->kv.t1 - pe.g.crv->kv.t0)};
      JsEvalCurv c{};
      if (JkCrvEvalGeom(pe.g.crv, t[0], 0, 0, &c) != 0) return 1;
      // The coedge curve runs in the face's parameter space, so its x and y are the surface's u
      // and v.
      const double uv[2] = {c.pnt.x, c.pnt.y};
      double n[3] = {};
      if (SrfNormal(fs.g, uv, n) != 0) return 1;
      if (k == 0) std::memcpy(first, n, sizeof n);
      for (int j = 0; j < 3; ++j) normal[j] += n[j];
    }
    if (!Unit(normal)) {
      // Opposite normals such as (0, 0, 1) and (0, 0, -1) sum to zero and leave no direction to
      // normalise.
      std::memcpy(normal, first, sizeof first);
      Unit(normal);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdSymEdgeNormal");
  }
}

int CdSymFaceNormal(JsObjHandle* face, const double point[3], double normal[3]) {
  if (!face || !point || !normal) return DbErrLog(kDbErrNullArg, "CdSymFaceNormal");
  normal[0] = normal[1] = normal[2] = 0.0;
  try {
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    Geom srf;
    if (!bin || CdFaceInqNrb(bin->name, face->idx, 0, &srf.g.srf) != 0 || !srf.g.srf) return 1;
    srf.g.kind = JK_ENT_SURF;
    // The surface is transformed before its box is taken, since the line is built from that box.
    if (CdNrbXform(&srf.g, 1) != 0) return 1;
    double box[6] = {};
    if (GetGeomBndBox(&srf.g, box) != 0) return 1;
    // The margin keeps the line at least 2 long: a flat face at z = 3 gets a line from 4 to 2.
    const double top[3] = {point[0], point[1], box[5] + 1.0};
    const double bottom[3] = {point[0], point[1], box[2] - 1.0};
    JsGeomEnt line{};
    line.kind = JK_ENT_CURVE;
    line.id = line.id2 = -1;
    if (MakeLine(top, bottom, 3, &line.crv) != 0) return 1;
    double pl[2] = {}, ps[2] = {}, d = 0.0;
    JsPoint a{}, b{};
    const int st = JkNrbEvalDist(&line, &srf.g, 3, pl, ps, &a, &b, &d);
    // Freed before the status is tested, so that both outcomes release it.
    JkCrvFree(&line.crv);
    if (st != 0 || SrfNormal(srf.g, ps, normal) != 0) return 1;
    return Unit(normal) ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdSymFaceNormal");
  }
}
