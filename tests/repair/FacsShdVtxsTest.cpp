// The shared vertices of two faces: an edge's two ends, none, the same
// face, faces without loops, and an existing list appended to.
#include <gtest/gtest.h>

#include "repair/FacsShdVtxs.h"
#include "table/TtBuild.h"
#include "table/TtEntLists.h"

using namespace tttest;

namespace {

// The cube is built by a member initialiser, so it relies on the base class having made the table
// in its constructor. A table made later, in SetUp, would come too late.
class FacsShdVtxs : public TableTest {
 protected:
  Cube cube = MakeCube(t.get());
  JsXRef2 F(int which) const { return {cube.shell, cube.face[which]}; }
};

TEST_F(FacsShdVtxs, AdjacentFacesShareTheirEdgesEnds) {
  const int common = CommonEdge(t.get(), cube.shell, cube.face[kBottom], cube.face[kFront]);
  ASSERT_GE(common, 0);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, common);
  // The edge may store its ends in either order, while the result is expected in ascending order.
  const int lo = std::min(e->vertices[0], e->vertices[1]), hi = std::max(e->vertices[0], e->vertices[1]);
  const JsXRef2 pair[2] = {F(kBottom), F(kFront)};
  JsListObj* out = nullptr;
  ASSERT_EQ(JkFacsGtShdVtxs(t.get(), pair, &out), 0);
  EXPECT_EQ(Ints(out), (std::vector<int>{lo, hi}));
  // A given list is appended to.
  ASSERT_EQ(JkFacsGtShdVtxs(t.get(), pair, &out), 0);
  // The second call adds its two vertices behind the first two and does not drop the repeats.
  EXPECT_EQ(Ints(out), (std::vector<int>{lo, hi, lo, hi}));
  JkListDel(&out);
}

TEST_F(FacsShdVtxs, NothingSharedOrNothingAsked) {
  struct Case {
    const char* name;
    JsXRef2 a, b;
    int version;
    bool noLoop;
  };
  // In the second row the other shell is one past the cube's, where the fixture put nothing. The
  // call still succeeds, because equal face indices are enough at version 2309 to end it with no
  // vertices.
  const Case cases[] = {
      {"opposite faces", F(kBottom), F(kTop), 2310, false},
      {"same face index", F(kBottom), {cube.shell + 1, cube.face[kBottom]}, 2309, false},
      {"a face without loops", F(kBottom), F(kFront), 2310, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(c.version);
    JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, cube.shell)->list_face, cube.face[kFront]);
    // The loop index is saved and put back on every pass, because the cube is shared by the cases.
    const int lp = fc->lp_indx;
    if (c.noLoop) fc->lp_indx = -1;
    const JsXRef2 pair[2] = {c.a, c.b};
    JsListObj* out = nullptr;
    EXPECT_EQ(JkFacsGtShdVtxs(t.get(), pair, &out), 0);
    EXPECT_EQ(JkTtCount(out), 0);
    JkListDel(&out);
    fc->lp_indx = lp;
  }
}

TEST_F(FacsShdVtxs, BadInputFails) {
  // The shell is valid but has no face 77. An unknown face is an error, unlike a known face
  // without loops.
  const JsXRef2 pair[2] = {F(kBottom), {cube.shell, 77}};
  JsListObj* out = nullptr;
  EXPECT_EQ(JkFacsGtShdVtxs(t.get(), pair, &out), 1);
  JkListDel(&out);
  EXPECT_EQ(JkFacsGtShdVtxs(nullptr, pair, &out), 1);
  EXPECT_EQ(JkFacsGtShdVtxs(t.get(), pair, nullptr), 1);
}

}  // namespace
