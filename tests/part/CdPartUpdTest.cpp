// Tests of the data-level update: which steps a level runs and in what
// order, the steps that stop the update, the PMI manager, configurations,
// components, the clean-up, the feature callbacks, the box rebuild and the
// shading data placeholders of an edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "DbLogged.h"
#include "PartUpdFixture.h"
#include "common/DbDisplaySwitch.h"
#include "curvelist/CdPlist.h"
#include "sketch/CdProf.h"
#include "sketch/CdProf3.h"
#include "common/DbMsg.h"
#include "part/CdEdgeShInit.h"
#include "om/OmArray.h"
#include "part/CdPartCfgSlots.h"
#include "access/AccessHooks.h"

using namespace part_upd_test;

namespace {

// How many entries of the log say that the service of the name is missing.
int NoServiceLogged(const char* name) {
  // The whole log is scanned, so a caller clears it before the update to get a count that belongs
  // to that update alone. An entry counts when it can be read, carries the database's error base
  // and number, and has the name somewhere in its text. A count rather than a yes or no lets a
  // test demand exactly one report.
  int count = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == kDbErrNoService && std::strstr(e.text, name))
      ++count;
  }
  return count;
}

// The names the doubles record, in the order a level 0 part is expected to run them. Tests of a
// stopped update compare against a prefix of this list, so a change of order here changes what
// they demand. Steps without a recording double, such as the manager or the box, leave no name.
const std::vector<std::string> kAllSteps = {"dimStrConvert", "dimVerAng",    "profVerAng2",
                                            "compToAssy2",   "partGetOldAt", "cfgDataConvert"};

}  // namespace

// Level 0 is the widest case: the recorded steps run in full, and the fields below show the effect
// of steps that record nothing.
TEST_F(PartUpdTest, AnOldPartRunsEveryStepInOrder) {
  const Old o = MakeOld(0);
  EXPECT_EQ(Update(o.part), 0);
  EXPECT_EQ(gUpd.calls, kAllSteps);
  const JsCdPart* r = Rec(o.part);
  EXPECT_EQ(r->dataLevel, kCdPartDataLevel);
  // Zero is expected for levels below 17; the level table further down expects 7 to survive from
  // level 17 on.
  EXPECT_EQ(r->nChanges, 0);
  // The first and the last checked counter, 0 and 99, stand for the range, so a fill that stops
  // short is noticed.
  EXPECT_EQ(r->nameCounters2[0], 1);
  EXPECT_EQ(r->nameCounters2[99], 1);
  EXPECT_EQ(r->box[0], 1e20);  // step 7 comes after the rebuild of step 5
  EXPECT_EQ(r->box[1], -1e20);
  // The fixture's configuration is a usable default here, so the configuration step must keep it
  // and not replace it.
  EXPECT_EQ(r->idxCfg, o.cfg);
  EXPECT_EQ(r->hasFrozenBar, 0);
  EXPECT_EQ(FtrAt(o.ftr)->icon, 'B');
  // The text and the flag are two separate results; the template test below calls the callback for
  // the text first and the one for the flag second.
  EXPECT_STREQ(FtrAt(o.ftr)->text, "not_geom");
  EXPECT_EQ(FtrAt(o.ftr)->notGeom, 1);
}

// Each row builds a fresh part at one level and version and compares the recorded steps, the
// stored level, the change counter, the modification count and the edge's placeholders.
TEST_F(PartUpdTest, TheLevelChoosesTheSteps) {
  struct Case {
    int level;
    int version;
    std::vector<std::string> calls;
    bool shading;  // the edge gets its shading placeholders
  };
  // The shading step depends on level and version together: level 19 gets placeholders at version
  // 1100 but not at 1200, 1199 is still old enough, and level 26 gets none even at 1100. Level 27
  // records no call, yet it still counts as an update because its level is raised.
  const Case cases[] = {
      {28, 1100, {}, false},
      {40, 1100, {}, false},
      {27, 1100, {}, false},
      {26, 1100, {"explicitCompUpd"}, false},
      {19, 1100, {"compToAssy2", "partGetOldAt", "cfgDataConvert"}, true},
      {19, 1200, {"compToAssy2", "partGetOldAt", "cfgDataConvert"}, false},
      {18, 1199, {"compToAssy2", "partGetOldAt", "cfgDataConvert"}, true},
  };
  for (const Case& c : cases) {
    // Level and version are packed into one number for the trace: level 19 with version 1200
    // prints 191200.
    SCOPED_TRACE(c.level * 10000 + c.version);
    // Clearing the calls is enough between rows, since no row asks a double to fail.
    gUpd.calls.clear();
    const Old o = MakeOld(c.level, c.version);
    // Taken after the part is built, so that only the update can raise the count compared below.
    const int mods = Mods(o.part);
    EXPECT_EQ(Update(o.part), 0);
    EXPECT_EQ(gUpd.calls, c.calls);
    const JsCdPart* r = Rec(o.part);
    // A level at or above the current one stays as it is; the update does not lower it.
    EXPECT_EQ(r->dataLevel, c.level >= kCdPartDataLevel ? c.level : kCdPartDataLevel);
    // The table starts at level 18, so its rows expect the 7 to be kept; the zero is checked by
    // the level 0 test above.
    EXPECT_EQ(r->nChanges, c.level < 17 ? 0 : 7);
    // The modification count must grow exactly when the level was behind. A current part that got
    // touched would count as changed merely by being looked at.
    EXPECT_EQ(Mods(o.part) > mods, c.level < kCdPartDataLevel);
    const auto* e = static_cast<const JsCdEdge*>(Head(o.edge)->record);
    // An index of 1 or more names an object, while a missing placeholder is -1, so the comparison
    // yields whether one was made.
    EXPECT_EQ(e->shade[0] >= 1, c.shading);
    EXPECT_EQ(e->shade[1] >= 1, c.shading);
    if (c.shading) {
      EXPECT_EQ(Head(e->shade[0])->classId, kCdClsNullDisp);
      EXPECT_EQ(Head(e->shade[1])->classId, kCdClsNullDisp);
    }
  }
}

// A failing step ends the update at once: later steps are not called, the result is 1 and the
// level stays where it was, although earlier steps have already run.
TEST_F(PartUpdTest, AStepThatStopsLeavesTheLevel) {
  struct Case {
    const char* slot;  // the slot that fails
    size_t done;       // the steps of kAllSteps reached, the failing one included
  };
  const Case cases[] = {
      {"dimStrConvert", 1},
      {"dimVerAng", 2},
      {"profVerAng2", 3},
      {"compToAssy2", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // A new record drops both the calls and the failing slot of the row before.
    gUpd = Seen{};
    gUpd.failAt = c.slot;
    const Old o = MakeOld(0);
    EXPECT_EQ(Update(o.part), 1);
    // The level is written for a finished update only, so a stopped part still shows 0 and is not
    // mistaken for a current one.
    EXPECT_EQ(Rec(o.part)->dataLevel, 0);
    // The failing double records its name too. For profVerAng2, done is 3, so dimStrConvert,
    // dimVerAng and profVerAng2 are expected and compToAssy2 is not.
    EXPECT_EQ(gUpd.calls, std::vector<std::string>(kAllSteps.begin(), kAllSteps.begin() + c.done));
  }
  // The steps that do not stop the update: their failure lets it go on.
  for (const char* slot : {"cfgDataConvert"}) {
    SCOPED_TRACE(slot);
    gUpd = Seen{};
    // Here the same kind of failure must be swallowed: the result is 0 and the level is raised as
    // if the step had worked.
    gUpd.failAt = slot;
    const Old o = MakeOld(0);
    EXPECT_EQ(Update(o.part), 0);
    EXPECT_EQ(Rec(o.part)->dataLevel, kCdPartDataLevel);
  }
}

// A missing service is an empty slot rather than a double that fails. What follows depends on the
// step that needs it: the first half has a stopping step, the second one that does not stop.
TEST_F(PartUpdTest, AStopStepWhoseServiceIsMissingFailsWithTheLevelKept) {
  // This slot belongs to another table than the part update slots, so setting the latter to the
  // doubles further down does not fill it again.
  JgCdProfCalls.dimStrConvert = nullptr;
  const Old o = MakeOld(5);
  JkErrTestClear();
  EXPECT_EQ(Update(o.part), 1);
  EXPECT_EQ(NoServiceLogged("CdDimStrConvert"), 1);
  EXPECT_EQ(Rec(o.part)->dataLevel, 5);
  // The list is empty because the first step due had no double to call and nothing after it was
  // reached.
  EXPECT_EQ(gUpd.calls, std::vector<std::string>{});
  // A step that does not stop the update logs the missing service and goes on.
  JgCdPartUpdCalls = AllDoubles();
  JgCdPartUpdCalls.cfgDataConvert = nullptr;
  // Level 21 is past dimStrConvert, whose slot is still empty, but still runs the configuration
  // conversion. A lower level such as 5 would stop at the earlier gap and not reach the slot under
  // test.
  const Old p = MakeOld(21);
  JkErrTestClear();
  EXPECT_EQ(Update(p.part), 0);
  EXPECT_EQ(NoServiceLogged("the configuration data conversion"), 1);
  EXPECT_EQ(Rec(p.part)->dataLevel, kCdPartDataLevel);
}

// The update turns undo on for its own work and restores the document's switch afterwards, also
// when a step stops it. During a file operation the switch is left off.
TEST_F(PartUpdTest, UndoRecordsTheUpdateAndIsPutBackAfter) {
  struct Case {
    int undoBefore;    // the document's switch before the update
    int fileOp;        // JgOmFileOpActive
    const char* fail;  // a slot that stops the update, or ""
    int undoSeen;      // the switch during the update
  };
  const Case cases[] = {{0, 0, "", 1}, {0, 1, "", 0}, {1, 0, "", 1}, {0, 0, "dimStrConvert", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.undoBefore * 10 + c.fileOp);
    gUpd = Seen{};
    gUpd.failAt = c.fail;
    const Old o = MakeOld(0);
    // Set after the part is built, so the switch under test covers the update and not the making
    // of the fixture objects.
    doc->undoOn = c.undoBefore;
    JgOmFileOpActive = c.fileOp;
    // The result is not checked because one row stops on purpose; the undo switch is what matters
    // here.
    Update(o.part);
    // This is a global, so it goes back to 0 before the checks and cannot leak into the next row
    // or test.
    JgOmFileOpActive = 0;
    // The value comes from a double that ran during the update. Level 0 makes sure that one is
    // called, even in the row that stops at the first step.
    EXPECT_EQ(gUpd.undoSeen, c.undoSeen);
    EXPECT_EQ(doc->undoOn, c.undoBefore);
  }
}

// Both a live object of another class and an index that names nothing are refused with 1, without
// a call to any double and without touching the object.
TEST_F(PartUpdTest, WhatIsNoPartIsLeft) {
  const int dim = AddThing(kThingDim);
  const int mods = Mods(dim);
  JkErrTestClear();
  EXPECT_EQ(Update(dim), 1);
  EXPECT_EQ(Update(9999), 1);
  EXPECT_EQ(Mods(dim), mods);
  EXPECT_EQ(gUpd.calls, std::vector<std::string>{});
}

// The manager step is one that stops the update. Its failure has to leave the part's own view list
// and manager index as they were, or the views would be lost with the half-made manager.
TEST_F(PartUpdTest, AManagerThatCannotBeMadeStopsTheUpdateWithTheViewsKept) {
  const Old o = MakeOld(0);
  // The manager's first view cannot take its variables.
  OmMethodSet(kCdClsAnnoView, kOmMethodVar, [](JsObjHandle*, JsObjMsg*) { return 1; });
  // Both indices are noted before the update, since the record itself may be changed by it.
  const int views = Rec(o.part)->idxViews;
  const int none = Rec(o.part)->idxPmiMgr;  // the old part has no manager
  JkErrTestClear();
  EXPECT_EQ(Update(o.part), 1);
  const JsCdPart* r = Rec(o.part);
  EXPECT_EQ(r->dataLevel, 0);
  EXPECT_EQ(r->idxPmiMgr, none);
  EXPECT_EQ(r->idxViews, views);
  // Three recorded steps show where the manager belongs: after profVerAng2 and before compToAssy2.
  EXPECT_EQ(gUpd.calls, std::vector<std::string>(kAllSteps.begin(), kAllSteps.begin() + 3));
}

// The views move from the part to a new manager in their old order, and a part that already has a
// manager is left alone. The first half runs once with a plain view list and once with the list
// under a group head.
TEST_F(PartUpdTest, APartWithoutPmiManagerGetsOneHoldingItsViews) {
  for (bool head : {false, true}) {
    SCOPED_TRACE(head);
    Old o = MakeOld(22);
    int headIdx = -1;
    if (head) {
      // The views under a group head, as a stored part holds them.
      ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &headIdx), 0);
      // The list is replaced by the empty head and the views are added again behind it, so the
      // head itself shows up as the first member.
      Rec(o.part)->idxViews = headIdx;
      for (int v : o.views) AddTo(o.part, &JsCdPart::idxViews, v);
      ASSERT_EQ(Members(headIdx), (std::vector<int>{headIdx, o.views[0], o.views[1]}));
    }
    // With an attribute the later steps make nothing that could take the
    // head's index.
    JsObjHandle at{-1, nullptr, 0};
    // The level 22 update also reaches the attribute step, which makes an attribute when there is
    // none. Supplying one keeps a new object from being given the freed index, which would make
    // the check of the dead head misleading.
    ASSERT_EQ(CdPartAtCreate("", &at), 0);
    Rec(o.part)->idxAttrib = at.idx;
    EXPECT_EQ(Update(o.part), 0);
    const JsCdPart* r = Rec(o.part);
    // The part must let go of the list, otherwise the same views would be held in two places.
    EXPECT_EQ(r->idxViews, -1);
    ASSERT_GE(r->idxPmiMgr, 1);
    ASSERT_EQ(Head(r->idxPmiMgr)->classId, kCdClsPMIMgr);
    const auto* mgr = static_cast<const JsCdPMIMgr*>(Head(r->idxPmiMgr)->record);
    EXPECT_EQ(mgr->parent, o.part);
    // The head is not among the members: just the two views, in the order they had in the part.
    EXPECT_EQ(Members(mgr->moreViews), (std::vector<int>{o.views[0], o.views[1]}));
    // Moving the list is not enough; the views' parent word has to name the manager as well.
    EXPECT_EQ(ThingAt(o.views[0])->parent, r->idxPmiMgr);
    // In the round with a head this proves the head was deleted. In the other round the index is
    // still -1, which names no object, so the same check holds.
    EXPECT_EQ(Alive(headIdx), false);
  }
  // A part that has one keeps it and its views.
  gUpd.calls.clear();
  const Old p = MakeOld(22);
  // A stand-alone object serves as the manager; it is enough that the index is set for the step to
  // leave the views in the part.
  const int keep = AddThing(kThingPmi);
  Rec(p.part)->idxPmiMgr = keep;
  EXPECT_EQ(Update(p.part), 0);
  EXPECT_EQ(Rec(p.part)->idxPmiMgr, keep);
  EXPECT_EQ(Members(Rec(p.part)->idxViews), (std::vector<int>{p.views[0], p.views[1]}));
}

// The step accepts a configuration as default only if it is flagged as such and names this part.
// If either fails, the error is logged once, a new default is made and the old configuration
// leaves the list.
TEST_F(PartUpdTest, ConfigurationsWithoutAValidDefaultGetANewOne) {
  struct Case {
    const char* what;
    bool isDefault;  // the configuration's default flag
    bool otherPart;  // it names another part: invalid
    bool remade;     // a new default is made
  };
  const Case cases[] = {{"a valid default", true, false, false},
                        {"valid, but no default", false, false, true},
                        {"a default naming another part", true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Old o = MakeOld(22);
    part_state_test::CfgRec(o.cfg)->isDefault = c.isDefault ? 1 : 0;
    // The flag stays on in this row, so the foreign part is the sole reason for the refusal.
    if (c.otherPart) part_state_test::CfgRec(o.cfg)->part = MakePart();
    JkErrTestClear();
    EXPECT_EQ(Update(o.part), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrCfgNoDefault), c.remade ? 1 : 0);
    JsObjHandle h{o.part, nullptr, 0};
    int def = -1;
    // The default is looked up through the part's own query rather than read from a field, so the
    // check also shows that the result can be found by ordinary callers.
    EXPECT_EQ(CdPartDefaultCfgGet(&h, &def), 0);
    if (c.remade) {
      EXPECT_NE(def, o.cfg);
      // The list holds the new default alone, so the refused configuration was replaced and not
      // merely joined by another.
      EXPECT_EQ(Members(Rec(o.part)->idxCfgs), std::vector<int>{def});
    } else {
      EXPECT_EQ(def, o.cfg);
      EXPECT_EQ(Rec(o.part)->idxCfg, o.cfg);
      EXPECT_EQ(Members(Rec(o.part)->idxCfgs), std::vector<int>{o.cfg});
    }
  }
}

// Of two history dimensions, the one marked explicit goes to the annotations and the other stays a
// history dimension.
TEST_F(PartUpdTest, ExplicitHistoryDimensionsJoinTheAnnotations) {
  const Old o = MakeOld(22);
  Thing t = Blank();
  t.isExplicit = 1;
  const int expl = AddThing(kThingDim, t);
  const int kept = AddThing(kThingDim);
  AddTo(o.part, &JsCdPart::idxHistDims, expl);
  AddTo(o.part, &JsCdPart::idxHistDims, kept);
  EXPECT_EQ(Update(o.part), 0);
  // The configuration step then makes the default state, which takes the
  // history dimensions with the other state fields.
  const int state = Rec(o.part)->idxDefaultState;
  // Checked with an assertion that ends the test, because the index is used to fetch a record just
  // below.
  ASSERT_GE(state, 1);
  EXPECT_EQ(Rec(o.part)->idxHistDims, -1);
  EXPECT_EQ(Members(Rec(state)->idxHistDims), std::vector<int>{kept});
  // The moved dimension is appended after the one the part already had.
  EXPECT_EQ(Members(Rec(o.part)->idxAnno), (std::vector<int>{o.dim, expl}));
}

// The step splits idx_assy by what the objects are: explicit components stay, other components
// move to idx_assy2. Where a plain object goes depends on asmMode.
TEST_F(PartUpdTest, ComponentsThatAreNotExplicitMoveToTheSecondGroup) {
  struct Case {
    uint8_t asmMode;
    std::vector<int> assy;   // positions in {comp, explicit comp, other} left in idx_assy
    std::vector<int> assy2;  // and moved to idx_assy2
  };
  // With mode 0 the geometry object at position 2 moves along with the plain component; with mode
  // 1 it stays behind the explicit one. The explicit component at position 1 stays in both.
  const Case cases[] = {
      {0, {1}, {0, 2}},
      {1, {1, 2}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asmMode);
    const Old o = MakeOld(24);
    Thing t = Blank();
    t.isExplicit = 1;
    // The fixture's component is already in the list, so just the other two are added and the list
    // order equals the positions in this array.
    const int objs[3] = {o.comp, AddThing(kCdClsComp, t), AddThing(kThingGeom)};
    AddTo(o.part, &JsCdPart::idxAssy, objs[1]);
    AddTo(o.part, &JsCdPart::idxAssy, objs[2]);
    Rec(o.part)->asmMode = c.asmMode;
    EXPECT_EQ(Update(o.part), 0);
    std::vector<int> assy, assy2;
    // The rows hold positions because object indices are not known until the part is built: {0, 2}
    // becomes the component and the geometry object.
    for (int k : c.assy) assy.push_back(objs[k]);
    for (int k : c.assy2) assy2.push_back(objs[k]);
    EXPECT_EQ(Members(Rec(o.part)->idxAssy), assy);
    EXPECT_EQ(Members(Rec(o.part)->idxAssy2), assy2);
  }
  // All moved: idx_assy is dropped.
  const Old p = MakeOld(24);
  EXPECT_EQ(Update(p.part), 0);
  EXPECT_EQ(Rec(p.part)->idxAssy, -1);
  EXPECT_EQ(Members(Rec(p.part)->idxAssy2), std::vector<int>{p.comp});
}

// A level 25 part without an attribute gets one whose standard items are filled from the old
// record and from fields of the part.
TEST_F(PartUpdTest, TheOldAttributeRecordBecomesAPartAttribute) {
  const Old o = MakeOld(25);
  JsCdPart* r = Rec(o.part);
  // This number must come back as the text of item 11, and the flag below as the number of item
  // 15.
  r->timeCreated = 1234;
  r->flagItem15 = 1;
  EXPECT_EQ(Update(o.part), 0);
  // The pointer is fetched again after the update instead of relying on the one from before it.
  r = Rec(o.part);
  ASSERT_GE(r->idxAttrib, 1);
  EXPECT_EQ(Head(r->idxAttrib)->classId, kCdClsPartAt);
  const auto* at = static_cast<const JsCdPartAt*>(Head(r->idxAttrib)->record);
  // The link runs both ways: the part names the attribute and the attribute names the part as its
  // owner.
  EXPECT_EQ(at->owner, o.part);
  struct Item {
    int number;
    const char* value;  // null: not stored
    double flag;        // the number of a yes/no item (1 yes, 0 no)
  };
  // An item that is not stored differs from one stored empty. Item 2 must be absent, while item 14
  // must exist with an empty text and the number 0, which is its answer no.
  const Item items[] = {{1, "Widget", 0.0}, {2, nullptr, 0.0}, {10, "Steel", 0.0},
                        {11, "1234", 0.0},  {14, "", 0.0},     {15, "", 1.0}};
  std::vector<JsCdAtItem> stored;
  for (int m : Members(at->stdItems)) stored.push_back(part_test::ItemData(m));
  for (const Item& i : items) {
    SCOPED_TRACE(i.number);
    const auto found =
        std::find_if(stored.begin(), stored.end(), [&](const JsCdAtItem& s) { return s.itemNo == i.number; });
    // A null value asks for absence; without this branch a missing item would be dereferenced
    // below.
    if (!i.value) {
      EXPECT_EQ(found, stored.end());
    } else {
      ASSERT_NE(found, stored.end());
      EXPECT_EQ(std::string(found->value), i.value);
      EXPECT_EQ(found->number, i.flag);
    }
  }
  // A part that has an attribute keeps it and reads no old record.
  gUpd.calls.clear();
  const Old p = MakeOld(25);
  JsObjHandle keep{-1, nullptr, 0};
  ASSERT_EQ(CdPartAtCreate("kept", &keep), 0);
  Rec(p.part)->idxAttrib = keep.idx;
  EXPECT_EQ(Update(p.part), 0);
  EXPECT_EQ(Rec(p.part)->idxAttrib, keep.idx);
  // A level 25 part still runs these two, so keeping the attribute skips the attribute work and
  // not the rest of the update.
  EXPECT_EQ(gUpd.calls, (std::vector<std::string>{"cfgDataConvert", "explicitCompUpd"}));
}

// Half-filled attributes are not kept: when one custom item fails, the new attribute is deleted
// and the part goes on without any.
TEST_F(PartUpdTest, AnAttributeThatCannotBeFilledIsTakenAway) {
  // A custom item of the old record with a blank name cannot be made.
  JsCdAtItem blank{};
  std::strcpy(blank.key, "  ");
  // Both links are set to -1 because the zeroed struct would otherwise hold index 0 instead of no
  // object.
  blank.idx364 = blank.idxItem = -1;
  gUpd.custom = {blank};
  const Old o = MakeOld(25);
  // The count before and after shows that the attribute was deleted and not just left without an
  // owner, which the part's index alone could not tell.
  const int before = CountClass(kCdClsPartAt);
  EXPECT_EQ(Update(o.part), 0);  // the step does not stop the update
  EXPECT_EQ(Rec(o.part)->idxAttrib, -1);
  EXPECT_EQ(CountClass(kCdClsPartAt), before);
}

// Objects of several classes are hung into the part's lists with links that the update must drop.
// Each sketch and the pick list owns an integer chain, so both the cleared field and the deleted
// chain are checked; the datum is seen through its double.
TEST_F(PartUpdTest, StaleLinksGoToEachClassesPartUpdate) {
  const Old o = MakeOld(26);
  // A 2D sketch whose configuration key-item chain is not held per
  // configuration: its own part update deletes the chain.
  int chain = -1;
  const int words[2] = {1, 2};
  // Two integers make up the chain. Their values do not matter, as the checks ask just whether the
  // object still exists.
  ASSERT_EQ(OmDocIntegerCreate(JgOm, JgOm->activeBin, 0, 2, words, &chain), 0);
  JsCdProf sk{};
  sk.keyItem = chain;
  JsOmAddHead head = TestAddHead(&sk, sizeof sk, OmClassWord(kCdClsSketch, 0));
  int sketch = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &sketch), 0);
  AddTo(o.part, &JsCdPart::idxReplay, sketch);
  // A 3D sketch the same way, through its own part update.
  int chain3 = -1;
  ASSERT_EQ(OmDocIntegerCreate(JgOm, JgOm->activeBin, 0, 2, words, &chain3), 0);
  JsCdProf3 sk3{};
  sk3.keyItem = chain3;
  JsOmAddHead head3 = TestAddHead(&sk3, sizeof sk3, OmClassWord(kCdClsSketch3, 0));
  int sketch3 = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head3, &sketch3), 0);
  AddTo(o.part, &JsCdPart::idxReplay, sketch3);
  // A pick list likewise: its own key-item drop deletes the chain.
  int listChain = -1;
  ASSERT_EQ(OmDocIntegerCreate(JgOm, JgOm->activeBin, 0, 2, words, &listChain), 0);
  JsCdPlist pl{};
  pl.keyItem = listChain;
  JsOmAddHead plHead = TestAddHead(&pl, sizeof pl, OmClassWord(kCdClsPickList, kCdPlistRevision));
  int plist = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &plHead, &plist), 0);
  AddTo(o.part, &JsCdPart::idxReplay, plist);
  // The datum leads to the dtmPartUpdate entry expected below, while the plain geometry object
  // must pass without a call.
  for (int cls : {kCdClsDatum, kThingGeom}) AddTo(o.part, &JsCdPart::idxReplay, Plain(cls));
  // A part entity whose network word names an object that is gone drops it.
  JsObjHandle pent{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("stale", -1, -1, 0, 0, &pent), 0);
  // The index is far beyond the objects made here, so the link names nothing and must become -1.
  static_cast<JsCdPentRec*>(Head(pent.idx)->record)->head.idxNetLink = 99999;
  AddTo(o.part, &JsCdPart::idxReplay, pent.idx);
  const int comp = AddThing(kCdClsComp);
  AddTo(o.part, &JsCdPart::idxAsmFtrs, comp);
  EXPECT_EQ(Update(o.part), 0);
  // A level 26 part without these extra objects already records explicitCompUpd once, so the added
  // component does not lead to a second entry. It comes ahead of the datum's update.
  EXPECT_EQ(gUpd.calls, (std::vector<std::string>{"explicitCompUpd", "dtmPartUpdate"}));
  EXPECT_EQ(static_cast<JsCdPentRec*>(Head(pent.idx)->record)->head.idxNetLink, -1);
  JsObjHandle lh{plist, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&lh), 0);
  EXPECT_EQ(static_cast<const JsCdPlist*>(lh.obj->record)->keyItem, -1);
  // Resolving a handle returns 1 for an index whose object is gone, which is how the three deleted
  // chains are recognised.
  JsObjHandle lc{listChain, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&lc), 1);
  JsObjHandle h{sketch, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(static_cast<const JsCdProf*>(h.obj->record)->keyItem, -1);
  JsObjHandle c{chain, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&c), 1);  // the chain is gone
  JsObjHandle h3{sketch3, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h3), 0);
  EXPECT_EQ(static_cast<const JsCdProf3*>(h3.obj->record)->keyItem, -1);
  JsObjHandle c3{chain3, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&c3), 1);
  // No class in the list may lack its service; a silent gap would otherwise show up only in the
  // log.
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

// A level 27 part runs the clean-up without calling a double. One half drops explicit entries that
// lead to attributes, directly or through a group; the other clears display bits on listed
// attributes and on certain sub-objects.
TEST_F(PartUpdTest, TheCleanUpDropsExplicitEntriesOfAttributesAndClearsDisplayBits) {
  const Old o = MakeOld(27);
  const int named = Plain(kCdClsNameAt);
  const int shell = Plain(kCdClsShell);
  const int headGrp = Plain(kCdClsGroup);
  const int entAt = Plain(kCdClsEntAt);
  JsObjHandle hg{headGrp, nullptr, 0}, ea{entAt, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hg), 0);
  int grpField = headGrp;
  // The entity attribute becomes a member of the group, so an entry naming the group reaches an
  // attribute one step further on.
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &hg, &ea, &grpField), 0);
  // Makes an explicit reference whose var378 names the given object, hangs it into the part's list
  // and returns its index for the checks.
  auto entry = [&](int obj) {
    Thing t = Blank();
    t.var378 = obj;
    const int e = AddThing(kCdClsExplRef, t);
    AddTo(o.part, &JsCdPart::idxExplicitBrep, e);
    return e;
  };
  const int dropNamed = entry(named);
  const int keepShell = entry(shell);
  const int dropViaGroup = entry(headGrp);
  // An entry that names no object is not an attribute entry and has to survive.
  const int keepNone = entry(-1);
  // The attribute list: an entity attribute with a name attribute and a tag
  // attached, and a face with an id sub-object attached.
  const int attr = Plain(kCdClsEntAt);
  const int attrName = Plain(kCdClsNameAt);
  const int attrTag = Plain(kCdClsTag);
  const int face = Plain(kCdClsFace);
  const int faceId = Plain(kCdClsIdSub);
  // Sub-objects are attached to their owners and not listed in the part themselves, so the
  // clean-up can reach them only through the owner.
  for (auto [owner, sub] : {std::pair{attr, attrName}, std::pair{attr, attrTag}, std::pair{face, faceId}}) {
    JsObjHandle w{owner, nullptr, 0};
    int s = sub;
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &w, &s), 0);
  }
  AddTo(o.part, &JsCdPart::idx1880, attr);
  AddTo(o.part, &JsCdPart::idx1880, face);
  struct Bits {
    int obj;
    uint8_t before, after;
  };
  // The changed rows fit clearing the bits 0x27: 0x2F keeps 0x08, while 0x05 and 0x22 drop to 0.
  // The tag and the face keep their bits, though the face's attached id loses its own, so the
  // class decides object by object.
  const Bits bits[] = {
      {attr, 0x2F, 0x08}, {attrName, 0x05, 0x00}, {attrTag, 0x24, 0x24}, {face, 0x03, 0x03}, {faceId, 0x22, 0x00}};
  // The bits are set last, right before the update, so that building the lists cannot disturb
  // them.
  for (const Bits& b : bits) Head(b.obj)->flags = b.before;
  EXPECT_EQ(Update(o.part), 0);
  EXPECT_EQ(gUpd.calls, std::vector<std::string>{});
  EXPECT_FALSE(Alive(dropNamed));
  EXPECT_FALSE(Alive(dropViaGroup));
  EXPECT_TRUE(Alive(keepShell));
  EXPECT_TRUE(Alive(keepNone));
  // The survivors keep their order in the list.
  EXPECT_EQ(Members(Rec(o.part)->idxExplicitBrep), (std::vector<int>{keepShell, keepNone}));
  for (const Bits& b : bits) {
    SCOPED_TRACE(b.obj);
    EXPECT_EQ(Head(b.obj)->flags, b.after);
  }
}

// An alignment takes a feature when all three words of its uid are one above the feature's. From
// {10, 20, 30} that is {11, 21, 31}; one word too low or too high is no match, and neither is the
// feature's own uid.
TEST_F(PartUpdTest, FeatureUidsGoToTheAlignmentOneAbove) {
  const Old o = MakeOld(15);
  FtrAt(o.ftr)->uid = JsUid{10, 20, 30};
  struct Case {
    JsUid uid;
    int ftr;  // -1 unchanged, else the feature it takes
  };
  const Case cases[] = {{{11, 21, 31}, o.ftr}, {{11, 21, 30}, -1}, {{10, 20, 30}, -1}, {{11, 22, 31}, -1}};
  std::vector<int> aligns;
  for (const Case& c : cases) {
    Thing t = Blank();
    t.uid = c.uid;
    aligns.push_back(AddThing(kCdClsAlign, t));
    // The later component step may regroup this list, so the results are read from the alignments
    // by index and not through the list.
    AddTo(o.part, &JsCdPart::idxAssy, aligns.back());
  }
  EXPECT_EQ(Update(o.part), 0);
  for (size_t k = 0; k < aligns.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ThingAt(aligns[k])->ftr, cases[k].ftr);
  }
}

// The backup becomes the parent of the features in its contents group. Objects in the group that
// are no features keep -1, and a backup without contents is passed over without stopping the
// update.
TEST_F(PartUpdTest, TheContentsOfABackupTakeItAsTheirParent) {
  const Old o = MakeOld(18);
  // An explicit-data backup entity whose geometry's index list names the
  // group of its contents at entry 4.
  const int inner = AddFtr("Inner", "FtExtrude");
  const int notOp = AddThing(kThingGeom);
  int contents = -1;
  // Starting from -1, the first add creates the group and the second one joins it.
  ASSERT_EQ(OmGrpAdd2(&contents, inner), 0);
  ASSERT_EQ(OmGrpAdd2(&contents, notOp), 0);
  const int backup = Backup(contents);
  // The fixture's history is dropped so that the backup comes first, which is the place the step
  // looks at.
  Rec(o.part)->idxHist = -1;
  AddTo(o.part, &JsCdPart::idxHist, backup);
  AddTo(o.part, &JsCdPart::idxHist, o.ftr);
  EXPECT_EQ(Update(o.part), 0);
  EXPECT_EQ(FtrAt(inner)->parent, backup);
  EXPECT_EQ(ThingAt(notOp)->parent, -1);
  EXPECT_EQ(FtrAt(o.ftr)->parent, -1);  // only the history's first object is fixed
  // A backup whose geometry names no contents: the step goes on and fixes
  // nothing.
  const Old p = MakeOld(18);
  const int inner2 = AddFtr("Inner2", "FtExtrude");
  const int empty = Backup(-1);
  Rec(p.part)->idxHist = -1;
  AddTo(p.part, &JsCdPart::idxHist, empty);
  // The feature sits next to the empty backup in the history, not inside it, and so must stay
  // without a parent.
  AddTo(p.part, &JsCdPart::idxHist, inner2);
  EXPECT_EQ(Update(p.part), 0);
  EXPECT_EQ(FtrAt(inner2)->parent, -1);
  EXPECT_EQ(Rec(p.part)->dataLevel, kCdPartDataLevel);
}

// The mark depends on the template name alone; the feature's own name is the same in every row.
TEST_F(PartUpdTest, FeaturesThatMakeNoGeometryAreMarkedByTemplate) {
  struct Case {
    const char* tpl;
    bool marked;
  };
  // Near misses are part of the rule: CdBlank is marked, but XxBlank and cdBlank are not, so the
  // prefix counts and so does its case.
  const Case cases[] = {{"CdPartDelete", true}, {"DmTMapSet", true}, {"CdBlank", true},     {"DmSwapIt", true},
                        {"CdSdx", true},        {"CdLyrVis", true},  {"DmLyrAssign", true}, {"XyEntSetZ", true},
                        {"CdExtrude", false},   {"PartDel", false},  {"XxBlank", false},    {"cdBlank", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tpl);
    JsObjHandle h{AddFtr("F", c.tpl), nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    // The callbacks are called directly with a traversal message, as a walk over the part's
    // objects would hand it to them.
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    EXPECT_EQ(CdPartFtrNotGeomMark(&h, &m), 0);
    EXPECT_STREQ(FtrAt(h.idx)->text, c.marked ? "not_geom" : "");
    EXPECT_EQ(CdPartNotGeomFlag(&h, &m), 0);
    EXPECT_EQ(FtrAt(h.idx)->notGeom, c.marked ? 1 : 0);
  }
}

// The icon is the upper-case first letter of the name, so drill gives D. A name that starts with a
// digit or is empty gives F, and a marker or frozen bar gets a blank whatever its name says. The
// dummy kind is not one of these and falls back to F.
TEST_F(PartUpdTest, IconsComeFromTheNameUnlessTheFeatureIsAMarker) {
  struct Case {
    const char* name;
    uint8_t kind;
    char icon;
  };
  const Case cases[] = {{"drill", kCdFtrKindPlain, 'D'},
                        {"Drill", kCdFtrKindMarker, ' '},
                        {"Bar", kCdFtrKindFrozenBar, ' '},
                        {"1st", kCdFtrKindPlain, 'F'},
                        {"", kCdFtrKindDummy, 'F'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsObjHandle h{AddFtr(c.name, "FtExtrude", 3, c.kind), nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    EXPECT_EQ(CdPartFtrIconSet(&h, &m), 0);
    EXPECT_EQ(FtrAt(h.idx)->icon, static_cast<uint8_t>(c.icon));
  }
  // Other objects are passed.
  JsObjHandle dim{AddThing(kThingDim), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&dim), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  EXPECT_EQ(CdPartFtrIconSet(&dim, &m), 0);
  EXPECT_EQ(ThingAt(dim.idx)->icon, 0);
}

// Components can form a cycle, here P to itself and P to Q and back, so the walk must remember the
// parts it has been to or it would not end.
TEST_F(PartUpdTest, TheBoxRebuildVisitsEachPartOnceThoughAComponentNamesItsOwnPart) {
  // P holds a component of itself and one of Q; Q (level 1) holds one of P
  // and one of R, whose level (5) is too new for a rebuild.
  const Old p = MakeOld(27);
  const Old q = MakeOld(1);
  const Old r = MakeOld(5);
  for (int part : {p.part, q.part}) {
    int head = -1;
    ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    // A fresh head replaces the fixture's history, so the components added below are its sole
    // members.
    Rec(part)->idxHist = head;
  }
  auto comp = [&](int owner, int target) {
    Thing t = Blank();
    // The target names the part that the component stands for; this is the link the walk follows.
    t.target = target;
    const int c = AddThing(kCdClsComp, t);
    AddTo(owner, &JsCdPart::idxHist, c);
  };
  comp(p.part, p.part);
  comp(p.part, q.part);
  comp(q.part, p.part);
  comp(q.part, r.part);
  gUpd.shellBox[0] = -4.0;
  // All three shells get the same box, so R's unchanged box can only mean that R was skipped, not
  // that its shell had nothing to give.
  for (const Old* x : {&p, &q, &r}) SetShellBox(x->shell, gUpd.shellBox);
  JsObjHandle h{p.part, nullptr, 0};
  EXPECT_EQ(CdPartBoxRebuild(&h), 0);
  for (int part : {p.part, q.part}) {
    SCOPED_TRACE(part);
    const JsCdPart* rec = Rec(part);
    // Entry 0 was changed for this test while entry 5 keeps the fixture's value, so both a lower
    // and an upper bound are seen to arrive.
    EXPECT_EQ(rec->box[0], -4.0);
    EXPECT_EQ(rec->box[5], 3.0);
  }
  // R still holds the value of an empty box.
  EXPECT_EQ(Rec(r.part)->box[0], 1e20);
  // The walk enters other parts and must leave the active bin as it found it.
  EXPECT_EQ(JgOm->activeBin, bin);
  // A handle that is no part fails.
  JsObjHandle dim{p.dim, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartBoxRebuild(&dim), 1);
}

// A failed walk is not an error of the rebuild: it returns 0 and leaves the old box instead of
// storing an empty or partial one.
TEST_F(PartUpdTest, TheBoxRebuildKeepsTheBoxWhenTheShellsCannotBeAsked) {
  const Old o = MakeOld(27);
  // A value that neither the fixture's shell nor an empty box would give, so any write is noticed.
  Rec(o.part)->box[0] = 5.0;
  // The part's brep word names an object that is no brep: the walk fails.
  Rec(o.part)->idxBrep = o.dim;
  JsObjHandle h{o.part, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartBoxRebuild(&h), 0);
  EXPECT_EQ(Rec(o.part)->box[0], 5.0);
}

// Missing placeholders are made one by one and existing ones are kept. The edge counts as modified
// when something was made while no display is active; with an active display the placeholder is
// made without touching the count.
TEST_F(PartUpdTest, EdgeShadingPlaceholdersAreMadeWhereMissing) {
  struct Case {
    int32_t shade[2];  // before; 0 stands for an existing placeholder made by the case
    int display;       // JgDisplayIsActive
    bool touched;
    int made;  // new null objects
  };
  const Case cases[] = {
      {{-1, -1}, 0, true, 2},
      {{0, -1}, 0, true, 1},
      {{-1, 0}, 1, false, 1},
      {{0, 0}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shade[0] * 10 + c.shade[1] + c.display * 100);
    const int e = AddEdge();
    auto* rec = static_cast<JsCdEdge*>(Head(e)->record);
    // A 0 in the row becomes a real null object before the call; the rest start at -1.
    for (int k = 0; k < 2; ++k) rec->shade[k] = c.shade[k] == 0 ? Plain(kCdClsNullDisp) : -1;
    const int32_t before[2] = {rec->shade[0], rec->shade[1]};
    const int nulls = CountClass(kCdClsNullDisp);
    const int mods = Mods(e);
    // The global is switched on around the single call and reset before the checks.
    JgDisplayIsActive = c.display;
    JsObjHandle h{e, nullptr, 0};
    EXPECT_EQ(CdEdgeShInit(&h), 0);
    JgDisplayIsActive = 0;
    EXPECT_EQ(Mods(e) > mods, c.touched);
    EXPECT_EQ(CountClass(kCdClsNullDisp), nulls + c.made);
    rec = static_cast<JsCdEdge*>(Head(e)->record);
    for (int k = 0; k < 2; ++k) {
      // A placeholder that was there must keep its index; being replaced by another null object
      // would go unseen by the class check alone.
      if (before[k] >= 1) {
        EXPECT_EQ(rec->shade[k], before[k]);
      } else {
        ASSERT_GE(rec->shade[k], 1);
        EXPECT_EQ(Head(rec->shade[k])->classId, kCdClsNullDisp);
      }
    }
  }
  // Not an edge: nothing.
  JsObjHandle dim{AddThing(kThingDim), nullptr, 0};
  const int nulls = CountClass(kCdClsNullDisp);
  EXPECT_EQ(CdEdgeShInit(&dim), 0);
  EXPECT_EQ(CountClass(kCdClsNullDisp), nulls);
}

// Fails the first allocation, then the second and so on with a new edge each time, until a call
// gets through. This covers each point of failure without knowing how many allocations there are.
TEST_F(PartUpdTest, AFailingPlaceholderLeavesOnlyThoseMadeBeforeIt) {
  bool completed = false;
  for (long n = 1; n < 40 && !completed; ++n) {
    SCOPED_TRACE(n);
    const int e = AddEdge();
    const int nulls = CountClass(kCdClsNullDisp);
    JsObjHandle h{e, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdEdgeShInit(&h);
    // Turned off before the checks, which may allocate themselves.
    JkMemTestFailAt(0);
    const auto* rec = static_cast<const JsCdEdge*>(Head(e)->record);
    const int named = (rec->shade[0] >= 1 ? 1 : 0) + (rec->shade[1] >= 1 ? 1 : 0);
    // Every null object made must be named by the edge. If one was created and its index not
    // stored, the count would exceed the named ones.
    EXPECT_EQ(CountClass(kCdClsNullDisp), nulls + named);
    if (st == 0) {
      EXPECT_EQ(named, 2);
    }
    for (int k = 0; k < 2; ++k) {
      if (rec->shade[k] >= 1) {
        EXPECT_EQ(Head(rec->shade[k])->classId, kCdClsNullDisp);
      }
    }
    completed = st == 0;
  }
  // Fails if 39 rounds were not enough, so the loop cannot end without having seen a full success.
  EXPECT_TRUE(completed);
}

// The same scheme for the whole update: whatever allocation fails, the part ends at level 0 with a
// failure or at the current level with success, and not in between. A success is possible with a
// failed allocation too, since some steps do not stop the update.
TEST_F(PartUpdTest, AFailingAllocationLeavesTheLevelOrCompletesTheUpdate) {
  bool completed = false;
  for (long n = 1; n < 400 && !completed; ++n) {
    SCOPED_TRACE(n);
    gUpd = Seen{};
    // Each round needs a new old part, and it is built before the failure is armed so that the
    // count covers the update alone.
    const Old o = MakeOld(0);
    JkMemTestFailAt(n);
    const int st = Update(o.part);
    JkMemTestFailAt(0);
    EXPECT_EQ(Rec(o.part)->dataLevel, st == 0 ? kCdPartDataLevel : 0);
    completed = st == 0;
  }
  EXPECT_TRUE(completed);
}
