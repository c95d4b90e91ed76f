// The tolerance-class table file on arbitrary bytes: the file a lookup
// reads is the input after three selector bytes (the class or fit asked
// for, and the nominal size). Every lookup answers 0, -1, -2 or -3; a
// failed one leaves both deviations 0.0, a successful one gives finite
// deviations (no negative zero), and no lookup leaves a file open.
// Seeds: the tolerance-class tests' files (test-out/tolfile-seeds).
#include <dirent.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/JkPath.h"
#include "dimcalc/DmTolClass.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "tolfile_fuzz: %s\n", what.c_str());
  std::abort();
}

// The open file descriptors of the process.
int OpenFiles() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// A search folder of the process's own whose support folder holds the file.
const std::string& Folder() {
  static const std::string dir = [] {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/tolfile-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Fail("no temporary folder");
    const std::string supp = pattern + "/supp";
    if (mkdir(supp.c_str(), 0700) != 0) Fail("no support folder");
    JkPathTestClear();
    if (JkPathSet(pattern.c_str()) != 0) Fail("the folder cannot be searched");
    return pattern;
  }();
  return dir;
}

struct Ask {
  const char* c1;
  const char* c2;
};
const Ask kAsks[] = {{"H7", ""},   {"h7", ""},  {"JS7", ""}, {"js6", ""}, {"M6", ""},  {"K9", ""},   {"N9", ""},
                     {"g6", ""},   {"CD7", ""}, {"za7", ""}, {"j8", ""},  {"T6", ""},  {"u6", ""},   {"D7", ""},
                     {"H7", "g6"}, {"", "f7"},  {"P7", ""},  {"a9", ""},  {"H12", ""}, {"H7", "h6"}, {"Y7", ""}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const Ask& ask = kAsks[data[0] % (sizeof kAsks / sizeof kAsks[0])];
  const double nominal = (data[1] | (data[2] << 8)) / 65535.0 * 3200.0 - 20.0;
  const std::string path = Folder() + "/supp/" + kDmTolFileName;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("the file cannot be written");
  if (size > 3 && std::fwrite(data + 3, 1, size - 3, f) != size - 3) Fail("the file cannot be written");
  std::fclose(f);
  const int before = OpenFiles();
  double up = 7.0, lo = 7.0;
  const int st = dmToleranceGet(ask.c1, ask.c2, nominal, &up, &lo);
  if (OpenFiles() != before) Fail("a lookup left a file open");
  if (st != kDmTolOk && st != kDmTolBadClass && st != kDmTolBadSize && st != kDmTolNoFile)
    Fail("an answer outside the four: " + std::to_string(st));
  if (st != kDmTolOk && (up != 0.0 || lo != 0.0)) Fail("a failed lookup left a deviation");
  if (st == kDmTolOk) {
    if (!std::isfinite(up) || !std::isfinite(lo)) Fail("a deviation that is not finite");
    if ((up == 0.0 && std::signbit(up)) || (lo == 0.0 && std::signbit(lo))) Fail("a negative zero");
  }
  return 0;
}
