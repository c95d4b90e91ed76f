// The assemblies' fills of the attribute-item, backup and animation hooks, with
// the adapter from the part attribute's item calls to the attribute items.
#include "assembly/DbAsmItemCalls.h"

#include "assembly/CdAnim.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartShellSlots.h"
#include "part/CdPartSlots.h"
#include "part/CdPartSvcSlots.h"

namespace {

// The part attribute reads and writes items by row: row 0 is the item's
// own value, a row of 1 or more the value of that part-state id. The
// owner is the attribute's business.
int ItemCfg(int row) { return row >= 1 ? row : -1; }
int AtItemGet(JsObjHandle* h, int row, int, JsCdAtItem* item) { return CdAtItemGet(h, ItemCfg(row), item); }
int AtItemSet(JsObjHandle* h, int row, const JsCdAtItem* item) { return CdAtItemSet(h, ItemCfg(row), item); }

}  // namespace

void DbAsmItemCallsInit() {
  DbHookFill(JgCdPartCalls.atItemCreate, CdAtItemCreate);
  DbHookFill(JgCdPartCalls.atItemGet, AtItemGet);
  DbHookFill(JgCdPartCalls.atItemSet, AtItemSet);
  DbHookFill(JgCdPartCalls.standardItemInit, CdPartAtStandardItemInit);
  DbHookFill(JkDbBackupCreate, CdBackupCreate);
  DbHookFill(JkDbBackupUpdate, CdBackupUpdate);
  DbHookFill(JgCdPartSvcCalls.backupRestore, CdBackupRestore);
  DbHookFill(JgCdPartShellCalls.backupFlag, CdBackupFlag);
  JfDbTargTrav* anim = JgDbTargCalls.trav[kDbTargAnim];
  DbHookFill(anim[kDbTravWire], CdAnimTravWire);
  DbHookFill(anim[kDbTravViews], CdAnimTravViews);
  DbHookFill(anim[kDbTravDim], CdAnimTravDim);
  DbHookFill(anim[kDbTravLyr], CdAnimTravLyr);
  DbHookFill(anim[kDbTravAssy], CdAnimTravAssy);
  DbHookFill(JgDbTargCalls.actLyr[kDbTargAnim], CdAnimActLyr);
  DbHookFill(JgDbTargCalls.liteAct[kDbTargAnim], CdAnimLiteAct);
  DbHookFill(JgDbObjCalls.animObjName, CdAnimObjName);
  DbHookFill(JgCdPartAccCalls.animLiteAct, CdAnimLiteAct);
}
