// The interpolated curve object: creation and its refusals, point editing,
// tangents and second derivatives, reversal, degree, fairing and closure,
// the definition read back and the curve built from it, the upgrade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../DbLogged.h"
#include "../DumpText.h"
#include "../OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "curve/CdGeom.h"
#include "curve/CdIcurv.h"
#include "core/JkMem.h"
#include "disp/DispTest.h"
#include "feature/CdObjGeneric.h"
#include "gl/GlRec.h"
#include "pick/CdPickRec.h"
#include "geom/GeomXform.h"
#include "om/OmMsg.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPickState.h"

namespace {

// The host's regeneration of class 119 (this library registers none): it
// counts its calls and answers regenStatus.
int regenCalls = 0;
// Status HostRegen returns; a test sets it to 1 to make regeneration fail.
int regenStatus = 0;
int HostRegen(JsObjHandle*, JsObjMsg*) {
  ++regenCalls;
  return regenStatus;
}

class IcurvTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdIcurvClassSetup();
    // Installed after the class setup, so that the regeneration messages of class 119 reach the
    // counting handler. The counters are globals and would otherwise carry over from the previous
    // test.
    OmMethodSet(kCdIcurvClass, kOmMethodRegen, HostRegen);
    regenCalls = 0;
    regenStatus = 0;
  }
  // A 2D curve through n points (i, i*i) with tangent (1, 0) at point 0.
  int Make(int n, bool open, bool withD2 = false) {
    // A 2D point takes four doubles, x and y followed by its tangent, and a second derivative
    // takes two. Point 2 is stored as 2, 4, 0, 0 with second derivative 0, 2.
    std::vector<double> p, d2;
    for (int i = 0; i < n; ++i) {
      p.insert(p.end(), {double(i), double(i * i), i == 0 ? 1.0 : 0.0, 0.0});
      d2.insert(d2.end(), {0.0, double(i)});
    }
    int idx = -1;
    EXPECT_EQ(CdIcurvCreate(1.0, 2, 3, open ? 1 : 0, -1, n, p.data(), withD2 ? d2.data() : nullptr, nullptr, &idx), 0);
    return idx;
  }
  // Returns a copy of the record, so a value held by a test does not follow later edits. Tests
  // that want to change a field go through Rec instead.
  JsCdIcurv R(int idx) { return *Rec<JsCdIcurv>(idx); }
  // Live objects of the active bin among the first indices.
  int Live() {
    // Looks at indices 1 to 127 only, so the tests compare counts taken before and after a call.
    int n = 0;
    for (int i = 1; i < 128; ++i) n += Head(i) != nullptr ? 1 : 0;
    return n;
  }
  // Reads an object's doubles, with their number taken from the object's size in bytes. An index
  // that does not resolve, or that names an object of another class, gives an empty vector, which
  // is how a missing array shows up in a comparison.
  std::vector<double> Data(int obj) {
    JsObjHandle h{obj, nullptr, 0};
    if (OmUpdHandle(&h) != 0 || h.obj->classId != kOmClassDouble) return {};
    const auto* d = static_cast<const double*>(h.obj->record);
    return std::vector<double>(d, d + h.obj->size / static_cast<int>(sizeof(double)));
  }
  // The x of each point.
  std::vector<double> Xs(int idx) {
    const std::vector<double> d = Data(R(idx).data);
    std::vector<double> x;
    // Steps by four doubles, so it suits 2D curves only.
    for (size_t i = 0; i < d.size(); i += 4) x.push_back(d[i]);
    return x;
  }
};

TEST_F(IcurvTest, CreateStoresTheDefinition) {
  const int idx = Make(3, false, true);
  ASSERT_GE(idx, 1);
  const JsCdIcurv r = R(idx);
  EXPECT_EQ(r.npts, 3);
  EXPECT_EQ(r.dim, 2);
  // A closed curve is stored with its degree negated, so there is no separate closed field to keep
  // in step.
  EXPECT_EQ(r.degree, -3);
  EXPECT_EQ(r.fairing, -1);
  EXPECT_EQ(r.curve, -1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.driver, -1);
  // Three points at four doubles each.
  EXPECT_EQ(Data(r.data).size(), 12u);
  EXPECT_EQ(Data(r.deriv2), (std::vector<double>{0, 0, 0, 1, 0, 2}));
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdIcurvIsClosed(&h), 1);
  EXPECT_EQ(CdIcurvIsEqCurve(&h), 0);
  EXPECT_EQ(CdIcurvGetFairing(&h), -1);
}

TEST_F(IcurvTest, CreateAnswersAFailedRegeneration) {
  const double p[8] = {0, 0, 0, 0, 1, 1, 0, 0};
  // A failed regeneration does not undo the creation: the caller gets status 1 together with a
  // valid index and a complete object.
  regenStatus = 1;
  int idx = -1;
  EXPECT_EQ(CdIcurvCreate(0.0, 2, 3, 1, -1, 2, p, nullptr, nullptr, &idx), 1);
  EXPECT_GE(idx, 1);
  EXPECT_EQ(regenCalls, 1);
  EXPECT_EQ(R(idx).npts, 2);
}

TEST_F(IcurvTest, CreateRefusesBeforeMakingAnything) {
  const double p[8] = {0, 0, 0, 0, 1, 1, 0, 0};
  struct Case {
    char dim, degree, fairing;
    int points;
    const double* pts;
    int err;
  };
  // Each row spoils a single argument and expects the error for that one. The values lie just
  // outside what is accepted: degrees 1 and 7, fairings -2 and 5, dimensions 1 and 4, a single
  // point, or no point array.
  const Case cases[] = {{1, 3, -1, 2, p, kCdIcurvErrDim},     {4, 3, -1, 2, p, kCdIcurvErrDim},
                        {2, 1, -1, 2, p, kCdIcurvErrDegree},  {2, 7, -1, 2, p, kCdIcurvErrDegree},
                        {2, 3, -2, 2, p, kCdIcurvErrFairing}, {2, 3, 5, 2, p, kCdIcurvErrFairing},
                        {2, 3, -1, 1, p, kCdIcurvErrPoints},  {2, 3, -1, 2, nullptr, kCdIcurvErrPoints}};
  for (const Case& c : cases) {
    JkErrTestClear();
    // Starts at 7 so that the -1 checked below must come from the refused call.
    int idx = 7;
    EXPECT_EQ(CdIcurvCreate(0.0, c.dim, c.degree, 1, c.fairing, c.points, c.pts, nullptr, nullptr, &idx), 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(DbLoggedCount(c.err), 1) << c.err;
  }
}

TEST_F(IcurvTest, DeleteOnClosedThreeRefusedOpenTwoDone) {
  const int closed3 = Make(3, false), open2 = Make(2, true);
  JsObjHandle a{closed3, nullptr, 0}, b{open2, nullptr, 0};
  // Deleting from a closed curve of three points is refused and leaves all three, while an open
  // curve may go from two points down to one.
  EXPECT_EQ(CdIcurvPntSet(&a, 0, -1, nullptr), 1);
  EXPECT_EQ(R(closed3).npts, 3);
  EXPECT_EQ(Xs(closed3), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(CdIcurvPntSet(&b, 0, -1, nullptr), 0);
  EXPECT_EQ(R(open2).npts, 1);
  EXPECT_EQ(Xs(open2), (std::vector<double>{1}));
}

TEST_F(IcurvTest, PointEditingByIndexAndOperation) {
  const double q[2] = {9, 8};
  struct Case {
    int index, op;
    std::vector<double> xs;
  };
  // Operation 0 replaces the point, 1 inserts after it and -1 deletes it. Index -1 with an insert
  // means before the first point, giving 9, 0, 1, 2. The last three rows name no existing point:
  // they return 0 and change nothing, so the status alone does not tell whether an edit took
  // place.
  const Case cases[] = {{kCdIcurvLastPoint, 0, {0, 1, 9}},
                        {-1, 1, {9, 0, 1, 2}},
                        {0, 1, {0, 9, 1, 2}},
                        {kCdIcurvLastPoint, 1, {0, 1, 2, 9}},
                        {1, -1, {0, 2}},
                        {kCdIcurvLastPoint, -1, {0, 1}},
                        {3, 0, {0, 1, 2}},
                        {-1, 0, {0, 1, 2}},
                        {-1, -1, {0, 1, 2}}};
  for (const Case& c : cases) {
    const int idx = Make(3, true, true);
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(CdIcurvPntSet(&h, c.index, c.op, c.op >= 0 ? q : nullptr), 0) << c.index << " " << c.op;
    EXPECT_EQ(Xs(idx), c.xs) << c.index << " " << c.op;
    EXPECT_EQ(R(idx).npts, static_cast<int>(c.xs.size()));
    // The second derivatives follow, a zero vector for a new point.
    EXPECT_EQ(Data(R(idx).deriv2).size(), 2 * c.xs.size());
  }
  const int idx = Make(3, true);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdIcurvPntSet(&h, 0, 1, nullptr), 1);  // an insert needs a point
  // The refused insert left the count alone.
  EXPECT_EQ(R(idx).npts, 3);
}

TEST_F(IcurvTest, ReverseNegatesTangentsOnly) {
  const int idx = Make(3, true, true);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdIcurvReverse(&h), 0);
  // The points come back in opposite order with their tangents negated, so the tangent (1, 0) of
  // the first point ends up as (-1, 0) on the last. Negated zeros are written as -0.0 but compare
  // equal to 0.
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{2, 4, -0.0, -0.0, 1, 1, -0.0, -0.0, 0, 0, -1, -0.0}));
  // The second derivatives change order with their points but keep their sign, since reversing the
  // parameter negates only odd derivatives.
  EXPECT_EQ(Data(R(idx).deriv2), (std::vector<double>{0, 2, 0, 1, 0, 0}));
  EXPECT_EQ(R(idx).degree, 3);
}

TEST_F(IcurvTest, DegreeOutsideRangeRefusedUnchanged) {
  // Degrees 2 and 6 reached by stepping from 3; 1 and 7 refused.
  for (const int open : {1, 0}) {
    const int idx = Make(4, open != 0);
    JsObjHandle h{idx, nullptr, 0};
    // A closed curve keeps the negative sign through each step, so the same limits apply to the
    // size of the degree.
    const int sign = open ? 1 : -1;
    // The second argument is a direction, not a degree: 0 steps down by one and 1 steps up by one.
    ASSERT_EQ(CdIcurvSetDegree(&h, 0), 0);
    EXPECT_EQ(R(idx).degree, 2 * sign);
    JkErrTestClear();
    EXPECT_EQ(CdIcurvSetDegree(&h, 0), 1);  // 1
    EXPECT_EQ(DbLoggedCount(kCdIcurvErrDegree), 1);
    EXPECT_EQ(R(idx).degree, 2 * sign);
    // Four steps up from 2 reach 6, the highest degree accepted.
    for (int k = 0; k < 4; ++k) ASSERT_EQ(CdIcurvSetDegree(&h, 1), 0);
    EXPECT_EQ(R(idx).degree, 6 * sign);
    EXPECT_EQ(CdIcurvSetDegree(&h, 1), 1);  // 7
    EXPECT_EQ(R(idx).degree, 6 * sign);
  }
}

TEST_F(IcurvTest, FairingAndClosure) {
  const int idx = Make(4, true);
  JsObjHandle h{idx, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdIcurvSetFairing(&h, 5), 1);
  EXPECT_EQ(DbLoggedCount(kCdIcurvErrFairing), 1);
  EXPECT_EQ(CdIcurvSetFairing(&h, 2), 0);
  EXPECT_EQ(CdIcurvGetFairing(&h), 2);
  // Opening a curve that is already open succeeds and leaves the degree positive. Closing it then
  // turns 3 into -3.
  EXPECT_EQ(CdIcurvSetClosed(&h, 0), 0);
  EXPECT_EQ(R(idx).degree, 3);
  EXPECT_EQ(CdIcurvSetClosed(&h, 1), 0);
  EXPECT_EQ(R(idx).degree, -3);
  EXPECT_EQ(CdIcurvIsClosed(&h), 1);
}

TEST_F(IcurvTest, DerivativesSetAndCleared) {
  const int idx = Make(3, true);
  JsObjHandle h{idx, nullptr, 0};
  const double v[2] = {0, 5};
  // Order 1 writes the tangent of point 1, entries 6 and 7 of the data, and leaves its position
  // alone.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 1, v), 0);
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 5, 2, 4, 0, 0}));
  // A negative order clears: -1 sets the tangent of point 0 back to zero without needing a vector.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 0, -1, nullptr), 0);
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{0, 0, 0, 0, 1, 1, 0, 0, 2, 4, 0, 0}));
  // Order 2 on a point with a tangent makes the second-derivative object.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 1, v), 0);
  ASSERT_EQ(CdIcurvPntDerivSet(&h, kCdIcurvLastPoint, 2, v), 1);  // no curve to take a tangent from
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 2, v), 0);
  const int d2 = R(idx).deriv2;
  ASSERT_GE(d2, 1);
  // The new object has a vector for each point: the given one at point 1, zeros for the others.
  EXPECT_EQ(Data(d2), (std::vector<double>{0, 0, 0, 5, 0, 0}));
  // Order -2 deletes the object and clears its index.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 0, -2, nullptr), 0);
  EXPECT_EQ(R(idx).deriv2, -1);
  // Clearing the index is not enough; the old slot must no longer hold an array of doubles either.
  EXPECT_NE(OmBinObjClassIdx(bin, d2), kOmClassDouble);
  // An order of 3 is answered with status 0, not as an error.
  EXPECT_EQ(CdIcurvPntDerivSet(&h, 0, 3, v), 0);
}

TEST_F(IcurvTest, CountsCheckedAgainstTheData) {
  const int idx = Make(3, true);
  // A count the data object cannot hold is refused, nothing changes.
  Rec<JsCdIcurv>(idx)->npts = 4;
  JsObjHandle h{idx, nullptr, 0};
  const double q[2] = {1, 1};
  // Four points would need 16 doubles and the data object holds 12, so the edit is refused before
  // it could read past the end.
  EXPECT_EQ(CdIcurvPntSet(&h, 0, 1, q), 1);
  EXPECT_EQ(CdIcurvReverse(&h), 1);
  EXPECT_EQ(Data(R(idx).data).size(), 12u);
  // The count is put right first, so that the dimension of 4 is the only thing wrong in the calls
  // that follow.
  Rec<JsCdIcurv>(idx)->npts = 3;
  Rec<JsCdIcurv>(idx)->dim = 4;
  EXPECT_EQ(CdIcurvPntDerivSet(&h, 0, 1, q), 1);
  JsIcurvCvDef def{};
  EXPECT_EQ(CdIcurvCvDefGet(&h, &def), 1);
  // The failed read leaves no array behind, so there is nothing to free here.
  EXPECT_EQ(def.pts, nullptr);
}

TEST_F(IcurvTest, DefinitionReadBackAndInterpolated) {
  const int idx = Make(4, true, true);
  JsObjHandle h{idx, nullptr, 0};
  JsIcurvCvDef def{};
  // The three arrays filled in here belong to the caller and are freed at the end of the test.
  ASSERT_EQ(CdIcurvCvDefGet(&h, &def), 0);
  EXPECT_EQ(def.dim, 2);
  EXPECT_EQ(def.degree, 3);
  EXPECT_EQ(def.closed, 0);
  EXPECT_EQ(def.npts, 4);
  // Entry 2 is the x of the first point's tangent, and entry 7 of the second derivatives is the y
  // of the fourth point.
  EXPECT_EQ(def.pts[2], 1.0);
  EXPECT_EQ(def.deriv2[7], 3.0);
  JsNurbCurv c{};
  ASSERT_EQ(CdIcurvDefMakeNurb(def.dim, def.degree, def.closed, def.fairing, def.scalar, def.npts, def.pts, def.deriv2,
                               def.params, &c),
            0);
  // 4 points, one tangent, three second derivatives (point 0's is zero).
  EXPECT_EQ(c.ncp, 8);
  // The points' parameters run from 0 at the first point to 1 at the last.
  EXPECT_EQ(def.params[0], 0.0);
  EXPECT_EQ(def.params[3], 1.0);
  // c is a local structure that is filled again below, so its arrays have to be released in
  // between.
  JkCrvPurge(&c);
  // At degree 2 the second derivatives are ignored.
  ASSERT_EQ(CdIcurvDefMakeNurb(2, 2, 0, -1, 1.0, 4, def.pts, def.deriv2, nullptr, &c), 0);
  // Four points and one tangent give five control points.
  EXPECT_EQ(c.ncp, 5);
  JkCrvPurge(&c);
  // A failed interpolation raises 177: coincident points.
  const double same[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(CdIcurvDefMakeNurb(2, 3, 0, -1, 1.0, 2, same, nullptr, nullptr, &c), 1);
  EXPECT_EQ(DbLoggedCount(kCdIcurvErrInterp), 1);
  // A failed interpolation leaves the curve empty, so no purge follows.
  EXPECT_EQ(c.cps, nullptr);
  JkMemFree(&def.pts);
  JkMemFree(&def.deriv2);
  JkMemFree(&def.params);
}

TEST_F(IcurvTest, ReviseRevisionOneMovesAttributes) {
  // A revision 1 record laid out byte by byte: the point count at 8, then dimension, degree and
  // fairing from 20 on. The 0xff at 22 reads back as fairing -1.
  uint8_t old[48] = {};
  const int32_t n = 3;
  std::memcpy(old + 8, &n, 4);
  old[20] = 2;
  old[21] = 3;
  old[22] = 0xff;
  old[23] = 11;  // colour
  old[26] = 4;   // display mode
  old[27] = 5;   // layer
  old[28] = 6;
  JsOmAddHead head = TestAddHead(old, 48, OmClassWord(kCdIcurvClass, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  ASSERT_EQ(CdIcurvRevise(0, Head(idx)), 0);
  // Looked up again after the upgrade, because the record has grown from 48 to 64 bytes.
  JsOmObj* o = Head(idx);
  const JsCdIcurv& r = *static_cast<const JsCdIcurv*>(o->record);
  EXPECT_EQ(o->revision, kCdIcurvRevision);
  EXPECT_EQ(o->size, 64);
  EXPECT_EQ(r.npts, 3);
  EXPECT_EQ(r.fairing, -1);
  EXPECT_EQ(r.anaFlags, 0);
  EXPECT_EQ(r.at.color, 11);
  EXPECT_EQ(r.at.last, 4);
  EXPECT_EQ(r.layer, 5);
  EXPECT_EQ(r.layer2, 6);
  // The old record ends where this field begins, so the upgrade has to supply -1 for no object.
  EXPECT_EQ(r.deriv2, -1);
  EXPECT_EQ(r.driver, -1);
}

// Sends method m to idx with the two argument words; the handler's status.
int SendTo(JsObjDoc* doc, int idx, int m, uintptr_t a1, uintptr_t a2) {
  // Goes through the document's message dispatch instead of calling a handler directly, so the
  // method registration of the class is tested too.
  JsObjHandle h{idx, nullptr, 0};
  JsObjMsg msg;
  JsObjMsgInit(&msg, static_cast<uint32_t>(m));
  msg.arg1 = a1;
  msg.arg2 = a2;
  return OmDocObjMsg(doc, doc->activeBin, &h, &msg);
}

TEST_F(IcurvTest, FieldCodesReadAndWritten) {
  const int idx = Make(3, false);
  struct Case {
    int code, want;
  };
  // A negative code reads the field and the positive one writes it: -100 reads the curve index and
  // 100 sets it.
  const Case reads[] = {{-38, -1}, {-75, 0}, {-100, -1}, {-162, 3}, {-314, 3}};
  for (const Case& c : reads) {
    int32_t code = c.code, v = 77;
    ASSERT_EQ(SendTo(doc, idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
    // A code that comes back unchanged means that the request was understood.
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(v, c.want) << c.code;
  }
  int32_t code = 100, v = 42;
  ASSERT_EQ(SendTo(doc, idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  EXPECT_EQ(R(idx).curve, 42);
  code = 38;
  v = 9;
  ASSERT_EQ(SendTo(doc, idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  EXPECT_EQ(R(idx).driver, 9);
  JsObjHandle h{idx, nullptr, 0};
  // The curve counts as an equation curve once a driving object is set; after creation the driver
  // is -1 and the answer is 0.
  EXPECT_EQ(CdIcurvIsEqCurve(&h), 1);
  // Unknown codes and writes of read-only ones set the code to 0.
  for (const int c : {162, -5, 314}) {
    code = c;
    // The status is 0 even for a refused code, so a caller has to look at the code to learn that
    // nothing was read or written.
    ASSERT_EQ(SendTo(doc, idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
    EXPECT_EQ(code, 0) << c;
  }
  EXPECT_EQ(R(idx).npts, 3);
}

TEST_F(IcurvTest, PointByIndex) {
  const int idx = Make(3, true);
  struct Case {
    int sel, wantSel;
    double x, y;
  };
  // A selector that names no point comes back as -1 with the output untouched at 7, though the
  // status is still 0. The selector for the last point is returned as given, not turned into index
  // 2.
  const Case cases[] = {
      {0, 0, 0, 0}, {1, 1, 1, 1}, {kCdIcurvLastPoint, kCdIcurvLastPoint, 2, 4}, {3, -1, 7, 7}, {-2, -1, 7, 7}};
  for (const Case& c : cases) {
    int sel = c.sel;
    double p[3] = {7, 7, 7};
    ASSERT_EQ(SendTo(doc, idx, kOmMethodCritPnt, reinterpret_cast<uintptr_t>(&sel), reinterpret_cast<uintptr_t>(p)), 0);
    EXPECT_EQ(sel, c.wantSel);
    EXPECT_EQ(p[0], c.x) << c.sel;
    EXPECT_EQ(p[1], c.y) << c.sel;
    // A 2D curve fills in z as 0, so the caller gets a full 3D point.
    EXPECT_EQ(p[2], c.wantSel >= 0 ? 0.0 : 7.0);
  }
  int32_t dim = 0, planar = 0;
  ASSERT_EQ(SendTo(doc, idx, kOmMethodDim, 0, reinterpret_cast<uintptr_t>(&dim)), 0);
  ASSERT_EQ(SendTo(doc, idx, kOmMethodIsPlane, 0, reinterpret_cast<uintptr_t>(&planar)), 0);
  EXPECT_EQ(dim, 2);
  EXPECT_EQ(planar, 1);
}

TEST_F(IcurvTest, TransformMovesPointsTurnsTangentsKeepsSecondDerivatives) {
  const int idx = Make(2, true, true);
  // A quarter turn about z with a shift of (10, 0).
  JsMat3 m{};
  // The rotation is in the first three columns and the shift in the fourth. Point (1, 1) goes to
  // (-1, 1) by the turn and to (9, 1) by the shift.
  m.m[0][1] = -1;
  m.m[1][0] = 1;
  m.m[2][2] = 1;
  m.m[0][3] = 10;
  m.ident = 0;
  // Creation has already regenerated the curve once, so the counter is cleared to count the
  // transform's call alone.
  regenCalls = 0;
  ASSERT_EQ(SendTo(doc, idx, kOmMethodXform, reinterpret_cast<uintptr_t>(&m), 0), 0);
  // The tangent (1, 0) becomes (0, 1): a direction is turned but not shifted.
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{10, 0, 0, 1, 9, 1, 0, 0}));
  // The vector (0, 1) of the second point would become (-1, 0) if it were turned as well.
  EXPECT_EQ(Data(R(idx).deriv2), (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(regenCalls, 1);
}

TEST_F(IcurvTest, DumpListsThePoints) {
  const int idx = Make(2, true);
  JsObjHandle h{idx, nullptr, 0};
  const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, m), 0); });
  // Each point has its own line, the position followed by the tangent in brackets.
  EXPECT_NE(text.find("   0,0 (1,0)\n   1,1 (0,0)\n"), std::string::npos) << text;
  // Without its point data the dump fails.
  Rec<JsCdIcurv>(idx)->data = -1;
  const std::string none = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, m), 1); });
  EXPECT_EQ(none, "");
}

TEST_F(IcurvTest, CurveRequestsWithoutACurveFail) {
  const int idx = Make(2, true);
  JsGeomEnt g{};
  int32_t copy = 0;
  // There is no generated curve behind the object, since the host's handler only counts its calls,
  // so a request for geometry fails.
  EXPECT_EQ(SendTo(doc, idx, kOmMethodGeom, reinterpret_cast<uintptr_t>(&copy), reinterpret_cast<uintptr_t>(&g)), 1);
  JsObjHandle h{idx, nullptr, 0};
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodGeom);
  // An update with no curve to pass it to is not an error, unlike the request above.
  EXPECT_EQ(CdIcurvUpdate(&h, &msg), 0);
}

TEST_F(IcurvTest, CreateFailingAllocationsLeaveNothing) {
  const double p[8] = {0, 0, 1, 0, 1, 1, 0, 0};
  const double d2[4] = {0, 0, 0, 1};
  const int before = Live();
  int idx = -1;
  // Makes the first allocation fail, then the second, and so on until a creation runs through.
  // Each failing point on the way must return no index and leave no object behind.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdIcurvCreate(0.0, 2, 3, 1, -1, 2, p, d2, nullptr, &idx);
    // Turned off before the checks, so that they run with normal allocation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
    // Stops the loop if creation keeps failing for another reason.
    ASSERT_LT(n, 50);
  }
  // A creation adds three objects: the curve, its point data and its second derivatives.
  EXPECT_EQ(Live(), before + 3);
}

TEST_F(IcurvTest, EditsFailingAllocationsChangeNothing) {
  const double q[2] = {5, 5};
  struct Case {
    const char* name;
    int (*edit)(JsObjHandle*, const double*);
    // The point count expected after the edit, starting from three.
    int npts;
    bool clearsD2;  // the edit deletes the second derivatives
  };
  const Case cases[] = {
      {"insert", [](JsObjHandle* h, const double* v) { return CdIcurvPntSet(h, 0, 1, v); }, 4, false},
      {"delete", [](JsObjHandle* h, const double*) { return CdIcurvPntSet(h, 1, -1, nullptr); }, 2, false},
      {"reverse", [](JsObjHandle* h, const double*) { return CdIcurvReverse(h); }, 3, false},
      {"clear second derivatives", [](JsObjHandle* h, const double*) { return CdIcurvPntDerivSet(h, 0, -2, nullptr); },
       3, true},
  };
  for (const Case& c : cases) {
    const int idx = Make(3, true, true);
    // Copies of both arrays taken before the edit, to tell an untouched definition from a changed
    // one.
    const std::vector<double> pts = Data(R(idx).data), d2 = Data(R(idx).deriv2);
    const int before = Live();
    for (long n = 1;; ++n) {
      JsObjHandle h{idx, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = c.edit(&h, q);
      JkMemTestFailAt(0);
      if (st == 0) break;
      ASSERT_LT(n, 80);
      // A failure before the change leaves the definition as it was; the
      // first one after it (in the regeneration) leaves the whole new one.
      const JsCdIcurv r = R(idx);
      // Everything is as before, so the failure came early: no object may have been added or lost,
      // and the next allocation is tried.
      if (r.npts == 3 && Data(r.data) == pts && r.deriv2 != -1 && Data(r.deriv2) == d2) {
        EXPECT_EQ(Live(), before) << c.name << " " << n;
        continue;
      }
      // Past the change, count and arrays must agree with each other. After an insert that means 4
      // points, 16 doubles of data and 8 of second derivatives.
      EXPECT_EQ(r.npts, c.npts) << c.name << " " << n;
      EXPECT_EQ(Data(r.data).size(), 4u * static_cast<size_t>(c.npts)) << c.name << " " << n;
      if (c.clearsD2) {
        EXPECT_EQ(r.deriv2, -1) << c.name << " " << n;
        // Clearing the second derivatives removes one object; the other edits keep the number of
        // objects the same.
        EXPECT_EQ(Live(), before - 1) << c.name << " " << n;
      } else {
        EXPECT_EQ(Data(r.deriv2).size(), 2u * static_cast<size_t>(c.npts)) << c.name << " " << n;
        EXPECT_EQ(Live(), before) << c.name << " " << n;
      }
      // The edit has taken effect, and trying again would apply it twice: a second insert would
      // give five points.
      break;
    }
    EXPECT_EQ(R(idx).npts, c.npts) << c.name;
  }
}

TEST_F(IcurvTest, DefinitionFailingAllocationsClearIt) {
  const int idx = Make(3, true, true);
  JsObjHandle h{idx, nullptr, 0};
  for (long n = 1;; ++n) {
    // A fresh, empty definition for each round, so that the arrays of one attempt cannot be
    // mistaken for those of another.
    JsIcurvCvDef def{};
    JkMemTestFailAt(n);
    const int st = CdIcurvCvDefGet(&h, &def);
    JkMemTestFailAt(0);
    if (st == 0) {
      // The y of the third point's second derivative, which Make sets to the point's number.
      EXPECT_EQ(def.deriv2[5], 2.0);
      JkMemFree(&def.pts);
      JkMemFree(&def.deriv2);
      JkMemFree(&def.params);
      break;
    }
    // A failure halfway must release what was already allocated and clear all three pointers, so a
    // caller has nothing to free.
    EXPECT_EQ(def.pts, nullptr) << n;
    EXPECT_EQ(def.deriv2, nullptr) << n;
    EXPECT_EQ(def.params, nullptr) << n;
    ASSERT_LT(n, 10);
  }
}

TEST_F(IcurvTest, ReviseDefaultsByRevision) {
  // A feature index naming a class-4 object moves to the driving object.
  int driver = -1;
  // A real index list is needed, because the upgrade decides by the class of the object that the
  // feature index names.
  ASSERT_EQ(OmIdxListCreate(0, 2, &driver), 0);
  ASSERT_EQ(OmBinObjClassIdx(bin, driver), kCdClsIdxList);
  struct Case {
    int rev, size;
    int32_t ftr, d2;
    int32_t wantFtr, wantD2, wantDriver;
    bool newUid;
  };
  // The stored size decides which fields exist. Revision 0 ends at byte 32, before the feature
  // index at 44, so that becomes -1 and a new uid is made. Revision 1 ends at 48 and has the
  // feature index but no second derivatives at 48. Revision 2 has both. Feature indices 5 and 0
  // stay where they are, while that of the list moves to the driver and leaves -1 behind.
  const Case cases[] = {{0, 32, 5, 9, -1, -1, -1, true},
                        {1, 48, 5, 9, 5, -1, -1, false},
                        {2, 64, 5, 9, 5, 9, -1, false},
                        {2, 64, 0, 9, 0, 9, -1, false},
                        {1, 48, driver, 9, -1, -1, driver, false},
                        {2, 64, driver, 9, -1, 9, driver, false}};
  for (const Case& c : cases) {
    uint8_t old[64] = {};
    const int32_t n = 2;
    std::memcpy(old + 8, &n, 4);
    std::memcpy(old + 44, &c.ftr, 4);
    std::memcpy(old + 48, &c.d2, 4);
    // Only the first c.size bytes are added, so values written into the buffer beyond them must
    // not show up in the result.
    JsOmAddHead head =
        TestAddHead(old, static_cast<size_t>(c.size), OmClassWord(kCdIcurvClass, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    ASSERT_EQ(CdIcurvRevise(0, Head(idx)), 0);
    const JsCdIcurv& r = *static_cast<const JsCdIcurv*>(Head(idx)->record);
    EXPECT_EQ(Head(idx)->size, 64);
    EXPECT_EQ(r.npts, 2);
    EXPECT_EQ(r.ftr, c.wantFtr) << c.rev;
    EXPECT_EQ(r.deriv2, c.wantD2) << c.rev;
    EXPECT_EQ(r.driver, c.wantDriver) << c.rev;
    // One nonzero part is enough to show that a uid was made.
    EXPECT_EQ(r.uid.seq != 0 || r.uid.id0 != 0 || r.uid.id1 != 0, c.newUid) << c.rev;
  }
}

// The generated curve's display, as the host's curve class answers it: the
// traversal word it saw.
int curveWordSeen = 0;
int CurveDraw(JsObjHandle* h, JsObjMsg*) {
  curveWordSeen = h->obj->tabEntry;
  return 0;
}

TEST_F(IcurvTest, DrawPassesTheAnalysisModeAndMarksThePoints) {
  const double p3[12] = {0, 0, 0, 1, 0, 0, 4, 5, 6, 0, 0, 0};
  int idx = -1;
  ASSERT_EQ(CdIcurvCreate(0.0, 3, 3, 1, -1, 2, p3, nullptr, nullptr, &idx), 0);
  // A zeroed record will do for the generated curve, since CurveDraw looks only at the object's
  // tabEntry.
  uint8_t curveRec[136] = {};
  JsOmAddHead head = TestAddHead(curveRec, sizeof curveRec, OmClassWord(kCdClsNurbCurve, 4));
  int curve = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &curve), 0);
  OmMethodSet(kCdClsNurbCurve, kOmMethodDisp, CurveDraw);
  // Linked by hand, as the host's regeneration makes no curve.
  Rec<JsCdIcurv>(idx)->curve = curve;
  // A recognisable value of the curve's own, to show below that drawing puts it back.
  Head(curve)->tabEntry = 5;
  struct Case {
    uint8_t ana;
    int hilite;
    int word, markers;
  };
  // The curve is drawn with its word temporarily replaced: -99999 without analysis, the negated
  // mode with it, so mode 2 gives -2. Markers appear only when highlighting, one for each of the
  // two points.
  const Case cases[] = {{0, 0, -99999, 0}, {2, 0, -2, 0}, {0, 1, -99999, 2}};
  for (const Case& c : cases) {
    GlRecClear();
    JgCdActHighLightFlag = c.hilite ? -1 : 0;  // a kind that always highlights
    Rec<JsCdIcurv>(idx)->anaFlags = c.ana;
    JsObjMsg draw;
    JsObjMsgInit(&draw, kOmMethodDisp);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &draw), 0);
    EXPECT_EQ(curveWordSeen, c.word);
    EXPECT_EQ(Head(curve)->tabEntry, 5);
    ASSERT_EQ(GlRecCountOf("entry.marker"), c.markers);
    if (c.markers == 0) continue;
    GlRecEntry e{};
    // The second marker must stand at the second point (4, 5, 6), which starts at entry 6 because
    // a 3D point takes six doubles with its tangent.
    ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", 1), &e), 0);
    EXPECT_EQ(e.ints[4], 16);
    EXPECT_EQ(e.ints[5], 1);
    EXPECT_EQ(e.points[0], 4.0);
    EXPECT_EQ(e.points[2], 6.0);
  }
  // The highlight flag is global and would otherwise affect later tests.
  JgCdActHighLightFlag = 0;
  // The geometry update passes its message on to the generated curve.
  curveWordSeen = 0;
  Head(curve)->tabEntry = 11;
  JsObjHandle h{idx, nullptr, 0};
  JsObjMsg update;
  JsObjMsgInit(&update, kOmMethodDisp);
  EXPECT_EQ(CdGeomUpdateCb(&h, &update), 0);
  // Here the curve sees its own word, not one set for analysis.
  EXPECT_EQ(curveWordSeen, 11);
  // A null message is accepted and does nothing harmful to the status.
  EXPECT_EQ(CdGeomUpdateCb(&h, nullptr), 0);
}

TEST_F(IcurvTest, PickPointAmongThePointsOrTheEnds) {
  const int idx = Make(4, true);
  struct Case {
    int method, winner;
    float index;
    double x;
  };
  // The display answers the winner among the candidates it is given.
  const Case cases[] = {{kOmMethodSnap, 1, 1.0f, 1},     {kOmMethodSnap, 3, 100000.0f, 3},
                        {kOmMethodSnapEnd2, 0, 0.0f, 0}, {kOmMethodSnapEnd, 1, 100000.0f, 3},
                        {kOmMethodSnapMid, 0, 0.0f, 0},  {kOmMethodSnapEnd, 0, 0.0f, 0}};
  for (const Case& c : cases) {
    DiTestAnswers()->closestPoint = c.winner;
    JsPickRec rec{};
    // A value that no case expects, so the index checked below must have been written by the call.
    rec.snap[0] = -7.0f;
    ASSERT_EQ(SendTo(doc, idx, c.method, reinterpret_cast<uintptr_t>(&rec), 0), 0);
    EXPECT_EQ(rec.snap[0], c.index) << c.method << " " << c.winner;
    EXPECT_EQ(rec.pnt[0], c.x) << c.method << " " << c.winner;
    // The points lie on y = x * x, which ties the y to the same point as the x.
    EXPECT_EQ(rec.pnt[1], c.x * c.x);
  }
  // Puts the shared answer back to -1 for the tests that follow.
  DiTestAnswers()->closestPoint = -1;
}

// Asked for its feature without an output, the curve fails apart from
// "none found" (1), logged.
TEST_F(IcurvTest, TheFeatureWithoutAnOutputFailsApartFromNone) {
  const int idx = Make(3, true);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodFeature);
  // The log is not cleared here, so the check is on the increase.
  const int before = DbLoggedCount(kDbErrNullArg);
  // Status 1 already means that the curve has no feature, so a missing output needs a code of its
  // own for callers to tell the two apart.
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdIcurv method 63"), std::string::npos);
}

}  // namespace
