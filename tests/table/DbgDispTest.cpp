// The debug display of faces and shells: edges and strokes in the pen the
// display records, the pen put back on every path, the face lists, and the
// shell colouring with its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "disp/DispPen.h"
#include "disp/DispTest.h"
#include "geom/GeomKnots.h"
#include "gl/GlRec.h"
#include "query/FaceDbgDisp.h"
#include "query/ShellDbgDisp.h"
#include "query/TtFilter.h"

namespace {

using tttest::Append;
using tttest::AppendRef;
using tttest::At;
using tttest::Builder;
using tttest::TableTest;

std::vector<GlRecEntry> Entries(const char* call) {
  std::vector<GlRecEntry> out;
  for (int i = GlRecFind(call, 0); i != kGlRecNone; i = GlRecFind(call, i + 1)) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(i, &e), 0);
    out.push_back(e);
  }
  return out;
}

class DbgDisp : public TableTest {
 protected:
  void SetUp() override {
    DiTestReset();
    GlRecStateReset();
    ASSERT_EQ(diSetLineAttr(&pen), 0);
    GlRecClear();
  }
  void ExpectPenKept() const {
    const GlRecState* s = GlRecStateGet();
    EXPECT_EQ(s->rgb[0], pen.rgb[0]);
    EXPECT_EQ(s->rgb[1], pen.rgb[1]);
    EXPECT_EQ(s->rgb[2], pen.rgb[2]);
    EXPECT_EQ(s->lineStyle, pen.style);
    EXPECT_EQ(s->lineWidth, pen.width);
  }
  // The square [0, 10]^2 of the plane z = 0, counter-clockwise.
  void MakeSquare() {
    Builder b(t.get());
    shell = b.SquareFace(10, &face, &loop);
  }
  const DiWireAttr pen{0, {10, 20, 30}, 1, 2};
  int shell = -1, face = -1, loop = -1;
};

// Four drawn entries, each in the colour number and width given, from the
// first three numbers of its row of want to the last three.
void ExpectFour(const std::vector<GlRecEntry>& got, int colour, int width, const double (&want)[4][6]) {
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const GlRecEntry& e = got[static_cast<size_t>(i)];
    EXPECT_EQ(e.state.colorIndex, colour) << i;
    EXPECT_EQ(e.state.lineWidth, width) << i;
    ASSERT_GE(e.nPoints, 2) << i;
    const double* last = e.points + 3 * (e.nPoints - 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(e.points[k], want[i][k], 1e-6) << i << " " << k;
      EXPECT_NEAR(last[k], want[i][3 + k], 1e-6) << i << " " << k;
    }
  }
}

TEST_F(DbgDisp, AFaceIsItsEdgesAndStrokesIntoTheFace) {
  MakeSquare();
  ASSERT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  // The edges in edge order, each from its start vertex to its end, in the
  // width in force.
  const double ends[4][6] = {{0, 0, 0, 10, 0, 0}, {10, 0, 0, 10, 10, 0}, {10, 10, 0, 0, 10, 0}, {0, 10, 0, 0, 0, 0}};
  ExpectFour(Entries("entry.polyline"), 15, 2, ends);
  // From the middle of each pre-edge, one unit towards the inside.
  const double strokes[4][6] = {{5, 0, 0, 5, 1, 0}, {10, 5, 0, 9, 5, 0}, {5, 10, 0, 5, 9, 0}, {0, 5, 0, 1, 5, 0}};
  const std::vector<GlRecEntry> drawn = Entries("diDrawLine");
  ExpectFour(drawn, 4, 3, strokes);
  for (const GlRecEntry& e : drawn) EXPECT_EQ(e.nPoints, 2);
  ExpectPenKept();
}

TEST_F(DbgDisp, AReversedLoopDirectionTurnsTheStrokesOutwards) {
  MakeSquare();
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int p = 0; p < 4; ++p) At<JsPreEdge>(lp->list_uvcv, p)->loop_dir = -1;
  ASSERT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  const std::vector<GlRecEntry> strokes = Entries("diDrawLine");
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_NEAR(strokes[0].points[0], 5, 1e-6);
  EXPECT_NEAR(strokes[0].points[4], -1, 1e-6);
}

TEST_F(DbgDisp, APreEdgeWithoutASideGetsNoStroke) {
  MakeSquare();
  // The first pre-edge's curve goes out and back: it stands still at its
  // middle, so N x T vanishes there.
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0);
  JsNurbCurv* c = At<JsLocGeomDat>(t->list_geom, pe->uvcv)->geom_ent.crv;
  const double up[1] = {1};
  ASSERT_EQ(JkNrbModGeom(c, 2, up), 0);
  ASSERT_EQ(c->ncp, 3);
  c->cps[2 * c->stride] = c->cps[0];
  c->cps[2 * c->stride + 1] = c->cps[1];
  ASSERT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  EXPECT_EQ(Entries("diDrawLine").size(), 3u);
  ExpectPenKept();
}

TEST_F(DbgDisp, ThePenIsPutBackWhenTheDrawingFails) {
  MakeSquare();
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  const int surf = fc->surf;
  fc->surf = 99;  // no such geometry record: the surface cannot be fetched
  EXPECT_NE(JkGrDbFace(t.get(), shell, face, 4), 0);
  EXPECT_EQ(Entries("entry.polyline").size(), 4u);
  EXPECT_EQ(Entries("diDrawLine").size(), 0u);
  ExpectPenKept();
  fc->surf = surf;
  GlRecClear();
  EXPECT_NE(JkGrDbFace(t.get(), shell, 7, 4), 0);
  EXPECT_EQ(Entries("entry.polyline").size(), 0u);
  ExpectPenKept();
  EXPECT_NE(JkGrDbFace(nullptr, shell, face, 4), 0);
}

TEST_F(DbgDisp, FaceListsDrawWhatTheFilterPasses) {
  MakeSquare();
  JsListObj* faces = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &faces), 0);
  AppendRef(faces, {shell, face});
  ASSERT_EQ(JkGrDbFaceList(t.get(), faces, nullptr, 6), 0);
  EXPECT_EQ(Entries("diDrawLine").size(), 4u);
  GlRecClear();
  JsTtfFilter none;
  JkTtfInit(&none);
  JkTtfNoEnts(&none.ent[JK_TTF_FACE]);
  ASSERT_EQ(JkGrDbFaceList(t.get(), faces, &none, 6), 0);
  EXPECT_EQ(Entries("diDrawLine").size(), 0u);
  JkListDel(&faces);
  // The faces of one shell, every one of them for no list.
  GlRecClear();
  ASSERT_EQ(JkGrDbFaceList2(t.get(), shell, nullptr, nullptr, 6), 0);
  const std::vector<GlRecEntry> strokes = Entries("diDrawLine");
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_EQ(strokes[0].state.colorIndex, 6);
  EXPECT_EQ(JkGrDbFaceList2(t.get(), 99, nullptr, nullptr, 6), 1);
  ExpectPenKept();
}

TEST_F(DbgDisp, AFaceListStopsAtTheFirstFaceThatCannotBeDrawn) {
  MakeSquare();
  Builder b(t.get());
  int face2 = -1, loop2 = -1;
  const int shell2 = b.SquareFace(2, &face2, &loop2);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  fc->surf = 99;
  JsListObj* faces = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &faces), 0);
  AppendRef(faces, {shell, face});
  AppendRef(faces, {shell2, face2});
  EXPECT_NE(JkGrDbFaceList(t.get(), faces, nullptr, 6), 0);
  EXPECT_EQ(Entries("diDrawLine").size(), 0u);  // the second face is not drawn
  // The second face alone, named by its position in its shell.
  GlRecClear();
  JsListObj* positions = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 2, 2, 0, &positions), 0);
  tttest::AppendInt(positions, face2);
  ASSERT_EQ(JkGrDbFaceList2(t.get(), shell2, positions, nullptr, 6), 0);
  const std::vector<GlRecEntry> strokes = Entries("diDrawLine");
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_NEAR(strokes[0].points[0], 1, 1e-6);  // the middle of [0, 2]
  JkListDel(&positions);
  JkListDel(&faces);
  ExpectPenKept();
}

class ShellColour : public DbgDisp {
 protected:
  static bool Opposite(int a, int b) { return a / 2 == b / 2; }
};

TEST_F(ShellColour, CubeFacesThatShareAnEdgeDiffer) {
  const tttest::Cube c = tttest::MakeCube(t.get());
  std::vector<int32_t> col(6, -1);
  ASSERT_EQ(JkGrDbShellColour(t.get(), c.shell, 0, col.data(), -1), 0);
  EXPECT_EQ(col[0], 1);
  for (int f = 0; f < 6; ++f) {
    EXPECT_GE(col[f], 1) << f;
    EXPECT_LE(col[f], 14) << f;
    for (int g = f + 1; g < 6; ++g)
      if (!Opposite(f, g)) {
        EXPECT_NE(col[f], col[g]) << f << " " << g;
      }
  }
  // The shell display draws each face in that colour.
  ASSERT_EQ(JkGrDbShell(t.get(), c.shell), 0);
  EXPECT_EQ(Entries("entry.polyline").size(), 24u);
  const std::vector<GlRecEntry> strokes = Entries("diDrawLine");
  ASSERT_EQ(strokes.size(), 24u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(strokes[static_cast<size_t>(i)].state.colorIndex, col[i / 4]) << i;
  ExpectPenKept();
}

TEST_F(ShellColour, SeamsAndDeletedFacesMakeNoNeighbours) {
  const tttest::Cube c = tttest::MakeCube(t.get());
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) At<JsEdge>(t->tbl_edge, e)->type = JK_EDG_SEAM;
  std::vector<int32_t> col(6, -1);
  ASSERT_EQ(JkGrDbShellColour(t.get(), c.shell, 2, col.data(), -1), 0);
  EXPECT_EQ(col, (std::vector<int32_t>{-1, -1, 1, -1, -1, -1}));
  // A DELETED face is neither coloured nor drawn.
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) At<JsEdge>(t->tbl_edge, e)->type = JK_EDG_STD;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[tttest::kTop], nullptr, &fc), 0);
  fc->mod = JK_TT_DELETED;
  col.assign(6, -1);
  ASSERT_EQ(JkGrDbShellColour(t.get(), c.shell, 0, col.data(), -1), 0);
  EXPECT_EQ(col[tttest::kTop], -1);
  ASSERT_EQ(JkGrDbShell(t.get(), c.shell), 0);
  EXPECT_EQ(Entries("diDrawLine").size(), 20u);
  EXPECT_NE(JkGrDbShell(t.get(), 99), 0);
}

// n faces of one shell, every two sharing an edge of their own: no records
// beyond what the colouring reads.
void MakeComplete(JsApplTopTable* tt, int n, int* shellOut) {
  Builder b(tt);
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int shell = b.Shell(0, box);
  std::vector<int> loops(static_cast<size_t>(n));
  for (int f = 0; f < n; ++f) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {shell, f};
    loops[f] = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.shell_indx = shell;
    fc.lp_indx = loops[f];
    JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
    ASSERT_EQ(JkTtSet(shl->list_face, f, &fc), 0);
  }
  for (int f = 0; f < n; ++f)
    for (int g = f + 1; g < n; ++g) {
      JsEdge e{};
      JkTopTabObjInit(6, 3, &e);
      const int edge = Append<JsEdge>(tt->tbl_edge, 6, &e);
      for (int side : {f, g}) {
        JsPreEdge pe{};
        JkTopTabObjInit(5, 3, &pe);
        pe.edg_indx = edge;
        pe.loop_index = loops[side];
        const int at = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loops[side])->list_uvcv, 5, &pe);
        AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loops[side], at});
      }
    }
  *shellOut = shell;
}

TEST_F(ShellColour, FourteenFacesAllNeighboursTakeEveryColour) {
  int shl = -1;
  MakeComplete(t.get(), 14, &shl);
  std::vector<int32_t> col(14, -1);
  ASSERT_EQ(JkGrDbShellColour(t.get(), shl, 0, col.data(), -1), 0);
  std::vector<int32_t> sorted = col;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 14; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
}

TEST_F(ShellColour, TheSearchIsBoundedWhenNoColouringExists) {
  // Fifteen faces, each next to every other: fourteen colours cannot do it,
  // and a search without a bound would try them in every order.
  int shl = -1;
  MakeComplete(t.get(), 15, &shl);
  std::vector<int32_t> col(15, -1);
  EXPECT_EQ(JkGrDbShellColour(t.get(), shl, 0, col.data(), -1), -1);
  int uncoloured = 0;
  for (int f = 0; f < 15; ++f) {
    if (col[f] == -1) {
      ++uncoloured;
      continue;
    }
    EXPECT_GE(col[f], 1);
    EXPECT_LE(col[f], 14);
    for (int g = 0; g < 15; ++g)
      if (g != f) {
        EXPECT_NE(col[f], col[g]) << f << " " << g;
      }
  }
  EXPECT_GE(uncoloured, 1);
}

TEST_F(ShellColour, BadArguments) {
  const tttest::Cube c = tttest::MakeCube(t.get());
  std::vector<int32_t> col(6, -1);
  EXPECT_EQ(JkGrDbShellColour(t.get(), c.shell, 6, col.data(), -1), 1);
  EXPECT_EQ(JkGrDbShellColour(t.get(), c.shell, 0, col.data(), 14), 1);
  EXPECT_EQ(JkGrDbShellColour(t.get(), c.shell, 0, nullptr, -1), 1);
  EXPECT_NE(JkGrDbShellColour(t.get(), 99, 0, col.data(), -1), 0);
  EXPECT_EQ(col, std::vector<int32_t>(6, -1));
}

}  // namespace
