// Definition points of derived views: section, aligned, bend section,
// detail, the auxiliary arrow, the default drag points and the closest
// of them to a pick.
#include "drawview/CdV3DefPts.h"

#include <vector>

#include "View3Fixture.h"
#include "annot/CdNum.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "drawview/CdView3Msg.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "sketch/CdSmrtpnt.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

Pts Take(int n, JsPoint* p) {
  Pts out;
  for (int k = 0; k < n; ++k) out.emplace_back(p[k].x, p[k].y);
  JkMemFree(&p);
  return out;
}

class DefPts : public view3_test::View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    CdClass141Setup();
    parent = RawView(kCdV3TypeProjFirst);
    V(parent)->lim[0] = -20, V(parent)->lim[1] = 20, V(parent)->lim[2] = -10, V(parent)->lim[3] = 10;
  }
  void TearDown() override { View3Test::TearDown(); }
  int Smart(double x, double y, bool ref = false) {
    JsSmrtpntData d{};
    d.p[0] = x, d.p[1] = y;
    (void)ref;
    const double o[3] = {0, 0, 0};
    int idx = -1;
    EXPECT_EQ(CdSmrtpntCreate(&d, o, 1.0, -1, -1, &idx), 0);
    return idx;
  }
  int None() {
    const int32_t w = 0;
    return AddRaw(kCdClsNullDisp, &w, sizeof(w));
  }
  // A section group: first, second, no start or end, then the step points.
  int SectGroup(const Pts& steps) {
    std::vector<int> m{Smart(0, 0), Smart(10, 0), None(), None()};
    for (auto [x, y] : steps) m.push_back(Smart(x, y));
    return Group(m);
  }
  Pts Sect(int group, int viewCoords = 0, int want = 0) {
    JsPoint base{}, dir{};
    int n = -1;
    JsPoint* p = nullptr;
    EXPECT_EQ(GetSectDefPts(0, parent, group, viewCoords, &base, &dir, &n, &p), want);
    if (want == 0) {
      EXPECT_DOUBLE_EQ(dir.x, 1.0);
      EXPECT_DOUBLE_EQ(dir.y, 0.0);
    }
    return Take(n, p);
  }
  int parent = -1;
};

TEST_F(DefPts, SectionPointsOfTheGroup) {
  EXPECT_EQ(Sect(SectGroup({})), (Pts{{-22, 0}, {22, 0}}));  // four members: no step points
  EXPECT_EQ(Sect(SectGroup({{4, 0}, {4, 3}})), (Pts{{-22, 0}, {4, 0}, {4, 3}, {22, 3}}));
  // In view coordinates: (s - origin) / scale.
  V(parent)->origin[0] = 2, V(parent)->scale = 2;
  EXPECT_EQ(Sect(SectGroup({}), 1), (Pts{{-12, 0}, {10, 0}}));
  V(parent)->scale = 0;  // no scale: taken as 1
  EXPECT_EQ(Sect(SectGroup({}), 1), (Pts{{-24, 0}, {20, 0}}));
}

TEST_F(DefPts, ASectionOfThreeMembersOrWithoutItsServicesFails) {
  EXPECT_EQ(Sect(Group({Smart(0, 0), Smart(10, 0), None()}), 0, 1), Pts{});
  EXPECT_EQ(Sect(Group({Smart(0, 0), None(), None(), None()}), 0, 1), Pts{});  // the second point unreadable
}

// Under every allocation failure nothing is given out and nothing is left.
TEST_F(DefPts, AFailedAllocationLeavesNothing) {
  const int g = SectGroup({{4, 0}, {4, 3}, {6, 0}, {6, -2}});
  bool failed = false;
  for (long k = 1; k < 200; ++k) {
    JsPoint base{}, dir{};
    int n = -1;
    JsPoint* p = nullptr;
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(k);
    const int st = GetSectDefPts(0, parent, g, 1, &base, &dir, &n, &p);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, 6);
      JkMemFree(&p);
      break;
    }
    failed = true;
    EXPECT_EQ(p, nullptr) << k;
    EXPECT_EQ(n, 0) << k;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
  }
  EXPECT_TRUE(failed);
}

TEST_F(DefPts, AlignedArmsSplitAtThePivot) {
  // Pivot (0, 0), first arm to (-10, 0), second to (10, 0) then (0, 5)...
  auto group = [&](const Pts& mid) {
    std::vector<int> m{Smart(0, 0), Smart(-10, 0), None(), None(), Smart(0, 10)};
    for (auto [x, y] : mid) m.push_back(Smart(x, y));
    return Group(m);
  };
  JsPoint c{}, d1{}, d2{};
  int n1 = -1, n = -1;
  JsPoint* p = nullptr;
  ASSERT_EQ(GetAlnSectDefPts(parent, group({{-4, 0}, {-4, 2}, {0, 0}, {0, 6}, {3, 6}}), 0, &c, &d1, &d2, &n1, &n, &p),
            0);
  EXPECT_EQ(n1, 4);
  EXPECT_EQ(Take(n, p), (Pts{{-10, 2}, {-4, 2}, {-4, 0}, {0, 0}, {0, 0}, {0, 6}, {3, 6}, {3, 10}}));
  EXPECT_DOUBLE_EQ(d1.x, -10.0);
  EXPECT_DOUBLE_EQ(d2.y, 10.0);
  // Intermediate points that never meet the pivot all belong to the first arm.
  ASSERT_EQ(GetAlnSectDefPts(parent, group({{-4, 0}, {-4, 2}}), 0, &c, &d1, &d2, &n1, &n, &p), 0);
  EXPECT_EQ(n1, 4);
  EXPECT_EQ(Take(n, p), (Pts{{-10, 2}, {-4, 2}, {-4, 0}, {0, 0}, {0, 0}, {0, 10}}));
  EXPECT_EQ(GetAlnSectDefPts(parent, Group({Smart(0, 0), Smart(1, 0), None(), None()}), 0, &c, &d1, &d2, &n1, &n, &p),
            1);
  EXPECT_EQ(p, nullptr);
}

TEST_F(DefPts, DetailPointsStoredOrRaw) {
  int n = -1, ref = -1;
  JsPoint* p = nullptr;
  ASSERT_EQ(GetDetDefPts(parent, Group({Smart(3, 4)}), 0, &n, &p, &ref), 0);
  EXPECT_EQ(Take(n, p), (Pts{{3, 4}}));
  EXPECT_EQ(ref, 0);
  // Stored in the frame of origin (10, 0), scale 2: raw gives the sheet point.
  JsSmrtpntData d{};
  d.p[0] = 1, d.p[1] = 1;
  const double o[3] = {10, 0, 0};
  int sp = -1;
  ASSERT_EQ(CdSmrtpntCreate(&d, o, 2.0, -1, -1, &sp), 0);
  ASSERT_EQ(GetDetDefPts(parent, Group({sp}), 1, &n, &p, &ref), 0);
  const Pts raw = Take(n, p);
  ASSERT_EQ(GetDetDefPts(parent, Group({sp}), 0, &n, &p, &ref), 0);
  const Pts stored = Take(n, p);
  EXPECT_NE(raw, stored);
  EXPECT_EQ(GetDetDefPts(parent, Group({None()}), 0, &n, &p, &ref), 1);
  EXPECT_EQ(GetDetDefPts(parent, -1, 0, &n, &p, &ref), 1);
  EXPECT_EQ(GetDetDefPts(-1, Group({Smart(1, 1)}), 0, &n, &p, &ref), 1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(n, 0);
}

TEST_F(DefPts, DragPointsOfASectionAppendTheArrows) {
  const int v = RawView(kCdV3TypeSect22, parent);
  V(v)->grp7 = SectGroup({});
  V(v)->arrowSize1 = V(v)->arrowSize2 = 2;
  V(v)->arrowLen1 = V(v)->arrowLen2 = 3;
  JsObjHandle h = H(v);
  JsPoint drag{};
  int n = -1, n1 = -1, flag = 0;
  JsPoint* p = nullptr;
  JsListObj* idx = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int32_t), 4, 4, 0, &idx), 0);
  for (int32_t w : {0, 1}) JkListIns(idx, idx->count, &w);
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, idx), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(n1, 2);
  // The arrows 5 along the left normal (0, 1) of the line from both ends.
  EXPECT_EQ(Take(n, p), (Pts{{-22, 0}, {22, 0}, {-22, 5}, {22, 5}}));
  EXPECT_EQ(std::vector<int>(static_cast<int32_t*>(idx->data), static_cast<int32_t*>(idx->data) + idx->count),
            (std::vector<int>{0, 2, 1, 3}));
  // Side byte 1 turns them right; arrow format 2 negates the length.
  V(v)->side = 1;
  V(v)->arrowFormat = 2;
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 0);
  EXPECT_EQ(Take(n, p), (Pts{{-22, 0}, {22, 0}, {-22, 5}, {22, 5}}));
  // A broken parent whose clip cannot be had: nothing is given out.
  V(parent)->brkGrp = Group({Smart(0, 0)});
  EXPECT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 1);
  V(parent)->brkGrp = -1;
  EXPECT_EQ(p, nullptr);
  // A detail view's drag points are not made here; a view without parent has none.
  EXPECT_EQ(n, 0);
  JkListDel(&idx);
}

// An auxiliary view of six members: the arrow line moved back by the
// offset along the arrow direction, the third point the mid-point of the
// reference points; its drag points the arrow points moved by the arrows.
TEST_F(DefPts, AuxiliaryArrowAndItsDragPoints) {
  CdNumClassSetup();
  V(parent)->origin[0] = 5, V(parent)->origin[1] = -5;
  const int v = RawView(kCdV3TypeDep26, parent);
  JsObjHandle num{};
  ASSERT_EQ(CdNumCreate(kCdNumPlain, 2.0, 0, 0, nullptr, -1, nullptr, &num), 0);
  V(v)->obj820 = Group({num.idx, Smart(0, 0), Smart(10, 0), Smart(2, 5), Smart(6, 5), Smart(0, 9)});
  JsObjHandle h = H(v);
  JsPoint a[3], d[2], refs[2];
  ASSERT_EQ(CdView3GetPrjArwPts(&h, 0, a, d, refs), 0);
  // The parent's origin lies right of the line: the directions turn to (0, -1).
  for (const JsPoint& dir : d) {
    EXPECT_DOUBLE_EQ(dir.x, 0.0);
    EXPECT_DOUBLE_EQ(dir.y, -1.0);
  }
  EXPECT_EQ(Take(3,
                 [&] {
                   JsPoint* p = nullptr;
                   JkMemDup(sizeof(a), a, &p);
                   return p;
                 }()),
            (Pts{{2, 2}, {6, 2}, {4, 2}}));
  EXPECT_DOUBLE_EQ(refs[1].x, 6.0);
  V(v)->arrowSize1 = 1, V(v)->arrowLen1 = 2;
  V(v)->arrowSize2 = 4, V(v)->arrowLen2 = 4, V(v)->arrowType2 = 10;  // less half its size
  JsPoint drag{};
  int n = 0, n1 = 0, flag = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 0);
  EXPECT_EQ(Take(n, p), (Pts{{2, -1}, {6, -4}, {4, -1}}));
  V(v)->arrowFormat = 3;  // negated
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 0);
  EXPECT_EQ(Take(n, p), (Pts{{2, 5}, {6, 10}, {4, 5}}));
  // Seven members: member 5 decides the side, member 6 (1 here) must agree
  // with the flag's side (1 set, 2 not) or both directions turn round.
  JsObjHandle side{};
  ASSERT_EQ(CdNumCreate(kCdNumPlain, 1.0, 0, 0, nullptr, -1, nullptr, &side), 0);
  V(v)->obj820 = Group({num.idx, Smart(0, 0), Smart(10, 0), Smart(2, 5), Smart(6, 5), Smart(0, 9), side.idx});
  ASSERT_EQ(CdView3GetPrjArwPts(&h, 1, a, d, refs), 0);
  EXPECT_DOUBLE_EQ(d[0].y, 1.0);
  EXPECT_DOUBLE_EQ(a[0].y, -2.0);  // moved back along (0, 1) by the offset
  ASSERT_EQ(CdView3GetPrjArwPts(&h, 0, a, d, refs), 0);
  EXPECT_DOUBLE_EQ(d[0].y, -1.0);
  EXPECT_DOUBLE_EQ(d[1].y, -1.0);
  // Fewer than five members, another type, no parent: no arrow.
  V(v)->obj820 = Group({num.idx, Smart(0, 0), Smart(10, 0), Smart(2, 5)});
  EXPECT_EQ(CdView3GetPrjArwPts(&h, 0, a, d, refs), 1);
  const int other = RawView(kCdV3TypeSect22);
  JsObjHandle oh = H(other);
  EXPECT_EQ(CdView3GetPrjArwPts(&oh, 0, a, d, refs), 1);
  EXPECT_EQ(CdView3GetDefDragPts(&oh, &drag, &n, &n1, &p, &flag, nullptr), 1);  // no parent
  EXPECT_EQ(flag, 1);
}

TEST_F(DefPts, BendSectionSegmentBySegment) {
  const int v = RawView(kCdV3TypeSect27, parent);
  V(v)->grp7 = Group({Smart(0, 0), Smart(0, 0), None(), None(), Smart(5, 0), Smart(5, 5)});
  JsObjHandle h = H(v);
  JsPoint start{}, dir{};
  JsV3BendSect rec{};
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(CdView3GetBendSecDefPts(&h, &start, &dir, &rec, &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{0, 0}, {5, 0}, {5, 5}, {5, 11}}));
  EXPECT_DOUBLE_EQ(rec.dir.x, 1.0);
  EXPECT_DOUBLE_EQ(dir.x, 1.0);
  const int notBend = RawView(kCdV3TypeSect22, parent);
  JsObjHandle nh = H(notBend);
  EXPECT_EQ(CdView3GetBendSecDefPts(&nh, &start, &dir, &rec, &n, &p), 1);
  EXPECT_EQ(p, nullptr);
  // Its drag points: the ends and the two arrows, the second by the other rule.
  V(v)->arrowSize1 = V(v)->arrowSize2 = 1;
  JsPoint drag{};
  int n1 = 0, flag = 0;
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 0);
  EXPECT_EQ(Take(n, p), (Pts{{0, 0}, {5, 11}, {0, 1}, {5, 10}}));
}

// A detail view's drag points belong to the picking code: not made here.
TEST_F(DefPts, DetailDragPointsAreNotMadeHere) {
  const int v = RawView(kCdV3TypeDetailDep, parent);
  JsObjHandle h = H(v);
  JsPoint drag{};
  int n = 9, n1 = 9, flag = 0;
  JsPoint* p = nullptr;
  EXPECT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(flag, 1);
}

// A detail view's drag points: the boundary's centre first, then the
// rectangle's corners, the circle's centre or the polygon's points, on the
// sheet by the base view's scale and origin unless view coordinates are asked.
TEST_F(DefPts, ADetailViewsDragPointsAreItsBoundary) {
  V(parent)->scale = 2.0;
  V(parent)->origin[0] = 10.0;
  const int v = RawView(kCdV3TypeDetailDep, parent);
  V(v)->bndKind = 1;
  V(v)->rect[0] = 0, V(v)->rect[1] = 4, V(v)->rect[2] = 0, V(v)->rect[3] = 2;
  JsObjHandle h = H(v);
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(CdView3DtlDragPts(&h, 0, &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{14, 2}, {10, 0}, {18, 0}, {18, 4}, {10, 4}}));
  ASSERT_EQ(CdView3DtlDragPts(&h, 1, &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{2, 1}, {0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  V(v)->bndKind = 2;
  V(v)->circCenter[0] = 3, V(v)->circCenter[1] = 3;
  ASSERT_EQ(CdView3DtlDragPts(&h, 1, &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{3, 3}, {3, 3}}));
  V(v)->bndKind = 3;
  V(v)->defGrp = Group(
      {view3_test::AddPoint(0, 0), view3_test::AddPoint(2, 0), view3_test::AddPoint(2, 2), view3_test::AddPoint(0, 2)});
  ASSERT_EQ(CdView3DtlDragPts(&h, 1, &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{1, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  // Through the default drag points: the same, on the sheet.
  JsPoint drag{};
  int n1 = 0, flag = 0;
  ASSERT_EQ(CdView3GetDefDragPts(&h, &drag, &n, &n1, &p, &flag, nullptr), 0);
  EXPECT_EQ(n1, 5);
  EXPECT_EQ(Take(n, p), (Pts{{12, 2}, {10, 0}, {14, 0}, {14, 4}, {10, 4}}));
  V(v)->bndKind = 4;
  EXPECT_EQ(CdView3DtlDragPts(&h, 1, &n, &p), 1);
  EXPECT_EQ(p, nullptr);
  V(v)->bndKind = 1;
  V(v)->type = kCdV3TypeDetail;  // a detail view with its own boundary drags nothing
  EXPECT_EQ(CdView3DtlDragPts(&h, 1, &n, &p), 1);
}

// Messages 92 and 102: the drag point nearest the pick, by position in the
// full list; a detail view without its label never offers the centre.
TEST_F(DefPts, TheClosestDragPointIsPicked) {
  const int v = RawView(kCdV3TypeDetailDep, parent);
  V(v)->bndKind = 1;
  V(v)->rect[1] = 4, V(v)->rect[3] = 2;
  JsObjHandle h = H(v);
  JsPickRec rec{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSnapEnd2);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  struct Case {
    int show, answer;
    float want;
  };
  const Case cases[] = {{1, 0, 0.0f}, {1, 3, 3.0f}, {0, 0, 1.0f}, {0, 3, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "label " << c.show << " answer " << c.answer);
    V(v)->showLabel = static_cast<uint8_t>(c.show);
    DiTestAnswers()->closestPoint = c.answer;
    rec.snap[0] = -7.0f;
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), v, &m), 0);
    EXPECT_EQ(rec.snap[0], c.want);
  }
  // No candidate (the centre alone, left out): nothing picked, 0.
  V(v)->bndKind = 3;
  V(v)->defGrp = Group({});
  rec.snap[0] = -7.0f;
  DiTestAnswers()->closestPoint = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), v, &m), 1);  // a polygon without points: no drag points
  EXPECT_EQ(rec.snap[0], -7.0f);
  // A projected view has no drag points to offer: nothing, 0.
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), parent, &m), 0);
  EXPECT_EQ(rec.snap[0], -7.0f);
  DiTestAnswers()->closestPoint = -1;
  EXPECT_EQ(h.idx, v);
}

}  // namespace
