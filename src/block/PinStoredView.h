#pragma once
// The read-only view of a point-index mesh over stored data: the nodes from
// a block's vertex arrays (three floats a point), the half-edges from the
// integer array of a pin object. Indexing, triangles and corners as in the
// owning mesh (YePin.h); points reach callers as doubles.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "block/YePin.h"
#include "om/OmTypes.h"

namespace JK {

// The line the view raises for a half-edge it cannot read (out of range, or
// the array object missing, of another class or too short).
inline constexpr int kYePinLineEdge = 36;

class TARVO_DB_API PinStoredView {
 public:
  // nArrays vertex arrays: counts[i] points at arrays[i] (the caller keeps
  // them alive); the half-edges are the first edgeCount triples of the
  // integer array object edges. Negative counts are taken as 0.
  PinStoredView(int nArrays, const int* counts, const float* const* arrays, const JsObjHandle& edges, int edgeCount);

  int NodeCount() const { return static_cast<int>(m_starts.back()); }
  int EdgeCount() const { return m_edgeCount; }
  // Node i, from the first array whose running total of counts passes i.
  // Throws JkException(kYePinSrc, kYePinLineNode) for i outside the nodes.
  TPoint<double> NodeAt(int i) const;
  // Half-edge e, read through the object manager (the handle refreshed
  // first). Throws JkException(kYePinSrc, kYePinLineEdge) when it cannot be.
  Edge EdgeAt(int e) const;
  // The node-to-edge array (built on first use as the owning mesh rebuilds
  // its own).
  const std::vector<int>& NodeEdge() const;

  int NextFace(int after) const { return PinWalk::NextFace(*this, after); }
  int FaceCount() const { return PinWalk::FaceCount(*this); }
  int PrevEdge(int e) const { return PinWalk::PrevEdge(*this, e); }
  int ToStl(JsStlFacetSet* set) const { return PinWalk::ToStl(*this, set); }

 private:
  std::vector<const float*> m_arrays;   // the vertex arrays
  std::vector<int64_t> m_starts;        // running totals: array i holds nodes m_starts[i] .. m_starts[i+1]-1
  mutable JsObjHandle m_edges;          // the integer array of the half-edges
  int m_edgeCount;                      // half-edges
  mutable std::vector<int> m_nodeEdge;  // built on demand
  mutable bool m_nodeEdgeBuilt = false;
};

}  // namespace JK
