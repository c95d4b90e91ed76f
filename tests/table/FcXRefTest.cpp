// The face cross-reference table: recording splits, merges and moves with
// their flattening, the parent and child queries, the clean-up after
// deletions, the purge of merges, the dump text, and the reset after a
// write-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkStr.h"
#include "table/FcXRef.h"
#include "table/TopTabLife.h"

namespace {

using Refs = std::vector<JsXRef2>;

// X, B and D lie in shell 0 and Y in shell 1, so a move from X to Y crosses shells and has to
// change the outer list slot as well as the inner one.
constexpr JsXRef2 X{0, 1}, B{0, 2}, D{0, 3}, Y{1, 0};

// A fresh cross-reference table per test, freed and checked for leaks.
class FcXRefHist : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(JkFcXRefInit(&x), 0); }
  void TearDown() override {
    EXPECT_EQ(JkFcXRefFree(&x), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  void Split(JsXRef2 f, Refs pieces) {
    ASSERT_EQ(JkFcXRefSplit2(&x, &f, static_cast<int>(pieces.size()), pieces.data()), 0);
  }
  // The sources are taken by value because a merge may rewrite the array it is given; the caller's
  // faces stay as written. A test that wants to see the rewritten array calls JkFcXRefMerge
  // directly.
  void Merge(JsXRef2 t, Refs sources) {
    ASSERT_EQ(JkFcXRefMerge(&x, &t, static_cast<int>(sources.size()), sources.data()), 0);
  }
  // Read while the fixture is constructed, before SetUp allocates the table's lists, so TearDown
  // compares against a count without them.
  const long live = JkMemTestLiveBlocks();
  JsFcXRefTable x{};
};

// The lists are nested: the outer one is indexed by shell and holds inner lists, and the inner one
// is indexed by face and holds the records. A shell without an inner list and a face without a
// record both give nullptr.
template <class T>
const T* Find(JsListObj* outer, JsXRef2 f) {
  JsListObj* inner = nullptr;
  if (JkListGet(outer, f.a, &inner) != 0 || !inner) return nullptr;
  T* p = nullptr;
  return JkListGetPtr(inner, f.b, &p) == 0 ? p : nullptr;
}

// The split record's pieces, or {{-9, -9}} when there is no record.
Refs SplitOf(JsFcXRefTable& x, JsXRef2 root) {
  const JsFcXRefSplit* r = Find<JsFcXRefSplit>(x.split_fwd, root);
  if (!r) return {{-9, -9}};
  // These two checks run on every lookup that finds a record: the record must name the face it is
  // stored under, so a move has to rename it as well as relocate it.
  EXPECT_EQ(r->root, root);
  EXPECT_EQ(r->db_id, -1);
  return Refs(r->pieces, r->pieces + r->count);
}

// Works as SplitOf does. The impossible face keeps "no record" apart from a record with an empty
// source list, which would give an empty vector.
Refs MergeOf(JsFcXRefTable& x, JsXRef2 target) {
  const JsFcXRefMerge* r = Find<JsFcXRefMerge>(x.merge_fwd, target);
  if (!r) return {{-9, -9}};
  EXPECT_EQ(r->target, target);
  return Refs(r->sources, r->sources + r->count);
}

// The face a back pointer names, {-9, -9} when there is none.
JsXRef2 BackOf(JsListObj* outer, JsXRef2 f) {
  const JsFcXRefBack* b = Find<JsFcXRefBack>(outer, f);
  if (!b) return {-9, -9};
  EXPECT_EQ(b->face, f);
  return b->other;
}

// Must equal the literals the three helpers above return. The parent query has a different answer
// for "none", {-1, -1}.
constexpr JsXRef2 kNone{-9, -9};

TEST_F(FcXRefHist, SplitOfAFaceThatIsNoPieceRecordsItsPieces) {
  // A global that outlives the fixture, so it is cleared here to prove that this split is what
  // sets it to 1.
  JgXrefSplit = 0;
  Split(X, {X, B});
  EXPECT_EQ(SplitOf(x, X), (Refs{X, B}));
  EXPECT_EQ(BackOf(x.split_back, X), X);
  EXPECT_EQ(BackOf(x.split_back, B), X);
  EXPECT_EQ(JgXrefSplit, 1);
}

TEST_F(FcXRefHist, SplitOfAPieceIsFlattenedIntoTheRoot) {
  Split(X, {X, B});
  // B is already a piece of X, so its pieces join X's record: {X, B} becomes {X, B, D}. B is not
  // listed twice and gets no record of its own, and D points back to X rather than to B.
  Split(B, {B, D});
  EXPECT_EQ(SplitOf(x, X), (Refs{X, B, D}));
  EXPECT_EQ(SplitOf(x, B), Refs{kNone});
  EXPECT_EQ(BackOf(x.split_back, D), X);
  EXPECT_EQ(BackOf(x.split_back, B), X);
}

TEST_F(FcXRefHist, SplitByFaceIndicesNamesFacesOfTheSameShell) {
  const JsXRef2 f{2, 0};
  // Plain face numbers take their shell from the split face: 0 and 3 under {2, 0} become {2, 0}
  // and {2, 3}.
  const int faces[] = {0, 3};
  ASSERT_EQ(JkFcXRefSplit(&x, &f, 2, faces), 0);
  EXPECT_EQ(SplitOf(x, f), (Refs{{2, 0}, {2, 3}}));
  EXPECT_EQ(BackOf(x.split_back, {2, 3}), f);
}

TEST_F(FcXRefHist, MovingASplitRootCarriesItsRecordToTheNewFace) {
  Split(X, {X, B});
  Split(B, {B, D});
  JsXRef2 from = X;
  // X is both the root and one of its own pieces, so the move has to change the record's place,
  // its root, its first piece and the back pointers of B and D. The caller's from is left alone,
  // and no merge is recorded for the move.
  ASSERT_EQ(JkFcXRefMove(&x, &from, &Y), 0);
  EXPECT_EQ(from, X);
  EXPECT_EQ(SplitOf(x, X), Refs{kNone});
  EXPECT_EQ(SplitOf(x, Y), (Refs{Y, B, D}));
  for (JsXRef2 f : {Y, B, D}) EXPECT_EQ(BackOf(x.split_back, f), Y);
  EXPECT_EQ(BackOf(x.split_back, X), kNone);
  EXPECT_EQ(MergeOf(x, Y), Refs{kNone});
}

TEST_F(FcXRefHist, MovingAFaceWithoutHistoryRecordsNothing) {
  JsXRef2 from = X;
  ASSERT_EQ(JkFcXRefMove(&x, &from, &Y), 0);
  // The outer lists stay at count 0, so not even an empty inner list is made for either shell.
  EXPECT_EQ(x.merge_fwd->count, 0);
  EXPECT_EQ(x.merge_back->count, 0);
  EXPECT_EQ(x.split_fwd->count, 0);
}

TEST_F(FcXRefHist, RepeatedMergesIntoOneTargetListEachFaceOnce) {
  const JsXRef2 A{0, 0};
  Merge(A, {A, B});
  EXPECT_EQ(MergeOf(x, A), (Refs{A, B}));
  // A is named in both merges but stays listed once: {A, B} and {A, D} give {A, B, D}.
  Merge(A, {A, D});
  EXPECT_EQ(MergeOf(x, A), (Refs{A, B, D}));
  for (JsXRef2 f : {A, B, D}) EXPECT_EQ(BackOf(x.merge_back, f), A);
}

TEST_F(FcXRefHist, MergingATargetFoldsItsRecordIn) {
  const JsXRef2 A{0, 0}, C{0, 4};
  Merge(A, {A, B});
  Merge(C, {C, D});
  JsXRef2 src[] = {B, D};  // resolved in place to their targets
  const JsXRef2 T{0, 5};
  // B was already merged into A and D into C, so the sources become A and C, and their records are
  // joined in that order: {A, B} then {C, D}. Both old records go, which keeps the history one
  // level deep.
  ASSERT_EQ(JkFcXRefMerge(&x, &T, 2, src), 0);
  EXPECT_EQ(src[0], A);
  EXPECT_EQ(src[1], C);
  EXPECT_EQ(MergeOf(x, T), (Refs{A, B, C, D}));
  EXPECT_EQ(MergeOf(x, A), Refs{kNone});
  EXPECT_EQ(MergeOf(x, C), Refs{kNone});
  for (JsXRef2 f : {A, B, C, D}) EXPECT_EQ(BackOf(x.merge_back, f), T);
}

TEST_F(FcXRefHist, MovingAMergeTargetRenamesItInItsRecord) {
  const JsXRef2 A{0, 0};
  Merge(A, {A, B});
  // A is a target and also its own source. Both roles must follow the move, or Y's record would
  // still list a face that no longer has a back pointer.
  JsXRef2 from = A;
  ASSERT_EQ(JkFcXRefMove(&x, &from, &Y), 0);
  EXPECT_EQ(MergeOf(x, A), Refs{kNone});
  EXPECT_EQ(MergeOf(x, Y), (Refs{Y, B}));
  EXPECT_EQ(BackOf(x.merge_back, Y), Y);
  EXPECT_EQ(BackOf(x.merge_back, B), Y);
  EXPECT_EQ(BackOf(x.merge_back, A), kNone);
}

TEST_F(FcXRefHist, MovingASingleMergedFaceRenamesItUnderItsTarget) {
  const JsXRef2 M{0, 7};
  Merge(M, {X});
  EXPECT_EQ(MergeOf(x, M), Refs{X});
  // Here the moved face is a source but not the target, so M keeps its record and just the entry
  // inside it changes from X to Y.
  JsXRef2 from = X;
  ASSERT_EQ(JkFcXRefMove(&x, &from, &Y), 0);
  EXPECT_EQ(from, X);
  EXPECT_EQ(MergeOf(x, M), Refs{Y});
  EXPECT_EQ(BackOf(x.merge_back, Y), M);
  EXPECT_EQ(BackOf(x.merge_back, X), kNone);
}

TEST_F(FcXRefHist, ASecondSingleMergeReplacesTheFirstRecord) {
  // The target's old record (and its array) go; the teardown counts blocks.
  Merge(X, {X});
  Merge(X, {X});
  EXPECT_EQ(MergeOf(x, X), Refs{X});
}

TEST_F(FcXRefHist, ParentChoosesTheListByTheShell) {
  const JsXRef2 C{0, 5}, E{0, 6}, F{1, 2}, G{1, 3};
  Split(X, {X, B});
  Merge(C, {C, E});
  Merge(F, {F, G});
  struct Case {
    JsXRef2 face, parent;
  } cases[] = {
      {B, X},         // a split piece
      {C, {-1, -1}},  // shell 0 has split pieces: its merges are not asked
      {E, {-1, -1}},
      {G, F},  // shell 1 has merges only
      {{3, 0}, {-1, -1}},
  };
  for (const Case& c : cases) {
    // Starts at a value that is no valid answer here, so the {-1, -1} cases prove that the query
    // writes its output even when it finds no parent.
    JsXRef2 p{7, 7};
    ASSERT_EQ(JkFcXRefParent(&x, &c.face, &p), 0);
    EXPECT_EQ(p, c.parent) << c.face.a << "," << c.face.b;
  }
}

TEST_F(FcXRefHist, ChildGivesPiecesOrMergedSources) {
  const JsXRef2 C{0, 5}, F{1, 2}, G{1, 3};
  Split(X, {X, B});
  Merge(C, {C, D});
  Merge(F, {F, G});
  int n = -1;
  JsXRef2* faces = nullptr;
  ASSERT_EQ(JkFcXRefChild(&x, &X, &n, &faces), 0);
  EXPECT_EQ(Refs(faces, faces + n), (Refs{X, B}));
  ASSERT_EQ(JkFcXRefChild(&x, &C, &n, &faces), 0);  // shell 0 answers from its splits
  // The call before left n at 2 and faces set, so both outputs must be cleared when there is no
  // answer. The arrays returned belong to the table: nothing here frees them, and TearDown still
  // finds no extra block.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(faces, nullptr);
  ASSERT_EQ(JkFcXRefChild(&x, &F, &n, &faces), 0);
  EXPECT_EQ(Refs(faces, faces + n), (Refs{F, G}));
  EXPECT_EQ(JkFcXRefChild(&x, nullptr, &n, &faces), 1);
}

TEST_F(FcXRefHist, SplitSiblingsListsTheRootsPieces) {
  Split(X, {X, B});
  Split(B, {B, D});
  // Filled beforehand to show that the old content is dropped, both on success and when there is
  // nothing to list. D leads to its root X, whose pieces are the answer, D itself included.
  Refs out{{5, 5}};
  ASSERT_EQ(JkFcXRefSplitSiblings(&x, &D, &out), 0);
  EXPECT_EQ(out, (Refs{X, B, D}));
  ASSERT_EQ(JkFcXRefSplitSiblings(&x, &Y, &out), 0);
  EXPECT_TRUE(out.empty());
  out = {{5, 5}};
  ASSERT_EQ(JkFcXRefSplitSiblings(nullptr, &D, &out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(FcXRefHist, RmSplitDropsAnEmptiedRecord) {
  Split(X, {B, D});
  // The pair is the piece and its root. Removing B leaves {D}; removing D then takes the whole
  // record away, as SplitOf shows by answering kNone rather than an empty list.
  JsFcXRefBack s{B, X};
  ASSERT_EQ(JkFcXRefRmSplit(&x, &s), 0);
  EXPECT_EQ(SplitOf(x, X), Refs{D});
  EXPECT_EQ(BackOf(x.split_back, B), kNone);
  s = {D, X};
  ASSERT_EQ(JkFcXRefRmSplit(&x, &s), 0);
  EXPECT_EQ(SplitOf(x, X), Refs{kNone});
  EXPECT_EQ(BackOf(x.split_back, D), kNone);
}

TEST_F(FcXRefHist, EndCapStoresTheFaceUnderItself) {
  const JsXRef2 f{4, 6};
  ASSERT_EQ(JkFcXRefEndCap(&x, &f), 0);
  const int32_t* v = Find<int32_t>(x.end_caps, f);
  ASSERT_NE(v, nullptr);
  // The stored value is the face number alone; the shell is implied by the outer slot it sits in.
  EXPECT_EQ(*v, 6);
  EXPECT_EQ(JkFcXRefEndCap(nullptr, &f), 1);
}

TEST_F(FcXRefHist, PurgeForgetsMergesAndKeepsSplitsAndEndCaps) {
  Split(X, {X, B});
  Merge(D, {D, Y});
  ASSERT_EQ(JkFcXRefEndCap(&x, &Y), 0);
  JsListObj* splits = x.split_fwd;
  ASSERT_EQ(JkFcXRefPrgMrg(&x), 0);
  // Comparing the pointer shows that the split list is the same block, not a rebuilt copy. The
  // merge lists below must exist again, empty, so that later merges can be recorded.
  EXPECT_EQ(x.split_fwd, splits);
  EXPECT_EQ(SplitOf(x, X), (Refs{X, B}));
  EXPECT_NE(Find<int32_t>(x.end_caps, Y), nullptr);
  ASSERT_NE(x.merge_fwd, nullptr);
  ASSERT_NE(x.merge_back, nullptr);
  EXPECT_EQ(x.merge_fwd->count, 0);
  EXPECT_EQ(x.merge_back->count, 0);
  EXPECT_EQ(x.merge_fwd->capacity, 5);
}

TEST_F(FcXRefHist, PrintGivesTheFourSections) {
  Split(X, {X, B});
  Merge(D, {D, Y});
  JkPrintTestCapture(1);
  ASSERT_EQ(JkFcXRefPrint(&x), 0);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  const std::string stars(66, '*'), rule(66, '-');
  // The back pointer sections print one line per face, the forward ones one line per record with a
  // blank after each face, the last included. Indices are padded to four places.
  const std::string want = "\n\n" + stars + "\nFace Cross Reference Table\n" + stars + "\n" +
                           "Face Split back pointers. X was split from Y\n" + rule + "\n" +
                           "\t  X=(   0,   1)\tY=(   0,   1)\n"
                           "\t  X=(   0,   2)\tY=(   0,   1)\n" +
                           rule + "\n" + "\nFace Split forward pointers. X was split into YYYYY\n" + rule + "\n" +
                           "\t  X=(   0,   1)\tY=(   0,   1) (   0,   2) \n" + rule + "\n" +
                           "\nFace Merge back pointers. X was merged into Y\n" + rule + "\n" +
                           "\t  X=(   0,   3)\tY=(   0,   3)\n"
                           "\t  X=(   1,   0)\tY=(   0,   3)\n" +
                           rule + "\n" + "\nFace Merge forward pointers. X was merged from YYYYY\n" + rule + "\n" +
                           "\t  X=(   0,   3)\tY=(   0,   3) (   1,   0) \n" + rule + "\n";
  EXPECT_EQ(out, want);
  EXPECT_EQ(JkFcXRefPrint(nullptr), 0);
}

TEST_F(FcXRefHist, ANullTableChangesNothing) {
  JsXRef2 src[] = {B};
  JsXRef2 from = X;
  const JsFcXRefBack s{B, X};
  EXPECT_EQ(JkFcXRefSplit2(nullptr, &X, 1, &B), 0);
  const int faces[] = {2};
  EXPECT_EQ(JkFcXRefSplit(nullptr, &X, 1, faces), 0);
  EXPECT_EQ(JkFcXRefMerge(nullptr, &X, 1, src), 0);
  EXPECT_EQ(JkFcXRefMove(nullptr, &from, &Y), 0);
  EXPECT_EQ(JkFcXRefRmSplit(nullptr, &s), 0);
  EXPECT_EQ(JkFcXRefPrgMrg(nullptr), 0);
  EXPECT_EQ(JkFcXRefUpdt(nullptr), 0);
  // Queries on a null table still write their outputs, so each one starts from a value that would
  // show if it were left untouched. Initialising is the exception that reports an error.
  JsXRef2 p{4, 4};
  EXPECT_EQ(JkFcXRefParent(nullptr, &X, &p), 0);
  EXPECT_EQ(p, (JsXRef2{-1, -1}));
  int n = 3;
  JsXRef2* arr = src;
  EXPECT_EQ(JkFcXRefChild(nullptr, &X, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(JkFcXRefInit(nullptr), JK_FCXREF_INIT_FAILED);
}

TEST_F(FcXRefHist, BadArgumentsAnswerOneAndRecordNothing) {
  JsXRef2 none[1] = {};
  EXPECT_EQ(JkFcXRefSplit2(&x, nullptr, 1, &B), 1);
  EXPECT_EQ(JkFcXRefSplit2(&x, &X, 0, &B), 1);
  EXPECT_EQ(JkFcXRefSplit2(&x, &X, 1, nullptr), 1);
  EXPECT_EQ(JkFcXRefMerge(&x, &X, 0, none), 1);
  EXPECT_EQ(JkFcXRefMove(&x, nullptr, &Y), 1);
  // Bad arguments are refused before anything is stored, so the outer lists are still empty.
  EXPECT_EQ(x.split_fwd->count, 0);
  EXPECT_EQ(x.merge_fwd->count, 0);
}

TEST_F(FcXRefHist, AFailedSplitLeaksNothing) {
  Split(X, {X, B});
  // Refuses one allocation per pass, a later one each time, until the split gets through. The
  // passes share one table, so the final check also shows that failed attempts left no piece
  // listed twice.
  for (long n = 1; n <= 10; ++n) {
    JkMemTestFailAt(n);
    const JsXRef2 pieces[] = {B, D};
    const int st = JkFcXRefSplit2(&x, &B, 2, pieces);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    // The root's record is never lost to a refused allocation.
    EXPECT_NE(SplitOf(x, X), Refs{kNone}) << n;
  }
  EXPECT_EQ(SplitOf(x, X), (Refs{X, B, D}));
}

// The reset after a write-back: freeing and initialising the same block
// leaves an empty history that records again.
TEST_F(FcXRefHist, FreeThenInitStartsTheHistoryAfresh) {
  Split(X, {X, B});
  Merge(D, {D, Y});
  ASSERT_EQ(JkFcXRefEndCap(&x, &Y), 0);
  ASSERT_EQ(JkFcXRefFree(&x), 0);
  ASSERT_EQ(JkFcXRefInit(&x), 0);
  for (JsListObj* l : {x.end_caps, x.split_fwd, x.split_back, x.merge_fwd, x.merge_back}) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->count, 0);
  }
  JsXRef2 p{};
  ASSERT_EQ(JkFcXRefParent(&x, &B, &p), 0);
  EXPECT_EQ(p, (JsXRef2{-1, -1}));
  // With the old history B was a piece of X and this split would have gone into X's record. After
  // the reset B is a root of its own.
  Split(B, {B, D});
  EXPECT_EQ(SplitOf(x, B), (Refs{B, D}));
}

// The clean-up after deletions, over a cube whose faces 0..5 are the faces.
class FcXRefUpdt : public tttest::TableTest {
 protected:
  void SetUp() override {
    cube = tttest::MakeCube(t.get());
    if (!t->fc_xref) {
      ASSERT_EQ(JkTopTabResiz(0, 0, 0, 0, 0, 0, 0, 0, t.get()), 0);
    }
    ASSERT_NE(t->fc_xref, nullptr);
    s = cube.shell;
  }
  JsXRef2 F(int i) const { return {s, cube.face[i]}; }
  JsFace* Face(int i) {
    JsFace* f = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), s, cube.face[i], nullptr, &f), 0);
    return f;
  }
  JsFcXRefTable& X() { return *t->fc_xref; }
  void Split(JsXRef2 f, Refs pieces) {
    ASSERT_EQ(JkFcXRefSplit2(&X(), &f, static_cast<int>(pieces.size()), pieces.data()), 0);
  }
  void Merge(JsXRef2 f, Refs sources) {
    ASSERT_EQ(JkFcXRefMerge(&X(), &f, static_cast<int>(sources.size()), sources.data()), 0);
  }
  tttest::Cube cube;
  int s = -1;
};

TEST_F(FcXRefUpdt, PiecesDeletedAndMergedBackCollapseTheSplit) {
  Split(F(0), {F(0), F(1)});
  Split(F(1), {F(1), F(2)});
  JkFaceSetMod(Face(1), JK_TT_DELETED);
  JkFaceSetMod(Face(2), JK_TT_DELETED);
  // The merge holds every piece of the split, and F(0) is the one left alive. The update therefore
  // drops the split record and cuts the merge from {F(0), F(1), F(2)} to {F(0)}.
  Merge(F(0), {F(0), F(1), F(2)});
  ASSERT_EQ(JkFcXRefUpdt(t.get()), 0);
  EXPECT_EQ(SplitOf(X(), F(0)), Refs{kNone});
  EXPECT_EQ(MergeOf(X(), F(0)), Refs{F(0)});
  EXPECT_EQ(BackOf(X().merge_back, F(0)), F(0));
  for (int i : {1, 2}) {
    EXPECT_EQ(BackOf(X().merge_back, F(i)), kNone);
    EXPECT_EQ(BackOf(X().split_back, F(i)), kNone);
  }
}

TEST_F(FcXRefUpdt, ATargetWithoutItsMergeRecordFailsTheCollapse) {
  Split(F(0), {F(0), F(1)});
  JkFaceSetMod(Face(1), JK_TT_DELETED);
  Merge(F(0), {F(0), F(1)});
  // The back pointers stay, the target's record goes.
  JsListObj* inner = nullptr;
  ASSERT_EQ(JkListGet(X().merge_fwd, s, &inner), 0);
  JsFcXRefMerge* rec = nullptr;
  ASSERT_EQ(JkListGetPtr(inner, cube.face[0], &rec), 0);
  // The sources array is a block of its own and is reached through the record, so it is freed
  // before the element is deleted.
  JkMemFree(&rec->sources);
  ASSERT_EQ(JkListDelElem(inner, cube.face[0], cube.face[0]), 0);
  EXPECT_EQ(JkFcXRefUpdt(t.get()), 1);
  EXPECT_EQ(SplitOf(X(), F(0)), (Refs{F(0), F(1)}));
}

TEST_F(FcXRefUpdt, ASplitWithALivePieceOutsideTheMergeStays) {
  // F(3) is alive and was not merged, so F(0) is still split. The deleted F(1) then stays listed
  // in both records.
  Split(F(0), {F(0), F(1), F(3)});
  JkFaceSetMod(Face(1), JK_TT_DELETED);
  Merge(F(0), {F(0), F(1)});
  ASSERT_EQ(JkFcXRefUpdt(t.get()), 0);
  EXPECT_EQ(SplitOf(X(), F(0)), (Refs{F(0), F(1), F(3)}));
  EXPECT_EQ(MergeOf(X(), F(0)), (Refs{F(0), F(1)}));
}

TEST_F(FcXRefUpdt, MergesIntoADeletedTargetGoUnlessItHasPiecesFrom1400) {
  struct Case {
    int version;
    bool kept;
  } cases[] = {{1399, false}, {1400, true}};
  for (const Case& c : cases) {
    tttest::FtrVersion v(c.version);
    // Both passes use the same cube, so the history is emptied and the face's deleted mark from
    // the pass before is taken back before recording anew.
    ASSERT_EQ(JkFcXRefFree(&X()), 0);
    ASSERT_EQ(JkFcXRefInit(&X()), 0);
    JkFaceSetMod(Face(4), JK_TT_UN_MODIFIED);
    Split(F(4), {F(4), F(5)});
    Merge(F(4), {F(4), F(3)});
    JkFaceSetMod(Face(4), JK_TT_DELETED);
    ASSERT_EQ(JkFcXRefUpdt(t.get()), 0);
    if (c.kept) {
      EXPECT_EQ(MergeOf(X(), F(4)), (Refs{F(4), F(3)})) << c.version;
      EXPECT_EQ(BackOf(X().merge_back, F(3)), F(4));
    } else {
      EXPECT_EQ(MergeOf(X(), F(4)), Refs{kNone}) << c.version;
      EXPECT_EQ(BackOf(X().merge_back, F(3)), kNone);
      // The deleted root, now merged nowhere, leaves its own split record.
      EXPECT_EQ(SplitOf(X(), F(4)), Refs{F(5)});
    }
  }
}

TEST_F(FcXRefUpdt, ADeletedPieceMergedNowhereLeavesTheSplit) {
  Split(F(0), {F(0), F(1), F(2)});
  JkFaceSetMod(Face(1), JK_TT_DELETED);
  JkFaceSetMod(Face(2), JK_TT_DELETED);
  // F(2) is deleted but merged into F(3), so it keeps its place in the split. F(1) is deleted and
  // merged nowhere, so it goes: {F(0), F(1), F(2)} becomes {F(0), F(2)}.
  Merge(F(3), {F(3), F(2)});
  ASSERT_EQ(JkFcXRefUpdt(t.get()), 0);
  EXPECT_EQ(SplitOf(X(), F(0)), (Refs{F(0), F(2)}));
  EXPECT_EQ(BackOf(X().split_back, F(1)), kNone);
  EXPECT_EQ(BackOf(X().split_back, F(2)), F(0));
}

TEST_F(FcXRefUpdt, ATableWithoutHistoryAnswersZero) {
  ASSERT_EQ(JkFcXRefFree(t->fc_xref), 0);
  JsFcXRefTable* keep = t->fc_xref;
  t->fc_xref = nullptr;
  EXPECT_EQ(JkFcXRefUpdt(t.get()), 0);
  // The block itself survives the free, so it is put back and initialised again, leaving the table
  // with a usable history for its own teardown.
  t->fc_xref = keep;
  ASSERT_EQ(JkFcXRefInit(t->fc_xref), 0);
}

}  // namespace
