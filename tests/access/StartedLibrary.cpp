/*
 * Starts the library over a private copy of the data folder with extra test texts appended, and
 * reads logged texts back. The copy and the changed environment variable last for the whole
 * process, so later suites reuse them and only start the library again.
 */
#include "StartedLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestOut.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "startup/DbInit.h"

namespace fs = std::filesystem;

namespace access_test {
namespace {

const char* const kAlerts =
    "9901\tlen %g %s\n"
    "9902\tlens %g %s %g %s\n"
    "9903\ttext %s\n"
    "9904\tobj %s %d\n"
    "9905\tint %d obj %s %d\n"
    "9906\teq %g %g %s\n"
    "9907\ttexts %s|%s\n"
    "9908\ttexts %s|%s|%s\n"
    "9909\tint %d\n"
    "9910\tint %d %s\n"
    "9911\tval %g\n"
    "9912\tvals %g %g\n"
    "9913\tti %s %d\n"
    "9914:1\twarned\n";
const char* const kMessages =
    "9901\t%s and %s, 50%% %d\n"
    "9902\tname: %s\n";

std::string gDir;

}  // namespace

void StartLibrary() {
  // On a second run TARVO_DATA_DIR already names the copy, and remove_all would delete the very
  // folder to be copied.
  if (gDir.empty()) {
    const char* data = std::getenv("TARVO_DATA_DIR");
    ASSERT_NE(data, nullptr);
    gDir = (fs::path(TarvoTestOutDir()) / ("access-data-" + std::to_string(::getpid()))).string();
    fs::remove_all(gDir);
    fs::copy(data, gDir, fs::copy_options::recursive);
    // Appending has to come before JkDbInit, which starts the library over these files.
    std::ofstream(fs::path(gDir) / "msg" / "Db.ALERT", std::ios::app) << kAlerts;
    std::ofstream(fs::path(gDir) / "msg" / "Db.MSG", std::ios::app) << kMessages;
    ::setenv("TARVO_DATA_DIR", gDir.c_str(), 1);
  }
  ASSERT_EQ(JkDbInit(0, 0), 0);
}

void StopLibrary() { JkDbExit(); }

const char* LastDbText(int n) {
  // The returned text lives in this entry, so the next call on the same thread overwrites it.
  static thread_local JkErrLogEntry e;
  for (int i = JkErrTestCount() - 1; i >= 0; --i) {
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkDbErrID() && e.number == n) return e.text;
  }
  return "";
}

}  // namespace access_test
