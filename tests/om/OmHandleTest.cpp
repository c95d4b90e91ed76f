// Handle forms, object state, locks, process indices and the class
// registry's queries (names, valid methods, handler swaps, dump helpers).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "OmCoreFixture.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"

using namespace omcore;

namespace {

// Checks how objects are reached through handles and how a class's handlers and names are looked
// up. A handle starts as an index with a null obj; a refresh fills obj for a live object and
// clears it otherwise, so tests refresh before they touch the header. The small handlers here are
// probes: Ask7 sends method 7 to an object and the reply shows which handler is installed.
// Registrations belong to the class and not to a document, so the fixture removes them after each
// test.
int Answer7(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = static_cast<Rec*>(h->obj->record)->a;
  return 0;
}
// Doubling the record's first word makes the two handlers tell themselves apart: for a record with
// 21, Answer7 gives 21 and this one 42.
int Answer7Twice(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = 2 * static_cast<Rec*>(h->obj->record)->a;
  return 0;
}
// Method 0 has a signature of its own, with an int to fill instead of a message.
int Size0(JsObjHandle*, int* size) {
  *size = 4;
  return 0;
}
int Search(JsOmObj*, const char*, void*) { return 0; }

// The reply is written into a local through the address in arg2, which is valid only while the
// send runs. The result -999 means that the send failed, and -1 that it succeeded but no handler
// wrote an answer.
int Ask7(JsObjDoc* doc, JsObjBin* bin, int idx) {
  int out = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, 7);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  if (OmDocObjMsgIdx(doc, bin, idx, &m) != 0) return -999;
  return out;
}

// What a dump helper printed, through a temporary file.
template <class F>
std::string Printed(F&& print) {
  FILE* f = std::tmpfile();
  // The text returned here differs from what the callers expect, so a missing temporary file fails
  // the comparison instead of passing as empty output.
  if (!f) return "<no file>";
  print(f);
  // A stream that was written must be flushed or repositioned before it is read, and reading has
  // to start at the beginning. Closing the file at the end also deletes it.
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

}  // namespace

class OmHandle : public OmCoreTest {
 protected:
  // Runs after a failed ASSERT too, so no test has to undo its own registrations. The null
  // handlers are cast to the function type because a bare nullptr has no type by which to choose
  // among overloads.
  void TearDown() override {
    OmMethodSet(kMsg, 7, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kMsg, 0, static_cast<JfOmMethodFn>(nullptr));
    OmSearchSet(kMsg, nullptr);
    OmClassNameSet(kMsg, nullptr);
    OmCoreTest::TearDown();
  }
};

// Every refresh form fills the header of a live object and refuses a dead
// one, clearing the header word; the Err forms also log it.
TEST_F(OmHandle, EveryRefreshFormFillsLiveAndRefusesDeadHandles) {
  int live = Add(kRec, {1, 0, 0, 0});
  int dead = Add(kRec, {2, 0, 0, 0});
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, dead), 0);
  // Lambdas that capture nothing convert to plain function pointers, which lets forms with and
  // without a bin share one signature and one loop. The reports field tells whether the form is
  // expected to log a dead object.
  struct Form {
    const char* name;
    int (*fn)(JsObjBin*, JsObjHandle*);
    bool reports;
  } forms[] = {
      {"OmUpdHandle", [](JsObjBin*, JsObjHandle* h) { return OmUpdHandle(h); }, false},
      {"OmUpdHandleErr", [](JsObjBin*, JsObjHandle* h) { return OmUpdHandleErr(h); }, true},
      {"OmUpdHandle_NoSwap", [](JsObjBin*, JsObjHandle* h) { return OmUpdHandle_NoSwap(h); }, false},
      {"OmUpdHandleErr_NoSwap", [](JsObjBin*, JsObjHandle* h) { return OmUpdHandleErr_NoSwap(h); }, true},
      {"OmUpdHandle_Fast", [](JsObjBin*, JsObjHandle* h) { return OmUpdHandle_Fast(h); }, false},
      {"OmUpdHandle_Bin", [](JsObjBin* b, JsObjHandle* h) { return OmUpdHandle_Bin(b, h); }, false},
      {"OmUpdHandleErr_Bin", [](JsObjBin* b, JsObjHandle* h) { return OmUpdHandleErr_Bin(b, h); }, true},
      {"OmBinObjGet", [](JsObjBin* b, JsObjHandle* h) { return OmBinObjGet(b, h); }, true},
      {"OmMemSwapIn", [](JsObjBin*, JsObjHandle* h) { return OmMemSwapIn(h); }, true},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    JsObjHandle h{live, nullptr, 0};
    ASSERT_EQ(f.fn(bin, &h), 0);
    ASSERT_NE(h.obj, nullptr);
    EXPECT_EQ(static_cast<Rec*>(h.obj->record)->a, 1);
    // The log is emptied for each form, since an error left by an earlier one would make a silent
    // form look as if it reported.
    JkErrTestClear();
    // The header word is deliberately not null beforehand; otherwise the null check after the call
    // could not show that the call cleared it.
    JsObjHandle d{dead, h.obj, 0};  // a stale header word
    EXPECT_EQ(f.fn(bin, &d), 1);
    EXPECT_EQ(d.obj, nullptr);
    EXPECT_EQ(Logged(kOmErrNoObject), f.reports);
    JsObjHandle none{-1, nullptr, 0};
    EXPECT_EQ(f.fn(bin, &none), 1);
  }
  EXPECT_EQ(OmUpdHandle(nullptr), 1);
  EXPECT_EQ(OmUpdHandle_Bin(nullptr, nullptr), 1);
  EXPECT_EQ(OmUpdHandleErr_Bin(nullptr, nullptr), 1);
}

// The bin forms look in the bin they are given, not in the active one.
TEST_F(OmHandle, BinFormsLookInTheGivenBin) {
  JsObjDoc* other = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  JsObjBin* ob = other->bins[0];
  Rec r{77, 0, 0, 0};
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kRec, 0));
  // With the requested index the object lands at 40 in the other bin, where the active bin has
  // nothing. A lookup in the wrong bin therefore fails instead of finding some other object.
  head.reqIdx = 40;  // an index the active bin does not have
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(other, ob, &head, &idx), 0);
  ASSERT_EQ(idx, 40);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&h), 1);  // the active bin has no index 40
  // The failed lookup before this leaves h without a header, and the same handle is filled again
  // once the right bin is given.
  ASSERT_EQ(OmUpdHandle_Bin(ob, &h), 0);
  EXPECT_EQ(static_cast<Rec*>(h.obj->record)->a, 77);
  ASSERT_EQ(OmUpdHandleErr_Bin(ob, &h), 0);
  EXPECT_EQ(OmObjInactiveIdx_Bin(ob, idx), 0);
  // Bit 0x10 of the header flags marks the object inactive. The query answers 0 for a missing
  // object or a null bin as well, so 0 alone does not prove that the object exists.
  h.obj->flags |= 0x10;
  EXPECT_EQ(OmObjInactiveIdx_Bin(ob, idx), 1);
  EXPECT_EQ(OmObjInactiveIdx(idx), 0);  // not an object of the active bin
  EXPECT_EQ(OmObjInactiveIdx_Bin(nullptr, idx), 0);
  OmDocFree(&other);
  // Creating and freeing the second document has left the first one active.
  EXPECT_EQ(JgOm, doc);
}

TEST_F(OmHandle, DisplayObjectsAndBackupCopies) {
  int n = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&n), 0);
  int a = Add(kRec, {});
  JsObjHandle hn{n, nullptr, 0}, ha{a, nullptr, 0};
  EXPECT_EQ(OmObjIsDisplay(&hn), 1);
  EXPECT_EQ(OmObjIsDisplay(&ha), 0);
  JsObjHandle gone{a + 100, nullptr, 0};
  // For an index without an object the display query answers no, while marking it as backed up
  // returns 1 as an error. The same handle thus gives 0 and 1 with different meanings.
  EXPECT_EQ(OmObjIsDisplay(&gone), 0);
  EXPECT_EQ(OmObjBackedUp(&gone), 1);
}

// The backup state bits: a live object that takes part in automatic backup
// and has its backup is still a live object; only a backup copy is left
// alone by the walks that skip inactive objects and backups.
TEST_F(OmHandle, BackedUpObjectsStayLiveAndCopiesAreBackups) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->backupFlags = kOmBackupTakesPart;
  EXPECT_EQ(OmObjInactiveOrBackup(&h), 0);
  // The call adds the done bit and keeps the bit that was already set, so both are expected
  // afterwards.
  ASSERT_EQ(OmObjBackedUp(&h), 0);
  EXPECT_EQ(h.obj->backupFlags, kOmBackupTakesPart | kOmBackupDone);
  EXPECT_EQ(OmObjInactiveOrBackup(&h), 0);
  // Only the copy bit is new compared with the state just checked, so it alone turns the answer
  // from 0 to 1.
  h.obj->backupFlags = kOmBackupTakesPart | kOmBackupDone | kOmBackupCopy;
  EXPECT_EQ(OmObjInactiveOrBackup(&h), 1);
  EXPECT_EQ(OmBinObjInactive(bin, &h), 0);  // a backup copy is not inactive
  // The backup bits are cleared first so that the answer 1 can come only from the inactive flag.
  h.obj->backupFlags = 0;
  h.obj->flags |= 0x10;
  EXPECT_EQ(OmObjInactiveOrBackup(&h), 1);
  JsObjHandle gone{a + 100, nullptr, 0};
  EXPECT_EQ(OmObjInactiveOrBackup(&gone), 0);
}

TEST_F(OmHandle, LocksNestAndUnlockRestoresTheSavedDepth) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  int saved = -1;
  // Each lock returns the depth before it, so saved is 0 and inner is 1, and the third lock brings
  // the count to 3. Unlocking with null takes off one level, to 2; unlocking with saved sets the
  // count straight back to 0, whatever was still nested.
  ASSERT_EQ(OmBinObjLock(bin, &h, &saved), 0);
  EXPECT_EQ(saved, 0);
  int inner = -1;
  ASSERT_EQ(OmBinObjLock(bin, &h, &inner), 0);
  EXPECT_EQ(inner, 1);
  ASSERT_EQ(OmObjLockErr(&h), 0);
  EXPECT_EQ(h.obj->lockCount, 3);
  ASSERT_EQ(OmBinObjUnLock(bin, &h, nullptr), 0);  // one level
  EXPECT_EQ(h.obj->lockCount, 2);
  ASSERT_EQ(OmBinObjUnLock(bin, &h, &saved), 0);  // back to the outermost depth
  EXPECT_EQ(h.obj->lockCount, 0);
  // An unlock too many succeeds and leaves the count at 0, so the next lock starts from a correct
  // depth.
  ASSERT_EQ(OmBinObjUnLock(bin, &h, nullptr), 0);  // never below 0
  EXPECT_EQ(h.obj->lockCount, 0);
  ASSERT_EQ(OmObjTouchAndLock(&h), 0);
  EXPECT_EQ(h.obj->lockCount, 1);
  EXPECT_EQ(h.obj->modCount, 1);
  JsObjHandle gone{a + 100, nullptr, 0};
  EXPECT_EQ(OmBinObjLock(bin, &gone, &saved), 1);
  EXPECT_EQ(OmBinObjUnLock(bin, &gone, &saved), 1);
  EXPECT_EQ(OmObjLockErr(&gone), 1);
  EXPECT_EQ(OmObjTouchAndLock(&gone), 1);
  // Records stay in memory: swapping out checks the object and keeps it.
  ASSERT_EQ(OmNetSwapOut(&h, 0), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(OmNetSwapOut(&gone, 0), 1);
}

TEST_F(OmHandle, ProcessIndexIsStampedOverTheNet) {
  int owner = Add(kRec, {});
  int att = Add(kRec, {});
  int other = Add(kRec, {});
  JsObjHandle ho{owner, nullptr, 0};
  // att is attached to owner, and other is left alone. Stamping owner must therefore reach owner
  // and att, while other keeps 0.
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &ho, &att), 0);
  ASSERT_EQ(OmNetSetProcIdx(owner, 99999), 0);
  JsObjHandle ha{att, nullptr, 0}, hx{other, nullptr, 0};
  EXPECT_EQ(OmObjProcIdx(&ho), 99999);
  EXPECT_EQ(OmObjProcIdx(&ha), 99999);
  EXPECT_EQ(OmObjProcIdx(&hx), 0);
  JsObjHandle gone{other + 100, nullptr, 0};
  EXPECT_EQ(OmObjProcIdx(&gone), 0);
  // The method-11 callback on its own.
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  // The negative number is widened as a signed value before it becomes unsigned, so it keeps its
  // sign through the message word. arg2 carries the function to be called rather than a place for
  // a result.
  m.arg1 = static_cast<uintptr_t>(static_cast<intptr_t>(-9456791));
  m.arg2 = reinterpret_cast<uintptr_t>(&OmSetProcIdx);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, other, &m), 0);
  EXPECT_EQ(OmObjProcIdx(&hx), -9456791);
}

TEST_F(OmHandle, ClassNamesAndValidMethods) {
  // A class without a registered name gets one made from its number, and this works even for a
  // number such as -5 that cannot be registered. An object that does not exist gives an empty
  // string, not null.
  EXPECT_EQ(std::string(OmClassName(kMsg)), "Class 401");
  ASSERT_EQ(OmClassNameSet(kMsg, "Probe"), 0);
  EXPECT_STREQ(OmClassName(kMsg), "Probe");
  EXPECT_STREQ(OmObjClassName(kMsg), "Probe");
  int a = Add(kMsg, {});
  JsObjHandle h{a, nullptr, 0};
  EXPECT_STREQ(OmObjClassName(&h), "Probe");
  JsObjHandle gone{a + 100, nullptr, 0};
  EXPECT_STREQ(OmObjClassName(&gone), "");
  EXPECT_EQ(std::string(OmClassName(-5)), "Class -5");
  // The maximum is itself out of range, so valid class numbers end one below it.
  EXPECT_EQ(OmClassNameSet(OmClassInqMax(), "x"), 1);

  EXPECT_EQ(OmBinObjValidMethod(bin, &h, 7), 0);
  EXPECT_EQ(OmObjValidMethodIdx(a, 0), 0);
  ASSERT_EQ(OmMethodSet(kMsg, 7, Answer7), 0);
  ASSERT_EQ(OmMethodSet(kMsg, 0, Size0), 0);
  EXPECT_EQ(OmBinObjValidMethod(bin, &h, 7), 1);
  EXPECT_EQ(OmObjValidMethodIdx(a, 7), 1);
  EXPECT_EQ(OmObjValidMethodIdx(a, 0), 1);
  EXPECT_EQ(OmObjValidMethodIdx(a, 8), 0);
  // Method numbers outside the table and objects that do not exist are answered with 0, so the
  // query can be made without checking its arguments first.
  EXPECT_EQ(OmObjValidMethodIdx(a, -1), 0);
  EXPECT_EQ(OmObjValidMethodIdx(a, 100000), 0);
  EXPECT_EQ(OmObjValidMethodIdx(a + 100, 7), 0);
}

TEST_F(OmHandle, MethodUpdateSwapsAHandlerAndGivesTheOldOneBack) {
  int a = Add(kMsg, {21, 0, 0, 0});
  ASSERT_EQ(OmMethodSet(kMsg, 7, Answer7), 0);
  JfOmMethodFn saved = nullptr;
  // The old handler comes back through saved, which is what makes the later restore possible. The
  // second swap uses a separate variable, mine, for the handler it displaces.
  ASSERT_EQ(OmMethodUpdate(kMsg, 7, Answer7Twice, &saved), 0);
  EXPECT_EQ(saved, &Answer7);
  EXPECT_EQ(Ask7(doc, bin, a), 42);
  JfOmMethodFn now = nullptr;
  ASSERT_EQ(OmMethodGet(kMsg, 7, &now), 0);
  EXPECT_EQ(now, &Answer7Twice);
  JfOmMethodFn mine = nullptr;
  ASSERT_EQ(OmMethodUpdate(kMsg, 7, saved, &mine), 0);  // restore
  EXPECT_EQ(mine, &Answer7Twice);
  EXPECT_EQ(Ask7(doc, bin, a), 21);
  // A null handler leaves the class without method 7. The send then fails, which Ask7 shows as
  // -999.
  ASSERT_EQ(OmMethodUpdate(kMsg, 7, nullptr, &saved), 0);  // none for a while
  EXPECT_EQ(Ask7(doc, bin, a), -999);
  EXPECT_EQ(OmMethodUpdate(OmClassInqMax(), 7, nullptr, &saved), 1);
  EXPECT_EQ(OmMethodUpdate(kMsg, -1, nullptr, &saved), 1);
  EXPECT_EQ(OmMethodGet(kMsg, 1 << 20, &now), 1);
  EXPECT_EQ(OmSearchSet(kMsg, Search), 0);
  EXPECT_EQ(OmSearchSet(-1, Search), 1);
}

TEST_F(OmHandle, DumpHelpersIndentByDepth) {
  struct Case {
    uint8_t depth;
    // Depth counts down from 250, with two spaces for each step: 249 gives 2 and 247 gives 6.
    // Above 250 there is no indent, so 255 must not turn into a negative or wrapped width.
    const char* want;
  } cases[] = {{250, "Sketch (12)\n"}, {249, "  Sketch (12)\n"}, {247, "      Sketch (12)\n"}, {255, "Sketch (12)\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    std::string s = Printed([&](FILE* f) {
      JsObjMsg ctx;
      JsObjMsgInit(&ctx, 1);
      // The dump helpers take their output stream from arg1 of the message, so the file pointer is
      // passed as an integer.
      ctx.arg1 = reinterpret_cast<uintptr_t>(f);
      ctx.depth = c.depth;
      EXPECT_EQ(OmPrtClass(&ctx, "Sketch", 12), 0);
    });
    EXPECT_EQ(s, c.want);
  }
  std::string s = Printed([](FILE* f) {
    JsObjMsg ctx;
    JsObjMsgInit(&ctx, 1);
    ctx.arg1 = reinterpret_cast<uintptr_t>(f);
    ctx.depth = 248;
    EXPECT_EQ(OmIndent(&ctx), 0);
  });
  EXPECT_EQ(s, "    ");
  EXPECT_EQ(OmIndent(nullptr), 1);
  EXPECT_EQ(OmPrtClass(nullptr, "x", 1), 1);
}
