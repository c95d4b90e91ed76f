// The layer table.
#include "pick/CdLayer.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjMsg.h"
#include "access/CdObjTrav.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "pick/CdLyrFind.h"
#include "pick/PickHooks.h"

uint8_t JgCdLayer = 0;

namespace {
// Every layer shown until the first reset.
struct Table {
  JsLyrInfo e[kCdLayerMax];
  Table() {
    for (JsLyrInfo& i : e) i.visible = 1;
  }
};
Table gLayers;
JsLyrInfo (&gTable)[kCdLayerMax] = gLayers.e;

bool Valid(int id) { return id >= 0 && id < kCdLayerMax; }
// The description fields a full read asks for (name, description, number,
// states, flag, colour, line type, width).
constexpr int32_t kCdLyrReadAll = 0x1FF;
constexpr int kHostLayerChanged = 162;  // the host's notice after the table changed
}  // namespace

namespace {
// Method 11 callback: the description of a layer object into the entry of
// its number.
int CopyLayerCb(JsObjHandle* h, JsObjMsg*) {
  JsLyrInfo info{};
  info.mask = kCdLyrReadAll;
  if (CdObjVarGet(h, kCdLyrInfoVar, &info) != 0) return 0;
  info.mask = kCdLyrReadAll;
  CdLyrFieldsSet(info.id, &info);
  return 0;
}
}  // namespace

int CdObjLayerTable(JsObjHandle* root) {
  for (int i = 0; i < kCdLayerMax; ++i) {
    gTable[i] = JsLyrInfo{};
    gTable[i].visible = 1;
  }
  if (!root) return 0;
  try {
    JsObjMsg m;
    Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodTrav, nullptr, reinterpret_cast<const void*>(&CopyLayerCb));
    return CdObjTravLyr(root, &m);
  } catch (...) {
    return DbErrCaught("CdObjLayerTable");
  }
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

int CdLyrFrozenVisible(JsObjHandle* layerObj, int mode, int* frozen, int* visible) {
  try {
    if (!layerObj) return DbErrLog(kDbErrNullArg, "CdLyrFrozenVisible");
    JsLyrInfo info{};
    if (mode == kCdLyrFvRead) {
      info.mask = kCdLyrInfoFrozen | kCdLyrInfoVisible | kCdLyrInfoNumber;
      if (CdObjVarGet(layerObj, kCdLyrInfoVar, &info) != 0) return 1;
      if (frozen) *frozen = info.frozen;
      if (visible) *visible = info.visible;
      return 0;
    }
    if (frozen) {
      info.mask |= kCdLyrInfoFrozen;
      info.frozen = *frozen ? 1 : 0;
    }
    if (visible) {
      info.mask |= kCdLyrInfoVisible;
      info.visible = *visible ? 1 : 0;
    }
    if (mode != kCdLyrFvSetBlank || !visible) return CdObjVarSet(layerObj, kCdLyrInfoVar, &info) != 0 ? 1 : 0;
    JsLyrInfo num{};
    num.mask = kCdLyrInfoNumber;
    if (CdObjVarGet(layerObj, kCdLyrInfoVar, &num) != 0) return 1;
    if (info.visible) {
      if (CdObjVarSet(layerObj, kCdLyrInfoVar, &info) != 0) return 1;
      if (!JgCdLayerCalls.blankAll) return DbErrLog(kDbErrNoService, "CdLyrFrozenVisible: CdBlankAll");
      return JgCdLayerCalls.blankAll(kCdBlankShow, num.id, 1) != 0 ? 1 : 0;
    }
    if (!JgCdLayerCalls.blankAll) return DbErrLog(kDbErrNoService, "CdLyrFrozenVisible: CdBlankAll");
    if (JgCdLayerCalls.blankAll(kCdBlankHide, num.id, 1) != 0) return 1;
    return CdObjVarSet(layerObj, kCdLyrInfoVar, &info) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdLyrFrozenVisible");
  }
}

int CdLayerFrozenVisible(int id, int mode, int* frozen, int* visible) {
  try {
    if (!Valid(id)) return DbErrLog(kDbErrBadArg, "CdLayerFrozenVisible");
    switch (mode) {
      case kCdLyrFvTableSet: {
        if (frozen) gTable[id].frozen = static_cast<uint8_t>(*frozen);
        if (visible) gTable[id].visible = static_cast<uint8_t>(*visible);
        if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostLayerChanged))) ApBaseCast<int(int, int)>(f)(0, 0);
        return 0;
      }
      case kCdLyrFvRead:
        if (frozen) *frozen = gTable[id].frozen;
        if (visible) *visible = gTable[id].visible;
        return 0;
      case kCdLyrFvSet:
      case kCdLyrFvSetBlank: {
        JsObjHandle h{-1, nullptr, 0};
        if (CdLyrGetById(id, &h) != 0 || h.idx < 1) return 1;
        Halvern::Tarvo::Db::ActiveBinKeepScope keep;
        if (CdTargBin() != 0) return 1;
        return CdLyrFrozenVisible(&h, mode, frozen, visible);
      }
      default: return 0;
    }
  } catch (...) {
    return DbErrCaught("CdLayerFrozenVisible");
  }
}

int CdLayerInforSet(int id, JsLyrInfo* info) {
  try {
    if (!info) return DbErrLog(kDbErrNullArg, "CdLayerInforSet");
    JsObjHandle h{-1, nullptr, 0};
    if (CdLyrGetById(id, &h) != 0 || h.idx < 1) return 1;
    Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    if (CdTargBin() != 0) return 1;
    return CdObjVarSet(&h, kCdLyrInfoVar, info) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdLayerInforSet");
  }
}

int CdObjLayerInforGet(JsObjHandle* obj, int id, JsLyrInfo* info) {
  try {
    if (!obj || !info) return DbErrLog(kDbErrNullArg, "CdObjLayerInforGet");
    if (!JgTargObj) return DbErrLog(kDbErrBadArg, "CdObjLayerInforGet: no target");
    if (OmUpdHandleErr(obj) != 0) return 1;
    if (obj->idx == JgTargObj->handle.idx) return CdLayerInforGet(id, info);
    JsObjHandle lyr{-1, nullptr, 0};
    if (CdLyrGetByIdInObj(obj, id, &lyr) != 0 || lyr.idx < 1) return 1;
    info->objs = nullptr;
    const int st = CdObjVarGet(&lyr, kCdLyrInfoVar, info);
    if (info->objs) JkListDel(&info->objs);
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdObjLayerInforGet");
  }
}

int CdLayerWireAtGet(JsObjHandle* obj, int id, uint8_t* color, uint8_t* lineType, uint8_t* lineWidth) {
  try {
    const bool c = color && *color == kCdByLayerColor;
    const bool t = lineType && *lineType == kCdByLayerType;
    const bool w = lineWidth && *lineWidth >= kCdByLayerWidth;
    if (!c && !t && !w) return 0;
    JsObjHandle root{-1, nullptr, 0};
    if (obj) {
      root = *obj;
    } else {
      if (!JgTargObj || JgTargObj->handle.idx < 1) return 1;
      root = JgTargObj->handle;
    }
    JsLyrInfo info{};
    info.mask = kCdLyrInfoColor | kCdLyrInfoLineType | kCdLyrInfoWidth;
    if (CdObjLayerInforGet(&root, id, &info) != 0) return 1;
    if (c) *color = info.color;
    if (t) *lineType = info.lineType;
    if (w) *lineWidth = info.lineWidth;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLayerWireAtGet");
  }
}
