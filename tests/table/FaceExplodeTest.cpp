// The face explode and the operations it is made of: the face move between
// shells, the face's own surface record, the face's vertices and the edge
// curve rebuild.
#include <gtest/gtest.h>

#include <set>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "edit/EdgRebuild.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "query/EntLists.h"
#include "query/LocGeomCnt.h"
#include "sew/FaceExplode.h"
#include "sew/FaceMoveShell.h"
#include "table/TtAttr.h"
#include "table/TtEntLists.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

class FaceExplode : public TableTest {};

JsShell* Shl(JsApplTopTable* tt, int s) { return At<JsShell>(tt->tbl_shell, s); }
JsFace* FaceAt(JsApplTopTable* tt, int s, int f) { return At<JsFace>(Shl(tt, s)->list_face, f); }

// The edges of the face {shell, face}.
std::vector<int> FaceEdges(JsApplTopTable* tt, int shell, int face) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkFaceGetEdges(tt, shell, face, &list), 0);
  std::vector<int> out = Ints(list);
  JkListDel(&list);
  return out;
}

std::vector<int> FaceVtxs(JsApplTopTable* tt, int shell, int face) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkFaceGetVtxs(tt, face, shell, &list), 0);
  std::vector<int> out = Ints(list);
  JkListDel(&list);
  return out;
}

int LiveFaces(JsApplTopTable* tt, int shell) {
  int n = 0;
  for (int f = 0; f < JkTtCount(Shl(tt, shell)->list_face); ++f) n += FaceAt(tt, shell, f)->mod != JK_TT_DELETED;
  return n;
}

TEST_F(FaceExplode, CubeFaceGetsAShellEdgesAndVerticesOfItsOwn) {
  Cube c = MakeCube(t.get());
  const int edges = JkTtCount(t->tbl_edge), vtxs = JkTtCount(t->tbl_vrtx);
  const std::vector<int> oldEdges = FaceEdges(t.get(), c.shell, c.face[kTop]);
  int ns = 9;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 1, 0, &ns), 0);
  EXPECT_EQ(ns, JkTtCount(t->tbl_shell) - 1);
  EXPECT_EQ(Shl(t.get(), c.shell)->shl_nxt, ns);
  EXPECT_EQ(Shl(t.get(), ns)->shl_nxt, -1);
  EXPECT_EQ(Shl(t.get(), ns)->open_flag, 1);
  EXPECT_EQ(Shl(t.get(), ns)->mod, JK_TT_ADDED);
  EXPECT_EQ(Shl(t.get(), c.shell)->open_flag, 1);
  EXPECT_EQ(Shl(t.get(), c.shell)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(LiveFaces(t.get(), c.shell), 5);
  ASSERT_EQ(JkTtCount(Shl(t.get(), ns)->list_face), 1);
  // Four edges and four vertices of its own, each edge with one pre-image.
  const std::vector<int> newEdges = FaceEdges(t.get(), ns, 0);
  ASSERT_EQ(newEdges.size(), 4u);
  for (int e : newEdges) {
    EXPECT_GE(e, edges) << e;
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_EQ(rec->mod, JK_TT_ADDED);
    EXPECT_EQ(JkTtCount(rec->list_img), 1);
    for (int v : rec->vertices) EXPECT_GE(v, vtxs) << e;
    EXPECT_EQ(JkLocGeomCntGet(rec->geom_idx, t.get()), 1);
  }
  const std::vector<int> newVtxs = FaceVtxs(t.get(), ns, 0);
  ASSERT_EQ(newVtxs.size(), 4u);
  for (int v : newVtxs) {
    JsVertex* rec = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_GE(v, vtxs);
    EXPECT_EQ(rec->db_idx, -1);
    EXPECT_EQ(rec->mod, JK_TT_ADDED);
    EXPECT_EQ(JkTtCount(rec->edges), 2);
  }
  // The old boundary edges keep the neighbour's pre-edge only; the old
  // vertices keep the neighbours' edges.
  for (int e : oldEdges) {
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_NE(rec->mod, JK_TT_DELETED);
    EXPECT_EQ(JkTtCount(rec->list_img), 1) << e;
    for (int v : rec->vertices) {
      JsVertex* vr = At<JsVertex>(t->tbl_vrtx, v);
      EXPECT_NE(vr->mod, JK_TT_DELETED);
      EXPECT_EQ(JkTtCount(vr->edges), 3) << v;
    }
  }
  // The moved face's loop names its new place.
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.loop[kTop])->face_indx, (JsXRef2{ns, 0}));
}

TEST_F(FaceExplode, LoneFaceGetsNoEdgeCopiesAndItsOldVerticesGo) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  const int rec = AppendDbIdx(t.get(), 1, 5);
  At<JsVertex>(t->tbl_vrtx, 0)->db_idx = rec;
  const int edges = JkTtCount(t->tbl_edge);
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), shell, face, 0, 0, &ns), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  const std::vector<int> e = FaceEdges(t.get(), ns, 0);
  EXPECT_EQ(e, (std::vector<int>{0, 1, 2, 3}));
  for (int v = 0; v < 4; ++v) {
    JsVertex* old = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_EQ(old->mod, JK_TT_DELETED) << v;
    EXPECT_EQ(old->db_idx, -1);
    EXPECT_EQ(JkTtCount(old->edges), 0);
  }
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, rec)->cnt, 0);
  EXPECT_EQ(FaceVtxs(t.get(), ns, 0), (std::vector<int>{4, 5, 6, 7}));
  // The old shell, left without faces, is gone from the table and its tree.
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shell)->mod, JK_TT_DELETED);
  ASSERT_GE(b.shape, 0);
  EXPECT_NE(At<JsShape>(t->tbl_shape, b.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->shl_indx, ns);
  EXPECT_NE(At<JsShell>(t->tbl_shell, ns)->mod, JK_TT_DELETED);
}

// The copy of a vertex does not take the old one's attribute ring along:
// both rings are freed once when the table goes.
TEST_F(FaceExplode, VertexCopyHasNoAttributeRing) {
  Cube c = MakeCube(t.get());
  const int v = At<JsEdge>(t->tbl_edge, FaceEdges(t.get(), c.shell, c.face[kTop])[0])->vertices[0];
  ASSERT_EQ(TtBaseAddAttr(At<JsVertex>(t->tbl_vrtx, v), JkTtAttr(3, 1, 1)), 0);
  At<JsVertex>(t->tbl_vrtx, v)->app = {4, nullptr};
  const int vtxs = JkTtCount(t->tbl_vrtx);
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 0);
  for (int i = vtxs; i < JkTtCount(t->tbl_vrtx); ++i) {
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, i)->attrs, nullptr) << i;
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, i)->app.kind, 0) << i;
  }
  EXPECT_NE(At<JsVertex>(t->tbl_vrtx, v)->attrs, nullptr);
}

// Below feature version 1900 the copies are found by position.
TEST_F(FaceExplode, OlderDocumentsRepointByPosition) {
  FtrVersion ver(1800);
  Cube c = MakeCube(t.get());
  const int vtxs = JkTtCount(t->tbl_vrtx);
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 0);
  for (int e : FaceEdges(t.get(), ns, 0)) {
    for (int v : At<JsEdge>(t->tbl_edge, e)->vertices) EXPECT_GE(v, vtxs) << e;
  }
  for (int v : FaceVtxs(t.get(), ns, 0)) EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, v)->edges), 2) << v;
}

// A loop reached from the face's loop tree only past a DELETED loop keeps
// the face it names, so the first edge's pre-images all move and the edge
// empties; the face's later edges are still split.
TEST_F(FaceExplode, GoesOnPastAnEmptiedEdge) {
  Cube c = MakeCube(t.get());
  const std::vector<int> top = FaceEdges(t.get(), c.shell, c.face[kTop]);
  // The edge between the top and the front face.
  int shared = -1;
  for (int e : top) {
    for (int f : FaceEdges(t.get(), c.shell, c.face[kFront])) shared = e == f ? e : shared;
  }
  ASSERT_GE(shared, 0);
  JsLoop dead{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_DELETED, &dead);
  dead.lp_nxt = c.loop[kFront];
  const int d = Append<JsLoop>(t->tbl_loop, JK_TT_LOOP, &dead);
  At<JsLoop>(t->tbl_loop, d)->mod = JK_TT_DELETED;
  At<JsLoop>(t->tbl_loop, c.loop[kTop])->lp_in = d;
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod, JK_TT_DELETED);
  // The top's edges with the back, left and right faces were split too.
  for (int e : top) {
    if (e == shared) continue;
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_NE(rec->mod, JK_TT_DELETED) << e;
    EXPECT_EQ(JkTtCount(rec->list_img), 1) << e;
  }
}

// With the curve rebuild the copy and the old edge get curves made from
// their pre-edges, each running from its start vertex to its end vertex.
TEST_F(FaceExplode, RebuiltCurvesFollowTheirVertices) {
  Cube c = MakeCube(t.get());
  const std::vector<int> oldEdges = FaceEdges(t.get(), c.shell, c.face[kTop]);
  const int geoms = JkTtCount(t->list_geom);
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 1, &ns), 0);
  std::vector<int> all = FaceEdges(t.get(), ns, 0);
  all.insert(all.end(), oldEdges.begin(), oldEdges.end());
  for (int e : all) {
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_GE(rec->geom_idx, geoms) << e;
    JsNurbCurv* crv = nullptr;
    const JsXRef2 ref{-1, e};
    ASSERT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv)), 0);
    JsEvalCurv a{}, b{};
    ASSERT_EQ(JkCrvEvalGeom(crv, rec->interval[0], 0, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalGeom(crv, rec->interval[1], 0, 0, &b), 0);
    JkCrvFree(&crv);
    const JsPoint p0 = At<JsVertex>(t->tbl_vrtx, rec->vertices[0])->pnt;
    const JsPoint p1 = At<JsVertex>(t->tbl_vrtx, rec->vertices[1])->pnt;
    EXPECT_NEAR(a.pnt.x, p0.x, 1e-9) << e;
    EXPECT_NEAR(a.pnt.y, p0.y, 1e-9) << e;
    EXPECT_NEAR(a.pnt.z, p0.z, 1e-9) << e;
    EXPECT_NEAR(b.pnt.x, p1.x, 1e-9) << e;
    EXPECT_NEAR(b.pnt.y, p1.y, 1e-9) << e;
    EXPECT_NEAR(b.pnt.z, p1.z, 1e-9) << e;
  }
}

// An edge whose vertices were exchanged (its pre-edges' directions with
// them) while its curve still runs the old way: from 2110 the rebuilt curve
// is turned to the vertices; older documents keep the first pre-edge's run
// and exchange the vertices back, every pre-edge measured again.
TEST_F(FaceExplode, EdgRebuildCrvOfAnEdgeTurnedAgainstItsCurve) {
  struct Case {
    int version;
    bool back;
  } cases[] = {{2110, false}, {2100, true}};
  for (const Case& cs : cases) {
    Table tt;
    FtrVersion v(cs.version);
    MakeCube(tt.get());
    JsEdge* e = At<JsEdge>(tt->tbl_edge, 0);
    const int v0 = e->vertices[0], v1 = e->vertices[1];
    std::vector<int> dirs;
    for (int i = 0; i < 2; ++i) {
      JsXRef2 img{};
      ASSERT_EQ(JkListGet(e->list_img, i, &img), 0);
      JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, img.a)->list_uvcv, img.b);
      dirs.push_back(pe->edge_dir);
      pe->edge_dir = -pe->edge_dir;
    }
    std::swap(e->vertices[0], e->vertices[1]);
    ASSERT_EQ(JkEdgRebuildCrv(tt.get(), 0), 0) << cs.version;
    e = At<JsEdge>(tt->tbl_edge, 0);
    EXPECT_EQ(e->vertices[0], cs.back ? v0 : v1) << cs.version;
    EXPECT_EQ(e->vertices[1], cs.back ? v1 : v0) << cs.version;
    for (int i = 0; i < 2; ++i) {
      JsXRef2 img{};
      ASSERT_EQ(JkListGet(e->list_img, i, &img), 0);
      JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, img.a)->list_uvcv, img.b);
      EXPECT_EQ(pe->edge_dir, cs.back ? dirs[i] : -dirs[i]) << cs.version << " " << i;
    }
  }
}

TEST_F(FaceExplode, SharedSurfaceRecordIsUnsharedFirst) {
  Cube c = MakeCube(t.get());
  JsFace* top = FaceAt(t.get(), c.shell, c.face[kTop]);
  const int own = top->surf;
  top->surf = c.surf[kBottom];
  ASSERT_EQ(JkLocGeomCntSet(2, c.surf[kBottom], t.get()), 0);
  ASSERT_EQ(JkLocGeomCntSet(0, own, t.get()), 0);
  int ns = -1;
  ASSERT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 0);
  EXPECT_NE(FaceAt(t.get(), ns, 0)->surf, c.surf[kBottom]);
  EXPECT_EQ(JkLocGeomCntGet(c.surf[kBottom], t.get()), 1);
}

TEST_F(FaceExplode, BadArgumentsAndDeletedFace) {
  Cube c = MakeCube(t.get());
  EXPECT_EQ(JkFaceExplode(t.get(), c.shell, 0, 0, 0, nullptr), 1);
  const int shells = JkTtCount(t->tbl_shell);
  int ns = 5;
  for (int face : {17, -1}) {
    ns = 5;
    EXPECT_NE(JkFaceExplode(t.get(), c.shell, face, 0, 0, &ns), 0) << face;
    EXPECT_EQ(ns, -1) << face;
    EXPECT_EQ(JkTtCount(t->tbl_shell), shells) << face;
  }
  FaceAt(t.get(), c.shell, c.face[kTop])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 1);
  EXPECT_EQ(ns, -1);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
}

TEST_F(FaceExplode, FaceMoveShellHandsOverWhatTheFaceOwns) {
  Cube c = MakeCube(t.get());
  int dest = -1;
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 2, -1, &dest), 0);
  JsFace* fc = FaceAt(t.get(), c.shell, c.face[kTop]);
  int32_t* label = fc->label;
  ASSERT_EQ(TtBaseAddAttr(fc, JkTtAttr(3, 1, 1)), 0);
  const int surf = fc->surf;
  const JsXRef2 ref{c.shell, c.face[kTop]};
  int moved = 7;
  ASSERT_EQ(JkFaceMoveShell(t.get(), &ref, dest, &moved), 0);
  EXPECT_EQ(moved, 0);
  JsFace* now = FaceAt(t.get(), dest, 0);
  EXPECT_EQ(now->shell_indx, dest);
  EXPECT_EQ(now->label, label);
  EXPECT_NE(now->attrs, nullptr);
  EXPECT_EQ(now->surf, surf);
  EXPECT_EQ(now->lp_indx, c.loop[kTop]);
  JsFace* old = FaceAt(t.get(), c.shell, c.face[kTop]);
  EXPECT_EQ(old->mod, JK_TT_DELETED);
  EXPECT_EQ(old->label, nullptr);
  EXPECT_EQ(old->attrs, nullptr);
  EXPECT_EQ(old->surf, -1);
  EXPECT_EQ(old->lp_indx, -1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.loop[kTop])->face_indx, (JsXRef2{dest, 0}));
  // A DELETED face does not move.
  EXPECT_EQ(JkFaceMoveShell(t.get(), &ref, dest, &moved), 0);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(JkTtCount(Shl(t.get(), dest)->list_face), 1);
  // Within one shell the record moves to the end of the list.
  const JsXRef2 bottom{c.shell, c.face[kBottom]};
  ASSERT_EQ(JkFaceMoveShell(t.get(), &bottom, c.shell, &moved), 0);
  EXPECT_EQ(moved, 6);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.loop[kBottom])->face_indx, (JsXRef2{c.shell, 6}));
}

TEST_F(FaceExplode, FaceUnshareSrf) {
  Cube c = MakeCube(t.get());
  const JsXRef2 ref{c.shell, c.face[kTop]};
  int geom = 5;
  EXPECT_EQ(JkFaceUnshareSrf(t.get(), &ref, &geom), 0);
  EXPECT_EQ(geom, -1);
  ASSERT_EQ(JkLocGeomCntSet(3, c.surf[kTop], t.get()), 0);
  const int n = JkTtCount(t->list_geom);
  EXPECT_EQ(JkFaceUnshareSrf(t.get(), &ref, &geom), 0);
  EXPECT_EQ(geom, n);
  EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[kTop])->surf, n);
  EXPECT_EQ(FaceAt(t.get(), c.shell, c.face[kTop])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkLocGeomCntGet(c.surf[kTop], t.get()), 2);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, n)->db_idx, -1);
}

TEST_F(FaceExplode, FaceGetVtxsEmptiesAGivenList) {
  Cube c = MakeCube(t.get());
  JsListObj* list = nullptr;
  AppendInt(list, 99);
  ASSERT_EQ(JkFaceGetVtxs(t.get(), c.face[kTop], c.shell, &list), 0);
  EXPECT_EQ(list->kind, 2);
  const std::vector<int> v = Ints(list);
  EXPECT_EQ(v.size(), 4u);
  EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  EXPECT_EQ(std::set<int>(v.begin(), v.end()).count(99), 0u);
  JkListDel(&list);
  EXPECT_EQ(JkFaceGetVtxs(t.get(), 0, 7, &list), 1);
  JkListDel(&list);
}

TEST_F(FaceExplode, EdgRebuildCrvFromTheFirstPreEdge) {
  Cube c = MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  const int oldGeom = e->geom_idx;
  EXPECT_EQ(JkEdgRebuildCrv(t.get(), 0), 0);
  e = At<JsEdge>(t->tbl_edge, 0);
  EXPECT_NE(e->geom_idx, oldGeom);
  // The new curve runs from the edge's start vertex to its end vertex.
  JsNurbCurv* crv = nullptr;
  const JsXRef2 ref{-1, 0};
  ASSERT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&crv)), 0);
  JsEvalCurv a{}, b{};
  ASSERT_EQ(JkCrvEvalGeom(crv, crv->kv.t0, 0, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalGeom(crv, crv->kv.t1, 0, 0, &b), 0);
  JkCrvFree(&crv);
  const JsPoint p0 = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt,
                p1 = At<JsVertex>(t->tbl_vrtx, e->vertices[1])->pnt;
  EXPECT_NEAR(a.pnt.x, p0.x, 1e-9);
  EXPECT_NEAR(a.pnt.y, p0.y, 1e-9);
  EXPECT_NEAR(a.pnt.z, p0.z, 1e-9);
  EXPECT_NEAR(b.pnt.x, p1.x, 1e-9);
  EXPECT_NEAR(b.pnt.y, p1.y, 1e-9);
  EXPECT_NEAR(b.pnt.z, p1.z, 1e-9);
  // Nothing for a DELETED edge or a negative index.
  EXPECT_EQ(JkEdgRebuildCrv(t.get(), -1), 0);
  At<JsEdge>(t->tbl_edge, 2)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgRebuildCrv(t.get(), 2), 0);
  (void)c;
}

}  // namespace

namespace {

// The walk to the old shell's last sibling is bounded: a chain that leads
// round in a circle not through the old shell ends with 1.
TEST_F(FaceExplode, CyclicSiblingChainEndsTheLink) {
  Cube c = MakeCube(t.get());
  int a = -1, b = -1;
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 1, c.shape, &a), 0);
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 1, c.shape, &b), 0);
  ASSERT_EQ(Shl(t.get(), c.shell)->shl_nxt, a);
  Shl(t.get(), b)->shl_nxt = a;
  int ns = -1;
  EXPECT_EQ(JkFaceExplode(t.get(), c.shell, c.face[kTop], 0, 0, &ns), 1);
  EXPECT_EQ(ns, -1);
}

}  // namespace
