// Face and shell utilities: the projection onto a face, the edge carrying a
// curve, the cones and cylinders about a line, the face volumes, the nesting and the
// count of shells.
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "repair/FacePrjPnt.h"
#include "repair/HierBndVolMk.h"
#include "repair/ShlGeomSrch.h"
#include "table/CubeEdge.h"
#include "repair/ShlNest.h"
#include "table/FailWalk.h"
#include "table/GeomLoad.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The pairs of a found list, which is then deleted.
std::vector<JsXRef2> TakeRefs(JsListObj** faces) {
  std::vector<JsXRef2> got;
  EXPECT_NE(*faces, nullptr);
  for (int i = 0; i < JkTtCount(*faces); ++i) got.push_back(At<JsXRef2>(*faces, i)[0]);
  JkListDel(faces);
  return got;
}

class ShlUtil : public TableTest {
 protected:
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsShape* Shp(int s) { return At<JsShape>(t->tbl_shape, s); }
};

TEST_F(ShlUtil, APointIsProjectedOntoAFaceFromAClampedStart) {
  const Cube c = MakeCube(t.get());  // the top face is (u, v) -> (u, v, 1) over [0, 1]^2
  struct Case {
    const char* name;
    JsPoint p;
    double start[2];
    int status;
    double uv[2];
  };
  const Case cases[] = {
      {"a point on the face converges at once", {0.3, 0.7, 1}, {0.3, 0.7}, 0, {0.3, 0.7}},
      {"a start outside the bounds is clamped first", {0.2, 0.4, 1}, {5, -3}, 0, {0.2, 0.4}},
      {"a point above the face stalls at its foot", {0.3, 0.7, 2}, {0.5, 0.5}, JK_FCPRJ_STALLED, {0.3, 0.7}},
      {"a point beyond the bounds stalls on the boundary", {2, 0.5, 1}, {0.5, 0.5}, JK_FCPRJ_STALLED, {1, 0.5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double uv[2] = {k.start[0], k.start[1]};
    EXPECT_EQ(JkFacePrjPnt(t.get(), c.shell, c.face[kTop], &k.p, uv), k.status);
    EXPECT_NEAR(uv[0], k.uv[0], 1e-12);
    EXPECT_NEAR(uv[1], k.uv[1], 1e-12);
  }
  JkErrDisable();
  double uv[2] = {0.5, 0.5};
  const JsPoint p{0, 0, 0};
  EXPECT_EQ(JkFacePrjPnt(t.get(), c.shell, 17, &p, uv), 1);
  EXPECT_EQ(JkFacePrjPnt(t.get(), c.shell, c.face[kTop], nullptr, uv), 1);
  JkErrEnable();
}

TEST_F(ShlUtil, TheEdgeCarryingACurveIsFoundWithItsParameters) {
  const Cube c = MakeCube(t.get());
  JsNurbCurv* crv = MakeLine3({0.2, 0, 0}, {0.6, 0, 0});
  int edge = 7, how = 7;
  double t0 = 7, t1 = 7;
  ASSERT_EQ(ShlInqCrvOnEdg(1e-6, t.get(), c.shell, crv, &edge, &how, &t0, &t1), 0);
  // The cube's edge between (0, 0, 0) and (1, 0, 0), in the direction the
  // cube gives it.
  bool forward = false;
  EXPECT_EQ(edge, BottomFrontEdge(t.get(), &forward));
  EXPECT_EQ(how, forward ? 1 : -1);
  EXPECT_NEAR(t0, forward ? 0.2 : 0.8, 1e-9);
  EXPECT_NEAR(t1, forward ? 0.6 : 0.4, 1e-9);
  // Off every edge, and a DELETED shell: nothing found.
  JsNurbCurv* off = MakeLine3({0.2, 0.5, 0}, {0.6, 0.5, 0});
  EXPECT_EQ(ShlInqCrvOnEdg(1e-6, t.get(), c.shell, off, &edge, &how, &t0, &t1), 0);
  EXPECT_EQ(edge, -1);
  EXPECT_EQ(how, 0);
  EXPECT_EQ(t0, 0.0);
  Shl(c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(ShlInqCrvOnEdg(1e-6, t.get(), c.shell, crv, &edge, &how, &t0, &t1), 0);
  EXPECT_EQ(edge, -1);
  Shl(c.shell)->mod = JK_TT_UN_MODIFIED;
  JkErrDisable();
  EXPECT_EQ(ShlInqCrvOnEdg(1e-6, t.get(), 9, crv, &edge, &how, &t0, &t1), 1);
  EXPECT_EQ(ShlInqCrvOnEdg(1e-6, t.get(), c.shell, nullptr, &edge, &how, &t0, &t1), 1);
  JkErrEnable();
  JkCrvFree(&crv);
  JkCrvFree(&off);
}

TEST_F(ShlUtil, ConesAboutTheLineAreFound) {
  Builder b(t.get());
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  const int shell = b.Shell(1, box);
  int surf = -1;
  // A frustum of radii 1 and 0.5 about the z axis.
  JsNurbSurf* cone = MakeRuledRound(1.0, 0.5, 2.0);
  ASSERT_NE(cone, nullptr);
  const int coneFace = b.Face(shell, cone, nullptr, box, &surf);
  // A plane face of the same shell is no cone.
  b.Face(shell, MakePlane({-1, -1, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2), nullptr, box, &surf);
  // A cone shell far from the line is not looked at.
  const double far[6] = {9, 11, -1, 1, 0, 2};
  const int other = b.Shell(1, far);
  b.Face(other, MakeRuledRound(1.0, 0.5, 2.0), nullptr, far, &surf);
  struct Case {
    const char* name;
    JsPoint org, dir;
    std::vector<JsXRef2> found;
  };
  const Case cases[] = {
      {"the axis", {0, 0, 5}, {0, 0, -2}, {{shell, coneFace}}},
      {"a parallel line", {0.5, 0, 0}, {0, 0, 1}, {}},
      {"a crossing line", {0, 0, 1}, {1, 0, 0}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JsListObj* faces = nullptr;
    ASSERT_EQ(JkCntrLnGtCon(1e-6, t.get(), &k.org, &k.dir, &faces), 0);
    EXPECT_EQ(TakeRefs(&faces), k.found);
  }
  JsListObj* faces = reinterpret_cast<JsListObj*>(this);
  const JsPoint o{0, 0, 0}, d{0, 0, 1};
  Table empty;
  EXPECT_EQ(JkCntrLnGtCon(1e-6, empty.get(), &o, &d, &faces), 0);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(JkCntrLnGtCon(1e-6, nullptr, &o, &d, &faces), 0);
}

// Cylinders of radius 1 about the z axis from z = 0 to z = 2: a radius off
// by exactly the tolerance is still taken, by more it is not; a cylinder
// beside the line, however near its radius, is not; DELETED faces and
// shells never appear.
TEST_F(ShlUtil, CylindersOfTheRadiusAboutTheLineAreFound) {
  Builder b(t.get());
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int cyl = b.Face(shell, MakeCylSrf(1.0, 2.0), nullptr, box, &surf);
  b.Face(shell, MakePlane({-1, -1, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2), nullptr, box, &surf);
  const int gone = b.Face(shell, MakeCylSrf(1.0, 2.0), nullptr, box, &surf);
  At<JsFace>(Shl(shell)->list_face, gone)->mod = JK_TT_DELETED;
  const int dead = b.Shell(1, box);
  b.Face(dead, MakeCylSrf(1.0, 2.0), nullptr, box, &surf);
  Shl(dead)->mod = JK_TT_DELETED;
  // The cylinder's own radius, as the geometry layer reads it.
  double r = 0;
  {
    JsNurbSurf* srf = nullptr;
    ASSERT_EQ(JkFaceGetSrf(t.get(), cyl, shell, &srf), 0);
    JsPoint a0{}, a1{};
    int curved = 0;
    ASSERT_EQ(CylinderGeom(srf, 1, &r, &a0, &a1, &curved), 0);
    JkSrfFree(&srf);
  }
  const double tol = 0.25;
  // Off by the tolerance on the side that keeps r's binary exponent, so that
  // the difference is exactly the tolerance.
  const double off = r >= 1 ? tol : -tol;
  ASSERT_EQ(std::fabs((r + off) - r), tol);
  struct Case {
    const char* name;
    double radius;
    JsPoint org, dir;
    std::vector<JsXRef2> found;
  };
  const Case cases[] = {
      {"the axis", r, {0, 0, 5}, {0, 0, -2}, {{shell, cyl}}},
      {"the radius off by the tolerance", r + off, {0, 0, 0}, {0, 0, 1}, {{shell, cyl}}},
      {"the radius off by more", r + 1.5 * off, {0, 0, 0}, {0, 0, 1}, {}},
      {"a parallel line off by more", r, {0.5, 0, 0}, {0, 0, 1}, {}},
      {"a parallel line within the tolerance", r, {0.125, 0, 0}, {0, 0, 1}, {{shell, cyl}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JsListObj* faces = nullptr;
    ASSERT_EQ(JkCntrLnGtCyl(tol, t.get(), k.radius, &k.org, &k.dir, 0, &faces), 0);
    EXPECT_EQ(TakeRefs(&faces), k.found);
  }
  JsListObj* faces = reinterpret_cast<JsListObj*>(this);
  const JsPoint o{0, 0, 0}, d{0, 0, 1};
  Table empty;
  EXPECT_EQ(JkCntrLnGtCyl(tol, empty.get(), 1.0, &o, &d, 0, &faces), 0);
  EXPECT_EQ(faces, nullptr);
  // A face claiming to be a cylinder that is none: the search ends with the
  // reader's status, the list made so far (holding the first cylinder) is
  // deleted and nothing is handed out.
  JsFace* plane = At<JsFace>(Shl(shell)->list_face, 1);
  static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, plane->surf)->geom_ent.blk)->kind = JK_SRF_CYLINDER;
  faces = reinterpret_cast<JsListObj*>(this);
  EXPECT_EQ(JkCntrLnGtCyl(tol, t.get(), r, &o, &d, 0, &faces), JK_GEOM_NOT_FOUND);
  EXPECT_EQ(faces, nullptr);
}

TEST_F(ShlUtil, FaceVolumesNameTheirFacesByReferenceOrPosition) {
  const Cube c = MakeCube(t.get());
  JsXRef2 refs[2] = {{c.shell, c.face[kTop]}, {c.shell, c.face[kLeft]}};
  for (int byRef = 0; byRef < 2; ++byRef) {
    SCOPED_TRACE(byRef);
    JsHierBndVol* bv = nullptr;
    ASSERT_EQ(FcHierBndVolMk(t.get(), refs, 2, &bv, byRef, nullptr), 0);
    ASSERT_NE(bv, nullptr);
    EXPECT_EQ(bv->key, 2);
    JkHierBndVolDel(&bv);
  }
  JkErrDisable();
  JsHierBndVol* bv = nullptr;
  EXPECT_EQ(FcHierBndVolMk(t.get(), nullptr, 2, &bv, 0, nullptr), 1);
  EXPECT_EQ(FcHierBndVolMk(t.get(), refs, 2, nullptr, 0, nullptr), 1);
  JkErrEnable();
  EXPECT_EQ(bv, nullptr);
}

TEST_F(ShlUtil, AShellsFacesComeAsAVolumeAndAnArray) {
  const Cube c = MakeCube(t.get());
  JsHierBndVol* bv = nullptr;
  int n = 7;
  JsXRef2* faces = nullptr;
  ASSERT_EQ(ShlHierBndVolMk(t.get(), c.shell, nullptr, &bv, &n, &faces, nullptr), 0);
  ASSERT_NE(bv, nullptr);
  EXPECT_EQ(bv->key, 6);
  ASSERT_EQ(n, 6);
  for (int i = 0; i < n; ++i) EXPECT_EQ(faces[i], (JsXRef2{c.shell, i}));
  JkMemFree(&faces);
  JkHierBndVolDel(&bv);
  // The array alone; a face the filter drops is left out.
  JsTtfFilter f;
  JkTtfInit(&f);
  f.ent[JK_TTF_FACE].dropModified = 1;
  At<JsFace>(Shl(c.shell)->list_face, c.face[kFront])->mod = JK_TT_MODIFIED;
  ASSERT_EQ(ShlHierBndVolMk(t.get(), c.shell, &f, nullptr, &n, &faces, nullptr), 0);
  EXPECT_EQ(n, 5);
  JkMemFree(&faces);
  JkErrDisable();
  EXPECT_EQ(ShlHierBndVolMk(t.get(), c.shell, nullptr, nullptr, &n, nullptr, nullptr), 1);
  EXPECT_EQ(n, 0);
  JkErrEnable();
}

TEST(ShlUtilFailWalk, AShellVolumeThatRunsOutOfMemoryHandsNothingOut) {
  struct Out {
    JsHierBndVol* bv = nullptr;
    JsXRef2* faces = nullptr;
    int n = -1;
  };
  auto out = std::make_shared<Out>();
  FailWalkOk(
      "ShlHierBndVolMk", [](JsApplTopTable* tt) { return MakeCube(tt).shell; },
      [out](JsApplTopTable* tt, int shell) {
        *out = Out{};
        return ShlHierBndVolMk(tt, shell, nullptr, &out->bv, &out->n, &out->faces, nullptr);
      },
      [out](JsApplTopTable*, int) {
        EXPECT_EQ(out->bv, nullptr);
        EXPECT_EQ(out->faces, nullptr);
        EXPECT_EQ(out->n, 0);
      },
      [out](JsApplTopTable*, int) {
        EXPECT_EQ(out->n, 6);
        JkMemFree(&out->faces);
        JkHierBndVolDel(&out->bv);
      });
}

// Shells of boxes in one shape, in the chain order given.
struct Boxes {
  int shape = -1;
  std::vector<int> shell;
};
Boxes MakeBoxes(JsApplTopTable* tt, std::initializer_list<std::pair<double, double>> boxes) {
  Builder b(tt);
  Boxes r;
  r.shape = b.shape;
  for (const auto& [lo, hi] : boxes) {
    const double box[6] = {lo, hi, lo, hi, lo, hi};
    const int s = b.Shell(0, box);
    AddBoxFaces(b, s, lo, hi, {0, 1, 2, 3, 4, 5});
    r.shell.push_back(s);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return r;
}

std::vector<int> Chain(JsApplTopTable* tt, int first) {
  std::vector<int> out;
  for (int s = first; s >= 0 && out.size() < 10; s = At<JsShell>(tt->tbl_shell, s)->shl_nxt) out.push_back(s);
  return out;
}

TEST_F(ShlUtil, ShellsInsideOthersAreNestedBelowThem) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<double, double>> boxes;
    std::vector<int> top;              // positions in the chain given
    std::vector<std::vector<int>> in;  // per top-level shell, its inner chain
  };
  const Case cases[] = {
      {"one shell", {{0, 1}}, {0}, {{}}},
      {"the inner one first", {{2, 3}, {0, 10}}, {1}, {{0}}},
      {"the outer one first", {{0, 10}, {2, 3}}, {0}, {{1}}},
      {"apart, then one inside the first", {{0, 10}, {20, 21}, {4, 5}}, {0, 1}, {{2}, {}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Table tab;
    const Boxes b = MakeBoxes(tab.get(), k.boxes);
    ASSERT_EQ(ShapeClsfyShls(tab.get(), b.shape), 0);
    const std::vector<int> top = Chain(tab.get(), At<JsShape>(tab->tbl_shape, b.shape)->shl_indx);
    std::vector<int> want;
    for (int p : k.top) want.push_back(b.shell[static_cast<size_t>(p)]);
    EXPECT_EQ(top, want);
    for (size_t i = 0; i < top.size() && i < k.in.size(); ++i) {
      std::vector<int> in;
      for (int p : k.in[i]) in.push_back(b.shell[static_cast<size_t>(p)]);
      EXPECT_EQ(Chain(tab.get(), At<JsShell>(tab->tbl_shell, top[i])->shl_in), in);
    }
  }
}

TEST(ShlUtilFailWalk, ANestingThatRunsOutOfMemoryLosesNoShell) {
  FailWalk(
      "ShapeClsfyShls",
      [](JsApplTopTable* tt) {
        return MakeBoxes(tt, {{2, 3}, {0, 10}, {20, 21}}).shape;
      },
      [](JsApplTopTable* tt, int shape) { return ShapeClsfyShls(tt, shape); },
      [](JsApplTopTable* tt, int shape) {
        int nShells = 0;
        EXPECT_EQ(JkShpCntShls(tt, shape, -1, -1, nullptr, nullptr, &nShells), 0);
        EXPECT_EQ(nShells, 3);
      },
      2, false);  // the containment test reaches Open CASCADE, not safe against a throwing operator new
}

TEST_F(ShlUtil, ANestingThatCannotEndOrStartFails) {
  EXPECT_EQ(ShapeClsfyShls(t.get(), -1), 0);
  JkErrDisable();
  EXPECT_EQ(ShapeClsfyShls(t.get(), 3), 1);
  const CyclicShells c = MakeCyclicShells(t.get());
  EXPECT_EQ(ShapeClsfyShls(t.get(), c.shape), 1);
  JkErrEnable();
}

TEST_F(ShlUtil, ShapesAndTheirShellsAreCountedUnderTheLimits) {
  const Boxes a = MakeBoxes(t.get(), {{0, 10}, {2, 3}});
  ASSERT_EQ(ShapeClsfyShls(t.get(), a.shape), 0);
  const Boxes b = MakeBoxes(t.get(), {{20, 21}});
  (void)b;
  JsTtfFilter noInner;
  JkTtfInit(&noInner);
  noInner.shl.noInner = 1;
  JsTtfFilter dropMod;
  JkTtfInit(&dropMod);
  dropMod.ent[JK_TTF_SHELL].dropModified = 1;
  Shl(a.shell[1])->mod = JK_TT_MODIFIED;
  struct Case {
    const char* name;
    int shape, maxShapes, maxShells;
    JsTtfFilter* f;
    int nShapes, nShells;
  };
  const Case cases[] = {
      {"everything", -1, -1, -1, nullptr, 2, 3},
      {"shapes only", -1, -1, 0, nullptr, 2, 0},
      {"one shape", -1, 1, -1, nullptr, 1, 2},
      {"two shells at most", -1, -1, 2, nullptr, 1, 2},
      {"the second shape alone", b.shape, 5, 5, nullptr, 1, 1},
      {"no shape", -1, 0, -1, nullptr, 0, 0},
      {"no inner shells", -1, -1, -1, &noInner, 2, 2},
      {"a modified shell dropped", -1, -1, -1, &dropMod, 2, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int nShapes = 7, nShells = 7;
    EXPECT_EQ(JkShpCntShls(t.get(), k.shape, k.maxShapes, k.maxShells, k.f, &nShapes, &nShells), 0);
    EXPECT_EQ(nShapes, k.nShapes);
    EXPECT_EQ(nShells, k.nShells);
  }
  // A filter's shell depth is as it was after the walk.
  EXPECT_EQ(noInner.shl.depth, 0);
  int nShells = 7;
  EXPECT_EQ(JkShpCntShls(t.get(), -1, -1, -1, nullptr, nullptr, &nShells), 0);
  EXPECT_EQ(nShells, 3);
  EXPECT_EQ(JkShpCntShls(t.get(), -1, -1, -1, nullptr, nullptr, nullptr), 0);
  // A shell tree that comes back on itself.
  Shl(a.shell[1])->shl_in = a.shell[0];
  JkErrDisable();
  EXPECT_EQ(JkShpCntShls(t.get(), a.shape, -1, -1, nullptr, nullptr, &nShells), 1);
  JkErrEnable();
  Shl(a.shell[1])->shl_in = -1;
}

}  // namespace
