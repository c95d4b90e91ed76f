// The per-vertex facet data object and the per-vertex facet record: their
// forms and lists as the inquiries answer them, the box handlers, the
// refill while drawing, the upgrade of older records and what a failed
// creation leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "FacetObjFixture.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"

using namespace facettest;

namespace {

// The z range is wider than the points, which lie at z = 0, so a test can tell this box, stored as
// given, from one worked out from the points.
const double kBox[6] = {0, 3, 0, 9, -1, 1};  // x min, x max, y min, y max, z min, z max

// V vertices of a form's values: points, then normals, pairs and the block.
std::vector<float> Values(int form, int nVtx) {
  // Values a vertex: 3 for points alone, 6 with normals, and 3 + 3 + 2 + 3 = 11 from form 1 on.
  // The lists follow one another whole, so all the points come before the first normal.
  std::vector<float> pts, nrm, tex;
  Vertices(nVtx, &pts, &nrm, &tex);
  std::vector<float> v = pts;
  if (form >= 0) v.insert(v.end(), nrm.begin(), nrm.end());
  if (form >= 1) {
    v.insert(v.end(), tex.begin(), tex.end());
    v.insert(v.end(), 3 * static_cast<size_t>(nVtx), 7.0f);
  }
  return v;
}

}  // namespace

TEST_F(FacetObjTest, EachFormAnswersOnlyTheDataItHolds) {
  struct Case {
    int form;
    int full;
    bool normals, texture;
  } cases[] = {{kCdTriVtxPoints, 0, false, false}, {kCdTriVtxNormals, 0, true, false}, {kCdTriVtxFull, 1, true, true}};
  for (const Case& c : cases) {
    const std::vector<float> v = Values(c.form, 4);
    int idx = -1;
    ASSERT_EQ(CdTriVtxCreate(c.form, kBox, 4, v.data(), &idx), 0) << c.form;
    // Eight header floats, then the vertex data. Four vertices take 12, 24 or 44 floats depending
    // on the form.
    EXPECT_EQ(Head(idx)->size, int((8 + 4 * CdTriVtxPerVertex(c.form)) * sizeof(float)));
    JsObjHandle h = H(idx);
    int full = 9, n = 0;
    const float *pts = nullptr, *nrm = nullptr, *tex = nullptr, *further = nullptr;
    ASSERT_EQ(CdTriVtxInq(&h, &full, &n, &pts, &nrm, &tex, &further), 0);
    EXPECT_EQ(full, c.full) << c.form;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(pts[3 * 2 + 1], 4.0f);
    // Data that the form lacks must come back as a null pointer, not as one into the values of
    // another list.
    EXPECT_EQ(nrm != nullptr, c.normals) << c.form;
    EXPECT_EQ(tex != nullptr, c.texture) << c.form;
    EXPECT_EQ(further != nullptr, c.texture) << c.form;
    if (c.texture) {
      // The texture pairs follow four points and four normals, 12 + 12 = 24 floats after the first
      // point.
      EXPECT_EQ(tex, pts + 6 * 4);
      EXPECT_EQ(tex[2 * 3], 3.0f);
      EXPECT_EQ(further[0], 7.0f);
    }
    const float* a = static_cast<const float*>(Head(idx)->record);
    // The box comes in as min and max pairs but is stored as three mins and then three maxes from
    // slot 1: y min moves from kBox[2] to slot 2, y max from kBox[3] to slot 5.
    EXPECT_EQ(a[2], 0.0f);   // y min after x min
    EXPECT_EQ(a[3], -1.0f);  // z min
    EXPECT_EQ(a[5], 9.0f);   // y max
  }
  int idx = 3;
  // The packed full form is refused here although CdTriVtxPackFloats writes it. Both refusals set
  // the index to -1, and the count of 3 below is the one object for each accepted form.
  EXPECT_EQ(CdTriVtxCreate(kCdTriVtxFullPacked, kBox, 1, Values(1, 1).data(), &idx), 1);
  EXPECT_EQ(CdTriVtxCreate(5, kBox, 1, Values(1, 1).data(), &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CountOfClass(kCdTriVtxClass), 3);
}

TEST_F(FacetObjTest, PackedFloatsKeepTheirTextureData) {
  std::vector<float> pts, nrm, tex;
  Vertices(3, &pts, &nrm, &tex);
  // Two values a vertex, while the further block has room for three. The six are copied together
  // to its front, so the block reads 1 to 6 and then zeros.
  const std::vector<float> second = {1, 2, 3, 4, 5, 6};
  int owner = -1;
  ASSERT_EQ(CdTriVtxPackFloats(&owner, kBox, 3, pts.data(), nrm.data(), tex.data(), second.data()), 0);
  const float* a = static_cast<const float*>(Head(owner)->record);
  EXPECT_EQ(a[0], 2.0f);  // the full form as packed
  JsObjHandle h = H(owner);
  int full = 0, n = 0;
  const float *p = nullptr, *nm = nullptr, *t = nullptr, *f = nullptr;
  ASSERT_EQ(CdTriVtxInq(&h, &full, &n, &p, &nm, &t, &f), 0);
  // Written as form 2, read back with its texture pairs.
  EXPECT_EQ(full, 1);
  EXPECT_EQ(t[2 * 2], 2.0f);
  EXPECT_EQ(f[5], 6.0f);
  EXPECT_EQ(f[6], 0.0f);  // the block's third value a vertex left zero
  int points = -1;
  // Texture without normals is dropped: the object becomes the points form, 8 + 9 floats. The form
  // is chosen from the arrays that are present.
  ASSERT_EQ(CdTriVtxPackFloats(&points, kBox, 3, pts.data(), nullptr, tex.data(), nullptr), 0);
  EXPECT_EQ(static_cast<const float*>(Head(points)->record)[0], -1.0f);
  EXPECT_EQ(Head(points)->size, int((8 + 9) * sizeof(float)));
  int normals = -1;
  ASSERT_EQ(CdTriVtxPackFloats(&normals, kBox, 3, pts.data(), nrm.data(), nullptr, nullptr), 0);
  EXPECT_EQ(static_cast<const float*>(Head(normals)->record)[0], 0.0f);
}

TEST_F(FacetObjTest, TheVertexBoxHandlers) {
  const std::vector<float> v = Values(kCdTriVtxNormals, 4);
  int idx = -1;
  ASSERT_EQ(CdTriVtxCreate(kCdTriVtxNormals, kBox, 4, v.data(), &idx), 0);
  // One past the last of four vertices. The index turns into -1 and the point keeps its values,
  // while the message itself still answers 0.
  int n = 4;
  double p[3] = {5, 5, 5};
  ASSERT_EQ(Send(idx, kOmMethodCritPnt, &n, p), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(p[0], 5.0);
  double box[6] = {0, 0, 0, 0, 0, 0};
  ASSERT_EQ(Send(idx, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(box[3], 9.0);
  EXPECT_EQ(box[4], -1.0);
  const double next[6] = {1, 2, 3, 4, 5, 6};
  // The first argument sets the limits and the second reads them, both in pair order, so [2] is y
  // min.
  ASSERT_EQ(Send(idx, kOmMethodLimits, next, nullptr), 0);
  ASSERT_EQ(Send(idx, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(box[2], 3.0);
  // This message widens the caller's box by the vertices, not by the stored limits, which have
  // just been set to a y max of 4 while the result is 9. The x min stays at -5, already below the
  // points.
  double grow[6] = {-5, -4, 0, 0, 0, 0};
  ASSERT_EQ(Send(idx, kOmMethodBox, grow, nullptr), 0);
  EXPECT_EQ(grow[0], -5.0);
  EXPECT_EQ(grow[1], 3.0);  // the last point's x
  EXPECT_EQ(grow[3], 9.0);
  // No vertices: the box is left as it was (no point 0 read).
  int empty = -1;
  ASSERT_EQ(CdTriVtxCreate(kCdTriVtxPoints, kBox, 0, nullptr, &empty), 0);
  double same[6] = {1, 2, 1, 2, 1, 2};
  ASSERT_EQ(Send(empty, kOmMethodBox, same, nullptr), 0);
  EXPECT_EQ(same[0], 1.0);
  EXPECT_EQ(same[1], 2.0);
}

TEST_F(FacetObjTest, ARecordWithoutPointsHasAnEmptyBoxAndNullLists) {
  int32_t id[3] = {5, 5, 5};
  ASSERT_EQ(CdTriVtx2Create(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, id), 0);
  // Without points there is nothing to take a box from, so it stays inside out, min above max;
  // widening it by a first point would then give that point's own box.
  EXPECT_EQ(id[1], 0);
  EXPECT_EQ(id[2], 0);
  const auto* r = static_cast<const JsCdTriVtx2Rec*>(Head(id[0])->record);
  EXPECT_EQ(r->box[0], 1e20);
  EXPECT_EQ(r->box[1], -1e20);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->pts), kOmClassNull);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->tmap), kOmClassNull);
  JsObjHandle h = H(id[0]);
  int mode = 3, n = 3;
  // A pointer that is not null and is not read through, so the check sees that the inquiry writes
  // null for an empty list.
  const float* pts = reinterpret_cast<const float*>(1);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
}

TEST_F(FacetObjTest, AnalysisValuesAreGivenOnlyForCurvatureAnalysis) {
  std::vector<float> pts, nrm, tex;
  Vertices(3, &pts, &nrm, &tex);
  // Two analysis values a vertex, six for three vertices. They are stored at once, but the inquiry
  // holds them back until the mode is set.
  const std::vector<float> an = {1, 2, 3, 4, 5, 6};
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(1, 3, pts.data(), nrm.data(), tex.data(), an.data(), nullptr, id), 0);
  JsObjHandle h = H(id[0]);
  const auto* r = static_cast<const JsCdTriVtx2Rec*>(Head(id[0])->record);
  EXPECT_EQ(r->box[3], 4.0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->analysis), kOmClassFloat);
  int mode = 0, n = 0;
  const float *p = nullptr, *nm = nullptr, *t = nullptr, *a = nullptr, *tm = nullptr, *c = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, &nm, &t, &a, &tm, &c), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(p[7], 4.0f);
  EXPECT_EQ(t[4], 2.0f);
  EXPECT_EQ(a, nullptr);  // mode 0: the list exists but is not given out
  EXPECT_EQ(tm, nullptr);
  EXPECT_EQ(c, nullptr);
  // A null array changes the mode and keeps the stored values: the sixth one reads back as 6
  // afterwards.
  ASSERT_EQ(CdTriVtx2SetAnalz(&h, kCdTriVtx2AnalysisCurv, nullptr), 0);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, nullptr, nullptr, &a, nullptr, nullptr), 0);
  EXPECT_EQ(mode, kCdTriVtx2AnalysisCurv);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a[5], 6.0f);
  const std::vector<float> map = {9, 9, 8, 8, 7, 7};
  // Creation got no such values and left an empty list in place; this fills it with two a vertex,
  // so [4] is the first value of vertex 2.
  ASSERT_EQ(CdTriVtx2UpdTMap(&h, map.data()), 0);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, nullptr, nullptr, nullptr, &tm, nullptr), 0);
  EXPECT_EQ(tm[4], 7.0f);
  ASSERT_EQ(CdTriVtx2ZeroData(&h), 0);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, nullptr, nullptr, &a, nullptr, nullptr), 0);
  EXPECT_EQ(a, nullptr);  // emptied
}

TEST_F(FacetObjTest, TheRefillWhileDrawingReplacesTheListsAndTheBox) {
  std::vector<float> pts, nrm, tex;
  Vertices(2, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, pts.data(), nrm.data(), tex.data(), nullptr, pts.data(), id), 0);
  JsObjHandle h = H(id[0]);
  Vertices(5, &pts, &nrm, &tex);
  // The handle and the object stay the same while the vertex count goes from 2 to 5. Lists, count
  // and box have to change together, or readers would run past the shorter lists.
  ASSERT_EQ(CdTriVtx2CreateDuringDisplay(&h, 5, pts.data(), nullptr, tex.data(), kCdTriVtx2AnalysisCurv, nullptr), 0);
  int mode = 0, n = 0;
  const float *p = nullptr, *nm = nullptr, *t = nullptr, *c = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, &nm, &t, nullptr, nullptr, &c), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(mode, kCdTriVtx2AnalysisCurv);
  EXPECT_EQ(p[3 * 4 + 1], 16.0f);
  EXPECT_EQ(nm, nullptr);  // a null array empties its list
  EXPECT_EQ(t[8], 4.0f);
  EXPECT_EQ(c, nullptr);  // the colour block emptied
  EXPECT_EQ(static_cast<const JsCdTriVtx2Rec*>(Head(id[0])->record)->box[3], 16.0);
  // New coordinates and normals, the box with them.
  std::vector<float> moved = pts;
  // Steps by three to shift x alone. The box must then be taken from the new points, with x min
  // going from 0 to 10.
  for (size_t i = 0; i < moved.size(); i += 3) moved[i] += 10.0f;
  ASSERT_EQ(CdTriVtx2UpdCoordNorm(&h, moved.data(), nrm.data()), 0);
  EXPECT_EQ(static_cast<const JsCdTriVtx2Rec*>(Head(id[0])->record)->box[0], 10.0);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, &nm, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(nm[2], 1.0f);
  ASSERT_EQ(CdTriVtx2ZeroArrays(&h), 0);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, &nm, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(nm, nullptr);
}

TEST_F(FacetObjTest, AFailedCreationDeletesTheListsItMade) {
  std::vector<float> pts, nrm, tex;
  Vertices(3, &pts, &nrm, &tex);
  bool made = false;
  // A record is made of several list objects, so a later failure finds some of them already added.
  // Counting the float and the null class after a failed round shows whether they were deleted
  // again.
  for (long n = 1; n < 40 && !made; ++n) {
    int32_t id[3] = {7, 7, 7};
    JkMemTestFailAt(n);
    const int st = CdTriVtx2Create(0, 3, pts.data(), nrm.data(), tex.data(), nullptr, nullptr, id);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = true;
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(id[0], -1) << n;
    EXPECT_EQ(id[1], 0) << n;
    EXPECT_EQ(CountOfClass(kOmClassFloat), 0) << n;
    EXPECT_EQ(CountOfClass(kOmClassNull), 0) << n;
    EXPECT_EQ(CountOfClass(kCdTriVtx2Class), 0) << n;
  }
  EXPECT_TRUE(made);
  // Points, normals and texture become float lists and the three null arrays null objects. The
  // exact counts hold because the failed rounds left nothing behind.
  EXPECT_EQ(CountOfClass(kOmClassFloat), 3);
  EXPECT_EQ(CountOfClass(kOmClassNull), 3);
}

TEST_F(FacetObjTest, OlderRevisionsLoadAsRevisionThreeWithTheirBox) {
  std::vector<float> pts, nrm, tex;
  Vertices(3, &pts, &nrm, &tex);
  int list = -1;
  ASSERT_EQ(OmAllocFloat(kOmClassFloat, 9, pts.data(), &list), 0);
  // Revision 1: the count and four lists.
  const int32_t rev1[5] = {3, list, -1, -1, -1};
  JsOmAddHead head{};
  head.record = const_cast<int32_t*>(rev1);
  head.reqIdx = -1;
  head.size = sizeof rev1;
  head.classWord = OmClassWord(kCdTriVtx2Class, 1);
  int one = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &one), 0);
  int size = 0;
  JsObjHandle h1 = H(one);
  ASSERT_EQ(OmUpdHandle(&h1), 0);
  JsObjMsg m0;
  JsObjMsgInit(&m0, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), one, &m0), 0);
  // The size answer comes back in the message's method field, in place of the method that was
  // sent.
  EXPECT_EQ(static_cast<int>(m0.method), kCdTriVtx2SizeRev1);
  (void)size;
  ASSERT_EQ(CdTriVtx2Revise(0, Head(one)), 0);
  EXPECT_EQ(Head(one)->revision, kCdTriVtx2Revision);
  EXPECT_EQ(Head(one)->size, 80);
  const auto* r = static_cast<const JsCdTriVtx2Rec*>(Head(one)->record);
  EXPECT_EQ(r->nVtx, 3);
  EXPECT_EQ(r->pts, list);
  // Older records hold no box, so the upgrade works it out from the point list: (0, 0), (1, 1) and
  // (2, 4) give x max 2 and y max 4.
  EXPECT_EQ(r->box[1], 2.0);
  EXPECT_EQ(r->box[3], 4.0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->tmap), kOmClassNull);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->analysis), kOmClassNull);
  EXPECT_EQ(r->mode, 0);
  // Revision 2: its two further lists and its mode bytes move to their places.
  int32_t rev2[8] = {3, list, -1, -1, -1, 41, 42, 0};
  // The mode is a single byte at the start of the last word. Setting just that byte gives the same
  // record whatever the byte order.
  std::memset(&rev2[7], kCdTriVtx2AnalysisCurv, 1);
  head.record = rev2;
  head.size = sizeof rev2;
  head.classWord = OmClassWord(kCdTriVtx2Class, 2);
  int two = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &two), 0);
  ASSERT_EQ(CdTriVtx2Revise(0, Head(two)), 0);
  r = static_cast<const JsCdTriVtx2Rec*>(Head(two)->record);
  EXPECT_EQ(r->tmap, 41);
  EXPECT_EQ(r->analysis, 42);
  EXPECT_EQ(r->mode, kCdTriVtx2AnalysisCurv);
  EXPECT_EQ(r->box[0], 0.0);
  // A record shorter than its revision's is refused and kept.
  head.size = 12;
  head.classWord = OmClassWord(kCdTriVtx2Class, 2);
  int shortRec = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &shortRec), 0);
  EXPECT_EQ(CdTriVtx2Revise(0, Head(shortRec)), 1);
  EXPECT_EQ(Head(shortRec)->revision, 2);
}

TEST_F(FacetObjTest, TheIntegrityCheckAndTheZeroing) {
  std::vector<float> pts, nrm, tex;
  Vertices(2, &pts, &nrm, &tex);
  int32_t id[3];
  ASSERT_EQ(CdTriVtx2Create(0, 2, pts.data(), nrm.data(), nullptr, nullptr, nullptr, id), 0);
  auto* r = static_cast<JsCdTriVtx2Rec*>(Head(id[0])->record);
  const int str = -1;
  int other = -1;
  ASSERT_EQ(CdTxtureLocObjAdd(1, &other), 0);  // a live object of another class
  // The index leads to a live object, so a test for existence alone would pass it. The check must
  // compare the class, clear this index to -1 and leave the valid point list alone.
  r->colour = other;
  (void)str;
  ASSERT_EQ(Send(id[0], kOmMethodIdxCheck, nullptr, nullptr), 0);
  // The record is fetched again, so the checks do not rest on a pointer taken before the message
  // ran.
  r = static_cast<JsCdTriVtx2Rec*>(Head(id[0])->record);
  EXPECT_EQ(r->colour, -1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r->pts), kOmClassFloat);
  JsObjHandle h = H(id[0]);
  ASSERT_EQ(CdTriVtx2ZeroFct(&h, 0), 0);
  int mode = 0, n = 0;
  const float* p = reinterpret_cast<const float*>(1);
  ASSERT_EQ(CdTriVtx2Inq(&h, &mode, &n, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(p, nullptr);
  JsObjHandle loc = H(other);
  // Two answers for the wrong class: this call treats it as nothing to do and answers 0, while the
  // data call and the inquiry answer 1.
  EXPECT_EQ(CdTriVtx2ZeroFct(&loc, 0), 0);  // another class: nothing, 0
  EXPECT_EQ(CdTriVtx2ZeroData(&loc), 1);
  EXPECT_EQ(CdTriVtx2Inq(&loc, &mode, &n, &p, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}
