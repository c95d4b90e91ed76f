// The users of database indices and geometry records, the faces around a
// vertex and the live face of a shell tree at a vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "query/EntUsers.h"
#include "query/VtxAdjFaces.h"

using namespace tttest;

namespace {

// Adds nothing to TableTest, and gtest builds a new object per test, so no table carries over. The
// tests fill theirs with a cube or a single vertex and then overwrite fields by hand to set up the
// users to be found.
class EntUsersTest : public TableTest {};

// A face index counts within its shell's own list, so the shell is needed to reach the record.
JsFace* FaceAt(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}

TEST_F(EntUsersTest, LiveAndDeletedUsersOfADatabaseIndex) {
  Cube c = MakeCube(t.get());
  const int key = 4;
  JsFace* fc = FaceAt(t.get(), c.shell, c.face[kTop]);
  fc->db_idx = key;
  JsEdge* e = At<JsEdge>(t->tbl_edge, 3);
  e->db_idx = key;
  e->mod = JK_TT_DELETED;
  // The counts start at 9 to show that the query resets them. With a null array it only counts,
  // which lets the caller size the array before asking again.
  JsTtUserQuery q{key, 9, 9, nullptr};
  EXPECT_EQ(JkTopTabGetDbIdxUsers(t.get(), &q), 0);
  EXPECT_EQ(q.count, 1);
  EXPECT_EQ(q.deleted, 1);
  // One entry is enough because the DELETED edge is counted apart and not listed.
  std::vector<JsTtUser> users(1);
  q.users = users.data();
  EXPECT_EQ(JkTopTabGetDbIdxUsers(t.get(), &q), 0);
  EXPECT_EQ(q.count, 1);
  EXPECT_EQ(users[0].kind, 3);
  EXPECT_EQ(users[0].first, c.face[kTop]);
  EXPECT_EQ(users[0].second, c.shell);
  EXPECT_EQ(users[0].rec, fc);
}

TEST_F(EntUsersTest, EveryKindInTableOrder) {
  Cube c = MakeCube(t.get());
  const int key = 2;
  At<JsShape>(t->tbl_shape, c.shape)->db_idx = key;
  At<JsShell>(t->tbl_shell, c.shell)->db_idx = key;
  FaceAt(t.get(), c.shell, 1)->db_idx = key;
  At<JsLoop>(t->tbl_loop, c.loop[2])->db_idx = key;
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[2])->list_uvcv, 3)->db_idx = key;
  At<JsEdge>(t->tbl_edge, 5)->db_idx = key;
  At<JsVertex>(t->tbl_vrtx, 6)->db_idx = key;
  At<JsLocGeomDat>(t->list_geom, 8)->db_idx = key;
  std::vector<JsTtUser> users(8);
  JsTtUserQuery q{key, 0, 0, users.data()};
  EXPECT_EQ(JkTopTabGetDbIdxUsers(t.get(), &q), 0);
  ASSERT_EQ(q.count, 8);
  EXPECT_EQ(q.deleted, 0);
  // Each row is kind, first and second. The second value names the owner where the index is local
  // to one: the shell for a face (kind 3), the loop for a pre-edge (kind 5). For the other kinds
  // it is 0.
  const int want[8][3] = {{0, c.shape, 0},   {1, c.shell, 0}, {3, 1, c.shell}, {4, c.loop[2], 0},
                          {5, 3, c.loop[2]}, {6, 5, 0},       {7, 6, 0},       {20, 8, 0}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(users[i].kind, want[i][0]) << i;
    EXPECT_EQ(users[i].first, want[i][1]) << i;
    EXPECT_EQ(users[i].second, want[i][2]) << i;
  }
}

TEST_F(EntUsersTest, GeometryUsersFacesFirst) {
  Cube c = MakeCube(t.get());
  const int key = c.surf[kBottom];
  // The front face now shares the bottom face's surface, and a pre-edge below names the same
  // record, which gives three users of one geometry index.
  FaceAt(t.get(), c.shell, c.face[kFront])->surf = key;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[kBack]);
  At<JsPreEdge>(lp->list_uvcv, 1)->uvcv = key;
  std::vector<JsTtUser> users(3);
  JsTtUserQuery q{key, 0, 0, users.data()};
  EXPECT_EQ(JkTopTabGetGeomUsers(t.get(), &q), 0);
  ASSERT_EQ(q.count, 3);
  EXPECT_EQ(users[0].kind, 3);
  EXPECT_EQ(users[0].first, c.face[kBottom]);
  EXPECT_EQ(users[1].kind, 3);
  EXPECT_EQ(users[1].first, c.face[kFront]);
  EXPECT_EQ(users[2].kind, 5);
  EXPECT_EQ(users[2].first, 1);
  EXPECT_EQ(users[2].second, c.loop[kBack]);
  // An edge's 3D curve and a DELETED user.
  const int curve = At<JsEdge>(t->tbl_edge, 0)->geom_idx;
  At<JsEdge>(t->tbl_edge, 1)->geom_idx = curve;
  At<JsEdge>(t->tbl_edge, 1)->mod = JK_TT_DELETED;
  // Edge 0 is the live user of the curve and edge 1, marked DELETED, the other, hence one in each
  // count.
  JsTtUserQuery e{curve, 0, 0, nullptr};
  EXPECT_EQ(JkTopTabGetGeomUsers(t.get(), &e), 0);
  EXPECT_EQ(e.count, 1);
  EXPECT_EQ(e.deleted, 1);
  EXPECT_EQ(JkTopTabGetGeomUsers(nullptr, &e), 1);
  EXPECT_EQ(JkTopTabGetDbIdxUsers(t.get(), nullptr), 1);
}

TEST_F(EntUsersTest, FacesAroundACubeCorner) {
  Cube c = MakeCube(t.get());
  int nEdges = -1, nFaces = -1;
  int* edges = nullptr;
  JsXRef2* faces = nullptr;
  ASSERT_EQ(JkVtxGetAdjEF(t.get(), 0, &nEdges, &edges, &nFaces, &faces), 0);
  EXPECT_EQ(nEdges, 3);
  ASSERT_EQ(nFaces, 3);
  std::vector<int> got;
  for (int i = 0; i < nFaces; ++i) {
    EXPECT_EQ(faces[i].a, c.shell);
    got.push_back(faces[i].b);
  }
  // The order of the faces around the corner is not part of this check, so they are sorted before
  // comparing.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<int>{c.face[kBottom], c.face[kFront], c.face[kLeft]}));
  // Both arrays are allocated by the call and handed to the caller, who frees them.
  JkMemFree(&edges);
  JkMemFree(&faces);
  EXPECT_NE(JkVtxGetAdjEF(t.get(), 999, &nEdges, &edges, &nFaces, &faces), 0);
  EXPECT_EQ(nEdges, 0);
  EXPECT_EQ(faces, nullptr);
}

TEST_F(EntUsersTest, VertexWithoutEdgesHasNoFaces) {
  // The vertex record is built by hand and gets no edges. That is a success with zero counts and
  // null arrays, not a failure.
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  const int vtx = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  int nEdges = -1, nFaces = -1;
  int* edges = nullptr;
  JsXRef2* faces = nullptr;
  EXPECT_EQ(JkVtxGetAdjEF(t.get(), vtx, &nEdges, &edges, &nFaces, &faces), 0);
  EXPECT_EQ(nEdges, 0);
  EXPECT_EQ(nFaces, 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_EQ(faces, nullptr);
}

TEST(XRefLstUniqTest, RepeatsTakeTheLastPair) {
  JsXRef2 l[4] = {{1, 1}, {2, 2}, {1, 1}, {3, 3}};
  int n = 4;
  // Works in place. The repeated (1, 1) in slot 2 is overwritten by the last pair (3, 3), and the
  // count drops from 4 to 3.
  JkXRefLstUniq(&n, l);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(l[0], (JsXRef2{1, 1}));
  EXPECT_EQ(l[1], (JsXRef2{2, 2}));
  EXPECT_EQ(l[2], (JsXRef2{3, 3}));
  JsXRef2 one[1] = {{5, 6}};
  n = 1;
  JkXRefLstUniq(&n, one);
  EXPECT_EQ(n, 1);
}

TEST_F(EntUsersTest, LiveFaceOfAShellTreeAtAVertex) {
  Cube c = MakeCube(t.get());
  int shell = 9, pos = 9, found = 9;
  EXPECT_EQ(JkShlsFindVtxFace(t.get(), c.shell, 0, &shell, &pos, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(shell, c.shell);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(JkShlsFindVtxFace(t.get(), -1, 0, &shell, &pos, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(pos, -1);
  // Only DELETED faces at the vertex.
  for (int f : {kBottom, kFront, kLeft}) FaceAt(t.get(), c.shell, c.face[f])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlsFindVtxFace(t.get(), c.shell, 0, &shell, &pos, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(shell, -1);
  // The corner's faces in their order around it: bottom, left, front.
  FaceAt(t.get(), c.shell, c.face[kLeft])->mod = JK_TT_UN_MODIFIED;
  // The bottom face is still DELETED, so the left face is the first live one. The position counts
  // the skipped face too, giving 1, and is not a face index.
  EXPECT_EQ(JkShlsFindVtxFace(t.get(), c.shell, 0, &shell, &pos, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(pos, 1);
  // A shell tree that does not hold the faces.
  int other = -1;
  // The new shell has no faces. The left face is live at the vertex, but it lies outside this tree
  // and does not count.
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &other), 0);
  EXPECT_EQ(JkShlsFindVtxFace(t.get(), other, 0, &shell, &pos, &found), 0);
  EXPECT_EQ(found, 0);
}

}  // namespace
