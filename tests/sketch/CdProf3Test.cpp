// The 3D sketch object: creation with its settings from the configuration
// (nothing left behind when a step fails), the search keys, the group
// traversals, the names it gives, the curves it gathers, the profile of its
// curves and the deletion of what refers to an object.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "Sketch3Fixture.h"
#include "access/CdAccessState.h"
#include "access/CdTargName.h"
#include "access/CdObjVar.h"
#include "annot/CdDim.h"
#include "sketch/CdProf3Crvs.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "sketch/CdProfGetCrvs.h"
#include "core/JkGlobals.h"
#include "display/CdDispAttr.h"
#include "geom/GeomTol.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/DbObjNames.h"
#include "sketch/CnsState.h"

namespace {

class Sketch3 : public Sketch3Test {
 protected:
  // Counts the live objects by probing indices 1 to 399; an object at 400 or above is not seen.
  // The document already holds the fixture's own objects, so compare a count with an earlier one,
  // never with a fixed number.
  int Live() {
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Head(i) != nullptr;
    return n;
  }
};

TEST_F(Sketch3, ANewSketchHasTheDefaultsOfItsRecord) {
  const JsCdProf3& r = *S();
  EXPECT_STREQ(OmNameGet(&r.name), "Sketch3D");
  EXPECT_EQ(r.tol, JgTolPoint);
  // In these fields -1 stands for "no object", because 0 is taken as an index elsewhere. The
  // afterGrp and net fields checked below differ: they start at 0.
  for (int32_t w : {r.parent, r.ftr, r.plnGrp, r.refGrp, r.dtmGrp, r.geomGrp, r.pntGrp, r.dimGrp, r.cnsGrp, r.companion,
                    r.mat, r.keyItem})
    EXPECT_EQ(w, -1);
  EXPECT_EQ(r.afterGrp, 0);
  EXPECT_EQ(r.net, 0);
  EXPECT_EQ(r.dimNameCnt, 0);
  EXPECT_EQ(r.objNameCnt, 1);
  EXPECT_EQ(r.cnt2, 1);
  EXPECT_EQ(r.version, JgCadVersion);
  EXPECT_EQ(r.lblMethod, JgDefaultLblMethod);
  EXPECT_EQ(r.settings, 0);
  EXPECT_EQ(r.tStart, r.tMod);
  EXPECT_EQ(r.tMod, r.tRegen);
  // The attribute objects and the two empty objects exist.
  ASSERT_NE(Head(r.pat), nullptr);
  ASSERT_NE(Head(r.dmat), nullptr);
  EXPECT_EQ(Head(r.dmat)->classId, 109);
  ASSERT_NE(Head(r.holder), nullptr);
  ASSERT_NE(Head(r.notes), nullptr);
  EXPECT_NE(r.holder, r.notes);
  // The accessors get the sketch through a handle and must give the same indices as the raw
  // record, so a change of the record's layout shows up here as well.
  JsObjHandle h = Sk();
  EXPECT_EQ(CdProf3GetPat(&h), r.pat);
  EXPECT_EQ(CdProf3GetDmat(&h), r.dmat);
  EXPECT_EQ(CdProf3IsSolved2(&h), 1);
}

TEST_F(Sketch3, TheConfigurationKeysSetTheSettingsBits) {
  // Each bit records a "no": 0x01 for the first key, 0x04 for the second, 0x08 for the third.
  // Three times "no" gives 0x01 + 0x04 + 0x08 = 0x0D, and three times "yes" gives 0. Only the
  // first key turns the solved answer into -1; the other two leave it at 1.
  const struct {
    const char* constrain;  // "Jk.Constrain2D"
    const char* autoCon;    // "Jk.AutoCon"
    const char* autoDim;    // "Jk.AutoDim"
    uint8_t settings;       // the settings byte
    int solved;             // CdProf3IsSolved2
  } cases[] = {
      {"no", "yes", "yes", 0x01, -1}, {"yes", "no", "yes", 0x04, 1},  {"yes", "yes", "no", 0x08, 1},
      {"no", "no", "no", 0x0D, -1},   {"yes", "yes", "yes", 0x00, 1},
  };
  // All three keys are set in every round, since a key left out would keep the value of the row
  // before. The settings are read while the sketch is created, so the keys must be in place before
  // CdProf3Create.
  for (const auto& c : cases) {
    JkConfigTestSet("Jk.Constrain2D", c.constrain);
    JkConfigTestSet("Jk.AutoCon", c.autoCon);
    JkConfigTestSet("Jk.AutoDim", c.autoDim);
    int idx = -1;
    ASSERT_EQ(CdProf3Create("S", &idx), 0);
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(static_cast<JsCdProf3*>(Head(idx)->record)->settings, c.settings) << int(c.settings);
    EXPECT_EQ(CdProf3IsSolved2(&h), c.solved) << int(c.settings);
  }
  // Not solved while solving is on: 0.
  S()->settings = kCdProf3NotSolved;
  JsObjHandle h = Sk();
  EXPECT_EQ(CdProf3IsSolved2(&h), 0);
}

TEST_F(Sketch3, AFailedCreationLeavesNothingBehind) {
  const int before = Live();
  bool failed = false;
  // Round n makes the n-th allocation fail, so the rounds walk through the creation one allocation
  // at a time. The first round in which the creation succeeds has gone past its last allocation,
  // and the loop ends there.
  for (long n = 1; n < 300; ++n) {
    // The preset 5 is neither a failure's -1 nor left over from a creation, so the check for -1
    // below proves that a failed creation writes the index itself.
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdProf3Create("SK9", &idx);
    // The failure is switched off before anything is checked, so that it cannot strike an
    // allocation made by the checks or by the next round.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Live(), before + 5) << n;  // the sketch, its two attributes, placeholder and notes
      EXPECT_GE(idx, 1);
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
  }
  // Without this check the test would also pass if the very first round succeeded, that is, if no
  // allocation had been made to fail at all.
  EXPECT_TRUE(failed);
  EXPECT_EQ(CdProf3Create(nullptr, nullptr), 1);
}

TEST_F(Sketch3, TheWrongClassIsReportedByEveryAccessor) {
  JsObjHandle p = Point(0, 0, 0);
  JkErrTestClear();
  EXPECT_EQ(CdProf3IsSolved2(&p), -1);
  EXPECT_EQ(CdProf3GetPat(&p), -1);
  EXPECT_EQ(CdProf3GetDmat(&p), -1);
  // The third argument chooses whether a wrong class is reported. With 1 this call adds the fourth
  // report to those of the three getters above; with 0, further down, it returns the same 1 but
  // the error count stays at 0.
  EXPECT_EQ(CdDocProf3Touch(doc, bin, 1, &p), 1);
  EXPECT_EQ(JkErrTestCount(), 4);  // one report from each accessor
  JkErrTestClear();
  EXPECT_EQ(CdDocProf3Touch(doc, bin, 0, &p), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  EXPECT_EQ(CdProf3TravGeom(&p, &m), 1);
  EXPECT_EQ(CdProf3DimModified(&p), 0);
}

TEST_F(Sketch3, TheSearchKeysReadTheStoredRecord) {
  JsOmObj* h = Head(sk);
  char name[300] = {};
  // The result tells whether the key is known, not what was found: 1 for a known key, 0 for
  // "other". The value goes through the untyped last argument, so the caller must pass a buffer
  // that fits the key: characters for "name", an int32_t for the other two.
  EXPECT_EQ(CdProf3Search(h, "name", name), 1);
  EXPECT_STREQ(name, "Sketch3D");
  int32_t notes = 0;
  EXPECT_EQ(CdProf3Search(h, "idx_notes", &notes), 1);
  EXPECT_EQ(notes, S()->notes);
  int32_t root = 0;
  EXPECT_EQ(CdProf3Search(h, "is_root", &root), 1);
  EXPECT_EQ(root, 1);
  // "is_root" is worked out from the parent field and not stored: the parent of -1 gave 1 above,
  // and index 4 gives 0. The index is not looked up for this, so no object 4 has to be made.
  S()->parent = 4;
  root = 0;
  EXPECT_EQ(CdProf3Search(h, "is_root", &root), 1);
  EXPECT_EQ(root, 0);
  EXPECT_EQ(CdProf3Search(h, "other", &root), 0);
}

// A traversal callback that records the members it meets and the
// construction switch at each.
struct Walked {
  std::vector<int> idx;   // the members in order
  std::vector<int> skip;  // JgSkipConstructGeom at each
};
// Objects of class 15 are passed over without a record, so the expected lists hold members only.
// Returning 0 lets the walk go on to the next member.
int WalkCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<Walked*>(msg->arg1);
  if (h->obj->classId == 15) return 0;
  w->idx.push_back(h->idx);
  w->skip.push_back(JgSkipConstructGeom);
  return 0;
}
// The message carries the address of the local record in arg1 and the callback in arg2. That works
// because the traversal calls back before it returns; the record is handed out by value
// afterwards.
Walked Walk(JsObjHandle* s, int (*trav)(JsObjHandle*, JsObjMsg*)) {
  Walked w;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&w);
  m.arg2 = reinterpret_cast<uintptr_t>(&WalkCb);
  EXPECT_EQ(trav(s, &m), 0);
  return w;
}

TEST_F(Sketch3, EachTraversalWalksItsGroupsInOrder) {
  // One line goes into each group, since a traversal looks at the group and not at the member's
  // class. The lines are made in another order than several walks expect: pnt is made after dtm
  // but comes first in CdProf3TravDtm, so an order by index would fail.
  const int g = Line3(0, 0, 0, 1, 0, 0, &JsCdProf3::geomGrp);
  const int ref = Line3(0, 0, 0, 0, 1, 0, &JsCdProf3::refGrp);
  const int dtm = Line3(0, 0, 0, 0, 0, 1, &JsCdProf3::dtmGrp);
  const int pnt = Line3(1, 1, 1, 2, 2, 2, &JsCdProf3::pntGrp);
  const int pln = Line3(3, 3, 3, 4, 4, 4, &JsCdProf3::plnGrp);
  const int dim = Line3(5, 5, 5, 6, 6, 6, &JsCdProf3::dimGrp);
  const int cns = Line3(7, 7, 7, 8, 8, 8, &JsCdProf3::cnsGrp);
  JsObjHandle s = Sk();
  const struct {
    int (*trav)(JsObjHandle*, JsObjMsg*);
    std::vector<int> order;
  } cases[] = {
      {CdProf3TravDim, {dim}},      {CdProf3TravCons, {cns}},
      {CdProf3TravDtm, {pnt, dtm}}, {CdProf3TravPln, {pln}},
      {CdProf3TravRef, {ref}},      {CdProf3TravGeom, {g, ref}},
      {CdProf3TravPnt, {pnt, ref}}, {CdProf3TravDrag, {cns, g, dtm, dim}},
  };
  for (const auto& c : cases) EXPECT_EQ(Walk(&s, c.trav).idx, c.order);
  // The references of an inactive sketch are walked with construction
  // geometry skipped; the switch is put back.
  Walked w = Walk(&s, CdProf3TravGeom);
  // The geometry line is met with the switch at 0 and the reference line with 1. The switch is
  // global, so leaving it at 1 would change later walks; the next line checks that it is back at
  // 0.
  EXPECT_EQ(w.skip, (std::vector<int>{0, 1}));
  EXPECT_EQ(JgSkipConstructGeom, 0);
  S()->active = 1;
  w = Walk(&s, CdProf3TravPnt);
  EXPECT_EQ(w.skip, (std::vector<int>{0, 0}));
}

TEST_F(Sketch3, ObjectNamesUseThePendingNameOnceThenTheCounter) {
  JsObjHandle s = Sk();
  char name[32] = {};
  std::strcpy(JgFtrName, "Pending");
  // A pending name is used as it is and then emptied, so it can name one object only. The counter
  // stays at 1, because no number was used up.
  ASSERT_EQ(CdProf3ObjName(&s, 3, name), 0);
  EXPECT_STREQ(name, "Pending");
  EXPECT_EQ(JgFtrName[0], '\0');
  EXPECT_EQ(S()->objNameCnt, 1);
  // Without a reference curve the counter starts again from 0.
  ASSERT_EQ(CdProf3ObjName(&s, 3, name), 0);
  EXPECT_EQ(std::string(name), std::string(JgCdObjName[3]) + "0");
  EXPECT_EQ(S()->objNameCnt, 1);
  Line3(0, 0, 0, 1, 0, 0, &JsCdProf3::refGrp);
  // With a curve in the reference group the counter is no longer restarted: it stands at 1, so the
  // name ends in "1" and the counter moves to 2. Restarting it here could give a name that is
  // already in use.
  ASSERT_EQ(CdProf3ObjName(&s, 3, name), 0);
  EXPECT_EQ(std::string(name), std::string(JgCdObjName[3]) + "1");
  EXPECT_EQ(S()->objNameCnt, 2);
}

TEST_F(Sketch3, AnObjectKindOutsideThePrefixTableIsRefused) {
  JsObjHandle s = Sk();
  // The kind is an index into the prefix table, so it is checked before the table is read. A
  // refusal logs one error and leaves both the caller's buffer and the counter as they were. The
  // limit kCdPrf3ObjKindMax itself is still accepted, as the last call shows.
  for (int kind : {-1, 120, 299}) {
    char name[32] = "untouched";
    JkErrTestClear();
    EXPECT_EQ(CdProf3ObjName(&s, kind, name), 1) << kind;
    EXPECT_EQ(DbLoggedCount(kCdPrf3ErrKind), 1) << kind;
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(S()->objNameCnt, 1);
  }
  char name[32] = {};
  EXPECT_EQ(CdProf3ObjName(&s, kCdPrf3ObjKindMax, name), 0);
}

TEST_F(Sketch3, DimensionNamesStartFromZeroOnceTheDimensionsAreGone) {
  JsObjHandle s = Sk();
  const int d = Line3(0, 0, 0, 1, 0, 0, nullptr);
  JsObjHandle dh{d, nullptr, 0};
  // The dimension group is empty, so the 4 is dropped: the name takes 0 and the counter becomes 1.
  // Once the line is in the group the counter carries on, and the second call moves it from 1 to
  // 2.
  S()->dimNameCnt = 4;
  ASSERT_EQ(CdProf3NameDim(&s, &dh), 0);
  EXPECT_EQ(S()->dimNameCnt, 1);
  AddTo(&JsCdProf3::dimGrp, d);
  ASSERT_EQ(CdProf3NameDim(&s, &dh), 0);
  EXPECT_EQ(S()->dimNameCnt, 2);
  EXPECT_EQ(CdProf3NameDim(&s, nullptr), 1);
}

// ---- curves ---------------------------------------------------------------

TEST_F(Sketch3, NoGroupsGiveError34AndNothing) {
  JsObjHandle s = Sk();
  int n = 7;
  // A non-null pointer is preset, and 7 for the count, to prove that the failing call overwrites
  // both. It does not point to an array, so it must never be freed.
  JsCdCrvRec* arr = reinterpret_cast<JsCdCrvRec*>(this);
  JkErrTestClear();
  EXPECT_EQ(CdProf3GetCurves(&s, 0, &n, &arr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(DbLoggedCount(kCdPrf3ErrNoCrv), 1);
  int nonPlanar = 5;
  JsGeomPrf prf{};
  EXPECT_EQ(CdProf3GetGeom(&s, 0, 0, &nonPlanar, &prf), 1);
  EXPECT_EQ(DbLoggedCount(kCdPrf3ErrNoCrv), 2);
  EXPECT_EQ(prf.loops, nullptr);
  EXPECT_EQ(prf.mat, nullptr);
}

TEST_F(Sketch3, ReferencesEnterOnlyWhenNotConstructionGeometry) {
  const int g = Line3(0, 0, 0, 1, 0, 0);
  const int kept = Line3(0, 0, 0, 0, 1, 0, &JsCdProf3::refGrp);
  const int construct = Line3(0, 0, 0, 0, 0, 1, &JsCdProf3::refGrp);
  const uint8_t one = 1;
  JsObjHandle ch{construct, nullptr, 0};
  ASSERT_EQ(CdObjVarSet(&ch, 9, &one), 0);
  // A blanked geometry member is left out in mode 0 from version 510 on.
  const int blanked = Line3(0, 0, 0, 2, 0, 0, &JsCdProf3::geomGrp, 0xFF);
  // The version is global and decides whether blanked members are dropped; 2000 lies above the
  // limit of 510, so the rule applies.
  JgFtrVersion = 2000;
  JsObjHandle s = Sk();
  int n = 0;
  JsCdCrvRec* arr = nullptr;
  ASSERT_EQ(CdProf3GetCurves(&s, 0, &n, &arr), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(arr[0].object, g);
  EXPECT_EQ(arr[1].object, kept);
  // The caller owns the gathered array and frees it with its count before the two variables are
  // used for the next call.
  CdProfCrvsFree(&n, &arr);
  // Mode 1 takes the blanked member too.
  ASSERT_EQ(CdProf3GetCurves(&s, 1, &n, &arr), 0);
  // Geometry comes before references, so the blanked line takes place 1 and the kept reference
  // moves to 2. The construction line stays out in mode 1 too, or the count would be 4.
  ASSERT_EQ(n, 3);
  EXPECT_EQ(arr[1].object, blanked);
  CdProfCrvsFree(&n, &arr);
}

TEST_F(Sketch3, AGatheringThatRunsOutOfMemoryFreesWhatItHad) {
  Line3(0, 0, 0, 1, 0, 0);
  Line3(1, 0, 0, 1, 1, 0);
  Line3(0, 0, 0, 0, 1, 0, &JsCdProf3::refGrp);
  JsObjHandle s = Sk();
  bool failed = false;
  for (long k = 1; k < 200; ++k) {
    int n = 0;
    JsCdCrvRec* arr = nullptr;
    JkMemTestFailAt(k);
    const int st = CdProf3GetCurves(&s, 1, &n, &arr);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, 3);
      CdProfCrvsFree(&n, &arr);
      break;
    }
    failed = true;
    // A gathering that fails part way reports no curves and a null array, so a caller has nothing
    // to free after an error.
    EXPECT_EQ(n, 0) << k;
    EXPECT_EQ(arr, nullptr) << k;
  }
  EXPECT_TRUE(failed);
}

// The z axis (column 2) of a profile's 4x4 matrix.
JsPoint ZAxis(const JsGeomPrf& p) { return JsPoint{p.mat[2], p.mat[6], p.mat[10]}; }

TEST_F(Sketch3, CurvesOnOneLineTakeTheirPlaneFromTheAxes) {
  const struct {
    double d[3];     // the line's direction
    JsPoint normal;  // the plane's normal
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},  // along Z: from the X axis
      {{1, 0, 0}, {0, 0, 1}},  // along X: from the Z axis
  };
  for (const auto& c : cases) {
    int idx = -1;
    ASSERT_EQ(CdProf3Create("L", &idx), 0);
    // The fixture is moved to the new sketch, so that the two lines and Sk() below use it. Each
    // direction needs a sketch of its own, as the lines of the row before would span a plane with
    // the new ones.
    sk = idx;
    Line3(0, 0, 0, c.d[0], c.d[1], c.d[2]);
    // The second line continues the first from d to 3d. Two lines in one direction leave the plane
    // open to turn about them, which is why an axis has to settle the normal.
    Line3(c.d[0], c.d[1], c.d[2], 3 * c.d[0], 3 * c.d[1], 3 * c.d[2]);
    JsObjHandle s = Sk();
    int nonPlanar = 5;
    JsGeomPrf prf{};
    const double tol = JgTolPoint;
    ASSERT_EQ(CdProf3GetGeom(&s, 0, 0, &nonPlanar, &prf), 0);
    // The gathering works with the sketch's tolerance in the global JgTolPoint, so the document's
    // value has to be back when the call returns.
    EXPECT_EQ(JgTolPoint, tol);
    EXPECT_EQ(nonPlanar, 0);
    ASSERT_NE(prf.mat, nullptr);
    const JsPoint z = ZAxis(prf);
    EXPECT_NEAR(z.x, c.normal.x, 1e-12);
    EXPECT_NEAR(z.y, c.normal.y, 1e-12);
    EXPECT_NEAR(z.z, c.normal.z, 1e-12);
    JkPrfFree(&prf);
  }
}

TEST_F(Sketch3, APlanarTriangleBecomesOneLoopInTheXyPlane) {
  // A triangle in the plane z = 5; the sketch's own tolerance is smaller
  // than the document's and is used for the gathering only.
  Line3(0, 0, 5, 4, 0, 5);
  Line3(4, 0, 5, 0, 3, 5);
  Line3(0, 3, 5, 0, 0, 5);
  S()->tol = JgTolPoint / 10;
  const double tol = JgTolPoint;
  JsObjHandle s = Sk();
  int nonPlanar = 5;
  JsGeomPrf prf{};
  ASSERT_EQ(CdProf3GetGeom(&s, 0, 0, &nonPlanar, &prf), 0);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(nonPlanar, 0);
  EXPECT_EQ(prf.nLoops, 1);
  EXPECT_EQ(prf.nOpen, 0);
  ASSERT_NE(prf.mat, nullptr);
  const JsPoint z = ZAxis(prf);
  // The normal may point either way along z, depending on how the plane was found, so only its
  // size is checked.
  EXPECT_NEAR(std::fabs(z.z), 1.0, 1e-12);
  EXPECT_NEAR(prf.mat[11], 5.0, 1e-12);  // the way back lifts to z = 5
  JkPrfFree(&prf);
  // A fourth line out of the plane: not planar, the placement as it is.
  Line3(0, 0, 5, 0, 0, 9);
  ASSERT_EQ(CdProf3GetGeom(&s, 0, 0, &nonPlanar, &prf), 0);
  EXPECT_EQ(nonPlanar, 1);
  ASSERT_NE(prf.mat, nullptr);
  // The first element is 1 and the z offset is 0 although the triangle lies at z = 5: without a
  // common plane the curves are not moved. The call still returns 0, so a caller has to look at
  // nonPlanar.
  EXPECT_EQ(prf.mat[0], 1.0);
  EXPECT_EQ(prf.mat[11], 0.0);
  JkPrfFree(&prf);
}

// ---- related dimensions and constraints ----------------------------------

TEST_F(Sketch3, TheDimensionsAndConstraintsOfAnObjectAreDeleted) {
  const int a = Line3(0, 0, 0, 1, 0, 0);
  const int b = Line3(0, 1, 0, 1, 1, 0);
  // The first constraint names both lines, the second only b, so deleting what refers to a must
  // take ca and leave cb.
  const int on[4] = {a, b, -1, -1}, off[4] = {b, -2, -1, -1}, ids[4] = {-1, -1, -1, -1};
  const int ca = Cns3(kCdCns3Perp, on, ids);
  const int cb = Cns3(kCdCns3Perp, off, ids);
  AddTo(&JsCdProf3::cnsGrp, ca);
  AddTo(&JsCdProf3::cnsGrp, cb);
  JsObjHandle s = Sk();
  JkErrTestClear();
  // Unused places in a constraint hold -1 as well, so an object index of -1 has to be refused
  // before the search; otherwise it could match every constraint with a free place.
  EXPECT_EQ(CdProf3DelRelDimAndCns(&s, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_NE(Head(ca), nullptr);
  ASSERT_EQ(CdProf3DelRelDimAndCns(&s, a), 0);
  EXPECT_EQ(Head(ca), nullptr);
  EXPECT_NE(Head(cb), nullptr);
  EXPECT_NE(Head(a), nullptr);
}

TEST_F(Sketch3, ThePartUpdateDropsAChainNotHeldPerConfiguration) {
  JsObjHandle s = Sk();
  EXPECT_EQ(CdProf3PartUpdCb(&s), 0);  // no chain
  int chain = -1;
  const int words[2] = {1, 2};
  ASSERT_EQ(OmDocIntegerCreate(doc, bin, 0, 2, words, &chain), 0);
  S()->keyItem = chain;
  ASSERT_EQ(CdProf3PartUpdCb(&s), 0);
  // Both halves matter: the chain object is deleted and the field goes back to -1. An index kept
  // after the deletion would point to an object that is gone.
  EXPECT_EQ(S()->keyItem, -1);
  EXPECT_EQ(Head(chain), nullptr);
  // Held per configuration with chain 0: nothing to do.
  S()->state = kCdProf3PerCfg;
  S()->keyItem = 0;
  EXPECT_EQ(CdProf3PartUpdCb(&s), 0);
  EXPECT_EQ(S()->keyItem, 0);
}

}  // namespace
