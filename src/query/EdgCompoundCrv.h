#pragma once
// The compound curve of one open edge: its 3D curve, the curve on the
// surface of the face it bounds and its database index, the piece from which
// chains of edges are joined into profiles. Failures throw JK::JkException
// with the file kJkCompoundCrvFile and the line of the step that failed.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

inline constexpr const char* kJkCompoundCrvFile = "src/edge/CompoundCrv";

enum : int {
  JK_CCRV_LINE_NOT_OPEN = 22,  // "Edge::CompoundCrv::Edges must be open"
  JK_CCRV_LINE_IDX = 42,       // the index array cannot be made
  JK_CCRV_LINE_ENTS = 45,      // the entity array cannot be made
  JK_CCRV_LINE_REVERSE = 73,   // the 2D curve cannot be reversed
};

namespace JK::topo::Edge {

// The compound curve of an edge with exactly one pre-edge (line 22 for any
// other, with its message logged). The record is the caller's; release it
// with JkCompoundCrvPurge.
TARVO_DB_API JsCompoundCrv CompoundCrv(JsApplTopTable* tt, int edge);
// The compound curve of the pre-edge's edge seen from that pre-edge
// {loop, position}: the 2D curve runs along the edge, the surface's
// orientation word is 1, 0 when the pre-edge runs against its loop, and both
// are turned over when the pre-edge runs against its edge.
TARVO_DB_API JsCompoundCrv CompoundCrv(JsApplTopTable* tt, JsXRef2 preEdge);

}  // namespace JK::topo::Edge
