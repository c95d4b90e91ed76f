// The most-similar label search of the association table: the exact item
// first, else the lowest score, the best position reported below 2.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkList.h"
#include "drawview/CdV3AssTbl.h"
#include "feature/CdLblWords.h"

namespace {

using W = std::vector<int>;
W Face(int f, int p, int c = kLblNone) { return {kLblFace, f, p, c, 0}; }

struct SimCase {
  const char* what;
  std::vector<std::pair<W, int>> items;  // label and kind
  int found, best;
};

TEST(V3SrchSimilar, TheExactItemElseTheBestIsReportedOnly) {
  const SimCase cases[] = {
      {"the same label of the kind", {{Face(5, 4), 1}, {Face(5, 3), 2}, {Face(5, 3), 1}}, 2, -1},
      {"another position scores 1: reported, not returned", {{Face(6, 3), 1}, {Face(5, 4), 1}}, -1, 1},
      {"nothing in common", {{Face(6, 3), 1}}, -1, -1},
      {"only of another kind", {{Face(5, 3), 2}}, -1, -1},
  };
  const W lbl = Face(5, 3);
  for (const SimCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<W> words;
    for (const auto& it : c.items) words.push_back(it.first);
    JsV3AssEnt ent{};
    ASSERT_EQ(JkListMk(2, sizeof(JsV3AssItem), 4, 4, 0, &ent.geom), 0);
    for (size_t k = 0; k < c.items.size(); ++k) {
      JsV3AssItem it{};
      it.elem = static_cast<uint32_t>(k + 1);
      it.lblLen = static_cast<int32_t>(words[k].size());
      it.lbl = words[k].data();
      it.kind = c.items[k].second;
      ASSERT_EQ(JkListSet(ent.geom, ent.geom->count, &it), 0);
    }
    int best = -7;
    EXPECT_EQ(CdV3SrchSimilarLbl(&ent, lbl.data(), 1, 0, &best), c.found);
    EXPECT_EQ(best, c.best);
    EXPECT_EQ(CdV3SrchSimilarLbl(&ent, lbl.data(), 1, 1, nullptr), c.found);
    JkListDel(&ent.geom);
  }
  EXPECT_EQ(CdV3SrchSimilarLbl(nullptr, lbl.data(), 1, 0, nullptr), -1);
}

}  // namespace
