// The coincident-edge split of the older sewing: an open edge of a strip
// cut at a vertex of the other side lying on it, the vertices that never
// cut (near an end, of the edge's own face, of another shape, off the
// curve), the edges left alone, and two vertices giving three pieces in
// parameter order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomBox.h"
#include "sew/CoinEdgSplit.h"
#include "sew/VtxMergeList.h"

namespace {

using namespace tttest;

constexpr double kTol = 1e-6;

// The strip [0, n] x [0, 1] of z = 0, one face of shell A, whose top edge
// runs from (n, 1) to (0, 1); without the other side, or with the unit
// squares [k, k + 1] x [1, 2] of shell B along it, sharing the strip's
// corner vertices but no edge, so that their inner corners lie on the
// strip's top edge.
struct Strip {
  explicit Strip(JsApplTopTable* t, int n, bool other, bool ownVertex = false) : tt(t), b(t) {
    const double box[6] = {0, double(n), 0, 1, 0, 0};
    shellA = b.Shell(1, box);
    int surf = -1;
    faceA = b.Face(shellA, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, n + 1, -1, 2), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{0, 0}, {double(n), 0}, {double(n), 1}, {0, 1}};
    b.Loop(shellA, faceA, uv, 4);
    if (ownVertex) {
      // A hole of A with a corner on the top edge at (1, 1).
      const JsPoint2 hole[3] = {{0.5, 0.5}, {1, 1}, {1.5, 0.5}};
      b.Loop(shellA, faceA, hole, 3);
    }
    top = EdgeAt({double(n), 1, 0}, {0, 1, 0});
    if (other) {
      b.edgeAt.clear();
      const double boxB[6] = {0, double(n), 1, 2, 0, 0};
      shellB = b.Shell(1, boxB);
      for (int k = 0; k < n; ++k) {
        const int f =
            b.Face(shellB, MakePlane({double(k), 1, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, boxB, &surf);
        const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        b.Loop(shellB, f, sq, 4);
      }
    }
    SetAllMod(tt, JK_TT_UN_MODIFIED);
  }
  int EdgeAt(JsPoint p, JsPoint q) {
    const int a = b.Vertex(p), c = b.Vertex(q);
    return b.edgeAt.at({std::min(a, c), std::max(a, c)});
  }
  // A vertex of the shape (or of shape) at p, outside every face.
  int Lone(JsPoint p, int shape = -2) {
    const int v = AppendVertex(tt, p);
    At<JsVertex>(tt->tbl_vrtx, v)->shape_indx = shape == -2 ? b.shape : shape;
    return v;
  }
  // The live edges of shell A along y = 1, in the order of their ranges.
  std::vector<int> TopPieces() {
    std::vector<int> out;
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
      const JsEdge* r = At<JsEdge>(tt->tbl_edge, e);
      if (r->mod == JK_TT_DELETED || JkTtCount(r->list_img) != 1) continue;
      const JsXRef2 img = *At<JsXRef2>(r->list_img, 0);
      if (At<JsLoop>(tt->tbl_loop, img.a)->face_indx.a != shellA) continue;
      const JsPoint p = At<JsVertex>(tt->tbl_vrtx, r->vertices[0])->pnt;
      const JsPoint q = At<JsVertex>(tt->tbl_vrtx, r->vertices[1])->pnt;
      if (p.y == 1 && q.y == 1) out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [this](int x, int y) {
      return At<JsEdge>(tt->tbl_edge, x)->interval[0] < At<JsEdge>(tt->tbl_edge, y)->interval[0];
    });
    return out;
  }
  JsApplTopTable* tt;
  Builder b;
  int shellA = -1, shellB = -1, faceA = -1, top = -1;
};

class CoinEdgSplitTest : public TableTest {
 protected:
  void TearDown() override {
    JkHierBndVolDel(&vol);
    JkListDel(&edges);
    JkListDel(&vtxs);
    TableTest::TearDown();
  }
  // The volume of every live vertex of the table.
  void AllVertices() {
    JkListDel(&vtxs);
    for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) AppendInt(vtxs, v);
    JkHierBndVolDel(&vol);
    ASSERT_EQ(VtxLstToBndVol(t.get(), vtxs, &vol), 0);
  }
  void Fresh() {
    JkHierBndVolDel(&vol);
    JkListDel(&edges);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
  }
  JsHierBndVol* vol = nullptr;
  JsListObj* edges = nullptr;
  JsListObj* vtxs = nullptr;
};

TEST_F(CoinEdgSplitTest, TheStripsTopEdgeIsCutAtTheOtherSidesVertex) {
  Strip s(t.get(), 2, true);
  AllVertices();
  AppendInt(edges, s.top);
  const int before = JkTtCount(t->tbl_edge);
  ASSERT_EQ(JkCoinEdgSplit(kTol, t.get(), edges, vol), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), before + 1);
  const std::vector<int> pieces = s.TopPieces();
  ASSERT_EQ(pieces, (std::vector<int>{s.top, before}));
  const JsEdge* a = At<JsEdge>(t->tbl_edge, pieces[0]);
  const JsEdge* c = At<JsEdge>(t->tbl_edge, pieces[1]);
  EXPECT_DOUBLE_EQ(a->interval[1], 0.5);
  EXPECT_DOUBLE_EQ(c->interval[0], 0.5);
  const int mid = s.b.Vertex({1, 1, 0});
  EXPECT_EQ(a->vertices[1], mid);
  EXPECT_EQ(c->vertices[0], mid);
  EXPECT_EQ(c->vertices[1], s.b.Vertex({0, 1, 0}));
}

TEST_F(CoinEdgSplitTest, TwoVerticesGiveThreePiecesInParameterOrder) {
  Strip s(t.get(), 3, true);
  AllVertices();
  ASSERT_EQ(JkCoinEdgSplit(kTol, t.get(), nullptr, vol), 0);
  const std::vector<int> pieces = s.TopPieces();
  ASSERT_EQ(pieces.size(), 3u);
  const double ends[4] = {0.0, 1.0 / 3, 2.0 / 3, 1.0};
  const JsPoint at[4] = {{3, 1, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 3; ++k) {
    const JsEdge* r = At<JsEdge>(t->tbl_edge, pieces[static_cast<size_t>(k)]);
    EXPECT_NEAR(r->interval[0], ends[k], 1e-12) << k;
    EXPECT_NEAR(r->interval[1], ends[k + 1], 1e-12) << k;
    EXPECT_EQ(r->vertices[0], s.b.Vertex(at[k])) << k;
    EXPECT_EQ(r->vertices[1], s.b.Vertex(at[k + 1])) << k;
  }
}

TEST_F(CoinEdgSplitTest, VerticesThatNeverCutAndEdgesLeftAlone) {
  struct Case {
    const char* what;
    int version;
    JsPoint p;       // a lone vertex (x < 0: none)
    int shape;       // its shape (-2: the strip's)
    bool ownVertex;  // A's hole corner at (1, 1)
    int type;        // the top edge's type
    bool twoImages;  // a second pre-image on the top edge
    int pieces;
  };
  const Case cases[] = {
      {"on the edge", 2300, {1, 1, 0}, -2, false, JK_EDG_STD, false, 2},
      {"within tol of an end", 2300, {5e-7, 1, 0}, -2, false, JK_EDG_STD, false, 1},
      {"off the curve", 2300, {1, 1 + 1e-5, 0}, -2, false, JK_EDG_STD, false, 1},
      {"another shape", 2300, {1, 1, 0}, 7, false, JK_EDG_STD, false, 1},
      {"the edge's own face", 2300, {-1, 0, 0}, -2, true, JK_EDG_STD, false, 1},
      {"the own face before 500", 400, {-1, 0, 0}, -2, true, JK_EDG_STD, false, 2},
      {"a seam", 2300, {1, 1, 0}, -2, false, JK_EDG_SEAM, false, 1},
      {"degenerate", 2300, {1, 1, 0}, -2, false, JK_EDG_DEGEN, false, 1},
      {"two pre-images", 2300, {1, 1, 0}, -2, false, JK_EDG_STD, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    FtrVersion fv(c.version);
    Strip s(t.get(), 2, false, c.ownVertex);
    if (c.p.x >= 0) s.Lone(c.p, c.shape);
    JsEdge* top = At<JsEdge>(t->tbl_edge, s.top);
    top->type = c.type;
    if (c.twoImages) AppendRef(top->list_img, *At<JsXRef2>(top->list_img, 0));
    AllVertices();
    const int before = JkTtCount(t->tbl_edge);
    ASSERT_EQ(JkCoinEdgSplit(kTol, t.get(), nullptr, vol), 0);
    EXPECT_EQ(JkTtCount(t->tbl_edge) - before + 1, c.pieces);
    if (c.twoImages) JkListDelElem(At<JsEdge>(t->tbl_edge, s.top)->list_img, 1, 1);
  }
}

TEST_F(CoinEdgSplitTest, NothingToVisitAndBadArguments) {
  EXPECT_EQ(JkCoinEdgSplit(kTol, t.get(), nullptr, nullptr), 0);
  Strip s(t.get(), 2, true);
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &edges), 0);
  EXPECT_EQ(JkCoinEdgSplit(kTol, t.get(), edges, nullptr), 0);
  AppendInt(edges, 999);
  EXPECT_EQ(JkCoinEdgSplit(kTol, t.get(), edges, nullptr), 1);
  EXPECT_EQ(JkCoinEdgSplit(kTol, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(s.TopPieces(), (std::vector<int>{s.top}));
}

}  // namespace
