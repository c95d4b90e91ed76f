// Sorting of the isoline node lists, the interior grid nodes and the
// crossing codes of the boundary nodes.
#include "tess/FaceGridNodes.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/TessErr.h"

namespace {

// Fills the inside of a face's parameter grid: it walks each active u-isoline upward in v, tracks
// whether the current span is inside the face, and places nodes where v-isolines cross such spans.
// FaceRepSortIsoNodes has to run first, because the walk pairs neighbouring list entries and
// relies on the boundary count stored there. All nodes sit in one array of the FaceRep hung on the
// face, and the isoline lists hold indices into it. FaceRepAddGridNodesBy drives the walk and
// finishes with the v-isoline codes; FaceRepAddGridNodes calls it with the default rules.
constexpr double kBand = 1e-9;
// Coordinates closer than this count as equal, so they give no direction along an isoline and the
// side of the isoline decides instead.
constexpr double kTie = 1e-14;
constexpr double kSteep = 0.01;

FaceRep* RepOf(JsFace* f) { return f ? static_cast<FaceRep*>(f->app.data) : nullptr; }

void SortIso(JsIsoline& iso, const JsPreEdgEvent* nodes, bool byV) {
  // Freezes the number of boundary nodes before grid nodes are appended; sorting again after that
  // would count the grid nodes as boundary nodes too.
  iso.bndCount = iso.count;
  for (int k = 1; k < iso.count; ++k) {
    const int32_t x = iso.nodes[k];
    const double key = byV ? nodes[x].pnt.v : nodes[x].pnt.u;
    int m = k - 1;
    for (; m >= 0; --m) {
      const double o = byV ? nodes[iso.nodes[m]].pnt.v : nodes[iso.nodes[m]].pnt.u;
      // Stopping at an equal key keeps equal entries in their old order. Keys 0.2, 0.5, 0.3: 0.5
      // moves up one place and 0.3 lands after 0.2.
      if (!(o > key)) break;
      iso.nodes[m + 1] = iso.nodes[m];
    }
    iso.nodes[m + 1] = x;
  }
}

// The boundary neighbour of a boundary node before (next 0) or after it.
int Neighbour(FaceRep* rep, JsApplTopTable* tt, int node, int next, int* out) {
  const JsPreEdgEvent& n = rep->nodes[node];
  // These words are boundary point indices only on a vertex node; a crossing keeps its code in
  // prevB, so callers check the kind first.
  const int b = next ? n.nextB : n.prevB;
  if (b < 0 || b >= rep->nBnd) return kNeighbourNone;
  const JsXRef2 pe{rep->bnd[b].loop, rep->bnd[b].pe};
  return PreEdgEventNeighbour(next, node, &pe, rep, tt, out);
}

int Append(JsIsoline& iso, int node, int grow) {
  if (iso.count >= iso.capacity && IsolineGrow(&iso, grow) != 0) return 1;
  iso.nodes[iso.count++] = node;
  return 0;
}

// Whether the boundary runs steeply through a node that is not a vertex: both
// components of its direction between its boundary neighbours at least 0.01.
bool Steep(FaceRep* rep, JsApplTopTable* tt, int node) {
  const JsPreEdgEvent& n = rep->nodes[node];
  // A crossing holds its boundary point in another word than the other kinds, since its prevB is
  // the crossing code.
  const int b = n.kind == kNodeCrossing ? CrossBndPnt(n) : n.prevB;
  if (b < 0 || b >= rep->nBnd) return false;
  const JsXRef2 pe{rep->bnd[b].loop, rep->bnd[b].pe};
  int p = -1, q = -1;
  if (PreEdgEventNeighbour(0, node, &pe, rep, tt, &p) != 0 || PreEdgEventNeighbour(1, node, &pe, rep, tt, &q) != 0)
    return false;
  double du = rep->nodes[q].pnt.u - rep->nodes[p].pnt.u, dv = rep->nodes[q].pnt.v - rep->nodes[p].pnt.v;
  const double len = std::hypot(du, dv);
  // Neighbours at the same (u, v) give no direction; leaving here also avoids dividing by zero.
  if (!(len > 0)) return false;
  du /= len;
  dv /= len;
  return std::fabs(du) >= kSteep && std::fabs(dv) >= kSteep;
}

// A node of v-isoline j within kBand of u = w: its index, or -1 (*steep set
// when a non-vertex node there was passed over for its steep boundary).
int ExistingOnV(FaceRep* rep, JsApplTopTable* tt, int j, double w, bool* steep) {
  const JsIsoline& iso = rep->vIso[j];
  for (int k = 0; k < iso.count; ++k) {
    const int n = iso.nodes[k];
    if (!(std::fabs(rep->nodes[n].pnt.u - w) <= kBand)) continue;
    // A vertex is reused whatever the boundary's direction. The first node within the band settles
    // the search, even when it is passed over as steep.
    if (rep->nodes[n].kind == kNodeVertex) return n;
    if (Steep(rep, tt, n)) {
      *steep = true;
      return -1;
    }
    return n;
  }
  return -1;
}

int MakeGridNode(FaceRep* rep, int i, int j, bool steep, int grow) {
  // Growth comes before the reference n is taken, because it may move the node array.
  if (rep->nNodes >= rep->capNodes && FaceRepGrowNodes(rep, grow) != 0) return -1;
  const JsGridSample& g = rep->grid[j][i];
  JsPreEdgEvent& n = rep->nodes[rep->nNodes];
  n = JsPreEdgEvent{};
  n.kind = kNodeGrid;
  n.pnt = JsPreEdgPolyPnt{g.u, g.v, g.x, g.y, g.z, g.nx, g.ny, g.nz};
  n.prevB = n.uCross = n.vCross = n.nextB = -1;
  n.live = 1;
  // -2 marks a grid node made although a boundary node was already there but passed over as steep.
  n.visit = steep ? -2 : -1;
  return rep->nNodes++;
}

// Code before (from the previous neighbour p) and after (next neighbour q)
// of node a on the u-isoline of value w.
int CodeBefore(const JsPreEdgPolyPnt& p, const JsPreEdgPolyPnt& a, double w, double band) {
  if (p.u > w + band) return 1;
  if (p.u < w - band) return 0;
  // Within the band and level in v: the side of w decides, however small the difference.
  if (std::fabs(p.v - a.v) <= kTie) return p.u > w ? 1 : 0;
  return p.v < a.v ? 2 : 3;
}
// Mirrors CodeBefore, so equal codes mean the boundary passes through. With w = 0.5, neighbours at
// u 0.3 and 0.7 give 0 and 0; at 0.3 and 0.3 they give 0 and 1, a mere touch.
int CodeAfter(const JsPreEdgPolyPnt& q, const JsPreEdgPolyPnt& a, double w, double band) {
  if (q.u > w + band) return 0;
  if (q.u < w - band) return 1;
  if (std::fabs(q.v - a.v) <= kTie) return q.u > w ? 0 : 1;
  return q.v > a.v ? 2 : 3;
}

int UIsoAddGridNodes(FaceRep* rep, JsApplTopTable* tt, int i, const GridNodeRules& rules) {
  const double band = rules.band;
  const int grow = rules.grow;
  const double w = rep->uIso[i].value;
  // S is 0 outside, 1 inside and 2 inside with a grid node made; pending is 1 after a span was
  // forced inside. The cursor only moves forward, as the spans ascend in v.
  int S = 0, pending = -1, cursor = 0;
  // The count is fixed before the walk because Append lengthens this same list; entries past it
  // are not span ends.
  const int pairs = rep->uIso[i].bndCount;
  for (int k = 0; k + 1 < pairs; ++k) {
    const int a = rep->uIso[i].nodes[k], b = rep->uIso[i].nodes[k + 1];
    int cb = -1, ca = -1;
    if (rep->nodes[a].kind == kNodeVertex) {
      int p = -1, q = -1;
      if (Neighbour(rep, tt, a, 0, &p) == 0) cb = CodeBefore(rep->nodes[p].pnt, rep->nodes[a].pnt, w, band);
      if (Neighbour(rep, tt, a, 1, &q) == 0) ca = CodeAfter(rep->nodes[q].pnt, rep->nodes[a].pnt, w, band);
      rep->nodes[a].uCross = ca;
    }
    const bool aBnd = rep->nodes[a].kind != kNodeGrid, bBnd = rep->nodes[b].kind != kNodeGrid;
    if (a == b) {
      if (!aBnd && !bBnd) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepAddGridNodes");
      continue;
    }
    // Copies, not references: MakeGridNode may move the node array while the span is still being
    // walked.
    const JsPreEdgPolyPnt A = rep->nodes[a].pnt, B = rep->nodes[b].pnt;
    if (std::fabs(A.u - B.u) <= band && std::fabs(A.v - B.v) <= band) {
      const JsPreEdgEvent &na = rep->nodes[a], &nb = rep->nodes[b];
      if (na.kind == kNodeCrossing || nb.kind == kNodeCrossing) {
        const int pa = na.prevB, pb = nb.prevB;
        if ((pa == 0 && pb == 1) || (pa == 1 && pb == 0)) S = S ? 0 : 1;
      }
      continue;
    }
    // Passing a node switches between inside and outside, except where the boundary touches the
    // isoline and turns back (codes 0 and 1, or 1 and 0). Crossings have no code here and switch
    // too: crossings at v 0.1, 0.4 and 0.6 make the first span inside and the second outside.
    if (cb == 0)
      S = ca != 1 ? (S ? 0 : 1) : S;
    else if (cb == 1)
      S = ca != 0 ? (S ? 0 : 1) : S;
    else
      S = S ? 0 : 1;
    // The switch started from an imposed 1, so its 0 is not final: a boundary passing through
    // towards larger u (codes 0 and 0) makes the span inside again.
    if (pending == 1 && S == 0) {
      if (cb == 0 && ca == 0) S = 1;
      pending = -1;
    }
    // The boundary itself runs along the isoline above a, leaving upward or arriving from above,
    // so the span is treated as inside.
    const bool X = ca == 2 || cb == 3;
    // Two corners count as inside despite S = 0: arriving upward and leaving to larger u, or
    // arriving from smaller u and leaving downward. With the face on the boundary's left, the span
    // above both belongs to it.
    if (!X && S == 0 && !(cb == 2 && ca == 0) && !(cb == 0 && ca == 3)) continue;
    if (X || S == 0) {
      pending = 1;
      S = 1;
    }
    // The v-isolines of the span.
    for (; cursor < rep->nv; ++cursor) {
      const JsIsoline& vj = rep->vIso[cursor];
      if (!vj.active) continue;
      const double t = vj.value;
      // Before version 2300 the tolerance grows with the value: t = 50 and a band of 1e-9 give
      // 5e-8.
      const double e = JgFtrVersion < 2300 && std::fabs(t) >= 1 ? std::fabs(t) * band : band;
      if (A.v > t + e) continue;
      // Leaves the cursor on this v-isoline, so that the next span examines it.
      if (t - e > B.v) break;
      const int j = cursor;
      bool steep = false;
      const int found = rules.find(j, w, &steep);
      if (found >= 0) {
        // The node is already in the v-isoline's list, so only the u-isoline gains an entry.
        if (Append(rep->uIso[i], found, grow) != 0) return TessErrLog(TESS_ERR_NODES, "FaceRepAddGridNodes");
        continue;
      }
      // The v-isoline meets the span's lower end, which the u-isoline already lists; only the
      // v-isoline lacks it. The upper end is handled likewise below.
      if (std::fabs(A.v - t) <= band) {
        if (Append(rep->vIso[j], a, grow) != 0) return TessErrLog(TESS_ERR_NODES, "FaceRepAddGridNodes");
        continue;
      }
      if (std::fabs(B.v - t) <= (t > 1 ? band * t : band)) {
        if (Append(rep->vIso[j], b, grow) != 0) return TessErrLog(TESS_ERR_NODES, "FaceRepAddGridNodes");
        continue;
      }
      const JsIsoline& vl = rep->vIso[j];
      if (JgFtrVersion >= kGridOutsideVersion && vl.count > 0 && vl.bndCount >= 1) {
        const double gu = rep->grid[j][i].u;
        const double first = rep->nodes[vl.nodes[0]].pnt.u, last = rep->nodes[vl.nodes[vl.bndCount - 1]].pnt.u;
        // The first and last boundary nodes limit the v-isoline. A sample beyond them makes no
        // node and drops S to 0, unless a node was already made.
        if (gu < first || gu > last) {
          S = S == 2 ? 2 : 0;
          continue;
        }
      }
      const int made = MakeGridNode(rep, i, j, steep, grow);
      if (made < 0) return TessErrLog(TESS_ERR_NODES, "FaceRepAddGridNodes");
      if (Append(rep->uIso[i], made, grow) != 0 || Append(rep->vIso[j], made, grow) != 0)
        return TessErrLog(TESS_ERR_NODES, "FaceRepAddGridNodes");
      S = 2;
    }
  }
  if (pairs > 0) {
    // The last boundary node never starts a span, so the loop has not given it a code.
    const int z = rep->uIso[i].nodes[pairs - 1];
    int q = -1;
    if (rep->nodes[z].kind == kNodeVertex && Neighbour(rep, tt, z, 1, &q) == 0) {
      const JsPreEdgPolyPnt &Q = rep->nodes[q].pnt, &Z = rep->nodes[z].pnt;
      rep->nodes[z].uCross = Q.u > w + band ? 0 : Q.u < w - band ? 1 : Z.v > Q.v ? 3 : 2;
    }
  }
  return 0;
}

}  // namespace

int FaceRepSortIsoNodes(JsFace* faceRec) {
  FaceRep* rep = RepOf(faceRec);
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepSortIsoNodes");
  for (int i = 0; i < rep->nu; ++i)
    if (rep->uIso[i].active) SortIso(rep->uIso[i], rep->nodes, true);
  for (int j = 0; j < rep->nv; ++j)
    if (rep->vIso[j].active) SortIso(rep->vIso[j], rep->nodes, false);
  return 0;
}

int FaceRepClassifyVIsoNodes(JsFace* faceRec, JsApplTopTable* tt, double band) {
  FaceRep* rep = RepOf(faceRec);
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepClassifyVIsoNodes");
  for (int j = 0; j < rep->nv; ++j) {
    const JsIsoline& iso = rep->vIso[j];
    if (!iso.active) continue;
    const double t = iso.value;
    for (int k = 0; k < iso.count; ++k) {
      const int n = iso.nodes[k];
      if (rep->nodes[n].kind != kNodeVertex) continue;
      int q = -1;
      const int st = Neighbour(rep, tt, n, 1, &q);
      if (st == kNeighbourNone) continue;
      if (st != 0) return st;
      // The next neighbour decides: with t = 0.5, a neighbour at v = 0.7 gives kCrossVAbove, while
      // one at v = 0.5 with larger u gives kCrossVAlongUp.
      const JsPreEdgPolyPnt &Q = rep->nodes[q].pnt, &N = rep->nodes[n].pnt;
      int code;
      if (Q.v > t + band)
        code = kCrossVAbove;
      else if (Q.v < t - band)
        code = kCrossVBelow;
      else if (std::fabs(Q.u - N.u) <= kTie)
        code = Q.v > t ? kCrossVAbove : kCrossVBelow;
      else
        code = Q.u > N.u ? kCrossVAlongUp : kCrossVAlongDown;
      rep->nodes[n].vCross = code;
    }
  }
  return 0;
}

int FaceRepAddGridNodesBy(JsApplTopTable* tt, JsFace* faceRec, const GridNodeRules& rules) {
  FaceRep* rep = RepOf(faceRec);
  if (!rep || !rules.find) return TessErrLog(TESS_ERR_BAD_ARG, "FaceRepAddGridNodes");
  for (int i = 0; i < rep->nu; ++i) {
    if (!rep->uIso[i].active || rep->uIso[i].count == 0) continue;
    const int st = UIsoAddGridNodes(rep, tt, i, rules);
    if (st != 0) return st;
  }
  // Runs last because the walk may have added boundary vertices to v-isoline lists, and these need
  // their v code as well.
  return FaceRepClassifyVIsoNodes(faceRec, tt, rules.band);
}

int FaceRepAddGridNodes(JsApplTopTable* tt, JsFace* faceRec) {
  FaceRep* rep = RepOf(faceRec);
  // A null rep is harmless to capture: FaceRepAddGridNodesBy rejects the face before find is
  // called.
  GridNodeRules rules{kBand, 0, [rep, tt](int j, double w, bool* steep) { return ExistingOnV(rep, tt, j, w, steep); }};
  return FaceRepAddGridNodesBy(tt, faceRec, rules);
}
