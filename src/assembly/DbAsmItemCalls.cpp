// The assemblies' fills of the backup and animation hooks.
#include "assembly/DbAsmItemCalls.h"

#include "assembly/CdAnim.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbHookFill.h"

// Points the backup and animation hooks at the assemblies' functions, so the layer below reaches
// them through its tables.
void DbAsmItemCallsInit() {
  DbHookFill(JkDbBackupCreate, CdBackupCreate);
  DbHookFill(JkDbBackupUpdate, CdBackupUpdate);
  // This points at the animation row of the table itself, so the five fills through it change
  // JgDbTargCalls directly.
  JfDbTargTrav* anim = JgDbTargCalls.trav[kDbTargAnim];
  DbHookFill(anim[kDbTravWire], CdAnimTravWire);
  DbHookFill(anim[kDbTravViews], CdAnimTravViews);
  DbHookFill(anim[kDbTravDim], CdAnimTravDim);
  DbHookFill(anim[kDbTravLyr], CdAnimTravLyr);
  DbHookFill(anim[kDbTravAssy], CdAnimTravAssy);
  DbHookFill(JgDbTargCalls.actLyr[kDbTargAnim], CdAnimActLyr);
  DbHookFill(JgDbTargCalls.liteAct[kDbTargAnim], CdAnimLiteAct);
  DbHookFill(JgDbObjCalls.animObjName, CdAnimObjName);
}
