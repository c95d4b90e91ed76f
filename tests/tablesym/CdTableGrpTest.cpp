// The bill-of-materials grouping text: written from a format, read back
// into one, and kept by the table's format operations.
#include <cstring>
#include <string>

#include "DbLogged.h"
#include "TableFixture.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "tablesym/CdTableGrp.h"

namespace {

class GrpTest : public TableTest {
 protected:
  void TearDown() override {
    JkListDel(&fmt.groups);
    TableTest::TearDown();
  }
  void Entry(const char* name, int first, int second, const char* text) {
    if (!fmt.groups) JkListMk(2, static_cast<int>(sizeof(JsCdBomGrp)), 1, 5, 0, &fmt.groups);
    JsCdBomGrp e{};
    e.first = first;
    e.second = second;
    std::strncpy(e.name, name, sizeof e.name - 1);
    std::strncpy(e.text, text, sizeof e.text - 1);
    JkListSet(fmt.groups, fmt.groups->count, &e);
  }
  // The text written for fmt, "<refused>" when the writer fails.
  std::string Written() {
    int field = 77;
    if (CdTableGrpTextWrite(&fmt, &field) != 0) return field == 77 ? "<refused>" : "<changed>";
    return field == -1 ? "<none>" : Text(field);
  }
  // fmt read from a text object of text.
  void Read(const char* text) {
    int idx = -1;
    ASSERT_EQ(OmStringCreate(text, kCdClsTable, &idx), 0);
    JkListDel(&fmt.groups);
    fmt.stdGroup = fmt.purGroup = 99;
    ASSERT_EQ(CdTableGrpTextRead(idx, &fmt), 0);
  }
  const JsCdBomGrp& At(int i) { return static_cast<const JsCdBomGrp*>(fmt.groups->data)[i]; }
  JsCdTblFmt fmt{};
};

TEST_F(GrpTest, TheTextListsTheNumbersAndTheEntries) {
  fmt.stdGroup = 2;
  fmt.purGroup = -1;
  Entry("Bolt", 1, 0, "M6");
  EXPECT_EQ(Written(), "1,standard parts,2,Bolt,1,0,M6,");
  fmt.purGroup = 5;
  Entry("Nut", -3, 8, "");
  EXPECT_EQ(Written(), "1,standard parts,2,purchased parts,5,Bolt,1,0,M6,Nut,-3,8,,");
  JkListDel(&fmt.groups);
  fmt.stdGroup = fmt.purGroup = -1;
  EXPECT_EQ(Written(), "<none>");  // nothing to write: no object
}

TEST_F(GrpTest, ReadingGivesTheNumbersAndTheEntries) {
  Read("1,purchased parts,3,Nut,4,5,x,");
  EXPECT_EQ(fmt.stdGroup, -1);
  EXPECT_EQ(fmt.purGroup, 3);
  ASSERT_NE(fmt.groups, nullptr);
  ASSERT_EQ(fmt.groups->count, 1);
  EXPECT_STREQ(At(0).name, "Nut");
  EXPECT_EQ(At(0).first, 4);
  EXPECT_EQ(At(0).second, 5);
  EXPECT_STREQ(At(0).text, "x");

  Read("1,standard parts,0,");
  EXPECT_EQ(fmt.stdGroup, 0);
  EXPECT_EQ(fmt.purGroup, -1);
  EXPECT_EQ(fmt.groups, nullptr);

  Read("1,standard parts,2,Bolt,1,0,M6,Washer,2,2,");  // the last entry lacks its text
  ASSERT_EQ(fmt.groups->count, 1);
  EXPECT_STREQ(At(0).name, "Bolt");

  fmt.stdGroup = fmt.purGroup = 7;
  ASSERT_EQ(CdTableGrpTextRead(-1, &fmt), 0);  // no text
  EXPECT_EQ(fmt.stdGroup, -1);
  EXPECT_EQ(fmt.purGroup, -1);
}

TEST_F(GrpTest, WhatWouldNotReadBackIsRefused) {
  fmt.stdGroup = 1;
  fmt.purGroup = -1;
  Entry("a,b", 1, 1, "t");
  EXPECT_EQ(Written(), "<refused>");
  JkListDel(&fmt.groups);
  Entry("name", 1, 1, "x,y");
  EXPECT_EQ(Written(), "<refused>");
  JkListDel(&fmt.groups);
  // The longest entry is a piece of 164 bytes; twelve fit, a thirteenth
  // makes a text over 2048 bytes.
  for (int i = 0; i < 12; ++i) Entry(std::string(31, 'n').c_str(), 1, 1, std::string(127, 't').c_str());
  EXPECT_EQ(Written().size(), 2u + 17u + 12u * 164u);
  JkListDel(&fmt.groups);
  for (int i = 0; i < 13; ++i) Entry(std::string(31, 'n').c_str(), 1, 1, std::string(127, 't').c_str());
  EXPECT_EQ(Written(), "<refused>");
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
}

TEST_F(GrpTest, TheTableKeepsItsGroupingText) {
  fmt.stdGroup = 4;
  fmt.purGroup = -1;
  Entry("Pin", 0, 1, "D3");
  JsObjHandle h = Make(Bare(kCdTableBom, 1, 1), fmt);
  const int first = T(h)->grpText;
  EXPECT_EQ(Text(first), "1,standard parts,4,Pin,0,1,D3,");
  JsCdTblFmt got{};
  ASSERT_EQ(CdTableFmtGet(&h, &got), 0);
  EXPECT_EQ(got.stdGroup, 4);
  EXPECT_EQ(got.purGroup, -1);
  ASSERT_NE(got.groups, nullptr);
  EXPECT_EQ(got.groups->count, 1);
  CdTableFmtFree(&got);

  // A grouping that cannot be written keeps the old text.
  JkListDel(&fmt.groups);
  Entry("x,y", 0, 0, "z");
  EXPECT_EQ(CdTableFmtSet(&fmt, &h), 1);
  EXPECT_EQ(T(h)->grpText, first);
  EXPECT_EQ(Text(first), "1,standard parts,4,Pin,0,1,D3,");
  // A good one replaces it.
  JkListDel(&fmt.groups);
  fmt.purGroup = 6;
  ASSERT_EQ(CdTableFmtSet(&fmt, &h), 0);
  EXPECT_FALSE(Alive(first));
  EXPECT_EQ(Text(T(h)->grpText), "1,standard parts,4,purchased parts,6,");
  // Another kind has no grouping text.
  JsObjHandle user = Make(Bare(kCdTableUser, 1, 1), fmt);
  EXPECT_EQ(T(user)->grpText, -1);
}

TEST_F(GrpTest, SettingTheFormatReplacesTextsAndKeepsTheOldOnesGone) {
  fmt.stdGroup = fmt.purGroup = -1;
  fmt.text1 = const_cast<char*>("a");
  fmt.text3 = const_cast<char*>("c");
  JsObjHandle user = Make(Bare(kCdTableUser, 1, 1), fmt);
  const int old1 = T(user)->text1;
  const int old3 = T(user)->text3;
  JsCdTblFmt next{};
  next.text1 = const_cast<char*>("A");
  next.text3 = const_cast<char*>("C");  // text 3 only for a bill of materials
  next.showShell = 1;
  next.stdGroup = next.purGroup = -1;
  next.fmtCount = 5;
  ASSERT_EQ(CdTableFmtSet(&next, &user), 0);
  EXPECT_EQ(Text(T(user)->text1), "A");
  EXPECT_FALSE(Alive(old1));
  EXPECT_EQ(T(user)->text3, old3);
  EXPECT_EQ(T(user)->flags, 0);
  EXPECT_EQ(T(user)->fmtCount, 5);
  JsObjHandle cell{HoleCallout(), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdTableFmtSet(&next, &cell), 1);
}

}  // namespace
