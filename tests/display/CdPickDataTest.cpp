// The document's ray-pick data: made for the target's path, released.
#include <gtest/gtest.h>

#include <cstring>

#include "access/CdTarg.h"
#include "core/JkList.h"
#include "display/CdPickData.h"
#include "display/DisplayHooks.h"
#include "om/OmGlobals.h"
#include "pick/JsPickPath.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

JsPickPath gCut{};
int gInits = 0;
int gStatus = 0;
// Stands in for the ray picking: makes a path list holding another path
// and then the target's.
int RayInit(const JsPickPath* cut, const JsPickPath* target, JsDbPickData* data, int* pathNo) {
  ++gInits;
  gCut = *cut;
  *pathNo = -1;
  if (JkListMk(0, sizeof(JsPickPath), 4, 4, 0, &data->paths) != 0) return 1;
  JsPickPath other = *target;
  other.ent[other.count - 1] += 100;
  JkListIns(data->paths, 0, &other);
  JkListIns(data->paths, 1, target);
  return gStatus;
}

class PickData : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    JgOm = JgOg;
    targ = JsTargObj{};
    targ.handle = {5, nullptr, 0};
    targ.pathCount = 4;
    const int32_t path[4] = {-2, 3, 4, 5};
    std::memcpy(targ.path, path, sizeof path);
    JgTargObj = &targ;
    JgCdPickDataCalls.rayPickInit = RayInit;
    gInits = 0;
    gStatus = 0;
  }
  void TearDown() override {
    CdPickDataFree();
    JgCdPickDataCalls = JsCdPickDataCalls{};
    JgTargObj = nullptr;
    JkDbExit();
  }
  static JsDbPickData& Data() { return YeDbPriVars::get(JgOm).pick; }
  JsTargObj targ{};
};

TEST_F(PickData, MadeFromTheTargetsPathCutToThePickDepth) {
  const struct { int depth, cut; } cases[] = {{3, 3}, {0, 2}, {9, 4}};  // not below the first object, not past the path
  for (const auto& c : cases) {
    CdPickDataFree();
    YeDbPriVars::get(JgOm).pickDepth[0] = c.depth;
    ASSERT_EQ(CdPickDataInit(), 0);
    EXPECT_EQ(gCut.count, c.cut) << c.depth;
    EXPECT_EQ(Data().state, 1) << "the target's path is the list's second";
    // The ray picking left the face tree null here: the next init builds
    // again only because of that; the index is kept once set.
  }
  EXPECT_EQ(gInits, 3);
}

TEST_F(PickData, NothingWithoutATargetObjectAndAFailureAnswersOne) {
  targ.handle = {0, nullptr, 0};
  ASSERT_EQ(CdPickDataInit(), 0);
  EXPECT_EQ(gInits, 0);
  targ.handle = {5, nullptr, 0};
  gStatus = 3;
  EXPECT_EQ(CdPickDataInit(), 1);
  EXPECT_EQ(gInits, 1);
  // Released: the list gone, the index unset.
  ASSERT_EQ(CdPickDataClear(), 0);
  EXPECT_EQ(Data().paths, nullptr);
  EXPECT_EQ(Data().state, -1);
  // Without the ray picking nothing is made.
  JgCdPickDataCalls.rayPickInit = nullptr;
  EXPECT_EQ(CdPickDataInit(), 0);
  EXPECT_EQ(Data().paths, nullptr);
}

}  // namespace
