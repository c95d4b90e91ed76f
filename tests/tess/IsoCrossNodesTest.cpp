// Isoline crossing nodes: crossings of a face's loops with its isolines,
// boundary points on an isoline reused, segments on an isoline snapped,
// crossings put on the edge curve in table mode, and the snap onto a near
// boundary node.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "geom/GeomTol.h"
#include "tess/FaceDivIso.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/IsoCrossNodes.h"
#include "tess/TessFaces.h"
#include "tess/TessInit.h"

using namespace tttest;
using namespace tesstest;

namespace {

class Crossings : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 2200;
  }
  // Boundary nodes and isolines of the face.
  FaceRep* Prepare(int shell, int face, double tol) {
    FaceRep* rep = Hang(shell, face);
    const JsXRef2 f{shell, face};
    EXPECT_EQ(GenPreEdgEvents(0, t.get(), &f, 0, tol, 1e-9, 1e-9), 0);
    const double settings[2] = {tol, 0.0};
    EXPECT_EQ(FaceDivIso(settings, t.get(), &f, 0), 0);
    return rep;
  }
};

std::vector<int> Kind(const FaceRep* rep, int kind) {
  std::vector<int> out;
  for (int i = 0; i < rep->nNodes; ++i)
    if (rep->nodes[i].kind == kind) out.push_back(i);
  return out;
}

}  // namespace

TEST_F(Crossings, EveryCrossingOfTheLoopsWithAnIsolineIsANodeOfBoth) {
  const HoledFace h = MakeHoledFace(t.get());  // outer [0,2]x[0,1], hole [0.5,1.5]x[0.25,0.75]
  FaceRep* rep = Prepare(h.shell, h.face, 1e-3);
  ASSERT_EQ(rep->nu, 3);
  const double w = rep->uIso[1].value;
  const int before = rep->nNodes;
  const JsXRef2 face{h.shell, h.face};
  ASSERT_EQ(FacePreEdgRepsMk(t.get(), &face, 0, kCrossModeFace), 0);
  const std::vector<int> cross = Kind(rep, kNodeCrossing);
  ASSERT_EQ(cross.size(), 4u);
  EXPECT_EQ(rep->nNodes, before + 4);
  // Outer bottom (towards larger u), outer top (smaller), hole: clockwise.
  struct Want {
    double v;
    int code;
  } want[4] = {{0.0, 0}, {1.0, 1}, {0.75, 0}, {0.25, 1}};
  for (int k = 0; k < 4; ++k) {
    const JsPreEdgEvent& n = rep->nodes[cross[k]];
    EXPECT_EQ(n.pnt.u, w) << k;
    EXPECT_DOUBLE_EQ(n.pnt.v, want[k].v) << k;
    EXPECT_NEAR(n.pnt.x, w, 1e-12) << k;
    EXPECT_NEAR(n.pnt.y, want[k].v, 1e-12) << k;
    EXPECT_EQ(CrossCode(n), want[k].code) << k;
    EXPECT_EQ(rep->bnd[CrossBndPnt(n)].node, cross[k]) << k;
    EXPECT_EQ(n.pnt.nz, 1.0) << k;
    EXPECT_EQ(n.live, 1);
    EXPECT_EQ(n.visit, -1);
  }
  EXPECT_EQ(rep->uIso[1].count, 4);
  EXPECT_EQ(rep->vIso[0].count, 0);  // the outer isolines lie outside the loops
  // Mode 1 records the boundary segments: one more per crossing.
  EXPECT_EQ(rep->nSeg, 8 + 4);
}

TEST_F(Crossings, BoundaryPointsOnAnIsolineAreReusedAndASegmentOnItMakesNoNode) {
  const HoledFace h = MakeHoledFace(t.get());
  FaceRep* rep = Prepare(h.shell, h.face, 1e-3);
  rep->uIso[1].value = 0.5;  // along the hole's left side
  const int before = rep->nNodes;
  const JsXRef2 face{h.shell, h.face};
  ASSERT_EQ(FacePreEdgRepsMk(t.get(), &face, 0, kCrossModeFace), 0);
  // New nodes only where the outer loop crosses; the hole's corners join the
  // isoline once each.
  EXPECT_EQ(rep->nNodes, before + 2);
  ASSERT_EQ(rep->uIso[1].count, 4);
  std::vector<double> corners;  // the v of each hole corner on the isoline
  for (int k = 0; k < rep->uIso[1].count; ++k) {
    const JsPreEdgEvent& n = rep->nodes[rep->uIso[1].nodes[k]];
    EXPECT_EQ(n.pnt.u, 0.5);
    if (n.kind == kNodeVertex) corners.push_back(n.pnt.v);
  }
  std::sort(corners.begin(), corners.end());
  EXPECT_EQ(corners, (std::vector<double>{0.25, 0.75}));
}

TEST_F(Crossings, TableModePutsLongChordCrossingsOnTheEdgeCurve) {
  struct Case {
    const char* what;
    int mode;
    bool onCurve;
  } cases[] = {{"table mode", kCrossModeTable, true}, {"face mode", kCrossModeFace, false}};
  for (const Case& c : cases) {
    Table tab;
    const CircleFace cf = MakeCircleFace(tab.get());  // circle r = 1 on the plane z = 0
    FaceRep* rep = HangFaceRep(tab.get(), cf.shell, cf.face);
    const JsXRef2 face{cf.shell, cf.face};
    ASSERT_EQ(GenPreEdgEvents(0, tab.get(), &face, 0, 1e-2, 1e-9, 1e-9), 0);
    const double settings[2] = {1e-2, 0.0};
    ASSERT_EQ(FaceDivIso(settings, tab.get(), &face, 0), 0);
    ASSERT_EQ(FacePreEdgRepsMk(tab.get(), &face, 0, c.mode), 0) << c.what;
    const std::vector<int> cross = Kind(rep, kNodeCrossing);
    ASSERT_EQ(cross.size(), 2u) << c.what;
    for (int k : cross) {
      const JsPreEdgEvent& n = rep->nodes[k];
      const double r = std::hypot(n.pnt.x, n.pnt.y);
      if (c.onCurve)
        EXPECT_NEAR(r, 1.0, 1e-12) << c.what;
      else
        EXPECT_LT(r, 1.0 - 1e-7) << c.what;
      EXPECT_NEAR(n.pnt.u, rep->uIso[1].value, 0.0) << c.what;
    }
    FreePreEdgEvn(tab.get(), &face, 0);
    FreeHungFaceRep(tab.get(), cf.shell, cf.face);
    JkTopTabDel(tab.get());
  }
}

TEST_F(Crossings, ACrossingNextToABoundaryNodeTakesItsSpacePoint) {
  const HoledFace h = MakeHoledFace(t.get());
  FaceRep* rep = Prepare(h.shell, h.face, 1e-3);
  // 0.2 JgTolPoint past the hole's left side: the crossings of the hole's
  // top and bottom lie that close to its corners.
  rep->uIso[1].value = 0.5 + 0.2 * JgTolPoint;
  const JsXRef2 face{h.shell, h.face};
  ASSERT_EQ(FacePreEdgRepsMk(t.get(), &face, 0, kCrossModeFace), 0);
  int snapped = 0;
  for (int k : Kind(rep, kNodeCrossing)) {
    const JsPreEdgEvent& n = rep->nodes[k];
    if (n.pnt.v == 0.0 || n.pnt.v == 1.0) continue;  // the outer loop's
    // The hole's corner at the same v.
    int corner = -1;
    for (int i = 0; i < rep->nNodes; ++i)
      if (rep->nodes[i].kind == kNodeVertex && rep->nodes[i].pnt.u == 0.5 && rep->nodes[i].pnt.v == n.pnt.v) corner = i;
    ASSERT_GE(corner, 0);
    EXPECT_EQ(n.pnt.x, rep->nodes[corner].pnt.x);
    EXPECT_EQ(n.pnt.y, rep->nodes[corner].pnt.y);
    EXPECT_EQ(n.pnt.z, rep->nodes[corner].pnt.z);
    EXPECT_EQ(n.pnt.u, 0.5 + 0.2 * JgTolPoint);
    ++snapped;
  }
  EXPECT_EQ(snapped, 2);
}

TEST_F(Crossings, NothingIsDoneWithoutIsolinesOrForLoopMinusOne) {
  const HoledFace h = MakeHoledFace(t.get());
  FaceRep* rep = Hang(h.shell, h.face);
  EXPECT_EQ(IsoCrossNodesMk(t.get(), -1, kCrossModeFace), 0);
  EXPECT_EQ(IsoCrossNodesMk(t.get(), h.outer, kCrossModeFace), 0);
  EXPECT_EQ(rep->nNodes, 0);
  EXPECT_EQ(PntDistSqBounded(1.0, std::vector<double>{0, 0, 0}.data(), std::vector<double>{2, 3, 4}.data()), 4.0);
}
