#pragma once
// Edge chains: a set of edges of one table grouped into runs in which each
// edge shares a vertex with the next, the running direction of each member,
// the smoothness of each junction and the cut of chains where they are not
// face-tangent. The table is only read.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The source file the library exceptions of the chain operations name.
inline constexpr const char* kJkChainsFile = "src\\edge\\Chains";

// Lines of the library exceptions of the chain operations.
enum : int {
  JK_CHAINS_LINE_VTX_USE = 118,      // "Edge::Chains - Vertex used by more than 2 edges"
  JK_CHAINS_LINE_ORIENT = 262,       // "Edge::ChainOrient - Edges do not share a vertex"
  JK_CHAINS_LINE_CRV_END = 301,      // a curve end point cannot be evaluated (no text)
  JK_CHAINS_LINE_CRV_ORIENT = 318,   // "Curves do not share an endpoint"
  JK_CHAINS_LINE_TAN_EVAL = 356,     // a junction's curve cannot be evaluated (no text)
  JK_CHAINS_LINE_ORIENT_SIZE = 340,  // an orientation list of another length than the chain (no text)
  JK_CHAINS_LINE_ARGS = 64,          // a positive count without an edge array (logged "Edge::Chains")
};

// The texts of the chain operations. The first three are logged (Topo alert
// TOPO_ERR_BAD_ARG) before the library exception of their line is thrown;
// the walk texts are thrown themselves, as const char*.
inline constexpr const char* kJkChainsVtxUse = "Edge::Chains - Vertex used by more than 2 edges";
inline constexpr const char* kJkChainsNoShare = "Edge::ChainOrient - Edges do not share a vertex";
inline constexpr const char* kJkChainsCrvNoShare = "Curves do not share an endpoint";
inline constexpr const char* kJkChainsNoOther = "Edge::Chain - can't find other vertex in TT";
inline constexpr const char* kJkChainsNotInMap = "Edge::Chain - vertex not found in map";

namespace JK::topo::Edge {

// Edge indices in chain order.
using Chain = std::vector<int32_t>;
// Chains in result order.
using ChainList = std::vector<Chain>;

// The edges grouped into chains: first each closed edge split off at a
// vertex it shares with two other edges, then the open chains (each from
// one of its ends), then the closed chains; every edge lies in exactly one
// chain. A vertex with three, or five and more, edge ends (or four without
// an edge met twice) throws JK_CHAINS_LINE_VTX_USE; an edge whose far
// vertex is -1 throws kJkChainsNoOther as const char*. A positive count
// without an array throws JK_CHAINS_LINE_ARGS (so does TanOpenChains).
TARVO_DB_API ChainList Chains(const JsApplTopTable* tt, int count, const int32_t* edges);
// The chains of the edges joined at face-tangent vertices only (the first
// pre-edges of the two edges in different loops, their faces' normals
// parallel there within a cosine of 0.99985); edges at no such joint are in
// no chain. A vertex with more than two edge ends gives no chains from
// feature version 2200 and throws kJkChainsVtxUse as const char* before;
// from 2000 a far end that would join two edges whose faces are not tangent
// there gives no chains.
TARVO_DB_API ChainList TanOpenChains(const JsApplTopTable* tt, int count, const int32_t* edges);

// Per member +1 when it runs along the chain from its vertex 0 to its
// vertex 1, -1 against it ({+1} for fewer than two members). Consecutive
// members without a common vertex throw JK_CHAINS_LINE_ORIENT.
TARVO_DB_API std::vector<int32_t> ChainOrient(const JsApplTopTable* tt, const Chain& chain);
// The same for the edges of pre-edges {loop, pre-edge}.
TARVO_DB_API std::vector<int32_t> ChainOrient(const JsApplTopTable* tt, const std::vector<JsXRef2>& preEdges);
// The same for curves, by their end points within JgTolPoint; an end point
// that cannot be evaluated throws JK_CHAINS_LINE_CRV_END, curves without a
// common end JK_CHAINS_LINE_CRV_ORIENT.
TARVO_DB_API std::vector<int32_t> ChainOrient(const std::vector<JsNurbCurv*>& curves);

// Junction flags of a chain by curve tangency (first derivatives parallel
// within a cosine of 0.999): element k is 1 when member k runs smoothly into
// member k + 1, the last element the closing junction, 1 only for a closed
// chain smooth at every junction. A curve that cannot be evaluated throws
// JK_CHAINS_LINE_TAN_EVAL; the curves taken are released on every path.
TARVO_DB_API std::vector<int32_t> ChainTan(const JsApplTopTable* tt, const Chain& chain,
                                           const std::vector<int32_t>& orient);
// The same for the edges of pre-edges {loop, pre-edge}.
TARVO_DB_API std::vector<int32_t> ChainTan(const JsApplTopTable* tt, const std::vector<JsXRef2>& preEdges,
                                           const std::vector<int32_t>& orient);

// Cuts each chain of the list present at the call where two members do not
// meet face-tangent: a chain keeps its first piece in its place and the
// others are appended, last piece first. A closed chain whose closing
// junction is tangent is first rotated to begin after its first non-tangent
// junction, so that junction closes it and is no cut; a closed chain tangent
// all round and chains of one edge stay as they are. A throw (the handles',
// for a record that cannot be read) leaves the list as it was.
TARVO_DB_API void SplitNonTanChains(const JsApplTopTable* tt, ChainList& chains);

}  // namespace JK::topo::Edge
