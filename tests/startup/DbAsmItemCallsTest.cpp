// Start-up's fills of the attribute-item, backup and animation hooks, and
// the row adapter through which the part attribute reads and writes items.
#include <gtest/gtest.h>

#include <cstdio>

#include "assembly/CdAnim.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdBackup.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartShellSlots.h"
#include "part/CdPartSlots.h"
#include "part/CdPartSvcSlots.h"
#include "assembly/DbAsmItemCalls.h"

namespace {

class AsmItemCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    part = JgCdPartCalls;
    svc = JgCdPartSvcCalls;
    shell = JgCdPartShellCalls;
    acc = JgCdPartAccCalls;
    targ = JgDbTargCalls;
    obj = JgDbObjCalls;
    create = JkDbBackupCreate;
    update = JkDbBackupUpdate;
    JgCdPartCalls = JsCdPartCalls{};
    DbAsmItemCallsInit();
  }
  void TearDown() override {
    JgCdPartCalls = part;
    JgCdPartSvcCalls = svc;
    JgCdPartShellCalls = shell;
    JgCdPartAccCalls = acc;
    JgDbTargCalls = targ;
    JgDbObjCalls = obj;
    JkDbBackupCreate = create;
    JkDbBackupUpdate = update;
  }
  JsCdPartCalls part{};
  JsCdPartSvcCalls svc{};
  JsCdPartShellCalls shell{};
  JsCdPartAccCalls acc{};
  JsDbTargCalls targ{};
  JsDbObjCalls obj{};
  int (*create)(int, int, JsObjHandle*) = nullptr;
  int (*update)(int, int) = nullptr;
};

}  // namespace

TEST_F(AsmItemCalls, TheHooksNameTheAssembliesOperations) {
  EXPECT_EQ(JkDbBackupCreate, &CdBackupCreate);
  EXPECT_EQ(JkDbBackupUpdate, &CdBackupUpdate);
  EXPECT_EQ(JgCdPartSvcCalls.backupRestore, &CdBackupRestore);
  EXPECT_EQ(JgCdPartShellCalls.backupFlag, &CdBackupFlag);
  EXPECT_EQ(JgCdPartCalls.atItemCreate, &CdAtItemCreate);
  EXPECT_NE(JgCdPartCalls.atItemGet, nullptr);
  EXPECT_NE(JgCdPartCalls.atItemSet, nullptr);
  EXPECT_EQ(JgDbObjCalls.animObjName, &CdAnimObjName);
  EXPECT_EQ(JgCdPartAccCalls.animLiteAct, &CdAnimLiteAct);
  EXPECT_EQ(JgDbTargCalls.liteAct[kDbTargAnim], &CdAnimLiteAct);
  EXPECT_EQ(JgDbTargCalls.actLyr[kDbTargAnim], &CdAnimActLyr);
  const JfDbTargTrav* t = JgDbTargCalls.trav[kDbTargAnim];
  EXPECT_EQ(t[kDbTravWire], &CdAnimTravWire);
  EXPECT_EQ(t[kDbTravViews], &CdAnimTravViews);
  EXPECT_EQ(t[kDbTravDim], &CdAnimTravDim);
  EXPECT_EQ(t[kDbTravLyr], &CdAnimTravLyr);
  EXPECT_EQ(t[kDbTravAssy], &CdAnimTravAssy);
}

TEST_F(AsmItemCalls, RowZeroIsTheItemsOwnValue) {
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  CdAtItemClassSetup();
  JsAtItemData d{};
  std::snprintf(d.key, sizeof(d.key), "%s", "Cost");
  d.number = 3.0;
  d.idx364 = -1;
  CdAtItemDataBytes(&d)[0] = kCdAtItemInt;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(JgCdPartCalls.atItemCreate(&d, &h), 0);
  d.number = 5.0;
  ASSERT_EQ(JgCdPartCalls.atItemSet(&h, 0, &d), 0);
  JsAtItemData out{};
  ASSERT_EQ(JgCdPartCalls.atItemGet(&h, 0, -1, &out), 0);
  EXPECT_STREQ(out.value, "5");
  EXPECT_EQ(out.idxItem, h.idx);
  JgOm = nullptr;
  OmDocFree(&doc);
}
