// Dimensions in broken drawing views: the references of the defining
// points, the points moved through the application base, the lines and
// arcs cut at the breaks and the scale of an associated view.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ClassObjFixture.h"
#include "base/ApBase.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "dimcalc/DmBrkView.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimOut.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomRecords.h"
#include "om/OmBin.h"

namespace {

using Halvern::Tarvo::Ap::Base;

int gHasBrk = 1;       // what the view's break test answers
// The default of -2 matches no point: one without a reference is passed as -1, and its move must
// still succeed.
int gFailRef = -2;     // function 150 fails for this reference
bool gCutAll = false;  // function 152 leaves no pieces

// Leaves a trace of both arguments in the point: the view as thousands in the first coordinate,
// the reference added to the second. A failing call returns before it touches the point.
int ToView(int view, int ref, double pt[2]) {
  if (ref == gFailRef) return 1;
  pt[0] += 1000.0 * view;
  pt[1] += ref;
  return 0;
}
// Takes back the view's share but not the reference, so a round trip shows which reference was
// used. It also fails unless the caller passes exactly 0 and -1 as the second and third arguments.
int ToModel(int view, int zero, int minusOne, double pt[2], int* flag) {
  if (zero != 0 || minusOne != -1) return 1;
  pt[0] -= 1000.0 * view;
  *flag = 1;
  return 0;
}
// Cuts the middle fifth out of every line; arcs stay whole.
int Cut(int, JsListObj* curves, const double*) {
  // The pieces are gathered apart because the list is still being read by index; it is refilled
  // once the loop is done.
  std::vector<JsNurbCurv*> out;
  for (int i = 0; i < curves->count; ++i) {
    JsNurbCurv* c = nullptr;
    JkListGet(curves, i, &c);
    JsCrvPrim p{};
    // Kind 0 is a line. With gCutAll set the conversion is skipped and the curve falls through to
    // the last branch, which frees it.
    if (!gCutAll && JkNrb2CrvPrim(c, &p) == 0 && p.kind == 0) {
      // The first piece covers 0 to 0.4 of the line and the second 0.6 to 1, so a line from x = 0
      // to 10 becomes 0 to 4 and 6 to 10.
      const double a[3] = {p.p0.x, p.p0.y, 0},
                   b[3] = {p.p0.x + 0.4 * (p.p1.x - p.p0.x), p.p0.y + 0.4 * (p.p1.y - p.p0.y), 0};
      const double d[3] = {p.p0.x + 0.6 * (p.p1.x - p.p0.x), p.p0.y + 0.6 * (p.p1.y - p.p0.y), 0},
                   e[3] = {p.p1.x, p.p1.y, 0};
      JsNurbCurv *c1 = nullptr, *c2 = nullptr;
      JkNrbMkCrv(1, 2, a, b, 1e-9, &c1);
      JkNrbMkCrv(1, 2, d, e, 1e-9, &c2);
      out.push_back(c1);
      out.push_back(c2);
      JkCrvFree(&c);
    } else if (!gCutAll) {
      out.push_back(c);
    } else {
      JkCrvFree(&c);
    }
  }
  // By now each curve has either been freed or handed to out, so the list can be emptied and
  // filled with the pointers in out, in their order.
  JkListReset(curves);
  for (JsNurbCurv* c : out) JkListIns(curves, curves->count, &c);
  return 0;
}
int HasBrk(int*) { return gHasBrk; }

class BrkView : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    ASSERT_EQ(OmBinSetTarget("drawing", 4, 0), 0);
    const int32_t rec[16] = {};
    // Two records with the same zero content that differ in class: the tests treat 87 as a drawing
    // view and 81 as an object that is none.
    view = AddRaw(87, rec, sizeof rec);
    other = AddRaw(81, rec, sizeof rec);
    // The application base is one shared instance, so the functions set here outlive the test
    // unless TearDown clears them.
    Base* b = Base::instance();
    b->setFunction(kDmBrkToView, ToView);
    b->setFunction(kDmBrkToModel, ToModel);
    b->setFunction(kDmBrkClip, Cut);
    JgDmBrkViewCalls.hasBrk = HasBrk;
    // These globals keep their values from one test to the next, so each test starts by setting
    // them back.
    gHasBrk = 1;
    gFailRef = -2;
    gCutAll = false;
  }
  void TearDown() override {
    Base* b = Base::instance();
    for (int n : {kDmBrkToView, kDmBrkToModel, kDmBrkClip}) b->setFunction(n, static_cast<ApBaseFunc>(nullptr));
    JgDmBrkViewCalls = JsDmBrkViewCalls{};
    dmFreeDimInfo(&info);
    dmVLFree(&list);
    dmVLFree(&crits);
    ClassObjTest::TearDown();
  }
  // A dimension of type with members, points per member and label words.
  void Dim(int type, int members, int points, std::vector<int> labels) {
    // Releasing the previous dimension first lets a test call this in a loop, as the reference
    // cases do.
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.infoWord = view;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, members, &info.members), 0);
    info.members.count = members;
    auto* m = static_cast<JsPerDmAttr*>(info.members.data);
    // The first member alone gets points; further members stay empty and matter through their
    // number.
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, points, &m[0].points), 0);
    m[0].points.count = points;
    info.labelCount = static_cast<int>(labels.size());
    // One word more than needed, so that an empty label list still asks for memory.
    ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * (labels.size() + 1), &info.labels), 0);
    for (size_t i = 0; i < labels.size(); ++i) info.labels[i] = labels[i];
  }
  // Copies the references and frees the array. For a type without references r stays null and n is
  // 0, which gives an empty vector.
  std::vector<int> Refs() {
    int n = 0;
    int* r = nullptr;
    EXPECT_EQ(dmDimPntRefs(&info, &n, &r), 0);
    std::vector<int> v(r, r + n);
    if (r) JkMemFree(reinterpret_cast<void**>(&r));
    return v;
  }
  // Entries are appended at list.count, and the room allocated is just that of ls, so the list
  // must be empty on entry; tests that call this again free it first.
  void Lines(std::vector<std::vector<double>> ls) {
    ASSERT_EQ(dmVLAlloc(kDmVLLine, static_cast<int>(ls.size()), &list), 0);
    for (const auto& l : ls) {
      JsDmLine& e = static_cast<JsDmLine*>(list.data)[list.count++];
      e.words[kDmLineColor] = 3;
      e.words[kDmLineFlag] = kDmElemShown;
      e.x1 = l[0], e.y1 = l[1], e.x2 = l[2], e.y2 = l[3];
    }
  }
  // The two ends of the whole line: i0 and i1 are the indices of the elements they lie on. Both
  // start visible, so a later 0 was set by the clipping.
  void Ends(int i0, int i1) {
    ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 2, &crits), 0);
    crits.count = 2;
    auto* c = static_cast<JsDmCritPnt*>(crits.data);
    c[0].index = i0;
    c[1].index = i1;
    c[0].visible = c[1].visible = kDmElemShown;
  }
  const JsDmLine& L(int i) const { return static_cast<const JsDmLine*>(list.data)[i]; }
  const JsDmCritPnt& C(int i) const { return static_cast<const JsDmCritPnt*>(crits.data)[i]; }
  int view = 0, other = 0;
  JsDimInfo info{};
  JsDimVList list{}, crits{};
};

TEST_F(BrkView, TheReferencesOfTheDefiningPoints) {
  // refs is the wanted reference per point, -1 where the labels give none. Type 1 shows two
  // readings: three labels for three points are taken one by one, but four are read as pairs,
  // giving 10, 12 and then -1. Type 2 with three members takes its first and seventh labels, so
  // with six labels both points lose their reference.
  struct Case {
    int type, members, points;
    std::vector<int> labels, refs;
  } cases[] = {
      {2, 3, 2, {10, 11, 12, 13, 14, 15, 16}, {10, 16}},
      {2, 3, 2, {10, 11, 12, 13, 14, 15}, {-1, -1}},
      {1, 1, 3, {10, 11, 12}, {10, 11, 12}},
      {1, 1, 3, {10, 11, 12, 13}, {10, 12, -1}},
      {3, 2, 2, {10, 11, 12, 13, 14}, {12, 14}},
      {4, 2, 2, {10, 11, 12}, {10, 12}},
      {17, 1, 5, {10, 11, 12, 13, 14}, {10, 12, 14, 14, -1}},
      {21, 1, 4, {10, 11}, {10, 10, 11, 11}},
      {48, 1, 4, {10, 11}, {10, 10, -1, -1}},  // entries past the points are not written
      {74, 1, 3, {10, 11, 12, 13, 14, 15}, {10, 12, 14}},
      {31, 1, 2, {10}, {10, -1}},
      {79, 1, 2, {10, 11, 12, 13}, {10, 12}},
      {79, 1, 2, {10, 11, 12}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Dim(c.type, c.members, c.points, c.labels);
    EXPECT_EQ(Refs(), c.refs);
  }
  // A type without references has no array.
  Dim(18, 1, 2, {10, 11});
  EXPECT_TRUE(Refs().empty());
  EXPECT_EQ(dmDimPntRefs(nullptr, nullptr, nullptr), 1);
}

TEST_F(BrkView, PointsMoveIntoTheViewAndBack) {
  Dim(1, 1, 2, {5, 0, 6, 0});  // four words: the references of the pairs
  double p[4] = {1, 2, 3, 4};
  ASSERT_EQ(DmOrgPntInV3(&info, 2, p), 0);
  // The second coordinates are 2 + 5 = 7 and 4 + 6 = 10, which shows that each point was moved
  // with its own reference.
  EXPECT_EQ(std::vector<double>(p, p + 4), (std::vector<double>{1 + 1000.0 * view, 7, 3 + 1000.0 * view, 10}));
  ASSERT_EQ(DmRalePntInV3(&info, 2, p), 0);
  EXPECT_EQ(std::vector<double>(p, p + 4), (std::vector<double>{1, 7, 3, 10}));
  // More points than references: the others move with -1; a point whose
  // move fails keeps its place.
  gFailRef = 6;
  // The references are 5, 6 and -1. The second move fails, so that point stays at (0, 0), and the
  // call as a whole still returns 0.
  double q[6] = {0, 0, 0, 0, 0, 0};
  ASSERT_EQ(DmOrgPntInV3(&info, 3, q), 0);
  EXPECT_EQ(std::vector<double>(q, q + 6), (std::vector<double>{1000.0 * view, 5, 0, 0, 1000.0 * view, -1}));
  // A lost reference, a dimension outside a view, no function: unchanged.
  double r[2] = {1, 2};
  info.refStatus = -1;
  EXPECT_EQ(DmOrgPntInV3(&info, 1, r), 0);
  info.refStatus = 0;
  info.infoWord = other;
  EXPECT_EQ(DmOrgPntInV3(&info, 1, r), 0);
  info.hostObj = view;  // the second candidate counts only with a positive first or feature link
  info.infoWord = 0;
  EXPECT_EQ(DmOrgPntInV3(&info, 1, r), 0);
  EXPECT_EQ(std::vector<double>(r, r + 2), (std::vector<double>{1, 2}));
  info.ftrLink = 1;
  EXPECT_EQ(DmOrgPntInV3(&info, 1, r), 0);
  EXPECT_EQ(r[0], 1 + 1000.0 * view);
  Base::instance()->setFunction(kDmBrkToView, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(DmOrgPntInV3(&info, 1, r), 0);
  // The value of the previous call: a second move would have added the view's thousands again.
  EXPECT_EQ(r[0], 1 + 1000.0 * view);
  EXPECT_EQ(DmOrgPntInV3(nullptr, 1, r), 1);
}

TEST_F(BrkView, LinesAreCutAtTheBreaks) {
  Dim(1, 1, 2, {});
  // The length of 10 makes the cuts easy to read: pieces from 0 to 4 and from 6 to 10.
  Lines({{0, 0, 10, 0}});
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(L(0).x2, 4);
  EXPECT_EQ(L(1).x1, 6);
  EXPECT_EQ(L(1).x2, 10);
  EXPECT_EQ(L(1).words[kDmLineColor], 3);
  EXPECT_EQ(L(1).words[kDmLineFlag], kDmElemShown);
  // The whole line: its ends follow the pieces.
  dmVLFree(&list);
  Lines({{0, 0, 10, 0}});
  Ends(0, 0);
  ASSERT_EQ(DmClip(&info, &list, &crits, 1), 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(C(0).index, 0);
  EXPECT_EQ(C(0).x, 0);
  EXPECT_EQ(C(1).index, 1);
  EXPECT_EQ(C(1).x, 10);
  // Nothing left: no lines, both ends hidden.
  gCutAll = true;
  ASSERT_EQ(DmClip(&info, &list, &crits, 1), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(C(0).visible, 0);
  EXPECT_EQ(C(1).visible, 0);
  // Fewer than two ends with the whole line: 1.
  crits.count = 1;
  EXPECT_EQ(DmClip(&info, &list, &crits, 1), 1);
}

TEST_F(BrkView, WithoutBreaksOrAReferenceTheLinesStay) {
  Dim(1, 1, 2, {});
  Lines({{0, 0, 10, 0}});
  gHasBrk = 0;
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(list.count, 1);
  JgDmBrkViewCalls.hasBrk = nullptr;  // no break test: no view counts as broken
  gHasBrk = 1;
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(list.count, 1);
  // From here on the view counts as broken, so the next two unchanged results are due to the lost
  // reference and the hidden line.
  JgDmBrkViewCalls.oldBrk = HasBrk;  // breaks of the older form count too
  info.refStatus = -1;
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(list.count, 1);
  info.refStatus = 0;
  static_cast<JsDmLine*>(list.data)[0].words[kDmLineFlag] = 0;  // nothing visible
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(list.count, 1);
  static_cast<JsDmLine*>(list.data)[0].words[kDmLineFlag] = kDmElemShown;
  // With the reference and the flag restored the same line is cut, which shows that the conditions
  // above were what held it back.
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(list.count, 2);
  JsDimVList wrong{};
  wrong.kind = kDmVLTerminator;
  EXPECT_EQ(DmClip(&info, &wrong, nullptr, 0), 1);
}

TEST_F(BrkView, ArcsComeBackWithTheirAngles) {
  Dim(31, 1, 2, {});
  ASSERT_EQ(dmVLAlloc(kDmVLArc, 1, &list), 0);
  list.count = 1;
  auto& a = static_cast<JsDmArc*>(list.data)[0];
  // Radius 5 from angle 0.5 to 2 about (1, 2). Cut leaves arcs whole, so what is tested is the way
  // to a curve and back, hence the tolerances.
  a = JsDmArc{2, 1, 0, kDmElemShown, 5.0, 0.5, 2.0, 1.0, 2.0};
  Ends(0, 0);
  ASSERT_EQ(DmClip(&info, &list, &crits, 1), 0);
  ASSERT_EQ(list.count, 1);
  // Fetched anew from the list, since the clipping may have replaced the array that a refers to.
  const auto& b = static_cast<const JsDmArc*>(list.data)[0];
  EXPECT_NEAR(b.radius, 5.0, 1e-9);
  EXPECT_NEAR(b.start, 0.5, 1e-9);
  EXPECT_NEAR(b.end, 2.0, 1e-9);
  EXPECT_NEAR(b.cx, 1.0, 1e-9);
  EXPECT_NEAR(b.cy, 2.0, 1e-9);
  EXPECT_EQ(b.color, 2);
  // The ends are recomputed from the arc: x = 1 + 5 cos 0.5, about 5.39, at the start and y = 2 +
  // 5 sin 2, about 6.55, at the end.
  EXPECT_NEAR(C(0).x, 1.0 + 5.0 * std::cos(0.5), 1e-9);
  EXPECT_NEAR(C(1).y, 2.0 + 5.0 * std::sin(2.0), 1e-9);
}

TEST_F(BrkView, TheScaleOfAnObjectOfAnotherClassIsOne) {
  JsObjHandle h{other, nullptr, 0};
  // Starts at 0 so that the 1 read afterwards must have been written by the call, although it
  // reports failure.
  double s = 0.0;
  EXPECT_EQ(DmAssocViewScl(&h, &s), 1);
  EXPECT_EQ(s, 1.0);
  s = 0.0;
  EXPECT_EQ(DmAssocViewScl(nullptr, &s), 1);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(DmAssocViewScl(&h, nullptr), 1);
}

TEST_F(BrkView, TheActiveBinComesBackAndAFailureKeepsTheLines) {
  Dim(1, 1, 2, {5, 0, 6, 0});
  Lines({{0, 0, 10, 0}});
  // SetUp made bin 4 the target; with 0 selected instead, a call that failed to restore the active
  // bin would show.
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* const before = doc->activeBin;
  double p[4] = {1, 2, 3, 4};
  ASSERT_EQ(DmOrgPntInV3(&info, 2, p), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  ASSERT_EQ(DmClip(&info, &list, nullptr, 0), 0);
  EXPECT_EQ(doc->activeBin, before);
  // Every allocation failing in turn: a failure leaves the line whole.
  int failures = 0;
  for (int at = 1; at < 200; ++at) {
    // The line is rebuilt before the failure is armed, so that at counts the allocations of DmClip
    // and not those of the setup.
    dmVLFree(&list);
    Lines({{0, 0, 10, 0}});
    JkMemTestFailAt(at);
    const int st = DmClip(&info, &list, nullptr, 0);
    // Disarmed before the checks, so that the next round's setup is not hit.
    JkMemTestFailAt(0);
    EXPECT_EQ(doc->activeBin, before);
    if (st == 0) continue;
    ++failures;
    ASSERT_EQ(list.count, 1) << at;
    EXPECT_EQ(L(0).x1, 0);
    EXPECT_EQ(L(0).x2, 10);
  }
  // Without at least one failure the loop would have checked nothing about the line being kept.
  EXPECT_GT(failures, 0);
  // A failed allocation of the references keeps the points.
  JkMemTestFailAt(1);
  double q[2] = {1, 2};
  EXPECT_EQ(DmOrgPntInV3(&info, 1, q), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(q[0], 1);
  EXPECT_EQ(q[1], 2);
}

}  // namespace
