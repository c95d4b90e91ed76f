#pragma once
// The folder tests may write files into: $TARVO_TEST_OUT when set, else the
// build's test-out folder, else the system temp folder. It is made when
// missing, so a test's files never depend on which test ran first.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline std::string TarvoTestOutDir() {
  const char* env = std::getenv("TARVO_TEST_OUT");
#ifdef TARVO_TEST_OUT_DIR
  std::string dir = env && *env ? env : TARVO_TEST_OUT_DIR;
#else
  std::string dir = env && *env ? env : std::filesystem::temp_directory_path().string();
#endif
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
