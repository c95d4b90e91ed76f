// The walk of a blank request through a part: its history (features answer
// through their sub-feature groups), shapes, faces, edges, annotations,
// dimensions, objects, entities, references, imported data, geometry and
// assembly, in that order.
#include "part/CdPartBlank.h"

#include "access/CdAsmCtx.h"
#include "access/IntScope.h"
#include "block/CdBlank.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "feature/CdFtr.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "part/CdPartTrav.h"
#include "settings/DbTravSwitches.h"

using Halvern::Tarvo::Db::IntScope;

namespace {

// The history with the features' blank handler replaced by their
// sub-feature walk and feature messages off; both put back after.
int History(JsObjHandle* part, JsObjMsg* msg) {
  JfOmMethodFn saved = nullptr;
  if (OmMethodUpdate(kCdClsFeature, kOmMethodBlank, CdFtrTravAuxFtr, &saved) != 0) return 1;
  int st = 1;
  try {
    IntScope off(JgFtrMsgOff, 1);
    st = CdPartTravHist(part, msg);
  } catch (...) {
    OmMethodUpdate(kCdClsFeature, kOmMethodBlank, saved, nullptr);
    throw;
  }
  OmMethodUpdate(kCdClsFeature, kOmMethodBlank, saved, nullptr);
  return st;
}

}  // namespace

int CdPartBlankTrav(JsObjHandle* part, JsObjMsg* msg, int mode) {
  if (!part || !msg) return DbErrLog(kDbErrNullArg, "CdPartBlankTrav");
  try {
    if (int st = History(part, msg)) return st;
    {
      IntScope iso(JgTravFaceIsoOnly, 1);
      if (int st = CdPartTravShapes(part, msg)) return st;
      if (mode == -2) {
        if (int st = CdPartTravFaces(part, msg)) return st;
      }
    }
    static int (*const walks[])(JsObjHandle*, JsObjMsg*) = {
        CdPartTravEdges,     CdPartTravAnno,   CdPartTravHistDim, CdPartTravHistObj,    CdPartTravExtraEnt,
        CdPartTravToolsDims, CdPartTravPMIEnt, CdPartTravRef,     CdPartTravKernelVisu, CdPartTravKernelPmi};
    for (auto walk : walks) {
      if (int st = walk(part, msg)) return st;
    }
    {
      IntScope off(JgFtrMsgOff, 1);
      if (int st = CdPartTravGeom(part, msg)) return st;
    }
    JK::AssyCtx::JkAssemCtxFork fork;
    return CdPartTravAssy(part, msg);
  } catch (...) {
    return DbErrCaught("CdPartBlankTrav");
  }
}
