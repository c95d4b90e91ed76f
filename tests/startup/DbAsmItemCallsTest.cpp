// Start-up's fills of the backup and animation hooks.
#include <gtest/gtest.h>

#include "assembly/CdAnim.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "assembly/DbAsmItemCalls.h"

namespace {

// Copies two process-wide hook tables and two function pointers, lets start-up fill them and puts
// the copies back afterwards, so later tests in the same process find the hooks as they were. The
// test compares the installed pointers with the addresses of the operations expected there and
// calls none of them.
class AsmItemCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    targ = JgDbTargCalls;
    obj = JgDbObjCalls;
    create = JkDbBackupCreate;
    update = JkDbBackupUpdate;
    // Comes after the four copies; run earlier, TearDown would put back the hooks installed here.
    DbAsmItemCallsInit();
  }
  void TearDown() override {
    JgDbTargCalls = targ;
    JgDbObjCalls = obj;
    JkDbBackupCreate = create;
    JkDbBackupUpdate = update;
  }
  JsDbTargCalls targ{};
  JsDbObjCalls obj{};
  int (*create)(int, int, JsObjHandle*) = nullptr;
  int (*update)(int, int) = nullptr;
};

}  // namespace

TEST_F(AsmItemCalls, TheHooksNameTheAssembliesOperations) {
  EXPECT_EQ(JkDbBackupCreate, &CdBackupCreate);
  EXPECT_EQ(JkDbBackupUpdate, &CdBackupUpdate);
  EXPECT_EQ(JgDbObjCalls.animObjName, &CdAnimObjName);
  EXPECT_EQ(JgDbTargCalls.liteAct[kDbTargAnim], &CdAnimLiteAct);
  EXPECT_EQ(JgDbTargCalls.actLyr[kDbTargAnim], &CdAnimActLyr);
  const JfDbTargTrav* t = JgDbTargCalls.trav[kDbTargAnim];
  EXPECT_EQ(t[kDbTravWire], &CdAnimTravWire);
  EXPECT_EQ(t[kDbTravViews], &CdAnimTravViews);
  EXPECT_EQ(t[kDbTravDim], &CdAnimTravDim);
  EXPECT_EQ(t[kDbTravLyr], &CdAnimTravLyr);
  EXPECT_EQ(t[kDbTravAssy], &CdAnimTravAssy);
}
