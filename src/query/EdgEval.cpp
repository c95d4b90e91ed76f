// Evaluation of edges, faces and pre-edges through their geometry records,
// and the exact end tangent of an edge from its faces.
#include "query/EdgEval.h"

#include <cmath>
#include <memory>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomSrfDeriv3.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// Evaluates edges, faces and pre-edges by fetching their geometry from the topology table, handing
// each raw pointer to an owning handle and copying out the parts the order asks for.
// JkEdgEvalAtFrac reads the curve's bounds and then goes through JkEdgEval, so the curve is
// fetched twice. JkEdgEvalExct builds on both pre-edge evaluators: the 2D one finds where to take
// each face's normal, the 3D one gives the point and a first tangent. The exported functions turn
// exceptions into a status through TopoErrCaught, while the local helpers let them pass. Nothing
// is kept between calls.
struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvFree>;
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;

// Writes three doubles, so packed arrays of vectors are filled at offsets of 3: d1 + 3 is the
// second vector.
void Put(double* out, const JsPoint& p) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// Copies point and derivatives of a curve evaluation by the order rule.
void CopyCurve(const JsEvalCurv& ev, int order, double* pnt, double* d1, double* d2) {
  // The order tested is the caller's own, not the clamped one: at order -1 the evaluator runs with
  // 0, yet nothing is copied here.
  if (order >= 0 && pnt) Put(pnt, ev.pnt);
  if (order >= 1 && d1) Put(d1, ev.deriv[0]);
  if (order >= 2 && d2) Put(d2, ev.deriv[1]);
}

// Brings the order into the range 0 to 2 for the evaluators: -1 gives 0 and 3 gives 2. JkFaceEval
// therefore gets third derivatives by a separate call.
int Order(int order) { return order < 0 ? 0 : (order > 2 ? 2 : order); }

// The parameter range [a, b] of the edge's curve (the fetched copy is
// restricted to the edge's range).
int EvEdgCrvBnds(JsApplTopTable* tt, int edge, double* a, double* b) {
  JsNurbCurv* raw = nullptr;
  if (JkEdgGetCrv(tt, edge, &raw) != 0 || !raw) return 1;
  CrvPtr crv(raw);
  *a = crv->kv.t0;
  *b = crv->kv.t1;
  return 0;
}

// The surface of the loop's face.
int LoopSurface(JsApplTopTable* tt, int loop, SrfPtr* out) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  JsNurbSurf* raw = nullptr;
  // face_indx holds the shell in a and the face in b, and this fetch takes the face first.
  int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &raw);
  // The handle takes the surface before the status is tested, so one that comes with a failing
  // status is freed too.
  out->reset(raw);
  if (st != 0) return st;
  return raw ? 0 : 1;
}

// The pre-edge's end parameter at an edge end.
int EndParam(JsApplTopTable* tt, JsXRef2 img, int end, double* s, int* dir) {
  if (int st = JkPEdgGetEdgDir(tt, img.b, img.a, dir)) return st;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, img.b, &pe)) return st;
  // A pre-edge may run against its edge. With interval [2, 5] and direction -1 the edge starts at
  // 5 and ends at 2; with direction 1 it starts at 2. Any nonzero end counts as the edge's end.
  if (end == 0)
    *s = *dir == 1 ? pe->interval[0] : pe->interval[1];
  else
    *s = *dir == -1 ? pe->interval[0] : pe->interval[1];
  return 0;
}

double Len(const double* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

int JkEdgEval(JsApplTopTable* tt, int edge, double t, int order, double* pnt, double* d1, double* d2) {
  try {
    JsNurbCurv* raw = nullptr;
    int st = JkEdgGetCrv(tt, edge, &raw);
    // Ownership is taken before the status test, so that each return below frees the curve.
    CrvPtr crv(raw);
    if (st != 0) return st;
    if (!crv) return 1;
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(crv.get(), t, Order(order), 1, &ev) != 0) return 1;
    CopyCurve(ev, order, pnt, d1, d2);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgEval");
  }
}

int JkEdgEvalAtFrac(JsApplTopTable* tt, int edge, double f, int order, double* pnt, double* d1, double* d2) {
  try {
    double a = 0.0, b = 0.0;
    if (EvEdgCrvBnds(tt, edge, &a, &b) != 0) return 1;
    // On bounds [2, 6], f = 0.25 gives 0.75 * 2 + 6 * 0.25 = 3. An f outside 0 to 1 gives a
    // parameter outside the bounds.
    return JkEdgEval(tt, edge, (1.0 - f) * a + b * f, order, pnt, d1, d2);
  } catch (...) {
    return TopoErrCaught("JkEdgEvalAtFrac");
  }
}

int JkFaceEval(JsApplTopTable* tt, int face, int shell, double u, double v, int order, double* pnt, double* norm,
               double* d1, double* d2, double* d3) {
  try {
    JsNurbSurf* raw = nullptr;
    int st = JkFaceGetSrf(tt, face, shell, &raw);
    SrfPtr srf(raw);
    if (st != 0) return st;
    if (!srf) return 1;
    JsGeomEnt ent{};
    ent.kind = JK_ENT_SURF;
    // The entity only borrows the surface; the handle stays the owner.
    ent.srf = srf.get();
    ent.id = ent.id2 = -1;
    const double uv[2] = {u, v};
    JsEvalSurf ev{};
    if (JkNrbEvalGeom(&ent, uv, Order(order), &ev) != 0) return 1;
    if (order >= 0 && pnt) Put(pnt, ev.pnt);
    if (order >= 1) {
      if (norm) Put(norm, ev.norm);
      if (d1) {
        Put(d1, ev.su);
        Put(d1 + 3, ev.sv);
      }
    }
    if (order >= 2 && d2) {
      Put(d2, ev.suu);
      Put(d2 + 3, ev.suv);
      Put(d2 + 6, ev.svv);
    }
    // A failure here answers 1 after the point and lower derivatives have been written, so outputs
    // count only with status 0.
    if (order >= 3 && d3) {
      JsPoint third[4];
      if (JkSrfEvalDeriv3(srf.get(), u, v, 1, 1, third) != 0) return 1;
      for (int k = 0; k < 4; ++k) Put(d3 + 3 * k, third[k]);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFaceEval");
  }
}

int JkPEdgEvalPt3D(JsApplTopTable* tt, int preEdge, int loop, double s, int order, double* pnt, double* d1,
                   double* d2) {
  try {
    // Tested before the table, so a null output answers 3 even when the table is null too. An
    // output the order does not ask for may be null.
    if ((order >= 0 && !pnt) || (order >= 1 && !d1) || (order >= 2 && !d2)) return JK_PEDG_EVAL_NULL_OUT;
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgEvalPt3D");
    JsNurbCurv* rawCrv = nullptr;
    int st = JkPEdgGetCrv2d(tt, preEdge, loop, &rawCrv);
    CrvPtr crv(rawCrv);
    // A failing fetch is folded into 1 here, whereas JkPEdgEvalPt2D passes its status on.
    if (st != 0 || !crv) return 1;
    SrfPtr srf;
    if (LoopSurface(tt, loop, &srf) != 0) return 1;
    JsGeomEnt ent{};
    ent.kind = JK_ENT_UVCURVE;
    ent.crv = crv.get();
    ent.srf = srf.get();
    ent.id = preEdge;
    ent.id2 = loop;
    JsEvalCurv ev{};
    if (JkNrbEvalGeom(&ent, &s, Order(order), &ev) != 0) return 1;
    CopyCurve(ev, order, pnt, d1, d2);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPEdgEvalPt3D");
  }
}

int JkPEdgEvalPt2D(JsApplTopTable* tt, int preEdge, int loop, double s, int order, double* pnt, double* d1,
                   double* d2) {
  try {
    JsNurbCurv* rawCrv = nullptr;
    int st = JkPEdgGetCrv2d(tt, preEdge, loop, &rawCrv);
    CrvPtr crv(rawCrv);
    if (st != 0) return st;
    if (!crv) return 1;
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(crv.get(), s, Order(order), 1, &ev) != 0) return 1;
    // CopyCurve would skip a null output without a word, so the missing output is turned into a
    // failure here.
    if ((order >= 0 && !pnt) || (order >= 1 && !d1) || (order >= 2 && !d2)) return 1;
    CopyCurve(ev, order, pnt, d1, d2);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkPEdgEvalPt2D");
  }
}

int JkEdgEvalExct(JsApplTopTable* tt, int edge, int end, double* pnt, double* tangent) {
  try {
    if (!tt || !pnt || !tangent) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgEvalExct");
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    JsListObj* imgs = e->list_img;
    JsXRef2 img[2]{};
    // Only with exactly two pre-images are there two tangent planes to intersect.
    if (JkTtCount(imgs) == 2) {
      double normal[2][3];
      for (int k = 0; k < 2; ++k) {
        JsXRef2* r = nullptr;
        if (int st = JkTtGetPtr(imgs, k, &r)) return st;
        img[k] = *r;
        double s = 0.0;
        int dir = 0;
        if (int st = EndParam(tt, img[k], end, &s, &dir)) return st;
        // Three doubles, though only u and v are used: the 2D evaluator also writes the curve's
        // third coordinate.
        double uv[3];
        if (int st = JkPEdgEvalPt2D(tt, img[k].b, img[k].a, s, 0, uv, nullptr, nullptr)) return st;
        SrfPtr srf;
        if (int st = LoopSurface(tt, img[k].a, &srf)) return st;
        JsEvalSurf ev{};
        if (JkSrfEvalGeom(srf.get(), uv[0], uv[1], 2, 1, 1, 1, &ev) != 0) return 1;
        Put(normal[k], ev.norm);
      }
      double s = 0.0;
      int dir = 0;
      if (int st = EndParam(tt, img[1], end, &s, &dir)) return st;
      double d1[3];
      if (int st = JkPEdgEvalPt3D(tt, img[1].b, img[1].a, s, 1, pnt, d1, nullptr)) return st;
      // The derivative by s runs along the pre-edge, so it is turned over where the pre-edge runs
      // against the edge.
      if (dir == -1)
        for (double& c : d1) c = -c;
      const double* na = normal[0];
      const double* nb = normal[1];
      // The cross product of the normals lies in both tangent planes. Normals (0, 0, 1) and (0, 1,
      // 0) give k = (-1, 0, 0). With d1 = (3, 4, 0) the scale is 5 and the dot product -3, so the
      // sign is -1 and the tangent becomes (5, 0, 0): the length of d1 is kept and its sense
      // decides the direction.
      const double k[3] = {na[1] * nb[2] - na[2] * nb[1], na[2] * nb[0] - na[0] * nb[2], na[0] * nb[1] - na[1] * nb[0]};
      const double klen = Len(k);
      // Nearly parallel normals give no dependable direction, and a zero klen would be divided by
      // below; the pre-edge's own tangent then stands.
      if (klen > JgTolAngCos) {
        const double scale = Len(d1) / klen;
        const double dot = d1[0] * k[0] + d1[1] * k[1] + d1[2] * k[2];
        const double sign = dot > 0.0 ? 1.0 : -1.0;
        for (int i = 0; i < 3; ++i) d1[i] = sign * scale * k[i];
      }
      for (int i = 0; i < 3; ++i) tangent[i] = d1[i];
      return 0;
    }
    // One pre-image, or more than two: the first alone decides. An empty list has no entry 0 to
    // read.
    JsXRef2* r = nullptr;
    if (int st = JkTtGetPtr(imgs, 0, &r)) return st;
    double s = 0.0;
    int dir = 0;
    if (int st = EndParam(tt, *r, end, &s, &dir)) return st;
    if (int st = JkPEdgEvalPt3D(tt, r->b, r->a, s, 1, pnt, tangent, nullptr)) return st;
    if (dir == -1)
      for (int i = 0; i < 3; ++i) tangent[i] = -tangent[i];
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgEvalExct");
  }
}

int JkEdgInqLen(JsApplTopTable* tt, int edge, double* len) {
  try {
    if (len) *len = 0.0;
    JsNurbCurv* raw = nullptr;
    int st = JkEdgGetCrv(tt, edge, &raw);
    CrvPtr crv(raw);
    if (st != 0) return st;
    // A null len is refused only after the fetch, so a failing fetch answers its own status first.
    if (!crv || !len) return 1;
    *len = JkCrvArcLenTot(crv.get());
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgInqLen");
  }
}
