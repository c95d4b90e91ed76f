#pragma once
// Pick paths and labels: the persistent form of a picked entity and back.
// A path of components c1..cn and an entity e becomes the label
// {-181, e's first label part (or e's index when e has no valid label),
// c1, ..., cn, 0}; its second word starts a valid label exactly when the
// entity has one.
#include "DbApi.h"

// Longest pick path (words) a label turns into.
constexpr int kLblPathMax = 200;

// A pick path of count object indices (every word 1 or more; the last the
// entity, read in the active bin) to a label: *label a JkMemAlloc block the
// caller frees, *len its words with the terminator. 1 (logged) for a
// missing argument, a count below 1 or above kLblPathMax, or a marker word
// in the path; the allocation status. Nothing is allocated on failure.
TARVO_DB_API int CdLblFromPath(int count, const int* path, int** label, int* len);
// A label back to a pick path: the component words, then the object of the
// active bin that the entity part names exactly (or its index word).
// *count and path[0..count-1]; path must hold kLblPathMax words. 1 (Db
// 9011 logged) when no object has the entity's label, or for a malformed
// label; 1 (logged) for a missing argument. path is unchanged on failure.
TARVO_DB_API int CdLblToPath(const int* label, int* count, int* path);
// CdLblToPath with a mode: 0 an exact match only; any other mode (the pick
// flags overridden) also the best partial match (setting JgInexactLastFtr)
// unless the exact-match switch JgExactMatch is set. reserved is kept for
// the calling form.
TARVO_DB_API int CdLblToPathUtil(int mode, int reserved, const int* label, int* count, int* path);
