#pragma once
// Scope objects: what a call sets, opens or owns for its own duration is put
// back when the scope is left, by return or by exception. A clean-up of the
// caller's own, a value written back, the escape poll scope and the error
// log held off.
#include <utility>

#include "core/JkEsc.h"
#include "core/JkMsg.h"

// Runs the clean-up when the scope is left, unless Release() came first (the
// caller keeps what the clean-up would undo). The clean-up must not throw.
template <class F>
class JkScopeExit {
 public:
  explicit JkScopeExit(F f) : f_(std::move(f)) {}
  ~JkScopeExit() {
    if (on_) f_();
  }
  JkScopeExit(const JkScopeExit&) = delete;
  JkScopeExit& operator=(const JkScopeExit&) = delete;
  void Release() { on_ = false; }

 private:
  F f_;
  bool on_ = true;
};

// Writes a saved value back to an address at scope exit (a null address:
// nothing).
template <class T>
class JkValueRestore {
 public:
  JkValueRestore(T* address, T saved) : address_(address), saved_(std::move(saved)) {}
  ~JkValueRestore() {
    if (address_) *address_ = saved_;
  }
  JkValueRestore(const JkValueRestore&) = delete;
  JkValueRestore& operator=(const JkValueRestore&) = delete;

 private:
  T* address_;  // where the value goes back
  T saved_;     // the value put back
};

// A global switch set to a value for the scope: the value it held is put
// back at scope exit.
template <class T>
class JkValueSet : public JkValueRestore<T> {
 public:
  JkValueSet(T* address, T value) : JkValueRestore<T>(address, *address) { *address = std::move(value); }
};

// An escape poll scope (JkEscStart(n)) closed at scope exit; a scope that
// could not be opened is not closed. open() tells whether it was opened.
class JkEscScope {
 public:
  explicit JkEscScope(int n) : open_(JkEscStart(n) == 0) {}
  ~JkEscScope() {
    if (open_) JkEscEnd();
  }
  JkEscScope(const JkEscScope&) = delete;
  JkEscScope& operator=(const JkEscScope&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// The error log held off (JkErrDisable) until the scope ends; with on false
// nothing is held.
class JkErrOffScope {
 public:
  explicit JkErrOffScope(bool on = true) : on_(on) {
    if (on_) JkErrDisable();
  }
  ~JkErrOffScope() {
    if (on_) JkErrEnable();
  }
  JkErrOffScope(const JkErrOffScope&) = delete;
  JkErrOffScope& operator=(const JkErrOffScope&) = delete;

 private:
  bool on_;
};
