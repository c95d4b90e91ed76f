// Component explosions: the explosion object (class 188), the component's
// explosion group and matrix, and the matrices a descent pushes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CompMsgFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "access/CdMatrix.h"
#include "assembly/CdAssyOwnAt.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispTest.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "part/CdPartHistSlots.h"
#include "settings/DbPartSettings.h"
#include "access/AccessHooks.h"

namespace {

using assy_test::CompMsgTest;

// Saves the part history calls, the exploded-view flag and the view's step before a test and puts
// them back afterwards. They are globals that the code under test reads, so a value set in one
// test would otherwise change which matrix a later test gets.
class Explosions : public CompMsgTest {
 protected:
  void SetUp() override {
    // The base fixture goes up first and comes down last, so the saved globals are put back while
    // the base fixture is still in place.
    CompMsgTest::SetUp();
    savedHist = JgCdPartHistCalls;
    savedExplode = JgCdDispExplode;
    savedLevel = JgCdExplodeLevel;
    DiTestReset();
  }
  void TearDown() override {
    JgCdPartHistCalls = savedHist;
    JgCdDispExplode = savedExplode;
    JgCdExplodeLevel = savedLevel;
    DiTestReset();
    CompMsgTest::TearDown();
  }
  // The cast checks no class, so the index must be that of an explosion record, such as one
  // returned by Exp.
  JsCdCompExp* E(int idx) { return static_cast<JsCdCompExp*>(Rec(idx)); }
  // Without a second argument the explosion has no matrix: -1 stands for none. The check is an
  // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value, so
  // after a failed creation the test goes on with the index it got.
  int Exp(int view, int mat = -1) {
    int idx = -1;
    EXPECT_EQ(CdCompExpCreate(view, mat, &idx), 0);
    return idx;
  }
  // The component's explosion group: a head and the members given.
  void Group(int comp, const std::vector<int>& members) {
    // The class 15 head is added before any member, and the later calls pass the same expGrp field
    // so that the members join that group in the order given. An ASSERT that fails here ends only
    // this helper, not the test that called it.
    JsObjHandle owner{comp, nullptr, 0};
    JsObjHandle head{OfClass(15), nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &head, &C(comp)->expGrp), 0);
    for (int m : members) {
      JsObjHandle mh{m, nullptr, 0};
      ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &mh, &C(comp)->expGrp), 0);
    }
  }
  JsCdPartHistCalls savedHist{};
  int savedExplode = 0;
  int savedLevel = 0;
};

TEST_F(Explosions, CreationHoldsTheViewAndTheMatrixAndNothingElse) {
  const int idx = Exp(7, 9);
  const JsCdCompExp* e = E(idx);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->view, 7);
  EXPECT_EQ(e->mat, 9);
  EXPECT_EQ(e->word72, 0);
  EXPECT_EQ(e->parCfg[0], 0);
  EXPECT_EQ(e->refCfg[0], 0);
  EXPECT_EQ(Head(idx)->classId, kCdCompExpClass);
  EXPECT_EQ(Head(idx)->size, 76);
  EXPECT_EQ(Size0(idx), 76);
  // A null result pointer is refused with status 1.
  EXPECT_EQ(CdCompExpCreate(1, 1, nullptr), 1);
}

TEST_F(Explosions, ConfigurationNamesAreCopiedAndTouchOnlyWhenTheyChange) {
  const int idx = Exp(3);
  JsObjHandle h{idx, nullptr, 0};
  // The modification count is the base for the checks below: a setter may raise it only when the
  // stored name really changes, here once for three calls.
  const int mods = Mods(idx);
  EXPECT_EQ(CdCompExpSetConfigParPart(&h, ""), 0);  // already empty
  EXPECT_EQ(Mods(idx), mods);
  EXPECT_EQ(CdCompExpSetConfigParPart(&h, "Assembly-C1"), 0);
  EXPECT_EQ(Mods(idx), mods + 1);
  EXPECT_EQ(CdCompExpSetConfigParPart(&h, "Assembly-C1"), 0);
  EXPECT_EQ(Mods(idx), mods + 1);
  // The second name is set while the first is already stored, and both are then read back, which
  // shows that neither setter writes into the other's field.
  EXPECT_EQ(CdCompExpSetConfigRefPart(&h, "Part-C2"), 0);
  char name[32];
  EXPECT_EQ(CdCompExpConfigParPart(&h, name), 0);
  EXPECT_STREQ(name, "Assembly-C1");
  EXPECT_EQ(CdCompExpConfigRefPart(&h, name), 0);
  EXPECT_STREQ(name, "Part-C2");
  EXPECT_STREQ(E(idx)->refCfg, "Part-C2");
}

TEST_F(Explosions, ALongNameKeepsItsFirst31BytesAndEndsInTheField) {
  const int idx = Exp(3);
  JsObjHandle h{idx, nullptr, 0};
  // 40 characters go in and 31 come out: the field keeps a byte for the terminating zero, and the
  // caller's 32-byte buffer is just large enough for the result.
  const std::string longName(40, 'x');
  EXPECT_EQ(CdCompExpSetConfigRefPart(&h, longName.c_str()), 0);
  EXPECT_EQ(std::string(E(idx)->refCfg), std::string(31, 'x'));
  EXPECT_EQ(E(idx)->word72, 0);  // the next field is untouched
  char name[32];
  EXPECT_EQ(CdCompExpConfigRefPart(&h, name), 0);
  EXPECT_EQ(std::string(name), std::string(31, 'x'));
  // Setting the long name again changes nothing: its stored form is equal.
  const int mods = Mods(idx);
  // The comparison has to use the shortened name. Comparing the 40 characters given with the 31
  // stored would find a difference every time and touch the record on each call.
  EXPECT_EQ(CdCompExpSetConfigRefPart(&h, longName.c_str()), 0);
  EXPECT_EQ(Mods(idx), mods);
}

TEST_F(Explosions, NamesOfAnotherClassFailAndEmptyTheOutput) {
  JsObjHandle other{Plain(), nullptr, 0};
  // The buffer starts with text in it, so an empty string afterwards proves that the failing call
  // wrote to it.
  char name[32] = "left";
  EXPECT_EQ(CdCompExpConfigParPart(&other, name), 1);
  EXPECT_STREQ(name, "");
  std::strcpy(name, "left");
  EXPECT_EQ(CdCompExpConfigRefPart(&other, name), 1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(CdCompExpSetConfigParPart(&other, "x"), 1);
}

TEST_F(Explosions, VariablesOfTheRecord) {
  const int idx = Exp(5);
  // The sign of the code picks the direction: -338 reads the view into v, and 339 writes v to
  // word72. Both code and v are passed by address, so the record can answer through either.
  int32_t code = -338, v = 0;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  EXPECT_EQ(v, 5);
  const int mods = Mods(idx);
  code = 339;
  v = 44;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  EXPECT_EQ(E(idx)->word72, 44);
  EXPECT_EQ(Mods(idx), mods + 1);
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  EXPECT_EQ(Mods(idx), mods + 1);  // unchanged value: no touch
  code = -340;
  v = 99;
  EXPECT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&v)), 0);
  // An unknown code still gives status 0. The sender can tell from the code, which is set to 0,
  // while the value keeps its 99.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(v, 99);
}

TEST_F(Explosions, MatrixMessagesOfTheRecord) {
  const int idx = Exp(5);
  int32_t out = 0;
  EXPECT_EQ(Send(idx, kOmMethodGetMatIdx, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  EXPECT_EQ(out, -1);
  // 69 makes an identity matrix first, then forwards the write to it.
  const JsMat3 m = TestTranslation(1, 2, 3);
  EXPECT_EQ(Send(idx, kOmMethodSetMat, reinterpret_cast<uintptr_t>(&m)), 0);
  const int mat = E(idx)->mat;
  ASSERT_GE(mat, 1);
  EXPECT_EQ(made, 1);
  // The translation sits in the fourth column, so row 1 holds the y part, 2 of (1, 2, 3).
  EXPECT_DOUBLE_EQ(M(mat)->m.m[1][3], 2.0);
  // 42 replaces the index, touching only when it changes.
  const int mods = Mods(idx);
  int32_t same = mat;
  EXPECT_EQ(Send(idx, kOmMethodSetMatIdx, reinterpret_cast<uintptr_t>(&same)), 0);
  EXPECT_EQ(Mods(idx), mods);
  int32_t other = Mat(4, 0, 0);
  EXPECT_EQ(Send(idx, kOmMethodSetMatIdx, reinterpret_cast<uintptr_t>(&other)), 0);
  EXPECT_EQ(E(idx)->mat, other);
  EXPECT_EQ(Mods(idx), mods + 1);
  // 23 reads through the matrix.
  JsMat3 got{};
  EXPECT_EQ(Send(idx, kOmMethodGetMat, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  // The x part is 4, from the matrix just put in, and no longer 1 from the first: the read follows
  // the current index.
  EXPECT_DOUBLE_EQ(got.m[0][3], 4.0);
}

TEST_F(Explosions, MatrixCreationWithoutTheMatrixServiceLeavesNothing) {
  const int idx = Exp(5);
  JgDbObjCalls.matCreate = nullptr;
  const JsMat3 m = TestTranslation(1, 2, 3);
  // The write needs a matrix to go to. When none can be made the message fails with status 1, the
  // index stays -1 and one error is logged.
  EXPECT_EQ(Send(idx, kOmMethodSetMat, reinterpret_cast<uintptr_t>(&m)), 1);
  EXPECT_EQ(E(idx)->mat, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(Explosions, TheClassNameAndTheDump) {
  const int idx = Exp(5, 6);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  // The expected texts come from the same message table by number, so the test holds whatever
  // their wording is.
  const std::string name = JkMsg(JkDbMsgID(), 2761);
  // The answer to a class name message is a pointer carried as an integer in arg2, hence the cast.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.arg2)), name);
  const std::string text = Printed([&](JsObjMsg* msg) { OmDocObjMsgIdx(doc, bin, idx, msg); });
  EXPECT_NE(text.find(name), std::string::npos) << text;
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 2762)), std::string::npos) << text;
  EXPECT_NE(text.find(JkMsg(JkDbMsgID(), 2763)), std::string::npos) << text;
}

TEST_F(Explosions, TheCountLeavesOutTheGroupHead) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  int count = -1;
  EXPECT_EQ(CdCompExplosionCnt(&h, &count), 0);
  EXPECT_EQ(count, 0);  // no group
  Group(comp, {});
  EXPECT_EQ(CdCompExplosionCnt(&h, &count), 0);
  EXPECT_EQ(count, 0);  // the head alone
  const int e1 = Exp(1), e2 = Exp(2);
  JsObjHandle owner{comp, nullptr, 0};
  // The members are added directly because another call of Group would put a second head into the
  // group. With the head there are now three entries, and the count gives 3 - 1 = 2.
  for (int e : {e1, e2}) {
    JsObjHandle mh{e, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &mh, &C(comp)->expGrp), 0);
  }
  EXPECT_EQ(CdCompExplosionCnt(&h, &count), 0);
  EXPECT_EQ(count, 2);
  // An object that is not a component gives status 1, unlike a component without a group, which
  // gives 0 and a count of 0.
  JsObjHandle other{Plain(), nullptr, 0};
  EXPECT_EQ(CdCompExplosionCnt(&other, &count), 1);
}

TEST_F(Explosions, TheGroupFieldIsTouchedOnlyWhenItChanges) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  int group = 0;
  EXPECT_EQ(CdCompGetCompExp(&h, &group), 0);
  EXPECT_EQ(group, C(comp)->expGrp);
  const int mods = Mods(comp);
  EXPECT_EQ(CdCompSetCompExp(&h, group), 0);
  EXPECT_EQ(Mods(comp), mods);
  // The number is stored as given: 42 is accepted though the test has made no such group.
  EXPECT_EQ(CdCompSetCompExp(&h, 42), 0);
  EXPECT_EQ(C(comp)->expGrp, 42);
  EXPECT_EQ(Mods(comp), mods + 1);
}

TEST_F(Explosions, TheViewListHoldsOnlyViewsOfExplosionViewClass) {
  const int comp = Comp();
  const int v1 = OfClass(kCdClsExpView), v2 = OfClass(kCdClsExpView), notView = Plain();
  // All three members are explosions, but the middle one refers to an object that is no explosion
  // view. It is passed over without an error, and the other two keep their group order.
  Group(comp, {Exp(v1), Exp(notView), Exp(v2)});
  JsObjHandle h{comp, nullptr, 0};
  int count = 0;
  int* views = nullptr;
  ASSERT_EQ(CdCompExpViewList(&h, &count, &views), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(views[0], v1);
  EXPECT_EQ(views[1], v2);
  // The array belongs to the caller, who releases it with JkMemFree.
  JkMemFree(&views);
  // None of them a view: nothing and no array.
  const int comp2 = Comp("nut");
  Group(comp2, {Exp(notView)});
  JsObjHandle h2{comp2, nullptr, 0};
  ASSERT_EQ(CdCompExpViewList(&h2, &count, &views), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(views, nullptr);
}

TEST_F(Explosions, SearchFindsTheFirstExplosionOfTheView) {
  const int comp = Comp();
  // Two explosions share view 12, so the search has to return b, the earlier in the group, and not
  // c.
  const int a = Exp(11), b = Exp(12), c = Exp(12);
  Group(comp, {a, b, c});
  JsObjHandle h{comp, nullptr, 0};
  struct Case {
    int view;
    int status;
    int found;
  };
  // A view without an explosion is no failure: for 13 the status is 0 and the index found is -1.
  for (const Case& k : {Case{11, 0, a}, Case{12, 0, b}, Case{13, 0, -1}}) {
    int found = 0;
    EXPECT_EQ(CdCompSearchExp(&h, k.view, &found), k.status) << k.view;
    EXPECT_EQ(found, k.found) << k.view;
  }
}

TEST_F(Explosions, SearchFailsAtAMemberOfAnotherClass) {
  const int comp = Comp();
  Group(comp, {Exp(11), Plain(), Exp(12)});
  JsObjHandle h{comp, nullptr, 0};
  int found = 0;
  // View 11 is matched at the first member, before the search gets to the plain object. The
  // explosion of view 12 lies behind that object, so the search for it ends there with status 1
  // and -1.
  EXPECT_EQ(CdCompSearchExp(&h, 11, &found), 0);
  EXPECT_EQ(CdCompSearchExp(&h, 12, &found), 1);
  EXPECT_EQ(found, -1);
}

TEST_F(Explosions, ReadingAMissingExplosionMatrixMakesAnIdentity) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  // The nines make sure that the zero read below was written by the call.
  JsMat3 m = TestTranslation(9, 9, 9);
  // This query only reports: it answers 1 when there is no matrix and makes none, as the count of
  // one after the next call shows.
  EXPECT_EQ(CdCompExpMatIdx(comp, &m), 1);  // none yet
  const int mods = Mods(comp);
  ASSERT_EQ(CdCompGetExpMat(&h, &m), 0);
  EXPECT_EQ(made, 1);
  ASSERT_GE(C(comp)->expMat, 1);
  // Storing the new index changes the component, so even this first read counts as a modification.
  EXPECT_EQ(Mods(comp), mods + 1);
  EXPECT_EQ(m.m[0][3], 0.0);
  EXPECT_EQ(m.m[0][0], 1.0);
  // A second read takes the stored one.
  ASSERT_EQ(CdCompGetExpMat(&h, &m), 0);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(CdCompExpMatIdx(comp, &m), 0);
}

TEST_F(Explosions, WithoutTheMatrixServiceNothingIsStored) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  JgDbObjCalls.matCreate = nullptr;
  JsMat3 m{};
  EXPECT_EQ(CdCompGetExpMat(&h, &m), 1);
  // The index stays -1, so the component never refers to a matrix that was not made.
  EXPECT_EQ(C(comp)->expMat, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(Explosions, SettingTheMatrixWritesItAndClearsThePickData) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const JsMat3 m = TestTranslation(0, 5, 0);
  // The component has no explosion matrix yet, so the first call also has to make one.
  ASSERT_EQ(CdCompSetExpMat(&h, &m), 0);
  EXPECT_DOUBLE_EQ(M(C(comp)->expMat)->m.m[1][3], 5.0);
  // Again: the pick data (none in a document without variable blocks) are
  // released each time and the matrix rewritten.
  const JsMat3 n = TestTranslation(0, 6, 0);
  EXPECT_EQ(CdCompSetExpMat(&h, &n), 0);
  EXPECT_DOUBLE_EQ(M(C(comp)->expMat)->m.m[1][3], 6.0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

// The matrix the descent takes: the explosion matrix only while an exploded
// view is shown and the component's step is 1 to the view's.
TEST_F(Explosions, TheExplosionMatrixOnlyForAStepWithinTheView) {
  const int comp = Comp();
  C(comp)->expMat = Mat(0, 5, 0);
  const int place = C(comp)->mat;
  JsObjHandle h{comp, nullptr, 0};
  struct Case {
    int exploded;
    int step;
    int viewStep;
    bool explosion;
  };
  // Steps 1 and 3 are the two ends of the range for a view at step 3 and both count as inside.
  // Step 0 and step 4 fall just outside, and the last case has a step in range but no exploded
  // view shown.
  const Case cases[] = {
      {1, 0, 3, false}, {1, 4, 3, false}, {1, 1, 3, true}, {1, 3, 3, true}, {0, 2, 3, false},
  };
  for (const Case& k : cases) {
    JgCdDispExplode = k.exploded;
    JgCdExplodeLevel = k.viewStep;
    // The step is kept in a single byte, so it can't go above 255.
    C(comp)->expStep = static_cast<uint8_t>(k.step);
    EXPECT_EQ(CdCompDrawMatIdx(&h), k.explosion ? C(comp)->expMat : place) << k.step << " " << k.viewStep;
    int pushed = -1;
    ASSERT_EQ(CdCompPushMats(&h, nullptr, &pushed), 0);
    // One matrix is pushed in either case: the explosion matrix takes the place of the component's
    // own placement and is not combined with it. The y part is therefore 5 or 0.
    EXPECT_EQ(pushed, 1);
    JsMat3 act{};
    diMatGetAct(&act);
    EXPECT_DOUBLE_EQ(act.m[1][3], k.explosion ? 5.0 : 0.0) << k.step << " " << k.viewStep;
    // The caller pops as many as were pushed. Anything left would be multiplied into the matrix of
    // the next case.
    CdCompPopMats(pushed);
    EXPECT_EQ(DiTestMatDepth(), 0);
  }
}

TEST_F(Explosions, TheOwnedTransformAndTheRunTimeMatrixComeFirst) {
  const int comp = Comp();
  M(C(comp)->mat)->m = TestTranslation(1, 0, 0);
  C(comp)->rtMat = Mat(0, 0, 10);
  JsAssemOwnCompAt at;
  at.SetOverFlag(kCdAssyOwnAtXform);
  at.SetMatIdx(Mat(100, 0, 0));
  JsObjHandle h{comp, nullptr, 0};
  int pushed = 0;
  ASSERT_EQ(CdCompPushMats(&h, &at, &pushed), 0);
  // Three matrices go on the stack: the owned transform, the run-time matrix and the placement. As
  // they are pure translations their parts add up, so x is 100 + 1 = 101 and z is 10.
  EXPECT_EQ(pushed, 3);
  EXPECT_EQ(DiTestMatDepth(), 3);
  JsMat3 act{};
  diMatGetAct(&act);
  EXPECT_DOUBLE_EQ(act.m[0][3], 101.0);
  EXPECT_DOUBLE_EQ(act.m[2][3], 10.0);
  CdCompPopMats(pushed);
  EXPECT_EQ(DiTestMatDepth(), 0);
  // The display's switch keeps the run-time matrix out.
  JgCdCompNoRtMat = 1;
  // With no owned attributes passed and the run-time matrix switched off, only the placement is
  // left to push.
  ASSERT_EQ(CdCompPushMats(&h, nullptr, &pushed), 0);
  EXPECT_EQ(pushed, 1);
  CdCompPopMats(pushed);
  // This switch is not among the globals that Explosions saves, so the test sets it back itself.
  JgCdCompNoRtMat = 0;
}

}  // namespace

namespace {

using assy_test::CompMsgTest;

// Derives straight from the base fixture, since nothing here sets the display globals that
// Explosions saves.
class ExplosionAlloc : public CompMsgTest {};

// Every allocation of the list, the record add and the matrix made on a
// first read fails in turn: each leaves nothing behind.
TEST_F(ExplosionAlloc, EveryAllocationFailureLeavesNothing) {
  const int comp = Comp();
  JsObjHandle owner{comp, nullptr, 0};
  JsObjHandle head{OfClass(15), nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &head, &C(comp)->expGrp), 0);
  // Two explosions with real views give the view list something to return, and so an array to
  // allocate.
  for (int k = 0; k < 2; ++k) {
    int e = -1;
    ASSERT_EQ(CdCompExpCreate(OfClass(kCdClsExpView), -1, &e), 0);
    JsObjHandle mh{e, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &mh, &C(comp)->expGrp), 0);
  }
  JsObjHandle h{comp, nullptr, 0};
  struct Step {
    const char* name;
    std::function<int()> run;    // the operation; its status
    std::function<bool()> none;  // nothing of it is left
    bool allocates;              // the library allocates for it
  };
  int count = -1;
  int* views = nullptr;
  int made188 = -1;
  JsMat3 m{};
  // The lambdas capture by reference, so each check sees the variables and the component as the
  // latest run left them.
  const Step steps[] = {
      {"view list", [&] { return CdCompExpViewList(&h, &count, &views); },
       [&] { return views == nullptr && count == 0; }, true},
      {"create", [&] { return CdCompExpCreate(1, 2, &made188); }, [&] { return made188 == -1; }, false},
      {"first matrix read", [&] { return CdCompGetExpMat(&h, &m); }, [&] { return C(comp)->expMat == -1; }, false},
  };
  for (const Step& s : steps) {
    // A first run without failures measures how many allocations the operation makes. If it makes
    // 2, the loop below fails the first and then the second; if it makes none, the loop is
    // skipped.
    const long before = JkMemTestAllocCount();
    ASSERT_EQ(s.run(), 0) << s.name;
    const long needed = JkMemTestAllocCount() - before;
    if (s.allocates) {
      EXPECT_GT(needed, 0) << s.name;
    }
    // Undo the successful run so that each failure starts from the same state.
    JkMemFree(&views);
    count = -1;
    // Without this the next read would find the stored matrix and no longer take the path that
    // makes one.
    C(comp)->expMat = -1;
    for (long k = 1; k <= needed; ++k) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(k));
      // Taken after the clean-up and before the failing run, so an equal number afterwards means
      // that the run released whatever it had allocated.
      const long live = JkMemTestLiveBlocks();
      JkMemTestFailAt(k);
      const int st = s.run();
      // Switched off right after the run, so that the clean-up and the next round work with normal
      // allocation.
      JkMemTestFailAt(0);
      if (st != 0) {
        EXPECT_EQ(st, 1);
        EXPECT_TRUE(s.none());
        EXPECT_EQ(JkMemTestLiveBlocks(), live);
      }
      // Needed for a run that ended with status 0 in spite of the failed allocation: its results
      // must go before the next round counts the live blocks.
      JkMemFree(&views);
      count = -1;
      C(comp)->expMat = -1;
    }
  }
}

}  // namespace
