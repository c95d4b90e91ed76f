// The hit choice and the box and distance tests of the point-on-face
// searches.
#include "edit/PntOnFacePick.h"

#include <cmath>

#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "table/TopTable.h"

// Decides which boxes a line search opens and which of a face's intersection records it keeps.
// With a unit direction, a box's entry parameter and a hit's signed distance are both lengths from
// the point, so callers can compare them. The pick goes once through the records and overwrites
// its outputs whenever a better line parameter turns up. The box test reads JgTolPoint and does
// not set it, so the tolerance must be in place before the call.
bool JkPntOnFcBoxPasses(const double* box, const double* p, const double* dir, int bothWays, double* entry) {
  double t = 0.0;
  double at[3] = {0.0, 0.0, 0.0};
  if (!JkBndBoxLnIsect(3, box, p, dir, JgTolPoint, &t, at)) return false;
  if (entry) *entry = t;
  // A box around the point is entered behind it: one spanning -2 to 5 along the line gives t = -2,
  // and for a one-way line only the containment test lets it pass.
  return bothWays != 0 || t >= 0.0 || JkBndBoxPntTest(3, box, p, JgTolPoint) != 0;
}

double JkPntOnFcSignedDist(const double* p, const double* dir, const JsPoint& hit) {
  const double d[3] = {hit.x - p[0], hit.y - p[1], hit.z - p[2]};
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  return d[0] * dir[0] + d[1] * dir[1] + d[2] * dir[2] < 0.0 ? -len : len;
}

int JkPntOnFcPick(JsListObj* hits, const JsNurbCurv* line, double ti, int loose, int farthest, JsPoint2* uv,
                  JsPoint* pnt, int* taken) {
  *taken = 0;
  double best = farthest ? 0.0 : 1e20;
  for (int i = 0; i < JkTtCount(hits); ++i) {
    JsGenIsect* rec = nullptr;
    if (JkListGetPtr(hits, i, reinterpret_cast<void**>(&rec)) != 0 || !rec) return 1;
    const bool pointHit = rec->side[0].type == JK_IGEOM_POINT;
    // With ti 0.001 a strict search keeps a point record only when its gap is under 0.0001.
    if (!loose && !(rec->kind == 0 && rec->dist < ti * 0.1)) continue;
    double t = rec->side[0].par[0];
    if (!pointHit) t = farthest ? rec->side[0].par[1] : rec->side[0].par[0];
    // The comparison is strict, so of two records with equal parameters the earlier one stays.
    if (farthest ? !(t > best) : !(t < best)) continue;
    JsPoint2 at{};
    if (rec->side[1].type == JK_IGEOM_UVCURVE) {
      if (JkCrvEvalEndPnt(&rec->side[1].crv, 1, &at) != 0) return 1;
    } else {
      at = {rec->side[1].par[0], rec->side[1].par[1]};
    }
    JsPoint p{};
    if (pointHit && rec->res.type == JK_IGEOM_POINT) {
      p = rec->res.pnt;
    } else {
      JsEvalCurv ev{};
      if (JkCrvEvalGeom(line, t, 0, 0, &ev) != 0) return 1;
      p = ev.pnt;
    }
    best = t;
    *uv = at;
    *pnt = p;
    *taken = 1;
  }
  return 0;
}

#ifdef TARVO_TEST_HOOKS
int JkPntOnFcPickTest(JsListObj* hits, const JsNurbCurv* line, double ti, int loose, int farthest, JsPoint2* uv,
                      JsPoint* pnt, int* taken) {
  return JkPntOnFcPick(hits, line, ti, loose, farthest, uv, pnt, taken);
}
#endif  // TARVO_TEST_HOOKS
