// The gap closing of two open edges: replaced by one edge on the gap curve,
// or bridged by a new face sewn to both.
#include "repair/EdgGapClose.h"

#include <cmath>
#include <memory>

#include "core/JkMem.h"
#include "edit/EdgMerge.h"
#include "edit/FaceFlip.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFit.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgGtShape.h"
#include "query/LoopFaceQry.h"
#include "query/QueryHooks.h"
#include "repair/EdgOpnAddShlFc.h"
#include "repair/PassFacDirOvrEdg.h"
#include "sew/EdgReplace.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

using CrvPtr = JcTtCrvPtr;
// Lets a unique_ptr own a surface that has to be released through JkSrfFree.
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

// Cosine limit of the over-the-surface test.
constexpr double kOverCos = 0.9986;

// The one face of the edge and a copy of its surface; 1 for an edge with
// other than one face.
int OneFace(JsApplTopTable* tt, int edge, JsXRef2* face, SrfPtr* srf) {
  JsXRef2* faces = nullptr;
  int n = 0;
  if (int st = JkEdgGetFaces2(tt, edge, &faces, &n)) return st;
  // The answer is read out before the list is freed, because faces[0] is gone after JkMemFree. An
  // edge with no face and one already shared by two faces are refused alike.
  const bool one = n == 1;
  if (one) *face = faces[0];
  JkMemFree(&faces);
  if (!one) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeEdgGapClose: an edge with other than one face");
  JsNurbSurf* s = nullptr;
  if (int st = JkFaceGetTrmSrf(tt, face->b, face->a, &s)) {
    JkSrfFree(&s);
    return st;
  }
  srf->reset(s);
  return 0;
}

// A copy of the edge's 3D curve.
int EdgeCurve(JsApplTopTable* tt, int edge, CrvPtr* crv) {
  JsNurbCurv* c = nullptr;
  const JsXRef2 ref{-1, edge};
  if (int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&c))) return st;
  crv->reset(c);
  return c ? 0 : 1;
}

// Both edges replaced by one on the gap curve.
int EdgGapReplace(JsApplTopTable* tt, int edgeA, int edgeB, JsNurbCurv* gap, JsNurbSurf* srfs[2], int* newEdge) {
  const int edges[2] = {edgeA, edgeB};
  JsEdgRplcDat rec[2] = {};
  CrvPtr uv[2];
  int st = 0;
  // For each edge the gap curve is projected onto that edge's own surface, and the replacement
  // data is taken against the same curve. The first failure ends the loop; the zeroed records and
  // empty uv pointers still let the common cleanup below run.
  for (int k = 0; st == 0 && k < 2; ++k) {
    JsNurbCurv* c = nullptr;
    st = CrvSpaceToUV(gap, srfs[k], SfParamTol(srfs[k], JgTolPoint), 1e-9, 3, &c);
    uv[k].reset(c);
    if (st == 0) st = JkGetEdgRplcDat(tt, edges[k], gap, &rec[k]);
    if (st == 0) {
      rec[k].srf = JkSrfCpy(srfs[k]);
      if (!rec[k].srf) st = 1;
    }
  }
  int shape = -1;
  if (st == 0) st = JkEdgGtShape(tt, edgeA, &shape);
  JsNurbCurv* uvs[2] = {uv[0].get(), uv[1].get()};
  if (st == 0) st = JkEdgReplace(shape, tt, gap, uvs, rec, newEdge);
  YeFreeEdgRplc(&rec[0]);
  YeFreeEdgRplc(&rec[1]);
  return st;
}

// A face between the two edges' curves, sewn to edgeA (and to edgeB in the
// same shell); *made the face.
int EdgGapFillFace(double tol, JsApplTopTable* tt, int edgeA, int edgeB, JsXRef2* made) {
  CrvPtr c1, c2;
  if (int st = EdgeCurve(tt, edgeA, &c1)) return st;
  if (int st = EdgeCurve(tt, edgeB, &c2)) return st;
  // Both curves must run the same way before a surface is spanned between them, or the start of
  // one would be joined to the end of the other and the face would twist. c1 and c2 are copies, so
  // the edges' stored curves keep their direction.
  if (int st = EdgOpnOrientLike(c1.get(), c2.get())) return st;
  JsNurbSurf* raw = nullptr;
  int st = JkCv2CvMkPln(tol, c1.get(), c2.get(), &raw);
  SrfPtr srf(raw);
  if (st > 0) return st;
  // A negative status is no error here but the case without a plane, which goes on to a ruled
  // surface. raw is freed by hand, so srf has to let go of the same pointer or it would be freed
  // twice.
  if (st != 0) {
    JkSrfFree(&raw);
    srf.release();
    const auto exact = [](const JsNurbCurv* c) {
      return c->kind == JK_CRV_CIRCLE || c->kind == JK_CRV_CIRCLE3 || c->kind == JK_CRV_CIRCLE2;
    };
    if (exact(c1.get()) && exact(c2.get())) {
      st = JkCv2CvMkRule(tol, c1.get(), c2.get(), &raw);
    } else {
      const JsNurbCurv* const in[2] = {c1.get(), c2.get()};
      JsNurbCurv* out[2] = {nullptr, nullptr};
      st = JkLoftCrvRefit(2, in, tol, tol / 2.0, out);
      CrvPtr r1(out[0]), r2(out[1]);
      if (st == 0) st = JkCv2CvMkRule(tol, r1.get(), r2.get(), &raw);
    }
    // Taken over before the status is checked, so a surface left by a failed call is freed too.
    srf.reset(raw);
    if (st != 0) return st;
  }
  int shell = -1;
  if (int rst = JkEdgGtShlIndx(tt, edgeA, &shell)) return rst;
  if (shell < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeEdgGapClose: an edge of no shell");
  // The edge count before the face is made is the index of its first new edge. With 40 edges in
  // the table, edge 40 is merged into edgeA and edge 42, the one opposite, into edgeB.
  const int n = JkTtCount(tt->tbl_edge);
  int face = -1;
  if (int rst = JkTrmFaceMk(tt, shell, srf.get(), &face)) return rst;
  *made = {shell, face};
  if (int rst = JkEdgMerge(tol, tt, edgeA, n)) return rst;
  int shellB = -1;
  if (int rst = JkEdgGtShlIndx(tt, edgeB, &shellB)) return rst;
  // With edgeB in another shell the new face stays sewn to edgeA alone.
  if (shellB == shell)
    if (int rst = JkEdgMerge(tol, tt, edgeB, n + 2)) return rst;
  if (int rst = EdgOpnLabelPatch(tt, edgeA, shell, face)) return rst;
  // The direction is compared across edgeA, so this has to follow the merge that makes the new
  // face a neighbour of edgeA's old one.
  int flip = 0;
  if (int rst = PassFacDirOvrEdg(tt, edgeA, &flip)) return rst;
  if (flip) return JkFaceFlip(tt, nullptr, shell, face);
  return 0;
}

}  // namespace

int GapPntLocate(double tol, const JsPoint* m, const JsNurbSurf* srf) {
  if (!m || !srf) return kGapPntOff;
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0.0;
  if (DistPntSrf(m, srf, 0, &uv, &foot, &d) != 0) return kGapPntOff;
  if (d <= tol) return kGapPntOn;
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(srf, uv.u, uv.v, 1, 0, 0, 1, &ev) != 0) return kGapPntOff;
  // Points within tol have already returned, so the offset has a length to compare with. The limit
  // of 0.9986 lets it lean about 3 degrees from the normal.
  const double off[3] = {m->x - foot.x, m->y - foot.y, m->z - foot.z};
  const double nrm[3] = {ev.norm.x, ev.norm.y, ev.norm.z};
  // Either sense of the normal: the point may lie on either side.
  if (ParallelVectors4(1, off, nrm, kOverCos) || ParallelVectors4(-1, off, nrm, kOverCos)) return kGapPntOver;
  return kGapPntOff;
}

int YeEdgGapClose(double tol, JsApplTopTable* tt, int edgeA, int edgeB, JsNurbCurv* gapCrv, int* result, int out[2]) {
  if (result) *result = kYeGapNothing;
  if (out) out[0] = out[1] = -1;
  if (!tt || !gapCrv || !result || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeEdgGapClose");
  try {
    JsEvalCurv ev{};
    // The curve is judged by one point, at the middle of its parameter interval: for t0 = 2 and t1
    // = 6 the point at 4.
    if (int st = JkCrvEvalGeom(gapCrv, 0.5 * (gapCrv->kv.t0 + gapCrv->kv.t1), 0, 0, &ev)) return st;
    const int edges[2] = {edgeA, edgeB};
    SrfPtr srfs[2];
    int where[2] = {kGapPntOff, kGapPntOff};
    for (int k = 0; k < 2; ++k) {
      JsXRef2 face{-1, -1};
      if (int st = OneFace(tt, edges[k], &face, &srfs[k])) return st;
      where[k] = GapPntLocate(tol, &ev.pnt, srfs[k].get());
    }
    // One replacing edge needs a uv curve on both surfaces, so a single miss is enough to make a
    // face instead. Over and off are not told apart here.
    if (where[0] == kGapPntOn && where[1] == kGapPntOn) {
      JsNurbSurf* s[2] = {srfs[0].get(), srfs[1].get()};
      int edge = -1;
      if (int st = EdgGapReplace(tt, edgeA, edgeB, gapCrv, s, &edge)) return st;
      out[1] = edge;
      *result = kYeGapReplaced;
      return 0;
    }
    if (!JkDbLblFaceNew) return TopoErrLog(TOPO_ERR_NO_HOOK, "YeEdgGapClose: JkDbLblFaceNew");
    JsXRef2 made{-1, -1};
    if (int st = EdgGapFillFace(tol, tt, edgeA, edgeB, &made)) return st;
    out[0] = made.a;
    out[1] = made.b;
    *result = kYeGapFace;
    return 0;
  } catch (...) {
    *result = kYeGapNothing;
    out[0] = out[1] = -1;
    return TopoErrCaught("YeEdgGapClose");
  }
}
