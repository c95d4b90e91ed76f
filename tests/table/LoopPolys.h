#pragma once
// Faces of the plane z = 0 with loops through given polygons, the bow tie
// loop that crosses itself, a pre-edge added to a loop's chain, and the
// tolerance record of a loop's face: the fixtures of the loop checks and the
// loop self-intersection tests.
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "query/LoopFaceGeom.h"

namespace tttest {

// One face of an open shell on the plane z = 0 over [-5, 15]^2 with loops
// through the given polygons: the first is the face's lp_indx, the others
// its holes (lp_in of the first, chained by lp_nxt).
struct Polys {
  int shell = -1, face = -1, surf = -1;
  std::vector<int> loops;
};

inline Polys MakePolys(JsApplTopTable* tt, const std::vector<std::vector<JsPoint2>>& polys) {
  Builder b(tt);
  Polys p;
  const double box[6] = {0, 10, 0, 10, 0, 0};
  p.shell = b.Shell(1, box);
  p.face = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &p.surf);
  for (const auto& poly : polys) p.loops.push_back(b.Loop(p.shell, p.face, poly.data(), static_cast<int>(poly.size())));
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// A bow tie: the diagonals (0, 0)-(10, 10) and (10, 0)-(0, 10) cross at
// (5, 5), inside both.
inline const std::vector<JsPoint2> kBowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};

// A pre-edge of loop on a new edge from the vertex at `from` to the one at
// `tip` (made when missing), linked before `next`; its index.
inline int AddPEdge(JsApplTopTable* tt, Builder& b, int loop, JsPoint2 from, JsPoint2 tip, int next) {
  int dir = 1;
  const int edge = b.Edge(b.Vertex({from.u, from.v, 0}), b.Vertex({tip.u, tip.v, 0}), &dir);
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.interval[0] = 0.0;
  pe.interval[1] = 1.0;
  pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(from, tip), 1);
  pe.edg_indx = edge;
  pe.loop_index = loop;
  pe.edge_dir = dir;
  pe.loop_dir = 1;
  pe.next = next;
  const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
  AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, idx});
  return idx;
}

// The tolerance record of the loop's face at the point tolerance.
struct Tol2 {
  JsNurbSurf* srf = nullptr;
  JsTol2 rec{};
  Tol2(JsApplTopTable* tt, int loop) {
    EXPECT_EQ(LoopGetSrf(tt, loop, &srf), 0);
    const double ur[2] = {-5, 15}, vr[2] = {-5, 15};
    EXPECT_EQ(JkTol2Mk(JgTolPoint, srf, ur, vr, 2, &rec), 0);
  }
  ~Tol2() {
    JkTol2Del(&rec);
    JkSrfFree(&srf);
  }
};

}  // namespace tttest
