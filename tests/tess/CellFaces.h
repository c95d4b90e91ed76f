#pragma once
// Facet representations built by hand for the cell walk and polygon tests:
// isolines with their node lists, nodes of every kind, boundary points and a
// boundary list hung on a pre-edge of a table's face.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "tess/CellPoly.h"
#include "tess/FaceRep.h"
#include "tess/TessFaces.h"

namespace tesstest {

// Fills a FaceRep hung on a face: nodes, isolines, boundary points.
struct RepBuilder {
  FaceRep* rep;

  // A node of kind at (u, v), its space point (u, v, 0); every other word as
  // a new node's.
  int Node(int kind, double u, double v) {
    if (rep->nNodes >= rep->capNodes) {
      EXPECT_EQ(FaceRepGrowNodes(rep), 0);
    }
    JsPreEdgEvent& n = rep->nodes[rep->nNodes];
    std::memset(&n, 0, sizeof n);
    n.kind = kind;
    n.pnt = JsPreEdgPolyPnt{u, v, u, v, 0, 0, 0, 1};
    n.prevB = n.uCross = n.vCross = n.nextB = -1;
    n.bndFlag = 1;
    n.live = 1;
    n.visit = -1;
    return rep->nNodes++;
  }
  // A boundary vertex with its crossing codes.
  int Vertex(double u, double v, int cu, int cv) {
    const int k = Node(kNodeVertex, u, v);
    rep->nodes[k].uCross = cu;
    rep->nodes[k].vCross = cv;
    return k;
  }
  // A crossing node with its code.
  int Crossing(double u, double v, int code) {
    const int k = Node(kNodeCrossing, u, v);
    CrossCode(rep->nodes[k]) = code;
    return k;
  }
  // nu u-isolines and nv v-isolines at the values, empty lists.
  void Isolines(const std::vector<double>& us, const std::vector<double>& vs) {
    rep->nu = static_cast<int>(us.size());
    rep->nv = static_cast<int>(vs.size());
    ASSERT_EQ(JkMemAlloc(sizeof(JsIsoline) * us.size(), &rep->uIso), 0);
    ASSERT_EQ(JkMemAlloc(sizeof(JsIsoline) * vs.size(), &rep->vIso), 0);
    for (size_t i = 0; i < us.size(); ++i) rep->uIso[i] = JsIsoline{1, us[i], nullptr, 0, 0, 0};
    for (size_t i = 0; i < vs.size(); ++i) rep->vIso[i] = JsIsoline{1, vs[i], nullptr, 0, 0, 0};
  }
  // The node list of an isoline (sorted along it by the caller).
  void IsoNodes(JsIsoline* iso, const std::vector<int>& nodes) {
    if (iso->nodes) JkMemFree(&iso->nodes);
    ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * (nodes.size() + 1), &iso->nodes), 0);
    for (size_t i = 0; i < nodes.size(); ++i) iso->nodes[i] = nodes[i];
    iso->count = iso->bndCount = static_cast<int>(nodes.size());
    iso->capacity = static_cast<int>(nodes.size()) + 1;
  }
  void U(int i, const std::vector<int>& nodes) { IsoNodes(&rep->uIso[i], nodes); }
  void V(int j, const std::vector<int>& nodes) { IsoNodes(&rep->vIso[j], nodes); }
  // A boundary point of pre-edge pe of node.
  int Bnd(JsXRef2 pe, int node) {
    if (rep->nBnd >= rep->capBnd) {
      EXPECT_EQ(FaceRepGrowBndPnts(rep), 0);
    }
    rep->bnd[rep->nBnd] = JsBndPnt{pe.a, pe.b, 0.0, node, 0};
    return rep->nBnd++;
  }
};

// Hangs on the pre-edge the boundary list of the boundary points given (freed
// with the face's pre-edge events).
inline void HangBndList(JsApplTopTable* tt, JsXRef2 pe, const std::vector<int>& bnd) {
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, pe.a);
  JsPreEdge* rec = At<JsPreEdge>(lp->list_uvcv, pe.b);
  JsBndPntList* l = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsBndPntList), &l), 0);
  l->count = l->capacity = static_cast<int>(bnd.size());
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * bnd.size(), &l->idx), 0);
  for (size_t i = 0; i < bnd.size(); ++i) l->idx[i] = bnd[i];
  rec->app.data = l;
}

// A point at (u, v) of the plane z = 0.
inline JsPreEdgPolyPnt Uv(double u, double v) { return JsPreEdgPolyPnt{u, v, u, v, 0, 0, 0, 1}; }

// The node indices of a polygon's points.
inline std::vector<int> PolyNodes(const JsCellPoly& p) {
  std::vector<int> out;
  for (int k = 0; k < p.count; ++k) out.push_back(p.points[k].node);
  return out;
}

// A polygon that owns its points.
struct OwnedPoly {
  JsCellPoly p{};
  ~OwnedPoly() {
    if (p.points) JkMemFree(&p.points);
  }
};

}  // namespace tesstest
