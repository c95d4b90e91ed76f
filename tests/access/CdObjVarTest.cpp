// Object variables through method 27: the message sent, reads, writes,
// lists, the inactive and no-undo forms, and the small variable readers.
#include <gtest/gtest.h>

#include <cstdint>

#include "AccessFixture.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmUndo.h"
#include "common/DbMsg.h"

using namespace access_test;

class CdObjVar : public AccessTest {};

TEST_F(CdObjVar, ReadAndWriteSendTheAccessorMessageRecord) {
  int a = Add(kVarCls, VarRec{.v5 = 41});
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 0;
  ASSERT_EQ(CdObjVarGet(&h, 5, &out), 0);
  EXPECT_EQ(out, 41);
  int32_t value = 9;
  ASSERT_EQ(CdObjVarSet(&h, 5, &value), 0);
  ASSERT_EQ(seen.size(), 2u);

  struct Case {
    int32_t code;
    uintptr_t arg2;
  };
  const Case want[] = {{-5, reinterpret_cast<uintptr_t>(&out)}, {5, reinterpret_cast<uintptr_t>(&value)}};
  for (size_t i = 0; i < 2; ++i) {
    const JsObjMsg& m = seen[i].msg;
    EXPECT_EQ(seen[i].index, a);
    EXPECT_EQ(m.method, 27u);
    EXPECT_EQ(seen[i].code, want[i].code);
    EXPECT_NE(m.arg1, 0u);
    EXPECT_EQ(m.arg2, want[i].arg2);
    EXPECT_EQ(m.arg3, 0u);
    EXPECT_EQ(m.arg4, 0u);
    EXPECT_EQ(m.arg5, 0u);
    EXPECT_EQ(m.arg6, 0u);
    EXPECT_EQ(m.reserved0, 0);
    EXPECT_EQ(m.depth, 250);
    EXPECT_EQ(m.flag, 0);
    EXPECT_EQ(m.reserved1, 0);
    EXPECT_EQ(m.end, -1);
  }
  EXPECT_EQ(RecOf(a)->v5, 9);
}

TEST_F(CdObjVar, UnknownVariableGivesMinusOneAndLeavesTheOutput) {
  int a = Add(kVarCls);
  JsObjHandle h{a, nullptr, 0};
  for (int number : {99, 0}) {
    int32_t out = 777;
    EXPECT_EQ(CdObjVarGet(&h, number, &out), kCdObjVarNone) << number;
    EXPECT_EQ(out, 777) << number;
  }
  // Number 0 is still sent: the negated number is 0 already.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].code, 0);
  // A write of an unknown variable is the handler's 0.
  int32_t v = 1;
  EXPECT_EQ(CdObjVarSet(&h, 99, &v), 0);
}

TEST_F(CdObjVar, ReadsOfEachWidthReachTheCallersOutput) {
  int a = Add(kVarCls, VarRec{.appVersion = 2300, .tol = 0.25, .subPart = 1});
  JsObjHandle h{a, nullptr, 0};
  double tol = 0.0;
  ASSERT_EQ(CdObjVarGet(&h, 10, &tol), 0);
  EXPECT_EQ(tol, 0.25);
  int32_t version = 0;
  ASSERT_EQ(CdObjVarGetIdx(a, 103, &version), 0);
  EXPECT_EQ(version, 2300);
  uint8_t flag = 0;
  ASSERT_EQ(CdObjVarGet(&h, 180, &flag), 0);
  EXPECT_EQ(flag, 1);
}

TEST_F(CdObjVar, BadArgumentsAreRefusedWithoutSending) {
  int a = Add(kVarCls, VarRec{.v5 = 3});
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 5;
  const int32_t v = 8;
  JkErrTestClear();
  EXPECT_EQ(CdObjVarGet(&h, 5, nullptr), 1);
  EXPECT_EQ(CdObjVarGet(&h, -5, &out), 1);  // would be a write of out
  EXPECT_EQ(CdObjVarSet(&h, 5, nullptr), 1);
  EXPECT_EQ(CdObjVarSet(&h, -5, &v), 1);  // would be a read over v
  EXPECT_EQ(CdObjVarSet_NoUr(&h, 5, nullptr), 1);
  EXPECT_EQ(CdObjVarGet_Inactive(nullptr, 5, &out), 1);
  for (int index : {0, -1, -100}) {
    EXPECT_EQ(CdObjVarGetIdx(index, 5, &out), 1) << index;
    EXPECT_EQ(CdObjVarGetIdx_Inactive(index, 5, &out), 1) << index;
    JsObjHandle bad{index, nullptr, 0};
    EXPECT_EQ(CdObjVarGet_Inactive(&bad, 5, &out), 1) << index;
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(out, 5);
  EXPECT_EQ(RecOf(a)->v5, 3);
  // Each missing pointer is logged once as missing, each bad number or index
  // once as out of range.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2 + 3 * 3);
  // A null handle goes to the manager, which refuses it.
  EXPECT_EQ(CdObjVarGet(nullptr, 5, &out), 1);
  EXPECT_EQ(CdObjVarSet(nullptr, 5, &v), 1);
}

TEST_F(CdObjVar, SetIdxSendsIndexZeroToTheManager) {
  Add(kVarCls);
  const int32_t v = 4;
  JkErrTestClear();
  EXPECT_NE(CdObjVarSetIdx(0, 5, &v), 0);
  EXPECT_TRUE(OmLogged(kOmErrNoObject));  // the manager looked for object 0
  EXPECT_TRUE(seen.empty());
}

TEST_F(CdObjVar, StaleHandlePassesTheManagersStatusAndKeepsPresets) {
  int a = Add(kVarCls, VarRec{.v5 = 1, .appVersion = 7, .subPart = 1});
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);  // the header pointer goes stale below
  JsObjHandle del{a, nullptr, 0};
  ASSERT_EQ(OmDocObjDel(doc, bin, &del), 0);

  JsObjMsg probe;
  JsObjMsgInit(&probe, 27);
  int32_t code = -5;
  probe.arg1 = reinterpret_cast<uintptr_t>(&code);
  const int managers = OmDocObjMsgIdx(doc, bin, a, &probe);
  ASSERT_NE(managers, 0);

  int32_t out = 123;
  EXPECT_EQ(CdObjVarGet(&h, 5, &out), managers);
  EXPECT_EQ(out, 123);
  EXPECT_EQ(CdObjVarGetIdx(a, 5, &out), managers);
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 5, &out), managers);
  EXPECT_EQ(out, 123);
  const int32_t v = 2;
  EXPECT_EQ(CdObjVarSet(&h, 5, &v), managers);
  EXPECT_EQ(CdObjVarSetIdx(a, 5, &v), managers);
  JsObjHandle par{99, nullptr, 7};
  EXPECT_EQ(CdObjGetPar(&h, &par), managers);
  EXPECT_EQ(par.idx, -1);
  EXPECT_EQ(par.obj, nullptr);
  EXPECT_EQ(par.z, 0u);
  EXPECT_EQ(CdObjSubPart(&h), 0);
  EXPECT_EQ(CdObjAppVersion(&h), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_F(CdObjVar, HandlerStatusComesBackUnchanged) {
  int a = Add(kVarCls, VarRec{.failWith = 6});
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 11;
  EXPECT_EQ(CdObjVarGet(&h, 5, &out), 6);
  EXPECT_EQ(out, 11);
  const int32_t v = 1;
  EXPECT_EQ(CdObjVarSet(&h, 5, &v), 6);
  // A class without method 27: the manager's refusal.
  int b = Add(kBareCls);
  JsObjHandle hb{b, nullptr, 0};
  EXPECT_EQ(CdObjVarGet(&hb, 5, &out), 1);
  EXPECT_EQ(out, 11);
}

TEST_F(CdObjVar, SetListWritesInOrderAndStopsAtTheFirstFailure) {
  int a = Add(kVarCls);
  int b = Add(kVarCls, VarRec{.failWith = 3});
  int c = Add(kVarCls);
  const int32_t v = 55;
  EXPECT_EQ(CdObjVarSetList(0, nullptr, 5, &v), 0);
  EXPECT_EQ(CdObjVarSetList(-2, nullptr, 5, &v), 0);
  EXPECT_EQ(CdObjVarSetList(2, nullptr, 5, &v), 1);
  EXPECT_TRUE(seen.empty());

  const int failing[] = {a, b, c};
  EXPECT_EQ(CdObjVarSetList(3, failing, 5, &v), 1);
  EXPECT_EQ(RecOf(a)->v5, 55);  // the first keeps its new value
  EXPECT_EQ(RecOf(b)->v5, 0);
  EXPECT_EQ(RecOf(c)->v5, 0);  // never sent
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].index, a);
  EXPECT_EQ(seen[1].index, b);

  const int32_t w = 66;
  const int good[] = {c, a};
  EXPECT_EQ(CdObjVarSetList(2, good, 5, &w), 0);
  EXPECT_EQ(RecOf(a)->v5, 66);
  EXPECT_EQ(RecOf(c)->v5, 66);
  EXPECT_EQ(seen[2].index, c);
  EXPECT_EQ(seen[3].index, a);

  const int withZero[] = {a, 0, c};
  EXPECT_EQ(CdObjVarSetList(3, withZero, 5, &v), 1);
  EXPECT_EQ(RecOf(a)->v5, 55);
  EXPECT_EQ(RecOf(c)->v5, 66);
}

TEST_F(CdObjVar, InactiveReadReachesTheObjectAndSetsTheBitAgain) {
  int a = Add(kVarCls, VarRec{.v5 = 17, .failWith = 0});
  JsOmObj* head = HeadOf(a);
  ASSERT_NE(head, nullptr);
  head->flags |= 0x10;
  const uint8_t before = head->flags;
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 0;
  EXPECT_EQ(CdObjVarGet(&h, 5, &out), 1);  // the manager refuses an inactive object
  EXPECT_EQ(out, 0);

  ASSERT_EQ(CdObjVarGet_Inactive(&h, 5, &out), 0);
  EXPECT_EQ(out, 17);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].flags & 0x10, 0);  // clear while the handler ran
  EXPECT_EQ(HeadOf(a)->flags, before);

  out = 0;
  ASSERT_EQ(CdObjVarGetIdx_Inactive(a, 5, &out), 0);
  EXPECT_EQ(out, 17);
  EXPECT_EQ(HeadOf(a)->flags, before);

  // Failing paths: an unknown variable, a failing handler.
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 99, &out), kCdObjVarNone);
  EXPECT_EQ(HeadOf(a)->flags, before);
  RecOf(a)->failWith = 4;
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 5, &out), 4);
  EXPECT_EQ(HeadOf(a)->flags, before);
  EXPECT_EQ(CdObjVarGetIdx_Inactive(a, 5, &out), 4);
  EXPECT_EQ(HeadOf(a)->flags, before);
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 5, nullptr), 1);
  EXPECT_EQ(HeadOf(a)->flags, before);

  // An active object stays active.
  int b = Add(kVarCls, VarRec{.v5 = 2});
  ASSERT_EQ(CdObjVarGetIdx_Inactive(b, 5, &out), 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(HeadOf(b)->flags & 0x10, 0);
}

TEST_F(CdObjVar, InactiveReadSurvivesAHandlerThatMovesOrDeletesTheObject) {
  int a = Add(kChurnCls);
  HeadOf(a)->flags |= 0x10;
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 0;
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 5, &out), 0);
  EXPECT_EQ(HeadOf(a), nullptr);  // gone; nothing was written after it went
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].flags & 0x10, 0);
}

TEST_F(CdObjVar, NoUrWritesWithoutUndoAndRestoresTheSwitch) {
  int a = Add(kVarCls, VarRec{.v5 = 1});
  JsObjHandle h{a, nullptr, 0};
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);

  // Recorded write: a roll-back brings the old value back.
  int pos = OmXnOpCnt();
  const int32_t two = 2;
  ASSERT_EQ(CdObjVarSet(&h, 5, &two), 0);
  EXPECT_EQ(seen.back().undoOn, 1);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(RecOf(a)->v5, 1);

  // Unrecorded write: it survives the roll-back; the switch was off during
  // the call and is on again after it.
  ASSERT_EQ(OmXnStart(0), 0);
  pos = OmXnOpCnt();
  const int32_t three = 3;
  ASSERT_EQ(CdObjVarSet_NoUr(&h, 5, &three), 0);
  EXPECT_EQ(seen.back().undoOn, 0);
  EXPECT_EQ(doc->undoOn, 1);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(RecOf(a)->v5, 3);

  // Every failing path restores it too.
  RecOf(a)->failWith = 9;
  EXPECT_EQ(CdObjVarSet_NoUr(&h, 5, &three), 9);
  EXPECT_EQ(seen.back().undoOn, 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(CdObjVarSet_NoUr(&h, 5, nullptr), 1);
  EXPECT_EQ(doc->undoOn, 1);
  JsObjHandle gone{a + 40, nullptr, 0};
  EXPECT_EQ(CdObjVarSet_NoUr(&gone, 5, &three), 1);
  EXPECT_EQ(doc->undoOn, 1);
  // A switch that was off stays off.
  doc->undoOn = 0;
  RecOf(a)->failWith = 0;
  ASSERT_EQ(CdObjVarSet_NoUr(&h, 5, &two), 0);
  EXPECT_EQ(doc->undoOn, 0);
}

TEST_F(CdObjVar, WithoutACurrentDocumentEverythingFailsCleanly) {
  int a = Add(kVarCls, VarRec{.v5 = 5});
  JgOm = nullptr;
  JsObjHandle h{a, nullptr, 0};
  int32_t out = 8;
  const int32_t v = 1;
  EXPECT_EQ(CdObjVarGet(&h, 5, &out), 1);
  EXPECT_EQ(CdObjVarGet_Inactive(&h, 5, &out), 1);
  EXPECT_EQ(CdObjVarSet(&h, 5, &v), 1);
  EXPECT_EQ(CdObjVarSet_NoUr(&h, 5, &v), 1);
  const int list[] = {a};
  EXPECT_EQ(CdObjVarSetList(1, list, 5, &v), 1);
  EXPECT_EQ(CdObjSubPart(&h), 0);
  EXPECT_EQ(CdObjAppVersion(&h), 0);
  EXPECT_EQ(out, 8);
  JgOm = doc;
  EXPECT_EQ(RecOf(a)->v5, 5);
  EXPECT_TRUE(seen.empty());
}

TEST_F(CdObjVar, SetTolWritesVariableTenForEachObjectOfATraversal) {
  int field = -1;
  std::vector<int> members;
  for (int i = 0; i < 3; ++i) {
    JsObjHandle m{Add(kVarCls), nullptr, 0};
    members.push_back(m.idx);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &m, &field), 0);
  }
  double tol = 0.005;
  JsObjMsg trav;
  JsObjMsgInit(&trav, 11);
  trav.arg1 = reinterpret_cast<uintptr_t>(&tol);
  trav.arg2 = reinterpret_cast<uintptr_t>(&CdObjSetTol);
  ASSERT_EQ(OmDocGrpMsgIdx(doc, bin, field, &trav), 0);
  for (int i : members) EXPECT_EQ(RecOf(i)->tol, 0.005) << i;

  // A failing member stops the traversal with its status.
  RecOf(members[1])->failWith = 2;
  tol = 0.1;
  EXPECT_NE(OmDocGrpMsgIdx(doc, bin, field, &trav), 0);
  EXPECT_EQ(RecOf(members[0])->tol, 0.1);
  EXPECT_EQ(RecOf(members[2])->tol, 0.005);

  JsObjHandle h{members[0], nullptr, 0};
  EXPECT_EQ(CdObjSetTol(&h, nullptr), 1);
  JsObjMsg empty;
  JsObjMsgInit(&empty, 11);
  EXPECT_EQ(CdObjSetTol(&h, &empty), 1);  // no value to write
}

TEST_F(CdObjVar, SubPartIsTheByteOrZero) {
  int yes = Add(kVarCls, VarRec{.subPart = 1});
  int no = Add(kVarCls);
  int silent = Add(kSilentCls);
  int failing = Add(kVarCls, VarRec{.subPart = 1, .failWith = 5});
  JsObjHandle hy{yes, nullptr, 0};
  EXPECT_EQ(CdObjSubPart(&hy), 1);
  EXPECT_EQ(CdObjSubPartIdx(yes), 1);
  EXPECT_EQ(CdObjSubPartIdx(no), 0);
  EXPECT_EQ(CdObjSubPartIdx(silent), 0);   // no answer: the preset
  EXPECT_EQ(CdObjSubPartIdx(failing), 0);  // a failed read
  EXPECT_EQ(CdObjSubPartIdx(0), 0);
  EXPECT_EQ(seen.back().code, -180);
}

TEST_F(CdObjVar, AppVersionFallsBackToTheParent) {
  int part = Add(kVarCls, VarRec{.appVersion = 1900});
  int own = Add(kVarCls, VarRec{.appVersion = 2300, .parent = part});
  int child = Add(kVarCls, VarRec{.parent = part});
  int orphan = Add(kVarCls);
  int lostParent = Add(kVarCls, VarRec{.parent = orphan + 30});
  int bare = Add(kBareCls);
  struct Case {
    int index;
    int version;
  };
  for (Case c : {Case{own, 2300}, Case{child, 1900}, Case{orphan, 0}, Case{lostParent, 0}, Case{bare, 0}}) {
    JsObjHandle h{c.index, nullptr, 0};
    EXPECT_EQ(CdObjAppVersion(&h), c.version) << c.index;
  }
  // The parent is asked only when the object's own version is 0.
  seen.clear();
  JsObjHandle h{own, nullptr, 0};
  CdObjAppVersion(&h);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].code, -103);
}
