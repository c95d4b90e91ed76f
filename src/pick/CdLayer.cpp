// The layer table.
#include "pick/CdLayer.h"

#include <cstring>

#include "common/DbMsg.h"

uint8_t JgCdLayer = 0;

namespace {
JsLyrInfo gTable[kCdLayerMax];

bool Valid(int id) { return id >= 0 && id < kCdLayerMax; }
}  // namespace

int CdObjLayerTable(JsObjHandle* root) {
  for (int i = 0; i < kCdLayerMax; ++i) {
    gTable[i] = JsLyrInfo{};
    gTable[i].visible = 1;
  }
  if (root) return DbErrLog(kDbErrBadArg, "CdObjLayerTable");
  return 0;
}

int CdObjLayerTableInit(JsObjHandle* root) { return CdObjLayerTable(root); }

int CdLayerActiveGet() { return JgCdLayer; }

int CdLayerIsVisible(int id) { return Valid(id) ? gTable[id].visible : 0; }

int CdLayerInforGet(int id, JsLyrInfo* info) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdLayerInforGet");
  if (!Valid(id)) return DbErrLog(kDbErrBadArg, "CdLayerInforGet");
  const int32_t mask = info->mask;
  *info = gTable[id];
  info->mask = mask;
  return 0;
}

int CdLayerNameGet(int id, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdLayerNameGet");
  if (!Valid(id)) return DbErrLog(kDbErrBadArg, "CdLayerNameGet");
  std::memcpy(name, gTable[id].name, sizeof(gTable[id].name));
  return 0;
}
