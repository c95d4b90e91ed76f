// The visible edges of a part: the polylines of its edges at the level's
// chord tolerance, in world space.
#include <vector>

#include "assembly/BarePart.h"
#include "EdgeDispFixture.h"
#include "TestTarg.h"
#include "disp/DispMatrix.h"
#include "om/OmGlobals.h"
#include "part/CdBrep.h"
#include "part/CdPartVisu.h"

namespace {

class PartVisuEdge : public EdgeDispTest {
 protected:
  void SetUp() override {
    EdgeDispTest::SetUp();
    CdPartClassSetup();
    diMatZero();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    diMatZero();
    EdgeDispTest::TearDown();
  }
  // A part whose brep holds the edges; the target at the part.
  int PartOf(const std::vector<int>& edges) {
    const int part = assy_test::MakeBarePart(doc, bin);
    int brep = -1;
    EXPECT_EQ(CdBrepCreate2(part, &brep), 0);
    for (int e : edges) {
      JsObjHandle bh{brep, nullptr, 0}, m{e, nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&bh), 0);
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, &bh, &m, &static_cast<JsCdBrep*>(bh.obj->record)->edgeGrp), 0);
    }
    Rec<JsCdPart>(part)->idxBrep = brep;
    targ = TestTarg("", part);
    JgTargObj = &targ;
    return part;
  }
  JsTargObj targ{};
};

TEST_F(PartVisuEdge, AnEdgeGivesItsPolylineInWorldSpace) {
  const EdgeBody body = Make();
  const int part = PartOf({body.e});
  JsObjHandle p{part, nullptr, 0};
  // The identity and a placement moving by (0, 0, 7) (the target's bin is
  // the part's).
  const struct {
    bool moved;
    std::vector<float> pts;
  } cases[] = {{false, {1, 2, 0, 4, 2, 0}}, {true, {1, 2, 7, 4, 2, 7}}};
  for (const auto& c : cases) {
    if (c.moved) {
      doc->bins[kCdTargSlot] = bin;
      targ.path[0] = -1;
      targ.mat = JgIdentMat3;
      targ.mat.ident = 0;
      targ.mat.m[2][3] = 7;
    }
    JsListObj* list = nullptr;
    ASSERT_EQ(CdPartInqVisuEdges(&p, 0, &list), 0);
    ASSERT_EQ(list->count, 1);
    JsCdCopPline pl{};
    ASSERT_EQ(JkListGet(list, 0, &pl), 0);
    ASSERT_EQ(pl.count, 2);
    EXPECT_EQ(std::vector<float>(pl.pts, pl.pts + 6), c.pts);
    CdPartVisuEdgesFree(&list);
  }
}

TEST_F(PartVisuEdge, AFailingEdgeEndsTheWalkAndKeepsWhatWasGathered) {
  const EdgeBody a = Make();
  const EdgeBody b = Make();
  // The second edge's curve is no curve object: its polylines cannot be had.
  E(b.e)->geom = FaceEdgeTest::Plain(kCdClsFace);
  const int part = PartOf({a.e, b.e});
  JsObjHandle p{part, nullptr, 0};
  JsListObj* list = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPartInqVisuEdges(&p, 10, &list), 1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 1);
  CdPartVisuEdgesFree(&list);
}

}  // namespace
