// Component alternates: adding (the first one with the copy of the
// component), switching with the kept set, replacing by name in plain and
// quiet mode, deleting and listing.
#include <string>
#include <vector>

#include "CompFixture.h"
#include "DbLogged.h"
#include "assembly/CdCompAlt.h"
#include "assembly/CdCompExp.h"
#include "base/Es.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmUndo.h"

namespace {

using assy_test::CompTest;

// Exercises component alternates on a component that the fixture builds from bolt.prt, with
// nut.prt as the second part to switch to. SetUp makes both bins with one root object each, so
// that activating an alternate can find its root, and TearDown unmaps them. The tests go through
// the document's active bin, which FileBin must hand back to the fixture after each new bin. The
// quiet-mode counter JgCdCompAltQuiet is global state: it is saved, zeroed and restored around
// each test, because one test drives it up to 2. Alternates are read back through Alts in group
// order, with the copy of the component first.
class CompAlt : public CompTest {
 protected:
  void SetUp() override {
    CompTest::SetUp();
    savedQuiet = JgCdCompAltQuiet;
    JgCdCompAltQuiet = 0;
    FileBin("bolt.prt", "BOLT");
    FileBin("nut.prt", "NUT");
  }
  void TearDown() override {
    JgCdCompAltQuiet = savedQuiet;
    for (JsObjBin* b : bins) OmBinUnMap(b);
    CompTest::TearDown();
  }
  // An open bin name holding a root object root; the fixture's bin is
  // active again afterwards.
  void FileBin(const char* name, const char* root) {
    ASSERT_EQ(OmBinSetTarget(name, 2, 1), 0);
    // The bin is noted before the later asserts, so TearDown unmaps it even when one of them ends
    // this helper early.
    bins.push_back(doc->activeBin);
    int32_t rec[2] = {0, 0};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(assy_test::kPlainCls, 0));
    int obj = -1;
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &obj), 0);
    ASSERT_EQ(OmRootAdd(root, obj), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
  }
  std::string Name(const JsOmName& n) { return OmNameGet(&n); }
  std::vector<int> Alts(int comp) {
    JsObjHandle h{comp, nullptr, 0};
    int count = 0;
    int* list = nullptr;
    // The caller owns the returned array: it is copied into the vector and then freed. With a
    // count of 0 a null list is fine too, since null plus 0 is a valid empty range.
    EXPECT_EQ(CdCompAltList(&h, &count, &list), 0);
    std::vector<int> out(list, list + count);
    JkMemFree(reinterpret_cast<void**>(&list));
    return out;
  }

  int savedQuiet = 0;
  std::vector<JsObjBin*> bins;
};

TEST_F(CompAlt, TheFirstAlternateMakesTwoMembers) {
  const int comp = Comp(1.0);
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(5, 0, 0);
  // The component has no group yet, so this single call adds two members: a copy of the component
  // named after its base, then the new alternate.
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  const std::vector<int> alts = Alts(comp);
  ASSERT_EQ(alts.size(), 2u);
  EXPECT_EQ(Name(C(alts[0])->alt), "bolt");  // the copy, by the base name
  EXPECT_EQ(Name(C(alts[0])->file), "bolt.prt");
  EXPECT_EQ(Name(C(alts[1])->alt), "small");
  EXPECT_EQ(Name(C(alts[1])->base), "bolt");
  EXPECT_EQ(Name(C(alts[1])->file), "nut.prt");
  EXPECT_EQ(Name(C(alts[1])->root), "NUT");
  EXPECT_EQ(C(alts[1])->partState, 0);  // another file: state 0
  EXPECT_TRUE(SameMat(*MatOf(C(alts[1])->mat), Move(5, 0, 0)));
  // The component still shows its first alternate.
  EXPECT_EQ(Name(C(comp)->alt), "bolt");
  int idx = 0;
  ASSERT_EQ(CdCompInqAlt(&h, "small", &idx), 0);
  EXPECT_EQ(idx, alts[1]);
  // An unknown name is no error: the call returns 0 and reports -1 over the index left by the
  // lookup before.
  ASSERT_EQ(CdCompInqAlt(&h, "none", &idx), 0);
  EXPECT_EQ(idx, -1);
  // The same file and root keep the component's part state.
  ASSERT_EQ(CdCompAddAlt(&h, "bolt.prt", "BOLT", &m, 0, "moved"), 0);
  ASSERT_EQ(CdCompInqAlt(&h, "moved", &idx), 0);
  // The file and root match those of the component, so its part state 3 is carried over instead of
  // the 0 that nut.prt got.
  EXPECT_EQ(C(idx)->partState, 3);
  EXPECT_EQ(Alts(comp).size(), 3u);
}

TEST_F(CompAlt, WithoutAlternatesTheBaseNameIsTheComponentItself) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  int idx = 0;
  ASSERT_EQ(CdCompInqAlt(&h, "bolt", &idx), 0);
  EXPECT_EQ(idx, comp);
  // Starts at 5 so that the expected 0 shows the call wrote it. Activating the base with no group
  // succeeds without a switch.
  int switched = 5;
  EXPECT_EQ(CdCompActAlt(&h, "bolt", &switched), 0);
  EXPECT_EQ(switched, 0);
  EXPECT_TRUE(Alts(comp).empty());
  EXPECT_EQ(CdCompDelAllAlt(&h), 0);
}

TEST_F(CompAlt, ASwitchAndBackKeepsTheComponentsPlace) {
  const int comp = Comp(1.0);
  JsObjHandle h{comp, nullptr, 0};
  JsCdComp* r = C(comp);
  // These fields are given recognisable values before the first alternate is made. They belong to
  // the component's place in the assembly, so they must survive two switches, while file, root,
  // name and placement come from the alternate.
  r->suppressed = 1;
  r->asmFtr = 77;
  r->cfgGrp = Plain();
  r->owner = 12;
  const JsUid uid = r->uid;
  const int cfgGrp = r->cfgGrp;
  const JsMat3 m = Move(5, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  int switched = 0;
  ASSERT_EQ(CdCompActAlt(&h, "small", &switched), 0);
  EXPECT_EQ(switched, 1);
  // The record is fetched again after each switch, so the checks don't depend on it staying at the
  // same address.
  r = C(comp);
  EXPECT_EQ(Name(r->file), "nut.prt");
  EXPECT_EQ(Name(r->root), "NUT");
  EXPECT_EQ(Name(r->alt), "small");
  EXPECT_EQ(Name(r->base), "bolt");
  EXPECT_TRUE(SameMat(*MatOf(r->mat), Move(5, 0, 0)));
  // The active one again: nothing.
  ASSERT_EQ(CdCompActAlt(&h, "small", &switched), 0);
  EXPECT_EQ(switched, 0);
  ASSERT_EQ(CdCompActAlt(&h, "bolt", &switched), 0);
  EXPECT_EQ(switched, 1);
  r = C(comp);
  EXPECT_EQ(Name(r->file), "bolt.prt");
  EXPECT_EQ(Name(r->root), "BOLT");
  EXPECT_EQ(Name(r->alt), "bolt");
  // The placement is back at 1, the component's own at the time of the first add, not the 5 of the
  // alternate just left.
  EXPECT_TRUE(SameMat(*MatOf(r->mat), Move(1, 0, 0)));
  EXPECT_EQ(r->uid.id0, uid.id0);
  EXPECT_EQ(r->uid.id1, uid.id1);
  EXPECT_EQ(r->uid.seq, uid.seq);
  EXPECT_EQ(r->suppressed, 1);
  EXPECT_EQ(r->asmFtr, 77);
  EXPECT_EQ(r->cfgGrp, cfgGrp);
  EXPECT_EQ(r->owner, 12);
  EXPECT_EQ(Alts(comp).size(), 2u);
}

TEST_F(CompAlt, AnAlternateWhoseRootIsMissingIsNotTakenOn) {
  const int comp = Comp(1.0);
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(5, 0, 0);
  // Adding does not need the root to exist; no bin of this name was made, and the failure comes
  // only with the switch.
  ASSERT_EQ(CdCompAddAlt(&h, "gone.prt", "GONE", &m, 0, "lost"), 0);
  const JsCdComp before = *C(comp);
  JsObjBin* const active = doc->activeBin;
  int switched = 7;
  EXPECT_EQ(CdCompActAlt(&h, "lost", &switched), 1);
  EXPECT_EQ(switched, 0);
  // The whole record is compared, so a switch that fails halfway may not leave even one field
  // changed.
  EXPECT_EQ(std::memcmp(C(comp), &before, sizeof(before)), 0);
  EXPECT_EQ(doc->activeBin, active);
  // The failed switch can leave a bin of that name open; if so it is handed to TearDown for
  // unmapping.
  if (JsObjBin* made = OmBinPtr("gone.prt")) bins.push_back(made);
}

TEST_F(CompAlt, ReplacingByNameIsReportedAndOnceInQuietMode) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(2, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  // Plain mode: every replacement is reported (a general and a control
  // entry each, naming the alternate).
  EsTestReset();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  // Two replacements with two entries each give 4.
  ASSERT_EQ(EsTestEntryCount(), 4);
  EsTestEntry e;
  ASSERT_EQ(EsTestGetEntry(0, &e), 0);
  EXPECT_EQ(e.detail, "small");
  EXPECT_EQ(JgCdCompAltQuiet, 0);
  EXPECT_EQ(Alts(comp).size(), 2u);
  // A null component adds nothing here and only moves the counter from 0 to 1. The first
  // replacement after it reports its 2 entries and moves the counter to 2, and the next two add no
  // entries, so three replacements give 2 in all.
  ASSERT_EQ(CdCompAddAlt(nullptr, "", "", &m, 0, ""), 0);  // quiet
  EXPECT_EQ(JgCdCompAltQuiet, 1);
  EsTestReset();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  EXPECT_EQ(EsTestEntryCount(), 2);  // once for the series
  EXPECT_EQ(JgCdCompAltQuiet, 2);
  EXPECT_EQ(Alts(comp).size(), 2u);
  EsTestReset();
}

TEST_F(CompAlt, AReplacedAlternatesExplosionsGoToTheNewOne) {
  CdCompExpClassSetup();
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(2, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  int old = -1;
  ASSERT_EQ(CdCompInqAlt(&h, "small", &old), 0);
  int exp = -1;
  ASSERT_EQ(CdCompExpCreate(0, -1, &exp), 0);
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  int group = -1;
  ASSERT_EQ(OmGrpAdd2(&group, head), 0);
  ASSERT_EQ(OmGrpAdd2(&group, exp), 0);
  // The group is hung on the alternate directly, so the replacement below finds explosions to take
  // over.
  C(old)->expGrp = group;
  const JsMat3 m2 = Move(7, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m2, 0, "small"), 0);
  int made = -1;
  ASSERT_EQ(CdCompInqAlt(&h, "small", &made), 0);
  EXPECT_NE(made, old);
  EXPECT_EQ(C(old), nullptr);  // deleted (its index may serve again)
  EXPECT_EQ(C(made)->expGrp, group);
  JsObjHandle eh{exp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&eh), 0);
  // Moving the group is not enough: the explosion record itself must name the matrix of the new
  // alternate.
  EXPECT_EQ(static_cast<JsCdCompExp*>(eh.obj->record)->mat, C(made)->mat);
}

TEST_F(CompAlt, ReplacingTheActiveAlternateShowsTheNewOne) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(2, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  int switched = 0;
  ASSERT_EQ(CdCompActAlt(&h, "small", &switched), 0);
  const JsMat3 m2 = Move(4, 0, 0);
  // Same name, other file and placement. Since "small" is the one shown, the component must be
  // refreshed as well, or it would keep showing nut.prt at 2.
  ASSERT_EQ(CdCompAddAlt(&h, "bolt.prt", "BOLT", &m2, 0, "small"), 0);
  EXPECT_EQ(Name(C(comp)->file), "bolt.prt");
  EXPECT_EQ(Name(C(comp)->alt), "small");
  EXPECT_TRUE(SameMat(*MatOf(C(comp)->mat), Move(4, 0, 0)));
}

TEST_F(CompAlt, DeletingRefusesTheBaseAndActivatesItForTheActiveOne) {
  const int comp = Comp(1.0);
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = Move(5, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  JkErrTestClear();
  // The base is refused with a logged error and both members stay, whereas an unknown name below
  // is simply ignored with 0.
  EXPECT_EQ(CdCompDelAlt(&h, "bolt"), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrCompAltBaseDel), 1);
  EXPECT_EQ(Alts(comp).size(), 2u);
  EXPECT_EQ(CdCompDelAlt(&h, "none"), 0);
  int switched = 0;
  ASSERT_EQ(CdCompActAlt(&h, "small", &switched), 0);
  // Deleting the shown alternate first puts the component back on its base, which then remains as
  // the only member.
  ASSERT_EQ(CdCompDelAlt(&h, "small"), 0);
  EXPECT_EQ(Name(C(comp)->file), "bolt.prt");
  EXPECT_EQ(Name(C(comp)->alt), "bolt");
  EXPECT_EQ(Alts(comp).size(), 1u);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  const std::vector<int> alts = Alts(comp);
  ASSERT_EQ(CdCompDelAllAlt(&h), 0);
  // Deleting all does take the base member too, and the component no longer refers to a group.
  EXPECT_EQ(C(comp)->altGrp, -1);
  for (int a : alts) EXPECT_FALSE(Live(a));
  EXPECT_EQ(JgCdCompDelAllAlt, 0);
}

TEST_F(CompAlt, NamesAreListedAndTheShownOneReportedWhenItIsNotTheBase) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  // The buffer starts as "x" to show that an empty answer is really written when there is nothing
  // to report.
  char name[kCdCompAltNameCap] = "x";
  ASSERT_EQ(CdCompGetAltNam2(&h, name), 0);
  EXPECT_STREQ(name, "");
  const JsMat3 m = Move(5, 0, 0);
  ASSERT_EQ(CdCompAddAlt(&h, "nut.prt", "NUT", &m, 0, "small"), 0);
  int count = 0;
  char* names = nullptr;
  ASSERT_EQ(CdCompGtAltNam(&h, &count, &names), 0);
  ASSERT_EQ(count, 2);
  EXPECT_STREQ(names, "bolt");
  // The names come in one block with a fixed step of kCdCompAltNameCap bytes, so entry i starts at
  // i times that step. The caller frees the block.
  EXPECT_STREQ(names + kCdCompAltNameCap, "small");
  JkMemFree(reinterpret_cast<void**>(&names));
  int switched = 0;
  ASSERT_EQ(CdCompActAlt(&h, "small", &switched), 0);
  ASSERT_EQ(CdCompGetAltNam2(&h, name), 0);
  EXPECT_STREQ(name, "small");
  ASSERT_EQ(CdCompGetAltNam(comp, name), 0);
  EXPECT_STREQ(name, "small");
}

TEST_F(CompAlt, TheSkipCounterAndReattachingAGroup) {
  const int saved = JgCdCompSkipAlt;
  JgCdCompSkipAlt = 0;
  EXPECT_EQ(CdCompSkipAlt(1), 1);
  EXPECT_EQ(CdCompSkipAlt(1), 2);
  // The result is not always the counter itself: with argument 0 the call answers 3, while the
  // counter drops from 2 to 1.
  EXPECT_EQ(CdCompSkipAlt(0), 3);
  EXPECT_EQ(JgCdCompSkipAlt, 1);
  JgCdCompSkipAlt = saved;
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  // Index 0 means no group and is accepted without a change; 9999 names no object and fails.
  EXPECT_EQ(CdCompRetoreAltData(&h, 0), 0);
  EXPECT_EQ(C(comp)->altGrp, -1);
  EXPECT_EQ(CdCompRetoreAltData(&h, 9999), 1);
  const int member = Plain();
  ASSERT_EQ(CdCompRetoreAltData(&h, member), 0);
  EXPECT_EQ(C(comp)->altGrp, member);
}

TEST_F(CompAlt, AnotherClassIsRefused) {
  const int plain = Plain();
  JsObjHandle h{plain, nullptr, 0};
  const JsMat3 m = JgIdentMat3;
  int idx = 0;
  int switched = 0;
  // The outputs start with values other than the neutral ones, so the checks show that a refused
  // call still resets them: index to -1, count to 0, name to empty.
  int count = 3;
  int* list = nullptr;
  char name[kCdCompAltNameCap] = "x";
  EXPECT_EQ(CdCompAddAlt(&h, "a", "b", &m, 0, "c"), 1);
  EXPECT_EQ(CdCompInqAlt(&h, "c", &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdCompActAlt(&h, "c", &switched), 1);
  EXPECT_EQ(CdCompDelAlt(&h, "c"), 1);
  EXPECT_EQ(CdCompDelAllAlt(&h), 1);
  EXPECT_EQ(CdCompAltList(&h, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CdCompGetAltNam2(&h, name), 1);
  EXPECT_STREQ(name, "");
  // The group index given is a live object, so the refusal is due to the class of the handle.
  EXPECT_EQ(CdCompRetoreAltData(&h, plain), 1);
}

}  // namespace
