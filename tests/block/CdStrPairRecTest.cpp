// The text form of a view entry: what the writer appends, what the reader
// takes back, and the texts either refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "block/CdStrPairRec.h"
#include "core/JkMsg.h"

namespace {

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
  char text[64] = "head,";
  EXPECT_EQ(CdStrPairRecFormat(text, sizeof(text), &GetParam().entry), 0);
  EXPECT_STREQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(CdStrPairRec, StrPairFormat,
                         ::testing::Values(Formats{"NumbersAndNames", Entry(3, 2, 7, "bin", "root"), "head,2,7,3,bin,root,"},
                                           Formats{"ZerosAndEmptyNames", Entry(0, 0, 0, "", ""), "head,0,0,0,,,"},
                                           Formats{"NegativeNumbersAndAnEmptyRoot", Entry(-1, 2, -5, "b", ""),
                                                   "head,2,-5,-1,b,,"}),
                         [](const ::testing::TestParamInfo<Formats>& info) { return std::string(info.param.name); });

TEST(StrPairRec, ANameFillingItsWholeFieldIsWrittenWhole) {
  JsCdVuRec v = Entry(1, 2, 3, "", "r");
  std::memset(v.binName, 'x', sizeof(v.binName));  // no terminator
  std::string text(1024, '\0');
  EXPECT_EQ(CdStrPairRecFormat(text.data(), static_cast<int>(text.size()), &v), 0);
  EXPECT_EQ(std::string(text.c_str()), "2,3,1," + std::string(256, 'x') + ",r,");
}

TEST(StrPairRec, ANameHoldingACommaIsRefused) {
  for (int which : {0, 1}) {
    JsCdVuRec v = Entry(1, 2, 3, which == 0 ? "a,b" : "bin", which == 1 ? "a,b" : "root");
    char text[64] = "";
    JkErrTestClear();
    EXPECT_EQ(CdStrPairRecFormat(text, sizeof(text), &v), 1) << which;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << which;
    EXPECT_EQ(std::strstr(text, "a,b"), nullptr) << which;
  }
}

TEST(StrPairRec, ACutTextFailsAtEachPiece) {
  const JsCdVuRec v = Entry(3, 2, 7, "bin", "root");
  const std::string whole = "2,7,3,bin,root,";
  // Every size short of the whole text and its terminator fails.
  for (int size = 1; size <= static_cast<int>(whole.size()); ++size) {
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
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 5);
  EXPECT_STREQ(c, "1,2,3,a,b,");
}

struct Decodes {
  const char* name;  // the case's name in the test list
  const char* text;
  int pathLevel, pathIdx, firstObj;
  const char* bin;
  const char* root;
  const char* rest;  // where the cursor is left
};

class StrPairDecode : public ::testing::TestWithParam<Decodes> {};

TEST_P(StrPairDecode, ClearsTheEntryAndReadsItBack) {
  const Decodes d = GetParam();
  JsCdVuRec v = Entry(9, 9, 9, "old_bin", "old_root");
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
