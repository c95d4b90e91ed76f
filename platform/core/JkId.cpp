// Unique-identifier helpers.
#include "core/JkId.h"

#include <cstddef>
#include <cstdint>

#include "core/JkCoreAlert.h"

// The layout of the object manager's record, word for word; an identical
// definition of the same class, as the one-definition rule allows.
struct JsUid {
  int32_t id0;
  int32_t id1;
  int32_t seq;
};
static_assert(sizeof(JsUid) == 12 && offsetof(JsUid, seq) == 8, "a UID is three words");

int JkIdMinusOne(JsUid* id) {
  if (!id) return JkCoreAlert(kJkCoreBadArgument, "JkIdMinusOne");
  id->id0 = id->id1 = id->seq = -1;
  return 0;
}

int JkIdNull(const JsUid* id) {
  if (!id) return 1;
  const bool unset = id->id0 == -1 && id->id1 == -1 && id->seq == -1;
  const bool zero = id->id0 == 0 && id->id1 == 0 && id->seq == 0;
  return (unset || zero) ? 1 : 0;
}

int JkIdSame(const JsUid* a, const JsUid* b) {
  if (!a || !b) return a == b ? 1 : 0;
  return (a->id0 == b->id0 && a->id1 == b->id1 && a->seq == b->seq) ? 1 : 0;
}
