// The containers' allocator: each allocation is one step of the failure
// hook, a refused one is logged once by the core and thrown as JkMemRefused,
// and container memory stays out of the live-block count.
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTestDirs.h"
#include "core/JkAllocator.h"
#include "core/JkMem.h"
#include "core/TestFailingNew.h"

namespace {

using coretest::CoreAlertCount;

// The tests arm one of two failure switches, the memory hook or the failing operator new, let a
// container allocate, and then read the counters, the log and the container itself. Both switches
// and the log outlive a test, so SetUp empties the log and TearDown disarms both switches, even
// when a test stops half way.
class JkAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override { JkErrTestClear(); }
  void TearDown() override {
    JkMemTestFailAt(0);
    TestFailNewAt(0);
  }
};

TEST_F(JkAllocatorTest, EveryAllocationIsCountedAndNoneIsALiveBlock) {
  const long live = JkMemTestLiveBlocks();
  const long calls = JkMemTestAllocCount();
  {
    JkVector<int> v;
    v.reserve(4);
    EXPECT_EQ(JkMemTestAllocCount(), calls + 1);
    v.reserve(64);
    EXPECT_EQ(JkMemTestAllocCount(), calls + 2);
    JkSortedMap<int, int> m;
    m[1] = 2;
    m[3] = 4;
    // Each map node is an allocation of its own: two for the vector and two for the nodes make
    // four.
    EXPECT_EQ(JkMemTestAllocCount(), calls + 4);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(JkAllocatorTest, TheHookFailsTheChosenAllocationOnceWithOneCoreEntry) {
  JkVector<int> v{1, 2, 3};
  // Takes away spare room so that the push_back has to allocate; with room left, the armed hook
  // would not fire there.
  v.shrink_to_fit();
  JkMemTestFailAt(1);
  bool refused = false;
  try {
    v.push_back(4);
  } catch (const JkMemRefused&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(v, (JkVector<int>{1, 2, 3})) << "a failed growth keeps the contents";
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(CoreAlertCount(kJkCoreNoMemory), 1);
  v.push_back(4);  // the hook fires once
  EXPECT_EQ(v.size(), 4u);
}

TEST_F(JkAllocatorTest, ARefusalIsABadAlloc) {
  JkString s;
  JkMemTestFailAt(1);
  const char* what = "";
  try {
    // 200 characters do not fit inside the string object, so this allocates.
    s.assign(200, 'x');
  } catch (const std::bad_alloc& e) {
    what = e.what();
  }
  EXPECT_EQ(std::string(what), "out of memory (logged by the core)");
  EXPECT_TRUE(s.empty());
}

TEST_F(JkAllocatorTest, AFailingOperatorNewReachesContainersToo) {
  JkVector<double> v;
  TestFailNewAt(1);
  EXPECT_THROW(v.resize(10), JkMemRefused);
  EXPECT_EQ(CoreAlertCount(kJkCoreNoMemory), 1);
  EXPECT_TRUE(v.empty());
}

}  // namespace
