// One face replaced by one face per top-level loop (JkFacesFromLps).
#include "core/JkGlobals.h"
#include "edit/FacesFromLps.h"
#include "table/TtAttr.h"
#include "TtBuild.h"

using namespace tttest;

namespace {

// The call under test adds faces to this list, so the tests look faces up again after it instead
// of keeping earlier pointers.
JsFace* FaceAt(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}
JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }

}  // namespace

class FacesFromLps : public TableTest {};

TEST_F(FacesFromLps, OneLoopOneFaceCountsUnchanged) {
  HoledFace h = MakeHoledFace(t.get());
  JsFace* fc = FaceAt(t.get(), h.shell, h.face);
  fc->db_idx = AppendDbIdx(t.get(), 1, 77);
  // The new face gets a label here, with this method and a fifth argument of 1. In the test with
  // three loops, which has neither, the labels stay null.
  LblMethod method(3);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, h.shell)->list_face);
  int count = 0;
  int* faces = nullptr;
  const JsXRef2 ref{h.shell, h.face};
  ASSERT_EQ(JkFacesFromLps(t.get(), &ref, 1, &h.outer, 1, &count, &faces), 0);
  ASSERT_EQ(count, 1);
  ASSERT_NE(faces, nullptr);
  // The new face is appended, so its index is the old face count. The old face keeps its place and
  // is only marked deleted, which leaves other face indices valid.
  EXPECT_EQ(faces[0], nFaces);
  EXPECT_EQ(FaceAt(t.get(), h.shell, h.face)->mod, JK_TT_DELETED);
  const JsFace* nf = FaceAt(t.get(), h.shell, faces[0]);
  EXPECT_EQ(nf->mod, JK_TT_ADDED);
  EXPECT_EQ(nf->lp_indx, h.outer);
  EXPECT_EQ(nf->shell_indx, h.shell);
  EXPECT_EQ(nf->surf, h.surf);
  EXPECT_EQ(nf->app.kind, -1);
  EXPECT_EQ(nf->attrs, nullptr);
  // A copy of the label, not the old face's block.
  ASSERT_NE(nf->label, nullptr);
  EXPECT_NE(nf->label, FaceAt(t.get(), h.shell, h.face)->label);
  EXPECT_EQ(nf->label[2], 1);
  // Only the outer loop was passed in; the hole lies below it and must be moved to the new face
  // with it.
  for (int lp : {h.outer, h.hole}) EXPECT_EQ(Lp(t.get(), lp)->face_indx, (JsXRef2{h.shell, faces[0]}));
  // The old face gives up its reference and the new one takes it, so the counts of the shared
  // database index and surface stay at 1.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, nf->db_idx)->cnt, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, h.surf)->cnt, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, h.shell)->mod, JK_TT_MODIFIED);
  // The array of new face indices belongs to the caller.
  JkMemFree(&faces);
}

TEST_F(FacesFromLps, ThreeChainedLoopsTakeTheirOwnSubtrees) {
  // Three top-level squares L1 -> L2 -> L3 (lp_nxt), a hole H inside L2.
  Builder b(t.get());
  const double box[6] = {0, 10, 0, 2, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 2), nullptr, box, &surf);
  // A square of side 2s with its left side at x0, centred on v = 0.5. For the hole, x0 = 3.25 and
  // s = 0.25 give u from 3.25 to 3.75 and v from 0.25 to 0.75, inside L2, which covers 3 to 4 by 0
  // to 1.
  auto square = [&](double x0, double s) {
    const JsPoint2 uv[4] = {{x0, 0.5 - s}, {x0 + 2 * s, 0.5 - s}, {x0 + 2 * s, 0.5 + s}, {x0, 0.5 + s}};
    return b.Loop(shell, face, uv, 4);
  };
  const int l1 = square(0, 0.5), l2 = square(3, 0.5), l3 = square(6, 0.5), hole = square(3.25, 0.25);
  // The links are set by hand, so that the tree is the one described whatever the builder made of
  // four loops on one face.
  Lp(t.get(), l1)->lp_in = -1;
  Lp(t.get(), l1)->lp_nxt = l2;
  Lp(t.get(), l2)->lp_nxt = l3;
  Lp(t.get(), l3)->lp_nxt = -1;
  Lp(t.get(), l2)->lp_in = hole;
  Lp(t.get(), hole)->lp_nxt = -1;
  FaceAt(t.get(), shell, face)->db_idx = AppendDbIdx(t.get(), 1, 5);
  ASSERT_EQ(TtBaseAddAttr(FaceAt(t.get(), shell, face), JkTtAttr(7, 1, 42)), 0);
  const int loops[3] = {l1, l2, l3};
  int count = 0;
  int* faces = nullptr;
  const JsXRef2 ref{shell, face};
  ASSERT_EQ(JkFacesFromLps(t.get(), &ref, 3, loops, 0, &count, &faces), 0);
  ASSERT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) {
    // The new faces follow the old one in the order of the loops passed in.
    EXPECT_EQ(faces[i], face + 1 + i);
    EXPECT_EQ(FaceAt(t.get(), shell, faces[i])->lp_indx, loops[i]);
    EXPECT_EQ(FaceAt(t.get(), shell, faces[i])->label, nullptr);
    // The chain must be cut: if L1 still led to L2, a walk over the first new face would run into
    // the loops of the others.
    EXPECT_EQ(Lp(t.get(), loops[i])->lp_nxt, -1);
    EXPECT_EQ(Lp(t.get(), loops[i])->face_indx, (JsXRef2{shell, faces[i]}));
  }
  EXPECT_EQ(Lp(t.get(), hole)->face_indx, (JsXRef2{shell, faces[1]}));
  // The attribute went onto each new face and off the old one.
  EXPECT_EQ(FaceAt(t.get(), shell, face)->attrs, nullptr);
  for (int i = 0; i < 3; ++i) {
    const JsTtAttr* a = FaceAt(t.get(), shell, faces[i])->attrs;
    ASSERT_NE(a, nullptr) << i;
    EXPECT_EQ(a->owner, 7);
    EXPECT_EQ(a->id, 42);
    // The list of attributes is a ring, and a single attribute points to itself. Each new face
    // therefore has a ring of its own, not a link into another face's.
    EXPECT_EQ(a->next, a);
  }
  EXPECT_EQ(Lp(t.get(), l2)->lp_in, hole);
  // The deleted face no longer counts, and the three new ones share one database index and one
  // surface, so both counts are 3.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, FaceAt(t.get(), shell, face)->db_idx)->cnt, 3);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, surf)->cnt, 3);
  JkMemFree(&faces);
}

// Each refusal returns 1. The count is set to 0 even then, as its start value of 9 shows.
TEST_F(FacesFromLps, AnEmptyListOrBadFaceIsRefused) {
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 ref{h.shell, h.face};
  int count = 9;
  EXPECT_EQ(JkFacesFromLps(t.get(), &ref, 0, &h.outer, 0, &count, nullptr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(JkFacesFromLps(t.get(), nullptr, 1, &h.outer, 0, &count, nullptr), 1);
  EXPECT_EQ(JkFacesFromLps(t.get(), &ref, 1, nullptr, 0, &count, nullptr), 1);
  const JsXRef2 bad{h.shell, 9};
  EXPECT_EQ(JkFacesFromLps(t.get(), &bad, 1, &h.outer, 0, &count, nullptr), 1);
  // A loop index outside the table, with a good face. The checks below show that this refusal too
  // leaves the face, the face list and the shell unmarked.
  const int noLoop = 99;
  EXPECT_EQ(JkFacesFromLps(t.get(), &ref, 1, &noLoop, 0, &count, nullptr), 1);
  // Nothing changed by any of them.
  EXPECT_EQ(FaceAt(t.get(), h.shell, h.face)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, h.shell)->list_face), 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, h.shell)->mod, JK_TT_UN_MODIFIED);
}
