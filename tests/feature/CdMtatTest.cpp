// Named materials (class 116) and entity attributes (class 178): the part's
// material attribute and its name, assignment and reading, variables 26, 27
// and 52, a shell's own material and its deletion, the stored forms, the
// dump, copy and deletion, the class checks and allocation failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "StoreReload.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdEntAt.h"
#include "feature/CdMtat.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

// Exercises materials kept as records in an object bin, first on their own and then through the
// entity attribute that ties one to a shell. The global JgActMtat supplies the name and density
// that a new part material starts with. Checks look the record up again by index, so they see what
// was stored as well as the status returned. Later tests take the records through a reload, a
// dump, a copy and a deletion, and make allocations fail while the live objects are counted.
constexpr int kPlainCls = 509;  // an object of no class of its own (a shell stand-in)

// SetUp and TearDown are also called by hand in the middle of a test to swap in a fresh document,
// so they must stay a matched pair that can run repeatedly.
class Mtat : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    // Calls that take just an object index have no document argument and work on this global, so
    // it is set before a test body runs.
    JgOm = doc;
    bin = doc->activeBin;
    CdMtatClassSetup();
    CdEntAtClassSetup();
    // The size registered here is that of the single int32_t that Plain stores as its record.
    OmReviseSet(kPlainCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
    // Taken before the two changes below, so that TearDown can put the global back and "Aluminum"
    // does not leak into other tests.
    saved = JgActMtat;
    ASSERT_EQ(OmNameSet(&JgActMtat.name, "Aluminum"), 0);
    JgActMtat.density = 2643.0;
    JkErrTestClear();
  }
  void TearDown() override {
    JgActMtat = saved;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Adds one object of the plain class and returns its index, or -1 if the add fails. EXPECT is
  // used because a fatal ASSERT cannot stand in a function that returns a value.
  int Plain() {
    int32_t word = 0;
    JsOmAddHead h = TestAddHead(&word, sizeof(word), OmClassWord(kPlainCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // Looks the index up anew on each call, so the result follows the active bin. Null means that no
  // object lives there, which the deletion checks rely on.
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // Null both for a missing object and for one of another class, so a non-null result proves the
  // class too. The pointer leads to the stored record itself, not to a copy.
  const JsCdMtat* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o && o->classId == kCdMtatClass ? static_cast<const JsCdMtat*>(o->record) : nullptr;
  }
  // The object's entity attribute record (none: all -1 and flag 255).
  JsCdEntAt EntAt(int object) {
    JsObjHandle h{object, nullptr, 0};
    JsObjHandle a{CdObjEntAtInq(&h), nullptr, 0};
    JsCdEntAt r{};
    r.partAttr = r.mtat = -1;
    // 255 is neither of the flag's two stored values, 0 and 1, so a missing attribute cannot be
    // mistaken for one whose flag is off.
    r.ownMaterial = 255;
    if (a.idx >= 1) {
      EXPECT_EQ(CdEntAtGet(&a, &r), 0);
    }
    return r;
  }
  // Counts the objects at indices 1 to 100. Tests compare two counts to find leaks or deletions,
  // so a test that goes past index 100 would miss changes there.
  int Live() {
    int n = 0;
    for (int i = 1; i <= 100; ++i) n += OmBinObjClassIdx(bin, i) != kOmNoClass;
    return n;
  }
  JsObjBin* Reloaded(int* st) { return feature_store_test::Reloaded(bin, st); }
  int LoadRaw(int cls, const void* rec, int size) { return feature_store_test::LoadRaw(doc, bin, cls, rec, size); }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsMtAt saved{};
};

}  // namespace

TEST_F(Mtat, ThePartsMaterialAttributeIsNamedAfterItAndHoldsTheActiveMaterial) {
  struct Case {
    const char* part;
    std::string stored;
  };
  // The cut leaves 26 characters of the part name, and with the five of "@MTAT" the stored name
  // has 31. The 30-character name loses its "0123" and ends up equal to the row before it, and a
  // null part name gives the same result as an empty one. Two attributes may therefore carry the
  // same name.
  const Case cases[] = {
      {"Gear", "Gear@MTAT"},
      {"", "@MTAT"},
      {nullptr, "@MTAT"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz@MTAT"},      // 26: fits
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz@MTAT"},  // cut to 26
  };
  for (const Case& c : cases) {
    int idx = -1;
    ASSERT_EQ(CdMtatCreateNamed(c.part, &idx), 0) << c.stored;
    ASSERT_NE(Rec(idx), nullptr);
    EXPECT_EQ(std::string(Rec(idx)->name), c.stored);
    EXPECT_STREQ(Rec(idx)->material, "Aluminum");
    EXPECT_EQ(Rec(idx)->density, 2643.0);
  }
  EXPECT_EQ(CdMtatCreateNamed("P", nullptr), 1);
  // The count runs from the clear in SetUp, so this also shows that the null and empty part names
  // above were not logged as null arguments.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(Mtat, AssignChangesWhatIsGivenAndGetReadsIt) {
  int idx = -1;
  ASSERT_EQ(CdMtatCreateNamed("P", &idx), 0);
  struct Case {
    const char* name;
    double density;  // below 0: none given
    const char* material;
    double stored;
    int mods;  // the marks it makes
  };
  // The rows run in order on one object and build on each other: the second gives no name and
  // keeps "Steel" from the first, the third gives no density and keeps 8.0. Moving a row changes
  // what the following rows must expect.
  const Case cases[] = {
      {"Steel", 7.8, "Steel", 7.8, 1},
      {nullptr, 8.0, "Steel", 8.0, 1},
      {"Brass", -1, "Brass", 8.0, 1},
      {"Brass", 8.0, "Brass", 8.0, 0},  // unchanged: not marked
      {nullptr, -1, "Brass", 8.0, 0},
      {"a material name far longer than its field", -1, "a material name far longer than", 8.0, 1},
  };
  for (const Case& c : cases) {
    // The marks are measured as a difference. The first row changes both name and density yet adds
    // one mark, and the row that repeats "Brass" and 8.0 adds none. The overlong name is cut to 31
    // characters.
    const int before = Head(idx)->modCount;
    ASSERT_EQ(CdMtatAssign(idx, c.name, c.density < 0 ? nullptr : &c.density), 0) << c.material;
    EXPECT_STREQ(Rec(idx)->material, c.material);
    EXPECT_EQ(Rec(idx)->density, c.stored);
    EXPECT_EQ(Head(idx)->modCount, before + c.mods) << c.material;
    JsMtAt got{};
    JsObjHandle h{idx, nullptr, 0};
    // Reads the same values through the public getter, so the getter and the raw record are held
    // to agree after each row.
    ASSERT_EQ(CdMtatGet(&h, &got), 0);
    EXPECT_STREQ(OmNameGet(&got.name), c.material);
    EXPECT_EQ(got.density, c.stored);
  }
}

TEST_F(Mtat, VariablesTwentySixAndTwentySevenAreTheMaterial) {
  int idx = -1;
  ASSERT_EQ(CdMtatCreateNamed("P", &idx), 0);
  // The variable number decides what the pointer must lead to: characters for the name, a double
  // for the density.
  char name[32] = "";
  double density = 0;
  ASSERT_EQ(CdObjVarGetIdx(idx, kCdMtatVarName, name), 0);
  ASSERT_EQ(CdObjVarGetIdx(idx, kCdMtatVarDensity, &density), 0);
  EXPECT_STREQ(name, "Aluminum");
  EXPECT_EQ(density, 2643.0);
  char oak[32] = "Oak";
  const double light = 0.7;
  ASSERT_EQ(CdObjVarSetIdx(idx, kCdMtatVarName, oak), 0);
  ASSERT_EQ(CdObjVarSetIdx(idx, kCdMtatVarDensity, &light), 0);
  EXPECT_STREQ(Rec(idx)->material, "Oak");
  // Exact comparison is right here, since the density is stored and read back without arithmetic.
  EXPECT_EQ(Rec(idx)->density, 0.7);
}

TEST_F(Mtat, AnotherClassIsRefusedAndNothingChanges) {
  const int plain = Plain();
  const double d = 1.0;
  EXPECT_EQ(CdMtatAssign(plain, "Oak", &d), 1);
  // No object lives at 777, while plain is a live object of the wrong class. Both are refused with
  // the same status.
  EXPECT_EQ(CdMtatAssign(777, "Oak", &d), 1);
  JsObjHandle h{plain, nullptr, 0};
  JsMtAt got{};
  // Preset so that a failed read can be seen to leave the caller's density alone.
  got.density = 5;
  EXPECT_EQ(CdMtatGet(&h, &got), 1);
  EXPECT_EQ(got.density, 5);
  EXPECT_EQ(CdMtatGet(nullptr, &got), 1);
  JsObjHandle e{CdObjEntAtInq(&h), nullptr, 0};
  JsCdEntAt r{};
  // An object without an entity attribute is answered with index -1.
  EXPECT_EQ(e.idx, -1);
  EXPECT_EQ(CdEntAtGet(&h, &r), 1);
  EXPECT_EQ(CdObjEntAtDel(plain, 3), 1);  // no such kind
  // A count of 1 means that the unknown kind logged this code and the refusals before it did not.
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdObjEntAtDel(777, kCdEntAtKindMaterial), 1);  // no such object
  int own = 9;
  EXPECT_EQ(CdEntAtOwnMaterial(777, &own), 1);
  // Unlike the failed CdMtatGet above, this call does write on failure: the 9 becomes 0, so a
  // caller that ignores the status reads "no own material".
  EXPECT_EQ(own, 0);
  EXPECT_EQ(CdObjEntAtMtatSet(777, "Oak", &d), 1);
}

TEST_F(Mtat, AShellsOwnMaterialIsItsEntityAttributesAndItsDeletionLeavesThePartsMaterial) {
  int part = -1;
  ASSERT_EQ(CdMtatCreateNamed("Gear", &part), 0);
  const int shell = Plain(), other = Plain();
  int own = 9;
  ASSERT_EQ(CdEntAtOwnMaterial(shell, &own), 0);
  EXPECT_EQ(own, 0);                                         // no entity attribute: no own material
  EXPECT_EQ(CdObjEntAtDel(shell, kCdEntAtKindMaterial), 0);  // nothing to delete
  const double oak = 0.7;
  // The shell had no attribute, so this one call has to make both the entity attribute and the
  // material that it refers to.
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Oak", &oak), 0);
  JsObjHandle s{shell, nullptr, 0}, o{other, nullptr, 0};
  EXPECT_EQ(CdObjEntHasInhAt(&s), 1);
  EXPECT_EQ(CdObjEntHasInhAt(&o), 0);
  const JsCdEntAt at = EntAt(shell);
  EXPECT_EQ(at.ownMaterial, 1);
  // Pins the flag's position in the record: a field added, removed or resized before it would
  // shift byte 135 and fail here.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&at)[135], 1);
  ASSERT_NE(Rec(at.mtat), nullptr);
  EXPECT_STREQ(Rec(at.mtat)->material, "Oak");
  EXPECT_EQ(Rec(at.mtat)->density, 0.7);
  ASSERT_EQ(CdEntAtOwnMaterial(shell, &own), 0);
  EXPECT_EQ(own, 1);
  // A second assignment changes the same material attribute.
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Pine", nullptr), 0);
  EXPECT_EQ(EntAt(shell).mtat, at.mtat);
  EXPECT_STREQ(Rec(at.mtat)->material, "Pine");
  // The null density of the second assignment means "keep", so 0.7 from the first one stays.
  EXPECT_EQ(Rec(at.mtat)->density, 0.7);
  // Deleting kind 4: the shell's material goes, its entity attribute stays
  // without the flag, the part's material attribute is untouched.
  ASSERT_EQ(CdObjEntAtDel(shell, kCdEntAtKindMaterial), 0);
  // The material object itself is gone, not just the attribute's reference to it.
  EXPECT_EQ(Head(at.mtat), nullptr);
  EXPECT_EQ(EntAt(shell).ownMaterial, 0);
  EXPECT_EQ(EntAt(shell).mtat, -1);
  ASSERT_EQ(CdEntAtOwnMaterial(shell, &own), 0);
  EXPECT_EQ(own, 0);
  ASSERT_NE(Rec(part), nullptr);
  EXPECT_STREQ(Rec(part)->material, "Aluminum");
  // Kind 0: the whole attribute.
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Oak", &oak), 0);
  // Read again because the material deleted above was replaced by a newly made one, so the index
  // held in at.mtat can no longer be relied on.
  const int mtat = EntAt(shell).mtat;
  const int before = Live();
  ASSERT_EQ(CdObjEntAtDel(shell, kCdEntAtKindWhole), 0);
  EXPECT_EQ(CdObjEntHasInhAt(&s), 0);
  EXPECT_EQ(Head(mtat), nullptr);
  // Two objects go: the entity attribute and the material it owned.
  EXPECT_EQ(Live(), before - 2);
}

TEST_F(Mtat, VariableFiftyTwoIsThePartAttributeItNames) {
  const int shell = Plain(), at = Plain();
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Oak", nullptr), 0);
  JsObjHandle s{shell, nullptr, 0};
  const int ent = CdObjEntAtInq(&s);
  int32_t v = 0;
  ASSERT_EQ(CdObjVarGetIdx(ent, kCdEntAtVarPartAttr, &v), 0);
  // A part attribute that was not set reads as -1.
  EXPECT_EQ(v, -1);
  const int32_t w = at;
  // The variable takes a bare object index. The object named here is of the plain class, so
  // setting it does not depend on the class it refers to.
  ASSERT_EQ(CdObjVarSetIdx(ent, kCdEntAtVarPartAttr, &w), 0);
  ASSERT_EQ(CdObjVarGetIdx(ent, kCdEntAtVarPartAttr, &v), 0);
  EXPECT_EQ(v, at);
}

TEST_F(Mtat, BothClassesComeBackFromTheFileAndDamagedRecordsAreRefused) {
  int part = -1;
  ASSERT_EQ(CdMtatCreateNamed("Gear", &part), 0);
  const double d = 8.5;
  ASSERT_EQ(CdMtatAssign(part, "Brass", &d), 0);
  const int shell = Plain();
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Oak", &d), 0);
  const JsCdEntAt before = EntAt(shell);
  int st = -1;
  // Kept so that the test can return to it. Rec and EntAt find objects through the document's
  // active bin, which the lines below point at the reloaded one.
  JsObjBin* const original = bin;
  JsObjBin* loaded = Reloaded(&st);
  ASSERT_EQ(st, 0);
  ASSERT_NE(loaded, nullptr);
  doc->activeBin = loaded;
  bin = loaded;
  ASSERT_NE(Rec(part), nullptr);
  EXPECT_STREQ(Rec(part)->name, "Gear@MTAT");
  EXPECT_STREQ(Rec(part)->material, "Brass");
  EXPECT_EQ(Rec(part)->density, 8.5);
  const JsCdEntAt after = EntAt(shell);
  // The whole record is compared byte by byte, the index of the material included, so objects must
  // come back from the file at the indices they had.
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
  EXPECT_STREQ(Rec(after.mtat)->material, "Oak");
  // Must come before the close below, or the document and the fixture would be left pointing at a
  // closed bin.
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
  // Damaged records.
  JsCdMtat good{};
  std::strcpy(good.name, "G@MTAT");
  std::strcpy(good.material, "Steel");
  good.density = 7.8;
  struct MtatCase {
    const char* what;
    void (*spoil)(JsCdMtat*);
  };
  const MtatCase mtatCases[] = {
      {"a name without its end", [](JsCdMtat* r) { std::memset(r->name, 'n', sizeof(r->name)); }},
      {"a material without its end", [](JsCdMtat* r) { std::memset(r->material, 'm', sizeof(r->material)); }},
      {"a density that is no number", [](JsCdMtat* r) { r->density = std::nan(""); }},
  };
  for (const MtatCase& c : mtatCases) {
    // A new document for each row also clears the error count in SetUp, so the count of 1 below
    // belongs to this row alone.
    TearDown();
    SetUp();
    JsCdMtat r = good;
    c.spoil(&r);
    EXPECT_EQ(LoadRaw(kCdMtatClass, &r, sizeof(r)), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
  }
  JsCdEntAt goodAt{};
  // A zeroed record would not do as the valid one, because a material index of 0 is refused.
  // "None" is written as -1.
  goodAt.partAttr = goodAt.mtat = -1;
  struct AtCase {
    const char* what;
    void (*spoil)(JsCdEntAt*);
  };
  const AtCase atCases[] = {
      {"a material of index 0", [](JsCdEntAt* r) { r->mtat = 0; }},
      {"a part attribute of index -5", [](JsCdEntAt* r) { r->partAttr = -5; }},
      {"an own-material flag of 2", [](JsCdEntAt* r) { r->ownMaterial = 2; }},
      {"a name without its end", [](JsCdEntAt* r) { std::memset(r->name, 'n', sizeof(r->name)); }},
  };
  for (const AtCase& c : atCases) {
    TearDown();
    SetUp();
    JsCdEntAt r = goodAt;
    c.spoil(&r);
    EXPECT_EQ(LoadRaw(kCdEntAtClass, &r, sizeof(r)), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
  }
  TearDown();
  SetUp();
  // The unspoilt records load, which shows that the refusals above came from the damage and not
  // from the loading helper.
  EXPECT_EQ(LoadRaw(kCdEntAtClass, &goodAt, sizeof(goodAt)), 0);
  EXPECT_EQ(LoadRaw(kCdMtatClass, &good, sizeof(good)), 0);
}

TEST_F(Mtat, TheDumpCopyAndDeletionOfAnEntityAttributeTakeItsMaterial) {
  const int shell = Plain();
  const double d = 0.7;
  ASSERT_EQ(CdObjEntAtMtatSet(shell, "Oak", &d), 0);
  JsObjHandle s{shell, nullptr, 0};
  const int ent = CdObjEntAtInq(&s);
  const int mtat = EntAt(shell).mtat;
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, ent));
  // The dump of the attribute has five lines, of which the fourth must show the material's index
  // and the fifth the own-material flag. The material's own dump has four, with its name in the
  // third.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[3].find(std::to_string(mtat)), std::string::npos);
  EXPECT_NE(lines[4].find("1"), std::string::npos);
  const std::vector<std::string> m = DumpLines(DumpOf(doc, mtat));
  ASSERT_EQ(m.size(), 4u);
  EXPECT_NE(m[2].find("Oak"), std::string::npos);
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, ent, doc->activeSlot, &copy), 0);
  JsObjHandle c{copy, nullptr, 0};
  JsCdEntAt r{};
  ASSERT_EQ(CdEntAtGet(&c, &r), 0);
  ASSERT_GE(r.mtat, 1);
  // The copy gets a material of its own. If it shared the index, deleting the copy further down
  // would take the original's material with it.
  EXPECT_NE(r.mtat, mtat);
  EXPECT_STREQ(Rec(r.mtat)->material, "Oak");
  const int before = Live();
  ASSERT_EQ(OmDocNetDel(doc, bin, &c), 0);
  // Deleting the copy removes it and its material, two objects, and the check after this confirms
  // that the first material is still there.
  EXPECT_EQ(Live(), before - 2);
  EXPECT_NE(Rec(mtat), nullptr);
}

TEST_F(Mtat, MakersThatRunOutOfMemoryLeaveNothing) {
  bool failed = false;
  // Each round makes a later allocation fail, until the maker gets through without meeting a
  // failure. The bound ends the loop even if the maker does not succeed.
  for (long n = 1; n < 60; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    // Starts at 7 so that the -1 expected on failure must have been written by the call.
    int idx = 7;
    const int st = CdMtatCreateNamed("P", &idx);
    // Switched off right after the call, so that the checks below do not run into a forced
    // failure.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Live(), before) << n;
  }
  // Without this the test would also pass if the first round succeeded and no failure had been
  // tried.
  EXPECT_TRUE(failed);
  failed = false;
  const int shell = Plain();
  const double d = 0.7;
  for (long n = 1; n < 80; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    const int st = CdObjEntAtMtatSet(shell, "Oak", &d);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    // The maker has to undo its partial work: neither a stray material nor a half-made attribute
    // may remain, whichever allocation failed.
    EXPECT_EQ(Live(), before) << n;
    JsObjHandle s{shell, nullptr, 0};
    EXPECT_EQ(CdObjEntHasInhAt(&s), 0) << n;
  }
  EXPECT_TRUE(failed);
  // Holds if the loop ended in a success, so it also fails when the bound was reached first.
  EXPECT_EQ(EntAt(shell).ownMaterial, 1);
}

TEST_F(Mtat, AnAttributeListIsWalkedAndItsMapUpdateClearsWhatIsGone) {
  const int s1 = Plain(), s2 = Plain();
  const double d = 1.5;
  ASSERT_EQ(CdObjEntAtMtatSet(s1, "Oak", &d), 0);
  ASSERT_EQ(CdObjEntAtMtatSet(s2, "Elm", &d), 0);
  JsObjHandle h1{s1, nullptr, 0}, h2{s2, nullptr, 0};
  const int a1 = CdObjEntAtInq(&h1), a2 = CdObjEntAtInq(&h2);
  // A list of the two attributes and an object of another class, held by a
  // plain owner.
  const int owner = Plain(), other = Plain();
  int list = -1;
  JsObjHandle o{owner, nullptr, 0};
  // The object of another class sits between the two attributes, so the walk has to step over it
  // and go on rather than stop there.
  for (int m : {a1, other, a2}) {
    JsObjHandle mh{m, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &mh, &list), 0);
  }
  // An iterator of 0 starts the walk, and each call that returns 1 hands out one attribute. At the
  // end the attribute is set to -1.
  int it = 0, attr = 0;
  std::vector<int> seen;
  while (CdEntAtListNext(list, &it, &attr) == 1) seen.push_back(attr);
  EXPECT_EQ(seen, (std::vector<int>{a1, a2}));
  EXPECT_EQ(attr, -1);
  std::vector<int> sent;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&sent);
  // The unary plus turns the captureless lambda into a plain function pointer, which can then be
  // cast to an integer. The vector travels in arg1 because the lambda cannot capture it.
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
    return 0;
  });
  EXPECT_EQ(CdEntAtListMsgIdx(list, &m), 0);
  EXPECT_EQ(sent, (std::vector<int>{a1, a2}));
  // An index of -1 stands for an empty list, which is answered with 0 and not as a failure.
  EXPECT_EQ(CdEntAtListMsgIdx(-1, &m), 0);
  it = 0;
  EXPECT_EQ(CdEntAtListNext(-1, &it, &attr), 0);
  // The map update: a part attribute and a material that are gone are
  // cleared; what lives stays.
  const int partAt = Plain();
  int32_t pa = partAt;
  JsObjHandle e1{a1, nullptr, 0}, e2{a2, nullptr, 0};
  ASSERT_EQ(CdObjVarSet(&e1, kCdEntAtVarPartAttr, &pa), 0);
  ASSERT_EQ(CdObjVarSet(&e2, kCdEntAtVarPartAttr, &pa), 0);
  const int mtat2 = EntAt(s2).mtat;
  JsObjHandle dead{mtat2, nullptr, 0};
  // Deletes the material directly, behind the attribute's back, so the second attribute holds an
  // index to nothing until the update runs.
  ASSERT_EQ(OmDocObjDel(doc, bin, &dead), 0);
  JsObjHandle p{partAt, nullptr, 0};
  JsObjMsg upd;
  JsObjMsgInit(&upd, kOmMethodTrav);
  EXPECT_EQ(CdEntAtMapObjUpdateCb(&e1, &upd), 0);
  EXPECT_EQ(EntAt(s1).partAttr, partAt);
  EXPECT_EQ(CdEntAtMapObjUpdateCb(&e2, &upd), 0);
  EXPECT_EQ(EntAt(s2).partAttr, partAt);
  EXPECT_EQ(EntAt(s2).mtat, -1);
  // The flag goes together with the material, so an attribute does not claim an own material that
  // it no longer has.
  EXPECT_EQ(EntAt(s2).ownMaterial, 0);
  ASSERT_EQ(OmDocObjDel(doc, bin, &p), 0);
  EXPECT_EQ(CdEntAtMapObjUpdateCb(&e1, &upd), 0);
  EXPECT_EQ(EntAt(s1).partAttr, -1);
  // Just the dead reference is cleared: the first attribute loses its part attribute but keeps its
  // living material.
  EXPECT_NE(EntAt(s1).mtat, -1);
  JsObjHandle plain{other, nullptr, 0};
  // An object of another class is passed over with status 0, so the callback can be sent to mixed
  // objects.
  EXPECT_EQ(CdEntAtMapObjUpdateCb(&plain, &upd), 0);
}
