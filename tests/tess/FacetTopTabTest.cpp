// The table facetter (JkFacetTopTab) on the unit cube: a closed, outward
// facet list, the per-face ranges, the shells it takes and leaves, the
// per-face values, a face whose loops fail, the output check and repair
// settings, escape and the refusals; and the facet check (STLVerifyFacets).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "handles/JkTopoHndl.h"
#include "table/TableHooks.h"
#include "table/TtShapes.h"
#include "tess/FacetTopTab.h"
#include "tess/StlFacets.h"
#include "tess/StlVerify.h"
#include "tess/TessFaces.h"
#include "tess/TessHooks.h"

using namespace tttest;
using namespace tesstest;

namespace {

constexpr double kTol = 0.01;

// The settings the facetter reads, put back after each test.
struct Settings {
  int stock = JgApplStockLoad, verify = JgApplStlVerify, fix = JgApplStlFix, quad = JgFacetUseQuad;
  int parts = JgStlPrtNum, indicate = JgApplIndicateVerifyOn;
  ~Settings() {
    JgApplStockLoad = stock;
    JgApplStlVerify = verify;
    JgApplStlFix = fix;
    JgFacetUseQuad = quad;
    JgStlPrtNum = parts;
    JgApplIndicateVerifyOn = indicate;
  }
};

std::vector<JsStlFacet> Facets(JsListObj* list) {
  std::vector<JsStlFacet> out(static_cast<size_t>(JkTtCount(list)));
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(JkListGet(list, static_cast<int>(i), &out[i]), 0);
  return out;
}

// The volume the facets enclose (signed: positive when they face out).
double Volume(const std::vector<JsStlFacet>& f) {
  double v = 0;
  for (const JsStlFacet& t : f) {
    const double* a = t.v[0];
    const double* b = t.v[1];
    const double* c = t.v[2];
    v +=
        (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0])) /
        6;
  }
  return v;
}

class FacetTopTab : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgApplStockLoad = JgApplStlVerify = JgApplStlFix = JgFacetUseQuad = 0;
    JgStlPrtNum = 0;
    JgApplIndicateVerifyOn = 0;
    cube = MakeCube(t.get());
  }
  void TearDown() override {
    JkListDel(&list);
    if (ranges) {
      auto* r = static_cast<JsFacetRange*>(ranges->data);
      for (int i = 0; r && i < ranges->count; ++i) JkMemFree(&r[i].facets);
      JkListDel(&ranges);
    }
    HungRepTest::TearDown();
  }
  // No face holds a FaceRep or a boundary list any more.
  void ExpectReleased() {
    for (int s = 0; s < JkTtCount(t->tbl_shell); ++s) {
      JsShell* shl = At<JsShell>(t->tbl_shell, s);
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) EXPECT_EQ(At<JsFace>(shl->list_face, f)->app.data, nullptr);
    }
    for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) {
      JsLoop* lp = At<JsLoop>(t->tbl_loop, l);
      for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, p)->app.data, nullptr);
    }
  }
  int Run(int allShells = 1, bool withList = true, bool withRanges = false) {
    return JkFacetTopTab(&tol, t.get(), 0, 0, nullptr, withList ? &list : nullptr, withRanges ? &ranges : nullptr,
                         allShells);
  }
  Settings settings;
  FtrVersion version{2300};
  Cube cube;
  double tol = kTol;
  JsListObj* list = nullptr;
  JsListObj* ranges = nullptr;
};

TEST_F(FacetTopTab, CubeGivesAClosedOutwardFacetList) {
  ASSERT_EQ(Run(), 0);
  const std::vector<JsStlFacet> f = Facets(list);
  ASSERT_GE(f.size(), 12u);
  EXPECT_NEAR(Volume(f), 1.0, 1e-9);
  int bad = -1, badTol = -1;
  ASSERT_EQ(STLVerifyFacets(static_cast<int>(f.size()), f.data(), &bad, &badTol), 0);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(badTol, 0);
  // Every facet's normal is its triangle's unit normal.
  for (const JsStlFacet& t : f) {
    const double e[3] = {t.v[1][0] - t.v[0][0], t.v[1][1] - t.v[0][1], t.v[1][2] - t.v[0][2]};
    const double g[3] = {t.v[2][0] - t.v[0][0], t.v[2][1] - t.v[0][1], t.v[2][2] - t.v[0][2]};
    const double c[3] = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
    const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t.n[k], c[k] / len, 1e-9);
  }
  ExpectReleased();
  EXPECT_EQ(JkProgressTestLast(), -1);
}

// Without a facet-list address the ranges come back, one per face at its
// index, contiguous, each with a copy of its facets.
TEST_F(FacetTopTab, RangeListOnlyGivesContiguousCopies) {
  ASSERT_EQ(Run(), 0);
  const std::vector<JsStlFacet> all = Facets(list);
  ASSERT_EQ(Run(1, false, true), 0);
  ASSERT_NE(ranges, nullptr);
  ASSERT_EQ(ranges->count, 6);
  int next = 0;
  for (int f = 0; f < 6; ++f) {
    JsFacetRange r{};
    ASSERT_EQ(JkListGet(ranges, cube.face[f], &r), 0);
    EXPECT_EQ(r.first, next) << f;
    EXPECT_EQ(r.count, r.last - r.first + 1) << f;
    ASSERT_GT(r.count, 0) << f;
    ASSERT_NE(r.facets, nullptr);
    for (int i = 0; i < r.count; ++i) {
      EXPECT_EQ(std::memcmp(&r.facets[i], &all[static_cast<size_t>(r.first + i)], sizeof(JsStlFacet)), 0);
    }
    next = r.last + 1;
  }
  EXPECT_EQ(next, static_cast<int>(all.size()));
  ExpectReleased();
}

// A second shell's face takes the range slot of the first shell's face of
// its index: the copy it replaces is freed (the fixture counts the blocks).
TEST_F(FacetTopTab, SecondShellsRangesReplaceTheFirsts) {
  int shape = -1;
  MakeBox(t.get(), 2, 3, &shape);
  ASSERT_EQ(Run(1, false, true), 0);
  ASSERT_EQ(ranges->count, 6);
  JsFacetRange r{};
  ASSERT_EQ(JkListGet(ranges, 0, &r), 0);
  EXPECT_GT(r.first, 0);
  EXPECT_GE(r.facets[0].v[0][0], 2.0);
}

TEST_F(FacetTopTab, WithoutOutputAddressesNothingIsLeft) {
  EXPECT_EQ(Run(1, false, false), 1);
  ExpectReleased();
}

TEST_F(FacetTopTab, ShellsTakenAndLeft) {
  // Blanked: nothing unless all shells are asked for.
  At<JsShell>(t->tbl_shell, cube.shell)->is_blanked = 1;
  ASSERT_EQ(Run(0), 0);
  EXPECT_EQ(JkTtCount(list), 0);
  JkListDel(&list);
  ASSERT_EQ(Run(1), 0);
  EXPECT_GE(JkTtCount(list), 12);
  JkListDel(&list);
  At<JsShell>(t->tbl_shell, cube.shell)->is_blanked = 0;
  // Hidden by the visibility callback, or the callback failing.
  auto* saved = JkDbInqShellVis;
  JkDbInqShellVis = [](JsApplTopTable*, int, int* v) {
    *v = 0;
    return 0;
  };
  ASSERT_EQ(Run(0), 0);
  EXPECT_EQ(JkTtCount(list), 0);
  JkListDel(&list);
  JkDbInqShellVis = [](JsApplTopTable*, int, int*) { return 7; };
  EXPECT_EQ(Run(0), 7);
  EXPECT_EQ(list, nullptr);
  JkDbInqShellVis = saved;
  ExpectReleased();
  // The only shell DELETED: 1 and no list.
  At<JsShell>(t->tbl_shell, cube.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(list, nullptr);
}

TEST_F(FacetTopTab, PerFaceValuesChooseTheFaces) {
  for (int f = 0; f < 6; ++f) JcTtFcHndl(t.get(), JsXRef2{cube.shell, cube.face[f]}).dbIdx(100 + f);
  JsFacetFaceVal vals[2] = {};
  vals[0].key = 100;  // bottom
  vals[1].key = 101;  // top
  ASSERT_EQ(JkFacetTopTab(&tol, t.get(), 1, 2, vals, &list, nullptr, 1), 0);
  const std::vector<JsStlFacet> f = Facets(list);
  // Only the bottom (z = 0, normal down) and the top (z = 1, normal up),
  // each facetted alike.
  int bottom = 0, top = 0;
  for (const JsStlFacet& tr : f) {
    const bool up = tr.n[2] > 0.0;
    ++(up ? top : bottom);
    for (const auto& v : tr.v) EXPECT_EQ(v[2], up ? 1.0 : 0.0);
    EXPECT_NEAR(tr.n[2], up ? 1.0 : -1.0, 1e-12);
  }
  EXPECT_EQ(top, bottom);
  EXPECT_GE(top, 2);
  JkListDel(&list);
  ExpectReleased();
  vals[1].key = -3;
  EXPECT_EQ(JkFacetTopTab(&tol, t.get(), 1, 2, vals, &list, nullptr, 1), 1);
  EXPECT_EQ(list, nullptr);
}

// A face whose loop is DELETED gives no boundary nodes: it is warned about
// and left out, the others are facetted and the run succeeds; the verify
// setting reports the open set.
TEST_F(FacetTopTab, FaceWithBadLoopIsLeftOut) {
  At<JsLoop>(t->tbl_loop, cube.loop[kTop])->mod = JK_TT_DELETED;
  JgApplStlVerify = 1;
  JkErrTestClear();
  JkPrintTestCapture(1);
  const int st = Run();
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(TessLogged(TESS_ERR_FACE_EVENTS), 1);
  const std::vector<JsStlFacet> f = Facets(list);
  for (const JsStlFacet& tr : f) EXPECT_FALSE(tr.v[0][2] == 1.0 && tr.v[1][2] == 1.0 && tr.v[2][2] == 1.0);
  EXPECT_EQ(out.rfind("Verifying STL output\n", 0), 0u);
  EXPECT_NE(out.find("STL output is BAD\n"), std::string::npos);
  EXPECT_NE(out.find(" unmatched triangles using tolerance\n"), std::string::npos);
  ExpectReleased();
}

TEST_F(FacetTopTab, VerifiedCubeIsGood) {
  JgApplStlVerify = 1;
  JkPrintTestCapture(1);
  const int st = Run();
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(out, "Verifying STL output\nSTL output is GOOD\n");
}

// Stock loading repairs a small set silently; the repair setting prints.
TEST_F(FacetTopTab, RepairSettings) {
  JgApplStockLoad = 1;
  JkPrintTestCapture(1);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(std::string(JkPrintTestOutput()), "");
  JkPrintTestCapture(0);
  const size_t repaired = Facets(list).size();
  EXPECT_NEAR(Volume(Facets(list)), 1.0, 1e-6);
  JkListDel(&list);
  JgApplStockLoad = 0;
  JgApplStlFix = 1;
  JgApplStlVerify = 1;
  JkPrintTestCapture(1);
  ASSERT_EQ(Run(), 0);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(out.rfind("Attempting to repair STL facets\n", 0), 0u);
  EXPECT_NE(out.find("No holes need to be filled.\n"), std::string::npos);
  EXPECT_NE(out.find("STL output is GOOD\n"), std::string::npos);
  EXPECT_EQ(Facets(list).size(), repaired);
  // Quads asked for: handed out as made, no check.
  JkListDel(&list);
  JgFacetUseQuad = 1;
  JkPrintTestCapture(1);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(std::string(JkPrintTestOutput()), "");
  JkPrintTestCapture(0);
}

TEST_F(FacetTopTab, EscapeEndsTheRun) {
  JkEscTestTrigger(1);
  EXPECT_EQ(Run(), 1);
  JkEscTestTrigger(0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(JkEscTestDepth(), 0);
  ExpectReleased();
}

// Every allocation failing in turn: the run fails without a list (with the
// other faces' facets when a face's triangulation failed), every face
// released and its loops as they were, and nothing leaks.
TEST_F(FacetTopTab, AllocationFailuresLeaveNothing) {
  JgApplStockLoad = 1;
  std::vector<int> nexts;
  for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, l);
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) nexts.push_back(At<JsPreEdge>(lp->list_uvcv, p)->next);
  }
  ASSERT_EQ(Run(), 0);
  const int full = JkTtCount(list);
  JkListDel(&list);
  const long before = JkMemTestAllocCount();
  ASSERT_EQ(Run(), 0);
  const long allocs = JkMemTestAllocCount() - before;
  JkListDel(&list);
  long failures = 0;
  for (long n = 1; n <= allocs; ++n) {
    JkErrTestClear();
    JkMemTestFailAt(n);
    const int st = Run();
    JkMemTestFailAt(0);
    ExpectReleased();
    if (st == kFacetTopFaceFailed) {
      // A face whose triangulation failed: the others' facets handed out
      // (the stock repair fills the hole it leaves).
      EXPECT_NE(list, nullptr) << n;
      ++failures;
    } else if (st != 0) {
      EXPECT_EQ(list, nullptr) << n;
      ++failures;
    } else if (JkTtCount(list) != full) {
      // A failure the face's boundary steps cannot tell from a bad loop:
      // the face is warned about and left out.
      EXPECT_EQ(TessLogged(TESS_ERR_FACE_EVENTS), 1) << n;
    }
    JkListDel(&list);
  }
  EXPECT_GT(failures, 10);
  std::vector<int> after;
  for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, l);
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) after.push_back(At<JsPreEdge>(lp->list_uvcv, p)->next);
  }
  EXPECT_EQ(after, nexts);
}

TEST_F(FacetTopTab, BadArgumentsAreRefused) {
  EXPECT_EQ(JkFacetTopTab(nullptr, t.get(), 0, 0, nullptr, &list, nullptr, 1), 1);
  EXPECT_EQ(JkFacetTopTab(&tol, nullptr, 0, 0, nullptr, &list, nullptr, 1), 1);
  Table empty;
  EXPECT_EQ(JkFacetTopTab(&tol, empty.get(), 0, 0, nullptr, &list, nullptr, 1), 1);
  EXPECT_EQ(list, nullptr);
}

// The facet check: a closed set matches, a set with a facet gone shows the
// facets along the hole (printed while no display line can be drawn), and a
// near miss within 0.01 counts only among the exact misses.
TEST(STLVerify, CountsUnmatchedFacets) {
  std::vector<JsStlFacet> box = BoxFacets();
  int bad = -1, badTol = -1;
  ASSERT_EQ(STLVerifyFacets(12, box.data(), &bad, &badTol), 0);
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(badTol, 0);
  std::vector<JsStlFacet> open(box.begin() + 1, box.end());
  JkPrintTestCapture(1);
  ASSERT_EQ(STLVerifyFacets(11, open.data(), &bad, &badTol), 0);
  const std::string out = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(bad, 3);
  EXPECT_EQ(badTol, 3);
  EXPECT_NE(out.find("Could not draw BAD triangle = "), std::string::npos);
  // A corner moved by 0.001 in one facet only: that facet and the two that
  // shared its edges there miss exactly; within 0.01 they meet each other
  // but, three of them, none has three neighbours among them.
  std::vector<JsStlFacet> near = box;
  near[2].v[0][0] += 0.001;
  JkPrintTestCapture(1);
  ASSERT_EQ(STLVerifyFacets(12, near.data(), &bad, &badTol), 0);
  JkPrintTestCapture(0);
  EXPECT_EQ(bad, 3);
  EXPECT_EQ(badTol, 3);
  EXPECT_EQ(STLVerifyFacets(-1, near.data(), &bad, &badTol), 1);
  EXPECT_EQ(STLVerifyFacets(12, nullptr, &bad, &badTol), 1);
}

}  // namespace
