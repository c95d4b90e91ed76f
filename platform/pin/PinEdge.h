#pragma once
// The half-edge of a point-index mesh as meshes store it (three 32-bit
// integers: next, twin, node), and the reversal of every triangle of a mesh.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pin/PinApi.h"

namespace JK {

// One half-edge. The order and width of the fields are stored.
struct Edge {
  int32_t next;  // the next half-edge of the same triangle; -1 not linked yet
  int32_t twin;  // the opposite half-edge of the neighbouring triangle; -1 on a border
  int32_t node;  // the origin node
};
static_assert(sizeof(Edge) == 12 && offsetof(Edge, twin) == 4 && offsetof(Edge, node) == 8, "JK::Edge layout");

// Turns every linked triangle of edges round in place: each half-edge starts
// at the node its successor started at and links to its former predecessor;
// twins stay paired. Half-edges that are not linked (next -1) and those of a
// broken triangle (next^3 != e, a link out of range) are left as they are.
TARVO_PIN_API void ReverseEdges(std::vector<Edge>& edges);

// The same over a mesh that exposes its half-edges as Edges() and rebuilds
// its node-to-edge array with RebuildNodeEdge().
template <class Pin>
void Reverse(Pin& pin) {
  ReverseEdges(pin.Edges());
  pin.RebuildNodeEdge();
}

}  // namespace JK
