// The shell sewing driver: the tolerance schedule, two half-boxes sewn into
// one closed shell by each entry (facing inwards inside another shell), the
// shells sewn onto the visible ones, the answers for empty tables, missing
// shell lists, bad indices and a failing visibility hook, the status of a
// stage failing after an orientation failure gone past, and the
// allocation-failure walks of the entries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "SewFixtures.h"
#include "TtLinkCheck.h"
#include "table/TableHooks.h"
#include "table/TopoErr.h"
#include "geom/GeomTol.h"
#include "sew/ShlSew.h"
#include "sew/ShlSewInt.h"

namespace {

using namespace tttest;

struct TolPoint {
  double saved = JgTolPoint;
  explicit TolPoint(double t) { JgTolPoint = t; }
  ~TolPoint() { JgTolPoint = saved; }
};

struct ShellVis {
  decltype(JkDbInqShellVis) saved = JkDbInqShellVis;
  explicit ShellVis(decltype(JkDbInqShellVis) h) { JkDbInqShellVis = h; }
  ~ShellVis() { JkDbInqShellVis = saved; }
};

TEST(ShlSewSchedule, TheToleranceStepsOfModesZeroAndOne) {
  struct Case {
    double tol, tolPoint;
    int start, rest;
    std::vector<double> steps;
  };
  const Case cases[] = {
      {0.01, 1e-6, 2, 0, {1e-7, 1e-4, 0.001, 0.002, 0.004, 0.008, 0.01}},
      {0.01, 1e-6, 0, 0, {0.01}},
      {0.003, 0.005, 2, 0, {1e-7, 1e-4, 0.001, 0.003}},
      {0.01, 1e-6, 3, 1, {1e-7, 1e-4, 0.001, 0.002, 0.004, 0.008, 0.01}},
      {1e-5, 1e-6, 2, 0, {1e-7, 1e-5}},
      {0.0, 1e-6, 0, 0, {0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tol);
    TolPoint tp(c.tolPoint);
    int start = c.start;
    EXPECT_EQ(shlsew::SewSchedule(c.tol, &start), c.steps);
    EXPECT_EQ(start, c.rest);
  }
}

class ShlSewTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    HalfBoxes(b, &shellA, &shellB);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  void Fresh() {
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    SetUp();
  }
  void ExpectOneClosedShell() {
    EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
    const JsShell* a = At<JsShell>(t->tbl_shell, shellA);
    EXPECT_EQ(a->open_flag, 0);
    EXPECT_EQ(JkTtCount(a->list_face), 6);
  }
  int shellA = -1, shellB = -1;
};

TEST_F(ShlSewTest, TwoHalvesOfABoxBecomeOneClosedShell) {
  for (int version : {1500, 2300}) {
    SCOPED_TRACE(version);
    Fresh();
    FtrVersion fv(version);
    ASSERT_EQ(JkShlSewOne(t.get(), 1e-6, shellA, shellB), 0);
    ExpectOneClosedShell();
  }
}

TEST_F(ShlSewTest, HalvesInsideAnotherShellCloseFacingInwards) {
  JkTopTabDel(t.get());
  t.tt = JsApplTopTable{};
  Builder b(t.get());
  NestedHalfBoxes(b, &shellA, &shellB);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  FtrVersion fv(2300);
  ASSERT_EQ(JkShlSewOne(t.get(), 1e-6, shellA, shellB), 0);
  ExpectOneClosedShell();
  const JsShell* a = At<JsShell>(t->tbl_shell, shellA);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(At<JsFace>(a->list_face, f)->face_dir, -1);
  }
}

TEST_F(ShlSewTest, EveryModeSewsTheHalves) {
  struct Case {
    int mode, start;
  };
  for (const Case& c :
       {Case{kSewAllVisible, 0}, Case{kSewAllVisible, 2}, Case{kSewListed, 2}, Case{kSewOntoVisible, 0}}) {
    SCOPED_TRACE(c.mode * 10 + c.start);
    Fresh();
    FtrVersion fv(2300);
    JsListObj* shells = nullptr;
    AppendInt(shells, c.mode == kSewOntoVisible ? shellB : shellA);
    if (c.mode == kSewListed) AppendInt(shells, shellB);
    JsCoinMrgInfo info{-1, -1.0};
    const int st = JkShlSew(t.get(), shells, c.mode, 1e-3, 1, kSewOrientFail, 0, 0, c.start, 1, &info);
    JkListDel(&shells);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
    EXPECT_EQ(info.num_unmatched, 0);
  }
}

TEST_F(ShlSewTest, OneShellIsSewnOntoTheVisibleOnes) {
  FtrVersion fv(2300);
  ASSERT_EQ(JkShlSewIdx(t.get(), shellB), 0);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
}

// Each refusal is logged where it is found (a bad argument of the topology
// module), the answers that are no failure log nothing.
TEST_F(ShlSewTest, EmptyTablesMissingShellsAndAFailingVisibilityHook) {
  Table empty;
  const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
  EXPECT_EQ(JkShlSew(empty.get(), nullptr, 0, 1e-6, 1, 1, 0, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(JkShlSewUtil(empty.get(), nullptr, 1, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(JkShlSew(nullptr, nullptr, 0, 1e-6, 1, 1, 0, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before);
  EXPECT_EQ(JkShlSewEdges(empty.get(), nullptr, 0, nullptr, 1, 1, 1e-6), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
  for (int mode : {kSewListed, kSewOntoVisible})
    EXPECT_EQ(JkShlSewUtil(t.get(), nullptr, mode, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 1) << mode;
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 3);
  {
    JsListObj* shells = nullptr;
    AppendInt(shells, -4);
    EXPECT_EQ(JkShlSew(t.get(), shells, kSewListed, 1e-6, 1, kSewOrientFail, 0, 0, 0, 1, nullptr), 1);
    JkListDel(&shells);
    const int edge = -2;
    EXPECT_EQ(JkShlSewEdges(t.get(), nullptr, 1, &edge, 1, 1, 1e-6), 1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 5);
  }
  const size_t open = OpenEdgesOf(t.get()).size();
  {
    ShellVis vis([](JsApplTopTable*, int, int*) { return 3; });
    EXPECT_EQ(JkShlSewUtil(t.get(), nullptr, kSewAllVisible, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 1);
  }
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), open);
  {
    // A hook that hides every shell leaves nothing to sew.
    ShellVis vis([](JsApplTopTable*, int, int* v) {
      *v = 0;
      return 0;
    });
    EXPECT_EQ(JkShlSewUtil(t.get(), nullptr, kSewAllVisible, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 0);
  }
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), open);
}

// Every allocation of the driver failing in turn, sewing the halves with
// each entry: the status
// of the step that failed (1, never the orientation's answer), a table still
// linked (every live loop a closed ring whose pre-edges their edges name),
// nothing leaked; the run that gets through sews the box closed.
TEST(ShlSewWalk, EveryFailedAllocationLeavesALinkedTableAndItsStatus) {
  FtrVersion fv(2300);
  struct Halves {
    int a = -1, b = -1;
    int st = 0;  // the status the entry answered
  };
  const auto setup = [](JsApplTopTable* tt) {
    Builder b(tt);
    Halves h;
    HalfBoxes(b, &h.a, &h.b);
    SetAllMod(tt, JK_TT_UN_MODIFIED);
    return h;
  };
  const auto check = [](JsApplTopTable* tt, Halves& h) {
    EXPECT_EQ(h.st, 1);
    EXPECT_EQ(LinkFault(tt), "");
  };
  const auto closed = [](JsApplTopTable* tt, Halves& h) {
    EXPECT_EQ(OpenEdgesOf(tt).size(), 0u);
    EXPECT_EQ(At<JsShell>(tt->tbl_shell, h.b)->mod, JK_TT_DELETED);
  };
  const struct {
    const char* name;
    int (*run)(JsApplTopTable*, Halves&);
  } entries[] = {
      {"two shells", [](JsApplTopTable* tt, Halves& h) { return h.st = JkShlSewOne(tt, 1e-6, h.a, h.b); }},
      {"onto the visible shells", [](JsApplTopTable* tt, Halves& h) { return h.st = JkShlSewIdx(tt, h.b); }},
      {"every visible shell, the whole schedule, going on past an orientation failure",
       [](JsApplTopTable* tt, Halves& h) {
         return h.st = JkShlSew(tt, nullptr, kSewAllVisible, 1e-3, 1, kSewOrientGoOn, 0, 1, 2, 1, nullptr);
       }},
  };
  // The core's hook alone: sewing the box reaches the geometry kernel, which
  // a throwing operator new leaks in (the band's walk below fails it too).
  for (const auto& e : entries) FailWalkOk(e.name, setup, e.run, check, closed, 1, false);
}

// A Moebius band of three planar quads in one open shell (no choice of face
// directions agrees along every shared edge), and a square of its own shell
// touching it at the band's corner (0, 0, 0): the last stage gives each
// shell its own vertex there.
void MoebiusAndSquare(JsApplTopTable* tt) {
  Builder b(tt);
  const double box[6] = {0, 2, 0, 1, 0, 1};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const double r2 = std::sqrt(2.0), r5 = std::sqrt(5.0);
  const JsPoint2 q0[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.Loop(shell, b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf), q0, 4);
  const JsPoint2 q1[4] = {{0, 0}, {r2, 0}, {r2, 1}, {0, 1}};
  b.Loop(shell, b.Face(shell, MakePlane({1, 0, 0}, {1 / r2, 0, 1 / r2}, {0, 1, 0}, 0, r2, 0, 1), nullptr, box, &surf),
         q1, 4);
  const JsPoint2 q2[4] = {{r5, 0}, {0, 1}, {0, 0}, {r5, 1}};
  b.Loop(shell, b.Face(shell, MakePlane({0, 0, 0}, {2 / r5, 0, 1 / r5}, {0, 1, 0}, 0, r5, 0, 1), nullptr, box, &surf),
         q2, 4);
  Rect(b, -1, 0, -1, 0);
  SetAllMod(tt, JK_TT_MODIFIED);
}

// Going on past the band's orientation, the driver answers
// kShlSewOrientFailed once every later stage is done. Every allocation
// failing in turn (the core's hook, then operator new): a stage after the
// orientation that fails answers its own status, 1, not the orientation's;
// a run answering kShlSewOrientFailed (its failure made up for, or inside
// the orientation, which goes on) leaves the table of the run that gets
// through; the table stays linked and nothing leaks.
TEST(ShlSewWalk, AFailedStageAfterTheOrientationAnswersItsOwnStatus) {
  FtrVersion fv(2300);
  struct Run {
    int st = 0;  // the driver's answer
  };
  const auto setup = [](JsApplTopTable* tt) {
    MoebiusAndSquare(tt);
    return Run{};
  };
  // The walk takes the orientation's answer for the 0 of a run that got
  // through.
  const auto sew = [](JsApplTopTable* tt, Run& r) {
    r.st = JkShlSew(tt, nullptr, kSewAllVisible, 1e-3, 1, kSewOrientGoOn, 0, 0, 0, 1, nullptr);
    return r.st == kShlSewOrientFailed ? 0 : r.st;
  };
  std::vector<long> done;
  {
    Table t;
    Run r = setup(t.get());
    const int vertices = JkTtCount(t->tbl_vrtx);
    ASSERT_EQ(sew(t.get(), r), 0);
    ASSERT_EQ(r.st, kShlSewOrientFailed);
    ASSERT_GT(JkTtCount(t->tbl_vrtx), vertices);  // the corner split between the shells
    done = LinkSnapshot(t.get());
  }
  int failed = 0;
  FailWalkOk(
      "the band and the square", setup, sew,
      [&failed](JsApplTopTable* tt, Run& r) {
        ++failed;
        EXPECT_EQ(r.st, 1);
        EXPECT_EQ(LinkFault(tt), "");
      },
      [&done](JsApplTopTable* tt, Run& r) {
        EXPECT_EQ(r.st, kShlSewOrientFailed);
        EXPECT_EQ(LinkSnapshot(tt), done);
      });
  EXPECT_GT(failed, 0);
}

// Below version 700 the shells are checked after the orientation, through
// the host's visibility callback. With the band not orientable (going on)
// and the callback failing from its second scan of the shells on, that
// late check fails: the driver answers the check's 1, not
// kShlSewOrientFailed.
int gVisCalls = 0, gVisOk = 0;
TEST(ShlSewStatus, ALateCheckFailingAfterAFailedOrientationAnswersItsOwnStatus) {
  FtrVersion fv(600);
  Table t;
  MoebiusAndSquare(t.get());
  gVisOk = JkTtCount(t->tbl_shell);  // the first scan, by the sewing pass
  gVisCalls = 0;
  ShellVis vis([](JsApplTopTable*, int, int* v) {
    *v = 1;
    return ++gVisCalls > gVisOk ? 1 : 0;
  });
  EXPECT_EQ(JkShlSew(t.get(), nullptr, kSewAllVisible, 1e-3, 1, kSewOrientGoOn, 0, 0, 0, 1, nullptr), 1);
  EXPECT_GT(gVisCalls, gVisOk);
  // With the callback answering, the same run ends with the orientation's
  // answer.
  Table u;
  MoebiusAndSquare(u.get());
  gVisOk = 1 << 30;
  EXPECT_EQ(JkShlSew(u.get(), nullptr, kSewAllVisible, 1e-3, 1, kSewOrientGoOn, 0, 0, 0, 1, nullptr),
            kShlSewOrientFailed);
}

TEST_F(ShlSewTest, SewingAlongGivenEdgesJoinsThem) {
  FtrVersion fv(2300);
  const std::vector<int> open = OpenEdgesOf(t.get());
  JsListObj* shells = nullptr;
  AppendInt(shells, shellB);
  ASSERT_EQ(JkShlSewEdges(t.get(), shells, static_cast<int>(open.size()), open.data(), 1, 1, 1e-6), 0);
  JkListDel(&shells);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
}

}  // namespace
