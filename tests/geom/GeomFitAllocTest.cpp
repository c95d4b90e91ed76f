// The refit of curves to a common form when the C++ library's allocations
// fail: each failure answers non-zero and leaves no curve behind.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "geom/GeomFit.h"

using namespace hardtest;

TEST(GeomFitAlloc, JkLoftCrvRefitLeaksNothingWhenAnAllocationThrows) {
  JsNurbCurv* a = Line(P(0, 0, 0), P(1, 0, 0));
  JsNurbCurv* b = Line(P(0, 1, 0), P(1, 1.5, 0));
  const JsNurbCurv* in[2] = {a, b};
  bool through = false;
  JkErrDisable();
  for (long k = 1; k < 2000 && !through; ++k) {
    SCOPED_TRACE(k);
    const long live = JkMemTestLiveBlocks();
    JsNurbCurv* out[2] = {nullptr, nullptr};
    TestFailNewAt(k);
    const int st = JkLoftCrvRefit(2, in, 1e-6, 5e-7, out);
    through = TestFailNewPending() != 0;
    TestFailNewAt(0);
    if (through) {
      EXPECT_EQ(st, 0);
      for (auto* c : out) JkCrvFree(c);
    } else {
      EXPECT_EQ(st, 1);
      EXPECT_EQ(out[0], nullptr);
      EXPECT_EQ(out[1], nullptr);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (::testing::Test::HasFailure()) break;
  }
  JkErrEnable();
  EXPECT_TRUE(through);
  JkCrvFree(a);
  JkCrvFree(b);
}
