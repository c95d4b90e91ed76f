// The shell edge maker: the plain maker before feature version 700 or
// without a shell, the edge type from the curve's control points, the
// shell's vertices it keeps to, and the loop maker over it.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "edit/EdgMkShl.h"
#include "edit/EntMkGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// A table with a shape and an empty shell the new edges are made for.
class EdgMkShlTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shape = b.shape;
    const double box[6] = {0, 1, 0, 1, 0, 0};
    shell = b.Shell(1, box);
  }
  int shape = -1, shell = -1;
};

}  // namespace

TEST_F(EdgMkShlTest, EdgeTypeFollowsTheControlPoints) {
  const double tp = JgTolPoint;
  struct Case {
    const char* name;
    JsPoint end;
    int type;
  };
  const Case cases[] = {
      {"end within the point tolerance", {0.6 * tp, 0.6 * tp, 0}, JK_EDG_DEGEN},
      {"end just outside", {0.8 * tp, 0.8 * tp, 0}, JK_EDG_STD},
      {"a plain line", {3, 1, 0}, JK_EDG_STD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The line maker refuses a line within the tolerance: its end control
    // point is moved there.
    JsNurbCurv* crv = MakeLine3({0, 0, 0}, {1, 0, 0});
    ASSERT_NE(crv, nullptr);
    crv->cps[crv->stride] = c.end.x;
    crv->cps[crv->stride + 1] = c.end.y;
    crv->cps[crv->stride + 2] = c.end.z;
    int edge = 7;
    ASSERT_EQ(JkEdgMkShl(t.get(), crv, 1e-6, shape, shell, 0, &edge), 0);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    EXPECT_EQ(e->type, c.type);
    EXPECT_EQ(e->mod, JK_TT_ADDED);
    EXPECT_EQ(e->interval[0], crv->kv.t0);
    EXPECT_EQ(e->interval[1], crv->kv.t1);
    EXPECT_EQ(JkTtCount(e->list_img), 0);
    // Its ends are the shape's vertices at the curve's ends, each listing it.
    for (int end = 0; end < 2; ++end) {
      const JsVertex* v = At<JsVertex>(t->tbl_vrtx, e->vertices[end]);
      EXPECT_EQ(v->shape_indx, shape) << end;
      EXPECT_NEAR(v->pnt.x, end == 0 ? 0.0 : c.end.x, 1e-6) << end;
      EXPECT_EQ(JkTtCount(v->edges) > 0 ? *At<int32_t>(v->edges, JkTtCount(v->edges) - 1) : -1, edge) << end;
    }
    JkCrvFree(&crv);
  }
}

TEST_F(EdgMkShlTest, WithoutAShellOrBefore700ItIsThePlainMaker) {
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {1, 0, 0});
  struct Case {
    const char* name;
    int version, vtx2;
  };
  const Case cases[] = {{"no shell", 2400, -1}, {"feature version 699", 699, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(c.version);
    int edge = -1;
    ASSERT_EQ(JkEdgMkShl(t.get(), crv, 1e-6, shape, c.vtx2, 0, &edge), 0);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt.x, 0.0);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt.x, 1.0);
  }
  JkCrvFree(&crv);
}

// A shell-of-vertex list cannot be named by the int the maker passes on:
// any value but 0 (none) is refused before anything is made, as are null
// arguments.
TEST_F(EdgMkShlTest, BadArgumentsAreRefusedBeforeAnythingIsMade) {
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {1, 0, 0});
  int edge = 3;
  JkErrTestClear();
  EXPECT_EQ(JkEdgMkShl(t.get(), crv, 1e-6, shape, shell, 5, &edge), 1);
  EXPECT_EQ(edge, -1);
  EXPECT_EQ(JkEdgMkShl(t.get(), nullptr, 1e-6, shape, shell, 0, &edge), 1);
  EXPECT_EQ(JkEdgMkShl(t.get(), crv, 1e-6, shape, shell, 0, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 3);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 0);
  EXPECT_EQ(JkTtCount(t->list_geom), 0);
  JkCrvFree(&crv);
}

// The loop maker with a shell makes its edges through the shell edge maker.
TEST_F(EdgMkShlTest, LoopFromAProfileInAShellMakesShellEdges) {
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  JsNurbCurv* own[3]{};
  JsNurbCurv crvs[3]{};
  const JsPoint2 p[3] = {{0, 0}, {1, 0}, {0, 1}};
  for (int k = 0; k < 3; ++k) {
    own[k] = MakeLine2(p[k], p[(k + 1) % 3]);
    crvs[k] = *own[k];
  }
  JsTrmBndNode node{3, -1, -1, crvs};
  int loop = -1;
  ASSERT_EQ(JkLoopFromPrf(t.get(), &node, plane, shape, shell, &loop), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 3);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, loop)->list_uvcv), 3);
  // The three edges meet at three shared corners, two edges each.
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 3);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, v)->edges), 2) << v;
  for (JsNurbCurv*& c : own) JkCrvFree(&c);
  JkSrfFree(&plane);
}

TEST(EdgMkShlWalk, AFailureLeavesNoLiveEdge) {
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  FailWalk(
      "JkEdgMkShl",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        const double box[6] = {0, 1, 0, 1, 0, 0};
        b.Shell(1, box);
        return JkTtCount(tt->tbl_edge);
      },
      [&line](JsApplTopTable* tt, int) {
        int edge = -1;
        return JkEdgMkShl(tt, line, 1e-6, 0, 0, 0, &edge);
      },
      [](JsApplTopTable* tt, int nEdges) {
        for (int e = nEdges; e < JkTtCount(tt->tbl_edge); ++e)
          EXPECT_EQ(At<JsEdge>(tt->tbl_edge, e)->mod, JK_TT_DELETED);
      });
  JkCrvFree(&line);
}
