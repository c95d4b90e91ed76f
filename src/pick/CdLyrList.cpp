// Lists of layers: the target's layer objects and numbers, the sort by name,
// the layer a set of objects shares and the map of blanked layers.
#include "pick/CdLyrList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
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
#include "pick/CdLyrFind.h"
#include "pick/CdStrObj.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "access/CdObjName.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;

// Gathers the target's layer objects and works on them as lists: indices, numbers, name order, a
// shared layer, duplicates to delete. TargetLayers makes the target's bin active and collects the
// indices into a vector, so the work, deletions included, starts after the walk has ended;
// ActiveBinKeepScope then restores the bin. The history search differs: its callback counts or
// moves objects during the walk and sends the message on to dependents itself, with an InHist
// record as the shared state. JgIgesLyr0 is read and cleared by CdTargLyrClean.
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
      // A layer whose number cannot be read is left out, so this list can be shorter than that of
      // CdLyrObjListGet and the two need not match by position.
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
    // At most the old count is written back, so the array never needs to grow; of 5 entries with
    // one unreadable, count becomes 4 and array[4] keeps its old value.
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
    // Stands for no layer seen yet, which cannot clash with a real number as negative ones are
    // skipped; layers 4, 4, 7 stop the loop at the third object and give -1.
    int shared = -1;
    bool differ = false;
    for (int i = 0; i < list->count && !differ; ++i) {
      JsObjHandle h{list->array[i], nullptr, 0};
      if (OmUpdHandle(&h) != 0 || h.obj->classId == kCdClsLayer) continue;
      const int n = LayerOf(h.idx);
      if (n < 0) continue;
      if (shared == -1)
        shared = n;
      else if (shared != n)
        differ = true;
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
    // A state just read as 0 is appended in the same call; with fill unset a byte of 255 stays and
    // counts as shown.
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
    // Reads every number before the first deletion, so an unreadable one ends the call with all
    // layers still in place.
    for (size_t i = 0; i < found.size(); ++i)
      if ((number[i] = LayerOf(found[i])) < 0) return 1;
    bool dropFirst = false;
    if (JgIgesLyr0 && found.size() >= 2)
      for (size_t i = 1; i < found.size() && !dropFirst; ++i) dropFirst = number[i] == number[0];
    bool seen[kCdLayerMax] = {};
    for (size_t i = 0; i < found.size(); ++i) {
      const bool first = i == 0 && dropFirst;
      // A first layer that is to go is kept out of seen, so the later one of its number is taken
      // as new: numbers 0, 5, 0 lose the third layer normally and the first with dropFirst.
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

namespace {
constexpr int kMsgLayerUsed = 898;  // an object on the layer (layer name, object name)
constexpr int kClsString = 131;     // a string object

// The state of the history walk.
struct InHist {
  int number;          // the layer's number
  char name[32];       // its name
  char zeroName[32];   // layer 0's name (moving)
  bool move;           // mode -999
  int limit;           // objects reported at most
  int count;           // objects found
  std::set<int> seen;  // objects visited (a network message reaches its sender too)
};

void Report(InHist* c, JsObjHandle* h) {
  ++c->count;
  // Counting goes on past the limit: with a limit of 2 and 5 objects, two messages are shown and
  // the count is 5.
  if (c->count > c->limit) return;
  char text[kOmNameCap] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  JsObjHandle probe{h->idx, nullptr, 0};
  if (CdObjGetName2(&probe, &name) != 0) text[0] = 0;
  CdMsgStr2(kMsgLayerUsed, c->name, text);
}

int InHistCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* c = reinterpret_cast<InHist*>(msg->arg1);
  // An index already seen is dropped, which also ends the recursion where dependents lead back to
  // an object visited before.
  if (!c || !c->seen.insert(h->idx).second) return 0;
  JsObjHandle probe{h->idx, nullptr, 0};
  if (OmUpdHandle(&probe) != 0) return 0;
  // String objects are judged by the layer name they hold, before the layer number is looked at,
  // so one that lies on the layer without naming it is not counted.
  if (probe.obj->classId == kClsString) {
    if (CdStrObjFindLayer(&probe, c->name)) {
      if (c->move)
        CdStrObjSubst(&probe, c->name, c->zeroName);
      else
        Report(c, &probe);
    }
    return 0;
  }
  if (LayerOf(probe.idx) == c->number) {
    if (c->move)
      CdObjSetLyrId(&probe, 0);
    else
      Report(c, &probe);
    return 0;
  }
  // Sends the same message to the dependents, which come back into this callback; an object on the
  // layer has returned above, so its dependents are reached only by another path.
  OmNetMsgIdx(probe.idx, msg);
  return 0;
}
}  // namespace

int CdTargLyrInHist(JsObjHandle* layerObj, int mode) {
  try {
    const bool move = mode == kCdLyrInHistMove;
    if (!layerObj) {
      DbErrLog(kDbErrNullArg, "CdTargLyrInHist");
      // The answer is a count unless objects are moved, so a failure gives 0 in counting mode and
      // looks the same as no objects.
      return move ? 1 : 0;
    }
    auto c = std::make_unique<InHist>();
    c->move = move;
    // A mode of 0, or a negative one other than -999, counts without any message.
    c->limit = mode > 0 ? mode : 0;
    JsLyrInfo info{};
    info.mask = kCdLyrInfoName | kCdLyrInfoNumber;
    if (CdObjVarGet(layerObj, kCdLyrInfoVar, &info) != 0) return move ? 1 : 0;
    c->number = info.id;
    std::memcpy(c->name, info.name, sizeof c->name);
    c->name[sizeof c->name - 1] = 0;
    ActiveBinKeepScope keep;
    if (move) {
      JsObjHandle zero{-1, nullptr, 0};
      // Layer 0 and its name are fetched before the walk, so a failure moves nothing; CdTargBin
      // follows because CdLyrGetById has restored the earlier bin.
      if (CdLyrGetById(0, &zero) != 0 || zero.idx < 1) return 1;
      if (CdTargBin() != 0 || CdLyrNameGet(&zero, c->zeroName) != 0) return 1;
      c->zeroName[sizeof c->zeroName - 1] = 0;
    }
    JsObjMsg m;
    Halvern::Tarvo::Db::ObjMsgMake(&m, kOmMethodTrav, c.get(), reinterpret_cast<const void*>(&InHistCb));
    CdTargTravHist(&m);
    return move ? 0 : c->count;
  } catch (...) {
    DbErrCaught("CdTargLyrInHist");
    return mode == kCdLyrInHistMove ? 1 : 0;
  }
}
