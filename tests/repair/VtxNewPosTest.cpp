// The new position of a vertex from its edges and faces (HealGetNewVtx and
// its parts HealVtxAllEdg, VtxGtEdgTanPt, HealVtxAllSrf, HealVtxEdgSrf).
#include <cmath>
#include <set>
#include <vector>

#include "HealFix.h"
#include "core/JkMem.h"
#include "geom/GeomProject.h"
#include "repair/VtxNewPos.h"
#include "table/GeomLoad.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// What vertex healing gathers of a vertex: its edges, its faces with a
// surface copy and the vertex's uv point on each (the old point projected).
struct VtxInfo {
  std::vector<int> edges;
  std::vector<JsXRef2> faces;
  std::vector<JsNurbSurf*> srfs;
  std::vector<double> uv;
  ~VtxInfo() {
    for (JsNurbSurf*& s : srfs) JkSrfFree(&s);
  }
};

void Gather(JsApplTopTable* tt, int vertex, const JsPoint& old, VtxInfo* info) {
  info->edges = Ints(At<JsVertex>(tt->tbl_vrtx, vertex)->edges);
  std::set<std::pair<int, int>> seen;
  for (int e : info->edges) {
    JsEdge* rec = At<JsEdge>(tt->tbl_edge, e);
    for (int k = 0; k < JkTtCount(rec->list_img); ++k) {
      const JsXRef2 ref = *At<JsXRef2>(rec->list_img, k);
      const JsXRef2 f = At<JsLoop>(tt->tbl_loop, ref.a)->face_indx;
      if (!seen.insert({f.a, f.b}).second) continue;
      info->faces.push_back(f);
      JsNurbSurf* s = nullptr;
      ASSERT_EQ(JkFaceGetSrf(tt, f.b, f.a, &s), 0);
      info->srfs.push_back(s);
      JsPoint2 uv{};
      JsPoint foot{};
      double d = 0;
      ASSERT_EQ(DistPntSrf(&old, s, 0, &uv, &foot, &d), 0);
      info->uv.push_back(uv.u);
      info->uv.push_back(uv.v);
    }
  }
}

struct UvOut {
  double* p = nullptr;
  ~UvOut() { JkMemFree(&p); }
};

void ExpectPt(const double* got, JsPoint want, double tol) {
  EXPECT_NEAR(got[0], want.x, tol);
  EXPECT_NEAR(got[1], want.y, tol);
  EXPECT_NEAR(got[2], want.z, tol);
}

class VtxNewPos : public TableTest {};

}  // namespace

TEST_F(VtxNewPos, ThreeSharpFacesGiveTheirCorner) {
  Builder b(t.get());
  const healfix::BoxCorner c = healfix::MakeBoxCornerOff(b, {0.01, 0.02, -0.01});
  const JsPoint old = At<JsVertex>(t->tbl_vrtx, c.vertex)->pnt;
  VtxInfo info;
  Gather(t.get(), c.vertex, old, &info);
  ASSERT_EQ(info.edges.size(), 3u);
  ASSERT_EQ(info.faces.size(), 3u);
  const double oldPt[3] = {old.x, old.y, old.z};
  double pt[3] = {0, 0, 0};
  UvOut uv;
  ASSERT_EQ(HealGetNewVtx(t.get(), 1e-6, c.vertex, oldPt, 3, info.edges.data(), 3, info.faces.data(), info.srfs.data(),
                          info.uv.data(), pt, &uv.p),
            0);
  ExpectPt(pt, {1, 1, 1}, 1e-9);
  ASSERT_NE(uv.p, nullptr);
  for (int f = 0; f < 3; ++f) {
    JsEvalSurf ev{};
    ASSERT_EQ(JkSrfEvalGeom(info.srfs[static_cast<size_t>(f)], uv.p[2 * f], uv.p[2 * f + 1], 0, &ev), 0);
    ExpectPt(&ev.pnt.x, {1, 1, 1}, 1e-9);
  }
  // Every allocation failing in turn: no uv points handed out.
  const long failures = AllocFailureWalk([&](long n) {
    double* got = nullptr;
    JkMemTestFailAt(n);
    const int st = HealGetNewVtx(t.get(), 1e-6, c.vertex, oldPt, 3, info.edges.data(), 3, info.faces.data(),
                                 info.srfs.data(), info.uv.data(), pt, &got);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(got, nullptr);
    }
    JkMemFree(&got);
    return st;
  });
  EXPECT_GT(failures, 0);
  // Both counts negative: nothing done, the old point kept.
  UvOut none;
  ASSERT_EQ(HealGetNewVtx(t.get(), 1e-6, c.vertex, oldPt, -1, nullptr, -1, nullptr, nullptr, nullptr, pt, &none.p), 0);
  ExpectPt(pt, old, 0);
  EXPECT_EQ(none.p, nullptr);
}

TEST_F(VtxNewPos, ATangentEdgeStandsForItsFaces) {
  // Face A the plane z = 0 over [0, 1]^2, face B hinged on A's side x = 1 and
  // leaning down by the angle: their common edge runs from (1, 0, 0) to
  // (1, 1, 0). The vertex (1, 0, 0) is given lifted off; with the edge and
  // the two faces alone the tangent pair is replaced by the edge's end, the
  // crease by the nearest point of the faces' meeting line.
  struct Case {
    double degrees;
    JsPoint want;
  };
  const Case cases[] = {{3, {1, 0, 0}}, {30, {1, 0.3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Table tab;
    Builder b(tab.get());
    const double box[6] = {0, 2, 0, 1, -1, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int fa = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, fa, sq, 4);
    const double a = c.degrees * kPi / 180;
    const int fb =
        b.Face(shell, MakePlane({1, 0, 0}, {std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, fb, sq, 4);
    const int vertex = b.Vertex({1, 0, 0});
    const int edge = CommonEdge(tab.get(), shell, fa, fb);
    ASSERT_GE(edge, 0);
    const JsPoint old{1, 0.3, 0.02};
    VtxInfo info;
    Gather(tab.get(), vertex, old, &info);
    ASSERT_EQ(info.faces.size(), 2u);
    const double oldPt[3] = {old.x, old.y, old.z};
    double pt[3] = {0, 0, 0};
    UvOut uv;
    ASSERT_EQ(HealGetNewVtx(tab.get(), 1e-6, vertex, oldPt, 1, &edge, 2, info.faces.data(), info.srfs.data(),
                            info.uv.data(), pt, &uv.p),
              0);
    ExpectPt(pt, c.want, 1e-9);
  }
}

TEST_F(VtxNewPos, FreeEdgesMeetOrParallelGiveTheMiddle) {
  // Edges without pre-edges are always taken. Two parallel lines ending
  // 0.02 apart give the middle of their ends; two skew ones the middle of
  // their nearest points, along the normal of the pair.
  const int v0 = AppendVertex(t.get(), {0, 0, 0}), v = AppendVertex(t.get(), {1, 0, 0});
  const int v2 = AppendVertex(t.get(), {2, 0.02, 0}), v3 = AppendVertex(t.get(), {1, 1, 0.05});
  const int a = AppendEdge(t.get(), v0, v, MakeLine3({0, 0, 0}, {1, 0, 0}), true);
  const int par = AppendEdge(t.get(), v, v2, MakeLine3({1, 0.02, 0}, {2, 0.02, 0}), true);
  const int skew = AppendEdge(t.get(), v, v3, MakeLine3({1, 0, 0.05}, {1, 1, 0.05}), true);
  struct Case {
    std::vector<int> edges;
    JsPoint want;
  };
  const Case cases[] = {
      {{a}, {1, 0, 0}},
      {{a, par}, {1, 0.01, 0}},
      {{a, skew}, {1, 0, 0.025}},
  };
  const double oldPt[3] = {5, 5, 5};
  for (const Case& c : cases) {
    double pt[3] = {0, 0, 0};
    UvOut uv;
    ASSERT_EQ(HealGetNewVtx(t.get(), 1e-6, v, oldPt, static_cast<int>(c.edges.size()), c.edges.data(), 0, nullptr,
                            nullptr, nullptr, pt, &uv.p),
              0);
    ExpectPt(pt, c.want, 1e-12);
    EXPECT_EQ(uv.p, nullptr);
  }
  // The ends and tangents themselves.
  const int both[2] = {a, par}, chosen[2] = {0, 1};
  double* pts = nullptr;
  double* tans = nullptr;
  ASSERT_EQ(VtxGtEdgTanPt(t.get(), v, both, 2, chosen, &pts, &tans), 0);
  EXPECT_EQ(std::vector<double>(pts, pts + 6), (std::vector<double>{1, 0, 0, 1, 0.02, 0}));
  EXPECT_EQ(std::vector<double>(tans, tans + 6), (std::vector<double>{1, 0, 0, 1, 0, 0}));
  JkMemFree(&pts);
  JkMemFree(&tans);
  const int bad[1] = {99};
  EXPECT_EQ(VtxGtEdgTanPt(t.get(), v, bad, 1, chosen, &pts, &tans), 1);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(tans, nullptr);
}

TEST_F(VtxNewPos, SurfacesThatDoNotMeetGiveTheMiddle) {
  JsNurbSurf* srfs[2] = {MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1),
                         MakePlane({0, 0, 0.1}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1)};
  const double uv[4] = {0.5, 0.5, 0.5, 0.5}, oldPt[3] = {0.5, 0.5, 0.3};
  const int chosen[2] = {0, 1};
  double pt[3] = {0, 0, 0};
  ASSERT_EQ(HealVtxAllSrf(t.get(), 1e-6, oldPt, srfs, uv, 2, chosen, pt), 0);
  ExpectPt(pt, {0.5, 0.5, 0.05}, 1e-12);
  ASSERT_EQ(HealVtxAllSrf(t.get(), 1e-6, oldPt, srfs, uv, 1, chosen + 1, pt), 0);
  ExpectPt(pt, {0.5, 0.5, 0.1}, 1e-12);
  // Three parallel planes have no point.
  JsNurbSurf* three[3] = {srfs[0], srfs[1], MakePlane({0, 0, 0.2}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1)};
  const double uv3[6] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  const int c3[3] = {0, 1, 2};
  ASSERT_EQ(HealVtxAllSrf(t.get(), 1e-6, oldPt, three, uv3, 3, c3, pt), 0);
  ExpectPt(pt, {0.5, 0.5, 0.1}, 1e-12);
  EXPECT_EQ(HealVtxAllSrf(nullptr, 1e-6, oldPt, srfs, uv, 2, chosen, pt), 1);
  for (JsNurbSurf*& s : srfs) JkSrfFree(&s);
  JkSrfFree(&three[2]);
}

TEST_F(VtxNewPos, BadInputGivesNoUvPoints) {
  const double oldPt[3] = {0, 0, 0};
  double pt[3];
  double* uv = reinterpret_cast<double*>(&pt);
  EXPECT_EQ(HealGetNewVtx(nullptr, 1e-6, 0, oldPt, 0, nullptr, 0, nullptr, nullptr, nullptr, pt, &uv), 1);
  EXPECT_EQ(uv, nullptr);
  const int edges[1] = {42};
  uv = pt;
  EXPECT_EQ(HealGetNewVtx(t.get(), 1e-6, 0, oldPt, 1, edges, 0, nullptr, nullptr, nullptr, pt, &uv), 1);
  EXPECT_EQ(uv, nullptr);
}
