// The shell merge of a sewing pass: pairs turned by list position, the
// regrouping into one keeper per connected group, the renewal of the
// survivors by mode and labelling method, and the failures of each.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "sew/SewShlMrg.h"

namespace {

using namespace tttest;

std::vector<JsXRef2> Pairs(JsListObj* l) {
  std::vector<JsXRef2> out;
  for (int i = 0; i < JkTtCount(l); ++i) out.push_back(*At<JsXRef2>(l, i));
  return out;
}

// Five shells S0..S4 of one shape, each with a unit square face, each with
// a database index of its own (use count 1); every record UN_MODIFIED.
class SewShlMrgTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    for (int k = 0; k < 5; ++k) {
      b.vtxAt.clear();
      b.edgeAt.clear();
      int face = -1, loop = -1;
      s[k] = b.SquareFace(1.0, &face, &loop);
      At<JsShell>(t->tbl_shell, s[k])->db_idx = AppendDbIdx(t.get(), 1, 100 + k);
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  void TearDown() override {
    JkListDel(&pairs);
    JkListDel(&list);
    TableTest::TearDown();
  }
  void Set(const std::vector<int>& shells, const std::vector<JsXRef2>& ps) {
    JkListDel(&list);
    JkListDel(&pairs);
    for (int x : shells) AppendInt(list, s[x]);
    ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &pairs), 0);
    for (const JsXRef2& p : ps) AppendRef(pairs, {s[p.a], s[p.b]});
  }
  JsShell* S(int k) { return At<JsShell>(t->tbl_shell, s[k]); }
  int s[5] = {-1, -1, -1, -1, -1};
  JsListObj* list = nullptr;
  JsListObj* pairs = nullptr;
};

TEST_F(SewShlMrgTest, TheShellEarlierInTheListSurvivesInModeOne) {
  FtrVersion fv(2000);
  Set({4, 2}, {{2, 4}});
  ASSERT_EQ(SewMrgShlPairs(t.get(), list, 1, pairs), 0);
  EXPECT_EQ(S(2)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(S(4)->list_face), 2);
  // Mode 1 renews nothing.
  EXPECT_EQ(S(4)->db_idx, 4);
  EXPECT_EQ(JkTtCount(t->tbl_shell), 5);
}

TEST_F(SewShlMrgTest, From2300EveryConnectedGroupMergesIntoOneKeeper) {
  FtrVersion fv(2300);
  Set({1, 2, 3, 4}, {{1, 2}, {3, 2}, {3, 4}});
  ASSERT_EQ(SewMrgShlPairs(t.get(), list, 1, pairs), 0);
  for (int k : {2, 3, 4}) EXPECT_EQ(S(k)->mod, JK_TT_DELETED) << k;
  EXPECT_EQ(JkTtCount(S(1)->list_face), 4);
}

TEST_F(SewShlMrgTest, RenewalByModeVersionAndLabellingMethod) {
  struct Case {
    const char* what;
    int version, mode, lbl;
    std::vector<int> shells;
    std::vector<JsXRef2> pairs;
    bool renewed;
  };
  const Case cases[] = {
      {"mode 0", 2000, 0, 0, {}, {{0, 1}}, true},
      {"mode 0, method 2 from 800", 800, 0, 2, {}, {{0, 1}}, false},
      {"mode 0, method 2 before 800", 700, 0, 2, {}, {{0, 1}}, true},
      {"mode 2, every survivor listed", 2000, 2, 0, {0, 1, 2, 3}, {{0, 1}, {2, 3}}, false},
      {"mode 2, a later survivor not listed", 2000, 2, 0, {0, 1, 3}, {{0, 1}, {2, 3}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JkListDel(&pairs);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    SetUp();
    FtrVersion fv(c.version);
    LblMethod lm(static_cast<uint8_t>(c.lbl));
    Set(c.shells, c.pairs);
    const int survivor = c.pairs[0].a;
    const int oldIdx = S(survivor)->db_idx;
    ASSERT_EQ(SewMrgShlPairs(t.get(), list, c.mode, pairs), 0);
    if (c.renewed) {
      EXPECT_EQ(S(survivor)->mod, JK_TT_ADDED);
      EXPECT_EQ(S(survivor)->db_idx, -1);
      // One DELETED placeholder per renewed survivor, after the shells.
      int holders = 0;
      for (int k = 5; k < JkTtCount(t->tbl_shell); ++k) {
        const JsShell* h = At<JsShell>(t->tbl_shell, k);
        EXPECT_EQ(h->mod, JK_TT_DELETED) << k;
        holders += h->db_idx == oldIdx;
      }
      EXPECT_EQ(holders, 1);
      EXPECT_EQ(At<JsDbIdx>(t->list_idxs, oldIdx)->cnt, 0);
      EXPECT_EQ(S(4)->mod, JK_TT_MODIFIED);  // every live shell is touched
      EXPECT_EQ(At<JsFace>(S(survivor)->list_face, 0)->mod, JK_TT_MODIFIED);
    } else {
      EXPECT_EQ(S(survivor)->db_idx, oldIdx);
      EXPECT_EQ(JkTtCount(t->tbl_shell), 5);
      EXPECT_EQ(S(4)->mod, JK_TT_UN_MODIFIED);
    }
  }
}

TEST_F(SewShlMrgTest, AShellMissingFromTheListFailsModeOne) {
  FtrVersion fv(2000);
  Set({4}, {{2, 4}});
  EXPECT_EQ(SewMrgShlPairs(t.get(), list, 1, pairs), 1);
  EXPECT_EQ(S(2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(S(4)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(SewMrgShlPairs(nullptr, list, 1, pairs), 1);
}

TEST(SewMrgPairsGroup, KeepersAndTheLinesItThrowsAt) {
  {
    // S1 first in the map keeps the chain S1-S2, S3-S2, S3-S4.
    JsListObj* pairs = nullptr;
    JsListObj* map = nullptr;
    ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &pairs), 0);
    ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &map), 0);
    for (int32_t k = 0; k < 4; ++k) ASSERT_EQ(JkListSet(map, k + 1, &k), 0);
    for (JsXRef2 p : {JsXRef2{1, 2}, JsXRef2{3, 2}, JsXRef2{3, 4}}) AppendRef(pairs, p);
    EXPECT_EQ(SewMrgPairsGroup(pairs, map), 0);
    EXPECT_EQ(Pairs(pairs), (std::vector<JsXRef2>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    JkListDel(&pairs);
    JkListDel(&map);
  }
  // Without a map every position is -1: the lower index keeps.
  JsListObj* pairs = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &pairs), 0);
  for (JsXRef2 p : {JsXRef2{7, 5}, JsXRef2{9, 8}, JsXRef2{8, 7}}) AppendRef(pairs, p);
  EXPECT_EQ(SewMrgPairsGroup(pairs, nullptr), 0);
  EXPECT_EQ(Pairs(pairs), (std::vector<JsXRef2>{{5, 5}, {5, 7}, {5, 8}, {5, 9}}));
  JkListDel(&pairs);
  // A keyed pair list whose positions are not its keys cannot be read.
  ASSERT_EQ(JkListMk(0, 8, 4, 4, 0, &pairs), 0);
  const JsXRef2 p{1, 2};
  ASSERT_EQ(JkListSet(pairs, 5, &p), 0);
  EXPECT_EQ(Thrown([&] { SewMrgPairsGroup(pairs, nullptr); }),
            (std::pair<std::string, int>{"src/shl/JkShlSew", kSewGroupLineFirstPass}));
  JkListDel(&pairs);
  // An append that cannot grow the list.
  ASSERT_EQ(JkListMk(2, 8, 1, 1, 0, &pairs), 0);
  AppendRef(pairs, {1, 2});
  JkMemTestFailAt(1);
  const auto thrown = Thrown([&] { SewMrgPairsGroup(pairs, nullptr); });
  JkMemTestFailAt(0);
  EXPECT_EQ(thrown, (std::pair<std::string, int>{"src/shl/JkShlSew", kSewGroupLineAppend}));
  JkListDel(&pairs);
}

}  // namespace
