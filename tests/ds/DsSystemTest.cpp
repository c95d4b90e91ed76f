// Documents of the document system and their events.
#include "ds/DsSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/YsCuVerify.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"
#include "om/OmTypes.h"

using Halvern::Tarvo::Ds::Document;
using Halvern::Tarvo::Ds::System;

namespace {

// The handlers append "event:document" here in call order, so one comparison checks which events
// ran, in what order and for which document. SetUp clears it; tests clear it again between steps.
std::vector<std::string> g_calls;
// Holds the first argument of the last OnCreated call.
int g_ignored = 0;

void Record(const char* what, Document& d) { g_calls.push_back(std::string(what) + ":" + d.name()); }

int OnCreated(int ignored, Document& d) {
  g_ignored = ignored;
  Record("created", d);
  return 0;
}
int OnUnused(int, Document& d) {
  Record("unused", d);
  return 0;
}
int OnInit(int, Document& d) {
  // The document is open while its events run.
  EXPECT_EQ(System::instance()->document(d.name()), &d);
  Record("init", d);
  return 0;
}
int OnEnding(int, Document& d) {
  Record("ending", d);
  return 0;
}
// The second handler form takes the document alone and returns nothing.
void SlotCreated(Document& d) { Record("slot-created", d); }

// Raises the verify exception that the document system counts as a report. ThrowOther below throws
// a plain int, which no handler for exception classes would catch.
int ThrowVerify(int, Document&) {
  YsCu::Context<YsCu::Verify> c("isValid()", "here", 1);
  throw YsCu::Verify(c);
}
int ThrowOther(int, Document&) { throw 5; }

// The system is one instance for the whole process, so documents and handlers left by one test
// would show up in the next. TearDown therefore removes both.
class DsSystemTest : public ::testing::Test {
 protected:
  System* sys = System::instance();

  void SetUp() override {
    g_calls.clear();
    JkErrTestClear();
    YsCuVerifyTestReset();
    ASSERT_EQ(sys->count(), 0);
  }
  // Handlers go first: closing raises the ending event, and a handler still connected would log or
  // throw during the cleanup. Disconnecting a handler that was not connected does no harm here, so
  // its status is ignored. Index 0 is closed repeatedly because the later documents move down.
  void TearDown() override {
    for (int e = 1; e <= 4; ++e) {
      for (System::Handler h : {&OnCreated, &OnUnused, &OnInit, &OnEnding, &ThrowVerify, &ThrowOther})
        sys->disconnect(e, h);
      sys->disconnect(e, &SlotCreated);
    }
    while (sys->count() > 0) sys->closeDocument(sys->document(0));
  }

  void ConnectAll() {
    ASSERT_EQ(sys->connect(System::DocumentCreated, &OnCreated), 0);
    ASSERT_EQ(sys->connect(System::DocumentUnused, &OnUnused), 0);
    ASSERT_EQ(sys->connect(System::DocumentInitialised, &OnInit), 0);
    ASSERT_EQ(sys->connect(System::DocumentEnding, &OnEnding), 0);
  }
};

}  // namespace

// Creation raises created, unused and initialised in that order before createDocument returns;
// ending comes with the close.
TEST_F(DsSystemTest, CreateAndCloseRaiseTheEventsInOrder) {
  ConnectAll();
  Document* d = sys->createDocument("Part1");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"created:Part1", "unused:Part1", "init:Part1"}));
  EXPECT_EQ(g_ignored, 1);
  EXPECT_STREQ(d->name(), "Part1");
  EXPECT_EQ(sys->count(), 1);

  g_calls.clear();
  EXPECT_EQ(sys->closeDocument(d), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ending:Part1"}));
  EXPECT_EQ(sys->count(), 0);
  EXPECT_EQ(sys->document("Part1"), nullptr);
}

// OnCreated is connected twice but disconnected once, and is still not called: one disconnect is
// enough however often the handler was connected.
TEST_F(DsSystemTest, DisconnectedHandlerIsNotCalled) {
  ConnectAll();
  ASSERT_EQ(sys->connect(System::DocumentCreated, &OnCreated), 0);  // twice
  ASSERT_EQ(sys->disconnect(System::DocumentCreated, &OnCreated), 0);
  ASSERT_EQ(sys->disconnect(System::DocumentEnding, &OnEnding), 0);
  Document* d = sys->createDocument("A");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"unused:A", "init:A"}));
  g_calls.clear();
  EXPECT_EQ(sys->closeDocument("A"), 0);
  EXPECT_TRUE(g_calls.empty());
}

// Both handler forms share one call order, that of their connection, so the slot form connected
// first is logged first. Removing it leaves the other form in place.
TEST_F(DsSystemTest, SlotFormHandlersConnectAndDisconnect) {
  ASSERT_EQ(sys->connect(System::DocumentCreated, &SlotCreated), 0);
  ASSERT_EQ(sys->connect(System::DocumentCreated, &OnCreated), 0);
  ASSERT_NE(sys->createDocument("S"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"slot-created:S", "created:S"}));
  g_calls.clear();
  ASSERT_EQ(sys->disconnect(System::DocumentCreated, &SlotCreated), 0);
  ASSERT_NE(sys->createDocument("T"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"created:T"}));
}

// Three bad numbers refused by both calls make 6 errors, and the null handler adds the seventh.
TEST_F(DsSystemTest, EventNumbersOutsideOneToFourAreRefused) {
  for (int e : {0, 5, -1}) {
    EXPECT_EQ(sys->connect(e, &OnCreated), 1) << e;
    EXPECT_EQ(sys->disconnect(e, &OnCreated), 1) << e;
  }
  // The cast selects the connect form for System::Handler; a bare nullptr would not say which form
  // is meant.
  EXPECT_EQ(sys->connect(1, static_cast<System::Handler>(nullptr)), 1);
  EXPECT_EQ(JkErrTestCount(), 7);
}

// An unknown name is an ordinary answer and logs nothing, while an index outside 0..count - 1 logs
// an error. Indexes are positions and not lasting ids: once A is closed, B moves from 1 to 0.
TEST_F(DsSystemTest, DocumentsAreFoundByIndexAndName) {
  Document* a = sys->createDocument("A");
  Document* b = sys->createDocument("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(sys->count(), 2);
  EXPECT_EQ(sys->document(0), a);
  EXPECT_EQ(sys->document(1), b);
  EXPECT_EQ(sys->document("B"), b);
  EXPECT_EQ(sys->document("C"), nullptr);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(sys->document(2), nullptr);
  EXPECT_EQ(sys->document(-1), nullptr);
  EXPECT_EQ(JkErrTestCount(), 2);
  ASSERT_EQ(sys->closeDocument(a), 0);
  EXPECT_EQ(sys->document(0), b);
}

// Each document has an object manager document whose owner points back to it, and which is not the
// one of the global document.
TEST_F(DsSystemTest, ObjectManagerDocumentIsLinkedBothWays) {
  Document* d = sys->createDocument("Linked");
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->objDoc(), nullptr);
  EXPECT_EQ(d->objDoc()->owner, d);
  EXPECT_NE(d->objDoc(), sys->globalDocument()->objDoc());
}

// The global document is the same on each request and is not part of count(), so a count of 0 does
// not mean that it is gone. Closing it is refused with 1.
TEST_F(DsSystemTest, GlobalDocumentIsTheObjectManagersGlobalAndStaysOpen) {
  Document* g = sys->globalDocument();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(sys->globalDocument(), g);
  ASSERT_NE(g->objDoc(), nullptr);
  EXPECT_EQ(g->objDoc()->owner, g);
  EXPECT_EQ(JgOg, g->objDoc());
  EXPECT_EQ(sys->count(), 0);
  EXPECT_EQ(sys->closeDocument(g), 1);
  EXPECT_EQ(sys->globalDocument(), g);
}

// Each refusal logs one error: two from createDocument (null name, name in use) and four from
// closeDocument (null document, unknown name, null name, foreign address), 6 in all.
TEST_F(DsSystemTest, BadNamesAndDocumentsAreRefused) {
  EXPECT_EQ(sys->createDocument(nullptr), nullptr);
  ASSERT_NE(sys->createDocument("Twice"), nullptr);
  EXPECT_EQ(sys->createDocument("Twice"), nullptr);
  EXPECT_EQ(sys->count(), 1);
  // closeDocument takes a document or a name, so a null needs a cast to choose between them.
  EXPECT_EQ(sys->closeDocument(static_cast<Document*>(nullptr)), 1);
  EXPECT_EQ(sys->closeDocument("Nobody"), 1);
  EXPECT_EQ(sys->closeDocument(static_cast<const char*>(nullptr)), 1);
  // An address that belongs to no open document must be refused like null, without disturbing the
  // document that is open.
  int junk[8] = {};
  EXPECT_EQ(sys->closeDocument(reinterpret_cast<Document*>(junk)), 1);
  EXPECT_EQ(sys->count(), 1);
  EXPECT_EQ(JkErrTestCount(), 6);
}

// A throw from a creation handler does not reach the caller: createDocument returns null and the
// document with all its blocks is gone. Both an exception of the verify type and a plain int are
// tried.
TEST_F(DsSystemTest, FailingCreationHandlerDiscardsTheDocument) {
  for (System::Handler bad : {&ThrowVerify, &ThrowOther}) {
    g_calls.clear();
    YsCuVerifyTestReset();
    ConnectAll();
    // Connected after OnCreated, so "created:Doomed" is logged before the throw.
    ASSERT_EQ(sys->connect(System::DocumentCreated, bad), 0);
    // Taken once the handlers are connected, so that only blocks left by the creation itself would
    // change the count.
    const long live = JkMemTestLiveBlocks();
    EXPECT_EQ(sys->createDocument("Doomed"), nullptr);
    EXPECT_EQ(sys->count(), 0);
    EXPECT_EQ(sys->document("Doomed"), nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    // The failure stops the events: neither the later ones nor "ending" run.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"created:Doomed"}));
    // Only the verify exception leaves a report; the int is swallowed without one.
    EXPECT_EQ(YsCuVerifyTestCount(), bad == &ThrowVerify ? 1 : 0);
    // The next round connects the handlers again and TearDown runs only at the end of the test, so
    // they are removed here. This also lets the last creation below succeed.
    sys->disconnect(System::DocumentCreated, bad);
    sys->disconnect(System::DocumentCreated, &OnCreated);
    sys->disconnect(System::DocumentUnused, &OnUnused);
    sys->disconnect(System::DocumentInitialised, &OnInit);
    sys->disconnect(System::DocumentEnding, &OnEnding);
  }
  // The name is free again.
  EXPECT_NE(sys->createDocument("Doomed"), nullptr);
}

// The status 1 tells of the failed handler, not of a document still open: the caller must not use
// or close it again.
TEST_F(DsSystemTest, FailingEndingHandlerStillClosesTheDocument) {
  ASSERT_EQ(sys->connect(System::DocumentEnding, &ThrowOther), 0);
  Document* d = sys->createDocument("E");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(sys->closeDocument(d), 1);
  EXPECT_EQ(sys->count(), 0);
  EXPECT_EQ(sys->document("E"), nullptr);
}

TEST_F(DsSystemTest, CloseReturnsEveryBlock) {
  const long live = JkMemTestLiveBlocks();
  Document* d = sys->createDocument("M");
  ASSERT_NE(d, nullptr);
  EXPECT_GT(JkMemTestLiveBlocks(), live);
  ASSERT_EQ(sys->closeDocument(d), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

// Round n makes the n-th allocation fail. As no event is logged in a failed round, all allocations
// that can fail this way come before the first event, so handlers do not see a document that is
// then dropped for lack of memory.
TEST_F(DsSystemTest, AllocationFailureAtAnyPointLeavesNothingBehind) {
  ConnectAll();
  const long live = JkMemTestLiveBlocks();
  for (long n = 1; n < 100; ++n) {
    g_calls.clear();
    JkMemTestFailAt(n);
    Document* d = sys->createDocument("F");
    // Switched off at once, so that the close and the checks are not hit.
    JkMemTestFailAt(0);
    if (d) {
      ASSERT_EQ(sys->closeDocument(d), 0);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      return;  // every allocation point was failed once
    }
    EXPECT_EQ(sys->count(), 0) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
    EXPECT_TRUE(g_calls.empty()) << n;
  }
  FAIL() << "createDocument never succeeded";
}

// Updates add up in the count, but only the last reason is kept: after 2 and 5 the count is 2 and
// the reason 5.
TEST_F(DsSystemTest, UpdateIsCountedWithItsReason) {
  Document* d = sys->createDocument("U");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->updateCount(), 0);
  EXPECT_EQ(d->update(2), 0);
  EXPECT_EQ(d->update(5), 0);
  EXPECT_EQ(d->updateCount(), 2);
  EXPECT_EQ(d->lastUpdate(), 5);
}
