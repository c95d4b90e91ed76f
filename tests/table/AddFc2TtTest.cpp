// Faces added from descriptions: the loop tree linked and oriented by depth,
// vertices shared by position or by the importer's identifiers, and the
// descriptions refused before anything is made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableImage.h"
#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "query/LoopInner.h"
#include "repair/AddFc2Tt.h"

using namespace tttest;

namespace {

// The tolerant-import switch for one scope.
struct Tolerant {
  int saved = JgTolerantImport;
  explicit Tolerant(int v) { JgTolerantImport = v; }
  ~Tolerant() { JgTolerantImport = saved; }
};

// Descriptions of squares on the plane z = 0 ((u, v) -> (u, v, 0)); owns
// the curves and the arrays.
class AddFc2Tt : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shape = b.shape;
    const double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    shell = b.Shell(1, box);
    srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 20, 0, 20);
  }
  void TearDown() override {
    for (JsNurbCurv* c : curves) JkCrvFree(c);
    JkSrfFree(&srf);
    TableTest::TearDown();
  }
  // A square loop of side s at (x0, y0), counter-clockwise unless cw; ids
  // the identifiers of its corners in loop order (both ends of a corner).
  YeLoopDesc& Square(double x0, double y0, double s, bool cw = false, std::vector<int> ids = {-1, -1, -1, -1}) {
    std::vector<JsPoint> c = {{x0, y0, 0}, {x0 + s, y0, 0}, {x0 + s, y0 + s, 0}, {x0, y0 + s, 0}};
    if (cw) std::swap(c[1], c[3]);
    pes.push_back(std::make_unique<YePEdgDesc[]>(4));
    YePEdgDesc* pe = pes.back().get();
    for (int i = 0; i < 4; ++i) {
      const JsPoint a = c[i], b = c[(i + 1) % 4];
      YePEdgDesc& d = pe[i];
      d = YePEdgDesc{};
      d.crv3d = Keep(MakeLine3(a, b));
      d.uvcv = Keep(MakeLine2({a.x, a.y}, {b.x, b.y}));
      d.edge_dir = 1;
      d.edge = d.pedge = -1;
      d.vtx[0] = d.vtx[1] = -1;
      d.vtx_id[0] = ids[i];
      d.vtx_id[1] = ids[(i + 1) % 4];
      d.pnt[0] = a;
      d.pnt[1] = b;
    }
    loops.push_back(YeLoopDesc{-1, 0, -1, -1, 4, pe, -1, -1});
    return loops.back();
  }
  YeFaceDesc Face() {
    return YeFaceDesc{srf, nullptr, shell, -1, -1, static_cast<int32_t>(loops.size()), loops.data()};
  }
  JsNurbCurv* Keep(JsNurbCurv* c) {
    curves.push_back(c);
    return c;
  }
  int Inner(int loop) {
    int inner = -1;
    EXPECT_EQ(JkLoopIsInner(t.get(), loop, &inner), 0);
    return inner;
  }
  JsLoop* Loop(int l) { return At<JsLoop>(t->tbl_loop, l); }
  int shape = -1, shell = -1;
  JsNurbSurf* srf = nullptr;
  std::vector<JsNurbCurv*> curves;
  std::vector<std::unique_ptr<YePEdgDesc[]>> pes;
  std::vector<YeLoopDesc> loops;
};

TEST_F(AddFc2Tt, OuterLoopWithTwoHolesIsLinkedAndOriented) {
  loops.reserve(3);
  Square(0, 0, 10, true);  // clockwise outer: reversed
  Square(1, 1, 2);         // holes described like outer loops: reversed
  Square(5, 5, 2, true);   // a clockwise hole stays
  loops[0].inner_desc = 1;
  loops[1].next_desc = 2;
  YeFaceDesc fd = Face();
  int32_t* label = MakeLabel(3, 1, 7);
  fd.label = label;
  ASSERT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 0);
  JkMemFree(&label);
  ASSERT_EQ(fd.face, 0);
  const JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, 0);
  EXPECT_EQ(fc->lp_indx, loops[0].loop);
  EXPECT_EQ(Loop(loops[0].loop)->lp_in, loops[1].loop);
  EXPECT_EQ(Loop(loops[0].loop)->lp_nxt, -1);
  EXPECT_EQ(Loop(loops[1].loop)->lp_nxt, loops[2].loop);
  EXPECT_EQ(Loop(loops[2].loop)->lp_nxt, -1);
  EXPECT_EQ(Inner(loops[0].loop), 0);
  EXPECT_EQ(Inner(loops[1].loop), 1);
  EXPECT_EQ(Inner(loops[2].loop), 1);
  for (const YeLoopDesc& ld : loops) EXPECT_EQ(Loop(ld.loop)->face_indx, (JsXRef2{shell, 0}));
  // Corners shared by position: four vertices and four edges a loop.
  EXPECT_EQ(JkTtCount(t->tbl_edge), 12);
  int live = 0;
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) live += At<JsVertex>(t->tbl_vrtx, v)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 12);
  const JsEdge* e0 = At<JsEdge>(t->tbl_edge, loops[0].pe[0].edge);
  const JsEdge* e1 = At<JsEdge>(t->tbl_edge, loops[0].pe[1].edge);
  EXPECT_EQ(e0->vertices[1], e1->vertices[0]);
  // The boxes and the label.
  EXPECT_NEAR(fc->box[1], 10.0, 1e-9);
  EXPECT_NEAR(At<JsShell>(t->tbl_shell, shell)->box[1], 10.0, 1e-9);
  ASSERT_NE(fc->label, nullptr);
  EXPECT_EQ(fc->label[3], 7);
}

// A second outer loop and an island inside a hole keep the orientation of
// an outer loop: the orientation follows the depth in the tree.
TEST_F(AddFc2Tt, DepthDecidesOuterAndHole) {
  loops.reserve(4);
  Square(0, 0, 10);
  Square(1, 1, 6);
  Square(2, 2, 2, true);   // island described clockwise: reversed
  Square(12, 0, 4, true);  // second outer loop described clockwise: reversed
  loops[0].inner_desc = 1;
  loops[1].inner_desc = 2;
  loops[0].next_desc = 3;
  YeFaceDesc fd = Face();
  ASSERT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 0);
  EXPECT_EQ(Inner(loops[0].loop), 0);
  EXPECT_EQ(Inner(loops[1].loop), 1);
  EXPECT_EQ(Inner(loops[2].loop), 0);
  EXPECT_EQ(Inner(loops[3].loop), 0);
  EXPECT_EQ(Loop(loops[1].loop)->lp_in, loops[2].loop);
  EXPECT_EQ(Loop(loops[0].loop)->lp_nxt, loops[3].loop);
  // Inner loops are added before the next sibling.
  EXPECT_LT(loops[2].loop, loops[3].loop);
}

TEST_F(AddFc2Tt, BadDescriptionsMakeNothing) {
  loops.reserve(2);
  Square(0, 0, 10);
  Square(1, 1, 2);
  const std::string before = TableImage(t.get());
  struct Case {
    const char* what;
    int next0, inner0, inner1;
  };
  const Case cases[] = {
      {"next out of range", 5, -1, -1},
      {"negative index", -3, -1, -1},
      {"cycle through inner", -1, 1, 0},
      {"a loop met twice", 1, 1, -1},
  };
  for (const Case& c : cases) {
    loops[0].next_desc = c.next0;
    loops[0].inner_desc = c.inner0;
    loops[1].inner_desc = c.inner1;
    YeFaceDesc fd = Face();
    EXPECT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 1) << c.what;
    EXPECT_EQ(fd.face, -1) << c.what;
    EXPECT_EQ(TableImage(t.get()), before) << c.what;
  }
  loops[0].next_desc = loops[0].inner_desc = loops[1].inner_desc = -1;
  loops[0].pe[2].uvcv = nullptr;
  YeFaceDesc fd = Face();
  EXPECT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 1);
  EXPECT_EQ(YeAddFc2Tt(1e-6, t.get(), nullptr), 1);
  loops[0].pe[2].uvcv = loops[0].pe[3].uvcv;
  At<JsShell>(t->tbl_shell, shell)->mod = JK_TT_DELETED;
  fd = Face();
  EXPECT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 1);
  At<JsShell>(t->tbl_shell, shell)->mod = JK_TT_ADDED;
  EXPECT_EQ(TableImage(t.get()), before);
}

// Tolerant path: an identifier names one vertex whatever the points say.
TEST_F(AddFc2Tt, TolerantIdentifiersShareVerticesBeyondTol) {
  Tolerant on(1);
  loops.reserve(2);
  Square(0, 0, 10, false, {1, 2, 3, 4});
  // A hole whose first corner names the outer loop's identifier 1 though
  // its point lies 1 away from it.
  Square(1, 1, 2, true, {1, 6, 7, 8});
  loops[0].inner_desc = 1;
  YeFaceDesc fd = Face();
  ASSERT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 0);
  EXPECT_EQ(loops[1].pe[3].vtx[1], loops[0].pe[3].vtx[1]);
  EXPECT_EQ(loops[1].pe[0].vtx[0], loops[0].pe[0].vtx[0]);
  EXPECT_EQ(loops[0].pe[0].id_map, nullptr);  // freed at the end
  // Corners: 4 of the outer loop, 3 more of the hole.
  int live = 0;
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) live += At<JsVertex>(t->tbl_vrtx, v)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 7);
}

// Two identifiers mapped to different vertices that meet at one corner:
// the first's vertex merges into the second's, and the descriptions added
// before name the kept vertex.
TEST_F(AddFc2Tt, TolerantMergeRewritesEarlierDescriptions) {
  Tolerant on(1);
  loops.reserve(2);
  Square(0, 0, 10, false, {1, 2, 3, 4});
  Square(1, 1, 2, true, {8, 5, 6, 7});
  // The hole's first corner maps 5; its last corner joins the end of
  // pre-edge 3, naming 1, and the start of pre-edge 0, naming 5.
  loops[1].pe[3].vtx_id[1] = 1;
  loops[1].pe[0].vtx_id[0] = 5;
  loops[0].inner_desc = 1;
  YeFaceDesc fd = Face();
  ASSERT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 0);
  const int kept = loops[1].pe[0].vtx[1];
  EXPECT_EQ(loops[1].pe[0].vtx[0], kept);
  EXPECT_EQ(loops[1].pe[3].vtx[1], kept);
  EXPECT_EQ(loops[0].pe[0].vtx[0], kept);  // rewritten
  EXPECT_EQ(loops[0].pe[3].vtx[1], kept);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, loops[0].pe[0].edge);
  EXPECT_EQ(e->vertices[0], kept);
  int deleted = 0;
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) deleted += At<JsVertex>(t->tbl_vrtx, v)->mod == JK_TT_DELETED;
  EXPECT_EQ(deleted, 1);
}

// A degenerate curve between two corners that name different identifiers:
// one vertex, an EDG_DEGEN edge.
TEST_F(AddFc2Tt, TolerantDegenerateCurveGetsOneVertex) {
  Tolerant on(1);
  YeLoopDesc& ld = Square(0, 0, 10, false, {1, 2, 3, 4});
  // Pre-edge 1 (from (10, 0) to (10, 10)) becomes a point at (10, 0).
  YePEdgDesc& d = ld.pe[1];
  d.crv3d->shape = JK_SHAPE_DEGEN;
  YeFaceDesc fd = Face();
  ASSERT_EQ(YeAddFc2Tt(1e-6, t.get(), &fd), 0);
  EXPECT_EQ(d.vtx[0], d.vtx[1]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, d.edge)->type, JK_EDG_DEGEN);
  EXPECT_EQ(ld.pe[0].vtx[1], d.vtx[0]);
  EXPECT_EQ(ld.pe[2].vtx[0], d.vtx[0]);
}

TEST_F(AddFc2Tt, LoopAloneIsDeletedWhenItFails) {
  YeLoopDesc& ld = Square(0, 0, 10);
  const JsXRef2 noFace{shell, 99};
  const int loopsBefore = JkTtCount(t->tbl_loop);
  // No face 99: the link fails after the pre-edges were made.
  EXPECT_EQ(YeAddLp2Tt(1e-6, t.get(), shape, &noFace, &ld), 1);
  EXPECT_EQ(ld.loop, -1);
  ASSERT_EQ(JkTtCount(t->tbl_loop), loopsBefore + 1);
  EXPECT_EQ(Loop(loopsBefore)->mod, JK_TT_DELETED);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED);
  ld.npe = 0;
  EXPECT_EQ(YeAddLp2Tt(1e-6, t.get(), shape, &noFace, &ld), 1);
  EXPECT_EQ(YeAddLp2Tt2(1e-6, t.get(), shape, &noFace, nullptr), 1);
}

}  // namespace

namespace {

// Each failing allocation answers 1 with the face unnamed and leaks nothing,
// on both paths; the first run that allocates enough makes the face.
TEST_F(AddFc2Tt, EachFailingAllocationAnswersOne) {
  loops.reserve(2);
  Square(0, 0, 10, false, {1, 2, 3, 4});
  Square(1, 1, 2, false, {5, 6, 7, 8});
  loops[0].inner_desc = 1;
  for (int tolerant : {0, 1}) {
    Tolerant mode(tolerant);
    const long live = JkMemTestLiveBlocks();
    for (long n = 1;; ++n) {
      for (YeLoopDesc& ld : loops)
        for (int i = 0; i < ld.npe; ++i) ld.pe[i].vtx[0] = ld.pe[i].vtx[1] = -1;
      int st = 0, face = -5;
      {
        Table u;
        Builder b(u.get());
        const double box[6] = {0, 0, 0, 0, 0, 0};
        const int shl = b.Shell(1, box);
        YeFaceDesc fd = Face();
        fd.shell = shl;
        JkMemTestFailAt(n);
        st = YeAddFc2Tt(1e-6, u.get(), &fd);
        JkMemTestFailAt(0);
        face = fd.face;
      }
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << tolerant << " " << n;
      if (st == 0) {
        EXPECT_EQ(face, 0);
        EXPECT_GT(n, 1);
        break;
      }
      ASSERT_EQ(st, 1) << tolerant << " " << n;
      EXPECT_EQ(face, -1) << tolerant << " " << n;
    }
  }
}

}  // namespace
