// Numbered names and the loops that make them unique.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "NameNumClass.h"
#include "access/CdNameNum.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmName.h"

using namespace access_test;

namespace {

// Sets up two classes of named objects and keeps JgFtrVersion, because the numbering rules depend
// on it and most tests change it. Name() supplies the name to be changed, Group() the objects it
// may clash with.
class NameNum : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    NameNumClassSetup();
    NameNumClassSetup(kOtherCls);
    saved = JgFtrVersion;
  }
  void TearDown() override {
    JgFtrVersion = saved;
    NameNumClassRemove(kOtherCls);
    NameNumClassRemove();
    AccessTest::TearDown();
  }
  // A name record over buf holding text.
  JsOmName Name(const char* text) {
    // The names of a test share buf, so each call overwrites the text of the name before it.
    // Finish checking one name before making the next; the text must fit in 255 bytes.
    std::strcpy(buf, text);
    JsOmName n{};
    OmNameProxy(&n, buf, sizeof(buf));
    return n;
  }
  // A group of objects of the given names; its first member.
  int Group(std::initializer_list<const char*> names, int cls = kNameNumCls) {
    // Stays -1 for an empty list. Objects after the first are appended to its group in the order
    // given. EXPECT is used below because ASSERT cannot stand in a function that returns a value.
    int first = -1;
    for (const char* s : names) {
      const int idx = AddNameNum(doc, bin, s, cls);
      if (first < 0)
        first = idx;
      else
        EXPECT_EQ(OmGrpAppend(first, idx), 0);
    }
    return first;
  }
  // A second class lets a test tell a name hidden by the class skip from a name that is not there.
  static constexpr int kOtherCls = 458;
  char buf[256] = {};
  int saved = 0;
};

TEST_F(NameNum, ChangeCountsTheNumberUpWithTheSeparatorOfTheVersion) {
  struct Case {
    int version;
    unsigned char sep;
    const char* in;
    const char* out;
  };
  // Separator 0 takes the default of the version and replaces the one found: "Sketch.4" becomes
  // "Sketch_5". From 1400 on, 255 counts bare digits up and keeps their width, so "Part009"
  // becomes "Part010". A name of digits only has no base to count on, so "12" becomes "12_1". With
  // '_' the 5 of "Part5" belongs to the base.
  const Case cases[] = {
      {1344, 0, "Sketch", "Sketch_1"}, {1344, 0, "Sketch_1", "Sketch_2"}, {1344, 0, "Sketch.4", "Sketch_5"},
      {1343, 0, "Sketch", "Sketch.1"}, {1400, 255, "Part009", "Part010"}, {1400, 255, "Part09", "Part10"},
      {1400, 255, "Part7", "Part8"},   {1399, 255, "Part7", "Part7.1"},   {1344, '_', "Part5", "Part5_1"},
      {2200, 255, "12", "12_1"},
  };
  for (const Case& c : cases) {
    JgFtrVersion = c.version;
    JsOmName n = Name(c.in);
    EXPECT_EQ(CdNameChange(&n, c.sep), 0) << c.in;
    EXPECT_STREQ(OmNameGet(&n), c.out) << c.in << " at " << c.version;
  }
  EXPECT_EQ(CdNameChange(nullptr, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

TEST_F(NameNum, TheDefaultSeparatorDependsOnVersion1344) {
  JgFtrVersion = 1343;
  EXPECT_EQ(CdNameSepChar(), '.');
  JgFtrVersion = 1344;
  EXPECT_EQ(CdNameSepChar(), '_');
}

TEST_F(NameNum, Change2KeepsTheNumberWholeByShorteningTheBase) {
  JgFtrVersion = 2200;
  // The name is full at 249 + 1 + 5 = 255 bytes, and the next number needs one digit more.
  // CdNameChange loses the last digit and ends up with 10000, a wrong number. CdNameChange2 cuts
  // the base to 247 and marks the cut with '~': 247 + 1 + 7 = 255.
  const std::string in = std::string(249, 'a') + "_99999";  // 255 bytes, next number 100000
  JsOmName cut = Name(in.c_str());
  ASSERT_EQ(CdNameChange(&cut, 0), 0);
  EXPECT_EQ(std::string(OmNameGet(&cut)), std::string(249, 'a') + "_10000");  // the plain form cuts the number
  JsOmName whole = Name(in.c_str());
  ASSERT_EQ(CdNameChange2(&whole, 0), 0);
  EXPECT_EQ(std::string(OmNameGet(&whole)), std::string(247, 'a') + "~_100000");
  JsOmName plain = Name("Sketch_3");
  ASSERT_EQ(CdNameChange2(&plain, 0), 0);
  EXPECT_STREQ(OmNameGet(&plain), "Sketch_4");
}

TEST_F(NameNum, UpgradeCountsUpUntilNoRootHasTheName) {
  JgFtrVersion = 2200;
  const int a = AddNameNum(doc, bin, "a");
  ASSERT_EQ(OmRootAdd("Bracket", a), 0);
  ASSERT_EQ(OmRootAdd("Bracket_1", AddNameNum(doc, bin, "b")), 0);
  // "Bracket" and "Bracket_1" are both roots, so the count passes 1 and stops at 2.
  JsOmName n = Name("Bracket");
  EXPECT_EQ(CdNameUpgrade(&n), 0);
  EXPECT_STREQ(OmNameGet(&n), "Bracket_2");
  JsOmName free = Name("Plate");
  EXPECT_EQ(CdNameUpgrade(&free), 0);
  EXPECT_STREQ(OmNameGet(&free), "Plate");
  JgFtrVersion = 1400;
  JsOmName old = Name("Bracket");
  // Version 1400 with 255 adds the number without a separator. "Bracket1" is free, so the first
  // try is enough.
  EXPECT_EQ(CdNameUpgrade2(&old, 255), 0);
  EXPECT_STREQ(OmNameGet(&old), "Bracket1");
}

TEST_F(NameNum, UpgradeGivesUpAfterTenThousandTries) {
  JgFtrVersion = 2200;
  const int obj = AddNameNum(doc, bin, "x");
  ASSERT_EQ(OmRootAdd("Upgrade", obj), 0);
  // Takes every name the loop can try, from Upgrade_1 up to the limit.
  for (int i = 1; i <= kCdNameMaxTries; ++i)
    ASSERT_EQ(OmRootAdd(("Upgrade_" + std::to_string(i)).c_str(), AddNameNum(doc, bin, "x")), 0);
  JsOmName n = Name("Upgrade");
  // On failure the name is not put back: it keeps the last try, which is still taken, so a caller
  // must look at the result before using the name.
  EXPECT_EQ(CdNameUpgrade(&n), 1);
  EXPECT_STREQ(OmNameGet(&n), "Upgrade_10000");
}

TEST_F(NameNum, IsUniqueChangesATakenNameAndLeavesAFreeOne) {
  JgFtrVersion = 2200;
  const int g = Group({"Sketch", "Sketch_1", "Other"});
  JsOmName taken = Name("Sketch");
  // Here 1 means that the name was taken and has been changed, and 0 that it was free; for
  // CdNameUpgrade above, 1 is a failure.
  EXPECT_EQ(CdNameIsUnique(g, &taken), 1);
  EXPECT_STREQ(OmNameGet(&taken), "Sketch_2");
  JsOmName free = Name("Fresh");
  EXPECT_EQ(CdNameIsUnique(g, &free), 0);
  EXPECT_STREQ(OmNameGet(&free), "Fresh");
  JsOmName noGroup = Name("Sketch");
  // Index 0 stands for no group, so there is nothing to clash with and the name stays.
  EXPECT_EQ(CdNameIsUnique(0, &noGroup), 0);
  EXPECT_STREQ(OmNameGet(&noGroup), "Sketch");
}

TEST_F(NameNum, ExistsLooksInEveryGroupGivenAndSkipsTheClass) {
  const int g1 = Group({"A", "B"});
  const int g2 = Group({"Sk", "C"}, kOtherCls);
  // Up to four groups, then the class to skip, then the name. 0 and -1 both stand for no group,
  // and a class of -1 skips none. "Sk" is only in g2, whose members are all of kOtherCls, so
  // skipping that class hides it.
  EXPECT_EQ(CdNameExists(g1, g2, 0, -1, -1, "Sk"), 1);
  EXPECT_EQ(CdNameExists(g1, g2, 0, -1, kOtherCls, "Sk"), 0);
  EXPECT_EQ(CdNameExists(0, 0, 0, g1, -1, "B"), 1);
  EXPECT_EQ(CdNameExists(g1, g2, 0, 0, -1, "D"), 0);
}

TEST_F(NameNum, IsUnique4CountsUpAcrossTheGroups) {
  JgFtrVersion = 2200;
  const int g1 = Group({"Part7"});
  const int g2 = Group({"Part7_1"});
  JsOmName n = Name("Part7");
  // "Part7" is taken in g1 and "Part7_1" in g2. The first number free in all groups is 2, so each
  // try has to look at every group again.
  EXPECT_EQ(CdNameIsUnique4(g1, g2, 0, 0, -1, &n), 1);
  EXPECT_STREQ(OmNameGet(&n), "Part7_2");
  JgFtrVersion = 1400;
  JsOmName bare = Name("Part7");
  // With kCdNameNoSkip1400 at version 1400 the digits count up without a separator, which gives
  // "Part8" and not "Part7_1".
  EXPECT_EQ(CdNameIsUnique4(g1, 0, 0, 0, kCdNameNoSkip1400, &bare), 1);
  EXPECT_STREQ(OmNameGet(&bare), "Part8");
  JsOmName none = Name("Part7");
  EXPECT_EQ(CdNameIsUnique4(0, -1, 0, 0, -1, &none), 0);
  EXPECT_STREQ(OmNameGet(&none), "Part7");
}

TEST_F(NameNum, UniqueInListRenamesAnObjectWithoutParent) {
  JgFtrVersion = 2200;
  const int g = Group({"Hole", "Hole_1"});
  const int loose = AddNameNum(doc, bin, "Hole");
  NameNumRec child;
  std::strcpy(child.name, "Hole");
  child.parent = g;
  const int owned = AddNameNum(doc, bin, child);
  // loose is not a member of g but is checked against it, and "Hole" and "Hole_1" are taken. owned
  // has a parent and keeps its name although it clashes. The call returns 0 both ways, so only the
  // name shows what happened.
  EXPECT_EQ(CdNameUniqueInList(g, loose), 0);
  EXPECT_STREQ(NameNumOf(loose)->name, "Hole_2");
  EXPECT_EQ(CdNameUniqueInList(g, owned), 0);
  EXPECT_STREQ(NameNumOf(owned)->name, "Hole");
  EXPECT_EQ(CdNameUniqueInList(0, loose), 0);
  EXPECT_STREQ(NameNumOf(loose)->name, "Hole_2");
}

TEST_F(NameNum, FixNamesRenamesADuplicateFeatureAndKeepsItsActiveState) {
  JgFtrVersion = 2200;
  const int hist = Group({"Extrude", "Extrude", "Fillet"});
  int members[3] = {};
  int* list = nullptr;
  int count = 0;
  ASSERT_EQ(OmDocGrpList(doc, bin, hist, &count, &list), 0);
  ASSERT_EQ(count, 3);
  // The list is the caller's to free, so the indices are copied out before JkMemFree.
  std::memcpy(members, list, sizeof(members));
  JkMemFree(&list);
  JsObjMsg msg{};
  int root = hist;
  // The callback receives the group as the address of an int, so root has to stay alive for as
  // long as msg is used.
  msg.arg1 = reinterpret_cast<uintptr_t>(&root);
  // Given a known value, so that the check after the call shows whether the callback leaves it as
  // it found it.
  JgOmSparseExpandOff = 0;
  JsObjHandle second{members[1], nullptr, 0};
  EXPECT_EQ(CdPartFixNamesCb(&second, &msg), 0);
  EXPECT_STREQ(NameNumOf(members[1])->name, "Extrude_1");
  // Bit 0x10 marks an inactive object. The rename must not leave it set on a feature that was
  // active.
  EXPECT_EQ(HeadOf(members[1])->flags & 0x10, 0);  // still active
  EXPECT_EQ(JgOmSparseExpandOff, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrFtrRenamed), 1);
  JsObjHandle third{members[2], nullptr, 0};
  EXPECT_EQ(CdPartFixNamesCb(&third, &msg), 0);
  EXPECT_STREQ(NameNumOf(members[2])->name, "Fillet");  // unique already: not counted up
  EXPECT_EQ(DbLoggedCount(kDbErrFtrRenamed), 1);
}

TEST_F(NameNum, FixNamesLeavesAnInactiveFeatureInactive) {
  JgFtrVersion = 2200;
  const int hist = Group({"Extrude", "Extrude"});
  int next = -1;
  ASSERT_EQ(OmGrpNext(hist, &next), 0);
  // Sets the inactive bit directly on the second "Extrude", the one that needs a new name. Fixing
  // the name must not make the feature active.
  HeadOf(next)->flags = static_cast<uint8_t>(HeadOf(next)->flags | 0x10);
  JsObjMsg msg{};
  int root = hist;
  msg.arg1 = reinterpret_cast<uintptr_t>(&root);
  JsObjHandle h{next, nullptr, 0};
  EXPECT_EQ(CdPartFixNamesCb(&h, &msg), 0);
  EXPECT_NE(HeadOf(next)->flags & 0x10, 0);
}

}  // namespace
