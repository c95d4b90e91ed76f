// The part-entity add command: the argument and service failures, and the
// second-object swap of a regenerated entity in part and sketch targets.
#include <cstring>
#include <vector>

#include "PartFixture.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "annot/CdDim.h"
#include "sketch/CdCns2.h"
#include "sketch/CdProf.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "part/CdAddPent.h"

namespace {

constexpr int kDimRec = 96;  // a dimension record long enough for its accessors

// Erasing a dimension draws it.
int DimDraw(JsObjHandle*, JsObjMsg*) { return 0; }

// Gives the error numbers in logged order. Tests compare the whole list, so an extra, missing or
// misplaced entry fails them as well.
std::vector<int> Logged() {
  std::vector<int> out;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    JkErrTestEntry(i, &e);
    out.push_back(e.number);
  }
  return out;
}

// The regeneration tests steer CdAddPent through globals: JgFtrRegen switches the mode on,
// JgFtrIndex names the entity being rebuilt and JgTargObj points to the target. The input
// arguments play no part in what they check, apart from the second object.
class AddPentTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    CdProfClassSetup();
    CdCns2ClassSetup();
    OmMethodSet(kCdDimClass, kOmMethodDisp, DimDraw);
  }
  void TearDown() override {
    // targ is a member of the fixture, so the global pointer must not outlive the test.
    JgTargObj = nullptr;
    JgFtrRegen = 0;
    JgFtrIndex = 0;
    PartTest::TearDown();
  }
  int AddObj(int cls) {
    // The record is sixteen zero bytes whatever the class, which is enough where only the class
    // and the object's existence matter. The last swap case depends on this to get a sketch object
    // without a sketch record.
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
  // A 2D sketch holding a dimension whose label names object and a 2D
  // constraint on it; *dim and *cns those two.
  int Sketch(int object, int* dim, int* cns) {
    int sk = -1;
    EXPECT_EQ(CdProfCreate("Sketch1", 0, 0, &sk), 0);
    uint8_t rec[kDimRec] = {};
    JsOmAddHead h = TestAddHead(rec, kDimRec, OmClassWord(kCdDimClass, 0));
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, dim), 0);
    // The zero ends the label; the word before it is the reference that ties the dimension to the
    // object.
    const int lbl[3] = {-77, object, 0};
    JsObjHandle d{*dim, nullptr, 0};
    EXPECT_EQ(OmLblSet(&d, lbl), 0);
    JsCns2Data on{};
    on.ents[0] = object;
    EXPECT_EQ(CdCns2Create(&on, nullptr, cns), 0);
    Group(sk, &JsCdProf::dimGrp, *dim);
    Group(sk, &JsCdProf::cnsGrp, *cns);
    return sk;
  }
  void Group(int sk, int32_t JsCdProf::*field, int idx) {
    JsObjHandle owner{sk, nullptr, 0}, member{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&owner), 0);
    ASSERT_EQ(OmUpdHandle(&member), 0);
    // The sketch's field holds the group's index. The add may change it through &g, so it is
    // written back, after the owner's handle has been refreshed to reach the current record.
    int g = static_cast<JsCdProf*>(owner.obj->record)->*field;
    ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &member, &g), 0);
    ASSERT_EQ(OmUpdHandle(&owner), 0);
    static_cast<JsCdProf*>(owner.obj->record)->*field = g;
  }
  JsTargObj targ{};
};

TEST_F(AddPentTest, NoOutputHandleIsABadArgument) {
  EXPECT_EQ(CdAddPent(1, 0, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(Logged(), std::vector<int>{kDbErrBadArg});
}

TEST_F(AddPentTest, WithoutATargetTheActivationFailsAndNothingIsMade) {
  // Filled with 7 and 3 to show that the handle is reset before the failure is returned.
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
  // Both 0 and -1 count as no second object. The call then succeeds even without a target and
  // leaves the entity's own second object in place.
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
  // The handle already names the regenerated object when the class check fails, so a caller must
  // go by the status and not by the index.
  EXPECT_EQ(out.idx, other);
  EXPECT_TRUE(Alive(line));
}

TEST_F(AddPentTest, RegenerationSwapsTheSecondObject) {
  // Class change and target decide the outcome. In a sketch, line to arc logs the change and
  // deletes the dimension and constraint, while line to line keeps both. In a part or 3D sketch a
  // class change is not logged. In each successful case the old object is deleted.
  struct Case {
    uint16_t targCls;    // the target's class
    bool realSketch;     // the target is a 2D sketch with a dimension and a constraint on the old object
    int oldCls, newCls;  // the classes of the old and new second objects
    int want;
    std::vector<int> logged;
    bool dependentsGone;  // the sketch's dimension and constraint on the old object deleted
    bool oldAlive;
  } cases[] = {
      {kCdClsSketch, true, kCdClsLine2, kCdClsArc2, 0, {kCdAddPentErrClassChanged}, true, false},
      {kCdClsSketch, true, kCdClsLine2, kCdClsLine2, 0, {}, false, false},
      {kCdClsPart, false, kCdClsLine2, kCdClsArc2, 0, {}, false, false},
      {kCdClsSketch3, false, kCdClsLine3, kCdClsArc3, 0, {}, false, false},
      // A sketch target whose object holds no sketch record: the clean-up
      // fails and the old object stays.
      {kCdClsSketch, false, kCdClsLine2, kCdClsArc2, 1, {kCdAddPentErrClassChanged}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.targCls << " " << c.realSketch << " " << c.oldCls << "->" << c.newCls);
    JkErrTestClear();
    const int oldObj = AddObj(c.oldCls);
    const int newObj = AddObj(c.newCls);
    int dim = -1, cns = -1;
    const int sketch = c.realSketch ? Sketch(oldObj, &dim, &cns) : AddObj(c.targCls);
    // Cleared a second time to drop whatever building the sketch may have logged, so that Logged()
    // shows the swap alone.
    JkErrTestClear();
    targ = {};
    targ.cls = c.targCls;
    targ.handle = JsObjHandle{sketch, nullptr, 0};
    JgTargObj = &targ;
    const int pent = AddPent("Line7", oldObj);
    JgFtrRegen = 1;
    JgFtrIndex = pent;
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(CdAddPent(1, 0, 0, newObj, 0, &out), c.want);
    EXPECT_EQ(out.idx, pent);
    // Holds for the failing case as well: the new index stays in the entity even when the clean-up
    // fails, and the old object is then left alive without being its second object.
    EXPECT_EQ(Pent(pent)->idxSecond, newObj);
    // A swap does not count as an update, unlike a rewrite in a reused slot, which adds one.
    EXPECT_EQ(Pent(pent)->updCount, 4);
    EXPECT_EQ(Logged(), c.logged);
    if (c.realSketch) {
      EXPECT_EQ(Alive(dim), !c.dependentsGone);
      EXPECT_EQ(Alive(cns), !c.dependentsGone);
    }
    EXPECT_EQ(Alive(oldObj), c.oldAlive);
    EXPECT_TRUE(Alive(newObj));
  }
}

TEST_F(AddPentTest, TheSwapLogsTheEntityName) {
  const int line = AddObj(kCdClsLine2);
  int dim = -1, cns = -1;
  const int sketch = Sketch(line, &dim, &cns);
  targ.cls = kCdClsSketch;
  targ.handle = JsObjHandle{sketch, nullptr, 0};
  JgTargObj = &targ;
  const int pent = AddPent("Line7", line);
  JgFtrRegen = 1;
  JgFtrIndex = pent;
  JkErrTestClear();
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddPent(1, 0, 0, AddObj(kCdClsArc2), 0, &out), 0);
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  // Looks for the name alone, so the rest of the message can be reworded without breaking the
  // test.
  EXPECT_NE(std::strstr(e.text, "Line7"), nullptr) << e.text;
}

}  // namespace
