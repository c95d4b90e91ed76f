#pragma once
// Scratch folders, environment switches and log counts for the core tests.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestOut.h"
#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"
#include "core/TestRefusal.h"

namespace coretest {

// A fresh folder under the tests' output folder, removed
// when the object goes.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) : tag_(tag) {
    const std::filesystem::path root = TarvoTestOutDir();
    path_ = root / ("core-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // Writes a file below the folder. Configuration and message files are
  // also kept as seeds of the fuzz targets that read them
  // (config-seeds/, msg-seeds/ of the tests' output folder).
  std::filesystem::path Write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    const char* kind = p.extension() == ".cfg" ? "config-seeds" : rel.rfind("msg/", 0) == 0 ? "msg-seeds" : nullptr;
    if (kind) {
      const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / kind;
      std::filesystem::create_directories(seeds);
      std::ofstream(seeds / (tag_ + "-" + p.filename().string()), std::ios::binary) << text;
    }
    return p;
  }

 private:
  std::string tag_;
  std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

// The data directory the test was started with ("" when none).
inline std::string ShippedDataDir() {
  const char* d = std::getenv("TARVO_DATA_DIR");
  return d ? std::string(d) : std::string();
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The log entries of alert number of Core.ALERT.
inline int CoreAlertCount(int number) { return TestAlertCount(JkCoreErrID(), number); }

}  // namespace coretest
