// Whether a cut edge runs along an existing edge on all of its faces.
#include <gtest/gtest.h>

#include "IsectFixture.h"
#include "isect/CutEdgOnEdg.h"

using namespace tttest;

namespace {

// The shared intersection table, its cut edge 0 along the squares' shared
// edge x = 1 (edg_indx the shared edge), its pre-images on each square.
struct Along : isecttest::Isect {
  int shared = -1, other = -1;
  Along() {
    // The first square's pre-edges run (0,0)-(1,0), (1,0)-(1,1), ...: its
    // second one lies on the shared edge, its first on an edge of its own.
    shared = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 1)->edg_indx;
    other = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx;
    edge()->edg_indx = shared;
  }
};

TEST(CutEdgOnEdg, PairsAndFaces) {
  Along x;
  struct Case {
    int pair[2];
    bool given;
    int flag;
  } cases[] = {
      {{x.shared, -1}, false, 1}, {{x.shared, x.shared}, true, 1}, {{x.shared, -1}, true, 1}, {{x.other, -1}, true, 0},
      {{-1, -1}, true, 0},        {{x.shared, x.other}, true, 0},  {{-1, x.shared}, true, 1}, {{-1, x.other}, true, 0},
      {{-1, x.shared}, false, 1},
  };
  for (const Case& c : cases) {
    if (!c.given) {
      x.edge()->edg_indx = c.pair[0];
      x.edge()->edg_indx2 = c.pair[1];
    }
    int flag = 9;
    EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, c.given ? c.pair : nullptr, &flag), 0)
        << c.pair[0] << "," << c.pair[1];
    EXPECT_EQ(flag, c.flag) << c.pair[0] << "," << c.pair[1];
    flag = 9;
    EXPECT_EQ(CutEdgeOnSharedEdge(x.t.get(), &x.tab, 0, c.given ? c.pair : nullptr, &flag), 0);
    EXPECT_EQ(flag, c.flag) << c.pair[0] << "," << c.pair[1];
  }
}

TEST(CutEdgOnEdg, PreImageOnAnotherFace) {
  Along x;
  At<JsCutPreImg>(x.tab.list_preimg, 1)->face = {x.sq.shell, 7};
  int flag = 9;
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, &flag), 0);
  EXPECT_EQ(flag, 0);
}

TEST(CutEdgOnEdg, BadInput) {
  Along x;
  int flag = 9;
  const int missingEdge[2] = {-1, 4321};
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, missingEdge, &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_NE(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 3, nullptr, &flag), 0);
  const int missing = 12345;
  EXPECT_EQ(JkListSet(x.edge()->list_preimg, 0, &missing), 0);
  flag = 9;
  EXPECT_NE(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, &flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), nullptr, 0, nullptr, &flag), 1);
  EXPECT_EQ(JkCutEdgOnEdgChk(x.t.get(), &x.tab, 0, nullptr, nullptr), 1);
}

}  // namespace
