// Offering a group of an object's members to a pick pass: when the group is
// asked, and what becomes of a member's hit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickTravUtil.h"

namespace {

constexpr int kMember = 431;
constexpr int kOwner = 432;
// The one answer that is treated as a hit; another nonzero answer, such as 3, is handed on as it
// stands.
constexpr int kHit = 99999;
int gAnswer = 0;
std::vector<int> gAsked;
std::vector<int> gCalled;

int MemberPick(JsObjHandle* h, JsObjMsg*) {
  gAsked.push_back(h->idx);
  return gAnswer;
}
int Callback(JsObjHandle* h, void*) {
  gCalled.push_back(h->idx);
  // 6 differs from each answer the members give, so a status of 6 can only have come from here.
  return 6;
}

class PickTravUtil : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
    OmMethodSet(kMember, kOmMethodPick, MemberPick);
    owner = Add(kOwner);
    const int m1 = Add(kMember), m2 = Add(kMember);
    for (int m : {m1, m2}) {
      JsObjHandle o{-1, nullptr, 0}, mh{m, nullptr, 0};
      // group is -1 on the first pass, which makes the group and stores its index; the second pass
      // adds to it. Members are later asked in this order.
      ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &o, &mh, &group), 0);
    }
    members = {m1, m2};
    // Every class is admitted by table 1 at the start, and a test shuts one out by clearing its
    // byte.
    std::memset(tables[1], 1, sizeof tables[1]);
    ptrs[1] = tables[1];
    rec.classTables = ptrs;
    rec.test = Callback;
    JsObjMsgInit(&msg, kOmMethodPick);
    // The message carries only the address of rec, so a test may still change rec after SetUp.
    msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
    gAnswer = 0;
    gAsked.clear();
    gCalled.clear();
  }
  void TearDown() override {
    OmMethodSet(kMember, kOmMethodPick, static_cast<JfOmMethodFn>(nullptr));
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  int Add(int cls) {
    int rec4[4] = {};
    JsOmAddHead head = TestAddHead(rec4, sizeof rec4, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
  int owner = -1;
  int group = -1;
  std::vector<int> members;
  uint8_t tables[3][1024] = {};
  uint8_t* ptrs[3] = {nullptr, nullptr, nullptr};
  JsPickRec rec{};
  JsObjMsg msg{};
};

TEST_F(PickTravUtil, AHitMemberBecomesTheCallbacksAnswerForTheOwner) {
  gAnswer = kHit;
  JsObjHandle h{owner, nullptr, 0};
  int status = 0;
  EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, &status), 0);
  EXPECT_EQ(status, 6);
  // The first hit ends the walk, so the second member is not asked. The callback is then given the
  // owner and not the member that was hit.
  EXPECT_EQ(gAsked, std::vector<int>{members[0]});
  EXPECT_EQ(gCalled, std::vector<int>{owner});
}

TEST_F(PickTravUtil, AMissOrAnotherAnswerIsKept) {
  JsObjHandle h{owner, nullptr, 0};
  for (int answer : {0, 3}) {
    SCOPED_TRACE(answer);
    gAnswer = answer;
    gAsked.clear();
    int status = 0;
    EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, &status), 0);
    EXPECT_EQ(status, answer);
    // An answer of 0 lets the walk go on through both members, while 3 stops it at the first.
    EXPECT_EQ(gAsked, answer == 0 ? members : std::vector<int>{members[0]});
    EXPECT_TRUE(gCalled.empty());
  }
}

TEST_F(PickTravUtil, ACountingWindowPickKeepsTheHit) {
  gAnswer = kHit;
  rec.cntCheck = 1;
  JsObjHandle h{owner, nullptr, 0};
  for (int mode : {1, 2, 3}) {
    SCOPED_TRACE(mode);
    YeDispPubVars::get(nullptr)->pickMode = mode;
    gCalled.clear();
    int status = 0;
    EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, &status), 0);
    // With cntCheck set, modes 1 and 2 leave 99999 in the status and skip the callback. Mode 3 is
    // treated like an ordinary hit and gives 6.
    EXPECT_EQ(status, mode == 3 ? 6 : kHit);
    EXPECT_EQ(gCalled.size(), mode == 3 ? 1u : 0u);
  }
  // The display variables are shared between tests, so the mode is put back.
  YeDispPubVars::get(nullptr)->pickMode = 0;
}

TEST_F(PickTravUtil, NothingIsAskedForAStatusAlreadySetNoGroupOrAClassNotAdmitted) {
  gAnswer = kHit;
  JsObjHandle h{owner, nullptr, 0};
  // A status that is already nonzero is kept and the group is skipped, so one status can be passed
  // from group to group and the first answer holds.
  int status = 4;
  EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, &status), 0);
  EXPECT_EQ(status, 4);
  status = 0;
  // A group of 0 means the owner has none, which is no error.
  EXPECT_EQ(CdPickTravUtil(&h, &msg, 0, kMember, &status), 0);
  EXPECT_EQ(status, 0);
  // Clearing the class's byte shuts the members out before any of them gets the message.
  tables[1][kMember] = 0;
  EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, &status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(gAsked.empty());
  JkErrTestClear();
  // A null status is the one case here that is refused with 1 and logged.
  EXPECT_EQ(CdPickTravUtil(&h, &msg, group, kMember, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace
