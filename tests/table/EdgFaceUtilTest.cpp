// The small edge and loop utilities: an edge by database identifier, the
// blend flags of an edge's faces, an edge's own curve record, a loop's face.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "query/EdgFaceUtil.h"
#include "query/LocGeomCnt.h"

using namespace tttest;

namespace {

class EdgFaceUtil : public TableTest {};

TEST_F(EdgFaceUtil, GetIndxNullOutputAndEmptyTable) {
  EXPECT_EQ(JkEdgGetIndx(t.get(), 5, nullptr), 3);
  int edge = 7;
  EXPECT_EQ(JkEdgGetIndx(t.get(), 5, &edge), 1);
  EXPECT_EQ(edge, -1);
}

// A new edge has no database index entry: it must not hide a later edge
// that carries the identifier.
TEST_F(EdgFaceUtil, GetIndxPassesOverEdgesWithoutEntry) {
  Lens l = MakeLens(t.get());
  const int rec = AppendDbIdx(t.get(), 1, 42);
  ASSERT_EQ(At<JsEdge>(t->tbl_edge, l.edge[0])->db_idx, -1);
  At<JsEdge>(t->tbl_edge, l.edge[1])->db_idx = rec;
  int edge = -1;
  EXPECT_EQ(JkEdgGetIndx(t.get(), 42, &edge), 0);
  EXPECT_EQ(edge, l.edge[1]);
  // The identifier is the object's (db), not the document-list entry.
  EXPECT_EQ(JkEdgGetIndx(t.get(), -1, &edge), 1);
  EXPECT_EQ(edge, -1);
  EXPECT_EQ(JkEdgGetIndx(t.get(), 43, &edge), 1);
  // A DELETED edge is still found.
  At<JsEdge>(t->tbl_edge, l.edge[1])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgGetIndx(t.get(), 42, &edge), 0);
  EXPECT_EQ(edge, l.edge[1]);
  // An entry that cannot be read fails.
  At<JsEdge>(t->tbl_edge, l.edge[0])->db_idx = 9;
  EXPECT_EQ(JkEdgGetIndx(t.get(), 42, &edge), 1);
}

TEST_F(EdgFaceUtil, FlltFlgOfTheFacesOfAnEdge) {
  Cube c = MakeCube(t.get());
  for (int f = 0; f < 6; ++f) At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[f])->ft_indx = 10 + f;
  // Edge 0 runs between the bottom and the face beside it.
  int* flags = nullptr;
  JsXRef2* faces = nullptr;
  int n = -1;
  ASSERT_EQ(JkEdgGtFlltFlg(t.get(), 0, &flags, &faces, &n), 0);
  ASSERT_EQ(n, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(faces[i].a, c.shell);
    EXPECT_EQ(flags[i], 10 + faces[i].b);
  }
  EXPECT_EQ(faces[0].b, c.face[kBottom]);
  JkMemFree(&flags);
  JkMemFree(&faces);
}

TEST_F(EdgFaceUtil, FlltFlgOfAnEdgeWithoutFaces) {
  Lens l = MakeLens(t.get());
  JsListObj* img = At<JsEdge>(t->tbl_edge, l.edge[0])->list_img;
  ASSERT_EQ(JkListDelElem(img, 0, 0), 0);
  struct Case {
    int version, status;
  } cases[] = {{1000, 0}, {2300, 0}, {999, 1}};
  for (const Case& cs : cases) {
    FtrVersion v(cs.version);
    int* flags = reinterpret_cast<int*>(&l);
    JsXRef2* faces = reinterpret_cast<JsXRef2*>(&l);
    int n = -1;
    EXPECT_EQ(JkEdgGtFlltFlg(t.get(), l.edge[0], &flags, &faces, &n), cs.status) << cs.version;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(flags, nullptr);
    EXPECT_EQ(faces, nullptr);
  }
}

TEST_F(EdgFaceUtil, FlltFlgFailureHandsOutNothing) {
  Lens l = MakeLens(t.get());
  // The face's database index record is missing: its blend method cannot be
  // asked.
  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, l.shell)->list_face, l.face);
  fc->ft_indx = -1;
  fc->db_idx = 5;
  int* flags = nullptr;
  JsXRef2* faces = nullptr;
  int n = -1;
  EXPECT_EQ(JkEdgGtFlltFlg(t.get(), l.edge[0], &flags, &faces, &n), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(flags, nullptr);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(JkEdgGtFlltFlg(t.get(), 99, &flags, &faces, &n), 1);
}

TEST_F(EdgFaceUtil, MkGmUniqGivesASharedCurveANewRecord) {
  Cube c = MakeCube(t.get());
  JsEdge* e0 = At<JsEdge>(t->tbl_edge, 0);
  const int shared = e0->geom_idx;
  // Edge 1 uses edge 0's curve record as well.
  JsEdge* e1 = At<JsEdge>(t->tbl_edge, 1);
  const int own1 = e1->geom_idx;
  e1->geom_idx = shared;
  ASSERT_EQ(JkLocGeomCntSet(2, shared, t.get()), 0);
  ASSERT_EQ(JkLocGeomCntSub(1, own1, t.get()), 0);
  const int before = JkTtCount(t->list_geom);
  const JsXRef2 ref{-1, 1};
  EXPECT_EQ(YeTtMkGmUniq(t.get(), &ref), 0);
  EXPECT_EQ(JkLocGeomCntGet(shared, t.get()), 1);
  e1 = At<JsEdge>(t->tbl_edge, 1);
  EXPECT_EQ(e1->geom_idx, before);
  EXPECT_EQ(JkLocGeomCntGet(e1->geom_idx, t.get()), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 0)->geom_idx, shared);
  // An edge on a record of its own keeps it.
  const JsXRef2 ref0{-1, 0};
  EXPECT_EQ(YeTtMkGmUniq(t.get(), &ref0), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, 0)->geom_idx, shared);
  EXPECT_EQ(JkTtCount(t->list_geom), before + 1);
  (void)c;
}

TEST_F(EdgFaceUtil, MkGmUniqOfAnEdgeThatCannotBeRead) {
  const JsXRef2 ref{-1, 3};
  EXPECT_NE(YeTtMkGmUniq(t.get(), &ref), 0);
}

TEST_F(EdgFaceUtil, LoopGetFace) {
  Lens l = MakeLens(t.get());
  JsXRef2 face{};
  JsLoop* lp = nullptr;
  JsFace* fc = nullptr;
  EXPECT_EQ(JkLoopGetFace(t.get(), l.loop, &face, &lp, &fc), 0);
  EXPECT_EQ(face, (JsXRef2{l.shell, l.face}));
  EXPECT_EQ(lp, At<JsLoop>(t->tbl_loop, l.loop));
  EXPECT_EQ(fc, At<JsFace>(At<JsShell>(t->tbl_shell, l.shell)->list_face, l.face));
  EXPECT_EQ(JkLoopGetFace(t.get(), l.loop, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(JkLoopGetFace(t.get(), 9, &face, &lp, &fc), 1);
  EXPECT_EQ(face, (JsXRef2{-1, -1}));
  EXPECT_EQ(lp, nullptr);
  EXPECT_EQ(fc, nullptr);
  // The loop is read but its face is not there.
  At<JsLoop>(t->tbl_loop, l.loop)->face_indx = {l.shell, 5};
  EXPECT_EQ(JkLoopGetFace(t.get(), l.loop, &face, &lp, &fc), 1);
  EXPECT_EQ(face, (JsXRef2{l.shell, 5}));
  EXPECT_NE(lp, nullptr);
  EXPECT_EQ(JkLoopGetFace(t.get(), l.loop, &face, &lp, nullptr), 0);
}

}  // namespace
