// The validity pass over shells after sewing, the direction repair of added
// faces, the convexity of a straight edge, and the ends of a list of edges.
#include <algorithm>

#include "TtBuild.h"
#include "query/EdgCnvx.h"
#include "query/EdgesGetVrtxs.h"
#include "sew/ShlChkVld.h"
#include "table/TopoErr.h"

namespace {
using namespace tttest;

JsShell* Shl(JsApplTopTable* tt, int s) { return At<JsShell>(tt->tbl_shell, s); }
JsFace* Fc(JsApplTopTable* tt, int s, int f) { return At<JsFace>(Shl(tt, s)->list_face, f); }

// Two boxes' faces in one shell of a new shape: two parts, not connected.
int TwoPartShell(JsApplTopTable* tt) {
  Builder b(tt);
  const double box[6] = {0, 3, 0, 3, 0, 3};
  const int s = b.Shell(0, box);
  AddBoxFaces(b, s, 0, 1, {0, 1, 2, 3, 4, 5});
  AddBoxFaces(b, s, 2, 3, {0, 1, 2, 3, 4, 5});
  return s;
}

TEST_F(TableTest, ValidityPassChecksOnlyWhatChangedOrIsEmpty) {
  const Cube c = MakeCube(t.get());
  const int parts = TwoPartShell(t.get());
  int empty = -1;
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_UN_MODIFIED, 1, -1, &empty), 0);
  Shl(t.get(), parts)->mod = JK_TT_MODIFIED;
  const int before = JkTtCount(t->tbl_shell);
  ASSERT_EQ(JkShlChkVld(t.get()), 0);
  // The untouched cube stays as it was; the empty shell is deleted; the
  // shell of two parts gives its second part to a new shell.
  EXPECT_EQ(Shl(t.get(), c.shell)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Shl(t.get(), empty)->mod, JK_TT_DELETED);
  ASSERT_EQ(JkTtCount(t->tbl_shell), before + 1);
  int live = 0;
  for (int f = 0; f < JkTtCount(Shl(t.get(), parts)->list_face); ++f)
    live += Fc(t.get(), parts, f)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 6);
  EXPECT_EQ(JkTtCount(Shl(t.get(), before)->list_face), 6);
  EXPECT_EQ(JkShlChkVld(nullptr), 1);
}

TEST_F(TableTest, ListedValidityPassSkipsUnmodifiedShellsByVersion) {
  // An UN_MODIFIED shell of two parts: checked, it gives a part away.
  struct Case {
    int version;
    bool modifiedEdge;
    int newShells;
  } cases[] = {
      {1899, true, 0},
      {1900, false, 0},
      {1900, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    SCOPED_TRACE(k.modifiedEdge);
    Table tab;
    JsApplTopTable* tt = tab.get();
    const int parts = TwoPartShell(tt);
    SetAllMod(tt, JK_TT_UN_MODIFIED);
    if (k.modifiedEdge) At<JsEdge>(tt->tbl_edge, 0)->mod = JK_TT_MODIFIED;
    const int before = JkTtCount(tt->tbl_shell);
    FtrVersion v(k.version);
    JsListObj* list = nullptr;
    AppendInt(list, parts);
    EXPECT_EQ(JkShlChkVldLst(tt, list), 0);
    EXPECT_EQ(JkTtCount(tt->tbl_shell), before + k.newShells);
    JkListDel(&list);
  }
  EXPECT_EQ(JkShlChkVldLst(t.get(), nullptr), 1);
}

TEST_F(TableTest, AddedFacesTakeTheEarlierFacesDirection) {
  const Cube c = MakeCube(t.get());
  // The first face an added one: 1, nothing changed.
  EXPECT_EQ(ShlFixAddedFcDirs(t.get(), c.shell, 0), 1);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(Fc(t.get(), c.shell, f)->mod, JK_TT_UN_MODIFIED);
  // Faces that agree stay as they are.
  ASSERT_EQ(ShlFixAddedFcDirs(t.get(), c.shell, 3), 0);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(Fc(t.get(), c.shell, f)->face_dir, 1) << f;
    EXPECT_EQ(Fc(t.get(), c.shell, f)->mod, JK_TT_UN_MODIFIED) << f;
  }
  // Added faces reversed against the earlier ones are turned back.
  for (int f = 3; f < 6; ++f) Fc(t.get(), c.shell, f)->face_dir = -1;
  ASSERT_EQ(ShlFixAddedFcDirs(t.get(), c.shell, 3), 0);
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(Fc(t.get(), c.shell, f)->face_dir, 1) << f;
    EXPECT_EQ(Fc(t.get(), c.shell, f)->mod, f < 3 ? JK_TT_UN_MODIFIED : JK_TT_MODIFIED) << f;
  }
  // No added face: no edge between the two sets, nothing changed.
  ASSERT_EQ(ShlFixAddedFcDirs(t.get(), c.shell, 6), 0);
  EXPECT_EQ(ShlFixAddedFcDirs(nullptr, c.shell, 3), 1);
}

TEST_F(TableTest, AStraightEdgeOnAPlaneHasNoConvexity) {
  const Cube c = MakeCube(t.get());
  const int e = CommonEdge(t.get(), c.shell, c.face[0], c.face[2]);
  ASSERT_GE(e, 0);
  int cnvx = 9;
  ASSERT_EQ(FlltEdgFcGetCnvx(t.get(), e, c.shell, c.face[0], &cnvx), 0);
  EXPECT_EQ(cnvx, -1);
}

TEST_F(TableTest, EdgesGetVrtxsPassesOverDeletedEdges) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  JsListObj* edges = nullptr;
  for (int e : {0, 4}) AppendInt(edges, e);
  At<JsEdge>(t->tbl_edge, 0)->mod = JK_TT_DELETED;
  JsListObj* list = nullptr;
  ASSERT_EQ(EdgesGetVrtxs(t.get(), edges, &list), 0);
  const JsEdge* e4 = At<JsEdge>(t->tbl_edge, 4);
  EXPECT_EQ(Ints(list), (std::vector<int>{e4->vertices[0], e4->vertices[1]}));
  JkListDel(&list);
  JkListDel(&edges);
}

// A null table reads as no modified edge, logged, for any shell number.
TEST(ShlHasModEdg, ANullTableIsALoggedNo) {
  for (const int shell : {-1, 0, 1}) {
    const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
    EXPECT_EQ(ShlHasModEdg(nullptr, shell), 0) << shell;
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1) << shell;
  }
}

}  // namespace
