#pragma once
// Tables for the face-merge tests: two faces of one closed cylinder that
// meet across its seam, and a disc face that fills the circular hole of
// another face of the same plane.
#include <cmath>

#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

namespace tttest {

// A face of the shell on the existing surface record surf (one more use of
// it), with its 3D box.
inline int FaceOnSurf(JsApplTopTable* tt, int shell, int surf, const double box[6]) {
  JsFace fc{};
  JkTopTabObjInit(3, 3, &fc);
  fc.surf = surf;
  fc.shell_indx = shell;
  for (int i = 0; i < 6; ++i) fc.box[i] = box[i];
  JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
  const int idx = shl->list_face->count;
  EXPECT_EQ(JkTtSet(shl->list_face, idx, &fc), 0);
  At<JsLocGeomDat>(tt->list_geom, surf)->cnt += 1;
  return idx;
}

// Two faces of the cylinder above (r = 1, h = 2) in one open shell, meeting
// along the seam: face[0] covers v in [2 pi - span0, 2 pi] and face[1] v in
// [0, span1], each with one counter-clockwise loop of four pre-edges,
// (0, v0) (1, v0) (1, v1) (0, v1). The seam edge runs between face[0]'s
// side v = 2 pi and face[1]'s side v = 0 and is typed EDG_SEAM. With both
// spans pi the faces are two half-cylinders that also share the edge at
// v = pi (other; -1 when the spans leave a gap). ownSurfaces gives each face
// a surface record of its own (two records of one geometry); otherwise both
// use one record (use count 2). Every record is UN_MODIFIED.
struct SeamPair {
  int shape = -1, shell = -1;
  int face[2] = {-1, -1}, loop[2] = {-1, -1}, surf[2] = {-1, -1};
  int seam = -1, other = -1;
};

inline SeamPair MakeSeamPair(JsApplTopTable* tt, double span0 = M_PI, double span1 = M_PI, bool ownSurfaces = true) {
  Builder b(tt);
  SeamPair s;
  s.shape = b.shape;
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  s.shell = b.Shell(1, box);
  s.face[0] = b.Face(s.shell, MakeRevCylSrf(), nullptr, box, &s.surf[0]);
  if (ownSurfaces) {
    s.face[1] = b.Face(s.shell, MakeRevCylSrf(), nullptr, box, &s.surf[1]);
  } else {
    s.surf[1] = s.surf[0];
    s.face[1] = FaceOnSurf(tt, s.shell, s.surf[0], box);
  }
  const double tp = 2.0 * M_PI;
  const JsPoint2 q0[4] = {{0, tp - span0}, {1, tp - span0}, {1, tp}, {0, tp}};
  const JsPoint2 q1[4] = {{0, 0}, {1, 0}, {1, span1}, {0, span1}};
  s.loop[0] = b.Loop(s.shell, s.face[0], q0, 4);
  s.loop[1] = b.Loop(s.shell, s.face[1], q1, 4);
  // face[0]'s third pre-edge runs along v = 2 pi, face[1]'s first along v = 0.
  s.seam = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop[0])->list_uvcv, 2)->edg_indx;
  At<JsEdge>(tt->tbl_edge, s.seam)->type = JK_EDG_SEAM;
  const int e0 = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop[0])->list_uvcv, 0)->edg_indx;
  const int e1 = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, s.loop[1])->list_uvcv, 2)->edg_indx;
  s.other = e0 == e1 ? e0 : -1;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// The square [0, 10]^2 (counter-clockwise) of the plane z = 0 over
// [-5, 15]^2 with a circular hole of radius 2 about (5, 5), and a disc face
// filling the hole, both in one open shell. The circle is one closed edge
// (circle, its curve counter-clockwise from (7, 5, 0)) at the one vertex
// (7, 5, 0); the hole's loop and the disc's loop each hold one pre-edge on
// it, the disc's running with the curve (loop_dir 1), the hole's against it
// (loop_dir -1). The disc uses the holed face's surface record (use count
// 2), or one of its own with ownSurface. Every record is UN_MODIFIED.
struct DiscInHole {
  int shape = -1, shell = -1;
  int holed = -1, disc = -1;
  int outer = -1, hole = -1, discLoop = -1;
  int surf = -1, discSurf = -1;
  int circle = -1, vtx = -1;
};

// A circle of radius r about (cu, cv) counter-clockwise from (cu + r, cv),
// in the plane (dim 2) or in z = 0 (dim 3).
inline JsNurbCurv* MakeCircleAt(int dim, double cu, double cv, double r) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = dim;
  prim.centre = {cu, cv, 0};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = r;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

inline DiscInHole MakeDiscInHole(JsApplTopTable* tt, bool ownSurface = false) {
  Builder b(tt);
  DiscInHole d;
  d.shape = b.shape;
  const double box[6] = {0, 10, 0, 10, 0, 0};
  d.shell = b.Shell(1, box);
  d.holed = b.Face(d.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &d.surf);
  const double discBox[6] = {3, 7, 3, 7, 0, 0};
  if (ownSurface) {
    d.disc = b.Face(d.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, discBox, &d.discSurf);
  } else {
    d.discSurf = d.surf;
    d.disc = FaceOnSurf(tt, d.shell, d.surf, discBox);
  }
  const JsPoint2 sq[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  d.outer = b.Loop(d.shell, d.holed, sq, 4);
  d.vtx = b.Vertex({7, 5, 0});
  JsNurbCurv* c3 = MakeCircleAt(3, 5, 5, 2);
  d.circle = AppendEdge(tt, d.vtx, d.vtx, c3, true);
  auto loopOf = [&](int face, int dir) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {d.shell, face};
    lp.box[0] = 3;
    lp.box[1] = 7;
    lp.box[2] = 3;
    lp.box[3] = 7;
    const int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    JsNurbCurv* c2 = MakeCircleAt(2, 5, 5, 2);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.interval[0] = c2->kv.t0;
    pe.interval[1] = c2->kv.t1;
    pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, c2, 1);
    pe.edg_indx = d.circle;
    pe.loop_index = loop;
    pe.next = 0;
    pe.edge_dir = 1;
    pe.loop_dir = dir;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, d.circle)->list_img, {loop, idx});
    return loop;
  };
  d.hole = loopOf(d.holed, -1);
  At<JsLoop>(tt->tbl_loop, d.outer)->lp_in = d.hole;
  d.discLoop = loopOf(d.disc, 1);
  At<JsFace>(At<JsShell>(tt->tbl_shell, d.shell)->list_face, d.disc)->lp_indx = d.discLoop;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return d;
}

}  // namespace tttest
