// The intersection of two surfaces healed near an edge whose 3D curve and uv
// curves disagree: samples of the 3D curve walked onto both surfaces from
// the nearest points of the uv curves, and cubics through the results.
#include "geom/GeomSSiHeal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomHealRefine.h"
#include "geom/GeomProject.h"
#include "geom/GeomValid.h"

using namespace geomk;

namespace {

constexpr int kMinSamples = 16;
constexpr int kMaxSamples = 200;

// Moves the made curve into the geometry block (the block takes its arrays).
void Take(JsIsectGeom* g, int type, JsNurbCurv** crv) {
  // The struct copy hands the array pointers over to g->crv, so JkMemFree then releases the
  // emptied shell alone; freeing the curve in full here would leave the block with dangling
  // arrays.
  g->type = type;
  g->crv = **crv;
  JkMemFree(crv);
}

}  // namespace

int SSiCrvHealTol(double tol, const JsGenIsect* in, JsGenIsect* out) {
  return Op("SSiCrvHealTol", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out) || !op.given(in)) return 1;
    // Clearing comes before the remaining checks so that a failure below leaves an empty record.
    // For the same reason out must be a different record from in, whose curves are read later.
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    if (!op.tol(tol)) return 1;
    if (in->side[0].type != JK_IGEOM_UVCURVE || in->side[1].type != JK_IGEOM_UVCURVE || in->res.type != JK_IGEOM_CURVE)
      return op.fail(kGeomBadKind, "geometry blocks");
    const JsNurbSurf* srf[2] = {in->ent[0].srf, in->ent[1].srf};
    for (const JsNurbSurf* s : srf)
      if (int f = GeomCheckSrf(s, op)) return f;
    const JsNurbCurv* crv = &in->res.crv;
    if (int f = GeomCheckCrv(crv, op)) return f;
    for (int k = 0; k < 2; ++k)
      if (int f = GeomCheckCrv(&in->side[k].crv, op)) return f;
    // About two samples per control point, held within 16 and 200: 4 control points give 9, raised
    // to 16; 20 give 41; 150 give 301, cut to 200.
    const int m = std::clamp(2 * crv->ncp + 1, kMinSamples, kMaxSamples);
    std::vector<JsPoint> pts(static_cast<size_t>(m));
    std::vector<JsPoint2> uvs[2] = {std::vector<JsPoint2>(static_cast<size_t>(m)),
                                    std::vector<JsPoint2>(static_cast<size_t>(m))};
    for (int i = 0; i < m; ++i) {
      // Even steps in the parameter, not in length, with both ends included; m is at least 16, so
      // m - 1 cannot be zero.
      const double t = crv->kv.t0 + (crv->kv.t1 - crv->kv.t0) * i / (m - 1);
      JsEvalCurv ev{};
      if (JkCrvEvalGeom(crv, t, 0, 0, &ev) != 0) return op.fail(kGeomInternal, "curve evaluation");
      JsPoint2 uv0[2];
      for (int k = 0; k < 2; ++k) {
        // The nearest point of the uv curve's image starts the walk.
        const JsGeomEnt ent{JK_ENT_UVCURVE,
                            {const_cast<JsNurbCurv*>(&in->side[k].crv)},
                            const_cast<JsNurbSurf*>(srf[k]),
                            nullptr,
                            -1,
                            -1};
        // Just s is used further on: it is the parameter on the uv curve, which the next
        // evaluation turns into a uv pair held in x and y.
        double s = 0.0, d = 0.0;
        JsPoint foot{};
        if (DistPntCrv(&ev.pnt, &ent, &s, &foot, &d) != 0) return op.fail(kGeomInternal, "nearest uv point");
        JsEvalCurv ec{};
        if (JkCrvEvalGeom(&in->side[k].crv, s, 0, 0, &ec) != 0) return op.fail(kGeomInternal, "uv evaluation");
        uv0[k] = {ec.pnt.x, ec.pnt.y};
      }
      JsPoint2 uv[2];
      JsPoint p{};
      // One sample that fails ends the whole heal. No curve has been made yet at this point, so
      // there is nothing to release.
      if (SSiRefineFreePt(srf[0], srf[1], uv0, &ev.pnt, tol, uv, &p) != 0)
        return op.fail(kGeomNoConverge, "sample not on both surfaces");
      pts[static_cast<size_t>(i)] = p;
      for (int k = 0; k < 2; ++k) uvs[k][static_cast<size_t>(i)] = uv[k];
    }
    // Null entries let the cleanup run over all three slots whichever interpolation failed, since
    // a failure skips the ones after it.
    JsNurbCurv* made[3] = {nullptr, nullptr, nullptr};
    // The three curves are interpolated from arrays filled at the same index i, so sample i of
    // each uv curve belongs to sample i of the 3D curve and all three run the same way.
    int st = SSiCrvIntrp2(srf[0], m, uvs[0].data(), kJkSSiIntrpCubic, tol, &made[0]);
    if (st == 0) st = SSiCrvIntrp2(srf[1], m, uvs[1].data(), kJkSSiIntrpCubic, tol, &made[1]);
    if (st == 0) st = SSiCrvIntrp3(m, pts.data(), kJkSSiIntrpCubic, tol, &made[2]);
    if (st != 0) {
      for (JsNurbCurv*& c : made) JkCrvFree(&c);
      return st;
    }
    // The record is filled once all three curves exist, so it is never left half built.
    out->kind = 1;
    out->ent[0] = in->ent[0];
    out->ent[1] = in->ent[1];
    Take(&out->side[0], JK_IGEOM_UVCURVE, &made[0]);
    Take(&out->side[1], JK_IGEOM_UVCURVE, &made[1]);
    Take(&out->res, JK_IGEOM_CURVE, &made[2]);
    return 0;
  });
}
