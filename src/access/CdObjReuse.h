#pragma once
// Object reuse: a feature rebuilt in place keeps its object, index, name,
// group position and the versions it was made with. Per nesting level the
// object being reused is held with what must be restored; it is detached
// from its group while the new definition is built and deleted at the end
// unless the new definition took it back into a group.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

// One level of reuse.
struct JsObjReuseEntry {
  int32_t index;        // the reused object, -1 none
  uint32_t ftrVersion;  // the feature version in force for this level
  int32_t grpPos;       // its position in its group when detached, -1 none
  uint8_t lblVersion;   // 255 the default, 253 when the object carried none
  char binName[256];    // the file of the reused object
  char ftrName[256];    // the name of the feature being rebuilt
};
static_assert(offsetof(JsObjReuseEntry, grpPos) == 8, "the group position follows the version");
static_assert(offsetof(JsObjReuseEntry, lblVersion) == 12, "the label version follows the position");
static_assert(offsetof(JsObjReuseEntry, binName) == 13, "the names follow the label version");
static_assert(sizeof(JsObjReuseEntry) == 528, "a reuse entry is 528 bytes");

// Levels 0 to kCdObjReuseTop.
constexpr int kCdObjReuseLevels = 12;
constexpr int kCdObjReuseTop = kCdObjReuseLevels - 1;
// The level errors of CdObjReuse: a push at the top level, a pop at level 0
// (the level is kept).
constexpr int kCdObjReuseFull = 2;
constexpr int kCdObjReuseEmpty = 3;

// The name of the feature being made (31 characters and the terminator).
extern TARVO_DB_API char JgFtrName[32];

// mode 1 starts reusing object *value; 0 finishes (deletes the object when
// nothing took it back into a group); -1 *value := the object being reused
// (-1 none, and while a rollback runs); -2 forgets it without deleting; -3
// pushes a level (kCdObjReuseFull at the top); -4 pops one (kCdObjReuseEmpty
// at level 0); -5 *value := its group position; any other mode does
// nothing. 0, or a failed step's status. The active slot is restored.
TARVO_DB_API int CdObjReuse(int mode, int* value);
// While JgReuseZero is set: finishes a pending reuse when the application
// says so (its function 47 answering 0, then its function 48 shown message
// 536), and starts the current level afresh under the application's own
// feature version. 0.
TARVO_DB_API int CdObjReuseZero();

#ifdef TARVO_TEST_HOOKS
// The current level and a copy of its entry.
TARVO_DB_API int CdObjReuseTestLevel();
TARVO_DB_API JsObjReuseEntry CdObjReuseTestEntry();
// Back to level 0 with every entry empty.
TARVO_DB_API void CdObjReuseTestReset();
#endif  // TARVO_TEST_HOOKS
