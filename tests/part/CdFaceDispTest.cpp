// Face display: the skip test, the shaded draw with the back-face cone test
// and the highlight it puts back, the isolines with their fallback list and
// the line buffers, the wire draw, the zeroing of the isolines, the
// display-data codes of message 101 and the buffer of a deleted face.
#include <cstring>

#include "FaceDispFixture.h"
#include "TexMapScope.h"
#include "settings/CdColor.h"
#include "disp/DispGlobals.h"
#include "disp/DispSetup.h"
#include "display/CdSetWireAt.h"
#include "display/CdTargLimits.h"
#include "gl/GlRec.h"
#include "pick/PickHooks.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickListObj.h"
#include "tess/CdTriVtx2.h"

using FaceDispDoubles::gSeen;

namespace {

int ListActive() { return 1; }
int ListHas(int, const int32_t*) { return 1; }
int FailState(JsCdFaceDispState*) { return 1; }

class FaceDisp : public FaceDispTest {
 protected:
  // A traversal's path at its start, under which a drawn face is keyed.
  void SetUp() override {
    FaceDispTest::SetUp();
    JgPickStd.path.count = 1;
    JgPickStd.path.ent[0] = -2;
  }
  // Every face drawn counts as highlighted: a highlight traversal with
  // every object on the pick list.
  static void HighlightAll() {
    JgDbPickListCalls.active = ListActive;
    JgDbPickListCalls.has = ListHas;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->hilite = 1;
    pv->hiObject = 9999;
  }
  void TearDown() override {
    JgPickStd.path.count = 0;
    CdPickListDrawnClear();
    FaceDispTest::TearDown();
  }
  // The face drawn by message 6: the strip object's draws.
  int Draws(int face) {
    seen.stripDraws = 0;
    EXPECT_EQ(Send(face, kOmMethodDisp), 0);
    return seen.stripDraws;
  }
  // Sets the face's cone axis to sign times the view direction.
  void Cone(int face, double sign, double limit) {
    double d[3] = {0, 0, 0};
    ASSERT_EQ(CdTargViewDir(d), 0);
    for (int k = 0; k < 3; ++k) F(face)->cone_axis[k] = sign * d[k];
    F(face)->cone_limit = limit;
  }
};

// ---- The skip test.

struct SkipCase {
  int8_t mode;
  bool brep;
  int transp;     // surf_at byte 35
  int transSkip;  // the pass skips transparent faces
  int skipSmall;  // the display's small-object answer
  int refineAll;
  int offScreen;
  int transCheck;
  int edgesOnly;
  int want;
};

TEST_F(FaceDisp, SkipTestAnswersByEachCondition) {
  const SkipCase cases[] = {
      {0, true, 0, 0, 0, 0, 0, 0, 0, 0},
      {-1, true, 0, 0, 0, 0, 0, 0, 0, kCdFaceSkip},
      {-3, true, 0, 0, 0, 0, 0, 0, 0, kCdFaceSkip},
      {0, false, 0, 0, 0, 0, 0, 0, 0, kCdFaceSkip},
      {0, true, 40, 1, 0, 0, 0, 0, 0, kCdFaceSkip},
      {0, true, 40, 0, 0, 0, 0, 0, 0, 0},
      {0, true, 0, 1, 0, 0, 0, 0, 0, 0},
      {0, true, 0, 0, 1, 0, 0, 0, 0, kCdFaceSkip},
      {0, true, 0, 0, 1, 1, 0, 0, 0, 0},
      {0, true, 0, 0, 0, 0, 1, 0, 0, kCdFaceSkip},
      {0, true, 0, 0, 0, 0, 0, 1, 0, kCdFaceSkipFaces},
      {0, true, 0, 0, 0, 0, 0, 0, 1, kCdFaceSkipFaces},
  };
  for (const SkipCase& c : cases) {
    const int f = Face();
    F(f)->mode = c.mode;
    if (!c.brep) F(f)->idx_brep = -1;
    reinterpret_cast<uint8_t*>(&F(f)->surf_at)[35] = static_cast<uint8_t>(c.transp);
    seen.state.transSkip = c.transSkip;
    seen.state.edgesOnly = c.edgesOnly;
    DiTestAnswers()->skipSmall = c.skipSmall;
    DiTestAnswers()->skipOffScreen = c.offScreen;
    DiTestAnswers()->transCheck = c.transCheck;
    JgCdRefineAll = c.refineAll;
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(CdFaceSkipTest(&h), c.want) << "mode " << int(c.mode) << " transp " << c.transp;
  }
}

TEST_F(FaceDisp, SkipTestOfAShadingEchoSkipAndOfANonFace) {
  const int f = Face();
  // The echo skips every face while its flag is set with edges on and
  // faces off.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->echoSkip = 1;
  pv->edgeSwitch = 1;
  pv->faceSwitch = 0;
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFaceSkipTest(&h), kCdFaceSkip);
  pv->echoSkip = 0;
  EXPECT_EQ(CdFaceSkipTest(&h), 0);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFaceSkipTest(&edge), kCdFaceSkip);
}

TEST_F(FaceDisp, SkipTestWithoutTheDisplaySettingsSkipsAndLogs) {
  const int f = Face();
  JgCdFaceDispCalls.dispState = nullptr;
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFaceSkipTest(&h), kCdFaceSkip);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(Draws(f), 0);
}

TEST_F(FaceDisp, SkipTestTakesTheRenderModeFromTheDisplay) {
  // The render mode comes from the display itself: in every mode a plain
  // face is drawn and no service is missing.
  const int f = Face();
  JsObjHandle h{f, nullptr, 0};
  for (int mode : {1, 2, 3, 4, 9}) {
    SCOPED_TRACE(mode);
    RenderModeSet(mode);
    JkErrTestClear();
    EXPECT_EQ(CdFaceSkipTest(&h), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
  }
}

// ---- The back-face cone test.

struct ConeCase {
  double sign;    // the cone axis along (+1) or against (-1) the view direction
  double limit;   // cone_limit
  int skipCheck;  // YgCdFaceSkipCheckBack
  int openShell;  // JgCdActOpenShellFlag
  int backFaces;  // the display draws back faces
  int drawn;
};

TEST_F(FaceDisp, ConeTestCullsOnlyAFaceTurnedAwayBeyondItsLimit) {
  const ConeCase cases[] = {
      {-1.0, 2.0, 0, 0, 0, 1},  // a cone limit of 2 is never exceeded
      {-1.0, 0.5, 0, 0, 0, 0}, {-1.0, 0.99, 0, 0, 0, 0}, {-1.0, 1.0, 0, 0, 0, 1}, {1.0, 0.5, 0, 0, 0, 1},
      {1.0, 2.0, 0, 0, 0, 1},  {-1.0, 0.5, 1, 0, 0, 1},  {-1.0, 0.5, 0, 1, 0, 1}, {-1.0, 0.5, 0, 0, 1, 1},
  };
  for (const ConeCase& c : cases) {
    const int f = Face();
    Cone(f, c.sign, c.limit);
    YgCdFaceSkipCheckBack = c.skipCheck;
    JgCdActOpenShellFlag = c.openShell;
    seen.state.backFaces = c.backFaces;
    EXPECT_EQ(Draws(f), c.drawn) << "sign " << c.sign << " limit " << c.limit;
  }
}

TEST_F(FaceDisp, FacetsAreDrawnOnlyInDrawModeOneOutsideRenderModeOne) {
  struct Case {
    int drawMode, renderMode, drawn;
  } const cases[] = {{1, 2, 1}, {1, 3, 1}, {1, 1, 0}, {2, 2, 0}, {0, 2, 0}};
  for (const Case& c : cases) {
    const int f = Face();
    seen.state.drawMode = c.drawMode;
    RenderModeSet(c.renderMode);
    EXPECT_EQ(Draws(f), c.drawn) << c.drawMode << " " << c.renderMode;
  }
}

// ---- Highlighting: what the draw changes comes back on every exit.

TEST_F(FaceDisp, HighlightedDrawSwapsEdgeHandlerAndLevelAndPutsThemBack) {
  JfOmMethodFn edgeDraw = nullptr;
  ASSERT_EQ(OmMethodGet(kCdClsEdge, kOmMethodDisp, &edgeDraw), 0);
  JgCdFaceDispCalls.edgeHiDraw = FaceDispDoubles::EdgeHiDraw;
  HighlightAll();
  struct Case {
    double limit;  // 0.5: culled after the swap
    int drawn;
  } const cases[] = {{2.0, 1}, {0.5, 0}};
  for (const Case& c : cases) {
    const int f = Face();
    Cone(f, -1.0, c.limit);
    seen.hiLvlAtStrip = seen.allSubAtStrip = -1;
    seen.edgeDrawAtStrip = nullptr;
    EXPECT_EQ(Draws(f), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(seen.hiLvlAtStrip, 1);
      EXPECT_EQ(seen.allSubAtStrip, 1);
      EXPECT_EQ(seen.edgeDrawAtStrip, FaceDispDoubles::EdgeHiDraw);
      EXPECT_NE(GlRecFind("diShaderOn", 0), kGlRecNone);
    }
    JfOmMethodFn after = nullptr;
    ASSERT_EQ(OmMethodGet(kCdClsEdge, kOmMethodDisp, &after), 0);
    EXPECT_EQ(after, edgeDraw);
    EXPECT_EQ(JgCdActHighLightLvl, 0);
    EXPECT_EQ(JgCdDispAllSubObj, 0);
  }
}

TEST_F(FaceDisp, HighlightedFaceTakesShaderSevenOrEightByTheHighlightFlag) {
  HighlightAll();
  struct Case {
    int flag, shader;
  } const cases[] = {{0, 7}, {50, 8}, {49, 7}};
  for (const Case& c : cases) {
    JgCdActHighLightFlag = c.flag;
    GlRecClear();
    EXPECT_EQ(Draws(Face()), 1);
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("diShaderOn", 0), &e), 0);
    EXPECT_EQ(e.ints[0], c.shader);
    EXPECT_NE(GlRecFind("diShaderOff", 0), kGlRecNone);
  }
}

TEST_F(FaceDisp, PlainFaceTakesItsTextureMapOrTheDefaultShader) {
  TexMapScope maps;
  const int wood = maps.Feature(maps.Data("CdTMap", "/maps/wood.png"));
  const int lost = maps.Feature(maps.Data("CdTMap", "/maps/gone.png", false));
  const int plain = maps.Data("FtExtrude");
  struct Case {
    const char* what;
    int tmap, renderMode;
    const char* shader;  // the material's shader, null: the default shader
    const char* image;   // the image the material bound, null: none
  } const cases[] = {
      {"no texture map", -1, 2, nullptr, nullptr},
      {"a texture-map feature", wood, 2, "Texture", "/maps/wood.png"},
      {"render mode 3", wood, 3, nullptr, nullptr},
      {"an added thread", maps.Data("CdThrdAdd"), 2, "Threads", maps.threadImage.c_str()},
      // The material is on; its image is found nowhere, so it binds none.
      {"an image found nowhere", lost, 2, "Texture", nullptr},
      {"input data that names no shader", plain, 2, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->idx_tmap = c.tmap;
    RenderModeSet(c.renderMode);
    GlRecClear();
    EXPECT_EQ(Draws(f), 1) << c.what;
    GlRecEntry e{};
    if (c.shader) {
      ASSERT_EQ(GlRecGet(GlRecFind("diShdrMaterialOn", 0), &e), 0) << c.what;
      EXPECT_EQ(e.ints[0], c.tmap) << c.what;
      EXPECT_STREQ(e.text, c.shader) << c.what;
      EXPECT_EQ(GlRecFind("diShaderOn", 0), kGlRecNone) << c.what;
    } else {
      EXPECT_EQ(GlRecFind("diShdrMaterialOn", 0), kGlRecNone) << c.what;
      ASSERT_EQ(GlRecGet(GlRecFind("diShaderOn", 0), &e), 0) << c.what;
      EXPECT_EQ(e.ints[0], 6) << c.what;
    }
    if (c.image) {
      ASSERT_EQ(GlRecGet(GlRecFind("diTxtrDecalEnable", 0), &e), 0) << c.what;
      EXPECT_STREQ(e.text, c.image) << c.what;
      EXPECT_NE(GlRecFind("AddUniValue", 0), kGlRecNone) << c.what;
    } else {
      EXPECT_EQ(GlRecFind("diTxtrDecalEnable", 0), kGlRecNone) << c.what;
    }
  }
}

// A highlighted face whose texture map is a decal (first decal mode 2)
// enables it with the map's own settings and switches the highlight on.
TEST_F(FaceDisp, HighlightedFaceEnablesItsDecal) {
  HighlightAll();
  TexMapScope maps;
  const int data = maps.Data("CdTMap", "/maps/wood.png");
  maps.Num(data, 6, 40);
  maps.Num(data, 20, 0);
  struct Case {
    const char* what;
    int tmap;
    bool decal;
  } const cases[] = {
      {"a decal", maps.Feature(data), true},
      {"a thread is no decal", maps.Data("CdThrdAdd"), false},
      {"an image found nowhere", maps.Data("CdTMap", "/maps/gone.png", false), false},
      {"no texture map", -1, false},
  };
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->idx_tmap = c.tmap;
    GlRecClear();
    EXPECT_EQ(Draws(f), 1) << c.what;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFindLast("diShdrSetHilite"), &e), 0) << c.what;
    EXPECT_EQ(e.ints[0], c.decal ? 1 : 0) << c.what;
    if (!c.decal) {
      EXPECT_EQ(GlRecFind("diTxtrDecalEnable", 0), kGlRecNone) << c.what;
      continue;
    }
    ASSERT_EQ(GlRecGet(GlRecFind("diTxtrDecalEnable", 0), &e), 0) << c.what;
    EXPECT_EQ(std::vector<int>(e.ints, e.ints + 4), (std::vector<int>{2, 2, 1, 0})) << c.what;
    EXPECT_EQ(e.reals[0], static_cast<double>(0.4f)) << c.what;
    EXPECT_STREQ(e.text, "/maps/wood.png") << c.what;
    EXPECT_NE(GlRecFind("diTxtrDisable", 0), kGlRecNone) << c.what;
  }
}

// ---- Isolines.

TEST_F(FaceDisp, IsolinesThatCannotBeMadeStoreTheSeventeenFloatFallback) {
  const int f = Face();  // no surface: the trimmed surface cannot be made
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(CdFaceIsoBuild(&h), 0);
  const std::vector<float> want = {3, 11, 0, 13, 0, 1, 3, 1, 2, 3, 13, 0, 5, 3, 1, 2, 3};
  EXPECT_EQ(Stored(f), want);
  EXPECT_EQ(F(f)->iso_on, 1);
  // Each failed attempt is logged by the surface query; the fallback last.
  const std::string fallback = "face isolines: the fallback list is stored";
  EXPECT_EQ(DbLoggedText(kDbErrInternal), JkDbErrID() != 0 ? fallback + ": internal error" : "Error 9004: " + fallback);
  float direct[kCdFaceIsoFallbackCount];
  const double boxMin[3] = {-1.5, 0.25, 7.0};
  CdFaceIsoFallback(boxMin, direct);
  const float wantDirect[kCdFaceIsoFallbackCount] = {3,    11, 0, 13, 0, 1,     3,     -1.5f, 0.25f,
                                                     7.0f, 13, 0, 5,  3, -1.5f, 0.25f, 7.0f};
  EXPECT_EQ(std::memcmp(direct, wantDirect, sizeof(direct)), 0);
}

TEST_F(FaceDisp, IsolinesAreRemadeOnlyWhenTheToleranceTestAsks) {
  // The view's scale is 1 and a list is too coarse above 2.0 (JgTolCrvDspMax)
  // while the automatic refinement is on.
  struct Case {
    bool nullDisp;
    double listTol;
    int refine;
    int boxOut;
    bool remade;  // the isolines stored anew
  } const cases[] = {
      {true, 0.5, 1, 0, true},     // a null placeholder holds no list
      {false, 1e20, 1, 0, true},   // no list yet
      {false, 1.5, 1, 0, false},   // fine enough
      {false, 2.0, 1, 0, false},   // at the limit: the test is strict
      {false, 2.5, 1, 0, true},    // too coarse
      {false, 2.5, 0, 0, false},   // too coarse, but the refinement is off
      {false, 5e19, 0, 0, true},   // a tolerance above 1e19 is none recorded
      {false, 1e20, 1, 1, false},  // out of view under the box test
  };
  for (const Case& c : cases) {
    const int f = Face();
    if (c.nullDisp) F(f)->idx_disp = Null();
    seen.listTol = c.listTol;
    JgCdAutoCrvRefine = c.refine;
    seen.state.boxTest = c.boxOut;
    DiTestAnswers()->boxCheck = c.boxOut;
    const int disp = F(f)->idx_disp;
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(CdFaceIsoBuild(&h), 0);
    // The list goes into the display object the face names, in its place.
    EXPECT_EQ(F(f)->idx_disp, disp);
    EXPECT_EQ(Stored(f), c.remade ? Fallback() : Untouched()) << c.listTol << " " << c.refine;
  }
}

TEST_F(FaceDisp, IsolineDrawSendsTheRequestToTheDisplayObject) {
  const int f = Face();
  F(f)->iso_on = 1;
  seen.state.drawMode = 2;
  RenderModeSet(1);
  EXPECT_EQ(Send(f, kOmMethodDisp), 0);
  EXPECT_EQ(Stored(f), Fallback());
  EXPECT_EQ(seen.dispMsgs, 1);
  EXPECT_EQ(seen.stripDraws, 0);
}

TEST_F(FaceDisp, ShadedEdgesGoToTheFirstLoopWithTheSubObjectSwitch) {
  struct Case {
    int allSub, renderMode, loopMsgs;
  } const cases[] = {{1, 1, 1}, {0, 1, 0}, {1, 2, 0}};
  for (const Case& c : cases) {
    const int f = Face();
    seen.state.drawMode = 2;
    RenderModeSet(c.renderMode);
    JgCdDispAllSubObj = c.allSub;
    seen.loopMsgs = 0;
    EXPECT_EQ(Send(f, kOmMethodDisp), 0);
    EXPECT_EQ(seen.loopMsgs, c.loopMsgs);
  }
}

TEST_F(FaceDisp, ShadedEdgesTakeTheShadedEdgeColourWhereItApplies) {
  // The last wire attribute put in force is the one the first loop's edges
  // are drawn with.
  static std::vector<JsWireAt> wires;
  struct Recorder {
    decltype(CdSetWireAt) saved = CdSetWireAt;
    Recorder() {
      CdSetWireAt = [](const JsWireAt* at, int) {
        wires.push_back(*at);
        return 0;
      };
    }
    ~Recorder() { CdSetWireAt = saved; }
  } const recorder;
  JgCdDispAllSubObj = 1;
  JgEdgeThickness = 3;
  struct Case {
    int shadeEdgeDisp;  // shaded edges shown
    int shEdgColor;     // the shaded-edge colour (0: the face's own)
    int shadedEdges;    // the display's settings allow the shaded edges
    uint8_t colour;
  } const cases[] = {{1, 12, 0, 12}, {1, 0, 0, 9}, {0, 12, 1, 9}};
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->colour = 9;
    F(f)->edge_style = 2;
    seen.state.drawMode = 2;
    seen.state.shadedEdges = c.shadedEdges;
    JgShadeEdgeDisp = c.shadeEdgeDisp;
    JgShEdgColor = c.shEdgColor;
    wires.clear();
    seen.loopMsgs = 0;
    EXPECT_EQ(Send(f, kOmMethodDisp), 0);
    EXPECT_EQ(seen.loopMsgs, 1);
    ASSERT_EQ(wires.size(), 2u);  // the face's own, then its edges'
    EXPECT_EQ(wires[0].color, 9);
    EXPECT_EQ(wires[1].color, c.colour) << c.shadeEdgeDisp << " " << c.shEdgColor;
    EXPECT_EQ(wires[1].lineType, 2);
    EXPECT_EQ(wires[1].width, 3);
  }
}

TEST_F(FaceDisp, WireDrawOnlyForARealDisplayObjectInWireframe) {
  // The wire draw puts the face through the display's passes in render mode
  // 1 only: the faces pass (114) and the wire pass (117) each send its
  // isolines to the display object.
  static std::vector<uint32_t> methods;  // what the display object received
  struct PassMessages {
    PassMessages() {
      for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges})
        OmMethodSet(kTestDispClass, m, [](JsObjHandle*, JsObjMsg* msg) {
          methods.push_back(msg->method);
          return 0;
        });
    }
    ~PassMessages() {
      OmMethodSet(kTestDispClass, kOmMethodDisp, FaceDispDoubles::DispObjMsg);
      for (int m : {kOmMethodDispFaces, kOmMethodDispEdges})
        OmMethodSet(kTestDispClass, m, static_cast<JfOmMethodFn>(nullptr));
    }
  } const passMessages;
  const std::vector<uint32_t> none;
  struct Case {
    bool nullDisp;
    int renderMode;
    std::vector<uint32_t> methods;
  } const cases[] = {{false, 1, {kOmMethodDispFaces, kOmMethodDispEdges}}, {false, 2, none}, {true, 1, none}};
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->iso_on = 1;
    if (c.nullDisp) F(f)->idx_disp = Null();
    seen.state.drawMode = 2;
    RenderModeSet(c.renderMode);
    methods.clear();
    EXPECT_EQ(Send(f, kOmMethodDrawWire), 0);
    EXPECT_EQ(methods, c.methods) << c.nullDisp << " " << c.renderMode;
  }
}

TEST_F(FaceDisp, ZeroIsoEmptiesTheDisplayObjectAndLeavesOtherClasses) {
  const int f = Face();
  const int disp = F(f)->idx_disp;
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFaceZeroIso(&h), 0);
  EXPECT_EQ(F(f)->idx_disp, disp);
  EXPECT_EQ(Head(disp)->size, 0);
  const int other = Plain(kCdClsEdge);
  JsObjHandle e{other, nullptr, 0};
  EXPECT_EQ(CdFaceZeroIso(&e), 0);
  EXPECT_EQ(Head(other)->size, 16);
}

// ---- Message 101.

TEST_F(FaceDisp, MarkCodesSetTheHeaderAndNetworkMarks) {
  for (int code : {kCdFaceDispMark, kCdFaceDispMarkNet}) {
    const int f = Face();
    const JsCdFace r = *F(f);
    EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, code), 0);
    if (code == kCdFaceDispMark) {
      EXPECT_EQ(Head(f)->procIdx, kCdFaceMarkNoSave);
      for (int idx : {r.idx_tri, r.idx_vtx, r.idx_disp}) EXPECT_EQ(Head(idx)->procIdx, kCdFaceMarkNet);
    } else {
      EXPECT_NE(Head(f)->procIdx, kCdFaceMarkNoSave);
      for (int idx : {r.idx_tri, r.idx_vtx, r.idx_disp}) EXPECT_EQ(Head(idx)->procIdx, kCdFaceMarkNetOut);
    }
  }
}

TEST_F(FaceDisp, ClearThenPlaceholdersGiveNullDisplayObjects) {
  const int f = Face();
  EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, kCdFaceDispClear), 0);
  EXPECT_EQ(F(f)->idx_facets, -1);
  EXPECT_EQ(F(f)->idx_tri, -478);
  EXPECT_EQ(F(f)->idx_vtx, -478);
  EXPECT_EQ(F(f)->idx_disp, -478);
  // The per-vertex placeholder needs the triangulation, not installed: the
  // strips get theirs, the rest stays cleared.
  EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, kCdFaceDispPlaceholders), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  ASSERT_GE(F(f)->idx_tri, 1);
  EXPECT_EQ(Head(F(f)->idx_tri)->classId, kCdClsNullDisp);
  EXPECT_EQ(F(f)->idx_vtx, -478);
  EXPECT_EQ(F(f)->idx_disp, -478);
}

TEST_F(FaceDisp, DefaultBranchRemovesTheBuffersAndEmptiesTheData) {
  const int f = Face();
  const int disp = F(f)->idx_disp;
  GlRecClear();
  EXPECT_EQ(Send(f, kOmMethodZeroDisp), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOFaceDB_Delete", 0), &e), 0);
  EXPECT_EQ(e.ints[0], f);
  EXPECT_EQ(F(f)->idx_disp, disp);
  EXPECT_EQ(Head(disp)->size, 0);
}

TEST_F(FaceDisp, DefaultBranchByIndexRefusesNothingBelowOne) {
  for (int idx : {0, -1, -478}) EXPECT_EQ(CdFaceZeroDispIdx(idx), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  const int f = Face();
  const int disp = F(f)->idx_disp;
  EXPECT_EQ(CdFaceZeroDispIdx(f), 0);
  EXPECT_EQ(Head(disp)->size, 0);
}

TEST_F(FaceDisp, VertexRefreshEmptiesThePerVertexRecordsAnalysisAndColour) {
  const int f = Face();
  F(f)->idx_vtx = Plain(kCdClsTriVtx2);  // too short to be a record
  EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, kCdFaceDispVtxRefresh), 1);
  const float pts[6] = {0, 0, 0, 1, 0, 0}, values[4] = {1, 2, 3, 4}, colour[6] = {1, 1, 1, 1, 1, 1};
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, pts, nullptr, nullptr, values, colour, id), 0);
  JsObjHandle vtx{id[0], nullptr, 0};
  ASSERT_EQ(CdTriVtx2SetAnalz(&vtx, kCdTriVtx2AnalysisCurv, nullptr), 0);
  F(f)->idx_vtx = id[0];
  EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, kCdFaceDispVtxRefresh), 0);
  int mode = 0, n = 0;
  const float *p = nullptr, *an = nullptr, *c = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, &mode, &n, &p, nullptr, nullptr, &an, nullptr, &c), 0);
  EXPECT_EQ(an, nullptr);
  EXPECT_EQ(c, nullptr);
  ASSERT_NE(p, nullptr);  // the points stay
  EXPECT_EQ(p[3], 1.0f);
}

TEST_F(FaceDisp, DrawWithoutTheDisplaySettingsFails) {
  const int f = Face();
  JgCdFaceDispCalls.dispState = FailState;
  EXPECT_EQ(Draws(f), 0);
}

TEST_F(FaceDisp, DeletingAFaceRemovesItsVertexBuffer) {
  const int f = Face();
  GlRecClear();
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(Send(f, kOmMethodDelete), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOFaceDB_Delete", 0), &e), 0);
  EXPECT_EQ(e.ints[0], f);
  EXPECT_EQ(Head(f), nullptr);
}

struct UvSeen {
  int kind = -1, index = -1, count = -1;
  DiWireAttr at{};
  int calls = 0;
} gUv;
int CrvVboEdgeAdd(int kind, int index, const DiWireAttr* at, int count, const float*) {
  ++gUv.calls;
  gUv.kind = kind;
  gUv.index = index;
  gUv.at = *at;
  gUv.count = count;
  return 0;
}

TEST_F(FaceDisp, IsolinesGoToTheBrepOrLightLineBuffersWhileShading) {
  JgCdFaceDispCalls.crvVboEdgeAdd = CrvVboEdgeAdd;
  struct Case {
    uint32_t kind;
    int shades;
    int8_t mode;
    int calls;
  } const cases[] = {{11, 1, 0, 1}, {118, 1, 0, 1}, {11, 0, 0, 0}, {11, 1, -1, 0}, {6, 1, 0, 0}};
  for (const Case& c : cases) {
    gUv = UvSeen{};
    const int f = Face();
    F(f)->mode = c.mode;
    F(f)->edge_style = 4;
    seen.state.shades = c.shades;
    JsObjHandle h{f, nullptr, 0};
    JsObjMsg req;
    JsObjMsgInit(&req, c.kind);
    req.arg1 = 33;
    EXPECT_EQ(CdFaceVBOAddBrepUV(&h, &req), 0);
    EXPECT_EQ(gUv.calls, c.calls) << c.kind;
    if (!c.calls) continue;
    EXPECT_EQ(gUv.kind, static_cast<int>(c.kind));
    EXPECT_EQ(gUv.index, 33);
    EXPECT_EQ(gUv.count, kCdFaceIsoFallbackCount);  // the face has no surface
    unsigned char idx = 0;
    CdColorRgbToIdx(10, 20, 30, &idx);
    EXPECT_EQ(gUv.at.rgb[0], JgColorEnv.color[idx].r);
    EXPECT_EQ(gUv.at.rgb[1], JgColorEnv.color[idx].g);
    EXPECT_EQ(gUv.at.rgb[2], JgColorEnv.color[idx].b);
    EXPECT_EQ(gUv.at.style, 4);
    EXPECT_EQ(gUv.at.width, JgEdgeThickness);
  }
}

TEST_F(FaceDisp, IsolinesToLineBuffersNeedTheirService) {
  const int f = Face();
  seen.state.shades = 1;
  JsObjHandle h{f, nullptr, 0};
  JsObjMsg req;
  JsObjMsgInit(&req, 11);
  EXPECT_EQ(CdFaceVBOAddBrepUV(&h, &req), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 0);  // nothing was made
}

TEST_F(FaceDisp, MarkDeleteRemovesTheBuffersAndDeletesTheDisplayData) {
  const int f = Face();
  F(f)->idx_facets = Plain(kCdClsFacetSet);
  const JsCdFace r = *F(f);
  GlRecClear();
  EXPECT_EQ(SendCode(f, kOmMethodZeroDisp, kCdFaceDispMarkDelete), 0);
  EXPECT_EQ(Head(f)->procIdx, kCdFaceMarkNoSave);
  EXPECT_EQ(GlRecCountOf("diVBOFaceDB_Delete"), 1);
  EXPECT_EQ(F(f)->idx_facets, -1);
  EXPECT_EQ(F(f)->idx_tri, -478);
  EXPECT_EQ(F(f)->idx_vtx, -478);
  EXPECT_EQ(F(f)->idx_disp, -478);
  for (int idx : {r.idx_facets, r.idx_tri, r.idx_vtx, r.idx_disp}) EXPECT_EQ(Head(idx), nullptr) << idx;
}

}  // namespace
