// Adding cut edges with their pre-images (ready records, general
// intersection records, coincident stretches of two faces' edges) and
// deleting cut edges and pre-images with their references rewritten.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "IsectFixture.h"
#include "geom/GeomCopy.h"
#include "isect/IsectTabAdd.h"

using namespace isecttest;

namespace {

const std::string kWrapper = "src/isect_tab/YeShapeIsectWrapper";

// A general intersection record: its 3D result a point (pointRes) or the
// line (2, 0, 0)-(2, 1, 0); side 0 a uv curve when uvSide0, else a uv point.
JsGenIsect Gen(bool pointRes, bool uvSide0) {
  JsGenIsect g{};
  g.kind = 1;
  if (pointRes) {
    g.res.type = JK_IGEOM_POINT;
    g.res.pnt = {2, 0.5, 0};
  } else {
    g.res.type = JK_IGEOM_CURVE;
    g.res.crv = Take(MakeLine3({2, 0, 0}, {2, 1, 0}));
  }
  if (uvSide0) {
    g.side[0].type = JK_IGEOM_UVCURVE;
    g.side[0].crv = Take(MakeLine2({2, 0}, {2, 1}));
  } else {
    g.side[0].type = JK_IGEOM_UV;
    g.side[0].par[0] = 2;
    g.side[0].par[1] = 0.5;
  }
  g.side[1].type = JK_IGEOM_UVCURVE;
  g.side[1].crv = Take(MakeLine2({0, 0}, {0, 1}));
  g.ent[1].id2 = -33;
  return g;
}

}  // namespace

TEST(IsectTabAdd, RecordsEnterInArgumentOrderAndTheCallersAreEmptied) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  JsCutEdge e{};
  CutEdgeInit(&e);
  e.geom.type = JK_ISECT_GEOM_CURVE;
  e.geom.crv = Take(MakeLine3({0, 0.5, 0}, {2, 0.5, 0}));
  JsCutPreImg p0 = UvLinePre({0, 0.5}, {1, 0.5}, {f.sq.shell, f.sq.face[0]});
  JsCutPreImg p1 = UvLinePre({1, 0.5}, {2, 0.5}, {f.sq.shell, f.sq.face[1]});
  w.AddIsect(e, p0, p1);
  EXPECT_EQ(w.cutEdges().size(), 3);
  EXPECT_EQ(w.preImgs().size(), 5);
  EXPECT_EQ(Ints(f.edge(2)->list_preimg), (std::vector<int>{3, 4}));
  EXPECT_EQ(f.pre(3)->cut_edge_indx, 2);
  EXPECT_EQ(f.pre(4)->cut_edge_indx, 2);
  EXPECT_EQ(f.pre(4)->face.b, f.sq.face[1]);
  // The callers' records own nothing now: purging them frees nothing twice.
  EXPECT_EQ(e.list_preimg, nullptr);
  EXPECT_EQ(e.geom.type, JK_ISECT_GEOM_POINT);
  EXPECT_EQ(p0.cut_edge_indx, -1);
  EXPECT_EQ(p1.geom.type, JK_ISECT_GEOM_POINT);
  IsectTabCutEdgePurge(&e);
  IsectTabCutPreImgPurge(&p0);
  IsectTabCutPreImgPurge(&p1);

  // One pre-image onto a cut edge that has a list already: its entries stay in front.
  JsCutEdge e2{};
  CutEdgeInit(&e2);
  AppendInt(e2.list_preimg, 7);
  JsCutPreImg p2 = UvLinePre({0, 0}, {0, 1}, {f.sq.shell, f.sq.face[0]});
  w.AddIsect(e2, p2);
  EXPECT_EQ(Ints(f.edge(3)->list_preimg), (std::vector<int>{7, 5}));
  EXPECT_EQ(f.pre(5)->cut_edge_indx, 3);
}

TEST(IsectTabAdd, GeneralRecordsByTheTypeOfTheirResult) {
  struct Case {
    bool pointRes, uvSide0;
    int added;  // cut edges added
  };
  const Case cases[] = {{true, false, 0}, {true, true, 1}, {false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << c.pointRes << " uv side 0 " << c.uvSide0);
    Isect f;
    YeShapeIsectWrapper w(&f.tab);
    JsGenIsect g = Gen(c.pointRes, c.uvSide0);
    const JsXRef2 faces[2] = {{f.sq.shell, f.sq.face[0]}, {f.sq.shell, f.sq.face[1]}};
    w.AddIsect(faces, &g);
    ASSERT_EQ(w.cutEdges().size(), 2 + c.added);
    ASSERT_EQ(w.preImgs().size(), 3 + 2 * c.added);
    if (c.added == 1) {
      const JsCutEdge* e = f.edge(2);
      EXPECT_EQ(Ints(e->list_preimg), (std::vector<int>{3, 4}));
      EXPECT_EQ(f.pre(3)->face.b, f.sq.face[0]);
      EXPECT_EQ(f.pre(4)->face.b, f.sq.face[1]);
      EXPECT_EQ(f.pre(3)->on_bound, 0);
      EXPECT_EQ(f.pre(4)->on_bound, 1);
      EXPECT_EQ(f.pre(4)->t_range[1], 1.0);
      EXPECT_EQ(f.pre(4)->end_uv[1].v, 1.0);
      EXPECT_EQ(e->t_range[0], 0.0);
      EXPECT_EQ(e->t_range[1], 1.0);
      if (c.pointRes) {
        EXPECT_EQ(e->geom.type, JK_ISECT_GEOM_POINT);
        EXPECT_EQ(e->degen, 1);
        EXPECT_EQ(e->isect_type, 0);
        EXPECT_EQ(e->end_pnt[0].y, 0.5);
        EXPECT_EQ(e->end_pnt[1].y, 0.5);
        EXPECT_EQ(e->end_pnt[1].x, 2.0);
      } else {
        EXPECT_EQ(e->geom.type, JK_ISECT_GEOM_CURVE);
        EXPECT_EQ(e->degen, 0);
        EXPECT_EQ(e->isect_type, 1);
        EXPECT_EQ(e->end_pnt[0].y, 0.0);
        EXPECT_EQ(e->end_pnt[1].y, 1.0);
        // The geometry moved out: g's slots are empty.
        EXPECT_EQ(g.res.type, JK_IGEOM_POINT);
        EXPECT_EQ(g.side[1].type, JK_IGEOM_POINT);
      }
    }
    JkGenIsectPurge(&g);
  }
}

TEST(IsectTabAdd, CoincidentFaceStretchesByFeatureVersion) {
  struct Case {
    int version;
    int sharedCont;  // the shared edge's stored continuity
    bool allEdges;
    bool skipShared;
    int added;  // cut edges added
  };
  // Every edge of one square lies on the other's plane; three of each
  // square's edges have one pre-edge, the shared edge two.
  const Case cases[] = {
      {1750, 1, false, false, 6}, {1750, 0, true, false, 8}, {1850, 0, false, false, 8}, {1950, 0, false, false, 6},
      {1950, 1, false, false, 8}, {1850, 0, false, true, 6}, {2000, 1, false, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " cont " << c.sharedCont);
    Isect f;
    FtrVersion v(c.version);
    const int shared = At<JsPreEdge>(At<JsLoop>(f.t.get()->tbl_loop, f.sq.loop[0])->list_uvcv, 1)->edg_indx;
    At<JsEdge>(f.t.get()->tbl_edge, shared)->cont = c.sharedCont;
    YeShapeIsectWrapper w(&f.tab);
    std::map<int, int> skip;
    if (c.skipShared) skip[shared] = 1;
    const JsXRef2 faces[2] = {{f.sq.shell, f.sq.face[0]}, {f.sq.shell, f.sq.face[1]}};
    const std::pair<std::string, int> where =
        Thrown([&] { w.AddCoinFaceIsect(f.t.get(), 1e-6, skip, faces, c.allEdges); });
    ASSERT_EQ(where.second, 0) << where.first;
    ASSERT_EQ(w.cutEdges().size(), 2 + c.added);
    for (int k = 2; k < 2 + c.added; ++k) {
      const JsCutEdge* e = f.edge(k);
      ASSERT_EQ(Ints(e->list_preimg).size(), 2u);
      EXPECT_EQ(e->isect_type, 1);
      EXPECT_EQ(e->geom.sub, 1);
      const JsCutPreImg* p0 = f.pre(Ints(e->list_preimg)[0]);
      const JsCutPreImg* p1 = f.pre(Ints(e->list_preimg)[1]);
      EXPECT_EQ(p0->geom.type, JK_ISECT_GEOM_UVCRV);
      EXPECT_EQ(p1->geom.type, JK_ISECT_GEOM_UVCRV);
      // The pre-image on the edge's own face is its pre-edge's curve (sub
      // 1); the other is the stretch on the other surface (sub 0). Both run
      // with the cut edge: their ends map onto its end points.
      EXPECT_EQ(p0->geom.sub + p1->geom.sub, 1);
      for (const JsCutPreImg* p : {p0, p1}) {
        EXPECT_NEAR(p->end_uv[0].u, e->end_pnt[0].x, 1e-9);
        EXPECT_NEAR(p->end_uv[0].v, e->end_pnt[0].y, 1e-9);
        EXPECT_NEAR(p->end_uv[1].u, e->end_pnt[1].x, 1e-9);
        EXPECT_NEAR(p->end_uv[1].v, e->end_pnt[1].y, 1e-9);
      }
      const JsCutPreImg* own = p0->geom.sub == 1 ? p0 : p1;
      EXPECT_EQ(own->on_pedge, c.version >= 2000 ? 1 : 0);
      if (c.version >= 2000) {
        EXPECT_EQ(own->pedge[0].a, own->face.b == f.sq.face[0] ? f.sq.loop[0] : f.sq.loop[1]);
      }
    }
  }
}

TEST(IsectTabDelete, ThePreImageLastInTheListIsOnlyPurged) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  CutPreEdgeDelete(w, 2);
  EXPECT_EQ(w.preImgs().size(), 2);
  EXPECT_EQ(f.pre(0)->cut_edge_indx, 0);
  EXPECT_EQ(f.pre(1)->cut_edge_indx, 0);
  EXPECT_EQ(f.edge(0)->list_preimg->count, 2);
  // The cut edge's own entry stays: the deletion serves CutEdgeDelete.
  EXPECT_EQ(Ints(f.edge(1)->list_preimg), (std::vector<int>{2}));
  IsectTabCutEdgePurge(f.edge(1));
  JkListDelElem(f.tab.list_cut_edge, 1, 1);
}

TEST(IsectTabDelete, AnEarlierPreImageTakesTheLastAndItsReferences) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  // A record on pre-image 2 at its end.
  JsCutUvIsect rec{};
  CutUvIsectInit(&rec);
  rec.preimg_indx = 2;
  w.isects().append(rec);
  AppendInt(f.pre(2)->list_isect, 2);
  f.pre(2)->end_isect[1] = 2;
  CutPreEdgeDelete(w, 0);
  ASSERT_EQ(w.preImgs().size(), 2);
  EXPECT_EQ(f.pre(0)->cut_edge_indx, 1);
  EXPECT_EQ(Ints(f.pre(0)->list_isect), (std::vector<int>{2}));
  EXPECT_EQ(f.pre(0)->end_isect[1], 2);
  EXPECT_EQ(Ints(f.edge(1)->list_preimg), (std::vector<int>{0}));
  EXPECT_EQ(w.IsectRecAt(2).preimg_indx, 0);
  // The deleted pre-image's records lie on no pre-image any more.
  EXPECT_EQ(w.IsectRecAt(0).preimg_indx, -1);
  EXPECT_EQ(w.IsectRecAt(1).preimg_indx, -1);
  EXPECT_EQ(Ints(f.edge(0)->list_preimg), (std::vector<int>{0, 1}));
}

TEST(IsectTabDelete, CutEdgeZeroOfThreeRenumbersTheRest) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  JsCutEdge e{};
  CutEdgeInit(&e);
  e.geom.type = JK_ISECT_GEOM_POINT;
  e.geom.pnt = {0, 1, 0};
  JsCutPreImg p = UvLinePre({0, 1}, {0, 0}, {f.sq.shell, f.sq.face[0]});
  w.AddIsect(e, p);
  ASSERT_EQ(w.cutEdges().size(), 3);
  CutEdgeDelete(w, 0);
  ASSERT_EQ(w.cutEdges().size(), 2);
  ASSERT_EQ(w.preImgs().size(), 2);
  EXPECT_EQ(f.edge(0)->geom.pnt.x, 1.0);
  EXPECT_EQ(f.edge(1)->geom.pnt.y, 1.0);
  for (int k = 0; k < 2; ++k) {
    const std::vector<int> pre = Ints(f.edge(k)->list_preimg);
    ASSERT_EQ(pre.size(), 1u);
    EXPECT_EQ(f.pre(pre[0])->cut_edge_indx, k);
  }
  EXPECT_EQ(f.pre(Ints(f.edge(1)->list_preimg)[0])->end_uv[0].v, 1.0);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(w.IsectRecAt(r).preimg_indx, -1);
}

TEST(IsectTabDelete, AnIndexOutsideTheListIsRefusedAndChangesNothing) {
  Isect f;
  YeShapeIsectWrapper w(&f.tab);
  EXPECT_EQ(Thrown([&] { CutPreEdgeDelete(w, 3); }), std::make_pair(std::string("src/isect_tab/CutPreEdgeDelete"), 20));
  EXPECT_EQ(Thrown([&] { CutPreEdgeDelete(w, -1); }),
            std::make_pair(std::string("src/isect_tab/CutPreEdgeDelete"), 20));
  EXPECT_EQ(Thrown([&] { CutEdgeDelete(w, 2); }), std::make_pair(std::string("src/isect_tab/CutEdgeDelete"), 20));
  EXPECT_EQ(w.preImgs().size(), 3);
  EXPECT_EQ(w.cutEdges().size(), 2);
  EXPECT_EQ(w.IsectRecAt(0).preimg_indx, 0);
}
