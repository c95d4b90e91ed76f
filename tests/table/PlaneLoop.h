#pragma once
// A face of the plane z = 0 ((u, v) -> (u, v, 0) over [-1, 3]^2) holding one
// loop through given uv points, with a tolerance record of mode 1 for the
// tests of tiny pre-edges.
#include <vector>

#include "TtBuild.h"

namespace tttest {

struct PlaneLoop {
  int shell = -1, face = -1, loop = -1;
  JsTol2 tol{};  // {the plane, tol, mode 1, du0 = dv0 = tol}; owns nothing
};

inline PlaneLoop MakePlaneLoop(Builder& b, const std::vector<JsPoint2>& uv, double tol) {
  PlaneLoop p;
  const double box[6] = {-1, 3, -1, 3, 0, 0};
  p.shell = b.Shell(1, box);
  int surf = -1;
  p.face = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
  p.loop = b.Loop(p.shell, p.face, uv.data(), static_cast<int>(uv.size()));
  p.tol.srf = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(b.tt->list_geom, surf)->geom_ent.blk);
  p.tol.tol = tol;
  p.tol.mode = 1;
  p.tol.du0 = p.tol.dv0 = tol;
  return p;
}

}  // namespace tttest
