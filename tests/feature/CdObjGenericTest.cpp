// The handlers many classes register as they are (kind answers, the display
// mode, the name search, deletion, lengths, the label handlers, the
// pick-name check) and the check of stored indices, on 3D line objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "access/JsObjGenAt.h"
#include "curve/CdLine3.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispTest.h"
#include "feature/CdFixIdx.h"
#include "feature/CdLblWords.h"
#include "feature/CdObjGeneric.h"
#include "feature/LblMgr.h"
#include "om/OmUndo.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickRec.h"

namespace {

// Sends messages to handlers on 3D line objects and checks the answer, what is written through the
// message and what is logged. Line makes the object, Msg builds a message whose two address words
// carry input and output, and Head and L3 look an object up again so that a check sees its stored
// state. The later tests cover the repair of stored indices and groups, which counts faults in
// JgDbObjErrCount and leaves the value alone while JgDbCorruptionCheck is set. Both are globals
// that SetUp does not reset, so the tests do it themselves.
class Generic : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdLine3ClassSetup();
    DiTestReset();
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  JsObjHandle Line(uint8_t mode = 0) {
    // The line runs from the origin to (3, 4, 0), so its length is 5, which the length test relies
    // on.
    const double p[6] = {0, 0, 0, 3, 4, 0};
    // The mode goes in as the last member and is read back as at.last by the display mode test.
    const JsWireAt at{2, 1, 1, mode};
    int idx = -1;
    EXPECT_EQ(CdLine3Create(p, &at, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  // Returns the stored record itself, or null once the object is gone. The handle is taken by
  // value, so the caller's copy stays as it was.
  JsCdLine3* L3(JsObjHandle h) { return OmUpdHandle(&h) == 0 ? static_cast<JsCdLine3*>(h.obj->record) : nullptr; }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // An address that is left out becomes 0, which is how the tests build a message without an
  // output.
  static JsObjMsg Msg(uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr) {
    JsObjMsg msg;
    JsObjMsgInit(&msg, m);
    msg.arg1 = reinterpret_cast<uintptr_t>(a1);
    msg.arg2 = reinterpret_cast<uintptr_t>(a2);
    return msg;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};

TEST_F(Generic, KindAndDimensionAnswers) {
  JsObjHandle h = Line();
  const struct {
    int (*fn)(JsObjHandle*, JsObjMsg*);
    int want;
  } cases[] = {{CdObjAnswerYes, 1}, {CdObjDimIs2, 2}, {CdObjDimIs3, 3}};
  for (const auto& c : cases) {
    int answer = 0;
    JsObjMsg m = Msg(0, nullptr, &answer);
    EXPECT_EQ(c.fn(&h, &m), 0);
    EXPECT_EQ(answer, c.want);
    // With no place for the answer the handler must return 1 and not write through a null address.
    JsObjMsg bad = Msg(0);
    EXPECT_EQ(c.fn(&h, &bad), 1);
  }
  int counter = 0;
  // Preset to 9 so that the 0 checked below must come from the handler.
  double p[3] = {9, 9, 9};
  JsObjMsg m = Msg(30, &counter, p);
  EXPECT_EQ(CdObjCritPntNone(&h, &m), 0);
  EXPECT_EQ(p[0], 0.0);
}

TEST_F(Generic, TheNameSearchStopsAtTheObjectOfTheName) {
  JsObjHandle h = Line();
  // A line that was given no name answers to "L" followed by its index.
  const std::string own = "L" + std::to_string(h.idx);
  // A match returns the stop value and writes the object's index. A mismatch returns 0 and leaves
  // the -5, so the search can go on to the next object.
  const struct {
    const char* want;
    int answer;
    int out;
  } cases[] = {{own.c_str(), kCdObjNameMatchStop, h.idx}, {"L0", 0, -5}, {"", 0, -5}};  // a line is never nameless
  for (const auto& c : cases) {
    int out = -5;
    JsObjMsg m = Msg(71, c.want, &out);
    EXPECT_EQ(CdObjNameMatch(&h, &m), c.answer) << c.want;
    EXPECT_EQ(out, c.out) << c.want;
  }
}

TEST_F(Generic, TwoEmptyNamesAreEqual) {
  // An object of a class with no name method and no stored name.
  int rec[4] = {};
  JsOmAddHead head{};
  head.record = rec;
  head.reqIdx = -1;
  head.size = sizeof(rec);
  head.classWord = OmClassWord(430, 0);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  int out = -5;
  JsObjMsg m = Msg(71, "", &out);
  // An empty wanted name matches here because the object's name is empty too, whereas the line
  // above, which has a name, did not match it.
  EXPECT_EQ(CdObjNameMatch(&h, &m), kCdObjNameMatchStop);
  EXPECT_EQ(out, idx);
}

TEST_F(Generic, TheDisplayModeChangesOnlyWhenItDiffers) {
  JsObjHandle h = Line();
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // The rows run in order on one line that starts at mode 0. The second 255 and the second 7 find
  // the mode already set and must not raise modCount.
  const struct {
    uint8_t to;
    uint8_t want;
    bool touched;
  } cases[] = {{255, 255, true}, {255, 255, false}, {0, 0, true}, {7, 7, true}, {7, 7, false}};
  for (const auto& c : cases) {
    const int touches = Head(h.idx)->modCount;
    uint8_t mode = c.to;
    JsObjMsg m = Msg(91, &mode);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
    EXPECT_EQ(L3(h)->at.last, c.want);
    EXPECT_EQ(Head(h.idx)->modCount != touches, c.touched) << int(c.to);
  }
  // A write that cannot touch leaves the mode.
  for (uint8_t to : {uint8_t{9}, uint8_t{255}}) {
    JsObjHandle fresh = Line();
    OmXnOpCnt();  // a mark after its making: a touch images it
    uint8_t mode = to;
    JsObjMsg m = Msg(91, &mode);
    // Makes the first allocation fail, the one the touch needs for its image. The mode stays 0, so
    // the handler has to touch the object before it writes the new mode.
    JkMemTestFailAt(1);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, fresh.idx, &m), 1) << int(to);
    EXPECT_EQ(L3(fresh)->at.last, 0) << int(to);
  }
  doc->undoOn = 0;
}

TEST_F(Generic, DeletionAndTheLengthOfTheNurbsForm) {
  JsObjHandle h = Line();
  JsObjNumRec num{};
  JsObjMsg m = Msg(41, nullptr, &num);
  ASSERT_EQ(CdObjNrbLen(&h, &m), 0);
  // The square root of 3*3 + 4*4 is 5. The tolerance allows for rounding, since the length is
  // computed.
  EXPECT_NEAR(num.value, 5.0, 1e-12);
  EXPECT_EQ(num.kind, kJsObjNumLength);
  JsObjMsg del = Msg(22);
  ASSERT_EQ(CdObjDelete(&h, &del), 0);
  EXPECT_EQ(Head(h.idx), nullptr);
  JsObjHandle g = Line();
  ASSERT_EQ(CdObjNetDel(&g, &del), 0);
  EXPECT_EQ(Head(g.idx), nullptr);
}

TEST_F(Generic, TheOwningFeatureThroughTheLabel) {
  JsObjHandle h = Line();
  JsObjHandle ftr = Line();
  int out = -1;
  JsObjMsg m = Msg(63, nullptr, &out);
  EXPECT_EQ(CdObjLblHasFtrIdx(&h, &m), 0);  // no label
  EXPECT_EQ(out, -1);
  // A face made from another names its parent's feature: the flag is set
  // for it, so the walk goes into the parent.
  const int derived[] = {kLblDerived, kLblFace, ftr.idx, 2, kLblNone, 1, kLblNone, 0};
  ASSERT_EQ(OmLblSet(&h, derived), 0);
  EXPECT_EQ(CdObjLblHasFtrIdx(&h, &m), 0);
  EXPECT_EQ(out, ftr.idx);
  const int plain[] = {kLblVertex, ftr.idx, 3, kLblNone, 0};
  ASSERT_EQ(OmLblSet(&h, plain), 0);
  // Reset so that the index left by the previous check cannot make this one pass.
  out = -7;
  EXPECT_EQ(CdObjLblHasFtrIdx(&h, &m), 0);
  EXPECT_EQ(out, ftr.idx);
  // A feature that is gone: none (-1), and the answer 1.
  const int gone[] = {kLblVertex, ftr.idx + 50, 3, kLblNone, 0};
  // The label refers to an index at which no object lives, since the test has made just two lines.
  ASSERT_EQ(OmLblSet(&h, gone), 0);
  EXPECT_EQ(CdObjLblHasFtrIdx(&h, &m), 1);
  EXPECT_EQ(out, -1);
}

// A missing handle, message or output is a logged failure, apart from the
// answer 1 (none found), and writes nothing.
TEST_F(Generic, TheOwningFeatureFailsApartFromNone) {
  JsObjHandle line = Line();
  const int plain[] = {kLblVertex, line.idx, 3, kLblNone, 0};
  ASSERT_EQ(OmLblSet(&line, plain), 0);
  int out = -7;
  JsObjMsg withOut = Msg(63, nullptr, &out);
  JsObjMsg noOut = Msg(63);
  const struct {
    const char* what;
    JsObjHandle* h;
    JsObjMsg* m;
  } cases[] = {{"no handle", nullptr, &withOut}, {"no message", &line, nullptr}, {"no output", &line, &noOut}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The count is compared with the one before the call because the log is not cleared between
    // rows.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdObjLblHasFtrIdx(c.h, c.m), kCdObjLblHasFtrIdxFailed);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdObjLblHasFtrIdx"), std::string::npos);
    // The output is left alone on failure, in contrast to the "none found" answer, which writes
    // -1.
    EXPECT_EQ(out, -7);
  }
}

TEST_F(Generic, LabelSearchesCompareAndLog) {
  JsObjHandle h = Line();
  const int edge[] = {kLblEdge, kLblFace, 7, 1, kLblNone, kLblNone, 1, 2, 0};
  ASSERT_EQ(OmLblSet(&h, edge), 0);
  // A search label can be a bare object index, which is compared with the object itself, or a full
  // label, which is compared with the object's label.
  const int byIdx[] = {h.idx, 0};
  const int byOther[] = {h.idx + 1, 0};
  const int byLbl[] = {kLblEdge, kLblFace, 7, 1, kLblNone, kLblNone, 1, 2, 0};
  // Differs from the stored label in a single word, 8 for 7, inside the nested face, so the
  // comparison has to cover the inner label as well.
  const int byOtherLbl[] = {kLblEdge, kLblFace, 8, 1, kLblNone, kLblNone, 1, 2, 0};
  // Each match (0 or above) is logged with the manager; no match is not.
  const struct {
    const int* label;
    int logged;
  } cases[] = {{byIdx, 1}, {byOther, 0}, {byLbl, 1}, {byOtherLbl, 0}};
  for (const auto& c : cases) {
    // Starts the manager afresh for each row, so that the count below holds the matches of this
    // row alone.
    LblMgrInit();
    JsLblSearch s{c.label, 0, 0};
    JsObjMsg m = Msg(48, &s);
    EXPECT_EQ(CdObjLblMatchLog(&h, &m), 0);
    EXPECT_EQ(LblMgrTestCount(), c.logged);
  }
  // An object in a table being built is not compared.
  Head(h.idx)->tabEntry = 99999;
  LblMgrInit();
  JsLblSearch s{byIdx, 0, 0};
  JsObjMsg m = Msg(48, &s);
  EXPECT_EQ(CdObjLblMatchLog(&h, &m), 0);
  EXPECT_EQ(LblMgrTestCount(), 0);
  // The made-up table entry is taken off again before the document is freed.
  Head(h.idx)->tabEntry = 0;
  LblMgrInit();
}

TEST_F(Generic, TheRemapOfAnObjectWithoutALabelDoesNothing) {
  JsObjHandle h = Line();
  JsObjMsg m = Msg(2);
  EXPECT_EQ(CdLblMap(&h, &m), 0);
}

int gNameTests = 0;
int NameTest(JsObjHandle*, void*) {
  ++gNameTests;
  // The 5 is not an answer seen from the handler elsewhere, so getting it back shows that the
  // record's test was called and its result passed on.
  return 5;
}

TEST_F(Generic, ThePickNameCheckAnswersForTheNamedObjectOfAPickableClass) {
  JsObjHandle h = Line();
  // One byte per class number, set to 1 for the classes that can be picked. It starts all zero, so
  // the first check meets a line that is not pickable.
  static uint8_t pickable[256] = {};
  static uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = NameTest;
  rec.ftrDepth = -1;
  std::snprintf(rec.wantName, sizeof(rec.wantName), "L%d", h.idx);
  JsObjMsg m = Msg(40, &rec);
  gNameTests = 0;
  EXPECT_EQ(CdObjPickNameChk(&h, &m), 0);  // not pickable
  pickable[kCdLine3Class] = 1;
  EXPECT_EQ(CdObjPickNameChk(&h, &m), 5);
  EXPECT_EQ(gNameTests, 1);
  // The path is empty after the check, so nothing of this candidate is left for the next one.
  EXPECT_EQ(rec.path.count, 0);
  EXPECT_EQ(std::string(rec.candName), std::string(rec.wantName));
  std::snprintf(rec.wantName, sizeof(rec.wantName), "other");
  EXPECT_EQ(CdObjPickNameChk(&h, &m), 0);
  // Still 1: when the name differs, the handler answers 0 without calling the test.
  EXPECT_EQ(gNameTests, 1);
}

TEST_F(Generic, StoredIndicesAreCheckedAndRepaired) {
  JsObjHandle owner = Line();
  JsObjHandle other = Line();
  // Object other is a line, so it passes as any class, as a line and as a curve, but as a point it
  // is replaced by -1, counted and logged. The quiet and display forms count without logging, and
  // the display form writes its own cleared mark instead of -1. The values -1, 0 and the two
  // display marks pass as they are, while -7 is a bad index like 555.
  const struct {
    int expected;
    int index;
    int after;
    int errors;  // counted bad indices
    int logged;  // alerts 719
  } cases[] = {
      {kCdFixAnyClass, other.idx, other.idx, 0, 0},
      {kCdClsLine3, other.idx, other.idx, 0, 0},
      {kCdFixCurveClass, other.idx, other.idx, 0, 0},
      {kCdClsPoint3, other.idx, -1, 1, 1},
      {kCdFixAnyClass, 555, -1, 1, 1},
      {kCdFixQuiet, 555, -1, 1, 0},
      {kCdFixDisplay, other.idx, kCdIdxClearedDisp, 1, 0},
      {kCdFixAnyClass, -7, -1, 1, 1},
      {kCdFixAnyClass, -1, -1, 0, 0},
      {kCdFixAnyClass, 0, 0, 0, 0},
      {kCdFixAnyClass, kCdIdxClearedDisp, kCdIdxClearedDisp, 0, 0},
      {kCdFixAnyClass, kCdIdxPendingDisp, kCdIdxPendingDisp, 0, 0},
  };
  for (const auto& c : cases) {
    // The count and the log are cleared for each row, so a row's expected numbers do not depend on
    // its place in the table.
    JgDbObjErrCount = 0;
    JkErrTestClear();
    int index = c.index;
    ASSERT_EQ(CdFixIdx(&owner, c.expected, &index), 0);
    EXPECT_EQ(index, c.after) << c.expected << " " << c.index;
    EXPECT_EQ(JgDbObjErrCount, c.errors) << c.expected << " " << c.index;
    EXPECT_EQ(DbLoggedCount(kDbErrBadStoredIdx), c.logged) << c.expected << " " << c.index;
  }
  // The corruption check counts and leaves.
  JgDbCorruptionCheck = 1;
  JgDbObjErrCount = 0;
  int index = 555;
  ASSERT_EQ(CdFixIdx(&owner, kCdFixAnyClass, &index), 0);
  // With the flag set the bad index is counted but kept, so a check run can report damage without
  // changing the document.
  EXPECT_EQ(index, 555);
  EXPECT_EQ(JgDbObjErrCount, 1);
  // Put back at once, since a flag left on would stop the repairs that later tests expect.
  JgDbCorruptionCheck = 0;
}

TEST_F(Generic, StoredGroupsAreCheckedByTheirFirstMember) {
  JsObjHandle owner = Line();
  JsObjHandle first = Line();
  // A group is stored as the index of its first member. Index 555 has no object and -9 is no
  // special value, so both become -1 and are counted, while -1 and 0 pass untouched.
  const struct {
    int group;
    int after;
    int errors;
  } cases[] = {{first.idx, first.idx, 0}, {555, -1, 1}, {-1, -1, 0}, {0, 0, 0}, {-9, -1, 1}};
  for (const auto& c : cases) {
    JgDbObjErrCount = 0;
    int group = c.group;
    ASSERT_EQ(CdFixGrp(&owner, &group), 0);
    EXPECT_EQ(group, c.after) << c.group;
    EXPECT_EQ(JgDbObjErrCount, c.errors) << c.group;
  }
  EXPECT_EQ(CdFixGrp(&owner, nullptr), 1);
}

TEST_F(Generic, TheLabelledAndListedChecksAcceptTheirClassesAndNameTheField) {
  JsObjHandle owner = Line();
  JsObjHandle line = Line();
  int32_t word = 0;
  JsOmAddHead add{};
  add.record = &word;
  add.reqIdx = -1;
  add.size = sizeof(word);
  // Makes a null display object, which the checks below accept in some places and refuse in
  // others.
  add.classWord = OmClassWord(kCdClsNullDisp, 0);
  int null = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &add, &null), 0);
  // The labelled check: the class, or a null display object, passes.
  const struct {
    int expected, index, after, logged;
  } lbl[] = {
      {kCdClsLine3, line.idx, line.idx, 0},
      {kCdClsLine3, null, null, 0},
      {kCdClsPoint3, line.idx, -1, 1},
      {kCdFixAnyClass, 555, -1, 1},
      {kCdFixDisplay, 555, kCdIdxClearedDisp, 0},
  };
  for (const auto& c : lbl) {
    JgDbObjErrCount = 0;
    JkErrTestClear();
    int index = c.index;
    ASSERT_EQ(CdFixIdxLbl(&owner, c.expected, &index, "idx_face", 0), 0);
    EXPECT_EQ(index, c.after) << c.expected << " " << c.index;
    // A changed index is a counted one. The display row shows that counting and logging are
    // separate: 555 becomes the cleared mark and is counted, but no alert is logged.
    EXPECT_EQ(JgDbObjErrCount, c.after == c.index ? 0 : 1) << c.expected << " " << c.index;
    EXPECT_EQ(DbLoggedCount(kDbErrBadStoredIdx), c.logged) << c.expected << " " << c.index;
    if (c.logged) {
      // The field name given by the caller has to appear in the alert, so that a bad index can be
      // traced to its field.
      EXPECT_NE(DbLoggedText(kDbErrBadStoredIdx).find("idx_face"), std::string::npos);
    }
  }
  // The listed check: one of the classes given.
  const struct {
    int index, c1, c2, c3, after;
  } listed[] = {
      {line.idx, kCdClsLine3, 0, 0, line.idx},
      {null, kCdClsLine3, kCdClsNullDisp, 0, null},
      {null, kCdClsLine3, 0, 0, -1},
      {line.idx, 0, 0, 0, -1},
      {555, kCdClsLine3, 0, 0, -1},
      {-1, kCdClsLine3, 0, 0, -1},
  };
  for (const auto& c : listed) {
    JgDbObjErrCount = 0;
    int index = c.index;
    ASSERT_EQ(CdFixIdx2(&owner, &index, c.c1, c.c2, c.c3), 0);
    EXPECT_EQ(index, c.after) << c.index << " " << c.c1 << " " << c.c2;
    // The last row goes in as -1 and comes out as -1, so it must not be counted as a fault.
    EXPECT_EQ(JgDbObjErrCount, c.after == c.index ? 0 : 1) << c.index << " " << c.c1;
  }
  JgDbCorruptionCheck = 1;
  int kept = 555;
  ASSERT_EQ(CdFixIdx2(&owner, &kept, kCdClsLine3, 0, 0), 0);
  EXPECT_EQ(kept, 555);
  JgDbCorruptionCheck = 0;
  EXPECT_EQ(CdFixIdx2(&owner, nullptr, kCdClsLine3, 0, 0), 1);
  EXPECT_EQ(CdFixIdxLbl(nullptr, kCdClsLine3, &kept, "x", 0), 1);
  // The group check with its members.
  JsObjHandle a = Line(), b = Line();
  int group = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &a, &group), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &b, &group), 0);
  JgDbObjErrCount = 0;
  EXPECT_EQ(CdFixGrp2(&owner, &group), 0);
  // The group's index is that of the member added first, and a sound group keeps it.
  EXPECT_EQ(group, a.idx);
  int none = -1;
  EXPECT_EQ(CdFixGrp2(&owner, &none), 0);
  int dead = 555;
  // For a dead group this check answers 1 as well as writing -1, whereas CdFixGrp answers 0 after
  // the same repair.
  EXPECT_EQ(CdFixGrp2(&owner, &dead), 1);
  EXPECT_EQ(dead, -1);
  EXPECT_EQ(JgDbObjErrCount, 1);
  EXPECT_EQ(CdFixGrp2(&owner, nullptr), 1);
}

}  // namespace
