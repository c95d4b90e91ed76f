// The pin picks drawn highlighted: entity by entity without buffers, through
// the highlight buffer with them, shaded faces under their shaders, a face
// that cannot be read skipped alone, single entities under the prehighlight
// flag, the highlight set and the prehighlight; what is put back after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbLogged.h"
#include "MeshBlockFixture.h"
#include "access/CdPathAct.h"
#include "block/CdPinPickDraw.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "display/CdDispAttr.h"
#include "display/CdDispNest.h"
#include "gl/GlRec.h"
#include "pick/CdPickState.h"

namespace {

// A drawn primitive of the log: the call, its points, the pen it was drawn
// with (wires), the shader and the normal (faces).
struct Drawn {
  // The fields follow the order of the brace lists in the tests: call, points, colour, width,
  // shader, reals. Reordering them would silently change what each expected value means.
  std::string call;
  std::vector<double> pts;
  std::vector<uint8_t> rgb;
  int width;
  int shader;
  std::vector<double> reals;
  // Compares member by member and lets EXPECT_EQ work on whole vectors of Drawn. Coordinates are
  // compared exactly, which holds here because the fixture's nodes lie on whole numbers.
  bool operator==(const Drawn&) const = default;
};

// The primitives drawn, in order (not the attribute and shader calls).
std::vector<Drawn> Primitives() {
  // Walks the recorder's log from the start and copies out what the tests compare, so a result
  // stays valid after the next GlRecClear.
  std::vector<Drawn> out;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    GlRecGet(i, &e);
    // Held as a std::string so that the comparisons below test the text and not the pointer.
    const std::string c = e.call;
    // An entry with another name is dropped. A new kind of primitive must be added here, or the
    // tests will not notice that it is drawn.
    if (c != "entry.point" && c != "entry.line" && c != "entry.polyline" && c != "diVBOPinPreHili_Draw") continue;
    Drawn d{c,
            std::vector<double>(e.points, e.points + e.nPoints * e.dim),
            {},
            0,
            e.state.shader,
            std::vector<double>(e.reals, e.reals + e.nReals)};
    // The pen matters for the wires only.
    if (c != "diVBOPinPreHili_Draw") {
      // Shaded entries skip this and keep an empty colour and width 0, which is why their expected
      // values read {}, 0.
      d.rgb = {e.state.rgb[0], e.state.rgb[1], e.state.rgb[2]};
      d.width = e.state.lineWidth;
    }
    out.push_back(d);
  }
  return out;
}

// The first integer argument of each call of that name, in order.
std::vector<int> Args(const char* call) {
  // Collects by name through GlRecFind. A call without integers gives -1, so it still counts in
  // the length of the result.
  std::vector<int> out;
  // The search resumes at i + 1, since starting at i again would find the same entry for ever.
  for (int i = GlRecFind(call, 0); i != kGlRecNone; i = GlRecFind(call, i + 1)) {
    GlRecEntry e{};
    GlRecGet(i, &e);
    out.push_back(e.nInts > 0 ? e.ints[0] : -1);
  }
  return out;
}

// The mesh of MeshBlockTest: face 0 is (0, 1, 2), face 3 (2, 1, 3), edge 1
// runs from node 1 to node 2.
const std::vector<double> kFace0 = {0, 0, 0, 1, 0, 0, 0, 1, 0};
// Node 2 at (0, 1, 0), node 1 at (1, 0, 0) and node 3 at (1, 1, 0), in the face's own order. Its
// winding gives the normal +z, the same as face 0.
const std::vector<double> kFace3 = {0, 1, 0, 1, 0, 0, 1, 1, 0};
const std::vector<double> kEdge1 = {1, 0, 0, 0, 1, 0};
const std::vector<double> kNode2 = {0, 1, 0};
// The normal expected with both faces: for face 0, the edges (1, 0, 0) and (0, 1, 0) have the
// cross product (0, 0, 1).
const std::vector<double> kUp = {0, 0, 1};

std::vector<double> Closed(std::vector<double> tri) {
  tri.insert(tri.end(), tri.begin(), tri.begin() + 3);
  return tri;
}

// Puts known highlight, prehighlight and pen colours into the display globals before each test and
// restores the old ones afterwards. The three colours differ, so a wrong colour in the log tells
// which source it came from.
class PinDraw : public MeshBlockTest {
 protected:
  void SetUp() override {
    MeshBlockTest::SetUp();
    CdPinPickListClear();
    pv = YeDispPubVars::get(nullptr);
    // TearDown reads these back by position, 0 to 5, so both places must change together.
    saved = {JgVBODisp, pv->drawPhase, pv->drawContext, JgCdActHighLightLvl, JgCdActHighLightFlag, JgPreHiColor};
    savedHi = JgCdHiAt[0];
    savedPen = JgActiveWireAt;
    savedWire = JgCdWireAt;
    savedPre = JgColorEnv.color[kPre];
    // Level 0 selects JgCdHiAt[0], whose colour is set just below, so normal highlights are
    // expected as (1, 2, 3).
    JgCdActHighLightLvl = 0;
    JgCdHiAt[0].rgb[0] = 1;
    JgCdHiAt[0].rgb[1] = 2;
    JgCdHiAt[0].rgb[2] = 3;
    // The prehighlight is given as an index into JgColorEnv, not as a colour. Entry 12 is set to
    // (9, 8, 7) on the next line, and that is what the log must show.
    JgPreHiColor = kPre;
    JgColorEnv.color[kPre] = DiColor{9, 8, 7};
    // A pen unlike both highlight colours and of width 1, where the picks are drawn at width 3.
    // ExpectPutBack can then see a pen that was left changed.
    JgActiveWireAt = DiWireAttr{0, {40, 50, 60}, 0, 1};
    // The mesh is made last, once the globals are in place. Its index b is what the tests pass as
    // the mesh of a pick.
    b = PinBlock();
  }
  void TearDown() override {
    // The pick lists are global, so picks left here would be seen by the next test.
    CdPinPickListClear();
    JgVBODisp = saved[0];
    pv->drawPhase = saved[1];
    pv->drawContext = saved[2];
    JgCdActHighLightLvl = saved[3];
    JgCdActHighLightFlag = saved[4];
    JgPreHiColor = static_cast<uint8_t>(saved[5]);
    JgCdHiAt[0] = savedHi;
    JgActiveWireAt = savedPen;
    JgCdWireAt = savedWire;
    JgColorEnv.color[kPre] = savedPre;
    // The shaded test ends with shader 6 switched on, so it is turned off here for whichever test
    // runs next.
    diShaderOff();
    MeshBlockTest::TearDown();
  }
  // Phase 2 with context 15 makes the draw code take its wire path: faces as outlines, edges as
  // lines and vertices as points.
  void Wire() {
    pv->drawPhase = 2;
    pv->drawContext = 15;
  }
  // Phase 1 with context 1 selects the shaded path, in which faces are drawn and edges are left
  // out.
  void Shaded() {
    pv->drawPhase = 1;
    pv->drawContext = 1;
  }
  // What must be as it was after every draw.
  void ExpectPutBack(int flag) {
    // Starts at -1 so that a getter that writes nothing fails the check. A nest count of 0 means
    // that each level opened by the draw was closed again.
    int count = -1;
    CdDispNestGet(&count, nullptr);
    EXPECT_EQ(count, 0);
    // The caller passes the value the flag had before the draw: 7 where the test sets it,
    // otherwise 0.
    EXPECT_EQ(JgCdActHighLightFlag, flag);
    EXPECT_EQ(JgCdActHighLightLvl, 0);
    EXPECT_EQ(std::vector<uint8_t>(JgActiveWireAt.rgb, JgActiveWireAt.rgb + 3), (std::vector<uint8_t>{40, 50, 60}));
    EXPECT_EQ(JgActiveWireAt.width, 1);
  }
  // An index into JgColorEnv.color. SetUp overwrites that entry and TearDown restores it.
  static constexpr int kPre = 12;
  YeDispPubVars* pv = nullptr;
  // Holds the integer globals as one list. The structures have members of their own below, because
  // they cannot be stored as an int.
  std::vector<int> saved;
  DiWireAttr savedHi{}, savedPen{};
  DiColor savedPre{};
  JsWireAt savedWire{};
  int b = 0;
};

const std::vector<uint8_t> kHi = {1, 2, 3};      // highlight level 0's colour
const std::vector<uint8_t> kPreRgb = {9, 8, 7};  // the prehighlight colour

// Picks are drawn in the order of their fields, and within field 1 in the order they were added,
// so face 3 comes before face 0. The face of mesh 999 between them is skipped without stopping the
// rest or changing the status 0.
TEST_F(PinDraw, WithoutBuffersEachPickIsDrawnByItselfAndAnUnreadableFaceAlone) {
  JgVBODisp = 0;
  Wire();
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 3), 0);
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, 999, 0), 0);  // no such mesh
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 0), 0);
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, b, 1), 0);
  ASSERT_EQ(CdPinPickListAdd(3, kCdPinEntVtx, b, 2), 0);
  // Drops what the setup and the adds may have recorded, leaving just the draw under test in the
  // log.
  GlRecClear();
  ASSERT_EQ(CdPinPickListDraw(), 0);
  EXPECT_EQ(Primitives(), (std::vector<Drawn>{
                              {"entry.polyline", Closed(kFace3), kHi, 3, 0, {}},
                              {"entry.polyline", Closed(kFace0), kHi, 3, 0, {}},
                              {"entry.line", kEdge1, kHi, 3, 0, {}},
                              {"entry.point", kNode2, kHi, 3, 0, {}},
                          }));
  // With JgVBODisp at 0 the highlight buffer must be neither built nor drawn, or the faces and
  // edges would appear twice.
  EXPECT_EQ(GlRecCountOf("diVBOPinHili_Draw"), 0);
  EXPECT_EQ(GlRecCountOf("diVBOPinHili_Create"), 0);
  ExpectPutBack(0);
}

// The buffer takes the face and the vertex is drawn by itself, so the point is the one entry left
// in Primitives. A face outline there would mean that the face was drawn both ways.
TEST_F(PinDraw, WithBuffersTheBufferDrawsAndVerticesFollowAsPoints) {
  JgVBODisp = 1;
  JgOmActiveVBOFile = 3;
  Wire();
  // The wire attribute has width 1, so the width 3 found below must come from the highlighting and
  // not from this value.
  JgCdWireAt = JsWireAt{5, 0, 1, 0};
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 3), 0);
  ASSERT_EQ(CdPinPickListAdd(3, kCdPinEntVtx, b, 2), 0);
  GlRecClear();
  ASSERT_EQ(CdPinPickListDraw(), 0);
  EXPECT_EQ(Primitives(), (std::vector<Drawn>{{"entry.point", kNode2, kHi, 3, 0, {}}}));
  EXPECT_EQ(GlRecCountOf("diVBOPinHili_Create"), 1);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("PinHili", "#3", 0, &info), 0);
  EXPECT_EQ(info.drawn, 1);
  // One face is 3 corners of 6 values, a position and a normal, which makes 18. The vertex adds
  // nothing to the buffer.
  EXPECT_EQ(info.nValues, 18);
  // The buffer is drawn with the pick list's pen: the target's wire
  // attribute highlighted at width 3.
  GlRecEntry drawn{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("diVBOPinHili_Draw"), &drawn), 0);
  EXPECT_EQ(drawn.status, 1);
  EXPECT_EQ(drawn.state.lineWidth, 3);
  ExpectPutBack(0);
  // Nothing picked: nothing drawn and no buffer made.
  CdPinPickListClear();
  GlRecClear();
  // With no picks both calls return 0 although buffers are on. A buffer left empty would be found
  // by the two counts below.
  ASSERT_EQ(CdPinPickListDraw(), 0);
  EXPECT_EQ(CdPinPickHiliDraw(), 0);
  EXPECT_EQ(GlRecCountOf("diVBOPinHili_Create"), 0);
  EXPECT_EQ(GlRecCountOf("diVBOPinHili_Draw"), 0);
}

TEST_F(PinDraw, ShadedFacesAreDrawnUnderShaderSevenAndTheShaderIsPutBack) {
  JgVBODisp = 0;
  Shaded();
  // The same unreadable mesh 999 sits between two good faces, so the shaded path too must go on
  // after a face it cannot read.
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 3), 0);
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, 999, 0), 0);
  ASSERT_EQ(CdPinPickListAdd(1, kCdPinEntFace, b, 0), 0);
  ASSERT_EQ(CdPinPickListAdd(2, kCdPinEntEdge, b, 1), 0);  // not drawn shaded
  // Run once with no shader active and once with shader 6. Merely switching shaders off after the
  // draw would pass the first round and fail the second.
  for (int before : {0, 6}) {
    if (before != 0) diShaderOn(before);
    GlRecClear();
    ASSERT_EQ(CdPinPickListDraw(), 0);
    EXPECT_EQ(Primitives(), (std::vector<Drawn>{
                                {"diVBOPinPreHili_Draw", kFace3, {}, 0, 7, kUp},
                                {"diVBOPinPreHili_Draw", kFace0, {}, 0, 7, kUp},
                            }))
        << before;
    // One call of each kind for two faces: the highlight and the face attribute are set once for
    // the run, not once per face.
    EXPECT_EQ(Args("diShdrSetHilite"), (std::vector<int>{0})) << before;
    EXPECT_EQ(GlRecCountOf("entry.faceAt"), 1) << before;
    EXPECT_EQ(JgDspShdrActiveId, before);
    ExpectPutBack(0);
  }
}

TEST_F(PinDraw, OneEntityIsDrawnInThePrehighlightAndEverythingPutBack) {
  // Each row gives the draw style, the entity, the expected status, the primitives and the shaders
  // switched on. A shaded edge is not an error: it returns 0 and draws nothing, while an
  // unreadable face returns 1.
  const struct {
    const char* what;
    bool shaded;
    int kind, mesh, entity;
    int status;
    std::vector<Drawn> drawn;
    std::vector<int> shaders;
  } cases[] = {
      {"wire vertex", false, kCdPinEntVtx, b, 2, 0, {{"entry.point", kNode2, kPreRgb, 3, 0, {}}}, {}},
      {"wire edge", false, kCdPinEntEdge, b, 1, 0, {{"entry.line", kEdge1, kPreRgb, 3, 0, {}}}, {}},
      {"wire face", false, kCdPinEntFace, b, 0, 0, {{"entry.polyline", Closed(kFace0), kPreRgb, 3, 0, {}}}, {}},
      {"shaded face", true, kCdPinEntFace, b, 0, 0, {{"diVBOPinPreHili_Draw", kFace0, {}, 0, 8, kUp}}, {8}},
      {"shaded edge", true, kCdPinEntEdge, b, 1, 0, {}, {}},
      {"unreadable face", false, kCdPinEntFace, 999, 0, 1, {}, {}},
      {"unreadable shaded face", true, kCdPinEntFace, 999, 0, 1, {}, {}},
  };
  // A value other than 0 or 1, so that code which resets the flag instead of restoring it fails
  // ExpectPutBack(7).
  JgCdActHighLightFlag = 7;
  for (const auto& c : cases) {
    c.shaded ? Shaded() : Wire();
    GlRecClear();
    EXPECT_EQ(CdPinPickDisp(c.kind, c.mesh, c.entity, kCdPinPickHilite), c.status) << c.what;
    EXPECT_EQ(Primitives(), c.drawn) << c.what;
    EXPECT_EQ(Args("diShaderOn"), c.shaders) << c.what;
    // Also checked for the unreadable shaded face, so a failed read must not leave a shader on.
    EXPECT_EQ(JgDspShdrActiveId, 0) << c.what;
    ExpectPutBack(7);
  }
  // Another draw style draws nothing.
  pv->drawPhase = 3;
  GlRecClear();
  EXPECT_EQ(CdPinPickEntHili(kCdPinEntFace, b, 0), 0);
  EXPECT_EQ(Primitives(), std::vector<Drawn>{});
  // Bad entities are refused.
  Wire();
  JkErrTestClear();
  // Kind 4, a vertex of -1 and a face of -1 each return 1 and log one kDbErrBadArg, which gives
  // the 3 counted below.
  EXPECT_EQ(CdPinPickEntHili(4, b, 0), 1);
  EXPECT_EQ(CdPinPickEntDraw(kCdPinEntVtx, b, -1), 1);
  EXPECT_EQ(CdPinPickFaceDraw(b, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
  // A missing mesh also returns 1, yet the count stays at 3: it is not reported as a bad argument.
  EXPECT_EQ(CdPinPickFaceDraw(999, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
}

TEST_F(PinDraw, TheHighlightSetAndThePrehighlightAreDrawnHighlighted) {
  Wire();
  GlRecClear();
  // An empty set and an unset prehighlight return 0 without touching the recorder, not even to set
  // an attribute.
  ASSERT_EQ(CdPinPickHiListDisp(), 0);
  ASSERT_EQ(CdPinPickPreHiliDisp(), 0);
  EXPECT_EQ(GlRecCount(), 0) << "nothing to draw";
  // The edge goes in first but the face is drawn first, because the set keeps its own order. The
  // vertex comes last, as it belongs to the second call.
  CdPinPickHiListAdd(kCdPinEntEdge, b, 1);
  CdPinPickHiListAdd(kCdPinEntFace, b, 3);
  gsPinPickPreHilite = JsPinEnt{kCdPinEntVtx, b, 2};
  ASSERT_EQ(CdPinPickHiListDisp(), 0);
  ASSERT_EQ(CdPinPickPreHiliDisp(), 0);
  EXPECT_EQ(Primitives(), (std::vector<Drawn>{
                              {"entry.polyline", Closed(kFace3), kPreRgb, 3, 0, {}},
                              {"entry.line", kEdge1, kPreRgb, 3, 0, {}},
                              {"entry.point", kNode2, kPreRgb, 3, 0, {}},
                          }));
  ExpectPutBack(0);
}

}  // namespace
