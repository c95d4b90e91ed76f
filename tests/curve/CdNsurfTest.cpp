// The NURBS surface object (class 49): creation, the surface it lends with
// its limits, iso-line counts, replacing, transforming and bad data blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "CurveObjFixture.h"
#include "access/CdNrb.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"

namespace {

// A bilinear plane over [0, 2] x [0, 3] in z = 1 (kind 1 unless set).
struct Plane {
  // Each direction has four knots, 0 0 1 1, so the domain is [0, 1] in both u and v, whatever size
  // the plane has in space.
  double uk[4] = {0, 0, 1, 1};
  double vk[4] = {0, 0, 1, 1};
  // Four points of three doubles. The first step runs along x, (0,0,1) to (2,0,1), and the next
  // pair lies at y = 3.
  double cps[12] = {0, 0, 1, 2, 0, 1, 0, 3, 1, 2, 3, 1};
  JsNurbSurf s{};
  explicit Plane(int kind = 1) {
    s.kind = kind;
    // The knots and points are members of this struct, so the surface must not own them. A copied
    // Plane would still point at the arrays of its source.
    s.flags = JK_NRB_BORROWED;
    s.dir = 1;
    s.uk = JsKnotVec{0, 1, 4, 0.0, 1.0, uk};
    s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, vk};
    s.stride = 3;
    s.shape = 3;
    s.ncp = 4;
    s.cps = cps;
  }
};

class NsurfTest : public CurveObjTest {
 protected:
  // The globals outlive a test, and a failed ASSERT leaves the test body early, so they are put
  // back here and not at the end of each test.
  void TearDown() override {
    JgNsurfUseLim = 0;
    JgQaTestActive = 0;
    CurveObjTest::TearDown();
  }
  int Make(const JsNurbSurf* s) {
    int idx = -1;
    EXPECT_EQ(CdNsurfCreate(s, &idx), 0);
    return idx;
  }
};

TEST_F(NsurfTest, CreateWithoutSurfaceIsZerosAndOneDouble) {
  const int idx = Make(nullptr);
  // A copy, not a pointer, so that clearing data below does not cut the stored record off from its
  // block.
  JsCdNsurf r = *Rec<JsCdNsurf>(idx);
  ASSERT_GE(r.data, 1);
  JsOmObj* data = Obj(r.data);
  ASSERT_EQ(data->size, 8);
  EXPECT_EQ(*static_cast<double*>(data->record), 0.0);
  // The data index is the one field that may differ from zero; with it cleared the whole record
  // must compare equal to a zeroed one.
  r.data = 0;
  const JsCdNsurf zero{};
  EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0);
  EXPECT_EQ(Obj(idx)->size, 112);
}

TEST_F(NsurfTest, CreateStoresKnotsThenPoints) {
  Plane p;
  const int idx = Make(&p.s);
  const JsCdNsurf r = *Rec<JsCdNsurf>(idx);
  EXPECT_EQ(r.ncp, 4);
  EXPECT_EQ(r.nuk, 4);
  EXPECT_EQ(r.nvk, 4);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.shape, 3);
  EXPECT_EQ(r.dir, 1);
  JsOmObj* data = Obj(r.data);
  // 4 u knots + 4 v knots + 12 coordinates = 20 doubles.
  ASSERT_EQ(data->size, 20 * 8);
  // The block's revision byte carries the data type code of the kind; kind 1 gives 'E'.
  EXPECT_EQ(data->revision, static_cast<uint8_t>('E'));
  const double* b = static_cast<double*>(data->record);
  EXPECT_EQ(b[2], 1.0);
  // The points start at 8, after both knot vectors, so 8 + 3 is the x of the second point and 19
  // the z of the last.
  EXPECT_EQ(b[8 + 3], 2.0);
  EXPECT_EQ(b[19], 1.0);
}

TEST_F(NsurfTest, DataTypeCodes) {
  struct Case {
    int kind;
    char code;
  };
  // Kind 0 alone gives 'D' here; the kinds tried outside the 'E' group, a negative one included,
  // fall to 'C'.
  for (const Case c : {Case{0, 'D'}, Case{1, 'E'}, Case{2, 'E'}, Case{4, 'E'}, Case{12, 'E'}, Case{13, 'E'},
                       Case{17, 'E'}, Case{22, 'E'}, Case{3, 'C'}, Case{5, 'C'}, Case{-1, 'C'}})
    EXPECT_EQ(CdNsurfDataType(c.kind), c.code) << c.kind;
}

TEST_F(NsurfTest, LimitsAreCutToTheDomain) {
  Plane p;
  const int idx = Make(&p.s);
  JgNsurfUseLim = 1;
  struct Case {
    double lim[4];
    double want[4];
  };
  // Each end is cut on its own: {-1, 2} becomes {0, 1}, while {-1, 0.5} has only its start raised
  // and becomes {0, 0.5}.
  const Case cases[] = {{{-1, 2, -0.5, 1.5}, {0, 1, 0, 1}},
                        {{0.25, 0.75, 0.1, 0.9}, {0.25, 0.75, 0.1, 0.9}},
                        {{-1, 0.5, 0.5, 3}, {0, 0.5, 0.5, 1}}};
  for (const Case& c : cases) {
    JgCdNsurfLim = JsNsurfLim{{c.lim[0], c.lim[1]}, {c.lim[2], c.lim[3]}};
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
    ASSERT_NE(g.srf, nullptr);
    EXPECT_EQ(g.srf->uk.t0, c.want[0]);
    EXPECT_EQ(g.srf->uk.t1, c.want[1]);
    EXPECT_EQ(g.srf->vk.t0, c.want[2]);
    EXPECT_EQ(g.srf->vk.t1, c.want[3]);
    EXPECT_EQ(g.srf->flags, JK_NRB_BORROWED);
    // The lent surface borrows the object's block, which stays locked until CdNrbFree. A lock left
    // over would make the next case count 2.
    EXPECT_EQ(Obj(Rec<JsCdNsurf>(idx)->data)->lockCount, 1);
    CdNrbFree(&h, &g);
    EXPECT_EQ(Obj(Rec<JsCdNsurf>(idx)->data)->lockCount, 0);
  }
}

TEST_F(NsurfTest, MissingForeignOrShortBlocksAnswerOne) {
  Plane p;
  struct Case {
    const char* what;
    int mode;  // 0 deleted, 1 another class, 2 short
  };
  for (const Case c : {Case{"missing", 0}, Case{"foreign", 1}, Case{"short", 2}}) {
    const int idx = Make(&p.s);
    // Read before the record is changed, so it names the original block in each of the modes.
    const int data = Rec<JsCdNsurf>(idx)->data;
    if (c.mode == 0) {
      ASSERT_EQ(OmDocObjDelIdx(doc, bin, data), 0);
    }
    if (c.mode == 1) Rec<JsCdNsurf>(idx)->data = Line2(0, 0, 1, 1);
    // One double fewer than the 20 that the counts in the record call for.
    if (c.mode == 2) Obj(data)->size = 19 * 8;
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    EXPECT_EQ(CdNrbGet(&h, 0, 0, 0, &g), 1) << c.what;
    EXPECT_EQ(g.srf, nullptr) << c.what;
    if (c.mode == 2) {
      // The refusal must also give back any lock it took, since the caller has no surface to free.
      EXPECT_EQ(Obj(data)->lockCount, 0);
      Obj(data)->size = 20 * 8;
    }
  }
}

TEST_F(NsurfTest, IsoNumbersByKindAndQa) {
  Plane plane(1);
  Plane curved(17);
  // The constructor sets shape to 3 for each kind, so the two surfaces that are not meant as
  // planes clear it.
  curved.s.shape = 0;
  Plane other(5);
  other.s.shape = 0;
  const int ip = Make(&plane.s), ic = Make(&curved.s), io = Make(&other.s);
  // TearDown does not reset these two. The loop uses EXPECT only, so a failed check still reaches
  // the lines that restore them.
  const int savedU = JgUCurveNum, savedV = JgVCurveNum;
  JgUCurveNum = 0;
  JgVCurveNum = 4;
  struct Case {
    int idx;
    int qa;
    int u, v;
  };
  // With the globals at 0 and 4, kind 17 raises the zero to 1 and keeps 4, and kind 5 takes both
  // as they are. The QA switch replaces them by 3 and 3, or 1 and 1; the plane stays at none.
  const Case cases[] = {{ip, 0, 0, 0}, {ip, 1, 0, 0}, {ic, 0, 1, 4}, {ic, 1, 3, 3}, {io, 0, 0, 4}, {io, 1, 1, 1}};
  for (const Case& c : cases) {
    JgQaTestActive = c.qa;
    JsObjHandle h{c.idx, nullptr, 0};
    int u = -7, v = -7;
    EXPECT_EQ(CdNsurfIsoNum(&h, &u, &v), 0);
    EXPECT_EQ(u, c.u) << c.idx << " " << c.qa;
    EXPECT_EQ(v, c.v) << c.idx << " " << c.qa;
  }
  JgUCurveNum = savedU;
  JgVCurveNum = savedV;
}

TEST_F(NsurfTest, TransformReplacesTheBlock) {
  Plane p;
  const int idx = Make(&p.s);
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[2][3] = 5;
  ASSERT_EQ(Send(idx, kOmMethodXform, &m), 0);
  // The block is looked up again through the record, as the transform may have put another in its
  // place. The z of the first and last points goes from 1 to 1 + 5 = 6.
  const double* b = static_cast<double*>(Obj(Rec<JsCdNsurf>(idx)->data)->record);
  EXPECT_EQ(b[8 + 2], 6.0);
  EXPECT_EQ(b[19], 6.0);
}

TEST_F(NsurfTest, SetLeavesTheCallerBorrowing) {
  Plane p;
  const int idx = Make(&p.s);
  JsNurbSurf own = p.s;
  double* block = nullptr;
  ASSERT_EQ(JkMemAlloc(20 * sizeof(double), &block), 0);
  std::memcpy(block, p.uk, 4 * sizeof(double));
  std::memcpy(block + 4, p.vk, 4 * sizeof(double));
  std::memcpy(block + 8, p.cps, 12 * sizeof(double));
  // Differs from the x of 0 stored at creation, so the check on cps[0] shows that the new points
  // arrived.
  block[8] = 9;
  // Zero drops the borrowed flag copied from p.s: the surface now owns the single allocation that
  // its three pointers share.
  own.flags = 0;
  own.uk.knots = block;
  own.vk.knots = block + 4;
  own.cps = block + 8;
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdNsurfSet(&h, &own), 0);
  EXPECT_EQ(own.flags, JK_NRB_BORROWED);
  // After the call the caller's pointers lead into the object's own record, so the caller has
  // nothing left to free.
  EXPECT_EQ(own.uk.knots, static_cast<double*>(Obj(Rec<JsCdNsurf>(idx)->data)->record));
  EXPECT_EQ(own.cps[0], 9.0);
  JsObjHandle line{Line2(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdNsurfReplace(&line, &p.s), 1);
}

TEST_F(NsurfTest, EnsureBoxAndFilterAnswers) {
  Plane p;
  const int idx = Make(&p.s);
  // The box is wiped first, so the values checked below can only come from the points.
  std::memset(Rec<JsCdNsurf>(idx)->box, 0, 6 * sizeof(double));
  ASSERT_EQ(Send(idx, kOmMethodEnsureBox), 0);
  const double want[6] = {0, 2, 0, 3, 1, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Rec<JsCdNsurf>(idx)->box[k], want[k]) << k;
  int32_t yes = 0;
  ASSERT_EQ(Send(idx, kOmMethodPpathTestB, nullptr, &yes), 0);
  EXPECT_EQ(yes, 1);
  ASSERT_EQ(Send(idx, kOmMethodIsPlane, nullptr, &yes), 0);
  EXPECT_EQ(yes, 1);
}

}  // namespace
