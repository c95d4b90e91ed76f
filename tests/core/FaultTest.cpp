// The core's failure convention: refused arguments, unbalanced scopes,
// results that do not fit and caught exceptions are each logged once with
// their Core.ALERT number; answers (not found, not set, cut) are not logged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreTestDirs.h"
#include "core/DmFile.h"
#include "core/JkConfig.h"
#include "core/JkCoreAlert.h"
#include "core/JkEsc.h"
#include "core/JkFile.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "core/JkSym.h"
#include "core/JkTime.h"
#include "core/TestFailingNew.h"

namespace {

using coretest::CoreAlertCount;

// Each test starts with an empty alert log, since the tests count entries. The failing allocation
// is disarmed at the end even when an ASSERT leaves the test early; otherwise it could hit the
// next test.
class CoreFaults : public ::testing::Test {
 protected:
  void SetUp() override { JkErrTestClear(); }
  void TearDown() override { TestFailNewAt(0); }
};

// Each case holds a label, the call and the alert number expected under the core's own error ID.
void ExpectCoreRefusals(const std::vector<TestRefusal>& cases) { ExpectRefusals(JkCoreErrID(), cases); }

TEST_F(CoreFaults, NullAndEmptyArgumentsAreLoggedLikeTheirNeighbours) {
  // Shared by several cases as a valid buffer, so that only the argument named in the label is
  // bad. For JkUnMap it is real memory that JkMap did not hand out.
  char buf[16] = "x";
  int i = 0;
  double d = 0;
  FILE* f = nullptr;
  ExpectCoreRefusals({
      {"JkStrCpy null destination", [] { return JkStrCpy(nullptr, "a", 4); }, kJkCoreBadArgument},
      {"JkStrCat size 0", [&] { return JkStrCat(buf, "a", 0); }, kJkCoreBadArgument},
      {"JkStrRem null", [] { return JkStrRem(nullptr); }, kJkCoreBadArgument},
      {"JkStrTrunc size 0", [&] { return JkStrTrunc(buf, 0); }, kJkCoreBadArgument},
      {"JkStrParse null fields", [&] { return JkStrParse("a,b", ",", 2, 8, nullptr, &i); }, kJkCoreBadArgument},
      {"JkConfigInt null output", [] { return JkConfigInt("some.key", nullptr); }, kJkCoreBadArgument},
      {"JkConfigVal null key", [&] { return JkConfigVal(nullptr, &d); }, kJkCoreBadArgument},
      {"JkConfigTestSet bad key", [] { return JkConfigTestSet("a = b", "1"); }, kJkCoreCfgKeyBad},
      {"JkFileOpen null stream", [] { return JkFileOpen(nullptr, "/tmp/x", "rb"); }, kJkCoreBadArgument},
      {"JkFileOpen empty path", [&] { return JkFileOpen(&f, "", "rb"); }, kJkCoreBadArgument},
      {"JkFileCpy null source", [] { return JkFileCpy(nullptr, "/tmp/x"); }, kJkCoreBadArgument},
      {"JkUnMap null block", [] { return JkUnMap(nullptr); }, kJkCoreBadArgument},
      {"JkUnMap foreign block", [&] { return JkUnMap(buf); }, kJkCoreBadArgument},
      {"JkPathSet empty folder", [] { return JkPathSet(""); }, kJkCoreBadArgument},
      {"JkPathFind null buffer", [] { return JkPathFind(nullptr, 8); }, kJkCoreBadArgument},
      {"DmPathAdd null folder", [] { return DmPathAdd(nullptr); }, kJkCoreBadArgument},
      {"DmFileFind null name", [&] { return DmFileFind(nullptr, sizeof buf, buf); }, kJkCoreBadArgument},
      {"JkSymLogInt empty name", [] { return JkSymLogInt("", 3); }, kJkCoreBadArgument},
      {"JkProgress -5", [] { return JkProgress(-5); }, kJkCoreBadArgument},
      {"JkTimeToFmt empty format", [&] { return JkTimeToFmt(0, "", buf, sizeof buf); }, kJkCoreBadArgument},
      {"JkFileWriteSynced null data", [] { return JkFileWriteSynced("/tmp/x", nullptr, 3); }, kJkCoreBadArgument},
  });
  // The refused open with an empty path must not have left a stream behind.
  EXPECT_EQ(f, nullptr);
}

TEST_F(CoreFaults, ASyncedWriteWithoutMemoryFailsAndKeepsTheTarget) {
  const coretest::ScratchDir dir("synced-write");
  const std::string target = dir.str() + "/file.txt", tmp = dir.str() + "/file.txt.tmp";
  // The old content is what every failed round below has to find again.
  ASSERT_EQ(JkFileWriteSynced(target.c_str(), "old", 3), 0);
  int failures = 0;
  // Round n makes the n-th allocation of the call fail, so each allocation gets its turn. The
  // bound only keeps the loop finite; it normally ends once a call makes fewer than n allocations.
  for (long n = 1; n < 50; ++n) {
    int err = 0;
    TestFailNewAt(n);
    const int st = JkFileWriteSynced(tmp.c_str(), "new text", 8, target.c_str(), &err);
    // Nothing pending means the armed failure was hit. This has to be read before the next line
    // disarms it, and the disarming has to come before the checks, whose own allocations could
    // otherwise fail.
    const bool reached = TestFailNewPending() == 0;
    TestFailNewAt(0);
    if (!reached) {
      // Every allocation of the call ran: it must have written the file.
      EXPECT_EQ(st, 0) << n;
      break;
    }
    if (st == 0) continue;  // an allocation whose failure does not stop the write
    ++failures;
    EXPECT_EQ(st, 1) << n;
    // The caller learns the reason through the last argument, not only from the status.
    EXPECT_EQ(err, ENOMEM) << n;
    long size = 0;
    void* text = JkMap(target.c_str(), &size);
    // Stops the test here, because the string below cannot be built from a null block.
    ASSERT_NE(text, nullptr) << n;
    EXPECT_EQ(std::string(static_cast<char*>(text), static_cast<size_t>(size)), "old") << n;
    JkUnMap(text);
    EXPECT_EQ(JkMap(tmp.c_str()), nullptr) << n;  // no temporary file is left
  }
  // Without at least one failed round the checks on the old content would never have run.
  EXPECT_GT(failures, 0);
}

TEST_F(CoreFaults, NoFileOrPathOperationLetsAnAllocationFailureOut) {
  const coretest::ScratchDir dir("file-ops-without-memory");
  // The names are long on purpose: a short text fits inside a std::string without allocating, and
  // there would be nothing to fail.
  const std::string d = dir.str();
  const std::string file = dir.Write("a-file-with-a-long-name.part", "text").string();
  const std::string copy = d + "/the-copy-with-a-long-name.part";
  const std::string moved = d + "/the-renamed-file-with-a-long-name.part";
  const std::string sub = d + "/sub-folders-with-long-names/and-another-one";
  // Every path a call takes is made here: the calls run with a failing
  // allocation, and the test's own must not be the one that fails.
  const std::string copyTmp = copy + ".tmp", subFile = sub + "/file.part";
  char out[512];
  FILE* f = nullptr;
  struct stat info {};
  // Each call, what it answers when it goes through and when its failing
  // allocation stops it (logged as out of memory, unless the call reports
  // failures through errno alone), and what each run starts from.
  const struct {
    const char* name;
    // Runs before the failure is armed and restores what the call uses up or overwrites, such as a
    // path buffer changed in place or a file that is renamed away.
    std::function<void()> prep;
    std::function<int()> op;
    // For calls that answer yes or no, going through is 1 and failing is 0; for calls that return
    // a status it is the other way round.
    int ok;
    int failed;
    // False for the two synced calls, which must fail without adding an out-of-memory alert.
    bool logged;
  } cases[] = {
      {"JkFileOpen", [] {},
       [&] {
         const int st = JkFileOpen(&f, file.c_str(), "rb");
         if (f) std::fclose(f);
         return st;
       },
       0, 1, true},
      {"JkFileExists", [] {}, [&] { return JkFileExists(file.c_str()); }, 1, 0, true},
      {"JkFileFind", [] {}, [&] { return JkFileFind(file.c_str(), nullptr, out, sizeof out); }, 0, 1, true},
      {"JkFileCpy", [] {}, [&] { return JkFileCpy(file.c_str(), copy.c_str()); }, 0, 1, true},
      {"JkFileRmExt", [] {}, [&] { return JkFileRmExt(file.c_str(), out, sizeof out); }, 0, 1, true},
      {"JkFileRmExt in place", [&] { std::snprintf(out, sizeof out, "%s", file.c_str()); },
       [&] { return JkFileRmExt(out, out); }, 0, 1, true},
      {"JkFileValidExt", [] {}, [&] { return JkFileValidExt(file.c_str()); }, 1, 0, true},
      {"jkstat", [] {}, [&] { return jkstat(file.c_str(), &info); }, 0, 1, true},
      {"JkMap and JkUnMap", [] {},
       [&] {
         void* block = JkMap(file.c_str());
         // A null block becomes the failure status here; passing it to JkUnMap would log a
         // bad-argument alert instead.
         return block ? JkUnMap(block) : 1;
       },
       0, 1, true},
      {"JkFileWriteSynced", [] {}, [&] { return JkFileWriteSynced(copyTmp.c_str(), "new", 3, copy.c_str()); }, 0, 1,
       false},
      {"JkFileRenameSynced", [&] { JkFileWriteSynced(moved.c_str(), "old", 3); },
       [&] { return JkFileRenameSynced(moved.c_str(), copy.c_str()); }, 0, 1, false},
      {"JkPathCompose", [&] { std::snprintf(out, sizeof out, "%s", d.c_str()); },
       [&] { return JkPathCompose(out, sizeof out, "a-name-long-enough-to-allocate", 0); }, 0, 1, true},
      {"JkPathSet", [] {}, [&] { return JkPathSet(d.c_str()); }, 0, 1, true},
      {"JkPathFindIn", [&] { std::snprintf(out, sizeof out, "%s", "a-file-with-a-long-name.part"); },
       [&] { return JkPathFindIn(out, sizeof out, nullptr, 1); }, 1, 0, true},
      {"JkPathFind", [&] { std::snprintf(out, sizeof out, "%s", "a-file-with-a-long-name.part"); },
       [&] { return JkPathFind(out, sizeof out); }, 0, 1, true},
      {"JkPathMk of a file", [] {}, [&] { return JkPathMk(subFile.c_str()); }, 0, 1, true},
      {"JkPathMk joining", [] {}, [&] { return JkPathMk(out, sizeof out, d.c_str(), "a-name-long-enough"); }, 0, 1,
       true},
      {"JkPathDir in place", [&] { std::snprintf(out, sizeof out, "%s", file.c_str()); },
       [&] { return JkPathDir(out); }, 0, 1, true},
      {"JkPathDir", [] {}, [&] { return JkPathDir(file.c_str(), out, sizeof out); }, 0, 1, true},
      {"JkPathName", [] {}, [&] { return JkPathName(file.c_str(), out, sizeof out); }, 0, 1, true},
      {"JkPathReal", [] {}, [&] { return JkPathReal(d.c_str(), "x/../a-file-with-a-long-name", out, sizeof out); }, 0,
       1, true},
      {"JkPathIsDir", [] {}, [&] { return JkPathIsDir(d.c_str()); }, 1, 0, true},
      {"JkPathUserFiles", [] {}, [&] { return JkPathUserFiles(out, sizeof out); }, 0, 1, true},
      {"JkDirMk", [] {}, [&] { return JkDirMk(sub.c_str()); }, 0, 1, true},
  };
  // The long folder makes a string copy of the variable allocate as well.
  const coretest::ScopedEnv user("TARVO_USER_DIR", "/a/user/folder/with/a/long/name");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool through = false;
    // Goes through the allocations one by one until the call completes with the failure still
    // pending. If a call makes k allocations, round k + 1 is the one that ends the loop.
    for (long n = 1; n < 400 && !through; ++n) {
      // Building the trace text allocates, so it has to stand before the failure is armed.
      SCOPED_TRACE("allocation " + std::to_string(n));
      c.prep();
      // Cleared in each round, so that the alert count below belongs to this one call.
      JkErrTestClear();
      TestFailNewAt(n);
      // Neither an ok nor a failed value of the table, so a call that throws cannot pass for one
      // that returned.
      int st = -99;
      try {
        st = c.op();
      } catch (...) {
        ADD_FAILURE() << "an exception left the call";
      }
      // Still pending means the call made fewer than n allocations. It is read before disarming,
      // as that resets it.
      through = TestFailNewPending() != 0;
      TestFailNewAt(0);
      if (through || st == c.ok) {
        // Every allocation ran, or the one that failed was not needed.
        EXPECT_EQ(st, c.ok);
        continue;
      }
      EXPECT_EQ(st, c.failed);
      // Exactly one alert is expected: an inner and an outer function must not both log the same
      // failure.
      EXPECT_EQ(CoreAlertCount(kJkCoreNoMemory), c.logged ? 1 : 0);
    }
    // Fails if 399 rounds were not enough to reach a run without a failure, since later
    // allocations would then be untested.
    EXPECT_TRUE(through);
  }
  // The JkPathSet case named a scratch folder as a search folder; later tests must not search it.
  JkPathTestClear();
}

TEST_F(CoreFaults, AnswersAreNotLogged) {
  char buf[16] = "nowhere.jk";
  char small[4];
  int i = 0;
  FILE* f = nullptr;
  // A null value leaves the key unset, which the next line relies on.
  ASSERT_EQ(JkConfigTestSet("some.key", nullptr), 0);
  EXPECT_EQ(JkConfigInt("some.key", &i), 1) << "a key that is not set";
  EXPECT_EQ(JkPathFind(buf, sizeof buf), 1) << "a file that is not found";
  // The arguments are valid here, so the same status 1 that a refused argument gives comes without
  // an alert.
  EXPECT_EQ(JkFileOpen(&f, "/nonexistent/dir/file", "rb"), 1) << "a file that cannot be opened";
  EXPECT_EQ(JkMap("/nonexistent/dir/file"), nullptr) << "a file that is not there";
  // The 8 characters do not fit in 4 bytes. A cut text is an answer, whereas a path that does not
  // fit is logged as too long.
  EXPECT_EQ(JkStrCpy(small, "too long", sizeof small), 1) << "a text cut to fit";
  EXPECT_EQ(JkSymDel("never.registered"), 1);
  // One total at the end covers all the calls above.
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(CoreFaults, ClosingAScopeThatIsNotOpenIsLogged) {
  // An open scope left by another test would let JkEscEnd succeed and hide the refusal.
  ASSERT_EQ(JkEscTestDepth(), 0);
  ExpectCoreRefusals({
      {"JkEscEnd", [] { return JkEscEnd(); }, kJkCoreNoScope},
      {"JkErrEnable", [] { return JkErrEnable(); }, kJkCoreNoScope},
      {"DmCompPathRestore", [] { return DmCompPathRestore(); }, kJkCoreNoScope},
  });
}

TEST_F(CoreFaults, PathResultsThatDoNotFitAreLoggedAndLeaveTheBuffer) {
  // "/tmp/long-name" needs 15 bytes with its terminator, and only 8 are there.
  char small[8] = "/tmp";
  char out[4] = "abc";
  ExpectCoreRefusals({
      {"JkPathCompose", [&] { return JkPathCompose(small, sizeof small, "long-name", 0); }, kJkCoreTooLong},
      {"JkPathMk", [&] { return JkPathMk(out, sizeof out, "folder", "name"); }, kJkCoreTooLong},
      {"JkPathReal", [&] { return JkPathReal("/a/b", "c/d", out, sizeof out); }, kJkCoreTooLong},
  });
  // A cut path would name some other file, so the buffers must keep their old text rather than a
  // part of the new one.
  EXPECT_STREQ(small, "/tmp");
  EXPECT_STREQ(out, "abc");
}

TEST_F(CoreFaults, AnOverlappingCopyOutOfMemoryFailsInsteadOfThrowing) {
  // Overlapping regions are copied through a temporary of the C++ library;
  // a text past the small-string room makes it allocate.
  char buf[64] = "0123456789abcdefghijklmnop";
  // Armed after the buffer is set up, so the first allocation to come is the one inside the copy.
  TestFailNewAt(1);
  int st = -1;
  // Source and destination lie 2 bytes apart and the text is 26 characters long, so the regions
  // overlap. The size 40 stays within the 62 bytes left after buf + 2.
  EXPECT_NO_THROW(st = JkStrCpy(buf + 2, buf, 40));
  TestFailNewAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(CoreAlertCount(kJkCoreNoMemory), 1);
  JkErrLogEntry e{};
  // Reads the newest entry; its text has to name the function that ran out of memory.
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_NE(std::strstr(e.text, "JkStrCpy"), nullptr) << e.text;
}

TEST_F(CoreFaults, ACaughtExceptionIsOutOfMemoryOnlyForBadAlloc) {
  // What each layer's catch (...) asks to choose its out-of-memory alert
  // over its internal-error alert.
  const struct {
    const char* name;
    std::function<void()> raise;
    // The expected answer: 1 for std::bad_alloc and types derived from it, 0 for anything else,
    // including a thrown value that is no std::exception.
    int noMemory;
  } cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, 1},
      {"a derived bad_alloc", [] { throw std::bad_array_new_length(); }, 1},
      {"an int", [] { throw 5; }, 0},
      {"a logic error", [] { throw std::logic_error("x"); }, 0},
  };
  for (const auto& c : cases) {
    // Stays -1 if nothing was caught, which matches neither answer.
    int noMemory = -1;
    try {
      c.raise();
    } catch (...) {
      // The function takes no argument and asks about the exception being handled, so it must be
      // called inside the handler.
      noMemory = JkErrCaughtNoMemory();
    }
    EXPECT_EQ(noMemory, c.noMemory) << c.name;
  }
}

}  // namespace
