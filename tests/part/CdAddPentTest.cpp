// The part-entity add command: the argument and service failures, and the
// second-object swap of a regenerated entity in part and sketch targets.
#include <cstring>
#include <vector>

#include "PartFixture.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "part/CdAddPent.h"

namespace {

std::vector<int> gDelSeen;  // the objects the dimension clean-up was given
int gDelStatus = 0;         // what it answers
int DelRelated(JsObjHandle* sketch, int object) {
  gDelSeen.push_back(sketch->idx);
  gDelSeen.push_back(object);
  return gDelStatus;
}

std::vector<int> Logged() {
  std::vector<int> out;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    JkErrTestEntry(i, &e);
    out.push_back(e.number);
  }
  return out;
}

class AddPentTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    JgCdAddPentCalls = {};
    gDelSeen.clear();
    gDelStatus = 0;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgFtrRegen = 0;
    JgFtrIndex = 0;
    JgCdAddPentCalls = {};
    PartTest::TearDown();
  }
  int AddObj(int cls) {
    std::vector<uint8_t> bytes(16, 0);
    JsOmAddHead h = TestAddHead(bytes.data(), bytes.size(), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  int AddPent(const char* name, int second) {
    JsCdPent r{};
    std::strcpy(r.name, name);
    r.idxData = -1;
    r.idxSecond = second;
    r.updCount = 4;
    JsOmAddHead h = TestAddHead(&r, sizeof r, OmClassWord(kCdClsPent, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  JsCdPent* Pent(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdPent*>(o->record) : nullptr;
  }
  bool Alive(int idx) { return Head(idx) != nullptr; }
  JsTargObj targ{};
};

TEST_F(AddPentTest, NoOutputHandleIsABadArgument) {
  EXPECT_EQ(CdAddPent(1, 0, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(Logged(), std::vector<int>{kDbErrBadArg});
}

TEST_F(AddPentTest, WithoutATargetTheActivationFailsAndNothingIsMade) {
  JsObjHandle out{7, nullptr, 3};
  EXPECT_EQ(CdAddPent(1, 0, 0, 0, 0, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(out.z, 0u);
  EXPECT_EQ(Logged(), std::vector<int>{kDbErrNoTarget});
}

TEST_F(AddPentTest, RegenerationWithoutASecondObjectOnlyNamesTheFeature) {
  const int line = AddObj(kCdClsLine2);
  const int pent = AddPent("E1", line);
  JgFtrRegen = 1;
  JgFtrIndex = pent;
  for (int second : {0, -1}) {
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(CdAddPent(1, 0, 0, second, 0, &out), 0);
    EXPECT_EQ(out.idx, pent);
    EXPECT_EQ(Pent(pent)->idxSecond, line);
    EXPECT_TRUE(Alive(line));
  }
  EXPECT_EQ(Logged(), std::vector<int>{});
}

TEST_F(AddPentTest, RegenerationOfAnObjectThatIsNoEntityFails) {
  const int line = AddObj(kCdClsLine2);
  const int other = AddObj(kCdClsArc2);
  JgFtrRegen = 1;
  JgFtrIndex = other;
  JsObjHandle out{-1, nullptr, 0};
  EXPECT_EQ(CdAddPent(1, 0, 0, line, 0, &out), 1);
  EXPECT_EQ(out.idx, other);
  EXPECT_TRUE(Alive(line));
}

TEST_F(AddPentTest, RegenerationSwapsTheSecondObject) {
  struct Case {
    uint16_t targCls;   // the target's class
    int oldCls, newCls; // the classes of the old and new second objects
    bool hook;          // the dimension clean-up installed
    int gDel;           // what it answers
    int want;
    std::vector<int> logged;
    bool delCalled;
    bool oldAlive;
  } cases[] = {
      {kCdClsSketch, kCdClsLine2, kCdClsArc2, true, 0, 0, {kCdAddPentErrClassChanged}, true, false},
      {kCdClsSketch, kCdClsLine2, kCdClsLine2, true, 0, 0, {}, false, false},
      {kCdClsPart, kCdClsLine2, kCdClsArc2, true, 0, 0, {}, false, false},
      {kCdClsSketch3, kCdClsLine3, kCdClsArc3, true, 0, 0, {}, false, false},
      {kCdClsSketch, kCdClsLine2, kCdClsArc2, false, 0, 1,
       {kCdAddPentErrClassChanged, kDbErrNoService}, false, true},
      {kCdClsSketch, kCdClsLine2, kCdClsArc2, true, 5, 5, {kCdAddPentErrClassChanged}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targCls << " " << c.oldCls << "->" << c.newCls << " hook "
                                    << c.hook << " answers " << c.gDel);
    JkErrTestClear();
    gDelSeen.clear();
    gDelStatus = c.gDel;
    JgCdAddPentCalls.profDelRelatedDimAndCns = c.hook ? DelRelated : nullptr;
    const int sketch = AddObj(c.targCls);
    targ = {};
    targ.cls = c.targCls;
    targ.handle = JsObjHandle{sketch, nullptr, 0};
    JgTargObj = &targ;
    const int oldObj = AddObj(c.oldCls);
    const int newObj = AddObj(c.newCls);
    const int pent = AddPent("Line7", oldObj);
    JgFtrRegen = 1;
    JgFtrIndex = pent;
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(CdAddPent(1, 0, 0, newObj, 0, &out), c.want);
    EXPECT_EQ(out.idx, pent);
    EXPECT_EQ(Pent(pent)->idxSecond, newObj);
    EXPECT_EQ(Pent(pent)->updCount, 4);
    EXPECT_EQ(Logged(), c.logged);
    const std::vector<int> wantDel = c.delCalled ? std::vector<int>{sketch, oldObj} : std::vector<int>{};
    EXPECT_EQ(gDelSeen, wantDel);
    EXPECT_EQ(Alive(oldObj), c.oldAlive);
    EXPECT_TRUE(Alive(newObj));
  }
}

TEST_F(AddPentTest, TheSwapLogsTheEntityName) {
  JgCdAddPentCalls.profDelRelatedDimAndCns = DelRelated;
  const int sketch = AddObj(kCdClsSketch);
  targ.cls = kCdClsSketch;
  targ.handle = JsObjHandle{sketch, nullptr, 0};
  JgTargObj = &targ;
  const int pent = AddPent("Line7", AddObj(kCdClsLine2));
  JgFtrRegen = 1;
  JgFtrIndex = pent;
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddPent(1, 0, 0, AddObj(kCdClsArc2), 0, &out), 0);
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_NE(std::strstr(e.text, "Line7"), nullptr) << e.text;
}

}  // namespace
