/*
 * Pins down the record layer of the topology table: the defaults each kind of record starts with,
 * the state rules and names, and the small getters that later code builds on. Records are either
 * initialised on the stack or taken from a lens table built by the helpers. Getter outputs are
 * mostly preset to junk values, so that a test can tell a cleared output from an untouched one.
 * Tests that change a global or unhook a list put it back before they end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "table/TopTabObjInit.h"
#include "table/TopTable.h"

using tttest::At;
using tttest::Table;

TEST(TopTableRecords, InitialiserGivesEveryKindItsDefaults) {
  JsShape shp{};
  JkTopTabObjInit(JK_TT_SHAPE, JK_TT_ADDED, &shp);
  EXPECT_EQ(shp.db_idx, -1);
  EXPECT_EQ(shp.mod, JK_TT_ADDED);
  EXPECT_EQ(shp.app.kind, 0);
  EXPECT_EQ(shp.attrs, nullptr);
  EXPECT_EQ(shp.shl_indx, -1);

  JsShell shl{};
  JkTopTabObjInit(JK_TT_SHELL, JK_TT_ADDED, &shl);
  // An empty box is stored inside out, low ends 1e20 and high ends -1e20, so that widening it by a
  // first point with min and max gives exactly that point.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shl.box[2 * i], 1e20);
    EXPECT_EQ(shl.box[2 * i + 1], -1e20);
  }
  EXPECT_EQ(shl.open_flag, -1);
  EXPECT_EQ(shl.shl_nxt, -1);
  EXPECT_EQ(shl.shl_in, -1);
  EXPECT_EQ(shl.list_face, nullptr);
  EXPECT_EQ(shl.spare_word, 0);
  EXPECT_EQ(shl.comp_out, -1);
  EXPECT_EQ(shl.layer, -1);
  EXPECT_EQ(shl.spare_idx[0], -1);
  EXPECT_EQ(shl.spare_idx[1], -1);
  EXPECT_EQ(shl.is_blanked, 0);
  EXPECT_EQ(shl.at_custom, 0);

  JsFace fc{};
  // Set before the call because the initialiser does not write this field; the check for 7 below
  // depends on it.
  fc.geom_mod = 7;
  JkTopTabObjInit(JK_TT_FACE, JK_TT_ADDED, &fc);
  EXPECT_EQ(fc.tol, JgTolPoint);
  EXPECT_EQ(fc.solid_side, 1);
  EXPECT_EQ(fc.face_dir, 1);
  EXPECT_EQ(fc.surf, -1);
  EXPECT_EQ(fc.lp_indx, -1);
  EXPECT_EQ(fc.ft_indx, 0);
  EXPECT_EQ(fc.label, nullptr);
  EXPECT_EQ(fc.shell_indx, -1);
  EXPECT_EQ(fc.comp_indx_in, -1);
  EXPECT_EQ(fc.comp_indx_out, -1);
  EXPECT_EQ(fc.attr_flag, 0);
  for (int b : fc.attr_bytes) EXPECT_EQ(b, 0);
  EXPECT_EQ(fc.ftr_word, 0);
  EXPECT_EQ(fc.idx_ftr, 0);
  EXPECT_EQ(fc.imp_attr_idx, -1);
  EXPECT_EQ(fc.tmap, -1);
  EXPECT_EQ(fc.spare_idx, -1);
  EXPECT_EQ(fc.repl_lbl, 0);
  EXPECT_EQ(fc.geom_mod, 7);  // kept as the memory held it
  EXPECT_EQ(fc.box[0], 1e20);

  JsLoop lp{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &lp);
  EXPECT_EQ(lp.face_indx, (JsXRef2{-1, -1}));
  EXPECT_EQ(lp.box[2], 1e20);
  EXPECT_EQ(lp.box[3], -1e20);
  EXPECT_EQ(lp.list_uvcv, nullptr);
  EXPECT_EQ(lp.lp_nxt, -1);
  EXPECT_EQ(lp.lp_in, -1);
  EXPECT_EQ(lp.relabel_seen, 0);

  JsPreEdge pe{};
  JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &pe);
  EXPECT_EQ(pe.exact, 1);
  EXPECT_EQ(pe.edge_dir, 1);
  EXPECT_EQ(pe.interval[0], 1e20);
  EXPECT_EQ(pe.interval[1], -1e20);
  EXPECT_EQ(pe.uvcv, -1);
  EXPECT_EQ(pe.edg_indx, -1);
  EXPECT_EQ(pe.loop_index, -1);
  EXPECT_EQ(pe.next, -1);
  EXPECT_EQ(pe.loop_dir, 1);

  JsEdge e{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &e);
  // Edges and vertices start with the tolerance -1, unlike a face, which takes JgTolPoint.
  EXPECT_EQ(e.tol, -1.0);
  EXPECT_EQ(e.cont, -1);
  EXPECT_EQ(e.exact, 1);
  EXPECT_EQ(e.type, JK_EDG_STD);
  EXPECT_STREQ(JkTtEdgTypeName(e.type), "EDG_STD");
  EXPECT_EQ(e.vertices[0], -1);
  EXPECT_EQ(e.vertices[1], -1);
  EXPECT_EQ(e.interval[0], 1e20);
  EXPECT_EQ(e.interval[1], -1e20);
  EXPECT_EQ(e.geom_idx, -1);
  EXPECT_EQ(e.db_idx2, -1);
  EXPECT_EQ(e.spare_word, -1);
  EXPECT_EQ(e.relabel, 0);
  EXPECT_EQ(e.sorted, 0);
  EXPECT_EQ(e.list_img, nullptr);
  EXPECT_EQ(e.edge_rep, nullptr);

  JsVertex v{};
  JkTopTabObjInit(JK_TT_VERTEX, JK_TT_ADDED, &v);
  EXPECT_EQ(v.pnt.x, -1e20);
  EXPECT_EQ(v.pnt.y, -1e20);
  EXPECT_EQ(v.pnt.z, -1e20);
  EXPECT_EQ(v.tol, -1.0);
  EXPECT_EQ(v.shape_indx, -1);
  EXPECT_EQ(v.edges, nullptr);
}

TEST(TopTableRecords, FaceTakesThePointToleranceOfTheMoment) {
  // The tolerance is global, so it is restored right after the call and before the check. 0.125 is
  // exact in binary, which allows the plain comparison.
  const double saved = JgTolPoint;
  JgTolPoint = 0.125;
  JsFace fc{};
  JkTopTabObjInit(JK_TT_FACE, JK_TT_ADDED, &fc);
  JgTolPoint = saved;
  EXPECT_EQ(fc.tol, 0.125);
}

// Passing state 0 does not give the same result for each kind: pre-edges, edges and vertices come
// out as 1, while shapes, shells, faces and loops keep 0.
TEST(TopTableRecords, StateZeroBecomesModifiedOnlyForKindsSetThroughSetters) {
  struct Case {
    int kind;
    int expected;
  } cases[] = {{JK_TT_SHAPE, 0}, {JK_TT_SHELL, 0}, {JK_TT_FACE, 0},  {JK_TT_LOOP, 0},
               {JK_TT_PEDGE, 1}, {JK_TT_EDGE, 1},  {JK_TT_VERTEX, 1}};
  for (const Case& c : cases) {
    // One zeroed, aligned buffer serves for each kind in turn. The state is then read through
    // JsTtEntBase, which works only while the records share that leading layout.
    alignas(8) unsigned char mem[sizeof(JsEdge) + sizeof(JsFace) + sizeof(JsShell)] = {};
    JkTopTabObjInit(c.kind, JK_TT_UN_MODIFIED, mem);
    EXPECT_EQ(reinterpret_cast<JsTtEntBase*>(mem)->mod, c.expected) << "kind " << c.kind;
  }
}

TEST(TopTableRecords, UnknownKindAndRegionTouchOnlyWhatTheyOwn) {
  JsTtRegion r{};
  // The fill pattern makes sure that the defaults checked below were written by the call and were
  // not zeros left from the declaration.
  std::memset(&r, 0x5a, sizeof(r));
  JkTopTabObjInit(JK_TT_REGION, JK_TT_ADDED, &r);
  EXPECT_EQ(r.db_idx, -1);
  EXPECT_EQ(r.box[1], -1e20);
  EXPECT_EQ(r.list, nullptr);

  JsShape s{};
  s.shl_indx = 9;
  // Kind 8 has no fields of its own to set: the common db_idx still becomes -1, but shl_indx keeps
  // the 9.
  JkTopTabObjInit(8, JK_TT_ADDED, &s);
  EXPECT_EQ(s.db_idx, -1);
  EXPECT_EQ(s.shl_indx, 9);
}

TEST(TopTableRecords, StateNames) {
  EXPECT_STREQ(JkTtModName(0), "UN_MODIFIED");
  EXPECT_STREQ(JkTtModName(1), "MODIFIED");
  EXPECT_STREQ(JkTtModName(2), "DELETED");
  EXPECT_STREQ(JkTtModName(3), "ADDED");
  EXPECT_STREQ(JkTtModName(4), "<Invalid>");
  EXPECT_STREQ(JkTtModName(-1), "<Invalid>");
  EXPECT_STREQ(JkTtEdgTypeName(1), "EDG_SEAM");
  // -1 is a real edge type with a name, whereas the state -1 above is invalid.
  EXPECT_STREQ(JkTtEdgTypeName(-1), "EDG_UNKNOWN");
  EXPECT_STREQ(JkTtEdgTypeName(2), "EDG_DEGEN");
  EXPECT_STREQ(JkTtEdgTypeName(5), "<Invalid>");
}

TEST(TopTableRecords, FaceSetModRulesForGeomMod) {
  JsFace f{};
  f.geom_mod = 0;
  // The setter returns the state it stored. geom_mod follows it: 1 for states 1 and 3, 0 for state
  // 0, and unchanged for state 2.
  EXPECT_EQ(JkFaceSetMod(&f, 1), 1);
  EXPECT_EQ(JkFaceGetGeomMod(&f), 1);
  EXPECT_EQ(JkFaceSetMod(&f, 2), 2);
  EXPECT_EQ(f.geom_mod, 1);  // deleting leaves it
  JkFaceSetMod(&f, 0);
  EXPECT_EQ(f.geom_mod, 0);
  JkFaceSetMod(&f, 3);
  EXPECT_EQ(f.geom_mod, 1);
  EXPECT_EQ(JkFaceGetMod(&f), 3);
}

TEST(TopTableRecords, FaceMarkModKeepsAddedAndSetsGeometryOnRequest) {
  JsFace f{};
  f.mod = JK_TT_ADDED;
  // An added face must not be downgraded to modified, and the argument 0 leaves geom_mod alone.
  JkFaceMarkMod(&f, 0);
  EXPECT_EQ(f.mod, JK_TT_ADDED);
  EXPECT_EQ(f.geom_mod, 0);
  f.mod = JK_TT_UN_MODIFIED;
  JkFaceMarkMod(&f, 1);
  EXPECT_EQ(f.mod, JK_TT_MODIFIED);
  EXPECT_EQ(f.geom_mod, 1);
}

TEST(TopTableRecords, FaceGetFetchesShellAndFaceAndKeepsDeletedFaces) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), l.shell, l.face, &shl, &fc), 0);
  ASSERT_NE(fc, nullptr);
  // The getter does not filter by state, so a caller that wants live faces has to look at mod
  // itself.
  fc->mod = JK_TT_DELETED;
  fc = nullptr;
  EXPECT_EQ(JkFaceGet(t.get(), l.shell, l.face, &shl, &fc), 0);
  EXPECT_EQ(fc->mod, JK_TT_DELETED);
  // A negative face index fetches only the shell.
  fc = reinterpret_cast<JsFace*>(&shl);
  // fc holds a non-null value before the call, so the null found afterwards shows that the output
  // was cleared.
  EXPECT_EQ(JkFaceGet(t.get(), l.shell, -1, &shl, &fc), 0);
  EXPECT_NE(shl, nullptr);
  EXPECT_EQ(fc, nullptr);
  // Either output may be null.
  EXPECT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, nullptr), 0);
}

TEST(TopTableRecords, FaceGetRejectsBadIndicesAndMissingLists) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  // Both outputs start as non-null junk, because a failed lookup must set them to null and not
  // leave them as they were.
  JsShell* shl = reinterpret_cast<JsShell*>(&l);
  JsFace* fc = reinterpret_cast<JsFace*>(&l);
  EXPECT_EQ(JkFaceGet(t.get(), 5, 0, &shl, &fc), 1);
  EXPECT_EQ(shl, nullptr);
  EXPECT_EQ(fc, nullptr);
  EXPECT_EQ(JkFaceGet(t.get(), -1, 0, &shl, &fc), 1);
  EXPECT_EQ(JkFaceGet(t.get(), l.shell, 9, &shl, &fc), 1);
  EXPECT_EQ(fc, nullptr);
  JsShell* rec = At<JsShell>(t->tbl_shell, l.shell);
  JsListObj* faces = rec->list_face;
  // The list pointer is kept and put back below; the record would otherwise lose its faces for
  // good.
  rec->list_face = nullptr;
  EXPECT_EQ(JkFaceGet(t.get(), l.shell, 0, &shl, &fc), 1);
  rec->list_face = faces;
  EXPECT_EQ(JkFaceGet(nullptr, 0, 0, &shl, &fc), 1);
}

TEST(TopTableRecords, PreEdgeEdgeStatuses) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  // -7 is no valid index, so it shows whether a failing call wrote to the output.
  int edge = -7;
  ASSERT_EQ(JkPEdgGetEdg(t.get(), 1, l.loop, &edge), 0);
  EXPECT_EQ(edge, l.edge[1]);
  edge = -7;
  EXPECT_EQ(JkPEdgGetEdg(t.get(), 2, l.loop, &edge), 1);  // bad pre-edge
  EXPECT_EQ(JkPEdgGetEdg(t.get(), 0, 3, &edge), 1);       // bad loop
  // A null output gives the same status as a loop without a pre-edge list, not the plain 1 of a
  // bad index.
  EXPECT_EQ(JkPEdgGetEdg(t.get(), 0, l.loop, nullptr), JK_TT_NO_PEDGE_LIST);
  EXPECT_EQ(edge, -7);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  JsListObj* pes = lp->list_uvcv;
  lp->list_uvcv = nullptr;
  EXPECT_EQ(JkPEdgGetEdg(t.get(), 0, l.loop, &edge), JK_TT_NO_PEDGE_LIST);
  lp->list_uvcv = pes;
  EXPECT_EQ(JkPEdgGetEdg(nullptr, 0, 0, &edge), 1);
}

TEST(TopTableRecords, DbIdxGetAnswersTheObjectIndex) {
  Table t;
  int i = tttest::AppendDbIdx(t.get(), 1, 57);
  int db = -3;
  EXPECT_EQ(JkDbIdxGet(i, t.get(), &db), 0);
  EXPECT_EQ(db, 57);
  db = -3;
  EXPECT_EQ(JkDbIdxGet(-1, t.get(), &db), 1);
  EXPECT_EQ(JkDbIdxGet(i, t.get(), nullptr), 1);
  EXPECT_EQ(JkDbIdxGet(i, nullptr, &db), 1);
  EXPECT_EQ(db, -3);
}

TEST(TopTableRecords, WrongElementSizeGivesTheSizeErrorStatus) {
  Table t;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &t->list_idxs), 0);  // int32 elements
  int v = 0;
  // Element 0 is filled so that the index is in range and the element size is left as the cause of
  // the failure.
  ASSERT_EQ(JkListSet(t->list_idxs, 0, &v), 0);
  // The error count is cleared here so that a count above zero at the end comes from the call
  // under test.
  JkErrTestClear();
  int db = -3;
  EXPECT_EQ(JkDbIdxGet(0, t.get(), &db), JkListSizeError());
  EXPECT_EQ(db, -3);
  EXPECT_GT(JkErrTestCount(), 0);
}
