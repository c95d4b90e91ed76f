// Drawing and picking a block's point-index mesh: the list record, the
// list drawn once made, the pick visitors' best hit and callbacks, and the
// block's pin pick outside the view, by its faces and by its edges.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "MeshBlockFixture.h"
#include "block/BlockHooks.h"
#include "block/CdBlockPinDraw.h"
#include "block/PinVisitors.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "om/OmBin.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

class PinDrawTest : public MeshBlockTest {
 protected:
  YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
  // Every drawing entry of the pick pass hits.
  void AllHit() {
    Pv()->pickMode = 1;
    Pv()->curObject = 7;
    DiTestAnswers()->pickHitObject = 7;
  }
  std::string File() { return "#" + std::to_string(JgOmActiveVBOFile); }
};

// Two triangles: 18 floats and three indices a face, six floats a
// half-edge; a triangle whose corners coincide gets the normal (0, 0, 1).
TEST_F(PinDrawTest, ListRecord) {
  std::vector<float> tris = {9}, edges;
  std::vector<int> idx;
  CdPinListRecord(TwoTriangles(), tris, idx, edges);
  ASSERT_EQ(tris.size(), 36u);
  EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(edges.size(), 36u);
  // The first corner of the second face (node 2) and its normal.
  EXPECT_EQ(std::vector<float>(tris.begin() + 18, tris.begin() + 24), (std::vector<float>{0, 1, 0, 0, 0, 1}));
  // Half-edge 1 runs from node 1 to node 2.
  EXPECT_EQ(std::vector<float>(edges.begin() + 6, edges.begin() + 12), (std::vector<float>{1, 0, 0, 0, 1, 0}));
  JK::PIN flat;
  flat.Nodes() = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}};
  JK::EdgesMap map;
  flat.AddFace(0, 1, 2, map, true);
  ASSERT_EQ(flat.FaceCount(), 1);
  CdPinListRecord(flat, tris, idx, edges);
  EXPECT_EQ(std::vector<float>(tris.begin() + 3, tris.begin() + 6), (std::vector<float>{0, 0, 1}));
  // A node outside the mesh throws.
  flat.Nodes().pop_back();
  EXPECT_THROW(CdPinListRecord(flat, tris, idx, edges), JK::JkException);
}

// The list is made and drawn at the first draw, only drawn after; a block
// outside the view draws nothing.
TEST_F(PinDrawTest, ListDrawnOnceMade) {
  const int b = PinBlock();
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBlockPinListDraw(&h), 0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("PinList", File().c_str(), b, &info), 0);
  EXPECT_EQ(info.created, 1);
  EXPECT_EQ(info.drawn, 1);
  EXPECT_EQ(info.nValues, 36);  // the corners: 2 faces x 3 corners x (position, normal)
  ASSERT_EQ(CdBlockPinListDraw(&h), 0);
  ASSERT_EQ(DiTestVboInfo("PinList", File().c_str(), b, &info), 0);
  EXPECT_EQ(info.created, 1);
  EXPECT_EQ(info.drawn, 2);
  // Outside the view: nothing.
  const int other = PinBlock();
  JsObjHandle o = H(other);
  DiTestAnswers()->boxCheck = 1;
  ASSERT_EQ(CdBlockPinListDraw(&o), 0);
  EXPECT_NE(DiTestVboInfo("PinList", File().c_str(), other, &info), 0);
  // The block's display message draws its pin the same way.
  DiTestAnswers()->boxCheck = -1;
  ASSERT_EQ(Send(other, kOmMethodDisp, nullptr, nullptr), 0);
  ASSERT_EQ(DiTestVboInfo("PinList", File().c_str(), other, &info), 0);
  EXPECT_EQ(info.drawn, 1);
}

// A pick visitor that meets no hit keeps its start values.
TEST_F(PinDrawTest, EmptyPickVisitor) {
  const int b = PinBlock();
  JsObjHandle h = H(b);
  JsPinPickRequest req{};
  req.keepBest = 1;
  PinPickVisitor v(&req);
  CdPinForEachVtx(&h, v, false);
  CdPinForEachEdge(&h, v, false);
  EXPECT_EQ(v.bestDepth, -1e20);
  EXPECT_EQ(v.bestObj, -1);
  EXPECT_EQ(v.bestEnt, -1);
  PinPickVisitor d;
  EXPECT_EQ(d.req, nullptr);
  EXPECT_EQ(d.bestDepth, -1e20);
  PinPickAllVisitor all;
  EXPECT_EQ(all.req, nullptr);
  EXPECT_EQ(all.VisitFace(0, nullptr, nullptr, nullptr), 0);
}

// Keeping the best: the vertex nearest the eye (largest depth along the
// view direction) with its point; without keepBest the callback decides.
TEST_F(PinDrawTest, PickVisitorBestAndCallbacks) {
  JK::PIN pin = TwoTriangles();
  pin.Nodes()[1].z = 3;
  pin.Nodes()[2].z = 1;
  pin.Nodes()[3].z = 2;
  const int b = Block();
  JsObjHandle h = H(b);
  CdBlockReplacePin(&h, pin);
  AllHit();
  JsPinPickRequest req{};
  req.keepBest = 1;
  PinPickVisitor v(&req);
  CdPinForEachVtx(&h, v, false);
  EXPECT_EQ(v.bestObj, b);
  EXPECT_EQ(v.bestEnt, 1);
  EXPECT_EQ(v.bestDepth, 3.0);
  EXPECT_EQ(req.input.pnt[0], 1.0);
  EXPECT_EQ(req.input.pnt[2], 3.0);
  // Callbacks: kind, object and entity handed over; a nonzero answer stops.
  static std::vector<int> seen;
  seen.clear();
  JsPinPickRequest call{};
  call.hit = [](int kind, int obj, int idx, JsPinPickRequest*) {
    seen.insert(seen.end(), {kind, obj, idx});
    return 1;
  };
  PinPickVisitor c(&call);
  CdPinForEachFace(&h, c, false);
  EXPECT_EQ(seen, (std::vector<int>{kPinPickFace, b, 0}));
  seen.clear();
  PinPickAllVisitor a(&call);
  CdPinForEachEdge(&h, a, false);
  EXPECT_EQ(seen, (std::vector<int>{kPinPickEdge, b, 0}));
}

// Outside a pick pass every entry misses: nothing is hit unless the
// pick-all switch is on, which counts every vertex, edge and face as hit.
TEST_F(PinDrawTest, PickAllSwitchCountsMissesAsHits) {
  const int b = PinBlock();
  JsObjHandle h = H(b);
  static std::vector<int> seen;
  for (const uint8_t all : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(static_cast<int>(all));
    Pv()->pickAll = all;
    seen.clear();
    JsPinPickRequest call{};
    call.hit = [](int kind, int, int idx, JsPinPickRequest*) {
      seen.insert(seen.end(), {kind, idx});
      return 0;
    };
    PinPickVisitor c(&call);
    CdPinForEachFace(&h, c, false);
    CdPinForEachEdge(&h, c, false);
    const std::vector<int> none;
    const std::vector<int> every = {kPinPickFace, 0, kPinPickFace, 3, kPinPickEdge, 0, kPinPickEdge, 1,
                                    kPinPickEdge, 2, kPinPickEdge, 4, kPinPickEdge, 5};
    EXPECT_EQ(seen, all ? every : none);
    JsPinPickRequest best{};
    best.keepBest = 1;
    PinPickVisitor v(&best);
    CdPinForEachVtx(&h, v, false);
    EXPECT_EQ(v.bestEnt, all ? 0 : -1);
    EXPECT_EQ(best.input.pntSet, all ? 1 : 0);
  }
  Pv()->pickAll = 0;
}

// The colour-pick collection: every face and its corners.
TEST_F(PinDrawTest, ColorPickVisitorCollectsFaces) {
  const int b = PinBlock();
  JsObjHandle h = H(b);
  std::vector<int> faces;
  std::vector<float> coords;
  PinColorPickVisitor v(&faces, &coords);
  CdPinForEachFace(&h, v, false);
  EXPECT_EQ(faces, (std::vector<int>{0, 3}));
  ASSERT_EQ(coords.size(), 18u);
  EXPECT_EQ(std::vector<float>(coords.begin() + 15, coords.end()), (std::vector<float>{1, 1, 0}));
}

}  // namespace
