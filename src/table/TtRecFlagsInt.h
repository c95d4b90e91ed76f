#pragma once
// Internal: the edge record fetch of the edge flags (null, logged, for a null
// table; null for an index out of range), shared with the flags computed on
// first asking (query/EdgContExact.cpp).
#include "table/TopTable.h"

namespace TtRecFlagsInt {

JsEdge* EdgeAt(JsApplTopTable* tt, int edge);

}  // namespace TtRecFlagsInt
