// The shell sewing driver: the tolerance schedule, two half-boxes sewn into
// one closed shell by each entry (facing inwards inside another shell), the
// shells sewn onto the visible ones, and the answers for empty tables,
// missing shell lists and a failing visibility hook.
#include <gtest/gtest.h>

#include <vector>

#include "SewFixtures.h"
#include "table/TableHooks.h"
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

TEST_F(ShlSewTest, EmptyTablesMissingShellsAndAFailingVisibilityHook) {
  Table empty;
  EXPECT_EQ(JkShlSew(empty.get(), nullptr, 0, 1e-6, 1, 1, 0, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(JkShlSewUtil(empty.get(), nullptr, 1, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 0);
  EXPECT_EQ(JkShlSewEdges(empty.get(), nullptr, 0, nullptr, 1, 1, 1e-6), 1);
  EXPECT_EQ(JkShlSew(nullptr, nullptr, 0, 1e-6, 1, 1, 0, 0, 0, 1, nullptr), 0);
  for (int mode : {kSewListed, kSewOntoVisible})
    EXPECT_EQ(JkShlSewUtil(t.get(), nullptr, mode, 1e-6, 1e-6, 1, 0, 0, 0, 1, nullptr), 1) << mode;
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
