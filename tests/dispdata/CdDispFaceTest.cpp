// The display face (class 457): its lists, the strips converted from the
// stored words, the triangle-strip descriptor, the plane flag and frame,
// its box answer and transform, and what a failed creation leaves.
#include <cmath>
#include <cstring>
#include <vector>

#include "DispDataFixture.h"
#include "access/JsObjGenAt.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "om/OmArray.h"

namespace {

class DispFace : public DispDataTest {};

// The words begin with the number of groups; each group is a kind, a length and that many vertex
// indices. The kinds are 1 for triangles, 2 for a strip and 3 for a fan. A converted strip is a
// length followed by its indices, the length being negative for a fan.
struct StripCase {
  const char* what;
  std::vector<int> words;
  std::vector<int> strips;  // the converted strips
  int count;
};

// In the first case the group has 7 indices, 0 1 2 2 3 0 1, which make two whole triangles; the
// seventh is left over and dropped. The faces have four vertices, so indices 4, 9 and -1 name
// none. A triangle with such an index goes as a whole, while a strip loses just the index: 0 9 1
// -1 2 becomes 0 1 2 with length 3.
TEST_F(DispFace, StoredWordsConvertToStrips) {
  const StripCase cases[] = {
      {"seven words of triangles give two", {1, 1, 7, 0, 1, 2, 2, 3, 0, 1}, {3, 0, 1, 2, 3, 2, 3, 0}, 2},
      {"a strip keeps its length", {1, 2, 4, 0, 1, 3, 2}, {4, 0, 1, 3, 2}, 1},
      {"a fan has a negative length", {1, 3, 4, 0, 1, 2, 3}, {-4, 0, 1, 2, 3}, 1},
      {"an unknown kind consumes only its head", {2, 9, 3, 2, 3, 0, 1, 2}, {3, 0, 1, 2}, 1},
      {"triangles of fewer than three words give none", {2, 1, 2, 0, 1, 2, 3, 1, 2, 3}, {3, 1, 2, 3}, 1},
      {"a group past the words ends the reading", {2, 2, 3, 0, 1, 2, 2, 10, 0, 1}, {3, 0, 1, 2}, 1},
      {"a group count past the words stops at their end", {5, 1, 3, 0, 1, 2}, {3, 0, 1, 2}, 1},
      {"a triangle naming no vertex goes", {1, 1, 6, 0, 1, 2, 0, 1, 4}, {3, 0, 1, 2}, 1},
      {"a strip drops the indices naming no vertex", {1, 2, 5, 0, 9, 1, -1, 2}, {3, 0, 1, 2}, 1},
      {"a negative length ends the reading", {2, 2, -3, 0, 1, 2}, {}, 0},
  };
  for (const StripCase& c : cases) {
    JsObjHandle f{Face(c.words), nullptr, 0};
    int n = -1;
    int* strips = nullptr;
    // Any output not wanted may be passed as null; here just the strip count and the strips are
    // asked for.
    ASSERT_EQ(CdDispFaceGetTripData(&f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &n, &strips, nullptr), 0)
        << c.what;
    // The list is compared over the expected length only, so it is this count that would reveal
    // extra strips.
    EXPECT_EQ(n, c.count) << c.what;
    const std::vector<int> got = strips ? std::vector<int>(strips, strips + c.strips.size()) : std::vector<int>{};
    EXPECT_EQ(got, c.strips) << c.what;
  }
}

// When the strips are not asked for, nothing is converted and the count is that of the stored
// words, group count included: 10 here, where the same words converted give 2 strips.
TEST_F(DispFace, TripDataWithoutStripsAskedGivesTheWordCount) {
  JsObjHandle f{Face({1, 1, 7, 0, 1, 2, 2, 3, 0, 1}, 6), nullptr, 0};
  int nv = -1, nn = -1, nt = -1, ns = -1, tex = 0;
  float *v = nullptr, *nrm = nullptr, *t = nullptr;
  ASSERT_EQ(CdDispFaceGetTripData(&f, &nv, &v, &nn, &nrm, &nt, &t, &ns, nullptr, &tex), 0);
  EXPECT_EQ(nv, 4);
  EXPECT_EQ(nn, 4);
  EXPECT_EQ(nt, 4);
  EXPECT_EQ(ns, 10);
  EXPECT_EQ(tex, 6);
  ASSERT_NE(v, nullptr);
  // Vertices take three floats each, so this is the x of the second one. Texture coordinates take
  // two, so index 5 below is the second coordinate of the third vertex.
  EXPECT_EQ(v[3], 1.0f);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[5], 1.0f);
}

// The outputs start with values that a call leaving them alone would keep. On refusal the count
// becomes 0 and the pointer null, but the texture becomes -1.
TEST_F(DispFace, TripDataOfAnotherClassIsRefusedWithOutputsCleared) {
  JsObjHandle s{Shape(), nullptr, 0};
  int nv = 7, tex = 7;
  float* v = reinterpret_cast<float*>(&nv);
  EXPECT_EQ(CdDispFaceGetTripData(&s, &nv, &v, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &tex), 1);
  EXPECT_EQ(nv, 0);
  EXPECT_EQ(v, nullptr);
  EXPECT_EQ(tex, -1);
}

TEST_F(DispFace, TripRecordCarriesTheSurfaceBytesAndTheBox) {
  JsSurfAt at{};
  // Each byte gets a value of its own, so one that lands in the wrong place shows. The first two
  // property bytes, 10 and 11, end up in matl and the other six in light; the three colours follow
  // one another in colors.
  for (int k = 0; k < 8; ++k) at.prop[k] = static_cast<uint8_t>(10 + k);
  for (int k = 0; k < 3; ++k) {
    at.front[k] = static_cast<uint8_t>(20 + k);
    at.back[k] = static_cast<uint8_t>(30 + k);
    at.third[k] = static_cast<uint8_t>(40 + k);
  }
  const float vtx[9] = {0, 0, 0, 2, 0, 0, 0, 3, 0};
  // The group claims three indices but two words remain. The descriptor is still filled and
  // answered with 0, only without strips.
  const int strip[5] = {1, 1, 3, 0, 1};
  const double box[6] = {-1, 2, -3, 4, -5, 6};
  int idx = -1;
  ASSERT_EQ(CdDispFaceCreate(3, vtx, 0, nullptr, 0, nullptr, 5, strip, 0, 0, box, &at, nullptr, &idx), 0);
  JsObjHandle f{idx, nullptr, 0};
  DiTripRec t{};
  ASSERT_EQ(CdDispFaceGetTrip(&f, &t), 0);
  EXPECT_EQ(t.head, 65536);
  EXPECT_EQ(t.flag, 1);
  const uint8_t light[6] = {12, 13, 14, 15, 16, 17}, matl[2] = {10, 11};
  const uint8_t colors[9] = {20, 21, 22, 30, 31, 32, 40, 41, 42};
  EXPECT_EQ(std::memcmp(t.light, light, 6), 0);
  EXPECT_EQ(std::memcmp(t.matl, matl, 2), 0);
  EXPECT_EQ(std::memcmp(t.colors, colors, 9), 0);
  EXPECT_EQ(t.one, 1);
  EXPECT_EQ(t.nVtx, 3);
  // A group of triangles whose words run past the list: nothing converted.
  EXPECT_EQ(t.nStrips, 0);
  // The face keeps its box as a minimum and maximum per axis, while the descriptor has the three
  // minima first and then the three maxima, as floats: -1 2 -3 4 -5 6 turns into -1 -3 -5 2 4 6.
  const float fbox[6] = {-1, -3, -5, 2, 4, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(t.box[k], fbox[k]) << k;
  EXPECT_EQ(t.nrm, nullptr);
  EXPECT_EQ(t.tex, nullptr);
}

// The faces carry texture coordinates in each case, so the null pointer for textures 0 and -2
// comes from the texture number and not from a missing list.
TEST_F(DispFace, TextureCoordinatesReachTheDisplayOnlyWithATexture) {
  struct {
    int texture;
    uint8_t flag;
    bool pointer;
  } cases[] = {{0, 0, false}, {-2, 0, false}, {5, 2, true}};
  for (const auto& c : cases) {
    JsObjHandle f{Face({1, 2, 4, 0, 1, 3, 2}, c.texture), nullptr, 0};
    DiTripRec t{};
    ASSERT_EQ(CdDispFaceGetTrip(&f, &t), 0) << c.texture;
    EXPECT_EQ(t.texFlag, c.flag) << c.texture;
    EXPECT_EQ(t.tex != nullptr, c.pointer) << c.texture;
  }
}

TEST_F(DispFace, CreateStoresListsDefaultsAndLayout) {
  const int idx = Face({1, 2, 3, 0, 1, 2}, 0, 1);
  const JsCdDispFace* r = RecOf<JsCdDispFace>(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(idx)->size, 176);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->vtxList), kOmClassFloat);
  // Four vertices of three floats make 48 bytes; the texture list below has two floats per vertex,
  // 32 bytes.
  EXPECT_EQ(Head(r->vtxList)->size, 48);
  EXPECT_EQ(Head(r->texList)->size, 32);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->stripList), kOmClassInteger);
  // This counts the stored words, not strips: one strip of three indices needs six words.
  EXPECT_EQ(r->nStrip, 6);
  EXPECT_EQ(r->planar, 1);
  EXPECT_EQ(r->spare100, -1);
  EXPECT_EQ(r->spare104, -1);
  EXPECT_EQ(std::memcmp(&r->surf, &JgCdSurfAt, sizeof(JsSurfAt)), 0);
  // A face without arrays has no lists.
  int bare = -1;
  // Counts of zero with null arrays are allowed. The face then names no list at all, -1, instead
  // of an empty one.
  ASSERT_EQ(CdDispFaceCreate(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, &bare),
            0);
  const JsCdDispFace* b = RecOf<JsCdDispFace>(bare);
  EXPECT_EQ(b->vtxList, -1);
  EXPECT_EQ(b->stripList, -1);
}

TEST_F(DispFace, BadCountsAreRefused) {
  int idx = 3;
  const float v[3] = {0, 0, 0};
  // A positive count needs its array, and a negative count is refused even with one. The index is
  // reset from 3 to -1, and neither a face nor a float list is left.
  EXPECT_EQ(CdDispFaceCreate(1, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdDispFaceCreate(-1, v, 0, nullptr, 0, nullptr, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, &idx), 1);
  EXPECT_EQ(CountOfClass(kCdClsDispFace), 0);
  EXPECT_EQ(CountOfClass(kOmClassFloat), 0);
}

// Every allocation of a creation failing in turn leaves no face and no list.
TEST_F(DispFace, FailedCreateLeavesNoLists) {
  // Each round fails a later allocation, until the creation no longer reaches the failing one and
  // succeeds. The lists are made as separate objects, so a failure late in the creation has
  // earlier ones to remove.
  int n = 1;
  for (; n < 200; ++n) {
    JkMemTestFailAt(n);
    const float vtx[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const int strip[6] = {1, 2, 3, 0, 1, 2};
    int idx = -1;
    const int st = CdDispFaceCreate(4, vtx, 4, vtx, 4, vtx, 6, strip, 0, 0, nullptr, nullptr, nullptr, &idx);
    // The failure is switched off before anything is checked, so it cannot strike outside the
    // creation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdClsDispFace), 0) << n;
    EXPECT_EQ(CountOfClass(kOmClassFloat), 0) << n;
    EXPECT_EQ(CountOfClass(kOmClassInteger), 0) << n;
  }
  // More than one round means that at least one failure was really met; fewer than 200 means that
  // the loop ended by a success and not at its bound.
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 200);
}

TEST_F(DispFace, SetPlaneAndThePlaneQuestion) {
  JsObjHandle f{Face({1, 2, 3, 0, 1, 2}, 0, 0), nullptr, 0};
  int32_t planar = 0;
  EXPECT_EQ(Send(f.idx, kOmMethodIsPlane, nullptr, &planar), 0);
  EXPECT_EQ(planar, 0);
  // Any value other than zero should read back as a plain yes: the 7 is stored as 1. A shape is
  // refused with 1.
  EXPECT_EQ(CdDispFaceSetPlane(&f, 7), 0);
  EXPECT_EQ(RecOf<JsCdDispFace>(f.idx)->planar, 1);
  EXPECT_EQ(Send(f.idx, kOmMethodIsPlane, nullptr, &planar), 0);
  EXPECT_EQ(planar, 1);
  JsObjHandle s{Shape(), nullptr, 0};
  EXPECT_EQ(CdDispFaceSetPlane(&s, 1), 1);
}

TEST_F(DispFace, PlaneFrameOfAPlanarFace) {
  JsMat3 m{};
  const int idx = Face({1, 2, 3, 0, 1, 2});
  ASSERT_EQ(Send(idx, kOmMethodGetMat, nullptr, &m), 0);
  // Centroid (0.5, 0.5, 0); x towards the first vertex; z the first normal.
  const double s = 1 / std::sqrt(2.0);
  // The axes are the columns. From the centroid (0.5, 0.5, 0) to the first vertex (0, 0, 0) the
  // direction is (-s, -s, 0), which is x. With z at (0, 0, 1), y is z cross x, (s, -s, 0). The
  // last column is the centroid.
  const double want[3][4] = {{-s, s, 0, 0.5}, {-s, -s, 0, 0.5}, {0, 0, 1, 0}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], want[r][c], 1e-7) << r << c;
  EXPECT_EQ(m.ident, 0);
}

TEST_F(DispFace, PlaneFrameWithoutVerticesOrNormalsWritesNothing) {
  const float vtx[3] = {1, 2, 3};
  int noNormals = -1, noVertices = -1;
  ASSERT_EQ(CdDispFaceCreate(1, vtx, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1, nullptr, nullptr, nullptr, &noNormals),
            0);
  ASSERT_EQ(
      CdDispFaceCreate(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, 1, nullptr, nullptr, nullptr, &noVertices),
      0);
  for (int idx : {noNormals, noVertices}) {
    JsMat3 m{};
    // The 42 would be lost if the matrix were written before the vertices and normals had been
    // checked.
    m.m[0][0] = 42;
    EXPECT_EQ(Send(idx, kOmMethodGetMat, nullptr, &m), 1) << idx;
    EXPECT_EQ(m.m[0][0], 42) << idx;
  }
}

TEST_F(DispFace, HiddenFaceStaysOutOfBoxesButForRequestsOfKind4) {
  const JsWireAt hidden{1, 0, 1, 255};
  const int idx = Face({1, 2, 3, 0, 1, 2}, 0, 1, &hidden);
  const int32_t all = 4, other = 3;
  struct {
    const int32_t* kind;
    double xmax;
  } cases[] = {{nullptr, -1e20}, {&all, 1}, {&other, -1e20}};
  for (const auto& c : cases) {
    // The box starts inside out, so a face that is left out leaves the maximum at -1e20, while one
    // that is merged in brings it to 1.
    double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    EXPECT_EQ(Send(idx, kOmMethodBox, box, nullptr, c.kind), 0);
    EXPECT_EQ(box[1], c.xmax);
  }
  const int shown = Face({1, 2, 3, 0, 1, 2});
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  EXPECT_EQ(Send(shown, kOmMethodBox, box, nullptr), 0);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[3], 1);
}

TEST_F(DispFace, TransformMovesBoxVerticesAndNormals) {
  const int idx = Face({1, 2, 3, 0, 1, 2});
  JsMat3 m{};
  // A quarter turn about z and a shift by (10, 0, 5).
  m.m[0][1] = -1;
  // Together with the -1 above, a point (x, y, z) goes to (10 - y, x, z + 5). The box from 0 to 1
  // in x and y therefore spans 9 to 10 in x, 0 to 1 in y, and lies at 5 in z.
  m.m[1][0] = 1;
  m.m[2][2] = 1;
  m.m[0][3] = 10;
  m.m[2][3] = 5;
  ASSERT_EQ(Send(idx, kOmMethodXform, &m, nullptr), 0);
  const JsCdDispFace* r = RecOf<JsCdDispFace>(idx);
  const float* v = static_cast<const float*>(Head(r->vtxList)->record);
  EXPECT_FLOAT_EQ(v[3], 10);  // (1, 0, 0) -> (10, 1, 5)
  EXPECT_FLOAT_EQ(v[4], 1);
  EXPECT_FLOAT_EQ(v[5], 5);
  const double want[6] = {9, 10, 0, 1, 5, 5};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(r->box[k], want[k]) << k;
  const float* n = static_cast<const float*>(Head(r->nrmList)->record);
  // Normals are turned but not shifted; with the shift added this would be 6.
  EXPECT_FLOAT_EQ(n[2], 1);
}

TEST_F(DispFace, AttributeExchangeSetsOnlyWhatDiffers) {
  const int idx = Face({1, 2, 3, 0, 1, 2});
  JsObjGenAt g{};
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.validSurf, 1);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.validLayer, 1);
  // The wire colour also travels inside the surface part of the exchange, at this reserved byte.
  EXPECT_EQ(g.reserved[16], JgCdWireAt.color);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.validSurf = 1;
  // The current surface values are filled in first; left at zero they would ask for a change of
  // the surface as well. The valid flag for the wire stays 0, so the colour 9 reaches the face
  // through the reserved byte alone.
  std::memcpy(w.surf, &JgCdSurfAt, sizeof(w.surf));
  w.surfByte = reinterpret_cast<const uint8_t*>(&JgCdSurfAt)[48];
  w.reserved[16] = 9;  // the colour alone differs
  w.validLayer = 1;
  w.layer = 4;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &w, nullptr), 0);
  const JsCdDispFace* r = RecOf<JsCdDispFace>(idx);
  EXPECT_EQ(r->wire.color, 9);
  EXPECT_EQ(r->layer, 4);
}

// The answer to -78 is a single byte, not an int. An unknown read code is turned into 0, whereas
// an unknown write code, 12, is left as it was; all three calls answer 0.
TEST_F(DispFace, DisplayDataPropertyAnswersYes) {
  const int idx = Face({1, 2, 3, 0, 1, 2});
  int32_t code = -78;
  uint8_t yes = 0;
  EXPECT_EQ(Send(idx, kOmMethodVar, &code, &yes), 0);
  EXPECT_EQ(yes, 1);
  code = -12;
  EXPECT_EQ(Send(idx, kOmMethodVar, &code, &yes), 0);
  EXPECT_EQ(code, 0);
  code = 12;
  EXPECT_EQ(Send(idx, kOmMethodVar, &code, &yes), 0);
  EXPECT_EQ(code, 12);
}

}  // namespace
