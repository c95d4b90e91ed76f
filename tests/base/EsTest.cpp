// The error-and-solution log.
#include "base/Es.h"

#include <gtest/gtest.h>

#include "base/BaseErr.h"
#include "core/JkMsg.h"

namespace {

// Writes to the error-and-solution log through its public calls and reads the result back through
// the EsTest functions. Plain entries are made by a label or field call, passed through a form or
// name step, then written; variants are logged first and afterwards gain reasons, solutions and
// geometry through their handles. EsEnter and EsLeave open and close a bracket whose kind is
// recorded with what is written inside. The log is shared by the tests, so it is reset around each
// one, and the core error log is cleared to let tests count reports from zero.
class EsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EsTestReset();
    JkErrTestClear();
  }
  void TearDown() override { EsTestReset(); }

  // EXPECT is used because ASSERT cannot return from a function that yields a value; after a
  // failed read the caller gets an empty entry.
  static EsTestEntry Entry(int i) {
    EsTestEntry e{};
    EXPECT_EQ(EsTestGetEntry(i, &e), 0);
    return e;
  }
  static EsTestVariant Variant(int i) {
    EsTestVariant v{};
    EXPECT_EQ(EsTestGetVariant(i, &v), 0);
    return v;
  }
};

}  // namespace

TEST_F(EsTest, GeneralAndControlEntriesAreReadBackAsWritten) {
  ASSERT_EQ(EsEnter(kEsGeneral, 0), 0);
  // The calls nest from the inside out: the label makes the entry, the form step marks it, the log
  // call writes it.
  EXPECT_EQ(EsLogGeneral(EsControlGetForm(EsGeneralGetLabel(3, "Bad face", "in Face 12"))), 0);
  EXPECT_EQ(EsLogGeneral(EsGeneralGetName(EsGeneralGetLabel(1, "Saved", ""))), 0);
  EXPECT_EQ(EsLeave(), 0);
  ASSERT_EQ(EsEnter(kEsControl, 0), 0);
  EXPECT_EQ(EsLogControl(EsControlGetForm(EsControlGetField(2, "Check", "detail"))), 0);
  EXPECT_EQ(EsLeave(), 0);
  EXPECT_EQ(EsTestDepth(), 0);

  ASSERT_EQ(EsTestEntryCount(), 3);
  EsTestEntry a = Entry(0);
  EXPECT_EQ(a.channel, kEsGeneral);
  // The form step came from the control side, but the entry still counts as made by the general
  // one: the label call decides this, not the later step.
  EXPECT_EQ(a.made, kEsGeneral);
  EXPECT_EQ(a.form, kEsFormForm);
  EXPECT_EQ(a.level, 3);
  EXPECT_EQ(a.bracket, kEsGeneral);
  EXPECT_EQ(a.text, "Bad face");
  EXPECT_EQ(a.detail, "in Face 12");
  EsTestEntry b = Entry(1);
  EXPECT_EQ(b.form, kEsFormName);
  EXPECT_EQ(b.level, 1);
  EXPECT_EQ(b.text, "Saved");
  EsTestEntry c = Entry(2);
  EXPECT_EQ(c.channel, kEsControl);
  EXPECT_EQ(c.made, kEsControl);
  EXPECT_EQ(c.bracket, kEsControl);
  EXPECT_EQ(c.detail, "detail");
  // Three entries give the valid indexes 0 to 2, so 3 and -1 both answer 1.
  EXPECT_EQ(EsTestGetEntry(3, &c), 1);
  EXPECT_EQ(EsTestGetEntry(-1, &c), 1);
}

TEST_F(EsTest, EnterRefusesADisabledKindAndOpensNoBracket) {
  ASSERT_EQ(EsTestSetEnterAllowed(kEsVariant, 0), 0);
  // A refused enter opens nothing, so the caller must not pair it with EsLeave. It is a normal
  // answer, not an error, and the error log stays empty.
  EXPECT_EQ(EsEnter(kEsVariant, 0), 1);
  EXPECT_EQ(EsTestDepth(), 0);
  EXPECT_EQ(EsEnter(kEsGeneral, 0), 0);
  EXPECT_EQ(EsTestDepth(), 1);
  EXPECT_EQ(EsLeave(), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(EsTest, UnbalancedLeaveAndUnknownKindAreErrors) {
  EXPECT_EQ(EsLeave(), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(EsEnter(-1, 0), 1);
  // kEsKindMax lies one past the last kind. With the unbalanced leave and kind -1 this makes three
  // reports.
  EXPECT_EQ(EsEnter(kEsKindMax, 0), 1);
  EXPECT_EQ(JkErrTestCount(), 3);
  EXPECT_EQ(EsTestDepth(), 0);
}

TEST_F(EsTest, LevelFollowsTheCoreLevel) {
  // Everything at or below 0 becomes a message and everything from 2 upwards an error, so -5 and 9
  // are clamped, not refused.
  const int cases[][2] = {{-5, kEsLevelMessage}, {0, kEsLevelMessage}, {1, kEsLevelWarning},
                          {2, kEsLevelError},    {3, kEsLevelError},   {9, kEsLevelError}};
  for (const auto& c : cases) EXPECT_EQ(EsLevel(c[0]), c[1]) << c[0];
}

TEST_F(EsTest, BadEntriesAreRefusedWithoutWritingAnything) {
  EXPECT_EQ(EsGeneralGetLabel(1, nullptr, ""), nullptr);
  EXPECT_EQ(EsControlGetField(1, "x", nullptr), nullptr);
  EXPECT_EQ(JkErrTestCount(), 2);
  // A null entry passes through the form step and fails the write, without
  // a second report.
  EXPECT_EQ(EsControlGetForm(nullptr), nullptr);
  // Because null travels through the steps, nested calls need no checks between them; the fault
  // was already reported where the entry could not be made.
  EXPECT_EQ(EsLogGeneral(nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
  // An entry is used up by its write.
  EsEntry* e = EsGeneralGetLabel(1, "once", "");
  ASSERT_EQ(EsLogGeneral(e), 0);
  // This second write and the foreign pointer below are the two refusals that take the error count
  // from 2 to 4.
  EXPECT_EQ(EsLogControl(e), 1);
  EXPECT_EQ(EsTestEntryCount(), 1);
  // Not an entry at all.
  int junk = 0;
  EXPECT_EQ(EsGeneralGetName(reinterpret_cast<EsEntry*>(&junk)), nullptr);
  EXPECT_EQ(JkErrTestCount(), 4);
}

TEST_F(EsTest, VariantKeepsReasonsSolutionsAndGeometryInCallOrder) {
  ASSERT_EQ(EsEnter(kEsVariant, 0), 0);
  void* v = EsLogVariant("", 0, 5, "Sewing failed");
  ASSERT_NE(v, nullptr);
  // The geometry layer's records are only taken by address here.
  double curveStandIn = 0, surfaceStandIn = 0;
  auto* curve = reinterpret_cast<const JsNurbCurv*>(&curveStandIn);
  auto* surface = reinterpret_cast<const JsNurbSurf*>(&surfaceStandIn);
  const JsPoint p{1.5, -2, 3};
  // The numbers after the geometry are read back as colour, a and b: here 4, 2 and 1. The surface
  // call gives just colour 8 and a 50.
  EXPECT_EQ(EsVariantAddCurve(v, curve, 4, 2, 1), 0);
  EXPECT_EQ(EsVariantAddPoint(v, &p, 5, 6, 7, "gap"), 0);
  EXPECT_EQ(EsVariantAddSurface(v, surface, 8, 50, "face"), 0);
  void* r = EsAddReason(v, "Edges do not meet");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(EsAddSolution(v, r, "Raise the tolerance"), 0);
  // An empty reason is accepted and keeps its own place in the list.
  void* r2 = EsAddReason(v, "");
  ASSERT_NE(r2, nullptr);
  // The first reason's handle must still work after a second reason was added, and the solution
  // must go to that reason, not to the newest.
  EXPECT_EQ(EsAddSolution(v, r, "Repair the faces"), 0);
  EXPECT_EQ(EsLeave(), 0);

  ASSERT_EQ(EsTestVariantCount(), 1);
  EsTestVariant got = Variant(0);
  EXPECT_EQ(got.source, "");
  EXPECT_EQ(got.flags, 0);
  EXPECT_EQ(got.kind, 5);
  EXPECT_EQ(got.bracket, kEsVariant);
  EXPECT_EQ(got.headline, "Sewing failed");
  ASSERT_EQ(got.reasons.size(), 2u);
  EXPECT_EQ(got.reasons[0].text, "Edges do not meet");
  EXPECT_EQ(got.reasons[0].solutions, (std::vector<std::string>{"Raise the tolerance", "Repair the faces"}));
  EXPECT_EQ(got.reasons[1].text, "");
  EXPECT_TRUE(got.reasons[1].solutions.empty());
  ASSERT_EQ(got.items.size(), 3u);
  EXPECT_EQ(got.items[0].kind, kEsItemCurve);
  // Curves and surfaces are compared by address, while the point below is compared by its
  // coordinates.
  EXPECT_EQ(got.items[0].geometry, curve);
  EXPECT_EQ(got.items[0].colour, 4);
  EXPECT_EQ(got.items[0].a, 2);
  EXPECT_EQ(got.items[0].b, 1);
  EXPECT_EQ(got.items[1].kind, kEsItemPoint);
  EXPECT_EQ(got.items[1].point.x, 1.5);
  EXPECT_EQ(got.items[1].point.y, -2);
  EXPECT_EQ(got.items[1].point.z, 3);
  EXPECT_EQ(got.items[1].a, 6);
  EXPECT_EQ(got.items[1].b, 7);
  EXPECT_EQ(got.items[1].text, "gap");
  EXPECT_EQ(got.items[2].kind, kEsItemSurface);
  EXPECT_EQ(got.items[2].geometry, surface);
  EXPECT_EQ(got.items[2].a, 50);
  EXPECT_EQ(got.items[2].text, "face");
}

TEST_F(EsTest, WrongVariantOrReasonHandlesAreRefused) {
  // No bracket is open here; a variant can be logged without one. The empty source is accepted,
  // whereas the null source further down is refused.
  void* v = EsLogVariant("", 0, 5, "one");
  void* w = EsLogVariant("", 0, 5, "two");
  ASSERT_NE(v, nullptr);
  ASSERT_NE(w, nullptr);
  void* r = EsAddReason(v, "reason of one");
  ASSERT_NE(r, nullptr);
  // Starts the count at zero, so the seven reports expected below match the seven refused calls.
  JkErrTestClear();
  int junk = 0;
  const JsPoint p{0, 0, 0};
  EXPECT_EQ(EsAddSolution(w, r, "not w's reason"), 1);
  EXPECT_EQ(EsAddReason(&junk, "x"), nullptr);
  EXPECT_EQ(EsAddReason(nullptr, "x"), nullptr);
  EXPECT_EQ(EsVariantAddPoint(&junk, &p, 0, 0, 0, ""), 1);
  EXPECT_EQ(EsVariantAddPoint(v, nullptr, 0, 0, 0, ""), 1);
  EXPECT_EQ(EsVariantAddCurve(v, nullptr, 0, 0, 0), 1);
  EXPECT_EQ(EsLogVariant(nullptr, 0, 5, "x"), nullptr);
  EXPECT_EQ(JkErrTestCount(), 7);
  // Index 1 is w, the second variant logged. Neither variant may have changed: w has no reason,
  // and v keeps its one reason and no items.
  EsTestVariant got = Variant(1);
  EXPECT_TRUE(got.reasons.empty());
  EXPECT_EQ(Variant(0).reasons.size(), 1u);
  EXPECT_TRUE(Variant(0).items.empty());
}

TEST_F(EsTest, ForeignReasonIsLoggedWithTheAlertTextAsItStands) {
  // The alert of a reason that is not the variant's gets no arguments, so
  // its text must carry no conversion for the log to fill from nowhere.
  void* v = EsLogVariant("", 0, 5, "one");
  void* w = EsLogVariant("", 0, 5, "two");
  void* r = EsAddReason(v, "reason of one");
  ASSERT_NE(r, nullptr);
  // Drops earlier reports so that index 0 is the refusal made next.
  JkErrTestClear();
  EXPECT_EQ(EsAddSolution(w, r, "not w's reason"), 1);
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, ApBaseErrID());
  EXPECT_EQ(e.number, static_cast<int>(kBaseErrReason));
  const std::string alert = JkMsg(ApBaseErrID(), kBaseErrReason);
  EXPECT_EQ(alert.find('%'), std::string::npos) << alert;
  EXPECT_EQ(std::string(e.text), alert);
}

TEST_F(EsTest, PutOfAFormatTheCLibraryRefusesIsLoggedAndKeepsNothing) {
  // A wide text the C locale cannot write: the C library refuses the format.
  EXPECT_EQ(EsPut("%ls", L"\u00e9t\u00e9"), 1);
  EXPECT_EQ(EsTestPutCount(), 0);
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, ApBaseErrID());
  EXPECT_EQ(e.number, kBaseErrConvert);
}

TEST_F(EsTest, PutFormatsTheMessage) {
  EXPECT_EQ(EsPut("Outdated: %s (%d)", "A,B", 2), 0);
  EXPECT_EQ(EsPut("%s", ""), 0);
  EXPECT_EQ(EsPut(nullptr), 1);
  // Three calls but two messages: the empty text is kept as a message, the null format is not.
  ASSERT_EQ(EsTestPutCount(), 2);
  std::string s;
  ASSERT_EQ(EsTestGetPut(0, &s), 0);
  EXPECT_EQ(s, "Outdated: A,B (2)");
  ASSERT_EQ(EsTestGetPut(1, &s), 0);
  EXPECT_EQ(s, "");
}
