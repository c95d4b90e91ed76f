// The pre-edge display of a face or loop: arrows in the parameter plane,
// curves in space, the labels and their places, and the host's line colour
// put back on every path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "common/JkException.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/FaceDispPreEdges.h"

namespace {

using namespace tttest;

// One call of a display hook: its name, a colour it was given or was in
// force, and for a curve its ends (z included) or for a label its text and
// place.
struct Call {
  std::string op;
  int colour = 0;
  // A curve fills all six, start point then end point. A label fills only the first three and
  // leaves the rest zero.
  double ends[6] = {};
  std::string text;
  double height = 0;
};

// The colour starts at 7, which no test asks for as a display colour, so a colour that was not put
// back shows up.
struct Host {
  int colour = 7;
  std::vector<Call> calls;
};
// The hooks are plain function pointers with no context argument, so what they record has to live
// in a global.
Host host;

int GetCol() { return host.colour; }
// Logs the change and also applies it, so that a curve drawn afterwards records the colour really
// in force.
int SetCol(unsigned char c) {
  Call call{};
  call.op = "setCol";
  call.colour = c;
  host.calls.push_back(call);
  host.colour = c;
  return 0;
}
// Evaluates the curve at both ends during the call and keeps only the points, so no pointer to the
// curve outlives it.
int CrvDisp(const JsNurbCurv* crv) {
  Call c{};
  c.op = "crv";
  c.colour = host.colour;
  JsEvalCurv e{};
  EXPECT_EQ(JkCrvEvalGeom(crv, crv->kv.t0, 0, 0, &e), 0);
  c.ends[0] = e.pnt.x, c.ends[1] = e.pnt.y, c.ends[2] = e.pnt.z;
  EXPECT_EQ(JkCrvEvalGeom(crv, crv->kv.t1, 0, 0, &e), 0);
  c.ends[3] = e.pnt.x, c.ends[4] = e.pnt.y, c.ends[5] = e.pnt.z;
  host.calls.push_back(c);
  return 0;
}
// Takes the colour from its own argument, not from the host's current colour as CrvDisp does. The
// place is read as three doubles, and the text is copied into the record.
int Anno(void* text, void* pos, double height, void* colour) {
  Call c{};
  c.op = "anno";
  c.colour = *static_cast<int*>(colour);
  const auto* p = static_cast<const double*>(pos);
  c.ends[0] = p[0], c.ends[1] = p[1], c.ends[2] = p[2];
  c.text = static_cast<const char*>(text);
  c.height = height;
  host.calls.push_back(c);
  return 0;
}

// Swaps the four global display hooks for recording ones around each test and builds a unit square
// whose pre-edge 0 runs from vtx0 at (0, 0) to vtx1 at (1, 0).
class FaceDispPreEdgesTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The values must stand in the member order of Hooks: get, set, curve, annotation. They are
    // read before the assignments below overwrite the globals.
    saved = {JkDbGetLineCol, JkDbSetLineCol, JkDbCrvDisp, JkDbAnnoDisp};
    JkDbGetLineCol = GetCol;
    JkDbSetLineCol = SetCol;
    JkDbCrvDisp = CrvDisp;
    // Labels are off by default; a test that wants them installs Anno itself.
    JkDbAnnoDisp = nullptr;
    host = Host{};
    Builder b(t.get());
    shell = b.SquareFace(1.0, &face, &loop);
    // PeRec reads the loop index, so this has to come after SquareFace has filled it in.
    vtx0 = At<JsEdge>(t->tbl_edge, PeRec(0)->edg_indx)->vertices[0];
    vtx1 = At<JsEdge>(t->tbl_edge, PeRec(0)->edg_indx)->vertices[1];
  }
  // GoogleTest runs this even after a fatal assertion in the test body, so the recording hooks do
  // not leak into other tests.
  void TearDown() override {
    JkDbGetLineCol = saved.get;
    JkDbSetLineCol = saved.set;
    JkDbCrvDisp = saved.crv;
    JkDbAnnoDisp = saved.anno;
    TableTest::TearDown();
  }
  // Returns the record inside the table, not a copy: tests write through it to turn or break a
  // pre-edge.
  JsPreEdge* PeRec(int k) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k); }
  // Keeps the call order but drops the other hooks' calls, so an index counts curves or labels
  // alone, without the colour changes between them.
  std::vector<Call> Only(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : host.calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
  struct Hooks {
    int (*get)();
    int (*set)(unsigned char);
    int (*crv)(const JsNurbCurv*);
    int (*anno)(void*, void*, double, void*);
  } saved{};
  int shell = -1, face = -1, loop = -1, vtx0 = -1, vtx1 = -1;
};

TEST_F(FaceDispPreEdgesTest, EachPreEdgeIsAnArrowInTheParameterPlane) {
  FaceDispPreEdges(t.get(), shell, face, kJkFdpeUv, 0, 0, 0, 4);
  const std::vector<Call> crvs = Only("crv");
  ASSERT_EQ(crvs.size(), 12u);  // two head lines and the curve, four times
  // About 0.01414, a hundredth of the unit square's diagonal. The head lines therefore end near
  // (0.98586, -0.00707) and (0.98586, 0.00707).
  const double s = 0.01 * std::sqrt(2.0);
  // The first pre-edge runs from (0, 0) to (1, 0): its head at (1, 0).
  const double head[2][6] = {{1, 0, 0, 1 - s, -s / 2, 0}, {1, 0, 0, 1 - s, s / 2, 0}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(crvs[k].colour, 1);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(crvs[k].ends[i], head[k][i], 1e-12) << k << " " << i;
  }
  // The head is drawn in colour 1 and the curve after it in 4, so the requested colour has to be
  // set again within each arrow.
  EXPECT_EQ(crvs[2].colour, 4);
  EXPECT_EQ((std::vector<double>(crvs[2].ends, crvs[2].ends + 6)), (std::vector<double>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(host.calls.front().op, "setCol");
  EXPECT_EQ(host.calls.front().colour, 4);
  EXPECT_EQ(host.colour, 7);  // put back
}

TEST_F(FaceDispPreEdgesTest, InSpaceTheCurvesAreMappedThroughTheSurface) {
  FaceDispPreEdges(t.get(), shell, face, kJkFdpeSpace, 0, 0, 0, 4);
  const std::vector<Call> crvs = Only("crv");
  // No arrow heads in space: one curve for each pre-edge, against three in the parameter plane.
  ASSERT_EQ(crvs.size(), 4u);
  const double want[4][6] = {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 1, 0}, {1, 1, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(crvs[k].colour, 4);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(crvs[k].ends[i], want[k][i], 1e-9) << k << " " << i;
  }
  EXPECT_EQ(host.colour, 7);
}

TEST_F(FaceDispPreEdgesTest, LabelsStandWhereThePartSaysAndOnlyWhenInstalled) {
  // All three label flags are set, yet a null annotation hook just means no labels; a null curve
  // hook throws instead.
  FaceDispPreEdges(t.get(), shell, face, kJkFdpeUv, 1, 1, 1, 4);
  EXPECT_TRUE(Only("anno").empty());
  JkDbAnnoDisp = Anno;
  host.calls.clear();
  FaceDispPreEdges(t.get(), shell, face, kJkFdpeUv, 1, 1, 1, 4);
  const std::vector<Call> anno = Only("anno");
  // Four labels for each of the four pre-edges: the pre-edge, its edge and the two vertices.
  ASSERT_EQ(anno.size(), 16u);
  const int e0 = PeRec(0)->edg_indx;
  struct Want {
    std::string text;
    double x, y;
  };
  // The pre-edge label stands at 0.34 along the side and the edge label at 0.5, so the two do not
  // cover each other.
  const Want want[4] = {{"PE" + std::to_string(loop) + "/0", 0.34, 0},
                        {"E" + std::to_string(e0), 0.5, 0},
                        {"V" + std::to_string(vtx0), 0, 0},
                        {"V" + std::to_string(vtx1), 1, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(anno[k].text, want[k].text);
    EXPECT_NEAR(anno[k].ends[0], want[k].x, 1e-12) << k;
    EXPECT_NEAR(anno[k].ends[1], want[k].y, 1e-12) << k;
    EXPECT_EQ(anno[k].colour, 4);
    EXPECT_EQ(anno[k].height, 0.01);
  }
}

TEST_F(FaceDispPreEdgesTest, VertexLabelsAreExchangedForALoopAgainstItsEdge) {
  JkDbAnnoDisp = Anno;
  PeRec(0)->loop_dir = -1;  // the loop now runs (1, 0) -> (0, 0) on pre-edge 0
  struct Case {
    int mode;
    std::string atStart, atEnd;  // the texts at the loop curve's t0 and t1
  };
  for (const Case& c : {Case{kJkFdpeUv, "V" + std::to_string(vtx1), "V" + std::to_string(vtx0)},
                        Case{2, "V" + std::to_string(vtx1), "V" + std::to_string(vtx0)},
                        Case{kJkFdpeSpace, "V" + std::to_string(vtx0), "V" + std::to_string(vtx1)}}) {
    host.calls.clear();
    LoopDispPreEdges(t.get(), loop, c.mode, 0, 0, 1, 4);
    const std::vector<Call> anno = Only("anno");
    // Only the last flag is set, which asks for vertex labels: two for each of the four pre-edges.
    ASSERT_EQ(anno.size(), 8u) << c.mode;
    EXPECT_EQ(anno[0].text, c.atStart) << c.mode;
    EXPECT_NEAR(anno[0].ends[0], 1.0, 1e-9);
    EXPECT_EQ(anno[1].text, c.atEnd) << c.mode;
    EXPECT_NEAR(anno[1].ends[0], 0.0, 1e-9);
  }
}

TEST_F(FaceDispPreEdgesTest, AFaceWithoutPreEdgesDrawsNothing) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  int surf = -1;
  // The face gets a surface but no loop, so there is nothing to walk.
  const int bare = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  FaceDispPreEdges(t.get(), shell, bare, kJkFdpeUv, 1, 1, 1, 4);
  // Not even a colour change is recorded: the empty case ends before the host is touched.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(host.colour, 7);
}

TEST_F(FaceDispPreEdgesTest, AFailingCurvePutsTheColourBack) {
  PeRec(2)->uvcv = 9999;  // no such curve
  const auto at = Thrown([&] { FaceDispPreEdges(t.get(), shell, face, kJkFdpeSpace, 0, 0, 0, 4); });
  EXPECT_NE(at.second, 0);
  // Pre-edges 0 and 1 are drawn before the bad index on pre-edge 2 is reached, so the failure
  // comes with the colour already changed.
  EXPECT_EQ(Only("crv").size(), 2u);  // the two before it
  EXPECT_EQ(host.colour, 7);
  EXPECT_EQ(host.calls.back().op, "setCol");
  EXPECT_EQ(host.calls.back().colour, 7);
}

TEST_F(FaceDispPreEdgesTest, MissingHooksOrListsThrow) {
  JkDbCrvDisp = nullptr;
  auto at = Thrown([&] { FaceDispPreEdges(t.get(), shell, face, kJkFdpeUv, 0, 0, 0, 4); });
  EXPECT_EQ(at, std::make_pair(std::string("src\\face\\FaceDispPreEdges"), int(JK_FDPE_LINE_HOOKS)));
  // The hooks are checked before any of them is called, so there is no colour to put back.
  EXPECT_TRUE(host.calls.empty());
  // Needed again here, or the calls below would stop at the hook check and never reach the list
  // check.
  JkDbCrvDisp = CrvDisp;
  at = Thrown([&] { FaceDispPreEdges(t.get(), shell, 999, kJkFdpeUv, 0, 0, 0, 4); });
  EXPECT_EQ(at, std::make_pair(std::string("src\\face\\FaceDispPreEdges"), int(JK_FDPE_LINE_LIST)));
  at = Thrown([&] { LoopDispPreEdges(t.get(), 999, kJkFdpeUv, 0, 0, 0, 4); });
  EXPECT_EQ(at, std::make_pair(std::string("src\\face\\FaceDispPreEdges"), int(JK_FDPE_LINE_LIST)));
  EXPECT_EQ(host.colour, 7);
}

TEST_F(FaceDispPreEdgesTest, APointCurveGetsNoArrowHead) {
  struct Case {
    int shape;
    size_t crvs;
  };
  // Both cases draw the same line from (0, 0) to (2, 0), so the shape mark alone decides: one call
  // for the bare curve, three with the two head lines.
  for (const Case c : {Case{JK_SHAPE_DEGEN, 1}, Case{JK_SHAPE_STRAIGHT, 3}}) {
    host.calls.clear();
    const double p[2] = {0, 0}, q[2] = {2, 0};
    JsNurbCurv* uc = nullptr;
    ASSERT_EQ(MakeLine(p, q, 2, &uc), 0);
    uc->shape = c.shape;
    DispUvAsArrow(uc, 0.5);
    EXPECT_EQ(Only("crv").size(), c.crvs) << c.shape;
    EXPECT_EQ(host.colour, 7);
  }
  host.calls.clear();
  // A null curve is accepted and draws nothing.
  DispUvAsArrow(nullptr, 0.5);
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
