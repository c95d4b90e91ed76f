#pragma once
// Whether two topological labels name the same entity: the comparison the
// pick lists and smart points make of the labels and paths they hold.
#include "DbApi.h"

// The marker word that may lead a label; it is stepped over.
constexpr int kCdLblLeadMarker = -181;

// Non-zero when the two 0-terminated labels name the same entity
// (OmLblSame), a leading -181 on either stepped over; 0 for a null or an
// empty label (no words past the marker).
TARVO_DB_API int CdLblSame(const int* a, const int* b);
