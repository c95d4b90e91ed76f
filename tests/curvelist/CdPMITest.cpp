// The manufacturing-information entities (class 190): type mapping,
// creation and what a failure leaves, drawing and picking through the
// source, the hidden state, the variables, parent and name, the upgrade of
// revision 0 and the highlight of the referenced paths.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "PMIFixture.h"
#include "pick/CdPickState.h"
#include "common/DbCallbacks.h"
#include "sketch/CdProfMsg.h"

namespace {

using namespace pmi_test;

// ---- entity types ----

TEST_F(PMITest, DimensionTypesMapToEntityTypes) {
  // The wanted values are single bits, so the manager can combine them in a mask: 5 asks for types
  // 1 and 4 together.
  const struct {
    int dimType;  // the dimension's type
    int want;     // the entity type
  } kCases[] = {{64, 2}, {77, 4},  {78, 4},  {81, 4},  {82, 4},  {72, 8},  {73, 8}, {84, 8},
                {85, 8}, {67, 16}, {68, 16}, {66, 32}, {79, 32}, {86, 32}, {65, 1}, {0, 1}};
  for (const auto& c : kCases) {
    JsObjHandle d{Dim(c.dimType), nullptr, 0};
    EXPECT_EQ(CdObjMapPMIEntType(&d), c.want) << c.dimType;
  }
}

TEST_F(PMITest, SymbolsAndOtherObjects) {
  JsObjHandle s1{Sym(1), nullptr, 0}, s0{Sym(0), nullptr, 0}, s2{Sym(2), nullptr, 0};
  // Of the three values tried only 1 makes an entity; 0 and 2 on either side of it are refused, so
  // a plain nonzero test in the mapping would fail here.
  EXPECT_EQ(CdObjMapPMIEntType(&s1), kCdPMIEntSymbol);
  EXPECT_EQ(CdObjMapPMIEntType(&s0), kCdPMIEntNone);
  EXPECT_EQ(CdObjMapPMIEntType(&s2), kCdPMIEntNone);
  JsObjHandle p = Point(1, 2, 3);
  EXPECT_EQ(CdObjMapPMIEntType(&p), kCdPMIEntNone);
  // Without the dimension service a dimension is no entity, logged.
  JgCdPMICalls.dimGet = nullptr;
  JsObjHandle d{Dim(64), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdObjMapPMIEntType(&d), kCdPMIEntNone);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// ---- creation ----

TEST_F(PMITest, CreateFillsTheRecordAndParentsTheSource) {
  const int d = Dim(64);
  JsCdPMIEntDesc desc{};
  std::strcpy(desc.name, "Flatness");
  desc.source = d;
  // An index of 0 or below counts as no reference: obj 0, ref2 -4 and ival2 0 are all stored as
  // -1, while ref1 11 and obj2 9 are kept as given.
  desc.obj = 0;
  desc.ref1 = 11;
  desc.ref2 = -4;
  desc.hidden = 1;
  desc.obj2 = 9;
  desc.ival2 = 0;
  int idx = -1;
  ASSERT_EQ(CdPMIEntCreate(&desc, &idx), 0);
  ASSERT_GE(idx, 1);
  const JsCdPMIEnt r = *E(idx);
  EXPECT_STREQ(r.name, "Flatness");
  EXPECT_EQ(r.ival, -1);
  EXPECT_EQ(r.type, 2);
  EXPECT_EQ(r.source, d);
  EXPECT_EQ(r.net, -1);
  EXPECT_EQ(r.obj, -1);
  EXPECT_EQ(r.ref1, 11);
  EXPECT_EQ(r.ref2, -1);
  EXPECT_EQ(r.parent, -1);
  EXPECT_EQ(r.obj2, 9);
  EXPECT_EQ(r.ival2, -1);
  EXPECT_EQ(r.hidden, 1);
  EXPECT_EQ(r.shown, 0);
  // Exactly one parent link is recorded, and it names the new entity, so the link can only be made
  // once the index is known.
  EXPECT_EQ(Seen::parentOf, std::vector<int>{idx});
  EXPECT_EQ(StoredSize(idx), 76);
}

TEST_F(PMITest, CreateRefusesWhatIsNoAnnotation) {
  JsCdPMIEntDesc d = Desc(Sym(0));
  // Starts at a value that failure does not give, so the -1 below must have been written by the
  // failing call.
  int idx = 5;
  JkErrTestClear();
  EXPECT_EQ(CdPMIEntCreate(&d, &idx), kNotAnnotation);
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(Seen::parentOf.empty());
  // Nothing was added.
  EXPECT_FALSE(Live(d.source + 1));
  EXPECT_EQ(CdPMIEntCreate(nullptr, &idx), 1);
}

TEST_F(PMITest, FailedParentLinkLeavesNothing) {
  const int d = Dim(66);
  JsCdPMIEntDesc desc = Desc(d);
  // Makes the link from the source to its new parent fail, so creation has to undo what it added
  // and reset the index.
  Seen::parentStatus = 1;
  int idx = 5;
  EXPECT_EQ(CdPMIEntCreate(&desc, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_FALSE(Live(d + 1));
}

// ---- drawing, picking, the hidden state ----

TEST_F(PMITest, NotShownDrawsAndPicksNothing) {
  const int d = Dim(64);
  const int e = Ent(d, false);
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  uint8_t trav[256] = {};
  // Entry kCdClsPMIEnt admits the entity and entry 1 lets its source be offered. With both set,
  // only the cleared shown byte can keep the pick from the source.
  trav[kCdClsPMIEnt] = 1;
  trav[1] = 1;
  uint8_t* tables[3] = {nullptr, trav, trav};
  JsPickRec rec{};
  rec.classTables = tables;
  // The source would answer 7, so a result of 0 means that it was not asked.
  Seen::pickAnswer = 7;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 0);
  EXPECT_TRUE(Seen::calls.empty());
  EXPECT_EQ(rec.path.count, 0);
  // Shown: the source draws and answers the pick.
  E(e)->shown = 1;
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, d), 1);
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 7);
  EXPECT_EQ(Seen::Count(kOmMethodPick, d), 1);
  EXPECT_EQ(rec.path.count, 0);
  // A blanked source hides the entity too.
  Seen::mode[d] = -1;
  // The draw and the pick made while shown are still recorded and would hide the result of the
  // next draw.
  Seen::calls.clear();
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_TRUE(Seen::calls.empty());
}

// A null handle is a logged bad argument that reads as not shown.
TEST_F(PMITest, VisibilityOfANullHandleIsALoggedNo) {
  // Only the increase is compared, so entries logged earlier do not disturb the test.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(CdPMIEntIsVisible(nullptr), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdPMIEntIsVisible"), std::string::npos);
}

TEST_F(PMITest, PickHitOfTheSourceCallsTheContext) {
  const int d = Dim(64);
  const int e = Ent(d);
  uint8_t trav[256] = {};
  trav[kCdClsPMIEnt] = 1;
  trav[1] = 1;
  uint8_t* tables[3] = {nullptr, trav, trav};
  JsPickRec rec{};
  rec.classTables = tables;
  // A lambda converted to a plain function pointer cannot capture, so the result goes through a
  // static. It outlives the test body and is therefore reset by hand.
  static int tested = 0;
  tested = 0;
  rec.test = [](JsObjHandle* h, void*) {
    tested = h->idx;
    return 3;
  };
  // 99999 is the source's answer for a hit. The entity then offers itself, not the source, to the
  // record's test function, and the 3 from there becomes the result.
  Seen::pickAnswer = 99999;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 3);
  EXPECT_EQ(tested, e);
  // A counting window pick keeps the forward's answer.
  rec.cntCheck = 1;
  // This mode is shared display state. The checks up to its reset are EXPECTs, so the reset runs
  // even when one of them fails.
  YeDispPubVars::get(nullptr)->pickMode = 1;
  tested = 0;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 99999);
  EXPECT_EQ(tested, 0);
  YeDispPubVars::get(nullptr)->pickMode = 0;
  // Without entry 1 the source is not offered.
  trav[1] = 0;
  Seen::calls.clear();
  // Counting is switched off again, leaving the cleared table entry as the only reason for the 0.
  rec.cntCheck = 0;
  EXPECT_EQ(Send(e, kOmMethodPick, &rec), 0);
  EXPECT_TRUE(Seen::calls.empty());
}

TEST_F(PMITest, HiddenStateDrivesTheDimension) {
  const int d = Dim(64);
  const int e = Ent(d, false);
  JsObjHandle dh{d, nullptr, 0};
  int32_t v = 1;
  // Hiding sets the dimension's state to -1 and asks for no update; showing it again sets 0 and
  // updates it once, as the entity is not shown.
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(E(e)->hidden, 1);
  EXPECT_EQ(CdDimGetState(&dh), -1);
  EXPECT_TRUE(Seen::updated.empty());
  v = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  EXPECT_EQ(CdDimGetState(&dh), 0);
  EXPECT_EQ(Seen::updated, std::vector<int>{d});
  // Shown: no update.
  E(e)->shown = 1;
  v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  v = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  // The list still holds only the entry from the first round; the two writes while shown added
  // none.
  EXPECT_EQ(Seen::updated, std::vector<int>{d});
  // The negated code reads the variable; -5 would remain if the read wrote nothing.
  int32_t out = -5;
  ASSERT_EQ(Var(e, -kCdPMIEntVarHidden, &out), 0);
  EXPECT_EQ(out, 0);
  // Without the update service the state is stored and the failure told.
  JgCdPMICalls.dimUpdate = nullptr;
  E(e)->shown = 0;
  v = 1;
  // Hiding needs no update, so it succeeds even without the service.
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  v = 0;
  JkErrTestClear();
  EXPECT_EQ(Var(e, kCdPMIEntVarHidden, &v), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // The new state is stored before the update is tried and is not rolled back when that fails.
  EXPECT_EQ(E(e)->hidden, 0);
}

TEST_F(PMITest, HiddenSymbolDropsItsDisplayData) {
  const int s = Sym(1);
  const int e = Ent(s);
  int32_t v = 1;
  ASSERT_EQ(Var(e, kCdPMIEntVarHidden, &v), 0);
  // A symbol has no dimension state to set, so hiding it sends the message that clears its display
  // data instead.
  EXPECT_EQ(Seen::Count(kOmMethodZeroDisp, s), 1);
  // A hidden entity draws its source but highlights nothing.
  Seen::calls.clear();
  EXPECT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, s), 1);
}

TEST_F(PMITest, EntityVariables) {
  const int d = Dim(70);
  const int e = Ent(d);
  WordsRoundTrip(e, {{kCdPMIEntVarRef1, 31}, {kCdPMIEntVarInt, 32}, {kCdPMIEntVarRef2, 33}, {kCdPMIEntVarType, 16}});
  int32_t out = 0;
  ASSERT_EQ(Var(e, -kCdPMIEntVarSource, &out), 0);
  EXPECT_EQ(out, d);
  int32_t v = 5;
  // The source can be read but not written: a write fails with 1 and the record keeps the old
  // index.
  EXPECT_EQ(Var(e, kCdPMIEntVarSource, &v), 1);
  EXPECT_EQ(E(e)->source, d);
  uint8_t b = 0;
  ASSERT_EQ(Var(e, kCdPMIEntVarShown, &b), 0);
  EXPECT_EQ(E(e)->shown, 0);
  // An unknown code is zeroed.
  int code = 999;
  // The status is still 0, so the caller learns only from the zeroed code that no variable was
  // found.
  EXPECT_EQ(Send(e, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // Storing the net it already has deletes nothing.
  const int net = Sym(1);
  // Written straight into the record, so the message finds the same index already stored. Deleting
  // the old net first would leave the field naming a dead object.
  E(e)->net = net;
  v = net;
  ASSERT_EQ(Var(e, kCdPMIEntVarNet, &v), 0);
  EXPECT_TRUE(Live(net));
  EXPECT_EQ(E(e)->net, net);
}

TEST_F(PMITest, ParentAndName) {
  const int e = Ent(Dim(64));
  // The parent is kept as a bare index, so 42 comes back although this test makes no such object.
  JsObjHandle p{42, nullptr, 0};
  ASSERT_EQ(Send(e, kOmMethodSetParent, &p), 0);
  JsObjHandle out{};
  ASSERT_EQ(Send(e, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 42);
  ASSERT_EQ(Send(e, kOmMethodName, "A name longer than thirty-two bytes, cut"), 0);
  // The name field holds 32 bytes with the terminator, which leaves 31 characters.
  EXPECT_EQ(std::strlen(E(e)->name), 31u);
  EXPECT_EQ(std::strncmp(E(e)->name, "A name longer than thirty-two b", 31), 0);
}

TEST_F(PMITest, RevisionZeroGrowsAndKeepsItsFlags) {
  // The record is laid out by hand as revision 0 had it: 32 bytes of name, eight 4-byte words from
  // offset 32, then the two flag bytes at 64 and 65.
  JsOmObj head{};
  uint8_t* old = nullptr;
  ASSERT_EQ(JkMemAlloc(kCdPMIEntSize0, &old), 0);
  std::memset(old, 0, kCdPMIEntSize0);
  std::strcpy(reinterpret_cast<char*>(old), "old");
  // Word w holds 100 + w, so ival, the first word, must read 100 and parent, the eighth at offset
  // 60, must read 107.
  for (int w = 0; w < 8; ++w) {
    const int32_t v = 100 + w;
    std::memcpy(old + 32 + 4 * w, &v, 4);
  }
  old[64] = 1;  // hidden
  old[65] = 1;  // shown
  head.record = old;
  head.size = kCdPMIEntSize0;
  head.revision = 0;
  ASSERT_EQ(CdPMIEntRevise(0, &head), 0);
  ASSERT_EQ(head.size, kCdPMIEntSize);
  EXPECT_EQ(head.revision, 1);
  EXPECT_EQ(head.flags & 3, 3);
  const auto* r = static_cast<const JsCdPMIEnt*>(head.record);
  EXPECT_STREQ(r->name, "old");
  EXPECT_EQ(r->ival, 100);
  EXPECT_EQ(r->parent, 107);
  // Fields the old layout lacks get -1, meaning none, rather than whatever follows the old bytes.
  EXPECT_EQ(r->obj2, -1);
  EXPECT_EQ(r->ival2, -1);
  EXPECT_EQ(r->hidden, 1);
  EXPECT_EQ(r->shown, 1);
  EXPECT_EQ(r->pad[0], 0);
  JkMemFree(&head.record);
}

TEST_F(PMITest, HighlightDrawsTheReferencedPaths) {
  const int d = Dim(64);
  const int target = Dim(0);  // the entity a reference path names
  const int plain = Dim(0);   // a member that is no pick path
  const int words[2] = {-2, target};
  JsObjHandle pp{};
  ASSERT_EQ(CdPpathCreate(0, 2, words, &pp), 0);
  JsCdPMIEntDesc desc = Desc(d);
  // The group mixes a plain entity with a pick path; the plain one is passed over without failing
  // the draw.
  desc.ref1 = Group({plain, pp.idx});
  int e = -1;
  ASSERT_EQ(CdPMIEntCreate(&desc, &e), 0);
  E(e)->shown = 1;
  const int slot = JgOm->activeSlot;
  const double tol = JgTolPoint;
  // Set before the copies below are taken, so the value expected after drawing is -1 and not the
  // earlier one.
  JgCdActHighLightFlag = -1;  // a kind that always highlights
  const int lvl = JgCdActHighLightLvl, flag = JgCdActHighLightFlag;
  ASSERT_EQ(Send(e, kOmMethodDisp), 0);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, d), 1);
  EXPECT_EQ(Seen::Count(kOmMethodDisp, plain), 0);
  // The path environment is put back after the reference is drawn.
  EXPECT_EQ(JgOm->activeSlot, slot);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(JgCdActHighLightLvl, lvl);
  EXPECT_EQ(JgCdActHighLightFlag, flag);
  // The flag is global; left at -1 it would make entities drawn by later tests highlight too.
  JgCdActHighLightFlag = 0;
}

}  // namespace
