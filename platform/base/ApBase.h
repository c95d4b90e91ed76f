#pragma once
// The application's function table and host variables.

// The host lends the library numbered functions (0 to 255) and numbered
// variables (0 to 255). Every entry may be absent: a null function means the
// caller skips the call. A function is stored as a plain function pointer of
// the generic type ApBaseFunc; the host registers it with its real signature
// and the caller casts it back to that same signature before calling it
// (calling through any other type is undefined behaviour).
#include "base/BaseApi.h"

// Generic plain-function type of a table entry (the type the compiler
// treats as matching every function type).
using ApBaseFunc = void (*)();

// A table entry as its real type F (a function type, e.g. int(const char*, int)).
template <class F>
inline F* ApBaseCast(ApBaseFunc fn) {
  return reinterpret_cast<F*>(fn);
}

// One place of the table (an entry, or the base itself). Opaque.
struct ApBaseSlot;
using ApBaseHandle = const ApBaseSlot*;

// The base itself, for ApBaseGetVariable.
TARVO_BASE_API ApBaseHandle ApBase();
// Entry n (0..255); null, with an error logged, outside the table.
TARVO_BASE_API ApBaseHandle ApBase(int n);
// The function of an entry, or null when the host gives none (also for a
// null handle and for the base itself).
TARVO_BASE_API ApBaseFunc ApBaseGetFunction(ApBaseHandle entry);
// Address of host variable n, or null when the host gives none. The handle
// must be ApBase(); anything else is logged and gives null.
TARVO_BASE_API void* ApBaseGetVariable(ApBaseHandle base, int n);

#ifdef TARVO_TEST_HOOKS
// Test hooks: set (or, with null, remove) host variable n; 0 on success.
TARVO_BASE_API int ApBaseTestSetVariable(int n, void* address);
// Removes every function and variable.
TARVO_BASE_API void ApBaseTestReset();
#endif  // TARVO_TEST_HOOKS

namespace Halvern::Tarvo::Ap {

// The same table through the C++ interface.
class TARVO_BASE_API Base {
 public:
  static constexpr int kSize = 256;

  static Base* instance();

  // Function n, or null when absent or n is outside the table (logged).
  ApBaseFunc function(int n) const;
  // The same cast to the entry's real type F (a function type).
  template <class F>
  F* functionAs(int n) const {
    return ApBaseCast<F>(function(n));
  }
  // Registers fn (null removes it) as function n; 0 on success.
  int setFunction(int n, ApBaseFunc fn);
  template <class F>
  int setFunction(int n, F* fn) {
    return setFunction(n, reinterpret_cast<ApBaseFunc>(fn));
  }

  // Host variable n, or null when absent or n is outside the table (logged).
  void* variable(int n) const;
  // Registers the address of host variable n (null removes it).
  int setVariable(int n, void* address);

  // Removes every function and variable.
  void reset();

  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

 private:
  Base() = default;
  ApBaseFunc m_functions[kSize] = {};
  void* m_variables[kSize] = {};
};

}  // namespace Halvern::Tarvo::Ap
