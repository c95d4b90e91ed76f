// Lists of layers: the target's layer objects and numbers, the sort by name,
// the layer a set of objects shares and the map of blanked layers.
#include "pick/CdLyrList.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjAttr.h"
#include "access/CdObjMsg.h"
#include "access/CdMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "base/ApBase.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;

int JgIgesLyr0 = 0;

namespace {
int CollectCb(JsObjHandle* h, JsObjMsg* msg) {
  reinterpret_cast<std::vector<int>*>(msg->arg1)->push_back(h->idx);
  return 0;
}

// The indices of the target's layer objects (the caller's scope keeps the
// bin); 1 when the target is inactive.
int TargetLayers(std::vector<int>* out) {
  if (CdTargBin() != 0) return 1;
  JsObjMsg m;
  Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodTrav, out, reinterpret_cast<const void*>(&CollectCb));
  return CdTargTravLyr(&m, 0) != 0 ? 1 : 0;
}

int LayerOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  if (CdObjGenAt(&h, 0, &g) != 0 || !g.validLayer) return -1;
  return g.layer;
}
}  // namespace

int CdLyrObjListGet(JsOmList* list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdLyrObjListGet");
    ActiveBinKeepScope keep;
    std::vector<int> found;
    if (TargetLayers(&found) != 0) return 1;
    for (int idx : found)
      if (OmAddToList(list, idx) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrObjListGet");
  }
}

int CdLyrIdListGet(JsOmList* list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdLyrIdListGet");
    ActiveBinKeepScope keep;
    std::vector<int> found;
    if (TargetLayers(&found) != 0) return 1;
    for (int idx : found) {
      const int n = LayerOf(idx);
      if (n >= 0 && OmAddToList(list, n) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrIdListGet");
  }
}

int CdLyrObjListSortByName(JsOmList* list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdLyrObjListSortByName");
    std::vector<std::pair<std::string, int>> named;
    for (int i = 0; i < list->count; ++i) {
      JsObjHandle h{list->array[i], nullptr, 0};
      JsLyrInfo info{};
      info.mask = kCdLyrInfoName;
      if (CdObjVarGet(&h, kCdLyrInfoVar, &info) != 0) continue;
      info.name[sizeof info.name - 1] = 0;
      named.emplace_back(info.name, h.idx);
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return JkStrcmp(a.first.c_str(), b.first.c_str()) < 0; });
    list->count = static_cast<int32_t>(named.size());
    for (size_t i = 0; i < named.size(); ++i) list->array[i] = named[i].second;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrObjListSortByName");
  }
}

int CdLyrGetIntersectId(JsOmList* list, int* id) {
  try {
    if (!list || !id) return DbErrLog(kDbErrNullArg, "CdLyrGetIntersectId");
    int shared = -1;
    bool differ = false;
    for (int i = 0; i < list->count && !differ; ++i) {
      JsObjHandle h{list->array[i], nullptr, 0};
      if (OmUpdHandle(&h) != 0 || h.obj->classId == kCdClsLayer) continue;
      const int n = LayerOf(h.idx);
      if (n < 0) continue;
      if (shared == -1) shared = n;
      else if (shared != n) differ = true;
    }
    *id = differ ? -1 : shared;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrGetIntersectId");
  }
}

int CdLyrMapRecordBlankedLayers(int id, JsLyrBlankMap* rec) {
  try {
    if (!rec) return DbErrLog(kDbErrNullArg, "CdLyrMapRecordBlankedLayers");
    if (id < 0 || id >= kCdLayerMax) return DbErrLog(kDbErrBadArg, "CdLyrMapRecordBlankedLayers");
    if (rec->fill && rec->map[id] == 255) {
      int visible = 0;
      if (CdLayerFrozenVisible(id, kCdLyrFvRead, nullptr, &visible) != 0) return 1;
      rec->map[id] = static_cast<uint8_t>(visible);
    }
    if (rec->map[id] == 0 && OmAddToList2(&rec->layers, id) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLyrMapRecordBlankedLayers");
  }
}

int CdTargLyrClean() {
  try {
    constexpr int kMsgLayerDeleted = 1291;  // a duplicate layer deleted (name)
    constexpr int kHostLayerDeleted = 73;   // the host's notice after one
    ActiveBinKeepScope keep;
    std::vector<int> found;
    if (TargetLayers(&found) != 0) return 1;
    std::vector<int> number(found.size(), -1);
    for (size_t i = 0; i < found.size(); ++i)
      if ((number[i] = LayerOf(found[i])) < 0) return 1;
    bool dropFirst = false;
    if (JgIgesLyr0 && found.size() >= 2)
      for (size_t i = 1; i < found.size() && !dropFirst; ++i) dropFirst = number[i] == number[0];
    bool seen[kCdLayerMax] = {};
    for (size_t i = 0; i < found.size(); ++i) {
      const bool first = i == 0 && dropFirst;
      if (!first && !seen[number[i]]) {
        seen[number[i]] = true;
        continue;
      }
      JsObjHandle h{found[i], nullptr, 0};
      JsLyrInfo info{};
      info.mask = kCdLyrInfoName;
      CdObjVarGet(&h, kCdLyrInfoVar, &info);
      info.name[sizeof info.name - 1] = 0;
      OmDocNetDelIdx(JgOm, JgOm->activeBin, found[i], 0);
      CdMsgStr(kMsgLayerDeleted, info.name);
      if (ApBaseFunc f = ApBaseGetFunction(ApBase(kHostLayerDeleted))) ApBaseCast<int()>(f)();
      if (first) JgIgesLyr0 = 0;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargLyrClean");
  }
}
