// The view's reference point set from the target's coordinates and read
// back, its rotation axis, and an object's placement pushed by its matrix
// object.
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "entity/CdTmat.h"
#include "core/JkMsg.h"
#include "curve/CdLine3.h"
#include "disp/DispInt.h"
#include "disp/DispMatrix.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdMatPush.h"
#include "entity/CdMat.h"
#include "display/CdVuPnt.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace {

// Counters and copies filled by the two host functions below. They show whether the view code
// called the host and with which values; SetUp zeroes the counters but leaves gAxis as it was.
int gHostCalls = 0;
float gAxis[6];
int gAxisCalls = 0;
// Stores the point in gAxis[0..2] and the direction in gAxis[3..5]. The answer 5 is distinctive,
// so a test can tell that CdVuAxisSet passes the host's own result on.
int Axis(const float* p, const float* d) {
  for (int i = 0; i < 3; ++i) {
    gAxis[i] = p[i];
    gAxis[3 + i] = d[i];
  }
  ++gAxisCalls;
  return 5;
}

int Host60() {
  ++gHostCalls;
  // A value other than 0 or 1, so it can be recognised when CdVuPntSet hands it back.
  return 7;
}

class VuPnt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    // The class must be set up before Moved creates objects of it.
    CdTmatClassSetup();
    DiTestReset();
    JkErrTestClear();
    gHostCalls = 0;
    gAxisCalls = 0;
  }
  void TearDown() override {
    // Both host slots are emptied because the host instance outlives the test.
    Halvern::Tarvo::Ap::Base::instance()->setFunction(60, static_cast<ApBaseFunc>(nullptr));
    Halvern::Tarvo::Ap::Base::instance()->setFunction(193, static_cast<ApBaseFunc>(nullptr));
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // A matrix object moving by (dx, 0, 0).
  int Moved(double dx) {
    JsMat3 m = JgIdentMat3;
    // The copy starts with the identity's flag set; it is cleared because the matrix now holds a
    // move.
    m.ident = 0;
    m.m[0][3] = dx;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTmatCreate2(&m, -1, &h), 0);
    return h.idx;
  }
  JsObjDoc* doc = nullptr;
  JsTargObj targ_{};
};

TEST_F(VuPnt, ThePointIsTakenIntoTheDocumentByTheTarget) {
  const int mat = Moved(10.0);
  targ_.handle = {mat, nullptr, 0};
  JgTargObj = &targ_;
  const double p[3] = {1, 2, 3};
  // The target's matrix moves by 10 in x, so (1, 2, 3) is stored as (11, 2, 3), in single
  // precision. A null point removes the stored one and still answers 0.
  EXPECT_EQ(CdVuPntSet(p), 0);
  float got[3] = {};
  EXPECT_EQ(diGetVuRefPnt(got), 0);
  EXPECT_EQ(got[0], 11.0f);
  EXPECT_EQ(got[1], 2.0f);
  EXPECT_EQ(got[2], 3.0f);
  EXPECT_EQ(CdVuPntSet(nullptr), 0);
  EXPECT_EQ(diIsVuRefPntSet(), 0);
}

TEST_F(VuPnt, TheHostIsToldAndAnswers) {
  Halvern::Tarvo::Ap::Base::instance()->setFunction(60, &Host60);
  const double p[3] = {1, 2, 3};
  EXPECT_EQ(CdVuPntSet(p), 7);
  EXPECT_EQ(gHostCalls, 1);
}

TEST_F(VuPnt, ThePlacementIsPushedByItsMatrixObject) {
  // Indices 0 and -1 name no placement: the call succeeds but leaves the stack alone, so the
  // following pop finds nothing and answers 1. A caller must not pop after such a push.
  for (int below : {0, -1}) {
    EXPECT_EQ(CdMatPushMat(below), 0) << below;
    EXPECT_EQ(diMatPop(), 1) << below << ": nothing was pushed";
  }
  const int mat = Moved(4.0);
  EXPECT_EQ(CdMatPushMat(mat), 0);
  JsMat3 cur{};
  EXPECT_EQ(diMatGetAct(&cur), 0);
  EXPECT_EQ(cur.m[0][3], 4.0);
  EXPECT_EQ(CdPopMat(), 0);
  // A matrix object pushes its current frame; an index that names nothing
  // that gives a frame pushes the identity.
  CdMatClassSetup();
  JsMat3 f = JgIdentMat3;
  f.m[1][3] = 6.0;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&f, -1, &h), 0);
  EXPECT_EQ(CdMatPushMat(h.idx), 0);
  EXPECT_EQ(diMatGetAct(&cur), 0);
  EXPECT_EQ(cur.m[1][3], 6.0);
  EXPECT_EQ(CdPopMat(), 0);
  CdLine3ClassSetup();
  const double pts[6] = {1, 2, 3, 4, 5, 6};
  const JsWireAt at{};
  int line = -1;
  ASSERT_EQ(CdLine3Create(pts, &at, &line), 0);
  // 9999 names no object and the line is an object that gives no frame. Unlike 0 and -1, both
  // still push a frame, so the caller's pop stays balanced.
  for (int other : {9999, line}) {
    // Spoils the result of the previous read, so the comparison with the identity passes only if
    // diMatGetAct really wrote the matrix.
    cur.m[0][3] = 8.0;
    EXPECT_EQ(CdMatPushMat(other), 0) << other;
    EXPECT_EQ(diMatGetAct(&cur), 0);
    EXPECT_EQ(std::memcmp(cur.m, JgIdentMat3.m, sizeof cur.m), 0) << other;
    EXPECT_EQ(CdPopMat(), 0);
    EXPECT_EQ(diMatPop(), 1) << other << ": one frame was pushed";
  }
}

TEST_F(VuPnt, TheAxisIsNormalisedAndTakenToTheDocument) {
  Halvern::Tarvo::Ap::Base::instance()->setFunction(193, &Axis);
  struct Case {
    double axis[6];
    float want[6];
  };
  // The point is moved by the target, x = 1 becoming 11, while the direction is not shifted. A
  // zero direction becomes (0, 0, 1); (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
  const Case cases[] = {
      {{1, 2, 3, 0, 0, 0}, {11, 2, 3, 0, 0, 1}},
      {{0, 0, 0, 0, 3, 4}, {10, 0, 0, 0, 0.6f, 0.8f}},
  };
  targ_.handle = {Moved(10.0), nullptr, 0};
  JgTargObj = &targ_;
  for (const Case& c : cases) {
    EXPECT_EQ(CdVuAxisSet(c.axis), 5);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(gAxis[i], c.want[i]) << i;
  }
  Halvern::Tarvo::Ap::Base::instance()->setFunction(193, static_cast<ApBaseFunc>(nullptr));
  // With no host function the call succeeds with 0 and the count stays at the 2 calls of the loop.
  // A null axis is a failure, answered with 1.
  EXPECT_EQ(CdVuAxisSet(cases[0].axis), 0);
  EXPECT_EQ(gAxisCalls, 2);
  EXPECT_EQ(CdVuAxisSet(nullptr), 1);
}

TEST_F(VuPnt, TheReferencePointComesBackIntoTheTarget) {
  targ_.handle = {Moved(10.0), nullptr, 0};
  JgTargObj = &targ_;
  // The sevens show that a failed read leaves the caller's array untouched. After the set, the
  // stored x of 11 comes back as 1, so reading undoes the target's placement.
  double got[3] = {7, 7, 7};
  EXPECT_EQ(CdVuPntGet(got), 1);  // none set
  EXPECT_EQ(got[0], 7.0);
  const double p[3] = {1, 2, 3};
  ASSERT_EQ(CdVuPntSet(p), 0);
  ASSERT_EQ(CdVuPntGet(got), 0);
  EXPECT_EQ(got[0], 1.0);
  EXPECT_EQ(got[1], 2.0);
  EXPECT_EQ(got[2], 3.0);
}

}  // namespace
