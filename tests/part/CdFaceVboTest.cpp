// The hand-over of faces to the display's vertex buffers: the face
// attribute record, the brep and plain sets, the material of a texture map,
// the planar-highlight stop, the undo switch put back on every path, the
// faces gathered by brep, and the analysis values' refusals.
#include <cstring>

#include "FaceDispFixture.h"
#include "TexMapScope.h"
#include "disp/DispVbo.h"
#include "display/CdRndrFrame.h"
#include "gl/GlRec.h"
#include <vector>

#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

const float kXyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
// A global, so a value set by one case would reach the next; SetUp puts 1 back.
int gTris = 1;  // the triangles of the strips Face() gives

class FaceVbo : public FaceDispTest {
 protected:
  void SetUp() override {
    FaceDispTest::SetUp();
    gTris = 1;
    // Starting from 1 gives the later checks of undoOn their meaning: a path that switched undo
    // off and returned early would leave another value.
    JgOm->undoOn = 1;
  }
  // A face of the fixture whose strips hold gTris loose triangles.
  int Face() { return StripFace(gTris); }
  // The handle carries the index alone, with a null object pointer; the callback cases further
  // down fill theirs with OmUpdHandle first.
  int Hand(int face, int brepSet, int vboSet) {
    JsObjHandle h{face, nullptr, 0};
    return CdFaceVBOProcBrepFace(&h, brepSet, vboSet);
  }
};

TEST_F(FaceVbo, AttributeRecordTakesTheSurfaceBytesInItsOrder) {
  const int f = Face();
  JsSurfAt& at = F(f)->surf_at;
  // The properties become 40 to 47, all different, so a byte in the wrong place shows which one
  // was moved.
  for (int k = 0; k < 8; ++k) at.prop[k] = static_cast<uint8_t>(40 + k);
  const uint8_t back[3] = {1, 2, 3}, third[3] = {4, 5, 6};
  std::memcpy(at.back, back, 3);
  std::memcpy(at.third, third, 3);
  struct Case {
    int openShell, transShell;
    uint8_t twoSided;
  } const cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
  // Either flag alone is enough to set the two-sided byte; with both at 0 it stays 0.
  for (const Case& c : cases) {
    JgCdActOpenShellFlag = c.openShell;
    JgCdTransShell = c.transShell;
    const uint8_t rgb[3] = {70, 80, 90};
    DiFaceAttr out{};
    JsObjHandle h{f, nullptr, 0};
    CdFaceVboAttr(&h, rgb, &out);
    // Bytes 5 to 10 are properties 2 to 7 and bytes 11 and 12 are properties 0 and 1, so the
    // surface's order is not kept. The colour passed in follows at 13, the back colour at 16 and
    // the third at 19.
    const uint8_t want[22] = {0, 0, 1, 0, c.twoSided, 42, 43, 44, 45, 46, 47, 40, 41, 70, 80, 90, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(out.bytes, want, sizeof(want)), 0);
  }
}

TEST_F(FaceVbo, FaceGoesToTheBrepSetAndThePlainSet) {
  const int set = diVBOSet_New();
  ASSERT_NE(set, kDiNoSet);
  struct Case {
    int brepSet, vboSet, brepAdds, setAdds;
  } const cases[] = {{5, -1, 1, 0}, {-1, set, 0, 1}, {5, set, 1, 1}, {-1, -1, 0, 0}};
  // A running sum, because the plain set keeps its faces from case to case while the recorder is
  // cleared for each: the set is expected to hold 0, 1, 2 and 2 faces after the four cases.
  int setAdds = 0;
  for (const Case& c : cases) {
    GlRecClear();
    EXPECT_EQ(Hand(Face(), c.brepSet, c.vboSet), 0);
    EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), c.brepAdds);
    setAdds += c.setAdds;
    DiVboInfo info{};
    ASSERT_EQ(DiTestVboInfo("Set", "", set, &info), 0);
    EXPECT_EQ(info.added, setAdds);
    EXPECT_EQ(JgOm->undoOn, 1);
  }
  GlRecClear();
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOBrepFace_Add", 0), &e), 0);
  EXPECT_EQ(e.nInts, 4);
  // In order: the brep set, the face's texture map (-1 for none), the decal flag and the shader
  // record.
  const int want[4] = {5, -1, 0, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(e.ints[k], want[k]);
}

// The texture map's data decides a texture or a decal; the shader record
// is the input data the shader reads, the name the shader's; a map whose
// data cannot be read gives a plain material.
TEST_F(FaceVbo, TextureMapDecidesDecalShaderAndName) {
  TexMapScope maps;
  const int wood = maps.Data("CdTMap", "/maps/wood.png");
  const int thread = maps.Data("CdThrdAdd");
  const int lost = maps.Data("CdTMap", "/maps/gone.png", false);
  struct Case {
    const char* what;
    int tmap;
    int decal, shader;
    const char* name;
  };
  // The feature stands in front of the same input data, so the first case expects two different
  // indices: the feature's as the texture map and wood's as the shader record.
  const int ftr = maps.Feature(wood);
  const Case cases[] = {
      {"a texture-map feature: a decal", ftr, 1, wood, "Texture"},
      {"a thread's input data: a texture", thread, 0, thread, "Threads"},
      {"an image found nowhere: plain", lost, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->idx_tmap = c.tmap;
    GlRecClear();
    EXPECT_EQ(Hand(f, 5, -1), 0) << c.what;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("diVBOBrepFace_Add", 0), &e), 0) << c.what;
    // The face's own texture-map index is handed over even when its data gives a plain material,
    // as with the lost image.
    EXPECT_EQ(e.ints[1], c.tmap) << c.what;
    EXPECT_EQ(e.ints[2], c.decal) << c.what;
    EXPECT_EQ(e.ints[3], c.shader) << c.what;
    EXPECT_STREQ(e.text, c.name) << c.what;
  }
}

TEST_F(FaceVbo, NothingHandedOverWithoutTrianglesOrOfAnotherKind) {
  // Must be set before Face() is called, since the strips are built with the count it holds then.
  gTris = 0;
  GlRecClear();
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  gTris = 1;
  const int f = Face();
  int32_t w[4] = {1, 2, 3, 4};
  // Strips of this other class are passed over with status 0, whereas strips of the expected class
  // that cannot be read give 1 in the failures case.
  F(f)->idx_tri = Add(kCdClsTriStrip160, 0, w, sizeof(w));
  EXPECT_EQ(Hand(f, 5, -1), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  EXPECT_EQ(JgOm->undoOn, 1);
}

TEST_F(FaceVbo, PlanarHighlightStopEndsTheCallWithUndoPutBack) {
  JsCdPlnHiSet s{};
  s.on = 1;
  s.side = 3;
  s.useDef = 0;  // the face's own colour: the hand-over stops
  // The checks up to the line that clears this pointer are EXPECTs: a failed ASSERT would return
  // at once and leave the global pointing at a dead stack object.
  JgCdPlnHiSet = &s;
  GlRecClear();
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  EXPECT_EQ(JgOm->undoOn, 1);
  // Only this field changes, so the one face now recorded shows that it alone decided the stop.
  s.useDef = 1;
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 1);
  EXPECT_EQ(JgOm->undoOn, 1);
  JgCdPlnHiSet = nullptr;  // s lives on this case's stack
}

TEST_F(FaceVbo, FailuresPutUndoBackAndReportTheirStatus) {
  // Strips that cannot be read.
  const int f = Face();
  // The class is right but the record is not a readable strip, so this is a failure and not a face
  // to skip.
  F(f)->idx_tri = Plain(kCdClsTriStrip);
  GlRecClear();
  EXPECT_EQ(Hand(f, 5, -1), 1);
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 0);
  EXPECT_EQ(JgOm->undoOn, 1);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFaceVBOProcBrepFace(&edge, 5, -1), 1);
  EXPECT_EQ(CdFaceVBOProcBrepFace(nullptr, 5, -1), 1);
  // With this entry taken away the hand-over has no display state to work from and fails, still
  // putting undo back.
  JgCdFaceDispCalls.dispState = nullptr;
  EXPECT_EQ(Hand(Face(), 5, -1), 1);
  EXPECT_EQ(JgOm->undoOn, 1);
}

TEST_F(FaceVbo, NormalConeEchoWeighsTheConeAxisIntoTheCentroid) {
  CdFaceVBOCentroidGet(nullptr);  // sums from 0
  seen.state.coneEcho = 1;
  const int f = Face();
  // A unit axis, weighed by the radius 5: (3, 0, 4). The second face adds (0, 0, 5), and (3, 0, 9)
  // over the radii's sum of 10 gives (0.3, 0, 0.9). The result is a weighted mean and is not
  // brought to unit length.
  F(f)->cone_axis[0] = 0.6;
  F(f)->cone_axis[1] = 0.0;
  F(f)->cone_axis[2] = 0.8;
  EXPECT_EQ(Hand(f, 5, -1), 0);
  // A second face of radius 5 along z: the sums weigh both by their radii.
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  double c[3] = {};
  ASSERT_EQ(CdFaceVBOCentroidGet(c), 0);
  EXPECT_DOUBLE_EQ(c[0], 0.3);
  EXPECT_DOUBLE_EQ(c[1], 0.0);
  EXPECT_DOUBLE_EQ(c[2], 0.9);
  // Off: nothing accumulated.
  seen.state.coneEcho = 0;
  EXPECT_EQ(Hand(Face(), 5, -1), 0);
  // Zeros here also show that the previous read emptied the sums; with nothing gathered the call
  // still answers 0 and gives a zero vector.
  ASSERT_EQ(CdFaceVBOCentroidGet(c), 0);
  EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{0, 0, 0}));
}

TEST_F(FaceVbo, CollectGathersShownFacesByBrep) {
  const int a = Face(), b = Face(), c = Face(), blanked = Face(), loose = Face();
  // Two faces of one brep must share a node, while c keeps its own; the blanked face and the one
  // without a brep must leave no trace in the list.
  F(b)->idx_brep = F(a)->idx_brep;
  F(blanked)->mode = -1;
  F(loose)->idx_brep = -1;
  JsCdBrepFaceList list{};
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  msg.arg1 = reinterpret_cast<uintptr_t>(&list);
  // Face c comes between a and b, so b has to be matched to the earlier node and not just to the
  // latest one. Nodes stay in the order their breps were first met, faces in the order they
  // arrived.
  for (int f : {a, blanked, c, b, loose}) {
    JsObjHandle h{f, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(CdFaceVBOCollectCb(&h, &msg), 0);
  }
  ASSERT_EQ(list.count, 2);
  ASSERT_NE(list.first, nullptr);
  EXPECT_EQ(list.first->brep, F(a)->idx_brep);
  ASSERT_EQ(list.first->count, 2);
  EXPECT_EQ(list.first->faces[0], a);
  EXPECT_EQ(list.first->faces[1], b);
  ASSERT_NE(list.first->next, nullptr);
  EXPECT_EQ(list.first->next->brep, F(c)->idx_brep);
  EXPECT_EQ(list.first->next->count, 1);
  EXPECT_EQ(list.first->next->next, nullptr);
  // Freeing also resets the list's head and count, so no pointer to a freed node remains in it.
  CdFaceBrepListFree(&list);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST_F(FaceVbo, CollectManyFacesGrowsTheNode) {
  JsCdBrepFaceList list{};
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  msg.arg1 = reinterpret_cast<uintptr_t>(&list);
  const int first = Face();
  std::vector<int> faces{first};
  // With the first face this makes 41 in one node; the check of every entry shows that order and
  // contents survive the growth.
  for (int k = 0; k < 40; ++k) {
    const int f = Face();
    F(f)->idx_brep = F(first)->idx_brep;
    faces.push_back(f);
  }
  for (int f : faces) {
    JsObjHandle h{f, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(CdFaceVBOCollectCb(&h, &msg), 0);
  }
  ASSERT_EQ(list.count, 1);
  ASSERT_EQ(list.first->count, 41);
  for (int k = 0; k < 41; ++k) EXPECT_EQ(list.first->faces[k], faces[k]);
  CdFaceBrepListFree(&list);
}

TEST_F(FaceVbo, CollectFailsCleanlyWhenANodeCannotBeMade) {
  JsCdBrepFaceList list{};
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  msg.arg1 = reinterpret_cast<uintptr_t>(&list);
  const int f = Face();
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // Armed only after the face and its handle are ready, so the allocation that fails is the
  // callback's own; 0 switches the failing off again before the checks.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdFaceVBOCollectCb(&h, &msg), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST_F(FaceVbo, SetCallbackHandsAShownFaceToTheBrepSet) {
  const int set = 12;
  GlRecClear();
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  // The message carries the address of the set number, not the number, so the variable has to
  // outlive the calls.
  msg.arg1 = reinterpret_cast<uintptr_t>(&set);
  const int shown = Face(), blanked = Face();
  // A blanked face is skipped with status 0, the same answer as a face handed over, so only the
  // recorded count tells them apart.
  F(blanked)->mode = -1;
  for (int f : {shown, blanked}) {
    JsObjHandle h{f, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(CdFaceVBOSetCb(&h, &msg), 0);
  }
  EXPECT_EQ(GlRecCountOf("diVBOBrepFace_Add"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOBrepFace_Add", 0), &e), 0);
  EXPECT_EQ(e.ints[0], set);
}

TEST_F(FaceVbo, AnalysisRefusals) {
  EXPECT_EQ(CdFaceUpdateAnalz(Plain(kCdClsEdge)), 1);
  const int f = Face();
  F(f)->idx_vtx = Plain(kCdClsTriVtx2);  // too short to be read
  JkErrTestClear();
  EXPECT_EQ(CdFaceUpdateAnalz(f), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
  // A record of kind 8 already, or of fewer than three vertices: nothing to do.
  struct Case {
    // Each case meets one condition only: enough vertices but kind 8, then kind 0 but one vertex
    // short of a triangle.
    int verts, kind;
  } const cases[] = {{3, 8}, {2, 0}};
  for (const Case& c : cases) {
    int32_t id[3];
    ASSERT_EQ(CdTriVtx2Create(0, c.verts, kXyz, nullptr, nullptr, nullptr, nullptr, id), 0);
    // The kind is written straight into the finished record, after creation.
    static_cast<JsCdTriVtx2Rec*>(Head(id[0])->record)->mode = static_cast<uint8_t>(c.kind);
    F(f)->idx_vtx = id[0];
    EXPECT_EQ(CdFaceUpdateAnalz(f), 0);
  }
  // Computing needs the vertices' (u, v): refused before the surface is read.
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 3, kXyz, nullptr, nullptr, nullptr, nullptr, id), 0);
  F(f)->idx_vtx = id[0];
  EXPECT_EQ(CdFaceUpdateAnalz(f), 1);
  // The count runs from the clearing above, so this one entry also shows that the two cases with
  // nothing to do logged no bad argument.
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

}  // namespace
