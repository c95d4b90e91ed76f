// The blocks' fills of the lower folders' hooks: the flexible test and the
// curves of block references for the sketches, the equation traversal of 2D
// blocks and the search for blocks with a pin for the object access layer,
// the ids of curves met through block references for the pick-path lists,
// the blank requests of the layers and the sketch dimensions, the pin picks
// drawn by the pick list's draw.
#include "block/BlockHooksFill.h"

#include "access/AccessHooks.h"
#include "block/CdBlkRef.h"
#include "block/CdBlank.h"
#include "block/CdBlock2d.h"
#include "block/CdBlock2dFlex.h"
#include "block/CdBlockPin.h"
#include "block/CdPinPickDraw.h"
#include "curvelist/CdPlist.h"
#include "common/DbHookFill.h"
#include "display/DisplayHooks.h"
#include "pick/PickHooks.h"
#include "sketch/CdProfGetCrvs.h"
#include "sketch/CdProfMsg.h"

void BlockHooksFill() {
  DbHookFill(JgCdProfCalls.block2dIsFlexible, CdBlock2dIsFlexible);
  DbHookFill(JgCdProfBlkCalls, JsCdProfBlkCalls{CdBlkRefGetCrvNum, CdBlkRefGetCrvs});
  DbHookFill(JgDbTargCalls.block2dTravEq, CdBlock2dTravEq);
  DbHookFill(JgDbTargCalls.blockHavePin, CdBlockHavePin);
  DbHookFill(JgCdPlistCalls.blkRefCrvEncodeUid, CdBlkRefCrvEncodeUid);
  DbHookFill(JgCdLayerCalls.blankAll, CdBlankAll);
  DbHookFill(JgCdProfCalls.blankDim, CdProfBlankDim);
  DbHookFill(JgCdPickListCalls.pinPickListDraw, CdPinPickListDraw);
  DbHookFill(JgCdPickListCalls.pinHiListDisp, CdPinPickHiListDisp);
  DbHookFill(JgCdPickListCalls.pinPreHiliDisp, CdPinPickPreHiliDisp);
}
