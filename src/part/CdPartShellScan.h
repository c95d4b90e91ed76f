#pragma once
// Whether a part, and optionally the parts placed in it at any depth,
// holds an open shell: section capping works on closed solids only.
#include "DbApi.h"

// Deepest nesting of components the scan follows; a deeper (or cyclic)
// assembly fails with 1.
constexpr int kCdShellScanMaxDepth = 250;

// part: an object index in the active bin; withComps non-zero also scans
// the components. 1 (found untouched) when the index is not a part or found
// is null. Otherwise *found := 0, then the first non-zero answer of a shell
// test; returns 0, or the status of a failing shell test or component
// inquiry (the scan stops there: no answer is not "closed"). The active
// slot, its bin and the target are the same before and after.
TARVO_DB_API int CdPartShellCompScan(int part, int withComps, int* found);
