// The debug display of faces and shells: the calls it makes of the
// debug-drawing hooks (recorded by hooks of the test's own), the host's line
// colour and width put back on every path, the face lists, and the shell
// colouring with its bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "query/FaceDbgDisp.h"
#include "query/ShellDbgDisp.h"
#include "query/TtFilter.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

using tttest::Append;
using tttest::AppendRef;
using tttest::At;
using tttest::Builder;
using tttest::TableTest;

// One call of a debug-drawing hook: its name, the number it was given (a
// colour or a width), and for a curve the colour and width in force, its
// control point count, degree and its ends.
struct Call {
  std::string op;
  double arg = 0;
  int colour = 0;
  double width = 0;
  int ncp = 0;
  int degree = 0;
  double ends[6] = {};
};

// The host's drawing state behind the test's hooks.
struct Host {
  int colour = 0;
  double width = 0;
  int crvAnswer = 0;      // what the curve hook answers
  double failWidth = -1;  // a width the width hook refuses (answers 1)
  std::vector<Call> calls;
};
Host host;

int GetCol() {
  host.calls.push_back({"getCol"});
  return host.colour;
}
double GetWdth() {
  host.calls.push_back({"getWdth"});
  return host.width;
}
int SetCol(unsigned char c) {
  host.calls.push_back({"setCol", static_cast<double>(c)});
  host.colour = c;
  return 0;
}
int SetWdth(double w) {
  host.calls.push_back({"setWdth", w});
  if (w == host.failWidth) return 1;
  host.width = w;
  return 0;
}
int CrvDisp(const JsNurbCurv* crv) {
  Call c{"crv"};
  c.colour = host.colour;
  c.width = host.width;
  c.ncp = crv->ncp;
  c.degree = crv->kv.degree;
  JsEvalCurv e{};
  EXPECT_EQ(JkCrvEvalGeom(crv, crv->kv.t0, 0, 1, &e), 0);
  c.ends[0] = e.pnt.x, c.ends[1] = e.pnt.y, c.ends[2] = e.pnt.z;
  EXPECT_EQ(JkCrvEvalGeom(crv, crv->kv.t1, 0, -1, &e), 0);
  c.ends[3] = e.pnt.x, c.ends[4] = e.pnt.y, c.ends[5] = e.pnt.z;
  host.calls.push_back(c);
  return host.crvAnswer;
}

// The names of the calls in order.
std::vector<std::string> Ops() {
  std::vector<std::string> out;
  for (const Call& c : host.calls) out.push_back(c.op);
  return out;
}

// The curves handed over in the width given.
std::vector<Call> Curves(double width) {
  std::vector<Call> out;
  for (const Call& c : host.calls)
    if (c.op == "crv" && c.width == width) out.push_back(c);
  return out;
}

constexpr int kHostColour = 7;
constexpr double kHostWidth = 2.0;
constexpr double kStroke = 3.0;

class DbgDisp : public TableTest {
 protected:
  void SetUp() override { Install(); }
  // A fresh host behind the test's hooks.
  static void Install() {
    host = Host{};
    host.colour = kHostColour;
    host.width = kHostWidth;
    JkDbGetLineCol = GetCol;
    JkDbGetLineWdth = GetWdth;
    JkDbSetLineCol = SetCol;
    JkDbSetLineWdth = SetWdth;
    JkDbCrvDisp = CrvDisp;
  }
  void TearDown() override {
    JkDbGetLineCol = savedGetCol;
    JkDbGetLineWdth = savedGetWdth;
    JkDbSetLineCol = savedSetCol;
    JkDbSetLineWdth = savedSetWdth;
    JkDbCrvDisp = savedCrvDisp;
    TableTest::TearDown();
  }
  // The host's colour and width are as they were, and the last two calls
  // put them back (width, then colour).
  static void ExpectPenKept() {
    EXPECT_EQ(host.colour, kHostColour);
    EXPECT_EQ(host.width, kHostWidth);
    ASSERT_GE(host.calls.size(), 2u);
    const Call& w = host.calls[host.calls.size() - 2];
    const Call& c = host.calls.back();
    EXPECT_EQ(w.op, "setWdth");
    EXPECT_EQ(w.arg, kHostWidth);
    EXPECT_EQ(c.op, "setCol");
    EXPECT_EQ(c.arg, kHostColour);
  }
  // The square [0, 10]^2 of the plane z = 0, counter-clockwise.
  void MakeSquare() {
    Builder b(t.get());
    shell = b.SquareFace(10, &face, &loop);
  }
  int (*const savedGetCol)() = JkDbGetLineCol;
  double (*const savedGetWdth)() = JkDbGetLineWdth;
  int (*const savedSetCol)(unsigned char) = JkDbSetLineCol;
  int (*const savedSetWdth)(double) = JkDbSetLineWdth;
  int (*const savedCrvDisp)(const JsNurbCurv*) = JkDbCrvDisp;
  int shell = -1, face = -1, loop = -1;
};

// Four curves, each in the colour and width given, from the first three
// numbers of its row of want to the last three.
void ExpectFour(const std::vector<Call>& got, int colour, double width, const double (&want)[4][6]) {
  ASSERT_EQ(got.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const Call& c = got[static_cast<size_t>(i)];
    EXPECT_EQ(c.colour, colour) << i;
    EXPECT_EQ(c.width, width) << i;
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(c.ends[k], want[i][k], 1e-6) << i << " " << k;
  }
}

TEST_F(DbgDisp, AFaceIsItsEdgesAndStrokesIntoTheFace) {
  MakeSquare();
  ASSERT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  // Save colour and width, colour 15, the four edges, width 3 and the
  // colour given, the four strokes, then width and colour put back.
  const std::vector<std::string> want = {"getCol", "getWdth", "setCol", "crv", "crv", "crv",     "crv",   "setWdth",
                                         "setCol", "crv",     "crv",    "crv", "crv", "setWdth", "setCol"};
  EXPECT_EQ(Ops(), want);
  EXPECT_EQ(host.calls[2].arg, 15);
  EXPECT_EQ(host.calls[7].arg, kStroke);
  EXPECT_EQ(host.calls[8].arg, 4);
  // The edges in edge order, each from its start vertex to its end, in
  // colour 15 and the host's width.
  const double ends[4][6] = {{0, 0, 0, 10, 0, 0}, {10, 0, 0, 10, 10, 0}, {10, 10, 0, 0, 10, 0}, {0, 10, 0, 0, 0, 0}};
  ExpectFour(Curves(kHostWidth), 15, kHostWidth, ends);
  // From the middle of each pre-edge, one unit towards the inside, each a
  // straight curve of two points.
  const double strokes[4][6] = {{5, 0, 0, 5, 1, 0}, {10, 5, 0, 9, 5, 0}, {5, 10, 0, 5, 9, 0}, {0, 5, 0, 1, 5, 0}};
  const std::vector<Call> drawn = Curves(kStroke);
  ExpectFour(drawn, 4, kStroke, strokes);
  for (const Call& c : drawn) {
    EXPECT_EQ(c.ncp, 2);
    EXPECT_EQ(c.degree, 1);
  }
  ExpectPenKept();
}

TEST_F(DbgDisp, AReversedLoopDirectionTurnsTheStrokesOutwards) {
  MakeSquare();
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int p = 0; p < 4; ++p) At<JsPreEdge>(lp->list_uvcv, p)->loop_dir = -1;
  ASSERT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  const std::vector<Call> strokes = Curves(kStroke);
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_NEAR(strokes[0].ends[0], 5, 1e-6);
  EXPECT_NEAR(strokes[0].ends[1], 0, 1e-6);
  EXPECT_NEAR(strokes[0].ends[3], 5, 1e-6);
  EXPECT_NEAR(strokes[0].ends[4], -1, 1e-6);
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
  EXPECT_EQ(Curves(kStroke).size(), 3u);
  ExpectPenKept();
}

// A colour the colour hook cannot take is not set: the strokes keep the
// edges' colour.
TEST_F(DbgDisp, AColourOutOfRangeLeavesTheStrokesInTheEdgeColour) {
  MakeSquare();
  for (int colour : {-1, 256}) {
    host.calls.clear();
    ASSERT_EQ(JkGrDbFace(t.get(), shell, face, colour), 0) << colour;
    const std::vector<std::string> want = {"getCol",  "getWdth", "setCol", "crv", "crv", "crv",     "crv",
                                           "setWdth", "crv",     "crv",    "crv", "crv", "setWdth", "setCol"};
    EXPECT_EQ(Ops(), want) << colour;
    for (const Call& c : Curves(kStroke)) EXPECT_EQ(c.colour, 15) << colour;
    ExpectPenKept();
  }
}

// What the host answers for a curve it was handed is its own: the face is
// drawn to the end.
TEST_F(DbgDisp, TheCurveHooksAnswerIsNotAFailure) {
  MakeSquare();
  host.crvAnswer = 1;
  EXPECT_EQ(JkGrDbFace(t.get(), shell, face, 4), 0);
  EXPECT_EQ(Curves(kHostWidth).size(), 4u);
  EXPECT_EQ(Curves(kStroke).size(), 4u);
  ExpectPenKept();
}

TEST_F(DbgDisp, ThePenIsPutBackWhenTheDrawingFails) {
  MakeSquare();
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  const int surf = fc->surf;
  fc->surf = 99;  // no such geometry record: the surface cannot be fetched
  EXPECT_NE(JkGrDbFace(t.get(), shell, face, 4), 0);
  const std::vector<std::string> afterEdges = {"getCol", "getWdth", "setCol",  "crv",   "crv",
                                               "crv",    "crv",     "setWdth", "setCol"};
  EXPECT_EQ(Ops(), afterEdges);
  ExpectPenKept();
  fc->surf = surf;
  // A face that cannot be read: nothing drawn, the pen put back.
  host.calls.clear();
  EXPECT_NE(JkGrDbFace(t.get(), shell, 7, 4), 0);
  const std::vector<std::string> noFace = {"getCol", "getWdth", "setCol", "setWdth", "setCol"};
  EXPECT_EQ(Ops(), noFace);
  ExpectPenKept();
  // A width the host refuses: its status, and the pen put back.
  host.calls.clear();
  host.failWidth = kStroke;
  EXPECT_EQ(JkGrDbFace(t.get(), shell, face, 4), 1);
  const std::vector<std::string> refused = {"getCol", "getWdth", "setCol",  "crv",     "crv",
                                            "crv",    "crv",     "setWdth", "setWdth", "setCol"};
  EXPECT_EQ(Ops(), refused);
  ExpectPenKept();
  host.calls.clear();
  EXPECT_EQ(JkGrDbFace(nullptr, shell, face, 4), 1);
  EXPECT_TRUE(host.calls.empty());
}

// Without one of the hooks a face is not drawn: 1, one log entry, no hook
// called, the host's colour and width untouched.
TEST_F(DbgDisp, AMissingHookDrawsNothing) {
  MakeSquare();
  struct Case {
    const char* name;
    void (*clear)();
  } cases[] = {
      {"getCol", [] { JkDbGetLineCol = nullptr; }}, {"getWdth", [] { JkDbGetLineWdth = nullptr; }},
      {"setCol", [] { JkDbSetLineCol = nullptr; }}, {"setWdth", [] { JkDbSetLineWdth = nullptr; }},
      {"crv", [] { JkDbCrvDisp = nullptr; }},
  };
  for (const Case& c : cases) {
    Install();
    c.clear();
    JkErrTestClear();
    EXPECT_EQ(JkGrDbFace(t.get(), shell, face, 4), 1) << c.name;
    EXPECT_TRUE(host.calls.empty()) << c.name;
    EXPECT_EQ(host.colour, kHostColour) << c.name;
    EXPECT_EQ(host.width, kHostWidth) << c.name;
    ASSERT_EQ(JkErrTestCount(), 1) << c.name;
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(0, &e), 0);
    EXPECT_EQ(e.base, JkTopoErrID()) << c.name;
    EXPECT_EQ(e.number, TOPO_ERR_NO_HOOK) << c.name;
  }
  // The lists pass the failure on at the first face.
  Install();
  JkDbCrvDisp = nullptr;
  EXPECT_EQ(JkGrDbFaceList2(t.get(), shell, nullptr, nullptr, 6), 1);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DbgDisp, FaceListsDrawWhatTheFilterPasses) {
  MakeSquare();
  JsListObj* faces = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &faces), 0);
  AppendRef(faces, {shell, face});
  ASSERT_EQ(JkGrDbFaceList(t.get(), faces, nullptr, 6), 0);
  EXPECT_EQ(Curves(kStroke).size(), 4u);
  host.calls.clear();
  JsTtfFilter none;
  JkTtfInit(&none);
  JkTtfNoEnts(&none.ent[JK_TTF_FACE]);
  ASSERT_EQ(JkGrDbFaceList(t.get(), faces, &none, 6), 0);
  EXPECT_TRUE(host.calls.empty());
  JkListDel(&faces);
  // The faces of one shell, every one of them for no list.
  host.calls.clear();
  ASSERT_EQ(JkGrDbFaceList2(t.get(), shell, nullptr, nullptr, 6), 0);
  const std::vector<Call> strokes = Curves(kStroke);
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_EQ(strokes[0].colour, 6);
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
  EXPECT_EQ(Curves(kStroke).size(), 0u);     // the second face is not drawn
  EXPECT_EQ(Curves(kHostWidth).size(), 4u);  // only the first face's edges
  // The second face alone, named by its position in its shell.
  host.calls.clear();
  JsListObj* positions = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 2, 2, 0, &positions), 0);
  tttest::AppendInt(positions, face2);
  ASSERT_EQ(JkGrDbFaceList2(t.get(), shell2, positions, nullptr, 6), 0);
  const std::vector<Call> strokes = Curves(kStroke);
  ASSERT_EQ(strokes.size(), 4u);
  EXPECT_NEAR(strokes[0].ends[0], 1, 1e-6);  // the middle of [0, 2]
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
  const std::vector<Call> edges = Curves(kHostWidth);
  ASSERT_EQ(edges.size(), 24u);
  for (const Call& e : edges) EXPECT_EQ(e.colour, 15);
  const std::vector<Call> strokes = Curves(kStroke);
  ASSERT_EQ(strokes.size(), 24u);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(strokes[static_cast<size_t>(i)].colour, col[i / 4]) << i;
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
  EXPECT_EQ(Curves(kStroke).size(), 20u);
  EXPECT_NE(JkGrDbShell(t.get(), 99), 0);
}

// Drawing failures do not reach the shell display's answer.
TEST_F(ShellColour, AShellIsAnsweredForWithoutItsDrawing) {
  const tttest::Cube c = tttest::MakeCube(t.get());
  JkDbCrvDisp = nullptr;
  EXPECT_EQ(JkGrDbShell(t.get(), c.shell), 0);
  EXPECT_TRUE(host.calls.empty());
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

// One edge in width 3 and the colour given, the pen put back; a negative
// index or a DELETED edge draws nothing and asks the host nothing.
TEST_F(DbgDisp, AnEdgeIsDrawnInItsColourAndThePenPutBack) {
  MakeSquare();
  ASSERT_EQ(JkGrDbEdge(t.get(), 0, 5), 0);
  EXPECT_EQ(Ops(), (std::vector<std::string>{"getCol", "getWdth", "setWdth", "setCol", "crv", "setWdth", "setCol"}));
  const std::vector<Call> drawn = Curves(kStroke);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 5);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  const JsPoint a = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt;
  const JsPoint b = At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt;
  const double want[6] = {a.x, a.y, a.z, b.x, b.y, b.z};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(drawn[0].ends[k], want[k], 1e-12) << k;
  ExpectPenKept();
  host.calls.clear();
  EXPECT_EQ(JkGrDbEdge(t.get(), -1, 5), 0);
  At<JsEdge>(t->tbl_edge, 1)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkGrDbEdge(t.get(), 1, 5), 0);
  EXPECT_TRUE(host.calls.empty());
  // Refusals draw nothing either.
  EXPECT_EQ(JkGrDbEdge(t.get(), 0, 256), 1);
  EXPECT_EQ(JkGrDbEdge(nullptr, 0, 5), 1);
  EXPECT_EQ(JkGrDbEdge(t.get(), 99, 5), 1);
  JkDbCrvDisp = nullptr;
  EXPECT_EQ(JkGrDbEdge(t.get(), 0, 5), 1);
  EXPECT_TRUE(host.calls.empty());
}

// The array form draws in order and stops at the first failure; the list
// form draws every edge the list names (null: every edge) that the filter
// passes.
TEST_F(DbgDisp, EdgeArraysAndListsAreDrawnInOrder) {
  MakeSquare();
  struct Case {
    std::vector<int> edges;
    int status;
    size_t drawn;
  };
  const Case cases[] = {
      {{0, -1, 2}, 0, 2},
      {{3, 99, 1}, 1, 1},
      {{}, 0, 0},
  };
  for (const Case& k : cases) {
    host.calls.clear();
    EXPECT_EQ(JkGrDbEdgeArray(t.get(), static_cast<int>(k.edges.size()), k.edges.data(), 4), k.status);
    EXPECT_EQ(Curves(kStroke).size(), k.drawn);
    EXPECT_EQ(host.colour, kHostColour);
  }
  host.calls.clear();
  EXPECT_EQ(JkGrDbEdgeList(t.get(), nullptr, nullptr, 4), 0);
  EXPECT_EQ(Curves(kStroke).size(), 4u);
  host.calls.clear();
  JsListObj* two = nullptr;
  tttest::AppendInt(two, 2);
  tttest::AppendInt(two, 0);
  EXPECT_EQ(JkGrDbEdgeList(t.get(), two, nullptr, 4), 0);
  JkListDel(&two);
  const std::vector<Call> drawn = Curves(kStroke);
  ASSERT_EQ(drawn.size(), 2u);
  const JsPoint s2 = At<JsVertex>(t->tbl_vrtx, At<JsEdge>(t->tbl_edge, 2)->vertices[0])->pnt;
  EXPECT_NEAR(drawn[0].ends[0], s2.x, 1e-12);
  EXPECT_NEAR(drawn[0].ends[1], s2.y, 1e-12);
}

}  // namespace
