// The triangle strip objects: the level chosen for a tolerance, the stored
// tolerance, the STL facets of the finest level over either kind of vertex
// object, the levels they refuse, and the hierarchical strips.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "FacetObjFixture.h"
#include "om/OmArray.h"
#include "disp/DispView.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

using namespace facettest;

namespace {

// Three levels of the same four vertices, codes 100, 1000 and 10000
// (tolerances 0.003, 0.03 and 0.3): strips 4 and -5 (over 5 vertices), a
// strip of 3, a plain strip of 4.
std::vector<int32_t> Levels() {
  // A level's length counts its three head words too, so adding it leads to the next level: starts
  // at 0, 14 and 21, and 29 words in all. A strip of n indices takes n + 1 words, hence 5 + 6 = 11
  // in the first level.
  return {100, 3 + 11, 2, 4, 0, 1, 2, 3, -5, 0, 1, 2, 3, 4, 1000, 3 + 4, 1, 3, 0, 1, 2, 10000, 3 + 5, 1, 4, 0, 1, 2, 3};
}

// Adds makers for the two linked objects. The vertex object has to come first, since the strip
// object is created with its index and takes its coordinates from there.
class StripTest : public FacetObjTest {
 protected:
  int Vtx(int n) {
    std::vector<float> pts, nrm, tex;
    Vertices(n, &pts, &nrm, &tex);
    std::vector<float> v = pts;
    v.insert(v.end(), nrm.begin(), nrm.end());
    // The box goes in as min and max pairs per axis. The points lie on y = x * x, so five vertices
    // give x 0 to 4 and y 0 to 16.
    const double box[6] = {0, double(n - 1), 0, double((n - 1) * (n - 1)), 0, 0};
    int idx = -1;
    EXPECT_EQ(CdTriVtxCreate(kCdTriVtxNormals, box, n, v.data(), &idx), 0);
    return idx;
  }
  int Strip(int vtx) {
    const std::vector<int32_t> w = Levels();
    int idx = -1;
    // Creation checks how the levels are built but not their indices against the vertex object.
    // The words name vertex 4, so a vertex object of fewer than five is accepted here and refused
    // later by the inquiry.
    EXPECT_EQ(CdTriStripCreate(vtx, 1, 3, int(w.size()), w.data(), &idx), 0);
    return idx;
  }
};

}  // namespace

TEST_F(StripTest, TheLevelForATolerance) {
  JsObjHandle h = H(Strip(Vtx(5)));
  struct Case {
    double tol;
    int count;  // of the level chosen
  } cases[] = {{0.0, 2}, {0.002, 2}, {0.01, 2}, {0.05, 1}, {0.3, 1}, {0.31, 1}, {5.0, 1}};
  for (const Case& c : cases) {
    int form = 0;
    JsCdFacetHdr hdr{};
    ASSERT_EQ(CdTriStripInq(&h, c.tol, &form, &hdr, nullptr), 0) << c.tol;
    EXPECT_EQ(form, 1);
    EXPECT_EQ(hdr.mark, kCdFctHdrStrips);
    EXPECT_EQ(hdr.nVtx, 5);
    // The count picks out just the first level, as the second and third both hold one strip. The
    // list lengths checked below tell those two apart.
    EXPECT_EQ(hdr.count, c.count) << c.tol;
    EXPECT_EQ(hdr.texMark, 0);  // points and normals only
    // An inquiry that succeeds allocates an index array, so it is freed before the header is
    // filled again.
    CdFctHdrFree(&hdr);
  }
  // Above every level: the last (a strip of four words).
  int form = 0;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriStripInq(&h, 1.0, &form, &hdr, nullptr), 0);
  // The third level's strip of 4 takes five words with its count; the second level's strip of 3
  // would give four.
  EXPECT_EQ(hdr.nIdx, 5);
  EXPECT_EQ(hdr.box[4], 16.0);  // y max of the vertex object
  CdFctHdrFree(&hdr);
  // Between the second and the third: the second.
  ASSERT_EQ(CdTriStripInq(&h, 0.1, &form, &hdr, nullptr), 0);
  EXPECT_EQ(hdr.nIdx, 4);
  CdFctHdrFree(&hdr);
  // The stored tolerance is the first level's code over 100000, here 0.001, which is a third of
  // the 0.003 that level stands for when one is chosen.
  EXPECT_FLOAT_EQ(CdFacetTolGet(&h), 100 / 100000.0f);
}

TEST_F(StripTest, TheFinestLevelsStlFacetsOverEitherVertexObject) {
  JsObjHandle h = H(Strip(Vtx(5)));
  JsStlFacetSet set{0, 0, nullptr};
  ASSERT_EQ(CdTriStrip2STL(&h, &set), 0);
  EXPECT_EQ(set.count, 2 + 3);
  EXPECT_EQ(set.facets[4].v[2][1], 16.0);  // the fan's last triangle ends at vertex 4
  JkMemFree(&set.facets);
  std::vector<float> pts, nrm, tex;
  Vertices(5, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 5, pts.data(), nrm.data(), tex.data(), nullptr, nullptr, id), 0);
  // The same words over the other class of vertex object. The strip inquiry has to tell the two
  // classes apart by the object that the stored index leads to.
  JsObjHandle h2 = H(Strip(id[0]));
  int form = 0;
  JsCdFacetHdr hdr{};
  const float* texture = nullptr;
  ASSERT_EQ(CdTriStripInq(&h2, 0.0, &form, &hdr, &texture), 0);
  EXPECT_EQ(hdr.texMark, 2);  // the record has texture pairs
  ASSERT_NE(texture, nullptr);
  // The separate texture pointer and the header's are one and the same address, so there is
  // nothing extra to free.
  EXPECT_EQ(texture, hdr.tex);
  EXPECT_EQ(texture[2 * 4], 4.0f);
  CdFctHdrFree(&hdr);
  // Freeing the facets leaves the count at 5. Both must be cleared, as the conversion appends
  // after the facets already counted.
  set = {0, 0, nullptr};
  ASSERT_EQ(CdTriStrip2STL(&h2, &set), 0);
  EXPECT_EQ(set.count, 5);
  JkMemFree(&set.facets);
  EXPECT_EQ(CdTriStripInqVtx(&h2), id[0]);
}

TEST_F(StripTest, IndicesPastTheVertexObjectAndBadLevelsAreRefused) {
  JsObjHandle h = H(Strip(Vtx(3)));  // the finest level names vertex 4
  int form = 0;
  JsCdFacetHdr hdr{};
  EXPECT_EQ(CdTriStripInq(&h, 0.0, &form, &hdr, nullptr), 1);
  EXPECT_EQ(hdr.idx, nullptr);
  JsStlFacetSet set{0, 0, nullptr};
  EXPECT_EQ(CdTriStrip2STL(&h, &set), 1);
  EXPECT_EQ(set.count, 0);
  const int vtx = Vtx(5);
  // A level's length must be at least 3 and stay within the words given, and its strips must fill
  // it exactly. In the last case four list words hold one strip of 3, which leaves nothing for the
  // second strip promised.
  struct Case {
    const char* what;
    std::vector<int32_t> words;
    int levels;
  } cases[] = {
      {"a level shorter than its head", {100, 2, 0}, 1},
      {"a level past the words", {100, 9, 1, 3, 0, 1, 2}, 1},
      {"a strip of one index", {100, 5, 1, 1, 0}, 1},
      {"more levels than words", {100, 3, 0}, 2},
      {"a strip count the list does not hold", {100, 7, 2, 3, 0, 1, 2}, 1},
  };
  for (const Case& c : cases) {
    int idx = 4;
    EXPECT_EQ(CdTriStripCreate(vtx, 1, c.levels, int(c.words.size()), c.words.data(), &idx), 1) << c.what;
    EXPECT_EQ(idx, -1) << c.what;
  }
  // The one object left is the strip over three vertices made at the start; the refused ones added
  // nothing.
  EXPECT_EQ(CountOfClass(kCdTriStripClass), 1);
}

TEST_F(StripTest, AnotherClassAnswersItsNoValues) {
  JsObjHandle other = H(Vtx(3));
  EXPECT_EQ(CdTriStripInqVtx(&other), -1);
  EXPECT_EQ(CdFacetTolGet(&other), kCdFacetTolNone);
  int32_t uid[3] = {0, 0, 0};
  EXPECT_EQ(CdClass155Triple(&other, uid), 1);
  EXPECT_EQ(uid[0], -1);
  int form = 0;
  JsCdFacetHdr hdr{};
  EXPECT_EQ(CdTriStripInq(&other, 0.0, &form, &hdr, nullptr), 1);
  EXPECT_EQ(CdTriStrip2Inq(&other, &form, &hdr), 1);
  int vtx2 = 0;
  EXPECT_EQ(CdHierStripGetTriVtx2(&other, &vtx2), 1);
  EXPECT_EQ(vtx2, -1);
  JsObjHandle strip = H(Strip(Vtx(5)));
  ASSERT_EQ(CdClass155Triple(&strip, uid), 0);
  EXPECT_NE(uid[2], -1);
}

TEST_F(StripTest, MessagesPassOnToTheVertexObject) {
  const int vtx = Vtx(5);
  const int strip = Strip(vtx);
  int n = 4;
  double p[3] = {0, 0, 0};
  ASSERT_EQ(Send(strip, kOmMethodCritPnt, &n, p), 0);
  EXPECT_EQ(p[1], 16.0);
  JsMat3 m{};
  for (int k = 0; k < 3; ++k) m.m[k][k] = 1;
  // An identity with a move of 2 along z. The strip object holds no coordinates, so the move must
  // show in the vertex object's own points, here in the z of vertex 0.
  m.m[2][3] = 2;
  ASSERT_EQ(Send(strip, kOmMethodXform, &m, nullptr), 0);
  JsObjHandle v = H(vtx);
  int full = 0, count = 0;
  const float* pts = nullptr;
  ASSERT_EQ(CdTriVtxInq(&v, &full, &count, &pts, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(pts[2], 2.0f);
}

TEST_F(StripTest, HierarchicalStripsOverAPerVertexRecord) {
  std::vector<float> pts, nrm, tex;
  Vertices(5, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 5, pts.data(), nrm.data(), nullptr, nullptr, nullptr, id), 0);
  // Nine words: a strip of 4 in five of them and a fan of 3 in four. They are stored as a separate
  // integer object that the strip record refers to.
  const int32_t words[] = {4, 0, 1, 2, 3, -3, 0, 3, 4};
  int idx = -1;
  ASSERT_EQ(CdHierStripObjAdd(1, words, 2, 9, id[0], &idx), 0);
  const auto* r = static_cast<const JsCdHierStripRec*>(Head(idx)->record);
  EXPECT_EQ(r->vtx2, id[0]);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->list), kOmClassInteger);
  JsObjHandle h = H(idx);
  int form = 0;
  JsCdFacetHdr hdr{};
  ASSERT_EQ(CdTriStrip2Inq(&h, &form, &hdr), 0);
  // This header gets a box that excludes nothing instead of the vertices' extent. The real extent
  // comes from the limits message, answered further down in min and max pairs.
  EXPECT_EQ(hdr.box[0], -1e20);
  EXPECT_EQ(hdr.box[3], 1e20);
  EXPECT_EQ(hdr.count, 2);
  CdFctHdrFree(&hdr);
  std::vector<std::tuple<int, int, int>> tris;
  ASSERT_EQ(CdHierStripWalk1(&h, &tris,
                             [](void* ctx, int a, int b, int c) {
                               static_cast<std::vector<std::tuple<int, int, int>>*>(ctx)->emplace_back(a, b, c);
                               return 0;
                             }),
            0);
  EXPECT_EQ(tris, (std::vector<std::tuple<int, int, int>>{{0, 1, 2}, {2, 1, 3}, {0, 3, 4}}));
  // A callback's answer stops the walk and is the walk's.
  int seen = 0;
  // This walk hands out corner points instead of indices. The first triangle ends at x = 2 and
  // goes on; the second ends at vertex 3, answers 7 and stops the walk, so the fan's triangle is
  // not visited.
  EXPECT_EQ(CdHierStripWalk2(&h, &seen,
                             [](void* ctx, const float*, const float*, const float* c) {
                               ++*static_cast<int*>(ctx);
                               return c[0] == 3.0f ? 7 : 0;
                             }),
            7);
  EXPECT_EQ(seen, 2);
  double box[6] = {};
  ASSERT_EQ(Send(idx, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(box[3], 16.0);
  int vtx2 = 0;
  ASSERT_EQ(CdHierStripGetTriVtx2(&h, &vtx2), 0);
  EXPECT_EQ(vtx2, id[0]);
  // The strip of 4 is followed by three indices. The refusal must leave neither a strip object nor
  // an integer list behind, which the two counts check.
  const int32_t bad[] = {4, 0, 1, 2};
  int none = 3;
  EXPECT_EQ(CdHierStripObjAdd(1, bad, 1, 4, id[0], &none), 1);
  EXPECT_EQ(none, -1);
  EXPECT_EQ(CountOfClass(kCdHierStripClass), 1);
  EXPECT_EQ(CountOfClass(kOmClassInteger), 1);
}

// Every maker, failing at each of its allocations in turn, adds nothing and
// answers 1; then it succeeds.
TEST_F(StripTest, AFailedAllocationAddsNothingInAnyMaker) {
  const int vtx = Vtx(5);
  std::vector<float> pts, nrm, tex;
  Vertices(5, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 5, pts.data(), nullptr, nullptr, nullptr, nullptr, id), 0);
  const std::vector<int32_t> levels = Levels();
  const int32_t words[] = {4, 0, 1, 2, 3};
  const double box[6] = {0, 1, 0, 1, 0, 1};
  // One signature serves all the makers, since lambdas without captures convert to a plain
  // function pointer. Each takes the arguments it needs and leaves the others unnamed.
  struct Maker {
    const char* what;
    int cls;
    int (*make)(int vtx, int vtx2, const std::vector<int32_t>& levels, const int32_t* words, const double* box,
                const float* pts, int* idx);
  } makers[] = {
      {"strips", kCdTriStripClass,
       [](int v, int, const std::vector<int32_t>& l, const int32_t*, const double*, const float*, int* idx) {
         return CdTriStripCreate(v, 1, 3, int(l.size()), l.data(), idx);
       }},
      {"hierarchical strips", kCdHierStripClass,
       [](int, int v2, const std::vector<int32_t>&, const int32_t* w, const double*, const float*, int* idx) {
         return CdHierStripObjAdd(1, w, 1, 5, v2, idx);
       }},
      {"vertex data", kCdTriVtxClass,
       [](int, int, const std::vector<int32_t>&, const int32_t*, const double* b, const float* p, int* idx) {
         return CdTriVtxCreate(kCdTriVtxPoints, b, 5, p, idx);
       }},
      {"texture location", kCdTxtureLocClass,
       [](int, int, const std::vector<int32_t>&, const int32_t*, const double*, const float*, int* idx) {
         return CdTxtureLocObjAdd(2, idx);
       }},
      {"texture", kCdTxtureClass,
       [](int, int, const std::vector<int32_t>&, const int32_t*, const double*, const float*, int* idx) {
         return CdTxtureCreate(0, 0, 0, 1, idx);
       }},
  };
  for (const Maker& m : makers) {
    const int before = CountOfClass(m.cls);
    // The hierarchical strip makes an integer list besides its own object. Counting that class as
    // well catches a list left behind when a later allocation fails.
    const int integers = CountOfClass(kOmClassInteger);
    bool made = false;
    for (long n = 1; n < 30 && !made; ++n) {
      int idx = 7;
      JkMemTestFailAt(n);
      const int st = m.make(vtx, id[0], levels, words, box, pts.data(), &idx);
      // Switched off before the checks, so that no failure is still pending when they run.
      JkMemTestFailAt(0);
      if (st == 0) {
        made = true;
        EXPECT_GE(idx, 1) << m.what;
        break;
      }
      EXPECT_EQ(st, 1) << m.what << " " << n;
      EXPECT_EQ(idx, -1) << m.what << " " << n;
      EXPECT_EQ(CountOfClass(m.cls), before) << m.what << " " << n;
      EXPECT_EQ(CountOfClass(kOmClassInteger), integers) << m.what << " " << n;
    }
    EXPECT_TRUE(made) << m.what;
    EXPECT_EQ(CountOfClass(m.cls), before + 1) << m.what;
  }
}

// The vertex nearest the cursor is the pick point, through the strips too;
// a cursor far from every vertex picks nothing.
TEST_F(StripTest, ThePickTakesTheNearestVertex) {
  const int vtx = Vtx(5);
  const int strip = Strip(vtx);
  const double at[3] = {3, 9, 0};
  double dev[3] = {};
  // The cursor is given in device coordinates, so vertex 3 is projected first. The pick itself
  // answers in object coordinates, which is why y = 9 can be compared exactly.
  ASSERT_EQ(diObjToDev3(at, dev), 0);
  for (int idx : {vtx, strip}) {
    JsPickRec rec{};
    rec.ftrDepth = 2;
    rec.devPnt[0] = static_cast<float>(dev[0]);
    rec.devPnt[1] = static_cast<float>(dev[1]);
    ASSERT_EQ(Send(idx, kOmMethodSnap, &rec, nullptr), 0);
    EXPECT_EQ(rec.pntSet, 1) << idx;
    EXPECT_EQ(rec.pnt[1], 9.0) << idx;
    EXPECT_EQ(rec.snap[0], 3.0f) << idx;
    EXPECT_EQ(rec.snap[1], 2.0f) << idx;
    // A fresh record, because the first pick left pntSet at 1. The message answers 0 with or
    // without a hit, so that flag alone tells them apart.
    rec = JsPickRec{};
    rec.devPnt[0] = static_cast<float>(dev[0] + 1000.0);
    rec.devPnt[1] = static_cast<float>(dev[1] + 1000.0);
    ASSERT_EQ(Send(idx, kOmMethodSnap, &rec, nullptr), 0);
    EXPECT_EQ(rec.pntSet, 0) << idx;
  }
}
