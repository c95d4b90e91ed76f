// The application's function table and host variables.
#include "base/ApBase.h"

#include "base/BaseErr.h"

// A handle names one place of the table: entries 0..255 and the base itself.
struct ApBaseSlot {
  int number;  // entry number, -1 for the base
};

namespace {

using Halvern::Tarvo::Ap::Base;

struct Slots {
  ApBaseSlot entries[Base::kSize];
  ApBaseSlot base{-1};
  Slots() {
    for (int i = 0; i < Base::kSize; ++i) entries[i].number = i;
  }
};

const Slots& TheSlots() {
  static const Slots slots;
  return slots;
}

bool InTable(int n) { return n >= 0 && n < Base::kSize; }

}  // namespace

namespace Halvern::Tarvo::Ap {

Base* Base::instance() {
  static Base base;
  return &base;
}

ApBaseFunc Base::function(int n) const {
  if (!InTable(n)) {
    BaseErrLog(kBaseErrEntryRange, n);
    return nullptr;
  }
  return m_functions[n];
}

int Base::setFunction(int n, ApBaseFunc fn) {
  if (!InTable(n)) return BaseErrLog(kBaseErrEntryRange, n);
  m_functions[n] = fn;
  return 0;
}

void* Base::variable(int n) const {
  if (!InTable(n)) {
    BaseErrLog(kBaseErrVarRange, n);
    return nullptr;
  }
  return m_variables[n];
}

int Base::setVariable(int n, void* address) {
  if (!InTable(n)) return BaseErrLog(kBaseErrVarRange, n);
  m_variables[n] = address;
  return 0;
}

void Base::reset() {
  for (int i = 0; i < kSize; ++i) {
    m_functions[i] = nullptr;
    m_variables[i] = nullptr;
  }
}

}  // namespace Halvern::Tarvo::Ap

ApBaseHandle ApBase() { return &TheSlots().base; }

ApBaseHandle ApBase(int n) {
  if (!InTable(n)) {
    BaseErrLog(kBaseErrEntryRange, n);
    return nullptr;
  }
  return &TheSlots().entries[n];
}

ApBaseFunc ApBaseGetFunction(ApBaseHandle entry) {
  // A null handle was already reported by ApBase(n); the caller skips.
  if (!entry || entry->number < 0) return nullptr;
  return Base::instance()->function(entry->number);
}

void* ApBaseGetVariable(ApBaseHandle base, int n) {
  if (base != ApBase()) {
    BaseErrLog(kBaseErrNotBase, "ApBaseGetVariable");
    return nullptr;
  }
  return Base::instance()->variable(n);
}

#ifdef TARVO_TEST_HOOKS
int ApBaseTestSetVariable(int n, void* address) { return Base::instance()->setVariable(n, address); }

void ApBaseTestReset() { Base::instance()->reset(); }
#endif  // TARVO_TEST_HOOKS
