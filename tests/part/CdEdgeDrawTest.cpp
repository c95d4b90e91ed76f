// The edge's draw messages 6 and 117, its shaded-edge vertex buffers
// (message 118) and its pick traversal (message 25).
#include <memory>
#include <string>

#include "EdgeDispFixture.h"
#include "common/DbMsg.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "gl/GlRec.h"
#include "om/OmName.h"
#include "part/CdShellOps.h"
#include "pick/CdPickRec.h"

namespace {

// What the display data's and shading data's handlers saw.
struct Handled {
  std::vector<int> drawn;   // objects that got a draw message
  std::vector<int> picked;  // display objects that got the pick message
  // The status PickDisp returns, by which a test chooses how the edge's pick goes on.
  int pickAnswer = 0;
  std::vector<int> offered;  // objects handed to the pick callback
  std::vector<int> depth;    // the pick path's depth at each
};
// The handlers are plain functions without a user argument, so they reach the running test through
// this pointer. It is valid only between SetUp and TearDown.
Handled* gHandled = nullptr;

int DrawDisp(JsObjHandle* h, JsObjMsg*) {
  gHandled->drawn.push_back(h->idx);
  return 0;
}
int PickDisp(JsObjHandle* h, JsObjMsg*) {
  gHandled->picked.push_back(h->idx);
  return gHandled->pickAnswer;
}
JsPickRec* gRec = nullptr;
int Offered(JsObjHandle* h, void*) {
  gHandled->offered.push_back(h->idx);
  // The depth is taken during the offer because the path is unwound again before the pick returns.
  gHandled->depth.push_back(gRec->path.count);
  return 0;
}

// Puts recording handlers in place of the polyline's and shading data's own, so a test sees which
// object the edge passed a message to. It also owns the pick record and swaps three entries of the
// global colour table for the length of a test.
class EdgeDraw : public EdgeDispTest {
 protected:
  void SetUp() override {
    EdgeDispTest::SetUp();
    gHandled = &handled;
    for (int cls : {kCdClsPntStream3, kCdClsShadeData}) {
      OmMethodSet(cls, kOmMethodDisp, DrawDisp);
      OmMethodSet(cls, kOmMethodDispEdges, DrawDisp);
    }
    OmMethodSet(kCdClsPntStream3, kOmMethodPick, PickDisp);
    for (int k : {5, 6, 12}) savedColors[k] = JgColorEnv.color[k];
    // Each entry has its own values, ten times its index plus 0, 1 and 2, so a colour taken from
    // the wrong index shows up.
    JgColorEnv.color[5] = DiColor{50, 51, 52};
    JgColorEnv.color[6] = DiColor{60, 61, 62};
    JgColorEnv.color[12] = DiColor{120, 121, 122};
    rec = std::make_unique<JsPickRec>();
    // One byte per class number; a pick test sets the bytes of the classes the filter should
    // accept.
    tables[2] = pickable;
    rec->classTables = tables;
    rec->test = Offered;
    rec->ftrDepth = -1;
    gRec = rec.get();
  }
  void TearDown() override {
    for (int k : {5, 6, 12}) JgColorEnv.color[k] = savedColors[k];
    gHandled = nullptr;
    gRec = nullptr;
    EdgeDispTest::TearDown();
  }
  int Draw(int e, uint32_t m = kOmMethodDisp) { return Send(e, m); }
  int Pick(int e) { return Send(e, kOmMethodPick, rec.get()); }
  int VboAdd(int e) { return Send(e, kOmMethodVboAdd, &request); }
  static bool Same(const DiWireAttr& a, const DiColor& c, int style, int width) {
    return a.rgb[0] == c.r && a.rgb[1] == c.g && a.rgb[2] == c.b && a.style == style && a.width == width;
  }

  Handled handled;
  DiColor savedColors[13] = {};
  std::unique_ptr<JsPickRec> rec;
  uint8_t pickable[512] = {};
  uint8_t* tables[3] = {nullptr, nullptr, nullptr};
  // Its address goes along with the vertex buffer message. The shaded tests store the number of a
  // new buffer set in it.
  int request = 0;
};

// Drawing.

TEST_F(EdgeDraw, AHiddenEdgeIsNotDrawn) {
  Install();
  Render(kCdRndrWire);
  for (const uint8_t state : {255, 254}) {
    const EdgeBody b = Make();
    E(b.e)->wire.last = state;
    EXPECT_EQ(Draw(b.e), 0);
    EXPECT_TRUE(seen.wires.empty()) << int(state);
    EXPECT_TRUE(handled.drawn.empty()) << int(state);
  }
}

TEST_F(EdgeDraw, AnOpenEdgeInRenderModeOneTakesTheOpenEdgeLook) {
  Install();
  Render(kCdRndrWire);
  struct Case {
    int coedges, openDisp, openColor;
    JsWireAt want;
  };
  // The open look needs both a single coedge and the switch. It then gives line type 3 and the
  // open colour 5, but an open colour of 0 keeps the edge's own colour 6 while the line type still
  // changes.
  for (const Case c : {Case{1, 1, 5, {5, 3, 2, 0}}, Case{2, 1, 5, {6, 1, 2, 0}}, Case{1, 0, 5, {6, 1, 2, 0}},
                       Case{1, 1, 0, {6, 3, 2, 0}}}) {
    const EdgeBody b = Make(c.coedges);
    JgCdOpenEdgeDisp = c.openDisp;
    JgCdOpenColor = c.openColor;
    JgCdOpenType = 3;
    seen.wires.clear();
    seen.wireLayers.clear();
    ASSERT_EQ(Draw(b.e), 0);
    ASSERT_EQ(seen.wires.size(), 1u);
    const JsWireAt& w = seen.wires[0];
    EXPECT_EQ(w.color, c.want.color) << c.coedges << c.openDisp << c.openColor;
    EXPECT_EQ(w.lineType, c.want.lineType) << c.coedges << c.openDisp << c.openColor;
    EXPECT_EQ(w.width, c.want.width);
    EXPECT_EQ(seen.wireLayers[0], 3);
  }
}

TEST_F(EdgeDraw, WithoutItsBufferTheEdgeIsDrawnFromItsRefreshedPolyline) {
  Install();
  Render(kCdRndrWire);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  struct Case {
    int vbo, print, output;
    bool direct;  // drawn through the display data, else a new buffer
  };
  // A buffer is made only with buffers on, no print active and an output mode that is not direct.
  // Any one of the three sends the edge through its display object instead; the polyline is
  // refreshed either way.
  for (const Case c :
       {Case{0, 0, 0, true}, Case{1, 1, 0, true}, Case{1, 0, kCdEdgeDispOutDirect, true}, Case{1, 0, 0, false}}) {
    const EdgeBody b = Make();
    JgVBODisp = c.vbo;
    JgPrintActive = c.print;
    pv->outputMode = c.output;
    handled.drawn.clear();
    seen.vboCreated.clear();
    ASSERT_EQ(Draw(b.e), 0);
    const int disp = E(b.e)->disp;
    EXPECT_EQ(Words(disp), LineList());
    EXPECT_EQ(handled.drawn, c.direct ? std::vector<int>{disp} : std::vector<int>{}) << c.vbo << c.print << c.output;
    EXPECT_EQ(seen.vboCreated, c.direct ? std::vector<int>{} : std::vector<int>{disp}) << c.vbo << c.print << c.output;
  }
  // The output mode is in the shared record, so it is put back for later tests.
  pv->outputMode = 0;
}

TEST_F(EdgeDraw, AnEdgeWithItsBufferIsDrawnFromIt) {
  Install();
  Render(kCdRndrWire);
  const EdgeBody b = Make();
  const char* name = OmNameGet(bin, b.e);
  const float xyz[6] = {1, 2, 0, 4, 2, 0};
  // The buffer is stored under the edge's name, and it must exist before the draw for the edge to
  // be found there.
  ASSERT_EQ(diVBOEdge_Create(name ? name : "", 0, 2, xyz), 0);
  ASSERT_EQ(Draw(b.e), 0);
  // The placeholder is still in place, which shows that a draw from the buffer does not build the
  // polyline at all.
  EXPECT_EQ(Head(E(b.e)->disp)->classId, kCdClsNullDisp);
  EXPECT_TRUE(handled.drawn.empty());
  EXPECT_EQ(seen.wires.size(), 1u);
}

TEST_F(EdgeDraw, TheToleranceAndHighlightLevelComeBack) {
  Install();
  Render(kCdRndrWire);
  // A factor other than 1 is needed here: with 1, a tolerance left scaled after the draw would
  // look the same as one restored.
  JgVBOPartEdgeTolFac = 4.0;
  JgCdActHighLightLvl = 2;
  const EdgeBody b = Make();
  ASSERT_EQ(Draw(b.e, kOmMethodDispEdges), 0);
  EXPECT_EQ(JgTolCrvDsp, 2.5);
  EXPECT_EQ(JgCdActHighLightLvl, 2);
}

TEST_F(EdgeDraw, ShadedModesDrawThroughTheFirstFacesShadingData) {
  Install();
  Render(kCdRndrShade);
  // Unless shaded edges are forced, the display face attribute comes from
  // the first face, whose shading data draws the edge.
  struct Case {
    int shadeEdges, shEdgColor, override;
    int wantColor;
    bool faceAt;
  };
  // With shaded edges on, the edge takes colour 12, or its own 6 when that setting is 0, and no
  // face attribute is sent. The last row has them off and needs the override, since the skip test
  // would otherwise drop the edge in render 2.
  for (const Case c : {Case{1, 12, 0, 12, false}, Case{1, 0, 0, 6, false}, Case{0, 12, 1, 6, true}}) {
    const EdgeBody b = Make();
    // The two faces get different front colours, so 10, 11, 12 below can only have come from the
    // first.
    for (int k = 0; k < 3; ++k) {
      Rec<JsCdFace>(b.f[0])->surf_at.front[k] = static_cast<uint8_t>(10 + k);
      Rec<JsCdFace>(b.f[1])->surf_at.front[k] = static_cast<uint8_t>(40 + k);
    }
    JgShadeEdgeDisp = c.shadeEdges;
    JgShEdgColor = c.shEdgColor;
    JgCdEdgeDispOverride = c.override;
    seen.wires.clear();
    seen.faceAts.clear();
    handled.drawn.clear();
    ASSERT_EQ(Draw(b.e), 0);
    ASSERT_EQ(seen.wires.size(), 1u);
    EXPECT_EQ(seen.wires[0].color, c.wantColor) << c.shadeEdges << c.shEdgColor << c.override;
    ASSERT_EQ(seen.faceAts.size(), c.faceAt ? 1u : 0u) << c.shadeEdges << c.shEdgColor << c.override;
    if (c.faceAt) {
      const uint8_t* front = seen.faceAts[0].bytes + 13;  // the front colour of the display face attribute
      EXPECT_EQ(std::vector<int>(front, front + 3), (std::vector<int>{10, 11, 12}));
    }
    // The shading data of the first side alone gets the message; neither the second side nor the
    // polyline is drawn.
    EXPECT_EQ(handled.drawn, std::vector<int>{E(b.e)->shade[0]});
    EXPECT_EQ(Head(E(b.e)->shade[0])->classId, kCdClsShadeData);
  }
}

TEST_F(EdgeDraw, AnEdgeTheShadingEchoSkipsIsNotDrawn) {
  const EdgeBody b = Make();
  EchoSkips(b.e);
  EXPECT_EQ(Draw(b.e), 0);  // the skip test skips
  EXPECT_TRUE(seen.wires.empty());
}

// The shaded-edge vertex buffers.

TEST_F(EdgeDraw, RenderModeOneAddsThePolylineInTheEdgesColour) {
  Install();
  Render(kCdRndrWire);
  struct Case {
    int coedges, openDisp;
    int colour, style, width;
  };
  // Only the last row meets both conditions, one coedge and the switch on, and so takes the open
  // colour, type and size. One coedge with the switch off keeps the edge's own look.
  for (const Case c : {Case{2, 0, 6, 1, 2}, Case{1, 0, 6, 1, 2}, Case{1, 1, 5, 3, 4}}) {
    const EdgeBody b = Make(c.coedges);
    JgCdOpenEdgeDisp = c.openDisp;
    JgCdOpenColor = 5;
    JgCdOpenType = 3;
    JgCdOpenSize = 4;
    seen.vboAdds.clear();
    ASSERT_EQ(VboAdd(b.e), 0);
    ASSERT_EQ(seen.vboAdds.size(), 1u);
    EXPECT_EQ(seen.vboAdds[0].obj, E(b.e)->disp);
    EXPECT_EQ(Head(E(b.e)->disp)->classId, kCdClsPntStream3);
    EXPECT_TRUE(Same(seen.vboAdds[0].at, JgColorEnv.color[c.colour], c.style, c.width)) << c.coedges << c.openDisp;
    EXPECT_EQ(seen.vboAdds[0].req, &request);
  }
  // Left at the mode for all edges, later refreshes would also take in edges outside the view.
  EXPECT_EQ(YeDispPubVars::get(nullptr)->entityDrawMode, 0);
}

TEST_F(EdgeDraw, TheShadingEchoCanHoldTheEdgeBack) {
  Install();
  Render(kCdRndrWire);
  const EdgeBody b = Make();
  JsObjHandle h = H(b.e);
  // The shading data is made first because the echo is asked about that object here, not about the
  // edge, so its index is needed for the skip set.
  const int shd = CdEdgeShdData(&h, -1);
  ASSERT_GE(shd, 1);
  EchoSkips(shd);
  ASSERT_EQ(VboAdd(b.e), 0);
  EXPECT_TRUE(seen.vboAdds.empty());
  ASSERT_EQ(CdShdEchoSkipReplace(nullptr, 0), 0);
  ASSERT_EQ(VboAdd(b.e), 0);
  EXPECT_EQ(seen.vboAdds.size(), 1u);
}

TEST_F(EdgeDraw, ShadedModesAddTheShadedEdges) {
  Install();
  Render(kCdRndrShade);
  struct Case {
    int coedges, openDisp, shEdgColor;
    int colour;
    double originX;  // the frame fitted to the point buffer: 101 without the edge's curve, 51.75 with its two points
  };
  // An open edge with the switch on takes the open colour 5 ahead of the shaded-edge colour, and
  // only then do the curve's points join the seeded buffer. The others take the shaded-edge
  // colour, or the edge's own 6 if that is 0. The origin 51.75 is halfway between 101 and 2.5, the
  // middle of the curve's x values 1 and 4.
  for (const Case& c :
       {Case{2, 0, 12, 12, 101}, Case{2, 0, 0, 6, 101}, Case{1, 1, 12, 5, 51.75}, Case{1, 0, 12, 12, 101}}) {
    const EdgeBody b = Make(c.coedges);
    WithFacets(b);
    JgCdOpenEdgeDisp = c.openDisp;
    JgCdOpenColor = 5;
    JgShEdgColor = c.shEdgColor;
    request = diVBOSet_New();
    // The buffer is seeded and the record of GL calls cleared right before the message, so that
    // the fit and the counts below reflect this one call.
    SeedPointBuffer();
    GlRecClear();
    ASSERT_EQ(VboAdd(b.e), 0);
    EXPECT_DOUBLE_EQ(FittedOriginX(), c.originX) << c.coedges << c.openDisp << c.shEdgColor;
    // The first face's shading data, keyed by the face, in the colour asked.
    ASSERT_EQ(GlRecCountOf("diVBOSet_AddShEdge"), 1) << c.coedges << c.openDisp << c.shEdgColor;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("diVBOSet_AddShEdge", 0), &e), 0);
    const DiColor& want = JgColorEnv.color[c.colour];
    // The colour is packed into one integer with red highest: entry 12 with 120, 121, 122 gives
    // 0x78797A.
    EXPECT_EQ(std::vector<int>(e.ints, e.ints + 3),
              (std::vector<int>{request, b.f[0], (want.r << 16) | (want.g << 8) | want.b}))
        << c.coedges << c.openDisp << c.shEdgColor;
    EXPECT_EQ(ShdFace(E(b.e)->shade[0]), b.f[0]);
    EXPECT_EQ(GlRecCountOf("diVBOBrepShEdge_Add"), 0);
  }
}

TEST_F(EdgeDraw, ABrepsOwnBuildAddsToItsShadedEdgeSet) {
  Install();
  Render(kCdRndrShade);
  const EdgeBody b = Make();
  WithFacets(b);
  char key[Halvern::Tarvo::Db::kBrepVboKeyBytes];
  Halvern::Tarvo::Db::BrepVboKey(E(b.e)->brep, key);
  // The set must already exist under the brep's key, because the message below carries no request
  // and the edge has to find its target by that key.
  ASSERT_EQ(diVBOBrepShEdge_Create(key), 0);
  GlRecClear();
  ASSERT_EQ(Send(b.e, kOmMethodVboAdd), 0);
  ASSERT_EQ(GlRecCountOf("diVBOBrepShEdge_Add"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOBrepShEdge_Add", 0), &e), 0);
  EXPECT_EQ(std::string(e.text), key);
  EXPECT_EQ(e.ints[0], b.f[0]);
  EXPECT_EQ(GlRecCountOf("diVBOSet_AddShEdge"), 0);
  // A face without vertex data adds nothing.
  const EdgeBody bare = Make();
  GlRecClear();
  ASSERT_EQ(Send(bare.e, kOmMethodVboAdd), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepShEdge_Add"), 0);
}

TEST_F(EdgeDraw, EdgesNotShownAddNothing) {
  Install();
  Render(kCdRndrShade);
  struct Case {
    int type, cont;
    bool sameFace;
    uint8_t state;
    int8_t faceMode;
  };
  // Each row has one reason to be left out: a seam twice on one face, a degenerate edge, a hidden
  // state, and faces whose mode is -1.
  for (const Case c :
       {Case{1, 1, true, 0, 0}, Case{2, 0, false, 0, 0}, Case{0, 0, false, 255, 0}, Case{0, 0, false, 0, -1}}) {
    const EdgeBody b = Make(2, c.type, c.sameFace);
    E(b.e)->cont = static_cast<int8_t>(c.cont);
    E(b.e)->wire.last = c.state;
    // Both faces need the mode, since the larger one counts: a 0 on either would show the edge
    // again.
    Rec<JsCdFace>(b.f[0])->mode = c.faceMode;
    Rec<JsCdFace>(b.f[1])->mode = c.faceMode;
    // Without vertex data on the faces nothing would be added anyway, and the rows would prove
    // nothing about the edge.
    WithFacets(b);
    request = diVBOSet_New();
    GlRecClear();
    ASSERT_EQ(VboAdd(b.e), 0);
    EXPECT_EQ(GlRecCountOf("diVBOSet_AddShEdge"), 0) << c.type << c.cont << int(c.state) << int(c.faceMode);
  }
  // A seam twice on one face is added in render mode 1.
  Render(kCdRndrWire);
  const EdgeBody b = Make(2, 1, true);
  E(b.e)->cont = 1;
  ASSERT_EQ(VboAdd(b.e), 0);
  EXPECT_EQ(seen.vboAdds.size(), 1u);
}

// Picking.

TEST_F(EdgeDraw, HiddenEdgesArePickedByThePickSwitches) {
  Install();
  pickable[kCdEdgeClass] = 1;
  struct Case {
    uint8_t state;
    int pickBlanked, erefDisp;
    bool reached;
  };
  // States 255 and 253 are picked only with the blanked switch on. State 254 is picked without it,
  // but the second switch stops it, and that switch also stops 255 when blanked picking is on.
  for (const Case c : {Case{0, 0, 0, true}, Case{255, 0, 0, false}, Case{255, 1, 0, true}, Case{255, 1, 1, false},
                       Case{254, 0, 0, true}, Case{254, 0, 1, false}, Case{253, 0, 0, false}, Case{253, 1, 0, true}}) {
    const EdgeBody b = Make();
    E(b.e)->wire.last = c.state;
    JgPickBlanked = c.pickBlanked;
    JgCdErefDisp = c.erefDisp;
    handled.picked.clear();
    EXPECT_EQ(Pick(b.e), 0);
    EXPECT_EQ(handled.picked.size(), c.reached ? 1u : 0u) << int(c.state) << c.pickBlanked << c.erefDisp;
    // The path must be empty again whether or not the display object was reached.
    EXPECT_EQ(rec->path.count, 0);
  }
}

TEST_F(EdgeDraw, ADegenerateEdgeIsNotPicked) {
  Install();
  const EdgeBody b = Make();
  E(b.e)->type = 2;
  EXPECT_EQ(Pick(b.e), 0);
  EXPECT_TRUE(handled.picked.empty());
}

TEST_F(EdgeDraw, AHitAtTheNextLevelIsResolvedByTheFilter) {
  Install();
  // This answer makes the edge look for the object to offer by the class filter. An answer such as
  // 4 is handed straight back instead.
  handled.pickAnswer = 99999;
  // The face's shell is enclosed by another: the hit goes to the root one.
  CdShellClassSetup();
  int shell = -1, inner = -1;
  ASSERT_EQ(CdShellCreate(-1, &shell), 0);
  ASSERT_EQ(CdShellCreate(-1, &inner), 0);
  ASSERT_EQ(CdShellAddInner(shell, inner), 0);
  const int ftr = FaceEdgeTest::Plain(48);
  // The order must match the array of wanted indexes below, which is read with these values; kNone
  // is handled before that.
  enum Want { kEdge, kFace, kShell, kFtr, kNone };
  struct Case {
    std::vector<int> classes;
    bool point;
    Want want;
  };
  // When several classes pass, the object of class 48 wins over the edge unless a point is wanted,
  // and the face wins over the shell. If none passes, nothing is offered and the pick still
  // returns 0.
  const Case cases[] = {
      {{kCdEdgeClass}, false, kEdge},
      {{kCdEdgeClass, 48}, false, kFtr},
      {{kCdEdgeClass, 48}, true, kEdge},
      {{kCdFaceClass}, false, kFace},
      {{42}, false, kShell},
      {{48}, false, kFtr},
      {{kCdFaceClass, 42}, false, kFace},
      {{}, false, kNone},
  };
  for (const Case& c : cases) {
    const EdgeBody b = Make();
    Rec<JsCdFace>(b.f[0])->idx_ftr = ftr;
    // The face names the inner shell, yet the outer one is expected, so the pick has to climb to
    // the root.
    Rec<JsCdFace>(b.f[0])->idx_shell = inner;
    // The filter bytes outlast a row, so they are cleared before the row's classes are set.
    std::fill(std::begin(pickable), std::end(pickable), 0);
    for (int cls : c.classes) pickable[cls] = 1;
    rec->wantPnt = c.point ? 1 : 0;
    handled.offered.clear();
    handled.depth.clear();
    EXPECT_EQ(Pick(b.e), 0);
    const int want[] = {b.e, b.f[0], shell, ftr, -1};
    if (c.want == kNone) {
      EXPECT_TRUE(handled.offered.empty());
    } else {
      EXPECT_EQ(handled.offered, std::vector<int>{want[c.want]}) << c.want;
      // The edge is offered with only itself on the path; a face, shell or class 48 object is one
      // level deeper.
      EXPECT_EQ(handled.depth, std::vector<int>{c.want == kEdge ? 1 : 2}) << c.want;
    }
    EXPECT_EQ(rec->path.count, 0);
    EXPECT_EQ(rec->ftrDepth, -1);
  }
}

TEST_F(EdgeDraw, TheDisplayObjectsAnswerIsPassedOn) {
  Install();
  pickable[kCdEdgeClass] = 1;
  handled.pickAnswer = 4;
  const EdgeBody b = Make();
  EXPECT_EQ(Pick(b.e), 4);
  // The edge's class is pickable here, so an empty list shows that the answer 4 bypassed the
  // filter.
  EXPECT_TRUE(handled.offered.empty());
  JkErrTestClear();
  // A pick without a record is refused with status 1 and one logged error.
  EXPECT_EQ(Send(b.e, kOmMethodPick), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace
