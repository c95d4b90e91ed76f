#pragma once
// The edge colour links: a map from an edge key to a colour byte, kept for
// the whole life of the library and empty when it has been loaded.
#include <cstdint>
#include <map>

#include "DbApi.h"

extern TARVO_DB_API std::map<int32_t, uint8_t> EdgeColorLinks;
