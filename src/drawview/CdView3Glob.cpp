// The drawing views' second-pass flag.
#include "drawview/CdView3Glob.h"

int JgCdViewGlobFlag = 0;

int CdViewGlobFlagSet(int value) {
  JgCdViewGlobFlag = value != 0 ? 1 : 0;
  return 0;
}
