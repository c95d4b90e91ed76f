// Face-list explode: the empty list, bad faces, and moving and copying
// groups through the real shell cut, detach, open flag and copy, with an
// allocation failure part way through.
#include "sew/FcLstExplode.h"

#include <map>
#include <set>
#include <vector>

#include "TableImage.h"
#include "TtBuild.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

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
  // A face named twice would leave a second, empty shell.
  const JsXRef2 twice[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kTop]}};
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 2, twice, t.get(), &count, &shells), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shellsBefore);
  EXPECT_EQ(JkFcLstExplode(0, 0, 0, 1, faces, t.get(), nullptr, &shells), 1);
}

class FcLstExplodeRunTest : public TableTest {
 protected:
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsFace* Fc(int s, int f) { return At<JsFace>(Shl(s)->list_face, f); }
  int LiveFaces(int s) {
    int n = 0;
    for (int f = 0; f < JkTtCount(Shl(s)->list_face); ++f) n += Fc(s, f)->mod != JK_TT_DELETED;
    return n;
  }
  // The shells whose faces use the edge.
  std::set<int> Owners(int e) {
    std::set<int> out;
    const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    for (int k = 0; k < JkTtCount(rec->list_img); ++k)
      out.insert(At<JsLoop>(t->tbl_loop, At<JsXRef2>(rec->list_img, k)->a)->face_indx.a);
    return out;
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
};

TEST_F(FcLstExplodeRunTest, TwoFacesMoveIntoTwoShellsAndTheEmptyShellGoes) {
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int s = b.Shell(0, box);
  AddBoxFaces(b, s, 0, 1, {0, 2});  // bottom and front, one shared edge
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  Shl(s)->spare_idx[1] = 42;
  Shl(s)->is_blanked = 2;
  const int edgesBefore = JkTtCount(t->tbl_edge);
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
  // The shared edge was cut: one edge more, and every live edge serves
  // one of the new shells alone.
  EXPECT_EQ(JkTtCount(t->tbl_edge), edgesBefore + 1);
  std::map<int, int> edgesOf;  // shell -> the live edges it alone uses
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    if (At<JsEdge>(t->tbl_edge, e)->mod == JK_TT_DELETED) continue;
    EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 1) << e;
    const std::set<int> owners = Owners(e);
    ASSERT_EQ(owners.size(), 1u) << e;
    ++edgesOf[*owners.begin()];
  }
  EXPECT_EQ(edgesOf, (std::map<int, int>{{n1, 4}, {n2, 4}}));  // a square each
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

// A copy joins the source shell's chain, so the shape it is given must hold
// that shell: a second cube's shape is refused before anything changes.
TEST_F(FcLstExplodeRunTest, ACopyForAShapeThatDoesNotHoldTheShellIsRefused) {
  const Cube a = MakeCube(t.get());
  const Cube b = MakeCube(t.get());
  const std::string before = TableImage(t.get());
  JkErrTestClear();
  const Out refused = Explode(0, 1, b.shape, {{a.shell, a.face[kTop]}});
  EXPECT_EQ(refused.st, 1);
  EXPECT_EQ(refused.count, 0);
  EXPECT_TRUE(refused.shells.empty());
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_OWNED), 1);
  EXPECT_EQ(TableImage(t.get()), before);
  const Out copied = Explode(0, 1, a.shape, {{a.shell, a.face[kTop]}});
  EXPECT_EQ(copied.st, 0);
  EXPECT_EQ(copied.count, 1);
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
  // The top's four edges and the bottom's were cut: eight edges more.
  EXPECT_EQ(JkTtCount(t->tbl_edge), 12 + 8);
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
  EXPECT_EQ(Shl(o.shells[0])->open_flag, 0);
  // No edge was cut: the twelve edges keep both their uses, in the new shell.
  ASSERT_EQ(JkTtCount(t->tbl_edge), 12);
  for (int e = 0; e < 12; ++e) {
    EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 2) << e;
    EXPECT_EQ(Owners(e), std::set<int>{o.shells[0]}) << e;
  }
}

TEST_F(FcLstExplodeRunTest, CopiesLeaveTheSourcesAndRaiseThePositionCounter) {
  const Cube cube = MakeCube(t.get());
  struct Case {
    int version, raised;
  };
  for (const Case c : {Case{1609, 2}, Case{1610, 0}}) {
    SCOPED_TRACE(c.version);
    FtrVersion v(c.version);
    const int counter = JgTopoFcCpyPosCode;
    const int edges = JkTtCount(t->tbl_edge);
    const Out o = Explode(0, 1, cube.shape, {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}});
    ASSERT_EQ(o.st, 0);
    ASSERT_EQ(o.count, 2);
    EXPECT_EQ(JgTopoFcCpyPosCode, counter + c.raised);
    JgTopoFcCpyPosCode = counter;
    const int source[2] = {cube.face[kTop], cube.face[kBottom]};
    for (int g = 0; g < 2; ++g) {
      SCOPED_TRACE(g);
      EXPECT_EQ(Shl(o.shells[g])->mod, JK_TT_ADDED);
      ASSERT_EQ(LiveFaces(o.shells[g]), 1);
      // The copy of the chosen face: its box, on a surface of its own.
      const JsFace* copy = Fc(o.shells[g], 0);
      const JsFace* orig = Fc(cube.shell, source[g]);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(copy->box[k], orig->box[k]) << k;
    }
    // Each copy on four edges of its own, the copies last among the cube's
    // siblings (which marks the cube's shell); its faces stay as they were.
    EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 8);
    EXPECT_EQ(Shl(o.shells[0])->shl_nxt, o.shells[1]);
    EXPECT_EQ(Shl(o.shells[1])->shl_nxt, -1);
    EXPECT_EQ(LiveFaces(cube.shell), 6);
    EXPECT_EQ(Shl(cube.shell)->mod, JK_TT_MODIFIED);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(Fc(cube.shell, f)->mod, JK_TT_UN_MODIFIED) << f;
  }
}

TEST_F(FcLstExplodeRunTest, SeamsAreCutFromTheirVersionOnly) {
  const Cube cube = MakeCube(t.get());
  const int seam = CommonEdge(t.get(), cube.shell, cube.face[kBottom], cube.face[kFront]);
  ASSERT_GE(seam, 0);
  // A seam whose two pre-images lie in different loops is cut from 1900;
  // before, it keeps its use in the cube and in the new sheet.
  struct Case {
    int version;
    int cuts, seamUses;
  };
  for (const Case c : {Case{1899, 3, 2}, Case{1900, 4, 1}}) {
    SCOPED_TRACE(c.version);
    Table tab;
    const Cube k = MakeCube(tab.get());
    At<JsEdge>(tab->tbl_edge, seam)->type = JK_EDG_SEAM;
    FtrVersion v(c.version);
    int count = 0;
    int* arr = nullptr;
    const JsXRef2 face{k.shell, k.face[kBottom]};
    ASSERT_EQ(JkFcLstExplode(0, 0, 0, 1, &face, tab.get(), &count, &arr), 0);
    JkMemFree(&arr);
    EXPECT_EQ(JkTtCount(tab->tbl_edge), 12 + c.cuts);
    EXPECT_EQ(JkTtCount(At<JsEdge>(tab->tbl_edge, seam)->list_img), c.seamUses);
  }
}

// An allocation failing at each point in turn: every failure hands out
// nothing, and one in the second group leaves the first group moved.
// A failure at any point, the second group's included, hands out nothing
// and gives the table back: the first group's move is undone too.
TEST_F(FcLstExplodeRunTest, AFailingGroupHandsOutNothingAndUndoesTheGroupsBefore) {
  bool failedLate = false;
  for (long n = 1; n < 2000; ++n) {
    SCOPED_TRACE(n);
    Table tab;
    const Cube cube = MakeCube(tab.get());
    const int shells = JkTtCount(tab->tbl_shell);
    const JsXRef2 faces[2] = {{cube.shell, cube.face[kTop]}, {cube.shell, cube.face[kBottom]}};
    const int topSurf = At<JsFace>(At<JsShell>(tab->tbl_shell, cube.shell)->list_face, cube.face[kTop])->surf;
    const long calls = JkMemTestAllocCount();
    int count = -1;
    int* arr = nullptr;
    JkMemTestFailAt(n);
    const int st = JkFcLstExplode(0, 0, 0, 2, faces, tab.get(), &count, &arr);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(count, 2);
      JkMemFree(&arr);
      break;  // every allocation point was failed once
    }
    // A failure past the guard's copies and the first group's shell.
    if (JkMemTestAllocCount() - calls > 80) failedLate = true;
    EXPECT_EQ(count, 0);
    EXPECT_EQ(arr, nullptr);
    EXPECT_EQ(JkTtCount(tab->tbl_shell), shells);
    const JsFace* top = At<JsFace>(At<JsShell>(tab->tbl_shell, cube.shell)->list_face, cube.face[kTop]);
    EXPECT_EQ(top->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(top->surf, topSurf);
  }
  EXPECT_TRUE(failedLate);
}

}  // namespace
