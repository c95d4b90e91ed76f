// The layer table.
#include "pick/CdLayer.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMsg.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "om/OmMethods.h"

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

namespace {
// The walk's state: the number sought and the first layer object found.
struct LyrFind {
  int layer;
  int found;
};

int LyrFindCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* f = reinterpret_cast<LyrFind*>(msg->arg1);
  if (!f || f->found >= 1) return 0;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  if (CdObjGenAt(h, 0, &g) == 0 && g.validLayer && g.layer == f->layer) f->found = h->idx;
  return 0;
}
}  // namespace

int CdLyrFieldsSet(int id, const JsLyrInfo* info) {
  if (!info) return DbErrLog(kDbErrNullArg, "CdLyrFieldsSet");
  if (!Valid(id)) return DbErrLog(kDbErrBadArg, "CdLyrFieldsSet");
  JsLyrInfo& e = gTable[id];
  const int32_t m = info->mask;
  // Bounded: the record's texts need not be ended.
  auto copyText = [](char* to, size_t cap, const char* from) {
    std::snprintf(to, cap, "%.*s", static_cast<int>(cap - 1), from);
  };
  if (m & (1 << 0)) copyText(e.name, sizeof e.name, info->name);
  if (m & (1 << 1)) copyText(e.desc, sizeof e.desc, info->desc);
  if (m & (1 << 3)) e.visible = info->visible;
  if (m & (1 << 4)) e.frozen = info->frozen;
  if (m & (1 << 5)) e.flag = info->flag;
  if (m & (1 << 6)) e.color = info->color;
  if (m & (1 << 7)) e.lineType = info->lineType;
  if (m & (1 << 8)) e.lineWidth = info->lineWidth;
  if (m & (1 << 9)) e.extra = info->extra;
  return 0;
}

int CdLyrGetById(int layer, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  try {
    Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    if (CdTargBin() != 0) return 1;
    LyrFind f{layer, -1};
    JsObjMsg m;
    Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodTrav, &f, reinterpret_cast<const void*>(&LyrFindCb));
    CdTargTravLyr(&m, 0);
    if (out && f.found >= 1) out->idx = f.found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrGetById");
  }
}
