// The sketches' fills of the object access layer's hooks and the object
// manager's: names, the 2D and 3D sketches' traversals, the attached data
// of a closing bin.
#include "sketch/SketchHooksFill.h"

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
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "om/OmGlobals.h"
#include "sketch/CdBinAttachData.h"
#include "sketch/CdProf.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"

using namespace Halvern::Tarvo::Db;

// Connects the sketches to the lower layers by storing their functions in hook variables, so that
// those layers can call sketch code without including it. The traversal table is indexed first by
// target kind, then by what is traversed, and a caller reaches the 2D or 3D version through the
// same lookup. 2D sketches supply nine traversals and a reference count; 3D sketches supply five,
// with no entry made here for text, rdText, blocks, equations or the count. The remaining hooks
// give object names and release attached data when a bin closes. A hook has to be filled before
// the first call that relies on it.
void SketchHooksFill() {
  DbHookFill(OmBinClosingFn, CdBinAttachDataDestroyCb);
  DbHookFill(JgDbObjCalls.profObjName, CdProfObjName);
  DbHookFill(JgDbObjCalls.prof3ObjName, CdProf3ObjName);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravGeom], CdProfTravGeom);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravCns], CdProfTravCons);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravDtm], CdProfTravDtm);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravDim], CdProfTravDim);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravText], CdProfTravText);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravRdText], CdProfTravRdTxt);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravRef], CdProfTravRef);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravBlk], CdProfTravBlk);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch][kDbTravEq], CdProfTravEq);
  DbHookFill(JgDbTargCalls.refCnt[kDbTargSketch], CdProfRefCnt);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch3][kDbTravGeom], CdProf3TravGeom);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch3][kDbTravCns], CdProf3TravCons);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch3][kDbTravDtm], CdProf3TravDtm);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch3][kDbTravDim], CdProf3TravDim);
  DbHookFill(JgDbTargCalls.trav[kDbTargSketch3][kDbTravRef], CdProf3TravRef);
}
