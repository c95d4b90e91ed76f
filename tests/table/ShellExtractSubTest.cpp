// The shell extraction: a shell of two disjoint face sets split in two, a
// connected shell left alone.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "sew/ShellExtractSub.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// A shape whose one shell holds the faces of two boxes, [0, 1]^3 first and
// [3, 4]^3 after, with a second shell after it in the shape's chain; the
// first shell owns database index record 0 (one use). Every record is
// UN_MODIFIED.
struct TwoBoxes {
  int shape = -1, shell = -1, next = -1;
};

TwoBoxes MakeTwoBoxes(JsApplTopTable* tt, int openFlag) {
  Builder b(tt);
  TwoBoxes r;
  r.shape = b.shape;
  const double box[6] = {0, 4, 0, 4, 0, 4};
  r.shell = b.Shell(openFlag, box);
  AddBoxFaces(b, r.shell, 0.0, 1.0, {0, 1, 2, 3, 4, 5});
  AddBoxFaces(b, r.shell, 3.0, 4.0, {0, 1, 2, 3, 4, 5});
  const double empty[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  r.next = b.Shell(0, empty);
  At<JsShell>(tt->tbl_shell, r.shell)->db_idx = AppendDbIdx(tt, 1, 40);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return r;
}

std::vector<int> Mods(JsListObj* faces) {
  std::vector<int> out;
  for (int f = 0; f < JkTtCount(faces); ++f) out.push_back(At<JsFace>(faces, f)->mod);
  return out;
}

}  // namespace

TEST_F(TableTest, ExtractMovesTheSecondFaceSetIntoANewShell) {
  FtrVersion v(2400);
  const TwoBoxes s = MakeTwoBoxes(t.get(), 1);
  At<JsShell>(t->tbl_shell, s.shell)->layer = 7;
  At<JsShell>(t->tbl_shell, s.shell)->is_blanked = 2;
  const int nShells = JkTtCount(t->tbl_shell);
  ASSERT_EQ(ShellExtractSub(t.get(), s.shell), 0);
  ASSERT_EQ(JkTtCount(t->tbl_shell), nShells + 2);
  const int made = nShells, holder = nShells + 1;
  const JsShell* given = At<JsShell>(t->tbl_shell, s.shell);
  const JsShell* n = At<JsShell>(t->tbl_shell, made);
  // The first box stays, the second's slots are DELETED; the new shell
  // holds six live faces.
  const int M = JK_TT_MODIFIED, D = JK_TT_DELETED;
  EXPECT_EQ(Mods(given->list_face), (std::vector<int>{M, M, M, M, M, M, D, D, D, D, D, D}));
  EXPECT_EQ(JkTtCount(n->list_face), 6);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(At<JsFace>(n->list_face, f)->shell_indx, made);
  EXPECT_EQ(n->mod, JK_TT_ADDED);
  EXPECT_EQ(n->layer, 7);
  EXPECT_EQ(n->is_blanked, 2);
  EXPECT_EQ(n->shl_nxt, -1);
  EXPECT_EQ(n->open_flag, 0);  // the second box is closed
  EXPECT_EQ(n->box[0], 3.0);
  EXPECT_EQ(n->box[1], 4.0);
  // Chained after the last shell of the given shell's chain.
  EXPECT_EQ(given->shl_nxt, s.next);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s.next)->shl_nxt, made);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s.next)->mod, JK_TT_MODIFIED);
  // The given shell: its box the first box, closed, ADDED without index.
  EXPECT_EQ(given->box[1], 1.0);
  EXPECT_EQ(given->open_flag, 0);
  EXPECT_EQ(given->mod, JK_TT_ADDED);
  EXPECT_EQ(given->db_idx, -1);
  const JsShell* h = At<JsShell>(t->tbl_shell, holder);
  EXPECT_EQ(h->mod, JK_TT_DELETED);
  EXPECT_EQ(h->db_idx, 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, 0)->cnt, 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, s.shape)->mod, JK_TT_MODIFIED);
}

TEST_F(TableTest, ExtractTakesLayerAndBlankingByFeatureVersion) {
  struct Case {
    int version, layer, blanked;
  };
  const Case cases[] = {{1999, -1, 0}, {2000, 7, 0}, {2300, 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Table tab;
    FtrVersion v(c.version);
    const TwoBoxes s = MakeTwoBoxes(tab.get(), 0);
    At<JsShell>(tab->tbl_shell, s.shell)->layer = 7;
    At<JsShell>(tab->tbl_shell, s.shell)->is_blanked = 1;
    const int made = JkTtCount(tab->tbl_shell);
    ASSERT_EQ(ShellExtractSub(tab.get(), s.shell), 0);
    const JsShell* n = At<JsShell>(tab->tbl_shell, made);
    EXPECT_EQ(n->layer, c.layer);
    EXPECT_EQ(n->is_blanked, c.blanked);
    // Split from a closed shell, the new shell's open flag stays unknown.
    EXPECT_EQ(n->open_flag, -1);
  }
}

TEST_F(TableTest, ExtractLeavesAConnectedShellAlone) {
  int shape = -1;
  const int shell = MakeBox(t.get(), 0.0, 1.0, &shape);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  At<JsShell>(t->tbl_shell, shell)->db_idx = 5;
  const int nShells = JkTtCount(t->tbl_shell);
  ASSERT_EQ(ShellExtractSub(t.get(), shell), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shell), nShells);
  const JsShell* s = At<JsShell>(t->tbl_shell, shell);
  EXPECT_EQ(s->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(s->db_idx, 5);
  EXPECT_EQ(Mods(s->list_face), std::vector<int>(6, JK_TT_UN_MODIFIED));
}

TEST_F(TableTest, ExtractSkipsDeletedShellsAndFaces) {
  const TwoBoxes s = MakeTwoBoxes(t.get(), 0);
  const int nShells = JkTtCount(t->tbl_shell);
  // Every face of the second box DELETED: one set remains.
  JsShell* shl = At<JsShell>(t->tbl_shell, s.shell);
  for (int f = 6; f < 12; ++f) At<JsFace>(shl->list_face, f)->mod = JK_TT_DELETED;
  ASSERT_EQ(ShellExtractSub(t.get(), s.shell), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shell), nShells);
  // A DELETED shell is not looked at.
  At<JsShell>(t->tbl_shell, s.shell)->mod = JK_TT_DELETED;
  for (int f = 6; f < 12; ++f) At<JsFace>(shl->list_face, f)->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(ShellExtractSub(t.get(), s.shell), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shell), nShells);
  JkErrTestClear();
  EXPECT_EQ(ShellExtractSub(t.get(), 99), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  EXPECT_EQ(ShellExtractSub(nullptr, 0), 1);
}

TEST(ShellExtractSubWalk, AFailureLeavesEveryFaceInAChainedShell) {
  FailWalk(
      "ShellExtractSub", [](JsApplTopTable* tt) { return MakeTwoBoxes(tt, 1); },
      [](JsApplTopTable* tt, const TwoBoxes& s) { return ShellExtractSub(tt, s.shell); },
      [](JsApplTopTable* tt, const TwoBoxes& s) {
        // The shells of the given shell's chain hold the twelve live faces.
        int live = 0, cur = s.shell;
        for (int step = 0; cur >= 0 && step < JkTtCount(tt->tbl_shell); ++step) {
          const JsShell* shl = At<JsShell>(tt->tbl_shell, cur);
          for (int f = 0; f < JkTtCount(shl->list_face); ++f)
            if (At<JsFace>(shl->list_face, f)->mod != JK_TT_DELETED) ++live;
          cur = shl->shl_nxt;
        }
        EXPECT_EQ(live, 12);
      });
}
