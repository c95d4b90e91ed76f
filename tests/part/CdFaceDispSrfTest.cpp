// Face display on a real surface: the isolines of a trimmed plane stored in
// the display object, and the ray pick that hits it.
#include <cstring>
#include <vector>

#include "RenderModeSet.h"
#include "FaceOpsFixture.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdTargLimits.h"
#include "display/CdShdEchoSkip.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispSlots.h"
#include "part/CdFaceFacet.h"
#include "pick/CdPickRec.h"
#include "settings/DbPartDispSettings.h"
#include "tess/CdTriVtx2.h"

namespace {

int gPicked = 0;
int gAnalysisMethod = 0;  // the analysis method the display's settings give
int State(JsCdFaceDispState* out) {
  *out = JsCdFaceDispState{};
  out->shades = 1;
  out->analysisMethod = gAnalysisMethod;
  return 0;
}
int PickTest(JsObjHandle*, void*) {
  ++gPicked;
  return 0;
}

class FaceDispSrf : public FaceOpsTest {
 protected:
  void SetUp() override {
    FaceOpsTest::SetUp();
    DiTestReset();
    gPicked = 0;
    gAnalysisMethod = 0;
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    JgCdFaceDispCalls.dispState = State;
    CdShdEchoSkipReplace(nullptr, 0);
    RenderModeSet(0);  // no render mode in force
    savedCrvTol = JgTolCrvDsp;
    // The start view shows 100 world units over its 600 pixels (scale 6):
    // the curve tolerance is 0.5.
    ASSERT_EQ(diCurVuScale(), 6.0f);
    JgTolCrvDsp = 3.0;
    face = Face(-1, -1, PlaneSurface());
    F(face)->idx_first_loop = SquareLoop(face);
  }
  void TearDown() override {
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    CdShdEchoSkipReplace(nullptr, 0);
    JgTolCrvDsp = savedCrvTol;
    DiTestReset();
    FaceOpsTest::TearDown();
  }
  // The floats of the face's display object (class 75); none while the
  // face names no display object.
  std::vector<float> Stored() {
    const JsOmObj* o = F(face)->idx_disp >= 1 ? Head(F(face)->idx_disp) : nullptr;
    if (!o || o->classId != kCdClsPntStream3 || !o->record) return {};
    const auto* v = static_cast<const float*>(o->record);
    return std::vector<float>(v, v + o->size / static_cast<int>(sizeof(float)));
  }
  int face = -1;
  double savedCrvTol = 0.0;
};

TEST_F(FaceDispSrf, IsolinesOfATrimmedPlaneAreStoredWithTheirTolerance) {
  F(face)->iso_u = 1;
  F(face)->iso_v = 1;
  JsObjHandle h{face, nullptr, 0};
  ASSERT_EQ(CdFaceIsoBuild(&h), 0);
  const std::vector<float> stored = Stored();
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(stored[1], 11.0f);  // the tolerance record first
  EXPECT_EQ(stored[2], 0.5f);
  EXPECT_EQ(F(face)->iso_on, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrInternal), 0);
  EXPECT_NE(stored.size(), static_cast<size_t>(kCdFaceIsoFallbackCount));
}

TEST_F(FaceDispSrf, RayPickHitsThePlaneUnderThePickPoint) {
  double d[3] = {0, 0, 0};
  ASSERT_EQ(CdTargViewDir(d), 0);
  JsPickRec rec{};
  rec.test = PickTest;
  // A point before the plane z = 1 along the view direction, over (1, 1.5).
  const float before[3] = {static_cast<float>(1.0 - 4 * d[0]), static_cast<float>(1.5 - 4 * d[1]),
                           static_cast<float>(1.0 - 4 * d[2])};
  float dev[3] = {0, 0, 0};
  ASSERT_EQ(diObjToDev(before, dev), 0);
  rec.devPnt[0] = dev[0];
  rec.devPnt[1] = dev[1];
  JsObjHandle h{face, nullptr, 0};
  EXPECT_EQ(CdFaceRayPick(&h, &rec), 0);
  EXPECT_EQ(gPicked, 1);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[0], 1.0, 1e-3);
  EXPECT_NEAR(rec.pnt[1], 1.5, 1e-3);
  EXPECT_NEAR(rec.pnt[2], 1.0, 1e-9);
  EXPECT_NEAR(rec.par[0], 0.5f, 1e-3f);
  EXPECT_NEAR(rec.par[1], 0.5f, 1e-3f);
  // Off the surface nothing is hit.
  const float off[3] = {static_cast<float>(5.0 - 4 * d[0]), static_cast<float>(7.0 - 4 * d[1]),
                        static_cast<float>(1.0 - 4 * d[2])};
  ASSERT_EQ(diObjToDev(off, dev), 0);
  rec.devPnt[0] = dev[0];
  rec.devPnt[1] = dev[1];
  EXPECT_EQ(CdFaceRayPick(&h, &rec), 0);
  EXPECT_EQ(gPicked, 1);
}

float gLineTol = -1.0f;
int LineAdd(int, int, const DiWireAttr*, int count, const float* list) {
  gLineTol = count > 2 ? list[2] : -1.0f;
  return 0;
}

TEST_F(FaceDispSrf, IsolinesForTheLineBuffersAreMadeAtTheScaledTolerance) {
  JgCdFaceDispCalls.crvVboEdgeAdd = LineAdd;
  const double savedFac = JgVBOPartEdgeTolFac;
  F(face)->idx_brep = 7;
  struct Case {
    double fac;
    float tol;
  } const cases[] = {{1.0, 0.5f}, {0.5, 0.25f}, {4.0, 2.0f}};
  for (const Case& c : cases) {
    JgVBOPartEdgeTolFac = c.fac;
    gLineTol = -1.0f;
    JsObjHandle h{face, nullptr, 0};
    JsObjMsg req;
    JsObjMsgInit(&req, 11);
    EXPECT_EQ(CdFaceVBOAddBrepUV(&h, &req), 0);
    EXPECT_EQ(gLineTol, c.tol);
  }
  JgVBOPartEdgeTolFac = savedFac;
}

TEST_F(FaceDispSrf, IsolineAllocationWalkLeavesTheFaceAsItWas) {
  F(face)->iso_u = 2;
  F(face)->iso_v = 1;
  int n = 1;
  for (; n < 200; ++n) {
    // Each step starts from a face without a display object.
    F(face)->idx_disp = -1;
    JsObjHandle h{face, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdFaceIsoBuild(&h);
    JkMemTestFailAt(0);
    const std::vector<float> stored = Stored();
    if (st == 0 && !stored.empty() && stored.size() != static_cast<size_t>(kCdFaceIsoFallbackCount)) break;
    // A failed allocation of the surface's isolines gives the fallback list;
    // one of the fallback list itself gives nothing.
    if (st == 0) {
      EXPECT_EQ(stored.size(), static_cast<size_t>(kCdFaceIsoFallbackCount)) << n;
      EXPECT_EQ(F(face)->iso_on, 1) << n;
      F(face)->iso_on = 0;
    } else {
      EXPECT_TRUE(stored.empty()) << n;
      EXPECT_EQ(F(face)->iso_on, 0) << n;
    }
  }
  EXPECT_LT(n, 200);
  EXPECT_EQ(F(face)->iso_on, 0);
}

const float kCoords[9] = {0, 0, 1, 2, 0, 1, 0, 3, 1};
const float kUv[6] = {0, 0, 0.5f, 0, 0, 0.5f};
constexpr int kCoordVerts = 3;  // the vertices of kCoords

// A new per-vertex record (class 159) of the points kCoords, with their
// (u, v) kUv when uv is set: its index, -1 when it cannot be added.
int AnalysisRecord(bool uv = true) {
  int32_t id[3] = {-1, 0, 0};
  return CdTriVtx2Create(0, kCoordVerts, kCoords, nullptr, uv ? kUv : nullptr, nullptr, nullptr, id) == 0 ? id[0] : -1;
}
// The record's mode and its analysis values (empty when it gives none).
std::vector<float> Analysis(int vtx, int* mode) {
  JsObjHandle h{vtx, nullptr, 0};
  int n = 0;
  const float *p = nullptr, *an = nullptr;
  if (CdTriVtx2Inq(&h, mode, &n, &p, nullptr, nullptr, &an, nullptr, nullptr) != 0 || !an) return {};
  return std::vector<float>(an, an + 2 * n);
}

TEST_F(FaceDispSrf, AnalysisValuesOfAPerVertexRecordAreStoredAsKindEight) {
  const int vtx = AnalysisRecord();
  ASSERT_GE(vtx, 1);
  gAnalysisMethod = 6;
  F(face)->idx_vtx = vtx;
  EXPECT_EQ(CdFaceUpdateAnalz(face), 0);
  int mode = -1;
  // The plane's two principal curvatures at each vertex.
  EXPECT_EQ(Analysis(vtx, &mode), std::vector<float>(2 * kCoordVerts, 0.0f));
  EXPECT_EQ(mode, 8);
  // Stored once: a second call finds kind 8 and leaves the record.
  const int mods = Head(vtx)->modCount;
  EXPECT_EQ(CdFaceUpdateAnalz(face), 0);
  EXPECT_EQ(Head(vtx)->modCount, mods);
}

TEST_F(FaceDispSrf, AnalysisValuesNeedTheVerticesParameters) {
  const int vtx = AnalysisRecord(false);
  ASSERT_GE(vtx, 1);
  F(face)->idx_vtx = vtx;
  JkErrTestClear();
  EXPECT_EQ(CdFaceUpdateAnalz(face), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  int mode = -1;
  EXPECT_EQ(Analysis(vtx, &mode), std::vector<float>{});
  EXPECT_EQ(mode, 0);
}

TEST_F(FaceDispSrf, AnalysisValuesWaitForTheDisplaysSettings) {
  const int vtx = AnalysisRecord();
  ASSERT_GE(vtx, 1);
  JgCdFaceDispCalls.dispState = nullptr;
  F(face)->idx_vtx = vtx;
  JkErrTestClear();
  EXPECT_EQ(CdFaceUpdateAnalz(face), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  int mode = -1;
  EXPECT_EQ(Analysis(vtx, &mode), std::vector<float>{});
  EXPECT_EQ(mode, 0);
}

}  // namespace
