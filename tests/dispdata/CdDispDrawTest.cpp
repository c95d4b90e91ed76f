// What the display-data objects hand the display when they are drawn one
// by one: a face's strips in the shaded pass and its shaded edges, an
// edge's invalidations, a shape's transform and name.
#include <vector>

#include "DispDataFixture.h"
#include "access/CdObjAttr.h"
#include "disp/DispGlobals.h"
#include "display/CdDispMode.h"
#include "om/OmArray.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

class DispDraw : public DispDataTest {
 protected:
  int Draw(int idx, int method) { return Send(idx, method, nullptr, nullptr); }
};

TEST_F(DispDraw, TheShadedPassDrawsTheStripsOnce) {
  const int f = Face({1, 2, 4, 0, 1, 3, 2});
  pv->drawPhase = pv->drawContext = 1;
  ASSERT_EQ(Draw(f, kOmMethodDispFaces), 0);
  const int at = GlRecFindLast("entry.trip");
  ASSERT_NE(at, kGlRecNone);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(e.ints[0], Bin()->id);
  EXPECT_EQ(e.ints[1], f);
  EXPECT_EQ(e.ints[4], 1);  // one strip
  EXPECT_EQ(e.ints[5], 4);  // four vertices
  EXPECT_EQ(GlRecCountOf("entry.faceAt"), 1);
  // Other phases and contexts draw no strips; a blanked face nothing.
  GlRecClear();
  pv->drawContext = 2;
  EXPECT_EQ(Draw(f, kOmMethodDispFaces), 0);
  pv->drawContext = 1;
  RecOf<JsCdDispFace>(f)->wire.last = 255;
  EXPECT_EQ(Draw(f, kOmMethodDispFaces), 0);
  EXPECT_EQ(GlRecCountOf("entry.trip"), 0);
}

TEST_F(DispDraw, ShadedEdgesAreDrawnInTheFacetEdgeModeAndTheModeComesBack) {
  const int f = Face({1, 2, 4, 0, 1, 3, 2});
  pv->drawPhase = 2;
  EXPECT_EQ(Draw(f, kOmMethodDispEdges), 0);
  EXPECT_EQ(GlRecCountOf("entry.trip"), 0);  // no switch asks for them
  const int mode = CdDispModeGet();
  pv->edgeSwitch = 1;
  EXPECT_EQ(Draw(f, kOmMethodDispEdges), 0);
  EXPECT_EQ(GlRecCountOf("entry.trip"), 1);
  EXPECT_EQ(CdDispModeGet(), mode);
}

TEST_F(DispDraw, ShapeTransformAsksForNewBuffers) {
  const int s = Shape();
  ASSERT_EQ(Join(s, Face({1, 2, 3, 0, 1, 2})), 0);
  JgInClearVBO = 0;
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1;
  m.m[0][3] = 3;
  ASSERT_EQ(Send(s, kOmMethodXform, &m, nullptr), 0);
  EXPECT_EQ(JgInClearVBO, 1);
  EXPECT_EQ(RecOf<JsCdDispFace>(RecOf<JsCdDispShape>(s)->faceGrp)->box[0], 3);
  JgInClearVBO = 0;
}

TEST_F(DispDraw, ShapeNameWithItsClassAndANewName) {
  const int s = Shape("hull");
  JsOmName out{};
  ASSERT_EQ(Send(s, kOmMethodName, nullptr, &out), 0);
  const std::string name = OmNameGet(&out);
  EXPECT_EQ(name.rfind("hull(", 0), 0u);
  EXPECT_EQ(name.back(), ')');
  ASSERT_EQ(Send(s, kOmMethodName, "keel", nullptr), 0);
  EXPECT_STREQ(OmNameGet(&RecOf<JsCdDispShape>(s)->name), "keel");
}

// Message 101 by its operation: the edge's polyline marked for a rebuild,
// cleared, deleted, or emptied.
TEST_F(DispDraw, EdgeInvalidationByOperation) {
  int src = -1;
  ASSERT_EQ(CdDispTextureCreate(0, 0, 0, 0, 0, &src), 0);
  const JsWireAt w{1, 0, 1, 0};
  JsObjHandle o{src, nullptr, 0};
  struct {
    int op;
    int pline;  // the polyline field after
    bool kept;  // the old polyline object still there
  } cases[] = {{-2, -478, true}, {-6, -478, false}};
  for (const auto& c : cases) {
    int e = -1;
    ASSERT_EQ(CdDispEdgeCreate(&o, &w, &e), 0);
    const int pl = RecOf<JsCdDispEdge>(e)->pline;
    const int32_t op = c.op;
    EXPECT_EQ(Send(e, kOmMethodZeroDisp, &op, nullptr), 0) << c.op;
    EXPECT_EQ(RecOf<JsCdDispEdge>(e)->pline, c.pline) << c.op;
    EXPECT_EQ(Head(pl) != nullptr, c.kept) << c.op;
  }
  int e = -1;
  ASSERT_EQ(CdDispEdgeCreate(&o, &w, &e), 0);
  const int pl = RecOf<JsCdDispEdge>(e)->pline;
  const int32_t rebuild = -1;
  EXPECT_EQ(Send(e, kOmMethodZeroDisp, &rebuild, nullptr), 0);
  EXPECT_EQ(Head(e)->procIdx, -9456790);
  EXPECT_EQ(Head(pl)->procIdx, -9456791);
  // An edge without a source is left alone.
  const float stream[3] = {1, 11, 0};
  JsObjHandle p{AddRaw(kCdClsPntStream3, stream, sizeof stream), nullptr, 0};
  ASSERT_EQ(CdDispEdgeCreate(&p, &w, &e), 0);
  EXPECT_EQ(Send(e, kOmMethodZeroDisp, &rebuild, nullptr), 0);
  EXPECT_EQ(Head(e)->procIdx, 0);
  EXPECT_EQ(RecOf<JsCdDispEdge>(e)->pline, p.idx);
}

TEST_F(DispDraw, AnEdgeOfNoObjectIsRefused) {
  JsObjHandle none{4242, nullptr, 0};
  const JsWireAt w{1, 0, 1, 0};
  int e = 5;
  EXPECT_EQ(CdDispEdgeCreate(&none, &w, &e), 1);
  EXPECT_EQ(e, -1);
  EXPECT_EQ(CountOfClass(kCdClsDispEdge), 0);
}

}  // namespace
