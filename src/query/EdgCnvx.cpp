// Edge convexity: the normal and the curvature classifications of the two
// faces at an edge, and the closed-chain search of the blend set-up.
#include "query/EdgCnvx.h"

#include <algorithm>
#include <cmath>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGeomUtil.h"
#include "query/EdgTToPEdgT.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LoopFaceGeom.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

struct V3 {
  double x, y, z;
};
V3 Of(const JsPoint& p) { return {p.x, p.y, p.z}; }
V3 Cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Lin(double a, const V3& p, double b, const V3& q) {
  return {a * p.x + b * q.x, a * p.y + b * q.y, a * p.z + b * q.z};
}

using tq::OwnedCrv;
using tq::OwnedSrf;

// One side of the normal classification: the outward unit normal of the
// face of pre-image img at edge parameter t and its orientation sign.
int NormalSide(JsApplTopTable* tt, int edge, double t, const JsXRef2& img, V3* n, int* sign) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
  const int edgeDir = pe->edge_dir, loopDir = pe->loop_dir;
  double s = 0.0;
  // The edge and its pre-edge have their own parameters, so t is converted to s first; the 2D
  // curve at s then gives the (u, v) at which the face's surface is evaluated.
  if (int st = JkEdgTToPEdgT(tt, edge, t, img.b, img.a, &s)) return st;
  double uv[3] = {0, 0, 0};
  if (int st = JkPEdgEvalPt2D(tt, img.b, img.a, s, 0, uv, nullptr, nullptr)) return st;
  // The loop is fetched again, so that its face is not read through a pointer taken before the
  // evaluation calls.
  if ((JkTtGetPtr(tt->tbl_loop, img.a, &lp)) != 0) return 1;
  const JsXRef2 face = lp->face_indx;
  void* parent = nullptr;
  OwnedSrf srf;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, &parent, reinterpret_cast<void**>(&srf.p))) return st;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, face.a, face.b, nullptr, &fc)) return st;
  JsEvalSurf ev{};
  if (int st = JkSrfEvalGeom(srf.p, uv[0], uv[1], 1, &ev)) return st;
  *n = Of(ev.norm);
  // The surface's own direction word turns the normal, while the face direction goes into the sign
  // only. With directions of 1 or -1 the sign tells which way this use runs: face 1, edge -1, loop
  // 1 give -1.
  if (srf.p->dir == 0) *n = {-n->x, -n->y, -n->z};
  *sign = fc->face_dir * edgeDir * loopDir;
  return 0;
}

// These edges are answered with the unknown code and status 0 instead of a failure.
bool IsUnclassified(const JsEdge* e) { return e->type == JK_EDG_DEGEN || e->type == JK_EDG_UNKNOWN; }

// The edge record of a classifier's call: 0 with *e; 1 (the argument fault
// logged) when the table or the code is missing or the edge cannot be had.
int ClassifiedEdge(JsApplTopTable* tt, int edge, const int* code, const char* op, JsEdge** e) {
  if (!tt || !code) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  return JkTtGetPtr(tt->tbl_edge, edge, e) != 0 ? 1 : 0;
}

// One side of the curvature classification: the face normal (not
// normalised) and the normal curvature across the edge. 3 when the cross
// direction vanishes.
int CurvatureSide(JsApplTopTable* tt, int edge, double t, const JsXRef2& img, const JsXRef2& face, V3* n, double* k) {
  double s = 0.0;
  if (JkEdgTToPEdgT(tt, edge, t, img.b, img.a, &s) != 0) return 1;
  double uv[3] = {0, 0, 0}, duv[3] = {0, 0, 0};
  if (JkPEdgEvalPt2D(tt, img.b, img.a, s, 1, uv, duv, nullptr) != 0) return 1;
  const double du = duv[0], dv = duv[1];
  OwnedSrf srf;
  if (JkFaceGetSrf(tt, face.b, face.a, &srf.p) != 0) return 1;
  JsEvalSurf ev{};
  const int st = JkSrfEvalGeom(srf.p, uv[0], uv[1], 2, &ev);
  // The values needed are in ev by now, so the surface can go before the status is looked at.
  JkSrfFree(&srf.p);
  if (st != 0) return 1;
  int d = 1;
  if (JkFaceGetDirFlg(tt, face.b, face.a, &d) != 0) return 1;
  const V3 su = Of(ev.su), sv = Of(ev.sv);
  // n keeps the length of su x sv, so k below is the normal curvature multiplied by that length.
  const V3 c = Cross(su, sv);
  *n = {d * c.x, d * c.y, d * c.z};
  // The direction across the edge is the edge's (du, dv) given a quarter turn in the parameter
  // plane: an edge running along u, (1, 0), gives w = sv.
  const V3 w = Lin(-dv, su, du, sv);
  const double len = std::sqrt(Dot(w, w));
  // Keeps the divisions below away from a zero length; *k is left unset in this case.
  if (len < JgTolPoint) return JK_CNVX_NOT_COMPUTABLE;
  // a and b scale the cross direction to unit length in space, so the speed of the 2D curve drops
  // out of k.
  const double a = -dv / len, b = du / len;
  *k = a * a * Dot(Of(ev.suu), *n) + 2 * a * b * Dot(Of(ev.suv), *n) + b * b * Dot(Of(ev.svv), *n);
  return 0;
}

// The sign of the curvature sum is read in opposite ways in the two branches: k = {3, 0} gives
// convex for opposed normals and concave for aligned ones.
int CurvatureCode(const V3 n[2], const double k[2]) {
  const double sum = k[0] + k[1];
  if (Dot(n[0], n[1]) < 0) {
    if (k[0] > 1e-12 && k[1] > 1e-12) return JK_CNVX_CONVEX;
    if (k[0] < -1e-12 && k[1] < -1e-12) return JK_CNVX_CONCAVE;
    if (sum < -1e-12) return JK_CNVX_CONCAVE;
    if (sum > 1e-12) return JK_CNVX_CONVEX;
    return JK_CNVX_TAN_OPPOSED;
  }
  const double a0 = std::fabs(k[0]), a1 = std::fabs(k[1]);
  // Curvatures of opposite sign and comparable size count as plain tangent: {3, -1} stops here. If
  // one is more than 1e5 times the other, as in {1, -5e-6}, the larger one decides through the
  // sum, here concave.
  if (a0 > 1e-6 && a1 > 1e-6 && a0 / a1 > 1e-5 && a1 / a0 > 1e-5 && k[0] * k[1] < 0) return JK_CNVX_TANGENT;
  if (sum < -1e-6) return JK_CNVX_CONVEX;
  if (sum > 1e-6) return JK_CNVX_CONCAVE;
  return JK_CNVX_TANGENT;
}

}  // namespace

int JkEdgGetCnvxAtT(JsApplTopTable* tt, int edge, double t, double tol, int* code) {
  const char* op = "JkEdgGetCnvxAtT";
  try {
    if (!tt || !code) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    if (IsUnclassified(e)) {
      *code = JK_CNVX_UNKNOWN;
      return 0;
    }
    // An open edge, with one use, and an edge with three uses both fail here.
    if (JkTtCount(e->list_img) != 2) return 1;
    JsXRef2 img[2];
    for (int i = 0; i < 2; ++i)
      if (int st = JkListGet(e->list_img, i, &img[i])) return st;
    V3 n[2];
    int sgn[2] = {1, 1};
    for (int i = 0; i < 2; ++i)
      if (int st = NormalSide(tt, edge, t, img[i], &n[i], &sgn[i])) return st;
    double d1[3] = {0, 0, 0};
    if (int st = JkEdgEval(tt, edge, t, 1, nullptr, d1, nullptr)) return st;
    // The tangent is brought to unit length so that the triple product, and with it the comparison
    // with tol, does not depend on how the edge is parametrised.
    const double len = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    if (len < 1e-12) return 1;
    const V3 tan{d1[0] / len, d1[1] / len, d1[2] / len};
    // The order of the normals follows the first use, so swapping the two uses does not change the
    // answer. With n0 = (0,0,1), n1 = (1,0,0), tangent (0,1,0) and signs {1, -1} the product is 1,
    // convex; with signs {-1, 1} it is -1, concave.
    const double triple = sgn[0] == 1 ? Dot(Cross(n[0], n[1]), tan) : Dot(Cross(n[1], n[0]), tan);
    const double abs = std::fabs(triple);
    int c = 0;
    if (tol > abs)
      c = Dot(n[0], n[1]) > 0 ? JK_CNVX_TANGENT : JK_CNVX_TAN_OPPOSED;
    else
      c = triple > 0 ? JK_CNVX_CONVEX : JK_CNVX_CONCAVE;
    // Two uses running the same way along the edge turn the answer round.
    if (sgn[0] * sgn[1] != -1 && abs > tol) c = triple > 0 ? JK_CNVX_CONCAVE : JK_CNVX_CONVEX;
    *code = c;
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int JkEdgGetCnvx(JsApplTopTable* tt, int edge, double tol, int* code) {
  const char* op = "JkEdgGetCnvx";
  try {
    JsEdge* e = nullptr;
    if (ClassifiedEdge(tt, edge, code, op, &e) != 0) return 1;
    const double t0 = e->interval[0], t1 = e->interval[1];
    if (JkEdgGetCnvxAtT(tt, edge, (t0 + t1) * 0.5, tol, code) == 0) return 0;
    // The weights add up to 1, so the second try lies inside the interval, just off the middle:
    // 0.45679 for 0 to 1. It is made after any failure of the first.
    if (JgFtrVersion >= 2210 && JkEdgGetCnvxAtT(tt, edge, 0.54321 * t0 + 0.45679 * t1, tol, code) == 0) return 0;
    return 1;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int JkEdgGtTanCnvxT(JsApplTopTable* tt, int edge, double t, int* code) {
  const char* op = "JkEdgGtTanCnvxT";
  try {
    JsEdge* e = nullptr;
    if (ClassifiedEdge(tt, edge, code, op, &e) != 0) return 1;
    if (IsUnclassified(e)) {
      *code = JK_CNVX_UNKNOWN;
      return 0;
    }
    JsListObj* faces = nullptr;
    JsListObj* shells = nullptr;
    int n = 0;
    if (JkEdgGetFaces(tt, edge, &faces, &shells, &n) != 0) return 1;
    JsXRef2 face[2] = {{-1, -1}, {-1, -1}};
    int st = 0;
    // Reads two entries at most, whatever n is; the count itself is judged only after both lists
    // have been released.
    for (int i = 0; i < n && i < 2 && st == 0; ++i) {
      st = JkListGet(faces, i, &face[i].b);
      if (st == 0) st = JkListGet(shells, i, &face[i].a);
    }
    JkListDel(&faces);
    JkListDel(&shells);
    if (st != 0) return 1;
    if (n != 2) {
      *code = JK_CNVX_UNKNOWN;
      return 0;
    }
    // This 3 is the returned status and leaves *code alone; the unknown code, also 3, comes with
    // status 0. Callers have to look at the status first.
    if (face[0].a != face[1].a) return JK_CNVX_NOT_COMPUTABLE;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    const JsEdge rec = *e;
    // img[i] supplies the (u, v) and face[i] the surface, so the edge's image list and the lists
    // of JkEdgGetFaces must run in the same order.
    JsXRef2 img[2];
    for (int i = 0; i < 2; ++i)
      if (JkListGet(rec.list_img, i, &img[i]) != 0) return 1;
    double p[3], d1[3];
    if (JkEdgEval(tt, edge, t, 1, p, d1, nullptr) != 0) return 1;
    V3 nrm[2];
    double k[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
      if (int s = CurvatureSide(tt, edge, t, img[i], face[i], &nrm[i], &k[i])) return s;
    *code = CurvatureCode(nrm, k);
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int JkEdgGtTanCnvx(JsApplTopTable* tt, int edge, int* code) {
  const char* op = "JkEdgGtTanCnvx";
  try {
    JsEdge* e = nullptr;
    if (ClassifiedEdge(tt, edge, code, op, &e) != 0) return 1;
    if (IsUnclassified(e)) {
      *code = JK_CNVX_UNKNOWN;
      return 0;
    }
    // Folding the status to 1 hides the difference between a failure and a classification that
    // cannot be computed.
    return JkEdgGtTanCnvxT(tt, edge, (e->interval[0] + e->interval[1]) * 0.5, code) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Each level takes one edge and recurses from its far vertex; the edges are appended while the
// calls return, hence last edge first. For ids {10, 11, 12} with ends (0,1), (1,2), (2,0) and cur
// = target = 0, path becomes {12, 11, 10}.
int JkSrchStrtVrt(int target, int cur, int* ids, int n, const int* ends, int* visits, int* found, JsListObj* path) {
  const char* op = "JkSrchStrtVrt";
  try {
    if (!ids || !ends || !visits || !found || !path || n < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    int st = 0;
    for (int i = 0; i < n; ++i) {
      const int a = ends[2 * i], b = ends[2 * i + 1];
      if (ids[i] < 0 || a == b) continue;
      if (a != cur && b != cur) continue;
      const int next = a == cur ? b : a;
      // The count is raised before the target is compared, so visits[target] must be 0 at the
      // start or reaching it is reported as a second visit.
      if (++visits[next] > 1) return JK_SRCH_VTX_TWICE;
      if (next == target) {
        *found = 1;
        return JkListSet(path, path->count, &ids[i]);
      }
      // The id is saved because the slot becomes the used mark. The mark is not taken back when
      // the branch fails, so the edge is not tried again.
      const int kept = ids[i];
      ids[i] = -1;
      st = JkSrchStrtVrt(target, next, ids, n, ends, visits, found, path);
      // A branch that ran into a visited vertex gives back its visit of next. The search goes on
      // with another edge only where cur itself was counted more than once; otherwise the status
      // passes up.
      if (st == JK_SRCH_VTX_TWICE) {
        --visits[next];
        if (visits[cur] <= 1) return JK_SRCH_VTX_TWICE;
        --visits[cur];
        continue;
      }
      if (st != 0) return st;
      if (*found) return JkListSet(path, path->count, &kept);
    }
    return st;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int FlltEdgFcGetCnvx(JsApplTopTable* tt, int edge, int shell, int face, int* cnvx) {
  if (cnvx) *cnvx = -1;
  if (!tt || !cnvx) return TopoErrLog(TOPO_ERR_BAD_ARG, "FlltEdgFcGetCnvx");
  try {
    int pe = -1, lp = -1;
    int st = JkEdgFcGetPEdg(tt, edge, face, shell, &pe, &lp);
    if (st != 0) return st;
    // A status of 0 with no pre-edge means that the face does not use this edge.
    if (pe < 0) return 1;
    tq::OwnedCrv crv;
    if ((st = JkPEdgGetCrv2d(tt, pe, lp, &crv.p)) != 0) return st;
    tq::OwnedSrf srf;
    if ((st = JkFaceGetSrf(tt, face, shell, &srf.p)) != 0) return st;
    // This is the middle of the 2D curve's own range, so no conversion from the edge's parameter
    // is needed.
    const double t = 0.5 * (crv.p->kv.t0 + crv.p->kv.t1);
    JsEvalCurv uv{};
    if ((st = JkCrvEvalGeom(crv.p, t, 0, 0, &uv)) != 0) return st;
    JsEvalSurf ev{};
    if ((st = JkSrfEvalGeom(srf.p, uv.pnt.x, uv.pnt.y, 1, &ev)) != 0) return st;
    int dir = 1;
    if ((st = JkFaceGetDirFlg(tt, face, shell, &dir)) != 0) return st;
    // The entity only borrows the curve and the surface; crv and srf still own and release them.
    JsGeomEnt ent{};
    ent.kind = 3;
    ent.crv = crv.p;
    ent.srf = srf.p;
    ent.ref = nullptr;
    ent.id = -1;
    ent.id2 = -1;
    JsEvalCurv on{};
    if ((st = JkNrbEvalGeom(&ent, &t, 2, &on)) != 0) return st;
    // The derivatives start with the first one, so index 1 holds the second.
    const JsPoint& d2 = on.deriv[1];
    // A face direction of -1 turns the normal round: a raw product of 0.5 becomes -0.5 and gives
    // 0. If the curve has no bend along the normal, as on a plane, the -1 set at the start
    // remains.
    const double p = dir * (d2.x * ev.norm.x + d2.y * ev.norm.y + d2.z * ev.norm.z);
    if (p > 1e-12)
      *cnvx = 1;
    else if (p < -1e-12)
      *cnvx = 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("FlltEdgFcGetCnvx");
  }
}
