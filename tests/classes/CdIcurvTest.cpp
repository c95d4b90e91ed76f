// The interpolated curve object: creation and its refusals, point editing,
// tangents and second derivatives, reversal, degree, fairing and closure,
// the definition read back and the curve built from it, the upgrade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../DbLogged.h"
#include "../OmTestAdd.h"
#include "SmallClassFixture.h"
#include "classes/CdIcurv.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"

namespace {

// The host's regeneration of class 119 (this library registers none): it
// counts its calls and answers regenStatus.
int regenCalls = 0;
// The next regeneration returns this status. Both variables outlive a single test, so SetUp resets
// them.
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
    OmMethodSet(kCdIcurvClass, kOmMethodRegen, HostRegen);
    regenCalls = 0;
    regenStatus = 0;
  }
  // A 2D curve through n points (i, i*i) with tangent (1, 0) at point 0.
  int Make(int n, bool open, bool withD2 = false) {
    // A point takes four doubles here, x, y and its tangent, and a second derivative takes two.
    // Point i gets (0, i), so the one of point 0 is a zero vector, which counts as not given when
    // the curve is interpolated.
    std::vector<double> p, d2;
    for (int i = 0; i < n; ++i) {
      p.insert(p.end(), {double(i), double(i * i), i == 0 ? 1.0 : 0.0, 0.0});
      d2.insert(d2.end(), {0.0, double(i)});
    }
    int idx = -1;
    EXPECT_EQ(CdIcurvCreate(1.0, 2, 3, open ? 1 : 0, -1, n, p.data(), withD2 ? d2.data() : nullptr, nullptr, &idx),
              0);
    return idx;
  }
  // The result is a copy of the record as it is now. Call it again after an edit; a copy taken
  // earlier keeps the old counts and indices.
  JsCdIcurv R(int idx) { return *Rec<JsCdIcurv>(idx); }
  std::vector<double> Data(int obj) {
    JsObjHandle h{obj, nullptr, 0};
    // An index that names no object, or one that is not an array of doubles, gives an empty
    // vector, so a wrong index shows up as a failed comparison.
    if (OmUpdHandle(&h) != 0 || h.obj->classId != kOmClassDouble) return {};
    const auto* d = static_cast<const double*>(h.obj->record);
    return std::vector<double>(d, d + h.obj->size / static_cast<int>(sizeof(double)));
  }
  // The x of each point.
  std::vector<double> Xs(int idx) {
    const std::vector<double> d = Data(R(idx).data);
    std::vector<double> x;
    // The step of 4 fits 2D points with tangents, the form that Make builds.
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
  // Closure is kept in the sign of the degree: a closed curve of degree 3 stores -3, an open one
  // 3. Code that needs the degree itself must take the absolute value.
  EXPECT_EQ(r.degree, -3);
  EXPECT_EQ(r.fairing, -1);
  EXPECT_EQ(r.curve, -1);
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.driver, -1);
  EXPECT_EQ(Data(r.data).size(), 12u);
  EXPECT_EQ(Data(r.deriv2), (std::vector<double>{0, 0, 0, 1, 0, 2}));
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdIcurvIsClosed(&h), 1);
  EXPECT_EQ(CdIcurvIsEqCurve(&h), 0);
  EXPECT_EQ(CdIcurvGetFairing(&h), -1);
}

TEST_F(IcurvTest, CreateAnswersAFailedRegeneration) {
  const double p[8] = {0, 0, 0, 0, 1, 1, 0, 0};
  regenStatus = 1;
  int idx = -1;
  EXPECT_EQ(CdIcurvCreate(0.0, 2, 3, 1, -1, 2, p, nullptr, nullptr, &idx), 1);
  // A failed regeneration is reported, but the object stays and its index is handed out. A caller
  // that sees status 1 may therefore still have an object to deal with, unlike after a refused
  // argument, where the index is -1.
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
  const Case cases[] = {{1, 3, -1, 2, p, kCdIcurvErrDim},     {4, 3, -1, 2, p, kCdIcurvErrDim},
                        {2, 1, -1, 2, p, kCdIcurvErrDegree},  {2, 7, -1, 2, p, kCdIcurvErrDegree},
                        {2, 3, -2, 2, p, kCdIcurvErrFairing}, {2, 3, 5, 2, p, kCdIcurvErrFairing},
                        {2, 3, -1, 1, p, kCdIcurvErrPoints},  {2, 3, -1, 2, nullptr, kCdIcurvErrPoints}};
  for (const Case& c : cases) {
    JkErrTestClear();
    // The index starts at 7, so the -1 checked below must have been written by the refused call.
    // The cases break one argument apiece, which ties the logged error to that argument.
    int idx = 7;
    EXPECT_EQ(CdIcurvCreate(0.0, c.dim, c.degree, 1, c.fairing, c.points, c.pts, nullptr, nullptr, &idx), 1);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(DbLoggedCount(c.err), 1) << c.err;
  }
}

TEST_F(IcurvTest, DeleteOnClosedThreeRefusedOpenTwoDone) {
  const int closed3 = Make(3, false), open2 = Make(2, true);
  JsObjHandle a{closed3, nullptr, 0}, b{open2, nullptr, 0};
  // Deleting from a closed curve of three points would leave two, so it is refused and the points
  // stay. The open curve may go down to a single point, fewer than the two that creation asks for.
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
  // Operation 0 replaces the point at the index, 1 inserts after it and -1 deletes it. Index -1
  // with an insert puts the point in front: {9, 0, 1, 2}. An index that names no point, such as 3
  // of 3 or -1 with a replace or a delete, answers 0 and changes nothing.
  const Case cases[] = {{kCdIcurvLastPoint, 0, {0, 1, 9}}, {-1, 1, {9, 0, 1, 2}},   {0, 1, {0, 9, 1, 2}},
                        {kCdIcurvLastPoint, 1, {0, 1, 2, 9}}, {1, -1, {0, 2}},      {kCdIcurvLastPoint, -1, {0, 1}},
                        {3, 0, {0, 1, 2}},                 {-1, 0, {0, 1, 2}},      {-1, -1, {0, 1, 2}}};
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
  EXPECT_EQ(R(idx).npts, 3);
}

TEST_F(IcurvTest, ReverseNegatesTangentsOnly) {
  const int idx = Make(3, true, true);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdIcurvReverse(&h), 0);
  // The points come back in reverse order and the tangent (1, 0) turns into (-1, -0). The second
  // derivatives change places but keep their sign, since running the parameter backwards negates
  // them twice. Negative zero equals zero in this comparison, so the signs of the zeros are not
  // tested.
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{2, 4, -0.0, -0.0, 1, 1, -0.0, -0.0, 0, 0, -1, -0.0}));
  EXPECT_EQ(Data(R(idx).deriv2), (std::vector<double>{0, 2, 0, 1, 0, 0}));
  EXPECT_EQ(R(idx).degree, 3);
}

TEST_F(IcurvTest, DegreeOutsideRangeRefusedUnchanged) {
  // Degrees 2 and 6 reached by stepping from 3; 1 and 7 refused.
  for (const int open : {1, 0}) {
    const int idx = Make(4, open != 0);
    JsObjHandle h{idx, nullptr, 0};
    const int sign = open ? 1 : -1;
    // The second argument is a direction, not a degree: 0 steps down and 1 steps up. The step
    // works on the size of the degree, so a closed curve goes from -3 to -2, and the sign is kept.
    ASSERT_EQ(CdIcurvSetDegree(&h, 0), 0);
    EXPECT_EQ(R(idx).degree, 2 * sign);
    JkErrTestClear();
    EXPECT_EQ(CdIcurvSetDegree(&h, 0), 1);  // 1
    EXPECT_EQ(DbLoggedCount(kCdIcurvErrDegree), 1);
    EXPECT_EQ(R(idx).degree, 2 * sign);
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
  EXPECT_EQ(CdIcurvSetClosed(&h, 0), 0);
  // Closing and opening change the sign of the degree and leave its size: 3 becomes -3.
  EXPECT_EQ(R(idx).degree, 3);
  EXPECT_EQ(CdIcurvSetClosed(&h, 1), 0);
  EXPECT_EQ(R(idx).degree, -3);
  EXPECT_EQ(CdIcurvIsClosed(&h), 1);
}

TEST_F(IcurvTest, DerivativesSetAndCleared) {
  const int idx = Make(3, true);
  JsObjHandle h{idx, nullptr, 0};
  const double v[2] = {0, 5};
  // The arguments after the handle are the point, the order and the vector. Order 1 writes the
  // tangent of point 1, which is values 6 and 7 of the data, and order -1 sets a tangent to zero.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 1, v), 0);
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 5, 2, 4, 0, 0}));
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 0, -1, nullptr), 0);
  EXPECT_EQ(Data(R(idx).data), (std::vector<double>{0, 0, 0, 0, 1, 1, 0, 0, 2, 4, 0, 0}));
  // Order 2 on a point with a tangent makes the second-derivative object.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 1, v), 0);
  // The last point still has a zero tangent, and this object has no built curve that could supply
  // one, so a second derivative is refused there.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, kCdIcurvLastPoint, 2, v), 1);  // no curve to take a tangent from
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 1, 2, v), 0);
  const int d2 = R(idx).deriv2;
  ASSERT_GE(d2, 1);
  EXPECT_EQ(Data(d2), (std::vector<double>{0, 0, 0, 5, 0, 0}));
  // Order -2 deletes the object and clears its index.
  ASSERT_EQ(CdIcurvPntDerivSet(&h, 0, -2, nullptr), 0);
  EXPECT_EQ(R(idx).deriv2, -1);
  EXPECT_NE(OmBinObjClassIdx(bin, d2), kOmClassDouble);
  EXPECT_EQ(CdIcurvPntDerivSet(&h, 0, 3, v), 0);
}

TEST_F(IcurvTest, CountsCheckedAgainstTheData) {
  const int idx = Make(3, true);
  // A count the data object cannot hold is refused, nothing changes.
  Rec<JsCdIcurv>(idx)->npts = 4;
  JsObjHandle h{idx, nullptr, 0};
  const double q[2] = {1, 1};
  EXPECT_EQ(CdIcurvPntSet(&h, 0, 1, q), 1);
  EXPECT_EQ(CdIcurvReverse(&h), 1);
  EXPECT_EQ(Data(R(idx).data).size(), 12u);
  Rec<JsCdIcurv>(idx)->npts = 3;
  Rec<JsCdIcurv>(idx)->dim = 4;
  EXPECT_EQ(CdIcurvPntDerivSet(&h, 0, 1, q), 1);
  JsIcurvCvDef def{};
  EXPECT_EQ(CdIcurvCvDefGet(&h, &def), 1);
  // The definition starts zeroed and its array pointer is still null after the refusal, so there
  // is nothing to free.
  EXPECT_EQ(def.pts, nullptr);
}

TEST_F(IcurvTest, DefinitionReadBackAndInterpolated) {
  const int idx = Make(4, true, true);
  JsObjHandle h{idx, nullptr, 0};
  JsIcurvCvDef def{};
  ASSERT_EQ(CdIcurvCvDefGet(&h, &def), 0);
  EXPECT_EQ(def.dim, 2);
  EXPECT_EQ(def.degree, 3);
  EXPECT_EQ(def.closed, 0);
  EXPECT_EQ(def.npts, 4);
  // Value 2 is the x of the tangent at point 0, and value 7 of the second derivatives is the y for
  // point 3.
  EXPECT_EQ(def.pts[2], 1.0);
  EXPECT_EQ(def.deriv2[7], 3.0);
  JsNurbCurv c{};
  // The parameter array of the definition is filled by this call. The values run from 0 at the
  // first point to 1 at the last.
  ASSERT_EQ(CdIcurvDefMakeNurb(def.dim, def.degree, def.closed, def.fairing, def.scalar, def.npts, def.pts,
                               def.deriv2, def.params, &c),
            0);
  // 4 points, one tangent, three second derivatives (point 0's is zero).
  EXPECT_EQ(c.ncp, 8);
  EXPECT_EQ(def.params[0], 0.0);
  EXPECT_EQ(def.params[3], 1.0);
  JkCrvPurge(&c);
  // At degree 2 the second derivatives are ignored.
  ASSERT_EQ(CdIcurvDefMakeNurb(2, 2, 0, -1, 1.0, 4, def.pts, def.deriv2, nullptr, &c), 0);
  // With the second derivatives left out, 4 points and 1 tangent make 5 conditions and as many
  // control points, against 8 in the cubic case.
  EXPECT_EQ(c.ncp, 5);
  JkCrvPurge(&c);
  // A failed interpolation raises 177: coincident points.
  const double same[8] = {1, 1, 0, 0, 1, 1, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(CdIcurvDefMakeNurb(2, 3, 0, -1, 1.0, 2, same, nullptr, nullptr, &c), 1);
  EXPECT_EQ(DbLoggedCount(kCdIcurvErrInterp), 1);
  EXPECT_EQ(c.cps, nullptr);
  // The three arrays of the definition are the caller's to free, apart from the curve, which has
  // its own purge.
  JkMemFree(&def.pts);
  JkMemFree(&def.deriv2);
  JkMemFree(&def.params);
}

TEST_F(IcurvTest, ReviseRevisionOneMovesAttributes) {
  uint8_t old[48] = {};
  const int32_t n = 3;
  // The old layout has the count at byte 8 and the dimension, degree and fairing at 20 to 22. The
  // byte 0xff must be read as signed, giving a fairing of -1 and not 255.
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
  // Both indices must come out as -1, meaning none, although the old record is zero except for the
  // bytes set above. A plain copy of the zeros would give index 0.
  EXPECT_EQ(r.deriv2, -1);
  EXPECT_EQ(r.driver, -1);
}

}  // namespace
