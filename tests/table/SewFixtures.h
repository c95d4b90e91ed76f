#pragma once
// Fixtures of the sewing tests: rectangles of z = 0 as open shells of one
// shape (sharing vertices by position, never edges), two half-boxes (also
// nested in a closed box), the live open edges of a table and the volume of
// all its vertices.
#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomBox.h"
#include "sew/VtxMergeList.h"

namespace tttest {

// The rectangle [x0, x1] x [y0, y1] of z = 0 as the one face of a new open
// shell, with a counter-clockwise loop over edges of its own.
inline int Rect(Builder& b, double x0, double x1, double y0, double y1) {
  b.edgeAt.clear();
  const double box[6] = {x0, x1, y0, y1, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int f =
      b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, x0 - 1, x1 + 1, y0 - 1, y1 + 1), nullptr, box, &surf);
  const JsPoint2 uv[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  b.Loop(shell, f, uv, 4);
  return shell;
}

// The edge of the builder's last shell between the vertices at p and q.
inline int EdgeBetween(Builder& b, JsPoint p, JsPoint q) {
  const int a = b.Vertex(p), c = b.Vertex(q);
  return b.edgeAt.at({std::min(a, c), std::max(a, c)});
}

// The box [0, 1]^3 as two open shells sharing vertices, not edges: the
// bottom, front and left faces, then the top, back and right faces.
inline void HalfBoxes(Builder& b, int* shellA, int* shellB) {
  const double box[6] = {0, 1, 0, 1, 0, 1};
  *shellA = b.Shell(1, box);
  AddBoxFaces(b, *shellA, 0, 1, {0, 2, 4});
  b.edgeAt.clear();
  *shellB = b.Shell(1, box);
  AddBoxFaces(b, *shellB, 0, 1, {1, 3, 5});
}

// The same halves as the inner shells of the closed box [-1, 2]^3 (made
// first, all its edges shared), the first half linked from the box itself.
inline int NestedHalfBoxes(Builder& b, int* shellA, int* shellB) {
  const double big[6] = {-1, 2, -1, 2, -1, 2};
  const int outer = b.Shell(0, big);
  AddBoxFaces(b, outer, -1, 2, {0, 1, 2, 3, 4, 5});
  b.edgeAt.clear();
  HalfBoxes(b, shellA, shellB);
  At<JsShape>(b.tt->tbl_shape, b.shape)->shl_indx = outer;
  At<JsShell>(b.tt->tbl_shell, outer)->shl_nxt = -1;
  At<JsShell>(b.tt->tbl_shell, outer)->shl_in = *shellA;
  At<JsShell>(b.tt->tbl_shell, *shellA)->shl_nxt = *shellB;
  At<JsShell>(b.tt->tbl_shell, *shellB)->shl_nxt = -1;
  return outer;
}

// The live edges of the table with at most one pre-image.
inline std::vector<int> OpenEdgesOf(JsApplTopTable* tt) {
  std::vector<int> out;
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const JsEdge* r = At<JsEdge>(tt->tbl_edge, e);
    if (r->mod != JK_TT_DELETED && JkTtCount(r->list_img) <= 1) out.push_back(e);
  }
  return out;
}

// A volume of every vertex of the table (the caller deletes it).
inline JsHierBndVol* AllVtxVol(JsApplTopTable* tt) {
  JsListObj* vs = nullptr;
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) AppendInt(vs, v);
  JsHierBndVol* vol = nullptr;
  EXPECT_EQ(VtxLstToBndVol(tt, vs, &vol), 0);
  JkListDel(&vs);
  return vol;
}

}  // namespace tttest
