// The radial mate of a pre-image of an edge: the neighbour of opposite
// orientation sign, the neighbours tried by feature version, the pairing
// back, and the sort of an edge that is not sorted yet.
#include <gtest/gtest.h>

#include "TableImage.h"
#include "TtApex.h"
#include "geom/GeomTol.h"
#include "repair/EdgRadMatch.h"

using namespace tttest;

namespace {

// An edge of the box whose pre-images are new pre-edges of loop 0 with the
// orientation signs given (0: a broken entry), radially sorted as listed.
class SignedImages : public TableTest {
 protected:
  void SetUp() override {
    int shape = -1;
    MakeBox(t.get(), 0, 1, &shape);
  }
  int Edge(const std::vector<int>& signs) {
    const int edge = AppendEdge(t.get(), 0, 1, nullptr, true);
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, 0);
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), lp->face_indx.a, lp->face_indx.b, nullptr, &fc), 0);
    for (int s : signs) {
      JsPreEdge pe{};
      JkTopTabObjInit(5, 3, &pe);
      pe.edg_indx = edge;
      pe.loop_index = 0;
      pe.next = -1;
      pe.uvcv = -1;
      pe.loop_dir = 1;
      pe.edge_dir = s * fc->face_dir;
      const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, 0)->list_uvcv, 5, &pe);
      AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {0, idx});
    }
    At<JsEdge>(t->tbl_edge, edge)->sorted = 1;
    return edge;
  }
};

TEST_F(SignedImages, MateByVersionAndSigns) {
  struct Case {
    int version;
    std::vector<int> signs;
    int pi;
    int status;
    int mate;
  };
  const Case cases[] = {
      {2300, {1}, 0, 0, -1},                                        // one pre-edge: no mate, no failure
      {2300, {1, -1}, 0, 0, 1},                                     // two of opposite sign
      {2300, {1, -1}, 1, 0, 0},        {2300, {-1, -1}, 0, 1, -1},  // two alike
      {2300, {1, 0}, 0, 1, -1},                                     // a broken entry
      {1400, {1, -1, 1}, 0, 1, -1},                                 // before 1500: only prev is tried for +1
      {1600, {1, -1, 1}, 0, 0, 1},                                  // from 1500: next for +1, two tries
      {1400, {1, -1, -1}, 2, 0, 0},                                 // no pairing back before 1500
      {1600, {1, -1, -1}, 2, 1, -1},                                // 0 pairs with 1, not with 2
      {1600, {1, -1, 1, -1}, 0, 0, 1},                              // four, 1500 to 2000: next for +1
      {2300, {1, -1, 1, -1}, 0, 0, 3},                              // four, from 2000: prev for +1
      {2300, {1, 1, 1}, 1, 1, -1},                                  // no neighbour of the other sign
  };
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    const int edge = Edge(c.signs);
    const std::string before = TableImage(t.get());
    int mate = -5;
    EXPECT_EQ(JkEdgRadMatch(t.get(), edge, c.pi, &mate), c.status)
        << c.version << " n " << c.signs.size() << " pi " << c.pi;
    EXPECT_EQ(mate, c.mate) << c.version << " n " << c.signs.size() << " pi " << c.pi;
    EXPECT_EQ(TableImage(t.get()), before);
  }
}

TEST_F(SignedImages, BadInputFailsWithNoMate) {
  const int edge = Edge({1, -1, 1});
  int mate = -5;
  EXPECT_EQ(JkEdgRadMatch(t.get(), 999, 0, &mate), 1);
  EXPECT_EQ(mate, -1);
  mate = -5;
  EXPECT_EQ(JkEdgRadMatch(t.get(), edge, 3, &mate), 1);
  EXPECT_EQ(mate, -1);
  EXPECT_EQ(JkEdgRadMatch(t.get(), edge, 0, nullptr), 1);
  EXPECT_EQ(JkEdgRadMatch(nullptr, edge, 0, &mate), 1);
}

TEST_F(SignedImages, PositionOfAnEntry) {
  const int edge = Edge({1, -1, 1});
  const JsXRef2 second = *At<JsXRef2>(At<JsEdge>(t->tbl_edge, edge)->list_img, 1);
  int idx = -5;
  EXPECT_EQ(JkEdgGetPEdgIdx(t.get(), edge, second.a, second.b, &idx), 0);
  EXPECT_EQ(idx, 1);
  idx = -5;
  EXPECT_EQ(JkEdgGetPEdgIdx(t.get(), edge, second.a, 999, &idx), 1);  // not there
  EXPECT_EQ(idx, -1);
  idx = -5;
  EXPECT_EQ(JkEdgGetPEdgIdx(t.get(), 999, second.a, second.b, &idx), 1);  // no such edge
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(JkEdgGetPEdgIdx(t.get(), edge, second.a, second.b, nullptr), 1);
}

// The sign of an entry of the list, read from its records.
int SignOf(JsApplTopTable* tt, JsXRef2 r) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, r.a);
  const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, r.b);
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc), 0);
  return fc->face_dir * pe->loop_dir * pe->edge_dir;
}

// The unit box with a fin, the square from the edge x = y = 1 out to
// x = y = 2, in an open shell of its own: three faces on one edge.
TEST_F(TableTest, ThreeFaceFanIsSortedBeforeTheMatch) {
  Builder b(t.get());
  PolyBox(b, 0, 1, 0, 1, 0, 1);
  const double box[6] = {1, 2, 1, 2, 0, 1};
  const int fin = b.Shell(1, box);
  PolyFace(b, fin, {{1, 1, 0}, {2, 2, 0}, {2, 2, 1}, {1, 1, 1}});
  int dir = 0;
  const int edge = b.Edge(b.Vertex({1, 1, 0}), b.Vertex({1, 1, 1}), &dir);
  JsListObj* imgs = At<JsEdge>(t->tbl_edge, edge)->list_img;
  ASSERT_EQ(JkTtCount(imgs), 3);
  ASSERT_EQ(At<JsEdge>(t->tbl_edge, edge)->sorted, 0);
  // The fin's entry is the last one made; its mate is the box face of the
  // other sign.
  const JsXRef2 finRef = *At<JsXRef2>(imgs, 2);
  JsXRef2 expect{-1, -1};
  for (int k = 0; k < 2; ++k) {
    const JsXRef2 r = *At<JsXRef2>(imgs, k);
    if (SignOf(t.get(), r) == -SignOf(t.get(), finRef)) expect = r;
  }
  ASSERT_NE(expect.a, -1);
  int mate = -5;
  ASSERT_EQ(JkEdgRadMatch(t.get(), edge, 2, &mate), 0);
  imgs = At<JsEdge>(t->tbl_edge, edge)->list_img;
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->sorted, 1);
  ASSERT_GE(mate, 0);
  EXPECT_EQ(*At<JsXRef2>(imgs, mate), expect);
}

}  // namespace
