// Labels from the face history: split pieces, merge targets and end caps,
// with recording stand-ins in the label slots.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "edit/FcXRefLbl.h"
#include "table/FcXRef.h"
#include "table/SimpleLbl.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// One call of a label slot.
struct Call {
  std::string slot;
  // Stays {-1, -1} for slots that are not given a single face, such as the merge and cache slots.
  JsXRef2 face{-1, -1};
  // A copy, because the array passed to a slot belongs to the caller and need not outlive the
  // call.
  std::vector<JsXRef2> refs;
  // The bare pointer the slot saw. Tests compare it by address to tell whether a block was handed
  // over or replaced, and do not read through it.
  const int* label = nullptr;
  // Tells a missing number pointer from a number that happens to be 0.
  bool hasNumber = false;
  int number = 0;
  explicit Call(std::string s, JsXRef2 f = {-1, -1}, std::vector<JsXRef2> r = {})
      : slot(std::move(s)), face(f), refs(std::move(r)) {}
};

std::vector<Call> gCalls;
int gSplitStatus = 0;
int gMrgFlag = 0;

int FakeSplit2(JsApplTopTable*, int shell, int face, int count, const JsXRef2* pieces) {
  gCalls.emplace_back("split", JsXRef2{shell, face}, std::vector<JsXRef2>(pieces, pieces + count));
  return gSplitStatus;
}
// Records its arguments but leaves the face's label alone, so a test that expects this slot must
// look at the recorded call and not at the face.
int FakeNew(JsApplTopTable*, int shell, int face, const int* label, int* number) {
  Call c("new", JsXRef2{shell, face});
  c.label = label;
  c.hasNumber = number != nullptr;
  c.number = number ? *number : 0;
  gCalls.push_back(c);
  return 0;
}
int FakeMrg2(int kind, JsApplTopTable*, int shell, int count, const JsXRef2* sources, int** label, int* flag) {
  // The merge tests build one cube in a fresh table, so the shell passed here has to be 0.
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(shell, 0);
  gCalls.emplace_back("mrg", JsXRef2{-1, -1}, std::vector<JsXRef2>(sources, sources + count));
  // A fresh block for each call, so finding this address on a face proves that the label came from
  // this slot.
  int32_t* lbl = MakeLabel(9, count, 0);
  *label = lbl;
  *flag = gMrgFlag;
  gCalls.back().label = lbl;
  return 0;
}
// Switching on and off get separate names, so a test can check that the label calls lie between
// the two.
int FakeCache(int on) {
  gCalls.emplace_back(on ? "cache1" : "cache0");
  return 0;
}

std::vector<std::string> Slots() {
  std::vector<std::string> out;
  for (const Call& c : gCalls) out.push_back(c.slot);
  return out;
}

// Makes the inner keyed list of a shell in one of the outer lists.
template <class T>
JsListObj* Inner(JsListObj* outer, int shell) {
  // The outer list stores pointers to inner lists, keyed by shell. An existing inner list is
  // reused, so several records can be added to one shell. T sets the record size and must match
  // the records stored there.
  JsListObj* inner = nullptr;
  if (JkListGet(outer, shell, &inner) == 0 && inner) return inner;
  EXPECT_EQ(JkListMk(0, static_cast<int>(sizeof(T)), 10, 10, 0, &inner), 0);
  EXPECT_EQ(JkListSet(outer, shell, &inner), 0);
  return inner;
}

JsXRef2* Refs(const std::vector<JsXRef2>& v) {
  JsXRef2* arr = nullptr;
  // The history record keeps this pointer after the vector is gone, hence a heap copy from the
  // library's own allocator.
  EXPECT_EQ(JkMemDup(sizeof(JsXRef2) * v.size(), v.data(), &arr), 0);
  return arr;
}

// Writes the history in both directions, as the code under test follows it both ways. Root 0 split
// into {0, 2, 3} gives one forward record under face 0 and back records under 0, 2 and 3, each
// naming root 0. The database identifier starts at -1, to be filled in by the labelling run.
void AddSplit(JsFcXRefTable* x, JsXRef2 root, const std::vector<JsXRef2>& pieces) {
  JsFcXRefSplit rec{root, -1, static_cast<int32_t>(pieces.size()), Refs(pieces)};
  EXPECT_EQ(JkListSet(Inner<JsFcXRefSplit>(x->split_fwd, root.a), root.b, &rec), 0);
  for (const JsXRef2& p : pieces) {
    JsFcXRefBack back{p, root};
    EXPECT_EQ(JkListSet(Inner<JsFcXRefBack>(x->split_back, p.a), p.b, &back), 0);
  }
}

// The counterpart for merges: one forward record under the target with its sources, and one back
// record under each source naming the target.
void AddMerge(JsFcXRefTable* x, JsXRef2 target, const std::vector<JsXRef2>& sources) {
  JsFcXRefMerge rec{target, static_cast<int32_t>(sources.size()), Refs(sources)};
  EXPECT_EQ(JkListSet(Inner<JsFcXRefMerge>(x->merge_fwd, target.a), target.b, &rec), 0);
  for (const JsXRef2& s : sources) {
    JsFcXRefBack back{s, target};
    EXPECT_EQ(JkListSet(Inner<JsFcXRefBack>(x->merge_back, s.a), s.b, &back), 0);
  }
}

void AddEndCap(JsFcXRefTable* x, JsXRef2 face) {
  // The stored value repeats its own key, the face index.
  int32_t v = face.b;
  EXPECT_EQ(JkListSet(Inner<int32_t>(x->end_caps, face.a), face.b, &v), 0);
}

class FcXRefLblTest : public TableTest {
 protected:
  void SetUp() override {
    saved = {JkDbLblFaceSplit2, JkDbLblFaceNew, JkDbLblFaceMrg2, JkDbLblUidCache};
    JkDbLblFaceSplit2 = FakeSplit2;
    JkDbLblFaceNew = FakeNew;
    JkDbLblFaceMrg2 = FakeMrg2;
    JkDbLblUidCache = FakeCache;
    gCalls.clear();
    gSplitStatus = 0;
    gMrgFlag = 0;
    c = MakeCube(t.get());
    x = t->fc_xref;
    ASSERT_NE(x, nullptr);
    // The number counter outlives a test, so it is reset here for the expected numbers to start at
    // -10000.
    JkSimpleLblInit();
  }
  void TearDown() override {
    JkDbLblFaceSplit2 = saved.split;
    JkDbLblFaceNew = saved.fnew;
    JkDbLblFaceMrg2 = saved.mrg;
    JkDbLblUidCache = saved.cache;
    // These two globals were saved when the fixture object was built, before the test body could
    // change them, so tests may set them freely.
    JgTopoFcMrgLbl = savedMrgLbl;
    JgLblMethod = savedMethod;
    TableTest::TearDown();
  }
  // Turns a face number of the cube into the {shell, face} pair the history uses.
  JsXRef2 F(int face) const { return {c.shell, c.face[face]}; }
  JsFace* Face(int face) { return At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[face]); }
  // Gives a face a database index record {cnt, db}.
  int GiveDbIdx(int face, int cnt, int db) {
    const int idx = AppendDbIdx(t.get(), cnt, db);
    Face(face)->db_idx = idx;
    return idx;
  }
  int Cnt(int idx) { return At<JsDbIdx>(t->list_idxs, idx)->cnt; }

  struct {
    int (*split)(JsApplTopTable*, int, int, int, const JsXRef2*);
    int (*fnew)(JsApplTopTable*, int, int, const int*, int*);
    int (*mrg)(int, JsApplTopTable*, int, int, const JsXRef2*, int**, int*);
    int (*cache)(int);
  } saved{};
  const int savedMrgLbl = JgTopoFcMrgLbl;
  const uint8_t savedMethod = JgLblMethod;
  Cube c;
  JsFcXRefTable* x = nullptr;
};

TEST_F(FcXRefLblTest, OneLivePieceTakesTheRootsLabelBlock) {
  // Root 0 split into {0, 2, 3}: 0 and 3 are gone, 2 lives.
  GiveDbIdx(0, 1, 70);
  const int goneIdx = GiveDbIdx(3, 1, 73);
  const int pieceIdx = GiveDbIdx(2, 1, 72);
  Face(0)->mod = JK_TT_DELETED;
  Face(3)->mod = JK_TT_DELETED;
  // Kept now because the run moves the block off the root.
  int32_t* rootLabel = Face(0)->label;
  AddSplit(x, F(0), {F(0), F(2), F(3)});
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  EXPECT_TRUE(gCalls.empty());
  // Equal addresses show that the block itself moved and was not copied. The root's pointer must
  // become null, or two faces would own one block.
  EXPECT_EQ(Face(2)->label, rootLabel);
  EXPECT_EQ(Face(0)->label, nullptr);
  EXPECT_EQ(Face(2)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Face(2)->geom_mod, 1);
  EXPECT_EQ(Face(0)->db_idx, -1);
  // The history update dropped piece 3 (deleted, merged nowhere) first.
  EXPECT_EQ(Face(3)->db_idx, goneIdx);
  EXPECT_EQ(Face(2)->db_idx, pieceIdx);
  // The record names the root's database identifier.
  JsListObj* inner = nullptr;
  ASSERT_EQ(JkListGet(x->split_fwd, c.shell, &inner), 0);
  JsFcXRefSplit rec{};
  ASSERT_EQ(JkListGet(inner, c.face[0], &rec), 0);
  // The 70 comes from the root's index record made above; AddSplit had left the field at -1.
  EXPECT_EQ(rec.db_id, 70);
}

TEST_F(FcXRefLblTest, TwoLivePiecesAreLabelledAsPiecesOfTheRoot) {
  // Root 0 split into {0, 2, 3}: 0 and 2 live, 3 is gone.
  const int rootIdx = GiveDbIdx(0, 2, 70);
  const int liveIdx = GiveDbIdx(2, 2, 72);
  const int goneIdx = GiveDbIdx(3, 2, 73);
  Face(3)->mod = JK_TT_DELETED;
  AddSplit(x, F(0), {F(0), F(2), F(3)});
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"cache1", "split", "cache0"}));
  EXPECT_EQ(gCalls[1].face, F(0));
  // The history update dropped piece 3 (deleted, merged nowhere) first.
  EXPECT_EQ(gCalls[1].refs, (std::vector<JsXRef2>{F(0), F(2)}));
  // The root is a live piece of its own split and keeps its database record. The other live piece
  // lets go of its record, whose count falls from 2 to 1, while the deleted piece is left alone.
  EXPECT_EQ(Face(0)->db_idx, rootIdx);
  EXPECT_EQ(Cnt(rootIdx), 2);
  EXPECT_EQ(Face(2)->db_idx, -1);
  EXPECT_EQ(Cnt(liveIdx), 1);
  EXPECT_EQ(Face(3)->db_idx, goneIdx);
  EXPECT_EQ(Cnt(goneIdx), 2);
}

TEST_F(FcXRefLblTest, SplitWithoutLivePieceOrRootLabelCallsNothing) {
  // Root 0 with all pieces gone; root 1 without a label.
  Face(2)->mod = JK_TT_DELETED;
  Face(3)->mod = JK_TT_DELETED;
  AddSplit(x, F(0), {F(2), F(3)});
  JkMemFree(&Face(1)->label);
  // Pieces 4 and 5 are alive, so only the root's missing label can stop the call here.
  AddSplit(x, F(1), {F(4), F(5)});
  int32_t* lbl2 = Face(2)->label;
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Face(2)->label, lbl2);
  EXPECT_NE(Face(0)->label, nullptr);
}

TEST_F(FcXRefLblTest, SingleMoveCallsBelow800AndMovesTheBlockFrom800) {
  struct Case {
    int version;
    bool moved;
  };
  // The two versions lie on either side of the limit, and each round gets its own table because
  // the second one moves label blocks.
  for (const Case& k : {Case{799, false}, Case{800, true}}) {
    SCOPED_TRACE(k.version);
    Table tt2;
    gCalls.clear();
    Cube c2 = MakeCube(tt2.get());
    JsShell* shl = At<JsShell>(tt2->tbl_shell, c2.shell);
    JsFace* src = At<JsFace>(shl->list_face, 2);
    JsFace* dst = At<JsFace>(shl->list_face, 4);
    int32_t* srcLabel = src->label;
    AddMerge(tt2->fc_xref, {c2.shell, 4}, {{c2.shell, 2}});
    FtrVersion v(k.version);
    ASSERT_EQ(JkFcXRefGenLbl(tt2.get()), 0);
    if (k.moved) {
      EXPECT_TRUE(gCalls.empty());
      EXPECT_EQ(dst->label, srcLabel);
      EXPECT_EQ(src->label, nullptr);
    } else {
      ASSERT_EQ(Slots(), (std::vector<std::string>{"new"}));
      EXPECT_EQ(gCalls[0].face, (JsXRef2{c2.shell, 4}));
      // Below 800 the slot receives the source's label without a number, and the source keeps its
      // block.
      EXPECT_EQ(gCalls[0].label, srcLabel);
      EXPECT_FALSE(gCalls[0].hasNumber);
      EXPECT_EQ(src->label, srcLabel);
    }
  }
}

// A face moved onto itself keeps its label block (it was freed and then
// handed back to the face).
TEST_F(FcXRefLblTest, MoveOfAFaceOntoItselfKeepsItsLabel) {
  FtrVersion v(2300);
  const int32_t words[4] = {4, 1, 3, 0};
  AddMerge(x, F(2), {F(2)});
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  ASSERT_NE(Face(2)->label, nullptr);
  // The words are compared and not just the address, since a pointer to a freed block would look
  // unchanged. The null check before this protects the read.
  EXPECT_EQ(std::vector<int32_t>(Face(2)->label, Face(2)->label + 4), std::vector<int32_t>(words, words + 4));
}

TEST_F(FcXRefLblTest, OneCountedSourceGivesItsLabelFrom1300) {
  FtrVersion v(1300);
  // The database record makes face 2 the one counted source out of two, so its block moves to the
  // target as in a single move, without a slot call.
  GiveDbIdx(2, 1, 72);  // 2 has a label and a database identity; 3 has none
  int32_t* lbl2 = Face(2)->label;
  AddMerge(x, F(4), {F(2), F(3)});
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Face(4)->label, lbl2);
  EXPECT_EQ(Face(2)->label, nullptr);
}

TEST_F(FcXRefLblTest, MergeTargetsAreNumberedInSortKeyOrder) {
  // Targets top (key 2.71 at its centre) and right (0.76): right first.
  FtrVersion v(2300);
  JgTopoFcMrgLbl = 2;
  // Top is added before right, so numbering in order of insertion would fail the checks below.
  AddMerge(x, F(kTop), {F(kTop), F(kFront)});
  AddMerge(x, F(kRight), {F(kRight), F(kBack)});
  ASSERT_EQ(JkFcXRefGenLbl(t.get()), 0);
  ASSERT_EQ(Slots(), (std::vector<std::string>{"new", "new"}));
  EXPECT_EQ(gCalls[0].face, F(kRight));
  EXPECT_EQ(gCalls[0].number, -10000);
  EXPECT_EQ(gCalls[0].label, nullptr);
  EXPECT_EQ(gCalls[1].face, F(kTop));
  EXPECT_EQ(gCalls[1].number, -10001);
  EXPECT_EQ(gCalls[1].label, nullptr);
  // Two targets used -10000 and -10001, which leaves the counter at the next free number.
  EXPECT_EQ(JkSimpleLblGet(), -10002);
}

TEST_F(FcXRefLblTest, MergeLabelsComeFromTheLabellingSide) {
  FtrVersion v(2300);
  // With 3 the merge slot is asked for a label first; with 2, as in the previous test, it is not
  // called and the new-label slot gets a number and no label.
  JgTopoFcMrgLbl = 3;
  struct Case {
    int flag;
  };
  for (const Case& k : {Case{0}, Case{1}}) {
    SCOPED_TRACE(k.flag);
    Table tt2;
    gCalls.clear();
    gMrgFlag = k.flag;
    Cube c2 = MakeCube(tt2.get());
    JsFace* target = At<JsFace>(At<JsShell>(tt2->tbl_shell, c2.shell)->list_face, kTop);
    AddMerge(tt2->fc_xref, {c2.shell, kTop}, {{c2.shell, kTop}, {c2.shell, kFront}});
    ASSERT_EQ(JkFcXRefGenLbl(tt2.get()), 0);
    if (k.flag == 0) {
      ASSERT_EQ(Slots(), (std::vector<std::string>{"mrg"}));
      EXPECT_EQ(target->label, gCalls[0].label);
    } else {
      ASSERT_EQ(Slots(), (std::vector<std::string>{"mrg", "new"}));
      EXPECT_EQ(gCalls[1].label, gCalls[0].label);
      EXPECT_EQ(gCalls[1].number, -10000);
      EXPECT_NE(target->label, gCalls[0].label);
    }
    // Puts the counter back so that the next round can expect -10000 again.
    JkSimpleLblInit();
  }
}

TEST_F(FcXRefLblTest, NoHistoryOrNoTable) {
  EXPECT_EQ(JkFcXRefGenLbl(nullptr), 1);
  EXPECT_EQ(JkFcXRefGenMrg(nullptr), 1);
  EXPECT_EQ(JkFcXRefGenEndCapLbl(nullptr), 1);
  // All members are zero, so the table has no history. That counts as nothing to do and answers 0,
  // while a null table answers 1.
  JsApplTopTable bare{};
  EXPECT_EQ(JkFcXRefGenLbl(&bare), 0);
  EXPECT_EQ(JkFcXRefGenMrg(&bare), 0);
  EXPECT_EQ(JkFcXRefGenEndCapLbl(&bare), 0);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(FcXRefLblTest, FailingSplitCallEndsTheRunWithTheCacheOff) {
  const int pieceIdx = GiveDbIdx(2, 1, 72);
  AddSplit(x, F(0), {F(0), F(2)});
  gSplitStatus = 5;
  // The slot's own status comes back unchanged; 5 is used because it differs from the general
  // failure value 1.
  EXPECT_EQ(JkFcXRefGenLbl(t.get()), 5);
  EXPECT_EQ(Slots(), (std::vector<std::string>{"cache1", "split", "cache0"}));
  // The piece gives up its database record only after a successful split call, so the index and
  // the count are as before.
  EXPECT_EQ(Face(2)->db_idx, pieceIdx);
  EXPECT_EQ(Cnt(pieceIdx), 1);
}

TEST_F(FcXRefLblTest, MergeDrivenRunRelabelsSplitsOfDeletedRootsAndForgetsMerges) {
  FtrVersion v(2300);
  JgTopoFcMrgLbl = 2;
  // Root 0 (gone) split into {0, 2}; 2 then merged with 3 into 4.
  Face(0)->mod = JK_TT_DELETED;
  int32_t* rootLabel = Face(0)->label;
  AddSplit(x, F(0), {F(0), F(2)});
  AddMerge(x, F(4), {F(2), F(3)});
  ASSERT_EQ(JkFcXRefGenMrg(t.get()), 0);
  // Face 2 is the only live piece of the deleted root, so it takes the root's block before the
  // merge into 4 is labelled. That step needs no slot, which is why only the new label for 4 is
  // recorded.
  EXPECT_EQ(Face(2)->label, rootLabel);
  EXPECT_EQ(Face(2)->mod, JK_TT_MODIFIED);
  ASSERT_EQ(Slots(), (std::vector<std::string>{"new"}));
  EXPECT_EQ(gCalls[0].face, F(4));
  EXPECT_EQ(gCalls[0].number, -10000);
  // The split record went with its pieces, the merge history is forgotten.
  JsListObj* inner = nullptr;
  ASSERT_EQ(JkListGet(x->split_fwd, c.shell, &inner), 0);
  // The shell's inner list remains and only its records are gone.
  EXPECT_EQ(JkTtCount(inner), 0);
  ASSERT_EQ(JkListGet(x->split_back, c.shell, &inner), 0);
  EXPECT_EQ(JkTtCount(inner), 0);
  ASSERT_NE(x->merge_fwd, nullptr);
  EXPECT_EQ(x->merge_fwd->count, 0);
  EXPECT_EQ(x->merge_back->count, 0);
}

TEST_F(FcXRefLblTest, MergeDrivenRunSkipsDeletedTargetsOfSeveralSources) {
  FtrVersion v(2300);
  JgTopoFcMrgLbl = 2;
  // The sources are alive and labelled, so the deleted target is the sole reason for no call.
  Face(4)->mod = JK_TT_DELETED;
  AddMerge(x, F(4), {F(2), F(3)});
  ASSERT_EQ(JkFcXRefGenMrg(t.get()), 0);
  EXPECT_TRUE(gCalls.empty());
}

TEST_F(FcXRefLblTest, MergeDrivenRunFailsOnAMissingSplitRecord) {
  // A split-back pointer to a root without a split record.
  JsFcXRefBack back{F(2), F(0)};
  ASSERT_EQ(JkListSet(Inner<JsFcXRefBack>(x->split_back, c.shell), c.face[2], &back), 0);
  AddMerge(x, F(4), {F(2), F(3)});
  EXPECT_EQ(JkFcXRefGenMrg(t.get()), 1);
}

TEST_F(FcXRefLblTest, EndCapsAreRelabelledOnlyWithMoreThanOneShell) {
  struct Case {
    int version;
    int method;
    int shells;
    std::vector<std::string> slots;
  };
  // The first row meets all conditions. Each later row changes one of them: the version to 2099,
  // the method to 2, or the shells to 1.
  const Case cases[] = {
      {2100, 3, 2, {"cache1", "split", "split", "cache0"}},
      {2099, 3, 2, {}},
      {2100, 2, 2, {}},
      {2100, 3, 1, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version * 100 + k.method * 10 + k.shells);
    gCalls.clear();
    FtrVersion v(k.version);
    JgLblMethod = static_cast<uint8_t>(k.method);
    AddEndCap(x, {0, 1});
    if (k.shells == 2) AddEndCap(x, {3, 5});
    ASSERT_EQ(JkFcXRefGenEndCapLbl(t.get()), 0);
    EXPECT_EQ(Slots(), k.slots);
    if (!k.slots.empty()) {
      EXPECT_EQ(gCalls[1].face, (JsXRef2{0, 1}));
      // An end cap is passed to the split slot as its own only piece.
      EXPECT_EQ(gCalls[1].refs, (std::vector<JsXRef2>{{0, 1}}));
      EXPECT_EQ(gCalls[2].face, (JsXRef2{3, 5}));
    }
    // The lists are emptied even when nothing was relabelled, so each round starts without caps
    // from the one before.
    EXPECT_EQ(x->end_caps->count, 0);
  }
}

TEST_F(FcXRefLblTest, FailingEndCapCallAnswers1AndStillEmptiesTheLists) {
  FtrVersion v(2300);
  JgLblMethod = 3;
  AddEndCap(x, {0, 1});
  AddEndCap(x, {1, 2});
  gSplitStatus = 1;
  EXPECT_EQ(JkFcXRefGenEndCapLbl(t.get()), 1);
  // Two caps are waiting but the first failure stops the loop, so there is one split call, and the
  // cache is still switched off after it.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"cache1", "split", "cache0"}));
  EXPECT_EQ(x->end_caps->count, 0);
}

}  // namespace

// Runs without the fixture, so it resets the shared counter itself at the start. Increments count
// downwards: -10000 less 5 is -10005.
TEST(SimpleLblTest, CounterStartsAndGoesDown) {
  JkSimpleLblInit();
  EXPECT_EQ(JkSimpleLblGet(), JK_SIMPLE_LBL_START);
  JkSimpleLblIncr(5);
  EXPECT_EQ(JkSimpleLblGet(), -10005);
  JkSimpleLblInit();
  EXPECT_EQ(JkSimpleLblGet(), -10000);
}
