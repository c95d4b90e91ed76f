// The text form of a view entry: what the writer appends, what the reader
// takes back, and the texts either refuses; the reader of a named record
// with an index list; the animation-playing flag kept beside them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "block/CdAnimFlag.h"
#include "block/CdStrPairRec.h"
#include "core/JkMsg.h"

namespace {

// The braces clear the entry first, so the bytes after each name are zero, which the whole-entry
// memcmp checks below rely on. The names are copied with strcpy, so each must fit its field with a
// terminator.
JsCdVuRec Entry(int firstObj, int pathLevel, int pathIdx, const char* bin, const char* root) {
  JsCdVuRec v{};
  v.firstObj = firstObj;
  v.pathLevel = pathLevel;
  v.pathIdx = pathIdx;
  std::strcpy(v.binName, bin);
  std::strcpy(v.rootName, root);
  return v;
}

struct Formats {
  const char* name;  // the case's name in the test list
  JsCdVuRec entry;
  const char* text;
};

class StrPairFormat : public ::testing::TestWithParam<Formats> {};

TEST_P(StrPairFormat, AppendsTheNumbersThenTheNames) {
  // The buffer already holds text, so the case fails if the writer starts at the front instead of
  // appending. The size passed covers the whole buffer, prefix included.
  char text[64] = "head,";
  EXPECT_EQ(CdStrPairRecFormat(text, sizeof(text), &GetParam().entry), 0);
  EXPECT_STREQ(text, GetParam().text);
}

// The text order is not Entry's argument order: the path level and path index come first, then the
// first object, so Entry(3, 2, 7, ...) is written as 2,7,3. Every field ends in a comma, so an
// empty name still leaves its own comma.
INSTANTIATE_TEST_SUITE_P(
    CdStrPairRec, StrPairFormat,
    ::testing::Values(Formats{"NumbersAndNames", Entry(3, 2, 7, "bin", "root"), "head,2,7,3,bin,root,"},
                      Formats{"ZerosAndEmptyNames", Entry(0, 0, 0, "", ""), "head,0,0,0,,,"},
                      Formats{"NegativeNumbersAndAnEmptyRoot", Entry(-1, 2, -5, "b", ""), "head,2,-5,-1,b,,"}),
    [](const ::testing::TestParamInfo<Formats>& info) { return std::string(info.param.name); });

TEST(StrPairRec, ANameFillingItsWholeFieldIsWrittenWhole) {
  JsCdVuRec v = Entry(1, 2, 3, "", "r");
  // With all 256 bytes used, the writer has to stop at the field's size, since looking for a
  // terminator would run on into whatever follows. The reader keeps at most 255 characters, so
  // such a name would not survive a round trip.
  std::memset(v.binName, 'x', sizeof(v.binName));  // no terminator
  std::string text(1024, '\0');
  EXPECT_EQ(CdStrPairRecFormat(text.data(), static_cast<int>(text.size()), &v), 0);
  EXPECT_EQ(std::string(text.c_str()), "2,3,1," + std::string(256, 'x') + ",r,");
}

TEST(StrPairRec, ANameHoldingACommaIsRefused) {
  // The comma separates fields and nothing escapes it, so a name holding one would read back as
  // two fields and shift those after it. Each pass spoils one of the two names.
  for (int which : {0, 1}) {
    JsCdVuRec v = Entry(1, 2, 3, which == 0 ? "a,b" : "bin", which == 1 ? "a,b" : "root");
    char text[64] = "";
    JkErrTestClear();
    EXPECT_EQ(CdStrPairRecFormat(text, sizeof(text), &v), 1) << which;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << which;
    // Only the refused name is checked to be absent; pieces written before it may remain in the
    // buffer.
    EXPECT_EQ(std::strstr(text, "a,b"), nullptr) << which;
  }
}

TEST(StrPairRec, ACutTextFailsAtEachPiece) {
  const JsCdVuRec v = Entry(3, 2, 7, "bin", "root");
  // These are 15 characters, so sizes 1 to 15 must fail and 16, which adds the terminator, is the
  // first that works. Size 0 is left out because it is refused as a missing argument instead.
  const std::string whole = "2,7,3,bin,root,";
  // Every size short of the whole text and its terminator fails.
  for (int size = 1; size <= static_cast<int>(whole.size()); ++size) {
    // The writer appends, so each size needs a fresh empty buffer.
    char text[32] = "";
    EXPECT_EQ(CdStrPairRecFormat(text, size, &v), 1) << size;
  }
  char text[32] = "";
  EXPECT_EQ(CdStrPairRecFormat(text, static_cast<int>(whole.size()) + 1, &v), 0);
  EXPECT_EQ(text, whole);
}

TEST(StrPairRec, NullArgumentsAreRefused) {
  JsCdVuRec v{};
  char text[8] = "";
  const char* c = "1,2,3,a,b,";
  JkErrTestClear();
  EXPECT_EQ(CdStrPairRecFormat(nullptr, 8, &v), 1);
  EXPECT_EQ(CdStrPairRecFormat(text, 8, nullptr), 1);
  EXPECT_EQ(CdStrPairRecFormat(text, 0, &v), 1);
  EXPECT_EQ(CdStrPairRecDecode(nullptr, &v), 1);
  EXPECT_EQ(CdStrPairRecDecode(&c, nullptr), 1);
  // A buffer size of 0 is logged under the same code as a null pointer, which makes five entries
  // for the five calls.
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 5);
  EXPECT_STREQ(c, "1,2,3,a,b,");
}

struct Decodes {
  const char* name;  // the case's name in the test list
  const char* text;
  // These stand in the order of the text, not in the order Entry takes them.
  int pathLevel, pathIdx, firstObj;
  const char* bin;
  const char* root;
  const char* rest;  // where the cursor is left
};

class StrPairDecode : public ::testing::TestWithParam<Decodes> {};

TEST_P(StrPairDecode, ClearsTheEntryAndReadsItBack) {
  const Decodes d = GetParam();
  JsCdVuRec v = Entry(9, 9, 9, "old_bin", "old_root");
  // The text carries neither this index nor the caption, so they can only match the expected entry
  // if the reader clears the whole of it before filling it.
  v.rootIdx = 44;
  std::strcpy(v.caption, "old caption");
  const char* c = d.text;
  EXPECT_EQ(CdStrPairRecDecode(&c, &v), 0);
  const JsCdVuRec want = Entry(d.firstObj, d.pathLevel, d.pathIdx, d.bin, d.root);
  EXPECT_EQ(std::memcmp(&v, &want, sizeof(v)), 0);
  EXPECT_STREQ(c, d.rest);
}

INSTANTIATE_TEST_SUITE_P(CdStrPairRec, StrPairDecode,
                         ::testing::Values(Decodes{"AFullEntryLeavesTheRest", "2,7,3,view_bin,view_root,11,", 2, 7, 3,
                                                   "view_bin", "view_root", "11,"},
                                           Decodes{"ZerosAndEmptyNames", "0,0,0,,,", 0, 0, 0, "", "", ""},
                                           // Fields past the end read as 0 and empty.
                                           Decodes{"FieldsPastTheEnd", "4,5", 4, 5, 0, "", "", ""}),
                         [](const ::testing::TestParamInfo<Decodes>& info) { return std::string(info.param.name); });

// Of the 300 characters 255 are kept, leaving the field's last byte for the terminator. The other
// 45 must be skipped up to the comma, or they would be read as the root name.
TEST(StrPairRec, ALongNameIsCutToItsField) {
  JsCdVuRec v{};
  const std::string text = "1,2,3," + std::string(300, 'n') + ",r,";
  const char* c = text.c_str();
  EXPECT_EQ(CdStrPairRecDecode(&c, &v), 0);
  EXPECT_EQ(std::string(v.binName), std::string(255, 'n'));
  EXPECT_STREQ(v.rootName, "r");
}

TEST(StrPairRec, WhatIsWrittenReadsBackTheSame) {
  const JsCdVuRec in = Entry(-4, 2, 6, "some_bin", "some_root");
  char text[64] = "";
  ASSERT_EQ(CdStrPairRecFormat(text, sizeof(text), &in), 0);
  JsCdVuRec out{};
  const char* c = text;
  EXPECT_EQ(CdStrPairRecDecode(&c, &out), 0);
  EXPECT_EQ(std::memcmp(&in, &out, sizeof(in)), 0);
  EXPECT_STREQ(c, "");
}

}  // namespace

namespace {

TEST(StrPairRec, AMalformedNumberIsRefusedAndTheEntryCleared) {
  // Each text spoils one number in its own way: no digits, a fraction, a value too large for an
  // int, and a letter after the digits.
  const char* texts[] = {"x,7,3,bin,root,rest", "2,7.5,3,bin,root,rest", "2,7,99999999999,bin,root,rest",
                         "2,7,3z,bin,root,rest"};
  for (const char* t : texts) {
    JsCdVuRec v = Entry(9, 9, 9, "old_bin", "old_root");
    const char* c = t;
    // The log is emptied for each text so that the count below belongs to this refusal alone.
    JkErrTestClear();
    EXPECT_EQ(CdStrPairRecDecode(&c, &v), 1) << t;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << t;
    const JsCdVuRec zero{};
    EXPECT_EQ(std::memcmp(&v, &zero, sizeof(v)), 0) << t;
    // The cursor is past the five fields, as after a good entry.
    EXPECT_STREQ(c, "rest") << t;
  }
}

// The fields of a named record, as a test writes them.
std::string NamePairText(const char* name, const char* name2, int value, int number, const std::vector<int>& list) {
  // The count is taken from the list, so this helper cannot write one that disagrees with it;
  // texts with a bad count are spelled out by hand. The list {4, -5, 6} ends the text with
  // 3,4,-5,6,.
  std::string s = std::string(name) + "," + name2 + "," + std::to_string(value) + "," + std::to_string(number) + "," +
                  std::to_string(list.size()) + ",";
  for (int v : list) s += std::to_string(v) + ",";
  return s;
}

TEST(NamePairList, ReadsEachFieldInItsOrder) {
  JsCdNamePairList r{};
  // A nonzero fill makes any byte the reader fails to clear show up in the checks below.
  std::memset(&r, 0x5A, sizeof(r));
  const std::string text = NamePairText("first", "second", -300, 77, {4, -5, 6}) + "next,";
  const char* c = text.c_str();
  ASSERT_EQ(CdNamePairListDecode(&c, &r), 0);
  EXPECT_STREQ(r.name, "first");
  EXPECT_STREQ(r.name2, "second");
  EXPECT_EQ(r.value, -300);
  EXPECT_EQ(r.number, 77);
  EXPECT_EQ(r.count, 3);
  // Four entries are compared though the count is 3; the fourth must be zero.
  EXPECT_EQ(std::vector<int>(r.list, r.list + 4), (std::vector<int>{4, -5, 6, 0}));
  EXPECT_STREQ(c, "next,");
  // Everything else was cleared: the bytes after each name and the list's tail.
  EXPECT_EQ(r.name[255], 0);
  EXPECT_EQ(r.name2[6], 0);
  EXPECT_EQ(r.list[kCdNamePairListMax - 1], 0);
}

TEST(NamePairList, NamesAreCutAndAFullListFits) {
  JsCdNamePairList r{};
  std::vector<int> full(kCdNamePairListMax);
  for (int i = 0; i < kCdNamePairListMax; ++i) full[static_cast<size_t>(i)] = i * 3;
  const std::string text = NamePairText(std::string(40, 'a').c_str(), "b", 32767, -1, full);
  const char* c = text.c_str();
  ASSERT_EQ(CdNamePairListDecode(&c, &r), 0);
  EXPECT_EQ(std::string(r.name), std::string(kCdNamePairNameBytes, 'a'));
  // This is the largest value accepted; 32768 is among the refused cases below.
  EXPECT_EQ(r.value, 32767);
  EXPECT_EQ(r.count, kCdNamePairListMax);
  EXPECT_EQ(r.list[kCdNamePairListMax - 1], (kCdNamePairListMax - 1) * 3);
  EXPECT_STREQ(c, "");
  // Fields past the end read as 0 and empty.
  const char* shortText = "n,m,5";
  // The record still holds the full list from the first read, so a count of 0 also shows that
  // nothing carries over.
  ASSERT_EQ(CdNamePairListDecode(&shortText, &r), 0);
  EXPECT_STREQ(r.name2, "m");
  EXPECT_EQ(r.value, 5);
  EXPECT_EQ(r.count, 0);
}

TEST(NamePairList, AMalformedFieldOrACountPastItsRoomIsRefused) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a negative count", "a,b,1,2,-1,"},
      {"a count past the room", "a,b,1,2," + std::to_string(kCdNamePairListMax + 1) + "," + std::string(600, '1')},
      {"a huge count", "a,b,1,2,2147483647,1,2,"},
      {"a value past 16 bits", "a,b,32768,2,0,"},
      {"a malformed integer", "a,b,1,two,0,"},
      {"a malformed list entry", "a,b,1,2,2,5,x,"},
  };
  // Unlike the entry reader's test, this one does not check where the cursor stands after a
  // refusal.
  for (const auto& c : cases) {
    JsCdNamePairList r{};
    std::memset(&r, 0x5A, sizeof(r));
    const char* cur = c.text.c_str();
    JkErrTestClear();
    EXPECT_EQ(CdNamePairListDecode(&cur, &r), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
    const JsCdNamePairList zero{};
    // In the last case the names, the numbers and the list entry 5 come before the bad x, so a
    // refusal must also wipe what was already read.
    EXPECT_EQ(std::memcmp(&r, &zero, sizeof(r)), 0) << c.what;
  }
  JsCdNamePairList r{};
  const char* t = "a,";
  JkErrTestClear();
  EXPECT_EQ(CdNamePairListDecode(nullptr, &r), 1);
  EXPECT_EQ(CdNamePairListDecode(&t, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
  // A missing record leaves the caller's cursor where it was.
  EXPECT_STREQ(t, "a,");
}

// The setter returns the new value, and 3 comes back as 3 rather than being reduced to 1. The flag
// outlives each call, so the test ends by setting it back to 0, the value it expects at its start.
TEST(AnimFlag, KeepsWhatItIsSetTo) {
  EXPECT_EQ(CdAnimIsPlaying(), 0);
  EXPECT_EQ(CdAnimSetPlaying(3), 3);
  EXPECT_EQ(CdAnimIsPlaying(), 3);
  EXPECT_EQ(CdAnimSetPlaying(0), 0);
  EXPECT_EQ(CdAnimIsPlaying(), 0);
}

}  // namespace
