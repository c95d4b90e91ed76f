// The mesh block's display and pick handlers.
#include "block/CdBlockDisp.h"
#include "block/CdBlock.h"
#include "block/CdBlockInt.h"

#include "feature/CdObjGeneric.h"
#include "om/OmMethods.h"

void CdBlockDispSetup() {
  constexpr int c = kCdBlockClass;
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
}
