// The shell, face and shape steps of the table check and the texts of the
// list use-count checks: application data, surfaces, face boxes against
// their surfaces and limits, closure flags, and the lists that cannot be
// read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChkCollect.h"
#include "TtBuild.h"
#include "core/JkMsg.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkErrStr.h"
#include "ttcheck/TtChkFaces.h"
#include "ttcheck/TtChkLists.h"

using namespace tttest;

namespace {

// The check reports each finding through the callback Record, and the tests read the findings back
// from gRecs. The list is shared by all tests, hence the clearing before each test and between
// steps.
std::vector<PuErrRec>& gRecs = ChkRecs();
int (*const Record)(PuErrRec*) = ChkRecord;

// A list of the table replaced, for one scope, by one of int elements
// holding one entry; the table's own list comes back at the end.
struct WrongSize {
  // A reference to the table's own pointer, so that assigning to it changes the list the check
  // will read.
  JsListObj*& slot;
  JsListObj* saved;
  explicit WrongSize(JsListObj*& s) : slot(s), saved(s) {
    // Cleared first, so that AppendInt starts a new list of ints and does not add to the table's
    // own.
    slot = nullptr;
    AppendInt(slot, 0);
  }
  ~WrongSize() {
    // The replacement has to be freed before the slot is overwritten, since the slot holds the
    // only pointer to it.
    JkListDel(&slot);
    slot = saved;
  }
  // A copy would free the replacement and restore the slot a second time.
  WrongSize(const WrongSize&) = delete;
  WrongSize& operator=(const WrongSize&) = delete;
};

// Each test owns one table and must leave no memory block behind. SetUp installs the recording
// callback and the index display setting, both global, and TearDown puts them back.
class FaceChk : public ::testing::Test {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    gRecs.clear();
    JgChkErrCb = Record;
    JgTtShwIndxTyp = 0;
  }
  void TearDown() override {
    JgChkErrCb = nullptr;
    JgTtShwIndxTyp = 1;
    PuErrInit();
    // Deleted here because the destructor of t runs after TearDown, too late for the block count
    // that follows.
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  static std::vector<int> Codes() { return ChkCodes(); }
  static std::string Text(const PuErrRec& r) {
    char buf[kTtChkErrStrSize];
    EXPECT_EQ(TtChkErrStr(&r, buf), 0);
    return buf;
  }
  JsShell* Shell(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Face(int s, int f) { return At<JsFace>(Shell(s)->list_face, f); }
  // g has to be the index of a geometry entry that holds a surface, such as one from Cube::surf,
  // because the cast is not checked.
  JsNurbSurf* Surface(int g) { return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, g)->geom_ent.blk); }
  // Members are initialised in the order of their declaration, so the count is taken before t
  // exists. Declared after t, it would include whatever blocks the table allocates.
  const long live = JkMemTestLiveBlocks();
  Table t;
};

// ---- shells and faces -----------------------------------------------------

TEST_F(FaceChk, ASoundCubeGivesNoRecord) {
  MakeCube(t.get());
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(FaceChk, AClosedShellMarkedOpenAndAnOpenOneMarkedClosed) {
  const Cube c = MakeCube(t.get());
  Shell(c.shell)->open_flag = 1;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  // A finding does not change the status: the check returns 0 and the caller learns of the wrong
  // flag from the record.
  ASSERT_EQ(Codes(), std::vector<int>{525});
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(Text(gRecs[0]), "Shell[0]->open_flag is wrong");
  // A flag that says neither is not judged.
  gRecs.clear();
  Shell(c.shell)->open_flag = -1;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(FaceChk, AnOpenSheetMarkedClosed) {
  const HoledFace h = MakeHoledFace(t.get());
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
  Shell(h.shell)->open_flag = 0;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{525});
  EXPECT_EQ(gRecs[0].shell[0], h.shell);
}

TEST_F(FaceChk, ApplicationDataOnShellsAndFacesAreWarnedOf) {
  const Cube c = MakeCube(t.get());
  Shell(c.shell)->app.kind = 3;
  Face(c.shell, c.face[kBack])->app.kind = 5;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  // The shell's warning 504 comes before the face's 602, and the texts below rely on that order.
  ASSERT_EQ(Codes(), (std::vector<int>{504, 602}));
  EXPECT_EQ(gRecs[0].type, 1);
  EXPECT_EQ(gRecs[1].type, 1);
  EXPECT_EQ(Text(gRecs[1]), "Shell[0]/F[3] has old app data");
}

TEST_F(FaceChk, DeletedShellsAndFacesAreNotLookedAt) {
  const Cube c = MakeCube(t.get());
  // Old application data and a box far too large would each be reported on a live face, so an
  // empty result shows that the face is skipped as a whole.
  Face(c.shell, c.face[kTop])->app.kind = 5;
  Face(c.shell, c.face[kTop])->mod = JK_TT_DELETED;
  Face(c.shell, c.face[kTop])->box[1] = 50.0;
  Shell(c.shell)->open_flag = 5;  // what the shell step would not judge either
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
  Shell(c.shell)->app.kind = 3;
  Shell(c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(FaceChk, ASurfaceMarkedAsATorusThatIsNone) {
  const Cube c = MakeCube(t.get());
  Surface(c.surf[kLeft])->kind = JK_SRF_TORUS;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{18});
  EXPECT_EQ(gRecs[0].type, 2);
  // The record names the face that uses the surface, and the text is built from that and not from
  // the geometry index.
  EXPECT_EQ(gRecs[0].face[0], c.face[kLeft]);
  EXPECT_EQ(Text(gRecs[0]), "Shell[0]/F[4] surface type may be wrong");
}

TEST_F(FaceChk, AWrongPlaneKindIsANote) {
  const Cube c = MakeCube(t.get());
  Surface(c.surf[kFront])->planar = 0;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{14});
  EXPECT_EQ(gRecs[0].type, 4);
  // The entity kind sits in ival[4] for code 14 but in ival[3] for code 11 in the next test.
  EXPECT_EQ(gRecs[0].ival[4], JK_TT_FACE);
  EXPECT_EQ(Text(gRecs[0]), "Shell[0]/F[2]->cp.plane(=3D) is wrong(should be PLANE)");
  // The check works on a copy: the table's record keeps its flag.
  EXPECT_EQ(Surface(c.surf[kFront])->planar, 0);
}

TEST_F(FaceChk, ABrokenKnotVectorIsFatalAndItsBoxIsNotMeasured) {
  const Cube c = MakeCube(t.get());
  JsNurbSurf* srf = Surface(c.surf[kRight]);
  // A last knot of -5 breaks the ascending order. The oversized box set next would bring box
  // records of its own, so the single code 11 shows that the box step was left out for this face.
  srf->uk.knots[srf->uk.nknots - 1] = -5.0;
  Face(c.shell, c.face[kRight])->box[1] = 50.0;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{11});
  EXPECT_EQ(gRecs[0].type, 3);
  EXPECT_EQ(gRecs[0].ival[3], JK_TT_FACE);
  EXPECT_EQ(Text(gRecs[0]), "Shell[0]/F[5]->knots value is invalid");
}

// The holed face: surface [-1, 3] x [-1, 2] in z = 0, loops spanning
// [0, 2] x [0, 1] (limits {0, 2, 0, 1, 0, 0}). Each case moves one value of
// the face box {x-min, x-max, y-min, y-max, z-min, z-max}.
struct BoxCase {
  const char* name;
  int slot;
  double value;
  std::vector<int> codes;
};

TEST_F(FaceChk, FaceBoxesAgainstTheirSurfaceAndLimits) {
  const double tp = JgTolPoint;
  // Code 603 marks a box that leaves the surface box by more than tol / 10 or does not cover the
  // limits; 604 marks one too far beyond the limits. An x-max of 2.5 is 0.5 past the limit 2 but
  // within the surface's 3, so it gives 604 alone, and 3.5 gives both. A y-min of 0.5 cuts into
  // the limits and gives 603 alone. On the flat z axis 5 tol already leaves the surface, but 604
  // appears only in the case with 20 tol.
  const std::vector<BoxCase> cases = {
      {"grown by 2 tol on the low x side", 0, -2.0 * tp, {}},
      {"grown by 2 tol on the high x side", 1, 2.0 + 2.0 * tp, {}},
      {"a quarter of the extent past on x, inside the surface", 1, 2.5, {604}},
      {"past the surface box on x", 1, 3.5, {603, 604}},
      {"past the surface box on x by less than tol / 10", 0, -1.0 - 0.05 * tp, {604}},
      {"past the surface box on x by more than tol / 10", 0, -1.0 - 0.2 * tp, {603, 604}},
      {"short of the limits on y", 2, 0.5, {603}},
      {"flat axis: 5 tol past, outside the surface", 5, 5.0 * tp, {603}},
      {"flat axis: 20 tol past", 5, 20.0 * tp, {603, 604}},
  };
  const HoledFace h = MakeHoledFace(t.get());
  for (const BoxCase& bc : cases) {
    SCOPED_TRACE(bc.name);
    const double box[6] = {0, 2, 0, 1, 0, 0};
    JsFace* fc = Face(h.shell, h.face);
    // The whole box is reset in every pass, so that only the one value under test differs from the
    // limits.
    for (int k = 0; k < 6; ++k) fc->box[k] = box[k];
    fc->box[bc.slot] = bc.value;
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
    EXPECT_EQ(Codes(), bc.codes);
  }
}

TEST_F(FaceChk, TheBoxRecordsCarryTheBoxMinimaFirst) {
  const HoledFace h = MakeHoledFace(t.get());
  JsFace* fc = Face(h.shell, h.face);
  fc->box[1] = 3.5;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), (std::vector<int>{603, 604}));
  // The face stores minimum and maximum axis by axis, {0, 3.5, 0, 1, 0, 0}, while the record holds
  // the three minima and then the three maxima.
  const double want[6] = {0, 0, 0, 3.5, 1, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(gRecs[0].dval[k], want[k]);
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(gRecs[1].type, 1);
  EXPECT_EQ(Text(gRecs[0]),
            "Shell[0]/F[0] has box[0.000000,0.000000,0.000000]-[3.500000,1.000000,0.000000], which is wrong");
  EXPECT_EQ(Text(gRecs[1]),
            "Shell[0]/F[0] has box[0.000000,0.000000,0.000000]-[3.500000,1.000000,0.000000], which is not tight");
}

TEST_F(FaceChk, AnInnerShellOutsideItsOuterShellIs508) {
  int outerShape = -1, innerShape = -1, farShape = -1;
  const int outer = MakeBox(t.get(), 0.0, 4.0, &outerShape);
  // The boxes run from 0 to 4, 1 to 2 and 10 to 11, so inner lies within outer and far lies clear
  // of it.
  const int inner = MakeBox(t.get(), 1.0, 2.0, &innerShape);
  const int far = MakeBox(t.get(), 10.0, 11.0, &farShape);
  Shell(outer)->shl_in = inner;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
  Shell(outer)->shl_in = far;
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{508});
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(Text(gRecs[0]), "Shell[" + std::to_string(outer) + "]->shl_in(=Shell[" + std::to_string(far) +
                                "]) is not inside of Shell[" + std::to_string(outer) + "]");
}

TEST_F(FaceChk, AFaceWhoseSurfaceCannotBeReadEndsTheCheck) {
  const Cube c = MakeCube(t.get());
  Face(c.shell, c.face[kBottom])->surf = 99;
  Face(c.shell, c.face[kTop])->app.kind = 5;  // after the failing face: not reached
  Shell(c.shell)->open_flag = 1;              // the shell step is not reached either
  // An unreadable surface stops the check with status 1, whereas the broken knot vector above was
  // recorded and the check went on to return 0.
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 1);
  ASSERT_EQ(Codes(), std::vector<int>{503});
  EXPECT_EQ(gRecs[0].type, 3);
  EXPECT_EQ(Text(gRecs[0]), "Fatal Error: could not proceed checking due to error in a shell");
}

TEST_F(FaceChk, ACyclicLoopTreeEndsTheCheckInsteadOfLooping) {
  const Cube c = MakeCube(t.get());
  At<JsLoop>(t->tbl_loop, c.loop[kTop])->lp_nxt = c.loop[kTop];
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 1);
  EXPECT_EQ(Codes(), std::vector<int>{503});
}

TEST_F(FaceChk, AShellListThatCannotBeReadEndsTheCheckWithItsStatus) {
  MakeCube(t.get());
  // Leaves its scope before TearDown, so the table has its own shell list back when it is deleted.
  WrongSize swapped(t->tbl_shell);
  JsShell* probe = nullptr;
  // A plain read gives the status first, so that the check can be seen to pass on the same value.
  const int st = JkTtGetPtr(t->tbl_shell, 0, &probe);
  ASSERT_EQ(st, 1);
  EXPECT_EQ(JkTopTabChkFcs(t.get()), st);
  EXPECT_EQ(Codes(), std::vector<int>{503});
}

TEST_F(FaceChk, TablesWithoutShells) {
  // A table without shells has nothing to report and gives 0, while a null table gives 1.
  EXPECT_EQ(JkTopTabChkFcs(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
  EXPECT_EQ(JkTopTabChkFcs(nullptr), 1);
  EXPECT_EQ(JkTopTabChkShps(nullptr), 1);
}

// ---- shapes ---------------------------------------------------------------

TEST_F(FaceChk, ShapesWithApplicationDataAreWarnedOf) {
  const Lens l = MakeLens(t.get());
  EXPECT_EQ(JkTopTabChkShps(t.get()), 0);
  EXPECT_TRUE(gRecs.empty());
  At<JsShape>(t->tbl_shape, l.shape)->app.kind = 3;
  EXPECT_EQ(JkTopTabChkShps(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{404});
  EXPECT_EQ(gRecs[0].type, 1);
  At<JsShape>(t->tbl_shape, l.shape)->mod = JK_TT_DELETED;
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkShps(t.get()), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(FaceChk, AShapeListThatCannotBeReadIsFatal) {
  MakeLens(t.get());
  WrongSize swapped(t->tbl_shape);
  // JkTopTabChkShps returns 0 here, where JkTopTabChkFcs gave 1 for an unreadable shell list. A
  // caller has to look at the records to learn of the failure.
  EXPECT_EQ(JkTopTabChkShps(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{403});
  EXPECT_EQ(gRecs[0].type, 3);
}

// ---- the list use-count checks: texts and unreadable lists -----------------

TEST_F(FaceChk, AGeometryCountAboveItsUseAndItsRepair) {
  const Cube c = MakeCube(t.get());
  // The texts below name Geom[0] and F[0], which holds only if the bottom face's surface is the
  // first geometry entry.
  ASSERT_EQ(c.surf[kBottom], 0);
  At<JsLocGeomDat>(t->list_geom, 0)->cnt = 2;
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  // The stored count is 2 but one face uses the entry, hence 7, followed by one note 9 that names
  // the user.
  ASSERT_EQ(Codes(), (std::vector<int>{7, 9}));
  EXPECT_EQ(Text(gRecs[0]), "Geom[0](idx=-1): count(=2) is different with actual use count(=1)");
  EXPECT_EQ(Text(gRecs[1]), "          It is referenced by Shell[0]/F[0]");
  EXPECT_EQ(gRecs[1].type, 4);
  gRecs.clear();
  // With the repair argument set, the difference is still recorded but the user is not listed, and
  // the stored count becomes the actual 1.
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 1), 0);
  EXPECT_EQ(Codes(), std::vector<int>{7});
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, 0)->cnt, 1);
  // Used by a DELETED face only.
  Face(c.shell, c.face[kBottom])->mod = JK_TT_DELETED;
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  // Uses by deleted entities do not count as references; they are merely mentioned in the text.
  ASSERT_EQ(Codes(), std::vector<int>{6});
  EXPECT_EQ(Text(gRecs[0]), "Geom[0](idx=-1) is not referenced (referenced by 1 deleted entity(s))");
}

// Index records are {cnt, idx (the document-list entry), db (the document
// object)}: an entry is spare when it names no object, and the texts show
// the object where they say "idx".
TEST_F(FaceChk, UnusedIndexEntriesAreNamedByTheirObject) {
  MakeLens(t.get());
  const int named = AppendDbIdx(t.get(), 1, 7);  // {1, -1, 7}
  const int spare = AppendDbIdx(t.get(), 2, -1);
  At<JsDbIdx>(t->list_idxs, spare)->idx = 5;  // {2, 5, -1}
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 0), 0);
  // Neither entry is used, but the one without an object is spare and is passed over despite its
  // count of 2.
  ASSERT_EQ(Codes(), std::vector<int>{24});
  EXPECT_EQ(gRecs[0].ival[0], named);
  EXPECT_EQ(Text(gRecs[0]), "DbIdx[" + std::to_string(named) + "](idx=7, cnt=1, db=-1) is not referenced.");
  // Repairing sets the count of the reported entry from 1 to 0 and leaves the spare one at 2.
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 1), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, named)->cnt, 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, spare)->cnt, 2);
}

TEST_F(FaceChk, AnIndexEntryUsedOtherwiseThanCountedIsNamedByItsObject) {
  const Lens l = MakeLens(t.get());
  const int used = AppendDbIdx(t.get(), 3, 12);  // {3, -1, 12}
  At<JsEdge>(t->tbl_edge, l.edge[1])->db_idx = used;
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 0), 0);
  // The entry claims three uses but one edge refers to it: 25 gives both counts, 26 names the
  // edge.
  ASSERT_EQ(Codes(), (std::vector<int>{25, 26}));
  EXPECT_EQ(Text(gRecs[0]),
            "DbIdx[" + std::to_string(used) + "](idx=12):Use count(3) is different with actual count(1)");
  EXPECT_EQ(gRecs[1].ival[1], 12);
  EXPECT_EQ(Text(gRecs[1]), "          It is referenced by E[1]");
}

TEST_F(FaceChk, GeometryUsesThatCannotBeCountedRepairNothing) {
  const Cube c = MakeCube(t.get());
  WrongSize swapped(t->tbl_shape);
  // Counting the uses involves the shape list, which cannot be read here. Repairing from an
  // incomplete count could lower or drop geometry still in use, so the call gives up with 1, and
  // the loop below confirms that no surface entry was changed.
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 1), 1);
  ASSERT_EQ(Codes(), std::vector<int>{5});
  EXPECT_EQ(gRecs[0].type, 3);
  for (int g : c.surf) {
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 1);
  }
  gRecs.clear();
  // The same failure without repair returns 0, although the record 5 is written again.
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  EXPECT_EQ(Codes(), std::vector<int>{5});
}

// One unreadable list and the check that has to notice it. The member pointer selects the list
// inside whichever table a pass builds.
struct ListCase {
  const char* name;
  JsListObj* JsApplTopTable::*list;
  int (*check)(JsApplTopTable*, int);
  int repair;
  int status;
  std::vector<int> codes;
};

TEST_F(FaceChk, ListsThatCannotBeReadAreFatal) {
  // The first two cases differ only in the repair argument: the record 3 is the same, but the
  // status is 0 for a plain check and 1 when a repair was asked for.
  const std::vector<ListCase> cases = {
      {"geometry list", &JsApplTopTable::list_geom, JkTopTabChkGeomList, 0, 0, {3}},
      {"geometry list, repairing", &JsApplTopTable::list_geom, JkTopTabChkGeomList, 1, 1, {3}},
      {"index list", &JsApplTopTable::list_idxs, JkTopTabChkIdxList, 0, 0, {21}},
      {"vertex list while counting index uses", &JsApplTopTable::tbl_vrtx, JkTopTabChkIdxList, 0, 0, {23}},
  };
  for (const ListCase& lc : cases) {
    SCOPED_TRACE(lc.name);
    Table tbl;
    MakeLens(tbl.get());
    AppendDbIdx(tbl.get(), 0, -1);
    // Declared after tbl and so destroyed before it, which gives the table its own list back
    // before it is torn down.
    WrongSize swapped(tbl.tt.*lc.list);
    gRecs.clear();
    EXPECT_EQ(lc.check(tbl.get(), lc.repair), lc.status);
    EXPECT_EQ(Codes(), lc.codes);
    // With no record, -1 makes the comparison fail without indexing an empty vector.
    EXPECT_EQ(gRecs.empty() ? -1 : gRecs[0].type, 3);
  }
}

}  // namespace
