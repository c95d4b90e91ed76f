// The normals of the faces along an edge: rows per sample, entries per
// pre-image in list_img order, and the cases that produce nothing.
#include "query/EdgInqNorm.h"

#include "TtBuild.h"
#include "core/JkMem.h"

namespace {

using namespace tttest;

class EdgInqNormTest : public TableTest {
 protected:
  // The edge from (1, 0, 0) to (0, 0, 0): the bottom face's fourth pre-edge
  // (running with it) and the front face's first (running against it).
  int BottomFrontEdge() {
    // The edge is found through the loop rather than by a fixed number, so the tests do not depend
    // on the order in which the cube's edges were made.
    JsLoop* lp = At<JsLoop>(t->tbl_loop, cube.loop[kBottom]);
    return At<JsPreEdge>(lp->list_uvcv, 3)->edg_indx;
  }
  // The normals of all samples lie in one block that rows[0] points to, so that block goes first
  // and the array of row pointers after it. The null check is needed because reading rows[0]
  // through a null array would crash.
  void Free(JsPoint** pts, JsXRef2** faces, JsPoint*** rows) {
    JkMemFree(pts);
    JkMemFree(faces);
    if (*rows) JkMemFree(&(*rows)[0]);
    JkMemFree(rows);
  }
  void ExpectPoint(const JsPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
  }
  // The base class is constructed before this member, so t already exists when the cube is built
  // into it.
  Cube cube = MakeCube(t.get());
};

TEST_F(EdgInqNormTest, SharedEdgeGivesOneNormalPerFacePerSample) {
  const int edge = BottomFrontEdge();
  // The edge runs from x = 1 to x = 0, so the fractions 0, 0.5 and 1 give x = 1, 0.5 and 0.
  const double f[3] = {0.0, 0.5, 1.0};
  JsPoint* pts = nullptr;
  JsXRef2* faces = nullptr;
  JsPoint** rows = nullptr;
  int m = -1;
  ASSERT_EQ(JkEdgInqNorm(t.get(), edge, nullptr, 3, f, &pts, &faces, &m, &rows), 0);
  ASSERT_EQ(m, 2);
  ASSERT_NE(rows, nullptr);
  ExpectPoint(pts[0], 1, 0, 0);
  ExpectPoint(pts[1], 0.5, 0, 0);
  ExpectPoint(pts[2], 0, 0, 0);
  EXPECT_EQ(faces[0].a, cube.shell);
  EXPECT_EQ(faces[0].b, cube.face[kBottom]);
  EXPECT_EQ(faces[1].a, cube.shell);
  EXPECT_EQ(faces[1].b, cube.face[kFront]);
  for (int k = 0; k < 3; ++k) {
    // Column 0 is the bottom face and column 1 the front, the order of list_img. Both are flat, so
    // each row holds the same two normals.
    ExpectPoint(rows[k][0], 0, 0, -1);
    ExpectPoint(rows[k][1], 0, -1, 0);
  }
  Free(&pts, &faces, &rows);
}

TEST_F(EdgInqNormTest, ReversedSenseTurnsTheNormal) {
  const int edge = BottomFrontEdge();
  // A face against its surface hands out surface copies of sense 0.
  At<JsFace>(At<JsShell>(t->tbl_shell, cube.shell)->list_face, cube.face[kBottom])->face_dir = -1;
  // One sample is enough, since the faces are flat. Only the bottom's entry turns, from (0, 0, -1)
  // to (0, 0, 1); the front keeps (0, -1, 0).
  const double f[1] = {0.25};
  JsPoint** rows = nullptr;
  int m = -1;
  // Points and faces are optional outputs: null is passed for both and the normals still come
  // back.
  ASSERT_EQ(JkEdgInqNorm(t.get(), edge, nullptr, 1, f, nullptr, nullptr, &m, &rows), 0);
  ASSERT_EQ(m, 2);
  ExpectPoint(rows[0][0], 0, 0, 1);
  ExpectPoint(rows[0][1], 0, -1, 0);
  JsPoint* pts = nullptr;
  JsXRef2* faces = nullptr;
  Free(&pts, &faces, &rows);
}

TEST_F(EdgInqNormTest, DeletedLoopLeavesItsEntryEmpty) {
  const int edge = BottomFrontEdge();
  At<JsLoop>(t->tbl_loop, cube.loop[kBottom])->mod = JK_TT_DELETED;
  const double f[2] = {0.0, 1.0};
  JsXRef2* faces = nullptr;
  JsPoint** rows = nullptr;
  int m = -1;
  ASSERT_EQ(JkEdgInqNorm(t.get(), edge, nullptr, 2, f, nullptr, &faces, &m, &rows), 0);
  // The count stays 2 with one loop deleted. The dead entry keeps its place with face (-1, -1) and
  // a zero normal, so a column still matches its position in list_img.
  ASSERT_EQ(m, 2);
  EXPECT_EQ(faces[0].a, -1);
  EXPECT_EQ(faces[0].b, -1);
  EXPECT_EQ(faces[1].b, cube.face[kFront]);
  for (int k = 0; k < 2; ++k) {
    ExpectPoint(rows[k][0], 0, 0, 0);
    ExpectPoint(rows[k][1], 0, -1, 0);
  }
  JsPoint* pts = nullptr;
  Free(&pts, &faces, &rows);
}

TEST_F(EdgInqNormTest, CasesThatProduceNothing) {
  const int edge = BottomFrontEdge();
  const double f[1] = {0.5};
  struct Case {
    const char* name;
    int n;
    bool nullF;
    int type;
    int mod;
  };
  const Case cases[] = {
      {"no samples", 0, false, JK_EDG_STD, JK_TT_UN_MODIFIED},
      {"null fractions", 1, true, JK_EDG_STD, JK_TT_UN_MODIFIED},
      {"degenerate", 1, false, JK_EDG_DEGEN, JK_TT_UN_MODIFIED},
      {"deleted", 1, false, JK_EDG_STD, JK_TT_DELETED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    // The cases share one edge record, so its type and mod are saved here and put back at the end
    // of each round.
    const int type = e->type, mod = e->mod;
    e->type = c.type;
    e->mod = c.mod;
    JsPoint* pts = nullptr;
    JsXRef2* faces = nullptr;
    // Rows starts as a non-null address that is never followed, so the null check below shows that
    // the call cleared it.
    JsPoint** rows = reinterpret_cast<JsPoint**>(&pts);
    int m = -1;
    // Having nothing to compute is a success with a count of 0, not an error.
    EXPECT_EQ(JkEdgInqNorm(t.get(), edge, nullptr, c.n, c.nullF ? nullptr : f, &pts, &faces, &m, &rows), 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(rows, nullptr);
    EXPECT_EQ(pts, nullptr);
    EXPECT_EQ(faces, nullptr);
    e->type = type;
    e->mod = mod;
  }
}

TEST_F(EdgInqNormTest, GivenRecordIsUsedInPlaceOfTheTables) {
  const int edge = BottomFrontEdge();
  // Only the copy is degenerate and the table's own record stays standard, so a count of 0 can
  // come only from the record passed in.
  JsEdge copy = *At<JsEdge>(t->tbl_edge, edge);
  copy.type = JK_EDG_DEGEN;
  const double f[1] = {0.5};
  JsPoint** rows = nullptr;
  int m = -1;
  EXPECT_EQ(JkEdgInqNorm(t.get(), edge, &copy, 1, f, nullptr, nullptr, &m, &rows), 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(rows, nullptr);
}

TEST_F(EdgInqNormTest, BadArgumentsFail) {
  const double f[1] = {0.5};
  JsPoint** rows = nullptr;
  int m = -1;
  EXPECT_EQ(JkEdgInqNorm(nullptr, 0, nullptr, 1, f, nullptr, nullptr, &m, &rows), 1);
  EXPECT_EQ(JkEdgInqNorm(t.get(), 0, nullptr, 1, f, nullptr, nullptr, nullptr, &rows), 1);
  // An edge number past the end of the table fails too, and leaves rows null and the count 0.
  EXPECT_NE(JkEdgInqNorm(t.get(), 9999, nullptr, 1, f, nullptr, nullptr, &m, &rows), 0);
  EXPECT_EQ(rows, nullptr);
  EXPECT_EQ(m, 0);
}

}  // namespace
