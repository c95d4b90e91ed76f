#pragma once
// The buffered label: one object's label kept aside for inspection.
#include "DbApi.h"

// Frees the buffered label. With an index of 1 or more, that object's label
// (active bin) is then fetched into the buffer and printed under the heading
// "buffered label". 0, or 1 when the object cannot be read (the buffer stays
// empty).
TARVO_DB_API int CdLblBuffer(int index);
// The buffered words (0-terminated) or null, for inspection.
TARVO_DB_API const int* CdLblBufferGet();
