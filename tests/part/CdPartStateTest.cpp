// Part states and configurations: loading a part with its current state,
// the active state and configuration, the default state, new states and
// the calculated attributes of a state.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "AsmCtxStore.h"
#include "PartStateFixture.h"
#include "TestTarg.h"
#include "assembly/CdBackup.h"
#include "feature/CdCfgKeyItem.h"
#include "core/JkList.h"
#include "om/OmUndo.h"
#include "part/CdPartAt.h"

namespace {

using namespace part_state_test;

constexpr int kExplicitClass = 140;  // the explicit brep double

// ---- loading ---------------------------------------------------------------

TEST_F(PartStateTest, LoadingRoutesPartsAndStates) {
  const int bare = MakePart();
  const Full f = MakeFull();
  struct Case {
    const char* what;
    int handle;       // the handle loaded
    int activeState;  // the part's idxActiveState set first (0: left)
    int part;         // CdPartLoadPartEx's part
    int state;        // CdPartLoadStateEx's state
  };
  const Case cases[] = {
      {"a part without states is its own state", bare, 0, bare, bare},
      {"a part shows its default state", f.part, 0, f.part, f.state0},
      {"a part shows its active state", f.part, f.state1, f.part, f.state1},
      {"a state loads its owner and itself", f.state1, 0, f.part, f.state1},
      {"the default state loads its owner and itself", f.state0, 0, f.part, f.state0},
  };
  for (const Case& c : cases) {
    // The cases share one part, so the active state is reset to -1 where a case sets none.
    // Otherwise the state from an earlier case would decide the next result.
    Rec(f.part)->idxActiveState = c.activeState ? c.activeState : -1;
    JsObjHandle h{c.handle, nullptr, 0};
    JsObjHandle p{0, nullptr, 0}, s{0, nullptr, 0};
    JsCdPart* pr = nullptr;
    JsCdPart* sr = nullptr;
    ASSERT_EQ(CdPartLoadPartEx(bin, &h, &p, &pr), 0) << c.what;
    EXPECT_EQ(p.idx, c.part) << c.what;
    // The pointer returned is that of the part's own record, so a write through it changes the
    // part.
    EXPECT_EQ(pr, Rec(c.part)) << c.what;
    ASSERT_EQ(CdPartLoadStateEx(bin, &h, &s, &sr), 0) << c.what;
    EXPECT_EQ(s.idx, c.state) << c.what;
    EXPECT_EQ(sr, Rec(c.state)) << c.what;
    // The handles are cleared between the calls, so the indices checked next come from the
    // combined loader and not from the two single ones.
    p = s = JsObjHandle{0, nullptr, 0};
    ASSERT_EQ(CdPartLoadPartAndStateEx(bin, &h, &p, &pr, &s, &sr), 0) << c.what;
    EXPECT_EQ(p.idx, c.part) << c.what;
    EXPECT_EQ(s.idx, c.state) << c.what;
    EXPECT_EQ(pr, Rec(c.part)) << c.what;
    EXPECT_EQ(sr, Rec(c.state)) << c.what;
  }
}

TEST_F(PartStateTest, LoadingRefusesWhatIsNoPart) {
  const int other = Plain(kCdClsFace);
  const int part = MakePart();
  // A state whose owner is no part, and a part whose active state is gone.
  const int orphan = MakePart();
  // Loading this object as a state needs only the object itself and succeeds; loading its part has
  // to follow the owner index and meets a face.
  Rec(orphan)->idxOwnerPart = other;
  // Here it is the other way round: the part itself loads, but the state it names does not exist.
  // The default state is not taken instead.
  Rec(part)->idxActiveState = 9999;
  struct Case {
    const char* what;
    int handle;
    int partSt;   // CdPartLoadPartEx
    int stateSt;  // CdPartLoadStateEx
  };
  const Case cases[] = {
      {"another class", other, 1, 1},
      {"an owner of another class", orphan, 1, 0},
      {"an active state that is gone", part, 0, 1},
  };
  for (const Case& c : cases) {
    JsObjHandle h{c.handle, nullptr, 0};
    JsObjHandle p{7, nullptr, 0};
    // The record pointer starts as some non-null address, so that a refusal has to write null over
    // it to pass.
    JsCdPart* pr = reinterpret_cast<JsCdPart*>(&h);
    EXPECT_EQ(CdPartLoadPartEx(bin, &h, &p, &pr), c.partSt) << c.what;
    if (c.partSt) {
      EXPECT_EQ(p.idx, -1) << c.what;
      EXPECT_EQ(pr, nullptr) << c.what;
    }
    JsObjHandle s{7, nullptr, 0};
    JsCdPart* sr = reinterpret_cast<JsCdPart*>(&h);
    EXPECT_EQ(CdPartLoadStateEx(bin, &h, &s, &sr), c.stateSt) << c.what;
    if (c.stateSt) {
      EXPECT_EQ(s.idx, -1) << c.what;
      EXPECT_EQ(sr, nullptr) << c.what;
    }
    // The combined loader gives both or neither. For the orphan the state alone loads with 0, yet
    // here the status is 1 and both handles end at -1.
    EXPECT_EQ(CdPartLoadPartAndStateEx(bin, &h, &p, &pr, &s, &sr), 1) << c.what;
    EXPECT_EQ(p.idx, -1) << c.what;
    EXPECT_EQ(s.idx, -1) << c.what;
  }
  JsObjHandle h{part, nullptr, 0};
  // A null bin is refused and logged as a null argument, unlike a handle of the wrong class, which
  // is just answered with 1.
  EXPECT_EQ(CdPartLoadPartEx(nullptr, &h, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

// ---- origin, configurations ---------------------------------------------------

TEST_F(PartStateTest, GotoOriginReplacesAStateByItsOwner) {
  const Full f = MakeFull();
  JsObjHandle s{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartGotoOrigin(&s), 0);
  EXPECT_EQ(s.idx, f.part);
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartGotoOrigin(&p), 0);
  EXPECT_EQ(p.idx, f.part);
  // A part keeps its handle and answers its idxOwnerPart.
  Rec(f.part)->idxOwnerPart = -1;
  // A nonzero answer is therefore not a failure by itself: for a part it is the value of the owner
  // index, here -1, and the handle is still valid.
  EXPECT_EQ(CdPartGotoOrigin(&p), -1);
  EXPECT_EQ(p.idx, f.part);
  // An owner that is no part: the handle is put back.
  const int face = Plain(kCdClsFace);
  Rec(f.state1)->idxOwnerPart = face;
  s = JsObjHandle{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartGotoOrigin(&s), 1);
  // The handle must not be left on the face the owner index led to, since the caller goes on using
  // it after the failure.
  EXPECT_EQ(s.idx, f.state1);
  JsObjHandle other{face, nullptr, 0};
  EXPECT_EQ(CdPartGotoOrigin(&other), 1);
  EXPECT_EQ(other.idx, face);
}

TEST_F(PartStateTest, StateConfigurationAndDefaultConfiguration) {
  const Full f = MakeFull();
  // Configurations are looked up by the state's own index. The index 0 and an object of another
  // class both give -1 instead of an error status.
  EXPECT_EQ(CdPartStateGetCfg(f.state1), f.cfg1);
  EXPECT_EQ(CdPartStateGetCfg(f.state0), f.cfgDefault);
  EXPECT_EQ(CdPartStateGetCfg(0), -1);
  EXPECT_EQ(CdPartStateGetCfg(f.cfg1), -1);
  JsObjHandle p{f.part, nullptr, 0};
  int cfg = 0;
  EXPECT_EQ(CdPartDefaultCfgGet(&p, &cfg), 0);
  EXPECT_EQ(cfg, f.cfgDefault);
  // No configuration has the flag: none found, still 0.
  CfgRec(f.cfgDefault)->isDefault = 0;
  EXPECT_EQ(CdPartDefaultCfgGet(&p, &cfg), 0);
  // The status alone does not tell whether a configuration was found; a caller has to test the
  // index for -1 as well.
  EXPECT_EQ(cfg, -1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  // Reset because the call before left -1 here, and the refusal below must be seen to write it.
  cfg = 0;
  EXPECT_EQ(CdPartDefaultCfgGet(&face, &cfg), 1);
  EXPECT_EQ(cfg, -1);
}

TEST_F(PartStateTest, ActivePartStateFollowsActiveThenDefault) {
  const int bare = MakePart();
  const Full f = MakeFull();
  EXPECT_EQ(CdPartActivePartStateInq(bare), bare);
  EXPECT_EQ(CdPartActivePartStateInq(f.part), f.state0);
  // A state handle is answered through its owner: asking about state 1 gives the default state as
  // long as the part names no active one. The answer does not say that the state asked about is
  // active.
  EXPECT_EQ(CdPartActivePartStateInq(f.state1), f.state0);
  Rec(f.part)->idxActiveState = f.state1;
  EXPECT_EQ(CdPartActivePartStateInq(f.part), f.state1);
  EXPECT_EQ(CdPartActivePartStateInq(f.state0), f.state1);
  EXPECT_EQ(CdPartActivePartStateInq(f.cfg1), -1);
  EXPECT_EQ(CdPartActivePartStateInq(0), -1);
}

TEST_F(PartStateTest, ActiveConfigurationAndStateTest) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  int cfg = 0;
  EXPECT_EQ(CdPartActiveCfgGet(&p, &cfg), 0);
  EXPECT_EQ(cfg, f.cfgDefault);
  // The second argument is a state id, not an object index: 0 is the default state and 1 the state
  // made after it.
  EXPECT_EQ(CdPartStateIsActive(&p, 0), 1);
  EXPECT_EQ(CdPartStateIsActive(&p, 1), 0);
  Rec(f.part)->idxActiveState = f.state1;
  EXPECT_EQ(CdPartActiveCfgGet(&p, &cfg), 0);
  EXPECT_EQ(cfg, f.cfg1);
  EXPECT_EQ(CdPartStateIsActive(&p, 1), 1);
  EXPECT_EQ(CdPartStateIsActive(&p, 0), 0);
  // An active state without a configuration falls back to the default.
  Rec(f.state1)->idxCfg = -1;
  EXPECT_EQ(CdPartActiveCfgGet(&p, &cfg), 0);
  EXPECT_EQ(cfg, f.cfgDefault);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartActiveCfgGet(&face, &cfg), 1);
  EXPECT_EQ(cfg, -1);
  // What is no part is answered with 0, the same as a state that is not active.
  EXPECT_EQ(CdPartStateIsActive(&face, 0), 0);
}

// A configured object is asked (method 125) for the values of the part's
// active configuration, by its part-state id.
TEST_F(PartStateTest, AConfiguredObjectIsAskedForTheActiveConfigurationsValues) {
  constexpr int kConfigured = 498;  // a class answering method 125
  struct Seen {
    int requests = 0;
    JsCfgRequest req{};
    int32_t words[4] = {};
    int32_t pair[2] = {};
    int listCount = -1;
    int answer = 0;
  };
  // The handler below captures nothing, as a plain method function cannot, so what it sees goes
  // into a static. A static keeps its values, so it is reset before use.
  static Seen seen;
  seen = Seen{};
  OmMethodSet(kConfigured, kOmMethodCfgRequest, [](JsObjHandle*, JsObjMsg* m) {
    ++seen.requests;
    // The request and what it refers to are copied while the method runs, so the checks do not
    // reach into the caller's storage after it has returned.
    seen.req = *reinterpret_cast<JsCfgRequest*>(m->arg1);
    std::memcpy(seen.words, seen.req.words, sizeof(seen.words));
    std::memcpy(seen.pair, seen.req.pair, sizeof(seen.pair));
    // A request without a list is noted as -1, so the 0 expected below means a list that is
    // present and empty.
    seen.listCount = seen.req.list ? static_cast<JsListObj*>(seen.req.list)->count : -1;
    return seen.answer;
  });
  JsObjHandle obj{Plain(kConfigured), nullptr, 0};
  // A part without configurations, and what is no part: nothing is asked.
  JsObjHandle bare{MakePart(), nullptr, 0};
  EXPECT_EQ(CdPartAtItemCfgSet(&bare, &obj), 0);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartAtItemCfgSet(&face, &obj), 0);
  EXPECT_EQ(seen.requests, 0);
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  struct Case {
    const char* what;
    int active;   // the part's active state
    int stateId;  // the id asked for
  };
  const Case cases[] = {{"the default configuration", -1, 0}, {"the configuration of state 1", f.state1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rec(f.part)->idxActiveState = c.active;
    // The handler counts over all cases, so each one compares with the count before its own call.
    const int before = seen.requests;
    ASSERT_EQ(CdPartAtItemCfgSet(&p, &obj), 0);
    EXPECT_EQ(seen.requests, before + 1);
    EXPECT_EQ(seen.req.mode, 2);
    EXPECT_EQ(seen.req.stateId, c.stateId);
    for (int32_t w : seen.words) EXPECT_EQ(w, -1);
    EXPECT_EQ(seen.pair[0], 1);
    EXPECT_EQ(seen.pair[1], 0);
    EXPECT_EQ(seen.listCount, 0);
  }
  // The object's answer is the status.
  seen.answer = 1;
  EXPECT_EQ(CdPartAtItemCfgSet(&p, &obj), 1);
  // Takes the handler off the class again, so that the class no longer answers this method once
  // the test is over.
  OmMethodSet(kConfigured, kOmMethodCfgRequest, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(PartStateTest, ActiveConfigurationSetMovesTheActiveState) {
  const Full f = MakeFull();
  struct Step {
    const char* what;
    int cfg;
    int active;  // idxActiveState after
    bool touch;  // the part is marked changed
  };
  const Step steps[] = {
      {"the default configuration while -1: nothing", f.cfgDefault, -1, false},
      {"the second configuration", f.cfg1, f.state1, true},
      {"the same again: nothing", f.cfg1, f.state1, false},
      {"back to the default configuration", f.cfgDefault, -1, true},
  };
  for (const Step& s : steps) {
    // The steps run in sequence on one part, each starting from the active state the step before
    // left. The change count is read anew so that only this step's mark is counted.
    const int mods = Mods(f.part);
    EXPECT_EQ(CdPartActiveCfgSet_Bin(f.part, s.cfg, bin), 0) << s.what;
    // The default configuration is stored as -1 and not as the index of the default state. Code
    // that reads the field has to turn -1 into the default state itself.
    EXPECT_EQ(Rec(f.part)->idxActiveState, s.active) << s.what;
    EXPECT_EQ(Mods(f.part), mods + (s.touch ? 1 : 0)) << s.what;
  }
  // A configuration bound to the part itself counts as the default.
  Rec(f.part)->idxActiveState = f.state1;
  // With the configuration bound to the part, its state would be the part's own index. That must
  // not be stored as an active state, so the field goes to -1.
  CfgRec(f.cfg1)->partState = f.part;
  EXPECT_EQ(CdPartActiveCfgSet_Bin(f.part, f.cfg1, bin), 0);
  EXPECT_EQ(Rec(f.part)->idxActiveState, -1);
}

TEST_F(PartStateTest, ActiveConfigurationSetRefusesBeforeAnyChange) {
  const Full f = MakeFull();
  const int mods = Mods(f.part);
  EXPECT_EQ(CdPartActiveCfgSet_Bin(f.cfg1, f.cfg1, bin), 1);
  EXPECT_EQ(CdPartActiveCfgSet_Bin(f.part, Plain(kCdClsFace), bin), 1);
  EXPECT_EQ(Rec(f.part)->idxActiveState, -1);
  // Neither the class of the part nor that of the configuration may be checked after the part is
  // marked, or a refused call would count as a change.
  EXPECT_EQ(Mods(f.part), mods);
}

// ---- the default state ------------------------------------------------------

TEST_F(PartStateTest, DefaultStateTakesThePartsGeometryOnce) {
  const int part = MakePart();
  const BoxBrep box = MakeBoxBrep(part);
  JsCdPart* r = Rec(part);
  // The part starts with geometry, history and attributes of its own, with no state yet. Preparing
  // it has to move these to the new state, not copy them, or two records would hold the same
  // objects.
  r->idxBrep = box.brep;
  r->idxHistObjs = Plain(kCdClsGroup);
  r->idxCalcAttr = Plain(kCalcClass);
  r->box[0] = 0.0;
  r->box[1] = 1.0;
  const int cfg = AddCfg(part, true);
  JsObjHandle p{part, nullptr, 0};
  // The part's tree of assembly-owned attributes moves to the new state.
  ASSERT_TRUE(AsmCtxPlantTree(bin, part));
  ASSERT_EQ(CdPartDefCfgStatePrep(&p), 0);
  // The second call has to find the state already made. A repeat that added another would show in
  // the id, which stays at 1, and in the list of a single state.
  ASSERT_EQ(CdPartDefCfgStatePrep(&p), 0);
  // The record is fetched again after the calls, so the checks do not use the address taken before
  // the state was made.
  r = Rec(part);
  EXPECT_EQ(r->nextStateId, 1);
  // The new state took id 0 and is reachable in two ways, as the default state and as a member of
  // the states group; both have to agree.
  const int state = r->idxDefaultState;
  EXPECT_EQ(Members(r->idxStates), std::vector<int>{state});
  const JsCdPart* s = Rec(state);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->stateId, 0);
  EXPECT_EQ(s->idxOwnerPart, part);
  EXPECT_EQ(s->idxCfg, cfg);
  EXPECT_EQ(s->idxBrep, box.brep);
  EXPECT_EQ(s->box[0], 0.0);
  EXPECT_EQ(s->box[1], 1.0);
  EXPECT_EQ(CfgRec(cfg)->partState, state);
  for (int32_t v : {r->idxBrep, r->idxHistObjs, r->idxHistDims, r->idxHistFtrs, r->idxAssy2, r->idxAssyOwnAt,
                    r->idxHoles, r->idxExplicitBrep, r->idx2336, r->idxVisu, r->idxKernelPmi, r->idxCalcAttr})
    EXPECT_EQ(v, -1);
  // The values 0 and 1 went to the state, and the part is left with an inverted pair, the lower
  // bound at 1e20 and the upper at -1e20, which encloses nothing.
  EXPECT_EQ(r->box[0], 1e20);
  EXPECT_EQ(r->box[1], -1e20);
  EXPECT_FALSE(AsmCtxHasTree(bin, part));
  EXPECT_TRUE(AsmCtxHasTree(bin, state));
}

TEST_F(PartStateTest, DefaultStatePreparationEdgeCases) {
  // Without a default configuration the ids start, no state is made.
  const int part = MakePart();
  // Ids have started when nextStateId is 1, even with no state made: 0 went unused and stays set
  // aside for the default state.
  JsObjHandle p{part, nullptr, 0};
  EXPECT_EQ(CdPartDefCfgStatePrep(&p), 0);
  EXPECT_EQ(Rec(part)->nextStateId, 1);
  EXPECT_EQ(Rec(part)->idxDefaultState, -1);
  EXPECT_EQ(Rec(part)->idxStates, -1);
  // A default state without ids is refused, nothing changed.
  const int odd = MakePart();
  // A default state while nextStateId is still 0 contradicts itself, as making that state starts
  // the ids.
  Rec(odd)->idxDefaultState = MakePart();
  JsObjHandle o{odd, nullptr, 0};
  const int mods = Mods(odd);
  EXPECT_EQ(CdPartDefCfgStatePrep(&o), 1);
  EXPECT_EQ(Rec(odd)->nextStateId, 0);
  EXPECT_EQ(Mods(odd), mods);
  // A state handle prepares its owner.
  const Full f = MakeFull();
  // The owner was prepared by MakeFull already, so going through a state handle must not add a
  // third state to its group.
  JsObjHandle s{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartDefCfgStatePrep(&s), 0);
  EXPECT_EQ(Members(Rec(f.part)->idxStates), (std::vector<int>{f.state0, f.state1}));
}

TEST_F(PartStateTest, DefaultStateAllocationFailuresLeaveThePartAsItWas) {
  // Without undo and with it (each mark then keeps a before-image).
  for (int undo : {0, 1}) {
    doc->undoOn = undo;
    if (undo) {
      ASSERT_EQ(OmXnStart(0), 0);
    }
    int n = 1;
    for (; n < 500; ++n) {
      // Each try gets a part of its own. The failure is set only after the part is built, so n
      // counts just the allocations of the preparation.
      const int part = MakePart();
      const BoxBrep box = MakeBoxBrep(part);
      Rec(part)->idxBrep = box.brep;
      const int cfg = AddCfg(part, true);
      JsObjHandle p{part, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = CdPartDefCfgStatePrep(&p);
      JkMemTestFailAt(0);
      // A success means the call made fewer than n allocations, so every earlier failure point has
      // been tried.
      if (st == 0) break;
      ASSERT_EQ(st, 1) << n;
      const JsCdPart* r = Rec(part);
      EXPECT_EQ(r->nextStateId, 0) << n;
      EXPECT_EQ(r->idxDefaultState, -1) << n;
      // The geometry must still be on the part: a try that fails after moving it has to bring it
      // back.
      EXPECT_EQ(r->idxBrep, box.brep) << n;
      EXPECT_EQ(Members(r->idxStates), std::vector<int>{}) << n;
      EXPECT_EQ(CfgRec(cfg)->partState, -1) << n;  // a binding that failed, or none made
    }
    // The lower bound shows that at least one failure was really met, the upper one that the loop
    // ended by a success and not by running out of tries.
    EXPECT_GT(n, 1) << undo;
    EXPECT_LT(n, 500) << undo;
  }
}

// ---- new states ---------------------------------------------------------------

TEST_F(PartStateTest, NewStateGetsTheNextIdAndAnEmptyBrep) {
  const Full f = MakeFull();
  const JsCdPart* s1 = Rec(f.state1);
  EXPECT_EQ(s1->stateId, 1);
  EXPECT_EQ(s1->idxOwnerPart, f.part);
  // The geometry built on the part belongs to state 0. State 1 gets a brep of its own, so a change
  // in one does not show in the other.
  EXPECT_EQ(Rec(f.state0)->idxBrep, f.box.brep);
  ASSERT_GE(s1->idxBrep, 1);
  EXPECT_NE(s1->idxBrep, f.box.brep);
  EXPECT_EQ(Head(s1->idxBrep)->classId, kCdClsBrep);
  const auto* b = static_cast<const JsCdBrep*>(Head(s1->idxBrep)->record);
  // The brep's parent is the part and not the state that holds its index.
  EXPECT_EQ(b->parent, f.part);
  EXPECT_EQ(b->shapeGrp, -1);
  EXPECT_EQ(b->shellGrp, -1);
  EXPECT_EQ(Rec(f.part)->nextStateId, 2);
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle s2{-1, nullptr, 0};
  ASSERT_EQ(CdPartMakePartState(&p, &s2), 0);
  EXPECT_EQ(Rec(s2.idx)->stateId, 2);
  // Making a state does not tie it to a configuration; that link stays -1 until something else
  // sets it.
  EXPECT_EQ(Rec(s2.idx)->idxCfg, -1);
  EXPECT_EQ(Rec(f.part)->nextStateId, 3);
  EXPECT_EQ(Members(Rec(f.part)->idxStates), (std::vector<int>{f.state0, f.state1, s2.idx}));
}

TEST_F(PartStateTest, NewStateOfAStateIsRefused) {
  const Full f = MakeFull();
  JsObjHandle s{f.state1, nullptr, 0};
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(CdPartMakePartState(&s, &out), 1);
  EXPECT_EQ(out.idx, -1);
  // A refused call must not use up an id: the next state made will still get 2.
  EXPECT_EQ(Rec(f.part)->nextStateId, 2);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartMakePartState(&face, &out), 1);
  EXPECT_EQ(out.idx, -1);
}

TEST_F(PartStateTest, NewStateAllocationFailuresTakeTheStateAway) {
  // Without undo and with it (each mark then keeps a before-image).
  for (int undo : {0, 1}) {
    doc->undoOn = undo;
    if (undo) {
      ASSERT_EQ(OmXnStart(0), 0);
    }
    // One part serves all the tries, so whatever a failed one left behind would add up and show in
    // the next comparison.
    const Full f = MakeFull();
    const std::vector<int> states = Members(Rec(f.part)->idxStates);
    // Counting by class finds a state or brep that was made and not deleted, even when no list or
    // index refers to it any more.
    const int parts = CountClass(kCdClsPart), breps = CountClass(kCdClsBrep);
    int n = 1;
    JsObjHandle out{-1, nullptr, 0};
    for (; n < 500; ++n) {
      JsObjHandle p{f.part, nullptr, 0};
      out = JsObjHandle{5, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = CdPartMakePartState(&p, &out);
      JkMemTestFailAt(0);
      if (st == 0) break;
      ASSERT_EQ(st, 1) << n;
      EXPECT_EQ(out.idx, -1) << n;
      EXPECT_EQ(Rec(f.part)->nextStateId, 2) << n;
      EXPECT_EQ(Members(Rec(f.part)->idxStates), states) << n;
      EXPECT_EQ(CountClass(kCdClsPart), parts) << n;
      EXPECT_EQ(CountClass(kCdClsBrep), breps) << n;
    }
    EXPECT_GT(n, 1) << undo;
    EXPECT_LT(n, 500) << undo;
    // The state made in the end has id 2 although many tries failed before it, so none of them
    // used up an id.
    EXPECT_EQ(Rec(out.idx)->stateId, 2);
  }
}

TEST_F(PartStateTest, NewStateCopiesAnExplicitBrepOfTheActiveState) {
  const Full f = MakeFull();
  const int explicitBrep = Plain(kExplicitClass);
  // The part names no active state, so state 0 is the active one and its explicit brep is the one
  // a new state takes over.
  Rec(f.state0)->idxExplicitBrep = explicitBrep;
  JsObjHandle p{f.part, nullptr, 0};
  // The backups are restored in the target part: without a part target the
  // restore fails, and the new state is taken away again.
  const std::vector<int> states = Members(Rec(f.part)->idxStates);
  JsObjHandle s2{5, nullptr, 0};
  JgTargObj = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPartMakePartState(&p, &s2), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  EXPECT_EQ(s2.idx, -1);
  EXPECT_EQ(Rec(f.part)->nextStateId, 2);
  EXPECT_EQ(Members(Rec(f.part)->idxStates), states);
  // The failed attempt must leave the source state's explicit brep in place, since the second
  // attempt below starts from it.
  EXPECT_EQ(Rec(f.state0)->idxExplicitBrep, explicitBrep);
  // With the part as the target the restore takes the state's backup group
  // (its explicit brep, holding no backups) away.
  JsTargObj targ = TestTarg("", f.part, kCdClsPart);
  // The global holds the address of a local here, so it is set back to null before the test can
  // return normally.
  JgTargObj = &targ;
  JsObjBin* backupBin = doc->bins[kCdBackupBinSlot];
  // The backup slot points at the test's own file during the call. The previous entry is kept and
  // put back afterwards, or later users of the slot would find the wrong file.
  doc->bins[kCdBackupBinSlot] = bin;
  JsObjHandle s{-1, nullptr, 0};
  ASSERT_EQ(CdPartMakePartState(&p, &s), 0);
  JgTargObj = nullptr;
  doc->bins[kCdBackupBinSlot] = backupBin;
  const JsCdPart* r = Rec(s.idx);
  EXPECT_EQ(Rec(f.state0)->idxExplicitBrep, -1);
  ASSERT_GE(r->idxBrep, 1);
  EXPECT_NE(r->idxBrep, f.box.brep);
  EXPECT_EQ(Head(r->idxBrep)->classId, kCdClsBrep);
  ASSERT_GE(r->idxExplicitBrep, 1);
  // The new state gets an object of the same class at another index, not the index of the
  // original.
  EXPECT_NE(r->idxExplicitBrep, explicitBrep);
  EXPECT_EQ(Head(r->idxExplicitBrep)->classId, kExplicitClass);
  EXPECT_EQ(Rec(f.part)->nextStateId, 3);
}

// ---- calculated attributes ------------------------------------------------------

TEST_F(PartStateTest, CalculatedAttributesAreMadeOnABareState) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  int idx = 0;
  // A state without the object is no error: the status is 0 and the index -1, so both have to be
  // looked at.
  EXPECT_EQ(CdPartGetCalcAttrIdx(&p, &idx), 0);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdPartIsCAValid(&p), 0);
  uint8_t data[kCdCalcAttrBytes];
  for (int k = 0; k < kCdCalcAttrBytes; ++k) data[k] = static_cast<uint8_t>(k);
  const int mods = Mods(f.state0);
  // Calculated 1, user 0.
  ASSERT_EQ(CdPartCalcAttrSet(&p, data, 1, 0, 0), 0);
  // The state is marked changed once, for its new index to the object.
  EXPECT_EQ(Mods(f.state0), mods + 1);
  EXPECT_EQ(CdPartGetCalcAttrIdx(&p, &idx), 0);
  EXPECT_EQ(idx, Rec(f.state0)->idxCalcAttr);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(Head(idx)->classId, kCalcClass);
  // The object is owned by the part although it is the state that holds its index.
  EXPECT_EQ(static_cast<JsCdCalcAttr*>(Head(idx)->record)->owner, f.part);
  EXPECT_EQ(CdPartIsCAValid(&p), 1);
  uint8_t back[kCdCalcAttrBytes];
  // The outputs start at values other than the expected 1, 0 and 0, so each has to be written by
  // the call.
  int w1 = 0, w2 = 5;
  uint8_t flag = 9;
  EXPECT_EQ(CdPartCalcAttrGet(&p, back, &w1, &w2, &flag, 0), 0);
  EXPECT_EQ(std::memcmp(back, data, sizeof(data)), 0);
  EXPECT_EQ(w1, 1);
  EXPECT_EQ(w2, 0);
  EXPECT_EQ(flag, 0);
  // A second write goes into the same object; with both flags 0 the data
  // no longer counts as calculated.
  back[0] = 200;
  EXPECT_EQ(CdPartCalcAttrSet(&p, back, 0, 0, 0), 0);
  EXPECT_EQ(Rec(f.state0)->idxCalcAttr, idx);
  EXPECT_EQ(static_cast<JsCdCalcAttr*>(Head(idx)->record)->data.value[0],
            reinterpret_cast<JsCdCalcData*>(back)->value[0]);
  EXPECT_EQ(CdPartIsCAValid(&p), 0);
  // The object still exists, but with both flags 0 its data is not handed out: reading fails just
  // as it does without an object.
  EXPECT_EQ(CdPartCalcAttrGet(&p, back, &w1, &w2, &flag, 0), 1);
  // State 1 keeps none.
  JsObjHandle s1{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartGetCalcAttrIdx(&s1, &idx), 0);
  EXPECT_EQ(idx, -1);
}

TEST_F(PartStateTest, CalculatedAttributesReadClearsTheOutputsFirst) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  uint8_t data[kCdCalcAttrBytes];
  // A pattern of nonzero bytes shows whether the whole block is cleared. The read fails here, as
  // the state has no object, and still must not leave old data with the caller.
  std::memset(data, 0xAB, sizeof(data));
  int w1 = 5, w2 = 6;
  uint8_t flag = 7;
  EXPECT_EQ(CdPartCalcAttrGet(&p, data, &w1, &w2, &flag, 0), 1);
  for (uint8_t b : data) ASSERT_EQ(b, 0);
  EXPECT_EQ(w1, 0);
  EXPECT_EQ(w2, 0);
  EXPECT_EQ(flag, 0);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  // The class check runs on a copy of the handle, so the calls below get face as it was built. Its
  // status is what both must return unchanged, not a fixed 1.
  JsObjHandle probe = face;
  const int classCheck = OmBinObjClassErr(bin, &probe, kCdClsPart);
  ASSERT_NE(classCheck, 0);
  EXPECT_EQ(CdPartCalcAttrGet(&face, data, &w1, &w2, &flag, 0), classCheck);
  EXPECT_EQ(CdPartCalcAttrSet(&face, data, 0, 0, 0), classCheck);
}

TEST_F(PartStateTest, CalculatedAttributesWriteFailureKeepsTheExistingObject) {
  // A write into the state's object that runs out of memory (undo images)
  // leaves the object and the state's index as they were.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  ASSERT_EQ(CdPartCalcAttrSet(&p, nullptr, 1, 0, 0), 0);
  const int made = Rec(f.state0)->idxCalcAttr;
  ASSERT_GE(made, 1);
  // A new transaction starts after the object is made, so the write that follows has to keep
  // images of it and can run out of memory doing so.
  ASSERT_EQ(OmXnStart(0), 0);
  int n = 1;
  for (; n < 50; ++n) {
    JkMemTestFailAt(n);
    const int st = CdPartCalcAttrSet(&p, nullptr, 1, 1, 0);
    JkMemTestFailAt(0);
    // Checked before the loop can end, so the write that succeeds is held to the same rule: it
    // reuses the object and makes no second one.
    EXPECT_EQ(Rec(f.state0)->idxCalcAttr, made) << n;
    EXPECT_EQ(CountClass(kCalcClass), 1) << n;
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
  }
  EXPECT_LT(n, 50);
}

TEST_F(PartStateTest, CalculatedAttributesAllocationFailuresLeaveNoObject) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int n = 1;
  for (; n < 200; ++n) {
    // A new part for every try keeps its state free of the object. The class count of 0 covers the
    // whole file, so a leftover from any earlier try would show too.
    const Full f = MakeFull();
    JsObjHandle p{f.part, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdPartCalcAttrSet(&p, nullptr, 0, 0, 0);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(Rec(f.state0)->idxCalcAttr, -1) << n;
    EXPECT_EQ(CountClass(kCalcClass), 0) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 200);
}

TEST_F(PartStateTest, UserCalculatedValuesGoToTheStatesObject) {
  const Full f = MakeFull();
  doc->bins[4] = bin;
  JsObjHandle p{f.part, nullptr, 0};
  const double a = 1.5, b = 2.5, c = 3.5;
  // No object: nothing to write.
  EXPECT_EQ(CdPartUsrCalcAttrSet(&p, &a, &b, &c), 0);
  ASSERT_EQ(CdPartCalcAttrSet(&p, nullptr, 1, 0, 0), 0);
  const int slot = doc->activeSlot;
  EXPECT_EQ(CdPartUsrCalcAttrSet(&p, &a, &b, &c), 0);
  const JsCdCalcAttr* r = static_cast<JsCdCalcAttr*>(Head(Rec(f.state0)->idxCalcAttr)->record);
  // The values do not go in argument order: the first lands in value[8], the second in value[6]
  // and the third in value[7]. With doubles of 8 bytes, index 8 is at 8 * 8 = 64.
  EXPECT_EQ(r->data.value[8], 1.5);  // block offset 64
  EXPECT_EQ(r->data.value[6], 2.5);  // 48
  EXPECT_EQ(r->data.value[7], 3.5);  // 56
  // 7 is 1 + 2 + 4, three bits set for the three values given.
  EXPECT_EQ(r->data.userBits, 7);
  // The write must leave both the active slot and the active file as the caller had them.
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, bin);
  doc->bins[4] = nullptr;
}

}  // namespace
