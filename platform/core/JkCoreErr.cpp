// Error reports of the core's memory, lists and numerics.
#include "core/JkCoreErr.h"

#include <cstdarg>
#include <cstdio>

#include "core/JkMsg.h"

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
  JkErrLogNum(JkErrFileBase("CoreList.ALERT"), number, detail, 0);
  inside = false;
  return 1;
}
