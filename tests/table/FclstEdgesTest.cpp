// Face cluster edges: boundary, shared and lone faces of box clusters, the
// edge used three times, seams of one face, and the array forms.
#include "sew/FclstEdges.h"

#include <set>

#include "TtBuild.h"
#include "table/TtEntLists.h"

namespace {

using namespace tttest;

// The list is freed before returning, so callers hold plain values. The set drops order and
// repeats, so an edge a face lists twice would count once.
std::set<int> FaceEdges(JsApplTopTable* tt, int shell, int face) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkFaceGetEdges(tt, shell, face, &list), 0);
  const std::vector<int> v = Ints(list);
  JkListDel(&list);
  return {v.begin(), v.end()};
}

// Owns the four result lists of FclstGetEdges. They start null for a first call and may be passed
// in again for a later one; the destructor deletes them even when an ASSERT leaves the test early.
// Don't copy an Out, as both copies would delete the same lists.
struct Out {
  JsListObj* all = nullptr;
  JsListObj* bndry = nullptr;
  JsListObj* shared = nullptr;
  JsListObj* lone = nullptr;
  ~Out() {
    JkListDel(&all);
    JkListDel(&bndry);
    JkListDel(&shared);
    JkListDel(&lone);
  }
  std::vector<JsXRef2> Lone() const {
    std::vector<JsXRef2> r;
    for (int i = 0; i < JkTtCount(lone); ++i) r.push_back(*At<JsXRef2>(lone, i));
    return r;
  }
};

class FclstEdgesTest : public TableTest {
 protected:
  // Runs while the fixture is constructed, after the base class has set up t, so each test starts
  // with the cube already in the table.
  Cube cube = MakeCube(t.get());
  JsXRef2 F(int which) const { return {cube.shell, cube.face[which]}; }
};

TEST_F(FclstEdgesTest, BoxClustersSortTheirEdges) {
  struct Case {
    const char* name;
    int a, b;
    int all, bndry, shared;
    bool lone;
  };
  // Two adjacent squares bring 4 + 4 edges with one in common: 7 in all, 6 used once, 1 shared.
  // Opposite squares have none in common, so all 8 are boundary and both faces are lone.
  const Case cases[] = {{"adjacent", kBottom, kFront, 7, 6, 1, false}, {"opposite", kBottom, kTop, 8, 8, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsXRef2 faces[2] = {F(c.a), F(c.b)};
    Out o;
    ASSERT_EQ(FclstGetEdges(t.get(), 2, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
    EXPECT_EQ(JkTtCount(o.all), c.all);
    EXPECT_EQ(JkTtCount(o.bndry), c.bndry);
    EXPECT_EQ(JkTtCount(o.shared), c.shared);
    const std::set<int> ea = FaceEdges(t.get(), cube.shell, cube.face[c.a]);
    const std::set<int> eb = FaceEdges(t.get(), cube.shell, cube.face[c.b]);
    // Shared: the edges of both faces; boundary: those of exactly one.
    std::set<int> both, one;
    // This pass sorts the first face's edges into both or one; the next adds only those edges of
    // the second face that the first lacks, so together they cover each edge.
    for (int e : ea) (eb.count(e) ? both : one).insert(e);
    for (int e : eb)
      if (!ea.count(e)) one.insert(e);
    const std::vector<int> shared = Ints(o.shared), bndry = Ints(o.bndry);
    EXPECT_EQ(std::set<int>(shared.begin(), shared.end()), both);
    EXPECT_EQ(std::set<int>(bndry.begin(), bndry.end()), one);
    if (c.lone) {
      EXPECT_EQ(o.Lone(), (std::vector<JsXRef2>{faces[0], faces[1]}));
    } else {
      EXPECT_TRUE(o.Lone().empty());
    }
    // The first face's edges come first, in its loop order.
    const std::vector<int> all = Ints(o.all);
    // Comparing as a set checks which edges fill the first four places, not their order among
    // themselves. The range needs at least four entries.
    EXPECT_EQ(std::set<int>(all.begin(), all.begin() + 4), ea);
  }
  // Checks the whole edge table after both cases, so a mark or a changed state that the query left
  // on an edge would show up.
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->app.kind, 0);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
  }
}

TEST_F(FclstEdgesTest, GivenListsAreEmptiedAndDeletedFacesLeftOut) {
  const JsXRef2 faces[2] = {F(kBottom), F(kFront)};
  Out o;
  ASSERT_EQ(FclstGetEdges(t.get(), 2, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
  JsListObj* kept = o.all;
  // With the front face deleted its three own edges drop out, and the edge it had in common with
  // the bottom is now used once: all goes from 7 to 4 and shared from 1 to 0.
  At<JsFace>(At<JsShell>(t->tbl_shell, cube.shell)->list_face, cube.face[kFront])->mod = JK_TT_DELETED;
  ASSERT_EQ(FclstGetEdges(t.get(), 2, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
  // The second call must refill the caller's list in place, not swap in a new one.
  EXPECT_EQ(o.all, kept);
  const std::set<int> eb = FaceEdges(t.get(), cube.shell, cube.face[kBottom]);
  // For a single live face each edge is a boundary edge, and both lists give them in the same
  // order.
  EXPECT_EQ(Ints(o.all), Ints(o.bndry));
  const std::vector<int> all = Ints(o.all);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), eb);
  EXPECT_EQ(JkTtCount(o.all), 4);
  EXPECT_EQ(JkTtCount(o.shared), 0);
  // The bottom has lost its only neighbour in the cluster and becomes lone; the deleted face is
  // not reported.
  EXPECT_EQ(o.Lone(), (std::vector<JsXRef2>{faces[0]}));
}

TEST_F(FclstEdgesTest, AnEdgeUsedThreeTimesIsNeitherBoundaryNorShared) {
  Builder b(t.get());
  const double box[6] = {0, 2, 0, 1, 0, 1};
  const int shell = b.Shell(1, box);
  AddBoxFaces(b, shell, 0, 1, {2, 5});  // front and right of [0, 1]^3
  // The square y = 0 beyond x = 1, on the corner edge of the two.
  const JsPoint2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const double fb[6] = {1, 2, 0, 0, 0, 1};
  int surf = -1;
  // The plane starts at (1, 0, 0) with u along x and v along z, so the unit square covers x from 1
  // to 2, and its side u = 0 falls on the corner edge at x = 1, y = 0.
  const int third = b.Face(shell, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 1, 0, 1), nullptr, fb, &surf);
  b.Loop(shell, third, square, 4);
  const JsXRef2 faces[3] = {{shell, 0}, {shell, 1}, {shell, 2}};
  Out o;
  ASSERT_EQ(FclstGetEdges(t.get(), 3, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
  // Three squares make 12 edge uses. The corner edge takes three of them but is listed once, which
  // leaves 10 edges, 9 of them used once.
  EXPECT_EQ(JkTtCount(o.all), 10);
  EXPECT_EQ(JkTtCount(o.bndry), 9);
  EXPECT_EQ(JkTtCount(o.shared), 0);
  // The faces still touch along the corner edge, so none is lone although the shared list is
  // empty.
  EXPECT_TRUE(o.Lone().empty());
}

TEST_F(FclstEdgesTest, SharedEdgesOfOneFaceAreItsSeams) {
  const int common = CommonEdge(t.get(), cube.shell, cube.face[kBottom], cube.face[kFront]);
  ASSERT_GE(common, 0);
  const JsXRef2 a = F(kBottom), f = F(kFront);
  int count = -1;
  int* arr = nullptr;
  ASSERT_EQ(FclstGetSharedEdges(t.get(), &a, &f, &count, &arr), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(arr[0], common);
  // A filled array belongs to the caller and has to be freed before arr is used for the next call.
  JkMemFree(&arr);
  // Giving the same face twice asks for its seams, and the bottom has none yet.
  ASSERT_EQ(FclstGetSharedEdges(t.get(), &a, &a, &count, &arr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  // Only the type changes; the edge still lies on both faces. It now counts as a seam of the
  // bottom and no longer as shared with the front.
  At<JsEdge>(t->tbl_edge, common)->type = JK_EDG_SEAM;
  ASSERT_EQ(FclstGetSharedEdges(t.get(), &a, &a, &count, &arr), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(arr[0], common);
  JkMemFree(&arr);
  // Two faces never report a seam as shared; without an array only the
  // count comes back.
  ASSERT_EQ(FclstGetSharedEdges(t.get(), &a, &f, &count, nullptr), 0);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(FclstGetSharedEdges(t.get(), &a, &a, &count, nullptr), 0);
  EXPECT_EQ(count, 1);
}

TEST_F(FclstEdgesTest, BoundaryEdgesAsAnArray) {
  const JsXRef2 faces[2] = {F(kBottom), F(kFront)};
  int count = -1;
  int* arr = nullptr;
  ASSERT_EQ(FclstGetBndryEdges(t.get(), 2, faces, &count, &arr), 0);
  ASSERT_EQ(count, 6);
  Out o;
  ASSERT_EQ(FclstGetEdges(t.get(), 2, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + count), Ints(o.bndry));
  JkMemFree(&arr);
  // A count of zero is an empty result, not an error.
  ASSERT_EQ(FclstGetBndryEdges(t.get(), 0, faces, &count, &arr), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(FclstEdgesTest, BadInputFails) {
  // Face 77 does not exist on the cube. A count of 1 stops before this entry, so the first two
  // calls below fail for their null argument and not for the bad face.
  const JsXRef2 bad[2] = {F(kBottom), {cube.shell, 77}};
  Out o;
  EXPECT_EQ(FclstGetEdges(nullptr, 1, bad, &o.all, &o.bndry, &o.shared, &o.lone), 1);
  EXPECT_EQ(FclstGetEdges(t.get(), 1, bad, nullptr, &o.bndry, &o.shared, &o.lone), 1);
  EXPECT_EQ(FclstGetEdges(t.get(), 2, bad, &o.all, &o.bndry, &o.shared, &o.lone), 1);
  // Starts at -1 so that the 0 expected after the failure has to come from the call.
  int count = -1;
  int* arr = nullptr;
  EXPECT_EQ(FclstGetBndryEdges(t.get(), 2, bad, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(FclstGetSharedEdges(t.get(), &bad[0], &bad[1], &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(FclstEdgesTest, CyclicLinksEndTheWalks) {
  const JsXRef2 faces[1] = {F(kBottom)};
  // A pre-edge ring that turns back into itself is walked once.
  JsLoop* lp = At<JsLoop>(t->tbl_loop, cube.loop[kBottom]);
  // With the other links in index order, a walk from 0 now goes 0, 1, 2, 3, 1 and never meets 0
  // again, so waiting for the start alone would not end it. The four edges are still found.
  At<JsPreEdge>(lp->list_uvcv, 3)->next = 1;
  {
    Out o;
    ASSERT_EQ(FclstGetEdges(t.get(), 1, faces, &o.all, &o.bndry, &o.shared, &o.lone), 0);
    EXPECT_EQ(JkTtCount(o.all), 4);
    EXPECT_EQ(JkTtCount(o.bndry), 4);
  }
  // A loop tree that reaches its loop again fails instead of looping.
  lp->lp_nxt = cube.loop[kBottom];
  Out o;
  EXPECT_EQ(FclstGetEdges(t.get(), 1, faces, &o.all, &o.bndry, &o.shared, &o.lone), 1);
}

}  // namespace
