#pragma once
// Tables for the tests of the connectivity graph at a vertex: the lists a
// collection appends to, edges listed once at their vertices, pre-edges on
// uv curves of their own and the slit loop of a split edge.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCircleProbe.h"

namespace fcgtest {

using namespace tttest;

// Lists a collection appends to, deleted with their holder.
struct Lists {
  JsListObj* cands = nullptr;
  JsListObj* flags = nullptr;
  Lists() {
    EXPECT_EQ(JkListMk(2, sizeof(JsXRef2), 10, 10, 0, &cands), 0);
    EXPECT_EQ(JkListMk(2, sizeof(int32_t), 10, 10, 0, &flags), 0);
  }
  ~Lists() {
    JkListDel(&cands);
    JkListDel(&flags);
  }
  // The candidates with their end flags.
  std::vector<std::pair<JsXRef2, int>> Got() const {
    std::vector<std::pair<JsXRef2, int>> out;
    for (int i = 0; i < JkTtCount(cands); ++i) out.push_back({*At<JsXRef2>(cands, i), *At<int32_t>(flags, i)});
    return out;
  }
};
using Cands = std::vector<std::pair<JsXRef2, int>>;

// A uv circle of radius r through a (its centre r to the right of it),
// starting and ending at a.
inline JsNurbCurv* Ring(JsPoint2 a, double r) {
  const JsPoint c{a.u + r, a.v, 0};
  JsNurbCurv* crv = MakeCircle1(1e-9, &c, r, -M_PI, M_PI, 2);
  EXPECT_NE(crv, nullptr);
  return crv;
}

// A pre-edge of loop on edge over the whole range of the uv curve crv (owned by the
// table from now on), listed among the edge's pre-images: its index.
inline int AddPEdg(JsApplTopTable* tt, int loop, int edge, JsNurbCurv* crv, int next, int edgeDir, int loopDir) {
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.interval[0] = crv->kv.t0;
  pe.interval[1] = crv->kv.t1;
  pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, crv, 1);
  pe.edg_indx = edge;
  pe.loop_index = loop;
  pe.next = next;
  pe.edge_dir = edgeDir;
  pe.loop_dir = loopDir;
  const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
  AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, idx});
  return idx;
}

// A split edge's slit loop at the head of the face's loop chain: pre-edge 0
// along the edge on the uv line a -> b (with r, on the circle Ring(a, r)),
// 1 back on a copy of it; each the other's next.
inline int AddSlit(JsApplTopTable* tt, JsXRef2 face, int split, JsPoint2 a, JsPoint2 b, double r = 0.0) {
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = face;
  JsFace* fc = At<JsFace>(At<JsShell>(tt->tbl_shell, face.a)->list_face, face.b);
  lp.lp_nxt = fc->lp_indx;
  const int S = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  fc->lp_indx = S;
  for (int i = 0; i < 2; ++i) AddPEdg(tt, S, split, r > 0 ? Ring(a, r) : MakeLine2(a, b), 1 - i, 1, i == 0 ? 1 : -1);
  return S;
}

// An edge from vertex a to b listed once at each vertex, on the 3D line
// between their points; a closed one (a == b) on a circle of radius 0.5
// through the point.
inline int AddEdge(JsApplTopTable* tt, int a, int b) {
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  const JsPoint pa = At<JsVertex>(tt->tbl_vrtx, a)->pnt, pb = At<JsVertex>(tt->tbl_vrtx, b)->pnt;
  const JsPoint c{pa.x + 0.5, pa.y, pa.z};
  JsNurbCurv* crv = a == b ? MakeCircle1(1e-9, &c, 0.5, -M_PI, M_PI, 3) : MakeLine3(pa, pb);
  EXPECT_NE(crv, nullptr);
  e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, crv, 1);
  e.interval[0] = crv->kv.t0;
  e.interval[1] = crv->kv.t1;
  e.vertices[0] = a;
  e.vertices[1] = b;
  const int idx = Append<JsEdge>(tt->tbl_edge, 6, &e);
  AppendInt(At<JsVertex>(tt->tbl_vrtx, a)->edges, idx);
  if (b != a) AppendInt(At<JsVertex>(tt->tbl_vrtx, b)->edges, idx);
  return idx;
}

}  // namespace fcgtest
