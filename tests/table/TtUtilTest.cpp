// The table utilities: the pre-edges leaving a vertex, void vertices, the
// boxes of shapes and of the table, the descendants in the face history, the
// reset of a cut pre-image, the augmented face table and the hierarchical
// bounding volume of faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomParTol.h"
#include "isect/CutPreImgInit.h"
#include "query/TtBndBox.h"
#include "query/VtxOutPEdgs.h"
#include "split/FaceHierBndVol.h"
#include "table/AugFcTab.h"
#include "table/FcXRef.h"
#include "table/FcXRefDesc.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Builds small tables by hand, spoils single fields in them and compares what the table utilities
// return with literal results. Three fixtures extend TableTest, which holds the table t. This one
// adds nothing, while DescendTest attaches a face history and FaceVolTest owns a reference list
// and two volumes. Many tests go on from the state their own earlier lines left, so the order of
// calls within a test matters. Refs and Leaves turn the library's lists and trees into vectors
// that can be compared whole.
class TtUtilTest : public TableTest {};

// Copies the list out as face or pre-edge references. A failed read is reported but does not stop
// the loop, and the zeroed r is then stored, so a {0, 0} in a failing comparison may be no real
// entry.
std::vector<JsXRef2> Refs(JsListObj* list) {
  std::vector<JsXRef2> out;
  for (int i = 0; i < JkTtCount(list); ++i) {
    JsXRef2 r{};
    EXPECT_EQ(JkListGet(list, i, &r), 0);
    out.push_back(r);
  }
  return out;
}

// ---- vertices ------------------------------------------------------------------

TEST_F(TtUtilTest, PreEdgesLeavingAVertex) {
  const Lens l = MakeLens(t.get());
  // The lens loop: pre-edge 0 runs edge 0 from vertex 0 to 1, pre-edge 1
  // runs edge 1 (also from 0 to 1) back.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv, 1)->edge_dir = -1;
  const int v0 = l.vtx[0];
  JsListObj* list = nullptr;
  ASSERT_EQ(VtxGetOutPedgs(t.get(), v0, 0, 0, &list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{{l.loop, 0}}));
  JkListDel(&list);
  // Against a reversed face the other pre-edge leaves the vertex.
  At<JsFace>(At<JsShell>(t->tbl_shell, l.shell)->list_face, l.face)->face_dir = -1;
  // With the face turned over the loop is walked backwards: pre-edge 1, which ran from vertex 1 to
  // 0, now runs from 0 to 1 and so leaves v0.
  ASSERT_EQ(VtxGetOutPedgs(t.get(), v0, 1, 0, &list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{{l.loop, 1}}));
  JkListDel(&list);
  // An edge of three uses is refused with maxTwoUses only.
  AppendRef(At<JsEdge>(t->tbl_edge, l.edge[0])->list_img, {l.loop, 0});
  // Pre-edge 0 was the edge's first use, so the two added references bring it to three.
  AppendRef(At<JsEdge>(t->tbl_edge, l.edge[0])->list_img, {l.loop, 0});
  EXPECT_EQ(VtxGetOutPedgs(t.get(), v0, 0, 1, &list), 1);
  JkListDel(&list);
  // Both options are off in the call below, so it is the DELETED mark alone that gets the vertex
  // refused.
  At<JsVertex>(t->tbl_vrtx, v0)->mod = JK_TT_DELETED;
  EXPECT_EQ(VtxGetOutPedgs(t.get(), v0, 0, 0, &list), 1);
  JkListDel(&list);
}

TEST_F(TtUtilTest, VoidVertices) {
  const int bare = AppendVertex(t.get(), {0, 0, 0});
  JkListDel(&At<JsVertex>(t->tbl_vrtx, bare)->edges);  // no edge list
  const int a = AppendVertex(t.get(), {1, 0, 0});
  const int b = AppendVertex(t.get(), {2, 0, 0});
  const int e = AppendEdge(t.get(), a, b, nullptr, true);
  struct Case {
    int vertex;
    int edgeMod;
    int vertexMod;
    int isVoid;
  };
  const Case cases[] = {
      {bare, JK_TT_ADDED, JK_TT_ADDED, 1},   // no edge list
      {a, JK_TT_ADDED, JK_TT_ADDED, 0},      // a live edge
      {a, JK_TT_DELETED, JK_TT_ADDED, 1},    // every edge DELETED
      {a, JK_TT_DELETED, JK_TT_DELETED, 0},  // a DELETED vertex is not void
  };
  // The rows share one edge and its vertex a, so both marks are set anew for each row and no row
  // depends on the one before.
  for (const Case& c : cases) {
    At<JsEdge>(t->tbl_edge, e)->mod = c.edgeMod;
    At<JsVertex>(t->tbl_vrtx, c.vertex)->mod = c.vertexMod;
    // 7 is neither possible answer, so a call that returns 0 without writing its result still
    // fails the comparison.
    int isVoid = 7;
    ASSERT_EQ(JkVtxVoidChk(t.get(), c.vertex, &isVoid), 0);
    EXPECT_EQ(isVoid, c.isVoid);
  }
  int isVoid = 7;
  // Index 50 lies past the three vertices. The call fails, yet it still overwrites the 7 with 0.
  EXPECT_EQ(JkVtxVoidChk(t.get(), 50, &isVoid), 1);
  EXPECT_EQ(isVoid, 0);
}

// ---- boxes -----------------------------------------------------------------------

TEST_F(TtUtilTest, TableBoxes) {
  double box[6] = {7, 7, 7, 7, 7, 7};
  ASSERT_EQ(JkTTGetBndBox(t.get(), box), 0);  // no shape list: untouched
  EXPECT_EQ(box[0], 7.0);
  EXPECT_EQ(box[5], 7.0);
  int s0 = -1, s1 = -1;
  const int sh0 = ShapeShell(t.get(), &s0);
  const int sh1 = ShapeShell(t.get(), &s1);
  const double b0[6] = {0, 1, 0, 1, 0, 1}, b1[6] = {-2, 0, 3, 4, 0, 5};
  for (int k = 0; k < 6; ++k) {
    At<JsShell>(t->tbl_shell, sh0)->box[k] = b0[k];
    At<JsShell>(t->tbl_shell, sh1)->box[k] = b1[k];
  }
  ASSERT_EQ(JkShapGetBndBox(t.get(), s1, box), 0);
  EXPECT_EQ(std::vector<double>(box, box + 6), std::vector<double>(b1, b1 + 6));
  ASSERT_EQ(JkTTGetBndBox(t.get(), box), 0);
  // The union of b0 and b1, taken per axis as low and high: x from min(0, -2) to max(1, 0), y from
  // min(0, 3) to max(1, 4), z from 0 to max(1, 5).
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{-2, 1, 0, 4, 0, 5}));
  At<JsShape>(t->tbl_shape, s0)->mod = JK_TT_DELETED;
  At<JsShape>(t->tbl_shape, s1)->mod = JK_TT_DELETED;
  // Unlike the call without a shape list, this one does write: the union left in box from before
  // is replaced by the empty state.
  ASSERT_EQ(JkTTGetBndBox(t.get(), box), 0);
  EXPECT_EQ(JkBndBoxModified(3, box), 0);  // only DELETED shapes: the empty box
  EXPECT_EQ(JkShapGetBndBox(t.get(), 9, box), 1);
}

// ---- descendants in the face history -----------------------------------------------

class DescendTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkMemAlloc(sizeof(JsFcXRefTable), &t->fc_xref), 0);
    *t->fc_xref = JsFcXRefTable{};
    ASSERT_EQ(JkFcXRefInit(t->fc_xref), 0);
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 5, 5, 0, &list), 0);
  }
  void TearDown() override {
    JkListDel(&list);
    TableTest::TearDown();
  }
  // Records a merge-back entry {face -> other}.
  void MergeBack(JsXRef2 face, JsXRef2 other) {
    // merge_back is a list of lists: slot face.a holds the pointer to an inner list, and slot
    // face.b of that holds the entry. The inner list is made on first use and found again later,
    // so {1, 0} and {1, 1} end up in the same one.
    JsListObj* inner = nullptr;
    if (JkListGet(t->fc_xref->merge_back, face.a, &inner) != 0 || !inner) {
      ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefBack)), 2, 2, 0, &inner), 0);
      ASSERT_EQ(JkListSet(t->fc_xref->merge_back, face.a, &inner), 0);
    }
    const JsFcXRefBack back{face, other};
    ASSERT_EQ(JkListSet(inner, face.b, &back), 0);
  }
  JsListObj* list = nullptr;
};

TEST_F(DescendTest, RootAloneWhenTheIndexHoldsNothing) {
  const JsXRef2 root{0, 3};
  ASSERT_EQ(GetDescendents(t.get(), &root, list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{root}));
}

// The root {0, 1} splits into {0, 4} and {0, 5}, and {0, 4} merges into {0, 9}. Breadth first puts
// both pieces ahead of {0, 9}; depth first would give {0, 9} before {0, 5}.
TEST_F(DescendTest, SplitPiecesAndMergesBreadthFirst) {
  FtrVersion v(1230);
  const JsXRef2 root{0, 1};
  const JsXRef2 pieces[2] = {{0, 4}, {0, 5}};
  ASSERT_EQ(JkFcXRefSplit2(t->fc_xref, &root, 2, pieces), 0);
  MergeBack({0, 4}, {0, 9});
  ASSERT_EQ(GetDescendents(t.get(), &root, list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{{0, 1}, {0, 4}, {0, 5}, {0, 9}}));
  JkListReset(list);
  // The history is unchanged and only the version drops by one. The split is still followed but
  // the merge-back is not, which pins the switch between 1229 and 1230.
  FtrVersion older(1229);
  ASSERT_EQ(GetDescendents(t.get(), &root, list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{{0, 1}, {0, 4}, {0, 5}}));
}

// {1, 0} leads to {1, 1} and back again. A face already in the list is not taken up a second time,
// and that is what ends the walk. The version is above 1230 so that the merge-backs are read at
// all.
TEST_F(DescendTest, ACyclicHistoryEnds) {
  FtrVersion v(2000);
  MergeBack({1, 0}, {1, 1});
  MergeBack({1, 1}, {1, 0});
  const JsXRef2 root{1, 0};
  ASSERT_EQ(GetDescendents(t.get(), &root, list), 0);
  EXPECT_EQ(Refs(list), (std::vector<JsXRef2>{{1, 0}, {1, 1}}));
}

// ---- the cut pre-image reset --------------------------------------------------------

TEST(CutPreImgInit, ResetsToTheEmptyState) {
  // The fields are first given values that differ from their reset state, since a zeroed record
  // would already match many of the checks below.
  JsCutPreImg rec{};
  rec.geom.type = 3;
  rec.geom.sub = 1;
  rec.geom.crv.ncp = 5;
  rec.t_range[1] = 4.0;
  rec.end_uv[1] = {2.0, 3.0};
  rec.face = {3, 4};
  rec.end_isect[0] = rec.end_isect[1] = 6;
  rec.more_isect_cnt[1] = 2;
  rec.more_isect[1][4] = 7;
  rec.on_pedge = 2;
  rec.pedge[1] = {5, 5};
  rec.same_dir = rec.spare_flag1 = rec.spare_flag2 = -1;
  rec.loc = 3;
  rec.cut_edge_indx = 8;
  rec.on_bound = 1;
  rec.join_preimg[0] = rec.join_preimg[1] = 9;
  CutPreImgInit(&rec);
  EXPECT_EQ(rec.join_preimg[0], -1);
  EXPECT_EQ(rec.join_preimg[1], -1);
  EXPECT_EQ(rec.geom.type, 0);
  EXPECT_EQ(rec.geom.sub, 0);
  EXPECT_EQ(rec.geom.crv.ncp, 0);
  // The reset leaves the range, the end parameters and the extra intersection slots as they were.
  // With more_isect_cnt back at 0, the stale 7 lies outside the counted entries.
  EXPECT_EQ(rec.t_range[1], 4.0);
  EXPECT_EQ(rec.end_uv[1].v, 3.0);
  EXPECT_EQ(rec.more_isect[1][4], 7);
  // References go back to -1, not 0, because 0 is a valid index.
  EXPECT_EQ(rec.face, (JsXRef2{-1, -1}));
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(rec.end_isect[k], -1);
    EXPECT_EQ(rec.more_isect_cnt[k], 0);
    EXPECT_EQ(rec.pedge[k], (JsXRef2{-1, -1}));
  }
  EXPECT_EQ(rec.on_pedge, 0);
  EXPECT_EQ(rec.same_dir, 1);
  EXPECT_EQ(rec.spare_flag1, 1);
  EXPECT_EQ(rec.spare_flag2, 1);
  EXPECT_EQ(rec.loc, -1);
  EXPECT_EQ(rec.cut_edge_indx, -1);
  EXPECT_EQ(rec.list_isect, nullptr);
  EXPECT_EQ(rec.on_bound, 0);
  CutPreImgInit(nullptr);
}

// ---- the augmented face table ---------------------------------------------------------

TEST_F(TtUtilTest, AugmentedFaceTableMakesOneCopyAndOneToleranceRecord) {
  const Cube c = MakeCube(t.get());
  JsListObj* tab = nullptr;
  ASSERT_EQ(JkAugFcTabMk(&tab), 0);
  // Counted after the table is made, so growth from here on comes from the tolerance requests
  // alone.
  const long before = JkMemTestLiveBlocks();
  JsTol2 a{}, b{};
  ASSERT_EQ(JkAugFcGetTol(t.get(), c.shell, c.face[1], tab, 1e-6, nullptr, nullptr, 1, &a), 0);
  const long afterFirst = JkMemTestLiveBlocks();
  ASSERT_EQ(JkAugFcGetTol(t.get(), c.shell, c.face[1], tab, 1e-6, nullptr, nullptr, 1, &b), 0);
  EXPECT_GT(afterFirst, before);
  EXPECT_EQ(JkMemTestLiveBlocks(), afterFirst);  // nothing made the second time
  // Both records point to the same surface, so the second request found the first one's copy.
  EXPECT_EQ(a.srf, b.srf);
  ASSERT_NE(a.srf, nullptr);
  EXPECT_EQ(JkAugFcGetTol(t.get(), c.shell, 40, tab, 1e-6, nullptr, nullptr, 1, &b), 1);
  // Freeing also clears the caller's pointer, which is why the repeated call below is harmless and
  // returns 0.
  ASSERT_EQ(JkAugFcTabFree(&tab), 0);
  EXPECT_EQ(tab, nullptr);
  EXPECT_EQ(JkAugFcTabFree(&tab), 0);
}

// ---- the hierarchical bounding volume of faces ---------------------------------------------

// The user words of the leaves in the order they were added.
std::vector<std::pair<int, int>> Leaves(const JsHierBndVol* vol) {
  // The walk uses a stack and meets the leaves in no useful order. The key stands first in each
  // pair, so the sort restores the order of adding. The root itself is not taken as a leaf, so a
  // volume without children gives an empty result; vol must not be null.
  std::vector<std::pair<long, std::pair<int, int>>> got;
  std::vector<const JsHierBndVol*> stack{vol};
  while (!stack.empty()) {
    const JsHierBndVol* n = stack.back();
    stack.pop_back();
    for (const JsHierBndVol* c = n->child; c; c = c->next) {
      if (c->nchild > 0) {
        stack.push_back(c);
      } else {
        got.push_back({static_cast<long>(c->key), {c->user[0], c->user[1]}});
      }
    }
  }
  std::sort(got.begin(), got.end());
  std::vector<std::pair<int, int>> out;
  for (const auto& g : got) out.push_back(g.second);
  return out;
}

class FaceVolTest : public TableTest {
 protected:
  // n faces of one shell, face k with the box [k, k + 1] x [0, 1] x [0, 0].
  void Faces(int n) {
    ShapeShell(t.get(), nullptr);
    for (int k = 0; k < n; ++k) {
      JsFace fc{};
      JkTopTabObjInit(3, 3, &fc);
      fc.shell_indx = 0;
      const double box[6] = {double(k), double(k + 1), 0, 1, 0, 0};
      for (int i = 0; i < 6; ++i) fc.box[i] = box[i];
      ASSERT_EQ(JkTtSet(At<JsShell>(t->tbl_shell, 0)->list_face, k, &fc), 0);
      AppendRef(list, {0, k});
    }
  }
  // Freed here and not in the tests, so a failed ASSERT that leaves a test early does not leak
  // them. Volumes a test never made are still null at this point.
  void TearDown() override {
    JkListDel(&list);
    JkHierBndVolDel(&vol);
    JkHierBndVolDel(&filter);
    TableTest::TearDown();
  }
  JsListObj* list = nullptr;
  JsHierBndVol* vol = nullptr;
  JsHierBndVol* filter = nullptr;
};

TEST_F(FaceVolTest, TenFacesEnterInStridedOrder) {
  Faces(10);
  ASSERT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, nullptr, &vol), 0);
  std::vector<int> order;
  for (const auto& l : Leaves(vol)) order.push_back(l.second);
  // Ten faces are taken with a stride of 4: from 0 come 0, 4, 8, from 1 come 1, 5, 9, from 2 come
  // 2, 6 and from 3 come 3, 7.
  EXPECT_EQ(order, (std::vector<int>{0, 4, 8, 1, 5, 9, 2, 6, 3, 7}));
}

TEST_F(FaceVolTest, EveryLiveFaceByReferenceAndDeletedFacesNever) {
  Faces(3);
  At<JsFace>(At<JsShell>(t->tbl_shell, 0)->list_face, 1)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkFaceHierBndVolMk(t.get(), nullptr, 1, nullptr, &vol), 0);
  EXPECT_EQ(Leaves(vol), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
  // The same pointer receives the next volume, so the first one has to be released before the
  // second call.
  JkHierBndVolDel(&vol);
  ASSERT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, nullptr, &vol), 0);
  EXPECT_EQ(Leaves(vol), (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));
}

TEST_F(FaceVolTest, OneFaceAndTheFilter) {
  Faces(1);
  ASSERT_EQ(JkHierBndVolMk(0, 0, &filter), 0);
  // Lies at 50 to 51 in x and y, far from the face's box of 0 to 1, so the face is left out.
  const JsHierBndItem far{3, {50, 51, 50, 51, 0, 0}, nullptr, {0, 0}};
  ASSERT_EQ(JkHierBndVolAdd(&far, filter), 0);
  ASSERT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, filter, &vol), 0);
  ASSERT_NE(vol, nullptr);
  EXPECT_TRUE(Leaves(vol).empty());  // made but empty
  JkHierBndVolDel(&vol);
  // Overlaps the face from 0.5 to 1 in x and y. The far item stays in the filter, so meeting one
  // of its items is enough for a face to enter.
  const JsHierBndItem near{3, {0.5, 2, 0.5, 2, 0, 0}, nullptr, {0, 0}};
  ASSERT_EQ(JkHierBndVolAdd(&near, filter), 0);
  ASSERT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, filter, &vol), 0);
  EXPECT_EQ(Leaves(vol), (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(FaceVolTest, MissingListOrTable) {
  EXPECT_EQ(JkFaceHierBndVolMk(t.get(), nullptr, 0, nullptr, &vol), 1);
  ASSERT_NE(vol, nullptr);  // the volume is made first
  AppendRef(list, {0, 0});
  EXPECT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, nullptr, &vol), 1);  // no shapes
  JkListReset(list);
  // The table still has no shapes, but an empty list names no face to look up, so the call
  // succeeds.
  EXPECT_EQ(JkFaceHierBndVolMk(t.get(), list, 0, nullptr, &vol), 0);
}

}  // namespace
