// Face-list explode: the empty list, bad faces, the refusal without the
// shell operations, and moving and copying groups with those operations
// stood in by recording fakes.
#include "sew/FcLstExplode.h"

#include <set>
#include <vector>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

using namespace tttest;

// The shell operations the explode starts on, put back after each test that
// changes them.
const JsFcLstExplodeCalls kStartCalls = JgFcLstExplodeCalls;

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
  // A face named twice would leave a second, empty shell.
  const JsXRef2 twice[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kTop]}};
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 2, twice, t.get(), &count, &shells), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shellsBefore);
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 1, faces, t.get(), nullptr, &shells), 1);
}

TEST_F(FcLstExplodeTest, MissingShellOperationsRefuseWithoutChange) {
  JgFcLstExplodeCalls = {};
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
  JgFcLstExplodeCalls = kStartCalls;
}

// What the fakes of the shell operations were asked.
struct Calls {
  std::vector<JsXRef2> splits;  // {shell, edge}
  std::vector<JsXRef2> detach;  // {shell, selector}
  std::vector<int> flags;
  struct Copy {
    int shape, shell;
    std::vector<JsXRef2> faces;
    bool sameTable;
  };
  std::vector<Copy> copies;
};
Calls* gCalls = nullptr;

int FakeSplit(JsApplTopTable*, int shell, int edge) {
  gCalls->splits.push_back({shell, edge});
  return 0;
}
int FakeDetach(JsApplTopTable*, int shell, int sel) {
  gCalls->detach.push_back({shell, sel});
  return 0;
}
int FakeFlag(JsApplTopTable* tt, int shell) {
  gCalls->flags.push_back(shell);
  JsShell* s = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &s)) return st;
  s->open_flag = 1;
  return 0;
}
int FakeCopy(int shape, int shell, int n, const JsXRef2* faces, JsApplTopTable* src, int* newShell,
             JsApplTopTable* dst) {
  gCalls->copies.push_back({shape, shell, std::vector<JsXRef2>(faces, faces + n), src == dst});
  return JkShlMk(dst, JK_TT_ADDED, n, -1, newShell);
}

class FcLstExplodeRunTest : public TableTest {
 protected:
  void SetUp() override {
    gCalls = &calls;
    JgFcLstExplodeCalls = {FakeSplit, FakeDetach, FakeFlag, FakeCopy};
  }
  void TearDown() override {
    JgFcLstExplodeCalls = kStartCalls;
    gCalls = nullptr;
    TableTest::TearDown();
  }
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Fc(int s, int f) { return At<JsFace>(Shl(s)->list_face, f); }
  int LiveFaces(int s) {
    int n = 0;
    for (int f = 0; f < JkTtCount(Shl(s)->list_face); ++f) n += Fc(s, f)->mod != JK_TT_DELETED;
    return n;
  }
  struct Out {
    int st = -1, count = -1;
    std::vector<int> shells;
  };
  Out Explode(int mode, int copy, int copyArg, std::vector<JsXRef2> faces) {
    Out o;
    int* arr = nullptr;
    o.st = JkFcLstExplode(mode, copy, copyArg, static_cast<int>(faces.size()), faces.data(), t.get(), &o.count, &arr);
    if (arr) o.shells.assign(arr, arr + o.count);
    JkMemFree(&arr);
    return o;
  }
  Calls calls;
};

TEST_F(FcLstExplodeRunTest, TwoFacesMoveIntoTwoShellsAndTheEmptyShellGoes) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int s = b.Shell(0, box);
  AddBoxFaces(b, s, 0, 1, {0, 2});  // bottom and front, one shared edge
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  Shl(s)->spare_idx[1] = 42;
  Shl(s)->is_blanked = 2;
  const Out o = Explode(0, 0, 0, {{s, 0}, {s, 1}});
  ASSERT_EQ(o.st, 0);
  ASSERT_EQ(o.count, 2);
  const int n1 = o.shells[0], n2 = o.shells[1];
  for (int ns : {n1, n2}) {
    SCOPED_TRACE(ns);
    EXPECT_EQ(Shl(ns)->mod, JK_TT_ADDED);
    EXPECT_EQ(LiveFaces(ns), 1);
    EXPECT_EQ(Shl(ns)->spare_idx[1], 42);
    EXPECT_EQ(Shl(ns)->is_blanked, 1);
    EXPECT_EQ(Shl(ns)->open_flag, 1);
  }
  EXPECT_EQ(Fc(n1, 0)->shell_indx, n1);
  // Each new shell came right after S; S, left empty, is deleted and its
  // shape now starts at the later one.
  EXPECT_EQ(Shl(s)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->shl_indx, n2);
  EXPECT_EQ(Shl(n2)->shl_nxt, n1);
  EXPECT_EQ(Shl(n1)->shl_nxt, -1);
  EXPECT_EQ(calls.flags, (std::vector<int>{n1, n2}));
  EXPECT_EQ(calls.detach, (std::vector<JsXRef2>{{n1, 1}, {n2, 1}}));
  // The first group cuts S at all seven edges; for the second the shared
  // edge's first use already lies in the first new shell.
  ASSERT_EQ(calls.splits.size(), 10u);
  for (const JsXRef2& c : calls.splits) EXPECT_EQ(c.a, s);
}

// With the real shell cut, detach and open flag: the top and the bottom of a
// cube each leave in a sheet of their own with four edges and vertices of
// its own, and the cube keeps its four sides, open now.
TEST_F(FcLstExplodeTest, TopAndBottomLeaveTheCubeWithEdgesOfTheirOwn) {
  const JsXRef2 faces[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}};
  int count = -1;
  int* shells = nullptr;
  ASSERT_EQ(JkFcLstExplode(0, 0, 0, 2, faces, t.get(), &count, &shells), 0);
  ASSERT_EQ(count, 2);
  const std::vector<int> made(shells, shells + count);
  JkMemFree(&shells);
  auto shl = [&](int s) { return At<JsShell>(t->tbl_shell, s); };
  auto live = [&](int s) {
    int n = 0;
    for (int f = 0; f < JkTtCount(shl(s)->list_face); ++f) n += At<JsFace>(shl(s)->list_face, f)->mod != JK_TT_DELETED;
    return n;
  };
  EXPECT_EQ(live(cube.shell), 4);
  EXPECT_EQ(shl(cube.shell)->open_flag, 1);
  EXPECT_EQ(shl(cube.shell)->shl_nxt, made[1]);
  EXPECT_EQ(shl(made[1])->shl_nxt, made[0]);
  // Every live edge is used by faces of one shell only, and each new sheet
  // has four open edges and four vertices no other shell uses.
  std::vector<std::vector<int>> edgesOf(JkTtCount(t->tbl_shell));
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    if (rec->mod == JK_TT_DELETED) continue;
    std::set<int> owners;
    for (int k = 0; k < JkTtCount(rec->list_img); ++k)
      owners.insert(At<JsLoop>(t->tbl_loop, At<JsXRef2>(rec->list_img, k)->a)->face_indx.a);
    ASSERT_EQ(owners.size(), 1u) << "edge " << e;
    edgesOf[*owners.begin()].push_back(e);
  }
  for (int s : made) {
    SCOPED_TRACE(s);
    EXPECT_EQ(live(s), 1);
    EXPECT_EQ(shl(s)->open_flag, 1);
    ASSERT_EQ(edgesOf[s].size(), 4u);
    std::set<int> vertices;
    for (int e : edgesOf[s]) {
      EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 1);
      for (int v : At<JsEdge>(t->tbl_edge, e)->vertices) vertices.insert(v);
    }
    EXPECT_EQ(vertices.size(), 4u);
    for (int e : edgesOf[cube.shell])
      for (int v : At<JsEdge>(t->tbl_edge, e)->vertices) EXPECT_EQ(vertices.count(v), 0u) << "vertex " << v;
  }
  EXPECT_EQ(edgesOf[cube.shell].size(), 12u);
}

// With the real selected-face copy the cube stays whole and each chosen
// face is copied into a sheet of its own, on edges of its own.
TEST_F(FcLstExplodeTest, CopiedFacesLeaveTheCubeWhole) {
  const JsXRef2 faces[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}};
  const int edgesBefore = JkTtCount(t->tbl_edge);
  int count = -1;
  int* shells = nullptr;
  ASSERT_EQ(JkFcLstExplode(0, 1, cube.shape, 2, faces, t.get(), &count, &shells), 0);
  ASSERT_EQ(count, 2);
  const std::vector<int> made(shells, shells + count);
  JkMemFree(&shells);
  JsShell* src = At<JsShell>(t->tbl_shell, cube.shell);
  for (int f = 0; f < 6; ++f) EXPECT_NE(At<JsFace>(src->list_face, f)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edgesBefore + 8);
  for (int e = 0; e < edgesBefore; ++e) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 2) << e;
  for (int s : made) {
    SCOPED_TRACE(s);
    JsShell* shl = At<JsShell>(t->tbl_shell, s);
    EXPECT_EQ(JkTtCount(shl->list_face), 1);
    EXPECT_EQ(shl->open_flag, 1);
  }
}

TEST_F(FcLstExplodeRunTest, ShellWithFacesLeftStays) {
  const Cube cube = MakeCube(t.get());
  const Out o = Explode(0, 0, 0, {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}});
  ASSERT_EQ(o.st, 0);
  ASSERT_EQ(o.count, 2);
  EXPECT_EQ(Shl(cube.shell)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(LiveFaces(cube.shell), 4);
  EXPECT_EQ(Shl(cube.shell)->shl_nxt, o.shells[1]);
  EXPECT_EQ(Shl(o.shells[1])->shl_nxt, o.shells[0]);
  // The top's four edges, then the bottom's, whose first uses stay in S.
  EXPECT_EQ(calls.splits.size(), 12u);
}

TEST_F(FcLstExplodeRunTest, AdjacentModeMovesTheWholeBoxAsOneGroup) {
  const Cube cube = MakeCube(t.get());
  std::vector<JsXRef2> faces;
  for (int f = 0; f < 6; ++f) faces.push_back({cube.shell, cube.face[f]});
  const Out o = Explode(1, 0, 0, faces);
  ASSERT_EQ(o.st, 0);
  ASSERT_EQ(o.count, 1);
  EXPECT_EQ(LiveFaces(o.shells[0]), 6);
  EXPECT_EQ(Shl(cube.shell)->mod, JK_TT_DELETED);
  EXPECT_TRUE(calls.splits.empty());
}

TEST_F(FcLstExplodeRunTest, CopiesLeaveTheSourcesAndRaiseThePositionCounter) {
  const Cube cube = MakeCube(t.get());
  struct Case {
    int version, raised;
  };
  for (const Case c : {Case{1609, 2}, Case{1610, 0}}) {
    SCOPED_TRACE(c.version);
    FtrVersion v(c.version);
    calls.copies.clear();
    const int counter = JgTopoFcCpyPosCode;
    const Out o = Explode(0, 1, 7, {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}});
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(o.count, 2);
    EXPECT_EQ(JgTopoFcCpyPosCode, counter + c.raised);
    JgTopoFcCpyPosCode = counter;
    ASSERT_EQ(calls.copies.size(), 2u);
    for (int g = 0; g < 2; ++g) {
      EXPECT_EQ(calls.copies[g].shape, 7);
      EXPECT_EQ(calls.copies[g].shell, cube.shell);
      EXPECT_TRUE(calls.copies[g].sameTable);
      EXPECT_EQ(Shl(o.shells[g])->mod, JK_TT_ADDED);
    }
    EXPECT_EQ(calls.copies[0].faces, (std::vector<JsXRef2>{{cube.shell, cube.face[kTop]}}));
    EXPECT_EQ(LiveFaces(cube.shell), 6);
    EXPECT_EQ(Shl(cube.shell)->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(Fc(cube.shell, cube.face[kTop])->mod, JK_TT_UN_MODIFIED);
  }
  EXPECT_TRUE(calls.splits.empty());
}

TEST_F(FcLstExplodeRunTest, SeamsAreCutFromTheirVersionOnly) {
  const Cube cube = MakeCube(t.get());
  const int seam = CommonEdge(t.get(), cube.shell, cube.face[kBottom], cube.face[kFront]);
  ASSERT_GE(seam, 0);
  // A seam whose two pre-images lie in different loops is cut from 1900.
  struct Case {
    int version;
    size_t cuts;
  };
  for (const Case c : {Case{1899, 3}, Case{1900, 4}}) {
    SCOPED_TRACE(c.version);
    Table tab;
    const Cube k = MakeCube(tab.get());
    At<JsEdge>(tab->tbl_edge, seam)->type = JK_EDG_SEAM;
    FtrVersion v(c.version);
    calls.splits.clear();
    int count = 0;
    int* arr = nullptr;
    const JsXRef2 face{k.shell, k.face[kBottom]};
    ASSERT_EQ(JkFcLstExplode(0, 0, 0, 1, &face, tab.get(), &count, &arr), 0);
    JkMemFree(&arr);
    EXPECT_EQ(calls.splits.size(), c.cuts);
    EXPECT_EQ(std::count(calls.splits.begin(), calls.splits.end(), JsXRef2{k.shell, seam}), c.version >= 1900 ? 1 : 0);
  }
}

TEST_F(FcLstExplodeRunTest, AFailingGroupStopsWithItsStatusAndHandsOutNothing) {
  const Cube cube = MakeCube(t.get());
  // The open flag fails on the second new shell: the first group stays moved.
  JgFcLstExplodeCalls.shlSetClsdFlg = [](JsApplTopTable*, int) {
    if (!gCalls->flags.empty()) return 7;
    gCalls->flags.push_back(-1);
    return 0;
  };
  const int shells = JkTtCount(t->tbl_shell);
  const Out o = Explode(0, 0, 0, {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}});
  EXPECT_EQ(o.st, 7);
  EXPECT_EQ(o.count, 0);
  EXPECT_TRUE(o.shells.empty());
  ASSERT_EQ(JkTtCount(t->tbl_shell), shells + 2);
  EXPECT_EQ(LiveFaces(shells), 1);
  EXPECT_EQ(LiveFaces(cube.shell), 4);
  EXPECT_EQ(Shl(cube.shell)->mod, JK_TT_MODIFIED);
}

TEST_F(FcLstExplodeRunTest, EachMissingOperationRefusesBeforeAnyChange) {
  const Cube cube = MakeCube(t.get());
  struct Case {
    const char* name;
    int copy;
    void (*clear)();
  };
  const Case cases[] = {
      {"split", 0, [] { JgFcLstExplodeCalls.shlSpltAtEdge = nullptr; }},
      {"detach", 0, [] { JgFcLstExplodeCalls.shlDtchAtVrtx = nullptr; }},
      {"flag", 0, [] { JgFcLstExplodeCalls.shlSetClsdFlg = nullptr; }},
      {"copy", 1, [] { JgFcLstExplodeCalls.selShlCpy = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JgFcLstExplodeCalls = {FakeSplit, FakeDetach, FakeFlag, FakeCopy};
    c.clear();
    const int shells = JkTtCount(t->tbl_shell);
    const int before = TopoAlertCount(TOPO_ERR_NO_HOOK);
    const Out o = Explode(0, c.copy, 0, {{cube.shell, cube.face[kTop]}});
    EXPECT_EQ(o.st, 1);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), before + 1);
    EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
    EXPECT_TRUE(calls.splits.empty());
  }
}

}  // namespace
