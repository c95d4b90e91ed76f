// The part and brep objects' fills of the hooks lower folders call: faces,
// edges, loops, shells, the part's traversals, names and history, the
// check reporters, the pick lists' face edges and the manufacturing
// information's manager.
#include "part/PartHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "assembly/CdPartAsmAt.h"
#include "block/BlockHooks.h"
#include "common/DbCallbacks.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "curvelist/CdPlist.h"
#include "drawtable/DrawTableHooks.h"
#include "entity/EntityHooks.h"
#include "part/CdBrepOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceOps.h"
#include "part/CdLoop.h"
#include "pick/PickHooks.h"
#include "part/CdPartAcc.h"
#include "part/CdPartHist.h"
#include "part/CdPartName.h"
#include "part/CdPartShell.h"
#include "part/CdPartShellScan.h"
#include "part/CdPartSlots.h"
#include "part/CdPartState.h"
#include "curve/CurveHooks.h"
#include "part/CdEref.h"
#include "part/CdPartBlank.h"
#include "block/BlockHooks.h"
#include "part/CdPartTrav.h"
#include "part/CdPedge.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtRegen.h"
#include "part/CdTtToBrep.h"
#include "table/TableHooks.h"
#include "part/DbPMICalls.h"
#include "part/TtChkReport.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "display/DisplayHooks.h"
#include "input/InputHooks.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The edges of a face for the pick lists' boundary edges: the manager's
// list handed over as a count and its JkMemAlloc array.
int PlistFaceEdges(int face, int* count, int** edges) {
  // The error is logged under the name of the call made below, and neither output is written when
  // one of them is null.
  if (!count || !edges) return DbErrLog(kDbErrNullArg, "CdFaceEdges");
  JsOmList list{};
  // The list starts zeroed, so a call that fails without touching it hands over count 0 and a null
  // array. The outputs are set whatever the status, and the array is not freed here: from this
  // point it is the caller's.
  const int st = CdFaceEdges(face, &list);
  *count = list.count;
  *edges = list.array;
  return st;
}

// The loop order's edge tests (JgCdLoopOrderCalls): 1 when the edge has a
// single coedge, 1 when it borders the face.
int EdgeHasOnePedge(int edge) {
  // Starting at -1 keeps the answer 0 when the call reports success without giving an index; an
  // index counts from 1 up.
  int pedge = -1;
  return CdEdgeOnePedge(edge, &pedge) == 0 && pedge >= 1 ? 1 : 0;
}
int EdgeBordersFace(int edge, int face) {
  int pedge = -1;
  // The status is dropped on purpose of the test: only the index decides. A call that leaves it at
  // -1 therefore reads as "does not border", the same as a failed one.
  CdEdgeChkFace(edge, face, &pedge);
  return pedge >= 1 ? 1 : 0;
}

}  // namespace

// Each line sets a different slot, though a few functions serve more than one. Changing the
// parameters of such a function touches every table that holds it.
void PartHooksFill() {
  // The manager's function is local to its own source, so it is installed through this call
  // instead of a line below.
  DbPMICallsInit();
  DbHookFill(JkDbInqNrb, CdTtDbInqNrb);
  DbHookFill(JgCdTMapFaceCalls.tmapUpd, CdFaceTMapUpd);
  DbHookFill(JgCdTMapFaceCalls.texPairs, CdFaceInqTexPairs);
  DbHookFill(JgDbTargCalls.ttRegen, CdTtRegen);
  DbHookFill(JgDbDispPartCalls.faceIsPermaBlanked, CdFaceIsPermaBlanked);
  // The display and the input tables each keep their own slot for this question, so both have to
  // be filled.
  DbHookFill(JgDbDispPartCalls.faceInqShell, CdFaceInqShell);
  DbHookFill(JgDbInpPartCalls.faceInqShell, CdFaceInqShell);
  DbHookFill(JgCdLoopOrderCalls.getPedges, CdLoopGetPedges);
  DbHookFill(JgCdLoopOrderCalls.pedgeInqStart, CdPedgeInqStart);
  DbHookFill(JgCdLoopOrderCalls.cmpEntPnt2, CdLoopCmpEntPnt2);
  // The loop order wants a plain 1 or 0 for an edge, while the edge queries give a status and a
  // coedge index. The two local functions turn one into the other, and so stand here in place of
  // CdEdgeOnePedge and CdEdgeChkFace.
  DbHookFill(JgCdLoopOrderCalls.edgeOnePedge, EdgeHasOnePedge);
  DbHookFill(JgCdLoopOrderCalls.edgeChkFace, EdgeBordersFace);
  DbHookFill(JgDbInpPartCalls.edgeGetFace, CdEdgeGetFace);
  DbHookFill(JgDbFiltCalls.edgeGetFace, CdEdgeGetFace);
  DbHookFill(JgDbFiltCalls.edgeIsOpen, CdEdgeIsOpen);
  DbHookFill(JgDbObjCalls.brepFirstShellIdx, CdBrepFirstShellIdx);
  DbHookFill(JgDbObjCalls.partObjName, CdPartObjName);
  // The table is indexed by target kind first and by traversal kind second. Only the part's row is
  // filled here, one line for each traversal, so a further traversal kind for parts needs its own
  // line.
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], CdPartTravGeom);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravHist], CdPartTravHist);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravViews], CdPartTravViews);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravComp], CdPartTravComp);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravDtm], CdPartTravDtm);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravDim], CdPartTravDim);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravFaces], CdPartTravFaces);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravShells], CdPartTravShells);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravProf], CdPartTravProf);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravLyr], CdPartTravLyr);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravEq], CdPartTravEq);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravHistObj], CdPartTravHistObj);
  DbHookFill(JgDbTargCalls.trav[kDbTargPart][kDbTravAssy], CdPartTravAssy);
  // These three tables have the target kind as their sole index, since each holds one function for
  // a kind of target.
  DbHookFill(JgDbTargCalls.actLyr[kDbTargPart], CdPartActLyr);
  DbHookFill(JgDbTargCalls.refCnt[kDbTargPart], CdPartRefCnt);
  DbHookFill(JgDbTargCalls.liteAct[kDbTargPart], CdPartLiteAct);
  DbHookFill(JgDbDispPartCalls.shellSetGlob, CdShellSetGlob);
  DbHookFill(JgDbDispPartCalls.partShellCompScan, CdPartShellCompScan);
  DbHookFill(JgCdLiteCalls.partLiteGrp, CdPartLiteGrpMsg);
  DbHookFill(JgCdMatEvalCalls.erefCreate, CdErefCreate);
  DbHookFill(JgCdBlankCalls.partTrav, CdPartBlankTrav);
  DbHookFill(JgCdBlankCalls.asmOwnAtRebuild, CdAssemblyCtxNetRebuildAssOwnAt);
  DbHookFill(JgDbObjCalls.pentIsBackupIdx, CdPentIsBackupIdx);
  DbHookFill(JgDbObjCalls.pentTravFtr, CdPentTravFtr);
  DbHookFill(JgDbObjCalls.pentInvisibleData, CdPentInvisibleData);
  DbHookFill(JgCdCnsDrawCalls.pentIsRefDtm, CdPentIsRefDtm);
  DbHookFill(JgCdCns2PentCalls.isExtPent, CdIsPrfExtPent);
  // The whole record is replaced at once and its members are matched by position: index,
  // reference, count. The order here has to follow the declaration of JsTtChkCalls.
  DbHookFill(JgTtChkCalls, JsTtChkCalls{TtChkReportIdx, TtChkReportRef, CdObjCountErrPrint});
  DbHookFill(JgDbObjCalls.partGetAuxFtrIdx, CdPartGetAuxFtrIdx);
  DbHookFill(JgDbObjCalls.partIsAsm, CdPartIsAsm);
  DbHookFill(JgDbObjCalls.partHasFrozenBar, CdPartHasFrozenBar);
  DbHookFill(JgDbTargCalls.partKernelBrep, CdPartGetKernelBrep);
  // The pick lists take a count and an array, not a JsOmList, which is why the local function is
  // installed and not CdFaceEdges itself.
  DbHookFill(JgCdPlistCalls.faceEdges, PlistFaceEdges);
  // Matched by position as well. The profile traversal given here is the same function as in the
  // part's kDbTravProf slot, so both routes walk profiles alike.
  DbHookFill(JgCdBlockPartCalls, JsCdBlockPartCalls{CdPartTravProf, CdPartTravReplay});
}
