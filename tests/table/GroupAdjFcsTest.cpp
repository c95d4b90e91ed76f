// Adjacent face groups: a box in one group, two boxes, faces outside the
// input as stop edges, smooth-only and seam-only joins, and corner joins by
// feature version.
#include "sew/GroupAdjFcs.h"

#include <set>

#include "TtBuild.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

using namespace tttest;

struct Result {
  int st = -1;
  std::vector<std::vector<JsXRef2>> groups;
  std::vector<int> stops;
};

Result GroupOf(JsApplTopTable* tt, const std::vector<JsXRef2>& faces, int smooth, int seam, int vtx) {
  Result r;
  r.st = JkGroupAdjFcs(faces, tt, smooth, seam, vtx, r.groups, r.stops);
  return r;
}

std::vector<int> Sizes(const Result& r) {
  std::vector<int> s;
  for (const auto& g : r.groups) s.push_back(static_cast<int>(g.size()));
  return s;
}

class GroupAdjFcsTest : public TableTest {
 protected:
  Cube cube = MakeCube(t.get());
  JsXRef2 F(int which) const { return {cube.shell, cube.face[which]}; }
  std::vector<JsXRef2> All() const {
    std::vector<JsXRef2> v;
    for (int f = 0; f < 6; ++f) v.push_back(F(f));
    return v;
  }
  int Common(int a, int b) { return CommonEdge(t.get(), cube.shell, cube.face[a], cube.face[b]); }
};

TEST_F(GroupAdjFcsTest, ABoxIsOneGroupBreadthFirst) {
  const Result r = GroupOf(t.get(), All(), 0, 0, 0);
  ASSERT_EQ(r.st, 0);
  ASSERT_EQ(Sizes(r), std::vector<int>{6});
  EXPECT_EQ(r.groups[0].front(), F(kBottom));
  // The top touches no face of the bottom, so it is reached last.
  EXPECT_EQ(r.groups[0].back(), F(kTop));
  std::set<int> seen;
  for (const JsXRef2& f : r.groups[0]) seen.insert(f.b);
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_TRUE(r.stops.empty());
}

TEST_F(GroupAdjFcsTest, TwoBoxesAreTwoGroups) {
  int shape = -1;
  const int other = MakeBox(t.get(), 2, 3, &shape);
  std::vector<JsXRef2> faces = All();
  for (int f = 0; f < 6; ++f) faces.push_back({other, f});
  int ng = -1;
  int* sizes = nullptr;
  JsXRef2** groups = nullptr;
  ASSERT_EQ(JkGroupAdjFcs(12, faces.data(), t.get(), 0, 0, 0, &ng, &sizes, &groups, nullptr), 0);
  ASSERT_EQ(ng, 2);
  EXPECT_EQ(std::vector<int>(sizes, sizes + 2), (std::vector<int>{6, 6}));
  EXPECT_EQ(groups[0][0], F(kBottom));
  EXPECT_EQ(groups[1][0], (JsXRef2{other, 0}));
  for (int i = 0; i < ng; ++i) JkMemFree(&groups[i]);
  JkMemFree(&groups);
  JkMemFree(&sizes);
}

TEST_F(GroupAdjFcsTest, FacesOutsideTheInputGiveStopEdges) {
  const Result r = GroupOf(t.get(), {F(kBottom), F(kTop)}, 0, 0, 0);
  ASSERT_EQ(r.st, 0);
  ASSERT_EQ(Sizes(r), (std::vector<int>{1, 1}));
  ASSERT_EQ(r.stops.size(), 8u);
  JsListObj* lb = nullptr;
  JsListObj* lt = nullptr;
  ASSERT_EQ(JkFaceGetEdges(t.get(), cube.shell, cube.face[kBottom], &lb), 0);
  ASSERT_EQ(JkFaceGetEdges(t.get(), cube.shell, cube.face[kTop], &lt), 0);
  const std::vector<int> eb = Ints(lb), et = Ints(lt);
  JkListDel(&lb);
  JkListDel(&lt);
  EXPECT_EQ(std::set<int>(r.stops.begin(), r.stops.begin() + 4), std::set<int>(eb.begin(), eb.end()));
  EXPECT_EQ(std::set<int>(r.stops.begin() + 4, r.stops.end()), std::set<int>(et.begin(), et.end()));
}

TEST_F(GroupAdjFcsTest, SmoothAndSeamOnlyJoinAcrossTheirEdgesOnly) {
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) At<JsEdge>(t->tbl_edge, e)->cont = 0;
  const int smooth = Common(kBottom, kFront);
  At<JsEdge>(t->tbl_edge, smooth)->cont = 1;
  const Result rs = GroupOf(t.get(), All(), 1, 0, 0);
  ASSERT_EQ(rs.st, 0);
  EXPECT_EQ(Sizes(rs), (std::vector<int>{2, 1, 1, 1, 1}));
  EXPECT_EQ(rs.groups[0], (std::vector<JsXRef2>{F(kBottom), F(kFront)}));
  // Every sharp edge stops the growth from both of its faces.
  EXPECT_EQ(rs.stops.size(), 22u);
  EXPECT_EQ(std::count(rs.stops.begin(), rs.stops.end(), smooth), 0);

  At<JsEdge>(t->tbl_edge, smooth)->type = JK_EDG_SEAM;
  const Result rm = GroupOf(t.get(), All(), 0, 1, 0);
  ASSERT_EQ(rm.st, 0);
  EXPECT_EQ(Sizes(rm), (std::vector<int>{2, 1, 1, 1, 1}));
  EXPECT_EQ(rm.groups[0], (std::vector<JsXRef2>{F(kBottom), F(kFront)}));
  EXPECT_TRUE(rm.stops.empty());
}

TEST_F(GroupAdjFcsTest, EmptyInputAndBadArguments) {
  int ng = -1;
  int* sizes = reinterpret_cast<int*>(&ng);
  JsXRef2** groups = nullptr;
  EXPECT_EQ(JkGroupAdjFcs(0, nullptr, t.get(), 0, 0, 0, &ng, &sizes, &groups, nullptr), 0);
  EXPECT_EQ(ng, 0);
  EXPECT_EQ(sizes, nullptr);
  const JsXRef2 bad[1] = {{cube.shell, 77}};
  EXPECT_EQ(JkGroupAdjFcs(1, bad, nullptr, 0, 0, 0, &ng, &sizes, &groups, nullptr), 1);
  EXPECT_NE(JkGroupAdjFcs(1, bad, t.get(), 0, 0, 0, &ng, &sizes, &groups, nullptr), 0);
  EXPECT_EQ(ng, 0);
  EXPECT_EQ(groups, nullptr);
}

TEST_F(GroupAdjFcsTest, ACyclicLoopTreeFailsInsteadOfLooping) {
  At<JsLoop>(t->tbl_loop, cube.loop[kFront])->lp_nxt = cube.loop[kFront];
  for (int vtx = 0; vtx < 2; ++vtx) {
    SCOPED_TRACE(vtx);
    const Result r = GroupOf(t.get(), All(), 0, 0, vtx);
    EXPECT_EQ(r.st, JK_ACC_REFUSED);
    EXPECT_TRUE(r.groups.empty());
  }
}

// Unit squares of the plane z = 0 around the corner (1, 1, 0), in one open
// shell, chosen from 0 [0, 1]^2, 1 [1, 2] x [0, 1], 2 [1, 2]^2 and
// 3 [0, 1] x [1, 2], added in the order given; the shell is answered.
int MakeSquares(JsApplTopTable* tt, std::initializer_list<int> which) {
  Builder b(tt);
  const double box[6] = {0, 2, 0, 2, 0, 0};
  const int shell = b.Shell(1, box);
  const JsPoint o[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const JsPoint2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k : which) {
    int surf = -1;
    const double fb[6] = {o[k].x, o[k].x + 1, o[k].y, o[k].y + 1, 0, 0};
    const int face = b.Face(shell, MakePlane(o[k], {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, fb, &surf);
    b.Loop(shell, face, uv, 4);
  }
  return shell;
}

using GroupCornerTest = TableTest;

TEST_F(GroupCornerTest, CornerJoinsByVersionAndFacesAtTheCorner) {
  struct Case {
    const char* name;
    std::initializer_list<int> squares;
    int version;
    std::vector<int> sizes;
  };
  // The two diagonal squares come first in each shell: faces 0 and 1.
  const Case cases[] = {
      {"two faces, newer", {0, 2}, 2300, {2}},
      {"three faces, newer", {0, 2, 1}, 2300, {2}},
      {"four faces, older", {0, 2, 1, 3}, 2299, {2}},
      {"four faces, one shared vertex", {0, 2, 1, 3}, 2300, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    const int shell = MakeSquares(tab.get(), c.squares);
    FtrVersion v(c.version);
    const Result r = GroupOf(tab.get(), {{shell, 0}, {shell, 1}}, 0, 0, 1);
    ASSERT_EQ(r.st, 0);
    EXPECT_EQ(Sizes(r), c.sizes);
    // Without the vertex flag the corner never joins.
    EXPECT_EQ(Sizes(GroupOf(tab.get(), {{shell, 0}, {shell, 1}}, 0, 0, 0)), (std::vector<int>{1, 1}));
  }
}

TEST_F(GroupCornerTest, AFailingAllocationHandsOutNoGroup) {
  // Four faces at the centre corner: the grouping asks the shared-vertex
  // query, whose list is one of the allocations walked here. Each failing
  // allocation, up to the first run that needs none to fail, answers 1 and
  // leaves no group (and, checked at tear-down, nothing allocated).
  const int shell = MakeSquares(t.get(), {0, 2, 1, 3});
  FtrVersion v(2300);
  Result r;
  for (long n = 1; n < 1000; ++n) {
    JkMemTestFailAt(n);
    r = GroupOf(t.get(), {{shell, 0}, {shell, 1}}, 0, 0, 1);
    JkMemTestFailAt(0);
    if (r.st == 0) break;
    EXPECT_EQ(r.st, 1) << n;
    EXPECT_TRUE(r.groups.empty()) << n;
  }
  ASSERT_EQ(r.st, 0);
  EXPECT_EQ(Sizes(r), (std::vector<int>{1, 1}));
}

}  // namespace
