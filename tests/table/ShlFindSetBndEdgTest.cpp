// The boundary edge of a face set in the unit cube's shell: found at once,
// found after expanding a set face, not found when the set is the shell.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "query/ShlFindSetBndEdg.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// The state array of the cube's six faces: the faces listed get the state.
std::vector<int32_t> States(std::initializer_list<std::pair<int, int>> set) {
  std::vector<int32_t> s(6, 0);
  for (const auto& [f, v] : set) s[f] = v;
  return s;
}

}  // namespace

TEST_F(TableTest, SetBoundaryEdgeOfTheCube) {
  const Cube c = MakeCube(t.get());
  // The bottom's first pre-edge runs (0, 0, 0)-(0, 1, 0), shared with the
  // left face, whose first pre-edge (0, 0, 0)-(0, 0, 1) it shares with the
  // front.
  struct Case {
    const char* name;
    std::vector<int32_t> state;
    int inFace, outFace;
    std::vector<JsXRef2> refs;
    std::vector<int32_t> after;
  };
  const std::vector<JsXRef2> none{{-7, -7}, {-7, -7}};
  const Case cases[] = {
      {"the bottom alone",
       States({{kBottom, 2}}),
       kBottom,
       kLeft,
       {{c.loop[kBottom], 0}, {c.loop[kLeft], 3}},
       States({{kBottom, 2}})},
      {"bottom and left",
       States({{kBottom, 2}, {kLeft, 1}}),
       kLeft,
       kFront,
       {{c.loop[kLeft], 0}, {c.loop[kFront], 3}},
       States({{kBottom, 2}, {kLeft, 2}})},
      {"the whole shell", States({{kBottom, 2}, {kTop, 1}, {kFront, 1}, {kBack, 1}, {kLeft, 1}, {kRight, 1}}), kBottom,
       -1, none, std::vector<int32_t>(6, 2)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<int32_t> state = k.state;
    int in = -5, out = -1;
    JsXRef2 refs[2] = {{-7, -7}, {-7, -7}};
    ASSERT_EQ(ShlFindSetBndEdg(t.get(), c.shell, c.face[kBottom], state.data(), &in, &out, refs), 0);
    EXPECT_EQ(in, k.inFace);
    EXPECT_EQ(out, k.outFace);
    EXPECT_EQ((std::vector<JsXRef2>{refs[0], refs[1]}), k.refs);
    EXPECT_EQ(state, k.after);
    // The same search under its sewing name, the references apart.
    state = k.state;
    in = -5;
    out = 9;
    JsXRef2 pe[2] = {{-7, -7}, {-7, -7}};
    ASSERT_EQ(ShlFindMarkEdg(t.get(), c.shell, c.face[kBottom], state.data(), &in, &out, &pe[0], &pe[1]), 0);
    EXPECT_EQ(in, k.inFace);
    EXPECT_EQ(out, k.outFace);
    // No edge found: both references {-1, -1}.
    const std::vector<JsXRef2> none2{{-1, -1}, {-1, -1}};
    EXPECT_EQ((std::vector<JsXRef2>{pe[0], pe[1]}), k.outFace == -1 ? none2 : k.refs);
    EXPECT_EQ(state, k.after);
  }
}

TEST_F(TableTest, SetBoundarySearchFailsOnAFaceWithoutLoop) {
  const Cube c = MakeCube(t.get());
  std::vector<int32_t> state = States({{kBottom, 2}, {kLeft, 1}});
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kLeft])->lp_indx = -1;
  int in = -1, out = -1;
  JsXRef2 refs[2]{};
  EXPECT_EQ(ShlFindSetBndEdg(t.get(), c.shell, c.face[kBottom], state.data(), &in, &out, refs), 1);
  EXPECT_EQ(out, -1);
  JkErrTestClear();
  EXPECT_EQ(ShlFindSetBndEdg(t.get(), c.shell, 6, state.data(), &in, &out, refs), 1);
  EXPECT_EQ(ShlFindSetBndEdg(t.get(), c.shell, 0, nullptr, &in, &out, refs), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 2);
}
