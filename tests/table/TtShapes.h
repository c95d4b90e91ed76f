#pragma once
// Further tables for the query tests: a closed cylinder's topology with its
// edge curves (the side's seam used twice), and two faces of one plane that
// meet along an edge.
#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

namespace tttest {

inline JsNurbCurv* MakeCircle3(double z, double r) { return BareCircle(z, r); }

// The cylinder of radius r about the z axis from z = 0 to z = h as a surface
// of revolution: u in [0, 1] along the axis, v in [0, 2 pi] round it, closed
// in v (the seam at v = 0 = 2 pi, the line (r, 0, 0)-(r, 0, h)).
inline JsNurbSurf* MakeRevCylSrf(double r = 1.0, double h = 2.0) {
  JsNurbCurv* profile = MakeLine3({r, 0, 0}, {r, 0, h});
  JsRevDef def{};
  def.origin = {0, 0, 0};
  def.axis = {0, 0, 1};
  def.profile = profile;
  def.a0 = 0.0;
  def.a1 = 2.0 * M_PI;
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  return srf;
}

// A cylinder of radius r and height h in one shell: faces side, top and
// bottom; edges seam (bottom vertex to top vertex), bottom circle, top
// circle, each closed circle starting and ending at the seam's vertex. The
// side's loop runs bottom circle, seam, top circle, seam again. With
// sideSurface the side gets its surface, the line (r, 0, 0)-(r, 0, h) turned
// about the z axis (u in [0, 1] along the axis, v in [0, 2 pi] around it),
// and its pre-edges their lines in (u, v): (0, 0)-(0, 2 pi), (0, 2 pi)-(1, 2
// pi), (1, 2 pi)-(1, 0), (1, 0)-(0, 0). Otherwise no surfaces.
struct Cylinder {
  int shape = -1, shell = -1;
  int side = -1, top = -1, bottom = -1;
  int sideLoop = -1, topLoop = -1, bottomLoop = -1;
  int seam = -1, bottomCircle = -1, topCircle = -1;
  int vb = -1, vt = -1;
};

inline Cylinder MakeCylinder(JsApplTopTable* tt, double r = 1.0, double h = 2.0, bool sideSurface = false) {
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
  if (sideSurface) {
    JsNurbSurf* srf = MakeRevCylSrf(r, h);
    JsFace* fc = At<JsFace>(At<JsShell>(tt->tbl_shell, c.shell)->list_face, c.side);
    fc->surf = AppendGeom(tt, JK_TTGEOM_SURF, srf, 1);
    const double tp = 2.0 * M_PI;
    const JsPoint2 uv[5] = {{0, 0}, {0, tp}, {1, tp}, {1, 0}, {0, 0}};
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, c.sideLoop);
    lp->box[0] = 0;
    lp->box[1] = 1;
    lp->box[2] = 0;
    lp->box[3] = tp;
    for (int k = 0; k < 4; ++k) {
      JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, k);
      pe->uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(uv[k], uv[k + 1]), 1);
      pe->interval[0] = 0.0;
      pe->interval[1] = 1.0;
    }
  }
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

// Two unit squares of one open shell meeting at a right angle along the
// edge x = 1, z = 0: face 0 the floor [0, 1]^2 of z = 0 ((u, v) -> (u, v,
// 0)), face 1 the wall x = 1 ((u, v) -> (1, v, u)) over [0, 1]^2, both
// counter-clockwise in their parameters.
inline TwoSquares MakeSquareCorner(JsApplTopTable* tt) {
  Builder b(tt);
  TwoSquares t;
  const double box[6] = {0, 1, 0, 1, 0, 1};
  t.shell = b.Shell(1, box);
  const JsNurbSurf* srfs[2] = {MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1),
                               MakePlane({1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 1, 0, 1)};
  for (int k = 0; k < 2; ++k) {
    int surf = -1;
    t.face[k] = b.Face(t.shell, const_cast<JsNurbSurf*>(srfs[k]), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    t.loop[k] = b.Loop(t.shell, t.face[k], sq, 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return t;
}

// The square [0, 10]^2 (counter-clockwise) with the hole [4, 6]^2
// (clockwise) on the plane z = 0 over [-5, 15]^2, one face of an open shell.
// With five, the square's bottom side and the hole's right side are split in
// two at their middles, so that neither loop is a rectangle of four
// pre-edges. left is the outer loop's pre-edge along u = 0.
struct SquareHole {
  int shell = -1, face = -1, outer = -1, hole = -1, surf = -1, left = -1;
};

inline SquareHole MakeSquareHole(JsApplTopTable* tt, bool five) {
  Builder b(tt);
  SquareHole s;
  const double box[6] = {0, 10, 0, 10, 0, 0};
  s.shell = b.Shell(1, box);
  s.face = b.Face(s.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &s.surf);
  const JsPoint2 outer4[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const JsPoint2 outer5[5] = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
  const JsPoint2 hole4[4] = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};
  const JsPoint2 hole5[5] = {{4, 4}, {4, 6}, {6, 6}, {6, 5}, {6, 4}};
  s.outer = five ? b.Loop(s.shell, s.face, outer5, 5) : b.Loop(s.shell, s.face, outer4, 4);
  s.hole = five ? b.Loop(s.shell, s.face, hole5, 5) : b.Loop(s.shell, s.face, hole4, 4);
  s.left = five ? 4 : 3;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// A face running from pole to pole in one open shell (a sphere's side without
// surfaces): its loop runs the degenerate edge at the bottom pole vb, the
// seam from vb to the top pole vt, the degenerate edge at vt and the seam
// back (seam type EDG_SEAM, poles EDG_DEGEN). Every record is UN_MODIFIED.
// With splitPoles each pole edge (range [0, 1]) is run by two pre-edges in
// turn and every pre-edge has a uv line over [0, 1] of the face's unit
// square: the bottom pole from (0, 0) through (0.5, 0) to (1, 0), the seam
// up u = 1, the top pole from (1, 1) through (0.5, 1) to (0, 1), the seam
// down u = 0.
struct PoleSeam {
  int shape = -1, shell = -1, face = -1, loop = -1;
  int seam = -1, poleBottom = -1, poleTop = -1;
  int vb = -1, vt = -1;
};

inline PoleSeam MakePoleSeam(JsApplTopTable* tt, bool splitPoles = false) {
  Builder b(tt);
  PoleSeam p;
  p.shape = b.shape;
  const double box[6] = {-1, 1, -1, 1, -1, 1};
  p.shell = b.Shell(1, box);
  p.vb = b.Vertex({0, 0, -1});
  p.vt = b.Vertex({0, 0, 1});
  p.seam = AppendEdge(tt, p.vb, p.vt, MakeLine3({0, 0, -1}, {0, 0, 1}), true);
  p.poleBottom = AppendEdge(tt, p.vb, p.vb, nullptr, true);
  p.poleTop = AppendEdge(tt, p.vt, p.vt, nullptr, true);
  At<JsEdge>(tt->tbl_edge, p.seam)->type = JK_EDG_SEAM;
  At<JsEdge>(tt->tbl_edge, p.poleBottom)->type = JK_EDG_DEGEN;
  At<JsEdge>(tt->tbl_edge, p.poleTop)->type = JK_EDG_DEGEN;
  JsFace fc{};
  JkTopTabObjInit(3, 3, &fc);
  fc.shell_indx = p.shell;
  JsShell* shl = At<JsShell>(tt->tbl_shell, p.shell);
  p.face = shl->list_face->count;
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {p.shell, p.face};
  p.loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  fc.lp_indx = p.loop;
  EXPECT_EQ(JkTtSet(shl->list_face, p.face, &fc), 0);
  std::vector<int> edges = {p.poleBottom, p.seam, p.poleTop, p.seam};
  std::vector<int> dirs = {1, 1, 1, -1};
  std::vector<JsPoint2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (splitPoles) {
    edges = {p.poleBottom, p.poleBottom, p.seam, p.poleTop, p.poleTop, p.seam};
    dirs = {1, 1, 1, 1, 1, -1};
    uv = {{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}};
    for (int e : {p.poleBottom, p.poleTop}) {
      At<JsEdge>(tt->tbl_edge, e)->interval[0] = 0.0;
      At<JsEdge>(tt->tbl_edge, e)->interval[1] = 1.0;
    }
  }
  const int n = static_cast<int>(edges.size());
  for (int k = 0; k < n; ++k) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = edges[static_cast<size_t>(k)];
    pe.loop_index = p.loop;
    pe.edge_dir = dirs[static_cast<size_t>(k)];
    pe.loop_dir = 1;
    pe.next = (k + 1) % n;
    if (splitPoles) {
      pe.interval[0] = 0.0;
      pe.interval[1] = 1.0;
      pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE,
                           MakeLine2(uv[static_cast<size_t>(k)], uv[static_cast<size_t>((k + 1) % n)]), 1);
    }
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, p.loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, edges[static_cast<size_t>(k)])->list_img, {p.loop, idx});
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// A cylinder's side of radius r and height h about the z axis split in two
// half-cylinder faces of one open shell, each on a surface of its own (kind
// 4, u in [0, 1] along the axis, v the angle): face 0 over the angles
// [0, pi], face 1 over [pi, 2 pi]. Edges: seam0 the line at angle 0 (x = r),
// seamPi the one at angle pi, both bottom to top; bottom and top arcs per
// face. Both loops run counter-clockwise in (u, v), face_dir 1. With
// concave, face 1's surface turns about -z instead (its normal outwards,
// face 0's inwards). With oneSurface, face 1 shares face 0's surface record,
// which then turns over [0, 2 pi].
struct SplitCylinder {
  int shell = -1, face[2] = {-1, -1}, loop[2] = {-1, -1}, surf[2] = {-1, -1};
  int seam0 = -1, seamPi = -1, bottom[2] = {-1, -1}, top[2] = {-1, -1};
};

inline JsNurbCurv* ZArc(double z, double r, double a0, double a1) {
  const JsArc3Form f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, z}, {0, 0, 0, 1}}, r, a0, a1};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &c), 0);
  return c;
}

inline JsNurbSurf* HalfCylSrf(double r, double h, double a0, double a1, double axisZ) {
  JsNurbCurv* profile = MakeLine3({r, 0, 0}, {r, 0, h});
  JsRevDef def{};
  def.origin = {0, 0, 0};
  def.axis = {0, 0, axisZ};
  def.profile = profile;
  def.a0 = a0;
  def.a1 = a1;
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  if (srf) {
    srf->kind = 4;
    srf->dir = 1;
  }
  return srf;
}

inline SplitCylinder MakeSplitCylinder(JsApplTopTable* tt, bool concave = false, bool oneSurface = false,
                                       double r = 1.0, double h = 2.0) {
  Builder b(tt);
  SplitCylinder c;
  const double box[6] = {-r, r, -r, r, 0, h};
  c.shell = b.Shell(1, box);
  const int v0b = b.Vertex({r, 0, 0}), v0t = b.Vertex({r, 0, h});
  const int vpb = b.Vertex({-r, 0, 0}), vpt = b.Vertex({-r, 0, h});
  c.seam0 = AppendEdge(tt, v0b, v0t, MakeLine3({r, 0, 0}, {r, 0, h}), true);
  c.seamPi = AppendEdge(tt, vpb, vpt, MakeLine3({-r, 0, 0}, {-r, 0, h}), true);
  c.bottom[0] = AppendEdge(tt, v0b, vpb, ZArc(0, r, 0, M_PI), true);
  c.top[0] = AppendEdge(tt, v0t, vpt, ZArc(h, r, 0, M_PI), true);
  c.bottom[1] = AppendEdge(tt, vpb, v0b, ZArc(0, r, M_PI, 2 * M_PI), true);
  c.top[1] = AppendEdge(tt, vpt, v0t, ZArc(h, r, M_PI, 2 * M_PI), true);
  const double pi = M_PI, tp = 2 * M_PI;
  c.face[0] = b.Face(c.shell, HalfCylSrf(r, h, 0, oneSurface ? tp : pi, 1), nullptr, box, &c.surf[0]);
  if (oneSurface) {
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.surf = c.surf[0];
    At<JsLocGeomDat>(tt->list_geom, c.surf[0])->cnt += 1;
    fc.shell_indx = c.shell;
    for (int i = 0; i < 6; ++i) fc.box[i] = box[i];
    JsShell* shl = At<JsShell>(tt->tbl_shell, c.shell);
    c.face[1] = shl->list_face->count;
    EXPECT_EQ(JkTtSet(shl->list_face, c.face[1], &fc), 0);
    c.surf[1] = c.surf[0];
  } else {
    c.face[1] =
        b.Face(c.shell, concave ? HalfCylSrf(r, h, 0, pi, -1) : HalfCylSrf(r, h, pi, tp, 1), nullptr, box, &c.surf[1]);
  }
  struct Use {
    int edge, dir;
    JsPoint2 a, b;
  };
  auto loop = [&](int face, const std::vector<Use>& uses) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {c.shell, face};
    lp.box[0] = lp.box[2] = 1e20;
    lp.box[1] = lp.box[3] = -1e20;
    for (const Use& u : uses) {
      lp.box[0] = std::min({lp.box[0], u.a.u, u.b.u});
      lp.box[1] = std::max({lp.box[1], u.a.u, u.b.u});
      lp.box[2] = std::min({lp.box[2], u.a.v, u.b.v});
      lp.box[3] = std::max({lp.box[3], u.a.v, u.b.v});
    }
    const int idx = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(tt, c.shell, face, nullptr, &fc), 0);
    fc->lp_indx = idx;
    fc->face_dir = 1;
    const int n = static_cast<int>(uses.size());
    for (int k = 0; k < n; ++k) {
      JsPreEdge pe{};
      JkTopTabObjInit(5, 3, &pe);
      pe.interval[0] = 0.0;
      pe.interval[1] = 1.0;
      pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(uses[k].a, uses[k].b), 1);
      pe.edg_indx = uses[k].edge;
      pe.loop_index = idx;
      pe.next = (k + 1) % n;
      pe.edge_dir = uses[k].dir;
      pe.loop_dir = 1;
      const int pi2 = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, idx)->list_uvcv, 5, &pe);
      AppendRef(At<JsEdge>(tt->tbl_edge, uses[k].edge)->list_img, {idx, pi2});
    }
    return idx;
  };
  c.loop[0] = loop(c.face[0], {{c.seam0, 1, {0, 0}, {1, 0}},
                               {c.top[0], 1, {1, 0}, {1, pi}},
                               {c.seamPi, -1, {1, pi}, {0, pi}},
                               {c.bottom[0], -1, {0, pi}, {0, 0}}});
  if (concave) {
    // About -z: v = 0 at angle 2 pi, v = pi at angle pi.
    c.loop[1] = loop(c.face[1], {{c.seam0, 1, {0, 0}, {1, 0}},
                                 {c.top[1], -1, {1, 0}, {1, pi}},
                                 {c.seamPi, -1, {1, pi}, {0, pi}},
                                 {c.bottom[1], 1, {0, pi}, {0, 0}}});
  } else {
    c.loop[1] = loop(c.face[1], {{c.seamPi, 1, {0, pi}, {1, pi}},
                                 {c.top[1], 1, {1, pi}, {1, tp}},
                                 {c.seam0, -1, {1, tp}, {0, tp}},
                                 {c.bottom[1], -1, {0, tp}, {0, pi}}});
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// An allocation-failure walk: run(n) makes what it needs, has the n-th
// allocation of the operation fail (JkMemTestFailAt around the call), checks
// what a failure left and answers the operation's status; n = 1, 2, ... until
// a run succeeds. The number of failing runs.
template <class Run>
long AllocFailureWalk(Run run) {
  constexpr long kMaxSteps = 400;
  long failures = 0;
  for (long n = 1; n < kMaxSteps; ++n) {
    if (run(n) == 0) return failures;
    ++failures;
  }
  ADD_FAILURE() << "no run of the walk succeeded";
  return failures;
}

// The live faces of a shell.
inline int LiveFaces(JsApplTopTable* tt, int shell) {
  JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
  int n = 0;
  for (int k = 0; k < JkTtCount(shl->list_face); ++k) n += At<JsFace>(shl->list_face, k)->mod != JK_TT_DELETED;
  return n;
}

}  // namespace tttest
