// The uv images of a vertex on a face (two at a seam, a fan at a pole, one
// elsewhere), the largest pre-image count under the checker's name and the
// stdout print of an intersection table.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "TtShapes.h"
#include "edit/ChkQuery.h"
#include "isect/IsectTabPrint.h"
#include "edit/VtxGetUvs.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

std::vector<std::pair<double, double>> Pairs(const std::vector<JsPoint2>& pts) {
  std::vector<std::pair<double, double>> out;
  for (const JsPoint2& p : pts) out.emplace_back(p.u, p.v);
  return out;
}

// One face over the uv square [0, 1]^2 whose loop runs (0, 0) A, (1, 0) B,
// (1, 1) P, (0, 1) P: the side from (1, 1) to (0, 1) is a degenerate edge at
// the pole P.
struct PoleFace {
  int shell = -1, face = -1, loop = -1;
  int a = -1, b = -1, p = -1;
};

PoleFace MakePoleFace(JsApplTopTable* tt) {
  Builder bld(tt);
  PoleFace f;
  const double box[6] = {0, 1, 0, 1, 0, 1};
  f.shell = bld.Shell(1, box);
  int surf = -1;
  f.face = bld.Face(f.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  f.a = bld.Vertex({0, 0, 0});
  f.b = bld.Vertex({1, 0, 0});
  f.p = bld.Vertex({0.5, 1, 1});
  JsLoop lp{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &lp);
  lp.face_indx = {f.shell, f.face};
  lp.box[0] = lp.box[2] = 0.0;
  lp.box[1] = lp.box[3] = 1.0;
  f.loop = Append<JsLoop>(tt->tbl_loop, JK_TT_LOOP, &lp);
  At<JsFace>(At<JsShell>(tt->tbl_shell, f.shell)->list_face, f.face)->lp_indx = f.loop;
  const int vs[4] = {f.a, f.b, f.p, f.p};
  const JsPoint2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    const int v0 = vs[k], v1 = vs[(k + 1) % 4];
    JsEdge e{};
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &e);
    e.vertices[0] = v0;
    e.vertices[1] = v1;
    e.type = v0 == v1 ? JK_EDG_DEGEN : JK_EDG_STD;
    const int edge = Append<JsEdge>(tt->tbl_edge, JK_TT_EDGE, &e);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, v0)->edges, edge);
    if (v1 != v0) AppendInt(At<JsVertex>(tt->tbl_vrtx, v1)->edges, edge);
    JsPreEdge pe{};
    JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &pe);
    pe.interval[0] = 0.0;
    pe.interval[1] = 1.0;
    pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(uv[k], uv[(k + 1) % 4]), 1);
    pe.edg_indx = edge;
    pe.loop_index = f.loop;
    pe.next = (k + 1) % 4;
    pe.edge_dir = 1;
    pe.loop_dir = 1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, f.loop)->list_uvcv, JK_TT_PEDGE, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {f.loop, idx});
  }
  return f;
}

}  // namespace

TEST_F(TableTest, SeamVertexHasAnImageOnEachSideOfTheSeam) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const double tp = 2.0 * M_PI;
  const JsXRef2 side{c.shell, c.side};
  struct Case {
    const char* name;
    int vtx;
    std::vector<std::pair<double, double>> uv;
  };
  const Case cases[] = {
      {"bottom vertex", c.vb, {{0.0, tp}, {0.0, 0.0}}},
      {"top vertex", c.vt, {{1.0, tp}, {1.0, 0.0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Pairs(JkVtxGetUvs(t.get(), k.vtx, side)), k.uv);
  }
}

TEST_F(TableTest, PoleVertexHasAnImagePerPreEdgeLeavingIt) {
  const PoleFace f = MakePoleFace(t.get());
  const JsXRef2 face{f.shell, f.face};
  struct Case {
    const char* name;
    int vtx;
    std::vector<std::pair<double, double>> uv;
  };
  const Case cases[] = {
      {"the pole", f.p, {{1.0, 1.0}, {0.0, 1.0}}},
      {"a plain corner", f.b, {{1.0, 0.0}}},
      {"the other corner", f.a, {{0.0, 0.0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Pairs(JkVtxGetUvs(t.get(), k.vtx, face)), k.uv);
  }
}

TEST_F(TableTest, PlainVertexHasOneImage) {
  const Cube c = MakeCube(t.get());
  // The origin on the bottom face ((u, v) -> (v, u, 0)) and on the front
  // face ((u, v) -> (u, 0, v)); the far corner of the top face.
  const int origin = 0;
  ASSERT_EQ(At<JsVertex>(t->tbl_vrtx, origin)->pnt.x, 0.0);
  EXPECT_EQ(Pairs(JkVtxGetUvs(t.get(), origin, {c.shell, c.face[kBottom]})),
            (std::vector<std::pair<double, double>>{{0.0, 0.0}}));
  EXPECT_EQ(Pairs(JkVtxGetUvs(t.get(), origin, {c.shell, c.face[kFront]})),
            (std::vector<std::pair<double, double>>{{0.0, 0.0}}));
  // Not on the top face: no image.
  EXPECT_TRUE(JkVtxGetUvs(t.get(), origin, {c.shell, c.face[kTop]}).empty());
}

TEST_F(TableTest, VertexImagesRaiseOnWhatCannotBeRead) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 bottom{c.shell, c.face[kBottom]};
  EXPECT_EQ(Thrown([&] { JkVtxGetUvs(t.get(), 99, bottom); }).first, kJkVtxGetUvsSrc);
  EXPECT_EQ(Thrown([&] { JkVtxGetUvs(nullptr, 0, bottom); }).first, kJkVtxGetUvsSrc);
  // A pre-edge without its uv curve.
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[kBottom]);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) At<JsPreEdge>(lp->list_uvcv, i)->uvcv = -1;
  EXPECT_EQ(Thrown([&] { JkVtxGetUvs(t.get(), 0, bottom); }).first, kJkVtxGetUvsSrc);
}

TEST_F(TableTest, CheckerNameOfTheLargestPreImageCount) {
  int max = 7;
  EXPECT_EQ(TtMaxImgCnt(t.get(), &max), 1);
  EXPECT_EQ(max, 0);
  MakeCube(t.get());
  EXPECT_EQ(TtMaxImgCnt(t.get(), &max), 0);
  EXPECT_EQ(max, 2);
}

TEST_F(TableTest, IntervalLocationTablePrintGoesToStdout) {
  // Two rows of a point cut edge at the origin, no pre-images.
  JsIntvLocRow rows[2]{};
  rows[0] = {{0, 0, 0}, 0.0, 4, 4, -1, 1, {-1, -1}, -1};
  rows[1] = {{0, 0, 0}, 1.0, 0, 0, 0, -1, {-1, -1}, -1};
  JsIntvLocTab tab{nullptr, rows, nullptr, 0, 2, 2};
  testing::internal::CaptureStdout();
  IsectTabPrintStdout(&tab);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n\nINTERVAL LOCATION TABLE: 0 pre-images, used 2 rows out of 2 \n\n 3D Edge:\n"
            " . row[0]: t=0.000000, xyz=<0.000000, 0.000000, 0.000000>  UNKNOWN\n"
            " . row[1]: t=1.000000, xyz=<0.000000, 0.000000, 0.000000>  END\n"
            "\nedge coincidences\n on-edge = <-1, -1>\n on-edge = <-1, -1>\n");
  JkErrTestClear();
  IsectTabPrintStdout(nullptr);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
}
