// Use counts and states of geometry records, vertex coordinates and edge
// vertices.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "query/LocGeomCnt.h"

using namespace tttest;

namespace {

// A table with one geometry record whose count and state come from the test case. The state is
// written after the append, because AppendGeom takes a count and a database index but no state.
struct Rec {
  Table t;
  int g = -1;
  explicit Rec(int cnt, int mod, int dbIdx = -1) {
    g = AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, cnt, dbIdx);
    At<JsLocGeomDat>(t->list_geom, g)->mod = mod;
  }
  JsLocGeomDat* rec() { return At<JsLocGeomDat>(t->list_geom, g); }
};

TEST(LocGeomCnt, SubCases) {
  // out is the count left after a real subtraction and 0 otherwise. Taking 1 from 3 leaves 2 and
  // turns an unmodified record into a modified one; an added record stays added even when its
  // count falls to 0.
  struct Case {
    int cnt, mod, n, status, cntAfter, modAfter, out;
  } cases[] = {
      {3, JK_TT_UN_MODIFIED, 1, 0, 2, JK_TT_MODIFIED, 2},    {3, JK_TT_ADDED, 3, 0, 0, JK_TT_ADDED, 0},
      {1, JK_TT_UN_MODIFIED, 2, 1, 1, JK_TT_UN_MODIFIED, 0},  // underflow: unchanged
      {2, JK_TT_DELETED, 1, 0, 2, JK_TT_DELETED, 0},          // DELETED: left alone
      {2, JK_TT_UN_MODIFIED, 0, 0, 2, JK_TT_UN_MODIFIED, 0}, {2, JK_TT_UN_MODIFIED, -1, 0, 2, JK_TT_UN_MODIFIED, 0},
  };
  for (const Case& c : cases) {
    Rec r(c.cnt, c.mod);
    // Starting at -9 shows that out is written in every case, the refused underflow included.
    int out = -9;
    EXPECT_EQ(JkLocGeomCntSub(c.n, r.g, r.t.get(), &out), c.status) << c.cnt << " " << c.n;
    EXPECT_EQ(r.rec()->cnt, c.cntAfter);
    EXPECT_EQ(r.rec()->mod, c.modAfter);
    EXPECT_EQ(out, c.out);
  }
  int out = -9;
  Rec r(1, 0);
  // Index -1 stands for no geometry and succeeds with 0, whereas index 5 lies past the only record
  // and fails.
  EXPECT_EQ(JkLocGeomCntSub(1, -1, r.t.get(), &out), 0);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(JkLocGeomCntSub(1, 5, r.t.get(), &out), 1);
}

TEST(LocGeomCnt, AddCases) {
  // Unlike subtraction, adding does change the count of a deleted record, from 1 to 2, but its
  // state stays deleted. Zero and negative amounts succeed without effect.
  struct Case {
    int cnt, mod, n, status, cntAfter, modAfter;
  } cases[] = {
      {1, JK_TT_UN_MODIFIED, 2, 0, 3, JK_TT_MODIFIED},
      {1, JK_TT_ADDED, 1, 0, 2, JK_TT_ADDED},
      {1, JK_TT_DELETED, 1, 0, 2, JK_TT_DELETED},
      {-1, JK_TT_UN_MODIFIED, 1, 1, -1, JK_TT_UN_MODIFIED},  // corrupt count
      {1, JK_TT_UN_MODIFIED, 0, 0, 1, JK_TT_UN_MODIFIED},
      {1, JK_TT_UN_MODIFIED, -2, 0, 1, JK_TT_UN_MODIFIED},
  };
  for (const Case& c : cases) {
    Rec r(c.cnt, c.mod);
    EXPECT_EQ(JkLocGeomCntAdd(c.n, r.g, r.t.get()), c.status);
    EXPECT_EQ(r.rec()->cnt, c.cntAfter);
    EXPECT_EQ(r.rec()->mod, c.modAfter);
  }
  Rec r(1, 0);
  EXPECT_EQ(JkLocGeomCntAdd(1, -1, r.t.get()), 0);
  EXPECT_EQ(JkLocGeomCntAdd(1, 3, r.t.get()), 1);
}

TEST(LocGeomCnt, SetAndGet) {
  Rec r(2, JK_TT_UN_MODIFIED);
  // Setting the count the record already has is not a change, so the state stays unmodified. The
  // -1 below is accepted with status 0 yet ignored, and only the 0 is stored and marks the record.
  EXPECT_EQ(JkLocGeomCntSet(2, r.g, r.t.get()), 0);
  EXPECT_EQ(r.rec()->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkLocGeomCntSet(-1, r.g, r.t.get()), 0);
  EXPECT_EQ(r.rec()->cnt, 2);
  EXPECT_EQ(JkLocGeomCntSet(0, r.g, r.t.get()), 0);
  EXPECT_EQ(r.rec()->cnt, 0);
  EXPECT_EQ(r.rec()->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkLocGeomCntGet(r.g, r.t.get()), 0);
  r.rec()->cnt = 5;
  EXPECT_EQ(JkLocGeomCntGet(r.g, r.t.get()), 5);
  EXPECT_EQ(JkLocGeomCntGet(-1, r.t.get()), 0);
  // The getter returns the count itself, so a bad index needs an answer outside the valid counts:
  // -2, where the other calls answer 1.
  EXPECT_EQ(JkLocGeomCntGet(9, r.t.get()), -2);
  EXPECT_EQ(JkLocGeomCntSet(1, 9, r.t.get()), 1);
}

TEST(LocGeomCnt, MarkReleasesDatabaseIndexOnlyWhenDeleted) {
  Table t;
  int db = AppendDbIdx(t.get(), 3, 40);
  int g = AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, 1, db);
  int g2 = AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, 1, -1);
  EXPECT_EQ(JkLocGeomMark(JK_TT_MODIFIED, g, t.get()), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 3);
  // Deletion takes the use count of the database index from 3 straight to 0, not down by one. g2
  // has no database index, so marking it deleted just succeeds.
  EXPECT_EQ(JkLocGeomMark(JK_TT_DELETED, g, t.get()), 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 0);
  EXPECT_EQ(JkLocGeomMark(JK_TT_DELETED, g2, t.get()), 0);
  // The state is stored as given, without a range check.
  EXPECT_EQ(JkLocGeomMark(17, g2, t.get()), 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g2)->mod, 17);
  EXPECT_EQ(JkLocGeomMark(2, -1, t.get()), 0);
}

TEST(LocGeomCnt, ListOfAnotherElementSizeIsTheCoreStatus) {
  Table t;
  // The elements are 4 bytes long, too short for a geometry record, so index 0 exists but can't be
  // read as one.
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &t->list_geom), 0);
  int v = 1;
  ASSERT_EQ(JkListSet(t->list_geom, 0, &v), 0);
  EXPECT_EQ(JkLocGeomCntAdd(1, 0, t.get()), 1);
  EXPECT_EQ(JkLocGeomCntSub(1, 0, t.get()), 1);
  EXPECT_EQ(JkLocGeomCntSet(3, 0, t.get()), 1);
  EXPECT_EQ(JkLocGeomCntGet(0, t.get()), -2);
  EXPECT_EQ(JkLocGeomMark(2, 0, t.get()), 1);
  JkListDel(&t->list_geom);
}

TEST(LocGeomCnt, VertexCoordsAndEdgeVertices) {
  Table t;
  Lens l = MakeLens(t.get());
  double p[3] = {-1, -1, -1};
  EXPECT_EQ(JkVtxGetCoords(t.get(), l.vtx[1], p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_EQ(JkVtxGetCoords(t.get(), 7, p), 1);
  // The -5 values show that a failed call leaves the caller's array untouched.
  int v[2] = {-5, -5};
  EXPECT_EQ(JkEdgGetVtxs(t.get(), 9, v), 1);
  EXPECT_EQ(v[0], -5);
  EXPECT_EQ(JkEdgGetVtxs(t.get(), l.edge[0], v), 0);
  EXPECT_EQ(v[0], l.vtx[0]);
  EXPECT_EQ(v[1], l.vtx[1]);
}

}  // namespace
