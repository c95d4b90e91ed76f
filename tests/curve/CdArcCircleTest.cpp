// The 2D and 3D arcs and circles: creation, the soft arc, upgrades, key
// points, snaps, boxes, the circle test, stretches and transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CurveObjFixture.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "pick/CdPickRec.h"
#include "geom/GeomArc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "om/OmMethods.h"

namespace {

// Drives arc and circle objects through creation, upgrade of old records, geometry questions,
// transforms, stretches, drawing and picking. The fixture's makers add an object to the test
// document and hand back its index; a test then sends it a method message or calls a function on a
// handle, and reads the record again by index. Reading again matters because a transform can turn
// the object at the same index into a NURBS curve with another record. Drawing and picking are
// judged by the recorded GL calls and by gPicks, which the pick callback raises and a test must
// zero first.
int gPicks = 0;
// The odd answer 7 lets the pick test tell a callback result that was passed on from a plain 0.
int PickSeen(JsObjHandle*, void*) {
  ++gPicks;
  return 7;
}

class ArcTest : public CurveObjTest {
 protected:
  // The array order is radius, start angle, end angle, centre x, centre y. The leading 4 of the
  // attributes is the colour that tests look for again on the arc, on its soft curve and on the
  // curve a stretch turns it into. A failed creation is reported, but the test goes on with the
  // index it got.
  int Arc2(double r, double a0, double a1, double cx, double cy, int soft = 0) {
    const double arc[5] = {r, a0, a1, cx, cy};
    const JsWireAt at{4, 1, 2, 0};
    int idx = -1;
    EXPECT_EQ(CdArc2Create(arc, &at, 0, soft, nullptr, &idx), 0);
    return idx;
  }
  // The frame is the identity with its origin, held in the last column, at (1, 2, 3), so angles
  // run from the x axis towards y in the plane z = 3.
  JsCdArc3Form Form3(double r, double a0, double a1) {
    JsCdArc3Form f{};
    for (int k = 0; k < 4; ++k) f.m[k][k] = 1.0;
    f.m[0][3] = 1;
    f.m[1][3] = 2;
    f.m[2][3] = 3;
    f.radius = r;
    f.start = a0;
    f.end = a1;
    return f;
  }
  int Arc3(double r, double a0, double a1) {
    const JsCdArc3Form f = Form3(r, a0, a1);
    int idx = -1;
    EXPECT_EQ(CdArc3Create(&f, nullptr, 0, &idx), 0);
    return idx;
  }
  int Circle2(double cx, double cy, double r) {
    const double c[3] = {cx, cy, r};
    const JsWireAt at{6, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdCircle2Create(c, &at, &idx), 0);
    return idx;
  }
  // The centre is (1, 0, 0): one column entry besides the diagonal is set, and the rest of the
  // form is zero.
  int Circle3(double r) {
    JsCdCircle3Form f{};
    for (int k = 0; k < 4; ++k) f.m[k][k] = 1.0;
    f.m[0][3] = 1;
    f.radius = r;
    int idx = -1;
    EXPECT_EQ(CdCircle3Create(&f, nullptr, &idx), 0);
    return idx;
  }
  // The start derivative's length and the degree of a soft curve.
  static void SoftShape(const JsNurbCurv& c, double* len, int* degree) {
    // A first-order evaluation at the start parameter; x and y are enough because the curve is
    // planar. A failed ASSERT leaves this helper alone, not the calling test, so the caller starts
    // both results at 0 and its own checks then fail too.
    JsEvalCurv ev{};
    ASSERT_EQ(JkCrvEvalGeom(&c, c.kv.t0, 1, 0, &ev), 0);
    *len = std::sqrt(ev.deriv[0].x * ev.deriv[0].x + ev.deriv[0].y * ev.deriv[0].y);
    *degree = c.kv.degree;
  }
};

TEST_F(ArcTest, CreateNormalisesAndFills) {
  const int idx = Arc2(2, -M_PI / 2, M_PI / 2, 1, 1);
  const JsCdArc2 r = *Rec<JsCdArc2>(idx);
  EXPECT_NEAR(r.arc[1], 1.5 * M_PI, 1e-12);
  EXPECT_NEAR(r.arc[2], 2.5 * M_PI, 1e-12);
  // Without a soft curve the link is -1, while the factor still starts at 1.
  EXPECT_EQ(r.soft, -1);
  EXPECT_EQ(r.net, -1);
  EXPECT_EQ(r.softFactor, 1);
  EXPECT_EQ(r.at.color, 4);
  EXPECT_EQ(Obj(idx)->size, 112);
  EXPECT_EQ(Obj(idx)->revision, 4);
}

// The half turn is the boundary and belongs to the upper side: from π on, the factor is 1.06 and
// the degree 6, whatever useFactor says. Just below it the degree drops to 5, and useFactor
// chooses between the computed factor and the fixed 1.12.
TEST_F(ArcTest, SoftFactorAndOrderBySpan) {
  struct Case {
    double span;
    int useFactor;
    double factor;
    int degree;
  };
  const double below = M_PI - 0.01;
  const Case cases[] = {{M_PI, 1, 1.06, 6},
                        {M_PI, 0, 1.06, 6},
                        {1.5 * M_PI, 1, 1.06, 6},
                        {below, 1, JkSoftArcFactor(below), 5},
                        {below, 0, 1.12, 5}};
  for (const Case& c : cases) {
    JsCdArc2 r{};
    r.arc[0] = 2;
    // The start angle stays 0 from the empty record, so the end angle is the span itself.
    r.arc[2] = c.span;
    JsNurbCurv soft{};
    ASSERT_EQ(CdArc2MkSoft(&r, nullptr, nullptr, c.useFactor, &soft), 0) << c.span;
    double len = 0;
    int degree = 0;
    SoftShape(soft, &len, &degree);
    EXPECT_EQ(degree, c.degree) << c.span << " " << c.useFactor;
    // The start derivative is the arc length times the factor. For a half turn of radius 2 that is
    // π * 2 * 1.06, about 6.66.
    EXPECT_NEAR(len, c.span * 2 * c.factor, 1e-9) << c.span << " " << c.useFactor;
    EXPECT_EQ(soft.kind, JK_CRV_BLEND);
    // The curve was built into a local, so its data must be released here in each round.
    JkCrvPurge(&soft);
  }
}

TEST_F(ArcTest, SetSoftOnOffAndAgain) {
  const int idx = Arc2(2, 0, M_PI / 2, 0, 0);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdArc2IsSoft(&h), 0);
  ASSERT_EQ(CdArc2SetSoft(&h, 1), 0);
  // The index is kept because the arc forgets it once the soft curve is switched off, and the test
  // must still see that the curve object itself is gone.
  const int soft = Rec<JsCdArc2>(idx)->soft;
  ASSERT_GE(soft, 1);
  EXPECT_EQ(ClassOf(soft), kCdClsNurbCurve);
  EXPECT_EQ(Rec<JsCdNcurv>(soft)->at.color, 4);
  EXPECT_EQ(CdArc2IsSoft(&h), 1);
  // Switching on twice must reuse the curve. A second one would leave the first in the document
  // with no arc pointing at it.
  ASSERT_EQ(CdArc2SetSoft(&h, 1), 0);
  EXPECT_EQ(Rec<JsCdArc2>(idx)->soft, soft);
  ASSERT_EQ(CdArc2SetSoft(&h, 0), 0);
  EXPECT_EQ(Rec<JsCdArc2>(idx)->soft, -1);
  EXPECT_EQ(ClassOf(soft), -1);
  // Switching off an arc that has no soft curve succeeds and changes nothing, whereas an object of
  // another class is refused with 1.
  ASSERT_EQ(CdArc2SetSoft(&h, 0), 0);
  JsObjHandle line{Line2(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdArc2SetSoft(&line, 1), 1);
}

TEST_F(ArcTest, SoftCreateFailureAddsNoArc) {
  const double arc[5] = {0.0, 0.0, M_PI / 2, 0, 0};  // a zero radius has no NURBS form
  // The 5 shows that a failed creation overwrites the index with -1 instead of leaving a value
  // that looks usable.
  int idx = 5;
  EXPECT_EQ(CdArc2Create(arc, nullptr, 0, 1, nullptr, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Count(), 0);
  const int soft = Arc2(2, 0, M_PI / 2, 0, 0, 1);
  ASSERT_GE(Rec<JsCdArc2>(soft)->soft, 1);
  JsObjHandle h{soft, nullptr, 0};
  JsGeomEnt g{};
  // Asked for its NURBS form, a soft arc answers with the blend curve rather than an exact arc.
  // What CdNrbGet hands out goes back through CdNrbFree with the same handle.
  ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
  EXPECT_EQ(g.crv->kind, JK_CRV_BLEND);
  CdNrbFree(&h, &g);
}

TEST_F(ArcTest, StoredSizesByRevision) {
  const int a2 = Arc2(1, 0, 1, 0, 0);
  const int a3 = Arc3(1, 0, 1);
  const int c2 = Circle2(0, 0, 1);
  const int c3 = Circle3(1);
  struct Case {
    int idx;
    uint8_t rev;
    int size;
  };
  // The size follows from class and revision together. Neighbouring revisions may share one: the
  // 2D arc takes 104 bytes at both 2 and 3, then 112 at 4.
  const Case cases[] = {{a2, 0, 56},  {a2, 1, 64},  {a2, 2, 104}, {a2, 3, 104}, {a2, 4, 112},
                        {a3, 0, 168}, {a3, 1, 168}, {a3, 2, 184}, {c2, 0, 40},  {c2, 1, 48},
                        {c2, 2, 56},  {c2, 3, 56},  {c3, 1, 152}, {c3, 2, 168}};
  for (const Case& c : cases) {
    const uint8_t keep = Obj(c.idx)->revision;
    // Just the revision byte is changed and the record keeps its present layout, so the true
    // revision must go back before anything else reads the object.
    Obj(c.idx)->revision = c.rev;
    EXPECT_EQ(StoredSize(c.idx), c.size) << c.idx << " " << int(c.rev);
    Obj(c.idx)->revision = keep;
  }
}

TEST_F(ArcTest, Arc2Revision1MovesDependencyAndUid) {
  // A revision 1 record is laid out by hand: five doubles fill bytes 0 to 39, the small fields sit
  // from 44 to 48, and the three identifier words run from 52 to the end at 64. The copies go
  // through memcpy because the buffer is plain bytes.
  uint8_t old[64] = {};
  const double r = 3.0;
  std::memcpy(old, &r, sizeof r);
  const int16_t dep = 17;
  std::memcpy(old + 44, &dep, 2);
  old[46] = 2;  // factor
  old[47] = 9;  // layer
  old[48] = 5;  // second byte
  const int32_t uid[3] = {11, 12, 13};
  std::memcpy(old + 52, uid, sizeof uid);
  const int idx = AddRevised(kCdArc2Class, 1, old, 64, CdArc2Revise);
  const JsCdArc2 a = *Rec<JsCdArc2>(idx);
  EXPECT_EQ(a.arc[0], 3.0);
  EXPECT_EQ(a.dep, 17);
  EXPECT_EQ(a.factor, 2);
  EXPECT_EQ(a.layer, 9);
  EXPECT_EQ(a.layer2, 5);
  EXPECT_EQ(a.uid.id0, 11);
  EXPECT_EQ(a.uid.seq, 13);
  // Fields the old record lacks get their empty values. The soft factor becomes 0 here, unlike the
  // 1 of a newly created arc.
  EXPECT_EQ(a.soft, -1);
  EXPECT_EQ(a.net, -1);
  EXPECT_EQ(a.softFactor, 0);
  EXPECT_EQ(Obj(idx)->size, 112);
}

TEST_F(ArcTest, Circle2UpgradesGiveUidAndNet) {
  uint8_t old0[40] = {};
  const int i0 = AddRevised(kCdCircle2Class, 0, old0, 40, CdCircle2Revise);
  // Revision 0 holds no identifier, so the upgrade must issue one, and its sequence starts at 1 or
  // above. Revision 1 holds one in its last twelve bytes, from 36 to 48, and that one must
  // survive.
  EXPECT_GE(Rec<JsCdCircle2>(i0)->uid.seq, 1);
  EXPECT_EQ(Rec<JsCdCircle2>(i0)->net, -1);
  uint8_t old1[48] = {};
  const int32_t uid[3] = {4, 5, 6};
  std::memcpy(old1 + 36, uid, sizeof uid);
  const int i1 = AddRevised(kCdCircle2Class, 1, old1, 48, CdCircle2Revise);
  EXPECT_EQ(Rec<JsCdCircle2>(i1)->uid.id0, 4);
  EXPECT_EQ(Rec<JsCdCircle2>(i1)->uid.seq, 6);
  EXPECT_EQ(Rec<JsCdCircle2>(i1)->net, -1);
}

TEST_F(ArcTest, CritPointsOfArcsAndCircles) {
  const int a2 = Arc2(2, 0, M_PI / 2, 1, 1);
  const int c2 = Circle2(1, 2, 3);
  const int c3 = Circle3(2);
  struct Case {
    int idx;
    int sel;
    int answer;
    double p[3];
  };
  // Selector 0 is the centre, 1 the start and 2 the end. A circle has no end, and its point 1 lies
  // at angle 0: centre (1, 2) with radius 3 gives (4, 2). A selector out of range comes back as -1
  // and leaves the point untouched, which the -9 values show.
  const Case cases[] = {{a2, 0, 0, {1, 1, 0}},     {a2, 1, 1, {3, 1, 0}}, {a2, 2, 2, {1, 3, 0}},
                        {a2, 3, -1, {-9, -9, -9}}, {c2, 0, 0, {1, 2, 0}}, {c2, 1, 1, {4, 2, 0}},
                        {c2, 2, -1, {-9, -9, -9}}, {c3, 1, 1, {3, 0, 0}}};
  for (const Case& c : cases) {
    int sel = c.sel;
    double p[3] = {-9, -9, -9};
    ASSERT_EQ(Send(c.idx, kOmMethodCritPnt, &sel, p), 0);
    EXPECT_EQ(sel, c.answer) << c.idx << " " << c.sel;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.p[k], 1e-12) << c.idx << " " << c.sel << " " << k;
  }
}

TEST_F(ArcTest, SnapNearTheChordMiddleAnswersTheCentre) {
  const int idx = Arc2(2, 0, M_PI / 2, 1, 1);
  struct Case {
    uint32_t method;
    int closest;  // the index the display answers among the offered points
    float number;
    double p[3];
  };
  // The index of the closest point is not the snap number, and its meaning depends on the method.
  // For the plain snap, index 1 is the start and index 3 leads to the centre, numbered 0. For the
  // end snap, indexes 0 and 1 are start and end, numbered 1 and 2.
  const Case cases[] = {{kOmMethodSnap, 3, 0, {1, 1, 0}},
                        {kOmMethodSnap, 1, 1, {3, 1, 0}},
                        {kOmMethodSnapEnd, 1, 2, {1, 3, 0}},
                        {kOmMethodSnapEnd, 0, 1, {3, 1, 0}}};
  for (const Case& c : cases) {
    DiTestAnswers()->closestPoint = c.closest;
    JsPickRec rec{};
    ASSERT_EQ(Send(idx, c.method, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.number) << c.method << " " << c.closest;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rec.pnt[k], c.p[k], 1e-12) << c.method << " " << c.closest;
  }
}

TEST_F(ArcTest, Arc3CircleTestAtTheFullTurn) {
  struct Case {
    double span;
    int answer;
  };
  // The tolerance lies between the two gaps: an arc short of the full turn by 0.0001 is still an
  // arc, one short by 0.00005 counts as a circle. Starting at 0.5 shows that the span decides, not
  // the angles themselves.
  for (const Case c : {Case{2 * M_PI - 0.0001, 0}, Case{2 * M_PI - 0.00005, 1}, Case{M_PI, 0}}) {
    const int idx = Arc3(1, 0.5, 0.5 + c.span);
    int32_t out = 0;
    ASSERT_EQ(Send(idx, kOmMethodIsCircle, nullptr, &out), 0);
    EXPECT_EQ(out, c.answer) << c.span;
  }
}

TEST_F(ArcTest, BoxesOfArcsAndCircles) {
  struct Case {
    int idx;
    double want[6];
  };
  // The box order is low and high for x, then y, then z. The half arc about (1, 2, 3) has both
  // ends at y = 2 but reaches y = 3 at its top, so a box of the end points alone would be too
  // small.
  const Case cases[] = {{Arc2(2, 0, M_PI / 2, 1, 1), {1, 3, 1, 3, 0, 0}},
                        {Circle2(1, 2, 3), {-2, 4, -1, 5, 0, 0}},
                        {Arc3(1, 0, M_PI), {0, 2, 2, 3, 3, 3}},
                        {Circle3(2), {-1, 3, -2, 2, 0, 0}}};
  for (const Case& c : cases) {
    double box[6];
    JkBndBoxInit(3, box);
    ASSERT_EQ(Send(c.idx, kOmMethodBox, box), 0);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(box[k], c.want[k], 1e-9) << c.idx << " " << k;
  }
}

TEST_F(ArcTest, Arc2SimilarityKeepsAnArcOtherTransformsMakeACurve) {
  const int idx = Arc2(2, 0, M_PI / 2, 1, 1);
  Rec<JsCdArc2>(idx)->layer = 7;
  Rec<JsCdArc2>(idx)->layer2 = 3;
  JsMat3 rot = JgIdentMat3;
  // The copy comes from the identity matrix, so its ident flag is cleared before the entries
  // change.
  rot.ident = 0;
  rot.m[0][0] = 0, rot.m[0][1] = -1, rot.m[1][0] = 1, rot.m[1][1] = 0;
  ASSERT_EQ(Send(idx, kOmMethodXform, &rot), 0);
  ASSERT_EQ(ClassOf(idx), kCdArc2Class);
  int sel = 0;
  double p[3];
  ASSERT_EQ(Send(idx, kOmMethodCritPnt, &sel, p), 0);
  // The quarter turn takes (x, y) to (-y, x), so the centre (1, 1) lands on (-1, 1) and the radius
  // stays 2.
  EXPECT_NEAR(p[0], -1.0, 1e-12);
  EXPECT_NEAR(p[1], 1.0, 1e-12);
  EXPECT_NEAR(Rec<JsCdArc2>(idx)->arc[0], 2.0, 1e-12);
  JsMat3 stretch = JgIdentMat3;
  stretch.ident = 0;
  // Doubling x alone makes the arc part of an ellipse, which an arc record cannot hold. The object
  // keeps its index but changes class, so the record must be fetched anew as a curve.
  stretch.m[0][0] = 2;
  ASSERT_EQ(Send(idx, kOmMethodXform, &stretch), 0);
  ASSERT_EQ(ClassOf(idx), kCdClsNurbCurve);
  const JsCdNcurv n = *Rec<JsCdNcurv>(idx);
  // Taking the weight off the stride leaves two coordinates per point: the curve stays 2D. Colour
  // and both layer bytes are carried over from the arc.
  EXPECT_EQ(n.stride - n.rational, 2);
  EXPECT_EQ(n.at.color, 4);
  EXPECT_EQ(n.layer, 7);
  EXPECT_EQ(n.layer2, 3);
}

TEST_F(ArcTest, Circle2ShearMakesACurveRotationKeepsTheCircle) {
  struct Case {
    double m00, m01, m10, m11;
    int cls;
  };
  // The first matrix is a quarter turn, taking the centre (1, 0) to (0, 1). The second adds half
  // of y to x, which bends the circle into an ellipse. Each round needs its own circle, since the
  // transform changes the object in place.
  for (const Case c : {Case{0, -1, 1, 0, kCdCircle2Class}, Case{1, 0.5, 0, 1, kCdClsNurbCurve}}) {
    const int idx = Circle2(1, 0, 2);
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][0] = c.m00, m.m[0][1] = c.m01, m.m[1][0] = c.m10, m.m[1][1] = c.m11;
    ASSERT_EQ(Send(idx, kOmMethodXform, &m), 0);
    EXPECT_EQ(ClassOf(idx), c.cls) << c.m01;
    if (c.cls == kCdCircle2Class) {
      EXPECT_NEAR(Rec<JsCdCircle2>(idx)->c[0], 0.0, 1e-12);
      EXPECT_NEAR(Rec<JsCdCircle2>(idx)->c[1], 1.0, 1e-12);
      EXPECT_NEAR(Rec<JsCdCircle2>(idx)->c[2], 2.0, 1e-12);
    }
  }
}

TEST_F(ArcTest, Arc3UniformScaleKeepsUnitAxes) {
  const int idx = Arc3(1, 0, M_PI / 2);
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  for (int k = 0; k < 3; ++k) m.m[k][k] = 3;
  ASSERT_EQ(Send(idx, kOmMethodXform, &m), 0);
  const JsCdArc3 r = *Rec<JsCdArc3>(idx);
  // The scale goes into the radius and the origin, not the axes: radius 1 becomes 3 and the origin
  // (1, 2, 3) becomes (3, 6, 9), while the frame's columns stay at length 1.
  EXPECT_NEAR(r.form.radius, 3.0, 1e-12);
  EXPECT_NEAR(r.form.m[0][0], 1.0, 1e-12);
  EXPECT_NEAR(r.form.m[0][3], 3.0, 1e-12);
  EXPECT_NEAR(r.form.m[2][3], 9.0, 1e-12);
  JsMat3 flat = JgIdentMat3;
  flat.ident = 0;
  flat.m[0][0] = 2;
  ASSERT_EQ(Send(idx, kOmMethodXform, &flat), 0);
  EXPECT_EQ(ClassOf(idx), kCdClsNurbCurve);
}

TEST_F(ArcTest, Circle3StretchByCodeAndFlags) {
  const int idx = Circle3(2);
  struct Case {
    int code;
    uint8_t flags[2];
    double centre[3];
  };
  // The cases run on one circle and build on each other, so their order matters. From (1, 0, 0),
  // flags {0, 1} move nothing and {1, 0} add d, giving (2, 1, 1). Code -10 then takes d as the new
  // centre itself, and under -11 the centre stays at (1, 1, 1) even with both flags set.
  const Case cases[] = {
      {0, {0, 1}, {1, 0, 0}}, {0, {1, 0}, {2, 1, 1}}, {-10, {0, 0}, {1, 1, 1}}, {-11, {1, 1}, {1, 1, 1}}};
  for (const Case& c : cases) {
    JsCdLineStrch q{};
    q.code = c.code;
    q.flags = c.flags;
    q.d[0] = q.d[1] = q.d[2] = 1;
    JsObjMsg m{};
    m.arg1 = reinterpret_cast<uintptr_t>(&q);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(CdCircle3Strch(&h, &m), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Rec<JsCdCircle3>(idx)->form.m[k][3], c.centre[k]) << c.code << " " << k;
  }
}

TEST_F(ArcTest, Arc3StretchMovesOneEndAndKeepsTheOther) {
  const int idx = Arc3(1, 0, M_PI / 2);  // centre (1, 2, 3): start (2, 2, 3), end (1, 3, 3)
  JsCdLineStrch q{};
  q.code = -12;
  q.d[0] = 0, q.d[1] = 2, q.d[2] = 3;  // the end to (0, 2, 3): a half turn about the start
  JsObjMsg m{};
  m.arg1 = reinterpret_cast<uintptr_t>(&q);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdArc3Strch(&h, &m), 0);
  double pts[9];
  // The nine numbers are centre, start and end in that order, so the comparison begins at the
  // fourth.
  ASSERT_EQ(CdCvtArc3(&Rec<JsCdArc3>(idx)->form, pts, pts + 3, pts + 6), 0);
  const double want[6] = {2, 2, 3, 0, 2, 3};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(pts[3 + k], want[k], 1e-9) << k;
  // The chord from the kept start to the new end is 2 long. With the quarter-turn sweep that asks
  // for a radius of 2 / (2 sin 45°), which is √2.
  EXPECT_NEAR(Rec<JsCdArc3>(idx)->form.radius, std::sqrt(2.0), 1e-9);
}

TEST_F(ArcTest, DrawnThroughTheirVertexBuffersOnceMade) {
  const int a2 = Arc2(2, 0, M_PI / 2, 1, 1);
  const int a3 = Arc3(1, 0, 1);
  const int c2 = Circle2(0, 0, 1);
  const int c3 = Circle3(1);
  const int hidden = Circle2(0, 0, 1);
  Rec<JsCdCircle2>(hidden)->at.last = 255;
  for (const int idx : {a2, a3, c2, c3, hidden}) {
    for (uint32_t m : {6u, 117u}) {
      JsObjMsg draw;
      JsObjMsgInit(&draw, m);
      ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &draw), 0) << idx;
    }
  }
  // A buffer is made once and drawn on every pass after that (these objects
  // have no names, so the arcs share one buffer and the circles another).
  EXPECT_EQ(GlRecCountOf("diVBOArc_Create"), 1);
  EXPECT_EQ(GlRecCountOf("diVBOCircle_Create"), 1);
  EXPECT_EQ(GlRecCountOf("diVBOArc_Draw"), 5);
  // Arcs drawn from a buffer must not also pass through the direct entry, or they would be drawn
  // twice.
  EXPECT_EQ(GlRecCountOf("entry.arc"), 0);
  // A soft arc lets its curve draw and shows itself dotted through the arc entry.
  const int soft = Arc2(2, 0, M_PI / 2, 1, 1, 1);
  JsObjMsg draw;
  JsObjMsgInit(&draw, 6);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, soft, &draw), 0);
  ASSERT_EQ(GlRecCountOf("entry.arc"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.arc", 0), &e), 0);
  EXPECT_EQ(e.ints[0], soft);
  // While the display hides 2D curves the 2D ones are not drawn.
  YeDispPubVars::get(nullptr)->hide2DCurves = 1;
  // The hidden circle's message still answers 0, as not drawing is no failure; the count taken
  // just before shows that no draw call was added.
  const int more = Circle2(5, 5, 1);
  const int drawn = GlRecCountOf("diVBOCircle_Draw");
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, more, &draw), 0);
  EXPECT_EQ(GlRecCountOf("diVBOCircle_Draw"), drawn);
  YeDispPubVars::get(nullptr)->hide2DCurves = 0;
}

TEST_F(ArcTest, PickedThroughTheArcAndCircleEntries) {
  const int a2 = Arc2(2, 0, M_PI / 2, 1, 1);
  const int c3 = Circle3(1);
  static uint8_t pickable[256] = {};
  // The third table is indexed by class number. While it is all zero the pick answers 0 and does
  // not even reach the arc entry.
  static uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = PickSeen;
  rec.ftrDepth = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  gPicks = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, a2, &m), 0);
  EXPECT_EQ(GlRecCountOf("entry.arc"), 0);
  pickable[kCdArc2Class] = pickable[kCdCircle3Class] = 1;
  struct Case {
    int idx;
    int want;
    const char* entry;
  };
  // The arc passes the callback's 7 on, while the circle answers 0 although its callback also ran
  // once.
  for (const Case c : {Case{a2, 7, "entry.arc"}, Case{c3, 0, "entry.circle"}}) {
    DiTestReset();
    // Mode and hit answer are set after DiTestReset in each round, so the reset cannot undo them.
    YeDispPubVars::get(nullptr)->pickMode = 8;
    DiTestAnswers()->pickHitCall = 1;
    gPicks = 0;
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, c.idx, &m), c.want) << c.idx;
    EXPECT_EQ(GlRecCountOf(c.entry), 1) << c.idx;
    EXPECT_EQ(gPicks, 1) << c.idx;
    EXPECT_EQ(rec.path.count, 0);
  }
}

TEST_F(ArcTest, ArcFormAndLengthAnswers) {
  const int a2 = Arc2(2, 0, M_PI / 2, 1, 1);
  JsCdArc3Form f{};
  ASSERT_EQ(Send(a2, 43, nullptr, &f), 0);
  // A 2D arc answers in the 3D form: its centre (1, 1) becomes the frame's origin and its normal
  // is the z axis. A circle answers as an arc from 0 to 2π.
  EXPECT_EQ(f.m[0][3], 1.0);
  EXPECT_EQ(f.m[1][3], 1.0);
  EXPECT_EQ(f.m[2][2], 1.0);
  EXPECT_EQ(f.radius, 2.0);
  EXPECT_NEAR(f.end, M_PI / 2, 1e-12);
  const int c3 = Circle3(2);
  ASSERT_EQ(Send(c3, 43, nullptr, &f), 0);
  EXPECT_EQ(f.start, 0.0);
  EXPECT_NEAR(f.end, 2 * M_PI, 1e-15);
  JsObjNumRec num{};
  ASSERT_EQ(Send(a2, kOmMethodNum, nullptr, &num), 0);
  // The number is the length, radius times span: 2 * π/2 = π for the arc and 2 * 2π = 4π for the
  // circle.
  EXPECT_NEAR(num.value, M_PI, 1e-12);
  EXPECT_EQ(num.kind, 2);
  ASSERT_EQ(Send(c3, kOmMethodNum, nullptr, &num), 0);
  EXPECT_NEAR(num.value, 4 * M_PI, 1e-12);
}

TEST_F(ArcTest, PointListsOfArcsAndCircles) {
  const int a2 = Arc2(2, 0, M_PI / 2, 1, 1);
  JsObjHandle h{a2, nullptr, 0};
  JsCdPntArr list{3, 0, nullptr};
  ASSERT_EQ(CdArc2InqPntList(&h, &list), 0);
  ASSERT_EQ(list.count, 3);
  // The list runs start, end, centre, unlike the selectors of the critical points, where the
  // centre comes first. The points are allocated by the call and freed by the caller.
  const double want[9] = {3, 1, 0, 1, 3, 0, 1, 1, 0};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(list.pts[k], want[k], 1e-12) << k;
  JkMemFree(&list.pts);
  JsObjHandle c{Circle2(1, 2, 3), nullptr, 0};
  JsCdPntArr two{2, 0, nullptr};
  ASSERT_EQ(CdCircle2InqPntList(&c, &two), 0);
  EXPECT_EQ(two.count, 1);
  EXPECT_EQ(two.pts[1], 2.0);
  JkMemFree(&two.pts);
  // The handle is of a 2D circle, so the 3D function refuses it.
  EXPECT_EQ(CdCircle3InqPntList(&c, &two), 1);
}

}  // namespace
