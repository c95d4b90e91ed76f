// The brep container record: creation, the upgrade of older records, the
// stored sizes and the handlers of its messages.
#include <cstddef>
#include <string>
#include <vector>

#include "BrepFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "feature/CdFixIdx.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "part/CdPart.h"

namespace {

using BrepRecord = BrepTest;

TEST_F(BrepRecord, ANewBrepHasNoGroupsAndItsCountersAtOne) {
  struct Case {
    int parent;
  };
  // The parent index is stored as given, with -1 meaning none.
  for (const Case c : {Case{-1}, Case{7}}) {
    int b = -1;
    ASSERT_EQ(CdBrepCreate2(c.parent, &b), 0);
    const JsOmObj* h = Head(b);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->classId, 40);
    EXPECT_EQ(h->revision, 2);
    // The record is 14 words of 4 bytes. The dump and upgrade tests below depend on this layout:
    // the groups are words 0 to 5, the next shell id is word 8, the parent word 11 and the
    // reserved words are the last two.
    EXPECT_EQ(h->size, 56);
    const JsCdBrep r = *Rec(b);
    EXPECT_EQ(r.shapeGrp, -1);
    EXPECT_EQ(r.shellGrp, -1);
    EXPECT_EQ(r.loopGrp, -1);
    EXPECT_EQ(r.edgeGrp, -1);
    EXPECT_EQ(r.vertexGrp, -1);
    EXPECT_EQ(r.otherGrp, -1);
    EXPECT_EQ(r.lblGen, -1);
    EXPECT_EQ(r.lblCounter, 1);
    EXPECT_EQ(r.nextShellId, 1);
    EXPECT_EQ(r.nextFaceNum, 1);
    EXPECT_EQ(r.nextEdgeNum, 1);
    EXPECT_EQ(r.parent, c.parent);
    EXPECT_EQ(r.reserved[0], 0);
    EXPECT_EQ(r.reserved[1], 0);
  }
  int b = -1;
  ASSERT_EQ(CdBrepCreate(&b), 0);
  EXPECT_EQ(Rec(b)->parent, -1);
}

TEST_F(BrepRecord, CreationThatFailsMakesNothing) {
  EXPECT_EQ(CdBrepCreate2(-1, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  int b = 5;
  // Without a document nothing can be added, yet the output is still set to -1, so no caller is
  // left with the old 5.
  JgOm = nullptr;
  EXPECT_EQ(CdBrepCreate2(-1, &b), 1);
  EXPECT_EQ(b, -1);
  JgOm = doc;
  // Each allocation of the add fails in turn: nothing is made, the output -1.
  int made = 0;
  // The failing allocation moves one further each round. The first n that the add no longer
  // reaches lets it succeed and ends the loop.
  for (long n = 1; n < 40; ++n) {
    b = 5;
    JkMemTestFailAt(n);
    const int st = CdBrepCreate2(-1, &b);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = b;
      break;
    }
    EXPECT_EQ(b, -1);
  }
  // The variable stays 0 if no round succeeded, so this also proves that the loop got past the
  // last allocation.
  ASSERT_GE(made, 1);
  EXPECT_EQ(Head(made)->classId, 40);
}

TEST_F(BrepRecord, OlderRecordsAreUpgradedWithTheirWordsKept) {
  struct Case {
    int revision;
    int size;
    int kept;  // words kept from the stored record
  };
  // All values differ and none equals a default, so a word copied to the wrong place or
  // overwritten shows up.
  const std::vector<int32_t> words = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  // The sizes are whole words: 32 bytes are 8 words and 44 bytes are 11. An upgrade keeps these at
  // their positions and adds the rest behind them.
  for (const Case c : {Case{0, 32, 8}, Case{1, 44, 11}}) {
    const int b = Old(c.revision, c.size, words);
    EXPECT_EQ(StoredSize(b), c.size);
    ASSERT_EQ(CdBrepRevise(0, Head(b)), 0);
    const JsOmObj* h = Head(b);
    EXPECT_EQ(h->revision, 2);
    EXPECT_EQ(h->size, 56);
    EXPECT_EQ(h->flags & 0x3, 0x3);
    const auto* w = static_cast<const int32_t*>(h->record);
    for (int k = 0; k < c.kept; ++k) EXPECT_EQ(w[k], words[k]) << k;
    // Revision 0 ends before the three running numbers, which therefore start at 1 as in a new
    // brep. Revision 1 has them, and the loop above already checked that they are kept.
    if (c.revision == 0) {
      EXPECT_EQ(w[8], 1);
      EXPECT_EQ(w[9], 1);
      EXPECT_EQ(w[10], 1);
    }
    // Neither older revision stores a parent, so both get -1 here and zeros in the reserved words.
    EXPECT_EQ(w[11], -1);
    EXPECT_EQ(w[12], 0);
    EXPECT_EQ(w[13], 0);
    // The size answer follows the revision in the header, so it must have moved on together with
    // the record.
    EXPECT_EQ(StoredSize(b), 56);
  }
}

TEST_F(BrepRecord, OlderRecordsAreUpgradedOnLoad) {
  const int b0 = Old(0, 32, {1, 2, 3, 4, 5, 6, 7, 8});
  const int b1 = Old(1, 44, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  void* bytes = nullptr;
  size_t size = 0;
  // The bin is saved with the old records in it and loaded again. No revise is called by hand, so
  // the upgrade must come from the load.
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "breps", &loaded), 0);
  JkMemFree(&bytes);
  // Head and Rec look objects up in the active bin, so the loaded one is made active for the
  // checks and the first one restored before the loaded one is closed.
  doc->activeBin = loaded;
  for (int b : {b0, b1}) {
    ASSERT_NE(Head(b), nullptr);
    EXPECT_EQ(Head(b)->revision, 2);
    EXPECT_EQ(Rec(b)->parent, -1);
    // This is word 5, which both revisions stored, so it holds the sixth value of either list.
    EXPECT_EQ(Rec(b)->otherGrp, 6);
  }
  // The shell id is word 8: revision 0 has only words 0 to 7 and gets the default 1, while
  // revision 1 brings its ninth value.
  EXPECT_EQ(Rec(b0)->nextShellId, 1);
  EXPECT_EQ(Rec(b1)->nextShellId, 9);
  EXPECT_EQ(Rec(b1)->nextEdgeNum, 11);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(BrepRecord, AReviseThatCannotAllocateKeepsTheStoredRecord) {
  const int b = Old(1, 44, {1, 2, 3});
  void* const old = Head(b)->record;
  // The first allocation of the revise fails. The record pointer, size and revision must all be
  // unchanged, because a header that ran ahead of its record would describe words that are not
  // there.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdBrepRevise(0, Head(b)), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Head(b)->record, old);
  EXPECT_EQ(Head(b)->size, 44);
  EXPECT_EQ(Head(b)->revision, 1);
  // A record shorter than its revision's is refused.
  const int shortRec = Old(1, 32, {1});
  JkErrTestClear();
  EXPECT_EQ(CdBrepRevise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Head(shortRec)->size, 32);
  // A current record is left as it is.
  const int cur = Brep();
  void* const rec = Head(cur)->record;
  EXPECT_EQ(CdBrepRevise(0, Head(cur)), 0);
  // The same pointer shows that a current record is not even reallocated.
  EXPECT_EQ(Head(cur)->record, rec);
  EXPECT_EQ(CdBrepRevise(0, nullptr), 1);
}

TEST_F(BrepRecord, MethodZeroAnswersTheSizeOfEachRevision) {
  struct Case {
    int revision;
    int size;
  };
  for (const Case c : {Case{0, 32}, Case{1, 44}, Case{2, 56}}) {
    const int b = Old(c.revision, c.size, {});
    EXPECT_EQ(StoredSize(b), c.size) << c.revision;
  }
}

// A negative number reads a variable and a positive one writes it. The handler leaves the number
// alone when it knows the variable and sets it to 0 when it does not, while the status is 0 either
// way. A caller must therefore look at the number.
TEST_F(BrepRecord, VariablesOfTheBrep) {
  const int part = Plain(89);
  const int b = Brep(part);
  Rec(b)->shapeGrp = 31;
  Rec(b)->edgeGrp = 32;
  Rec(b)->nextShellId = 33;
  struct Read {
    int number;
    int32_t code;  // the number the handler leaves in the request
    int32_t value;
  };
  // Variables 59 and 1 are not answered by a brep: the number becomes 0 and the value keeps its
  // -9.
  for (const Read c : {Read{57, -57, 31}, Read{58, -58, 32}, Read{176, -176, 33}, Read{59, 0, -9}, Read{1, 0, -9}}) {
    int32_t code = -c.number;
    int32_t value = -9;
    ASSERT_EQ(Send(b, kOmMethodVar, &code, &value), 0);
    EXPECT_EQ(code, c.code) << c.number;
    EXPECT_EQ(value, c.value) << c.number;
  }
  struct Write {
    int number;
    int32_t code;
    int32_t shapeGrp, edgeGrp, nextShellId;
  };
  // The writes run on one brep and add up: 57 sets 41, then 58 sets 42, then 176 sets 43. Numbers
  // 231 and 12 are refused and must leave all three as they stand; 231 can be read but not
  // written.
  for (const Write c : {Write{57, 57, 41, 32, 33}, Write{58, 58, 41, 42, 33}, Write{176, 176, 41, 42, 43},
                        Write{231, 0, 41, 42, 43}, Write{12, 0, 41, 42, 43}}) {
    int32_t code = c.number;
    int32_t value = c.number == 57 ? 41 : c.number == 58 ? 42 : 43;
    const int mods = Mods(b);
    ASSERT_EQ(Send(b, kOmMethodVar, &code, &value), 0);
    EXPECT_EQ(code, c.code) << c.number;
    EXPECT_EQ(Rec(b)->shapeGrp, c.shapeGrp) << c.number;
    EXPECT_EQ(Rec(b)->edgeGrp, c.edgeGrp) << c.number;
    EXPECT_EQ(Rec(b)->nextShellId, c.nextShellId) << c.number;
    // An accepted write marks the brep exactly once, a refused one not at all.
    EXPECT_EQ(Mods(b), c.code == 0 ? mods : mods + 1) << c.number;
  }
}

// A part double that answers variable 231 with 77.
int PartVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  // Leaving the number at -231 tells the asker that the value was filled in; 0 tells it that it
  // was not.
  if (*code != -231) {
    *code = 0;
    return 0;
  }
  *reinterpret_cast<int32_t*>(msg->arg2) = 77;
  return 0;
}

TEST_F(BrepRecord, TheModificationCountIsTheParents) {
  OmMethodSet(89, kOmMethodVar, PartVar);
  // The brep stores no count of its own. The 77 is the parent's answer, passed on through the same
  // request.
  const int b = Brep(Plain(89));
  int32_t code = -231;
  int32_t value = 0;
  ASSERT_EQ(Send(b, kOmMethodVar, &code, &value), 0);
  EXPECT_EQ(value, 77);
  // Without a parent there is no count to read.
  const int orphan = Brep();
  code = -231;
  // Unlike an unknown variable, which gives status 0, a count that has no parent to come from is a
  // failure.
  EXPECT_EQ(Send(orphan, kOmMethodVar, &code, &value), 1);
}

TEST_F(BrepRecord, TheIntegrityCheckClearsAParentOfAnotherClass) {
  struct Case {
    int parentClass;  // 0: no parent
    bool corruptionOnly;
    int parentAfter;  // -2: the parent kept
    int errors;       // object errors counted
    bool changed;
  };
  // Classes 89, 48 and 72 are accepted as parents, and so is none. Class 43 is counted as an error
  // and cleared to -1. With the corruption check on, the same error is counted and logged but the
  // record is not touched.
  for (const Case c : {Case{89, false, -2, 0, false}, Case{48, false, -2, 0, false}, Case{72, false, -2, 0, false},
                       Case{0, false, -1, 0, false}, Case{43, false, -1, 1, true}, Case{43, true, -2, 1, false}}) {
    const int parent = c.parentClass ? Plain(c.parentClass) : -1;
    const int b = Brep(parent);
    JgDbCorruptionCheck = c.corruptionOnly ? 1 : 0;
    // The error counter is global and keeps growing over the cases, so only the difference is
    // compared.
    const int errors = JgDbObjErrCount;
    const int mods = Mods(b);
    JkErrTestClear();
    ASSERT_EQ(Send(b, kOmMethodIdxCheck), 0);
    JgDbCorruptionCheck = 0;
    // The index of the parent is known only at run time, so -2 in the table stands for whatever
    // was given.
    EXPECT_EQ(Rec(b)->parent, c.parentAfter == -2 ? parent : c.parentAfter) << c.parentClass;
    EXPECT_EQ(JgDbObjErrCount - errors, c.errors) << c.parentClass;
    EXPECT_EQ(DbLoggedCount(kDbErrBadStoredIdx), c.errors) << c.parentClass;
    EXPECT_EQ(Mods(b) > mods, c.changed) << c.parentClass;
  }
}

TEST_F(BrepRecord, TheIntegrityCheckMendsItsGroups) {
  const int b = Brep();
  const int s1 = Plain(42);
  const int s2 = Plain(42);
  const int e1 = Plain(46);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s1), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s2), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->edgeGrp, e1), 0);
  // A sound group is left as it is, unmarked.
  int mods = Mods(b);
  ASSERT_EQ(Send(b, kOmMethodIdxCheck), 0);
  // A group word names the first member of its group, here s1, and the others follow from it.
  EXPECT_EQ(Rec(b)->shellGrp, s1);
  EXPECT_EQ(Mods(b), mods);
  // A group word naming a deleted object is cleared, the brep marked.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, e1), 0);
  mods = Mods(b);
  ASSERT_EQ(Send(b, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Rec(b)->edgeGrp, -1);
  EXPECT_EQ(Rec(b)->shellGrp, s1);
  EXPECT_EQ(Members(s1), (std::vector<int>{s1, s2}));
  // One mark covers the whole check, and the sound shell group adds none.
  EXPECT_EQ(Mods(b), mods + 1);
}

TEST_F(BrepRecord, SmallAnswers) {
  const int part = Plain(89);
  const int b = Brep(part);
  JsObjMsg m;
  // This message is built by hand because the answer comes back in its first word, which must be
  // read after the call.
  JsObjMsgInit(&m, kOmMethodDim);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, b, &m), 0);
  EXPECT_EQ(m.arg1, 3u);
  // The index starts at -5, so both answers must really have been written.
  JsObjHandle out{-5, nullptr, 0};
  ASSERT_EQ(Send(b, kOmMethodBrep, nullptr, &out), 0);
  EXPECT_EQ(out.idx, b);
  ASSERT_EQ(Send(b, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, part);
}

TEST_F(BrepRecord, ReparentingTakesThePartsOrigin) {
  // A part record (class 89) whose idxOwnerPart is owner: a state when
  // owner is 1 or more.
  auto PartRec = [this](int owner) {
    // All words are zero but the owner. The offset is divided by the word size because the record
    // is filled as an array of words.
    std::vector<int32_t> words(kCdPartSize / sizeof(int32_t), 0);
    words[offsetof(JsCdPart, idxOwnerPart) / sizeof(int32_t)] = owner;
    return Plain(kCdClsPart, words);
  };
  const int b = Brep(3);
  const int part = PartRec(0);
  const int state = PartRec(part);
  JsObjHandle s{state, nullptr, 0};
  // Handing over a state stores the part that owns it: the brep gets part and not state.
  ASSERT_EQ(Send(b, kOmMethodSetParent, &s), 0);
  EXPECT_EQ(Rec(b)->parent, part);
  const int mods = Mods(b);
  // Setting the same state again resolves to the parent already stored, so the brep is not marked
  // as modified.
  ASSERT_EQ(Send(b, kOmMethodSetParent, &s), 0);
  EXPECT_EQ(Mods(b), mods);
  // A part that is no state, and an object of another class, as they are.
  JsObjHandle other{PartRec(-1), nullptr, 0};
  ASSERT_EQ(Send(b, kOmMethodSetParent, &other), 0);
  EXPECT_EQ(Rec(b)->parent, other.idx);
  JsObjHandle shell{Plain(kCdClsShell), nullptr, 0};
  ASSERT_EQ(Send(b, kOmMethodSetParent, &shell), 0);
  EXPECT_EQ(Rec(b)->parent, shell.idx);
  // A state whose owner is no part is refused.
  JsObjHandle orphan{PartRec(shell.idx), nullptr, 0};
  // The refusal comes before the record is written, so the parent from the previous step is still
  // there.
  EXPECT_EQ(Send(b, kOmMethodSetParent, &orphan), 1);
  EXPECT_EQ(Rec(b)->parent, shell.idx);
}

}  // namespace

namespace {

std::vector<std::pair<int, uint32_t>> gGot;
// The method number is recorded with the object, so a message passed on under another number would
// be noticed.
int Got(JsObjHandle* h, JsObjMsg* msg) {
  gGot.push_back({h->idx, msg->method});
  return 0;
}

TEST_F(BrepRecord, MessagesForwardedToTheShellsTheEdgesAndTheParent) {
  const int part = Plain(89);
  const int b = Brep(part);
  const int s1 = Plain(42), s2 = Plain(42), e1 = Plain(46);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s1), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s2), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->edgeGrp, e1), 0);
  // Every class listens to every method, so a message that also reached a wrong class would appear
  // as an extra entry.
  for (int cls : {42, 46, 89}) {
    for (uint32_t m : {65u, 79u, 73u, 120u, 70u, 93u, 52u}) OmMethodSet(cls, static_cast<int>(m), Got);
  }
  struct Case {
    uint32_t method;
    std::vector<std::pair<int, uint32_t>> got;
  };
  // Order matters for 93, which goes to the edges before the shells. The first five reach the
  // shells only, and 52 goes to the parent only.
  const std::vector<Case> cases = {
      {65, {{s1, 65}, {s2, 65}}}, {79, {{s1, 79}, {s2, 79}}},
      {73, {{s1, 73}, {s2, 73}}}, {120, {{s1, 120}, {s2, 120}}},
      {70, {{s1, 70}, {s2, 70}}}, {93, {{e1, 93}, {s1, 93}, {s2, 93}}},
      {52, {{part, 52}}},
  };
  for (const Case& c : cases) {
    gGot.clear();
    ASSERT_EQ(Send(b, c.method), 0) << c.method;
    EXPECT_EQ(gGot, c.got) << c.method;
  }
  // Without a parent method 52 reaches nothing.
  const int orphan = Brep();
  gGot.clear();
  EXPECT_EQ(Send(orphan, 52), 0);
  EXPECT_TRUE(gGot.empty());
}

TEST_F(BrepRecord, TheDumpListsTheGroupsParentAndNextShellId) {
  const int b = Brep(4);
  Rec(b)->shellGrp = 12;
  Rec(b)->nextShellId = 9;
  const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, b, m), 0); });
  // Without the message file loaded the labels are empty: the class line,
  // the six groups in record order, the parent and the next shell id.
  EXPECT_EQ(text, " (1)\n = -1\n = 12\n = -1\n = -1\n = -1\n = -1\n = 4\n : 9\n");
}

}  // namespace

namespace {

TEST_F(BrepRecord, ACopiedBrepNamesTheCopiesOfItsMembers) {
  const int b = Brep();
  const int s1 = Plain(42), s2 = Plain(42), e1 = Plain(46);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s1), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, s2), 0);
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->edgeGrp, e1), 0);
  ASSERT_EQ(OmBinSetTarget("copy", 2, 0), 0);
  JsObjBin* copy = doc->bins[2];
  // The source bin and slot are made active again after the target is set, because the copy goes
  // from slot 0 to slot 2.
  doc->activeBin = bin;
  doc->activeSlot = 0;
  int out = -1;
  ASSERT_EQ(OmCopyData(0, b, 2, &out), 0);
  // Indices mean something only within their bin, so the copy's bin must be active before Rec,
  // Members and Head are used on the result.
  doc->activeBin = copy;
  const JsCdBrep r = *Rec(out);
  // The copy's groups name objects of the copy's bin: two shells and an edge.
  const std::vector<int> shells = Members(r.shellGrp);
  ASSERT_EQ(shells.size(), 2u);
  // The classes are compared and not the indices, since a copy may number its objects differently
  // from the source.
  for (int s : shells) EXPECT_EQ(Head(s)->classId, 42);
  const std::vector<int> edges = Members(r.edgeGrp);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_EQ(Head(edges[0])->classId, 46);
  EXPECT_EQ(r.shapeGrp, -1);
  EXPECT_EQ(r.parent, -1);
  doc->activeBin = bin;
  // The slot is emptied first, so the document keeps no pointer to a bin that is being closed.
  doc->bins[2] = nullptr;
  OmBinClose(&copy);
}

}  // namespace
