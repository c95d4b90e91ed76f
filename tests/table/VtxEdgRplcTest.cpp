// Replacing an edge in a vertex's edge list.
#include <vector>

#include "TtBuild.h"
#include "edit/VtxAdj.h"

using namespace tttest;

// Each test appends one vertex record, fills or skips its edge list, calls JkVtxEdgRplc and reads
// back the list, the tolerance and the state. A changed list must come with a tolerance of -1 and
// the modified state. A request that finds nothing to replace still returns 0 and leaves all three
// alone.
class VtxEdgRplc : public TableTest {};

// Only the first listing of the old edge is touched. Going from 11 to 15 keeps the trailing 11,
// and going from 11 to 12 drops the first 11, since 12 is listed already.
TEST_F(VtxEdgRplc, ReplacesRemovesOrLeavesTheList) {
  struct Case {
    const char* name;
    int oldEdge, newEdge;
    std::vector<int> edges;
    bool changed;
  };
  // The vertex lists edges 10, 11, 12, 11.
  const Case cases[] = {
      {"replaced", 11, 15, {10, 15, 12, 11}, true},
      {"new one listed already", 11, 12, {10, 12, 11}, true},
      {"old one not listed", 17, 15, {10, 11, 12, 11}, false},
      {"replaced by itself", 11, 11, {10, 11, 12, 11}, false},
  };
  for (const Case& c : cases) {
    Table tab;
    JsVertex v{};
    JkTopTabObjInit(7, 0, &v);
    v.tol = 0.25;
    const int vtx = Append<JsVertex>(tab->tbl_vrtx, 7, &v);
    JsVertex* rec = At<JsVertex>(tab->tbl_vrtx, vtx);
    for (int e : {10, 11, 12, 11}) AppendInt(rec->edges, e);
    rec->mod = JK_TT_UN_MODIFIED;
    EXPECT_EQ(JkVtxEdgRplc(tab.get(), vtx, c.oldEdge, c.newEdge), 0) << c.name;
    rec = At<JsVertex>(tab->tbl_vrtx, vtx);
    EXPECT_EQ(Ints(rec->edges), c.edges) << c.name;
    EXPECT_EQ(rec->tol, c.changed ? -1.0 : 0.25) << c.name;
    EXPECT_EQ(rec->mod, c.changed ? JK_TT_MODIFIED : JK_TT_UN_MODIFIED) << c.name;
  }
}

TEST_F(VtxEdgRplc, AVertexWithoutEdgesOrAMissingOneChangesNothing) {
  JsVertex v{};
  JkTopTabObjInit(7, 0, &v);
  v.tol = 0.5;
  const int vtx = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  JsVertex* rec = At<JsVertex>(t->tbl_vrtx, vtx);
  rec->mod = JK_TT_UN_MODIFIED;
  EXPECT_EQ(JkVtxEdgRplc(t.get(), vtx, 1, 2), 0);
  EXPECT_EQ(JkTtCount(rec->edges), 0);
  EXPECT_EQ(rec->tol, 0.5);
  EXPECT_EQ(rec->mod, JK_TT_UN_MODIFIED);
  EXPECT_NE(JkVtxEdgRplc(t.get(), vtx + 5, 1, 2), 0);
  EXPECT_EQ(JkVtxEdgRplc(nullptr, vtx, 1, 2), 1);
}
