// Message delivery: objects, parents, traversal, nets, net deletion.
#include <gtest/gtest.h>

#include "OmCoreFixture.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"

using namespace omcore;

namespace {
int Answer7(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = static_cast<Rec*>(h->obj->record)->a;
  return 0;
}
int Size0(JsObjHandle*, int* size) {
  *size = 8;
  return 0;
}
std::vector<int>* gSeen = nullptr;
int Count(JsObjHandle* h, JsObjMsg* m) {
  gSeen->push_back(h->idx);
  return static_cast<int>(h->idx) == static_cast<int>(m->arg1) ? -1 : 0;
}
int Forward5(JsObjHandle* h, JsObjMsg* m) { return OmNetMsgIdx(static_cast<Rec*>(h->obj->record)->a, m); }
int Delete22(JsObjHandle* h, JsObjMsg* m) {
  return OmDocObjDel(reinterpret_cast<JsObjDoc*>(m->arg3), reinterpret_cast<JsObjBin*>(m->arg4), h);
}
}  // namespace

class OmMsg : public OmCoreTest {
 protected:
  void SetUp() override {
    OmCoreTest::SetUp();
    OmMethodSet(kMsg, 7, Answer7);
    OmMethodSet(kMsg, 0, Size0);
    OmMethodSet(kNet, 5, Forward5);
    OmMethodSet(kDel, 22, Delete22);
    OmClassParentSet(kChild, kMsg);
    gSeen = &seen;
  }
  void TearDown() override {
    OmMethodSet(kMsg, 7, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kMsg, 0, static_cast<JfOmMethod0Fn>(nullptr));
    OmMethodSet(kNet, 5, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kDel, 22, static_cast<JfOmMethodFn>(nullptr));
    OmClassParentSet(kChild, -1);
    gSeen = nullptr;
    OmCoreTest::TearDown();
  }
  std::vector<int> seen;
};

TEST_F(OmMsg, DeliversToTheClassHandlerAndRefusesWhatItCannot) {
  int a = Add(kMsg, {42, 0, 0, 0});
  int out = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, 7);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, a, &m), 0);
  EXPECT_EQ(out, 42);
  // No handler for that method; no object; a method number beyond the table.
  JsObjMsg n;
  JsObjMsgInit(&n, 8);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, a, &n), 0);
  EXPECT_TRUE(Logged(kOmErrNoHandler));
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, a + 50, &m), 0);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, -1, &m), 0);
  JsObjMsg big;
  JsObjMsgInit(&big, 5000);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, a, &big), 0);
  // An inactive object gets nothing.
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->flags |= 0x10;
  EXPECT_NE(OmDocObjMsg(doc, bin, &h, &m), 0);
}

TEST_F(OmMsg, MethodZeroAnswersTheSizeWithOrWithoutAHandler) {
  int a = Add(kMsg, {});
  int b = Add(kRec, {});
  JsObjMsg m;
  JsObjMsgInit(&m, 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, a, &m), 0);
  EXPECT_EQ(m.method, 8u);
  JsObjMsgInit(&m, 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, b, &m), 0);
  EXPECT_EQ(m.method, sizeof(Rec));
}

TEST_F(OmMsg, InhGoesToTheParentClassAndInh2AlongTheChain) {
  int child = Add(kChild, {5, 0, 0, 0});
  int plain = Add(kRec, {});
  int out = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, 7);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  JsObjHandle hc{child, nullptr, 0}, hp{plain, nullptr, 0};
  EXPECT_NE(OmDocObjMsg(doc, bin, &hc, &m), 0);  // the child class has no method 7 itself
  ASSERT_EQ(OmDocObjMsgInh(doc, bin, &hc, &m), 0);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(OmDocObjMsgInh(doc, bin, &hp, &m), 0);  // no parent: nothing, 0
  // Inh2 also reaches the attached objects.
  int att = Add(kMsg, {9, 0, 0, 0});
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &hp, &att), 0);
  out = 0;
  ASSERT_EQ(OmDocObjMsgInh2(doc, bin, &hp, &m), 0);
  EXPECT_EQ(out, 9);
}

TEST_F(OmMsg, TraversalOverAGroupStopsOnNegative) {
  int field = -1;
  std::vector<int> mem;
  for (int i = 0; i < 5; ++i) {
    JsObjHandle h{Add(kRec, {}), nullptr, 0};
    mem.push_back(h.idx);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = static_cast<uintptr_t>(mem[2]);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  EXPECT_LT(OmDocGrpMsgIdx(doc, bin, field, &m), 0);
  EXPECT_EQ(seen, std::vector<int>(mem.begin(), mem.begin() + 3));
  seen.clear();
  m.arg1 = 0;
  EXPECT_EQ(OmDocGrpMsgIdx(doc, bin, field, &m), 0);
  EXPECT_EQ(seen, mem);
  seen.clear();
  EXPECT_EQ(OmGrpMsgIdx_Rev(field, &m), 0);
  EXPECT_EQ(seen, std::vector<int>(mem.rbegin(), mem.rend()));
  // A group below 1 sends nothing.
  seen.clear();
  EXPECT_EQ(OmDocGrpMsgIdx(doc, bin, -1, &m), 0);
  EXPECT_TRUE(seen.empty());
  // Method 11 without a callback is refused.
  JsObjMsg bad;
  JsObjMsgInit(&bad, 11);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, mem[0], &bad), 0);
}

TEST_F(OmMsg, NetReachesChainGroupAndForwardedObjectsOnce) {
  // a -> (method 5 forwards to) b -> forwards back to a; a has an attached c.
  int a = Add(kNet, {0, 0, 0, 0});
  int b = Add(kNet, {a, 0, 0, 0});
  RecOf(a)->a = b;
  int c = Add(kRec, {});
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ha, &c), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  ASSERT_EQ(OmNetMsgIdx(a, &m), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, c, b}));
  seen.clear();
  EXPECT_EQ(OmNetMsgIdx(0, &m), 0);
  EXPECT_TRUE(seen.empty());
  // A stop inside the net.
  m.arg1 = static_cast<uintptr_t>(c);
  EXPECT_LT(OmDocNetMsg(doc, bin, &ha, &m), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, c}));
}

TEST_F(OmMsg, NetDeleteUsesMethod22WhenRegisteredElseTheChain) {
  int owner = Add(kRec, {});
  int att1 = Add(kDel, {});
  int att2 = Add(kRec, {});
  JsObjHandle ho{owner, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att1), 0);
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att2), 0);
  int field = owner;
  ASSERT_EQ(OmDocNetDelIdx(doc, bin, &field, 0), 0);
  EXPECT_EQ(field, -1);
  for (int i : {owner, att1, att2}) EXPECT_EQ(OmBinObjClassIdx(bin, i), -1) << i;
  // A group head takes its members with it.
  JsObjHandle head{};
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  int f = head.idx;
  int m1 = Add(kRec, {});
  JsObjHandle h1{m1, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h1, &f), 0);
  ASSERT_EQ(OmDocNetDel(doc, bin, &head), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, m1), -1);
  JsObjHandle none{12345, nullptr, 0};
  EXPECT_NE(OmDocNetDel(doc, bin, &none), 0);
}

TEST_F(OmMsg, WholeBinTraversal) {
  int a = Add(kRec, {}), b = Add(kRec, {});
  ASSERT_EQ(OmBinTrav(&Count, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
  JsOmUidFind f{};
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hb), 0);
  f.uid = hb.obj->uid;
  f.index = -1;
  EXPECT_NE(OmBinTrav(&OmUidFindCb, &f, 0, 0, 0), 0);
  EXPECT_EQ(f.index, b);
}
