// The drawing views' second-pass flag and active view.
#include "drawview/CdView3Glob.h"

int JgCdViewGlobFlag = 0;
int JgView3ActIdx = -1;

int CdViewGlobFlagSet(int value) {
  JgCdViewGlobFlag = value != 0 ? 1 : 0;
  return 0;
}
