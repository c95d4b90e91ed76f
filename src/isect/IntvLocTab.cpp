// The interval location table of one cut edge: its construction, the
// location of one intersection record in it, and its dump.
#include "isect/IntvLocTab.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "isect/CutSplitGeom.h"
#include "isect/IntvLoc.h"
#include "query/VtxTol.h"
#include "table/TopoErr.h"

namespace {

// Builds and fills a table that splits one cut edge into intervals, with one chain of 3D rows and
// one chain of uv rows for each pre-image. A row index means the same place in all of them, while
// the next links give the order. IsectTabSgDataMk must run first: it sizes the arrays and sets the
// two end rows. IsectTabSgAddIsect then places one record at a time, by snapping it to a row or
// linking in a new one, and copies moved records to the result table through IsectTabSgIsectStore.
// IsectTabSgDataFree releases the arrays.
template <class T>
int Alloc(int n, T** out) {
  *out = nullptr;
  // A count of zero succeeds with a null array, as for a pre-image that has no records.
  if (n <= 0) return 0;
  if (JkMemAlloc(sizeof(T) * static_cast<size_t>(n), out) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabSgDataMk");
  // Zeroed memory lets IsectTabSgDataFree run on a half-built table, since pointers not yet filled
  // are null.
  std::memset(static_cast<void*>(*out), 0, sizeof(T) * static_cast<size_t>(n));
  return 0;
}

JsPoint Mid(const JsPoint& a, const JsPoint& b) { return {0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z)}; }

// The parameter of record r on the pre-image pi: t, or s for a record on
// another pre-image when asked at s or lying on the other one.
double ParamOn(const JsCutUvIsect& r, int pi, bool atS) {
  // For a record with preimg_indx 3 and xref.b 7, pre-image 3 gets t and pre-image 7 gets s. When
  // both are 3, atS alone decides.
  if (r.xref.a == -1 && (atS || r.preimg_indx != pi)) return r.s;
  return r.t;
}

// A failed lookup counts as not on a pole, and the error is not passed on.
bool OnPole(JsApplTopTable* tt, const JsCutUvIsect& r) {
  if (r.xref.a == -1) return false;
  int edge = -1;
  JsEdge* e = nullptr;
  return JkPEdgGetEdg(tt, r.xref.b, r.xref.a, &edge) == 0 && JkTtGetPtr(tt->tbl_edge, edge, &e) == 0 &&
         e->type == JK_EDG_DEGEN;
}

}  // namespace

// The curve is borrowed from the cut edge and stays untouched. Pointers are cleared but counts are
// not, so the loop also checks pre_img before it trusts n_pre_img.
void IsectTabSgDataFree(JsIntvLocTab* table) {
  if (!table) return;
  for (int j = 0; table->pre_img && j < table->n_pre_img; ++j) {
    JkMemFree(&table->pre_img[j].rows);
    if (table->pre_img[j].n_isect > 0) JkMemFree(&table->pre_img[j].isect);
    table->pre_img[j].isect = nullptr;
  }
  if (table->n_pre_img > 0) JkMemFree(&table->pre_img);
  table->pre_img = nullptr;
  JkMemFree(&table->rows);
  table->rows = nullptr;
}

static int DataMk(JsShapeIsectTable* source, int cutEdge, JsIntvLocTab* table) {
  if (!source || !table) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgDataMk");
  *table = JsIntvLocTab{};
  JsCutEdge* edge = nullptr;
  if (int st = JkTtGetPtr(source->list_cut_edge, cutEdge, &edge)) return st;
  // The table points into the source's cut edge, so it must not be used after that edge is gone or
  // moved.
  if (edge->geom.type == JK_ISECT_GEOM_CURVE) table->crv = &edge->geom.crv;
  const int n = JkTtCount(edge->list_preimg);
  // Success without rows: a cut edge with no pre-image, or below with one that is not a uv curve,
  // gives a table that IsectTabSgAddIsect refuses as a bad argument.
  if (n == 0) return 0;
  std::vector<JsCutPreImg*> pres(n, nullptr);
  for (int j = 0; j < n; ++j) {
    int32_t p = -1;
    if (int st = JkListGet(edge->list_preimg, j, &p)) return st;
    if (int st = JkTtGetPtr(source->list_preimg, p, &pres[j])) return st;
    if (pres[j]->geom.type != JK_ISECT_GEOM_UVCRV) return 0;
  }
  auto fail = [&](int st) {
    IsectTabSgDataFree(table);
    return st;
  };
  if (int st = Alloc(n, &table->pre_img)) return st;
  // The count is set as soon as the array exists, so that a later failure releases the parts of
  // each pre-image.
  table->n_pre_img = n;
  // Two rows for the ends, plus one for each record and two for a self-intersection. Pre-images
  // with 3 and 1 records, one of them a self-intersection, need 2 + 5 = 7.
  int rowsNeeded = 2;
  for (int j = 0; j < n; ++j) {
    int32_t p = -1;
    JkListGet(edge->list_preimg, j, &p);
    JsIntvLocPreImg& pi = table->pre_img[j];
    pi.pre_img_indx = p;
    pi.n_isect = JkTtCount(pres[j]->list_isect);
    if (int st = Alloc(pi.n_isect, &pi.isect)) return fail(st);
    for (int i = 0; i < pi.n_isect; ++i) {
      if (int st = JkListGet(pres[j]->list_isect, i, &pi.isect[i])) return fail(st);
      // A self-intersection is located at both its parameters: two rows.
      JsCutUvIsect* r = nullptr;
      if (int st = JkTtGetPtr(source->list_isect, pi.isect[i], &r)) return fail(st);
      rowsNeeded += r->xref.a == -1 && r->xref.b == r->preimg_indx ? 2 : 1;
    }
  }
  table->n_rows = rowsNeeded;
  if (int st = Alloc(rowsNeeded, &table->rows)) return fail(st);
  for (int r = 0; r < rowsNeeded; ++r) {
    JsIntvLocRow& row = table->rows[r];
    row.loc = row.loc_new = JK_LOC_UNKNOWN;
    row.prev = row.next = -1;
    row.on_edge[0] = row.on_edge[1] = -1;
    row.coin_cut_edge = -1;
  }
  // Each pre-image gets as many rows as the 3D table because the row index is shared between them.
  for (int j = 0; j < n; ++j) {
    if (int st = Alloc(rowsNeeded, &table->pre_img[j].rows)) return fail(st);
    for (int r = 0; r < rowsNeeded; ++r) {
      JsIntvLocUvRow& row = table->pre_img[j].rows[r];
      row.loc = JK_LOC_UNKNOWN;
      row.next = row.isect = -1;
    }
  }
  JsIntvLocRow* rows = table->rows;
  if (edge->geom.type == JK_ISECT_GEOM_CURVE) {
    if (JkCrvEvalEndPnt(&edge->geom.crv, 0, &rows[0].pnt) != 0 ||
        JkCrvEvalEndPnt(&edge->geom.crv, 1, &rows[1].pnt) != 0)
      return fail(TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgDataMk"));
    rows[0].t = edge->geom.crv.kv.t0;
    rows[1].t = edge->geom.crv.kv.t1;
  } else if (edge->geom.type == JK_ISECT_GEOM_POINT) {
    rows[0].pnt = rows[1].pnt = edge->geom.pnt;
    // A point has no curve parameter, so the interval from 0 to 1 stands in for it.
    rows[0].t = 0.0;
    rows[1].t = 1.0;
  } else {
    return fail(1);
  }
  // Rows 0 and 1 remain the start and the end for the life of the table. Inserted rows take
  // indices from 2 upward, so the order must be read from the links and not from the indices.
  rows[0].next = 1;
  rows[1].prev = 0;
  rows[1].loc = rows[1].loc_new = JK_LOC_END;
  // Row 0 takes the uv curve's start whatever same_dir says, so it matches 3D row 0 only for a
  // pre-image that runs the same way as its cut edge.
  for (int j = 0; j < n; ++j) {
    const JsNurbCurv& c = pres[j]->geom.crv;
    JsIntvLocUvRow* ur = table->pre_img[j].rows;
    JsPoint2 a{}, b{};
    if (JkCrvEvalEndPnt(&c, 0, &a) != 0 || JkCrvEvalEndPnt(&c, 1, &b) != 0)
      return fail(TopoErrLog(TOPO_ERR_GEOM, "IsectTabSgDataMk"));
    ur[0].uv = {a.u, a.v, 0.0};
    ur[1].uv = {b.u, b.v, 0.0};
    ur[0].t = c.kv.t0;
    ur[1].t = c.kv.t1;
    ur[0].next = 1;
    ur[1].loc = JK_LOC_END;
  }
  table->n_used = 2;
  return 0;
}

int IsectTabSgDataMk(JsShapeIsectTable* source, int cutEdge, JsIntvLocTab* table) {
  try {
    return DataMk(source, cutEdge, table);
  } catch (...) {
    // Accepts a null table, so it is fine here even when the argument itself was null.
    IsectTabSgDataFree(table);
    return TopoErrCaught("IsectTabSgDataMk");
  }
}

// Only the located values are copied. The record must already exist in result at this index, and
// its links, such as xref and preimg_indx, stay as they are there.
int IsectTabSgIsectStore(JsShapeIsectTable* result, int index, const JsCutUvIsect* rec) {
  JsCutUvIsect* out = nullptr;
  if (!result || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgIsectStore");
  if (int st = JkTtGetPtr(result->list_isect, index, &out)) return st;
  out->t = rec->t;
  out->s = rec->s;
  out->uv = rec->uv;
  out->pnt = rec->pnt;
  out->no_proj = rec->no_proj;
  out->located = rec->located;
  out->single = rec->single;
  out->src_isect = rec->src_isect;
  return 0;
}

// The record must lie on a boundary pre-edge, because the edge is looked up through xref.
int IsectTabSgVtxTolChk(JsApplTopTable* tt, const JsCutUvIsect* r, const JsPoint* gap, double tol, int* accepted) {
  if (!tt || !r || !gap || !accepted) return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgVtxTolChk");
  *accepted = 0;
  int edge = -1;
  if (int st = JkPEdgGetEdg(tt, r->xref.b, r->xref.a, &edge)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const double g = std::sqrt(gap->x * gap->x + gap->y * gap->y + gap->z * gap->z);
  for (int v : {e->vertices[0], e->vertices[1]}) {
    JsVertex* vx = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_vrtx, v, &vx)) return st;
    const double vt = JkVtxGetTol(tt, v);
    // Only a vertex at least as loose as tol gives relief. With tol 0.01 and a vertex tolerance of
    // 0.05, both the gap and the distance to the vertex may reach 0.1.
    if (vt >= tol && g <= 2.0 * vt && jkcut::Dist(r->pnt, vx->pnt) <= 2.0 * vt) {
      *accepted = 1;
      return 0;
    }
  }
  return 0;
}

namespace {

// The coincident-cut-edge rule: an overlap end on another pre-image starts
// an overlap with that pre-image's cut edge at 3D row R.
int CoinRule(JsShapeIsectTable* source, const JsCutUvIsect& r, int thisPre, JsIntvLocRow* row) {
  // The first overlap to reach a row wins; a coin_cut_edge already set is not replaced.
  if (!r.overlap || r.xref.a != -1 || row->coin_cut_edge != -1) return 0;
  // The record names two pre-images, and the one that is not thisPre is wanted: seen from 7, a
  // record with xref.b 7 and preimg_indx 3 gives 3.
  const int other = r.xref.b != thisPre ? r.xref.b : r.preimg_indx;
  JsCutPreImg* p = nullptr;
  if (int st = JkTtGetPtr(source->list_preimg, other, &p)) return st;
  row->coin_cut_edge = p->cut_edge_indx;
  return 0;
}

// Distance of p from 3D row m: along the unit tangent when near and the
// tangent is known, else straight.
double RowDist(const JsIntvLocTab* table, int m, const JsPoint& p, double tol) {
  const JsIntvLocRow& row = table->rows[m];
  const double d = jkcut::Dist(row.pnt, p);
  // Near the row, an offset across the curve is ignored: with tol 0.01, a point 0.005 along and
  // 0.03 to the side is 0.005 away. Far away the tangent no longer describes the curve, so the
  // straight distance is used.
  if (!table->crv || d >= 8.0 * tol) return d;
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(table->crv, row.t, 1, 0, &ev) != 0) return d;
  const JsPoint& v = ev.deriv[0];
  const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (l <= 1e-12) return d;
  return std::fabs(((p.x - row.pnt.x) * v.x + (p.y - row.pnt.y) * v.y + (p.z - row.pnt.z) * v.z) / l);
}

}  // namespace

// Finds the place of the record by its parameter in this pre-image's chain, then takes one of
// three ways: an end or row without a record, a row that already has one, or a new row. Returns 1
// when a record would have to move too far to join its row.
int IsectTabSgAddIsect(JsApplTopTable* tt, JsShapeIsectTable* source, JsIntvLocTab* table, int j, int k, double tol,
                       JsShapeIsectTable* result) {
  if (!tt || !source || !table || !result || j < 0 || j >= table->n_pre_img || !table->rows)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "IsectTabSgAddIsect");
  const bool atS = k < 0;
  // A negative k asks for the parameter s: k -1 is record 0 and k -4 is record 3, which keeps
  // record 0 addressable both ways.
  const int ri = atS ? -k - 1 : k;
  JsCutUvIsect* rp = nullptr;
  if (int st = JkTtGetPtr(source->list_isect, ri, &rp)) return st;
  JsIntvLocPreImg& me = table->pre_img[j];
  JsIntvLocUvRow* ur = me.rows;
  JsIntvLocUvRow* mate = table->n_pre_img > 1 ? table->pre_img[j == 0 ? 1 : 0].rows : nullptr;
  JsIntvLocRow* rows = table->rows;
  const int thisPre = me.pre_img_indx;
  JsCutPreImg* pre = nullptr;
  if (int st = JkTtGetPtr(source->list_preimg, thisPre, &pre)) return st;
  const bool closedPre = pre->geom.crv.kv.closed != 0;
  const bool closedCut = table->crv && table->crv->kv.closed != 0;
  const double p = ParamOn(*rp, thisPre, atS);
  const bool pole = OnPole(tt, *rp);
  // Copied because rp->pnt is overwritten with averages below and rp itself is fetched again after
  // the list grows.
  const JsPoint rpnt = rp->pnt;
  const auto store = [&](int idx) -> int {
    JsCutUvIsect* r = nullptr;
    if (int st = JkTtGetPtr(source->list_isect, idx, &r)) return st;
    return IsectTabSgIsectStore(result, idx, r);
  };

  int snap = -1, newA = -1, newB = -1;
  int A = 0;
  // The step limit ends the walk even if the links were to form a ring.
  for (int steps = 0; steps < table->n_rows && snap < 0 && newA < 0; ++steps) {
    const int B = ur[A].next;
    if (B < 0) break;
    // The margins of 1e-9 leave only parameters clearly between the rows; one that equals a row's
    // parameter snaps to that row in the branches below.
    if (p < ur[B].t - 1e-9 && p >= ur[A].t + 1e-9) {
      bool toA = table->crv && jkcut::Dist(rows[A].pnt, rpnt) < tol;
      // On a closed cut edge the start and end are one 3D point, so the parameter must decide. For
      // p 0.98 on [0, 1] the end is nearer, and row 0 is refused.
      if (toA && A == 0 && closedCut && !(std::fabs(p - ur[0].t) < std::fabs(p - ur[1].t))) toA = false;
      if (toA) {
        snap = A;
      } else if (jkcut::Dist(rows[B].pnt, rpnt) < tol) {
        snap = B;
      } else {
        newA = A;
        newB = B;
      }
    } else if (p < ur[B].t - 1e-9) {
      snap = A;
    } else if (B == 1) {
      snap = 1;
    } else {
      A = B;
    }
  }
  // No interval holds the parameter; the record is passed on as it is, without a row.
  if (snap < 0 && newA < 0) return store(ri);

  if (snap >= 0 && ur[snap].isect < 0) {
    const int R = snap;
    // Both ends of a closed pre-image are the same place, so a hit on one is a hit on the other. A
    // twin record is made with the parameter of the opposite end: for a hit at 0 on [0, 1] the
    // twin gets 1.
    if ((R == 0 || R == 1) && closedPre && ur[1 - R].isect < 0) {
      JsCutUvIsect twin = *rp;
      if (twin.xref.a == -1 && (atS || twin.preimg_indx != thisPre)) {
        twin.s = R == 0 ? pre->geom.crv.kv.t1 : pre->geom.crv.kv.t0;
      } else {
        twin.t = R == 0 ? pre->geom.crv.kv.t1 : pre->geom.crv.kv.t0;
      }
      // The twin goes to the same index in both tables, so that one record index serves source and
      // result alike.
      const int idx = JkTtCount(source->list_isect);
      if (JkListSet(source->list_isect, idx, &twin) != 0 || JkListSet(result->list_isect, idx, &twin) != 0)
        return TopoErrLog(TOPO_ERR_NO_MEMORY, "IsectTabSgAddIsect");
      if (int st = JkTtGetPtr(source->list_isect, ri, &rp)) return st;
      ur[1 - R].isect = idx;
    }
    rp->located = 1;
    ur[R].match = 1;
    if (mate) mate[R].match = 1;
    if (jkcut::Dist(rpnt, rows[R].pnt) > 3.0 * tol) {
      int ok = 0;
      // From version 2000 a loose vertex may excuse a larger gap, but only for a boundary record
      // whose t is practically 0.
      if (JgFtrVersion >= 2000 && rp->xref.a != -1 && std::fabs(rp->t) < 1e-12) {
        const JsPoint gap{rpnt.x - rows[R].pnt.x, rpnt.y - rows[R].pnt.y, rpnt.z - rows[R].pnt.z};
        if (int st = IsectTabSgVtxTolChk(tt, rp, &gap, tol, &ok)) return st;
      }
      if (!ok) return 1;
    }
    // Row and record both move to the midpoint, so they agree exactly afterwards; uv and t are
    // averaged in the same way.
    rows[R].pnt = rp->pnt = Mid(rows[R].pnt, rpnt);
    const JsPoint2 uv{0.5 * (ur[R].uv.x + rp->uv.u), 0.5 * (ur[R].uv.y + rp->uv.v)};
    ur[R].uv = {uv.u, uv.v, 0.0};
    rp->uv = uv;
    ur[R].t = 0.5 * (ur[R].t + p);
    if (int st = CoinRule(source, *rp, thisPre, &rows[R])) return st;
    ur[R].isect = ri;
    // Once one record at this row lies on a pole, the mark stays.
    ur[R].pole |= pole ? 1 : 0;
    return store(ri);
  }

  if (snap >= 0) {
    const int R = snap;
    const int r2i = ur[R].isect;
    JsCutUvIsect* r2 = nullptr;
    if (int st = JkTtGetPtr(source->list_isect, r2i, &r2)) return st;
    ur[R].pole |= pole ? 1 : 0;
    rp->located = r2->located = 1;
    ur[R].match = 2;
    // Two records at one row must already be close to each other; they are not merged across more
    // than 3 tol.
    if (jkcut::Dist(rpnt, r2->pnt) > 3.0 * tol) return 1;
    const JsPoint m = Mid(rpnt, r2->pnt);
    const JsPoint2 uv{0.5 * (rp->uv.u + r2->uv.u), 0.5 * (rp->uv.v + r2->uv.v)};
    rp->pnt = r2->pnt = m;
    rp->uv = r2->uv = uv;
    ur[R].uv = {uv.u, uv.v, 0.0};
    if (int st = CoinRule(source, *rp, thisPre, &rows[R])) return st;
    // The mean is taken over the two records' own parameters, so the row's earlier value drops
    // out.
    ur[R].t = 0.5 * (p + ParamOn(*r2, thisPre, false));
    if (int st = store(r2i)) return st;
    // A boundary record replaces one between pre-images as the row's record; in all other cases
    // the first one stays.
    if (rp->xref.a != -1 && r2->xref.a == -1) ur[R].isect = ri;
    return store(ri);
  }

  // A new row between pre-image rows newA and newB.
  const int a = newA, b = newB;
  // Linear guess for the 3D parameter: uv rows at 0 and 1, 3D rows at 0 and 10 and p 0.25 give
  // 2.5. The divisor is not zero, since p lies at least 1e-9 inside both rows.
  const double start = rows[a].t + (p - ur[a].t) / (ur[b].t - ur[a].t) * (rows[b].t - rows[a].t);
  double t3 = 0.0;
  if (table->crv) {
    JsGeomEnt ent{};
    ent.kind = JK_ENT_CURVE;
    ent.crv = const_cast<JsNurbCurv*>(table->crv);
    ent.id = ent.id2 = -1;
    JsPoint foot{};
    const bool ok = JkPntProjCurv(&rpnt, &ent, start, tol, &t3, &foot) == 0;
    const double dx = foot.x - rpnt.x, dy = foot.y - rpnt.y, dz = foot.z - rpnt.z;
    if (!ok || dx * dx + dy * dy + dz * dz > 16.0 * tol * tol) {
      double d = 0.0;
      if (JkDistPntCrv(&rpnt, &ent, 0, &t3, &foot, &d) != 0) return 0;
    }
  }
  // The 3D chain can hold rows that the other pre-image added between a and b, so the neighbours P
  // and Q are searched for again by t3.
  int P = a;
  while (rows[P].next >= 0 && t3 > rows[rows[P].next].t) P = rows[P].next;
  const int Q = rows[P].next;
  // A row can be shared only if the other pre-image has a record there; with a single pre-image
  // there is no such condition.
  const auto qualifies = [&](int m) { return m >= 0 && (!mate || mate[m].isect >= 0); };
  const double dQ = Q >= 0 ? RowDist(table, Q, rpnt, tol) : 1e300;
  const double dP = RowDist(table, P, rpnt, tol);
  // From version 2000 a following row within tol competes with P. With tol 0.01, dP 0.008 and dQ
  // 0.002 the record joins Q, while earlier versions take P, provided both rows qualify.
  const bool useQAsLimit = JgFtrVersion >= 2000 && dQ <= tol;
  int M = -1;
  if (qualifies(P) && (useQAsLimit ? dP < dQ : dP <= tol)) {
    M = P;
  } else if (Q >= 0 && dQ < tol && qualifies(Q)) {
    M = Q;
  } else if ((JgFtrVersion >= 1400 && std::fabs(t3 - rows[a].t) <= 1e-9) || std::fabs(t3 - rows[b].t) <= 1e-9 ||
             table->n_used >= table->n_rows) {
    // With no row to share, a parameter equal to a neighbour's or a full table leaves the record
    // without a row; it is still copied to the result.
    return store(ri);
  }
  if (M >= 0) {
    rows[M].pnt = rp->pnt = Mid(rows[M].pnt, rpnt);
    // The other pre-image's record moves to the shared midpoint too and is stored again, or the
    // two would keep different 3D points for one row.
    if (mate && mate[M].isect >= 0) {
      JsCutUvIsect* mr = nullptr;
      if (int st = JkTtGetPtr(source->list_isect, mate[M].isect, &mr)) return st;
      mr->pnt = rows[M].pnt;
      if (int st = store(mate[M].isect)) return st;
      mate[M].match = 1;
    }
    rp->located = 1;
    ur[M].match = 1;
    rows[M].t = 0.5 * (rows[M].t + t3);
  } else {
    M = table->n_used++;
    JsIntvLocRow& nr = rows[M];
    nr.t = t3;
    nr.pnt = rpnt;
    nr.on_edge[0] = nr.on_edge[1] = -1;
    nr.coin_cut_edge = -1;
    if (int st = CoinRule(source, *rp, thisPre, &nr)) return st;
    nr.prev = P;
    // The old successor is read before rows[P].next is overwritten; in the other order the rest of
    // the chain would be lost.
    nr.next = rows[P].next;
    if (nr.next >= 0) rows[nr.next].prev = M;
    rows[P].next = M;
    ur[M].match = 0;
    if (mate) mate[M].match = 0;
  }
  // From here shared and new rows are treated alike: uv row M is linked between a and b in this
  // pre-image only. The other pre-image's chain skips M until a record of its own lands there.
  ur[M].t = p;
  ur[M].uv = {rp->uv.u, rp->uv.v, 0.0};
  ur[M].loc = JK_LOC_UNKNOWN;
  ur[M].isect = ri;
  ur[M].pole = pole ? 1 : 0;
  ur[M].next = b;
  ur[a].next = M;
  return store(ri);
}

int IsectTabSgDataPrint(std::FILE* out, const JsIntvLocTab* table) {
  if (!out || !table) return 0;
  std::fprintf(out, "\n\n");
  std::fprintf(out, "INTERVAL LOCATION TABLE: %d pre-images, used %d rows out of %d \n", table->n_pre_img,
               table->n_used, table->n_rows);
  std::fprintf(out, "\n 3D Edge:\n");
  // Follows the links up to the END row. The step count keeps the dump finite on a damaged chain,
  // which is when a dump is most likely to be wanted.
  const auto walk = [&](auto&& fn) {
    for (int r = 0, steps = 0; r >= 0 && table->rows && steps <= table->n_rows; ++steps) {
      fn(r);
      if (table->rows[r].loc == JK_LOC_END) break;
      r = table->rows[r].next;
    }
  };
  walk([&](int r) {
    const JsIntvLocRow& row = table->rows[r];
    std::fprintf(out, " . row[%d]: t=%f, xyz=<%f, %f, %f> ", r, row.t, row.pnt.x, row.pnt.y, row.pnt.z);
    IntvLocPrint(out, row.loc);
  });
  std::fprintf(out, "\nedge coincidences\n");
  walk(
      [&](int r) { std::fprintf(out, " on-edge = <%d, %d>\n", table->rows[r].on_edge[0], table->rows[r].on_edge[1]); });
  for (int j = 0; j < table->n_pre_img; ++j) {
    std::fprintf(out, "\n Pre-image[%d]:\n", j);
    const JsIntvLocUvRow* ur = table->pre_img[j].rows;
    // This walk uses the pre-image's own links, so it shows the end rows and the rows where this
    // pre-image has a record, not all 3D rows.
    for (int r = 0, steps = 0; ur && r >= 0 && steps <= table->n_rows; ++steps) {
      std::fprintf(out, " . row[%d]: t=%f, uv=<%f, %f> ", r, ur[r].t, ur[r].uv.x, ur[r].uv.y);
      IntvLocPrint(out, ur[r].loc);
      if (ur[r].loc == JK_LOC_END) break;
      r = ur[r].next;
    }
    std::fprintf(out, "\n");
  }
  return 0;
}
