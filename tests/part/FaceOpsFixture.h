#pragma once
// The loop fixture with the face, edge, brep and NURBS surface classes
// registered: face records built field by field, a plane surface object and
// the loops a face's tree is made of.
#include <gtest/gtest.h>

#include <cstring>

#include "LoopFixture.h"
#include "curve/CdNsurf.h"
#include "part/CdBrep.h"
#include "part/CdEdge.h"
#include "part/CdFace.h"
#include "part/CdFaceOps.h"

class FaceOpsTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    CdFaceClassSetup();
    CdEdgeClassSetup();
    CdBrepClassSetup();
    CdNsurfClassSetup();
  }
  // A face record: the first loop, the shell and the surface; the box
  // {0, 0, 0, 1, 1, 1}; every other index -1, display objects none.
  int Face(int loop = -1, int shell = -1, int geom = -1) {
    JsCdFace r{};
    for (int32_t* w : {&r.idx_brep, &r.idx_facets, &r.idx_disp_aux, &r.idx_tmap, &r.idx_tmap2, &r.idx_tmap3, &r.idx_228,
                       &r.idx_tri, &r.idx_vtx, &r.idx_disp})
      *w = -1;
    r.idx_first_loop = loop;
    r.idx_shell = shell;
    r.idx_geom = geom;
    r.idx_ftr = 0;
    r.iso_u = r.iso_v = 255;
    r.solid_side = 1;
    r.cone_limit = 2.0;
    r.tol = 1e-6;
    const double box[6] = {0, 0, 0, 1, 1, 1};
    std::memcpy(r.box, box, sizeof(box));
    return Plain(kCdClsFace, r, kCdFaceRevision);
  }
  JsCdFace* F(int idx) { return Rec<JsCdFace>(idx); }
  // A bilinear plane over the unit square of (u, v) in z = 1, x = 2u, y = 3v.
  int PlaneSurface() {
    const double cps[12] = {0, 0, 1, 2, 0, 1, 0, 3, 1, 2, 3, 1};
    return PlaneSurface(cps);
  }
  // A bilinear surface over the unit square of (u, v) through the control
  // points (u 0, v 0), (1, 0), (0, 1), (1, 1).
  int PlaneSurface(const double corners[12]) {
    double uk[4] = {0, 0, 1, 1};
    double vk[4] = {0, 0, 1, 1};
    double cps[12];
    std::memcpy(cps, corners, sizeof(cps));
    JsNurbSurf s{};
    s.kind = 0;
    s.flags = JK_NRB_BORROWED;
    s.dir = 1;
    s.uk = JsKnotVec{0, 1, 4, 0.0, 1.0, uk};
    s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, vk};
    s.stride = 3;
    s.shape = 3;
    s.ncp = 4;
    s.cps = cps;
    int idx = -1;
    EXPECT_EQ(CdNsurfCreate(&s, &idx), 0);
    return idx;
  }
  // A loop of the square of side s at (x0, y0) on face, with its box.
  int SquareLoop(int face, double x0 = 0.0, double y0 = 0.0, double s = 1.0) {
    const int loop = Loop(Square(x0, y0, s), face);
    const double box[4] = {x0, x0 + s, y0, y0 + s};
    std::memcpy(Lp(loop)->box, box, sizeof(box));
    return loop;
  }
};
