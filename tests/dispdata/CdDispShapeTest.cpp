// The display shape (class 456): creation, members, their walks, vertices
// and box, and the draw and pick of a shape and its faces.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "DbLogged.h"
#include "DispDataFixture.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "display/CdDrawPasses.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "settings/DbPartDispSettings.h"

namespace {

class DispShape : public DispDataTest {
 protected:
  void SetUp() override {
    DispDataTest::SetUp();
    // The display is told not to skip anything as off screen or small, so a missing draw in these
    // tests has a cause in the shape itself.
    DiTestAnswers()->skipOffScreen = 0;
    DiTestAnswers()->skipSmall = 0;
    savedVbo = JgVBODisp;
    savedPartVbo = JgVBOPartDisp;
    // Buffers are on for both switches by default here. The tests of direct drawing turn JgVBODisp
    // off themselves, and TearDown restores both.
    JgVBODisp = JgVBOPartDisp = 1;
    gSeen.clear();
  }
  void TearDown() override {
    JgVBODisp = savedVbo;
    JgVBOPartDisp = savedPartVbo;
    DispDataTest::TearDown();
  }
  // A shape of two faces and one edge (from a class-75 polyline).
  int Body() {
    // The name also finds the shape's buffer set in the tests below. The two faces have the same
    // four vertices and differ in their words: one strip of four, one single triangle.
    const int s = Shape("body");
    EXPECT_EQ(Join(s, Face({1, 2, 4, 0, 1, 3, 2})), 0);
    EXPECT_EQ(Join(s, Face({1, 1, 3, 0, 1, 2})), 0);
    EXPECT_EQ(Join(s, Edge()), 0);
    return s;
  }
  // Made from a class-75 object, the edge takes it as its own polyline and has no source or
  // placeholder.
  int Edge() {
    const float pl[3] = {1, 11, 0.5f};
    const int stream = AddRaw(kCdClsPntStream3, pl, sizeof pl);
    JsObjHandle o{stream, nullptr, 0};
    const JsWireAt w{3, 0, 1, 0};
    int e = -1;
    EXPECT_EQ(CdDispEdgeCreate(&o, &w, &e), 0);
    return e;
  }
  int Draw(int shape, int method) { return Send(shape, method, nullptr, nullptr); }

  static std::vector<int> gSeen;
  // A method handler is a plain function, so this one is static and so is its log, which SetUp
  // therefore empties for each test.
  static int Record(JsObjHandle* h, JsObjMsg*) {
    gSeen.push_back(h->idx);
    return 0;
  }
  int savedVbo = 0, savedPartVbo = 0;
};
std::vector<int> DispShape::gSeen;

TEST_F(DispShape, CreateTakesTheNameTheLayerAndTheDefaultWire) {
  const int s = Shape("wheel");
  const JsCdDispShape* r = RecOf<JsCdDispShape>(s);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(s)->size, 136);
  EXPECT_STREQ(OmNameGet(&r->name), "wheel");
  // Groups without members are marked by -1, as no face or edge has joined yet.
  EXPECT_EQ(r->faceGrp, -1);
  EXPECT_EQ(r->edgeGrp, -1);
  EXPECT_EQ(r->spare40[0], -1);
  EXPECT_EQ(r->spare40[1], -1);
  EXPECT_EQ(std::memcmp(&r->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
  const JsWireAt w{5, 1, 2, 0};
  int other = -1;
  ASSERT_EQ(CdDispShapeCreate("rim", &w, &other), 0);
  EXPECT_EQ(RecOf<JsCdDispShape>(other)->wire.color, 5);
  // Without a place for the index the call is refused, as the caller could not reach the new
  // shape.
  EXPECT_EQ(CdDispShapeCreate("x", nullptr, nullptr), 1);
}

// Every allocation of a shape's or an edge's creation failing in turn leaves
// no object of the class (nor an edge's placeholder).
TEST_F(DispShape, FailedCreatesLeaveNothing) {
  // The edge is made from a texture and not from a polyline, so that its creation also makes a
  // placeholder that a failure could leave behind. The texture is created before any failure is
  // set.
  int tex = -1;
  ASSERT_EQ(CdDispTextureCreate(0, 0, 0, 0, 0, &tex), 0);
  struct {
    const char* what;
    int cls;
    int (*make)(int src, int* idx);
  } cases[] = {
      {"shape", kCdClsDispShape, [](int, int* idx) { return CdDispShapeCreate("wheel", nullptr, idx); }},
      {"edge", kCdClsDispEdge,
       [](int src, int* idx) {
         JsObjHandle o{src, nullptr, 0};
         const JsWireAt w{1, 0, 1, 0};
         return CdDispEdgeCreate(&o, &w, idx);
       }},
  };
  for (const auto& c : cases) {
    // Placeholders are compared with their number beforehand rather than with zero, so any null
    // object already there does not disturb the check.
    const int nulls = CountOfClass(kOmClassNull);
    int n = 1;
    for (; n < 100; ++n) {
      int idx = -1;
      JkMemTestFailAt(n);
      const int st = c.make(tex, &idx);
      JkMemTestFailAt(0);
      // The round that succeeds leaves before the checks, since its object is meant to stay.
      if (st == 0) break;
      EXPECT_EQ(idx, -1) << c.what << " " << n;
      EXPECT_EQ(CountOfClass(c.cls), 0) << c.what << " " << n;
      EXPECT_EQ(CountOfClass(kOmClassNull), nulls) << c.what << " " << n;
    }
    EXPECT_LT(n, 100) << c.what;
  }
}

// The class of the member picks the group: the first face's index goes to faceGrp, the first
// edge's to edgeGrp. A texture fits neither; it is refused with 1 and the face group stays as it
// was.
TEST_F(DispShape, MembersJoinTheGroupOfTheirClass) {
  const int s = Shape();
  const int f = Face({1, 2, 3, 0, 1, 2}), e = Edge();
  EXPECT_EQ(Join(s, f), 0);
  EXPECT_EQ(Join(s, e), 0);
  const JsCdDispShape* r = RecOf<JsCdDispShape>(s);
  EXPECT_EQ(r->faceGrp, f);
  EXPECT_EQ(r->edgeGrp, e);
  int tex = -1;
  ASSERT_EQ(CdDispTextureCreate(1, 0, 0, 0, 0, &tex), 0);
  EXPECT_EQ(Join(s, tex), 1);
  EXPECT_EQ(RecOf<JsCdDispShape>(s)->faceGrp, f);
}

TEST_F(DispShape, WalksReachTheMembersOfAShapeOnly) {
  const int s = Body();
  // Record replaces the real handlers of this message, so the members are merely noted and stay
  // joined to the shape.
  OmMethodSet(kCdClsDispFace, kOmMethodUnlink, Record);
  OmMethodSet(kCdClsDispEdge, kOmMethodUnlink, Record);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUnlink);
  JsObjHandle h{s, nullptr, 0};
  EXPECT_EQ(CdDispShapeTravFaces(&h, &m), 0);
  // The log runs on through the test: two faces, then one edge makes three, and the walk given a
  // face instead of a shape adds none while still answering 0.
  EXPECT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(CdDispShapeTravEdges(&h, &m), 0);
  EXPECT_EQ(gSeen.size(), 3u);
  JsObjHandle face{RecOf<JsCdDispShape>(s)->faceGrp, nullptr, 0};
  EXPECT_EQ(CdDispShapeTravFaces(&face, &m), 0);
  EXPECT_EQ(gSeen.size(), 3u);
}

// A shape without faces answers 0 with a count of 0 and does not touch the pointer. With faces,
// all vertices of each are gathered, used by a strip or not: 2 times 4 gives 8, although the
// second face draws a single triangle.
TEST_F(DispShape, VerticesOfAllFaces) {
  JsObjHandle empty{Shape(), nullptr, 0};
  int n = 5;
  double* pts = reinterpret_cast<double*>(&n);
  EXPECT_EQ(CdDispShapeInqVtx(&empty, 0, 0, &n, &pts), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, reinterpret_cast<double*>(&n));
  JsObjHandle s{Body(), nullptr, 0};
  pts = nullptr;
  ASSERT_EQ(CdDispShapeInqVtx(&s, 0, 0, &n, &pts), 0);
  EXPECT_EQ(n, 8);
  ASSERT_NE(pts, nullptr);
  EXPECT_EQ(pts[3], 1.0);
  // The second face begins after 4 points of 3 values, at 12; 7 further on is the y of its third
  // vertex.
  EXPECT_EQ(pts[12 + 7], 1.0);
  // The array belongs to the caller, who frees it.
  JkMemFree(&pts);
  JsObjHandle face{RecOf<JsCdDispShape>(s.idx)->faceGrp, nullptr, 0};
  EXPECT_EQ(CdDispShapeInqVtx(&face, 0, 0, &n, &pts), 1);
}

TEST_F(DispShape, TheUserCanStopTheVertexWalk) {
  JsObjHandle s{Body(), nullptr, 0};
  int n = 3;
  double* pts = nullptr;
  // The flag is global and is lowered right after the call, so that it does not stop anything
  // later. A stopped walk gives 1, a count of 0 and no array to free.
  JgEscapeFlag = 1;
  EXPECT_EQ(CdDispShapeInqVtx(&s, 0, 0, &n, &pts), 1);
  JgEscapeFlag = 0;
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
}

TEST_F(DispShape, UpdBoxMergesTheFacesAndFollowsThem) {
  JsObjHandle s{Body(), nullptr, 0};
  ASSERT_EQ(CdDispShapeUpdBox(&s), 0);
  const JsCdDispShape* r = RecOf<JsCdDispShape>(s.idx);
  const double want[6] = {0, 1, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r->box[k], want[k]) << k;
  EXPECT_FLOAT_EQ(r->sphere[0], 0.5f);
  // The sphere is centred on the box, with half its diagonal as radius: the sides are 1, 1 and 0,
  // so the radius is half the root of 2, which is the root of 0.5.
  EXPECT_FLOAT_EQ(r->sphere[3], static_cast<float>(std::sqrt(0.5)));
  // A face moved up by 2 grows the box.
  JsMat3 up{};
  up.m[0][0] = up.m[1][1] = up.m[2][2] = 1;
  up.m[2][3] = 2;
  // Moving a face does not update its shape; the box has to be asked for again. The first face
  // alone goes up, so z now runs from 0 to 2 and the sphere's centre lies at 1.
  ASSERT_EQ(Send(r->faceGrp, kOmMethodXform, &up, nullptr), 0);
  ASSERT_EQ(CdDispShapeUpdBox(&s), 0);
  r = RecOf<JsCdDispShape>(s.idx);
  EXPECT_EQ(r->box[5], 2);
  EXPECT_EQ(r->box[4], 0);
  EXPECT_FLOAT_EQ(r->sphere[2], 1.0f);
  // Another class is left alone.
  JsObjHandle face{r->faceGrp, nullptr, 0};
  EXPECT_EQ(CdDispShapeUpdBox(&face), 0);
}

// With buffers on, these three messages answer 0, make no display call and do not build a face set
// either.
TEST_F(DispShape, VboModeDrawsNothingForThePlainAndThirdPasses) {
  const int s = Body();
  GlRecClear();
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode}) {
    EXPECT_EQ(Draw(s, m), 0) << m;
  }
  EXPECT_EQ(GlRecCount(), 0);
  EXPECT_EQ(DiTestVboCount("BrepFace"), 0);
}

TEST_F(DispShape, FacePassBuildsTheSetOnceThenDrawsIt) {
  const int s = Body();
  ASSERT_EQ(Draw(s, kOmMethodDispFaces), 0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("BrepFace", "body", 0, &info), 0);
  EXPECT_EQ(info.exists, 1);
  EXPECT_EQ(info.added, 2);
  // Both faces are added in the first pass. A second pass that built the set again would bring
  // this to 4.
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 2);
  ASSERT_EQ(Draw(s, kOmMethodDispFaces), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 2);
  ASSERT_EQ(DiTestVboInfo("BrepFace", "body", 0, &info), 0);
  EXPECT_EQ(info.drawn, 1);
  // Message 101 drops both sets.
  ASSERT_EQ(Send(s, kOmMethodZeroDisp, nullptr, nullptr), 0);
  EXPECT_EQ(DiTestVboCount("BrepFace"), 0);
}

// The hidden face joins first, yet the first and sole addition recorded is the textured face's,
// marked by the text DispTexture.
TEST_F(DispShape, FacesLeftOutOfTheSet) {
  const int s = Shape("body");
  const JsWireAt hidden{1, 0, 1, 255};
  ASSERT_EQ(Join(s, Face({1, 2, 3, 0, 1, 2}, 0, 1, &hidden)), 0);
  ASSERT_EQ(Join(s, Face({1, 2, 3, 0, 1, 2}, 4)), 0);
  ASSERT_EQ(Draw(s, kOmMethodDispFaces), 0);
  const int at = GlRecFind("diVBOBrepFace_Add", 0);
  ASSERT_NE(at, kGlRecNone);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(e.ints[0], s);
  EXPECT_EQ(e.ints[1], 4);
  EXPECT_EQ(e.ints[2], 4);
  EXPECT_EQ(e.ints[3], -1);
  EXPECT_STREQ(e.text, "DispTexture");
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 1);
}

TEST_F(DispShape, ComponentRenderHoldsTheFacesBack) {
  const int s = Body();
  // The view's compRender is the precondition. With it set, either the global switch or render
  // style 4 holds the faces back; with it at 0, the global switch alone does nothing. The draw
  // still answers 0 when no face is added.
  pv->compRender = 1;
  JgCdCompRender = 1;
  EXPECT_EQ(CdDispRndrNoFaces(), 1);
  EXPECT_EQ(Draw(s, kOmMethodDispFaces), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  JgCdCompRender = 0;
  pv->renderStyle = 4;
  EXPECT_EQ(CdDispRndrNoFaces(), 1);
  pv->renderStyle = 1;
  EXPECT_EQ(CdDispRndrNoFaces(), 0);
  pv->compRender = 0;
  JgCdCompRender = 1;
  EXPECT_EQ(CdDispRndrNoFaces(), 0);
  // TearDown restores the buffer switches but not this global, so the test resets it itself.
  JgCdCompRender = 0;
}

TEST_F(DispShape, WithoutBuffersTheMembersDrawByPhase) {
  const int s = Body();
  JgVBODisp = 0;
  OmMethodSet(kCdClsDispFace, kOmMethodDispFaces, Record);
  // The shape passes the message it was given on to its edges too, so an edge is recorded under
  // the face message.
  OmMethodSet(kCdClsDispEdge, kOmMethodDispFaces, Record);
  struct {
    int phase, context;
    // Phase 1 reaches the two faces, but in context 2 none of them; phase 2 reaches the one edge,
    // here in context 5; phase 3 reaches no member.
    size_t seen;
  } cases[] = {{1, 1, 2}, {1, 2, 0}, {2, 5, 1}, {3, 1, 0}};
  for (const auto& c : cases) {
    gSeen.clear();
    pv->drawPhase = c.phase;
    pv->drawContext = c.context;
    EXPECT_EQ(Draw(s, kOmMethodDispFaces), 0);
    EXPECT_EQ(gSeen.size(), c.seen) << c.phase << " " << c.context;
  }
}

TEST_F(DispShape, BlankedOrFadedShapesAreNotDrawn) {
  const int s = Body();
  JgVBODisp = 0;
  OmMethodSet(kCdClsDispFace, kOmMethodDispFaces, Record);
  // Phase 1 in context 1 would draw both faces. Each step then sets one reason not to draw, the
  // wire byte 255, draw kind 5 or context 7, after putting the one before it back.
  pv->drawPhase = pv->drawContext = 1;
  RecOf<JsCdDispShape>(s)->wire.last = 255;
  EXPECT_EQ(Draw(s, kOmMethodDispFaces), 0);
  EXPECT_EQ(gSeen.size(), 0u);
  RecOf<JsCdDispShape>(s)->wire.last = 0;
  pv->drawKind = 5;
  EXPECT_EQ(Draw(s, kOmMethodDispFaces), 0);
  EXPECT_EQ(gSeen.size(), 0u);
  pv->drawKind = 0;
  pv->drawContext = 7;
  EXPECT_EQ(Draw(s, kOmMethodDispFaces), 0);
  EXPECT_EQ(gSeen.size(), 0u);
}

// The pick of a shape: its faces' strips are offered in the pick pass and a
// hit is handed to the pick's callback with the shape and the face on the
// picked path.
struct Picked {
  std::vector<int> path;
  int object = -1;
};
Picked gPicked;
int Callback(JsObjHandle* h, void* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(static_cast<JsObjMsg*>(msg)->arg1);
  // The path is copied while the callback runs, as the pick empties it before returning.
  gPicked.path.assign(rec->path.ent, rec->path.ent + rec->path.count);
  gPicked.object = h->idx;
  return 1;
}

class DispPick : public DispShape {
 protected:
  void SetUp() override {
    DispShape::SetUp();
    pick = std::make_unique<PickTables>(Callback);
    gPicked = Picked{};
    // The answer 0 keeps the faces inside the pick region; a test that wants them outside sets 1.
    DiTestAnswers()->boxCheck = 0;
  }
  int Pick(int idx) { return Send(idx, kOmMethodPick, &pick->rec, nullptr); }
  std::unique_ptr<PickTables> pick;
  std::vector<std::vector<uint8_t>>& tables() { return pick->tables; }
};

// Table 1 lets the walk enter shapes and faces. The face draws its strips for the pick, the
// display reports a hit, and the callback gets the face with the shape before it on the path.
TEST_F(DispPick, AHitFaceIsPickedUnderItsShape) {
  const int s = Body();
  const int face = RecOf<JsCdDispShape>(s)->faceGrp;
  tables()[1][kCdClsDispShape] = tables()[1][kCdClsDispFace] = 1;
  tables()[2][kCdClsDispShape] = 1;
  pv->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  EXPECT_EQ(Pick(s), 1);
  EXPECT_EQ(gPicked.object, face);
  EXPECT_EQ((std::vector<int>{s, face}), gPicked.path);
  EXPECT_EQ(pick->rec.path.count, 0);
  EXPECT_EQ(pick->rec.ftrDepth, -1);
  // The body has two faces, but one strip call was made: the hit on the first ends the walk.
  EXPECT_EQ(GlRecCountOf("entry.trip"), 1);
}

// The conditions are met one after another, and each pick fails at the next: shapes not entered,
// then faces not entered, then the face outside the region. No strip is offered in any of them.
TEST_F(DispPick, TablesDecideWhatIsOffered) {
  const int s = Body();
  pv->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  EXPECT_EQ(Pick(s), 0);  // the traversal does not take shapes
  EXPECT_EQ(GlRecCountOf("entry.trip"), 0);
  tables()[1][kCdClsDispShape] = 1;
  EXPECT_EQ(Pick(s), 0);  // nor faces
  EXPECT_EQ(GlRecCountOf("entry.trip"), 0);
  tables()[1][kCdClsDispFace] = 1;
  DiTestAnswers()->boxCheck = 1;  // the face lies outside the pick region
  EXPECT_EQ(Pick(s), 0);
  EXPECT_EQ(GlRecCountOf("entry.trip"), 0);
  EXPECT_EQ(gPicked.object, -1);
}

// A face handler answering 99999 counts as not having dealt with the pick, so the shape is handed
// to the callback in its place. The path is empty then, unlike for a face picked under its shape.
TEST_F(DispPick, AnUnhandledFaceGroupPicksTheShape) {
  const int s = Body();
  tables()[1][kCdClsDispShape] = tables()[1][kCdClsDispFace] = 1;
  OmMethodSet(kCdClsDispFace, kOmMethodPick, [](JsObjHandle*, JsObjMsg*) { return 99999; });
  EXPECT_EQ(Pick(s), 1);
  EXPECT_EQ(gPicked.object, s);
  EXPECT_TRUE(gPicked.path.empty());
}

}  // namespace
