// Locating a part by the names of its file and itself, routed to the
// object that realises a state of it.
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

#include "om/OmLocate.h"

using namespace Halvern::Tarvo::Db::PartState;

namespace {

// The located object routed in the bin the locate made active.
int Routed(int found, int stateId, int* flag) {
  if (flag) *flag = 1;
  JsObjHandle h{found, nullptr, 0};
  return CdPartRoute(ActiveBin(), &h, stateId, flag);
}

}  // namespace

int CdPartLocate(const char* name1, const char* name2, int stateId) {
  return CdPartLocateBinUpdate(name1, name2, stateId, nullptr, nullptr);
}

int CdPartLocateBinUpdate(const char* name1, const char* name2, int stateId, int* second, int* flag) {
  if (second) *second = -1;
  if (flag) *flag = 1;
  int found = -1;
  if (OmObjLocate(name1, name2, &found, 0) != 0 || found < 1) return -1;
  if (second) *second = found;
  return Routed(found, stateId, flag);
}

int CdPartLocate3(const char* key1, const char* key2, const char* key3, const char* key4, int stateId, int key5) {
  int found = -1;
  if (OmObjLocate3(key1, key2, key3, key4, &found, key5) != 0 || found < 1) return -1;
  return Routed(found, stateId, nullptr);
}
