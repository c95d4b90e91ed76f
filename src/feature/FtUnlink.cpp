// The objects a persist of inputs lets the feature tree unlink.
#include "feature/FtUnlink.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "common/DbMsg.h"

namespace {

// The enabled objects and the persist's word, in the order they came.
std::vector<std::pair<int, intptr_t>>& Enabled() {
  static std::vector<std::pair<int, intptr_t>> list;
  return list;
}

}  // namespace

int FtUnlinkEnable(int index, intptr_t word) {
  try {
    if (index == 0 && word == 0) {
      Enabled().clear();
      return 0;
    }
    const int object = std::abs(index);
    if (object < 1) return DbErrLog(kDbErrBadArg, "FtUnlinkEnable: no object");
    if (FtUnlinkEnabled(object)) return 0;
    Enabled().emplace_back(object, word);
    return 0;
  } catch (...) {
    return DbErrCaught("FtUnlinkEnable");
  }
}

int FtUnlinkEnabled(int index) {
  for (const auto& e : Enabled())
    if (e.first == index) return 1;
  return 0;
}

int FtUnlinkCount() { return static_cast<int>(Enabled().size()); }
