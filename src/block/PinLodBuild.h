#pragma once
// Internal to the folder: the pieces of the levels-of-detail builder of a
// point-index mesh. The quadric error of a node, the bucket queue of
// half-edge costs, the edge-collapse decimation that edits the mesh in
// place, and the strip set made of a mesh's live triangles.
#include <array>
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "block/YePin.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "pin/JkHierStrip.h"
#include "pin/PinManipulationVisitor.h"

namespace Halvern::Tarvo::Db::PinLod {

// The queue: kBuckets cost buckets and one more for everything above.
inline constexpr int kBuckets = 40;
inline constexpr int kLastBucket = kBuckets;
inline constexpr float kBorderWeight = 10000.0f;
inline constexpr double kValidLen2 = 1e-12;   // squared lengths below this count as zero
inline constexpr double kDegenNormal = 5e-9;  // cross products shorter than this give (0, 0, 1)
inline constexpr double kInvalidCost = 1e15;  // the cost of a collapse that was refused
inline constexpr float kBucketScale = 1.0f;   // the cost scale s
// A moved triangle must keep its normal within about 72 degrees of the
// surface at its corners (the cosine): the fold test alone, made in each
// triangle's own plane, lets a sliver standing on edge turn over.
inline constexpr double kFacingCos = 0.3;

// The upper cost bound of bucket i: (t_i s)^2 for i < kBuckets, 1e30 for
// the last.
TARVO_DB_API float BucketBound(int i);
// The first bucket whose bound exceeds cost, else the last.
TARVO_DB_API int BucketOf(double cost);

// The sum of plane terms nx², nx·ny, ny², nx·nz, ny·nz, nz², nx·w, ny·w,
// nz·w, w², in this order. Held in double: on a fine mesh far from the
// origin the w² term dwarfs the true errors, and in float the costs would be
// rounding noise (most of them clamped to zero, the rest out of order).
using Quadric = std::array<double, 10>;
// Adds weight times the terms of the plane n·p + w = 0.
TARVO_DB_API void QuadricAdd(Quadric& q, const double n[3], double w, double weight);
// pᵀAp + 2 (nx·w, ny·w, nz·w)·p + w², in double.
TARVO_DB_API double QuadricError(const Quadric& q, const double p[3]);

// The decimation state of one mesh: quadrics per node, cost, direction bit
// and queue place per half-edge. The mesh is edited in place: collapsed
// triangles keep their half-edges with next -1; every twin change goes to
// the visitor first.
class TARVO_DB_API Decimator {
 public:
  Decimator(JK::PIN& pin, JK::TPinManipulationVisitor& visitor);
  // The node-to-edge array rebuilt, face and border quadrics, the costs and
  // the queue.
  void Prepare();
  // One decimation step with ratio r: at most trunc(live triangles × r ×
  // 0.5) collapses. The collapses made.
  int Step(double ratio);

  // What the tests read.
  const Quadric& NodeQuadric(int node) const { return quad_[static_cast<size_t>(node)]; }
  double Cost(int e) const { return st_[static_cast<size_t>(e)].cost; }
  bool TowardsOrigin(int e) const { return st_[static_cast<size_t>(e)].dir != 0; }
  // The bucket half-edge e is queued in, -1 when it is not queued.
  int BucketOfEdge(int e) const { return st_[static_cast<size_t>(e)].bucket; }
  int QueuedIn(int bucket) const { return queue_[static_cast<size_t>(bucket)].live; }
  // Whether collapsing e now would be accepted.
  bool CanCollapse(int e) { return Valid(e); }
  int LiveTriangles() const { return liveEdges_ / 3; }
  // The half-edges of the live triangles in index order (after Prepare).
  const std::vector<int>& LiveEdges();
  // The half-edges the last step refused, in the order it tried them.
  const std::vector<int>& Refused() const { return refused_; }

 private:
  const JK::Edge& E(int e) const { return pin_.Edges()[static_cast<size_t>(e)]; }
  JK::Edge& W(int e) { return pin_.Edges()[static_cast<size_t>(e)]; }
  // Whether e's triangle is still in the mesh (set up by Prepare).
  bool Live(int e) const {
    return e >= 0 && static_cast<size_t>(e) < st_.size() && st_[static_cast<size_t>(e)].live != 0;
  }
  // Whether e's triangle closes in three steps over nodes of the mesh.
  bool Closed(int e) const;
  // The twin of a live half-edge: live too, or -1 (Prepare cuts the links
  // that break this, and the collapses keep it).
  int Twin(int e) const { return E(e).twin; }
  int Prev(int e) const { return E(E(e).next).next; }
  int Dest(int e) const { return E(E(e).next).node; }
  void Pt(int node, double p[3]) const;
  // h's triangle with its origin corner at p: the sides u, v from p to the
  // other corners and their cross product n.
  void Spread(int h, const double p[3], double u[3], double v[3], double n[3]) const;
  // The squared distance of two nodes.
  double Dist2(int a, int b) const;
  // The outgoing half-edges about the origin of h (live, in walk order);
  // *border when the walk met a border. Bounded by the half-edge count.
  void Fan(int h, std::vector<int>* out, bool* border) const;
  // The unit normal of h's triangle; false when it is degenerate.
  bool FaceNormal(int h, double n[3]) const;
  // The plane through h's edge perpendicular to its triangle (unit normal
  // m, zero when shorter than 1e-12).
  void EdgePlane(int h, double m[3]) const;
  void ComputeCost(int e);
  void Unqueue(int e);
  void Put(int e, int bucket);
  // The first half-edge still queued in bucket, -1 when it is empty.
  int Front(int bucket);
  // Queues the one of e and its twin that the rule picks (the other leaves
  // the queue): a half-edge without twin, else the lower cost, else the
  // lower index.
  void Requeue(int e);
  bool Valid(int e);
  // The fold and facing tests of the triangles about r (fanR_) that stay
  // when r moves onto k; gone1 and gone2 name the triangles that go.
  bool KeepsSides(int r, int k, int gone1, int gone2) const;
  // Whether moving r (at pr) to pk turns h's triangle over: pk must stay
  // on r's side of the plane through the opposite edge, at half r's height.
  bool Folds(int h, const double pr[3], const double pk[3]) const;
  // Whether r (its fan in fanR_) and k, reached by hk, share a neighbour
  // other than r, k and the far corners f1, f2.
  bool SharesNeighbour(int r, int k, int hk, int f1, int f2);
  // Collapses e, which Valid(e) has just accepted (its fan of the removed
  // node is reused).
  void Collapse(int e);
  void SetTwin(int e, int twin);
  void FixNodeEdge(int node, const std::vector<int>& candidates);

  JK::PIN& pin_;
  JK::TPinManipulationVisitor& visitor_;
  std::vector<Quadric> quad_;
  // What a half-edge carries, kept together for the cache.
  struct EdgeState {
    double cost = 0.0;    // the collapse cost (double, as the quadrics)
    uint32_t turn = 0;    // how often it was queued
    int16_t bucket = -1;  // its bucket, -1 when not queued
    uint8_t dir = 0;      // 1: collapses towards its origin
    uint8_t live = 0;     // 1: its triangle is in the mesh
  };
  std::vector<EdgeState> st_;  // per half-edge
  // One cost bucket: its half-edges in the order they came. An entry whose
  // half-edge has left the bucket since (its turn moved on) is skipped.
  struct Entry {
    int32_t edge;   // the half-edge
    uint32_t turn;  // its turn when it was put here
  };
  struct Bucket {
    std::vector<Entry> entries;  // oldest first, from head on
    size_t head = 0;             // the first entry not yet passed
    int live = 0;                // entries still standing
  };
  std::array<Bucket, kBuckets + 1> queue_;
  std::vector<int> refused_;
  std::vector<int> liveList_;                 // half-edges live when last listed, in index order
  int liveEdges_ = 0;                         // half-edges whose next is not -1
  std::vector<int> deg_;                      // per node: live half-edges that start at it
  std::vector<std::array<float, 3>> normal_;  // per node: its unit normal in the full mesh
  std::vector<int> stamp_;                    // per node: the mark of the last neighbour test
  int stampGen_ = 0;                          // the mark of the current neighbour test
  // Scratch lists of the tests and the collapse, kept to spare allocations.
  std::vector<int> fanR_, fanK_, fanX_, outer_, touched_;
};

// The strip set of the mesh's live triangles over box (JkHierStripMk(box,
// 5, 1)): strips grown greedily across twins in three passes, then the
// single triangles added in groups by where they lie. edges, when given,
// lists the half-edges of the live triangles in index order (the others
// are passed over unread). 0; 1 when the set cannot be made or take a
// strip (*set null).
TARVO_DB_API int BuildStrips(const JK::PIN& pin, const JsLim1* box, JsHierStripSet** set,
                             const std::vector<int>* edges = nullptr);

// Deletes the block's member group whole: each level of detail with its
// strip trees (nodes, strip objects, their lists), any other member by its
// net; the group field -1. 0; 1 for a handle that is no block or a group
// that cannot be listed (nothing deleted).
TARVO_DB_API int ClearLevels(JsObjHandle* block);

}  // namespace Halvern::Tarvo::Db::PinLod
