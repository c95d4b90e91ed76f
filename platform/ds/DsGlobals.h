#pragma once
// Document variables: a numbered set of values of any type per document.

// A Variable owns at most one holder (Variable::Placeholder), which holds one
// value. ValueHolder<T> is the holder of a T; it is compiled into the code
// that stores a T. Holders are allocated through the core memory, so the
// live-block count covers them and a failed allocation is seen as null.
#include <cstddef>
#include <new>
#include <typeinfo>

#include "base/YsCuVerify.h"
#include "ds/DsApi.h"

namespace Halvern::Tarvo::Ds {

class TARVO_DS_API Variable {
 public:
  // Slots in use.
  enum Name : int {
    DbPubVars = 4,      // the database's public block
    DbPriVars = 5,      // the database's private block
    DimenPubVars = 10,  // the dimension module's public block
    DimenPriVars = 11,  // the dimension module's private block
  };

  class TARVO_DS_API Placeholder {
   public:
    virtual ~Placeholder();
    // The type of the held value.
    virtual const std::type_info& type() const = 0;
    // A new holder with a copy of the value; null when it cannot be made.
    virtual Placeholder* clone() const = 0;

    static void* operator new(std::size_t size);  // throws std::bad_alloc
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
  };

  template <class T>
  class ValueHolder : public Placeholder {
    static_assert(alignof(T) <= alignof(std::max_align_t), "holders get the core memory's alignment");

   public:
    explicit ValueHolder(const T& v) : value(v) {}
    ~ValueHolder() override = default;
    const std::type_info& type() const override { return typeid(T); }
    Placeholder* clone() const override {
      try {
        return new (std::nothrow) ValueHolder(value);
      } catch (...) {
        // The copy of the value threw: null is the answer, which the one
        // caller (Document::setVariable) logs as a failed clone.
        return nullptr;
      }
    }
    T value;
  };

  Variable() noexcept : p(nullptr) {}
  // Takes over holder (null: empty).
  explicit Variable(Placeholder* holder) noexcept : p(holder) {}
  Variable(Variable&& other) noexcept : p(other.p) { other.p = nullptr; }
  Variable& operator=(Variable&& other) noexcept;
  // A variable has one owner; copies go through Placeholder::clone.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;
  ~Variable();

  bool isValid() const { return p != nullptr; }
  // Destroys the held value; the variable is empty afterwards.
  void clear() noexcept;

  // The held value. There is no type check: a slot holds one type by
  // convention. An empty variable reports a verification failure and
  // throws it (YsCu::Verify).
  template <class T>
  T& to();
  template <class T>
  const T& to() const;

  Placeholder* p;

 private:
  [[noreturn]] static void failConversion();
};

// Written out here, in the caller, so the failure is thrown from the
// caller's own code.
inline void Variable::failConversion() {
  YsCu::Context<YsCu::Verify> context("isValid()", "nui/DocumentSystem/DsGlobals", 193);
  context.addValue("\"Failed convertion using Variable::to()!\"", "Failed convertion using Variable::to()!");
  throw YsCu::Verify(context);
}

template <class T>
T& Variable::to() {
  if (!p) failConversion();
  return static_cast<ValueHolder<T>*>(p)->value;
}

template <class T>
const T& Variable::to() const {
  if (!p) failConversion();
  return static_cast<const ValueHolder<T>*>(p)->value;
}

}  // namespace Halvern::Tarvo::Ds
