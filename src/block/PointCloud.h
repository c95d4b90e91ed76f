#pragma once
// The process-wide point-cloud collector: a stream of points thinned to the
// first point of each cubic cell, as the vertex inquiry of blocks uses it.
#include "DbApi.h"

// Sets the cell size (one above 0 and finite; another keeps the old size,
// logged) and empties the collector, reserving room for 166,666 points.
TARVO_DB_API void PointCloudInit(const float* cell);
// Keeps the point when no kept point shares its cell: the cell's centre
// with snap set, else the point itself. Cell keys beyond the int range are
// clamped to it.
TARVO_DB_API void PointCloudAdd(const float* x, const float* y, const float* z, int snap);
// The kept points as doubles (three per point, JkMemAlloc: the caller frees
// them with JkMemFree; null when nothing was kept) and their count; the
// collector is emptied (its room kept) and the cell size stays. 1 when the
// allocation fails (collector unchanged, *pts null, *count 0).
TARVO_DB_API int PointCloudCollect(double** pts, int* count);
// Empties the collector and releases its memory.
TARVO_DB_API void PointCloudClear();
