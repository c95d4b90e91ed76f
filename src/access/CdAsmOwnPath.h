#pragma once
// The component path of an assembly-owned attribute: the components from
// the owning assembly down to one instance, with their unique ids. Kept low
// so that the part's resolver and the assembly's attribute objects share it.
#include <cstddef>
#include <cstdint>

#include "om/OmTypes.h"

// The components a path holds at most (the indices fill offsets 8 to 208).
constexpr int kJsAssemOwnCompPathMax = 50;
// Entry k at ent[k] and uid[k].
struct JsAssemOwnCompPath {
  int32_t count;                        // components in the path, outermost first
  int32_t reserved;                     // 0
  int32_t ent[kJsAssemOwnCompPathMax];  // component object indices
  JsUid uid[kJsAssemOwnCompPathMax];    // component unique ids
};
static_assert(offsetof(JsAssemOwnCompPath, uid) == 208, "the uids follow the indices");
