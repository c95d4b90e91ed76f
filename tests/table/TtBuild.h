#pragma once
// Small topology tables for the table tests: records are made with the
// record initialiser and appended to their lists directly. The cube and the
// holed face carry real geometry made by the geometry layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "table/TopTabObjInit.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TopoInit.h"
#include "table/TtEntLists.h"

namespace tttest {

// The document's feature version for one scope.
struct FtrVersion {
  int saved = JgFtrVersion;
  explicit FtrVersion(int v) { JgFtrVersion = v; }
  ~FtrVersion() { JgFtrVersion = saved; }
};

// The labelling method for one scope (the library starts at 8).
struct LblMethod {
  uint8_t saved = JgLblMethod;
  explicit LblMethod(uint8_t m) { JgLblMethod = m; }
  ~LblMethod() { JgLblMethod = saved; }
};

// How many entries of the error log are Topo alert number.
inline int TopoAlertCount(int number) {
  int n = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == number) ++n;
  }
  return n;
}

// A table that is deleted when the test ends.
struct Table {
  JsApplTopTable tt{};
  ~Table() { JkTopTabDel(&tt); }
  JsApplTopTable* operator->() { return &tt; }
  JsApplTopTable* get() { return &tt; }
};

// A fixture whose table is deleted before the live blocks are counted again.
class TableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  const long live = JkMemTestLiveBlocks();
  Table t;
};

// The file and line of the library exception fn throws ({"", 0}: none).
template <class Fn>
std::pair<std::string, int> Thrown(Fn fn) {
  try {
    fn();
  } catch (const JK::JkException& e) {
    return {e.file(), e.line()};
  }
  return {"", 0};
}

template <class T>
T* At(JsListObj* list, int i) {
  T* p = nullptr;
  EXPECT_EQ(JkTtGetPtr(list, i, &p), 0);
  return p;
}

// Appends a record made by the initialiser (state ADDED) and returns its index.
template <class T>
int Append(JsListObj*& list, int kind, T* out = nullptr) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(T)), 4, 4, 0, &list), 0);
  }
  T rec{};
  JkTopTabObjInit(kind, 3, &rec);
  if (out) rec = *out;
  int idx = list->count;
  EXPECT_EQ(JkTtSet(list, idx, &rec), 0);
  return idx;
}

// The int32 elements of a list in order.
inline std::vector<int> Ints(JsListObj* list) {
  std::vector<int> out;
  for (int i = 0; i < JkTtCount(list); ++i) {
    int v = 0;
    EXPECT_EQ(JkListGet(list, i, &v), 0);
    out.push_back(v);
  }
  return out;
}

inline int AppendInt(JsListObj*& list, int v) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  }
  EXPECT_EQ(JkListSet(list, list->count, &v), 0);
  return list->count - 1;
}

inline int AppendRef(JsListObj*& list, JsXRef2 r) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &list), 0);
  }
  EXPECT_EQ(JkListSet(list, list->count, &r), 0);
  return list->count - 1;
}

// Appends a database index record {cnt, idx -1, db} and returns its index.
inline int AppendDbIdx(JsApplTopTable* tt, int cnt, int db) {
  if (!tt->list_idxs) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt->list_idxs), 0);
  }
  JsDbIdx rec{cnt, -1, db};
  int idx = tt->list_idxs->count;
  EXPECT_EQ(JkTtSet(tt->list_idxs, idx, &rec), 0);
  return idx;
}

// Appends a geometry record of a type owning ptr, use count cnt.
inline int AppendGeom(JsApplTopTable* tt, int type, void* ptr, int cnt, int dbIdx = -1) {
  if (!tt->list_geom) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsLocGeomDat)), 4, 4, 0, &tt->list_geom), 0);
  }
  JsLocGeomDat g{};
  g.db_idx = dbIdx;
  g.mod = 3;
  g.cnt = cnt;
  g.geom_ent.kind = type;
  g.geom_ent.blk = ptr;
  g.geom_ent.id = -1;
  g.geom_ent.id2 = -1;
  int idx = tt->list_geom->count;
  EXPECT_EQ(JkTtSet(tt->list_geom, idx, &g), 0);
  return idx;
}

// A vertex at p (state ADDED) and its index.
inline int AppendVertex(JsApplTopTable* tt, JsPoint p) {
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = p;
  return Append<JsVertex>(tt->tbl_vrtx, 7, &v);
}

// An edge from v0 to v1 (state ADDED) listed at its vertices (a negative one
// passed over, a closed edge listed once), over the whole of crv when given
// (its geometry record owns it); with imgList it has an empty pre-image list.
inline int AppendEdge(JsApplTopTable* tt, int v0, int v1, JsNurbCurv* crv, bool imgList) {
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.vertices[0] = v0;
  e.vertices[1] = v1;
  if (crv) {
    e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, crv, 1);
    e.interval[0] = crv->kv.t0;
    e.interval[1] = crv->kv.t1;
  }
  if (imgList) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &e.list_img), 0);
  }
  const int idx = Append<JsEdge>(tt->tbl_edge, 6, &e);
  if (v0 >= 0) AppendInt(At<JsVertex>(tt->tbl_vrtx, v0)->edges, idx);
  if (v1 >= 0 && v1 != v0) AppendInt(At<JsVertex>(tt->tbl_vrtx, v1)->edges, idx);
  return idx;
}

// One face with one outer loop of two pre-edges on two edges sharing two
// vertices, in a shell of a shape: the smallest closed chain.
struct Lens {
  int shape = -1, shell = -1, face = -1, loop = -1;
  int edge[2] = {-1, -1};
  int vtx[2] = {-1, -1};
};

inline Lens MakeLens(JsApplTopTable* tt) {
  Lens l;
  EXPECT_EQ(JkShapeMk(tt, &l.shape), 0);
  EXPECT_EQ(JkShlMk(tt, 3, 4, l.shape, &l.shell), 0);
  JsShell* shl = At<JsShell>(tt->tbl_shell, l.shell);
  l.loop = Append<JsLoop>(tt->tbl_loop, 4);
  JsFace fc{};
  JkTopTabObjInit(3, 3, &fc);
  fc.shell_indx = l.shell;
  fc.lp_indx = l.loop;
  l.face = shl->list_face->count;
  EXPECT_EQ(JkTtSet(shl->list_face, l.face, &fc), 0);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, l.loop);
  lp->face_indx = {l.shell, l.face};
  for (int i = 0; i < 2; ++i) {
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.mod = 3;
    v.shape_indx = l.shape;
    v.pnt = {static_cast<double>(i), 0.0, 0.0};
    l.vtx[i] = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
  }
  for (int i = 0; i < 2; ++i) {
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.mod = 3;
    e.vertices[0] = l.vtx[0];
    e.vertices[1] = l.vtx[1];
    l.edge[i] = Append<JsEdge>(tt->tbl_edge, 6, &e);
    for (int k = 0; k < 2; ++k) AppendInt(At<JsVertex>(tt->tbl_vrtx, l.vtx[k])->edges, l.edge[i]);
  }
  for (int i = 0; i < 2; ++i) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.mod = 3;
    pe.edg_indx = l.edge[i];
    pe.loop_index = l.loop;
    pe.next = 1 - i;
    JsLoop* loopRec = At<JsLoop>(tt->tbl_loop, l.loop);
    int idx = Append<JsPreEdge>(loopRec->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, l.edge[i])->list_img, {l.loop, idx});
  }
  return l;
}

// A shape whose two shells link to each other (a damaged, cyclic chain) and
// a further shell in no shape's tree.
struct CyclicShells {
  int shape = -1;
  int shell[2] = {-1, -1};
  int loose = -1;
};

inline CyclicShells MakeCyclicShells(JsApplTopTable* tt) {
  CyclicShells c;
  EXPECT_EQ(JkShapeMk(tt, &c.shape), 0);
  for (int& i : c.shell) EXPECT_EQ(JkShlMk(tt, 3, 1, c.shape, &i), 0);
  At<JsShell>(tt->tbl_shell, c.shell[1])->shl_nxt = c.shell[0];
  EXPECT_EQ(JkShlMk(tt, 3, 1, -1, &c.loose), 0);
  return c;
}

// ---- tables with geometry -------------------------------------------------

// A plane mapping (u, v) to o + u x + v y over [u0, u1] x [v0, v1] (x, y unit
// vectors): made by the geometry layer over [0, u1 - u0] x [0, v1 - v0], its
// knots then moved onto the asked ranges.
inline JsNurbSurf* MakePlane(JsPoint o, JsPoint x, JsPoint y, double u0, double u1, double v0, double v1) {
  JsPlaneDef def{};
  def.width = u1 - u0;
  def.height = v1 - v0;
  const JsPoint org{o.x + u0 * x.x + v0 * y.x, o.y + u0 * x.y + v0 * y.y, o.z + u0 * x.z + v0 * y.z};
  const double cols[3][3] = {{x.x, y.x, org.x}, {x.y, y.y, org.y}, {x.z, y.z, org.z}};
  for (int i = 0; i < 3; ++i) {
    def.frame.m[i][0] = cols[i][0];
    def.frame.m[i][1] = cols[i][1];
    def.frame.m[i][3] = cols[i][2];
  }
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(0, &def, &srf), 0);
  if (!srf) return nullptr;
  for (int i = 0; i < srf->uk.nknots; ++i) srf->uk.knots[i] += u0;
  for (int i = 0; i < srf->vk.nknots; ++i) srf->vk.knots[i] += v0;
  srf->uk.t0 += u0;
  srf->uk.t1 += u0;
  srf->vk.t0 += v0;
  srf->vk.t1 += v0;
  return srf;
}

inline JsNurbCurv* MakeLine2(JsPoint2 a, JsPoint2 b) {
  const double p[2] = {a.u, a.v}, q[2] = {b.u, b.v};
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(MakeLine(p, q, 2, &crv), 0);
  return crv;
}

inline JsNurbCurv* MakeLine3(JsPoint a, JsPoint b) {
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(MakeLine(&a, &b, 3, &crv), 0);
  return crv;
}

// ---- bare surfaces (owned by the caller, released with JkSrfFree) ---------

// A circle of radius r about the z axis in the plane z (starting at (r, 0, z)).
inline JsNurbCurv* BareCircle(double z, double r) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = 3;
  prim.centre = {0, 0, z};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = r;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

// An arc of radius 1 about the z axis in z = 0 from angle a0 to a1.
inline JsNurbCurv* BareArc(double a0, double a1) {
  const JsArc3Form f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1.0, a0, a1};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &c), 0);
  return c;
}

// The ruled surface between the circle of radius r0 about the z axis in
// z = 0 (v = 0) and the one of radius r1 in z = h (v = 1), u running once
// round: a cylinder when the radii agree, else a cone's frustum.
inline JsNurbSurf* MakeRuledRound(double r0, double r1, double h) {
  JsNurbCurv* c0 = BareCircle(0.0, r0);
  JsNurbCurv* c1 = BareCircle(h, r1);
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkCv2CvMkRule(1e-9, c0, c1, &srf), 0);
  JkCrvFree(&c0);
  JkCrvFree(&c1);
  return srf;
}

// A cylinder of radius r about the z axis from z = 0 (v = 0) to z = h (v =
// 1), u running once round (closed in u, open in v): the ruled surface
// between its two circles.
inline JsNurbSurf* MakeCylSrf(double r = 1.0, double h = 2.0) {
  JsNurbSurf* srf = MakeRuledRound(r, r, h);
  if (srf) {
    EXPECT_EQ(srf->uk.closed, 1);
  }
  return srf;
}

// A new shape and one shell in its tree (JkShlMk kind 3, flag 1): the
// shell; the shape in *shape when given.
inline int ShapeShell(JsApplTopTable* tt, int* shape = nullptr) {
  int shp = -1, shl = -1;
  EXPECT_EQ(JkShapeMk(tt, &shp), 0);
  EXPECT_EQ(JkShlMk(tt, 3, 1, shp, &shl), 0);
  if (shape) *shape = shp;
  return shl;
}

// A cone over the base circle of radius r in z = 0 (v = vmin) with its apex
// (0, 0, h) at v = vmax, closed in u: the cylinder's last row of control
// points moved onto the apex.
inline JsNurbSurf* MakeConeSrf(double r = 1.0, double h = 2.0) {
  JsNurbSurf* srf = MakeCylSrf(r, h);
  if (!srf) return nullptr;
  const int nu = srf->uk.nknots - srf->uk.degree - 1;
  const int nv = srf->vk.nknots - srf->vk.degree - 1;
  for (int i = 0; i < nu; ++i) {
    double* q = srf->cps + static_cast<long>((nv - 1) * nu + i) * srf->stride;
    const double w = srf->rational ? q[srf->stride - 1] : 1.0;
    q[0] = 0.0;
    q[1] = 0.0;
    q[2] = h * w;
  }
  EXPECT_EQ(JkBndBoxMk(srf->rational ? -srf->stride : 3, srf->ncp, srf->cps, srf->box), 0);
  return srf;
}

// A face label block {length, feature, entity, position}.
inline int32_t* MakeLabel(int feature, int entity, int position) {
  int32_t* lbl = nullptr;
  EXPECT_EQ(JkMemAlloc(4 * sizeof(int32_t), &lbl), 0);
  lbl[0] = 4;
  lbl[1] = feature;
  lbl[2] = entity;
  lbl[3] = position;
  return lbl;
}

// Makes faces of one shape from polygons in their surfaces' parameter
// spaces: vertices are shared by position and edges by their vertex pair,
// every edge is a 3D line and every pre-edge a 2D line, each in a geometry
// record of its own (use count 1), all parameterised over [0, 1].
struct Builder {
  JsApplTopTable* tt;
  int shape = -1;
  std::map<std::array<long long, 3>, int> vtxAt;
  std::map<std::pair<int, int>, int> edgeAt;

  explicit Builder(JsApplTopTable* t) : tt(t) { EXPECT_EQ(JkShapeMk(tt, &shape), 0); }

  int Shell(int openFlag, const double box[6]) {
    int shl = -1;
    EXPECT_EQ(JkShlMk(tt, 3, 6, shape, &shl), 0);
    JsShell* rec = At<JsShell>(tt->tbl_shell, shl);
    rec->open_flag = openFlag;
    for (int i = 0; i < 6; ++i) rec->box[i] = box[i];
    return shl;
  }

  int Vertex(const JsPoint& p) {
    const std::array<long long, 3> key = {std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6)};
    auto it = vtxAt.find(key);
    if (it != vtxAt.end()) return it->second;
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = p;
    v.shape_indx = shape;
    int idx = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
    vtxAt[key] = idx;
    return idx;
  }

  // The edge between two vertices (made on first use, running from a to b)
  // and the direction of a -> b against it.
  int Edge(int a, int b, int* dir) {
    auto it = edgeAt.find({std::min(a, b), std::max(a, b)});
    if (it != edgeAt.end()) {
      *dir = At<JsEdge>(tt->tbl_edge, it->second)->vertices[0] == a ? 1 : -1;
      return it->second;
    }
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    const JsPoint pa = At<JsVertex>(tt->tbl_vrtx, a)->pnt, pb = At<JsVertex>(tt->tbl_vrtx, b)->pnt;
    e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine3(pa, pb), 1);
    e.interval[0] = 0.0;
    e.interval[1] = 1.0;
    e.vertices[0] = a;
    e.vertices[1] = b;
    int idx = Append<JsEdge>(tt->tbl_edge, 6, &e);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, a)->edges, idx);
    AppendInt(At<JsVertex>(tt->tbl_vrtx, b)->edges, idx);
    edgeAt[{std::min(a, b), std::max(a, b)}] = idx;
    *dir = 1;
    return idx;
  }

  // A face of the shell on a new surface record (its index in *surf), with
  // its 3D box.
  int Face(int shell, JsNurbSurf* srf, int32_t* label, const double box[6], int* surf) {
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.surf = AppendGeom(tt, JK_TTGEOM_SURF, srf, 1);
    fc.shell_indx = shell;
    fc.label = label;
    for (int i = 0; i < 6; ++i) fc.box[i] = box[i];
    JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
    int idx = shl->list_face->count;
    EXPECT_EQ(JkTtSet(shl->list_face, idx, &fc), 0);
    *surf = fc.surf;
    return idx;
  }

  // A loop of the face through the parameter points in order (closed); the
  // first loop of a face becomes its lp_indx, later ones its holes.
  int Loop(int shell, int face, const JsPoint2* uv, int n) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
    JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, fc->surf);
    const JsNurbSurf* srf = static_cast<const JsNurbSurf*>(g->geom_ent.blk);
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.face_indx = {shell, face};
    lp.box[0] = lp.box[2] = 1e20;
    lp.box[1] = lp.box[3] = -1e20;
    for (int k = 0; k < n; ++k) {
      lp.box[0] = std::min(lp.box[0], uv[k].u);
      lp.box[1] = std::max(lp.box[1], uv[k].u);
      lp.box[2] = std::min(lp.box[2], uv[k].v);
      lp.box[3] = std::max(lp.box[3], uv[k].v);
    }
    int loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    if (fc->lp_indx < 0) {
      fc->lp_indx = loop;
    } else {
      JsLoop* outer = At<JsLoop>(tt->tbl_loop, fc->lp_indx);
      if (outer->lp_in < 0) {
        outer->lp_in = loop;
      } else {
        JsLoop* h = At<JsLoop>(tt->tbl_loop, outer->lp_in);
        while (h->lp_nxt >= 0) h = At<JsLoop>(tt->tbl_loop, h->lp_nxt);
        h->lp_nxt = loop;
      }
    }
    std::vector<int> vtx(n);
    for (int k = 0; k < n; ++k) {
      JsEvalSurf ev{};
      EXPECT_EQ(JkSrfEvalGeom(srf, uv[k].u, uv[k].v, 0, &ev), 0);
      vtx[k] = Vertex(ev.pnt);
    }
    for (int k = 0; k < n; ++k) {
      int dir = 1;
      int edge = Edge(vtx[k], vtx[(k + 1) % n], &dir);
      JsPreEdge pe{};
      JkTopTabObjInit(5, 3, &pe);
      pe.interval[0] = 0.0;
      pe.interval[1] = 1.0;
      pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(uv[k], uv[(k + 1) % n]), 1);
      pe.edg_indx = edge;
      pe.loop_index = loop;
      pe.next = (k + 1) % n;
      pe.edge_dir = dir;
      pe.loop_dir = 1;
      int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
      AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, idx});
    }
    return loop;
  }

  // A new open shell holding one face on the plane z = 0 ((u, v) -> (u, v,
  // 0)) over [0, side]^2, bounded by one loop through the points: the shell
  // is answered, the face and the loop come back through the outputs.
  int PlaneFace(double side, const std::vector<JsPoint2>& pts, int* face, int* loop) {
    const double box[6] = {0, side, 0, side, 0, 0};
    const int shell = Shell(1, box);
    int surf = -1;
    *face = Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, side, 0, side), nullptr, box, &surf);
    *loop = Loop(shell, *face, pts.data(), static_cast<int>(pts.size()));
    return shell;
  }

  // A new open shell holding one face, the square [0, side]^2 of the plane
  // z = 0 ((u, v) -> (u, v, 0)) with one counter-clockwise loop: the shell
  // is answered, the face and the loop come back through the outputs.
  int SquareFace(double side, int* face, int* loop) {
    const double box[6] = {0, side, 0, side, 0, 0};
    const int shell = Shell(1, box);
    int surf = -1;
    *face = Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, side, 0, side), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    *loop = Loop(shell, *face, uv, 4);
    return shell;
  }
};

// Every record of the table (geometry records included) in state mod.
inline void SetAllMod(JsApplTopTable* tt, int mod) {
  auto each = [mod](JsListObj* list, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    for (int i = 0; i < JkTtCount(list); ++i) At<T>(list, i)->mod = mod;
  };
  each(tt->tbl_shape, static_cast<JsShape*>(nullptr));
  each(tt->tbl_shell, static_cast<JsShell*>(nullptr));
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s)
    each(At<JsShell>(tt->tbl_shell, s)->list_face, static_cast<JsFace*>(nullptr));
  each(tt->tbl_loop, static_cast<JsLoop*>(nullptr));
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l)
    each(At<JsLoop>(tt->tbl_loop, l)->list_uvcv, static_cast<JsPreEdge*>(nullptr));
  each(tt->tbl_edge, static_cast<JsEdge*>(nullptr));
  each(tt->tbl_vrtx, static_cast<JsVertex*>(nullptr));
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) At<JsLocGeomDat>(tt->list_geom, g)->mod = mod;
}

// The unit cube [0, 1]^3 as one closed shell of one shape. Faces in order
// bottom (z 0), top (z 1), front (y 0), back (y 1), left (x 0), right (x 1),
// each a plane over [0, 1]^2 whose natural normal points out of the cube
// (face_dir 1), with one counter-clockwise loop of four pre-edges and the
// label {4, 1, face + 1, 0}. Every record is UN_MODIFIED.
enum CubeFace { kBottom, kTop, kFront, kBack, kLeft, kRight };

// A fixture with a shape holding one shell of empty box and a plane over
// [0, u1] x [0, v1] (MakeShell); a trim boundary the test lends the plane is
// taken off again before the plane is freed.
class PlaneShellTest : public TableTest {
 protected:
  void MakeShell(double u1, double v1) {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    Builder b(t.get());
    shape = b.shape;
    const double empty[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    shell = b.Shell(1, empty);
    srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, u1, 0, v1);
  }
  void TearDown() override {
    if (srf) {
      srf->trim = nullptr;
      srf->ntrim = 0;
    }
    JkSrfFree(&srf);
    TableTest::TearDown();
  }
  JsShell* Shl() { return At<JsShell>(t->tbl_shell, shell); }
  JsFace* Face(int f) { return At<JsFace>(Shl()->list_face, f); }
  int shape = -1, shell = -1;
  JsNurbSurf* srf = nullptr;
};

struct Cube {
  int shape = -1, shell = -1;
  int face[6] = {-1, -1, -1, -1, -1, -1};
  int loop[6] = {-1, -1, -1, -1, -1, -1};
  int surf[6] = {-1, -1, -1, -1, -1, -1};
};

inline Cube MakeCube(JsApplTopTable* tt) {
  struct Def {
    JsPoint o, x, y;
  };
  const Def defs[6] = {
      {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},  // bottom, normal -z
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  // top, +z
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},  // front, -y
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  // back, +y
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},  // left, -x
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // right, +x
  };
  const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Builder b(tt);
  Cube c;
  c.shape = b.shape;
  const double unit[6] = {0, 1, 0, 1, 0, 1};
  c.shell = b.Shell(0, unit);
  for (int f = 0; f < 6; ++f) {
    const Def& d = defs[f];
    double box[6];
    const double o[3] = {d.o.x, d.o.y, d.o.z};
    const double ext[3] = {d.x.x + d.y.x, d.x.y + d.y.y, d.x.z + d.y.z};
    for (int k = 0; k < 3; ++k) {
      box[2 * k] = o[k];
      box[2 * k + 1] = o[k] + ext[k];
    }
    c.face[f] = b.Face(c.shell, MakePlane(d.o, d.x, d.y, 0, 1, 0, 1), MakeLabel(1, f + 1, 0), box, &c.surf[f]);
    c.loop[f] = b.Loop(c.shell, c.face[f], square, 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return c;
}

// One open sheet face in the plane z = 0, (u, v) -> (u, v, 0) over
// [-1, 3] x [-1, 2]: its outer loop is the rectangle [0, 2] x [0, 1]
// (counter-clockwise) and its one hole [0.5, 1.5] x [0.25, 0.75] (clockwise).
// Every edge has one pre-image. Every record is UN_MODIFIED.
struct HoledFace {
  int shape = -1, shell = -1, face = -1, outer = -1, hole = -1, surf = -1;
};

inline HoledFace MakeHoledFace(JsApplTopTable* tt) {
  Builder b(tt);
  HoledFace h;
  h.shape = b.shape;
  const double box[6] = {0, 2, 0, 1, 0, 0};
  h.shell = b.Shell(1, box);
  h.face = b.Face(h.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), MakeLabel(1, 1, 0), box, &h.surf);
  const JsPoint2 outer[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  const JsPoint2 hole[4] = {{0.5, 0.25}, {0.5, 0.75}, {1.5, 0.75}, {1.5, 0.25}};
  h.outer = b.Loop(h.shell, h.face, outer, 4);
  h.hole = b.Loop(h.shell, h.face, hole, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return h;
}

// The faces of the box [lo, hi]^3 named by position (0 bottom, 1 top, 2
// front, 3 back, 4 left, 5 right), added to shell in the order given, each
// a plane with its normal pointing out of the box and one counter-clockwise
// loop.
inline void AddBoxFaces(Builder& b, int shell, double lo, double hi, std::initializer_list<int> which) {
  const double w = hi - lo;
  struct Def {
    JsPoint o, x, y;
  };
  const Def defs[6] = {
      {{lo, lo, lo}, {0, 1, 0}, {1, 0, 0}}, {{lo, lo, hi}, {1, 0, 0}, {0, 1, 0}}, {{lo, lo, lo}, {1, 0, 0}, {0, 0, 1}},
      {{lo, hi, lo}, {0, 0, 1}, {1, 0, 0}}, {{lo, lo, lo}, {0, 0, 1}, {0, 1, 0}}, {{hi, lo, lo}, {0, 1, 0}, {0, 0, 1}},
  };
  const JsPoint2 square[4] = {{0, 0}, {w, 0}, {w, w}, {0, w}};
  for (int k : which) {
    const Def& d = defs[k];
    double fb[6];
    const double o[3] = {d.o.x, d.o.y, d.o.z};
    const double ext[3] = {w * (d.x.x + d.y.x), w * (d.x.y + d.y.y), w * (d.x.z + d.y.z)};
    for (int c = 0; c < 3; ++c) {
      fb[2 * c] = o[c];
      fb[2 * c + 1] = o[c] + ext[c];
    }
    int surf = -1;
    const int face = b.Face(shell, MakePlane(d.o, d.x, d.y, 0, w, 0, w), nullptr, fb, &surf);
    b.Loop(shell, face, square, 4);
  }
}

// An axis-aligned box [lo, hi]^3 as one closed shell of a new shape, faces
// as the unit cube's (outward normals, one counter-clockwise loop each).
inline int MakeBox(JsApplTopTable* tt, double lo, double hi, int* shape) {
  Builder b(tt);
  *shape = b.shape;
  const double box[6] = {lo, hi, lo, hi, lo, hi};
  const int shell = b.Shell(0, box);
  AddBoxFaces(b, shell, lo, hi, {0, 1, 2, 3, 4, 5});
  return shell;
}

// The edge the faces fa and fb of the shell share (the last in fb's order
// when more), -1 when none.
inline int CommonEdge(JsApplTopTable* tt, int shell, int fa, int fb) {
  JsListObj* la = nullptr;
  JsListObj* lb = nullptr;
  EXPECT_EQ(JkFaceGetEdges(tt, shell, fa, &la), 0);
  EXPECT_EQ(JkFaceGetEdges(tt, shell, fb, &lb), 0);
  const std::vector<int> ea = Ints(la), eb = Ints(lb);
  JkListDel(&la);
  JkListDel(&lb);
  int common = -1;
  for (int y : eb)
    if (std::find(ea.begin(), ea.end(), y) != ea.end()) common = y;
  return common;
}

// A table fixture with loop records of given uv boxes (no pre-edges) and
// int32 lists of loop indices, the lists deleted at tear-down.
class LoopListTest : public TableTest {
 protected:
  int BoxLoop(double u0, double u1, double v0, double v1) {
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.box[0] = u0;
    lp.box[1] = u1;
    lp.box[2] = v0;
    lp.box[3] = v1;
    return Append<JsLoop>(t->tbl_loop, 4, &lp);
  }
  JsListObj* List(const std::vector<int>& v) {
    JsListObj* l = nullptr;
    EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
    for (int x : v) AppendInt(l, x);
    lists.push_back(l);
    return l;
  }
  void TearDown() override {
    for (JsListObj*& l : lists) JkListDel(&l);
    TableTest::TearDown();
  }
  std::vector<JsListObj*> lists;
};

}  // namespace tttest
