// The class filter of the feature list.
#include "feature/CdFtrList.h"

uint16_t JgFtrClass = 65535;

void CdFtrListClass(uint16_t cls) {
  switch (cls) {
    case 0:
    case 70:
    case 72:
    case 102:
    case 121:
    case 192: JgFtrClass = cls; break;
    default: JgFtrClass = 65535;
  }
}
