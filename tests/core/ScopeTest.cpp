// The scope objects of JkScope.h: each puts back what it set or runs its
// clean-up on a return and on an exception alike; a released clean-up does
// not run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"

namespace {

int gSwitch = 0;

// Sets the switch for its scope and leaves by throwing when asked.
void SetAndLeave(bool raise) {
  const JkValueSet<int> on(&gSwitch, 7);
  EXPECT_EQ(gSwitch, 7);
  if (raise) throw std::runtime_error("left by an exception");
}

TEST(Scope, AValueSetForTheScopeGoesBackOnEveryWayOut) {
  gSwitch = 3;
  SetAndLeave(false);
  EXPECT_EQ(gSwitch, 3);
  EXPECT_THROW(SetAndLeave(true), std::runtime_error);
  EXPECT_EQ(gSwitch, 3);
  {
    const JkValueRestore<int> keep(&gSwitch, 5);
    gSwitch = 9;
  }
  EXPECT_EQ(gSwitch, 5);
  { const JkValueRestore<int> none(nullptr, 1); }
  EXPECT_EQ(gSwitch, 5);
}

TEST(Scope, TheCleanUpRunsOnceUnlessReleased) {
  int runs = 0;
  {
    JkScopeExit count([&] { ++runs; });
  }
  EXPECT_EQ(runs, 1);
  try {
    JkScopeExit count([&] { ++runs; });
    throw std::runtime_error("left by an exception");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
  {
    JkScopeExit count([&] { ++runs; });
    count.Release();
  }
  EXPECT_EQ(runs, 2);
}

TEST(Scope, TheEscapeScopeClosesOnAnException) {
  const int depth = JkEscTestDepth();
  try {
    const JkEscScope outer(10);
    EXPECT_TRUE(outer.open());
    EXPECT_EQ(JgEscMaxChk, 10);
    const JkEscScope inner(3);
    EXPECT_EQ(JkEscTestDepth(), depth + 2);
    throw std::runtime_error("left by an exception");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(JkEscTestDepth(), depth);
}

TEST(Scope, TheErrorLogIsHeldOffForTheScopeOnly) {
  JkErrTestClear();
  try {
    const JkErrOffScope quiet;
    JkErrLogNum(0, 1, "held off", 0);
    throw std::runtime_error("left by an exception");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(JkErrTestCount(), 0);
  {
    const JkErrOffScope notHeld(false);
    JkErrLogNum(0, 2, "logged", 0);
  }
  JkErrLogNum(0, 3, "logged", 0);
  EXPECT_EQ(JkErrTestCount(), 2);
  JkErrTestClear();
}

}  // namespace
