// The untrimmed-face test: the sides of a face's loop against its surface's
// natural parameter domain.
#include "split/FaceUnTrm.h"

#include <cmath>

#include "geom/GeomIsoLine.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The side of the loop box an iso line lies on, -1 none.
int SideOf(int iso, double val, double valTol, const double* box) {
  // A line of constant v is held against box[2] and box[3], the v limits; any other line against
  // the u limits. With box {0, 1, 0, 2}, a v line at 2 gives the v maximum side. The minimum is
  // asked first, so it wins where the box is thinner than the tolerance.
  if (iso == JK_ISO_V) {
    if (std::fabs(val - box[2]) < valTol) return JK_UNTRM_SIDE_VMIN;
    if (std::fabs(val - box[3]) < valTol) return JK_UNTRM_SIDE_VMAX;
  } else {
    if (std::fabs(val - box[0]) < valTol) return JK_UNTRM_SIDE_UMIN;
    if (std::fabs(val - box[1]) < valTol) return JK_UNTRM_SIDE_UMAX;
  }
  return -1;
}

int Test(double tol, JsApplTopTable* tt, const JsXRef2& face, int* result, int* edges, JsXRef2* pes, int* vtxs) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, fc->lp_indx, &lp) != 0) return 1;
  // An inner loop ends the test with *result still JK_UNTRM_NO, as the caller set it.
  if (lp->lp_in >= 0) return 0;
  const int loop = fc->lp_indx;
  // Copied because lp is pointed at other loop records in the walk below.
  const double box[4] = {lp->box[0], lp->box[1], lp->box[2], lp->box[3]};
  tq::OwnedSrf srf;
  if (JkFaceGetSrf(tt, face.b, face.a, &srf.p) != 0 || !srf.p) return 1;
  const JsKnotVec &uk = srf.p->uk, &vk = srf.p->vk;
  // The natural domain runs from knots[degree] to knots[nknots - degree - 1], so the second index
  // must lie above the first. Degree 3 with 8 knots gives indices 3 and 4, which passes.
  if (!uk.knots || !vk.knots || uk.nknots - uk.degree - 1 <= uk.degree || vk.nknots - vk.degree - 1 <= vk.degree) {
    return TopoErrLog(TOPO_ERR_GEOM, "JkFaceIsUnTrm");
  }
  const double domain[4] = {uk.knots[uk.degree], uk.knots[uk.nknots - uk.degree - 1], vk.knots[vk.degree],
                            vk.knots[vk.nknots - vk.degree - 1]};
  int n = 0;
  tq::Owned<JsXRef2> refs;
  if (JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&refs.p)) != 0) return 1;
  double sideTol[4] = {0, 0, 0, 0};
  bool found[4] = {false, false, false, false};
  for (int i = 0; i < n; ++i) {
    const JsXRef2 ref = refs.p[i];
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, ref.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0) return 1;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
    tq::OwnedCrv crv;
    void* parent = nullptr;
    if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, &parent, reinterpret_cast<void**>(&crv.p)) != 0 || !crv.p) {
      return 1;
    }
    // The curve is limited to the pre-edge's interval, so that the iso test judges just the part
    // the loop uses.
    crv.p->kv.t0 = pe->interval[0];
    crv.p->kv.t1 = pe->interval[1];
    int iso = JK_ISO_NONE;
    double val = 0.0, valTol = 0.0;
    if (CrvIsUvIsoLine(tol, crv.p, srf.p, &iso, &val, &valTol) != 0) return 1;
    if (iso == JK_ISO_NONE) return 0;
    // A curve that is neither a u nor a v line fills no side but still counts in n. Four sides
    // plus one such curve therefore end as JK_UNTRM_NOT_FOUR.
    if (iso != JK_ISO_U && iso != JK_ISO_V) continue;
    const int side = SideOf(iso, val, valTol, box);
    if (side < 0) return 0;
    found[side] = true;
    sideTol[side] = valTol;
    edges[side] = pe->edg_indx;
    pes[side] = ref;
    // The pre-edge runs against its edge when the two directions multiply to -1, and then starts
    // at vertices[1]. Two reversals cancel: -1 times -1 starts at vertices[0].
    vtxs[side] = e->vertices[pe->edge_dir * pe->loop_dir == -1 ? 1 : 0];
  }
  if (found[0] && found[1] && found[2] && found[3]) {
    bool inside = false;
    // The box's entries in order (u minimum and maximum, v minimum and
    // maximum) and the sides they bound.
    constexpr int kSideOfBox[4] = {JK_UNTRM_SIDE_UMIN, JK_UNTRM_SIDE_UMAX, JK_UNTRM_SIDE_VMIN, JK_UNTRM_SIDE_VMAX};
    // Box and side numbering differ: k = 1 is the u maximum, whose tolerance sits at side 2, hence
    // the mapping.
    for (int k = 0; k < 4; ++k) {
      if (std::fabs(box[k] - domain[k]) >= sideTol[kSideOfBox[k]]) inside = true;
    }
    *result = inside ? JK_UNTRM_SUB_RECT : JK_UNTRM_YES;
  }
  // Comes last so that the count overrides the answer above, even when the box fills the domain.
  if (n != 4) *result = JK_UNTRM_NOT_FOUR;
  return 0;
}

}  // namespace

int JkFaceIsUnTrm(double tol, JsApplTopTable* tt, const JsXRef2* face, int* result, int* edges, JsXRef2* pes,
                  int* vtxs) {
  const char* op = "JkFaceIsUnTrm";
  try {
    if (result) *result = JK_UNTRM_NO;
    if (!tt || !face || !result || !edges || !pes || !vtxs) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return Test(tol, tt, *face, result, edges, pes, vtxs);
  } catch (...) {
    return TopoErrCaught(op);
  }
}
