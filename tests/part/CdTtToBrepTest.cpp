// Steps of writing a table back into objects: unused shell objects deleted,
// a missing database index record, the table's database entries, and the
// feature links added and found.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "FtrClassScope.h"
#include "BackupTarget.h"
#include "OmTestAdd.h"
#include "part/CdTtLinks.h"
#include "part/CdTtMerge.h"
#include "part/CdTtToBrep.h"
#include "ShellFixture.h"
#include "DbLogged.h"
#include "entity/CdVertexEdge.h"
#include "part/CdEdge.h"
#include "part/CdPedge.h"
#include "om/OmLbl.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "table/FcXRef.h"
#include "table/TopTabLife.h"
#include "table/TopTabObjInit.h"
#include "table/TtAttr.h"

namespace {

constexpr int kPlainCls = 476;
constexpr int kShellCls = 42;

// Object indexes in the order Del22 saw them. It is shared by the tests of this binary, so SetUp
// clears it.
std::vector<int> gDeleted;

// A database index record {cnt, -1, db} added to the table, its number to
// numbers; answers its position.
int IdxRec(JsApplTopTable* tt, JsListObj* numbers, int cnt, int db) {
  // The middle field stays -1; cnt says whether the object is still used and db names it. With cnt
  // 0 the conversion deletes the object, with cnt 1 it keeps it.
  JsDbIdx r{cnt, -1, db};
  // The count before the append is the position of the new record. Setting that position extends
  // the list, and the same value goes into numbers, so a number is a position in list_idxs.
  const int i = tt->list_idxs->count;
  EXPECT_EQ(JkListSet(tt->list_idxs, i, &r), 0);
  int32_t n = i;
  EXPECT_EQ(JkListSet(numbers, numbers->count, &n), 0);
  return i;
}
// Stands in as method 22 of both classes, so a test can see which objects the conversion asked to
// delete. It answers 0, which lets the caller carry on.
int Del22(JsObjHandle* h, JsObjMsg*) {
  gDeleted.push_back(h->idx);
  return 0;
}

class TtToBrep : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // The target is made after the document has become current, and TearDown ends it before JgOm
    // is cleared and the document freed. Keep that nesting when adding to either method.
    target.emplace();
    OmMethodSet(kPlainCls, 22, Del22);
    OmMethodSet(kShellCls, 22, Del22);
    gDeleted.clear();
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt.list_idxs), 0);
    // The entries are 4 bytes wide to match the int32_t that IdxRec stores.
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &numbers), 0);
  }
  void TearDown() override {
    JkListDel(&tt.list_idxs);
    JkListDel(&numbers);
    target.reset();
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  std::optional<BackupTarget> target;  // the part the conversion's backups batch for
  // Adds an object with a zeroed record of the class to the active bin and answers its index. The
  // check is an EXPECT because gtest's ASSERT macros need a function returning void; a failed add
  // is reported and the index may stay -1.
  int Add(int cls) {
    int32_t rec[4] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(cls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  int Rec(int cnt, int db) { return IdxRec(&tt, numbers, cnt, db); }
  // Answers a pointer into the list itself, so what the conversion wrote into a record is seen
  // without copying it back.
  JsDbIdx* Idx(int i) {
    void* p = nullptr;
    EXPECT_EQ(JkListGetPtr(tt.list_idxs, i, &p), 0);
    return static_cast<JsDbIdx*>(p);
  }
  JsObjDoc* doc = nullptr;
  JsApplTopTable tt{};
  JsListObj* numbers = nullptr;
};

TEST_F(TtToBrep, UnusedObjectsAreDeletedAndUnlinked) {
  const int unused = Add(kPlainCls);
  const int used = Add(kPlainCls);
  const int r0 = Rec(0, unused);
  const int r1 = Rec(1, used);
  // Unused but naming object 0: nothing is deleted for it and its db stays 0, whereas the record
  // of a deleted object is set to -1.
  const int r2 = Rec(0, 0);
  // With collect 0 both output lists may be null.
  ASSERT_EQ(CdTtToBrepShells(&tt, numbers, 0, nullptr, nullptr), 0);
  EXPECT_EQ(gDeleted, (std::vector<int>{unused}));
  EXPECT_EQ(Idx(r0)->db, -1);
  EXPECT_EQ(Idx(r1)->db, used);
  EXPECT_EQ(Idx(r1)->cnt, 1);
  EXPECT_EQ(Idx(r2)->db, 0);
}

TEST_F(TtToBrep, ANumberBeyondTheListGives63AndReleasesLabels) {
  const int unused = Add(kPlainCls);
  Rec(0, unused);
  // The table has one index record, at position 0, so numbers now reads 0, 63. The first is
  // handled and the second cannot be looked up.
  int32_t beyond = 63;
  ASSERT_EQ(JkListSet(numbers, numbers->count, &beyond), 0);
  JsOmPtrList labels{};
  void* label = nullptr;
  ASSERT_EQ(JkMemAlloc(16, &label), 0);
  // A label put in the list beforehand shows the cleanup on failure: the call empties the list,
  // while its array remains for the test to free.
  ASSERT_EQ(OmAddPtrToList(&labels, label), 0);
  EXPECT_EQ(CdTtToBrepShells(&tt, numbers, 0, nullptr, &labels), 1);
  EXPECT_EQ(labels.count, 0);
  // The object before the bad number was already deleted.
  EXPECT_EQ(gDeleted, (std::vector<int>{unused}));
  JkMemFree(&labels.array);
}

TEST_F(TtToBrep, DatabaseEntriesAndTheNameTagContext) {
  JsListObj* saved = JgTtDb;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 2, 2, 0, &list), 0);
  JgTtDb = list;
  int32_t words[26];
  // All 26 values differ, so a word copied to the wrong place would fail the memcmp below. The
  // comparison starts at mat and runs over the full size of words.
  for (int i = 0; i < 26; ++i) words[i] = i + 1;
  ASSERT_EQ(CdTtDbItemSet(0, "bin-a", words), 0);
  JsTtDbEnt got{};
  ASSERT_EQ(JkListGet(list, 0, &got), 0);
  EXPECT_STREQ(got.binName, "bin-a");
  EXPECT_EQ(std::memcmp(&got.mat, words, sizeof(words)), 0);
  // The list holds one entry, so position 5 is refused.
  EXPECT_EQ(CdTtDbItemSet(5, "bin-b", words), 1);
  JsListObj* wrong = nullptr;
  // An element size of 8 does not match JsTtDbEnt. The call must notice this before writing, which
  // is why the count is checked to be still 0.
  ASSERT_EQ(JkListMk(2, 8, 2, 2, 0, &wrong), 0);
  JgTtDb = wrong;
  EXPECT_EQ(CdTtDbItemSet(0, "bin-a", words), 1);
  EXPECT_EQ(wrong->count, 0);
  // The global gets its former list back before the two local lists are deleted, so it is not left
  // pointing at freed memory.
  JgTtDb = saved;
  JkListDel(&wrong);
  JkListDel(&list);
  JsTtNameTag tag;
  // Filling the tag with a nonzero pattern makes a byte that the initialisation skips show up in
  // the comparison with a zeroed tag.
  std::memset(&tag, 0x5A, sizeof(tag));
  EXPECT_EQ(CdTtBrepCtxInit(&tag), &tag);
  const JsTtNameTag zero{};
  EXPECT_EQ(std::memcmp(&tag, &zero, sizeof(tag)), 0);
}

TEST_F(TtToBrep, LinksAreAddedAndFoundByTheirTriple) {
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbLink)), 2, 2, 0, &FtrLinks), 0);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbLink)), 2, 2, 0, &HoleLinks), 0);
  // Links carry the counter of the current merge.
  const int gen = JgCdTtMergeCount;
  // Neither -5 is a result expected below, so an output left unwritten would be noticed.
  int number = -5, value = -5;
  // The second argument picks the list: 0 for FtrLinks, 1 for HoleLinks. The number answered is
  // the link's place in that list counted from 1, so the two adds here give 1 and 2 and the first
  // hole link gives 1 again. A new link has the value -1.
  ASSERT_EQ(CdTtDbListAdd(7, 0, 0, 1, 2, &number, &value), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(CdTtDbListAdd(7, 0, 0, 3, 4, &number, &value), 0);
  EXPECT_EQ(number, 2);
  ASSERT_EQ(CdTtDbListAdd(8, 1, 0, 0, 0, &number, &value), 0);
  EXPECT_EQ(number, 1);
  JsTtDbLink* rec = nullptr;
  ASSERT_EQ(JkListGetPtr(FtrLinks, 0, reinterpret_cast<void**>(&rec)), 0);
  // Written straight into the stored record, so finding 42 below shows that the search reads the
  // list entry.
  rec->value = 42;
  // Copied out as a string, so the searches do not depend on a pointer into the list.
  const std::string name = rec->name;
  // The searches answer 1 for found and 0 for not found. Name, object and merge counter must all
  // agree; a miss also sets value to -1.
  EXPECT_EQ(CdTtDbFind(name.c_str(), 7, gen, &value), 1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(CdTtDbFindHole(name.c_str(), 8, gen, &value), 1);
  EXPECT_EQ(value, -1);
  // Another merge counter, object or name finds nothing.
  value = 9;
  EXPECT_EQ(CdTtDbFind(name.c_str(), 7, gen + 1, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(CdTtDbFind(name.c_str(), 8, gen, &value), 0);
  EXPECT_EQ(CdTtDbFind("other", 7, gen, &value), 0);
  EXPECT_EQ(CdTtDbListFind2(name.c_str(), 7, gen, &value), 0);
  // A copy needs the link placement; a missing list refuses.
  EXPECT_EQ(CdTtDbListAdd(9, 0, 1, 0, 0, &number, &value), 1);
  // A refused add sets number to 0 and leaves the list at its two links.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(FtrLinks->count, 2);
  JkListDel(&FtrLinks);
  // HoleLinks still exists here, so the refusal comes from the absence of the list that the second
  // argument selects.
  EXPECT_EQ(CdTtDbListAdd(9, 0, 0, 0, 0, &number, &value), 1);
  JkListDel(&HoleLinks);
}

}  // namespace

namespace {

TEST(TtLblAttr, ShellNameAttributesAreRemovedFromEveryShell) {
  JsApplTopTable tt{};
  CdTtLblAttrDelAll(&tt);  // no shell list: nothing
  int shape = -1, s[3] = {-1, -1, -1};
  ASSERT_EQ(JkShapeMk(&tt, &shape), 0);
  for (int& i : s) ASSERT_EQ(JkShlMk(&tt, 0, 1, shape, &i), 0);
  auto shell = [&](int i) {
    void* p = nullptr;
    EXPECT_EQ(JkListGetPtr(tt.tbl_shell, s[i], &p), 0);
    return static_cast<JsShell*>(p);
  };
  void* words[2] = {nullptr, nullptr};
  ASSERT_EQ(TtBaseAddAttr(shell(0), JkTtAttrBlob(1, "Shell A", words, 22, 1)), 0);
  ASSERT_EQ(TtBaseAddAttr(shell(1), JkTtAttrBlob(2, "Shell B", words, 22, 1)), 0);
  ASSERT_EQ(TtBaseAddAttr(shell(1), JkTtAttr(5, 0, 3)), 0);
  // This attribute of owner 22 carries no text and must go as well. On shell 1 the attribute of
  // owner 5 must survive, and marking that shell DELETED must not exempt it from the removal.
  ASSERT_EQ(TtBaseAddAttr(shell(2), JkTtAttr(22, 4, 4)), 0);
  shell(1)->mod = JK_TT_DELETED;
  CdTtLblAttrDelAll(&tt);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TtBaseGetAttr(shell(i), 22, 0), nullptr) << i;
  ASSERT_NE(TtBaseGetAttr(shell(1), 5, 0), nullptr);
  EXPECT_EQ(TtBaseGetAttr(shell(1), 5, 0)->id, 3);
  JkTopTabDel(&tt);
}

TEST(TtLblAttr, AShellObjectTakesItsTableNameAsItsNameAttribute) {
  ASSERT_EQ(OmInit(), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* const savedOm = JgOm;
  JgOm = doc;
  {
    // The inner block ends the class scope while the document is still current and not yet freed.
    FtrClassScope classes;
    constexpr int kShellCls = 509;  // a shell stand-in
    OmReviseSet(kShellCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
    int objs[2] = {-1, -1};
    for (int& o : objs) {
      int32_t word = 0;
      JsOmAddHead h = TestAddHead(&word, sizeof(word), OmClassWord(kShellCls, 0));
      ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &o), 0);
    }
    // The second object already carries a name attribute: it is replaced.
    JsObjHandle old{-1, nullptr, 0};
    // The handle of the old attribute is kept so that its index can be checked after the
    // replacement.
    ASSERT_EQ(CdNatCreate(-1, objs[1], "Old name", &old), 0);
    JsApplTopTable tt{};
    int shape = -1, s[3] = {-1, -1, -1};
    ASSERT_EQ(JkShapeMk(&tt, &shape), 0);
    for (int& i : s) ASSERT_EQ(JkShlMk(&tt, 0, 1, shape, &i), 0);
    ASSERT_NE(tt.list_idxs, nullptr);
    void* words[2] = {nullptr, nullptr};
    const char* names[3] = {"Shell A", "Shell B", "Shell C"};
    for (int i = 0; i < 3; ++i) {
      void* p = nullptr;
      ASSERT_EQ(JkListGetPtr(tt.tbl_shell, s[i], &p), 0);
      auto* shl = static_cast<JsShell*>(p);
      ASSERT_EQ(TtBaseAddAttr(shl, JkTtAttrBlob(i + 1, names[i], words, 22, 1)), 0);
      if (i == 2) continue;  // the third shell has no object
      // A shell reaches its object in two steps: db_idx gives the position in list_idxs, and db of
      // that record gives the object. Shell 1 has db_idx 1, and record 1 names objs[1].
      const JsDbIdx d{1, -1, objs[i]};
      ASSERT_EQ(JkListSet(tt.list_idxs, i, &d), 0);
      shl->db_idx = i;
    }
    // The names must reach the objects before the attributes leave the table, since the table's
    // copy is gone afterwards.
    CdTtLblAttrDelAll(&tt);
    for (int i = 0; i < 2; ++i) {
      JsOmName got{};
      EXPECT_EQ(CdNatGet(objs[i], &got), 0) << i;
      EXPECT_STREQ(OmNameGet(&got), names[i]) << i;
      OmNameDel(&got);
    }
    EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, old.idx), kOmNoClass) << "the old attribute is gone";
    JsOmName none{};
    EXPECT_EQ(CdNatGet(old.idx, &none), 1) << "no such owner";
    JkTopTabDel(&tt);
  }
  JgOm = savedOm;
  OmDocFree(&doc);
}

}  // namespace

namespace {

// A split record of face {shell, root} into the given faces of the shell.
void AddSplit(JsApplTopTable* tt, int shell, int root, int32_t source, const std::vector<int>& pieces) {
  JsListObj* inner = nullptr;
  // Each shell has its own inner list, made at its first split; later splits of that shell are
  // added to the same one.
  if (JkListGet(tt->fc_xref->split_fwd, shell, &inner) != 0) {
    ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefSplit)), 2, 2, 0, &inner), 0);
    ASSERT_EQ(JkListSet(tt->fc_xref->split_fwd, shell, &inner), 0);
  }
  JsFcXRefSplit rec{{shell, root}, source, static_cast<int32_t>(pieces.size()), nullptr};
  // The record keeps this pointer, so the block has to outlive the function and is not freed here.
  ASSERT_EQ(JkMemAlloc(sizeof(JsXRef2) * pieces.size(), &rec.pieces), 0);
  for (size_t k = 0; k < pieces.size(); ++k) rec.pieces[k] = {shell, pieces[k]};
  // The root face number is the position in the inner list, so a second split of the same root
  // would overwrite the first.
  ASSERT_EQ(JkListSet(inner, root, &rec), 0);
}

TEST(TtIdMap, SplitRecordsAreWalkedAndBadFacesRefused) {
  JsApplTopTable tt{};
  int shape = -1, shell = -1;
  ASSERT_EQ(JkShapeMk(&tt, &shape), 0);
  ASSERT_EQ(JkShlMk(&tt, 0, 4, shape, &shell), 0);
  ASSERT_NE(tt.fc_xref, nullptr);
  void* p = nullptr;
  ASSERT_EQ(JkListGetPtr(tt.tbl_shell, shell, &p), 0);
  JsShell* shl = static_cast<JsShell*>(p);
  for (int f = 0; f < 3; ++f) {
    JsFace fc{};
    // A freshly initialised face names no object, which is what leaves the split with source 44
    // and pieces 1 and 2 with nothing to copy.
    JkTopTabObjInit(3, 0, &fc);
    ASSERT_EQ(JkListSet(shl->list_face, f, &fc), 0);
  }
  // No splits; a split without a source; a source whose pieces have no
  // objects: nothing to copy.
  EXPECT_EQ(CdTtToBrepIdMap(&tt), 0);
  // The records pile up in one table from here on. Those added earlier pass, so the final failure
  // is due to piece 7 in a shell with faces 0 to 2.
  AddSplit(&tt, shell, 0, -1, {1, 2});
  EXPECT_EQ(CdTtToBrepIdMap(&tt), 0);
  AddSplit(&tt, shell, 1, 44, {1, 2});
  EXPECT_EQ(CdTtToBrepIdMap(&tt), 0);
  // A piece that is no face of the shell.
  AddSplit(&tt, shell, 2, 44, {7});
  EXPECT_EQ(CdTtToBrepIdMap(&tt), 1);
  EXPECT_EQ(CdTtToBrepIdMap(nullptr), 1);
  JkTopTabDel(&tt);
}

}  // namespace

namespace {

// Real shells among the unused objects: each counted, collected with its
// label block, then deleted through its own class.
class TtToBrepShl : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Needs the document that ShellTest::SetUp prepares, so it comes after it; TearDown goes the
    // other way round.
    target.emplace();
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt.list_idxs), 0);
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &numbers), 0);
  }
  void TearDown() override {
    JkListDel(&tt.list_idxs);
    JkListDel(&numbers);
    target.reset();
    ShellTest::TearDown();
  }
  int Rec(int cnt, int db) { return IdxRec(&tt, numbers, cnt, db); }
  std::optional<BackupTarget> target;  // the part the conversion's backups batch for
  JsApplTopTable tt{};
  JsListObj* numbers = nullptr;
};

TEST_F(TtToBrepShl, UnusedShellsAreCountedCollectedWithLabelsAndDeleted) {
  const int labelled = Shell();
  const int bare = Shell();
  const int kept = Shell();
  Sh(labelled)->atObj = Plain(149);
  JsObjHandle h{labelled, nullptr, 0};
  const int words[] = {-42, 7, 3, 0};
  ASSERT_EQ(OmLblSet(&h, words), 0);
  Rec(0, labelled);
  Rec(0, bare);
  Rec(1, kept);
  // The counter is global and may not start at 0, so the tests compare it with its earlier value.
  const int before = JgCdShellAtCount;
  JsOmList objects{};
  JsOmPtrList labels{};
  ASSERT_EQ(CdTtToBrepShells(&tt, numbers, 1, &objects, &labels), 0);
  // Two shells are deleted but the count rises by one; of the two, just labelled was given an
  // atObj.
  EXPECT_EQ(JgCdShellAtCount, before + 1);
  ASSERT_EQ(objects.count, 2);
  EXPECT_EQ(objects.array[0], labelled);
  EXPECT_EQ(objects.array[1], bare);
  // The lists run in parallel: labels.array[k] belongs to objects.array[k]. A shell without a
  // label gets a null entry, which keeps the positions matching.
  ASSERT_EQ(labels.count, 2);
  ASSERT_NE(labels.array[0], nullptr);
  EXPECT_EQ(std::memcmp(labels.array[0], words, sizeof words), 0);
  EXPECT_EQ(labels.array[1], nullptr);
  // The unused shells are gone, the used one stays.
  EXPECT_EQ(Head(labelled), nullptr);
  EXPECT_EQ(Head(bare), nullptr);
  EXPECT_NE(Head(kept), nullptr);
  // The label block outlives its deleted shell and belongs to the caller, as do both arrays.
  JkMemFree(&labels.array[0]);
  JkMemFree(&objects.array);
  JkMemFree(&labels.array);
}

// Without collect the shells are deleted and nothing is gathered.
TEST_F(TtToBrepShl, WithoutCollectShellsAreOnlyDeleted) {
  const int s = Shell();
  const int r = Rec(0, s);
  const int before = JgCdShellAtCount;
  JsOmList objects{};
  JsOmPtrList labels{};
  // Both lists are passed although collect is 0, so it is the flag, not a null pointer, that keeps
  // them empty.
  ASSERT_EQ(CdTtToBrepShells(&tt, numbers, 0, &objects, &labels), 0);
  EXPECT_EQ(JgCdShellAtCount, before);
  EXPECT_EQ(objects.count, 0);
  EXPECT_EQ(labels.count, 0);
  EXPECT_EQ(Head(s), nullptr);
  void* p = nullptr;
  ASSERT_EQ(JkListGetPtr(tt.list_idxs, r, &p), 0);
  EXPECT_EQ(static_cast<JsDbIdx*>(p)->db, -1);
}

}  // namespace

namespace {

// The object the context records for a table edge: only an edge entry of
// that position counts; an unreadable context gives error 63.
TEST(TtBrepEntId, TheEdgeObjectOfAPosition) {
  JsListObj* ents = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 4, 4, 0, &ents), 0);
  // The coedge entry shares position 3 with an edge entry and stands before it. A search by
  // position alone would answer 18 instead of 17.
  for (const JsTtBrepEnt& e : {JsTtBrepEnt{kCdPedgeClass, 3, -1, 18}, JsTtBrepEnt{kCdEdgeClass, 3, -1, 17},
                               JsTtBrepEnt{kCdEdgeClass, 0, -1, 21}}) {
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  JsTtBrepCtx ctx{nullptr, ents, 0, 0, 0};
  struct Case {
    int edge;
    int object;
  };
  for (const Case& c : {Case{3, 17}, Case{0, 21}, Case{4, -1}, Case{-1, -1}}) {
    // Starts at 99 so that the -1 for a position without an edge entry has to be written by the
    // call.
    int object = 99;
    EXPECT_EQ(CdTtBrepEntIdGet(&ctx, c.edge, &object), 0) << c.edge;
    EXPECT_EQ(object, c.object) << c.edge;
  }
  // Clears the log so that the count of 2 below covers just the missing entry list and the null
  // context.
  JkErrTestClear();
  ctx.ents = nullptr;
  int object = 99;
  EXPECT_EQ(CdTtBrepEntIdGet(&ctx, 3, &object), 1);
  EXPECT_EQ(object, -1);
  EXPECT_EQ(CdTtBrepEntIdGet(nullptr, 2, &object), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTableEntry), 2);
  // A negative index needs no entries.
  EXPECT_EQ(CdTtBrepEntIdGet(nullptr, -1, &object), 0);
  EXPECT_EQ(CdTtBrepEntIdGet(&ctx, 1, nullptr), 1);
  JkListDel(&ents);
}

}  // namespace
