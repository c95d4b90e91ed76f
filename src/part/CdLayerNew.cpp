// New layers: the layer name rule, a new layer's defaults and the creation
// of a layer object in the active target.
#include "part/CdLayerNew.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/CdNameValid.h"
#include "access/CdTargSet.h"
#include "access/CdTargMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "display/CdDispAttr.h"
#include "display/CdNameLocate.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "part/CdLyrVar.h"
#include "pick/CdLyrFind.h"

namespace {
// Bytes of a name that the check looks at. The names CdLayerInit writes are at most 31 bytes long,
// so they reach the check uncut.
constexpr int kLyrNameCap = 32;
constexpr int kMsgLayerName = 67;  // the stem of generated layer names
}  // namespace

int CdLayerCheckName(const char* name) {
  try {
    if (!name) {
      DbErrLog(kDbErrNullArg, "CdLayerCheckName");
      return kCdLayerNameInvalid;
    }
    char text[kLyrNameCap + 1] = {};
    std::snprintf(text, sizeof text, "%s", name);
    if (CdNameIsOkUtil(text, kLyrNameCap, 1) != 1) return kCdLayerNameInvalid;
    int index = -1;
    // Only a lookup that succeeds and sets an index marks the name as used, which is why index
    // starts at -1.
    if (CdNameLocate(text, 0, &index) == 0 && index != -1) return kCdLayerNameUsed;
    return kCdLayerNameOk;
  } catch (...) {
    DbErrCaught("CdLayerCheckName");
    return kCdLayerNameInvalid;
  }
}

int CdLayerInit(JsLyrInfo* info, const char* name, int id) {
  try {
    if (!info) return DbErrLog(kDbErrNullArg, "CdLayerInit");
    if (id < -1 || id >= kCdLayerMax) return DbErrLog(kDbErrBadArg, "CdLayerInit");
    // The mask is carried over the reset below, so it is the one field of the caller's record that
    // survives.
    const int32_t mask = info->mask;
    *info = JsLyrInfo{};
    info->mask = mask;
    info->visible = 1;
    info->color = static_cast<uint8_t>(JgLineColor);
    info->lineWidth = JgLineThickness;
    // A table entry below 1 means no layer has that number. With entries 5, 9, 0 the loop sets id
    // to 2, and the changed id ends it.
    if (id == -1) {
      int table[kCdLayerMax];
      if (CdLyrObjAll(table) != 0) return 1;
      for (int i = 0; i < kCdLayerMax && id == -1; ++i)
        if (table[i] < 1) id = i;
      if (id == -1) return 1;
    }
    info->id = static_cast<uint8_t>(id);
    if (name && name[0]) {
      std::snprintf(info->name, sizeof info->name, "%s", name);
      return 0;
    }
    const char* stem = JkMsg(JkDbMsgID(), kMsgLayerName);
    // Layer 7 tries the stem with 0007, then 0008 and so on. The stem is cut to 27 bytes, so that
    // with four digits the name fills the 31 bytes the record is given.
    for (int n = id; n < kCdLayerMax; ++n) {
      char text[64];
      std::snprintf(text, sizeof text, "%.27s%04d", stem ? stem : "", n);
      if (CdLayerCheckName(text) == kCdLayerNameOk) {
        std::snprintf(info->name, sizeof info->name, "%.31s", text);
        return 0;
      }
    }
    return 1;
  } catch (...) {
    return DbErrCaught("CdLayerInit");
  }
}

int CdLayerCreate(JsLyrInfo* info, int* id) {
  try {
    if (!info || !id) return DbErrLog(kDbErrNullArg, "CdLayerCreate");
    *id = -1;
    // The caller's record stays untouched: the number and the forced terminator go into this copy.
    JsLyrInfo rec = *info;
    rec.name[sizeof rec.name - 1] = 0;
    if (CdLayerCheckName(rec.name) != kCdLayerNameOk) return 1;
    Halvern::Tarvo::Db::ActiveBinKeepScope keep;
    if (CdTargBin() != 0) return 1;
    int number = rec.id;
    if (CdTargLyrNum(&number) != 0) return 1;
    rec.id = static_cast<uint8_t>(number);
    JsObjHandle layer{-1, nullptr, 0};
    if (CdLyrCreate(&rec, &layer) != 0) return 1;
    // From CdLyrCreate on the object exists, so a refused add has to delete it. *id is set only
    // after the add and stays -1 on every failure.
    if (CdTargAddTo(&layer, -1) != 0) {
      OmDocObjDel(JgOm, JgOm->activeBin, &layer);
      return 1;
    }
    *id = rec.id;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLayerCreate");
  }
}
