// History state accessors and the automatic backup hook.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AccessFixture.h"
#include "NamedClass.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdObjBackup.h"
#include "access/CdObjState.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmName.h"

namespace access_test {
namespace {

constexpr int kStateCls = 476;  // answers the state methods and records them
constexpr int kShellCls = 42;

struct Got {
  uint32_t method;
  int32_t word1;  // *arg1 when given (-99 none)
  uint8_t flag;
  int regenActive;
  int undoOn;
  int slot;
  uint8_t ctxFlag, ctxSkip;
};
std::vector<Got> gGot;
int32_t gVar29 = 0;

int StateMsg(JsObjHandle*, JsObjMsg* m) {
  Got g{m->method, -99, m->flag, JgCdRegenIsActive, JgOm->undoOn, JgOm->activeSlot, 0, 0};
  if (m->method == 39) {
    auto* c = reinterpret_cast<JsObjRegenCtx*>(m->arg1);
    g.ctxFlag = c->flag;
    g.ctxSkip = c->skipXform;
  } else if (m->arg1) {
    g.word1 = *reinterpret_cast<int32_t*>(m->arg1);
  }
  if (m->method == 121 && m->arg2) *reinterpret_cast<int32_t*>(m->arg2) = 7;
  if (m->method == 88 && m->arg2) *reinterpret_cast<uint8_t*>(m->arg2) = 3;
  if (m->method == 52 && m->arg2) *reinterpret_cast<uint32_t*>(m->arg2) = 41;
  gGot.push_back(g);
  return 0;
}

int ShellVar(JsObjHandle*, JsObjMsg* m) {
  const int32_t code = *reinterpret_cast<int32_t*>(m->arg1);
  if (code == 29) gVar29 = *reinterpret_cast<int32_t*>(m->arg2);
  return 0;
}

class ObjState : public StartedTest {
 protected:
  void SetUp() override {
    StartedTest::SetUp();
    gGot.clear();
    for (int method : {39, 49, 52, 55, 56, 58, 60, 88, 121}) OmMethodSet(kStateCls, method, StateMsg);
    OmMethodSet(kShellCls, 27, ShellVar);
  }
  void TearDown() override {
    for (int method : {39, 49, 52, 55, 56, 58, 60, 88, 121})
      OmMethodSet(kStateCls, method, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kShellCls, 27, static_cast<JfOmMethodFn>(nullptr));
    JkDbBackupCreate = nullptr;
    JkDbBackupUpdate = nullptr;
    JgOmAutoBackupOption = 0;
    JgTargObj = nullptr;
    StartedTest::TearDown();
  }
  int AddFlags(int cls, uint8_t backupFlags) {
    const int idx = Add(cls);
    HeadOf(idx)->backupFlags = backupFlags;
    return idx;
  }
};

TEST_F(ObjState, AccessorsSendTheirMethodsWithTheirWords) {
  const int o = Add(kStateCls);
  JsObjHandle h{o, nullptr, 0};
  EXPECT_EQ(CdObjSuppress(&h, 1), 0);
  uint8_t lock = 9;
  EXPECT_EQ(CdObjLockEditGet(&h, &lock), 0);
  EXPECT_EQ(lock, 3);
  EXPECT_EQ(CdObjLockEditSet(&h, 2), 0);
  EXPECT_EQ(CdObjIsFrozen(o), 7);
  EXPECT_EQ(CdObjFrozenSet(o, 1), 0);
  uint32_t stamp = 5;
  EXPECT_EQ(CdObjMsgIdxSend(o, &stamp), 0);
  EXPECT_EQ(stamp, 41u);
  ASSERT_EQ(gGot.size(), 6u);
  EXPECT_EQ(gGot[0].method, 56u);
  EXPECT_EQ(gGot[0].word1, 1);
  EXPECT_EQ(gGot[1].method, 88u);
  EXPECT_EQ(gGot[1].word1, -99);
  EXPECT_EQ(gGot[2].word1, 2);
  EXPECT_EQ(gGot[3].method, 121u);
  EXPECT_EQ(gGot[4].word1, 1);
  EXPECT_EQ(gGot[5].method, 52u);
  EXPECT_EQ(gGot[5].flag, 1);
  // Index forms below 1 send nothing.
  gGot.clear();
  EXPECT_EQ(CdObjIsFrozen(0), 0);
  EXPECT_EQ(CdObjFrozenSet(-2, 1), 0);
  EXPECT_EQ(CdObjRegenIdx(0), 0);
  EXPECT_TRUE(gGot.empty());
}

TEST_F(ObjState, RegenerationRaisesTheSwitchOnlyForTheFullForm) {
  const int o = Add(kStateCls);
  JsObjHandle h{o, nullptr, 0};
  JgCdRegenIsActive = 0;
  EXPECT_EQ(CdObjRegen2(&h, 5), 0);
  EXPECT_EQ(CdObjRegen_SkipXform(&h), 0);
  ASSERT_EQ(gGot.size(), 2u);
  EXPECT_EQ(gGot[0].regenActive, 1);
  EXPECT_EQ(gGot[0].ctxFlag, 5);
  EXPECT_EQ(gGot[0].ctxSkip, 0);
  EXPECT_EQ(gGot[1].regenActive, 0);
  EXPECT_EQ(gGot[1].ctxSkip, 1);
  EXPECT_EQ(JgCdRegenIsActive, 0);
}

TEST_F(ObjState, LabelConversionKeepsOrSwitchesTheSlotAndRestoresIt) {
  const int o = Add(kStateCls);
  ASSERT_EQ(OmBinSetTarget("state-slot2", 2, 0), 0);
  JsObjBin* other = doc->activeBin;
  VarRec r;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(kStateCls), 0));
  int same = -1;
  ASSERT_EQ(OmDocObjAdd(doc, other, &head, &same), 0);
  ASSERT_EQ(same, o);  // the same index names an object in both bins
  ASSERT_EQ(OmBinSetActive(0), 0);
  doc->undoOn = 1;
  EXPECT_EQ(CdObjCvtLbl(o, -1, 0, 0), 0);
  ASSERT_EQ(gGot.size(), 1u);
  EXPECT_EQ(gGot[0].method, 49u);
  EXPECT_EQ(gGot[0].word1, 1);
  EXPECT_EQ(gGot[0].slot, 0);
  EXPECT_EQ(gGot[0].undoOn, 1);
  EXPECT_EQ(CdObjCvtLbl(o, 2, 1, 1), 0);
  ASSERT_EQ(gGot.size(), 2u);
  EXPECT_EQ(gGot[1].word1, 0);
  EXPECT_EQ(gGot[1].slot, 2);
  EXPECT_EQ(gGot[1].undoOn, 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->undoOn, 1);
  doc->undoOn = 0;
  OmBinUnMap(other);
}

TEST_F(ObjState, ANewerObjectIsReportedOncePerFile) {
  JsTargObj targ{};
  std::strcpy(targ.rootName, "Bracket");
  targ.handle = JsObjHandle{-1, nullptr, 0};
  targ.cls = kCdTargNoClass;
  JgTargObj = &targ;
  // Object 4 of slot 0 holds the list of files already reported.
  for (int i = 1; i < 4; ++i) Add(kBareCls);
  int list = -1;
  ASSERT_EQ(OmDocNameListCreate(doc, bin, 0, -1, 8, &list), 0);
  ASSERT_EQ(list, 4);
  VarRec same;
  same.appVersion = JgCadVersion;
  VarRec newer;
  newer.appVersion = JgCadVersion + 100;
  JsObjHandle hs{Add(kVarCls, same), nullptr, 0};
  JsObjHandle hn{Add(kVarCls, newer), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdObjVersionCheck(&hs), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdObjVersionCheck(&hn), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNewerVersion), 1);
  EXPECT_EQ(CdObjVersionCheck(&hn), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNewerVersion), 1);
  JkErrLogEntry e;
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  const std::string text = e.text;
  EXPECT_NE(text.find("Bracket"), std::string::npos) << text;
  EXPECT_NE(text.find(std::to_string((JgCadVersion + 100) / 100)), std::string::npos) << text;
}

TEST_F(ObjState, TheAutoBackupTestReadsTheBackupFlags) {
  const struct {
    uint8_t flags;
    int backup, attach;
  } cases[] = {{0x81, 1, 0}, {0x02, 0, 0}, {0x10, 1, 1}, {0x20, 1, 0}, {0x80, 1, 0}, {0x00, 0, 0}};
  for (const auto& c : cases) {
    const int o = AddFlags(kBareCls, c.flags);
    EXPECT_EQ(CdObjIsAutoBackupIdx(o), c.backup) << int(c.flags);
    EXPECT_EQ(CdObjIsAutoAttachIdx(o), c.attach) << int(c.flags);
  }
  EXPECT_EQ(CdObjIsAutoAttachIdx(9999), 0);
  EXPECT_EQ(CdObjIsAutoBackupIdx(9999), 0);
  const int plain = AddFlags(kBareCls, 0);
  JsObjHandle hp{plain, nullptr, 0};
  EXPECT_EQ(CdObjAnyAutoBackup(&hp), 0);
  HeadOf(plain)->backupFlags = 0x01;
  EXPECT_EQ(CdObjAnyAutoBackup(&hp), 1);
}

int gCreated[2] = {0, 0};
int gCreateAnswer = 0;
int FakeCreate(int index, int source, JsObjHandle*) {
  gCreated[0] = index;
  gCreated[1] = source;
  return gCreateAnswer;
}

// A bin in slot 3 for the copies (slot 0 active again), with the fake
// entry maker answering answer.
JsObjBin* BackupBin(const char* name, int answer) {
  if (OmBinSetTarget(name, 3, 0) != 0) return nullptr;
  JsObjBin* backup = JgOm->activeBin;
  if (OmBinSetActive(0) != 0) return nullptr;
  JkDbBackupCreate = FakeCreate;
  gCreateAnswer = answer;
  return backup;
}

TEST_F(ObjState, ModeZeroCopiesAnEligibleShellIntoTheBackupBin) {
  JsObjBin* backup = BackupBin("state-backup", 0);
  ASSERT_NE(backup, nullptr);
  const int done = AddFlags(kShellCls, 0x03);
  JsObjHandle hd{done, nullptr, 0};
  EXPECT_EQ(CdObjAutoBackup(0, backup, 0, &hd), 0);
  const int shell = AddFlags(kShellCls, 0x01 | 0x08);
  HeadOf(shell)->flags |= 0x40;
  JsObjHandle hs{shell, nullptr, 0};
  gVar29 = 0;
  EXPECT_EQ(CdObjAutoBackup(0, backup, 0, &hs), 99);
  EXPECT_EQ(gCreated[1], shell);
  JsObjHandle copy{gCreated[0], nullptr, 0};
  ASSERT_EQ(OmUpdHandle_Bin(backup, &copy), 0);
  EXPECT_EQ(copy.obj->backupFlags, 0x01 | 0x02 | 0x04 | 0x08);
  EXPECT_EQ(copy.obj->flags & 0xC0, 0x40);
  EXPECT_EQ(gVar29, -1);
  EXPECT_NE(HeadOf(shell)->backupFlags & kOmBackupDone, 0);
  OmBinUnMap(backup);
}

TEST_F(ObjState, AFailedLinkDeletesTheCopy) {
  JsObjBin* backup = BackupBin("state-backup2", 5);
  ASSERT_NE(backup, nullptr);
  const int face = AddFlags(43, 0x01);
  JsObjHandle hf{face, nullptr, 0};
  EXPECT_EQ(CdObjAutoBackup(0, backup, 0, &hf), 5);
  JsObjHandle copy{gCreated[0], nullptr, 0};
  EXPECT_EQ(OmUpdHandle_Bin(backup, &copy), 1);
  EXPECT_EQ(HeadOf(face)->backupFlags & kOmBackupDone, 0);
  // Without the assembly subsystem's entries there is no backup to make.
  JkDbBackupCreate = nullptr;
  EXPECT_EQ(CdObjAutoBackup(1, backup, 0, &hf), 1);
  OmBinUnMap(backup);
}

TEST_F(ObjState, TheBackupOptionFiltersFirst) {
  JkDbBackupCreate = FakeCreate;
  gCreateAnswer = 0;
  const int o = AddFlags(kBareCls, 0x01);
  JsObjHandle h{o, nullptr, 0};
  for (signed char option : {1, 2, -1}) {
    JgOmAutoBackupOption = option;
    EXPECT_EQ(CdObjAutoBackup(1, nullptr, 0, &h), 0) << int(option);
  }
  JgOmAutoBackupOption = 3;
  EXPECT_EQ(CdObjAutoBackup(1, nullptr, 0, &h), 0);  // below 0x80
  HeadOf(o)->backupFlags = 0x81;
  EXPECT_EQ(CdObjAutoBackup(1, nullptr, 0, &h), 99);
  JgOmAutoBackupOption = 0;
  HeadOf(o)->backupFlags = 0x01 | 0x04;
  EXPECT_EQ(CdObjAutoBackup(1, nullptr, 0, &h), 0);
}

}  // namespace
}  // namespace access_test
