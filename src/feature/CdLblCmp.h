#pragma once
// Comparing topological labels: the label manager's similarity score, the
// lexical order of two labels, and whether two edge labels name one edge.
// All three agree on equality: two labels are equal when their words are
// the same past a leading -181 (see this folder's README).
#include "DbApi.h"

// Results of CdLblCmp.
constexpr int kLblCmpEqual = 0;       // the same entity
constexpr int kLblCmpNoMatch = -1;    // nothing in common
constexpr int kLblCmpSameFtr = 1;     // made by one feature (or one parent), another place
constexpr int kLblCmpSamePlace = 2;   // one feature and one place, another counter
constexpr int kLblCmpSpecial = -444;  // kept for the view code, which reads it as equal; never answered here

// Compares label a with label b (0-terminated, a leading -181 stepped over).
// Mode 0 asks only whether they are equal (kLblCmpEqual or kLblCmpNoMatch);
// any other mode (1 is the one in use) also scores partial likeness:
// kLblCmpSameFtr, kLblCmpSamePlace. An empty or null label matches nothing.
// *diff (when given) receives the offset in a of the first word that
// differs (past the stepped-over marker), -1 when equal.
TARVO_DB_API int CdLblCmp(int mode, const int* a, const int* b, int* diff);
// The lexical order of two labels: the sign of the first differing word,
// a label that ends first ordering first, a leading -181 stepped over; 0
// exactly when CdLblCmp answers kLblCmpEqual or both labels are empty.
TARVO_DB_API int CdObjLblLexCmp(const int* a, const int* b);
// Whether two edge labels (-46) name one edge: the same two faces in either
// order with their positions. *same 1 or 0; 1 (logged) for a null argument.
TARVO_DB_API int CdLblSameEdge(const int* a, const int* b, int* same);
