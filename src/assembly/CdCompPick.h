#pragma once
// The pick-mode test of components while picking and drawing, the cache of
// the components on the active edit path, the start-data test, the inverse
// placement, the alignment state and the comparison of component id paths.
#include <cstdint>
#include <map>
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// What the pick test reads of the pick in progress.
struct JsCdCompPickCtx {
  uint8_t stop;     // non-zero: the pick has what it wanted
  uint8_t ftrPick;  // the feature-pick byte of the pick's filter
  uint8_t blanked;  // non-zero: blanked components may be picked
  uint8_t pad;      // unused
  int32_t filter;   // filter value: components whose byte 200 is this less one are skipped (0 none)
};

// The sub-part kinds of component byte 155 the test tells apart.
constexpr int kCdCompSubPart = 1;
constexpr int kCdCompFtrSet = 2;
// 0 lets the traversal go on into component idx of the given sub-part kind,
// non-zero excludes it. Kind 1: 0 when the active target is a sketch
// profile with at least 4 path entries whose third from the end is idx;
// else 1 with an empty target path, 0 when idx is on it, 1 when not. Kind
// 2: 0 without a context or with its stop flag set, else 1 unless the
// context's feature-pick byte is set (0). Other kinds: 1 with a context
// whose stop flag is set, else 0.
TARVO_DB_API int CdCompPickTest(const JsCdCompPickCtx* pick, int idx, int kind);

// Refills the edit-path cache from the active target path (a part target
// at least 3 deep): the uids of the live components at its component
// levels, innermost outwards. 0; 1 (cache empty) when a level's uid cannot
// be read.
TARVO_DB_API int CdTargCompCache();
// 1 when uid is in the cache; 0 otherwise or for null.
TARVO_DB_API int CdAsmIsInEditPath(const JsUid* uid);
// The cached component of the outermost level (-1 none).
TARVO_DB_API int CdTargCompCacheIdx();
// Refills the cache and copies up to max of its uids (innermost first) into
// out. 1 (logged) for a null argument.
TARVO_DB_API int CdTargCompCacheUids(JsUid* out, int max, int* count);

// The start-data kind of CdPentIsBackup.
constexpr int kCdBackupStartData = 2;
// 1 when the component's feature has as parent a backup object of start-
// data kind: startIdx that object, match the member of its index-list entry
// 5 group (variable 51) that has the component's uid (-1 when none). 0
// otherwise (both -1); 0 for another class. A null handle is a bad argument
// that reads as no, as callers test it as a condition: 0 (logged; both -1).
TARVO_DB_API int CdCompIsFromStartData(JsObjHandle* h, int* startIdx, int* match);

// The inverse of the component's placement (its rotation transposed, the
// origin moved back); 0 and out untouched for another class or a component
// without a readable placement, 1 on success.
TARVO_DB_API int CdCompGetInvMat(JsObjHandle* h, JsMat3* out);
// 1 without an alignment group; with a first member 3 when byte 157 is 0
// and 2 when set; 1 otherwise. 0 for another class.
TARVO_DB_API int CdCompAlignState(JsObjHandle* h);

// Component id paths: a count then the ids.
struct JsCdIdPath {
  std::vector<uint32_t> ids;  // outermost first
};
// Equal when the counts and all ids are equal.
TARVO_DB_API bool CdIdPathEqual(const JsCdIdPath& a, const JsCdIdPath& b);
// By count first, then by the first differing id compared byte by byte from
// its lowest-addressed byte.
TARVO_DB_API bool CdIdPathLess(const JsCdIdPath& a, const JsCdIdPath& b);
struct JsCdIdPathOrder {
  bool operator()(const JsCdIdPath& a, const JsCdIdPath& b) const { return CdIdPathLess(a, b); }
};
// The hidden states of component paths the drawing traversal reads.
using JsCdIdPathHidden = std::map<JsCdIdPath, int, JsCdIdPathOrder>;
extern TARVO_DB_API JsCdIdPathHidden JgCdHiddenCompPaths;
