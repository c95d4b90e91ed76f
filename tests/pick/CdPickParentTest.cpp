// The parent of a picked path: the picking globals it sets by the path's
// kind and length.
#include <gtest/gtest.h>

#include <vector>

#include "pick/CdPickParent.h"
#include "pick/CdPickRec.h"

namespace {

struct ParentCase {
  std::vector<int> words;
  int parent;
  int childOfTarg;
};

TEST(CdPickParent, ByKindAndLength) {
  const std::vector<ParentCase> cases = {
      {{-1, 5}, -1, 1},   {{-1, 5, 8}, 5, 0}, {{-1, 5, 8, 11}, 8, 0}, {{-2, 3, 5}, 3, 0}, {{-2, 3}, -1, 0},
      {{-3, 4, 6}, 4, 0}, {{-3, 4}, -1, 0},   {{7, 4, 6}, -1, 0},     {{-1}, -1, 0},
  };
  for (const ParentCase& c : cases) {
    JgParentOfPick = 99;
    JgChildOfTarg = 99;
    EXPECT_EQ(CdPickParent(static_cast<int>(c.words.size()), c.words.data()), 0);
    EXPECT_EQ(JgParentOfPick, c.parent) << c.words.size() << " " << c.words[0];
    EXPECT_EQ(JgChildOfTarg, c.childOfTarg) << c.words.size() << " " << c.words[0];
  }
  JgParentOfPick = 99;
  JgChildOfTarg = 99;
  EXPECT_EQ(CdPickParent(3, nullptr), 0);
  EXPECT_EQ(JgParentOfPick, -1);
  EXPECT_EQ(JgChildOfTarg, 0);
}

}  // namespace
