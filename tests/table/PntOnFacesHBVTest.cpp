// The face searches over a hierarchical bounding volume of the cube's faces.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/PntOnFace.h"
#include "edit/PntOnFacesHBV.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"

using tttest::Cube;
using tttest::kBottom;
using tttest::kRight;
using tttest::kTop;
using tttest::MakeCube;

namespace {

// Builds a unit cube, hangs one box per face in a bounding tree, and sends line and point searches
// through it. A test that needs faces calls MakeTree first, then Line or Point, which pack the
// status and all outputs into a Search for the checks. Status 0 means a face was found, -1 that
// none was, and 1 that the search failed. The comparator and the leaf test beneath the searches
// are also called directly.
constexpr double kTol = 1e-6;

class PntOnFacesHBV : public tttest::TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoInit(0, 0), 0);
    c = MakeCube(t.get());
  }
  // Runs also after tests that built no tree or list, so both deletes may be handed a null
  // pointer's address.
  void TearDown() override {
    JkHierBndVolDel(&tree);
    JkListDel(&list);
    tttest::TableTest::TearDown();
  }
  // A tree over the cube's faces; leaf kind 1 holds {shell, face}, leaf
  // kind 0 {0, position in list}.
  void MakeTree(int leafKind) {
    ASSERT_EQ(JkHierBndVolMk(0, 0, &tree), 0);
    for (int f = 0; f < 6; ++f) {
      JsFace* fc = nullptr;
      ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[f], nullptr, &fc), 0);
      JsHierBndItem item{};
      item.kind = 3;
      // The box is copied, so later changes to a face or its surface do not alter what the tree
      // prunes on.
      for (int k = 0; k < 6; ++k) item.box[k] = fc->box[k];
      if (leafKind == 1) {
        item.user[0] = c.shell;
        item.user[1] = c.face[f];
      } else {
        item.user[0] = 0;
        // The list starts out null and faces go in by ascending f, so a face's position equals its
        // slot in c.face.
        item.user[1] = tttest::AppendRef(list, {c.shell, c.face[f]});
      }
      ASSERT_EQ(JkHierBndVolAdd(&item, tree), 0);
    }
  }
  // The leaves in depth-first order.
  static void Leaves(const JsHierBndVol* n, std::vector<const JsHierBndVol*>& out) {
    // Siblings are walked by the loop and only children recurse; a null tree yields no leaves.
    for (; n; n = n->next) {
      if (n->nchild == 0) out.push_back(n);
      Leaves(n->child, out);
    }
  }
  // Reads the expected face from the tree itself, so tests need not assume that leaves keep
  // insertion order. It matches only leaves of kind 1, whose words are shell and face.
  JsXRef2 FirstLeafOf(std::initializer_list<int> faces) {
    std::vector<const JsHierBndVol*> leaves;
    Leaves(tree, leaves);
    for (const JsHierBndVol* l : leaves)
      for (int f : faces)
        if (l->user[0] == c.shell && l->user[1] == c.face[f]) return {l->user[0], l->user[1]};
    return {-1, -1};
  }
  // Outputs start at -9 because -1 is a real result; a field the search never wrote therefore
  // stands out.
  struct Search {
    int st = -9;
    JsXRef2 face{-9, -9};
    int flag = -9;
    double uv[2] = {-9, -9};
    double pnt[3] = {-9, -9, -9};
  };
  // The faces list matters for leaf kind 0, whose leaves hold only a position in it.
  Search Line(JsPoint p, JsPoint d, int mode, int leafKind = 1, JsListObj* faces = nullptr) {
    Search s;
    const double pp[3] = {p.x, p.y, p.z}, dd[3] = {d.x, d.y, d.z};
    s.st = JkPntOnFacesHBV(pp, dd, t.get(), kTol, tree, faces, 0, 0, mode, 0, leafKind, &s.face, &s.flag, s.uv, s.pnt);
    return s;
  }
  Search Point(JsPoint p, int leafKind = 1, JsListObj* faces = nullptr) {
    Search s;
    const double pp[3] = {p.x, p.y, p.z};
    s.st = JkPntOnFacesHBV2(pp, t.get(), kTol, tree, faces, leafKind, &s.face, &s.flag, s.uv, s.pnt);
    return s;
  }
  Cube c;
  JsHierBndVol* tree = nullptr;
  JsListObj* list = nullptr;
};

TEST_F(PntOnFacesHBV, TheLineSearchByMode) {
  MakeTree(1);
  // The line drops from z = 3 and crosses the top at z = 1, then the bottom at z = 0, so nearest
  // and farthest must give different faces.
  const Search nearest = Line({0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST);
  ASSERT_EQ(nearest.st, 0);
  EXPECT_EQ(nearest.face, (JsXRef2{c.shell, c.face[kTop]}));
  EXPECT_NEAR(nearest.pnt[2], 1.0, 1e-9);
  const Search farthest = Line({0.5, 0.5, 3}, {0, 0, -1}, 1);
  ASSERT_EQ(farthest.st, 0);
  EXPECT_EQ(farthest.face, (JsXRef2{c.shell, c.face[kBottom]}));
  EXPECT_NEAR(farthest.pnt[2], 0.0, 1e-9);
  // The first face hit in the tree's depth-first order.
  const Search first = Line({0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_FIRST);
  ASSERT_EQ(first.st, 0);
  EXPECT_EQ(first.face, FirstLeafOf({kTop, kBottom}));
  // A line that passes beside the cube is a miss, not a failure.
  EXPECT_EQ(Line({5, 5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST).st, -1);
}

// A bottom face whose line test fails: only the searches that reach it fail.
TEST_F(PntOnFacesHBV, TheNearestSearchStopsBeforeBoxesBeyondItsHit) {
  MakeTree(1);
  auto* srf = static_cast<JsNurbSurf*>(tttest::At<JsLocGeomDat>(t->list_geom, c.surf[kBottom])->geom_ent.blk);
  for (int k = 0; k < 3; ++k) {
    // Each lower bound is put above its upper one. The tree still holds the boxes copied earlier,
    // so the bottom leaf remains a candidate.
    srf->box[2 * k] = 1e20;
    srf->box[2 * k + 1] = -1e20;
  }
  // The top is hit 2 along the line and the bottom's box begins at 3, so the nearest search never
  // tests the broken face; the farthest one has to.
  const Search nearest = Line({0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST);
  ASSERT_EQ(nearest.st, 0);
  EXPECT_EQ(nearest.face, (JsXRef2{c.shell, c.face[kTop]}));
  const Search farthest = Line({0.5, 0.5, 3}, {0, 0, -1}, 1);
  EXPECT_EQ(farthest.st, 1);
  EXPECT_EQ(farthest.face, (JsXRef2{-1, -1}));
  // The walk over every shell tests every face whose box the line passes.
  const double p[3] = {0.5, 0.5, 3}, d[3] = {0, 0, -1};
  EXPECT_EQ(
      JkPntOnFaces(p, d, t.get(), kTol, nullptr, 0, 0, JK_PNTFC_NEAREST, 0, 1, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(PntOnFacesHBV, LeafKindZeroTakesTheFaceFromTheList) {
  MakeTree(0);
  const Search s = Line({0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST, 0, list);
  ASSERT_EQ(s.st, 0);
  // The leaf's own words are reported: {0, position of the top face}.
  EXPECT_EQ(s.face, (JsXRef2{0, kTop}));
  // Without the list a kind 0 leaf cannot be resolved, which is a failure rather than a miss.
  EXPECT_EQ(Line({0.5, 0.5, 3}, {0, 0, -1}, JK_PNTFC_NEAREST, 0, nullptr).st, 1);
  EXPECT_EQ(Point({0.5, 0.5, 1}, 0, nullptr).st, 1);
}

TEST_F(PntOnFacesHBV, TreesThatCannotBeSearched) {
  // The tree is still null here, which counts as nothing found, whereas the empty tree below is an
  // error.
  EXPECT_EQ(Line({0.5, 0.5, 3}, {0, 0, -1}, 0).st, -1);
  EXPECT_EQ(Point({0.5, 0.5, 1}).st, -1);
  ASSERT_EQ(JkHierBndVolMk(0, 0, &tree), 0);  // empty: a root of kind 0
  const Search s = Line({0.5, 0.5, 3}, {0, 0, -1}, 0);
  EXPECT_EQ(s.st, 1);
  EXPECT_EQ(s.face, (JsXRef2{-1, -1}));
  EXPECT_EQ(Point({0.5, 0.5, 1}).st, 1);
}

TEST_F(PntOnFacesHBV, AZeroDirectionFailsAndTheToleranceComesBack) {
  MakeTree(1);
  const double saved = JgTolPoint;
  // Differs from kTol, so a search that left its own tolerance in this global would show. The
  // checks that follow are EXPECTs, since a failing ASSERT would return before the old value is
  // restored.
  JgTolPoint = 3e-5;
  EXPECT_EQ(Line({0.5, 0.5, 3}, {0, 0, 0}, 0).st, 1);
  EXPECT_EQ(JgTolPoint, 3e-5);
  EXPECT_EQ(Line({0.5, 0.5, 3}, {0, 0, -1}, 0).st, 0);
  EXPECT_EQ(Point({0.5, 0.5, 1}).st, 0);
  EXPECT_EQ(JgTolPoint, 3e-5);
  JgTolPoint = saved;
}

TEST_F(PntOnFacesHBV, CandidatesByEntryThenByNodeKey) {
  JsHierBndVol a{}, b{};
  a.key = 5;
  b.key = 2;
  const JsPntOnFcCand ca{&a, 1.0}, cb{&b, 1.0}, cc{&b, 2.0};
  // Entries tie at 1.0, so the keys decide: 5 sorts after 2.
  EXPECT_EQ(JkPntOnFacesCandCmp(&ca, &cb), 1);
  EXPECT_EQ(JkPntOnFacesCandCmp(&cb, &ca), -1);
  EXPECT_EQ(JkPntOnFacesCandCmp(&ca, &ca), 0);
  // Entry 1.0 comes before 2.0 although its key, 5, is the larger; the key only breaks ties.
  EXPECT_EQ(JkPntOnFacesCandCmp(&ca, &cc), -1);
}

TEST_F(PntOnFacesHBV, TheLeafTest) {
  MakeTree(1);
  std::vector<const JsHierBndVol*> leaves;
  Leaves(tree, leaves);
  const JsHierBndVol* top = nullptr;
  const JsHierBndVol* right = nullptr;
  for (const JsHierBndVol* l : leaves) {
    if (l->user[1] == c.face[kTop]) top = l;
    if (l->user[1] == c.face[kRight]) right = l;
  }
  ASSERT_TRUE(top && right);
  const double p[3] = {0.5, 0.5, 3}, d[3] = {0, 0, -1};
  int found = -1, trimmed = -1;
  double uv[2], q[3];
  ASSERT_EQ(JkPntOnFacesHBVLeaf(p, d, t.get(), top, nullptr, 0, 0, 0, 0, 1, &trimmed, uv, q, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_NEAR(q[2], 1.0, 1e-9);
  // The line at x = 0.5 runs parallel to the right face at x = 1. The leaf test reports such a
  // miss through found, with status 0, unlike the whole search's -1.
  ASSERT_EQ(JkPntOnFacesHBVLeaf(p, d, t.get(), right, nullptr, 0, 0, 0, 0, 1, &trimmed, uv, q, &found), 0);
  EXPECT_EQ(found, 0);
}

TEST_F(PntOnFacesHBV, ThePointSearch) {
  MakeTree(1);
  // The x and y differ so that swapped surface parameters would be noticed.
  const Search inside = Point({0.5, 0.25, 1});
  ASSERT_EQ(inside.st, 0);
  EXPECT_EQ(inside.face, (JsXRef2{c.shell, c.face[kTop]}));
  EXPECT_EQ(inside.flag, 0);
  EXPECT_NEAR(inside.uv[0], 0.5, 1e-9);
  EXPECT_NEAR(inside.uv[1], 0.25, 1e-9);
  EXPECT_NEAR(inside.pnt[2], 1.0, 1e-9);
  // On the edge of the top and the right face: the first of them in the
  // walk, on its boundary.
  const Search edge = Point({1, 0.5, 1});
  ASSERT_EQ(edge.st, 0);
  EXPECT_EQ(edge.face, FirstLeafOf({kTop, kRight}));
  EXPECT_EQ(edge.flag, 1);
  const Search off = Point({0.5, 0.5, 3});
  EXPECT_EQ(off.st, -1);
  EXPECT_EQ(off.face, (JsXRef2{-1, -1}));
}

}  // namespace
