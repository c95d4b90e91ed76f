// The label words and the three comparisons of labels, side by side.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdLblCmp.h"
#include "feature/CdLblSame.h"
#include "feature/CdLblWords.h"

namespace {

using W = std::vector<int>;

// A face of feature f at position p with counter c.
W Face(int f, int p, int c = kLblNone) { return {kLblFace, f, p, c, 0}; }
// The words of a label without its terminator, to splice into another.
W Body(const W& l) { return W(l.begin(), l.end() - 1); }
// Joins the parts and adds the single closing 0, so parts must come without their own: a 0 in the
// middle would end the label early. That is what Body is for. Cat({{kLblDerived}, Body(Face(5,
// 3)), {1, kLblNone}}) gives kLblDerived, kLblFace, 5, 3, kLblNone, 1, kLblNone, 0.
W Cat(std::initializer_list<W> parts) {
  W out;
  for (const W& p : parts) out.insert(out.end(), p.begin(), p.end());
  out.push_back(0);
  return out;
}
// Cuts a comparison result down to -1, 0 or 1, so the tables fix the order of two labels and not
// the size of the returned number.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// One pair of labels with the answer expected from each comparison. The lex column is for a
// against b; the test derives the opposite order from it.
struct CmpCase {
  const char* what;
  W a, b;
  int cmp;   // CdLblCmp mode 1
  int lex;   // sign of CdObjLblLexCmp(a, b)
  int same;  // CdLblSame
};

class LblCmpTable : public ::testing::TestWithParam<CmpCase> {};

TEST_P(LblCmpTable, TheThreeComparisonsAgree) {
  const CmpCase& c = GetParam();
  // -2 is neither a word index nor the -1 that means no difference, so the check for -1 below
  // proves that the call wrote diff.
  int diff = -2;
  EXPECT_EQ(CdLblCmp(1, c.a.data(), c.b.data(), &diff), c.cmp) << c.what;
  EXPECT_EQ(Sign(CdObjLblLexCmp(c.a.data(), c.b.data())), c.lex) << c.what;
  // Swapping the arguments must flip the sign, as a sort needs; a pair with lex 0 must give 0 both
  // ways.
  EXPECT_EQ(Sign(CdObjLblLexCmp(c.b.data(), c.a.data())), -c.lex) << c.what;
  EXPECT_EQ(CdLblSame(c.a.data(), c.b.data()), c.same) << c.what;
  // Equal exactly when the order says so and the labels are the same.
  EXPECT_EQ(c.cmp == kLblCmpEqual, c.same == 1) << c.what;
  // This holds in one direction only: two empty labels also have lex 0, yet they are no match and
  // not the same.
  if (c.cmp == kLblCmpEqual) {
    EXPECT_EQ(c.lex, 0) << c.what;
    EXPECT_EQ(diff, -1) << c.what;
  }
  // Mode 0 answers only equal or no match.
  EXPECT_EQ(CdLblCmp(0, c.a.data(), c.b.data(), nullptr), c.cmp == kLblCmpEqual ? kLblCmpEqual : kLblCmpNoMatch)
      << c.what;
}

const W kSplitParent = Face(5, 3);
// Reads kSplitParent, which must therefore be defined above it. The two pieces hold the same
// parent words and differ only in the piece number, 1 or 2.
const W kPiece1 = Cat({{kLblDerived}, Body(kSplitParent), {1, kLblNone}});
const W kPiece2 = Cat({{kLblDerived}, Body(kSplitParent), {2, kLblNone}});
// After kLblUid, three words stand where a plain face has its one feature index, which moves the
// position to word 5. kUidFace2 differs there only, 4 against 2.
const W kUidFace = {kLblFace, kLblUid, 7, 8, 9, 2, kLblNone, 0};
const W kUidFace2 = {kLblFace, kLblUid, 7, 8, 9, 4, kLblNone, 0};
// Two whole face parts, each with its own marker and counter, then two more words before the 0.
// kEdgeOther changes the feature of the second face from 5 to 6, so one face remains shared.
const W kEdge = {kLblEdge, kLblFace, 5, 1, kLblNone, kLblFace, 5, 2, kLblNone, kLblNone, kLblNone, 0};
const W kEdgeOther = {kLblEdge, kLblFace, 5, 1, kLblNone, kLblFace, 6, 2, kLblNone, kLblNone, kLblNone, 0};

// The lexical order is defined even where CdLblCmp finds no match: {-2, 5} sorts before {-2, 6},
// and Face(99, 3) after Face(5, 3) because 99 > 5. A counter of kLblNone sorts before 2. A leading
// kLblLead does not count in any of the comparisons, so the picked face equals the plain one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LblCmpTable,
    ::testing::Values(
        CmpCase{"the same entity", Face(5, 3), Face(5, 3), kLblCmpEqual, 0, 1},
        CmpCase{"the same entity, one picked", Cat({{kLblLead}, Body(Face(5, 3))}), Face(5, 3), kLblCmpEqual, 0, 1},
        CmpCase{"same feature, another position", Face(5, 3), Face(5, 4), kLblCmpSameFtr, -1, 0},
        CmpCase{"same place, another counter", Face(5, 3, kLblNone), Face(5, 3, 2), kLblCmpSamePlace, -1, 0},
        CmpCase{"another generation", Face(5, 3), Face(6, 3), kLblCmpNoMatch, -1, 0},
        CmpCase{"another generation by uid", kUidFace, Face(5, 2), kLblCmpNoMatch, -1, 0},
        CmpCase{"one uid, another position", kUidFace, kUidFace2, kLblCmpSameFtr, -1, 0},
        CmpCase{"a split face's two labels", kPiece1, kPiece2, kLblCmpSameFtr, -1, 0},
        CmpCase{"a split piece and its parent", kPiece1, kSplitParent, kLblCmpSameFtr, -1, 0},
        CmpCase{"an empty label", W{0}, Face(5, 3), kLblCmpNoMatch, -1, 0},
        CmpCase{"two empty labels", W{0}, W{0}, kLblCmpNoMatch, 0, 0},
        CmpCase{"a label of a deleted feature", Face(99, 3), Face(5, 3), kLblCmpNoMatch, 1, 0},
        CmpCase{"edges sharing one face", kEdge, kEdgeOther, kLblCmpSameFtr, -1, 0},
        CmpCase{"a face and an edge", Face(5, 1), kEdge, kLblCmpNoMatch, 1, 0},
        CmpCase{"words of no known marker", W{-2, 5, 0}, W{-2, 6, 0}, kLblCmpNoMatch, -1, 0}));

TEST(LblCmp, TheFirstDifferingWordAndTheNullLabels) {
  const W a = Face(5, 3), b = Face(5, 4);
  int diff = -2;
  EXPECT_EQ(CdLblCmp(1, a.data(), b.data(), &diff), kLblCmpSameFtr);
  // diff is a word index from 0: kLblFace is word 0, the feature 5 is word 1, and the positions 3
  // and 4 differ at word 2.
  EXPECT_EQ(diff, 2);
  EXPECT_EQ(CdLblCmp(1, nullptr, b.data(), &diff), kLblCmpNoMatch);
  // The lexical order accepts null: two nulls are equal, and a null sorts before a label.
  EXPECT_EQ(CdObjLblLexCmp(nullptr, nullptr), 0);
  EXPECT_EQ(Sign(CdObjLblLexCmp(nullptr, b.data())), -1);
}

// Two labels of faces made from faces many times over, apart only at the
// innermost part: no match, and the comparison reads each word a bounded
// number of times (a deep label from a damaged file cannot stall it).
TEST(LblCmp, DeeplyDerivedLabelsCompareByTheirWords) {
  // Builds 200 nested derived labels: the markers come first, then the innermost face, then one
  // {2, kLblNone} tail per marker, 200 + 4 + 400 + 1 = 605 words. A comparison that visited the
  // inner label twice at each level would need about 2^200 visits.
  auto chain = [](int feature) {
    W l;
    for (int i = 0; i < 200; ++i) l.push_back(kLblDerived);
    for (int w : {kLblFace, feature, 1, kLblNone}) l.push_back(w);
    for (int i = 0; i < 200; ++i) l.insert(l.end(), {2, kLblNone});
    l.push_back(0);
    return l;
  };
  const W a = chain(5), b = chain(6);
  // The chain must be well formed, or the no match below could come from a malformed label and not
  // from comparing words.
  ASSERT_EQ(IsValidLbl(a.data()), 1);
  EXPECT_EQ(CdLblCmp(1, a.data(), b.data(), nullptr), kLblCmpNoMatch);
  EXPECT_EQ(CdLblCmp(1, a.data(), a.data(), nullptr), kLblCmpEqual);
}

TEST(LblSameEdge, TheSameFacesInEitherOrder) {
  // The words 3 and 4 after the faces belong to their order. In swapped both the faces and these
  // words change places, which is the same edge; in other only the faces do, which is a different
  // one.
  const W e = {kLblEdge, kLblFace, 5, 1, kLblNone, kLblFace, 5, 2, kLblNone, 3, 4, 0};
  const W swapped = {kLblEdge, kLblFace, 5, 2, kLblNone, kLblFace, 5, 1, kLblNone, 4, 3, 0};
  const W other = {kLblEdge, kLblFace, 5, 2, kLblNone, kLblFace, 5, 1, kLblNone, 3, 4, 0};
  const struct {
    const W* b;
    int same;
  } cases[] = {{&e, 1}, {&swapped, 1}, {&other, 0}};
  for (const auto& c : cases) {
    int same = -1;
    EXPECT_EQ(CdLblSameEdge(e.data(), c.b->data(), &same), 0);
    EXPECT_EQ(same, c.same);
  }
  const W face = Face(5, 1);
  int same = -1;
  // The return value is the status and the answer goes to same: a face against an edge is a valid
  // question answered 0, while a null label is an error.
  EXPECT_EQ(CdLblSameEdge(e.data(), face.data(), &same), 0);
  EXPECT_EQ(same, 0);
  JkErrTestClear();
  EXPECT_EQ(CdLblSameEdge(e.data(), nullptr, &same), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

struct WordsCase {
  const char* what;
  W label;
  // end is the index of the closing 0, par the index where the parent label starts, pos the
  // position word itself, and gen the index of the feature word or uid marker. What a label lacks
  // is -1, or kLblNone for pos.
  int valid, end, par, pos, gen;
};

TEST(LblWords, PartsPositionsParentsAndGenerations) {
  // The words are kLblDerived, kLblFace, 5, 3, kLblNone, 2, kLblNone, 0. The position is the outer
  // piece number 2, not the inner 3, while the generation is found inside the parent, at word 2.
  const W piece = Cat({{kLblDerived}, Body(Face(5, 3)), {2, kLblNone}});
  const WordsCase cases[] = {
      {"a face", Face(5, 3), 1, 4, -1, 3, 1},
      {"a face by uid", {kLblFace, kLblUid, 7, 8, 9, 2, kLblNone, 0}, 1, 7, -1, 2, 1},
      {"a split piece", piece, 1, 7, 1, 2, 2},
      {"a parent marker", Cat({{kLblParent}, Body(Face(5, 3))}), 1, 5, 1, 3, 2},
      {"a skipped word", Cat({{kLblSkip}, Body(Face(5, 3))}), 1, 5, -1, 3, 2},
      {"an edge", {kLblEdge, kLblFace, 5, 1, kLblNone, kLblNone, 1, 2, 0}, 1, 8, -1, kLblNone, -1},
      {"a compound", {kLblCompound, 5, 2, 11, 12, 0}, 1, 5, -1, kLblNone, 1},
      {"an object index", {12, 0}, 0, -1, -1, kLblNone, -1},
      {"an unknown marker", {-2, 5, 0}, 0, -1, -1, kLblNone, -1},
      {"a cut part", {kLblFace, 5, 3, 0}, 0, -1, -1, kLblNone, -1},
      {"a cut uid", {kLblFace, kLblUid, 7, 0}, 0, -1, -1, kLblNone, -1},
      {"a compound of no words", {kLblCompound, 5, 0, 0}, 0, -1, -1, kLblNone, -1},
      {"empty", {0}, 0, -1, -1, kLblNone, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidLbl(c.label.data()), c.valid) << c.what;
    EXPECT_EQ(CdLblEnd(c.label.data()), c.end) << c.what;
    EXPECT_EQ(CdLblGetPar(c.label.data()), c.par) << c.what;
    EXPECT_EQ(CdLblPosCode(c.label.data()), c.pos) << c.what;
    EXPECT_EQ(CdLblGenPos(c.label.data()), c.gen) << c.what;
  }
}

TEST(LblWords, NestingPastTheLimitIsMalformed) {
  // Each kLblSkip nests the rest one level deeper. The same face behind eight of them is valid
  // below, so it is the depth that is refused and not the marker.
  W deep(kLblMaxDepth + 2, kLblSkip);
  const W f = Face(5, 3);
  deep.insert(deep.end(), f.begin(), f.end());
  EXPECT_EQ(IsValidLbl(deep.data()), 0);
  W shallow(8, kLblSkip);
  shallow.insert(shallow.end(), f.begin(), f.end());
  EXPECT_EQ(IsValidLbl(shallow.data()), 1);
}

TEST(LblWords, FaceTypesAndTypeMatch) {
  for (int w : {kLblFace, kLblCompound, kLblDerived, kLblMerged, kLblFtrFace}) EXPECT_EQ(IsFaceType(w), 1) << w;
  for (int w : {kLblEdge, kLblShell, kLblVertex, kLblParent, 5}) EXPECT_EQ(IsFaceType(w), 0) << w;
  for (int w : {kLblDerived, kLblMerged}) EXPECT_EQ(IsFaceType3(w), 1) << w;
  for (int w : {kLblFace, kLblEdge}) EXPECT_EQ(IsFaceType3(w), 0) << w;
  // Face and derived are different markers but both face types, and that is enough for a match; an
  // edge does not match a face.
  EXPECT_EQ(LblTypeMatch(kLblFace, kLblDerived), 1);
  EXPECT_EQ(LblTypeMatch(kLblEdge, kLblEdge), 1);
  EXPECT_EQ(LblTypeMatch(kLblEdge, kLblFace), 0);
}

TEST(LblWords, TheFeatureUidOfALabel) {
  // The uid sits in the face inside the derived label, so the search has to go into nested parts.
  // For the edge below it is found in the first face.
  const W byUid = Cat({{kLblDerived, kLblFace, kLblUid, 7, 8, 9, 2, kLblNone}, {1, kLblNone}});
  const W edge = {kLblEdge, kLblFace, kLblUid, 4, 5, 6, 1, kLblNone, kLblNone, 1, 2, 0};
  const W byIndex = Face(5, 3);
  const struct {
    const W* label;
    int status;
    int32_t uid[3];
  } cases[] = {{&byUid, 0, {7, 8, 9}}, {&edge, 0, {4, 5, 6}}, {&byIndex, -1, {0, 0, 0}}};
  for (const auto& c : cases) {
    // Starting from ones shows that a label without a uid has the output cleared to zeros.
    // CdLblHasUid must then not take those zeros for a uid the label carries.
    int32_t uid[3] = {1, 1, 1};
    EXPECT_EQ(CdLblFtrUid(c.label->data(), uid), c.status);
    EXPECT_EQ(W(uid, uid + 3), W(c.uid, c.uid + 3));
    EXPECT_EQ(CdLblHasUid(c.label->data(), c.uid), c.status == 0 ? 1 : 0);
  }
  int32_t uid[3] = {1, 1, 1};
  EXPECT_EQ(CdLblFtrUid(nullptr, uid), -1);
  EXPECT_EQ(W(uid, uid + 3), (W{0, 0, 0}));
}

TEST(LblWords, ThePositionCodeInPlace) {
  W l = Cat({{kLblParent}, Body(Face(5, kLblNone))});
  // The pointer leads into the label itself, past the parent marker to word 3, so the write below
  // changes that one word and nothing else.
  int* p = CdLblPosCodePtr(l.data());
  ASSERT_NE(p, nullptr);
  *p = 8;
  EXPECT_EQ(l, Cat({{kLblParent}, Body(Face(5, 8))}));
  W edge = {kLblEdge, kLblNone, kLblNone, 1, 2, 0};
  // An edge has neither a position nor a counter word, so a caller must test for null before
  // writing through either pointer.
  EXPECT_EQ(CdLblPosCodePtr(edge.data()), nullptr);
  EXPECT_EQ(CdLblCounterPtr(edge.data()), nullptr);
}

}  // namespace
