// The blanking log.
#include "block/CdBlank.h"

int JgCdBlankLog = 1;
int JgCdPlayAuto = 0;
int JgPointThinKeep = 0;
int JgTravFaceIsoOnly = 0;

int CdBlankLog(int state, int* previous) {
  if (previous) *previous = JgCdBlankLog;
  JgCdBlankLog = state;
  return 0;
}
