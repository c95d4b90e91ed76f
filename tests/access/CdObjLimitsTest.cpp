// Object limits through methods 62, 109 and 120, their range check, and the
// display-limit cache of parts.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "AccessFixture.h"
#include "OmTestAdd.h"
#include "access/CdAsmCtx.h"
#include "access/CdObjLimits.h"

using namespace access_test;

namespace {

constexpr int kLimCls = 492;
// Display limits are cached for this class only here; an object of kLimCls is refused by
// CdObjInqDispLim.
constexpr int kPartCls = 89;

// The box every limit method answers, the status it answers with, and what
// the last message carried.
double gBox[6] = {};
int gStatus = 0;
int gCalls = 0;
int gMode = -99;
int gFlag = -1;
int gMethod = -1;
bool gClearInside = false;
int gClearAnswer = -1;

// The assembly context current during the last limits message.
const JK::AssyCtx::JkAssemContext* gLimCtx = nullptr;

// Serves all three methods. The box pointer comes in arg1 for method 120 and in arg2 for 62 and
// 109; a null arg5 is recorded as mode -99. The box is filled even when gStatus is a failure, so a
// zero box after a refusal must come from the caller.
int Lim(JsObjHandle* h, JsObjMsg* m) {
  ++gCalls;
  gLimCtx = JK::AssyCtx::JkAssemCtxManager().current();
  gMethod = static_cast<int>(m->method);
  gMode = m->arg5 ? *reinterpret_cast<int*>(m->arg5) : -99;
  gFlag = m->flag;
  double* box = reinterpret_cast<double*>(m->method == 120 ? m->arg1 : m->arg2);
  std::memcpy(box, gBox, sizeof gBox);
  if (gClearInside) gClearAnswer = CdObjDispLimClear(h->idx);
  return gStatus;
}

class CdObjLimitsTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    for (int cls : {kLimCls, kPartCls})
      for (int method : {62, 109, 120}) OmMethodSet(cls, method, Lim);
    const double b[6] = {-1, 1, -2, 2, -3, 3};
    std::memcpy(gBox, b, sizeof b);
    gStatus = 0;
    gCalls = 0;
    gClearInside = false;
    std::strcpy(bin->name, "part1");
    // The display-limit cache outlives a test, so boxes left under the same bin name and part
    // index would otherwise be found again.
    ASSERT_EQ(CdObjDispLimClearAll(), 0);
  }
  void TearDown() override {
    CdObjDispLimClearAll();
    for (int cls : {kLimCls, kPartCls})
      for (int method : {62, 109, 120}) OmMethodSet(cls, method, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  static bool Zero(const double* b) {
    for (int i = 0; i < 6; ++i)
      if (b[i] != 0.0) return false;
    return true;
  }
};

TEST_F(CdObjLimitsTest, AnswersAreHandedOutWithTheirWords) {
  JsObjHandle h{Add(kLimCls), nullptr, 0};
  double box[6];
  // Mode 0 in CdObjInqLim sends no mode pointer at all, hence -99, while mode 2 arrives as 2. The
  // flag is 1 for the queries over everything and for the shell.
  struct Case {
    const char* what;
    int (*ask)(JsObjHandle*, double*);
    int method;
    int mode;
    int flag;
  } cases[] = {
      {"default limits", [](JsObjHandle* x, double* b) { return CdObjInqLim(x, 0, b); }, 62, -99, 0},
      {"display mode", [](JsObjHandle* x, double* b) { return CdObjInqLim(x, 2, b); }, 62, 2, 0},
      {"everything", [](JsObjHandle* x, double* b) { return CdObjInqLimAll(x, 3, b); }, 62, 3, 1},
      {"geometry", CdObjInqGeomLim, 109, -99, 0},
      {"shell", CdObjInqShlLim, 120, -99, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.ask(&h, box), 0);
    EXPECT_EQ(gMethod, c.method);
    EXPECT_EQ(gMode, c.mode);
    EXPECT_EQ(gFlag, c.flag);
    EXPECT_EQ(box[1], 1.0);
    EXPECT_EQ(box[4], -3.0);
  }
}

TEST_F(CdObjLimitsTest, OutOfRangeOrRefusedAnswersGiveAZeroBox) {
  JsObjHandle h{Add(kLimCls), nullptr, 0};
  // CdObjInqLim and CdObjInqGeomLim hand on the method's own status, 7 in the last row, and answer
  // 1 for a value out of range. CdObjInqShlLim turns both kinds of failure into 1.
  struct Case {
    const char* what;
    int at;
    double value;
    int status;
    int lim;  // CdObjInqLim's answer
    int shl;  // CdObjInqShlLim's answer
  } cases[] = {
      {"above 1e20", 3, 1e21, 0, 1, 1},
      {"below -1e20", 0, -1e21, 0, 1, 1},
      {"not a number", 5, std::nan(""), 0, 1, 1},
      {"refused", 0, -1.0, 7, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gBox[c.at] = c.value;
    gStatus = c.status;
    double box[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(CdObjInqLim(&h, 0, box), c.lim);
    EXPECT_TRUE(Zero(box));
    std::fill(box, box + 6, 9.0);
    EXPECT_EQ(CdObjInqGeomLim(&h, box), c.lim);
    EXPECT_TRUE(Zero(box));
    std::fill(box, box + 6, 9.0);
    EXPECT_EQ(CdObjInqShlLim(&h, box), c.shl);
    EXPECT_TRUE(Zero(box));
    // Puts back a value within range, not always the one from SetUp: index 3 becomes 1.0 instead
    // of 2.0. That is enough to make the next row fail for its own reason alone.
    gBox[c.at] = c.at % 2 ? 1.0 : -1.0;
  }
  // The range limit itself is accepted.
  gStatus = 0;
  gBox[1] = 1e20;
  double box[6];
  EXPECT_EQ(CdObjInqLim(&h, 0, box), 0);
  EXPECT_EQ(box[1], 1e20);
}

TEST_F(CdObjLimitsTest, DisplayLimitsAreCachedPerBinNameAndPart) {
  JsObjHandle part{Add(kPartCls), nullptr, 0};
  double box[6];
  ASSERT_EQ(CdObjInqDispLim(&part, box), 0);
  EXPECT_EQ(gCalls, 1);
  EXPECT_EQ(gMode, kCdLimModeDisplay);
  EXPECT_EQ(gFlag, 1);
  // A recomputed box would now show 50, so reading 1.0 below proves that the stored one was used.
  gBox[1] = 50.0;
  ASSERT_EQ(CdObjInqDispLim(&part, box), 0);
  EXPECT_EQ(gCalls, 1);  // the stored box, no message
  EXPECT_EQ(box[1], 1.0);
  // Another bin name: its own slot, the same part index computed afresh.
  std::strcpy(bin->name, "part2");
  ASSERT_EQ(CdObjInqDispLim(&part, box), 0);
  EXPECT_EQ(gCalls, 2);
  EXPECT_EQ(box[1], 50.0);
  std::strcpy(bin->name, "part1");
  ASSERT_EQ(CdObjInqDispLim(&part, box), 0);
  EXPECT_EQ(box[1], 1.0);
  // Clearing forgets one part of the active bin's name only.
  EXPECT_EQ(CdObjDispLimClear(part.idx), 0);
  // The answer 1 means there was nothing to forget. A bin name that never had a slot answers the
  // same way further down.
  EXPECT_EQ(CdObjDispLimClear(part.idx), 1);
  std::strcpy(bin->name, "part2");
  EXPECT_EQ(CdObjDispLimClear(part.idx), 0);
  std::strcpy(bin->name, "never");
  EXPECT_EQ(CdObjDispLimClear(part.idx), 1);
}

TEST_F(CdObjLimitsTest, DisplayLimitsOfANonPartTouchNothing) {
  JsObjHandle other{Add(kLimCls), nullptr, 0};
  double box[6];
  EXPECT_EQ(CdObjInqDispLim(&other, box), 1);
  EXPECT_EQ(gCalls, 0);
  EXPECT_EQ(CdObjDispLimClear(other.idx), 1);
}

TEST_F(CdObjLimitsTest, AFailedDisplayLimitIsNotStored) {
  JsObjHandle part{Add(kPartCls), nullptr, 0};
  // Beyond -1e20, so the query fails. Had the zeroed box been stored, the second query would
  // return it without sending another message.
  gBox[2] = -2e20;
  double box[6] = {5, 5, 5, 5, 5, 5};
  EXPECT_EQ(CdObjInqDispLim(&part, box), 1);
  EXPECT_TRUE(Zero(box));
  gBox[2] = -2.0;
  EXPECT_EQ(CdObjInqDispLim(&part, box), 0);
  EXPECT_EQ(gCalls, 2);
  EXPECT_EQ(box[2], -2.0);
}

TEST_F(CdObjLimitsTest, ClearingWhileComputingIsRefused) {
  JsObjHandle part{Add(kPartCls), nullptr, 0};
  double box[6];
  ASSERT_EQ(CdObjInqDispLim(&part, box), 0);
  JsObjHandle second{Add(kPartCls), nullptr, 0};
  gClearInside = true;
  // While the second part's box is being computed, Lim calls CdObjDispLimClear and must get 1, yet
  // the query itself still succeeds.
  ASSERT_EQ(CdObjInqDispLim(&second, box), 0);
  EXPECT_EQ(gClearAnswer, 1);
  gClearInside = false;
  // The first part's box survived the refused clear; the busy flag is down.
  EXPECT_EQ(CdObjDispLimClear(part.idx), 0);
  EXPECT_EQ(CdObjDispLimClearAll(), 0);
  // The second part's box went with the clearing of everything, so nothing is left to forget.
  EXPECT_EQ(CdObjDispLimClear(second.idx), 1);
}

TEST_F(CdObjLimitsTest, LimitsOfAllLevelsRunInAnEmptyContext) {
  JsObjHandle h{Add(kLimCls), nullptr, 0};
  double box[6];
  JK::AssyCtx::JkAssemCtxFork outer;
  // Reset so that the pointer checked below was recorded by this call. It differs from outer
  // because the query runs in a context of its own, and outer is current again afterwards.
  gLimCtx = nullptr;
  ASSERT_EQ(CdObjInqLimAll(&h, 0, box), 0);
  EXPECT_NE(gLimCtx, nullptr);
  EXPECT_NE(gLimCtx, &outer);
  EXPECT_EQ(JK::AssyCtx::JkAssemCtxManager().current(), &outer);
}

}  // namespace
