#pragma once
// The fills of the library's hooks, kept so that every hook can be put back
// as it was before start-up filled it: each subsystem's start-up step fills
// its hooks through DbHookFill; shut-down leaves them filled, and the tests'
// clean reset (JkDbTestUnregister) calls DbHooksUnset.
#include <cstddef>
#include <type_traits>

#include "DbApi.h"

// Keeps the size bytes at hook as they are now, unless a fill since the last
// DbHooksUnset kept them already; true when they are kept. The record lives
// in fixed storage, so keeping never allocates nor throws; should that
// storage be full (more hooks than the library has), it logs
// kDbErrNoMemory and answers false.
TARVO_DB_API bool DbHookKeep(void* hook, size_t size) noexcept;
// Puts every kept hook back as it was before its first fill, the latest
// kept first (so a member filled before its whole table still ends as it
// began), and forgets them.
TARVO_DB_API void DbHooksUnset() noexcept;

// Fills a hook (a function pointer, a member of a call table or a whole
// table) with value, keeping what it held for DbHooksUnset; a hook whose
// former bytes cannot be kept is left as it was.
template <class T>
void DbHookFill(T& hook, std::type_identity_t<T> value) noexcept {
  static_assert(std::is_trivially_copyable_v<T>, "a hook is a plain pointer or a table of them");
  if (DbHookKeep(&hook, sizeof(T))) hook = value;
}
