// The drawing and picking of the facet and strip objects: what they hand to
// the display's facet entry in each kind and level, when they draw nothing,
// the pick pass with its point on an edge, and the shaded triangle test of
// the snap.
#include <gtest/gtest.h>

#include <vector>

#include "FacetObjFixture.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "gl/GlRec.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "settings/DbPartDispSettings.h"

using namespace facettest;

namespace {

// The square (0, 0)-(10, 10) in z = 0 as two triangles {0, 1, 2}, {2, 1, 3}.
const float kSquare[12] = {0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0};

class FctDrawTest : public FacetObjTest {
 protected:
  void SetUp() override {
    FacetObjTest::SetUp();
    GlRecClear();
    called_ = 0;
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    edgeSwitch_ = pv->edgeSwitch;
    faceSwitch_ = pv->faceSwitch;
  }
  void TearDown() override {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->pickMode = 0;
    pv->edgeSwitch = edgeSwitch_;
    pv->faceSwitch = faceSwitch_;
    pv->compRender = 0;
    JgCdCompRender = 0;
    FacetObjTest::TearDown();
  }
  // The render mode in force, through the component render mode.
  static void RenderMode(int mode) {
    YeDispPubVars::get(nullptr)->compRender = 1;
    JgCdCompRender = mode;
  }
  // A current-form plain list over the square of kind 0 (normals) or 1
  // (other vertex data after the points).
  int Square(int kind) {
    std::vector<float> b = {0.5f, 0, 0, 0, 10, 10, 0, 0, 2, 0, 4, 0, 1, 2, 2, 1, 3};
    b.insert(b.end(), kSquare, kSquare + 12);
    for (int i = 0; i < 4; ++i) b.insert(b.end(), {0, 0, 1});
    b[7] = float(b.size() + 4);
    int idx = -1;
    EXPECT_EQ(CdFacetBlkCreate(kind, int(b.size()), b.data(), &idx), 0);
    return idx;
  }
  static GlRecEntry Last() {
    GlRecEntry e{};
    const int i = GlRecFindLast("diDrawFacets");
    EXPECT_GE(i, 0);
    GlRecGet(i, &e);
    return e;
  }
  static void ExpectDrawn(int idx, std::vector<int> counts) {
    const GlRecEntry e = Last();
    ASSERT_EQ(e.nInts, 8);
    EXPECT_EQ(e.ints[1], idx);
    for (size_t k = 0; k < counts.size(); ++k) EXPECT_EQ(e.ints[2 + k], counts[k]) << k;
  }
  void Aim(JsPickRec* rec, double x, double y, double z) {
    const double p[3] = {x, y, z};
    double dev[3] = {};
    ASSERT_EQ(diObjToDev3(p, dev), 0);
    rec->devPnt[0] = static_cast<float>(dev[0]);
    rec->devPnt[1] = static_cast<float>(dev[1]);
  }
  static int Note(JsObjHandle* h, void*) {
    ++called_;
    return h ? h->idx : -1;
  }
  static inline int called_ = 0;
  uint8_t edgeSwitch_ = 0;
  int8_t faceSwitch_ = 0;
};

}  // namespace

// Each kind hands its list, counts and vertex data to the facet entry on
// messages 6, 114 and 117; kinds without normals draw flat.
TEST_F(FctDrawTest, FacetObjectsDrawTheirListByKind) {
  struct Case {
    int kind, normals;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
    const int idx = Square(c.kind);
    for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) {
      GlRecClear();
      ASSERT_EQ(Send(idx, m, nullptr, nullptr), 0) << c.kind << " " << m;
      ASSERT_EQ(GlRecCountOf("diDrawFacets"), 1) << c.kind << " " << m;
      ExpectDrawn(idx, {0, 2, 4, 6, 2, c.normals});
      const GlRecEntry e = Last();
      EXPECT_EQ(e.reals[0], 0.0);
      ASSERT_EQ(e.nPoints, 4);
      EXPECT_EQ(e.points[9], 10.0);
    }
  }
  // Strips and a fan of a strip kind.
  const std::vector<float> body = StripBody({4, 0, 1, 2, 3, -5, 4, 5, 6, 7, 8}, 2, 9);
  int strips = -1;
  ASSERT_EQ(CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &strips), 0);
  ASSERT_EQ(Send(strips, kOmMethodDisp, nullptr, nullptr), 0);
  ExpectDrawn(strips, {1, 2, 9, 11, 5, 1});
  EXPECT_EQ(Last().reals[0], 1.0);
}

// Nothing is drawn while the display shows only edges, when the owning
// face's vertex buffer draws the facets, or for an object without indices;
// an array that cannot be read fails.
TEST_F(FctDrawTest, FacetObjectsDrawNothingWhenTheyNeedNot) {
  const int idx = Square(0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->edgeSwitch = 1;
  pv->faceSwitch = 0;
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 0);
  pv->edgeSwitch = edgeSwitch_;
  pv->faceSwitch = faceSwitch_;
  constexpr int kFace = 77;
  Head(idx)->owner = kFace;
  ASSERT_EQ(diVBOFaceDB_Create(Bin()->id, kFace, 1, kSquare), 0);
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 0);
  ASSERT_EQ(diVBOFaceDB_Delete(Bin()->id, kFace), 0);
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 1);
  // No indices: T = 0.
  std::vector<float> empty = {0.5f, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  empty[7] = float(empty.size() + 4);
  int none = -1;
  ASSERT_EQ(CdFacetBlkCreate(0, int(empty.size()), empty.data(), &none), 0);
  GlRecClear();
  ASSERT_EQ(Send(none, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 0);
  // A triple past the vertices, stored over the manager's record.
  auto* a = static_cast<float*>(Head(idx)->record);
  a[kCdFctBodyCurrent + 4 + 2] = 9.0f;
  EXPECT_EQ(Send(idx, kOmMethodDisp, nullptr, nullptr), 1);
  EXPECT_EQ(GlRecCountOf("diDrawFacets"), 0);
}

// The strip object draws and picks on the level for the display facet
// tolerance: the finest for a tiny tolerance, the coarsest for a huge one.
TEST_F(FctDrawTest, StripObjectsDrawTheLevelForTheDisplayTolerance) {
  std::vector<float> pts, nrm, tex;
  Vertices(5, &pts, &nrm, &tex);
  std::vector<float> v = pts;
  v.insert(v.end(), nrm.begin(), nrm.end());
  const double box[6] = {0, 4, 0, 16, 0, 0};
  int vtx = -1;
  ASSERT_EQ(CdTriVtxCreate(kCdTriVtxNormals, box, 5, v.data(), &vtx), 0);
  const std::vector<int32_t> w = {100,   3 + 11, 2, 4, 0, 1, 2,     3,     -5, 0, 1, 2, 3, 4, 1000,
                                  3 + 4, 1,      3, 0, 1, 2, 10000, 3 + 5, 1,  4, 0, 1, 2, 3};
  int strip = -1;
  ASSERT_EQ(CdTriStripCreate(vtx, 1, 3, int(w.size()), w.data(), &strip), 0);
  const double saved = JgTolFctDsp;
  struct Case {
    double setting;
    std::vector<int> counts;
  };
  for (const Case& c : {Case{1e-9, {1, 2, 5, 11, 5, 1}}, Case{1e9, {1, 1, 5, 5, 2, 1}}}) {
    JgTolFctDsp = c.setting;
    GlRecClear();
    ASSERT_EQ(Send(strip, kOmMethodDispFaces, nullptr, nullptr), 0) << c.setting;
    ASSERT_EQ(GlRecCountOf("diDrawFacets"), 1);
    ExpectDrawn(strip, c.counts);
  }
  JgTolFctDsp = saved;
  // A vertex object of another class: the header cannot be had.
  reinterpret_cast<int32_t*>(Head(strip)->record)[0] = strip;
  EXPECT_EQ(Send(strip, kOmMethodDisp, nullptr, nullptr), 1);
}

// The hierarchical strips draw lit through the default shader, smooth over
// normals, the shader off again.
TEST_F(FctDrawTest, HierarchicalStripsDrawLitThroughTheShader) {
  std::vector<float> pts, nrm, tex;
  Vertices(5, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 5, pts.data(), nrm.data(), nullptr, nullptr, nullptr, id), 0);
  const int32_t words[] = {4, 0, 1, 2, 3, -3, 0, 3, 4};
  int idx = -1;
  ASSERT_EQ(CdHierStripObjAdd(1, words, 2, 9, id[0], &idx), 0);
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr, nullptr), 0);
  ExpectDrawn(idx, {1, 2, 5, 9, 3, 1});
  const int model = GlRecFindLast("diShadeModel"), on = GlRecFindLast("diShaderOn");
  const int draw = GlRecFindLast("diDrawFacets"), off = GlRecFindLast("diShaderOff");
  ASSERT_GE(model, 0);
  GlRecEntry e{};
  GlRecGet(model, &e);
  EXPECT_EQ(e.ints[0], 2);
  GlRecGet(on, &e);
  EXPECT_EQ(e.ints[0], 6);
  EXPECT_LT(model, draw);
  EXPECT_LT(on, draw);
  EXPECT_GT(off, draw);
}

// Message 25: the object on the path while its facets are drawn in the pick
// pass; a hit takes the point on the edge ending at the hit vertex and
// hands the object to the record's callback; a miss answers 0.
TEST_F(FctDrawTest, ThePickPassTakesThePointOnTheHitEdge) {
  const int idx = Square(0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 8;
  JsPickRec rec{};
  rec.test = Note;
  rec.wantPnt = 1;
  rec.ftrDepth = -1;
  Aim(&rec, 4, 0, 0);
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(called_, 0);
  EXPECT_EQ(rec.pntSet, 0);
  DiTestAnswers()->pickHitCall = 2;  // the second entry call of the pass
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), idx);
  EXPECT_EQ(called_, 1);
  EXPECT_EQ(rec.path.count, 0);
  ASSERT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[0], 4.0, 1e-4);  // on the edge from vertex 0 to vertex 1
  EXPECT_NEAR(rec.pnt[1], 0.0, 1e-9);
  // Without a callback the traversal decides.
  rec.test = nullptr;
  DiTestAnswers()->pickHitCall = 3;
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 99999);
  // A full pick path is refused.
  rec.path.count = kJsPickPathMax;
  EXPECT_EQ(Send(idx, kOmMethodPick, &rec, nullptr), 1);
}

// Message 28 in shaded display: the cut of the pick ray with the triangle
// under the cursor becomes the pick point. A point beyond a triangle's
// third edge (inside the wedge of its first corner, outside the square) is
// no hit, and without a vertex near the cursor nothing is picked; render
// mode 3 and wireframe take only the nearest vertex.
TEST_F(FctDrawTest, TheShadedSnapTakesTheTriangleUnderThePickRay) {
  const int idx = Square(0);
  struct Case {
    int mode;
    double x, y;
    bool set;
    double wantX, wantY;
  };
  const Case cases[] = {
      {2, 2, 3, true, 2, 3},      // inside the first triangle
      {2, 8, 7, true, 8, 7},      // inside the second
      {2, 12, 1, false, 0, 0},    // beyond the third edge of the first
      {3, 0.5, 0.5, true, 0, 0},  // hidden-line shading: vertex only
      {1, 0.5, 0.5, true, 0, 0},  // wireframe: vertex only
  };
  for (const Case& c : cases) {
    RenderMode(c.mode);
    JsPickRec rec{};
    Aim(&rec, c.x, c.y, 0);
    ASSERT_EQ(Send(idx, kOmMethodSnap, &rec, nullptr), 0) << c.x;
    ASSERT_EQ(rec.pntSet, c.set ? 1 : 0) << c.mode << " " << c.x;
    if (!c.set) continue;
    EXPECT_NEAR(rec.pnt[0], c.wantX, 1e-4) << c.mode << " " << c.x;
    EXPECT_NEAR(rec.pnt[1], c.wantY, 1e-4) << c.mode << " " << c.x;
  }
}

// The strip object's snap tests the triangles of its display level.
TEST_F(FctDrawTest, TheStripObjectsSnapTestsItsLevelsTriangles) {
  const double box[6] = {0, 10, 0, 10, 0, 0};
  std::vector<float> v(kSquare, kSquare + 12);
  for (int i = 0; i < 4; ++i) v.insert(v.end(), {0, 0, 1});
  int vtx = -1;
  ASSERT_EQ(CdTriVtxCreate(kCdTriVtxNormals, box, 4, v.data(), &vtx), 0);
  const std::vector<int32_t> w = {100, 3 + 5, 1, 4, 0, 1, 2, 3};
  int strip = -1;
  ASSERT_EQ(CdTriStripCreate(vtx, 1, 1, int(w.size()), w.data(), &strip), 0);
  RenderMode(2);
  JsPickRec rec{};
  Aim(&rec, 6, 7, 0);
  ASSERT_EQ(Send(strip, kOmMethodSnap, &rec, nullptr), 0);
  ASSERT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[0], 6.0, 1e-4);
  EXPECT_NEAR(rec.pnt[1], 7.0, 1e-4);
}
