// The blocks' fills of the lower folders' hooks: the flexible test and the
// curves of block references for the sketches, the equation traversal of 2D
// blocks and the search for blocks with a pin for the object access layer.
#include "block/BlockHooksFill.h"

#include "access/AccessHooks.h"
#include "block/CdBlkRef.h"
#include "block/CdBlock2d.h"
#include "block/CdBlockPin.h"
#include "common/DbHookFill.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CdProfMsg.h"

void BlockHooksFill() {
  DbHookFill(JgCdProfCalls.block2dIsFlexible, CdBlock2dIsFlexible);
  DbHookFill(JgCdProfBlkCalls, JsCdProfBlkCalls{CdBlkRefGetCrvNum, CdBlkRefGetCrvs});
  DbHookFill(JgDbTargCalls.block2dTravEq, CdBlock2dTravEq);
  DbHookFill(JgDbTargCalls.blockHavePin, CdBlockHavePin);
}
