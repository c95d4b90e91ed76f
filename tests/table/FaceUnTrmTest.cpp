// The untrimmed-face test: faces bounded by their surface's parameter
// rectangle, by a smaller rectangle, by more than four iso lines, faces with
// holes or slanted sides, and bad input.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "split/FaceUnTrm.h"

using namespace tttest;

namespace {

class FaceUnTrmTest : public TableTest {
 protected:
  struct Out {
    int st = -1, result = -1;
    int edges[4] = {-1, -1, -1, -1};
    JsXRef2 pes[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    int vtxs[4] = {-1, -1, -1, -1};
  };
  static Out Run(JsApplTopTable* tt, int shell, int face) {
    Out o;
    const JsXRef2 ref{shell, face};
    o.st = JkFaceIsUnTrm(1e-6, tt, &ref, &o.result, o.edges, o.pes, o.vtxs);
    return o;
  }
  // A face of a new shell on the plane z = 0 over [u0, u1] x [v0, v1],
  // bounded by the polygon uv.
  static int PolyFace(Builder& b, double u0, double u1, double v0, double v1, const std::vector<JsPoint2>& uv,
                      int* face, int* loop) {
    const double box[6] = {u0, u1, v0, v1, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    *face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, u0, u1, v0, v1), nullptr, box, &surf);
    *loop = b.Loop(shell, *face, uv.data(), static_cast<int>(uv.size()));
    return shell;
  }
};

TEST_F(FaceUnTrmTest, FaceOnItsWholeDomainIsUntrimmed) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = PolyFace(b, 0, 2, 0, 1, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, &face, &loop);
  const Out o = Run(t.get(), shell, face);
  ASSERT_EQ(o.st, 0);
  EXPECT_EQ(o.result, JK_UNTRM_YES);
  // The loop runs bottom (v min), right (u max), top (v max), left (u min).
  const int sideOfPe[4] = {JK_UNTRM_SIDE_VMIN, JK_UNTRM_SIDE_UMAX, JK_UNTRM_SIDE_VMAX, JK_UNTRM_SIDE_UMIN};
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int i = 0; i < 4; ++i) {
    const int side = sideOfPe[i];
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    EXPECT_EQ(o.pes[side], (JsXRef2{loop, i})) << i;
    EXPECT_EQ(o.edges[side], pe->edg_indx) << i;
    EXPECT_EQ(o.vtxs[side], e->vertices[pe->edge_dir == -1 ? 1 : 0]) << i;
  }
  // The left side's pre-edge runs from (0, 1) down to (0, 0).
  const JsPoint p = At<JsVertex>(t->tbl_vrtx, o.vtxs[JK_UNTRM_SIDE_UMIN])->pnt;
  EXPECT_DOUBLE_EQ(p.x, 0.0);
  EXPECT_DOUBLE_EQ(p.y, 1.0);
}

TEST_F(FaceUnTrmTest, ResultsByBoundary) {
  struct Case {
    const char* name;
    double u0, u1, v0, v1;
    std::vector<JsPoint2> uv;
    int result;
  };
  const Case cases[] = {
      {"smaller rectangle", -1, 3, -1, 2, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, JK_UNTRM_SUB_RECT},
      {"five iso lines", 0, 2, 0, 1, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, JK_UNTRM_NOT_FOUR},
      {"slanted side", 0, 2, 0, 1, {{0, 0}, {2, 0}, {1, 1}, {0, 1}}, JK_UNTRM_NO},
  };
  for (const Case& c : cases) {
    Table tt;
    Builder b(tt.get());
    int face = -1, loop = -1;
    const int shell = PolyFace(b, c.u0, c.u1, c.v0, c.v1, c.uv, &face, &loop);
    const Out o = Run(tt.get(), shell, face);
    EXPECT_EQ(o.st, 0) << c.name;
    EXPECT_EQ(o.result, c.result) << c.name;
  }
}

TEST_F(FaceUnTrmTest, FaceWithAHoleIsNeverUntrimmed) {
  Table tt;
  const HoledFace h = MakeHoledFace(tt.get());
  const JsXRef2 ref{h.shell, h.face};
  int result = -1, edges[4];
  JsXRef2 pes[4];
  int vtxs[4];
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, tt.get(), &ref, &result, edges, pes, vtxs), 0);
  EXPECT_EQ(result, JK_UNTRM_NO);
}

TEST_F(FaceUnTrmTest, BadInputFails) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = PolyFace(b, 0, 2, 0, 1, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, &face, &loop);
  const JsXRef2 ref{shell, face}, missing{shell, face + 5};
  int result = -1, edges[4];
  JsXRef2 pes[4];
  int vtxs[4];
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, nullptr, &ref, &result, edges, pes, vtxs), 1);
  EXPECT_EQ(result, JK_UNTRM_NO);
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, t.get(), &ref, nullptr, edges, pes, vtxs), 1);
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, t.get(), &ref, &result, edges, nullptr, vtxs), 1);
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, t.get(), &missing, &result, edges, pes, vtxs), 1);
  // A failing iso-line test (no tolerance).
  EXPECT_EQ(JkFaceIsUnTrm(0.0, t.get(), &ref, &result, edges, pes, vtxs), 1);
  EXPECT_EQ(result, JK_UNTRM_NO);
}

}  // namespace
