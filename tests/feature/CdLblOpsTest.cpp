// The face labels of a topology table: new, moved on, changed, split,
// merged and compound labels, and what a failure leaves.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "access/CdTargName.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/CdLblOps.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

using W = std::vector<int>;

// A cube table whose faces start unlabelled, with JgFtrIndex set to 5, which is why the labels
// made here carry feature 5. Tests write a label with Set, run one operation and read the face
// back with Words. Both globals are put back in TearDown so that other tests do not see the values
// used here.
class LblOps : public TableTest {
 protected:
  void SetUp() override {
    savedFtr = JgFtrIndex;
    savedMethod = JgLblMethod;
    JgFtrIndex = 5;
    JgLblMethod = 0;
    c = MakeCube(t.get());
    // The cube's faces start without labels.
    for (int f : c.face) ASSERT_EQ(CdLblFaceModLbl(t.get(), c.shell, f, nullptr), 0);
    // Empties the error log after the set-up, so the counts in a test cover only its own calls.
    JkErrTestClear();
  }
  void TearDown() override {
    JgFtrIndex = savedFtr;
    JgLblMethod = savedMethod;
    TableTest::TearDown();
  }
  // Looks the face up in the table on each call, so no face pointer is kept across an operation
  // that may change the table.
  JsFace* Face(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[f]); }
  // Leaves out the closing 0, and gives an empty list for a face with no label, which the tests
  // compare with W{}.
  W Words(int f) {
    const int32_t* l = Face(f)->label;
    W out;
    for (; l && *l; ++l) out.push_back(*l);
    return out;
  }
  // The words go to the call as a bare pointer, so the list must end in 0, unlike the lists
  // compared with Words.
  void Set(int f, const W& l) { ASSERT_EQ(CdLblFaceModLbl(t.get(), c.shell, c.face[f], l.data()), 0); }
  Cube c;
  int savedFtr = 0;
  uint8_t savedMethod = 0;
};

TEST_F(LblOps, ANewFaceLabelFromTheKernelsArguments) {
  const W block = {kLblFace, 3, 2, kLblNone, 0};
  const W picked = {kLblLead, kLblFace, 3, 2, kLblNone, 9, 0};
  // With no block, the number becomes the position; without a number the second face gets 2, and a
  // number of 0 becomes kLblNone, since a 0 would end the label. With a block, a number wraps it
  // as a derived label, and without one the block is copied. From the picked label, the leading
  // kLblLead and the trailing 9 are dropped.
  const struct {
    const char* what;
    const int* label;
    bool withNumber;
    int number;
    W made;
  } cases[] = {
      {"no label, a number", nullptr, true, 7, {kLblFace, 5, 7, kLblNone}},
      {"no label, no number", nullptr, false, 0, {kLblFace, 5, 2, kLblNone}},
      {"no label, number 0", nullptr, true, 0, {kLblFace, 5, kLblNone, kLblNone}},
      {"a block and a number", block.data(), true, 4, {kLblDerived, kLblFace, 3, 2, kLblNone, 4, kLblNone}},
      {"a block alone", block.data(), false, 0, {kLblFace, 3, 2, kLblNone}},
      {"a picked label alone", picked.data(), false, 0, {kLblFace, 3, 2, kLblNone}},
  };
  // The rows share one face, so each call after the first also replaces the label left by the row
  // before.
  for (const auto& k : cases) {
    int number = k.number;
    EXPECT_EQ(CdLblFaceNew(t.get(), c.shell, c.face[1], k.label, k.withNumber ? &number : nullptr), 0) << k.what;
    EXPECT_EQ(Words(1), k.made) << k.what;
    EXPECT_EQ(number, k.number) << k.what;
  }
}

TEST_F(LblOps, ABadFaceOrAMalformedBlockChangesNothing) {
  Set(0, {kLblFace, 5, 1, kLblNone, 0});
  const W bad = {-2, 5, 0};
  EXPECT_EQ(CdLblFaceNew(t.get(), c.shell, c.face[0], bad.data(), nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  // The block is refused before the old label is given up, so the face keeps its words.
  EXPECT_EQ(Words(0), (W{kLblFace, 5, 1, kLblNone}));
  EXPECT_EQ(CdLblFaceNew(t.get(), c.shell, 40, nullptr, nullptr), 1);
  EXPECT_EQ(CdLblFaceNew(t.get(), 9, 0, nullptr, nullptr), 1);
  EXPECT_EQ(CdLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
}

TEST_F(LblOps, AnIncrementMovesTheCounterOn) {
  Set(0, {kLblFace, 5, 2, kLblNone, 0});
  EXPECT_EQ(CdLblFaceIncr(t.get(), c.shell, c.face[0], 3), 0);
  // A counter of kLblNone counts as 1, so a step of 3 gives 1 + 3 = 4, and the next step of 2
  // gives 6.
  EXPECT_EQ(Words(0), (W{kLblFace, 5, 2, 4}));
  EXPECT_EQ(CdLblFaceIncr(t.get(), c.shell, c.face[0], 2), 0);
  EXPECT_EQ(Words(0), (W{kLblFace, 5, 2, 6}));
  // A face without a label gets one whose counter is 1 + step.
  EXPECT_EQ(CdLblFaceIncr(t.get(), c.shell, c.face[2], 1), 0);
  EXPECT_EQ(Words(2), (W{kLblFace, 5, 3, 2}));
  // An edge label has no counter: refused, unchanged.
  Set(3, {kLblEdge, kLblNone, kLblNone, 1, 2, 0});
  EXPECT_EQ(CdLblFaceIncr(t.get(), c.shell, c.face[3], 1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(Words(3), (W{kLblEdge, kLblNone, kLblNone, 1, 2}));
}

TEST_F(LblOps, TheSplitPiecesNameTheSplitFaceAsParent) {
  Set(0, {kLblFace, 5, 1, kLblNone, 0});
  // The split face is itself the first piece. Its old label must outlast its own relabelling,
  // because the second piece needs the same words as its parent.
  const JsXRef2 pieces[2] = {{c.shell, c.face[0]}, {c.shell, c.face[4]}};
  ASSERT_EQ(CdLblFaceSplit(t.get(), c.shell, c.face[0], 2, pieces), 0);
  EXPECT_EQ(Words(0), (W{kLblDerived, kLblFace, 5, 1, kLblNone, 1, kLblNone}));
  EXPECT_EQ(Words(4), (W{kLblDerived, kLblFace, 5, 1, kLblNone, 2, kLblNone}));
  // A face without a label is split under a new label of its own.
  const JsXRef2 one[1] = {{c.shell, c.face[2]}};
  ASSERT_EQ(CdLblFaceSplit(t.get(), c.shell, c.face[2], 1, one), 0);
  EXPECT_EQ(Words(2), (W{kLblDerived, kLblFace, 5, 3, kLblNone, 1, kLblNone}));
  // A piece out of range: no face changes.
  Set(1, {kLblFace, 5, 2, kLblNone, 0});
  // The first piece is valid, yet it must stay unlabelled as well: a split labels all its pieces
  // or none.
  const JsXRef2 bad[2] = {{c.shell, c.face[3]}, {c.shell, 60}};
  EXPECT_EQ(CdLblFaceSplit(t.get(), c.shell, c.face[1], 2, bad), 1);
  EXPECT_EQ(Words(3), W{});
  EXPECT_EQ(Words(1), (W{kLblFace, 5, 2, kLblNone}));
}

TEST_F(LblOps, AMergedFaceTakesTheLeastSourceLabel) {
  Set(0, {kLblFace, 5, 3, kLblNone, 0});
  Set(1, {kLblFace, 5, 2, kLblNone, 0});
  // The third face has no label and is passed over; of the other two, position 2 sorts before 3,
  // so the second face's label is embedded.
  const JsXRef2 sources[3] = {{c.shell, c.face[0]}, {c.shell, c.face[1]}, {c.shell, c.face[2]}};
  int* label = nullptr;
  int flag = -1;
  ASSERT_EQ(CdLblFaceListMatch(t.get(), 1, 0, 0, 3, sources, &label, &flag), 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(W(label, label + 8), (W{kLblMerged, kLblFace, 5, 2, kLblNone, 3, kLblNone, 0}));
  EXPECT_EQ(flag, 0);
  // The caller owns the label it is given and has to free it.
  JkMemFree(&label);
  // No source with a label: none made, and the caller labels the face anew.
  const JsXRef2 bare[1] = {{c.shell, c.face[2]}};
  ASSERT_EQ(CdLblFaceListMatch(t.get(), 1, 0, 0, 1, bare, &label, &flag), 0);
  EXPECT_EQ(label, nullptr);
  EXPECT_EQ(flag, 1);
}

TEST_F(LblOps, ACompoundLabelOfTheEdgesWords) {
  int n = 3;
  // The 0 among the words is stored as kLblNone, because a 0 inside the label would end it. The
  // result has marker, feature, count, three words and the closing 0, seven in all.
  int words[3] = {11, 0, 13};
  int* made = nullptr;
  ASSERT_EQ(CdLblCompound(&n, words, &made, nullptr, nullptr, nullptr), 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(W(made, made + 7), (W{kLblCompound, 5, 3, 11, kLblNone, 13, 0}));
  JkMemFree(&made);
  n = 0;
  // A count of 0 is refused, in line with IsValidLbl, which rejects a compound of no words.
  EXPECT_EQ(CdLblCompound(&n, words, &made, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(CdLblCompound(nullptr, words, &made, nullptr, nullptr, nullptr), 1);
}

TEST_F(LblOps, RunningOutOfMemoryLeavesEveryLabel) {
  Set(0, {kLblFace, 5, 1, kLblNone, 0});
  Set(4, {kLblFace, 5, 9, kLblNone, 0});
  const JsXRef2 pieces[2] = {{c.shell, c.face[0]}, {c.shell, c.face[4]}};
  bool failed = false;
  // Moves the failing allocation one further on each pass until the split succeeds. Face 4 starts
  // with position 9 so that a piece label left behind by a failed pass would show.
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = CdLblFaceSplit(t.get(), c.shell, c.face[0], 2, pieces);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Words(0), (W{kLblFace, 5, 1, kLblNone})) << n;
    EXPECT_EQ(Words(4), (W{kLblFace, 5, 9, kLblNone})) << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(Words(4), (W{kLblDerived, kLblFace, 5, 1, kLblNone, 2, kLblNone}));
  failed = false;
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    // Set afresh on each pass, so every attempt asks for the same label.
    int number = 3;
    const int st = CdLblFaceNew(t.get(), c.shell, c.face[2], nullptr, &number);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Words(2), W{}) << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(Words(2), (W{kLblFace, 5, 3, kLblNone}));
}

}  // namespace

namespace {

TEST(LblEmbed, APieceOfAClipNamesItsSourceAsParent) {
  const int source[] = {kLblLead, kLblFace, 5, 2, kLblNone, 9, 0};
  int* label = nullptr;
  int len = 0;
  // The source's kLblLead and trailing 9 are left out, and 3 becomes the piece number. len counts
  // the closing 0 too, so it is 8 here.
  ASSERT_EQ(CdLblEmbed(source, 3, &label, &len), 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(std::vector<int>(label, label + len),
            (std::vector<int>{kLblDerived, kLblFace, 5, 2, kLblNone, 3, kLblNone, 0}));
  JkMemFree(&label);
  JkErrTestClear();
  const int bad[] = {-2, 0};
  // A malformed source is logged as kDbErrLblEval and a piece number of 0 as kDbErrBadArg. Either
  // way no label is handed out, and len goes from the earlier 8 to 0.
  EXPECT_EQ(CdLblEmbed(bad, 1, &label, &len), 1);
  EXPECT_EQ(CdLblEmbed(source, 0, &label, &len), 1);
  EXPECT_EQ(label, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrLblEval), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

}  // namespace
