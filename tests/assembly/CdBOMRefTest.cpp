// The bill-of-materials reference (class 195): create, read back, write,
// path, thumbnail and index list, object variables, renaming and revisions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AssyFixture.h"
#include "DbLogged.h"
#include "assembly/CdBOMRef.h"
#include "assembly/CdCompLink.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {

using assy_test::AssyTest;

// The helpers take an object index and refresh a handle from it on each call, so a test can ask
// again after an operation that resized or deleted the object.
class BOMRefTest : public AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    CdBOMRefClassSetup();
  }
  // The braces zero the struct first, so the list, its count, the path count and the flags not set
  // here start at zero. A test that needs the index list sets flags[2] itself.
  static JsBOMRefData Data(const char* a = "Part-1", const char* b = "Default", const char* c = "") {
    JsBOMRefData d{};
    std::strcpy(d.name1, a);
    std::strcpy(d.name2, b);
    std::strcpy(d.name3, c);
    d.value = 12;
    d.parentRef = 34;
    d.uid[0] = 5;
    d.uid[1] = 6;
    d.uid[2] = 7;
    d.isShell = 1;
    d.flags[0] = 1;
    d.flags[3] = 1;
    return d;
  }
  // EXPECT is used because ASSERT macros return without a value and cannot stand in a function
  // that returns int. The handle starts at -1, so a create that fails and leaves it alone yields
  // -1, which the callers' ASSERT_GE would catch.
  int Make(const JsBOMRefData& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdBOMRefCreate(&d, &h), 0);
    return h.idx;
  }
  // Gives the record in place, not a copy: the path test plants a label by writing through this
  // pointer. It is null when the index no longer resolves.
  JsCdBOMRef* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdBOMRef*>(h.obj->record) : nullptr;
  }
  // A null result is how the tests recognise a deleted object, as with the old index list after a
  // set.
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  // Object variable number read (a byte for the flags, a word else).
  int VarGet(int idx, int number, bool word) {
    // The sign of the number picks the direction: negative reads, positive writes. So 263 goes out
    // as -263 here, while VarSet sends its number unchanged.
    int32_t code = -number;
    // The presets -7 and 0xEE match no value the tests expect, so a handler that reports success
    // without writing an answer is noticed.
    int32_t value = -7;
    uint8_t byte = 0xEE;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    // The receiver writes through a bare address, so the caller must pick the width the variable
    // uses.
    m.arg2 = word ? reinterpret_cast<uintptr_t>(&value) : reinterpret_cast<uintptr_t>(&byte);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    if (code == 0) return -100;  // not handled
    return word ? value : byte;
  }
  // The status is 0 even for a number the class does not know. The optional code output tells the
  // two apart, because an unhandled number comes back as 0.
  int VarSet(int idx, int number, uint8_t value, int32_t* code = nullptr) {
    int32_t c = number;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(&c);
    m.arg2 = reinterpret_cast<uintptr_t>(&value);
    const int st = OmDocObjMsgIdx(doc, bin, idx, &m);
    if (code) *code = c;
    return st;
  }
};

TEST_F(BOMRefTest, CreateThenGetGivesBackTheData) {
  const JsBOMRefData d = Data("Part-1", "Default", "Third");
  const int idx = Make(d);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(Head(idx)->classId, kCdClsBOMRef);
  EXPECT_EQ(Head(idx)->size, 148);
  EXPECT_EQ(Head(idx)->revision, 2);
  JsBOMRefData back{};
  // This overwrites the zeroes from the braces. A field the read fails to fill then shows 0x7F
  // bytes, so the later checks for a zero count and a null list prove that those were really
  // written.
  std::memset(&back, 0x7F, sizeof back);
  ASSERT_EQ(CdBOMRefGet(idx, 0, &back), 0);
  EXPECT_STREQ(back.name1, "Part-1");
  EXPECT_STREQ(back.name2, "Default");
  EXPECT_STREQ(back.name3, "Third");
  EXPECT_EQ(back.value, 12);
  EXPECT_EQ(back.parentRef, 34);
  // Data() leaves the index at 0; the read fills in the object's own index.
  EXPECT_EQ(back.index, idx);
  EXPECT_EQ(back.uid[0], 5);
  EXPECT_EQ(back.uid[1], 6);
  EXPECT_EQ(back.uid[2], 7);
  EXPECT_EQ(back.isShell, 1);
  const uint8_t flags[6] = {1, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::memcmp(back.flags, flags, 6), 0);
  EXPECT_EQ(back.listCount, 0);
  EXPECT_EQ(back.list, nullptr);
  // The record packs the six flag bytes into bits: flags[0] becomes kCdBOMRefFlag1 and flags[3]
  // becomes kCdBOMRefFlag8. The read above unpacks them to 1, 0, 0, 1, 0, 0.
  EXPECT_EQ(Rec(idx)->flags, kCdBOMRefFlag1 | kCdBOMRefFlag8);
  EXPECT_EQ(Rec(idx)->thumbnail, -1);
  EXPECT_EQ(CdBOMRefIsShell(idx), 1);
  int parent = 0;
  EXPECT_EQ(CdBOMRefGetParRef(idx, &parent), 0);
  EXPECT_EQ(parent, 34);
}

TEST_F(BOMRefTest, AnEmptyComponentPathMakesNoPathLabel) {
  const int idx = Make(Data());
  EXPECT_EQ(Rec(idx)->pathLabel, -1);
  JsBOMRefData back{};
  // The stale 9 must be replaced by 0. A record without a label counts as an empty path and not as
  // an error, hence the status 0.
  back.pathCount = 9;
  EXPECT_EQ(CdBOMRefInqPath(idx, 0, &back), 0);
  EXPECT_EQ(back.pathCount, 0);
  ASSERT_EQ(CdBOMRefGet(idx, 2, &back), 0);
  EXPECT_EQ(back.pathCount, 0);
}

TEST_F(BOMRefTest, RawPathModeCopiesTheLabelWordsLessTheEndMarker) {
  const int idx = Make(Data());
  // The closing 0 is the end marker. Four stored words therefore come back as a count of 3, with
  // 41 first and 43 last.
  const int words[4] = {41, 42, 43, 0};
  int label = -1;
  ASSERT_EQ(OmDocIntegerCreate(doc, bin, 30, 4, words, &label), 0);
  // The label is planted straight into the record, since a create with an empty path leaves this
  // field at -1.
  Rec(idx)->pathLabel = label;
  JsBOMRefData back{};
  ASSERT_EQ(CdBOMRefInqPath(idx, 2, &back), 0);
  ASSERT_EQ(back.pathCount, 3);
  EXPECT_EQ(back.path[0], 41);
  EXPECT_EQ(back.path[2], 43);
  // A label object of another class cannot be read.
  Rec(idx)->pathLabel = Plain();
  EXPECT_EQ(CdBOMRefInqPath(idx, 2, &back), 1);
  // The count was 3 from the earlier read, so 0 shows that a failed inquiry clears it and leaves
  // no old length behind.
  EXPECT_EQ(back.pathCount, 0);
}

TEST_F(BOMRefTest, TheListFlagWithAListMakesAnIndexList) {
  JsBOMRefData d = Data();
  d.flags[2] = 1;
  int entries[3] = {Plain(1), Plain(2), Plain(3)};
  d.list = entries;
  d.listCount = 3;
  const int idx = Make(d);
  const int list = Rec(idx)->list;
  ASSERT_GE(list, 1);
  EXPECT_EQ(Head(list)->classId, kOmClassIdxList);
  // Variable 263 has three answers: 0 without the list flag, 1 with the flag but no list, and 2
  // with both.
  EXPECT_EQ(VarGet(idx, 263, true), 2);
  JsBOMRefData back{};
  ASSERT_EQ(CdBOMRefGet(idx, 0, &back), 0);
  ASSERT_EQ(back.listCount, 3);
  ASSERT_NE(back.list, nullptr);
  EXPECT_EQ(back.list[0], entries[0]);
  EXPECT_EQ(back.list[2], entries[2]);
  // The read hands over a list that the caller must release. JkMemFree takes the address of the
  // pointer.
  JkMemFree(&back.list);
}

TEST_F(BOMRefTest, TheListFlagWithAnEmptyListMakesNoListAndReadsOne) {
  JsBOMRefData d = Data();
  d.flags[2] = 1;
  const int idx = Make(d);
  EXPECT_EQ(Rec(idx)->list, -1);
  EXPECT_EQ(VarGet(idx, 263, true), 1);
  d.flags[2] = 0;
  EXPECT_EQ(VarGet(Make(d), 263, true), 0);
}

TEST_F(BOMRefTest, SettingTheSameNamesAgainChangesNoName) {
  const JsBOMRefData d = Data("A", "B", "C");
  const int idx = Make(d);
  // These are copies by value, so they keep the ids from before the set even if the record's names
  // are replaced.
  const JsOmName before[3] = {Rec(idx)->name1, Rec(idx)->name2, Rec(idx)->name3};
  JsBOMRefData again = d;
  again.value = 99;
  ASSERT_EQ(CdBOMRefSet(idx, &again), 0);
  // Equal ids show that the stored name was left alone and not deleted and added again with the
  // same text. The new value 99 below proves the set did run.
  EXPECT_EQ(Rec(idx)->name1.id, before[0].id);
  EXPECT_EQ(Rec(idx)->name2.id, before[1].id);
  EXPECT_EQ(Rec(idx)->name3.id, before[2].id);
  EXPECT_EQ(Rec(idx)->value, 99);
  // A changed name is replaced.
  std::strcpy(again.name2, "Other");
  ASSERT_EQ(CdBOMRefSet(idx, &again), 0);
  JsBOMRefData back{};
  ASSERT_EQ(CdBOMRefGet(idx, 0, &back), 0);
  EXPECT_STREQ(back.name2, "Other");
  EXPECT_STREQ(back.name1, "A");
}

TEST_F(BOMRefTest, SetRebuildsTheFlagsAndTheIndexList) {
  JsBOMRefData d = Data();
  d.flags[2] = 1;
  int first[1] = {Plain(1)};
  d.list = first;
  d.listCount = 1;
  const int idx = Make(d);
  const int oldList = Rec(idx)->list;
  ASSERT_GE(oldList, 1);
  // The new data has neither the list flag nor a list, so the set has to drop what the first data
  // created.
  JsBOMRefData next = Data();
  next.flags[0] = 0;
  next.flags[5] = 1;
  ASSERT_EQ(CdBOMRefSet(idx, &next), 0);
  EXPECT_EQ(Rec(idx)->list, -1);
  // The old list object is deleted as well as unlinked; otherwise it would stay in the bin with
  // nothing pointing to it.
  EXPECT_EQ(Head(oldList), nullptr);
  // The flags are rebuilt from the new data, not merged with the old: flag 1 and the list flag
  // vanish, flag 8 stays because Data() sets it, and flag 32 comes from flags[5].
  EXPECT_EQ(Rec(idx)->flags, kCdBOMRefFlag8 | kCdBOMRefFlag32);
}

TEST_F(BOMRefTest, TheThumbnailIsReadAndWritten) {
  const int idx = Make(Data());
  int thumb = 0;
  ASSERT_EQ(CdBOMRefGetThmNl(idx, &thumb), 0);
  EXPECT_EQ(thumb, -1);
  // The index is stored as given: 77 is accepted although the test makes no object for it.
  ASSERT_EQ(CdBOMRefSetThmNl(idx, 77), 0);
  ASSERT_EQ(CdBOMRefGetThmNl(idx, &thumb), 0);
  EXPECT_EQ(thumb, 77);
}

TEST_F(BOMRefTest, AWrongClassIsRefusedAndInquiriesAnswerTheirPresets) {
  const int plain = Plain();
  JsBOMRefData d = Data();
  // The variable is set to 5 before each inquiry, so the -1 afterwards must come from the call,
  // which writes its preset before refusing the class.
  int v = 5;
  EXPECT_EQ(CdBOMRefGet(plain, 0, &d), 1);
  EXPECT_STREQ(d.name1, "");  // zeroed first
  EXPECT_EQ(CdBOMRefSet(plain, &d), 1);
  EXPECT_EQ(CdBOMRefInqPath(plain, 0, &d), 1);
  // This call returns the answer itself and has no separate status, so an object of the wrong
  // class reads as not being a shell.
  EXPECT_EQ(CdBOMRefIsShell(plain), 0);
  EXPECT_EQ(CdBOMRefGetParRef(plain, &v), 1);
  EXPECT_EQ(v, -1);
  v = 5;
  EXPECT_EQ(CdBOMRefGetThmNl(plain, &v), 1);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(CdBOMRefSetThmNl(plain, 3), 1);
  EXPECT_EQ(CdBOMRefCreate(nullptr, nullptr), 1);
}

TEST_F(BOMRefTest, TheFlagVariablesReadAndWriteTheirBits) {
  const int idx = Make(Data());
  // Variables 225, 195 and 316 read flags[0], flags[1] and flags[3] as bytes; 314 reads the value
  // as a word. With Data() that gives 1, 0, 1 and 12.
  EXPECT_EQ(VarGet(idx, 225, false), 1);
  EXPECT_EQ(VarGet(idx, 195, false), 0);
  EXPECT_EQ(VarGet(idx, 316, false), 1);
  EXPECT_EQ(VarGet(idx, 314, true), 12);
  ASSERT_EQ(VarSet(idx, 195, 1), 0);
  EXPECT_EQ(Rec(idx)->flags & kCdBOMRefFlag2, kCdBOMRefFlag2);
  // An equal write must not touch the object, so the modification count has to stay the same
  // across the second set.
  const int touches = Head(idx)->modCount;
  ASSERT_EQ(VarSet(idx, 195, 1), 0);  // the same value: nothing
  EXPECT_EQ(Head(idx)->modCount, touches);
  ASSERT_EQ(VarSet(idx, 225, 0), 0);
  EXPECT_EQ(Rec(idx)->flags & kCdBOMRefFlag1, 0);
  int32_t code = 0;
  ASSERT_EQ(VarSet(idx, 999, 1, &code), 0);
  EXPECT_EQ(code, 0);  // not handled
  EXPECT_EQ(VarGet(idx, 998, true), -100);
}

TEST_F(BOMRefTest, ListFlagWithoutAListIgnoresWritesOf195And316) {
  JsBOMRefData d = Data();
  d.flags[2] = 1;
  // Flag 3 is cleared so that the bit behind variable 316 starts at 0 and an accepted write of 1
  // would show in the record.
  d.flags[3] = 0;
  const int idx = Make(d);
  ASSERT_EQ(VarSet(idx, 195, 1), 0);
  ASSERT_EQ(VarSet(idx, 316, 1), 0);
  // Both writes answer 0 yet change nothing, so a caller cannot tell from the status that they
  // were ignored. Variable 225 is not held back this way, as the next write shows.
  EXPECT_EQ(Rec(idx)->flags, kCdBOMRefFlag1 | kCdBOMRefFlagList);
  ASSERT_EQ(VarSet(idx, 225, 0), 0);
  EXPECT_EQ(Rec(idx)->flags, kCdBOMRefFlagList);
}

TEST_F(BOMRefTest, RenamingReplacesMatchingNamesAndCountsThem) {
  const int idx = Make(Data("Old.prt", "Root"));
  JsCdCompRename q{};
  // oldRoot stays null here, and the record's "Root" still becomes "Root2": a null old root places
  // no condition on the present name. The second request names an old root that does not match,
  // and nothing is counted.
  q.oldFile = "Old.prt";
  q.newFile = "New.prt";
  q.newRoot = "Root2";
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUpdName);
  m.arg2 = reinterpret_cast<uintptr_t>(&q);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(q.matched, 1);
  EXPECT_EQ(q.versions, 1);
  JsBOMRefData back{};
  ASSERT_EQ(CdBOMRefGet(idx, 0, &back), 0);
  EXPECT_STREQ(back.name1, "New.prt");
  EXPECT_STREQ(back.name2, "Root2");
  // The request is reset in place, so the message's arg2 still points to it and the same message
  // can be sent again with counters back at zero.
  q = JsCdCompRename{};
  q.oldFile = "Other.prt";
  q.newFile = "X.prt";
  q.oldRoot = "Nope";
  q.newRoot = "Y";
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(q.matched, 0);
  EXPECT_EQ(q.versions, 0);
}

TEST_F(BOMRefTest, AFailedCreateLeavesNothing) {
  JsBOMRefData d = Data();
  d.flags[2] = 1;
  int entries[2] = {Plain(1), Plain(2)};
  d.list = entries;
  d.listCount = 2;
  int failed = 0;
  // Each round makes a later memory request fail, and the loop ends with the first k that lets the
  // create succeed. This walks through the failure points one after another without knowing how
  // many there are.
  for (int k = 1;; ++k) {
    int before = 0;
    for (int i = 1; i < 200; ++i)
      if (Live(i)) ++before;
    JsObjHandle h{-1, nullptr, 0};
    JkMemTestFailAt(k);
    const int st = CdBOMRefCreate(&d, &h);
    // The forced failure is switched off before anything is checked, so it cannot hit the counting
    // below.
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failed;
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(h.idx, -1) << k;
    int after = 0;
    for (int i = 1; i < 200; ++i)
      if (Live(i)) ++after;
    EXPECT_EQ(after, before) << k;
    // A bound on the rounds: if the create never succeeded, the loop would otherwise run for ever.
    ASSERT_LT(k, 80);
  }
  // Without this the test would pass even if the first create succeeded and no clean-up had been
  // exercised.
  EXPECT_GT(failed, 0);
}

TEST_F(BOMRefTest, RevisionZeroGetsTheWordsFlagsAndNoThumbnail) {
  std::vector<uint8_t> old(100, 0);
  // The words fill bytes 64 to 95: path label -1, value 21, parent 22, parent reference 23, list
  // -1 and the identifier 1, 2, 3. The flag byte follows at 96.
  const int32_t words[8] = {-1, 21, 22, 23, -1, 1, 2, 3};
  std::memcpy(old.data() + 64, words, sizeof words);
  old[96] = kCdBOMRefFlag2;
  // The class word carries the revision too, which is what makes the added object count as
  // revision 0.
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsBOMRef, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  ASSERT_EQ(CdBOMRefRevise(0, Head(idx)), 0);
  EXPECT_EQ(Head(idx)->revision, 2);
  EXPECT_EQ(Head(idx)->size, 148);
  const JsCdBOMRef* r = Rec(idx);
  EXPECT_EQ(r->pathLabel, -1);
  EXPECT_EQ(r->value, 21);
  EXPECT_EQ(r->parent, 22);
  EXPECT_EQ(r->parentRef, 23);
  EXPECT_EQ(r->list, -1);
  EXPECT_EQ(r->uid.id0, 1);
  EXPECT_EQ(r->uid.seq, 3);
  EXPECT_EQ(r->flags, kCdBOMRefFlag2);
  EXPECT_EQ(r->isShell, 0);
  int thumb = 0;
  ASSERT_EQ(CdBOMRefGetThmNl(idx, &thumb), 0);
  EXPECT_EQ(thumb, -1);
  JsBOMRefData back{};
  ASSERT_EQ(CdBOMRefGet(idx, 0, &back), 0);
  // The third name is not in the 100-byte layout, so after the upgrade it must read as an empty
  // string.
  EXPECT_STREQ(back.name3, "");
}

TEST_F(BOMRefTest, RevisionOneKeepsItsThumbnail) {
  std::vector<uint8_t> old(116, 0);
  const int32_t thumb = 88;
  // The thumbnail sits at byte 100, directly behind the 100 bytes of revision 0, so the upgrade
  // has to carry it over and not preset it to -1.
  std::memcpy(old.data() + 100, &thumb, 4);
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsBOMRef, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  ASSERT_EQ(CdBOMRefRevise(0, Head(idx)), 0);
  EXPECT_EQ(Rec(idx)->thumbnail, 88);
}

TEST_F(BOMRefTest, TheStoredSizeFollowsTheRevision) {
  const struct {
    int rev;
    int bytes;
  } cases[] = {{0, 100}, {1, 116}, {2, 148}};
  for (const auto& c : cases) {
    // The buffer has the true length for its revision and is never upgraded here, so the answer
    // has to follow the revision in the object's head and not the newest size of 148.
    std::vector<uint8_t> rec(static_cast<size_t>(c.bytes), 0);
    JsOmAddHead head = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdClsBOMRef, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    // Method 0 answers in the message's method word.
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.bytes) << c.rev;
  }
}

}  // namespace
