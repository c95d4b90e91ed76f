// Console and trace output.
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"

namespace {

// Held while JkPrintf appends or writes and while the test hooks touch gCapture and gCaptured, so
// one call's text is never mixed into another's.
std::mutex gPrintMutex;
bool gCapture = false;
std::string gCaptured;

}  // namespace

int JkPrintf(const char* fmt, ...) {
  if (!fmt) return JkCoreAlert(kJkCoreBadArgument, "JkPrintf");
  std::string text;
  va_list ap;
  va_start(ap, fmt);
  // The text is built before the lock is taken, so the lock covers only the output step.
  const int st = JkVformat(&text, fmt, ap);
  va_end(ap);
  if (st == kJkVformatNoMemory) return JkCoreAlert(kJkCoreNoMemory, "JkPrintf");
  if (st != 0) return JkCoreAlert(kJkCoreBadArgument, "JkPrintf");
  try {
    std::lock_guard<std::mutex> lock(gPrintMutex);
    if (gCapture) {
      gCaptured += text;
      return 0;
    }
    return std::fputs(text.c_str(), stdout) < 0 ? 1 : 0;
  } catch (...) {
    return JkCoreCaught("JkPrintf");
  }
}

// Writes straight to f: it neither takes gPrintMutex nor looks at gCapture, so a capture holds
// JkPrintf text only.
int JkFprintf(FILE* f, const char* fmt, ...) {
  if (!f || !fmt) return JkCoreAlert(kJkCoreBadArgument, "JkFprintf");
  va_list ap;
  va_start(ap, fmt);
  const int n = std::vfprintf(f, fmt, ap);
  va_end(ap);
  return n < 0 ? 1 : 0;
}

#ifdef TARVO_TEST_HOOKS
// Turning capture on or off clears the text, so read it before switching off.
void JkPrintTestCapture(int on) {
  std::lock_guard<std::mutex> lock(gPrintMutex);
  gCapture = on != 0;
  gCaptured.clear();
}

const char* JkPrintTestOutput() {
  std::lock_guard<std::mutex> lock(gPrintMutex);
  return gCaptured.c_str();
}
#endif  // TARVO_TEST_HOOKS
