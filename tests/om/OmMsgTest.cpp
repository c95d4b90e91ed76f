// Message delivery: objects, parents, traversal, nets, net deletion.
#include <gtest/gtest.h>

#include <vector>

#include "OmCoreFixture.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace omcore;

namespace {
// The message's arg2 carries the address of an int owned by the sender, and the first field of the
// object's record is written there. Each message of method 7 that reaches this handler must
// therefore have arg2 pointing at an int that outlives the send.
int Answer7(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = static_cast<Rec*>(h->obj->record)->a;
  return 0;
}
// Method 0 has its own handler shape: it gets an int to fill, not the message. The fixed 8 lets a
// test see that the handler's answer ends up in the message's method field.
int Size0(JsObjHandle*, int* size) {
  *size = 8;
  return 0;
}
// Handlers are plain functions and cannot capture, so Count finds the running test's vector
// through this pointer. It is non-null only between SetUp and TearDown.
std::vector<int>* gSeen = nullptr;
// Logs the object first and only then decides, so the object that stops a walk is still in the
// log. The stop is -1 at the index held in arg1; with arg1 at an index that is not visited, the
// walk runs to its end.
int Count(JsObjHandle* h, JsObjMsg* m) {
  gSeen->push_back(h->idx);
  return static_cast<int>(h->idx) == static_cast<int>(m->arg1) ? -1 : 0;
}
// Passes the same message on to the net of the object whose index is in field a. A record with a =
// 0 forwards to index 0, which sends nothing and answers 0.
int Forward5(JsObjHandle* h, JsObjMsg* m) { return OmNetMsgIdx(static_cast<Rec*>(h->obj->record)->a, m); }
// The document and the bin travel as integers in arg3 and arg4. Only the object itself is deleted
// here; its dependents are left to the net delete that sends method 22.
int Delete22(JsObjHandle* h, JsObjMsg* m) {
  return OmDocObjDel(reinterpret_cast<JsObjDoc*>(m->arg3), reinterpret_cast<JsObjBin*>(m->arg4), h);
}
}  // namespace

// The handlers are registered per class and method, outside the fixture object, so TearDown must
// undo each registration or it would still be there for later tests. kChild gets kMsg as its
// parent but no handler of its own, which is what separates a direct send from an inherited one.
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
    // The casts choose between the two handler types OmMethodSet takes; a bare nullptr would fit
    // both. Setting null removes the handler.
    OmMethodSet(kMsg, 7, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kMsg, 0, static_cast<JfOmMethod0Fn>(nullptr));
    OmMethodSet(kNet, 5, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kDel, 22, static_cast<JfOmMethodFn>(nullptr));
    // A parent of -1 means the class has none.
    OmClassParentSet(kChild, -1);
    // The vector is a member of this fixture, so the pointer is dropped before the vector goes
    // away.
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
  // Neither an index where nothing was added nor a negative one can be delivered to, although m
  // itself is a message the class handles.
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, a + 50, &m), 0);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, -1, &m), 0);
  JsObjMsg big;
  JsObjMsgInit(&big, 5000);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, a, &big), 0);
  // An inactive object gets nothing.
  JsObjHandle h{a, nullptr, 0};
  // The handle starts with a null obj; the update fills it, and only then can the flags be
  // reached.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->flags |= 0x10;
  EXPECT_EQ(OmDocObjMsg(doc, bin, &h, &m), 1);
}

TEST_F(OmMsg, MethodZeroAnswersTheSizeWithOrWithoutAHandler) {
  int a = Add(kMsg, {});
  int b = Add(kRec, {});
  JsObjMsg m;
  JsObjMsgInit(&m, 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, a, &m), 0);
  EXPECT_EQ(m.method, 8u);
  // The size was written over the method field, which now holds 8. Without a new init the second
  // send would go out as method 8 instead of method 0.
  JsObjMsgInit(&m, 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, b, &m), 0);
  // kRec has no method 0 handler, so the answer is the size of the stored record.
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
  EXPECT_EQ(OmDocObjMsg(doc, bin, &hc, &m), 1);  // the child class has no method 7 itself
  // The parent's Answer7 runs with the child's own handle, so it reads 5 from the child's record.
  ASSERT_EQ(OmDocObjMsgInh(doc, bin, &hc, &m), 0);
  EXPECT_EQ(out, 5);
  EXPECT_EQ(OmDocObjMsgInh(doc, bin, &hp, &m), 0);  // no parent: nothing, 0
  // Inh2 also reaches the attached objects.
  int att = Add(kMsg, {9, 0, 0, 0});
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &hp, &att), 0);
  // Cleared so that the 9 can only come from the attached object.
  out = 0;
  // The plain object has neither a handler nor a parent class, yet the walk goes on to att, whose
  // Answer7 writes 9.
  ASSERT_EQ(OmDocObjMsgInh2(doc, bin, &hp, &m), 0);
  EXPECT_EQ(out, 9);
}

TEST_F(OmMsg, TraversalOverAGroupStopsOnNegative) {
  // Starting at -1 makes the first add create a group and store its index here; the later adds
  // then join that same group.
  int field = -1;
  std::vector<int> mem;
  for (int i = 0; i < 5; ++i) {
    JsObjHandle h{Add(kRec, {}), nullptr, 0};
    mem.push_back(h.idx);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjMsg m;
  // Method 11 runs the callback whose address is in arg2 on each object reached, so the classes
  // need no handler for it.
  JsObjMsgInit(&m, 11);
  m.arg1 = static_cast<uintptr_t>(mem[2]);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  EXPECT_LT(OmDocGrpMsgIdx(doc, bin, field, &m), 0);
  // mem[2] is the third member: it is logged, answers -1, and the walk ends with three entries.
  EXPECT_EQ(seen, std::vector<int>(mem.begin(), mem.begin() + 3));
  seen.clear();
  m.arg1 = 0;
  EXPECT_EQ(OmDocGrpMsgIdx(doc, bin, field, &m), 0);
  EXPECT_EQ(seen, mem);
  seen.clear();
  // The reverse walk takes just the group index and visits the last member first.
  EXPECT_EQ(OmGrpMsgIdx_Rev(field, &m), 0);
  EXPECT_EQ(seen, std::vector<int>(mem.rbegin(), mem.rend()));
  // A group below 1 sends nothing.
  seen.clear();
  EXPECT_EQ(OmDocGrpMsgIdx(doc, bin, -1, &m), 0);
  EXPECT_TRUE(seen.empty());
  // Method 11 without a callback is refused.
  JsObjMsg bad;
  // After the init arg2 is left unset, so there is no function to call.
  JsObjMsgInit(&bad, 11);
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, mem[0], &bad), 0);
}

TEST_F(OmMsg, NetReachesChainGroupAndForwardedObjectsOnce) {
  // a -> (method 5 forwards to) b -> forwards back to a; a has an attached c.
  int a = Add(kNet, {0, 0, 0, 0});
  int b = Add(kNet, {a, 0, 0, 0});
  // The index of b is not known when a is created, so the loop is closed afterwards through the
  // record.
  RecOf(a)->a = b;
  int c = Add(kRec, {});
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ha, &c), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  ASSERT_EQ(OmNetMsgIdx(a, &m), 0);
  // The attached c comes before the forwarded b. When b forwards back to a, a has already been
  // reached, so nothing is sent a second time and the loop ends.
  EXPECT_EQ(seen, (std::vector<int>{a, c, b}));
  seen.clear();
  EXPECT_EQ(OmNetMsgIdx(0, &m), 0);
  EXPECT_TRUE(seen.empty());
  // A stop inside the net.
  m.arg1 = static_cast<uintptr_t>(c);
  // The attached objects are walked before the forward, so a stop at c leaves b unvisited.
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
  // The call writes -1 through this pointer once the object is gone, so it gets a copy and owner
  // keeps the index for the checks below.
  int field = owner;
  ASSERT_EQ(OmDocNetDelIdx(doc, bin, &field, 0), 0);
  EXPECT_EQ(field, -1);
  // A class index of -1 shows that no object is left there. att1 goes through Delete22, while
  // owner and att2 have no method 22 and are deleted directly.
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
  EXPECT_EQ(OmDocNetDel(doc, bin, &none), 1);
}

TEST_F(OmMsg, WholeBinTraversal) {
  int a = Add(kRec, {}), b = Add(kRec, {});
  // The second argument is data for the callback: nothing for Count, the search record for the uid
  // lookup below.
  ASSERT_EQ(OmBinTrav(&Count, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
  JsOmUidFind f{};
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hb), 0);
  f.uid = hb.obj->uid;
  f.index = -1;
  // A non-zero result means found here: the callback ends the walk at the match, after putting the
  // index into f.
  EXPECT_NE(OmBinTrav(&OmUidFindCb, &f, 0, 0, 0), 0);
  EXPECT_EQ(f.index, b);
}

TEST_F(OmMsg, GroupFormsSkipAClassAndNameTheGroupByHandle) {
  int field = -1;
  std::vector<int> mem;
  for (int cls : {kRec, kMsg, kRec, kMsg}) {
    JsObjHandle h{Add(cls, {}), nullptr, 0};
    mem.push_back(h.idx);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  JsObjHandle g{field, nullptr, 0};
  ASSERT_EQ(OmDocGrpMsg(doc, bin, &g, &m), 0);
  EXPECT_EQ(seen, mem);
  seen.clear();
  // The classes alternate kRec, kMsg, kRec, kMsg, so leaving out kMsg keeps positions 0 and 2.
  ASSERT_EQ(OmGrpMsgIgnore(&g, &m, kMsg), 0);
  EXPECT_EQ(seen, (std::vector<int>{mem[0], mem[2]}));
  // A missing group handle is an error, unlike the index form, where a group below 1 is simply
  // empty and answers 0.
  EXPECT_EQ(OmDocGrpMsg(doc, bin, nullptr, &m), 1);
  EXPECT_EQ(OmGrpMsgIgnore(nullptr, &m, kMsg), 1);
  // Members without the handler are passed over.
  int out = 0;
  JsObjMsg q;
  JsObjMsgInit(&q, 7);
  q.arg2 = reinterpret_cast<uintptr_t>(&out);
  // mem[1] and mem[3] both have method 7. The first writes its 0 and the last one overwrites it
  // with 33.
  RecOf(mem[3])->a = 33;
  ASSERT_EQ(OmDocGrpMsg(doc, bin, &g, &q), 0);
  EXPECT_EQ(out, 33);
}

TEST_F(OmMsg, IndexListMessagesReachEveryEntryAndItsNet) {
  int a = Add(kRec, {}), b = Add(kRec, {}), att = Add(kRec, {});
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &hb, &att), 0);
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(8, 3, &list), 0);  // entry 2 stays empty
  JsObjHandle lh{list, nullptr, 0};
  // Positions count from 1, so entries 1 and 3 are filled and the walks below must step over the
  // gap.
  ASSERT_EQ(OmIdxListSet(&lh, a, 1, 2), 0);
  ASSERT_EQ(OmIdxListSet(&lh, b, 3, 2), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  ASSERT_EQ(OmIdxListMsg(list, &m), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
  seen.clear();
  ASSERT_EQ(OmIdxListMsg(&lh, &m), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
  seen.clear();
  // The net form also follows what hangs on each entry, so att shows up right after b. A null
  // callback means the message itself is delivered.
  ASSERT_EQ(OmIdxListNetMsg(list, &m, nullptr), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b, att}));
  seen.clear();
  // With a callback, the callback sees every object reached instead.
  JsObjMsg q;
  JsObjMsgInit(&q, 7);
  q.arg1 = static_cast<uintptr_t>(att);  // Count stops there
  EXPECT_LT(OmIdxListNetMsg(&lh, &q, &Count), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b, att}));
  EXPECT_EQ(q.method, 7u);            // the caller's record is left as it was
  EXPECT_NE(OmIdxListMsg(a, &m), 0);  // not a list
  EXPECT_NE(OmIdxListNetMsg(static_cast<JsObjHandle*>(nullptr), &m, nullptr), 0);
}

TEST_F(OmMsg, BinMessageGoesToTheActiveOrTheTargetBin) {
  int a = Add(kMsg, {1, 0, 0, 0});
  int b = Add(kRec, {});
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  ASSERT_EQ(OmBinMsg(&m, 0, 0), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
  // Objects without the handler are passed over.
  int out = 0;
  JsObjMsg q;
  JsObjMsgInit(&q, 7);
  q.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmBinMsg(&q, 0, 0), 0);
  EXPECT_EQ(out, 1);
  // target 1: the target's bin (slot 4).
  ASSERT_EQ(OmBinSetTarget("om-bin-msg", 4, 0), 0);
  int t = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&t), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  seen.clear();
  ASSERT_EQ(OmBinMsg(&m, 0, 1), 0);
  EXPECT_EQ(seen, std::vector<int>{t});
  JsObjBin* tb = OmBinPtr("om-bin-msg");
  // Closes the named bin so that it does not stay open after the test.
  OmBinUnMap(tb);
  EXPECT_EQ(OmBinMsg(nullptr, 0, 0), 1);
}

TEST_F(OmMsg, NameMessageReachesTheNamedObjectsNet) {
  int a = Add(kRec, {}), att = Add(kRec, {});
  JsObjHandle ha{a, nullptr, 0};
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ha, &att), 0);
  ASSERT_EQ(OmRootAdd("Sketch7", a), 0);
  int env = Add(kRec, {});
  // An entry in the bin's name list that is not a root; the name message has to find this one as
  // well as the root Sketch7.
  ASSERT_EQ(OmDocNameListIns(doc, bin, -1, "jk_cad_env", env, 10), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg2 = reinterpret_cast<uintptr_t>(&Count);
  JsOmName n{};
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "Sketch7"), 0);
  ASSERT_EQ(OmNameMsg(&n, &m), 0);
  EXPECT_EQ(seen, (std::vector<int>{a, att}));
  seen.clear();
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "jk_cad_env"), 0);
  ASSERT_EQ(OmNameMsg(&n, &m), 0);
  EXPECT_EQ(seen, std::vector<int>{env});
  // A name can be created without any object bearing it; only sending to it fails.
  ASSERT_EQ(OmNameCreate(doc, bin, &n, "nobody"), 0);
  EXPECT_EQ(OmNameMsg(&n, &m), 1);
  JsOmName empty{};
  EXPECT_EQ(OmNameMsg(&empty, &m), 1);
  EXPECT_EQ(OmNameMsg(nullptr, &m), 1);
}

TEST_F(OmMsg, SubNetDeleteKeepsTheObject) {
  // An owner with two attached objects keeps itself and loses them.
  int owner = Add(kRec, {});
  std::vector<int> att;
  for (int i = 0; i < 2; ++i) {
    int a = Add(kRec, {});
    JsObjHandle ho{owner, nullptr, 0};
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &a), 0);
    att.push_back(a);
  }
  JsObjHandle ho{owner, nullptr, 0};
  ASSERT_EQ(OmNetDelSub(&ho), 0);
  // Only the dependents are deleted, so the owner still answers with its class.
  EXPECT_EQ(OmBinObjClassIdx(bin, owner), kRec);
  for (int i : att) EXPECT_EQ(OmBinObjClassIdx(bin, i), -1) << i;
  // A group head keeps itself and loses its members.
  JsObjHandle head{};
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  int grp = head.idx;
  int m1 = Add(kRec, {});
  JsObjHandle member{m1, nullptr, 0};
  // The group index is passed by address, so a copy is used and head.idx stays as it was for the
  // checks.
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &member, &grp), 0);
  ASSERT_EQ(OmNetDelSub(&head), 0);
  EXPECT_NE(OmBinObjClassIdx(bin, head.idx), -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, m1), -1);
  JsObjHandle none{12345, nullptr, 0};
  EXPECT_EQ(OmNetDelSub(&none), 1);
  EXPECT_EQ(OmNetDelSub(nullptr), 1);
}
