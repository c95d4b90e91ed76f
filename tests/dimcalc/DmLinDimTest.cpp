// Linear dimensions: the bodies of the linear types (points, lists sized
// by the breaks, the measured value and where it is stored, what a failure
// leaves), which builder each direction and type reaches, the text angle
// by the orientation, chain members' groups, the symmetric dimension's one
// half and the feet of the dimension between two lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "DmArcEvalFixture.h"
#include "core/JkMem.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmExtLn.h"
#include "dimcalc/DmLinDim.h"
#include "dimcalc/DmLinDimEval.h"
#include "dimeval/DimenInit.h"
#include "font/FontTestFonts.h"
#include "dimeval/YeDimenVars.h"

namespace {

// Case tables and member directions are in degrees; this factor turns them into the radians that
// the trigonometric calls and the text angles use.
constexpr double kDeg = std::numbers::pi / 180;
using Body = int (*)(JsDimInfo*, JsDimAttr*, JsDimWork*);

// Base of the tests here. Dim builds the input in info, then a body fills a work record through
// Run, or dmEvalWrapRun fills out. Both ways report results by writing into the member's value as
// well, so a test reads Member(0).value after the run.
class LinDim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    DmEvalTestAttr(&attr);
  }
  // The records are released while the module is still started. A test that leaves out pointing at
  // lists owned elsewhere must zero it first, or they would be released here too.
  void TearDown() override {
    for (JsDimWork& w : works) dmWorkFree(1, &w);
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // A dimension of n members with the points given (each member the same
  // points, its direction in degrees).
  JsPerDmAttr& Dim(int type, const std::vector<JsPoint2>& pts, double deg = 0.0, int n = 1, int mode = 3) {
    // The earlier dimension goes first, so a test may call Dim repeatedly. A member reference
    // taken before such a call is dangling after it.
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = mode;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function has to return a reference.
    EXPECT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int k = 0; k < n; ++k) {
      JsPerDmAttr& m = Member(k);
      // The member gets attr as it stands now. A field changed after Dim reaches only the record
      // handed to the body, not this copy.
      m.attr = attr;
      // The direction travels in the radius field, in degrees; the types measured along a stored
      // angle read it there.
      m.radius = deg;
      EXPECT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
      // The count doubles as the write index, so it has to be 0 when the loop starts and ends at
      // the number of points.
      for (const JsPoint2& p : pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
    }
    // Static because the returned reference must outlive the call; this one object is shared by
    // all calls with n = 0.
    static JsPerDmAttr none{};  // what a dimension without members hands back
    return n > 0 ? Member(0) : none;
  }
  JsPerDmAttr& Member(int k) { return static_cast<JsPerDmAttr*>(info.members.data)[k]; }
  // Runs a body on a fresh work record of its own; its status.
  int Run(Body body, JsDimWork* w) {
    // The member counter lives in the module's private variables and outlasts a call, so a body
    // run without the wrapper gets it set back here.
    Pv().members = 0;
    // A body may change the attributes it is given, as the vertical builder does with txtOffset.
    // The copy keeps attr the same for the next run of a comparison.
    JsDimAttr a = attr;
    return body(&info, &a, w);
  }
  // The drawn elements of a work record, as the values they hold.
  static std::vector<double> Drawn(const JsDimWork& w) {
    // Flattens a record so that two can be compared with ==, without a tolerance. With 6 lines, 2
    // terminators and 12 critical points it holds 30 + 8 + 48 + 3 = 89 numbers. Lists of different
    // length therefore differ too. Leaders and the later points of a terminator are not compared.
    std::vector<double> v;
    const auto* l = static_cast<const JsDmLine*>(w.lines.data);
    for (int i = 0; i < w.lines.count; ++i)
      v.insert(v.end(), {1.0 * l[i].words[kDmLineFlag], l[i].x1, l[i].y1, l[i].x2, l[i].y2});
    const auto* t = static_cast<const JsDmTerm*>(w.terms.data);
    for (int i = 0; i < w.terms.count; ++i)
      v.insert(v.end(), {1.0 * t[i].visible, 1.0 * t[i].type, t[i].pts[0].u, t[i].pts[0].v});
    const auto* c = static_cast<const JsDmCritPnt*>(w.crits.data);
    for (int i = 0; i < w.crits.count; ++i) v.insert(v.end(), {1.0 * c[i].visible, 1.0 * c[i].code, c[i].x, c[i].y});
    v.insert(v.end(), {w.text1.angle, w.text1.x, w.text1.y});
    return v;
  }
  static const JsDmLine& Line(const JsDimWork& w, int i) { return static_cast<const JsDmLine*>(w.lines.data)[i]; }
  // Checks raw bytes over the whole capacity, not just up to the count, so a stray write into a
  // spare slot is found as well. A list of capacity 0 passes.
  static bool NoneDrawn(const JsDimVList& l) {
    const auto* b = static_cast<const unsigned char*>(l.data);
    for (size_t i = 0; i < static_cast<size_t>(l.capacity) * dmVLElemSize(l.kind); ++i)
      if (b[i] != 0) return false;
    return true;
  }
  static const JsDmTerm& Term(const JsDimWork& w, int i) { return static_cast<const JsDmTerm*>(w.terms.data)[i]; }
  // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it
  // outlasts the started module.
  FnTestFonts fonts;
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
  // Two records, so that one test can hold the results of two bodies side by side. The name work
  // is only an alias of the first, which TearDown releases through the array.
  JsDimWork works[2]{};
  JsDimWork& work = works[0];
};

TEST_F(LinDim, LinesThatAreNotParallelDrawNothingAndSucceed) {
  Dim(21, {{0, 0}, {10, 0}, {0, 5}, {10, 7}, {5, 2}, {5, 2}});
  ASSERT_EQ(dmLnLnDimEval(&info, &attr, &work), 0);
  // The lists are set up for no breaks, their elements empty, no text.
  EXPECT_EQ(work.lines.count, 6);
  // The list has four spare slots beyond its 6 lines, and the byte check below covers those too.
  EXPECT_EQ(work.lines.capacity, 10);
  EXPECT_EQ(work.terms.count, 2);
  EXPECT_EQ(work.crits.count, 12);
  EXPECT_EQ(work.leaders.count, 0);
  EXPECT_TRUE(NoneDrawn(work.lines));
  EXPECT_TRUE(NoneDrawn(work.terms));
  EXPECT_TRUE(NoneDrawn(work.crits));
  EXPECT_EQ(work.text1.lines.count, 0);
  EXPECT_EQ(work.type, 21);
}

// Each break pair adds one line and one critical point: 6 + 3 = 9 and 12 + 3 = 15. The points grow
// by two a pair, 6 + 2 * 3 = 12. The lines are again not parallel, so the sizes can be checked on
// empty elements.
TEST_F(LinDim, TheBreaksAndTheLeaderTypeSizeTheLists) {
  // One break pair on line 1, two on line 2.
  JsPerDmAttr& m =
      Dim(21, {{0, 0}, {10, 0}, {0, 5}, {10, 7}, {5, 2}, {5, 2}, {0, 1}, {0, 2}, {9, 1}, {9, 2}, {9, 3}, {9, 4}});
  m.extLines1 = 1;
  m.extLines2 = 2;
  // Set after Dim, so only the record passed to the body has it. The two leaders below show that
  // this record decides, not the member's copy.
  attr.leaderType = 2;
  ASSERT_EQ(dmLnLnDimEval(&info, &attr, &work), 0);
  EXPECT_EQ(work.lines.count, 9);
  EXPECT_EQ(work.crits.count, 15);
  EXPECT_EQ(work.terms.count, 2);
  EXPECT_EQ(work.leaders.count, 2);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

// One input that must be refused. A member needs its type's own points plus two for each break
// pair: type 13 with one pair on each side needs 4 + 2 * 2 = 8, so 7 fails; type 25 with three
// pairs needs 5 + 6 = 11, so 10 fails. A negative count fails even when the points would do.
struct PointCase {
  int type;
  int points;  // points the member has
  int a, b;    // its break counts
};

TEST_F(LinDim, TooFewPointsOrBadBreaksFailBeforeAnyValue) {
  const PointCase cases[] = {
      {13, 2, 0, 0}, {5, 2, 0, 0},  {1, 2, 0, 0},  {9, 2, 0, 0},   {17, 4, 0, 0}, {21, 4, 0, 0}, {25, 3, 0, 0},
      {90, 3, 0, 0}, {13, 7, 1, 1}, {17, 7, 1, 0}, {25, 10, 1, 2}, {1, 4, -1, 0}, {3, 2, 0, 0},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<JsPoint2> pts;
    for (int i = 0; i < c.points; ++i) pts.push_back({1.0 * i, 2.0 * i});
    JsPerDmAttr& m = Dim(c.type, pts);
    m.extLines1 = c.a;
    m.extLines2 = c.b;
    // A marker value: it must still be there after the failure, which shows that the points and
    // breaks are checked before anything is measured.
    m.value = 7.5;
    int (*body)(JsDimInfo*, JsDimAttr*, JsDimWork*) = nullptr;
    switch (c.type) {
      case 1: body = dmEvalHorzLinDim; break;
      case 3: body = dmEvalChainMember; break;
      case 5: body = dmVertDimEval; break;
      case 9: body = dmEvalAlnLinDim; break;
      case 13: body = dmAngLnrDimEval; break;
      case 17: body = dmRefLnLnrDimEval; break;
      case 21:
      case 25: body = dmLnLnDimEval; break;
      default: body = dmSymLnrDimEval; break;
    }
    // Through the wrapper: the count 0, the output empty.
    ASSERT_EQ(dmEvalWrapRun(body, &info, &attr, &out), 1);
    EXPECT_EQ(Pv().members, 0);
    const JsDimOut zero{};
    // Compared byte by byte with a zeroed record, so no count or pointer may remain. This also
    // lets the next case reuse out without releasing it.
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
    EXPECT_EQ(m.value, 7.5);
  }
}

// Points 1 and 2 span the axis and are both (1, 4), so there is no direction to mirror across. The
// body is called on attr itself instead of Run's copy, so that a suppression field left changed
// would show.
TEST_F(LinDim, SymmetricAxisWithoutLengthFailsAndKeepsTheAttributes) {
  Dim(90, {{3, 5}, {1, 4}, {1, 4}, {0, 8}, {0, 8}});
  attr.suppLn2 = 0;
  attr.suppTrm2 = 0;
  EXPECT_EQ(dmSymLnrDimEval(&info, &attr, &work), 1);
  EXPECT_EQ(attr.suppLn2, 0);
  EXPECT_EQ(attr.suppTrm2, 0);
}

// A type the chain geometry does not handle is no error: the status is 0 and the zeroed work
// record gets no lines.
TEST_F(LinDim, AnUnknownChainTypeDrawsNothing) {
  const JsPoint2 p0{0, 0}, p1{3, 4}, loc{1, 6};
  EXPECT_EQ(dmChainDimGeom(&attr, 2, &p0, &p1, &loc, 0.0, nullptr, &work), 0);
  EXPECT_EQ(work.lines.count, 0);
}

// The feet of the dimension between two lines.
class LnLnFeet : public LinDim {
 protected:
  // These tests call the extension line step directly, without the body that would size the lists,
  // so the sizes for no breaks, 6 and 12, are made here. The text offset is off so that the
  // location is used unmoved unless a test turns it on.
  void SetUp() override {
    LinDim::SetUp();
    ASSERT_EQ(dmVLAlloc(kDmVLLine, 6, &work.lines), 0);
    work.lines.count = 6;
    ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 12, &work.crits), 0);
    work.crits.count = 12;
    attr.txtOffset = 0;
  }
  // Measures along pi / 2, across the horizontal lines of these tests; t is the text angle and
  // matters only when the text is set off from the line.
  int Feet(const JsDmLine& l1, const JsDmLine& l2, JsPoint2 loc, double t = 0.0) {
    return dmLnLnExtLnMk(&attr, &l1, &l2, &loc, nullptr, std::numbers::pi / 2, t, &work, &f1, &f2);
  }
  // Start values that no successful case produces, so a foot that was never written can be told
  // apart.
  JsPoint2 f1{-1, -1}, f2{-1, -1};
};

TEST_F(LnLnFeet, ALocationBetweenTheEndsOfBothLinesDrawsNoExtensionLines) {
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  ASSERT_EQ(Feet(l1, l2, {5, 2}), 0);
  EXPECT_EQ(f1.u, 5.0);
  EXPECT_EQ(f1.v, 0.0);
  EXPECT_EQ(f2.u, 5.0);
  EXPECT_EQ(f2.v, 5.0);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

TEST_F(LnLnFeet, AFootOnThePointDrawsNoSecondExtensionLine) {
  // Type 25: the unit segment through (4, 5); the foot at its middle.
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 25, 0, 0}, 4.5, 5, 3.5, 5};
  ASSERT_EQ(Feet(l1, l2, {4, 2}), 0);
  EXPECT_EQ(f1.u, 4.0);
  EXPECT_EQ(f2.u, 4.0);
  EXPECT_EQ(f2.v, 5.0);
  EXPECT_TRUE(NoneDrawn(work.lines));
}

TEST_F(LnLnFeet, ATextAboveTheLineMovesTheLocationByItsLift) {
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  // No text is laid out here, so the height and margin that the lift is worked out from are filled
  // in by hand.
  work.text1.height = 2.0;
  work.text1.lowerMargin = 0.5;
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 10, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  // Lift 1 + 2 / 2 - 0.5, across a text at pi / 2: along x.
  ASSERT_EQ(Feet(l1, l2, {5, 2}, std::numbers::pi / 2), 0);
  // The lift is 1 + 1 - 0.5 = 1.5, which takes x from 5 to 6.5.
  EXPECT_DOUBLE_EQ(f1.u, 6.5);
  EXPECT_DOUBLE_EQ(f2.u, 6.5);
  // A negative offset lifts the other way.
  attr.aboveDimln = -1.0;
  // The sign of the offset turns the whole lift round: its size is again 1 + 1 - 0.5 = 1.5 and x
  // becomes 3.5. Adding the signed offset to the rest would give -0.5 and x = 4.5.
  ASSERT_EQ(Feet(l1, l2, {5, 2}, std::numbers::pi / 2), 0);
  EXPECT_DOUBLE_EQ(f1.u, 3.5);
}

TEST_F(LnLnFeet, ALineWithoutLengthFails) {
  const JsDmLine l1{{0, 0, 0, 0}, 0, 0, 1e-7, 0}, l2{{0, 21, 0, 0}, 0, 5, 10, 5};
  EXPECT_EQ(Feet(l1, l2, {5, 2}), 1);
  // The failure comes before the feet are written, so the start value is still there.
  EXPECT_EQ(f1.u, -1.0);
  EXPECT_EQ(dmLnLnExtLnMk(&attr, &l1, nullptr, nullptr, nullptr, 0, 0, &work, &f1, &f2), 1);
}

// The horizontal dimension measures x alone: from (0, 0) to (3, 4) it is 3, and the y difference
// of 4 plays no part. The result is written back into the member.
TEST_F(LinDim, HorizontalValueAndLists) {
  Dim(1, {{0, 0}, {3, 4}, {1, 8}, {1, 8}});
  ASSERT_EQ(dmEvalWrapRun(dmEvalHorzLinDim, &info, &attr, &out), 0);
  EXPECT_EQ(Member(0).value, 3.0);
  // No breaks: 6 lines, 2 terminators and 12 critical points, each list
  // closed by its group end.
  EXPECT_EQ(out.lines.count, 7);
  EXPECT_EQ(out.terms.count, 3);
  EXPECT_EQ(out.crits.count, 13);
  EXPECT_EQ(Pv().members, 0);
  dmFreeDimOut(&out);
  out = JsDimOut{};
  // Equal x measures 0; a fixed value is kept.
  Dim(1, {{2, 0}, {2, 4}, {1, 8}, {1, 8}});
  ASSERT_EQ(dmEvalWrapRun(dmEvalHorzLinDim, &info, &attr, &out), 0);
  EXPECT_EQ(Member(0).value, 0.0);
  dmFreeDimOut(&out);
  out = JsDimOut{};
  // The points still measure 0, so 7.25 can survive only because the fixed flag stops the body
  // from storing its own result.
  Member(0).value = 7.25;
  info.flags[kDmInfoFixed] = 1;
  ASSERT_EQ(dmEvalWrapRun(dmEvalHorzLinDim, &info, &attr, &out), 0);
  EXPECT_EQ(Member(0).value, 7.25);
}

TEST_F(LinDim, ABreakPairCutsItsExtensionLine) {
  JsPerDmAttr& m = Dim(1, {{0, 0}, {3, 4}, {1, 8}, {1, 8}, {0, 3}, {0, 5}});
  m.extLines1 = 1;
  ASSERT_EQ(Run(dmEvalHorzLinDim, &work), 0);
  EXPECT_EQ(work.lines.count, 7);
  EXPECT_EQ(work.crits.count, 13);
  // Extension line 1 in two pieces around the break, line 2 after them.
  EXPECT_EQ(Line(work, kDmSlotExtLn1).words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(Line(work, kDmSlotExtLn1).y2, 3.0);
  EXPECT_EQ(Line(work, kDmSlotExtLn1 + 1).words[kDmLineFlag], kDmElemShown);
  EXPECT_DOUBLE_EQ(Line(work, kDmSlotExtLn1 + 1).y1, 5.0);
  EXPECT_EQ(Line(work, kDmSlotExtLn1 + 2).words[kDmLineFlag], kDmElemShown);
  EXPECT_NEAR(Line(work, kDmSlotExtLn1 + 2).x1, 3.0, 1e-12);
}

struct WalkCase {
  int type;
  Body body;
  std::vector<JsPoint2> pts;
  int members;
};

// Makes the first allocation fail, then the second and so on, until a run gets through. After a
// failed run the attributes, the member counter, the output and the number of live blocks must be
// as before.
TEST_F(LinDim, FailedAllocationsLeaveNothingBehind) {
  const WalkCase cases[] = {
      {3, dmEvalChainMember, {{0, 0}, {3, 4}, {1, 8}, {1, 8}}, 2},
      {90, dmSymLnrDimEval, {{3, 5}, {1, 0}, {2, 10}, {1, 9}, {1, 9}}, 1},
      {21, dmLnLnDimEval, {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {5, 2}, {5, 2}}, 1},
  };
  // Turns the leader list on, so that its allocations are part of the walk as well.
  attr.leaderType = 2;
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.type);
    Dim(c.type, c.pts, 0.0, c.members);
    const JsDimAttr before = attr;
    // Counted after Dim has built the input, so those blocks belong to the baseline and only what
    // a run leaves behind would show.
    const long live = JkMemTestLiveBlocks();
    for (long fail = 1;; ++fail) {
      SCOPED_TRACE(fail);
      JkMemTestFailAt(fail);
      const int st = dmEvalWrapRun(c.body, &info, &attr, &out);
      // Switches the failures off before the checks and the release below, so they cannot hit a
      // later allocation.
      JkMemTestFailAt(0);
      EXPECT_EQ(std::memcmp(&attr, &before, sizeof attr), 0);
      EXPECT_EQ(Pv().members, 0);
      if (st == 0) {
        EXPECT_EQ(out.groups, c.members);
        // Success on attempt 4 or later means at least three allocations were made to fail; a walk
        // that never failed one would stop at 1.
        EXPECT_GT(fail, 3);
        dmFreeDimOut(&out);
        out = JsDimOut{};
        break;
      }
      const JsDimOut zero{};
      EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
    }
  }
}

// In mode 1 the output is kept in the module's chain output between calls. The second run has to
// replace the member's group: appending would give 2 groups and 14 lines instead of 1 and 7.
TEST_F(LinDim, AnInteractiveMemberEvaluatedTwiceKeepsOneGroup) {
  Dim(1, {{0, 0}, {3, 4}, {1, 8}, {1, 8}}, 0.0, 1, 1);
  ASSERT_EQ(dmEvalWrapRun(dmEvalHorzLinDim, &info, &attr, &out), 0);
  ASSERT_EQ(dmEvalWrapRun(dmEvalHorzLinDim, &info, &attr, &out), 0);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  EXPECT_EQ(Pv().chainOut.lines.count, 7);
  // out is a plain copy of the chain output, which the module releases.
  out = JsDimOut{};
}

// Each member gives 6 lines and a group end, 3 * 7 = 21 in all, so the ends stand at 6, 13 and 20.
TEST_F(LinDim, AChainSetDrawsOneGroupPerMember) {
  Dim(3, {{0, 0}, {3, 4}, {1, 8}, {1, 8}}, 0.0, 3);
  ASSERT_EQ(dmEvalWrapRun(dmEvalChainMember, &info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 3);
  ASSERT_EQ(out.lines.count, 21);
  const auto* l = static_cast<const JsDmLine*>(out.lines.data);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(l[i].words[kDmLineFlag] == kDmElemGroupEnd, i % 7 == 6) << i;
}

// Type 15 takes its direction from the member, type 3 is along x. The comparison is exact, so 360
// degrees must be treated as 0: the sine of a computed whole turn is not quite zero and could
// shift the last digits.
TEST_F(LinDim, AMemberAtAWholeTurnIsMeasuredAlongX) {
  const std::vector<JsPoint2> pts{{0, 0}, {3, 4}, {1, 8}, {1, 8}};
  Dim(15, pts, 360.0);
  ASSERT_EQ(Run(dmEvalChainMember, &works[0]), 0);
  Dim(3, pts);
  ASSERT_EQ(Run(dmEvalChainMember, &works[1]), 0);
  EXPECT_EQ(Drawn(works[0]), Drawn(works[1]));
}

// Type 13 at 0 or 180 degrees must equal type 1, and at 90 or 270 degrees type 5, to the last bit.
TEST_F(LinDim, DirectionsOnTheAxesUseTheHorizontalAndVerticalBuilders) {
  const std::vector<JsPoint2> pts{{0, 0}, {3, 4}, {1, 8}, {1, 8}};
  for (double deg : {0.0, 180.0, 90.0, 270.0}) {
    SCOPED_TRACE(deg);
    for (JsDimWork& w : works) {
      dmWorkFree(1, &w);
      w = JsDimWork{};
    }
    Dim(13, pts, deg);
    ASSERT_EQ(Run(dmAngLnrDimEval, &works[0]), 0);
    const bool horz = deg == 0.0 || deg == 180.0;
    Dim(horz ? 1 : 5, pts);
    ASSERT_EQ(Run(horz ? dmEvalHorzLinDim : dmVertDimEval, &works[1]), 0);
    EXPECT_EQ(Drawn(works[0]), Drawn(works[1]));
    // Extension line 1 leaves P0 across the measuring direction.
    const JsDmLine& e = Line(works[0], kDmSlotExtLn1);
    EXPECT_EQ(e.words[kDmLineFlag], kDmElemShown);
    // The extension line keeps the coordinate of P0 along the measuring direction, which is 0 at
    // both of its ends.
    EXPECT_NEAR(horz ? e.x1 : e.y1, 0.0, 1e-12);
    EXPECT_NEAR(horz ? e.x2 : e.y2, 0.0, 1e-12);
  }
}

TEST_F(LinDim, AlignedPointsOnALineOfXUseTheHorizontalBuilder) {
  // The points differ by only 5e-7 in y, which counts as level, so the aligned body must draw
  // exactly what the horizontal one does.
  const std::vector<JsPoint2> pts{{0, 0}, {3, 5e-7}, {1, 8}, {1, 8}};
  Dim(9, pts);
  ASSERT_EQ(Run(dmEvalAlnLinDim, &works[0]), 0);
  Dim(1, pts);
  ASSERT_EQ(Run(dmEvalHorzLinDim, &works[1]), 0);
  EXPECT_EQ(Drawn(works[0]), Drawn(works[1]));
}

struct AngCase {
  double deg;     // direction of the measured line
  int orient;     // text orientation
  double expect;  // text angle, degrees
};

// Orientation 2 runs along the line and turns text that would be upside down by 180 degrees: 120
// becomes 300, 200 becomes 20, 30 stays. Orientation 5 adds 90 first: 120 gives 210 and then 30,
// while 200 gives 290 and stays. Orientation 1 is level.
TEST_F(LinDim, TheTextAngleFollowsTheOrientation) {
  const AngCase cases[] = {{120, 2, 300}, {200, 2, 20}, {120, 5, 30}, {200, 5, 290}, {120, 1, 0}, {30, 2, 30}};
  for (const AngCase& c : cases) {
    SCOPED_TRACE(c.deg + 1000 * c.orient);
    attr.txtPosMode = c.orient;
    const JsPoint2 p1{10 * std::cos(c.deg * kDeg), 10 * std::sin(c.deg * kDeg)};
    // The location lies 3 to the left of the middle of the measured line, whatever its direction.
    const JsPoint2 loc{p1.u / 2 - 3 * std::sin(c.deg * kDeg), p1.v / 2 + 3 * std::cos(c.deg * kDeg)};
    // The aligned dimension and the one along the same stored angle.
    for (int type : {9, 13}) {
      dmWorkFree(1, &works[0]);
      works[0] = JsDimWork{};
      Dim(type, {{0, 0}, p1, loc, loc}, c.deg);
      ASSERT_EQ(Run(type == 9 ? dmEvalAlnLinDim : dmAngLnrDimEval, &works[0]), 0);
      EXPECT_NEAR(works[0].text1.angle, c.expect * kDeg, 1e-12) << type;
    }
  }
}

struct OrientCase {
  int type;
  int orient;
  double expect;  // text angle, degrees
};

// The vertical line is at 90 degrees, which orientation 2 keeps and orientation 3 turns to 270.
// Orientation 5 is across the line, hence 0 on a vertical dimension and 90 on a horizontal one.
TEST_F(LinDim, VerticalAndHorizontalTextByOrientation) {
  const OrientCase cases[] = {{5, 1, 0}, {5, 2, 90}, {5, 3, 270}, {5, 4, 90}, {5, 5, 0},
                              {5, 6, 0}, {1, 5, 90}, {1, 2, 0},   {1, 1, 0}};
  for (const OrientCase& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.orient);
    attr.txtPosMode = c.orient;
    dmWorkFree(1, &works[0]);
    works[0] = JsDimWork{};
    Dim(c.type, {{0, 0}, {3, 4}, {-2, 2}, {-2, 2}});
    ASSERT_EQ(Run(c.type == 5 ? dmVertDimEval : dmEvalHorzLinDim, &works[0]), 0);
    EXPECT_NEAR(works[0].text1.angle, c.expect * kDeg, 1e-12);
  }
}

TEST_F(LinDim, TextAboveTheLineIsClearedForHorizontalText) {
  attr.txtPosMode = 1;
  attr.txtOffset = 1;
  attr.aboveDimln = 0.5;
  // Along a direction the flag is back after the builder; the vertical
  // builder leaves it cleared for the rest of the evaluation.
  Dim(13, {{0, 0}, {3, 4}, {-2, 6}, {-2, 6}}, 30.0);
  // A copy of the test's own, because Run's is gone on return and txtOffset has to be read after
  // the call. The member counter is therefore set back by hand as well.
  JsDimAttr a = attr;
  Pv().members = 0;
  ASSERT_EQ(dmAngLnrDimEval(&info, &a, &works[0]), 0);
  EXPECT_EQ(a.txtOffset, 1);
  EXPECT_EQ(works[0].text1.frameFlags & kDmTxtAboveBit, 0);
  Dim(5, {{0, 0}, {3, 4}, {-2, 2}, {-2, 2}});
  a = attr;
  Pv().members = 0;
  ASSERT_EQ(dmVertDimEval(&info, &a, &works[1]), 0);
  EXPECT_EQ(a.txtOffset, 0);
  EXPECT_EQ(works[1].text1.frameFlags & kDmTxtAboveBit, 0);
}

// The measured span is y = 0 to 3 and the location is at y = 8, so the text stands beyond the line
// and is joined by a level landing of length bentLen.
TEST_F(LinDim, HorizontalTextBeyondAShortVerticalLineGetsALanding) {
  attr.txtPosMode = 1;
  attr.bentLeader = 1;
  attr.bentLen = 5.0;
  attr.trmSize1 = attr.trmSize2 = 1.0;
  Dim(5, {{-10, 0}, {-10, 3}, {2, 8}, {2, 8}});
  ASSERT_EQ(Run(dmVertDimEval, &work), 0);
  const JsDmLine& land = Line(work, kDmSlotLanding);
  EXPECT_EQ(land.words[kDmLineFlag], kDmElemShown);
  EXPECT_EQ(land.y1, 8.0);
  EXPECT_EQ(land.y2, 8.0);
  // Only the length is checked; the sign would depend on the side to which the landing runs.
  EXPECT_DOUBLE_EQ(std::fabs(land.x2 - land.x1), 5.0);
  EXPECT_EQ(work.text1.angle, 0.0);
  // Without the bent leader no landing.
  attr.bentLeader = 0;
  dmWorkFree(1, &works[1]);
  // The dimension is the same one as before. Run copies attr anew, so the cleared flag reaches the
  // body although the member's copy still has it set.
  ASSERT_EQ(Run(dmVertDimEval, &works[1]), 0);
  EXPECT_EQ(Line(works[1], kDmSlotLanding).words[kDmLineFlag], kDmElemEmpty);
}

struct LnLnAngCase {
  double lineDeg;  // direction of the first line
  int orient;
  double expect;  // text angle, degrees
};

// The measuring direction is across the lines, so a line at 30 degrees is measured along 120.
// Orientation 2 turns that to 300; orientation 5 takes 120 + 90 = 210 and turns it to 30.
TEST_F(LinDim, TheTextBetweenTwoLinesByOrientation) {
  const LnLnAngCase cases[] = {
      {0, 2, 90},   {0, 3, 270}, {0, 4, 0},  {0, 5, 0}, {0, 1, 0},  // measured along y
      {90, 5, 90},  {90, 2, 0},  {90, 1, 0},                        // measured along x
      {30, 2, 300}, {30, 5, 30},                                    // across a line at 30 degrees
  };
  for (const LnLnAngCase& c : cases) {
    SCOPED_TRACE(c.lineDeg + 1000 * c.orient);
    attr.txtPosMode = c.orient;
    const double ux = std::cos(c.lineDeg * kDeg), uy = std::sin(c.lineDeg * kDeg);
    // The second line 5 across the first; the location between them.
    const JsPoint2 q0{-5 * uy, 5 * ux}, q1{q0.u + 10 * ux, q0.v + 10 * uy}, loc{5 * ux - 2 * uy, 5 * uy + 2 * ux};
    Dim(21, {{0, 0}, {10 * ux, 10 * uy}, q0, q1, loc, loc});
    dmWorkFree(1, &work);
    ASSERT_EQ(Run(dmLnLnDimEval, &work), 0);
    EXPECT_NEAR(work.text1.angle, c.expect * kDeg, 1e-12);
    EXPECT_DOUBLE_EQ(Member(0).value, 5.0);
  }
}

TEST_F(LinDim, TheSymmetricDimensionDrawsTheHalfAtItsPoint) {
  // P0 (3, 5) mirrored across x = 1: M (-1, 5), horizontal.
  Dim(90, {{3, 5}, {1, 0}, {1, 10}, {1, 9}, {1, 9}});
  // The attributes ask for both halves, so the missing second extension line and terminator come
  // from the symmetric body itself.
  attr.suppLn2 = 0;
  attr.suppTrm2 = 0;
  ASSERT_EQ(Run(dmSymLnrDimEval, &works[0]), 0);
  const JsDimWork& w = works[0];
  EXPECT_EQ(Line(w, kDmSlotExtLn1).words[kDmLineFlag], kDmElemShown);
  EXPECT_EQ(Line(w, kDmSlotExtLn1 + 1).words[kDmLineFlag], kDmElemEmpty);
  EXPECT_EQ(Term(w, 0).visible, kDmElemShown);
  EXPECT_EQ(Term(w, 1).visible, kDmElemEmpty);
  // The extension line 1 stands at P0, the other foot at M's x.
  EXPECT_DOUBLE_EQ(Line(w, kDmSlotExtLn1).x1, 3.0);
  // The value is the full distance from x = 3 to the mirrored x = 2 * 1 - 3 = -1, although only
  // one half is drawn.
  EXPECT_EQ(Member(0).value, 4.0);
}

// The location is inside both lines, so the feet lie on the lines themselves: the dimension line
// is drawn alone and the value is still the distance, 5.
TEST_F(LinDim, BetweenTwoLinesInsideBothNoExtensionLines) {
  Dim(21, {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {5, 2}, {5, 2}});
  ASSERT_EQ(Run(dmLnLnDimEval, &works[0]), 0);
  EXPECT_EQ(Line(works[0], kDmSlotExtLn1).words[kDmLineFlag], kDmElemEmpty);
  EXPECT_EQ(Line(works[0], kDmSlotExtLn1 + 1).words[kDmLineFlag], kDmElemEmpty);
  EXPECT_EQ(Line(works[0], kDmSlotDimLn).words[kDmLineFlag], kDmElemShown);
  EXPECT_EQ(Member(0).value, 5.0);
  // Type 25 with the foot on the point: no extension line for the point.
  Dim(25, {{0, 0}, {10, 0}, {4, 5}, {4, 12}, {4, 12}});
  ASSERT_EQ(Run(dmLnLnDimEval, &works[1]), 0);
  EXPECT_EQ(Line(works[1], kDmSlotExtLn1 + 1).words[kDmLineFlag], kDmElemEmpty);
  EXPECT_EQ(Member(0).value, 5.0);
}

}  // namespace

namespace {

// The first member lies at 30 degrees and fixes the direction of the set. The second runs to (20,
// 0) and is measured by its projection, 20 * cos 30 = 17.32, not by its own length of 20.
TEST_F(LinDim, AnAlignedBaselineSetMeasuresAlongItsFirstMember) {
  const double c = 10 * std::cos(30 * kDeg), s = 10 * std::sin(30 * kDeg);
  Dim(10, {{0, 0}, {c, s}, {-2, 8}, {-2, 8}}, 0.0, 2);
  auto* p = static_cast<JsPoint2*>(Member(1).points.data);
  // Dim gives all members the same points, so the second one is changed afterwards.
  p[1] = {20, 0};
  Member(1).value2 = 5.0;
  ASSERT_EQ(dmEvalWrapRun(dmBaseLinMember, &info, &attr, &out), 0);
  EXPECT_NEAR(Member(0).value, 10.0, 1e-12);
  EXPECT_NEAR(Member(1).value, 17.320508075688775, 1e-12);
  // Modes 3 and 4 keep the value and clear the word after it.
  EXPECT_EQ(Member(1).value2, 0.0);
  EXPECT_EQ(out.groups, 2);
}

// Types 2, 6 and 10 must draw exactly what the single types 1, 5 and 9 draw for the same points.
TEST_F(LinDim, ABaselineMemberDrawsTheSingleDimensionOfItsDirection) {
  const std::vector<JsPoint2> pts{{0, 0}, {3, 4}, {1, 8}, {1, 8}};
  const struct {
    int base;
    int single;
    Body body;
  } cases[] = {{2, 1, dmEvalHorzLinDim}, {6, 5, dmVertDimEval}, {10, 9, dmEvalAlnLinDim}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    for (JsDimWork& w : works) {
      dmWorkFree(1, &w);
      w = JsDimWork{};
    }
    Dim(c.base, pts);
    ASSERT_EQ(Run(dmBaseLinMember, &works[0]), 0);
    // Read before the next Dim, which releases this member.
    const double v = Member(0).value;
    Dim(c.single, pts);
    ASSERT_EQ(Run(c.body, &works[1]), 0);
    EXPECT_EQ(v, Member(0).value);
    EXPECT_EQ(Drawn(works[0]), Drawn(works[1]));
  }
}

// Type 3 is not a baseline type: the geometry step succeeds without touching the lists, as the
// chain step does for type 2.
TEST_F(LinDim, ABaselineMemberOfAnotherTypeDrawsNothing) {
  const JsPoint2 p0{0, 0}, p1{3, 4}, loc{1, 6};
  EXPECT_EQ(dmBaseDimGeom(&attr, 3, &p0, &p1, &loc, 0.0, nullptr, &work), 0);
  EXPECT_EQ(work.lines.count, 0);
  // A set without members evaluates to an empty output.
  Dim(2, {}, 0.0, 0);
  ASSERT_EQ(dmEvalWrapRun(dmBaseLinMember, &info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 0);
  EXPECT_EQ(out.lines.count, 0);
}

}  // namespace
