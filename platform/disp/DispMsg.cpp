// The display layer's message texts and the default screen-text size.
#include "disp/DispMsg.h"

#include "core/JkMsg.h"

int JgDefaultFontSize = 12;

int JkDispMsgID() {
  static int base = 0;
  if (base == 0) {
    int b = 0;
    if (JkMsgLoadFile("Disp.MSG", &b) == 0) base = b;
  }
  return base;
}
