// Smart points and smart constraints: the frame, the parameter of each kind,
// the label copy and its test, the search during a regeneration, the counted
// records, failures that leave nothing behind.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "curve/CurveObjFixture.h"
#include "access/CdTarg.h"
#include "sketch/CdSmrtcns.h"
#include "sketch/CdSmrtpnt.h"
#include "sketch/CdSmrtRgnPnt.h"
#include "common/DbCallbacks.h"
#include "sketch/SketchHooks.h"
#include "common/DbMsg.h"
#include "feature/CdId.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The points and constraints made here keep their coordinates in a frame: stored = (world -
// origin) / scale. Most checks below either compute that by hand or ask for the world point back.
class SmrtTest : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdClass141Setup();
    CdClass142Setup();
    // The sheet is the target: its bin in the target's slot, so the fill's
    // activation and the project bin are the fixture's bin.
    anchor_ = Point(0, 0, 0).idx;
    doc->bins[kCdTargSlot] = bin;
    targ_ = JsTargObj{};
    targ_.cls = kCdClsSheet;
    targ_.handle = {anchor_, nullptr, 0};
    // With identity matrices the target adds no transform of its own, so the expected numbers
    // follow from the origin and scale alone.
    targ_.mat = JgIdentMat3;
    targ_.inv = JgIdentMat3;
    JgTargObj = &targ_;
    JgSmrtRegenBase = 0;
    JkDbSmrtRgnSrch = nullptr;
  }
  void TearDown() override {
    // JgTargObj points into this fixture, so it is cleared before the fixture goes away.
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    JgSmrtRegenBase = 0;
    JkDbSmrtRgnSrch = nullptr;
    CurveObjTest::TearDown();
  }
  // Gives the object an id of the kind (an attached class-73 object).
  void Id(int obj, int kind, int value) {
    JsOmAddHead head{};
    head.record = &value;
    head.reqIdx = -1;
    head.size = sizeof(value);
    // The class word carries the id kind beside the class, so one id class serves for both the
    // region and the model ids.
    head.classWord = OmClassWord(kCdClsIdSub, static_cast<uint8_t>(kind));
    int sub = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &sub), 0);
    JsObjHandle owner{obj, nullptr, 0};
    // Adding the object only puts it in the bin; this step attaches it to its owner.
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &sub), 0);
  }
  // A model entity with a label, and a drawing entity (a 2D point) that
  // shows it in region 3.
  int Drawn(std::vector<int> label) {
    // Kept in a member so that a test can change or remove the label later and thereby make the
    // constraint's copy of it out of date.
    model_ = Point(9, 9, 9).idx;
    JsObjHandle m{model_, nullptr, 0};
    EXPECT_EQ(OmLblSet(&m, label.data()), 0);
    const int ent = Point(1, 1, 1).idx;
    Id(ent, kCdIdKindRegion, 3);
    Id(ent, kCdIdKindModel, model_);
    return ent;
  }
  static JsSmrtcnsData Data(int kind, int entity, std::array<double, 3> p, std::array<double, 3> q = {},
                            std::array<double, 3> d = {}, double length = 0) {
    JsSmrtcnsData x{};
    x.kind = kind;
    // -2 and 77 are merely recognisable values: a round trip through the record has to bring them
    // back unchanged.
    x.subKind = -2;
    x.entity = entity;
    x.entity2 = 77;
    for (int k = 0; k < 3; ++k) {
      x.p[k] = p[k];
      x.q[k] = q[k];
      x.d[k] = d[k];
    }
    x.length = length;
    return x;
  }
  int Cns(const JsSmrtcnsData& d, const double origin[3], double scale, int base = 5) {
    int idx = -1;
    EXPECT_EQ(CdSmrtcnsCreate(&d, base, origin, scale, &idx), 0);
    return idx;
  }
  JsCdSmrtcns* C(int idx) {
    JsOmObj* o = Obj(idx);
    // Gives null for a missing object but does not check the class, so the index must be known to
    // name a constraint.
    return o ? static_cast<JsCdSmrtcns*>(o->record) : nullptr;
  }
  JsCdSmrtpnt* P(int idx) {
    JsOmObj* o = Obj(idx);
    return o ? static_cast<JsCdSmrtpnt*>(o->record) : nullptr;
  }
  int Objects() {
    int n = 0;
    // Covers indices 1 to 199 only, which the failure test below must stay within, since it leaves
    // objects behind in some rounds.
    for (int i = 1; i < 200; ++i) n += Head(i) != nullptr;
    return n;
  }
  JsTargObj targ_{};
  int anchor_ = -1;
  int model_ = -1;
};

const double kZero[3] = {0, 0, 0};

TEST_F(SmrtTest, APointWithoutConstraintsGivesItsWorldPoint) {
  JsSmrtpntData in{};
  in.p[0] = 5, in.p[1] = 6, in.p[2] = 7;
  const double origin[3] = {1, 2, 3};
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, origin, 2.0, 4, anchor_, &idx), 0);
  // Each coordinate is taken into the frame: (5 - 1) / 2, (6 - 2) / 2 and (7 - 3) / 2 all give 2.
  EXPECT_EQ(P(idx)->p[0], 2.0);
  EXPECT_EQ(P(idx)->p[1], 2.0);
  EXPECT_EQ(P(idx)->p[2], 2.0);
  EXPECT_EQ(P(idx)->cns[0], -1);
  EXPECT_EQ(P(idx)->cns[1], -1);
  JsObjHandle h{idx, nullptr, 0};
  JsSmrtpntData out{};
  // A stale count must be overwritten, as this point has no constraints.
  out.count = 9;
  double frame[3] = {};
  // The third argument asks for world coordinates in out, while frame receives the stored frame
  // point whatever the world point is.
  ASSERT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, frame, &out), 0);
  EXPECT_EQ(out.count, 0);
  EXPECT_EQ(out.p[0], 5.0);
  EXPECT_EQ(out.p[1], 6.0);
  EXPECT_EQ(out.p[2], 7.0);
  EXPECT_EQ(frame[0], 2.0);
  int ref = 0;
  ASSERT_EQ(CdSmrtpntGetVlidRefSmtObj(&h, &ref), 0);
  EXPECT_EQ(ref, anchor_);
}

TEST_F(SmrtTest, SetXyzTakesWorldOrFramePoints) {
  JsSmrtpntData in{};
  const double origin[3] = {1, 2, 3};
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, origin, 2.0, 4, anchor_, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  const double xyz[3] = {5, 10, 3};
  // With 1 the input is a world point and is converted: (5 - 1) / 2 = 2, (10 - 2) / 2 = 4, (3 - 3)
  // / 2 = 0. With 0, below, it is stored as it stands.
  ASSERT_EQ(CdSmrtpntSetXyz(&h, 1, xyz), 0);
  EXPECT_EQ(P(idx)->p[0], 2.0);
  EXPECT_EQ(P(idx)->p[1], 4.0);
  EXPECT_EQ(P(idx)->p[2], 0.0);
  ASSERT_EQ(CdSmrtpntSetXyz(&h, 0, xyz), 0);
  EXPECT_EQ(P(idx)->p[0], 5.0);
  EXPECT_EQ(P(idx)->p[1], 10.0);
  // A new frame keeps the frame point: the world point moves with it.
  const double o2[3] = {0, 0, 1};
  ASSERT_EQ(CdSmrtpntSetFrame(&h, o2, 3.0), 0);
  JsSmrtpntData out{};
  ASSERT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, nullptr, &out), 0);
  // The stored (5, 10, 3) times the new scale 3 plus the new origin (0, 0, 1) gives (15, 30, 10).
  EXPECT_EQ(out.p[0], 15.0);
  EXPECT_EQ(out.p[1], 30.0);
  EXPECT_EQ(out.p[2], 10.0);
}

TEST_F(SmrtTest, AZeroScaleCountsAsOne) {
  JsSmrtpntData in{};
  in.p[0] = 4;
  const double origin[3] = {1, 0, 0};
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, origin, 0.0, 4, anchor_, &idx), 0);
  // The scale divides, so 0 is replaced by 1: (4 - 1) / 1 = 3 going in, and 3 * 1 + 1 = 4 coming
  // back out.
  EXPECT_EQ(P(idx)->p[0], 3.0);
  JsObjHandle h{idx, nullptr, 0};
  JsSmrtpntData out{};
  ASSERT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, nullptr, &out), 0);
  EXPECT_EQ(out.p[0], 4.0);
  const JsSmrtcnsData d = Data(kCdSmrtKindDist6, 0, {0, 0, 0}, {3, 0, 0}, {1, 0, 0});
  const int c = Cns(d, kZero, 0.0);
  EXPECT_EQ(C(c)->param, 3.0);
}

TEST_F(SmrtTest, AnAngleAndRadiusConstraintGivesQInFrameAndWorldUnits) {
  const double origin[3] = {1, 1, 0};
  // P (3, 5, 0) in the world is (1, 2, 0) in the frame; Q straight along x.
  const JsSmrtcnsData d = Data(kCdSmrtKindAngRad, 0, {3, 5, 0}, {13, 5, 0}, {}, 10.0);
  const int c = Cns(d, origin, 2.0);
  // Only the angle from P to Q is kept as the parameter. Q itself is rebuilt from it and the
  // length each time the data is read.
  EXPECT_EQ(C(c)->param, 0.0);
  JsObjHandle h{c, nullptr, 0};
  JsSmrtcnsData out{};
  ASSERT_EQ(CdSmrtcnsGetData(&h, 0, 0, origin, 2.0, nullptr, nullptr, 0, nullptr, &out), 0);
  EXPECT_EQ(out.kind, kCdSmrtKindAngRad);
  EXPECT_EQ(out.subKind, -2);
  EXPECT_EQ(out.entity2, 77);
  EXPECT_EQ(out.p[0], 1.0);
  EXPECT_EQ(out.p[1], 2.0);
  // The length 10 is 5 in frame units, so at angle 0 Q lies at 1 + 5 = 6; in the world that is 6 *
  // 2 + 1 = 13.
  EXPECT_EQ(out.q[0], 6.0);
  EXPECT_EQ(out.q[1], 2.0);
  EXPECT_EQ(out.q[2], 0.0);
  ASSERT_EQ(CdSmrtcnsGetData(&h, 0, 1, origin, 2.0, nullptr, nullptr, 0, nullptr, &out), 0);
  EXPECT_EQ(out.p[0], 3.0);
  EXPECT_EQ(out.p[1], 5.0);
  EXPECT_EQ(out.q[0], 13.0);
  EXPECT_EQ(out.q[1], 5.0);
  EXPECT_EQ(out.length, 10.0);
}

TEST_F(SmrtTest, ADistanceConstraintKeepsTheFrameDistance) {
  const double origin[3] = {1, 0, 0};
  for (int kind : {kCdSmrtKindDist6, kCdSmrtKindDist7, kCdSmrtKindDist8, kCdSmrtKindDist11}) {
    const JsSmrtcnsData d = Data(kind, 0, {1, 0, 0}, {5, 3, 0}, {1, 0, 0});
    const int c = Cns(d, origin, 2.0);
    // The parameter is the part of Q - P along d, in frame units: (4, 3, 0) along x is 4, and 4 /
    // 2 = 2. The straight distance 5 would have given 2.5.
    EXPECT_EQ(C(c)->param, 2.0) << kind;
    JsObjHandle h{c, nullptr, 0};
    JsSmrtcnsData out{};
    ASSERT_EQ(CdSmrtcnsGetData(&h, 0, 1, origin, 2.0, nullptr, nullptr, 0, nullptr, &out), 0);
    EXPECT_EQ(out.q[0], 5.0) << kind;
    // The sideways part of Q is not stored, so the rebuilt Q lies on the line through P along d,
    // at y = 0.
    EXPECT_EQ(out.q[1], 0.0) << kind;
  }
}

TEST_F(SmrtTest, APointOnACurveTakesItsFraction) {
  const double circle[3] = {0, 0, 2};
  int cir = -1;
  ASSERT_EQ(CdCircle2Create(circle, nullptr, &cir), 0);
  // An arc from 3pi/2 round to pi/2: the point at -pi/4 is a quarter along.
  const double arc[5] = {1, 1.5 * kPi, 0.5 * kPi, 0, 0};
  int a = -1;
  ASSERT_EQ(CdArc2Create(arc, nullptr, 0, -1, nullptr, &a), 0);
  const double half[5] = {1, 0, kPi, 0, 0};
  int a2 = -1;
  ASSERT_EQ(CdArc2Create(half, nullptr, 0, -1, nullptr, &a2), 0);
  const double line[6] = {0, 0, 0, 10, 0, 0};
  int ln = -1;
  ASSERT_EQ(CdLine3Create(line, nullptr, &ln), 0);
  struct Case {
    int entity;
    double x, y;
    double param;
  };
  const double r = std::sqrt(0.5);
  // The circle point (0, 2) is at 90 of 360 degrees, so 0.25. On the arc across angle 0 the point
  // is at 7pi/4, a quarter of pi past the start. The half circle's top is at 0.5. The point (4, 3)
  // lies off the line and is projected to x = 4 of 10, so 0.4.
  for (const Case& k : {Case{cir, 0, 2, 0.25}, Case{a, r, -r, 0.25}, Case{a2, 0, 1, 0.5}, Case{ln, 4, 3, 0.4}}) {
    const JsSmrtcnsData d = Data(kCdSmrtKindOnCurve, k.entity, {k.x, k.y, 0});
    const int c = Cns(d, kZero, 1.0);
    EXPECT_NEAR(C(c)->param, k.param, 1e-9) << k.entity;
  }
}

TEST_F(SmrtTest, WithoutATargetTheFillKeepsNoParameterAndNoLabel) {
  const int ent = Drawn({-46, 8, 0});
  JgTargObj = nullptr;
  const JsSmrtcnsData d = Data(kCdSmrtKindAngRad, ent, {0, 0, 0}, {0, 1, 0});
  const int c = Cns(d, kZero, 1.0);
  // With a target this Q, straight up from P, would give the angle pi/2, so the 0 shows that the
  // parameter was not worked out. The create still succeeds.
  EXPECT_EQ(C(c)->param, 0.0);
  EXPECT_EQ(C(c)->lblObj, 0);
  EXPECT_EQ(C(c)->region, 0);
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(SmrtTest, TheLabelCopyTellsWhetherTheEntityIsTheSame) {
  const int ent = Drawn({-46, 8, 0});
  const JsSmrtcnsData d = Data(3, ent, {0, 0, 0});
  const int c = Cns(d, kZero, 1.0);
  EXPECT_EQ(C(c)->region, 3);
  ASSERT_GE(C(c)->lblObj, 1);
  EXPECT_EQ(ClassOf(C(c)->lblObj), kOmClassInteger);
  JsObjHandle h{c, nullptr, 0};
  int same = -1;
  int* label = nullptr;
  // Compares the constraint's stored label copy with the label the model entity has now. The label
  // handed out is memory for the caller to free.
  ASSERT_EQ(CdSmrtcnsGetLbl(&h, &same, &label), 0);
  EXPECT_EQ(same, 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label[0], -46);
  EXPECT_EQ(label[1], 8);
  EXPECT_EQ(label[2], 0);
  JkMemFree(reinterpret_cast<void**>(&label));
  int base = 0, lbl = 0;
  JsSmrtcnsData out{};
  ASSERT_EQ(CdSmrtcnsGetData(&h, 1, 0, kZero, 1.0, &base, &same, 0, &lbl, &out), 0);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(base, 5);
  EXPECT_EQ(lbl, C(c)->lblObj);
  EXPECT_EQ(out.entity, ent);
  // The model entity's label changes: no longer the same.
  const int moved[] = {-46, 9, 0};
  JsObjHandle m{model_, nullptr, 0};
  ASSERT_EQ(OmLblSet(&m, moved), 0);
  ASSERT_EQ(CdSmrtcnsGetLbl(&h, &same, &label), 0);
  EXPECT_EQ(same, 0);
  // The label given out is the constraint's own copy, with the old 8, not the model entity's
  // present 9.
  EXPECT_EQ(label[1], 8);
  JkMemFree(reinterpret_cast<void**>(&label));
  // A model entity without a label: 1, nothing handed out.
  ASSERT_EQ(OmLblSet(&m, nullptr), 0);
  // Any non-null pointer will do: the failing call has to replace it with null, so that the caller
  // does not free or read a stale one.
  label = reinterpret_cast<int*>(&same);
  EXPECT_EQ(CdSmrtcnsGetLbl(&h, &same, &label), 1);
  EXPECT_EQ(label, nullptr);
  EXPECT_EQ(same, 0);
}

TEST_F(SmrtTest, ARefillMakesTheNewLabelCopyBeforeTheOldGoes) {
  const int ent = Drawn({-46, 8, 0});
  const JsSmrtcnsData d = Data(3, ent, {0, 0, 0});
  const int c = Cns(d, kZero, 1.0);
  const int first = C(c)->lblObj;
  const int moved[] = {-46, 9, 0};
  JsObjHandle m{model_, nullptr, 0};
  ASSERT_EQ(OmLblSet(&m, moved), 0);
  JsObjHandle h{c, nullptr, 0};
  bool failed = false;
  // Each round lets a different allocation of the update fail. Whatever happens, lblObj must name
  // a live integer object, which holds only if the old copy is deleted after the new one is in
  // place.
  for (long n = 1; n < 80; ++n) {
    const int before = C(c)->lblObj;
    JkMemTestFailAt(n);
    const int st = CdSmrtcnsUpdate(&h, &d, 6, kZero, 1.0);
    JkMemTestFailAt(0);
    const int now = C(c)->lblObj;
    ASSERT_EQ(ClassOf(now), kOmClassInteger) << n;  // never a deleted object
    // An update can also answer 0 and still keep the old label copy, when just the new copy could
    // not be made. That counts as a failed round, and the next n is tried.
    if (st != 0 || now == before) {
      failed = true;
      continue;
    }
    EXPECT_EQ(Head(first), nullptr) << n;
    EXPECT_EQ(C(c)->base, 6);
    int same = 0;
    ASSERT_EQ(CdSmrtcnsEnt(&h, &same, nullptr), 0);
    EXPECT_EQ(same, 1);
    break;
  }
  EXPECT_TRUE(failed);
}

int gFound = -1;
// Stands in for the search service. It recognises only the label with 8 in second place and region
// 3, which is what the constraint stored, not what the model entity carries after its label was
// changed to 9. It answers 0 when found and 1 otherwise.
int FoundAgain(const int* label, int region, int* entity) {
  *entity = (label && label[1] == 8 && region == 3) ? gFound : -1;
  return *entity > 0 ? 0 : 1;
}

TEST_F(SmrtTest, ARegenerationSearchesTheEntityAgainByItsLabel) {
  const int ent = Drawn({-46, 8, 0});
  const int c = Cns(Data(3, ent, {0, 0, 0}), kZero, 1.0, 5);
  const int moved[] = {-46, 9, 0};
  JsObjHandle m{model_, nullptr, 0};
  ASSERT_EQ(OmLblSet(&m, moved), 0);
  gFound = Point(4, 4, 4).idx;
  JsObjHandle h{c, nullptr, 0};
  struct Case {
    int regen;
    bool hook;
    int entity;
    bool noService;
  };
  // The constraint was made with base 5. With a regeneration base of 0 or 4 the old entity stays;
  // with 5 the search runs and its result replaces it. With 5 but no hook the entity is lost (-1)
  // and the missing service is logged, yet the call still answers 0.
  for (const Case& k :
       {Case{0, true, ent, false}, Case{4, true, ent, false}, Case{5, true, gFound, false}, Case{5, false, -1, true}}) {
    JgSmrtRegenBase = k.regen;
    JkDbSmrtRgnSrch = k.hook ? FoundAgain : nullptr;
    JkErrTestClear();
    int same = -1, out = 0;
    EXPECT_EQ(CdSmrtcnsEnt(&h, &same, &out), 0);
    EXPECT_EQ(out, k.entity) << k.regen << k.hook;
    // The label test stays negative in all four cases, even when the search found a new entity.
    EXPECT_EQ(same, 0);
    EXPECT_EQ(Logged(kDbErrNoService), k.noService);
  }
}

TEST_F(SmrtTest, AnInactiveEntityIsNoLongerNamed) {
  const int ent = Drawn({-46, 8, 0});
  const int c = Cns(Data(3, ent, {0, 0, 0}), kZero, 1.0);
  Head(ent)->flags |= 0x10;  // the manager's inactive bit
  JsObjHandle h{c, nullptr, 0};
  int same = -1, out = 0;
  EXPECT_EQ(CdSmrtcnsEnt(&h, &same, &out), 0);
  // Losing the entity is a regular answer, not an error: the status is 0 and the index is -1.
  EXPECT_EQ(out, -1);
  EXPECT_EQ(same, 0);
}

TEST_F(SmrtTest, AnUncountedFirstConstraintLeavesItsRecordToTheSecond) {
  const int ent = Drawn({-46, 8, 0});
  JsSmrtpntData in{};
  in.count = 2;
  in.cns[0] = Data(kCdSmrtKindDist6, ent, {0, 0, 0}, {2, 0, 0}, {1, 0, 0});
  in.cns[1] = Data(kCdSmrtKindAngRad, 0, {0, 0, 0}, {0, 1, 0}, {}, 4.0);
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, kZero, 1.0, 5, anchor_, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  JsSmrtpntData out{};
  ASSERT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, nullptr, &out), 0);
  EXPECT_EQ(out.count, 2);
  EXPECT_EQ(out.cns[0].kind, kCdSmrtKindDist6);
  EXPECT_EQ(out.cns[1].kind, kCdSmrtKindAngRad);
  // The first keeps its label copy but names no entity any more.
  JsObjHandle c0{P(idx)->cns[0], nullptr, 0};
  JsSmrtcnsData gone = in.cns[0];
  // A constraint that has a label copy but no entity is not counted. The second one never had an
  // entity or a label copy, and it does count.
  gone.entity = 0;
  ASSERT_EQ(CdSmrtcnsUpdate(&c0, &gone, 5, kZero, 1.0), 0);
  ASSERT_GE(C(c0.idx)->lblObj, 1);
  ASSERT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, nullptr, &out), 0);
  EXPECT_EQ(out.count, 1);
  // The records are packed: the second constraint moves to cns[0] once the first is left out, so a
  // position in out.cns need not match the one in the point's record. Its Q is P plus the length 4
  // at angle pi/2.
  EXPECT_EQ(out.cns[0].kind, kCdSmrtKindAngRad);
  EXPECT_EQ(out.cns[0].q[1], 4.0);
}

TEST_F(SmrtTest, AFailedCreateLeavesNothingBehind) {
  const int ent = Drawn({-46, 8, 0});
  JsSmrtpntData in{};
  in.count = 2;
  in.cns[0] = Data(3, ent, {0, 0, 0});
  in.cns[1] = Data(3, ent, {1, 0, 0});
  bool failed = false, whole = false;
  for (long n = 1; n < 160 && !whole; ++n) {
    // Counted anew in each round, because a point that was created without all its label copies
    // succeeds and stays in the bin.
    const int before = Objects();
    // The 7 shows that a failed create sets the index to -1 itself.
    int idx = 7;
    JkMemTestFailAt(n);
    const int st = CdSmrtpntCreate(&in, kZero, 1.0, 5, anchor_, &idx);
    JkMemTestFailAt(0);
    if (st == 0) {
      // A label copy that could not be made is no failure of the point.
      ASSERT_NE(P(idx), nullptr) << n;
      whole = Objects() == before + 5;  // the point, two constraints, two label copies
      continue;
    }
    failed = true;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Objects(), before) << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_TRUE(whole);
}

TEST_F(SmrtTest, AnotherClassIsRefusedAndLeftAsItWas) {
  const int pt = Point(1, 2, 3).idx;
  JsObjHandle h{pt, nullptr, 0};
  JsSmrtpntData out{};
  out.count = 4;
  EXPECT_EQ(CdSmrtpntGetSmtPt(&h, 0, 1, nullptr, &out), 1);
  // The refused call still clears the count, so a caller that ignores the status finds no
  // constraints.
  EXPECT_EQ(out.count, 0);
  const double xyz[3] = {7, 7, 7};
  EXPECT_EQ(CdSmrtpntSetXyz(&h, 0, xyz), 1);
  EXPECT_EQ(CdSmrtpntSetFrame(&h, xyz, 2.0), 1);
  EXPECT_EQ(P3(h)->p[0], 1.0);
  int ref = 5;
  EXPECT_EQ(CdSmrtpntGetVlidRefSmtObj(&h, &ref), 1);
  EXPECT_EQ(ref, -1);
  // None of these start at the values expected below, so the test sees that the refused call sets
  // them all: -1 for the two indices and 0 for same.
  int base = 0, lbl = 0, same = 3;
  EXPECT_EQ(CdSmrtcnsGetData(&h, 0, 0, kZero, 1.0, &base, &same, 0, &lbl, nullptr), 1);
  EXPECT_EQ(base, -1);
  EXPECT_EQ(lbl, -1);
  EXPECT_EQ(same, 0);
  const JsSmrtcnsData d = Data(3, 0, {0, 0, 0});
  EXPECT_EQ(CdSmrtcnsUpdate(&h, &d, 1, kZero, 1.0), 1);
  EXPECT_EQ(CdSmrtcnsEnt(&h, &same, nullptr), 1);
}

TEST_F(SmrtTest, TheClassesAnswerTheirSizeAndName) {
  JsSmrtpntData in{};
  in.count = 1;
  in.cns[0] = Data(3, 0, {0, 0, 0});
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, kZero, 1.0, 5, anchor_, &idx), 0);
  // The stored record sizes of the two classes; a changed field in either one shows here.
  EXPECT_EQ(StoredSize(idx), 80);
  EXPECT_EQ(StoredSize(P(idx)->cns[0]), 120);
  for (const auto& [obj, msg] : {std::pair{idx, 643}, std::pair{P(idx)->cns[0], 636}}) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodClassName);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), msg));
  }
}

}  // namespace

namespace {

// A copy of a smart point takes its constraints and their label copies with
// it, each index naming the copy's own objects.
TEST_F(SmrtTest, ACopiedPointNamesItsCopiedConstraints) {
  const int ent = Drawn({-46, 8, 0});
  JsSmrtpntData in{};
  in.count = 1;
  in.cns[0] = Data(3, ent, {0, 0, 0});
  int idx = -1;
  ASSERT_EQ(CdSmrtpntCreate(&in, kZero, 1.0, 5, anchor_, &idx), 0);
  ASSERT_EQ(OmBinSetTarget("copy", 2, 0), 0);
  JsObjBin* copy = doc->bins[2];
  doc->activeBin = bin;
  doc->activeSlot = 0;
  int out = -1;
  // Copies from slot 0 to slot 2. The point's constraint and the label copy of that constraint
  // must come along, and their indices must be rewritten for the new bin.
  ASSERT_EQ(OmCopyData(0, idx, 2, &out), 0);
  // The lookup helpers read the active bin, so the copy's bin has to be active while its objects
  // are checked.
  doc->activeBin = copy;
  const JsCdSmrtpnt* p = P(out);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ClassOf(out), kCdSmrtpntClass);
  // The unused second slot stays -1; it must not be treated as an index to rewrite.
  EXPECT_EQ(p->cns[1], -1);
  ASSERT_GE(p->cns[0], 1);
  EXPECT_EQ(ClassOf(p->cns[0]), kCdSmrtcnsClass);
  const int lbl = C(p->cns[0])->lblObj;
  ASSERT_GE(lbl, 1);
  EXPECT_EQ(ClassOf(lbl), kOmClassInteger);
  EXPECT_EQ(static_cast<const int*>(Obj(lbl)->record)[1], 8);
  doc->activeBin = bin;
  // Taken out of the document before it is closed, so that no slot keeps pointing at a closed bin.
  doc->bins[2] = nullptr;
  OmBinClose(&copy);
}

// The smart-point record by kind: the base point, a length along the
// direction, an angle and radius, or unchanged; nothing without an object
// or outside the kinds.
TEST(SmrtRgnSmtPnt, EachKindGivesItsPoint) {
  struct Case {
    int obj, kind;
    double x, y, z;
  };
  // Kinds 1, 5 and 14 copy the base with its z of 4. Kinds 6, 7, 8 and 11 give base + t * d = (1 +
  // 2, 1 + 1.5) and keep z = 9. Kind 12 goes the radius 2 from the base at angle pi/2, to (1, 3).
  // The rest keep (7, 8, 9).
  const Case cases[] = {
      {1, 1, 1.0, 1.0, 4.0}, {1, 5, 1.0, 1.0, 4.0},  {1, 14, 1.0, 1.0, 4.0}, {1, 6, 3.0, 2.5, 9.0},
      {1, 7, 3.0, 2.5, 9.0}, {1, 8, 3.0, 2.5, 9.0},  {1, 11, 3.0, 2.5, 9.0}, {1, 12, 1.0, 3.0, 9.0},
      {1, 9, 7.0, 8.0, 9.0}, {1, 10, 7.0, 8.0, 9.0}, {1, 13, 7.0, 8.0, 9.0}, {0, 1, 7.0, 8.0, 9.0},
      {1, 0, 7.0, 8.0, 9.0}, {1, 15, 7.0, 8.0, 9.0},
  };
  for (const Case& c : cases) {
    JsSmartPoint sp{};
    sp.p[0] = 7.0, sp.p[1] = 8.0, sp.p[2] = 9.0;
    sp.obj = c.obj;
    sp.kind = c.kind;
    sp.base[0] = 1.0, sp.base[1] = 1.0, sp.base[2] = 4.0;
    sp.radius = 2.0;
    sp.d[0] = 1.0, sp.d[1] = 0.75;
    // The same field is read as an angle for kind 12 and as a length along d for the distance
    // kinds.
    sp.t = c.kind == 12 ? kPi / 2 : 2.0;
    EXPECT_EQ(CdSmrtRgnSmtPnt(&sp), 0);
    EXPECT_NEAR(sp.p[0], c.x, 1e-12) << c.kind << " " << c.obj;
    EXPECT_NEAR(sp.p[1], c.y, 1e-12) << c.kind << " " << c.obj;
    EXPECT_EQ(sp.p[2], c.z) << c.kind << " " << c.obj;
  }
  EXPECT_EQ(CdSmrtRgnSmtPnt(nullptr), 0);
}

// A smart point regenerated (message 39) takes the place its first
// constraint gives in frame units; a lost entity leaves it where it is.
TEST_F(SmrtTest, ARegeneratedPointFollowsItsFirstConstraint) {
  const double origin[3] = {1, 1, 0};
  const int ent = Point(2, 2, 0).idx;
  // The second round has no entity at all, which stands for a lost one.
  for (int entity : {ent, 0}) {
    JsSmrtpntData data{};
    data.p[0] = 0.0, data.p[1] = 0.0, data.p[2] = 4.0;
    data.count = 1;
    // P (3, 5, 0) is (1, 2, 0) in the frame; Q along y: the angle pi/2; a
    // length of 10 is 5 in the frame.
    data.cns[0] = Data(kCdSmrtKindAngRad, entity, {3, 5, 0}, {3, 15, 0}, {}, 10.0);
    int pnt = -1;
    ASSERT_EQ(CdSmrtpntCreate(&data, origin, 2.0, 5, -1, &pnt), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodRegen);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, pnt, &m), 0);
    if (entity > 0) {
      EXPECT_NEAR(P(pnt)->p[0], 1.0, 1e-12);
      // Q in the frame is P (1, 2) plus 5 along y, so the point moves to (1, 7).
      EXPECT_NEAR(P(pnt)->p[1], 7.0, 1e-12);
    } else {
      // Where the create put it: (0 - 1) / 2 = -0.5 in x and y.
      EXPECT_EQ(P(pnt)->p[0], -0.5);
      EXPECT_EQ(P(pnt)->p[1], -0.5);
    }
    // z keeps its created value (4 - 0) / 2 = 2 in both rounds, although Q has z = 0: the
    // regeneration moves the point in x and y only.
    EXPECT_EQ(P(pnt)->p[2], 2.0);
  }
}

}  // namespace
