// The faces around an edge, open edges and the first live pre-edge of a
// loop.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "table/EdgFaceList.h"

#include <vector>

using namespace tttest;

namespace {

// Builds cube tables, edits or relinks them by hand and checks what the face, shell and loop
// lookups return. The first fixture follows an edge's images to loops and on to faces; the second
// walks a shape's shells through shl_nxt and shl_in. Results come back through output arguments,
// often preset to odd values so that an untouched output shows. Lists and arrays handed out are
// released by the caller with JkListDel or JkMemFree.
class EdgFaceList : public TableTest {};

TEST_F(EdgFaceList, ACubeEdgeHasTwoFacesInImageOrder) {
  Cube c = MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  ASSERT_EQ(JkTtCount(e->list_img), 2);
  const JsXRef2 img0 = *At<JsXRef2>(e->list_img, 0), img1 = *At<JsXRef2>(e->list_img, 1);
  // An image's a is a loop index; that loop's face_indx holds the shell in a and the face in b.
  const JsXRef2 f0 = At<JsLoop>(t->tbl_loop, img0.a)->face_indx, f1 = At<JsLoop>(t->tbl_loop, img1.a)->face_indx;

  JsListObj* faces = nullptr;
  JsListObj* shells = nullptr;
  int n = -1;
  ASSERT_EQ(JkEdgGetFaces(t.get(), 0, &faces, &shells, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(*At<int32_t>(faces, 0), f0.b);
  EXPECT_EQ(*At<int32_t>(faces, 1), f1.b);
  EXPECT_EQ(*At<int32_t>(shells, 0), c.shell);
  EXPECT_EQ(*At<int32_t>(shells, 1), c.shell);
  JkListDel(&faces);
  JkListDel(&shells);

  JsXRef2* arr = nullptr;
  n = -1;
  ASSERT_EQ(JkEdgGetFaces2(t.get(), 0, &arr, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(arr[0], f0);
  EXPECT_EQ(arr[1], f1);
  JkMemFree(&arr);
  EXPECT_EQ(JkEdgIsOpen(t.get(), 0), 0);
}

TEST_F(EdgFaceList, ASeamNamesItsFaceTwice) {
  Cube c = MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // With both images naming one loop, the face must come back twice: duplicates are kept, so n
  // stays 2.
  JsXRef2* img1 = At<JsXRef2>(e->list_img, 1);
  *img1 = *At<JsXRef2>(e->list_img, 0);
  JsXRef2* arr = nullptr;
  int n = 0;
  ASSERT_EQ(JkEdgGetFaces2(t.get(), 0, &arr, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(arr[0], arr[1]);
  EXPECT_EQ(arr[0].a, c.shell);
  JkMemFree(&arr);
}

TEST_F(EdgFaceList, AnEdgeIsOpenWithExactlyOnePreImage) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // Each removal drops one image, so the count goes 2, 1, 0 and the open answer 0, 1, 0.
  EXPECT_EQ(JkListDelElem(e->list_img, 1, 1), 0);
  EXPECT_EQ(JkEdgIsOpen(t.get(), 0), 1);
  EXPECT_EQ(JkListDelElem(e->list_img, 0, 0), 0);
  EXPECT_EQ(JkEdgIsOpen(t.get(), 0), 0);
  EXPECT_EQ(JkEdgIsOpen(t.get(), 999), 0);
  // An emptied image list still counts as success, with n set to 0.
  JsXRef2* arr = nullptr;
  int n = -1;
  EXPECT_EQ(JkEdgGetFaces2(t.get(), 0, &arr, &n), 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(EdgFaceList, AnEdgeWithoutImagesGivesOneAndNoLists) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // Removing the list itself, rather than emptying it, turns the status into 1 and leaves n at its
  // preset -1.
  JkListDel(&e->list_img);
  JsListObj* faces = nullptr;
  JsListObj* shells = nullptr;
  int n = -1;
  EXPECT_EQ(JkEdgGetFaces(t.get(), 0, &faces, &shells, &n), 1);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(shells, nullptr);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(JkEdgGetFaces(t.get(), 999, &faces, &shells, &n), 1);
  JsXRef2* arr = nullptr;
  EXPECT_EQ(JkEdgGetFaces2(t.get(), 0, &arr, &n), 1);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(n, -1);
}

TEST_F(EdgFaceList, TheFirstLivePreEdgeOfALoop) {
  Cube c = MakeCube(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[2]);
  // Marking pre-edge 0 deleted forces the search on to position 1.
  At<JsPreEdge>(lp->list_uvcv, 0)->mod = JK_TT_DELETED;
  JsLoop* gotLoop = nullptr;
  JsPreEdge* gotPe = nullptr;
  int pos = -5;
  ASSERT_EQ(JkLoopGetPEdg(t.get(), c.loop[2], &gotLoop, &pos, &gotPe), 0);
  EXPECT_EQ(gotLoop, lp);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(gotPe, At<JsPreEdge>(lp->list_uvcv, 1));
  EXPECT_EQ(JkLoopGetPEdg(t.get(), c.loop[2], nullptr, nullptr, nullptr), 0);
  // With no live pre-edge left the call fails and resets the outputs of the earlier success: pos
  // goes from 1 to -1 and both pointers to null.
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) At<JsPreEdge>(lp->list_uvcv, i)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetPEdg(t.get(), c.loop[2], &gotLoop, &pos, &gotPe), 1);
  EXPECT_EQ(gotLoop, nullptr);
  EXPECT_EQ(pos, -1);
  EXPECT_EQ(gotPe, nullptr);
  EXPECT_EQ(JkLoopGetPEdg(t.get(), 999, &gotLoop, &pos, &gotPe), 1);
}

}  // namespace

#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "table/ShapeFaceList.h"
#include "table/TopTabLife.h"

namespace {

// Shell that HideOne reports as invisible; -1 matches no shell index. It is a global because the
// hook's signature has no room for it.
int gHidden = -1;
int HideOne(JsApplTopTable*, int shell, int* visible) {
  *visible = shell != gHidden;
  return 0;
}

class ShapeFaceList : public TableTest {
 protected:
  JsShell* Shl(int i) { return At<JsShell>(t->tbl_shell, i); }
  // Shell order of the shape's face list, one entry per shell met.
  std::vector<int> ShellOrder(int shape, int visibleOnly) {
    // If the call fails without setting n, -1 keeps the loop below from running.
    int n = -1;
    JsXRef2* arr = nullptr;
    EXPECT_EQ(JkShapeGetFaces(t.get(), shape, visibleOnly, &n, &arr), 0);
    std::vector<int> order;
    for (int i = 0; i < n; ++i) {
      // Only neighbouring repeats collapse: a cube's six entries become one, while a shell met
      // again later would be listed twice.
      if (order.empty() || order.back() != arr[i].a) order.push_back(arr[i].a);
    }
    JkMemFree(&arr);
    return order;
  }
};

TEST_F(ShapeFaceList, FacesComeSiblingsFirstThenNestedShells) {
  // A (nested C) -> B -> D, each a cube shell, all in A's shape.
  Cube a = MakeCube(t.get());
  Cube b = MakeCube(t.get());
  Cube cc = MakeCube(t.get());
  Cube d = MakeCube(t.get());
  // shl_in leads to a nested shell and shl_nxt to the next sibling; -1 ends a chain.
  Shl(a.shell)->shl_in = cc.shell;
  Shl(a.shell)->shl_nxt = b.shell;
  Shl(b.shell)->shl_nxt = d.shell;
  Shl(cc.shell)->shl_nxt = -1;
  Shl(d.shell)->shl_nxt = -1;
  EXPECT_EQ(ShellOrder(a.shape, 0), (std::vector<int>{a.shell, b.shell, d.shell, cc.shell}));
  int n = 0;
  JsXRef2* arr = nullptr;
  ASSERT_EQ(JkShapeGetFaces(t.get(), a.shape, 0, &n, &arr), 0);
  // Four cubes of six faces each.
  EXPECT_EQ(n, 24);
  JkMemFree(&arr);

  // The top list follows siblings only, so nested C is absent.
  JsListObj* top = nullptr;
  ASSERT_EQ(JkShpGetTopShls(t.get(), a.shape, &top), 0);
  ASSERT_EQ(JkTtCount(top), 3);
  EXPECT_EQ(*At<int32_t>(top, 2), d.shell);
  JkListDel(&top);

  // A deleted sibling ends the chain: D, reachable only through B, disappears too, while nested C
  // stays.
  Shl(b.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(ShellOrder(a.shape, 0), (std::vector<int>{a.shell, cc.shell}));
  ASSERT_EQ(JkShpGetTopShls(t.get(), a.shape, &top), 0);
  ASSERT_EQ(JkTtCount(top), 1);
  EXPECT_EQ(*At<int32_t>(top, 0), a.shell);
  JkListDel(&top);
  // B must be live again, or the visibility checks below could not reach D.
  Shl(b.shell)->mod = JK_TT_UN_MODIFIED;

  // The hook is global, so it is put back before the test ends.
  auto* saved = JkDbInqShellVis;
  JkDbInqShellVis = HideOne;
  gHidden = b.shell;
  // A hidden shell is merely skipped, unlike a deleted one: D behind B is still listed.
  EXPECT_EQ(ShellOrder(a.shape, 1), (std::vector<int>{a.shell, d.shell, cc.shell}));
  EXPECT_EQ(ShellOrder(a.shape, 0), (std::vector<int>{a.shell, b.shell, d.shell, cc.shell}));
  JkDbInqShellVis = saved;

  EXPECT_EQ(JkShpFirstShl(t.get(), a.shape), a.shell);
  EXPECT_EQ(JkShpFirstShl(t.get(), 999), -1);
}

TEST_F(ShapeFaceList, DeletedFacesShapesAndEmptyTablesGiveNothing) {
  int n = -1;
  JsXRef2* arr = nullptr;
  EXPECT_EQ(JkShapeGetFaces(t.get(), 0, 0, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  Cube c = MakeCube(t.get());
  At<JsFace>(Shl(c.shell)->list_face, 1)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkShapeGetFaces(t.get(), c.shape, 0, &n, &arr), 0);
  ASSERT_EQ(n, 5);
  // Deletion does not renumber faces: the entries are 0, 2, 3, 4, 5, so position 1 holds face 2.
  EXPECT_EQ(arr[1].b, 2);
  JkMemFree(&arr);
  At<JsShape>(t->tbl_shape, c.shape)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShapeGetFaces(t.get(), c.shape, 0, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(ShapeFaceList, ACyclicShellTreeFailsWithOne) {
  Cube a = MakeCube(t.get());
  Cube b = MakeCube(t.get());
  // A and B now name each other as next sibling, so a walk without a cycle check would never end.
  Shl(a.shell)->shl_nxt = b.shell;
  Shl(b.shell)->shl_nxt = a.shell;
  int n = -1;
  JsXRef2* arr = nullptr;
  EXPECT_EQ(JkShapeGetFaces(t.get(), a.shape, 0, &n, &arr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  JsListObj* top = nullptr;
  EXPECT_EQ(JkShpGetTopShls(t.get(), a.shape, &top), 1);
  JkListDel(&top);
  // The second cycle closes through nesting: A leads to B as sibling, and B back to A as its inner
  // shell.
  Shl(b.shell)->shl_in = a.shell;
  Shl(b.shell)->shl_nxt = -1;
  EXPECT_EQ(JkShapeGetFaces(t.get(), a.shape, 0, &n, &arr), 1);
  Shl(b.shell)->shl_in = -1;
}

}  // namespace
