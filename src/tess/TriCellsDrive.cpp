// The driver of the triangulation cores over a face's isoline cells, and
// the shift of an isoline off a straight boundary pre-edge.
#include "tess/TriCellsDrive.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "tess/CellPolyCheck.h"
#include "tess/CellWalk.h"
#include "tess/TessErr.h"
#include "tess/TessLoopWalk.h"

namespace {

// Turns the cells between the active isolines of a face into triangles and can nudge an isoline
// off a straight boundary edge. For each cell the driver gathers start nodes, traces every
// unvisited one into a polygon, has it checked and passes it to the index or the point core. One
// polygon buffer and one node list serve all cells, and the visit marks live on the nodes of the
// FaceRep. The isoline shift works on the same FaceRep and changes its isoline values in place.
constexpr int kNodeListStart = 100;

// The next active isoline after i, or the last one.
int NextActive(const JsIsoline* iso, int n, int i) {
  for (int k = i + 1; k < n; ++k)
    if (iso[k].active) return k;
  // The last isoline closes the final cell even when it is inactive. With 0 and 2 active out of
  // five, the one after 2 is 4.
  return n - 1;
}

bool SamePnt(const JsPreEdgEvent* n, int a, int b) {
  // Exact equality is enough for a point that was copied from another node; points that are merely
  // close stay distinct.
  return n[a].pnt.x == n[b].pnt.x && n[a].pnt.y == n[b].pnt.y && n[a].pnt.z == n[b].pnt.z;
}

// Drops the triangles from position from on whose corners repeat a node or a
// node's space point (a crossing node that took a nearby boundary node's
// point makes a sliver of no area there).
void DropFlat(JsTriOutIdx* blk, int from, const JsPreEdgEvent* nodes) {
  JsTriIdx* t = *blk->tris;
  // Compacts in place and keeps the order: r reads, w writes, and triangles before from are
  // untouched. With from 5, count 8 and triangle 6 flat, triangle 7 moves to 6 and the count
  // becomes 7.
  int w = from;
  for (int r = from; r < *blk->count; ++r) {
    if (t[r][0] == t[r][1] || t[r][1] == t[r][2] || t[r][0] == t[r][2]) continue;
    if (JgFtrVersion >= kDropSliverVersion &&
        (SamePnt(nodes, t[r][0], t[r][1]) || SamePnt(nodes, t[r][1], t[r][2]) || SamePnt(nodes, t[r][0], t[r][2])))
      continue;
    if (w != r) std::copy(t[r], t[r] + 4, t[w]);
    ++w;
  }
  *blk->count = w;
}

}  // namespace

int TriCellsDrive(JsApplTopTable* tt, const JsXRef2* face, JsTriCellsParams* params) {
  return TriCellsDriveBy(tt, face, params,
                         [tt, face](int mode, JsCellPoly* poly, JsPreEdgEvent* nodes, JsBndPnt* bnd, double tol, int* a,
                                    int* b) { return CellPolyPrepare(tt, face, mode, poly, nodes, bnd, tol, a, b); });
}

int TriCellsDriveBy(JsApplTopTable* tt, const JsXRef2* face, JsTriCellsParams* params, const CellPolyCheckFn& check) {
  if (!params || (params->mode != kTriOutIndices && params->mode != kTriOutFacets)) return 1;
  int cap = kNodeListStart, count = 0;
  int32_t* list = nullptr;
  if (JkMemAlloc(sizeof(int32_t) * kNodeListStart, &list) != 0) return 1;
  JsCellPoly poly{};
  // Holds the addresses of the two variables rather than their values, because both buffers may be
  // reallocated during the walk. The destructor frees the current ones on every return and also
  // when a missing face record throws.
  struct Release {
    int32_t** list;
    JsCellPoly* poly;
    ~Release() {
      JkMemFree(list);
      JkMemFree(&poly->points);
    }
  } release{&list, &poly};
  JcTtFcHndl fh(tt, *face);
  JsFace* frec = fh.entPtr();
  FaceRep* rep = static_cast<FaceRep*>(frec->app.data);
  if (!rep) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  const double tol = params->mode == kTriOutIndices ? params->idx.tol : params->fac.tol;
  int checkSt = 0;
  bool facetFail = false;
  bool cellFail = false;  // a walk or an index core that failed: the walk goes on, the driver answers 1
  for (int j = 0; j + 1 < rep->nv; ++j) {
    if (!rep->vIso[j].active) continue;
    const int j1 = NextActive(rep->vIso, rep->nv, j);
    for (int i = 0; i + 1 < rep->nu; ++i) {
      if (!rep->uIso[i].active) continue;
      const int lo[2] = {i, j}, hi[2] = {NextActive(rep->uIso, rep->nu, i), j1};
      count = 0;
      int st = CellStartsGather(frec, params, lo, hi, &cap, &count, &list);
      // The first bad status is kept and the starts that were gathered are still traced.
      if (st != 0 && checkSt == 0) checkSt = st;
      // The loop below pops count down to 0, while the marks of all gathered nodes must be reset
      // afterwards.
      const int gathered = count;
      while (count > 0) {
        const int start = list[--count];
        if (rep->nodes[start].visit != 0) continue;
        if (CellBoundaryWalk(&poly, tt, frec, start, 0, lo, hi) != 0) {
          cellFail = true;
          continue;
        }
        if (poly.count == 0) continue;
        int a = -1, b = -1;
        // The check gets the tighter of the caller's tolerance and JgTolPoint.
        st = check(poly.mode, &poly, rep->nodes, rep->bnd, std::min(tol, JgTolPoint), &a, &b);
        if (st != 0 && checkSt == 0) checkSt = st;
        // The check may have emptied the polygon. One that failed the check but still has points
        // goes on to the core.
        if (poly.count == 0) continue;
        const int maxNode = rep->nNodes - 1;
        if (params->mode == kTriOutIndices) {
          if (poly.count == 3) {
            if (poly.capacity < 4) {
              JsCellPnt* p = poly.points;
              // The resize works on a copy of the pointer, so poly keeps its old buffer and
              // capacity unless the call succeeds.
              if (JkMemResize(sizeof(JsCellPnt) * 4, &p) != 0) {
                cellFail = true;
                continue;
              }
              poly.points = p;
              poly.capacity = 4;
            }
            poly.points[3] = poly.points[2];
            poly.count = 4;
          }
          JsTriOutIdx& blk = params->idx;
          // The index array collects the triangles of all cells, so DropFlat must start at those
          // this polygon added.
          const int before = *blk.count;
          if (CellTriangulateIndices(&poly, &blk, maxNode) == 0)
            DropFlat(&blk, before, rep->nodes);
          else
            cellFail = true;
          if (*blk.count == 0 && *blk.tris) JkMemFree(blk.tris);
        } else if (CellTriangulatePoints(&poly, &params->fac, maxNode) != 0) {
          facetFail = true;
        }
      }
      // Popping did not erase the entries, so list still names every start. The mark -1 is
      // nonzero, so a node is passed over as a start until its mark is 0 again.
      for (int k = 0; k < gathered; ++k) rep->nodes[list[k]].visit = -1;
    }
  }
  // A failed walk or core outranks the status of a check or gathering, which is returned only when
  // all cells went through.
  if (facetFail || cellFail) return 1;
  return checkSt;
}

int IsoValueShift(double value, JsIsoline* iso, int count) {
  // Written as a negated comparison so that a NaN value is refused too.
  if (!iso || !(std::fabs(value) > 1e-12)) return 0;
  for (int i = 1; i <= count - 2; ++i) {
    if (!(std::fabs(value - iso[i].value) < 1e-12)) continue;
    const double y = value + 1e-9;
    if (value > 0) {
      // With value 0.5 and a next isoline at 0.75, the isoline moves to 0.500000001. If the next
      // lay at 0.5000000005 it would stay, since the move would break the ascending order.
      if (iso[i + 1].value > y) iso[i].value = y;
    } else if (iso[i - 1].value > y) {
      iso[i].value = y;
    }
    // Just the first matching isoline is considered, whether or not it moved.
    return 0;
  }
  return 0;
}

int IsoShiftOffStraightPEs(JsFace* faceRec, JsApplTopTable* tt) {
  if (!faceRec || !tt) return TessErrLog(TESS_ERR_BAD_ARG, "IsoShiftOffStraightPEs");
  FaceRep* rep = static_cast<FaceRep*>(faceRec->app.data);
  if (!rep) return 1;
  const int nu = rep->nu, nv = rep->nv;
  // With fewer than three isolines in both directions there is no inner one to move.
  if (nu < 3 && nv < 3) return 0;
  auto* loop = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), faceRec->lp_indx));
  if (!loop) return 1;
  TessPEdgWalk(loop, [&](int, int, int, JsPreEdge* pe) {
    const JsBndPntList* l = PreEdgeBndList(pe);
    if (!l) return false;
    // A boundary list of exactly two points stands for a straight edge; longer ones are passed
    // over and the walk goes on.
    if (l->count != 2) return true;
    const int a = l->idx[0], b = l->idx[1];
    if (a < 0 || a >= rep->nBnd || b < 0 || b >= rep->nBnd) return true;
    const int na = rep->bnd[a].node, nb = rep->bnd[b].node;
    if (na < 0 || na >= rep->nNodes || nb < 0 || nb >= rep->nNodes) return true;
    const JsPreEdgPolyPnt& p = rep->nodes[na].pnt;
    const JsPreEdgPolyPnt& q = rep->nodes[nb].pnt;
    if (std::fabs(p.u - q.u) < 1e-12 && nu >= 3 && nu <= 9)
      IsoValueShift(p.u, rep->uIso, nu);
    else if (std::fabs(p.v - q.v) < 1e-12 && nv >= 3 && nv <= 9)
      IsoValueShift(p.v, rep->vIso, nv);
    return true;
  });
  return 0;
}
