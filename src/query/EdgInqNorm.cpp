// Surface normals along an edge, one row of normals per sample with one
// entry per face using the edge, for callers that compare the faces' sides.
#include "query/EdgInqNorm.h"

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "query/EdgGeomUtil.h"
#include "query/EdgTToPEdgT.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The JkMemAlloc blocks of one call, freed unless handed out.
struct Blocks {
  // One flat block of all normals; rows holds pointers into it, so the two must be kept or freed
  // together.
  JsPoint* norm = nullptr;
  JsPoint** rows = nullptr;
  JsPoint* pnts = nullptr;
  JsXRef2* faces = nullptr;
  ~Blocks() {
    JkMemFree(&norm);
    JkMemFree(&rows);
    JkMemFree(&pnts);
    JkMemFree(&faces);
  }
};

double SampleT(const JsEdge* e, double f) { return (e->interval[1] - e->interval[0]) * f + e->interval[0]; }

int SamplePoints(JsApplTopTable* tt, int edge, const JsEdge* e, int n, const double* f, JsPoint* out) {
  tq::OwnedCrv crv;
  const JsXRef2 ref{-1, edge};
  if (int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv.p))) return st;
  for (int k = 0; k < n; ++k) {
    JsEvalCurv ev{};
    if (int st = JkCrvEvalGeom(crv.p, SampleT(e, f[k]), 0, 1, &ev)) return st;
    out[k] = ev.pnt;
  }
  return 0;
}

// The normals of pre-image img ({loop, pre-edge}) into entry j of each row.
int ImageNormals(JsApplTopTable* tt, int edge, const JsEdge* e, int n, const double* f, const JsXRef2& img, int j,
                 JsPoint** rows, JsXRef2* faces) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
  // Returning early leaves this column at the zeros written by the caller, and the status 0 lets
  // the remaining pre-images go on.
  if (lp->mod == JK_TT_DELETED) {
    if (faces) faces[j] = {-1, -1};
    return 0;
  }
  const JsXRef2 face = lp->face_indx;
  if (faces) faces[j] = face;
  tq::OwnedSrf srf;
  tq::OwnedCrv uv;
  void* shell = nullptr;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, &shell, reinterpret_cast<void**>(&srf.p))) return st;
  void* loop = nullptr;
  if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &img, &loop, reinterpret_cast<void**>(&uv.p))) return st;
  for (int k = 0; k < n; ++k) {
    double s = 0.0;
    // The pre-edge curve has its own parameter, so the edge parameter is mapped before evaluating.
    // The pre-edge index is passed ahead of the loop index here, the reverse of their order in
    // img.
    if (int st = JkEdgTToPEdgT(tt, edge, SampleT(e, f[k]), img.b, img.a, &s)) return st;
    JsEvalCurv c{};
    if (int st = JkCrvEvalGeom(uv.p, s, 0, 1, &c)) return st;
    JsEvalSurf ev{};
    // The 2D curve's point supplies the surface parameters, u in x and v in y.
    if (int st = JkSrfEvalGeom(srf.p, c.pnt.x, c.pnt.y, 1, 1, 1, 1, &ev)) return st;
    JsPoint nv = ev.norm;
    if (srf.p->dir == 0) nv = {-nv.x, -nv.y, -nv.z};
    rows[k][j] = nv;
  }
  return 0;
}

}  // namespace

int JkEdgInqNorm(JsApplTopTable* tt, int edge, const JsEdge* e, int n, const double* f, JsPoint** points,
                 JsXRef2** faces, int* count, JsPoint*** rows) {
  const char* op = "JkEdgInqNorm";
  try {
    if (!tt || !count || !rows) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *rows = nullptr;
    *count = 0;
    if (!e) {
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &rec)) return st;
      e = rec;
    }
    // From here on an early return leaves points and faces unwritten, so a caller should set them
    // to null beforehand.
    if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) return 0;
    if (n < 1 || !f) return 0;
    const int m = JkTtCount(e->list_img);
    *count = m;
    Blocks b;
    const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(m);
    // At least one cell is allocated even without pre-images, so that row 0 still points at a
    // block the caller can free.
    if (int st = JkMemAlloc((cells > 0 ? cells : 1) * sizeof(JsPoint), &b.norm)) return st;
    // Columns of deleted loops are never filled in later, so their zero normals come from here.
    for (size_t i = 0; i < cells; ++i) b.norm[i] = {0, 0, 0};
    if (int st = JkMemAlloc(static_cast<size_t>(n) * sizeof(JsPoint*), &b.rows)) return st;
    // Rows lie end to end: with n = 3 and m = 2, row 1 starts at norm[2] and its entry 1 is
    // norm[3].
    for (int k = 0; k < n; ++k) b.rows[k] = b.norm + static_cast<size_t>(k) * m;
    if (points) {
      if (int st = JkMemAlloc(static_cast<size_t>(n) * sizeof(JsPoint), &b.pnts)) return st;
      if (int st = SamplePoints(tt, edge, e, n, f, b.pnts)) return st;
    }
    // Without pre-images no face array is made, and a caller asking for one receives null.
    if (faces && m > 0) {
      if (int st = JkMemAlloc(static_cast<size_t>(m) * sizeof(JsXRef2), &b.faces)) return st;
    }
    for (int j = 0; j < m; ++j) {
      JsXRef2 img{-1, -1};
      if (int st = JkListGet(e->list_img, j, &img)) return st;
      if (int st = ImageNormals(tt, edge, e, n, f, img, j, b.rows, b.faces)) return st;
    }
    // Results are handed out only once every pre-image has succeeded. Each pointer is then cleared
    // in b, since its destructor would otherwise free memory the caller now owns.
    if (points) {
      *points = b.pnts;
      b.pnts = nullptr;
    }
    if (faces) {
      *faces = b.faces;
      b.faces = nullptr;
    }
    *rows = b.rows;
    b.rows = nullptr;
    // The normals have no output of their own; the caller reaches them through row 0, so this
    // pointer has to be given up along with rows.
    b.norm = nullptr;
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}
