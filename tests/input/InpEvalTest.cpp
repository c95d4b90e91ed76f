// Feature input evaluation, field options, lost inputs and the debugging
// operations, through the exported operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbLogged.h"
#include "InpFixture.h"
#include "access/CdAccessState.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "input/JkInp.h"
#include "core/JkGlobals.h"
#include "input/InData.h"
#include "input/InpDebug.h"
#include "input/InpEval.h"
#include "input/InpLost.h"
#include "input/InpOpt.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"

using namespace inp_test;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

// Covers the evaluation of feature input together with the options, lost-input log and debugging
// around it. Evaluation runs the path class's method 49 over the fields, and tests watch or
// replace that method to see the mode, the slot and the match level in effect. Objects marked on
// the way are cleared afterwards, which may take members out of their groups. Since JgFtrVersion,
// functions 94 and 95 and method 49 are global, SetUp saves the version, and TearDown restores it,
// removes the functions and puts PathCvt back.
class InpEval : public InpTest {
 protected:
  void SetUp() override {
    InpTest::SetUp();
    savedVersion = JgFtrVersion;
  }
  void TearDown() override {
    JgFtrVersion = savedVersion;
    Ap::Base* base = Ap::Base::instance();
    for (int n : {94, 95}) base->setFunction(n, static_cast<ApBaseFunc>(nullptr));
    OmMethodSet(kPpath, 49, &PathCvt);
    InpTest::TearDown();
  }
  int savedVersion = 0;
};

TEST_F(InpEval, OptionsTextTakesThePartOfTheDocumentsVersion) {
  struct Case {
    int version;
    const char* source;
    const char* want;
  } cases[] = {
      {2200, "[2200][A][B],x", "A,x"},      {2300, "[2200][A][B],x", "A,x"},      {2100, "[2200][A][B],x", "B,x"},
      {2200, "[0][A][B],x", "[0][A][B],x"}, {2200, "[v][A][B],x", "[v][A][B],x"}, {2200, "plain,x", "plain,x"},
      {2200, "[2200][A", "[2200][A"},
  };
  // A source of the form [v][A][B] gives A when the document's version is at least v and B when it
  // is lower, followed by the rest: 2300 takes "A,x" and 2100 takes "B,x". With v zero or not a
  // number, or a bracket missing, the source is copied unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " at " + std::to_string(c.version));
    JgFtrVersion = c.version;
    char out[32] = "junk";
    ASSERT_EQ(InOptionsCpy(out, c.source, sizeof(out)), 0);
    EXPECT_STREQ(out, c.want);
  }
  char small[3];
  // The result "AB,x" needs five bytes. Three hold "AB" and the terminator, and the 1 reports the
  // cut.
  EXPECT_EQ(InOptionsCpy(small, "[2200][AB][C],x", sizeof(small)), 1);
  EXPECT_STREQ(small, "AB");
}

// The two functions below ignore their arguments and return these globals, so a case is set up by
// assigning them.
int gKind = 6;
const char* gOptions = "";
int FieldKind(const char*, int) { return gKind; }
const char* FieldOptions(const char*, int) { return gOptions; }

TEST_F(InpEval, EdgesAsCurvesFollowTheKindAndTheFilter) {
  Ap::Base* base = Ap::Base::instance();
  ASSERT_EQ(base->setFunction(94, reinterpret_cast<ApBaseFunc>(&FieldKind)), 0);
  ASSERT_EQ(base->setFunction(95, reinterpret_cast<ApBaseFunc>(&FieldOptions)), 0);
  int rec = -1;
  ASSERT_EQ(InDataCreate("FtHole", 1, 2, &rec), 0);
  struct Case {
    int kind;
    const char* options;
    int want;
  } cases[] = {
      {6, "prompt,filter=UiFiCrv,x", 1},
      {6, "prompt,filter=UiFiFace,x", 0},
      {6, "filter= UiFiWire ", 1},
      {6, "/VICURV/", 1},
      {5, "filter=UiFiCrv", 0},
      {5, "hi_ent,filter=UiFiCrv", 1},
      {4, "filter=UiFiCrv", 0},
      {6, "prompt", 0},
      {6, "filter=Crv", 0},
  };
  // Kind 6 needs a curve or wire filter or the /VICURV/ mark; kind 5 needs hi_ent in addition, and
  // kind 4 is refused even with the filter. The filter's name must match in full, so "Crv" alone
  // fails, while blanks around it do no harm.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    gKind = c.kind;
    gOptions = c.options;
    EXPECT_EQ(CdDataEdgeCrv(rec, 1), c.want);
  }
  gKind = -1;
  char text[16];
  int kind = 0;
  // A negative kind means there is no such field: the query answers 1 but still writes the kind.
  EXPECT_EQ(CdDataInqFldOpt(rec, 1, text, sizeof(text), &kind), 1);
  EXPECT_EQ(kind, -1);
}

std::vector<int> gLevels;
// Notes the match level while a conversion is running, as it differs from the default just then,
// and passes on to PathCvt so that the conversion still happens.
int RecordLevel(JsObjHandle* h, JsObjMsg* msg) {
  gLevels.push_back(CdDataAcceptablePartialMatch());
  return PathCvt(h, msg);
}

TEST_F(InpEval, TheThirdFieldOfABooleanAcceptsPartialMatchesFromVersion2200) {
  ASSERT_EQ(OmMethodSet(kPpath, 49, &RecordLevel), 0);
  int rec = -1;
  ASSERT_EQ(InDataCreate("FtBoolAll", 1, 3, &rec), 0);
  for (int f = 1; f <= 3; ++f) Set(rec, f, Path());
  for (int version : {2200, 2100}) {
    SCOPED_TRACE(version);
    JgFtrVersion = version;
    gLevels.clear();
    ASSERT_EQ(CdDataEval(rec, 0), 0);
    // Three fields with one path each give three levels in field order. The level drops from 10 to
    // 1 for field 3 at version 2200 and stays at 10 at version 2100.
    EXPECT_EQ(gLevels, version == 2200 ? (std::vector<int>{10, 10, 1}) : (std::vector<int>{10, 10, 10}));
  }
  // Record, field and level are back at their defaults, so a finished evaluation does not affect a
  // later conversion.
  EXPECT_EQ(CdDataEvalRecord(), 0);
  EXPECT_EQ(CdDataEvalField(), 0);
  EXPECT_EQ(CdDataAcceptablePartialMatch(), 10);
}

TEST_F(InpEval, EvaluationConvertsEveryFieldAndClearsWhatItMarked) {
  int rec = Record(2);
  int p = Path();
  Set(rec, 1, p);
  // A member the evaluation put into a group, not flagged inexact.
  int a = Path(), b = Path();
  int field = -1;
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &ha, &field), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &hb, &field), 0);
  // A negative word in the list of marks names a member in the input bin. As b has neither the
  // keep nor the inexact flag, clearing takes it out of the group, and that sets JgDataModified.
  MarkOnEval() = -b;
  JgDataModified = 0;
  ASSERT_EQ(CdDataEval(rec, 1), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].mode, 1);
  EXPECT_EQ(FirstWord(p), 1);
  int next = 0;
  ASSERT_EQ(OmGrpNext(a, &next), 0);
  EXPECT_LT(next, 1);  // b left the group
  EXPECT_EQ(JgDataModified, 1);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(InpEval, ClearingMarksLowersTargetCountersAndKeepsFlaggedMembers) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  int low = AddObj(kEntity, {0}), high = AddObj(kEntity, {0});
  JsObjHandle hl{low, nullptr, 0}, hh{high, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hl), 0);
  ASSERT_EQ(OmUpdHandle(&hh), 0);
  hl.obj->evalMark = 5;
  hh.obj->evalMark = 100003;
  ASSERT_EQ(OmBinSetActive(0), 0);
  int a = Path(), b = Path(), c = Path();
  int field = -1;
  for (int i : {a, b, c}) {
    JsObjHandle h{i, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &h, &field), 0);
  }
  JsObjHandle h2{b, nullptr, 0}, h3{c, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h2), 0);
  ASSERT_EQ(OmUpdHandle(&h3), 0);
  h2.obj->flags |= kCdDataFlagKeep;
  h3.obj->flags |= kCdDataFlagInexact;
  // Positive words name objects in the target bin whose counter is lowered; negative ones name
  // group members in the input bin.
  int words[] = {low, high, -b, -c};
  JsOmList list{4, 4, words};
  JgDataModified = 0;
  ASSERT_EQ(CdDataZeroIdx(&list), 0);
  // Read through the pointers resolved while slot 4 was active; resolving again now would look in
  // slot 0. The counter 5 falls to 0, while 100003 falls by one to 100002.
  EXPECT_EQ(hl.obj->evalMark, 0);
  EXPECT_EQ(hh.obj->evalMark, 100002);
  int head = 0;
  ASSERT_EQ(OmGrpHead(b, &head), 0);
  EXPECT_EQ(head, a);  // kept in its group
  ASSERT_EQ(OmUpdHandle(&h3), 0);
  EXPECT_EQ(h3.obj->flags & kCdDataFlagInexact, 0);
  // No member left its group this time, so the data does not count as modified.
  EXPECT_EQ(JgDataModified, 0);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(InpEval, EvaluatingACopyLeavesTheFeatureDataAlone) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  int rec = Record(1);
  int p = Path();
  Set(rec, 1, p);
  int copy = -1;
  ASSERT_EQ(CdDataEvalInput(rec, &copy), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  EXPECT_EQ(FirstWord(p), 0);
  ASSERT_EQ(Calls().size(), 1u);
  // The conversion ran in slot 0, where the copy lives, and the path in slot 4 keeps its first
  // word of 0.
  EXPECT_EQ(Calls()[0].slot, 0);
  EXPECT_EQ(Calls()[0].mode, 1);
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(FirstWord(Entry(copy, 1)), 1);
  // The index of the copy is optional.
  EXPECT_EQ(CdDataEvalInput(rec, nullptr), 0);
}

TEST_F(InpEval, LostInputsAreLoggedAsPairsAndUnlinked) {
  int rec = Record(2);
  int a = Path(), b = Path(), lone = Path();
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, a, 0), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, b, 0), 0);
  Set(rec, 2, lone);
  // Pairs of field and place within the field: {1, 2} is b and {2, 0} is lone. Field 5 and place 9
  // do not exist, so those pairs are dropped.
  int pairs[] = {1, 2, 2, 0, 5, 0, 1, 9};
  ASSERT_EQ(CdDataLogInpLostId(rec, 4, pairs), 0);
  // The caller's array is rewritten in place, from field and place to field and object index, with
  // the valid pairs moved to the front.
  EXPECT_EQ(std::vector<int>(pairs, pairs + 4), (std::vector<int>{1, b, 2, lone}));
  JsObjHandle rh{rec, nullptr, 0}, log{};
  ASSERT_EQ(OmBinObjGetInhSub(doc->activeBin, &rh, 10, kCdDataLostTag, &log), 0);
  ASSERT_GE(log.idx, 1);
  // Deletes the logged members and then the log, so a second call finds nothing to apply and
  // leaves field 1 with a.
  ASSERT_EQ(CdDataUnlinkInpLost(&rh), 0);
  EXPECT_EQ(ClassOf(b), -1);
  EXPECT_EQ(ClassOf(lone), -1);
  EXPECT_EQ(Entry(rec, 1), a);
  EXPECT_EQ(Entry(rec, 2), -1);
  EXPECT_EQ(ClassOf(log.idx), -1);
  // No log: nothing to do.
  EXPECT_EQ(CdDataUnlinkInpLost(&rh), 0);
  EXPECT_EQ(Entry(rec, 1), a);
}

TEST_F(InpEval, AnOddLogIsDeletedAndNotAppliedAndOtherObjectsAreRefused) {
  int rec = Record(1);
  int a = Path();
  Set(rec, 1, a);
  // Three words do not make whole pairs. Nothing from the log is applied, not even its complete
  // first pair, so a survives.
  int words[] = {1, a, 1};
  int log = -1;
  ASSERT_EQ(OmDocIntegerCreate(doc, doc->activeBin, kCdDataLostTag, 3, words, &log), 0);
  JsObjHandle rh{rec, nullptr, 0}, lh{log, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, doc->activeBin, &rh, &lh), 0);
  EXPECT_EQ(CdDataUnlinkInpLost(&rh), 1);
  EXPECT_EQ(ClassOf(log), -1);
  EXPECT_EQ(Entry(rec, 1), a);
  JsObjHandle notList{a, nullptr, 0};
  EXPECT_EQ(CdDataUnlinkInpLost(&notList), 1);
  int none[] = {1, 0};
  EXPECT_EQ(CdDataLogInpLostId(a, 1, none), 1);
  // With a count of 0 there is nothing to log, and even an object that is not a record is
  // accepted.
  EXPECT_EQ(CdDataLogInpLostId(a, 0, none), 0);
  EXPECT_EQ(CdDataRemInpLostId(a), 1);
  EXPECT_EQ(CdDataRemInpLostId(rec), 0);
}

TEST_F(InpEval, TheDumpPrintsFieldsAndTheirRings) {
  int rec = Record(3);
  int a = AddObj(kEntity, {0}), b = AddObj(kEntity, {0});
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 2, a, 0), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 2, b, 0), 0);
  OmClassNameSet(kEntity, "Ent");
  testing::internal::CaptureStdout();
  CdDataDump(rec);
  CdDataDump(0);
  CdDataDump(a);
  int empty = Record(0);
  CdDataDump(empty);
  const std::string out = testing::internal::GetCapturedStdout();
  // Fields 1 and 3 are empty and are left out. Field 2 prints its number with the first member,
  // and the rest of the ring follows on indented lines.
  const std::string want = "VDATA " + std::to_string(rec) + " contents (length 3):\n[ 2] object " + std::to_string(a) +
                           " Ent (class=421)\n     object " + std::to_string(b) +
                           " Ent (class=421)\nVDATA index 0 is invalid\nVDATA " + std::to_string(a) +
                           " is invalid\nVDATA " + std::to_string(empty) + " is empty\n";
  EXPECT_EQ(out, want);
}

TEST_F(InpEval, RegenRootSaveTurnsMinusOneIntoMinusTwo) {
  for (int start : {-1, -2, 7}) {
    SCOPED_TRACE(start);
    JgRegenRootDataIdx = start;
    CdPnt3IdSave();
    // While saved, -1 reads as -2 and other values stay as they are. The restore must bring back
    // the exact start, or -1 and -2 could no longer be told apart.
    EXPECT_EQ(CdDataRegenRootGet(), start == 7 ? 7 : -2);
    CdPnt3IdRestore();
    EXPECT_EQ(JgRegenRootDataIdx, start);
  }
  JgRegenRootDataIdx = -1;
}

TEST_F(InpEval, DebugRecordsAreFreedAndTheListsEmptied) {
  ASSERT_EQ(CdDataDebugInit(), 0);
  ASSERT_NE(JgDataBugList, nullptr);
  JsDataBug rec{};
  // The list takes over this block with the record; CdDataDebugClear frees it, so the test must
  // not.
  ASSERT_EQ(JkMemAlloc(16, &rec.first), 0);
  ASSERT_EQ(JkListIns(JgDataBugList, 0, &rec), 0);
  EXPECT_EQ(JgDataBugList->count, 1);
  ASSERT_EQ(CdDataDebugClear(), 0);
  EXPECT_EQ(JgDataBugList->count, 0);
  CdDataDebugSetActive(1);
  EXPECT_EQ(CdDataDebugIsActive(), 1);
  CdDataDebugSetActive(0);
  CdDataDebugInexact();
  EXPECT_EQ(JgDataDebugInexact, 1);
  JgDataDebugInexact = 0;
  ASSERT_EQ(OmAddToList(&JgDataList, 3), 0);
  ASSERT_EQ(CdDataDebugExit(), 0);
  EXPECT_EQ(JgDataBugList, nullptr);
  EXPECT_EQ(JgDataList.count, 0);
  // Exit releases the storage as well as the entries, hence the capacity of 0.
  EXPECT_EQ(JgDataList.capacity, 0);
}

TEST_F(InpEval, PartialMatchSwitches) {
  JgEvalPartialInputEn = 0;
  EXPECT_EQ(CdDataLblConvertAll(), 1);
  EXPECT_EQ(CdDataLblNoPartialMatch(), 0);
  JgEvalPartialInputEn = 1;
  JgCdFtrDataRegen = 1;
  EXPECT_EQ(CdDataLblConvertAll(), 0);
  EXPECT_EQ(CdDataLblNoPartialMatch(), 1);
  JgCdFtrDataRegen = 0;
  // Without regeneration partial matches are allowed again, until the switch set on the next line
  // forbids them by itself.
  EXPECT_EQ(CdDataLblNoPartialMatch(), 0);
  EXPECT_EQ(CdDataLblNoInexactMatch(1), 1);
  EXPECT_EQ(CdDataLblNoPartialMatch(), 1);
  // Switched off again, because it is global and would change the matching in later tests.
  CdDataLblNoInexactMatch(0);
  JgEvalPartialInputEn = 0;
}

}  // namespace
