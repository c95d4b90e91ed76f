// A point inside a face next to one of its edges (FaceEdgPnt.h).
#include "sew/FaceEdgPnt.h"

#include <cmath>
#include <memory>

#include "core/JkList.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "query/IsectListOwn.h"
#include "query/LoopFaceQry.h"
#include "table/GeomLoad.h"
#include "table/LoopLim.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// Serves as the message where a failure has no wording of its own.
constexpr const char* kOp = "JkFaceEdgGetPnt";

// The free call takes the address of a pointer; the deleter's by-value parameter supplies one.
struct CrvDel {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvDel>;
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

using ttutil::ListPtr;

// Wraps the curve without owning it, so the curve must outlive the entity.
JsGeomEnt CurveEnt(JsNurbCurv* c) {
  JsGeomEnt e{};
  e.kind = JK_ENT_CURVE;
  e.crv = c;
  e.id = e.id2 = -1;
  return e;
}

// Logs the text under the bad-argument code and hands back the logger's status, so a caller can
// return it directly.
int Fail(const char* why) { return TopoErrLog(TOPO_ERR_BAD_ARG, why); }

// The start pre-edge {loop, pre-edge}: the edge's pre-image on the face, or
// the first live pre-edge of the outer loop.
int StartPEdg(JsApplTopTable* tt, const JsXRef2* face, int edge, int outer, JsXRef2* start) {
  if (edge >= 0) {
    int pe = -1, loop = -1;
    if (int st = JkEdgFcGetPEdg(tt, edge, face->b, face->a, &pe, &loop)) return st;
    // The query can succeed and still find nothing, so a negative pre-edge is tested apart from
    // the status.
    if (pe < 0) return Fail("JkFaceEdgGetPnt: the edge has no pre-image on the face");
    *start = {loop, pe};
    return 0;
  }
  JsLoop* lp = nullptr;
  if (outer < 0 || outer >= JkTtCount(tt->tbl_loop) || JkTtGetPtr(tt->tbl_loop, outer, &lp) != 0) return Fail(kOp);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pr = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pr) != 0) return Fail(kOp);
    // Deleted records keep their place in the list, so index 0 need not be live.
    if (pr->mod == JK_TT_DELETED) continue;
    *start = {outer, i};
    return 0;
  }
  return Fail("JkFaceEdgGetPnt: the outer loop has no live pre-edge");
}

}  // namespace

int JkFaceEdgGetPnt(JsApplTopTable* tt, const JsXRef2* face, int edge, JsPoint2* inner, JsPoint2* exitUv,
                    JsPoint* exitPnt) {
  if (!tt || !face) return Fail(kOp);
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0 || !fc) return Fail(kOp);
  const int outer = fc->lp_indx;
  JsXRef2 start{};
  if (int st = StartPEdg(tt, face, edge, outer, &start)) return st;
  // The middle of the pre-edge and its direction in loop order.
  double bnd[2] = {0, 0};
  // start is {loop, pre-edge}, but the pre-edge queries take the pre-edge first.
  if (int st = JkPEdgGtNrbBnds(tt, start.b, start.a, bnd)) return st;
  double p[3] = {0, 0, 0}, d[3] = {0, 0, 0};
  if (int st = JkPEdgEvalPt2D(tt, start.b, start.a, 0.5 * (bnd[0] + bnd[1]), 1, p, d, nullptr)) return st;
  int lpDir = 1;
  if (int st = JkPEdgGetLpDir(tt, start.b, start.a, &lpDir)) return st;
  if (lpDir == -1) d[0] = -d[0], d[1] = -d[1];
  // A quarter turn to the left: direction (1, 0) gives (0, 1). Had the loop run against the curve,
  // the flip above would give (-1, 0) and then (0, -1).
  double n[2] = {-d[1], d[0]};
  const double nl = std::hypot(n[0], n[1]);
  // Unit length makes s below a true uv distance; the test avoids dividing by zero.
  if (nl > 1e-12) n[0] /= nl, n[1] /= nl;
  JsNurbSurf* rawSrf = nullptr;
  int st = JkFaceGetSrf(tt, face->b, face->a, &rawSrf);
  // Ownership is taken before the status is checked, so the surface is freed on the error path
  // too.
  SrfPtr srf(rawSrf);
  if (st != 0) return st;
  if (!srf) return TopoErrLog(TOPO_ERR_GEOM, kOp);
  double box[4] = {0, 0, 0, 0};
  if ((st = JkLoopGtTiteBox(tt, outer, 0, box)) != 0) return st;
  // No two points of the box are farther apart than its diagonal, so the ray is long enough to
  // cross it from any point inside. Sides 3 and 4 give a length of 5.
  const double len = std::hypot(box[1] - box[0], box[3] - box[2]);
  const double q0[2] = {p[0], p[1]}, q1[2] = {p[0] + len * n[0], p[1] + len * n[1]};
  JsNurbCurv* rawRay = nullptr;
  if (JkNrbMkCrv(1, 2, q0, q1, JgTolPoint, &rawRay) != 0 || !rawRay) return Fail("JkFaceEdgGetPnt: no ray");
  CrvPtr ray(rawRay);
  JsListObj* rawPes = nullptr;
  if ((st = JkFaceGetPEdgs(tt, face->a, face->b, &rawPes)) != 0) return st;
  ListPtr pes(rawPes);
  const JsGeomEnt rayEnt = CurveEnt(ray.get());
  bool found = false;
  double best = 0.0;
  JsPoint2 q{0, 0};
  // The start pre-edge is tested with the rest; its crossing at P itself is dropped by the 1e-9
  // limit, while a later crossing with it still counts.
  for (int i = 0; i < JkTtCount(pes.get()); ++i) {
    JsXRef2 r{};
    if ((st = JkListGet(pes.get(), i, &r)) != 0) return st;
    JsNurbCurv* rawUv = nullptr;
    st = JkPEdgGetCrv2d(tt, r.b, r.a, &rawUv);
    CrvPtr uv(rawUv);
    if (st != 0) return st;
    if (!uv) continue;
    JkIsectListOwn x;
    if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, &x.list) != 0) return Fail(kOp);
    const JsGeomEnt uvEnt = CurveEnt(uv.get());
    if (JkIsectGeomEnts(1, &rayEnt, 1, &uvEnt, 1, nullptr, x.list) != 0) return Fail("JkFaceEdgGetPnt: intersection");
    for (int k = 0; k < JkTtCount(x.list); ++k) {
      JsGenIsect* rec = nullptr;
      if (JkTtGetPtr(x.list, k, &rec) != 0) return Fail(kOp);
      // A record of kind 1 is read at two parameters, and each is tried as a candidate.
      const int ends = rec->kind == 1 ? 2 : 1;
      for (int e = 0; e < ends; ++e) {
        JsPoint at{};
        if (JkCrvEvalPnt(ray.get(), rec->side[0].par[e], &at) != 0) return Fail(kOp);
        // Distance from P along the unit normal, so crossings on different pre-edges compare
        // directly, whatever the ray's parameter range.
        const double s = (at.x - p[0]) * n[0] + (at.y - p[1]) * n[1];
        // Skips crossings at or behind P and those no nearer than the best so far; on a tie the
        // first one found stays.
        if (s < 1e-9 || (found && s >= best)) continue;
        found = true;
        best = s;
        q = {at.x, at.y};
      }
    }
  }
  if (!found) return Fail("JkFaceEdgGetPnt: the ray leaves the face nowhere");
  JsEvalSurf ev{};
  // Evaluated before any output is written, so a failure here leaves all three untouched.
  if (exitPnt && JkSrfEvalGeom(srf.get(), q.u, q.v, 0, &ev) != 0) return Fail(kOp);
  // One tenth of the way to the exit: P = (1, 1) and Q = (1, 6) give (1, 1.5).
  if (inner) *inner = {p[0] + 0.1 * (q.u - p[0]), p[1] + 0.1 * (q.v - p[1])};
  if (exitUv) *exitUv = q;
  if (exitPnt) *exitPnt = ev.pnt;
  return 0;
}
