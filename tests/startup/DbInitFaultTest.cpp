// A first start-up that runs out of memory at any one allocation fails: it
// never answers 0 with a module started on defaults in silence. Each point
// is tried in a child process of its own, since only a first start loads the
// data files and reads the configuration.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestOut.h"
#include "core/JkMem.h"
#include "core/TestFailingNew.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "font/FontCodePage.h"
#include "font/FontErr.h"
#include "font/FontInit.h"
#include "font/FontTT.h"
#include "startup/DbInit.h"

namespace {

// What a child reports of its start-up.
enum Outcome { kPastTheEnd = 10, kFailed = 11, kAnsweredZero = 12 };

// Runs JkDbInit in a child with allocation point n of a hook failing; the
// hook says whether the point was reached.
int StartInChild(long n, const std::function<void(long)>& arm, const std::function<bool()>& reached) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    arm(n);
    const int st = JkDbInit(0, 0);
    const bool hit = reached();
    TestFailNewAt(0);
    JkMemTestFailAt(0);
    // A font table that cannot be loaded is no failure of the start: it
    // goes on with no fonts and says so (font alert 110).
    bool saidSo = false;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.base == fnErrBaseGet() && e.number == kFnErrTableLoad) saidSo = true;
    }
    ::_exit(!hit ? kPastTheEnd : st == 0 && !saidSo ? kAnsweredZero : kFailed);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The memory hook's point n from now, and whether the child got that far.
long gHookStart = 0;
long gHookArmed = 0;
void ArmMemHook(long n) {
  gHookArmed = n;
  gHookStart = JkMemTestAllocCount();
  JkMemTestFailAt(n);
}
bool MemHookReached() { return JkMemTestAllocCount() - gHookStart >= gHookArmed; }

class DbInitFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // What every child would compute alike: the code pages and the
    // installed faces, ready before the children fork.
    fnCodePageTablesInit();
    JsListObj* faces = nullptr;
    fnTTFontGet(&faces);
    JkListDel(&faces);
    fnGlyphRangesRelease();
    // Settings the start-up reads, each longer than a short text, so that
    // reading one allocates.
    config_ = (std::filesystem::path(TarvoTestOutDir()) / ("startup-faults-" + std::to_string(::getpid()) + ".cfg"));
    std::ofstream out(config_);
    out << "Jk.AutoCacheInterval = 0000000000000000000000000012\n"
           "Jk.FacetFaceTolFrac = 0.50000000000000000000000000\n"
           "Jk.DispMode = 1.0000000000000000000000000000\n";
    out.close();
    ASSERT_TRUE(out.good()) << config_;
    ::setenv("TARVO_CONFIG", config_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TARVO_CONFIG");
    std::error_code ec;
    std::filesystem::remove(config_, ec);
  }

  // The points of the walk at which start-up answered 0; the number of points.
  long Walk(const std::function<void(long)>& arm, const std::function<bool()>& reached, std::vector<long>* zero) {
    long n = 1;
    for (;; ++n) {
      const int outcome = StartInChild(n, arm, reached);
      if (outcome == kPastTheEnd) break;
      if (outcome == kAnsweredZero) zero->push_back(n);
      if (outcome != kFailed && outcome != kAnsweredZero) {
        ADD_FAILURE() << "point " << n << ": child ended with " << outcome;
        break;
      }
    }
    return n - 1;
  }

  std::filesystem::path config_;
};

TEST_F(DbInitFaults, AFailingOperatorNewAnywhereFailsTheFirstStart) {
  std::vector<long> zero;
  const long points = Walk(
      TestFailNewAt, [] { return TestFailNewPending() == 0; }, &zero);
  EXPECT_GT(points, 0);
  EXPECT_EQ(zero, std::vector<long>{}) << "of " << points << " allocation points";
}

// Without its settings file start-up runs on defaults and says so; where
// saying so runs out of memory (the missing file's report, the style
// library that cannot be written beside it) it must fail, not start silently.
TEST_F(DbInitFaults, AFailingOperatorNewWhileReportingAMissingSettingsFileFailsTheStart) {
  // In a folder that does not exist, so that no child's start can write it.
  const std::filesystem::path missing = config_.parent_path() / ("no-folder-" + std::to_string(::getpid())) / "x.cfg";
  ::setenv("TARVO_CONFIG", missing.c_str(), 1);
  std::vector<long> zero;
  const long points = Walk(
      TestFailNewAt, [] { return TestFailNewPending() == 0; }, &zero);
  EXPECT_GT(points, 0);
  EXPECT_EQ(zero, std::vector<long>{}) << "of " << points << " allocation points";
}

TEST_F(DbInitFaults, AFailingMemoryHookAnywhereFailsTheFirstStart) {
  std::vector<long> zero;
  const long points = Walk(ArmMemHook, MemHookReached, &zero);
  EXPECT_GT(points, 0);
  EXPECT_EQ(zero, std::vector<long>{}) << "of " << points << " allocation points";
}

}  // namespace
