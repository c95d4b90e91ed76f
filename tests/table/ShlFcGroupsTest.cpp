// The face groups of a set of shells: connected faces in one group, dense
// codes in creation order, DELETED faces and faces already taken passed
// over as seeds, and a shell handle that does not resolve.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "TtShapes.h"
#include "common/JkException.h"
#include "sew/ShlFcGroups.h"

using namespace tttest;

TEST_F(TableTest, ShlHndlsMkGroupsGroupsConnectedFacesInOrder) {
  const TwoSquares two = MakeTwoSquares(t.get());
  Builder b(t.get());
  int face = -1, loop = -1, gone = -1, goneLoop = -1;
  const int single = b.SquareFace(4, &face, &loop);
  // A DELETED face of the same shell seeds nothing.
  const double box[6] = {20, 21, 0, 1, 0, 0};
  int surf = -1;
  gone = b.Face(single, MakePlane({20, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  goneLoop = b.Loop(single, gone, sq, 4);
  (void)goneLoop;
  At<JsFace>(At<JsShell>(t->tbl_shell, single)->list_face, gone)->mod = JK_TT_DELETED;
  std::deque<JcTtFcHndlGrp> groups;
  const std::vector<JcTtShlHndl> shells{{t.get(), two.shell}, {t.get(), single}};
  ASSERT_EQ(ShlHndlsMkGroups(t.get(), shells, groups, nullptr), 0);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].code(), 0);
  EXPECT_EQ(groups[1].code(), 1);
  std::vector<JsXRef2> g0, g1;
  for (const JcTtFcHndl& f : groups[0].faces()) g0.push_back(f.xref());
  for (const JcTtFcHndl& f : groups[1].faces()) g1.push_back(f.xref());
  EXPECT_EQ(g0, (std::vector<JsXRef2>{{two.shell, two.face[0]}, {two.shell, two.face[1]}}));
  EXPECT_EQ(g1, (std::vector<JsXRef2>{{single, face}}));
  // The second square was taken by the first group: listed again, the
  // shells seed nothing new while those groups hold their labels.
  ASSERT_EQ(ShlHndlsMkGroups(t.get(), shells, groups, nullptr), 0);
  EXPECT_EQ(groups.size(), 2u);
}

TEST_F(TableTest, ShlHndlsMkGroupsThrowsOnAShellThatDoesNotResolve) {
  std::deque<JcTtFcHndlGrp> groups;
  const std::vector<JcTtShlHndl> shells{{t.get(), 99}};
  try {
    ShlHndlsMkGroups(t.get(), shells, groups, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), std::string("topo/inc/JkTopoHndl"));
    EXPECT_EQ(e.line(), 102);
  }
  EXPECT_EQ(groups.size(), 0u);
}
