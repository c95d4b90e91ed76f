// Document variables and their holders.
#include "ds/DsGlobals.h"

#include "core/JkMem.h"

namespace Halvern::Tarvo::Ds {

Variable::Placeholder::~Placeholder() = default;

// Serves a plain new of a holder; the nothrow form below answers null instead, which
// ValueHolder::clone hands on as its failed copy.
void* Variable::Placeholder::operator new(std::size_t size) {
  void* p = nullptr;
  if (JkMemAlloc(size, &p) != 0) throw std::bad_alloc();
  return p;
}

void* Variable::Placeholder::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = nullptr;
  if (JkMemAlloc(size, &p) != 0) return nullptr;
  return p;
}

void Variable::Placeholder::operator delete(void* p) noexcept { JkMemFree(&p); }

void Variable::Placeholder::operator delete(void* p, const std::nothrow_t&) noexcept { JkMemFree(&p); }

Variable& Variable::operator=(Variable&& other) noexcept {
  // Without this test a self-move would destroy the very holder it is meant to keep.
  if (this != &other) {
    clear();
    p = other.p;
    other.p = nullptr;
  }
  return *this;
}

Variable::~Variable() { clear(); }

void Variable::clear() noexcept {
  // The variable is emptied before the holder is deleted, so a held value whose destructor reaches
  // this variable again finds it empty and cannot delete twice.
  Placeholder* old = p;
  p = nullptr;
  delete old;
}

}  // namespace Halvern::Tarvo::Ds
