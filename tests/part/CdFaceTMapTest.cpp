// Texture maps on faces: the coordinates stored in a per-vertex record with
// their undo, the refusals, the facet data rebuilt, a map taken off every
// face of the target part, and the faces of a part listed.
#include <cstring>

#include "FaceDispFixture.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "gl/GlRec.h"
#include "part/CdPart.h"
#include "part/CdPartHistSlots.h"
#include "SharedTable.h"
#include "tess/CdTriVtx2.h"

namespace {

// Adds faces with a per-vertex record, and a part to hold them, to the display fixture. TMap reads
// a face's coordinates back through the record's own inquiry, so the tests do not depend on how
// they are stored.
class FaceTMap : public FaceDispTest {
 protected:
  void SetUp() override { FaceDispTest::SetUp(); }
  void TearDown() override {
    // The table of history calls is global, so it is emptied after each test before the base
    // fixture is taken down.
    JgCdPartHistCalls = JsCdPartHistCalls{};
    FaceDispTest::TearDown();
  }
  // A face whose vertex data is a per-vertex record of three vertices.
  int VtxFace() {
    const int f = Face();
    const float pts[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    int32_t id[3];
    // The optional arrays are all null, so the record starts without a texture map. The check is
    // an EXPECT because the function returns a value.
    EXPECT_EQ(CdTriVtx2Create(0, 3, pts, nullptr, nullptr, nullptr, nullptr, id), 0);
    F(f)->idx_vtx = id[0];
    return f;
  }
  // The texture map the face's per-vertex record holds (null when none).
  const float* TMap(int f) {
    JsObjHandle v{F(f)->idx_vtx, nullptr, 0};
    int n = 0;
    const float *pts = nullptr, *tmap = nullptr;
    EXPECT_EQ(CdTriVtx2Inq(&v, nullptr, &n, &pts, nullptr, nullptr, nullptr, &tmap, nullptr), 0);
    return tmap;
  }
  int Part() {
    // The part's record is all zero bytes of the full size, which gives every field a defined
    // value.
    std::vector<uint8_t> rec(sizeof(JsCdPart), 0);
    return Add(kCdClsPart, 19, rec.data(), static_cast<int>(rec.size()));
  }
  // Three pairs of u and v, one for each vertex of the triangle.
  const float uv[6] = {0, 0, 1, 0, 0, 1};
};

TEST_F(FaceTMap, CoordinatesGoToThePerVertexRecordAndTheBuffersAreRemoved) {
  // Runs with undo off and on; the stored coordinates must be the same either way.
  for (int undo : {0, 1}) {
    const int f = VtxFace();
    JgOm->undoOn = undo;
    // Cleared in each pass, so the one delete counted below belongs to this call.
    GlRecClear();
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(TMap(f), nullptr);
    EXPECT_EQ(CdFaceSetTMap(&h, uv), 0);
    const float* tmap = TMap(f);
    ASSERT_NE(tmap, nullptr) << undo;
    EXPECT_EQ(std::memcmp(tmap, uv, sizeof uv), 0) << undo;
    EXPECT_EQ(GlRecCountOf("diVBOFaceDB_Delete"), 1);
  }
  JgOm->undoOn = 0;
}

TEST_F(FaceTMap, FaceWithAFacetSetOrWithoutAPerVertexRecordChangesNothing) {
  // This face does have a per-vertex record, so its refusal can come only from the facet set.
  const int withSet = VtxFace();
  F(withSet)->idx_facets = Plain(kCdClsFacetSet);
  const int plain = Face();
  for (int f : {withSet, plain}) {
    GlRecClear();
    JsObjHandle h{f, nullptr, 0};
    EXPECT_EQ(CdFaceSetTMap(&h, uv), 1);
    // The plain face has no per-vertex record that could be inquired, so only the other one is
    // checked for a map.
    if (f == withSet) {
      EXPECT_EQ(TMap(f), nullptr);
    }
    EXPECT_EQ(GlRecCountOf("diVBOFaceDB_Delete"), 0);
  }
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFaceSetTMap(&edge, uv), 1);
  // These refusals are silent, unlike the null coordinates in the next test, which are logged.
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(FaceTMap, BadArgumentsAreLogged) {
  const int f = VtxFace();
  JsObjHandle h{f, nullptr, 0};
  EXPECT_EQ(CdFaceSetTMap(&h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  // A per-vertex record too short to be read: refused, nothing recorded.
  F(f)->idx_vtx = Plain(kCdClsTriVtx2);
  EXPECT_EQ(CdFaceSetTMap(&h, uv), 1);
}

TEST_F(FaceTMap, UpdateBuildsTheFacetData) {
  JsObjHandle h{Face(), nullptr, 0};
  EXPECT_EQ(CdFaceTMapUpd(&h), 0);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFaceTMapUpd(&edge), 1);
}

TEST_F(FaceTMap, ResetTakesTheFirstMatchingMapOffEveryFaceOfTheTarget) {
  const int part = Part();
  JsTargObj targ{};
  targ.cls = kCdClsPart;
  targ.handle = JsObjHandle{part, nullptr, 0};
  JsTargObj* saved = JgTargObj;
  JgTargObj = &targ;
  JsObjBin* savedBin = doc->bins[kCdTargSlot];
  // The reset works on the target's bin, so that slot is pointed at the test's bin, where the
  // faces are made. The old entry is put back at the end.
  doc->bins[kCdTargSlot] = bin;
  // Gives the shared table something to lose, so the null pointer and the index -1 checked after
  // the reset mean that it was cleared.
  HoldSharedTable();
  // The first three columns are the maps before, the last three those after. Only the first match
  // is taken off: 4, 4, 4 becomes -1, 4, 4, and 1, 4, 4 becomes 1, -1, 4.
  struct Case {
    int t1, t2, t3;
    int w1, w2, w3;
  } const cases[] = {
      {4, 4, 4, -1, 4, 4},
      {1, 4, 4, 1, -1, 4},
      {1, 2, 4, 1, 2, -1},
      {1, 2, 3, 1, 2, 3},
  };
  std::vector<int> faces;
  for (const Case& c : cases) {
    const int f = Face();
    F(f)->idx_tmap = c.t1;
    F(f)->idx_tmap2 = c.t2;
    F(f)->idx_tmap3 = c.t3;
    faces.push_back(f);
  }
  EXPECT_EQ(CdFaceResetTMap(4), 0);
  for (size_t k = 0; k < faces.size(); ++k) {
    EXPECT_EQ(F(faces[k])->idx_tmap, cases[k].w1);
    EXPECT_EQ(F(faces[k])->idx_tmap2, cases[k].w2);
    EXPECT_EQ(F(faces[k])->idx_tmap3, cases[k].w3);
  }
  EXPECT_EQ(JgTt, nullptr);  // the shared table is cleared
  EXPECT_EQ(JgTtIdx, -1);
  EXPECT_EQ(JgOm->activeBin, bin);
  doc->bins[kCdTargSlot] = savedBin;
  JgTargObj = saved;
}

TEST_F(FaceTMap, ResetWithoutATargetFails) {
  JsTargObj* saved = JgTargObj;
  // Without a target the call has to fail before it touches any face, so the map stays 4.
  JgTargObj = nullptr;
  const int f = Face();
  F(f)->idx_tmap = 4;
  EXPECT_EQ(CdFaceResetTMap(4), 1);
  EXPECT_EQ(F(f)->idx_tmap, 4);
  JgTargObj = saved;
}

TEST_F(FaceTMap, FacesOfAPartAreListed) {
  const int part = Part();
  const int a = Face();
  // An edge between the two faces shows that other classes are passed over. The faces come in the
  // order they were made.
  Plain(kCdClsEdge);
  const int b = Face();
  JsObjHandle h{part, nullptr, 0};
  int count = -1;
  int* faces = nullptr;
  ASSERT_EQ(InqFacesInPartOh(&h, &count, &faces), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(faces[0], a);
  EXPECT_EQ(faces[1], b);
  JkMemFree(&faces);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  count = -1;
  // Starts as a pointer that is not null, so the null checked below must have been written by the
  // failing call.
  faces = reinterpret_cast<int*>(&count);
  EXPECT_EQ(InqFacesInPartOh(&edge, &count, &faces), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(faces, nullptr);
}

TEST_F(FaceTMap, FacesOfAPartWithAFailedAllocation) {
  const int part = Part();
  Face();
  JsObjHandle h{part, nullptr, 0};
  int count = -1;
  int* faces = nullptr;
  // Makes the first allocation from here on fail. The part and the face already exist, so the
  // failure falls inside the listing, which must then give no faces and a null pointer.
  JkMemTestFailAt(1);
  EXPECT_EQ(InqFacesInPartOh(&h, &count, &faces), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(faces, nullptr);
}

}  // namespace
