// The visible geometry of a part: the level's tolerances, the faces of a
// cube part in world space with their colour and texture, the merged and
// oriented mesh, and what each failure leaves.
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "TestTarg.h"
#include "TexMapScope.h"
#include "disp/DispMatrix.h"
#include "om/OmGlobals.h"
#include "part/CdFace.h"
#include "part/CdFaceDispSlots.h"
#include "part/CdFaceFacet.h"
#include "part/CdPartVisu.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace {

// The cube's corners (0..1 on each axis) and its faces, each wound
// counter-clockwise seen from outside.
constexpr float kCorner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
// Neighbouring faces run their shared side in opposite directions: the bottom goes from corner 1
// to 0 and the third face from 0 to 1. The mesh test relies on this to tell one orientation from a
// mixed one.
constexpr int kQuad[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};

// What the texture map's feature saw when its input data was asked for.
struct TexSeen {
  // The starting values cannot come from a real call in these tests, so a callback that did not
  // run is recognised.
  int calls = 0;
  int refineOn = -1;      // JgRefineTol while it was asked
  double refineTol = -1;  // JgRefineFacetTol then
  int decimate = -1;      // JgApplFacetDecimate then
};
TexSeen gTex;
// Replaces the feature's data method. It notes the refinement globals at the time of the call and
// still answers as a data method must: the first word of the record is the data's index, passed
// out through arg2 when the caller gave a place for it.
int FtrDataSeen(JsObjHandle* h, JsObjMsg* msg) {
  ++gTex.calls;
  gTex.refineOn = JgRefineTol;
  gTex.refineTol = JgRefineFacetTol;
  gTex.decimate = JgApplFacetDecimate;
  const int32_t data = *static_cast<const int32_t*>(h->obj->record);
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{data, nullptr, 0};
  return 0;
}

// Builds a part with a brep and one empty shell and points the display target at it; the tests
// then add faces to the shell.
class PartVisuTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    gTex = TexSeen{};
    // Empty slots keep doubles set by other tests out of the face display.
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    CdTriVtx2ClassSetup();
    diMatZero();
    part = MakePart();
    EXPECT_EQ(CdBrepCreate2(part, &brep), 0);
    EXPECT_EQ(CdShellCreate(brep, &shell), 0);
    JsObjHandle b{brep, nullptr, 0}, s{shell, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&b), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &s, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    // The link is set last; without it the walk from the part would find no brep and so no faces.
    Rec(part)->idxBrep = brep;
    targ = TestTarg("", part);
    // The global points into the fixture object, so TearDown clears it before the object goes
    // away.
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgCdFaceDispCalls = JsCdFaceDispCalls{};
    // The bins were borrowed from the fixture; clearing the slots leaves no second owner when the
    // base class takes the document down.
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    diMatZero();
    PartStateTest::TearDown();
  }
  JsCdFace* F(int idx) { return reinterpret_cast<JsCdFace*>(Head(idx)->record); }
  // A face of the shell with the triangles (indices into pts) as one level
  // of loose triangles over a per-vertex record of pts and normals; no
  // triangles: a face without facets.
  int AddFace(const std::vector<float>& pts, const std::vector<float>& nrm, const std::vector<int32_t>& tris) {
    JsCdFace r{};
    // The zeroed record would name object 0 in its links, so each index is set to -1 for none.
    r.idx_tmap = r.idx_tmap2 = r.idx_tmap3 = -1;
    r.idx_brep = brep;
    r.idx_first_loop = r.idx_shell = r.idx_geom = r.idx_facets = r.idx_disp = r.idx_disp_aux = r.idx_ftr = -1;
    r.idx_tri = r.idx_vtx = -1;
    r.cone_limit = kCdFaceConeNever;
    // The front colour, which the face test expects back as 10, 20, 30.
    r.surf_at.front[0] = 10;
    r.surf_at.front[1] = 20;
    r.surf_at.front[2] = 30;
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&r), reinterpret_cast<uint8_t*>(&r) + sizeof r);
    JsOmAddHead head = TestAddHead(bytes.data(), bytes.size(), OmClassWord(kCdFaceClass, kCdFaceRevision));
    int f = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &f), 0);
    if (!tris.empty()) {
      int32_t id[3] = {-1, 0, 0};
      EXPECT_EQ(
          CdTriVtx2Create(0, static_cast<int>(pts.size() / 3), pts.data(), nrm.data(), nullptr, nullptr, nullptr, id),
          0);
      // A level starts with three words: a tolerance-like first value, the end position and the
      // triangle count. The end is known only after the indices are in, so it is patched. Two
      // triangles give 3 + 6 = 9 words, with 9 as the end and 2 as the count.
      std::vector<int32_t> level = {1000, 0, static_cast<int32_t>(tris.size() / 3)};
      level.insert(level.end(), tris.begin(), tris.end());
      level[1] = static_cast<int32_t>(level.size());
      int tri = -1;
      EXPECT_EQ(CdTriStripCreate(id[0], 0, 1, static_cast<int>(level.size()), level.data(), &tri), 0);
      // The face is looked up again by index for these writes, because objects were created since
      // it was added.
      F(f)->idx_vtx = id[0];
      F(f)->idx_tri = tri;
    }
    JsObjHandle s{shell, nullptr, 0}, m{f, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&s), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &s, &m, &static_cast<JsCdShell*>(s.obj->record)->faceGrp), 0);
    return f;
  }
  // Face k of the cube: its four corners and two triangles, wound the other
  // way when flipped.
  int CubeFace(int k, bool flipped = false) {
    // Each face has its own four points, so a cube stores 24 and corners are shared only by
    // position. The normals are (0, 0, 1) for every face, whatever way it looks.
    std::vector<float> pts, nrm;
    for (int c : kQuad[k]) {
      pts.insert(pts.end(), kCorner[c], kCorner[c] + 3);
      nrm.insert(nrm.end(), {0, 0, 1});
    }
    // Swapping the last two indices of both triangles reverses the winding and leaves the points
    // alone.
    std::vector<int32_t> tris =
        flipped ? std::vector<int32_t>{0, 2, 1, 0, 3, 2} : std::vector<int32_t>{0, 1, 2, 0, 2, 3};
    return AddFace(pts, nrm, tris);
  }
  // With -1 no face number matches, so nothing is flipped.
  void Cube(int flippedFace = -1) {
    for (int k = 0; k < 6; ++k) CubeFace(k, k == flippedFace);
  }
  // The object pointer is left null, so the function under test has to resolve the index itself.
  JsObjHandle P() { return JsObjHandle{part, nullptr, 0}; }

  int part = -1, brep = -1, shell = -1;
  JsTargObj targ{};
};

// Copies the list's records. A copy still carries pointers such as the normals, so the tests read
// it before they free the list.
std::vector<JsCdVisuFace> Items(JsListObj* list) {
  std::vector<JsCdVisuFace> out(static_cast<size_t>(list->count));
  for (int i = 0; i < list->count; ++i) JkListGet(list, i, &out[static_cast<size_t>(i)]);
  return out;
}

// One level down multiplies both tolerances by 9 and halves the share of triangles kept. Level 1
// is nine steps from 10: 0.25 * 9^9 = 96855122.25 and 1 / 2^9 = 0.001953125. Levels outside the
// range give the values of 10.
TEST(PartVisuLevel, LevelsOutsideOneToTenCountAsTheFinest) {
  const struct {
    int level;
    double face, edge, keep;
  } cases[] = {
      {10, 0.25, 0.01, 1.0}, {0, 0.25, 0.01, 1.0}, {11, 0.25, 0.01, 1.0},
      {-3, 0.25, 0.01, 1.0}, {9, 2.25, 0.09, 0.5}, {1, 96855122.25, 3874204.89, 0.001953125},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(CdVisuFaceTolOf(c.level), c.face) << c.level;
    EXPECT_DOUBLE_EQ(CdVisuEdgeTolOf(c.level), c.edge) << c.level;
    EXPECT_DOUBLE_EQ(CdVisuKeepOf(c.level), c.keep) << c.level;
  }
}

TEST_F(PartVisuTest, FacesComeWithTheirPointsColourAndNoTexture) {
  Cube();
  JsObjHandle p = P();
  JsListObj* list = nullptr;
  JkErrTestClear();
  ASSERT_EQ(CdPartInqVisuFaces(&p, 10, &list), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 6);
  const std::vector<JsCdVisuFace> items = Items(list);
  for (int k = 0; k < 6; ++k) {
    const JsCdVisuFace& it = items[static_cast<size_t>(k)];
    // Zero with an empty file name means no texture.
    EXPECT_EQ(it.tmapIdx, 0);
    EXPECT_STREQ(it.tmapFile, "");
    EXPECT_EQ(it.facets.strips, 0);
    EXPECT_EQ(it.facets.count, 2);
    EXPECT_EQ(it.facets.nIdx, 6);
    ASSERT_EQ(it.facets.nVtx, 4);
    EXPECT_EQ(std::vector<int32_t>(it.facets.idx, it.facets.idx + 6), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    std::vector<float> want;
    for (int c : kQuad[k]) want.insert(want.end(), kCorner[c], kCorner[c] + 3);
    // The identity: the points as stored.
    EXPECT_EQ(std::vector<float>(it.facets.pts, it.facets.pts + 12), want) << k;
    ASSERT_NE(it.facets.nrm, nullptr);
    // The stored normal comes through even for faces that look another way, so normals are taken
    // from the record and not worked out from the points.
    EXPECT_EQ(it.facets.nrm[2], 1.0f);
    EXPECT_EQ(it.facets.tex, nullptr);
    EXPECT_EQ(std::vector<int>(it.facets.rgb, it.facets.rgb + 3), (std::vector<int>{10, 20, 30}));
  }
  CdPartVisuFacesFree(&list);
  // The free call also clears the caller's pointer.
  EXPECT_EQ(list, nullptr);
}

// Such a face is no failure: the call returns 0 and the list simply has no entry for it.
TEST_F(PartVisuTest, AFaceWithoutFacetsContributesNothing) {
  CubeFace(0);
  AddFace({}, {}, {});
  JsObjHandle p = P();
  JsListObj* list = nullptr;
  ASSERT_EQ(CdPartInqVisuFaces(&p, 5, &list), 0);
  EXPECT_EQ(list->count, 1);
  CdPartVisuFacesFree(&list);
}

// The refinement globals are changed for the time of the walk and restored after it. The replaced
// data method sees them from inside, at the moment the texture is asked for.
TEST_F(PartVisuTest, ATexturedFaceNamesItsMapAndTheRefinementIsPutBack) {
  TexMapScope maps;
  const int ftr = maps.Feature(maps.Data("CdTMap", "/maps/wood77.png"));
  OmMethodSet(kCdTMapClsFeature, kOmMethodData, FtrDataSeen);
  const int f = CubeFace(0);
  F(f)->idx_tmap = ftr;
  // These values differ from what the walk sets, so a missing restore would show up.
  JgRefineTol = 0;
  JgRefineFacetTol = 3.5;
  JgApplFacetDecimate = 1;
  JsObjHandle p = P();
  JsListObj* list = nullptr;
  ASSERT_EQ(CdPartInqVisuFaces(&p, 9, &list), 0);
  ASSERT_EQ(list->count, 1);
  const JsCdVisuFace it = Items(list)[0];
  EXPECT_EQ(it.tmapIdx, ftr);
  EXPECT_STREQ(it.tmapFile, "/maps/wood77.png");
  EXPECT_EQ(gTex.calls, 1);
  EXPECT_EQ(gTex.refineOn, 1);
  // The face tolerance of level 9: 0.25 * 9.
  EXPECT_DOUBLE_EQ(gTex.refineTol, 2.25);
  EXPECT_EQ(gTex.decimate, 0);
  EXPECT_EQ(JgRefineTol, 0);
  EXPECT_DOUBLE_EQ(JgRefineFacetTol, 3.5);
  EXPECT_EQ(JgApplFacetDecimate, 1);
  CdPartVisuFacesFree(&list);
  // Set for the tests that follow, since the globals outlive this one.
  JgRefineFacetTol = 1.0;
  JgApplFacetDecimate = 0;
}

TEST_F(PartVisuTest, ThePathMatrixMovesPointsAndTurnsNormals) {
  CubeFace(1);  // the top, normals (0, 0, 1)
  // The target's bin is the part's; its placement moves by (5, 0, 0) and
  // turns a quarter about x: (x, y, z) -> (x + 5, -z, y).
  doc->bins[kCdTargSlot] = bin;
  targ.path[0] = -1;
  targ.mat = JgIdentMat3;
  // The flag is cleared because the matrix is about to stop being the identity.
  targ.mat.ident = 0;
  targ.mat.m[1][1] = 0;
  targ.mat.m[1][2] = -1;
  targ.mat.m[2][1] = 1;
  targ.mat.m[2][2] = 0;
  targ.mat.m[0][3] = 5;
  JsObjHandle p = P();
  JsListObj* list = nullptr;
  ASSERT_EQ(CdPartInqVisuFaces(&p, 10, &list), 0);
  ASSERT_EQ(list->count, 1);
  const JsCdVisuFace it = Items(list)[0];
  // Corners 4, 5, 6, 7: (0,0,1), (1,0,1), (1,1,1), (0,1,1).
  EXPECT_EQ(std::vector<float>(it.facets.pts, it.facets.pts + 12),
            (std::vector<float>{5, -1, 0, 6, -1, 0, 6, -1, 1, 5, -1, 1}));
  // The normal (0, 0, 1) is turned to (0, -1, 0) and not shifted by the 5.
  EXPECT_EQ(std::vector<float>(it.facets.nrm, it.facets.nrm + 3), (std::vector<float>{0, -1, 0}));
  CdPartVisuFacesFree(&list);
  // The display's matrix is put back.
  JsMat3 m{};
  ASSERT_EQ(diMatGetAct(&m), 0);
  EXPECT_EQ(m.ident, 1);
}

// The mesh must be closed and wound one way whether no face, the first or the fourth was stored
// reversed.
TEST_F(PartVisuTest, TheMeshMergesCornersAndTurnsAFlippedFace) {
  for (int flipped : {-1, 0, 3}) {
    JsStlFacetSet out{};
    {
      // The fixture is rebuilt in each round, because Cube adds to the shell and a second cube
      // would leave twelve faces in it. The last SetUp is matched by the framework's own TearDown.
      PartVisuTest::TearDown();
      PartVisuTest::SetUp();
    }
    Cube(flipped);
    JsObjHandle p = P();
    ASSERT_EQ(CdPartInqVisuStl(&p, 10, &out), 0) << flipped;
    ASSERT_EQ(out.count, 12) << flipped;
    std::set<std::array<double, 3>> corners;
    // Counts how often each side is run from one corner to the other; the direction is part of the
    // key.
    std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> directed;
    for (int i = 0; i < out.count; ++i) {
      const JsStlFacet& f = out.facets[i];
      std::array<std::array<double, 3>, 3> v{};
      for (int k = 0; k < 3; ++k) {
        v[static_cast<size_t>(k)] = {f.v[k][0], f.v[k][1], f.v[k][2]};
        corners.insert(v[static_cast<size_t>(k)]);
      }
      for (int k = 0; k < 3; ++k) ++directed[{v[static_cast<size_t>(k)], v[static_cast<size_t>((k + 1) % 3)]}];
    }
    // The 24 stored points fall on 8 positions, compared exactly.
    EXPECT_EQ(corners.size(), 8u) << flipped;
    // One orientation: every side is run once each way.
    EXPECT_EQ(directed.size(), 36u) << flipped;
    for (const auto& [side, n] : directed) {
      EXPECT_EQ(n, 1) << flipped;
      EXPECT_EQ(directed.count({side.second, side.first}), 1u) << flipped;
    }
    // The facet array belongs to the caller after a success.
    JkMemFree(&out.facets);
  }
}

TEST_F(PartVisuTest, ATriangleWithTwoEqualCornersIsDropped) {
  Cube();
  // The first two points coincide, so the triangle has no area and no direction for a normal.
  // Keeping it would make 13 facets.
  AddFace({0, 0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1}, {0, 1, 2});
  JsObjHandle p = P();
  JsStlFacetSet out{};
  ASSERT_EQ(CdPartInqVisuStl(&p, 10, &out), 0);
  EXPECT_EQ(out.count, 12);
  for (int i = 0; i < out.count; ++i) {
    const JsStlFacet& f = out.facets[i];
    const double len = std::sqrt(f.n[0] * f.n[0] + f.n[1] * f.n[1] + f.n[2] * f.n[2]);
    EXPECT_DOUBLE_EQ(len, 1.0) << i;
  }
  JkMemFree(&out.facets);
}

TEST_F(PartVisuTest, ACoarserMeshIsDecimated) {
  Cube();
  // Half of 12 is 6. Level 1 would keep 12 / 512, less than one triangle, but a closed mesh cannot
  // go below the 4 of a tetrahedron.
  JsObjHandle p = P();
  // Level 9 keeps half the cube's twelve triangles, level 1 what the
  // collapses leave of a closed mesh (a tetrahedron); every facet keeps a
  // unit normal.
  const struct { int level, count; } cases[] = {{10, 12}, {9, 6}, {1, 4}};
  for (const auto& c : cases) {
    // The starting numbers are leftovers that a successful call must overwrite.
    JsStlFacetSet out{7, 3, nullptr};
    ASSERT_EQ(CdPartInqVisuStl(&p, c.level, &out), 0) << c.level;
    EXPECT_EQ(out.count, c.count) << c.level;
    for (int i = 0; i < out.count; ++i) {
      const JsStlFacet& f = out.facets[i];
      EXPECT_NEAR(std::sqrt(f.n[0] * f.n[0] + f.n[1] * f.n[1] + f.n[2] * f.n[2]), 1.0, 1e-12) << c.level << " " << i;
    }
    JkMemFree(&out.facets);
  }
}

// Failing calls return 1 and do not write to the outputs, so callers keep what they had.
TEST_F(PartVisuTest, BadArgumentsAndNoTargetMakeNothing) {
  Cube();
  JsObjHandle p = P();
  // An address that is compared and not followed; a null start would not show whether the call had
  // written null.
  JsListObj* sentinel = reinterpret_cast<JsListObj*>(&targ);
  JsListObj* list = sentinel;
  JsStlFacetSet out{1, 2, nullptr};
  EXPECT_EQ(CdPartInqVisuFaces(nullptr, 10, &list), 1);
  EXPECT_EQ(CdPartInqVisuFaces(&p, 10, nullptr), 1);
  EXPECT_EQ(CdPartInqVisuEdges(nullptr, 10, &list), 1);
  EXPECT_EQ(CdPartInqVisuStl(&p, 10, nullptr), 1);
  EXPECT_EQ(CdPartInqVisuStl(nullptr, 10, &out), 1);
  // No target to walk from.
  JgTargObj = nullptr;
  EXPECT_EQ(CdPartInqVisuFaces(&p, 10, &list), 1);
  EXPECT_EQ(CdPartInqVisuEdges(&p, 10, &list), 1);
  EXPECT_EQ(CdPartInqVisuStl(&p, 10, &out), 1);
  // The target is put back so that the next failures come from the handle and not from the missing
  // target.
  JgTargObj = &targ;
  // A handle that is no part.
  JsObjHandle other{shell, nullptr, 0};
  EXPECT_EQ(CdPartInqVisuFaces(&other, 10, &list), 1);
  EXPECT_EQ(CdPartInqVisuStl(&other, 10, &out), 1);
  EXPECT_EQ(list, sentinel);
  EXPECT_EQ(out.first, 1);
  EXPECT_EQ(out.count, 2);
  EXPECT_EQ(out.facets, nullptr);
}

// No edges is a success with an empty list, already made with the element size of a polyline, so a
// caller can loop over it and free it as usual.
TEST_F(PartVisuTest, APartWithoutEdgesGivesAnEmptyEdgeList) {
  Cube();
  JsObjHandle p = P();
  JsListObj* list = nullptr;
  ASSERT_EQ(CdPartInqVisuEdges(&p, 10, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->elemSize, static_cast<int>(sizeof(JsCdCopPline)));
  CdPartVisuEdgesFree(&list);
  EXPECT_EQ(list, nullptr);
}

}  // namespace
