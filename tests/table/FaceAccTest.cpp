// The accessors of single faces, loops, pre-edges and edges: surfaces,
// labels, the pre-edges of a face, pre-edge directions and successors, the
// pre-edge of an edge on a face and the vertices two edges share.
#include <gtest/gtest.h>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "edit/EntMk.h"
#include "query/EntDbIdx.h"
#include "query/EntAcc.h"
#include "table/TopoInit.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// Each test starts from a fresh table with one face that has an outer loop and a hole. The helpers
// hand out pointers into the table's own records, so a test can damage or relink a record in place
// and then call the accessor.
class FaceAcc : public TableTest {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    h = MakeHoledFace(t.get());
  }
  JsFace* Face() {
    JsFace* fc = nullptr;
    // EXPECT_EQ rather than ASSERT_EQ, because the ASSERT macros return without a value and so
    // need a void function.
    EXPECT_EQ(JkFaceGet(t.get(), h.shell, h.face, nullptr, &fc), 0);
    return fc;
  }
  JsLoop* Loop(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Loop(l)->list_uvcv, i); }
  // Copies the pairs out in list order, so that a whole result can be compared with one vector.
  // The list stays with the caller, who still has to delete it.
  std::vector<JsXRef2> Refs(JsListObj* list) {
    std::vector<JsXRef2> out;
    for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
    return out;
  }
  HoledFace h;
};

TEST_F(FaceAcc, TheSurfaceComesPlainOrWithItsTrimmingBoundary) {
  // The pointer starts at an unrelated address, so the checks below can pass only if the call has
  // written it.
  JsNurbSurf* srf = reinterpret_cast<JsNurbSurf*>(&h);
  ASSERT_EQ(JkFaceGetSrfF(t.get(), h.face, h.shell, &srf, 0), 0);
  ASSERT_NE(srf, nullptr);
  EXPECT_EQ(srf->ntrim, 0);
  JkSrfFree(&srf);
  // The last argument chooses the form: with 0 the surface came back with ntrim 0, with 2 it
  // carries its trimming boundary.
  ASSERT_EQ(JkFaceGetSrfF(t.get(), h.face, h.shell, &srf, 2), 0);
  ASSERT_NE(srf, nullptr);
  EXPECT_GT(srf->ntrim, 0);
  JkSrfFree(&srf);
  // A non-null start value again, so that the null expected after the failed call for face 9 shows
  // that the output is cleared on failure.
  srf = reinterpret_cast<JsNurbSurf*>(&h);
  EXPECT_EQ(JkFaceGetSrfF(t.get(), 9, h.shell, &srf, 0), 1);
  EXPECT_EQ(srf, nullptr);
}

int gLblObject = 0;
// Used as the JkDbLblGet hook; it notes which object it was asked for. A failed allocation
// short-circuits to status 1, and otherwise the comma expression fills the two entries and its
// final false gives status 0. The caller frees the label.
int LblOf(int object, int32_t** label) {
  gLblObject = object;
  return JkMemAlloc(2 * sizeof(int32_t), label) || ((*label)[0] = 8, (*label)[1] = 0, false);
}

TEST_F(FaceAcc, ALabelIsTheFacesOwnCopyOrTheObjectsLabel) {
  int32_t* lbl = nullptr;
  ASSERT_EQ(JkFaceGetLabel(t.get(), h.face, h.shell, &lbl), 0);
  ASSERT_NE(lbl, nullptr);
  // A different address means the caller holds a copy, which it has to free without touching the
  // face's label.
  EXPECT_NE(lbl, Face()->label);
  EXPECT_EQ(lbl[0], 4);
  EXPECT_EQ(lbl[3], 0);
  JkMemFree(&lbl);
  JkMemFree(&Face()->label);
  // No label and no database record: no label.
  EXPECT_EQ(JkFaceGetLabel(t.get(), h.face, h.shell, &lbl), 0);
  // A face without a label is a success with a null result, so a caller has to test the pointer as
  // well as the status.
  EXPECT_EQ(lbl, nullptr);
  // A database record without a label hook: nothing to ask.
  Face()->db_idx = AppendDbIdx(t.get(), 1, 23);
  // The hook is a global, so its value is kept here and put back once the hook cases are done.
  auto* saved = JkDbLblGet;
  JkDbLblGet = nullptr;
  EXPECT_EQ(JkFaceGetLabel(t.get(), h.face, h.shell, &lbl), 1);
  EXPECT_EQ(lbl, nullptr);
  JkDbLblGet = LblOf;
  ASSERT_EQ(JkFaceGetLabel(t.get(), h.face, h.shell, &lbl), 0);
  // The hook receives the object stored in the database record, the 23 given to AppendDbIdx, and
  // not the record's index held in db_idx.
  EXPECT_EQ(gLblObject, 23);
  ASSERT_NE(lbl, nullptr);
  EXPECT_EQ(lbl[0], 8);
  JkMemFree(&lbl);
  JkDbLblGet = saved;
  EXPECT_EQ(JkFaceGetLabel(t.get(), 5, h.shell, &lbl), 1);
}

TEST_F(FaceAcc, SettingALabelFreesTheOneItReplaces) {
  // Set to a known state so that the last check can show that changing a label does not mark the
  // face as modified.
  Face()->mod = JK_TT_UN_MODIFIED;
  const long before = JkMemTestLiveBlocks();
  // MakeLabel adds one block and the replaced label gives one up. An equal count therefore shows
  // that the face took over the new block without copying it and released the old one.
  EXPECT_EQ(JkFaceSetLabel(t.get(), h.face, h.shell, MakeLabel(2, 3, 0)), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
  EXPECT_EQ(Face()->label[1], 2);
  // The same block again, and a null label, change nothing.
  EXPECT_EQ(JkFaceSetLabel(t.get(), h.face, h.shell, Face()->label), 0);
  EXPECT_EQ(JkFaceSetLabel(t.get(), h.face, h.shell, nullptr), 0);
  // Still readable after both calls: had the same block been freed as the old label, the face
  // would now hold a dangling pointer.
  EXPECT_EQ(Face()->label[1], 2);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
  EXPECT_EQ(Face()->mod, JK_TT_UN_MODIFIED);
}

TEST_F(FaceAcc, ThePreEdgesOfAFaceComeLoopByLoopWithoutDeletedOnes) {
  Pe(h.hole, 1)->mod = JK_TT_DELETED;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), 0);
  // Each entry is {loop, pre-edge index}, with the index from the loop's own list. Deleting
  // pre-edge 1 of the hole thus leaves a gap, 0, 2, 3, and does not renumber the rest.
  const std::vector<JsXRef2> want = {{h.outer, 0}, {h.outer, 1}, {h.outer, 2}, {h.outer, 3},
                                     {h.hole, 0},  {h.hole, 2},  {h.hole, 3}};
  EXPECT_EQ(Refs(list), want);
  JkListDel(&list);
}

TEST_F(FaceAcc, TheNextLoopsComeBeforeTheInnerOnes) {
  // outer -> next n1 (inner n2), inner hole: outer, n1, n2, hole.
  Builder b(t.get());
  const JsPoint2 sq[4] = {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}};
  const int n1 = b.Loop(h.shell, h.face, sq, 4);  // chained after the hole
  const int n2 = b.Loop(h.shell, h.face, sq, 4);
  // Undoes the chain made by the builder before relinking: the hole and n1 end their lp_nxt
  // chains, the outer loop is followed by n1, and n2 hangs inside n1.
  Loop(h.hole)->lp_nxt = -1;
  Loop(n1)->lp_nxt = -1;
  Loop(h.outer)->lp_nxt = n1;
  Loop(n1)->lp_in = n2;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), 0);
  std::vector<int> loops;
  // Keeps one number for each run of equal loops. A loop visited at two separate places would
  // appear twice and fail the comparison.
  for (const JsXRef2& r : Refs(list))
    if (loops.empty() || loops.back() != r.a) loops.push_back(r.a);
  // From the outer loop the walk takes its next loop n1, then n2 inside n1, and only then returns
  // to the hole inside the outer loop.
  EXPECT_EQ(loops, (std::vector<int>{h.outer, n1, n2, h.hole}));
  JkListDel(&list);
}

TEST_F(FaceAcc, DeletedFacesAndLoopTreesThatComeBackAreRefusedWithoutAList) {
  JsListObj* list = reinterpret_cast<JsListObj*>(&h);
  Loop(h.hole)->lp_nxt = h.outer;
  EXPECT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), JK_ACC_REFUSED);
  EXPECT_EQ(list, nullptr);
  // The shortest cycle, a loop that follows itself, besides the one above that leads back to the
  // outer loop.
  Loop(h.hole)->lp_nxt = h.hole;
  EXPECT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), JK_ACC_REFUSED);
  EXPECT_EQ(list, nullptr);
  Loop(h.hole)->lp_nxt = -1;
  Face()->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), JK_ACC_REFUSED);
  // Put back so that the deleted shell is the sole reason for the next refusal.
  Face()->mod = JK_TT_ADDED;
  At<JsShell>(t->tbl_shell, h.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceGetPEdgs(t.get(), h.shell, h.face, &list), JK_ACC_REFUSED);
  EXPECT_EQ(JkFaceGetPEdgs(t.get(), 4, h.face, &list), 1);
  EXPECT_EQ(list, nullptr);
}

TEST_F(FaceAcc, PreEdgeDirectionsAndSuccessors) {
  int v = 9;
  // A stored direction of 0 is answered as 1 and the 1 is written back, so this getter can change
  // the table.
  Pe(h.outer, 2)->edge_dir = 0;
  EXPECT_EQ(JkPEdgGetEdgDir(t.get(), 2, h.outer, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Pe(h.outer, 2)->edge_dir, 1);
  EXPECT_EQ(JkPEdgGetEdgDir(t.get(), 2, h.outer, nullptr), JK_ACC_REFUSED);
  Pe(h.outer, 2)->loop_dir = -1;
  // The loop direction is still answered for a deleted pre-edge, whereas JkPEdgGetNxt below gives
  // 1 for the same one.
  Pe(h.outer, 2)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPEdgGetLpDir(t.get(), 2, h.outer, &v), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(JkPEdgGetLpDir(t.get(), 7, h.outer, &v), 1);
  struct Case {
    const char* what;
    int pe, status, value;
  };
  // The value 9 is the start value, so it means the output was left alone. Pre-edge 1 still names
  // 2 as its successor although 2 was deleted above: the successor's own state is not looked at.
  const Case cases[] = {{"live", 1, 0, 2}, {"deleted pre-edge", 2, 1, 9}, {"out of range", 8, 1, 9}};
  for (const Case& c : cases) {
    v = 9;
    EXPECT_EQ(JkPEdgGetNxt(t.get(), c.pe, h.outer, &v), c.status) << c.what;
    EXPECT_EQ(v, c.value) << c.what;
  }
  EXPECT_EQ(JkPEdgGetNxt(t.get(), 1, h.outer, nullptr), JK_ACC_REFUSED);
  Loop(h.hole)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPEdgGetNxt(t.get(), 0, h.hole, &v), 1);
  int lp = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &lp), 0);
  // With its pre-edge list gone the loop is refused, while the deleted loop above gave 1.
  JkListDel(&Loop(lp)->list_uvcv);
  EXPECT_EQ(JkPEdgGetNxt(t.get(), 0, lp, &v), JK_ACC_REFUSED);
}

TEST_F(FaceAcc, AnEdgeFindsItsPreEdgeOnAFaceTheFirstOfASeam) {
  const int e = Pe(h.hole, 2)->edg_indx;
  int pe = 0, lp = 0;
  EXPECT_EQ(JkEdgFcGetPEdg(t.get(), e, h.face, h.shell, &pe, &lp), 0);
  EXPECT_EQ(pe, 2);
  EXPECT_EQ(lp, h.hole);
  // A second pre-image on the same face comes after the first.
  AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {h.outer, 0});
  EXPECT_EQ(JkEdgFcGetPEdg(t.get(), e, h.face, h.shell, &pe, nullptr), 0);
  EXPECT_EQ(pe, 2);
  // An edge without a pre-image on the face is no error: the status is 0 and both outputs become
  // -1. An edge that cannot be read gives 1.
  EXPECT_EQ(JkEdgFcGetPEdg(t.get(), e, 3, h.shell, &pe, &lp), 0);
  EXPECT_EQ(pe, -1);
  EXPECT_EQ(lp, -1);
  EXPECT_EQ(JkEdgFcGetPEdg(t.get(), 99, h.face, h.shell, &pe, &lp), 1);
}

TEST_F(FaceAcc, SharedVerticesOfTwoEdges) {
  const int e0 = Pe(h.outer, 0)->edg_indx, e1 = Pe(h.outer, 1)->edg_indx, e2 = Pe(h.outer, 2)->edg_indx;
  const JsEdge* a = At<JsEdge>(t->tbl_edge, e0);
  int v[2] = {7, 7};
  JkEdgsGetSharedVtx(t.get(), e0, e0, v);
  EXPECT_EQ(v[0], a->vertices[0]);
  EXPECT_EQ(v[1], a->vertices[1]);
  // A single shared vertex goes into the first slot and -1 into the second, here the end of e0
  // where e1 starts.
  JkEdgsGetSharedVtx(t.get(), e0, e1, v);
  EXPECT_EQ(v[0], a->vertices[1]);
  EXPECT_EQ(v[1], -1);
  JkEdgsGetSharedVtx(t.get(), e0, e2, v);
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(v[1], -1);
  const JsXRef2 p0{h.outer, 0}, p1{h.outer, 1};
  JkPEdgsGetSharedVtx(t.get(), &p1, &p0, v);
  EXPECT_EQ(v[0], a->vertices[1]);
  EXPECT_EQ(v[1], -1);
  // A closed edge reports its one vertex once.
  At<JsEdge>(t->tbl_edge, e1)->vertices[1] = At<JsEdge>(t->tbl_edge, e1)->vertices[0];
  JkEdgsGetSharedVtx(t.get(), e1, e1, v);
  EXPECT_EQ(v[0], At<JsEdge>(t->tbl_edge, e1)->vertices[0]);
  EXPECT_EQ(v[1], -1);
  // An edge that cannot be read answers nothing and does not throw.
  JkErrTestClear();
  // v still holds a vertex from the closed edge, so the -1 values show that a failed read clears
  // both slots. The failure itself shows up as one reported error.
  JkEdgsGetSharedVtx(t.get(), e0, 99, v);
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(v[1], -1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

// A list of records of another size: every accessor that reads it answers 1
// and writes nothing.
TEST_F(FaceAcc, ListsOfAnotherElementSizeAnswerOne) {
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &wrong), 0);
  // Several entries, so that a lookup does not fail merely because the list is empty.
  for (int i = 0; i < 8; ++i) AppendInt(wrong, 0);
  // Read before any list is swapped, because Pe itself goes through tbl_loop.
  const int e = Pe(h.outer, 0)->edg_indx;
  // The member pointer picks the table list to replace, and call runs one accessor and reduces its
  // result to an int. An out of -7 means the output was left alone; JkEdgFcGetPEdg ends with -1
  // because it resets its output even when it fails.
  struct Case {
    const char* what;
    JsListObj* JsApplTopTable::*list;
    int (*call)(JsApplTopTable*, const HoledFace&, int, int*);
    int out;  // what the output holds afterwards
  };
  const Case cases[] = {
      {"next", &JsApplTopTable::tbl_loop,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) { return JkPEdgGetNxt(tt, 0, f.outer, o); }, -7},
      {"loop direction", &JsApplTopTable::tbl_loop,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) { return JkPEdgGetLpDir(tt, 0, f.outer, o); }, -7},
      {"edge direction", &JsApplTopTable::tbl_loop,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) { return JkPEdgGetEdgDir(tt, 0, f.outer, o); }, -7},
      {"pre-edge of an edge on a face", &JsApplTopTable::tbl_loop,
       [](JsApplTopTable* tt, const HoledFace& f, int edge, int* o) {
         return JkEdgFcGetPEdg(tt, edge, f.face, f.shell, o, nullptr);
       },
       -1},
      {"pre-edge of an edge, edge list", &JsApplTopTable::tbl_edge,
       [](JsApplTopTable* tt, const HoledFace& f, int edge, int* o) {
         return JkEdgFcGetPEdg(tt, edge, f.face, f.shell, o, nullptr);
       },
       -1},
      {"face database identifier", &JsApplTopTable::tbl_shell,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) { return JkFaceGetDbIdx(tt, f.shell, f.face, o); }, -7},
      {"face pre-edges", &JsApplTopTable::tbl_loop,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) {
         // The list result is folded into the int: -7 if the pointer stayed null, 1 if a list came
         // back.
         JsListObj* l = nullptr;
         const int st = JkFaceGetPEdgs(tt, f.shell, f.face, &l);
         *o = l ? 1 : -7;
         JkListDel(&l);
         return st;
       },
       -7},
      {"face label", &JsApplTopTable::tbl_shell,
       [](JsApplTopTable* tt, const HoledFace& f, int, int* o) {
         int32_t* lbl = nullptr;
         const int st = JkFaceGetLabel(tt, f.face, f.shell, &lbl);
         *o = lbl ? 1 : -7;
         JkMemFree(&lbl);
         return st;
       },
       -7},
  };
  for (const Case& c : cases) {
    // The table gets its own list back at the end of each pass. The checks in between are EXPECTs,
    // so a failing case still reaches that line, and the shared wrong list is freed once after the
    // loop.
    JsListObj* keep = t.get()->*c.list;
    t.get()->*c.list = wrong;
    int out = -7;
    EXPECT_EQ(c.call(t.get(), h, e, &out), 1) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
    t.get()->*c.list = keep;
  }
  JkListDel(&wrong);
}

}  // namespace
