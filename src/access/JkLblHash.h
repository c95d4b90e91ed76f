#pragma once
// The hash of a topological label: two 32-bit values over its words, which
// label lookups compare before they compare whole labels.
#include <cstdint>

#include "DbApi.h"

// The seeds of the two values.
constexpr uint32_t kJkLblHashSeed1 = 0x04CEFEEDu;
constexpr uint32_t kJkLblHashSeed2 = 0xDEAF2AD5u;

// The published lookup3 hashword2 over the length words of the label, with
// the seeds above as its two initial values: *h1 its first result (c), *h2
// its second (b). An empty label (length 0, words may be null) gives the
// seeds' values. 0, or 1 (logged) for a negative length, null words with a
// positive length or a null output; the outputs are then left as they were.
TARVO_DB_API int JkLblHash(int length, const int32_t* words, uint32_t* h1, uint32_t* h2);
