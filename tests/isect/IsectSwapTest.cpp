// The exchange of two intersection records and of two entities, and the
// scope guard of a counted array of records.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "isect/IsectSwap.h"

namespace {

int gReleased = 0;
int CountRelease(JsGeomEnt* e) {
  gReleased += e->id;
  return 0;
}

TEST(IsectSwap, RecordsAndEntitiesExchangeWhole) {
  JsGenIsect a{}, b{};
  a.kind = 1;
  a.side[0].par[0] = 0.25;
  a.ent[0].id = 3;
  a.dist = 1.5;
  b.kind = 0;
  b.res.pnt = {1, 2, 3};
  b.ent[1].id2 = 7;
  JkGenIsectSwap(&a, &b);
  EXPECT_EQ(a.kind, 0);
  EXPECT_EQ(a.res.pnt.z, 3.0);
  EXPECT_EQ(a.ent[1].id2, 7);
  EXPECT_EQ(b.kind, 1);
  EXPECT_EQ(b.side[0].par[0], 0.25);
  EXPECT_EQ(b.ent[0].id, 3);
  EXPECT_EQ(b.dist, 1.5);
  JkSwap24(&a.ent[0], &b.ent[0]);
  EXPECT_EQ(a.ent[0].id, 3);
  EXPECT_EQ(b.ent[0].id, 0);
  JkGenIsectSwap(&a, nullptr);
  JkSwap24(nullptr, &b.ent[0]);
  EXPECT_EQ(a.ent[0].id, 3);
}

TEST(IsectSwap, TheGuardReleasesEachRecordThenTheArray) {
  const long live = JkMemTestLiveBlocks();
  JsGeomEnt* arr = nullptr;
  int n = 3;
  ASSERT_EQ(JkMemAlloc(sizeof(JsGeomEnt) * 3, &arr), 0);
  for (int i = 0; i < 3; ++i) arr[i].id = i + 1;
  gReleased = 0;
  { TtRecArrFree<JsGeomEnt> g(&arr, &n, CountRelease); }
  EXPECT_EQ(gReleased, 6);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // No release function: the array only; a null array: nothing; let go:
  // the array stays the caller's.
  ASSERT_EQ(JkMemAlloc(sizeof(JsGeomEnt), &arr), 0);
  { TtRecArrFree<JsGeomEnt> g(&arr, &n, nullptr); }
  EXPECT_EQ(arr, nullptr);
  { TtRecArrFree<JsGeomEnt> g(&arr, &n, CountRelease); }
  EXPECT_EQ(gReleased, 6);
  ASSERT_EQ(JkMemAlloc(sizeof(JsGeomEnt), &arr), 0);
  {
    TtRecArrFree<JsGeomEnt> g(&arr, &n, CountRelease);
    g.release();
  }
  EXPECT_NE(arr, nullptr);
  JkMemFree(&arr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
