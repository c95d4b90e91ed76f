// The assemblies' and configurations' fills of the hooks the object access
// layer and the display call.
#include "assembly/AssemblyHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "annot/CdDim.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAnim.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompMsg.h"
#include "assembly/CdRayPickTree.h"
#include "assembly/DbAsmItemCalls.h"
#include "assembly/DbPartAsmCalls.h"
#include "assembly/JkAssemCtxMove.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "curve/CdGeom.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curve/CdPntList.h"
#include "curve/CdPoint2.h"
#include "curve/CurveHooks.h"
#include "display/CdDraw.h"
#include "display/CdVuDispObj.h"
#include "display/DisplayHooks.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblPrint.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdBrepOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceOps.h"
#include "part/CdLoop.h"
#include "part/CdPartAcc.h"
#include "part/CdPartHist.h"
#include "part/CdPartName.h"
#include "part/CdPartShell.h"
#include "part/CdPartState.h"
#include "part/CdPartTrav.h"
#include "part/CdPedge.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/TtChkReport.h"
#include "pick/PickHooks.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "sketch/CdProf.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The flexible-component move along a picked path's standard form, pushed
// for the caller's draw: the matrices pushed, which the caller pops.
int CtxMovePush(const JsPickPath* path) {
  // A null path counts as nothing pushed, so the caller has nothing to pop.
  if (!path) return 0;
  // The move object lives only for this call. The number answered is therefore what the caller has
  // to go by when it pops the matrices after its draw.
  JK::AssyCtx::JkAssemCtxMove move(*path, 0, 0);
  move.DoPush();
  // Taken after DoPush, so that it counts the push just made.
  return move.pushCount();
}

}  // namespace

// The lower layers call through tables of function pointers and so need no knowledge of the
// assembly code. Two of the groups have their own init functions; the single entries are filled
// here. Each entry goes to a different slot, so the order of the five fills does not matter among
// themselves.
void AssemblyHooksFill() {
  DbPartAsmCallsInit();
  DbAsmItemCallsInit();
  DbHookFill(JgCdPickPathCalls.compGetRender, CdCompGetRender);
  DbHookFill(JgCdPickDataCalls.rayPickInit, CdRayPickInit);
  DbHookFill(JgCdLiteCalls.compMsgLink, CdCompMsgLink);
  DbHookFill(JgCdLiteCalls.animLiteGrp, CdAnimGrpMsgIdx);
  // CtxMovePush stands in for the move class here: the hook holds a plain function taking a path
  // and answering a count, which a class with a constructor and two calls cannot be.
  DbHookFill(JgCdPickDispCalls.ctxMovePush, CtxMovePush);
}
