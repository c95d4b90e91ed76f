// A null table is refused where it is found: status 1 and one entry in the
// error log, for the entries that answered 1 without a word.
#include <gtest/gtest.h>

#include <functional>

#include "core/JkIntSet.h"
#include "core/JkMsg.h"
#include "query/EdgChainLoop.h"
#include "query/EdgEval.h"
#include "sew/FaceMoveShell.h"
#include "table/check/TtChkNest.h"

namespace {

TEST(NullTable, EachRefusalIsLoggedOnce) {
  const struct {
    const char* name;
    std::function<int()> call;
  } cases[] = {
      {"LpTreeSetFace", [] { return LpTreeSetFace(nullptr, 0, 0, 0); }},
      {"JkEdgChainBtwn",
       [] {
         int found = 7;
         const int st = JkEdgChainBtwn(nullptr, 0, 0, 1, 1, nullptr, nullptr, nullptr, &found);
         EXPECT_EQ(found, 0);
         return st;
       }},
      {"JkPEdgEvalPt3D",
       [] {
         double p[3] = {0, 0, 0};
         return JkPEdgEvalPt3D(nullptr, 0, 0, 0.5, 0, p, nullptr, nullptr);
       }},
      {"JkShlChkNest", [] { return JkShlChkNest(nullptr, 0, 0); }},
      {"JkLoopChkNest", [] { return JkLoopChkNest(nullptr, 0, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JkErrTestClear();
    EXPECT_EQ(c.call(), 1);
    EXPECT_EQ(JkErrTestCount(), 1);
  }
  JkErrTestClear();
}

}  // namespace
