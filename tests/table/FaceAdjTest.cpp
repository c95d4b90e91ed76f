// The connected faces of a shell, the neighbours of one face and the face
// extension's attempt record.
#include <algorithm>

#include "TtBuild.h"
#include "query/FaceAdj.h"

using namespace tttest;

namespace {

// Faces of one shell without geometry, face i with one loop whose pre-edges
// lie on the given edges (standard edges made on first use, each pre-edge
// added to its edge's pre-images).
struct TopoFaces {
  JsApplTopTable* tt;
  int shell = -1;
  explicit TopoFaces(JsApplTopTable* t, int n) : tt(t) {
    int shape = -1;
    EXPECT_EQ(JkShapeMk(tt, &shape), 0);
    EXPECT_EQ(JkShlMk(tt, 3, 4, shape, &shell), 0);
    for (int i = 0; i < n; ++i) {
      JsFace fc{};
      JkTopTabObjInit(3, 3, &fc);
      fc.shell_indx = shell;
      JsLoop lp{};
      JkTopTabObjInit(4, 3, &lp);
      // The loop can name face i before that face exists, because faces are stored in the order 0
      // to n - 1. The face has to wait for the loop, whose index it needs.
      lp.face_indx = {shell, i};
      fc.lp_indx = Append<JsLoop>(tt->tbl_loop, 4, &lp);
      JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
      EXPECT_EQ(JkTtSet(shl->list_face, i, &fc), 0);
    }
  }
  // Two faces become neighbours when both use the same edge number. Missing edges up to that
  // number are made first, so Use(0, 2) on an empty table creates edges 0, 1 and 2, the first two
  // without pre-images.
  void Use(int face, int edge) {
    while (JkTtCount(tt->tbl_edge) <= edge) {
      JsEdge e{};
      JkTopTabObjInit(6, 3, &e);
      e.type = JK_EDG_STD;
      Append<JsEdge>(tt->tbl_edge, 6, &e);
    }
    const int loop = At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face)->lp_indx;
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = edge;
    pe.loop_index = loop;
    const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 5, &pe);
    // Completes the link in both directions: the pre-edge names its edge, and the edge lists the
    // pre-edge as {loop, idx}.
    AppendRef(At<JsEdge>(tt->tbl_edge, edge)->list_img, {loop, idx});
  }
};

}  // namespace

class FaceAdjTest : public TableTest {};

TEST_F(FaceAdjTest, OlderWalkGoesDepthFirst) {
  // 0 meets 1 (edge 0) and 2 (edge 1); 1 meets 3 (edge 2).
  TopoFaces f(t.get(), 4);
  f.Use(0, 0);
  f.Use(0, 1);
  f.Use(1, 0);
  f.Use(1, 2);
  f.Use(2, 1);
  f.Use(3, 2);
  // Version 2299 is the value for which these tests expect the older walk; 2300 gives the newer
  // one.
  FtrVersion v(2299);
  std::vector<int> visited(4, 0), faces(4, -1);
  int count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), f.shell, 0, visited.data(), &count, faces.data()), 0);
  EXPECT_EQ(count, 3);
  // From 0 the walk enters 1 over edge 0 and goes on to 3 before it returns for 2. The start face
  // is not reported, so three slots are filled and the last keeps its -1.
  EXPECT_EQ(faces, (std::vector<int>{1, 3, 2, -1}));
}

TEST_F(FaceAdjTest, OlderWalkFollowsALongStripOfFaces) {
  // Face i meets face i + 1 over edge i: far deeper than a recursion per
  // face could go safely.
  constexpr int kFaces = 12000;
  TopoFaces f(t.get(), kFaces);
  for (int i = 0; i + 1 < kFaces; ++i) {
    f.Use(i, i);
    f.Use(i + 1, i);
  }
  FtrVersion v(2299);
  std::vector<int> visited(kFaces, 0), faces(kFaces, -1);
  int count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), f.shell, 0, visited.data(), &count, faces.data()), 0);
  // The start face is left out, so 12000 faces give a count of 11999, and the last slot used,
  // 11998, holds face 11999.
  EXPECT_EQ(count, kFaces - 1);
  EXPECT_EQ(faces[0], 1);
  EXPECT_EQ(faces[kFaces - 2], kFaces - 1);
}

TEST_F(FaceAdjTest, OlderWalkEndsOnALoopChainLeadingBack) {
  TopoFaces f(t.get(), 2);
  f.Use(0, 0);
  f.Use(1, 0);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, 1);
  // Loop 1 is the loop of face 1 and now follows itself. Following lp_nxt without a bound would
  // never end, so the walk has to notice this and return 1.
  lp->lp_nxt = 1;
  FtrVersion v(2299);
  std::vector<int> visited(2, 0), faces(2, -1);
  int count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), f.shell, 0, visited.data(), &count, faces.data()), 1);
}

TEST_F(FaceAdjTest, NeighbourInAnotherShellFailsTheStackWalk) {
  const Cube c = MakeCube(t.get());
  // The front face borders the bottom face where the walk starts, but its loop now names another
  // shell.
  At<JsLoop>(t->tbl_loop, c.loop[kFront])->face_indx.a = c.shell + 1;
  std::vector<int> visited(6, 0), faces(6, -1);
  int count = 0;
  EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, c.face[kBottom], visited.data(), &count, faces.data()), 1);
}

TEST_F(FaceAdjTest, CubeFaceHasFourNeighboursAndNoOpenEdge) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 bottom{c.shell, c.face[kBottom]};
  JsListObj* adj = nullptr;
  int open = -1;
  ASSERT_EQ(JkFaceGetAdj(t.get(), &bottom, &adj, &open), 0);
  // The top face is absent because it shares no edge with the bottom. The comparison also fixes
  // the order of the neighbours.
  EXPECT_EQ(Ints(adj), (std::vector<int>{c.face[kFront], c.face[kBack], c.face[kLeft], c.face[kRight]}));
  EXPECT_EQ(open, 0);
  JkListDel(&adj);
  ASSERT_EQ(JkFaceGetAdj(t.get(), &bottom, &adj, nullptr), 0);
  EXPECT_EQ(JkTtCount(adj), 4);
  JkListDel(&adj);
}

TEST_F(FaceAdjTest, LoneFaceHasNoNeighboursAndOnlyOpenEdges) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  const JsXRef2 ref{shell, face};
  struct Case {
    int version;
    bool degen;
    int open;
  };
  // The square has four edges, all open. From version 1710 on a degenerate edge is not counted,
  // which leaves 3, while 1709 still counts it and gives 4. The edge type is set in every pass, so
  // no case depends on the one before.
  const Case cases[] = {{2300, false, 4}, {1710, true, 3}, {1709, true, 4}};
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.version);
    FtrVersion v(cs.version);
    const int e = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
    At<JsEdge>(t->tbl_edge, e)->type = cs.degen ? JK_EDG_DEGEN : JK_EDG_STD;
    JsListObj* adj = nullptr;
    int open = -1;
    ASSERT_EQ(JkFaceGetAdj(t.get(), &ref, &adj, &open), 0);
    EXPECT_EQ(JkTtCount(adj), 0);
    // Having no neighbours still yields a list, an empty one, which the caller has to delete.
    ASSERT_NE(adj, nullptr);
    EXPECT_EQ(open, cs.open);
    JkListDel(&adj);
  }
}

TEST_F(FaceAdjTest, NeighbourListFailsWithoutAList) {
  const Cube c = MakeCube(t.get());
  // A marker that must not be dereferenced; the null expected below proves that a failing call
  // overwrites it.
  JsListObj* adj = reinterpret_cast<JsListObj*>(0x1);
  int open = -1;
  const JsXRef2 bad{c.shell, 99};
  EXPECT_EQ(JkFaceGetAdj(t.get(), &bad, &adj, &open), 1);
  EXPECT_EQ(adj, nullptr);
  EXPECT_EQ(open, 0);
  // A pre-image whose loop is gone.
  JsXRef2 img{};
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // The entry is copied out, changed and written back. Loop 9999 does not exist, so the face
  // across edge 0 cannot be found, and the call fails instead of returning a partial list.
  ASSERT_EQ(JkListGet(e->list_img, 1, &img), 0);
  img.a = 9999;
  ASSERT_EQ(JkListSet(e->list_img, 1, &img), 0);
  const JsXRef2 bottom{c.shell, c.face[kBottom]};
  adj = reinterpret_cast<JsListObj*>(0x1);
  EXPECT_EQ(JkFaceGetAdj(t.get(), &bottom, &adj, &open), 1);
  EXPECT_EQ(adj, nullptr);
  EXPECT_EQ(JkFaceGetAdj(t.get(), nullptr, &adj, &open), 1);
}

TEST(FcExtItr, InitSetsTheAttemptsByVersion) {
  struct Case {
    int version;
    JsFcExtItr want;
  };
  // The second number is the 5 passed in. The third and fourth are 2 and 1 from version 1400 on
  // and 0 at 1399.
  const Case cases[] = {{1400, {0, 5, 2, 1, 0, 0, 0}}, {1399, {0, 5, 0, 0, 0, 0, 0}}, {2300, {0, 5, 2, 1, 0, 0, 0}}};
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    // Filled with 7 so that a member the function leaves unset is noticed.
    JsFcExtItr itr{7, 7, 7, 7, 7, 7, 7};
    JkFcExtItrInit(&itr, 5);
    // Reads the record as seven consecutive ints starting at step, so a change to the members of
    // JsFcExtItr has to be followed here.
    const int* got = &itr.step;
    const int* want = &c.want.step;
    EXPECT_TRUE(std::equal(got, got + 7, want)) << c.version;
  }
  JkFcExtItrInit(nullptr, 5);
}

TEST_F(FaceAdjTest, WalksCountByVersionAndRefuseADeletedStart) {
  const Cube c = MakeCube(t.get());
  struct Case {
    int version;
    bool array;
    int count;
  };
  // Starting from the top, the other five faces are counted. Without an array 2299 leaves the
  // count at 0, yet both versions mark all six faces as visited.
  const Case cases[] = {{2300, true, 5}, {2300, false, 5}, {2299, true, 5}, {2299, false, 0}};
  for (const Case& cs : cases) {
    // Joins both case values into one number: 2299 with an array shows as 22991.
    SCOPED_TRACE(cs.version * 10 + cs.array);
    FtrVersion v(cs.version);
    std::vector<int> visited(6, 0), faces(6, -1);
    int count = 0;
    EXPECT_EQ(
        JkFaceVstAdjFcs(t.get(), c.shell, c.face[kTop], visited.data(), &count, cs.array ? faces.data() : nullptr), 0);
    EXPECT_EQ(count, cs.count);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), 1), 6);
  }
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kTop])->mod = JK_TT_DELETED;
  for (int version : {2300, 2299}) {
    FtrVersion v(version);
    std::vector<int> visited(6, 0), faces(6, -1);
    int count = 0;
    EXPECT_EQ(JkFaceVstAdjFcs(t.get(), c.shell, c.face[kTop], visited.data(), &count, faces.data()), 1) << version;
  }
}
