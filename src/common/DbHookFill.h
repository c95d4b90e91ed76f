#pragma once
// The fills of the library's hooks, kept so that shut-down can put every
// hook back as it was before start-up filled it: each subsystem's start-up
// step fills its hooks through DbHookFill, and JkDbExit calls DbHooksUnset.
#include <cstddef>
#include <type_traits>

#include "DbApi.h"

// Keeps the size bytes at hook as they are now, unless a fill since the last
// DbHooksUnset kept them already; throws std::bad_alloc when memory fails
// (the hook is then left as it was).
TARVO_DB_API void DbHookKeep(void* hook, size_t size);
// Puts every kept hook back as it was before its first fill, the latest
// kept first (so a member filled before its whole table still ends as it
// began), and forgets them.
TARVO_DB_API void DbHooksUnset();

// Fills a hook (a function pointer, a member of a call table or a whole
// table) with value, keeping what it held for DbHooksUnset.
template <class T>
void DbHookFill(T& hook, std::type_identity_t<T> value) {
  static_assert(std::is_trivially_copyable_v<T>, "a hook is a plain pointer or a table of them");
  DbHookKeep(&hook, sizeof(T));
  hook = value;
}
