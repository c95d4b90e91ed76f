#pragma once
// Pick paths and labels: the persistent form of a picked entity and back.
// A path {kind, c1..cn, e} of components c1..cn and an entity e becomes the
// label {-181, e's first label part (or e's index when e has no valid
// label), c1, ..., cn, 0}; its second word starts a valid label exactly when
// the entity has one. The label turns back into {-2, c1..cn, e}.
#include "DbApi.h"

// Longest pick path (words) a label turns into.
constexpr int kLblPathMax = 200;

// A pick path of count words to a label: an optional kind word first (the
// label's lead takes its place), then object indices (every word 1 or more;
// the components, then the entity). The entity's label is read in the bin
// its components lead to from the active bin (a word that does not answer
// the update-path message is kept but not entered). *label a JkMemAlloc
// block the caller frees, *len its words with the terminator. 1 (logged)
// for a missing argument, no index word or more than kLblPathMax, a marker
// word after the kind, or a component that refuses to be entered; the
// allocation status. Nothing is allocated on failure; the bins, level and
// matrix are as before.
TARVO_DB_API int CdLblFromPath(int count, const int* path, int** label, int* len);
// A label back to a pick path that can be activated as it stands: the
// absolute kind word (-2), the component words, then the entity: its index
// word, or the object that the entity part names exactly in the bin the
// components lead to from the active bin. *count and path[0..count-1]; path
// must hold kLblPathMax words. 1 (Db 9011 logged) when no object has the
// entity's label, a component refuses to be entered, or for a malformed
// label; 1 (logged) for a missing argument. path is unchanged on failure;
// the bins, level, matrix and assembly context are as before.
TARVO_DB_API int CdLblToPath(const int* label, int* count, int* path);
// CdLblToPath with a mode: 0 an exact match only; any other mode (the pick
// flags overridden) also the best partial match (setting JgInexactLastFtr)
// unless the exact-match switch JgExactMatch is set. reserved is kept for
// the calling form.
TARVO_DB_API int CdLblToPathUtil(int mode, int reserved, const int* label, int* count, int* path);
