// The automatic names of a part's new objects and their counters, the
// saved copy of the counters, the bill-of-materials and display names and
// the searches by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "PartNameFixture.h"
#include "access/CdObjHelp.h"
#include "access/CdTargName.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "assembly/CdAtItem.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmLocate.h"
#include "feature/CdObjGeneric.h"
#include "part/CdPartAt.h"

using namespace part_name_test;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PartName : public PartNameTest {};

// Kinds 0 to 119 use nameCounters0, 120 to 199 nameCounters1 and 200 to 299 nameCounters2, indexed
// by the kind less the first kind of its block: kind 150 uses nameCounters1[30]. The cases take
// both ends of each block, where a wrong bound would show.
TEST_F(PartName, EachKindTakesTheCounterOfItsBlockAndAdvancesIt) {
  const int p = NamedPart("Gear");
  JsCdPart* r = Rec(p);
  // Each slot gets a different start value, so a number read from the wrong slot also gives the
  // wrong name.
  r->nameCounters0[0] = 4;
  r->nameCounters0[119] = 5;
  r->nameCounters1[0] = 6;
  r->nameCounters1[30] = 7;
  r->nameCounters1[79] = 8;
  r->nameCounters2[0] = 9;
  r->nameCounters2[99] = 10;
  const struct {
    int kind;
    int counter;
    const char* name;
    // A function rather than a stored pointer, so the slot is looked up in the record that Rec(p)
    // gives after the call.
    int32_t* (*slot)(JsCdPart*);
  } cases[] = {
      {0, 4, "K0_4", [](JsCdPart* q) { return &q->nameCounters0[0]; }},
      {119, 5, "K119_5", [](JsCdPart* q) { return &q->nameCounters0[119]; }},
      {120, 6, "K120_6", [](JsCdPart* q) { return &q->nameCounters1[0]; }},
      {150, 7, "K150_7", [](JsCdPart* q) { return &q->nameCounters1[30]; }},
      {199, 8, "K199_8", [](JsCdPart* q) { return &q->nameCounters1[79]; }},
      {200, 9, "K200_9", [](JsCdPart* q) { return &q->nameCounters2[0]; }},
      {299, 10, "K299_10", [](JsCdPart* q) { return &q->nameCounters2[99]; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    JsObjHandle h{p, nullptr, 0};
    // Neither -1 nor "x" is an expected result, so an output that was left unwritten fails the
    // checks.
    int counter = -1;
    char name[kCdPartObjNameMax] = "x";
    const int mods = Head(p)->modCount;
    ASSERT_EQ(CdPartObjName(&h, c.kind, &counter, name), 0);
    EXPECT_EQ(counter, c.counter);
    EXPECT_STREQ(name, c.name);
    // The name carries the value from before the advance: kind 150 starts at 7, is named K150_7
    // and leaves 8 for the next object.
    EXPECT_EQ(*c.slot(Rec(p)), c.counter + 1);
    EXPECT_EQ(Head(p)->modCount, mods + 1);  // marked changed once
  }
}

TEST_F(PartName, AKindOutsideTheTableIsRefusedWithNothingWritten) {
  const int p = NamedPart("Gear");
  // The whole record is copied because a bad kind could hit any field near the counters: kind 300
  // would index nameCounters2[100], one past the last slot, and kind -1 would land before
  // nameCounters0.
  const std::vector<uint8_t> before(static_cast<uint8_t*>(Head(p)->record),
                                    static_cast<uint8_t*>(Head(p)->record) + kCdPartSize);
  for (int kind : {300, 301, -1, -120}) {
    SCOPED_TRACE(kind);
    // Cleared for each kind, so the single logged error counted below belongs to this call.
    JkErrTestClear();
    JsObjHandle h{p, nullptr, 0};
    int counter = 7;
    char name[kCdPartObjNameMax] = "old";
    EXPECT_EQ(CdPartObjName2(1, &h, kind, &counter, name), 1);
    // A refusal still resets both outputs, to 0 and the empty text, so a caller that ignores the
    // return code does not go on with the old 7 and "old".
    EXPECT_EQ(counter, 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
    EXPECT_EQ(std::memcmp(Head(p)->record, before.data(), kCdPartSize), 0);
  }
}

// With the switch on, the counter is read but not advanced, and the part is not marked changed.
// Both calls therefore read 12 and give K3_12.
TEST_F(PartName, TheSwitchHoldsTheCounterSoTwoNamesAreTheSame) {
  const int p = NamedPart("Gear");
  Rec(p)->nameCounters0[3] = 12;
  JgCdDisableNameInc = 1;
  JsObjHandle h{p, nullptr, 0};
  char a[kCdPartObjNameMax], b[kCdPartObjNameMax];
  const int mods = Head(p)->modCount;
  // The counter output may be null when only the name is wanted.
  ASSERT_EQ(CdPartObjName(&h, 3, nullptr, a), 0);
  ASSERT_EQ(CdPartObjName(&h, 3, nullptr, b), 0);
  EXPECT_STREQ(a, "K3_12");
  EXPECT_STREQ(b, "K3_12");
  EXPECT_EQ(Rec(p)->nameCounters0[3], 12);
  EXPECT_EQ(Head(p)->modCount, mods);
}

TEST_F(PartName, NeitherOutputOrNoPartOrACustomFeature) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  // Kind 300 is refused when an output is given; with both outputs null the call returns 0 before
  // it gets to that check.
  EXPECT_EQ(CdPartObjName2(1, &h, 300, nullptr, nullptr), 0);  // nothing asked: nothing checked
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  char name[kCdPartObjNameMax] = "x";
  // The handle is to an object that is not a part: the call fails, yet the name is still cleared.
  EXPECT_EQ(CdPartObjName2(1, &other, 3, nullptr, name), 1);
  EXPECT_STREQ(name, "");
  // With these globals set, the name is built from them as C14.3 and the counter output gets the
  // 3. The kind's own counter is neither used nor advanced, which the last check of this test
  // shows.
  JgCustomFtrIdx = 14;
  JgCdCustomSubFtr = 3;
  int counter = -1;
  EXPECT_EQ(CdPartObjName2(1, &h, 3, &counter, name), 0);
  // Put back before the checks, since the globals outlive the test and would turn later names into
  // the custom form.
  JgCustomFtrIdx = 0;
  JgCdCustomSubFtr = 0;
  EXPECT_STREQ(name, "C14.3");
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(Rec(p)->nameCounters0[3], 0);
}

TEST_F(PartName, AStateNamesWithItsOwnersCounters) {
  const int p = NamedPart("Gear");
  const int state = MakePart();
  // The owner index and the state number make this part a state of the first one. Counters of 8
  // and 50 tell the two apart: K4_8 can only come from the owner, and only the owner's counter
  // moves on.
  Rec(state)->idxOwnerPart = p;
  Rec(state)->stateId = 1;
  Rec(p)->nameCounters0[4] = 8;
  Rec(state)->nameCounters0[4] = 50;
  JsObjHandle h{state, nullptr, 0};
  char name[kCdPartObjNameMax];
  ASSERT_EQ(CdPartObjName(&h, 4, nullptr, name), 0);
  EXPECT_STREQ(name, "K4_8");
  EXPECT_EQ(Rec(p)->nameCounters0[4], 9);
  EXPECT_EQ(Rec(state)->nameCounters0[4], 50);
}

TEST_F(PartName, TheTargetNamesAPartObjectThroughThePartItself) {
  const int p = NamedPart("Gear");
  Rec(p)->nameCounters0[5] = 2;
  // CdTargObjName takes no handle, so the part to be named in comes from the current target.
  Target(p);
  // The call table is global, so it is saved whole and put back before the first ASSERT, which
  // could otherwise leave the test with the hook still installed.
  const JsDbObjCalls saved = JgDbObjCalls;
  JgDbObjCalls.partObjName = CdPartObjName;
  char name[32] = "";
  const int st = CdTargObjName(5, name);
  JgDbObjCalls = saved;
  ASSERT_EQ(st, 0);
  EXPECT_STREQ(name, "K5_2");
  EXPECT_EQ(Rec(p)->nameCounters0[5], 3);
}

// CdPartNameCnt saves with 0 and restores with 1. When the saved values equal the current ones,
// the restore must not mark the part as changed.
TEST_F(PartName, ARestoreAfterASaveWithNoChangeLeavesThePartUntouched) {
  const int p = NamedPart("Gear");
  Target(p);
  Rec(p)->nameCounters1[10] = 4;
  ASSERT_EQ(CdPartNameCnt(0), 0);
  const int mods = Head(p)->modCount;
  ASSERT_EQ(CdPartNameCnt(1), 0);
  EXPECT_EQ(Head(p)->modCount, mods);
  EXPECT_EQ(Rec(p)->nameCounters1[10], 4);
}

TEST_F(PartName, ARestorePutsTheSavedCountersAndCountBackOnce) {
  const int p = NamedPart("Gear");
  Target(p);
  Rec(p)->nChanges = 30;
  Rec(p)->nameCounters0[1] = 2;
  ASSERT_EQ(CdPartNameCnt(0), 0);
  JsObjHandle h{p, nullptr, 0};
  char name[kCdPartObjNameMax];
  // The two namings touch different blocks: kind 1 goes from 2 to 3 in nameCounters0, and kind 250
  // from 0 to 1 in nameCounters2[50].
  ASSERT_EQ(CdPartObjName(&h, 1, nullptr, name), 0);
  ASSERT_EQ(CdPartObjName(&h, 250, nullptr, name), 0);
  Rec(p)->nChanges = 33;
  // Read after the namings, which mark the part themselves, so the difference of one is the
  // restore alone, although it puts back two counters and nChanges.
  const int mods = Head(p)->modCount;
  ASSERT_EQ(CdPartNameCnt(1), 0);
  EXPECT_EQ(Head(p)->modCount, mods + 1);
  EXPECT_EQ(Rec(p)->nChanges, 30);
  EXPECT_EQ(Rec(p)->nameCounters0[1], 2);
  EXPECT_EQ(Rec(p)->nameCounters2[50], 0);
}

// The saved copy belongs to the part it was taken from. With another part as target the restore
// still returns 0, but leaves that part's counters, nChanges and change mark alone.
TEST_F(PartName, ARestoreIntoAnotherPartWritesNothing) {
  const int a = NamedPart("A");
  const int b = NamedPart("B");
  Target(a);
  ASSERT_EQ(CdPartNameCnt(0), 0);
  Rec(b)->nameCounters0[7] = 9;
  Rec(b)->nChanges = 5;
  Target(b);
  const int mods = Head(b)->modCount;
  ASSERT_EQ(CdPartNameCnt(1), 0);
  EXPECT_EQ(Head(b)->modCount, mods);
  EXPECT_EQ(Rec(b)->nameCounters0[7], 9);
  EXPECT_EQ(Rec(b)->nChanges, 5);
}

TEST_F(PartName, WithoutATargetPartTheCountersAreLeft) {
  // Having no target at all is not an error: there is nothing to save, and the call returns 0.
  EXPECT_EQ(CdPartNameCnt(0), 0);
  const int s = Named("Sketch");
  Target(s, 70);
  EXPECT_EQ(CdPartNameCnt(1), 0);
  Target(s, 89);  // a part target whose object is no part
  EXPECT_EQ(CdPartNameCnt(0), 1);
}

// ---- the bill-of-materials name ---------------------------------------------

TEST_F(PartName, TheBomNameKeepsTheObjectsOwnNameUnlessTheTextIsLocated) {
  ASSERT_EQ(OmBinSetTarget("bom-target", kCdTargSlot, 0), 0);
  JsObjBin* targBin = doc->activeBin;
  // Closes the target's bin at the end of the scope, also when an ASSERT returns early.
  struct Close {
    JsObjBin* b;
    ~Close() { OmBinFileClose(b, 1); }
  } close{targBin};
  Obj rec{};
  JkStrCpy(rec.name, "Bolt M6", sizeof(rec.name));
  JsOmAddHead head = TestAddHead(&rec, sizeof(rec), OmClassWord(kNamedCls, 0));
  int bolt = -1;
  ASSERT_EQ(OmDocObjAdd(doc, targBin, &head, &bolt), 0);
  // OmRootAdd is given no bin, so the name is added while the target's bin is still the active
  // one; slot 0 is made active only afterwards.
  ASSERT_EQ(OmRootAdd("Bolt M6", bolt), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // Empty text, blanks and text starting with # give the object's own name without a message, even
  // though "Bolt M6" after the # could be located. "Bolt M6" itself is located and returned. "Nut"
  // is not, so the own name comes back and a message is expected.
  const struct {
    const char* bom;
    const char* want;
    bool shown;
  } cases[] = {
      {"", "Washer", false},         {"   ", "Washer", false}, {"#Bolt M6", "Washer", false},
      {"Bolt M6", "Bolt M6", false}, {"Nut", "Washer", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bom);
    const int o = Named("Washer", c.bom);
    JkErrTestClear();
    char name[kCdPartBomNameMax] = "x";
    ASSERT_EQ(CdPartBomName(o, name), 0);
    EXPECT_STREQ(name, c.want);
    // The located object sits in another bin, so these checks make sure the search leaves slot 0
    // and its bin active.
    EXPECT_EQ(doc->activeSlot, 0);
    EXPECT_EQ(doc->activeBin, bin);
    // The message line named the text and the object (the hint follows).
    bool named = false;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      const std::string t = JkErrTestEntry(i, &e) == 0 ? e.text : "";
      // Searching for an empty text succeeds in every string, so for the empty case a line counts
      // as soon as it holds "Washer".
      named = named || (t.find(std::string(c.bom)) != std::string::npos && t.find("Washer") != std::string::npos);
    }
    EXPECT_EQ(named, c.shown);
  }
}

TEST_F(PartName, ABlankNameHasNoBomName) {
  const int o = Named("");
  char name[kCdPartBomNameMax] = "x";
  EXPECT_EQ(CdPartBomName(o, name), 1);
  EXPECT_STREQ(name, "");
}

// ---- the display name ----------------------------------------------------------

TEST_F(PartName, TheDisplayNameFollowsTheMode) {
  const int p = NamedPart("Gear");
  // Five bytes: the four letters and the closing zero.
  std::memcpy(Rec(p)->longText, "Spur", 5);
  // "Gear(Spur)" has 10 characters and needs 11 bytes with its end. Size 9 keeps the first 8
  // characters, "Gear(Spu", while size 8 falls back to "Gear".
  const struct {
    const char* mode;
    int size;
    int rc;
    const char* want;
  } cases[] = {
      {nullptr, 32, 0, "Gear"},  // no key: the name
      {"1", 32, 0, "Gear"},       {"2", 32, 0, "Spur"},
      {"4", 32, 0, "Gear(Spur)"}, {"4", 11, 0, "Gear(Spur)"},  // exactly the room for both, brackets and end
      {"4", 8, 0, "Gear"},                                     // no room for both: the bare name
      {"4", 9, 0, "Gear(Spu"},                                 // longer than both: "(text)" cut to the buffer
      {"4", 3, 0, "Ge"},                                       // the bare name cut to the buffer
      {"7", 32, 0, "unchanged"},                               // another mode writes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode ? c.mode : "none") + " " + std::to_string(c.size));
    // Cleared on each pass, so the mode of the case before does not carry over and the first case
    // really has no key.
    JkConfigTestClear();
    if (c.mode) {
      ASSERT_EQ(JkConfigTestSet(kCdPartNameDispKey, c.mode), 0);
    }
    // The text set beforehand shows whether the call wrote at all: mode 7 returns 0 and leaves it
    // as it is.
    char buf[32] = "unchanged";
    JsObjHandle h{p, nullptr, 0};
    EXPECT_EQ(CdPartDispNameGet(&h, buf, c.size), c.rc);
    EXPECT_STREQ(buf, c.want);
  }
}

// Neither a long text nor an attribute item is set here. All three modes fall back to the name,
// and mode 4 adds no empty brackets.
TEST_F(PartName, AnEmptyLongTextOrItemShowsTheName) {
  const int p = NamedPart("Gear");
  for (const char* mode : {"2", "3", "4"}) {
    SCOPED_TRACE(mode);
    JkConfigTestClear();
    ASSERT_EQ(JkConfigTestSet(kCdPartNameDispKey, mode), 0);
    char buf[32] = "";
    JsObjHandle h{p, nullptr, 0};
    ASSERT_EQ(CdPartDispNameGet(&h, buf, sizeof(buf)), 0);
    EXPECT_STREQ(buf, "Gear");
  }
}

TEST_F(PartName, ModeThreeShowsStandardItemTwo) {
  const int p = NamedPart("Gear");
  JsObjHandle at{-1, nullptr, 0};
  CdPartAtClassSetup();
  ASSERT_EQ(CdPartAtCreate("Gear@AT", &at), 0);
  // Links the attribute object to the part; mode 3 reaches the item through this index.
  Rec(p)->idxAttrib = at.idx;
  // Item 2, stored in the attribute's standard group.
  CdAtItemClassSetup();
  JsCdAtItem two{};
  ASSERT_EQ(CdPartAtStandardItemInit(2, 0, &two), 0);
  JkStrCpy(two.value, "Drive gear", sizeof(two.value));
  JsObjHandle a{at.idx, nullptr, 0};
  ASSERT_EQ(CdPartAtItemSet(&a, 2, &two), 0);
  ASSERT_EQ(JkConfigTestSet(kCdPartNameDispKey, "3"), 0);
  char buf[32] = "";
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(CdPartDispNameGet(&h, buf, sizeof(buf)), 0);
  EXPECT_STREQ(buf, "Drive gear");
  // Owned by the part, the item is answered with the part's own value.
  ASSERT_EQ(OmUpdHandle(&a), 0);
  static_cast<JsCdPartAt*>(a.obj->record)->owner = p;
  // Stands in for the service that works out a part's value. The stored item still says "Drive
  // gear", so the new text can only have come through this hook.
  JgCdPartCalls.partAtItemValue = [](int, JsCdAtItem* out, int) {
    JkStrCpy(out->value, "Gear of the part", sizeof(out->value));
    return 0;
  };
  ASSERT_EQ(CdPartDispNameGet(&h, buf, sizeof(buf)), 0);
  EXPECT_STREQ(buf, "Gear of the part");
  JgCdPartCalls.partAtItemValue = nullptr;  // the part's value cannot be had: 1
  JkErrTestClear();
  EXPECT_EQ(CdPartDispNameGet(&h, buf, sizeof(buf)), 1);
  // Without the hook the call does not fall back to the stored text or to the name; it fails and
  // logs the absent service once.
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// A null buffer, a size of 0 and an object that is not a part are each refused with 1, and the
// buffer keeps its old text instead of being cleared.
TEST_F(PartName, TheDisplayNameRefusesBadArguments) {
  const int p = NamedPart("Gear");
  const int o = Named("Other");
  JsObjHandle h{p, nullptr, 0}, other{o, nullptr, 0};
  char buf[8] = "x";
  EXPECT_EQ(CdPartDispNameGet(&h, nullptr, 8), 1);
  EXPECT_EQ(CdPartDispNameGet(&h, buf, 0), 1);
  EXPECT_EQ(CdPartDispNameGet(&other, buf, 8), 1);
  EXPECT_STREQ(buf, "x");
}

// ---- searches -------------------------------------------------------------------

TEST_F(PartName, FindNameGuardsItsArguments) {
  // Index 0 stands for no object here: the call returns 0 at once and leaves the path alone.
  JsObjHandle none{0, nullptr, 0};
  int path[kCdPartFindPathWords] = {7};
  EXPECT_EQ(CdPartFindName(&none, "Bolt", nullptr, path), 0);
  EXPECT_EQ(path[0], 7);  // nothing done
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  // Exactly kCdPartFindNameMax letters, which leaves no room for the closing zero in a buffer of
  // that size.
  const std::string longName(kCdPartFindNameMax, 'n');
  JkErrTestClear();
  EXPECT_EQ(CdPartFindName(&h, longName.c_str(), nullptr, path), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameLong), 1);
}

TEST_F(PartName, FindNameGivesThePathOfTheObjectOfTheName) {
  const int p = NamedPart("Gear");
  const int a = Named("Bolt");
  const int b = Named("Nut");
  int head = -1;  // a history group with its head, as a part's message walks it
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  JsObjHandle hh{head, nullptr, 0};
  ASSERT_EQ(OmBinGrpCreate(bin, &hh), 0);
  // "Bolt" goes in first, so finding "Nut" shows that the walk continues past an object whose name
  // does not match.
  ASSERT_EQ(OmGrpAdd(head, a), 0);
  ASSERT_EQ(OmGrpAdd(head, b), 0);
  Rec(p)->idxHist = head;
  // Objects of this class take part in the search through this method. It is removed before the
  // first ASSERT that follows, so a failure there cannot leave it registered.
  OmMethodSet(kNamedCls, kOmMethodFindName, CdObjPickNameChk);
  Target(p);
  JsObjHandle h{p, nullptr, 0};
  int path[kCdPartFindPathWords] = {};
  const int st = CdPartFindName(&h, "Nut", nullptr, path);
  int none[kCdPartFindPathWords] = {};
  const int stNone = CdPartFindName(&h, "Washer", nullptr, none);
  OmMethodSet(kNamedCls, kOmMethodFindName, static_cast<JfOmMethodFn>(nullptr));
  ASSERT_EQ(st, 0);
  // The target's file marker, then the object found inside the target part.
  ASSERT_EQ(path[0], 2);
  EXPECT_EQ(path[1], -1);
  EXPECT_EQ(path[2], b);
  ASSERT_EQ(stNone, 0);
  // Not finding the name still returns 0; a caller has to look for -1 in the first path word. The
  // array starts as zeros, so the -1 was written by the call.
  EXPECT_EQ(none[0], -1);
}

TEST_F(PartName, TheDatumSearchTakesTheFirstDatumOfTheName) {
  const int p = NamedPart("Gear");
  const int other = Named("Plane1");  // not a datum
  // Placed first in the history under the wanted name, so the search has to pass over it because
  // of its class.
  AddTo(p, &JsCdPart::idxHist, other);
  constexpr int kDatumCls = 95;
  OmMethodSet(kDatumCls, kOmMethodName, ObjName);
  auto datum = [&](const char* name) {
    Obj r{};
    JkStrCpy(r.name, name, sizeof(r.name));
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kDatumCls, 0));
    int idx = -1;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns an
    // index.
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    AddTo(p, &JsCdPart::idxHist, idx);
    return idx;
  };
  const int d1 = datum("Plane2");
  const int d2 = datum("Plane1");
  // A second datum of the same name, later in the history; the search must still answer with d2.
  datum("Plane1");
  JsObjHandle h{p, nullptr, 0};
  const struct {
    const char* name;
    int want;
  } cases[] = {{"Plane1", d2}, {"Plane2", d1}, {"Plane3", -1}};
  for (const auto& c : cases) {
    // Preset to 7 so that the -1 for "Plane3", a name no datum has, is seen to be written. Not
    // finding a datum is a success, with return code 0.
    int out = 7;
    ASSERT_EQ(CdPartSearchDtmByName(&h, c.name, &out), 0) << c.name;
    EXPECT_EQ(out, c.want) << c.name;
  }
  JsObjHandle notPart{other, nullptr, 0};
  int out = 7;
  EXPECT_EQ(CdPartSearchDtmByName(&notPart, "Plane1", &out), 1);
  // The refusal of an object that is not a part also sets the output to -1.
  EXPECT_EQ(out, -1);
  OmMethodSet(kDatumCls, kOmMethodName, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(PartName, TheImportedPartNameObjectIsReadAndCleared) {
  const int p = NamedPart("Gear");
  JsObjHandle h{p, nullptr, 0};
  EXPECT_EQ(CdPartGetKernelPName(&h), -1);
  EXPECT_EQ(CdPartClearIopPNm(&h), 0);  // none: nothing to do
  const int pn = Named("Imported");
  Rec(p)->idxIopPname = pn;
  EXPECT_EQ(CdPartGetKernelPName(&h), pn);
  const int mods = Head(p)->modCount;
  ASSERT_EQ(CdPartClearIopPNm(&h), 0);
  EXPECT_EQ(Rec(p)->idxIopPname, -1);
  // Clearing does more than reset the index in the part: the name object itself is gone from the
  // document.
  EXPECT_EQ(Head(pn), nullptr);
  EXPECT_EQ(Head(p)->modCount, mods + 1);
  const int o = Named("Other");
  JsObjHandle other{o, nullptr, 0};
  // The read gives -1 both for a part without a name object and for an object that is not a part;
  // only the clear tells them apart, with 0 and 1.
  EXPECT_EQ(CdPartGetKernelPName(&other), -1);
  EXPECT_EQ(CdPartClearIopPNm(&other), 1);
}

}  // namespace
