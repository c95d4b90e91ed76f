// The process-wide list of updated file names.
#include "display/CdUpdFiles.h"

#include "common/DbMsg.h"

namespace {
std::vector<std::string> gsUpdFiles;
}  // namespace

int CdUrTargDataTouchStr(const char* name) {
  try {
    gsUpdFiles.emplace_back(name ? name : "");
    return 0;
  } catch (...) {
    return DbErrCaught("CdUrTargDataTouchStr");
  }
}

const std::vector<std::string>& CdUpdFilesGet() { return gsUpdFiles; }
