// Making datums: from a placement, the default planes of a part, as a
// modelling step (new, reused, regenerated); the display mode, the name,
// the part update and the default-plane test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DtmFixture.h"
#include "access/AccessHooks.h"
#include "access/CdAccessState.h"
#include "access/CdObjReuse.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "core/JkGlobals.h"
#include "display/CdDispAttr.h"
#include "geom/GeomTol.h"
#include "input/InpFixture.h"

namespace {

// Makes datums either directly, through the calls that take a handle, or through CdAddDtm as a
// modelling step, and then reads the stored records back. The first group runs on DtmTest; the
// second runs on AddDtm, which keeps the target part in bin 4 and the input record in bin 0. The
// step cases depend on globals set before the call: JgTargObj for the target, JgFtrRegen and
// JgFtrIndex for regenerating, and the index handed to CdObjReuse. Placements are compared byte
// for byte, identity flag included.
bool SameMat(const JsMat3& a, const JsMat3& b) { return a.ident == b.ident && std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST_F(DtmTest, TheDefaultPlanesComeInOrderWithTheirIdentifiers) {
  // New default planes take their drawing attributes from this global, so it is set before the
  // call and cleared at the end to keep colour 6 and width 2 out of other tests.
  JgCdDtmAt = JsWireAt{6, 0, 2, 0};
  JsObjHandle owner{Owner(), nullptr, 0};
  // The first argument selects the planes: 4 makes all three, while 2 makes a single one.
  ASSERT_EQ(CdDtmMk(4, &owner), 0);
  std::vector<int> made;
  // The scan goes up through the indices, so made[0] to made[2] stand in index order and can be
  // matched with the names below.
  for (int i = 1; i < 50; ++i)
    if (Head(i) && Head(i)->classId == kCdClsDatum) made.push_back(i);
  ASSERT_EQ(made.size(), 3u);
  const char* names[] = {"XY", "XZ", "YZ"};
  for (int k = 0; k < 3; ++k) {
    const JsCdDtm& r = *Dtm(made[k]);
    EXPECT_STREQ(r.name, names[k]);
    EXPECT_EQ(r.mode, kCdDtmModePlane);
    EXPECT_EQ(r.at.color, 6);
    EXPECT_EQ(r.at.width, 2);
    EXPECT_EQ(r.data, -1);
    EXPECT_EQ(r.owner, owner.idx);
    // All three parts of the identifier carry the same number: 10 for XY, 11 for XZ and 12 for YZ.
    EXPECT_EQ(r.uid.id0, 10 + k);
    EXPECT_EQ(r.uid.id1, 10 + k);
    EXPECT_EQ(r.uid.seq, 10 + k);
    JsObjHandle h{made[k], nullptr, 0};
    EXPECT_EQ(CdDtmIsStdPlane(&h), 1);
  }
  JgCdDtmAt = JsWireAt{};
}

TEST_F(DtmTest, OnePlaneOrNoneAsAsked) {
  JsObjHandle owner{Owner(), nullptr, 0};
  // A selector of 5 or 0 is no error: the call answers 0 and adds nothing.
  EXPECT_EQ(CdDtmMk(5, &owner), 0);
  EXPECT_EQ(CdDtmMk(0, &owner), 0);
  EXPECT_EQ(Count(), 0);
  ASSERT_EQ(CdDtmMk(2, &owner), 0);
  ASSERT_EQ(Count(), 1);
}

TEST_F(DtmTest, APlaneThatCannotBeAddedIsNotLeftBehind) {
  JsObjHandle owner{Owner(), nullptr, 0};
  // With this answer the plane cannot be added to its owner, and the call must then delete the
  // datum it had already made, which the count of zero shows.
  gOwnerAnswer = 1;
  EXPECT_EQ(CdDtmMk(4, &owner), 1);
  EXPECT_EQ(Count(), 0);
}

TEST_F(DtmTest, CreationWithoutAPlacementGivesTheIdentityAndTheHead) {
  // Creation copies the current point tolerance into the record, so the value has to be in place
  // before the call.
  JgTolPoint = 0.002;
  JsObjHandle h{-1, nullptr, 0};
  // The 7 passed here comes back as the record's data. It is unrelated to the revision of 7
  // checked below, which is the layout stored in 336 bytes.
  ASSERT_EQ(CdDtmCreate(kCdDtmModePlaneXYZ, "Dtm", nullptr, nullptr, 7, &h), 0);
  const JsOmObj* o = Head(h.idx);
  EXPECT_EQ(o->classId, kCdClsDatum);
  EXPECT_EQ(o->revision, 7);
  EXPECT_EQ(o->size, 336);
  EXPECT_EQ(o->flags & 1, 1);
  const JsCdDtm& r = *Dtm(h.idx);
  EXPECT_TRUE(SameMat(r.mat, JgIdentMat3));
  EXPECT_TRUE(SameMat(r.built, JgIdentMat3));
  EXPECT_EQ(r.data, 7);
  EXPECT_EQ(r.keyItem, -1);
  EXPECT_EQ(r.owner, -1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.image, -1);
  EXPECT_EQ(r.ownColor, 0);
  EXPECT_EQ(r.tol, 0.002);
  EXPECT_EQ(r.version, JgCadVersion);  // no version hook: the library's own
  EXPECT_EQ(JgFtrVersion, JgCadVersion);
  JsObjHandle notStd{h.idx, nullptr, 0};
  EXPECT_EQ(CdDtmIsStdPlane(&notStd), 0);
}

TEST_F(DtmTest, DisplayModeAndNameAccessorsCheckTheClass) {
  const int d = Make(kCdDtmModeXY, "Front");
  JsObjHandle h{d, nullptr, 0};
  EXPECT_EQ(CdDtmGetDspMode(&h, nullptr), 0);
  JsObjHandle wrong{Owner(), nullptr, 0};
  EXPECT_EQ(CdDtmGetDspMode(&wrong, nullptr), 0);  // no output: no class check
  uint8_t mode = 99;
  EXPECT_EQ(CdDtmGetDspMode(&wrong, &mode), 1);
  // The 99 put in beforehand shows that a refused read leaves the output alone.
  EXPECT_EQ(mode, 99);
  ASSERT_EQ(CdDtmSetDspMode(&h, kCdDtmModeExtentXYZ), 0);
  // A fresh handle holding only the index makes the read look the datum up again instead of using
  // what the last call left in h.
  h = JsObjHandle{d, nullptr, 0};
  ASSERT_EQ(CdDtmGetDspMode(&h, &mode), 0);
  EXPECT_EQ(mode, kCdDtmModeExtentXYZ);
  EXPECT_NE(CdDtmSetDspMode(&wrong, 1), 0);
  char name[32] = {};
  h = JsObjHandle{d, nullptr, 0};
  ASSERT_EQ(CdDtmNameGet(&h, name), 0);
  EXPECT_STREQ(name, "Front");
  EXPECT_NE(CdDtmNameGet(&wrong, name), 0);
}

TEST_F(DtmTest, ThePartUpdateDropsItemsNotHeldPerConfiguration) {
  const int d = Make();
  const int item = TestAddPlain(doc, 4).idx;
  // The datum now refers to a real object, so the update has to both clear the reference and
  // delete the object.
  Dtm(d)->keyItem = item;
  JsObjHandle h{d, nullptr, 0};
  ASSERT_EQ(CdDtmPartUpdate(&h), 0);
  EXPECT_EQ(Dtm(d)->keyItem, -1);
  EXPECT_EQ(Head(item), nullptr);
  ASSERT_EQ(CdDtmPartUpdate(&h), 0);  // a negative chain: nothing to do
  JsObjHandle wrong{Owner(), nullptr, 0};
  EXPECT_EQ(CdDtmPartUpdate(&wrong), 1);
}

// ---- as a modelling step ----------------------------------------------------

using namespace inp_test;

int gTargAdded = 0;
// Takes the place of the part class's add method, so that adding a datum to the target only raises
// the counter and succeeds.
int TargAdd(JsObjHandle*, JsObjMsg*) {
  ++gTargAdded;
  return 0;
}
// Answers one fixed name for any object. It writes seven bytes with the terminator, so the
// caller's buffer must hold at least that many.
int PartName(JsObjHandle*, int, int*, char* name) {
  std::strcpy(name, "Plane7");
  return 0;
}

// Adds a target part, a fixed part name and a counted add method to the input fixture; whatever it
// replaces is saved first and put back in TearDown.
class AddDtm : public InpTest {
 protected:
  // The empty pair hides any suite-level functions of the base fixture, so googletest runs none of
  // them for this suite.
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}
  void SetUp() override {
    InpTest::SetUp();
    CdDtmClassSetup();
    gTargAdded = 0;
    savedCalls_ = JgDbObjCalls;
    JgDbObjCalls.partObjName = PartName;
    // The installed method must be read before it is replaced, since TearDown puts back what was
    // saved here.
    ASSERT_EQ(OmMethodGet(kCdClsPart, kOmMethodAddTo, &savedAdd_), 0);
    ASSERT_EQ(OmMethodSet(kCdClsPart, kOmMethodAddTo, &TargAdd), 0);
    // The target part has to be created while bin 4 is active; bin 0 is made active again before
    // the input record is built.
    ASSERT_EQ(OmBinSetActive(4), 0);
    targ.cls = kCdClsPart;
    targ.handle = {AddObj(kCdClsPart, {0, 0, 0, 0}), nullptr, 0};
    JgTargObj = &targ;
    ASSERT_EQ(OmBinSetActive(0), 0);
    rec = Record(3);
    Set(rec, 1, Path());
  }
  void TearDown() override {
    OmMethodSet(kCdClsPart, kOmMethodAddTo, savedAdd_);
    // The global points into this fixture object, so it must be cleared before the fixture is
    // destroyed.
    JgTargObj = nullptr;
    JgDbObjCalls = savedCalls_;
    JgFtrRegen = 0;
    CdObjReuseTestReset();
    InpTest::TearDown();
  }
  // Leaves bin 4 active as a side effect. The pointer leads into the stored record, so a write
  // through it changes the datum; the result is null when the bin or the index cannot be resolved.
  JsCdDtm* In4(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinSetActive(4) != 0 || OmUpdHandle(&h) != 0) return nullptr;
    return static_cast<JsCdDtm*>(h.obj->record);
  }
  static JsMat3 At(double x) {
    JsMat3 m = JgIdentMat3;
    // The copy starts out flagged as the identity, so the flag has to go once a shift is stored.
    m.ident = 0;
    m.m[0][3] = x;
    return m;
  }
  JsTargObj targ{};
  int rec = -1;
  JfOmMethodFn savedAdd_ = nullptr;
  JsDbObjCalls savedCalls_{};
};

TEST_F(AddDtm, ANewDatumTakesACopyOfTheInputAndItsName) {
  const JsMat3 m = At(3.0);
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddDtm(rec, 1, &m, nullptr, 1, kCdDtmModePlaneXY, &out), 0);
  const JsCdDtm* r = In4(out.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "Plane7");
  EXPECT_EQ(r->mat.m[0][3], 3.0);
  EXPECT_EQ(r->ownColor, 1);
  EXPECT_EQ(r->mode, kCdDtmModePlaneXY);
  EXPECT_GE(r->data, 1);
  // The datum refers to its own copy of the input, not to the record passed in.
  EXPECT_NE(r->data, rec);
  EXPECT_EQ(JgFtrIndex, out.idx);
  EXPECT_EQ(gTargAdded, 1);
  EXPECT_EQ(JgOm->activeSlot, 4);  // bin 4 stays active
}

TEST_F(AddDtm, AReusedDatumKeepsItsPlacementForCountMinus99) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  const JsMat3 old = At(1.0);
  JsObjHandle made{-1, nullptr, 0};
  ASSERT_EQ(CdDtmCreate2(kCdDtmModePlane, "Old", &old, nullptr, 0, AddObj(4, {0}), &made), 0);
  // Three different shifts show which one wins: 1 in mat, 9 in built and 5 in the new input.
  // Afterwards both placements hold 1, so built was refreshed from mat and the input was ignored.
  In4(made.idx)->built = At(9.0);
  In4(made.idx)->rebuilds = 4;
  In4(made.idx)->version = 1800;
  int slot = made.idx;
  // Offers the old index for reuse, which is why the step below returns the same index instead of
  // making another datum.
  ASSERT_EQ(CdObjReuse(1, &slot), 0);
  const JsMat3 m = At(5.0);
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddDtm(rec, -99, &m, nullptr, -1, kCdDtmModeXY, &out), 0);
  EXPECT_EQ(out.idx, made.idx);
  const JsCdDtm* r = In4(made.idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mat.m[0][3], 1.0);
  EXPECT_EQ(r->built.m[0][3], 1.0);
  EXPECT_EQ(r->rebuilds, 5);
  EXPECT_EQ(r->mode, kCdDtmModeXY);
  EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], r->data), 4);  // the new copy of the input
  EXPECT_EQ(JgFtrVersion, 1800);
  EXPECT_STREQ(r->name, "Plane7");
}

TEST_F(AddDtm, WhileRegeneratingOnlyTheCurrentPlacementChanges) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  const JsMat3 old = At(1.0);
  JsObjHandle made{-1, nullptr, 0};
  const int data = AddObj(4, {0});
  ASSERT_EQ(CdDtmCreate2(kCdDtmModePlane, "D", &old, nullptr, 0, data, &made), 0);
  JgFtrRegen = 1;
  // While regenerating, this index names the datum to rebuild. Its mat moves from 1 to 6, but
  // built, data and mode stay, although a different mode is passed.
  JgFtrIndex = made.idx;
  const JsMat3 m = At(6.0);
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddDtm(rec, 1, &m, nullptr, 0, kCdDtmModeXY, &out), 0);
  const JsCdDtm* r = In4(made.idx);
  EXPECT_EQ(r->mat.m[0][3], 6.0);
  EXPECT_EQ(r->built.m[0][3], 1.0);
  EXPECT_EQ(r->data, data);
  EXPECT_EQ(r->mode, kCdDtmModePlane);
}

}  // namespace
