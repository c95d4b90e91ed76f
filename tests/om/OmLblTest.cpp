// Topological labels: copies, in-place access, appending, comparing, undo.
#include <gtest/gtest.h>

#include <vector>

#include "OmCoreFixture.h"
#include "om/OmLbl.h"
#include "om/OmUndo.h"

using namespace omcore;

namespace {
// Stops before the terminating 0, so labels can be compared by value. A null label and one holding
// only the terminator both give an empty vector, which is why the tests below check the pointer
// itself when they mean "no label".
std::vector<int> Words(const int* l) {
  std::vector<int> v;
  if (!l) return v;
  for (int i = 0; l[i] != 0; ++i) v.push_back(l[i]);
  return v;
}
}  // namespace

TEST_F(OmCoreTest, LabelsAreCopiedInAndOutAndReadInPlace) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(OmLblExists(&h), 0);
  EXPECT_EQ(OmLblPtr(&h), nullptr);
  // Starts as some non-null address, so the null expected below can only have been written by
  // OmLblGet.
  int* got = reinterpret_cast<int*>(&h);
  int len = -1;
  ASSERT_EQ(OmLblGet(&h, &got, &len), 0);  // no label: null, 0
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(len, 0);

  int lbl[] = {12, -78, 3, 0};
  ASSERT_EQ(OmLblSet(&h, lbl), 0);
  lbl[0] = 99;  // the object keeps its own copy
  EXPECT_EQ(OmLblExists(&h), 1);
  EXPECT_EQ(Words(OmLblPtr(&h)), (std::vector<int>{12, -78, 3}));
  EXPECT_EQ(OmLblPtrIdx(a), OmLblPtr(&h));
  EXPECT_EQ(OmLblPtrIdx(a + 500), nullptr);
  ASSERT_EQ(OmLblGet(&h, &got, &len), 0);
  EXPECT_EQ(len, 4);  // the terminator counted
  EXPECT_EQ(Words(got), (std::vector<int>{12, -78, 3}));
  // The words from OmLblGet are a separate copy that the caller frees; those from OmLblPtr stay
  // with the object and are not freed here.
  EXPECT_NE(got, OmLblPtr(&h));
  JkMemFree(&got);
  const int* p = OmLblPtr(static_cast<const int*>(lbl));
  EXPECT_EQ(p, lbl);  // the label form is the label itself

  int more[] = {7, 8, 0, 9};
  // Four words are offered, but the 0 in third place ends them: 7 and 8 follow the 3, and the 9 is
  // not taken.
  ASSERT_EQ(OmLblAppend(&h, 4, more), 0);  // a 0 ends the words appended
  EXPECT_EQ(Words(OmLblPtr(&h)), (std::vector<int>{12, -78, 3, 7, 8}));
  // A count of 0 succeeds even with null words, while a negative count is refused.
  ASSERT_EQ(OmLblAppend(&h, 0, nullptr), 0);
  EXPECT_EQ(OmLblAppend(&h, -1, more), 1);
  ASSERT_EQ(OmLblDel(&h), 0);
  EXPECT_EQ(OmLblExists(&h), 0);
  EXPECT_EQ(OmLblPtr(&h), nullptr);
  ASSERT_EQ(OmLblDel(&h), 0);              // nothing to delete
  ASSERT_EQ(OmLblAppend(&h, 2, more), 0);  // appending to no label starts one
  EXPECT_EQ(Words(OmLblPtr(&h)), (std::vector<int>{7, 8}));

  // "No label" as a marker word is not a label.
  int none[] = {-1, 0};
  // The object holds {7, 8} at this point, so setting the marker label also has to remove the
  // label already there.
  ASSERT_EQ(OmLblSet(&h, none), 0);
  EXPECT_EQ(OmLblExists(&h), 0);
  ASSERT_EQ(OmLblSet(&h, nullptr), 0);
  EXPECT_EQ(OmLblPtr(&h), nullptr);

  JsObjHandle gone{a + 500, nullptr, 0};
  EXPECT_EQ(OmLblGet(&gone, &got, &len), 1);
  EXPECT_EQ(OmLblSet(&gone, lbl), 1);
  EXPECT_EQ(OmLblAppend(&gone, 1, more), 1);
  EXPECT_EQ(OmLblDel(&gone), 1);
  // The other calls on the missing object return 1 as a failure; here the result is an answer, so
  // a missing object gives 0, as one without a label does.
  EXPECT_EQ(OmLblExists(&gone), 0);
  EXPECT_TRUE(Logged(kOmErrNoObject));
}

TEST(OmLbl, LengthsAndComparisons) {
  const int a[] = {1, 2, 3, 0};
  const int b[] = {1, 2, 3, 0};
  const int shorter[] = {1, 2, 0};
  const int bigger[] = {1, 5, 0};
  const int marker[] = {1, -181, 3, 0};
  const int empty[] = {0};
  EXPECT_EQ(OmLblLen(a), 4);
  EXPECT_EQ(OmLblLen(empty), 1);
  EXPECT_EQ(OmLblLen(nullptr), 0);
  // The first differing word decides, as a signed number: {1, 5} is above {1, 2, 3} because 5 > 2,
  // and -181 sorts below 2. Length counts only when one label begins the other, and null equals an
  // empty label.
  struct Case {
    const int* x;
    const int* y;
    int cmp;
  } cases[] = {
      {a, b, 0},      {a, shorter, 1},     {shorter, a, -1}, {a, bigger, -1}, {bigger, a, 1},
      {a, marker, 1}, {empty, nullptr, 0}, {nullptr, a, -1}, {a, nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << OmLblLen(c.x) << " vs " << OmLblLen(c.y));
    int got = OmLblCmp(c.x, c.y);
    // Only the sign of the result is compared, so OmLblCmp may return a difference of any size.
    EXPECT_EQ((got > 0) - (got < 0), c.cmp);
    EXPECT_EQ(OmLblSame(c.x, c.y), c.cmp == 0 ? 1 : 0);
  }
}

TEST_F(OmCoreTest, LabelChangesAreRolledBack) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  int lbl[] = {4, 5, 0};
  // Set before undo is turned on, so {4, 5} is the state that both rollbacks must come back to.
  ASSERT_EQ(OmLblSet(&h, lbl), 0);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int pos = OmXnOpCnt();
  // There is no terminator here: the count of 1 alone keeps OmLblAppend from reading past the
  // array.
  int more[] = {6};
  ASSERT_EQ(OmLblAppend(&h, 1, more), 0);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Words(OmLblPtr(&h)), (std::vector<int>{4, 5}));
  ASSERT_EQ(OmXnStart(0), 0);
  pos = OmXnOpCnt();
  ASSERT_EQ(OmLblDel(&h), 0);
  ASSERT_EQ(OmXnUndoTo(pos), 0);
  EXPECT_EQ(Words(OmLblPtr(&h)), (std::vector<int>{4, 5}));
}

TEST(OmLblCheckTest, PlainWordsMarkersAndPositionsOutside) {
  // Position 4 is the terminator and already counts as outside. Position 9 lies beyond the array,
  // so OmLblCheck has to meet the 0 before it reads there.
  const int lbl[] = {-183, 4, -1, 7, 0};
  struct Case {
    const int* label;
    int pos, answer;
  } cases[] = {
      {lbl, 0, kOmLblCheckMarker},   {lbl, 1, 0},
      {lbl, 2, kOmLblCheckMarker},   {lbl, 3, 0},
      {lbl, 4, kOmLblCheckOutside},  {lbl, 9, kOmLblCheckOutside},
      {lbl, -1, kOmLblCheckOutside}, {nullptr, 0, kOmLblCheckOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    EXPECT_EQ(OmLblCheck(c.label, c.pos), c.answer);
  }
}
