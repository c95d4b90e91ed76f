// The modified-edge record of the extensions: maker, dump, and the boundary
// side a uv curve lies on.
#include "repair/XsfModEdg.h"

#include <algorithm>
#include <cmath>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkStr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFit.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "table/TtGeom.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "repair/XsfDomain.h"
#include "table/TopoErr.h"

// Fills, completes, prints and classifies the record that stands for one edge while its face is
// extended. XsfModEdgMk sets the indices and directions and leaves both curve pointers null.
// XsfModEdgCrvs needs the lp and pe found there, and its final turn of the 3D curve relies on
// edgDir. The record owns its two curves, but the maker resets it without freeing them, so a
// record to be made again must have been emptied first. XsfLocCvOnBdry works apart from the
// record, on a uv curve and a surface's knot domain.
int XsfModEdgMk(JsApplTopTable* tt, const JsXRef2* face, int edge, double d, JsXsfModEdg* rec) {
  const char* op = "XsfModEdgMk";
  JsNurbCurv* crv = nullptr;
  try {
    if (!tt || !face || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *rec = JsXsfModEdg{};
    rec->vtxIds[0] = rec->vtxIds[1] = rec->vtxNew[0] = rec->vtxNew[1] = -1;
    rec->adjEdg[0] = rec->adjEdg[1] = rec->lp = rec->pe = -1;
    rec->id = edge;
    rec->Offset = d;
    int st = JkEdgFcGetPEdg(tt, edge, face->b, face->a, &rec->pe, &rec->lp);
    if (st != 0) return st;
    JsEdge* e = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
    rec->fOpen = JkTtCount(e->list_img) == 1 ? 1 : 0;
    rec->vtxIds[0] = e->vertices[0];
    rec->vtxIds[1] = e->vertices[1];
    // An edge closed on one vertex has no order to settle. If a curve or point can't be read, the
    // order of the edge table stands and the maker goes on.
    if (e->vertices[0] != e->vertices[1] && JkEdgGetCrv(tt, edge, &crv) == 0 && crv) {
      JsPoint start{};
      double p0[3], p1[3];
      if (JkCrvEvalEndPnt(crv, 0, &start) == 0 && JkVtxGetCoords(tt, e->vertices[0], p0) == 0 &&
          JkVtxGetCoords(tt, e->vertices[1], p1) == 0) {
        const double s[3] = {start.x, start.y, start.z};
        // Only the record's copy is swapped; the edge in the table keeps its order. With the curve
        // starting at x = 0, vertices[0] at x = 5 and vertices[1] at x = 0, the distances are 5
        // and 0, so vertices[1] becomes vtxIds[0].
        if (JkPt3Dist2Pnt(p1, s) < JkPt3Dist2Pnt(p0, s)) std::swap(rec->vtxIds[0], rec->vtxIds[1]);
      }
    }
    JkCrvFree(&crv);
    if ((st = JkPEdgGetEdgDir(tt, rec->pe, rec->lp, &rec->edgDir)) != 0) return st;
    return JkPEdgGetLpDir(tt, rec->pe, rec->lp, &rec->lpDir);
  } catch (...) {
    JkCrvFree(&crv);
    return DbErrCaught(op);
  }
}

int XsfModEdgInit(JsApplTopTable* tt, const JsXRef2* face, int edge, double offset, JsXsfModEdg* rec) {
  return XsfModEdgMk(tt, face, edge, offset, rec);
}

int XsfModEdgPrint(const char* title, int n, const JsXsfModEdg* recs) { return XsfModEdgDump(title, n, recs); }

int XsfModEdgDump(const char* title, int count, const JsXsfModEdg* recs) {
  const char* op = "XsfModEdgDump";
  try {
    if (count > 0 && !recs) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JkPrintf("\n\n*** Mod Edg Table *** %s\n\n", title ? title : "");
    for (int i = 0; i < count; ++i) {
      const JsXsfModEdg& r = recs[i];
      JkPrintf("Edge[%d]: id=%d, fOpen=%d, fMod=%d, edgDir=%d, lpDir=%d.\n", i, r.id, r.fOpen, r.fMod, r.edgDir,
               r.lpDir);
      JkPrintf("    + vtxIds=<%d,%d>, vtxNew=<%d,%d>, adjEdg=<%d,%d>.\n", r.vtxIds[0], r.vtxIds[1], r.vtxNew[0],
               r.vtxNew[1], r.adjEdg[0], r.adjEdg[1]);
      JkPrintf("    + <lp,pe>=<%d,%d>, Offset=%f.\n", r.lp, r.pe, r.Offset);
      JsPoint2 a{}, b{};
      // A curve that is null or fails to evaluate just loses its line; the dump goes on and still
      // returns 0.
      if (r.UvCv && JkCrvEvalEndPnt(r.UvCv, 0, &a) == 0 && JkCrvEvalEndPnt(r.UvCv, 1, &b) == 0)
        JkPrintf("    + UvCv <%f, %f>-><%f, %f>.\n", a.u, a.v, b.u, b.v);
      JsPoint p{}, q{};
      if (r.Cv3D && JkCrvEvalEndPnt(r.Cv3D, 0, &p) == 0 && JkCrvEvalEndPnt(r.Cv3D, 1, &q) == 0)
        JkPrintf("    + 3DCv <%f, %f, %f>-><%f, %f, %f>.\n", p.x, p.y, p.z, q.x, q.y, q.z);
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

namespace {

// Control point i of a uv curve in (u, v), unweighted.
void CtrlUv(const JsNurbCurv* crv, int i, double* u, double* v) {
  const double* p = crv->cps + static_cast<ptrdiff_t>(i) * crv->stride;
  // The weight is the last value of a control point's stride. A rational point (2, 4, 0, 2) gives
  // uv (1, 2); a zero weight leaves the coordinates undivided.
  const double w = crv->rational ? p[crv->stride - 1] : 1.0;
  *u = w != 0.0 ? p[0] / w : p[0];
  *v = w != 0.0 ? p[1] / w : p[1];
}

}  // namespace

// Judges the curve by the box around its control points, without evaluating it: a box thinner than
// the tolerance in one direction is compared with the two domain sides across that direction. A
// curve that is thin in neither direction keeps JK_XSF_BDRY_NONE.
int XsfLocCvOnBdry(const JsNurbCurv* uvCrv, const JsNurbSurf* srf, const JsTol2* tol, int* side) {
  const char* op = "XsfLocCvOnBdry";
  try {
    if (!uvCrv || !srf || !tol || !side || !uvCrv->cps || uvCrv->ncp < 1 || uvCrv->stride < 2)
      return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *side = JK_XSF_BDRY_NONE;
    double umin = 1e20, umax = -1e20, vmin = 1e20, vmax = -1e20;
    for (int i = 0; i < uvCrv->ncp; ++i) {
      double u = 0.0, v = 0.0;
      CtrlUv(uvCrv, i, &u, &v);
      umin = std::min(umin, u);
      umax = std::max(umax, u);
      vmin = std::min(vmin, v);
      vmax = std::max(vmax, v);
    }
    double u0 = 0.0, v0 = 0.0, u1 = 0.0, v1 = 0.0;
    CtrlUv(uvCrv, 0, &u0, &v0);
    CtrlUv(uvCrv, uvCrv->ncp - 1, &u1, &v1);
    const double mid[2] = {0.5 * (u0 + u1), 0.5 * (v0 + v1)};
    double du = 0.0, dv = 0.0;
    if (int st = JkTol2Get(tol, mid, &du, &dv)) return st;
    double uLo = 0.0, uHi = 0.0, vLo = 0.0, vHi = 0.0;
    XsfKnotDomain(srf->uk, &uLo, &uHi);
    XsfKnotDomain(srf->vk, &vLo, &vHi);
    // A curve thin in both directions goes to the else branch and is tested against the u sides
    // only.
    if (umax - umin >= du) {
      if (vmax - vmin < dv) {
        // The box edge facing the inside of the domain is tested, so the whole box must be near
        // the side. With vLo = 0, dv = 0.01 and control points from v = 0.002 to 0.006, the spread
        // 0.004 is below dv and 0.006 is within it: VLO.
        if (std::fabs(vmax - vLo) <= dv)
          *side = JK_XSF_BDRY_VLO;
        else if (std::fabs(vmin - vHi) <= dv)
          *side = JK_XSF_BDRY_VHI;
      }
    } else {
      if (std::fabs(umax - uLo) <= du)
        *side = JK_XSF_BDRY_ULO;
      else if (std::fabs(umin - uHi) <= du)
        *side = JK_XSF_BDRY_UHI;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int XsfModEdgCrvs(JsApplTopTable* tt, int refit, JsXsfModEdg* rec) {
  const char* op = "XsfModEdgCrvs";
  if (!tt || !rec || rec->lp < 0 || rec->pe < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbSurf* srf = nullptr;
  JsTol2 tol2{};
  bool haveTol = false;
  // Every exit after this point goes through here, so the surface and, once made, the tolerance
  // are released exactly once.
  const auto done = [&](int st) {
    if (haveTol) JkTol2Del(&tol2);
    JkSrfFree(&srf);
    return st;
  };
  try {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, rec->lp, &lp)) return done(st);
    const JsXRef2 face = lp->face_indx;
    if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf))) return done(st);
    JsNurbCurv* uv = nullptr;
    const JsXRef2 pref{rec->lp, rec->pe};
    if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &pref, nullptr, reinterpret_cast<void**>(&uv))) {
      JkCrvFree(&uv);
      return done(st);
    }
    // The old curve is freed only after the new one has been loaded, so a failed load leaves the
    // record as it was. From here uv is a borrowed name for the record's curve and must not be
    // freed separately.
    JkCrvFree(&rec->UvCv);
    rec->UvCv = uv;
    if (int st = JkTol2Mk(JgTolPoint, srf, nullptr, nullptr, 1, &tol2)) return done(st);
    haveTol = true;
    JsNurbCurv* c3 = nullptr;
    if (int st = JkCrvUVtoNrb(srf, uv, JgTolPoint, &c3)) {
      JkCrvFree(&c3);
      return done(st);
    }
    JkCrvFree(&rec->Cv3D);
    rec->Cv3D = c3;
    if (refit && (c3->kv.degree > 3 || c3->ncp > 12)) {
      JsEvalCurv mid{};
      double du = 0.0, dv = 0.0;
      if (int st = JkCrvEvalGeom(uv, 0.5 * (uv->kv.t0 + uv->kv.t1), 0, 0, &mid)) return done(st);
      const JsPoint2 m{mid.pnt.x, mid.pnt.y};
      if (int st = JkTol2Get(&tol2, &m, &du, &dv)) return done(st);
      JsNurbCurv* fit = nullptr;
      // The smaller of the two uv tolerances serves as the bound for the 3D refit. The fit goes to
      // a separate pointer, so the unfitted curve stays in the record if the refit fails.
      if (int st = JkCrvRefit(rec->Cv3D, std::min(du, dv), std::min(du, dv), &fit)) {
        JkCrvFree(&fit);
        return done(st);
      }
      JkCrvFree(&rec->Cv3D);
      rec->Cv3D = fit;
    }
    if (JgFtrVersion >= 1200 && rec->Cv3D->shape == JK_SHAPE_DEGEN) {
      rec->edgDir = 1;
      return done(0);
    }
    int same = 0;
    // A failing test is not returned at once: the 3D curve is generated anew from the uv curve,
    // and only a second failure ends the call.
    if (JkCrvOrientSame(uv, srf, rec->Cv3D, JgTolPoint, &same) != 0) {
      JsNurbCurv* again = nullptr;
      if (int st = JkUv2CrvGen(uv, srf, JgTolPoint, 3, &again)) {
        JkCrvFree(&again);
        return done(st);
      }
      JkCrvFree(&rec->Cv3D);
      rec->Cv3D = again;
      if (int st = JkCrvOrientSame(uv, srf, rec->Cv3D, JgTolPoint, &same)) return done(st);
    }
    // same is 1 when the 3D curve runs with the uv curve. For edgDir -1 and same 1 it is reversed,
    // so that it runs along the edge and against the uv curve; for edgDir -1 and same 0 it already
    // does.
    if ((rec->edgDir == 1 && same == 0) || (rec->edgDir == -1 && same == 1))
      if (int st = JkCrvRvrsDir(rec->Cv3D)) return done(st);
    return done(0);
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}
