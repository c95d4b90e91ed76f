// Boundary matching along shared edges: arc-length transfer between the two
// sides of an edge, the ordering and merging of a pre-edge's boundary
// points, and the untangling of local reversals.
#include "tess/EdgBndMatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tess/FacetPrompt.h"
#include "tess/TessHooks.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomPoint.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"

// Gives the two faces of a shared edge the same space points along it. TopTabEdgBndMatch fetches
// the boundary lists of an edge's two pre-edges and the FaceRep of each face, and EdgeSidesMatch
// then pairs or adds points by scaled arc length. Added points go to the end of a list, so
// PreEdgBndPtsSort has to run before the list is read as a polyline, and PreEdgBndPtsUntangle
// works on that sorted order. Lists, boundary points and nodes refer to each other by index into
// the FaceRep arrays.
const char* const kJkFacetTopTabUnit = "src\\triangulation\\JkFacetTopTab";

namespace {
[[noreturn]] void Throw(int line) { throw JK::JkException(kJkFacetTopTabUnit, line); }

constexpr double kSameParam = 1e-12;
constexpr double kParamEps = 1e-9;
constexpr double kMinTotal = 1e-12;
constexpr double kLocateTol = 1e-9;
constexpr int kPerFaceRecSize = 48;

double Dist3(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b) { return JkPt3Dist2Pnt(&a.x, &b.x); }
double DistSq3(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}
// Leaves u and v alone, since they belong to the parameter space of the node's own face and mean
// nothing on the other side.
void CopyXyz(JsPreEdgPolyPnt& to, const JsPreEdgPolyPnt& from) {
  to.x = from.x;
  to.y = from.y;
  to.z = from.z;
}

// Goes from list position to boundary point to node without range checks, which is why
// EdgeSidesMatch runs ListSound first. The reference points into rep->nodes and must not be kept
// across a growth of that array.
JsPreEdgEvent& NodeOf(FaceRep* rep, const JsBndPntList* l, int pos) { return rep->nodes[rep->bnd[l->idx[pos]].node]; }

// Every boundary point of the list and its node exist in the face's arrays.
bool ListSound(const JsBndPntList* l, const FaceRep* rep) {
  for (int k = 0; k < l->count; ++k) {
    const int b = l->idx[k];
    if (b < 0 || b >= rep->nBnd) return false;
    const int n = rep->bnd[b].node;
    if (n < 0 || n >= rep->nNodes) return false;
  }
  return true;
}

// Reserves room for the worst case, in which every point of the other side needs a new node here.
// Transfer raises the counts without checking capacity and holds references into the arrays
// meanwhile, so all growth has to happen before it.
int GrowSide(JsBndPntList* l, FaceRep* rep, int add) {
  if (l->count + add > l->capacity && BndListGrow(l, l->count + add - l->capacity) != 0) return 1;
  if (rep->nNodes + add > rep->capNodes && FaceRepGrowNodes(rep, rep->nNodes + add - rep->capNodes) != 0) return 1;
  if (rep->nBnd + add > rep->capBnd && FaceRepGrowBndPnts(rep, rep->nBnd + add - rep->capBnd) != 0) return 1;
  return 0;
}

// A side's arc-length table in the edge's direction (reversed walks from
// the end); false when a length is not a number.
bool ArcTable(const JsBndPntList* l, FaceRep* rep, bool reversed, std::vector<JsArcLenEntry>* tab) {
  tab->clear();
  double len = 0.0;
  for (int k = 0; k < l->count; ++k) {
    // pos stays a list position whichever way the walk goes: three points walked in reverse give
    // pos 2, 1, 0 while the lengths still rise from 0.
    const int pos = reversed ? l->count - 1 - k : k;
    if (k > 0) len += Dist3(NodeOf(rep, l, tab->back().pos).pnt, NodeOf(rep, l, pos).pnt);
    if (std::isnan(len)) return false;
    tab->push_back({pos, len, rep->bnd[l->idx[pos]].t});
  }
  return true;
}

// Source side a into target side b.
void Transfer(double tolSq, int major, int a, JsBndPntList* const* L, FaceRep* const* R,
              const std::vector<JsArcLenEntry>* T, std::vector<char>* matched) {
  const int b = 1 - a;
  const double totA = T[a].back().len, totB = T[b].back().len;
  // A target side without length has no places to scale to and receives nothing.
  if (!(totB > kMinTotal)) return;
  // Scaling lets sides of slightly different length line up end to end: with totals 10 and 12, a
  // source point at length 5 is looked up at 6.
  const double ratio = totA > 0.0 ? totB / totA : 0.0;
  const int nB = static_cast<int>(T[b].size());
  // Source lengths never fall along the table, so each search can resume where the last one ended.
  int start = 0;
  const JsBndPnt tmpl = R[b]->bnd[L[b]->idx[0]];
  for (const JsArcLenEntry& e : T[a]) {
    JsPreEdgEvent& src = NodeOf(R[a], L[a], e.pos);
    // The flags carry over from the first pass to the second, so a node that was snapped in the
    // first is not transferred back.
    if (src.live != 1 || matched[a][e.pos]) continue;
    double t = 0.0;
    int p1 = 0, p2 = 0;
    if (ArcLenLocate(e.len * ratio, nB, T[b].data(), start, &t, &p1, &p2, &start) != 0) continue;
    int hit = -1;
    if (p1 == p2) {
      hit = p1;
    } else {
      const double d1 = DistSq3(src.pnt, NodeOf(R[b], L[b], T[b][p1].pos).pnt);
      const double d2 = DistSq3(src.pnt, NodeOf(R[b], L[b], T[b][p2].pos).pnt);
      const int near = d2 < d1 ? p2 : p1;
      const double dn = std::min(d1, d2);
      // Snaps to the nearer bracketing node when it is within tolerance. If both brackets have
      // practically the same parameter, that is done for the table's last entry alone, and any
      // other point is inserted.
      if (dn <= tolSq && (std::fabs(T[b][p2].t - T[b][p1].t) > kParamEps || near == nB - 1)) hit = near;
    }
    if (hit >= 0) {
      JsPreEdgEvent& dst = NodeOf(R[b], L[b], T[b][hit].pos);
      // Both passes keep the coordinates of the side with fewer points: with 5 points on side 0
      // and 8 on side 1, major is 1 and side 0's xyz overwrites side 1's in either pass. On equal
      // counts major is 0 and side 1's xyz is kept.
      if (major == b)
        CopyXyz(dst.pnt, src.pnt);
      else
        CopyXyz(src.pnt, dst.pnt);
      matched[a][e.pos] = 1;
      matched[b][T[b][hit].pos] = 1;
      continue;
    }
    // A new boundary node on the target, between the bracketing nodes.
    const JsPreEdgEvent& n1 = NodeOf(R[b], L[b], T[b][p1].pos);
    const JsPreEdgEvent& n2 = NodeOf(R[b], L[b], T[b][p2].pos);
    const double t1 = T[b][p1].t, t2 = T[b][p2].t;
    // Absolute values make the fraction work on a reversed table too: t1 = 0.8, t2 = 0.4 and t =
    // 0.7 give 0.1 / 0.4 = 0.25, a quarter of the way from n1 to n2. Equal parameters give 0, the
    // place of n1.
    const double f = std::fabs(t2 - t1) > 0.0 ? std::fabs(t - t1) / std::fabs(t2 - t1) : 0.0;
    FaceRep* rep = R[b];
    const int node = rep->nNodes++, bp = rep->nBnd++;
    JsPreEdgEvent& nn = rep->nodes[node];
    std::memset(&nn, 0, sizeof nn);
    nn.kind = kNodeBndPnt;
    nn.pnt = src.pnt;
    nn.pnt.u = n1.pnt.u + f * (n2.pnt.u - n1.pnt.u);
    nn.pnt.v = n1.pnt.v + f * (n2.pnt.v - n1.pnt.v);
    // Node and boundary point name each other: prevB holds bp, and the bnd record below holds
    // node.
    nn.prevB = bp;
    nn.live = 1;
    nn.visit = -1;
    rep->bnd[bp] = {tmpl.loop, tmpl.pe, t, node, 0};
    // Appending keeps earlier positions valid, so the pos values of both tables still hold in the
    // second pass. That pass does not visit the new points, because the tables are not rebuilt.
    L[b]->idx[L[b]->count++] = bp;
    matched[a][e.pos] = 1;
  }
}

// The slot of node in its isoline (u-isolines for crossing codes below
// kCrossCodeFirstV), or null.
int32_t* IsoSlot(FaceRep* rep, int node, int code) {
  // The isoline is found by the node's own u or v, then the node's place in it. Callers write the
  // surviving node's index through the returned pointer, so that the isoline stops naming a node
  // that dies.
  const JsPreEdgEvent& n = rep->nodes[node];
  const bool onU = code >= 0 && code < kCrossCodeFirstV;
  JsIsoline* iso = onU ? rep->uIso : rep->vIso;
  const int count = onU ? rep->nu : rep->nv;
  if (!iso) return nullptr;
  const int i = IsoIndexByValue(onU ? n.pnt.u : n.pnt.v, iso, count);
  if (i >= count) return nullptr;
  const int pos = IsoNodePos(node, onU ? 1 : 0, iso, i, rep->nodes);
  return pos < iso[i].count ? &iso[i].nodes[pos] : nullptr;
}

void ShowBadLoop(JsApplTopTable* tt, const JsXRef2& face) { FacetBadLoopPrompt(tt, face, "WARNING"); }

bool FaceTakesPart(JsApplTopTable* tt, const JsXRef2& face, int perFace, JsListObj* perFaceList) {
  if (!perFace) return true;
  // The list is indexed by database index, and a record counts only if its first int repeats that
  // index. A face without a database index takes no part.
  const int db = JcTtFcHndl(tt, face).dbIdx();
  void* rec = nullptr;
  if (db < 0 || !perFaceList || JkListGetPtr(perFaceList, db, &rec) != 0 || !rec) return false;
  static_assert(kPerFaceRecSize >= static_cast<int>(sizeof(int32_t)));
  return *static_cast<const int32_t*>(rec) == db;
}
}  // namespace

// With lengths 0, 2, 5, parameters 0, 0.4, 1 and len 3, the entry at 5 is the first one beyond, f
// = (3 - 2) / 3 and t = 0.4 + 0.6 / 3 = 0.6, with p1 = 1 and p2 = 2.
int ArcLenLocate(double len, int n, const JsArcLenEntry* tab, int start, double* t, int* p1, int* p2, int* newStart) {
  for (int i = std::max(start, 0); i < n; ++i) {
    // Tested before the bracket, so a length just below an entry still yields that entry. Equal p1
    // and p2 make Transfer pair the points without a distance test.
    if (std::fabs(tab[i].len - len) < kLocateTol) {
      *t = tab[i].t;
      *p1 = *p2 = *newStart = i;
      return 0;
    }
    if (tab[i].len > len) {
      if (i == 0) return 1;
      const double d = tab[i].len - tab[i - 1].len;
      const double f = d > 0.0 ? (len - tab[i - 1].len) / d : 0.0;
      *t = tab[i - 1].t + f * (tab[i].t - tab[i - 1].t);
      *p1 = i - 1;
      *p2 = i;
      *newStart = i - 1;
      return 0;
    }
  }
  if (n < 1) return 1;
  // Past the last entry by rounding of the scaled length: the last entry.
  *t = tab[n - 1].t;
  *p1 = *p2 = *newStart = n - 1;
  return 0;
}

int EdgeSidesMatch(double tolSq, JsBndPntList* l0, JsBndPntList* l1, FaceRep* r0, FaceRep* r1, int s0, int s1) {
  if (!l0 || !l1 || !r0 || !r1 || l0->count < 2 || l1->count < 2) return 0;
  // Both checks come before anything is grown or read through NodeOf, so a bad loop leaves the two
  // sides unchanged.
  if (!ListSound(l0, r0)) return kSidesBadLoop0;
  if (!ListSound(l1, r1)) return kSidesBadLoop1;
  JsBndPntList* L[2] = {l0, l1};
  FaceRep* R[2] = {r0, r1};
  const int major = l1->count > l0->count ? 1 : 0;
  const int n0 = l0->count, n1 = l1->count;
  if (GrowSide(l0, r0, n1) != 0 || GrowSide(l1, r1, n0) != 0) return 1;
  std::vector<JsArcLenEntry> T[2];
  // Side 0 sets the direction. Side 1 is walked backwards when its sign differs, so that matching
  // lengths in the two tables mean the same place on the edge.
  if (!ArcTable(l0, r0, false, &T[0]) || !ArcTable(l1, r1, s1 != s0, &T[1])) return 1;
  std::vector<char> matched[2] = {std::vector<char>(n0 + n1, 0), std::vector<char>(n0 + n1, 0)};
  Transfer(tolSq, major, 0, L, R, T, matched);
  Transfer(tolSq, major, 1, L, R, T, matched);
  return 0;
}

int PreEdgBndPtsSort(int mode, JsBndPntList* list, FaceRep* rep) {
  if (!list) return 0;
  if (!rep) return TessErrLog(TESS_ERR_BAD_ARG, "PreEdgBndPtsSort");
  const int n = list->count;
  // The merge loop records at most n - 1 segments and does not check capacity, so the room is made
  // up front.
  if (mode == kBndSortSegments && rep->nSeg + n > rep->capSeg) {
    int32_t(*p)[2] = rep->seg;
    const size_t want = static_cast<size_t>(rep->nSeg + n) * sizeof(int32_t[2]);
    if (p ? JkMemResize(want, &p) != 0 : JkMemAlloc(want, &p) != 0)
      return TessErrLog(TESS_ERR_NO_MEMORY, "PreEdgBndPtsSort");
    rep->seg = p;
    rep->capSeg = rep->nSeg + n;
  }
  int32_t* idx = list->idx;
  for (int i = 1; i < n; ++i) {
    const int32_t key = idx[i];
    int j = i - 1;
    // The strict comparison keeps points of equal parameter in their existing order.
    while (j >= 0 && rep->bnd[idx[j]].t > rep->bnd[key].t) {
      idx[j + 1] = idx[j];
      --j;
    }
    idx[j + 1] = key;
  }
  if (mode != kBndSortSegments && mode != kBndSortMerge) return 0;
  int lastLive = n > 0 ? rep->bnd[idx[0]].node : -1;
  // Segments below this index were there before the call and must not be redirected by the merge.
  const int firstSeg = rep->nSeg;
  for (int i = 0; i + 1 < n; ++i) {
    const int na = rep->bnd[idx[i]].node, nb = rep->bnd[idx[i + 1]].node;
    JsPreEdgEvent& a = rep->nodes[na];
    JsPreEdgEvent& b = rep->nodes[nb];
    const double dt = rep->bnd[idx[i + 1]].t - rep->bnd[idx[i]].t;
    // Two crossings at one parameter become a single vertex, b: a's slot in its isoline is pointed
    // to b's node and a dies. CrossBndPnt is called while uCross and vCross still hold their
    // values, before they are reset to -1.
    if (dt <= kSameParam && a.kind == kNodeCrossing && b.kind == kNodeCrossing) {
      int32_t* slot = IsoSlot(rep, na, CrossCode(a));
      b.kind = kNodeVertex;
      b.prevB = b.nextB = CrossBndPnt(b);
      b.uCross = b.vCross = -1;
      b.bndFlag = 0;
      if (slot) *slot = nb;
      a.live = 0;
    } else if (JkPt2Same(kParamEps, kParamEps, &a.pnt.u, &b.pnt.u)) {
      // A plain boundary point gives way to whatever it coincides with; of two such points the
      // first dies.
      if (a.kind == kNodeBndPnt) {
        a.live = 0;
      } else if (b.kind == kNodeBndPnt) {
        b.live = 0;
      } else if ((a.kind == kNodeCrossing && b.kind == kNodeVertex) ||
                 (a.kind == kNodeVertex && b.kind == kNodeCrossing)) {
        // The vertex survives and takes over the crossing's isoline slot and point. Two coincident
        // vertices match none of these cases and both stay live.
        const int nc = a.kind == kNodeCrossing ? na : nb, nv = a.kind == kNodeCrossing ? nb : na;
        JsPreEdgEvent& c = rep->nodes[nc];
        JsPreEdgEvent& v = rep->nodes[nv];
        if (int32_t* slot = IsoSlot(rep, nc, CrossCode(c))) *slot = nv;
        v.pnt = c.pnt;
        c.live = 0;
      }
    } else if (i + 2 == n && a.kind == kNodeVertex && b.kind == kNodeCrossing && std::fabs(dt) < kParamEps) {
      std::swap(idx[i], idx[i + 1]);
    }
    const int second = rep->bnd[idx[i + 1]].node;
    // For nodes A, B, C where B is a boundary point coinciding with C, the first step records A-B.
    // The second step kills B, so A-B becomes A-C and the walk goes on from C.
    if (mode == kBndSortSegments && lastLive >= 0 && !rep->nodes[lastLive].live && rep->nodes[second].live) {
      // The merge took the last live node: the segment that ended there
      // ends at its survivor instead, so that no segment names a dead node.
      if (firstSeg < rep->nSeg && rep->seg[rep->nSeg - 1][1] == lastLive) rep->seg[rep->nSeg - 1][1] = second;
      lastLive = second;
      continue;
    }
    if (mode == kBndSortSegments && rep->nodes[second].live) {
      rep->seg[rep->nSeg][0] = lastLive;
      rep->seg[rep->nSeg][1] = second;
      ++rep->nSeg;
      lastLive = second;
    }
  }
  return 0;
}

void PreEdgBndPtsUntangle(JsBndPntList* list, FaceRep* rep) {
  if (!list || !rep || list->count < 4) return;
  const int n = list->count;
  // Every exchange shortens the polyline, so the walk ends; the bound only
  // guards against lengths that are not numbers.
  const long limit = 4L * n * n;
  long steps = 0;
  for (int i = 0; i + 3 < n && steps < limit; ++steps) {
    JsPreEdgEvent& p0 = NodeOf(rep, list, i);
    JsPreEdgEvent& p1 = NodeOf(rep, list, i + 1);
    JsPreEdgEvent& p2 = NodeOf(rep, list, i + 2);
    JsPreEdgEvent& p3 = NodeOf(rep, list, i + 3);
    // The chord p1-p2 is the same before and after an exchange, so it is left out of the sums.
    // Points at 0, 2, 1, 3 on a line give 1 + 1 < 2 + 2 and become 0, 1, 2, 3. p0 and p3 stay put,
    // so the ends of the polyline do not move.
    if (p1.live && p2.live &&
        Dist3(p0.pnt, p2.pnt) + Dist3(p1.pnt, p3.pnt) < Dist3(p0.pnt, p1.pnt) + Dist3(p2.pnt, p3.pnt)) {
      JsPreEdgPolyPnt tmp = p1.pnt;
      CopyXyz(p1.pnt, p2.pnt);
      CopyXyz(p2.pnt, tmp);
      // The previous window ends in the two points just exchanged, so it has to be tested again.
      i = std::max(i - 1, 0);
    } else {
      ++i;
    }
  }
}

int TopTabEdgBndMatch(JsApplTopTable* tt, int perFace, JsListObj* perFaceList, double tol, double, double,
                      int untangle) {
  const int nEdges = JkTtCount(tt->tbl_edge);
  for (int e = 0; e < nEdges; ++e) {
    JcTtEdgHndl eh(tt, JsXRef2{-1, e});
    const JsEdge* erec = eh.entPtrNE();
    if (!erec) Throw(kFacetTopLineEdge);
    if (erec->mod == JK_TT_DELETED || erec->type == JK_EDG_DEGEN || erec->type == JK_EDG_SEAM) continue;
    const int nPE = eh.nPE();
    if (nPE < 2) continue;
    if (nPE > 2) {
      // Stays -1 in the alert when the edge has no database index.
      int db = -1;
      if (erec->db_idx >= 0 && JkDbIdxGet(erec->db_idx, tt, &db) != 0) Throw(kFacetTopLineDbEntry);
      JkErrLogFmt(JkTessErrID(), TESS_ERR_NON_MANIFOLD, "", 0, db);
    }
    JsBndPntList* lists[2] = {nullptr, nullptr};
    FaceRep* reps[2] = {nullptr, nullptr};
    JsXRef2 faces[2];
    int signs[2] = {1, 1};
    bool take = true;
    for (int k = 0; k < 2 && take; ++k) {
      const JcTtPEHndl ph = eh.pe(k);
      const JsXRef2 pe = ph.xref();
      const JcTtFcHndl fh = ph.lp().fc();
      faces[k] = fh.xref();
      JsFace* frec = fh.entPtr();
      if (!FaceTakesPart(tt, faces[k], perFace, perFaceList)) {
        take = false;
        break;
      }
      int dir = 0;
      if (JkPEdgGetEdgDir(tt, pe.b, pe.a, &dir) != 0) Throw(kFacetTopLineEdgDir);
      // What counts in EdgeSidesMatch is whether the two signs agree, not their values.
      signs[k] = ph.entPtr()->loop_dir * dir;
      lists[k] = PreEdgeBndList(ph.entPtr());
      reps[k] = static_cast<FaceRep*>(frec->app.data);
      if (!lists[k] || !reps[k]) take = false;
    }
    if (!take) continue;
    const int r = EdgeSidesMatch(tol * tol, lists[0], lists[1], reps[0], reps[1], signs[0], signs[1]);
    if (r == 1) {
      // Only this edge stays unmatched; the others are still matched.
      JkErrLogFmt(JkTessErrID(), TESS_ERR_EDGE_MATCH, "", 0, e);
      continue;
    }
    if (r == kSidesBadLoop0 || r == kSidesBadLoop1) {
      // The two result codes are consecutive, so a result of 3 picks faces[1].
      ShowBadLoop(tt, faces[r - kSidesBadLoop0]);
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      // Moves the appended points to their place by parameter; this mode neither merges nodes nor
      // records segments.
      const int st = PreEdgBndPtsSort(kBndSortOnly, lists[k], reps[k]);
      if (st != 0) return st;
    }
    if (untangle)
      for (int k = 0; k < 2; ++k) PreEdgBndPtsUntangle(lists[k], reps[k]);
  }
  return 0;
}
