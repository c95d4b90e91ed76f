// The mesh block's shaded draw and surface refinement: the shader pass
// gate, the pin and analysis shaders, a textured block's material, the mesh
// buffer of a pin-less pin block built from its levels of detail (one per
// block of a file), and the closest-point answer moved onto the levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../part/RenderModeSet.h"
#include "HierStripInput.h"
#include "MeshBlockFixture.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "dispdata/CdHierStrip.h"
#include "dispdata/CdLodStrip.h"
#include "dispdata/CdMatlShdr.h"
#include "input/JkInp.h"
#include "gl/GlRec.h"
#include "input/InData.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// A member class whose draw is counted.
constexpr int kMemberClass = 499;
int gDrawn = 0;
int Drawn(JsObjHandle*, JsObjMsg*) {
  ++gDrawn;
  GlRecAdd("member", nullptr, 0, nullptr, 0, 0, nullptr, 0, nullptr, 0);
  return 0;
}

// Eight points: a unit square at z = 0 (0 to 3) and one at x = 10..11 (4 to 7).
const std::vector<float> kSquares = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 10, 0, 0, 11, 0, 0, 10, 1, 0, 11, 1, 0};

class BlockShadeTest : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    CdHierStrip161ClassSetup();
    CdHierStripClassSetup();
    OmMethodSet(kMemberClass, kOmMethodDisp, Drawn);
    gDrawn = 0;
  }
  void TearDown() override {
    OmMethodSet(kMemberClass, kOmMethodDisp, static_cast<JfOmMethodFn>(nullptr));
    JgAsAlnColorCode = 0;
    RenderModeReset();
    MeshBlockTest::TearDown();
  }
  YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
  // A level of tolerance tol over vertex object vtx: a root over a leaf
  // with a strip of four (0 1 2 3) and, with both, a leaf of two triples
  // (4 5 6, 6 5 7).
  int Level(double tol, int vtx, bool both) {
    JsCdHierStripIn left = input.In(0, 1, 1, {4, 0, 1, 2, 3});
    JsCdHierStripIn right = input.In(10, 11, 0, {4, 5, 6, 6, 5, 7});
    JsCdHierStripIn root = input.In(0, 11, 1, {});
    root.left = &left;
    if (both) root.right = &right;
    JsObjHandle lod{-1, nullptr, 0};
    EXPECT_EQ(CdLodCreateStrip(tol, &root, vtx, &lod), 0);
    return lod.idx;
  }
  // A pin block without pin: the squares' vertex object, and a level of
  // detail over it (0.25), then one over a second square of four points (0.5).
  int PinLess(int* second = nullptr) {
    const int b = Block(kCdBlockSubPin);
    const int v1 = Vtx(kSquares), v2 = Vtx({0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1});
    AddTo(b, &JsCdBlock::idxVtx, v1);
    AddTo(b, &JsCdBlock::idxVtx, v2);
    AddTo(b, &JsCdBlock::members, Level(0.25, v1, true));
    const int l2 = Level(0.5, v2, false);
    AddTo(b, &JsCdBlock::members, l2);
    if (second) *second = v2;
    return b;
  }
  void Shaders(int geom, int state, int style) {
    Pv()->geomShaders = static_cast<uint8_t>(geom);
    Pv()->shaderState = state;
    Pv()->renderStyle = style;
  }
  // The calls of the draw log among names, in order.
  static std::vector<std::string> Calls(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (int i = 0; i < GlRecCount(); ++i) {
      GlRecEntry e{};
      GlRecGet(i, &e);
      for (const std::string& n : names)
        if (n == e.call) out.push_back(n);
    }
    return out;
  }
  std::string File() { return "#" + std::to_string(JgOmActiveVBOFile); }
  DiVboInfo Stl(int block) {
    DiVboInfo i{};
    EXPECT_EQ(DiTestVboInfo("STL", File().c_str(), block, &i), 0);
    return i;
  }

  HierStripInput input;
};

// The mesh buffer of a pin-less pin block: built from its levels on the
// first draw (every level's tolerance, the vertices of every vertex object,
// each tree's triangles offset to their vertex object and its strip words),
// then drawn as it is. Two blocks of one file keep one buffer each.
TEST_F(BlockShadeTest, MeshBufferBuiltFromTheLevelsOnce) {
  const int b = PinLess();
  Shaders(1, 1, 1);
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
  const std::vector<std::string> kinds = {"diVBOSTL_Draw", "diVBOSTL_Create", "diVBOSTL_AddTolerance",
                                          "diVBOSTL_AddTriangle"};
  EXPECT_EQ(Calls(kinds),
            (std::vector<std::string>{"diVBOSTL_Draw", "diVBOSTL_Create", "diVBOSTL_AddTolerance",
                                      "diVBOSTL_AddTriangle", "diVBOSTL_AddTriangle", "diVBOSTL_AddTriangle",
                                      "diVBOSTL_AddTriangle", "diVBOSTL_AddTolerance", "diVBOSTL_AddTriangle",
                                      "diVBOSTL_AddTriangle", "diVBOSTL_Draw"}));
  EXPECT_EQ(GlRecCountOf("diVBOSTL_AddVertex"), 12);
  // Tolerances in level order.
  GlRecEntry e{};
  GlRecGet(GlRecFind("diVBOSTL_AddTolerance", 0), &e);
  EXPECT_EQ(e.reals[0], 0.25);
  GlRecGet(GlRecFindLast("diVBOSTL_AddTolerance"), &e);
  EXPECT_EQ(e.reals[0], 0.5);
  // The second level's square lies on the second vertex object: its
  // corners come after the first object's eight.
  GlRecGet(GlRecFindLast("diVBOSTL_AddTriangle"), &e);
  ASSERT_EQ(e.nInts, 3);
  EXPECT_EQ((std::vector<int>{e.ints[0], e.ints[1], e.ints[2]}), (std::vector<int>{10, 9, 11}));
  GlRecGet(GlRecFindLast("diVBOSTL_Draw"), &e);
  EXPECT_EQ(e.status, 1);
  DiVboInfo i = Stl(b);
  EXPECT_EQ(i.created, 1);
  EXPECT_EQ(i.drawn, 1);
  // The next draw finds it.
  GlRecClear();
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(Calls(kinds), (std::vector<std::string>{"diVBOSTL_Draw"}));
  EXPECT_EQ(Stl(b).drawn, 2);
  // A second block of the file builds its own.
  const int other = PinLess();
  ASSERT_EQ(Send(other, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(Stl(other).created, 1);
  EXPECT_EQ(Stl(other).drawn, 1);
  EXPECT_EQ(Stl(b).drawn, 2);
  // The block's clean drops its buffer only.
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBlockClean(&h), 0);
  EXPECT_EQ(Stl(b).exists, 0);
  EXPECT_EQ(Stl(other).exists, 1);
}

// The mesh buffer only with geometry shaders under shader state 1 and
// render style 1; otherwise the level for the display tolerance draws,
// smooth-shaded.
TEST_F(BlockShadeTest, MeshBufferOnlyUnderGeometryShaders) {
  struct Case {
    int geom, state, style;
    bool buffer;
  };
  const Case cases[] = {{1, 1, 1, true}, {0, 1, 1, false}, {1, 0, 1, false}, {1, 3, 1, false}, {1, 1, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.geom * 100 + c.state * 10 + c.style);
    const int b = PinLess();
    Shaders(c.geom, c.state, c.style);
    GlRecClear();
    ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(GlRecCountOf("diVBOSTL_Draw"), c.buffer ? 2 : 0);
    EXPECT_EQ(Calls({"diShadeModel"}).size(), c.buffer ? 0u : 2u);
  }
}

// A buffer that cannot be built (a level's triangle names a corner beyond
// the vertex objects) fails the draw and is dropped: the next draw builds
// it again.
TEST_F(BlockShadeTest, FailedMeshBufferIsDroppedAndRebuilt) {
  const int b = Block(kCdBlockSubPin);
  const int few = Vtx({0, 0, 0, 1, 0, 0});
  AddTo(b, &JsCdBlock::idxVtx, few);
  AddTo(b, &JsCdBlock::members, Level(0.25, Vtx(kSquares), false));
  Shaders(1, 1, 1);
  EXPECT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 1);
  DiVboInfo i = Stl(b);
  EXPECT_EQ(i.exists, 0);
  EXPECT_EQ(i.created, 1);
  EXPECT_EQ(i.drawn, 0);
  EXPECT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 1);
  EXPECT_EQ(Stl(b).created, 2);
  EXPECT_EQ(Stl(b).exists, 0);
}

// Message 116 is the shader pass: answered only in shader state 3.
TEST_F(BlockShadeTest, ShaderPassOnlyInShaderState3) {
  OmMethodSet(kMemberClass, kOmMethodDispMode, Drawn);
  int32_t w = 0;
  const int b = BlockOf(kCdBlockSubTri, AddRaw(kMemberClass, &w, sizeof w));
  for (int state : {0, 1, 3}) {
    SCOPED_TRACE(state);
    Shaders(0, state, 4);
    gDrawn = 0;
    ASSERT_EQ(Send(b, kOmMethodDispMode, nullptr, nullptr), 0);
    EXPECT_EQ(gDrawn, state == 3 ? 1 : 0);
  }
  // The plain pass draws in every state.
  Shaders(0, 0, 4);
  gDrawn = 0;
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(gDrawn, 1);
  OmMethodSet(kMemberClass, kOmMethodDispMode, static_cast<JfOmMethodFn>(nullptr));
}

// A pin draws under the pin shader in shader state 1 and the analysis
// shader in render style 6 outside section modes 3 and 4; both off after.
TEST_F(BlockShadeTest, PinShaders) {
  struct Case {
    int state, style, section;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> kinds = {"diShaderOn", "diShdrAnalysisOn", "diVBOPinList_Draw", "diShaderOff"};
  const Case cases[] = {
      {0, 4, 0, {"diVBOPinList_Draw"}},
      {1, 4, 0, {"diShaderOn", "diVBOPinList_Draw", "diShaderOff"}},
      {0, 6, 0, {"diShdrAnalysisOn", "diVBOPinList_Draw", "diShaderOff"}},
      {1, 6, 3, {"diShaderOn", "diVBOPinList_Draw", "diShaderOff"}},
      {0, 6, 4, {"diVBOPinList_Draw"}},
  };
  DiTestAnswers()->boxCheck = -1;
  const int b = PinBlock();
  ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);  // the list made
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state * 100 + c.style * 10 + c.section);
    Shaders(0, c.state, c.style);
    Pv()->sectionView = static_cast<uint8_t>(c.section);
    GlRecClear();
    ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(Calls(kinds), c.calls);
    if (c.state == 1) {
      GlRecEntry e{};
      GlRecGet(GlRecFind("diShaderOn", 0), &e);
      EXPECT_EQ(e.ints[0], 24);
    }
  }
}

// A textured triangle block under shader state 1 in a shaded mode other
// than 4 and without an alignment colour draws its members with the map's
// material, then unbinds it; otherwise its members draw plainly.
TEST_F(BlockShadeTest, TexturedBlockDrawsWithItsMaterial) {
  CdMatlRegister();
  // A texture map whose image the display reads, and one whose image is
  // found nowhere.
  int tmap = -1, lost = -1;
  ASSERT_EQ(InDataCreate("CdTMap", 1, 40, &tmap), 0);
  ASSERT_EQ(JkLogStr(tmap, 2, "/maps/a.png"), 0);
  DiTestAddImage("/maps/a.png", 4, 4);
  ASSERT_EQ(InDataCreate("CdTMap", 1, 40, &lost), 0);
  ASSERT_EQ(JkLogStr(lost, 2, "/maps/gone.png"), 0);
  struct Case {
    const char* what;
    int subclass, render, state, align;
    bool readable, material;
  };
  const Case cases[] = {
      {"textured", kCdBlockSubTri, 2, 1, 0, true, true},
      {"subclass 6", kCdBlockSubTri6, 2, 1, 0, true, true},
      {"subclass 3 has no texture", kCdBlockSubTri3, 2, 1, 0, true, false},
      {"shader state 0", kCdBlockSubTri, 2, 0, 0, true, false},
      {"render mode 4", kCdBlockSubTri, 4, 1, 0, true, false},
      {"not shaded", kCdBlockSubTri, 1, 1, 0, true, false},
      {"an alignment colour", kCdBlockSubTri, 2, 1, 5, true, false},
      {"the map's image is found nowhere", kCdBlockSubTri, 2, 1, 0, false, false},
  };
  const std::vector<std::string> kinds = {"diShdrMaterialOn", "member", "diTxtrDisable", "diShaderOff"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t w = 0;
    const int b = BlockOf(c.subclass, AddRaw(kMemberClass, &w, sizeof w));
    B(b)->idxSten = c.readable ? tmap : lost;
    RenderModeSet(c.render);
    Shaders(0, c.state, 4);
    JgAsAlnColorCode = c.align;
    GlRecClear();
    gDrawn = 0;
    ASSERT_EQ(Send(b, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(gDrawn, 1);
    // The material binds and unbinds its image itself while it sets its
    // uniforms; the block unbinds the texture after its members.
    EXPECT_EQ(Calls(kinds), c.material ? (std::vector<std::string>{"diShdrMaterialOn", "diTxtrDisable", "member",
                                                                   "diTxtrDisable", "diShaderOff"})
                                       : (std::vector<std::string>{"member"}));
    if (c.material) {
      GlRecEntry e{};
      GlRecGet(GlRecFind("diShdrMaterialOn", 0), &e);
      EXPECT_EQ(e.ints[0], tmap);
      EXPECT_STREQ(e.text, "Texture");
      // The material bound the map's image.
      GlRecGet(GlRecFind("diTxtrDecalEnable", 0), &e);
      EXPECT_STREQ(e.text, "/maps/a.png");
    }
  }
}

// The closest point of a pin-less pin block, asked to be refined in a
// shaded mode, moves along the view onto the level for the display
// tolerance; a line that meets no triangle, or a block with a pin, keeps
// the point and clears the request; outside a shaded mode (or in mode 3)
// the request stays untried.
TEST_F(BlockShadeTest, ClosestPointRefinedOnTheLevels) {
  struct Case {
    const char* what;
    float x;
    int render;
    bool pin;
    double z;
    uint8_t refine;
  };
  const Case cases[] = {
      {"over the second square", 10.25f, 2, false, 0.0, 1},
      {"beside both squares", 5.0f, 2, false, 5.0, 0},
      {"not shaded", 10.25f, 1, false, 5.0, 1},
      {"render mode 3", 10.25f, 3, false, 5.0, 1},
      {"a block with a pin", 10.25f, 2, true, 5.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int b = Block(kCdBlockSubPin);
    AddTo(b, &JsCdBlock::idxVtx, Vtx({c.x, 0.5f, 5}));
    AddTo(b, &JsCdBlock::members, Level(0.25, Vtx(kSquares), true));
    if (c.pin) B(b)->idxPin = B(PinBlock())->idxPin;
    RenderModeSet(c.render);
    DiTestAnswers()->closestPoint = 0;
    JsPickRec rec{};
    rec.refine = 1;
    ASSERT_EQ(Send(b, kOmMethodSnap, &rec, nullptr), 0);
    ASSERT_EQ(rec.pntSet, 1);
    EXPECT_EQ(rec.pnt[0], static_cast<double>(c.x));
    EXPECT_NEAR(rec.pnt[2], c.z, 1e-9);
    EXPECT_EQ(rec.refine, c.refine);
    EXPECT_EQ(rec.snap[0], 0.0f);
  }
}

}  // namespace
