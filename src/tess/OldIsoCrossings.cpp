// Isoline crossings of the older face triangulator: boundary points on the
// isolines, crossing nodes between them and the merge of coincident nodes
// along each pre-edge.
#include "tess/OldIsoCrossings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomSegIsect.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "table/GeomLoad.h"
#include "tess/IsoCrossNodes.h"
#include "tess/TessErr.h"
#include "tess/TessLoopWalk.h"

namespace {

// Finds where the boundary segments of a face meet its active isolines and enters the meeting
// points in the isolines' node lists. The chain walk takes loops one at a time, each loop its
// pre-edges, and OnePEdge tests each segment against the u-isolines and then the v-isolines. A hit
// at a segment end reuses that end's node, while one in between makes a new node and boundary
// point. New points go to the tail of the pre-edge's list, so OldCrossingsMerge has to run last to
// sort and merge them. All steps share the FaceRep arrays, which can move as they grow, so nodes
// are passed on by index.
constexpr double kBand = 1e-9;
constexpr double kSegTol = 1e-12;
constexpr double kTurnMargin = 0.01;
// Two crossings whose parameters differ by no more than this count as one point on both isolines.
constexpr double kSameT = 1e-12;
constexpr double kLineReach = 1.0;

double& Coord(JsPreEdgPolyPnt& p, bool uDir) { return uDir ? p.u : p.v; }

bool InIso(const JsIsoline& iso, int node) {
  return std::find(iso.nodes, iso.nodes + iso.count, node) != iso.nodes + iso.count;
}

// Appends node to the isoline's list (once); room was made before.
int IsoAppend(JsIsoline& iso, int node) {
  // The end of one segment is the start of the next, so the same node can be offered twice; the
  // list keeps it once.
  if (InIso(iso, node)) return 0;
  if (iso.count >= iso.capacity && IsolineGrow(&iso, 100) != 0) return 1;
  iso.nodes[iso.count++] = node;
  return 0;
}

// What the steps for one pre-edge share. Nothing here is owned: the list belongs to the pre-edge,
// and OldLoopCrossings frees edgeCrv after OnePEdge returns.
struct PeCtx {
  JsApplTopTable* tt;
  FaceRep* rep;
  const JsNurbSurf* srf;
  int loop, pe, mode, edgeType;
  double tolU, tolV;
  JsBndPntList* list;
  JsNurbCurv* edgeCrv;  // mode 0: the edge's curve
};

// The side code of a crossing of w by the segment from a to b.
int SideCode(double a, double b, double w, bool uDir) {
  // Codes 0 and 1 belong to u-isolines, 4 and 5 to v-isolines; OldCrossingsMerge tells the
  // isoline's direction from them. For w = 0.5 on a u-isoline, a segment from 0.2 to 0.8 gives 0
  // and one from 0.8 to 0.2 gives 1.
  const int larger = uDir ? 0 : 4, smaller = uDir ? 1 : 5;
  if (a > w + kBand) return smaller;
  if (a < w - kBand) return larger;
  // With a inside the band, the side of b decides the direction; with both ends inside it there is
  // none, hence -1.
  if (b > w + kBand) return larger;
  if (b < w - kBand) return smaller;
  return -1;
}

// A crossing node at X of the segment between list positions k and k + 1.
int MakeCrossing(PeCtx& c, int k, const JsPoint2& X, bool uDir, double w, JsIsoline& iso) {
  FaceRep* rep = c.rep;
  JsBndPntList* l = c.list;
  // Only the pre-edge's list is grown here. Room in the node, boundary point and isoline arrays
  // comes from OldRoomForOne, which must have run for this very crossing.
  if (l->count >= l->capacity && BndListGrow(l, 100) != 0) return 1;
  const JsBndPnt ba = rep->bnd[l->idx[k]], bb = rep->bnd[l->idx[k + 1]];
  const JsPreEdgEvent A = rep->nodes[ba.node], B = rep->nodes[bb.node];
  const double len = std::hypot(B.pnt.u - A.pnt.u, B.pnt.v - A.pnt.v);
  // The fraction of the chord at X: from (0, 0) to (4, 3) with X at (2, 1.5), 2.5 / 5 gives 0.5.
  // len is not 0 because OnePEdge leaves out segments whose ends are equal.
  const double f = std::hypot(X.u - A.pnt.u, X.v - A.pnt.v) / len;
  JsPreEdgPolyPnt P{};
  // The coordinate across the isoline is w itself and not the computed one, so that the node can
  // later be matched to its isoline by value.
  P.u = uDir ? w : X.u;
  P.v = uDir ? X.v : w;
  const int st = CrossPntFill(
      A.pnt, B.pnt, f, c.mode == 0 ? c.edgeCrv : nullptr, c.edgeType == JK_EDG_DEGEN,
      [&](double u, double v, double* nrm) {
        JsEvalSurf ev{};
        if (const int e = JkSrfEvalGeom(c.srf, u, v, 1, &ev)) return e;
        nrm[0] = ev.norm.x;
        nrm[1] = ev.norm.y;
        nrm[2] = ev.norm.z;
        return 0;
      },
      &P);
  if (st != 0) return st;
  const double tolSq = JgTolPoint * JgTolPoint;
  // The parameter follows the same fraction: between 0.2 and 0.6 with f = 0.5 it is 0.4. The merge
  // sorts by it.
  const double t = ba.t + f * (bb.t - ba.t);
  // From this version on, a crossing within JgTolPoint in space of a neighbouring node of the
  // pre-edge takes over that node's space point; its (u, v) and normal stay its own.
  if (JgFtrVersion >= kOldCrossSnapVersion && l->count > 0) {
    // The space point of a boundary node of the pre-edge near the new one.
    auto nodeOf = [&](int j) -> const JsPreEdgEvent& { return rep->nodes[rep->bnd[l->idx[j]].node]; };
    auto tOf = [&](int j) { return rep->bnd[l->idx[j]].t; };
    double bound = tolSq;
    const JsPreEdgEvent* taken = nullptr;
    if (t < tOf(0) || l->count == 1) {
      if (PntDistSqBounded(bound, &P.x, &nodeOf(0).pnt.x) <= bound) taken = &nodeOf(0);
    } else {
      for (int j = 0; j + 1 < l->count; ++j) {
        // Crossings made earlier sit unsorted at the tail of the list, so more than one pair of
        // neighbours can enclose t. All are tried, and the shrinking bound leaves the nearest node
        // as the choice.
        if (!(tOf(j) <= t && t < tOf(j + 1))) continue;
        const double dj = PntDistSqBounded(bound, &P.x, &nodeOf(j).pnt.x);
        if (dj <= bound) {
          taken = &nodeOf(j);
          bound = dj;
        } else {
          const double dk = PntDistSqBounded(bound, &P.x, &nodeOf(j + 1).pnt.x);
          if (dk <= bound) {
            taken = &nodeOf(j + 1);
            bound = dk;
          }
        }
      }
      const int z = l->count - 1;
      // The last entry starts no pair, so it is tested by itself when t is at or past it. The
      // strict comparison lets an equally near earlier choice stand.
      if (!(tOf(z) > t) && PntDistSqBounded(bound, &P.x, &nodeOf(z).pnt.x) < bound) taken = &nodeOf(z);
    }
    if (taken) {
      P.x = taken->pnt.x;
      P.y = taken->pnt.y;
      P.z = taken->pnt.z;
    }
  }
  // Both counters advance without a capacity check, relying on the room made before the call.
  const int node = rep->nNodes++, bp = rep->nBnd++;
  JsPreEdgEvent& nn = rep->nodes[node];
  std::memset(&nn, 0, sizeof nn);
  nn.kind = kNodeCrossing;
  nn.pnt = P;
  CrossCode(nn) = SideCode(uDir ? A.pnt.u : A.pnt.v, uDir ? B.pnt.u : B.pnt.v, w, uDir);
  CrossBndPnt(nn) = bp;
  nn.vCross = -1;
  nn.nextB = -1;
  nn.live = 1;
  nn.visit = -1;
  rep->bnd[bp] = {c.loop, c.pe, t, node, 0};
  // The new index lands behind the original points, so the segments still to be tested keep their
  // positions k and k + 1.
  l->idx[l->count++] = bp;
  return IsoAppend(iso, node);
}

// The crossing lies on the segment's first end a (position k).
int AtA(PeCtx& c, int k, bool uDir, double w, JsIsoline& iso) {
  JsPreEdgEvent& A = c.rep->nodes[c.rep->bnd[c.list->idx[k]].node];
  // Position 0 is the start of the pre-edge, and its node is not converted; only plain boundary
  // points further along are.
  if (k != 0 && A.kind == kNodeBndPnt) BndPntToIsoNode(A);
  // The node is moved exactly onto the isoline. The next isolines and the next segment read the
  // moved coordinate.
  Coord(A.pnt, uDir) = w;
  return IsoAppend(iso, c.rep->bnd[c.list->idx[k]].node);
}

// The crossing lies on the segment's second end b (position k + 1 of r).
int AtB(PeCtx& c, int k, int r, bool uDir, double w, JsIsoline& iso) {
  FaceRep* rep = c.rep;
  const int nb = rep->bnd[c.list->idx[k + 1]].node;
  JsPreEdgEvent& A = rep->nodes[rep->bnd[c.list->idx[k]].node];
  JsPreEdgEvent& B = rep->nodes[nb];
  // b is the last point of the pre-edge here, so the boundary goes on in the next pre-edge, and
  // that one's second list entry shows to which side it turns.
  if (k == r - 2) {
    if (B.kind == kNodeVertex && B.nextB >= 0 && B.nextB < rep->nBnd) {
      const JsBndPnt& nx = rep->bnd[B.nextB];
      const JsPreEdge* npe = JcTtPEHndl(c.tt, JsXRef2{nx.loop, nx.pe}).entPtrNE();
      if (!npe) return TessErrLog(TESS_ERR_BAD_ARG, "OldLoopCrossings");
      const JsBndPntList* nl = PreEdgeBndList(npe);
      if (nl && nl->count >= 2) {
        const JsPreEdgEvent& N = rep->nodes[rep->bnd[nl->idx[1]].node];
        // Sides by the cross product with the isoline's direction (+v for a
        // u-isoline, +u for a v-isoline).
        const double ca = uDir ? -(A.pnt.u - w) : (A.pnt.v - w);
        const double cn = uDir ? -(N.pnt.u - w) : (N.pnt.v - w);
        const double along = uDir ? A.pnt.v : A.pnt.u, alongN = uDir ? N.pnt.v : N.pnt.u;
        // The flag is cleared when the boundary only touches the isoline and turns back, in one
        // sense of travel. On a u-isoline at 0.5, A = (0.3, 0.2) and N = (0.4, 0.6) give sides 0.2
        // and 0.1, both positive, and 0.2 is below 0.6 - 0.01, so bndFlag becomes 0. With A and N
        // exchanged it stays.
        if (std::fabs(ca) > kBand && std::fabs(cn) > kBand && (ca > 0) == (cn > 0) && along < alongN - kTurnMargin)
          B.bndFlag = 0;
      }
    }
  } else if (B.kind == kNodeBndPnt) {
    BndPntToIsoNode(B);
  }
  Coord(B.pnt, uDir) = w;
  return IsoAppend(iso, nb);
}

int OnePEdge(PeCtx& c) {
  FaceRep* rep = c.rep;
  // The count is taken once, before any crossing is appended, so only the original boundary points
  // form segments.
  const int r = c.list->count;
  for (int k = 0; k + 1 < r; ++k) {
    for (int d = 0; d < 2; ++d) {
      const bool uDir = d == 0;
      JsIsoline* isos = uDir ? rep->uIso : rep->vIso;
      const int count = uDir ? rep->nu : rep->nv;
      const JsIsoline* other = uDir ? rep->vIso : rep->uIso;
      const int otherCount = uDir ? rep->nv : rep->nu;
      // The isoline is tested as a finite segment reaching 1 beyond the outermost isolines of the
      // other direction, so that its own ends do not fall on the border of the grid. This reads
      // other[0] and the last entry, hence the check in OldLoopCrossings that both directions have
      // isolines.
      const double lo = other[0].value - kLineReach, hi = other[otherCount - 1].value + kLineReach;
      for (int i = 0; i < count; ++i) {
        if (!isos[i].active) continue;
        // The ends are read afresh for each isoline, since an earlier hit may have moved them onto
        // w, and they are copied because making room can move the node array.
        const JsPreEdgPolyPnt a = rep->nodes[rep->bnd[c.list->idx[k]].node].pnt;
        const JsPreEdgPolyPnt b = rep->nodes[rep->bnd[c.list->idx[k + 1]].node].pnt;
        // A segment of no length crosses nothing.
        if (a.u == b.u && a.v == b.v) break;
        const double w = isos[i].value;
        const double ca = uDir ? a.u : a.v, cb = uDir ? b.u : b.v;
        // The isolines are expected in ascending order. A segment from 0.3 to 0.45 against 0.25,
        // 0.5 and 0.75 skips the first and stops at the second, as later ones lie still further
        // off.
        if (ca > w + kBand && cb > w + kBand) continue;
        if (ca < w - kBand && cb < w - kBand && cb != w - kBand) break;
        // Room is made before any reference into the arrays is taken by the steps below, and it is
        // enough for one crossing only, so it is asked for again at each isoline.
        if (OldRoomForOne(&isos[i], rep) != 0) return 1;
        const JsPoint2 a0{a.u, a.v}, a1{b.u, b.v};
        const JsPoint2 b0 = uDir ? JsPoint2{w, lo} : JsPoint2{lo, w};
        const JsPoint2 b1 = uDir ? JsPoint2{w, hi} : JsPoint2{hi, w};
        JsPoint2 X{};
        int code = Isect2dLineSeg(&a0, &a1, &b0, &b1, kSegTol, &X);
        if (code == kSegCross) {
          // A crossing within tolU and tolV of an end is treated as lying at that end, which
          // avoids a second node almost on top of the first. End a is tested first and wins when
          // both are near.
          if (std::fabs(X.u - a.u) <= c.tolU && std::fabs(X.v - a.v) <= c.tolV)
            code = kSegAtA0;
          else if (std::fabs(X.u - b.u) <= c.tolU && std::fabs(X.v - b.v) <= c.tolV)
            code = kSegAtA1;
        }
        int st = 0;
        switch (code) {
          case kSegMiss: break;
          // A segment running along the isoline has both ends moved onto it; this case adds
          // neither to the isoline's list.
          case kSegOverlap:
            Coord(rep->nodes[rep->bnd[c.list->idx[k]].node].pnt, uDir) = w;
            Coord(rep->nodes[rep->bnd[c.list->idx[k + 1]].node].pnt, uDir) = w;
            break;
          case kSegAtA0: st = AtA(c, k, uDir, w, isos[i]); break;
          case kSegAtA1: st = AtB(c, k, r, uDir, w, isos[i]); break;
          default: st = MakeCrossing(c, k, X, uDir, w, isos[i]);
        }
        if (st != 0) return st;
      }
    }
  }
  // Only merge mode 1 writes boundary segments to rep->seg, so none come from mode 0 or from seam
  // edges.
  const int m = c.mode == 0 || c.edgeType == JK_EDG_SEAM ? 2 : 1;
  return OldCrossingsMerge(m, c.tolU, c.tolV, c.list, rep);
}

}  // namespace

// The three arrays are tested one by one, and each grows only when it is full. Pointers and
// references into them taken before the call may be stale after it.
int OldRoomForOne(JsIsoline* iso, FaceRep* rep) {
  if (!iso || !rep) return TessErrLog(TESS_ERR_BAD_ARG, "OldRoomForOne");
  if (iso->count >= iso->capacity && IsolineGrow(iso, 100) != 0) return 1;
  if (rep->nNodes >= rep->capNodes && FaceRepGrowNodes(rep, 100) != 0) return 1;
  if (rep->nBnd >= rep->capBnd && FaceRepGrowBndPnts(rep, 100) != 0) return 1;
  return 0;
}

int LoopPEdgeList(JsApplTopTable*, const JsLoop* loop, std::vector<JsLoopSeg>* out) {
  out->clear();
  // The walk is collected first, and returning true keeps it going to the loop's end.
  TessPEdgWalk(loop, [&](int, int, int idx, JsPreEdge* pe) {
    out->push_back({idx, pe->edg_indx});
    return true;
  });
  return 0;
}

int OldCrossingsMerge(int mode, double tolU, double tolV, JsBndPntList* list, FaceRep* rep) {
  if (!list || !rep) return TessErrLog(TESS_ERR_BAD_ARG, "OldCrossingsMerge");
  const int n = list->count;
  if (mode == 1 && n > 0) {
    auto* seg = rep->seg;
    // The n points of one pre-edge give at most n - 1 segments, so adding n to the old capacity is
    // enough however full the array was.
    const size_t want = static_cast<size_t>(rep->capSeg) + static_cast<size_t>(n);
    if (seg ? JkMemResize(want * sizeof(*seg), &seg) != 0 : JkMemAlloc(want * sizeof(*seg), &seg) != 0)
      return TessErrLog(TESS_ERR_NO_MEMORY, "OldCrossingsMerge");
    if (!rep->seg) rep->nSeg = 0;
    rep->seg = seg;
    rep->capSeg = static_cast<int32_t>(want);
  }
  int32_t* idx = list->idx;
  const JsBndPnt* bnd = rep->bnd;
  // An insertion sort, cheap because mostly the crossings at the tail move: parameters 0, 0.5, 1,
  // 0.3 become 0, 0.3, 0.5, 1. Equal parameters keep their order.
  for (int k = 1; k < n; ++k) {
    const int32_t x = idx[k];
    int m = k - 1;
    for (; m >= 0 && bnd[idx[m]].t > bnd[x].t; --m) idx[m + 1] = idx[m];
    idx[m + 1] = x;
  }
  // The isoline a node of kind 1 lies on, and its list.
  auto isoOf = [&](int node) -> JsIsoline* {
    const JsPreEdgEvent& a = rep->nodes[node];
    const bool onU = CrossCode(a) == 0 || CrossCode(a) == 1;
    JsIsoline* iso = onU ? rep->uIso : rep->vIso;
    const int cnt = onU ? rep->nu : rep->nv;
    const int i = IsoIndexByValue(onU ? a.pnt.u : a.pnt.v, iso, cnt);
    return i < cnt ? &iso[i] : nullptr;
  };
  // Puts the kept node into the place of the dropped one in its isoline's list, so the list's
  // length and order do not change. Nothing happens when the isoline or the entry is not found.
  auto replaceIn = [&](int gone, int keep) {
    JsIsoline* iso = isoOf(gone);
    if (!iso) return;
    const bool onU = iso >= rep->uIso && iso < rep->uIso + rep->nu;
    const int pos = IsoNodePos(gone, onU ? 1 : 0, onU ? rep->uIso : rep->vIso,
                               static_cast<int>(iso - (onU ? rep->uIso : rep->vIso)), rep->nodes);
    if (pos < iso->count) iso->nodes[pos] = keep;
  };
  int lastLive = n > 0 ? bnd[idx[0]].node : -1;
  for (int p = 0; p + 1 < n; ++p) {
    const int q = p + 1;
    const int a = bnd[idx[p]].node, b = bnd[idx[q]].node;
    JsPreEdgEvent &A = rep->nodes[a], &B = rep->nodes[b];
    const double dt = bnd[idx[q]].t - bnd[idx[p]].t;
    const double pa[2] = {A.pnt.u, A.pnt.v}, pb[2] = {B.pnt.u, B.pnt.v};
    // The boundary passes through the meeting point of two isolines. Node b takes a's place in a's
    // isoline and becomes a vertex, so both isolines then refer to the same node.
    if (A.kind == kNodeCrossing && B.kind == kNodeCrossing && dt <= kSameT) {
      const int own = CrossBndPnt(B);
      replaceIn(a, b);
      B.kind = kNodeVertex;
      B.prevB = B.nextB = own;
      B.uCross = B.vCross = -1;
      A.live = 0;
    } else if (!JkPt2Same(tolU, tolV, pa, pb)) {
      // A crossing with nearly the last parameter can be sorted behind the end vertex; the
      // exchange lets the vertex close the list again.
      if (q == n - 1 && A.kind == kNodeVertex && B.kind == kNodeCrossing && std::fabs(dt) < kBand)
        std::swap(idx[p], idx[q]);
    } else if (A.kind == kNodeBndPnt) {
      // A plain boundary point gives way to whatever neighbour it coincides with, the first of the
      // pair before the second.
      A.live = 0;
    } else if (B.kind == kNodeBndPnt) {
      B.live = 0;
    } else if (JkPt2Same(kBand, kBand, pa, pb)) {
      if (A.kind == kNodeCrossing && B.kind == kNodeVertex) {
        // Between a crossing and a vertex the much tighter band applies, and the vertex survives.
        // It takes the crossing's point, which lies exactly on the isoline, and its entry in the
        // isoline's list.
        replaceIn(a, b);
        B.pnt = A.pnt;
        A.live = 0;
      } else if (A.kind == kNodeVertex && B.kind == kNodeCrossing) {
        replaceIn(b, a);
        A.pnt = B.pnt;
        B.live = 0;
      }
    }
    if (mode == 1) {
      // Looked up again, because the exchange above may have put another node at position q.
      const int nb = bnd[idx[q]].node;
      // Dropped nodes are bridged: when 7 is dropped against 5 in the run 5, 7, 9, the segment
      // written is {5, 9}.
      if (rep->nodes[nb].live) {
        if (lastLive >= 0 && rep->nodes[lastLive].live && rep->nSeg < rep->capSeg) {
          rep->seg[rep->nSeg][0] = lastLive;
          rep->seg[rep->nSeg][1] = nb;
          ++rep->nSeg;
        }
        lastLive = nb;
      }
    }
  }
  return 0;
}

int OldLoopCrossings(int noInner, int mode, double tolU, double tolV, JsFace* faceRec, int loop, const JsNurbSurf* srf,
                     JsApplTopTable* tt, const TrimLoopList* loops) {
  if (loop == -1) return 0;
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  FaceRep* rep = faceRec ? static_cast<FaceRep*>(faceRec->app.data) : nullptr;
  if (!lrec || !rep) return TessErrLog(TESS_ERR_BAD_ARG, "OldLoopCrossings");
  // Without isolines in both directions there is nothing to cross, and OnePEdge could not form its
  // isoline ends.
  if (rep->nu < 1 || rep->nv < 1) return 0;
  std::vector<JsLoopSeg> segs;
  LoopPEdgeList(tt, lrec, &segs);
  for (const JsLoopSeg& s : segs) {
    JsPreEdge* pe = JcTtPEHndl(tt, JsXRef2{loop, s.pe}).entPtrNE();
    if (!pe || !PreEdgeBndList(pe)) continue;
    const JsEdge* erec = JcTtEdgHndl(tt, JsXRef2{-1, s.edge}).entPtrNE();
    JsNurbCurv* crv = nullptr;
    if (mode == 0 && erec && erec->geom_idx >= 0) JkEdgGetCrv(tt, s.edge, &crv);
    // A pre-edge whose edge record is not found is handled as a standard edge without a curve.
    PeCtx c{tt, rep, srf, loop, s.pe, mode, erec ? erec->type : JK_EDG_STD, tolU, tolV, PreEdgeBndList(pe), crv};
    const int st = OnePEdge(c);
    // The curve is freed before the status is looked at, so a failing pre-edge does not leak it.
    if (crv) JkCrvFree(&crv);
    if (st != 0) return st;
  }
  if (lrec->lp_in >= 0 && noInner == 0)
    return OldLoopChainCrossings(0, mode, tolU, tolV, faceRec, lrec->lp_in, srf, tt, loops);
  return 0;
}

int OldLoopChainCrossings(int noInner, int mode, double tolU, double tolV, JsFace* faceRec, int first,
                          const JsNurbSurf* srf, JsApplTopTable* tt, const TrimLoopList* loops) {
  // The loop tree on an explicit stack (TessLoopWalk), each loop taken alone.
  int st = 0;
  const int walk = TessLoopWalk(tt, first, noInner == 0, nullptr, [&](int lp, const JsLoop*) {
    // noInner is passed as 1 because the walk itself goes down to the inner loops; otherwise they
    // would be taken twice.
    st = OldLoopCrossings(1, mode, tolU, tolV, faceRec, lp, srf, tt, loops);
    return st == 0 ? TessLoopNext::kInner : TessLoopNext::kStop;
  });
  if (walk != 0) return TessErrLog(TESS_ERR_BAD_ARG, "OldLoopChainCrossings");
  return st;
}
