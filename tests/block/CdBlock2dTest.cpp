// 2D blocks: creation with their sketch, the reference list, the variables
// (writes touch only on a change), the flexible tests and the rename of a
// block's link.
#include <cstring>
#include <string>

#include "BlockFixture.h"
#include "core/JkMem.h"
#include "access/CdObjMat.h"
#include "access/CdObjTrav.h"
#include "access/CdTarg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using Block2d = BlockTest;

TEST_F(Block2d, ANewBlockOwnsASketchOfItsNameAndIsItsParent) {
  // A new block takes the current wire attributes from this global: colour 5 from its first field,
  // width 3 from its third. It is cleared at the end of the test for those that follow.
  JgCdWireAt = JsWireAt{5, 2, 3, 0};
  JsObjHandle b = Block("Door");
  ASSERT_GE(b.idx, 1);
  EXPECT_EQ(Head(b.idx)->classId, 197);
  EXPECT_EQ(Head(b.idx)->revision, 0);
  EXPECT_EQ(StoredSize(b.idx), 176);
  const JsCdBlock2d r = *B(b);
  EXPECT_STREQ(OmNameGet(&r.name), "Door");
  // Until a first reference is listed there is no list object, and without a link there is no
  // string object; -1 stands for both.
  EXPECT_EQ(r.instances, -1);
  EXPECT_EQ(r.link, -1);
  EXPECT_EQ(r.wire.color, 5);
  EXPECT_EQ(r.wire.width, 3);
  ASSERT_GE(r.sketch, 1);
  EXPECT_EQ(Head(r.sketch)->classId, kCdClsSketch);
  // The sketch gets the block's name as its own, and the parent lookup below leads from it back to
  // the block.
  EXPECT_STREQ(OmNameGet(&Sketch(r.sketch)->name), "Door");
  JsObjHandle sk{r.sketch, nullptr, 0}, parent{-1, nullptr, 0};
  ASSERT_EQ(CdObjGetPar(&sk, &parent), 0);
  EXPECT_EQ(parent.idx, b.idx);
  // Negative numbers read a variable and positive ones write it.
  int32_t code = -kCdBlock2dVarSketch, sketch = 0;
  EXPECT_EQ(Var(b.idx, code, &sketch), 0);
  EXPECT_EQ(sketch, r.sketch);
  JgCdWireAt = JsWireAt{};
}

TEST_F(Block2d, CreateRefusesNullArguments) {
  JsObjHandle h{5, nullptr, 0};
  EXPECT_EQ(CdBlock2dCreate(nullptr, &h), 1);
  EXPECT_EQ(CdBlock2dCreate("B", nullptr), 1);
}

TEST_F(Block2d, AReferenceAddedTwiceIsListedOnce) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  // RefIn has already listed the reference. Adding it again succeeds without a second entry, so
  // callers need not check first.
  EXPECT_EQ(CdBlock2dAddInstance(&b, r.idx), 0);
  int n = 0;
  int* refs = nullptr;
  ASSERT_EQ(CdBlock2dGetInstances(&b, &n, &refs), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(refs[0], r.idx);
  // The list comes back as an array the caller frees with JkMemFree, including when it has no
  // entries.
  JkMemFree(&refs);
}

TEST_F(Block2d, TheListOperationsRefuseAnotherClass) {
  JsObjHandle b = Block("B");
  JsObjHandle sk{B(b)->sketch, nullptr, 0};
  int n = 3;
  // A non-null marker that is not followed. The refused call must replace it with null and the 3
  // with 0, so a caller that cleans up regardless does not free a stray pointer.
  int* refs = reinterpret_cast<int*>(8);
  EXPECT_EQ(CdBlock2dAddInstance(&sk, 4), 1);
  EXPECT_EQ(CdBlock2dRemInstance(&sk, 0, 0), 1);
  EXPECT_EQ(CdBlock2dGetInstances(&sk, &n, &refs), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(refs, nullptr);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  EXPECT_EQ(CdBlock2dTravProf(&sk, &m), 1);
  EXPECT_EQ(CdBlock2dTravEq(&sk, &m), 1);
  // This one answers a question instead of a status: a wrong class or index 0 gives 0, meaning no,
  // where the calls above give 1 for an error.
  EXPECT_EQ(CdBlock2dInstInTarg(sk.idx), 0);
  EXPECT_EQ(CdBlock2dInstInTarg(0), 0);
  // A block without a list has nothing to remove.
  EXPECT_EQ(CdBlock2dRemInstance(&b, 0, 0), 0);
}

TEST_F(Block2d, PruningDropsOnlyTheDeletedReference) {
  JsObjHandle b = Block("B");
  JsObjHandle r1 = RefIn(0, b), r2 = RefIn(0, b), r3 = RefIn(0, b);
  // Deleted directly in the bin, without telling the block, so its list still names r2 until it is
  // pruned.
  ASSERT_EQ(OmDocNetDelIdx(doc, bin, r2.idx), 0);
  // Index 0 prunes: entries whose object is gone are dropped and the others keep their order.
  EXPECT_EQ(CdBlock2dRemInstance(&b, 0, 0), 0);
  int n = 0;
  int* refs = nullptr;
  ASSERT_EQ(CdBlock2dGetInstances(&b, &n, &refs), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(refs[0], r1.idx);
  EXPECT_EQ(refs[1], r3.idx);
  JkMemFree(&refs);
  EXPECT_EQ(Head(r1.idx)->classId, kCdBlkRefClass);
}

TEST_F(Block2d, RemovingOneOrAllReferences) {
  JsObjHandle b = Block("B");
  JsObjHandle r1 = RefIn(0, b), r2 = RefIn(0, b), r3 = RefIn(0, b);
  // One taken out and kept, one taken out and deleted.
  EXPECT_EQ(CdBlock2dRemInstance(&b, r1.idx, 0), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, r1.idx), kCdBlkRefClass);
  EXPECT_EQ(CdBlock2dRemInstance(&b, r2.idx, 1), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, r2.idx), kOmNoClass);
  int n = 0;
  int* refs = nullptr;
  ASSERT_EQ(CdBlock2dGetInstances(&b, &n, &refs), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(refs[0], r3.idx);
  JkMemFree(&refs);
  // All of them, deleted.
  EXPECT_EQ(CdBlock2dRemInstance(&b, -1, 1), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, r3.idx), kOmNoClass);
  // An emptied list still reads back with status 0 and a count of 0.
  ASSERT_EQ(CdBlock2dGetInstances(&b, &n, &refs), 0);
  EXPECT_EQ(n, 0);
  JkMemFree(&refs);
}

// Each byte variable: what a write leaves and whether it touched.
struct ByteCase {
  int number;
  uint8_t flexible;  // the block's flexible byte before the write
  uint8_t value;     // written
  uint8_t reads;     // read back
  int touches;       // touches the write made
};
class Block2dBytes : public BlockTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(Block2dBytes, WritesTouchOnlyOnAChange) {
  const ByteCase c = GetParam();
  JsObjHandle b = Block("B");
  // Set in the record directly, so this does not count as a touch; the counter is read after it.
  B(b)->flexible = c.flexible;
  const int mods = Mods(b.idx);
  uint8_t v = c.value;
  EXPECT_EQ(Var(b.idx, c.number, &v), 0);
  EXPECT_EQ(Mods(b.idx), mods + c.touches);
  // Starts at 99, which no case expects, so a read that stores nothing is noticed.
  uint8_t out = 99;
  EXPECT_EQ(Var(b.idx, -c.number, &out), 0);
  EXPECT_EQ(out, c.reads);
}
// Variable 60 depends on the flexible byte. On a block that is not flexible the write answers 0
// but is dropped, so it reads back 0 with no touch; on a flexible one the same write sticks and
// touches once.
INSTANTIATE_TEST_SUITE_P(CdBlock2d, Block2dBytes,
                         ::testing::Values(ByteCase{60, 0, 1, 0, 0},  // flags bit 0, not flexible: unchanged
                                           ByteCase{60, 1, 1, 1, 1}, ByteCase{228, 0, 0, 0, 0},   // override
                                           ByteCase{228, 0, 1, 1, 1}, ByteCase{365, 0, 1, 1, 1},  // flexible
                                           ByteCase{365, 1, 1, 1, 0}));

TEST_F(Block2d, TheDescriptionIsCutToItsFieldAndOtherNumbersGoToTheSketch) {
  JsObjHandle b = Block("B");
  // Of 200 characters 95 remain, since the terminator needs room in the field as well.
  const std::string longText(200, 'x');
  EXPECT_EQ(Var(b.idx, kCdBlock2dVarDesc, const_cast<char*>(longText.c_str())), 0);
  char out[kCdBlock2dDescBytes] = {};
  EXPECT_EQ(Var(b.idx, -kCdBlock2dVarDesc, out), 0);
  EXPECT_EQ(std::string(out), std::string(95, 'x'));
  // Variable 10 is the sketch's tolerance.
  double tol = 0.0;
  // The block does not handle this number itself and passes it on to its sketch, so the value must
  // equal the one in the sketch's record.
  EXPECT_EQ(Var(b.idx, -10, &tol), 0);
  EXPECT_EQ(tol, Sketch(B(b)->sketch)->tol);
}

TEST_F(Block2d, TheFlexibleTestFollowsReferencesAndSketches) {
  JsObjHandle b = Block("B");
  JsObjHandle r = RefIn(0, b);
  const int sk = B(b)->sketch;
  // Three ways to the same block: its own index, a reference to it and its sketch. The answer has
  // to follow the block's flexible byte for all three.
  for (int idx : {b.idx, r.idx, sk}) EXPECT_EQ(CdBlock2dIsFlexible(idx), 0) << idx;
  B(b)->flexible = 1;
  for (int idx : {b.idx, r.idx, sk}) EXPECT_EQ(CdBlock2dIsFlexible(idx), 1) << idx;
  EXPECT_EQ(CdBlock2dIsFlexible(0), 0);
  // An index with no object behind it counts as not flexible and is no error.
  EXPECT_EQ(CdBlock2dIsFlexible(9999), 0);
}

TEST_F(Block2d, AnInstanceInTheTargetNeedsAFlexibleBlockWithItsFlag) {
  JsObjHandle b = Block("B");
  int host = -1;
  ASSERT_EQ(CdProfCreate("Host", 0, 0, &host), 0);
  RefIn(host, b);
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  targ.handle = JsObjHandle{host, nullptr, 0};
  // targ lives on this function's stack, so the global must get its old pointer back before the
  // test returns.
  JsTargObj* saved = JgTargObj;
  JgTargObj = &targ;
  // The conditions are added one at a time: the host already holds a reference, then the flexible
  // byte is set, then flag bit 0. Just the last step turns the answer to 1.
  EXPECT_EQ(CdBlock2dInstInTarg(b.idx), 0);
  B(b)->flexible = 1;
  EXPECT_EQ(CdBlock2dInstInTarg(b.idx), 0);
  B(b)->flags = kCdBlock2dFlagBit0;
  EXPECT_EQ(CdBlock2dInstInTarg(b.idx), 1);
  // The target is now the block's own sketch, which holds no reference to the block, so the answer
  // falls back to 0 although both settings remain.
  targ.handle.idx = B(b)->sketch;
  EXPECT_EQ(CdBlock2dInstInTarg(b.idx), 0);
  JgTargObj = saved;
}

// Message 16 with the update flag renames through the link.
class Block2dRename : public BlockTest {
 protected:
  int Link(JsObjHandle b, const char* text) {
    int link = -1;
    EXPECT_EQ(OmDocStringCreate(doc, bin, text, 0, &link), 0);
    int32_t v = link;
    // The string object is made first, since the variable stores its index. On a failed creation
    // link stays out of use and the EXPECT reports it.
    EXPECT_EQ(Var(b.idx, kCdBlock2dVarLink, &v), 0);
    return link;
  }
  std::string Text(int link) {
    JsObjHandle l{link, nullptr, 0};
    char* t = nullptr;
    // The handle starts with an index alone and has to be resolved before the string can be asked
    // for.
    EXPECT_EQ(OmUpdHandle(&l), 0);
    EXPECT_EQ(OmObjInqString(&l, &t), 0);
    return t ? t : "";
  }
  int Rename(JsObjHandle b, JsCdBlkRename* q, bool update) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodUpdName);
    // The rename record travels as an integer in arg2 and the handler casts it back, so q must
    // outlive the call. What the handlers count in it is visible to the test afterwards.
    m.arg2 = reinterpret_cast<uintptr_t>(q);
    m.flag = update ? 1 : 0;
    return OmDocObjMsgIdx(doc, bin, b.idx, &m);
  }
  static JsCdBlkRename Names(const char* file, const char* obj) {
    // Zeroing the record makes the counters start at 0; the block compares the file counter before
    // and after the link has handled the message.
    JsCdBlkRename q{};
    std::snprintf(q.oldFile, sizeof q.oldFile, "%s", file);
    std::snprintf(q.oldObj, sizeof q.oldObj, "%s", obj);
    return q;
  }
  // A string-object handler that renames: it raises the file counter.
  static int Renames(JsObjHandle*, JsObjMsg* msg) {
    ++reached;
    // arg2 may be empty, so the record is checked before its counter is raised.
    if (auto* q = reinterpret_cast<JsCdBlkRename*>(msg->arg2)) ++q->fileCount;
    return 0;
  }
  // One that renames nothing.
  static int Keeps(JsObjHandle*, JsObjMsg*) {
    ++reached;
    return 0;
  }
  // Static because the method table takes plain functions that have no fixture at hand. The tests
  // share it, so they set it to 0 before sending.
  static int reached;
};
int Block2dRename::reached = 0;

TEST_F(Block2dRename, WithoutTheUpdateFlagNothingIsReached) {
  JsObjHandle b = Block("B");
  const int link = Link(b, "a,lib.dwg,Door,c,7,e");
  JfOmMethodFn saved = nullptr, savedSketch = nullptr;
  ASSERT_EQ(OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, Renames, &saved), 0);
  // The sketch's handler is swapped as well, so that the count of 0 speaks for both objects the
  // message could reach.
  ASSERT_EQ(OmMethodUpdate(kCdClsSketch, kOmMethodUpdName, Renames, &savedSketch), 0);
  reached = 0;
  JsCdBlkRename q = Names("lib.dwg", "Door");
  EXPECT_EQ(Rename(b, &q, false), 0);
  EXPECT_EQ(reached, 0);  // neither the link nor the sketch
  EXPECT_EQ(Text(link), "a,lib.dwg,Door,c,7,e");
  // Method tables belong to the class and outlast the test, so the former handlers go back.
  // Reusing the variable as output is fine because its value has already been passed.
  OmMethodUpdate(kCdClsSketch, kOmMethodUpdName, savedSketch, &savedSketch);
  OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, saved, &saved);
}

TEST_F(Block2dRename, AMatchingRenameResetsTheFifthField) {
  JsObjHandle b = Block("B");
  // A link text past the first read's 512 bytes and the second's 2048 is
  // stored back whole.
  const std::string tail(3000, 'z');
  // The second field is the file and the third the object, which must match the names in the
  // request; the fifth is the 7 that becomes 0. The whole text is 21 + 3000 = 3021 characters.
  const int link = Link(b, ("a,lib.dwg,Door,c,7,e," + tail).c_str());
  JfOmMethodFn saved = nullptr;
  ASSERT_EQ(OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, Renames, &saved), 0);
  reached = 0;
  JsCdBlkRename q = Names("lib.dwg", "Door");
  // The link's handler raises fileCount from 0 to 1. That rise, not the handler's status, makes
  // the block rewrite the fifth field.
  EXPECT_EQ(Rename(b, &q, true), 0);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Text(link), "a,lib.dwg,Door,c,0,e," + tail);
  // Another file: the link is not this one's; nothing reached.
  JsCdBlkRename other = Names("other.dwg", "Door");
  EXPECT_EQ(Rename(b, &other, true), 0);
  EXPECT_EQ(reached, 1);
  // A text of fewer than five commas has no fifth field: left as it is.
  JsObjHandle b2 = Block("B2");
  const int shortLink = Link(b2, "a,lib.dwg,Door,c,7");
  // A new record, since the counter in q already stands at 1.
  JsCdBlkRename again = Names("lib.dwg", "Door");
  EXPECT_EQ(Rename(b2, &again, true), 0);
  // The handler was reached for the short text too, so its names matched; only the rewriting was
  // left out, as four commas do not close a fifth field.
  EXPECT_EQ(reached, 2);
  EXPECT_EQ(Text(shortLink), "a,lib.dwg,Door,c,7");
  OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, saved, &saved);
}

TEST_F(Block2dRename, AnUnchangedCounterLeavesTheText) {
  JsObjHandle b = Block("B");
  const int link = Link(b, "a,lib.dwg,Door,c,7,e");
  JfOmMethodFn saved = nullptr;
  ASSERT_EQ(OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, Keeps, &saved), 0);
  reached = 0;
  JsCdBlkRename q = Names("lib.dwg", "Door");
  EXPECT_EQ(Rename(b, &q, true), 0);
  // The names match and the handler runs, but the counter stays at 0, so the 7 is kept.
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(Text(link), "a,lib.dwg,Door,c,7,e");
  OmMethodUpdate(Head(link)->classId, kOmMethodUpdName, saved, &saved);
}

TEST_F(Block2d, UnlinkDeletesTheLink) {
  JsObjHandle b = Block("B");
  int link = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "x", 0, &link), 0);
  B(b)->link = link;
  EXPECT_EQ(Send(b.idx, kOmMethodUnlink), 0);
  // The index is cleared together with the deletion; otherwise the block would point at an object
  // that is gone.
  EXPECT_EQ(B(b)->link, -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, link), kOmNoClass);
}

// Objects of the class in the active bin.
static int CountOf(JsObjBin* bin, int cls) {
  int n = 0;
  // Object indices start at 1, and the bound of 199 is ample for the few objects these tests make.
  for (int i = 1; i < 200; ++i) n += OmBinObjClassIdx(bin, i) == cls ? 1 : 0;
  return n;
}

TEST_F(Block2d, AFailedCreateLeavesNothing) {
  Block("First");
  const int blocks = CountOf(bin, kCdBlock2dClass), sketches = CountOf(bin, kCdClsSketch);
  // The object manager keeps the storage of deleted objects for its undo:
  // what a failure leaves is told by the live objects.
  int failures = 0;
  // The failing allocation moves on with k, so creation breaks off at a later point each round
  // until it succeeds.
  for (long k = 1; k < 300; ++k) {
    JkMemTestFailAt(k);
    JsObjHandle h{-1, nullptr, 0};
    const int st = CdBlock2dCreate("Second", &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(CountOf(bin, kCdBlock2dClass), blocks + 1);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(h.idx, -1);
    EXPECT_EQ(CountOf(bin, kCdBlock2dClass), blocks) << k;
    // The block and its sketch are separate objects. If creation fails after one of them exists,
    // that one has to be removed again.
    EXPECT_EQ(CountOf(bin, kCdClsSketch), sketches) << k;
  }
  EXPECT_GT(failures, 0);
}

TEST_F(Block2d, TheObjectLayersEquationWalkReachesTheBlock) {
  JsObjHandle b = Block("B");
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  EXPECT_EQ(CdObjTravEq(&b, &m), 0);
  // The walk reaches the block through this function pointer. Without it the same call has nowhere
  // to go and answers 1.
  JgDbTargCalls.block2dTravEq = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdObjTravEq(&b, &m), 1);
}

TEST_F(Block2d, ATransformMovesTheContentsOfAFlexibleBlockOnly) {
  // A block that is not flexible moves with its sketch's placement; a
  // flexible one moves its members.
  for (uint8_t flexible : {0, 1}) {
    JsObjHandle b = Block(flexible ? "Flex" : "Fixed");
    B(b)->flexible = flexible;
    const int line = LineIn(B(b)->sketch, 0, 0, 1, 0);
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][3] = 2.0;
    EXPECT_EQ(Send(b.idx, kOmMethodXform, &m), 0);
    JsObjHandle lh{line, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&lh), 0);
    // The flexible block's line is moved itself, from x = 0 to 2. In the fixed block it keeps 0
    // and the shift is found in the sketch's matrix.
    EXPECT_EQ(static_cast<const JsCdLine2*>(lh.obj->record)->p0[0], flexible ? 2.0 : 0.0);
    const int mat = Sketch(B(b)->sketch)->mat;
    if (!flexible) {
      // The sketch refers to its matrix by index, so 1 or more shows that the transform gave it
      // one.
      ASSERT_GE(mat, 1);
      JsObjHandle sk{B(b)->sketch, nullptr, 0};
      JsMat3 placed{};
      ASSERT_EQ(CdObjGetMat2(&sk, &placed), 0);
      EXPECT_EQ(placed.m[0][3], 2.0);
    }
  }
}

// Every variable: writing the value it holds touches nothing and answers 0;
// writing another while the touch is refused answers 1 and leaves it.
TEST_F(Block2d, EachWriteTouchesFirstAndOnlyOnAChange) {
  struct Case {
    int number;
    std::vector<uint8_t> other;  // a value the block does not hold
  };
  // Turns an int32 into its bytes, so that numbers, single bytes and text can go through the same
  // untyped pointer.
  auto Int = [](int32_t v) {
    std::vector<uint8_t> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    return b;
  };
  const Case cases[] = {
      {14, Int(77)},                  // link
      {55, {'D', 'o', 'o', 'r', 0}},  // description
      {60, {1}},                      // flags bit 0, on a flexible block
      {228, {1}},                     // override
      {244, Int(88)},                 // sketch
      {365, {0}},                     // flexible
  };
  for (const Case& c : cases) {
    JsObjHandle b = Block("B");
    // Needed by two cases: flag bit 0 is accepted on a flexible block alone, and writing 0 to
    // variable 365 is a change just when it holds 1.
    B(b)->flexible = 1;
    // As large as the description and zeroed, so one buffer suits each variable and bytes beyond a
    // short value stay 0 for the comparison at the end.
    uint8_t held[kCdBlock2dDescBytes] = {};
    ASSERT_EQ(Var(b.idx, -c.number, held), 0) << c.number;
    const int mods = Mods(b.idx);
    uint8_t same[kCdBlock2dDescBytes];
    std::memcpy(same, held, sizeof same);
    EXPECT_EQ(Var(b.idx, c.number, same), 0) << c.number;
    EXPECT_EQ(Mods(b.idx), mods) << c.number;
    std::vector<uint8_t> other = c.other;
    // Padded with zeros to the full description size, so a handler that reads the whole field
    // stays inside the buffer.
    other.resize(kCdBlock2dDescBytes);
    Head(b.idx)->flags |= 0x10;  // inactive: the touch is refused
    // The status must be 1 here: the value differs, so the write has to ask for the touch, and it
    // must do so before storing anything.
    EXPECT_EQ(Var(b.idx, c.number, other.data()), 1) << c.number;
    Head(b.idx)->flags &= ~0x10u;
    uint8_t after[kCdBlock2dDescBytes] = {};
    ASSERT_EQ(Var(b.idx, -c.number, after), 0) << c.number;
    // Comparing the full buffers shows the old value intact, including text that a partial copy
    // would have altered.
    EXPECT_EQ(std::vector<uint8_t>(after, after + sizeof after), std::vector<uint8_t>(held, held + sizeof held))
        << c.number;
    EXPECT_EQ(Mods(b.idx), mods) << c.number;
  }
}
