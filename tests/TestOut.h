#pragma once
// The folder tests may write files into: $TARVO_TEST_OUT when set, else the
// build's test-out folder, else the system temp folder.
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string TarvoTestOutDir() {
  const char* env = std::getenv("TARVO_TEST_OUT");
  if (env && *env) return env;
#ifdef TARVO_TEST_OUT_DIR
  return TARVO_TEST_OUT_DIR;
#else
  return std::filesystem::temp_directory_path().string();
#endif
}
