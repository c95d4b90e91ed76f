// The edge colour links map: one static object, empty after load.
#include "part/CdEdgeColorLinks.h"

std::map<int32_t, uint8_t> EdgeColorLinks;
