// The intersection table's life cycle: lists made and released, record
// purges and initialisers, deep copies of records and tables, and the typed
// wrappers' accessors with the lines they throw at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "IsectFixture.h"
#include "common/JkException.h"
#include "geom/GeomCopy.h"

using namespace isecttest;

namespace {

// {file, line} of the JkException f throws ({"", -1}: it did not throw).
std::pair<std::string, int> Thrown(const std::function<void()>& f) {
  // Only JkException is turned into a result. An exception of any other type passes through and
  // fails the calling test, so it cannot be mistaken for the -1 that means nothing was thrown.
  try {
    f();
  } catch (const JK::JkException& e) {
    return {e.file(), e.line()};
  }
  return {"", -1};
}

// The expected file names carry no extension, because they are compared as whole strings with what
// the exception's file() returns.
const std::string kList = "tools/inc/YeListWrapper";
const std::string kWrapper = "src/isect_tab/YeShapeIsectWrapper";

// A curve whose control points lie in a block of their own (flag bit 1).
JsNurbCurv SplitCurve() {
  // Gives the purge test a curve with two separate allocations. The copied block holds ncp *
  // stride doubles, the full extent of the control points. The caller owns both blocks and has to
  // purge the curve.
  JsNurbCurv c = Take(MakeLine3({0, 0, 0}, {1, 0, 0}));
  const size_t bytes = sizeof(double) * static_cast<size_t>(c.ncp * c.stride);
  double* cps = nullptr;
  EXPECT_EQ(JkMemDup(bytes, c.cps, &cps), 0);
  // The one block stays with the knots; the points now come apart.
  c.cps = cps;
  // Assigned rather than or-ed in, so the split bit is the only one set. Without it the purge
  // would have no sign that the points need a free of their own, and the live block count would
  // stay one too high.
  c.flags = JK_NRB_SPLIT;
  return c;
}

TEST(IsectTab, DeleteOfNothingDoesNothing) {
  EXPECT_EQ(IsectTabDelete(nullptr), 0);
  JsShapeIsectTable tab{};
  // A stale non-null pointer that was never a list. It shows that IsectTabInit2 overwrites the
  // field without reading or freeing it; on a table that still owns lists, that same behaviour
  // would leak them.
  tab.list_cut_edge = reinterpret_cast<JsListObj*>(&tab);
  ASSERT_EQ(IsectTabInit2(&tab), 0);
  EXPECT_EQ(tab.list_cut_edge, nullptr);
  EXPECT_EQ(tab.list_preimg, nullptr);
  EXPECT_EQ(tab.list_isect, nullptr);
  const long before = JkMemTestLiveBlocks();
  EXPECT_EQ(IsectTabDelete(&tab), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
  EXPECT_EQ(IsectTabInit2(nullptr), 1);
}

TEST(IsectTab, InitMakesThreeListsOfKindThree) {
  JsShapeIsectTable tab{};
  ASSERT_EQ(IsectTabInit(&tab), 0);
  // The room is both the starting capacity and the growth step, so one number per list is checked
  // against two fields. The element size ties each list to its record type.
  struct Case {
    JsListObj* list;
    int elemSize, room;
  } cases[] = {{tab.list_cut_edge, static_cast<int>(sizeof(JsCutEdge)), 20},
               {tab.list_preimg, static_cast<int>(sizeof(JsCutPreImg)), 40},
               {tab.list_isect, static_cast<int>(sizeof(JsCutUvIsect)), 40}};
  for (const Case& c : cases) {
    ASSERT_NE(c.list, nullptr);
    EXPECT_EQ(c.list->kind, 3);
    EXPECT_EQ(c.list->elemSize, c.elemSize);
    EXPECT_EQ(c.list->count, 0);
    EXPECT_EQ(c.list->capacity, c.room);
    EXPECT_EQ(c.list->growBy, c.room);
  }
  EXPECT_EQ(IsectTabDelete(&tab), 0);
  EXPECT_EQ(tab.list_cut_edge, nullptr);
  EXPECT_EQ(tab.list_preimg, nullptr);
  EXPECT_EQ(tab.list_isect, nullptr);
  EXPECT_EQ(IsectTabInit(nullptr), 1);
}

TEST(IsectTab, AFailedInitLeavesItsListsForDelete) {
  const long live = JkMemTestLiveBlocks();
  bool done = false;
  // Each pass makes the nth allocation fail, with n rising until the init gets through. The bound
  // of 20 only stops the loop if that never happens, and the final check on done then reports it.
  for (long n = 1; !done && n < 20; ++n) {
    SCOPED_TRACE(n);
    JsShapeIsectTable tab{};
    JkMemTestFailAt(n);
    const int st = IsectTabInit(&tab);
    // Disarmed before anything else runs. On the pass that succeeds the nth allocation was not
    // reached, so the failure would still be pending and would strike a later, unrelated
    // allocation.
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      // Three lists take at least one allocation each, so failing the first, second or third must
      // break the init. The earliest n that can succeed is 4.
      EXPECT_GT(n, 3);
    } else {
      EXPECT_EQ(st, 1);
      // The lists before the failing one are made, the rest null.
      EXPECT_EQ(tab.list_isect, nullptr);
    }
    // Runs after success and failure alike. The live count must return to its starting value on
    // each pass, which shows that a partly built table is released without leaks.
    EXPECT_EQ(IsectTabDelete(&tab), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  EXPECT_TRUE(done);
}

TEST(IsectTab, PurgesFreeWhatTheRecordOwns) {
  const long live = JkMemTestLiveBlocks();
  // A point cut edge: its pre-image list only; the point stays.
  JsCutEdge pt{};
  CutEdgeInit(&pt);
  pt.geom.pnt = {1, 2, 3};
  AppendInt(pt.list_preimg, 4);
  IsectTabCutEdgePurge(&pt);
  EXPECT_EQ(pt.list_preimg, nullptr);
  EXPECT_EQ(pt.geom.type, 0);
  EXPECT_EQ(pt.geom.pnt.z, 3.0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A borrowed curve: nothing freed, both pointers cleared.
  JsNurbCurv owner = Take(MakeLine3({0, 0, 0}, {1, 1, 1}));
  const long withOwner = JkMemTestLiveBlocks();
  JsCutEdge e{};
  CutEdgeInit(&e);
  e.geom.type = JK_ISECT_GEOM_CURVE;
  // A plain struct copy, so e and owner point at the same knots and points. Only the borrowed flag
  // keeps the purge from freeing them; otherwise the later purge of owner would free the same
  // blocks again.
  e.geom.crv = owner;
  e.geom.crv.flags = JK_NRB_BORROWED;
  IsectTabCutEdgePurge(&e);
  EXPECT_EQ(e.geom.crv.kv.knots, nullptr);
  EXPECT_EQ(e.geom.crv.cps, nullptr);
  // Clearing covers the two pointers and not the counts. A purged curve can therefore still report
  // control points while cps is null, so code that reads it must test the pointer.
  EXPECT_EQ(e.geom.crv.ncp, owner.ncp);
  EXPECT_EQ(JkMemTestLiveBlocks(), withOwner);
  JkCrvPurge(&owner);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // Points in a block of their own (bit 1): both blocks freed.
  JsCutPreImg p{};
  CutPreImgInit(&p);
  p.geom.type = JK_ISECT_GEOM_UVCRV;
  p.geom.crv = SplitCurve();
  AppendInt(p.list_isect, 0);
  IsectTabCutPreImgPurge(&p);
  EXPECT_EQ(p.list_isect, nullptr);
  EXPECT_EQ(p.geom.crv.kv.knots, nullptr);
  EXPECT_EQ(p.geom.crv.cps, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // A pre-image slot of another type owns no curve: its list only.
  JsCutPreImg uvPoint{};
  CutPreImgInit(&uvPoint);
  uvPoint.geom.type = JK_ISECT_GEOM_UVPNT;
  uvPoint.geom.par[0] = 0.5;
  IsectTabCutPreImgPurge(&uvPoint);
  EXPECT_EQ(uvPoint.geom.par[0], 0.5);
  IsectTabCutEdgePurge(nullptr);
  IsectTabCutPreImgPurge(nullptr);
}

TEST(IsectTab, CutEdgeInitKeepsRangeAndEnds) {
  // Each field is first given a value other than its reset value, so a field that CutEdgeInit
  // skipped would show up. The exceptions are the vertex and spare index arrays, which start at
  // zero and must become -1.
  JsCutEdge e{};
  e.geom.type = 1;
  e.geom.sub = 1;
  e.geom.crv.ncp = 4;
  e.t_range[0] = 0.5;
  e.end_pnt[1] = {7, 8, 9};
  e.edg_indx = e.edg_indx2 = 3;
  e.isect_type = e.multi_coin = e.spare_flag = e.apart_block = e.degen = 5;
  e.spare_indx2 = e.coin_cut_edge = 6;
  e.join_edge[0] = e.join_edge[1] = 2;
  CutEdgeInit(&e);
  EXPECT_EQ(e.geom.type, 0);
  EXPECT_EQ(e.geom.sub, 0);
  EXPECT_EQ(e.geom.crv.ncp, 0);
  EXPECT_EQ(e.t_range[0], 0.5);
  EXPECT_EQ(e.end_pnt[1].z, 9.0);
  EXPECT_EQ(e.list_preimg, nullptr);
  EXPECT_EQ(e.edg_indx, -1);
  EXPECT_EQ(e.edg_indx2, -1);
  EXPECT_EQ(e.isect_type, 0);
  EXPECT_EQ(e.multi_coin, 0);
  EXPECT_EQ(e.vtx_indx[0], -1);
  EXPECT_EQ(e.vtx_indx[1], -1);
  for (int32_t s : e.spare_indx) EXPECT_EQ(s, -1);
  EXPECT_EQ(e.spare_flag, 0);
  EXPECT_EQ(e.spare_indx2, -1);
  EXPECT_EQ(e.coin_cut_edge, -1);
  EXPECT_EQ(e.apart_block, 0);
  EXPECT_EQ(e.degen, 0);
  EXPECT_EQ(e.join_edge[0], -1);
  EXPECT_EQ(e.join_edge[1], -1);
  CutEdgeInit(nullptr);
}

// The comparison depends on order, so {1, 2} and {2, 1} differ. A null argument makes the answer
// false even when both are null, so two absent references do not count as equal.
TEST(IsectTab, ReferencesAreEqualWhenBothFieldsAre) {
  const JsXRef2 a{1, 2}, same{1, 2}, other{1, 3}, swapped{2, 1};
  EXPECT_TRUE(JkXRefEqual(&a, &same));
  EXPECT_FALSE(JkXRefEqual(&a, &other));
  EXPECT_FALSE(JkXRefEqual(&a, &swapped));
  EXPECT_FALSE(JkXRefEqual(&a, nullptr));
  EXPECT_FALSE(JkXRefEqual(nullptr, nullptr));
}

TEST(IsectTab, WrapperAccessorsThrowWithTheirLines) {
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  // Four cut edges in all.
  for (int i = 0; i < 2; ++i) {
    JsCutEdge e{};
    // These two edges get indices 2 and 3 and have no pre-image list. The case that asks for an
    // entry of edge 3 relies on that.
    CutEdgeInit(&e);
    w.CutEdgeAppend(e);
  }
  ASSERT_EQ(JkTtCount(x.tab.list_cut_edge), 4);
  const YeShapeIsectWrapper& cw = w;
  // Zeroed and never initialised, so its three list pointers are null. The wrappers named none and
  // cnone are built on it to reach the absent-list cases.
  JsShapeIsectTable empty{};
  YeShapeIsectWrapper none(&empty);
  const YeShapeIsectWrapper& cnone = none;
  const JsCutEdge rec{};
  // The expected lines are positions in the wrapper sources, so an edit that shifts those throws
  // must update this table. The mutable accessors throw at different lines for an absent list and
  // a bad index, the read-only ones at a single line. CutPreEdge looks up the cut edge first,
  // which is why a bad edge index is reported from the list wrapper.
  struct Case {
    const char* what;
    std::function<void()> f;
    std::string file;
    int line;
  } cases[] = {
      {"cut edge past the end", [&] { w.CutEdgeAt(5); }, kList, 198},
      {"read-only cut edge past the end", [&] { cw.CutEdgeAtConst(5); }, kList, 191},
      {"cut edge of an absent list", [&] { none.CutEdgeAt(0); }, kList, 196},
      {"read-only cut edge of an absent list", [&] { cnone.CutEdgeAtConst(0); }, kList, 191},
      {"pre-image past the end", [&] { w.CutPreImgAt(3); }, kList, 198},
      {"read-only pre-image past the end", [&] { cw.CutPreImgAtConst(3); }, kList, 191},
      {"record past the end", [&] { w.IsectRecAt(2); }, kList, 198},
      {"read-only record of an absent list", [&] { cnone.IsectRecAtConst(0); }, kList, 191},
      {"int entry past the end", [&] { YeShapeIsectWrapper::IntListAt(x.edge()->list_preimg, 2); }, kList, 198},
      {"int entry of an absent list", [&] { YeShapeIsectWrapper::IntListAt(nullptr, 0); }, kList, 196},
      {"raw absent list", [&] { YeShapeIsectWrapper::IntListRaw(nullptr); }, kList, 234},
      {"iterator of an absent list", [&] { YeShapeIsectWrapper::IntListIter(nullptr, 0); }, kList, 234},
      {"append to an absent list", [&] { none.CutEdgeAppend(rec); }, kList, 216},
      {"pre-image entry past the cut edge's list", [&] { w.CutPreEdge(0, 2); }, kWrapper, 15},
      {"read-only pre-image entry past the list", [&] { cw.CutPreEdge(0, 2); }, kWrapper, 23},
      {"pre-image entry of a cut edge without a list", [&] { w.CutPreEdge(3, 0); }, kWrapper, 15},
      {"pre-image of a cut edge past the end", [&] { w.CutPreEdge(5, 0); }, kList, 198},
  };
  for (const Case& c : cases) EXPECT_EQ(Thrown(c.f), std::make_pair(c.file, c.line)) << c.what;
}

TEST(IsectTab, WrapperReadsTheRecords) {
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  EXPECT_EQ(w.RawIT(), &x.tab);
  // The second argument is a position in the cut edge's own list, not a pre-image index. Edge 0
  // lists {0, 1}, so position 1 leads to pre-image 1; for edge 1 below, position 0 leads to
  // pre-image 2.
  EXPECT_EQ(&w.CutPreEdge(0, 1), x.pre(1));
  EXPECT_EQ(&static_cast<const YeShapeIsectWrapper&>(w).CutPreEdge(1, 0), x.pre(2));
  EXPECT_EQ(w.CutEdgeAtConst(1).geom.type, JK_ISECT_GEOM_POINT);
  EXPECT_EQ(w.IsectRecAtConst(1).xref, (JsXRef2{x.sq.loop[0], 1}));
  // IntListAt returns a reference into the list, so the assignment changes the stored entry and
  // {0, 1} becomes {0, 0}.
  YeShapeIsectWrapper::IntListAt(x.pre(0)->list_isect, 1) = 0;
  EXPECT_EQ(Ints(x.pre(0)->list_isect), (std::vector<int>{0, 0}));
  EXPECT_EQ(YeShapeIsectWrapper::IntListRaw(x.edge()->list_preimg), x.edge()->list_preimg);
  int sum = 0;
  auto end = YeListWrapper<int32_t>(x.edge()->list_preimg).end();
  // Adding 1 makes the entry 0 count as well: (0 + 1) + (1 + 1) = 3, so a skipped entry would
  // change the sum. The end iterator comes from a separate wrapper over the same list, and the two
  // must still compare equal.
  for (auto it = YeShapeIsectWrapper::IntListIter(x.edge()->list_preimg, 0); it != end; ++it) sum += *it + 1;
  EXPECT_EQ(sum, 3);
  YeTopTable tt(x.t.get());
  EXPECT_EQ(tt.RawTt(), x.t.get());
  EXPECT_EQ(tt.shells.size(), JkTtCount(x.t->tbl_shell));
  EXPECT_EQ(tt.loops.get(x.sq.loop[1]).face_indx, (JsXRef2{x.sq.shell, x.sq.face[1]}));
}

// Whether two curves share no storage and have the same points.
void ExpectOwnCopy(const JsNurbCurv& copy, const JsNurbCurv& src) {
  // Flags of 0 mean the copy neither borrows its storage nor keeps its points in a separate block,
  // so a purge treats it as the owner of one block.
  EXPECT_EQ(copy.flags, 0);
  EXPECT_NE(copy.cps, src.cps);
  EXPECT_NE(copy.kv.knots, src.kv.knots);
  // Stops the helper before the loop if the counts differ, since reading copy.cps by a wrong count
  // could run past its block. It leaves only this helper, and the calling test goes on.
  ASSERT_EQ(copy.ncp, src.ncp);
  for (int k = 0; k < copy.ncp * copy.stride; ++k) EXPECT_EQ(copy.cps[k], src.cps[k]);
}

TEST(IsectTab, TableCopyIsDeepAndKeepsTheIndices) {
  Isect x;
  JsShapeIsectTable copy{};
  // Records refer to each other by position in the table's lists, so a deep copy can keep those
  // numbers unchanged. They then resolve inside the copy's own lists, as the lookup through
  // end_isect checks further down.
  ASSERT_EQ(IsectTabCopy(&x.tab, &copy), 0);
  ASSERT_EQ(JkTtCount(copy.list_cut_edge), 2);
  ASSERT_EQ(JkTtCount(copy.list_preimg), 3);
  ASSERT_EQ(JkTtCount(copy.list_isect), 2);
  for (int i = 0; i < 2; ++i) {
    JsCutEdge* e = At<JsCutEdge>(copy.list_cut_edge, i);
    EXPECT_NE(e->list_preimg, x.edge(i)->list_preimg);
    EXPECT_EQ(Ints(e->list_preimg), Ints(x.edge(i)->list_preimg));
  }
  ExpectOwnCopy(At<JsCutEdge>(copy.list_cut_edge, 0)->geom.crv, x.edge(0)->geom.crv);
  EXPECT_EQ(At<JsCutEdge>(copy.list_cut_edge, 1)->geom.pnt.x, 1.0);
  for (int i = 0; i < 3; ++i) {
    JsCutPreImg* p = At<JsCutPreImg>(copy.list_preimg, i);
    ExpectOwnCopy(p->geom.crv, x.pre(i)->geom.crv);
    EXPECT_EQ(p->face, x.pre(i)->face);
    EXPECT_EQ(p->cut_edge_indx, x.pre(i)->cut_edge_indx);
  }
  JsCutPreImg* p0 = At<JsCutPreImg>(copy.list_preimg, 0);
  EXPECT_NE(p0->list_isect, x.pre(0)->list_isect);
  EXPECT_EQ(Ints(p0->list_isect), (std::vector<int>{0, 1}));
  EXPECT_EQ(At<JsCutUvIsect>(copy.list_isect, p0->end_isect[1])->xref, (JsXRef2{x.sq.loop[0], 1}));
  // Releasing the source leaves the copy whole.
  EXPECT_EQ(IsectTabDelete(&x.tab), 0);
  EXPECT_EQ(At<JsCutEdge>(copy.list_cut_edge, 0)->geom.crv.cps[3], 1.0);
  EXPECT_EQ(Ints(At<JsCutEdge>(copy.list_cut_edge, 0)->list_preimg), (std::vector<int>{0, 1}));
  EXPECT_EQ(IsectTabDelete(&copy), 0);
  EXPECT_EQ(IsectTabCopy(nullptr, &copy), 1);
}

TEST(IsectTab, EveryFailedCopyAnswersOneAndLeavesWhatDeleteReleases) {
  Isect x;
  const long live = JkMemTestLiveBlocks();
  bool done = false;
  for (long n = 1; !done && n < 200; ++n) {
    SCOPED_TRACE(n);
    // A fresh zeroed table for each pass, so whatever the failed copy did not reach stays null and
    // the delete below can tell it from what was made.
    JsShapeIsectTable copy{};
    JkMemTestFailAt(n);
    const int st = IsectTabCopy(&x.tab, &copy);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_EQ(JkTtCount(copy.list_isect), 2);
    } else {
      EXPECT_EQ(st, 1);
    }
    EXPECT_EQ(IsectTabDelete(&copy), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  EXPECT_TRUE(done);
}

TEST(IsectTab, RecordCopiesThrowWhereTheyFail) {
  Isect x;
  const long live = JkMemTestLiveBlocks();
  struct Case {
    const char* what;
    JsListObj* list;
    std::function<void()> f;
    int listLine, curveLine;
  } cases[] = {
      {"cut edge", x.edge()->list_preimg,
       [&] {
         JsCutEdge c = IsectTabCutEdgeCopy(*x.edge());
         IsectTabCutEdgePurge(&c);
       },
       57, 64},
      {"pre-image", x.pre(0)->list_isect,
       [&] {
         JsCutPreImg c = IsectTabCutPreImgCopy(*x.pre(0));
         IsectTabCutPreImgPurge(&c);
       },
       86, 94},
  };
  for (const Case& c : cases) {
    // The allocations of the list copy come first, then the curve's.
    long before = JkMemTestAllocCount();
    // A trial copy of the same list measures how many allocations it takes, so the test does not
    // depend on how a list is laid out. It is deleted again before the failing passes, which
    // compare the live count with the one taken at the start.
    JsListObj* probe = nullptr;
    ASSERT_EQ(JkListCopy(c.list, &probe), 0);
    const long listAllocs = JkMemTestAllocCount() - before;
    JkListDel(&probe);
    bool done = false;
    for (long n = 1; !done && n < 10; ++n) {
      SCOPED_TRACE(n);
      JkMemTestFailAt(n);
      // When the copy succeeds, the lambda purges the record itself. When it throws, no record is
      // handed back, so the copy function has to release what it had already made for the live
      // count to match.
      const auto got = Thrown(c.f);
      JkMemTestFailAt(0);
      if (got.second == -1) {
        done = true;
        // The curve needs at least one allocation after the list. If the list took 2, then n = 1
        // and 2 fail at the list's line, n = 3 at the curve's, and n = 4 is the earliest that can
        // succeed.
        EXPECT_GT(n, listAllocs + 1) << c.what;
      } else {
        EXPECT_EQ(got,
                  std::make_pair(std::string("src/isect_tab/IsectTabCopy"), n <= listAllocs ? c.listLine : c.curveLine))
            << c.what;
      }
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << c.what;
    }
    EXPECT_TRUE(done) << c.what;
  }
}

}  // namespace
