#pragma once
// The edge tests' document: the face and edge fixture with an edge of its
// own (a coedge list, a display object and shading data) and a seam.
#include <vector>

#include "FaceEdgeFixture.h"
#include "om/OmIdxList.h"
#include "part/CdPedge.h"

class EdgeTest : public FaceEdgeTest {
 protected:
  // An edge with its coedge list (kind 4, no entries), display object and
  // both shading data null objects, and the wire colour 3.
  int Edge() {
    JsCdEdge r{};
    r.tol = -1.0;
    r.brep = r.vertex[0] = r.vertex[1] = r.geom = -1;
    r.disp = Null();
    r.shade[0] = Null();
    r.shade[1] = Null();
    int list = -1;
    EXPECT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
    r.pedgeList = list;
    r.wire.color = 3;
    return Add(kCdEdgeClass, kCdEdgeRevision, &r, kCdEdgeSize);
  }
  void SetList(int e, const std::vector<int>& entries) {
    JsObjHandle l{E(e)->pedgeList, nullptr, 0};
    for (size_t k = 0; k < entries.size(); ++k) ASSERT_EQ(OmIdxListSet(&l, entries[k], static_cast<int>(k) + 1, 2), 0);
  }
  // A seam over [0, 2] whose list holds one new coedge.
  int SeamWithCoedge() {
    const int e = Edge();
    E(e)->type = 1;
    E(e)->domain[1] = 2.0;
    JsObjHandle p{-1, nullptr, 0};
    EXPECT_EQ(CdPedgeCreate(&p), 0);
    SetList(e, {p.idx});
    E(e)->pedgeCount = 1;
    return e;
  }
};
