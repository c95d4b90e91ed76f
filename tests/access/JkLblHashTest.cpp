// The label hash against the published lookup3 hashword2 with the label
// seeds (reference values computed with the published algorithm), and its
// refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "access/JkLblHash.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"

namespace {

// h1 and h2 are the expected first and second outputs for words.
struct HashCase {
  std::vector<int32_t> words;
  uint32_t h1, h2;
};

// lookup3 consumes three words at a time while more than three remain. Lengths 0 to 3 are
// therefore pure tails, 4 and 6 take one block and leave 1 and 3 words, and 7 takes two blocks and
// leaves 1.
TEST(JkLblHash, MatchesTheReferenceForEveryTailLength) {
  const std::vector<HashCase> cases = {
      {{}, 0xC22BE8B1u, 0xE37CBDDCu},
      {{1}, 0x36394E28u, 0xCF325B57u},
      {{1, 2}, 0x87ACBD60u, 0xDA2B75DDu},
      {{1, 2, 3}, 0xC3FE56FBu, 0x271A80B0u},
      {{-5, 7, 0x7FFFFFFF, 12}, 0x328D944Bu, 0x330E7B3Du},
      {{3, 1, 4, 1, 5, 9}, 0xC53DD25Du, 0x205C8441u},
      {{-1, -2, -3, 100, 200, 300, 400}, 0x8BEDAA84u, 0xF93C1A7Du},
  };
  for (const HashCase& c : cases) {
    SCOPED_TRACE(c.words.size());
    uint32_t h1 = 0, h2 = 0;
    ASSERT_EQ(JkLblHash(static_cast<int>(c.words.size()), c.words.data(), &h1, &h2), 0);
    EXPECT_EQ(h1, c.h1);
    EXPECT_EQ(h2, c.h2);
  }
}

// With no words the final mixing is skipped, so the start value comes out with the seeds added,
// modulo 2^32. A null word pointer is accepted because the count is 0.
TEST(JkLblHash, EmptyLabelGivesTheSeedSums) {
  uint32_t h1 = 0, h2 = 0;
  ASSERT_EQ(JkLblHash(0, nullptr, &h1, &h2), 0);
  EXPECT_EQ(h1, static_cast<uint32_t>(0xDEADBEEFu + kJkLblHashSeed1 + kJkLblHashSeed2));
  EXPECT_EQ(h2, static_cast<uint32_t>(0xDEADBEEFu + kJkLblHashSeed1));
}

TEST(JkLblHash, RefusesBadArgumentsAndLeavesTheOutputs) {
  const int32_t w[2] = {1, 2};
  // 11 and 22 are markers that show whether a refused call wrote an output.
  uint32_t h1 = 11, h2 = 22;
  JkErrTestClear();
  // Each call spoils one argument, so four log entries mean one per refusal.
  EXPECT_EQ(JkLblHash(-1, w, &h1, &h2), 1);
  EXPECT_EQ(JkLblHash(2, nullptr, &h1, &h2), 1);
  EXPECT_EQ(JkLblHash(2, w, nullptr, &h2), 1);
  EXPECT_EQ(JkLblHash(2, w, &h1, nullptr), 1);
  EXPECT_EQ(h1, 11u);
  EXPECT_EQ(h2, 22u);
  EXPECT_EQ(JkErrTestCount(), 4);
}

}  // namespace
