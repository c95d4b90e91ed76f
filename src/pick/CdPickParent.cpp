// The parent of a picked path, for the picking globals.
#include "pick/CdPickParent.h"

#include "pick/CdPickRec.h"

int CdPickParent(int count, const int* words) {
  JgChildOfTarg = 0;
  JgParentOfPick = -1;
  if (!words || count < 1) return 0;
  const int kind = words[0];
  if (kind == -1 && count == 2) {
    JgChildOfTarg = 1;
  } else if ((kind == -1 || kind == -2 || kind == -3) && count > 2) {
    JgParentOfPick = words[count - 2];
  }
  return 0;
}
