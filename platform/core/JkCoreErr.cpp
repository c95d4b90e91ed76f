// Error reports of the core's memory, lists and numerics.
#include "core/JkCoreErr.h"

#include <cstdarg>
#include <cstdio>

#include "core/JkMsg.h"

namespace {
int CoreListErrBase() {
  // Loaded once; a missing file leaves the base at 0 and the errors are
  // still logged by number.
  static const int base = [] {
    int b = 0;
    if (JkErrLoadFile("CoreList.ALERT", &b) != 0) b = 0;
    return b;
  }();
  return base;
}
}  // namespace

int JkCoreErr(int number, const char* fmt, ...) {
  // The log and the file loader may themselves allocate; a failure reported
  // from inside a report is dropped rather than recursing.
  static thread_local bool inside = false;
  if (inside) return 1;
  inside = true;
  char detail[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(detail, sizeof detail, fmt, ap);
  va_end(ap);
  JkErrLogNum(CoreListErrBase(), number, detail, 0);
  inside = false;
  return 1;
}
