// Point containment in oriented loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TtShapes.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "query/OrLpContain.h"

using namespace tttest;

namespace {

JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

struct Case {
  bool hole;
  int orientation;
  JsPoint2 pt;
  int result;
  bool onLeft;  // the pre-edge out names the outer loop's left side
};

const Case kCases[] = {
    {false, 1, {5, 5}, 1, false},  {false, 1, {0, 5}, 0, true},  {false, 1, {20, 20}, -1, false},
    {true, -1, {5, 5}, -1, false}, {true, -1, {2, 2}, 1, false},
};

void RunCases(bool five, const std::vector<int>& orientations, int version = 2300) {
  FtrVersion fv(version);
  Table t;
  SquareHole s = MakeSquareHole(t.get(), five);
  for (const Case& c : kCases) {
    for (int orient : orientations) {
      const int o = orient == 0 ? 0 : c.orientation;
      for (bool withOut : {false, true}) {
        const int loop = c.hole ? s.hole : s.outer;
        int result = 99, pe = -7;
        const std::string what = std::to_string(version) + (five ? " five " : " four ") +
                                 (c.hole ? "hole " : "outer ") + std::to_string(c.pt.u) + "," + std::to_string(c.pt.v) +
                                 " o " + std::to_string(o) + (withOut ? " out" : "");
        EXPECT_EQ(JkOrLpContainPt(t.get(), &c.pt, loop, o, JgTolPoint, &result, withOut ? &pe : nullptr), 0) << what;
        EXPECT_EQ(result, c.result) << what;
        if (withOut && c.onLeft) {
          EXPECT_EQ(pe, s.left) << what;
        }
      }
    }
  }
}

TEST(OrLpContain, RectangularLoops) { RunCases(false, {1}); }
TEST(OrLpContain, FivePreEdgeLoopsCastRays) { RunCases(true, {1, 0}); }

TEST(OrLpContain, EveryFeatureVersionBranchAnswersAlike) {
  for (int v : {1400, 1405, 1710, 1900, 1910, 2000, 2100, 2110, 2200}) RunCases(true, {1, 0}, v);
}

TEST(OrLpContain, PointsOnAFivePreEdgeLoop) {
  for (int version : {1800, 2000, 2300}) {
    FtrVersion fv(version);
    Table t;
    SquareHole s = MakeSquareHole(t.get(), true);
    struct P {
      JsPoint2 pt;
      int result;
      std::vector<int> pes;  // the pre-edges the answer may name
    } pts[] = {
        {{10, 10}, 0, {2, 3}},  // a corner: the pre-edges meeting there
        {{5, 0}, 0, {0, 1}},    // the vertex splitting the bottom side
        {{7, 10}, 0, {3}},      // the middle of the top side
        {{2.5, 0}, 0, {0}},     // the middle of the first bottom pre-edge
        {{10.5, 5}, -1, {}},   {{9.5, 0.5}, 1, {}},
    };
    for (const P& p : pts) {
      for (int orient : {1, 0}) {
        int result = 9, pe = -7;
        EXPECT_EQ(JkOrLpContainPt(t.get(), &p.pt, s.outer, orient, JgTolPoint, &result, &pe), 0);
        EXPECT_EQ(result, p.result) << version << " " << p.pt.u << "," << p.pt.v << " o " << orient;
        if (p.result == 0) {
          EXPECT_NE(std::find(p.pes.begin(), p.pes.end(), pe), p.pes.end()) << pe << " at " << p.pt.u << "," << p.pt.v;
        }
      }
    }
  }
}

TEST(OrLpContain, LoopOfDeletedPreEdgesIsInside) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), true);
  for (int i = 0; i < 5; ++i) Pe(t.get(), s.outer, i)->mod = JK_TT_DELETED;
  const JsPoint2 far{50, 50};
  int result = 0;
  EXPECT_EQ(JkOrLpContainPt(t.get(), &far, s.outer, 1, JgTolPoint, &result, nullptr), 0);
  EXPECT_EQ(result, 1);
}

TEST(OrLpContain, BadLoopThrows) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  const JsPoint2 p{5, 5};
  int result = 0;
  try {
    JkOrLpContainPt(t.get(), &p, 42, 1, JgTolPoint, &result, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "src/loop/JkOrLpContainPt");
    EXPECT_EQ(e.line(), 140);
  }
  EXPECT_EQ(result, -2);
  // No surface: the face's surface record is gone.
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face);
  fc->surf = 77;
  try {
    JkOrLpContainPt(t.get(), &p, s.outer, 1, JgTolPoint, &result, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.line(), 204);
  }
  EXPECT_EQ(result, -2);
}

// One face on the plane z = 0 over [-5, 15]^2 in an open shell, for loops
// of the test's own.
struct PlaneFace {
  Builder b;
  int shell = -1, face = -1;
  explicit PlaneFace(JsApplTopTable* tt) : b(tt) {
    const double box[6] = {0, 10, 0, 10, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &surf);
  }
};

// A closed polygon of n points on the circle of radius 4 about (5, 5).
int Polygon(Builder& b, int shell, int face, int n) {
  std::vector<JsPoint2> pts;
  for (int k = 0; k < n; ++k) {
    const double a = 2.0 * M_PI * k / n;
    pts.push_back({5 + 4 * std::cos(a), 5 + 4 * std::sin(a)});
  }
  return b.Loop(shell, face, pts.data(), n);
}

struct RejectAll {
  RejectAll() { JkOrLpTestRejectAll(true); }
  ~RejectAll() { JkOrLpTestRejectAll(false); }
};

TEST(OrLpContain, RaySeriesAndLimits) {
  struct Case {
    int version, preEdges, rays;
  } cases[] = {
      {2300, 5, 14},   // limit 12: a series casts at most limit + 2 rays
      {2000, 5, 28},   // a second series from 1910 to 2299
      {2300, 20, 23},  // 20 pre-edges raise the limit to 21
      {2000, 2, 104},  // two pre-edges raise it to 50
  };
  for (const Case& k : cases) {
    FtrVersion fv(k.version);
    Table t;
    int loop = -1;
    if (k.preEdges == 5) {
      loop = MakeSquareHole(t.get(), true).outer;
    } else {
      PlaneFace f(t.get());
      if (k.preEdges == 2) {
        const JsPoint2 there[2] = {{1, 5}, {9, 5}};
        loop = f.b.Loop(f.shell, f.face, there, 2);  // out and back along one edge
      } else {
        loop = Polygon(f.b, f.shell, f.face, k.preEdges);
      }
    }
    RejectAll reject;
    const JsPoint2 p{5, 5.5};
    int result = 0;
    EXPECT_EQ(JkOrLpContainPt(t.get(), &p, loop, 0, JgTolPoint, &result, nullptr), 4) << k.preEdges;
    EXPECT_EQ(result, 2);
    EXPECT_EQ(JkOrLpTestRayCount(), k.rays) << k.version << " " << k.preEdges;
  }
}

TEST(OrLpContain, ManyPreEdgesAnswerByRays) {
  FtrVersion fv(2300);
  Table t;
  PlaneFace f(t.get());
  const int loop = Polygon(f.b, f.shell, f.face, 20);
  struct P {
    JsPoint2 pt;
    int result;
  } pts[] = {{{5, 5}, 1}, {{5, 8.5}, 1}, {{5, 9.5}, -1}, {{12, 5}, -1}, {{9, 5}, 0}};
  for (const P& p : pts) {
    int result = 0, pe = -1;
    EXPECT_EQ(JkOrLpContainPt(t.get(), &p.pt, loop, 0, JgTolPoint, &result, &pe), 0);
    EXPECT_EQ(result, p.result) << p.pt.u << "," << p.pt.v;
    if (p.result == 0) {
      // (9, 5) is the polygon's first vertex, where pre-edge 19 ends and 0
      // starts: the first pre-edge of the loop that holds the point answers.
      EXPECT_EQ(pe, 0);
    }
  }
}

TEST(OrLpContain, OpenLoopIsInsideUnlessOnIt) {
  FtrVersion fv(2300);
  Table t;
  SquareHole s = MakeSquareHole(t.get(), true);
  Pe(t.get(), s.outer, 2)->next = -1;
  const JsPoint2 in{5, 5}, far{30, 30};
  int result = 0;
  EXPECT_EQ(JkOrLpContainPt(t.get(), &far, s.outer, 1, JgTolPoint, &result, nullptr), 0);
  EXPECT_EQ(result, 1);
  int pe = -1;
  EXPECT_EQ(JkOrLpContainPt(t.get(), &in, s.outer, 1, JgTolPoint, &result, &pe), 0);
  EXPECT_EQ(result, 1);
}

TEST(OrLpContain, SeamOfACylinderSideIsOn) {
  Table t;
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const JsPoint2 p{0.5, 0.0};
  int result = 9, pe = -1;
  EXPECT_EQ(JkOrLpContainPt(t.get(), &p, c.sideLoop, 1, JgTolPoint, &result, &pe), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pe, 3);
  EXPECT_EQ(Pe(t.get(), c.sideLoop, 3)->edg_indx, c.seam);
  const JsPoint2 mid{0.5, 3.0};
  EXPECT_EQ(JkOrLpContainPt(t.get(), &mid, c.sideLoop, 1, JgTolPoint, &result, &pe), 0);
  EXPECT_EQ(result, -1);  // the side's loop runs clockwise in its parameters
}

// Loops whose (u, v) curves carry weights (here lines of weight 1) answer
// as the plain ones, their curves' boxes made from the weighted points.
TEST(OrLpContain, WeightedCurvesAnswerAsPlainOnes) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), true);
  for (int loop : {s.outer, s.hole}) {
    JsListObj* pes = At<JsLoop>(t.get()->tbl_loop, loop)->list_uvcv;
    for (int i = 0; i < pes->count; ++i) {
      JsNurbCurv* c = At<JsLocGeomDat>(t.get()->list_geom, At<JsPreEdge>(pes, i)->uvcv)->geom_ent.crv;
      double* w = nullptr;
      ASSERT_EQ(JkMemAlloc(sizeof(double) * 3 * static_cast<size_t>(c->ncp), &w), 0);
      for (int k = 0; k < c->ncp; ++k) {
        w[3 * k] = c->cps[2 * k];
        w[3 * k + 1] = c->cps[2 * k + 1];
        w[3 * k + 2] = 1.0;
      }
      c->cps = w;  // the old points stay in the knots' block; these apart
      c->flags |= JK_NRB_SPLIT;
      c->rational = 1;
      c->stride = 3;
    }
  }
  JkErrCntReset();
  for (const Case& c : kCases) {
    int result = 9, pe = -7;
    EXPECT_EQ(JkOrLpContainPt(t.get(), &c.pt, c.hole ? s.hole : s.outer, 0, JgTolPoint, &result, &pe), 0);
    EXPECT_EQ(result, c.result) << c.pt.u << "," << c.pt.v;
  }
  EXPECT_EQ(JkErrCnt(), 0);
}

// A surface whose tolerance is asked where the point is (a free-form one):
// a point beyond its parameter range is answered, not refused.
TEST(OrLpContain, APointOffTheSurfacesRangeIsOutside) {
  Table t;
  Builder b(t.get());
  const double box[6] = {0, 10, 0, 10, 0, 0};
  const int shell = b.Shell(1, box);
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10);
  srf->kind = JK_SRF_FREE;
  int surf = -1;
  const int face = b.Face(shell, srf, nullptr, box, &surf);
  const JsPoint2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const int loop = b.Loop(shell, face, square, 4);
  for (const JsPoint2 p : {JsPoint2{-1, 5}, JsPoint2{12, 12}}) {
    int result = 9, pe = -1;
    EXPECT_EQ(JkOrLpContainPt(t.get(), &p, loop, 1, JgTolPoint, &result, &pe), 0) << p.u;
    EXPECT_EQ(result, -1) << p.u;
  }
  const JsPoint2 in{5, 5};
  int result = 9, pe = -1;
  EXPECT_EQ(JkOrLpContainPt(t.get(), &in, loop, 1, JgTolPoint, &result, &pe), 0);
  EXPECT_EQ(result, 1);
}

}  // namespace
