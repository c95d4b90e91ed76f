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

// The entry's geometry items: elements 1, 2, ... with the labels (kept in
// words) and kinds.
void Fill(JsV3AssEnt* ent, const std::vector<std::pair<W, int>>& items, std::vector<W>* words) {
  for (const auto& it : items) words->push_back(it.first);
  ASSERT_EQ(JkListMk(2, sizeof(JsV3AssItem), 4, 4, 0, &ent->geom), 0);
  for (size_t k = 0; k < items.size(); ++k) {
    JsV3AssItem it{};
    it.elem = static_cast<uint32_t>(k + 1);
    it.lblLen = static_cast<int32_t>((*words)[k].size());
    it.lbl = (*words)[k].data();
    it.kind = items[k].second;
    ASSERT_EQ(JkListSet(ent->geom, ent->geom->count, &it), 0);
  }
}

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
    JsV3AssEnt ent{};
    ASSERT_NO_FATAL_FAILURE(Fill(&ent, c.items, &words));
    int best = -7;
    EXPECT_EQ(CdV3SrchSimilarLbl(&ent, lbl.data(), 1, 0, &best), c.found);
    EXPECT_EQ(best, c.best);
    EXPECT_EQ(CdV3SrchSimilarLbl(&ent, lbl.data(), 1, 1, nullptr), c.found);
    JkListDel(&ent.geom);
  }
  EXPECT_EQ(CdV3SrchSimilarLbl(nullptr, lbl.data(), 1, 0, nullptr), -1);
}

// The same-label search by kind, strict or not: the first equal item of the
// kind; a strict point label whose word before the last is a marker is
// passed to the most-similar search, which takes the equal item all the same.
TEST(V3SrchSimilar, TheSameLabelOfTheKindStrictOrNot) {
  const W plain = {kLblParent, 4, 2, 7, 0};    // a plain word before the last
  const W marker = {kLblParent, 4, -1, 7, 0};  // a marker there
  const W other = {kLblParent, 4, 3, 7, 0};
  struct Case {
    const char* what;
    std::vector<std::pair<W, int>> items;
    W lbl;
    int strict, found;
  };
  const Case cases[] = {
      {"the first equal item of the kind", {{plain, 2}, {other, 1}, {plain, 1}, {plain, 1}}, plain, 0, 2},
      {"strict, a plain word", {{other, 1}, {plain, 1}}, plain, 1, 1},
      {"strict, a marker: the similar search", {{other, 1}, {marker, 1}}, marker, 1, 1},
      {"none of the kind", {{plain, 2}}, plain, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<W> words;
    JsV3AssEnt ent{};
    ASSERT_NO_FATAL_FAILURE(Fill(&ent, c.items, &words));
    const int len = static_cast<int>(c.lbl.size());
    EXPECT_EQ(CdV3SrchSameLblKind(&ent, len, c.lbl.data(), 1, c.strict), c.found);
    JkListDel(&ent.geom);
  }
  const W lbl = plain;
  EXPECT_EQ(CdV3SrchSameLblKind(nullptr, 5, lbl.data(), 1, 1), -1);
}

}  // namespace
