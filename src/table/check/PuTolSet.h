#pragma once
// The tolerances and curve sample count of the topology-table checks.
#include "DbApi.h"

// Sets the table check's tolerances and curve sample count: a positive value
// is stored, 0 stores the point tolerance (15 for the count), a negative or
// not-a-number value keeps the current one; the count is raised to at least
// 2 and a tolerance still negative becomes the point tolerance. Returns 0.
TARVO_DB_API int PuTolSet(double cvSame, double cvMin, int cvSample, double gap);
