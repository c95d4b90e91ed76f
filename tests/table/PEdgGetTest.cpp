// Pre-edge records by position, the vertices at the ends of a pre-edge in
// loop order and an edge's parameter bounds.
#include <gtest/gtest.h>

#include "edit/EntMk.h"
#include "edit/PEdgGet.h"
#include "table/TopoInit.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

class PEdgGet : public TableTest {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    c = MakeCube(t.get());
  }
  // Reads the record straight from the table, which gives the tests a value that does not depend
  // on the getters they check.
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  Cube c;
};

TEST_F(PEdgGet, RecordsByPositionAndTheirRefusals) {
  JsPreEdge* pe = nullptr;
  ASSERT_EQ(JkPEdgGet(t.get(), 2, c.loop[1], &pe), 0);
  EXPECT_EQ(pe, Pe(c.loop[1], 2));
  // The loop has four pre-edges, so position 4 is the first one out of range. The refusal also
  // clears the pointer left by the call before.
  EXPECT_EQ(JkPEdgGet(t.get(), 4, c.loop[1], &pe), 1);
  EXPECT_EQ(pe, nullptr);
  EXPECT_EQ(JkPEdgGet(t.get(), 0, 99, &pe), 1);
  int bare = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &bare), 0);
  // Removes the list of a new loop, so the loop itself is valid but has no pre-edges to look in.
  // JkPEdgGet reports this with a code of its own, JkPEdgGet2 with a plain 1.
  JkListDel(&At<JsLoop>(t->tbl_loop, bare)->list_uvcv);
  EXPECT_EQ(JkPEdgGet(t.get(), 0, bare, &pe), JK_TT_NO_PEDGE_LIST);
  JsLoop* lp = nullptr;
  // The loop comes before the position here, the reverse of JkPEdgGet. Both are ints, so swapped
  // arguments would still compile.
  ASSERT_EQ(JkPEdgGet2(t.get(), c.loop[1], 3, &lp, &pe), 0);
  EXPECT_EQ(lp, At<JsLoop>(t->tbl_loop, c.loop[1]));
  EXPECT_EQ(pe, Pe(c.loop[1], 3));
  EXPECT_EQ(JkPEdgGet2(t.get(), c.loop[1], -1, &lp, &pe), 1);
  EXPECT_EQ(lp, nullptr);
  EXPECT_EQ(pe, nullptr);
  EXPECT_EQ(JkPEdgGet2(t.get(), bare, 0, &lp, nullptr), 1);
}

TEST_F(PEdgGet, TheEndsOfAPreEdgeFollowTheLoop) {
  // Find a pre-edge that runs against its edge.
  int loop = -1, pos = -1;
  for (int l = 0; l < 6 && loop < 0; ++l)
    for (int p = 0; p < 4; ++p)
      if (Pe(c.loop[l], p)->edge_dir == -1) {
        loop = c.loop[l];
        pos = p;
        break;
      }
  ASSERT_GE(loop, 0);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, Pe(loop, pos)->edg_indx);
  const JsXRef2 ref{loop, pos};
  struct Case {
    int loopDir, end, want;
  };
  // The two directions multiply. With edge_dir -1 and loop_dir 1 the product is -1, so the start
  // is vertices[1]; with loop_dir -1 it is 1 and the start is vertices[0]. The end value 5 shows
  // that anything but 0 may stand for the far end.
  const Case cases[] = {
      {1, 0, e->vertices[1]}, {1, 1, e->vertices[0]}, {-1, 0, e->vertices[0]}, {-1, 5, e->vertices[1]}};
  for (const Case& k : cases) {
    Pe(loop, pos)->loop_dir = k.loopDir;
    int v = -9;
    EXPECT_EQ(JkPEdgGetVert(t.get(), &ref, k.end, &v), 0);
    EXPECT_EQ(v, k.want) << k.loopDir << " " << k.end;
  }
  // An unknown edge direction is worked out first.
  Pe(loop, pos)->loop_dir = 1;
  Pe(loop, pos)->edge_dir = 0;
  int v = -9;
  EXPECT_EQ(JkPEdgGetVert(t.get(), &ref, 0, &v), 0);
  EXPECT_EQ(Pe(loop, pos)->edge_dir, -1);
  EXPECT_EQ(v, e->vertices[1]);
  const JsXRef2 bad{loop, 7};
  EXPECT_EQ(JkPEdgGetVert(t.get(), &bad, 0, &v), 1);
  EXPECT_EQ(v, -1);
}

TEST_F(PEdgGet, AnEdgesBoundsAreItsInterval) {
  // Only the lower bound is changed, so swapped or default bounds would show up as a wrong pair.
  At<JsEdge>(t->tbl_edge, 3)->interval[0] = 0.25;
  double b[2] = {9, 9};
  ASSERT_EQ(JkEdgGetNrbBnds(t.get(), 3, b), 0);
  EXPECT_EQ(b[0], 0.25);
  EXPECT_EQ(b[1], 1.0);
  EXPECT_EQ(JkEdgGetNrbBnds(t.get(), 300, b), 1);
}

}  // namespace
