// The failure report, its items and the process-wide list: copies of the
// geometry, the order items go to the error-and-solution log, the solution
// text chosen by reason and cut at double blanks.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Es.h"
#include "core/JkMsg.h"
#include "repair/FailureReport.h"
#include "repair/FailureReportLog.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// Every test starts and ends with an empty list and log.
class FailureReportTest : public ::testing::Test {
 protected:
  // The list and the log belong to the process, not to the test, so whatever an earlier test left
  // would be counted here.
  void SetUp() override {
    FailureReportsClear();
    EsTestReset();
  }
  void TearDown() override {
    FailureReportsClear();
    EsTestReset();
    // The list is emptied first, since the copies it holds count as live blocks. Whatever remains
    // above the starting number was leaked by the test; the geometry a test holds in locals is
    // freed by then.
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // Set when the test object is built, which is before SetUp and before the test allocates
  // anything.
  const long live = JkMemTestLiveBlocks();
};

// Curve and surface records owned by a test.
struct Geometry {
  // The items copy what they are given, so these records stay with the test and are freed when it
  // ends.
  JsNurbCurv* crv = MakeLine3({0, 0, 0}, {4, 0, 0});
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10);
  ~Geometry() {
    JkCrvFree(&crv);
    JkSrfFree(&srf);
  }
};

// Points that differ in x alone, so that a test can tell them apart by that coordinate.
JK::JsFailurePoint Point(double x) { return JK::JsFailurePoint({x, 0, 0}, "p", 4, 2, 1); }

// EXPECT is used because ASSERT needs a function that returns void. With no variant logged the
// caller gets an empty one, and its own checks fail in turn.
EsTestVariant OnlyVariant() {
  EsTestVariant v{};
  EXPECT_EQ(EsTestVariantCount(), 1);
  EXPECT_EQ(EsTestGetVariant(0, &v), 0);
  return v;
}

}  // namespace

TEST_F(FailureReportTest, ItemsKeepTheirValuesAndOwnTheirGeometry) {
  Geometry g;
  // The three numbers differ, so a mix-up of colour, width and style would show.
  JK::JsFailureCurve c(g.crv, "E(3)", 5, 6, 7);
  ASSERT_NE(c.curve(), nullptr);
  EXPECT_NE(c.curve(), g.crv);
  EXPECT_EQ(c.curve()->ncp, g.crv->ncp);
  EXPECT_EQ(c.colour(), 5);
  EXPECT_EQ(c.width(), 6);
  EXPECT_EQ(c.style(), 7);
  EXPECT_EQ(c.text(), "E(3)");
  JK::JsFailureSurface s(g.srf, "F(1)", 8, 9);
  ASSERT_NE(s.surface(), nullptr);
  EXPECT_NE(s.surface(), g.srf);
  EXPECT_EQ(s.colour(), 8);
  EXPECT_EQ(s.transparency(), 9);
  EXPECT_EQ(s.text(), "F(1)");
  const JK::JsFailurePoint p({1, 2, 3}, "V(2)", 4, 5, 6);
  EXPECT_EQ(p.point.z, 3.0);
  EXPECT_EQ(p.colour, 4);
  EXPECT_EQ(p.size, 5);
  EXPECT_EQ(p.style, 6);
  EXPECT_EQ(p.text, "V(2)");
  const JK::JsFailureText t("here", {7, 8, 9});
  EXPECT_EQ(t.text, "here");
  EXPECT_EQ(t.point.y, 8.0);
  // A null curve stays null.
  const JK::JsFailureCurve none(nullptr, "", 2, 3, 0);
  EXPECT_EQ(none.curve(), nullptr);
}

TEST_F(FailureReportTest, CopiedAndAssignedCurveItemsHoldCopiesOfTheirOwn) {
  Geometry g;
  JK::JsFailureCurve a(g.crv, "a", 1, 2, 3);
  JK::JsFailureCurve b(a);
  ASSERT_NE(b.curve(), nullptr);
  EXPECT_NE(b.curve(), a.curve());
  // The target starts with no curve and other values, so whatever it holds afterwards came from
  // the assignment.
  JK::JsFailureCurve c(nullptr, "c", 9, 9, 9);
  c = a;
  ASSERT_NE(c.curve(), nullptr);
  EXPECT_NE(c.curve(), a.curve());
  EXPECT_EQ(c.text(), "a");
  EXPECT_EQ(c.colour(), 1);
  JK::JsFailureSurface s(g.srf, "s", 1, 2);
  JK::JsFailureSurface s2(nullptr, "t", 3, 4);
  s2 = s;
  ASSERT_NE(s2.surface(), nullptr);
  EXPECT_NE(s2.surface(), s.surface());
  EXPECT_EQ(s2.transparency(), 2);
}

TEST_F(FailureReportTest, CopyingAReportCopiesItsCurvesFreeingOneLeavesTheOther) {
  Geometry g;
  // It starts with another reason, so the check after the block shows that assignment replaces the
  // reason too.
  JK::JsFailureReport copy(JE_FAILURE_AT_POINTS);
  {
    JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
    r.Add(JK::JsFailureCurve(g.crv, "E(1)", 2, 3, 0));
    // r is destroyed at the end of this block. Had the copy shared its curve, the evaluation
    // further down would read freed memory and the curve would be freed twice.
    copy = r;
    ASSERT_EQ(copy.curves().size(), 1u);
    EXPECT_NE(copy.curves()[0].curve(), r.curves()[0].curve());
  }
  EXPECT_EQ(copy.GetReason(), JE_FAILURE_FACE_SPLIT);
  JsEvalCurv ev{};
  ASSERT_EQ(JkCrvEvalGeom(copy.curves()[0].curve(), 1.0, 0, 0, &ev), 0);
  // The line runs from x = 0 to x = 4, so its end at parameter 1 must still give 4.
  EXPECT_DOUBLE_EQ(ev.pnt.x, 4.0);
}

TEST_F(FailureReportTest, MovingAReportLeavesTheSourceItsReasonAndNoItems) {
  Geometry g;
  // One item of each of the four kinds is added, so each list is seen to move.
  JK::JsFailureReport r(JE_FAILURE_WITH_HINT);
  r.Add(JK::JsFailureCurve(g.crv, "c", 2, 3, 0));
  r.Add(JK::JsFailureSurface(g.srf, "s", 2, 0));
  r.Add(Point(1));
  r.Add(JK::JsFailureText("t", {0, 0, 0}));
  JK::JsFailureReport moved(std::move(r));
  EXPECT_EQ(moved.GetReason(), JE_FAILURE_WITH_HINT);
  EXPECT_EQ(moved.curves().size(), 1u);
  EXPECT_EQ(moved.surfaces().size(), 1u);
  EXPECT_EQ(moved.getFailurePntSize(), 1);
  EXPECT_EQ(moved.texts().size(), 1u);
  // The source can still be asked for its reason and its lists; the lists are merely empty.
  EXPECT_EQ(r.GetReason(), JE_FAILURE_WITH_HINT);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(r.curves().empty());
  EXPECT_TRUE(r.surfaces().empty());
  EXPECT_EQ(r.getFailurePntSize(), 0);
  EXPECT_TRUE(r.texts().empty());
  JK::JsFailureReport target(JE_FAILURE_FACE_SPLIT);
  // Move assignment follows the same rule as the constructor: target takes reason and items, and
  // moved keeps its reason.
  target = std::move(moved);
  EXPECT_EQ(target.GetReason(), JE_FAILURE_WITH_HINT);
  EXPECT_EQ(target.curves().size(), 1u);
  EXPECT_EQ(moved.GetReason(), JE_FAILURE_WITH_HINT);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(moved.curves().empty());
}

TEST_F(FailureReportTest, ItemsKeepTheOrderTheyWereAdded) {
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  r.Add(Point(1));
  r.Add(Point(2));
  r.Add(Point(3));
  ASSERT_EQ(r.getFailurePntSize(), 3);
  EXPECT_EQ(r.points()[0].point.x, 1.0);
  EXPECT_EQ(r.points()[1].point.x, 2.0);
  EXPECT_EQ(r.points()[2].point.x, 3.0);
}

TEST_F(FailureReportTest, AllFailuresGoCurvesThenPointsThenSurfacesAndNoText) {
  Geometry g;
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  // The items are added in another order than they are written, and no two of their look values
  // are equal. Order or fields that got swapped would both show.
  r.Add(JK::JsFailureSurface(g.srf, "F(2)", 11, 12));
  r.Add(JK::JsFailureCurve(g.crv, "E(5)", 13, 14, 15));
  r.Add(JK::JsFailurePoint({1, 2, 3}, "V(1)", 16, 17, 18));
  r.Add(JK::JsFailureText("T", {4, 5, 6}));
  // A variant is logged between EsEnter and EsLeave, and the items have to be added while that
  // bracket is open.
  ASSERT_EQ(EsEnter(kEsVariant, 0), 0);
  void* v = EsLogVariant("", 0, kEsVariant, "h");
  r.AddAllFailuresToEsVariant(v);
  EsLeave();
  const EsTestVariant got = OnlyVariant();
  // Four items went in and three come out: this path leaves the text item out.
  ASSERT_EQ(got.items.size(), 3u);
  EXPECT_EQ(got.items[0].kind, kEsItemCurve);
  // The log is handed the report's own curve and not a copy, so the address is compared while r
  // still exists.
  EXPECT_EQ(got.items[0].geometry, r.curves()[0].curve());
  EXPECT_EQ(got.items[0].colour, 13);
  EXPECT_EQ(got.items[0].a, 14);
  EXPECT_EQ(got.items[0].b, 15);
  EXPECT_EQ(got.items[0].text, "");  // a curve's text is not handed on
  EXPECT_EQ(got.items[1].kind, kEsItemPoint);
  EXPECT_EQ(got.items[1].point.y, 2.0);
  EXPECT_EQ(got.items[1].colour, 16);
  EXPECT_EQ(got.items[1].a, 17);
  EXPECT_EQ(got.items[1].b, 18);
  EXPECT_EQ(got.items[1].text, "V(1)");
  EXPECT_EQ(got.items[2].kind, kEsItemSurface);
  EXPECT_EQ(got.items[2].geometry, r.surfaces()[0].surface());
  EXPECT_EQ(got.items[2].colour, 11);
  EXPECT_EQ(got.items[2].a, 12);
  EXPECT_EQ(got.items[2].text, "F(2)");
}

TEST_F(FailureReportTest, ATextItemGoesAsAPointOfNoLook) {
  const JK::JsFailureText t("label", {1, 2, 3});
  ASSERT_EQ(EsEnter(kEsVariant, 0), 0);
  // Asked directly, a text item does write itself. Having no colour, size or style, it passes 0
  // for all three.
  t.AddToEsVariant(EsLogVariant("", 0, kEsVariant, "h"));
  EsLeave();
  const EsTestVariant got = OnlyVariant();
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].kind, kEsItemPoint);
  EXPECT_EQ(got.items[0].point.z, 3.0);
  EXPECT_EQ(got.items[0].colour, 0);
  EXPECT_EQ(got.items[0].a, 0);
  EXPECT_EQ(got.items[0].b, 0);
  EXPECT_EQ(got.items[0].text, "label");
}

TEST_F(FailureReportTest, LoggedReportsStayOnTheListUntilCleared) {
  // The report is a temporary that is gone after this line, so the list must hold its own.
  ASSERT_EQ(FailureReportLog(JK::JsFailureReport(JE_FAILURE_FACE_SPLIT)), 0);
  JK::JsFailureReport second(JE_FAILURE_WITH_HINT);
  second.Add(Point(5));
  ASSERT_EQ(FailureReportLog(second), 0);
  ASSERT_EQ(FailureReports().size(), 2u);
  EXPECT_EQ(FailureReports()[0].GetReason(), JE_FAILURE_FACE_SPLIT);
  EXPECT_EQ(FailureReports()[1].GetReason(), JE_FAILURE_WITH_HINT);
  EXPECT_EQ(FailureReports()[1].getFailurePntSize(), 1);
  EXPECT_EQ(FailureReportsLogVariant(), 0);
  // Each report on the list becomes a variant of its own, and writing them does not empty the
  // list.
  EXPECT_EQ(EsTestVariantCount(), 2);
  EXPECT_EQ(FailureReports().size(), 2u);
  FailureReportsClear();
  EXPECT_TRUE(FailureReports().empty());
}

TEST_F(FailureReportTest, AnEmptyListNeverEntersTheLog) {
  // The log refuses entry, yet an empty list does not ask.
  EsTestSetEnterAllowed(kEsVariant, 0);
  EXPECT_EQ(FailureReportsLogVariant(), 0);
  EXPECT_EQ(EsTestVariantCount(), 0);
  ASSERT_EQ(FailureReportLog(JK::JsFailureReport(JE_FAILURE_FACE_SPLIT)), 0);
  // The same call with one report on the list does ask, is refused and returns 1.
  EXPECT_EQ(FailureReportsLogVariant(), 1);
  EXPECT_EQ(EsTestVariantCount(), 0);
  // A refused entry must not be matched by a leave, so the depth is back at 0.
  EXPECT_EQ(EsTestDepth(), 0);
}

TEST_F(FailureReportTest, TheSolutionTextFollowsTheReason) {
  struct Case {
    JeFailureReason reason;
    int points;
    const char* headline;
    std::vector<std::string> reasonAndSolutions;
  };
  // For JE_FAILURE_AT_POINTS the number of points picks the text: with points it refers to the
  // marks, without them it speaks of the input as a whole. The face split has no text beyond its
  // headline, with or without points, which gives one empty reason.
  const Case cases[] = {
      {JE_FAILURE_FACE_SPLIT, 0, "The face could not be split along the given edges", {""}},
      {JE_FAILURE_FACE_SPLIT, 2, "The face could not be split along the given edges", {""}},
      {JE_FAILURE_AT_POINTS,
       2,
       "The geometry could not be built",
       {"The marked points show where it failed.", "Move or remove the input near the marked points"}},
      {JE_FAILURE_AT_POINTS,
       0,
       "The geometry could not be built",
       {"The input could not be resolved.", "Check the input for gaps and overlaps"}},
      {JE_FAILURE_WITH_HINT,
       0,
       "The shape could not be repaired",
       {"The shape has faults the repair cannot mend.", "Rebuild the faulty faces", "Loosen the modelling tolerance"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reason) + " with " + std::to_string(c.points) + " points");
    // OnlyVariant accepts exactly one variant, so list and log are emptied before each case.
    FailureReportsClear();
    EsTestReset();
    JK::JsFailureReport r(c.reason);
    for (int i = 0; i < c.points; ++i) r.Add(Point(i));
    ASSERT_EQ(FailureReportLog(r), 0);
    ASSERT_EQ(FailureReportsLogVariant(), 0);
    const EsTestVariant got = OnlyVariant();
    EXPECT_EQ(got.source, "");
    EXPECT_EQ(got.flags, 0);
    EXPECT_EQ(got.kind, kEsVariant);
    EXPECT_EQ(got.bracket, kEsVariant);
    EXPECT_EQ(got.headline, c.headline);
    EXPECT_EQ(got.items.size(), static_cast<size_t>(c.points));
    ASSERT_EQ(got.reasons.size(), 1u);
    // The first piece is the reason and the pieces after it are its solutions. They are joined
    // into one list so that one comparison checks both the texts and where they were cut.
    std::vector<std::string> pieces{got.reasons[0].text};
    pieces.insert(pieces.end(), got.reasons[0].solutions.begin(), got.reasons[0].solutions.end());
    EXPECT_EQ(pieces, c.reasonAndSolutions);
    EXPECT_EQ(EsTestDepth(), 0);
  }
}

TEST_F(FailureReportTest, SolutionTextsAreCutAtDoubleBlanks) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // Four blanks are two cuts in a row, so an empty piece lies between them. An empty text gives
  // one empty piece and not an empty list, so there is always a first piece to serve as the
  // reason.
  const Case cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one  two  three", {"one", "two", "three"}},
      {"one  two ", {"one", "two"}},  // a last blank ends the last piece
      {"a b  c", {"a b", "c"}},       // one blank stays inside a piece
      {"one    two", {"one", "", "two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FailureSolutionPieces(c.text), c.pieces);
  }
}

TEST_F(FailureReportTest, ReasonTextsAreReadFromTheFailureMessages) {
  // The old content shows whether the call wrote to the string.
  std::string text = "kept";
  ASSERT_EQ(FailureReasonMsg(JE_FAILURE_FACE_SPLIT, text), 0);
  EXPECT_EQ(text, "The face could not be split along the given edges");
  // An unknown number is no failure: the status is 0 and the text is emptied, so a caller has to
  // be ready for an empty message.
  ASSERT_EQ(FailureReasonMsg(7777, text), 0);  // a number the file lacks
  EXPECT_EQ(text, "");
}

TEST_F(FailureReportTest, ItemsWithoutGeometryHandOnNothing) {
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  // Items without geometry are accepted by the report and passed over when it is written, so they
  // cannot put a null pointer into the log.
  r.Add(JK::JsFailureSurface(nullptr, "F", 1, 2));
  r.Add(JK::JsFailureCurve(nullptr, "E", 3, 4, 5));
  r.Add(Point(7.0));
  ASSERT_EQ(EsEnter(kEsVariant, 0), 0);
  r.AddAllFailuresToEsVariant(EsLogVariant("", 0, kEsVariant, "h"));
  EsLeave();
  const EsTestVariant got = OnlyVariant();
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].kind, kEsItemPoint);
  EXPECT_EQ(got.items[0].point.x, 7.0);
  // Writing leaves the report as it was; the item without a curve is still there.
  EXPECT_EQ(r.curves().size(), 1u);
  EXPECT_EQ(r.curves()[0].curve(), nullptr);
}

// In a child process, whose message files can be forgotten without touching
// this one's: a data folder without the failure messages.
TEST_F(FailureReportTest, AFailureFileThatWillNotLoadLeavesTheText) {
  // In this style the child runs the test program afresh instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The data folder is a copy of the real one less the failure messages, named by process id so
  // that runs side by side do not collide. The variable is set before the messages are reset, so
  // the next load looks in the new folder. The folder is removed before std::exit, which ends the
  // child at once. Exit code 0 stands for status 1 with the text untouched, and 3 for anything
  // else.
  EXPECT_EXIT(
      {
        namespace fs = std::filesystem;
        const char* saved = std::getenv("TARVO_DATA_DIR");
        const fs::path root = fs::temp_directory_path() / ("tarvo-nofail-" + std::to_string(getpid()));
        fs::create_directories(root / "msg");
        if (saved) fs::copy(fs::path(saved) / "msg", root / "msg", fs::copy_options::recursive);
        fs::remove(root / "msg" / "CadFailure.MSG");
        setenv("TARVO_DATA_DIR", root.c_str(), 1);
        JkMsgTestReset();
        std::string text = "kept";
        const int st = FailureReasonMsg(JE_FAILURE_FACE_SPLIT, text);
        fs::remove_all(root);
        std::exit(st == 1 && text == "kept" ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FailureReportTest, AReportWhoseCopyFailsIsDroppedAndTheListKept) {
  Geometry g;
  JK::JsFailureReport r(JE_FAILURE_FACE_SPLIT);
  // A curve and a surface are both added, so the walk also meets the allocations that copy
  // geometry.
  r.Add(JK::JsFailureCurve(g.crv, "E(1)", 2, 3, 0));
  r.Add(JK::JsFailureSurface(g.srf, "F(1)", 2, 0));
  ASSERT_EQ(FailureReportLog(JK::JsFailureReport(JE_FAILURE_WITH_HINT)), 0);
  // Walk every allocation of the filing: each failure drops the report and
  // leaves the one filed before; past the last, it is kept.
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    // The counter runs for the whole process, so the allocations of one filing are a difference.
    const long before = JkMemTestAllocCount();
    JkMemTestFailAt(n);
    const int st = FailureReportLog(r);
    // Switched off before the checks, so that an allocation made by them cannot be the one that
    // fails.
    JkMemTestFailAt(0);
    // Fewer than n allocations means that the planned failure was never reached, so this filing
    // must have succeeded. If a filing takes k allocations, passes 1 to k fail and pass k + 1 ends
    // the loop.
    if (JkMemTestAllocCount() - before < n) {
      ASSERT_EQ(st, 0);
      ASSERT_EQ(FailureReports().size(), 2u);
      EXPECT_EQ(FailureReports()[1].curves().size(), 1u);
      EXPECT_EQ(FailureReports()[1].surfaces().size(), 1u);
      break;
    }
    EXPECT_EQ(st, 1);
    // The count is checked on every pass, so a half-copied report that stayed on the list would be
    // caught at the allocation that caused it.
    ASSERT_EQ(FailureReports().size(), 1u);
    EXPECT_EQ(FailureReports()[0].GetReason(), JE_FAILURE_WITH_HINT);
  }
}
