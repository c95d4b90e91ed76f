// Face record utilities: the boundary change test, the face copy, the face
// across an edge, face references into indices.
#include <gtest/gtest.h>

#include "core/JkGlobals.h"
#include "repair/FaceUtil.h"
#include "table/FailWalk.h"
#include "table/TtBuild.h"
#include "table/TtEntLists.h"

using namespace tttest;

namespace {

// The accessors go from shell to face and from loop to pre-edge through the index lists. They
// return pointers into the table's own records, so a value written through one is what the
// function under test reads next.
class FaceUtil : public TableTest {
 protected:
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Fc(int s, int f) { return At<JsFace>(Shl(s)->list_face, f); }
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
};

TEST_F(FaceUtil, ABoundaryChangeIsSeenInPreEdgesAndFromVersion1900InEdges) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  // The four marks go on different records: the face, the outer loop, one pre-edge of each loop,
  // and one edge under the hole. Each row can thus show which level the test looks at.
  struct Case {
    const char* name;
    int version;
    int faceMod, outerMod, holePeMod, outerPeMod, edgeMod;
    int modded;
  };
  // A mark on the face alone does not count, and edge marks count from version 1900 on. A DELETED
  // loop hides its own pre-edges but not the loops after it, whereas a DELETED face hides
  // everything below it.
  const Case cases[] = {
      {"nothing changed", 2000, 0, 0, 0, 0, 0, 0},
      {"the face record alone", 2000, JK_TT_MODIFIED, 0, 0, 0, 0, 0},
      {"a pre-edge of the outer loop", 2000, 0, 0, 0, JK_TT_MODIFIED, 0, 1},
      {"a pre-edge of the hole", 2000, 0, 0, JK_TT_ADDED, 0, 0, 1},
      {"an edge below 1900", 1899, 0, 0, 0, 0, JK_TT_MODIFIED, 0},
      {"an edge from 1900", 1900, 0, 0, 0, 0, JK_TT_MODIFIED, 1},
      {"a DELETED outer loop's own pre-edge", 2000, 0, JK_TT_DELETED, 0, JK_TT_MODIFIED, 0, 0},
      {"the hole below a DELETED outer loop", 2000, 0, JK_TT_DELETED, JK_TT_MODIFIED, 0, 0, 1},
      {"a DELETED face", 2000, JK_TT_DELETED, 0, JK_TT_MODIFIED, JK_TT_MODIFIED, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(c.version);
    // The records are shared by all cases, so marks left by the case before are wiped first.
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    Fc(h.shell, h.face)->mod = c.faceMod;
    At<JsLoop>(t->tbl_loop, h.outer)->mod = c.outerMod;
    Pe(h.outer, 2)->mod = c.outerPeMod;
    Pe(h.hole, 1)->mod = c.holePeMod;
    // The edge is reached through pre-edge 3 of the hole while holePeMod marks pre-edge 1, so an
    // edge case cannot pass by way of a marked pre-edge.
    At<JsEdge>(t->tbl_edge, Pe(h.hole, 3)->edg_indx)->mod = c.edgeMod;
    // 7 is neither of the two possible answers, so a call that leaves the result unwritten is
    // noticed.
    int modded = 7;
    ASSERT_EQ(FacReallyModded(t.get(), &face, &modded), 0);
    EXPECT_EQ(modded, c.modded);
  }
}

TEST_F(FaceUtil, ABrokenFaceOrLoopTreeFails) {
  const HoledFace h = MakeHoledFace(t.get());
  JkErrDisable();
  int modded = 7;
  const JsXRef2 bad{h.shell, 5};
  EXPECT_EQ(FacReallyModded(t.get(), &bad, &modded), 1);
  // A failed call still writes its result: the 7 set above has become 0.
  EXPECT_EQ(modded, 0);
  const JsXRef2 face{h.shell, h.face};
  // The hole names the outer loop as its next: the walk would not end.
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  // The links now run outer, hole, outer and so on. The call has to notice the ring and return 1
  // instead of looping.
  EXPECT_EQ(FacReallyModded(t.get(), &face, &modded), 1);
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = 77;
  EXPECT_EQ(FacReallyModded(t.get(), &face, &modded), 1);
  // The end mark is put back so that in the next three calls the null argument is the one thing
  // wrong.
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = -1;
  EXPECT_EQ(FacReallyModded(nullptr, &face, &modded), 1);
  EXPECT_EQ(FacReallyModded(t.get(), nullptr, &modded), 1);
  EXPECT_EQ(FacReallyModded(t.get(), &face, nullptr), 1);
  JkErrEnable();
}

TEST_F(FaceUtil, AFaceCopyIsAnEmptyAddedFaceOfTheTargetShell) {
  const Cube c = MakeCube(t.get());
  // A second shell without faces, so the first copy into it must get index 0.
  const int other = ShapeShell(t.get());
  JsFace* src = Fc(c.shell, c.face[kTop]);
  src->db_idx = AppendDbIdx(t.get(), 1, 12);
  // The copy must not take over application data or a database index, so the source is given both
  // for the checks to tell the two apart.
  src->app = {5, src};
  // Taken by value, because the source record sits in a list that the second copy appends to. The
  // comparisons below do not depend on where the record lies afterwards.
  const JsFace before = *src;
  int nf = 7;
  const JsXRef2 top{c.shell, c.face[kTop]};
  ASSERT_EQ(JkFaceDup(t.get(), &top, other, &nf), 0);
  EXPECT_EQ(nf, 0);
  const JsFace* cp = Fc(other, nf);
  EXPECT_EQ(cp->shell_indx, other);
  EXPECT_EQ(cp->db_idx, -1);
  EXPECT_EQ(cp->mod, JK_TT_ADDED);
  EXPECT_EQ(cp->app.kind, 0);
  EXPECT_EQ(cp->app.data, nullptr);
  EXPECT_EQ(cp->attrs, nullptr);
  EXPECT_EQ(cp->label, nullptr);
  // The copy has neither loops nor a surface; -1 stands for none in both fields. Direction and box
  // do come across.
  EXPECT_EQ(cp->lp_indx, -1);
  EXPECT_EQ(cp->surf, -1);
  EXPECT_EQ(cp->face_dir, before.face_dir);
  EXPECT_EQ(cp->box[5], before.box[5]);
  // Into its own shell: the copy goes last, the source keeps its label.
  ASSERT_EQ(JkFaceDup(t.get(), &top, c.shell, &nf), 0);
  // The cube's faces hold indices 0 to 5, so the appended copy is number 6 and the existing
  // indices stay valid.
  EXPECT_EQ(nf, 6);
  EXPECT_EQ(Fc(c.shell, c.face[kTop])->label, before.label);
  EXPECT_EQ(Fc(c.shell, 6)->label, nullptr);
  // The data pointer is the address of a face record and not a block of its own, so it is taken
  // off before the table is torn down.
  Fc(c.shell, c.face[kTop])->app = {0, nullptr};
}

TEST_F(FaceUtil, AFaceCopyThatCannotBeMadeChangesNothing) {
  const Cube c = MakeCube(t.get());
  JkErrDisable();
  int nf = 7;
  const JsXRef2 top{c.shell, c.face[kTop]}, bad{c.shell, 9};
  // The table holds the cube's shell alone, so shell 5 does not exist. The new index is then set
  // to -1, not left at 7.
  EXPECT_EQ(JkFaceDup(t.get(), &top, 5, &nf), 1);
  EXPECT_EQ(nf, -1);
  EXPECT_EQ(JkFaceDup(t.get(), &bad, c.shell, &nf), 1);
  EXPECT_EQ(JkFaceDup(t.get(), nullptr, c.shell, &nf), 1);
  EXPECT_EQ(JkFaceDup(t.get(), &top, c.shell, nullptr), 1);
  JkErrEnable();
  // Checked after all four failures: none of them may leave a half-made face at the end of the
  // list.
  EXPECT_EQ(JkTtCount(Shl(c.shell)->list_face), 6);
}

TEST(FaceUtilFailWalk, AFaceCopyThatRunsOutOfMemoryAddsNoFace) {
  FailWalk(
      "JkFaceDup",
      [](JsApplTopTable* tt) {
        const Cube c = MakeCube(tt);
        // A full face list: the copy must grow it.
        JsShell* shl = At<JsShell>(tt->tbl_shell, c.shell);
        // Each copy raises the count by one until it meets the capacity. The next copy then has to
        // allocate, which gives the walk a failure to cause inside the list's growth.
        while (shl->list_face->count < shl->list_face->capacity) {
          const JsXRef2 f{c.shell, 0};
          int nf = -1;
          EXPECT_EQ(JkFaceDup(tt, &f, c.shell, &nf), 0);
        }
        // The shell index is what the two callbacks below receive as their second argument.
        return c.shell;
      },
      [](JsApplTopTable* tt, int shell) {
        const JsXRef2 f{shell, 1};
        int nf = -1;
        const int st = JkFaceDup(tt, &f, shell, &nf);
        if (st != 0) {
          EXPECT_EQ(nf, -1);
        }
        return st;
      },
      [](JsApplTopTable* tt, int shell) {
        JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
        // The list is still exactly full, so the failed copy neither added a face nor left a
        // larger list behind.
        EXPECT_EQ(shl->list_face->count, shl->list_face->capacity);
      });
}

TEST_F(FaceUtil, TheMateIsTheFaceAcrossTheEdge) {
  const Cube c = MakeCube(t.get());
  // The edge between bottom and front has one pre-image in a loop of each, which is what makes
  // either face the mate of the other.
  const int e = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  ASSERT_GE(e, 0);
  const JsXRef2 bottom{c.shell, c.face[kBottom]}, front{c.shell, c.face[kFront]}, top{c.shell, c.face[kTop]};
  const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
  JsXRef2 img{};
  ASSERT_EQ(JkListGet(rec->list_img, 0, &img), 0);
  // An image entry names a loop in a and a pre-edge of that loop in b; the loop record leads on to
  // the face.
  const JsXRef2 first = At<JsLoop>(t->tbl_loop, img.a)->face_indx;
  JsXRef2 mate{};
  ASSERT_EQ(JkFaceGetMate(t.get(), &bottom, e, &mate), 0);
  EXPECT_EQ(mate, front);
  ASSERT_EQ(JkFaceGetMate(t.get(), &front, e, &mate), 0);
  EXPECT_EQ(mate, bottom);
  // A face the edge does not bound gets the first pre-image's face.
  ASSERT_EQ(JkFaceGetMate(t.get(), &top, e, &mate), 0);
  // Success therefore does not prove that the edge bounds the given face. A caller that needs this
  // has to check it separately.
  EXPECT_EQ(mate, first);
}

TEST_F(FaceUtil, AnEdgeWithoutTwoPlainPreImagesHasNoMate) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 bottom{c.shell, c.face[kBottom]};
  const int e = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
  JsXRef2 mate{};
  JkErrDisable();
  // A degenerate edge is refused by its type alone; its two pre-images are still in place here.
  rec->type = JK_EDG_DEGEN;
  EXPECT_EQ(JkFaceGetMate(t.get(), &bottom, e, &mate), 1);
  EXPECT_EQ(mate, (JsXRef2{-1, -1}));
  rec->type = JK_EDG_STD;
  EXPECT_EQ(JkFaceGetMate(t.get(), &bottom, 999, &mate), 1);
  // Kept so that the entry can be put back after it has been deleted and then replaced by a broken
  // one.
  JsXRef2 second{};
  ASSERT_EQ(JkListGet(rec->list_img, 1, &second), 0);
  ASSERT_EQ(JkListDelElem(rec->list_img, 1, 1), 0);
  // One pre-image is left. This has a status of its own, so callers can tell an edge with no
  // second side from a plain failure.
  EXPECT_EQ(JkFaceGetMate(t.get(), &bottom, e, &mate), JK_FCMATE_NOT_TWO);
  EXPECT_EQ(mate, (JsXRef2{-1, -1}));
  const JsXRef2 broken{second.a, 40};
  // Setting index 1 of the one-entry list makes it two entries again. The count is now right, but
  // the loop has no pre-edge 40, so the status is the plain 1.
  ASSERT_EQ(JkListSet(rec->list_img, 1, &broken), 0);
  EXPECT_EQ(JkFaceGetMate(t.get(), &bottom, e, &mate), 1);
  ASSERT_EQ(JkListSet(rec->list_img, 1, &second), 0);
  EXPECT_EQ(JkFaceGetMate(nullptr, &bottom, e, &mate), 1);
  JkErrEnable();
}

TEST_F(FaceUtil, FaceReferencesBecomeIndicesByTheFailureRule) {
  const Cube c = MakeCube(t.get());
  Fc(c.shell, c.face[kTop])->db_idx = AppendDbIdx(t.get(), 1, 42);
  Fc(c.shell, c.face[kLeft])->db_idx = AppendDbIdx(t.get(), 1, 43);
  JsListObj* refs = nullptr;
  AppendRef(refs, {c.shell, c.face[kTop]});
  AppendRef(refs, {c.shell, c.face[kBottom]});  // no database index
  AppendRef(refs, {c.shell, c.face[kLeft]});
  struct Case {
    int onFail;
    int status;
    std::vector<int> idx;
  };
  // 0 leaves out a face without a database index, -1 stores -1 in its place so that positions
  // still match the references, and 1 stops with status 1. In the last case the list the call
  // began itself comes back empty, although 42 had been converted before the stop.
  const Case cases[] = {{0, 0, {42, 43}}, {-1, 0, {42, -1, 43}}, {1, 1, {}}};
  JkErrDisable();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.onFail);
    JsListObj* idx = nullptr;
    EXPECT_EQ(JkFacXrefToIdx2(t.get(), refs, k.onFail, &idx), k.status);
    EXPECT_EQ(Ints(idx), k.idx);
    JkListDel(&idx);
  }
  // A caller's list keeps what was appended before the stop.
  JsListObj* mine = nullptr;
  AppendInt(mine, 5);
  EXPECT_EQ(JkFacXrefToIdx2(t.get(), refs, 1, &mine), 1);
  // The 5 was there before the call and 42 came from the first reference. The second reference has
  // no index and stops the conversion before 43.
  EXPECT_EQ(Ints(mine), (std::vector<int>{5, 42}));
  JkListDel(&mine);
  EXPECT_EQ(JkFacXrefToIdx2(t.get(), refs, 0, nullptr), 1);
  EXPECT_EQ(JkFacXrefToIdx2(nullptr, refs, 0, &mine), 1);
  JkErrEnable();
  // Nothing to convert: nothing made.
  EXPECT_EQ(JkFacXrefToIdx2(t.get(), nullptr, 1, &mine), 0);
  EXPECT_EQ(mine, nullptr);
  JkListDel(&refs);
}

}  // namespace
