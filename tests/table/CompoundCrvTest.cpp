// The compound curve of an open edge: its words, the orientation of its
// curve on the surface, its database index and the refusal of shared edges.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgCompoundCrv.h"

namespace {

using namespace tttest;
using JK::topo::Edge::CompoundCrv;

// Each test starts with a single square face, whose edges are open because one loop uses them. The
// pointer pe leads into the loop's own list, so writing through it changes the table that
// CompoundCrv reads.
class CompoundCrvTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(1.0, &face, &loop);
    pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0);
    edge = pe->edg_indx;
  }
  // The first control point of the stored 2D curve of pre-edge 0 and its last.
  std::pair<JsPoint2, JsPoint2> StoredEnds() {
    const JsNurbCurv* c = static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.blk);
    // A control point takes stride doubles, so the last one starts at (ncp - 1) * stride: with two
    // points and a stride of 3 that is index 3.
    const int s = c->stride;
    return {{c->cps[0], c->cps[1]}, {c->cps[(c->ncp - 1) * s], c->cps[(c->ncp - 1) * s + 1]}};
  }
  int shell = -1, face = -1, loop = -1, edge = -1;
  JsPreEdge* pe = nullptr;
};

TEST_F(CompoundCrvTest, OpenEdgeFillsEveryWord) {
  JsCompoundCrv cc = CompoundCrv(t.get(), edge);
  EXPECT_EQ(cc.last, 0);
  EXPECT_EQ(cc.buf0, nullptr);
  ASSERT_NE(cc.ents, nullptr);
  EXPECT_EQ(cc.ents[0].kind, JK_ENT_UVCURVE);
  EXPECT_NE(cc.ents[0].crv, nullptr);
  ASSERT_NE(cc.ents[0].srf, nullptr);
  EXPECT_EQ(cc.ents[0].ref, nullptr);
  EXPECT_EQ(cc.ents[0].id, edge);
  EXPECT_EQ(cc.ents[0].id2, face);
  // The entries end with a terminator, so a single segment takes two places in the array.
  EXPECT_EQ(cc.ents[1].kind, JK_ENT_END);
  EXPECT_NE(cc.crv3d, nullptr);
  EXPECT_EQ(cc.nseg, 1);
  ASSERT_NE(cc.idx, nullptr);
  // The edge has no database index here, which shows as -1 in an array that is still allocated.
  EXPECT_EQ(cc.idx[0], -1);
  EXPECT_EQ(cc.reserved, 0);
  EXPECT_EQ(cc.buf1, nullptr);
  EXPECT_EQ(JkCompoundCrvPurge(&cc), 0);
}

TEST_F(CompoundCrvTest, DatabaseIndexIsTheThirdWord) {
  // The edge stores the position of the record, while the compound curve must answer the object
  // held in it, 77.
  At<JsEdge>(t->tbl_edge, edge)->db_idx = AppendDbIdx(t.get(), 1, 77);
  JsCompoundCrv cc = CompoundCrv(t.get(), edge);
  ASSERT_NE(cc.idx, nullptr);
  EXPECT_EQ(cc.idx[0], 77);
  JkCompoundCrvPurge(&cc);
}

// Orientation from the given pre-edge's directions: the surface's word is 1,
// 0 against the loop, turned over (with the 2D curve) against the edge.
TEST_F(CompoundCrvTest, OrientationFollowsThePreEdge) {
  struct Case {
    int loopDir, edgeDir, srfDir;
    bool reversed;
  };
  // The surface's word is 1 when both directions have the same sign and 0 otherwise, but the 2D
  // curve turns over on the edge direction alone. With both at -1 the surface is back at 1
  // although the curve is reversed.
  const Case cases[] = {{1, 1, 1, false}, {-1, 1, 0, false}, {1, -1, 0, true}, {-1, -1, 1, true}};
  const auto [first, last] = StoredEnds();
  for (const Case& c : cases) {
    // The trace number differs for each case: 11, -9, 9 and -11.
    SCOPED_TRACE(c.loopDir * 10 + c.edgeDir);
    pe->loop_dir = c.loopDir;
    pe->edge_dir = c.edgeDir;
    // The curve is asked for by loop and pre-edge index rather than by edge, so the directions
    // just written are the ones used.
    JsCompoundCrv cc = CompoundCrv(t.get(), JsXRef2{loop, 0});
    ASSERT_NE(cc.ents, nullptr);
    EXPECT_EQ(cc.ents[0].srf->dir, c.srfDir);
    const JsNurbCurv* uv = cc.ents[0].crv;
    const JsPoint2 start{uv->cps[0], uv->cps[1]};
    const JsPoint2 want = c.reversed ? last : first;
    EXPECT_DOUBLE_EQ(start.u, want.u);
    EXPECT_DOUBLE_EQ(start.v, want.v);
    JkCompoundCrvPurge(&cc);
  }
}

TEST_F(CompoundCrvTest, SharedEdgeIsRefused) {
  JsApplTopTable* tt = t.get();
  int shape = -1;
  ASSERT_GE(MakeBox(tt, 0.0, 1.0, &shape), 0);
  // The box is appended after the square, so the last edge of the table is one of the box's. Two
  // faces use it, which is what the refusal depends on.
  const int boxEdge = JkTtCount(tt->tbl_edge) - 1;
  ASSERT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, boxEdge)->list_img), 2);
  const auto where = Thrown([&] { CompoundCrv(tt, boxEdge); });
  EXPECT_EQ(where.first, kJkCompoundCrvFile);
  EXPECT_EQ(where.second, JK_CCRV_LINE_NOT_OPEN);
}

TEST_F(CompoundCrvTest, UnreadablePreEdgeThrowsAndLeaksNothing) {
  // The loop has no pre-edge 99, so the call stops at the fetch, before there is a curve to
  // orient.
  const auto where = Thrown([&] { CompoundCrv(t.get(), JsXRef2{loop, 99}); });
  EXPECT_EQ(where.second, JK_HNDL_LINE_FETCH);
}

}  // namespace
