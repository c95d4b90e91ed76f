// The vertex object (class 47): create, read, reset, its stored form, its
// handlers and its conversion to and from topology tables.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "SmallClassFixture.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "entity/EntityHooks.h"
#include "core/JkList.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "table/TopTable.h"

namespace {

// Logged when a list has no entry at the wanted position, as for entry 7 when JgTtDb holds entries
// 0 and 1.
constexpr int kErrListEntry = 63;

JsMat3 Translation(double x, double y, double z) {
  // Starts from zeros, so the diagonal has to be set for a pure move. With ident 0 it is not
  // flagged as the identity, even when x, y and z are 0.
  JsMat3 m{};
  m.ident = 0;
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  m.m[0][3] = x;
  m.m[1][3] = y;
  m.m[2][3] = z;
  return m;
}

class VertexTest : public SmallClassTest {
 protected:
  // A vertex at p with tolerance tol whose edge list holds edges.
  int Vertex(double x, double y, double z, double tol, const std::vector<int>& edges = {}) {
    int v = -1;
    // This call makes the edge list as well as the vertex, so r->edgeList can be filled below.
    EXPECT_EQ(CdVertexEdgeObjAdd(&v), 0);
    JsCdVertex* r = Rec<JsCdVertex>(v);
    r->p[0] = x;
    r->p[1] = y;
    r->p[2] = z;
    r->tol = tol;
    // The count is a field of its own and does not follow the list. Tests use this to make the two
    // disagree.
    r->edgeCount = static_cast<int16_t>(edges.size());
    JsObjHandle list{r->edgeList, nullptr, 0};
    // Positions in an index list of the document start at 1, so edges[0] goes to position 1.
    for (size_t k = 0; k < edges.size(); ++k) EXPECT_EQ(OmIdxListSet(&list, edges[k], static_cast<int>(k) + 1, 2), 0);
    return v;
  }
  int Xform(int v, const JsMat3& m) { return Send(v, 77, &m); }
};

TEST_F(VertexTest, EdgeObjAddMakesTheListAndAnUnsetVertex) {
  int v = -1;
  ASSERT_EQ(CdVertexEdgeObjAdd(&v), 0);
  const JsOmObj* head = Head(v);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->classId, kCdVertexClass);
  EXPECT_EQ(head->revision, 1);
  EXPECT_EQ(head->size, 48);
  const JsCdVertex* r = Rec<JsCdVertex>(v);
  // A tolerance of -1 means unknown, while 0 is a known value.
  EXPECT_EQ(r->tol, -1.0);
  EXPECT_EQ(r->edgeCount, 0);
  EXPECT_EQ(r->reserved, 0);
  EXPECT_EQ(Head(r->edgeList)->classId, 4);
  // A position that was never set reads as -1, not as an error.
  EXPECT_EQ(Entry(r->edgeList, 3), -1);
  EXPECT_EQ(StoredSize(v), 48);
}

TEST_F(VertexTest, AVertexThatCannotBeAddedTakesItsListWithIt) {
  int before = 0;
  // Counts the objects at indices 1 to 63 before any failure is forced. A list left behind by a
  // failed create would raise the same count afterwards.
  for (int i = 1; i < 64; ++i) before += Head(i) != nullptr;
  // Allocations of the list come first; fail each later one in turn until
  // the vertex's own add fails.
  for (long n = 1; n < 40; ++n) {
    int v = 0;
    // Makes one allocation fail, a later one in each round. It is switched off straight after the
    // call, so that the checks below can allocate again.
    JkMemTestFailAt(n);
    const int st = CdVertexEdgeObjAdd(&v);
    JkMemTestFailAt(0);
    if (st == 0) {
      // The create succeeds once n is past its last allocation. The vertex is then deleted and the
      // loop ends, so no fixed number of allocations is assumed.
      EXPECT_EQ(Send(v, 22), 0);
      break;
    }
    EXPECT_EQ(v, -1) << n;
    int now = 0;
    for (int i = 1; i < 64; ++i) now += Head(i) != nullptr;
    EXPECT_EQ(now, before) << n;
  }
}

TEST_F(VertexTest, StoredAndReadBackKeepsEveryStoredField) {
  const int v = Vertex(1.5, -2, 3, 0.25, {7, 8});
  Rec<JsCdVertex>(v)->reserved = 42;
  Rec<JsCdVertex>(v)->tableIdx = 9;
  const int unset = Vertex(4, 5, 6, -1.0);
  // Copied by value, because Rec looks in the loaded bin after the reload and the edge list index
  // has to be compared with the one before saving.
  const JsCdVertex a = *Rec<JsCdVertex>(v);
  JsObjBin* loaded = Reloaded("vertices");
  ASSERT_NE(loaded, nullptr);
  const JsCdVertex* r = Rec<JsCdVertex>(v);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->p[0], 1.5);
  EXPECT_EQ(r->p[1], -2.0);
  EXPECT_EQ(r->p[2], 3.0);
  EXPECT_DOUBLE_EQ(r->tol, 0.25);
  EXPECT_EQ(r->reserved, 42);
  EXPECT_EQ(r->edgeList, a.edgeList);
  EXPECT_EQ(r->edgeCount, 2);
  EXPECT_EQ(r->tableIdx, 0);  // not stored
  EXPECT_DOUBLE_EQ(Rec<JsCdVertex>(unset)->tol, -1.0);
  EXPECT_EQ(Entry(r->edgeList, 2), 8);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(VertexTest, PntReadsAnyRecordAndZerosForNoObject) {
  const int v = Vertex(1, 2, 3, 0);
  const struct {
    int index;
    double x;
  } cases[] = {{v, 1.0}, {0, 0.0}, {-4, 0.0}, {900, 0.0}};
  for (const auto& c : cases) {
    // The nines show that zeros are really written for the indices 0, -4 and 900, which have no
    // object.
    double p[3] = {9, 9, 9};
    CdVertexPnt(c.index, p);
    EXPECT_EQ(p[0], c.x) << c.index;
    EXPECT_EQ(p[2], c.x == 0.0 ? 0.0 : 3.0) << c.index;
  }
  // The class is not tested: a point gives its own first doubles.
  const JsObjHandle pt = Point(7, 8, 9);
  double p[3] = {};
  CdVertexPnt(pt.idx, p);
  EXPECT_EQ(p[1], 8.0);
}

TEST_F(VertexTest, GetEdgesCopiesTheListAndFailsWhole) {
  const int v = Vertex(0, 0, 0, 0, {11, 12, 13});
  int count = -1;
  int* edges = nullptr;
  ASSERT_EQ(CdVertexGetEdges(v, &count, &edges), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(edges[0], 11);
  EXPECT_EQ(edges[2], 13);
  // The array belongs to the caller, who has to free it.
  JkMemFree(reinterpret_cast<void**>(&edges));
  // Another class: the class check's status, both outputs 0.
  const JsObjHandle pt = Point(1, 1, 1);
  // Set to 5 so that the 0 afterwards must come from the failing call.
  count = 5;
  EXPECT_NE(CdVertexGetEdges(pt.idx, &count, &edges), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  // An edge list that is gone: no half-filled array is handed out.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, Rec<JsCdVertex>(v)->edgeList), 0);
  // Taken after the list is deleted and before the call, so that an equal number afterwards shows
  // that the failed call kept no array allocated.
  const long live = JkMemTestLiveBlocks();
  EXPECT_EQ(CdVertexGetEdges(v, &count, &edges), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A count past the list's entries fails the same way.
  const int w = Vertex(0, 0, 0, 0, {1});
  Rec<JsCdVertex>(w)->edgeCount = 5;
  EXPECT_EQ(CdVertexGetEdges(w, &count, &edges), 1);
  EXPECT_EQ(edges, nullptr);
}

TEST_F(VertexTest, GetFillsATableVertex) {
  const int v = Vertex(1, 2, 3, 0.5, {4, 6});
  JsObjHandle h{v, nullptr, 0};
  JsVertex t{};
  ASSERT_EQ(CdVertexGet(&h, &t), 0);
  EXPECT_EQ(t.pnt.y, 2.0);
  EXPECT_EQ(t.tol, 0.5);
  // The object stores no shape index, so the table vertex gets -1. In the conversion through
  // message 20 it is filled from the context.
  EXPECT_EQ(t.shape_indx, -1);
  ASSERT_NE(t.edges, nullptr);
  ASSERT_EQ(t.edges->count, 2);
  int32_t e = 0;
  // Table lists count from 0, unlike the index lists of the document. Position 1 is thus the
  // second edge, 6.
  ASSERT_EQ(JkListGet(t.edges, 1, &e), 0);
  EXPECT_EQ(e, 6);
  JkListDel(&t.edges);
  // Another class leaves the table vertex alone.
  JsObjHandle pt = Point(1, 1, 1);
  JsVertex u{};
  EXPECT_EQ(CdVertexGet(&pt, &u), 1);
  EXPECT_EQ(u.edges, nullptr);
}

TEST_F(VertexTest, EdgeListAndResetParam) {
  const int v = Vertex(0, 0, 0, 0.0);
  JsObjHandle h{v, nullptr, 0};
  int list = 0;
  ASSERT_EQ(CdVertexEdgeList(&h, &list), 0);
  EXPECT_EQ(list, Rec<JsCdVertex>(v)->edgeList);
  JsObjHandle pt = Point(1, 1, 1);
  EXPECT_EQ(CdVertexEdgeList(&pt, &list), 1);
  // The failure also sets the output to -1, so the index from the call before cannot be mistaken
  // for an answer.
  EXPECT_EQ(list, -1);
  // A known tolerance (0 included) becomes unknown; others are left.
  const int mods = Head(v)->modCount;
  ASSERT_EQ(CdVertexEdgeResetParam(&h), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->tol, -1.0);
  // The first reset changes the tolerance from 0 to -1 and counts as a modification. The second
  // finds it unknown already and leaves the object and its count alone.
  EXPECT_EQ(Head(v)->modCount, mods + 1);
  ASSERT_EQ(CdVertexEdgeResetParam(&h), 0);
  EXPECT_EQ(Head(v)->modCount, mods + 1);
  // A point is passed over with status 0, unlike in CdVertexEdgeList, where another class is a
  // failure.
  EXPECT_EQ(CdVertexEdgeResetParam(&pt), 0);
  EXPECT_EQ(P3(pt)->p[0], 1.0);
}

TEST_F(VertexTest, TransformMovesOncePerTraversalAndScalingForgetsTheTolerance) {
  const int v = Vertex(1, 2, 3, 0.5);
  const JsMat3 t = Translation(10, 0, 0);
  ASSERT_EQ(Xform(v, t), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->p[0], 11.0);
  // Reached again through another edge: not moved twice.
  ASSERT_EQ(Xform(v, t), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->p[0], 11.0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->tol, 0.5);  // a rigid matrix keeps it
  // A scaling matrix, in a new traversal.
  const int w = Vertex(1, 1, 1, 0.5);
  JsMat3 s = Translation(0, 0, 0);
  s.m[0][0] = s.m[1][1] = s.m[2][2] = 2.0;
  ASSERT_EQ(Xform(w, s), 0);
  EXPECT_EQ(Rec<JsCdVertex>(w)->p[1], 2.0);
  // Doubling the lengths makes the old tolerance of 0.5 wrong for the new geometry, so it goes
  // back to unknown.
  EXPECT_EQ(Rec<JsCdVertex>(w)->tol, -1.0);
}

TEST_F(VertexTest, DeleteTakesTheEdgeList) {
  const int v = Vertex(0, 0, 0, 0);
  // Read before the deletion, since the record that names the list is gone afterwards.
  const int list = Rec<JsCdVertex>(v)->edgeList;
  ASSERT_EQ(Send(v, 22), 0);
  EXPECT_EQ(Head(v), nullptr);
  EXPECT_EQ(Head(list), nullptr);
}

TEST_F(VertexTest, ANetDeletionTakesTheVertexAndItsListOnce) {
  const int v = Vertex(0, 0, 0, 0, {3});
  const int list = Rec<JsCdVertex>(v)->edgeList;
  // A second vertex with a list of its own, to show that the net deletion stays with what the
  // first one refers to.
  const int keep = Vertex(1, 1, 1, 0);
  JsObjHandle h{v, nullptr, 0};
  ASSERT_EQ(OmDocNetDel(doc, bin, &h), 0);
  EXPECT_EQ(Head(v), nullptr);
  EXPECT_EQ(Head(list), nullptr);
  ASSERT_NE(Head(keep), nullptr);
  EXPECT_NE(Head(Rec<JsCdVertex>(keep)->edgeList), nullptr);
}

TEST_F(VertexTest, TableReferenceReadsAndSetsTheTableIndex) {
  const int v = Vertex(0, 0, 0, 0);
  int32_t set[2] = {-1, 17};
  // A non-null first argument stores the second entry of the pair, 17. A null one reads, filling
  // the output with -1 and the stored index.
  ASSERT_EQ(Send(v, 44, set, set), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->tableIdx, 17);
  int32_t got[2] = {5, 5};
  ASSERT_EQ(Send(v, 44, nullptr, got), 0);
  EXPECT_EQ(got[0], -1);
  EXPECT_EQ(got[1], 17);
}

TEST_F(VertexTest, ClassNameAndDimension) {
  const int v = Vertex(0, 0, 0, 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 54);
  int dim = 0;
  m.arg2 = reinterpret_cast<uintptr_t>(&dim);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, v, &m), 0);
  EXPECT_EQ(dim, 3);
  // The message is set up afresh, as arg2 still carries the address of dim from the request
  // before.
  JsObjMsgInit(&m, 9);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, v, &m), 0);
  EXPECT_NE(m.arg2, 0u);
}

// A table with the two lists method 20 appends to, the entries of a
// conversion, and the JgTtDb entries the test adds.
class VertexTableTest : public VertexTest {
 protected:
  void SetUp() override {
    VertexTest::SetUp();
    ASSERT_EQ(JkListMk(2, sizeof(JsVertex), 4, 4, 0, &tt.tbl_vrtx), 0);
    ASSERT_EQ(JkListMk(2, sizeof(JsDbIdx), 4, 4, 0, &tt.list_idxs), 0);
    ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 4, 0, &ents), 0);
    // The conversion reads its matrices from this global list. It is set aside here and put back
    // in TearDown, so that other tests do not see the two entries made below.
    savedTtDb = JgTtDb;
    JgTtDb = nullptr;
    ASSERT_EQ(JkListMk(2, sizeof(JsTtDbEnt), 4, 4, 0, &JgTtDb), 0);
    for (int k = 0; k < 2; ++k) {
      JsTtDbEnt e{};
      // Entry 0 moves nothing and entry 1 moves by 100 in x, so the point in the table shows which
      // entry was used.
      e.mat = Translation(100.0 * k, 0, 0);
      ASSERT_EQ(JkListSet(JgTtDb, k, &e), 0);
    }
    // Points into tt and ents, so the lists must exist first. The final 5 comes back as the shape
    // index of the table vertices.
    ctx = JsTtBrepCtx{&tt, ents, 0, 0, 5};
  }
  void TearDown() override {
    // Each table vertex owns an edge list, which has to go before the list holding the vertices
    // does. The null test covers a SetUp that stopped before making the table.
    for (int i = 0; tt.tbl_vrtx && i < tt.tbl_vrtx->count; ++i) {
      void* p = nullptr;
      if (JkListGetPtr(tt.tbl_vrtx, i, &p) == 0) JkListDel(&static_cast<JsVertex*>(p)->edges);
    }
    JkListDel(&tt.tbl_vrtx);
    JkListDel(&tt.list_idxs);
    JkListDel(&ents);
    JkListDel(&JgTtDb);
    JgTtDb = savedTtDb;
    VertexTest::TearDown();
  }
  JsVertex TableVertex(int i) {
    JsVertex t{};
    // This copies the vertex but not its edge list, which still belongs to the table and must not
    // be freed through the copy.
    EXPECT_EQ(JkListGet(tt.tbl_vrtx, i, &t), 0);
    return t;
  }
  JsTtBrepEnt Ent(int i) {
    JsTtBrepEnt e{};
    EXPECT_EQ(JkListGet(ents, i, &e), 0);
    return e;
  }
  // Message 20 takes its modified flag and entry number from ctx, so a test sets these before the
  // call.
  int Add(int v) { return Send(v, 20, &ctx); }
  JsApplTopTable tt{};
  JsListObj* ents = nullptr;
  JsListObj* savedTtDb = nullptr;
  JsTtBrepCtx ctx{};
};

TEST_F(VertexTableTest, AddAppendsTheVertexWithItsDatabaseIndex) {
  // An unmodified vertex gets a record naming its bin and index, a modified one gets none and
  // db_idx -1. With entry 1 the point is 1 + 100 = 101 in either case; entry 0 is written as bin
  // -1.
  const struct {
    int modified;
    int entry;
    double x;  // the point in the table
    int mod;
    int dbIdx;    // -1: no record
    int dbEntry;  // the record's bin entry
  } cases[] = {
      {0, 0, 1.0, 0, 0, -1},   // the own bin is -1 in the table
      {0, 1, 101.0, 0, 1, 1},  // placed by the entry's matrix
      {1, 0, 1.0, 1, -1, 0},
      {1, 1, 101.0, 1, -1, 0},
  };
  int pos = 0;
  int records = 0;
  for (const auto& c : cases) {
    const int v = Vertex(1, 2, 3, 0.5, {9});
    ctx.modified = c.modified;
    ctx.dbEntry = c.entry;
    ASSERT_EQ(Add(v), 0);
    const JsVertex t = TableVertex(pos);
    EXPECT_EQ(t.pnt.x, c.x);
    EXPECT_EQ(t.mod, c.mod);
    EXPECT_EQ(t.shape_indx, 5);
    if (c.dbIdx < 0) {
      EXPECT_EQ(t.db_idx, -1);
      EXPECT_EQ(tt.list_idxs->count, records);
    } else {
      // db_idx is the position of the new record in list_idxs. It falls behind pos as soon as
      // modified vertices come in, which is why records is counted separately.
      EXPECT_EQ(t.db_idx, records);
      JsDbIdx d{};
      ASSERT_EQ(JkListGet(tt.list_idxs, records, &d), 0);
      EXPECT_EQ(d.cnt, 1);
      EXPECT_EQ(d.idx, c.dbEntry);
      EXPECT_EQ(d.db, v);
      ++records;
    }
    const JsTtBrepEnt e = Ent(pos);
    EXPECT_EQ(e.cls, 47);
    EXPECT_EQ(e.pos, pos);
    EXPECT_EQ(e.unused, -1);
    EXPECT_EQ(e.obj, v);
    // The object remembers its place in the table, so that an edge reaching it later can name it
    // by position.
    EXPECT_EQ(Rec<JsCdVertex>(v)->tableIdx, pos);
    EXPECT_EQ(Rec<JsCdVertex>(v)->p[0], 1.0);  // the object does not move
    ++pos;
  }
}

TEST_F(VertexTableTest, AVertexAddedAtPositionOneIsStillTransformed) {
  const int a = Vertex(0, 0, 0, 0);
  const int b = Vertex(1, 0, 0, 0);
  ASSERT_EQ(Add(a), 0);
  ASSERT_EQ(Add(b), 0);
  // Having position 1 in the table must not count as having been visited by a transform: b has not
  // moved yet, so the matrix below still applies.
  ASSERT_EQ(Rec<JsCdVertex>(b)->tableIdx, 1);
  ASSERT_EQ(Xform(b, Translation(0, 5, 0)), 0);
  EXPECT_EQ(Rec<JsCdVertex>(b)->p[1], 5.0);
}

TEST_F(VertexTableTest, AddWithAnEntryNotInTheListFailsWithError63) {
  const int v = Vertex(1, 2, 3, 0);
  ctx.dbEntry = 7;
  JkErrTestClear();
  EXPECT_EQ(Add(v), 1);
  EXPECT_EQ(DbLoggedCount(kErrListEntry), 1);
  // Both lists stay empty: the missing entry is found before anything is appended, so no half-made
  // vertex is left in the table.
  EXPECT_EQ(tt.tbl_vrtx->count, 0);
  EXPECT_EQ(ents->count, 0);
}

TEST_F(VertexTableTest, EdgeSetWritesTheTableVertexBack) {
  // Table edges 0..3; edges 0, 1 and 3 have objects, edge 2 has none.
  const int edgeObj[] = {21, 22, -1, 24};
  for (int k = 0; k < 4; ++k) {
    // The entry for table edge k sits at position k and carries the object of that edge last. This
    // is how an edge number is turned into an object index.
    const JsTtBrepEnt e{46, k, -1, edgeObj[k]};
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  // In the second case edge 0 gives 21, edge 2 has no object and is skipped, and edge 3 gives 24
  // in the next free position. What remains is cleared to -1, so no old entry such as 33 survives.
  const struct {
    std::vector<int> before;  // entries of the object's list
    std::vector<int> edges;   // the table vertex's edges
    std::vector<int> after;   // entries 1.. of the list afterwards
  } cases[] = {
      {{31, 32, 33}, {0}, {21, -1, -1}},    // fewer: the surplus is cleared
      {{31}, {0, 2, 3}, {21, 24, -1}},      // an edge without object is skipped
      {{31, 32}, {2, 2, 2}, {-1, -1, -1}},  // none stored: cleared up to the new count
      {{}, {1, 0, 3, 1}, {22, 21, 24, 22}},
  };
  for (const auto& c : cases) {
    const int v = Vertex(0, 0, 0, 0.5, c.before);
    JsObjHandle h{v, nullptr, 0};
    JsVertex t{};
    t.pnt = JsPoint{4, 5, 6};
    t.tol = 0.125;
    ASSERT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &t.edges), 0);
    for (int e : c.edges) ASSERT_EQ(JkListSet(t.edges, t.edges->count, &e), 0);
    // The unnamed vector lives until the end of the whole statement, so its data stays valid
    // during the call. The label is there to show that CdVertexEdgeSet removes it.
    ASSERT_EQ(OmLblAppend(&h, 2, std::vector<int>{7, 8}.data()), 0);
    ASSERT_EQ(CdVertexEdgeSet(&h, &ctx, &t, 12), 0);
    const JsCdVertex* r = Rec<JsCdVertex>(v);
    EXPECT_EQ(r->p[2], 6.0);
    EXPECT_EQ(r->tol, 0.125);
    // The count is that of the table vertex, skipped edges included: {0, 2, 3} gives 3 although
    // two indices are stored.
    EXPECT_EQ(r->edgeCount, static_cast<int>(c.edges.size()));
    EXPECT_EQ(r->tableIdx, 12);
    for (size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(Entry(r->edgeList, static_cast<int>(k) + 1), c.after[k]) << k;
    EXPECT_EQ(OmLblExists(&h), 0);
    // The edges are read but not taken over, so the list made for the case is freed here.
    JkListDel(&t.edges);
  }
}

TEST_F(VertexTableTest, EdgeSetRefusesAnotherClass) {
  JsObjHandle pt = Point(1, 2, 3);
  JsVertex t{};
  EXPECT_EQ(CdVertexEdgeSet(&pt, &ctx, &t, 0), 1);
  EXPECT_EQ(P3(pt)->p[0], 1.0);
}

}  // namespace

namespace {

// A copy into another bin takes the edge list along (method 5 forwards to
// it) and maps the vertex's reference to the copy's list.
TEST_F(VertexTest, ACopyTakesTheEdgeListAndMapsItsIndex) {
  const int v = Vertex(1, 2, 3, 0.5, {4, 5});
  const int nv = CopyOut(v);
  ASSERT_GE(nv, 1);
  const JsCdVertex* r = Rec<JsCdVertex>(nv);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->p[2], 3.0);
  EXPECT_EQ(r->edgeCount, 2);
  // The reference must lead to a list in the target bin. An index carried over unchanged would
  // point at some other object or at none.
  ASSERT_NE(Head(r->edgeList), nullptr);
  EXPECT_EQ(Head(r->edgeList)->classId, 4);
  EndCopy();
}

}  // namespace

namespace {

// What the check reported, in order.
std::vector<std::string> gReports;
void ReportIdx(void*, int expected, int stored, JsObjHandle*) {
  // Compares for itself, so a call with equal indices leaves no report. Stored 3 against expected
  // 4 reads "idx 3->4".
  if (expected != stored) gReports.push_back("idx " + std::to_string(stored) + "->" + std::to_string(expected));
}
void ReportRef(void*, int object, int, int tableIdx, const char* kind, JsObjHandle*) {
  // Each call is noted without judging it: object 21 paired with table edge 0 reads "ref edge
  // 21@0".
  gReports.push_back(std::string("ref ") + kind + " " + std::to_string(object) + "@" + std::to_string(tableIdx));
}
void CountErr(void*, JsObjHandle*, const char* kind) { gReports.push_back(std::string("count ") + kind); }

class VertexCheckTest : public VertexTest {
 protected:
  void SetUp() override {
    VertexTest::SetUp();
    // The reporters are global, so the previous set is kept and put back in TearDown.
    saved_ = JgTtChkCalls;
    JgTtChkCalls = JsTtChkCalls{ReportIdx, ReportRef, CountErr};
    gReports.clear();
  }
  void TearDown() override {
    JgTtChkCalls = saved_;
    VertexTest::TearDown();
  }
  JsTtChkCalls saved_{};
};

TEST_F(VertexCheckTest, ReportsIndexCountAndEachEdgeReference) {
  // The vertex is expected at table index 4, so a stored 3 is reported first. Objects and edges
  // are then paired by position. Two objects against one edge give a count report both before and
  // after the single pair; no object against one edge gives one count report and no pair.
  const struct {
    int tableIdx;
    std::vector<int> objects;  // the vertex's edge list
    std::vector<int> edges;    // the table vertex's edges
    std::vector<std::string> reports;
  } cases[] = {
      {4, {21, 22}, {0, 1}, {"ref edge 21@0", "ref edge 22@1"}},
      {3, {21}, {5}, {"idx 3->4", "ref edge 21@5"}},
      {4, {21, 22}, {7}, {"count edge", "ref edge 21@7", "count edge"}},
      {4, {}, {7}, {"count edge"}},
  };
  for (const auto& c : cases) {
    gReports.clear();
    const int v = Vertex(0, 0, 0, 0, c.objects);
    Rec<JsCdVertex>(v)->tableIdx = c.tableIdx;
    JsObjHandle h{v, nullptr, 0};
    JsVertex t{};
    ASSERT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &t.edges), 0);
    for (int e : c.edges) ASSERT_EQ(JkListSet(t.edges, t.edges->count, &e), 0);
    // The status stays 0 although differences are reported: it tells that the check ran, and the
    // findings go through the reporters alone.
    EXPECT_EQ(CdVertexEdgeChkEdge(nullptr, 0, 4, &t, &h), 0);
    EXPECT_EQ(gReports, c.reports) << c.tableIdx;
    JkListDel(&t.edges);
  }
}

TEST_F(VertexCheckTest, AListThatCannotBeLockedIsAWrongNumber) {
  const int v = Vertex(0, 0, 0, 0, {1});
  // The vertex keeps the index of the deleted list, so the check finds nothing to lock there.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, Rec<JsCdVertex>(v)->edgeList), 0);
  JsObjHandle h{v, nullptr, 0};
  JsVertex t{};
  EXPECT_EQ(CdVertexEdgeChkEdge(nullptr, 0, 0, &t, &h), 1);
  EXPECT_EQ(gReports, std::vector<std::string>{"count edge"});
  // Without the reporters nothing can be checked.
  JgTtChkCalls = JsTtChkCalls{};
  EXPECT_EQ(CdVertexEdgeChkEdge(nullptr, 0, 0, &t, &h), 1);
  JsObjHandle pt = Point(1, 1, 1);
  // The reporters are put back first, so that the last failure is due to the class of the point
  // and not to their absence.
  JgTtChkCalls = JsTtChkCalls{ReportIdx, ReportRef, CountErr};
  EXPECT_EQ(CdVertexEdgeChkEdge(nullptr, 0, 0, &t, &pt), 1);
}

}  // namespace
