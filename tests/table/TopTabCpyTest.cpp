// The table copies: the deep copy that keeps every record in place, the
// rebuilding copy and the shell copy through the shell layer's copies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "table/FcXRef.h"
#include "table/SimpleLbl.h"
#include "table/TopTabCpy.h"
#include "table/TtAttr.h"

using namespace tttest;

namespace {

JsShell* ShellOf(JsApplTopTable* tt, int s) { return At<JsShell>(tt->tbl_shell, s); }
JsFace* FaceOf(JsApplTopTable* tt, int s, int f) { return At<JsFace>(ShellOf(tt, s)->list_face, f); }

// Reads the records out by value, so two lists compare by content and order and not by the address
// of their storage.
std::vector<JsXRef2> Refs(JsListObj* list) {
  std::vector<JsXRef2> out;
  for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
  return out;
}

// A missing list answers -1 and an existing empty one 0, so a test that expects 0 also proves that
// the list was made.
int CountKeys(JsListObj* outer) { return outer ? outer->count : -1; }

class TopTabCpyTest : public TableTest {
 protected:
  // Each test gets its own cube in t. The indices kept in c are what the tests use to find its
  // shape, shell, loops and surfaces again, in t and, after a deep copy, at the same places in the
  // destination.
  void SetUp() override { c = MakeCube(t.get()); }
  Cube c;
};

// The records are only marked through mod and not taken out of their lists, so they still hold
// their index. A copy that skipped them would shift the later records and break the indices stored
// in loops, edges and faces.
TEST_F(TopTabCpyTest, DeepCopyKeepsEveryRecordInPlace) {
  // A deleted face, loop, edge, vertex and geometry record among live ones.
  FaceOf(t.get(), c.shell, 2)->mod = JK_TT_DELETED;
  At<JsLoop>(t->tbl_loop, c.loop[2])->mod = JK_TT_DELETED;
  At<JsEdge>(t->tbl_edge, 3)->mod = JK_TT_DELETED;
  At<JsVertex>(t->tbl_vrtx, 4)->mod = JK_TT_DELETED;
  At<JsLocGeomDat>(t->list_geom, c.surf[2])->mod = JK_TT_DELETED;
  Table d;
  ASSERT_EQ(JkTopTabCpy(t.get(), d.get()), 0);
  // The counts are asserted, not just expected, because the loops below read the destination with
  // indices that run over the source's lists.
  ASSERT_EQ(JkTtCount(d->tbl_shell), JkTtCount(t->tbl_shell));
  ASSERT_EQ(JkTtCount(d->tbl_loop), JkTtCount(t->tbl_loop));
  ASSERT_EQ(JkTtCount(d->tbl_edge), JkTtCount(t->tbl_edge));
  ASSERT_EQ(JkTtCount(d->tbl_vrtx), JkTtCount(t->tbl_vrtx));
  ASSERT_EQ(JkTtCount(d->list_geom), JkTtCount(t->list_geom));
  ASSERT_EQ(JkTtCount(d->tbl_shape), JkTtCount(t->tbl_shape));
  EXPECT_EQ(At<JsShape>(d->tbl_shape, c.shape)->shl_indx, c.shell);
  // Faces: labels duplicated word for word, none for the deleted face.
  ASSERT_EQ(JkTtCount(ShellOf(d.get(), c.shell)->list_face), 6);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    JsFace* from = FaceOf(t.get(), c.shell, f);
    JsFace* to = FaceOf(d.get(), c.shell, f);
    EXPECT_EQ(to->lp_indx, from->lp_indx);
    EXPECT_EQ(to->surf, from->surf);
    EXPECT_EQ(to->mod, from->mod);
    if (f == 2) {
      EXPECT_EQ(to->label, nullptr);
      continue;
    }
    ASSERT_NE(to->label, nullptr);
    EXPECT_NE(to->label, from->label);
    // A label is compared as four 32-bit words. With the pointer check above, this shows that each
    // table has a block of its own with the same content.
    EXPECT_EQ(std::vector<int32_t>(to->label, to->label + 4), std::vector<int32_t>(from->label, from->label + 4));
  }
  // Loops: own pre-edge lists, none for the deleted loop.
  for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) {
    JsLoop* from = At<JsLoop>(t->tbl_loop, l);
    JsLoop* to = At<JsLoop>(d->tbl_loop, l);
    EXPECT_EQ(to->face_indx, from->face_indx);
    if (l == c.loop[2]) {
      EXPECT_EQ(to->list_uvcv, nullptr);
      continue;
    }
    ASSERT_NE(to->list_uvcv, nullptr);
    EXPECT_NE(to->list_uvcv, from->list_uvcv);
    ASSERT_EQ(to->list_uvcv->count, 4);
    // The edge index can be compared as a plain number because edges keep their positions: entry n
    // of one table's edge list answers to entry n of the other's.
    EXPECT_EQ(At<JsPreEdge>(to->list_uvcv, 1)->edg_indx, At<JsPreEdge>(from->list_uvcv, 1)->edg_indx);
  }
  // Edges and vertices: their lists copied, none when deleted.
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    JsEdge* to = At<JsEdge>(d->tbl_edge, e);
    if (e == 3) {
      EXPECT_EQ(to->list_img, nullptr);
      continue;
    }
    EXPECT_NE(to->list_img, At<JsEdge>(t->tbl_edge, e)->list_img);
    EXPECT_EQ(Refs(to->list_img), Refs(At<JsEdge>(t->tbl_edge, e)->list_img));
    EXPECT_EQ(to->edge_rep, nullptr);
  }
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) {
    JsVertex* to = At<JsVertex>(d->tbl_vrtx, v);
    if (v == 4) {
      EXPECT_EQ(to->edges, nullptr);
      continue;
    }
    EXPECT_EQ(Ints(to->edges), Ints(At<JsVertex>(t->tbl_vrtx, v)->edges));
  }
  // Geometry: own copies, none for the deleted record; use counts kept.
  for (int g = 0; g < JkTtCount(t->list_geom); ++g) {
    JsLocGeomDat* from = At<JsLocGeomDat>(t->list_geom, g);
    JsLocGeomDat* to = At<JsLocGeomDat>(d->list_geom, g);
    // The count and the kind are checked before the deleted record is singled out, so they must
    // carry over for it too; only its geometry pointer is null in the copy.
    EXPECT_EQ(to->cnt, from->cnt);
    EXPECT_EQ(to->geom_ent.kind, from->geom_ent.kind);
    if (g == c.surf[2]) {
      EXPECT_EQ(to->geom_ent.blk, nullptr);
      continue;
    }
    ASSERT_NE(to->geom_ent.blk, nullptr);
    EXPECT_NE(to->geom_ent.blk, from->geom_ent.blk);
  }
  // Each curve is reached through its own table, from edge 0 by geom_idx into that table's
  // geometry list, so this also checks that the copied index leads to the right record.
  const JsNurbCurv* e0 = At<JsLocGeomDat>(d->list_geom, At<JsEdge>(d->tbl_edge, 0)->geom_idx)->geom_ent.crv;
  const JsNurbCurv* s0 = At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, 0)->geom_idx)->geom_ent.crv;
  ASSERT_EQ(e0->ncp, s0->ncp);
  EXPECT_NE(e0->cps, s0->cps);
  // The control points lie in one array of ncp * stride doubles, so the whole array is compared,
  // whatever the stride is.
  EXPECT_EQ(std::vector<double>(e0->cps, e0->cps + e0->ncp * e0->stride),
            std::vector<double>(s0->cps, s0->cps + s0->ncp * s0->stride));
}

TEST_F(TopTabCpyTest, DeepCopyStartsWithAnEmptyHistory) {
  JsFcXRefTable* x = t->fc_xref;
  ASSERT_NE(x, nullptr);
  JsListObj* inner = nullptr;
  ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefBack)), 10, 10, 0, &inner), 0);
  // The list receives the address of the pointer, so the entry it stores is the inner list's
  // pointer. The test fills the inner list afterwards through the same pointer and does not delete
  // it itself.
  ASSERT_EQ(JkListSet(x->split_back, c.shell, &inner), 0);
  JsFcXRefBack back{{c.shell, 2}, {c.shell, 0}};
  ASSERT_EQ(JkListSet(inner, 2, &back), 0);
  Table d;
  ASSERT_EQ(JkTopTabCpy(t.get(), d.get()), 0);
  ASSERT_NE(d->fc_xref, nullptr);
  EXPECT_NE(d->fc_xref, t->fc_xref);
  // The source has an entry in split_back by now, so a 0 here shows that the history was left out
  // of the copy, while the five lists themselves exist.
  EXPECT_EQ(CountKeys(d->fc_xref->split_back), 0);
  EXPECT_EQ(CountKeys(d->fc_xref->split_fwd), 0);
  EXPECT_EQ(CountKeys(d->fc_xref->merge_fwd), 0);
  EXPECT_EQ(CountKeys(d->fc_xref->merge_back), 0);
  EXPECT_EQ(CountKeys(d->fc_xref->end_caps), 0);
}

// Geometry the table deletion frees by its kind is duplicated, so that both
// tables can be deleted; a kind the deletion leaves alone is shared.
TEST_F(TopTabCpyTest, DeepCopyDuplicatesWhatDeletionFreesAndSharesTheRest) {
  JsNurbCurv* uv = MakeLine2({0, 0}, {1, 1});
  JsNurbCurv* c10 = MakeLine3({0, 0, 0}, {1, 1, 1});
  double* blk = nullptr;
  // The block is three doubles long, and all three are set to different values so that a copy cut
  // short would show in the comparison below.
  ASSERT_EQ(JkMemAlloc(3 * sizeof(double), &blk), 0);
  blk[0] = 1.5;
  blk[1] = 2.5;
  blk[2] = 3.5;
  JsPoint* pnt = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsPoint), &pnt), 0);
  const int gUv = AppendGeom(t.get(), JK_ENT_UVCURVE, uv, 1);
  const int g10 = AppendGeom(t.get(), JK_ENT_CURVE10, c10, 1);
  const int gBlk = AppendGeom(t.get(), JK_ENT_BLOCK, blk, 1);
  const int gPnt = AppendGeom(t.get(), JK_ENT_POINT, pnt, 1);
  {
    // The copy lives only inside this block. It is gone before the shared point is freed, so no
    // second table still names the point at that time.
    Table d;
    ASSERT_EQ(JkTopTabCpy(t.get(), d.get()), 0);
    EXPECT_NE(At<JsLocGeomDat>(d->list_geom, gUv)->geom_ent.crv, uv);
    EXPECT_EQ(At<JsLocGeomDat>(d->list_geom, gUv)->geom_ent.crv->ncp, uv->ncp);
    EXPECT_NE(At<JsLocGeomDat>(d->list_geom, g10)->geom_ent.crv, c10);
    const double* b = static_cast<const double*>(At<JsLocGeomDat>(d->list_geom, gBlk)->geom_ent.blk);
    ASSERT_NE(b, blk);
    EXPECT_EQ(std::vector<double>(b, b + 3), (std::vector<double>{1.5, 2.5, 3.5}));
    EXPECT_EQ(At<JsLocGeomDat>(d->list_geom, gPnt)->geom_ent.pnt, pnt);
  }
  // Table deletion does not free geometry of this kind, so the test has to release the point
  // itself.
  JkMemFree(&pnt);
}

// Every allocation the copy makes may fail: the destination is then deleted
// and nothing is lost or left over.
TEST_F(TopTabCpyTest, FailedDeepCopyDeletesTheDestination) {
  int failures = 0;
  // Pass n makes the n-th allocation of the copy fail. If a copy makes 50 allocations, passes 1 to
  // 50 fail and pass 51 succeeds and ends the loop. The destination is new in each pass and is
  // made before the failure is armed, so only the copy's own allocations are counted.
  for (long n = 1;; ++n) {
    Table d;
    JkMemTestFailAt(n);
    const int st = JkTopTabCpy(t.get(), d.get());
    // The failure is disarmed before anything is checked, so that neither the checks nor the end
    // of d runs into it.
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    const JsApplTopTable empty{};
    // A deleted destination must equal a zeroed table byte for byte, so a pointer left behind in
    // any field would be noticed.
    EXPECT_EQ(std::memcmp(d.get(), &empty, sizeof(empty)), 0);
    // Ends the test if the copy never succeeds, as the loop has no other bound.
    ASSERT_LT(n, 100000);
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(JkTopTabCpy(nullptr, nullptr), 1);
}

TEST_F(TopTabCpyTest, RebuildingCopyWithoutShapeList) {
  JsApplTopTable bare{};
  Table d;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(d.get(), &shape), 0);
  JsListObj* before = d->tbl_shape;
  // The destination already has a shape here. The refusal must come before its shape list is
  // replaced, which the pointer comparison below checks.
  EXPECT_EQ(JkTopTabCopy(&bare, d.get()), 1);
  EXPECT_EQ(d->tbl_shape, before);
  Table e;
  EXPECT_EQ(JkTopTabCopyNoErr(&bare, e.get()), 0);
}

TEST_F(TopTabCpyTest, RebuildingCopyTriesShapeZeroOfAnEmptyList) {
  JsApplTopTable empty{};
  // Unlike the bare table of the test before, this one has a shape list, with room for shapes but
  // a count of 0. The reporting copy still answers 1, and neither copy leaves a shape in its
  // destination.
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsShape)), 1, 1, 0, &empty.tbl_shape), 0);
  Table d;
  EXPECT_EQ(JkTopTabCopy(&empty, d.get()), 1);
  EXPECT_EQ(JkTtCount(d->tbl_shape), 0);
  Table e;
  EXPECT_EQ(JkTopTabCopyNoErr(&empty, e.get()), 0);
  EXPECT_EQ(JkTtCount(e->tbl_shape), 0);
  // The source is a plain struct and not a Table, so its list is deleted by hand.
  JkListDel(&empty.tbl_shape);
}

TEST_F(TopTabCpyTest, RebuildingCopyCopiesEveryShapeAndReportsOrIgnoresFailures) {
  // Shape 0 holds the cube's shell, shape 1 none.
  int second = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &second), 0);
  struct Case {
    const char* name;
    int firstShell;  // the shell shape 0 names (99: none such, its copy fails)
    bool report;
    int result;
    std::vector<int> shells;  // the shell count of each copied shape, in order
  };
  // In the second case shape 0 fails and the copy stops, so the destination has no shapes. In the
  // third the same failure is skipped and only shape 1 arrives, which has no shell, hence the
  // single 0.
  const Case cases[] = {
      {"both copied", c.shell, true, 0, {1, 0}},
      {"failure reported", 99, true, 1, {}},
      {"failure passed over", 99, false, 0, {0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    At<JsShape>(t->tbl_shape, c.shape)->shl_indx = k.firstShell;
    Table d;
    EXPECT_EQ(k.report ? JkTopTabCopy(t.get(), d.get()) : JkTopTabCopyNoErr(t.get(), d.get()), k.result);
    // The comparison yields 1 for a shape that names a shell and 0 for one that holds -1; shells
    // chained behind the first are not counted.
    std::vector<int> shells;
    for (int i = 0; i < JkTtCount(d->tbl_shape); ++i) shells.push_back(At<JsShape>(d->tbl_shape, i)->shl_indx >= 0);
    EXPECT_EQ(shells, k.shells);
  }
  At<JsShape>(t->tbl_shape, c.shape)->shl_indx = c.shell;
}

TEST_F(TopTabCpyTest, ShellCopyMakesTheShapeWhenAskedAndPointsItAtTheCopy) {
  // The label counter is shared by the whole program and not kept in a table. It is reset here so
  // that the exact value expected below does not depend on earlier tests, and again at the end for
  // the later ones.
  JkSimpleLblInit();
  Table d;
  int shape = -1, shell = -1;
  // A shape index of -1 asks for a new shape, whose index is written back; in an empty table that
  // is 0. The second call passes this index in again and so adds to the same shape.
  ASSERT_EQ(JkShlCpy(t.get(), &shape, c.shell, 7, 1, 0, &shell, d.get()), 0);
  ASSERT_EQ(shape, 0);
  ASSERT_GE(shell, 0);
  EXPECT_EQ(At<JsShape>(d->tbl_shape, shape)->shl_indx, shell);
  EXPECT_EQ(JkTtCount(ShellOf(d.get(), shell)->list_face), 6);
  EXPECT_EQ(JkTtCount(d->tbl_edge), 12);
  EXPECT_EQ(JkSimpleLblGet(), -10007);
  // An existing shape keeps its first shell. The copy marks of the first
  // copy were cleared, so the second copy shares none of its edges.
  int again = -1;
  ASSERT_EQ(JkShlCpy(t.get(), &shape, c.shell, 0, 1, 0, &again, d.get()), 0);
  EXPECT_NE(again, shell);
  EXPECT_EQ(At<JsShape>(d->tbl_shape, shape)->shl_indx, shell);
  // Twelve edges from each copy. Had the marks of the first copy remained, the second would have
  // found its edges already copied and the count would stay below 24.
  EXPECT_EQ(JkTtCount(d->tbl_edge), 24);
  JkSimpleLblInit();
}

TEST_F(TopTabCpyTest, AFailedShellCopyLeavesTheShapeAsItWas) {
  Table d;
  int shape = -1, shell = -1;
  // A shell the source does not hold: the shape made for it stays empty.
  EXPECT_EQ(JkShlCpy(t.get(), &shape, 99, 0, 1, 0, &shell, d.get()), 1);
  ASSERT_EQ(shape, 0);
  EXPECT_EQ(At<JsShape>(d->tbl_shape, shape)->shl_indx, -1);
  // A shape that holds a shell keeps it.
  Table e;
  int held = -1;
  ASSERT_EQ(JkShlCpy(t.get(), &held, c.shell, 0, 1, 0, &shell, e.get()), 0);
  int again = -1;
  // The failing call names an existing shape, so the index of the shell it held before must
  // survive the failure.
  EXPECT_EQ(JkShlCpy(t.get(), &held, 99, 0, 1, 0, &again, e.get()), 1);
  EXPECT_EQ(At<JsShape>(e->tbl_shape, held)->shl_indx, shell);
  EXPECT_EQ(JkShlCpy(nullptr, &shape, 0, 0, 1, 0, &shell, d.get()), 1);
}

}  // namespace

namespace {

TEST_F(TopTabCpyTest, DeepCopyCopiesTheAttributesOfLiveRecordsOnly) {
  JsFace* live = FaceOf(t.get(), c.shell, 0);
  JsFace* gone = FaceOf(t.get(), c.shell, 2);
  gone->mod = JK_TT_DELETED;
  JsEdge* edge = At<JsEdge>(t->tbl_edge, 1);
  ASSERT_EQ(TtBaseAddAttr(live, JkTtAttr(7, 1, 11)), 0);
  ASSERT_EQ(TtBaseAddAttr(gone, JkTtAttr(7, 1, 12)), 0);
  ASSERT_EQ(TtBaseAddAttr(edge, JkTtAttr(7, 2, 13)), 0);
  Table d;
  ASSERT_EQ(JkTopTabCpy(t.get(), d.get()), 0);
  const JsTtAttr* a = FaceOf(d.get(), c.shell, 0)->attrs;
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, live->attrs);
  EXPECT_EQ(a->id, 11);
  // Attributes form a ring, so a single one is its own successor. The copy's link must lead to the
  // copied node, not back into the source's ring.
  EXPECT_EQ(a->next, a);
  EXPECT_EQ(FaceOf(d.get(), c.shell, 2)->attrs, nullptr);
  const JsTtAttr* e = At<JsEdge>(d->tbl_edge, 1)->attrs;
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e, edge->attrs);
  EXPECT_EQ(e->id, 13);
  // Edge 0 was given no attribute, which shows as a null pointer in the copy as well.
  EXPECT_EQ(At<JsEdge>(d->tbl_edge, 0)->attrs, nullptr);
  // The source keeps its own rings.
  EXPECT_EQ(live->attrs->id, 11);
  // A copied node linked into the source's ring by mistake would show here, as the source's only
  // attribute would no longer follow itself.
  EXPECT_EQ(live->attrs->next, live->attrs);
}

}  // namespace
