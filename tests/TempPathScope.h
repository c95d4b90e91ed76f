#pragma once
// A temporary folder of the test's own, made the library's temporary path
// (JgPathTemp) for the life of the scope; the old path is put back and the
// folder removed at its end. Tests run as parallel processes and write the
// same file names, so each needs its own folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/JkGlobals.h"

class TempPathScope {
 public:
  explicit TempPathScope(const char* prefix) {
    std::snprintf(saved_, sizeof saved_, "%s", JgPathTemp);
    std::string pattern = ::testing::TempDir() + prefix + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no temporary folder";
      return;
    }
    path_ = pattern;
    std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", path_.c_str());
  }
  ~TempPathScope() {
    std::snprintf(JgPathTemp, sizeof JgPathTemp, "%s", saved_);
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  TempPathScope(const TempPathScope&) = delete;
  TempPathScope& operator=(const TempPathScope&) = delete;
  // The folder ("" when it could not be made).
  const std::string& path() const { return path_; }

 private:
  char saved_[sizeof JgPathTemp] = {};
  std::string path_;
};
