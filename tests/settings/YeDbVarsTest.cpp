// The library's variable blocks: dynamic-section membership, the display
// callbacks the blocks register, the private block's own lists and what a
// copy of a block shares with its original.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>

#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "disp/DispCallback.h"
#include "disp/DispTest.h"
#include "ds/DsDocument.h"
#include "ds/DsGlobals.h"
#include "ds/DsSystem.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "gl/GlRec.h"
#include "pick/CdPickRec.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

// Exercises the library's variable blocks: which pick paths belong to the dynamic section, how the
// private block is copied, started and ended, and which display callbacks are registered. The
// block tests work on local objects without starting the library; the Callbacks tests start it and
// read the registrations back from the recorded display calls. Path builds the pick paths they
// compare and does not check the number of words, so a list has to fit the path's array.
JsPickPath Path(std::initializer_list<int32_t> words) {
  JsPickPath p{};
  for (int32_t w : words) p.ent[p.count++] = w;
  return p;
}

TEST(DynSection, MembershipFollowsTheModeFlagAndTheListedComponents) {
  const JsPickPath a = Path({-2, 5});
  // A path matches when it begins with a listed component: {-2, 5, 7} matches {-2, 5}, while the
  // shorter {-2} does not. Mode 1 includes the matching paths and mode 0 the others. With an empty
  // list nothing matches, so mode 0 includes the path and mode 1 leaves it out.
  const struct {
    bool listA;
    int mode;
    JsPickPath path;
    bool included;
  } cases[] = {
      {false, 0, Path({-2, 5, 7}), true}, {false, 1, Path({-2, 5, 7}), false}, {true, 1, Path({-2, 5}), true},
      {true, 1, Path({-2, 5, 7}), true},  {true, 1, Path({-2, 6, 7}), false},  {true, 1, Path({-2}), false},
      {true, 0, Path({-2, 5, 7}), false}, {true, 0, Path({-2, 6, 7}), true},   {true, 0, Path({-2}), true},
  };
  for (const auto& c : cases) {
    YeDynSectVars d;
    if (c.listA) d.comps.push_back(a);
    d.mode = c.mode;
    // isObjInclude takes a pointer to a path that is not const, so it gets a copy of the case's
    // path.
    JsPickPath p = c.path;
    EXPECT_EQ(d.isObjInclude(&p), c.included) << "listed " << c.listA << " mode " << c.mode << " count " << p.count;
  }
}

TEST(DynSection, TheFirstListedComponentThatHoldsThePathDecides) {
  YeDynSectVars d;
  d.mode = 1;
  // {-2, 5, 7, 3} is held by the second entry. {-2, 5, 8} fails there and has to go on to the
  // third, so a mismatch must not end the search.
  d.comps = {Path({-2, 9}), Path({-2, 5, 7}), Path({-2, 5})};
  JsPickPath p = Path({-2, 5, 7, 3});
  EXPECT_TRUE(d.isObjInclude(&p));
  JsPickPath q = Path({-2, 5, 8});
  EXPECT_TRUE(d.isObjInclude(&q));
  JsPickPath r = Path({-2, 4});
  EXPECT_FALSE(d.isObjInclude(&r));
  EXPECT_FALSE(d.isObjInclude(nullptr));
}

TEST(DynSection, InitClearsThePathsAndTheFlagButKeepsTheList) {
  YeDynSectVars d;
  d.path0 = Path({-2, 1});
  d.path3 = Path({-1, 4});
  d.mode = 1;
  d.comps.push_back(Path({-2, 5}));
  // As the list stays and the mode falls to 0, the components still listed are from now on the
  // ones left out.
  d.init();
  EXPECT_EQ(d.path0.count, 0);
  EXPECT_EQ(d.path3.count, 0);
  EXPECT_EQ(d.mode, 0);
  EXPECT_EQ(d.comps.size(), 1u);
}

TEST(PriVars, ACloneOwnsItsListsButSharesHandles) {
  YeDbPriVars v;
  v.pickList[{-2, 5, 7}] = JsPickListRec{58, 0xFF0000, 1, 0, JgIdentMat3};
  v.pickListIdx[{-2, 5}] = 3;
  v.iconAnchors[4] = JsCns2Anchor{1.0, 2.0, 0.5, 0, {7, 8}};
  v.iconKeyPnts.push_back(JsCns2KeyPnt{4, 1, 0.0, 1.0, 2.0});
  JsListObj* ends = nullptr;
  ASSERT_EQ(JkListMk(3, 32, 10, 10, 0, &ends), 0);
  v.prfOpen.ends = ends;

  Ds::Variable holder(new Ds::Variable::ValueHolder<YeDbPriVars>(v));
  Ds::Variable::Placeholder* clone = holder.p->clone();
  ASSERT_NE(clone, nullptr);
  // The cast relies on the clone being a holder of the same block type.
  auto& copy = static_cast<Ds::Variable::ValueHolder<YeDbPriVars>*>(clone)->value;
  // The copy is changed first and the original checked afterwards; a container shared between them
  // would show the loss of the pick entry or a third constraint.
  copy.pickList.clear();
  copy.iconAnchors[4].cons.push_back(9);
  YeDbPriVars& original = holder.to<YeDbPriVars>();
  EXPECT_EQ(original.pickList.size(), 1u);
  EXPECT_EQ(original.pickList.begin()->second.cls, 58);
  EXPECT_EQ(original.iconAnchors[4].cons.size(), 2u);
  EXPECT_EQ(copy.pickListIdx.at({-2, 5}), 3);
  EXPECT_EQ(copy.iconKeyPnts.size(), 1u);
  // The list object is a plain pointer, so a copy of the block refers to the same list and must
  // not be taken for a second owner.
  EXPECT_EQ(copy.prfOpen.ends, original.prfOpen.ends);
  EXPECT_NE(typeid(*clone), typeid(Ds::Variable::ValueHolder<YeDbPubVars>));
  delete clone;
  // Deleted once, through the test's own pointer, although the blocks above all hold the same
  // address.
  JkListDel(&ends);
}

TEST(PriVars, AStartingDocumentResetsTheOpenProfileCheckAndEmptiesTheIconLists) {
  YeDbPriVars v;
  v.iconAnchors[1] = JsCns2Anchor{};
  v.iconAliases.push_back(JsCns2Alias{1, 2, 3, 4});
  v.iconKeyPnts.push_back(JsCns2KeyPnt{});
  v.iconMeets[2] = JsCns2Meet{1.0, 1.0};
  v.prfOpen.count = 5;
  v.views[3].pathLevel = 7;
  v.docInit();
  EXPECT_TRUE(v.iconAnchors.empty());
  EXPECT_TRUE(v.iconAliases.empty());
  // A start empties the list but keeps its storage, whereas docExit further down brings the
  // capacity to 0.
  EXPECT_GE(v.iconAliases.capacity(), 1u);
  EXPECT_TRUE(v.iconKeyPnts.empty());
  EXPECT_TRUE(v.iconMeets.empty());
  ASSERT_NE(v.prfOpen.ends, nullptr);
  EXPECT_EQ(v.prfOpen.ends->elemSize, 32);
  EXPECT_EQ(v.prfOpen.on, 1);
  EXPECT_EQ(v.prfOpen.count, 0);
  EXPECT_EQ(v.prfOpen.tol, JgTolPoint);
  EXPECT_EQ(v.prfOpen.xform.ident, 1);
  EXPECT_EQ(v.views[3].pathLevel, 2);
  // A second start empties the list it already has.
  JsListObj* ends = v.prfOpen.ends;
  // The record has the list's element size of 32 bytes and gives the second start something to
  // empty.
  const char rec[32] = {};
  ASSERT_EQ(JkListSet(ends, 0, rec), 0);
  v.docInit();
  // The list object is reused, so a pointer to it taken before the second start stays valid.
  EXPECT_EQ(v.prfOpen.ends, ends);
  EXPECT_EQ(ends->count, 0);
  // Its end deletes the list and releases the icon lists.
  v.docExit();
  EXPECT_EQ(v.prfOpen.ends, nullptr);
  EXPECT_EQ(v.prfOpen.on, 0);
  EXPECT_EQ(v.iconAliases.capacity(), 0u);
}

TEST(PriVars, TheOpenProfileListThatCannotBeMadeRaisesTheLibraryException) {
  YeDbPriVars v;
  JkMemTestFailAt(1);
  EXPECT_ANY_THROW(v.docInit());
  // After the exception the pointer is still null, so no half-made list is left in the block.
  EXPECT_EQ(v.prfOpen.ends, nullptr);
}

TEST(PriVars, EndingFreesTheRayPickTreesAndPathList) {
  // Counted before the tree and the list are made. The block is still alive at the final
  // comparison, so it is appExit that frees them and not a destructor.
  const int live = JkMemTestLiveBlocks();
  YeDbPriVars v;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &v.pick.faceTree), 0);
  ASSERT_EQ(JkListMk(2, sizeof(JsPickPath), 4, 4, 0, &v.pick.paths), 0);
  v.pick.state = 3;
  v.appExit();
  EXPECT_EQ(v.pick.faceTree, nullptr);
  EXPECT_EQ(v.pick.paths, nullptr);
  EXPECT_EQ(v.pick.state, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

// Starts the library for each test. The recorded calls are cleared before JkDbInit, because the
// application's registrations are made during that call and would otherwise be lost. TearDown also
// resets the hit count and the escape flag, globals that would carry over into later tests.
class Callbacks : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    GlRecClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
  }
  void TearDown() override {
    JkDbExit();
    JgPickStd.hitCount = 0;
    JgInLowLevelEscape = 0;
    ApBaseTestReset();
  }
  // The slots the display library was given for a document name, in order.
  static std::string Registered(const char* doc) {
    std::string out;
    // Each search resumes one past the last hit and ends at a negative index. Failed calls and
    // those for other names are skipped, and the rest become pairs such as "1:1 " in call order.
    for (int i = GlRecFind("diSetAppFuncPtrDoc", 0); i >= 0; i = GlRecFind("diSetAppFuncPtrDoc", i + 1)) {
      GlRecEntry e{};
      GlRecGet(i, &e);
      if (std::string(e.text) != doc || e.status != 0) continue;
      out += std::to_string(e.ints[0]) + ":" + std::to_string(e.ints[1]) + " ";
    }
    return out;
  }
};

// The host functions are plain functions without an object, so what they see is kept in globals.
int gCalls35 = 0;
std::string gText113;
int Host35() { return ++gCalls35; }
int Host113(const char* text, int) {
  gText113 = text;
  return 0;
}

TEST_F(Callbacks, TheApplicationGetsThePickTraversalThePickCountAndTheDisplayTraversal) {
  // The application's own registrations carry an empty document name, and making the null name
  // current selects them.
  EXPECT_EQ(Registered(""), "1:1 2:0 0:0 ");
  JgPickStd.hitCount = 3;
  int count = 0;
  ASSERT_EQ(diEnvMakeCurrent(nullptr), 0);
  ASSERT_EQ(DiTestRunPickCount(&count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(DiTestRunPickTrav(0), 0);
  // The display traversal is the library's: entered inside a low-level
  // escape it reports the event fault through the host.
  int quiet = 0;
  // The host is given the address of a local variable, so it has to be taken back before the test
  // returns.
  ApBaseTestSetVariable(9, &quiet);
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  base->setFunction(35, Host35);
  base->setFunction(113, Host113);
  JgInLowLevelEscape = 1;
  gCalls35 = 0;
  // The fault goes to the host functions alone; the traversal itself still returns 0.
  EXPECT_EQ(DiTestRunDispTrav(), 0);
  EXPECT_EQ(gCalls35, 1);
  EXPECT_EQ(gText113, "URGENT: Report event management problem in CdDispTravVu!");
  // Within five seconds of the last report nothing more is said.
  EXPECT_EQ(DiTestRunDispTrav(), 0);
  EXPECT_EQ(gCalls35, 1);
  ApBaseTestSetVariable(9, nullptr);
}

TEST_F(Callbacks, EveryStartingDocumentRegistersTheSameThreeForItsName) {
  Ds::Document* doc = Ds::System::instance()->createDocument("callbacks-doc");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Registered("callbacks-doc"), "1:1 2:0 0:0 ");
  JgPickStd.hitCount = 7;
  ASSERT_EQ(diEnvMakeCurrent("callbacks-doc"), 0);
  int count = 0;
  ASSERT_EQ(DiTestRunPickCount(&count), 0);
  // The hit count is one global, so the callback of a document's environment reports the same
  // number as the application's would.
  EXPECT_EQ(count, 7);
  diEnvMakeCurrent(nullptr);
  EXPECT_EQ(Ds::System::instance()->closeDocument(doc), 0);
}

TEST_F(Callbacks, ADocumentsPrivateBlockHasItsOwnOpenProfileList) {
  Ds::Document* doc = Ds::System::instance()->createDocument("callbacks-prf");
  ASSERT_NE(doc, nullptr);
  YeDbPriVars& mine = YeDbPriVars::get(doc->objDoc());
  ASSERT_NE(mine.prfOpen.ends, nullptr);
  // A null document gives a block other than the document's, and creating the document has made no
  // list there.
  EXPECT_EQ(YeDbPriVars::get(nullptr).prfOpen.ends, nullptr);
  EXPECT_EQ(Ds::System::instance()->closeDocument(doc), 0);
}

}  // namespace
