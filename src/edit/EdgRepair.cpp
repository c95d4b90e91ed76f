// Repairs and tests of edges that read their geometry: missing vertices,
// the parameter interval from the pre-edges, and seam against spur.
#include "edit/EdgRepair.h"

#include <algorithm>
#include <cmath>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Caller-owned copies released on every way out.
struct Copies {
  // The members start null, so an early return frees just what has been loaded by then.
  JsNurbCurv* a = nullptr;
  JsNurbCurv* b = nullptr;
  JsNurbSurf* srf = nullptr;
  Copies() = default;
  ~Copies() {
    JkCrvFree(&a);
    JkCrvFree(&b);
    JkSrfFree(&srf);
  }
  // A second holder of the same pointers would free them twice.
  Copies(const Copies&) = delete;
  Copies& operator=(const Copies&) = delete;
};

using dbvec::Dist;

// An entry that cannot be read counts as no match.
bool ListsEdge(const JsVertex* v, int edge) {
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int32_t e = -1;
    if (JkListGet(v->edges, i, &e) == 0 && e == edge) return true;
  }
  return false;
}

}  // namespace

int EdgFindVtxs(JsApplTopTable* tt, int edge, int* start, int* end) {
  if (!tt || !start || !end) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgFindVtxs");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  Copies c;
  if ((st = JkEdgGetCrv(tt, edge, &c.a)) != 0 || !c.a) return st != 0 ? st : 1;
  const double tol = TolPointBasic();
  for (int k = 0; k < 2; ++k) {
    int& v = k == 0 ? *start : *end;
    if (v >= 0) continue;
    JsPoint p{};
    if ((st = JkCrvEvalPnt(c.a, e->interval[k], &p)) != 0) return st;
    // The limit starts at the tolerance and shrinks with each hit. With a tolerance of 0.01 and
    // distances 0.004, 0.002 and 0.002 at vertices 3, 7 and 9, vertex 3 is taken, then 7 replaces
    // it, and 9 loses the tie because the comparison is strict.
    double best = tol;
    for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
      JsVertex* vx = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_vrtx, i, &vx)) != 0) return st;
      if (vx->mod == JK_TT_DELETED || !ListsEdge(vx, edge)) continue;
      const double d = Dist(vx->pnt, p);
      if (d < best) {
        best = d;
        // v refers to the caller's start or end, so one end found stays written even when the
        // other is missing and the answer is 1.
        v = i;
      }
    }
  }
  return *start >= 0 && *end >= 0 ? 0 : 1;
}

// Each end of the uv curve is evaluated through the surface to a 3D point, and that point's
// nearest parameter on the edge curve becomes one interval bound.
int PEdgHealEdgIntv(JsApplTopTable* tt, int loop, int pe) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "PEdgHealEdgIntv");
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, loop, &lp);
  if (st != 0) return st;
  if ((st = JkTtGetPtr(lp->list_uvcv, pe, &rec)) != 0) return st;
  const int edge = rec->edg_indx;
  Copies c;
  if ((st = JkPEdgGetCrv2d(tt, pe, loop, &c.a)) != 0 || !c.a) return st != 0 ? st : 1;
  // The face index goes before the shell index here, the reverse of JkFaceGet.
  if ((st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &c.srf)) != 0 || !c.srf) return st != 0 ? st : 1;
  if ((st = JkEdgGetCrv(tt, edge, &c.b)) != 0 || !c.b) return st != 0 ? st : 1;
  double t[2] = {0.0, 0.0};
  const double ends[2] = {c.a->kv.t0, c.a->kv.t1};
  for (int k = 0; k < 2; ++k) {
    JsGeomEnt onSrf{};
    onSrf.kind = JK_ENT_UVCURVE;
    onSrf.crv = c.a;
    onSrf.srf = c.srf;
    onSrf.id = -1;
    onSrf.id2 = -1;
    JsEvalCurv ev{};
    if ((st = JkNrbEvalGeom(&onSrf, &ends[k], 0, &ev)) != 0) return st;
    JsPoint foot{};
    double d = 0.0;
    if ((st = JkDistPntCrv(&ev.pnt, c.b, 2, &t[k], &foot, &d)) != 0) return st;
  }
  // The edge is fetched for writing only after both projections succeeded, so a failure leaves its
  // interval as it was.
  JsEdge* e = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
  // A pre-edge running against the edge projects to, say, 5 and then 2; sorting stores [2, 5], and
  // the run itself is not recorded.
  e->interval[0] = std::min(t[0], t[1]);
  e->interval[1] = std::max(t[0], t[1]);
  JkTtTouch(e);
  return 0;
}

int HealEdgInterval(JsApplTopTable* tt, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealEdgInterval");
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  bool any = false;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 ref{};
    if (JkListGet(e->list_img, i, &ref) != 0) break;
    // A pre-image that fails does not stop the others; an edge without pre-images leaves any false
    // and answers 1.
    if (PEdgHealEdgIntv(tt, ref.a, ref.b) == 0) any = true;
    if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
  }
  return any ? 0 : 1;
}

// Gathers the two uv curves and the second loop's box for JkUvsChkSeamSpur. Cases that do not
// apply return 0 with JK_SEAM_NONE, so callers must read both the status and the answer.
int JkEdgCkSeamSpur(JsApplTopTable* tt, const JsEdge* edge, int acrossLoops, int* answer) {
  if (!tt || !edge || !answer) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgCkSeamSpur");
  *answer = JK_SEAM_NONE;
  if (JkTtCount(edge->list_img) != 2) return 0;
  if (FtrFrom(kFtrV2300) && edge->type == JK_EDG_DEGEN) return 0;
  JsXRef2 ref[2]{};
  JsLoop* lp[2]{};
  int surf[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    int st = JkListGet(edge->list_img, k, &ref[k]);
    if (st == 0) st = JkTtGetPtr(tt->tbl_loop, ref[k].a, &lp[k]);
    if (st != 0) return st;
    if (acrossLoops && FtrFrom(kFtrV1810)) {
      JsFace* fc = nullptr;
      if ((st = JkFaceGet(tt, lp[k]->face_indx.a, lp[k]->face_indx.b, nullptr, &fc)) != 0 || !fc) return 1;
      surf[k] = fc->surf;
    }
  }
  if (!acrossLoops && ref[0].a != ref[1].a) return 0;
  if (acrossLoops && FtrFrom(kFtrV1810) && surf[0] != surf[1]) return 0;
  // The second pre-image's loop box sets the scale of the comparison, so the order of the
  // pre-image list matters when the loops differ.
  double box[4];
  for (int k = 0; k < 4; ++k) box[k] = lp[1]->box[k];
  Copies c;
  int st = JkPEdgGetCrv2d(tt, ref[0].b, ref[0].a, &c.a);
  if (st == 0) st = JkPEdgGetCrv2d(tt, ref[1].b, ref[1].a, &c.b);
  if (st != 0 || !c.a || !c.b) return st != 0 ? st : 1;
  const JsNurbCurv* const curves[2] = {c.a, c.b};
  if ((st = JkUvsChkSeamSpur(curves, box, answer)) != 0) return st;
  if (acrossLoops && *answer == JK_SEAM_SPUR) *answer = JK_SEAM_NONE;
  return 0;
}

// Only the first curve's start is compared, with both ends of the second, so either direction of
// the second curve is covered.
int JkUvsChkSeamSpur(const JsNurbCurv* const curves[2], const double box[4], int* answer) {
  if (!curves || !curves[0] || !curves[1] || !box || !answer) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkUvsChkSeamSpur");
  JsPoint2 start{}, s2{}, e2{};
  int st = JkCrvEvalEndPnt(curves[0], 0, &start);
  if (st == 0) st = JkCrvEvalEndPnt(curves[1], 0, &s2);
  if (st == 0) st = JkCrvEvalEndPnt(curves[1], 1, &e2);
  if (st != 0) return st;
  // For a box of 0 to 2 in u and 0 to 1 in v the tolerances are 0.2 and 0.1: a start at (0, 0)
  // against ends (2, 1) and (2, 0) is a seam, against an end at (0.05, 0.02) a spur. The floor
  // keeps the tolerance positive for a box without extent.
  const double tu = std::max(0.1 * (box[1] - box[0]), 1e-12);
  const double tv = std::max(0.1 * (box[3] - box[2]), 1e-12);
  *answer = JkPt2Same(tu, tv, &start, &s2) || JkPt2Same(tu, tv, &start, &e2) ? JK_SEAM_SPUR : JK_SEAM_SEAM;
  return 0;
}
