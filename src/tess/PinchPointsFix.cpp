// Pinch points of a face's boundary: re-linking and densification.
#include "tess/PinchPointsFix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomXform.h"

namespace {

// Finds boundary nodes that lie at the same place and reworks the boundary lists and node links
// around them in place. PinchPointsFix counts the boundary points of each node, pairs the
// coinciding nodes that have two, and gives a lone pair to Relink before PinchSegmentsDensify
// inserts points. Densification looks its lists up anew, so it works on them as the re-link left
// them. A list holds indices into rep->bnd, whose records in turn index rep->nodes, so a new point
// is appended to both arrays and then put into a list.
constexpr int kDensify = 20;  // points inserted into a segment
constexpr int kMaxVertexNodes = 100;
constexpr int kMaxNodes = 200;      // faces with more nodes are not densified
constexpr double kSameSum = 1e-12;  // sum of |differences| below which two vertices coincide
constexpr double kTurn = 0.1;       // radians

// The boundary list of the pre-edge of boundary point b, and b's position in
// it (false when it cannot be found).
bool ListOf(FaceRep* rep, JsApplTopTable* tt, int b, JsBndPntList** list, int* pos) {
  const JsXRef2 pe{rep->bnd[b].loop, rep->bnd[b].pe};
  return PreEdgeBndListFind(rep->bnd[b].node, &pe, rep, tt, pos, list) == 0;
}

JsPoint Space(const FaceRep* rep, const JsBndPntList* l, int k) {
  const JsPreEdgPolyPnt& p = rep->nodes[rep->bnd[l->idx[k]].node].pnt;
  return {p.x, p.y, p.z};
}

// The unit direction from entry i to entry j of a list.
JsPoint Dir(const FaceRep* rep, const JsBndPntList* l, int i, int j) {
  const JsPoint a = Space(rep, l, i), b = Space(rep, l, j);
  JsPoint d{b.x - a.x, b.y - a.y, b.z - a.z};
  JkV3Normalize(&d);
  return d;
}

double Angle(const JsPoint& a, const JsPoint& b) {
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
  // the clamp prevents that.
  return std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0));
}

// Reverses a list's entries, each boundary point taking the parameter the
// entry at its new place had, so the parameters still ascend.
void ReverseList(FaceRep* rep, JsBndPntList* l) {
  // The parameters are saved by place first: entries 7, 8, 9 with t 0, 0.5, 1 become 9, 8, 7,
  // still with t 0, 0.5, 1. The nodes' prevB and nextB are not touched here.
  std::vector<double> t(static_cast<size_t>(l->count));
  for (int k = 0; k < l->count; ++k) t[static_cast<size_t>(k)] = rep->bnd[l->idx[k]].t;
  std::reverse(l->idx, l->idx + l->count);
  for (int k = 0; k < l->count; ++k) rep->bnd[l->idx[k]].t = t[static_cast<size_t>(k)];
}

JsPreEdgEvent& NodeOf(FaceRep* rep, const JsBndPntList* l, int k) { return rep->nodes[rep->bnd[l->idx[k]].node]; }

// The re-link at the one pinch (A, B).
void Relink(FaceRep* rep, JsApplTopTable* tt, int mode, int a1, int a2, int b1, int b2) {
  JsBndPntList *la1 = nullptr, *la2 = nullptr, *lb1 = nullptr, *lb2 = nullptr;
  int pos = 0;
  // All four lists are found before anything is changed, so a failed lookup leaves the boundary as
  // it was.
  if (!ListOf(rep, tt, a1, &la1, &pos) || !ListOf(rep, tt, a2, &la2, &pos) || !ListOf(rep, tt, b1, &lb1, &pos) ||
      !ListOf(rep, tt, b2, &lb2, &pos))
    return;
  // Lists of fewer than two entries give no direction.
  if (la1->count < 2 || la2->count < 2 || lb1->count < 2 || lb2->count < 1) return;
  // The directions run inward from a list's end: forward from the start of la2, backward from the
  // ends of lb1 and la1. They must be taken before the swap below, which replaces the last entry
  // of la1.
  const JsPoint d1 = Dir(rep, la2, 0, 1);
  const JsPoint d2 = Dir(rep, lb1, lb1->count - 1, lb1->count - 2);
  const JsPoint d3 = Dir(rep, la1, la1->count - 1, la1->count - 2);
  const double angle1 = Angle(d3, d1), angle2 = Angle(d3, d2);
  // The margin keeps nearly equal angles from causing a re-link: with angle2 at 0.95, angle1 must
  // exceed 1.05.
  if (rep->bnd[a1].pe != rep->bnd[b2].pe || !(angle1 > angle2 + kTurn)) return;
  const int firstB2 = lb2->idx[0];
  const int lastA1 = la1->idx[la1->count - 1];
  // Only the list entries change places; the two boundary records keep their own loop, pe and t.
  la1->idx[la1->count - 1] = firstB2;
  lb2->idx[0] = lastA1;
  ReverseList(rep, lb1);
  // F and G are looked up after the reversal, so F is the node of what was lb1's last entry.
  JsPreEdgEvent& F = NodeOf(rep, lb1, 0);
  JsPreEdgEvent& G = NodeOf(rep, lb1, lb1->count - 1);
  // The old link is kept because the next line overwrites it and K.nextB takes it at the end.
  const int f = F.nextB;
  F.nextB = F.prevB;
  const int g = G.nextB;
  // H and K below are the ends of la2 after this optional reversal, so the mode decides which node
  // gets which links.
  if (mode == 0) ReverseList(rep, la2);
  JsPreEdgEvent& H = NodeOf(rep, la2, 0);
  JsPreEdgEvent& K = NodeOf(rep, la2, la2->count - 1);
  H.nextB = H.prevB;
  const int k = K.prevB;
  K.prevB = K.nextB;
  F.prevB = k;
  H.prevB = g;
  K.nextB = f;
}

// Makes room for 20 more entries in a list (by 100 when count + 20 reaches
// its capacity).
bool ListRoom(JsBndPntList* l) {
  // The comparison is strict: 80 entries in a capacity of 100 already cause growth, to 200.
  if (l->count + kDensify < l->capacity) return true;
  int32_t* p = l->idx;
  const size_t want = static_cast<size_t>(l->capacity) + 100;
  if (JkMemResize(want * sizeof(int32_t), &p) != 0) return false;
  l->idx = p;
  l->capacity = static_cast<int32_t>(want);
  return true;
}

// Inserts 20 points between entries e and e + 1 of the list.
void DensifySegment(FaceRep* rep, JsBndPntList* l, int e) {
  const JsBndPnt early = rep->bnd[l->idx[e]], late = rep->bnd[l->idx[e + 1]];
  const JsPreEdgPolyPnt a = rep->nodes[early.node].pnt, b = rep->nodes[late.node].pnt;
  // Opens a gap of 20 places after entry e. With two entries and e = 0, one index moves from place
  // 1 to place 21.
  std::memmove(l->idx + e + 1 + kDensify, l->idx + e + 1, static_cast<size_t>(l->count - e - 1) * sizeof(int32_t));
  for (int i = 1; i <= kDensify; ++i) {
    // The counts grow without a capacity check, so the caller must have made room in both arrays
    // and in the list.
    const int node = rep->nNodes++, bnd = rep->nBnd++;
    // The fractions run from 1/21 to 20/21, so neither end of the segment is repeated. Loop and
    // pre-edge come from the later end.
    DensifyNodeMk(static_cast<double>(i) / (kDensify + 1), &a, &b, &rep->nodes[node], &rep->bnd[bnd], node, bnd,
                  early.t, late.t, late.loop, late.pe);
    l->idx[e + i] = bnd;
  }
  l->count += kDensify;
}

}  // namespace

void DensifyNodeMk(double t, const JsPreEdgPolyPnt* a, const JsPreEdgPolyPnt* b, JsPreEdgEvent* node, JsBndPnt* bnd,
                   int nodeIdx, int bndIdx, double ta, double tb, int loop, int pe) {
  auto mix = [t](double x, double y) { return x + t * (y - x); };
  JsPoint n{mix(a->nx, b->nx), mix(a->ny, b->ny), mix(a->nz, b->nz)};
  JkV3Normalize(&n);
  // Clearing first leaves the fields not set below at zero.
  std::memset(node, 0, sizeof(JsPreEdgEvent));
  node->kind = kNodeBndPnt;
  node->pnt = {mix(a->u, b->u), mix(a->v, b->v), mix(a->x, b->x), mix(a->y, b->y), mix(a->z, b->z), n.x, n.y, n.z};
  node->prevB = bndIdx;
  node->uCross = 0;
  node->live = 1;
  node->visit = -1;
  *bnd = {loop, pe, mix(ta, tb), nodeIdx, 0};
}

int PinchSegmentsDensify(JsApplTopTable* tt, FaceRep* rep, const int32_t* vtx, const int32_t* pairA,
                         const int32_t* pairB, const int32_t* firstB, const int32_t* secondB, int count) {
  (void)vtx;
  for (int i = 0; i < count; ++i) {
    // One pair inserts at most 4 x 20 = 80 points, so room for 100 made once per pair is enough
    // for both arrays.
    if (rep->nNodes + 100 >= rep->capNodes && FaceRepGrowNodes(rep, 100) != 0) return 1;
    if (rep->nBnd + 100 >= rep->capBnd && FaceRepGrowBndPnts(rep, 100) != 0) return 1;
    for (int b : {firstB[pairA[i]], secondB[pairA[i]], firstB[pairB[i]], secondB[pairB[i]]}) {
      JsBndPntList* l = nullptr;
      int pos = 0;
      if (!ListOf(rep, tt, b, &l, &pos)) return 1;
      if (l->count < 2) continue;
      if (!ListRoom(l)) return 1;
      // The segment next to the point: the list's last one where the point
      // ends its list, else its first.
      DensifySegment(rep, l, pos == l->count - 1 ? l->count - 2 : 0);
    }
  }
  return 0;
}

void PinchPointsFix(FaceRep* rep, JsApplTopTable* tt, int mode) {
  // The early returns up to the pairing leave the face unchanged, as nothing is written to it
  // before then.
  if (!rep || !tt || rep->nNodes < 1) return;
  const int n = rep->nNodes;
  std::vector<int32_t> refs(static_cast<size_t>(n), 0), first(static_cast<size_t>(n), -1),
      second(static_cast<size_t>(n), -1);
  for (int b = 0; b < rep->nBnd; ++b) {
    const int node = rep->bnd[b].node;
    if (node < 0 || node >= n) return;
    const size_t k = static_cast<size_t>(node);
    // Boundary points are visited in ascending order, so first holds the lower index and second
    // the higher one.
    if (++refs[k] > 2) return;
    (refs[k] == 1 ? first : second)[k] = b;
  }
  std::vector<int32_t> vtx;
  for (int i = 0; i < n; ++i)
    if (refs[static_cast<size_t>(i)] == 2) vtx.push_back(i);
  const int m = static_cast<int>(vtx.size());
  // At most 99 vertex nodes remain, which bounds the pair loop at 99 x 98 / 2 = 4851 comparisons.
  if (m < 2 || m >= kMaxVertexNodes) return;
  std::vector<int32_t> pa, pb, fb(static_cast<size_t>(m)), sb(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    fb[static_cast<size_t>(i)] = first[static_cast<size_t>(vtx[static_cast<size_t>(i)])];
    sb[static_cast<size_t>(i)] = second[static_cast<size_t>(vtx[static_cast<size_t>(i)])];
  }
  for (int i = 0; i < m; ++i)
    for (int j = i + 1; j < m; ++j) {
      const JsPreEdgPolyPnt& p = rep->nodes[vtx[static_cast<size_t>(i)]].pnt;
      const JsPreEdgPolyPnt& q = rep->nodes[vtx[static_cast<size_t>(j)]].pnt;
      // The differences are summed over u, v and space, so nodes at one space point but apart in
      // (u, v), as across a seam, do not pair. Normals are not compared.
      const double sum = std::fabs(p.u - q.u) + std::fabs(p.v - q.v) + std::fabs(p.x - q.x) + std::fabs(p.y - q.y) +
                         std::fabs(p.z - q.z);
      if (sum < kSameSum) {
        pa.push_back(i);
        pb.push_back(j);
      }
    }
  if (pa.empty()) return;
  // Three coinciding nodes give three pairs, (0,1), (0,2) and (1,2), so they are not re-linked.
  // Their boundary points then come up in two pairs and are densified twice.
  if (pa.size() == 1) {
    JsPreEdgEvent& A = rep->nodes[vtx[static_cast<size_t>(pa[0])]];
    JsPreEdgEvent& B = rep->nodes[vtx[static_cast<size_t>(pb[0])]];
    // The flags are set before Relink runs and stay set even when it decides to change nothing.
    if (A.kind == kNodeVertex) A.pairFlag = 1;
    if (B.kind == kNodeVertex) B.pairFlag = 1;
    Relink(rep, tt, mode, fb[static_cast<size_t>(pa[0])], sb[static_cast<size_t>(pa[0])],
           fb[static_cast<size_t>(pb[0])], sb[static_cast<size_t>(pb[0])]);
  }
  // The limit is tested once, before the insertions, so the final node count can exceed it.
  if (rep->nNodes < kMaxNodes)
    PinchSegmentsDensify(tt, rep, vtx.data(), pa.data(), pb.data(), fb.data(), sb.data(), static_cast<int>(pa.size()));
}
