// The triangle facet object: both header forms, strips and fans walked into
// triangles and STL facets, the arrays it refuses, the unique id, and the
// vertex inquiry and transform handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "DbLogged.h"
#include "FacetObjFixture.h"
#include "om/OmMethods.h"

using namespace facettest;

namespace {

using Tri = std::tuple<int, int, int>;

// The lambda captures nothing, so it can pass as a plain callback, and the vector travels through
// the context pointer. Its 0 lets the walk go on to the next triangle. The check is an EXPECT
// because gtest's ASSERT forms need a function returning void.
std::vector<Tri> Triangles(const JsCdFacetHdr& hdr) {
  std::vector<Tri> out;
  EXPECT_EQ(CdFctHdrWalkIdx(
                &hdr,
                [](void* ctx, int a, int b, int c) {
                  static_cast<std::vector<Tri>*>(ctx)->emplace_back(a, b, c);
                  return 0;
                },
                &out),
            0);
  return out;
}

// An older-form plain list of kind 0: tolerance, box, total, T, one value,
// V, the triples, points and normals.
std::vector<float> OlderList() {
  std::vector<float> pts, nrm, tex;
  Vertices(4, &pts, &nrm, &tex);
  // Seventeen leading values: tolerance at 0, box mins at 1 to 3 and maxes at 4 to 6, the total at
  // 7, then T = 2, the value 1 and V = 4 at 8 to 10, and two index triples at 11 to 16. The points
  // therefore start at 17.
  std::vector<float> a = {0.25f, 0, 0, 0, 3, 9, 0, 0, 2, 1, 4, 0, 1, 2, 2, 1, 3};
  a.insert(a.end(), pts.begin(), pts.end());
  a.insert(a.end(), nrm.begin(), nrm.end());
  // The total counts the whole array, so it can be set only once the vertex data is in: 17 + 12 +
  // 12 = 41.
  a[7] = float(a.size());
  return a;
}

}  // namespace

TEST_F(FacetObjTest, TheCurrentFormHasItsBodyAtTwelveAndItsUniqueId) {
  // Eleven list words: 4 with four indices, then -5 with five, where the negative sign marks a
  // fan. The indices run from 0 to 8, so nine vertices are just enough.
  const std::vector<float> body = StripBody({4, 0, 1, 2, 3, -5, 4, 5, 6, 7, 8}, 2, 9);
  int idx = -1;
  ASSERT_EQ(CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &idx), 0);
  JsObjHandle h = H(idx);
  int kind20 = 0;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriInqHdr(&h, &kind20, &hdr), 0);
  EXPECT_EQ(kind20, 1);
  EXPECT_EQ(hdr.mark, kCdFctHdrFacets);
  EXPECT_EQ(hdr.one, 1);
  EXPECT_EQ(hdr.count, 2);
  EXPECT_EQ(hdr.nVtx, 9);
  EXPECT_EQ(hdr.strips, 1);
  EXPECT_EQ(hdr.nIdx, 11);
  // The header's box holds three mins and then three maxes, so [4] is y max. The points lie on y =
  // x * x, and vertex 8 gives 64.
  EXPECT_EQ(hdr.box[4], 64.0);
  const float* a = static_cast<const float*>(Head(idx)->record);
  EXPECT_EQ(a[0], -1.0f);
  // Twelve header values, four body values and eleven list words come before the points. Nine
  // points take 27 floats and nine normals the next 27, which puts the texture pairs at +54.
  EXPECT_EQ(hdr.pts, a + 12 + 4 + 11);
  EXPECT_EQ(hdr.pts[3 * 3 + 1], 9.0f);
  EXPECT_EQ(hdr.nrm, hdr.pts + 27);
  EXPECT_EQ(hdr.tex, hdr.pts + 54);
  // A strip of 4 makes two triangles of one winding, a fan of 5 three.
  EXPECT_EQ(Triangles(hdr), (std::vector<Tri>{{0, 1, 2}, {2, 1, 3}, {4, 5, 6}, {4, 6, 7}, {4, 7, 8}}));
  // The point, normal and texture pointers lead into the object's record; the index array is the
  // header's own allocation and has to be given back here.
  CdFctHdrFree(&hdr);
  EXPECT_EQ(hdr.idx, nullptr);
  int32_t uid[3] = {0, 0, 0};
  ASSERT_EQ(CdClass66IdxPair(&h, uid), 0);
  int32_t stored[3];
  // The id's integers sit bit for bit in float slots 1 to 3. Copying bytes keeps them, while
  // converting the floats by value would give other numbers.
  std::memcpy(stored, a + 1, sizeof stored);
  EXPECT_EQ(uid[0], stored[0]);
  EXPECT_EQ(uid[1], stored[1]);
  EXPECT_EQ(uid[2], stored[2]);
  EXPECT_NE(uid[2], -1);
}

TEST_F(FacetObjTest, TheOlderFormHasItsBodyAtEightAndNoUniqueId) {
  const std::vector<float> arr = OlderList();
  const int idx = AddRaw(kCdTriFacetClass, arr.data(), arr.size() * sizeof(float));
  JsObjHandle h = H(idx);
  int nVtx = 0;
  const float *pts = nullptr, *nrm = nullptr;
  ASSERT_EQ(CdTriInqPacked(&h, &nVtx, &pts, &nrm), 0);
  EXPECT_EQ(nVtx, 4);
  const float* a = static_cast<const float*>(Head(idx)->record);
  EXPECT_EQ(pts, a + 8 + 3 + 6);
  EXPECT_EQ(nrm, pts + 12);
  // Starting from 7 shows that -1 is really written. An object of this class without an id still
  // answers 0; the status 1 is kept for a wrong class or a dead handle.
  int32_t uid[3] = {7, 7, 7};
  EXPECT_EQ(CdClass66IdxPair(&h, uid), 0);
  EXPECT_EQ(uid[0], -1);
  EXPECT_EQ(uid[1], -1);
  EXPECT_EQ(uid[2], -1);
  JsCdShadeRec shade{};
  ASSERT_EQ(CdClass66ShadeInfo(&h, &shade), 0);
  EXPECT_EQ(shade.mark0, 1);
  EXPECT_EQ(shade.count, 2);
  EXPECT_EQ(shade.nVtx, 4);
  EXPECT_EQ(shade.box[3], 3.0f);
  EXPECT_EQ(shade.data, nrm);
  int kind20 = 1;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriInqHdr(&h, &kind20, &hdr), 0);
  EXPECT_EQ(kind20, 0);
  EXPECT_EQ(hdr.strips, 0);
  EXPECT_EQ(Triangles(hdr), (std::vector<Tri>{{0, 1, 2}, {2, 1, 3}}));
  CdFctHdrFree(&hdr);
}

TEST_F(FacetObjTest, StripsAndFansBecomeStlFacetsAppendedToTheSet) {
  const std::vector<float> body = StripBody({4, 0, 1, 2, 3, -5, 4, 5, 6, 7, 8}, 2, 9);
  int idx = -1;
  ASSERT_EQ(CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &idx), 0);
  JsObjHandle h = H(idx);
  JsStlFacetSet set{0, 0, nullptr};
  ASSERT_EQ(CdTri2STL(&h, &set), 0);
  // A run of n indices gives n - 2 triangles, strip or fan: 2 + 3 = 5.
  ASSERT_EQ(set.count, 5);
  // Triangle (4, 7, 8): points (4, 16), (7, 49), (8, 64); its normal +z.
  EXPECT_EQ(set.facets[4].v[0][1], 16.0);
  EXPECT_EQ(set.facets[4].v[1][1], 49.0);
  EXPECT_EQ(set.facets[4].v[2][0], 8.0);
  EXPECT_EQ(set.facets[4].n[2], 1.0);
  // The facet normal follows the corner order, not the stored +z normals. From (2, 4) the edges to
  // (1, 1) and (3, 9) are (-1, -3) and (1, 5), and their cross product is -5 + 3 = -2.
  EXPECT_EQ(set.facets[1].n[2], -1.0);  // (2, 1, 3) winds the other way on this curve of points
  ASSERT_EQ(CdTri2STL(&h, &set), 0);    // a second object's facets go after the first's
  EXPECT_EQ(set.count, 10);
  EXPECT_EQ(set.facets[9].v[2][0], 8.0);
  JkMemFree(&set.facets);
}

TEST_F(FacetObjTest, AnObjectWithoutIndicesAppendsNothing) {
  // Creation accepts vertices without strips. The readers then answer 1 and hand out no index
  // array, so there is nothing to free afterwards.
  const std::vector<float> body = StripBody({}, 0, 3);
  int idx = -1;
  ASSERT_EQ(CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &idx), 0);
  JsObjHandle h = H(idx);
  JsStlFacetSet set{0, 0, nullptr};
  EXPECT_EQ(CdTri2STL(&h, &set), 1);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.facets, nullptr);
  int kind20 = 0;
  JsCdFacetHdr hdr{};
  EXPECT_EQ(CdTriInqHdr(&h, &kind20, &hdr), 1);
  EXPECT_EQ(hdr.idx, nullptr);
}

TEST_F(FacetObjTest, ArraysThatCannotBeReadAreRefusedAndNothingIsAdded) {
  // With four vertices the valid indices are 0 to 3. The list must be used up exactly by the
  // stated number of strips: {3, 0, 1, 2} with two strips has no word left for the second count.
  struct Case {
    const char* what;
    std::vector<int> strips;
    int nStrips;
  } cases[] = {
      {"an index past the vertices", {3, 0, 1, 9}, 1},    {"a strip of one index", {1, 0, 3, 0, 1, 2}, 2},
      {"a strip running past the list", {7, 0, 1, 2}, 1}, {"words left over", {3, 0, 1, 2, 5}, 1},
      {"more strips than words", {3, 0, 1, 2}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<float> body = StripBody(c.strips, c.nStrips, 4);
    int idx = 5;
    EXPECT_EQ(CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &idx), 1) << c.what;
    EXPECT_EQ(idx, -1) << c.what;
    EXPECT_EQ(CountOfClass(kCdTriFacetClass), 0) << c.what;
  }
  // Neither form (a first value between -1 and -0.1), and a count past the array.
  std::vector<float> neither = OlderList();
  neither[0] = -0.5f;
  std::vector<float> longCount = OlderList();
  // T = 40 would need 120 index values, while the whole array has 41.
  longCount[8] = 40.0f;
  for (const auto& arr : {neither, longCount}) {
    // The raw add skips the checks made by CdFacetBlkCreate, so here the readers themselves must
    // refuse the array.
    const int idx = AddRaw(kCdTriFacetClass, arr.data(), arr.size() * sizeof(float));
    JsObjHandle h = H(idx);
    int nVtx = 3;
    const float* pts = nullptr;
    EXPECT_EQ(CdTriInqPacked(&h, &nVtx, &pts, nullptr), 1);
    EXPECT_EQ(nVtx, 0);
    JsStlFacetSet set{0, 0, nullptr};
    EXPECT_EQ(CdTri2STL(&h, &set), 1);
  }
}

TEST_F(FacetObjTest, AnotherClassIsRefusedByEveryInquiry) {
  const float data[4] = {1, 2, 3, 4};
  JsObjHandle h = H(AddRaw(kCdTriVtxClass, data, sizeof data));
  int nVtx = 0, kind20 = 0;
  const float* pts = nullptr;
  JsCdFacetHdr hdr{};
  JsStlFacetSet set{0, 0, nullptr};
  int32_t uid[3];
  JsCdShadeRec shade{};
  EXPECT_EQ(CdTriInqPacked(&h, &nVtx, &pts, nullptr), 1);
  EXPECT_EQ(CdTriInqHdr(&h, &kind20, &hdr), 1);
  EXPECT_EQ(CdTri2STL(&h, &set), 1);
  EXPECT_EQ(CdClass66IdxPair(&h, uid), 1);
  EXPECT_EQ(uid[0], -1);
  EXPECT_EQ(CdClass66ShadeInfo(&h, &shade), 1);
  JsObjHandle dead = H(9999);
  EXPECT_EQ(CdClass66IdxPair(&dead, uid), 1);
}

TEST_F(FacetObjTest, AFailedAllocationAddsNothing) {
  const std::vector<float> body = StripBody({3, 0, 1, 2}, 1, 3);
  int made = -1;
  // Moves the failing allocation one further each round, until n lies past the last one the
  // creation makes and it succeeds. The limit ends the loop if that never happens.
  for (long n = 1; n < 30; ++n) {
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdFacetBlkCreate(kCdFctKindTexture, int(body.size()), body.data(), &idx);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = idx;
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdTriFacetClass), 0) << n;
  }
  EXPECT_GE(made, 1);
  // The STL append keeps the caller's set when its array cannot grow.
  JsObjHandle h = H(made);
  JsStlFacetSet set{0, 0, nullptr};
  JkMemTestFailAt(2);  // the header's index array, then the grown facets
  EXPECT_EQ(CdTri2STL(&h, &set), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(set.facets, nullptr);
}

TEST_F(FacetObjTest, DisplayTimeObjectsFromTheDecimationsStripBlock) {
  std::vector<float> pts, nrm, tex;
  Vertices(4, &pts, &nrm, &tex);
  // One level: code, length 3 + 5 words, one strip of four.
  const int32_t block[8] = {10, 8, 1, 4, 0, 1, 2, 3};
  const double box[6] = {0, 3, 0, 9, 0, 0};  // x min, x max, y min, ...
  int owner = -1;
  ASSERT_EQ(CdFctDataCollect(&owner, block, 0.5f, box, 4, pts.data(), nrm.data(), tex.data()), 0);
  ASSERT_GE(owner, 1);
  // The block length 8 includes its three head words, so 13 + 8 equals 12 header values, 4 body
  // values and 5 list words. A vertex adds 3 + 3 + 2 floats, which makes 53 floats in all.
  EXPECT_EQ(Head(owner)->size, int((13 + 8 + 8 * 4) * sizeof(float)));
  EXPECT_EQ(Head(owner)->revision, kCdFctKindTexture);
  JsObjHandle h = H(owner);
  int kind20 = 0;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriInqHdr(&h, &kind20, &hdr), 0);
  EXPECT_EQ(hdr.box[1], 0.0);  // y min, stored after x min
  EXPECT_EQ(hdr.box[4], 9.0);  // y max
  EXPECT_EQ(Triangles(hdr), (std::vector<Tri>{{0, 1, 2}, {2, 1, 3}}));
  CdFctHdrFree(&hdr);
  // A second collection refills the same object.
  const int first = owner;
  ASSERT_EQ(CdFctDataCollect(&owner, block, 0.25f, box, 4, pts.data(), nrm.data(), tex.data()), 0);
  EXPECT_EQ(owner, first);
  EXPECT_EQ(static_cast<const float*>(Head(owner)->record)[4], 0.25f);
  const int32_t bad[5] = {10, 5, 1, 4, 0};  // a strip of 4 in a list of 2 words
  int other = -1;
  EXPECT_EQ(CdFctDataCollect(&other, bad, 0.5f, box, 4, pts.data(), nrm.data(), tex.data()), 1);
  EXPECT_EQ(other, -1);
}

TEST_F(FacetObjTest, TheVertexInquiryAndTheTransform) {
  const std::vector<float> arr = OlderList();
  const int idx = AddRaw(kCdTriFacetClass, arr.data(), arr.size() * sizeof(float));
  // Vertices 0 to 3 exist. An index outside them comes back as -1 while the message still answers
  // 0, so callers must look at n and not at the status.
  for (auto [in, out] : {std::pair<int, int>{3, 3}, {4, -1}, {-2, -1}}) {
    int n = in;
    double p[3] = {0, 0, 0};
    ASSERT_EQ(Send(idx, kOmMethodCritPnt, &n, p), 0);
    EXPECT_EQ(n, out) << in;
    if (out == 3) {
      EXPECT_EQ(p[1], 9.0);
    }
  }
  // A quarter turn about z, then a move by (10, 0, 0).
  JsMat3 m{};
  // Rows times a column vector, with the move in column 3: x' = 10 - y and y' = x. The z row needs
  // its 1 because the matrix starts as zeros.
  m.m[0][1] = -1;
  m.m[1][0] = 1;
  m.m[2][2] = 1;
  m.m[0][3] = 10;
  ASSERT_EQ(Send(idx, kOmMethodXform, &m, nullptr), 0);
  JsObjHandle h = H(idx);
  int nVtx = 0;
  const float *pts = nullptr, *nrm = nullptr;
  ASSERT_EQ(CdTriInqPacked(&h, &nVtx, &pts, &nrm), 0);
  EXPECT_EQ(pts[3 * 3 + 0], 1.0f);  // (3, 9, 0) -> (10 - 9, 3, 0)
  EXPECT_EQ(pts[3 * 3 + 1], 3.0f);
  EXPECT_EQ(nrm[2], 1.0f);
  const float* a = static_cast<const float*>(Head(idx)->record);
  // The turn swaps the box's extremes, so mins and maxes must be sorted again: x' = 10 - y over y
  // 0 to 9 runs from 1 to 10, its min coming from the old y max.
  EXPECT_EQ(a[1], 1.0f);   // x min of the box (0..3, 0..9) turned and moved
  EXPECT_EQ(a[4], 10.0f);  // x max
  EXPECT_EQ(a[2], 0.0f);   // y min
  EXPECT_EQ(a[5], 3.0f);   // y max
}
