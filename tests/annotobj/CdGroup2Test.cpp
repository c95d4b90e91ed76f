// The named two-block group (class 126): creation, the member list, the
// emptying of its blocks, its variables, the block message 31 adds to, the
// owner notice of the owned object and the upgrade of revision 0.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "OmTestAdd.h"
#include "access/CdPathAct.h"
#include "annotobj/CdAnnotObjState.h"
#include "annotobj/CdGroup2.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

// Drives class-126 groups through creation, messages, cleaning and the revision upgrade, and reads
// the results from the stored records. Members are plain objects of class 509, whose registered
// handler notes the owner it is told of. The handlers are free functions, so they pass what they
// saw to the tests through file-level vectors. JgGroup2AddToBlk2 is global as well: it decides
// which block an add goes to and has to be 0 again before another test runs.
constexpr int kMember = 509;
std::vector<int> gOwnerOf;  // the owners the members were told of (method 36)
// The message carries the owner as a pointer to a handle in arg1; its index alone is kept, as the
// handle belongs to the sender.
int SetOwner(JsObjHandle*, JsObjMsg* msg) {
  gOwnerOf.push_back(reinterpret_cast<JsObjHandle*>(msg->arg1)->idx);
  return 0;
}

// Installed as the members' pick handler in the pick test; with this answer the group itself is
// passed to the record's test callback.
int LeaveIt(JsObjHandle*, JsObjMsg*) { return 99999; }
std::vector<int> gReported;
int Report(JsObjHandle* h, void*) {
  gReported.push_back(h->idx);
  return 0;
}

class Group2 : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdGroup2ClassSetup();
    // Without this handler the owner notice would leave no trace that a test could check.
    OmMethodSet(kMember, kOmMethodSetParent, SetOwner);
    gOwnerOf.clear();
    JgGroup2AddToBlk2 = 0;
    // The bytes are colour 3, line type 1, width 2 and a last byte of 0; the creation test expects
    // to find them in the new record.
    JgCdWireAt = JsWireAt{3, 1, 2, 0};
  }
  void TearDown() override {
    JgGroup2AddToBlk2 = 0;
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  // Looks the record up afresh at each call, so tests hold no pointer across a call that may
  // resize the record, as the upgrade does from 28 to 60 bytes.
  JsCdGroup2* Rec(int idx) { return static_cast<JsCdGroup2*>(Head(idx)->record); }
  int Make(const char* name = "G") {
    JsObjHandle h{};
    EXPECT_EQ(CdGroup2Create(name, &h), 0);
    return h.idx;
  }
  int Member() { return TestAddPlain(doc, kMember).idx; }
  // Message 31 with the member.
  int Add(int g, int m) {
    JsObjHandle mh{m, nullptr, 0};
    return Send(g, kOmMethodAddTo, &mh, nullptr);
  }
  // The array belongs to the caller and is freed here. n starts at -1, so the check for 0 proves
  // that the count is written even when no array comes back, on success or on refusal.
  std::vector<int> List(int g, int* st) {
    JsObjHandle h{g, nullptr, 0};
    int n = -1;
    int* a = nullptr;
    *st = CdGroup2GetList(&h, &n, &a);
    std::vector<int> out(a, a + (a ? n : 0));
    if (!a) {
      EXPECT_EQ(n, 0);
    }
    JkMemFree(&a);
    return out;
  }
  int Mods(int idx) { return Head(idx)->modCount; }
};

TEST_F(Group2, ANewGroupHoldsItsNameTheWireAttributesAndNoBlocks) {
  // Forty characters are cut to 31, which leaves room for the terminator.
  const std::string longName(40, 'n');
  const int g = Make(longName.c_str());
  EXPECT_EQ(Head(g)->classId, kCdClsGroup2);
  EXPECT_EQ(Head(g)->revision, 1);
  EXPECT_EQ(Head(g)->size, 60);
  EXPECT_EQ(std::string(Rec(g)->name), std::string(31, 'n'));
  // An index of -1 means that there is no such object; real indices start at 1.
  EXPECT_EQ(Rec(g)->blockA, -1);
  EXPECT_EQ(Rec(g)->blockB, -1);
  EXPECT_EQ(Rec(g)->owned, -1);
  EXPECT_EQ(Rec(g)->at.color, 3);
  EXPECT_EQ(Rec(g)->at.width, 2);
  EXPECT_EQ(CdGroup2Create("x", nullptr), 1);
}

TEST_F(Group2, TheListHoldsBlockAThenBlockB) {
  const int g = Make();
  int st = -1;
  EXPECT_TRUE(List(g, &st).empty());
  EXPECT_EQ(st, 0);
  const int a1 = Member(), a2 = Member(), b1 = Member();
  ASSERT_EQ(Add(g, a1), 0);
  ASSERT_EQ(Add(g, a2), 0);
  JgGroup2AddToBlk2 = 1;  // message 31 follows the switch at the call
  ASSERT_EQ(Add(g, b1), 0);
  EXPECT_EQ(List(g, &st), (std::vector<int>{a1, a2, b1}));
  EXPECT_EQ(st, 0);
  // A plain member is not a group, so the list call answers 1 and yields no array.
  const int other = Member();
  EXPECT_TRUE(List(other, &st).empty());
  EXPECT_EQ(st, 1);
}

TEST_F(Group2, CleanDeletesTheBlocksItNames) {
  const int g = Make();
  ASSERT_EQ(Add(g, Member()), 0);
  JgGroup2AddToBlk2 = 1;
  ASSERT_EQ(Add(g, Member()), 0);
  JsObjHandle h{g, nullptr, 0};
  const int mods = Mods(g);
  ASSERT_EQ(CdGroup2Clean(&h, 3), 0);  // nothing
  EXPECT_EQ(Mods(g), mods);
  EXPECT_GE(Rec(g)->blockA, 1);
  // The index is saved first because cleaning overwrites the field with -1, and the deleted block
  // could not be looked up afterwards.
  const int blockA = Rec(g)->blockA;
  ASSERT_EQ(CdGroup2Clean(&h, 2), 0);
  EXPECT_EQ(Rec(g)->blockA, -1);
  EXPECT_EQ(Rec(g)->blockB, -1);
  EXPECT_EQ(Head(blockA), nullptr);
  JsObjHandle bad{Member(), nullptr, 0};
  EXPECT_EQ(CdGroup2Clean(&bad, 2), 1);
}

TEST_F(Group2, TheNameVariableTouchesOnlyForANewName) {
  const int g = Make("same");
  // The sign of the key gives the direction: 65 sets the name, -65 reads it. The key is passed by
  // pointer because the handler may write to it.
  const int32_t setName = 65;
  int32_t key = setName;
  const int mods = Mods(g);
  char name[32] = "same";
  ASSERT_EQ(Send(g, kOmMethodVar, &key, name), 0);
  EXPECT_EQ(Mods(g), mods);
  std::strcpy(name, "other");
  ASSERT_EQ(Send(g, kOmMethodVar, &key, name), 0);
  EXPECT_STREQ(Rec(g)->name, "other");
  EXPECT_GT(Mods(g), mods);
  key = -65;
  char got[32] = {};
  ASSERT_EQ(Send(g, kOmMethodVar, &key, got), 0);
  EXPECT_STREQ(got, "other");
  key = 99;  // not held: the number is cleared
  ASSERT_EQ(Send(g, kOmMethodVar, &key, got), 0);
  EXPECT_EQ(key, 0);
}

TEST_F(Group2, SettingTheOwnedObjectTellsItsNewOwner) {
  const int g = Make();
  const int m = Member();
  int32_t key = 64;
  int32_t value = m;
  ASSERT_EQ(Send(g, kOmMethodVar, &key, &value), 0);
  EXPECT_EQ(Rec(g)->owned, m);
  // The member was not added to the group, so this one notice comes from setting the variable.
  EXPECT_EQ(gOwnerOf, (std::vector<int>{g}));
}

TEST_F(Group2, ARevisionZeroRecordMovesItsMemberIntoBlockA) {
  const int member = Member();
  // The old layout is 28 bytes: the member's index in the first four, the wire attributes in bytes
  // 20 to 23 and the two layers in bytes 24 and 25.
  uint8_t old[28] = {};
  std::memcpy(old, &member, sizeof member);
  old[20] = 7;
  old[21] = 1;
  old[22] = 2;
  old[23] = 0;
  old[24] = 9;
  old[25] = 4;
  const int g = AddRaw(kCdClsGroup2, old, sizeof old);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  OmDocObjMsgIdx(doc, Bin(), g, &m);
  // The size message puts its answer into the method field of the message itself.
  EXPECT_EQ(m.method, 28u);
  ASSERT_EQ(CdGroup2Revise(0, Head(g)), 0);
  EXPECT_EQ(Head(g)->size, 60);
  EXPECT_EQ(Head(g)->revision, 1);
  EXPECT_EQ(Rec(g)->at.color, 7);
  EXPECT_EQ(Rec(g)->at.width, 2);
  EXPECT_EQ(Rec(g)->layer, 9);
  EXPECT_EQ(Rec(g)->layer2, 4);
  EXPECT_EQ(Rec(g)->blockB, -1);
  EXPECT_EQ(Rec(g)->owned, -1);
  int st = -1;
  EXPECT_EQ(List(g, &st), (std::vector<int>{member}));
  // A record already upgraded is left as it is.
  EXPECT_EQ(CdGroup2Revise(0, Head(g)), 0);
  EXPECT_EQ(Head(g)->size, 60);
}

TEST_F(Group2, AMemberThatLeavesThePickReportsTheGroup) {
  OmMethodSet(kMember, kOmMethodPick, LeaveIt);
  const int g = Make();
  ASSERT_EQ(Add(g, Member()), 0);
  // Both tables are indexed by class number, so 600 entries cover the group's 126 and the member's
  // 509.
  std::vector<uint8_t> walked(600, 0), pickable(600, 0);
  uint8_t* tables[3] = {nullptr, walked.data(), pickable.data()};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = Report;
  gReported.clear();
  ASSERT_EQ(Send(g, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_TRUE(gReported.empty());  // the class filter does not admit groups
  pickable[kCdClsGroup2] = 1;
  ASSERT_EQ(Send(g, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_TRUE(gReported.empty());  // nor walks into them
  // Entry 1 of the table, not the entry of the group's class number, admits the walk; the pick now
  // reaches the member.
  walked[1] = 1;
  ASSERT_EQ(Send(g, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(gReported, (std::vector<int>{g}));
  EXPECT_EQ(rec.path.count, 0);  // the path is popped
  Rec(g)->at.last = 0x80;        // blanked: passed over
  gReported.clear();
  ASSERT_EQ(Send(g, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_TRUE(gReported.empty());
}

}  // namespace
