#pragma once
// A copy of the data folder without one file (a message or alert file by its
// name, any other by its path in the folder, "supp/YeDefStdSty.yestd"), for
// tests of a module's start-up when a file is missing: TARVO_DATA_DIR points at the
// copy for the object's lifetime, and the message store forgets what it
// loaded on both ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "TestOut.h"
#include "core/JkMsg.h"

class DataWithout {
 public:
  explicit DataWithout(const char* missing) {
    const char* src = std::getenv("TARVO_DATA_DIR");
    old_ = src ? src : "";
    dir_ = std::filesystem::path(TarvoTestOutDir()) / ("data-without-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::copy(old_, dir_, std::filesystem::copy_options::recursive);
    const std::string name = missing;
    std::filesystem::remove(name.find('/') == std::string::npos ? dir_ / "msg" / name : dir_ / name);
    setenv("TARVO_DATA_DIR", dir_.c_str(), 1);
    JkMsgTestReset();
  }
  ~DataWithout() {
    setenv("TARVO_DATA_DIR", old_.c_str(), 1);
    JkMsgTestReset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DataWithout(const DataWithout&) = delete;
  DataWithout& operator=(const DataWithout&) = delete;

 private:
  std::string old_;
  std::filesystem::path dir_;
};
