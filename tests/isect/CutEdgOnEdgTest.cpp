// Whether a cut edge runs along an existing edge on all of its faces.
#include <gtest/gtest.h>

#include "isect/CutEdgOnEdg.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// The two squares with an intersection table of one cut edge along their
// shared edge x = 1 and one cut pre-image on each square (no curves).
struct Along {
  Table t;
  TwoSquares sq;
  JsShapeIsectTable tab{};
  int shared = -1, other = -1;
  Along() : sq(MakeTwoSquares(t.get())) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsCutEdge)), 2, 2, 0, &tab.cutEdges), 0);
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsCutPreImg)), 2, 2, 0, &tab.cutPreImgs), 0);
    // The first square's pre-edges run (0,0)-(1,0), (1,0)-(1,1), ...: its
    // second one lies on the shared edge, its first on an edge of its own.
    shared = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 1)->edg_indx;
    other = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx;
    JsCutEdge e{};
    e.edges[0] = shared;
    e.edges[1] = -1;
    for (int i = 0; i < 2; ++i) AppendInt(e.preImgs, i);
    EXPECT_EQ(JkListSet(tab.cutEdges, 0, &e), 0);
    for (int i = 0; i < 2; ++i) {
      JsCutPreImg p{};
      p.face = {sq.shell, sq.face[i]};
      p.cutEdge = 0;
      EXPECT_EQ(JkListSet(tab.cutPreImgs, i, &p), 0);
    }
  }
  ~Along() {
    JkListDel(&At<JsCutEdge>(tab.cutEdges, 0)->preImgs);
    JkListDel(&tab.cutEdges);
    JkListDel(&tab.cutPreImgs);
  }
  JsCutEdge* edge() { return At<JsCutEdge>(tab.cutEdges, 0); }
};

TEST(CutEdgOnEdg, PairsAndFaces) {
  Along x;
  struct Case {
    int pair[2];
    bool given;
    int flag;
  } cases[] = {
      {{x.shared, -1}, false, 1},       {{x.shared, x.shared}, true, 1}, {{x.shared, -1}, true, 1},
      {{x.other, -1}, true, 0},         {{-1, -1}, true, 0},             {{x.shared, x.other}, true, 0},
  };
  for (const Case& c : cases) {
    if (!c.given) {
      x.edge()->edges[0] = c.pair[0];
      x.edge()->edges[1] = c.pair[1];
    }
    int flag = 9;
    EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, c.given ? c.pair : nullptr, &flag), 0)
        << c.pair[0] << "," << c.pair[1];
    EXPECT_EQ(flag, c.flag) << c.pair[0] << "," << c.pair[1];
  }
}

TEST(CutEdgOnEdg, PreImageOnAnotherFace) {
  Along x;
  At<JsCutPreImg>(x.tab.cutPreImgs, 1)->face = {x.sq.shell, 7};
  int flag = 9;
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, &flag), 0);
  EXPECT_EQ(flag, 0);
}

TEST(CutEdgOnEdg, BadInput) {
  Along x;
  int flag = 9;
  const int firstNone[2] = {-1, x.shared};
  EXPECT_NE(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, firstNone, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_NE(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 3, nullptr, &flag), 0);
  const int missing = 12345;
  EXPECT_EQ(JkListSet(x.edge()->preImgs, 0, &missing), 0);
  flag = 9;
  EXPECT_NE(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), nullptr, 0, nullptr, &flag), 1);
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, nullptr), 1);
}

}  // namespace
