// Isoline crossing nodes: the boundary segments of each pre-edge against
// the isolines of the face, the crossing nodes with their space points,
// normals and codes, and the order and merge of the boundary lists after.
#include "tess/IsoCrossNodes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSegIsect.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgEval.h"
#include "tess/EdgBndMatch.h"
#include "tess/TessErr.h"

namespace {
// Walks the loops of a face, and below each loop its inner chain, and cuts the boundary polyline
// of each live pre-edge at the active isolines. Control goes from the face to the loop chain, to
// one loop and on to OnePEdg, which intersects every segment with the isolines in (u, v). Hits at
// a segment's end reuse the node that is there; crossings in between go to MakeCrossing. The
// FaceRep is the shared state: its arrays grow during the work, so references into them must not
// be kept across a crossing. The isolines must already be there, in ascending order of value.
constexpr double kSegTol = 1e-12;

struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};

bool InIso(const JsIsoline& iso, int node) {
  return std::find(iso.nodes, iso.nodes + iso.count, node) != iso.nodes + iso.count;
}

// Adds a node at most once, since a boundary point can be met as the end of one segment and again
// as the start of the next. 1 means the full list could not grow and the node was not added.
int AddToIso(JsIsoline& iso, int node) {
  if (InIso(iso, node)) return 0;
  if (iso.count >= iso.capacity && IsolineGrow(&iso) != 0) return 1;
  iso.nodes[iso.count++] = node;
  return 0;
}

double& Coord(JsPreEdgPolyPnt& p, bool uDir) { return uDir ? p.u : p.v; }
double CoordOf(const JsPreEdgPolyPnt& p, bool uDir) { return uDir ? p.u : p.v; }

// The crossing code of a segment from a to b over the isoline at w.
int CrossingCode(double a, double b, double w, bool uDir) {
  const int larger = uDir ? 0 : 4, smaller = uDir ? 1 : 5;
  // The side of a decides; b is asked only when a lies within kCrossEps of the isoline. With w 3
  // in u, a 2 and b 5 give 0, and a 5 and b 2 give 1; in v the same cases give 4 and 5. Both ends
  // on the isoline give -1.
  if (a > w + kCrossEps) return smaller;
  if (a < w - kCrossEps) return larger;
  if (b > w + kCrossEps) return larger;
  if (b < w - kCrossEps) return smaller;
  return -1;
}

// The state of one pre-edge's pass. rep and list are modified through it; loop and pe are written
// into each new boundary point.
struct PEdgCtx {
  JsApplTopTable* tt;
  FaceRep* rep;
  JsXRef2 face;
  int loop, pe, mode, edgeType;
  JsBndPntList* list;
  JsNurbCurv* edgeCrv;  // the edge's curve (mode 0), owned by the caller
};

// A crossing node at X on segment positions ka-kb, inserted after ka.
int MakeCrossing(PEdgCtx& c, int ka, int kb, const JsPoint2& x, bool uDir, double w, int* inserted) {
  FaceRep* rep = c.rep;
  // Room comes first: growth may move the arrays read below, and a failure here returns before any
  // new node or boundary point is counted.
  if (IsoCrossGrow(c.list, rep) != 0) return 1;
  const JsBndPnt ba = rep->bnd[c.list->idx[ka]], bb = rep->bnd[c.list->idx[kb]];
  const JsPreEdgEvent A = rep->nodes[ba.node], B = rep->nodes[bb.node];
  const double len = std::hypot(B.pnt.u - A.pnt.u, B.pnt.v - A.pnt.v);
  // The fraction is measured in (u, v), not in space. A segment without length there takes its
  // start point instead of dividing by zero.
  const double t = len > 0.0 ? std::hypot(x.u - A.pnt.u, x.v - A.pnt.v) / len : 0.0;
  JsPreEdgPolyPnt P{};
  // The isoline's own coordinate is stored as exactly w, so rounding in the intersection cannot
  // put the node beside its isoline.
  P.u = uDir ? w : x.u;
  P.v = uDir ? x.v : w;
  const JsNurbCurv* onCrv = c.mode == kCrossModeTable ? c.edgeCrv : nullptr;
  const int st = CrossPntFill(
      A.pnt, B.pnt, t, onCrv, c.edgeType == JK_EDG_DEGEN,
      [&](double u, double v, double* nrm) {
        double pnt[3];
        return JkFaceEval(c.tt, c.face.b, c.face.a, u, v, 1, pnt, nrm, nullptr, nullptr, nullptr);
      },
      &P);
  if (st != 0) return st;
  // The face triangulator from kCrossOnSrfVersion on: the crossing on the
  // surface at its (u, v), where a point on the chord would stray from the
  // face by the chord's sag on top of its triangles' own.
  if (c.mode != kCrossModeTable && c.edgeType != JK_EDG_DEGEN && JgFtrVersion >= kCrossOnSrfVersion) {
    // Point and normal from CrossPntFill are both replaced here. Degenerate edges are left out;
    // their normal already came from the face through the callback above.
    double pnt[3], nrm[3];
    if (const int e = JkFaceEval(c.tt, c.face.b, c.face.a, P.u, P.v, 1, pnt, nrm, nullptr, nullptr, nullptr)) return e;
    P.x = pnt[0];
    P.y = pnt[1];
    P.z = pnt[2];
    P.nx = nrm[0];
    P.ny = nrm[1];
    P.nz = nrm[2];
  }
  const double tolSq = JgTolPoint * JgTolPoint;
  // The boundary parameter follows the same fraction: between 2 and 4 with t 0.25 it is 2.5. It
  // selects the neighbours for the snap and is stored in the boundary point.
  const double param = ba.t + t * (bb.t - ba.t);
  // Snap onto the nearest bracketing boundary node within the point tolerance.
  int below = -1, above = -1;
  // On equal parameters the last position wins for below and the first for above. A point exactly
  // at param can be both.
  for (int k = 0; k < c.list->count; ++k) {
    const JsBndPnt& b = rep->bnd[c.list->idx[k]];
    if (b.t <= param && (below < 0 || b.t >= rep->bnd[c.list->idx[below]].t)) below = k;
    if (b.t >= param && (above < 0 || b.t < rep->bnd[c.list->idx[above]].t)) above = k;
  }
  double best = tolSq;
  for (int k : {below, above}) {
    if (k < 0) continue;
    const JsPreEdgEvent& n = rep->nodes[rep->bnd[c.list->idx[k]].node];
    // Reads x, y and z of each point as three consecutive doubles. A hit moves only the space
    // point; u, v and the normal stay those of the crossing.
    const double d = PntDistSqBounded(best, &P.x, &n.pnt.x);
    if (d < best) {
      best = d;
      P.x = n.pnt.x;
      P.y = n.pnt.y;
      P.z = n.pnt.z;
    }
  }
  const int node = rep->nNodes++, bp = rep->nBnd++;
  JsPreEdgEvent& nn = rep->nodes[node];
  std::memset(&nn, 0, sizeof nn);
  nn.kind = kNodeCrossing;
  nn.pnt = P;
  CrossCode(nn) = CrossingCode(CoordOf(A.pnt, uDir), CoordOf(B.pnt, uDir), w, uDir);
  CrossBndPnt(nn) = bp;
  nn.vCross = -1;
  nn.live = 1;
  nn.visit = -1;
  rep->bnd[bp] = {c.loop, c.pe, param, node, 0};
  // The node goes directly behind ka whatever its parameter, so several crossings of one segment
  // stand newest first until the sort that ends OnePEdg. The segment's end moves up one place,
  // which the caller follows through inserted.
  const int at = ka + 1;
  std::memmove(c.list->idx + at + 1, c.list->idx + at, static_cast<size_t>(c.list->count - at) * sizeof(int32_t));
  c.list->idx[at] = bp;
  ++c.list->count;
  ++*inserted;
  JsIsoline* iso = uDir ? rep->uIso : rep->vIso;
  const int count = uDir ? rep->nu : rep->nv;
  const int i = IsoIndexByValue(w, iso, count);
  return i < count ? AddToIso(iso[i], node) : 0;
}

// One pre-edge's segments against every isoline.
int OnePEdg(PEdgCtx& c) {
  FaceRep* rep = c.rep;
  JsBndPntList* l = c.list;
  for (int k = 0; k + 1 < l->count;) {
    // Counts over both directions, so that k + 1 + inserted is still the segment's original end
    // when the v pass follows the u pass.
    int inserted = 0;
    for (int d = 0; d < 2; ++d) {
      const bool uDir = d == 0;
      JsIsoline* iso = uDir ? rep->uIso : rep->vIso;
      const int count = uDir ? rep->nu : rep->nv;
      const JsIsoline* other = uDir ? rep->vIso : rep->uIso;
      const int otherCount = uDir ? rep->nv : rep->nu;
      // The isoline is tested as a segment reaching 1 beyond the outermost values of the other
      // direction: 0 and 10 give -1 to 11. This needs at least one isoline there, which
      // IsoCrossNodesMk checks.
      const double lo = other[0].value - 1.0, hi = other[otherCount - 1].value + 1.0;
      for (int i = 0; i < count; ++i) {
        if (!iso[i].active) continue;
        const int kb = k + 1 + inserted;
        // Fetched anew for each isoline, because a crossing made in the previous round may have
        // moved the node array.
        JsPreEdgEvent& A = rep->nodes[rep->bnd[l->idx[k]].node];
        JsPreEdgEvent& B = rep->nodes[rep->bnd[l->idx[kb]].node];
        const double w = iso[i].value;
        const double cmin = std::min(Coord(A.pnt, uDir), Coord(B.pnt, uDir));
        const double cmax = std::max(Coord(A.pnt, uDir), Coord(B.pnt, uDir));
        // Stopping here is right only because the values ascend. For a segment from 2 to 4 and
        // isolines 1, 3 and 5, 1 is passed over, 3 is intersected and 5 ends the scan.
        if (w > cmax + kCrossEps) break;
        if (w < cmin - kCrossEps) continue;
        const JsPoint2 a0{A.pnt.u, A.pnt.v}, a1{B.pnt.u, B.pnt.v};
        const JsPoint2 b0 = uDir ? JsPoint2{w, lo} : JsPoint2{lo, w};
        const JsPoint2 b1 = uDir ? JsPoint2{w, hi} : JsPoint2{hi, w};
        JsPoint2 x{};
        const int st = Isect2dLineSeg(&a0, &a1, &b0, &b1, kSegTol, &x);
        if (st == kSegMiss) continue;
        // The segment runs along the isoline: both ends take its exact value and no crossing is
        // made.
        if (st == kSegOverlap) {
          Coord(A.pnt, uDir) = w;
          Coord(B.pnt, uDir) = w;
          continue;
        }
        if (st == kSegAtA0) {
          // At k 0 A is the loop vertex the previous pre-edge ends at.
          if (k != 0 && A.kind == kNodeBndPnt) BndPntToIsoNode(A);
          Coord(A.pnt, uDir) = w;
          if (AddToIso(iso[i], rep->bnd[l->idx[k]].node) != 0) return 1;
          continue;
        }
        if (st == kSegAtA1) {
          const int nb = rep->bnd[l->idx[kb]].node;
          // The last point of the list is where the next pre-edge begins, so whether the boundary
          // really crosses here depends on that pre-edge's second point N.
          if (kb == l->count - 1) {
            if (B.kind == kNodeVertex && B.nextB >= 0 && B.nextB < rep->nBnd) {
              const JsBndPnt& nx = rep->bnd[B.nextB];
              const JsPreEdge* npe = JcTtPEHndl(c.tt, JsXRef2{nx.loop, nx.pe}).entPtrNE();
              const JsBndPntList* nl = npe ? PreEdgeBndList(npe) : nullptr;
              if (nl && nl->count >= 2) {
                const JsPreEdgEvent& N = rep->nodes[rep->bnd[nl->idx[1]].node];
                // Sides by the cross product with the isoline's direction.
                const double ca = uDir ? -(A.pnt.u - w) : (A.pnt.v - w);
                const double cn = uDir ? -(N.pnt.u - w) : (N.pnt.v - w);
                const double along = uDir ? A.pnt.v : A.pnt.u, alongN = uDir ? N.pnt.v : N.pnt.u;
                // Equal signs mean that the boundary touches the isoline at B and turns back to
                // the same side. With w 3 in u, A (2, 1) and N (2.5, 4) give 1 and 0.5, and 1 <
                // 3.99, so the flag is cleared; with A and N exchanged it stays.
                if (std::fabs(ca) > kCrossEps && std::fabs(cn) > kCrossEps && (ca > 0) == (cn > 0) &&
                    along < alongN - kCrossTurnMargin)
                  B.bndFlag = 0;
              }
            }
          } else if (B.kind == kNodeBndPnt) {
            BndPntToIsoNode(B);
          }
          Coord(B.pnt, uDir) = w;
          if (AddToIso(iso[i], nb) != 0) return 1;
          continue;
        }
        const int st2 = MakeCrossing(c, k, kb, x, uDir, w, &inserted);
        if (st2 != 0) return st2;
      }
    }
    // Steps over the new nodes to the segment's old end: from k 0 with two crossings the next
    // segment starts at 3.
    k += 1 + inserted;
  }
  // The sort must come after all segments, since the loop above relies on the positions in the
  // list and leaves crossings out of parameter order.
  const int sortMode = c.mode == kCrossModeTable || c.edgeType == JK_EDG_SEAM ? kBndSortMerge : kBndSortSegments;
  return PreEdgBndPtsSort(sortMode, l, rep);
}
}  // namespace

// A result above bound may be only a partial sum, so it serves for comparison and not as a
// distance. With bound 1 and a first difference of 2 it returns 4 without reading y and z.
double PntDistSqBounded(double bound, const double* a, const double* b) {
  double s = 0.0;
  for (int k = 0; k < 3; ++k) {
    const double d = a[k] - b[k];
    s += d * d;
    if (s > bound) return s;
  }
  return s;
}

int IsoCrossGrow(JsBndPntList* list, FaceRep* rep) {
  if (!list || !rep) return TessErrLog(TESS_ERR_BAD_ARG, "IsoCrossGrow");
  if (list->count >= list->capacity && BndListGrow(list) != 0) return 1;
  if (rep->nNodes >= rep->capNodes && FaceRepGrowNodes(rep) != 0) return 1;
  if (rep->nBnd >= rep->capBnd && FaceRepGrowBndPnts(rep) != 0) return 1;
  return 0;
}

int IsoCrossNodesMk(JsApplTopTable* tt, int loop, int mode) {
  if (loop == -1) return 0;
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lrec) return TessErrLog(TESS_ERR_BAD_ARG, "IsoCrossNodesMk");
  const JsXRef2 face = lrec->face_indx;
  const JsFace* frec = JcTtFcHndl(tt, face).entPtrNE();
  FaceRep* rep = frec ? static_cast<FaceRep*>(frec->app.data) : nullptr;
  // A face without isolines is no error. The return also leaves out this loop's inner chain.
  if (!rep || rep->nu < 1 || rep->nv < 1 || !rep->uIso || !rep->vIso) return 0;
  const int n = JkTtCount(lrec->list_uvcv);
  for (int i = 0; i < n; ++i) {
    JcTtPEHndl ph(tt, JsXRef2{loop, i});
    JsPreEdge* pe = ph.entPtrNE();
    if (!pe || pe->mod == JK_TT_DELETED || !PreEdgeBndList(pe)) continue;
    const JsEdge* erec = JcTtEdgHndl(tt, JsXRef2{-1, pe->edg_indx}).entPtrNE();
    // Owns the edge curve for one round only; the context borrows the pointer, so it must not be
    // kept after OnePEdg.
    std::unique_ptr<JsNurbCurv, CrvFree> crv;
    if (mode == kCrossModeTable && erec && erec->geom_idx >= 0)
      crv.reset(JcTtEdgHndl(tt, JsXRef2{-1, pe->edg_indx}).crv());
    PEdgCtx c{tt, rep, face, loop, i, mode, erec ? erec->type : JK_EDG_STD, PreEdgeBndList(pe), crv.get()};
    const int st = OnePEdg(c);
    if (st != 0) return st;
  }
  // Recursion into the inner loops, each of which handles its own inner chain in turn. A failure
  // above ends the work before they are reached.
  if (lrec->lp_in >= 0) return LoopChainPreEdgRepsMk(tt, lrec->lp_in, mode);
  return 0;
}

int LoopChainPreEdgRepsMk(JsApplTopTable* tt, int loop, int mode) {
  const int limit = JkTtCount(tt->tbl_loop);
  for (int steps = 0; loop >= 0; ++steps) {
    const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
    // Bounds a chain that links back to itself. With 3 loops in the table, steps 0 to 3 pass and
    // step 4 is refused.
    if (!lrec || steps > limit) return TessErrLog(TESS_ERR_BAD_ARG, "LoopChainPreEdgRepsMk");
    // The link is read before the call, so the loop record is not needed after it.
    const int next = lrec->lp_nxt;
    const int st = IsoCrossNodesMk(tt, loop, mode);
    if (st != 0) return st;
    loop = next;
  }
  return 0;
}

int FacePreEdgRepsMk(JsApplTopTable* tt, const JsXRef2* face, int, int mode) {
  return LoopChainPreEdgRepsMk(tt, JcTtFcHndl(tt, *face).lp().ent(), mode);
}

int CrossPntFill(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b, double f, const JsNurbCurv* edgeCrv, bool degen,
                 const std::function<int(double u, double v, double* nrm)>& normalAt, JsPreEdgPolyPnt* p) {
  p->x = a.x + f * (b.x - a.x);
  p->y = a.y + f * (b.y - a.y);
  p->z = a.z + f * (b.z - a.z);
  const double tolSq = JgTolPoint * JgTolPoint;
  // The chord is the plane's normal, so a very short one gives no usable direction. With a point
  // tolerance of 0.001 the limit is 1e-9, a chord of about 0.00003.
  if (edgeCrv && JkPt3Dist2PntSqr(&a.x, &b.x) > tolSq / 1000.0) {
    const JsPoint o{p->x, p->y, p->z}, n{a.x - b.x, a.y - b.y, a.z - b.z};
    JsPoint on{};
    // When no intersection is found, the chord's point simply stays.
    if (IsectNrbCrvPlnClose(edgeCrv, &o, &n, nullptr, &on) == 0) {
      p->x = on.x;
      p->y = on.y;
      p->z = on.z;
    }
  }
  // Blending shortens unit normals: halfway between (1, 0, 0) and (0, 1, 0) the length is about
  // 0.71, hence the normalising below.
  double nv[3] = {a.nx + f * (b.nx - a.nx), a.ny + f * (b.ny - a.ny), a.nz + f * (b.nz - a.nz)};
  if (degen) {
    // The face's normal at p's own (u, v) replaces the blend, so the caller must have set both. On
    // failure the space point is already written but the normal is not.
    if (const int st = normalAt(p->u, p->v, nv)) return st;
  } else {
    JkV3Normalize(nv);
  }
  p->nx = nv[0];
  p->ny = nv[1];
  p->nz = nv[2];
  return 0;
}
