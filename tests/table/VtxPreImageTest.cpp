// Vertex pre-images on a face with a pole, and the comparison of parameter
// ends near poles, on a triangular fan whose v = 1 side collapses to its apex.
#include <cmath>
#include <limits>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "handles/JkTopoHndl.h"
#include "query/UvEndSame.h"
#include "query/PoleEdge.h"
#include "query/VtxPreImage.h"

using namespace tttest;

namespace {

const JsPoint kApex{0.5, 1.0, 0.0};

// (u, v) -> (1 - v) (u, 0, 0) + v apex over [0, 1]^2: the plane z = 0 with
// its v = 1 row of control points moved onto the apex.
JsNurbSurf* MakeFan() {
  JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  if (!s) return nullptr;
  EXPECT_EQ(s->rational, 0);
  const int nu = s->uk.nknots - s->uk.degree - 1, nv = s->vk.nknots - s->vk.degree - 1;
  for (int i = 0; i < nu; ++i) {
    double* cp = s->cps + static_cast<size_t>((nv - 1) * nu + i) * s->stride;
    cp[0] = kApex.x;
    cp[1] = kApex.y;
    cp[2] = kApex.z;
  }
  return s;
}

// One face on the fan whose loop touches the apex X in three sectors of u
// (pole line v = 1): [0.9, 1] between B->X and the pole edge, [0.6, 0.7]
// between the pole edge and X->C, [0.2, 0.4] between C->X and X->A.
struct Fan {
  int shell = -1, face = -1, loop = -1;
  int a = -1, b = -1, x = -1, c = -1;
  int pole = -1;
  int pe[6] = {-1, -1, -1, -1, -1, -1};
};

Fan MakeFanFace(JsApplTopTable* tt) {
  Builder bld(tt);
  Fan f;
  const double box[6] = {0, 1, 0, 1, 0, 0};
  f.shell = bld.Shell(1, box);
  int surf = -1;
  f.face = bld.Face(f.shell, MakeFan(), nullptr, box, &surf);
  f.a = bld.Vertex({0, 0, 0});
  f.b = bld.Vertex({1, 0, 0});
  f.x = bld.Vertex(kApex);
  f.c = bld.Vertex({0.5, 0.5, 0});
  JsEdge deg{};
  JkTopTabObjInit(6, 3, &deg);
  deg.type = JK_EDG_DEGEN;
  deg.vertices[0] = deg.vertices[1] = f.x;
  deg.interval[0] = 0.0;
  deg.interval[1] = 1.0;
  f.pole = Append<JsEdge>(tt->tbl_edge, 6, &deg);
  AppendInt(At<JsVertex>(tt->tbl_vrtx, f.x)->edges, f.pole);

  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {f.shell, f.face};
  f.loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, f.shell, f.face, nullptr, &fc), 0);
  fc->lp_indx = f.loop;
  struct Seg {
    JsPoint2 s, e;
    int from, to;
  };
  const Seg segs[6] = {
      {{0, 0}, {1, 0}, f.a, f.b},       {{1, 0}, {1, 1}, f.b, f.x},       {{0.9, 1}, {0.7, 1}, f.x, f.x},
      {{0.6, 1}, {0.5, 0.5}, f.x, f.c}, {{0.5, 0.5}, {0.4, 1}, f.c, f.x}, {{0.2, 1}, {0, 0}, f.x, f.a},
  };
  for (int k = 0; k < 6; ++k) {
    int dir = 1;
    const int edge = k == 2 ? f.pole : bld.Edge(segs[k].from, segs[k].to, &dir);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.interval[0] = 0.0;
    pe.interval[1] = 1.0;
    pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(segs[k].s, segs[k].e), 1);
    pe.edg_indx = edge;
    pe.loop_index = f.loop;
    pe.next = (k + 1) % 6;
    pe.edge_dir = dir;
    pe.loop_dir = 1;
    f.pe[k] = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, f.loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {f.loop, f.pe[k]});
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

struct SrfHold {
  JsNurbSurf* s = MakeFan();
  ~SrfHold() { JkSrfFree(&s); }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class VtxPreImage : public TableTest {};

TEST_F(VtxPreImage, EqualPointsAreOneWithoutTheSurface) {
  Lens l = MakeLens(t.get());  // its face has no surface record
  const JsXRef2 face{l.shell, l.face};
  EXPECT_TRUE(UVsFormSingleVtxPreImage(t.get(), face, {0.3, 0.4}, {0.3 + 1e-10, 0.4 - 1e-10}));
  EXPECT_TRUE(VtxUVsFormSingleVtxPreImage(t.get(), face, l.vtx[0], {0.3, 0.4}, {0.3, 0.4}));
  // Points apart need the surface, which this face lacks.
  EXPECT_EQ(Thrown([&] {
              UVsFormSingleVtxPreImage(t.get(), face, {0.3, 0.4}, {0.3, 0.5});
            }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", JK_HNDL_LINE_FC_SRF}));
}

TEST_F(VtxPreImage, AwayFromAPoleTheSurfacePointsDecide) {
  Cube c = MakeCube(t.get());
  const JsXRef2 top{c.shell, c.face[kTop]};
  EXPECT_FALSE(UVsFormSingleVtxPreImage(t.get(), top, {0, 0}, {1, 0}));
  EXPECT_FALSE(UVsFormSingleVtxPreImage(t.get(), top, {0.5, 0.5}, {0.5, 0.51}));
  Fan f = MakeFanFace(t.get());
  const JsXRef2 face{f.shell, f.face};
  // A has no pole edge: the plain test, which calls points at the pole apart.
  EXPECT_EQ(PoleEdgeAtVtxOnFace(t.get(), f.shell, f.face, f.a), -1);
  EXPECT_FALSE(VtxUVsFormSingleVtxPreImage(t.get(), face, f.a, {0, 0}, {0, 1e-3}));
  EXPECT_FALSE(UVsFormSingleVtxPreImage(t.get(), face, {0.3, 1}, {0.35, 1}));
}

TEST_F(VtxPreImage, PoleEdgeIsTheDegenerateEdgeOfTheFace) {
  Fan f = MakeFanFace(t.get());
  EXPECT_EQ(PoleEdgeAtVtxOnFace(t.get(), f.shell, f.face, f.x), f.pole);
  EXPECT_EQ(PoleEdgeAtVtxOnFace(t.get(), f.shell, f.face + 1, f.x), -1);
  EXPECT_EQ(PoleEdgeAtVtxOnFace(t.get(), f.shell, f.face, 999), -1);
  EXPECT_EQ(PoleEdgeAtVtxOnFace(nullptr, f.shell, f.face, f.x), -1);
  At<JsEdge>(t->tbl_edge, f.pole)->mod = JK_TT_DELETED;
  EXPECT_EQ(PoleEdgeAtVtxOnFace(t.get(), f.shell, f.face, f.x), -1);
}

TEST_F(VtxPreImage, OccurrencesOfTheApex) {
  Fan f = MakeFanFace(t.get());
  const JsXRef2 face{f.shell, f.face};
  struct Want {
    JsPoint2 uv;
    int pe, end;
  };
  auto check = [&](const std::vector<JsVtxPreImage>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].uv.u, want[i].uv.u, 1e-12) << i;
      EXPECT_NEAR(got[i].uv.v, want[i].uv.v, 1e-12) << i;
      EXPECT_EQ(got[i].pe, (JsXRef2{f.loop, f.pe[want[i].pe]})) << i;
      EXPECT_EQ(got[i].end, want[i].end) << i;
    }
  };
  // The apex's edges in list order: the pole edge, B-X, X-C (used twice), X-A.
  check(VtxGetPreImagesOnFace(t.get(), f.x, face, false),
        {{{0.9, 1}, 2, 0}, {{0.7, 1}, 2, 1}, {{1, 1}, 1, 1}, {{0.6, 1}, 3, 0}, {{0.4, 1}, 4, 0}, {{0.2, 1}, 5, 0}});
  // Only where each pre-edge arrives: C->X runs against its edge X-C.
  check(VtxGetPreImagesOnFace(t.get(), f.x, face, true), {{{0.7, 1}, 2, 1}, {{1, 1}, 1, 1}, {{0.4, 1}, 4, 0}});
  EXPECT_TRUE(VtxGetPreImagesOnFace(t.get(), f.x, {f.shell, f.face + 1}, false).empty());
}

TEST_F(VtxPreImage, PointsAtTheApexAreOneInOneSector) {
  Fan f = MakeFanFace(t.get());
  const JsXRef2 face{f.shell, f.face};
  struct Case {
    double u1, u2;
    bool one;
  };
  // Sectors [0.2, 0.4], [0.6, 0.7], [0.9, 1]; a point between two belongs to
  // the nearer.
  const Case cases[] = {
      {0.25, 0.35, true},  {0.62, 0.68, true}, {0.1, 0.3, true},    {0.95, 1.0, true},   {0.78, 0.65, true},
      {0.25, 0.65, false}, {0.3, 0.95, false}, {0.45, 0.55, false}, {0.82, 0.65, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VtxUVsFormSingleVtxPreImage(t.get(), face, f.x, {c.u1, 1}, {c.u2, 1}), c.one) << c.u1 << " " << c.u2;
  }
}

TEST_F(VtxPreImage, FailedEvaluationsThrowAndReleaseTheirCopies) {
  Fan f = MakeFanFace(t.get());
  const JsXRef2 face{f.shell, f.face};
  EXPECT_EQ(Thrown([&] {
              VtxUVsFormSingleVtxPreImage(t.get(), face, f.x, {kNaN, 1}, {0.3, 1});
            }),
            (std::pair<std::string, int>{JK_VTX_PREIMAGE_FILE, JK_VTX_PREIMAGE_LINE_SRF}));
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, f.loop)->list_uvcv, f.pe[2])->interval[1] = kNaN;
  EXPECT_EQ(Thrown([&] { VtxGetPreImagesOnFace(t.get(), f.x, face, true); }),
            (std::pair<std::string, int>{JK_VTX_PREIMAGE_FILE, JK_VTX_PREIMAGE_LINE_CRV}));
  EXPECT_EQ(Thrown([&] {
              VtxUVsFormSingleVtxPreImage(t.get(), face, f.x, {0.3, 1}, {0.35, 1});
            }),
            (std::pair<std::string, int>{JK_VTX_PREIMAGE_FILE, JK_VTX_PREIMAGE_LINE_CRV}));
  // The live blocks are counted again when the table is deleted.
}

// ---- parameter ends near poles -----------------------------------------------

TEST(HealLpChkUvEnd, IdenticalPointsCoincideOnAnySurface) {
  SrfHold fan;
  EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.3, 1.0, 0.3, 1.0, 0.01), 1);
  EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.3, 0.4, 0.3, 0.4, 0.01), 1);
  EXPECT_EQ(HealLpChkUvEnd(nullptr, 0.3, 0.4, 0.3, 0.4, 0.01), 1);
  EXPECT_EQ(HealLpChkUvEnd(nullptr, 0.3, 0.4, 0.3, 0.4 + 1e-8, 0.01), 0);
}

TEST(HealLpChkUvEnd, TheToleranceIsTakenAwayFromThePole) {
  SrfHold fan;
  // At the pole a u step moves almost nothing: the step there covers the
  // whole range, at the pulled point (0.8 u + 0.1, 0.9) it is tol / 0.1.
  {
    FtrVersion v(1899);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 1.0, 0.5, 1.0, 0.01), 1);
  }
  {
    FtrVersion v(1900);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 1.0, 0.5, 1.0, 0.01), 0);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 1.0, 0.29, 1.0, 0.01), 1);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 1.0, 0.31, 1.0, 0.01), 0);
    // Away from the pole the first point decides: 0.5 apart in u is far.
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 0.5, 0.7, 0.5, 0.01), 0);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.2, 0.5, 0.215, 0.5, 0.01), 1);
  }
}

TEST(HealLpChkUvEnd, AFailedToleranceComparesWithTinySteps) {
  SrfHold fan;
  for (int version : {1899, 1900}) {
    FtrVersion v(version);
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.5, 0.5, 0.5 + 5e-10, 0.5 - 5e-10, -1.0), 1) << version;
    EXPECT_EQ(HealLpChkUvEnd(fan.s, 0.5, 0.5, 0.5 + 2e-9, 0.5, -1.0), 0) << version;
  }
}
