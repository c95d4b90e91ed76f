// Carrying a rename through link names, texts and expressions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdObjVar.h"
#include "access/CdRename.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "om/OmArray.h"

using namespace access_test;

namespace {

// Checks how a pair of old and new names is carried through link-name strings, plain texts and
// expressions, and how the replacements are counted in the rename record. The link names belong to
// an object of this class, whose method 27 handler reads and writes the index of its string. Tests
// build a part, apply a record and compare text, counts and string index. The last tests cover the
// truncating substitution and the growing text buffer.
constexpr int kLinkCls = 487;  // variable 86 (method 27): the link-names string object

// A negative variable code reads the string index out of the record and the positive code writes
// it. Other codes are answered by setting the code to 0 while still returning 0.
int Link27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  auto* rec = static_cast<int32_t*>(h->obj->record);
  if (*code == -kCdVarLinkNames) {
    std::memcpy(reinterpret_cast<void*>(m->arg2), rec, sizeof(int32_t));
    return 0;
  }
  if (*code == kCdVarLinkNames) {
    if (OmDocObjTouch(JgOm, nullptr, h) != 0) return 1;
    std::memcpy(rec, reinterpret_cast<const void*>(m->arg2), sizeof(int32_t));
    return 0;
  }
  *code = 0;
  return 0;
}

// Builds a record of two name pairs. The value initialisation leaves both counters at 0, which the
// count checks rely on.
CdRenameRec Rec(const char* o1, const char* n1, const char* o2, const char* n2, int mode = 0) {
  CdRenameRec r{};
  r.mode = mode;
  std::strcpy(r.old1, o1);
  std::strcpy(r.new1, n1);
  std::strcpy(r.old2, o2);
  std::strcpy(r.new2, n2);
  return r;
}

class CdRename : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kLinkCls, 27, Link27);
  }
  void TearDown() override {
    OmMethodSet(kLinkCls, 27, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  // A part whose link names are text; its handle.
  JsObjHandle Part(const char* text) {
    // The object's record is this one string index, and -1 stands for a part without link names.
    int32_t s = -1;
    if (text) {
      EXPECT_EQ(OmStringCreate(text, 0, &s), 0);
    }
    JsOmAddHead head = TestAddHead(&s, sizeof(s), OmClassWord(static_cast<uint16_t>(kLinkCls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  std::string Links(JsObjHandle* part, int32_t* index = nullptr) {
    int32_t s = -1;
    EXPECT_EQ(CdObjVarGet(part, kCdVarLinkNames, &s), 0);
    if (index) *index = s;
    char* copy = nullptr;
    if (OmBinStringInqStringMem(nullptr, s, &copy) != 0) return "<none>";
    std::string t(copy);
    JkMemFree(&copy);
    return t;
  }
};

}  // namespace

TEST_F(CdRename, LinkNamesFollowBothPairs) {
  // The 2 announces two names, and only those are renamed. Pair one turns a.prt into c.prt; pair
  // two gives just the stem, so b.prt becomes d.prt and keeps its extension. The blank line is
  // dropped, and the a.prt in the tail stays.
  JsObjHandle p = Part("head\n2\na.prt\n\nb.prt\n1\ntail a.prt\n");
  int32_t before = -1;
  Links(&p, &before);
  CdRenameRec r = Rec("a.prt", "c.prt", "b", "d", 1);  // the mode is not consulted here
  ASSERT_EQ(CdLinkModNames(&p, &r), 0);
  int32_t after = -1;
  EXPECT_EQ(Links(&p, &after), "head\n2\nc.prt\nd.prt\n1\ntail a.prt\n");
  EXPECT_NE(after, before);
  EXPECT_EQ(r.count1, 1);
  EXPECT_EQ(r.count2, 1);
  char* gone = nullptr;
  // The text was stored as a new string and the old one released, so its index no longer resolves.
  EXPECT_EQ(OmBinStringInqStringMem(nullptr, before, &gone), 1);
}

TEST_F(CdRename, LinkNamesStayWhenNothingApplies) {
  struct Case {
    const char* text;
    CdRenameRec rec;
  } cases[] = {
      {"head\n3\na.prt\n1\nx\n", Rec("a.prt", "c.prt", "", "")},  // counts beyond the lines
      {"head\n1\na.prt\n0\n", Rec("a.prt", "a.prt", "", "")},     // old and new the same
      {"head\n1\na.prt\n0\n", Rec("", "c", "zz", "c")},           // no pair applies
  };
  for (Case& c : cases) {
    JsObjHandle p = Part(c.text);
    int32_t before = -1;
    Links(&p, &before);
    ASSERT_EQ(CdLinkModNames(&p, &c.rec), 0) << c.text;
    int32_t after = -1;
    EXPECT_EQ(Links(&p, &after), c.text);
    // The same index means the string was not even rewritten with equal text.
    EXPECT_EQ(after, before);
    EXPECT_EQ(c.rec.count1, 0);
    EXPECT_EQ(c.rec.count2, 0);
  }
  JsObjHandle none = Part(nullptr);
  CdRenameRec r = Rec("a", "b", "", "");
  EXPECT_EQ(CdLinkModNames(&none, &r), 0);
  EXPECT_EQ(CdLinkModNames(nullptr, &r), 1);
}

TEST_F(CdRename, TextSubstitutionRewritesOrOnlyCounts) {
  const int obj = Add(kBareCls);
  JsObjHandle h{obj, nullptr, 0};
  char text[32] = "see Part1_d0 and Part1_d1";
  CdRenameRec r = Rec("x", "y", "Part1", "Part22", 1);
  ASSERT_EQ(CdStrSubTouch1(&h, text, sizeof(text), &r, "_"), 0);
  EXPECT_STREQ(text, "see Part1_d0 and Part1_d1");
  // Mode 1 leaves the text alone but counts. Part1 occurs twice and the count is 1, so it counts
  // texts and not occurrences; the call with mode 0 then raises it to 2.
  EXPECT_EQ(r.count2, 1);
  r.mode = 0;
  ASSERT_EQ(CdStrSubTouch1(&h, text, 24, &r, "_"), 0);
  EXPECT_STREQ(text, "see Part22_d0 and Part2");  // cut to size - 1 bytes
  EXPECT_EQ(r.count2, 2);
  ASSERT_EQ(CdStrSubTouch2(&h, text, sizeof(text), &r, nullptr), 0);  // "x" does not occur
  EXPECT_EQ(r.count1, 0);
  std::strcpy(r.old1, "see");
  // This form replaces old1 and counts in count1, where the CdStrSubTouch1 calls above replaced
  // old2 and counted in count2.
  ASSERT_EQ(CdStrSubTouch2(&h, text, sizeof(text), &r, nullptr), 0);
  EXPECT_STREQ(text, "y Part22_d0 and Part2");
  EXPECT_EQ(r.count1, 1);
  std::strcpy(r.old2, "Part2");
  EXPECT_EQ(CdStrSubTouch1(&h, text, 2000, &r, nullptr), 1);
}

TEST_F(CdRename, VariableReferencesQualifiedByTheOldName) {
  const int obj = Add(kBareCls);
  JsObjHandle h{obj, nullptr, 0};
  char text[128] = "Part1_d0 + Part1_x_y * Part12_d0 + Other:Part1_d0";
  CdRenameRec r = Rec("", "", "Part1", "P2");
  ASSERT_EQ(CdParseVarReplaceObj(&h, text, sizeof(text), &r, "_"), 0);
  // Only the first reference changes. Part1_x_y has a second separator after the name, Part12 is a
  // longer name, and the last one is qualified by Other.
  EXPECT_STREQ(text, "P2_d0 + Part1_x_y * Part12_d0 + Other:Part1_d0");
  EXPECT_EQ(r.count2, 1);
  EXPECT_EQ(CdParseVarReplaceObj(&h, text, sizeof(text), &r, nullptr), 1);
}

TEST_F(CdRename, TruncatedSubstitution) {
  char text[8] = "abcabc";
  ASSERT_EQ(CdStrSubTrunc("b", "xyz", text, sizeof(text)), 0);
  // The full result axyzcaxyzc has 10 characters; 7 of them fit in the 8 bytes beside the
  // terminator.
  EXPECT_STREQ(text, "axyzcax");
  const int saved = JgFtrVersion;
  JgFtrVersion = 1300;
  char old[8] = "abc";
  ASSERT_EQ(CdStrSubTrunc("a", "12345678", old, sizeof(old)), 0);
  EXPECT_STREQ(old, "1234567");
  JgFtrVersion = saved;
  EXPECT_EQ(CdStrSubTrunc("a", "b", old, 0), 1);
}

TEST_F(CdRename, TheAccumulatorGrowsByItsStep) {
  CdTextAcc acc{4, 0, 0, nullptr};
  ASSERT_EQ(CdTextAccAppend(&acc, "ab"), 0);
  EXPECT_EQ(acc.cap, 4);
  EXPECT_EQ(acc.len, 3);
  ASSERT_EQ(CdTextAccAppend(&acc, "cd"), 0);
  // len includes the terminator, so "ab" gives 3 and "abcd" gives 5. That exceeds the capacity of
  // 4, which becomes 9, the needed 5 plus the step of 4.
  EXPECT_EQ(acc.len, 5);
  EXPECT_EQ(acc.cap, 9);
  EXPECT_STREQ(acc.text, "abcd");
  ASSERT_EQ(CdTextAccAppend(&acc, ""), 0);
  EXPECT_STREQ(acc.text, "abcd");
  // The buffer belongs to the caller, who frees it.
  JkMemFree(&acc.text);
  EXPECT_EQ(CdTextAccAppend(&acc, nullptr), 1);
}
