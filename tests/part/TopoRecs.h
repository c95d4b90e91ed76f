#pragma once
// Records of the part's topology objects added as they stand, for tests
// that join loops, coedges and edges by hand.
#include <gtest/gtest.h>

#include <vector>

#include "OmTestAdd.h"
#include "common/DbClasses.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"

// A record of class cls (revision 0) added to the bin; its index.
template <class R>
int TopoRecAdd(JsObjDoc* doc, JsObjBin* bin, int cls, const R& r) {
  JsOmAddHead h = TestAddHead(const_cast<R*>(&r), sizeof r, OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  return idx;
}

// A loop (no loops beside or inside it) whose coedges run over the edges
// given, one coedge each, in order; its index.
inline int TopoLoopOver(JsObjDoc* doc, JsObjBin* bin, const std::vector<int>& edges) {
  JsCdLoop l{};
  l.nextOuter = l.firstInner = -1;
  l.pedgeGrp = -1;
  for (int e : edges) {
    JsCdPedge c{};
    c.edge = e;
    EXPECT_EQ(OmGrpAdd2(&l.pedgeGrp, TopoRecAdd(doc, bin, kCdClsCoedge, c)), 0);
  }
  return TopoRecAdd(doc, bin, kCdClsLoop, l);
}
