// The record of the hooks start-up filled, and their return to the state
// they had before (DbHookFill.h).
#include "common/DbHookFill.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Kept {
  void* hook;
  std::vector<unsigned char> bytes;  // what the hook held before its first fill
};

std::mutex gMutex;
std::vector<Kept>& KeptHooks() {
  static std::vector<Kept> kept;
  return kept;
}

}  // namespace

void DbHookKeep(void* hook, size_t size) {
  std::lock_guard<std::mutex> lock(gMutex);
  std::vector<Kept>& kept = KeptHooks();
  for (const Kept& k : kept) {
    if (k.hook == hook && k.bytes.size() == size) return;
  }
  const auto* at = static_cast<const unsigned char*>(hook);
  kept.push_back(Kept{hook, std::vector<unsigned char>(at, at + size)});
}

void DbHooksUnset() {
  std::lock_guard<std::mutex> lock(gMutex);
  std::vector<Kept>& kept = KeptHooks();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) std::memcpy(it->hook, it->bytes.data(), it->bytes.size());
  kept.clear();
}
