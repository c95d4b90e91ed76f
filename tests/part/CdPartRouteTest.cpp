// Routing a part and a state id to the object that realises the state, the
// origin of an index, the reference test, the topmost parent, state ids,
// the configuration through routing, binding, colour and state deletion.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "AsmCtxStore.h"

namespace {

using namespace part_state_test;

class PartRouteTest : public PartStateTest {
 protected:
  void SetUp() override { PartStateTest::SetUp(); }
  void TearDown() override {
    AsmCtxDropStore(bin);
    PartStateTest::TearDown();
  }
  // A state of the part not made through the part: id, owner, in no group.
  int LooseState(int owner, int id) {
    const int s = MakePart();
    Rec(s)->idxOwnerPart = owner;
    Rec(s)->stateId = id;
    return s;
  }
};

// ---- routing -------------------------------------------------------------------

TEST_F(PartRouteTest, RouteFallsBackToTheDefaultStateThenThePart) {
  const int bare = MakePart();
  const Full f = MakeFull();
  const int face = Plain(kCdClsFace);
  // A part with a state chain but no default state.
  const int noDefault = MakePart();
  const int lone = LooseState(noDefault, 4);
  AddTo(noDefault, &JsCdPart::idxStates, lone);
  struct Case {
    const char* what;
    int handle;
    int id;
    int routed;  // the index answered
    int flag;    // the flag left
  };
  const Case cases[] = {
      {"id 0 without a default state: the part, found", bare, 0, bare, 0},
      {"id 0: the default state", f.part, 0, f.state0, 0},
      {"a state's id", f.part, 1, f.state1, 0},
      {"an id no state has: the default state, not found", f.part, 7, f.state0, 1},
      {"a state handle routes through its owner", f.state1, 1, f.state1, 0},
      {"a state handle and id 0: the owner's default state", f.state1, 0, f.state0, 0},
      {"a negative id: the handle", f.state1, -1, f.state1, 1},
      {"no part: the handle", face, 1, face, 1},
      {"no states: the part", bare, 3, bare, 1},
      {"no default state: the part", noDefault, 9, noDefault, 1},
      {"the one state of a part without a default state", noDefault, 4, lone, 0},
  };
  for (const Case& c : cases) {
    JsObjHandle h{c.handle, nullptr, 0};
    int flag = 5;
    EXPECT_EQ(CdPartRoute(bin, &h, c.id, &flag), c.routed) << c.what;
    EXPECT_EQ(flag, c.flag) << c.what;
    EXPECT_EQ(CdPartRoute(bin, &h, c.id, nullptr), c.routed) << c.what;
  }
}

// Located by its own name in the active bin (no file name), a part is
// routed like a handle; what is not found answers -1.
TEST_F(PartRouteTest, LocateByNameRoutesTheFoundPart) {
  const Full f = MakeFull();
  ASSERT_EQ(OmRootAdd("Gear", f.part), 0);
  EXPECT_EQ(CdPartLocate("", "Gear", 1), f.state1);
  EXPECT_EQ(CdPartLocate("", "Gear", 0), f.state0);
  EXPECT_EQ(CdPartLocate("", "Nothing", 1), -1);
  int second = 9, flag = 9;
  EXPECT_EQ(CdPartLocateBinUpdate("", "Gear", 7, &second, &flag), f.state0);
  EXPECT_EQ(second, f.part);
  EXPECT_EQ(flag, 1);  // no state has id 7
  second = 9;
  flag = 9;
  EXPECT_EQ(CdPartLocateBinUpdate("", "Nothing", 1, &second, &flag), -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(flag, 1);
}

TEST_F(PartRouteTest, RouteEndsOnAChainThatMissesItsStart) {
  const Full f = MakeFull();
  // state1 -> a -> b -> a: a ring that never comes back to the first state.
  const int a = LooseState(f.part, 5);
  const int b = LooseState(f.part, 6);
  Head(f.state0)->grpNext = f.state1;
  Head(f.state1)->grpNext = a;
  Head(a)->grpNext = b;
  Head(b)->grpNext = a;
  JsObjHandle p{f.part, nullptr, 0};
  int flag = 0;
  EXPECT_EQ(CdPartRoute(bin, &p, 6, &flag), b);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdPartRoute(bin, &p, 8, &flag), f.state0);
  EXPECT_EQ(flag, 1);
  // A member that cannot be refreshed ends the walk.
  Head(f.state1)->grpNext = 9999;
  EXPECT_EQ(CdPartRoute(bin, &p, 5, &flag), f.state0);
  EXPECT_EQ(flag, 1);
}

TEST_F(PartRouteTest, OriginReferenceAndParent) {
  const Full f = MakeFull();
  int idx = f.state1;
  EXPECT_EQ(CdPartGotoOriginIdx(&idx), 0);
  EXPECT_EQ(idx, f.part);
  idx = f.part;
  EXPECT_EQ(CdPartGotoOriginIdx(&idx), 0);
  EXPECT_EQ(idx, f.part);
  EXPECT_EQ(CdPartGotoOriginIdx(nullptr), 1);

  JsObjHandle s{f.state1, nullptr, 0}, p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartChkRefId(&s, f.part), 1);
  EXPECT_EQ(CdPartChkRefId(&s, f.state0), 0);
  EXPECT_EQ(CdPartChkRefId(&s, 0), 0);
  EXPECT_EQ(CdPartChkRefId(&p, f.part), 0);

  // Parents through the part's message 33 (its idx1156).
  const int top = MakePart();
  const int mid = MakePart();
  const int low = MakePart();
  Rec(top)->idx1156 = -1;
  Rec(mid)->idx1156 = top;
  Rec(low)->idx1156 = mid;
  JsObjHandle l{low, nullptr, 0}, t{top, nullptr, 0};
  EXPECT_EQ(CdPartParent(&l), top);
  EXPECT_EQ(CdPartParent(&t), top);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartParent(&face), 0);
  // A chain that comes back gives up after its bound.
  Rec(top)->idx1156 = low;
  EXPECT_EQ(CdPartParent(&l), 0);
}

TEST_F(PartRouteTest, StateIds) {
  const int bare = MakePart();
  const Full f = MakeFull();
  const int face = Plain(kCdClsFace);
  EXPECT_EQ(CdPartStateIdInq(f.state1), 1);
  EXPECT_EQ(CdPartStateIdInq(f.state0), 0);
  EXPECT_EQ(CdPartStateIdInq(f.part), 0);
  Rec(f.part)->idxActiveState = f.state1;
  EXPECT_EQ(CdPartStateIdInq(f.part), 1);
  EXPECT_EQ(CdPartStateIdInqBin(bin, f.part), 1);
  EXPECT_EQ(CdPartStateIdInqBin(nullptr, f.part), 0);
  EXPECT_EQ(CdPartStateIdInq(bare), 0);
  EXPECT_EQ(CdPartStateIdInq(face), 0);
  EXPECT_EQ(CdPartStateIdInq(0), 0);
}

// The state words the assembly context reads: a state names its owner, a
// part its active and default states, each its attribute group; anything
// else answers 1 with none.
TEST_F(PartRouteTest, StateWordsOfPartsAndStates) {
  const Full f = MakeFull();
  Rec(f.part)->idxActiveState = f.state1;
  Rec(f.part)->idxAssyOwnAt = 41;
  Rec(f.state1)->idxAssyOwnAt = 42;
  const int face = Plain(kCdClsFace);
  struct Case {
    const char* what;
    JsObjBin* in;
    int index;
    int st;
    int base, active, deflt;
    int firstAt;  // CdPartFirstAsmAtInqBin
  };
  const Case cases[] = {
      {"part", bin, f.part, 0, Rec(f.part)->idxOwnerPart, f.state1, Rec(f.part)->idxDefaultState, 41},
      {"state", bin, f.state1, 0, f.part, Rec(f.state1)->idxActiveState, Rec(f.state1)->idxDefaultState, 42},
      {"no part", bin, face, 1, -1, -1, -1, -1},
      {"index 0", bin, 0, 1, -1, -1, -1, -1},
      {"no bin", nullptr, f.part, 1, -1, -1, -1, -1},
  };
  ASSERT_LT(Rec(f.part)->idxOwnerPart, 1);
  ASSERT_GE(Rec(f.part)->idxDefaultState, 1);
  for (const Case& c : cases) {
    int base = 9, active = 9, deflt = 9;
    EXPECT_EQ(CdPartStatesInqBin(c.in, c.index, &base, &active, &deflt), c.st) << c.what;
    EXPECT_EQ(base, c.base) << c.what;
    EXPECT_EQ(active, c.active) << c.what;
    EXPECT_EQ(deflt, c.deflt) << c.what;
    EXPECT_EQ(CdPartFirstAsmAtInqBin(c.in, c.index), c.firstAt) << c.what;
  }
  int one = 0;
  EXPECT_EQ(CdPartStatesInqBin(bin, f.part, &one, &one, nullptr), 1);
}

// ---- configurations of states ----------------------------------------------------

TEST_F(PartRouteTest, ConfigurationThroughRouting) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartCfgInqByStateId(&p, 1), f.cfg1);
  EXPECT_EQ(CdPartCfgInqByStateId(&p, 0), f.cfgDefault);
  EXPECT_EQ(CdPartCfgInqByStateId(&p, 9), f.cfgDefault);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartCfgInqByStateId(&face, 1), -1);
  EXPECT_EQ(CdPartCfgInqByStateId(nullptr, 1), -1);
}

TEST_F(PartRouteTest, BindingAPartTakesOnlyItsDefaultConfiguration) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0}, s{f.state1, nullptr, 0};
  const int cfgBefore = Rec(f.part)->idxCfg;
  EXPECT_EQ(CdPartStateSetCfg(&p, f.cfg1), 1);
  EXPECT_EQ(Rec(f.part)->idxCfg, cfgBefore);
  EXPECT_EQ(CdPartStateSetCfg(&p, f.cfgDefault), 0);
  EXPECT_EQ(Rec(f.part)->idxCfg, f.cfgDefault);
  // A state takes any configuration.
  EXPECT_EQ(CdPartStateSetCfg(&s, f.cfgDefault), 0);
  EXPECT_EQ(Rec(f.state1)->idxCfg, f.cfgDefault);
  // The bound configuration again: nothing touched.
  const int mods = Mods(f.state1);
  EXPECT_EQ(CdPartStateSetCfg(&s, f.cfgDefault), 0);
  EXPECT_EQ(Mods(f.state1), mods);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartStateSetCfg(&face, f.cfg1), 1);
}

TEST_F(PartRouteTest, ColourOfTheCurrentStateWithoutATouch) {
  const int bare = MakePart();
  const Full f = MakeFull();
  struct Case {
    const char* what;
    int part;
    int written;  // the record that takes the colour
  };
  const Case cases[] = {
      {"a part shows its default state", f.part, f.state0},
      {"a part without states holds its own", bare, bare},
      {"a state is its own current state", f.state1, f.state1},
  };
  for (const Case& c : cases) {
    JsObjHandle h{c.part, nullptr, 0};
    const int mods = Mods(c.written);
    ASSERT_EQ(CdPartStateSetColor(&h, 0x123456u), 0) << c.what;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&Rec(c.written)->surfAttr);
    EXPECT_EQ(bytes[40], 0x56) << c.what;
    EXPECT_EQ(bytes[41], 0x34) << c.what;
    EXPECT_EQ(bytes[42], 0x12) << c.what;
    EXPECT_EQ(Mods(c.written), mods) << c.what;
    // The part that shows a state keeps its own colour.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&Rec(f.part)->surfAttr)[40], 0) << c.what;
    uint8_t rgb[3] = {0, 0, 0};
    ASSERT_EQ(CdPartStateGetColor(&h, rgb), 0) << c.what;
    EXPECT_EQ(rgb[0], 0x56) << c.what;
    EXPECT_EQ(rgb[1], 0x34) << c.what;
    EXPECT_EQ(rgb[2], 0x12) << c.what;
  }
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  uint8_t rgb[3] = {7, 7, 7};
  EXPECT_EQ(CdPartStateSetColor(&face, 1u), 1);
  EXPECT_EQ(CdPartStateGetColor(&face, rgb), 1);
  EXPECT_EQ(rgb[0], 7);
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartStateGetColor(&p, nullptr), 1);
}

// ---- deleting states -----------------------------------------------------------

TEST_F(PartRouteTest, DeletingTheActiveStateClearsIt) {
  const Full f = MakeFull();
  Rec(f.part)->idxActiveState = f.state1;
  const int brep1 = Rec(f.state1)->idxBrep;
  ASSERT_TRUE(AsmCtxPlantTree(bin, f.state1));
  ASSERT_TRUE(AsmCtxPlantTree(bin, f.state0));
  EXPECT_EQ(CdPartStateDel(f.state1, f.part), 0);
  EXPECT_FALSE(Alive(f.state1));
  EXPECT_FALSE(Alive(brep1));
  EXPECT_EQ(Rec(f.part)->idxActiveState, -1);
  EXPECT_EQ(Rec(f.part)->idxDefaultState, f.state0);
  EXPECT_EQ(Members(Rec(f.part)->idxStates), std::vector<int>{f.state0});
  // The context drops the deleted state's tree, and only that.
  EXPECT_FALSE(AsmCtxHasTree(bin, f.state1));
  EXPECT_TRUE(AsmCtxHasTree(bin, f.state0));
  JsObjHandle p{f.part, nullptr, 0};
  int flag = 0;
  EXPECT_EQ(CdPartRoute(bin, &p, 1, &flag), f.state0);
  EXPECT_EQ(flag, 1);
}

TEST_F(PartRouteTest, DeletingTheDefaultStateClearsItToo) {
  const Full f = MakeFull();
  ASSERT_EQ(Rec(f.part)->idxStates, f.state0);
  EXPECT_EQ(CdPartStateDel(f.state0, f.part), 0);
  EXPECT_FALSE(Alive(f.state0));
  EXPECT_EQ(Rec(f.part)->idxDefaultState, -1);
  EXPECT_EQ(Rec(f.part)->idxActiveState, -1);
  // The state group is named by its remaining member.
  EXPECT_EQ(Rec(f.part)->idxStates, f.state1);
  EXPECT_EQ(Members(Rec(f.part)->idxStates), std::vector<int>{f.state1});
  JsObjHandle p{f.part, nullptr, 0};
  int flag = 1;
  EXPECT_EQ(CdPartRoute(bin, &p, 0, &flag), f.part);
  EXPECT_EQ(flag, 0);
}

TEST_F(PartRouteTest, DeletingAStateRefusesBeforeAnyChange) {
  const Full f = MakeFull();
  const int face = Plain(kCdClsFace);
  EXPECT_EQ(CdPartStateDel(0, f.part), 0);
  EXPECT_EQ(CdPartStateDel(face, f.part), 1);
  EXPECT_TRUE(Alive(face));
  // The owner named is no part.
  Rec(f.part)->idxActiveState = f.state1;
  Rec(f.state1)->idxOwnerPart = face;
  ASSERT_TRUE(AsmCtxPlantTree(bin, f.state1));
  EXPECT_EQ(CdPartStateDel(f.state1, face), 1);
  EXPECT_TRUE(Alive(f.state1));
  EXPECT_TRUE(AsmCtxHasTree(bin, f.state1));  // refused before the context is told
  Rec(f.state1)->idxOwnerPart = f.part;
  EXPECT_EQ(Rec(f.part)->idxActiveState, f.state1);
}

TEST_F(PartRouteTest, DeletingAStateOfAnotherPartLeavesThePart) {
  const Full f = MakeFull();
  const int other = MakePart();
  Rec(f.part)->idxActiveState = f.state1;
  const int mods = Mods(f.part);
  EXPECT_EQ(CdPartStateDel(f.state1, other), 0);
  EXPECT_FALSE(Alive(f.state1));
  EXPECT_EQ(Mods(f.part), mods);
  EXPECT_EQ(Rec(f.part)->idxActiveState, f.state1);
}

TEST_F(PartRouteTest, DeletingAStateAllocationFailuresKeepIt) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int n = 1;
  for (; n < 500; ++n) {
    const Full f = MakeFull();
    Rec(f.part)->idxActiveState = f.state0;
    JkMemTestFailAt(n);
    const int st = CdPartStateDel(f.state0, f.part);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_FALSE(Alive(f.state0));
      break;
    }
    ASSERT_EQ(st, 1) << n;
    // The state lives on and the part still names it.
    EXPECT_TRUE(Alive(f.state0)) << n;
    EXPECT_EQ(Rec(f.part)->idxActiveState, f.state0) << n;
    EXPECT_EQ(Rec(f.part)->idxDefaultState, f.state0) << n;
    EXPECT_EQ(Members(Rec(f.part)->idxStates), (std::vector<int>{f.state0, f.state1})) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 500);
}

}  // namespace
