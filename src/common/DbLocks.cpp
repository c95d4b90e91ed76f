// The locks of the database callbacks.
#include "common/DbLocks.h"

namespace Halvern::Tarvo::Db {

std::recursive_mutex& DbTargLock() {
  static std::recursive_mutex m;
  return m;
}

std::mutex& DbDataLock() {
  static std::mutex m;
  return m;
}

std::mutex& DbTableLock() {
  static std::mutex m;
  return m;
}

}  // namespace Halvern::Tarvo::Db
