// The display layers' alert file.
#include "gl/GlErr.h"

int GlDispErrID() {
  static const int base = [] {
    int b = 0;
    if (JkErrLoadFile("Disp.ALERT", &b) != 0) b = 0;
    return b;
  }();
  return base;
}
