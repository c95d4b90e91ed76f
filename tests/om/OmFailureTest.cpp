// Failures: an exception is logged under the operation it stopped, every
// fault is logged once, and bad arguments are faults even where a dead object
// is an answer.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "OmCoreFixture.h"
#include "OmFileFixture.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmUndo.h"

namespace {

// Drives the manager into exceptions, bad arguments and failed allocations, then reads the log
// back to see what each one left there. LogEntries copies the log into Entry values, whose manager
// flag tells the manager's alerts from those of another layer, such as the memory layer. The
// throwing handlers share ThrowNow, which picks the exception from gThrow, so a test sets gThrow
// before the call. Since entries are counted, the log is cleared before each case.
struct Entry {
  bool manager;  // an entry of the manager's alert file (else another layer's)
  int number;
  std::string text;
};

// Keeps the log's order and copies each text, so the result stays valid after the next
// JkErrTestClear.
std::vector<Entry> LogEntries() {
  std::vector<Entry> v;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0) v.push_back(Entry{e.base == JkOmErrID(), e.number, e.text});
  }
  return v;
}

// What the handlers below throw.
enum class Throw { Runtime, Memory, Other };
// Read at the moment a handler throws, so one installed handler can serve several cases.
Throw gThrow = Throw::Runtime;

[[noreturn]] void ThrowNow() {
  switch (gThrow) {
    case Throw::Runtime: throw std::runtime_error("wheel broke");
    case Throw::Memory: throw std::bad_alloc();
    // An int is not derived from std::exception, so only a catch-all handler can stop it, and it
    // has no message to log.
    case Throw::Other: throw 7;
  }
  // Reached only if gThrow holds none of the enumerators; without it the function could return,
  // which [[noreturn]] forbids.
  throw 0;
}

int Throwing(JsObjHandle*, JsObjMsg*) { ThrowNow(); }

class OmFailure : public omcore::OmCoreTest {
 protected:
  // The handlers are installed by class and method number, not in the document, so they are
  // removed here to keep later tests from running into them.
  void TearDown() override {
    OmMethodSet(omcore::kMsg, 7, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(omcore::kDel, 22, static_cast<JfOmMethodFn>(nullptr));
    OmCoreTest::TearDown();
  }
};

TEST_F(OmFailure, AnExceptionIsLoggedOnceUnderTheOperationItStopped) {
  OmMethodSet(omcore::kMsg, 7, Throwing);
  OmMethodSet(omcore::kDel, 22, Throwing);
  const int msgObj = Add(omcore::kMsg, {});
  // A standard exception adds its own message after the operation's name, bad_alloc gets the
  // out-of-memory alert, and a thrown int leaves the operation's name alone.
  const struct Case {
    const char* name;
    Throw kind;
    int alert;
    const char* text;
  } cases[] = {
      {"runtime error", Throw::Runtime, kOmErrInternal, "OmDocObjMsg: wheel broke"},
      {"out of memory", Throw::Memory, kOmErrNoMemory, "OmDocObjMsg"},
      {"not an exception class", Throw::Other, kOmErrInternal, "OmDocObjMsg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gThrow = c.kind;
    JkErrTestClear();
    JsObjMsg m;
    JsObjMsgInit(&m, 7);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, msgObj, &m), 1);
    const std::vector<Entry> log = LogEntries();
    // Stops the test when the count is wrong, which also keeps log[0] below from reading an empty
    // vector.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].manager);
    EXPECT_EQ(log[0].number, c.alert);
    EXPECT_NE(log[0].text.find(c.text), std::string::npos) << log[0].text;
  }

  // A deletion handler that throws stops the net deletion the same way, and
  // the object stays.
  gThrow = Throw::Runtime;
  JkErrTestClear();
  JsObjHandle del{Add(omcore::kDel, {}), nullptr, 0};
  EXPECT_EQ(OmDocNetDel(doc, bin, &del), 1);
  const std::vector<Entry> log = LogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].number, kOmErrInternal);
  EXPECT_NE(log[0].text.find("OmDocNetDel"), std::string::npos) << log[0].text;
  // The record can still be reached, so the failed deletion removed nothing.
  EXPECT_NE(RecOf(del.idx), nullptr);
}

TEST_F(OmFailure, ATraversalWithoutACallbackIsOneBadArgumentAndStopsAGroup) {
  JsObjHandle a{Add(omcore::kRec, {}), nullptr, 0};
  JsObjHandle b{Add(omcore::kRec, {}), nullptr, 0};
  int field = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &a, &field), 0);
  // Passes the same field as the first call, so both objects end up in one group.
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &b, &field), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 11);  // no callback in arg2
  // The group has two members that would each fail in the same way; a single entry shows that the
  // group stopped at the first one instead of going on to the second.
  for (int group : {0, 1}) {
    SCOPED_TRACE(group ? "group" : "object");
    JkErrTestClear();
    const int rc = group ? OmDocGrpMsgIdx(doc, bin, field, &m) : OmDocObjMsgIdx(doc, bin, a.idx, &m);
    EXPECT_EQ(rc, 1);
    const std::vector<Entry> log = LogEntries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].number, kOmErrBadArg);
  }
}

TEST_F(OmFailure, BadArgumentsAreLoggedWhereADeadObjectIsAQuietAnswer) {
  const int live = Add(omcore::kRec, {});
  int field = -1;
  JsObjHandle lh{live, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &lh, &field), 0);
  // OmGrpGet counts from 1: in this group of one, position 1 gives live and position 2 is a bad
  // argument.
  int member = 0;
  // Outside a copy OmIdxMap has to answer 0 and leave the word alone; the check after the loop
  // expects it to be 5 still.
  int word = 5;
  // The return value alone does not tell a quiet answer from a fault: OmUpdHandle answers 1 for a
  // dead index and for null, but only null is logged. Each row therefore gives both the answer and
  // the alert.
  const struct Case {
    const char* name;
    std::function<int()> call;
    int want;   // the answer
    int alert;  // the one entry it logs, 0 none
  } cases[] = {
      {"OmUpdHandle dead",
       [] {
         JsObjHandle h{9999, nullptr, 0};
         return OmUpdHandle(&h);
       },
       1, 0},
      {"OmUpdHandle null", [] { return OmUpdHandle(nullptr); }, 1, kOmErrBadArg},
      {"OmUpdHandle_Bin no bin",
       [] {
         JsObjHandle h{1, nullptr, 0};
         return OmUpdHandle_Bin(nullptr, &h);
       },
       1, kOmErrNoBin},
      {"OmBinObjClass dead",
       [&] {
         JsObjHandle h{9999, nullptr, 0};
         return OmBinObjClass(bin, &h);
       },
       kOmNoClass, 0},
      {"OmBinObjClass null", [&] { return OmBinObjClass(bin, nullptr); }, kOmNoClass, kOmErrBadArg},
      {"OmGrpGet inside", [&] { return OmGrpGet(field, 1, &member) == 0 ? member : -100; }, live, 0},
      {"OmGrpGet past the end", [&] { return OmGrpGet(field, 2, &member); }, 1, kOmErrBadArg},
      {"OmGrpGet no group", [&] { return OmGrpGet(0, 1, &member); }, 1, kOmErrNotGroup},
      {"OmRootGetIdx unknown", [] { return OmRootGetIdx("nobody"); }, kOmNoIdx, 0},
      {"OmRootGetIdx null", [] { return OmRootGetIdx(nullptr); }, kOmNoIdx, kOmErrBadArg},
      {"OmIdxMap outside a copy", [&] { return OmIdxMap(&word); }, 0, 0},
      {"OmIdxMap null", [] { return OmIdxMap(nullptr); }, 1, kOmErrBadArg},
      {"OmUidMap null", [] { return OmUidMap(nullptr); }, 1, kOmErrBadArg},
      {"OmIndent null", [] { return OmIndent(nullptr); }, 1, kOmErrBadArg},
      {"OmLblExists dead",
       [] {
         JsObjHandle h{9999, nullptr, 0};
         return OmLblExists(&h);
       },
       0, 0},
      {"OmLblExists null", [] { return OmLblExists(nullptr); }, 0, kOmErrBadArg},
      {"OmObjValidMethodIdx no such method", [&] { return OmObjValidMethodIdx(live, -1); }, 0, kOmErrBadArg},
      {"OmObjValidMethodIdx dead", [] { return OmObjValidMethodIdx(9999, 7); }, 0, 0},
      {"OmUidFindCb without data",
       [&] {
         JsObjHandle h{live, nullptr, 0};
         // Brings the handle up to date first, so the missing data in the message is the only
         // fault left to report.
         OmUpdHandle(&h);
         JsObjMsg m;
         JsObjMsgInit(&m, 11);
         return OmUidFindCb(&h, &m);
       },
       1, kOmErrBadArg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JkErrTestClear();
    EXPECT_EQ(c.call(), c.want);
    const std::vector<Entry> log = LogEntries();
    if (c.alert == 0) {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_TRUE(log[0].manager);
      EXPECT_EQ(log[0].number, c.alert);
    }
  }
  EXPECT_EQ(word, 5);
}

// Runs op with each of its allocations failing in turn until it gets through
// them all: every failing run answers non-zero and leaves exactly one log
// entry, the memory layer's own.
void EachAllocationFailureIsLoggedOnce(const char* what, const std::function<int()>& op) {
  SCOPED_TRACE(what);
  // With an operation that makes three allocations, rounds 1 to 3 each fail one of them, and round
  // 4 gets through because its fault is never reached. The operation runs once per round, so it
  // must be repeatable. The upper bound ends the loop if no round ever succeeds.
  for (long k = 1; k < 10000; ++k) {
    JkErrTestClear();
    const long calls = JkMemTestAllocCount();
    JkMemTestFailAt(k);
    const int rc = op();
    // Switched off before the checks, so that the armed failure cannot hit an allocation made
    // outside the operation.
    JkMemTestFailAt(0);
    // Fewer than k allocations were made, so nothing failed in this round and the operation has to
    // succeed.
    if (JkMemTestAllocCount() - calls < k) {
      EXPECT_EQ(rc, 0);
      // Getting through in round 1 would mean that no allocation was tested at all.
      EXPECT_GT(k, 1) << "the operation allocates nothing";
      return;
    }
    SCOPED_TRACE("allocation " + std::to_string(k));
    EXPECT_EQ(rc, 1);
    const std::vector<Entry> log = LogEntries();
    ASSERT_EQ(log.size(), 1u);
    // The memory layer has already logged the failure; an entry from the manager would report the
    // same fault a second time.
    EXPECT_FALSE(log[0].manager) << log[0].number << " " << log[0].text;
  }
  ADD_FAILURE() << "the operation never got through";
}

class OmFailureFile : public omtest::DocTest {};

TEST_F(OmFailureFile, AnAllocationFailureIsLoggedOnceByTheMemoryLayer) {
  // With undo on, the changes below also have to keep before-images, which adds their allocations
  // to the ones being failed.
  doc->undoOn = 1;
  omtest::RawRec r{1, 2, 3.0, 4, 5};
  const int raw = omtest::Add(bin, omtest::kRawClass, 0, &r, sizeof r);
  omtest::IoRec io{};
  io.n = 9;
  std::strcpy(io.text, "spoke");
  ASSERT_EQ(OmNameCreate(doc, bin, &io.name, "hub"), 0);
  const int ioIdx = omtest::Add(bin, omtest::kIoClass, 0, &io, sizeof io);
  omtest::SetLabel(omtest::Obj(bin, ioIdx), {4, -2, 6});
  // Taken before the repeated operations change the bin, so the load and the copy target start
  // from this state.
  const std::vector<uint8_t> file = omtest::Bytes(bin);
  ASSERT_FALSE(file.empty());

  EachAllocationFailureIsLoggedOnce("add", [&] {
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(omtest::kRawClass, 0));
    int idx = -1;
    return OmDocObjAdd(doc, bin, &head, &idx);
  });
  EachAllocationFailureIsLoggedOnce("touch", [&] {
    // The start of the transaction may itself meet the failing allocation, so its failure is
    // passed on as the operation's answer.
    if (OmXnStart(0) != 0) return 1;  // a fresh before-image each time
    return OmDocObjTouchIdx(doc, bin, raw);
  });
  EachAllocationFailureIsLoggedOnce("label", [&] {
    if (OmXnStart(0) != 0) return 1;
    JsObjHandle h{raw, nullptr, 0};
    const int words[] = {1, 2, 3, 0};
    return OmLblSet(&h, words);
  });
  EachAllocationFailureIsLoggedOnce("save", [&] {
    void* bytes = nullptr;
    size_t n = 0;
    const int rc = OmBinSaveMem(bin, &bytes, &n);
    JkMemFree(&bytes);
    return rc;
  });
  EachAllocationFailureIsLoggedOnce("load", [&] {
    JsObjBin* back = nullptr;
    const int rc = OmBinLoadMem(file.data(), file.size(), "once.bin", &back);
    OmBinClose(&back);
    return rc;
  });
  JsObjBin* other = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "copy-target", &other), 0);
  // OmCopyData names its bins by slot number, so source and target are put into slots 1 and 2 of
  // the document by hand.
  doc->bins[1] = bin;
  doc->bins[2] = other;
  EachAllocationFailureIsLoggedOnce("copy", [&] {
    int copy = -1;
    return OmCopyData(1, ioIdx, 2, &copy);
  });
  // The slots are emptied before the target is closed, or the document would keep a pointer to a
  // closed bin.
  doc->bins[1] = doc->bins[2] = nullptr;
  doc->undoOn = 0;
  OmBinClose(&other);
}

constexpr int kThrowingIoClass = 430;
int ThrowingIo(void*, intptr_t, JsOmObj*, void**, int*, void**) { ThrowNow(); }

TEST_F(OmFailureFile, AThrowingWriterIsLoggedOnceAndFailsTheSave) {
  // The size of 8 matches the int64_t record added below.
  ASSERT_EQ(OmReviseSet(kThrowingIoClass, nullptr, 0, 8), 0);
  ASSERT_EQ(OmIoSet(kThrowingIoClass, ThrowingIo), 0);
  const int64_t rec = 0;
  omtest::Add(bin, kThrowingIoClass, 0, &rec, sizeof rec);
  const struct Case {
    Throw kind;
    // Running out of memory in a writer has an alert of its own for saving, unlike the
    // kOmErrNoMemory logged for a message handler.
    int alert;
  } cases[] = {{Throw::Runtime, kOmErrInternal}, {Throw::Memory, kOmErrFileSaveMemory}};
  for (const Case& c : cases) {
    gThrow = c.kind;
    JkErrTestClear();
    void* bytes = nullptr;
    size_t n = 0;
    EXPECT_EQ(OmBinSaveMem(bin, &bytes, &n), 1);
    EXPECT_EQ(bytes, nullptr);
    const std::vector<Entry> log = LogEntries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].number, c.alert);
    EXPECT_NE(log[0].text.find("writer of class 430"), std::string::npos) << log[0].text;
  }
  // The class keeps its writer beyond this test, so it is taken off here; otherwise a later save
  // of such an object would throw.
  OmIoSet(kThrowingIoClass, nullptr);
}

constexpr int kThrowingRemapClass = 431;
constexpr int kThrowingReviseClass = 432;
int ThrowingRevise(intptr_t, JsOmObj*) { ThrowNow(); }

TEST_F(OmFailureFile, AThrowingRemapIsLoggedOnceAndTakesTheCopiesBack) {
  ASSERT_EQ(OmReviseSet(kThrowingRemapClass, nullptr, 0, 8), 0);
  // Method 2 is the handler the copy calls to remap the new object, so the exception comes when
  // the copy is already under way and has something to take back.
  ASSERT_EQ(OmMethodSet(kThrowingRemapClass, 2, Throwing), 0);
  // Saved before the source object is added, so the target starts without it; the check of index 1
  // in the target relies on this.
  const std::vector<uint8_t> empty = omtest::Bytes(bin);
  JsObjBin* dst = nullptr;
  ASSERT_EQ(OmBinLoadMem(empty.data(), empty.size(), "remap-target", &dst), 0);
  const int64_t rec = 0;
  const int src = omtest::Add(bin, kThrowingRemapClass, 0, &rec, sizeof rec);
  doc->bins[1] = bin;
  doc->bins[2] = dst;
  gThrow = Throw::Runtime;
  JkErrTestClear();
  // Starts at 0 only to give the call a place for its result; the test judges the failure by the
  // return value, the log and the target bin.
  int copy = 0;
  EXPECT_EQ(OmCopyData(1, src, 2, &copy), 1);
  const std::vector<Entry> log = LogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].number, kOmErrInternal);
  EXPECT_NE(log[0].text.find("method 2: wheel broke"), std::string::npos) << log[0].text;
  EXPECT_EQ(OmBinObjClassIdx(dst, 1), kOmNoClass);  // nothing left behind
  EXPECT_EQ(doc->activeBin, bin);                   // the copy's switch of the active bin is undone
  doc->bins[1] = doc->bins[2] = nullptr;
  OmMethodSet(kThrowingRemapClass, 2, static_cast<JfOmMethodFn>(nullptr));
  OmBinClose(&dst);
}

TEST_F(OmFailureFile, AThrowingReviseHandlerIsLoggedOnceAndRefusesTheFile) {
  // The class is registered at revision 1 while the record below is added at revision 0, so
  // loading the file has to call the revise handler.
  ASSERT_EQ(OmReviseSet(kThrowingReviseClass, ThrowingRevise, 1, 8), 0);
  const int64_t rec = 0;
  omtest::Add(bin, kThrowingReviseClass, 0, &rec, sizeof rec);
  const std::vector<uint8_t> file = omtest::Bytes(bin);
  gThrow = Throw::Runtime;
  JkErrTestClear();
  JsObjBin* back = nullptr;
  EXPECT_EQ(OmBinLoadMem(file.data(), file.size(), "revise.bin", &back), 1);
  // A refused load must not hand back a partly built bin.
  EXPECT_EQ(back, nullptr);
  const std::vector<Entry> log = LogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].number, kOmErrInternal);
  EXPECT_NE(log[0].text.find("revise handler: wheel broke"), std::string::npos) << log[0].text;
  // Removes the throwing handler but keeps the revision and size, so later loads of this class do
  // not throw.
  OmReviseSet(kThrowingReviseClass, nullptr, 1, 8);
}

TEST_F(OmFailureFile, HeaderWordsTheManagerDoesNotReadSurviveSaveAndLoad) {
  omtest::RawRec r{};
  const int idx = omtest::Add(bin, omtest::kRawClass, 0, &r, sizeof r);
  JsOmObj* o = omtest::Obj(bin, idx);
  // The four values all differ, so two swapped fields would show. 0xC4 is 196 and does not fit a
  // signed byte, -5 needs its sign kept, and 1 << 30 would be lost in a 16-bit field.
  o->viewFlags = 0xC4;
  o->backupRec = 17;
  o->carried[0] = -5;
  o->carried[1] = 1 << 30;
  const std::vector<uint8_t> file = omtest::Bytes(bin);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(file.data(), file.size(), "words.bin", &back), 0);
  const JsOmObj* b = omtest::Obj(back, idx);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->viewFlags, 0xC4);
  EXPECT_EQ(b->backupRec, 17);
  EXPECT_EQ(b->carried[0], -5);
  EXPECT_EQ(b->carried[1], 1 << 30);
  OmBinClose(&back);
}

}  // namespace
