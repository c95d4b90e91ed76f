// The document system's alert file.
#include "ds/DsErr.h"

int DsErrID() {
  static const int base = [] {
    int b = 0;
    if (JkErrLoadFile("Ds.ALERT", &b) != 0) b = 0;
    return b;
  }();
  return base;
}
