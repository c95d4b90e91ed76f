// The 3D point object (class 78): creation and what a failed one leaves, the
// readers and writers, the stored form and its upgrades, and its messages.
#include <cstring>
#include <string>
#include <vector>

#include "CurveObjFixture.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/JsObjGenAt.h"
#include "classes/CdCvEval.h"
#include "classes/CdPnt3.h"
#include "classes/CdPnt3Eval.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdIo.h"
#include "display/CdDispAttr.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmArray.h"
#include "om/OmEncode.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"

namespace {

using R = JsCdPnt3Rec;

class Pnt3Test : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdPnt3ClassSetup();
    // The path class is needed too, because setting a path on a point makes a pick-path object in
    // the bin.
    CdPpathClassSetup();
  }
  static JsCdPnt3 Data(int type) {
    JsCdPnt3 d{};
    // The fields get values that mostly differ, so a field copied to the wrong place shows up in
    // the tests that read the record back.
    for (int k = 0; k < 3; ++k) {
      d.p[k] = 1.0 + k;
      d.dir[k] = 10.0 + k;
      d.par[k] = 0.5f + static_cast<float>(k);
    }
    d.type = type;
    d.marker = 3;
    d.subKind = 4;
    d.flags = kCdPnt3FlagInst | kCdPnt3FlagHiEnt;
    d.external = 1;
    d.inpOpt = 6;
    d.corner = 1;
    d.appFlag = 8;
    d.pickKind = 12;
    d.item = 300;
    d.pick1 = 21;
    d.pick2 = 22;
    return d;
  }
  // The data comes in by value, since CdPnt3Create takes a pointer that is not const. A caller can
  // go on changing its own copy for the next case.
  JsObjHandle Make(JsCdPnt3 d, const char* name = nullptr) {
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&d, name, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  // The record is looked up again on each call, so a read after an edit sees the record as it then
  // is.
  R* P(JsObjHandle h) { return Rec<R>(h.idx); }
  int Live() {
    int n = 0;
    // Indices 1 to 127 are counted, which is enough for the few objects of a test; one with a
    // higher index would be missed. Tests compare two counts to find objects left behind or
    // deleted.
    for (int i = 1; i < 128; ++i) n += Head(i) != nullptr ? 1 : 0;
    return n;
  }
  // The count rises when an object is touched. An unchanged count shows that a call wrote nothing
  // or stored its value without a touch.
  int Mods(JsObjHandle h) { return Head(h.idx)->modCount; }
  int Var(JsObjHandle h, int code, void* value) {
    // The handler may overwrite the code word, so it gets a copy. A positive code writes the
    // variable and its negative reads it. What the handler puts into the code is lost here; a test
    // that needs it sends the message itself.
    int c = code;
    return Send(h.idx, kOmMethodVar, &c, value);
  }
  // A line curve object from (0,0,0) to (10,0,0).
  int LineCurve() {
    JsNurbCurv* c = nullptr;
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    EXPECT_EQ(MakeLine(a, b, 3, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    // The curve is freed as soon as the object exists, and the object is still evaluated later, so
    // it does not depend on c. On this line of length 10 the parameter is x / 10.
    JkCrvFree(&c);
    return idx;
  }
};

TEST_F(Pnt3Test, StoredSizeByRevision) {
  const int sizes[9] = {80, 96, 96, 104, 112, 120, 136, 152, 160};
  for (int rev = 0; rev < 9; ++rev) {
    uint8_t rec[160] = {};
    JsOmAddHead head = TestAddHead(rec, sizes[rev], OmClassWord(78, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    EXPECT_EQ(StoredSize(idx), sizes[rev]) << rev;
  }
}

TEST_F(Pnt3Test, CreateFillsTheRecordFromTheData) {
  JsCdPnt3 d = Data(kCdPnt3CrvPar);
  // An index of 0 or below names nothing and is stored as -1. Positive ones, such as 9 and 12
  // further down, are stored as given.
  d.owner = 0;
  d.ppath = -4;
  JsObjHandle h = Make(d);
  const R& r = *P(h);
  EXPECT_EQ(r.p[2], 3.0);
  EXPECT_EQ(r.dir[1], 11.0);
  EXPECT_EQ(r.par[2], 2.5f);
  EXPECT_EQ(r.owner, -1);
  EXPECT_EQ(r.ppath, -1);
  EXPECT_EQ(r.view, -1);
  EXPECT_EQ(r.type, kCdPnt3CrvPar);
  EXPECT_EQ(r.marker, 3);
  EXPECT_EQ(r.subKind, 4);
  EXPECT_EQ(r.flags, kCdPnt3FlagInst | kCdPnt3FlagHiEnt);
  EXPECT_EQ(r.external, 1);
  EXPECT_EQ(r.inpOpt, 6);
  EXPECT_EQ(r.corner, 1);
  EXPECT_EQ(r.appFlag, 8);
  EXPECT_EQ(r.pickKind, 12);
  EXPECT_EQ(r.item, 300);
  EXPECT_EQ(r.pick1, 21);
  EXPECT_EQ(r.pick2, 22);
  EXPECT_EQ(r.version, JgCadVersion);
  // The reference-point look (2, 6, 1, 0 until the settings change it)
  // with line type 7.
  EXPECT_EQ(r.at.color, 2);
  EXPECT_EQ(r.at.lineType, 7);
  EXPECT_EQ(r.at.width, 1);
  EXPECT_EQ(r.at.last, 0);
  // The line type 7 is set in the record alone; the shared settings still hold 6.
  EXPECT_EQ(JgCdRefPntAt.lineType, 6);
  d.owner = 9;
  d.ppath = 12;
  JsObjHandle h2 = Make(d);
  EXPECT_EQ(P(h2)->owner, 9);
  EXPECT_EQ(P(h2)->ppath, 12);
}

TEST_F(Pnt3Test, ATypeThirteenPointKeepsTheUidOfItsObject) {
  JsObjHandle target = Make(Data(kCdPnt3Free));
  JsUid source{5, 6, 7};
  // The message gives the target its uid from this source, and the point then stores that uid in
  // place of the index. The reference therefore does not rest on the target's index, and the owner
  // field stays -1.
  ASSERT_EQ(Send(target.idx, kOmMethodUid, &source), 0);
  JsCdPnt3 d = Data(kCdPnt3Uid);
  d.owner = target.idx;
  JsObjHandle h = Make(d);
  EXPECT_EQ(P(h)->owner, -1);
  EXPECT_EQ(P(h)->refUid.id0, 5);
  EXPECT_EQ(P(h)->refUid.seq, 7);
  // An object that is not there gives no point.
  d.owner = 120;
  const int before = Live();
  int idx = -1;
  // The uid cannot be read from index 120, so the creation fails as a whole and no half-made point
  // stays in the bin.
  EXPECT_EQ(CdPnt3Create(&d, nullptr, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Live(), before);
}

TEST_F(Pnt3Test, ANameBecomesTheOwningStringAndAFailedCreateLeavesNothing) {
  JsCdPnt3 d = Data(kCdPnt3Free);
  const int32_t label[4] = {-1, 40, 41, 0};
  d.label = label;
  JsObjHandle h = Make(d, "P7");
  const int owner = P(h)->owner;
  ASSERT_GE(owner, 1);
  EXPECT_EQ(ClassOf(owner), kOmClassString);
  // The length counts the closing 0: the words -1, 40, 41 and 0 make 4.
  EXPECT_EQ(OmLblLen(OmLblPtr(&h)), 4);
  const int before = Live();
  // Allocation n is made to fail for n = 1, 2, 3 and so on, until a creation gets through without
  // reaching the failing one. So the cleanup is tried after each allocation the creation makes.
  // The limit of 60 ends the loop if it does not come to that point.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    int idx = -1;
    const int st = CdPnt3Create(&d, "P8", &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_LT(n, 60);
  }
  // The creation that succeeds adds two objects, the point and the string with its name.
  EXPECT_EQ(Live(), before + 2);
}

TEST_F(Pnt3Test, AnEmptyNameMakesNoString) {
  JsObjHandle h = Make(Data(kCdPnt3Free), "");
  EXPECT_EQ(P(h)->owner, -1);
}

struct CurveEndCase {
  // The code 0 stands for the start of the curve and 100000 for its end. Other values lie in
  // between and have their parameters worked out again.
  float end;     // the end code (first parameter)
  double y;      // off the line by this much
  float second;  // what the parameters become
  float third;
};

TEST_F(Pnt3Test, ACurvePointBetweenTheEndsGetsItsFraction) {
  const int curve = LineCurve();
  const float tol = static_cast<float>(TolPointMax());
  const std::vector<CurveEndCase> cases = {
      {7.0f, 0.0, 2.0f, 0.25f + 0.0001f},  // on the line: the fraction, marked
      {7.0f, 3.0 * tol + 1.0, 2.0f, -1.0f},  // off it: no fraction
      {0.0f, 0.0, 1.5f, 2.5f},             // the start: the parameters stay
      {100000.0f, 0.0, 1.5f, 2.5f},        // the end
  };
  for (const CurveEndCase& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3CrvEnd);
    // At x = 2.5 on the line of length 10 the fraction is 0.25. It is stored in the third
    // parameter with 0.0001 added, and the second becomes 2. A point further from the curve than
    // the tolerance gets -1 in its place.
    d.p[0] = 2.5;
    d.p[1] = c.y;
    d.p[2] = 0.0;
    d.par[0] = c.end;
    const int32_t label[3] = {-1, curve, 0};
    d.label = label;
    JsObjHandle h = Make(d);
    EXPECT_EQ(P(h)->par[1], c.second) << c.end << " " << c.y;
    EXPECT_EQ(P(h)->par[2], c.third) << c.end << " " << c.y;
  }
}

struct FracCase {
  double x, y;
  double fraction, distance;
};

TEST_F(Pnt3Test, FractionAlongACurveObject) {
  const int curve = LineCurve();
  const std::vector<FracCase> cases = {
      {2.5, 0.0, 0.25, 0.0}, {5.0, 3.0, 0.5, 3.0}, {-2.0, 0.0, 0.0, 2.0}, {12.0, 0.0, 1.0, 2.0}};
  for (const FracCase& c : cases) {
    double f = -1.0, dist = -1.0;
    ASSERT_EQ(CdPnt2Frac(c.x, c.y, 0.0, curve, &f, &dist), 0) << c.x;
    EXPECT_NEAR(f, c.fraction, 1e-7) << c.x;
    EXPECT_NEAR(dist, c.distance, 1e-9) << c.x;
  }
  JsObjHandle p = Make(Data(kCdPnt3Free));
  double f = -1.0, dist = -1.0;
  // A point is no curve, so the call fails. It also sets both outputs to 0, and a caller must look
  // at the status to tell this from a point at the start.
  EXPECT_EQ(CdPnt2Frac(1.0, 0.0, 0.0, p.idx, &f, &dist), 1);
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(dist, 0.0);
  EXPECT_EQ(CdPnt2Frac(1.0, 0.0, 0.0, curve, nullptr, nullptr), 1);
}

TEST_F(Pnt3Test, CurveEvaluationAtAParameterAndAtAKeyPoint) {
  const int curve = LineCurve();
  JsObjHandle h{curve, nullptr, 0};
  double t = 0.25;
  JsEvalCurv ev{};
  ASSERT_EQ(CdCvEval(&h, 1, -1, &t, &ev), 0);
  EXPECT_NEAR(ev.pnt.x, 2.5, 1e-12);
  EXPECT_EQ(ev.pnt.y, 0.0);
  // The parameter runs from 0 to 1 over a length of 10, so the first derivative is 10 in x.
  EXPECT_NEAR(ev.deriv[0].x, 10.0, 1e-9);
  // Key point 1 is the end: the parameter moves onto it.
  t = 0.25;
  ASSERT_EQ(CdCvEval(&h, 0, 1, &t, &ev), 0);
  EXPECT_NEAR(t, 1.0, 1e-12);
  EXPECT_NEAR(ev.pnt.x, 10.0, 1e-12);
  JsObjHandle p = Make(Data(kCdPnt3Free));
  t = 0.5;
  ev.pnt.x = 99.0;
  // On a wrong class the result is cleared, not left as it was: the 99 becomes 0.
  EXPECT_EQ(CdCvEval(&p, 0, -1, &t, &ev), 1);
  EXPECT_EQ(ev.pnt.x, 0.0);
}

TEST_F(Pnt3Test, ReadersAndWriters) {
  JsObjHandle h = Make(Data(kCdPnt3CrvPar));
  double v[3] = {};
  ASSERT_EQ(CdPnt3InqXyz(&h, v), 0);
  EXPECT_EQ(v[2], 3.0);
  double xy[2] = {};
  ASSERT_EQ(CdPnt3InqXy(&h, xy), 0);
  EXPECT_EQ(xy[1], 2.0);
  const double to[3] = {-1, -2, -3};
  ASSERT_EQ(CdPnt3SetXyz(&h, to), 0);
  EXPECT_EQ(P(h)->p[1], -2.0);
  ASSERT_EQ(CdPnt3SetDir(&h, to), 0);
  ASSERT_EQ(CdPnt3InqDx(&h, v), 0);
  EXPECT_EQ(v[2], -3.0);
  EXPECT_EQ(CdPnt3GetDir(&h, nullptr), 0);
  // This sets two fields, the direction kind to 2 and the type to kCdPnt3Dir, so the
  // curve-parameter type of the point is lost.
  ASSERT_EQ(CdPnt3SetIsDir(&h, 2), 0);
  EXPECT_EQ(P(h)->type, kCdPnt3Dir);
  EXPECT_EQ(CdPnt3IsDir(&h), 2);
  ASSERT_EQ(CdPnt3FlipReversedFlag(&h), 0);
  EXPECT_EQ(P(h)->flags & kCdPnt3FlagReversed, kCdPnt3FlagReversed);
  ASSERT_EQ(CdPnt3FlipReversedFlag(&h), 0);
  EXPECT_EQ(P(h)->flags & kCdPnt3FlagReversed, 0);
  EXPECT_EQ(CdPnt3IsExternal(&h), 1);
  EXPECT_EQ(CdPnt3HiEnt(&h), 1);
  EXPECT_EQ(CdPnt3IsLinkLost(&h), 0);
  EXPECT_EQ(CdPnt3IsFree(&h), 0);
  // The type is still a direction here, yet the point now counts as free: a lost link is enough
  // for that.
  P(h)->lost = 1;
  EXPECT_EQ(CdPnt3IsLinkLost(&h), 1);
  EXPECT_EQ(CdPnt3IsFree(&h), 1);
  int out = -1;
  ASSERT_EQ(CdPnt3InqInst(&h, &out), 0);
  EXPECT_EQ(out, 4);
  ASSERT_EQ(CdPnt3InqProm(&h, &out), 0);
  EXPECT_EQ(out, 1);
  // The answer was 1 because the data leaves kCdPnt3FlagNotProm clear.
  ASSERT_EQ(CdPnt3SetProm(&h, 0), 0);
  ASSERT_EQ(CdPnt3InqProm(&h, &out), 0);
  EXPECT_EQ(out, 0);
  ASSERT_EQ(CdPnt3SetId(&h, 17), 0);
  EXPECT_EQ(P(h)->id, 17);
  ASSERT_EQ(CdPnt3InqHiVu(&h, &out), 0);
  EXPECT_EQ(out, 0);
  // With no view and no flag the answer was 0. It becomes 1 once a view index and
  // kCdPnt3FlagHiView are both in place.
  P(h)->view = 3;
  P(h)->flags |= kCdPnt3FlagHiView;
  ASSERT_EQ(CdPnt3InqHiVu(&h, &out), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(Pnt3Test, AnotherClassIsRefusedAndLeftAlone) {
  JsObjHandle other = Point(1, 2, 3);
  const int mods = Mods(other);
  // The outputs start at values that the calls would not give, so the checks show that a refused
  // reader leaves them alone.
  double v[3] = {7, 7, 7};
  int out = -5;
  EXPECT_EQ(CdPnt3InqXyz(&other, v), 1);
  EXPECT_EQ(v[0], 7.0);
  EXPECT_EQ(CdPnt3SetXyz(&other, v), 1);
  EXPECT_EQ(CdPnt3SetId(&other, 3), 1);
  EXPECT_EQ(CdPnt3Marker(&other, 2), 1);
  EXPECT_EQ(CdPnt3InqProm(&other, &out), 1);
  EXPECT_EQ(out, -5);
  // The yes-or-no queries have no status to return. For another class they answer 0, which cannot
  // be told from a plain no.
  EXPECT_EQ(CdPnt3IsDir(&other), 0);
  EXPECT_EQ(CdPnt3IsFree(&other), 0);
  EXPECT_EQ(CdPnt3IsExternal(&other), 0);
  EXPECT_EQ(Mods(other), mods);
  EXPECT_EQ(P3(other)->p[0], 1.0);
  JsInpGen g{};
  // Here another class is not an error: the status is 0 and isPnt stays 0, so the caller must look
  // at that field.
  EXPECT_EQ(CdPnt3InqGen(&other, &g), 0);
  EXPECT_EQ(g.isPnt, 0);
}

struct MarkerCase {
  // The flags before the call; want holds them after it.
  uint8_t flags;
  int marker;
  uint8_t want;
};

TEST_F(Pnt3Test, AMarkerLeavesOnlyTheInstanceBit) {
  // A marker other than 0 masks the flags with 4, the instance bit: 0xff becomes 4, and flags
  // without that bit become 0. Marker 0 is stored but leaves the flags at 0xff.
  const std::vector<MarkerCase> cases = {
      {0xff, 5, 4}, {kCdPnt3FlagHiEnt | kCdPnt3FlagNotProm, 1, 0}, {0xff, 0, 0xff}, {kCdPnt3FlagInst, 9, 4}};
  for (const MarkerCase& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.flags = c.flags;
    JsObjHandle h = Make(d);
    const int mods = Mods(h);
    ASSERT_EQ(CdPnt3Marker(&h, c.marker), 0);
    EXPECT_EQ(P(h)->flags, c.want) << c.marker;
    EXPECT_EQ(P(h)->marker, c.marker);
    EXPECT_EQ(Mods(h), mods);  // stored without a touch
  }
  EXPECT_EQ(CdPnt3SetDispMarker(1), 0);
  EXPECT_EQ(CdPnt3DispMarkerIs(), 1);
  // The display switch belongs to no object, so the test puts it back to 0 for those that follow.
  EXPECT_EQ(CdPnt3SetDispMarker(0), 0);
  EXPECT_EQ(CdPnt3DispMarkerIs(), 0);
}

struct Cop2Case {
  int8_t kind;
  int status;
};

TEST_F(Pnt3Test, DimensionPickDataOnlyForKindsOneToThirtyNine) {
  // The cases sit on both sides of the limits: 0 and 40 are refused, 1 and 39 accepted. The kind
  // is signed, so -1 must be refused as too low and not read as 255.
  const std::vector<Cop2Case> cases = {{0, 1}, {40, 1}, {-1, 1}, {1, 0}, {39, 0}, {17, 0}};
  for (const Cop2Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.pickKind = c.kind;
    JsObjHandle h = Make(d);
    uint8_t kind = 99, b1 = 99, b2 = 99;
    uint16_t item = 99;
    EXPECT_EQ(CdPnt3InqCop2Dat(h.idx, &kind, &item, &b1, &b2), c.status) << int{c.kind};
    EXPECT_EQ(CdPnt3IsPickCop2(h.idx), c.status == 0 ? 1 : 0) << int{c.kind};
    // The outputs start at 99 and keep it when the kind is refused, so they are written after the
    // check has passed.
    EXPECT_EQ(kind, c.status == 0 ? c.kind : 99) << int{c.kind};
    EXPECT_EQ(item, c.status == 0 ? 300 : 99);
    EXPECT_EQ(b1, c.status == 0 ? 21 : 99);
    EXPECT_EQ(b2, c.status == 0 ? 22 : 99);
  }
  JsObjHandle other = Point(0, 0, 0);
  uint8_t kind = 0, b1 = 0, b2 = 0;
  uint16_t item = 0;
  EXPECT_EQ(CdPnt3InqCop2Dat(other.idx, &kind, &item, &b1, &b2), 1);
}

struct TypeCase {
  int type;
  int text;  // message number of the type text
  int crit;
  int input;
};

TEST_F(Pnt3Test, TypeTextCriticalityAndInputType) {
  // Types 5 to 7 are missing here because they give numbers, not points; the next test covers
  // them. Type 8 goes in as kind 3, and type 11 shows the same text as type 0.
  const std::vector<TypeCase> cases = {
      {0, 349, 0, 0},  {1, 350, 1, 1},  {2, 351, 2, 2},  {3, 352, 2, 3},   {4, 353, 1, 4},
      {8, 357, 2, 3},  {9, 358, 3, 9},  {10, 359, 3, 10}, {11, 349, 0, 11}, {12, 1619, 0, 12},
      {13, 1620, 0, 13},
  };
  for (const TypeCase& c : cases) {
    JsCdPnt3 d = Data(c.type);
    // Type 13 reads the uid of a live object, and without one the creation would fail. The other
    // types take owner 0, which is stored as none.
    d.owner = c.type == kCdPnt3Uid ? Make(Data(kCdPnt3Free)).idx : 0;
    JsObjHandle h = Make(d);
    int type = -1, crit = -1;
    char text[64] = {};
    ASSERT_EQ(CdPnt3InqType(&h, &type, text, sizeof text), 0) << c.type;
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(std::string(text), std::string(JkMsg(JkDbMsgID(), c.text))) << c.type;
    ASSERT_EQ(CdPnt3IsCrit(&h, &crit), 0);
    EXPECT_EQ(crit, c.crit) << c.type;
    JsInpGen g{};
    ASSERT_EQ(CdPnt3InqGen(&h, &g), 0);
    EXPECT_EQ(g.isPnt, 1) << c.type;
    EXPECT_EQ(g.pntKind, c.input) << c.type;
    EXPECT_EQ(g.pnt[1], 2.0);
    EXPECT_EQ(g.par[2], 2.5f);
    EXPECT_EQ(g.pntByte, 6);
  }
}

TEST_F(Pnt3Test, GenericInputOfValuesLostLinksAndDirections) {
  struct Case {
    int type;
    uint8_t lost, dirKind;
    uint8_t isNum, isPnt, hasDir;
    int code, kind;
  };
  // Types 5, 6 and 7 give the number held in p[0] with codes 1, 2 and 3. Type 3 would give kind 3,
  // but its link is lost, so it goes in as kind 0. A direction kind sets hasDir for numbers and
  // points alike.
  const std::vector<Case> cases = {{5, 0, 0, 1, 0, 0, 1, 0}, {6, 0, 0, 1, 0, 0, 2, 0}, {7, 0, 1, 1, 0, 1, 3, 0},
                                   {3, 1, 0, 0, 1, 0, 0, 0}, {8, 0, 2, 0, 1, 1, 0, 3}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(c.type);
    d.p[0] = 42.0;
    JsObjHandle h = Make(d);
    P(h)->lost = c.lost;
    // The kind is written into the record after the creation. If it came in with the data, the
    // creation would ask for a regeneration.
    P(h)->dirKind = c.dirKind;
    JsInpGen g{};
    ASSERT_EQ(CdPnt3InqGen(&h, &g), 0);
    EXPECT_EQ(g.isNum, c.isNum) << c.type;
    EXPECT_EQ(g.isPnt, c.isPnt) << c.type;
    EXPECT_EQ(g.hasDir, c.hasDir) << c.type;
    EXPECT_EQ(g.code, c.code) << c.type;
    EXPECT_EQ(g.pntKind, c.kind) << c.type;
    EXPECT_EQ(g.value, c.isNum ? 42.0 : 0.0) << c.type;
    // The direction is passed on for points and for values that have one. Types 5 and 6 leave it
    // at 0.
    EXPECT_EQ(g.dir[0], c.isPnt || c.hasDir ? 10.0 : 0.0) << c.type;
  }
}

TEST_F(Pnt3Test, DefaultNames) {
  struct Case {
    uint8_t external;
    int id;
    bool ext;
  };
  const std::vector<Case> cases = {{1, 0, false}, {1, 7, true}, {0, 7, false}, {1, -3, false}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.external = c.external;
    JsObjHandle h = Make(d);
    ASSERT_EQ(CdPnt3SetId(&h, c.id), 0);
    JsOmName name{};
    ASSERT_EQ(Send(h.idx, kOmMethodName, nullptr, &name), 0);
    // The external form needs both the external byte and an id above 0, as in ExtPoint7. With id 0
    // or -3, or without the byte, the name is built from a message text and the object's index.
    const std::string want = c.ext ? "ExtPoint" + std::to_string(c.id)
                                   : std::string(JkMsg(JkDbMsgID(), 166)) + "#" + std::to_string(h.idx);
    EXPECT_EQ(std::string(OmNameGet(&name)), want) << c.id;
    // The name may own memory and has to be released by its reader.
    OmNameDel(&name);
  }
}

TEST_F(Pnt3Test, UnchangedParametersDoNotTouch) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  const int mods = Mods(h);
  float same[3] = {0.5f, 1.5f, 2.5f};
  ASSERT_EQ(Var(h, 69, same), 0);
  // The handler compares before it stores, so sending the same three values back does not mark the
  // object as changed.
  EXPECT_EQ(Mods(h), mods);
  float other[3] = {0.5f, 1.5f, 9.0f};
  ASSERT_EQ(Var(h, 69, other), 0);
  EXPECT_GT(Mods(h), mods);
  float back[3] = {};
  ASSERT_EQ(Var(h, -69, back), 0);
  EXPECT_EQ(back[2], 9.0f);
}

TEST_F(Pnt3Test, NumberedVariables) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  struct ByteCase {
    int code;
    uint8_t R::*field;
  };
  // The table pairs a code with a member pointer, so the write is checked in the field itself and
  // not just by reading it back through the same handler, which would hide a wrong field.
  const std::vector<ByteCase> bytes = {{17, &R::opt17}, {50, &R::opt50},     {81, &R::blank},
                                       {119, &R::flags}, {226, &R::appFlag}, {229, &R::opt229},
                                       {318, &R::lost}};
  for (const ByteCase& c : bytes) {
    uint8_t v = 0x21;
    ASSERT_EQ(Var(h, c.code, &v), 0) << c.code;
    EXPECT_EQ(P(h)->*c.field, 0x21) << c.code;
    uint8_t back = 0;
    ASSERT_EQ(Var(h, -c.code, &back), 0);
    EXPECT_EQ(back, 0x21) << c.code;
  }
  struct IntCase {
    int code;
    int32_t value;
  };
  const std::vector<IntCase> ints = {{48, 77}, {84, 2405}, {231, 6}, {367, 9}};
  for (const IntCase& c : ints) {
    int32_t v = c.value;
    ASSERT_EQ(Var(h, c.code, &v), 0) << c.code;
    int32_t back = 0;
    ASSERT_EQ(Var(h, -c.code, &back), 0);
    EXPECT_EQ(back, c.value) << c.code;
  }
  EXPECT_EQ(P(h)->rtWord, 77);
  EXPECT_EQ(P(h)->version, 2405);
  EXPECT_EQ(P(h)->unlinks, 6);
  EXPECT_EQ(P(h)->type, 9);
  // The link-lost bit toggles only on a change.
  P(h)->lost = 0x20;
  int32_t bit = 1;
  ASSERT_EQ(Var(h, 316, &bit), 0);
  EXPECT_EQ(P(h)->lost, 0x21);
  ASSERT_EQ(Var(h, 316, &bit), 0);
  EXPECT_EQ(P(h)->lost, 0x21);
  bit = -1;
  ASSERT_EQ(Var(h, -316, &bit), 0);
  EXPECT_EQ(bit, 1);
  // The run-time word is written without a touch.
  const int mods = Mods(h);
  int32_t rt = 5;
  ASSERT_EQ(Var(h, 48, &rt), 0);
  EXPECT_EQ(Mods(h), mods);
  // A code not listed answers 0 in the code word.
  int code = 12;
  int32_t v = 0;
  // The message goes out directly here, since the Var helper would hide the code word. The status
  // is 0 even for an unknown code, so a sender has to check whether the code came back as 0.
  ASSERT_EQ(Send(h.idx, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
}

TEST_F(Pnt3Test, AViewIsKeptOnlyWhenItIsAViewObject) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  int32_t view = h.idx;  // a point, not a view
  // A wrong class is turned away silently: the status is 0 and the view stays -1. A caller learns
  // of it by reading the view back.
  ASSERT_EQ(Var(h, 66, &view), 0);
  EXPECT_EQ(P(h)->view, -1);
  uint8_t rec[16] = {};
  const int v = AddRaw(87, 0, rec, sizeof rec);
  view = v;
  ASSERT_EQ(Var(h, 66, &view), 0);
  EXPECT_EQ(P(h)->view, v);
  view = -1;
  ASSERT_EQ(Var(h, 66, &view), 0);
  EXPECT_EQ(P(h)->view, -1);
}

TEST_F(Pnt3Test, TheLabelVariableIsCappedAtWhatItCopies) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  // The label has 250 words and a closing 0, more than the variable hands out. The reader's buffer
  // has room for a count and 200 words, so the count must be cut to 200 as well, or the reader
  // would run past what it was given.
  std::vector<int32_t> label(251);
  for (int k = 0; k < 250; ++k) label[k] = 1000 + k;
  label[250] = 0;
  ASSERT_EQ(OmLblSet(&h, label.data()), 0);
  // Exactly 201 words: the count and 200 words.
  std::vector<int32_t> out(201, -7);
  ASSERT_EQ(Var(h, -83, out.data()), 0);
  EXPECT_EQ(out[0], 200);
  EXPECT_EQ(out[1], 1000);
  EXPECT_EQ(out[200], 1199);
  // A write appends.
  JsObjHandle g = Make(Data(kCdPnt3Free));
  // The first word is the count, 3, followed by the words to append. A count of 201 is refused,
  // which matches the limit for reading.
  const int32_t add[4] = {3, 5, 6, 7};
  ASSERT_EQ(Var(g, 83, const_cast<int32_t*>(add)), 0);
  std::vector<int32_t> back(201, -7);
  ASSERT_EQ(Var(g, -83, back.data()), 0);
  EXPECT_EQ(back[0], 3);
  EXPECT_EQ(back[3], 7);
  // Words past the count are not written and keep their -7.
  EXPECT_EQ(back[4], -7);
  const int32_t bad[2] = {201, 0};
  EXPECT_EQ(Var(g, 83, const_cast<int32_t*>(bad)), 1);
}

TEST_F(Pnt3Test, SetPathCopiesTheCallersWordsAndReplacesTheOldPath) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  // Exactly n + 1 words: the operation must not write past them.
  std::vector<int> path = {2, 5, 9};
  ASSERT_EQ(CdPnt3SetPath(&h, path.data()), 0);
  EXPECT_EQ(path, (std::vector<int>{2, 5, 9}));
  const int first = P(h)->ppath;
  ASSERT_GE(first, 1);
  JsPickPath got{};
  ASSERT_EQ(CdPnt3GetPath(&h, &got), 0);
  EXPECT_EQ(got.count, 2);
  EXPECT_EQ(got.ent[0], 5);
  EXPECT_EQ(got.ent[1], 9);
  std::vector<int> next = {1, 4};
  ASSERT_EQ(CdPnt3SetPath(&h, next.data()), 0);
  EXPECT_NE(P(h)->ppath, -1);
  // The old path object is deleted once the new one is in place, so a point owns one path at a
  // time.
  EXPECT_EQ(Head(first), nullptr);
  // Refused: a count below 1 or above 199, another class; nothing made.
  JsObjHandle other = Point(0, 0, 0);
  const int before = Live();
  const int keep = P(h)->ppath;
  std::vector<int> none = {0};
  EXPECT_EQ(CdPnt3SetPath(&h, none.data()), 1);
  // A count of 200 is one above the limit of 199. The array holds all 201 words, so the refusal
  // comes from the count and not from a short buffer.
  std::vector<int> many(201, 3);
  many[0] = 200;
  EXPECT_EQ(CdPnt3SetPath(&h, many.data()), 1);
  EXPECT_EQ(CdPnt3SetPath(&other, next.data()), 1);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(P(h)->ppath, keep);
}

TEST_F(Pnt3Test, AFailedSetPathKeepsTheOldPathAndMakesNone) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  std::vector<int> path = {2, 5, 9};
  ASSERT_EQ(CdPnt3SetPath(&h, path.data()), 0);
  const int keep = P(h)->ppath;
  const int before = Live();
  std::vector<int> next = {3, 6, 7, 8};
  // A failure at any allocation must leave the old path in use and no new one in the bin. This
  // rules out deleting the old path before the new one is complete.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdPnt3SetPath(&h, next.data());
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(P(h)->ppath, keep) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_LT(n, 40);
  }
  // One path object took the place of another, so the number of objects is the same after the
  // successful call.
  EXPECT_EQ(Live(), before);
  EXPECT_NE(P(h)->ppath, keep);
  EXPECT_EQ(Head(keep), nullptr);
}

// The status that the handler below returns; the next variable counts its calls.
int gRegenStatus = 0;
int gRegens = 0;
int Regen39(JsObjHandle*, JsObjMsg*) {
  ++gRegens;
  return gRegenStatus;
}

TEST_F(Pnt3Test, ADirectionKindRegeneratesAndAFailedRegenerationLeavesNothing) {
  OmMethodSet(78, kOmMethodRegen, Regen39);
  struct Case {
    uint8_t dirKind;
    int regen;
    int status;
    int regens;
  };
  // Kind 0 makes no regeneration: the handler would fail, but it is not called and the creation
  // succeeds. With kind 3 it is called and fails, and then the point and its name string are both
  // removed again. On success the two of them account for the + 2.
  const std::vector<Case> cases = {{0, 1, 0, 0}, {1, 0, 0, 1}, {3, 1, 1, 1}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.dirKind = c.dirKind;
    gRegenStatus = c.regen;
    gRegens = 0;
    const int before = Live();
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&d, "withName", &idx), c.status) << int{c.dirKind};
    EXPECT_EQ(gRegens, c.regens) << int{c.dirKind};
    EXPECT_EQ(Live(), before + (c.status == 0 ? 2 : 0)) << int{c.dirKind};
    EXPECT_EQ(idx >= 1, c.status == 0) << int{c.dirKind};
  }
  // The handler is taken out again, since it would otherwise answer for points that later tests
  // create.
  OmMethodSet(78, kOmMethodRegen, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3Test, TheIndexOfAPointIsTheLastObjectOfItsLabel) {
  JsCdPnt3 d = Data(kCdPnt3CrvEnd);
  d.par[0] = 100000.0f;
  JsObjHandle free = Make(d);
  int index = 0, end = 0;
  ASSERT_EQ(CdPnt3InqIdx(&free, &index, &end), 0);
  // Without a label there is no object to name, so the index is -1. The end code still comes
  // through, as the whole number in the first parameter.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(end, 100000);
  const int32_t label[4] = {-1, 5, 9, 0};
  d.label = label;
  JsObjHandle h = Make(d);
  JgParentOfPick = -9;
  ASSERT_EQ(CdPnt3InqIdx(&h, &index, &end), 0);
  EXPECT_EQ(index, 9);
  // Besides its outputs the call sets two globals: the label word before the last one, 5, goes to
  // JgParentOfPick, and JgChildOfTarg becomes 0. The -9 above shows that the first is really
  // written.
  EXPECT_EQ(JgParentOfPick, 5);
  EXPECT_EQ(JgChildOfTarg, 0);
}

TEST_F(Pnt3Test, KeyPointZeroIsThePosition) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, -1}, {5, -1}};
  for (auto [number, want] : cases) {
    int n = number;
    double p[3] = {-1, -1, -1};
    ASSERT_EQ(Send(h.idx, kOmMethodCritPnt, &n, p), 0);
    // A number the point does not have is answered by -1 in the number itself, with status 0 and
    // the position left as it was.
    EXPECT_EQ(n, want) << number;
    EXPECT_EQ(p[2], number == 0 ? 3.0 : -1.0) << number;
  }
}

TEST_F(Pnt3Test, MakingFreeClearsTheLink) {
  struct Case {
    int rollback;
    uint8_t dirKind;
    int unlinks;
    double dir;
  };
  // During a rollback the unlink count does not go up. A direction kind keeps the direction at 10,
  // while without one it is set to 0. The rest of the link is cleared in all three cases.
  const std::vector<Case> cases = {{0, 0, 1, 0.0}, {1, 0, 0, 0.0}, {0, 1, 1, 10.0}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3CrvPar);
    const int32_t label[3] = {-1, 5, 0};
    d.label = label;
    JsObjHandle h = Make(d, "owner");
    const int owner = P(h)->owner;
    P(h)->dirKind = c.dirKind;
    P(h)->lost = 1;
    JgCdRollbackIsActive = c.rollback;
    const int st = Send(h.idx, kOmMethodUnlink);
    // The global is reset before the assertion, which could leave the test early with rollback
    // still on.
    JgCdRollbackIsActive = 0;
    ASSERT_EQ(st, 0);
    const R& r = *P(h);
    EXPECT_EQ(r.type, kCdPnt3Free);
    EXPECT_EQ(r.owner, -1);
    EXPECT_EQ(Head(owner), nullptr);
    EXPECT_EQ(r.dir[0], c.dir);
    EXPECT_EQ(r.par[0], 0.0f);
    EXPECT_EQ(r.lost, 0);
    EXPECT_EQ(r.marker, 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.unlinks, c.unlinks);
    EXPECT_EQ(OmLblPtr(&h), nullptr);
  }
}

TEST_F(Pnt3Test, UnblankOptionByteAndOwnerData) {
  JsObjHandle h = Make(Data(kCdPnt3Free), "o");
  P(h)->blank = 1;
  int32_t count = 4;
  ASSERT_EQ(Send(h.idx, kOmMethodUnblank, &count), 0);
  EXPECT_EQ(P(h)->blank, 0);
  // The caller's count goes up by one when the point was blanked. The second message finds it
  // visible already and leaves the count at 5, so one count can be sent through many objects.
  EXPECT_EQ(count, 5);
  ASSERT_EQ(Send(h.idx, kOmMethodUnblank, &count), 0);
  EXPECT_EQ(count, 5);
  int8_t opt = -3;
  // The first argument writes the option and the second reads it. Writing the value it already has
  // does not touch the object.
  ASSERT_EQ(Send(h.idx, kOmMethodOption, &opt), 0);
  int8_t back = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodOption, nullptr, &back), 0);
  EXPECT_EQ(back, -3);
  const int mods = Mods(h);
  ASSERT_EQ(Send(h.idx, kOmMethodOption, &opt), 0);
  EXPECT_EQ(Mods(h), mods);
  int32_t data[3] = {-9, -9, -9};
  const int owner = P(h)->owner;
  // With an output the message reports the owner's index. With no arguments at all it deletes the
  // owner string and sets the index to -1.
  ASSERT_EQ(Send(h.idx, kOmMethodData, nullptr, data), 0);
  EXPECT_EQ(data[0], owner);
  EXPECT_EQ(data[1], 0);
  ASSERT_EQ(Send(h.idx, kOmMethodData), 0);
  EXPECT_EQ(P(h)->owner, -1);
  EXPECT_EQ(Head(owner), nullptr);
}

TEST_F(Pnt3Test, AttributesWireSummaryAndTransform) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{9, 2, 3, 0};
  // The valid marks say which parts of the structure are filled in: here the wire and attribute 0,
  // which is stored as the blank byte.
  g.validWire = 1;
  g.attr[0] = 1;
  g.validAttr[0] = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(P(h)->at.color, 9);
  EXPECT_EQ(P(h)->blank, 1);
  JsObjGenAt r{};
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &r), 0);
  EXPECT_EQ(r.wire.lineType, 2);
  EXPECT_EQ(r.attr[0], 1);
  EXPECT_EQ(r.validWire, 1);
  EXPECT_EQ(r.validAttr[0], 1);
  JsObjWire w{};
  ASSERT_EQ(Send(h.idx, kOmMethodWire, nullptr, &w), 0);
  EXPECT_EQ(w.cls, 64);
  // The wire summary takes its colour from the shared reference-point settings, not from the 9
  // just stored in the point.
  EXPECT_EQ(w.at.color, JgCdRefPntAt.color);
  EXPECT_EQ(w.v[2], 3.0);
  JsMat3 m = JgIdentMat3;
  // The matrix starts as the identity, and its mark has to be cleared once the translation is in
  // it.
  m.ident = 0;
  m.m[0][3] = 5.0;
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &m), 0);
  EXPECT_EQ(P(h)->p[0], 6.0);
  // A translation moves the position, 1 + 5 = 6, but leaves the direction alone.
  EXPECT_EQ(P(h)->dir[0], 10.0);
  int dim = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
}

TEST_F(Pnt3Test, UidGivenOnceCopiedOrCleared) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  JsUid gen{4, 5, 6};
  ASSERT_EQ(Send(h.idx, kOmMethodUid, &gen), 0);
  EXPECT_EQ(P(h)->uid.id0, 4);
  EXPECT_EQ(P(h)->uid.seq, 6);
  // The point takes sequence 6, and the generator moves on to 7. The second message finds a uid in
  // place, so it neither replaces it nor uses up a number.
  EXPECT_EQ(gen.seq, 7);
  ASSERT_EQ(Send(h.idx, kOmMethodUid, &gen), 0);
  EXPECT_EQ(gen.seq, 7);
  JsUid out{};
  ASSERT_EQ(Send(h.idx, kOmMethodUid, nullptr, &out), 0);
  EXPECT_EQ(out.seq, 6);
  // With neither a source nor an output the message clears the uid.
  ASSERT_EQ(Send(h.idx, kOmMethodUid), 0);
  EXPECT_EQ(P(h)->uid.id0, 0);
  EXPECT_EQ(P(h)->uid.seq, 0);
}

int gUpdNames = 0;
int UpdNameStub(JsObjHandle*, JsObjMsg*) {
  ++gUpdNames;
  return 0;
}

TEST_F(Pnt3Test, TheNameUpdateGoesToTheLabelManager) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  JkErrTestClear();
  EXPECT_EQ(Send(h.idx, kOmMethodUpdName), 1);
  EXPECT_TRUE(Logged(kDbErrNoService));
  // The whole call table is saved and put back, so the stub does not stay behind for other tests.
  const JsDbLblMgrCalls saved = JgDbLblMgrCalls;
  JgDbLblMgrCalls.updName = UpdNameStub;
  gUpdNames = 0;
  EXPECT_EQ(Send(h.idx, kOmMethodUpdName), 0);
  EXPECT_EQ(gUpdNames, 1);
  JgDbLblMgrCalls = saved;
}

TEST_F(Pnt3Test, ACopyMapsItsIndices) {
  JsCdPnt3 d = Data(kCdPnt3Free);
  d.ppath = 90;  // names nothing the copy takes
  JsObjHandle h = Make(d, "named");
  ASSERT_GE(P(h)->owner, 1);
  const int copy = CopyOut(h.idx);
  ASSERT_GE(copy, 1);
  const R* r = Rec<R>(copy);
  ASSERT_NE(r, nullptr);
  // The owner and the pick path are no part of the point's net: in the copy
  // they name nothing. The view stays none.
  EXPECT_EQ(r->owner, -1);
  EXPECT_EQ(r->ppath, -1);
  EXPECT_EQ(r->view, -1);
  EXPECT_EQ(r->p[1], 2.0);
  EXPECT_EQ(JgUidChkList, 0);
  // The checks on the copy come first; EndCopy closes the work that CopyOut began.
  EndCopy();
}

int gOwnerMsgs = 0;
int CountOwnerMsg(JsObjHandle*, JsObjMsg*) {
  ++gOwnerMsgs;
  // The stub answers 1 on purpose, so the 0 expected from the point shows that the owner's status
  // is dropped.
  return 1;
}

TEST_F(Pnt3Test, MessageEightGoesOnToTheOwnerUnlessTheTypeIsEleven) {
  OmMethodSet(kOmClassString, kOmMethodOwnerMsg, CountOwnerMsg);
  struct Case {
    int type;
    const char* name;
    int sent;
  };
  const std::vector<Case> cases = {{kCdPnt3Free, "o", 1}, {kCdPnt3App, "o", 0}, {kCdPnt3Free, nullptr, 0}};
  for (const Case& c : cases) {
    JsObjHandle h = Make(Data(c.type), c.name);
    gOwnerMsgs = 0;
    EXPECT_EQ(Send(h.idx, kOmMethodOwnerMsg), 0) << c.type;  // the owner's answer is not passed back
    EXPECT_EQ(gOwnerMsgs, c.sent) << c.type;
  }
  OmMethodSet(kOmClassString, kOmMethodOwnerMsg, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3Test, TheTemplateNeedsAnOwner) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  char name[16] = "kept";
  int version = -5;
  // Without an owner the call fails and leaves both the name and the version as the caller set
  // them.
  EXPECT_EQ(CdPnt3InqTpl(&h, name, &version), 1);
  EXPECT_EQ(std::string(name), "kept");
  EXPECT_EQ(version, -5);
}

TEST_F(Pnt3Test, DumpShowsTheFields) {
  JsCdPnt3 d = Data(kCdPnt3Uid);
  d.owner = Make(Data(kCdPnt3Free)).idx;
  JsObjHandle h = Make(d);
  P(h)->lost = 1;
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, h.idx, m); });
  // The expected texts come from the message table, so the test does not depend on their wording.
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 1620)), std::string::npos);
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 2292)), std::string::npos);
  // The target was not given a uid, so the reference prints as 0.0.0.
  EXPECT_NE(text.find(std::string(JkMsg(JkDbMsgID(), 1621)) + " = 0.0.0"), std::string::npos);
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 1295)), std::string::npos);
}

TEST_F(Pnt3Test, SavedAndLoadedAsStored) {
  JsCdPnt3 d = Data(kCdPnt3CrvPar);
  JsObjHandle h = Make(d);
  R& r = *P(h);
  // These fields are not covered by the creation data. They get values other than zero, so that
  // one lost on the way to the file would be noticed.
  r.frac = 0.375;
  r.pending = 1;
  r.opt121 = -4;
  r.resv1[2] = 77;
  r.lost = 1;
  r.unlinks = 3;
  r.uid = JsUid{1, 2, 3};
  // A copy is needed, as the live record could not serve as its own reference. The comparison
  // below takes all the bytes of the record, not chosen fields.
  const R before = *P(h);
  JsObjBin* loaded = Reloaded("pnt3");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* head = Head(h.idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->revision, 8);
  EXPECT_EQ(head->size, 160);
  EXPECT_EQ(std::memcmp(head->record, &before, sizeof before), 0);
  // The original bin is made active again before the loaded one is closed, so the document is not
  // left with a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// A writer of encoding version 1 (no fraction, nothing from byte 144):
// what an older file holds. The fields come from gStage.
R gStage;
// The order of the calls is the stored format: the reader takes the fields in the same order, so
// moving one would shift all that follow. The fraction, opt121, pending and the reserved words are
// not written.
int WriteVersion1(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 1;
  JsOmEncoder* e = nullptr;
  R* stored = nullptr;
  if (OmEncodeInit(ctx, head, &version, 0, 160, &e, &stored) != 0) return 1;
  // The fields are read from gStage, and what OmEncodeInit puts in stored is not used.
  R* r = &gStage;
  CdIoPnt3(e, r->p);
  CdIoPnt3(e, r->dir);
  for (float& f : r->par) OmIoFloat(e, &f);
  OmIoUid(e, &r->uid);
  OmIoUid(e, &r->refUid);
  for (int32_t* w : {&r->id, &r->ppath, &r->owner, &r->view, &r->version, &r->unlinks}) OmIoInt(e, w);
  OmIoShort(e, &r->item);
  OmIoChar(e, &r->pickKind);
  OmIoChar(e, &r->pick1);
  OmIoChar(e, &r->pick2);
  OmIoChar(e, &r->type);
  OmIoChar(e, &r->marker);
  OmIoChar(e, &r->subKind);
  for (uint8_t* b : {&r->flags, &r->dirKind, &r->external, &r->inpOpt, &r->blank, &r->opt17, &r->opt50, &r->corner,
                     &r->opt229, &r->appFlag, &r->lost})
    OmIoChar(e, b);
  CdIoChar4(e, reinterpret_cast<char*>(&r->at));
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, 160, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

TEST_F(Pnt3Test, EncodingVersionOneReadsNoFractionAndNothingFromByte144) {
  R rec{};
  rec.p[0] = 4.0;
  // The fields that version 1 lacks get values here, so the zeros after loading show that they
  // were not carried over.
  rec.frac = 0.5;
  rec.par[1] = 2.0f;
  rec.owner = -1;
  rec.view = -1;
  rec.ppath = -1;
  rec.version = 2200;
  rec.type = kCdPnt3Frac;
  rec.lost = 1;
  rec.opt121 = 9;
  rec.pending = 1;
  rec.resv1[0] = 5;
  rec.uid = JsUid{7, 8, 9};
  rec.at = JsWireAt{3, 4, 1, 0};
  gStage = rec;
  OmIoSet(78, WriteVersion1);
  JsOmAddHead head = TestAddHead(&rec, 160, OmClassWord(78, 8));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  // The regular handler is put back before loading: the test writes with the old writer and must
  // read with the current reader.
  OmIoSet(78, CdPnt3Io);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "v1", &loaded), 0);
  // The loaded bin is read after this, so it does not need the buffer it came from.
  JkMemFree(&bytes);
  JsObjHandle got{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(loaded, idx, &got), 0);
  const R& r = *static_cast<const R*>(got.obj->record);
  EXPECT_EQ(r.p[0], 4.0);
  EXPECT_EQ(r.par[1], 2.0f);
  EXPECT_EQ(r.frac, 0.0);
  EXPECT_EQ(r.opt121, 0);
  EXPECT_EQ(r.pending, 0);
  EXPECT_EQ(r.resv1[0], 0);
  EXPECT_EQ(r.type, kCdPnt3Frac);
  EXPECT_EQ(r.lost, 1);
  EXPECT_EQ(r.version, 2200);
  EXPECT_EQ(r.uid.seq, 9);
  EXPECT_EQ(r.at.lineType, 4);
  OmBinClose(&loaded);
}

// A raw record of an older revision, upgraded by the revise handler.
struct OldCase {
  // The size is that of the whole old record; the numbers below are byte offsets in it.
  int rev, size;
  int bytesAt;    // type and the six bytes after it
  int viewAt;     // -1: none
  int uidAt;      // -1: none
  int versionAt;  // -1: none
  int wireAt;     // -1: none
};

TEST_F(Pnt3Test, EveryOlderRevisionIsUpgraded) {
  // The offsets follow from the fields that came in. The view at 72 pushes the type bytes from 72
  // to 76 and the uid from 80 to 84. From revision 6 a second uid of 12 bytes sits at 96, so the
  // version moves from 96 to 108.
  const std::vector<OldCase> cases = {
      {0, 80, 72, -1, -1, -1, -1},   {1, 96, 72, -1, 80, -1, -1},   {2, 96, 72, -1, 80, 92, -1},
      {3, 104, 76, 72, 84, 96, -1},  {4, 112, 76, 72, 84, 96, 100}, {5, 120, 76, 72, 84, 96, 100},
      {6, 136, 76, 72, 84, 108, 112}, {7, 152, 76, 72, 84, 108, 112},
  };
  for (const OldCase& c : cases) {
    uint8_t old[152] = {};
    const double pd[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(old, pd, sizeof pd);
    const float par[3] = {0.25f, 0.5f, 0.75f};
    std::memcpy(old + 48, par, sizeof par);
    const int32_t words[3] = {31, 32, 33};  // owner, id, pick path
    std::memcpy(old + 60, words, sizeof words);
    // The seven bytes get 2 to 8 in order, so the type must read 2, the flags, fourth in the row,
    // 5, and the input option, the last, 8.
    for (int k = 0; k < 7; ++k) old[c.bytesAt + k] = static_cast<uint8_t>(2 + k);
    if (c.viewAt >= 0) {
      const int32_t view = 44;
      std::memcpy(old + c.viewAt, &view, 4);
      old[83] = 1;  // blank
    }
    if (c.uidAt >= 0) {
      const JsUid uid{61, 62, 63};
      std::memcpy(old + c.uidAt, &uid, sizeof uid);
    }
    if (c.versionAt >= 0) {
      const int32_t version = 1950;
      std::memcpy(old + c.versionAt, &version, 4);
    }
    if (c.wireAt >= 0) {
      const uint8_t wire[4] = {6, 2, 3, 0};
      std::memcpy(old + c.wireAt, wire, 4);
      const int32_t rt = 55;
      std::memcpy(old + c.wireAt + 4, &rt, 4);
      old[c.wireAt + 8] = 71;  // byte 128
    }
    if (c.rev == 5) {
      // In revision 5 these two bytes hold opt229 and the application flag. Later revisions keep
      // them among the bytes from 126 on, where they are written as 101 and 102.
      old[115] = 81;
      old[116] = 82;
    }
    if (c.rev >= 6) {
      const JsUid ref{91, 92, 93};
      std::memcpy(old + 96, &ref, sizeof ref);
      old[123] = 12;  // pick kind
      const int16_t item = 345;
      std::memcpy(old + 124, &item, 2);
      for (int k = 0; k < 5; ++k) old[126 + k] = static_cast<uint8_t>(100 + k);
      const int32_t unlinks = 8;
      std::memcpy(old + 132, &unlinks, 4);
    }
    if (c.rev == 7) old[136] = 0x7e;
    JsOmAddHead head = TestAddHead(old, c.size, OmClassWord(78, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    JsUid last{};
    // A record without a uid gets a new one during the upgrade. Taking one here first shows where
    // the generator stands: the upgrade must then give the same id and the next sequence number,
    // so no other uid may be drawn in between.
    ASSERT_EQ(OmUid(&last), 0);
    ASSERT_EQ(CdPnt3Revise(0, Head(idx)), 0) << c.rev;
    // The head is fetched again, because the upgrade changes the record's size from the old one to
    // 160.
    const JsOmObj* h = Head(idx);
    EXPECT_EQ(h->revision, 8);
    EXPECT_EQ(h->size, 160);
    const R& r = *static_cast<const R*>(h->record);
    EXPECT_EQ(r.p[2], 3.0) << c.rev;
    EXPECT_EQ(r.dir[2], 6.0) << c.rev;
    EXPECT_EQ(r.par[2], 0.75f) << c.rev;
    EXPECT_EQ(r.owner, 31) << c.rev;
    EXPECT_EQ(r.id, 32) << c.rev;
    EXPECT_EQ(r.ppath, 33) << c.rev;
    EXPECT_EQ(r.type, 2) << c.rev;
    EXPECT_EQ(r.flags, 5) << c.rev;
    EXPECT_EQ(r.inpOpt, 8) << c.rev;
    EXPECT_EQ(r.view, c.viewAt >= 0 ? 44 : -1) << c.rev;
    EXPECT_EQ(r.blank, c.viewAt >= 0 ? 1 : 0) << c.rev;
    if (c.uidAt >= 0) {
      EXPECT_EQ(r.uid.id0, 61) << c.rev;
      EXPECT_EQ(r.uid.seq, 63) << c.rev;
    } else {
      EXPECT_EQ(r.uid.id0, last.id0) << c.rev;
      EXPECT_EQ(r.uid.seq, last.seq + 1) << c.rev;
    }
    // Revisions 0 and 1 carry no version and get 600.
    EXPECT_EQ(r.version, c.versionAt >= 0 ? 1950 : 600) << c.rev;
    if (c.wireAt >= 0) {
      EXPECT_EQ(r.at.color, 6) << c.rev;
      EXPECT_EQ(r.at.lineType, 2) << c.rev;
      EXPECT_EQ(r.rtWord, 55) << c.rev;
      EXPECT_EQ(r.opt17, 71) << c.rev;
    } else {
      EXPECT_EQ(r.at.color, JgCdRefPntAt.color) << c.rev;
      // A record without wire attributes takes the look of the reference point with line type 7,
      // as a newly created point does.
      EXPECT_EQ(r.at.lineType, 7) << c.rev;
      EXPECT_EQ(r.opt17, 0) << c.rev;
    }
    EXPECT_EQ(r.opt229, c.rev == 5 ? 81 : c.rev >= 6 ? 101 : 0) << c.rev;
    EXPECT_EQ(r.appFlag, c.rev == 5 ? 82 : c.rev >= 6 ? 102 : 0) << c.rev;
    EXPECT_EQ(r.refUid.id0, c.rev >= 6 ? 91 : 0) << c.rev;
    EXPECT_EQ(r.pickKind, c.rev >= 6 ? 12 : 0) << c.rev;
    EXPECT_EQ(r.item, c.rev >= 6 ? 345 : 0) << c.rev;
    EXPECT_EQ(r.pick1, c.rev >= 6 ? 100 : 0) << c.rev;
    EXPECT_EQ(r.lost, c.rev >= 6 ? 104 : 0) << c.rev;
    EXPECT_EQ(r.unlinks, c.rev >= 6 ? 8 : 0) << c.rev;
    EXPECT_EQ(r.opt121, c.rev == 7 ? 0x7e : 0) << c.rev;
    EXPECT_EQ(r.pending, 0) << c.rev;
    EXPECT_EQ(r.frac, 0.0) << c.rev;
  }
}

TEST_F(Pnt3Test, AShortOldRecordIsRefusedAndKept) {
  // Revision 1 takes 96 bytes, so 90 are too few to read. The upgrade is refused before anything
  // is changed, and the record keeps its old revision and size.
  uint8_t old[90] = {};
  JsOmAddHead head = TestAddHead(old, sizeof old, OmClassWord(78, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(CdPnt3Revise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 1);
  EXPECT_EQ(Head(idx)->size, 90);
}

}  // namespace
