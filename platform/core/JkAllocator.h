#pragma once
// The allocator of the platform layers' standard containers: every
// allocation passes the core's memory hook (JkMemTestFailAt,
// JkMemTestAllocCount), so a failure walk reaches container growth as it
// reaches JkMemAlloc blocks. A refused allocation is logged by the core as
// out of memory and thrown as JkMemRefused, which a catch (...) must not
// log a second time.
#include <cstddef>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/JkMem.h"

// A std::bad_alloc whose out-of-memory entry the core has written already.
struct JkMemRefused : std::bad_alloc {
  const char* what() const noexcept override { return "out of memory (logged by the core)"; }
};

template <class T>
struct JkAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned container element");

  JkAllocator() noexcept = default;
  template <class U>
  JkAllocator(const JkAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = JkMemContainerAlloc(n * sizeof(T));
    if (!p) throw JkMemRefused();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { JkMemContainerFree(p); }

  template <class U>
  bool operator==(const JkAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using JkVector = std::vector<T, JkAllocator<T>>;
using JkString = std::basic_string<char, std::char_traits<char>, JkAllocator<char>>;
template <class K, class V, class Less = std::less<K>>
using JkSortedMap = std::map<K, V, Less, JkAllocator<std::pair<const K, V>>>;
template <class K, class Less = std::less<K>>
using JkSortedSet = std::set<K, Less, JkAllocator<K>>;
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using JkHashMap = std::unordered_map<K, V, Hash, Eq, JkAllocator<std::pair<const K, V>>>;
