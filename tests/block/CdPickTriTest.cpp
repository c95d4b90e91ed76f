// The face and edge pick tests of a triangle: a hit inside, a miss outside,
// a line parallel to the triangle, a triangle without area, the object pass,
// the callback mode and the edge named by the display's pick result.
#include <gtest/gtest.h>

#include <cstring>

#include "block/CdPickTri.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "entity/PointFixture.h"
#include "pick/CdPickRec.h"

namespace {

class PickTriTest : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    rec_ = JsPickRec{};
    rec_.test = Note;
    rec_.wantPnt = 1;
    JsObjMsgInit(&msg_, 25);
    msg_.arg1 = reinterpret_cast<uintptr_t>(&rec_);
    msg_.arg2 = reinterpret_cast<uintptr_t>(&obj_);
    called_ = 0;
  }
  // The pick point on the device where the object point p shows.
  void Aim(double x, double y, double z) {
    const double p[3] = {x, y, z};
    double dev[3] = {};
    ASSERT_EQ(diObjToDev3(p, dev), 0);
    rec_.devPnt[0] = static_cast<float>(dev[0]);
    rec_.devPnt[1] = static_cast<float>(dev[1]);
  }
  static int Note(JsObjHandle* h, void*) {
    ++called_;
    return h ? h->idx : -1;
  }
  static inline int called_ = 0;
  JsPickRec rec_{};
  JsObjMsg msg_{};
  JsObjHandle obj_{42, nullptr, 0};
};

const float kA[3] = {0, 0, 0}, kB[3] = {10, 0, 0}, kC[3] = {0, 10, 0};

TEST_F(PickTriTest, FaceHitStoresTheCutPoint) {
  Aim(2, 3, 0);
  ASSERT_EQ(CdPickTriFace(kA, kB, kC, &msg_), kCdPickTriSkip);
  EXPECT_EQ(rec_.pntSet, 1);
  EXPECT_NEAR(rec_.pnt[0], 2.0, 1e-4);
  EXPECT_NEAR(rec_.pnt[1], 3.0, 1e-4);
  EXPECT_NEAR(rec_.pnt[2], 0.0, 1e-9);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->pickSegment, 1);
  EXPECT_EQ(called_, 0);
  // Callback mode hands the mesh object to the callback: its answer.
  rec_.mode = 2;
  EXPECT_EQ(CdPickTriFace(kA, kB, kC, &msg_), 42);
  EXPECT_EQ(called_, 1);
}

TEST_F(PickTriTest, FaceMissesAndRefusals) {
  // Outside the triangle: nothing stored.
  Aim(8, 8, 0);
  EXPECT_EQ(CdPickTriFace(kA, kB, kC, &msg_), 0);
  EXPECT_EQ(rec_.pntSet, 0);
  // A triangle in the plane x = 0, along the view of a fresh display (its
  // z axis): the pick line runs parallel and never hits.
  const float s0[3] = {0, 0, -5}, s1[3] = {0, 10, -5}, s2[3] = {0, 0, 5};
  Aim(0, 2, 0);
  EXPECT_EQ(CdPickTriFace(s0, s1, s2, &msg_), 0);
  EXPECT_EQ(rec_.pntSet, 0);
  // Coincident corners: the normalisation's failure, nothing stored.
  Aim(0, 0, 0);
  EXPECT_EQ(CdPickTriFace(kA, kA, kB, &msg_), 1);
  EXPECT_EQ(rec_.pntSet, 0);
  // The object pass answers at once.
  YeDispPubVars::get(nullptr)->drawKind = 8;
  EXPECT_EQ(CdPickTriFace(kA, kA, kA, &msg_), kCdPickTriSkip);
  YeDispPubVars::get(nullptr)->drawKind = 0;
  EXPECT_EQ(CdPickTriFace(nullptr, kB, kC, &msg_), 1);
  msg_.arg1 = 0;
  EXPECT_EQ(CdPickTriFace(kA, kB, kC, &msg_), 1);
}

TEST_F(PickTriTest, EdgePointOnTheReportedEdge) {
  struct Case {
    int word;       // the display's pick-result word, from 1
    int pntSet;     // a point stored
    double aim[3];  // the cursor on that edge
  };
  const Case cases[] = {
      {1, 1, {4, 0, 0}}, {2, 1, {5, 5, 0}}, {3, 1, {0, 6, 0}}, {0, 0, {0, 0, 0}}, {4, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    DiTestReset();
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->pickMode = 1;
    DiTestAnswers()->pickHitCall = 1;
    Aim(c.aim[0], c.aim[1], c.aim[2]);
    DiTestAnswers()->pickSegment = c.word;  // what the display's pick test writes
    rec_.pntSet = 0;
    std::memset(rec_.pnt, 0, sizeof rec_.pnt);
    called_ = 0;
    ASSERT_EQ(CdPickTriEdge(kA, kB, kC, &msg_), 42);
    EXPECT_EQ(called_, 1);
    EXPECT_EQ(rec_.pntSet, c.pntSet);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rec_.pnt[k], c.pntSet ? c.aim[k] : 0.0, 1e-4) << k;
  }
}

TEST_F(PickTriTest, EdgeMissCallsNothing) {
  DiTestReset();
  YeDispPubVars::get(nullptr)->pickMode = 1;
  DiTestAnswers()->pickHitCall = 0;
  Aim(4, 0, 0);
  EXPECT_EQ(CdPickTriEdge(kA, kB, kC, &msg_), 0);
  EXPECT_EQ(called_, 0);
  EXPECT_EQ(rec_.pntSet, 0);
  EXPECT_EQ(CdPickTriEdge(kA, nullptr, kC, &msg_), 1);
}

}  // namespace
