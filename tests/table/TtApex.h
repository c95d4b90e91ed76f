#pragma once
// Faces from 3D polygons for the non-manifold tests: planar faces whose
// corners are given in space, boxes of any extent, and two pyramids standing
// apex to apex (two closed fans of faces at one vertex).
#include <cmath>
#include <vector>

#include "TtBuild.h"

namespace tttest {

// A planar face of the shell through the corners in order (counter-clockwise
// seen from the side its normal points to): the plane's origin is the first
// corner, its u axis runs to the second. The face index.
inline int PolyFace(Builder& b, int shell, const std::vector<JsPoint>& pts) {
  auto sub = [](JsPoint p, JsPoint q) { return JsPoint{p.x - q.x, p.y - q.y, p.z - q.z}; };
  auto dot = [](JsPoint p, JsPoint q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
  auto unit = [&](JsPoint p) {
    const double n = std::sqrt(dot(p, p));
    return JsPoint{p.x / n, p.y / n, p.z / n};
  };
  const JsPoint o = pts[0];
  const JsPoint x = unit(sub(pts[1], o));
  JsPoint c = sub(pts[2], o);
  const double cx = dot(c, x);
  const JsPoint y = unit({c.x - cx * x.x, c.y - cx * x.y, c.z - cx * x.z});
  std::vector<JsPoint2> uv;
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  double u0 = 1e20, u1 = -1e20, v0 = 1e20, v1 = -1e20;
  for (const JsPoint& p : pts) {
    const JsPoint d = sub(p, o);
    uv.push_back({dot(d, x), dot(d, y)});
    u0 = std::min(u0, uv.back().u);
    u1 = std::max(u1, uv.back().u);
    v0 = std::min(v0, uv.back().v);
    v1 = std::max(v1, uv.back().v);
    const double xyz[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      box[2 * k] = std::min(box[2 * k], xyz[k]);
      box[2 * k + 1] = std::max(box[2 * k + 1], xyz[k]);
    }
  }
  int surf = -1;
  const int face = b.Face(shell, MakePlane(o, x, y, u0, u1, v0, v1), nullptr, box, &surf);
  b.Loop(shell, face, uv.data(), static_cast<int>(uv.size()));
  return face;
}

// The faces of the box [x0, x1] x [y0, y1] x [z0, z1] added to shell:
// bottom, top, front, back, left, right with outward normals.
inline void PolyBoxFaces(Builder& b, int shell, double x0, double x1, double y0, double y1, double z0, double z1) {
  PolyFace(b, shell, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}});
  PolyFace(b, shell, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}});
  PolyFace(b, shell, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}});
  PolyFace(b, shell, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}});
  PolyFace(b, shell, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}});
  PolyFace(b, shell, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}});
}

// The box as a new closed shell of b's shape. The shell.
inline int PolyBox(Builder& b, double x0, double x1, double y0, double y1, double z0, double z1) {
  const double box[6] = {x0, x1, y0, y1, z0, z1};
  const int shell = b.Shell(0, box);
  PolyBoxFaces(b, shell, x0, x1, y0, y1, z0, z1);
  return shell;
}

// A four-sided pyramid in shell with its apex at the origin and its square
// base [-1, 1]^2 in the plane z = h (h -1 below the apex, +1 above): four
// triangles round the apex, then the base.
inline void AddPyramid(Builder& b, int shell, double h) {
  const JsPoint apex{0, 0, 0};
  const JsPoint c[4] = {{-1, -1, h}, {1, -1, h}, {1, 1, h}, {-1, 1, h}};
  for (int k = 0; k < 4; ++k) {
    const JsPoint p = c[k], q = c[(k + 1) % 4];
    if (h < 0)
      PolyFace(b, shell, {apex, p, q});  // outward: away from (0, 0, h / 2)
    else
      PolyFace(b, shell, {apex, q, p});
  }
  if (h < 0)
    PolyFace(b, shell, {c[0], c[3], c[2], c[1]});
  else
    PolyFace(b, shell, {c[0], c[1], c[2], c[3]});
}

// Two pyramids apex to apex at the origin, each a closed shell of one shape:
// the apex is one vertex with two fans of four faces. The apex vertex.
struct Apex {
  int shape = -1;
  int shell[2] = {-1, -1};
  int apex = -1;
};
inline Apex MakeApex(JsApplTopTable* tt, bool oneShell = false) {
  Builder b(tt);
  Apex a;
  a.shape = b.shape;
  const double box0[6] = {-1, 1, -1, 1, -1, 0};
  a.shell[0] = b.Shell(0, box0);
  AddPyramid(b, a.shell[0], -1);
  const double box1[6] = {-1, 1, -1, 1, 0, 1};
  a.shell[1] = oneShell ? a.shell[0] : b.Shell(0, box1);
  AddPyramid(b, a.shell[1], 1);
  a.apex = b.Vertex({0, 0, 0});
  return a;
}

}  // namespace tttest
