// The check error store and the check settings, with their reset.
#include "table/check/PuErr.h"

#include "table/check/PuTolSet.h"

PuErrStore PuErrors = {0, 0, nullptr};
int (*JgChkErrCb)(PuErrRec* rec) = nullptr;
int (*JgChkWorkingCb)(int percent) = nullptr;
int JgCheckLevel = 15;
double JgChkTolCvSame = -1.0;
double JgChkTolCvMin = -1.0;
double JgChkTolGap = -1.0;
int JgChkCvSample = 15;

int PuErrInit() {
  PuTolSet(0.0, 0.0, 0, 0.0);
  PuErrors.warnings = 0;
  PuErrors.errors = 0;
  JkListDel(&PuErrors.list);
  PuErrors.list = nullptr;
  return 0;
}
