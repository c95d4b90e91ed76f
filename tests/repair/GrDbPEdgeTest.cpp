// Debug drawing of pre-edges: one or a lap, from the first live one, with
// labels at their arrows, and over reference and position lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/TtFilter.h"
#include "repair/GrDbPEdge.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// What the host was asked to show: the start points of the curves and the
// labels with their positions, heights and colours.
struct Shown {
  std::vector<JsPoint> curves;
  std::vector<std::string> labels;
  std::vector<JsPoint> at;
  std::vector<double> heights;
  std::vector<int> colours;
};
// The display hooks are plain function pointers with no context argument, so they record into this
// global. They only append, so a test that draws more than once has to reset it between calls.
Shown shown;
int colourNow = 0;

int GetCol() { return colourNow; }
double GetWdth() { return 1.0; }
int SetCol(unsigned char c) {
  colourNow = c;
  return 0;
}
int SetWdth(double) { return 0; }
// Keeps just the start point, at parameter t0, which is enough for Edges() to tell the four sides
// of the square apart.
int CrvDisp(const JsNurbCurv* crv) {
  JsEvalCurv e{};
  EXPECT_EQ(JkCrvEvalGeom(crv, crv->kv.t0, 0, 1, &e), 0);
  shown.curves.push_back(e.pnt);
  return 0;
}
// The untyped arguments are read as a C string, three doubles and an int. All are copied, so the
// records hold no pointer into the caller's memory.
int Anno(void* text, void* pos, double height, void* colour) {
  shown.labels.push_back(static_cast<const char*>(text));
  const double* p = static_cast<const double*>(pos);
  shown.at.push_back({p[0], p[1], p[2]});
  shown.heights.push_back(height);
  shown.colours.push_back(*static_cast<int*>(colour));
  return 0;
}

class GrDbPEdge : public TableTest {
 protected:
  void SetUp() override {
    // Filled by position, so the order here must match the members of Saved; it has to run before
    // the hooks are replaced below.
    saved = {JkDbGetLineCol, JkDbGetLineWdth, JkDbSetLineCol, JkDbSetLineWdth, JkDbCrvDisp, JkDbAnnoDisp};
    JkDbGetLineCol = GetCol;
    JkDbGetLineWdth = GetWdth;
    JkDbSetLineCol = SetCol;
    JkDbSetLineWdth = SetWdth;
    JkDbCrvDisp = CrvDisp;
    JkDbAnnoDisp = Anno;
    shown = Shown{};
    Builder b(t.get());
    shell = b.SquareFace(10, &face, &loop);  // corners (0,0), (10,0), (10,10), (0,10)
  }
  void TearDown() override {
    JkDbGetLineCol = saved.getCol;
    JkDbGetLineWdth = saved.getWdth;
    JkDbSetLineCol = saved.setCol;
    JkDbSetLineWdth = saved.setWdth;
    JkDbCrvDisp = saved.crv;
    JkDbAnnoDisp = saved.anno;
    TableTest::TearDown();
  }
  // The x coordinates of the curves' starts, from the y of none: the edges
  // run (0,0)->(10,0), (10,0)->(10,10), (10,10)->(0,10), (0,10)->(0,0).
  static std::vector<int> Edges() {
    std::vector<int> out;
    for (const JsPoint& p : shown.curves) {
      // Tells an edge by its exact start corner: (10,10) has y != 0 and x == 10, giving 2. Any
      // other point would still map to one of the four numbers, so this holds only for the square
      // built in SetUp.
      const int k = p.y == 0 ? (p.x == 0 ? 0 : 1) : (p.x == 10 ? 2 : 3);
      out.push_back(k);
    }
    return out;
  }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  struct Saved {
    int (*getCol)();
    double (*getWdth)();
    int (*setCol)(unsigned char);
    int (*setWdth)(double);
    int (*crv)(const JsNurbCurv*);
    int (*anno)(void*, void*, double, void*);
  } saved{};
  int shell = -1, face = -1, loop = -1;
};

TEST_F(GrDbPEdge, OnePreEdgeOrALapFromTheFirstLiveOne) {
  struct Case {
    const char* name;
    int pe, follow;
    int deletedFirst;
    std::vector<int> edges;
  };
  // Position -1 means the first live pre-edge. With pre-edge 0 deleted, a lap from there gives 1,
  // 2, 3, while a lap from 1 on the full loop wraps round to end at 0.
  const Case cases[] = {
      {"one", 2, 0, 0, {2}},
      {"a lap", 1, 1, 0, {1, 2, 3, 0}},
      {"from the first", -1, 0, 0, {0}},
      {"from the first live one", -1, 1, 1, {1, 2, 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    shown = Shown{};
    // Set in both directions, so that a deletion made for one case does not carry over into the
    // next.
    Pe(0)->mod = k.deletedFirst ? JK_TT_DELETED : JK_TT_ADDED;
    ASSERT_EQ(JkGrDbPEdge(t.get(), loop, k.pe, k.follow, 5, 0), 0);
    EXPECT_EQ(Edges(), k.edges);
    EXPECT_TRUE(shown.labels.empty());
  }
}

TEST_F(GrDbPEdge, LabelsStandAtTheArrowTips) {
  ASSERT_EQ(JkGrDbPEdge(t.get(), loop, 0, 1, 9, 1), 0);
  const std::string l = std::to_string(loop);
  EXPECT_EQ(shown.labels,
            (std::vector<std::string>{"PE" + l + "/0", "PE" + l + "/1", "PE" + l + "/2", "PE" + l + "/3"}));
  ASSERT_EQ(shown.at.size(), 4u);
  // The bottom edge runs from (0,0) to (10,0), so the label stands at its middle, x = 5, shifted
  // by twice the point tolerance towards the inside of the square.
  EXPECT_NEAR(shown.at[0].x, 5, 1e-12);
  EXPECT_NEAR(shown.at[0].y, 2 * JgTolPoint, 1e-12);
  // The height is a float widened to double; an exact comparison with the double 0.01 would fail.
  EXPECT_EQ(shown.heights[0], static_cast<double>(0.01f));
  EXPECT_EQ(shown.colours[3], 9);
  // Without the annotation hook the edges are still drawn.
  JkDbAnnoDisp = nullptr;
  shown = Shown{};
  ASSERT_EQ(JkGrDbPEdge(t.get(), loop, 0, 0, 9, 1), 0);
  EXPECT_EQ(Edges(), (std::vector<int>{0}));
  EXPECT_TRUE(shown.labels.empty());
}

TEST_F(GrDbPEdge, ListsOfReferencesAndPositions) {
  JsListObj* refs = nullptr;
  AppendRef(refs, {loop, 3});
  // Position -1 in a reference also picks the first live pre-edge, here 0, hence the expected {3,
  // 0}.
  AppendRef(refs, {loop, -1});
  ASSERT_EQ(JkGrDbPEdgeList(t.get(), refs, nullptr, 0, 4), 0);
  EXPECT_EQ(Edges(), (std::vector<int>{3, 0}));
  JkListDel(&refs);
  shown = Shown{};
  JsListObj* pes = nullptr;
  // Given as 2, 1 to show that drawing follows the list and not the loop.
  AppendInt(pes, 2);
  AppendInt(pes, 1);
  ASSERT_EQ(JkGrDbPEdgeList2(t.get(), loop, pes, nullptr, 4), 0);
  EXPECT_EQ(Edges(), (std::vector<int>{2, 1}));
  // A filter that drops ADDED pre-edges.
  shown = Shown{};
  JsTtfFilter f;
  JkTtfInit(&f);
  f.ent[JK_TTF_PEDGE].dropAdded = 1;
  // Both states are set explicitly: 2 is dropped as ADDED and 1 passes, which leaves {1}.
  Pe(2)->mod = JK_TT_ADDED;
  Pe(1)->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkGrDbPEdgeList2(t.get(), loop, pes, &f, 4), 0);
  EXPECT_EQ(Edges(), (std::vector<int>{1}));
  JkListDel(&pes);
}

TEST_F(GrDbPEdge, AnUnreadableLoopDrawsNothing) {
  // The failures below are expected, so error handling is switched off around them and must be
  // switched on again for the tests that follow.
  JkErrDisable();
  EXPECT_EQ(JkGrDbPEdge(t.get(), 42, 0, 1, 4, 1), 1);
  EXPECT_EQ(JkGrDbPEdge(t.get(), loop, 17, 1, 4, 1), 1);
  EXPECT_EQ(JkGrDbPEdge(nullptr, loop, 0, 1, 4, 1), 1);
  JkErrEnable();
  EXPECT_TRUE(shown.curves.empty());
}

}  // namespace
