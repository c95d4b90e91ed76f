#pragma once
// The profile of an oriented chain of edges: one compound curve per member,
// in chain order, reversed where the member runs against the chain, for the
// sketch and feature commands that take profiles.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The source file the library exceptions of the profile builder name.
inline constexpr const char* kJkCcdProfileFile = "src\\edge\\CcdProfile";

// Lines of its library exceptions.
enum : int {
  JK_CCDPROF_LINE_ALLOC = 41,    // the profile record cannot be had
  JK_CCDPROF_LINE_CRVS = 48,     // the curve array cannot be had
  JK_CCDPROF_LINE_REVERSE = 61,  // a member's compound curve cannot be reversed
  JK_CCDPROF_LINE_ORIENT = 35,   // fewer orientations than members
};

namespace JK::topo::Edge {

// A new profile of the chain of pre-edges {loop, position} with one
// orientation (+1 along, -1 against) per member: curve i the compound curve
// of member i (Edge::CompoundCrv), reversed for -1; scale 1.0, flag 1, the
// closed flag 1 when the first member's start vertex (vertex 0 of its edge
// for +1, 1 for -1) is the last member's end vertex (1 for +1, 0 for -1),
// links -1, every other word 0. The caller owns it: CcdProfPurge, then
// JkMemFree. Throws JK::JkException of kJkCcdProfileFile for an empty chain
// or fewer orientations than members (JK_CCDPROF_LINE_ORIENT, logged),
// memory that cannot be had or a curve that cannot be reversed; a compound
// curve that cannot be made throws its own. Nothing is left behind by a
// throw.
TARVO_DB_API JsCcdProfile* CcdProfile(JsApplTopTable* tt, const std::vector<JsXRef2>& chain,
                                      const std::vector<int32_t>& orient);
// The same for a chain of edge indices: each edge stands for its first
// pre-edge.
TARVO_DB_API JsCcdProfile* CcdProfile(JsApplTopTable* tt, const std::vector<int32_t>& chain,
                                      const std::vector<int32_t>& orient);

}  // namespace JK::topo::Edge
