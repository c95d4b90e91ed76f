// Feature input data through the exported operations: copies, persist,
// projection into the target bin, replacement and the small queries.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "DbLogged.h"
#include "InpFixture.h"
#include "access/CdObjHelp.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "input/InputHooks.h"
#include "core/JkTools.h"
#include "input/InpDataCopy.h"
#include "input/InpDataPrj.h"
#include "input/InpDataQuery.h"
#include "input/InpDataRepl.h"
#include "input/JkInp.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"

using namespace inp_test;

namespace {

// Drives the operations that persist, copy, project, replace and query feature input data, with
// slot 0 as the input side and slot 4 as the target. A test builds a record with the fixture's
// helpers, runs an operation and reads back entries, classes, rings and the first word of a path,
// which is -1 once the path is persistent. Calls() shows the conversions with their index, slot
// and mode. An index has meaning just within its bin, so tests activate the right slot before they
// look at a result. Hooks and methods set here are global and are taken out again in TearDown.
std::vector<std::pair<int, intptr_t>> gUnlinks;
// Keeps just whether word was set, since its value is not predictable and could not be compared.
int Unlink(int index, intptr_t word) {
  gUnlinks.emplace_back(index, word != 0 ? 1 : 0);
  return 0;
}

// Makes a test path store the absolute path to entity, which the input
// layer's resolution activates and takes.
void Link(int path, int entity) {
  JsObjHandle h{path, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The -2 marks an absolute path, as opposed to the 0 of a new path and the -1 of a persistent
  // one.
  static_cast<int32_t*>(h.obj->record)[0] = -2;
  static_cast<int32_t*>(h.obj->record)[1] = entity;
}
// Answers 0 without doing anything, so that the resolution of a linked path to a kEntity object
// can succeed.
int TakesPath(JsObjHandle*, JsObjMsg*) { return 0; }

// Lists a ring from first onwards, ending when there is no next member or the walk is back at
// first. A lone object gives just itself. The limit of 20 stops a damaged ring that does not lead
// back to first.
std::vector<int> Ring(int first) {
  std::vector<int> v{first};
  int next = -1;
  for (int cur = first; OmGrpNext(cur, &next) == 0 && next >= 1 && next != first && v.size() < 20; cur = next)
    v.push_back(next);
  return v;
}

// Looks for an entry with both the tools base and the number, because the number alone could come
// from another module.
bool ToolsLogged(int n) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkToolsErrID() && e.number == n) return true;
  }
  return false;
}

class InpData : public InpTest {
 protected:
  void SetUp() override {
    InpTest::SetUp();
    OmMethodSet(kEntity, kOmMethodUpdPath, &TakesPath);
  }
  void TearDown() override {
    // Taken out before the base class tears down, so that objects released there cannot reach
    // Unlink any more.
    JgDbInpCalls.ftUnlinkEnable = nullptr;
    OmMethodSet(kEntity, kOmMethodUpdPath, static_cast<JfOmMethodFn>(nullptr));
    gUnlinks.clear();
    InpTest::TearDown();
  }
  int Str(const char* t) {
    int idx = -1;
    EXPECT_EQ(OmStringCreate(t, 0, &idx), 0);
    return idx;
  }
  // The first word of a kEntity record says whether the entity is explicit, which decides if the
  // projection leaves its path behind.
  int Entity(bool isExplicit) { return AddObj(kEntity, {isExplicit ? 1 : 0}); }
};

TEST_F(InpData, PersistClearsEntryZeroAndConvertsEveryInput) {
  int rec = Record(2);
  int kept = Str("kept");
  int path = Path();
  Set(rec, 0, kept);
  Set(rec, 1, path);
  Set(rec, 2, Str("text"));
  JgDbInpCalls.ftUnlinkEnable = &Unlink;
  doc->undoOn = 1;
  ASSERT_EQ(CdDataPersist(rec), 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(Entry(rec, 0), -1);
  // Entry 0 is not merely unset; the object it pointed to is deleted as well.
  EXPECT_EQ(ClassOf(kept), -1);
  // One call for two inputs: the string needs no conversion and is left as it is.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].index, path);
  EXPECT_EQ(Calls()[0].mode, 0);
  EXPECT_EQ(FirstWord(path), -1);
  // Each object reached is offered to the unlink hook, then (0, 0) ends it.
  ASSERT_FALSE(gUnlinks.empty());
  // The hook gets the index with its sign turned, and the 1 is Unlink's note that the word was not
  // zero.
  EXPECT_EQ(gUnlinks.front(), (std::pair<int, intptr_t>{-path, 1}));
  EXPECT_EQ(gUnlinks.back(), (std::pair<int, intptr_t>{0, 0}));
}

// Without a path there is nothing to convert, and clearing entry 0 must not depend on a conversion
// taking place.
TEST_F(InpData, PersistOfARecordWithoutPathsStillClearsEntryZero) {
  int rec = Record(1);
  int kept = Str("kept");
  Set(rec, 0, kept);
  Set(rec, 1, Str("a"));
  ASSERT_EQ(CdDataPersist(rec), 0);
  EXPECT_EQ(Entry(rec, 0), -1);
  EXPECT_EQ(ClassOf(kept), -1);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(InpData, PersistOfOneInputConvertsItsNet) {
  int path = Path();
  // The operation is given the path itself here, without a record around it.
  ASSERT_EQ(CdDataPersist(path), 0);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(FirstWord(path), -1);
}

TEST_F(InpData, CopyTakesTheInputsAlongAndRestoresTheSwitches) {
  int rec = Record(2);
  int path = Path();
  Set(rec, 1, path);
  Set(rec, 2, Str("depth"));
  // Both switches are set to a known 0 first, so that the checks after the copy show they were put
  // back.
  JgCdLblMapOff = 0;
  JgUidDisable = 0;
  int copy = -1;
  ASSERT_EQ(CdCopyData(0, rec, 4, &copy), 0);
  EXPECT_EQ(JgCdLblMapOff, 0);
  EXPECT_EQ(JgUidDisable, 0);
  ASSERT_EQ(OmBinSetActive(4), 0);
  // The 4 is a class number here and has nothing to do with slot 4; likewise the 3 below is the
  // class of a string.
  EXPECT_EQ(ClassOf(copy), 4);
  const int p = Entry(copy, 1), s = Entry(copy, 2);
  EXPECT_EQ(ClassOf(p), kPpath);
  EXPECT_EQ(ClassOf(s), 3);
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(doc->activeBin, s, &text), 0);
  EXPECT_STREQ(text, "depth");
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(Entry(rec, 1), path);
  int none = 0;
  // There is no slot 9, so the answer is 1, and the output is set to -1 instead of keeping the 0
  // it had.
  EXPECT_EQ(CdCopyData(0, rec, 9, &none), 1);
  EXPECT_EQ(none, -1);
}

TEST_F(InpData, DataCopyBringsAnObjectIntoTheInputBin) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  int s = Str("from target");
  doc->undoOn = 1;
  int copy = -1;
  ASSERT_EQ(CdDataCopy(s, &copy), 0);
  // The copy lands in slot 0 although slot 4 was active and stays so. Its index is therefore
  // looked up after the switch below.
  EXPECT_EQ(doc->activeSlot, 4);
  EXPECT_EQ(doc->undoOn, 1);
  ASSERT_EQ(OmBinSetActive(0), 0);
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(doc->activeBin, copy, &text), 0);
  EXPECT_STREQ(text, "from target");
}

TEST_F(InpData, ProjectionMakesAPersistentCopyInSlotFourAndKeepsTheSource) {
  int rec = Record(2);
  int path = Path();
  Set(rec, 1, path);
  Set(rec, 2, Str("x"));
  doc->undoOn = 1;
  int made = -1, flag = 99;
  ASSERT_EQ(CdDataPrjToPersist(rec, 1, &made, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->undoOn, 1);
  EXPECT_EQ(JgCdLblMapOff, 0);
  EXPECT_EQ(JgUidDisable, 0);
  ASSERT_EQ(Calls().size(), 1u);
  // The conversion ran in slot 4, so it worked on the copy. This is why the source path still has
  // 0 as its first word.
  EXPECT_EQ(Calls()[0].slot, 4);
  EXPECT_EQ(Calls()[0].mode, 0);
  EXPECT_EQ(FirstWord(path), 0);  // the source keeps its current path
  EXPECT_EQ(Entry(rec, 1), path);
  ASSERT_EQ(OmBinSetActive(4), 0);
  EXPECT_EQ(Calls()[0].index, Entry(made, 1));
  EXPECT_EQ(FirstWord(Entry(made, 1)), -1);  // the copy holds the label
}

TEST_F(InpData, ExplicitMembersStayBehindAndReturnToTheirFieldsEnd) {
  int rec = Record(2);
  int p1 = Path(), p2 = Path(), p3 = Path();
  // p1 and p3 lead to explicit entities and p2 does not. Field 1 thus keeps a member once the
  // explicit ones are out, while field 2 is left empty.
  Link(p1, Entity(true));
  Link(p2, Entity(false));
  Link(p3, Entity(true));
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, p1, 0), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, p2, 0), 0);
  Set(rec, 2, p3);
  int made = -1, flag = 0;
  // The second field walks the members collected for the first again: they
  // are out already and must not fail.
  ASSERT_EQ(CdDataPrjToPersist(rec, 0, &made, &flag), 0);
  EXPECT_EQ(flag, 1);  // field 2 was emptied
  int n = 0;
  const int* pairs = CdDataExplicitPairs(&n);
  ASSERT_EQ(n, 4);
  // The list holds pairs of member and field: p1 from field 1, then p3 from field 2. The count of
  // 4 is in words, not in pairs.
  EXPECT_EQ(std::vector<int>(pairs, pairs + 4), (std::vector<int>{p1, 1, p3, 2}));
  // The source has every member back; the explicit one at the field's end.
  EXPECT_EQ(Entry(rec, 1), p2);
  // p1 was first in the field and now follows p2, because members taken out are appended when they
  // return. Callers must not count on the order of a ring across a projection.
  EXPECT_EQ(Ring(p2), (std::vector<int>{p2, p1}));
  EXPECT_EQ(Entry(rec, 2), p3);
  ASSERT_EQ(OmBinSetActive(4), 0);
  const int c1 = Entry(made, 1);
  EXPECT_EQ(ClassOf(c1), kPpath);
  // The copy of field 1 holds just the member that was not explicit, and field 2 arrives empty.
  EXPECT_EQ(Ring(c1), std::vector<int>{c1});
  EXPECT_EQ(Entry(made, 2), -1);
}

TEST_F(InpData, AnEmptiedFieldCopiesNothingUnlessTheFlagIsAsked) {
  int rec = Record(1);
  int p = Path();
  Link(p, Entity(true));
  Set(rec, 1, p);
  int made = 5;
  // A caller that passes no flag could not learn that a field was emptied, so no copy is made: the
  // status is 0 and made turns from 5 to -1. With a flag, as in the test before, the copy goes
  // ahead.
  ASSERT_EQ(CdDataPrjToPersist(rec, 0, &made, nullptr), 0);
  EXPECT_EQ(made, -1);
  EXPECT_EQ(Entry(rec, 1), p);
}

TEST_F(InpData, AMemberThatResolvesToNoExplicitEntityIsNotExplicit) {
  int rec = Record(1);
  // The path is not linked to an entity, so it cannot count as explicit; it is copied and the flag
  // is 0.
  Set(rec, 1, Path());
  int made = -1, flag = 7;
  ASSERT_EQ(CdDataPrjToPersist(rec, 0, &made, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_GE(made, 1);
}

TEST_F(InpData, PickAllInputsAreCutFromTheirRingsForTheCopyOnly) {
  int rec = Record(1);
  int all = PickAll();
  int other = Path();
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, all, 0), 0);
  ASSERT_EQ(JkLogIdx_Append_ActBin(rec, 1, other, 0), 0);
  int made = -1;
  ASSERT_EQ(CdDataPrjToPersist(rec, 1, &made, nullptr), 0);
  // The source ring has both members after the call, whereas the copy of the pick-all input stands
  // alone.
  EXPECT_EQ(Ring(all), (std::vector<int>{all, other}));
  ASSERT_EQ(OmBinSetActive(4), 0);
  const int c = Entry(made, 1);
  EXPECT_EQ(Ring(c), std::vector<int>{c});
}

TEST_F(InpData, OnlyFourPickAllInputsAreCutAndTheWalkEndsThere) {
  int rec = Record(6);
  std::vector<int> all, mates;
  // Fields 1 to 5 each hold a pick-all input and a plain path. The fourth cut ends the walk, so
  // field 5 is copied with both members, and the explicit path in field 6 is not collected.
  for (int f = 1; f <= 5; ++f) {
    all.push_back(PickAll());
    mates.push_back(Path());
    ASSERT_EQ(JkLogIdx_Append_ActBin(rec, f, all.back(), 0), 0);
    ASSERT_EQ(JkLogIdx_Append_ActBin(rec, f, mates.back(), 0), 0);
  }
  int lone = Path();
  Link(lone, Entity(true));
  Set(rec, 6, lone);
  int made = -1, flag = 9;
  ASSERT_EQ(CdDataPrjToPersist(rec, 0, &made, &flag), 0);
  // A flag of 0 therefore does not prove that the record has no explicit members once four
  // pick-all inputs were met.
  EXPECT_EQ(flag, 0);  // field 6 was never looked at
  int n = -1;
  CdDataExplicitPairs(&n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Entry(rec, 6), lone);
  ASSERT_EQ(OmBinSetActive(4), 0);
  EXPECT_EQ(Ring(Entry(made, 4)).size(), 1u);
  EXPECT_EQ(Ring(Entry(made, 5)).size(), 2u);  // the fifth keeps its ring
}

TEST_F(InpData, UpdateOutsideSlotFourDoesNothing) {
  int rec = Record(1);
  Set(rec, 1, Path());
  // Slot 0 is active here. The call answers 0 without converting anything, so the status does not
  // show that an update was done.
  EXPECT_EQ(CdDataUpdate(rec, rec, 0), 0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(InpData, UpdateReplacesTheFeatureDataByANewProjection) {
  int src = Record(1);
  Set(src, 1, Str("new"));
  ASSERT_EQ(OmBinSetActive(4), 0);
  int old = Record(1);
  int oldStr = Str("old");
  Set(old, 1, oldStr);
  // The first index belongs to slot 4 and the second to slot 0. The old record keeps its index and
  // gets new contents, and the string it held is deleted.
  ASSERT_EQ(CdDataUpdate(old, src, 0), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  EXPECT_EQ(ClassOf(oldStr), -1);
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(doc->activeBin, Entry(old, 1), &text), 0);
  EXPECT_STREQ(text, "new");
}

TEST_F(InpData, ReplaceItemOfAnotherClassRaisesToolsFiftyFour) {
  int src = Record(1);
  Set(src, 1, Str("s"));
  int other = AddObj(kEntity, {0});
  // The refusal shows in three ways: status 1, error 54 in the log and a target that still has its
  // class.
  EXPECT_EQ(CdDataReplaceItem(src, 1, other), 1);
  EXPECT_TRUE(ToolsLogged(54));
  EXPECT_EQ(ClassOf(other), kEntity);
}

TEST_F(InpData, ReplaceItemPutsAPersistentCopyInTheObjectsPlace) {
  int src = Record(1);
  Set(src, 1, Path());
  ASSERT_EQ(OmBinSetActive(4), 0);
  int target = Str("old");
  ASSERT_EQ(CdDataReplaceItem(src, 1, target), 0);
  EXPECT_EQ(doc->activeSlot, 4);
  // The index stays and just the object behind it changes from a string to a path, so references
  // to target remain valid.
  EXPECT_EQ(ClassOf(target), kPpath);
  EXPECT_EQ(FirstWord(target), -1);
}

TEST_F(InpData, ReplaceStoresAPersistentCopyAndDeletesTheOld) {
  int src = Record(1);
  Set(src, 1, Path());
  ASSERT_EQ(OmBinSetActive(4), 0);
  int tgt = Record(2);
  int old = Str("old");
  Set(tgt, 2, old);
  // Unlike the item replacement, this stores a new object in entry 2 of the target record and
  // deletes the one that was there.
  ASSERT_EQ(CdDataReplace(src, 1, tgt, 2), 0);
  EXPECT_EQ(ClassOf(old), -1);
  EXPECT_EQ(ClassOf(Entry(tgt, 2)), kPpath);
  EXPECT_EQ(FirstWord(Entry(tgt, 2)), -1);
}

int RelatedIsOne(int, int) { return 1; }

TEST_F(InpData, ReplaceSetsTheRelatedNumberToOne) {
  namespace Ap = Halvern::Tarvo::Ap;
  int src = Record(1);
  Set(src, 1, Str("new"));
  ASSERT_EQ(OmBinSetActive(4), 0);
  int tgt = Record(2);
  JsObjHandle num{};
  ASSERT_EQ(CdNumCreate(1, 7.0, 0, 0, nullptr, -1, nullptr, &num), 0);
  Set(tgt, 1, num.idx);
  Ap::Base* base = Ap::Base::instance();
  // With this function registered, replacing field 2 also changes the number in field 1 from 7 to
  // 1.
  ASSERT_EQ(base->setFunction(86, reinterpret_cast<ApBaseFunc>(&RelatedIsOne)), 0);
  // The status is kept and checked later, so that function 86 is taken out even if the replacement
  // failed; an assertion here would leave the test first.
  const int st = CdDataReplace(src, 1, tgt, 2);
  base->setFunction(86, static_cast<ApBaseFunc>(nullptr));
  ASSERT_EQ(st, 0);
  double value = 0;
  ASSERT_EQ(CdNumInq(&num, nullptr, &value), 0);
  EXPECT_DOUBLE_EQ(value, 1.0);
  int s = -1;
  ASSERT_EQ(OmStringCreate("s", 0, &s), 0);
  // A string is not a number object, so setting a value on it is answered with 1.
  EXPECT_EQ(CdNumSetValII(s, 2.0), 1);
}

// Unit kind 1 gives subtype 2 and kind 2 gives subtype 3, whatever was there before: {2, 5, 3}
// turns an old subtype 5 into 3. With kind 0 the old number's subtype is kept, or 1 is taken when
// the field was empty.
TEST_F(InpData, FieldFromAVariableTakesItsKindFromTheUnit) {
  struct Case {
    int unitKind;
    int oldSub;  // 0: no old number
    int wantSub;
  } cases[] = {{1, 0, 2}, {2, 0, 3}, {0, 5, 5}, {0, 0, 1}, {2, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitKind * 10 + c.oldSub);
    int rec = Record(1);
    int old = -1;
    if (c.oldSub) {
      JsObjHandle h{};
      // The 3 is the unit of the old number. The new number must take it over, as checked at the
      // end, although the old one is deleted.
      ASSERT_EQ(CdNumCreate(c.oldSub, 1.0, 0, 0, nullptr, 3, nullptr, &h), 0);
      old = h.idx;
      Set(rec, 1, old);
    }
    JsObjHandle rh{rec, nullptr, 0};
    JsInpVarVal v{12.5, c.unitKind, nullptr};
    ASSERT_EQ(CdFldObjFromVar(&rh, 1, &v), 0);
    JsObjHandle n{Entry(rec, 1), nullptr, 0};
    int sub = 0;
    double value = 0;
    ASSERT_EQ(CdNumInq(&n, &sub, &value), 0);
    EXPECT_EQ(sub, c.wantSub);
    EXPECT_DOUBLE_EQ(value, 12.5);
    if (old >= 1) {
      EXPECT_EQ(ClassOf(old), -1);
      EXPECT_EQ(CdNumGetUnit(n.idx), 3);
    }
  }
}

TEST_F(InpData, FieldFromAVariableTextGivesAStringOrNothing) {
  int rec = Record(1);
  int old = Str("old");
  Set(rec, 1, old);
  JsObjHandle rh{rec, nullptr, 0};
  JsInpVarVal v{0, 0, "M8"};
  ASSERT_EQ(CdFldObjFromVar(&rh, 1, &v), 0);
  EXPECT_EQ(ClassOf(old), -1);
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringPtr(doc->activeBin, Entry(rec, 1), &text), 0);
  EXPECT_STREQ(text, "M8");
  JsInpVarVal blank{0, 0, "  "};
  // Text made of blanks clears the field; no string object is stored for it.
  ASSERT_EQ(CdFldObjFromVar(&rh, 1, &blank), 0);
  EXPECT_EQ(Entry(rec, 1), -1);
}

TEST_F(InpData, FieldFromAVariableOverAPathGetsANewPersistentPath) {
  int rec = Record(1);
  int path = Path();
  Set(rec, 1, path);
  JsObjHandle rh{rec, nullptr, 0};
  JsInpVarVal v{0, 0, "edge"};
  ASSERT_EQ(CdFldObjFromVar(&rh, 1, &v), 0);
  // A field that holds a path gets a path again, even from text. The new one has its own index and
  // the old one is deleted.
  const int made = Entry(rec, 1);
  EXPECT_NE(made, path);
  EXPECT_EQ(ClassOf(made), kPpath);
  EXPECT_EQ(ClassOf(path), -1);
}

TEST_F(InpData, FieldFromAVariableOverAPathKeepsTheFieldWhenNoPathCanBeMade) {
  int rec = Record(1);
  int path = Path();
  Set(rec, 1, path);
  JsObjHandle rh{rec, nullptr, 0};
  JsInpVarVal v{0, 0, "edge"};
  // Every allocation from here fails, so no new path can be made.
  JkMemTestFailAt(1);
  const int st = CdFldObjFromVar(&rh, 1, &v);
  JkMemTestFailAt(0);
  // The new path has to exist before the old one is given up. The failure therefore costs nothing:
  // the field still has its path and the caller gets 1.
  EXPECT_EQ(st, 1);
  EXPECT_EQ(Entry(rec, 1), path);
  EXPECT_EQ(ClassOf(path), kPpath);
}

TEST_F(InpData, PickAllQueriesAndCleanUps) {
  int rec = Record(3);
  int all = PickAll(), plain = Path();
  Set(rec, 1, all);
  Set(rec, 2, plain);
  Set(rec, 3, Str("s"));
  EXPECT_EQ(CdDataPickAllExists(rec, 1), 1);
  EXPECT_EQ(CdDataPickAllExists(rec, 2), 0);
  EXPECT_EQ(CdDataPickAllExists(rec, 3), 0);
  ASSERT_EQ(CdDataRemPickAll(rec), 0);
  EXPECT_EQ(CdDataPickAllExists(rec, 1), 0);
  // Just the pick-all property goes; the path itself stays in the field.
  EXPECT_EQ(ClassOf(all), kPpath);
  int all2 = PickAll();
  Set(rec, 2, all2);
  JsObjHandle h{all2, nullptr, 0}, inh{};
  ASSERT_EQ(OmBinObjGetInh(doc->activeBin, &h, kFilter, &inh), 0);
  // Taken before the call, because the path no longer leads to the filter afterwards.
  // CdPentListAdd deletes the filter object and leaves the path in place.
  const int filter = inh.idx;
  ASSERT_EQ(CdPentListAdd(rec), 0);
  EXPECT_EQ(ClassOf(filter), -1);
  EXPECT_EQ(ClassOf(all2), kPpath);
}

TEST_F(InpData, HasEntAnswersForPathsAndLabels) {
  EXPECT_EQ(CdDataHasEnt(Path(), -1), 1);
  EXPECT_EQ(CdDataHasEnt(Str("no"), -1), 0);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(InpData, TimestampIsTheMarkerInFieldTwentyOne) {
  int rec = Record(21);
  ASSERT_EQ(JkLogStr(rec, 21, "!*! RefState !*!"), 0);
  EXPECT_EQ(CdDataHasTimestamp(rec, 0), 1);
  // The text begins with the marker's 16 characters and adds 15 more. It is too long to be read,
  // so the answer is 0 even though the marker is there.
  ASSERT_EQ(JkLogStr(rec, 21, "!*! RefState !*! and more words"), 0);  // 31 characters
  // Empties the log so that the one entry counted below must come from the next call.
  JkErrTestClear();
  EXPECT_EQ(CdDataHasTimestamp(rec, 0), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrInpStrLong), 1);
}

}  // namespace
