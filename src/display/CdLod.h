#pragma once
// The level-of-detail object (class 158): one level of a mesh block's
// tessellation, a chordal tolerance and the group of hierarchical strip
// trees that carry its triangles; a block's levels are the members of one
// group, finest first, and the display takes the coarsest one the current
// display tolerance allows.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

inline constexpr int kCdLodClass = kCdClsLod;
inline constexpr int kCdLodRevision = 1;

// The stored record, revision 1.
struct JsCdLod {
  int32_t uid[3];    // the object manager's unique id, remapped after a copy
  int32_t strips;    // the group of hierarchical strip objects; -1 while empty
  double tolerance;  // the chordal tolerance of this level; 0 at creation
};
static_assert(sizeof(JsCdLod) == 24 && offsetof(JsCdLod, strips) == 12 && offsetof(JsCdLod, tolerance) == 16,
              "the level-of-detail record");

// Adds an empty level (a new uid, no strips, tolerance 0) to the active bin;
// *lod its handle. 0; 1 for a null handle (logged) or when the manager
// refuses (nothing added, *lod untouched).
TARVO_DB_API int CdLodCreate(JsObjHandle* lod);
// Sets the level's tolerance to tolerance when it is 0 or more (a negative
// one keeps the stored one) and adds strip (when given) to the level's strip
// group, starting the group. 0; 1 for a handle that is not a level (nothing
// changed) or when the group cannot take the strip (the tolerance already
// set, the level marked changed).
TARVO_DB_API int CdLodSet(double tolerance, JsObjHandle* strip, JsObjHandle* lod);
// The members of the level's strip group in *indices (a JkMemAlloc array
// the caller frees with JkMemFree; null when empty) and their *count. 1 for
// a null argument or an index that is not a level (*count 0, *indices null).
TARVO_DB_API int CdLodInqHierStrip(int index, int* count, int** indices);
// The level's tolerance, or 1.0 when index is not a level.
TARVO_DB_API double CdLodInqTol(int index);
// The level of group for displayTolerance in *lod: the last level, in group
// order, of the unbroken run from the first member (always taken) whose
// tolerances are positive and at most displayTolerance; members of class 15
// are skipped. A group without members: 0 and *lod -1. 1 (logged) for a
// null lod or a member that is not a level (*lod as chosen so far); the
// group listing's failure as it is.
TARVO_DB_API int CdLodFindLod(int group, double displayTolerance, int* lod);

// The registrar of class 158: the record size, the dump, class name, remap
// after a copy, the transform (a scaling matrix scales the tolerance by the mean of
// its three factors) and the messages passed to the strip group.
TARVO_DB_API void CdLodClassSetup();
