/*
 * Runs the access helpers for descriptions, attribute deletion, hole callouts, copying, custom
 * features, assembly mode, datum display and input paths on objects that the tests add themselves.
 * Cases built on HelpTest register feature classes first, add records through AddFtr, then call
 * the helper with a handle made from the bare index. Where a helper calls out, a small function is
 * put into JgDbObjCalls or into a class's method table, and it answers from the record or from
 * globals. Several cases write globals that outlive a test, so they save or reset them at the end.
 */
#include "access/CdObjHelp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "FtrClass.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"

namespace access_test {
namespace {

constexpr int kAttrCls = 491;

class HelpTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    FtrClassSetup();
    FtrClassSetup(kAttrCls);
  }
  void TearDown() override {
    FtrClassRemove(kAttrCls);
    FtrClassRemove();
    AccessTest::TearDown();
  }
  // The handle starts without an object pointer, so the answer reflects the bin as it is now and
  // not a pointer taken before a deletion.
  bool Alive(int index) {
    JsObjHandle h{index, nullptr, 0};
    return OmUpdHandle(&h) == 0;
  }
  std::string Descript(int obj, int* status = nullptr) {
    JsObjHandle h{obj, nullptr, 0};
    char text[kCdDescriptSize];
    // Filling with 'x' shows that CdDescriptGet writes the terminator itself even when there is no
    // description; otherwise the returned string would start with 'x'.
    std::memset(text, 'x', sizeof text);
    const int st = CdDescriptGet(&h, text);
    if (status) *status = st;
    return text;
  }
  // obj gets an attribute (class kAttrCls) whose profile entity is pent.
  int Attach(int obj, int pent) {
    // Passing -1 as pent makes an attribute without an entity. The inherit step is checked with
    // EXPECT_EQ because ASSERT_EQ cannot be used in a function that returns a value.
    FtrRec r;
    r.pent = pent;
    const int attr = AddFtr(r, kAttrCls);
    JsObjHandle o{obj, nullptr, 0};
    JsObjHandle a{attr, nullptr, 0};
    EXPECT_EQ(OmDocObjInherit(doc, bin, &o, &a), 0);
    return attr;
  }
};

TEST_F(HelpTest, ADescriptionIsSetReplacedAndRemoved) {
  const int obj = AddFtr(FtrRec{});
  JsObjHandle h{obj, nullptr, 0};
  int st = 0;
  EXPECT_EQ(Descript(obj, &st), "");
  EXPECT_EQ(st, kCdDescriptNone);
  ASSERT_EQ(CdDescriptSet(&h, "Front bracket"), 0);
  EXPECT_EQ(Descript(obj, &st), "Front bracket");
  EXPECT_EQ(st, 0);
  ASSERT_EQ(CdDescriptSet(&h, "Rear bracket"), 0);
  EXPECT_EQ(Descript(obj), "Rear bracket");
  JsObjHandle d{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &h, 3, 111, &d), 0);
  // One deletion has to be enough: had the second set added a description instead of replacing the
  // first, one would still be readable afterwards.
  ASSERT_EQ(OmDocObjDelInh(doc, bin, &h, 3, 111), 0);
  EXPECT_EQ(Descript(obj, &st), "");  // only one description was attached
  EXPECT_EQ(st, kCdDescriptNone);
  // Empty, white-space and null texts all mean removal and still return 0. "Kept" is set first in
  // each round so that there is something to remove.
  for (const char* blank : {"", "  \t", static_cast<const char*>(nullptr)}) {
    ASSERT_EQ(CdDescriptSet(&h, "Kept"), 0);
    ASSERT_EQ(CdDescriptSet(&h, blank), 0);
    EXPECT_EQ(Descript(obj, &st), "");
    EXPECT_EQ(st, kCdDescriptNone);
  }
}

TEST_F(HelpTest, ALongDescriptionReadsBackAsNinetyFiveCharacters) {
  const int obj = AddFtr(FtrRec{});
  JsObjHandle h{obj, nullptr, 0};
  const std::string text(120, 'd');
  ASSERT_EQ(CdDescriptSet(&h, text.c_str()), 0);
  EXPECT_EQ(Descript(obj), std::string(95, 'd'));
}

TEST_F(HelpTest, AFailedReplacementKeepsTheOldDescription) {
  const int obj = AddFtr(FtrRec{});
  JsObjHandle h{obj, nullptr, 0};
  ASSERT_EQ(CdDescriptSet(&h, "Old"), 0);
  bool through = false;
  // Round k makes the k-th allocation fail. If a set needed four allocations, rounds 1 to 4 would
  // have to leave "Old" readable and round 5 would store "New" and end the loop. The bound of 200
  // stops a set that keeps failing, which the check of through then reports.
  for (long k = 1; k < 200 && !through; ++k) {
    JkMemTestFailAt(k);
    const int st = CdDescriptSet(&h, "New");
    // Disarmed before reading back, since a set that used fewer than k allocations would leave the
    // failure waiting for a later one.
    JkMemTestFailAt(0);
    if (st == 0) {
      through = true;
      EXPECT_EQ(Descript(obj), "New");
    } else {
      EXPECT_EQ(Descript(obj), "Old") << "allocation " << k;
    }
  }
  EXPECT_TRUE(through);
}

TEST_F(HelpTest, DeletingAnAttributeTakesItsActiveProfileEntity) {
  const int obj = AddFtr(FtrRec{});
  const int pent = AddFtr(FtrRec{});
  const int attr = Attach(obj, pent);
  JsObjHandle h{obj, nullptr, 0};
  // Bits above the low 16 must not disturb the class match: 491 is 0x1EB, so 0x701EB is passed and
  // the attribute of class 491 still goes.
  ASSERT_EQ(CdDelAttrib(&h, kAttrCls | 0x70000), 0);
  EXPECT_FALSE(Alive(attr));
  EXPECT_FALSE(Alive(pent));
  EXPECT_EQ(CdDelAttrib(&h, kAttrCls), 0);  // none left
}

TEST_F(HelpTest, AnInactiveProfileEntityStays) {
  const int obj = AddFtr(FtrRec{});
  const int pent = AddFtr(FtrRec{});
  const int attr = Attach(obj, pent);
  JsObjHandle p{pent, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&p), 0);
  // Bit 0x10 in the head marks the entity inactive. The handle had to be updated first, because
  // its object pointer starts out null.
  p.obj->flags |= 0x10;
  JsObjHandle h{obj, nullptr, 0};
  ASSERT_EQ(CdDelAttrib(&h, kAttrCls), 0);
  EXPECT_FALSE(Alive(attr));
  EXPECT_TRUE(Alive(pent));
}

TEST_F(HelpTest, AnAttributeWhoseEntityCannotBeReadIsKept) {
  const int obj = AddFtr(FtrRec{});
  const int attr = AddFtr(FtrRec{}, kAttrCls);
  // Without method 57 the attribute cannot tell its entity, so both deletion calls answer 1 and
  // leave the attribute in place.
  OmMethodSet(kAttrCls, 57, static_cast<JfOmMethodFn>(nullptr));
  JsObjHandle o{obj, nullptr, 0};
  JsObjHandle a{attr, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &o, &a), 0);
  EXPECT_EQ(CdDelAttrib(&o, kAttrCls), 1);
  EXPECT_TRUE(Alive(attr));
  EXPECT_EQ(CdDelAttribWithPent(&o, kAttrCls), 1);
  EXPECT_TRUE(Alive(attr));
}

TEST_F(HelpTest, WithPentDeletesOnlyAnAttributeThatHasAnEntity) {
  const int obj = AddFtr(FtrRec{});
  const int attr = Attach(obj, -1);
  JsObjHandle h{obj, nullptr, 0};
  ASSERT_EQ(CdDelAttribWithPent(&h, kAttrCls), 0);
  EXPECT_TRUE(Alive(attr));
  const int obj2 = AddFtr(FtrRec{});
  const int pent = AddFtr(FtrRec{});
  const int attr2 = Attach(obj2, pent);
  JsObjHandle h2{obj2, nullptr, 0};
  ASSERT_EQ(CdDelAttribWithPent(&h2, kAttrCls), 0);
  EXPECT_FALSE(Alive(attr2));
  // Unlike CdDelAttrib, this call removes the attribute alone; the entity stays although it is
  // active.
  EXPECT_TRUE(Alive(pent));
  const int bare = AddFtr(FtrRec{});
  JsObjHandle hb{bare, nullptr, 0};
  EXPECT_EQ(CdDelAttribWithPent(&hb, kAttrCls), 0);
}

// Reads the feature index from the dimension's own pent field, where -1 stands for no feature. An
// index that cannot be resolved gives 1 and leaves *feature unwritten.
int DimFtr(JsObjHandle* dim, int* feature, int*) {
  JsObjHandle h{dim->idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 1;
  *feature = static_cast<FtrRec*>(h.obj->record)->pent;
  return 0;
}

TEST_F(HelpTest, AHoleCalloutIsADimensionOfKind76OnAHoleCalloutFeature) {
  FtrClassSetup(77);
  JgDbObjCalls.dimInqFtr = DimFtr;
  // The first row meets every condition. Each other row breaks exactly one: dimension kind 75,
  // feature kind 3, no feature, or a class other than 77.
  struct Case {
    int cls;
    uint16_t dimKind;
    bool hasFtr;
    uint8_t ftrKind;
    int want;
  } cases[] = {
      {77, 76, true, 4, 1},  {77, 75, true, 4, 0},      {77, 76, true, 3, 0},
      {77, 76, false, 4, 0}, {kFtrCls, 76, true, 4, 0},
  };
  for (const Case& c : cases) {
    FtrRec f;
    f.ftrKind = c.ftrKind;
    const int ftr = AddFtr(f);
    FtrRec d;
    d.dimKind = c.dimKind;
    d.pent = c.hasFtr ? ftr : -1;
    const int dim = AddFtr(d, c.cls);
    JsObjHandle h{dim, nullptr, 0};
    EXPECT_EQ(CdHoleCallIsDim(&h), c.want) << c.cls << " " << c.dimKind << " " << int(c.ftrKind);
  }
  JgDbObjCalls.dimInqFtr = nullptr;
  const int dim = AddFtr(FtrRec{}, 77);
  JsObjHandle h{dim, nullptr, 0};
  EXPECT_EQ(CdHoleCallIsDim(&h), 0);
  FtrClassRemove(77);
}

int gSeenSwitches[3];
// Runs as method 2 in the middle of a copy. The switches are back at their old values once the
// call returns, so this is where raised ones can be observed.
int RecordSwitches(JsObjHandle*, JsObjMsg*) {
  gSeenSwitches[0] = JgFtrUidMapDisable;
  gSeenSwitches[1] = JgCdLblMapOff;
  gSeenSwitches[2] = JgUidDisable;
  return 0;
}

TEST_F(HelpTest, CopySwitchesAreRaisedForTheCallOnly) {
  OmMethodSet(kFtrCls, 2, RecordSwitches);
  const int obj = AddFtr(FtrRec{});
  struct Case {
    // Flag bits 1, 2 and 4 raise the first, second and third recorded switch. The last row has no
    // flag but starts with all switches at 1: a clear bit does not lower a switch that is already
    // up.
    int flags;
    int before;
    int seen[3];
  } cases[] = {
      {0, 0, {0, 0, 0}}, {7, 0, {1, 1, 1}}, {1, 0, {1, 0, 0}}, {2, 0, {0, 1, 0}}, {4, 0, {0, 0, 1}}, {0, 1, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    JgFtrUidMapDisable = JgCdLblMapOff = JgUidDisable = c.before;
    // Sets each entry to -1, so a copy that never sends method 2 fails instead of passing on
    // values from the previous round.
    std::memset(gSeenSwitches, -1, sizeof gSeenSwitches);
    int copy = -1;
    ASSERT_EQ(CdCpyObj(c.flags, 0, obj, 0, &copy), 0) << c.flags;
    EXPECT_GE(copy, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gSeenSwitches[i], c.seen[i]) << c.flags << " switch " << i;
    EXPECT_EQ(JgFtrUidMapDisable, c.before);
    EXPECT_EQ(JgCdLblMapOff, c.before);
    EXPECT_EQ(JgUidDisable, c.before);
    const int src[2] = {obj, obj};
    int copies[2] = {-1, -1};
    std::memset(gSeenSwitches, -1, sizeof gSeenSwitches);
    ASSERT_EQ(CdCpyLstObj(c.flags, 1, 0, src, 0, copies), 0);
    EXPECT_GE(copies[0], 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gSeenSwitches[i], c.seen[i]) << c.flags << " list switch " << i;
    EXPECT_EQ(JgUidDisable, c.before);
  }
  JgFtrUidMapDisable = JgCdLblMapOff = JgUidDisable = 0;
  OmMethodSet(kFtrCls, 2, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(HelpTest, ACustomFeatureIsActiveOnlyInItsPartAndFile) {
  ASSERT_EQ(OmBinSetTarget("Bracket.prt", 4, 1), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsTargObj targ{};
  targ.handle = JsObjHandle{5, nullptr, 0};
  JgTargObj = &targ;
  // Only the first row matches throughout. Feature index 0 does not count as a feature, part 6 is
  // not the target's 5, and the file name must match exactly, including its length and letter
  // case.
  struct Case {
    int ftr, part;
    const char* file;
    int want;
  } cases[] = {
      {3, 5, "Bracket.prt", 1},  {0, 5, "Bracket.prt", 0}, {3, 6, "Bracket.prt", 0},
      {3, 5, "Bracket2.prt", 0}, {3, 5, "bracket.prt", 0},
  };
  for (const Case& c : cases) {
    JgCustomFtrIdx = c.ftr;
    JgCustomPartIdx = c.part;
    std::strcpy(JgCustomFile, c.file);
    EXPECT_EQ(CustomIsActive(), c.want) << c.ftr << " " << c.part << " " << c.file;
  }
  JgTargObj = nullptr;
  EXPECT_EQ(CustomIsActive(), 0);
  JgCustomFtrIdx = -1;
  JgCustomPartIdx = -1;
  JgCustomFile[0] = '\0';
  JsObjBin* targBin = doc->bins[4];
  // The slot is emptied before the bin is closed, so the document keeps no pointer to a closed
  // bin.
  doc->bins[4] = nullptr;
  OmBinClose(&targBin);
}

TEST(CdConfigurationAssyMode, SetTakesOneOnlyFromAOne) {
  // The order of rows matters: 2 and -1 each follow a 1, so reading 0 afterwards proves that they
  // overwrite the mode and are not merely ignored.
  struct Case {
    int given, mode;
  } cases[] = {{1, 1}, {2, 0}, {0, 0}, {1, 1}, {-1, 0}};
  for (const Case& c : cases) {
    int flag = c.given;
    ASSERT_EQ(CdConfigurationAssyMode(1, &flag), 0);
    EXPECT_EQ(flag, c.given);
    int out = 99;
    ASSERT_EQ(CdConfigurationAssyMode(0, &out), 0);
    EXPECT_EQ(out, c.mode) << c.given;
  }
  int one = 1;
  CdConfigurationAssyMode(1, &one);
  // Reads through a valid pointer returned 0 even while the mode was 1, so this 1 is the answer to
  // the null pointer.
  EXPECT_EQ(CdConfigurationAssyMode(0, nullptr), 1);
}

TEST(CdChkDtmExtDisp, ReadsTheSketchBitInASketchAndTheModelBitElsewhere) {
  JsTargObj targ{};
  // Class 70 looks at bit 2 and the other classes at bit 1. Hence value 2 gives 1 for class 70 but
  // 0 for class 89, and class 192 follows the model bit too.
  struct Case {
    uint16_t cls;
    uint8_t bits;
    int want;
  } cases[] = {
      {70, 2, 1}, {70, 1, 0}, {89, 1, 1}, {89, 2, 0}, {89, 3, 1}, {70, 0, 0}, {192, 1, 1},
  };
  // This test has no fixture to restore the global, so it keeps the old value itself.
  const uint8_t saved = JgVisualEnv.datumExt;
  for (const Case& c : cases) {
    targ.cls = c.cls;
    JgTargObj = &targ;
    JgVisualEnv.datumExt = c.bits;
    EXPECT_EQ(CdChkDtmExtDisp(), c.want) << c.cls << " " << int(c.bits);
  }
  JgTargObj = nullptr;
  JgVisualEnv.datumExt = 1;
  EXPECT_EQ(CdChkDtmExtDisp(), 1);
  JgVisualEnv.datumExt = saved;
}

// The input path the hook hands out, and the classes of its entries.
int32_t gPath[8];
int32_t gPathCount = 0;
// Ignores the input it is asked about and does no bounds check: the caller's array must hold
// gPathCount entries. The cases use at most four of the eight in gPath.
int PathOnly(int, int32_t* count, int32_t* entries) {
  *count = gPathCount;
  std::memcpy(entries, gPath, sizeof(int32_t) * static_cast<size_t>(gPathCount));
  return 0;
}
// Says yes to whatever it is asked, so in the table below the class of the input decides whether
// the rules apply.
int Promoted(JsObjHandle*, int* promoted) {
  *promoted = 1;
  return 0;
}
int UpdPath(JsObjHandle*, JsObjMsg*) { return 0; }

TEST_F(HelpTest, TheSketchOfAnInputIsItsPathsLastEntryAfterTheClassRules) {
  for (int cls : {70, 78, 102, 135, 192}) FtrClassSetup(cls);
  // The path is entered for real: each of its objects takes the update-path
  // message.
  const JsObjMsg savedUpd = JgCdUpdPathMsg;
  JsObjMsgInit(&JgCdUpdPathMsg, 24);
  for (int cls : {70, 78, 102, 135, 192, kFtrCls}) OmMethodSet(cls, 24, UpdPath);
  int sketch = 0;
  EXPECT_EQ(JkInpPrfIdx(-1, &sketch), 1);
  EXPECT_EQ(sketch, -1);
  const int point = AddFtr(FtrRec{}, 78);
  const int plain = AddFtr(FtrRec{});
  EXPECT_EQ(JkInpPrfIdx(plain, &sketch), 1);  // no input reader yet
  JgDbObjCalls.inpPathOnly = PathOnly;
  JgDbObjCalls.pnt3InqProm = Promoted;
  const int sk = AddFtr(FtrRec{}, 70);
  FtrRec blk;
  blk.block = 1;
  const int block = AddFtr(blk, 70);
  const int list = AddFtr(FtrRec{}, 102);
  const int sk3 = AddFtr(FtrRec{}, 192);
  const int pair = AddFtr(FtrRec{}, 135);
  const int other = AddFtr(FtrRec{});
  // The leading -2 is not an object, so {-2} alone is too short. For a point, {-2, sk, sk3} loses
  // its last entry and ends in sk; {-2, sk, other, pair} loses two and also ends in sk. With a
  // block last, the search goes back past other, which is no sketch, to sk.
  struct Case {
    int input;
    std::initializer_list<int32_t> path;
    int status, want;
  } cases[] = {
      {plain, {-2, other, sk}, 0, sk},         // not a promoted point: the path as it is
      {plain, {-2}, 1, -1},                    // too short
      {point, {-2, other, sk}, 0, other},      // a sketch is dropped
      {point, {-2, sk, list}, 0, sk},          // so is a pick list
      {point, {-2, sk, sk3}, 0, sk},           // and a 3D sketch
      {point, {-2, sk, other, pair}, 0, sk},   // this class takes two
      {point, {-2, sk, other, block}, 0, sk},  // a block: its first enclosing sketch
      {point, {-2, sk, other}, 0, other},
      {point, {-2, other}, 0, other},   // shorter than 3: left alone
      {point, {-6, sk, other}, 1, -1},  // a path the activation does not enter
  };
  for (const Case& c : cases) {
    gPathCount = 0;
    for (int32_t e : c.path) gPath[gPathCount++] = e;
    // Preset to 0 so that the -1 expected on failure must have been written by the call.
    sketch = 0;
    EXPECT_EQ(JkInpPrfIdx(c.input, &sketch), c.status) << gPathCount << " " << c.input;
    EXPECT_EQ(sketch, c.want) << gPathCount;
    // Entering a path must leave the active slot as it was, also when the path is refused.
    EXPECT_EQ(doc->activeSlot, 0);
  }
  JgCdUpdPathMsg = savedUpd;
  for (int cls : {70, 78, 102, 135, 192, kFtrCls}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
  for (int cls : {70, 78, 102, 135, 192}) FtrClassRemove(cls);
  FtrClassSetup();
  FtrClassSetup(kAttrCls);
}

}  // namespace
}  // namespace access_test
