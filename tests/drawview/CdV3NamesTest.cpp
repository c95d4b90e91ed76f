// View-type names, section labels, section-method groups, the type and
// break predicates, detail boundary centres, the group message that holds
// one member back and the post-load upgrade steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View3Fixture.h"
#include "common/DbMsg.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "curve/CdLine2.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3Names.h"
#include "om/OmMsg.h"

namespace {

using view3_test::View3Test;

constexpr int kLead = 501;  // a class of no meaning: a group's leading member, an object that is no view

// The expected names are built from the message database at run time, so the test does not depend
// on the wording of the installed messages.
std::string Msg(int n) { return JkMsg(JkDbMsgID(), n); }

TEST(V3Names, TheNameOfEachViewType) {
  const struct {
    int type;
    std::string name;
  } kCases[] = {
      {1, Msg(817)},
      {10, Msg(1196) + " " + Msg(1197)},
      {17, Msg(1195) + " " + Msg(1200)},
      {26, Msg(1093) + " " + Msg(234)},
      {35, Msg(392) + " " + Msg(1202)},
      {36, Msg(1093)},
      {8, ""},
      {9, ""},
      {24, ""},
      {0, ""},
      {40, ""},
      {-3, ""},
  };
  for (const auto& c : kCases) {
    // Presetting the buffer to "x" shows that a type without a name still gets an empty string
    // written, with status 0.
    char name[kCdV3NameBytes] = "x";
    ASSERT_EQ(CdV3PrintVuName(c.type, name), 0) << c.type;
    EXPECT_EQ(name, c.name) << c.type;
  }
  // Types 28 to 34 take consecutive messages from 1334 on: type 30 must give message 1336.
  for (int t = 28; t <= 34; ++t) {
    char name[kCdV3NameBytes];
    ASSERT_EQ(CdV3PrintVuName(t, name), 0);
    EXPECT_EQ(name, Msg(1334 + t - 28)) << t;
  }
  EXPECT_EQ(CdV3PrintVuName(1, nullptr), 1);
}

// The last letter is stepped and a Z turns to A with a carry to the left, so "AZZ" gives "BAA" and
// "Z" grows to "AA". The letters I, O and Q are passed over: H goes to J, N to P and P to R. A
// character that is no letter just takes the next code, as 9 does to the colon.
TEST(V3Names, TheNextSectionLabel) {
  const struct {
    std::string in, out;
    int st;
  } kCases[] = {
      {"A", "B", 0},
      {"Z", "AA", 0},
      {"AZ", "BA", 0},
      {"AZZ", "BAA", 0},
      {"H", "J", 0},
      {"N", "P", 0},
      {"P", "R", 0},
      {"", "", 0},
      {"1", "2", 0},
      {"A9", "A:", 0},
      {std::string(31, 'Z'), std::string(31, 'A'), 1},  // the carry's 'A' does not fit
  };
  for (const auto& c : kCases) {
    // The zero fill supplies the terminator, because std::string::copy writes none.
    char label[kCdV3NameBytes] = {};
    c.in.copy(label, c.in.size());
    EXPECT_EQ(CdV3IncSectLbl(label), c.st) << c.in;
    // The label is compared after a failure too: with 31 Z's the status is 1, yet the letters have
    // already been turned to A.
    EXPECT_EQ(label, c.out) << c.in;
  }
  EXPECT_EQ(CdV3IncSectLbl(nullptr), 1);
}

TEST(V3Names, SectionMethodGroups) {
  // The index is the section method and the value its group: methods 1, 5, 7 and 11 are in group
  // 1, for instance, and 9, 10, 13 and 14 in group 3.
  const int kWant[16] = {0, 1, 2, 0, 0, 1, 2, 1, 2, 3, 3, 1, 2, 3, 3, 0};
  for (int m = 0; m < 16; ++m) EXPECT_EQ(CdV3GetSectMeth(m), kWant[m]) << m;
  // Numbers outside the table belong to group 0, the same answer as a method without a group.
  EXPECT_EQ(CdV3GetSectMeth(-1), 0);
  EXPECT_EQ(CdV3GetSectMeth(255), 0);
}

int Nop(JsObjHandle*, JsObjMsg*) { return 0; }

class V3Queries : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    CdPnt3ClassSetup();
    // The tests add bare records of these classes, so each class gets a method that does nothing;
    // a test that wants to see the messages puts its own in place.
    for (int c : {kLead, kLead + 1, 182, 77}) OmMethodSet(c, kOmMethodZeroDisp, Nop);
  }
  int Point(double x, double y) { return view3_test::AddPoint(x, y); }
  // A group of the points (its head lists first).
  int Boundary(const std::vector<std::pair<double, double>>& pts) {
    std::vector<int> m;
    for (auto [x, y] : pts) m.push_back(Point(x, y));
    return Group(m);
  }
};

TEST_F(V3Queries, PredicatesOnTheTypeAndTheBreaks) {
  for (int t : {21, 22, 23, 25, 26, 27, 35}) {
    JsObjHandle h = H(RawView(static_cast<uint8_t>(t)));
    EXPECT_EQ(CdV3IsDefn(&h), 1) << t;
    EXPECT_EQ(CdV3HasCrop(&h), 0) << t;
  }
  // This one view is taken through several states in turn, and the later checks rely on the groups
  // set by the earlier ones.
  JsObjHandle plain = H(RawView(kCdV3TypeProjFirst));
  EXPECT_EQ(CdV3IsDefn(&plain), 0);
  EXPECT_EQ(CdV3HasBrk(&plain), 0);
  EXPECT_EQ(CdV3HasCrop(&plain), 0);  // no boundary group
  // An empty boundary group already counts as a crop, whereas an empty break group does not count
  // as a break.
  V(plain.idx)->defGrp = Group({});
  EXPECT_EQ(CdV3HasCrop(&plain), 1);
  // A broken-out view's breaks are its base's.
  const int sect = RawView(kCdV3TypeBrkOut, plain.idx);
  JsObjHandle hs = H(sect);
  V(plain.idx)->brkGrp = Group({});
  EXPECT_EQ(CdV3HasBrk(&hs), 0);  // an empty break group
  V(plain.idx)->brkGrp = Group({AddRaw(182, &sect, sizeof(sect))});
  EXPECT_EQ(CdV3HasBrk(&hs), 1);
  EXPECT_EQ(CdV3HasBrk(&plain), 1);
  // The boundary group set above is still there; the break now in the view's own group overrides
  // it.
  EXPECT_EQ(CdV3HasCrop(&plain), 0);  // broken
  // An old break view is a type 19 of boundary kind 4.
  JsObjHandle d = H(RawView(kCdV3TypeDetail));
  V(d.idx)->bndKind = 4;
  EXPECT_EQ(CdV3OldBrk(&d), 1);
  // Boundary kind and view type are changed one at a time, since both must fit for the answer 1.
  V(d.idx)->bndKind = 3;
  EXPECT_EQ(CdV3OldBrk(&d), 0);
  V(d.idx)->bndKind = 4;
  V(d.idx)->type = kCdV3TypeDetailDep;
  EXPECT_EQ(CdV3OldBrk(&d), 0);
  // Something that is no view answers 0.
  JsObjHandle other{AddRaw(kLead, &sect, sizeof(sect)), nullptr, 0};
  EXPECT_EQ(CdV3IsDefn(&other), 0);
  EXPECT_EQ(CdV3HasBrk(&other), 0);
  EXPECT_EQ(CdV3HasCrop(&other), 0);
  EXPECT_EQ(CdV3IsDefn(nullptr), 0);
}

TEST_F(V3Queries, DetailBoundaryCentres) {
  double c[2], e[4];
  ASSERT_EQ(CdV3DtlBndCentre(Boundary({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), c, e), 0);
  EXPECT_EQ(std::vector<double>(c, c + 2), (std::vector<double>{1, 1}));
  // The extents are relative to the centre: 0 to 2 around the centre 1 gives -1 to 1 on both axes.
  EXPECT_EQ(std::vector<double>(e, e + 4), (std::vector<double>{-1, 1, -1, 1}));
  // Older views: samples (0,0), (1,1), (3,1) over 2 x 3 - 2.
  ASSERT_EQ(CdV3DtlBndCentreOld(Boundary({{0, 0}, {1, 1}, {2, 0}}), c, e), 0);
  // The samples add up to (4, 2), and the divisor is 4, not the number of samples, which gives (1,
  // 0.5).
  EXPECT_EQ(std::vector<double>(c, c + 2), (std::vector<double>{1, 0.5}));
  // The order is lowest x, highest x, lowest y, highest y. The samples span 0 to 3 and 0 to 1,
  // less the centre (1, 0.5).
  EXPECT_EQ(std::vector<double>(e, e + 4), (std::vector<double>{-1, 2, -0.5, 0.5}));
  // Too few points, no group, a member that is no point.
  EXPECT_EQ(CdV3DtlBndCentre(Boundary({}), c, e), 1);
  // The centre still held (1, 0.5) from the call before, so a failing call must clear it.
  EXPECT_EQ(std::vector<double>(c, c + 2), (std::vector<double>{0, 0}));
  EXPECT_EQ(CdV3DtlBndCentreOld(Boundary({{1, 1}}), c, e), 1);
  EXPECT_EQ(CdV3DtlBndCentre(-1, c, e), 1);
  // A single member that is no point fails the whole group, even beside a valid point.
  EXPECT_EQ(CdV3DtlBndCentre(Group({Point(0, 0), RawView(1)}), c, e), 1);
  EXPECT_EQ(CdV3DtlBndCentre(Boundary({{0, 0}}), nullptr, e), 1);
}

int gSent[64];
int gCount = 0;
int Record(JsObjHandle* h, JsObjMsg*) {
  // The index wraps at 64 but the count does not, so reading the first gCount entries holds for at
  // most 64 messages.
  gSent[gCount++ % 64] = h->idx;
  return 0;
}

TEST_F(V3Queries, TheGroupMessageHoldsBackTheFirstMemberOfWord8) {
  constexpr int kCls = kLead;
  // This replaces the empty method that SetUp gave the class, so that each delivery is recorded.
  OmMethodSet(kCls, kOmMethodZeroDisp, Record);
  const int32_t w = 0;
  std::vector<int> m;
  for (int i = 0; i < 4; ++i) m.push_back(AddRaw(kCls, &w, sizeof(w)));
  SetSource(m[0], 0, {3, 4}, kCls + 1);
  // The 8 counts although it is the second word of the label. The next member carries an 8 as well
  // but still gets the message, because one member at most is held back.
  SetSource(m[1], 0, {7, 8}, kCls + 1);
  SetSource(m[2], 0, {8}, kCls + 1);
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodZeroDisp);
  // Counting starts here, so messages sent while the objects were being made cannot enter the
  // comparison.
  gCount = 0;
  ASSERT_EQ(CdV3GrpMsgHoldOne(Group(m), &msg), 0);
  EXPECT_EQ(std::vector<int>(gSent, gSent + gCount), (std::vector<int>{m[0], m[2], m[3]}));
  EXPECT_EQ(CdV3GrpMsgHoldOne(Group(m), nullptr), 1);
}

TEST_F(V3Queries, AnOldDetailViewGetsItsOwnBoundaryCopy) {
  const int grp = Boundary({{0, 0}, {1, 0}});
  JsObjHandle d = H(RawView(kCdV3TypeDetail));
  V(d.idx)->bndKind = 3;
  V(d.idx)->defGrp = grp;
  ASSERT_EQ(CdV3UpgDtlPolyCopy(&d, nullptr), 0);
  // The view must end up with a different group, so that a later change to its boundary leaves the
  // original group alone.
  EXPECT_NE(V(d.idx)->defGrp, grp);
  EXPECT_EQ(Members(V(d.idx)->defGrp).size(), 3u);  // the head and two points
  // Another kind or type keeps its group.
  JsObjHandle p = H(RawView(kCdV3TypeProjFirst));
  V(p.idx)->bndKind = 3;
  V(p.idx)->defGrp = grp;
  ASSERT_EQ(CdV3UpgDtlPolyCopy(&p, nullptr), 0);
  EXPECT_EQ(V(p.idx)->defGrp, grp);
}

TEST_F(V3Queries, ADimensionsPointsTakeTheViewTheirLabelNames) {
  const int view = RawView(kCdV3TypeProjFirst);
  const int p1 = Point(0, 0), p2 = Point(1, 0);
  JsObjHandle h1 = H(p1), h2 = H(p2);
  // The second word of each point's label names the view and a 0 ends the list; 9999 stands for a
  // view that does not exist.
  const int l1[] = {5, view, 0}, l2[] = {5, 9999, 0};
  ASSERT_EQ(OmLblSet(&h1, l1), 0);
  ASSERT_EQ(OmLblSet(&h2, l2), 0);
  const int32_t w = 0;
  JsObjHandle dim = H(AddRaw(77, &w, sizeof(w)));
  // The upgrade reaches the points through the dimension's own label, which lists them up to the
  // closing 0.
  const int ld[] = {p1, p2, 0};
  ASSERT_EQ(OmLblSet(&dim, ld), 0);
  ASSERT_EQ(CdV3UpgDimPntOwner(&dim, nullptr), 0);
  EXPECT_EQ(static_cast<JsCdPnt3Rec*>(Head(p1)->record)->view, view);
  // A label naming no existing view leaves the point with view -1 and does not make the upgrade
  // fail.
  EXPECT_EQ(static_cast<JsCdPnt3Rec*>(Head(p2)->record)->view, -1);
  // The current document must be the same after the upgrade as before it.
  EXPECT_EQ(JgOm, doc);
}

TEST_F(V3Queries, SectionArrowLinesHiddenAndShown) {
  CdLine2ClassSetup();
  const double pts[4] = {0, 0, 1, 0};
  const JsWireAt hidden{1, 255, 1, 0}, drawn{1, 2, 1, 0};
  int a = -1, b = -1;
  ASSERT_EQ(CdLine2Create(pts, &hidden, 0, &a), 0);
  ASSERT_EQ(CdLine2Create(pts, &hidden, 0, &b), 0);
  // The point between the lines checks that both callbacks pass over other classes and still reach
  // the second line.
  const int grp = Group({a, Point(0, 0), b});
  auto walk = [&](JfOmTravCb cb, const int* value) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    // The traversal message carries the callback's value in its first argument and the callback
    // itself in the second.
    m.arg1 = reinterpret_cast<uintptr_t>(value);
    m.arg2 = reinterpret_cast<uintptr_t>(cb);
    return OmDocGrpMsgIdx(doc, Bin(), grp, &m);
  };
  EXPECT_EQ(walk(CdV3ArrowHiddenCb, nullptr), 0);  // every line hidden
  const int type = 4;
  ASSERT_EQ(walk(CdV3ArrowShowCb, &type), 0);
  EXPECT_EQ(static_cast<JsCdLine2*>(Head(a)->record)->at.lineType, 4);
  EXPECT_EQ(static_cast<JsCdLine2*>(Head(b)->record)->at.lineType, 4);
  // One line type other than 255 is enough for the answer 1; here both lines now have type 4.
  EXPECT_EQ(walk(CdV3ArrowHiddenCb, nullptr), 1);
  static_cast<JsCdLine2*>(Head(b)->record)->at = drawn;
  EXPECT_EQ(walk(CdV3ArrowShowCb, nullptr), 1);  // no value
}

int gHostView = -1;
int HostMat(int view, JsMat3* m) {
  gHostView = view;
  *m = JgIdentMat3;
  // The matrix starts as a copy of the identity, so its flag has to be cleared once the shift
  // below makes it something else.
  m->ident = 0;
  m->m[0][3] = 1.0;  // the plane z = 2, its origin at x = 1
  m->m[2][3] = 2.0;
  return 0;
}

TEST_F(V3Queries, ACurveIsProjectedIntoTheViewsPlane) {
  // Two control points of three coordinates, (1, 1, 9) and (4, 2, -3); their differing z values
  // must not show in the result.
  const double pts[] = {1, 1, 9, 4, 2, -3};
  const JsCptsParm parm{1e-9};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkCptsMkCrv(2, 3, 1, pts, &parm, &c), 0);
  const int v = RawView(kCdV3TypeProjFirst);
  JsNurbCurv* out = nullptr;
  ASSERT_EQ(CdV3CrvTo2D(v, c, &out), 0);  // without the host: the plane z = 0
  ASSERT_EQ(out->stride, 2);
  EXPECT_EQ(std::vector<double>(out->cps, out->cps + 4), (std::vector<double>{1, 1, 4, 2}));
  // Each result belongs to the caller and is freed before the variable is used for the next one.
  JkCrvFree(&out);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdV3HostViewMat, &HostMat);
  ASSERT_EQ(CdV3CrvTo2D(v, c, &out), 0);
  EXPECT_EQ(gHostView, v);
  // In the plane's own coordinates: along its axes, a 2D curve.
  EXPECT_EQ(std::vector<double>(out->cps, out->cps + 4), (std::vector<double>{0, 1, 3, 2}));
  JkCrvFree(&out);
  EXPECT_EQ(CdV3CrvTo2D(Point(0, 0), c, &out), 1);  // no drawing view
  EXPECT_EQ(out, nullptr);
  // The function table is shared by the whole process, so the hook is taken out again for the
  // tests that follow.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdV3HostViewMat, nullptr);
  JkCrvFree(&c);
}

}  // namespace
