// The pick list's messages: attributes and visibility, variables, drawing
// and pick drawing through the members, the label match and its re-entry,
// name, parent, matrix, owning feature, data and the suppression expression.
#include <cstring>

#include "DbSettingsScope.h"
#include "PlistFixture.h"
#include "DbLogged.h"
#include "feature/CdCfgKeyItem.h"
#include "feature/CdEqCfg.h"
#include "sketch/CdSketchCfg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbDisplaySwitch.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "startup/DbInit.h"

namespace {

// The pick callback is a plain function, so its results go through these globals, which the
// fixture resets before each test.
int gCallbacks = 0;
int gCallbackIdx = -1;
// Records which object was offered and answers 99999, the value that counts as a hit and ends the
// walk.
int CountCb(JsObjHandle* h, void*) {
  ++gCallbacks;
  gCallbackIdx = h->idx;
  return 99999;
}

}  // namespace

// Gives each test a list of two entities in the input bin. Read and SetWire use the same attribute
// message, told apart by its direction field.
class PlistMsgTest : public PlistTest {
 protected:
  void SetUp() override {
    PlistTest::SetUp();
    e1 = Ent();
    e2 = Ent();
    list = Create({{-2, e1}, {-2, e2}});
    // A fatal failure in set-up makes the framework skip the test body, so the tests can use the
    // list index unchecked.
    ASSERT_GE(list, 1);
    gCallbacks = 0;
    gCallbackIdx = -1;
  }
  JsObjGenAt Read() {
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    EXPECT_EQ(Msg(list, kOmMethodGenAt, &g), 0);
    return g;
  }
  int SetWire(JsWireAt at) {
    JsObjGenAt g{};
    g.dir = kJsObjGenAtWrite;
    g.wire = at;
    // Marks the wire attribute as the filled part of the request; the other attributes stay
    // unmarked.
    g.validWire = 1;
    return Msg(list, kOmMethodGenAt, &g);
  }
  int e1 = -1, e2 = -1, list = -1;
};

TEST_F(PlistMsgTest, ReadingTheAttributesOfABlankedListGivesMode255) {
  JsObjGenAt g = Read();
  EXPECT_EQ(g.wire.last, JgCdPlistAt.last);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.attr[0], 0);
  EXPECT_EQ(g.validAttr[1], 1);
  List(list)->visibility = 1;
  // A blanked list reports 255, which is -1 as a signed byte, in place of its stored mode. The
  // colour is still its own, so a caller sees both facts.
  g = Read();
  EXPECT_EQ(g.wire.last, 255);
  EXPECT_EQ(g.wire.color, JgCdPlistAt.color);
}

TEST_F(PlistMsgTest, ANegativeModeBlanksAndKeepsTheAttribute) {
  // The last value 0xff is -1 as a signed byte. A negative mode only blanks the list, so colour 3
  // is dropped here; the second write, with mode 0, shows the list and stores the colour.
  ASSERT_EQ(SetWire(JsWireAt{3, 1, 1, 0xff}), 0);
  EXPECT_EQ(List(list)->visibility, 1);
  EXPECT_EQ(std::memcmp(&List(list)->wireAt, &JgCdPlistAt, sizeof(JsWireAt)), 0);
  ASSERT_EQ(SetWire(JsWireAt{3, 1, 1, 0}), 0);
  EXPECT_EQ(List(list)->visibility, 0);
  EXPECT_EQ(List(list)->wireAt.color, 3);
}

TEST_F(PlistMsgTest, AConsumedListKeepsItsAttributeAndVisibility) {
  List(list)->visibility = kCdPlistConsumed;
  // The write reports success although nothing is changed, so a caller cannot tell from the status
  // that the list was consumed.
  ASSERT_EQ(SetWire(JsWireAt{3, 1, 1, 0}), 0);
  EXPECT_EQ(List(list)->visibility, kCdPlistConsumed);
  EXPECT_EQ(List(list)->wireAt.color, JgCdPlistAt.color);
  EXPECT_EQ(VarByte(list, 75), 1);
}

// One variable and the place of its value in the record: its code, its byte offset, and whether it
// is a 4-byte word or a single byte. The raw offsets pin the stored layout, so moving a field
// fails the test even if reading and writing still agree.
struct VarCase {
  int number;
  size_t offset;
  bool word;
};

class PlistVarTest : public PlistMsgTest, public ::testing::WithParamInterface<VarCase> {};

TEST_P(PlistVarTest, EachVariableReadsAndWritesItsField) {
  const VarCase c = GetParam();
  int32_t code = c.number;
  if (c.word) {
    int32_t v = 1234;
    ASSERT_EQ(Msg(list, kOmMethodVar, &code, &v), 0);
    int32_t stored = 0;
    // Looks at the raw bytes, so a write and a read that agree on a wrong place are still caught.
    std::memcpy(&stored, reinterpret_cast<uint8_t*>(List(list)) + c.offset, 4);
    EXPECT_EQ(stored, 1234);
    // The negated code reads: 38 stores the word and -38 fetches it.
    code = -c.number;
    int32_t back = 0;
    ASSERT_EQ(Msg(list, kOmMethodVar, &code, &back), 0);
    EXPECT_EQ(back, 1234);
  } else {
    // A 6 rather than a 1 shows that the whole byte is stored, not just a yes or no.
    uint8_t v = 6;
    ASSERT_EQ(Msg(list, kOmMethodVar, &code, &v), 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(List(list))[c.offset], 6);
    EXPECT_EQ(VarByte(list, c.number), 6);
  }
}

// Words take four bytes from their offset: variable 38 covers 140 to 143 and variable 51 the next
// four, 144 to 147.
INSTANTIATE_TEST_SUITE_P(Fields, PlistVarTest,
                         ::testing::Values(VarCase{17, 171, false}, VarCase{38, 140, true}, VarCase{48, 176, true},
                                           VarCase{50, 173, false}, VarCase{51, 144, true}, VarCase{81, 174, false},
                                           VarCase{104, 175, false}, VarCase{130, 189, false}, VarCase{132, 188, false},
                                           VarCase{231, 184, true}, VarCase{318, 190, false}));

TEST_F(PlistMsgTest, AnUnknownVariableAndAWriteOf358AnswerCodeZero) {
  int32_t code = -999;
  int32_t v = 0;
  EXPECT_EQ(Msg(list, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Variable 358 can only be read. A write is answered like an unknown code, with status 0 and the
  // code zeroed, and leaves the state alone.
  code = 358;
  uint8_t one = 1;
  EXPECT_EQ(Msg(list, kOmMethodVar, &code, &one), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(List(list)->state & kCdPlistCfgItems, 0);
  // Reading 358 reports this bit of the state, so setting the bit is enough to make it 1.
  List(list)->state = kCdPlistCfgItems;
  EXPECT_EQ(VarByte(list, 358), 1);
}

TEST_F(PlistMsgTest, Variable317TogglesBitOneOf318) {
  // 0x05 has bits 0 and 2 set. Switching on bit 1 gives 0x07 and switching it off gives 0x05
  // again, with the neighbouring bits untouched.
  List(list)->var318 = 0x05;
  int32_t code = 317;
  uint8_t on = 1;
  ASSERT_EQ(Msg(list, kOmMethodVar, &code, &on), 0);
  EXPECT_EQ(List(list)->var318, 0x07);
  EXPECT_EQ(VarByte(list, 317), 1);
  // The code is set anew before each message because a handler may change it. A second "on" leaves
  // 0x07, so the bit is set and not flipped.
  code = 317;
  ASSERT_EQ(Msg(list, kOmMethodVar, &code, &on), 0);
  EXPECT_EQ(List(list)->var318, 0x07);
  uint8_t off = 0;
  code = 317;
  ASSERT_EQ(Msg(list, kOmMethodVar, &code, &off), 0);
  EXPECT_EQ(List(list)->var318, 0x05);
}

TEST_F(PlistMsgTest, DrawingOverridesTheMembersWireAttribute) {
  // Drawing has to leave this global as it was, which is checked at the end.
  const int savedActive = JgDisplayIsActive;
  ASSERT_EQ(Msg(list, kOmMethodDisp), 0);
  EXPECT_EQ(EntRec(e1)->draws, 1);
  EXPECT_EQ(EntRec(e2)->draws, 1);
  // The list's own attribute is pushed over both members' and popped after.
  EXPECT_EQ(plist_test::gOverrides, (std::vector<int>{1, 1}));
  EXPECT_EQ(CdWireAtOverrideCount(), 0);
  // One push and one pop serve the whole list; a pair for each of the two members would give four
  // records.
  ASSERT_EQ(GlRecCountOf("diOrWireAt"), 2);
  GlRecEntry push{}, pop{};
  ASSERT_EQ(GlRecGet(GlRecFind("diOrWireAt", 0), &push), 0);
  ASSERT_EQ(GlRecGet(GlRecFindLast("diOrWireAt"), &pop), 0);
  // The push carries the red, green and blue that the colour table holds for the list's colour
  // index, not the index itself.
  const DiColor& c = JgColorEnv.color[JgCdPlistAt.color];
  EXPECT_EQ(std::vector<int>(push.ints, push.ints + push.nInts), (std::vector<int>{0, c.r, c.g, c.b}));
  EXPECT_EQ(pop.nInts, 1);  // the pop: its kind alone
  EXPECT_EQ(JgDisplayIsActive, savedActive);
  // Members keep their own mode afterwards.
  EXPECT_EQ(EntRec(e1)->mode, 0);
}

TEST_F(PlistMsgTest, ABlankedMemberIsDrawnInModeZeroAndPutBack) {
  // Modes are signed bytes: 0xff is -1, a blanked entity, which the list still draws. Its own mode
  // has to be back at 0xff afterwards, or drawing the list would unblank it.
  EntRec(e1)->mode = 0xff;
  EntRec(e2)->mode = 0xfe;  // -2: left out
  ASSERT_EQ(Msg(list, kOmMethodDisp), 0);
  EXPECT_EQ(EntRec(e1)->draws, 1);
  EXPECT_EQ(EntRec(e1)->mode, 0xff);
  EXPECT_EQ(EntRec(e2)->draws, 0);
}

TEST_F(PlistMsgTest, ASuppressedOrHiddenListDrawsNothing) {
  List(list)->suppressed = 1;
  ASSERT_EQ(Msg(list, kOmMethodDisp), 0);
  // Cleared so that the second message is stopped by the visibility alone; it also goes by the
  // edge drawing message, which has to obey the same rule.
  List(list)->suppressed = 0;
  List(list)->visibility = 1;
  ASSERT_EQ(Msg(list, kOmMethodDispEdges), 0);
  EXPECT_EQ(EntRec(e1)->draws, 0);
  // The list is turned away before its attribute is pushed, so nothing is left to pop.
  EXPECT_EQ(GlRecCountOf("diOrWireAt"), 0);
}

TEST_F(PlistMsgTest, AFailingWireAttributeDrawsNothingAndRestores) {
  // Swaps the function pointer for one that fails. The member initializer saves the old pointer
  // before the constructor body replaces it, and the destructor puts it back however the test
  // ends.
  struct FailingWire {
    decltype(CdSetWireAt) saved = CdSetWireAt;
    FailingWire() {
      CdSetWireAt = [](const JsWireAt*, int) { return 1; };
    }
    ~FailingWire() { CdSetWireAt = saved; }
  } const failing;
  const int savedActive = JgDisplayIsActive;
  EXPECT_EQ(Msg(list, kOmMethodDisp), 1);
  EXPECT_EQ(EntRec(e1)->draws, 0);
  EXPECT_EQ(GlRecCountOf("diOrWireAt"), 0);  // no override pushed
  EXPECT_EQ(JgDisplayIsActive, savedActive);
}

// Sets up a pick record that admits the list's class and counts the objects offered to its test
// function.
class PlistPickTest : public PlistMsgTest {
 protected:
  void SetUp() override {
    PlistMsgTest::SetUp();
    // The table has no initializer, so it must be cleared before the one entry is set, or stray
    // bytes would admit other classes.
    std::memset(table, 0, sizeof table);
    tables[2] = table;
    rec = JsPickRec{};
    rec.classTables = tables;
    rec.test = CountCb;
    rec.ftrDepth = -1;
    // The hit test expects this mode unchanged after the pick.
    rec.pickMode = 3;
    // Only the list's own class is admitted here, yet the members still get the pick message, as
    // the tests below show.
    table[kCdPlistClass] = 1;
  }
  int Pick() { return Msg(list, kOmMethodPick, &rec); }
  uint8_t table[512];
  uint8_t* tables[3] = {nullptr, nullptr, nullptr};
  JsPickRec rec{};
};

TEST_F(PlistPickTest, AHitOnAMemberPicksTheListAndEndsTheWalk) {
  plist_test::gPickAnswer = 99999;
  // The pick has to put this global back even when a hit ends the walk early.
  const int savedBlanked = JgPickBlanked;
  EXPECT_EQ(Pick(), 99999);
  EXPECT_EQ(gCallbacks, 1);
  // The callback is offered the list, not the member that was hit, so the user picks the list as a
  // whole.
  EXPECT_EQ(gCallbackIdx, list);
  EXPECT_EQ(EntRec(e1)->picks, 1);
  EXPECT_EQ(EntRec(e2)->picks, 0);
  // Whatever was put on the pick path during the walk has been taken off again.
  EXPECT_EQ(rec.path.count, 0);
  EXPECT_EQ(rec.pickMode, 3);
  EXPECT_EQ(JgPickBlanked, savedBlanked);
}

TEST_F(PlistPickTest, NoHitOffersEveryMember) {
  // With members that answer 0 the walk goes on to the last one, and the callback is not called
  // for the list.
  EXPECT_EQ(Pick(), 0);
  EXPECT_EQ(gCallbacks, 0);
  EXPECT_EQ(EntRec(e1)->picks, 1);
  EXPECT_EQ(EntRec(e2)->picks, 1);
}

TEST_F(PlistPickTest, AListNotAdmittedSuppressedOrConsumedIsNotPicked) {
  table[kCdPlistClass] = 0;
  EXPECT_EQ(Pick(), 0);
  // Each step undoes the one before, so each of the three conditions has to stop the pick by
  // itself.
  table[kCdPlistClass] = 1;
  List(list)->suppressed = 1;
  EXPECT_EQ(Pick(), 0);
  List(list)->suppressed = 0;
  List(list)->visibility = kCdPlistConsumed;
  EXPECT_EQ(Pick(), 0);
  // The count adds up over the three picks, so one check at the end covers them all.
  EXPECT_EQ(EntRec(e1)->picks, 0);
}

TEST_F(PlistMsgTest, LabelMatchGoesToTheMembersAndReentryToTheGenericMatch) {
  int label[2] = {list, 0};
  JsLblSearch s{label, 0, 0};
  // Makes a member send the search back to the list while the list is still walking its members.
  // Without a guard the two would call each other without end.
  plist_test::gReenterList = list;
  ASSERT_EQ(Msg(list, kOmMethodLblMatch, &s), 0);
  // The first member sent the search back to the list: the generic match
  // answered it (the list's own index: 0), and no member saw it twice.
  EXPECT_EQ(plist_test::gReenterAnswer, 0);
  EXPECT_EQ(EntRec(e1)->matches, 1);
  EXPECT_EQ(EntRec(e2)->matches, 1);
  EXPECT_EQ(s.depth, 0);
}

TEST_F(PlistMsgTest, NameParentMatrixAndFeature) {
  ASSERT_EQ(Msg(list, kOmMethodName, "Picked"), 0);
  EXPECT_STREQ(List(list)->name, "Picked");
  int32_t parent = 42;
  ASSERT_EQ(Msg(list, kOmMethodSetParent, &parent), 0);
  JsObjHandle out{};
  ASSERT_EQ(Msg(list, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 42);
  JsMat3 m = JgIdentMat3;
  // The copy starts as the identity, so its mark is cleared as well; with the mark left on, the
  // shift of 7 would contradict it.
  m.ident = 0;
  m.m[0][3] = 7.0;
  ASSERT_EQ(Msg(list, kOmMethodSetMat, &m), 0);
  // Storing a matrix also changes the plane kind, so the two fields move together.
  EXPECT_EQ(List(list)->planeKind, 3);
  JsMat3 back{};
  ASSERT_EQ(Msg(list, kOmMethodGetMat, nullptr, &back), 0);
  EXPECT_EQ(back.m[0][3], 7.0);
  int32_t ftr = 0;
  ASSERT_EQ(Msg(list, kOmMethodFeature, nullptr, &ftr), 0);
  // A list without an owning feature answers with success and -1.
  EXPECT_EQ(ftr, -1);
  int32_t f1 = 5;
  ASSERT_EQ(Msg(list, kOmMethodSetFeature, &f1), 0);
  // The first feature replaces -1 and leaves var130 at 0. Replacing 5 by 6 sets it to 1, and the
  // later index is the one kept.
  EXPECT_EQ(List(list)->var130, 0);
  int32_t f2 = 6;
  ASSERT_EQ(Msg(list, kOmMethodSetFeature, &f2), 0);
  EXPECT_EQ(List(list)->var130, 1);
  ASSERT_EQ(Msg(list, kOmMethodFeature, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, 6);
}

// Asked for its feature without an output, the list fails apart from "none
// found" (1), logged.
TEST_F(PlistMsgTest, FeatureWithoutAnOutputFailsApartFromNone) {
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Msg(list, kOmMethodFeature), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("pick list method 63"), std::string::npos);
}

TEST_F(PlistMsgTest, LastModCountsAndUnsuppressCountsForTheCaller) {
  const int before = List(list)->modCount;
  // Without arguments the message marks a change by raising the count by one.
  ASSERT_EQ(Msg(list, kOmMethodLastMod), 0);
  EXPECT_EQ(List(list)->modCount, before + 1);
  int32_t counter = 0;
  // The caller's counter rises only when a list really was suppressed; here it was not, so it
  // stays 0. After the byte is set, the same message clears it and counts 1.
  ASSERT_EQ(Msg(list, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(counter, 0);
  List(list)->suppressed = 1;
  ASSERT_EQ(Msg(list, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(List(list)->suppressed, 0);
}

TEST_F(PlistMsgTest, FrozenFlagIsBitZero) {
  int32_t on = 1;
  // The first argument sets the flag; with a null first argument the second receives it.
  ASSERT_EQ(Msg(list, kOmMethodFrozen, &on), 0);
  int32_t out = 0;
  ASSERT_EQ(Msg(list, kOmMethodFrozen, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(List(list)->state, kCdPlistFrozen);
}

TEST_F(PlistMsgTest, DeletingTheDataClearsItsIndex) {
  JsObjHandle out{};
  ASSERT_EQ(Msg(list, kOmMethodData, nullptr, &out), 0);
  const int data = List(list)->inputData;
  EXPECT_EQ(out.idx, data);
  // The same message without an output deletes the data object. The index has to go to -1 with it,
  // or the record would name an object that no longer exists.
  ASSERT_EQ(Msg(list, kOmMethodData), 0);
  EXPECT_EQ(List(list)->inputData, -1);
  JsObjHandle d{data, nullptr, 0};
  EXPECT_EQ(OmBinObjClass(input, &d), kOmNoClass);
}

// Uses no fixture, so the class can only be known through the normal start-up, not through a
// registration made by a test.
TEST(PlistClass, StartUpRegistersItWithItsName) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JgOm = doc;
  JsCdPlist r{};
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = sizeof r;
  head.classWord = OmClassWord(kCdPlistClass, kCdPlistRevision);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), "Pick list");
  // The size comes back in the method field, over the code that was sent, so the message has to be
  // initialised again before each use.
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, idx, &m), 0);
  EXPECT_EQ(m.method, 208u);
  // The target's clean-up reaches the list's redisplay, which passes over
  // any other object with 0.
  ASSERT_NE(JgDbTargCalls.plistRedisp, nullptr);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(JgDbTargCalls.plistRedisp(&h, &m), 0);
  // Cleared before the document is freed, so the global does not point at released memory.
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

TEST_F(PlistMsgTest, DumpShowsTheFields) {
  const std::string text = Printed([&](JsObjMsg* d) {
    // The list lives in the input bin, so that bin is made active before the dump is sent.
    OmBinSetActive(kCdPlistInputSlot);
    EXPECT_EQ(OmDocObjMsgIdx(doc, input, list, d), 0);
  });
  EXPECT_NE(text.find("Member list"), std::string::npos);
  EXPECT_NE(text.find("Plane matrix"), std::string::npos);
}

struct ExprCase {
  const char* expr;
  int flag;
};

class PlistExprTest : public PlistMsgTest, public ::testing::WithParamInterface<ExprCase> {};

TEST_P(PlistExprTest, AnExpressionSuppressesAboveOneHalf) {
  const ExprCase c = GetParam();
  JsObjHandle h{list, nullptr, 0};
  OmBinSetActive(kCdPlistInputSlot);
  // Neither valid answer is -1, so a flag left unwritten is noticed.
  int flag = -1;
  ASSERT_EQ(Halvern::Tarvo::Db::SketchCfg::StoreExpr(&h, c.expr, &flag), 0);
  EXPECT_EQ(flag, c.flag);
  EXPECT_STREQ(Halvern::Tarvo::Db::SketchCfg::InheritedExpr(&h), c.expr);
}

INSTANTIATE_TEST_SUITE_P(Values, PlistExprTest,
                         ::testing::Values(ExprCase{"0.4", 0}, ExprCase{"0.6", 1}, ExprCase{"-0.6", 1}));

TEST_F(PlistMsgTest, SuppressionStateWithoutItemsIsTheSuppressedByte) {
  // A leading 0 asks for the state and a leading 1 stores it.
  JsCfgSuppState b{0, -1, 0, 0, 0};
  ASSERT_EQ(Msg(list, kOmMethodSuppState, &b), 0);
  EXPECT_EQ(b.s1, 0);
  EXPECT_EQ(b.s2, 0);
  // Storing a suppressed state sets the byte and also marks the list as having configuration
  // items; the request with zeros below takes that mark away again.
  JsCfgSuppState w{1, -1, 1, 1, 0};
  ASSERT_EQ(Msg(list, kOmMethodSuppState, &w), 0);
  EXPECT_EQ(List(list)->state & kCdPlistCfgItems, kCdPlistCfgItems);
  EXPECT_EQ(List(list)->suppressed, 1);
  JsCfgSuppState drop{1, -1, 0, 0, 0};
  ASSERT_EQ(Msg(list, kOmMethodSuppState, &drop), 0);
  EXPECT_EQ(List(list)->state & kCdPlistCfgItems, 0);
}

class PlistCfgTest : public PlistMsgTest, public ::testing::WithParamInterface<ExprCase> {
 protected:
  void SetUp() override {
    PlistMsgTest::SetUp();
    // Registered before the tests store expressions by configuration key.
    CdEqCfgClassSetup();
  }
};

TEST_P(PlistCfgTest, TheConfigurationsExpressionDecidesTheSuppression) {
  const ExprCase c = GetParam();
  constexpr int kKey = 3;
  OmBinSetActive(kCdPlistInputSlot);
  JsObjHandle h{list, nullptr, 0};
  int32_t chain = -1;
  // The stored value says suppressed; the expression overrides it.
  ASSERT_EQ(CdObjKeyItemSet(&h, &chain, kKey, 1, c.expr), 0);
  // The call above returns the start of the item chain but does not enter it in the list, so the
  // test links it here. Without the state bit set next, the list would ignore its items.
  List(list)->keyItem = chain;
  List(list)->state = kCdPlistCfgItems;
  // Starts at the opposite of the expected result: for 0.6 the byte is 0 and must become 1. A
  // request that did nothing would therefore fail.
  List(list)->suppressed = c.flag ? 0 : 1;
  JsCfgRequest q{3, kKey, nullptr, nullptr, nullptr};
  ASSERT_EQ(Msg(list, kOmMethodCfgRequest, &q), 0);
  EXPECT_EQ(List(list)->suppressed, c.flag);
  EXPECT_STREQ(Halvern::Tarvo::Db::SketchCfg::InheritedExpr(&h), c.expr);
  // Suppressed lists draw nothing.
  ASSERT_EQ(Msg(list, kOmMethodDisp), 0);
  EXPECT_EQ(EntRec(e1)->draws, c.flag ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, PlistCfgTest,
                         ::testing::Values(ExprCase{"0.4", 0}, ExprCase{"0.6", 1}, ExprCase{"-0.6", 1}));

TEST_F(PlistMsgTest, WithoutConfigurationItemsARequestChangesNothing) {
  // The request is the same as in the test above, but the state bit is missing, so the stored byte
  // stands.
  List(list)->suppressed = 1;
  JsCfgRequest q{3, 3, nullptr, nullptr, nullptr};
  ASSERT_EQ(Msg(list, kOmMethodCfgRequest, &q), 0);
  EXPECT_EQ(List(list)->suppressed, 1);
}

TEST_F(PlistMsgTest, ACopyOfTheListNamesTheCopiesOfItsLists) {
  ASSERT_EQ(OmBinSetTarget("plist-copy", 2, 0), 0);
  JsObjBin* copyBin = doc->bins[2];
  // The list is copied out of the input bin, so that slot is made active after the target bin has
  // been set up.
  OmBinSetActive(kCdPlistInputSlot);
  int copy = -1;
  ASSERT_EQ(OmCopyData(kCdPlistInputSlot, list, 2, &copy), 0);
  JsObjHandle c{copy, nullptr, 0};
  // The class query also fills in the handle's object pointer, which the next line reads, so it
  // must come first.
  ASSERT_EQ(OmBinObjClass(copyBin, &c), kCdPlistClass);
  const auto* r = static_cast<const JsCdPlist*>(c.obj->record);
  // These indices are looked up in the copy's bin, so the record must name the copied lists and
  // not those of the source.
  JsObjHandle data{r->inputData, nullptr, 0}, members{r->memberList, nullptr, 0};
  EXPECT_EQ(OmBinObjClass(copyBin, &data), 4);     // the input's index list
  EXPECT_EQ(OmBinObjClass(copyBin, &members), 4);  // the member list
  EXPECT_EQ(r->keyItem, -1);
  EXPECT_EQ(r->parent, -1);
  // The slot is emptied before the bin is closed, so the document keeps no pointer to a closed
  // bin.
  doc->bins[2] = nullptr;
  OmBinSetActive(kCdPlistInputSlot);
  OmBinClose(&copyBin);
}
