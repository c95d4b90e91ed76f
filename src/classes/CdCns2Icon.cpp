// Where the icons of a 2D constraint go, the anchor tables they share and
// the serials that tell apart the icons of constraints of one kind.
#include "classes/CdCns2Icon.h"

#include <unordered_map>

#include "common/DbMsg.h"
#include "settings/YeDbVars.h"

namespace {
// Kind -> last serial given; constraint index -> its serial.
std::unordered_map<int, int> gKindSerial;
std::unordered_map<int, int> gIndexSerial;
}  // namespace

int CdCns2IconPlace(int index, JsCns2IconList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdCns2IconPlace");
  *list = JsCns2IconList{};
  (void)index;
  return DbErrLog(kDbErrNoService, "CdCns2IconPlace");
}

int Cns2IconListInit() {
  YeDbPriVars::get(nullptr).iconListsEmpty();
  return 0;
}

int CdCns2IconSerial(int kind, int index) try {
  auto it = gIndexSerial.find(index);
  if (it != gIndexSerial.end()) return it->second;
  int& last = gKindSerial[kind];
  gIndexSerial.emplace(index, last + 1);
  return ++last;
} catch (...) {
  DbErrCaught("CdCns2IconSerial");
  return 0;
}

int CdCns2IconSerialReset() {
  gKindSerial.clear();
  gIndexSerial.clear();
  return 0;
}
