// The stretch points and the end points of an object, and whether the
// target is shown shaded.
#include <cstring>

#include "AccessFixture.h"
#include "access/CdObjStrch.h"
#include "access/CdObjTag.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"

using namespace access_test;

namespace {

constexpr int kWireCls = 474;  // answers method 64 with the line (1, 2, 3)-(4, 5, 6)

int WireSum(JsObjHandle*, JsObjMsg* m) {
  auto* w = reinterpret_cast<JsObjWire*>(m->arg2);
  const double v[6] = {1, 2, 3, 4, 5, 6};
  w->cls = kWireCls;
  std::memcpy(w->v, v, sizeof(v));
  return 0;
}

int gListCalls = 0;
int gListDim = 0;
int PntList(JsObjHandle*, int dim, int* count, double** points) {
  ++gListCalls;
  gListDim = dim;
  if (JkMemAlloc(2 * static_cast<size_t>(dim) * sizeof(double), points) != 0) return 1;
  for (int k = 0; k < 2 * dim; ++k) (*points)[k] = k;
  *count = 2;
  return 0;
}

int Ends(void* wire, int, double* points) {
  const auto* w = static_cast<const JsObjWire*>(wire);
  std::memcpy(points, w->v, 6 * sizeof(double));
  return 0;
}

class Strch : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kWireCls, kOmMethodWire, WireSum);
  }
  void TearDown() override {
    JkDbObjPntList = nullptr;
    JkDbWireEndPnt = nullptr;
    OmMethodSet(kWireCls, kOmMethodWire, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
};

TEST_F(Strch, StretchPointsComeFromTheClassesPointList) {
  JsObjHandle h{Add(kWireCls), nullptr, 0};
  int count = 7;
  double* pts = reinterpret_cast<double*>(&count);
  ASSERT_EQ(CdObjStrchPnt(&h, 3, &count, &pts), 0);  // no point lists installed
  EXPECT_EQ(count, 0);
  EXPECT_EQ(pts, nullptr);
  JkDbObjPntList = PntList;
  gListCalls = 0;
  ASSERT_EQ(CdObjStrchPnt(&h, 2, &count, &pts), 0);
  EXPECT_EQ(gListCalls, 1);
  EXPECT_EQ(gListDim, 2);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(pts[3], 3.0);
  JkMemFree(&pts);
  JsObjHandle dead{999, nullptr, 0};
  EXPECT_EQ(CdObjStrchPnt(&dead, 3, &count, &pts), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CdObjStrchPnt(&h, 4, &count, &pts), 1);
  EXPECT_EQ(pts, nullptr);
}

TEST_F(Strch, EndPointsByMode) {
  JsObjHandle h{Add(kWireCls), nullptr, 0};
  double out[6] = {9, 9, 9, 9, 9, 9};
  JkErrTestClear();
  EXPECT_EQ(CdObjEndPnt(&h, 3, out), 1);  // no wire end routine yet
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(out[0], 9.0);
  JkDbWireEndPnt = Ends;
  const struct {
    int mode;
    int n;
    double want[6];
  } cases[] = {{1, 3, {1, 2, 3}}, {2, 3, {4, 5, 6}}, {3, 6, {1, 2, 3, 4, 5, 6}}};
  for (const auto& c : cases) {
    double got[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(CdObjEndPnt(&h, c.mode, got), 0);
    for (int k = 0; k < c.n; ++k) EXPECT_EQ(got[k], c.want[k]) << c.mode;
    for (int k = c.n; k < 6; ++k) EXPECT_EQ(got[k], 9.0) << c.mode;
  }
  EXPECT_EQ(CdObjEndPnt(&h, 4, out), 1);
  JsObjHandle dead{999, nullptr, 0};
  EXPECT_EQ(CdObjEndPnt(&dead, 3, out), kCdObjEndPntNoWire);
}

TEST_F(Strch, TheTargetIsShadedWhenTheDisplaySaysSo) {
  DiTestReset();
  EXPECT_EQ(CdTargIsShaded(), 0);
  YeDispPubVars::get(nullptr)->targShaded = 1;
  EXPECT_EQ(CdTargIsShaded(), 1);
  DiTestReset();
}

}  // namespace

namespace {

TEST_F(Strch, TheTagItemsOfAnObjectAreDeleted) {
  JsObjHandle owner{Add(kBareCls), nullptr, 0};
  int tag = Add(101), chain = Add(68), other = Add(kBareCls);
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &tag), 0);
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &chain), 0);
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &other), 0);
  EXPECT_EQ(CdObjDelTagCb(&owner), 0);
  EXPECT_EQ(HeadOf(tag), nullptr);
  EXPECT_EQ(HeadOf(chain), nullptr);
  EXPECT_NE(HeadOf(other), nullptr);
  // Without attached objects nothing happens.
  JsObjHandle bare{Add(kBareCls), nullptr, 0};
  EXPECT_EQ(CdObjDelTagCb(&bare), 0);
  JsObjHandle dead{999, nullptr, 0};
  EXPECT_EQ(CdObjDelTagCb(&dead), 0);
}

}  // namespace
