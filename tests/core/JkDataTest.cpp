// The data folders: $TARVO_DATA_DIR first, then the data folder of the
// install the core library was loaded from, wherever that install is.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CoreTestDirs.h"
#include "core/JkData.h"
#include "core/TestFailingNew.h"

#if defined(__SANITIZE_ADDRESS__)
// The copied-install cases load a second copy of the core library on
// purpose; AddressSanitizer would take its exported globals, defined once in
// each copy, for one name defined twice. Only this executable, which links
// the core alone, is told not to check that.
extern "C" const char* __asan_default_options() { return "detect_odr_violation=0"; }
#endif

namespace {

namespace fs = std::filesystem;
using coretest::ScopedEnv;
using coretest::ScratchDir;

#ifdef TARVO_CORE_LIB
// The data folder of an install whose libraries are in libDir.
std::string DataDirBeside(const fs::path& libDir) {
  return (libDir / TARVO_DATA_FROM_LIBDIR).lexically_normal().string();
}

// The i-th folder searched, or "<none>".
std::string Dir(int i) {
  char out[4096];
  return JkDataDir(i, out, sizeof out) == 0 ? std::string(out) : std::string("<none>");
}

using FindFn = int (*)(const char*, char*, int);

// Where find (a JkDataFind) finds name, or "<none>".
std::string Found(FindFn find, const char* name) {
  char out[4096];
  return find(name, out, sizeof out) == 0 ? std::string(out) : std::string("<none>");
}

TEST(JkData, WithoutTheVariableTheFolderBesideTheLoadedLibraryIsSearched) {
  const std::string beside = DataDirBeside(fs::canonical(TARVO_CORE_LIB).parent_path());
  // An empty variable counts as unset.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    ScopedEnv env("TARVO_DATA_DIR", value);
    EXPECT_EQ(Dir(0), beside) << (value ? "empty" : "unset");
    EXPECT_EQ(Dir(1), "<none>");
  }
}

TEST(JkData, TheVariableComesBeforeTheInstalledFolder) {
  ScopedEnv env("TARVO_DATA_DIR", "/somewhere/data");
  EXPECT_EQ(Dir(0), "/somewhere/data");
  EXPECT_EQ(Dir(1), DataDirBeside(fs::canonical(TARVO_CORE_LIB).parent_path()));
  EXPECT_EQ(Dir(2), "<none>");
}

// A copy of the library in an install of its own (lib/ and share/tarvo/
// under one prefix), loaded beside the one the tests link.
class CopiedInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path lib = prefix_.path() / TARVO_LIBDIR / fs::path(TARVO_CORE_LIB).filename();
    fs::create_directories(lib.parent_path());
    fs::copy_file(TARVO_CORE_LIB, lib);
    data_ = DataDirBeside(lib.parent_path());
    Install("msg/Probe.MSG");
    handle_ = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    // JkDataFind(const char*, char*, int) by its mangled name.
    find_ = reinterpret_cast<FindFn>(dlsym(handle_, "_Z10JkDataFindPKcPci"));
    ASSERT_NE(find_, nullptr) << dlerror();
    ASSERT_NE(find_, &JkDataFind) << "the copy was not loaded on its own";
  }
  void TearDown() override {
    if (handle_) dlclose(handle_);
  }
  // Puts a data file named name into the install's data folder.
  void Install(const char* name) {
    prefix_.Write(fs::relative(fs::path(data_) / name, prefix_.path()).string(), "1\tinstalled\n");
  }

  ScratchDir prefix_{"data-install"};
  std::string data_;
  void* handle_ = nullptr;
  FindFn find_ = nullptr;
};

TEST_F(CopiedInstall, FindsItsDataBesideItselfWithoutTheVariable) {
  ScopedEnv env("TARVO_DATA_DIR", nullptr);
  EXPECT_EQ(Found(find_, "msg/Probe.MSG"), data_ + "/msg/Probe.MSG");
  // The build's own library looks beside itself, not beside the copy.
  EXPECT_EQ(Found(&JkDataFind, "msg/Probe.MSG"), "<none>");
}

TEST_F(CopiedInstall, TheVariableStillWins) {
  ScratchDir other("data-variable");
  other.Write("msg/Probe.MSG", "1\tfrom the variable\n");
  ScopedEnv env("TARVO_DATA_DIR", other.str().c_str());
  EXPECT_EQ(Found(find_, "msg/Probe.MSG"), other.str() + "/msg/Probe.MSG");
  // A name only the install holds is still found there.
  Install("supp/Only.LIB");
  EXPECT_EQ(Found(find_, "supp/Only.LIB"), data_ + "/supp/Only.LIB");
}
#endif  // TARVO_CORE_LIB: only a shared core library has a place of its own

// A search that runs out of memory at any one allocation answers that it
// failed, never "not found", so that a caller does not go on without a file
// that is there.
TEST(JkData, AFailedSearchIsNotAMissingFile) {
  ScratchDir dir("data-fail");
  dir.Write("supp/Here.LIB", "1\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  char out[4096];
  long n = 1;
  for (;; ++n) {
    TestFailNewAt(n);
    const int st = JkDataFind("supp/Here.LIB", out, sizeof out);
    const bool reached = TestFailNewPending() == 0;
    TestFailNewAt(0);
    if (!reached) {
      EXPECT_EQ(st, 0);
      break;
    }
    EXPECT_EQ(st, kJkDataFindFailed) << "allocation " << n;
  }
  EXPECT_GT(n, 1) << "the search allocates";
  EXPECT_EQ(JkDataFind("supp/Here.LIB", out, sizeof out), 0);
  EXPECT_EQ(std::string(out), dir.str() + "/supp/Here.LIB");
}

}  // namespace
