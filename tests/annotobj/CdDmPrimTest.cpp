// The 3D primitives of drafting dimensions: the stored form, the readers by
// object, the conversions, the primitive of a view curve, the carrying over
// to a clipped piece and the plane command object.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DimFixture.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "annotobj/CdDmPrim.h"
#include "curve/CdLine2.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Builds the holders of a primitive (dimensions and 2D lines), the model curves, and the raw
// double arrays in which primitives are stored. Stored looks at the array itself, past the readers
// under test.
class DmPrim : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    // The 2D line class must be set up before Line2 can create its objects.
    CdLine2ClassSetup();
  }
  // A double array of the values; its index.
  int Array(const std::vector<double>& v) {
    int idx = -1;
    EXPECT_EQ(OmDocDoubleCreate(doc, Bin(), 0, static_cast<int>(v.size()), v.data(), &idx), 0);
    return idx;
  }
  int ReadArray(const std::vector<double>& v, JsDmPrim3* p) {
    JsObjHandle h{Array(v), nullptr, 0};
    return CdDmPrimRead(&h, p);
  }
  // The values of the array the object's variable 251 names.
  std::vector<double> Stored(int obj) {
    // Follows the link from the object's variable to the array. An index below 1 means no
    // primitive is attached and gives an empty vector.
    int32_t idx = -1;
    JsObjHandle h{obj, nullptr, 0};
    EXPECT_EQ(CdObjVarGet(&h, kCdDmPrimVar, &idx), 0);
    JsObjHandle a{idx, nullptr, 0};
    if (idx < 1 || OmUpdHandle(&a) != 0) return {};
    const auto* d = static_cast<const double*>(a.obj->record);
    // The size is in bytes, 8 to each double.
    return std::vector<double>(d, d + a.obj->size / 8);
  }
  // Creates a dimension of the given type and returns its index. It hides the Dim of the other
  // dimension tests, which takes an index and gives the record.
  int Dim(int type) { return AddDim(NewDim(type)); }
  int Line2(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  // The frame is the identity and the start angle 0, so the arc runs from (radius, 0, 0) about the
  // z axis at the origin. The caller owns the curve.
  static JsNurbCurv* Arc(double radius, double sweep) {
    JsArc3Form f{};
    for (int k = 0; k < 4; ++k) f.place[k][k] = 1.0;
    f.radius = radius;
    f.a1 = sweep;
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(JkNrbMkCrv(JK_CRV_ARC3, 3, &f, 0.0, &c), 0);
    return c;
  }
};

TEST_F(DmPrim, ReadTakesTypePointsAndExtrasAndRefusesWhatDoesNotFit) {
  JsDmPrim3 p{};
  // Eight values: the type, six coordinates for the two points of a line, and the one left over,
  // 7.5, as an extra.
  ASSERT_EQ(ReadArray({56.5, 1, 2, 3, 4, 5, 6, 7.5}, &p), 0);
  EXPECT_EQ(p.type, kCdDmPrimLine);
  EXPECT_EQ(p.count, 2);
  EXPECT_DOUBLE_EQ(p.pts[1][2], 6.0);
  EXPECT_EQ(p.extraCount, 1);
  EXPECT_DOUBLE_EQ(p.extras[0], 7.5);
  ASSERT_EQ(ReadArray({62.5, 0, 0, 0, 1, 0, 0, 0, 1, 0}, &p), 0);
  // The type fixes the number of points: 62.5 takes three, so ten values leave 10 - 1 - 9 = 0
  // extras.
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.extraCount, 0);
  // The first has 11 - 1 - 6 = 4 extras, one more than the three that fit; the second has 5
  // coordinates where 6 are needed. The last two matter because converting NaN or 1e300 to int is
  // undefined in C++, so the type must be checked as a double.
  struct Case {
    const char* what;
    std::vector<double> v;
  } bad[] = {
      {"a line with four extras", {56.5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"too few for its points", {56.5, 1, 2, 3, 4, 5}},
      {"an unknown type", {55.5, 1, 2, 3, 4, 5, 6}},
      {"a type that is no number", {NAN, 1, 2, 3, 4, 5, 6}},
      {"a type past an int", {1e300, 1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : bad) {
    // A junk type set before each read shows that a refused array clears the result instead of
    // leaving the old one.
    p.type = 99;
    EXPECT_EQ(ReadArray(c.v, &p), 1) << c.what;
    EXPECT_EQ(p.type, 0) << c.what;  // zeroed
    EXPECT_EQ(p.count, 0) << c.what;
  }
  // Another class.
  JsObjHandle dim{Dim(1), nullptr, 0};
  EXPECT_EQ(CdDmPrimRead(&dim, &p), 1);
}

TEST_F(DmPrim, StoreWritesTheStoredFormAndRefusesWhatReadRefuses) {
  JsDmPrim3 p{kCdDmPrimArc, 3, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, 2, {2.0, 3.2}};
  int idx = -1;
  ASSERT_EQ(CdDmPrimStore(&p, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  JsDmPrim3 back{};
  ASSERT_EQ(CdDmPrimRead(&h, &back), 0);
  // The record is read directly below, so the handle has to be resolved first.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_DOUBLE_EQ(static_cast<const double*>(h.obj->record)[0], 62.5);
  // One type word, nine coordinates and two extras make 12 doubles.
  EXPECT_EQ(h.obj->size, 12 * 8);
  EXPECT_EQ(back.type, p.type);
  EXPECT_DOUBLE_EQ(back.extras[1], 3.2);
  const JsDmPrim3 none{};
  EXPECT_EQ(CdDmPrimStore(&none, &idx), 1);
  // The failed call overwrites the valid index from the first store, so the caller is not left
  // with a stale one.
  EXPECT_EQ(idx, -1);
  // Each wrong primitive is a copy of the good one with a single count changed, so the refusal can
  // come from that count alone.
  JsDmPrim3 wrong = p;
  wrong.count = 2;  // an arc has three points
  EXPECT_EQ(CdDmPrimStore(&wrong, &idx), 1);
  wrong = p;
  wrong.extraCount = 4;
  EXPECT_EQ(CdDmPrimStore(&wrong, &idx), 1);
}

TEST_F(DmPrim, AnArcOfALargeSweepKeepsItsQuarterPointAndItsSweep) {
  // A sweep of 3.2 is more than half a turn (3.14159), where the end point no longer tells which
  // way round the arc goes. So the third point is the quarter point (0, 2) and the sweep is kept
  // as a second extra after the radius.
  JsNurbCurv* arc = Arc(2.0, 3.2);
  JsObjHandle dim{Dim(1), nullptr, 0};
  ASSERT_EQ(CdDmPrimFromNurb(arc, &dim), 0);
  JkCrvFree(&arc);
  JsDmPrim3 p{};
  ASSERT_EQ(CdDmPrimGet(dim.idx, &p), 0);
  EXPECT_EQ(p.type, kCdDmPrimArc);
  EXPECT_NEAR(p.pts[2][0], 0.0, 1e-9);  // the quarter point
  EXPECT_NEAR(p.pts[2][1], 2.0, 1e-9);
  ASSERT_EQ(p.extraCount, 2);
  EXPECT_NEAR(p.extras[0], 2.0, 1e-9);
  EXPECT_NEAR(p.extras[1], 3.2, 1e-9);
  JsArc3Form f{};
  double pts[9] = {};
  // The nine doubles are the centre, the start and the third point, so pts[3] is the start's x.
  ASSERT_EQ(CdDmGetArc3D(dim.idx, &f, pts), 0);
  EXPECT_NEAR(f.a1, 3.2, 1e-9);
  EXPECT_NEAR(f.radius, 2.0, 1e-9);
  EXPECT_NEAR(pts[3], 2.0, 1e-9);  // the start
  // A small arc keeps its own end and only its radius.
  arc = Arc(1.0, 1.0);
  // Storing again on the same dimension replaces its primitive; the reads below see just the small
  // arc.
  ASSERT_EQ(CdDmPrimFromNurb(arc, &dim), 0);
  JkCrvFree(&arc);
  ASSERT_EQ(CdDmPrimGet(dim.idx, &p), 0);
  // With a sweep of 1 the third point is the true end (cos 1, sin 1), from which the sweep is
  // worked out again, so no second extra is needed.
  EXPECT_EQ(p.extraCount, 1);
  EXPECT_NEAR(p.pts[2][0], std::cos(1.0), 1e-9);
  // The points are optional, and null is accepted for them.
  ASSERT_EQ(CdDmGetArc3D(dim.idx, &f, nullptr), 0);
  EXPECT_NEAR(f.a1, 1.0, 1e-9);
}

TEST_F(DmPrim, ACircleReadsAsAWholeTurnAndOtherKindsAreNoArc) {
  JsObjHandle dim{Dim(1), nullptr, 0};
  // The points are the centre (1, 1, 0) and the points a radius of 3 away along the x and y axes
  // of its frame.
  JsDmPrim3 c{kCdDmPrimCircle, 3, {{1, 1, 0}, {4, 1, 0}, {1, 4, 0}}, 1, {3.0}};
  ASSERT_EQ(CdDmPrimAttach(&c, &dim), 0);
  JsArc3Form f{};
  ASSERT_EQ(CdDmGetArc3D(dim.idx, &f, nullptr), 0);
  EXPECT_DOUBLE_EQ(f.a0, 0.0);
  EXPECT_DOUBLE_EQ(f.a1, 6.283185307179586);
  EXPECT_DOUBLE_EQ(f.radius, 3.0);
  // The centre is the last column of the placement matrix, so its x is in place[0][3].
  EXPECT_DOUBLE_EQ(f.place[0][3], 1.0);
  JsDmEnt3 e{};
  ASSERT_EQ(CdDmGetPrim3D(dim.idx, &e), 0);
  EXPECT_EQ(e.kind, kCdDmEntCircle);
  JsNurbCurv* crv = nullptr;
  ASSERT_EQ(CdDmPrimToNurb(&c, &crv), 0);
  JsPoint q{};
  ASSERT_EQ(JkCrvEvalEndPnt(crv, 0, &q), 0);
  // The curve starts on the x axis of the circle's frame: 1 + 3 = 4.
  EXPECT_NEAR(q.x, 4.0, 1e-9);
  JkCrvFree(&crv);
  JsDmPrim3 line{kCdDmPrimLine, 2, {{0, 0, 0}, {1, 0, 0}}, 0, {}};
  ASSERT_EQ(CdDmPrimAttach(&line, &dim), 0);
  EXPECT_EQ(CdDmGetArc3D(dim.idx, &f, nullptr), 1);
  // A segment converts to an entity, never to a curve.
  JsDmPrim3 seg{kCdDmPrimSegment, 2, {{0, 0, 0}, {1, 0, 0}}, 2, {0.0, 1.0}};
  ASSERT_EQ(CdDmPrimToGeom(&seg, &e), 0);
  EXPECT_EQ(e.kind, kCdDmEntSegment);
  EXPECT_EQ(CdDmPrimToNurb(&seg, &crv), 1);
  // A degenerate arc has no frame.
  JsDmPrim3 flat{kCdDmPrimArc, 3, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 1, {1.0}};
  // The start lies on the centre, so there is no x direction to build the frame from.
  EXPECT_EQ(CdDmPrimToGeom(&flat, &e), 1);
}

TEST_F(DmPrim, Line3DIsTheLineOfASegmentDimensionOrOfALine) {
  JsDmPrim3 line{kCdDmPrimLine, 2, {{1, 2, 3}, {4, 5, 6}}, 0, {}};
  // The same line goes on three holders, so the results differ by the holder alone: a dimension
  // must be of type 86, while a 2D line object is accepted.
  JsObjHandle d86{Dim(86), nullptr, 0}, d1{Dim(1), nullptr, 0}, l{Line2(0, 0, 1, 0), nullptr, 0};
  for (JsObjHandle* h : {&d86, &d1, &l}) ASSERT_EQ(CdDmPrimAttach(&line, h), 0);
  double p[6] = {};
  ASSERT_EQ(CdDmGetLine3D(d86.idx, p), 0);
  EXPECT_DOUBLE_EQ(p[5], 6.0);
  EXPECT_EQ(CdDmGetLine3D(d1.idx, p), 1);  // type 1, not 86
  ASSERT_EQ(CdDmGetLine3D(l.idx, p), 0);
  EXPECT_DOUBLE_EQ(p[0], 1.0);
  // No primitive, or one that is no line.
  JsObjHandle bare{Dim(86), nullptr, 0};
  EXPECT_EQ(CdDmGetLine3D(bare.idx, p), 1);
  JsDmPrim3 seg{kCdDmPrimSegment, 2, {{0, 0, 0}, {1, 0, 0}}, 2, {0.0, 1.0}};
  // Attaching the segment replaces the line, so the right dimension type is not enough; the
  // primitive must be a line too.
  ASSERT_EQ(CdDmPrimAttach(&seg, &d86), 0);
  EXPECT_EQ(CdDmGetLine3D(d86.idx, p), 1);
}

// A straight curve from (0, 0, 0) to (len, 0, 0) whose interval reads [t0, t1].
struct Ranged {
  JsNurbCurv* c = nullptr;
  Ranged(double t0, double t1) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
    EXPECT_EQ(MakeLine(a, b, 3, &c), 0);
    // Only the ends of the parameter interval are changed, since the clipping code compares these
    // to see which part of the uncut curve is left.
    c->kv.t0 = t0;
    c->kv.t1 = t1;
  }
  ~Ranged() { JkCrvFree(&c); }
};

TEST_F(DmPrim, AClippedSegmentMapsItsRangeAndOthersAreCut) {
  Ranged uncut(0.0, 4.0), middle(1.0, 3.0), whole(0.0, 4.0);
  // The piece [1, 3] of [0, 4] is the part from 0.25 to 0.75. Mapped into a segment range 0.5 to 1
  // it gives 0.5 + 0.25 * 0.5 = 0.625 and 0.5 + 0.75 * 0.5 = 0.875. A piece as long as the whole
  // leaves the range alone.
  struct Case {
    double e0, e1;
    const Ranged* piece;
    double want0, want1;
  } cases[] = {
      {0.0, 1.0, &middle, 0.25, 0.75},
      {0.5, 1.0, &middle, 0.625, 0.875},
      {0.0, 1.0, &whole, 0.0, 1.0},
  };
  for (const Case& k : cases) {
    JsObjHandle src{Line2(0, 0, 4, 0), nullptr, 0}, tgt{Line2(1, 0, 3, 0), nullptr, 0};
    JsDmPrim3 seg{kCdDmPrimSegment, 2, {{0, 0, 0}, {8, 0, 0}}, 2, {k.e0, k.e1}};
    ASSERT_EQ(CdDmPrimAttach(&seg, &src), 0);
    ASSERT_EQ(CdClipChkObjCrv(uncut.c, k.piece->c, &src, &tgt), 0);
    const std::vector<double> v = Stored(tgt.idx);
    // Type, six coordinates and two extras make nine; entries 7 and 8 are the range. The points
    // themselves stay uncut.
    ASSERT_EQ(v.size(), 9u);
    EXPECT_DOUBLE_EQ(v[7], k.want0) << k.e0;
    EXPECT_DOUBLE_EQ(v[8], k.want1) << k.e0;
  }
  // A dimension takes the primitive as it is.
  JsObjHandle src{Line2(0, 0, 4, 0), nullptr, 0}, dim{Dim(86), nullptr, 0};
  JsDmPrim3 seg{kCdDmPrimSegment, 2, {{0, 0, 0}, {8, 0, 0}}, 2, {0.0, 1.0}};
  ASSERT_EQ(CdDmPrimAttach(&seg, &src), 0);
  ASSERT_EQ(CdClipChkObjCrv(uncut.c, middle.c, &src, &dim), 0);
  // The same cut that gave a line object 0.75 leaves the range's end at 1.0 on a dimension.
  EXPECT_DOUBLE_EQ(Stored(dim.idx).at(8), 1.0);
  // A line is cut as a curve: the middle half of (0, 0, 0)-(8, 0, 0).
  JsObjHandle lsrc{Line2(0, 0, 4, 0), nullptr, 0}, ltgt{Line2(1, 0, 3, 0), nullptr, 0};
  JsDmPrim3 line{kCdDmPrimLine, 2, {{0, 0, 0}, {8, 0, 0}}, 0, {}};
  ASSERT_EQ(CdDmPrimAttach(&line, &lsrc), 0);
  ASSERT_EQ(CdClipChkObjCrv(uncut.c, middle.c, &lsrc, &ltgt), 0);
  JsDmPrim3 got{};
  ASSERT_EQ(CdDmPrimGet(ltgt.idx, &got), 0);
  EXPECT_EQ(got.type, kCdDmPrimLine);
  // The points of a line do move: 0.25 * 8 = 2 and 0.75 * 8 = 6.
  EXPECT_NEAR(got.pts[0][0], 2.0, 1e-9);
  EXPECT_NEAR(got.pts[1][0], 6.0, 1e-9);
  // No primitive: nothing to carry; an empty uncut range is refused.
  JsObjHandle none{Line2(0, 0, 4, 0), nullptr, 0}, out{Line2(0, 0, 1, 0), nullptr, 0};
  // A source without a primitive is a success, and the target stays without one.
  EXPECT_EQ(CdClipChkObjCrv(uncut.c, middle.c, &none, &out), 0);
  EXPECT_EQ(CdDmPrimGet(out.idx, &got), 1);
  // An interval of length zero cannot be divided by to get the fractions, so the call must refuse
  // it, even though this source does have a primitive, and store nothing.
  Ranged empty(2.0, 2.0);
  EXPECT_EQ(CdClipChkObjCrv(empty.c, middle.c, &lsrc, &out), 1);
  EXPECT_EQ(CdDmPrimGet(out.idx, &got), 1);
}

TEST_F(DmPrim, AnObjectWithoutThePrimitiveVariableKeepsNoArray) {
  JsObjHandle other{Array({1.0}), nullptr, 0};  // a double array has no variable 251
  // Counted after the holder is made, because the holder is itself a double array.
  const int arrays = CountOfClass(kOmClassDouble);
  JsDmPrim3 line{kCdDmPrimLine, 2, {{0, 0, 0}, {1, 0, 0}}, 0, {}};
  EXPECT_EQ(CdDmPrimAttach(&line, &other), 1);
  // The failed attach must not leave behind an array that no object refers to.
  EXPECT_EQ(CountOfClass(kOmClassDouble), arrays);
}

TEST_F(DmPrim, ThePlaneCommandHoldsTheMatrixByColumns) {
  // Reads a command object's whole record as floats, so the length is compared along with the
  // values.
  auto floats = [&](int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    const auto* f = static_cast<const float*>(h.obj->record);
    return std::vector<float>(f, f + h.obj->size / 4);
  };
  int idx = -1;
  ASSERT_EQ(CdDmGenPlnCop3(nullptr, &idx), 0);
  // Without a matrix the command is just two numbers, the second 19 instead of 18.
  EXPECT_EQ(floats(idx), (std::vector<float>{1.0f, 19.0f}));
  JsMat3 m{};
  m.m[1][0] = 1.0;   // x axis (0, 1, 0)
  m.m[0][1] = -1.0;  // y axis (-1, 0, 0)
  m.m[2][2] = 1.0;   // z axis (0, 0, 1)
  m.m[0][3] = 5.0;
  m.m[1][3] = 6.0;
  m.m[2][3] = 7.0;
  ASSERT_EQ(CdDmGenPlnCop3(&m, &idx), 0);
  // After the two leading numbers come the x, y and z axes, each a column of the matrix, and then
  // the origin 5, 6, 7: 14 floats in all. Written by rows, the x axis would come out as 0, -1, 0.
  EXPECT_EQ(floats(idx), (std::vector<float>{1, 18, 0, 1, 0, -1, 0, 0, 0, 0, 1, 5, 6, 7}));
  JsMat3 id{};
  id.ident = 1;  // its entries are not read
  // The 99 must not show up in the output, which proves that the flag alone decides.
  id.m[0][3] = 99.0;
  ASSERT_EQ(CdDmGenPlnCop3(&id, &idx), 0);
  EXPECT_EQ(floats(idx), (std::vector<float>{1, 18, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
}

// Owns its curve and frees it at the end of the scope, also when an assertion leaves the test
// early.
struct Curve {
  JsNurbCurv* c = nullptr;
  Curve(int dim, double x0, double y0, double z0, double x1, double y1, double z1) {
    const double a[3] = {x0, y0, z0}, b[3] = {x1, y1, z1};
    EXPECT_EQ(MakeLine(a, b, dim, &c), 0);
  }
  // Takes over a curve made elsewhere, which the test must then not free itself.
  explicit Curve(JsNurbCurv* made) : c(made) {}
  ~Curve() { JkCrvFree(&c); }
};

TEST_F(DmPrim, TheViewCurvesLineIsTheModelsWhenItsEndsMatchElseRebuiltInTheView) {
  JsMat3 id{};
  id.ident = 1;
  // q0 and q1 are the model line's ends, the want fields the stored ones. The drawn line always
  // runs from (0, 0) to (3, 0). Without matrices the ends are not compared, so 10 to 13 is kept.
  // With them, a reversed model line is stored in the drawn direction, and ends that do not match
  // are replaced by the drawn x and y with the model's z of 5.
  struct Case {
    const char* what;
    const JsMat3 *m, *t;
    double q0[3], q1[3];
    double want0[3], want1[3];
  } cases[] = {
      {"no matrices: taken as it is", nullptr, nullptr, {10, 0, 5}, {13, 0, 5}, {10, 0, 5}, {13, 0, 5}},
      {"matching ends", &id, &id, {0, 0, 5}, {3, 0, 5}, {0, 0, 5}, {3, 0, 5}},
      {"reversed ends", &id, &id, {3, 0, 5}, {0, 0, 5}, {0, 0, 5}, {3, 0, 5}},
      {"other ends: the drawn ends on the model line's plane", &id, &id, {10, 0, 5}, {13, 0, 5}, {0, 0, 5}, {3, 0, 5}},
  };
  Curve c2(2, 0, 0, 0, 3, 0, 0);
  for (const Case& k : cases) {
    Curve c3(3, k.q0[0], k.q0[1], k.q0[2], k.q1[0], k.q1[1], k.q1[2]);
    // A new target for each case, so a primitive from the case before cannot pass for this one's.
    JsObjHandle tgt{Line2(0, 0, 3, 0), nullptr, 0};
    ASSERT_EQ(CdDmGeomCreate(k.m, k.t, c2.c, c3.c, &tgt), 0) << k.what;
    JsDmPrim3 p{};
    ASSERT_EQ(CdDmPrimGet(tgt.idx, &p), 0) << k.what;
    EXPECT_EQ(p.type, kCdDmPrimLine) << k.what;
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(p.pts[0][c], k.want0[c], 1e-9) << k.what;
      EXPECT_NEAR(p.pts[1][c], k.want1[c], 1e-9) << k.what;
    }
  }
}

TEST_F(DmPrim, AViewCurveWhosePrimitiveCannotBeMadeKeepsNone) {
  Curve c2(2, 0, 0, 0, 3, 0, 0), c3(3, 0, 0, 5, 3, 0, 5);
  JsObjHandle tgt{Line2(0, 0, 3, 0), nullptr, 0};
  const int arrays = CountOfClass(kOmClassDouble);
  bool failed = false;
  // Makes the first allocation fail, then the second, and so on until a call gets through, so each
  // allocation on the way is tried as the point of failure.
  for (long n = 1; n < 40; ++n) {
    JkMemTestFailAt(n);
    const int st = CdDmGeomCreate(nullptr, nullptr, c2.c, c3.c, &tgt);
    // Switched off before the checks, which may allocate memory themselves.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    JsDmPrim3 p{};
    EXPECT_EQ(CdDmPrimGet(tgt.idx, &p), 1) << n;
    // After each failure no half-made array may be left in the document.
    EXPECT_EQ(CountOfClass(kOmClassDouble), arrays) << n;
  }
  // Guards against a loop that succeeds at once and so tests no failure at all.
  EXPECT_TRUE(failed);
  JsDmPrim3 p{};
  EXPECT_EQ(CdDmPrimGet(tgt.idx, &p), 0);
  // Clears the errors the forced failures may have reported, so they do not count in later tests.
  JkErrTestClear();
}

TEST_F(DmPrim, TheViewCurvesCircleIsBuiltThroughTheViewMatrixAndNeedsIt) {
  JsCircle3Form f{};
  for (int k = 0; k < 4; ++k) f.place[k][k] = 1.0;
  f.place[2][3] = 5.0;
  f.radius = 2.0;
  Curve c3(JkNrbMkCrv(JK_CRV_CIRCLE3, 3, &f, 0.0));
  ASSERT_NE(c3.c, nullptr);
  // The drawn curve only gives ends here, (2, 0) and (0, 2); the circle itself comes from the
  // model curve.
  Curve c2(2, 2, 0, 0, 0, 2, 0);
  JsMat3 id{};
  id.ident = 1;
  JsObjHandle tgt{Line2(0, 0, 1, 0), nullptr, 0};
  // A circle has to be rebuilt in the view, so unlike a line or an arc it cannot be taken over
  // without the view matrix.
  EXPECT_EQ(CdDmGeomCreate(nullptr, nullptr, c2.c, c3.c, &tgt), 1);
  JsDmPrim3 p{};
  EXPECT_EQ(CdDmPrimGet(tgt.idx, &p), 1);  // nothing stored
  // The first matrix is enough; the second may stay null.
  ASSERT_EQ(CdDmGeomCreate(&id, nullptr, c2.c, c3.c, &tgt), 0);
  ASSERT_EQ(CdDmPrimGet(tgt.idx, &p), 0);
  EXPECT_EQ(p.type, kCdDmPrimCircle);
  // The centre, then the points a radius of 2 along the view's x and y axes, all at the model's
  // depth of 5.
  const double want[3][3] = {{0, 0, 5}, {2, 0, 5}, {0, 2, 5}};
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p.pts[i][c], want[i][c], 1e-9) << i << c;
  ASSERT_EQ(p.extraCount, 1);
  EXPECT_NEAR(p.extras[0], 2.0, 1e-9);
}

TEST_F(DmPrim, TheViewCurvesArcKeepsALargeSweepFromTheModel) {
  JsNurbCurv* arc = Arc(2.0, 3.2);
  // From here c3 owns the arc, so there is no separate free.
  Curve c3(arc);
  // A straight curve will do for the drawn one, since its ends are those of the arc.
  Curve c2(2, 2, 0, 0, 2 * std::cos(3.2), 2 * std::sin(3.2), 0);
  JsObjHandle tgt{Line2(0, 0, 1, 0), nullptr, 0};
  ASSERT_EQ(CdDmGeomCreate(nullptr, nullptr, c2.c, c3.c, &tgt), 0);
  JsDmPrim3 p{};
  ASSERT_EQ(CdDmPrimGet(tgt.idx, &p), 0);
  EXPECT_EQ(p.type, kCdDmPrimArc);
  // Without matrices the model arc is taken as it is, so the sweep of 3.2 and the quarter point
  // (0, 2) are kept as in the direct conversion.
  ASSERT_EQ(p.extraCount, 2);
  EXPECT_NEAR(p.extras[1], 3.2, 1e-9);
  EXPECT_NEAR(p.pts[2][1], 2.0, 1e-9);
  // Rebuilt in the view (the ends do not match): the sweep from the drawn ends.
  JsMat3 id{};
  id.ident = 1;
  Curve small(2, 0, 2, 0, -2, 0, 0);  // a quarter turn from (0, 2) to (-2, 0)
  ASSERT_EQ(CdDmGeomCreate(&id, &id, small.c, c3.c, &tgt), 0);
  ASSERT_EQ(CdDmPrimGet(tgt.idx, &p), 0);
  EXPECT_EQ(p.type, kCdDmPrimArc);
  // The rebuilt arc sweeps just a quarter turn, so the model's 3.2 is dropped: the radius is the
  // one extra and the third point is the drawn end (-2, 0).
  EXPECT_EQ(p.extraCount, 1);
  EXPECT_NEAR(p.pts[1][1], 2.0, 1e-9);
  EXPECT_NEAR(p.pts[2][0], -2.0, 1e-9);
}

}  // namespace
