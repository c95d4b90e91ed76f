// The segment classification steps refuse a null table or output before any
// work, logged once with the step's name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "IsectFixture.h"
#include "isect/IsectTabClsfySg.h"
#include "isect/IsectTabSgSplt.h"
#include "isect/SegmentedCutPreEdge.h"
#include "table/TopoErr.h"

using namespace isecttest;

namespace {

constexpr double kTol = 1e-6;

// The text of the newest Topo alert number, "" when none.
std::string TopoLoggedText(int number) {
  // Walks from the newest entry back, because earlier rows log the same number and an older text
  // could name another step. The base is compared along with the number, so an entry logged under
  // a different base does not match.
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == number) return e.text;
  }
  // An empty text cannot contain a step's name, so a missing log entry also fails the caller's
  // search.
  return "";
}

TEST(IsectSteps, NullArgumentsAreRefusedAndLogged) {
  Isect f;
  JsIntvLocTab lt{};
  // A real interval table is needed so that rows testing another argument can pass a valid one.
  // Otherwise the refusal could come from the table instead of the argument the row names.
  ASSERT_EQ(IsectTabSgDataMk(&f.tab, 0, &lt), 0);
  JsApplTopTable* tt = f.t.get();
  JsShapeIsectTable* src = &f.tab;
  JsShapeIsectTable out{};
  JsCutEdge edge{};
  // Seven is only a marker, different from zero, so a step that cleared its outputs before
  // refusing would be noticed.
  int a = 7, b = 7, c = 7;
  const JsXRef2 pa{0, 0}, pb{0, 1};
  const struct {
    const char* op;
    const char* what;
    // The refusal value differs by function: FindCornerGenIsect gives -1, the others give 1.
    int expected;
    // Each call is stored, not made, while the table is built, so its alert falls between the two
    // counts taken in the loop. The lambdas capture by reference and therefore write to the same
    // a, b and c that the loop resets and checks.
    std::function<int()> call;
  } cases[] = {
      {"FindCornerGenIsect", "no table", -1, [&] { return FindCornerGenIsect(nullptr, kTol, pa, pb, 0, nullptr); }},
      {"FindCornerGenIsect", "no results", -1, [&] { return FindCornerGenIsect(tt, kTol, pa, pb, 2, nullptr); }},
      {"IsectTabSgClsfyIntv", "no table", 1,
       [&] { return IsectTabSgClsfyIntv(nullptr, src, nullptr, nullptr, nullptr, 0, &lt, 0, 1, kTol, &a, &b, &c); }},
      {"IsectTabSgClsfyIntv", "no source", 1,
       [&] { return IsectTabSgClsfyIntv(tt, nullptr, nullptr, nullptr, nullptr, 0, &lt, 0, 1, kTol, &a, &b, &c); }},
      {"IsectTabSgClsfyIntv", "no interval table", 1,
       [&] { return IsectTabSgClsfyIntv(tt, src, nullptr, nullptr, nullptr, 0, nullptr, 0, 1, kTol, &a, &b, &c); }},
      {"IsectTabSgClsfyIntv", "no result", 1,
       [&] { return IsectTabSgClsfyIntv(tt, src, nullptr, nullptr, nullptr, 0, &lt, 0, 1, kTol, nullptr, &b, &c); }},
      {"IsectTabSgClsfyIntv", "no loop", 1,
       [&] { return IsectTabSgClsfyIntv(tt, src, nullptr, nullptr, nullptr, 0, &lt, 0, 1, kTol, &a, nullptr, &c); }},
      {"IsectTabSgClsfyIntv", "no pre-edge", 1,
       [&] { return IsectTabSgClsfyIntv(tt, src, nullptr, nullptr, nullptr, 0, &lt, 0, 1, kTol, &a, &b, nullptr); }},
      {"IsectTabSgOnEdgesShareLoop", "no table", 1,
       [&] { return IsectTabSgOnEdgesShareLoop(nullptr, &edge, src, &lt, &a); }},
      {"IsectTabSgOnEdgesShareLoop", "no edge", 1,
       [&] { return IsectTabSgOnEdgesShareLoop(tt, nullptr, src, &lt, &a); }},
      {"IsectTabSgOnEdgesShareLoop", "no source", 1,
       [&] { return IsectTabSgOnEdgesShareLoop(tt, &edge, nullptr, &lt, &a); }},
      {"IsectTabSgOnEdgesShareLoop", "no interval table", 1,
       [&] { return IsectTabSgOnEdgesShareLoop(tt, &edge, src, nullptr, &a); }},
      {"IsectTabSgOnEdgesShareLoop", "no skip", 1,
       [&] { return IsectTabSgOnEdgesShareLoop(tt, &edge, src, &lt, nullptr); }},
      {"IsectTabSgRowUvFill", "no table", 1, [&] { return IsectTabSgRowUvFill(nullptr, kTol, src, &lt, 0, 0); }},
      {"IsectTabSgRowUvFill", "no source", 1, [&] { return IsectTabSgRowUvFill(tt, kTol, nullptr, &lt, 0, 0); }},
      {"IsectTabSgRowUvFill", "no interval table", 1,
       [&] { return IsectTabSgRowUvFill(tt, kTol, src, nullptr, 0, 0); }},
      {"IsectTabSgSpltCrvs", "no table", 1,
       [&] { return IsectTabSgSpltCrvs(nullptr, src, 0, kTol, &lt, -1, 0, 0, &out, nullptr); }},
      {"IsectTabSgSpltCrvs", "no source", 1,
       [&] { return IsectTabSgSpltCrvs(tt, nullptr, 0, kTol, &lt, -1, 0, 0, &out, nullptr); }},
      {"IsectTabSgSpltCrvs", "no interval table", 1,
       [&] { return IsectTabSgSpltCrvs(tt, src, 0, kTol, nullptr, -1, 0, 0, &out, nullptr); }},
      {"IsectTabSgSpltCrvs", "no result", 1,
       [&] { return IsectTabSgSpltCrvs(tt, src, 0, kTol, &lt, -1, 0, 0, nullptr, nullptr); }},
      {"IsectTabSgTinyAtVtx", "no table", 1, [&] { return IsectTabSgTinyAtVtx(nullptr, src, &lt, 0, 1, kTol, &a); }},
      {"IsectTabSgTinyAtVtx", "no source", 1, [&] { return IsectTabSgTinyAtVtx(tt, nullptr, &lt, 0, 1, kTol, &a); }},
      {"IsectTabSgTinyAtVtx", "no interval table", 1,
       [&] { return IsectTabSgTinyAtVtx(tt, src, nullptr, 0, 1, kTol, &a); }},
      {"IsectTabSgTinyAtVtx", "no skip", 1, [&] { return IsectTabSgTinyAtVtx(tt, src, &lt, 0, 1, kTol, nullptr); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.op) + ": " + k.what);
    // Reset for each row, so that a value written in one row cannot be blamed on the next.
    a = b = c = 7;
    // The alert count carries over from row to row, so only the difference matters. With 3 alerts
    // before the call there must be 4 after it; a step that stays silent or logs twice fails.
    const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
    EXPECT_EQ(k.call(), k.expected);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
    // Only the function's name has to appear in the logged text. The what column serves the trace
    // label and is not compared with the message.
    EXPECT_NE(TopoLoggedText(TOPO_ERR_BAD_ARG).find(k.op), std::string::npos);
    // Refused before any work: the outputs are as they were.
    EXPECT_EQ(a, 7);
    // Only the IsectTabSgClsfyIntv rows pass b and c; in the other rows these two checks hold
    // trivially.
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, 7);
  }
  // The fixture's destructor deletes only its own intersection table, so the interval table made
  // above is released here, while the source table it was made from still exists.
  IsectTabSgDataFree(&lt);
}

}  // namespace
