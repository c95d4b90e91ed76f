// The class set-up of the assembly-owned attribute objects (class 196): the
// upgrade of older records and the message handlers; SetTarget.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "AssyFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "access/CdAccessState.h"
#include "om/OmBin.h"
#include "om/OmMethods.h"
#include "part/CdPart.h"
#include "settings/CdPrt.h"
#include "access/AccessHooks.h"

namespace {

using assy_test::AssyTest;
using assy_test::Put;

constexpr int kEchoCls = 482;                 // records the messages it receives; fails while gEchoFail names it
std::vector<std::pair<int, uint32_t>> gEcho;  // (object, method) as received
int gEchoFail = -1;

// The object is recorded before the result is chosen, so an object told to fail still shows up in
// gEcho as reached.
int Echo(JsObjHandle* h, JsObjMsg* msg) {
  gEcho.emplace_back(h->idx, msg->method);
  return h->idx == gEchoFail ? 1 : 0;
}

// Fixture for the class 196 tests. It adds a recording class whose objects can stand in for a
// part, matrix or face-attribute entry, so a test can see which dependents a handler passed its
// message to, and in what order.
class AtClass : public AssyTest {
 protected:
  void SetUp() override {
    AssyTest::SetUp();
    // The recorder's state is global and outlives a test, so each test has to start with an empty
    // list and no failing object.
    gEcho.clear();
    gEchoFail = -1;
    // The recorder answers these two messages; gEcho therefore shows net messages and transforms,
    // nothing else.
    for (uint32_t m : {kOmMethodNetMsg, kOmMethodXform}) OmMethodSet(kEchoCls, static_cast<int>(m), Echo);
  }
  int EchoObj() {
    int32_t rec[4] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(kEchoCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // An attribute object whose blank value is the one given. SetMode stores it as the last byte of
  // the wire attribute, which is where the blank tests read it back.
  int Blanked(uint8_t blank) {
    JsAssemOwnCompAt at;
    at.UpdatePartIdx(Plain());
    at.SetMode(blank);
    return Create(at);
  }
};

TEST_F(AtClass, MethodZeroAnswersTheSizeOfTheRevision) {
  struct Case {
    int revision;
    int size;
  } cases[] = {{0, 8}, {1, 72}, {2, 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision);
    // The record is all zeros, so the answer can come only from the revision and size in its head,
    // not from its contents.
    EXPECT_EQ(Size0(Stored(kCdAssyOwnAtClass, c.revision, std::vector<uint8_t>(static_cast<size_t>(c.size)))), c.size);
  }
}

// A 72-byte record has the part, transform, kinds and render words at 0 to 15, four wire bytes at
// 16 and the surface from 20 on. The upgrade has to carry all of these over, give the face lists
// -1 and zero the datum.
TEST_F(AtClass, RevisionOneMovesTheAttributes) {
  std::vector<uint8_t> b(72);
  Put<int32_t>(b, 0, 14);
  Put<int32_t>(b, 4, 15);
  Put<int32_t>(b, 8, 1 | 2);
  Put<int32_t>(b, 12, 3);
  Put(b, 16, JsWireAt{7, 1, 2, 255});
  b[20] = 'g';
  // The back colour lies 43 bytes into the surface, at byte 63 of the record. A surface copied
  // from the wrong offset would lose this value even if the name survived.
  b[20 + 43] = 99;  // the back colour's first byte
  const int idx = Stored(kCdAssyOwnAtClass, 1, b);
  ASSERT_EQ(CdAssyOwnAtRevise(0, Head(idx)), 0);
  // The record is looked up only after the upgrade, since it grows from 72 to 88 bytes and an
  // earlier pointer could refer to the old one.
  const JsCdAssyOwnAtRec* r = At(idx);
  EXPECT_EQ(Head(idx)->revision, 2);
  EXPECT_EQ(Head(idx)->size, 88);
  EXPECT_EQ(r->refPart, 14);
  EXPECT_EQ(r->xform, 15);
  EXPECT_EQ(r->kinds, 3);
  EXPECT_EQ(r->render, 3);
  EXPECT_EQ(r->wire.color, 7);
  EXPECT_EQ(r->wire.last, 255);
  EXPECT_EQ(r->surf.name[0], 'g');
  EXPECT_EQ(r->surf.back[0], 99);
  for (int list : r->faceAt) EXPECT_EQ(list, -1);
  EXPECT_EQ(r->datum[0], 0);
  EXPECT_EQ(Size0(idx), 88);
}

TEST_F(AtClass, RevisionZeroKeepsThePartAlone) {
  // The filler leaves 0xAB in bytes 4 to 7. The old second word must not be taken for a transform,
  // which has to come out as -1.
  std::vector<uint8_t> b(8, 0xAB);
  Put<int32_t>(b, 0, 21);
  const int idx = Stored(kCdAssyOwnAtClass, 0, b);
  ASSERT_EQ(CdAssyOwnAtRevise(0, Head(idx)), 0);
  const JsCdAssyOwnAtRec* r = At(idx);
  EXPECT_EQ(r->refPart, 21);
  EXPECT_EQ(r->xform, -1);
  EXPECT_EQ(r->kinds, 0);
  EXPECT_EQ(r->render, -1);
  for (int list : r->faceAt) EXPECT_EQ(list, -1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(r);
  // The fields that start as -1 all lie in the first 28 bytes; everything after them must be zero,
  // with no filler left over.
  for (int k = 28; k < 88; ++k) EXPECT_EQ(bytes[k], 0) << k;
}

// A record is upgraded only if its size is the one its revision calls for. On any refusal both
// revision and size stay as they were, so a failed upgrade never leaves a half-converted object.
TEST_F(AtClass, ReviseRefusesWhatItCannotRead) {
  struct Case {
    const char* name;
    int revision;
    int size;
  } cases[] = {{"revision 1 of 8 bytes", 1, 8}, {"revision 0 of 72 bytes", 0, 72}, {"revision 3", 3, 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int idx = Stored(kCdAssyOwnAtClass, c.revision, std::vector<uint8_t>(static_cast<size_t>(c.size), 1));
    EXPECT_EQ(CdAssyOwnAtRevise(0, Head(idx)), 1);
    EXPECT_EQ(Head(idx)->revision, c.revision);
    EXPECT_EQ(Head(idx)->size, c.size);
  }
  const int idx = Stored(kCdAssyOwnAtClass, 1, std::vector<uint8_t>(72, 1));
  // With the first allocation failing, the upgrade has to report 1 while the old record is still
  // whole, so it must get its memory before it touches the head.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdAssyOwnAtRevise(0, Head(idx)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(idx)->size, 72);
  EXPECT_EQ(Head(idx)->revision, 1);
}

TEST_F(AtClass, TheBlankCommand) {
  // Command 0 stores 255 and command 1 stores 0, whatever was there. Command 255 swaps 0 and 255
  // but leaves another value such as 7 alone. Other commands, here 2 and 254, change nothing.
  struct Case {
    uint8_t blank;
    int command;
    uint8_t after;
  } cases[] = {
      {0, 0, 255},   {255, 0, 255}, {255, 1, 0}, {0, 1, 0}, {0, 255, 255},
      {255, 255, 0}, {7, 255, 7},   {7, 0, 255}, {0, 2, 0}, {255, 254, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.blank) + " command " + std::to_string(c.command));
    const int idx = Blanked(c.blank);
    const int mods = Head(idx)->modCount;
    ASSERT_EQ(Send(idx, kOmMethodBlank, 0, static_cast<uintptr_t>(c.command)), 0);
    EXPECT_EQ(At(idx)->wire.last, c.after);
    // The modification count goes up by one only when the value really changes: 255 under command
    // 0 stays 255 and is not counted.
    EXPECT_EQ(Head(idx)->modCount, mods + (c.after != c.blank ? 1 : 0));
  }
}

TEST_F(AtClass, TheTransformQueryAndOtherVariables) {
  JsAssemOwnCompAt at;
  at.SetMatIdx(31);
  at.SetOverFlag(kCdAssyOwnAtXform);
  const int idx = Create(at);
  // Code -7 writes the transform index, 31, to the second argument. Code -5 is answered by setting
  // the code itself to 0. Other codes leave both alone, and all four succeed.
  struct Case {
    int32_t code;
    int32_t codeAfter;
    int32_t out;
  } cases[] = {{-7, -7, 31}, {-5, 0, -2}, {5, 5, -2}, {7, 7, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int32_t code = c.code;
    // -2 marks an output the handler did not write.
    int32_t out = -2;
    ASSERT_EQ(Send(idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&code), reinterpret_cast<uintptr_t>(&out)), 0);
    EXPECT_EQ(code, c.codeAfter);
    EXPECT_EQ(out, c.out);
  }
}

TEST_F(AtClass, DisplayAttributesGetAndSet) {
  JsAssemOwnCompAt at;
  at.UpdatePartIdx(Plain());
  at.SetMode(255);
  JsSurfAt s{};
  s.name[0] = 'q';
  at.SetSurfAt(s);
  const int idx = Create(at);
  JsCdAssyOwnAtGenAt g{};
  ASSERT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&g)), 0);
  EXPECT_EQ(g.surf.name[0], 'q');
  EXPECT_EQ(g.wire.last, 255);
  EXPECT_EQ(g.validSurf, 1);
  EXPECT_EQ(g.validWire, 1);
  JsCdAssyOwnAtGenAt w{};
  // The same message reads or writes depending on this field. When writing, the valid flags choose
  // which attributes are taken, so the 'z' in the surface must not replace the stored 'q'.
  w.set = 1;
  w.wire = JsWireAt{5, 6, 7, 0};
  w.surf.name[0] = 'z';
  w.validWire = 1;  // the surface is not valid: kept
  const int kinds = At(idx)->kinds;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&w)), 0);
  EXPECT_EQ(At(idx)->wire.color, 5);
  EXPECT_EQ(At(idx)->wire.last, 0);
  EXPECT_EQ(At(idx)->surf.name[0], 'q');
  EXPECT_EQ(At(idx)->kinds, kinds);
}

TEST_F(AtClass, TheNetMessageReachesEveryDependent) {
  JsAssemOwnCompAt at;
  const int part = EchoObj();
  const int mat = EchoObj();
  at.UpdatePartIdx(part);
  at.SetMatIdx(mat);
  // Both kinds are held, so the message has the transform and the face lists to visit as well as
  // the part.
  at.SetOverFlag(kCdAssyOwnAtXform | kCdAssyOwnAtFaceAt);
  const int idx = Create(at);
  JsObjHandle h{idx, nullptr, 0};
  JsObjHandle e1{EchoObj(), nullptr, 0};
  JsObjHandle e3{EchoObj(), nullptr, 0};
  ASSERT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &e1, 1), 0);
  // List 2 stays empty between two filled ones; the walk has to step over it and still reach list
  // 3.
  ASSERT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &e3, 3), 0);
  ASSERT_EQ(Send(idx, kOmMethodNetMsg), 0);
  std::vector<int> reached;
  for (auto& [obj, method] : gEcho)
    if (method == kOmMethodNetMsg) reached.push_back(obj);
  // The order matters: part, then matrix, then face lists by number.
  EXPECT_EQ(reached, (std::vector<int>{part, mat, e1.idx, e3.idx}));

  gEcho.clear();
  gEchoFail = mat;
  EXPECT_EQ(Send(idx, kOmMethodNetMsg), 1);
  EXPECT_EQ(gEcho.size(), 2u);  // stopped at the transform

  gEcho.clear();
  // While this global is set, the message succeeds without reaching any dependent. It is put back
  // before the last check so that later tests do not inherit it.
  JgIgnoreAssemblyOwnData = 1;
  EXPECT_EQ(Send(idx, kOmMethodNetMsg), 0);
  JgIgnoreAssemblyOwnData = 0;
  EXPECT_TRUE(gEcho.empty());
}

int gMade = -1;
// Stands in for the matrix service. It ignores the matrix it is given and hands back the object
// chosen in gMade.
int MakeEcho(const JsMat3*, int, int* index) {
  *index = gMade;
  return 0;
}

TEST_F(AtClass, TransformMakesAMatrixWhenThereIsNone) {
  JsAssemOwnCompAt at;
  at.UpdatePartIdx(Plain());
  const int idx = Create(at);
  JsMat3 move = JgIdentMat3;
  // Without a service to make the matrix, the message fails, logs one error and leaves the
  // transform at -1.
  JgDbObjCalls.matCreate = nullptr;
  EXPECT_EQ(Send(idx, kOmMethodXform, reinterpret_cast<uintptr_t>(&move)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(At(idx)->xform, -1);
  // The new matrix is a recording object, so the test can see that the transform message is passed
  // on to it once after it has been made.
  gMade = EchoObj();
  JgDbObjCalls.matCreate = MakeEcho;
  ASSERT_EQ(Send(idx, kOmMethodXform, reinterpret_cast<uintptr_t>(&move)), 0);
  EXPECT_EQ(At(idx)->xform, gMade);
  ASSERT_EQ(gEcho.size(), 1u);
  EXPECT_EQ(gEcho[0], std::make_pair(gMade, static_cast<uint32_t>(kOmMethodXform)));
  EXPECT_EQ(At(idx)->kinds, 0);  // the kind flags are not changed
}

TEST_F(AtClass, TheClassNameAndTheDump) {
  const int idx = Blanked(0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), JkMsg(JkDbMsgID(), 2450));
}

TEST_F(AtClass, SetTargetGoesToTheReplacementPartsBin) {
  JsAssemOwnCompAt none;
  // The 5 shows whether the handle was written; a call that has nothing to do must leave it alone.
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(none.SetTarget(0, &out), 0);  // no bin name: nothing
  EXPECT_EQ(out.idx, 5);

  JsAssemOwnCompAt at;
  ASSERT_EQ(at.UpdateBinName("assy-own", kCdAssyOwnAtBin), 0);
  ASSERT_EQ(at.UpdateRefPrtBinName("assy-part"), 0);
  at.UpdatePartIdx(17);
  ASSERT_EQ(at.SetTarget(0, &out), 0);
  // State 0 gives the part index as stored, without looking at the object: the test has put
  // nothing at 17.
  EXPECT_EQ(out.idx, 17);
  EXPECT_STREQ(doc->activeBin->name, "assy-part");
  EXPECT_EQ(doc->activeSlot, 1);

  // State -2 moves a part state to its owner part; a part that is no state
  // (idxOwnerPart -1) stays; an object that is no part fails.
  JsObjBin* partBin = doc->activeBin;
  // Adds a zeroed part record to the replacement parts' bin. The buffer is made of 32-bit words,
  // so the field's byte offset is divided by four to find its word.
  auto partRec = [&](int owner) {
    std::vector<int32_t> words(kCdPartSize / sizeof(int32_t), 0);
    words[offsetof(JsCdPart, idxOwnerPart) / sizeof(int32_t)] = owner;
    JsOmAddHead h = TestAddHead(words.data(), kCdPartSize, OmClassWord(kCdClsPart, kCdPartRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, partBin, &h, &idx), 0);
    return idx;
  };
  const int owner = partRec(-1);
  const int state = partRec(owner);
  at.UpdatePartIdx(state);
  ASSERT_EQ(at.SetTarget(-2, &out), 0);
  EXPECT_EQ(out.idx, owner);
  at.UpdatePartIdx(owner);
  ASSERT_EQ(at.SetTarget(-2, &out), 0);
  EXPECT_EQ(out.idx, owner);
  int32_t plain[2] = {};
  JsOmAddHead ph = TestAddHead(plain, sizeof(plain), OmClassWord(assy_test::kPlainCls, 0));
  int other = -1;
  ASSERT_EQ(OmDocObjAdd(doc, partBin, &ph, &other), 0);
  at.UpdatePartIdx(other);
  EXPECT_EQ(at.SetTarget(-2, &out), 1);
  for (const char* name : {"assy-part"}) {
    JsObjBin* b = OmBinPtr(name);
    ASSERT_NE(b, nullptr);
    // The bin was made by SetTarget, not by the fixture, so the test closes it itself.
    EXPECT_EQ(OmBinFileClose(b, 1), 0);
  }
}

TEST_F(AtClass, TheDumpShowsTheKindsItHolds) {
  JsAssemOwnCompAt at;
  at.UpdatePartIdx(Plain());
  at.SetOverFlag(kCdAssyOwnAtMode);
  at.SetMode(255);
  const int withWire = Create(at);
  // SetOverFlag replaces the kinds held before. The second object keeps the value 255 but no
  // longer holds kind 1, so the dumps differ by the kind and not by the data.
  at.SetOverFlag(kCdAssyOwnAtRender);
  const int withoutWire = Create(at);
  const std::string a = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, withWire, m); });
  const std::string b = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, withoutWire, m); });
  for (const std::string* s : {&a, &b}) {
    EXPECT_NE(s->find(JkMsg(JkDbMsgID(), 2450)), std::string::npos) << *s;
    EXPECT_NE(s->find(JkMsg(JkDbMsgID(), 158)), std::string::npos) << *s;
    EXPECT_NE(s->find(JkMsg(JkDbMsgID(), 263)), std::string::npos) << *s;
  }
  // The wire attribute only where kind 1 is held.
  const std::string wire = Printed([](JsObjMsg* m) {
    const JsWireAt w{0, 0, 0, 255};
    CdPrtWireAt(m, &w);
  });
  // An empty text would be found in every string, which would make the two searches below
  // meaningless.
  ASSERT_FALSE(wire.empty());
  EXPECT_NE(a.find(wire), std::string::npos) << a;
  EXPECT_EQ(b.find(wire), std::string::npos) << b;
}

}  // namespace
