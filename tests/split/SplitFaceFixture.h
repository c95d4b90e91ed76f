#pragma once
// Faces to split for the split tests: polygons of the plane z = 0 ((u, v) ->
// (u, v, 0)) made by the table tests' Builder, split edges between their
// vertices (3D lines) with the uv lines the caller hands over, and readers
// of the loops' next fields.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomMake.h"
#include "table/TtBuild.h"

namespace splittest {

using namespace tttest;

class SplitFaceTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    b = std::make_unique<Builder>(t.get());
  }
  void TearDown() override {
    for (JsNurbCurv*& c : curves) JkCrvFree(&c);
    b.reset();
    TableTest::TearDown();
  }
  // A new empty table for the next case of a table of cases.
  void Fresh() {
    JkTopTabDel(t.get());
    edges.clear();
    for (JsNurbCurv*& c : curves) JkCrvFree(&c);
    curves.clear();
    b = std::make_unique<Builder>(t.get());
  }
  // A face of a new open shell on the plane over [0, 10]^2 with one loop
  // through the points (counter-clockwise for an outer loop); more loops
  // through AddLoop.
  void MakeFace(const std::vector<JsPoint2>& pts) {
    const double box[6] = {0, 10, 0, 10, 0, 0};
    shell = b->Shell(1, box);
    int surf = -1;
    face = b->Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf);
    loop0 = AddLoop(pts);
  }
  int AddLoop(const std::vector<JsPoint2>& pts) {
    return b->Loop(shell, face, pts.data(), static_cast<int>(pts.size()));
  }
  void MakeSquare() { MakeFace({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
  int Vtx(JsPoint2 p) { return b->Vertex({p.u, p.v, 0.0}); }
  // A split edge from a to c (its vertices found or made by position) and
  // its uv line, kept for the run.
  int Split(JsPoint2 a, JsPoint2 c) {
    int dir = 1;
    const int e = b->Edge(Vtx(a), Vtx(c), &dir);
    edges.push_back(e);
    curves.push_back(MakeLine2(a, c));
    return e;
  }
  // A closed split edge: the circle of radius r about (cu, cv) from its
  // point (cu + r, cv), which is its vertex; its uv circle is marked closed.
  int SplitCircle(double cu, double cv, double r) {
    JsCrvPrim prim{};
    prim.kind = JK_CPRIM_CIRCLE;
    prim.dim = 3;
    prim.centre = {cu, cv, 0};
    prim.normal = {0, 0, 1};
    prim.xdir = {1, 0, 0};
    prim.radius = r;
    JsNurbCurv* c3 = nullptr;
    EXPECT_EQ(JkNrbPrim2Crv(&prim, &c3), 0);
    prim.dim = 2;
    JsNurbCurv* c2 = nullptr;
    EXPECT_EQ(JkNrbPrim2Crv(&prim, &c2), 0);
    if (c2) c2->kv.closed = 1;
    const int v = Vtx({cu + r, cv});
    const int e = AppendEdge(t.get(), v, v, c3, false);
    edges.push_back(e);
    curves.push_back(c2);
    return e;
  }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Lp(l)->list_uvcv, i); }
  JsEdge* Ed(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsFace* Fc() { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face); }
  // The next field of every pre-edge of the loop in list order.
  std::vector<int> Nexts(int l) {
    std::vector<int> out;
    for (int i = 0; i < JkTtCount(Lp(l)->list_uvcv); ++i) out.push_back(Pe(l, i)->next);
    return out;
  }
  // The edge's pre-images {loop, pre-edge}.
  std::vector<JsXRef2> Imgs(int e) {
    std::vector<JsXRef2> out;
    for (int i = 0; i < JkTtCount(Ed(e)->list_img); ++i) out.push_back(*At<JsXRef2>(Ed(e)->list_img, i));
    return out;
  }
  JsXRef2 FaceRef() const { return {shell, face}; }

  LblMethod unlabelled{2};
  std::unique_ptr<Builder> b;
  int shell = -1, face = -1, loop0 = -1;
  std::vector<int> edges;
  std::vector<JsNurbCurv*> curves;
};

}  // namespace splittest
