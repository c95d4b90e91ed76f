// The 3D point object (class 78): creation and what a failed one leaves, the
// readers and writers, variables and pick paths (its messages and stored
// form: CdPnt3MsgTest.cpp).
#include "Pnt3Fixture.h"

namespace {

using namespace pnt3_test;

// The buffer holds the largest stored size, and each pass offers only the first sizes[rev] bytes
// of it. The expected value is the size as stored, so adding an object of an older revision must
// not enlarge it. A new revision needs a table entry, a higher loop bound and possibly a longer
// buffer.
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
  // An owner of 0 and a negative ppath both mean no link, and both are stored as -1. The second
  // point below, with 9 and 12, shows that positive indices go into the record as given.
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
  // The shared look keeps its own line type 6, although the record above got 7. Creation has to
  // change a copy, or later points that start from this global would change too.
  EXPECT_EQ(JgCdRefPntAt.lineType, 6);
  d.owner = 9;
  d.ppath = 12;
  JsObjHandle h2 = Make(d);
  EXPECT_EQ(P(h2)->owner, 9);
  EXPECT_EQ(P(h2)->ppath, 12);
}

// For this type the owner field of the input only names the object to take an identifier from. It
// is not kept as a link, so the record's owner stays -1 and refUid carries the reference.
TEST_F(Pnt3Test, ATypeThirteenPointKeepsTheUidOfItsObject) {
  JsObjHandle target = Make(Data(kCdPnt3Free));
  JsUid source{5, 6, 7};
  // The target needs its identifier before the point is made, because creation reads it at that
  // moment. The 5 and 7 sent here are what refUid shows below.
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
  // The status is 1, the index stays -1 and the live count does not move, so a caller has nothing
  // to clean up after the refusal.
  EXPECT_EQ(CdPnt3Create(&d, nullptr, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Live(), before);
}

TEST_F(Pnt3Test, ANameBecomesTheOwningStringAndAFailedCreateLeavesNothing) {
  JsCdPnt3 d = Data(kCdPnt3Free);
  // The leading -1 and the closing 0 both count in the label length, which is why four words give
  // a length of 4 below.
  const int32_t label[4] = {-1, 40, 41, 0};
  d.label = label;
  JsObjHandle h = Make(d, "P7");
  const int owner = P(h)->owner;
  ASSERT_GE(owner, 1);
  EXPECT_EQ(ClassOf(owner), kOmClassString);
  EXPECT_EQ(OmLblLen(OmLblPtr(&h)), 4);
  const int before = Live();
  // Each round makes a later allocation fail, the first in round 1, the second in round 2, until a
  // round meets no failure and the create succeeds. This walks through every point at which the
  // create can run out of memory.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    int idx = -1;
    const int st = CdPnt3Create(&d, "P8", &idx);
    // The failure is switched off before anything is checked, so that the checks and the rest of
    // the test run with normal memory.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
    // This bound ends the loop if the create never succeeds. It has to be raised if creation ever
    // needs 60 allocations or more.
    ASSERT_LT(n, 60);
  }
  // The successful round adds two objects, the point and its name string. Since the count was
  // taken before the loop, this also shows that no failed round left anything behind.
  EXPECT_EQ(Live(), before + 2);
}

// An empty string is treated like no name at all: no string object is made and the owner stays -1.
TEST_F(Pnt3Test, AnEmptyNameMakesNoString) {
  JsObjHandle h = Make(Data(kCdPnt3Free), "");
  EXPECT_EQ(P(h)->owner, -1);
}

// One curve end point: what goes into the create, then what par[1] and par[2] must hold
// afterwards.
struct CurveEndCase {
  float end;     // the end code (first parameter)
  double y;      // off the line by this much
  float second;  // what the parameters become
  float third;
};

// The first parameter selects the treatment. The end codes 0 and 100000 leave the other two
// parameters at the fixture's 1.5 and 2.5. With 7 the point is measured against the curve: x is
// 2.5 on a line from 0 to 10, so the fraction is 0.25 and 0.2501 is stored. A point too far off
// still gets 2.0 as its second parameter, but -1 in place of a fraction.
TEST_F(Pnt3Test, ACurvePointBetweenTheEndsGetsItsFraction) {
  const int curve = LineCurve();
  // The off-line case is built from the current tolerance plus 1, so it stays outside whatever the
  // tolerance is.
  const float tol = static_cast<float>(TolPointMax());
  const std::vector<CurveEndCase> cases = {
      {7.0f, 0.0, 2.0f, 0.25f + 0.0001f},    // on the line: the fraction, marked
      {7.0f, 3.0 * tol + 1.0, 2.0f, -1.0f},  // off it: no fraction
      {0.0f, 0.0, 1.5f, 2.5f},               // the start: the parameters stay
      {100000.0f, 0.0, 1.5f, 2.5f},          // the end
  };
  for (const CurveEndCase& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3CrvEnd);
    d.p[0] = 2.5;
    d.p[1] = c.y;
    d.p[2] = 0.0;
    d.par[0] = c.end;
    // The curve reaches the create through the label, between the leading -1 and the closing 0.
    // The point has no other field that names it here.
    const int32_t label[3] = {-1, curve, 0};
    d.label = label;
    JsObjHandle h = Make(d);
    EXPECT_EQ(P(h)->par[1], c.second) << c.end << " " << c.y;
    EXPECT_EQ(P(h)->par[2], c.third) << c.end << " " << c.y;
  }
}

// A point to project, then the expected fraction along the curve and the distance to it.
struct FracCase {
  double x, y;
  double fraction, distance;
};

// The fraction is clamped to the ends of the line, and the distance is then measured to the
// clamped point. For x = 12 on a line that ends at 10 the fraction is 1 and the distance 2; for x
// = -2 they are 0 and 2. The point (5, 3) lies above the middle, which gives 0.5 and 3.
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
  // An object that is not a curve is refused with 1, and both results are set to 0 rather than
  // left at -1. A caller can't tell this from a real hit at the start by the values alone, so the
  // status must be tested.
  EXPECT_EQ(CdPnt2Frac(1.0, 0.0, 0.0, p.idx, &f, &dist), 1);
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(dist, 0.0);
  EXPECT_EQ(CdPnt2Frac(1.0, 0.0, 0.0, curve, nullptr, nullptr), 1);
}

// With key point -1 the evaluation uses the parameter passed in. With a key point given, the
// parameter is an output: it goes in as 0.25 and comes back as 1.
TEST_F(Pnt3Test, CurveEvaluationAtAParameterAndAtAKeyPoint) {
  const int curve = LineCurve();
  JsObjHandle h{curve, nullptr, 0};
  double t = 0.25;
  JsEvalCurv ev{};
  ASSERT_EQ(CdCvEval(&h, 1, -1, &t, &ev), 0);
  EXPECT_NEAR(ev.pnt.x, 2.5, 1e-12);
  EXPECT_EQ(ev.pnt.y, 0.0);
  // The parameter runs from 0 to 1 over a line of length 10, so the first derivative along x is
  // 10.
  EXPECT_NEAR(ev.deriv[0].x, 10.0, 1e-9);
  // Key point 1 is the end: the parameter moves onto it.
  t = 0.25;
  ASSERT_EQ(CdCvEval(&h, 0, 1, &t, &ev), 0);
  EXPECT_NEAR(t, 1.0, 1e-12);
  EXPECT_NEAR(ev.pnt.x, 10.0, 1e-12);
  JsObjHandle p = Make(Data(kCdPnt3Free));
  t = 0.5;
  ev.pnt.x = 99.0;
  EXPECT_EQ(CdCvEval(&p, 0, -1, &t, &ev), 1);
  // A refused evaluation clears the point, so the 99 stored before the call must not survive.
  EXPECT_EQ(ev.pnt.x, 0.0);
}

// The steps share one point and build on each other: the direction, type, flags and lost byte set
// early are still there for the later checks. Keep the order when adding a step.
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
  // A null output is accepted here and still answers 0.
  EXPECT_EQ(CdPnt3GetDir(&h, nullptr), 0);
  // Setting the direction kind also changes the point's type, so the curve parameter type it was
  // created with is gone from here on.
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
  // A lost link makes the point count as free, although its type is not the free one. The same two
  // readers gave 0 just before this byte was set.
  P(h)->lost = 1;
  EXPECT_EQ(CdPnt3IsLinkLost(&h), 1);
  EXPECT_EQ(CdPnt3IsFree(&h), 1);
  int out = -1;
  ASSERT_EQ(CdPnt3InqInst(&h, &out), 0);
  EXPECT_EQ(out, 4);
  ASSERT_EQ(CdPnt3InqProm(&h, &out), 0);
  EXPECT_EQ(out, 1);
  ASSERT_EQ(CdPnt3SetProm(&h, 0), 0);
  ASSERT_EQ(CdPnt3InqProm(&h, &out), 0);
  EXPECT_EQ(out, 0);
  ASSERT_EQ(CdPnt3SetId(&h, 17), 0);
  EXPECT_EQ(P(h)->id, 17);
  ASSERT_EQ(CdPnt3InqHiVu(&h, &out), 0);
  EXPECT_EQ(out, 0);
  // The view and its flag are set straight in the record, and only then does the reader answer 1.
  // With no view and the flag clear it gave 0 above.
  P(h)->view = 3;
  P(h)->flags |= kCdPnt3FlagHiView;
  ASSERT_EQ(CdPnt3InqHiVu(&h, &out), 0);
  EXPECT_EQ(out, 1);
}

// Readers and writers that return a status refuse another class with 1 and leave the output and
// the object as they were. The yes/no questions have no status to give, so they answer 0, which
// reads the same as a plain no.
TEST_F(Pnt3Test, AnotherClassIsRefusedAndLeftAlone) {
  JsObjHandle other = Point(1, 2, 3);
  const int mods = Mods(other);
  double v[3] = {7, 7, 7};
  int out = -5;
  EXPECT_EQ(CdPnt3InqXyz(&other, v), 1);
  EXPECT_EQ(v[0], 7.0);
  EXPECT_EQ(CdPnt3SetXyz(&other, v), 1);
  EXPECT_EQ(CdPnt3SetId(&other, 3), 1);
  EXPECT_EQ(CdPnt3Marker(&other, 2), 1);
  EXPECT_EQ(CdPnt3InqProm(&other, &out), 1);
  EXPECT_EQ(out, -5);
  EXPECT_EQ(CdPnt3IsDir(&other), 0);
  EXPECT_EQ(CdPnt3IsFree(&other), 0);
  EXPECT_EQ(CdPnt3IsExternal(&other), 0);
  EXPECT_EQ(Mods(other), mods);
  EXPECT_EQ(P3(other)->p[0], 1.0);
  JsInpGen g{};
  // The generic input reader accepts an object of another class: it returns 0 and says through
  // isPnt that there is no point in it.
  EXPECT_EQ(CdPnt3InqGen(&other, &g), 0);
  EXPECT_EQ(g.isPnt, 0);
}

// The flags before the call, the marker to set, and the flags expected afterwards.
struct MarkerCase {
  uint8_t flags;
  int marker;
  uint8_t want;
};

// A marker other than 0 masks the flags down to the instance bit, so 0xff becomes 4, and a byte
// without that bit becomes 0. Marker 0 is stored too, but leaves the flags as they are, hence 0xff
// in the third case.
TEST_F(Pnt3Test, AMarkerLeavesOnlyTheInstanceBit) {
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
  // The display switch is global and outlives this point, so it is put back to 0 for the tests
  // that follow.
  EXPECT_EQ(CdPnt3SetDispMarker(0), 0);
  EXPECT_EQ(CdPnt3DispMarkerIs(), 0);
}

struct Cop2Case {
  int8_t kind;
  int status;
};

// The cases sit on both sides of each limit: 0 and 40 are refused, 1 and 39 accepted. The kind is
// a signed byte, so -1 must be refused as well and not be read as 255.
TEST_F(Pnt3Test, DimensionPickDataOnlyForKindsOneToThirtyNine) {
  const std::vector<Cop2Case> cases = {{0, 1}, {40, 1}, {-1, 1}, {1, 0}, {39, 0}, {17, 0}};
  for (const Cop2Case& c : cases) {
    JsCdPnt3 d = Data(kCdPnt3Free);
    d.pickKind = c.kind;
    JsObjHandle h = Make(d);
    // The 99s show that a refusal writes none of the four outputs. For accepted kinds, 300, 21 and
    // 22 are the pick data the fixture put into the point.
    uint8_t kind = 99, b1 = 99, b2 = 99;
    uint16_t item = 99;
    EXPECT_EQ(CdPnt3InqCop2Dat(h.idx, &kind, &item, &b1, &b2), c.status) << int{c.kind};
    EXPECT_EQ(CdPnt3IsPickCop2(h.idx), c.status == 0 ? 1 : 0) << int{c.kind};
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

// What one point type must report through the type, criticality and generic input readers.
struct TypeCase {
  int type;
  int text;  // message number of the type text
  int crit;
  int input;
};

// Types 5, 6 and 7 are left out because they give numbers instead of points; the next test covers
// them. Several types share results: 11 has the same text as 0, and both 3 and 8 are passed on as
// input kind 3.
TEST_F(Pnt3Test, TypeTextCriticalityAndInputType) {
  const std::vector<TypeCase> cases = {
      {0, 349, 0, 0}, {1, 350, 1, 1},   {2, 351, 2, 2},   {3, 352, 2, 3},    {4, 353, 1, 4},    {8, 357, 2, 3},
      {9, 358, 3, 9}, {10, 359, 3, 10}, {11, 349, 0, 11}, {12, 1619, 0, 12}, {13, 1620, 0, 13},
  };
  for (const TypeCase& c : cases) {
    JsCdPnt3 d = Data(c.type);
    // Type 13 can't be created without an existing object to take an identifier from, so it gets a
    // fresh point. The other types are created without an owner.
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

// Types 5 to 7 pass p[0] on as a number with codes 1 to 3, while the others are passed on as
// points. A type 3 point with a lost link falls back to input kind 0, though it would normally
// give 3. A direction kind other than 0 sets hasDir for numbers and points alike.
TEST_F(Pnt3Test, GenericInputOfValuesLostLinksAndDirections) {
  struct Case {
    int type;
    uint8_t lost, dirKind;
    uint8_t isNum, isPnt, hasDir;
    int code, kind;
  };
  const std::vector<Case> cases = {{5, 0, 0, 1, 0, 0, 1, 0},
                                   {6, 0, 0, 1, 0, 0, 2, 0},
                                   {7, 0, 1, 1, 0, 1, 3, 0},
                                   {3, 1, 0, 0, 1, 0, 0, 0},
                                   {8, 0, 2, 0, 1, 1, 0, 3}};
  for (const Case& c : cases) {
    JsCdPnt3 d = Data(c.type);
    d.p[0] = 42.0;
    JsObjHandle h = Make(d);
    // Both bytes are written into the finished record, since the case needs a state that the
    // create was not asked for.
    P(h)->lost = c.lost;
    P(h)->dirKind = c.dirKind;
    JsInpGen g{};
    ASSERT_EQ(CdPnt3InqGen(&h, &g), 0);
    EXPECT_EQ(g.isNum, c.isNum) << c.type;
    EXPECT_EQ(g.isPnt, c.isPnt) << c.type;
    EXPECT_EQ(g.hasDir, c.hasDir) << c.type;
    EXPECT_EQ(g.code, c.code) << c.type;
    EXPECT_EQ(g.pntKind, c.kind) << c.type;
    EXPECT_EQ(g.value, c.isNum ? 42.0 : 0.0) << c.type;
    // Points get their direction copied even when hasDir is 0, so hasDir has to be tested before
    // the vector is used. Only a number without a direction leaves it at 0.
    EXPECT_EQ(g.dir[0], c.isPnt || c.hasDir ? 10.0 : 0.0) << c.type;
  }
}

// The external form needs both the external byte and an id above 0, so 7 gives ExtPoint7. With an
// id of 0 or -3, or on a point that is not external, the name is the message text followed by #
// and the object index.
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
    const std::string want =
        c.ext ? "ExtPoint" + std::to_string(c.id) : std::string(JkMsg(JkDbMsgID(), 166)) + "#" + std::to_string(h.idx);
    EXPECT_EQ(std::string(OmNameGet(&name)), want) << c.id;
    // Every pass gets a new name and releases it again once it has been compared.
    OmNameDel(&name);
  }
}

// A positive variable code writes and the same code negated reads. Writing equal values must not
// raise the modification count, but a change in just one of the three floats must.
TEST_F(Pnt3Test, UnchangedParametersDoNotTouch) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  const int mods = Mods(h);
  float same[3] = {0.5f, 1.5f, 2.5f};
  ASSERT_EQ(Var(h, 69, same), 0);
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
    // A pointer to the record's member lets one loop compare the stored byte directly, apart from
    // reading it back through the negative code. A write and a read that were wrong in the same
    // way would otherwise agree.
    uint8_t R::*field;
  };
  const std::vector<ByteCase> bytes = {{17, &R::opt17},    {50, &R::opt50},   {81, &R::blank}, {119, &R::flags},
                                       {226, &R::appFlag}, {229, &R::opt229}, {318, &R::lost}};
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
  // Only the lowest bit belongs to this variable: 0x20 becomes 0x21, and setting the bit again
  // must not flip it back.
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
  // The code word is both input and output. The call still returns 0 for an unknown code, so the
  // caller has to look at the word to learn that nothing was handled.
  ASSERT_EQ(Send(h.idx, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(code, 0);
}

// An index of the wrong class is not reported as an error: the write returns 0 and the view
// becomes or stays -1. A caller that needs to know has to read the view back.
TEST_F(Pnt3Test, AViewIsKeptOnlyWhenItIsAViewObject) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  int32_t view = h.idx;  // a point, not a view
  ASSERT_EQ(Var(h, 66, &view), 0);
  EXPECT_EQ(P(h)->view, -1);
  uint8_t rec[16] = {};
  // A bare object of class 87 is enough to be accepted as a view; its contents are all zero.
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
  // There are 250 label words and a closing 0, which is more than a read will copy. Words 1000 to
  // 1199 come out and the last fifty are cut off, with the count lowered to 200 to match.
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
  // For a write the first word is the number of words that follow, here three. No closing 0 is
  // passed.
  const int32_t add[4] = {3, 5, 6, 7};
  ASSERT_EQ(Var(g, 83, const_cast<int32_t*>(add)), 0);
  std::vector<int32_t> back(201, -7);
  ASSERT_EQ(Var(g, -83, back.data()), 0);
  EXPECT_EQ(back[0], 3);
  EXPECT_EQ(back[3], 7);
  EXPECT_EQ(back[4], -7);
  // The count of 201 has to be refused before the words are read, because this array has only one
  // word after it.
  const int32_t bad[2] = {201, 0};
  EXPECT_EQ(Var(g, 83, const_cast<int32_t*>(bad)), 1);
}

// A path starts with its number of entries, followed by the entries. It is kept as an object of
// its own, which the point refers to by index.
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
  // Setting a new path also deletes the old path object, so an index kept from before the call is
  // no longer valid.
  EXPECT_EQ(Head(first), nullptr);
  // Refused: a count below 1 or above 199, another class; nothing made.
  JsObjHandle other = Point(0, 0, 0);
  const int before = Live();
  const int keep = P(h)->ppath;
  std::vector<int> none = {0};
  EXPECT_EQ(CdPnt3SetPath(&h, none.data()), 1);
  // The array really has 200 entries after the count, so it is refused for the count alone and not
  // for missing data.
  std::vector<int> many(201, 3);
  many[0] = 200;
  EXPECT_EQ(CdPnt3SetPath(&h, many.data()), 1);
  EXPECT_EQ(CdPnt3SetPath(&other, next.data()), 1);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(P(h)->ppath, keep);
}

// The old path may only be deleted once the new one is complete. Failing one allocation after
// another shows that the point still has its old path and the document its old number of objects
// after each failure.
TEST_F(Pnt3Test, AFailedSetPathKeepsTheOldPathAndMakesNone) {
  JsObjHandle h = Make(Data(kCdPnt3Free));
  std::vector<int> path = {2, 5, 9};
  ASSERT_EQ(CdPnt3SetPath(&h, path.data()), 0);
  const int keep = P(h)->ppath;
  const int before = Live();
  std::vector<int> next = {3, 6, 7, 8};
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdPnt3SetPath(&h, next.data());
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(P(h)->ppath, keep) << n;
    EXPECT_EQ(Live(), before) << n;
    ASSERT_LT(n, 40);
  }
  // The count is unchanged even after the successful round, because one path object was added and
  // one deleted.
  EXPECT_EQ(Live(), before);
  EXPECT_NE(P(h)->ppath, keep);
  EXPECT_EQ(Head(keep), nullptr);
}

}  // namespace
