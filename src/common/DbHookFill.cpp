// The record of the hooks start-up filled, and their return to the state
// they had before (DbHookFill.h). Fixed storage: far more than the library's
// hooks need, so that a fill never allocates.
#include "common/DbHookFill.h"

#include <cstring>
#include <mutex>

#include "common/DbMsg.h"

namespace {

constexpr size_t kMaxKept = 2048;        // hooks kept between two shut-downs
constexpr size_t kMaxBytes = 64 * 1024;  // their former bytes, together

struct Kept {
  void* hook;
  size_t size;
  size_t at;  // where its former bytes start in gBytes
};

std::mutex gMutex;
Kept gKept[kMaxKept];
unsigned char gBytes[kMaxBytes];
size_t gCount = 0;
size_t gUsed = 0;

}  // namespace

bool DbHookKeep(void* hook, size_t size) noexcept {
  std::lock_guard<std::mutex> lock(gMutex);
  for (size_t i = 0; i < gCount; ++i) {
    if (gKept[i].hook == hook && gKept[i].size == size) return true;
  }
  if (gCount == kMaxKept || size > kMaxBytes - gUsed) {
    DbErrLog(kDbErrNoMemory, "DbHookKeep");
    return false;
  }
  std::memcpy(gBytes + gUsed, hook, size);
  gKept[gCount++] = Kept{hook, size, gUsed};
  gUsed += size;
  return true;
}

void DbHooksUnset() noexcept {
  std::lock_guard<std::mutex> lock(gMutex);
  for (size_t i = gCount; i-- > 0;) std::memcpy(gKept[i].hook, gBytes + gKept[i].at, gKept[i].size);
  gCount = 0;
  gUsed = 0;
}
