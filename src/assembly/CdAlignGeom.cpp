// The conversions of an alignment entity's geometry: to the frame that
// places it, to its direction, and a frame back to an entity.
#include "assembly/CdAlignGeom.h"

#include "common/DbMsg.h"
#include "core/JkMatCore.h"
#include "curve/CdCvt.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecords.h"

namespace {

// These types share the centre in pnt and the direction in axis; the radius plays no part in the
// conversions.
bool CircleLike(int type) {
  return type == kCdAlnGeomCircle || type == kCdAlnGeomArc || type == kCdAlnGeomCyl || type == kCdAlnGeomCone;
}

void Column(const JsMat3& m, int c, double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m.m[i][c];
}

void SetOrigin(JsMat3* m, const JsPoint& p) {
  m->m[0][3] = p.x;
  m->m[1][3] = p.y;
  m->m[2][3] = p.z;
}

}  // namespace

int CdAlignGeomToMat(const JsAlnGeom* g, JsMat3* m) {
  if (!g || !m) return DbErrLog(kDbErrNullArg, "CdAlignGeomToMat");
  m->ident = 0;
  const int t = g->type;
  // Only the origin column is written, so the caller must pass a matrix whose axes are already
  // set, as FromGeometry does with JgIdentMat3.
  if (t == kCdAlnGeomPoint || t == kCdAlnGeomPoint6) {
    SetOrigin(m, g->pnt);
    return 0;
  }
  if (t == kCdAlnGeomLine) {
    // The line's frame: x along the line, y square to it, at its start.
    const double o[3] = {g->pnt.x, g->pnt.y, g->pnt.z};
    const double d[3] = {g->pnt2.x - g->pnt.x, g->pnt2.y - g->pnt.y, g->pnt2.z - g->pnt.z};
    JsMat3 f{};
    // JkMatFromVec puts the given direction on z, while a line's frame needs it on x. The axes are
    // therefore rotated cyclically: x takes f's z, y takes f's x and z takes f's y, which keeps
    // the handedness.
    if (JkMatFromVec(o, d, &f) != 0) return 1;
    double axes[6];
    for (int i = 0; i < 3; ++i) {
      axes[i] = f.m[i][2];
      axes[3 + i] = f.m[i][0];
    }
    for (int i = 0; i < 3; ++i) {
      m->m[i][2] = f.m[i][1];
      m->m[i][3] = o[i];
    }
    return CdAlignGeomSetAxes(axes, m) != 0 ? 1 : 0;
  }
  if (t == kCdAlnGeomPlane) {
    // Only the origin and normal are carried over; the plane's own x and y directions are not
    // passed on.
    double o[3];
    double z[3];
    Column(g->frame, 3, o);
    Column(g->frame, 2, z);
    return JkMatFromVec(o, z, m) != 0 ? 1 : 0;
  }
  if (CircleLike(t)) {
    const double o[3] = {g->pnt.x, g->pnt.y, g->pnt.z};
    const double z[3] = {g->axis.x, g->axis.y, g->axis.z};
    return JkMatFromVec(o, z, m) != 0 ? 1 : 0;
  }
  if (t == kCdAlnGeomSurf) {
    if (!g->srf) return DbErrLog(kDbErrNullArg, "CdAlignGeomToMat: surface");
    // The middle of each parameter range is used, so a u range of 2 to 6 evaluates at 4.
    const double u = 0.5 * (g->srf->uk.t0 + g->srf->uk.t1);
    const double v = 0.5 * (g->srf->vk.t0 + g->srf->vk.t1);
    JsEvalSurf e{};
    if (JkSrfEvalGeom(g->srf, u, v, 1, &e) != 0 || !e.hasNorm) return 1;
    const double o[3] = {e.pnt.x, e.pnt.y, e.pnt.z};
    const double z[3] = {e.norm.x, e.norm.y, e.norm.z};
    return JkMatFromVec(o, z, m) != 0 ? 1 : 0;
  }
  return 0;
}

int CdAlignGeomToDir(const JsAlnGeom* g, double dir[3]) {
  if (!g || !dir) return DbErrLog(kDbErrNullArg, "CdAlignGeomToDir");
  const int t = g->type;
  if (t == kCdAlnGeomPoint || t == kCdAlnGeomPoint6 || t == kCdAlnGeomCurve || t == kCdAlnGeomSurf) {
    dir[0] = 0.0;
    dir[1] = 0.0;
    dir[2] = 1.0;
  } else if (t == kCdAlnGeomLine) {
    // The difference is not normalised: a line from (1,0,0) to (4,0,0) gives (3,0,0), and
    // coincident ends give a zero vector.
    dir[0] = g->pnt2.x - g->pnt.x;
    dir[1] = g->pnt2.y - g->pnt.y;
    dir[2] = g->pnt2.z - g->pnt.z;
  } else if (t == kCdAlnGeomPlane) {
    Column(g->frame, 2, dir);
  } else if (CircleLike(t)) {
    dir[0] = g->axis.x;
    dir[1] = g->axis.y;
    dir[2] = g->axis.z;
  }
  return 0;
}

int CdAlignMatToGeom(const JsMat3* m, JsAlnGeom* g) {
  if (!g || !m) return DbErrLog(kDbErrNullArg, "CdAlignMatToGeom");
  // g->type is an input here and must be set before the call; it selects the fields to overwrite.
  const int t = g->type;
  const JsPoint o{m->m[0][3], m->m[1][3], m->m[2][3]};
  if (t == kCdAlnGeomPoint || t == kCdAlnGeomPoint6) {
    g->pnt = o;
  } else if (t == kCdAlnGeomLine) {
    double axes[6];
    if (CdMatGetXYAxes(m, axes) != 0) return 1;
    g->pnt = o;
    // The line's former length is lost: origin (1,2,3) with x axis (0,1,0) ends at (1,3,3).
    g->pnt2 = JsPoint{o.x + axes[0], o.y + axes[1], o.z + axes[2]};
  } else if (t == kCdAlnGeomPlane) {
    g->frame = *m;
  } else if (CircleLike(t)) {
    g->pnt = o;
    g->axis = JsPoint{m->m[0][2], m->m[1][2], m->m[2][2]};
  }
  // Curves and surfaces also end here with status 0 and g unchanged.
  return 0;
}
