#pragma once
// Cell points from parameter pairs and a mesh's live triangles as index
// triples, shared by the Delaunay and the boundary-segment tests.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <set>
#include <vector>

#include "tess/Delaunay.h"

namespace cellmesh {

// One cell point a pair, numbered in order; its space point is (u, v, 0).
inline std::vector<JsCellPnt> Pnts(std::initializer_list<std::array<double, 2>> uv) {
  std::vector<JsCellPnt> out;
  int i = 0;
  for (auto& p : uv) {
    JsCellPnt c{};
    c.pnt.u = c.pnt.x = p[0];
    c.pnt.v = c.pnt.y = p[1];
    c.node = c.node2 = i++;
    out.push_back(c);
  }
  return out;
}

// The live triangles as index triples rotated to start at the least index.
inline std::set<std::array<int, 3>> Tris(const JsTriMesh& m, const std::vector<JsCellPnt>& p) {
  std::set<std::array<int, 3>> out;
  JsTriRec* tr = TriMeshTris(&m);
  for (int i = 0; i < m.tris->count; ++i) {
    if (!tr[i].vtx[0] || !tr[i].vtx[1] || !tr[i].vtx[2]) continue;
    std::array<int, 3> t{};
    for (int k = 0; k < 3; ++k) t[k] = static_cast<int>(tr[i].vtx[(k + 1) % 3] - p.data());
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    out.insert(t);
  }
  return out;
}

}  // namespace cellmesh
