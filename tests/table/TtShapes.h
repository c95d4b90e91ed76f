#pragma once
// Further tables for the query tests: a closed cylinder's topology with its
// edge curves (the side's seam used twice), and two faces of one plane that
// meet along an edge.
#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

namespace tttest {

inline JsNurbCurv* MakeCircle3(double z, double r) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = 3;
  prim.centre = {0, 0, z};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = r;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

// A cylinder of radius r and height h in one shell: faces side, top and
// bottom; edges seam (bottom vertex to top vertex), bottom circle, top
// circle, each closed circle starting and ending at the seam's vertex. The
// side's loop runs bottom circle, seam, top circle, seam again. No surfaces.
struct Cylinder {
  int shape = -1, shell = -1;
  int side = -1, top = -1, bottom = -1;
  int sideLoop = -1, topLoop = -1, bottomLoop = -1;
  int seam = -1, bottomCircle = -1, topCircle = -1;
  int vb = -1, vt = -1;
};

inline Cylinder MakeCylinder(JsApplTopTable* tt, double r = 1.0, double h = 2.0) {
  Builder b(tt);
  Cylinder c;
  c.shape = b.shape;
  const double box[6] = {-r, r, -r, r, 0, h};
  c.shell = b.Shell(0, box);
  c.vb = b.Vertex({r, 0, 0});
  c.vt = b.Vertex({r, 0, h});
  auto edge = [&](JsNurbCurv* crv, int v0, int v1) {
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, crv, 1);
    e.interval[0] = crv->kv.t0;
    e.interval[1] = crv->kv.t1;
    e.vertices[0] = v0;
    e.vertices[1] = v1;
    int idx = Append<JsEdge>(tt->tbl_edge, 6, &e);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, v0)->edges, idx);
    if (v1 != v0) AppendInt(At<JsVertex>(tt->tbl_vrtx, v1)->edges, idx);
    return idx;
  };
  c.seam = edge(MakeLine3({r, 0, 0}, {r, 0, h}), c.vb, c.vt);
  c.bottomCircle = edge(MakeCircle3(0, r), c.vb, c.vb);
  c.topCircle = edge(MakeCircle3(h, r), c.vt, c.vt);
  auto face = [&](int* loop) {
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.shell_indx = c.shell;
    JsShell* shl = At<JsShell>(tt->tbl_shell, c.shell);
    int idx = shl->list_face->count;
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {c.shell, idx};
    *loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    fc.lp_indx = *loop;
    EXPECT_EQ(JkTtSet(shl->list_face, idx, &fc), 0);
    return idx;
  };
  c.side = face(&c.sideLoop);
  c.top = face(&c.topLoop);
  c.bottom = face(&c.bottomLoop);
  auto use = [&](int loop, int edgeIdx, int dir, int next) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = edgeIdx;
    pe.loop_index = loop;
    pe.edge_dir = dir;
    pe.loop_dir = 1;
    pe.next = next;
    int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, edgeIdx)->list_img, {loop, idx});
  };
  use(c.sideLoop, c.bottomCircle, 1, 1);
  use(c.sideLoop, c.seam, 1, 2);
  use(c.sideLoop, c.topCircle, -1, 3);
  use(c.sideLoop, c.seam, -1, 0);
  use(c.topLoop, c.topCircle, 1, 0);
  use(c.bottomLoop, c.bottomCircle, -1, 0);
  At<JsEdge>(tt->tbl_edge, c.seam)->type = JK_EDG_SEAM;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// Two faces of the plane z = 0 in one open shell: [0, 1] x [0, 1] and
// [1, 2] x [0, 1], both counter-clockwise, sharing the edge x = 1.
struct TwoSquares {
  int shell = -1, face[2] = {-1, -1}, loop[2] = {-1, -1};
};

inline TwoSquares MakeTwoSquares(JsApplTopTable* tt) {
  Builder b(tt);
  TwoSquares t;
  const double box[6] = {0, 2, 0, 1, 0, 0};
  t.shell = b.Shell(1, box);
  for (int k = 0; k < 2; ++k) {
    int surf = -1;
    t.face[k] = b.Face(t.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &surf);
    const double x0 = k;
    const JsPoint2 sq[4] = {{x0, 0}, {x0 + 1, 0}, {x0 + 1, 1}, {x0, 1}};
    t.loop[k] = b.Loop(t.shell, t.face[k], sq, 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return t;
}

}  // namespace tttest
