// Start-up's fills of the attribute-item, backup and animation hooks, with
// the adapter from the part attribute's item calls to the attribute items.
#include "startup/DbAsmItemCalls.h"

#include "assembly/CdAnim.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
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
  JgCdPartCalls.atItemCreate = CdAtItemCreate;
  JgCdPartCalls.atItemGet = AtItemGet;
  JgCdPartCalls.atItemSet = AtItemSet;
  JkDbBackupCreate = CdBackupCreate;
  JkDbBackupUpdate = CdBackupUpdate;
  JgCdPartSvcCalls.backupRestore = CdBackupRestore;
  JgCdPartShellCalls.backupFlag = CdBackupFlag;
  JfDbTargTrav* anim = JgDbTargCalls.trav[kDbTargAnim];
  anim[kDbTravWire] = CdAnimTravWire;
  anim[kDbTravViews] = CdAnimTravViews;
  anim[kDbTravDim] = CdAnimTravDim;
  anim[kDbTravLyr] = CdAnimTravLyr;
  anim[kDbTravAssy] = CdAnimTravAssy;
  JgDbTargCalls.actLyr[kDbTargAnim] = CdAnimActLyr;
  JgDbTargCalls.liteAct[kDbTargAnim] = CdAnimLiteAct;
  JgDbObjCalls.animObjName = CdAnimObjName;
  JgCdPartAccCalls.animLiteAct = CdAnimLiteAct;
}
