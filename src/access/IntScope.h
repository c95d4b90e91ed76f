#pragma once
// A global int set for the life of a scope and put back on every way out.
// Internal to the library.

namespace Halvern::Tarvo::Db {

class IntScope {
 public:
  IntScope(int& v, int value) : v_(v), saved_(v) { v = value; }
  ~IntScope() { v_ = saved_; }
  IntScope(const IntScope&) = delete;
  IntScope& operator=(const IntScope&) = delete;

 private:
  int& v_;
  int saved_;
};

}  // namespace Halvern::Tarvo::Db
