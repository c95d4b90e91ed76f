// The room a topology table is given for a brep.
#include <vector>

#include "BrepDoubles.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace {

using BrepTtSize = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

struct Caps {
  int shape, shell, loop, edge, vrtx, geom, idxs;
  bool operator==(const Caps&) const = default;
};
int Cap(const JsListObj* l) { return l ? l->capacity : -1; }
Caps Of(const JsApplTopTable& t) {
  return Caps{Cap(t.tbl_shape), Cap(t.tbl_shell), Cap(t.tbl_loop), Cap(t.tbl_edge),
              Cap(t.tbl_vrtx),  Cap(t.list_geom), Cap(t.list_idxs)};
}
// The capacities a fresh table gets for these counts.
Caps Expected(int shp, int shl, int lp, int edg, int vtx, int geom, int idx) {
  JsApplTopTable t{};
  EXPECT_EQ(JkTopTabResiz(shp, shl, 0, lp, edg, vtx, geom, idx, &t), 0);
  const Caps c = Of(t);
  JkTopTabDel(&t);
  return c;
}

TEST_F(BrepTtSize, TheCountsOfTheGroups) {
  Build();
  JsObjHandle h = H(b);
  JsApplTopTable t{};
  ASSERT_EQ(CdBrepTtSize(&h, 0, &t), 0);
  // 3 shapes, 5 shells, 2 loops, 3 edges, 4 vertices: 2 + 2 x 3 = 8
  // pre-edges, 3 x 2 + 5 x 3 + 4 + 5 + 3 = 33 database indices.
  EXPECT_EQ(Of(t), Expected(3, 5, 2, 3, 4, 8, 33));
  JkTopTabDel(&t);
}

TEST_F(BrepTtSize, AnEmptyGroupCountsOne) {
  const int e = Brep();
  JsObjHandle h = H(e);
  JsApplTopTable t{};
  ASSERT_EQ(CdBrepTtSize(&h, 0, &t), 0);
  EXPECT_EQ(Of(t), Expected(1, 1, 1, 1, 1, 3, 11));
  JkTopTabDel(&t);
}

TEST_F(BrepTtSize, WithoutKeepTheTableIsEmptiedFirst) {
  const int e = Brep();
  JsObjHandle h = H(e);
  struct Case {
    int keep;
    int shapes;  // shapes the table holds afterwards
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}}) {
    JsApplTopTable t{};
    int shape = -1;
    ASSERT_EQ(JkShapeMk(&t, &shape), 0);
    ASSERT_EQ(CdBrepTtSize(&h, c.keep, &t), 0);
    EXPECT_EQ(t.tbl_shape ? t.tbl_shape->count : -1, c.shapes) << c.keep;
    JkTopTabDel(&t);
  }
  EXPECT_EQ(CdBrepTtSize(&h, 0, nullptr), 1);
}

}  // namespace
