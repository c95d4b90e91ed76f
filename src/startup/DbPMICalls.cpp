// Start-up's fills of the manufacturing-information hooks: the target's
// manager for the manager's operations, and the part's calls into the
// manager (its creation and the walks over its views and members).
#include "startup/DbPMICalls.h"

#include "access/CdTarg.h"
#include "classes/CdPMIMgr.h"
#include "classes/CdPMISlots.h"
#include "common/DbMsg.h"
#include "part/CdPartAcc.h"
#include "part/CdPartSlots.h"
#include "part/CdPartSvcSlots.h"

namespace {

// The manager of the target part; none (-1, status 0) for no target or a
// target that is no part.
int TargMgr(int* index) {
  if (!index) return 1;
  *index = -1;
  if (!CdTargIsPart()) return 0;
  JsObjHandle part{CdTargIdx(), nullptr, 0};
  const int mgr = CdPartGetPMIMgr(&part);
  *index = mgr >= 1 ? mgr : -1;
  return 0;
}

int MgrCreate(JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPMIMgrCreate");
  int idx = -1;
  const int st = CdPMIMgrCreate(&idx);
  *out = JsObjHandle{idx, nullptr, 0};
  return st;
}

// The part walks the views (kind 2, the view mask) or the entities (kind
// 63, the type mask) of its manager; a manager below 1 is none here (the
// target's would be another part's).
int MgrTrav(int mgr, int kind, JsObjMsg* msg) {
  if (mgr < 1) return DbErrLog(kDbErrBadArg, "the PMI manager's members: no manager");
  JsObjHandle h{mgr, nullptr, 0};
  if (kind == kCdPmiKindViews) return CdPMIMgrTravViews(&h, kind, msg);
  if (kind == kCdPmiKindEntities) return CdPMIMgrTravEnts(&h, kind, msg);
  return DbErrLog(kDbErrBadArg, "the PMI manager's members: kind");
}

int TravDims(int mgr, JsObjMsg* msg) {
  if (mgr < 1) return DbErrLog(kDbErrBadArg, "the PMI manager's dimensions: no manager");
  JsObjHandle h{mgr, nullptr, 0};
  return CdPMIMgrTravDims(&h, msg);
}

int TravToolDims(int mgr, JsObjMsg* msg) {
  if (mgr < 1) return DbErrLog(kDbErrBadArg, "the PMI manager's tool dimensions: no manager");
  JsObjHandle h{mgr, nullptr, 0};
  return CdPMIMgrTravToolsDims(&h, msg);
}

}  // namespace

void DbPMICallsInit() {
  JgCdPMICalls.targMgr = TargMgr;
  JgCdPartCalls.pmiMgrCreate = MgrCreate;
  JgCdPartSvcCalls.pmiMgrTrav = MgrTrav;
  JgCdPartSvcCalls.pmiTravDims = TravDims;
  JgCdPartSvcCalls.pmiTravToolDims = TravToolDims;
}
