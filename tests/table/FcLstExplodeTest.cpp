// Face-list explode: the empty list, bad faces, and the refusal of the
// paths whose shell operations are not in this build.
#include "sew/FcLstExplode.h"

#include "TtBuild.h"

namespace {

using namespace tttest;

class FcLstExplodeTest : public TableTest {
 protected:
  Cube cube = MakeCube(t.get());
};

TEST_F(FcLstExplodeTest, EmptyListGivesNoShells) {
  const JsXRef2 one[1] = {{cube.shell, cube.face[kTop]}};
  struct Case {
    const char* name;
    int n;
    const JsXRef2* faces;
  };
  const Case cases[] = {{"n 0", 0, one}, {"null faces", 1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = -1;
    int* shells = reinterpret_cast<int*>(&count);
    EXPECT_EQ(JkFcLstExplode(0, 0, 0, c.n, c.faces, t.get(), &count, &shells), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(shells, nullptr);
  }
}

TEST_F(FcLstExplodeTest, BadFaceFailsAndLeavesTheTable) {
  const JsXRef2 faces[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, 77}};
  const int shellsBefore = JkTtCount(t->tbl_shell);
  int count = -1;
  int* shells = nullptr;
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 2, faces, t.get(), &count, &shells), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(shells, nullptr);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shellsBefore);
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 1, faces, nullptr, &count, &shells), 1);
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 1, faces, t.get(), nullptr, &shells), 1);
}

TEST_F(FcLstExplodeTest, MissingShellOperationsRefuseWithoutChange) {
  const JsXRef2 faces[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}};
  const int shellsBefore = JkTtCount(t->tbl_shell);
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy);
    int count = -1;
    int* shells = nullptr;
    EXPECT_EQ(JkFcLstExplode(0, copy, 0, 2, faces, t.get(), &count, &shells), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(shells, nullptr);
    EXPECT_EQ(JkTtCount(t->tbl_shell), shellsBefore);
    EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, cube.shell)->list_face, cube.face[kTop])->mod, JK_TT_UN_MODIFIED);
  }
}

}  // namespace
