// Pre-edge events: boundary nodes and points of a face's loops, the
// neighbour search, the edges' node blocks and the release of the lists.
#include "tess/GenPreEdgEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomPoint.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "query/EntDbIdx.h"
#include "tess/PinchPointsFix.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"
#include "tess/TessLoopWalk.h"

// Turns the loops of one face into nodes and boundary points. GenPreEdgEvents gets a polyline per
// pre-edge, sizes the arrays of the face's FaceRep and walks the loops, and LoopPreEdgEventsOne
// fills in one loop at a time. The data is linked by index: the list hung on a pre-edge names its
// boundary points in order, and a boundary point names its node and its parameter t.
// PreEdgEventNeighbour and FaceEdgRepNodesSet read those lists, so they have to run before
// FreePreEdgEvn releases them. Building and releasing throw on failure, while the two readers
// answer with a status.
const char* const kGenPreEdgEventsUnit = "src\\triangulation\\GenPreEdgEvents";
const char* const kFreePreEdgEvnUnit = "src\\triangulation\\FreePreEdgEvn";

namespace {

// The number is one of the kGenEvLine constants, a fixed name for the raise site, not the position
// of the call in this source.
[[noreturn]] void Throw(int line) { throw JK::JkException(kGenPreEdgEventsUnit, line); }
[[noreturn]] void ThrowFree(int line) { throw JK::JkException(kFreePreEdgEvnUnit, line); }

constexpr int kLiveCountVersion = 2109;  // from the next version m counts the live pre-edges
// Compared with a sum of squared cross products, so it grows with the fourth power of length and
// is not a length itself.
constexpr double kLargeLoop = 1000.0;

// Null for a face that has not been prepared; the callers test for that before they use it.
FaceRep* RepOf(const JsFace* fc) { return static_cast<FaceRep*>(fc->app.data); }

// The slot may still hold the end point of the pre-edge before, so it is cleared in full. The
// caller raises nNodes itself.
JsPreEdgEvent& NewNode(FaceRep* rep, int e) {
  JsPreEdgEvent& n = rep->nodes[e];
  std::memset(&n, 0, sizeof(JsPreEdgEvent));
  n.live = 1;
  n.visit = -1;
  return n;
}

// Room for one more node and boundary point (grow: by that many, else by
// half, at least 100); the alerts, then a throw.
void Room(FaceRep* rep, int grow) {
  // Either array may move when it grows, so a reference to a node or boundary point must be taken
  // after this call, not kept across it.
  if (rep->nNodes >= rep->capNodes && FaceRepGrowNodes(rep, grow) != 0) {
    JkErrLogFmt(JkTessErrID(), TESS_ERR_NODES, "", 0,
                rep->capNodes + (grow > 0 ? grow : std::max(rep->capNodes / 2, 100)));
    Throw(kGenEvLineNodes);
  }
  if (rep->nBnd >= rep->capBnd && FaceRepGrowBndPnts(rep, grow) != 0) {
    JkErrLogFmt(JkTessErrID(), TESS_ERR_BND_PNTS, "", 0,
                rep->capBnd + (grow > 0 ? grow : std::max(rep->capBnd / 2, 100)));
    Throw(kGenEvLineBndPnts);
  }
}

// A new empty boundary list of cap entries hung on the pre-edge.
JsBndPntList* HangList(JsPreEdge* pe, int cap) {
  // A list left from an earlier run is released first, so running the events again on the same
  // face does not leak it.
  PreEdgeBndListFree(pe);
  JsBndPntList* l = nullptr;
  if (JkMemAlloc(sizeof(JsBndPntList), &l) != 0) Throw(kGenEvLineList);
  l->count = 0;
  l->capacity = cap;
  l->idx = nullptr;
  if (JkMemAlloc(static_cast<size_t>(std::max(cap, 1)) * sizeof(int32_t), &l->idx) != 0) {
    // The half-made list is freed before the throw, and the pre-edge is given its list only once
    // both allocations have succeeded.
    JkMemFree(&l);
    Throw(kGenEvLineList);
  }
  pe->app.data = l;
  return l;
}

// A new array of n entries in place of *arr; the alert, then a throw.
template <class T>
void AllocArray(T** arr, int32_t* cap, int n, int alert, int line) {
  // The old contents are dropped, not carried over. The capacity stays 0 until the new array
  // exists, so a throw leaves the FaceRep with a null array and a matching capacity.
  if (*arr) JkMemFree(arr);
  *cap = 0;
  if (JkMemAlloc(static_cast<size_t>(n) * sizeof(T), arr) != 0) {
    *arr = nullptr;
    JkErrLogFmt(JkTessErrID(), alert, "", 0, n);
    Throw(line);
  }
  *cap = n;
}

double UvDist(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b) { return std::hypot(a.u - b.u, a.v - b.v); }
double XyzDist(const JsPreEdgPolyPnt& a, const JsPreEdgPolyPnt& b) { return JkPt3Dist2Pnt(&a.x, &b.x); }

}  // namespace

// Neighbouring pre-edges share the node at their common vertex but each keeps its own boundary
// point there. Three pre-edges of 3 distinct points use nodes 0-2, 2-4 and 4-6 and boundary points
// 0-2, 3-5 and 6-8. Slot 6 is given back and boundary point 8 is sent to node 0, which leaves 6
// nodes and 9 boundary points.
void LoopPreEdgEventsOne(JsApplTopTable* tt, int L, double tolA, double tolB, PreEdgPolyMap* map, int grow) {
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, L}).entPtrNE();
  if (!lrec) Throw(kGenEvLineChain);
  if (lrec->mod == JK_TT_DELETED || JkTtCount(lrec->list_uvcv) == 0) {
    TessErrLog(TESS_ERR_DELETED_LOOP, "LoopPreEdgEvents");
    Throw(kGenEvLineDeleted);
  }
  const JsFace* fc = JcTtFcHndl(tt, lrec->face_indx).entPtr();
  FaceRep* rep = RepOf(fc);
  if (!rep) Throw(kGenEvLineNoRep);
  const int n = JkTtCount(lrec->list_uvcv);
  int m = n;
  // m decides which pre-edge is taken as the loop's last (k == m - 1), and so how a collapsed one
  // is treated below.
  if (JgFtrVersion > kLiveCountVersion) {
    m = 0;
    for (int i = 0; i < n; ++i)
      if (static_cast<const JsPreEdge*>(JkTtHndlFind(lrec->list_uvcv, sizeof(JsPreEdge), i))->mod != JK_TT_DELETED) ++m;
  }
  int first = -1, lastB = -1, prevB = -1, closedTest = 0, multi = 0;
  bool degenerateLast = false;
  const int loopFirstB = rep->nBnd;
  TessPEdgWalk(lrec, [&](int, int k, int P, JsPreEdge* pe) {
    auto it = map->find(JsXRef2{L, P});
    if (it == map->end()) Throw(kGenEvLineNoEntry);
    std::vector<JsPreEdgPolyPnt>& poly = it->second;
    const int p = static_cast<int>(poly.size());
    // Such a pre-edge gets no list and no node. prevB is left as it was, so the next vertex node
    // still links back to the last boundary point made.
    if (p < 2) return true;
    ++multi;
    const JsXRef2 ref{L, P};
    // The polyline in the map is changed in place. Both pre-edges at a vertex then carry the same
    // space point, which lets them share one node.
    PreEdgPolySnapEnds(tt, &ref, &poly.front(), &poly.back());
    const JsEdge* edge = static_cast<const JsEdge*>(JkTtHndlFind(tt->tbl_edge, sizeof(JsEdge), pe->edg_indx));
    if (!edge) Throw(kGenEvLineEdge);
    // Only an edge that closes on itself is measured, and only when the loop has other pre-edges.
    // With several such edges the last one measured decides.
    if (n > 1 && edge->vertices[0] == edge->vertices[1]) PolyLoopSizeTest(poly, &closedTest);
    // p entries are enough, since append does not check the capacity: at most one is added per
    // polyline point, and a collapsed pre-edge adds two while p is at least 2.
    JsBndPntList* list = HangList(pe, p);
    std::vector<double> U(static_cast<size_t>(p) + 1, 0.0), S(static_cast<size_t>(p) + 1, 0.0);
    int lastNode = -1;
    auto append = [&](int b) {
      list->idx[list->count++] = b;
      lastB = b;
    };
    for (int j = 0; j < p; ++j) {
      Room(rep, grow);
      const int e = rep->nNodes, b = rep->nBnd;
      if (first == -1) first = e;
      if (j == 0) {
        JsPreEdgEvent& nd = NewNode(rep, e);
        nd.kind = kNodeVertex;
        nd.pnt = poly[0];
        // The vertex node joins two pre-edges: prevB is the last boundary point of the one before
        // and nextB the first of this one. For the loop's first node prevB is still -1 here and is
        // set when the loop closes.
        nd.prevB = prevB;
        nd.nextB = b;
        nd.uCross = nd.vCross = -1;
        nd.bndFlag = 1;
        rep->bnd[b] = {L, P, 0.0, e, 0};
        ++rep->nNodes;
        ++rep->nBnd;
        append(b);
        lastNode = e;
        continue;
      }
      const double a[2] = {poly[j - 1].u, poly[j - 1].v}, c[2] = {poly[j].u, poly[j].v};
      // The comparison is with the polyline point just before, whether that one was kept or not.
      if (JkPt2Same(tolA, tolB, a, c)) {
        if (j == p - 1 && k == m - 1 && list->count == 1) degenerateLast = true;
        continue;
      }
      JsPreEdgEvent& nd = NewNode(rep, e);
      nd.kind = kNodeBndPnt;
      nd.pnt = poly[j];
      // A point inside the pre-edge has a single boundary point, its own. uCross 1 marks it as a
      // polyline point, which LoopChainEdgRepNodesSet later looks for.
      nd.prevB = b;
      nd.uCross = 1;
      rep->bnd[b] = {L, P, 0.0, e, 0};
      ++rep->nNodes;
      ++rep->nBnd;
      const int r = list->count;
      // Both running lengths are measured from the last kept node, so the next chord bridges
      // points that were dropped. Index r is the place the point is about to take in the list.
      U[static_cast<size_t>(r)] = U[static_cast<size_t>(r) - 1] + UvDist(rep->nodes[lastNode].pnt, nd.pnt);
      S[static_cast<size_t>(r)] = S[static_cast<size_t>(r) - 1] + XyzDist(rep->nodes[lastNode].pnt, nd.pnt);
      append(b);
      lastNode = e;
    }
    // Without the second point, the slot given back below would be this pre-edge's own vertex
    // node, and the next pre-edge would overwrite it. The loop's last pre-edge is left alone and
    // handled at the closing.
    if (list->count == 1 && k < m - 1) {
      // Every point of the pre-edge fell on its first: a second point there.
      Room(rep, grow);
      const int e = rep->nNodes, b = rep->nBnd;
      const JsPreEdgEvent before = rep->nodes[lastNode];
      JsPreEdgEvent& nd = NewNode(rep, e);
      nd.kind = kNodeBndPnt;
      nd.pnt = before.pnt;
      nd.uCross = before.uCross;
      nd.prevB = b;
      rep->bnd[b] = {L, P, 0.0, e, 0};
      ++rep->nNodes;
      ++rep->nBnd;
      U[1] = S[1] = 1.0;
      append(b);
    }
    // The last node's slot goes to the next pre-edge's first node.
    --rep->nNodes;
    prevB = rep->nBnd - 1;
    const JsEdge* again = static_cast<const JsEdge*>(JkTtHndlFind(tt->tbl_edge, sizeof(JsEdge), pe->edg_indx));
    if (!again) return false;
    // A degenerate edge is a single point in space, so its length is taken in (u, v); other edges
    // use the length in space.
    const std::vector<double>& A = again->type == JK_EDG_DEGEN ? U : S;
    const std::vector<double>& other = again->type == JK_EDG_DEGEN ? S : U;
    const int r = list->count;
    const size_t last = static_cast<size_t>(r) - 1;
    for (int i = 0; i < r; ++i) {
      // The two ends get exactly 0 and 1 with no division, and a single point gets 1. Points at
      // lengths 0, 3 and 4 get t = 0, 0.75 and 1.
      double t = 1.0;
      if (i == 0 && r > 1) {
        t = 0.0;
      } else if (i > 0 && i < r - 1) {
        // A chain that has no length one way (distinct in (u, v), one point
        // in space) is measured the other way, else by its point count.
        if (A[last] > 0.0) {
          t = A[static_cast<size_t>(i)] / A[last];
        } else if (other[last] > 0.0) {
          t = other[static_cast<size_t>(i)] / other[last];
        } else {
          t = static_cast<double>(i) / (r - 1);
        }
      }
      rep->bnd[list->idx[i]].t = t;
    }
    return true;
  });
  // Reached when no pre-edge of the loop had a polyline of two or more points, so there is no node
  // to close on.
  if (lastB == -1) Throw(kGenEvLineNoBnd);
  // The closing boundary point: the loop's last, or, when the last pre-edge
  // collapsed to its first point, the one before it within this loop (both
  // then refer to the first node: the collapsed one's node slot is reused).
  int z = lastB;
  if (degenerateLast && lastB - 1 >= loopFirstB) {
    z = lastB - 1;
    rep->bnd[lastB].node = first;
  }
  rep->bnd[z].node = first;
  // Completes the ring: the first node now links back to the closing boundary point in place of
  // the -1 it started with.
  rep->nodes[first].prevB = z;
  // closedTest is 0 when no closed edge was measured, so the step is left out only for a loop with
  // fewer than two usable pre-edges or when the last closed edge measured was small.
  if (multi >= 2 && closedTest != -1) PinchPointsFix(rep, tt, closedTest);
}

int GenPreEdgEvents(int exactTol, JsApplTopTable* tt, const JsXRef2* face, int noInner, double tol, double tolA,
                    double tolB) {
  PreEdgPolyMap map;
  PreEdgRepFrEdg(exactTol, tt, face, noInner, exactTol == 0 ? tol * JgFacetFaceTolFrac : tol, &map);
  const JsFace* fc = JcTtFcHndl(tt, *face).entPtr();
  FaceRep* rep = RepOf(fc);
  if (!rep) Throw(kGenEvLineNoRep);
  rep->nNodes = 0;
  rep->nBnd = 0;
  // Room for nu x nv grid nodes besides the boundary: nu 5, nv 4 and 30 polyline points give 50
  // entries. A pre-edge never takes more slots than its polyline has points.
  size_t total = static_cast<size_t>(rep->nu) * static_cast<size_t>(rep->nv);
  for (const auto& entry : map) total += entry.second.size();
  const int N = static_cast<int>(std::max<size_t>(total, 1));
  AllocArray(&rep->nodes, &rep->capNodes, N, TESS_ERR_NODES, kGenEvLineNodes);
  // Slots not yet in use are marked live too, but their visit stays 0, where NewNode sets -1.
  for (int i = 0; i < N; ++i) {
    std::memset(&rep->nodes[i], 0, sizeof(JsPreEdgEvent));
    rep->nodes[i].live = 1;
  }
  AllocArray(&rep->bnd, &rep->capBnd, N, TESS_ERR_BND_PNTS, kGenEvLineBndPnts);
  LoopChainPreEdgEvents(tt, fc->lp_indx, noInner, tol, tolA, tolB, &map);
  return 0;
}

void LoopChainPreEdgEvents(JsApplTopTable* tt, int loop, int noInner, double, double tolA, double tolB,
                           PreEdgPolyMap* map) {
  const int st = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int lp, const JsLoop*) {
    LoopPreEdgEventsOne(tt, lp, tolA, tolB, map, 0);
    return TessLoopNext::kInner;
  });
  if (st != 0) Throw(kGenEvLineChain);
}

void LoopPreEdgEvents(JsApplTopTable* tt, int loop, int noInner, double tol, double tolA, double tolB,
                      PreEdgPolyMap* map) {
  // The given loop comes first, then the chain that starts at its lp_in. The loop's own siblings
  // are not touched, unlike in LoopChainPreEdgEvents.
  LoopPreEdgEventsOne(tt, loop, tolA, tolB, map, 0);
  const JsLoop* rec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (rec && rec->lp_in >= 0 && noInner == 0) LoopChainPreEdgEvents(tt, rec->lp_in, 0, tol, tolA, tolB, map);
}

void PreEdgPolySnapEnds(JsApplTopTable* tt, const JsXRef2* pe, JsPreEdgPolyPnt* first, JsPreEdgPolyPnt* last) {
  JcTtPEHndl ph(tt, *pe);
  const JsPreEdge* rec = ph.entPtr();
  int dir = 0;
  // The reference is {loop, pre-edge}, while this call takes the pre-edge index first.
  if (JkPEdgGetEdgDir(tt, pe->b, pe->a, &dir) != 0) Throw(kGenEvLineEdgDir);
  const JsEdge* edge = static_cast<const JsEdge*>(JkTtHndlFind(tt->tbl_edge, sizeof(JsEdge), rec->edg_indx));
  if (!edge) Throw(kGenEvLineEdge);
  // The sign of the product tells which way the loop runs along the edge. With dir -1 and loop_dir
  // 1, d is -1 and the polyline starts at vertices[1]. Only x, y and z are replaced; u and v stay.
  const int d = dir * rec->loop_dir;
  const int vs = static_cast<int>(sizeof(JsVertex));
  const JsVertex* s = static_cast<const JsVertex*>(JkTtHndlFind(tt->tbl_vrtx, vs, edge->vertices[d > 0 ? 0 : 1]));
  const JsVertex* e = static_cast<const JsVertex*>(JkTtHndlFind(tt->tbl_vrtx, vs, edge->vertices[d > 0 ? 1 : 0]));
  if (!s || !e) Throw(kGenEvLineEdge);
  first->x = s->pnt.x;
  first->y = s->pnt.y;
  first->z = s->pnt.z;
  last->x = e->pnt.x;
  last->y = e->pnt.y;
  last->z = e->pnt.z;
}

// For the four corners of a square of side a, each chord gives a^4 / 4 and the sum is a^4: side 5
// gives 625 and -1, side 6 gives 1296 and 1. An empty polyline sums to 0 and gives -1.
int PolyLoopSizeTest(const std::vector<JsPreEdgPolyPnt>& poly, int* size) {
  const size_t n = poly.size();
  double g[3] = {0, 0, 0};
  for (const JsPreEdgPolyPnt& p : poly) {
    g[0] += p.x;
    g[1] += p.y;
    g[2] += p.z;
  }
  for (double& c : g) c /= n > 0 ? static_cast<double>(n) : 1.0;
  double T = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const JsPreEdgPolyPnt &a = poly[i], &b = poly[(i + 1) % n];
    const double p[3] = {a.x - g[0], a.y - g[1], a.z - g[2]}, q[3] = {b.x - g[0], b.y - g[1], b.z - g[2]};
    const double c[3] = {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
    T += c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  }
  *size = T > kLargeLoop ? 1 : -1;
  return 0;
}

// The list is treated as a ring whose first and last entries are the same place. For nodes 7, 8,
// 9, 7 the node before 7 is 9, the entry at r - 2. The search takes the first entry that matches.
int PreEdgEventNeighbour(int next, int node, const JsXRef2* pe, FaceRep* rep, JsApplTopTable* tt, int* out) {
  if (!pe || !rep || !tt || !out) return (TessErrLog(TESS_ERR_BAD_ARG, "PreEdgEventNeighbour"), kBndListNoRecord);
  const JsPreEdge* rec = JcTtPEHndl(tt, *pe).entPtrNE();
  if (!rec) return (TessErrLog(TESS_ERR_BAD_ARG, "PreEdgEventNeighbour"), kBndListNoRecord);
  const JsBndPntList* l = PreEdgeBndList(rec);
  if (!l) return kNeighbourNone;
  const int r = l->count;
  auto nodeAt = [&](int k) { return rep->bnd[l->idx[k]].node; };
  int k = 0;
  while (k < r && nodeAt(k) != node) ++k;
  if (k == r) return kNeighbourNone;
  if (next != 0) {
    if (k < r - 1) {
      // The search for a live node stops at the end entry, which is returned whatever its live
      // flag says. The same holds at entry 0 in the other direction.
      int j = k + 1;
      while (j < r - 1 && rep->nodes[nodeAt(j)].live != 1) ++j;
      *out = nodeAt(j);
    } else {
      if (r == 1) return kNeighbourNone;
      *out = nodeAt(1);
    }
    return 0;
  }
  if (r == 1) return kNeighbourNone;
  if (k > 0) {
    int j = k - 1;
    while (j > 0 && rep->nodes[nodeAt(j)].live != 1) --j;
    *out = nodeAt(j);
  } else {
    *out = nodeAt(r - 2);
  }
  return 0;
}

int FaceEdgRepNodesSet(JsFace* faceRec, JsApplTopTable* tt, const JsXRef2* face) {
  if (!faceRec || !tt || !face) return TessErrLog(TESS_ERR_BAD_ARG, "FaceEdgRepNodesSet");
  int d = -1;
  const int st = JkFaceGetDbIdx(tt, face->a, face->b, &d);
  // A failed lookup that leaves d at -1 means a face without a database index, and the nodes are
  // then recorded under -1.
  if (st != 0 && d != -1) return st;
  return LoopChainEdgRepNodesSet(faceRec, faceRec->lp_indx, tt, d);
}

int LoopChainEdgRepNodesSet(JsFace* faceRec, int loop, JsApplTopTable* tt, int dbIdx) {
  if (!faceRec || !tt) return TessErrLog(TESS_ERR_BAD_ARG, "LoopChainEdgRepNodesSet");
  const FaceRep* rep = RepOf(faceRec);
  int status = 0;
  const int st = TessLoopWalk(tt, loop, true, nullptr, [&](int, const JsLoop* lrec) {
    TessPEdgWalk(lrec, [&](int, int, int, JsPreEdge* pe) {
      JsEdge* edge = static_cast<JsEdge*>(JkTtHndlFind(tt->tbl_edge, sizeof(JsEdge), pe->edg_indx));
      if (!edge) {
        status = TessErrLog(TESS_ERR_BAD_ARG, "LoopChainEdgRepNodesSet");
        return false;
      }
      const JsBndPntList* l = PreEdgeBndList(pe);
      // A pre-edge without a list ends the walk of this loop with the status unchanged; the other
      // loops are still visited.
      if (!l || !rep) return false;
      EdgRep* er = edge->edge_rep;
      if (!er) return true;
      // Each use of the edge takes the next free block, so an edge that this face uses twice can
      // fill both by itself.
      EdgRepFace* slot = !er->face[0].block ? &er->face[0] : !er->face[1].block ? &er->face[1] : nullptr;
      if (!slot) return true;
      int32_t* blk = nullptr;
      // Two leading words hold the face index and the node count. Nodes 4, 5 and 6 of face 12 are
      // stored as 12, 3, 4, 5, 6 with slot->count 5. The size allows for every listed point,
      // though some may be filtered out.
      if (JkMemAlloc(static_cast<size_t>(l->count + 2) * sizeof(int32_t), &blk) != 0) {
        status = TessErrLog(TESS_ERR_NO_MEMORY, "LoopChainEdgRepNodesSet");
        return false;
      }
      int k = 0;
      for (int i = 0; i < l->count; ++i) {
        const int node = rep->bnd[l->idx[i]].node;
        const JsPreEdgEvent& nd = rep->nodes[node];
        if (nd.kind == kNodeVertex || (nd.kind == kNodeBndPnt && nd.uCross == 1)) blk[2 + k++] = node;
      }
      blk[0] = dbIdx;
      blk[1] = k;
      slot->block = blk;
      slot->count = k + 2;
      return true;
    });
    return status == 0 ? TessLoopNext::kInner : TessLoopNext::kStop;
  });
  if (st != 0) return TessErrLog(TESS_ERR_BAD_ARG, "LoopChainEdgRepNodesSet");
  return status;
}

// Releases only what hangs on the pre-edges and loops; the node and boundary point arrays stay
// with the FaceRep.
void FreePreEdgEvn(JsApplTopTable* tt, const JsXRef2* face, int noInner) {
  LoopChainFreePreEdgEvn(tt, JcTtFcHndl(tt, *face).entPtr()->lp_indx, noInner);
}

namespace {
// The release of one loop: false when it has no pre-edge list (its inner
// loops are then left).
bool FreeOneLoop(JsLoop* lrec) {
  // The caller turns false into kNoInner or skips the inner chain, so nothing below this loop is
  // released through it.
  if (!lrec->list_uvcv) return false;
  for (int i = 0; i < lrec->list_uvcv->count; ++i) {
    JsPreEdge* pe = static_cast<JsPreEdge*>(JkTtHndlFind(lrec->list_uvcv, sizeof(JsPreEdge), i));
    if (!pe) ThrowFree(kFreeEvLinePEdg);
    if (pe->mod != JK_TT_DELETED) PreEdgeBndListFree(pe);
  }
  lrec->app.kind = 0;
  return true;
}
}  // namespace

void LoopChainFreePreEdgEvn(JsApplTopTable* tt, int loop, int noInner) {
  const int st = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int, JsLoop* rec) {
    return FreeOneLoop(rec) ? TessLoopNext::kInner : TessLoopNext::kNoInner;
  });
  if (st != 0) ThrowFree(kFreeEvLineChain);
}

void LoopFreePreEdgEvn(JsApplTopTable* tt, int loop, int noInner) {
  JsLoop* rec = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!rec) ThrowFree(kFreeEvLineChain);
  // Mirrors LoopPreEdgEvents: this loop, then its inner chain, with its siblings left as they are.
  if (FreeOneLoop(rec) && rec->lp_in >= 0 && noInner == 0) LoopChainFreePreEdgEvn(tt, rec->lp_in, 0);
}
