// The application base's alert file.
#include "base/BaseErr.h"

int ApBaseErrID() {
  // Loaded once; a missing file leaves the base at 0 and the errors are
  // still logged by number.
  static const int base = [] {
    int b = 0;
    if (JkErrLoadFile("Base.ALERT", &b) != 0) b = 0;
    return b;
  }();
  return base;
}
