#pragma once
// Faces for the triangulation tests: a cone whose loop runs through its apex
// on a degenerate pre-edge, a plane disk bounded by one circle, and a plane
// face whose outer loop and hole touch at one vertex.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomMake.h"
#include "table/TtBuild.h"
#include "core/JkGlobals.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/TessInit.h"

namespace tesstest {

using namespace tttest;

// The (u, v) area of node-index triangles over rep's nodes, each counted
// signed, and their area in space.
inline double TriUvArea(const FaceRep* rep, const JsTriIdx* tris, int count) {
  double a = 0;
  for (int k = 0; k < count; ++k) {
    const JsPreEdgPolyPnt& p = rep->nodes[tris[k][0]].pnt;
    const JsPreEdgPolyPnt& q = rep->nodes[tris[k][1]].pnt;
    const JsPreEdgPolyPnt& r = rep->nodes[tris[k][2]].pnt;
    a += 0.5 * ((q.u - p.u) * (r.v - p.v) - (q.v - p.v) * (r.u - p.u));
  }
  return a;
}
inline double TriSpaceArea(const FaceRep* rep, const JsTriIdx* tris, int count) {
  double a = 0;
  for (int k = 0; k < count; ++k) {
    const JsPreEdgPolyPnt& p = rep->nodes[tris[k][0]].pnt;
    const JsPreEdgPolyPnt& q = rep->nodes[tris[k][1]].pnt;
    const JsPreEdgPolyPnt& r = rep->nodes[tris[k][2]].pnt;
    const double e[3] = {q.x - p.x, q.y - p.y, q.z - p.z}, f[3] = {r.x - p.x, r.y - p.y, r.z - p.z};
    const double c[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    a += 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  }
  return a;
}

inline JsFace* FaceRec(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}
// A zeroed facet representation hung on the face's application data.
inline FaceRep* HangFaceRep(JsApplTopTable* tt, int shell, int face) {
  FaceRep* rep = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(FaceRep), &rep), 0);
  std::memset(rep, 0, sizeof(FaceRep));
  FaceRec(tt, shell, face)->app.data = rep;
  return rep;
}
// Frees the facet representation hung on the face and clears the slot.
inline void FreeHungFaceRep(JsApplTopTable* tt, int shell, int face) {
  FaceRep* rep = static_cast<FaceRep*>(FaceRec(tt, shell, face)->app.data);
  FaceRepFree(&rep);
  FaceRec(tt, shell, face)->app.data = nullptr;
}

// A pre-edge to add to a loop: its edge, edge_dir and uv curve (owned by the
// table once added).
struct Use {
  int edge;
  int dir;
  JsNurbCurv* uv;
};

// Adds a loop of the face running through the uses in order (next closing
// the cycle, loop_dir 1); the first loop of the face becomes lp_indx, a later
// one the next hole.
inline int AddLoop(JsApplTopTable* tt, int shell, int face, const std::vector<Use>& uses) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  lp.box[0] = lp.box[2] = 1e20;
  lp.box[1] = lp.box[3] = -1e20;
  const int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  if (fc->lp_indx < 0) {
    fc->lp_indx = loop;
  } else {
    JsLoop* outer = At<JsLoop>(tt->tbl_loop, fc->lp_indx);
    int* slot = &outer->lp_in;
    while (*slot >= 0) slot = &At<JsLoop>(tt->tbl_loop, *slot)->lp_nxt;
    *slot = loop;
  }
  const int n = static_cast<int>(uses.size());
  for (int k = 0; k < n; ++k) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.interval[0] = uses[k].uv->kv.t0;
    pe.interval[1] = uses[k].uv->kv.t1;
    pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, uses[k].uv, 1);
    pe.edg_indx = uses[k].edge;
    pe.loop_index = loop;
    pe.next = (k + 1) % n;
    pe.edge_dir = uses[k].dir;
    pe.loop_dir = 1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, uses[k].edge)->list_img, {loop, idx});
  }
  return loop;
}

// An edge over the whole of crv (may be null: no curve) between v0 and v1.
inline int AddEdge(JsApplTopTable* tt, int v0, int v1, JsNurbCurv* crv, int type = JK_EDG_STD) {
  const int e = AppendEdge(tt, v0, v1, crv, true);
  At<JsEdge>(tt->tbl_edge, e)->type = type;
  return e;
}

// A plane circle of radius r about the origin in (u, v), starting at (r, 0).
inline JsNurbCurv* Circle2(double r) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = 2;
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = r;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

// The cone of MakeConeSrf (base radius r in z = 0, apex (0, 0, h)) as one
// face whose loop runs the base circle (v = v0), the seam up (u = u1), the
// apex as a degenerate edge (v = v1, u back to u0) and the seam down.
struct ConeFace {
  int shell = -1, face = -1, loop = -1;
  int circle = -1, seam = -1, pole = -1, vBase = -1, vApex = -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

inline ConeFace MakeConeFace(JsApplTopTable* tt, double r = 1.0, double h = 2.0) {
  Builder b(tt);
  ConeFace c;
  const double box[6] = {-r, r, -r, r, 0, h};
  c.shell = b.Shell(1, box);
  JsNurbSurf* srf = MakeConeSrf(r, h);
  c.u0 = srf->uk.t0;
  c.u1 = srf->uk.t1;
  c.v0 = srf->vk.t0;
  c.v1 = srf->vk.t1;
  int surf = -1;
  c.face = b.Face(c.shell, srf, nullptr, box, &surf);
  c.vBase = AppendVertex(tt, {r, 0, 0});
  c.vApex = AppendVertex(tt, {0, 0, h});
  c.circle = AddEdge(tt, c.vBase, c.vBase, BareCircle(0.0, r));
  c.seam = AddEdge(tt, c.vBase, c.vApex, MakeLine3({r, 0, 0}, {0, 0, h}), JK_EDG_SEAM);
  c.pole = AddEdge(tt, c.vApex, c.vApex, nullptr, JK_EDG_DEGEN);
  c.loop = AddLoop(tt, c.shell, c.face,
                   {{c.circle, 1, MakeLine2({c.u0, c.v0}, {c.u1, c.v0})},
                    {c.seam, 1, MakeLine2({c.u1, c.v0}, {c.u1, c.v1})},
                    {c.pole, 1, MakeLine2({c.u1, c.v1}, {c.u0, c.v1})},
                    {c.seam, -1, MakeLine2({c.u0, c.v1}, {c.u0, c.v0})}});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// The plane z = 0, (u, v) -> (u, v, 0) over [-2, 2]^2, bounded by the one
// closed circle of radius r about the origin (one pre-edge, one vertex at
// (r, 0, 0)).
struct CircleFace {
  int shell = -1, face = -1, loop = -1, edge = -1, vtx = -1;
};

inline CircleFace MakeCircleFace(JsApplTopTable* tt, double r = 1.0) {
  Builder b(tt);
  CircleFace c;
  const double box[6] = {-r, r, -r, r, 0, 0};
  c.shell = b.Shell(1, box);
  int surf = -1;
  c.face = b.Face(c.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -2, 2, -2, 2), nullptr, box, &surf);
  c.vtx = AppendVertex(tt, {r, 0, 0});
  c.edge = AddEdge(tt, c.vtx, c.vtx, BareCircle(0.0, r));
  c.loop = AddLoop(tt, c.shell, c.face, {{c.edge, 1, Circle2(r)}});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// The plane z = 0 over [-1, 3]^2 with the outer loop (0,0) (1,0) (2,0) (2,2)
// (0,2), counter-clockwise, and a triangular hole (1,0) (1.5,0.5) (0.5,0.5),
// clockwise, that touches it at (1, 0): the boundary pinches there.
struct PinchedFace {
  int shell = -1, face = -1, outer = -1, hole = -1;
};

inline PinchedFace MakePinchedFace(JsApplTopTable* tt) {
  Builder b(tt);
  PinchedFace p;
  const double box[6] = {0, 2, 0, 2, 0, 0};
  p.shell = b.Shell(1, box);
  int surf = -1;
  p.face = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
  const JsPoint2 outer[5] = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
  const JsPoint2 hole[3] = {{1, 0}, {1.5, 0.5}, {0.5, 0.5}};
  p.outer = b.Loop(p.shell, p.face, outer, 5);
  p.hole = b.Loop(p.shell, p.face, hole, 3);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// A table test whose faces get facet representations: the topology
// globals set and the tolerance fraction 1 for the test (the feature
// version restored after it); the boundary lists and representations hung
// are freed at the end.
class HungRepTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JgFacetFaceTolFrac = 1.0;
  }
  FaceRep* Hang(int shell, int face) {
    hung.push_back({shell, face});
    return HangFaceRep(t.get(), shell, face);
  }
  void TearDown() override {
    for (const JsXRef2& f : hung) {
      FreePreEdgEvn(t.get(), &f, 0);
      FreeHungFaceRep(t.get(), f.a, f.b);
    }
    JgFtrVersion = version;
    JgFacetFaceTolFrac = frac;
    TableTest::TearDown();
  }
  std::vector<JsXRef2> hung;
  const int version = JgFtrVersion;
  const double frac = JgFacetFaceTolFrac;
};

}  // namespace tesstest
