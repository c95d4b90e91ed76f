#pragma once
// The runs of marked pre-edges of a loop: its ring of pre-edges cut into the
// longest stretches of consecutive marked entries, a stretch across the end
// of the ring kept whole.
#include <set>
#include <vector>

#include "DbApi.h"

// Appends to runs, in ring order from the first run's start, each maximal run
// of consecutive positions of pes[0 .. n - 1] whose entries are in marked,
// as the list of its positions (not its entries); a run that wraps from the
// end of the array to its start stays one run, and with every entry marked
// the one run is 0 .. n - 1. No entry marked (or n 0): no run. 0; 1 with
// runs untouched for a null array with n above 0 or n below 0.
TARVO_DB_API int YeLpSortPEdgSeg(const int* pes, int n, std::set<int> marked, std::vector<std::vector<int>>& runs);
