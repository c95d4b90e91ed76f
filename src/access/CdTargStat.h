#pragma once
// Statistics of the active target: the objects reachable from it counted by
// kind, with their stored size, for the model statistics shown to the user.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Counted kinds (fields of JsTargStat::count).
enum CdTargStatField : int {
  kStatComps = 0,     // components (88)
  kStatFtrs = 1,      // features (48) and profile entities (72)
  kStatSketches = 2,  // 2D sketches (70)
  kStatDatums = 3,    // 95
  kStatShells = 4,    // 42
  kStatFaces = 5,     // 43
  kStatEdges = 6,     // 46
  kStatSize = 7,      // record sizes plus 36 per visited object (not top-level)
  kStatCurves2 = 8,   // 58, 59, 61, 63
  kStatCurves3 = 9,   // 54, 56, 57, 60, 62, 106, 119
  kStatCnstr2 = 10,   // 98
  kStatDims = 11,     // 77
  kStatPoints = 12,   // 64, 65
  kStatSymbols = 13,  // 123
  kStatViews = 14,    // 87
  kStatCls144 = 15,   // 144
  kStatTexts = 16,    // 76, 83, 168
  kStatGroups = 17,   // 126
  kStatBlkRefs = 18,  // 198
  kStatCounts = 19
};

// The statistics record: the counts (zeroed by the caller), the three inputs
// the call stores, and an optional list that receives every counted object.
// The list is held as a pointer: an int cannot carry one.
struct JsTargStat {
  int32_t count[kStatCounts];
  int32_t colour;    // colour filter, -1 none
  int32_t mode;      // mode filter
  int32_t topLevel;  // non-zero: dependents of leaf objects are not walked, sizes not summed
  JsOmList* list;    // or null
};

// Walks the target's net (method 11) and counts into stats. The scopes of
// the walk start empty on every call. 1 without a target or a record; else
// the walk's status.
TARVO_DB_API int CdInqTargStat(int mode, int topLevel, int colour, JsTargStat* stats);
