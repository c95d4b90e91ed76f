#pragma once
// The three locks that serialise the database callbacks that parallel loops
// call: the target lock (held while the object manager's target bin is
// switched and restored), the database lock (held while an entry of JgTtDb
// is read) and the table lock (held while a table's database index list is
// read). The other two are taken only inside the target lock and never one
// inside the other. Internal to the library.
#include <mutex>

namespace Halvern::Tarvo::Db {

std::recursive_mutex& DbTargLock();
std::mutex& DbDataLock();
std::mutex& DbTableLock();

}  // namespace Halvern::Tarvo::Db
