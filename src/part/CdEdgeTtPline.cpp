// The display polyline of a table edge: points, parameters over the edge's
// interval and tolerance, ends on the vertices, hung on the table edge.
#include <cstring>

#include "curve/CdCop3.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCop3.h"
#include "geom/GeomRecords.h"
#include "om/OmHandle.h"
#include "om/OmGlobals.h"
#include "part/CdEdge.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeTt.h"
#include "query/CopData.h"
#include "table/EdgRep.h"
#include "table/TopTable.h"

namespace {

// Curve kinds whose display items run over [0, 1].
bool Normalised(int kind) { return kind == 1 || kind == 4 || kind == 20 || kind == 21; }

// The polyline arrays being built; freed unless handed on.
struct Pline {
  int n = 0;
  double* pts = nullptr;  // 3 doubles a point
  double* params = nullptr;
  // CdEdgeTtPline nulls both pointers once the table edge owns the arrays, so this frees them only
  // on the paths that give up earlier.
  ~Pline() {
    JkMemFree(&pts);
    JkMemFree(&params);
  }
};

// The polyline of a table curve at tol through its display records.
int FromCurve(const JsNurbCurv* crv, double tol, Pline* out) {
  int nf = 0;
  float* data = nullptr;
  if (CrvUpdCopData(crv, tol, 0, nullptr, &nf, &data) != 0) {
    JkMemFree(&data);  // what was made of the buffer before the failure
    return 1;
  }
  // No display data counts as success with no points, which leads CdEdgeTtPline to its two-point
  // line.
  if (!data) return 0;
  JsPoint* pts = nullptr;
  double plTol = 0.0;
  const int st = JkCop3InqPline(data, tol, nf, &out->n, &pts, &out->params, &plTol);
  JkMemFree(&data);
  // The points are handed over before the status is returned, so the destructor frees them after a
  // failure too.
  out->pts = reinterpret_cast<double*>(pts);
  static_assert(sizeof(JsPoint) == 3 * sizeof(double), "a point is three doubles");
  return st;
}

}  // namespace

int CdEdgeTtPline(JsApplTopTable* tt, int pos, double tol) {
  if (!tt || !tt->tbl_edge || !tt->tbl_vrtx) return DbErrLog(kDbErrNullArg, "CdEdgeTtPline");
  try {
    JsEdge* e = nullptr;
    if (pos < 0 || pos >= tt->tbl_edge->count || JkListGetPtr(tt->tbl_edge, pos, reinterpret_cast<void**>(&e)) != 0 ||
        !e) {
      return DbErrLog(kDbErrBadArg, "CdEdgeTtPline: no such edge");
    }
    JsVertex v[2]{};
    for (int k = 0; k < 2; ++k) {
      if (JkListGet(tt->tbl_vrtx, e->vertices[k], &v[k]) != 0)
        return DbErrLog(kDbErrBadArg, "CdEdgeTtPline: no vertex");
    }
    Pline pl;
    int kind = 0;
    // A degenerate edge skips the curve altogether, keeps a count of 0 and ends as two points.
    if (e->type != JK_EDG_DEGEN) {
      int obj = -1;
      JsDbIdx d{};
      // A negative index, a missing list or an unreadable entry leaves obj at -1, and the curve
      // then comes from the table.
      if (e->db_idx >= 0 && tt->list_idxs && JkListGet(tt->list_idxs, e->db_idx, &d) == 0) obj = d.db;
      if (obj < 1) {
        JsLocGeomDat g{};
        if (!tt->list_geom || JkListGet(tt->list_geom, e->geom_idx, &g) != 0 || g.geom_ent.kind != JK_ENT_CURVE ||
            !g.geom_ent.crv) {
          return DbErrLog(kDbErrBadArg, "CdEdgeTtPline: the edge has no curve");
        }
        // The kind is set for a table curve only. It stays 0 for an edge with an object, whose
        // parameters are therefore not rescaled.
        kind = g.geom_ent.crv->kind;
        if (FromCurve(g.geom_ent.crv, tol, &pl) != 0) return 1;
      } else {
        JsObjHandle h{obj, nullptr, 0};
        if (CdEdgeDispData(&h, nullptr) != 0) return 1;
        if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
        const JsCdEdge* r = static_cast<const JsCdEdge*>(h.obj->record);
        JsObjHandle disp{r->disp, nullptr, 0};
        JsPoint* pts = nullptr;
        double plTol = 0.0;
        const int st = CdCop3InqPline(&disp, tol, &pl.n, &pts, &pl.params, &plTol);
        pl.pts = reinterpret_cast<double*>(pts);
        if (st != 0) return 1;
      }
    }
    const double t0 = e->interval[0], t1 = e->interval[1];
    // Fewer than two points, or either array missing, discards what was built; the two-point line
    // is then filled wholly by the end assignments below.
    if (pl.n < 2 || !pl.pts || !pl.params) {
      JkMemFree(&pl.pts);
      JkMemFree(&pl.params);
      pl.n = 2;
      if (JkMemAlloc(6 * sizeof(double), reinterpret_cast<void**>(&pl.pts)) != 0 ||
          JkMemAlloc(2 * sizeof(double), reinterpret_cast<void**>(&pl.params)) != 0) {
        return 1;
      }
    } else if (Normalised(kind)) {
      // With the interval [2, 6], a parameter of 0.25 becomes 2 + 0.25 * 4 = 3.
      for (int i = 0; i < pl.n; ++i) pl.params[i] = t0 + pl.params[i] * (t1 - t0);
    }
    const int last = pl.n - 1;
    std::memcpy(pl.pts, &v[0].pnt, 3 * sizeof(double));
    // Three doubles make a point, so with five points the last one starts at double 12.
    std::memcpy(pl.pts + 3 * last, &v[1].pnt, 3 * sizeof(double));
    // The ends are assigned rather than trusted to the mapping, so they equal the interval bounds
    // exactly.
    pl.params[0] = t0;
    pl.params[last] = t1;
    EdgRep* rep = nullptr;
    if (JkMemAlloc(sizeof(EdgRep), reinterpret_cast<void**>(&rep)) != 0 || !rep) return 1;
    *rep = EdgRep{};
    rep->npnt = pl.n;
    rep->stride = kEdgRepStridePline;
    rep->pnts = pl.pts;
    rep->params = pl.params;
    // The requested tolerance is stored, not the one the polyline call gave back in plTol.
    rep->tol = tol;
    // From here the new record owns the arrays; without these two lines the destructor would free
    // them under it.
    pl.pts = nullptr;
    pl.params = nullptr;
    // The older polyline goes only once the new one stands.
    FreeEdgRep(e);
    e->edge_rep = rep;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEdgeTtPline");
  }
}
