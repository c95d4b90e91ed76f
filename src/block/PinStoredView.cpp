// The read-only point-index mesh over a block's vertex arrays and a pin
// object's half-edge array.
#include "block/PinStoredView.h"

#include <algorithm>

#include "om/OmArray.h"
#include "om/OmHandle.h"

namespace JK {

PinStoredView::PinStoredView(int nArrays, const int* counts, const float* const* arrays, const JsObjHandle& edges,
                             int edgeCount)
    : m_edges(edges), m_edgeCount(std::max(edgeCount, 0)) {
  m_starts.push_back(0);
  for (int i = 0; i < nArrays && counts && arrays; ++i) {
    m_arrays.push_back(arrays[i]);
    m_starts.push_back(m_starts.back() + std::max(counts[i], 0));
  }
}

TPoint<double> PinStoredView::NodeAt(int i) const {
  if (i < 0 || i >= m_starts.back()) throw JkException(kYePinSrc, kYePinLineNode);
  // The first array whose running total exceeds i.
  const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<int64_t>(i));
  // With counts 4, 0 and 3 the totals are 0, 4, 4, 7: for i = 4 the first larger total is at
  // position 3, giving array 2, so empty arrays are stepped over.
  const size_t a = static_cast<size_t>(it - m_starts.begin()) - 1;
  if (!m_arrays[a]) throw JkException(kYePinSrc, kYePinLineNode);
  const float* p = m_arrays[a] + 3 * (i - m_starts[a]);
  return TPoint<double>{p[0], p[1], p[2]};
}

Edge PinStoredView::EdgeAt(int e) const {
  // The length test covers all m_edgeCount triples of three 4-byte integers, not just triple e, so
  // a short array fails for every e.
  if (e < 0 || e >= m_edgeCount || OmUpdHandle(&m_edges) != 0 || !m_edges.obj ||
      m_edges.obj->classId != kOmClassInteger || !m_edges.obj->record ||
      static_cast<int64_t>(m_edges.obj->size) < 12 * static_cast<int64_t>(m_edgeCount))
    throw JkException(kYePinSrc, kYePinLineEdge);
  const auto* w = static_cast<const int32_t*>(m_edges.obj->record) + 3 * static_cast<int64_t>(e);
  return Edge{w[0], w[1], w[2]};
}

const std::vector<int>& PinStoredView::NodeEdge() const {
  if (!m_nodeEdgeBuilt) {
    m_nodeEdge.assign(static_cast<size_t>(NodeCount()), 0);
    for (int e = 0; e < m_edgeCount; ++e) {
      const int nd = EdgeAt(e).node;
      // A later half-edge overwrites an earlier one, so a node ends with its highest-numbered
      // half-edge; a node that none names keeps 0.
      if (nd >= 0 && nd < NodeCount()) m_nodeEdge[static_cast<size_t>(nd)] = e;
    }
    // Set only after the loop, so a throw from EdgeAt makes the next call start over.
    m_nodeEdgeBuilt = true;
  }
  return m_nodeEdge;
}

}  // namespace JK
