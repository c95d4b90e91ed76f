// The 3D point on screen: markers and direction arrows, external points,
// the marker switch, the pick drawing and the snap to the point.
#include <gtest/gtest.h>

#include "Pnt3Fixture.h"
#include "RenderPubVars.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"

namespace pnt3_test {
namespace {

// Counts the runs of PickAnswer. It is set back to 0 before each case of the pick table, so a
// count there belongs to one message.
int gPickCalls = 0;
// Answers 7, which differs from the 0 and 1 that the pick message gives without the callback, so a
// 7 coming back shows that this answer was passed through.
int PickAnswer(JsObjHandle*, void*) {
  ++gPickCalls;
  return 7;
}

class Pnt3DispTest : public Pnt3Test {
 protected:
  // The marker switch and the call count are globals that outlast a test, so they are given their
  // starting values here.
  void SetUp() override {
    Pnt3Test::SetUp();
    RenderPubVarsStore();
    DiTestReset();
    GlRecClear();
    CdPnt3SetDispMarker(1);
    gPickCalls = 0;
  }
  void TearDown() override {
    CdPnt3SetDispMarker(1);
    DiTestReset();
    Pnt3Test::TearDown();
  }
  // A point without a label: dirKind, external and blank as given.
  JsObjHandle Point(uint8_t dirKind, uint8_t external, uint8_t blank = 0) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.dirKind = 0;  // a direction kind would regenerate the new point
    d.external = external;
    d.pickKind = 0;
    d.flags = 0;
    d.marker = 0;
    // The point is made first and its stored record changed afterwards, so the creation sees
    // direction kind 0 and the drawing sees the wanted one.
    JsObjHandle h = Make(d);
    P(h)->blank = blank;
    P(h)->dirKind = dirKind;
    P(h)->at.last = 0;
    return h;
  }
  // Sends a message without arguments to the point by its index and returns the handler's answer.
  int Draw(JsObjHandle h, uint32_t method) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    return OmDocObjMsgIdx(doc, bin, h.idx, &m);
  }
};

TEST_F(Pnt3DispTest, DrawnAsMarkerOrArrow) {
  struct Case {
    const char* what;
    uint8_t dirKind, external, blank;
    uint32_t method;
    int markers, arrows;
  };
  const Case cases[] = {
      {"a plain point: its marker", 0, 0, 0, 6, 1, 0},
      {"a point with a direction: its arrow", 1, 0, 0, 6, 0, 1},
      {"message 116 without a direction: nothing", 0, 0, 0, 116, 0, 0},
      {"message 116 with a direction: its arrow", 1, 0, 0, 116, 0, 1},
      {"an external point: a plain marker", 1, 1, 0, 117, 1, 0},
      {"a blanked external point: nothing", 0, 1, 1, 6, 0, 0},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Point(c.dirKind, c.external, c.blank);
    // Cleared after the point is made, so the counts cover this case's message alone.
    GlRecClear();
    EXPECT_EQ(Draw(h, c.method), 0) << c.what;
    EXPECT_EQ(GlRecCountOf("entry.marker"), c.markers) << c.what;
    EXPECT_EQ(GlRecCountOf("entry.arrow"), c.arrows) << c.what;
  }
}

TEST_F(Pnt3DispTest, MarkerSwitchOffDrawsNoMarker) {
  JsObjHandle plain = Point(0, 0);
  JsObjHandle arrow = Point(1, 0);
  // Both points are made while the switch is on, so what counts is its state at drawing time, not
  // at creation.
  CdPnt3SetDispMarker(0);
  EXPECT_EQ(Draw(plain, 6), 0);
  EXPECT_EQ(Draw(arrow, 6), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 0);
  // An external point is a plain marker whatever the switch.
  JsObjHandle ext = Point(0, 1);
  EXPECT_EQ(Draw(ext, 6), 0);
  // Nothing was cleared since the first draw, so this is a running total: 0 from the two points
  // before and 1 from the external one.
  EXPECT_EQ(GlRecCountOf("entry.marker"), 1);
}

TEST_F(Pnt3DispTest, HiddenPointIsNotDrawn) {
  JsObjHandle h = Point(0, 0);
  // Point() stores 0 here; 255 hides the point. The message still answers 0, because skipping a
  // hidden point is not an error.
  P(h)->at.last = 255;
  EXPECT_EQ(Draw(h, 6), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
}

TEST_F(Pnt3DispTest, Message114DrawsOnlyTheReferencedEntity) {
  JsObjHandle h = Point(0, 0);
  // No render mode in force and no highlight flag: the pass succeeds
  // without an error and draws no marker.
  JkErrTestClear();
  EXPECT_EQ(Draw(h, 114), 0);
  EXPECT_FALSE(Logged(kDbErrNoService));
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  // An external point draws nothing in this pass.
  JsObjHandle ext = Point(0, 1);
  EXPECT_EQ(Draw(ext, 114), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
}

TEST_F(Pnt3DispTest, PickOfAPointThatIsNotExternalAnswersOneWithoutCallback) {
  struct Case {
    const char* what;
    uint8_t external;
    uint8_t wantPnt;
    int answer, calls;
  };
  const Case cases[] = {
      {"not external", 0, 1, 1, 0},
      {"external, the context asks for the point", 1, 1, 7, 1},
      {"external, the context does not ask", 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Point(0, c.external);
    DiTestReset();
    YeDispPubVars::get(nullptr)->pickMode = 8;
    DiTestAnswers()->pickHitCall = 1;
    JsPickRec rec{};
    rec.test = PickAnswer;
    rec.ftrDepth = -1;
    rec.wantPnt = c.wantPnt;
    JsObjMsg m;
    JsObjMsgInit(&m, 25);
    m.arg1 = reinterpret_cast<uintptr_t>(&rec);
    gPickCalls = 0;
    // The callback runs for an external point whose record has wantPnt set, and its 7 becomes the
    // answer. An external point without wantPnt answers 0, and a point that is not external
    // answers 1 by itself.
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), c.answer) << c.what;
    EXPECT_EQ(gPickCalls, c.calls) << c.what;
    EXPECT_EQ(rec.path.count, 0) << c.what;
    if (c.calls) {
      EXPECT_EQ(rec.pnt[0], 1.0) << c.what;
      EXPECT_EQ(rec.pntSet, 1) << c.what;
    }
  }
  // No hit: 0.
  JsObjHandle h = Point(0, 0);
  DiTestReset();
  YeDispPubVars::get(nullptr)->pickMode = 8;
  JsPickRec rec{};
  rec.test = PickAnswer;
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 1);
}

TEST_F(Pnt3DispTest, SnapTakesThePosition) {
  JsObjHandle h = Point(0, 0);
  for (uint32_t method : {28u, 90u, 92u, 102u}) {
    JsPickRec rec{};
    rec.path.count = 3;
    // Preset to 5 so that the 0 expected below proves the handler wrote the field.
    rec.snap[0] = 5.0f;
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(&rec);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0) << method;
    EXPECT_EQ(rec.pnt[0], 1.0) << method;
    EXPECT_EQ(rec.pnt[1], 2.0) << method;
    EXPECT_EQ(rec.pnt[2], 3.0) << method;
    EXPECT_EQ(rec.snap[0], 0.0f) << method;
    EXPECT_EQ(rec.snap[1], 3.0f) << method;
  }
}

}  // namespace
}  // namespace pnt3_test
