// The break-transform switch and update mode, library-wide.
#include "drawview/CdV3BrkTrans.h"

namespace {
int gBrkTrans = 0;     // 0/1
int gBrkTransUpd = 0;  // 0, 1 or 2
}  // namespace

int CdV3SetBrkTransFlag(int value) {
  gBrkTrans = value != 0 ? 1 : 0;
  return gBrkTrans;
}

int CdV3GetBrkTransFlag() { return gBrkTrans; }

int CdV3SetBrkTransUpdFlag(int value) {
  gBrkTransUpd = value >= 2 ? 2 : value != 0 ? 1 : 0;
  return gBrkTransUpd;
}

int CdV3GetBrkTransUpdFlag() { return gBrkTransUpd; }
