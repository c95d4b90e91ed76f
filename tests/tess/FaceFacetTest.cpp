// The facets of one face for the display: float arrays, box, the strip
// block, a reversed face, a cylinder side whose loop runs clockwise, a
// deleted face, a face without nodes, the older
// triangulator's answer, and the facet set with its triangle normals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TtShapes.h"
#include "tess/FaceFacet.h"
#include "tess/TessFaces.h"

using namespace tttest;
using namespace tesstest;

namespace {

struct Out {
  int n = -1, nWords = -1, levels = 2;
  float *pts = nullptr, *nrm = nullptr, *tex = nullptr;
  double box[6] = {7, 7, 7, 7, 7, 7};
  int32_t* words = nullptr;
  ~Out() {
    JkMemFree(&pts);
    JkMemFree(&nrm);
    JkMemFree(&tex);
    JkMemFree(&words);
  }
  int Run(JsApplTopTable* tt, JsXRef2 f, double tol = 0.003) {
    const double tols[3] = {tol, 10 * tol, 100 * tol};
    return JkFacetFace(&f, tt, &levels, tols, &n, &pts, &nrm, &tex, box, &nWords, &words);
  }
};

class FaceFacet : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 2300;
    h = MakeHoledFace(t.get());
    f = JsXRef2{h.shell, h.face};
  }
  HoledFace h;
  JsXRef2 f{};
};

TEST_F(FaceFacet, NodesBecomeFloatArraysWithTheirBox) {
  Out o;
  ASSERT_EQ(o.Run(t.get(), f), 0);
  ASSERT_GT(o.n, 0);
  EXPECT_EQ(o.levels, 1);
  ASSERT_GE(o.nWords, 3);
  EXPECT_EQ(o.words[0], 100);  // 0.003 * 100000 / 3
  EXPECT_EQ(o.words[1], o.nWords);
  EXPECT_EQ(o.nWords, 3 + 3 * o.words[2]);
  for (int k = 3; k < o.nWords; ++k) ASSERT_LT(o.words[k], o.n);
  const double want[6] = {0, 2, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(o.box[k], want[k]) << k;
  for (int k = 0; k < o.n; ++k) {
    EXPECT_EQ(o.pts[3 * k], o.tex[2 * k]);  // the plane's parameters are its x and y
    EXPECT_EQ(o.pts[3 * k + 1], o.tex[2 * k + 1]);
    EXPECT_EQ(o.nrm[3 * k + 2], 1.0f);
  }
  EXPECT_EQ(FaceRec(t.get(), h.shell, h.face)->app.data, nullptr);
}

TEST_F(FaceFacet, ReversedFaceNegatesOnlyTheNormals) {
  Out a;
  ASSERT_EQ(a.Run(t.get(), f), 0);
  FaceRec(t.get(), h.shell, h.face)->face_dir = -1;
  Out b;
  ASSERT_EQ(b.Run(t.get(), f), 0);
  ASSERT_EQ(a.n, b.n);
  for (int k = 0; k < 3 * a.n; ++k) {
    EXPECT_EQ(b.pts[k], a.pts[k]);
    EXPECT_EQ(b.nrm[k], -a.nrm[k]);
  }
  for (int k = 0; k < 2 * a.n; ++k) EXPECT_EQ(b.tex[k], a.tex[k]);
}

// A cylinder side whose loop runs clockwise in (u, v), face_dir 1: the
// strip block's triangles cover the side, 4 pi less the chords' shortfall
// at the tolerance (4/3 of it per unit of radius), and none turns against
// the normals handed out.
TEST_F(FaceFacet, ClockwiseCylinderSideIsCoveredAndTurnsWithItsNormals) {
  const double tol = 0.003;
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  Out o;
  ASSERT_EQ(o.Run(t.get(), JsXRef2{c.shell, c.side}, tol), 0);
  ASSERT_GE(o.nWords, 3);
  ASSERT_EQ(o.nWords, 3 + 3 * o.words[2]);
  double area = 0.0;
  for (int k = 0; k < o.words[2]; ++k) {
    const int32_t* v = &o.words[3 + 3 * k];
    const float* p[3] = {&o.pts[3 * v[0]], &o.pts[3 * v[1]], &o.pts[3 * v[2]]};
    const double e[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const double g[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const double n[3] = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
    area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    double dot = 0.0;
    for (int j = 0; j < 3; ++j)
      for (int d = 0; d < 3; ++d) dot += n[d] * o.nrm[3 * v[j] + d];
    EXPECT_GE(dot, 0.0) << k;
  }
  EXPECT_NEAR(area, 4 * M_PI, 4 * M_PI * 4.0 / 3.0 * tol);
  EXPECT_EQ(o.box[4], 0.0);
  EXPECT_EQ(o.box[5], 2.0);
}

TEST_F(FaceFacet, DeletedFaceGivesOneAndNoArrays) {
  FaceRec(t.get(), h.shell, h.face)->mod = JK_TT_DELETED;
  Out o;
  EXPECT_EQ(o.Run(t.get(), f), 1);
  EXPECT_EQ(o.n, 0);
  EXPECT_EQ(o.pts, nullptr);
  EXPECT_EQ(o.words, nullptr);
  EXPECT_EQ(o.box[0], 7.0);
}

TEST_F(FaceFacet, OlderVersionsAreFacettedByTheOlderTriangulator) {
  JgFtrVersion = 1909;
  Out o;
  EXPECT_EQ(o.Run(t.get(), f), 0);
  EXPECT_GT(o.n, 0);
  EXPECT_NE(o.pts, nullptr);
}

TEST_F(FaceFacet, SetKeepsOneUnitNormalPerTriangle) {
  const double tols[2] = {0.003, 0.03};
  JsFaceFacetSet* s = nullptr;
  ASSERT_EQ(JkFaceFacetSetMk(t.get(), &f, 1, tols, &s), 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->nTris, s->words[2]);
  EXPECT_GT(s->nTris, 0);
  for (int k = 0; k < s->nTris; ++k) {
    EXPECT_EQ(s->triNormals[3 * k], 0.0f);
    EXPECT_EQ(s->triNormals[3 * k + 1], 0.0f);
    EXPECT_EQ(s->triNormals[3 * k + 2], 1.0f);
  }
  JkFaceFacetSetFree(&s);
  EXPECT_EQ(s, nullptr);
  FaceRec(t.get(), h.shell, h.face)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceFacetSetMk(t.get(), &f, 1, tols, &s), 1);
  EXPECT_EQ(s, nullptr);
}

}  // namespace

namespace {

// The division has no loop box to work in: 101, nothing handed over, the
// box untouched, no FaceRep left.
TEST_F(FaceFacet, FaceWithoutLoopsFailsItsDivision) {
  JsFace* fr = FaceRec(t.get(), h.shell, h.face);
  const int keep = fr->lp_indx;
  fr->lp_indx = -1;
  Out o;
  EXPECT_EQ(o.Run(t.get(), f), 101);
  EXPECT_EQ(o.n, 0);
  EXPECT_EQ(o.pts, nullptr);
  EXPECT_EQ(o.words, nullptr);
  for (double b : o.box) EXPECT_EQ(b, 7.0);
  EXPECT_EQ(fr->app.data, nullptr);
  fr->lp_indx = keep;
}

}  // namespace

#include "core/JkMsg.h"

namespace {

// Every allocation of the facetting failed in turn: a failure answers a
// non-zero status with every output cleared and no FaceRep on the face, and
// leaves nothing allocated once the table is deleted.
TEST(FaceFacetAlloc, EachFailureLeavesNothing) {
  const int version = JgFtrVersion;
  JgFtrVersion = 2300;
  const double frac = JgFacetFaceTolFrac;
  JgFacetFaceTolFrac = 1.0;
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  int failures = 0;
  // The allocations of one run.
  long allocs = 0;
  {
    Table tab;
    HoledFace h = MakeHoledFace(tab.get());
    const JsXRef2 f{h.shell, h.face};
    Out o;
    const long a0 = JkMemTestAllocCount();
    ASSERT_EQ(o.Run(tab.get(), f, 0.3), 0);
    allocs = JkMemTestAllocCount() - a0;
  }
  for (long n = 1;; ++n) {
    const long live = JkMemTestLiveBlocks();
    Table tab;
    HoledFace h = MakeHoledFace(tab.get());
    const JsXRef2 f{h.shell, h.face};
    Out o;
    JkMemTestFailAt(n);
    const int st = o.Run(tab.get(), f, 0.3);
    JkMemTestFailAt(0);
    if (st == 0) {
      // No failure is taken for success: the walk ends past the last one.
      EXPECT_EQ(n, allocs + 1);
      EXPECT_GT(o.n, 0);
      break;
    }
    ++failures;
    EXPECT_EQ(o.n, 0) << "allocation " << n;
    EXPECT_EQ(o.pts, nullptr) << "allocation " << n;
    EXPECT_EQ(o.words, nullptr) << "allocation " << n;
    EXPECT_EQ(FaceRec(tab.get(), h.shell, h.face)->app.data, nullptr) << "allocation " << n;
    JkTopTabDel(tab.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
    if (n > 5000) {
      ADD_FAILURE() << "the walk does not end";
      break;
    }
  }
  EXPECT_EQ(failures, allocs);
  JkErrTestClear();
  JgFtrVersion = version;
  JgFacetFaceTolFrac = frac;
}

}  // namespace
