// Loading geometry through the database hooks: instance lines are never
// asked for, and without the entity hook a first fetch fails.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"

using namespace tttest;

namespace {

int gCalls = 0;
int CountInq(int, int, JsGeomEnt* out) {
  ++gCalls;
  *out = {};
  out->kind = JK_TTGEOM_SQ10TO11;
  out->id = out->id2 = -1;
  return 0;
}
int SameIdx(int entry, int object, int* geomIdx, int* entryOut) {
  *geomIdx = object;
  *entryOut = entry;
  return 0;
}

struct Hooks {
  decltype(JkDbGetGeomIdx) idx = JkDbGetGeomIdx;
  decltype(JkDbInqNrb) inq = JkDbInqNrb;
  Hooks(decltype(JkDbGetGeomIdx) i, decltype(JkDbInqNrb) q) {
    JkDbGetGeomIdx = i;
    JkDbInqNrb = q;
    gCalls = 0;
  }
  ~Hooks() {
    JkDbGetGeomIdx = idx;
    JkDbInqNrb = inq;
  }
};

TEST(GeomLoadHooks, InstanceLinesAreNeverAskedFor) {
  Table t;
  Hooks h(SameIdx, CountInq);
  const int db = AppendDbIdx(t.get(), 1, 3);
  for (int kind = JK_TTGEOM_SQ00TO10; kind <= JK_TTGEOM_SQ01TO00; ++kind) {
    int slot = AppendGeom(t.get(), kind, nullptr, 1, db);
    EXPECT_EQ(JkDbTopoSetGeom(t.get(), db, &slot), 0) << kind;
  }
  EXPECT_EQ(gCalls, 0);
  // A slot without geometry is loaded once: the answer (kind 12) is stored
  // and the second fetch finds it loaded.
  int empty = AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, 1, db);
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), db, &empty), 0);
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), db, &empty), 0);
  EXPECT_EQ(gCalls, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, empty)->geom_ent.kind, JK_TTGEOM_SQ10TO11);
}

TEST(GeomLoadHooks, WithoutTheEntityHookAFirstFetchFails) {
  Table t;
  Hooks h(SameIdx, nullptr);
  const int db = AppendDbIdx(t.get(), 1, 3);
  int empty = AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, 1, db);
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), db, &empty), 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, empty)->geom_ent.kind, JK_TTGEOM_NONE);
  int none = -1;
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), db, &none), 1);
}

}  // namespace
