// Moving the boxes of a shell tree by a vector: faces that are not deleted,
// nested and following shells, the modification states, and damaged trees.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "table/ShlTreeXlate.h"

namespace {

using tttest::Append;
using tttest::At;
using tttest::TableTest;

// Shells and faces are named by table index and looked up again through Shl and Face at each use,
// so no test relies on a pointer staying valid while the tables grow.
class ShlXlate : public TableTest {
 protected:
  // A shell (UN_MODIFIED) with nFaces UN_MODIFIED faces, every box at
  // {0, 1, 0, 1, 0, 1}.
  int Shell(int nFaces) {
    const int s = Append<JsShell>(t->tbl_shell, JK_TT_SHELL);
    JsShell* shl = At<JsShell>(t->tbl_shell, s);
    shl->mod = JK_TT_UN_MODIFIED;
    SetBox(shl->box);
    for (int f = 0; f < nFaces; ++f) {
      const int fi = Append<JsFace>(At<JsShell>(t->tbl_shell, s)->list_face, JK_TT_FACE);
      JsFace* fc = Face(s, fi);
      fc->mod = JK_TT_UN_MODIFIED;
      // Starts at 0 so a test can tell that a pure move leaves it alone although mod changes.
      fc->geom_mod = 0;
      SetBox(fc->box);
    }
    return s;
  }
  static void SetBox(double* b) {
    const double v[6] = {0, 1, 0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) b[i] = v[i];
  }
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Face(int s, int f) { return At<JsFace>(Shl(s)->list_face, f); }
  // Three different components, so an offset applied to the wrong axis shows up in the expected
  // boxes.
  const double vec[3] = {1, 2, 3};
};

TEST_F(ShlXlate, MovesLiveFacesAndTheShellButNotDeletedFaces) {
  const int s = Shell(3);
  Face(s, 0)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkShlTreeXlate(t.get(), s, vec), 0);
  EXPECT_EQ(Face(s, 0)->box[0], 0.0);
  EXPECT_EQ(Face(s, 0)->mod, JK_TT_DELETED);
  for (int f : {1, 2}) {
    // A box holds a low and high value per axis: x 0..1 plus 1, y 0..1 plus 2, z 0..1 plus 3.
    const double want[6] = {1, 2, 2, 3, 3, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Face(s, f)->box[i], want[i]) << f << " " << i;
    EXPECT_EQ(Face(s, f)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Face(s, f)->geom_mod, 0);
  }
  EXPECT_EQ(Shl(s)->box[4], 3.0);
  EXPECT_EQ(Shl(s)->mod, JK_TT_MODIFIED);
}

TEST_F(ShlXlate, MovesNestedAndFollowingShellsAndKeepsAdded) {
  const int top = Shell(1);
  const int in = Shell(1);
  // Has no faces, so it is left out of the face loop below; its own box must still move.
  const int inIn = Shell(0);
  const int next = Shell(1);
  // Linked from no other shell, so it must stay untouched.
  const int other = Shell(1);
  Shl(top)->shl_in = in;
  Shl(in)->shl_in = inIn;
  Shl(top)->shl_nxt = next;
  Shl(next)->mod = JK_TT_ADDED;
  ASSERT_EQ(JkShlTreeXlate(t.get(), top, vec), 0);
  // Exactly 1.0 also rules out a shell being visited twice, which would give 2.0.
  for (int s : {top, in, inIn, next}) EXPECT_EQ(Shl(s)->box[0], 1.0) << s;
  for (int s : {top, in, next}) EXPECT_EQ(Face(s, 0)->box[2], 2.0) << s;
  EXPECT_EQ(Shl(next)->mod, JK_TT_ADDED);
  EXPECT_EQ(Shl(inIn)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Shl(other)->box[0], 0.0);
  EXPECT_EQ(Face(other, 0)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(ShlXlate, LongChainsNeedNoDeepStack) {
  // One stack frame per following shell would mean 20000 nested calls.
  const int n = 20000;
  int first = -1, prev = -1;
  for (int i = 0; i < n; ++i) {
    const int s = Shell(0);
    if (prev >= 0)
      Shl(prev)->shl_nxt = s;
    else
      first = s;
    prev = s;
  }
  ASSERT_EQ(JkShlTreeXlate(t.get(), first, vec), 0);
  // The last shell of the chain: its high z is 1 + 3.
  EXPECT_EQ(Shl(prev)->box[5], 4.0);
}

TEST_F(ShlXlate, BadShellsAndCyclesFail) {
  const int a = Shell(1);
  EXPECT_EQ(JkShlTreeXlate(t.get(), 7, vec), 1);
  EXPECT_EQ(JkShlTreeXlate(nullptr, a, vec), 1);
  EXPECT_EQ(JkShlTreeXlate(t.get(), a, nullptr), 1);
  // A following shell that does not exist: the first shell stays moved.
  Shl(a)->shl_nxt = 9;
  EXPECT_EQ(JkShlTreeXlate(t.get(), a, vec), 1);
  // Exactly one move: the three refused calls above left the box at 0.
  EXPECT_EQ(Shl(a)->box[0], 1.0);
  // A cyclic chain ends with 1.
  const int b = Shell(0);
  // Replaces the link to the missing shell 9, closing the loop a, b, a.
  Shl(a)->shl_nxt = b;
  Shl(b)->shl_nxt = a;
  EXPECT_EQ(JkShlTreeXlate(t.get(), a, vec), 1);
}

}  // namespace
