// The objects a table's database index records name: the geometry a plain
// reading leaves in its objects, loaded into the table through the
// geometry hook, and the requests that are refused.
#include <cstring>
#include <string>

#include "BodyFixture.h"
#include "DbLogged.h"
#include "table/TableHooks.h"
#include "common/DbTtShared.h"
#include "curve/CdObjTtAddGeom.h"
#include "part/CdTtDbItem.h"
#include "part/CdTtFromBrep.h"
#include "table/GeomLoad.h"
#include "table/TtGeomFree.h"

using body_test::Body;
using body_test::BodyTest;
namespace canon = body_test::canon;

namespace {

// Checks that geometry which a reading without the modified flag leaves in document objects can be
// fetched later, either record by record through JkDbTopoSetGeom or directly through
// CdTtDbItemRun. Each test builds a cube's table into document objects and asks for geometry by
// object index. The fixture swaps the global inquiry hook JkDbInqNrb for CdTtDbInqNrb while a test
// runs, so SetUp and TearDown must stay paired.
class TtDbItem : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    saved = JkDbInqNrb;
    JkDbInqNrb = CdTtDbInqNrb;
  }
  void TearDown() override {
    JkDbInqNrb = saved;
    JkTopTabDel(&src);
    JkTopTabDel(&out);
    BodyTest::TearDown();
  }
  int (*saved)(int, int, JsGeomEnt*) = nullptr;
  JsApplTopTable src{}, out{};
};

TEST_F(TtDbItem, APlainReadingsGeometryLoadsFromItsObjects) {
  tttest::MakeCube(&src);
  const Body body = Build(&src);
  JsObjHandle h{body.brep, nullptr, 0};
  ASSERT_EQ(CdTtFromBrep(&h, 0, 0, &out, nullptr), 0);
  for (int g = 0; g < JkTtCount(out.list_geom); ++g) {
    // This kind marks a record whose geometry is still in its object; without the check, a reading
    // that had loaded everything already would also pass the comparison below.
    ASSERT_EQ(tttest::At<JsLocGeomDat>(out.list_geom, g)->geom_ent.kind, kCdTtGeomFromObj);
    int at = g;
    ASSERT_EQ(JkDbTopoSetGeom(&out, -1, &at), 0);
    EXPECT_EQ(at, g);
  }
  EXPECT_EQ(canon::Table(&out), canon::Table(&src));
}

TEST_F(TtDbItem, TheGeometryOfAnObjectAsATableKeepsIt) {
  tttest::MakeCube(&src);
  const Body body = Build(&src);
  struct Case {
    int object;
    int kind;
  };
  // Table geometry indices also index body.geoms, so the surface of the first face and the curve
  // of the first edge lead to their document objects.
  for (const Case& c :
       {Case{body.geoms[tttest::At<JsFace>(tttest::At<JsShell>(src.tbl_shell, 0)->list_face, 0)->surf], JK_TTGEOM_SURF},
        Case{body.geoms[tttest::At<JsEdge>(src.tbl_edge, 0)->geom_idx], JK_TTGEOM_CURVE}}) {
    JsGeomEnt g{};
    ASSERT_EQ(CdTtDbItemRun(-1, c.object, kCdTtDbItemNrb, &g), 0);
    EXPECT_EQ(g.kind, c.kind);
    // The answer arrives in blk while srf stays null, and the test has to free it by kind.
    EXPECT_NE(g.blk, nullptr);
    EXPECT_EQ(g.srf, nullptr);
    JkTtGeomFreeByType(nullptr, &g);
  }
}

TEST_F(TtDbItem, AnEntrysBinIsBoundForTheCallAndPutBack) {
  tttest::MakeCube(&src);
  const Body body = Build(&src);
  JsListObj* const list = JgTtDb;
  JsListObj* entries = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 2, 2, 0, &entries), 0);
  std::strcpy(bin->name, "body");
  JsTtDbEnt e{};
  std::strcpy(e.binName, bin->name);
  ASSERT_EQ(JkListSet(entries, 0, &e), 0);
  JgTtDb = entries;
  JsObjBin* const slot1 = doc->bins[1];
  const int slot = doc->activeSlot;
  JsGeomEnt g{};
  // The status is only stored here, because a failing ASSERT would leave the test before JgTtDb is
  // restored and the list freed.
  const int st = CdTtDbItemRun(0, body.geoms[0], kCdTtDbItemNrb, &g);
  JgTtDb = list;
  JkListDel(&entries);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(g.kind, JK_TTGEOM_SURF);
  JkTtGeomFreeByType(nullptr, &g);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->bins[1], slot1);
}

TEST_F(TtDbItem, RequestsThatCannotBeAnsweredAreRefused) {
  tttest::MakeCube(&src);
  const Body body = Build(&src);
  const int surf = body.geoms[0];
  JsGeomEnt g{};
  // A nonzero kind lets the later check for 0 show that a refused request clears the answer.
  g.kind = 7;
  EXPECT_EQ(CdTtDbItemRun(-1, surf, kCdTtDbItemNrb + 1, &g), 1);
  EXPECT_EQ(CdTtDbItemRun(-1, surf, kCdTtDbItemNrb, nullptr), 1);
  // An entry the document list does not hold: error 63 with the entry.
  JsListObj* const list = JgTtDb;
  JgTtDb = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdTtDbItemRun(3, surf, kCdTtDbItemNrb, &g), 1);
  JgTtDb = list;
  EXPECT_EQ(DbLoggedCount(63), 1);
  EXPECT_EQ(g.kind, 0);
  // A loop answers no geometry, and no object stands at index 99999.
  for (int object : {body.loops[0], 99999}) {
    EXPECT_EQ(CdTtDbItemRun(-1, object, kCdTtDbItemNrb, &g), 1);
    EXPECT_EQ(g.kind, 0);
    EXPECT_EQ(g.blk, nullptr);
  }
}

}  // namespace
