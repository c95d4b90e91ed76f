// Walks over the links of damaged and of very long nets: net deletion,
// net messages, net copy and attached chains end, without recursion, and a
// walk that cannot end fails with its status.
#include "OmFileFixture.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmUndo.h"

using namespace omtest;

namespace {

int CountCb(JsObjHandle*, JsObjMsg* msg) {
  ++*reinterpret_cast<long*>(msg->arg1);
  return 0;
}

class OmNetWalk : public DocTest {
 protected:
  int Raw() {
    RawRec r{};
    return Add(bin, kRawClass, 0, &r, sizeof r);
  }
  long Live() {
    long n = 0;
    for (int i = 1; i < 1 << 20; ++i) n += Obj(bin, i) != nullptr;
    return n;
  }
  // Objects the net message from idx reaches (method 11).
  long Reached(int idx) {
    long n = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, 11);
    m.arg1 = reinterpret_cast<uintptr_t>(&n);
    m.arg2 = reinterpret_cast<uintptr_t>(&CountCb);
    EXPECT_EQ(OmNetMsgIdx(idx, &m), 0);
    return n;
  }
  // A group head with n raw members; the members in *mem.
  int Group(int n, std::vector<int>* mem) {
    JsObjHandle head{-1, nullptr, 0};
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    for (int i = 0; i < n; ++i) {
      mem->push_back(Raw());
      EXPECT_EQ(OmDocGrpIns(doc, bin, head.idx, mem->back(), -2), 0);
    }
    return head.idx;
  }
};

// The member's linked index names its own group head: the head's net holds
// the member, the member's attached chain holds the head.
TEST_F(OmNetWalk, AMemberLinkedToItsGroupHeadIsDeletedWithTheNet) {
  strcpy(bin->name, "loop");
  std::vector<int> mem;
  const int head = Group(2, &mem);
  Obj(bin, mem[0])->linkIdx = head;
  const std::vector<uint8_t> f = Bytes(bin);
  strcpy(bin->name, "source");
  for (int undo : {0, 1}) {
    SCOPED_TRACE(undo ? "undo on" : "undo off");
    JsObjBin* back = nullptr;
    ASSERT_EQ(OmBinLoadMem(f.data(), f.size(), "loop.bin", &back), 0);
    doc->undoOn = undo;
    ASSERT_EQ(OmXnStart(0), 0);
    const int pos = OmXnOpCnt();
    JkErrTestClear();
    EXPECT_EQ(OmDocNetDelIdx(doc, back, head), 0);
    EXPECT_EQ(JkErrTestCount(), 0);
    for (int i : {head, mem[0], mem[1]}) EXPECT_EQ(Obj(back, i), nullptr) << i;
    if (undo) {
      ASSERT_EQ(OmXnUndoTo(pos), 0);
      EXPECT_EQ(Bytes(back), f);
    }
    OmBinClose(&back);
  }
  doc->undoOn = 0;
}

TEST_F(OmNetWalk, AttachedChainsThatRunInACircleAreDeletedOnce) {
  for (int length : {2, 3}) {
    SCOPED_TRACE(length);
    std::vector<int> ring;
    for (int i = 0; i < length; ++i) ring.push_back(Raw());
    for (int i = 0; i < length; ++i) Obj(bin, ring[i])->linkIdx = ring[(i + 1) % length];
    JkErrTestClear();
    EXPECT_EQ(OmDocNetDelIdx(doc, bin, ring[0]), 0);
    EXPECT_EQ(JkErrTestCount(), 0);
    for (int i : ring) EXPECT_EQ(Obj(bin, i), nullptr);
  }
}

TEST_F(OmNetWalk, AChainThatDoesNotEndFailsTheWalkWithItsStatus) {
  // An owner whose attached chain runs into a circle of its own.
  const int owner = Raw();
  const int a = Raw(), b = Raw();
  Obj(bin, owner)->linkIdx = a;
  Obj(bin, a)->owner = owner;
  Obj(bin, a)->linkIdx = b;
  Obj(bin, b)->owner = owner;
  Obj(bin, b)->linkIdx = a;
  JsObjHandle h{owner, nullptr, 0};
  JsObjHandle out{};
  JkErrTestClear();
  EXPECT_EQ(OmBinObjGetInh(bin, &h, kFloatClass, &out), 1);
  EXPECT_TRUE(Logged(kOmErrEndlessGroup, "attached chain"));
  int c = Raw();
  JkErrTestClear();
  EXPECT_EQ(OmDocObjAddInh(doc, bin, &h, &c), 1);
  EXPECT_TRUE(Logged(kOmErrEndlessGroup, "attached chain"));
  EXPECT_EQ(Obj(bin, c)->owner, -1);
}

TEST_F(OmNetWalk, ALongAttachedChainIsWalkedWithoutRecursion) {
  const int n = 100000;
  const int owner = Raw();
  int prev = owner;
  for (int i = 0; i < n; ++i) {
    const int a = Raw();
    Obj(bin, prev)->linkIdx = a;
    Obj(bin, a)->owner = owner;
    prev = a;
  }
  EXPECT_EQ(Reached(owner), n + 1);
  EXPECT_EQ(OmDocNetDelIdx(doc, bin, owner), 0);
  EXPECT_EQ(Live(), 0);
}

TEST_F(OmNetWalk, ALongForwardingChainIsWalkedWithoutRecursion) {
  // Each object forwards the net message to the next through its method 5.
  const int n = 50000;
  std::vector<int> idx(n);
  for (int i = n - 1; i >= 0; --i) {
    NetRec r{i + 1 < n ? idx[static_cast<size_t>(i) + 1] : -1, -1, JsUid{}};
    idx[static_cast<size_t>(i)] = Add(bin, kNetClass, 0, &r, sizeof r);
  }
  EXPECT_EQ(Reached(idx[0]), n);
  // Forwarded objects keep the order a depth-first walk gives them.
  const int a = Raw(), b = Raw();
  NetRec r{b, -1, JsUid{}};
  const int fwd = Add(bin, kNetClass, 0, &r, sizeof r);
  Obj(bin, fwd)->linkIdx = a;
  Obj(bin, a)->owner = fwd;
  std::vector<int> order;
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = reinterpret_cast<uintptr_t>(&order);
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  ASSERT_EQ(OmNetMsgIdx(fwd, &m), 0);
  EXPECT_EQ(order, (std::vector<int>{fwd, a, b}));
}

TEST_F(OmNetWalk, ACopyOfANetWhoseRingDoesNotCloseFailsWhole) {
  JsObjBin* dst = nullptr;
  const std::vector<uint8_t> empty = Bytes(doc->bins[0]);
  ASSERT_EQ(OmBinLoadMem(empty.data(), empty.size(), "ring-target", &dst), 0);
  strcpy(dst->name, "ring-target");
  std::vector<int> mem;
  const int head = Group(3, &mem);
  // The ring runs round its last two members: a walk from the first never
  // comes back to it.
  Obj(bin, mem[2])->grpNext = mem[1];
  const std::vector<uint8_t> before = Bytes(dst);
  doc->bins[1] = bin;
  doc->bins[2] = dst;
  for (int undo : {0, 1}) {
    doc->undoOn = undo;
    JkErrTestClear();
    int copy = 0;
    EXPECT_EQ(OmCopyData(1, head, 2, &copy), 1);
    EXPECT_EQ(copy, -1);
    EXPECT_TRUE(Logged(kOmErrEndlessGroup, "group walk"));
    EXPECT_EQ(Bytes(dst), before);
    int list[2] = {mem[1], head};
    int copies[2] = {0, 0};
    EXPECT_EQ(OmCopyListData(2, 1, list, 2, copies), 1);
    EXPECT_EQ(Bytes(dst), before);
  }
  doc->undoOn = 0;
  doc->bins[1] = doc->bins[2] = nullptr;
  OmBinClose(&dst);
}

}  // namespace
