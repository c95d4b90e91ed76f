// The message handlers of the Cop3 object: drawing by output mode and pen,
// the dump and its line limit, key points, the box, the transform and the
// vertex-buffer set.
#include <cmath>
#include <string>
#include <vector>

#include "DumpText.h"
#include "Cop3Fixture.h"
#include "curve/CdCop3.h"
#include "curve/CdCop3Msg.h"
#include "common/DbCallbacks.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "gl/GlRec.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"

namespace {

using Vals = Cop3Vals;

// Stream joins the items behind a leading item count, so the first kind stands at index 1. One
// line gives 1 + 7 values: the count, kind 2 and two points.
constexpr auto Stream = Cop3Stream;
constexpr auto Line = Cop3Line;
// The six values after the count are the stored box, low corner then high corner. Its x reaches n
// although the last point lies at n - 1, so a box taken from these values differs from one
// computed over the points.
Vals Pline(int n) {
  Vals v{3, static_cast<float>(n), 0, 0, 0, static_cast<float>(n), 0, 0};
  for (int k = 0; k < n; ++k) v.insert(v.end(), {static_cast<float>(k), 0, 0});
  return v;
}
// After the kind come three axes, the centre and the radius, so counted from the kind the centre
// starts at 10 and the radius is at 13.
Vals Circle(float cx, float cy, float r) { return {5, 1, 0, 0, 0, 1, 0, 0, 0, 1, cx, cy, 0, r}; }

// Sends messages to a made object and reads back what was drawn or written. The highlight and pen
// attributes are globals, so they are saved before a test and put back before the base fixture is
// torn down.
class Cop3MsgTest : public Cop3Fixture {
 protected:
  void SetUp() override {
    Cop3Fixture::SetUp();
    DiTestReset();
    savedHi_ = JgCdHiAt[0];
    savedPen_ = JgActiveWireAt;
    JgActiveWireAt = DiWireAttr{0, {1, 2, 3}, 0, 1};
    JgCdHiAt[0] = DiWireAttr{};
  }
  void TearDown() override {
    JgCdHiAt[0] = savedHi_;
    JgActiveWireAt = savedPen_;
    Cop3Fixture::TearDown();
  }
  // Dispatches by object index, as the document itself would. The arguments are plain integers, so
  // callers pass addresses cast to uintptr_t and the handlers write their answers through them.
  int Send(JsObjHandle h, int method, uintptr_t a1 = 0, uintptr_t a2 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = a1;
    m.arg2 = a2;
    return OmDocObjMsgIdx(doc, bin, h.idx, &m);
  }
  // The items a vertex-buffer set holds (-1 when it cannot be read).
  static int Added(int set) {
    DiVboInfo info{};
    return DiTestVboInfo("Set", "", set, &info) == 0 ? info.added : -1;
  }
  DiWireAttr savedHi_{}, savedPen_{};
};

TEST_F(Cop3MsgTest, WhileHighlightingARgbItemIsSteppedOverAndTheLineTakesTheActivePen) {
  JgCdHiAt[0].flag = 1;
  JsObjHandle h = Make(Stream({{14, 200, 100, 50}, Line(0, 0, 0, 1, 0, 0)}));
  ASSERT_EQ(Send(h, kOmMethodDisp), 0);
  const int at = GlRecFind("entry.line", 0);
  ASSERT_GE(at, 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(GlRecCountOf("entry.wireAt"), 0);
  // Without the highlight the item's colour is handed on first.
  JgCdHiAt[0].flag = 0;
  // Emptied so that the search below sees the second draw alone.
  GlRecClear();
  ASSERT_EQ(Send(h, kOmMethodDisp), 0);
  const int w = GlRecFind("entry.wireAt", 0);
  ASSERT_GE(w, 0);
  ASSERT_EQ(GlRecGet(w, &e), 0);
  EXPECT_EQ(e.ints[1], 200);
  EXPECT_EQ(e.ints[2], 100);
  EXPECT_EQ(e.ints[3], 50);
}

TEST_F(Cop3MsgTest, Message116DrawsOnlyInOutputModeThree) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0)}));
  // In phase 2 the mode message still answers 0 but records nothing at all, while the ordinary
  // display message draws its line in the same phase.
  YeDispPubVars::get(nullptr)->drawPhase = 2;
  EXPECT_EQ(Send(h, kOmMethodDispMode), 0);
  EXPECT_EQ(GlRecCount(), 0);
  EXPECT_EQ(Send(h, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 1);
}

TEST_F(Cop3MsgTest, ADumpStopsAfter121PointLinesWithThreeDots) {
  // The 200 points pass the limit on their own, so the line item behind them shows whether the
  // dump really ends there.
  JsObjHandle h = Make(Stream({Pline(200), Line(0, 0, 0, 1, 1, 1)}));
  const std::string text = Printed([&](JsObjMsg* m) { Send(h, kOmMethodDump, reinterpret_cast<uintptr_t>(m->arg1)); });
  int points = 0, dots = 0;
  size_t at = 0;
  // The text is examined from the first newline on, so the very first line is not counted. A last
  // line without a newline runs to the end of the text.
  while ((at = text.find('\n', at)) != std::string::npos) {
    ++at;
    const size_t next = text.find('\n', at);
    const std::string line = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (line.find("   (") == 0) ++points;
    if (line == "     .") ++dots;
  }
  EXPECT_EQ(points, 121);
  EXPECT_EQ(dots, 3);
  EXPECT_EQ(text.find("(1,1,1)"), std::string::npos);  // no further item
}

TEST_F(Cop3MsgTest, KeyPointsAreNumberedOverTheItems) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 4, 5, 6)}));
  struct Case {
    int number;
    int answer;  // the number afterwards
    double x;
  };
  // The line's ends have the numbers 0 and 1. Number 2 is past them, so the answer is -1 and the
  // point keeps its preset 9.
  const Case cases[] = {{0, 0, 0.0}, {1, 1, 4.0}, {2, -1, 9.0}};
  for (const Case& c : cases) {
    int number = c.number;
    double p[3] = {9, 9, 9};
    ASSERT_EQ(Send(h, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&number), reinterpret_cast<uintptr_t>(p)), 0);
    EXPECT_EQ(number, c.answer) << c.number;
    EXPECT_EQ(p[0], c.x) << c.number;
  }
  // A circle takes a number but gives no point.
  JsObjHandle mixed = Make(Stream({Circle(0, 0, 1), Line(0, 0, 0, 4, 5, 6)}));
  int number = 0;
  double p[3] = {9, 9, 9};
  ASSERT_EQ(Send(mixed, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&number), reinterpret_cast<uintptr_t>(p)), 0);
  EXPECT_EQ(number, -1);
  // The circle uses up number 0, so the line's ends become 1 and 2, and number 2 gives (4, 5, 6).
  number = 2;
  ASSERT_EQ(Send(mixed, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&number), reinterpret_cast<uintptr_t>(p)), 0);
  EXPECT_EQ(p[1], 5.0);
}

TEST_F(Cop3MsgTest, ATransformedCircleKeepsItsPlaceAndScalesItsRadius) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 0, 0), Circle(1, 2, 3)}));
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 2.0;
  ASSERT_EQ(Send(h, kOmMethodXform, reinterpret_cast<uintptr_t>(&m)), 0);
  const Vals v = Values(h);
  // The count is at 0, the line at 1 to 7 and the circle at 8 to 21, which is where the offsets
  // below come from.
  ASSERT_EQ(v.size(), 1u + 7u + 14u);
  EXPECT_EQ(v[8], 5.0f);       // the circle is still the second item
  EXPECT_EQ(v[8 + 10], 2.0f);  // its centre moved
  EXPECT_EQ(v[8 + 11], 4.0f);
  EXPECT_EQ(v[8 + 13], 6.0f);  // radius 3 doubled
  EXPECT_EQ(v[8 + 1], 1.0f);   // the x axis stays a unit vector
  EXPECT_EQ(v[5], 2.0f);       // the line's end moved
}

TEST_F(Cop3MsgTest, AStreamNotWellFormedIsNotTransformed) {
  const Vals bad = {2, 2, 0, 0, 0, 1, 0, 0};  // two items, one there
  JsObjHandle h = Make(bad);
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 2.0;
  EXPECT_EQ(Send(h, kOmMethodXform, reinterpret_cast<uintptr_t>(&m)), 1);
  EXPECT_EQ(Values(h), bad);
}

TEST_F(Cop3MsgTest, TheBoxHoldsLinesCirclesAndStoredPolylineBoxes) {
  JsObjHandle h = Make(Stream({Line(0, 0, 0, 1, 2, 3), Circle(10, 0, 1), Pline(3)}));
  // The message's box goes low, high for x, then y, then z, unlike the box in the stream. It
  // starts inverted so that whatever is added first sets both ends.
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  ASSERT_EQ(Send(h, kOmMethodBox, reinterpret_cast<uintptr_t>(box)), 0);
  EXPECT_EQ(box[0], 0.0);
  // The circle reaches x = 10 + 1 and y = -1. The highest y and z come from the line's end, and
  // the polyline's box, x 0 to 3, lies within the rest.
  EXPECT_NEAR(box[1], 11.0, 1e-6);
  EXPECT_NEAR(box[2], -1.0, 1e-6);
  EXPECT_EQ(box[3], 2.0);
  EXPECT_EQ(box[5], 3.0);
}

TEST_F(Cop3MsgTest, TheVertexBufferSetTakesLinesPolylineSegmentsAndMarkedPoints) {
  struct Case {
    const char* what;
    Vals stream;
    int added;
  };
  // The line adds one entry and the three polyline points two segments, 3 in all. The marked set
  // adds one entry per point.
  const Case cases[] = {
      {"a line and a polyline of three points", Stream({Line(0, 0, 0, 1, 0, 0), Pline(3)}), 3},
      // Colour index 1, marker kind 4, size 3, the box, then the points.
      {"a marked set of two points", Stream({{25, 2, 1, 4, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0}}), 2},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Make(c.stream);
    int set = diVBOSet_New();
    ASSERT_GT(set, 0) << c.what;
    ASSERT_EQ(Send(h, kOmMethodVboAdd, reinterpret_cast<uintptr_t>(&set)), 0) << c.what;
    EXPECT_EQ(Added(set), c.added) << c.what;
    // A negative set id adds nothing.
    int none = -1;
    EXPECT_EQ(Send(h, kOmMethodVboAdd, reinterpret_cast<uintptr_t>(&none)), 0) << c.what;
    EXPECT_EQ(Added(set), c.added) << c.what;
  }
}

}  // namespace
