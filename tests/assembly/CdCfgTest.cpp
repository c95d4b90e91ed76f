// Configurations: making them, copying one into another, deleting them with
// their derived ones, removing their overrides, and their small queries.
#include <cstring>
#include <set>

#include "CfgFixture.h"
#include "FtrClassScope.h"
#include "access/CdObjHelp.h"
#include "annot/CdDim.h"
#include "om/OmUndo.h"
#include "feature/CdFtr.h"
#include "part/CdPartHistSlots.h"
#include "access/AccessHooks.h"

namespace {

using cfg_test::Supp;
JsCfgEntryData FtrDim(int seq, int number, const char* text) {
  return cfg_test::Value(kCfgEntryFtrDim, seq, text, number);
}

}  // namespace

TEST_F(CfgTest, TheFixtureHasThreeConfigurationsWithTheirStates) {
  MakeFixture();
  const JsCdCfgRec* c0 = Cfg(C0);
  const JsCdCfgRec* c1 = Cfg(C1);
  const JsCdCfgRec* c2 = Cfg(C2);
  ASSERT_TRUE(c0 && c1 && c2);
  EXPECT_EQ(c0->isDefault, 1);
  EXPECT_EQ(c1->isDefault, 0);
  EXPECT_EQ(std::string(c1->name), "C1");
  EXPECT_EQ(c1->part, part);
  EXPECT_EQ(c1->partStateId, 1);
  EXPECT_EQ(c2->partStateId, 2);
  EXPECT_EQ(c2->parent, C1);
  EXPECT_EQ(c1->parent, -1);
  EXPECT_EQ(Members(c1->grpDerived), std::vector<int>{C2});
  // Not derived: in the part's group; derived: only in its parent's.
  EXPECT_EQ(Members(PartRec(part)->idxCfgs), (std::vector<int>{C0, C1}));
  for (int32_t v : {c1->grpSupp, c1->grpDim, c1->grpVar, c1->beforeFrozen, c1->failList, c1->attrObj, c1->grpThread,
                    c1->grpAlignVal})
    EXPECT_EQ(v, -1);
  // These two start at 0 and not at -1 like the fields above. Detaching later sets frozenBar to
  // -1, so a test for a bar has to ask for 1 or more.
  EXPECT_EQ(c1->frozenBar, 0);
  EXPECT_EQ(c1->histEnd, 0);
  JsObjHandle h = H(C1);
  char text[kCdDescriptSize] = {};
  ASSERT_EQ(CdDescriptGet(&h, text), 0);
  EXPECT_STREQ(text, "first");
  // Takes the index and gives the part state id. The neutral answer for other objects is also 0,
  // the id of C0.
  EXPECT_EQ(CdCfgIdGet(C2), 2);
  EXPECT_EQ(CdCfgPartStateIdInq(&h), 1);
  EXPECT_EQ(CdCfgPartStateInq(&h), c1->partState);
}

TEST_F(CfgTest, MakeRefusesEmptyUnfitAndDuplicateNames) {
  MakeFixture();
  JsObjHandle p = H(part);
  struct Case {
    const char* name;
    int parent;
    // Empty and blank names are refused silently; a character unfit for a file name and a
    // duplicate each log one alert.
    int alert;  // the alert expected once, 0 none
  };
  const Case cases[] = {
      {"", -1, 0},
      {"   ", -1, 0},
      {"a/b", -1, kDbErrNameFileChar},
      {"C1", -1, kCdCfgErrNameExists},
      {"  C1  ", -1, kCdCfgErrNameExists},
  };
  const int before = static_cast<int>(Members(PartRec(part)->idxCfgs).size());
  for (const Case& c : cases) {
    // Cleared for each case, since the two duplicate cases expect a count of 1 for the same alert.
    JkErrTestClear();
    // The 7 must turn into -1, so a caller never goes on with an old index after a refusal.
    JsObjHandle out{7, nullptr, 0};
    EXPECT_EQ(CdCfgMake(c.name, "", &p, c.parent, &out), 1) << c.name;
    EXPECT_EQ(out.idx, -1) << c.name;
    if (c.alert) {
      EXPECT_EQ(DbLoggedCount(c.alert), 1) << c.name;
    }
    EXPECT_EQ(static_cast<int>(Members(PartRec(part)->idxCfgs).size()), before) << c.name;
  }
  // Derived, the same name is not looked for.
  JsObjHandle out{-1, nullptr, 0};
  EXPECT_EQ(CdCfgMake("C1", "", &p, C1, &out), 0);
  EXPECT_EQ(Cfg(out.idx)->parent, C1);
}

TEST_F(CfgTest, CopyOntoItselfChangesNothing) {
  MakeFixture();
  JsObjHandle h = H(C1);
  // A copy of the whole record, so a change in any field, the outdated level included, would show.
  const JsCdCfgRec before = *Cfg(C1);
  EXPECT_EQ(CdCfgCopy(&h, &h), 0);
  EXPECT_EQ(std::memcmp(Cfg(C1), &before, sizeof(before)), 0);
  EXPECT_TRUE(cfg_test::gSent.empty());
}

TEST_F(CfgTest, CopyFromAnotherConfigurationTakesItsStoredState) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  JsObjHandle c2 = H(C2);
  ASSERT_EQ(CdCfgUpdateHistEnd(&c1, recorder2), 0);
  const int bar = Plain(cfg_test::kRecorderCls);
  // The bar is a live object because the copy duplicates it; the 77 next to it is carried over as
  // a plain number.
  Cfg(C1)->frozenBar = bar;
  Cfg(C1)->beforeFrozen = 77;
  JsCfgEntryData d = FtrDim(9, 3, "12.5");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  JsCfgEntryData s = Supp(5, 1);
  ASSERT_EQ(CdCfgCustomUpdate(&c2, &s), 0);
  // Both sides get a suppression. The empty group after the copy thus shows two things: the target
  // lost its own, and the source's was not taken.
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &s), 0);
  // Only the messages of the copy are to be counted below.
  cfg_test::gSent.clear();

  ASSERT_EQ(CdCfgCopy(&c1, &c2), 0);
  const JsCdCfgRec* r = Cfg(C2);
  EXPECT_EQ(r->histEnd, recorder2);
  EXPECT_EQ(r->beforeFrozen, 77);
  ASSERT_GE(r->frozenBar, 1);
  // The target has a bar of its own, so detaching or deleting one leaves the other alone.
  EXPECT_NE(r->frozenBar, bar);
  EXPECT_EQ(r->outdated, 2);
  EXPECT_EQ(r->grpSupp, -1);  // the suppression group is not copied
  const std::vector<int> dims = Members(r->grpDim);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_NE(dims[0], Members(Cfg(C1)->grpDim)[0]);
  EXPECT_EQ(Entry(dims[0])->type, kCfgEntryFtrDim);
  EXPECT_EQ(Text(Entry(dims[0])->text), "12.5");
  // The string is duplicated along with its entry, as each entry deletes its own string.
  EXPECT_NE(Entry(dims[0])->text, Entry(Members(Cfg(C1)->grpDim)[0])->text);
  // Every history object heard "copy id 1 to id 2, create, stored values".
  ASSERT_EQ(cfg_test::gSent.size(), 2u);
  for (const auto& sent : cfg_test::gSent) {
    EXPECT_EQ(sent.block.op, kCfgDataOpCopy);
    EXPECT_EQ(sent.block.idA, 1);
    EXPECT_EQ(sent.block.idB, 2);
    EXPECT_EQ(sent.block.create, 1);
    // C1 is not active, so the receivers copy from the data stored under id 1 and not from the
    // live model.
    EXPECT_EQ(sent.block.useCurrent, 0);
  }
  // The copy must leave the global switch at 0, or later copies would keep their old uids.
  EXPECT_EQ(JgFtrUidMapDisable, 0);
}

TEST_F(CfgTest, CopyFromTheActiveConfigurationTakesTheLivePart) {
  MakeFixture();
  // The live history: recorder, bar, recorder2; the bar is the frozen bar.
  const int first = Members(PartRec(part)->idxHist)[0];
  FtrClassScope ftrClasses;
  const JsCdFtrDef bar{"Bar", "", 0, kCdFtrKindFrozenBar, 0, 0, 0, kCdFtrRoleNone};
  int gBar = -1;
  ASSERT_EQ(CdFtrCreate(&bar, &gBar), 0);
  JsObjHandle hb = H(gBar);
  // Inserted behind the first recorder, which makes that recorder the object before the bar.
  ASSERT_EQ(OmDocGrpIns(doc, bin, PartRec(part)->idxHist, &hb, first), 0);
  PartRec(part)->hasFrozenBar = 1;
  JsObjHandle c0 = H(C0), c1 = H(C1);
  // 4242 and the 4343 below name nothing in the history. Either one found in the target would mean
  // that the stored state was read.
  ASSERT_EQ(CdCfgUpdateHistEnd(&c0, 4242), 0);  // stored values the copy must not take
  Cfg(C0)->beforeFrozen = 4343;
  int active = -1;
  JsObjHandle p = H(part);
  ASSERT_EQ(CdPartActiveCfgGet(&p, &active), 0);
  // The whole test rests on C0 being active, as this decides whether the live part or the stored
  // values are the source.
  ASSERT_EQ(active, C0);
  cfg_test::gSent.clear();

  ASSERT_EQ(CdCfgCopy(&c0, &c1), 0);
  const JsCdCfgRec* r = Cfg(C1);
  // Worked out from the history: its last object is the end, and the one ahead of the bar is the
  // first recorder.
  EXPECT_EQ(r->histEnd, recorder2);
  EXPECT_EQ(r->beforeFrozen, first);
  ASSERT_GE(r->frozenBar, 1);
  EXPECT_NE(r->frozenBar, gBar);
  EXPECT_EQ(r->outdated, 2);
  ASSERT_EQ(cfg_test::gSent.size(), 2u);       // the two recorders; the bar takes no configuration message
  EXPECT_EQ(cfg_test::gSent[0].block.idA, 0);  // the active configuration's id
  EXPECT_EQ(cfg_test::gSent[0].block.idB, 1);
  EXPECT_EQ(cfg_test::gSent[0].block.useCurrent, 1);
}

TEST_F(CfgTest, CopyKeepsAHigherOutdatedLevelAndStopsAtAFailingReceiver) {
  MakeFixture();
  JsObjHandle c1 = H(C1), c2 = H(C2);
  // The first receiver answers 7. That value is returned unchanged and the second receiver is not
  // asked, so one message is recorded.
  cfg_test::gFailCfgMsg = 7;
  EXPECT_EQ(CdCfgCopy(&c1, &c2), 7);
  EXPECT_EQ(Cfg(C2)->outdated, 2);  // done before the failure stays
  EXPECT_EQ(cfg_test::gSent.size(), 1u);
  // The switch is put back on the failing path as well.
  EXPECT_EQ(JgFtrUidMapDisable, 0);
}

TEST_F(CfgTest, CopyOntoTheParentOfTheSourceIsRefused) {
  MakeFixture();
  // Copying into C1 deletes C1's derived group, which holds the source.
  JsObjHandle c1 = H(C1), c2 = H(C2);
  const JsCdCfgRec before = *Cfg(C1);
  // Refused before anything is touched: the target's bytes are unchanged and no history object got
  // a message.
  EXPECT_EQ(CdCfgCopy(&c2, &c1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_TRUE(Live(C2));
  EXPECT_EQ(std::memcmp(Cfg(C1), &before, sizeof(before)), 0);
  EXPECT_TRUE(cfg_test::gSent.empty());
}

TEST_F(CfgTest, CopyRefusesObjectsThatAreNoConfigurations) {
  MakeFixture();
  JsObjHandle c1 = H(C1), other = H(part);
  // Checked on both sides: a part is refused as the target here and as the source below.
  EXPECT_EQ(CdCfgCopy(&c1, &other), 1);
  EXPECT_EQ(CdCfgCopy(&other, &c1), 1);
  EXPECT_EQ(Cfg(C1)->outdated, 0);
}

TEST_F(CfgTest, DeleteTakesTheDerivedFirstAndTheLastDerivedDropsTheGroup) {
  MakeFixture();
  JsObjHandle p = H(part);
  JsObjHandle c3{-1, nullptr, 0};
  ASSERT_EQ(CdCfgMake("C3", "", &p, C1, &c3), 0);
  // The indexes of the part states are kept now, as the records that name them will be gone.
  const int state1 = Cfg(C1)->partState;
  const int state2 = Cfg(C2)->partState;
  JsCfgEntryData s = Supp(5, 1);
  JsObjHandle c2 = H(C2);
  ASSERT_EQ(CdCfgCustomUpdate(&c2, &s), 0);
  const int entry = Members(Cfg(C2)->grpSupp)[0];
  cfg_test::gSent.clear();

  // The last derived one first: the parent keeps its group until it is empty.
  ASSERT_EQ(CdCfgDel(&c3), 0);
  // With C2 left the group lives on; deleting C2 as well then sets the parent's field to -1.
  EXPECT_EQ(Members(Cfg(C1)->grpDerived), std::vector<int>{C2});
  ASSERT_EQ(CdCfgDel(&c2), 0);
  EXPECT_EQ(Cfg(C1)->grpDerived, -1);
  EXPECT_FALSE(Live(C2));
  EXPECT_FALSE(Live(state2));
  EXPECT_FALSE(Live(entry));

  ASSERT_EQ(CdCfgMake("C2", "", &p, C1, &c2), 0);
  // Read from the new record, since the second C2 need not get the id of the first.
  const int c2id = Cfg(c2.idx)->partStateId;
  cfg_test::gSent.clear();
  JsObjHandle c1 = H(C1);
  ASSERT_EQ(CdCfgDel(&c1), 0);
  EXPECT_FALSE(Live(C1));
  EXPECT_FALSE(Live(c2.idx));
  EXPECT_FALSE(Live(state1));
  EXPECT_EQ(Members(PartRec(part)->idxCfgs), std::vector<int>{C0});
  // Each history object dropped the derived configuration's data first.
  ASSERT_EQ(cfg_test::gSent.size(), 4u);
  EXPECT_EQ(cfg_test::gSent[0].block.op, kCfgDataOpDelete);
  EXPECT_EQ(cfg_test::gSent[0].block.idA, c2id);
  EXPECT_EQ(cfg_test::gSent[2].block.idA, 1);
}

TEST_F(CfgTest, TheFirstOfThePartsConfigurationsLeavesTheGroupNamedByTheNext) {
  MakeFixture();
  // C0 is first in the part's group; making C1 the default lets C0 go.
  Cfg(C0)->isDefault = 0;
  Cfg(C1)->isDefault = 1;
  JsObjHandle c0 = H(C0);
  ASSERT_EQ(CdCfgDel(&c0), 0);
  // The field named C0, its first member, and must now lead to C1, or the rest of the group would
  // be lost.
  EXPECT_EQ(Members(PartRec(part)->idxCfgs), std::vector<int>{C1});
}

TEST_F(CfgTest, TheDefaultConfigurationIsNotDeleted) {
  MakeFixture();
  JsObjHandle c0 = H(C0);
  EXPECT_EQ(CdCfgDel(&c0), 1);
  EXPECT_EQ(DbLoggedCount(kCdCfgErrDelDefault), 1);
  // The refusal comes before any work: the configuration is live and its data in the history is
  // untouched.
  EXPECT_TRUE(Live(C0));
  EXPECT_TRUE(cfg_test::gSent.empty());
}

TEST_F(CfgTest, DeleteEndsOnACycleOfDerivedGroups) {
  MakeFixture();
  // C1 derived from C2 as well: a cycle C1 -> C2 -> C1.
  JsObjHandle c1 = H(C1), c2 = H(C2);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodAddTo);
  // The message adds its argument to the receiver's derived group, here C1 to that of C2.
  m.arg1 = reinterpret_cast<uintptr_t>(&c1);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &c2, &m), 0);
  // The parent is set by hand so that both directions of the cycle agree.
  Cfg(C1)->parent = C2;
  ASSERT_EQ(CdCfgDel(&c1), 0);
  EXPECT_FALSE(Live(C1));
  EXPECT_FALSE(Live(C2));
  // A set, because only who was deleted matters here, not in which order the cycle was walked.
  std::set<int> ids;
  for (const auto& s : cfg_test::gSent) ids.insert(s.block.idA);
  EXPECT_EQ(ids, (std::set<int>{1, 2}));
  EXPECT_EQ(cfg_test::gSent.size(), 4u);  // each configuration once
}

TEST_F(CfgTest, OutdatedLevelsAgainstTheLevelAsked) {
  MakeFixture();
  struct Case {
    int8_t stored;
    int level;
    int want;
  };
  // A level counts when the stored one reaches it: 2 answers for 1, but 1 does not for 2. The last
  // case shows that 0 against 0 is still not outdated.
  const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 1}, {0, 2, 0}, {1, 2, 0}, {2, 2, 1}, {0, 0, 0}};
  JsObjHandle h = H(C1);
  for (const Case& c : cases) {
    Cfg(C1)->outdated = c.stored;
    EXPECT_EQ(CdCfgIsOutdated(&h, c.level), c.want) << int(c.stored) << " " << c.level;
  }
  JsObjHandle p = H(part);
  EXPECT_EQ(CdCfgIsOutdated(&p, 1), 0);
}

TEST_F(CfgTest, VariableFortySevenOnlyRisesUnlessCleared) {
  MakeFixture();
  struct Case {
    int8_t stored;
    int8_t written;
    int8_t want;
  };
  // Writing 1 over 2 keeps 2, writing 2 over 1 raises it, and writing 0 or -1 over 2 clears it to
  // 0.
  const Case cases[] = {{2, 1, 2}, {2, 0, 0}, {1, 2, 2}, {0, 1, 1}, {2, -1, 0}, {1, 1, 1}};
  for (const Case& c : cases) {
    // Put straight into the record, since the write under test would not lower 2 to 1 between the
    // cases.
    Cfg(C1)->outdated = c.stored;
    EXPECT_EQ(WriteOutdated(C1, c.written), 0);
    EXPECT_EQ(Cfg(C1)->outdated, c.want) << int(c.stored) << " <- " << int(c.written);
  }
}

TEST_F(CfgTest, TheSmallQueriesAnswerTheNeutralValueForOtherObjects) {
  MakeFixture();
  JsObjHandle p = H(part);
  int parent = 5;
  EXPECT_EQ(CdCfgIdGet(part), 0);
  EXPECT_EQ(CdCfgIsDerived(part, &parent), 0);
  // The parent is written even when the answer is no, so the 5 from before can't be taken for an
  // index.
  EXPECT_EQ(parent, -1);
  EXPECT_EQ(CdCfgisConfigColor(part), 0);
  EXPECT_EQ(CdCfgPartStateInq(&p), -1);
  EXPECT_EQ(CdCfgPartStateIdInq(&p), -1);
  EXPECT_EQ(CdCfgIsActive(&p), 0);
  JsCfgData d{};
  // Fills the structure with non-zero bytes, so the zeros read below come from the call, which
  // clears it even though it refuses.
  std::memset(&d, 0x5A, sizeof(d));
  EXPECT_EQ(CdCfgDataGet(&p, &d), 1);
  EXPECT_EQ(d.cfg, 0);
  EXPECT_EQ(d.ownColour, 0);
  EXPECT_EQ(CdCfgUpdateHistEnd(&p, 3), 1);
  EXPECT_EQ(CdCfgIsDerived(C2, &parent), 1);
  EXPECT_EQ(parent, C1);
  // The parent output may be left out.
  EXPECT_EQ(CdCfgIsDerived(C1, nullptr), 0);
}

TEST_F(CfgTest, TheSummaryOfAConfiguration) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  ASSERT_EQ(CdCfgUpdateHistEnd(&c1, recorder2), 0);
  JsCfgData d{};
  ASSERT_EQ(CdCfgDataGet(&c1, &d), 0);
  EXPECT_EQ(d.cfg, C1);
  EXPECT_EQ(d.part, part);
  EXPECT_EQ(d.active, 0);
  EXPECT_EQ(d.partStateId, 1);
  EXPECT_EQ(d.histEnd, recorder2);
  // The summary passes the fields on as stored, with 0 for a bar that was never set and -1 for the
  // object before it.
  EXPECT_EQ(d.frozenBar, 0);
  EXPECT_EQ(d.beforeFrozen, -1);
  EXPECT_EQ(d.grpDim, -1);
  EXPECT_EQ(d.failList, -1);
  EXPECT_EQ(d.ownColour, 0);
  JsObjHandle c0 = H(C0);
  ASSERT_EQ(CdCfgDataGet(&c0, &d), 0);
  EXPECT_EQ(d.active, 1);
}

TEST_F(CfgTest, TheHistoryEndIsMarkedChangedOnlyWhenItDiffers) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  ASSERT_EQ(CdCfgUpdateHistEnd(&c1, 12), 0);
  JsObjHandle h = H(C1);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The handle is refreshed before each reading of the counter. Storing 12 a second time must not
  // mark the record as changed.
  const int before = h.obj->modCount;
  ASSERT_EQ(CdCfgUpdateHistEnd(&c1, 12), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->modCount, before);
  EXPECT_EQ(Cfg(C1)->histEnd, 12);
}

TEST_F(CfgTest, DetachingTheFrozenBarLeavesItsCopy) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  const int bar = Plain(cfg_test::kRecorderCls);
  Cfg(C1)->frozenBar = bar;
  Cfg(C1)->beforeFrozen = 9;
  ASSERT_EQ(CdCfgDetachFrozenBar(&c1), 0);
  EXPECT_EQ(Cfg(C1)->frozenBar, -1);
  EXPECT_EQ(Cfg(C1)->beforeFrozen, -1);
  // Detaching only cuts the link. The object stays live, and deleting it is left to others.
  EXPECT_TRUE(Live(bar));
  Cfg(C1)->beforeFrozen = 9;
  ASSERT_EQ(CdCfgDetachFrozenBar(&c1), 0);  // no bar: nothing
  // With no bar to detach, the call returns before it reaches beforeFrozen.
  EXPECT_EQ(Cfg(C1)->beforeFrozen, 9);
}

TEST_F(CfgTest, TheFailureListIsMadeReplacedAndDropped) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  const int three[] = {4, 5, 6};
  ASSERT_EQ(CdCfgUpdateFailed(&c1, 3, three), 0);
  const int list = Cfg(C1)->failList;
  ASSERT_GE(list, 1);
  JsObjHandle l = H(list);
  ASSERT_EQ(OmUpdHandle(&l), 0);
  EXPECT_EQ(l.obj->classId, kOmClassInteger);
  // Three indexes of four bytes each; the shorter list below takes it to 4.
  ASSERT_EQ(l.obj->size, 12);
  EXPECT_EQ(std::memcmp(l.obj->record, three, 12), 0);
  const int one[] = {8};
  ASSERT_EQ(CdCfgUpdateFailed(&c1, 1, one), 0);
  // The list object is kept and resized, so an index taken earlier stays valid.
  EXPECT_EQ(Cfg(C1)->failList, list);
  ASSERT_EQ(OmUpdHandle(&l), 0);
  ASSERT_EQ(l.obj->size, 4);
  EXPECT_EQ(static_cast<int32_t*>(l.obj->record)[0], 8);
  // A count without an array is refused, while a count of 0 needs none and deletes the list.
  EXPECT_EQ(CdCfgUpdateFailed(&c1, 2, nullptr), 1);
  ASSERT_EQ(CdCfgUpdateFailed(&c1, 0, nullptr), 0);
  EXPECT_EQ(Cfg(C1)->failList, -1);
  EXPECT_FALSE(Live(list));
}

TEST_F(CfgTest, OwnColourGoesOnThePartState) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  ASSERT_EQ(CdCfgSetConfigColor(&c1, 0x00ABCDEF), 0);
  EXPECT_EQ(CdCfgisConfigColor(C1), 1);
  JsObjHandle s = H(Cfg(C1)->partState);
  uint8_t rgb[3] = {};
  ASSERT_EQ(CdPartStateGetColor(&s, rgb), 0);
  // The lowest byte comes first: 0x00ABCDEF gives EF, CD, AB.
  EXPECT_EQ(rgb[0], 0xEF);
  EXPECT_EQ(rgb[1], 0xCD);
  EXPECT_EQ(rgb[2], 0xAB);
  ASSERT_EQ(CdCfgUnConfigColor(&c1), 0);
  EXPECT_EQ(CdCfgisConfigColor(C1), 0);
}

TEST_F(CfgTest, ACopyCarriesTheOwnColour) {
  MakeFixture();
  JsObjHandle c1 = H(C1), c2 = H(C2);
  ASSERT_EQ(CdCfgSetConfigColor(&c1, 0x00123456), 0);
  ASSERT_EQ(CdCfgCopy(&c1, &c2), 0);
  EXPECT_EQ(CdCfgisConfigColor(C2), 1);
  // Read from C2's own part state, since the colour is stored there and a copy of the flag alone
  // would not carry it.
  JsObjHandle s = H(Cfg(C2)->partState);
  uint8_t rgb[3] = {};
  ASSERT_EQ(CdPartStateGetColor(&s, rgb), 0);
  EXPECT_EQ(rgb[0], 0x56);
  EXPECT_EQ(rgb[1], 0x34);
  EXPECT_EQ(rgb[2], 0x12);
}

TEST_F(CfgTest, UnconfigRemovesEveryOverride) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  JsCfgEntryData s = Supp(5, 1);
  JsCfgEntryData d = FtrDim(9, 3, "1");
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &s), 0);
  ASSERT_EQ(CdCfgCustomUpdate(&c1, &d), 0);
  ASSERT_EQ(CdCfgSetConfigColor(&c1, 0x10), 0);
  ASSERT_EQ(CdCfgUpdateHistEnd(&c1, 5), 0);
  const int supp = Members(Cfg(C1)->grpSupp)[0];
  ASSERT_EQ(CdCfgUnconfig(C1), 0);
  const JsCdCfgRec* r = Cfg(C1);
  EXPECT_EQ(r->flags & kCdCfgOwnColour, 0);
  EXPECT_EQ(r->grpSupp, -1);
  EXPECT_EQ(r->grpDim, -1);
  EXPECT_EQ(r->grpDerived, -1);
  // The history end becomes -1 here, not the 0 of a new configuration.
  EXPECT_EQ(r->histEnd, -1);
  EXPECT_EQ(r->beforeFrozen, -1);
  EXPECT_FALSE(Live(supp));
  EXPECT_FALSE(Live(C2));  // the derived group goes with it
  EXPECT_EQ(CdCfgUnconfig(part), 1);
}

TEST_F(CfgTest, ARefusedMarkWritesNothing) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  const JsCdCfgRec before = *Cfg(C1);
  // With undo on and a transaction open, marking a record as changed needs memory, which is what
  // the failing allocation hits.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdCfgUpdateHistEnd(&c1, 99), 1);
  JkMemTestFailAt(0);
  // Armed anew for each call, so that it is the first allocation of that call which fails.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdCfgUnConfigColor(&c1), 1);
  JkMemTestFailAt(0);
  JkMemTestFailAt(1);
  EXPECT_EQ(WriteOutdated(C1, 1), 1);
  JkMemTestFailAt(0);
  doc->undoOn = 0;
  // All three calls have to mark before they write. Written the other way round, the record would
  // have changed with nothing to undo it by.
  EXPECT_EQ(std::memcmp(Cfg(C1), &before, sizeof(before)), 0);
}

TEST_F(CfgTest, AnAllocationFailureWhileMakingLeavesNothingMade) {
  MakeFixture();
  JsObjHandle p = H(part);
  const int live = LiveCount();
  const std::vector<int> cfgs = Members(PartRec(part)->idxCfgs);
  const std::vector<int> derived = Members(Cfg(C1)->grpDerived);
  bool done = false;
  // Lets the first allocation fail, then the second, and so on until a make gets through, so each
  // failure point is tried once. The limit only keeps a broken make from looping for ever.
  for (long n = 1; n < 200 && !done; ++n) {
    for (int parent : {-1, C1}) {
      JsObjHandle out{-1, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = CdCfgMake("C9", "walk", &p, parent, &out);
      JkMemTestFailAt(0);
      if (st == 0) {
        ASSERT_TRUE(Cfg(out.idx));
        JsObjHandle made = out;
        // A make that succeeds is deleted again, or the counts taken before the loop would be
        // wrong for the next pass.
        ASSERT_EQ(CdCfgDel(&made), 0);
        // The walk ends with the derived case, which is tried second and also has to join the
        // parent's group.
        if (parent == C1) done = true;
        continue;
      }
      EXPECT_EQ(out.idx, -1) << n;
      // Any part state, text or group left over from a half-made configuration would raise the
      // count.
      EXPECT_EQ(LiveCount(), live) << n << " " << parent;
      EXPECT_EQ(Members(PartRec(part)->idxCfgs), cfgs) << n;
      EXPECT_EQ(Members(Cfg(C1)->grpDerived), derived) << n;
    }
  }
  EXPECT_TRUE(done);
}

TEST_F(CfgTest, AnAllocationFailureWhileStoringAnOverrideLeavesTheConfigurationAsItWas) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  const int live = LiveCount();
  bool done = false;
  for (long n = 1; n < 100 && !done; ++n) {
    // Built anew for each pass, since the update writes into it.
    JsCfgEntryData d = FtrDim(4, 1, "2.5");
    JkMemTestFailAt(n);
    const int st = CdCfgCustomUpdate(&c1, &d);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Members(Cfg(C1)->grpDim).size(), 1u);
      EXPECT_EQ(Cfg(C1)->outdated, 1);
      done = true;
      continue;
    }
    EXPECT_EQ(d.changed, 0) << n;
    EXPECT_EQ(LiveCount(), live) << n;
    EXPECT_EQ(Cfg(C1)->grpDim, -1) << n;
    // The level may rise only once the entry is in its group, so a failed store does not ask for a
    // rebuild.
    EXPECT_EQ(Cfg(C1)->outdated, 0) << n;
  }
  EXPECT_TRUE(done);
}

TEST_F(CfgTest, UnconfigUnmarksTheSketchDimensionsItConfigured) {
  MakeFixture();
  JsObjHandle c1 = H(C1);
  struct Case {
    uint8_t objFlags;  // header flags of the dimension
    int32_t marked;    // its configured bit afterwards
  };
  const Case cases[] = {{0, 0}, {0x10, kCdDimConfigured}};
  std::vector<int> dims;
  for (const Case& c : cases) {
    std::vector<int32_t> rec(kCdDimMinRec / 4, 0);
    // The offset is in bytes and the record is built from 4-byte integers, hence the division.
    rec[kCdDimOffFlags / 4] = kCdDimConfigured;
    const int dim = Plain(kCdClsDim, rec);
    JsObjHandle d = H(dim);
    ASSERT_EQ(OmUpdHandle(&d), 0);
    // The header flag is added once the object exists. With 0x10 set, the unmarking passes the
    // dimension over and its bit stays.
    d.obj->flags |= c.objFlags;
    dims.push_back(dim);
    JsCfgEntryData e = cfg_test::Value(kCfgEntryProfDim, 1, "3");
    // The entry names the dimension by its index, which is how removing the override finds the
    // object to unmark.
    e.dimIdx = dim;
    ASSERT_EQ(CdCfgCustomUpdate(&c1, &e), 0);
  }
  ASSERT_EQ(CdCfgUnconfig(C1), 0);
  EXPECT_EQ(Cfg(C1)->grpDim, -1);
  for (size_t k = 0; k < dims.size(); ++k) {
    JsObjHandle d = H(dims[k]);
    ASSERT_EQ(OmUpdHandle(&d), 0);
    EXPECT_EQ(static_cast<const int32_t*>(d.obj->record)[kCdDimOffFlags / 4] & kCdDimConfigured, cases[k].marked) << k;
  }
}
