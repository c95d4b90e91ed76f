// Merging shells pair by pair and recomputing the open flags of shells.
#include "TtBuild.h"
#include "sew/CoinEdgMerge.h"
#include "sew/ShlMerge.h"
#include "table/TopoErr.h"

namespace {
using namespace tttest;

JsListObj* Pairs(std::initializer_list<JsXRef2> ps) {
  JsListObj* l = nullptr;
  for (const JsXRef2& p : ps) AppendRef(l, p);
  return l;
}

struct ListGuard {
  JsListObj* p = nullptr;
  ~ListGuard() { JkListDel(&p); }
};

// n box shells of one shape, the k-th over [2k, 2k + 1]^3.
std::vector<int> Boxes(JsApplTopTable* tt, int n) {
  Builder b(tt);
  std::vector<int> shells;
  for (int k = 0; k < n; ++k) {
    const double lo = 2.0 * k, hi = lo + 1.0;
    const double box[6] = {lo, hi, lo, hi, lo, hi};
    const int s = b.Shell(0, box);
    AddBoxFaces(b, s, lo, hi, {0, 1, 2, 3, 4, 5});
    shells.push_back(s);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return shells;
}

int Faces(JsApplTopTable* tt, int shell) { return JkTtCount(At<JsShell>(tt->tbl_shell, shell)->list_face); }

// The second shell's faces move behind the first's, its slots stay as
// DELETED records, its loops name the new places; the survivor's box holds
// both, and its flag is recomputed when asked.
TEST_F(TableTest, JkShlMergeMovesTheFacesIntoTheKeptShell) {
  const std::vector<int> s = Boxes(t.get(), 2);
  At<JsShell>(t->tbl_shell, s[0])->open_flag = 1;
  ListGuard pairs{Pairs({{s[0], s[1]}})}, out;
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 1, &out.p), 0);
  EXPECT_EQ(Ints(out.p), std::vector<int>{s[0]});
  JsShell* keep = At<JsShell>(t->tbl_shell, s[0]);
  JsShell* gone = At<JsShell>(t->tbl_shell, s[1]);
  EXPECT_EQ(Faces(t.get(), s[0]), 12);
  EXPECT_EQ(gone->mod, JK_TT_DELETED);
  EXPECT_EQ(keep->mod, JK_TT_MODIFIED);
  EXPECT_EQ(keep->open_flag, 0);
  EXPECT_DOUBLE_EQ(keep->box[0], 0.0);
  EXPECT_DOUBLE_EQ(keep->box[5], 3.0);
  for (int f = 0; f < 6; ++f) {
    JsFace* old = At<JsFace>(gone->list_face, f);
    EXPECT_EQ(old->mod, JK_TT_DELETED);
    JsFace* moved = At<JsFace>(keep->list_face, 6 + f);
    EXPECT_EQ(moved->shell_indx, s[0]);
    EXPECT_EQ(At<JsLoop>(t->tbl_loop, moved->lp_indx)->face_indx, (JsXRef2{s[0], 6 + f}));
  }
}

// {P, Q}, {Q, R}: the second pair reads {P, R} after the first, so all three
// end in P, which the out list holds once. A repeated pair is skipped.
TEST_F(TableTest, JkShlMergeFollowsTheRenamedPairs) {
  const std::vector<int> s = Boxes(t.get(), 3);
  ListGuard pairs{Pairs({{s[0], s[1]}, {s[1], s[2]}, {s[0], s[1]}})}, out;
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 0, &out.p), 0);
  EXPECT_EQ(Ints(out.p), std::vector<int>{s[0]});
  EXPECT_EQ(Faces(t.get(), s[0]), 18);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[2])->mod, JK_TT_DELETED);
  // Renamed again when R went: it names the survivor on both sides now.
  EXPECT_EQ(*At<JsXRef2>(pairs.p, 1), (JsXRef2{s[0], s[0]}));
  EXPECT_EQ(*At<JsXRef2>(pairs.p, 2), (JsXRef2{s[0], s[0]}));
}

// {P, Q}, {I, Q} with I nested in P: once Q is in P the second pair reads
// {I, P}, and since I is P's first inner shell it turns into {P, I}, so P
// survives and takes I's faces.
TEST_F(TableTest, JkShlMergeKeepsTheOuterShellOfARenamedPair) {
  const std::vector<int> s = Boxes(t.get(), 3);
  const int p = s[0], q = s[1], in = s[2];
  JsShell* ps = At<JsShell>(t->tbl_shell, p);
  At<JsShape>(t->tbl_shape, 0)->shl_indx = p;
  ps->shl_nxt = q;
  ps->shl_in = in;
  At<JsShell>(t->tbl_shell, q)->shl_nxt = -1;
  At<JsShell>(t->tbl_shell, in)->shl_nxt = -1;
  ListGuard pairs{Pairs({{p, q}, {in, q}})};
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 0, nullptr), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, p)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, in)->mod, JK_TT_DELETED);
  EXPECT_EQ(Faces(t.get(), p), 18);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, p)->shl_in, -1);
}

// {P, Q} with R nested in Q: R stays in the tree, now under P.
TEST_F(TableTest, JkShlMergeKeepsTheInnerShellsOfTheShellThatGoes) {
  const std::vector<int> s = Boxes(t.get(), 3);
  const int p = s[0], q = s[1], r = s[2];
  At<JsShape>(t->tbl_shape, 0)->shl_indx = p;
  At<JsShell>(t->tbl_shell, p)->shl_nxt = q;
  At<JsShell>(t->tbl_shell, q)->shl_nxt = -1;
  At<JsShell>(t->tbl_shell, q)->shl_in = r;
  At<JsShell>(t->tbl_shell, r)->shl_nxt = -1;
  ListGuard pairs{Pairs({{p, q}})};
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 0, nullptr), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, q)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, p)->shl_nxt, -1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, p)->shl_in, r);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, r)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Faces(t.get(), r), 6);
}

// A pair naming one shell twice, or a DELETED shell, does nothing.
TEST_F(TableTest, JkShlMergeSkipsSameAndDeletedShells) {
  const std::vector<int> s = Boxes(t.get(), 3);
  At<JsShell>(t->tbl_shell, s[2])->mod = JK_TT_DELETED;
  ListGuard pairs{Pairs({{s[0], s[0]}, {s[1], s[2]}})};
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 0, nullptr), 0);
  EXPECT_EQ(Faces(t.get(), s[0]), 6);
  EXPECT_EQ(Faces(t.get(), s[1]), 6);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->mod, JK_TT_UN_MODIFIED);
}

// A shell of another shape: its vertices take the kept shell's shape, and
// its shape, left without shells, is DELETED. The database index of the
// merged shell is released.
TEST_F(TableTest, JkShlMergeMovesVerticesOfAnotherShape) {
  int shapeP = -1, shapeQ = -1;
  const int p = MakeBox(t.get(), 0, 1, &shapeP);
  const int q = MakeBox(t.get(), 2, 3, &shapeQ);
  const int db = AppendDbIdx(t.get(), 2, 41);
  At<JsShell>(t->tbl_shell, q)->db_idx = db;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  FtrVersion v(1900);
  ListGuard pairs{Pairs({{p, q}})};
  ASSERT_EQ(JkShlMerge(t.get(), pairs.p, 0, nullptr), 0);
  for (int i = 8; i < 16; ++i) {
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, i)->shape_indx, shapeP);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, i)->mod, JK_TT_MODIFIED);
  }
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shapeQ)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shapeP)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, q)->db_idx, -1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 1);
}

// From version 1500 a DELETED face of the merged shell is not moved: the live
// faces take consecutive places. Below it every slot moves, keeping its
// offset, and the old slots let go of the labels.
TEST_F(TableTest, JkShlMergeMovesDeletedFacesOnlyBeforeVersion1500) {
  struct Case {
    int version;
    int faces;
    int placeOfFace3;
  };
  for (const Case c : {Case{1500, 11, 8}, Case{1400, 12, 9}}) {
    SCOPED_TRACE(c.version);
    Table tab;
    const std::vector<int> s = Boxes(tab.get(), 2);
    At<JsFace>(At<JsShell>(tab->tbl_shell, s[1])->list_face, 2)->mod = JK_TT_DELETED;
    At<JsFace>(At<JsShell>(tab->tbl_shell, s[1])->list_face, 3)->label = MakeLabel(2, 3, 0);
    FtrVersion v(c.version);
    ListGuard pairs{Pairs({{s[0], s[1]}})};
    ASSERT_EQ(JkShlMerge(tab.get(), pairs.p, 0, nullptr), 0);
    EXPECT_EQ(Faces(tab.get(), s[0]), c.faces);
    JsFace* moved = At<JsFace>(At<JsShell>(tab->tbl_shell, s[0])->list_face, c.placeOfFace3);
    ASSERT_NE(moved->label, nullptr);
    EXPECT_EQ(At<JsLoop>(tab->tbl_loop, moved->lp_indx)->face_indx, (JsXRef2{s[0], c.placeOfFace3}));
    JsFace* slot = At<JsFace>(At<JsShell>(tab->tbl_shell, s[1])->list_face, 3);
    EXPECT_EQ(slot->mod, JK_TT_DELETED);
    EXPECT_EQ(slot->label, nullptr);
  }
}

// A loop tree whose next link points back at its own loop is walked once:
// the move by slot refuses it with 1, the move face by face visits each
// loop once and goes on.
TEST_F(TableTest, JkShlMergeEndsOnACyclicLoopTree) {
  for (const auto& [version, status] : {std::pair{1400, 1}, std::pair{1500, 0}}) {
    SCOPED_TRACE(version);
    Table tab;
    const std::vector<int> s = Boxes(tab.get(), 2);
    const int lp = At<JsFace>(At<JsShell>(tab->tbl_shell, s[1])->list_face, 0)->lp_indx;
    At<JsLoop>(tab->tbl_loop, lp)->lp_nxt = lp;
    FtrVersion v(version);
    ListGuard pairs{Pairs({{s[0], s[1]}})};
    EXPECT_EQ(JkShlMerge(tab.get(), pairs.p, 0, nullptr), status);
  }
}

TEST_F(TableTest, JkShlMergeNeedsPairs) {
  Boxes(t.get(), 1);
  ListGuard empty, out;
  ASSERT_EQ(JkListMk(2, 8, 2, 2, 0, &empty.p), 0);
  EXPECT_EQ(JkShlMerge(t.get(), nullptr, 0, &out.p), 1);
  EXPECT_EQ(JkShlMerge(t.get(), empty.p, 0, &out.p), 1);
  EXPECT_EQ(out.p, nullptr);
  ListGuard bad{Pairs({{0, 7}})};
  EXPECT_EQ(JkShlMerge(t.get(), bad.p, 0, nullptr), 1);
}

// -2 touches only shells that changed; -1 every live shell; a shell index
// just that shell.
TEST_F(TableTest, JkShlSetClsdFlgFollowsTheSelector) {
  const std::vector<int> s = Boxes(t.get(), 3);
  for (int k : s) At<JsShell>(t->tbl_shell, k)->open_flag = 1;
  At<JsShell>(t->tbl_shell, s[1])->mod = JK_TT_ADDED;
  At<JsShell>(t->tbl_shell, s[2])->mod = JK_TT_DELETED;
  ASSERT_EQ(JkShlSetClsdFlg(t.get(), JK_SHL_FLG_CHANGED), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->open_flag, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->open_flag, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[2])->open_flag, 1);
  ASSERT_EQ(JkShlSetClsdFlg(t.get(), JK_SHL_FLG_ALL), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->open_flag, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[2])->open_flag, 1);
  // A lone square sheet flagged closed is open.
  Builder b(t.get());
  int face = -1, loop = -1;
  const int sheet = b.SquareFace(1.0, &face, &loop);
  At<JsShell>(t->tbl_shell, sheet)->open_flag = 0;
  ASSERT_EQ(JkShlSetClsdFlg(t.get(), sheet), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sheet)->open_flag, 1);
  EXPECT_EQ(JkShlSetClsdFlg(t.get(), s[2]), 1);
  EXPECT_EQ(JkShlSetClsdFlg(t.get(), 99), 1);
  EXPECT_EQ(JkShlSetClsdFlg(t.get(), -3), 1);
}

int NoAlign(JsApplTopTable*, int, int) { return 0; }

// The coincident-edge merge joins shells through the shell merge.
TEST_F(TableTest, ShellMergeJoinsThroughTheShellMerge) {
  const JsCoinEdgOps saved = JgCoinEdgOps;
  JgCoinEdgOps.alignFaces = NoAlign;
  const std::vector<int> s = Boxes(t.get(), 2);
  ListGuard pairs{Pairs({{s[0], s[1]}})};
  EXPECT_EQ(ShellMerge(t.get(), pairs.p), 0);
  EXPECT_EQ(Faces(t.get(), s[0]), 12);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->mod, JK_TT_DELETED);
  JgCoinEdgOps = saved;
}

}  // namespace
