// JkExtendFaces and JkFcExtItr: the gap estimate from tangent planes, the
// side and percentage of each growth, the guards and options, and the steps
// of the iterator.
#include <gtest/gtest.h>

#include <vector>

#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSrfExtend.h"
#include "split/FaceExtendMeet.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Faces of one shell, each on a unit plane (parameters [0, 1]^2 at unit
// speed) given by origin and axes; the caller's surfaces are copies.
struct Planes {
  int shell = -1;
  std::vector<int> faces, surfs;
  std::vector<JsNurbSurf*> srfs;
  ~Planes() {
    for (JsNurbSurf*& s : srfs) JkSrfFree(&s);
  }
};
struct PlaneDef {
  JsPoint o, x, y;
};

void MakePlanes(JsApplTopTable* tt, std::initializer_list<PlaneDef> defs, Planes* p) {
  Builder b(tt);
  const double box[6] = {-5, 5, -5, 5, -5, 5};
  p->shell = b.Shell(1, box);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const PlaneDef& d : defs) {
    int surf = -1;
    const int f = b.Face(p->shell, MakePlane(d.o, d.x, d.y, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(p->shell, f, sq, 4);
    p->faces.push_back(f);
    p->surfs.push_back(surf);
    p->srfs.push_back(MakePlane(d.o, d.x, d.y, 0, 1, 0, 1));
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
}

const JsNurbSurf* Stored(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
  return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, fc->surf)->geom_ent.blk);
}

class FaceExtendMeet : public TableTest {
 protected:
  FtrVersion v{2300};
  int Extend(Planes& p, const std::vector<double>& uv, int boundaryOnly = 0, int primCheck = 0, int skipKind1 = 0,
             int noDistTest = 0) {
    return JkExtendFaces(t.get(), static_cast<int>(p.faces.size()), p.srfs.data(), uv.data(), nullptr, p.faces.data(),
                         p.shell, nullptr, boundaryOnly, primCheck, skipKind1, noDistTest, JK_SRFEXT_NATURAL);
  }
};

}  // namespace

// One face: no gap, so the least percentage, 2 % of the unit length at the
// u end nearest the point; the table's surface is the grown one.
TEST_F(FaceExtendMeet, OneFaceGrowsByTheLeastPercentage) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  ASSERT_EQ(Extend(p, {0.95, 0.5}), 0);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.02, 1e-9);
  EXPECT_NEAR(p.srfs[0]->uk.t0, 0.0, 1e-12);
  EXPECT_NEAR(p.srfs[0]->vk.t1, 1.0, 1e-12);
  EXPECT_NEAR(Stored(t.get(), p.shell, p.faces[0])->uk.t1, 1.02, 1e-9);
  // Near the v start instead: v grows at its start.
  ASSERT_EQ(Extend(p, {0.5, 0.01}), 0);
  EXPECT_NEAR(p.srfs[0]->vk.t0, -0.02, 1e-9);
}

// A guarded kind (or the skip-kind-1 option) doubles the percentage; a
// kind-1 surface with the option is stored as it is and counts as not grown.
TEST_F(FaceExtendMeet, GuardedAndSkipKind1) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  p.srfs[0]->kind = 5;
  ASSERT_EQ(Extend(p, {0.95, 0.5}, 0, 1), 0);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.04, 1e-9);
  p.srfs[0]->kind = 1;
  EXPECT_EQ(Extend(p, {0.95, 0.5}, 0, 0, 1), 1);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.04, 1e-9);
}

// A point inside 30 % of both ranges is not grown unless the distance test
// is off; then the nearer end by v (not greater than u's) is taken.
TEST_F(FaceExtendMeet, MiddlePointOnlyWithoutTheDistanceTest) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  EXPECT_EQ(Extend(p, {0.5, 0.5}), 1);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.0, 1e-12);
  ASSERT_EQ(Extend(p, {0.5, 0.5}, 0, 0, 0, 1), 0);
  EXPECT_NEAR(p.srfs[0]->vk.t0, -0.02, 1e-9);
  EXPECT_NEAR(p.srfs[0]->vk.t1, 1.0, 1e-12);
}

// Parallel planes one apart: the projected directions vanish, D is the
// distance of the points, 150 %. Perpendicular planes: D from the meeting of
// the two tangent-plane lines (1.05 here).
TEST_F(FaceExtendMeet, GapFromTangentPlanes) {
  {
    Table tab;
    Planes p;
    MakePlanes(tab.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, &p);
    const std::vector<double> uv = {0.95, 0.5, 0.95, 0.5};
    ASSERT_EQ(JkExtendFaces(tab.get(), 2, p.srfs.data(), uv.data(), nullptr, p.faces.data(), p.shell, nullptr, 0, 0, 0,
                            0, JK_SRFEXT_NATURAL),
              0);
    EXPECT_NEAR(p.srfs[0]->uk.t1, 2.5, 1e-9);
    EXPECT_NEAR(p.srfs[1]->uk.t1, 2.5, 1e-9);
  }
  Planes p;
  // The second plane is x = 2 with u along z from z = 0.04 and v along y:
  // its point (2, 0.5, 0.05) is near its u start.
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{2, 0, 0.04}, {0, 0, 1}, {0, 1, 0}}}, &p);
  std::vector<JsFcExtEval> ev(2, JsFcExtEval{0, {}});
  const std::vector<double> uv = {0.95, 0.5, 0.01, 0.5};
  ASSERT_EQ(JkExtendFaces(t.get(), 2, p.srfs.data(), uv.data(), ev.data(), p.faces.data(), p.shell, nullptr, 0, 0, 0, 0,
                          JK_SRFEXT_NATURAL),
            0);
  EXPECT_EQ(ev[0].valid, 1);
  EXPECT_NEAR(ev[1].eval.pnt.z, 0.05, 1e-12);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.0 + 1.05 * 1.5, 1e-9);
  EXPECT_NEAR(p.srfs[1]->uk.t0, -1.05 * 1.5, 1e-9);
}

// With boundary points present, only faces whose point lies on an end grow.
TEST_F(FaceExtendMeet, BoundaryOnlyRestrictsToPointsOnEnds) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, &p);
  ASSERT_EQ(Extend(p, {1.0, 0.5, 0.95, 0.5}, 1), 0);
  EXPECT_GT(p.srfs[0]->uk.t1, 1.5);
  EXPECT_NEAR(p.srfs[1]->uk.t1, 1.0, 1e-12);
}

// Coordinates beyond 1e9 refuse the call from feature version 1900.
TEST_F(FaceExtendMeet, FarCoordinatesRefusedFrom1900) {
  Planes p;
  MakePlanes(t.get(), {{{2e9, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  EXPECT_EQ(Extend(p, {0.95, 0.5}), 1);
  EXPECT_NEAR(p.srfs[0]->uk.t1, 1.0, 1e-12);
  FtrVersion old(1899);
  EXPECT_EQ(Extend(p, {0.95, 0.5}), 0);
  FtrVersion older(599);
  EXPECT_EQ(Extend(p, {0.95, 0.5}), 1);
}

TEST(SrfKindKeepsPrim, KindKeepingSet) {
  for (int k = -1; k <= 32; ++k) {
    const bool keeps = k == 0 || k == 1 || k == 2 || k == 4 || k == 12 || k == 13 || k == 17 || k == 18 || k == 22 ||
                       k == 25 || k == 29 || k == 30 || k == 31;
    EXPECT_EQ(SrfKindKeepsPrim(k), keeps ? 1 : 0) << k;
  }
}

// Five steps, two of them the first phase, boundary-only set: each step
// grows; the last step still answers 0 and the next -1.
TEST_F(FaceExtendMeet, IteratorStepsAndStops) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  JsFcExtItr itr{};
  JkFcExtItrInit(&itr, 5);
  EXPECT_EQ(itr.firstSteps, 2);
  EXPECT_EQ(itr.boundaryOnly, 1);
  const std::vector<double> uv = {0.95, 0.5};
  double last = 1.0;
  for (int step = 0; step < 5; ++step) {
    EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), uv.data(), nullptr, p.faces.data(), p.shell, nullptr,
                         JK_SRFEXT_NATURAL),
              0)
        << step;
    EXPECT_EQ(itr.step, step + 1);
    EXPECT_GT(p.srfs[0]->uk.t1, last);
    last = p.srfs[0]->uk.t1;
  }
  EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), uv.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            JK_FCEXTITR_STOP);
  EXPECT_EQ(JkFcExtItr(nullptr, t.get(), 1, p.srfs.data(), uv.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            JK_FCEXTITR_STOP);
}

// Nothing to grow (a middle point): the first phase ends, the later steps
// fail to grow and stop; with the stop-at-last flag the last step stops.
TEST_F(FaceExtendMeet, IteratorStopsWhenNothingGrows) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  const std::vector<double> mid = {0.5, 0.5};
  JsFcExtItr itr{};
  JkFcExtItrInit(&itr, 5);
  EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), mid.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            JK_FCEXTITR_STOP);
  EXPECT_EQ(itr.firstSteps, 0);
  EXPECT_EQ(itr.step, 1);
  // Loosened early steps drop the distance test: the middle point grows.
  JkFcExtItrInit(&itr, 2);
  itr.loosenEarly = 1;
  itr.stopAtLast = 1;
  EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), mid.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            0);
  EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), mid.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            JK_FCEXTITR_STOP);
  EXPECT_EQ(itr.step, 2);
  // The skipped first step counts without growing anything.
  JkFcExtItrInit(&itr, 3);
  itr.skipFirst = 1;
  const double before = p.srfs[0]->vk.t0;
  EXPECT_EQ(JkFcExtItr(&itr, t.get(), 1, p.srfs.data(), mid.data(), nullptr, p.faces.data(), p.shell, nullptr,
                       JK_SRFEXT_NATURAL),
            0);
  EXPECT_EQ(itr.step, 1);
  EXPECT_EQ(p.srfs[0]->vk.t0, before);
}

// With a sharing list the face's record is written in place (its use count
// put back) and a listed face on a record of its own gets a deep copy.
TEST_F(FaceExtendMeet, SharingListCopiesTheGrownSurface) {
  Planes p;
  MakePlanes(t.get(), {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, &p);
  At<JsLocGeomDat>(t->list_geom, p.surfs[0])->cnt = 2;
  JsListObj* users = nullptr;
  AppendInt(users, p.faces[0]);
  AppendInt(users, p.faces[1]);
  JsListObj* sharing = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(JsListObj*), 4, 4, 0, &sharing), 0);
  ASSERT_EQ(JkListSet(sharing, p.surfs[0], &users), 0);
  const std::vector<double> uv = {0.95, 0.5};
  const int face = p.faces[0];
  ASSERT_EQ(JkExtendFaces(t.get(), 1, p.srfs.data(), uv.data(), nullptr, &face, p.shell, sharing, 0, 0, 0, 0,
                          JK_SRFEXT_NATURAL),
            0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p.surfs[0])->cnt, 2);
  const JsNurbSurf* a = Stored(t.get(), p.shell, p.faces[0]);
  const JsNurbSurf* b = Stored(t.get(), p.shell, p.faces[1]);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, p.shell)->list_face, p.faces[0])->surf, p.surfs[0]);
  EXPECT_NEAR(a->uk.t1, 1.02, 1e-9);
  EXPECT_NEAR(b->uk.t1, 1.02, 1e-9);
  EXPECT_NE(a->cps, b->cps);
  JkListDel(&users);
  JkListDel(&sharing);
}
