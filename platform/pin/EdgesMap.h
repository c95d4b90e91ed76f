#pragma once
// The lookup of half-edges by their two nodes while a mesh is built, which
// pairs each new half-edge with the recorded one running the other way; and
// the diagnostic stream of the mesh tools.
#include <cstdint>
#include <ostream>
#include <unordered_map>

#include "pin/PinApi.h"

namespace JK {

class TARVO_PIN_API EdgesMap {
 public:
  // Records half-edge e running from node from to node to. A pair of nodes
  // already recorded keeps its first half-edge.
  void AddEdge(int e, int from, int to);
  // The recorded half-edge that pairs with a new half-edge from -> to (the
  // one recorded as to -> from), or -1.
  int UseEdge(int from, int to) const;
  // Withdraws the record of half-edge e from -> to (nothing when that pair
  // records another half-edge or none).
  void RemoveEdge(int e, int from, int to);
  // Recorded pairs.
  size_t Size() const { return m_edges.size(); }

 private:
  static uint64_t Key(int from, int to) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
  }
  std::unordered_map<uint64_t, int> m_edges;
};

namespace Application::Services {
// The stream the mesh tools write their diagnostics to (std::cerr unless one
// was set).
TARVO_PIN_API std::ostream& DumpStream();
// Sets the diagnostic stream; null restores std::cerr. The previous one.
TARVO_PIN_API std::ostream* SetDumpStream(std::ostream* s);
}  // namespace Application::Services

}  // namespace JK
