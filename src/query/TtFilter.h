#pragma once
// Traversal filters: the record a walker fills once to say which records of a
// table it visits (by modification state and an optional test of its own)
// and whether it steps into inner and sibling shells and loops.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

struct JsTtfFilter;
struct JsTtEntFilter;

// A caller's record test: sets *reject to non-zero to skip the record; a
// non-zero answer also skips it and becomes the test's answer.
using JkTtfTestFn = int32_t (*)(JsTtfFilter* filter, JsTtEntFilter* entFilter, void* record, int32_t* reject);

// The rules for records of one kind (all zero: every record but a DELETED one
// passes).
struct JsTtEntFilter {
  int32_t keepDeleted;     // non-zero: DELETED records pass
  int32_t dropAdded;       // non-zero: ADDED records are rejected
  int32_t dropModified;    // non-zero: MODIFIED records are rejected
  int32_t dropUnmodified;  // non-zero: UN_MODIFIED records are rejected
  JkTtfTestFn test;        // optional
  int32_t user;            // for the test's own use
};

// The steps into inner and sibling shells (or loops).
struct JsTtfRelations {
  int32_t noInner;      // do not step into inner shells (loops)
  int32_t noSibsAtTop;  // do not step to siblings at the top level
  int32_t depth;        // inner steps made since the filter was initialised
};

// Entity filters in order: general (every kind, first), shape, shell, face,
// loop, edge, pre-edge, vertex, final (every kind, last).
enum : int {
  JK_TTF_GENERAL = 0,
  JK_TTF_SHAPE,
  JK_TTF_SHELL,
  JK_TTF_FACE,
  JK_TTF_LOOP,
  JK_TTF_EDGE,
  JK_TTF_PEDGE,
  JK_TTF_VERTEX,
  JK_TTF_FINAL,
  JK_TTF_COUNT,
};

struct JsTtfFilter {
  JsTtEntFilter ent[JK_TTF_COUNT];
  JsTtfRelations shl;
  JsTtfRelations lp;
};
using JsTtFilter = JsTtfFilter;

// Sets every word to 0 (a null filter is ignored): every record but a DELETED
// one passes and every inner and sibling shell and loop is visited.
TARVO_DB_API void JkTtfInit(JsTtfFilter* filter);
// The entity filter rejects every record.
TARVO_DB_API void JkTtfNoEnts(JsTtEntFilter* entFilter);
// Only ADDED and MODIFIED records pass.
TARVO_DB_API void JkTtfNoUnmod(JsTtEntFilter* entFilter);
// No inner and no sibling steps.
TARVO_DB_API void JkTtfNoRels(JsTtfRelations* rel);
// Inner steps, but no siblings at the top level.
TARVO_DB_API void JkTtfNoSibs(JsTtfRelations* rel);

// *reject becomes 0 (visit) or 1 (skip). A null record is skipped; with a null
// filter only DELETED records are. The general, the kind's and the final
// entity filters run in turn. Answers 0, or the non-zero answer of a test (1
// when the test throws); the record is skipped then.
TARVO_DB_API int JkTtfTestShp(JsTtfFilter* filter, JsShape* rec, int* reject);
TARVO_DB_API int JkTtfTestShl(JsTtfFilter* filter, JsShell* rec, int* reject);
TARVO_DB_API int JkTtfTestFc(JsTtfFilter* filter, JsFace* rec, int* reject);
TARVO_DB_API int JkTtfTestLp(JsTtfFilter* filter, JsLoop* rec, int* reject);
TARVO_DB_API int JkTtfTestEdg(JsTtfFilter* filter, JsEdge* rec, int* reject);
TARVO_DB_API int JkTtfTestPe(JsTtfFilter* filter, JsPreEdge* rec, int* reject);
TARVO_DB_API int JkTtfTestVrt(JsTtfFilter* filter, JsVertex* rec, int* reject);

// The next shell (loop) to visit from a record, -1 for none; always 0. An
// inner step raises the relations' depth by one and the depth is never
// lowered.
TARVO_DB_API int JkTtfGetShlIn(JsTtfFilter* filter, const JsShell* shell, int* out);
TARVO_DB_API int JkTtfGetShlNxt(JsTtfFilter* filter, const JsShell* shell, int* out);
TARVO_DB_API int JkTtfGetLpIn(JsTtfFilter* filter, const JsLoop* loop, int* out);
TARVO_DB_API int JkTtfGetLpNxt(JsTtfFilter* filter, const JsLoop* loop, int* out);
