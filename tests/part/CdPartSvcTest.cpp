// The part's small services and the callbacks its traversals hand round:
// replay source, touch, history membership, explicit data, entity
// attachment, layer synchronisation and the hole, name and component tests.
#include <gtest/gtest.h>

#include <vector>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "FtrClassScope.h"
#include "PartStateFixture.h"
#include "feature/CdFtr.h"
#include "part/CdPent.h"
#include "part/CdTtMerge.h"
#include "part/CdTtClear.h"
#include "part/CdPartMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "table/TopTable.h"
#include "common/DbTtShared.h"
#include "access/CdAccessState.h"
#include "block/CdBlank.h"
#include "display/CdDispState.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "settings/DbTravSwitches.h"

namespace {

using namespace part_state_test;

constexpr int kVarTestClass = 501;  // a test object answering variables 41, 57, 180 and 7
// File-level because the parent handler in the animation test is a lambda without captures and has
// nowhere else to read from; each case there sets it just before the call.
int gAnimParent = -1;               // the parent the animation double answers

// Method 27 of the variable double: the record's words 0 to 3 answer
// variables 180, 41, 57 and 7.
int VarDouble(JsObjHandle* h, JsObjMsg* msg) {
  // The message carries two addresses as integers: arg1 points at the variable code, arg2 at the
  // place for the answer. The code arrives negated, so -57 becomes 57 and picks slot 2.
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  int slot = -1;
  switch (-*code) {
    case 180: slot = 0; break;
    case 41: slot = 1; break;
    case 57: slot = 2; break;
    case 7: slot = 3; break;
    // An unknown variable still returns 0. The caller can tell it from an answered one only by the
    // code being zeroed, and the output is left untouched.
    default: *code = 0; return 0;
  }
  std::memcpy(reinterpret_cast<void*>(msg->arg2), &w[slot], 4);
  return 0;
}

// Method 32 of the name double: the record's first 16 bytes are its name.
int NameDouble(JsObjHandle* h, JsObjMsg* msg) {
  // A request without an output name is accepted and answered with 0 as well.
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(out, static_cast<const char*>(h->obj->record));
  return 0;
}

class PartSvcTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    // Components and part extras get the variable double too, so objects that VarObj makes in
    // those classes answer straight from their record words.
    for (int cls : {kVarTestClass, kCdClsComp, kCdClsPartExtra}) OmMethodSet(cls, kOmMethodVar, VarDouble);
    OmMethodSet(kVarTestClass, kOmMethodName, NameDouble);
  }
  // A test object of class cls whose words answer variables 180, 41, 57, 7.
  int VarObj(int cls, int v180, int v41, int v57 = 0, int v7 = 0) { return Plain(cls, {v180, v41, v57, v7}); }
  // The record is four words, 16 bytes, zeroed first. The copy takes the terminator along, so a
  // name may have at most 15 characters; a longer one would write past the vector. "Alpha" uses 6
  // bytes.
  int Named(const char* name) {
    std::vector<int32_t> w(4, 0);
    std::memcpy(w.data(), name, std::strlen(name) + 1);
    return Plain(kVarTestClass, w);
  }
  // Calls a traversal callback directly for one object, without running a traversal, so a test
  // sees the callback's own return value. Nothing here fills in h->obj, so callers run OmUpdHandle
  // on the handle first.
  static int Msg11(JsObjHandle* h, JfOmTravCb cb, void* data, uint8_t flag = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(data);
    m.flag = flag;
    return cb(h, &m);
  }
};

// Flag 0 answers the history index and flag 1 the references index. The two fields hold different
// numbers, 8 and 7, so the answer shows which one was read.
TEST_F(PartSvcTest, ReplaySourceFollowsTheFlag) {
  const int part = MakePart();
  Rec(part)->idxRefs = 7;
  Rec(part)->idxHist = 8;
  JsObjHandle p{part, nullptr, 0};
  const struct {
    uint8_t flag;
    int source;
  } cases[] = {{0, 8}, {1, 7}};
  for (const auto& c : cases) {
    Rec(part)->replaySrcRefs = c.flag;
    int out = 0;
    EXPECT_EQ(CdPartReplaySource(&p, &out), 0);
    EXPECT_EQ(out, c.source) << int(c.flag);
  }
  const int mods = Mods(part);
  EXPECT_EQ(CdPartReplaySetIdx(&p, 12), 0);
  EXPECT_EQ(Rec(part)->idxReplay, 12);
  // Storing the replay index must also count as one modification of the part.
  EXPECT_EQ(Mods(part), mods + 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  int out = 0;
  EXPECT_EQ(CdPartReplaySource(&face, &out), 1);
  // The output started at 0, so -1 shows that the refusal writes it as well as returning 1.
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdPartReplaySetIdx(&face, 3), 1);
}

TEST_F(PartSvcTest, TouchMasksTheNetworkLinkForTheCall) {
  const int part = MakePart();
  Rec(part)->idxNetLink = 33;
  JsObjHandle p{part, nullptr, 0};
  const int mods = Mods(part);
  EXPECT_EQ(CdDocPartTouch(doc, bin, 1, &p), 0);
  EXPECT_EQ(Mods(part), mods + 1);
  // Whatever happens to the link during the touch, it must read 33 again once the call returns.
  EXPECT_EQ(Rec(part)->idxNetLink, 33);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  JkErrTestClear();
  // The third argument decides whether a refusal is logged. A face is refused with 1 either way,
  // but the error count rises only when the argument is 1.
  EXPECT_EQ(CdDocPartTouch(doc, bin, 0, &face), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdDocPartTouch(doc, bin, 1, &face), 1);
  EXPECT_GT(JkErrTestCount(), 0);
}

// Membership is decided by climbing from the object through its owners, so an object nested in a
// group of the history counts, and so does a member of the replay group.
TEST_F(PartSvcTest, HistoryMembershipFollowsParentGroups) {
  const int part = MakePart();
  const int f1 = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxHist, f1);
  // A nested group: a group object in the history holding a feature.
  const int grp = Plain(kCdClsGroup, {-1});
  AddTo(part, &JsCdPart::idxHist, grp);
  const int inner = Plain(kCdClsFeature);
  {
    JsObjHandle g{grp, nullptr, 0}, m{inner, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&g), 0);
    // The last argument is the group's first record word, which starts at -1 for an empty group.
    // It can be reached only after OmUpdHandle has filled g.obj.
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &g, &m, static_cast<int32_t*>(g.obj->record)), 0);
    ASSERT_EQ(OmUpdHandle(&g), 0);
    ASSERT_EQ(OmUpdHandle(&m), 0);
    // The owner is set by hand because the climb starts at the member and needs this link to reach
    // the group.
    m.obj->owner = grp;
  }
  const int r1 = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxReplay, r1);
  const int elsewhere = Plain(kCdClsFeature);
  AddTo(part, &JsCdPart::idxGeom, elsewhere);
  const int loose = Plain(kCdClsFeature);
  JsObjHandle p{part, nullptr, 0};
  const struct {
    const char* what;
    int idx;
    int in;
  } cases[] = {
      {"the history's first member", Rec(part)->idxHist, 1},
      {"a member of the history", grp, 1},
      {"a member of a group in the history", inner, 1},
      {"a member of the replay group", r1, 1},
      {"a member of another group", elsewhere, 0},
      {"an object in no group", loose, 0},
      {"no object", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CdPartHistObjExist(&p, c.idx), c.in) << c.what;
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  // f1 is in the part's history, yet asking through a face answers a plain 0.
  EXPECT_EQ(CdPartHistObjExist(&face, f1), 0);
}

TEST_F(PartSvcTest, HistoryMembershipEndsAParentCycle) {
  const int part = MakePart();
  // With a member in the history, the zeros below cannot come from an empty one.
  AddTo(part, &JsCdPart::idxHist, Plain(kCdClsFeature));
  // Two group objects owning each other, and an object owned by the first.
  const int g1 = Plain(kCdClsGroup), g2 = Plain(kCdClsGroup), x = Plain(kCdClsFeature);
  Head(g1)->owner = g2;
  Head(g2)->owner = g1;
  Head(x)->owner = g1;
  // An object whose chain comes back to itself.
  const int y = Plain(kCdClsGroup);
  Head(y)->owner = g2;
  // Both queries run after this line, so it reroutes the first pair too. From x the chain is g1,
  // g2, y, g2 and so on, never meeting x or g1 again; from y it is g2 and back to y. Comparing
  // only with the starting object would end the second chain but not the first.
  Head(g2)->owner = y;
  JsObjHandle p{part, nullptr, 0};
  EXPECT_EQ(CdPartHistObjExist(&p, x), 0);
  EXPECT_EQ(CdPartHistObjExist(&p, y), 0);
  // A parent that is no group ends the chain.
  const int z = Plain(kCdClsFeature);
  Head(z)->owner = Plain(kCdClsFace);
  EXPECT_EQ(CdPartHistObjExist(&p, z), 0);
}

TEST_F(PartSvcTest, ExplicitBrepFromTheStateOrTheBrepsEntry) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartHasExplicitBrep(&p), 0);
  Head(f.box.brep)->carried[0] = static_cast<int32_t>(kCdBrepEntryExplicit);
  EXPECT_EQ(CdPartHasExplicitBrep(&p), 1);
  // Cleared so that the next answer of 1 can come only from the index in the state.
  Head(f.box.brep)->carried[0] = 0;
  Rec(f.state0)->idxExplicitBrep = Plain(kCdClsBrep);
  EXPECT_EQ(CdPartHasExplicitBrep(&p), 1);
  // A state may be asked directly as well. This one has neither mark, and below it answers 0 even
  // without a brep.
  JsObjHandle s1{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartHasExplicitBrep(&s1), 0);
  Rec(f.state1)->idxBrep = -1;
  EXPECT_EQ(CdPartHasExplicitBrep(&s1), 0);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartHasExplicitBrep(&face), 0);
}

TEST_F(PartSvcTest, ExplicitDataFeatureIsABackupOfKindTwo) {
  const int part = MakePart();
  JsObjHandle p{part, nullptr, 0};
  // Starts at 5 so that the -1 below proves the output is reset when nothing is found.
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(CdPartHasExplicitDataFtr(&p, &out), 0);
  EXPECT_EQ(out.idx, -1);
  JsObjHandle pent{-1, nullptr, 0};
  ASSERT_EQ(CdPentCreate("start", -1, -1, 0, 0, &pent), 0);
  const int first = pent.idx;
  AddTo(part, &JsCdPart::idxHist, first);
  const struct {
    int kind;
    int answer;
    int out;
  } cases[] = {{0, 0, -1}, {1, 0, -1}, {2, 1, first}};
  for (const auto& c : cases) {
    static_cast<JsCdPentRec*>(Head(first)->record)->backupKind = static_cast<uint8_t>(c.kind);
    EXPECT_EQ(CdPartHasExplicitDataFtr(&p, &out), c.answer) << c.kind;
    EXPECT_EQ(out.idx, c.out) << c.kind;
  }
  // The output handle is optional; the answer is the same without it.
  EXPECT_EQ(CdPartHasExplicitDataFtr(&p, nullptr), 1);
}

TEST_F(PartSvcTest, AttachEntityKeepsTheBrepAStateHolds) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdPartAttachEnt(&p, 0, &edge), 0);
  // The entity joins the brep the state already has: the index is unchanged and the edge group
  // grows by one at its end.
  EXPECT_EQ(Rec(f.state0)->idxBrep, f.box.brep);
  EXPECT_TRUE(Alive(f.box.brep));
  const std::vector<int> edges = Members(static_cast<JsCdBrep*>(Head(f.box.brep)->record)->edgeGrp);
  EXPECT_EQ(edges.back(), edge.idx);
  EXPECT_EQ(edges.size(), f.box.edges.size() + 1);
  // A state without a brep gets one made for the part.
  Rec(f.state1)->idxBrep = -1;
  JsObjHandle s1{f.state1, nullptr, 0};
  JsObjHandle v{Plain(kCdClsVertex), nullptr, 0};
  EXPECT_EQ(CdPartAttachEnt(&s1, -1, &v), 0);
  const int made = Rec(f.state1)->idxBrep;
  ASSERT_GE(made, 1);
  // The new brep's parent is the part, although the call was made through the state.
  EXPECT_EQ(static_cast<JsCdBrep*>(Head(made)->record)->parent, f.part);
  EXPECT_EQ(Members(static_cast<JsCdBrep*>(Head(made)->record)->vertexGrp), std::vector<int>{v.idx});
  // A brep given by index.
  JsObjHandle v2{Plain(kCdClsVertex), nullptr, 0};
  // State 1 now holds the brep made above, but the index given takes precedence and the vertex
  // lands in the box's brep.
  EXPECT_EQ(CdPartAttachEnt(&s1, f.box.brep, &v2), 0);
  EXPECT_EQ(Members(static_cast<JsCdBrep*>(Head(f.box.brep)->record)->vertexGrp).back(), v2.idx);
  // A face is refused by the brep.
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartAttachEnt(&p, 0, &face), 1);
  EXPECT_EQ(Rec(f.state0)->idxBrep, f.box.brep);
  // Refused into a brep made for it: the brep goes again.
  Rec(f.state1)->idxBrep = -1;
  // The box's, state 1's first and the one made above.
  const int breps = CountClass(kCdClsBrep);
  EXPECT_EQ(breps, 3);
  EXPECT_EQ(CdPartAttachEnt(&s1, 0, &face), 1);
  EXPECT_EQ(Rec(f.state1)->idxBrep, -1);
  // The index alone would read -1 even if the new brep had been left behind; the equal count shows
  // it was deleted.
  EXPECT_EQ(CountClass(kCdClsBrep), breps);
}

TEST_F(PartSvcTest, LayerSyncSetsAndRestoresTheSwitches) {
  const int part = MakePart();
  JsObjHandle p{part, nullptr, 0};
  // Static because a handler without captures can reach nothing else in this scope.
  static int sawSync = -1, sawLog = -1, shellTravs = 0;
  // Samples the switches in the middle of the call, the only moment when their temporary values
  // can be seen.
  OmMethodSet(kCdClsPart, kOmMethodShellTrav, [](JsObjHandle*, JsObjMsg*) {
    ++shellTravs;
    sawSync = JgCdLayerSync;
    sawLog = JgCdBlankLog;
    return 0;
  });
  // Starts at 1 so that both the drop to 0 during the call and the return to 1 afterwards are
  // visible.
  JgCdBlankLog = 1;
  // The blank request runs for real: without a target it is refused
  // (logged) before the application hears of it, and the layer sync still
  // answers the shell traversal.
  static std::vector<int> app163;
  app163.clear();
  Halvern::Tarvo::Ap::Base::instance()->setFunction(
      163, +[](int v) { return app163.push_back(v), 0; });
  JgTargObj = nullptr;
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag);
    JkErrTestClear();
    EXPECT_EQ(CdPartSyncLayers(&p, flag), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
    EXPECT_EQ(sawSync, 1);
    EXPECT_EQ(sawLog, 0);
    EXPECT_EQ(JgCdLayerSync, 0);
    EXPECT_EQ(JgCdBlankLog, 1);
    EXPECT_TRUE(app163.empty());
  }
  // The sampled switches keep their values from the first pass, so this count is what proves the
  // second pass reached the handler too.
  EXPECT_EQ(shellTravs, 2);
  // Both hooks are taken out again so that tests running later do not call into this one.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(163, static_cast<ApBaseFunc>(nullptr));
  OmMethodSet(kCdClsPart, kOmMethodShellTrav, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(PartSvcTest, MergeAndDisplayDataAndAnimationVariables) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  // The part's merge is final: the shared table held for its brep goes, the
  // merge counter moves on.
  ASSERT_EQ(JkMemAlloc(sizeof(JsApplTopTable), &JgTt), 0);
  *JgTt = JsApplTopTable{};
  // The held table is identified by a brep index together with a document name, so both are set.
  JgTtIdx = f.box.brep;
  JkStrCpy(JgTtBin, JgOm->activeBin->name, sizeof JgTtBin);
  const int count = JgCdTtMergeCount;
  EXPECT_EQ(CdPartTtMerge(&p), 0);
  EXPECT_EQ(JgCdTtMergeCount, count + 1);
  EXPECT_EQ(JgTt, nullptr);
  EXPECT_EQ(JgTtIdx, -1);
  // Message 78 merges without the final flag: a held table stays; the part
  // is recorded and counted.
  ASSERT_EQ(JkMemAlloc(sizeof(JsApplTopTable), &JgTt), 0);
  *JgTt = JsApplTopTable{};
  JgTtIdx = f.box.brep;
  JkStrCpy(JgTtBin, JgOm->activeBin->name, sizeof JgTtBin);
  JsCdPartTtMergeTrav trav{};
  JsObjMsg m78;
  JsObjMsgInit(&m78, kOmMethodCompFilt);
  m78.arg1 = reinterpret_cast<uintptr_t>(&trav);
  EXPECT_EQ(CdPartTtMergeTrav(&p, &m78), 0);
  // Counted from the value read before the first merge: one for the final merge, one for this
  // message.
  EXPECT_EQ(JgCdTtMergeCount, count + 2);
  EXPECT_EQ(trav.count, 1);
  EXPECT_EQ(trav.brep, f.box.brep);
  EXPECT_STREQ(trav.docName, JgOm->activeBin->name);
  EXPECT_EQ(JgTtIdx, f.box.brep);
  EXPECT_EQ(CdTtClear(), 0);
  // Display data: the state's extra, variable 57 positive.
  EXPECT_EQ(CdPartHasDispData(&p), 0);
  // The third value is variable 57, so 3 means display data and 0 below means none.
  Rec(f.state0)->idxExtra = VarObj(kCdClsPartExtra, 0, 0, 3);
  EXPECT_EQ(CdPartHasDispData(&p), 1);
  Rec(f.state0)->idxExtra = VarObj(kCdClsPartExtra, 0, 0, 0);
  EXPECT_EQ(CdPartHasDispData(&p), 0);
}

TEST_F(PartSvcTest, AnimationAnswersForThePartItOverrides) {
  // The part answers variable 7 through its own handler here: a word
  // setting of the part double.
  const int part = MakePart();
  JsObjHandle p{part, nullptr, 0};
  OmMethodSet(kCdClsPart, kOmMethodVar, [](JsObjHandle*, JsObjMsg* m) {
    auto* code = reinterpret_cast<int32_t*>(m->arg1);
    // Only variable 7 is answered, with 70. Other codes are zeroed, which is how variable 8 ends
    // up as -1 below.
    if (*code != -7) {
      *code = 0;
      return 0;
    }
    const int32_t v = 70;
    std::memcpy(reinterpret_cast<void*>(m->arg2), &v, 4);
    return 0;
  });
  OmMethodSet(kVarTestClass, kOmMethodParent, [](JsObjHandle*, JsObjMsg* m) {
    reinterpret_cast<JsObjHandle*>(m->arg2)->idx = gAnimParent;
    return 0;
  });
  // The last word is variable 7, so 90 marks an answer from the animation and 70 one from the
  // part.
  const int anim = VarObj(kVarTestClass, 0, 0, 0, 90);
  JgActiveAnim = anim;
  const struct {
    const char* what;
    uint8_t override;
    int parent;
    int value;
  } cases[] = {
      {"no override: the part", 0, part, 70},
      {"override by an animation of the part", 1, part, 90},
      {"override by an animation of another part", 1, part + 1000, 70},
  };
  // The animation answers only if the part's override is set and the animation's parent is this
  // very part; the third case has the override but parent part + 1000, and gets 70.
  for (const auto& c : cases) {
    Rec(part)->animOverride = c.override;
    gAnimParent = c.parent;
    EXPECT_EQ(CdPartOrAnimVar(&p, 7), c.value) << c.what;
  }
  EXPECT_EQ(CdPartOrAnimVar(&p, 8), -1);
  // No running animation: the part answers.
  JgActiveAnim = -1;
  EXPECT_EQ(CdPartOrAnimVar(&p, 7), 70);
  // Runs the class setup again because the test put its own variable handler on the part class.
  CdPartClassSetup();
}

// A nonzero variable 180 rules a component out whatever the flag; variable 41 rules it out only
// when the message flag is set.
TEST_F(PartSvcTest, ComponentTest) {
  const struct {
    const char* what;
    int cls;
    int v180, v41;
    uint8_t flag;
    int answer;
  } cases[] = {
      {"a component", kCdClsComp, 0, 0, 0, 1},
      {"a sub-part component", kCdClsComp, 1, 0, 0, 0},
      {"variable 41 without the flag", kCdClsComp, 0, 1, 0, 1},
      {"variable 41 with the flag", kCdClsComp, 0, 1, 1, 0},
      {"the flag without variable 41", kCdClsComp, 0, 0, 1, 1},
      {"another class", kVarTestClass, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    JsObjHandle h{VarObj(c.cls, c.v180, c.v41), nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(Msg11(&h, CdPartHasComp, nullptr, c.flag), c.answer) << c.what;
  }
}

TEST_F(PartSvcTest, NameMatchStopsAtTheName) {
  JsObjHandle a{Named("Alpha"), nullptr, 0}, b{Named("Beta"), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&a), 0);
  ASSERT_EQ(OmUpdHandle(&b), 0);
  JsCdPartNameFind find{"Beta", -1};
  // No match returns 0, which lets a traversal go on, and leaves found at -1. The match stores the
  // index and asks for a stop.
  EXPECT_EQ(Msg11(&a, CdPartNameMatchCb, &find), 0);
  EXPECT_EQ(find.found, -1);
  EXPECT_EQ(Msg11(&b, CdPartNameMatchCb, &find), kOmTravStop);
  EXPECT_EQ(find.found, b.idx);
}

TEST_F(PartSvcTest, HoleOrThreadCallbackFindsHolesAndThreads) {
  const int threadedFace = Plain(kCdClsFace);
  {
    JsObjHandle f{threadedFace, nullptr, 0};
    JsObjHandle t{Plain(kCdClsThread), nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&f), 0);
    // The thread is tied to the face by inheritance, not by a group, so the callback has to look
    // beyond the face's own class to find it.
    ASSERT_EQ(OmDocObjInherit(doc, bin, &f, &t), 0);
  }
  const struct {
    const char* what;
    int idx;
    int answer;
  } cases[] = {
      {"a hole", Plain(kCdClsHole), kOmTravStop},     {"a class-53 object", Plain(kCdClsHoleCls53), kOmTravStop},
      {"a threaded face", threadedFace, kOmTravStop}, {"a plain face", Plain(kCdClsFace), 0},
      {"a plain feature", Plain(kCdClsFeature), 0},   {"an edge", Plain(kCdClsEdge), 0},
  };
  for (const auto& c : cases) {
    int flag = 0;
    JsObjHandle h{c.idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(Msg11(&h, CdPartHoleOrThreadCb, &flag), c.answer) << c.what;
    // The result also goes out through the data pointer: the flag becomes 1 exactly when the
    // callback asks for a stop.
    EXPECT_EQ(flag, c.answer ? 1 : 0) << c.what;
  }
}

TEST_F(PartSvcTest, ExplicitFeatureCallbackCollects) {
  FtrClassScope ftrClasses;
  const int f1 = TestFtr("F1", "FtExtrude"), f2 = TestFtr("F2", "FtExtrude", kCdFtrKindPlain, 1);
  ASSERT_GE(f1, 1);
  ASSERT_GE(f2, 1);
  const int other = Plain(kCdClsFace);
  JsOmList list{};
  JsObjHandle h1{f1, nullptr, 0}, h2{f2, nullptr, 0}, ho{other, nullptr, 0};
  for (JsObjHandle* h : {&h1, &h2, &ho}) ASSERT_EQ(OmUpdHandle(h), 0);
  // The callback returns 0 even for the feature it collects, so a traversal would run on and
  // gather them all. Only f2, created with the extra argument 1, enters the list.
  for (JsObjHandle* h : {&h1, &h2, &ho}) EXPECT_EQ(Msg11(h, CdPartExplicitFtrCb, &list), 0);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.array[0], f2);
  // The callback grew the array in the list, and freeing it is left to the caller.
  JkMemFree(reinterpret_cast<void**>(&list.array));
}

TEST_F(PartSvcTest, AssemblyVariableIsTheComponentGroupMode) {
  const int part = MakePart();
  JsObjHandle p{part, nullptr, 0};
  EXPECT_EQ(CdPartVarAssy(&p), 0);
  Rec(part)->compGrpMode = 1;
  EXPECT_EQ(CdPartVarAssy(&p), 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartVarAssy(&face), 0);
}

}  // namespace
