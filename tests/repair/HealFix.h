#pragma once
// Tables with the faults the corner, vertex and pole healers mend: a square
// loop open at one corner, a corner whose pre-edges cross, a cone face whose
// loop leaves a gap along the apex line, and a box whose corner vertex lies
// off its faces.
#include <algorithm>
#include <cstring>
#include <vector>

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"

#include "table/PlaneLoop.h"
#include "table/TtBuild.h"

namespace healfix {

using tttest::At;
using tttest::Builder;

// A curve and a surface a test owns, released at the end of its scope.
struct Crv {
  JsNurbCurv* c = nullptr;
  ~Crv() { JkCrvFree(&c); }
};
struct Srf {
  JsNurbSurf* s = nullptr;
  ~Srf() { JkSrfFree(&s); }
};

// A new clamped B-spline curve (free with JkCrvFree) of the degree through
// the control points (stride coordinates each, the weight last and the
// coordinates weighted when rational), its knots uniform over [0, 1] inside
// its interval the whole domain and its box that of its control points.
inline JsNurbCurv* MakeSpline(int degree, int stride, bool rational, const std::vector<double>& cps, int kind = 13) {
  const int ncp = static_cast<int>(cps.size()) / stride;
  std::vector<double> k(static_cast<size_t>(ncp + degree + 1));
  for (int i = 0; i < static_cast<int>(k.size()); ++i)
    k[static_cast<size_t>(i)] = std::clamp(static_cast<double>(i - degree) / (ncp - degree), 0.0, 1.0);
  std::vector<double> d = cps;
  JsNurbCurv tmp{};
  tmp.kind = kind;
  tmp.flags = JK_NRB_BORROWED;
  tmp.kv.degree = degree;
  tmp.kv.nknots = static_cast<int>(k.size());
  tmp.kv.knots = k.data();
  tmp.kv.t1 = 1;
  tmp.rational = rational ? 1 : 0;
  tmp.stride = stride;
  tmp.ncp = ncp;
  tmp.cps = d.data();
  tmp.app.kind = -1;
  EXPECT_EQ(JkBndBoxMk(rational ? -stride : stride, ncp, d.data(), tmp.box), 0);
  return JkCrvCpy(&tmp);
}

// One pre-edge of a loop built piece by piece: a straight uv segment from a
// to b whose edge runs between the vertices at their images (shared by
// position, as the builder shares them).
struct Seg {
  JsPoint2 a, b;
};

// Appends to the loop one pre-edge per segment, in order and linked in a
// ring; consecutive segments need not meet, so a corner may stay open. The
// loop's uv box takes in every segment end. The pre-edges are answered.
inline std::vector<int> AddSegs(Builder& b, int shell, int face, int loop, const std::vector<Seg>& segs) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(b.tt, shell, face, nullptr, &fc), 0);
  const JsNurbSurf* srf = static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(b.tt->list_geom, fc->surf)->geom_ent.blk);
  auto vertexAt = [&](JsPoint2 uv) {
    JsEvalSurf ev{};
    EXPECT_EQ(JkSrfEvalGeom(srf, uv.u, uv.v, 0, &ev), 0);
    return b.Vertex(ev.pnt);
  };
  std::vector<int> pes;
  const int n = static_cast<int>(segs.size());
  const int first = JkTtCount(At<JsLoop>(b.tt->tbl_loop, loop)->list_uvcv);
  for (int k = 0; k < n; ++k) {
    int dir = 1;
    const int edge = b.Edge(vertexAt(segs[k].a), vertexAt(segs[k].b), &dir);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.interval[0] = 0.0;
    pe.interval[1] = 1.0;
    pe.uvcv = tttest::AppendGeom(b.tt, JK_TTGEOM_CURVE, tttest::MakeLine2(segs[k].a, segs[k].b), 1);
    pe.edg_indx = edge;
    pe.loop_index = loop;
    pe.next = first + (k + 1) % n;
    pe.edge_dir = dir;
    pe.loop_dir = 1;
    JsLoop* lp = At<JsLoop>(b.tt->tbl_loop, loop);
    const int idx = tttest::Append<JsPreEdge>(lp->list_uvcv, 5, &pe);
    tttest::AppendRef(At<JsEdge>(b.tt->tbl_edge, edge)->list_img, {loop, idx});
    pes.push_back(idx);
    for (const JsPoint2& p : {segs[k].a, segs[k].b}) {
      lp->box[0] = std::min(lp->box[0], p.u);
      lp->box[1] = std::max(lp->box[1], p.u);
      lp->box[2] = std::min(lp->box[2], p.v);
      lp->box[3] = std::max(lp->box[3], p.v);
    }
  }
  return pes;
}

// A loop corner: the previous pre-edge ends at vertex a, the current one
// starts at vertex b (equal when the corner is closed in 3D).
struct Corner {
  tttest::PlaneLoop plane;  // shell, face, loop and the face's tolerance record
  int prev = -1, cur = -1;  // the two pre-edges of the corner, in loop order
  int a = -1, b = -1;       // prev's end vertex and cur's start vertex
  std::vector<int> pes;     // every pre-edge of the loop, in loop order
};

inline Corner CornerOf(Builder& b, tttest::PlaneLoop p, std::vector<int> pes, int prev) {
  Corner c;
  c.plane = p;
  c.pes = std::move(pes);
  c.prev = c.pes[static_cast<size_t>(prev)];
  c.cur = c.pes[static_cast<size_t>((prev + 1) % static_cast<int>(c.pes.size()))];
  JsLoop* lp = At<JsLoop>(b.tt->tbl_loop, p.loop);
  const JsPreEdge* pp = At<JsPreEdge>(lp->list_uvcv, c.prev);
  const JsPreEdge* pc = At<JsPreEdge>(lp->list_uvcv, c.cur);
  const JsEdge* ep = At<JsEdge>(b.tt->tbl_edge, pp->edg_indx);
  const JsEdge* ec = At<JsEdge>(b.tt->tbl_edge, pc->edg_indx);
  c.a = ep->vertices[pp->edge_dir > 0 ? 1 : 0];
  c.b = ec->vertices[pc->edge_dir > 0 ? 0 : 1];
  return c;
}

// The square [0, 1]^2 of the plane z = 0, counter-clockwise from (0, 0),
// open at its corner (1, 0): pre-edge 0 ends at A = (1, 0), pre-edge 1
// starts at B = (1 + gap, 0) and runs to (1, 1). With the gap below the
// builder's vertex resolution (1e-6) A and B are one vertex.
inline Corner MakeGapSquare(Builder& b, double tol, double gap) {
  tttest::PlaneLoop p = tttest::MakePlaneLoop(b, {}, tol);
  std::vector<int> pes = AddSegs(b, p.shell, p.face, p.loop,
                                 {{{0, 0}, {1, 0}}, {{1 + gap, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}});
  return CornerOf(b, p, std::move(pes), 0);
}

// The square whose corner near (1, 0) is an X: pre-edge 0 runs from (0, 0)
// on to A = (1 + over, 0), pre-edge 1 comes up from B = (1, -over) to
// (1, 1); the two cross at (1, 0).
inline Corner MakeXCorner(Builder& b, double tol, double over) {
  tttest::PlaneLoop p = tttest::MakePlaneLoop(b, {}, tol);
  std::vector<int> pes = AddSegs(b, p.shell, p.face, p.loop,
                                 {{{0, 0}, {1 + over, 0}}, {{1, -over}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}});
  return CornerOf(b, p, std::move(pes), 0);
}

// A face on the cone of tttest::MakeConeSrf (base radius 1 at v = vmin, apex
// (0, 0, 2) at v = vmax) over the first half of its u range, whose loop
// reaches the apex line twice and leaves it open between: pre-edge 0 runs
// along the base from (u0, v0) to (um, v0), pre-edge 1 up the ruling um to
// the apex (um, v1), pre-edge 2 down the ruling u0 from (u0, v1). The corner
// at the apex (prev = 1, cur = 2) has one vertex and a uv gap of um - u0
// along v = v1. The base edge is the chord of the arc (the builder's edges
// are lines); the rulings lie on the cone.
struct PoleGap {
  Corner corner;
  int apex = -1;      // the apex vertex
  double uv[4] = {};  // u0, um, v0, v1
};

inline PoleGap MakePoleGap(Builder& b, double tol) {
  PoleGap g;
  JsNurbSurf* srf = tttest::MakeConeSrf();
  const double u0 = srf->uk.t0, u1 = srf->uk.t1, v0 = srf->vk.t0, v1 = srf->vk.t1;
  const double um = 0.5 * (u0 + u1);
  double box[6] = {-1, 1, -1, 1, 0, 2};
  tttest::PlaneLoop p;
  p.shell = b.Shell(1, box);
  int surf = -1;
  p.face = b.Face(p.shell, srf, nullptr, box, &surf);
  p.loop = b.Loop(p.shell, p.face, nullptr, 0);
  p.tol.srf = srf;
  p.tol.tol = tol;
  p.tol.mode = 1;
  p.tol.du0 = p.tol.dv0 = tol;
  std::vector<int> pes =
      AddSegs(b, p.shell, p.face, p.loop, {{{u0, v0}, {um, v0}}, {{um, v0}, {um, v1}}, {{u0, v1}, {u0, v0}}});
  g.corner = CornerOf(b, p, std::move(pes), 1);
  g.apex = g.corner.a;
  g.uv[0] = u0;
  g.uv[1] = um;
  g.uv[2] = v0;
  g.uv[3] = v1;
  return g;
}

// The box [0, 1]^3 of tttest::AddBoxFaces as one closed shell whose corner
// vertex at (1, 1, 1) is moved by off; its edges and pre-edges still end at
// the old corner.
struct BoxCorner {
  int shape = -1, shell = -1;
  int vertex = -1;   // the moved vertex
  JsPoint corner{};  // where its faces meet, (1, 1, 1)
};

inline BoxCorner MakeBoxCornerOff(Builder& b, JsPoint off) {
  BoxCorner c;
  c.shape = b.shape;
  const double box[6] = {0, 1, 0, 1, 0, 1};
  c.shell = b.Shell(0, box);
  tttest::AddBoxFaces(b, c.shell, 0.0, 1.0, {0, 1, 2, 3, 4, 5});
  c.corner = {1, 1, 1};
  c.vertex = b.Vertex(c.corner);
  JsVertex* v = At<JsVertex>(b.tt->tbl_vrtx, c.vertex);
  v->pnt = {1 + off.x, 1 + off.y, 1 + off.z};
  return c;
}

}  // namespace healfix
