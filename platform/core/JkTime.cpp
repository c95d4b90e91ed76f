// Time stamps and their text, over the C library's local time.
#include "core/JkTime.h"

#include <chrono>
#include <cstring>
#include <ctime>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"

namespace {
// Reads the clock and formats time stamps as local text, with one global that can replace the
// clock in JkTime. Zero means no replacement, so a fixed time of 0 cannot be set.
int gFixedTime = 0;  // non-zero: the time a test set
}  // namespace

int JkTime() { return gFixedTime != 0 ? gFixedTime : static_cast<int>(std::time(nullptr)); }

#ifdef TARVO_TEST_HOOKS
void JkTimeTestSet(int t) { gFixedTime = t; }
#endif  // TARVO_TEST_HOOKS

const char* JkTimeToAsc(int t) {
  static thread_local char buf[64];
  const std::time_t tt = t;
  std::tm tm{};
  // localtime_r fills this call's own tm, so threads share no result. If either step fails the
  // answer is an empty text, never null.
  if (!localtime_r(&tt, &tm) || std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &tm) == 0) {
    buf[0] = '\0';
  }
  return buf;
}

int JkTimeToFmt(int t, const char* format, char* out, int size) {
  if (!out || size < 1) return JkCoreAlert(kJkCoreBadArgument, "JkTimeToFmt");
  out[0] = '\0';
  if (!format || !*format) return JkCoreAlert(kJkCoreBadArgument, "JkTimeToFmt");
  const std::time_t tt = t;
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return 1;
  char buf[1024];
  // strftime also returns 0 when the format yields no characters, so that case gives 1 as well.
  // out is already empty by then.
  if (std::strftime(buf, sizeof buf, format, &tm) == 0) return 1;
  return JkStrCpy(out, buf, size);
}

// Reads the system clock directly, so a time set in gFixedTime does not affect it.
double JkTimingGetWall() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
