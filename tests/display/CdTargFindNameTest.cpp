// Finding a named object in the target's display, locating a name and the
// name rule's in-use test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdAsmCtx.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "display/CdNameLocate.h"
#include "display/CdTargFindName.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/CdPickFilt.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

// Both classes get their methods from SetUp and lose them again in TearDown, so nothing here
// depends on what a built-in class would answer.
constexpr int kSceneCls = 458;  // a target whose display lists its parts
constexpr int kPartCls = 459;   // a named object of the display

// Add hands this record over by address and size, and Rec casts the stored record straight back,
// so it has to stay plain data. A kid is an object index; -1 marks a free place.
struct SceneRec {
  char name[32] = {};
  int32_t kids[4] = {-1, -1, -1, -1};
  int32_t fail = 0;  // non-zero: the traversal answers this
};

// Reads through h->obj, so the handle must already be resolved. One built as {idx, nullptr, 0}
// would be a null dereference here.
SceneRec* Rec(JsObjHandle* h) { return static_cast<SceneRec*>(h->obj->record); }
int gComponentEntry = -1;                               // the pick filter's component entry during the last traversal
const JK::AssyCtx::JkAssemContext* gFindCtx = nullptr;  // the assembly context during the last traversal

// The name is written to the JsOmName whose address comes in arg2. Scene and parts share this
// method, so the scene answers to a name as well.
int Name32(JsObjHandle* h, JsObjMsg* m) {
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), static_cast<const char*>(Rec(h)->name));
}

// Offers the scene's parts the pick-by-name test; each pushes itself on the
// path, so a part is found on a path of two entries.
int Find40(JsObjHandle* h, JsObjMsg* m) {
  auto* rec = reinterpret_cast<JsPickRec*>(m->arg1);
  // Noted before the failure check, so a traversal that fails still leaves its context here.
  gFindCtx = JK::AssyCtx::JkAssemCtxManager().current();
  if (Rec(h)->fail != 0) return Rec(h)->fail;
  // Read while the traversal runs, because CdNameLocate changes this entry just for the search and
  // has put it back by the time a test could look.
  gComponentEntry = rec->classTables[2][88];
  for (int32_t kid : Rec(h)->kids) {
    // Free places hold -1, and index 0 is passed over too.
    if (kid < 1) continue;
    JsObjHandle k{kid, nullptr, 0};
    // A stop goes straight up, so the later parts are not asked. Any other answer is dropped and
    // the loop goes on: in a search for "Nut" among {bolt, nut}, the bolt's answer does not end it
    // and the nut is asked next.
    if (OmDocObjMsg(JgOm, JgOm->bins[kCdTargSlot], &k, m) == kOmTravStop) return kOmTravStop;
  }
  return 0;
}

class FindName : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    // The tests work in the global document, whose filters CdPickFiltInit(nullptr) sets up later
    // on.
    JgOm = JgOg;
    OmMethodSet(kSceneCls, 32, Name32);
    OmMethodSet(kSceneCls, 40, Find40);
    OmMethodSet(kPartCls, 32, Name32);
    // The parts run the real name test, while the scene's Find40 just passes the message down to
    // them.
    OmMethodSet(kPartCls, 40, CdObjPickNameChk);
    // The bin name has to equal the fileName that Scene writes into the target, since the target
    // refers to its bin by that name.
    ASSERT_EQ(OmBinSetTarget("findname", kCdTargSlot, 1), 0);
    bin = JgOm->bins[kCdTargSlot];
    // Drops whatever the set-up logged, so the error counts in the tests start from 0.
    JkErrTestClear();
  }
  void TearDown() override {
    // JgTargObj points at a member of this fixture, so it is cleared before the fixture goes away.
    JgTargObj = nullptr;
    for (int cls : {kSceneCls, kPartCls})
      for (int method : {32, 40}) OmMethodSet(cls, method, static_cast<JfOmMethodFn>(nullptr));
    OmBinClose(&bin);
    JkDbExit();
  }
  // Returns the new object's index, or -1 if the add failed. The check is an EXPECT because an
  // ASSERT cannot be used in a function that returns a value.
  int Add(int cls, const SceneRec& r) {
    SceneRec copy = r;
    JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, bin, &head, &idx), 0);
    return idx;
  }
  int Part(const char* name) {
    SceneRec r;
    // There is no length check: a name may have at most 31 characters plus its end.
    std::strcpy(r.name, name);
    return Add(kPartCls, r);
  }
  // The target: a scene holding the given parts.
  int Scene(std::vector<int> kids, int fail = 0) {
    SceneRec r;
    std::strcpy(r.name, "Scene");
    // Kids beyond the fourth are dropped without a message; places not filled stay -1.
    for (size_t i = 0; i < kids.size() && i < 4; ++i) r.kids[i] = kids[i];
    r.fail = fail;
    const int idx = Add(kSceneCls, r);
    targ = JsTargObj{};
    std::strcpy(targ.fileName, "findname");
    // The target says class 89 although its object is of class 458. The methods that run are those
    // set for 458.
    targ.cls = 89;
    targ.handle = {idx, nullptr, 0};
    JgTargObj = &targ;
    return idx;
  }
  JsObjBin* bin = nullptr;
  JsTargObj targ{};
};

// The scene is the first entry, given as -1 rather than by its index, and the part follows with
// its real index.
TEST_F(FindName, FindsTheObjectOfTheNameWithItsPath) {
  const int bolt = Part("Bolt");
  const int nut = Part("Nut");
  Scene({bolt, nut});
  JsPickPath path{};
  ASSERT_EQ(CdTargFindName("Nut", &path), 0);
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.ent[0], -1);
  EXPECT_EQ(path.ent[1], nut);
}

// The outer context holds a state for part 4, so a search that used it, or did not put it back,
// would show in the checks.
TEST_F(FindName, TheSearchRunsInAnEmptyContextOfItsOwn) {
  Scene({Part("Bolt")});
  JK::AssyCtx::JkAssemCtxFork outer;
  outer.setPartState(4, 2);
  // Cleared so that an address left by an earlier search cannot satisfy the check below.
  gFindCtx = nullptr;
  JsPickPath path{};
  ASSERT_EQ(CdTargFindName("Bolt", &path), 0);
  ASSERT_NE(gFindCtx, nullptr);
  // The address is compared but not followed, as the search's context may be gone once the call is
  // over.
  EXPECT_NE(gFindCtx, &outer);
  EXPECT_EQ(JK::AssyCtx::JkAssemCtxManager().current(), &outer);
  EXPECT_EQ(JK::AssyCtx::AssemPartState(4), 2);
}

TEST_F(FindName, ANameNotFoundStillSucceedsWithCountMinusOne) {
  Scene({Part("Bolt")});
  JsPickPath path{};
  ASSERT_EQ(CdTargFindName("bolt", &path), 0);  // byte for byte
  EXPECT_EQ(path.count, -1);
  JgTargObj = nullptr;
  // The 7 shows that the call itself writes -1, rather than leaving the -1 of the search before.
  // Having no target also counts as a success.
  path.count = 7;
  ASSERT_EQ(CdTargFindName("Bolt", &path), 0);
  EXPECT_EQ(path.count, -1);
}

// The limit lies between 255 and 256 bytes. The longer name fails with one logged error; the
// shorter one is accepted and, matching nothing, still returns 0.
TEST_F(FindName, ANameOf256BytesIsRefused) {
  Scene({Part("Bolt")});
  JsPickPath path{};
  const std::string longName(256, 'n');
  EXPECT_EQ(CdTargFindName(longName.c_str(), &path), 1);
  EXPECT_EQ(path.count, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameLong), 1);
  EXPECT_EQ(CdTargFindName(std::string(255, 'n').c_str(), &path), 0);
}

// The scene answers 3, but the caller gets 1: the traversal's own status is not passed on.
TEST_F(FindName, AFailingTraversalFails) {
  Scene({Part("Bolt")}, 3);
  JsPickPath path{};
  EXPECT_EQ(CdTargFindName("Bolt", &path), 1);
}

TEST_F(FindName, LocateGivesTheIndexAndLeavesComponentsOutUnlessAsked) {
  const int nut = Part("Nut");
  Scene({Part("Bolt"), nut});
  ASSERT_EQ(CdPickFiltInit(nullptr), 0);  // the global document's filters
  JsClassFilt& pick = YeDbPubVars::get(JgOm).filt[1];
  ASSERT_NE(pick.admit, nullptr);
  // Entry 88 is read next, so the table must reach that far.
  ASSERT_GT(pick.classMax, 88);
  const uint8_t before = pick.admit[88];
  // The entry has to start non-zero; otherwise a cleared entry and an untouched one would look the
  // same.
  ASSERT_NE(before, 0);
  int index = 0;
  ASSERT_EQ(CdNameLocate("Nut", 0, &index), 0);
  EXPECT_EQ(index, nut);
  // With 0 as the second argument the entry is 0 during the search and back at its old value
  // afterwards; with 1 the search sees the old value.
  EXPECT_EQ(gComponentEntry, 0);
  EXPECT_EQ(pick.admit[88], before);
  ASSERT_EQ(CdNameLocate("Nut", 1, &index), 0);
  EXPECT_EQ(gComponentEntry, before);
  ASSERT_EQ(CdNameLocate("Washer", 0, &index), 0);
  // A name that is not there is no failure: the status is 0 and the index -1.
  EXPECT_EQ(index, -1);
  CdPickFiltExit(nullptr);
}

TEST_F(FindName, AClassThePickFilterLeavesOutIsNotFound) {
  const int nut = Part("Nut");
  Scene({Part("Bolt"), nut});
  ASSERT_EQ(CdPickFiltInit(nullptr), 0);
  JsClassFilt& pick = YeDbPubVars::get(JgOm).filt[1];
  ASSERT_GT(pick.classMax, kPartCls);
  JsPickPath path{};
  // The same search succeeds first, so the cleared filter entry is the one difference that can
  // explain the miss below.
  ASSERT_EQ(CdTargFindName("Nut", &path), 0);
  ASSERT_EQ(path.count, 2);
  EXPECT_EQ(path.ent[1], nut);
  pick.admit[kPartCls] = 0;
  ASSERT_EQ(CdTargFindName("Nut", &path), 0);
  EXPECT_EQ(path.count, -1);
  CdPickFiltExit(nullptr);
}

TEST_F(FindName, InUseAnswersForAFreeATakenAndAnInvalidName) {
  Scene({Part("Bolt")});
  char text[256] = "Washer";
  JsOmName name{};
  // The proxy refers to text instead of copying it, so each strcpy below changes what name says
  // without a new call.
  ASSERT_EQ(OmNameProxy(&name, text, sizeof(text)), 0);
  EXPECT_EQ(CdNameInUse(&name, 1), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  std::strcpy(text, "Bolt");
  // The second argument 0 keeps the refusal out of the log.
  EXPECT_EQ(CdNameInUse(&name, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameInUse), 0);
  EXPECT_EQ(CdNameInUse(&name, 1), 1);
  std::strcpy(text, "a,b");
  // An invalid name gives 1 just as a taken one does, so 1 means that the name cannot be used, not
  // that an object has it.
  EXPECT_EQ(CdNameInUse(&name, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameChar), 0);
}

}  // namespace
