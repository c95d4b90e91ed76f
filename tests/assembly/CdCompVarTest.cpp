// Component variables (message 27), the pick-mode test, the edit-path
// cache, the start-data test, the inverse placement, the alignment state,
// the order of id paths and the move check.
#include <cstring>
#include <string>
#include <vector>

#include "CompMsgFixture.h"
#include "DbLogged.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "assembly/CdCompMove.h"
#include "assembly/CdCompPick.h"
#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "part/CdPent.h"

namespace Ap = Halvern::Tarvo::Ap;

namespace {

using assy_test::CompMsgTest;

// Fixture for the variable message. The sign of the number selects the direction, so Read negates
// it and Write passes it as given. The status does not tell whether a number is known: an unlisted
// one also returns 0, and the sign of it is that the handler sets the number itself to 0. That is
// why Var keeps the number after the call.
class CompVars : public CompMsgTest {
 protected:
  // Message 27 with the number as given (negated: a read); the number the
  // handler leaves is kept in lastCode.
  int Var(int idx, int32_t code, const void* value) {
    // The number is passed by address because the handler may change it.
    const int st = Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(value));
    lastCode = code;
    return st;
  }
  int Read(int idx, int number, void* out) { return Var(idx, -number, out); }
  int Write(int idx, int number, const void* value) { return Var(idx, number, value); }
  int32_t ReadWord(int idx, int number) {
    // An unlikely start value, so that a read which leaves the output alone does not pass for a
    // stored 0.
    int32_t v = -12345;
    EXPECT_EQ(Read(idx, number, &v), 0);
    return v;
  }
  int ReadByte(int idx, int number) {
    // The buffer is a single byte, so this must be used just for byte variables; a word variable
    // would write four bytes into it.
    uint8_t v = 0xEE;
    EXPECT_EQ(Read(idx, number, &v), 0);
    return v;
  }
  int32_t lastCode = 0;
};

// One word holds two levels: the stored one in the low byte and the display level above it.
// Writing 3 through 200 gives 1 + 3 * 256 = 0x301. Variable 199 then reads the display level 3,
// and 308 the stored 1. With the display level back at 0, variable 199 falls back to the stored 1.
TEST_F(CompVars, TheDisplayLevelRidesAboveTheStoredByte) {
  const int comp = Comp();
  C(comp)->level = 1;
  const int mods = Mods(comp);
  const int32_t three = 3;
  ASSERT_EQ(Write(comp, 200, &three), 0);
  EXPECT_EQ(C(comp)->level, 0x301);
  EXPECT_EQ(Mods(comp), mods);  // written without touching
  EXPECT_EQ(ReadWord(comp, 199), 3);
  EXPECT_EQ(ReadWord(comp, 308), 1);
  const int32_t zero = 0;
  ASSERT_EQ(Write(comp, 200, &zero), 0);
  EXPECT_EQ(C(comp)->level, 1);
  EXPECT_EQ(ReadWord(comp, 199), 1);
  // Variable 200 is not read, 308 not written.
  int32_t v = 77;
  // A read of 200 returns status 0 but zeroes the number and leaves the output at 77, as with an
  // unlisted variable.
  EXPECT_EQ(Read(comp, 200, &v), 0);
  EXPECT_EQ(lastCode, 0);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(Write(comp, 308, &three), 0);
  EXPECT_EQ(lastCode, 0);
  EXPECT_EQ(C(comp)->level, 1);
  // 199 writes the whole value, touching.
  const int32_t whole = 0x205;
  // Unlike 200, this replaces both bytes at once and counts as a change to the record.
  ASSERT_EQ(Write(comp, 199, &whole), 0);
  EXPECT_EQ(C(comp)->level, 0x205);
  EXPECT_EQ(Mods(comp), mods + 1);
}

TEST_F(CompVars, AnUnlistedVariableZeroesTheNumberAndChangesNothing) {
  const int comp = Comp();
  const JsCdComp before = *C(comp);
  // The numbers include 201, just past the display level variable. In both directions the answer
  // is status 0 with the number zeroed, and the comparison of the whole record below shows that no
  // byte was written.
  for (int number : {1, 8, 199 + 2, 999}) {
    int32_t v = 55;
    EXPECT_EQ(Read(comp, number, &v), 0) << number;
    EXPECT_EQ(lastCode, 0) << number;
    EXPECT_EQ(v, 55) << number;
    EXPECT_EQ(Write(comp, number, &v), 0) << number;
    EXPECT_EQ(lastCode, 0) << number;
  }
  EXPECT_EQ(std::memcmp(&before, C(comp), sizeof(JsCdComp)), 0);
}

// Byte variables: the field, the value written and whether the write touches.
TEST_F(CompVars, ByteVariablesReadAndWriteTheirBytes) {
  struct Case {
    int number;
    size_t offset;
    bool touches;
  };
  // Each row gives the variable, its byte offset in the record and whether a new value marks the
  // record as modified. Variables 171 and 285 write without marking; 285 is byte 205, which the
  // stored form leaves out.
  const Case cases[] = {
      {17, 201, true},  {41, 203, true},  {44, 200, true},  {46, 156, true},   {50, 204, true},  {61, 158, true},
      {78, 154, true},  {81, 202, true},  {104, 152, true}, {113, 148, true},  {159, 150, true}, {171, 151, false},
      {180, 155, true}, {276, 217, true}, {280, 216, true}, {285, 205, false}, {382, 219, true},
  };
  const int comp = Comp();
  for (const Case& k : cases) {
    auto* rec = static_cast<uint8_t*>(Rec(comp));
    // Set directly in the record, so that the read is tested without relying on the write.
    rec[k.offset] = 2;
    EXPECT_EQ(ReadByte(comp, k.number), 2) << k.number;
    const int mods = Mods(comp);
    const uint8_t two = 2, nine = 9;
    ASSERT_EQ(Write(comp, k.number, &two), 0) << k.number;
    EXPECT_EQ(Mods(comp), mods) << k.number;  // unchanged: nothing done
    // The value changes from 2 to 9, so a touching variable raises the count by 1, and the two
    // others leave it alone.
    ASSERT_EQ(Write(comp, k.number, &nine), 0) << k.number;
    EXPECT_EQ(static_cast<uint8_t*>(Rec(comp))[k.offset], 9) << k.number;
    EXPECT_EQ(Mods(comp), mods + (k.touches ? 1 : 0)) << k.number;
    // Put back to 0 so that a flag left at 9 cannot influence the rows that follow.
    static_cast<uint8_t*>(Rec(comp))[k.offset] = 0;
  }
}

TEST_F(CompVars, WordVariablesReadAndWriteTheirWords) {
  struct Case {
    int number;
    size_t offset;
    bool touches;
  };
  // Variables 48, 120 and 315 write without marking the record. Variable 120 is the word at 128, a
  // run-time field that the stored form leaves out.
  const Case cases[] = {
      {14, 256, true},  {48, 208, false},  {120, 128, false}, {222, 176, true},
      {267, 224, true}, {315, 252, false}, {321, 228, true},  {383, 248, true},
  };
  const int comp = Comp();
  for (const Case& k : cases) {
    const int32_t old = 31, now = 4711;
    std::memcpy(static_cast<uint8_t*>(Rec(comp)) + k.offset, &old, 4);
    // 31 and 4711 are plain numbers here and need not name objects, as these variables just copy
    // the word. The dependent index, variable 111, differs: writing it deletes the object it named
    // before.
    EXPECT_EQ(ReadWord(comp, k.number), 31) << k.number;
    const int mods = Mods(comp);
    ASSERT_EQ(Write(comp, k.number, &now), 0) << k.number;
    int32_t stored = 0;
    std::memcpy(&stored, static_cast<uint8_t*>(Rec(comp)) + k.offset, 4);
    EXPECT_EQ(stored, 4711) << k.number;
    EXPECT_EQ(Mods(comp), mods + (k.touches ? 1 : 0)) << k.number;
  }
}

TEST_F(CompVars, ReadOnlyVariablesAreNotWritten) {
  const int comp = Comp();
  C(comp)->eqDriven = 1;
  C(comp)->layer = 6;
  EXPECT_EQ(ReadByte(comp, 89), 1);
  EXPECT_EQ(ReadByte(comp, 109), 6);
  // Writing a variable that can just be read is treated like an unlisted one: status 0, the number
  // zeroed and the record unchanged.
  for (int number : {70, 75, 89, 109}) {
    const int32_t v = 0;
    EXPECT_EQ(Write(comp, number, &v), 0) << number;
    EXPECT_EQ(lastCode, 0) << number;
  }
  EXPECT_EQ(C(comp)->eqDriven, 1);
  EXPECT_EQ(C(comp)->layer, 6);
}

TEST_F(CompVars, TheAlignmentRouteAndTheEquationState) {
  const int comp = Comp();
  C(comp)->alignRoute = 255;
  // Variable 70 is no field of its own but a yes or no derived from the route: 255 gives 1 and 254
  // gives 0.
  EXPECT_EQ(ReadWord(comp, 70), 1);
  C(comp)->alignRoute = 254;
  EXPECT_EQ(ReadWord(comp, 70), 0);
  struct Case {
    uint8_t result;
    int32_t feature;
    uint8_t eqSupp;
    uint8_t route;
    uint8_t merged;
    int32_t state;
  };
  // An equation result of 1 decides alone. Without it a feature is needed, together with either
  // route 0 or the merged mark: feature 5 with route 0 gives 1, with route 3 gives 0, and with
  // route 3 and merged gives 1 again. Route 3 serves as any route other than 0.
  const Case cases[] = {
      {1, -1, 0, 3, 0, 1},  // an equation result
      {0, -1, 0, 0, 0, 0},  // no feature, no equation suppression
      {0, 5, 0, 0, 0, 1},   // a feature and route 0
      {0, 5, 0, 3, 0, 0},   // a feature, another route
      {0, 5, 0, 3, 1, 1},   // ... merged
      {0, -1, 1, 3, 0, 0},  // equation suppression, another route
  };
  for (const Case& k : cases) {
    // The case names and the record names cross here: the case's result goes into the record's
    // eqSupp, and the case's eqSupp into eqDriven.
    C(comp)->eqSupp = k.result;
    C(comp)->asmFtr = k.feature;
    C(comp)->eqDriven = k.eqSupp;
    C(comp)->alignRoute = k.route;
    C(comp)->merged = k.merged;
    EXPECT_EQ(ReadWord(comp, 75), k.state) << int(k.result) << " " << k.feature << " " << int(k.route);
  }
}

TEST_F(CompVars, TheNamesAreTexts) {
  const int comp = Comp();
  // The read copies the whole text into the caller's buffer, which therefore has the full name
  // capacity.
  char name[kCdCompNameCap] = {};
  ASSERT_EQ(Read(comp, 140, name), 0);
  EXPECT_STREQ(name, "bolt.prt");
  ASSERT_EQ(Read(comp, 150, name), 0);
  EXPECT_STREQ(name, "BOLT");
  const int mods = Mods(comp);
  // Texts follow the same rule as numbers: writing the text already stored does not mark the
  // record, a different one marks it once.
  ASSERT_EQ(Write(comp, 140, "bolt.prt"), 0);
  EXPECT_EQ(Mods(comp), mods);
  ASSERT_EQ(Write(comp, 150, "BOLT-2"), 0);
  EXPECT_STREQ(OmNameGet(&C(comp)->root), "BOLT-2");
  EXPECT_EQ(Mods(comp), mods + 1);
}

TEST_F(CompVars, TheDependentIndexDeletesTheOldNetworkFirst) {
  const int comp = Comp();
  const int old = Plain();
  C(comp)->dep = old;
  const int32_t now = Plain();
  // The write owns the cleanup of the old index, so dep must name a live object or none. The old
  // object has to be gone afterwards while the new one, made before the write, stays alive.
  ASSERT_EQ(Write(comp, 111, &now), 0);
  EXPECT_EQ(C(comp)->dep, now);
  EXPECT_FALSE(Live(old));
  EXPECT_TRUE(Live(now));
}

// The component has no field for variable 7. The message is passed on to the matrix object its mat
// names, so a read sees 21 from there and a write of 8 lands there.
TEST_F(CompVars, TheMatrixVariableIsTheMatrixObjects) {
  const int comp = Comp();
  M(C(comp)->mat)->var7 = 21;
  EXPECT_EQ(ReadWord(comp, 7), 21);
  const int32_t v = 8;
  ASSERT_EQ(Write(comp, 7, &v), 0);
  EXPECT_EQ(M(C(comp)->mat)->var7, 8);
}

TEST_F(CompVars, ARefusedMarkWritesNothing) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->flags |= 0x10;  // inactive: the manager refuses to touch it
  const uint8_t nine = 9;
  // The mark comes before the write, so when it is refused the handler answers 1 and the byte
  // keeps its old value. Here a refusal is a real error status, unlike an unlisted number.
  EXPECT_EQ(Write(comp, 81, &nine), 1);
  h.obj->flags &= static_cast<uint8_t>(~0x10);
  EXPECT_EQ(C(comp)->suppressed, 0);
}

// The generic functions take a handle and do not know the class; they reach the component's fields
// through its message handler. The sub-part kind is read as 0 first and as 2 after the field is
// set.
TEST_F(CompVars, ThroughTheGenericAccess) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  const uint8_t one = 1;
  ASSERT_EQ(CdObjVarSet(&h, 81, &one), 0);
  EXPECT_EQ(C(comp)->suppressed, 1);
  EXPECT_EQ(CdObjSubPart(&h), 0);
  C(comp)->subPart = 2;
  EXPECT_EQ(CdObjSubPart(&h), 2);
}

// ---- the pick test ----------------------------------------------------------

class CompPick : public CompMsgTest {
 protected:
  // The tests get a target object of their own in place of the global one. It starts without a
  // class, and a test sets class and path before asking.
  void SetUp() override {
    CompMsgTest::SetUp();
    saved = JgTargObj;
    targ = JsTargObj{};
    targ.cls = kCdTargNoClass;
    JgTargObj = &targ;
  }
  // The global must stop pointing to the member targ before the fixture object goes away.
  void TearDown() override {
    JgTargObj = saved;
    CompMsgTest::TearDown();
  }
  // Replaces the target's class and path. The paths in these tests begin with the two words -2 and
  // 0, and the object indexes follow.
  void Path(uint16_t cls, std::initializer_list<int> words) {
    targ.cls = cls;
    targ.pathCount = 0;
    for (int w : words) targ.path[targ.pathCount++] = w;
  }
  JsTargObj targ{};
  JsTargObj* saved = nullptr;
};

TEST_F(CompPick, SubPartsOnTheTargetPathAreEntered) {
  struct Case {
    uint16_t cls;
    std::vector<int> path;
    int idx;
    int answer;
  };
  // An answer of 0 means the sub-part is entered. On a sketch path the third word from the end
  // counts: in -2, 0, 4, 9, 7, 12 that is 9, a match, while in -2, 0, 4, 7, 12 it is 4. On a part
  // path 9 is found between 4 and 5, and a path of just -2 and 0 holds no objects.
  const Case cases[] = {
      {kCdClsSketch, {-2, 0, 4, 9, 7, 12}, 9, 0},  // third from the end of a sketch path
      {kCdClsSketch, {-2, 0, 4, 7, 12}, 9, 1},     // not on it
      {kCdClsPart, {-2, 0}, 9, 1},                 // an empty path
      {kCdClsPart, {-2, 0, 4, 9, 5}, 9, 0},        // on the path
      {kCdClsPart, {-2, 0, 4, 5}, 9, 1},           // not on the path
  };
  for (const Case& k : cases) {
    targ.cls = k.cls;
    targ.pathCount = 0;
    for (int w : k.path) targ.path[targ.pathCount++] = w;
    EXPECT_EQ(CdCompPickTest(nullptr, k.idx, kCdCompSubPart), k.answer) << k.path.size();
  }
}

TEST_F(CompPick, FeatureSetsAndOtherKinds) {
  // The two kinds read the context in opposite ways. A feature set answers 0 when either of the
  // first two flags is set and 1 when neither is. A component of kind 0 answers 1 when the first
  // flag is set and 0 otherwise. With no context both answer 0.
  JsCdCompPickCtx stop{1, 0, 0, 0, 0};
  JsCdCompPickCtx ftr{0, 1, 0, 0, 0};
  JsCdCompPickCtx plain{0, 0, 0, 0, 0};
  EXPECT_EQ(CdCompPickTest(nullptr, 3, kCdCompFtrSet), 0);
  EXPECT_EQ(CdCompPickTest(&stop, 3, kCdCompFtrSet), 0);
  EXPECT_EQ(CdCompPickTest(&ftr, 3, kCdCompFtrSet), 0);
  EXPECT_EQ(CdCompPickTest(&plain, 3, kCdCompFtrSet), 1);
  EXPECT_EQ(CdCompPickTest(nullptr, 3, 0), 0);
  EXPECT_EQ(CdCompPickTest(&stop, 3, 0), 1);
  EXPECT_EQ(CdCompPickTest(&plain, 3, 0), 0);
}

TEST_F(CompPick, TheEditPathCacheHoldsTheComponentsOnThePath) {
  // Two components of the same part; only the first is on the target path.
  const int onPath = Comp("bolt-1");
  const int beside = Comp("bolt-2");
  // The uids differ in the last number alone, so a lookup that compared just the first two would
  // take the component beside the path for the one on it.
  C(onPath)->uid = JsUid{1, 2, 3};
  C(beside)->uid = JsUid{1, 2, 4};
  const int top = Plain();
  std::snprintf(targ.fileName, sizeof(targ.fileName), "%s", bin->name);
  Path(kCdClsPart, {-2, 0, top, onPath, 5});
  // The cache is filled from the target as it stands at this call, so it has to be called again
  // after the path changes, as is done for the sketch target below.
  ASSERT_EQ(CdTargCompCache(), 0);
  EXPECT_EQ(CdAsmIsInEditPath(&C(onPath)->uid), 1);
  EXPECT_EQ(CdAsmIsInEditPath(&C(beside)->uid), 0);
  // A null uid is answered with 0, not treated as an error.
  EXPECT_EQ(CdAsmIsInEditPath(nullptr), 0);
  EXPECT_EQ(CdTargCompCacheIdx(), onPath);
  JsUid uids[4];
  int count = 0;
  ASSERT_EQ(CdTargCompCacheUids(uids, 4, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(uids[0].seq, 3);
  // A sketch target: the cache is emptied.
  Path(kCdClsSketch, {-2, 0, top, onPath, 5});
  ASSERT_EQ(CdTargCompCache(), 0);
  EXPECT_EQ(CdAsmIsInEditPath(&C(onPath)->uid), 0);
  EXPECT_EQ(CdTargCompCacheIdx(), -1);
}

TEST_F(CompPick, IdPathsAreOrderedByCountThenByteByByte) {
  const JsCdIdPath a{{0x0100}}, b{{0x0001}}, c{{1, 2}};
  // The count is compared before the contents: b has one id and c has two, so b comes first.
  EXPECT_TRUE(CdIdPathLess(b, c));  // fewer ids first
  EXPECT_FALSE(CdIdPathLess(c, b));
  // 0x0100 has byte 0 = 0x00 below 0x0001's 0x01: it sorts first, though
  // as an integer it is the larger.
  EXPECT_TRUE(CdIdPathLess(a, b));
  EXPECT_FALSE(CdIdPathLess(b, a));
  // A path must not sort before itself, a condition any ordered container places on its
  // comparison.
  EXPECT_FALSE(CdIdPathLess(a, a));
  EXPECT_TRUE(CdIdPathEqual(a, JsCdIdPath{{0x0100}}));
  EXPECT_FALSE(CdIdPathEqual(a, b));
  JsCdIdPathHidden hidden;
  // b goes in first, yet iteration starts at a with the value 2, so the container follows the byte
  // order and not the order of insertion.
  hidden[b] = 1;
  hidden[a] = 2;
  EXPECT_EQ(hidden.begin()->second, 2);
}

TEST_F(CompPick, TheInversePlacementAndTheAlignmentState) {
  const int comp = Comp();
  M(C(comp)->mat)->m = TestTranslation(1, 2, 3);
  JsObjHandle h{comp, nullptr, 0};
  JsMat3 inv{};
  // Here 1 means success and 0 that there is no inverse, the reverse of the status codes most
  // functions in these tests return. The translation by 1, 2, 3 is undone by -1, -2, -3, held in
  // the last column.
  ASSERT_EQ(CdCompGetInvMat(&h, &inv), 1);
  EXPECT_DOUBLE_EQ(inv.m[0][3], -1.0);
  EXPECT_DOUBLE_EQ(inv.m[2][3], -3.0);
  JsObjHandle other{Plain(), nullptr, 0};
  EXPECT_EQ(CdCompGetInvMat(&other, &inv), 0);
  C(comp)->alignGrp = -1;
  // The states seen here are 1 without an alignment group, 3 with a group, 2 with a group while
  // b157 is set, and 0 for an object that is no component.
  EXPECT_EQ(CdCompAlignState(&h), 1);
  JsObjHandle owner{comp, nullptr, 0};
  JsObjHandle member{Plain(), nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, &C(comp)->alignGrp), 0);
  EXPECT_EQ(CdCompAlignState(&h), 3);
  C(comp)->b157 = 1;
  EXPECT_EQ(CdCompAlignState(&h), 2);
  EXPECT_EQ(CdCompAlignState(&other), 0);
}

// ---- the start data and the move check ---------------------------------------

const char* gCommand = nullptr;

// A stand-in for a backup's variable 51: the index list in its record's
// first reserved word.
int BackupListVar(JsObjHandle* b, JsObjMsg* m) {
  // The first argument points to the variable number, negative for a read, and the second to the
  // place for the answer. Other numbers are zeroed, the same reply the component gives for a
  // variable it does not list.
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -51)
    *reinterpret_cast<int32_t*>(m->arg2) = static_cast<JsCdPentRec*>(b->obj->record)->reserved[0];
  else
    *code = 0;
  return 0;
}

// Fixture for the move check, which depends on much more than the component: the assembly mode
// setting, the feature version, the running command, the feature and that feature's parent. SetUp
// puts each of them under the test's control, and a test then changes the one it is about.
class CompMove : public CompMsgTest {
 protected:
  void SetUp() override {
    CompMsgTest::SetUp();
    savedVersion = JgFtrVersion;
    ASSERT_EQ(JkConfigTestSet("Jk.AssyMode", "yes"), 0);
    savedTarg = JgTargObj;
    JgTargObj = nullptr;
    // The function reads gCommand when it is called, so a test switches the running command by
    // assigning the variable. Null stands for no command.
    Ap::Base::instance()->setFunction<const char*()>(kCdAppCmdName, [] { return gCommand; });
    gCommand = nullptr;
    CdPentClassSetup();
    // The stand-in feature names its parent in its first word.
    OmMethodSet(kCdClsFeature, kOmMethodParent, [](JsObjHandle* f, JsObjMsg* m) {
      // The caller may ask without an output, in which case nothing is written. Otherwise a test
      // chooses a feature's parent by storing an index in the first word of its record.
      if (auto* out = reinterpret_cast<JsObjHandle*>(m->arg2))
        *out = JsObjHandle{static_cast<int32_t*>(f->obj->record)[0], nullptr, 0};
      return 0;
    });
  }
  void TearDown() override {
    JgFtrVersion = savedVersion;
    JkConfigTestSet("Jk.AssyMode", nullptr);
    JgTargObj = savedTarg;
    // The registered function is removed, so later tests do not see a command from here.
    Ap::Base::instance()->setFunction(kCdAppCmdName, static_cast<ApBaseFunc>(nullptr));
    CdPentClassSetup();  // the part entity's own handlers back
    CompMsgTest::TearDown();
  }
  // A part entity of the backup kind given, its record's other words 0.
  int Backup(uint8_t kind) {
    JsCdPentRec r{};
    r.backupKind = kind;
    // The class word carries the revision along with the class, so the object is added as a part
    // entity of the current revision.
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdClsPent, kCdPentRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  JsCdPentRec* Pent(int idx) { return static_cast<JsCdPentRec*>(Rec(idx)); }
  // A component made by a feature.
  int MovedComp() {
    const int comp = Comp();
    // The move check applies to components that have a feature, so this object must be of the
    // feature class; a plain object would end the check early.
    C(comp)->asmFtr = OfClass(kCdClsFeature);
    return comp;
  }
  int savedVersion = 0;
  JsTargObj* savedTarg = nullptr;
};

TEST_F(CompMove, OlderDocumentsLetOnlyTheirCommandsMove) {
  const int comp = MovedComp();
  JsObjHandle h{comp, nullptr, 0};
  // The limit is 2300. At 2299 the command decides: the pattern command may move the component,
  // the three move and drag commands are refused with a code of their own, and another command or
  // none gives 1. At 2300 the same CdAsmMove passes.
  JgFtrVersion = 2299;
  struct Case {
    const char* command;
    int status;
  };
  const Case cases[] = {
      {"AsmPtnAll", 0},
      {"CdAsmMove", kCdCompMoveRefused},
      {"AsAlnDrag", kCdCompMoveRefused},
      {"AsAlnDragRot", kCdCompMoveRefused},
      {"Other", 1},
      {nullptr, 1},
  };
  for (const Case& k : cases) {
    gCommand = k.command;
    EXPECT_EQ(CdCompMoveCheck(&h), k.status) << (k.command ? k.command : "(none)");
  }
  JgFtrVersion = 2300;
  gCommand = "CdAsmMove";
  EXPECT_EQ(CdCompMoveCheck(&h), 0);
}

TEST_F(CompMove, OutsideAssemblyModeOrWithoutAFeatureNothingIsChecked) {
  const int comp = MovedComp();
  JsObjHandle h{comp, nullptr, 0};
  // Version and command are chosen so that the check would refuse. The answer 0 can therefore come
  // just from the mode being off or, in the second half, from asmFtr naming something that is no
  // feature.
  JgFtrVersion = 2000;
  gCommand = "CdAsmMove";
  JkConfigTestSet("Jk.AssyMode", "no");
  EXPECT_EQ(CdCompMoveCheck(&h), 0);
  JkConfigTestSet("Jk.AssyMode", "yes");
  C(comp)->asmFtr = Plain();  // not a feature
  EXPECT_EQ(CdCompMoveCheck(&h), 0);
}

// Follows the chain from component to feature to the feature's parent. The parent is a part entity
// all along, and its backup kind decides: 0 and 1 answer no with both outputs at -1, and the
// start-data kind answers yes with the parent's index.
TEST_F(CompMove, StartDataTakesTheNewPlacement) {
  const int comp = MovedComp();
  C(comp)->uid = JsUid{7, 7, 9};
  M(C(comp)->mat)->m = TestTranslation(3, 0, 0);
  // The feature's parent: a part entity that is no backup, then one of the
  // other backup kind, then a start-data backup.
  const int backup = Backup(0);
  static_cast<int32_t*>(Rec(C(comp)->asmFtr))[0] = backup;
  JsObjHandle h{comp, nullptr, 0};
  // Both start at 0 so that the -1 below is known to come from the call.
  int start = 0, match = 0;
  EXPECT_EQ(CdCompIsFromStartData(&h, &start, &match), 0);  // no backup kind
  EXPECT_EQ(start, -1);
  EXPECT_EQ(match, -1);
  Pent(backup)->backupKind = 1;
  EXPECT_EQ(CdCompIsFromStartData(&h, &start, &match), 0);
  EXPECT_EQ(start, -1);
  Pent(backup)->backupKind = kCdBackupStartData;
  EXPECT_EQ(CdCompIsFromStartData(&h, &start, &match), 1);
  EXPECT_EQ(start, backup);
  EXPECT_EQ(match, -1);  // the backup has no list
}

// Builds the full chain: the backup answers variable 51 with an index list, entry 5 of the list
// names a group, and the group holds two matrices. The one whose uid equals the component's is the
// match, and the component's placement has to end up in it.
TEST_F(CompMove, TheStartDataObjectOfTheComponentTakesThePlacement) {
  const int comp = MovedComp();
  C(comp)->uid = JsUid{7, 7, 9};
  M(C(comp)->mat)->m = TestTranslation(3, 0, 0);
  // The start-data backup (answering variable 51 through the stand-in)
  // lists in entry 5 a group of what it made.
  OmMethodSet(kCdClsPent, kOmMethodVar, BackupListVar);
  const int backup = Backup(kCdBackupStartData);
  static_cast<int32_t*>(Rec(C(comp)->asmFtr))[0] = backup;
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 5, &list), 0);
  Pent(backup)->reserved[0] = list;
  const int other = Mat(), twin = Mat();
  // Differs from the component's uid 7, 7, 9 in the last number alone, and stands first in the
  // group, so taking the first member would pick the wrong matrix.
  Head(other)->uid = JsUid{7, 7, 8};
  Head(twin)->uid = JsUid{7, 7, 9};
  JsObjHandle owner{backup, nullptr, 0};
  // The group index starts at -1; the first addition makes the group and the second uses it.
  int group = -1;
  for (int m : {other, twin}) {
    JsObjHandle mh{m, nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &mh, &group), 0);
  }
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&lh, group, 5, 2), 0);
  JsObjHandle h{comp, nullptr, 0};
  int start = 0, match = 0;
  ASSERT_EQ(CdCompIsFromStartData(&h, &start, &match), 1);
  EXPECT_EQ(start, backup);
  EXPECT_EQ(match, twin);
  // With version 2000 and this command, a component without start data would be refused, so the 0
  // below shows that the start data was looked at first.
  JgFtrVersion = 2000;
  gCommand = "CdAsmMove";  // not asked: the start data decides
  EXPECT_EQ(CdCompMoveCheck(&h), 0);
  // The translation of 3 from the component's matrix is now in the twin, and the other member
  // still has 0. Asking whether a component may move can therefore change another object.
  EXPECT_DOUBLE_EQ(M(twin)->m.m[0][3], 3.0);
  EXPECT_DOUBLE_EQ(M(other)->m.m[0][3], 0.0);
}

}  // namespace
