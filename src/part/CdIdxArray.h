#pragma once
// Internal to the folder: an array of object indices that an operation
// hands out as a JkMemAlloc block, owned for a scope so that nothing thrown
// while it is copied leaks it.
#include <vector>

#include "core/JkMem.h"

namespace Halvern::Tarvo::Db::Part {

struct IdxArray {
  int n = 0;         // entries
  int* p = nullptr;  // the block, freed with the scope
  IdxArray() = default;
  IdxArray(const IdxArray&) = delete;
  IdxArray& operator=(const IdxArray&) = delete;
  ~IdxArray() { JkMemFree(reinterpret_cast<void**>(&p)); }
  void To(std::vector<int>* out) const { out->assign(p, p + n); }
};

}  // namespace Halvern::Tarvo::Db::Part
