// The section line's polylines, their ends at the limits, squaring, the
// arrow directions and the feature-face search.
#include "drawview/CdV3SectLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "feature/CdLblWords.h"

namespace {

// Ordered x min, x max, y min, y max. Where a polyline runs out to the limits, the tests expect it
// to end one twentieth of the span beyond them: 40 wide gives 2, so x = -22 and 22; 20 high gives
// 1, so y = 11.
constexpr double kLim[4] = {-20, 20, -10, 10};
// The pair sets the direction +x, so in the tables below x is the distance along the line and y
// the sideways offset.
const JsPoint kFirst{0, 0, 0}, kSecond{10, 0, 0};

std::vector<JsSmrtpntData> Smart(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<JsSmrtpntData> v;
  for (auto [x, y] : xy) {
    JsSmrtpntData d{};
    d.p[0] = x, d.p[1] = y, d.p[2] = 7;  // z is never read
    v.push_back(d);
  }
  return v;
}

using Pts = std::vector<std::pair<double, double>>;

// Takes ownership of p and frees it. The pointer is passed by value, so the caller's own copy is
// stale afterwards and must be filled by another call before it is read.
Pts Take(int n, JsPoint* p) {
  Pts out;
  for (int k = 0; k < n; ++k) {
    EXPECT_EQ(p[k].z, 0.0) << k;
    out.emplace_back(p[k].x, p[k].y);
  }
  JkMemFree(&p);
  return out;
}

Pts Orth(const std::vector<JsSmrtpntData>& s, const JsPoint* start = nullptr, const JsPoint* end = nullptr) {
  int n = -1;
  JsPoint* p = nullptr;
  EXPECT_EQ(CdV3SectOrthPts(&kFirst, &kSecond, kLim, start, end, static_cast<int>(s.size()), s.data(), &n, &p), 0);
  return Take(n, p);
}

TEST(CdV3SectOrthPts, StepsAndEndsAsATable) {
  EXPECT_EQ(Orth({}), (Pts{{-22, 0}, {22, 0}}));
  // Points are taken in pairs: the first says where the step is, the second gives the offset
  // outward of it. Ahead of the first point the line therefore leaves at y = 3; behind it, as in
  // the next case, it arrives at y = 3 and drops to 0 at x = -4.
  EXPECT_EQ(Orth(Smart({{4, 0}, {4, 3}})), (Pts{{-22, 0}, {4, 0}, {4, 3}, {22, 3}}));
  EXPECT_EQ(Orth(Smart({{-4, 0}, {-4, 3}})), (Pts{{-22, 3}, {-4, 3}, {-4, 0}, {22, 0}}));
  // Steps on both sides, given out of order: behind ones outward to inward.
  EXPECT_EQ(Orth(Smart({{6, 1}, {6, 2}, {-3, 0}, {-3, -1}, {-8, 0}, {-8, 4}})),
            (Pts{{-22, 4}, {-8, 4}, {-8, -1}, {-3, -1}, {-3, 0}, {6, 0}, {6, 2}, {22, 2}}));
  // An odd count: the last step point sets its own offset.
  EXPECT_EQ(Orth(Smart({{4, 0}, {4, 3}, {7, -2}})), (Pts{{-22, 0}, {4, 0}, {4, 3}, {7, 3}, {7, -2}, {22, -2}}));
}

TEST(CdV3SectOrthPts, StartBehindAndEndAheadAreTakenOthersIgnored) {
  const JsPoint behind{-5, 9, 0}, ahead{15, -9, 0};
  // Only the distance along the line counts: the y values 9 and -9 are dropped and both ends stay
  // at y = 0.
  EXPECT_EQ(Orth({}, &behind, &ahead), (Pts{{-5, 0}, {15, 0}}));
  EXPECT_EQ(Orth({}, &ahead, &behind), (Pts{{-22, 0}, {22, 0}}));
  // The end measured from the last step, not from the first point.
  const JsPoint end5{5, 0, 0};
  EXPECT_EQ(Orth(Smart({{4, 0}, {4, 3}}), nullptr, &end5), (Pts{{-22, 0}, {4, 0}, {4, 3}, {5, 3}}));
}

TEST(CdV3SectOrthPts, FailsOnCoincidentPointsAndBadArguments) {
  int n = 9;
  JsPoint* p = nullptr;
  EXPECT_EQ(CdV3SectOrthPts(&kFirst, &kFirst, kLim, nullptr, nullptr, 0, nullptr, &n, &p), 1);
  // The 9 set beforehand shows that a failing call resets the count itself.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(SctnOffPolyGt(&kFirst, &kFirst, kLim, nullptr, 0, nullptr, &n, &p), 1);
  EXPECT_EQ(CdV3SectOrthPts(&kFirst, &kSecond, kLim, nullptr, nullptr, 2, nullptr, &n, &p), 1);
  EXPECT_EQ(CdV3SectOrthPts(nullptr, &kSecond, kLim, nullptr, nullptr, 0, nullptr, &n, &p), 1);
}

TEST(CdV3SectOrthPts, AllocationFailureLeavesNothing) {
  const auto s = Smart({{4, 0}, {4, 3}});
  // k moves the forced failure from the first allocation to the second, so the second pass also
  // checks that a block already obtained is given back.
  for (long k = 1; k <= 2; ++k) {
    const long live = JkMemTestLiveBlocks();
    int n = 9;
    JsPoint* p = nullptr;
    JkMemTestFailAt(k);
    EXPECT_EQ(CdV3SectOrthPts(&kFirst, &kSecond, kLim, nullptr, nullptr, 2, s.data(), &n, &p), 1) << k;
    JkMemTestFailAt(0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
  }
}

TEST(SctnOffPolyGt, ForwardStepsOnly) {
  // The pair at x = -4 lies behind the first point and is dropped; this polyline starts at the
  // first point itself, not at the limits.
  const auto s = Smart({{-4, 0}, {-4, 3}, {4, 0}, {4, 2}, {8, 0}, {8, 1}});
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(SctnOffPolyGt(&kFirst, &kSecond, kLim, nullptr, 6, s.data(), &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{0, 0}, {4, 0}, {4, 2}, {8, 2}, {8, 1}, {22, 1}}));
  // An end point stops the steps beyond it and sets the last point.
  const JsPoint end{6, 5, 0};
  ASSERT_EQ(SctnOffPolyGt(&kFirst, &kSecond, kLim, &end, 6, s.data(), &n, &p), 0);
  EXPECT_EQ(Take(n, p), (Pts{{0, 0}, {4, 0}, {4, 2}, {6, 2}}));
}

TEST(SctnExtSgmnt2Lim, FarthestCornerAheadOrNoHit) {
  int noHit = 0;
  JsPoint e{};
  const JsPoint p{1, 2, 3}, d{0, 1, 0}, none{0, 0, 0};
  EXPECT_EQ(SctnExtSgmnt2Lim(&p, &d, kLim, &noHit, &e), 0);
  EXPECT_EQ(noHit, 0);
  EXPECT_DOUBLE_EQ(e.x, 1);
  EXPECT_DOUBLE_EQ(e.y, 11);
  const JsPoint out{0, 50, 0};  // the limits lie wholly behind
  EXPECT_EQ(SctnExtSgmnt2Lim(&out, &d, kLim, &noHit, &e), 0);
  // A miss is not an error: the call still returns 0, raises the flag and leaves the end at the
  // start point.
  EXPECT_EQ(noHit, 1);
  EXPECT_DOUBLE_EQ(e.y, 50);
  EXPECT_EQ(SctnExtSgmnt2Lim(&p, &none, kLim, &noHit, &e), 0);
  EXPECT_EQ(noHit, 1);
}

TEST(SctnOffPolyGt, LimitsBehindGiveTheFixedLength) {
  const JsPoint a{30, 0, 0}, b{40, 0, 0};
  int n = 0;
  JsPoint* p = nullptr;
  ASSERT_EQ(SctnOffPolyGt(&a, &b, kLim, nullptr, 0, nullptr, &n, &p), 0);
  // The second point gives only the direction; the end lies 5.0 from the first, 30 + 5 = 35.
  EXPECT_EQ(Take(n, p), (Pts{{30, 0}, {35, 0}}));
}

Pts Square(Pts in, int extend, int want = 0) {
  int n = static_cast<int>(in.size());
  JsPoint* p = nullptr;
  // The block must come from JkMemAlloc because Take frees it with JkMemFree. Count and pointer
  // both go in by address, as squaring can add a point.
  EXPECT_EQ(JkMemAlloc(sizeof(JsPoint) * in.size(), &p), 0);
  for (size_t k = 0; k < in.size(); ++k) p[k] = {in[k].first, in[k].second, 0};
  EXPECT_EQ(CdV3SectSquarePoly(kLim, &n, extend, &p), want);
  return Take(n, p);
}

TEST(CdV3SectSquarePoly, AlternateLegsAsATable) {
  // The first leg fixes the direction u, then legs alternate across and along it: (10.5, 5) keeps
  // only its y and becomes (10, 5), (20, 6) keeps only its x and becomes (20, 5).
  EXPECT_EQ(Square({{0, 0}, {10, 0}, {10.5, 5}, {20, 6}}, 0), (Pts{{0, 0}, {10, 0}, {10, 5}, {20, 5}}));
  // Ending across the first direction: a point 5.0 along it is added.
  EXPECT_EQ(Square({{0, 0}, {10, 0}, {11, 4}}, 0), (Pts{{0, 0}, {10, 0}, {10, 4}, {15, 4}}));
  // A backward leg along u collapses and the direction stays.
  EXPECT_EQ(Square({{0, 0}, {10, 0}, {10, 4}, {8, 4}, {12, 7}}, 0), (Pts{{0, 0}, {10, 0}, {10, 4}, {10, 4}, {12, 4}}));
  EXPECT_EQ(Square({{0, 0}, {10, 0}, {10.5, 5}, {20, 6}}, 1), (Pts{{-22, 0}, {10, 0}, {10, 5}, {22, 5}}));
  EXPECT_EQ(Square({{3, 3}}, 0), (Pts{{3, 3}}));
  // Coincident points give no direction, so the call fails and leaves the points as they were.
  EXPECT_EQ(Square({{3, 3}, {3, 3}}, 0, 1), (Pts{{3, 3}, {3, 3}}));
}

TEST(CdSectGetArrowDir, SideByThePickPoint) {
  const JsPoint line[2] = {{0, 0, 0}, {10, 0, 0}};
  struct Case {
    JsPoint pick;
    int side;
    double ny;
  } cases[] = {{{5, 5, 0}, 1, 1.0}, {{5, -5, 0}, 0, -1.0}};
  for (const Case& c : cases) {
    int side = -1;
    JsPoint d[2]{};
    ASSERT_EQ(CdSectGetArrowDir(2, line, &c.pick, &side, d), 0);
    EXPECT_EQ(side, c.side);
    for (const JsPoint& v : d) {
      EXPECT_DOUBLE_EQ(v.x, 0.0);
      EXPECT_DOUBLE_EQ(v.y, c.ny);
      EXPECT_DOUBLE_EQ(v.z, 0.0);
    }
  }
  // Stepped: first and last legs differ; degenerate legs are passed over.
  const JsPoint steps[5] = {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {4, 3, 0}};
  const JsPoint pick{0, 9, 0};
  int side = -1;
  JsPoint d[2]{};
  ASSERT_EQ(CdSectGetArrowDir(5, steps, &pick, &side, d), 0);
  EXPECT_EQ(side, 1);
  EXPECT_DOUBLE_EQ(d[0].y, 1.0);
  // The last leg runs along +y, so its left normal is -x, while the first leg along +x gives +y.
  EXPECT_DOUBLE_EQ(d[1].x, -1.0);
  const JsPoint one[2] = {{1, 1, 0}, {1, 1, 0}};
  EXPECT_EQ(CdSectGetArrowDir(2, one, &pick, &side, d), 1);
}

TEST(CdV3SectFindFtrFace, NextToLastMatchBoundedByTheLength) {
  const int32_t uid[3] = {7, 8, 9};
  // Three faces of the feature and one of another.
  const int label[] = {kLblSkip, kLblFace, kLblUid, 7, 8, 9, 2, 1,        kLblFace, kLblUid, 7, 8, 9, 5, 1,
                       kLblFace, kLblUid,  1,       1, 1, 2, 1, kLblFace, kLblUid,  7,       8, 9, 3, 1, 0};
  const int len = static_cast<int>(sizeof(label) / sizeof(label[0]));
  // The feature's faces start at words 1, 8 and 22, so the next to last is 8.
  EXPECT_EQ(CdV3SectFindFtrFace(label, len, uid), 8);
  // Two matches fit into 15 words, yet the answer is 0 because the closing 0 at word 29 is out of
  // reach.
  EXPECT_EQ(CdV3SectFindFtrFace(label, 15, uid), 0);  // no terminator within the length
  const int32_t other[3] = {1, 1, 1};
  EXPECT_EQ(CdV3SectFindFtrFace(label, len, other), 0);  // one match only
  EXPECT_EQ(CdV3SectFindFtrFace(nullptr, len, uid), 0);
}

}  // namespace
