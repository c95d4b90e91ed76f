// The extension of a face by several edges: the one growth over all edges,
// edges outside the main set, the method codes, seam edges, the cut of the
// stored surface, query mode, the per-edge worker and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "TtCurveEnds.h"
#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "split/FaceExtend.h"
#include "split/FaceExtendII.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

double Lo(const JsKnotVec& k) { return k.knots[k.degree]; }
double Hi(const JsKnotVec& k) { return k.knots[k.nknots - k.degree - 1]; }

// One face of one loop [0, w] x [0, 1] (counter-clockwise from (0, 0)) on
// the plane (u, v) -> (u, v, 0) over [u0, u1] x [v0, v1].
struct Sheet {
  int shell = -1, face = -1, loop = -1;
  int edge[4] = {-1, -1, -1, -1};  // bottom, right, top, left
};
Sheet MakeSheet(JsApplTopTable* tt, double w, double u0, double u1, double v0, double v1) {
  Builder b(tt);
  Sheet s;
  const double box[6] = {0, w, 0, 1, 0, 0};
  s.shell = b.Shell(1, box);
  int surf = -1;
  s.face = b.Face(s.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, u0, u1, v0, v1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {w, 0}, {w, 1}, {0, 1}};
  s.loop = b.Loop(s.shell, s.face, sq, 4);
  for (int k = 0; k < 4; ++k) s.edge[k] = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop)->list_uvcv, k)->edg_indx;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

const JsNurbSurf* FaceSrf(JsApplTopTable* tt, const Sheet& s) {
  JsFace* f = At<JsFace>(At<JsShell>(tt->tbl_shell, s.shell)->list_face, s.face);
  return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, f->surf)->geom_ent.blk);
}

// The edge, main-set and distance lists of a call.
struct Args {
  JsListObj* edges = nullptr;
  JsListObj* main = nullptr;
  JsListObj* dists = nullptr;
  Args(std::initializer_list<int> es, std::initializer_list<int> mains, double d) {
    EXPECT_EQ(JkListMk(0, sizeof(int32_t), 4, 4, 0, &main), 0);
    EXPECT_EQ(JkListMk(0, sizeof(double), 4, 4, 0, &dists), 0);
    for (int e : es) {
      AppendInt(edges, e);
      EXPECT_EQ(JkListSet(dists, e, &d), 0);
    }
    for (int e : mains) EXPECT_EQ(JkListSet(main, e, &e), 0);
  }
  void Dist(int e, double d) { EXPECT_EQ(JkListSet(dists, e, &d), 0); }
  ~Args() {
    JkListDel(&edges);
    JkListDel(&main);
    JkListDel(&dists);
  }
};

// Everything of the table a call could change, in one run.
std::vector<double> Numbers(JsApplTopTable* tt) {
  std::vector<double> out;
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    const JsVertex* v = At<JsVertex>(tt->tbl_vrtx, i);
    out.insert(out.end(), {v->pnt.x, v->pnt.y, v->pnt.z, double(v->mod)});
  }
  for (int i = 0; i < JkTtCount(tt->tbl_loop); ++i) {
    JsLoop* l = At<JsLoop>(tt->tbl_loop, i);
    out.insert(out.end(), {l->box[0], l->box[1], l->box[2], l->box[3], double(l->mod)});
  }
  for (int i = 0; i < JkTtCount(tt->list_geom); ++i) {
    const JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, i);
    out.insert(out.end(), {double(g->cnt), double(g->mod)});
    if (g->geom_ent.kind == JK_TTGEOM_CURVE) {
      const JsNurbCurv* c = g->geom_ent.crv;
      out.insert(out.end(), c->cps, c->cps + c->ncp * c->stride);
    } else if (g->geom_ent.kind == JK_TTGEOM_SURF) {
      const JsNurbSurf* s = static_cast<const JsNurbSurf*>(g->geom_ent.blk);
      out.insert(out.end(), s->uk.knots, s->uk.knots + s->uk.nknots);
      out.insert(out.end(), s->cps, s->cps + s->ncp * s->stride);
    }
  }
  return out;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

class FaceExtendII : public TableTest {
 protected:
  FtrVersion v{2300};
};

}  // namespace

// Edges on opposite u sides: the u end is both, the surface grows at both
// ends by 1.3 times the reach, each edge moves by its distance, and the
// stored surface is cut to the loop's box widened by 5 %.
TEST_F(FaceExtendII, OppositeSidesGrowBothEnds) {
  Sheet s = MakeSheet(t.get(), 1, 0, 1, 0, 1);
  Args a({s.edge[1], s.edge[3]}, {s.edge[1], s.edge[3]}, 0.25);
  const JsXRef2 face{s.shell, s.face};
  JsNurbSurf* grown = nullptr;
  int loop = -7;
  ASSERT_EQ(JkFaceExtendII(&grown, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, &loop), 0);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(loop, s.loop);
  EXPECT_NEAR(Lo(grown->uk), -0.325, 1e-9);
  EXPECT_NEAR(Hi(grown->uk), 1.325, 1e-9);
  EXPECT_NEAR(Lo(grown->vk), 0.0, 1e-12);
  EXPECT_NEAR(Hi(grown->vk), 1.0, 1e-12);
  JkSrfFree(&grown);

  ASSERT_EQ(JkFaceExtendII(nullptr, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, &loop), 0);
  ExpectNear(EdgeEnds(t.get(), s.edge[1]), {1.25, 0, 0, 1.25, 1, 0}, 1e-6);
  ExpectNear(EdgeEnds(t.get(), s.edge[3]), {-0.25, 1, 0, -0.25, 0, 0}, 1e-6);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, s.edge[1]);
  EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt.x, 1.25, 1e-6);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->mod, JK_TT_MODIFIED);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, s.loop);
  // The loop's box keeps its small margin.
  EXPECT_NEAR(lp->box[0], -0.25, 2e-5);
  EXPECT_NEAR(lp->box[1], 1.25, 2e-5);
  // The loop box [-0.25, 1.25] x [0, 1] widened by 5 %, within the surface.
  const JsNurbSurf* st = FaceSrf(t.get(), s);
  EXPECT_NEAR(Lo(st->uk), -0.325, 1e-6);
  EXPECT_NEAR(Hi(st->uk), 1.325, 1e-6);
  EXPECT_NEAR(Lo(st->vk), 0.0, 1e-9);
  EXPECT_NEAR(Hi(st->vk), 1.0, 1e-9);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s.shell)->mod, JK_TT_MODIFIED);
}

// The estimate of an edge outside the main set offsets it by a seventh of
// its distance (from version 1300); in the main set, by all of it. The left
// side 0.1 inside the surface's u start: 1.4 / 7 reaches 0.1 past it.
TEST_F(FaceExtendII, EdgeOutsideTheMainSetCountsASeventh) {
  Sheet s = MakeSheet(t.get(), 1, -0.1, 1, 0, 1);
  const JsXRef2 face{s.shell, s.face};
  struct Case {
    int version;
    bool main;
    double lo;
  } cases[] = {
      {2300, false, -0.1 - 1.3 * 0.1},
      {2300, true, -0.1 - 1.3 * 1.3},
      {1299, false, -0.1 - 1.3 * 1.3},
  };
  for (const Case& c : cases) {
    FtrVersion fv(c.version);
    Args a({s.edge[3]}, {}, 1.4);
    if (c.main) {
      const int e = s.edge[3];
      ASSERT_EQ(JkListSet(a.main, e, &e), 0);
    }
    JsNurbSurf* grown = nullptr;
    ASSERT_EQ(JkFaceExtendII(&grown, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, nullptr), 0);
    EXPECT_NEAR(Lo(grown->uk), c.lo, 1e-6) << c.version << " " << c.main;
    EXPECT_NEAR(Hi(grown->uk), 1.0, 1e-12);
    JkSrfFree(&grown);
  }
}

// The method of mode 0 (22) turns the reach into a percentage of the length;
// from version 1400 method 20 (mode 3 and every unknown mode) multiplies it
// back by the length; mode 4 is method 21, like 22 here.
TEST_F(FaceExtendII, ModeChoosesTheMethod) {
  Sheet s = MakeSheet(t.get(), 2, 0, 2, 0, 1);
  const JsXRef2 face{s.shell, s.face};
  Args a({s.edge[1]}, {s.edge[1]}, 0.25);
  struct Case {
    int mode;
    double hi;
  } cases[] = {{0, 2.325}, {4, 2.325}, {3, 2.65}, {5, 2.65}, {2, 2.325}};
  for (const Case& c : cases) {
    JsNurbSurf* grown = nullptr;
    ASSERT_EQ(JkFaceExtendII(&grown, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, c.mode, nullptr), 0);
    EXPECT_NEAR(Hi(grown->uk), c.hi, 1e-6) << c.mode;
    JkSrfFree(&grown);
  }
}

// Only seam edges: the edges stay, the surface is cut to the loop box
// widened by 5 % (from version 1400; before, stored whole).
TEST_F(FaceExtendII, SeamEdgesOnlyCutTheSurface) {
  Sheet s = MakeSheet(t.get(), 1, -1, 2, -1, 2);
  At<JsEdge>(t->tbl_edge, s.edge[1])->type = JK_EDG_SEAM;
  const JsXRef2 face{s.shell, s.face};
  Args a({s.edge[1]}, {s.edge[1]}, 0.25);
  ASSERT_EQ(JkFaceExtendII(nullptr, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, nullptr), 0);
  ExpectNear(EdgeEnds(t.get(), s.edge[1]), {1, 0, 0, 1, 1, 0});
  const JsNurbSurf* cut = FaceSrf(t.get(), s);
  EXPECT_NEAR(Lo(cut->uk), -0.05, 1e-9);
  EXPECT_NEAR(Hi(cut->uk), 1.05, 1e-9);
  EXPECT_NEAR(Lo(cut->vk), -0.05, 1e-9);
  EXPECT_NEAR(Hi(cut->vk), 1.05, 1e-9);
  Table old;
  Sheet o = MakeSheet(old.get(), 1, -1, 2, -1, 2);
  At<JsEdge>(old->tbl_edge, o.edge[1])->type = JK_EDG_SEAM;
  FtrVersion fv(1399);
  const JsXRef2 of{o.shell, o.face};
  Args b({o.edge[1]}, {o.edge[1]}, 0.25);
  ASSERT_EQ(JkFaceExtendII(nullptr, old.get(), &of, b.edges, b.main, 0, nullptr, b.dists, 0, nullptr), 0);
  EXPECT_NEAR(Lo(FaceSrf(old.get(), o)->uk), -1.0, 1e-12);
  EXPECT_NEAR(Hi(FaceSrf(old.get(), o)->uk), 2.0, 1e-12);
}

// Query mode leaves the table exactly as it was.
TEST_F(FaceExtendII, QueryModeLeavesTheTable) {
  Sheet s = MakeSheet(t.get(), 1, 0, 1, 0, 1);
  const JsXRef2 face{s.shell, s.face};
  Args a({s.edge[0], s.edge[1]}, {s.edge[0], s.edge[1]}, 0.25);
  const std::vector<double> before = Numbers(t.get());
  JsNurbSurf* grown = nullptr;
  ASSERT_EQ(JkFaceExtendII(&grown, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, nullptr), 0);
  EXPECT_EQ(Numbers(t.get()), before);
  EXPECT_NEAR(Hi(grown->uk), 1.325, 1e-9);
  EXPECT_NEAR(Lo(grown->vk), -0.325, 1e-9);
  JkSrfFree(&grown);
}

// Bad input and an edge of another face fail before the table changes.
TEST_F(FaceExtendII, RefusalsLeaveTheTable) {
  Sheet s = MakeSheet(t.get(), 1, 0, 1, 0, 1);
  const JsXRef2 face{s.shell, s.face};
  const std::vector<double> before = Numbers(t.get());
  Args a({s.edge[1]}, {s.edge[1]}, 0.25);
  int loop = 7;
  EXPECT_EQ(JkFaceExtendII(nullptr, nullptr, &face, a.edges, a.main, 0, nullptr, a.dists, 0, &loop), 1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkFaceExtendII(nullptr, t.get(), nullptr, a.edges, a.main, 0, nullptr, a.dists, 0, nullptr), 1);
  EXPECT_EQ(JkFaceExtendII(nullptr, t.get(), &face, a.edges, a.main, 0, nullptr, nullptr, 0, nullptr), 1);
  // An edge without a distance, and an edge the table does not hold.
  Args nodist({s.edge[1]}, {}, 0.25);
  AppendInt(nodist.edges, s.edge[2]);
  EXPECT_EQ(JkFaceExtendII(nullptr, t.get(), &face, nodist.edges, nodist.main, 0, nullptr, nodist.dists, 0, nullptr),
            1);
  Args bad({s.edge[1]}, {}, 0.25);
  AppendInt(bad.edges, 999);
  EXPECT_EQ(JkFaceExtendII(nullptr, t.get(), &face, bad.edges, bad.main, 0, nullptr, bad.dists, 0, nullptr), 1);
  EXPECT_EQ(Numbers(t.get()), before);
}

// The worker moves its edge by the whole distance on the surface it is
// given and puts the trim loop back.
TEST_F(FaceExtendII, WorkerMovesByTheWholeDistance) {
  Sheet s = MakeSheet(t.get(), 1, -1, 2, -1, 2);
  const JsXRef2 face{s.shell, s.face};
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkFaceGetSrfF(t.get(), s.face, s.shell, &srf, 2), 0);
  ASSERT_GE(srf->ntrim, 1);
  JsNurbSurf* got = nullptr;
  JsNurbCurv* c3[3] = {};
  JsNurbCurv* uv[3] = {};
  int loop = -1;
  ASSERT_EQ(FcExtEdgWorker(&got, t.get(), &face, s.edge[3], 0.7, srf, 1, 20, 0, 0, 0, 0, 0, &loop, c3, uv), 0);
  EXPECT_EQ(got, srf);
  EXPECT_EQ(loop, s.loop);
  ASSERT_NE(uv[1], nullptr);
  JsPoint2 a{}, b{};
  ASSERT_EQ(JkCrvEvalEndPnt(uv[1], 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(uv[1], 1, &b), 0);
  EXPECT_NEAR(a.u, -0.7, 1e-6);
  EXPECT_NEAR(b.u, -0.7, 1e-6);
  ASSERT_NE(c3[0], nullptr);
  ASSERT_NE(c3[2], nullptr);
  // The trim loop is as it was: the left curve at u = 0 again.
  JsPoint2 l0{};
  const JsTrmBndNode& node = srf->trim[0];
  bool atZero = false;
  for (int k = 0; k < node.ncrv; ++k) {
    ASSERT_EQ(JkCrvEvalEndPnt(&node.crvs[k], 0, &l0), 0);
    atZero = atZero || (std::fabs(l0.u) < 1e-12 && std::fabs(l0.v - 1.0) < 1e-12);
    EXPECT_GT(l0.u, -0.5) << k;
  }
  EXPECT_TRUE(atZero);
  for (int k = 0; k < 3; ++k) {
    JkCrvFree(&c3[k]);
    JkCrvFree(&uv[k]);
  }
  // An edge the table does not hold: 1, nothing handed back.
  EXPECT_EQ(FcExtEdgWorker(nullptr, t.get(), &face, 999, 0.5, srf, 1, 20, 0, 0, 0, 0, 0, nullptr, c3, uv), 1);
  EXPECT_EQ(uv[1], nullptr);
  JkSrfFree(&srf);
}

// Every failing allocation of a call either leaves the table as it was (all
// failures before the stores; query mode always) or stops in the stores, the
// face's edges keeping their places until their own store.
TEST(FaceExtendIIWalk, FailedAllocationsLeaveTheTableOrStopInTheStores) {
  struct Ctx {
    Sheet s;
    std::vector<double> before;
    std::shared_ptr<Args> a;
  };
  FtrVersion fv(2300);
  for (bool query : {false, true}) {
    SCOPED_TRACE(query);
    FailWalk(
        "JkFaceExtendII",
        [](JsApplTopTable* tt) {
          Ctx c;
          c.s = MakeSheet(tt, 1, 0, 1, 0, 1);
          c.before = Numbers(tt);
          c.a = std::make_shared<Args>(std::initializer_list<int>{c.s.edge[1], c.s.edge[3]},
                                       std::initializer_list<int>{c.s.edge[1], c.s.edge[3]}, 0.25);
          return c;
        },
        [query](JsApplTopTable* tt, Ctx& c) {
          const JsXRef2 face{c.s.shell, c.s.face};
          JsNurbSurf* out = nullptr;
          const int st = JkFaceExtendII(query ? &out : nullptr, tt, &face, c.a->edges, c.a->main, 0, nullptr,
                                        c.a->dists, 0, nullptr);
          JkSrfFree(&out);
          return st;
        },
        [query](JsApplTopTable* tt, Ctx& c) {
          if (query) {
            EXPECT_EQ(Numbers(tt), c.before);
            return;
          }
          const std::vector<double> now = Numbers(tt);
          if (now == c.before) return;
          // The stores began: each vertex is either not stored yet (its old
          // x) or stored (moved a quarter outward, away from the middle).
          for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
            const double x = At<JsVertex>(tt->tbl_vrtx, i)->pnt.x;
            const double old = c.before[4 * static_cast<std::size_t>(i)];
            const double moved = old < 0.5 ? old - 0.25 : old + 0.25;
            const bool stored = std::fabs(x - old) > 1e-9;
            EXPECT_NEAR(x, stored ? moved : old, 1e-6) << i;
          }
        },
        3, false);
  }
}

// An edge whose own move fails is skipped and the others are stored: the
// left edge outside the main set grows the estimate by a seventh only, so
// its full move leaves the grown surface.
TEST_F(FaceExtendII, FailingEdgeIsSkipped) {
  Sheet s = MakeSheet(t.get(), 1, 0, 1, 0, 1);
  const JsXRef2 face{s.shell, s.face};
  Args a({s.edge[1], s.edge[3]}, {s.edge[1]}, 0.25);
  a.Dist(s.edge[3], 0.7);
  ASSERT_EQ(JkFaceExtendII(nullptr, t.get(), &face, a.edges, a.main, 0, nullptr, a.dists, 0, nullptr), 0);
  ExpectNear(EdgeEnds(t.get(), s.edge[1]), {1.25, 0, 0, 1.25, 1, 0}, 1e-6);
  ExpectNear(EdgeEnds(t.get(), s.edge[3]), {0, 1, 0, 0, 0, 0});
}
